// The SQL of a single query and the object-manager execution: statements, result objects,
// labels and the selection by extended syntax in memory; the GIS read.
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.StringLists.h"
#include "base/Quarlo.Text.h"
#include "base/SignRecords.h"
#include "database/QXO_BASE.h"
#include "database/QXO_RowFilter.h"
#include "database/QXO_TypesAndConsts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_UserRights.h"

namespace {
TGClass_GQQuery* OwnerQuery(TGClass_GQSingleQuery* ASingleQuery) {
  return QuarloDynCast<TGClass_GQQuery>(QueryOwnerWithClassID(ASingleQuery, TGClass_GQQuery::ClassID));
}

QString DBOwnerOf(TGClass_Database* ADataBase) {
  return ADataBase && ADataBase->QXODatabase() ? ADataBase->QXODatabase()->DBOwner() : QString();
}

bool IsKeyRegistry(const QString& AName) {
  return SameText(AName, QStringLiteral("LOCREG")) || SameText(AName, QStringLiteral("FILREG")) ||
         SameText(AName, QStringLiteral("PRBREG"));
}

// The where clause of a single query for its statement: the join condition and the tree.
void AppendJoinedWhere(TGClass_GQSingleQuery* AQuery, const QString& AProjectID, const TStrings& ATabList,
                       TGQ_QueryBuildSQLOptions Options, QString& AShown, TQueryStatement* ABound) {
  QString shownJoin;
  TQueryStatement boundJoin;
  if (!AProjectID.isEmpty()) {
    shownJoin = AQuery->GetProjectJoinedWhere(AProjectID, ATabList);
    boundJoin = AQuery->GetProjectJoinedWhereFragment(AProjectID, ATabList);
  } else {
    shownJoin = AQuery->GetDatabaseJoinedWhere(ATabList);
    boundJoin.Text = shownJoin;
  }
  const QString where = AQuery->AppendWhere(shownJoin, Options);
  if (!where.isEmpty()) AShown += QStringLiteral(" WHERE ") + where;
  if (ABound) {
    const TQueryStatement w = AQuery->AppendWhereFragment(boundJoin, Options);
    if (!w.IsEmpty()) {
      ABound->Append(QStringLiteral(" WHERE "));
      ABound->Append(w);
    }
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------
// SQL of a single query

QString TGClass_GQQueryHelper::GetSelectList(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                             TGQ_QueryDestNodeLevel DestNodeLevel, TGQ_QueryResultType ResultType,
                                             TStrings& FieldNames, TGQ_QueryBuildSQLOptions Options) {
  Q_UNUSED(DestNodeLevel);
  TStringList items;
  switch (AGQSingleQuery->QueryType()) {
    case gqsqt_DefaultJoin:
    case gqsqt_UserJoin: {
      if (!ADataBase) break;
      TStringList tables;
      GetQueryTables(ADataBase, AGQSingleQuery, ResultType, tables);
      const QString t0 = tables.Count() > 0 ? tables[0] : QString();
      if (ResultType == gqqrt_mes) {
        items.Add(t0 + QStringLiteral(".INVID"));
      } else {
        items.Add(t0 + QStringLiteral(".PRJ_ID"));
        items.Add(t0 + QStringLiteral(".LOCID"));
      }
      AGQSingleQuery->GetVisualSelectList(items);
      break;
    }
    case gqsqt_UserSQL: break;
    case gqsqt_UserTemplate: {
      TGClass_GQTemplateDestFields* d = AGQSingleQuery->TemplateDef()->TemplateDestFields();
      if (Options & qbusqlo_GIS) {
        items.Add(d->DestOIDField());
        items.Add(d->DestXCOORDField());
        items.Add(d->DestYCOORDField());
        items.Add(d->DestEPSGField());
        if (!d->DestWKTField().isEmpty()) items.Add(d->DestWKTField());
        if (d->DestINVIDField() != d->DestOIDField()) items.Add(d->DestINVIDField());
        QStringList result;
        AGQSingleQuery->ResultFields()->AddToSelectList(result);
        for (const QString& r : result) items.Add(r);
      } else {
        if (ResultType == gqqrt_mes) {
          items.Add(d->DestINVIDField());
        } else {
          items.Add(d->DestPRJIDField());
          items.Add(d->DestLOCIDField());
        }
        AGQSingleQuery->GetVisualSelectList(items);
        if (AGQSingleQuery->TemplateDef()->QOMDistinct()) {
          QStringList list = items.ToStringList();
          AGQSingleQuery->Orders()->AddToSelectList(true, list);
          for (int i = items.Count(); i < list.size(); ++i) items.Add(list[i]);
        }
      }
      break;
    }
  }
  // Every item is a table-field name, or a field function of one: names pass the SQL-name
  // check before they enter the statement.
  for (int i = 0; i < items.Count(); ++i) {
    if (items[i].isEmpty()) continue;
    bool function = false;
    const QString plain = AGQSingleQuery->CheckFieldFunction(items[i], function);
    if (!function) {
      QString name = plain;
      const qsizetype as = name.indexOf(QLatin1String(" AS "), 0, Qt::CaseInsensitive);
      if (as > 0) {
        CheckSQLIdentifier(name.mid(as + 4).trimmed());
        name = name.left(as).trimmed();
      }
      CheckQualifiedSQLName(name);
    }
    FieldNames.Add(items[i]);
  }
  return JoinNonEmpty(items, QStringLiteral(", "));
}

void TGClass_GQQueryHelper::GetQueryTables(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                           TGQ_QueryResultType ResultType, TStrings& TabList) {
  TabList.Clear();
  TGClass_GQTables* tables = AGQSingleQuery->Tables();
  if (AGQSingleQuery->QueryType() == gqsqt_UserJoin) {
    for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(tables)) {
      const QString n = t->TableName();
      if (AGQSingleQuery->Where()->HasTable(n) || AGQSingleQuery->Visuals()->HasTable(n) ||
          AGQSingleQuery->Orders()->HasTable(n) || AGQSingleQuery->ResultFields()->HasTable(n))
        TabList.Add(n);
    }
    if (TabList.Count() == 0 && tables->Count() > 0) TabList.Add(tables->Table(0)->TableName());
  } else {
    for (TGClass_GQTable* t : ItemsOf<TGClass_GQTable>(tables)) TabList.Add(t->TableName());
    if (ResultType == gqqrt_loc && TabList.Count() > 1 && !AGQSingleQuery->Where()->HasTable(QStringLiteral("LOCREG")) &&
        !AGQSingleQuery->Visuals()->HasTable(QStringLiteral("LOCREG")))
      TabList.Delete(0);
  }
  if (ResultType != gqqrt_mes) return;
  TGClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  for (int i = 0; i < TabList.Count(); ++i) {
    bool key = IsKeyRegistry(TabList[i]);
    if (!key && defs)
      if (const TGClass_TableStructure* core = defs->FindDefinitionsCoreStructure(TabList[i])) {
        const quint16 type = core->Description()->Tab_Type();
        key = type == 6 || type == 8 || type == 9 || type == 31;
      }
    if (key) {
      if (i > 0) TabList.Exchange(0, i);
      return;
    }
  }
  throw EQuarloError::CreateRes(QX_NoKeyTableForMesPoints);
}

QString TGClass_GQQueryHelper::GetFromTables(TGClass_Database* ADataBase, const TStrings& TabList) {
  QStringList parts;
  for (int i = 0; i < TabList.Count(); ++i) {
    const QString n = TabList[i];
    CheckSQLIdentifier(n);
    QString pool, name;
    TGClass_ObjectTypeDefinitions::GetPoolAndTabVar(n, pool, name);
    const QString physical = ADataBase && ADataBase->QXODatabase()
                                 ? ADataBase->QXODatabase()->QXO_GetSchemaPrefixTabName(pool + name)
                                 : TQXODatabase::QXO_GetPrefixTabName(pool + name);
    parts << physical + u' ' + n;
  }
  return parts.join(QStringLiteral(", "));
}

QString TGClass_GQQueryHelper::GetUserTemplateSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                                  TGQ_QueryDestNodeLevel DestNodeLevel,
                                                  TGQ_QueryBuildSQLOptions Options, TSQLGisParams* ASQLParamList,
                                                  TStrings* AQuarloFieldNames, TQueryStatement* ABound,
                                                  TQueryStatement* ABoundWhere) {
  TGClass_GQQuery* owner = OwnerQuery(AGQSingleQuery);
  if (!owner) return QString();
  TGClass_GQTemplateDef* def = AGQSingleQuery->TemplateDef();
  QString sql = QStringLiteral("SELECT ");
  if (def->QOMDistinct() && !(Options & qbusqlo_NoDistinct)) sql += QStringLiteral("DISTINCT ");
  TStringList names;
  const QString select = GetSelectList(ADataBase, AGQSingleQuery, DestNodeLevel, owner->QueryResultType(), names, Options);
  if (AQuarloFieldNames)
    for (int i = 0; i < names.Count(); ++i) AQuarloFieldNames->Add(names[i]);
  sql += select + QStringLiteral(" FROM ") + def->TemplateJoin()->From();
  TGQ_QueryParentNodeType parent;
  if (owner->QueryType() == gqgqt_SysExecute) parent = owner->QueryConfig()->ConfigSysExecute()->ParentNodeType();
  else parent = DestNodeLevel == gqqnl_project ? gqqn_ProjectQueries : gqqn_DatabaseQueries;
  AGQSingleQuery->ParentNodeType = parent;
  const bool preview = Options & qbusqlo_Preview;
  const QString where = AGQSingleQuery->AppendWhere(
      AGQSingleQuery->GetUserTemplateObjIDWhere(parent, owner->TemplateObjID, preview), Options);
  TQueryStatement boundWhere;
  if (ABound || ABoundWhere)
    boundWhere = AGQSingleQuery->AppendWhereFragment(
        AGQSingleQuery->GetUserTemplateObjIDWhereFragment(parent, owner->TemplateObjID), Options);
  TQueryStatement bound;
  bound.Text = sql;
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  if (!boundWhere.IsEmpty()) {
    bound.Append(QStringLiteral(" WHERE "));
    bound.Append(boundWhere);
  }
  const QString owner_ = DBOwnerOf(ADataBase);
  TGClass_GQTables* tables = AGQSingleQuery->Tables();
  if (ASQLParamList) {
    TGClass_GQTemplateDestFields* d = def->TemplateDestFields();
    ASQLParamList->Select = tables->AddDBOwnerNames(owner_, ((Options & qbusqlo_NoDistinct) ? QString() : QStringLiteral("DISTINCT ")) + select);
    ASQLParamList->From = tables->AddDBOwnerNames(owner_, def->TemplateJoin()->From());
    ASQLParamList->Where = tables->AddDBOwnerNames(owner_, where);
    ASQLParamList->XField = tables->AddDBOwnerNames(owner_, d->DestXCOORDField());
    ASQLParamList->YField = tables->AddDBOwnerNames(owner_, d->DestYCOORDField());
    ASQLParamList->INVIDField = tables->AddDBOwnerNames(owner_, d->DestOIDField());
  }
  if (ABoundWhere) {
    *ABoundWhere = boundWhere;
    ABoundWhere->Text = tables->AddDBOwnerNames(owner_, boundWhere.Text);
  }
  const QString order = AGQSingleQuery->GetVisualAndOrderOrderBy(true);
  if (!order.isEmpty()) {
    sql += QStringLiteral("  ORDER BY ") + order;
    bound.Append(QStringLiteral("  ORDER BY ") + order);
  }
  if (ABound) *ABound = bound;
  return sql;
}

QString TGClass_GQQOMQuery::GetExecuteSQL(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                          const QString& ProjectID, TGQ_QueryResultType ResultType,
                                          TGQ_QueryBuildSQLOptions Options, TQueryStatement* ABound) {
  const QString owner = DBOwnerOf(ADataBase);
  TGClass_GQTables* tables = AGQSingleQuery->Tables();
  switch (AGQSingleQuery->QueryType()) {
    case gqsqt_DefaultJoin:
    case gqsqt_UserJoin: {
      TStringList names, tabList;
      const QString select = GetSelectList(ADataBase, AGQSingleQuery,
                                           ProjectID.isEmpty() ? gqqnl_database : gqqnl_project, ResultType, names,
                                           Options);
      GetQueryTables(ADataBase, AGQSingleQuery, ResultType, tabList);
      QString sql = QStringLiteral("SELECT ") + select + QStringLiteral(" FROM ") + GetFromTables(ADataBase, tabList) +
                    u' ';
      if (ABound) ABound->Text = sql, ABound->Values.clear();
      AppendJoinedWhere(AGQSingleQuery, ProjectID, tabList, Options, sql, ABound);
      const QString order = AGQSingleQuery->GetOrderBy(ResultType, tabList);
      sql += u' ' + order;
      if (ABound) ABound->Append(u' ' + order);
      return sql;
    }
    case gqsqt_UserSQL: {
      QString sql = AGQSingleQuery->CheckAlternateSQL();
      if (TGClass_GQQuery* q = OwnerQuery(AGQSingleQuery)) sql = ReplaceUserSQLMacros(sql, q->TemplateObjID, owner);
      sql = tables->AddDBOwnerNames(owner, sql);
      if (ABound) {
        ABound->Text = sql;
        ABound->Values.clear();
      }
      return sql;
    }
    case gqsqt_UserTemplate: {
      TQueryStatement bound;
      QString sql = GetUserTemplateSQL(ADataBase, AGQSingleQuery, ProjectID.isEmpty() ? gqqnl_database : gqqnl_project,
                                       Options, nullptr, nullptr, ABound ? &bound : nullptr);
      if (ABound) {
        *ABound = bound;
        ABound->Text = tables->AddDBOwnerNames(owner, bound.Text);
      }
      return tables->AddDBOwnerNames(owner, sql);
    }
  }
  return QString();
}

// ---------------------------------------------------------------------------------------
// Execution

void TGClass_GQQOMQuery::ExecuteQOMQuery(TGClass_Database* ADataBase, TGClass_GQQuery* AGQQuery,
                                         TGClass_ProjectParams* ProjectParams, TGQ_ParamsSourceOptions Options,
                                         const QString& AUnitSystem, quint8 ConvertValuesOptions) {
  // An executed query is not run again (a caller that wants a new run clears Executed).
  if (!AGQQuery || AGQQuery->Executed) return;
  if (!QueryAllowedForUser(AGQQuery)) return;
  if (AGQQuery->Queries()->ExecuteSequence()) {
    if (!CheckSequenceParams(ADataBase, AGQQuery, Options)) return;
    AGQQuery->ClearResult();
    for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(AGQQuery->Queries()->SequenceQueries())) {
      ExecuteQOMSingleQuery(ADataBase, q, ProjectParams, tsqps_DisableDialog, AUnitSystem, ConvertValuesOptions);
      AGQQuery->RecCnt += q->Inserted;
    }
    AGQQuery->Executed = true;
    return;
  }
  AGQQuery->ClearResult();
  for (TGClass_GQSingleQuery* q : ItemsOf<TGClass_GQSingleQuery>(AGQQuery->SingleQueries())) {
    ExecuteQOMSingleQuery(ADataBase, q, ProjectParams, Options, AUnitSystem, ConvertValuesOptions);
    AGQQuery->RecCnt += q->Inserted;
  }
  AGQQuery->Executed = true;
  AGQQuery->ReSortResultObjects();
  AGQQuery->GetNewParams = false;
}

namespace {
class TWaitCursor {
 public:
  TWaitCursor() { BeginWaitCursor(); }
  ~TWaitCursor() { EndWaitCursor(); }
};
}  // namespace

namespace {

// Whether a selection is tested row by row on rows read alone: every one but the empty one and
// the record picks ("%FIRST", "%LAST"), which the table's selection makes on the whole table.
bool SelectsRowByRow(const QString& ASelection) {
  return !ASelection.isEmpty() && !ASelection.startsWith(QLatin1String("%FIRST"), Qt::CaseInsensitive) &&
         !ASelection.startsWith(QLatin1String("%LAST"), Qt::CaseInsensitive);
}

// The field definitions of the columns read into ARows, appended as the typed read appends them.
void TakeColumns(const TQXOTable& ARows, TGClass_FieldDefs& AFields) {
  for (int i = AFields.Count(); i < ARows.FieldDefs.Count(); ++i) {
    const TQXO_DF_FldEntry& e = *ARows.FieldDefs.Items(i);
    AFields.AppendFieldDef(e.FldName, e.FldType, e.FldLen, qint32(e.FldBDETyp), e.PhysIndex);
  }
}

// The dictionaries the fields of the table use, loaded for a selection's code trees.
void LoadSelectionDictionaries(TGClass_Database* ADataBase, TGClass_Table* ATable) {
  TStringList dictionaries;
  ATable->TableStructure()->FieldDefs()->GetDictionaryList(&dictionaries);
  QStringList list = dictionaries.ToStringList();
  if (list.isEmpty()) return;
  try {
    ADataBase->DICTIONARY_LoadDictionaries(list, 0);
  } catch (const std::exception&) {
    // The selection compares the codes as they are.
  }
}

// The test of a selection over rows read alone: the table holds the result's field
// definitions; each row's cells are tested where they stand. The test, its error and the
// dictionaries it loads are those of the table's own selection, without a record made for
// every row.
class TRowSelection {
  // A row's cells as the selection reads a record's values.
  class TCellValues final : public TSelectionValues {
   public:
    explicit TCellValues(const TQXO_DF_Cells& ACells) : FCells(ACells) {}
    QString Value(int FieldIndex) const override {
      if (FieldIndex < 0 || FieldIndex > 0xFFFF) return {};  // beyond a record's fields, as there
      const auto it = FCells.find(FieldIndex);
      return it != FCells.end() ? it->second : QString();
    }

   private:
    const TQXO_DF_Cells& FCells;
  };

 public:
  TRowSelection(TGClass_Database* ADataBase, const QString& ASelection, TGClass_Table* ATable)
      : FDataBase(ADataBase), FSelection(ASelection), FTable(ATable) {}
  // The dictionaries of the table's fields, for the selection's code trees.
  void LoadDictionaries() { LoadSelectionDictionaries(FDataBase, FTable); }
  // Prepares the selection over the table's field definitions (raises as the test does).
  void Prepare() {
    TQXOBASDatabase* link = FDataBase->QXODatabase();
    FMultiJoker = link ? link->MultiJoker() : QChar(u'%');
    FSingleJoker = link ? link->SingleJoker() : QChar(u'_');
    FPrepared = PrepareSelection(FTable->TableStructure()->FieldDefs(), quardft_Text, FSelection, FOperands);
    for (const auto& op : FOperands)
      if (op->FldIndex >= 0 && std::find(FFields.begin(), FFields.end(), op->FldIndex) == FFields.end())
        FFields.push_back(op->FldIndex);
  }
  // The fields whose values the test reads.
  const std::vector<int>& Fields() const { return FFields; }
  // Whether the row of these cells passes; a condition that cannot be evaluated raises. The
  // test reads the cells where they are, as it reads a record's values (an absent cell is
  // NULL).
  bool Test(const TQXO_DF_Cells& ACells) {
    const TCellValues values(ACells);
    bool incomplete = false;
    return EvaluatePreparedSelection(FPrepared, FOperands, values, FReduced, false, false, incomplete, FMultiJoker,
                                     FSingleJoker, true);
  }
  // The table keeps no record of the test.
  void Done() { FTable->ClearRecords(); }
  // The selection's error, with the condition as the failed evaluation had it.
  [[noreturn]] void Raise() const { RaiseSelectionError(FSelection, FReduced); }

 private:
  TGClass_Database* FDataBase;
  QString FSelection;
  TGClass_Table* FTable;
  TSelectionOperands FOperands;
  QString FPrepared, FReduced;
  std::vector<int> FFields;
  QChar FMultiJoker = u'%', FSingleJoker = u'_';
};

// The in-memory selection over rows read alone, after the read, with its progress: the rows
// that fail are dropped.
void SelectRowsByExtendedSyntax(TRowSelection& ATest, TQXOTable& ARows) {
  const int count = ARows.RecordCount();
  if (count == 0) return;
  ATest.LoadDictionaries();
  IQuarloProgress* progress = GAction;
  if (progress) progress->Start(QX_MakeQuery, count + 1, qxaOpt_AllowCancel);
  std::vector<char> failed(size_t(count), 0);
  // The rows that failed leave in one pass, also after a cancel or an error (the rows not
  // tested stay).
  const auto removeFailed = [&] {
    qsizetype kept = 0;
    for (qsizetype i = 0; i < qsizetype(ARows.Records.size()); ++i)
      if (!failed[size_t(i)]) ARows.Records[size_t(kept++)] = std::move(ARows.Records[size_t(i)]);
    ARows.Records.resize(size_t(kept));
  };
  try {
    ATest.Prepare();
    for (int i = 0; i < count; ++i) {
      if (progress) {
        progress->SetActionTxtInc(ResStrFmt(QX_DataRecordOf, {i + 1, count}));
        if (ActionCancelRequested) break;
      }
      if (!ATest.Test(ARows.Record(i)->ColEntries)) failed[size_t(i)] = 1;
    }
    ATest.Done();
    removeFailed();
  } catch (...) {
    ATest.Done();
    removeFailed();
    if (progress) progress->Stop();
    ATest.Raise();
  }
  if (progress) progress->Stop();
}

// The same selection made as the rows are read (a read without progress, where the database
// layer can test them so): a row that fails is never stored. ABeforeTest completes the table's
// field definitions from the columns read before the test is prepared on them. An error of the
// test stops the testing; the caller raises it after the read (Failed). Without a selection
// (ATest null) every row is kept. With ATake each kept row goes to ATake as it is read instead
// of into the table; an error of ATake stops the taking and is raised after the read
// (RaiseTakeError).
class TSelectingRowFilter final : public TQXORowFilter {
 public:
  TSelectingRowFilter(TRowSelection* ATest, std::function<void()> ABeforeTest,
                      std::function<void(const TQXO_DF_Cells&)> ATake = {})
      : FTest(ATest), FBeforeTest(std::move(ABeforeTest)), FTake(std::move(ATake)) {}
  std::vector<int> Begin(const TQXOTable&) override {
    FBegun = true;
    FBeforeTest();
    if (!FTest) return {};
    FTest->LoadDictionaries();
    try {
      FTest->Prepare();
      return FTest->Fields();
    } catch (...) {
      FFailed = true;
      return {};
    }
  }
  bool Keep(const TQXO_DF_DataRecord& ARow) override {
    if (FFailed) return false;
    if (!FTest) return true;
    try {
      return FTest->Test(ARow.ColEntries);
    } catch (...) {
      FFailed = true;
      return false;
    }
  }
  bool TakesRows() const override { return bool(FTake); }
  void Take(const TQXO_DF_DataRecord& ARow) override {
    if (FTakeError) return;
    try {
      FTake(ARow.ColEntries);
    } catch (...) {
      FTakeError = std::current_exception();
    }
  }
  // Whether a row was read (the test was prepared), and whether the test failed.
  bool Begun() const { return FBegun; }
  bool Failed() const { return FFailed; }
  void RaiseTakeError() const {
    if (FTakeError) std::rethrow_exception(FTakeError);
  }

 private:
  TRowSelection* FTest;
  std::function<void()> FBeforeTest;
  std::function<void(const TQXO_DF_Cells&)> FTake;
  bool FBegun = false;
  bool FFailed = false;
  std::exception_ptr FTakeError;
};

}  // namespace

void TGClass_GQQOMQuery::ExecuteQOMSingleQuery(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                               TGClass_ProjectParams* ProjectParams, TGQ_ParamsSourceOptions Options,
                                               const QString& AUnitSystem, quint8 ConvertValuesOptions) {
  AGQSingleQuery->Inserted = 0;
  TGClass_GQQuery* owner = OwnerQuery(AGQSingleQuery);
  if (!owner || !ADataBase) return;
  AGQSingleQuery->LastExecuteError.clear();
  try {
    if (Options & tsqps_DisableDialog) {
      if (AGQSingleQuery->QueryType() != gqsqt_UserSQL) AGQSingleQuery->Where()->CheckFinalConditions();
    } else if (!ParamsNeeded(ADataBase, AGQSingleQuery, tsqps_DefaultValue)) {
      return;
    }
  } catch (const std::exception& e) {
    // A value of the wrong type or unit stops the run: the user sees the error, and the
    // single query keeps it.
    AGQSingleQuery->LastExecuteError = QString::fromUtf8(e.what());
    throw;
  }
  TGClass_GQResult* result = owner->QueryResult();
  const bool projectGiven = ProjectParams != nullptr;
  if (projectGiven) result->CheckAddProject(ProjectParams);
  const QString projectID = projectGiven ? ProjectParams->PrjID() : QString();
  TGClass_GQSingleQueries* sequence = owner->Queries()->SequenceQueries();
  const bool followsSequence = owner->Queries()->ExecuteSequence() && sequence->IndexOf(AGQSingleQuery) >= 1;
  const TGQ_QueryResultType resultType = owner->QueryResultType();
  const int firstLabel = resultType == gqqrt_mes ? 1 : 2;
  TQuarloPtr<TGClass_QuarloObject> labelObject = TGClass_QuarloObject::Database_Create(ADataBase);

  TQueryStatement statement;
  QString sql;
  try {
    sql = GetExecuteSQL(ADataBase, AGQSingleQuery, projectID, resultType, qbusqlo_Execute, &statement);
  } catch (const std::exception& e) {
    AGQSingleQuery->LastExecuteError = QString::fromUtf8(e.what());
    throw;
  }
  AGQSingleQuery->LastExecuteSQL = sql;
  const int singleCount = owner->SingleQueries()->Count();
  bool checkExisting;
  switch (AGQSingleQuery->QueryType()) {
    case gqsqt_UserJoin:
    case gqsqt_UserSQL: checkExisting = true; break;
    case gqsqt_UserTemplate: checkExisting = !sql.contains(QLatin1String("DISTINCT "), Qt::CaseInsensitive); break;
    default: checkExisting = false; break;
  }
  if (singleCount > 1) checkExisting = true;
  // A later default join of a sequence narrows the result: it has to find the objects.
  if (followsSequence) checkExisting = true;

  // A run that needs no field types (no unit system, no label macro, no selection in
  // memory) and binds no value reads the rows alone; the others into a typed table. A run
  // of that kind that selects in memory reads the rows alone as well: the table then holds
  // the result's field definitions for the selection, and each row is tested as it stands.
  const bool extended = AGQSingleQuery->Where()->UseExtendedSyntax();
  const bool plainRun =
      statement.Values.isEmpty() && AUnitSystem.isEmpty() && AGQSingleQuery->VisualMacro().isEmpty();
  const QString selection = extended ? AGQSingleQuery->Where()->GetWhereClausel(0, true) : QString();
  const bool selectRows = plainRun && extended && SelectsRowByRow(selection);
  const bool lean = (plainRun && !extended) || selectRows;
  TQXOTable rowsOnly;
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  bool unitsConverted = false;
  bool columnsTaken = false;
  // The table's field definitions from the columns read (as the typed read gives them to its
  // table) and the result's names; once, after the read or, for a selection made as the rows
  // are read, before its test is prepared.
  const auto takeColumns = [&] {
    if (std::exchange(columnsTaken, true)) return;
    if (selectRows) TakeColumns(rowsOnly, *table->TableStructure()->FieldDefs());
    if (!lean || selectRows) try {
      TStringList names;
      const QString select = GetSelectList(ADataBase, AGQSingleQuery, projectGiven ? gqqnl_project : gqqnl_database,
                                           resultType, names, qbusqlo_Execute);
      AdoptResultFieldDefs(ADataBase, table.get(), AGQSingleQuery->Tables(),
                           AGQSingleQuery->DetectTableStructureOptions(), AdoptRename | AdoptParameterViews, select,
                           QStringLiteral("."));
      if (!AUnitSystem.isEmpty()) {
        table->UNITSYSTEM_ConvertValues(AUnitSystem, ConvertValuesOptions);
        unitsConverted = true;
      }
    } catch (const std::exception& e) {
      // The rows stay as read; what went wrong is kept with the single query.
      if (AGQSingleQuery->LastExecuteError.isEmpty()) AGQSingleQuery->LastExecuteError = QString::fromUtf8(e.what());
    }
  };
  // A selection in memory makes every result object look for the one it may repeat.
  if (extended) checkExisting = true;
  // Rows are added as the list takes them (objects made on ask where it makes them so).
  TGClass_GQResultObjects* objects = result->ObjectRows();
  // What every row needs, looked up once (after the read, or where the rows are taken as they
  // are read, once the read has made the columns): the number of columns, the extension
  // texts of the visuals and the projects the result lists already.
  int columns = 0, lastLabel = 0;
  QStringList extendTexts;
  const auto prepareResultRows = [&] {
    columns = lean && !selectRows ? rowsOnly.FieldDefs.Count() : table->TableStructure()->FieldDefs()->Count();
    const int visuals = AGQSingleQuery->Visuals()->Count();
    lastLabel = AGQSingleQuery->QueryType() == gqsqt_UserSQL ? columns - 1 : firstLabel + visuals - 1;
    for (TGClass_GQVisual* v : ItemsOf<TGClass_GQVisual>(AGQSingleQuery->Visuals())) extendTexts << v->ExtendText();
  };
  QSet<QString> listedProjects, hiddenProjects, visibleProjects;
  QString lastVisible, lastListed;
  bool visibleKnown = false, listedKnown = false;
  const QString macro = AGQSingleQuery->VisualMacro();
  const QString sourceName = AGQSingleQuery->QueryName();
  const QString none;
  QString typed;
  // The result object of row ARow: a lean row's cells ACells seen where they stand (not
  // copied), a row of the typed table handing its texts.
  const auto takeResultRow = [&](int ARow, const TQXO_DF_Cells* ACells) {
    auto cell = [&](int AColumn) -> const QString& {
      if (ACells) {
        const auto it = ACells->find(AColumn);
        return it == ACells->end() ? none : it->second;
      }
      typed = table->GetRecord(ARow)->GetValue(AColumn);
      return typed;
    };
    QString prj, invid;
    qint32 loc = 0;
    TGClass_GQResultObject* existing = nullptr;
    if (resultType == gqqrt_mes) {
      invid = cell(0).left(16);
      prj = InvidProjectID(invid);
      if (!TryStrToIntText(InvidNumberText(invid), loc)) loc = 0;
      if (checkExisting) existing = objects->FindObject(tmofot_mespoint, invid);
    } else {
      prj = cell(0);
      // Trimmed only where it has white space at an end (a copy otherwise).
      const QString& number = cell(1);
      const bool padded = !number.isEmpty() && (number.front().isSpace() || number.back().isSpace());
      if (!TryStrToIntText(padded ? number.trimmed() : number, loc)) return;
      if (checkExisting) existing = objects->FindLocationObject(prj, loc);
    }
    // Rows come in runs of one project: the sets are asked only when the project changes.
    if (!visibleKnown || prj != lastVisible) {
      if (hiddenProjects.contains(prj)) return;
      if (!visibleProjects.contains(prj)) {
        if (ProjectHiddenForUser(ADataBase, prj)) {
          hiddenProjects.insert(prj);
          return;
        }
        visibleProjects.insert(prj);
      }
      lastVisible = prj;
      visibleKnown = true;
    }
    if (followsSequence) {
      if (existing) existing->KeepSequence = true;
      return;
    }
    if (existing) return;
    ++AGQSingleQuery->Inserted;
    if (!projectGiven && (!listedKnown || prj != lastListed)) {
      if (!listedProjects.contains(prj)) {
        if (!result->Projects()->FindProjectParams(prj)) {
          auto* p = AddItemOf<TGClass_ProjectParams>(result->Projects());
          p->SetPrjID(prj);
          p->SetPrjDatabaseName(ADataBase->DatabaseName());
        }
        listedProjects.insert(prj);
      }
      lastListed = prj;
      listedKnown = true;
    }
    QString label;
    if (!macro.isEmpty()) {
      label = labelObject->TRANSLATE_RecordData(macro, 0, unitsConverted ? AUnitSystem : QString(),
                                                table->GetRecord(ARow), table->TableStructure(), TSVO_TransOpts(0x4000));
    } else {
      for (int c = firstLabel; c <= lastLabel && c < columns; ++c) {
        label += cell(c);
        if (c - firstLabel < extendTexts.size()) label += extendTexts[c - firstLabel];
      }
    }
    // Blank (nothing but white space): the first column names the object.
    if (std::all_of(label.cbegin(), label.cend(), [](QChar c) { return c.isSpace(); })) label = cell(firstLabel - 1);
    if (resultType == gqqrt_mes)
      objects->AddMesPointRow(invid, std::move(label), sourceName);
    else
      objects->AddLocationRow(prj, loc, std::move(label), sourceName);
  };

  // Without a progress to show, the selection tests the rows as they are read; with one, after
  // the read, counting the rows. A lean run that is no later query of a sequence takes its
  // kept rows into result objects as they are read, where the database layer reads them so
  // (on SQLite), in the order read; elsewhere the rows are stored and taken after the read.
  TRowSelection rowTest(ADataBase, selection, table.get());
  std::optional<TSelectingRowFilter> rowFilter;
  std::optional<TWaitCursor> takingCursor;
  const bool takeAsRead = lean && !followsSequence && (!selectRows || !GAction);
  // A run that fails leaves no result object and no project of its own, as when its rows
  // were taken after the read.
  const int objectsBefore = objects->Count();
  const qsizetype projectsBefore = result->Projects()->ItemCount();
  const auto undoTaken = [&] {
    // The list as a collection (every one of its objects an item), its last ones freed.
    TGClass_GQResultObjects* list = result->Objects();
    while (list->Count() > objectsBefore) list->FreeObject(list->Object(list->Count() - 1));
    list->IndexChanged();
    while (result->Projects()->ItemCount() > projectsBefore)
      result->Projects()->FreeObject(result->Projects()->Items().back());
    AGQSingleQuery->Inserted = 0;
  };
  if (takeAsRead) {
    rowFilter.emplace(
        selectRows ? &rowTest : nullptr,
        [&] {
          takeColumns();
          prepareResultRows();
          takingCursor.emplace();
        },
        [&](const TQXO_DF_Cells& ACells) { takeResultRow(-1, &ACells); });
  } else if (selectRows && !GAction) {
    rowFilter.emplace(&rowTest, takeColumns);
  }
  const bool taken = [&] {
    try {
      AGQSingleQuery->RecCnt = lean ? ReadQueryRows(ADataBase, statement.Text, rowsOnly, rowFilter ? &*rowFilter : nullptr)
                                    : ReadQueryStatement(ADataBase, statement, table.get(), false);
    } catch (const std::exception& e) {
      AGQSingleQuery->LastExecuteError = QString::fromUtf8(e.what());
      if (!AGQSingleQuery->TemplateDef()->IgnoreSQLError()) {
        if (takeAsRead && rowFilter->Begun()) undoTaken();
        throw;
      }
    }
    return takeAsRead && rowFilter->Begun();
  }();
  takeColumns();
  if (taken) {
    takingCursor.reset();
    if (rowFilter->Failed()) {
      undoTaken();
      rowTest.Done();
      rowTest.Raise();
    }
    if (selectRows) rowTest.Done();
    rowFilter->RaiseTakeError();
    return;
  }
  TWaitCursor cursor;
  if (extended) {
    if (rowFilter && rowFilter->Begun()) {
      rowTest.Done();
      if (rowFilter->Failed()) rowTest.Raise();
    } else if (selectRows) {
      // Also the rows of a read that could not test them as it read them.
      SelectRowsByExtendedSyntax(rowTest, rowsOnly);
    } else {
      SelectByExtendedSyntax(ADataBase, AGQSingleQuery, table.get());
    }
  }
  // A unit system is claimed for the labels only where the values were converted.
  if (unitsConverted) table->TableStructure()->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
  prepareResultRows();
  const int rows = lean ? rowsOnly.RecordCount() : table->RecordCount();
  for (int r = 0; r < rows; ++r) {
    // A lean row is given back once it is done: the next result object takes its memory.
    struct TRowDone {
      TQXOTable* Rows;
      int Row;
      ~TRowDone() {
        if (Rows) Rows->Records[size_t(Row)].reset();
      }
    } done{lean ? &rowsOnly : nullptr, r};
    takeResultRow(r, lean ? &rowsOnly.Record(r)->ColEntries : nullptr);
  }
  if (followsSequence) objects->RemoveUnkeepedSequenceObjects();
}

void TGClass_GQQOMQuery::SelectByExtendedSyntax(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                                TGClass_Table* ATable) {
  if (ATable->RecordCount() == 0) return;
  LoadSelectionDictionaries(ADataBase, ATable);
  const QString clause = AGQSingleQuery->Where()->GetWhereClausel(0, true);
  TQXOBASDatabase* link = ADataBase->QXODatabase();
  ATable->MakeSelection(clause, link ? link->MultiJoker() : QChar(u'%'), link ? link->SingleJoker() : QChar(u'_'));
}

// ---------------------------------------------------------------------------------------
// GIS

bool TGClass_GQGISQuery::GetGISResultTable(TGClass_Database* ADataBase, TGClass_GQSingleQuery* AGQSingleQuery,
                                           const QString& ProjectID, TGClass_Table* ATable, bool IsDBQuery) {
  Q_UNUSED(ProjectID);
  TSQLGisParams parts;
  TStringList names;
  TQueryStatement boundWhere;
  TGClass_GQQuery* owner = OwnerQuery(AGQSingleQuery);
  if (owner) {
    if (AGQSingleQuery->QueryType() == gqsqt_DefaultJoin || AGQSingleQuery->QueryType() == gqsqt_UserJoin)
      throw std::runtime_error(IsDBQuery ? "Internal error: GIS query of a table join (DB)"
                                         : "Internal error: GIS query of a table join (PRJ)");
    if (!QueryAllowedForUser(owner)) return false;
    if (AGQSingleQuery->QueryType() == gqsqt_UserTemplate &&
        ParamsNeeded(ADataBase, AGQSingleQuery, tsqps_DefaultValue | tsqps_DisableDialog))
      GetUserTemplateSQL(ADataBase, AGQSingleQuery, IsDBQuery ? gqqnl_database : gqqnl_project,
                         qbusqlo_GIS | qbusqlo_Execute | qbusqlo_NoDistinct, &parts, &names, nullptr, &boundWhere);
  }
  if (parts.Select.isEmpty()) return false;
  const QString selectFrom = QStringLiteral("SELECT ") + parts.Select + QStringLiteral(" FROM ") + parts.From;
  QStringList aliases;
  for (int i = 0; i < names.Count(); ++i) {
    QString n = names[i];
    const qsizetype as = n.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
    if (as >= 0) n = n.mid(as + 4).trimmed();
    aliases << n;
  }
  ReadResultTableStructure(ADataBase, AGQSingleQuery, selectFrom, ATable, AdoptRename, aliases.join(u','),
                           QStringLiteral("."));
  QString sql = selectFrom;
  TQueryStatement bound;
  bound.Text = selectFrom;
  if (!parts.Where.isEmpty()) {
    sql += QStringLiteral(" WHERE ") + parts.Where;
    bound.Append(QStringLiteral(" WHERE "));
    bound.Append(boundWhere);
  }
  bool doExecute = true;
  if (OnBeforeExecuteSQL) OnBeforeExecuteSQL(sql, doExecute);
  if (doExecute) {
    // The prepared columns take the rows; their names stay as adopted.
    TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
    ReadQueryStatement(ADataBase, bound, rows.get(), false);
    const int columns = ATable->TableStructure()->FieldDefs()->Count();
    for (int r = 0; r < rows->RecordCount(); ++r) {
      // The first column is the object identifier: rows of hidden projects stay out.
      if (ProjectHiddenForUser(ADataBase, InvidProjectID(rows->GetRecord(r)->GetValue(0)))) continue;
      TGClass_Record* dest = ATable->AppendRecord();
      for (int c = 0; c < columns; ++c) dest->SetValue(c, rows->GetRecord(r)->GetValue(c));
    }
  }
  return true;
}
