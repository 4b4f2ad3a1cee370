#pragma once
// The working classes behind object queries. A helper object is short-lived: a caller
// creates it for one task on one database and frees it.
//
// TGClass_GQQueryHelper resolves the logical table names of a query to table structures
// of the project database's model (object-type, history, layer-query, document,
// measurement and system tables; others read from the database when allowed), finds the
// field behind a table-field name, names and types the columns of a result table, reads the
// structure of user SQL, gives parameters their values, writes the condition text and
// builds the SQL of a single query. Every structure built at run time is kept in the
// helper's cache and read at most once.
//
// TGClass_GQQOMQuery runs a query (TGClass_Database::QUERY_Execute): one statement per single
// query, the rows as result objects. TGClass_GQGISQuery reads the rows of a template query
// for a map layer.
//
// Safety: every outside value (parameter values, the template object and project
// identifiers, the typed value macros of user SQL) goes into the executed statement as a
// bound value; the shown texts (LastExecuteSQL, previews) carry them as literals of the
// dialect. The object identifier macros of user SQL ($INVID$, $PRJID$, $LOCID$) take only
// identifiers of the 16-character shape (letters, digits, "?", "_"), $Schema$ only an SQL
// name. User and template SQL runs as one statement (";" outside literals is refused) in a
// read-only transaction, or on the read-only connection; EXEC only on SQL Server, TRANSFORM
// only on Access. A macro "%STRINGPARAM1" matches only where no letter, digit or "_"
// follows, so it never takes part of "%STRINGPARAM10".

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "base/StringList.h"
#include "database/QXO_CORE.h"
#include "database/TG_GQWhere.h"
#include "objectmodel/Quarlo.Declare.h"
#include "queries/TG_GQSingleQuery.h"

class TGClass_Database;
class TGClass_FieldDef;
class TGClass_GQQuery;
class TGClass_ObjectTypeDefinitions;
class TGClass_ProjectParams;
class TGClass_QuarloTree;
class TGClass_QuarloTreeNode;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_TableStructures;
class TQXORowFilter;

// Where parameter values come from.
enum TGQ_ParamsSourceOption : quint8 {
  tsqps_DefaultValue = 1u << 0,
  tsqps_LastValue = 1u << 1,
  tsqps_DisableDialog = 1u << 2,
};
using TGQ_ParamsSourceOptions = quint8;
enum TGQ_QueryDestNodeLevel : quint8 { gqqnl_database = 0, gqqnl_project = 1 };

// Options of AdoptResultFieldDefs.
inline constexpr quint8 AdoptRename = 1u << 0;
inline constexpr quint8 AdoptParameterViews = 1u << 1;

// Options of the template tree.
enum TBuildQueryTemplateOption : quint8 {
  bqtop_AddLOCREG = 1u << 0,
  bqtop_AddQLQTabs = 1u << 1,
  bqtop_AddSystemQueries = 1u << 2,
  bqtop_AddUserJoins = 1u << 3,
  bqtop_AddUserSQL = 1u << 4,
};
using TBuildQueryTemplateOptions = quint8;

// Messages of the execution.
inline constexpr quint16 QX_NoKeyTableForMesPoints = 2414;
// The statement of a user or template query holds ";" outside its literals.
inline constexpr quint16 QX_QueryOneStatementOnly = 19710;
// EXEC or TRANSFORM on a dialect that has no such statement.
inline constexpr quint16 QX_QueryStatementNotOnDialect = 19711;
// The IN value is no parenthesised list of literals.
inline constexpr quint16 QX_QueryInListRefused = 19712;
// A statement of a query holds a "?" of its own outside literals.
inline constexpr quint16 QX_QueryMarkOutsideLiterals = 19714;

// One open parameter of a single query, as the parameter input lists it.
class TGClass_QueryParameterInfo : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QueryParameterInfo, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DataType),
                    (String, 2, Name),
                    (String, 3, DisplayName),
                    (String, 4, DefaultValue),
                    (String, 5, FilterOperator))
 protected:
  TGClass_QueryParameterInfo() = default;
};

class TGClass_QueryParameterInfos : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QueryParameterInfos, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_QueryParameterInfo))
 public:
  int Count() const { return int(ItemCount()); }
  TGClass_QueryParameterInfo* Info(int Index) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_QueryParameterInfos() = default;
};

// A relation of the template join generator.
enum TJoinLevel : quint8 { jl_Main = 0, jl_Level1 = 1, jl_Level2 = 2, jl_Level3 = 3 };
struct TTableRelation {
  QString TableName;
  TJoinLevel JoinLevel = jl_Main;
  QString PK1, PK2, FK1, FK2;
};
struct TTableRelations {
  QString Prefix_LOC;
  std::vector<TTableRelation> Items;
  const TTableRelation* Relation_LOCREG() const;
};
// The FROM join of the relations (empty for none).
QString GetRelationsJoin(const TTableRelations& ARelations, bool AUseLForLevel2);

// A statement as it runs: the text with "?" marks and the values bound to them, in order.
using TQueryStatement = TQXO_SQLFragment;

class TGClass_GQQueryHelper {
 public:
  TGClass_GQQueryHelper();
  virtual ~TGClass_GQQueryHelper();
  TGClass_GQQueryHelper(const TGClass_GQQueryHelper&) = delete;
  TGClass_GQQueryHelper& operator=(const TGClass_GQQueryHelper&) = delete;

  // --- tables
  void ClearExternalTableStrucs();
  bool FindTableStructure(TGClass_Database* ADataBase, const QString& ATableName,
                          TGQ_DetectTableStructureOptions Options, QString& ADisplayName, QString& ADataTypeDescriptor,
                          TGClass_TableStructure& ATableStructure);
  bool TableStructureNeeded(TGClass_Database* ADataBase, const QString& ATableName,
                            TGQ_DetectTableStructureOptions Options, QString& ADataTypeDescriptor,
                            TGClass_TableStructure& ATableStructure);
  bool FieldDefNeeded(TGClass_Database* ADataBase, const QString& ATabFieldName, TGQ_DetectTableStructureOptions Options,
                      TGClass_FieldDef& DataField);
  bool FieldDefNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery, const QString& ATabFieldName,
                      TGClass_FieldDef& DataField, bool& FieldFunctionDetected);
  bool FieldDefNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery, const QString& ATabFieldName,
                      TGClass_FieldDef& DataField);
  TQuarloFieldType GetFieldType(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                const QString& ATabFieldName);
  bool FindQueryFieldDef(TGClass_Database* ADataBase, const QString& AFieldName, TGClass_GQTables* AGQTables,
                         TGQ_DetectTableStructureOptions Options, QString& ATableName, QString& ADataTypeDescriptor,
                         TGClass_FieldDef* DataField);
  void MakeGoodTableStructureSQL(TGClass_Database* ADataBase, TGClass_GQTables* AGQTables, TGClass_Table* ATable);
  void AdoptResultFieldDefs(TGClass_Database* ADataBase, TGClass_Table* ATable, TGClass_GQTables* AGQTables,
                            TGQ_DetectTableStructureOptions Options, quint8 AdoptOptions, const QString& AFieldNames,
                            const QString& ASeparator);
  void ReadResultTableStructure(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                const QString& ASelectFrom, TGClass_Table* ADestTable, quint8 AdoptOptions,
                                const QString& AFieldNames, const QString& ASeparator);
  bool GetUserSQLTableStructure(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                TGClass_TableStructure& ATableStructure);
  // The parameter tree of the query editors: one node per table of the single query (a user
  // SQL query: one node for its result) with its fields under it, sorted. ATVOptions: the
  // field-list options; 0x400 leaves out measurement data-type tables, 0x200 the others,
  // 0x4000 prefixes a data type's fields with its descriptor, 0x800 the others with the table
  // name. A user template's structures are prepared for AUnitSystem when one is given. The
  // field nodes carry their entry (name, descriptor, unit) and no pointer into the structures,
  // which live only during the call.
  void BuildTableParameters(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                            TGClass_QuarloTree* ATree, quint32 ATVOptions, const QString& AUnitSystem);
  // How many structures were read from the database (external tables, user SQL results).
  int StructureReads() const { return FStructureReads; }

  // --- parameters, macros and condition text
  bool ParamsNeeded(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                    TGQ_ParamsSourceOptions Options);
  bool CheckSequenceParams(TGClass_Database* ADataBase, TGClass_GQQuery* AGQQuery, TGQ_ParamsSourceOptions Options);
  void AssignSourceParams(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                          TGQ_ParamsSourceOptions Options);
  void AssignExternalParams(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                            const TStrings& AQueryParams);
  void AssignDefaultParamValue(TGClass_Database* ADataBase, TGClass_GQAnd* AGQAnd, TQuarloFieldType AFieldType,
                               const QString& UsedDefault);
  void BuildParamsInfo(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                       TGClass_QueryParameterInfos* AParamInfos);
  // The user SQL with the typed value macros replaced by literals (the shown text); with
  // ABound, the statement that runs: "?" marks and their values.
  QString AssignUserSQLQueryParams(TGClass_Database* ADataBase, const TStrings& AQueryParams, const QString& AUserSQL,
                                   TQueryStatement* ABound = nullptr);
  QString AssignPreviewParamValues(TGClass_Database* ADataBase, const QString& ASQL);
  QString GetConditionDescription(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery);

  // --- SQL of a single query
  QString GetSelectList(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                        TGQ_QueryDestNodeLevel DestNodeLevel, TGQ_QueryResultType ResultType, TStrings& FieldNames,
                        TGQ_QueryBuildSQLOptions Options);
  void GetQueryTables(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                      TGQ_QueryResultType ResultType, TStrings& TabList);
  QString GetFromTables(TGClass_Database* ADataBase, const TStrings& TabList);
  // The SQL of a user template (shown form); ABound receives the form that runs.
  QString GetUserTemplateSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                             TGQ_QueryDestNodeLevel DestNodeLevel, TGQ_QueryBuildSQLOptions Options,
                             TSQLGisParams* ASQLParamList, TStrings* AQuarloFieldNames,
                             TQueryStatement* ABound = nullptr, TQueryStatement* ABoundWhere = nullptr);

  // --- templates
  void PrepareTemplates(TGClass_Database* ADataBase, TGClass_GQQuery* AParentGQQuery, TGClass_QuarloTree* AQuarloTree,
                        TBuildQueryTemplateOptions Options);
  void AddObjectTypeTemplates(TGClass_Database* ADataBase, TGClass_GQQuery* AParentGQQuery,
                              TGClass_QuarloTree* AQuarloTree, TGClass_QuarloTreeNode* AParentNode, bool ForMesPoints);

  // Runs a statement of a query on the database's connection into ATable (its columns taken
  // from the result, with rtcoo_GetStructureOnly only them): one statement, bound values,
  // read-only. AReadOptions: how the result's columns are read (without
  // rtcoo_ExpandStructure only the columns ATable has; rtcoo_DetectDateTimeFields keeps time
  // stamps). Returns the number of rows read.
  static int ReadQueryStatement(TGClass_Database* ADataBase, const TQueryStatement& AStatement, TGClass_Table* ATable,
                                bool AStructureOnly,
                                TReadTableContentOptions AReadOptions = rtcoo(rtcoo_ExpandStructure));
  // The same without bound values into the database layer's own table (the rows only, as
  // stored texts): the lean read of a run that needs neither field types nor a selection.
  // With AFilter, each row is tested as it is read and only the rows it keeps are stored; the
  // number returned is that of the rows read, kept or not.
  static int ReadQueryRows(TGClass_Database* ADataBase, const QString& ASQL, TQXOTable& ATable,
                           TQXORowFilter* AFilter = nullptr);
  // Refuses (QX_QueryOneStatementOnly) a statement holding ";" outside literals and quoted
  // names, and EXEC / TRANSFORM on dialects without them (QX_QueryStatementNotOnDialect).
  static void CheckOneStatement(TGClass_Database* ADataBase, const QString& ASQL);

 protected:
  TQuarloPtr<TGClass_TableStructures> FExternalTableStrucs;
  int FStructureReads = 0;
  QHash<QString, TGClass_TableStructure*> FCacheKeys;  // display name (the key) -> entry
  TGClass_TableStructure* CachedStructure(const QString& AKey) const { return FCacheKeys.value(AKey); }
  TGClass_TableStructure* NewCacheEntry(const QString& AKey);
};

class TGClass_GQQOMQuery : public TGClass_GQQueryHelper {
 public:
  void ExecuteQOMQuery(TGClass_Database* ADataBase, TGClass_GQQuery* AGQQuery, TGClass_ProjectParams* ProjectParams,
                       TGQ_ParamsSourceOptions Options, const QString& AUnitSystem, quint8 ConvertValuesOptions);
  void ExecuteQOMSingleQuery(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                             TGClass_ProjectParams* ProjectParams, TGQ_ParamsSourceOptions Options,
                             const QString& AUnitSystem, quint8 ConvertValuesOptions);
  // The SQL of a single query as shown; ABound receives the statement that runs.
  QString GetExecuteSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery, const QString& ProjectID,
                        TGQ_QueryResultType ResultType, TGQ_QueryBuildSQLOptions Options,
                        TQueryStatement* ABound = nullptr);
  QString GetHint(TGClass_GQSingleQuery* AGQSingleQuery, TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions);
  QString GetLocationQueryHint(TGClass_GQSingleQuery* AGQSingleQuery,
                               TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions);
  QString GetMesPointQueryHint(TGClass_GQSingleQuery* AGQSingleQuery,
                               TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions);

 private:
  void SelectByExtendedSyntax(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                              TGClass_Table* ATable);
};

// The handler a map layer passes: sees the final statement and may clear DoExecute.
using TSQLExecuteEvent = std::function<void(const QString& ASQLStatement, bool& DoExecute)>;

class TGClass_GQGISQuery : public TGClass_GQQueryHelper {
 public:
  TSQLExecuteEvent OnBeforeExecuteSQL;
  bool GetGISResultTable(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery, const QString& ProjectID,
                         TGClass_Table* ATable, bool IsDBQuery);
};

// The user SQL macros ($INVID$, $PRJID$, $Schema$, $LOCID$, case-insensitive). An object
// identifier not of the 16-character shape counts as empty; a schema that is no SQL name
// (with its "." at the end) raises 30041.
QString ReplaceUserSQLMacros(const QString& ASQL, const QString& AObjectID, const QString& ASchema);
// Every occurrence of AMacro (case-insensitive) that no letter, digit or "_" follows.
QList<qsizetype> MacroPositions(const QString& AText, const QString& AMacro);
// Whether a user's object identifier has the 16-character shape the macros accept.
bool IsObjectIDShape(const QString& AObjectID);

// The one place that decides what a user may see of a query: QueryAllowedForUser, whether
// its user restrictions (CheckUserRestrictions) hold, and ProjectHiddenForUser, whether
// rows of that project are hidden by the database's user rights. QUERY_Execute, the GIS
// read and the template list ask them.
bool QueryAllowedForUser(const TGClass_GQQuery* AQuery);
bool ProjectHiddenForUser(const TGClass_Database* ADataBase, const QString& APrjID);
