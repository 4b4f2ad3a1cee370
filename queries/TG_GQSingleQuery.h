#pragma once
// One single query of an object query: the kind of statement, its tables, template, where
// tree, display fields, orders, result fields and user SQL; the SQL fragments it writes
// (joins, project restriction, WHERE and ORDER BY, the restriction of a template query to
// its start object, owner-qualified table names, the check of user SQL) and the results a
// graphic frame loaded per object.
//
// Outside values (project identifiers, object identifiers) go into the shown texts as
// literals of the dialect (apostrophes doubled); the fragments that run take them as bound
// values (the *Fragment forms, "?" marks with the values beside, in order).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "base/StringList.h"
#include "database/TG_GQWhere.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_QueryParts.h"
#include "tables/TG_Record.h"

class TGClass_Table;
class TGClass_PreSelection;

enum TGQ_SingleQueryType : quint8 {
  gqsqt_DefaultJoin = 0,
  gqsqt_UserJoin = 1,
  gqsqt_UserSQL = 2,
  gqsqt_UserTemplate = 3,
};

enum TGQ_QueryParentNodeType : quint8 {
  gqqn_Database = 0,
  gqqn_DatabaseQueries = 1,
  gqqn_Project = 2,
  gqqn_ProjectQueries = 3,
  gqqn_Location = 4,
  gqqn_Mespoint = 5,
};

enum TGQ_QueryResultType : quint8 { gqqrt_loc = 0, gqqrt_mes = 1 };
enum TGQResultObjectType : quint8 { tmofot_location = 0, tmofot_mespoint = 1 };
enum TWhatFields : quint8 { templateFields_Where = 0, templateFields_Dest = 1 };

enum TGQ_DetectTableStructureOption : quint8 {
  dtsopt_LongTableNames = 1u << 0,
  dtsopt_DetectExternalTimeStampFields = 1u << 1,
  dtsopt_DetectQuarloTablesOnly = 1u << 2,
};
using TGQ_DetectTableStructureOptions = quint8;

// The property-change codes of queries and of their parts.
inline constexpr quint16 GQQueryChangeMsg = 305;

// The parts of a GIS template query.
struct TSQLGisParams {
  QString Select, From, Where, XField, YField, INVIDField, EPSGField;
};

class TGFrame_GQSingleQueryGraphicFrame : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_GQSingleQueryGraphicFrame, TG_Quarlo)
 protected:
  TGFrame_GQSingleQueryGraphicFrame() = default;
};

class TGClass_GQTable : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQTable, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, TableName))
 public:
  static constexpr quint16 ClassID = 417;
  QString GetUserClassName() override;
  void SetUserClassName(const QString& AName) override { SetTableName(AName); }
  qint32 GetImageIndex() override { return 71; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  qint32 GetHelpClassID(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_GQTable() = default;
};

class TGClass_GQTables : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GQTables, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_GQTable))
 public:
  static constexpr quint16 ClassID = 418;
  int Count() const { return int(ItemCount()); }
  TGClass_GQTable* Table(int Index) const;
  void GetTableNames(TStrings& AList) const;
  TGClass_GQTable* AddTable(const QString& TableName);
  void AddTables(const TStrings& List);
  bool HasTable(const QString& TableName) const;
  QString TablesSelectAll() const;
  QString GetFullMESTableName(const QString& ATableSetPrefix, const QString& DATTYPEDESC) const;
  // SQL with every table name as an identifier token preceded by DBOwner (texts in quotes
  // stay as they are); SQL unchanged for an empty owner.
  QString AddDBOwnerNames(const QString& DBOwner, const QString& SQL) const;

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 146; }
  quint16 GetClassChangeMsg() override { return GQPartChangeMsg; }
  void InitHelp() override { SetHelpClassID(6894); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_GQTables() = default;
};

// One result a graphic frame loaded for one object (kind and identifier fixed once added).
class TLoadedSingleQueryResult {
 public:
  TLoadedSingleQueryResult();
  ~TLoadedSingleQueryResult();
  TGQResultObjectType ResultObjectType = tmofot_location;
  QString ResultINVID;
  TGClass_Table* ResultTable() const { return FResultTable.get(); }

 private:
  TQuarloPtr<TGClass_Table> FResultTable;
};

// The results in the order they were added, found by object kind and identifier through an
// index (the first added of a kind and identifier answers).
class TLoadedSingleQueryResults {
 public:
  int Count() const { return int(FItems.size()); }
  TLoadedSingleQueryResult* At(int Index) const { return FItems.at(size_t(Index)).get(); }
  TLoadedSingleQueryResult* Add(TGQResultObjectType AType, const QString& AINVID);
  TLoadedSingleQueryResult* FindResult(TGQResultObjectType ObjectType, const QString& INVID) const;
  void ClearEmptyINVIDResults();
  // Frees AResult (when it is one of these).
  void Remove(TLoadedSingleQueryResult* AResult);
  void Clear() {
    FItems.clear();
    FIndex.clear();
  }

 private:
  using TKey = std::pair<int, QString>;
  void Reindex() const;
  std::vector<std::unique_ptr<TLoadedSingleQueryResult>> FItems;
  mutable QHash<TKey, TLoadedSingleQueryResult*> FIndex;
};

class TGClass_GQSingleQuery : public TG_Quarlo, public IGQWhereOwner {
  QUARLO_CLASS(TGClass_GQSingleQuery, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, QueryName, NewSingleQueryName()),
                    (Enum, 2, QueryType, TGQ_SingleQueryType, gqsqt_UserTemplate),
                    (Child, 3, Tables, TGClass_GQTables),
                    (Child, 4, TemplateDef, TGClass_GQTemplateDef),
                    (Child, 5, Where, TGClass_GQWhere),
                    (Child, 6, Visuals, TGClass_GQVisuals),
                    (Child, 7, UserSQL, TGClass_GQUserSQL),
                    (Bool, 8, PreviewTableValues),
                    (String, 9, QueryDescription),
                    (Child, 10, Orders, TGClass_GQOrders),
                    (Child, 11, ResultFields, TGClass_GQResultFields),
                    (Bool, 12, AndTree),
                    (String, 13, VisualMacro),
                    (String, 14, VisualUpdateMacro),
                    (Bool, 15, DetectDateTimeFields))
 public:
  static constexpr quint16 ClassID = 413;
  static constexpr quint16 FrameQueriesClassID = 520;
  static constexpr quint16 PublicationSQLClassID = 1193;
  static QString NewSingleQueryName();

  // Run-time fields.
  QString TempTemplateName, TempTemplateLocType, TempTemplateTabDesc;
  qint32 TempTemplateTabType = 0;
  qint32 Inserted = 0, RecCnt = 0;
  QString LastExecuteSQL;
  // The error that kept the last run of this single query from its rows (a value of the
  // wrong type, a refused statement, a database error that was ignored); empty after a
  // clean run.
  QString LastExecuteError;
  QString ParentTemplateObjID;
  TGQ_QueryParentNodeType ParentNodeType = gqqn_Database;
  TLoadedSingleQueryResults LoadedResults;
  qint32 EmbeddedLayoutLayer = -1;
  std::unique_ptr<QStringList> PortalFieldList, PortalQueryParams;
  QString PortalObjectType;
  qint32 PortalObjectQueryType = -1;

  bool IsInEmbeddedLayout() const { return EmbeddedLayoutLayer != -1; }
  bool IsGraphicFrameQuery() const;
  TGQ_DetectTableStructureOptions DetectTableStructureOptions() const;
  bool WhereIsAndTree() const override { return AndTree(); }

  // SQL fragments.
  QString AppendWhere(const QString& ExistWhere, TGQ_QueryBuildSQLOptions QueryBuildSQLOptions);
  TQXO_SQLFragment AppendWhereFragment(const TQXO_SQLFragment& ExistWhere, TGQ_QueryBuildSQLOptions Options);
  QString GetProjectJoinedWhere(const QString& ProjectID, const TStrings& TabList) const;
  TQXO_SQLFragment GetProjectJoinedWhereFragment(const QString& ProjectID, const TStrings& TabList) const;
  QString GetDatabaseJoinedWhere(const TStrings& TabList) const;
  QString GetVisualAndOrderOrderBy(bool ForQOM) const;
  QString GetVisualAndOrderOrderBy(bool ForQOM, const TStrings& AFieldList) const;
  QString GetOrderBy(TGQ_QueryResultType ResultType, const TStrings& TabList) const;
  void GetVisualSelectList(TStrings& List) const;
  QString GetUserTemplateObjIDWhere(TGQ_QueryParentNodeType NodeType, const QString& ATemplateObjID, bool AsPreview);
  TQXO_SQLFragment GetUserTemplateObjIDWhereFragment(TGQ_QueryParentNodeType NodeType, const QString& ATemplateObjID);
  QString CheckAlternateSQL() const;
  QString CheckFieldFunction(const QString& ATabFieldName, bool& FieldFunctionDetected) const;
  void GetTemplateSQLParams(const QString& ADBUserName, TStrings& Items);
  void ChangeQueryPrjID(const QString& OldPrjID, const QString& NewPrjID);

  // Templates.
  void InitLocRegQuery(const QString& ATableSetPrefix);
  void SetDefaultTemplateFieldsToTable(const QString& ATableName, TWhatFields WhatFields);

  // Loaded results.
  void GetActFrameResult(TGQResultObjectType ActFrameObjectType, const QString& ActFrameObjectID,
                         TGClass_PreSelection* PreSelection, const QString& TableSelectionString,
                         TSVO_InterpretationTypes Options, TGClass_Table* ResultTable);
  void AddActResultStructure(TGQResultObjectType ActFrameObjectType, const QString& ActFrameObjectID,
                             TGClass_Table* ResultTable);
  void ClearLoadedResults() { LoadedResults.Clear(); }

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 90; }
  quint16 GetClassChangeMsg() override { return GQQueryChangeMsg; }
  void InitHelp() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUniqueCollectionItemName() override { return QueryName(); }
  void SetUniqueCollectionItemName(const QString& AName) override { SetQueryName(AName); }
  bool CollectionCompareItemID(QString& ID) override;
  void AfterAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  void AssignRuntime(TG_Quarlo* Source) override;

 protected:
  TGClass_GQSingleQuery() = default;
};

// An SQL string literal: the value in apostrophes, each apostrophe inside doubled.
QString SQLStringLiteral(const QString& AValue);
// The class identifier of AObject (of its stored class for a kept node; 0 for a class that
// has none).
quint16 QueryClassIDOf(const TG_Quarlo* AObject);
// The nearest owner of AObject registered under AClassID; nullptr when none.
TG_Quarlo* QueryOwnerWithClassID(const TG_Quarlo* AObject, quint16 AClassID);
