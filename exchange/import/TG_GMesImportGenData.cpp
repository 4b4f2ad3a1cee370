// The general-data import of objects: every source row a new object of the import's object
// type in the current project, or the update of a queried object whose general-data field
// (GenDataField) equals the row's link value. Values, states, the preview states and the
// protocol follow the measurement import.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "dictionaries/Quarlo.UnitExpressions.h"
#include "exchange/import/TG_GMesImport.h"
#include "exchange/import/TG_GMesImportRows.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"

namespace {

// The values a record carries outside its structure: the object's project and number.
constexpr int fQueryProjectID = 4711, fQueryObjectID = 4712;
inline constexpr quint16 QX_ImportingMesData = 7123, QX_RecordOfRecords = 3293;
// The general data's table kind.
constexpr int GenDataTableType = 1;
// Formula options of the record formulas of an imported row (144) and of an added object (1168).
constexpr TFormulaCalculationOptions RecordFormulaOptions = 144, AddFormulaOptions = 1168;
// OBJECT_SaveData's option value 3.
constexpr TPJO_SaveLOCOptions SaveOptions = 3;

using gmes_import::InfoOf;
using gmes_import::ToImport;
using gmes_import::RowHasValues;

}  // namespace

const TGClass_ObjectTypeDefinitions* TGClass_GMesImport::GetImportObjectTypeDefinitions() const {
  if (!FDatabase) return nullptr;
  const QString type = ParameterLink()->DataObjectTypeDesc();
  if (const TGClass_ObjectTypeDefinitions* own = FDatabase->ObjectTypeDefinitions(); own && own->HasObjectType(type, false))
    return own;
  if (ImportMode == GMesImportGenData_NewObjects)
    if (const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions(); system && system->HasObjectType(type, false))
      return system;
  return nullptr;
}

void TGClass_GMesImport::CheckBuildQueryContent(TGClass_Database& ADataBase, TGClass_GQQuery* AGQQuery) {
  FDatabase = &ADataBase;
  const TGClass_ObjectTypeDefinitions* defs = GetImportObjectTypeDefinitions();
  if (QueryContent || !defs) return;
  const QString type = ParameterLink()->DataObjectTypeDesc();
  TQuarloPtr<TGClass_Table> content = TGClass_Table::CreateRoot();
  defs->GeneralDataBuildTableStructure(type, *content->TableStructure());
  const TGClass_GQResultObjects* objects = AGQQuery ? AGQQuery->QueryResult()->Objects() : nullptr;
  const int count = objects ? objects->Count() : 0;
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  {
    TProgressScope progress(MethodCaptionID(), count + 1, qxaOpt_AllowCancel);
    for (int i = 0; i < count; ++i) {
      const TGClass_GQResultObject* o = objects->Object(i);
      TProgressScope::Step(o->VisName());
      if (ActionCancelRequested) break;
      if (o->ObjectType() != tmofot_location) continue;
      const QString projectID = o->PRJID();
      const qint32 objectID = o->LocationID();
      if (FDatabase->OBJECT_GetObjectTypeDesc(projectID, objectID).compare(type, Qt::CaseInsensitive) != 0) continue;
      TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(FDatabase);
      access->OBJECT_LoadData(*FDatabase, *object, projectID, objectID, TabSetOf({GenDataTableType}), {});
      if (object->GENDATA_ReadOnly()) continue;
      TGClass_Record* record = content->AppendRecord();
      object->GENDATA_BuildRecord(content.get(), record);
      record->SetValue(fQueryProjectID, projectID);
      record->SetValueInt(fQueryObjectID, objectID);
    }
  }
  QueryContent = std::move(content);
}

void TGClass_GMesImport::BuildObjectTypeImportData(TGClass_Database& ADataBase, TGClass_Table* AImportTable) {
  // 1., 2.
  FDatabase = &ADataBase;
  CountNewRecords = CountUpdateRecords = CountKeepRecords = CountNoImportRecords = 0;
  ImportData = TGClass_Table::CreateRoot();
  const TGClass_ObjectTypeDefinitions* defs = GetImportObjectTypeDefinitions();
  const bool update = ImportMode == GMesImportGenData_UpdateObjects;
  if (!AImportTable || !defs || (update && !QueryContent)) return;
  const QString type = ParameterLink()->DataObjectTypeDesc();
  // 3. The structure.
  defs->GeneralDataBuildTableStructure(type, *ImportData->TableStructure());
  TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  for (int i = 0; i < fields->Count(); ++i)
    fields->Field(i)->ValueCount = ParameterLink()->HasDatabaseParameter(fields->Field(i)->Field_Name()) ? 1 : 0;
  fields->RemoveFixedColFlags();
  // 4. The records.
  const int linkColumn = AImportTable->FindFieldIndex(MesPointLink()->LinkField());
  const int queryField = QueryContent ? QueryContent->FindFieldIndex(MesPointLink()->GenDataField()) : -1;
  TImportDestinations destinations;
  const bool linked = PrepareDestinations(*AImportTable, destinations, [](const QString&) { return true; });
  const TGClass_FieldDefs* sourceFields = AImportTable->TableStructure()->FieldDefs();
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  access->LOCDEF_NeedDefaults(*FDatabase, type, CurrentProjectID);
  const QString projectGUID = CurrentProjectID.isEmpty() ? QString() : FDatabase->GetProjectGUIDByPrjID(CurrentProjectID);
  for (int r = 0; r < AImportTable->RecordCount(); ++r) {
    if (OnPreviewProgress) OnPreviewProgress(r + 1, AImportTable->RecordCount());
    if (ActionCancelRequested) break;
    TGClass_Record* row = AImportTable->GetRecord(r);
    if (!RowHasValues(*row, sourceFields->Count())) continue;
    TGClass_Record* record = ImportData->AppendRecord();
    record->SetRecordState(trst_read);
    auto owned = TGClass_GMesImportRecordInfo::CreateRoot();
    TGClass_GMesImportRecordInfo* info = owned.get();
    record->SetRecordClassData(owned.release());
    record->QuarloTag = row;
    if (!linked) {
      info->SetRecordState(gmirs_WithoutMesParamLink);
      continue;
    }
    auto edit = QuarloPtrCast<TGClass_QuarloEditObject>(TGClass_QuarloEditObject::StaticClass()->CreateRuntime(FDatabase));
    edit->RUNTIME_InitialisationNewInProject(projectGUID, CurrentProjectID, quint32(-1), defs, type);
    const TGClass_Record* queried = nullptr;
    if (!update) {
      edit->RUNTIME_PrepareAfterCreate();
      edit->GENDATA_BuildRecord(ImportData.get(), record);
      info->SetRecordState(gmirs_NewImport);
    } else {
      const QString value = linkColumn >= 0 ? row->GetValue(linkColumn) : QString();
      for (int q = 0; !value.isEmpty() && queryField >= 0 && q < QueryContent->RecordCount() && !queried; ++q)
        if (QueryContent->GetRecord(q)->GetValue(queryField) == value) queried = QueryContent->GetRecord(q);
      if (queried) {
        record->AssignValues(*queried);
        info->SetRecordState(gmirs_UpdateImport);
        for (int f = 0; f < fields->Count(); ++f) info->ValueInfos()->AddUpdateInfo(f, gmius_Keep);
      } else {
        info->SetRecordState(gmirs_WithoutMesPointLink);
      }
    }
    TransferRecordValues(*record, *info, *row, *sourceFields, destinations);
    if (!ToImport(record)) continue;
    // The object's own rules see the record: its formulas, then its plausibility.
    edit->GENDATA_UpdateRecord(ImportData.get(), record, true);
    const TRecordState state = record->RecordState();
    edit->TABLES_CalculateRecordFormulas(ImportData.get(), record, -1, nullptr, RecordFormulaOptions);
    record->Clear();
    edit->GENDATA_BuildRecord(ImportData.get(), record);
    record->SetRecordState(state);
    if (queried) {
      record->SetValue(fQueryProjectID, queried->GetValue(fQueryProjectID));
      record->SetValue(fQueryObjectID, queried->GetValue(fQueryObjectID));
    }
    if (!Validation()->IgnorePlausibilityErrors()) {
      TTG_ValidInfo valid;
      valid.WithShowMessage = false;
      edit->Edit_ValidateRecordPlausibilities(ImportData.get(), record, valid, pt_Error);
      if (!valid.IsValid) {
        info->SetRecordState(gmirs_NotPlausible);
        info->SetPlausiMessage(QString(valid.ErrorMessage).replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n")));
      }
    }
  }
  // 5., 6.
  ImportData->EDIT_ValidateImportData(nullptr);
  AddPreviewStateFields();
  SetRecordImportStates();
}

bool TGClass_GMesImport::ExecuteObjectTypeImportData(TGClass_Table* AImportTable, TGClass_GQQuery* AResultGroup) {
  // 1.
  ProtocolHeader();
  const int columns = AImportTable ? std::min(10, AImportTable->TableStructure()->FieldDefs()->Count() - 1) : 0;
  const TGClass_ObjectTypeDefinitions* defs = GetImportObjectTypeDefinitions();
  if (!ImportData || !defs) {
    QueryContent.reset();
    return true;
  }
  const QString type = ParameterLink()->DataObjectTypeDesc();
  bool cancelled = false;
  try {
    // 2.-4.
    QString projectID = CurrentProjectID;
    // The objects of the updates, taken before the preview fields go (which moves the values
    // behind them).
    QList<std::pair<QString, qint32>> queried;
    for (int r = 0; r < ImportData->RecordCount(); ++r)
      queried.append({ImportData->GetRecord(r)->GetValue(fQueryProjectID),
                      ImportData->GetRecord(r)->GetValue(fQueryObjectID).toInt()});
    RemovePreviewStateFields();
    if (CurrentProjectID.isEmpty()) FDatabase->STRUCTURE_PrepareDatabase();
    FDatabase->OBJECT_PrepareLinkedObjectTypes(type, nullptr, projectID, 0, {}, {});
    // 5., 6.
    const int maximum = CountNewRecords + CountUpdateRecords;
    TProgressScope progress(QX_ImportingMesData, maximum, qxaOpt_AllowCancel);
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    int handled = 0;
    for (int r = 0; r < ImportData->RecordCount(); ++r) {
      ProtocolRecord(AImportTable, r, 2, columns);
      TGClass_Record* record = ImportData->GetRecord(r);
      const TRecordState state = record->RecordState();
      if (!ToImport(record) || (state != trst_new && state != trst_update)) continue;
      record->ClearInvalidValues();
      TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(FDatabase);
      if (state == trst_new) {
        object->RUNTIME_InitialisationNewInProject(
            projectID.isEmpty() ? QString() : FDatabase->GetProjectGUIDByPrjID(projectID), projectID, 0, defs, type);
        object->GENDATA_UpdateRecord(ImportData.get(), record, true);
        projectID = access->OBJECT_Add(nullptr, *FDatabase, *object, projectID, 0, AddFormulaOptions, {});
        if (AResultGroup)
          QUERY_CheckAddGroupLocationObject(*FDatabase, AResultGroup, projectID, qint32(object->ObjectID()),
                                            object->GENDATA_GetLongName());
      } else {
        access->OBJECT_LoadData(*FDatabase, *object, queried[r].first, queried[r].second, TabSetOf({GenDataTableType}),
                                {});
        object->GENDATA_UpdateRecord(ImportData.get(), record, Records()->UpdateType() == gmirup_Replace);
        access->OBJECT_SaveData(*FDatabase, *object, SaveOptions);
      }
      TProgressScope::Step(ResStrFmt(QX_RecordOfRecords, {++handled, maximum}));
      if (ActionCancelRequested) {
        cancelled = true;
        break;
      }
    }
  } catch (...) {
    QueryContent.reset();
    throw;
  }
  // 7.
  QueryContent.reset();
  ProtocolFinal(cancelled);
  return !cancelled;
}
