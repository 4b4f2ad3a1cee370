// The samples mode of the measurement import: each row describes a sample of an object (the
// "#" fields of the sample table) and, unless the data type is "$SI", its measurement. The
// build finds the samples that exist already; the execution adds the new samples to their
// objects, saves them, and writes the measurements at the samples' identifiers, all in one
// transaction of the database.
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Progress.h"
#include "dictionaries/Quarlo.UnitExpressions.h"
#include "exchange/import/TG_GMesImport.h"
#include "exchange/import/TG_GMesImportRows.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Record.h"

namespace {

inline constexpr quint16 QX_RecordOfRecords = 3293;
// The object's tables a sample import needs: general data, filters, samples, tests.
const std::initializer_list<int> SampleObjectTables = {1, 8, 9, 10};
// The formula options of a changed object (1024) and OBJECT_SaveData's option value 3.
constexpr TFormulaCalculationOptions SampleFormulaOptions = 1024;
constexpr TPJO_SaveLOCOptions SaveOptions = 3;
// The sample table's fields: 2 the sample's identifier, 3 top, 4 bottom, 5 name.
constexpr int fSampleINVID = 2, fSampleTop = 3, fSampleBottom = 4, fSampleName = 5;

using gmes_import::InfoOf;
using gmes_import::ToImport;

bool SameNumber(const QString& A, const QString& B) {
  double a = 0, b = 0;
  QString da = A.trimmed(), db = B.trimmed();
  da.replace(u',', u'.');
  db.replace(u',', u'.');
  return TryTextToFloat(da, a) && TryTextToFloat(db, b) && a == b;
}

}  // namespace

void TGClass_GMesImport::PrepareSampleDataStructure(TGClass_Database& ADataBase, const QString& AObjectTypeDesc) {
  SupportedSmpFields.clear();
  const TGClass_ObjectTypeDefinitions* defs = ADataBase.ObjectTypeDefinitions();
  if (!SampleTableStructure || !defs) return;
  TQuarloPtr<TGClass_IDList> indexes = TGClass_IDList::CreateRoot();
  defs->PrepareGridFldIndexes(AObjectTypeDesc, *SampleTableStructure, *indexes);
  const TGClass_FieldDefs* fields = SampleTableStructure->FieldDefs();
  for (int k = 0; k < indexes->Count(); ++k)
    if (const TGClass_FieldDef* f = fields->Field(int(indexes->GetID(k))); f && !f->IsReadOnlyField())
      SupportedSmpFields << u'#' + f->Field_Name();
}

// The import data's first field becomes "INVIDMI" (the sample's identifier); the sample
// table's fields from its third on follow, the third as "INVID" (the object), the others
// with "#" in front.
void TGClass_GMesImport::PrepareSampleFields() {
  FSmpINVZBEG = FSmpINVZEND = FSmpINVNAME = -1;
  FSampleObjects.clear();
  TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  if (!SampleTableStructure) return;
  fields->Field(0)->SetField_Name(QStringLiteral("INVIDMI"));
  const TGClass_FieldDefs* sample = SampleTableStructure->FieldDefs();
  for (int i = fSampleINVID; i < sample->Count(); ++i) {
    auto* f = AddItemOf<TGClass_FieldDef>(fields);
    f->AssignClass(sample->Field(i));
    if (i > fSampleINVID) f->SetField_Name(u'#' + f->Field_Name());
  }
  const auto supported = [&](const char* AName) {
    const QString name = QLatin1String(AName);
    return SupportedSmpFields.contains(name, Qt::CaseInsensitive) ? fields->FindFieldIndex(name) : -1;
  };
  FSmpINVZBEG = supported("#INVZBEG");
  FSmpINVZEND = supported("#INVZEND");
  FSmpINVNAME = supported("#INVNAME");
}

// The object of the measuring point (its project id and number), loaded once with the tables a
// sample and the formulas need; nullptr when there is none.
TGClass_QuarloObject* TGClass_GMesImport::SampleObject(const QString& AINVID) {
  const QString key = InvidObjectPart(AINVID);
  if (key.size() < InvidProjectLength(AINVID) + 4) return nullptr;
  const QString project = InvidProjectID(AINVID);
  const auto it = FSampleObjects.find(key);
  if (it != FSampleObjects.end()) return static_cast<TGClass_QuarloObject*>(it->second.get());
  TQuarloPtr<TGClass_QuarloObject> object;
  bool ok = false;
  const qint32 objectID = InvidNumberText(AINVID).toInt(&ok);
  QString objectType;
  try {
    if (ok && objectID > 0) objectType = FDatabase->OBJECT_GetObjectTypeDesc(project, objectID);
  } catch (const EQuarloError&) {
    objectType.clear();  // no such object
  }
  if (!objectType.isEmpty()) {
    object = TGClass_QuarloObject::Database_Create(FDatabase);
    TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
    access->OBJECT_LoadData(*FDatabase, *object, project, objectID, TabSetOf(SampleObjectTables), {});
  }
  TGClass_QuarloObject* result = object.get();
  FSampleObjects.emplace(key, TQuarloPtr<TG_Quarlo>(object.release()));
  return result;
}

bool TGClass_GMesImport::SampleRecordMatches(const TGClass_Record& ARecord, const TGClass_Record& ASample) const {
  if (FSmpINVZBEG < 0 && FSmpINVZEND < 0 && FSmpINVNAME < 0) return false;
  if (FSmpINVZBEG >= 0 && !SameNumber(ARecord.GetValue(FSmpINVZBEG), ASample.GetValue(fSampleTop))) return false;
  if (FSmpINVZEND >= 0 && !SameNumber(ARecord.GetValue(FSmpINVZEND), ASample.GetValue(fSampleBottom))) return false;
  return FSmpINVNAME < 0 ||
         ARecord.GetValue(FSmpINVNAME).compare(ASample.GetValue(fSampleName), Qt::CaseInsensitive) == 0;
}

void TGClass_GMesImport::MatchExistingSamples() {
  if (!SampleTableStructure) return;
  const int invidField = ImportData->FindFieldIndex(QStringLiteral("INVID"));
  const QString descriptor = SampleTableStructure->StructureDescriptor();
  const TGClass_FieldDefs* sampleFields = SampleTableStructure->FieldDefs();
  for (int r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record* record = ImportData->GetRecord(r);
    if (!ToImport(record)) continue;
    TGClass_GMesImportRecordInfo* info = InfoOf(record);
    TGClass_QuarloObject* object = SampleObject(record->GetValue(invidField));
    const TGClass_Table* table = object ? object->TABLES_TableNeeded(descriptor) : nullptr;
    if (!table) {
      info->SetRecordState(gmirs_ErrorInSampleData);
      record->SetRecordState(trst_read);
      continue;
    }
    for (int s = 0; s < table->RecordCount(); ++s) {
      const TGClass_Record* sample = table->GetRecord(s);
      if (!SampleRecordMatches(*record, *sample)) continue;
      for (int f = fSampleINVID + 1; f < sampleFields->Count(); ++f)
        record->SetValue(ImportData->FindFieldIndex(u'#' + sampleFields->GetFieldName(f)), sample->GetValue(f));
      record->SetValue(0, sample->GetValue(fSampleINVID));
      info->SetRecordState(gmirs_ExistingSampleData);
      record->SetRecordState(trst_read);
    }
  }
}

// Phase a (in memory): each new sample into its object, once; then per object, in a
// savepoint of one transaction: phase b, the changed object saved, and phase c, the
// measurements at its samples' identifiers. A failure of the database undoes all of it; a
// cancel keeps the objects written whole and undoes the one being written.
bool TGClass_GMesImport::ExecuteSamples(TGClass_MeasurementDataType& ADataType, TGClass_Table* AImportTable,
                                        int AColumns) {
  const int first = TGClass_MeasurementDataType::MESPARAM_DATATYPE_ParameterStart();
  const int maximum = CountNewRecords + CountUpdateRecords;
  const int invidField = ImportData->FindFieldIndex(QStringLiteral("INVID"));
  const QString descriptor = SampleTableStructure ? SampleTableStructure->StructureDescriptor() : QString();
  const TGClass_FieldDefs* sampleFields = SampleTableStructure ? SampleTableStructure->FieldDefs() : nullptr;
  bool cancelled = false;
  std::vector<char> unwritten(size_t(ImportData->RecordCount()), 0);
  const auto protocol = [&] {
    for (int r = 0; r < ImportData->RecordCount(); ++r) ProtocolRecord(AImportTable, r, first, AColumns, unwritten[size_t(r)]);
  };
  const auto finish = [&] {
    FExisting.reset();
    FSampleObjects.clear();
    ResetMeasurementsModel();
  };
  TProgressScope progress(QX_ImportSamplesCaption, maximum, qxaOpt_AllowCancel);
  // a. The new samples.
  std::vector<int> sampleIndex;  // of each sample field in the import data
  for (int f = 0; sampleFields && f < sampleFields->Count(); ++f)
    sampleIndex.push_back(f > fSampleINVID ? ImportData->FindFieldIndex(u'#' + sampleFields->GetFieldName(f)) : -1);
  // The objects in the order of their first record, with their records to write.
  struct TObjectWork {
    TGClass_QuarloObject* Object = nullptr;
    bool Changed = false;
    std::vector<int> Records;
  };
  std::vector<TObjectWork> objects;
  std::map<TGClass_QuarloObject*, size_t> objectIndex;
  int handled = 0;
  for (int r = 0; r < ImportData->RecordCount() && !cancelled; ++r) {
    TGClass_Record* record = ImportData->GetRecord(r);
    if (!ToImport(record) || record->RecordState() != trst_new) continue;
    TProgressScope::Step(ResStrFmt(QX_RecordOfRecords, {++handled, maximum}));
    if (ActionCancelRequested) {
      cancelled = true;
      break;
    }
    record->ClearInvalidValues();
    TGClass_QuarloObject* object = SampleObject(record->GetValue(invidField));
    TGClass_Table* table = object ? object->TABLES_TableNeeded(descriptor) : nullptr;
    if (!table) continue;
    auto [it, added] = objectIndex.emplace(object, objects.size());
    if (added) objects.push_back({object, false, {}});
    TObjectWork& work = objects[it->second];
    work.Records.push_back(r);
    const TGClass_Record* match = nullptr;
    for (int s = 0; s < table->RecordCount() && !match; ++s)
      if (SampleRecordMatches(*record, *table->GetRecord(s))) match = table->GetRecord(s);
    if (match) {
      record->SetValue(0, match->GetValue(fSampleINVID));
      continue;
    }
    const QString invid = object->TABLES_GetNewInvID(table, fSampleINVID);
    TGClass_Record* sample = table->AppendObjectRecord();
    for (int f = fSampleINVID + 1; f < int(sampleIndex.size()); ++f)
      if (sampleIndex[size_t(f)] >= 0) sample->SetValue(f, record->GetValue(sampleIndex[size_t(f)]));
    sample->SetValue(fSampleINVID, invid);
    record->SetValue(0, invid);
    work.Changed = true;
  }
  const auto markUnwritten = [&](size_t AFrom) {
    for (size_t q = AFrom; q < objects.size(); ++q)
      for (int r : objects[q].Records) unwritten[size_t(r)] = 1;
  };
  if (cancelled) {
    for (int r = 0; r < ImportData->RecordCount(); ++r)
      if (ToImport(ImportData->GetRecord(r)) && ImportData->GetRecord(r)->RecordState() == trst_new) unwritten[size_t(r)] = 1;
    protocol();
    finish();
    ProtocolFinal(true);
    return false;
  }
  TQXOBASDatabase& link = *FDatabase->QXODatabase();
  for (const TObjectWork& w : objects)
    if (w.Changed) FDatabase->OBJECTTYPE_CheckObjectTypeLOCTables(w.Object->ObjectDescriptor());
  const bool withMeasurements = ADataType.Descriptor().compare(QLatin1String("$SI"), Qt::CaseInsensitive) != 0;
  // c. The measurements hang at the samples: the work table of the data type's fields takes
  // the import data's values by name, "INVIDMI" as "INVID".
  TGClass_FieldDefs* fields = ImportData->TableStructure()->FieldDefs();
  TQuarloPtr<TGClass_Table> inserts = TGClass_Table::CreateRoot();
  std::vector<int> from;
  if (withMeasurements) {
    fields->Field(invidField)->SetField_Name(QStringLiteral("$INVID"));
    fields->Field(0)->SetField_Name(QStringLiteral("INVID"));
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*inserts->TableStructure()->FieldDefs(), dtfltp_CompleteTable);
    const TGClass_FieldDefs* work = inserts->TableStructure()->FieldDefs();
    for (int f = 0; f < work->Count(); ++f) from.push_back(fields->FindFieldIndex(work->GetFieldName(f)));
  }
  TQuarloPtr<TGClass_DBData_Object> access = TGClass_DBData_Object::CreateRoot();
  TQuarloPtr<TGClass_DBData_Measurements> writer = TGClass_DBData_Measurements::CreateRoot();
  link.QXO_BeginTransaction();
  try {
    TProgressScope saving(QX_ImportSamplesCaption, int(objects.size()), qxaOpt_AllowCancel);
    for (size_t o = 0; o < objects.size(); ++o) {
      TObjectWork& w = objects[o];
      TProgressScope::Step(w.Object->GENDATA_GetLongName());
      if (ActionCancelRequested) {
        cancelled = true;
        markUnwritten(o);
        break;
      }
      link.QXO_BeginTransaction();
      try {
        // b. The changed object.
        if (w.Changed) {
          w.Object->TABLES_CalculateObjectFormulas(SampleFormulaOptions);
          access->OBJECT_SaveData(*FDatabase, *w.Object, SaveOptions);
        }
        // c. Its measurements.
        if (withMeasurements) {
          inserts->ClearRecords();
          for (int r : w.Records) {
            const TGClass_Record* record = ImportData->GetRecord(r);
            if (record->GetValue(0).isEmpty()) continue;
            TGClass_Record* m = inserts->AppendRecord();
            for (int f = 0; f < int(from.size()); ++f)
              if (from[size_t(f)] >= 0) m->SetValue(f, record->GetValue(from[size_t(f)]));
            m->SetRecordState(trst_new);
          }
          if (inserts->RecordCount() > 0) {
            constexpr TGClass_DBData_Measurements::TMESSaveOptions newSMPIDs = 1u << TGClass_DBData_Measurements::msop_NewSMPID;
            writer->InsertMesTableData(*FDatabase, ADataType, *inserts, QX_ImportSamplesCaption, newSMPIDs);
          }
        }
      } catch (...) {
        link.QXO_RollbackTransaction();
        throw;
      }
      // A cancel seen by the bulk writer may have left measurements of the object unwritten.
      if (withMeasurements && ActionCancelRequested) {
        link.QXO_RollbackTransaction();
        cancelled = true;
        markUnwritten(o);
        break;
      }
      link.QXO_CommitTransaction();
    }
    link.QXO_CommitTransaction();
  } catch (const EQuarloError& e) {
    link.QXO_RollbackTransaction();
    protocol();
    ImportProtocol << ResStrFmt(QX_ImportRolledBack, {e.Message()});
    finish();
    throw;
  }
  protocol();
  finish();
  ProtocolFinal(cancelled);
  return !cancelled;
}
