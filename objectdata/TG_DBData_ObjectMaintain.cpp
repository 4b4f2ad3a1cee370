// Object maintenance: operations that load one stored object, change one aspect of it and
// save it again, or read one value of it. Each works on an object of its own, freed on every
// path; loading and saving raise their own detail lines.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_ObjectGUIDs.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FormulaOptions.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
// Table types that OBJECT_ConvertSndToBlob loads; only the headers are marked for saving there.
constexpr int kDataSequenceHeaders = 10;
constexpr int kDataSequenceValues = 11;
// Class numbers for TABLES_FindTableClassData. Each has to stay paired with the class its result
// is cast to in OBJECT_CalculateGeolDesc, or the cast gives null and the object is passed over.
constexpr quint16 kBoreholeClass = 539;
constexpr quint16 kObjectGroundDescriptionClass = 1270;
constexpr quint16 QX_EditProjectInformation = 3295;

// The progress window claimed for a nested save (it shows nothing of it); released on
// every path.
class TClaimedProgress {
 public:
  // The token of the claim is kept and handed back on release. Copying is barred because a second
  // instance with the same token would release the claim twice.
  TClaimedProgress() { ActionWindowToken(true, FToken); }
  ~TClaimedProgress() { ActionWindowToken(false, FToken); }
  TClaimedProgress(const TClaimedProgress&) = delete;
  TClaimedProgress& operator=(const TClaimedProgress&) = delete;

 private:
  QString FToken;
};

// Save options shared by the operations that change content; OBJECT_ConvertSndToBlob saves with 0
// instead.
TPJO_SaveLOCOptions ChangedWithHistory() { return SaveLOCBit(slo_CalcUpdateFlags) | SaveLOCBit(slo_History); }
}  // namespace

// Each line of AReplaces is "field=value", split at the first equals sign: "CLIENT=A=B" sets
// CLIENT to "A=B", and "CLIENT=" sets it to empty text. Lines without an equals sign or without a
// name are skipped. The object is saved once at the end, even when no line applied.
void TGClass_DBData_Object::OBJECT_ReplaceObjectGeneralData(TGClass_Database& ADatabase, const QString& AProjectID,
                                                            qint32 AObjectID, const QStringList& AReplaces) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, TabSetOf({1}), TLTO_TabSet());
  for (const QString& line : AReplaces) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) continue;
    const QString name = line.left(equals);
    if (name.isEmpty()) continue;
    object->GENDATA_SetFieldContent(name, line.mid(equals + 1), true, false);
  }
  OBJECT_SaveData(ADatabase, *object, ChangedWithHistory());
}

// Every matching object is loaded and saved on its own. After a cancel, or an exception from one
// object, those handled before it keep their new values.
void TGClass_DBData_Object::OBJECT_ReplaceGeneralDataOfType(TGClass_Database& ADatabase, const QString& AObjectType,
                                                            const QString& AProjectID, const QStringList& AReplaces) {
  if (AReplaces.isEmpty()) return;
  TProgressScope progress(QX_EditProjectInformation, 100, 1);
  TQuarloPtr<TGClass_Table> locations = TGClass_Table::CreateRoot();
  ADatabase.PROJECT_GetLocationList(AProjectID, *locations);
  if (locations->RecordCount() == 0) return;
  // GAction may be null, when no action is there to show progress.
  if (GAction) GAction->SetMax(locations->RecordCount() + 1);
  for (int i = 0; i < locations->RecordCount() && !ActionCancelRequested; ++i) {
    // Columns of the location list as used here: 0 the object ID, 1 the object type, 2 the text
    // shown as progress, 3 the project ID.
    const TGClass_Record* entry = locations->GetRecord(i);
    TProgressScope::Step(entry->GetValue(2));
    if (entry->GetValue(1).compare(AObjectType, Qt::CaseInsensitive) != 0) continue;
    OBJECT_ReplaceObjectGeneralData(ADatabase, entry->GetValue(3), entry->GetValueInt(0), AReplaces);
  }
}

// The name and author lines are always passed on, so an empty one clears the field in every
// Q1BORLOG object of the project.
void TGClass_DBData_Object::OBJECT_ReplaceBRASKEGeneralData(TGClass_Database& ADatabase,
                                                            const TGClass_ProjectParams& AProjectParams) {
  QStringList replaces{QStringLiteral("PROJNAME=") + AProjectParams.PrjName(),
                       QStringLiteral("AUTHOR=") + AProjectParams.PrjAuthor()};
  const TGClass_StringList* enhanced = AProjectParams.GetEnhancedProjectParams();
  // The position in this array is the index into the enhanced parameters, so the two orders must
  // stay the same. If only two parameters exist, REPORTNO and PROJTITLE are added and the fields
  // CLIENT and GEOGRZONE stay as stored; a parameter that exists but is empty clears its field.
  const char* const names[] = {"REPORTNO=", "PROJTITLE=", "CLIENT=", "GEOGRZONE="};
  for (int i = 0; i < 4; ++i)
    if (enhanced && i < enhanced->Count()) replaces << QLatin1String(names[i]) + enhanced->GetString(i);
  OBJECT_ReplaceGeneralDataOfType(ADatabase, QStringLiteral("Q1BORLOG"), AProjectParams.PrjID(), replaces);
}

void TGClass_DBData_Object::OBJECT_CalculateFormulas(TGClass_Database& ADatabase, const QString& AProjectID,
                                                     qint32 AObjectID) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID);
  object->TABLES_CalculateObjectFormulas(FormulaOption(trecfcopt_ObjectTable) |
                                         FormulaOption(trecfcopt_ObjectIgnoreEventFields));
  // Declared before the save and released when the function is left, also if the save throws.
  TClaimedProgress claim;
  OBJECT_SaveData(ADatabase, *object, ChangedWithHistory());
}

// Changes no value itself: the headers are marked and written back through the normal save. An
// object without a header table is left unsaved.
void TGClass_DBData_Object::OBJECT_ConvertSndToBlob(TGClass_Database& ADatabase, const QString& AProjectID,
                                                    qint32 AObjectID) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, TabSetOf({kDataSequenceHeaders, kDataSequenceValues}),
                  TabSetOf({kDataSequenceHeaders}));
  TGClass_Table* headers = object->TABLES_FindTableByType(kDataSequenceHeaders);
  if (!headers) return;
  // Nothing was edited after the load, so the records are marked by hand for the save to treat
  // them as changed. The save options are 0, without slo_CalcUpdateFlags, as the marks are already
  // set here.
  headers->GetTableData()->RecordIDs_SetAllRecordsAsUpdated();
  OBJECT_SaveData(ADatabase, *object, 0);
}

// Handles two kinds of class data: a borehole directly, or a ground description that holds
// boreholes. The borehole is tried first, and an object with neither is left without a save.
// AOverwriteUser is passed on to the generation.
void TGClass_DBData_Object::OBJECT_CalculateGeolDesc(TGClass_Database& ADatabase, const QString& AProjectID,
                                                     qint32 AObjectID, bool AOverwriteUser) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID);
  QString descriptor;
  bool generated = false;
  // The lookup also fills descriptor with the table it found, which is needed below to mark that
  // table. The cast gives null both for no class data and for another class, and either leads on
  // to the second lookup.
  if (auto* borehole =
          dynamic_cast<TGClass_UGL_Borehole*>(object->TABLES_FindTableClassData(2, kBoreholeClass, descriptor))) {
    borehole->GenerateDescriptionComplete(AOverwriteUser);
    generated = true;
  } else if (auto* ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(
                 object->TABLES_FindTableClassData(2, kObjectGroundDescriptionClass, descriptor))) {
    ground->UGL_Boreholes()->GenerateDescriptionComplete(AOverwriteUser);
    generated = true;
  }
  if (!generated) return;
  TClaimedProgress claim;
  // The generation worked on the class data, so the table holding it is flagged before the save.
  if (TGClass_Table* table = object->TABLES_FindTable(descriptor)) table->GetTableData()->WasUpdateC = true;
  OBJECT_SaveData(ADatabase, *object, ChangedWithHistory());
}

// Reads many GUIDs with few statements, where OBJECT_GetGUID loads one object each time. The
// result has three cases: an ID with text has that GUID, an ID with empty text is known to have
// none, and an ID that is absent is undecided and needs its own load. Callers must keep the last
// two apart.
QHash<qint32, QString> ReadObjectGUIDs(TGClass_Database& ADatabase, const QString& AProjectID,
                                       const QList<qint32>& AObjectIDs) {
  QHash<qint32, QString> guids;
  TQXOBASDatabase* link = ADatabase.QXODatabase();
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions();
  if (!link || !definitions || AObjectIDs.isEmpty()) return guids;
  try {
    // The objects of each registered type, as the load finds their type.
    QHash<QString, QList<qint32>> byType;
    // Holds each type once, in order of first appearance and in its first spelling. The hash is
    // keyed by the upper-case name, so spellings that differ only in case share one group.
    QStringList types;
    for (qint32 id : AObjectIDs) {
      QString type;
      try {
        type = ADatabase.OBJECT_LOCRegistryItemNeeded(AProjectID, id)->ObjectType();
      } catch (const std::exception&) {
        continue;  // the object's own load says what is missing
      }
      const QString key = type.toUpper();
      if (!byType.contains(key)) types << type;
      byType[key] << id;
    }
    for (const QString& type : types) {
      // Runs before the type is looked up in the definitions. If it throws, the outer handler ends
      // the whole reading, and the IDs of this type and of those after it stay undecided.
      ADatabase.OBJECT_PrepareLinkedObjectTypes(type, nullptr, AProjectID, otrop_MustExist, TabSetOf({1}),
                                                TLTO_TabSet());
      if (!definitions->HasObjectType(type, false)) continue;
      // The first main general-data table with the field: the load's value where the
      // object has one row there holding it.
      const TGClass_TableStructure* first = nullptr;
      for (const TGClass_TableStructure* s : definitions->ObjectTypeDataStructures(type, 1))
        if (s->IsMainGeneralDataTable() && s->FieldDefs()->FindFieldIndex(QStringLiteral("QUARLOGUID")) >= 0) {
          first = s;
          break;
        }
      // Without the field the load gives no GUID.
      if (!first) {
        // Empty text is entered on purpose: it tells the caller that a load would find nothing
        // either.
        for (qint32 id : byType[type.toUpper()]) guids.insert(id, QString());
        continue;
      }
      const QString table = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("LOC_") + first->StructureDescriptor());
      // A table name cannot be bound as a value and becomes part of the statement text, hence the
      // check first.
      CheckQualifiedSQLName(table);
      const QList<qint32>& ids = byType[type.toUpper()];
      // Keeps the IN list to at most 500 numbers: 1200 IDs give three statements with 500, 500 and
      // 200. The IDs are written as digits from integers, while the project ID is bound.
      for (qsizetype at = 0; at < ids.size(); at += 500) {
        QStringList numbers;
        for (qint32 id : ids.mid(at, 500)) numbers << QString::number(id);
        QStringList columns;
        QList<QVariantList> rows;
        link->QXO_ReadBoundRows(QStringLiteral("SELECT LOCID, QUARLOGUID FROM ") + table +
                                    QStringLiteral(" WHERE PRJ_ID = ? AND LOCID IN (") + numbers.join(u',') + u')',
                                {AProjectID}, columns, rows);
        // Counts the rows per object, because value keeps only the last one read. An ID with two
        // rows ends with count 2 and is left undecided, as is one whose single row has an empty
        // GUID.
        QHash<qint32, int> count;
        QHash<qint32, QString> value;
        for (const QVariantList& row : rows) {
          if (row.size() != 2) continue;
          const qint32 id = row[0].toInt();
          ++count[id];
          value.insert(id, row[1].toString());
        }
        for (auto i = value.cbegin(); i != value.cend(); ++i)
          if (count.value(i.key()) == 1 && !i.value().isEmpty()) guids.insert(i.key(), i.value());
      }
    }
  } catch (const std::exception&) {
    // What was read stands; the rest goes object by object.
  }
  return guids;
}

// Loads only table type 1, which holds the field; a failing load throws to the caller, unlike in
// ReadObjectGUIDs.
QString TGClass_DBData_Object::OBJECT_GetGUID(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(&ADatabase);
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, TabSetOf({1}), TLTO_TabSet());
  return object->GENDATA_GetFieldContent(QStringLiteral("QUARLOGUID"));
}
