/*
 * Estimates how much data a load may take and fills the sample counts behind the ruler. Initalize
 * gathers count and date statistics, batch by batch, and derives a load range from them;
 * CheckAssignLastUserRulerInterval can then replace that range with the user's own. ReadInfos
 * walks the intervals from the newest down, one timer shot per step: TimerFired runs
 * IntervalLoadStep and calls ReadInfos again until the info reports the end or FInCancel is set.
 * The data-type info carries the state between steps, and the SQL goes through
 * IMesdataIntervalReads, so the loader itself never touches the database.
 */
#include "objectdata/TG_MesdataDataTypeInfoLoader.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDatabase.h"
#include "tables/TG_TableStructure.h"

// --- the reads on the project database

TMesdataIntervalDatabaseReads::TMesdataIntervalDatabaseReads(TGClass_Database& ADatabase,
                                                             const TGClass_MeasurementDataType& ADataType)
    : FDatabase(ADatabase), FDataType(ADataType) {}

namespace {
// Null when the database has no structures or no MESREG among them. The reads dereference this
// result directly, so each calls HasRegistryFields first.
const TGClass_FieldDefs* RegistryFields(const TGClass_Database& ADatabase) {
  const TGClass_TableStructures* s = ADatabase.DatabaseStructures();
  const TGClass_TableStructure* mesreg = s ? s->TableStructureByDescriptor(QStringLiteral("MESREG")) : nullptr;
  return mesreg ? mesreg->FieldDefs() : nullptr;
}

// A copy of the registry's definition of AName appended to ADest; with ATimeStamp the copy,
// never the registry's own definition, becomes a time stamp.
void AppendCopy(TGClass_FieldDefs& ADest, const TGClass_FieldDefs& ARegistry, const QString& AName, bool ATimeStamp) {
  // The source definition is looked up without a check here: callers have confirmed the field with
  // HasRegistryFields.
  TGClass_FieldDef* copy = AddItemOf<TGClass_FieldDef>(&ADest);
  copy->AssignClass(ARegistry.FindFieldDef(AName));
  if (ATimeStamp) copy->SetFieldTypeType(quardft_TimeStamp);
}

// Builds only the statement text. The :P markers in ACondition stay in it and take their values
// from the parameter record when the table is read.
QString Select(const TGClass_Database& ADatabase, const QString& AFields, const QString& ACondition) {
  QString param;
  return ADatabase.QXODatabase()->QXO_CreateSimpleSelect(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_MESREG")),
                                                         false, AFields, ACondition, QString(), param);
}
}  // namespace

// The time field is asked for only where date and time are separate fields; a data type with time
// stamps has both in SMPDATE.
bool TMesdataIntervalDatabaseReads::HasRegistryFields(bool AWithTime) const {
  const TGClass_FieldDefs* f = RegistryFields(FDatabase);
  if (!f || !f->FindFieldDef(QStringLiteral("SMPID")) || !f->FindFieldDef(QStringLiteral("SMPDATE"))) return false;
  return !AWithTime || f->FindFieldDef(QStringLiteral("SMPTIME"));
}

bool TMesdataIntervalDatabaseReads::ReadStatistics(const QStringList& ABatch, qint32& ACount, TDateTime& AMinDate,
                                                   TDateTime& AMaxDate) {
  if (!HasRegistryFields(false)) return false;
  const TGClass_FieldDefs& registry = *RegistryFields(FDatabase);
  const QString where = FDatabase.MEASUREMENTS_GetIDConditionMESREG(ABatch, FDataType.Descriptor(), mlopt_GetStatParams);
  // The aggregates read into definitions of their own: the count an integer, the dates
  // copies of the registry's date, so that every server's answer is read as a date.
  auto result = TGClass_Table::CreateRoot();
  // The field order must follow the column order of the SELECT below: 0 the count, 1 the minimum,
  // 2 the maximum.
  TGClass_FieldDefs& fields = *result->TableStructureInstance()->FieldDefs();
  fields.AddIntFieldDef(QStringLiteral("SMPIDCNT"));
  AppendCopy(fields, registry, QStringLiteral("SMPDATE"), FDataType.INFO_UseTimeStamp());
  AppendCopy(fields, registry, QStringLiteral("SMPDATE"), FDataType.INFO_UseTimeStamp());
  // Both copies arrive with the name SMPDATE, so they are renamed to the aliases of the SELECT.
  fields.Field(1)->SetField_Name(QStringLiteral("SMPDATEMIN"));
  fields.Field(2)->SetField_Name(QStringLiteral("SMPDATEMAX"));
  TableDB_ReadTableContent(
      *FDatabase.QXODatabase(),
      Select(FDatabase, QStringLiteral("COUNT(SMPID) AS SMPIDCNT,MIN(SMPDATE) AS SMPDATEMIN,MAX(SMPDATE) AS SMPDATEMAX"),
             where),
      *result, -1, 3, 0);
  if (result->RecordCount() < 1) return false;
  const TGClass_Record& r = *result->GetRecord(0);
  ACount = r.GetValueInt(0);
  // An aggregate without GROUP BY answers with one row even when nothing matches, so the row's
  // presence proves nothing. The zero count marks an empty batch, and its null dates are never
  // read.
  if (ACount <= 0) return false;
  AMinDate = r.GetValueTimeStamp(1);
  AMaxDate = r.GetValueTimeStamp(2);
  return true;
}

qint32 TMesdataIntervalDatabaseReads::CountTimeRange(const QStringList& ABatch, TDateTime AMinDate, TDateTime AMaxDate) {
  if (!HasRegistryFields(false)) return 0;
  const TGClass_FieldDefs& registry = *RegistryFields(FDatabase);
  const bool stamp = FDataType.INFO_UseTimeStamp();
  // One table serves both directions: its record supplies the parameters and its first field
  // receives the count. The marker number is the field index, so :P1 and :P2 are the two SMPDATE
  // copies and field 0 is left for the result.
  auto params = TGClass_Table::CreateRoot();
  TGClass_FieldDefs& fields = *params->TableStructureInstance()->FieldDefs();
  AppendCopy(fields, registry, QStringLiteral("SMPID"), false);
  AppendCopy(fields, registry, QStringLiteral("SMPDATE"), stamp);
  AppendCopy(fields, registry, QStringLiteral("SMPDATE"), stamp);
  QString where = FDatabase.MEASUREMENTS_GetIDConditionMESREG(ABatch, FDataType.Descriptor(), mlopt_CountTimeRange);
  where += QStringLiteral(" AND (SMPDATE>= :P1) AND (SMPDATE< :P2)");
  TGClass_Record* p = params->AppendRecord();
  p->SetValueTimeStamp(1, AMinDate);
  p->SetValueTimeStamp(2, AMaxDate);
  TableDB_ReadTableContent(*FDatabase.QXODatabase(), Select(FDatabase, QStringLiteral("COUNT(SMPID) AS SMPIDCNT"), where),
                           *params, -1, 1, 0);
  return params->RecordCount() > 0 ? params->GetRecord(0)->GetValueInt(0) : 0;
}

void TMesdataIntervalDatabaseReads::ReadIntervalDates(const QStringList& ABatch, TDateTime AMinDate, TDateTime AMaxDate,
                                                      std::vector<TDateTime>& ADates) {
  const bool stamp = FDataType.INFO_UseTimeStamp();
  // With time stamps SMPDATE alone is enough; otherwise SMPTIME must exist too. A registry without
  // the fields adds no dates and raises nothing.
  if (!HasRegistryFields(!stamp)) return;
  const TGClass_FieldDefs& registry = *RegistryFields(FDatabase);
  auto params = TGClass_Table::CreateRoot();
  TGClass_FieldDefs& fields = *params->TableStructureInstance()->FieldDefs();
  AppendCopy(fields, registry, QStringLiteral("SMPDATE"), stamp);
  QString where = FDatabase.MEASUREMENTS_GetIDConditionMESREG(ABatch, FDataType.Descriptor(), mlopt_LoadTimeInterval);
  where += QStringLiteral(" AND (SMPDATE>=:P0)");
  TGClass_Record* p = params->AppendRecord();
  p->SetValueTimeStamp(0, AMinDate);
  // With time stamps the upper limit is field 1 and therefore :P1. Without them SMPTIME has to be
  // field 1 to match the second result column, which moves the upper limit to field 2 and :P2.
  if (stamp) {
    AppendCopy(fields, registry, QStringLiteral("SMPDATE"), true);
    where += QStringLiteral(" AND (SMPDATE<:P1)");
    p->SetValueTimeStamp(1, AMaxDate);
    TableDB_ReadTableContent(*FDatabase.QXODatabase(), Select(FDatabase, QStringLiteral("SMPDATE"), where), *params,
                             -1, 1, 0);
    for (int i = 0; i < params->RecordCount(); ++i) ADates.push_back(params->GetRecord(i)->GetValueTimeStamp(0));
    return;
  }
  AppendCopy(fields, registry, QStringLiteral("SMPTIME"), false);
  AppendCopy(fields, registry, QStringLiteral("SMPDATE"), false);
  where += QStringLiteral(" AND (SMPDATE<:P2)");
  p->SetValueTimeStamp(2, AMaxDate);
  TableDB_ReadTableContent(*FDatabase.QXODatabase(), Select(FDatabase, QStringLiteral("SMPDATE,SMPTIME"), where),
                           *params, -1, 2, 0);
  // Date and time come from two columns and are joined into one value per sample.
  for (int i = 0; i < params->RecordCount(); ++i) ADates.push_back(params->GetRecord(i)->GetValueTimeStamp(0, 1));
}

void TMesdataIntervalDatabaseReads::SuspendForBackground(bool ASuspend) {
  TQXOBASDatabase& link = *FDatabase.QXODatabase();
  if (ASuspend) {
    // The current state is saved before it is changed, so that the closing call restores what the
    // user had. The calls must pair without nesting: a second suspend would save the already
    // suppressed state.
    FCursorWasShown = link.ShowQXOCursor();
    FLogWasOn = !link.Logger().Suspended();
    link.SetShowQXOCursor(false);
    link.Logger().SetSuspended(true);
  } else {
    link.SetShowQXOCursor(FCursorWasShown);
    link.Logger().SetSuspended(!FLogWasOn);
  }
}

// --- the loader

void TGClass_MesdataDataTypeInfoLoader::FreeRuntime() {
  // The timer's handler holds a plain pointer to this loader, so the timer has to be stopped
  // before the base class tears the object down.
  StopTimer();
  FInCancel = true;
  TG_Quarlo::FreeRuntime();
}

IMesdataIntervalReads& TGClass_MesdataDataTypeInfoLoader::Reads() {
  // Made once and then kept. The database reads hold references to the database and data type of
  // that moment, so setting others later does not change them.
  if (!FReads) {
    if (!FDatabase || !FDataType)
      throw EQuarloError(0, QStringLiteral("The interval loader has no database or data type"), EC_Unknown, -1);
    FReads = std::make_shared<TMesdataIntervalDatabaseReads>(*FDatabase, *FDataType);
  }
  return *FReads;
}

// Splits the IDs into batches so that no ID condition grows beyond BatchSize entries: 250 IDs give
// batches of 100, 100 and 50. Results are added to what the info already holds.
void TGClass_MesdataDataTypeInfoLoader::LoadIDBatches(quint8 AMode) {
  TGClass_MesdataDataTypeInfo& info = *DataTypeInfo();
  IMesdataIntervalReads& reads = Reads();
  const QStringList& ids = info.IDs;
  for (qsizetype first = 0; first < ids.size(); first += BatchSize) {
    const QStringList batch = ids.mid(first, BatchSize);
    if (AMode & mlopt_GetStatParams) {
      qint32 count = 0;
      TDateTime minDate = 0, maxDate = 0;
      // A batch without samples must not reach the comparisons below, where its zero dates would
      // pull the minimum down.
      if (!reads.ReadStatistics(batch, count, minDate, maxDate) || count <= 0) continue;
      info.StatRecordCount += count;
      if (minDate < info.StatRecordMinDate) info.StatRecordMinDate = minDate;
      if (maxDate > info.StatRecordMaxDate) info.StatRecordMaxDate = maxDate;
    } else if (AMode & mlopt_LoadTimeInterval) {
      reads.ReadIntervalDates(batch, info.IntervalCountMinDate, info.IntervalCountMaxDate, info.IntervalDates);
    } else {
      info.IntervalCountCount += reads.CountTimeRange(batch, info.IntervalCountMinDate, info.IntervalCountMaxDate);
    }
  }
}

void TGClass_MesdataDataTypeInfoLoader::Initalize() {
  TGClass_MesdataDataTypeInfo& info = *DataTypeInfo();
  LoadIDBatches(mlopt_GetStatParams);
  // A range is needed only above the limit, and it can be narrowed only when the samples span some
  // time; otherwise everything is loaded.
  if (info.StatRecordCount > info.RecordLoadMax() && info.StatRecordMaxDate > info.StatRecordMinDate) {
    info.LoadMode = dtlm_timerange;
    // Assumes evenly spread samples and keeps the newest share. With a limit of 1000, 4000 samples
    // and a range of 400 days, the load starts 1000 * 400 / 4000 = 100 days before the last
    // sample.
    info.SetLoadMinDate(info.StatRecordMaxDate - info.RecordLoadMax() * info.StatDataRange() / info.StatRecordCount);
    info.SetLoadMaxDate(info.StatRecordMaxDate);
    info.IntervalCountMinDate = info.LoadMinDate();
    info.IntervalCountMaxDate = info.LoadMaxDate();
    info.IntervalCountCount = 0;
    LoadIDBatches(mlopt_CountTimeRange);
    // Samples are often denser at the end, so the estimate is checked by a real count and
    // corrected once. If those 100 days hold 2000 samples, the start moves to 1000 * 100 / 2000 =
    // 50 days before the end. The result remains an estimate, not a guaranteed limit.
    if (info.IntervalCountCount > info.RecordLoadMax())
      info.SetLoadMinDate(info.LoadMaxDate() -
                          info.RecordLoadMax() * info.IntervalCountRange() / info.IntervalCountCount);
  } else {
    info.LoadMode = dtlm_all;
    info.SetLoadMinDate(info.StatRecordMinDate);
    info.SetLoadMaxDate(info.StatRecordMaxDate);
  }
  info.RulerRangeMinDate = info.LoadMinDate();
  info.RulerRangeMaxDate = info.LoadMaxDate();
  info.PrepareIntervals();
}

bool TGClass_MesdataDataTypeInfoLoader::CheckAssignLastUserRulerInterval(TDateTime AMinDate, TDateTime AMaxDate,
                                                                         bool AMaxDateSet) {
  TGClass_MesdataDataTypeInfo& info = *DataTypeInfo();
  info.UserIntervalChecked = false;
  info.UserIntervalAssigned = false;
  // A date of -1 stands for no stored interval; both flags then stay false and the ranges are
  // untouched.
  if (AMinDate == -1 || AMaxDate == -1) return false;
  bool result = false;
  // Each end is judged on its own. With statistics from 100 to 200, a minimum of 150 and a set
  // maximum of 250, the minimum is taken, the ruler keeps its previous maximum and the result is
  // true.
  if (AMinDate >= info.StatRecordMinDate && AMinDate <= info.StatRecordMaxDate) {
    info.RulerRangeMinDate = AMinDate;
    result = true;
  }
  if (!AMaxDateSet) {
    info.RulerRangeMaxDate = info.StatRecordMaxDate;
  } else if (AMaxDate >= info.StatRecordMinDate && AMaxDate <= info.StatRecordMaxDate) {
    info.RulerRangeMaxDate = AMaxDate;
    result = true;
  }
  // The user's dates are recorded even when neither was accepted; UserIntervalAssigned tells the
  // two cases apart.
  info.UserIntervalChecked = true;
  info.UserIntervalAssigned = result;
  info.UserIntervalMin = AMinDate;
  info.UserIntervalMax = AMaxDate;
  if (result) {
    info.LoadMode = dtlm_timerange;
    info.SetLoadMinDate(info.RulerRangeMinDate);
    info.SetLoadMaxDate(info.RulerRangeMaxDate);
  }
  return result;
}

bool TGClass_MesdataDataTypeInfoLoader::StepPending() const { return FLoaderTimer && FLoaderTimer->isActive(); }

void TGClass_MesdataDataTypeInfoLoader::StopTimer() {
  if (!FLoaderTimer) return;
  FLoaderTimer->stop();
  // Deleted later: StopTimer may run inside the timer's own signal.
  FLoaderTimer.release()->deleteLater();
}

void TGClass_MesdataDataTypeInfoLoader::ReadInfos() {
  TGClass_MesdataDataTypeInfo& info = *DataTypeInfo();
  if (!info.BuildMesFrequency) return;
  // Cancelling and finishing share this exit, so the record ranges are calculated from whatever
  // was read so far.
  if (info.IntervalCountFinished() || FInCancel) {
    info.CalculateIntervalRecordRanges();
    info.ReadInfosStarted = false;
    return;
  }
  const qint32 p = info.IntervalPosition;
  // Steps go down to index 0 in blocks: from position 25 with a range of 10 they cover 15 to 24, 5
  // to 14 and 0 to 4. The inner qMax moves the position by at least one even for a range of zero,
  // without which the chain could not end.
  info.IntervalPosition = qMax(0, p - qMax(1, info.IntervalRange()));
  info.PrepareIntervalLoad(info.IntervalPosition, p - 1);
  if (!FLoaderTimer) {
    FLoaderTimer = std::make_unique<QTimer>();
    FLoaderTimer->setSingleShot(true);
    QObject::connect(FLoaderTimer.get(), &QTimer::timeout, [this] { TimerFired(); });
  }
  FLoaderTimer->start(FStepDelay);
  info.ReadInfosStarted = true;
}

void TGClass_MesdataDataTypeInfoLoader::TimerFired() {
  FStepRunning = true;
  QString token;
  ActionWindowToken(true, token);
  // A failing step does not end the chain and never reaches the event loop: its error is
  // kept, the claim released, and the next interval is read.
  try {
    IntervalLoadStep();
  } catch (const std::exception& e) {
    // A later successful step does not clear this text.
    FLastStepError = ExceptionMessage(e);
  }
  ActionWindowToken(false, token);
  // Cleared before ReadInfos, which may already arm the next step.
  FStepRunning = false;
  ReadInfos();
}

void TGClass_MesdataDataTypeInfoLoader::IntervalLoadStep() {
  IMesdataIntervalReads& reads = Reads();
  reads.SuspendForBackground(true);
  try {
    LoadIDBatches(mlopt_LoadTimeInterval);
  } catch (...) {
    // The link's cursor and log are restored and the interval closed on failure as well; the error
    // then goes on to TimerFired.
    reads.SuspendForBackground(false);
    DataTypeInfo()->FinishIntervalLoad();
    throw;
  }
  reads.SuspendForBackground(false);
  DataTypeInfo()->FinishIntervalLoad();
}

void TGClass_MesdataDataTypeInfoLoader::Cancel() {
  // Nothing in the loader resets this flag, so a cancelled loader starts no further steps.
  FInCancel = true;
  if (StepPending()) {
    // The pending step does not run; the chain ends here.
    StopTimer();
    // Called for its closing branch: the flag is set, so it calculates the ranges and arms no
    // timer.
    ReadInfos();
    return;
  }
  // Called while a step runs (an event let through by its reads): the step is further up
  // this thread's stack and finishes when this call returns; its end sees the flag and
  // starts no further step. Waiting here would never end.
}
