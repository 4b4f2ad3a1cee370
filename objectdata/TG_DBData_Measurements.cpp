// The measurement data of a measuring point: the storage layout of a data type's records
// (registry, small and large data model), the single-record writer, the lock under which new
// sample numbers are taken, and the deletion of a project's measurements.
//
// What reaches SQL from a record or a caller goes in bound (the rows of the commands) or as a
// checked literal: an SMPID only as an integer converted strictly from its text, a project id
// only as a quoted text literal whose wildcard characters are escaped, table names only after
// the identifier check.
#include "objectdata/TG_DBData_Measurements.h"

#include <QCoreApplication>
#include <optional>
#include <stdexcept>

#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/StoredDates.h"
#include "base/SysErrors.h"
#include "base/SysFormat.h"
#include "database/QXO_BASE.h"
#include "database/QXO_PGNative.h"
#include "database/QXO_PGNativeSteps.h"
#include "database/QXO_TypesAndConsts.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectDetails.h"
#include "project/TG_ProjectIdentifierRows.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgTooManyDataFields = 5166;
constexpr qint32 HelpTooManyDataFields = 8627;
constexpr quint16 MsgLockedDataRecord = 2526;
// This descriptor serves twice: it finds the registry's table structure, and MesPhysicalTableName
// builds the physical table name from it.
const QString kRegistry = QStringLiteral("MESREG");
// How long a writer waits for the lock of another connection (seconds): the named lock on
// MariaDB, the table lock on PostgreSQL.
constexpr int kLockWaitSeconds = 120;

// The error of a statement that failed through the client library, in the words and with the
// detail lines the database layer gives the same failure through Qt's PostgreSQL driver: the
// server's message, its code in brackets and the driver's own line, the code first.
[[noreturn]] void RaiseAsQtDriver(const TQXOPGError& AError) {
  const QString text = AError.Message + QStringLiteral("\n(") + AError.SQLState + QStringLiteral(") QPSQL: ") +
                       QCoreApplication::translate("QPSQLResult", "Unable to create query");
  QStringList lines;
  bool ok = false;
  // The SQLSTATE is read as a decimal number and written in hexadecimal, the form
  // IsTooManyColumnsError compares: "54011" becomes "d2fb". A state with letters, such as "42P01",
  // does not convert and stays as it is.
  const qlonglong code = AError.SQLState.toLongLong(&ok);
  if (!AError.SQLState.isEmpty())
    lines.append((ok ? QString::number(code, 16) : AError.SQLState) + QStringLiteral(": ") + text);
  lines.append(text);
  EQuarloError e = EQuarloError::CreateList(lines);
  e.SetErrorCategorie(EC_QXO_Error);
  throw e;
}

// The statement that reads the highest SMPID of the registry ATable. On MariaDB a locking
// read: it sees the newest committed rows and waits for a row another connection wrote and
// has not committed yet.
QString HighestSMPIDSQL(TQXO_ProviderType AProvider, const QString& ATable) {
  // On an empty registry MAX gives one row holding null, while the MariaDB form gives no row at
  // all.
  return AProvider == ProviderType_MySQL
             ? QStringLiteral("SELECT SMPID FROM ") + ATable + QStringLiteral(" ORDER BY SMPID DESC LIMIT 1 FOR UPDATE")
             : QStringLiteral("SELECT MAX(SMPID) FROM ") + ATable;
}

// The SMPID after the highest one read (none: an empty registry).
qint32 NextFreeOf(const std::optional<QString>& AHighest) {
  // An empty registry starts at 1; a highest SMPID of "41" gives 42.
  if (!AHighest) return 1;
  bool ok = false;
  const qint32 highest = AHighest->toInt(&ok);
  // A text that is no 32-bit integer stops the save here instead of passing for an empty registry,
  // which would hand out 1 again.
  if (!ok) throw EConvertError(Format(QStringLiteral("'%s' is not a valid integer value"), {*AHighest}));
  return highest + 1;
}

// The SMPID of a record as an integer; any other text is a conversion error, so that it can
// stand in a statement as a literal.
qint32 SMPIDOf(const TGClass_Record& ARecord) {
  // Field 2 of a record is its SMPID. Blanks around the number are accepted (" 17 " gives 17), but
  // the error quotes the text as it was stored.
  const QString text = ARecord.GetValue(2).trimmed();
  bool ok = false;
  const qint32 v = text.toInt(&ok);
  if (!ok) throw EConvertError(Format(QStringLiteral("'%s' is not a valid integer value"), {ARecord.GetValue(2)}));
  return v;
}

// A database without structures and an unknown descriptor raise the same error, so callers need no
// null check. The result refers to the database's own structure: copy it, as AssignToDFTabDef does
// for the callers here, before changing a column.
const TGClass_TableStructure& DatabaseStructure(const TGClass_Database& ADatabase, const QString& ADescriptor) {
  const TGClass_TableStructures* all = ADatabase.DatabaseStructures();
  const TGClass_TableStructure* s = all ? all->TableStructureByDescriptor(ADescriptor) : nullptr;
  if (!s) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {ADescriptor}, EC_DataStructureError);
  return *s;
}
}  // namespace

// The base class is set up first. The list of calculated data types is sorted and ignores
// duplicates, so a name added twice stands in it once.
void TGClass_DBData_Measurements::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FCalculatedDataTypes = std::make_unique<TStringList>();
  FCalculatedDataTypes->SetSorted(true);
  FCalculatedDataTypes->SetDuplicates(dupIgnore);
  FFormulaActions = std::make_unique<TStringList>();
  FCalcFormulasResults = TGClass_CalcFormulas::CreateRoot();
}

// Releases in the reverse order of InitRuntime, with the base class last.
void TGClass_DBData_Measurements::FreeRuntime() {
  FCalcFormulasResults.reset();
  FFormulaActions.reset();
  FCalculatedDataTypes.reset();
  TG_Quarlo::FreeRuntime();
}

// ---------------------------------------------------------------------------------------
// The storage layout

QString TGClass_DBData_Measurements::MesPhysicalTableName(const QString& ADescriptor) {
  // A table name cannot be bound as a parameter and is joined into the statement text, so the
  // finished name is checked, prefix included, before any caller gets it.
  const QString name = TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("MES_") + ADescriptor);
  CheckSQLIdentifier(name);
  return name;
}

// The small model has two tables, the large one three. The registry is not among them, so a
// deletion has to add it separately, as MesRecordAction does.
QStringList TGClass_DBData_Measurements::MesDataModelTables(const TGClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_SDM()) return {ADataType.INFO_TableTab01(), ADataType.INFO_TableTab02()};
  return {ADataType.INFO_TableTabVal(), ADataType.INFO_TableTabTxt(), ADataType.INFO_TableTabDat()};
}

// Each entry gives a table, the field type letters it takes and whether its rows carry the value.
// In the small model the values stand in the first table, so the second gets rows for value
// extensions alone. In the large model the letter picks the table: a field of type "M" goes to the
// text table and to no other.
QList<TGClass_DBData_Measurements::TMesParameterTable> TGClass_DBData_Measurements::MesParameterTables(
    const TGClass_MeasurementDataType& ADataType) {
  if (ADataType.Option_SDM()) return {{ADataType.INFO_TableTab02(), QStringLiteral("NCM"), false}};
  return {{ADataType.INFO_TableTabVal(), QStringLiteral("N"), true},
          {ADataType.INFO_TableTabTxt(), QStringLiteral("CM"), true},
          {ADataType.INFO_TableTabDat(), QStringLiteral("D"), true}};
}

// Gives the registry columns to write: those of the database's registry that the system structure
// also knows, in the database's order. A column that only the database has is left out of the
// statements. MESREGSources and the row builders count positions in this result, so its order must
// not change between them.
TQXO_DF_TabDef TGClass_DBData_Measurements::MesRegistryColumns(const TGClass_Database& ADatabase,
                                                               const TGClass_MeasurementDataType& ADataType) {
  const TGClass_TableStructure* system = SharedSystemStructures().GetSystemStructure(kRegistry);
  if (!system) throw EQuarloError::CreateResFmt(QX_SystemStructureUnknown, {kRegistry}, EC_DataStructureError);
  QStringList names;
  for (int i = 0; i < system->FieldDefs()->Count(); ++i) names << system->FieldDefs()->Field(i)->Field_Name();
  // The parent sample and the GUID are written just for data types that need the registry
  // extension; for the others both columns stay out even where the database has them.
  if (ADataType.INFO_NeedMESREGExtension()) names << QStringLiteral("PARSMPID") << QStringLiteral("QUARLOGUID");
  TQXO_DF_TabDef all;
  DatabaseStructure(ADatabase, kRegistry).FieldDefs()->AssignToDFTabDef(all);
  const bool stamp = ADataType.INFO_UseTimeStamp();
  TQXO_DF_TabDef columns;
  for (int i = 0; i < all.Count(); ++i) {
    const TQXO_DF_FldEntry& f = *all.Items(i);
    if (!names.contains(f.FldName, Qt::CaseInsensitive)) continue;
    TQXO_DF_FldEntry* added = columns.Add(f);
    // A copy: the database's own registry structure keeps its declaration.
    if (f.FldName.compare(QLatin1String("SMPDATE"), Qt::CaseInsensitive) == 0) {
      // The type of SMPDATE follows the data type, not the database's declaration: date and time
      // for data types with time stamps, the date alone for the rest.
      added->FldType = stamp ? quardft_TimeStamp : quardft_Date;
      added->FldBDETyp = stamp ? ftDateTime : ftDate;
    }
  }
  return columns;
}

// Maps each registry column to the record field that fills it, since the two orders differ: the
// columns DAT_TYPE, SMPID, INVID give RegistryDataType, 2, 0. A column with no source keeps -1 and
// is skipped by the row builders. The result depends on the columns alone, so one call can serve
// many records.
std::vector<int> TGClass_DBData_Measurements::MESREGSources(const TQXO_DF_TabDef& AColumns) {
  static const QList<std::pair<QString, int>> sources{
      {QStringLiteral("SMPID"), 2},   {QStringLiteral("INVID"), 0},    {QStringLiteral("SMPNAME"), 3},
      {QStringLiteral("SMPDATE"), 4}, {QStringLiteral("SMPTIME"), 5},  {QStringLiteral("INV_TYPE"), 1},
      {QStringLiteral("PARSMPID"), 6}, {QStringLiteral("QUARLOGUID"), 7}};
  std::vector<int> result(size_t(AColumns.Count()), -1);
  for (int i = 0; i < AColumns.Count(); ++i) {
    const QString& name = AColumns.Items(i)->FldName;
    if (name.compare(QLatin1String("DAT_TYPE"), Qt::CaseInsensitive) == 0) {
      result[size_t(i)] = RegistryDataType;
      continue;
    }
    for (const auto& [column, field] : sources)
      if (name.compare(column, Qt::CaseInsensitive) == 0) {
        result[size_t(i)] = field;
        break;
      }
  }
  return result;
}

// Fills ARow from one record by the prepared sources. Whatever the row held before is dropped, so
// a caller may reuse it for the next record.
void TGClass_DBData_Measurements::BuildMESREGRecord(const std::vector<int>& ASources,
                                                    const TGClass_MeasurementDataType& ADataType,
                                                    const TGClass_Record& ARecord, TQXO_DF_DataRecord& ARow) {
  ARow.ColEntries.clear();
  for (size_t i = 0; i < ASources.size(); ++i) {
    const int source = ASources[i];
    // DAT_TYPE has no field in the record; its value is the descriptor of the data type.
    if (source == RegistryDataType) {
      ARow.SetStringValue(int(i), ADataType.Descriptor());
    } else if (source >= 0) {
      const QString v = ARecord.GetValue(source);
      // An empty value makes no entry, so its column stays unset instead of receiving an empty
      // text. The column numbers rise through the loop, which makes the end the right hint for the
      // insertion.
      if (!v.isEmpty()) ARow.ColEntries.emplace_hint(ARow.ColEntries.end(), int(i), v);
    }
  }
}

// The same mapping for bulk rows: appends one row and hands over the addresses of the descriptor
// and of the record's texts. A field for which the record holds no value leaves its column unset.
void TGClass_DBData_Measurements::BuildMESREGRecord(const std::vector<int>& ASources, const QString& ADescriptor,
                                                    const TGClass_Record& ARecord, TQXO_DF_FlatRows& ARows) {
  ARows.AppendRow();
  for (size_t i = 0; i < ASources.size(); ++i) {
    const int source = ASources[i];
    if (source == RegistryDataType) {
      // The descriptor comes in as a reference to the caller's text, whose address is passed on
      // here.
      ARows.SetText(int(i), &ADescriptor);
    } else if (source >= 0 && source <= 0xFFFF) {
      // GetRecordValue takes a 16-bit index. The upper bound in the condition keeps a larger
      // source from being cut down to the number of another field.
      if (const TMEMClass_RecordValue* v = ARecord.MEMValues().GetRecordValue(quint16(source)))
        ARows.SetText(int(i), &v->Value);
    }
  }
}

// For a single row: the sources are worked out anew on each call. A loop over many records should
// call MESREGSources once and use one of the other overloads.
void TGClass_DBData_Measurements::BuildMESREGRecord(const TQXO_DF_TabDef& AColumns,
                                                    const TGClass_MeasurementDataType& ADataType,
                                                    const TGClass_Record& ARecord, TQXO_DF_DataRecord& ARow) {
  BuildMESREGRecord(MESREGSources(AColumns), ADataType, ARecord, ARow);
}

bool TGClass_DBData_Measurements::IsTooManyColumnsError(const EQuarloError& AError) {
  // The native codes as the connection reports them (in hexadecimal): MariaDB 1117 and 1118,
  // PostgreSQL 54011.
  for (const char* code : {"80004005", "45d", "45e", "d2fb"})
    if (AError.HasADOError(QString::fromLatin1(code))) return true;
  // An error without one of these codes is still recognised by its wording, first in the message
  // and then in each detail line.
  if (AError.Message().contains(QLatin1String("too many columns"), Qt::CaseInsensitive)) return true;
  for (const QString& line : AError.Errors())
    if (line.contains(QLatin1String("too many columns"), Qt::CaseInsensitive)) return true;
  return false;
}

// ---------------------------------------------------------------------------------------
// New sample numbers

qint32 TGClass_DBData_Measurements::GetNextFreeSMPID(TGClass_Database& ADatabase) {
  // No TSMPIDLock is taken on this path. MesRecordAction gets the numbers for its new rows through
  // the lock instead.
  return ADatabase.QXODatabase()->GetFreeID(MesPhysicalTableName(kRegistry), QStringLiteral("SMPID"));
}

TGClass_DBData_Measurements::TSMPIDLock::TSMPIDLock(TQXODatabase& ALink) : FLink(ALink) { Take(nullptr); }

// Also returns the next free SMPID, read under the lock, in ANextFree. The number is to be used
// before Commit or the end of this object, since other writers may go on after that.
TGClass_DBData_Measurements::TSMPIDLock::TSMPIDLock(TQXODatabase& ALink, qint32& ANextFree) : FLink(ALink) {
  Take(&ANextFree);
}

// Opens a transaction where none is running, takes the lock the server offers and, when ANextFree
// is given, reads the next number under it. The transaction must come first: on PostgreSQL both
// the table lock and SET LOCAL last until its end.
void TGClass_DBData_Measurements::TSMPIDLock::Take(qint32* ANextFree) {
  const TQXO_ProviderType provider = FLink.ProviderType();
  const QString table = FLink.QXO_GetSchemaTabName(MesPhysicalTableName(kRegistry));
  // The qualified name goes into the lock and select statements as text, so it is checked before
  // the first of them is built.
  CheckQualifiedSQLName(table);
  // The number is read and its rows written in one transaction on every server.
  if (!FLink.InTransaction()) {
    // The flag is set after the transaction has begun, so a failed begin leaves nothing to roll
    // back. A transaction the caller had already opened is not marked, and Commit and Release
    // leave it to the caller.
    FLink.QXO_BeginTransaction();
    FOwnTransaction = true;
  }
  try {
    if (provider != ProviderType_PostGre && provider != ProviderType_MySQL) {
      // No lock: a number that cannot be read gives the transaction back all the same.
      if (ANextFree) *ANextFree = NextFreeSMPID();
      return;
    }
    if (provider == ProviderType_PostGre) {
      // Conflicts with itself and with every writer of the registry; held to the end of the
      // transaction, so that the row written under it is visible to the next one. The wait is
      // bounded for the rest of the transaction.
      const QString timeout = QStringLiteral("SET LOCAL lock_timeout = '") + QString::number(kLockWaitSeconds) +
                              QStringLiteral("s'");
      const QString lockTable = QStringLiteral("LOCK TABLE ") + table + QStringLiteral(" IN SHARE ROW EXCLUSIVE MODE");
      // Both in one round trip through the client library where it is at hand; a failure
      // reads as that of the statement through Qt's driver.
      // Asked for, the highest SMPID is read in the same text, after the lock.
      const QSqlDatabase native = FLink.NativeFDConnection();
      // The client library takes the statements as one text, in the order timeout, lock, highest
      // SMPID. The timeout has to precede the lock to limit the wait for it, and the number has to
      // follow the lock, or another writer could take the same one in between.
      if (std::optional<TQXOPGNative> pg = TQXOPGNative::For(native)) {
        TQXOPGError error;
        const QString text = timeout + QStringLiteral("; ") + lockTable;
        if (ANextFree) {
          std::optional<QString> highest;
          if (!QXO_PGExecuteReadValue(native, (text + QStringLiteral("; ") + HighestSMPIDSQL(provider, table)).toUtf8(),
                                      highest, error))
            RaiseAsQtDriver(error);
          *ANextFree = NextFreeOf(highest);
          // The number has been read already; clearing the pointer keeps the common read at the
          // end of the block from querying it a second time.
          ANextFree = nullptr;
        } else if (!pg->ExecuteDirect(text.toUtf8(), error)) {
          RaiseAsQtDriver(error);
        }
      } else {
        // Without the client library the same two statements go one by one, and the number is read
        // below.
        FLink.QXO_FDC_ExecuteScalar(timeout);
        FLink.QXO_FDC_ExecuteScalar(lockTable);
      }
    } else {
      // Named locks belong to the server: the name holds the database and the table.
      FLockName = QStringLiteral("CONCAT(DATABASE(), ") + FLink.QXO_QuotedText(QStringLiteral("|") + table) + u')';
      const QVariant got = FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT GET_LOCK(SHA1(") + FLockName +
                                                       QStringLiteral("), ") + QString::number(kLockWaitSeconds) +
                                                       u')');
      // "Locked data record": another connection held the lock for the whole wait.
      if (got.isNull() || got.toInt() != 1) throw EQuarloError::CreateRes(MsgLockedDataRecord, EC_QXO_Error);
      // Set only once the lock is held, so that Release does not try to free one this connection
      // never got.
      FNamedLock = true;
    }
    // Reached with the lock held on MariaDB and on PostgreSQL without the client library; reading
    // earlier would let two writers get the same number.
    if (ANextFree) *ANextFree = NextFreeSMPID();
  } catch (...) {
    // Take runs inside the constructors, and an object whose constructor throws gets no destructor
    // call. The transaction and the named lock must therefore be given back here.
    Release();
    throw;
  }
}

// Without a preceding Commit this rolls back a transaction the lock opened. Errors are swallowed
// because an exception leaving a destructor, above all during the handling of another one, would
// end the program.
TGClass_DBData_Measurements::TSMPIDLock::~TSMPIDLock() {
  try {
    Release();
  } catch (...) {
  }
}

// Takes no lock itself: the number is reliable only while the lock of this object is held. A null
// result counts as an empty registry and gives 1.
qint32 TGClass_DBData_Measurements::TSMPIDLock::NextFreeSMPID() {
  const QString table = FLink.QXO_GetSchemaTabName(MesPhysicalTableName(kRegistry));
  const QVariant v = FLink.QXO_FDC_ExecuteScalar(HighestSMPIDSQL(FLink.ProviderType(), table));
  return NextFreeOf(v.isNull() ? std::nullopt : std::optional<QString>(v.toString()));
}

// Call this after the rows with the new number have been written. The flag is cleared before the
// commit, so if the commit throws, the destructor does not attempt a rollback as well but still
// frees the named lock.
void TGClass_DBData_Measurements::TSMPIDLock::Commit() {
  if (FOwnTransaction) {
    FOwnTransaction = false;
    FLink.QXO_CommitTransaction();
  }
  // The named lock is freed after the commit, so that the next writer already sees the new rows
  // when it reads the highest SMPID.
  Release();
}

// Can be called repeatedly: each flag is cleared before its statement runs, so the destructor's
// call after a Commit finds nothing to do. The rollback comes before the unlocking, which keeps
// other writers out until the rows are gone.
void TGClass_DBData_Measurements::TSMPIDLock::Release() {
  if (FOwnTransaction) {
    FOwnTransaction = false;
    FLink.QXO_RollbackTransaction();
  }
  if (FNamedLock) {
    FNamedLock = false;
    FLink.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT RELEASE_LOCK(SHA1(") + FLockName + QStringLiteral("))"));
  }
}

// ---------------------------------------------------------------------------------------
// Commands

void TGClass_DBData_Measurements::AddDeleteBySMPIDCommand(TGClass_Database& ADatabase,
                                                          TQXO_DF_ExecuteCommandSet& ACommandSet,
                                                          const QString& ADescriptor, qint32 ASMPID) {
  TQXO_DF_ExecuteCommand* cmd = ACommandSet.Add();
  // The SMPID arrives as an integer, so its digits can stand in the text without being bound.
  cmd->SQLCmd = QStringLiteral("DELETE FROM ") +
                ADatabase.QXODatabase()->QXO_GetSchemaTabName(MesPhysicalTableName(ADescriptor)) +
                QStringLiteral(" WHERE SMPID = ") + QString::number(ASMPID);
}

// Adds the registry command for one record, with SMPID as the key column. The record must already
// carry its final SMPID, because the row is built here and not when the set is executed.
TQXO_DF_ExecuteCommand* TGClass_DBData_Measurements::AddMESREGCommand(TGClass_Database& ADatabase,
                                                                      TQXO_DF_ExecuteCommandSet& ACommandSet,
                                                                      const TGClass_MeasurementDataType& ADataType,
                                                                      const TGClass_Record& ARecord,
                                                                      TExeCmdAction ACmdAction) {
  const TQXO_DF_TabDef columns = MesRegistryColumns(ADatabase, ADataType);
  TQXO_DF_DataRecord row;
  BuildMESREGRecord(columns, ADataType, ARecord, row);
  return ADatabase.QXODatabase()->IDCMD_RecordActionCommand(ACmdAction, &row, ACommandSet,
                                                            MesPhysicalTableName(kRegistry), QStringLiteral("SMPID"),
                                                            columns, -1, false);
}

// Adds an insert command that has no rows yet; AppendParameterRows fills it by the column
// positions in AItems. It is an insert for updates too, where WriteParameterTable has put a
// deletion of the old rows before it. The result can be null, which the caller tests.
TQXO_DF_ExecuteCommand* TGClass_DBData_Measurements::AddParameterRowsCommand(TGClass_Database& ADatabase,
                                                                             TQXO_DF_ExecuteCommandSet& ACommandSet,
                                                                             const QString& ATableDescriptor,
                                                                             TMesValueExtensionItems& AItems) {
  TQXO_DF_TabDef columns;
  DatabaseStructure(ADatabase, ATableDescriptor).FieldDefs()->AssignToDFTabDef(columns);
  ADatabase.MEASUREMENTS_CMD_LDMMapping(ATableDescriptor, AItems);
  return ADatabase.QXODatabase()->IDCMD_RecordActionCommand(tecmd_insert, nullptr, ACommandSet,
                                                            MesPhysicalTableName(ATableDescriptor),
                                                            QStringLiteral("SMPID"), columns, -1, false);
}

// Remembers for one table which fields are parameters of the wanted types, so that field
// definitions are looked up once per field and not once per value. State 0 means not looked up
// yet, 1 wanted and 2 not wanted. Without field definitions the size is 0 and every field is
// refused.
TGClass_DBData_Measurements::TParameterColumns::TParameterColumns(const TGClass_MeasurementDataType& ADataType,
                                                                  const TGClass_FieldDefs* ADefs,
                                                                  const QString& AFieldTypes)
    : FDataType(ADataType), FDefs(ADefs), FFieldTypes(AFieldTypes) {
  const int count = ADefs ? ADefs->Count() : 0;
  FState.assign(size_t(count), 0);
  FDescs.resize(size_t(count));
}

// Gives the parameter identifier of a field, or nullptr when the field gets no row: a registry
// field before the first parameter, an index past the definitions or a type not asked for. The
// pointer leads into FDescs, which keeps its size after construction, so it holds while this
// object lives.
const QString* TGClass_DBData_Measurements::TParameterColumns::ParamDesc(int AFieldIndex) {
  if (AFieldIndex < TGClass_MeasurementDataType::MESPARAM_DATATYPE_ParameterStart() || AFieldIndex >= int(FState.size()))
    return nullptr;
  qint8& state = FState[size_t(AFieldIndex)];
  if (state == 0) {
    const TGClass_FieldDef* f = FDefs->Field(AFieldIndex);
    const QString type = f ? f->Field_Type() : QString();
    // The type must be exactly one of the letters. An empty type, a longer one or a missing
    // definition is marked 2 and not examined again.
    state = type.size() == 1 && FFieldTypes.contains(type[0]) ? 1 : 2;
    if (state == 1) FDescs[size_t(AFieldIndex)] = f->GetParamDesc(FDataType.Descriptor());
  }
  return state == 1 ? &FDescs[size_t(AFieldIndex)] : nullptr;
}

// For a single record: builds the field lookup from the table's structure and drops it afterwards.
// A table without a structure adds no rows. For many records, share one TParameterColumns through
// the next overload.
void TGClass_DBData_Measurements::AppendParameterRows(TQXO_DF_ExecuteCommand& ACommand,
                                                      const TGClass_MeasurementDataType& ADataType,
                                                      const TGClass_Table& ATable, const TGClass_Record& ARecord,
                                                      const QString& AFieldTypes, bool AWithValues,
                                                      const TMesValueExtensionItems& AItems) {
  const TGClass_TableStructure* structure = ATable.GetTableStructure();
  const TGClass_FieldDefs* defs = structure ? structure->FieldDefs() : nullptr;
  if (!defs) return;
  TParameterColumns columns(ADataType, defs, AFieldTypes);
  AppendParameterRows(ACommand, columns, ARecord, AWithValues, AItems);
}

// Adds one row per non-empty value whose field AColumns accepts. With AWithValues such a value
// gets its row even without extensions; otherwise the row stays only if at least one extension was
// written to it. Three values of which one has a filled extension give three rows in the first
// case and one in the second.
void TGClass_DBData_Measurements::AppendParameterRows(TQXO_DF_ExecuteCommand& ACommand, TParameterColumns& AColumns,
                                                      const TGClass_Record& ARecord, bool AWithValues,
                                                      const TMesValueExtensionItems& AItems) {
  QString invid, smpid;
  bool keysRead = false;
  for (const TMEMClass_RecordValue* v : ARecord.MEMValues().List()) {
    if (v->Value.isEmpty()) continue;
    const QString* paramDesc = AColumns.ParamDesc(v->FieldIndex);
    if (!paramDesc) continue;
    const TMEMClass_MesValueExtension* ext = v->MesValExt();
    if (!AWithValues && !ext) continue;
    // The row is added before it is known to be needed, because the extensions are written
    // straight into it; it is taken back below if none was.
    TQXO_DF_DataRecord* row = ACommand.AppendRecord();
    bool extensionWritten = false;
    if (ext) {
      for (const TMesValueExtensionItem* item : AItems.List()) {
        // A negative index means that the table has no column for this extension. Empty extensions
        // are passed over too, so they do not keep a row alive.
        if (item->MVExt_Index < 0 || ext->GetExtensionValue(item->MVExt_Value).isEmpty()) continue;
        switch (item->MVExt_Read) {
          case mvert_integer:
            row->SetIntValue(item->MVExt_Index, ext->GetExtensionValueInt(item->MVExt_Value));
            break;
          case mvert_date:
            row->SetDateValue(item->MVExt_Index, ext->GetExtensionValueDate(item->MVExt_Value));
            break;
          case mvert_datetime:
            row->SetTimeStamp(item->MVExt_Index, ext->GetExtensionValueDateTime(item->MVExt_Value));
            break;
          case mvert_float:
          case mvert_string:
            row->SetStringValue(item->MVExt_Index, ext->GetExtensionValue(item->MVExt_Value));
            break;
          default:
            // This continues the loop over the items and so skips the line that marks an extension
            // as written: an item of another kind does not justify a row.
            continue;
        }
        extensionWritten = true;
      }
    }
    if (!AWithValues && !extensionWritten) {
      ACommand.DataRecords.pop_back();
      continue;
    }
    // INVID and SMPID are the same for all rows of a record, so they are read once, and not at all
    // for a record that yields no row.
    if (!keysRead) {
      invid = ARecord.GetValue(0);
      smpid = ARecord.GetValue(2);
      keysRead = true;
    }
    row->SetStringValue(AItems.INVIDIndex, invid);
    row->SetStringValue(AItems.SMPIDIndex, smpid);
    row->SetStringValue(AItems.PARAMDESCIndex, *paramDesc);
    if (AWithValues) row->SetStringValue(AItems.VALUEIndex, v->Value);
  }
}

// The bulk form of the method above: it must choose the same rows and write the same texts, so a
// change to one belongs in the other. Texts of the record and of the lookup go in by address
// through SetText, converted extensions by value through SetOwnText and SetOwnInt.
void TGClass_DBData_Measurements::AppendParameterRows(TQXO_DF_FlatRows& ARows, TParameterColumns& AColumns,
                                                      const TGClass_Record& ARecord, bool AWithValues,
                                                      const TMesValueExtensionItems& AItems) {
  const QString* invid = nullptr;
  const QString* smpid = nullptr;
  bool keysRead = false;
  for (const TMEMClass_RecordValue* v : ARecord.MEMValues().List()) {
    if (v->Value.isEmpty()) continue;
    const QString* paramDesc = AColumns.ParamDesc(v->FieldIndex);
    if (!paramDesc) continue;
    const TMEMClass_MesValueExtension* ext = v->MesValExt();
    if (!AWithValues && !ext) continue;
    ARows.AppendRow();
    bool extensionWritten = false;
    if (ext) {
      // The texts of the data record's setters: integers as numbers, dates and time stamps
      // as stored texts, nothing for a zero date.
      for (const TMesValueExtensionItem* item : AItems.List()) {
        if (item->MVExt_Index < 0 || ext->GetExtensionValue(item->MVExt_Value).isEmpty()) continue;
        switch (item->MVExt_Read) {
          case mvert_integer:
            ARows.SetOwnInt(item->MVExt_Index, ext->GetExtensionValueInt(item->MVExt_Value));
            break;
          case mvert_date: {
            const TDateTime d = ext->GetExtensionValueDate(item->MVExt_Value);
            // A zero date gives an empty text, yet the item still counts as written below, so its
            // row stays.
            ARows.SetOwnText(item->MVExt_Index, d == 0 ? QString() : DateToStoredText(d));
            break;
          }
          case mvert_datetime: {
            const TDateTime d = ext->GetExtensionValueDateTime(item->MVExt_Value);
            ARows.SetOwnText(item->MVExt_Index, d == 0 ? QString() : DateTimeToStoredTextMs(d));
            break;
          }
          case mvert_float:
          case mvert_string:
            ARows.SetOwnText(item->MVExt_Index, ext->GetExtensionValue(item->MVExt_Value));
            break;
          default:
            continue;
        }
        extensionWritten = true;
      }
    }
    if (!AWithValues && !extensionWritten) {
      // Takes back the row added above, which at this point holds no value and no extension.
      ARows.DropLastRow();
      continue;
    }
    if (!keysRead) {
      const TMEMClass_RecordValue* i = ARecord.MEMValues().GetRecordValue(0);
      const TMEMClass_RecordValue* s = ARecord.MEMValues().GetRecordValue(2);
      // A record without a value in field 0 or field 2 leaves the pointer null, where the other
      // overload would use the text GetValue returns.
      invid = i ? &i->Value : nullptr;
      smpid = s ? &s->Value : nullptr;
      keysRead = true;
    }
    ARows.SetText(AItems.INVIDIndex, invid);
    ARows.SetText(AItems.SMPIDIndex, smpid);
    ARows.SetText(AItems.PARAMDESCIndex, paramDesc);
    if (AWithValues) ARows.SetText(AItems.VALUEIndex, &v->Value);
  }
}

// Adds the commands that bring one parameter table to the state of the record. MesRecordAction
// calls it for inserts and updates; deletions take another path there.
void TGClass_DBData_Measurements::WriteParameterTable(TGClass_Database& ADatabase, TQXO_DF_ExecuteCommandSet& ASet,
                                                      const TGClass_MeasurementDataType& ADataType,
                                                      const TGClass_Record& ARecord, const TMesParameterTable& ATable,
                                                      TExeCmdAction ACmdAction, qint32 ASMPID) {
  // An update deletes the old rows and inserts the present ones. A parameter whose value was
  // cleared produces no new row, so without the deletion its old value would remain.
  if (ACmdAction == tecmd_update) AddDeleteBySMPIDCommand(ADatabase, ASet, ATable.Descriptor, ASMPID);
  TMesValueExtensionItems items;
  TQXO_DF_ExecuteCommand* cmd = AddParameterRowsCommand(ADatabase, ASet, ATable.Descriptor, items);
  if (!cmd) return;
  // Only a record inside a table has the field definitions of its values.
  if (const TGClass_Table* table = ARecord.OwnerTable())
    AppendParameterRows(*cmd, ADataType, *table, ARecord, ATable.FieldTypes, ATable.WithValues, items);
  // An insert without rows is taken out again, but only when it is still the last command of the
  // set. The deletion before it stays, so an update that clears all parameters just removes their
  // rows.
  if (cmd->DataRecords.empty() && !ASet.CommandSet.empty() && ASet.CommandSet.back().get() == cmd)
    ASet.CommandSet.pop_back();
}

// ---------------------------------------------------------------------------------------
// The record writer

void TGClass_DBData_Measurements::MesRecordAction(TGClass_Database& ADatabase,
                                                  const TGClass_MeasurementDataType& ADataType,
                                                  TGClass_Record& ARecord, TExeCmdAction ACmdAction,
                                                  TMESSaveOptions ASaveOptions) {
  // The structures are checked before the record or the database is touched. From here a deletion
  // goes its own short way, while insert and update collect their commands in one set and execute
  // it at the end.
  ADatabase.MEASUREMENTS_CheckDataTypeStructures(ADataType);
  TQXOBASDatabase& link = *ADatabase.QXODatabase();
  const QString oldSMPID = ARecord.GetValue(2);
  const QString oldGUID = ARecord.GetValue(7);
  // Puts back the two fields this method may change. After a failed save the record then carries
  // no SMPID that was never stored, and the save can be tried again.
  auto restore = [&] {
    ARecord.SetValue(2, oldSMPID);
    ARecord.SetValue(7, oldGUID);
  };
  // Only data types with a GUID get one, and an existing one is kept, so an update does not change
  // the identity of a sample.
  if (ADataType.Option_QuarloGUID() && oldGUID.isEmpty()) ARecord.SetValue(7, NewGuidText());

  if (ACmdAction == tecmd_delete) {
    try {
      // The text is converted before any command is built, so a record without a valid SMPID
      // deletes nothing.
      const qint32 smpid = SMPIDOf(ARecord);
      TQXO_DF_ExecuteCommandSet set;
      // The value tables are cleared before the registry row that their SMPID belongs to.
      for (const QString& table : MesDataModelTables(ADataType)) AddDeleteBySMPIDCommand(ADatabase, set, table, smpid);
      AddDeleteBySMPIDCommand(ADatabase, set, kRegistry, smpid);
      link.QXO_ExecuteCommandSet(set);
    } catch (...) {
      restore();
      throw;
    }
    return;
  }

  try {
    // The lock lives inside the try block: when something throws, its destructor rolls back its
    // own transaction before the handler below restores the record.
    std::optional<TSMPIDLock> lock;
    // Updates and inserts that keep their SMPID take no lock. With msop_KeepSMPID the caller
    // answers for the number being free.
    if (ACmdAction == tecmd_insert && !(ASaveOptions & MESSaveOption(msop_KeepSMPID))) {
      // The number is read with the lock (on PostgreSQL in the lock's round trip).
      qint32 next = 0;
      lock.emplace(link, next);
      ARecord.SetValue(2, QString::number(next));
    }
    // Read after the new number has been set, so inserts and updates use the same value as the
    // rows built from the record.
    const qint32 smpid = SMPIDOf(ARecord);
    TQXO_DF_ExecuteCommandSet set;
    // The option leaves out the registry row for updates only; a new record gets its row whatever
    // the options say.
    if (!(ACmdAction == tecmd_update && (ASaveOptions & MESSaveOption(msop_WithOutMESREGUpdate))))
      AddMESREGCommand(ADatabase, set, ADataType, ARecord, ACmdAction);
    if (ADataType.Option_SDM()) {
      // The small model stores all values of a sample in one row. That row is built through a
      // temporary record, because the columns of the database table are laid out differently from
      // the fields in memory.
      auto mapped = TGClass_Record::CreateRuntime();
      mapped->MES_MapMemoryToDatabaseRecord(ARecord);
      TQXO_DF_DataRecord row;
      mapped->AssignToDFRecord(row);
      TQXO_DF_TabDef columns;
      const QString tab01 = ADataType.INFO_TableTab01();
      DatabaseStructure(ADatabase, tab01).FieldDefs()->AssignToDFTabDef(columns);
      link.IDCMD_RecordActionCommand(ACmdAction, &row, set, MesPhysicalTableName(tab01), QStringLiteral("SMPID"),
                                     columns, -1, true);
    }
    // One pass for the small model, three for the large one; the commands follow the registry
    // command in the same set.
    for (const TMesParameterTable& table : MesParameterTables(ADataType))
      WriteParameterTable(ADatabase, set, ADataType, ARecord, table, ACmdAction, smpid);
    try {
      link.QXO_ExecuteCommandSet(set);
    } catch (const EQuarloError& e) {
      // A server that refuses the table for its number of columns gives an error users can hardly
      // interpret, so it is raised again with a message and help topic of its own. Other errors
      // pass on unchanged.
      if (IsTooManyColumnsError(e))
        ReRaiseWithDetailRes(e, 1, MsgTooManyDataFields, {}, EC_QXO_Error, HelpTooManyDataFields);
      throw;
    }
    // The commit comes after the whole set has been executed, so the number and its rows become
    // visible together. Without a lock object there is nothing to commit here.
    if (lock) lock->Commit();
  } catch (...) {
    restore();
    throw;
  }
  // The object details are told about the INVID only after the save has succeeded, so a failed
  // insert leaves no trace in them. A database without these details skips the step.
  if (ACmdAction == tecmd_insert)
    if (TGClass_ObjectDetails* details = ADatabase.ObjectDetailsMeasurements()) details->CheckAddINVID(ARecord.GetValue(0));
  // Marks the record as matching the database. An error leaves the method earlier, so an unsaved
  // record keeps its state.
  ARecord.SetRecordState(trst_read);
}

// ---------------------------------------------------------------------------------------
// Project deletion

void TGClass_DBData_Measurements::DeleteProject(TGClass_Database& ADatabase, const QString& AProjectID) {
  // An empty project id would make the condition match every object.
  if (AProjectID.isEmpty()) throw std::logic_error("IERR: the measurements of no project cannot be deleted");
  // The identifiers of the project alone: those of a stored project whose id begins with
  // this one, or with which this one begins, stay ("AB12" + "0012..." beside "AB1200").
  const QString where = ProjectIdentifierCondition(ADatabase, QStringLiteral("INVID"), AProjectID);
  // The condition is built once and used for the data types and the registry alike, so both lose
  // the rows of the same objects. Without a measurement description only the registry rows are
  // deleted.
  if (TGClass_MeasurementDescription* description = ADatabase.MeasurementDescription())
    for (TGClass_MeasurementDataType* root : ItemsOf<TGClass_MeasurementDataType>(description->GetDataTypes()))
      ADatabase.MEASUREMENTS_ROOT_DeleteData(*root, where);
  // The registry follows the data of all root data types. If one of those deletions throws, its
  // rows are still there and the deletion can be repeated.
  ADatabase.MEASUREMENTS_DeleteMESREGData(where);
  // The details in memory come last, so they keep the project if a database step before has
  // failed.
  if (TGClass_ObjectDetails* details = ADatabase.ObjectDetailsMeasurements()) details->DeleteProject(AProjectID);
}
