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
#include <QString>

#include "base/StringList.h"
#include "graphics/elements/TG_ElementDataTypes.h"
#include "objectmodel/TG_OBJ.h"
#include "queries/TG_GQQueryHelper.h"

// A frame macro inside a longer literal names an identifier that is no plain identifier.
inline constexpr quint16 QX_FrameMacroValueRefused = 20201;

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
                                              const TStringList* AOptionalFieldList, bool AUseDistinct);
  // The statements as they run (text with "?" marks and the bound values).
  TQueryStatement BuildUserSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery, const QString& AObjectID);
  TQueryStatement BuildUserTemplateSQL(TGClass_Database* ADatabase, TGClass_GQSingleQuery* AQuery,
                                       TGQResultObjectType AObjectType, const QString& AObjectID,
                                       const TStringList* AFieldList, bool AUseDistinct);
  // How many statements this helper ran.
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
