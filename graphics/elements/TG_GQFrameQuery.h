#pragma once
// The query helper of an object frame: runs one frame query (user SQL or user template) for
// one object of the frame and keeps the result in the query's own cache, so that every
// element of the frame that asks for the same query and object shares one result and one
// statement.
//
// Safety: the object identifier and its parts ($INVID$, $PRJID$, the object condition of a
// template) go into the statement as bound values; $LOCID$ is a number parsed first;
// $Schema$ must be an SQL name (30041). A macro inside a longer literal of the user's SQL
// cannot be bound: there it takes only identifiers of letters, digits, "?" and "_" (others
// are refused, 20201). The statement runs as every user or template query runs: one
// statement, read-only.
//
// A portal request may rebuild a frame query (on the data table of an object type or on a
// measurement table), name the fields it wants and give its parameter values. The values
// are bound in the statement, never written into its text; a value that does not fit its
// field's type counts as not given. Requested field names reach the select list only when
// the table is one of the query's and its structure has the field.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "base/StringList.h"
#include "graphics/elements/TG_ElementDataTypes.h"
#include "objectmodel/TG_OBJ.h"
#include "queries/TG_GQQueryHelper.h"

// A frame macro inside a longer literal names an identifier that is no plain identifier.
inline constexpr quint16 QX_FrameMacroValueRefused = 20201;

class TGClass_GQSingleQueries;
class TQO_PortalQuery;

class TGClass_GQFrameQuery : public TG_Quarlo, public TGClass_GQQueryHelper, public IQuarloFrameQueryResults {
  QUARLO_CLASS(TGClass_GQFrameQuery, TG_Quarlo)
 public:
  // The cached or new result (a TLoadedSingleQueryResult's table) of AGQSingleQuery for the
  // object; nullptr for queries of other kinds. AOptionalFieldList: "TABLE.FIELD" entries
  // the caller shows (used when the query names no result fields). AForceReload drops a
  // cached result first. What loading raises is passed on and nothing is cached.
  TG_Quarlo* CurrentFrameResultNeeded(TGClass_Database* ADatabase, TG_Quarlo* AGQSingleQuery,
                                      qint32 AActFrameObjectType, const QString& AActFrameObjectID,
                                      const TStringList* AOptionalFieldList, bool AUseDistinct,
                                      const QString& AUnitSystemName, bool AForceReload) override;
  // The loaded result itself.
  TLoadedSingleQueryResult* FrameResultNeeded(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                              TGQResultObjectType AObjectType, const QString& AObjectID,
                                              const TStringList* AOptionalFieldList, bool AUseDistinct,
                                              const QString& AUnitSystem = QString());
  // The statements as they run (text with "?" marks and the bound values).
  TQueryStatement BuildUserSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery, const QString& AObjectID);
  // The full statement of a user template for the caller's fields (see BuildSelectList).
  TQueryStatement BuildUserTemplateSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                       TGQResultObjectType AObjectType, const QString& AObjectID,
                                       const TStringList* AFieldList, bool AUseDistinct);
  // The statement of a user template from a select and an order text; AFull adds the
  // object condition (the parent node's and the object's), the where tree and the order.
  TQueryStatement BuildUserTemplateSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                       TGQResultObjectType AObjectType, const QString& AObjectID,
                                       const QString& ASelect, const QString& AOrder, bool AUseDistinct, bool AFull);
  // The select text of "TABLE.FIELD" entries (and the query's order fields): a three-letter
  // table part names the query's measurement table of that data type; an entry counts when
  // the table is one of the query's and its structure has the field ("*": all of them).
  // AOrder: the ORDER BY over the entries taken. Without any: the first field of the first
  // table ("*" when its structure is unknown). Nothing for no list or a user SQL query.
  void BuildSelectList(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery, const QStringList* AFields,
                       QString& ASelect, QString& AOrder);

  // --- portal requests
  // For each portal query the frame query of its name is rebuilt, told its fields and given
  // its parameter values; then every frame query gets the defaults of its open parameters.
  void SetFrameQueriesParams(TGClass_Database* ADatabase, TGClass_GQSingleQueries* AFrameQueries,
                             const std::vector<std::unique_ptr<TQO_PortalQuery>>* APortalQueries);
  // "BuildObjectQuery" (with "ObjectQueryType", "TAB_DESC", "SNDID"): the object type's data
  // table template with conditions on project, identifier (and data sequence); else
  // "BuildMesdataQuery" (with "QueryExt"): the measurement table with identifier and date range.
  void BuildPortalObjectQuery(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery, const QStringList& AParams);
  // The values of the lines whose name begins with "Fld" (none: no list).
  static void AssignPortalFieldList(TGClass_GQSingleQuery* AQuery, const QStringList& AParams);
  // "Param1", "Param2" ... : the values of the parameter conditions, counted in each OR group.
  void AssignPortalParams(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery, const QStringList& AParams);
  // The portal field list qualified by table (register tables of types 8 to 10 redirected to
  // the object type's data table); ASelect the entries for the select list, ARequested the
  // names the result keeps.
  void QualifyPortalFields(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery, QStringList& ASelect,
                           QStringList& ARequested);

  // --- the result
  // Copies of the data table's identifier columns under the register table's names.
  static void AddRegisterIDFields(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                  const QStringList& ARequested, TGClass_Table* AResult);
  // For the values of one data sequence: its stored values in place of the rows.
  static void LoadDataSequenceValues(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                     TGClass_Table* AResult);
  // Removes every field whose name ("." for ":") ARequested does not hold; none when empty.
  static void RemoveUnrequestedFields(const QStringList& ARequested, TGClass_Table* AResult);
  // The prefixed data table of the portal object type for that table type ("" when none).
  static QString PortalDataTable(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery, qint32 ATableType);
  // How many statements reading rows this helper ran (the structure reads not counted).
  int StatementsRun() const { return FStatementsRun; }

 protected:
  TGClass_GQFrameQuery() = default;

 private:
  int FStatementsRun = 0;
};

// The frame macros of AStatement (its "?" marks and values kept in order): "$INVID$" the
// object identifier, "$PRJID$" its characters 1-6 (both bound), "$Schema$" the owner name,
// "$LOCID$" characters 7-10 as a number ("0" when they are none); any letter case.
TQueryStatement ExpandFrameMacros(const TQueryStatement& AStatement, const QString& AObjectID, const QString& ASchema);
