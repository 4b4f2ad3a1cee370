#include "database/QXO_CORE.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/SignRecords.h"
#include "database/TG_DatabaseSettingsDDL.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"

namespace {
TQXOConfigFolderFunc gConfigFolder;
const bool gRegistered = [] {
  RegisterProcessStateReset("QXO .CON folder hook", [] { gConfigFolder = nullptr; });
  return true;
}();

std::atomic<int> gConnectionCounter{0};

bool ContainsText(const QString& text, const char* what) {
  return text.contains(QString::fromLatin1(what), Qt::CaseInsensitive);
}

// The Qt driver that serves a provider here; empty for providers without a driver.
QString QtDriverOf(TQXO_ProviderType p) {
  switch (p) {
    case ProviderType_SQLite: return QStringLiteral("QSQLITE");
    case ProviderType_PostGre: return QStringLiteral("QPSQL");
    case ProviderType_MySQL: return QStringLiteral("QMYSQL");
    case ProviderType_Firebird: return QStringLiteral("QIBASE");
    default: return QString();
  }
}
}  // namespace

TWaitCursorScope::TWaitCursorScope(bool AShow) {
  if (AShow && WaitCursorCount() == 0) {
    BeginWaitCursor();
    FActive = true;
  }
}

TWaitCursorScope::~TWaitCursorScope() {
  if (FActive) EndWaitCursor();
}

void SetQXOConfigFolderFunc(TQXOConfigFolderFunc AFunc) { gConfigFolder = std::move(AFunc); }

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
  if (!FDatabaseSettings->UserRegistry() && gConfigFolder) {
    const QString conFile = gConfigFolder() + FDatabaseName + QStringLiteral(".CON");
    if (!gConfigFolder().isEmpty() && QFileInfo::exists(conFile)) {
      FDatabaseSettings->LoadQuarloClassFromFile(conFile, true);
      FDatabaseSettings->SetQXODatabasePointer(this);
    }
  }
  FDatabaseSettings->SetDisplayName(ADatabaseName);
}

TQXODatabase::~TQXODatabase() {
  FLogger.reset();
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
  return FConnectionName.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(FConnectionName, false);
}

TQXO_ProviderType TQXODatabase::GetProviderType() const {
  if (QuarloDBType() != FDC_DataBase) return ProviderType_Unknown;
  return ProviderTypeOfDriverID(FDatabaseSettings->ConnectionParam(QStringLiteral("DRIVERID")));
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
  if (!FDatabaseSettings->UserRegistry() && gConfigFolder && !gConfigFolder().isEmpty()) {
    const QString conFile = gConfigFolder() + FDatabaseName + QStringLiteral(".CON");
    if (QFileInfo::exists(conFile)) {
      FDatabaseSettings->LoadQuarloClassFromFile(conFile, true);
      FDatabaseSettings->SetQXODatabasePointer(this);
      FDatabaseSettings->SetDatabaseType(type);
    }
  }
  FDatabaseSettings->SetDisplayName(FDatabaseName);
  OpenDataBase(ConnectionString, SkipLogin);
}

void TQXODatabase::QXO_OpenMSAccessDataBase(const QString& AMSAccessFileName) {
  SetQuarloDBType(FDC_DataBase);
  OpenDataBase(MSAccessConnectionString(AMSAccessFileName), false);
}

void TQXODatabase::QXO_CloseDataBase() {
  if (!FIsOpen && FConnectionName.isEmpty()) return;
  if (!FConnectionName.isEmpty()) {
    {
      QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
    FConnectionName.clear();
  }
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
  // Without a stored login the connection string's own entries apply.
  const QString user = AUser.trimmed().isEmpty() ? s.ConnectionParam(QStringLiteral("USER_NAME")) : AUser;
  const QString password =
      APassword.trimmed().isEmpty() ? s.ConnectionParam(QStringLiteral("PASSWORD")) : APassword;
  db.setUserName(TrimRight(user));
  db.setPassword(TrimRight(password));
  QStringList options;
  if (p == ProviderType_SQLite && ConnectReadOnly()) options << QStringLiteral("QSQLITE_OPEN_READONLY");
  if (p == ProviderType_PostGre) options << QStringLiteral("connect_timeout=10");
  if (p == ProviderType_MySQL) options << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10");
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
  TGClass_DatabaseSettings& s = *FDatabaseSettings;
  try {
    QXO_BuildFinalConnectionString(AOptionalConnectionString);
    const QString driverID = s.ConnectionParam(QStringLiteral("DRIVERID"));
    const TQXO_ProviderType provider = GetProviderType();
    if (provider == ProviderType_Unknown) throw EQuarloError::CreateResFmt(2060, {driverID}, EC_QXO_Error);
    const bool memory = SameText(driverID, QStringLiteral("SQLite")) &&
                        SameText(DesktopDBFileName(), QStringLiteral(":memory:"));
    if (QXO_IsFileDataBase(QString()) && !memory && !QFileInfo::exists(DesktopDBFileName()))
      throw EQuarloError::CreateStr(Format(ResStr(3692), {DesktopDBFileName()}) + QStringLiteral("\r\n\r\n") +
                                    Format(ResStr(4231), {ResStr(7679)}));
    const QString qtDriver = QtDriverOf(provider);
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
    bool connected = false;
    if (connectAtOnce) {
      try {
        ConnectDriver(s.UserName(), s.Password());
        connected = true;
      } catch (const EQuarloError&) {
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
      // The typed password is not kept once the connection stands.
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

void TQXODatabase::QXO_BeginTransaction() {
  RequireFDC("IQXO13");
  QSqlDatabase db = NativeFDConnection();
  if (!db.transaction()) RaiseDBError(db.lastError().text(), db.lastError().nativeErrorCode());
  ++FTransactionDepth;
}

void TQXODatabase::QXO_CommitTransaction() {
  RequireFDC("IQXO14");
  QSqlDatabase db = NativeFDConnection();
  FTransactionDepth = qMax(0, FTransactionDepth - 1);
  if (!db.commit()) RaiseDBError(db.lastError().text(), db.lastError().nativeErrorCode());
}

void TQXODatabase::QXO_RollbackTransaction() {
  RequireFDC("IQXO15");
  QSqlDatabase db = NativeFDConnection();
  FTransactionDepth = qMax(0, FTransactionDepth - 1);
  if (!db.rollback()) RaiseDBError(db.lastError().text(), db.lastError().nativeErrorCode());
}

void TQXODatabase::InTransactionScope(const std::function<void()>& AWork) {
  QSqlDatabase db = NativeFDConnection();
  if (FTransactionDepth == 0) {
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
    return;
  }
  const QString sp = QStringLiteral("QXO_SP%1").arg(++FSavepointCounter);
  ExecSQL(QStringLiteral("SAVEPOINT ") + sp);
  try {
    AWork();
  } catch (...) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
    throw;
  }
  ExecSQL(QStringLiteral("RELEASE SAVEPOINT ") + sp);
}

void TQXODatabase::ExecSQL(const QString& ASQL) {
  QSqlQuery q(NativeFDConnection());
  if (!q.exec(ASQL)) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
}

QVariant TQXODatabase::QXO_FDC_ExecuteScalar(const QString& ASQL) {
  RequireFDC("IQXO17");
  QSqlQuery q(NativeFDConnection());
  q.setForwardOnly(true);
  if (!q.exec(ASQL)) RaiseDBError(q.lastError().text(), q.lastError().nativeErrorCode());
  if (!q.next() || q.isNull(0)) return QVariant();
  return q.value(0);
}
