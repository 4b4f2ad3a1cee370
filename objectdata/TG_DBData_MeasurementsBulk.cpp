// Bulk writing of a loaded measurement table: six work tables (the registry, TAB01 and TAB02
// of the small data model, VAL01, TXT01 and DAT01 of the large one), each with one prepared
// insert whose rows are those of the current batch, one flat array of value pointers a table
// (into the records, which stay unchanged until their batch is written); the SMPID range taken under
// the record writer's lock of new SMPIDs with its reservation row; progress and cancel once
// per batch; on PostgreSQL the batches sent in groups, each group's batches one by one again
// where the group fails. The rows are built by the record writer's own rules (registry row, parameter rows).
#include <QThread>
#include <array>
#include <memory>
#include <optional>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "database/QXO_BASE.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgWritingMeasurementData = 6574;
constexpr quint16 MsgDataRecordOf = 3293;
constexpr quint16 MsgTooManyFieldsHint = 5166;
constexpr qint32 TooManyFieldsHelp = 8627;

// One table that may receive rows: its descriptor, the physical name, the column mapping of
// a parameter table, the prepared insert and the pending rows, the insert's row source.
struct TWorkTableDef {
  QString TableName;
  QString DBTableName;
  std::unique_ptr<TMesValueExtensionItems> ExtensionItems;
  std::unique_ptr<TQXO_DF_ExecuteCommand> ExecuteCommand;
  TQXO_DF_FlatRows Rows;
};

enum : int { SlotMESREG = 0, SlotTab01 = 1, SlotTab02 = 2, SlotVal = 3, SlotTxt = 4, SlotDat = 5 };

bool CancelRequested() { return GAction && ActionCancelRequested; }

// Records a group of batches holds at most where the batches of a run go to the server
// together.
constexpr int kGroupRecords = 1000;

// Rows AFirst .. AFirst + ACount - 1 of a table's rows: one batch of a group.
class TRowSlice final : public TQXO_DF_RowSource {
 public:
  TRowSlice(const TQXO_DF_FlatRows& ARows, int AFirst, int ACount) : FRows(ARows), FFirst(AFirst), FCount(ACount) {}
  int RowCount() const override { return FCount; }
  const QString* FieldText(int ARow, int AFieldNr) const override {
    return ARow >= 0 && ARow < FCount ? FRows.FieldText(FFirst + ARow, AFieldNr) : nullptr;
  }

 private:
  const TQXO_DF_FlatRows& FRows;
  int FFirst, FCount;
};

// Batches sent as one: each table's rows, and where each batch ends in them with its record
// count.
struct TBatchGroup {
  std::array<TQXO_DF_FlatRows, 6> Rows;
  std::vector<std::array<int, 6>> Ends;
  std::vector<int> Records;
};

// The rows AFrom .. ATo of each table of a group, as the sources of one execution (the
// slices kept in ASlices).
std::array<TQXO_DF_RowSource*, 6> SliceSources(const TBatchGroup& AGroup, const std::array<int, 6>& AFrom,
                                               const std::array<int, 6>& ATo, std::vector<TRowSlice>& ASlices) {
  ASlices.clear();
  ASlices.reserve(6);  // no reallocation: the sources point into it
  std::array<TQXO_DF_RowSource*, 6> sources{};
  for (size_t s = 0; s < 6; ++s) {
    ASlices.emplace_back(AGroup.Rows[s], AFrom[s], ATo[s] - AFrom[s]);
    sources[s] = &ASlices.back();
  }
  return sources;
}
}  // namespace

// --- the run

void TGClass_DBData_Measurements::InsertMesTableData(TGClass_Database& ADatabase,
                                                     const TGClass_MeasurementDataType& DataType,
                                                     TGClass_Table& MesTable, quint16 ActionCaption,
                                                     TMESSaveOptions SaveOptions) {
  const TGClass_TableStructure* structure = MesTable.GetTableStructure();
  std::vector<TGClass_Record*> records;
  records.reserve(size_t(MesTable.RecordCount()));
  for (int i = 0; i < MesTable.RecordCount(); ++i) records.push_back(MesTable.GetRecord(i));
  InsertMesRecords(ADatabase, DataType, structure ? structure->FieldDefs() : nullptr, records, ActionCaption,
                   SaveOptions);
}

void TGClass_DBData_Measurements::InsertMesRecords(TGClass_Database& ADatabase,
                                                   const TGClass_MeasurementDataType& DataType,
                                                   const TGClass_FieldDefs* AFieldDefs,
                                                   const std::vector<TGClass_Record*>& ARecords, quint16 ActionCaption,
                                                   TMESSaveOptions SaveOptions) {
  const int count = int(ARecords.size());
  if (count == 0) return;
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(DataType);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const bool newSMPIDs = SaveOptions & MESSaveOption(msop_NewSMPID);
  const bool sdm = DataType.Option_SDM();

  // The work tables, in slot order; a table the database does not know stays unused.
  std::array<TWorkTableDef, 6> work;
  const std::array<QString, 6> descriptors{QStringLiteral("MESREG"), DataType.INFO_TableTab01(),
                                           DataType.INFO_TableTab02(), DataType.INFO_TableTabVal(),
                                           DataType.INFO_TableTabTxt(), DataType.INFO_TableTabDat()};
  for (int s = 0; s < 6; ++s) {
    TWorkTableDef& w = work[size_t(s)];
    w.TableName = descriptors[size_t(s)];
    w.DBTableName = MesPhysicalTableName(w.TableName);
    const TGClass_TableStructure* structure = ADatabase.DatabaseStructures()->TableStructureByDescriptor(w.TableName);
    if (!structure) continue;
    w.ExecuteCommand = std::make_unique<TQXO_DF_ExecuteCommand>();
    structure->FieldDefs()->AssignToDFTabDef(w.ExecuteCommand->TabDef);
    // The registry date of a data type with time stamps keeps its time.
    if (s == SlotMESREG && DataType.INFO_UseTimeStamp())
      if (TQXO_DF_FldEntry* f = w.ExecuteCommand->TabDef.FindField(QStringLiteral("SMPDATE")))
        f->FldType = quardft_TimeStamp;
    link.IDCMD_RecordActionSQL(tecmd_insert, *w.ExecuteCommand, w.DBTableName, QStringLiteral("SMPID"),
                               w.ExecuteCommand->TabDef, -1, -1);
    w.Rows = TQXO_DF_FlatRows(w.ExecuteCommand->TabDef.Count());
    if (s >= SlotTab02) {
      w.ExtensionItems = std::make_unique<TMesValueExtensionItems>();
      ADatabase.MEASUREMENTS_CMD_LDMMapping(w.TableName, *w.ExtensionItems);
    }
  }
  if (newSMPIDs && !work[SlotMESREG].ExecuteCommand)
    throw EQuarloError::CreateRes(31064, EC_QXO_Error);  // "The database has no sample registry MES_MESREG."

  const int batchSize = link.SupportArrayDML() ? (sdm ? BulkBatchArraySDM : BulkBatchArrayLDM) : BulkBatchSingle;
  std::vector<int> modelSlots;
  if (newSMPIDs) modelSlots.push_back(SlotMESREG);
  if (sdm)
    modelSlots.insert(modelSlots.end(), {SlotTab01, SlotTab02});
  else
    modelSlots.insert(modelSlots.end(), {SlotVal, SlotTxt, SlotDat});

  // What each registry column and each parameter field takes, worked out once for the run.
  const std::vector<int> registrySources =
      work[SlotMESREG].ExecuteCommand ? MESREGSources(work[SlotMESREG].ExecuteCommand->TabDef) : std::vector<int>();
  const std::array<QString, 6> slotTypes{QString(), QString(), QStringLiteral("NCM"), QStringLiteral("N"),
                                         QStringLiteral("CM"), QStringLiteral("D")};
  const QString descriptor = DataType.Descriptor();
  std::vector<TParameterColumns> parameterColumns;
  parameterColumns.reserve(6);
  for (int s = 0; s < 6; ++s) parameterColumns.emplace_back(DataType, AFieldDefs, slotTypes[size_t(s)]);

  // The bar counts records; text and position are set once a full batch.
  TProgressScope progress(ActionCaption, count, qxaOpt_AllowCancel);

  qint32 first = 0, last = 0;
  std::optional<TSMPIDLock> lock;
  std::unique_ptr<TQXO_DF_DataRecord> reservation;
  auto removeReservation = [&] {
    if (!reservation) return;
    std::unique_ptr<TQXO_DF_DataRecord> row = std::move(reservation);
    TQXO_DF_ExecuteCommandSet set;
    link.IDCMD_RecordActionCommand(tecmd_delete, row.get(), set, work[SlotMESREG].DBTableName, QStringLiteral("SMPID"),
                                   work[SlotMESREG].ExecuteCommand->TabDef, -1, false);
    link.QXO_ExecuteCommandSet(set);
  };

  int batchCount = 0;
  // A failure of a table of too many columns gets its hint.
  auto hintTooManyColumns = [&](const EQuarloError& e) {
    if (IsTooManyColumnsError(e)) ReRaiseWithDetailRes(e, 1, MsgTooManyFieldsHint, {}, EC_QXO_Error, TooManyFieldsHelp);
  };
  // Sends rows of the data model's tables (ASources by slot; none or no rows: the table has
  // none); the commands go back to their work tables without rows, whatever the execution did.
  auto execute = [&](const std::array<TQXO_DF_RowSource*, 6>& ASources, bool AEndLater) {
    TQXO_DF_ExecuteCommandSet set;
    std::vector<int> sent;
    for (int s : modelSlots) {
      TWorkTableDef& w = work[size_t(s)];
      TQXO_DF_RowSource* rows = ASources[size_t(s)];
      if (!w.ExecuteCommand || !rows || rows->RowCount() == 0) continue;
      w.ExecuteCommand->RowSource = rows;
      set.CommandSet.push_back(std::move(w.ExecuteCommand));
      sent.push_back(s);
    }
    auto restore = [&] {
      for (size_t k = 0; k < sent.size(); ++k) {
        TWorkTableDef& w = work[size_t(sent[k])];
        w.ExecuteCommand = std::move(set.CommandSet[k]);
        w.ExecuteCommand->ClearRows();
      }
    };
    try {
      if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set, AEndLater);
    } catch (...) {
      restore();
      throw;
    }
    restore();
  };
  // The batches of a group one by one, each with its own execution: where one fails, those
  // before it stay written and its own error is raised.
  auto executeBatches = [&](TBatchGroup& AGroup) {
    std::array<int, 6> from{};
    for (size_t b = 0; b < AGroup.Ends.size(); ++b) {
      std::vector<TRowSlice> slices;
      try {
        execute(SliceSources(AGroup, from, AGroup.Ends[b], slices), false);
      } catch (const EQuarloError& e) {
        hintTooManyColumns(e);
        throw;
      }
      from = AGroup.Ends[b];
      if (OnBulkBatchWritten) OnBulkBatchWritten(AGroup.Records[b]);
    }
  };
  // Called in the handler of a group's failure: a group of one batch raises that failure (with
  // the too-many-columns hint); the batches of a larger one go again one by one.
  auto retryGroup = [&](TBatchGroup& AGroup, const EQuarloError& AError) {
    if (AGroup.Ends.size() < 2) {
      hintTooManyColumns(AError);
      throw;
    }
    executeBatches(AGroup);
  };
  // On PostgreSQL the batches of a group go to the server as one set (inside a transaction:
  // a savepoint and one COPY a table for all of them). The server writes a group while the
  // next one is made: its end waits for the next group (or the end of the run). Where a group
  // fails, its rows are gone with its savepoint, and its batches go again one by one: the
  // batches before the failing one stay written, and the failure is that batch's own, as if
  // each batch had gone alone.
  // (In a statement batch a set waits with the batch, and its failure shows there.)
  const bool grouped = link.ProviderType() == ProviderType_PostGre && !link.QXO_StatementBatchWaits();
  const int groupBatches = grouped ? qMax(1, kGroupRecords / batchSize) : 1;
  TBatchGroup group;                   // the closed batches being made (their rows: the work tables')
  std::optional<TBatchGroup> waiting;  // the group sent whose end has not been read
  // The end of the group sent before; only then does it count as written. Without one, the
  // end of the reservation row's set, where it waits.
  auto endWaiting = [&] {
    if (!waiting) {
      link.QXO_EndPendingSet();
      return;
    }
    TBatchGroup sent = std::move(*waiting);
    waiting.reset();
    try {
      link.QXO_EndPendingSet();
    } catch (const EQuarloError& e) {
      retryGroup(sent, e);
      return;
    }
    if (OnBulkBatchWritten)
      for (int records : sent.Records) OnBulkBatchWritten(records);
  };
  // The batch made so far ends; it goes to the server with its group.
  auto closeBatch = [&] {
    std::array<int, 6> ends{};
    for (size_t s = 0; s < 6; ++s) ends[s] = work[s].Rows.RowCount();
    group.Ends.push_back(ends);
    group.Records.push_back(batchCount);
    batchCount = 0;
  };
  // Sends the closed batches of the group being made (the rows of a batch not closed stay
  // out), once the group before has ended.
  auto sendGroup = [&] {
    if (group.Ends.empty()) return;
    endWaiting();
    TBatchGroup sent;
    for (size_t s = 0; s < 6; ++s) {
      sent.Rows[s] = std::move(work[s].Rows);
      work[s].Rows = TQXO_DF_FlatRows(sent.Rows[s].FieldCount());
    }
    sent.Ends = std::move(group.Ends);
    sent.Records = std::move(group.Records);
    group.Ends.clear();
    group.Records.clear();
    std::vector<TRowSlice> slices;
    try {
      execute(SliceSources(sent, {}, sent.Ends.back(), slices), true);
    } catch (const EQuarloError& e) {
      retryGroup(sent, e);
      return;
    }
    waiting = std::move(sent);
  };

  try {
    if (newSMPIDs) {
      const bool callersTransaction = link.InTransaction();
      lock.emplace(link, first);
      last = first + count;
      if (count >= 2) {
        // An otherwise empty registry row holds the end of the range while the rows go in.
        TQXO_DF_ExecuteCommandSet set;
        TQXO_DF_ExecuteCommand* cmd = set.Add();
        cmd->SQLCmd = work[SlotMESREG].ExecuteCommand->SQLCmd;
        cmd->TabDef = work[SlotMESREG].ExecuteCommand->TabDef;
        TQXO_DF_DataRecord* row = cmd->AppendRecord();
        const TQXO_DF_TabDef& defs = cmd->TabDef;
        for (int c = 0; c < defs.Count(); ++c) {
          const QString name = defs.Items(c)->FldName.toUpper();
          if (name == QStringLiteral("SMPID")) row->SetIntValue(c, last);
          if (name == QStringLiteral("DAT_TYPE")) row->SetStringValue(c, DataType.Descriptor());
        }
        // The execution frees the rows of its commands. Inside the caller's transaction the
        // server's answer is read when the first rows go out (the server writes the row while
        // they are made); a transaction of the lock's own commits it first.
        reservation = std::make_unique<TQXO_DF_DataRecord>(*row);
        link.QXO_ExecuteCommandSet(set, callersTransaction);
        if (OnSMPIDRangeReserved) OnSMPIDRangeReserved(first, last);
        // Committed, the reservation row keeps the range for the rest of the run.
        lock->Commit();
        lock.reset();
      } else if (OnSMPIDRangeReserved) {
        // One record: no reservation row; the lock stays until its row is written.
        OnSMPIDRangeReserved(first, last);
      }
    }

    for (int i = 0; i < count; ++i) {
      if (CancelRequested()) break;
      try {
        TGClass_Record& record = *ARecords[size_t(i)];
        if (DataType.Option_QuarloGUID() && record.GetValue(7).isEmpty()) record.SetValue(7, NewGuidText());
        if (newSMPIDs) {
          record.SetValueInt(2, first + i);
          BuildMESREGRecord(registrySources, descriptor, record, work[SlotMESREG].Rows);
        }
        if (sdm) {
          if (work[SlotTab01].ExecuteCommand) {
            // The database layout: without PARSMPID and QUARLOGUID, the parameters two down.
            TQXO_DF_FlatRows& rows = work[SlotTab01].Rows;
            rows.AppendRow();
            for (const TMEMClass_RecordValue* v : record.MEMValues().List()) {
              if (v->FieldIndex == 6 || v->FieldIndex == 7 || v->Value.isEmpty()) continue;
              const int column = v->FieldIndex > 7 ? v->FieldIndex - 2 : v->FieldIndex;
              if (rows.IsSet(column))
                throw EQuarloError::CreateStr(
                    QStringLiteral("Duplicate field index %1 in a command data record").arg(v->FieldIndex), EC_QXO_Error);
              rows.SetText(column, &v->Value);
            }
          }
          if (work[SlotTab02].ExecuteCommand)
            AppendParameterRows(work[SlotTab02].Rows, parameterColumns[SlotTab02], record, false,
                                *work[SlotTab02].ExtensionItems);
        } else {
          for (int slot : {int(SlotVal), int(SlotTxt), int(SlotDat)})
            if (work[size_t(slot)].ExecuteCommand)
              AppendParameterRows(work[size_t(slot)].Rows, parameterColumns[size_t(slot)], record, true,
                                  *work[size_t(slot)].ExtensionItems);
        }
        if (TGClass_ObjectDetails* details = ADatabase.ObjectDetailsMeasurements())
          details->CheckAddINVID(record.GetValue(0));
      } catch (...) {
        // The batches closed before the record stay written (a failure of theirs comes first).
        sendGroup();
        endWaiting();
        throw;
      }
      if (++batchCount == batchSize) {
        if (GAction) {
          GAction->SetActionTxt(ResStr(MsgWritingMeasurementData) + u'\n' +
                                ResStrFmt(MsgDataRecordOf, {qint32(i + 1), qint32(count)}));
          GAction->SetPosition(i + 1);
        }
        if (CancelRequested()) break;
        closeBatch();
        if (int(group.Ends.size()) >= groupBatches) sendGroup();
      }
    }
    if (batchCount > 0) closeBatch();
    sendGroup();
    endWaiting();
    if (lock) lock->Commit();
  } catch (...) {
    lock.reset();  // a record written under the lock is rolled back with it
    try {
      removeReservation();
    } catch (const std::exception&) {
      // The first error is the one the caller gets.
    }
    throw;
  }
  removeReservation();
}
