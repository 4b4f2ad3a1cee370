// Opening and closing connections, the login, the description lines and the properties
// taken from the settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DatabaseTestSupport.h"
#include "base/EXT_INIT.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {
// Shared by the tests that compare message texts. Those texts come from string resources, so they
// depend on the language, and each test starts with the same one.
class Connection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading also sets the language of the system, so English has to be chosen after it. In the
    // other order the English lines expected below would hold only on an English machine.
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};

QString Lines(const TStringList& l) { return l.Text(); }
}  // namespace

// Goes from the driver identifier to the provider type and from there to the display name, first
// with bare identifiers, then through the settings of a database object that is not opened.
TEST(DriverTable, ProviderOfEveryDriverID) {
  struct Case {
    const char* id;
    TQXO_ProviderType p;
    const char* display;
  };
  // The lookup ignores letter case but wants the whole identifier: "mssql" and "Fb" are found,
  // while "PG " with its trailing blank is unknown. ODBC is unknown too, because that identifier
  // alone does not say which server stands behind it.
  const Case cases[] = {
      {"MSAcc", ProviderType_MSAccess, "Microsoft Access"}, {"mssql", ProviderType_MSSQLServer, "Microsoft SQL-Server"},
      {"ORA", ProviderType_Oracle, "Oracle Server"},        {"pg", ProviderType_PostGre, "PostgreSQL"},
      {"MySQL", ProviderType_MySQL, "MySQL Server"},        {"sqlite", ProviderType_SQLite, "SQLite"},
      {"Fb", ProviderType_Firebird, "Firebird"},            {"ODBC", ProviderType_Unknown, "Unknown"},
      {"", ProviderType_Unknown, "Unknown"},                {"PG ", ProviderType_Unknown, "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProviderTypeOfDriverID(QString::fromLatin1(c.id)), c.p) << c.id;
    EXPECT_EQ(ProviderDisplayName(c.p), QString::fromLatin1(c.display));
  }
  // Through a connection string, with blanks around the entry.
  TQXODatabase db(FDC_DataBase, QStringLiteral("X"));
  // The blanks are removed when the entry is read from the string, not in the table: " driverid =
  // PG " arrives as "PG" here, although "PG " given directly is unknown above. The entry name is
  // matched without regard to case as well.
  db.DatabaseSettings()->SetConnectionString(FDC_DataBase, QStringLiteral("Database=a; driverid = PG ;"));
  EXPECT_EQ(db.GetProviderType(), ProviderType_PostGre);
  // The string above was stored for FDC_DataBase. Once the object has another database type, that
  // string no longer decides the provider.
  db.SetQuarloDBType(ADO_DataBase);
  EXPECT_EQ(db.GetProviderType(), ProviderType_Unknown);
}

// Covers the life of a connection: open, open again, close twice, a failed open, and a later
// success on the object that failed.
TEST_F(Connection, SQLiteInMemoryAndFileOpenAndCloseOnce) {
  TQXODatabase mem(FDC_DataBase, QStringLiteral("MEM"));
  // The third argument is the switch that skips the login. It is false here, and SQLite still
  // opens without asking for a user.
  mem.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=:memory:"), QString(), false);
  EXPECT_TRUE(mem.IsOpen());
  EXPECT_EQ(mem.ProviderType(), ProviderType_SQLite);
  // The apostrophes belong to the value, so a caller gets the date format already quoted.
  EXPECT_EQ(mem.ParamDateFormat(), QStringLiteral("'YYYY-MM-DD'"));
  // The path does not exist, so a real attempt would raise an error as it does for 'F' below. No
  // error and a connection that stays open show that the second string is not tried.
  mem.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=/no/such/file"), QString(), false);  // open: nothing
  EXPECT_TRUE(mem.IsOpen());
  mem.QXO_CloseDataBase();
  // Closing a closed connection has to do nothing; an exception here would fail the test.
  mem.QXO_CloseDataBase();
  EXPECT_FALSE(mem.IsOpen());

  QTemporaryDir dir;
  // filePath only builds a name inside the temporary directory. The file itself is missing until
  // it is created further down.
  const QString file = dir.filePath(QStringLiteral("db.sqlite"));
  TQXODatabase missing(FDC_DataBase, QStringLiteral("F"));
  const QString lines = ErrorLinesOf([&] {
    missing.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), false);
  });
  // The error carries the cause and the general line together, so both are looked for in the same
  // text.
  EXPECT_TRUE(lines.contains(QStringLiteral("The file ") + file + QStringLiteral(" does not exist."))) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("The database 'F' could not be opened."))) << lines.toStdString();
  EXPECT_FALSE(missing.IsOpen());
  // A failed open must not leave a half-made native connection behind, as the same object is
  // opened again below.
  EXPECT_FALSE(missing.NativeFDConnection().isValid());
  // An empty file is enough, since SQLite takes a file of zero bytes as an empty database. The
  // temporary QFile closes at the end of the statement, before the database opens the file.
  QFile(file).open(QIODevice::WriteOnly);
  // No string is passed, so this works only because the failed attempt above left its string in
  // the settings.
  missing.QXO_OpenConfigDataBase(false);  // the stored string, now that the file exists
  EXPECT_TRUE(missing.IsOpen());
  EXPECT_TRUE(missing.QXO_IsFileDataBase(QString()));
  EXPECT_EQ(missing.DesktopDBFileName(), file);
}

// Each failure has to show its own cause next to the general line, so that a user can tell a
// missing entry from an unsupported type and from a missing driver.
TEST_F(Connection, UnknownAndUnavailableDriversFailClearly) {
  struct Case {
    const char* cs;
    const char* line;
  };
  // RDBMS=DB2 gives the same line as no RDBMS at all, so the entry must also hold a value that is
  // accepted. Without a DriverID the message shows an empty name between the apostrophes. The
  // MSSQL and Ora rows need a test system that has no driver for them.
  const Case cases[] = {
      {"DriverID=ODBC;Database=x", "An ODBC connection needs the entry RDBMS"},
      {"DriverID=odbc;RDBMS=DB2;Database=x", "An ODBC connection needs the entry RDBMS"},
      {"Database=x", "Access to a database type with the DriverID '' is not supported by Quarlo."},
      {"DriverID=MSSQL;Server=s;Database=x", "No database driver is available on this system for the DriverID 'MSSQL'."},
      {"DriverID=Ora;Database=x", "No database driver is available on this system for the DriverID 'Ora'."},
  };
  for (const Case& c : cases) {
    TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
    const QString lines =
        ErrorLinesOf([&] { db.QXO_OpenConnection(QString::fromLatin1(c.cs), QString(), true); });
    EXPECT_TRUE(lines.contains(QString::fromLatin1(c.line))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("The database 'D' could not be opened."))) << lines.toStdString();
    EXPECT_FALSE(db.IsOpen());
  }
  // Another extension than .mdb/.accdb gives an empty connection string.
  EXPECT_EQ(MSAccessConnectionString(QStringLiteral("C:/x/Data.ACCDB")), QStringLiteral("DriverID=MSAcc;Database=C:/x/Data.ACCDB"));
  // "/tmp/x.txt" has the wrong extension, so the string built for it is empty and the open ends
  // with the same complaint about DriverID '' as the row without a driver above.
  TQXODatabase acc(Unkown_DataBase, QStringLiteral("A"));
  EXPECT_TRUE(ErrorLinesOf([&] { acc.QXO_OpenMSAccessDataBase(QStringLiteral("/tmp/x.txt")); })
                  .contains(QStringLiteral("DriverID ''")));
  // The object began as Unkown_DataBase. The type is changed before the open fails and is not set
  // back.
  EXPECT_EQ(acc.QuarloDBType(), FDC_DataBase);
}

// An Access file whose driver cannot connect names the drivers to install, under the line
// that the database could not be opened; no login is offered in its place.
TEST_F(Connection, AnAccessFileWhoseDriverFailsNamesTheDrivers) {
  // The file has to exist, so that the failure cannot come from a missing file. Its content does
  // not matter, because the driver named below cannot be loaded.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Data.mdb"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database");
  f.close();
  // With true no login could appear anyway; the round with false is the one that shows that a
  // failing driver does not lead to a login.
  for (const bool skipLogin : {true, false}) {
    TQXODatabase db(FDC_DataBase, QStringLiteral("A"));
    const QString lines = ErrorLinesOf([&] {
      // Naming a driver that is not installed makes the connect fail on every machine, whether or
      // not it has a real Access driver.
      db.QXO_OpenConnection(QStringLiteral("DriverID=MSAcc;ODBCDriver=No Access Driver Here;Database=") + file,
                            QString(), skipLogin);
    });
    // This text is built from the string resources, so a change of wording there does not break
    // the test.
    EXPECT_TRUE(lines.contains(ResStrFmt(11028, {QStringLiteral("A"), QStringLiteral("64")}))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("The database 'A' could not be opened."))) << lines.toStdString();
    EXPECT_FALSE(lines.contains(ResStrFmt(3000, {QStringLiteral("A")}))) << lines.toStdString();
    EXPECT_FALSE(db.IsOpen());
  }
}

// One object is changed step by step and each expectation rests on the settings made above it, so
// the order of the lines matters.
TEST_F(Connection, PropertiesFromTheSettings) {
  TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
  TGClass_DatabaseSettings& s = *db.DatabaseSettings();
  // Without a schema the prefix is empty and not a lone dot, so it can be put in front of a table
  // name as it is.
  EXPECT_EQ(db.DBOwner(), QString());
  s.SetSchema(QStringLiteral("dbo"));
  EXPECT_EQ(db.DBOwner(), QStringLiteral("dbo."));
  // A dot that is already there is kept and not doubled: "dbo" becomes "dbo.", and "SCH." stays
  // "SCH.".
  s.SetSchema(QStringLiteral("SCH."));
  EXPECT_EQ(db.DBOwner(), QStringLiteral("SCH."));
  // SYSTEM is the default as long as the compatibility string does not name another owner.
  EXPECT_EQ(db.SysQueryOwner(), QStringLiteral("SYSTEM"));
  // One string holds several name=value lines separated by CR LF, and the two properties below
  // each pick out their own line.
  s.SetCompatibilityString(QStringLiteral("SysQueryOwner=ADM\r\nProjectCreateProc=holt_wxp"));
  EXPECT_EQ(db.SysQueryOwner(), QStringLiteral("ADM"));
  EXPECT_TRUE(db.ProjectCreateProcHOLT_WXP());
  db.SetProjectListDataSource(QStringLiteral("quarlo_rure_prj"));
  EXPECT_TRUE(db.RUREProjectManager());
  EXPECT_EQ(db.OpenImageIndex(), 567);
  // No connection string has been set so far, which is why the check stops at this reason and the
  // hint ends with it on a line of its own.
  EXPECT_EQ(db.ValidDatabaseConfig(), qxoValidDB_ConStrEmpty);
  EXPECT_TRUE(db.QOMHint().endsWith(QStringLiteral("\r\nThe connection string cannot be empty!")));
  EXPECT_EQ(db.ClosedImageIndex(), 563);
  // The same check now goes one step further and looks for the file on disk, without a connection
  // being opened.
  s.SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=/no/such.db;ReadOnly=true"));
  EXPECT_EQ(db.ValidDatabaseConfig(), qxoValidDB_FileNotFound);
  EXPECT_TRUE(db.ConnectReadOnly());
  // The parameter is the entry name of the database type, an equals sign and the unchanged string.
  EXPECT_EQ(db.DatabaseConnectionParam(), QStringLiteral("FireDACConnection=DriverID=SQLite;Database=/no/such.db;ReadOnly=true"));
  // Connection strings are kept per database type, and none was set for ADO. The parameter is
  // therefore empty, and there is no image for the closed state.
  db.SetQuarloDBType(ADO_DataBase);
  EXPECT_EQ(db.ClosedImageIndex(), -1);
  EXPECT_EQ(db.DatabaseConnectionParam(), QString());
}

// Without a list, any object type is allowed; with a list, just its entries are.
TEST_F(Connection, ObjectTypeAllowed) {
  TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
  EXPECT_TRUE(db.ObjectTypeAllowed(QStringLiteral("anything")));
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("db.ini"));
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Entries are trimmed and compared without regard to case, so " B" allows "b". The empty entries
  // after the last commas do not count, otherwise the empty name at the end would be allowed.
  f.write("[Database]\r\nAllowedObjectTypes=A, B,,\r\n");
  // Closing writes the buffered text to disk, which has to happen before TExtIniFile reads it.
  f.close();
  TExtIniFile file(ini);
  db.DatabaseSettings()->ReadFromConfigFile(file, QStringLiteral("Database"), false);
  EXPECT_TRUE(db.ObjectTypeAllowed(QStringLiteral("b")));
  EXPECT_FALSE(db.ObjectTypeAllowed(QStringLiteral("C")));
  EXPECT_FALSE(db.ObjectTypeAllowed(QString()));
}

TEST_F(Connection, UserDatabaseFromTheSettingsStorePrefersTheDriverString) {
  // The store in memory must be in place before the writes below, which would otherwise go to the
  // store in use until then.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  // Both entries describe the same database with different targets, so the string read back shows
  // which one was preferred.
  RegWriteString(QStringLiteral("Database"), QStringLiteral("USERDB"), QStringLiteral("ADOConnection"),
                 QStringLiteral("Provider=OleSQLite.SQLiteSource.1;Data Source=/ado.db"));
  RegWriteString(QStringLiteral("Database"), QStringLiteral("USERDB"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=:memory:"));
  TQXODatabase db(FDC_DataBase, QStringLiteral("USERDB"));
  db.DatabaseSettings()->SetUserRegistry(true);
  // The result speaks for the ini file alone. It is false, yet the settings have been filled from
  // the store, as the next line shows.
  EXPECT_FALSE(db.QXO_GetIniParams(QStringLiteral("USERDB"), false));  // no ini file
  EXPECT_EQ(db.DatabaseConnectionString(), QStringLiteral("DriverID=SQLite;Database=:memory:"));
  db.QXO_OpenConfigDataBase(false);
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.OpenImageIndex(), 237);
}

TEST_F(Connection, DescriptionLinesMaskThePassword) {
  TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
  // A semicolon without braces ends the value, so the password is "s3cr" and "et=x" counts as an
  // entry of its own. That is why "et=x" remains readable in the expected line.
  db.DatabaseSettings()->SetConnectionString(
      FDC_DataBase, QStringLiteral("DriverID=PG;Server=h;User_Name=u;Password=s3cr;et=x;Database=d"));
  TStringList l;
  db.QXO_GetConfigParams(l);
  const QString text = Lines(l);
  EXPECT_FALSE(text.contains(QStringLiteral("s3cr"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("FireDACConnection=DriverID=PG;Server=h;User_Name=u;Password=*****;et=x;Database=d")))
      << text.toStdString();
  // The positions are part of the contract: name, connection string, type, system database. Index
  // 1 holds the connection string and is compared in the next test.
  EXPECT_EQ(l[0], QStringLiteral("Name=D"));
  EXPECT_EQ(l[2], QStringLiteral("DatabaseType=PostgreSQL"));
  EXPECT_EQ(l[3], QStringLiteral("SystemDataBase=1"));
  EXPECT_TRUE(text.contains(QStringLiteral("DDL_FLOAT=DOUBLE PRECISION")));
  EXPECT_TRUE(text.contains(QStringLiteral("ObjOwner=DBLOGIN")));
  // The entry name must match as a whole, so Passwordx keeps its value. The blank before the
  // equals sign stays, the one after it goes with the value: "PASSWORD = b" becomes "PASSWORD
  // =*****". The five asterisks do not give away the length.
  EXPECT_EQ(MaskPasswords(QStringLiteral("pwd=a;PASSWORD = b;Passwordx=c")), QStringLiteral("pwd=*****;PASSWORD =*****;Passwordx=c"));
}

// The connection string is the value of the "FireDACConnection" entry of the description line:
// a password entry at its very start follows that entry's "=", not a ";".
TEST_F(Connection, DescriptionLinesMaskAPasswordWhereverItStands) {
  struct Case {
    const char* connectionString;
    const char* expectedLine;
  };
  // In the row with braces the value is "{s3;cr}" and contains a semicolon. Masking up to the
  // first semicolon would leave "cr}" in the line, so the mask has to run to the closing brace.
  const Case cases[] = {
      {"password=s3cr;DriverID=PG;Server=h", "FireDACConnection=password=*****;DriverID=PG;Server=h"},
      {"PASSWORD = s3cr;DriverID=PG", "FireDACConnection=PASSWORD =*****;DriverID=PG"},
      {"Password={s3;cr};DriverID=PG", "FireDACConnection=Password=*****;DriverID=PG"},
      {"DriverID=PG;PWD=s3cr", "FireDACConnection=DriverID=PG;PWD=*****"},
      {"DriverID=PG;Server=h;Password=s3cr", "FireDACConnection=DriverID=PG;Server=h;Password=*****"},
  };
  for (const Case& c : cases) {
    TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
    db.DatabaseSettings()->SetConnectionString(FDC_DataBase, QString::fromLatin1(c.connectionString));
    TStringList l;
    db.QXO_GetConfigParams(l);
    // An ASSERT, because reading l[1] from a shorter list would be out of range.
    ASSERT_GT(l.Count(), 1);
    EXPECT_EQ(l[1], QString::fromLatin1(c.expectedLine)) << c.connectionString;
    // The search is for "s3" and not "s3cr", since the password in braces is "s3;cr" and would
    // slip past the longer text.
    EXPECT_FALSE(Lines(l).contains(QStringLiteral("s3"))) << c.connectionString;
  }
}

// --- login on a server ------------------------------------------------------------------------

class ServerLogin : public ::testing::TestWithParam<TTestServer> {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    FTestDB = std::make_unique<TTestDatabase>(GetParam());
    // Skipping inside SetUp also keeps the test body from running, so a server that is not there
    // shows up as skipped and not as failed.
    if (!FTestDB->Available()) GTEST_SKIP() << FTestDB->SkipReason();
  }
  // Neither user nor password is in this string, so an open with it has to get them from the login
  // handler or from an earlier login.
  QString BaseString() const {
    // The first arg call fills %1 and %2 together, and each later one takes the lowest marker
    // left, so the calls must stay in the order port, name. MariaDB is reached under the driver
    // identifier MySQL.
    return QStringLiteral("DriverID=%1;Server=%2;Port=%3;Database=%4")
        .arg(GetParam() == TTestServer::PG ? QStringLiteral("PG") : QStringLiteral("MySQL"), FTestDB->Host())
        .arg(FTestDB->Port())
        .arg(FTestDB->Name());
  }
  std::unique_ptr<TTestDatabase> FTestDB;
};

TEST_P(ServerLogin, TheLoginHandlerSuppliesUserAndPassword) {
  int calls = 0;
  bool userEnabled = false;
  // The handler fills user and password through its references and returns true to go on. It
  // captures locals of this test by reference, so it must not be called after the test has ended.
  QuarloUIBridge().SetUIOnDatabaseLogin([&](const QString& name, QString& user, QString& password, bool enabled) {
    ++calls;
    userEnabled = enabled;
    EXPECT_EQ(name, QStringLiteral("LOGIN"));
    user = FTestDB->User();
    password = FTestDB->Password();
    return true;
  });
  TQXODatabase db(FDC_DataBase, QStringLiteral("LOGIN"));
  db.QXO_OpenConnection(BaseString(), QString(), false);
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(calls, 1);
  // The string names no user, so the handler is told that the user may be entered.
  EXPECT_TRUE(userEnabled);
  // The typed password is not kept, and never reaches the description lines.
  EXPECT_TRUE(db.DatabaseSettings()->Password().isEmpty());
  TStringList l;
  db.QXO_GetConfigParams(l);
  // Every text contains the empty string, so for a test user without a password the check would
  // fail for no reason.
  if (!FTestDB->Password().isEmpty()) {
    EXPECT_FALSE(l.Text().contains(FTestDB->Password()));
  }
}

TEST_P(ServerLogin, WithoutAHandlerTheLoginIsCancelled) {
  // The bridge is shared, so a handler set by an earlier test has to be removed first.
  QuarloUIBridge().SetUIOnDatabaseLogin(nullptr);
  TQXODatabase db(FDC_DataBase, QStringLiteral("LOGIN"));
  const QString lines = ErrorLinesOf([&] { db.QXO_OpenConnection(BaseString(), QString(), false); });
  EXPECT_TRUE(lines.contains(QStringLiteral("Login to the database LOGIN cancelled."))) << lines.toStdString();
  EXPECT_FALSE(db.IsOpen());
}

// PostgreSQL here trusts every local user: passwords are tested on MariaDB.
class PasswordLogin : public ServerLogin {};

// The password must reach the server as one value. If it were pasted into the connection string as
// it is, the text after the semicolon would become a second Password entry holding the right
// password, and the login could succeed.
TEST_P(PasswordLogin, APasswordWithSeparatorsCannotAddConnectionParameters) {
  // A wrong password that carries ";Password=<the right one>" must not log in.
  QuarloUIBridge().SetUIOnDatabaseLogin([&](const QString&, QString& user, QString& password, bool) {
    user = FTestDB->User();
    password = QStringLiteral("wrong;Password=") + FTestDB->Password();
    return true;
  });
  TQXODatabase db(FDC_DataBase, QStringLiteral("LOGIN"));
  EXPECT_FALSE(ErrorLinesOf([&] { db.QXO_OpenConnection(BaseString(), QString(), false); }).isEmpty());
  EXPECT_FALSE(db.IsOpen());
}

TEST_P(PasswordLogin, AWrongPasswordInTheStringRaisesTheServerError) {
  int calls = 0;
  // The handler would agree to anything and just counts. User and password are both in the string,
  // so it is not asked, and the wrong password leads to the server's error and not to a second
  // try.
  QuarloUIBridge().SetUIOnDatabaseLogin([&](const QString&, QString&, QString&, bool) { return ++calls, true; });
  TQXODatabase db(FDC_DataBase, QStringLiteral("LOGIN"));
  const QString lines = ErrorLinesOf([&] {
    db.QXO_OpenConnection(BaseString() + QStringLiteral(";User_Name=") + FTestDB->User() + QStringLiteral(";Password=nope"),
                          QString(), false);
  });
  EXPECT_TRUE(lines.contains(QStringLiteral("The database 'LOGIN' could not be opened."))) << lines.toStdString();
  // The error lines may reach the screen or a log, so the rejected password must not be in them.
  EXPECT_FALSE(lines.contains(QStringLiteral("nope")));
  EXPECT_EQ(calls, 0);
}

// A connection opened after a login opens again without asking, with the login's user; the
// password stays out of the settings, and a different user in the settings is asked again.
TEST_P(PasswordLogin, TheNextOpenTakesTheLoginOfTheFirstAndKeepsThePasswordOutOfTheSettings) {
  int calls = 0;
  QuarloUIBridge().SetUIOnDatabaseLogin([&](const QString&, QString& user, QString& password, bool) {
    ++calls;
    user = FTestDB->User();
    password = FTestDB->Password();
    return true;
  });
  TQXODatabase db(FDC_DataBase, QStringLiteral("LOGIN"));
  db.QXO_OpenConnection(BaseString(), QString(), false);
  ASSERT_TRUE(db.IsOpen());
  db.QXO_CloseDataBase();
  ASSERT_FALSE(db.IsOpen());
  // The string again has no user and no password. The count stays at 1, so the login comes from
  // what the object remembers of the first open.
  db.QXO_OpenConnection(BaseString(), QString(), false);
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(calls, 1);
  // Only the user name goes into the settings; the password is remembered outside them.
  EXPECT_EQ(db.DatabaseSettings()->UserName(), FTestDB->User());
  EXPECT_TRUE(db.DatabaseSettings()->Password().isEmpty());
  db.QXO_CloseDataBase();
  // The remembered login belongs to another user now, so the handler is asked a second time. It
  // supplies the working user again, which is why the open succeeds.
  db.DatabaseSettings()->SetUserName(QStringLiteral("other"));
  db.QXO_OpenConnection(BaseString(), QString(), false);
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(calls, 2);
  // The handler refers to locals that end with this test, so it is removed.
  QuarloUIBridge().SetUIOnDatabaseLogin(nullptr);
}

// The generator appends the server name to the test name, so a failure shows which server it
// happened on.
INSTANTIATE_TEST_SUITE_P(Servers, ServerLogin, ::testing::Values(TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); });

// Tests declared for ServerLogin do not run again for a derived fixture, and a derived one needs
// its own instantiation.
INSTANTIATE_TEST_SUITE_P(Servers, PasswordLogin, ::testing::Values(TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); });

// Adds nothing to ServerTest but a suite name of its own, under which the servers can be
// instantiated.
class ServerSession : public ServerTest {};

TEST_P(ServerSession, TextLiteralsAreStandardStrings) {
  // A backslash is an ordinary character on every connection, so a doubled apostrophe is the
  // whole quoting rule.
  const QString value = QStringLiteral("a\\' OR 1=1 --'b");
  // Only the apostrophes are doubled, which gives 'a\'' OR 1=1 --''b'. If the server took the
  // backslash as an escape, \' would be a character, the next apostrophe would end the literal and
  // the rest would run as SQL.
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT ") + DB().QXO_QuotedText(value)).toString(), value);
  // The statement contains 'x\'. With backslash escapes the literal would have no end and the
  // statement would fail.
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT 'x\\'")).toString(), QStringLiteral("x\\"));
}

TEST_P(ServerSession, TransactionsCommitAndRollBack) {
  // The table is made before the transaction begins, because MariaDB commits on CREATE TABLE and
  // would end a transaction around it.
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("CREATE TABLE QUARLO_TR (ID INTEGER)"));
  DB().QXO_BeginTransaction();
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_TR (ID) VALUES (1)"));
  DB().QXO_RollbackTransaction();
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_TR")).toInt(), 0);
  // The same insert again, this time committed. The count of 1 also shows that a new transaction
  // can begin after a rollback.
  DB().QXO_BeginTransaction();
  DB().QXO_FDC_ExecuteScalar(QStringLiteral("INSERT INTO QUARLO_TR (ID) VALUES (1)"));
  DB().QXO_CommitTransaction();
  EXPECT_EQ(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM QUARLO_TR")).toInt(), 1);
  // MAX over no rows returns one row with NULL. The caller must get a null value and not 0, or it
  // could not tell "no rows" from a real zero.
  EXPECT_TRUE(DB().QXO_FDC_ExecuteScalar(QStringLiteral("SELECT MAX(ID) FROM QUARLO_TR WHERE ID > 5")).isNull());
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerSession, QUARLO_ALL_SERVERS);

TEST(Markers, OperationsOfOtherDatabaseTypes) {
  TQXODatabase db(ADO_DataBase, QStringLiteral("D"));
  // Returns the message of the error, or an empty string if nothing was raised, so an operation
  // that silently does nothing fails the comparison.
  auto marker = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const EQuarloError& e) {
      return e.Message();
    }
    return QString();
  };
  TQXO_DF_ExecuteCommandSet e;
  TQXO_DF_ReadCommandSet2 r;
  TQXOTable t;
  r.Add()->FTable = &t;
  // Each operation has its own marker, so the message alone tells which one met a database type it
  // does not handle. No connection has to be open for that.
  EXPECT_EQ(marker([&] { db.QXO_BeginTransaction(); }), QStringLiteral("IQXO13"));
  EXPECT_EQ(marker([&] { db.QXO_CommitTransaction(); }), QStringLiteral("IQXO14"));
  EXPECT_EQ(marker([&] { db.QXO_RollbackTransaction(); }), QStringLiteral("IQXO15"));
  EXPECT_EQ(marker([&] { db.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT 1")); }), QStringLiteral("IQXO17"));
  EXPECT_EQ(marker([&] { db.QXO_ExecuteCommandSet(e); }), QStringLiteral("IQXO10"));
  EXPECT_EQ(marker([&] { db.QXO_ReadCommandSet2(r); }), QStringLiteral("IQXO4"));
  EXPECT_EQ(marker([&] { db.QXO_TableExists(QStringLiteral("X")); }), QStringLiteral("IQXO1"));
  EXPECT_EQ(marker([&] { db.QXO_GetFreeID(QStringLiteral("X")); }), QStringLiteral("IQXO20200618"));
  // A remote connection builds a new table's statements and runs none; the check that follows
  // the creation needs a connection of its own, so the command says it cannot check.
  TQXODatabase remote(REM_Database, QStringLiteral("R"));
  // The command passes through two stages. The creation marks the table as existing, then the
  // structure check raises IQXO3, which leaves TabExists true and StrCheckOK false.
  TQXO_DF_DDLCommandSet ddl;
  TQXO_DF_DDLCommand* create = ddl.Add();
  create->DDLAction = tddl_Create;
  create->TableName = QStringLiteral("QUARLO_X");
  create->TabDef.Add(TQXO_DF_FldEntry(QStringLiteral("ID"), quardft_Int, 10, 0, ftInteger, 0));
  EXPECT_EQ(marker([&] { remote.QXO_DDLCommandSet(ddl, {}); }), QStringLiteral("IQXO3"));
  EXPECT_TRUE(create->TabExists);
  EXPECT_FALSE(create->StrCheckOK);
}
