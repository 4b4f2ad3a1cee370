// Bulk writing of a loaded measurement table: six work tables (the registry, TAB01 and TAB02
// of the small data model, VAL01, TXT01 and DAT01 of the large one), each with one prepared
// insert whose data records are the rows of the current batch; the SMPID range taken under
// the database lock with its reservation row; progress and cancel once per batch.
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

QString Physical(const QString& ADescriptor) {
  return TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + ADescriptor);
}

// A refusal because a table has too many or too wide columns: the general refusal of the
// file databases, MariaDB 1117 and 1118, PostgreSQL 54011, SQLite's "too many columns".
bool IsTooWideRefusal(const EQuarloError& AError) {
  for (const char* code : {"80004005", "45d", "45e", "d2fb"})
    if (AError.HasADOError(QString::fromLatin1(code))) return true;
  return AError.Message().contains(QStringLiteral("too many columns"), Qt::CaseInsensitive);
}


// One table that may receive rows: its descriptor, the physical name, the column mapping of
// a parameter table and the prepared insert, whose data records are the pending rows.
struct TWorkTableDef {
  QString TableName;
  QString DBTableName;
  std::unique_ptr<TMesValueExtensionItems> ExtensionItems;
  std::unique_ptr<TQXO_DF_ExecuteCommand> ExecuteCommand;
};

enum : int { SlotMESREG = 0, SlotTab01 = 1, SlotTab02 = 2, SlotVal = 3, SlotTxt = 4, SlotDat = 5 };

void SetColumn(TQXO_DF_DataRecord& ARow, int AColumn, const QString& AText) {
  if (AColumn >= 0 && !AText.isEmpty()) ARow.SetStringValue(AColumn, AText);
}

bool CancelRequested() { return GAction && ActionCancelRequested; }
}  // namespace

// --- the lock of new SMPIDs

namespace {
// The record writer's lock of new SMPIDs, taken the same way (the same server locks), so
// that a bulk run and single records of another connection never take one SMPID twice: it
// opens a transaction of its own when none is open and commits it in Commit; on PostgreSQL
// a table lock of the registry in that transaction, on MariaDB a named lock of the database
// and table with a locking read of the highest SMPID. Waits are bounded.
class TBulkSMPIDLock {
 public:
  explicit TBulkSMPIDLock(TQXODatabase& ALink) : FLink(ALink) {
    const TQXO_ProviderType provider = FLink.ProviderType();
    FTable = FLink.QXO_GetSchemaTabName(Physical(QStringLiteral("MESREG")));
    CheckQualifiedSQLName(FTable);
    if (!FLink.InTransaction()) {
      FLink.QXO_BeginTransaction();
      FOwnTransaction = true;
    }
    if (provider != ProviderType_PostGre && provider != ProviderType_MySQL) return;
    try {
      if (provider == ProviderType_PostGre) {
        FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SET LOCAL lock_timeout = '%1s'").arg(LockWaitSeconds));
        FLink.QXO_FDC_ExecuteScalar(QStringLiteral("LOCK TABLE ") + FTable +
                                    QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE"));
      } else {
        FLockName = QStringLiteral("CONCAT(DATABASE(), ") + FLink.QXO_QuotedText(QStringLiteral("|") + FTable) + u')';
        const QVariant got = FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT GET_LOCK(SHA1(%1), %2)")
                                                             .arg(FLockName)
                                                             .arg(LockWaitSeconds));
        if (got.isNull() || got.toInt() != 1)
          throw EQuarloError::CreateStr(QStringLiteral("The registry of samples is locked by another connection."),
                                        EC_QXO_Error);
        FNamedLock = true;
      }
    } catch (...) {
      Release();
      throw;
    }
  }
  ~TBulkSMPIDLock() {
    try {
      Release();
    } catch (...) {
    }
  }
  TBulkSMPIDLock(const TBulkSMPIDLock&) = delete;
  TBulkSMPIDLock& operator=(const TBulkSMPIDLock&) = delete;
  qint32 NextFreeSMPID() {
    // On MariaDB a locking read: it waits for a registry row another connection wrote and
    // has not committed yet.
    const QString sql = FLink.ProviderType() == ProviderType_MySQL
                            ? QStringLiteral("SELECT SMPID FROM ") + FTable +
                                  QStringLiteral(" ORDER BY SMPID DESC LIMIT 1 FOR UPDATE")
                            : QStringLiteral("SELECT MAX(SMPID) FROM ") + FTable;
    const QVariant v = FLink.QXO_FDC_ExecuteScalar(sql);
    if (v.isNull()) return 1;
    bool ok = false;
    const qint32 highest = v.toInt(&ok);
    if (!ok)
      throw EQuarloError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()), EC_QXO_Error);
    return highest + 1;
  }
  void Commit() {
    if (FOwnTransaction) {
      FOwnTransaction = false;
      FLink.QXO_CommitTransaction();
    }
    Release();
  }

 private:
  static constexpr int LockWaitSeconds = 120;
  void Release() {
    if (FOwnTransaction) {
      FOwnTransaction = false;
      FLink.QXO_RollbackTransaction();
    }
    if (FNamedLock) {
      FNamedLock = false;
      FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT RELEASE_LOCK(SHA1(%1))").arg(FLockName));
    }
  }
  TQXODatabase& FLink;
  QString FTable, FLockName;
  bool FOwnTransaction = false;
  bool FNamedLock = false;
};
}  // namespace

// --- rows

void TGClass_DBData_Measurements::BulkRegistryRow(const TGClass_MeasurementDataType& DataType,
                                                  const TGClass_Record& ARecord, const TQXO_DF_TabDef& ADefs,
                                                  TQXO_DF_DataRecord& ARow) {
  for (int c = 0; c < ADefs.Count(); ++c) {
    const QString name = ADefs.Items(c)->FldName.toUpper();
    int field = -1;
    if (name == QStringLiteral("SMPID")) field = 2;
    else if (name == QStringLiteral("INVID")) field = 0;
    else if (name == QStringLiteral("SMPNAME")) field = 3;
    else if (name == QStringLiteral("SMPDATE")) field = 4;
    else if (name == QStringLiteral("SMPTIME")) field = 5;
    else if (name == QStringLiteral("INV_TYPE")) field = 1;
    else if (name == QStringLiteral("PARSMPID")) field = 6;
    else if (name == QStringLiteral("QUARLOGUID")) field = 7;
    if (name == QStringLiteral("DAT_TYPE"))
      SetColumn(ARow, c, DataType.Descriptor());
    else if (field >= 0)
      SetColumn(ARow, c, ARecord.GetValue(field));
  }
}

void TGClass_DBData_Measurements::BulkAppendParameterRows(TQXO_DF_ExecuteCommand& ACommand,
                                                          const TGClass_MeasurementDataType& DataType,
                                                          const TGClass_Record& ARecord, const QString& AFieldTypes,
                                                          bool AWithValues, const TMesValueExtensionItems& AItems) {
  // Only a record inside a table has the field definitions of its values.
  const TGClass_Table* table = ARecord.OwnerTable();
  const TGClass_TableStructure* structure = table ? table->TableStructure() : nullptr;
  if (!structure) return;
  const TGClass_FieldDefs* defs = structure->FieldDefs();
  const int start = 8;
  for (const TMEMClass_RecordValue* v : ARecord.MEMValues().List()) {
    if (v->FieldIndex < start || v->Value.isEmpty()) continue;
    const TGClass_FieldDef* f = v->FieldIndex < defs->Count() ? defs->Field(v->FieldIndex) : nullptr;
    if (!f || f->Field_Type().size() != 1 || !AFieldTypes.contains(f->Field_Type())) continue;
    const TMEMClass_MesValueExtension* ext = v->MesValExt();
    if (!AWithValues && !ext) continue;
    TQXO_DF_DataRecord row;
    bool extended = false;
    if (ext)
      for (int i = 0; i < AItems.Count(); ++i) {
        const TMesValueExtensionItem& item = *AItems.At(i);
        if (item.MVExt_Index < 0 || ext->GetExtensionValue(item.MVExt_Value).isEmpty()) continue;
        switch (item.MVExt_Read) {
          case mvert_integer:
            row.SetIntValue(item.MVExt_Index, ext->GetExtensionValueInt(item.MVExt_Value));
            break;
          case mvert_date:
            row.SetDateValue(item.MVExt_Index, ext->GetExtensionValueDate(item.MVExt_Value));
            break;
          case mvert_datetime:
            row.SetTimeStamp(item.MVExt_Index, ext->GetExtensionValueDateTime(item.MVExt_Value));
            break;
          case mvert_float:
          case mvert_string:
            row.SetStringValue(item.MVExt_Index, ext->GetExtensionValue(item.MVExt_Value));
            break;
          default:
            continue;
        }
        extended = true;
      }
    if (!AWithValues && !extended) continue;
    SetColumn(row, AItems.INVIDIndex, ARecord.GetValue(0));
    SetColumn(row, AItems.SMPIDIndex, ARecord.GetValue(2));
    SetColumn(row, AItems.PARAMDESCIndex,
              DataType.Descriptor() + QStringLiteral("%1").arg(f->Param_ID(), 5, 10, QLatin1Char('0')));
    if (AWithValues) SetColumn(row, AItems.VALUEIndex, v->Value);
    ACommand.AppendRecord()->Assign(row);
  }
}

// --- the run

void TGClass_DBData_Measurements::InsertMesTableData(TGClass_Database& ADatabase,
                                                     const TGClass_MeasurementDataType& DataType,
                                                     TGClass_Table& MesTable, quint16 ActionCaption,
                                                     TMESSaveOptions SaveOptions) {
  BulkWrite(ADatabase, DataType, MesTable, ActionCaption, SaveOptions, false, true);
}

void TGClass_DBData_Measurements::BulkWrite(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& DataType,
                                            TGClass_Table& MesTable, quint16 ActionCaption,
                                            TMESSaveOptions SaveOptions, bool AWriteRegistry, bool AShowProgress) {
  const int count = MesTable.RecordCount();
  if (count == 0) return;
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(DataType);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const bool newSMPIDs = SaveOptions & (1u << msop_NewSMPID);
  const bool registry = newSMPIDs || AWriteRegistry;
  const bool sdm = DataType.Option_SDM();

  // The work tables, in slot order; a table the database does not know stays unused.
  std::array<TWorkTableDef, 6> work;
  const std::array<QString, 6> descriptors{QStringLiteral("MESREG"), DataType.INFO_TableTab01(),
                                           DataType.INFO_TableTab02(), DataType.INFO_TableTabVal(),
                                           DataType.INFO_TableTabTxt(), DataType.INFO_TableTabDat()};
  for (int s = 0; s < 6; ++s) {
    TWorkTableDef& w = work[size_t(s)];
    w.TableName = descriptors[size_t(s)];
    w.DBTableName = Physical(w.TableName);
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
    if (s >= SlotTab02) {
      w.ExtensionItems = std::make_unique<TMesValueExtensionItems>();
      ADatabase.MEASUREMENTS_CMD_LDMMapping(w.TableName, *w.ExtensionItems);
    }
  }
  if (registry && !work[SlotMESREG].ExecuteCommand)
    throw EQuarloError::CreateStr(QStringLiteral("The database has no sample registry MES_MESREG."), EC_QXO_Error);

  const int batchSize = link.SupportArrayDML() ? (sdm ? BulkBatchArraySDM : BulkBatchArrayLDM) : BulkBatchSingle;
  std::vector<int> modelSlots;
  if (registry) modelSlots.push_back(SlotMESREG);
  if (sdm)
    modelSlots.insert(modelSlots.end(), {SlotTab01, SlotTab02});
  else
    modelSlots.insert(modelSlots.end(), {SlotVal, SlotTxt, SlotDat});

  // The bar counts batches: the window moves one step a batch.
  std::optional<TProgressScope> progress;
  if (AShowProgress) progress.emplace(ActionCaption, (count + batchSize - 1) / batchSize, qxaOpt_AllowCancel);

  qint32 first = 0, last = 0;
  std::optional<TBulkSMPIDLock> lock;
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
  // Sends the pending rows of the data model's tables; the commands go back to their work
  // tables without rows, whatever the execution did.
  auto flush = [&] {
    TQXO_DF_ExecuteCommandSet set;
    std::vector<int> sent;
    for (int s : modelSlots) {
      TWorkTableDef& w = work[size_t(s)];
      if (!w.ExecuteCommand || w.ExecuteCommand->DataRecords.empty()) continue;
      set.CommandSet.push_back(std::move(w.ExecuteCommand));
      sent.push_back(s);
    }
    auto restore = [&] {
      for (size_t k = 0; k < sent.size(); ++k) {
        work[size_t(sent[k])].ExecuteCommand = std::move(set.CommandSet[k]);
        work[size_t(sent[k])].ExecuteCommand->DataRecords.clear();
      }
    };
    try {
      if (!set.CommandSet.empty()) link.QXO_ExecuteCommandSet(set);
    } catch (const EQuarloError& e) {
      restore();
      if (IsTooWideRefusal(e))
        ReRaiseWithDetailRes(e, 1, MsgTooManyFieldsHint, {}, EC_QXO_Error, TooManyFieldsHelp);
      throw;
    } catch (...) {
      restore();
      throw;
    }
    restore();
    if (OnBulkBatchWritten) OnBulkBatchWritten(batchCount);
    batchCount = 0;
  };

  try {
    if (newSMPIDs) {
      lock.emplace(link);
      first = lock->NextFreeSMPID();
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
        // The execution frees the rows of its commands.
        reservation = std::make_unique<TQXO_DF_DataRecord>(*row);
        link.QXO_ExecuteCommandSet(set);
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
      TGClass_Record& record = *MesTable.GetRecord(i);
      if (DataType.Option_QuarloGUID() && record.GetValue(7).isEmpty()) record.SetValue(7, NewGuidText());
      if (newSMPIDs) record.SetValueInt(2, first + i);
      if (registry)
        BulkRegistryRow(DataType, record, work[SlotMESREG].ExecuteCommand->TabDef,
                        *work[SlotMESREG].ExecuteCommand->AppendRecord());
      if (sdm) {
        if (TQXO_DF_ExecuteCommand* cmd = work[SlotTab01].ExecuteCommand.get()) {
          // The database layout: without PARSMPID and QUARLOGUID, the parameters two down.
          TQXO_DF_DataRecord* row = cmd->AppendRecord();
          for (const TMEMClass_RecordValue* v : record.MEMValues().List()) {
            if (v->FieldIndex == 6 || v->FieldIndex == 7 || v->Value.isEmpty()) continue;
            const int column = v->FieldIndex > 7 ? v->FieldIndex - 2 : v->FieldIndex;
            if (!row->ColEntries.emplace(column, v->Value).second)
              throw EQuarloError::CreateStr(
                  QStringLiteral("Duplicate field index %1 in a command data record").arg(v->FieldIndex), EC_QXO_Error);
          }
        }
        if (TQXO_DF_ExecuteCommand* cmd = work[SlotTab02].ExecuteCommand.get())
          BulkAppendParameterRows(*cmd, DataType, record, QStringLiteral("NCM"), false, *work[SlotTab02].ExtensionItems);
      } else {
        const std::array<std::pair<int, const char*>, 3> tables{{{SlotVal, "N"}, {SlotTxt, "CM"}, {SlotDat, "D"}}};
        for (const auto& [slot, types] : tables)
          if (TQXO_DF_ExecuteCommand* cmd = work[size_t(slot)].ExecuteCommand.get())
            BulkAppendParameterRows(*cmd, DataType, record, QString::fromLatin1(types), true,
                                    *work[size_t(slot)].ExtensionItems);
      }
      if (TGClass_ObjectDetails* details = ADatabase.ObjectDetailsMeasurements())
        details->CheckAddINVID(record.GetValue(0));
      if (++batchCount == batchSize) {
        if (AShowProgress)
          TProgressScope::Step(ResStr(MsgWritingMeasurementData) + u'\n' +
                               ResStrFmt(MsgDataRecordOf, {qint32(i + 1), qint32(count)}));
        if (CancelRequested()) break;
        flush();
      }
    }
    if (batchCount > 0) flush();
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
