// Loading many objects of one database at once: the per-object steps of a load (registry,
// type, defaults, initialisation, geometry, blobs and class data, the steps after the read)
// stay as they are, while each plain table of an object type is read with one statement for
// all objects of a project (at most 500 object ids) and its rows are shared out by object id.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "base/EXT_EXC.h"
#include "database/QXO_BASE.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectRegistry.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr int kDataSequenceHeaders = 10;
constexpr int kDataSequenceValues = 11;
// Object ids named in one statement (some servers refuse longer IN lists).
constexpr int kIdsPerStatement = 500;

bool IsBISBAY(TGClass_Database& ADatabase) {
  return ADatabase.QXODatabase() &&
         ADatabase.QXODatabase()->LocLoadProc().compare(QStringLiteral("BISBAY"), Qt::CaseInsensitive) == 0;
}

// The PRJ_ID field stands in front of the structure's fields while the table is read, as in
// the load of one object.
class TPrjIDField {
 public:
  explicit TPrjIDField(TGClass_TableStructure& AStructure) : FStructure(AStructure) {
    FStructure.FieldDefs()->AddFieldPrjID();
    FStructure.RestoreFieldPrjIDIndex();
  }
  ~TPrjIDField() {
    FStructure.FieldDefs()->RemoveFieldPrjID();
    FStructure.RestoreFieldPrjIDIndex();
  }
  TPrjIDField(const TPrjIDField&) = delete;
  TPrjIDField& operator=(const TPrjIDField&) = delete;

 private:
  TGClass_TableStructure& FStructure;
};

QString PoolTable(const QString& APool, const QString& ADescriptor) {
  const QString name = TQXODatabase::QXO_GetPrefixTabName(APool + ADescriptor);
  CheckSQLIdentifier(name);
  return name;
}

// The columns of a read into a table, as the table read of the tables library builds them:
// a field whose physical type no database has told yet is bound by its field type.
TFieldType BindTypeOf(TQuarloFieldType AType) {
  switch (AType) {
    case quardft_Int: return ftInteger;
    case quardft_Double: return ftFloat;
    case quardft_Date: return ftDate;
    case quardft_TimeStamp: return ftDateTime;
    case quardft_Blob: return ftBlob;
    case quardft_Memo: return ftMemo;
    default: return ftString;
  }
}

void FieldDefsToTabDef(IQuarloFieldDefs* AFields, TQXO_DF_TabDef& ATabDef) {
  ATabDef.Clear();
  if (!AFields) return;
  for (int i = 0; i < AFields->Count(); ++i) {
    const IQuarloFieldDef* f = AFields->FieldDefByIndex(i);
    TFieldType physical = TFieldType(f->GetPhysicalDataType());
    if (physical == ftUnknown) physical = BindTypeOf(f->GetFieldTypeType());
    ATabDef.Add({f->GetFieldName(), f->GetFieldTypeType(), f->GetFieldLen(), 0, physical, f->GetPhysicalIndex()});
  }
}

// What the read determined of the columns goes into the table's field definitions, as after
// the read of one object's table.
void TakeColumns(TGClass_Table& ATable, const TQXO_DF_TabDef& ARead) {
  IQuarloFieldDefs* fields = ATable.GetFieldDefs_Intf();
  if (!fields) return;
  TQXO_DF_TabDef prepared;
  FieldDefsToTabDef(fields, prepared);
  for (int i = 0; i < fields->Count() && i < ARead.Count() && i < prepared.Count(); ++i) {
    IQuarloFieldDef* f = fields->FieldDefByIndex(i);
    const TQXO_DF_FldEntry& now = *ARead.Items(i);
    const TQXO_DF_FldEntry& before = *prepared.Items(i);
    if (now.FldBDETyp != before.FldBDETyp) f->SetPhysicalDataType(qint32(now.FldBDETyp));
    if (now.PhysIndex != before.PhysIndex) f->SetPhysicalIndex(now.PhysIndex);
  }
  for (int i = fields->Count(); i < ARead.Count(); ++i) {
    const TQXO_DF_FldEntry& e = *ARead.Items(i);
    fields->AppendFieldDef(e.FldName, e.FldType, e.FldLen, qint32(e.FldBDETyp), e.PhysIndex);
  }
}

// The objects' ids, ascending, in slices of at most kIdsPerStatement, each as a condition:
// the slice's range (which bounds the index scan) and its ids.
QStringList IdConditions(const QList<TGClass_QuarloObject*>& AObjects) {
  QList<qint64> ids;
  for (const TGClass_QuarloObject* o : AObjects) ids << qint64(o->ObjectID());
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  QStringList conditions;
  for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
    const qsizetype end = std::min(ids.size(), start + kIdsPerStatement);
    QStringList list;
    for (qsizetype i = start; i < end; ++i) list << QString::number(ids[i]);
    conditions << QStringLiteral("(LOCID >= %1) AND (LOCID <= %2) AND (LOCID IN (%3))")
                      .arg(ids[start])
                      .arg(ids[end - 1])
                      .arg(list.join(u','));
  }
  return conditions;
}

// An object id as a server gives it back ("5", or "5.0" from a decimal column); -1 if none.
qint64 ObjectIdOf(const QString& AText) {
  bool ok = false;
  const QString text = AText.trimmed();
  const qint64 id = text.toLongLong(&ok);
  if (ok) return id;
  const double real = text.toDouble(&ok);
  return ok && real >= 0 && real < 9.0e18 && real == std::floor(real) ? qint64(real) : -1;
}

int FieldIndexOf(const TQXO_DF_TabDef& ADefs, const QString& AName) {
  for (int i = 0; i < ADefs.Count(); ++i)
    if (ADefs.Items(i)->FldName.compare(AName, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
}  // namespace

void TGClass_DBData_Object::OBJECT_LoadDataSet(TGClass_Database& ADatabase, const QList<TObjectSetItem>& AItems,
                                               const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs) {
  // The defaults of a project go into the database's definitions of a type: the objects are
  // taken project by project, so that each is read under its own project's defaults.
  QStringList projects;
  QHash<QString, QList<const TObjectSetItem*>> byProject;
  for (const TObjectSetItem& item : AItems) {
    if (!item.Object) continue;
    if (!byProject.contains(item.ProjectID)) projects << item.ProjectID;
    byProject[item.ProjectID] << &item;
  }
  try {
    for (const QString& project : projects) {
      QList<TGClass_QuarloObject*> loaded;
      QStringList types;
      QHash<QString, QList<TGClass_QuarloObject*>> byType;
      for (const TObjectSetItem* item : byProject.value(project)) {
        TGClass_QuarloObject& object = *item->Object;
        if (!object.LoadSingleTableDescriptor.isEmpty()) {
          OBJECT_LoadData(ADatabase, object, item->ProjectID, item->ObjectID, ALoadTabs, ASkipTabs);
          continue;
        }
        TObjectLOCRegistryItem* registry = ADatabase.OBJECT_LOCRegistryItemNeeded(item->ProjectID, item->ObjectID);
        const QString objectType = registry->ObjectType();
        ADatabase.OBJECT_PrepareLinkedObjectTypes(objectType, nullptr, item->ProjectID, otrop_MustExist, ALoadTabs,
                                                  ASkipTabs);
        TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
        if (!definitions || !definitions->HasObjectType(objectType, false))
          throw EQuarloError::CreateResFmt(QX_ObjectTypeNotDefined, {objectType});
        LOCDEF_GetDefaults(ADatabase, objectType, item->ProjectID);
        object.RUNTIME_InitialisationLoadFromProject(ADatabase.PROJECT_ProjectGUID(item->ProjectID), item->ProjectID,
                                                     quint32(item->ObjectID), definitions, objectType,
                                                     registry->CreaDate(), registry->ObjectOpt());
        const QString key = object.ObjectDescriptor().toUpper();
        if (!byType.contains(key)) types << key;
        byType[key] << &object;
        loaded << &object;
      }
      for (const QString& type : types) OBJECT_ReadTablesOfSet(ADatabase, project, byType.value(type), ALoadTabs, ASkipTabs);
      for (TGClass_QuarloObject* object : loaded) {
        object->DataSeqDataLoaded = !ASkipTabs.test(kDataSequenceValues);
        object->TABLES_RemoveEmptyTables();
        object->TABLES_ResetUpdateFlags();
        object->RUNTIME_PrepareTempTables();
        object->RUNTIME_SpecialInitsAfterLoad();
      }
    }
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_ObjectCouldNotOpen);
  }
}

void TGClass_DBData_Object::OBJECT_ReadTablesOfSet(TGClass_Database& ADatabase, const QString& AProjectID,
                                                    const QList<TGClass_QuarloObject*>& AObjects,
                                                    const TLTO_TabSet& ALoadTabs, const TLTO_TabSet& ASkipTabs) {
  if (AObjects.isEmpty()) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const bool readValueRows = ALoadTabs.test(kDataSequenceHeaders) && ASkipTabs.test(kDataSequenceHeaders);
  const bool bisbay = IsBISBAY(ADatabase);
  bool bisbayLayers = false;
  QSet<const TGClass_QuarloObject*> readBlobs;
  bool classDataAsked = false;
  const QList<TGClass_TableStructure*> structures =
      ADatabase.ObjectTypeDefinitions()->ObjectTypeCoreStructures(AObjects.first()->ObjectDescriptor(), -1);
  for (TGClass_TableStructure* structure : structures) {
    const int type = structure->TableType();
    if (type < 256 && ASkipTabs.test(type) && !readValueRows) continue;
    if (ALoadTabs.any() && (type > 255 || !ALoadTabs.test(type))) continue;
    if (type < 256)
      for (TGClass_QuarloObject* o : AObjects) o->LoadedTableTypes.set(type);
    if (bisbay && (type == 2 || type == 18 || type == 19)) {
      bisbayLayers = true;
      continue;
    }
    // Objects whose data-sequence values come from blobs read them after the tables.
    QList<TGClass_QuarloObject*> objects;
    for (TGClass_QuarloObject* o : AObjects) {
      if (type == kDataSequenceValues && o->DATASEQ_HasBlobs() &&
          !(ALoadTabs.test(kDataSequenceValues) && ASkipTabs.test(kDataSequenceHeaders)))
        readBlobs.insert(o);
      else
        objects << o;
    }
    if (objects.isEmpty()) continue;
    if (structure->Description()->IsEGISGeometryData()) {
      for (TGClass_QuarloObject* o : objects)
        OBJECT_ReadGeometryTable(ADatabase, *o, *structure,
                                 link.SQL_GetObjectIDCondition(o->Params()->ProjectID(), qint32(o->ObjectID())),
                                 QStringLiteral("LOC_"));
    } else if (structure->Description()->IsClassData()) {
      classDataAsked = true;
    } else {
      OBJECT_ReadTableOfSet(ADatabase, AProjectID, objects, *structure);
    }
  }
  // Blobs, BISBAY layers and class data per object, after its tables as in its own load.
  for (TGClass_QuarloObject* o : AObjects) {
    if (bisbayLayers) OBJECT_ReadBISBAYLayers(ADatabase, *o);
    if (readBlobs.contains(o)) OBJECT_ReadDataSequenceBlobs(ADatabase, *o);
    if (classDataAsked) OBJECT_ReadClassData(ADatabase, *o, QStringLiteral("LOC_"));
  }
}

void TGClass_DBData_Object::OBJECT_ReadTableOfSet(TGClass_Database& ADatabase, const QString& AProjectID,
                                                   const QList<TGClass_QuarloObject*>& AObjects,
                                                   TGClass_TableStructure& AStructure) {
  const QString descriptor = AStructure.StructureDescriptor();
  const QString tableName = PoolTable(QStringLiteral("LOC_"), descriptor);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  QString order =
      ADatabase.ObjectTypeDefinitions()->GetObjectTypeVarsSQLOrder(AObjects.first()->ObjectDescriptor(), descriptor);
  if (order.isEmpty()) order = AStructure.GetDatabaseReadSortFieldName();
  // The rows by object, each object's in the order of its own read.
  const QString setOrder = order.isEmpty() ? QStringLiteral("LOCID") : QStringLiteral("LOCID,") + order;
  QList<TGClass_Table*> tables;
  bool perObject = false;
  {
    TPrjIDField prjID(AStructure);
    QHash<qint64, TGClass_Table*> byObject;
    for (TGClass_QuarloObject* o : AObjects) {
      if (o->TABLES_FindTable(descriptor)) o->TABLES_DeleteTable(descriptor);
      TGClass_Table* table = o->TABLES_CreateObjectTable(&AStructure);
      tables << table;
      if (table) byObject.insert(qint64(o->ObjectID()), table);
    }
    if (byObject.isEmpty()) return;
    // The columns as the tables' own field definitions give them: the read keys its values
    // by their positions there.
    TGClass_Table& first = *byObject.begin().value();
    TQXO_DF_TabDef columnsOf;
    FieldDefsToTabDef(first.GetFieldDefs_Intf(), columnsOf);
    const int objectField = FieldIndexOf(columnsOf, QStringLiteral("LOCID"));
    perObject = objectField < 0;
    const int columns = first.GetFieldDefs_Intf() ? first.GetFieldDefs_Intf()->Count() : 0;
    for (const QString& ids : perObject ? QStringList() : IdConditions(AObjects)) {
      TQXOTable buffer;
      FieldDefsToTabDef(first.GetFieldDefs_Intf(), buffer.FieldDefs);
      QString param;
      const QString sql = link.QXO_CreateSimpleSelect(
          tableName, false, QStringLiteral("*"),
          link.SQL_GetProjectIDCondition(AProjectID) + QStringLiteral(" AND ") + ids,
          setOrder, param);
      link.ReadTableContent(sql, buffer, AStructure.FieldRECIDPhysicalIndex(), columns,
                            rtcoo(rtcoo_AllowAlternateOrder));
      for (TGClass_Table* table : tables)
        if (table) TakeColumns(*table, buffer.FieldDefs);
      for (const auto& row : buffer.Records) {
        const auto id = row->ColEntries.find(objectField);
        if (id == row->ColEntries.end()) continue;
        TGClass_Table* table = byObject.value(ObjectIdOf(id->second));
        if (!table) continue;
        IQuarloRecord* record = table->AppendRecord_Intf(row->RecID);
        for (const auto& [field, value] : row->ColEntries) record->AddRecordValue(field, value);
      }
    }
  }
  if (perObject) {
    // A table without object ids cannot be shared out: each object reads its own.
    bool any = false;
    for (TGClass_QuarloObject* o : AObjects)
      OBJECT_ReadTable(ADatabase, *o, AStructure,
                       link.SQL_GetObjectIDCondition(o->Params()->ProjectID(), qint32(o->ObjectID())),
                       QStringLiteral("LOC_"), any);
    return;
  }
  for (int i = 0; i < AObjects.size(); ++i) {
    TGClass_Table* table = tables[i];
    if (!table) continue;
    if (table->RecordCount() == 0) {
      AObjects[i]->TABLES_DeleteTable(descriptor);
      continue;
    }
    if (table->FindFieldIndex(QStringLiteral("PRJ_ID")) == 0) table->RemoveColumn(0);
    table->ClearColumn(0);
    table->ClearColumn(1);
    if (AStructure.TableType() == kDataSequenceValues) {
      const int depth = table->FindFieldIndex(QStringLiteral("DEPTH"));
      const int sequence = table->FindFieldIndex(QStringLiteral("SNDID"));
      if (depth >= 0 && sequence >= 0) table->SortByField(sequence, depth, false, false);
    }
  }
}
