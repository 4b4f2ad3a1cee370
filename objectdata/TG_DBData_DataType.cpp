/*
 * Fills a table with the records of one measurement data type: one record per registry row, with
 * the values of the data type's value tables merged in. LoadDataType runs LoadRecords, which reads
 * the registry (LoadMESREG) and then the values (LoadValues), and afterwards applies selectors,
 * offset depths, unit conversion, numeric interpretation and a depth sort. The two reads share
 * FSMPIDMap, from sample id to record index, so no record may move or go until the values are
 * merged. A cancelled load leaves no records and StateLoaded false. LoadRegistry runs the registry
 * read alone, and the classes at the end collect a loaded table's records by their master records.
 */
#include "objectdata/TG_DBData_DataType.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <array>
#include <exception>
#include <stdexcept>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Shell.h"
#include "base/Quarlo.Text.h"
#include "base/SysErrors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_MesValueExtension.h"
#include "database/QXO_BASE.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_DataTypes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Selectors.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
// Ids of the resource texts for the progress messages, resolved through ResStr, ResStrFmt or the
// progress scope.
constexpr quint16 MsgAddingMeasurementData = 6573;
constexpr quint16 MsgReadData = 6260;
constexpr quint16 MsgDataRecordOf = 3293;
constexpr quint16 MsgSort = 7098;
constexpr quint16 MsgObject = 2385;
constexpr quint16 MsgFromOf = 1707;

bool Aborted() { return ActionCancelRequested; }
void ProcessMessages() { QCoreApplication::processEvents(); }

// The event loop of a row loop: run at the first row, then once every EveryRows rows or
// as soon as EveryMilliseconds have passed since the last run, not for every row, so that a
// load of many rows does not spend its time there. A cancel raised from an event is
// therefore seen within that many rows; the cancel flag itself is read for every row.
class TRowEventPump {
 public:
  static constexpr int EveryRows = 256;
  static constexpr qint64 EveryMilliseconds = 30;
  TRowEventPump() { FSince.start(); }
  void Row() {
    // FRows is 0 only before the first row, so that row always runs the events. While the rows are
    // quick, the next runs come at rows 257 and 513; slower rows bring the run forward as soon as
    // 30 ms have passed.
    if (FRows > 0 && FRows < EveryRows && FSince.elapsed() < EveryMilliseconds) {
      ++FRows;
      return;
    }
    ProcessMessages();
    FRows = 1;
    // Restarted after the events have run, so that time spent in their handlers does not count
    // towards the next interval.
    FSince.restart();
  }

 private:
  int FRows = 0;
  QElapsedTimer FSince;
};

// Null also when the database has no structures at all; PrepareRead turns a null into false.
const TGClass_TableStructure* Structure(const TGClass_Database& ADatabase, const QString& ADescriptor) {
  const TGClass_TableStructures* s = ADatabase.DatabaseStructures();
  return s ? s->TableStructureByDescriptor(ADescriptor) : nullptr;
}

// A read of the table ADescriptor into ATable, its columns those of the table's structure;
// with a time range, a parameter record binds its limits. False when the database has no
// such table.
bool PrepareRead(const TGClass_Database& ADatabase, const QString& ADescriptor, TQXOTable& ATable, int& AReadColumns) {
  const TGClass_TableStructure* s = Structure(ADatabase, ADescriptor);
  if (!s) return false;
  ATable.FieldDefs.Clear();
  ATable.ClearRecords();
  s->FieldDefs()->AssignToDFTabDef(ATable.FieldDefs);
  // Counted before AddTimeRangeCondition can add its parameter column. With 12 table columns this
  // stays 12, and the added column with index 12 is not expected in the result of the select.
  AReadColumns = ATable.FieldDefs.Count();
  return true;
}

// Appends the time-range condition on SMPDATE with its parameter record.
void AddTimeRangeCondition(TQXOTable& ATable, const TGClass_MesdataDataTypeInfo* AInfo, QString& ACondition) {
  // Without an info, or in another load mode, the condition and the table stay as they are.
  if (!AInfo || AInfo->LoadMode != dtlm_timerange) return;
  int dateField = -1;
  for (int i = 0; i < ATable.FieldDefs.Count(); ++i)
    if (ATable.FieldDefs.Items(i)->FldName.compare(QLatin1String("SMPDATE"), Qt::CaseInsensitive) == 0) dateField = i;
  // A table without a sample date is read without a time limit.
  if (dateField < 0) return;
  // The upper limit needs a column of its own, with the same type as SMPDATE, because a parameter
  // is named after the field that holds its value.
  ATable.FieldDefs.Add(*ATable.FieldDefs.Items(dateField));
  const int copyField = ATable.FieldDefs.Count() - 1;
  // This record carries the two limits, not data. With SMPDATE as field 3 of 12 fields, the lower
  // limit is P3 and the upper one P12. The range is half open: a sample exactly at the upper limit
  // is left out.
  TQXO_DF_DataRecord* p = ATable.AppendRecord(0);
  p->SetTimeStamp(dateField, AInfo->LoadMinDate());
  p->SetTimeStamp(copyField, AInfo->LoadMaxDate());
  ACondition += QStringLiteral(" AND ((SMPDATE>=:P%1) AND (SMPDATE<:P%2))").arg(dateField).arg(copyField);
}

// A record holds entries only for some columns; a missing entry and a negative field index both
// read as an empty text.
QString Field(const TQXO_DF_DataRecord& ARow, int AField) {
  if (AField < 0) return QString();
  const auto it = ARow.ColEntries.find(AField);
  return it == ARow.ColEntries.end() ? QString() : it->second;
}

// Blanks around the number are dropped, and a text that is no number gives 0: " 42 " becomes 42,
// an empty text 0.
qint32 ToInt(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The table a load of ADataType's records fills: the data type's tables checked, its fields
// (where the table has none yet), its name, descriptor and table type.
void PrepareLoadedTable(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                        TGClass_Table& ALoaded) {
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(ADataType);
  TGClass_TableStructure* structure = ALoaded.TableStructureInstance();
  // Fields that are already there, from InitializeDataType or an earlier load, are kept; filling
  // them again would add them a second time.
  if (structure->FieldDefs()->Count() == 0)
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*structure->FieldDefs(), dtfltp_CompleteTable);
  structure->Description()->DisplayName_LocalizeStrings()->SetupNew(ADataType.GetDisplayNameCLDefault());
  structure->Description()->SetTab_Desc(ADataType.Descriptor());
  structure->Description()->SetTab_Type(17);
}
}  // namespace

// Both tables exist from here until FreeRuntime, and the load methods use FLoaded without testing
// it.
void TGClass_DBData_DataType::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FLoaded = TGClass_Table::CreateRoot();
  FCalculated = TGClass_Table::CreateRoot();
  StateLoaded = false;
}

// Unloading comes first, so that the info loader is cancelled while the tables still exist; the
// base class is released last.
void TGClass_DBData_DataType::FreeRuntime() {
  UnLoadMesdataDataType(true);
  FLoaded.reset();
  FCalculated.reset();
  TG_Quarlo::FreeRuntime();
}

// A source of another class hands over only what the base class copies. Of this class, the
// descriptor and the contents of both tables are taken over; the info loader and StateLoaded are
// not.
void TGClass_DBData_DataType::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  auto* s = dynamic_cast<TGClass_DBData_DataType*>(Source);
  if (!s) return;
  FDataTypeDesc = s->FDataTypeDesc;
  FLoaded->AssignClass(s->FLoaded.get());
  FCalculated->AssignClass(s->FCalculated.get());
}

void TGClass_DBData_DataType::InitializeDataType(const TGClass_MeasurementDataType& ADataType,
                                                 bool AAssignTableStructures) {
  FDataTypeDesc = ADataType.Descriptor();
  if (AAssignTableStructures) {
    TGClass_FieldDefs* defs = FLoaded->TableStructureInstance()->FieldDefs();
    // The old definitions go first, so that a change of data type does not leave fields of the
    // former one in front of the new ones.
    defs->FreeAll();
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
  }
}

void TGClass_DBData_DataType::UnLoadMesdataDataType(bool ARemoveInfoLoader) {
  if (FLoaded) FLoaded->ClearRecords();
  if (ARemoveInfoLoader && FInfoLoader) {
    // The member is emptied before Cancel runs, so that code reached from there finds no loader
    // here, while the local pointer keeps the loader alive until Cancel has returned.
    TQuarloPtr<TGClass_MesdataDataTypeInfoLoader> loader = std::move(FInfoLoader);
    FInfoLoader = nullptr;
    loader->Cancel();
  }
  StateLoaded = false;
}

void TGClass_DBData_DataType::LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                           const QString& AINVID, TMESLoadOptions AOptions,
                                           TGClass_MesdataDataTypeInfo* AInfo, const TGClass_Selectors* ASelectors,
                                           const QString& AUnitSystem) {
  LoadDataType(ADatabase, ADataType, QStringList{AINVID}, AOptions, AInfo, ASelectors, AUnitSystem);
}

void TGClass_DBData_DataType::LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                           const QStringList& AIDs, TMESLoadOptions AOptions,
                                           TGClass_MesdataDataTypeInfo* AInfo, const TGClass_Selectors* ASelectors,
                                           const QString& AUnitSystem) {
  // An info loader's own info takes the place of the one passed in, for the time range as well as
  // for the statistics.
  if (FInfoLoader) {
    AInfo = FInfoLoader->DataTypeInfo();
    AInfo->StartLoadTime = Now();
    const qint64 free = MemoryDeltaSinceStart();
    // The field has 32 bits, so the value is held within its range: a negative difference is
    // stored as 0, and one above 4294967295 as 4294967295.
    AInfo->StartFreeMem = quint32(qBound<qint64>(0, free, 0xFFFFFFFFLL));
    AInfo->StartUsedMem = AllocatedMemoryBytes();
  }
  // False means the load was cancelled. The info loader is dropped with the records, unless only
  // the interval changed and the loader is still wanted for the next load.
  if (!LoadRecords(ADatabase, ADataType, AIDs, AOptions, AInfo)) {
    UnLoadMesdataDataType(!(AOptions & mlopt_IntervalChanged));
    return;
  }
  if (ASelectors) {
    const TQXOBASDatabase& link = *ADatabase.QXODatabase();
    try {
      for (TGClass_Selector* s : ItemsOf<TGClass_Selector>(ASelectors)) {
        // A selector that names an object applies only to the data type with that descriptor; one
        // without an object applies to every data type.
        if (!s->UndefinedObject() && !SameText(s->SelectionObject(), ADataType.Descriptor())) continue;
        FLoaded->MakeSelection(s->Expression(), link.MultiJoker(), link.SingleJoker());
      }
    } catch (...) {
      // A half-filtered table would pass for the selection: the load is not kept.
      UnLoadMesdataDataType(!(AOptions & mlopt_IntervalChanged));
      throw;
    }
    // A selection cancelled part-way keeps its untested records: treated as a cancelled load.
    if (Aborted()) {
      UnLoadMesdataDataType(!(AOptions & mlopt_IntervalChanged));
      return;
    }
  }
  // This comes before the unit conversion, because the calculation divides the stored offset by
  // 100 and adds it to a depth in stored units. The sort by depth below needs the calculated
  // depths in turn.
  if (ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex() != -1) CalculateOffsetDepths(ADataType);
  if (!AUnitSystem.isEmpty()) FLoaded->UNITSYSTEM_ConvertValues(AUnitSystem, 0);
  if (AOptions & mlopt_InterpreteNumeric) FLoaded->MakeMesLoadInterpretation();
  // Only data types with an offset field are sorted here, since their depth column has just been
  // filled; SortLoadedRecords could sort them only by the offset.
  if ((AOptions & mlopt_SortByDepth) && ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex() != -1) {
    const int depth = ADataType.MESPARAM_DATTYPE_FindDEPTHFieldIndex();
    if (depth != -1) FLoaded->SortByField(depth, -1, false, false);
  }
  // The loader is tested, not AInfo: an info passed in by a caller without a loader gets no
  // statistics.
  if (FInfoLoader) {
    AInfo->EndLoadTime = Now();
    AInfo->EndUsedMem = AllocatedMemoryBytes();
    AInfo->CalculateRecordStatistic(FLoaded->RecordCount());
  }
  // Set only after every step has gone through. A load with no ids also ends here, with nothing
  // added.
  StateLoaded = true;
}

bool TGClass_DBData_DataType::LoadRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                          const QStringList& AIDs, TMESLoadOptions AOptions,
                                          TGClass_MesdataDataTypeInfo* AInfo) {
  FLoadDatabase = &ADatabase;
  // No ids count as a success; the table is not even prepared.
  if (AIDs.isEmpty()) return true;
  PrepareLoadedTable(ADatabase, ADataType, *FLoaded);
  // Only the first id is tested, as a wildcard must stand alone: LoadMESREG throws when further
  // ids follow it.
  const bool wildcard = ADatabase.QXODatabase()->QXO_StringContainsWildCard(AIDs.first());
  FSMPIDMap.clear();
  // The map's record indexes count from 0, so the table must hold no records when a load begins;
  // otherwise values would be merged into the wrong ones.
  FRunningRecord = 0;
  // Empties the map on every way out, exceptions included. Its indexes no longer fit once records
  // are sorted, filtered or deleted.
  struct TMapReset {
    QHash<qint32, int>& Map;
    ~TMapReset() { Map.clear(); }
  } reset{FSMPIDMap};
  TProgressScope progress(MsgAddingMeasurementData, qint32(AIDs.size()), qxaOpt_AllowCancel);
  LoadMESREG(ADatabase, ADataType, AIDs, AOptions, AInfo);
  if (!Aborted() && FLoaded->RecordCount() > 0) {
    QStringList keys;
    // The value tables are read by the ids the registry found, not by the pattern. Each id is
    // taken once, in the order of its first record: records of A1, A1 and A2 give the keys A1 and
    // A2.
    if (wildcard) {
      const int field = (AOptions & mlopt_LoadSMPIds) ? 2 : 0;
      QSet<QString> seen;
      for (int i = 0; i < FLoaded->RecordCount(); ++i) {
        const QString v = FLoaded->GetRecord(i)->GetValue(field);
        if (!seen.contains(v)) seen.insert(v), keys << v;
      }
    } else {
      keys = AIDs;
    }
    LoadValues(ADatabase, ADataType, keys, AOptions, AInfo);
  }
  return !Aborted();
}

// False means that this data type or id list needs the full load, and nothing was read. True also
// covers a cancelled read, which StateLoaded then shows as false.
bool TGClass_DBData_DataType::LoadRegistry(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                           const QStringList& AINVIDs) {
  UnLoadMesdataDataType(false);
  bool descending = false;
  // A sort field or an offset depth needs values from the value tables, which are not read here.
  if (SortFieldOf(ADataType, descending) != -1 || ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex() != -1) return false;
  if (!AINVIDs.isEmpty() && ADatabase.QXODatabase()->QXO_StringContainsWildCard(AINVIDs.first())) return false;
  // LoadRecords without the values: the same registry read, then the order of the keys.
  FLoadDatabase = &ADatabase;
  if (AINVIDs.isEmpty()) return true;
  PrepareLoadedTable(ADatabase, ADataType, *FLoaded);
  FSMPIDMap.clear();
  FRunningRecord = 0;
  struct TMapReset {
    QHash<qint32, int>& Map;
    ~TMapReset() { Map.clear(); }
  } reset{FSMPIDMap};
  TProgressScope progress(MsgAddingMeasurementData, qint32(AINVIDs.size()), qxaOpt_AllowCancel);
  LoadMESREG(ADatabase, ADataType, AINVIDs, mlopt_LoadExtMesVal, nullptr);
  // Field 0 holds the INVID. A single id needs no grouping, just as in SortLoadedRecords.
  if (!Aborted() && FLoaded->RecordCount() > 0 && AINVIDs.size() > 1) GroupRecordsByIDs(AINVIDs, 0);
  if (Aborted()) FLoaded->ClearRecords();
  StateLoaded = !Aborted();
  return true;
}

void TGClass_DBData_DataType::LoadMESREG(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                         const QStringList& AIDs, TMESLoadOptions AOptions,
                                         TGClass_MesdataDataTypeInfo* AInfo) {
  if (AIDs.isEmpty()) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // The condition is built batch by batch, and the wildcard test looks at the first id only, so a
  // pattern mixed with further ids is refused at once.
  if (link.QXO_StringContainsWildCard(AIDs.first()) && AIDs.size() > 1)
    throw std::logic_error("Internal Error: a wildcard ID with further IDs");
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  const TGClass_MeasurementDataType* complex = system ? system->DATATYPE_COMPLEX_FindDataType(ADataType.Descriptor()) : nullptr;
  TQXOTable rows;
  int readColumns = 0;
  if (!PrepareRead(ADatabase, QStringLiteral("MESREG"), rows, readColumns)) return;
  const bool stamp = ADataType.INFO_UseTimeStamp();
  // The read's own copy of the registry columns: a data type with time stamps reads the
  // sample date with its time, as the record writer stores it; the database's structure
  // keeps its declaration.
  if (stamp)
    if (TQXO_DF_FldEntry* date = rows.FieldDefs.FindField(QStringLiteral("SMPDATE"))) {
      date->FldType = quardft_TimeStamp;
      date->FldBDETyp = ftDateTime;
    }
  // A clean copy for every batch: AddTimeRangeCondition adds a column each time, and without the
  // reset the columns would pile up from batch to batch.
  const TQXO_DF_TabDef registryDefs = rows.FieldDefs;
  // The direction applies to the registry order only when no sort field is set; with one,
  // SortLoadedRecords sorts the records and uses the direction itself.
  const bool descending = complex && complex->SortField().isEmpty() && complex->SortFieldDown();
  const qint32 parField = ADatabase.MESREGField_PARSMPID();
  const qint32 guidField = ADatabase.MESREGField_QUARLOGUID();
  // The select orders rows only within its own batch. The order of the ids over all batches comes
  // later, from GroupRecordsByIDs.
  for (qsizetype first = 0; first < AIDs.size() && !Aborted(); first += BatchSize) {
    const QStringList batch = AIDs.mid(first, BatchSize);
    QString condition = ADatabase.MEASUREMENTS_GetIDConditionMESREG(batch, ADataType.Descriptor(), AOptions);
    QString order = descending ? QStringLiteral("INVID,SMPDATE DESC") : QStringLiteral("INVID,SMPDATE");
    // With time stamps the date column already carries the time, so SMPTIME is not needed for the
    // order.
    if (!stamp) order += descending ? QStringLiteral(",SMPTIME DESC") : QStringLiteral(",SMPTIME");
    rows.ClearRecords();
    rows.FieldDefs = registryDefs;
    AddTimeRangeCondition(rows, AInfo, condition);
    QString param;
    const QString sql = link.QXO_CreateSimpleSelect(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_MESREG")),
                                                    false, QStringLiteral("*"), condition, order, param);
    link.ReadTableContent(sql, rows, -1, readColumns, rtcoo(rtcoo_AllowAlternateOrder));
    TRowEventPump pump;
    for (int r = 0; r < rows.RecordCount() && !Aborted(); ++r) {
      const TQXO_DF_DataRecord& row = *rows.Record(r);
      TGClass_Record* rec = FLoaded->AppendRecord();
      // The columns change places on the way. Other methods rely on the new positions: field 0 is
      // the INVID, 2 the sample id, 4 and 5 date and time, 6 the parent sample id.
      rec->SetValue(0, Field(row, 1));
      rec->SetValue(1, Field(row, 5));
      rec->SetValue(2, Field(row, 0));
      rec->SetValue(3, Field(row, 2));
      rec->SetValue(4, Field(row, 3));
      rec->SetValue(5, Field(row, 4));
      rec->SetValue(6, Field(row, parField));
      rec->SetValue(7, Field(row, guidField));
      // The counter moves in step with AppendRecord, so it is the index of the record just added.
      // If a sample id came twice, the later record would take the entry and receive the values.
      FSMPIDMap.insert(ToInt(Field(row, 0)), FRunningRecord++);
      pump.Row();
    }
    TProgressScope::Step(ResStr(MsgObject) + QStringLiteral(": ") +
                         ResStrFmt(MsgFromOf, {qint32(qMin<qsizetype>(first + BatchSize, AIDs.size())),
                                               qint32(AIDs.size())}));
  }
  // Records from finished batches go as well, so a cancelled read never passes for a short result.
  if (Aborted()) FLoaded->ClearRecords();
}

void TGClass_DBData_DataType::LoadValues(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                         const QStringList& AKeys, TMESLoadOptions AOptions,
                                         TGClass_MesdataDataTypeInfo* AInfo) {
  if (AKeys.isEmpty()) return;
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  // One work table per value table of the data type, built once and reused for every batch:
  // kind 0 TAB01, 1 TAB02, 2 VAL01, 3 TXT01, 4 DAT01; every kind but 0 with its column mapping.
  struct TWorkTable {
    QString TableName;
    TQXOTable Rows;
    TQXO_DF_TabDef Defs;
    int ReadColumns = 0;
    bool Known = false;
    std::unique_ptr<TMesValueExtensionItems> ExtensionItems;
  };
  enum : int { KindTab01 = 0, KindTab02 = 1, KindVal = 2, KindTxt = 3, KindDat = 4 };
  const std::array<QString, 5> names{ADataType.INFO_TableTab01(), ADataType.INFO_TableTab02(),
                                     ADataType.INFO_TableTabVal(), ADataType.INFO_TableTabTxt(),
                                     ADataType.INFO_TableTabDat()};
  std::array<TWorkTable, 5> work;
  // A table the database does not have stays with Known false and is skipped in every batch; the
  // others are still read.
  for (int k = 0; k < 5; ++k) {
    TWorkTable& w = work[size_t(k)];
    w.TableName = names[size_t(k)];
    w.Known = PrepareRead(ADatabase, w.TableName, w.Rows, w.ReadColumns);
    // The definitions before any parameter column, put back before each batch.
    w.Defs = w.Rows.FieldDefs;
    if (w.Known && k != KindTab01) {
      w.ExtensionItems = std::make_unique<TMesValueExtensionItems>();
      ADatabase.MEASUREMENTS_CMD_LDMMapping(w.TableName, *w.ExtensionItems);
    }
  }
  const bool sdm = ADataType.Option_SDM();
  const bool extensions = AOptions & mlopt_LoadExtMesVal;
  std::vector<int> kinds;
  // Data types with this option keep their values in TAB01, one column per field, and need TAB02
  // only for extensions. The others spread them over three tables with one row per parameter.
  if (sdm) {
    kinds.push_back(KindTab01);
    if (extensions) kinds.push_back(KindTab02);
  } else {
    kinds = {KindVal, KindTxt, KindDat};
  }
  // From parameter id to the field index in the loaded table; MergeLDMValues skips parameters
  // missing here.
  FParamMap.clear();
  ADataType.FIELDDEFS_GetParamIDMap(FParamMap);
  const int maxRecords = FLoaded->RecordCount();
  int merged = 0;
  auto showProgress = [&] {
    TProgressScope::Step(ResStr(MsgReadData) + QStringLiteral("...\n") + ResStrFmt(MsgDataRecordOf, {merged, maxRecords}));
  };
  showProgress();
  const bool bySMPID = AOptions & mlopt_LoadSMPIds;
  for (qsizetype first = 0; first < AKeys.size(); first += BatchSize) {
    ProcessMessages();
    if (Aborted()) break;
    const QStringList batch = AKeys.mid(first, BatchSize);
    const QString ids = bySMPID ? TGClass_MeasurementDescription::SQL_GetClauselSMPIDList(batch)
                                : TGClass_MeasurementDescription::SQL_GetClauselINVIDList(batch, link);
    TQXO_DF_ReadCommandSet2 set;
    for (int k : kinds) {
      TWorkTable& w = work[size_t(k)];
      w.Rows.ClearRecords();
      w.Rows.FieldDefs = w.Defs;
      if (!w.Known) continue;
      QString condition = u'(' + ids + u')';
      // Only TAB01 gets the time range. The rows of the other tables are limited while merging,
      // since a sample outside the range has no entry in FSMPIDMap.
      if (k == KindTab01) AddTimeRangeCondition(w.Rows, AInfo, condition);
      QString param;
      TQXO_DF_ReadCommand2* cmd = set.Add();
      // MergeLDMValues needs the rows of one sample together, hence the order by SMPID. Otherwise
      // a sample would be counted more than once and lose track of the fields that already have
      // their extension.
      cmd->SQLCmd = link.QXO_CreateSimpleSelect(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + w.TableName),
                                                false, QStringLiteral("*"), condition,
                                                k == KindTab01 ? QString() : QStringLiteral("SMPID"), param);
      cmd->RecIDField = -1;
      cmd->ReadColumns = w.ReadColumns;
      cmd->FTable = &w.Rows;
      cmd->CommandOptions = rtcoo(rtcoo_AllowAlternateOrder);
    }
    // None of the tables exists: the registry records remain without values and are still sorted.
    if (set.CommandSet.empty()) break;
    link.QXO_ReadCommandSet2(set);
    if (Aborted()) break;
    if (sdm) {
      // TAB01 goes first. MergeLDMValues fills only empty fields, so the values from TAB01 stand
      // and TAB02 adds its extensions to them.
      MergeSDMValues(work[KindTab01].Rows);
      merged += work[KindTab01].Rows.RecordCount();
      if (extensions && work[KindTab02].Known)
        MergeLDMValues(work[KindTab02].Rows, *work[KindTab02].ExtensionItems, true);
    } else {
      // One sample can have rows in all three tables, so the largest count is taken, not the sum:
      // 100, 80 and 20 matched samples advance the progress by 100.
      int most = 0;
      for (int k : kinds)
        if (work[size_t(k)].Known)
          most = qMax(most, MergeLDMValues(work[size_t(k)].Rows, *work[size_t(k)].ExtensionItems, extensions));
      merged += most;
    }
    if (Aborted()) break;
    showProgress();
  }
  FParamMap.clear();
  if (Aborted())
    FLoaded->ClearRecords();
  else
    SortLoadedRecords(ADataType, AKeys, AOptions);
}

void TGClass_DBData_DataType::MergeSDMValues(const TQXOTable& ARows) {
  TRowEventPump pump;
  for (int r = 0; r < ARows.RecordCount(); ++r) {
    pump.Row();
    if (Aborted()) return;
    const TQXO_DF_DataRecord& row = *ARows.Record(r);
    const auto it = FSMPIDMap.constFind(ToInt(Field(row, 2)));
    // No loaded record belongs to this sample, so the row is left out.
    if (it == FSMPIDMap.constEnd()) continue;
    // The data table has 6 registry columns in front, the loaded table 8, hence the shift by 2:
    // column 6 of the row goes to field 8 of the record.
    TGClass_Record* rec = FLoaded->GetRecord(*it);
    // Fields 0 to 5 are the data table's own registry columns.
    for (const auto& [field, text] : row.ColEntries)
      if (field > 5 && !text.isEmpty()) rec->AddRecordValue(field + 2, text);
  }
}

namespace {
// The extension values of one value row: empty texts, and "0" of an integer column, are
// left out. True when at least one was stored.
bool FillValueExtension(const TQXO_DF_DataRecord& ARow, const TMesValueExtensionItems& AItems,
                        TMEMClass_MesValueExtension& AExtension) {
  bool stored = false;
  for (const TMesValueExtensionItem* item : AItems.List()) {
    const QString text = Field(ARow, item->MVExt_Index);
    if (text.isEmpty() || (item->MVExt_Read == mvert_integer && text == QStringLiteral("0"))) continue;
    AExtension.SetExtensionValue(item->MVExt_Value, text);
    stored = true;
  }
  // On false the caller takes the empty extension off the value again.
  return stored;
}
}  // namespace

int TGClass_DBData_DataType::MergeLDMValues(const TQXOTable& ARows, const TMesValueExtensionItems& AItems,
                                            bool AFillExtensions) {
  const bool fill = AFillExtensions && AItems.Count() > 0;
  int matched = 0;
  bool haveSample = false;
  qint32 current = 0;
  TGClass_Record* target = nullptr;
  // The fields of the current sample that took their extension from an earlier row: as with
  // the value, the first row of a parameter wins, and a later one neither mixes its
  // extension values in nor clears the first row's.
  QSet<int> extended;
  TRowEventPump pump;
  for (int r = 0; r < ARows.RecordCount(); ++r) {
    pump.Row();
    if (Aborted()) break;
    const TQXO_DF_DataRecord& row = *ARows.Record(r);
    // Characters 4 to 8 of the parameter descriptor are its identifier.
    const QString digits = Field(row, AItems.PARAMDESCIndex).mid(3, 5);
    bool ok = false;
    // A descriptor ABC00042 gives the digits 00042 and so the id 42. Text that is no number there
    // ends the load with an exception.
    const qint32 paramID = digits.toInt(&ok);
    if (!ok)
      throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    if (paramID < 1) continue;
    const auto field = FParamMap.constFind(paramID);
    if (field == FParamMap.constEnd()) continue;
    const qint32 smpid = ToInt(Field(row, 1));
    // The flag is needed for the first row: a sample id of 0 would otherwise look like the sample
    // already in work, and its record would never be looked up.
    if (!haveSample || smpid != current) {
      haveSample = true;
      current = smpid;
      extended.clear();
      const auto it = FSMPIDMap.constFind(smpid);
      // A null stays for all rows of the sample, so an unknown sample is looked up once and its
      // rows are passed over.
      target = it == FSMPIDMap.constEnd() ? nullptr : FLoaded->GetRecord(*it);
      if (target) ++matched;
    }
    if (!target) continue;
    // The first value that is not empty wins, also across tables: a later row only fills a field
    // that is still empty.
    if (target->GetValue(*field).isEmpty()) target->SetValue(*field, Field(row, AItems.VALUEIndex));
    if (!fill || extended.contains(*field)) continue;
    extended.insert(*field);
    // An extension lives on its value: a field without a value takes none.
    TMEMClass_MesValueExtension* extension = target->GetValueExtWrite(*field);
    if (extension && !FillValueExtension(row, AItems, *extension)) target->ValueExtClear(*field);
  }
  // The number of samples found among the loaded records, used only for the progress.
  return matched;
}

// The offset field comes before the sort field of the settings and is always ascending. The result
// is -1 when there is neither.
int TGClass_DBData_DataType::SortFieldOf(const TGClass_MeasurementDataType& ADataType, bool& ADescending) {
  int sortField = ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex();
  bool& descending = ADescending;
  descending = false;
  if (sortField == -1) {
    TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
    const TGClass_MeasurementDataType* complex =
        system ? system->DATATYPE_COMPLEX_FindDataType(ADataType.Descriptor()) : nullptr;
    if (complex && !complex->SortField().isEmpty()) {
      // The field inside the last brackets of the list line the settings store; a bare field
      // name, as older settings hold it, names the field itself.
      const QString s = complex->SortField();
      // The last pair of brackets counts: "Depth [m] [DEPTH]" gives DEPTH. A text with only one of
      // the brackets gives no name, and so no sort.
      const int open = s.lastIndexOf(u'['), close = s.lastIndexOf(u']');
      const QString name = (open >= 0 && close > open) ? s.mid(open + 1, close - open - 1).trimmed()
                           : open < 0 && close < 0     ? s.trimmed()
                                                       : QString();
      sortField = name.isEmpty() ? -1 : ADataType.FIELDDEFS_DATTYPE_FindFieldIndex(name);
      descending = complex->SortFieldDown();
    }
  }
  return sortField;
}

void TGClass_DBData_DataType::SortLoadedRecords(const TGClass_MeasurementDataType& ADataType, const QStringList& AKeys,
                                                TMESLoadOptions AOptions) {
  bool descending = false;
  const int sortField = SortFieldOf(ADataType, descending);
  if (sortField != -1) FLoaded->SortByField(0, sortField, descending, false);
  // Grouping follows the sort because it keeps the present order within each key; a sort
  // afterwards could break up the order of the keys.
  if (AKeys.size() > 1) GroupRecordsByIDs(AKeys, (AOptions & mlopt_LoadSMPIds) ? 2 : 0);
}

// With the keys B, A and the records A1, B1, A2, the positions are A: 0, 2 and B: 1, so the order
// becomes 1, 0, 2 and the table B1, A1, A2. Keys match by their exact text, case included.
void TGClass_DBData_DataType::GroupRecordsByIDs(const QStringList& AKeys, int AKeyField) {
  // The positions of each key's records, in the present order; then one move pass.
  TGClass_TableData& data = *FLoaded->GetTableData();
  QHash<QString, QList<int>> byKey;
  for (int i = 0; i < data.RecordCount(); ++i) byKey[data.Record(i)->GetValue(AKeyField)].append(i);
  QList<int> order;
  QSet<QString> done;
  const QString sortText = ResStr(MsgSort) + QStringLiteral("...");
  for (int k = 0; k < AKeys.size(); ++k) {
    if (k % 10 == 0) {
      TProgressScope::Step(sortText + u'\n' + ResStrFmt(MsgDataRecordOf, {k, qint32(AKeys.size())}));
      // The order is incomplete now, and records of the remaining keys are lost below. Both ways
      // of loading discard the whole table after a cancel.
      if (Aborted()) break;
    }
    // A key given twice would list its records twice, and each record can be moved back only once.
    if (done.contains(AKeys[k])) continue;
    done.insert(AKeys[k]);
    order += byKey.value(AKeys[k]);
  }
  // Records of no key are freed; the others take the order of the keys.
  auto keep = TGClass_Table::CreateRoot();
  TGClass_TableData& temp = *keep->GetTableData();
  // All records move out first. Those not fetched back below stay in the temporary table and are
  // freed with it.
  temp.MoveCollectionItems(&data);
  QList<TG_Quarlo*> items;
  // The pointers are noted before the moves, since each move out of the temporary table shifts the
  // indexes behind it.
  for (int i = 0; i < temp.RecordCount(); ++i) items << temp.Record(i);
  for (int i : order) data.MoveCollectionItemFrom(&temp, items[i]);
}

void TGClass_DBData_DataType::CalculateOffsetDepths(const TGClass_MeasurementDataType& ADataType) {
  const int offset = ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex();
  const int depth = ADataType.MESPARAM_DATTYPE_FindDEPTHFieldIndex();
  if (FLoaded->RecordCount() == 0 || offset < 0 || depth < 0) return;
  std::unique_ptr<TMesdataObjectsCacheSampleDepths> own;
  // Sample depths set from outside are used when present; otherwise a cache is made for this one
  // call, from the database of the last load.
  IMesdataSampleDepths* depths = FSampleDepths;
  if (!depths) {
    if (!FLoadDatabase) return;
    own = std::make_unique<TMesdataObjectsCacheSampleDepths>(*FLoadDatabase);
    depths = own.get();
  }
  for (int i = 0; i < FLoaded->RecordCount(); ++i) {
    TGClass_Record* rec = FLoaded->GetRecord(i);
    double top = 0;
    // Without a top depth for the record's INVID, its depth field stays as loaded.
    if (!depths->SampleTopDepth(rec->GetValue(0), top)) continue;
    bool ok = false;
    const double off = rec->GetValue(offset).toDouble(&ok);
    // A top depth of 12.5 and an offset of 30 give 12.8. An offset that is empty or no number
    // counts as 0, so the record gets the top depth itself.
    rec->SetValueReal(depth, top + (ok ? off : 0.0) / 100.0);
  }
}

// The ids are appended; what AList already holds stays.
void TGClass_DBData_DataType::GetChildSMPIDs(TGClass_Database& ADatabase, const QString& ADataTypeDesc,
                                             qint32 AParentSMPID, QStringList& AList) {
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString where = QStringLiteral("(PARSMPID=") + QString::number(AParentSMPID) + QStringLiteral(") AND (DAT_TYPE=") +
                        link.QXO_QuotedText(ADataTypeDesc) + u')';
  TStringList values;
  link.ReadFieldValues(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_MESREG")), QStringLiteral("SMPID"), where,
                       values);
  for (int i = 0; i < values.Count(); ++i) AList << values[i];
}

void TGClass_DBData_DataType::RefreshSMPIds(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                            const QStringList& ASMPIDs, TMESLoadOptions AOptions) {
  // The old records go first, found by their sample id in field 2, so that the fresh ones do not
  // stand beside them. An id the database no longer has simply disappears.
  for (const QString& id : ASMPIDs) FLoaded->GetTableData()->DeleteRecordsByFieldValue(2, id);
  auto temp = TGClass_DBData_DataType::CreateRuntime();
  temp->SetSampleDepths(FSampleDepths);
  // The ids are sample ids, so the option for them is forced whatever the caller passed. No time
  // range, selector or unit system applies to this read.
  temp->LoadDataType(ADatabase, ADataType, ASMPIDs, TMESLoadOptions(AOptions | mlopt_LoadSMPIds), nullptr, nullptr,
                    QString());
  // The fresh records go to the end of the table, in the order of their own load; the table is not
  // sorted again.
  FLoaded->GetTableData()->AppendRecords(*temp->LoadedDataTypeTable()->GetTableData());
}

// Adds each INVID once, in record order, and keeps what the list already holds, so that several
// tables can be gathered into one list.
void TGClass_DBData_DataType::GetLoadedInvidList(QStringList& AList) const {
  for (int i = 0; i < FLoaded->RecordCount(); ++i) {
    const QString v = FLoaded->GetRecord(i)->GetValue(0);
    if (!AList.contains(v)) AList << v;
  }
}

void TGClass_DBData_DataType::InitDataTypeInfoLoader(const TGClass_MeasurementDataType& ADataType,
                                                     TGClass_Database& ADatabase, const QStringList& AIDs) {
  // An existing loader stays as it is, with its ids and settings; to get a new one, unload with
  // ARemoveInfoLoader first.
  if (FInfoLoader) return;
  FInfoLoader = TGClass_MesdataDataTypeInfoLoader::CreateRuntime();
  FInfoLoader->SetDataType(const_cast<TGClass_MeasurementDataType*>(&ADataType));
  FInfoLoader->SetDatabase(&ADatabase);
  TGClass_MesdataDataTypeInfo& info = *FInfoLoader->DataTypeInfo();
  info.UseTimeStamp = ADataType.INFO_UseTimeStamp();
  info.IDs += AIDs;
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  TGClass_MeasurementDataType* complex = system ? system->DATATYPE_COMPLEX_FindDataType(ADataType.Descriptor()) : nullptr;
  // Without an entry for this data type in the system's measurement description, the info keeps
  // its own defaults for these two.
  if (complex) {
    info.SetRecordLoadMax(complex->GetLoadOptions()->InitiallyRecordCount());
    info.BuildMesFrequency = complex->GetLoadOptions()->BuildMesFrequency();
  }
}

void TGClass_DBData_DataType::ReduceToRange(TDateTime AStart, TDateTime AEnd) {
  // Runs backwards, because a deletion shifts only the records behind it, which have been tested
  // already.
  for (int i = FLoaded->RecordCount() - 1; i >= 0; --i) {
    const TDateTime stamp = FLoaded->GetRecord(i)->GetValueTimeStamp(4, 5);
    // Half open like the condition of the select: a record exactly at AStart stays, one exactly at
    // AEnd goes.
    if (stamp < AStart || stamp >= AEnd) FLoaded->DeleteRecord(i);
  }
}


// Upper and lower case do not matter. An entry without a data type is passed over, and null means
// there is no match.
TComplexDataTypeRecords* TComplexDataTypeRecordReferences::FindDataType(const QString& ADescriptor) const {
  for (const auto& item : FItems)
    if (item->DataTypeReference && item->DataTypeReference->Descriptor().compare(ADescriptor, Qt::CaseInsensitive) == 0)
      return item.get();
  return nullptr;
}

TComplexDataTypeRecords* TComplexDataTypeRecordReferences::AddSubDataType(const TGClass_MeasurementDataType& ASubDataType,
                                                                          TGClass_DBData_DataType& AHolder,
                                                                          const QList<TGClass_Record*>& AMasters) {
  // The sample ids of the masters, looked up below by each record's parent sample id in field 6.
  QSet<QString> masters;
  for (const TGClass_Record* m : AMasters) masters.insert(m->GetValue(2));
  auto entry = std::make_unique<TComplexDataTypeRecords>();
  entry->DataTypeReference = &ASubDataType;
  entry->MesdataDataTypeReference = &AHolder;
  // The entry only points to the holder's records, so the holder must stay loaded for as long as
  // the entry is used.
  const TGClass_Table& table = *AHolder.LoadedDataTypeTable();
  for (int i = 0; i < table.RecordCount(); ++i)
    if (masters.contains(table.GetRecord(i)->GetValue(6))) entry->RecordReferences << table.GetRecord(i);
  const qint32 count = qint32(entry->RecordReferences.size());
  // A data type without matching records adds no line to the message but still gets its entry, so
  // FindDataType finds it.
  if (count > 0)
    InfoMsg += ASubDataType.GetDisplayNameCLDefault() + QStringLiteral(": ") + QString::number(count) + u' ' +
               ResStr(5210) + u'\n';
  TotalRecordCount += count;
  FItems.push_back(std::move(entry));
  // The entry is held by its own pointer, so the address returned here stays valid when more
  // entries are added.
  return FItems.back().get();
}
