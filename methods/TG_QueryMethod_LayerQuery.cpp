#include "methods/TG_QueryMethod_LayerQuery.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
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
#include "project/TG_ObjectRegistry.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "queries/TG_SVQ_Definitions.h"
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

// The rows of ARows by one prepared insert into ATable, their values bound from the records'
// texts (an empty text is NULL), the statement as TableDB_InsertTableData writes it. The
// texts are bound where the records hold them (nothing changes the records meanwhile); of
// two values of one field the first counts, as for GetValue.
void InsertRows(TQXOBASDatabase& ALink, const QString& ATable, const TGClass_Table& ARows) {
  TQXO_DF_ExecuteCommandSet set;
  TQXO_DF_ExecuteCommand* command = set.Add();
  TableDB_AssignBindable(*ARows.TableStructure()->FieldDefs(), command->TabDef);
  ALink.IDCMD_RecordActionSQL(tecmd_insert, *command, ATable, QString(), command->TabDef, -1, -1);
  const int fields = command->TabDef.Count();
  TQXO_DF_FlatRows rows(fields);
  std::vector<bool> seen(size_t(fields), false);
  for (int r = 0; r < ARows.RecordCount(); ++r) {
    rows.AppendRow();
    std::fill(seen.begin(), seen.end(), false);
    for (const TMEMClass_RecordValue* value : ARows.GetRecord(r)->MEMValues().List()) {
      const int f = value->FieldIndex;
      if (f >= fields || seen[size_t(f)]) continue;
      seen[size_t(f)] = true;
      if (!value->Value.isEmpty()) rows.SetText(f, &value->Value);
    }
  }
  command->RowSource = &rows;
  ALink.QXO_ExecuteCommandSet(set);
}

// A read's target that puts each row into the table of its object (field 0, LOCID): a row goes
// into the table of the row before, and where its object is another it is moved into its own
// table when the next row comes (or at Finish), so that with the rows in the order of the
// objects one row an object is moved. ATables are the objects' tables, made when first needed
// with AShape's structure; Whole is false when a row has no object of the read.
class TSplitTarget final : public IQuarloTable {
 public:
  TSplitTarget(TGClass_Table& AShape, const QSet<qint32>& AObjects,
               std::map<qint32, TQuarloPtr<TGClass_Table>>& ATables)
      : FShape(AShape), FObjects(AObjects), FTables(ATables), FFields(AShape.TableStructure()->FieldDefs()->Count()) {}
  IQuarloRecord* AppendRecord_Intf(qint32 ARecordID) override {
    Finish();
    if (!FCurrent) {
      FStage = TGClass_Table::CreateRoot();
      FCurrent = FStage.get();
    }
    FLastIn = FCurrent;
    return FCurrent->AppendRecord_Intf(ARecordID);
  }
  IQuarloRecord* GetRecord_Intf(int) override { throw std::logic_error("a read into objects' tables has no parameter rows"); }
  int GetRecordCount() const override { return 0; }
  void DeleteRecord(int) override {}
  IQuarloRecord* FindRecordByFieldValue(int, const QString&) override { return nullptr; }
  void ClearRecords() override {}
  IQuarloFieldDefs* GetFieldDefs_Intf() override { return FShape.GetFieldDefs_Intf(); }
  // The last row into its object's table.
  void Finish() {
    if (!FLastIn) return;
    TGClass_Table& from = *FLastIn;
    FLastIn = nullptr;
    const int index = from.RecordCount() - 1;
    const TGClass_Record* source = from.GetRecord(index);
    bool number = false;
    const qint32 id = source->GetValue(0).toInt(&number);
    if (!number || !FObjects.contains(id)) {
      FWhole = false;
      return;
    }
    TQuarloPtr<TGClass_Table>& table = FTables[id];
    if (!table) {
      table = TGClass_Table::CreateRoot();
      table->TableStructureInstance()->AssignClass(FShape.TableStructure());
    }
    FCurrent = table.get();
    if (&from == FCurrent) return;
    TGClass_Record* record = FCurrent->AppendRecord();
    record->RecordID = source->RecordID;
    for (int f = 0; f < FFields; ++f)
      if (QString value = source->GetValue(f); !value.isEmpty()) record->AddRecordValue(f, value);
    from.DeleteRecord(index);
  }
  bool Whole() const { return FWhole; }

 private:
  TGClass_Table& FShape;
  const QSet<qint32>& FObjects;
  std::map<qint32, TQuarloPtr<TGClass_Table>>& FTables;
  const int FFields;
  TQuarloPtr<TGClass_Table> FStage;  // the first row, until its object is known
  TGClass_Table* FCurrent = nullptr;
  TGClass_Table* FLastIn = nullptr;
  bool FWhole = true;
};

// The layer tables of the objects of one type in one project read by one statement for many
// objects, where the layer query's result depends on nothing else of an object: a
// classification (its other inputs of an object are its number and descriptor; a run that asks
// for a text macro of an object is told by StopSets and loads the objects from then on) whose
// layers have no groundwater condition (the highest groundwater level is the object's
// calculation), over a plain layer table (type 2, no ground description, no class data). What
// a load gives every object of a type and project (the descriptor, the table's structure, the
// read's order) is learnt from the first object loaded; an object whose layers the order does
// not put in one sequence (two layers alike in every field of the order) is loaded.
class TLayerTableSets {
 public:
  struct TTable {
    bool Read = false;            // false: the object is loaded
    QString Descriptor;           // the loaded objects' descriptor
    TQuarloPtr<TGClass_Table> Table;  // null: no layers
  };

  TLayerTableSets(TGClass_Database& ADatabase, TGClass_SVQ_LayerQuery& AQuery, TSVQ_Operation AKind, bool AOn,
                  int AObjectsAtOnce)
      : FDatabase(ADatabase), FQuery(AQuery), FOn(AOn && AKind == qlqo_class && AObjectsAtOnce > 0),
        FObjectsAtOnce(AObjectsAtOnce) {
    for (const TGClass_SVQ_Layer* layer : ItemsOf<TGClass_SVQ_Layer>(AQuery.Definitions()->Layers()))
      if (layer && layer->LayerGroundWater() && layer->LayerGroundWater()->GroundWater() != qlw_egal) FOn = false;
  }

  void StopSets() {
    FOn = false;
    FRead.clear();
  }

  // The layer table of result object AIndex, read with the next objects of its type and
  // project that are not read yet (ABeforeRead runs before a statement).
  TTable Take(const TGClass_GQQuery& AGroup, int AIndex, const std::function<void()>& ABeforeRead) {
    TTable out;
    if (!FOn) return out;
    const TGClass_GQResultObject& result = *AGroup.ObjectAt(AIndex);
    const TShape* shape = ShapeOf(result);
    if (!shape || !shape->Sets) return out;
    const TKey key{result.PRJID(), result.LocationID()};
    if (FLoaded.erase(key) > 0) return out;
    auto it = FRead.find(key);
    if (it == FRead.end()) {
      ABeforeRead();
      ReadFrom(AGroup, AIndex, *shape, key.first);
      if (FLoaded.erase(key) > 0) return out;
      it = FRead.find(key);
      if (it == FRead.end()) return out;
    }
    out.Read = true;
    out.Descriptor = shape->Descriptor;
    out.Table = std::move(it->second);
    FRead.erase(it);
    return out;
  }

  // What the loaded object AObject tells of the objects of its type and project.
  void Learn(const TGClass_GQResultObject& AResult, TGClass_QuarloObject& AObject) {
    if (!FOn) return;
    QString type;
    if (!RegisteredType(AResult, type)) return;
    FProjects.insert(AResult.PRJID());
    const TKey2 key{type, AResult.PRJID()};
    if (FShapes.count(key) > 0) return;
    TShape shape;
    bool learnt = true;
    try {
      learnt = MakeShape(AObject, shape);
    } catch (const std::exception&) {
      shape.Sets = false;  // a name the read cannot take: the objects are loaded
    }
    if (learnt) FShapes.emplace(key, std::move(shape));
  }

 private:
  using TKey = std::pair<QString, qint32>;   // project, object
  using TKey2 = std::pair<QString, QString>;  // type as registered, project
  struct TShape {
    bool Sets = false;
    QString Descriptor;
    TQuarloPtr<TGClass_Table> Shape;  // no records: the loaded layer table's structure
    QString TableName, Order;
    QList<int> OrderFields;
    qint32 RecIDField = -1;
    bool Versions = false;
  };

  // The shape of the type and project of AResult; null when none is known (or its registry
  // entry cannot be found: its load says why).
  const TShape* ShapeOf(const TGClass_GQResultObject& AResult) {
    // Only a project of which an object was loaded (its registry read with it) is looked at.
    const QString project = AResult.PRJID();
    if (!FProjects.contains(project)) return nullptr;
    QString type;
    if (!RegisteredType(AResult, type)) return nullptr;
    const auto it = FShapes.find(TKey2{type, project});
    return it == FShapes.end() ? nullptr : &it->second;
  }
  bool RegisteredType(const TGClass_GQResultObject& AResult, QString& AType) {
    try {
      const TObjectLOCRegistryItem* item = FDatabase.OBJECT_LOCRegistryItemNeeded(AResult.PRJID(), AResult.LocationID());
      if (!item) return false;
      AType = item->ObjectType();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  // False while no object with layers was loaded (AShape.Sets false and nothing learnt).
  bool MakeShape(TGClass_QuarloObject& AObject, TShape& AShape) {
    AShape.Sets = false;
    AShape.Descriptor = AObject.ObjectDescriptor();
    if (AShape.Descriptor.compare(FQuery.ObjectTypeDesc(), Qt::CaseInsensitive) != 0) return true;
    TGClass_ObjectTypeDefinitions* definitions = FDatabase.ObjectTypeDefinitions();
    const QString layerDesc = definitions->GetLayerQueryTableDescriptor(AShape.Descriptor);
    if (layerDesc.isEmpty() || AObject.TABLES_FindDataStructureType(layerDesc) != 2) return true;
    const TGClass_TableStructure* own = AObject.TABLES_FindDataStructure(layerDesc);
    TGClass_TableStructure* stored = definitions->FindDefinitionsDataStructure(layerDesc);
    if (!own || !stored || own->Description()->IsObjectGroundDescription()) return true;
    TGClass_Table* table = AObject.TABLES_FindTable(layerDesc);
    if (!table) return false;
    if (const TG_Quarlo* classData = table->TableClassData(); classData && classData->ClassType() != TG_Quarlo::StaticClass())
      return true;
    AShape.Shape = TGClass_Table::CreateRoot();
    AShape.Shape->TableStructureInstance()->AssignClass(table->TableStructure());
    if (AShape.Shape->FindFieldIndex(QStringLiteral("LOCID")) != 0) return true;
    AShape.Order = definitions->GetObjectTypeVarsSQLOrder(AShape.Descriptor, layerDesc);
    if (AShape.Order.isEmpty()) AShape.Order = stored->GetDatabaseReadSortFieldName();
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString& part : AShape.Order.split(u',')) {
      const QString field = part.trimmed();
      const int index = AShape.Shape->FindFieldIndex(field);
      if (!name.match(field).hasMatch() || index < 0) return true;
      AShape.OrderFields << index;
    }
    AShape.TableName = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + layerDesc);
    CheckSQLIdentifier(AShape.TableName);
    AShape.RecIDField = stored->FieldRECIDPhysicalIndex();
    AShape.Versions = AObject.WELL_HasVersions();
    AShape.Sets = true;
    return true;
  }

  // The layer tables of the objects of AShape in project AProject from result object AIndex
  // on, as many as FObjectsAtOnce, by one statement.
  void ReadFrom(const TGClass_GQQuery& AGroup, int AIndex, const TShape& AShape, const QString& AProject) {
    FRead.clear();
    FLoaded.clear();
    QList<qint32> ids;
    QSet<qint32> seen;
    for (int k = AIndex; k < AGroup.ObjectCount() && ids.size() < FObjectsAtOnce; ++k) {
      const TGClass_GQResultObject* other = AGroup.ObjectAt(k);
      if (!other || other->PRJID() != AProject || ShapeOf(*other) != &AShape) continue;
      const qint32 id = other->LocationID();
      if (seen.contains(id)) continue;
      seen.insert(id);
      ids << id;
    }
    if (ids.isEmpty()) return;
    TQXOBASDatabase& link = *FDatabase.QXODatabase();
    QStringList numbers;
    for (const qint32 id : std::as_const(ids)) numbers << QString::number(id);
    const QString condition = link.SQL_GetProjectIDCondition(AProject) + QStringLiteral(" AND (LOCID IN (") +
                              numbers.join(u',') + QStringLiteral("))");
    std::map<qint32, TQuarloPtr<TGClass_Table>> tables;
    bool split = true;
    try {
      // In a level of its own: a read that fails leaves an open transaction as it was.
      InNestedLevel(link, [&] {
        QString param;
        TSplitTarget target(*AShape.Shape, seen, tables);
        TableDB_ReadTableContent(
            link, link.QXO_CreateSimpleSelect(AShape.TableName, false, QStringLiteral("*"), condition,
                                              QStringLiteral("LOCID,") + AShape.Order, param),
            target, AShape.RecIDField, AShape.Shape->TableStructure()->FieldDefs()->Count(),
            rtcoo(rtcoo_AllowAlternateOrder));
        target.Finish();
        split = target.Whole();
      });
    } catch (const std::exception&) {
      split = false;
    }
    // Every row in the table of its object (the target puts each row there by its LOCID),
    // else (a read that failed, a row of no object of the read) the objects are loaded,
    // each with its own read.
    if (!split) {
      for (const qint32 id : std::as_const(ids)) FLoaded.insert(TKey{AProject, id});
      return;
    }
    for (const qint32 id : std::as_const(ids)) {
      const TKey key{AProject, id};
      auto it = tables.find(id);
      if (it == tables.end()) {
        FRead.emplace(key, nullptr);
        continue;
      }
      TGClass_Table& table = *it->second;
      if (TiesInOrder(table, AShape.OrderFields)) {
        FLoaded.insert(key);
        continue;
      }
      // As the load leaves a table it read.
      table.ClearColumn(0);
      table.ClearColumn(1);
      table.STATE_ResetUpdateFlags(AShape.Versions, false);
      FRead.emplace(key, std::move(it->second));
    }
  }

  static bool TiesInOrder(const TGClass_Table& ATable, const QList<int>& AFields) {
    for (int r = 1; r < ATable.RecordCount(); ++r) {
      bool same = true;
      for (const int f : AFields)
        if (ATable.GetRecord(r)->GetValue(f) != ATable.GetRecord(r - 1)->GetValue(f)) {
          same = false;
          break;
        }
      if (same) return true;
    }
    return false;
  }

  TGClass_Database& FDatabase;
  TGClass_SVQ_LayerQuery& FQuery;
  bool FOn;
  int FObjectsAtOnce;
  std::map<TKey2, TShape> FShapes;
  QSet<QString> FProjects;  // of the loaded objects
  std::map<TKey, TQuarloPtr<TGClass_Table>> FRead;
  std::set<TKey> FLoaded;
};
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
  // The steps of the open batch in their order: an object's result rows (From..To of pending)
  // or an object that goes into the failure group. The rows are written when the batch ends
  // (FlushRows), the failures applied after the rows before them.
  struct TAction {
    int From = 0, To = 0;
    TGClass_GQResultObject* Failed = nullptr;
    QString Prefix;
  };
  std::vector<TAction> actions;
  TQuarloPtr<TGClass_Table> pending = StructuredTable(ADatabase, QStringLiteral("QLQLAYER"));
  const auto applyFailure = [&](const TAction& AAction) {
    if (TGClass_GQResultObject* added = AGQQuery.AddResultObject(AAction.Failed, AResultGroup.QueryResult())) {
      added->SetVisName(AAction.Prefix + added->VisName());
      ++failed;
    }
  };
  TGClass_GQResultObject* current = nullptr;
  const auto fail = [&](const QString& APrefix) { actions.push_back({0, 0, current, APrefix}); };
  // The rows of the batch so far by one insert; where it fails (and without SetPaths) table by
  // table as the steps wrote them, each failure applied at its place, so that the error raised
  // is the one of the object whose rows fail, after the failures of the objects before it.
  bool flushing = false;
  const auto flushRows = [&] {
    flushing = true;
    bool written = pending->RecordCount() == 0;
    if (!written && SetPaths) {
      try {
        InNestedLevel(link, [&] { InsertRows(link, Prefixed("QLQ_LAYER"), *pending); });
        written = true;
      } catch (const std::exception&) {
      }
    }
    if (written) {
      for (const TAction& a : actions)
        if (a.Failed) applyFailure(a);
    } else {
      for (const TAction& a : actions) {
        if (a.Failed) {
          applyFailure(a);
          continue;
        }
        rows->TableData()->ClearRecords();
        for (int r = a.From; r < a.To; ++r) rows->AppendRecord()->AssignClass(pending->GetRecord(r));
        TableDB_InsertTableData(link, Prefixed("QLQ_LAYER"), *rows, true);
      }
    }
    actions.clear();
    pending->TableData()->ClearRecords();
    flushing = false;
  };
  // The layer query run over one layer table; its rows join the batch. False when the run
  // asked for a text macro of an object that is not loaded (nothing of it is kept then).
  bool macroAsked = false;
  bool macrosOfObjects = false;
  // The first table of the run begins the layer query's execution; the later ones keep its
  // answers (the layer query checks at every run that what they depend on is unchanged).
  bool begun = false;
  const auto classify = [&](TGClass_Table& ATable, const TQuarloObjectLayerQueryInfo& AInfo) {
    macroAsked = false;
    const int from = pending->RecordCount();
    if (begun) {
      ASVQ_LayerQuery.SVQMain_NextLayerQueryObject(AInfo);
    } else {
      ASVQ_LayerQuery.SVQMain_InitLayerQueryExecute(AInfo);
      begun = true;
    }
    bool duplicates = false;
    const bool done = ASVQ_LayerQuery.SVQMain_CalcOperationLayer(AKind, ATable, AOperationID, current->PRJID(),
                                                                 idText, *pending, 0, duplicates);
    if (macroAsked) {
      while (pending->RecordCount() > from) pending->DeleteRecord(pending->RecordCount() - 1);
      return false;
    }
    if (!done) {
      fail(QStringLiteral("PREPERR: "));
      return true;
    }
    if (pending->RecordCount() > from) actions.push_back({from, pending->RecordCount(), nullptr, QString()});
    if (duplicates) fail(QStringLiteral("DUPLIDS: "));
    return true;
  };
  // One layer table of a loaded object through the operation.
  const auto queryTable = [&](TGClass_QuarloObject& AObject, const QString& ADescriptor) {
    TGClass_TableStructure* structure = AObject.TABLES_FindDataStructure(ADescriptor);
    if (!structure) return;
    TQuarloPtr<TGClass_Table> prepared;
    TGClass_Table* table = nullptr;
    if (structure->Description()->IsObjectGroundDescription()) {
      prepared = TGClass_Table::CreateRoot();
      AObject.SVQ_GroundDescriptionPrepareTable(ADescriptor, prepared.get());
      if (prepared->RecordCount() == 0) return;
      table = prepared.get();
    } else {
      table = AObject.TABLES_FindTable(ADescriptor);
      if (!table) return;
    }
    TQuarloObjectLayerQueryInfo info = AObject.SVQ_GetLayerQueryInfo(ADescriptor);
    // A layer query that asks for text macros of an object is run over loaded objects only.
    info.OnTranslateRecordData = [&, translate = std::move(info.OnTranslateRecordData)](
                                     const QString& AMacro, qint32 ALanguage, const QString& AUnitSystem,
                                     TGClass_Record* ARecord, TGClass_TableStructure* AStructure,
                                     TLTO_CalculatedLocTypeVars* AValues, TQuarloFieldType& AType) {
      macrosOfObjects = true;
      return translate(AMacro, ALanguage, AUnitSystem, ARecord, AStructure, AValues, AType);
    };
    classify(*table, info);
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
  const auto openBatch = [&] {
    if (batch) return;
    batch.emplace(link);
    batchStart = Now();
  };
  const auto commitBatch = [&] {
    flushRows();
    if (!batch) return;
    batchObjects = 0;
    batch->Commit();
    batch.reset();
  };
  const auto batchFull = [&] {
    if (CommitEveryObjects > 0 && batchObjects >= CommitEveryObjects) return true;
    return CommitEveryMilliseconds > 0 && (Now() - batchStart) * 86400000.0 >= CommitEveryMilliseconds;
  };
  // The step of a loaded object.
  const auto objectStep = [&](TGClass_QuarloObject& AObject) {
    if (AObject.ObjectDescriptor().compare(ASVQ_LayerQuery.ObjectTypeDesc(), Qt::CaseInsensitive) != 0) {
      fail(QStringLiteral("LOCTYPE: "));
      return;
    }
    // The result rows of one object stand or fall together, with the rest of its batch.
    openBatch();
    const QString layerDesc =
        ADatabase.ObjectTypeDefinitions()->GetLayerQueryTableDescriptor(AObject.ObjectDescriptor());
    if (!layerDesc.isEmpty() && AObject.TABLES_FindDataStructureType(layerDesc) == 2) {
      queryTable(AObject, layerDesc);
    } else if (!AObject.ObjectTypeDataStructures(19).isEmpty()) {
      for (TGClass_Table* t : AObject.CATTABS_CategorieTables(CatT_LayerDescription))
        if (t && t->RecordCount() > 0) queryTable(AObject, t->StructureDescriptor());
    }
    ++batchObjects;
    if (batchFull()) commitBatch();
  };

  TLayerTableSets sets(ADatabase, ASVQ_LayerQuery, AKind, SetPaths, ReadObjectsAtOnce);
  bool complete = true;
  try {
    const int count = AGQQuery.ObjectCount();
    // Stopped when the scope is left, by a failure too.
    TProgressScope progress(MsgCaption, count, qxaOpt_AllowCancel);
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    for (int i = 0; i < count; ++i) {
      TGClass_GQResultObject* result = AGQQuery.ObjectAt(i);
      if (!result) continue;
      TProgressScope::Step(result->VisName());
      if (ActionCancelRequested) {
        complete = false;
        break;
      }
      current = result;
      TLayerTableSets::TTable read = sets.Take(AGQQuery, i, flushRows);
      if (read.Read) {
        openBatch();
        bool done = true;
        if (read.Table) {
          TQuarloObjectLayerQueryInfo info;
          info.ObjectID = result->LocationID();
          info.ObjectDescriptor = read.Descriptor;
          info.OnTranslateRecordData = [&](const QString&, qint32, const QString&, TGClass_Record*,
                                           TGClass_TableStructure*, TLTO_CalculatedLocTypeVars*,
                                           TQuarloFieldType& AKindOut) {
            macroAsked = true;
            AKindOut = quardft_Text;
            return QString();
          };
          done = classify(*read.Table, info);
        }
        if (done) {
          ++batchObjects;
          if (batchFull()) commitBatch();
          continue;
        }
        // The layer query asks for the objects' text macros: this object and the rest loaded.
        sets.StopSets();
      }
      flushRows();
      TQuarloPtr<TGClass_QuarloObject> object =
          LoadQueryMethodObject(ADatabase, *access, *result, TabSetOf({1, 2, 16, 18, 19}), false);
      sets.Learn(*result, *object);
      objectStep(*object);
      if (macrosOfObjects) sets.StopSets();
      // A loaded object's rows are written at the end of its step, as each step wrote them.
      flushRows();
    }
    // A cancel comes between two objects: the batch holds whole objects only.
    commitBatch();
  } catch (const std::exception&) {
    // The rows of the steps before the failure are written first (each step wrote its rows
    // before the next began): where they fail, that error is the one raised.
    std::exception_ptr failure = std::current_exception();
    if (!flushing) {
      try {
        flushRows();
      } catch (const std::exception&) {
        failure = std::current_exception();
      }
    }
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
    std::rethrow_exception(failure);
  }
  if (!complete) markIncomplete();
  return failed;
}
