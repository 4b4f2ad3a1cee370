#pragma once
// SQL steps over the object registry and the location tables of a project database, local
// joins of their rows with rows handed in, and the transfer forms of row sets (a JSON form of
// our own and CSV text).
//
// Local joins run on an in-memory SQLite database of its own connection (TDataHelperLocalSQL):
// the registry rows, each location table and the rows handed in are copied there under plain
// names and joined there. Every table name that goes into a statement is checked to be a
// plain SQL name (30041 otherwise); values (the where clause's, an update's) are bound.
//
// The JSON form: {"Fields": [{"Name", "Type", "Size"}...], "Rows": [[value...]...]}, the values
// as texts (null for an empty value), UTF-8. The fields "PRJ_ID", "LOCID", "INVID",
// "INVID_1" and "RECID" (any case) are left out. ReadJSON takes the form back and raises
// EQuarloError 20203 for anything else.
#include <QString>
#include <QStringList>
#include <functional>

#include "database/TG_GQWhere.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Database;
class TGClass_FieldDefs;
class TGClass_Table;
class TGClass_QuarloDataContainer;

// "The local query could not be run: %s"
inline constexpr quint16 QX_DataHelperLocalSQL = 20202;
// "The data in the JSON form are damaged: %s"
inline constexpr quint16 QX_DataHelperJSONDamaged = 20203;

class TDataHelperLocalSQL {
 public:
  TDataHelperLocalSQL();
  ~TDataHelperLocalSQL();
  TDataHelperLocalSQL(const TDataHelperLocalSQL&) = delete;
  TDataHelperLocalSQL& operator=(const TDataHelperLocalSQL&) = delete;

  // The rows of the table as the local table AName (a plain SQL name), replacing one of
  // that name; every column holds the record's text (NULL for an empty value).
  void AddTable(const QString& AName, const TGClass_Table& ATable);
  bool HasTable(const QString& AName) const;
  // Runs the statement with its values bound to the "?" marks; the rows into ATable (its
  // fields made from the columns, text fields). 20202 when SQLite refuses it.
  void Query(const TQXO_SQLFragment& AStatement, TGClass_Table& ATable);

 private:
  QString FConnectionName;
};

class TDataHelperBase {
 public:
  // The handler of each joined table: the part of its name after the first "LOC_" (any
  // case; all of it without one) and the joined rows.
  // AResultDatasetContainer is the container handed to SQL_Action_JoinTables (may be nullptr).
  using TQueryOpenEvent = std::function<void(const QString& ATableName, const TGClass_Table& AJoined,
                                             TGClass_QuarloDataContainer* AResultDatasetContainer)>;

  // The registry rows (LOCTYPE, INVID, PRJ_ID, LOCID, ProjectGUID of ALOCREGTable) as the
  // local table "LOCREG".
  static void SQL_Action_LOCREG(const QString& ALOCREGTable, TGClass_Database* ADatabase,
                                TDataHelperLocalSQL& ALocalSQL);
  // The distinct object types of the registry rows whose INVID occurs in the local table
  // AMemTabName.
  static QStringList SQL_Action_LOCTYPES(const QString& AMemTabName, TDataHelperLocalSQL& ALocalSQL);
  // For each table: its rows copied to the local database and joined with "LOCREG" on LOCID
  // and PRJ_ID and with AMemTabName on INVID (T1.*, the registry's INVID and, when asked,
  // ProjectGUID), AWhereClause appended as it is with its values bound; then the handler with
  // AResultDatasetContainer.
  static void SQL_Action_JoinTables(const QString& AMemTabName, TGClass_Database* ADatabase,
                                    const QStringList& ATableList, const TQueryOpenEvent& OnQueryOpenEvent,
                                    TGClass_QuarloDataContainer* AResultDatasetContainer,
                                    TDataHelperLocalSQL& ALocalSQL, bool AIncludeProjectGUID,
                                    const TQXO_SQLFragment& AWhereClause);
  // The standard handler of SQL_Action_JoinTables: a new dataset at the end of the
  // container's datasets, described by ATableName, in the JSON form (BuildJSON of the joined
  // rows). Nothing without a container.
  static void OnQueryOpenAndAddToContainer(const QString& ATableName, const TGClass_Table& AJoinQuery,
                                           TGClass_QuarloDataContainer* AResultDatasetContainer);
  // "UPDATE table SET f = ?, ..." over the fields of ADestStructure not in ASkipFieldList,
  // the values from the record ARow of AMemTable (by field name; NULL where it has none),
  // then AWhereClausel with its values. Returns the rows changed.
  static qint32 SQL_Action_UpdateRecordByMemTableRecord(TGClass_Database* ADatabase, const QString& ATableName,
                                                        const TGClass_FieldDefs& ADestStructure,
                                                        const TGClass_Table& AMemTable, int ARow,
                                                        const TQXO_SQLFragment& AWhereClausel,
                                                        const QStringList& ASkipFieldList);
  // Runs a statement with named marks (":NAME") on the project database; each mark whose
  // name is a field of AMemTable gets the value of the record ARow, the others NULL.
  static qint32 SQL_Action_ExecuteQuery(TGClass_Database* ADatabase, const QString& ASQL,
                                        const TGClass_Table* AMemTable, int ARow);

  static QString BuildJSON(const TGClass_Table& ADataSet);
  static TQuarloPtr<TGClass_Table> ReadJSON(const QByteArray& AText);
  // The records as text: the field names in the first line, values separated by ",", a
  // value with a separator, a quote or a line break in double quotes (quotes doubled),
  // lines ended by CR LF.
  static QString BuildCSV(const TGClass_Table& AQuery);
  // The fields of a table of the project database as the JSON form without rows.
  static QString GetEmptyRecord(const QString& ATableName, TGClass_Database* ADatabase);
  static bool internal_DatasetContainsFields(const TGClass_Table& ADataSet, const QStringList& AFieldList);
  static const QStringList& ExcludedJSONFields();
};
