// Copying the measurements of one object to another (same database or another one) and
// converting a data type's records between the small and the large data model; both write
// through the bulk writer, complex data types master by master.
#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgAddObjects = 2393;
constexpr quint16 MsgConvertDataModel = 3782;
constexpr quint16 MsgConversionCanceled = 5159;
constexpr quint16 MsgConversionFailed = 6046;
constexpr quint16 MsgMeasurementMessage = 6255;
constexpr quint16 MsgTooManyColumnsForSDM = 7985;

QString Physical(const QString& ADescriptor) {
  return TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + ADescriptor);
}

bool IsTooWideRefusal(const EQuarloError& AError) {
  for (const char* code : {"80004005", "45d", "45e", "d2fb"})
    if (AError.HasADOError(QString::fromLatin1(code))) return true;
  return AError.Message().contains(QStringLiteral("too many columns"), Qt::CaseInsensitive);
}

bool Cancelled() { return GAction && ActionCancelRequested; }

// The sub data types of a data type, group by group, in order.
QList<const TGClass_MeasurementDataType*> SubDataTypes(const TGClass_MeasurementDataType& AType) {
  QList<const TGClass_MeasurementDataType*> out;
  if (const TGClass_MeasurementDataTypeGroups* groups = AType.MeasurementDataTypeGroups())
    for (TGClass_MeasurementDataTypeGroup* g : ItemsOf<TGClass_MeasurementDataTypeGroup>(groups))
      if (const TGClass_MeasurementDataTypes* types = g->MeasurementDataTypes())
        for (int i = 0; i < types->Count(); ++i) out.append(types->DataType(i));
  return out;
}

// The pattern of an object's INVIDs matches "_" and "%" of the project identifier as any
// character; the records of other objects it also matched are dropped.
void KeepObjectRecords(TGClass_Table& ATable, const QString& APrefix) {
  for (int i = ATable.RecordCount() - 1; i >= 0; --i)
    if (ATable.GetRecord(i)->GetValue(0).left(APrefix.size()) != APrefix) ATable.DeleteRecord(i);
}

QString ObjectPrefix(const QString& AProjectID, qint32 AObjectID) {
  return AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0'));
}
}  // namespace

// --- seams to the record writer and the complex family

TGClass_DBData_DataTypes& TGClass_DBData_Measurements::CopyDataTypes() {
  if (!FCopyDataTypes) FCopyDataTypes = TGClass_DBData_DataTypes::CreateRuntime();
  return *FCopyDataTypes;
}

qint32 TGClass_DBData_Measurements::CopyNextFreeSMPID(TGClass_Database& ADatabase) {
  return ADatabase.QXODatabase()->GetFreeID(Physical(QStringLiteral("MESREG")), QStringLiteral("SMPID"));
}

QList<const TGClass_MeasurementDataType*> TGClass_DBData_Measurements::CopyComplexMembers(
    const TGClass_MeasurementDataType& ARoot) {
  QList<const TGClass_MeasurementDataType*> out{&ARoot};
  for (const TGClass_MeasurementDataType* sub : SubDataTypes(ARoot)) out += CopyComplexMembers(*sub);
  return out;
}

bool TGClass_DBData_Measurements::CopyLoadComplex(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ARoot,
                                                  const QString& AINVID, TMESLoadOptions AOptions) {
  if (!ARoot.INFO_HasSubDataTypes()) return false;
  for (const TGClass_MeasurementDataType* member : CopyComplexMembers(ARoot)) {
    TGClass_DBData_DataType* holder = CopyDataTypes().NeedMesdataDataType(*member, true);
    if (holder->StateLoaded) continue;
    TProgressScope::Step(member->GetDisplayNameCLDefault());
    holder->LoadDataType(ADatabase, *member, AINVID, AOptions);
    if (!holder->StateLoaded) return true;
  }
  return false;
}

void TGClass_DBData_Measurements::CopyCollectComplex(const TGClass_MeasurementDataType& ARoot, TGClass_Record& AMaster,
                                                     TComplexDataTypeRecordReferences& ARefs) {
  ARefs.InfoMsg.clear();
  std::function<void(const TGClass_MeasurementDataType&, const QList<TGClass_Record*>&)> level =
      [&](const TGClass_MeasurementDataType& AType, const QList<TGClass_Record*>& AMasters) {
        if (!CopyDataTypes().FindMesdataDataType(AType.Descriptor())) return;
        for (const TGClass_MeasurementDataType* sub : SubDataTypes(AType)) {
          TGClass_DBData_DataType* holder = CopyDataTypes().FindMesdataDataType(sub->Descriptor());
          if (!holder || holder->LoadedDataTypeTable()->TableStructure()->FieldDefs()->FindFieldIndex(
                             QStringLiteral("PARSMPID")) < 0)
            return;
          TComplexDataTypeRecords* entry = ARefs.AddSubDataType(*sub, *holder, AMasters);
          level(*sub, entry->RecordReferences);
        }
      };
  level(ARoot, {&AMaster});
}

void TGClass_DBData_Measurements::CopyWriteOne(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& AType,
                                               const TGClass_Record& ASource, qint32 ASMPID, const QString* AParSMPID,
                                               const QString& ADestinationINVID, bool AClearGuid) {
  auto table = TGClass_Table::CreateRoot();
  AType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
  TGClass_Record* copy = table->AppendRecord();
  copy->AssignValues(ASource);
  copy->SetValueInt(2, ASMPID);
  if (AParSMPID) copy->SetValue(6, *AParSMPID);
  copy->SetValue(0, ADestinationINVID);
  if (AClearGuid) copy->SetValue(7, QString());
  BulkWrite(ADatabase, AType, *table, 0, 0, true, false);
}

void TGClass_DBData_Measurements::CopyInsertDetails(TGClass_Database& ADatabase,
                                                    const TGClass_MeasurementDataType& AType,
                                                    const TComplexDataTypeRecordReferences& ARefs, qint32 AOldMaster,
                                                    qint32 ANewMaster, const QString& ADestinationINVID,
                                                    bool AClearGuid, qint32& ANext) {
  for (const TGClass_MeasurementDataType* sub : SubDataTypes(AType)) {
    const TComplexDataTypeRecords* entry = ARefs.FindDataType(sub->Descriptor());
    if (!entry) return;
    const QString parent = QString::number(ANewMaster);
    for (const TGClass_Record* r : entry->RecordReferences) {
      if (r->GetValueInt(6) != AOldMaster) continue;
      const qint32 oldSMPID = r->GetValueInt(2);
      const qint32 smpid = ANext--;
      CopyWriteOne(ADatabase, *sub, *r, smpid, &parent, ADestinationINVID, AClearGuid);
      CopyInsertDetails(ADatabase, *sub, ARefs, oldSMPID, smpid, ADestinationINVID, AClearGuid, ANext);
    }
  }
}

void TGClass_DBData_Measurements::CopyInsertComplex(TGClass_Database& ADatabase,
                                                    const TGClass_MeasurementDataType& ARoot,
                                                    const TGClass_Record& AMaster,
                                                    const TComplexDataTypeRecordReferences& ARefs,
                                                    const QString& ADestinationINVID, bool AClearGuid) {
  qint32 next = CopyNextFreeSMPID(ADatabase) + ARefs.TotalRecordCount;
  const qint32 root = next--;
  CopyWriteOne(ADatabase, ARoot, AMaster, root, nullptr, ADestinationINVID, AClearGuid);
  CopyInsertDetails(ADatabase, ARoot, ARefs, AMaster.GetValueInt(2), root, ADestinationINVID, AClearGuid, next);
}

// --- copying

TQuarloPtr<TGClass_Table> TGClass_DBData_Measurements::CopyConvertedTable(const TGClass_MeasurementDataType& ASource,
                                                                          const TGClass_MeasurementDataType& ADest,
                                                                          TGClass_Table& ALoaded) {
  auto table = TGClass_Table::CreateRoot();
  ADest.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*table->TableStructureInstance()->FieldDefs(), dtfltp_CompleteTable);
  table->UNITSYSTEM_ConvertSourceValues(&ALoaded);
  table->AppendTableByStructure(&ALoaded);
  table->TableData()->CheckTransformMeasurementTimeStamp(ASource.INFO_UseTimeStamp(), ADest.INFO_UseTimeStamp());
  return table;
}

void TGClass_DBData_Measurements::CopyConvertLoadedTables(const TGClass_MeasurementDataType& ASource,
                                                          const TGClass_MeasurementDataType& ADest) {
  const QList<const TGClass_MeasurementDataType*> destMembers = CopyComplexMembers(ADest);
  for (const TGClass_MeasurementDataType* s : CopyComplexMembers(ASource)) {
    const TGClass_MeasurementDataType* d = nullptr;
    for (const TGClass_MeasurementDataType* m : destMembers)
      if (m->Descriptor().compare(s->Descriptor(), Qt::CaseInsensitive) == 0) d = m;
    TGClass_DBData_DataType* holder = CopyDataTypes().FindMesdataDataType(s->Descriptor());
    if (!d || !holder) continue;
    TGClass_Table& loaded = *holder->LoadedDataTypeTable();
    TQuarloPtr<TGClass_Table> converted = CopyConvertedTable(*s, *d, loaded);
    // The loaded table takes the destination layout and the converted records.
    loaded.ClearRecords();
    TGClass_FieldDefs* defs = loaded.TableStructureInstance()->FieldDefs();
    defs->FreeAll();
    d->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
    loaded.AppendTableByStructure(converted.get());
  }
}

void TGClass_DBData_Measurements::COMPLEX_CopyObjectMeasurements(
    TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase, const QString& SourceObjectType,
    const QString& SourceProjectID, const QString& DestinationProjectID, qint32 SourceObjectID,
    qint32 DestinationObjectID, const QStringList* ObjectTypes, TAddObjectOptions AOptions) {
  const bool same = &ASourceDatabase == &ADestinationDatabase;
  TGClass_MeasurementDescription& source = *ASourceDatabase.MeasurementDescription();
  TGClass_MeasurementDescription& destination = *ADestinationDatabase.MeasurementDescription();
  QStringList descriptors;
  source.DATATYPE_ROOT_ObjectTypesDataTypes(*ASourceDatabase.ObjectTypeDefinitions(), {SourceObjectType}, descriptors);
  if (!same) {
    // A list of its own: the look-up keeps only the root data types of its description.
    QStringList own;
    destination.DATATYPE_ROOT_ObjectTypesDataTypes(*ADestinationDatabase.ObjectTypeDefinitions(), {SourceObjectType},
                                                   own);
    descriptors += own;
  }
  descriptors.sort();
  descriptors.removeDuplicates();
  if (descriptors.isEmpty()) return;

  const QString sourcePrefix = ObjectPrefix(SourceProjectID, SourceObjectID);
  const QString pattern = sourcePrefix + ASourceDatabase.QXODatabase()->QXO_SingleJoker(6);
  const QString destinationPrefix = ObjectPrefix(DestinationProjectID, DestinationObjectID);
  const bool moved = SourceProjectID != DestinationProjectID || SourceObjectID != DestinationObjectID;
  const bool skipEmpty = AOptions & MeasurementOption_SkipEmptyDataTypes;

  try {
    for (const QString& d : descriptors) {
      TGClass_MeasurementDataType* S = source.DATATYPE_ROOT_FindDataType(d);
      if (!S) continue;
      TGClass_MeasurementDataType* D = destination.DATATYPE_ROOT_FindDataType(d);
      if (!skipEmpty && !D) continue;
      TGClass_DBData_DataType* holder = CopyDataTypes().NeedMesdataDataType(*S, true);
      holder->LoadDataType(ASourceDatabase, *S, pattern, mlopt_LoadExtMesVal);
      holder->StateLoaded = true;
      TGClass_Table& loaded = *holder->LoadedDataTypeTable();
      KeepObjectRecords(loaded, sourcePrefix);
      if (Cancelled()) break;
      if (loaded.RecordCount() == 0) continue;
      if (skipEmpty && !D) {
        if (!ObjectTypes) continue;
        TStringList invTypes;
        ASourceDatabase.ObjectTypeDefinitions()->GetObjectInvTypes(*ObjectTypes, invTypes);
        ADestinationDatabase.MEASUREMENTS_ROOT_AddDataType(*S, 0, invTypes.ToStringList(), nullptr);
        D = destination.DATATYPE_ROOT_FindDataType(d);
      }
      if (!D) continue;
      if (S->INFO_HasSubDataTypes()) {
        if (CopyLoadComplex(ASourceDatabase, *S, pattern, mlopt_LoadExtMesVal)) continue;
        for (const TGClass_MeasurementDataType* member : CopyComplexMembers(*S))
          if (TGClass_DBData_DataType* h = CopyDataTypes().FindMesdataDataType(member->Descriptor()))
            KeepObjectRecords(*h->LoadedDataTypeTable(), sourcePrefix);
        if (!same) {
          for (const TGClass_MeasurementDataType* member : CopyComplexMembers(*D))
            ADestinationDatabase.MEASUREMENTS_CheckDataTypeStructures(*member);
          CopyConvertLoadedTables(*S, *D);
        }
        TGClass_Table& roots = *holder->LoadedDataTypeTable();
        for (int i = 0; i < roots.RecordCount(); ++i) {
          TGClass_Record& r = *roots.GetRecord(i);
          const QString destinationINVID = destinationPrefix + r.GetValue(0).mid(10, 6);
          TComplexDataTypeRecordReferences refs;
          CopyCollectComplex(*D, r, refs);
          CopyInsertComplex(ADestinationDatabase, *D, r, refs, destinationINVID, S == D);
        }
      } else {
        if (moved) loaded.ChangeINVID(DestinationProjectID, DestinationObjectID);
        if (same) {
          if (S->Option_QuarloGUID())
            for (int i = 0; i < loaded.RecordCount(); ++i) loaded.GetRecord(i)->SetValue(7, QString());
          InsertMesTableData(ADestinationDatabase, *D, loaded, MsgAddObjects, 1u << msop_NewSMPID);
        } else {
          TQuarloPtr<TGClass_Table> converted = CopyConvertedTable(*S, *D, loaded);
          InsertMesTableData(ADestinationDatabase, *D, *converted, MsgAddObjects, 1u << msop_NewSMPID);
        }
      }
    }
  } catch (...) {
    CopyDataTypes().UnloadMesdataDataTypes();
    throw;
  }
  CopyDataTypes().UnloadMesdataDataTypes();
}

// --- converting the data model

bool TGClass_DBData_Measurements::ConvertDataModel(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                                   TMESDataModelConversion AConversionDirection) {
  const bool toLDM = AConversionDirection == mdmc_toLDM;
  if (toLDM ? ADataType.Option_LDM() : ADataType.Option_SDM()) return false;
  if (toLDM) {
    // The rows of the large model name their parameters by identifier.
    const qint32 last = ADatabase.MeasurementDescription()->COMPLEX_PARAMID_GetLast();
    if (!ADataType.MESPARAM_DATATYPE_CheckParamIDs(last)) ADatabase.MEASUREMENTS_MESSTRS(tecmd_update, ADataType);
  }
  TQuarloPtr<TGClass_MeasurementDataType> target = QuarloPtrCast<TGClass_MeasurementDataType>(ADataType.CreateCopy());
  if (toLDM)
    target->TABLE_SetLDM();
  else
    target->TABLE_SetSDM();
  struct TFinally {
    TGClass_Database& Database;
    TQuarloPtr<TGClass_MeasurementDataType>& Target;
    ~TFinally() {
      Target.reset();
      try {
        Database.MEASUREMENTS_RemoveUselessStructures();
      } catch (const std::exception&) {
        // Cached structures only; the next check reads the database again.
      }
    }
  } finally{ADatabase, target};

  TGClass_DBData_DataType* holder = CopyDataTypes().NeedMesdataDataType(ADataType, true);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  if (!toLDM) {
    auto fields = TGClass_FieldDefs::CreateRoot();
    target->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, *fields);
    TQXO_DF_TabDef defs;
    fields->AssignToDFTabDef(defs);
    bool fits = true;
    try {
      fits = link.CreateTestTableInDB(defs, Physical(ADataType.INFO_TableTab01()), false);
    } catch (const EQuarloError& e) {
      if (!IsTooWideRefusal(e)) throw;
      fits = false;
    }
    if (!fits) {
      if (!NoDialogs())
        ShowMessageResFmt(MsgTooManyColumnsForSDM, {ADataType.GetDisplayNameCLDefault()}, MsgMeasurementMessage,
                          mtError);
      return false;
    }
  }
  ADatabase.MEASUREMENTS_CreateDataTypeTables(*target);
  bool definitionWritten = false;
  auto dropNewTables = [&] {
    try {
      ADatabase.MEASUREMENTS_DeleteDataTypeTables(*target);
    } catch (const std::exception&) {
      // The first error is the one the caller gets.
    }
  };
  try {
    holder->UnLoadMesdataDataType(true);
    holder->LoadDataType(ADatabase, ADataType, link.QXO_SingleJoker(16), mlopt_LoadExtMesVal);
    if (!Cancelled() && holder->LoadedDataTypeTable()->RecordCount() > 0)
      InsertMesTableData(ADatabase, *target, *holder->LoadedDataTypeTable(), MsgConvertDataModel, 0);
    // A data type without records converts as well; only a cancel stops it.
    if (Cancelled()) {
      dropNewTables();
      if (!NoDialogs()) ShowMessageRes(MsgConversionCanceled, MsgConvertDataModel, mtInformation);
      return false;
    }
    ADatabase.MEASUREMENTS_DATTYPES(tecmd_update, *target);
    definitionWritten = true;
  } catch (const std::exception& e) {
    if (!definitionWritten) dropNewTables();
    ReRaiseWithDetailRes(e, 1, MsgConversionFailed, {}, EC_DataStructureError);
  }
  // The conversion stands; old tables that cannot be dropped are reported and left.
  try {
    ADatabase.MEASUREMENTS_DeleteDataTypeTables(ADataType);
  } catch (const std::exception& e) {
    if (!NoDialogs()) ShowMessageText(ExceptionMessage(e), ResStr(MsgMeasurementMessage), mtWarning);
  }
  if (toLDM)
    ADataType.TABLE_SetLDM();
  else
    ADataType.TABLE_SetSDM();
  return true;
}
