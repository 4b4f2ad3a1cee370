// Copying the measurements of one object to another (same database or another one) and
// converting a data type's records between the small and the large data model; both write
// through the bulk writer, complex data types master by master through the complex writer.
#include <QHash>
#include <algorithm>
#include <vector>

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

bool Cancelled() { return GAction && ActionCancelRequested; }

// The pattern of an object's INVIDs matches "_" and "%" of the project identifier as any
// character; the records of other objects it also matched are dropped.
void KeepObjectRecords(TGClass_Table& ATable, const QString& APrefix) {
  for (int i = ATable.RecordCount() - 1; i >= 0; --i)
    if (ATable.GetRecord(i)->GetValue(0).left(APrefix.size()) != APrefix) ATable.DeleteRecord(i);
}

QString ObjectPrefix(const QString& AProjectID, qint32 AObjectID) {
  return AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0'));
}

// The root data types of the object type in the source (and in another destination), sorted.
QStringList CopiedDataTypes(TGClass_Database& ASource, TGClass_Database& ADestination, const QString& AObjectType) {
  QStringList descriptors;
  ASource.MeasurementDescription()->DATATYPE_ROOT_ObjectTypesDataTypes(*ASource.ObjectTypeDefinitions(), {AObjectType},
                                                                       descriptors);
  if (&ASource != &ADestination) {
    // A list of its own: the look-up keeps only the root data types of its description.
    QStringList own;
    ADestination.MeasurementDescription()->DATATYPE_ROOT_ObjectTypesDataTypes(*ADestination.ObjectTypeDefinitions(),
                                                                              {AObjectType}, own);
    descriptors += own;
  }
  descriptors.sort();
  descriptors.removeDuplicates();
  return descriptors;
}
}  // namespace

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
  const TMeasurementDataTypeList destMembers = ADest.COMPLEX_GetPointer();
  for (const TGClass_MeasurementDataType* s : ASource.COMPLEX_GetPointer()) {
    const TGClass_MeasurementDataType* d = nullptr;
    for (const TGClass_MeasurementDataType* m : destMembers)
      if (m->Descriptor().compare(s->Descriptor(), Qt::CaseInsensitive) == 0) d = m;
    TGClass_DBData_DataType* holder = DBData_DataTypes()->FindMesdataDataType(s->Descriptor());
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
  const QStringList descriptors = CopiedDataTypes(ASourceDatabase, ADestinationDatabase, SourceObjectType);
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
      TGClass_DBData_DataType* holder = DBData_DataTypes()->NeedMesdataDataType(*S, true);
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
        if (COMPLEX_LoadSubDataTypes(ASourceDatabase, *S, pattern, mlopt_LoadExtMesVal)) continue;
        for (const TGClass_MeasurementDataType* member : S->COMPLEX_GetPointer())
          if (TGClass_DBData_DataType* h = DBData_DataTypes()->FindMesdataDataType(member->Descriptor()))
            KeepObjectRecords(*h->LoadedDataTypeTable(), sourcePrefix);
        if (!same) {
          for (const TGClass_MeasurementDataType* member : D->COMPLEX_GetPointer())
            ADestinationDatabase.MEASUREMENTS_CheckDataTypeStructures(*member);
          CopyConvertLoadedTables(*S, *D);
        }
        TGClass_Table& roots = *holder->LoadedDataTypeTable();
        for (int i = 0; i < roots.RecordCount(); ++i) {
          TGClass_Record& r = *roots.GetRecord(i);
          const QString destinationINVID = destinationPrefix + r.GetValue(0).mid(10, 6);
          TComplexDataTypeRecordReferences refs;
          COMPLEX_CollectSubDataTypeRecords(*D, &r, refs);
          // The numbers of the complex are taken under the lock of new SMPIDs.
          COMPLEX_InsertComplexDataTypeRecords(ADestinationDatabase, *D, r, refs, destinationINVID,
                                               S == D ? midro_ClearGuid : TMESInsertDetailRecordOptions(0), 0);
        }
      } else {
        if (moved) loaded.ChangeINVID(DestinationProjectID, DestinationObjectID);
        if (same) {
          if (S->Option_QuarloGUID())
            for (int i = 0; i < loaded.RecordCount(); ++i) loaded.GetRecord(i)->SetValue(7, QString());
          InsertMesTableData(ADestinationDatabase, *D, loaded, MsgAddObjects, MESSaveOption(msop_NewSMPID));
        } else {
          TQuarloPtr<TGClass_Table> converted = CopyConvertedTable(*S, *D, loaded);
          InsertMesTableData(ADestinationDatabase, *D, *converted, MsgAddObjects, MESSaveOption(msop_NewSMPID));
        }
      }
    }
  } catch (...) {
    DBData_DataTypes()->UnloadMesdataDataTypes();
    throw;
  }
  DBData_DataTypes()->UnloadMesdataDataTypes();
}

bool TGClass_DBData_Measurements::COMPLEX_CopySetMeasurements(TGClass_Database& ASourceDatabase,
                                                              TGClass_Database& ADestinationDatabase,
                                                              const QString& SourceObjectType,
                                                              const QString& SourceProjectID,
                                                              const QString& DestinationProjectID,
                                                              const QList<QPair<qint32, qint32>>& AObjects,
                                                              TAddObjectOptions AOptions) {
  if (&ASourceDatabase == &ADestinationDatabase || Cancelled()) return false;
  if (AObjects.isEmpty()) return true;
  TGClass_MeasurementDescription& source = *ASourceDatabase.MeasurementDescription();
  TGClass_MeasurementDescription& destination = *ADestinationDatabase.MeasurementDescription();
  const bool skipEmpty = AOptions & MeasurementOption_SkipEmptyDataTypes;
  // The data types as the copy of each object takes them; any it would add to the
  // destination or copy as a complex leaves the set to it.
  std::vector<std::pair<TGClass_MeasurementDataType*, TGClass_MeasurementDataType*>> types;
  for (const QString& d : CopiedDataTypes(ASourceDatabase, ADestinationDatabase, SourceObjectType)) {
    TGClass_MeasurementDataType* S = source.DATATYPE_ROOT_FindDataType(d);
    if (!S) continue;
    TGClass_MeasurementDataType* D = destination.DATATYPE_ROOT_FindDataType(d);
    if (!D && skipEmpty) return false;
    if (!D) continue;
    if (S->INFO_HasSubDataTypes() || D->INFO_HasSubDataTypes()) return false;
    types.emplace_back(S, D);
  }
  if (types.empty()) return true;

  // The objects by their INVIDs' first characters (project and number).
  QHash<QString, int> places;
  qint32 lowest = AObjects.first().first, highest = lowest;
  for (int i = 0; i < AObjects.size(); ++i) {
    places.insert(ObjectPrefix(SourceProjectID, AObjects[i].first), i);
    lowest = qMin(lowest, AObjects[i].first);
    highest = qMax(highest, AObjects[i].first);
  }
  if (highest >= 9999) return false;
  const qsizetype prefixLength = ObjectPrefix(SourceProjectID, lowest).size();
  const auto placeOf = [&](const QString& AINVID) { return places.value(AINVID.left(prefixLength), -1); };
  TQXOBASDatabase& link = *ASourceDatabase.QXODatabase();
  const QString registry = link.QXO_GetSchemaPrefixTabName(QStringLiteral("MES_MESREG"));

  struct TLoaded {
    TGClass_MeasurementDataType* S = nullptr;
    TGClass_MeasurementDataType* D = nullptr;
    TGClass_Table* Table = nullptr;
  };
  std::vector<TLoaded> withRecords;
  try {
    for (const auto& [S, D] : types) {
      // The INVIDs of the objects, in the order of the registry's read: those between the
      // lowest and the highest number, of the objects of the set, of the length the copy of
      // one object matches (its number and six characters).
      TStringList found;
      link.ReadFieldValues(QStringLiteral("SELECT DISTINCT INVID FROM ") + registry + QStringLiteral(" WHERE DAT_TYPE = ") +
                               link.QXO_QuotedText(S->Descriptor()) + QStringLiteral(" AND INVID >= ") +
                               link.QXO_QuotedText(ObjectPrefix(SourceProjectID, lowest)) +
                               QStringLiteral(" AND INVID < ") +
                               link.QXO_QuotedText(ObjectPrefix(SourceProjectID, highest + 1)) +
                               QStringLiteral(" ORDER BY INVID"),
                           found);
      QStringList invids;
      for (const QString& invid : found.ToStringList())
        if (invid.size() == prefixLength + 6 && placeOf(invid) >= 0) invids << invid;
      if (invids.isEmpty()) continue;
      TGClass_DBData_DataType* holder = DBData_DataTypes()->NeedMesdataDataType(*S, true);
      holder->LoadDataType(ASourceDatabase, *S, invids, mlopt_LoadExtMesVal);
      holder->StateLoaded = true;
      TGClass_Table& loaded = *holder->LoadedDataTypeTable();
      for (int i = loaded.RecordCount() - 1; i >= 0; --i)
        if (placeOf(loaded.GetRecord(i)->GetValue(0)) < 0) loaded.DeleteRecord(i);
      if (Cancelled()) {
        DBData_DataTypes()->UnloadMesdataDataTypes();
        return false;
      }
      if (loaded.RecordCount() > 0) withRecords.push_back({S, D, &loaded});
    }
    if (withRecords.size() > 1) {
      DBData_DataTypes()->UnloadMesdataDataTypes();
      return false;
    }
    if (withRecords.size() == 1) {
      const TLoaded& one = withRecords.front();
      TGClass_Table& loaded = *one.Table;
      // Each record takes its object's new number, as the copy of that object changes them.
      const int invidField = loaded.FindFieldIndex(QStringLiteral("INVID"));
      std::vector<int> place(size_t(loaded.RecordCount()));
      for (int i = 0; i < loaded.RecordCount(); ++i) {
        TGClass_Record* r = loaded.GetRecord(i);
        const int at = placeOf(r->GetValue(0));
        place[size_t(i)] = at;
        const auto& [from, to] = AObjects[at];
        if (invidField >= 0 && (SourceProjectID != DestinationProjectID || from != to))
          r->SetValue(invidField, ObjectPrefix(DestinationProjectID, to) + r->GetValue(invidField).mid(10, 6));
      }
      TQuarloPtr<TGClass_Table> converted = CopyConvertedTable(*one.S, *one.D, loaded);
      std::vector<std::pair<int, TGClass_Record*>> ordered;
      ordered.reserve(place.size());
      for (int i = 0; i < converted->RecordCount() && size_t(i) < place.size(); ++i)
        ordered.emplace_back(place[size_t(i)], converted->GetRecord(i));
      std::stable_sort(ordered.begin(), ordered.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
      std::vector<TGClass_Record*> records;
      records.reserve(ordered.size());
      for (const auto& [at, r] : ordered) records.push_back(r);
      const TGClass_TableStructure* structure = converted->GetTableStructure();
      InsertMesRecords(ADestinationDatabase, *one.D, structure ? structure->FieldDefs() : nullptr, records,
                       MsgAddObjects, MESSaveOption(msop_NewSMPID));
    }
  } catch (...) {
    DBData_DataTypes()->UnloadMesdataDataTypes();
    throw;
  }
  DBData_DataTypes()->UnloadMesdataDataTypes();
  return true;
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

  TGClass_DBData_DataType* holder = DBData_DataTypes()->NeedMesdataDataType(ADataType, true);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  if (!toLDM) {
    auto fields = TGClass_FieldDefs::CreateRoot();
    target->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, *fields);
    TQXO_DF_TabDef defs;
    fields->AssignToDFTabDef(defs);
    bool fits = true;
    try {
      fits = link.CreateTestTableInDB(defs, MesPhysicalTableName(ADataType.INFO_TableTab01()), false);
    } catch (const EQuarloError& e) {
      if (!IsTooManyColumnsError(e)) throw;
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
    TGClass_Table* loaded = holder->LoadedDataTypeTable();
    const bool anyLoaded = loaded && loaded->RecordCount() > 0;
    if (!Cancelled() && anyLoaded)
      InsertMesTableData(ADatabase, *target, *loaded, MsgConvertDataModel, 0);
    // Nothing loaded or the progress cancelled: the data type stays in its model.
    if (!anyLoaded || Cancelled()) {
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
