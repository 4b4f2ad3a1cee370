// Connections through the ODBC driver manager: which connections go there, the attribute
// text it gets, and what is refused. Live ODBC runs are the SQLiteODBC and PostgreSQLODBC
// variants of the server tests.
#include <gtest/gtest.h>

#include "DatabaseTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "database/TG_DatabaseSettingsDDL.h"
#include "support/TestSupport.h"

namespace {
// The messages checked below are English text such as "does not exist", so the string resources
// and the language are set before a test body runs. Cases up to the one that opens connections
// need no driver; the last one skips itself when its driver is not installed.
class ODBC : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};

// Returns a database object that has settings but is not opened here, so the provider and the DDL
// words can be read from the connection string alone.
std::unique_ptr<TQXODatabase> ClosedWith(const QString& cs) {
  auto db = std::make_unique<TQXODatabase>(FDC_DataBase, QStringLiteral("D"));
  db->DatabaseSettings()->SetConnectionString(cs);
  return db;
}
}  // namespace

TEST_F(ODBC, TheServerKindComesFromRDBMSAndDecidesTheDialect) {
  struct Case {
    const char* cs;
    TQXO_ProviderType provider;
    const char* floatWord;
  };
  // Entry values are matched without regard to case ("odbc", "sqlite"). With RDBMS absent, or
  // naming ODBC itself, the provider stays unknown and the float word is FLOAT.
  const Case cases[] = {
      {"DriverID=ODBC;RDBMS=PG", ProviderType_PostGre, "DOUBLE PRECISION"},
      {"DriverID=odbc;RDBMS=sqlite", ProviderType_SQLite, "FLOAT"},
      {"DriverID=ODBC;RDBMS=MySQL", ProviderType_MySQL, "DOUBLE"},
      {"DriverID=ODBC", ProviderType_Unknown, "FLOAT"},
      {"DriverID=ODBC;RDBMS=ODBC", ProviderType_Unknown, "FLOAT"},
      {"DriverID=PG;RDBMS=SQLite", ProviderType_PostGre, "DOUBLE PRECISION"},  // RDBMS only for ODBC
  };
  for (const Case& c : cases) {
    auto db = ClosedWith(QString::fromLatin1(c.cs));
    EXPECT_EQ(db->GetProviderType(), c.provider) << c.cs;
    EXPECT_EQ(db->DatabaseSettings()->DDL()->DDLFLOAT(), QString::fromLatin1(c.floatWord)) << c.cs;
  }
}

TEST_F(ODBC, AttributeTextForTheDriverManager) {
  // This folder is shared state and stands in for $%QUARLOROOT$ in the third case:
  // "$%QUARLOROOT$db/a=b.db" becomes "/data/db/a=b.db".
  SetProgramDataFolder(QStringLiteral("/data/"));
  struct Case {
    const char* cs;
    const char* attributes;
  };
  // The user name and password of the first case do not appear in the attribute text. A DataSource
  // becomes DSN only where no ODBCDriver is named, and an "=" inside a value stays part of that
  // value.
  const Case cases[] = {
      {"DriverID=ODBC;RDBMS=PG;ODBCDriver=PostgreSQL Unicode;Server=h;Port=5432;Database=d;User_Name=u;Password=p",
       "DRIVER={PostgreSQL Unicode};SERVER=h;PORT=5432;DATABASE=d"},
      {"DriverID=MSSQL;DataSource=Lab;Database=Boreholes", "DSN=Lab;DATABASE=Boreholes"},
      {"DriverID=ODBC;RDBMS=SQLite;ODBCDriver=SQLite3;Database=$%QUARLOROOT$db/a=b.db",
       "DRIVER={SQLite3};DATABASE=/data/db/a=b.db"},
      {"DriverID=ODBC;RDBMS=PG;ODBCDriver=X;DataSource=ignored", "DRIVER={X}"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ODBCConnectAttributes(QString::fromLatin1(c.cs)), QString::fromLatin1(c.attributes)) << c.cs;
  // EXPECT_EQ does not leave the test on a mismatch, so this reset is still reached and later
  // tests do not inherit "/data/".
  SetProgramDataFolder(QString());
}

TEST_F(ODBC, ValuesAreBracedWhereTheyCouldEndAnAttributeAndRefusedWhereBracesCannotHoldThem) {
  struct Case {
    const char* value;
    const char* passed;  // nullptr: refused with message 30044
  };
  // A semicolon, an opening brace at the start or a leading blank calls for braces. "a}b" needs
  // none and passes as it is, but "a;}b" needs them and holds a closing brace that would end them
  // early, so it is refused. A line break is refused too.
  const Case cases[] = {
      {"secret", "secret"},  {"a;PWD=b", "{a;PWD=b}"}, {"{x", "{{x}"}, {" a", "{ a}"},
      {"a}b", "a}b"},        {"a;}b", nullptr},         {"a\nb", nullptr}, {"", ""},
  };
  for (const Case& c : cases) {
    const QString value = QString::fromLatin1(c.value);
    if (c.passed) {
      EXPECT_EQ(ODBCAttributeValue(value, QStringLiteral("PASSWORD")), QString::fromLatin1(c.passed)) << c.value;
    } else {
      EXPECT_EQ(ErrorOf([&] { ODBCAttributeValue(value, QStringLiteral("PASSWORD")); }), QX_ODBCValueRefused) << c.value;
    }
  }
  // A refused value is named by its entry, never shown.
  const QString lines = ErrorLinesOf([] { ODBCAttributeValue(QStringLiteral("pa;}ss"), QStringLiteral("PASSWORD")); });
  EXPECT_TRUE(lines.contains(QStringLiteral("PASSWORD")));
  EXPECT_FALSE(lines.contains(QStringLiteral("pa;}ss")));
  // The mask covers the braced value up to its closing brace. Stopping at the first semicolon
  // would leave "b}" readable.
  EXPECT_EQ(MaskPasswords(QStringLiteral("DSN=x;PWD={a;b};UID=u")), QStringLiteral("DSN=x;PWD=*****;UID=u"));
}

TEST_F(ODBC, OpeningRefusesWhatCannotWorkAndRoutesDialectsWithoutANativeDriver) {
  struct Case {
    const char* cs;
    const char* line;
  };
  // Each line is a part of the expected message, not the whole text. The first two strings are
  // refused for what their entries say, while the third gets as far as an open that fails.
  const Case cases[] = {
      {"DriverID=ODBC;ODBCDriver=SQLite3;Database=x", "An ODBC connection needs the entry RDBMS"},
      {"DriverID=ODBC;RDBMS=MySQL;ODBCDriver=MariaDB Unicode;Server=h;Database=d",
       "MySQL and MariaDB databases are opened with DriverID=MySQL"},
      // SQL Server has no native driver here: with an ODBC driver named it goes to the driver
      // manager, which reports the unknown driver (no "no driver" message of this layer).
      {"DriverID=MSSQL;ODBCDriver=No Such Driver;Server=s;Database=x", "could not be opened"},
  };
  for (const Case& c : cases) {
    TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
    // ErrorLinesOf returns the error as text, so the test goes on and can check that the database
    // stayed closed.
    const QString lines = ErrorLinesOf([&] { db.QXO_OpenConnection(QString::fromLatin1(c.cs), QString(), true); });
    EXPECT_TRUE(lines.contains(QString::fromLatin1(c.line))) << lines.toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("No database driver is available"))) << lines.toStdString();
    EXPECT_FALSE(db.IsOpen());
  }
}

TEST_F(ODBC, AnSQLiteFileThroughODBCIsAFileDatabase) {
  if (!ODBCDriverInstalled(QStringLiteral("SQLite3"))) GTEST_SKIP() << MissingODBCDriver(QStringLiteral("SQLite3"));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("a.db"));
  const QString cs = QStringLiteral("DriverID=ODBC;RDBMS=SQLite;ODBCDriver=SQLite3;Database=") + file;
  // Declared after dir, so the database object is destroyed before the temporary folder is
  // removed.
  TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
  // A missing file is reported as for a native SQLite connection.
  const QString lines = ErrorLinesOf([&] { db.QXO_OpenConnection(cs, QString(), true); });
  EXPECT_TRUE(lines.contains(QStringLiteral("does not exist"))) << lines.toStdString();
  // Creates an empty file, which SQLite accepts as a database without tables. The temporary QFile
  // closes it at the end of the statement.
  QFile(file).open(QIODevice::WriteOnly);
  db.QXO_OpenConnection(cs, QString(), false);  // no login asked for a file database
  ASSERT_TRUE(db.IsOpen());
  EXPECT_EQ(db.ProviderType(), ProviderType_SQLite);
  EXPECT_EQ(db.ParamDateFormat(), QStringLiteral("'YYYY-MM-DD'"));
  EXPECT_EQ(db.NativeFDConnection().driverName(), QStringLiteral("QODBC"));
  // Needs no table, so it shows that statements really run through the driver.
  EXPECT_EQ(db.QXO_FDC_ExecuteScalar(QStringLiteral("SELECT 40 + 2")).toInt(), 42);
}
