#include "database/QXO_CORE.h"
#include "database/QXO_KeptWrites.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/SignRecords.h"
#include "config/TG_QuarloConfig.h"
#include "database/QXO_SQLiteNative.h"
#include "database/TG_DatabaseSettingsDDL.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"

namespace {
std::atomic<int> gConnectionCounter{0};

// How long a SQLite connection waits for another writer's lock unless the connection
// string says otherwise (milliseconds).
constexpr int kSQLiteBusyTimeout = 5000;

bool ContainsText(const QString& text, const char* what) {
  return text.contains(QString::fromLatin1(what), Qt::CaseInsensitive);
}

const QString kODBCQtDriver = QStringLiteral("QODBC");

// The Qt driver that serves a connection here; empty for providers without a driver.
QString QtDriverOf(const TGClass_DatabaseSettings& s, TQXO_ProviderType p) {
  if (IsODBCDriverID(s.ConnectionParam(QStringLiteral("DRIVERID")))) return kODBCQtDriver;
  switch (p) {
    case ProviderType_SQLite: return QStringLiteral("QSQLITE");
    case ProviderType_PostGre: return QStringLiteral("QPSQL");
    case ProviderType_MySQL: return QStringLiteral("QMYSQL");
    case ProviderType_Firebird: return QStringLiteral("QIBASE");
    case ProviderType_MSAccess: case ProviderType_MSSQLServer: case ProviderType_Oracle:
      if (!s.ConnectionParam(QStringLiteral("ODBCDriver")).isEmpty() ||
          !s.ConnectionParam(QStringLiteral("DataSource")).isEmpty())
        return kODBCQtDriver;
      return QString();
    default: return QString();
  }
}

// The ".CON" file of a system database; empty when there is none to read.
QString ConFileOf(const TGClass_DatabaseSettings& s, const QString& ADatabaseName) {
  if (s.UserRegistry()) return QString();
  const QString folder = QXOConfigFolder();
  if (folder.isEmpty()) return QString();
  const QString file = folder + ADatabaseName + QStringLiteral(".CON");
  return QFileInfo::exists(file) ? file : QString();
}

// The key that masks a kept login password: random, made once per process.
const QByteArray& LoginMaskKey() {
  static const QByteArray key = [] {
    QByteArray k;
    for (int i = 0; i < 16; ++i) {
      const quint32 v = QRandomGenerator::system()->generate();
      k.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return k;
  }();
  return key;
}
// Masks and unmasks (the same operation) a text's UTF-8 bytes with the key.
QByteArray MaskLoginBytes(QByteArray ABytes) {
  const QByteArray& key = LoginMaskKey();
  for (qsizetype i = 0; i < ABytes.size(); ++i) ABytes[i] = char(ABytes[i] ^ key[i % key.size()]);
  return ABytes;
}
// The user name and masked password of the last login that connected, per connection
// object, for its next open; never in the settings. Dropped with the connection object.
struct TKeptLogin {
  QString User;
  QByteArray Password;
};
std::mutex gKeptLoginsLock;
std::unordered_map<const TQXODatabase*, TKeptLogin>& KeptLogins() {
  static std::unordered_map<const TQXODatabase*, TKeptLogin> logins;
  return logins;
}
TKeptLogin KeptLoginOf(const TQXODatabase* ADatabase) {
  std::lock_guard<std::mutex> lock(gKeptLoginsLock);
  const auto it = KeptLogins().find(ADatabase);
  return it == KeptLogins().end() ? TKeptLogin{} : it->second;
}
void SetKeptLogin(const TQXODatabase* ADatabase, const QString& AUser, const QString& APassword) {
  std::lock_guard<std::mutex> lock(gKeptLoginsLock);
  KeptLogins()[ADatabase] = TKeptLogin{AUser, MaskLoginBytes(APassword.toUtf8())};
}
void DropKeptLogin(const TQXODatabase* ADatabase) {
  std::lock_guard<std::mutex> lock(gKeptLoginsLock);
  KeptLogins().erase(ADatabase);
}
}  // namespace

QString QXOConfigFolder() {
  const TGClass_QuarloConfig* config = QuarloConfig();
  const TGClass_QuarloConfigSystem* system = config ? config->ConfigSystem() : nullptr;
  return system ? system->GetConfigFolder() : QString();
}

QString ODBCAttributeValue(const QString& AValue, const QString& AEntry) {
  for (const QChar c : AValue)
    if (c == u'\0' || c == u'\r' || c == u'\n')
      throw EQuarloError::CreateResFmt(QX_ODBCValueRefused, {AEntry}, EC_QXO_Error);
  const bool needsBraces = AValue.contains(u';') || AValue.startsWith(u'{') ||
                           (!AValue.isEmpty() && (AValue.front().isSpace() || AValue.back().isSpace()));
  if (!needsBraces) return AValue;
  // Inside braces only "}" ends the value; drivers differ on escaping it, so it is refused.
  if (AValue.contains(u'}')) throw EQuarloError::CreateResFmt(QX_ODBCValueRefused, {AEntry}, EC_QXO_Error);
  return u'{' + AValue + u'}';
}

QString ODBCConnectAttributes(const QString& AConnectionString) {
  auto param = [&](const char* name) { return ConnectionStringParam(AConnectionString, QString::fromLatin1(name)); };
  QStringList attributes;
  const QString driver = param("ODBCDriver");
  const QString dsn = param("DataSource");
  if (!driver.isEmpty()) {
    // Driver names hold blanks ("PostgreSQL Unicode"): always braced.
    if (driver.contains(u'}') || driver.contains(u'\n') || driver.contains(u'\r') || driver.contains(u'\0'))
      throw EQuarloError::CreateResFmt(QX_ODBCValueRefused, {QStringLiteral("ODBCDriver")}, EC_QXO_Error);
    attributes << QStringLiteral("DRIVER={") + driver + u'}';
  } else if (!dsn.isEmpty()) {
    attributes << QStringLiteral("DSN=") + ODBCAttributeValue(dsn, QStringLiteral("DataSource"));
  }
  const std::pair<const char*, const char*> entries[] = {
      {"Server", "SERVER"}, {"Port", "PORT"}, {"Database", "DATABASE"}};
  for (const auto& [entry, attribute] : entries) {
    QString value = param(entry);
    if (value.isEmpty()) continue;
    if (SameText(QString::fromLatin1(entry), QStringLiteral("Database"))) value = ReplaceRootMacro(value);
    attributes << QString::fromLatin1(attribute) + u'=' + ODBCAttributeValue(value, QString::fromLatin1(entry));
  }
  return attributes.join(u';');
}

TWaitCursorScope::TWaitCursorScope(bool AShow) {
  if (AShow && WaitCursorCount() == 0) {
    BeginWaitCursor();
    FActive = true;
  }
}

TWaitCursorScope::~TWaitCursorScope() {
  if (FActive) EndWaitCursor();
}

QString MSAccessConnectionString(const QString& AFileName) {
  const QString ext = QFileInfo(AFileName).suffix();
  if (SameText(ext, QStringLiteral("MDB")) || SameText(ext, QStringLiteral("ACCDB")))
    return QStringLiteral("DriverID=MSAcc;Database=") + AFileName;
  return QString();
}

// ---------------------------------------------------------------------------------------

TQXODatabase::TQXODatabase(TQXO_DataBaseType ADatabaseType, const QString& ADatabaseName) {
  FQXOUniqueLocationID = false;
  FDatabaseName = ADatabaseName;
  FDatabaseSettings = TGClass_DatabaseSettings::CreateRoot();
  FIsOpen = false;
  FProviderType = ProviderType_Unknown;
  FShowQXOCursor = true;
  FLogger = std::make_unique<TQXODatabaseLogger>();
  FDatabaseSettings->SetQXODatabasePointer(this);
  FDatabaseSettings->SetDatabaseType(ADatabaseType);
  const QString conFile = ConFileOf(*FDatabaseSettings, FDatabaseName);
  if (!conFile.isEmpty()) {
    FDatabaseSettings->LoadQuarloClassFromFile(conFile, true);
    FDatabaseSettings->SetQXODatabasePointer(this);
  }
  FDatabaseSettings->SetDisplayName(ADatabaseName);
}

TQXODatabase::~TQXODatabase() {
  FLogger.reset();
  DropKeptLogin(this);
  QXO_CloseDataBase();
}

QString TQXODatabase::DBOwner() const {
  QString s = FDatabaseSettings->Schema();
  if (!s.isEmpty() && !s.endsWith(u'.')) s += u'.';
  return s;
}

QString TQXODatabase::SysQueryOwner() const {
  const QString v = FDatabaseSettings->ConfigParam(QStringLiteral("SysQueryOwner"));
  return v.isEmpty() ? QStringLiteral("SYSTEM") : v;
}

bool TQXODatabase::RUREProjectManager() const {
  return SameText(ProjectListDataSource(), RUREProjectManagerName());
}

QString TQXODatabase::ProjectAliasFormat() const {
  return FDatabaseSettings->ConfigParam(QStringLiteral("ProjectAliasFormat"));
}
QString TQXODatabase::ProjectAliasDesc() const {
  return FDatabaseSettings->ConfigParam(QStringLiteral("ProjectAliasDesc"));
}

QString TQXODatabase::DesktopDBFileName() const {
  if (QuarloDBType() != FDC_DataBase) return QString();
  return ReplaceRootMacro(FDatabaseSettings->ConnectionParam(QStringLiteral("Database")));
}

bool TQXODatabase::ProjectCreateProcHOLT_WXP() const {
  return SameText(FDatabaseSettings->ConfigParam(QStringLiteral("ProjectCreateProc")), QStringLiteral("HOLT_WXP"));
}

QString TQXODatabase::DatabaseConnectionParam() const {
  if (QuarloDBType() != FDC_DataBase) return QString();
  return QStringLiteral("FireDACConnection=") + DatabaseConnectionString();
}

bool TQXODatabase::ConnectReadOnly() const {
  return QuarloDBType() == FDC_DataBase &&
         SameText(FDatabaseSettings->ConnectionParam(QStringLiteral("ReadOnly")), QStringLiteral("True"));
}

bool TQXODatabase::SupportArrayDML() const {
  return QuarloDBType() == FDC_DataBase &&
         (FProviderType == ProviderType_Oracle || FProviderType == ProviderType_MySQL ||
          FProviderType == ProviderType_SQLite || FProviderType == ProviderType_Firebird);
}

QSqlDatabase TQXODatabase::NativeFDConnection() const {
  DropStatementColumns();
  return ReadConnection();
}

QSqlDatabase TQXODatabase::ReadConnection() const {
  if (FPendingSet) EndPendingSet(false);
  if (!FPending.empty()) SendPending(false);
  return RawConnection();
}

QSqlDatabase TQXODatabase::ConnectionFor(const QString& ASQL) const {
  if (FProviderType == ProviderType_SQLite && TQXOSQLiteNative::KeepsStructure(ASQL)) return KeepingConnection();
  if (FProviderType == ProviderType_MySQL) QXO_DropKeptReadsFor(*this, ASQL);
  return NativeFDConnection();
}

QSqlDatabase TQXODatabase::KeepingConnection() const {
  // What runs there is none of a read scope's reads (it may write or begin a transaction):
  // the scope's read transaction ends first, as it does for NativeFDConnection.
  EndReadTransaction();
  return ReadConnection();
}

bool TQXODatabase::QXO_BeginCheckedReads() {
  // Only statements that Qt's SQLite driver prepares can be asked (not those of ODBC).
  if (FProviderType != ProviderType_SQLite || !TQXOSQLiteNative::StatementChecksAvailable() ||
      !TQXOSQLiteNative::For(RawConnection()))
    return false;
  ++FCheckedReads;
  return true;
}

void TQXODatabase::QXO_EndCheckedReads() { FCheckedReads = qMax(0, FCheckedReads - 1); }

QSqlDatabase TQXODatabase::RawConnection() const {
  return FConnectionName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(FConnectionName, false);
}

// --- statement batches -----------------------------------------------------------------

void TQXODatabase::QXO_BeginStatementBatch() { ++FBatchDepth; }

void TQXODatabase::QXO_EndStatementBatch(bool AHold) {
  FBatchDepth = qMax(0, FBatchDepth - 1);
  if (FBatchDepth != 0 || FPending.empty()) return;
  // Held only inside a transaction whose begin is not this batch's own, and only outside
  // nested levels: a level's work that fails must raise before the level ends, so that its
  // owner can take back the level alone and go on.
  if (AHold && FTransactionDepth > 0 && FNested.empty() && !FBeginPending && FPending.size() < kHeldStatements) {
    FHeld = FPending.size();
    return;
  }
  SendPending(false);
}

void TQXODatabase::QXO_FlushStatementBatch() {
  if (!FPending.empty()) SendPending(false);
}

std::optional<TQXOPGNative> TQXODatabase::BatchTarget(bool ABegins) const {
  if (FBatchDepth <= 0 || (!ABegins && FTransactionDepth <= 0) || QuarloDBType() != FDC_DataBase ||
      FConnectionName.isEmpty())
    return std::nullopt;
  return TQXOPGNative::For(RawConnection());
}

void TQXODatabase::QueueStatement(TQXOPGStatement AStatement, QString ADetail,
                                  std::shared_ptr<const QStringList> AValueNames) {
  DropStatementColumns();
  FPending.push_back({std::move(AStatement), std::move(ADetail), FOpenSavepoints, std::move(AValueNames), 0, nullptr});
}

void TQXODatabase::SendPending(bool ACommit) const {
  if (FPendingSet) EndPendingSet(false);
  std::vector<TPendingStatement> pending;
  pending.swap(FPending);
  const size_t held = FHeld;
  FHeld = 0;
  FBeginPending = false;
  ++FSends;
  std::optional<TQXOPGNative> native = TQXOPGNative::For(RawConnection());
  if (!native) throw EQuarloError(0, QStringLiteral("IQXO18"), EC_Unknown, -1);
  // The statements sent, each carrying the pending ones [From, To): the rows of a plain insert
  // go as statements of many rows where their savepoint begins in this send, so that a
  // failure can go back to it and find the refused row.
  struct TSpan {
    size_t From, To;
  };
  std::vector<TSpan> spans;
  std::vector<TQXOPGStatement> statements;
  statements.reserve(pending.size());
  spans.reserve(pending.size());
  // The sent statement before ABefore that begins the savepoint ASavepoint, inside which
  // every statement after it up to ABefore was queued; none where it was sent before.
  const auto savepointBegin = [&](const QString& ASavepoint, size_t ABefore) -> std::optional<size_t> {
    const QByteArray begin = SQL_Savepoint(FProviderType, ASavepoint).toUtf8();
    for (size_t s = ABefore; s-- > 0;) {
      const TPendingStatement& p = pending[spans[s].From];
      if (p.Savepoints.contains(ASavepoint)) continue;
      if (spans[s].To - spans[s].From == 1 && statements[s].Values.empty() && statements[s].SQL == begin) return s;
      return std::nullopt;
    }
    return std::nullopt;
  };
  for (size_t i = 0; i < pending.size();) {
    const TPendingStatement& first = pending[i];
    size_t end = i + 1;
    if (first.Group != 0 && first.RowsForm)
      while (end < pending.size() && pending[end].Group == first.Group) ++end;
    if (end - i > 1 && !first.Savepoints.isEmpty() && savepointBegin(first.Savepoints.back(), statements.size())) {
      const TQXOManyRowsForm& form = *first.RowsForm;
      const size_t params = form.Numbers.size();
      const size_t perStatement = qMax<size_t>(1, qMin<size_t>(500, 30000 / qMax<size_t>(1, params)));
      for (size_t from = i; from < end; from += perStatement) {
        const size_t to = qMin(end, from + perStatement);
        TQXOPGStatement many;
        many.SQL = form.Head;
        many.Values.reserve((to - from) * params);
        for (size_t r = from; r < to; ++r) {
          const TQXOPGStatement& row = pending[r].Statement;
          const size_t offset = (r - from) * params;
          many.SQL += r == from ? " (" : "), (";
          for (size_t v = 0; v < params; ++v) {
            if (v > 0) many.SQL += ", ";
            many.SQL += '$' + QByteArray::number(qulonglong(offset + size_t(form.Numbers[v])));
          }
          many.Values.insert(many.Values.end(), row.Values.begin(), row.Values.end());
          if (!row.Binary.empty() || !many.Binary.empty()) {
            many.Binary.resize(offset, false);
            many.Binary.insert(many.Binary.end(), row.Binary.begin(), row.Binary.end());
            many.Binary.resize(offset + params, false);
          }
        }
        many.SQL += ')';
        many.Shared = true;
        statements.push_back(std::move(many));
        spans.push_back({from, to});
      }
    } else {
      for (size_t r = i; r < end; ++r) {
        statements.push_back(std::move(pending[r].Statement));
        spans.push_back({r, r + 1});
      }
    }
    i = end;
  }
  TQXOPGError error;
  size_t failed = 0;
  if (native->ExecutePipeline(statements, error, failed)) return;
  // The pending statement of the failure and its values.
  size_t failedAt = failed < spans.size() ? spans[failed].From : pending.size() - 1;
  const TQXOPGStatement* failedStatement = failed < statements.size() ? &statements[failed] : nullptr;
  if (failed < spans.size() && spans[failed].To - spans[failed].From > 1) {
    // The server names no row of a statement of many rows: back at the savepoint the
    // statements before it run again, then its rows one at a time; the first refused one
    // gives the error and the values a write row by row gives (else the last row sent, the
    // statement of many rows failing again as before). The transaction is left failed,
    // as the failure left it.
    const TSpan span = spans[failed];
    failedAt = span.To - 1;
    failedStatement = &pending[failedAt].Statement;
    const QString& savepoint = pending[span.From].Savepoints.back();
    const std::optional<size_t> begin = savepointBegin(savepoint, failed);
    TQXOPGError again;
    size_t at = 0;
    if (begin && native->ExecuteDirect((QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint).toUtf8(), again)) {
      const std::vector<TQXOPGStatement> before(statements.begin() + qsizetype(*begin) + 1,
                                                statements.begin() + qsizetype(failed));
      if (native->ExecutePipeline(before, again, at)) {
        std::vector<TQXOPGStatement> rows;
        for (size_t r = span.From; r < span.To; ++r) rows.push_back(pending[r].Statement);
        if (!native->ExecutePipeline(rows, again, at)) {
          error = again;
          failedAt = span.From + qMin(at, rows.size() - 1);
          failedStatement = &pending[failedAt].Statement;
        } else if (native->ExecutePipeline({statements[failed]}, again, at)) {
          // (Nothing refused it this time: what it wrote cannot be committed.)
          FRollbackOnly = true;
        }
      }
    }
  }
  // Undo what the failing statement's scopes would have undone at once: the whole
  // transaction at a commit, else back to the outermost savepoint of the failing statement
  // that is closed by now (a scope still open rolls back its own as the error passes it).
  TQXOPGError ignored;
  const TPendingStatement& at = pending[qMin(failedAt, pending.size() - 1)];
  // Statements of ended batches were held here: what came after the failing one did not
  // run, though their batches ended without an error, so the rest cannot be committed.
  if (held > 0) FRollbackOnly = true;
  if (ACommit) {
    if (native->InTransaction()) native->ExecuteDirect("ROLLBACK", ignored);
  } else if (!at.Savepoints.isEmpty()) {
    // (A statement outside savepoints leaves the transaction failed, as it did at once,
    // for the transaction's owner to roll back.)
    for (const QString& sp : at.Savepoints)
      if (!FOpenSavepoints.contains(sp)) {
        native->ExecuteDirect((QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp).toUtf8(), ignored);
        break;
      }
  }
  QStringList lines;
  if (!error.SQLState.isEmpty()) lines.append(error.SQLState + QStringLiteral(": ") + error.Message);
  lines.append(error.Message);
  EQuarloError e = EQuarloError::CreateList(lines);
  e.SetErrorCategorie(EC_QXO_Error);
  FLogger->QXO_AddLogExc(e);
  if (at.Detail.isEmpty()) throw e;
  QStringList values;
  if (at.ValueNames && failedStatement) {
    const std::vector<TQXOPGValue>& v = failedStatement->Values;
    for (qsizetype i = 0; i < at.ValueNames->size() && size_t(i) < v.size(); ++i)
      values.append(at.ValueNames->at(i) + QStringLiteral(": ") +
                    (v[size_t(i)] ? QString::fromUtf8(*v[size_t(i)]) : QStringLiteral("NULL")));
  }
  ReRaiseWithDetail(e, 1, at.Detail + (values.isEmpty() ? QStringLiteral("-") : values.join(QStringLiteral("\r\n"))), {},
                    EC_QXO_Error);
}

TQXOStatementBatchPause::TQXOStatementBatchPause(TQXODatabase& ALink) : FLink(ALink), FDepth(ALink.FBatchDepth) {
  FLink.QXO_FlushStatementBatch();
  FLink.FBatchDepth = 0;
}

TQXOStatementBatchPause::~TQXOStatementBatchPause() { FLink.FBatchDepth = FDepth; }

TQXO_ProviderType TQXODatabase::GetProviderType() const {
  if (QuarloDBType() != FDC_DataBase) return ProviderType_Unknown;
  return ProviderTypeOfConnection(FDatabaseSettings->ConnectionParam(QStringLiteral("DRIVERID")),
                                  FDatabaseSettings->ConnectionParam(QStringLiteral("RDBMS")));
}

TQXO_ProviderType TQXODatabase::DialectProvider() const {
  return FIsOpen ? FProviderType : GetProviderType();
}

bool TQXODatabase::QXO_IsFileDataBase(const QString& /*QuarloIniFileName*/) {
  if (QuarloDBType() != FDC_DataBase) return false;
  if (DatabaseConnectionString().isEmpty()) QXO_GetIniParams(QXODatabaseName(), false);
  const TQXO_ProviderType p = GetProviderType();
  return p == ProviderType_MSAccess || p == ProviderType_SQLite;
}

QString TQXODatabase::QXO_GetObjOwner() const {
  if (FDatabaseSettings->ObjOwnerWSLogin()) return GetWindowsUserNameUpper();
  return FDatabaseSettings->UserName().toUpper().trimmed();
}

TQXO_ValidDatabase TQXODatabase::ValidDatabaseConfig() {
  if (DatabaseConnectionString().isEmpty()) QXO_GetIniParams(QXODatabaseName(), false);
  if (DatabaseConnectionString().isEmpty()) return qxoValidDB_ConStrEmpty;
  if (QXO_IsFileDataBase(QString())) {
    const QString file = DesktopDBFileName();
    if (SameText(file, QStringLiteral(":memory:"))) return qxoValidDB_IsValid;
    return QFileInfo::exists(file) ? qxoValidDB_IsValid : qxoValidDB_FileNotFound;
  }
  return qxoValidDB_IsValid;
}

qint32 TQXODatabase::ClosedImageIndex() {
  if (QuarloDBType() != FDC_DataBase) return -1;
  const bool user = FDatabaseSettings->UserRegistry();
  if (ValidDatabaseConfig() == qxoValidDB_IsValid) return user ? 554 : 568;
  return user ? 25 : 563;
}

QString TQXODatabase::QOMHint() {
  QString hint = DesktopDBFileName();
  switch (ValidDatabaseConfig()) {
    case qxoValidDB_ConStrEmpty: hint += QStringLiteral("\r\n") + ResStr(3068); break;
    case qxoValidDB_FileNotFound: hint += QStringLiteral("\r\n") + ResStr(1626); break;
    default: break;
  }
  return hint;
}

bool TQXODatabase::ObjectTypeAllowed(const QString& Descriptor) const {
  const QString allowed = AllowedObjectTypes();
  if (allowed.isEmpty()) return true;
  for (const QString& item : allowed.split(u',')) {
    const QString t = item.trimmed();
    if (!t.isEmpty() && SameText(t, Descriptor)) return true;
  }
  return false;
}

bool TQXODatabase::QXO_GetIniParams(const QString& ADatabaseName, bool PriorityDDLOnly) {
  if (!FDatabaseSettings->UserRegistry()) return false;
  const QString subKey = QStringLiteral("Database");
  QStringList names;
  RegReadSection(subKey, ADatabaseName, names);
  auto has = [&](const QString& n) {
    for (const QString& x : names)
      if (SameText(x, n)) return true;
    return false;
  };
  if (has(QStringLiteral("FireDACConnection")))
    FDatabaseSettings->SetConnectionString(
        FDC_DataBase, RegReadString(subKey, ADatabaseName, QStringLiteral("FireDACConnection"), QString()));
  if (DatabaseConnectionString().isEmpty() && has(QStringLiteral("ADOConnection")))
    FDatabaseSettings->SetConnectionString(
        ADO_DataBase, RegReadString(subKey, ADatabaseName, QStringLiteral("ADOConnection"), QString()));
  FDatabaseSettings->SetDBConfigFile(RegReadString(subKey, ADatabaseName, QStringLiteral("DBConfigFile"), QString()));
  const QString ini = FDatabaseSettings->DBConfigFile();
  if (!ini.isEmpty() && QFileInfo::exists(ini)) {
    TExtIniFile file(ini);
    FDatabaseSettings->ReadFromConfigFile(file, QStringLiteral("Database"), PriorityDDLOnly);
    return true;
  }
  return false;
}

void TQXODatabase::QXO_BuildFinalConnectionString(const QString& AOptionalConnectionString) {
  QXO_GetIniParams(FDatabaseName, false);
  if (!AOptionalConnectionString.isEmpty())
    FDatabaseSettings->SetConnectionString(FDC_DataBase, AOptionalConnectionString);
}

void TQXODatabase::QXO_OpenConfigDataBase(bool SkipLogin) { OpenDataBase(QString(), SkipLogin); }

void TQXODatabase::QXO_OpenConnection(const QString& ConnectionString, const QString& ConfigFileName,
                                      bool SkipLogin) {
  FDatabaseSettings->SetDBConfigFile(ConfigFileName);
  const TQXO_DataBaseType type = QuarloDBType();
  FDatabaseSettings->SetDatabaseType(type);
  const QString conFile = ConFileOf(*FDatabaseSettings, FDatabaseName);
  if (!conFile.isEmpty()) {
    FDatabaseSettings->LoadQuarloClassFromFile(conFile, true);
    FDatabaseSettings->SetQXODatabasePointer(this);
    FDatabaseSettings->SetDatabaseType(type);
  }
  FDatabaseSettings->SetDisplayName(FDatabaseName);
  OpenDataBase(ConnectionString, SkipLogin);
}

void TQXODatabase::QXO_OpenMSAccessDataBase(const QString& AMSAccessFileName) {
  SetQuarloDBType(FDC_DataBase);
  OpenDataBase(MSAccessConnectionString(AMSAccessFileName), false);
}

void TQXODatabase::QXO_CloseDataBase() {
  try {
    EndPendingSet(true);
  } catch (...) {
  }
  DropStatementColumns();
  QXO_DropKeptWrites(*this);
  FCheckedReads = 0;
  if (!FIsOpen && FConnectionName.isEmpty()) return;
  if (!FConnectionName.isEmpty()) {
    {
      QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
      // The write statements kept on SQLite go before the library's connection closes.
      if (std::optional<TQXOSQLiteNative> lite = TQXOSQLiteNative::For(db)) lite->DropKeptWrites();
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
    FConnectionName.clear();
  }
  FPending.clear();
  FHeld = 0;
  FBeginPending = false;
  FOpenSavepoints.clear();
  FNested.clear();
  FRollbackOnly = false;
  FTransactionDepth = 0;
  FIsOpen = false;
}

void TQXODatabase::RaiseDBError(const QString& AText, const QString& ANativeCode) const {
  QStringList lines;
  bool ok = false;
  const qlonglong code = ANativeCode.toLongLong(&ok);
  if (!ANativeCode.isEmpty())
    lines.append((ok ? QString::number(code, 16) : ANativeCode) + QStringLiteral(": ") + AText);
  lines.append(AText);
  EQuarloError e = EQuarloError::CreateList(lines);
  e.SetErrorCategorie(EC_QXO_Error);
  throw e;
}

void TQXODatabase::ConnectDriver(const QString& AUser, const QString& APassword) {
  QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
  const TGClass_DatabaseSettings& s = *FDatabaseSettings;
  const TQXO_ProviderType p = GetProviderType();
  // Without a stored login the connection string's own entries apply.
  const QString user =
      TrimRight(AUser.trimmed().isEmpty() ? s.ConnectionParam(QStringLiteral("USER_NAME")) : AUser);
  const QString password =
      TrimRight(APassword.trimmed().isEmpty() ? s.ConnectionParam(QStringLiteral("PASSWORD")) : APassword);
  QStringList options;
  if (db.driverName() == kODBCQtDriver) {
    // The driver manager gets one attribute text. The Qt driver appends ";UID=" and ";PWD="
    // with the values as they stand, so they are braced here where they need it: a ";" in
    // a password stays part of the password.
    const QString attributes = ODBCConnectAttributes(s.FinalConnectionString());
    // A text without DRIVER= or SERVER= is taken by the Qt driver as a data source name and
    // gets "DSN=" put in front.
    const bool keptAsIs = attributes.contains(QStringLiteral("DRIVER="), Qt::CaseInsensitive) ||
                          attributes.contains(QStringLiteral("SERVER="), Qt::CaseInsensitive);
    if (attributes.contains(QStringLiteral(".dsn"), Qt::CaseInsensitive) ||
        (!keptAsIs && !attributes.startsWith(QStringLiteral("DSN="))))
      throw EQuarloError::CreateResFmt(QX_ODBCValueRefused, {QStringLiteral("DataSource")}, EC_QXO_Error);
    QString text = keptAsIs ? attributes : attributes.mid(4);
    // PostgreSQL's ODBC driver wraps every statement in a savepoint of its own by default;
    // this layer keeps its own savepoints, so the driver is told to leave errors alone.
    if (p == ProviderType_PostGre) text += QStringLiteral(";PROTOCOL=7.4-0");
    db.setDatabaseName(text);
    db.setUserName(ODBCAttributeValue(user, QStringLiteral("USER_NAME")));
    db.setPassword(ODBCAttributeValue(password, QStringLiteral("PASSWORD")));
    options << QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10");
    if (ConnectReadOnly()) options << QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY");
  } else {
    const QString database = p == ProviderType_SQLite || p == ProviderType_MSAccess
                                 ? DesktopDBFileName()
                                 : s.ConnectionParam(QStringLiteral("Database"));
    db.setDatabaseName(database);
    const QString server = s.ConnectionParam(QStringLiteral("Server"));
    if (!server.isEmpty()) db.setHostName(server);
    bool portOk = false;
    const int port = s.ConnectionParam(QStringLiteral("Port")).toInt(&portOk);
    if (portOk) db.setPort(port);
    // User and password go to the driver as values of their own: a ";" or "=" inside them
    // can never add or change connection parameters.
    db.setUserName(user);
    db.setPassword(password);
    if (p == ProviderType_SQLite && ConnectReadOnly()) options << QStringLiteral("QSQLITE_OPEN_READONLY");
    // A connection that meets another writer's lock waits for it this long (milliseconds,
    // "BusyTimeout" of the connection string) before the database answers busy.
    if (p == ProviderType_SQLite) {
      bool timeoutOk = false;
      const int timeout = s.ConnectionParam(QStringLiteral("BusyTimeout")).toInt(&timeoutOk);
      options << QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(timeoutOk && timeout >= 0 ? timeout : kSQLiteBusyTimeout);
    }
    if (p == ProviderType_PostGre) options << QStringLiteral("connect_timeout=10");
    if (p == ProviderType_MySQL) options << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10");
  }
  db.setConnectOptions(options.join(u';'));
  if (!db.open()) {
    const QSqlError err = db.lastError();
    RaiseDBError(err.text(), err.nativeErrorCode());
  }
  ApplyConnectionOptions();
}

void TQXODatabase::ApplyConnectionOptions() {
  QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
  const TQXO_ProviderType p = GetProviderType();
  QStringList statements;
  if (p == ProviderType_MySQL) {
    // Standard strings: a backslash is an ordinary character, so a doubled apostrophe is
    // the whole quoting rule.
    statements << QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', @@SESSION.sql_mode, 'NO_BACKSLASH_ESCAPES')");
    if (ConnectReadOnly()) statements << QStringLiteral("SET SESSION TRANSACTION READ ONLY");
  } else if (p == ProviderType_PostGre) {
    statements << QStringLiteral("SET standard_conforming_strings = on");
    if (ConnectReadOnly()) statements << QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
  } else if (p == ProviderType_SQLite) {
    statements << QStringLiteral("PRAGMA foreign_keys = ON");
  }
  for (const QString& sql : statements) {
    QSqlQuery q(db);
    if (!q.exec(sql)) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
  }
}

void TQXODatabase::OpenDataBase(const QString& AOptionalConnectionString, bool SkipLogin) {
  if (FIsOpen || QuarloDBType() != FDC_DataBase) return;
  DropStatementColumns();
  QXO_DropKeptWrites(*this);
  TGClass_DatabaseSettings& s = *FDatabaseSettings;
  try {
    QXO_BuildFinalConnectionString(AOptionalConnectionString);
    const QString driverID = s.ConnectionParam(QStringLiteral("DRIVERID"));
    const TQXO_ProviderType provider = GetProviderType();
    if (provider == ProviderType_Unknown && IsODBCDriverID(driverID))
      throw EQuarloError::CreateRes(QX_ODBCNeedsRDBMS, EC_QXO_Error);
    if (provider == ProviderType_Unknown) throw EQuarloError::CreateResFmt(2060, {driverID}, EC_QXO_Error);
    const bool memory = provider == ProviderType_SQLite &&
                        SameText(DesktopDBFileName(), QStringLiteral(":memory:"));
    if (QXO_IsFileDataBase(QString()) && !memory && !QFileInfo::exists(DesktopDBFileName()))
      throw EQuarloError::CreateStr(Format(ResStr(3692), {DesktopDBFileName()}) + QStringLiteral("\r\n\r\n") +
                                    Format(ResStr(4231), {ResStr(7679)}));
    const QString qtDriver = QtDriverOf(s, provider);
    // The Qt ODBC driver and MariaDB's ODBC driver pass bound texts with a trailing NUL and
    // NULL as an empty text: MySQL and MariaDB are reached through their own driver only.
    if (qtDriver == kODBCQtDriver && provider == ProviderType_MySQL)
      throw EQuarloError::CreateRes(QX_ODBCMySQLRefused, EC_QXO_Error);
    if (qtDriver.isEmpty() || !QSqlDatabase::isDriverAvailable(qtDriver))
      throw EQuarloError::CreateResFmt(QX_DriverNotAvailable, {driverID}, EC_QXO_Error);
    // The driver connection, without any login prompt of its own.
    FConnectionName = QStringLiteral("QXO_%1").arg(++gConnectionCounter);
    QSqlDatabase::addDatabase(qtDriver, FConnectionName);

    const QString paramUser = TrimRight(s.ConnectionParam(QStringLiteral("USER_NAME")));
    const bool userEnabled = paramUser.isEmpty();
    if (!paramUser.isEmpty()) s.SetUserName(paramUser);
    const bool csHasPassword = ContainsText(s.ConnectionString(), "PASSWORD");
    if (csHasPassword) {
      s.SetUseStoredPassword(true);
      s.SetPassword(TrimRight(s.ConnectionParam(QStringLiteral("PASSWORD"))));
    }
    // File databases without a login of their own (Access, SQLite) open without asking.
    if ((provider == ProviderType_MSAccess || provider == ProviderType_SQLite) && s.UserName().trimmed().isEmpty() &&
        s.Password().trimmed().isEmpty()) {
      s.SetUserName(QStringLiteral(" "));
      s.SetPassword(QStringLiteral(" "));
      s.SetUseStoredPassword(true);
    }
    const bool connectAtOnce = SkipLogin || !s.UserName().isEmpty() || !s.Password().isEmpty() ||
                               ContainsText(s.ConnectionString(), "OSAuthent=Yes");
    // The login of an earlier open of this connection, for the same user, stands in for a
    // password the settings do not hold.
    const TKeptLogin kept = KeptLoginOf(this);
    const bool useLogin = s.Password().isEmpty() && !kept.Password.isEmpty() && !s.UserName().isEmpty() &&
                          s.UserName() == kept.User;
    bool connected = false;
    if (connectAtOnce) {
      try {
        ConnectDriver(s.UserName(), useLogin ? QString::fromUtf8(MaskLoginBytes(kept.Password)) : s.Password());
        connected = true;
      } catch (const EQuarloError& e) {
        DropKeptLogin(this);
        // An Access file its driver cannot open: the drivers to install are named, and no
        // login would help.
        if (provider == ProviderType_MSAccess)
          ReRaiseWithDetailRes(e, 2, 11028, {FDatabaseName, QStringLiteral("64")}, EC_QXO_Error);
        if (SkipLogin || csHasPassword) throw;
        s.SetUserName(paramUser);
        s.SetPassword(QString());
      }
    } else {
      s.SetUserName(QString());
      s.SetPassword(QString());
    }
    if (!connected) {
      QString user = s.UserName();
      QString password = s.Password();
      const auto& login = QuarloUIBridge().UIOnDatabaseLogin();
      if (!login || !login(FDatabaseName, user, password, userEnabled))
        throw EQuarloError::CreateResFmt(3000, {FDatabaseName}, EC_QXO_Error);
      s.SetUseStoredPassword(true);
      s.SetUserName(user);
      s.SetPassword(password);
      ConnectDriver(s.UserName(), s.Password());
      // The typed password leaves the settings once the connection stands; the next open of
      // this connection takes it, masked, from the connection itself.
      SetKeptLogin(this, s.UserName(), password);
      s.SetPassword(QString());
    }
    FProviderType = GetProviderType();
    switch (FProviderType) {
      case ProviderType_MSSQLServer: case ProviderType_PostGre: case ProviderType_MySQL:
      case ProviderType_SQLite:
        s.SetParamDateFormat(QStringLiteral("'YYYY-MM-DD'"));
        break;
      case ProviderType_Oracle: s.SetParamDateFormat(QStringLiteral("'dd-mmm-yyyy'")); break;
      case ProviderType_Firebird: s.SetParamDateFormat(QStringLiteral("'dd.mm.yyyy'")); break;
      default: break;
    }
    const QString configured = s.ConfigParam(QStringLiteral("ParamDateFormat"));
    if (!configured.isEmpty()) s.SetParamDateFormat(configured);
    QXO_GetIniParams(FDatabaseName, true);
    if (ConnectReadOnly() && !(s.StatusFlag() & 1)) s.SetStatusFlag(s.StatusFlag() | 1);
    FIsOpen = true;
  } catch (const std::exception& e) {
    if (!FConnectionName.isEmpty()) {
      {
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        if (std::optional<TQXOSQLiteNative> lite = TQXOSQLiteNative::For(db)) lite->DropKeptWrites();
        if (db.isOpen()) db.close();
      }
      QSqlDatabase::removeDatabase(FConnectionName);
      FConnectionName.clear();
    }
    FIsOpen = false;
    ReRaiseWithDetailRes(e, 2, 2729, {FDatabaseName}, EC_QXO_Error);
  }
}

void TQXODatabase::QXO_GetConfigParams(TStringList& List) {
  TGClass_DatabaseSettings& s = *FDatabaseSettings;
  List.Add(ResStr(1087) + u'=' + FDatabaseName);
  List.Add(MaskPasswords(DatabaseConnectionParam()));
  List.Add(QStringLiteral("DatabaseType=") + ProviderDisplayName(GetProviderType()));
  List.Add(QStringLiteral("SystemDataBase=") + (s.UserRegistry() ? u'0' : u'1'));
  List.Add(QStringLiteral("QOMGroup=") + s.QOMGroup());
  List.Add(QStringLiteral("Schema=") + s.Schema().section(u'.', 0, 0));
  if (TGClass_DatabaseSettingsDDL* d = s.DDL()) {
    List.Add(QStringLiteral("DDL_SMALLINT=") + d->DDLSMALLINT());
    List.Add(QStringLiteral("DDL_INTEGER=") + d->DDLINTEGER());
    List.Add(QStringLiteral("DDL_FLOAT=") + d->DDLFLOAT());
    List.Add(QStringLiteral("DDL_VARCHAR=") + d->DDLVARCHAR());
    List.Add(QStringLiteral("DDL_DATE=") + d->DDLDATE());
    List.Add(QStringLiteral("DDL_DATETIME=") + d->DDLTIMESTAMP());
    List.Add(QStringLiteral("DDL_MEMO=") + d->DDLMEMO());
    List.Add(QStringLiteral("DDL_BLOB=") + d->DDLBLOB());
    List.Add(QStringLiteral("DDL_ADDCOLUMN=") + d->DDLADDCOLUMN());
    List.Add(QStringLiteral("DDL_ALTERCOLUMN=") + d->DDLALTERCOLUMN());
    List.Add(QStringLiteral("DDL_DROPCOLUMN=") + d->DDLDROPCOLUMN());
  }
  List.Add(QStringLiteral("ParamDateFormat=") + s.ParamDateFormat());
  List.Add(s.ObjOwnerWSLogin() ? QStringLiteral("ObjOwner=WORKSTATIONLOGIN") : QStringLiteral("ObjOwner=DBLOGIN"));
  auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
  List.Add(QStringLiteral("ProjectListDataSource=") + s.ProjectListDataSource());
  List.Add(QStringLiteral("StatusFlag=") + QString::number(s.StatusFlag()));
  List.Add(QStringLiteral("AutoOpen=") + b(s.AutoOpen()));
  List.Add(QStringLiteral("AutoOpenMethodID=") + QString::number(s.AutoOpenMethodID()));
  List.Add(QStringLiteral("HideLocationTypes=") + b(s.HideLocationTypes()));
  List.Add(QStringLiteral("HideEmptyLocationTypes=") + b(s.HideEmptyLocationTypes()));
  List.Add(QStringLiteral("HideMesPointTypes=") + b(s.HideMesPointTypes()));
  List.Add(QStringLiteral("HideEmptyMesPointTypes=") + b(s.HideEmptyMesPointTypes()));
  List.Add(QStringLiteral("HideDBSysQueries=") + b(s.HideDBSysQueries()));
  List.Add(QStringLiteral("AllowedObjectTypes=") + s.AllowedObjectTypes());
  List.Add(QStringLiteral("ProjectCreateProc=") + s.ConfigParam(QStringLiteral("ProjectCreateProc")));
  List.Add(QStringLiteral("ProjectAliasFormat=") + s.ConfigParam(QStringLiteral("ProjectAliasFormat")));
  List.Add(QStringLiteral("ProjectAliasDesc=") + s.ConfigParam(QStringLiteral("ProjectAliasDesc")));
  List.Add(QStringLiteral("LoginProc=") + s.LoginProc());
  List.Add(QStringLiteral("LocLoadProc=") + s.LocLoadProc());
  List.Add(QStringLiteral("LocEditProc=") + s.LocEditProc());
  if (QuarloDBType() == FDC_DataBase && !FConnectionName.isEmpty()) {
    const QSqlDatabase db = NativeFDConnection();
    List.Add(QString());
    List.Add(QStringLiteral("Driver=") + db.driverName());
    List.Add(QStringLiteral("Server=") + db.hostName());
    List.Add(QStringLiteral("Port=") + QString::number(db.port()));
    List.Add(QStringLiteral("Database=") + db.databaseName());
    List.Add(QStringLiteral("User=") + db.userName());
    List.Add(QStringLiteral("Open=") + b(db.isOpen()));
  }
}

void TQXODatabase::RequireFDC(const char* AMarker) const {
  if (QuarloDBType() != FDC_DataBase || FConnectionName.isEmpty())
    throw EQuarloError(0, QString::fromLatin1(AMarker), EC_Unknown, -1);
}

// --- transactions ----------------------------------------------------------------------------

QString TQXODatabase::SQL_Savepoint(TQXO_ProviderType AProvider, const QString& AName) {
  CheckSQLIdentifier(AName);
  switch (AProvider) {
    case ProviderType_MSAccess: return QString();
    case ProviderType_MSSQLServer: return QStringLiteral("SAVE TRANSACTION ") + AName;
    default: return QStringLiteral("SAVEPOINT ") + AName;
  }
}

QString TQXODatabase::SQL_ReleaseSavepoint(TQXO_ProviderType AProvider, const QString& AName) {
  CheckSQLIdentifier(AName);
  switch (AProvider) {
    // SQL Server and Oracle know no release: the savepoint ends with the transaction.
    case ProviderType_MSAccess: case ProviderType_MSSQLServer: case ProviderType_Oracle: return QString();
    default: return QStringLiteral("RELEASE SAVEPOINT ") + AName;
  }
}

QString TQXODatabase::SQL_RollbackToSavepoint(TQXO_ProviderType AProvider, const QString& AName) {
  CheckSQLIdentifier(AName);
  switch (AProvider) {
    case ProviderType_MSAccess: return QString();
    case ProviderType_MSSQLServer: return QStringLiteral("ROLLBACK TRANSACTION ") + AName;
    default: return QStringLiteral("ROLLBACK TO SAVEPOINT ") + AName;
  }
}

bool TQXODatabase::EndsTransactionImplicitly(TQXO_ProviderType AProvider, const QString& ASQL) {
  if (AProvider != ProviderType_MySQL && AProvider != ProviderType_Oracle) return false;
  const QStringList words = ASQL.simplified().toUpper().split(u' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return false;
  const QString& w = words.first();
  // A temporary table of MariaDB leaves the transaction open.
  if (w == QLatin1String("CREATE") && words.size() > 1 && words[1] == QLatin1String("TEMPORARY")) return false;
  return w == QLatin1String("CREATE") || w == QLatin1String("ALTER") || w == QLatin1String("DROP") ||
         w == QLatin1String("RENAME") || w == QLatin1String("TRUNCATE") || w == QLatin1String("GRANT") ||
         w == QLatin1String("REVOKE");
}

namespace {
// The savepoint name of the nested level that begins at ADepth (1 the first inner level). On
// SQLite a level's savepoint is named by its depth: the few texts of savepoint, release and
// rollback each keep their statement for every level of every later transaction (a name
// given again stands for the newest level of that name). Elsewhere a statement of a level
// ended long ago may still wait in a batch: every level's name is new there (ACounter).
QString SavepointName(TQXO_ProviderType AProvider, size_t ADepth, int& ACounter) {
  if (AProvider == ProviderType_SQLite) return QStringLiteral("QXO_SP%1").arg(ADepth);
  return QStringLiteral("QXO_SP%1").arg(++ACounter);
}

// On SQLite through Qt's driver: runs the savepoint statement ASQL on AConnection through the
// statement kept for its text (ARan true; false with the error text and code when it fails);
// ARan false where the library is not Qt's driver's, and nothing ran.
bool RunKeptSavepointStatement(TQXO_ProviderType AProvider, const QSqlDatabase& AConnection, const QString& ASQL,
                               QString& AError, QString& ACode, bool& ARan) {
  ARan = false;
  if (AProvider != ProviderType_SQLite) return false;
  std::optional<TQXOSQLiteNative> lite = TQXOSQLiteNative::For(AConnection);
  if (!lite) return false;
  ARan = true;
  return lite->ExecuteRows(ASQL, {}, 1, AError, ACode, nullptr, true);
}

// The server's answer to a savepoint it no longer has (ended by an implicit commit).
bool SavepointGone(TQXO_ProviderType AProvider, const QString& ACode) {
  return (AProvider == ProviderType_MySQL && ACode == QLatin1String("1305")) ||
         (AProvider == ProviderType_Oracle && ACode.toInt() == 1086);
}
}  // namespace

bool TQXODatabase::ExecSavepointStatement(const QString& ASQL, QString& AError, QString& ACode) {
  bool ran = false;
  const bool ok = RunKeptSavepointStatement(FProviderType, RawConnection(), ASQL, AError, ACode, ran);
  if (ran) return ok;
  QSqlQuery q(RawConnection());
  if (q.exec(ASQL)) return true;
  AError = q.lastError().text();
  ACode = q.lastError().nativeErrorCode();
  return false;
}

void TQXODatabase::ReopenTransaction() {
  QSqlQuery q(RawConnection());
  if (FProviderType == ProviderType_MySQL) {
    // MariaDB tells whether a transaction is still open; where it cannot, the statement
    // that came before ended it.
    const bool open = q.exec(QStringLiteral("SELECT @@in_transaction")) && q.next() && q.value(0).toInt() != 0;
    q.finish();
    if (open) return;
    if (!q.exec(QStringLiteral("BEGIN"))) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
  }
  for (const TNestedLevel& l : FNested)
    if (!l.Savepoint.isEmpty() && !q.exec(SQL_Savepoint(FProviderType, l.Savepoint)))
      RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
  FLogger->QXO_AddLogLine(QStringLiteral("TRANSACTION: opened again after an implicit commit"));
}

void TQXODatabase::ResumeAfterImplicitCommit(const QString& ASQL) {
  if (FTransactionDepth > 0 && !FBeginPending && EndsTransactionImplicitly(FProviderType, ASQL)) ReopenTransaction();
}

void TQXODatabase::QXO_BeginTransaction() {
  RequireFDC("IQXO13");
  if (FTransactionDepth > 0) {
    // A nested level: a savepoint in the open transaction.
    TNestedLevel level;
    if (FProviderType != ProviderType_MSAccess) {
      level.Savepoint = SavepointName(FProviderType, FNested.size() + 1, FSavepointCounter);
      const QString sql = SQL_Savepoint(FProviderType, level.Savepoint);
      if (BatchTarget()) {
        // In a batch the savepoint waits with the work; work undone before anything was
        // sent leaves nothing to roll back.
        QueueStatement({sql.toUtf8(), {}, {}}, QString());
        level.Queued = true;
        level.At = FPending.size() - 1;
        level.Sends = FSends;
        FOpenSavepoints.append(level.Savepoint);
      } else {
        QString error, code;
        bool ran = false;
        if (FProviderType == ProviderType_SQLite &&
            !RunKeptSavepointStatement(FProviderType, ConnectionFor(sql), sql, error, code, ran) && ran)
          RaiseDBError(error, code);
        if (!ran) ExecSQL(sql);
      }
    }
    FNested.push_back(level);
    ++FTransactionDepth;
    return;
  }
  FRollbackOnly = false;
  FNested.clear();
  if (BatchTarget(true)) {
    // The begin goes out with the batch's first round trip.
    QueueStatement({"BEGIN", {}, {}}, QString());
    FBeginPending = true;
    ++FTransactionDepth;
    return;
  }
  QSqlDatabase db = ConnectionFor(QStringLiteral("BEGIN"));
  // A write transaction on SQLite takes the write lock at the start: one that read first
  // could not take it while another writer commits, and SQLite would answer busy at once
  // instead of waiting. A read that cannot write (read-only connection, query_only) begins
  // as it is, and so does a transaction through ODBC, whose driver keeps its own.
  if (GetProviderType() == ProviderType_SQLite && db.driverName() != kODBCQtDriver && !ConnectReadOnly() &&
      QXO_FDC_ExecuteScalar(QStringLiteral("PRAGMA query_only")).toInt() == 0) {
    ExecSQL(QStringLiteral("BEGIN IMMEDIATE"));
  } else if (!db.transaction()) {
    RaiseDBError(db.lastError().text(), db.lastError().nativeErrorCode());
  }
  ++FTransactionDepth;
}

void TQXODatabase::QXO_CommitTransaction() {
  RequireFDC("IQXO14");
  // A set that has not ended yet ends first: its failure fails the commit.
  if (FPendingSet) EndPendingSet(false);
  if (!FNested.empty()) {
    const TNestedLevel level = FNested.back();
    FNested.pop_back();
    --FTransactionDepth;
    if (level.Savepoint.isEmpty()) return;
    FOpenSavepoints.removeAll(level.Savepoint);
    const QString sql = SQL_ReleaseSavepoint(FProviderType, level.Savepoint);
    if (sql.isEmpty()) return;
    if (BatchTarget()) {
      QueueStatement({sql.toUtf8(), {}, {}}, QString());
      return;
    }
    if (!FPending.empty()) SendPending(false);
    QString error, code;
    if (ExecSavepointStatement(sql, error, code)) return;
    // The server committed the work already, and ended the transaction with it (a change
    // of structure sent as statement text): the work stands, the rest goes on in a new one.
    if (SavepointGone(FProviderType, code)) {
      ReopenTransaction();
      return;
    }
    RaiseDBError(error, code);
  }
  if (FRollbackOnly) {
    // A part could not be undone on its own: the whole is undone.
    QXO_RollbackTransaction();
    throw EQuarloError::CreateRes(QX_TransactionRolledBack, EC_QXO_Error);
  }
  if (!FPending.empty()) {
    // The commit ends the batch's round trip.
    FTransactionDepth = qMax(0, FTransactionDepth - 1);
    QueueStatement({"COMMIT", {}, {}}, QString());
    SendPending(true);
    return;
  }
  QSqlDatabase db = ConnectionFor(QStringLiteral("COMMIT"));
  FTransactionDepth = qMax(0, FTransactionDepth - 1);
  if (!db.commit()) RaiseDBError(db.lastError().text(), db.lastError().nativeErrorCode());
}

void TQXODatabase::QXO_RollbackTransaction() {
  RequireFDC("IQXO15");
  // A set that has not ended yet lies inside what is rolled back.
  if (FPendingSet) EndPendingSet(true);
  // A rollback may undo a change of structure.
  DropStatementColumns();
  if (!FNested.empty()) {
    const TNestedLevel level = FNested.back();
    FNested.pop_back();
    --FTransactionDepth;
    if (level.Savepoint.isEmpty()) {
      // Access: the outer transaction carries the work and can only be undone as a whole.
      FRollbackOnly = true;
      return;
    }
    FOpenSavepoints.removeAll(level.Savepoint);
    if (level.Queued && FSends == level.Sends && FPending.size() >= level.At) {
      // Nothing went out since the savepoint: what waits from it on is dropped.
      FPending.resize(level.At);
      FHeld = qMin(FHeld, level.At);
      return;
    }
    // Everything that waits came after the savepoint (a send took all before it).
    FPending.clear();
    FHeld = 0;
    QString error, code;
    bool ok = ExecSavepointStatement(SQL_RollbackToSavepoint(FProviderType, level.Savepoint), error, code);
    if (ok) {
      const QString release = SQL_ReleaseSavepoint(FProviderType, level.Savepoint);
      if (!release.isEmpty()) ok = ExecSavepointStatement(release, error, code);
      if (ok) return;
    }
    if (SavepointGone(FProviderType, code)) {
      // A change of structure committed the work of this level, and the outer's with it.
      ReopenTransaction();
      throw EQuarloError::CreateRes(QX_NestedWorkNotUndone, EC_QXO_Error);
    }
    FRollbackOnly = true;
    RaiseDBError(error, code);
  }
  // What waits belongs to the transaction and is dropped with it; a begin that never went
  // out needs no rollback.
  FPending.clear();
  FHeld = 0;
  FOpenSavepoints.clear();
  FRollbackOnly = false;
  if (FBeginPending) {
    FBeginPending = false;
    FTransactionDepth = qMax(0, FTransactionDepth - 1);
    return;
  }
  QSqlDatabase db = RawConnection();
  FTransactionDepth = qMax(0, FTransactionDepth - 1);
  if (!db.rollback()) RaiseDBError(db.lastError().text(), db.lastError().nativeErrorCode());
}

void TQXODatabase::InTransactionScope(const std::function<void()>& AWork) {
  QXO_BeginTransaction();
  try {
    AWork();
  } catch (...) {
    try {
      QXO_RollbackTransaction();
    } catch (...) {
    }
    throw;
  }
  QXO_CommitTransaction();
}

void TQXODatabase::InOwnSavepointScope(
    const std::function<void(const QString& ASavepoint, const QString& ARelease, bool& ASent, bool& AReleased)>& AWork) {
  RequireFDC("IQXO13");
  if (FTransactionDepth <= 0 || FProviderType == ProviderType_MSAccess)
    throw EQuarloError(0, QStringLiteral("IQXO13"), EC_Unknown, -1);
  TNestedLevel level;
  level.Savepoint = SavepointName(FProviderType, FNested.size() + 1, FSavepointCounter);
  const QString savepoint = SQL_Savepoint(FProviderType, level.Savepoint);
  const QString release = SQL_ReleaseSavepoint(FProviderType, level.Savepoint);
  FNested.push_back(level);
  ++FTransactionDepth;
  bool sent = false, released = false;
  // A level whose savepoint never reached the server, or whose release ran with the work,
  // ends without a statement.
  const auto endQuietly = [&] {
    FNested.pop_back();
    --FTransactionDepth;
  };
  try {
    AWork(savepoint, release, sent, released);
  } catch (...) {
    if (!sent) {
      endQuietly();
    } else {
      try {
        QXO_RollbackTransaction();
      } catch (...) {
      }
    }
    throw;
  }
  if (!sent || released)
    endQuietly();
  else
    QXO_CommitTransaction();
}

void TQXODatabase::ExecSQL(const QString& ASQL) {
  QSqlQuery q(ConnectionFor(ASQL));
  const bool ok = q.exec(ASQL);
  // A change of structure that failed has ended the transaction all the same.
  if (!ok) {
    const QString text = q.lastError().text(), code = q.lastError().nativeErrorCode();
    ResumeAfterImplicitCommit(ASQL);
    RaiseDBError(text, code);
  }
  ResumeAfterImplicitCommit(ASQL);
}

QVariant TQXODatabase::QXO_FDC_ExecuteScalar(const QString& ASQL) {
  RequireFDC("IQXO17");
  QSqlQuery q(ConnectionFor(ASQL));
  q.setForwardOnly(true);
  if (!q.exec(ASQL)) {
    const QString text = q.lastError().text(), code = q.lastError().nativeErrorCode();
    ResumeAfterImplicitCommit(ASQL);
    RaiseDBError(text, code);
  }
  if (!q.next() || q.isNull(0)) {
    ResumeAfterImplicitCommit(ASQL);
    return QVariant();
  }
  const QVariant v = q.value(0);
  ResumeAfterImplicitCommit(ASQL);
  return v;
}
