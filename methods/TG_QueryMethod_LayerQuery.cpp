#include "methods/TG_QueryMethod_LayerQuery.h"

#include <optional>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/Quarlo.JoinedTransaction.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgCaption = 4084;       // "Layer queries"
constexpr quint16 MsgPrjDefNotAdded = 2346;  // "An error occured when adding the project definition ..."
const QString KindExec = QStringLiteral("QLQEXEC");

QString Prefixed(const char* ATable) { return TQXODatabase::QXO_GetPrefixTabName(QLatin1String(ATable)); }

void SetField(TGClass_Table& ATable, TGClass_Record& ARecord, const char* AField, const QString& AValue) {
  const int i = ATable.FindFieldIndex(QLatin1String(AField));
  if (i >= 0) ARecord.SetValue(i, AValue);
}

// A new table with the database structure ADescriptor; null when the database has none.
TQuarloPtr<TGClass_Table> StructuredTable(const TGClass_Database& ADatabase, const QString& ADescriptor) {
  TQuarloPtr<TGClass_Table> table = TGClass_Table::CreateRoot();
  if (!ADatabase.TABLE_SetStructureFromDatabaseStructure(ADescriptor, *table)) return {};
  return table;
}
}  // namespace

int TGClass_QueryMethod_LayerQuery::Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery,
                                            const QString& APrjDefsPool, TGClass_PrjDefItems& APrjDefItems,
                                            TGClass_SVQ_LayerQuery& ASVQ_LayerQuery, TSVQ_Operation AKind,
                                            qint32 AOperationID, TGClass_GQQuery& AResultGroup,
                                            const QString& AComment, qint32 AOpt, quint32& AExecutionID) {
  AExecutionID = 0;
  ADatabase.LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // The three structures first: a database that lacks one gets nothing written at all.
  TQuarloPtr<TGClass_Table> exec = StructuredTable(ADatabase, KindExec);
  TQuarloPtr<TGClass_Table> desc = StructuredTable(ADatabase, QStringLiteral("QLQDESC"));
  TQuarloPtr<TGClass_Table> rows = StructuredTable(ADatabase, QStringLiteral("QLQLAYER"));
  if (!exec || !desc || !rows) return 0;

  // The execution row, its descriptions and its project definition item stand or fall together.
  quint32 id = 0;
  qint32 itemID = 0;
  TGClass_PrjDefItem* item = nullptr;
  {
    TJoinedTransaction header(link);
    id = quint32(link.GetFreeID(Prefixed("QLQ_EXECUTE"), QStringLiteral("QLQ_ID")));
    const QString idText = QString::number(id);
    TGClass_Record* r = exec->AppendRecord();
    SetField(*exec, *r, "QLQ_ID", idText);
    SetField(*exec, *r, "QLQ_NAME", ASVQ_LayerQuery.SourceFile);
    SetField(*exec, *r, "OP_TYPE", QString::number(int(AKind) + 1));
    SetField(*exec, *r, "OP_ID", QString::number(AOperationID));
    SetField(*exec, *r, "OP_NAME", ASVQ_LayerQuery.GetOperationName(AKind, AOperationID));
    SetField(*exec, *r, "OP_COMMENT", AComment);
    SetField(*exec, *r, "OP_OPT", QString::number(AOpt));
    const TDateTime now = Now();
    if (const int f = exec->FindFieldIndex(QStringLiteral("OP_DATE")); f >= 0) r->SetValueDate(f, now);
    if (const int f = exec->FindFieldIndex(QStringLiteral("OP_TIME")); f >= 0) r->SetValueTime(f, now);
    TableDB_InsertTableData(link, Prefixed("QLQ_EXECUTE"), *exec, true);
    ASVQ_LayerQuery.GetResultDescriptions(AKind, AOperationID, idText, *desc);
    if (desc->RecordCount() > 0) TableDB_InsertTableData(link, Prefixed("QLQ_RESDESC"), *desc, true);
    try {
      itemID = ADatabase.QUERY_GetFirstFreeID();
      item = AddItemOf<TGClass_PrjDefItem>(&APrjDefItems);
      item->SetObj_Ident(itemID);
      item->SetObj_Desc(KindExec);
      item->SetObj_Name(idText);
      ADatabase.QUERY_HandleData(tecmd_insert, APrjDefsPool, item, &APrjDefItems);
      header.Commit();
    } catch (const std::exception& e) {
      header.Rollback();
      if (item && APrjDefItems.IndexOf(item) >= 0) APrjDefItems.FreeI(item);
      ReRaiseWithDetailRes(e, 2, MsgPrjDefNotAdded, {ResStr(MsgCaption), KindExec, itemID}, EC_DataStructureError);
    }
  }
  AExecutionID = id;
  const QString idText = QString::number(id);

  int failed = 0;
  TQueryMethodStep* current = nullptr;
  const auto fail = [&](const QString& APrefix) {
    if (TGClass_GQResultObject* added = AGQQuery.AddResultObject(&current->Result, AResultGroup.QueryResult())) {
      added->SetVisName(APrefix + added->VisName());
      ++failed;
    }
  };
  // One layer table of the current object through the operation; its rows are stored.
  const auto queryTable = [&](const QString& ADescriptor) {
    TGClass_QuarloObject& object = current->Object;
    TGClass_TableStructure* structure = object.TABLES_FindDataStructure(ADescriptor);
    if (!structure) return;
    TQuarloPtr<TGClass_Table> prepared;
    TGClass_Table* table = nullptr;
    if (structure->Description()->IsObjectGroundDescription()) {
      prepared = TGClass_Table::CreateRoot();
      object.SVQ_GroundDescriptionPrepareTable(ADescriptor, prepared.get());
      if (prepared->RecordCount() == 0) return;
      table = prepared.get();
    } else {
      table = object.TABLES_FindTable(ADescriptor);
      if (!table) return;
    }
    rows->TableData()->ClearRecords();
    ASVQ_LayerQuery.SVQMain_InitLayerQueryExecute(object.SVQ_GetLayerQueryInfo(ADescriptor));
    bool duplicates = false;
    if (!ASVQ_LayerQuery.SVQMain_CalcOperationLayer(AKind, *table, AOperationID, current->Result.PRJID(), idText,
                                                    *rows, 0, duplicates)) {
      fail(QStringLiteral("PREPERR: "));
      return;
    }
    if (rows->RecordCount() > 0) TableDB_InsertTableData(link, Prefixed("QLQ_LAYER"), *rows, true);
    if (duplicates) fail(QStringLiteral("DUPLIDS: "));
  };

  // A run that did not reach every object keeps its rows and says so in OP_OPT.
  const auto markIncomplete = [&] {
    link.ExecuteSQL(QStringLiteral("UPDATE %1 SET OP_OPT = %2 WHERE QLQ_ID = %3")
                        .arg(Prefixed("QLQ_EXECUTE"), QString::number(AOpt | QLQExecOpt_Incomplete), idText));
  };
  // The open batch of whole objects' rows (a caller's transaction carries it when one is open).
  std::optional<TJoinedTransaction> batch;
  int batchObjects = 0;
  TDateTime batchStart = 0;
  const auto commitBatch = [&] {
    if (!batch) return;
    batchObjects = 0;
    batch->Commit();
    batch.reset();
  };
  const auto batchFull = [&] {
    if (CommitEveryObjects > 0 && batchObjects >= CommitEveryObjects) return true;
    return CommitEveryMilliseconds > 0 && (Now() - batchStart) * 86400000.0 >= CommitEveryMilliseconds;
  };
  bool complete = false;
  try {
    complete = RunQueryMethodObjectLoop(
        ADatabase, AGQQuery, MsgCaption, TabSetOf({1, 2, 16, 18, 19}), false, [&](TQueryMethodStep& AStep) {
          current = &AStep;
          TGClass_QuarloObject& object = AStep.Object;
          if (object.ObjectDescriptor().compare(ASVQ_LayerQuery.ObjectTypeDesc(), Qt::CaseInsensitive) != 0) {
            fail(QStringLiteral("LOCTYPE: "));
            return;
          }
          // The result rows of one object stand or fall together, with the rest of its batch.
          if (!batch) {
            batch.emplace(link);
            batchStart = Now();
          }
          const QString layerDesc =
              ADatabase.ObjectTypeDefinitions()->GetLayerQueryTableDescriptor(object.ObjectDescriptor());
          if (!layerDesc.isEmpty() && object.TABLES_FindDataStructureType(layerDesc) == 2) {
            queryTable(layerDesc);
          } else if (!object.ObjectTypeDataStructures(19).isEmpty()) {
            for (TGClass_Table* t : object.CATTABS_CategorieTables(CatT_LayerDescription))
              if (t && t->RecordCount() > 0) queryTable(t->StructureDescriptor());
          }
          ++batchObjects;
          if (batchFull()) commitBatch();
        });
    // A cancel comes between two objects: the batch holds whole objects only.
    commitBatch();
  } catch (const std::exception&) {
    // The execution stays with the rows of the batches before; it is marked as incomplete.
    if (batch) {
      const bool own = batch->Own();
      batch.reset();  // rolled back unless it was committed
      // A commit that failed may leave the transaction open.
      if (own && link.InTransaction()) {
        try {
          link.QXO_RollbackTransaction();
        } catch (const std::exception&) {
        }
      }
    }
    try {
      markIncomplete();
    } catch (const std::exception&) {
      // The first failure is the one reported.
    }
    throw;
  }
  if (!complete) markIncomplete();
  return failed;
}
