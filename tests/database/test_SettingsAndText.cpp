// Connection settings (ADO conversion, ini sections, stored form) and statement text.
#include <gtest/gtest.h>

#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DatabaseTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SysErrors.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_UsersAndGroups.h"
#include "database/TG_DatabaseSettingsDDL.h"
#include "objectmodel/FakeViewHandlers.h"
#include "support/TestSupport.h"
#include "support/TestPaths.h"

namespace {
// Gives each test English messages, the registered database classes and a private folder for its
// files. The tests then feed settings from a connection string, an ini file or a stored stream and
// read them back through the getters.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterDatabaseClasses();
  }
  // Writes the bytes unchanged, so the caller supplies the "\r\n" line ends. The name is the same
  // on each call, and a second call replaces the first text: read the earlier file before writing
  // the next. The file is closed, and so flushed, when f goes out of scope.
  QString WriteIni(const QByteArray& text) {
    const QString name = FDir.filePath(QStringLiteral("db.ini"));
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return name;
  }
  // Belongs to the fixture object, which gtest creates anew for each test, so files do not carry
  // over. The folder is removed with the fixture.
  QTemporaryDir FDir;
};
}  // namespace

TEST_F(Settings, ADOConnectionStrings) {
  struct Case {
    const char* ado;
    const char* expected;
  };
  // Data Source becomes Server for SQL Server but Database for Access, Oracle and SQLite. "Share
  // Deny Write" turns into ReadOnly=True, and a user or password given as "" is left out. An
  // unknown provider, an empty string or bare separators give an empty result, not an error.
  const Case cases[] = {
      {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=C:\\Data\\Db.accdb;Mode=Share Deny Write",
       "DRIVERID=MSACC;Database=C:\\Data\\Db.accdb;ReadOnly=True"},
      {"Provider=SQLOLEDB.1;Data Source=SRV1;Initial Catalog=Boreholes;User ID=sa",
       "DRIVERID=MSSQL;Server=SRV1;Database=Boreholes;USER_NAME=sa"},
      {"Provider=SQLOLEDB.1;Data Source=SRV1;Initial Catalog=B;User ID=\"\";Password=\"\"",
       "DRIVERID=MSSQL;Server=SRV1;Database=B"},
      {"Provider=MSDAORA.1;Data Source=ORCL;User ID=u;Password=p", "DRIVERID=ORA;Database=ORCL;USER_NAME=u;Password=p"},
      {"Provider=OleSQLite.SQLiteSource.1;Data Source=/x.db", "DRIVERID=SQLite;Database=/x.db"},
      {"Provider=Other;Data Source=x", ""},
      {"", ""},
      {" ; ;", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TGClass_DatabaseSettings::BuildFDCConnectionStringFromADO(QString::fromLatin1(c.ado)),
              QString::fromLatin1(c.expected))
        << c.ado;
  // MSDASQL, the OLE DB provider for ODBC, is the exception among the providers without a
  // conversion: it raises an error where "Other" gives an empty string.
  EXPECT_EQ(ErrorOf([] { TGClass_DatabaseSettings::BuildFDCConnectionStringFromADO(QStringLiteral("Provider=MSDASQL.1;DSN=x")); }),
            10327);
}

TEST_F(Settings, ConnectionStringStorage) {
  auto s = TGClass_DatabaseSettings::CreateRoot();
  // Starts from a type that differs from the expected one, so the check below shows that storing a
  // string sets the type, and that even ADO_DataBase ends as FDC_DataBase.
  s->SetDatabaseType(Unkown_DataBase);
  s->SetConnectionString(ADO_DataBase, QString());
  EXPECT_EQ(s->ConnectionString(), QString());
  EXPECT_EQ(s->DatabaseType(), FDC_DataBase);
  // Braces around a value without a semicolon are dropped when the string is stored. Entry names
  // are then found in any case, and a missing entry answers with an empty string.
  s->SetConnectionString(QStringLiteral("DriverID=MSAcc;Database={C:\\a b.mdb}"));
  EXPECT_EQ(s->ConnectionString(), QStringLiteral("DriverID=MSAcc;Database=C:\\a b.mdb"));
  EXPECT_EQ(s->ConnectionParam(QStringLiteral("database")), QStringLiteral("C:\\a b.mdb"));
  EXPECT_EQ(s->ConnectionParam(QStringLiteral("Server")), QString());
  // The name is kept but not shown while stored credentials are off. Turning them on makes "anna"
  // appear without setting it again.
  s->SetUserName(QStringLiteral("anna"));
  EXPECT_EQ(s->UserName(), QString());
  s->SetUseStoredPassword(true);
  EXPECT_EQ(s->UserName(), QStringLiteral("anna"));
}

TEST_F(Settings, IniSection) {
  // The values are written to need work when read: a macro in mixed case, two owners, an empty
  // SysQueryOwner, blanks around REAL and doubled apostrophes in the date format.
  const QString ini = WriteIni(
      "[Database]\r\nFireDACConnection=DriverID=SQLite;Database=$%quarloROOT$/d.db\r\nOwner=SCHEMA1,SCHEMA2\r\n"
      "PasswordEncrypt=1\r\nObjOwner=WorkstationLogin\r\nSysQueryOwner=\r\nQOMGroup=G\r\nHideEmptyLocationTypes=0\r\n"
      "DDL_FLOAT= REAL \r\nParamDateFormat=''dd.mm.yyyy''\r\nProjectAliasFormat=F\r\n");
  TExtIniFile file(ini);
  const QString data = FDir.path() + QStringLiteral("/data/");
  // Must come before the read, because the macro in the connection string is replaced by this data
  // folder. The configuration is ended only after the expanded string and the stored form have
  // been checked.
  InitQuarloConfig(data);
  auto s = TGClass_DatabaseSettings::CreateRoot();
  s->ReadFromConfigFile(file, QStringLiteral("Database"), false);
  EXPECT_EQ(s->ConnectionString(), QStringLiteral("DriverID=SQLite;Database=") + data + QStringLiteral("d.db"));
  // Stored with the macro folded in again.
  EXPECT_TRUE(s->GetPVString(1).startsWith(QStringLiteral("DriverID=SQLite;Database=$%QUARLOROOT$"))) << s->GetPVString(1).toStdString();
  DoneQuarloConfig();
  // Only the first owner of the list "SCHEMA1,SCHEMA2" becomes the schema.
  EXPECT_EQ(s->Schema(), QStringLiteral("SCHEMA1"));
  EXPECT_TRUE(s->ObjOwnerWSLogin());
  // The ini entry is present but empty, which gives the default SYSTEM and not an empty owner.
  EXPECT_EQ(s->SysQueryOwner(), QStringLiteral("SYSTEM"));
  EXPECT_EQ(s->QOMGroup(), QStringLiteral("G"));
  EXPECT_FALSE(s->HideEmptyLocationTypes());
  // Each doubled apostrophe becomes one: ''dd.mm.yyyy'' is read as 'dd.mm.yyyy'.
  EXPECT_EQ(s->ParamDateFormat(), QStringLiteral("'dd.mm.yyyy'"));
  // DDL_FLOAT is user word number 3, and the blanks around REAL are trimmed. One such word is
  // enough for UserDefined to be true, as the second file below, which has none, shows.
  EXPECT_EQ(s->DDL()->UserDDL(3), QStringLiteral("REAL"));
  EXPECT_TRUE(s->DDL()->UserDefined());
  // Entries with a property of their own, such as the connection and the owner, are left out of
  // this text. ObjOwner stays in it although ObjOwnerWSLogin also reads it.
  const QString compat = s->CompatibilityString();
  EXPECT_FALSE(compat.contains(QStringLiteral("PasswordEncrypt")));
  EXPECT_FALSE(compat.contains(QStringLiteral("Owner=SCHEMA1")));
  EXPECT_FALSE(compat.contains(QStringLiteral("FireDACConnection")));
  EXPECT_TRUE(compat.contains(QStringLiteral("ObjOwner=WorkstationLogin")));
  EXPECT_EQ(s->ConfigParam(QStringLiteral("ProjectAliasFormat")), QStringLiteral("F"));

  // Replaces db.ini, which is fine here because the first file has been read already. With neither
  // a date format nor DDL words, the settings fall back to their defaults.
  const QString plain = WriteIni("[Database]\r\nAutoOpen=1\r\n");
  TExtIniFile plainFile(plain);
  auto t = TGClass_DatabaseSettings::CreateRoot();
  t->ReadFromConfigFile(plainFile, QStringLiteral("Database"), false);
  EXPECT_EQ(t->ParamDateFormat(), QStringLiteral("#mm/dd/yyyy#"));
  EXPECT_TRUE(t->AutoOpen());
  EXPECT_FALSE(t->DDL()->UserDefined());
}

TEST_F(Settings, NoEntryOfAReservedNameStaysReadable) {
  // Connection entries may hold a password: neither the first nor a repeated entry of a
  // reserved name is kept or answered as a configuration value; other entries stay in order.
  auto s = TGClass_DatabaseSettings::CreateRoot();
  // Of the eight entries only A and B survive. FireDACConnection, PasswordEncrypt and Owner each
  // occur twice, once as "passwordencrypt", so removing just the first match or comparing case
  // would leave one behind.
  s->SetCompatibilityString(QStringLiteral(
      "FireDACConnection=DriverID=PG;Password=a\r\nA=1\r\nFireDACConnection=DriverID=PG;Password=b\r\n"
      "passwordencrypt=0\r\nB=2\r\nPasswordEncrypt=1\r\nOwner=X\r\nOwner=Y"));
  // The kept text ends each entry with a line break, even though the text given had none after its
  // last entry.
  EXPECT_EQ(s->CompatibilityString(), QStringLiteral("A=1\r\nB=2\r\n"));
  EXPECT_EQ(s->ConfigParam(QStringLiteral("FireDACConnection")), QString());
  EXPECT_EQ(s->ConfigParam(QStringLiteral("PasswordEncrypt")), QString());
  EXPECT_EQ(s->ConfigParam(QStringLiteral("Owner")), QString());
  EXPECT_EQ(s->ConfigParam(QStringLiteral("B")), QStringLiteral("2"));
}

TEST_F(Settings, StoredFormKeepsTheStreamedPropertiesAndTheHeader) {
  auto s = TGClass_DatabaseSettings::CreateRoot();
  s->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=PG;Server=h;Database=d"));
  s->SetSchema(QStringLiteral("SCH"));
  s->DDL()->SetUserDDL(4, QStringLiteral("NVARCHAR"));
  TQuarloStream stream;
  s->SaveQuarloClassToStream(stream);
  // Accepts the header as UTF-16 or as single bytes. The length must be given because a plain C
  // string would end at the first zero byte: 15 characters of two bytes, less the final zero, make
  // 29.
  EXPECT_TRUE(stream.Bytes().contains(QByteArray("Q\0u\0a\0r\0l\0o\0 \0D\0a\0t\0a\0b\0a\0s\0e", 29)) ||
              stream.Bytes().contains("Quarlo Database Connection Config"));
  // Saving leaves the position behind the written data, so the stream has to be rewound before it
  // is loaded.
  stream.SetPosition(0);
  auto t = TGClass_DatabaseSettings::CreateRoot();
  t->LoadQuarloClassFromStream(stream);
  EXPECT_EQ(t->ConnectionString(), s->ConnectionString());
  EXPECT_EQ(t->Schema(), QStringLiteral("SCH"));
  EXPECT_EQ(t->DDL()->UserDDL(4), QStringLiteral("NVARCHAR"));
}

TEST_F(Settings, DocumentRulesAndUserRestrictionsTravelInTheStoredForm) {
  auto s = TGClass_DatabaseSettings::CreateRoot();
  ASSERT_NE(s->DocumentSettings(), nullptr);
  ASSERT_NE(s->UserRestrictions(), nullptr);
  EXPECT_TRUE(s->DocumentSettings()->Enabled());
  // Property 10 is set by its number here and read back after loading as RegisteredDocTypesOnly.
  s->DocumentSettings()->SetPVBoolean(10, true);
  // The cast fits because the class passed in is the one cast to; the new entry is created inside
  // the collection and filled in place.
  auto* type = static_cast<TGClass_DatabaseSettingsDocType*>(
      s->DocumentSettings()->GetDatabaseSettingsDocTypes()->AddClassToCollection(
          TGClass_DatabaseSettingsDocType::StaticClass()));
  type->SetDocExtension(QStringLiteral("PDF"));
  type->SetMaxDBSize(77);
  s->UserRestrictions()->SetRestrictionsEnabled(true);
  TQuarloStream stream;
  s->SaveQuarloClassToStream(stream);
  stream.SetPosition(0);
  auto t = TGClass_DatabaseSettings::CreateRoot();
  t->LoadQuarloClassFromStream(stream);
  ASSERT_NE(t->DocumentSettings(), nullptr);
  EXPECT_TRUE(t->DocumentSettings()->RegisteredDocTypesOnly());
  const auto types = t->DocumentSettings()->GetDatabaseSettingsDocTypes()->DocTypes();
  // Fatal on purpose: reading types[0] from an empty list would be out of range.
  ASSERT_EQ(types.size(), 1);
  EXPECT_EQ(types[0]->DocExtension(), QStringLiteral("PDF"));
  EXPECT_EQ(types[0]->MaxDBSize(), 77u);
  ASSERT_NE(t->UserRestrictions(), nullptr);
  EXPECT_TRUE(t->UserRestrictions()->RestrictionsEnabled());
}

TEST_F(Settings, AStoredFormWithoutDocumentRulesAndRestrictionsLoadsWithTheirDefaults) {
  // Written before the settings carried children 3 and 15.
  auto s = TGClass_DatabaseSettings::CreateRoot();
  s->LoadQuarloClassFromFile(
      QuarloFixturesFolder() + QStringLiteral("/database/settings-without-documents-and-restrictions.bin"), true);
  // The umlauts and the euro sign show that the stored texts are decoded as Unicode and not only
  // as ASCII.
  EXPECT_EQ(s->DDL()->UserDDL(1), QStringLiteral("Wert 1 äöß €"));
  EXPECT_EQ(s->Schema(), QStringLiteral("Wert 17 äöß €"));
  // The loaded object still has both children, with the state of new settings: documents enabled,
  // no document types, restrictions off.
  ASSERT_NE(s->DocumentSettings(), nullptr);
  EXPECT_TRUE(s->DocumentSettings()->Enabled());
  EXPECT_TRUE(s->DocumentSettings()->GetDatabaseSettingsDocTypes()->DocTypes().isEmpty());
  ASSERT_NE(s->UserRestrictions(), nullptr);
  EXPECT_FALSE(s->UserRestrictions()->RestrictionsEnabled());
}

TEST_F(Settings, TheSettingsFileGivesEachDocumentTypeOnceHoweverOftenItIsRead) {
  // DocumentLinks names only Project, so linking to the database or to a location stays off. PDF
  // has a section that turns compression on, while JPG has none and so keeps zo_Userdefined.
  const QString ini = WriteIni(
      "[Database]\r\nFireDACConnection=DriverID=SQLite;Database=:memory:\r\n[DocumentLinks]\r\n1=Project\r\n"
      "[DocumentTypes]\r\n1=PDF\r\n2=JPG\r\n[PDF]\r\nCompression=True\r\n");
  TExtIniFile file(ini);
  auto s = TGClass_DatabaseSettings::CreateRoot();
  // An open reads the file twice: everything, then the DDL words and date format again.
  s->ReadFromConfigFile(file, QStringLiteral("Database"), false);
  s->ReadFromConfigFile(file, QStringLiteral("Database"), true);
  const TGClass_DatabaseSettingsDocuments* docs = s->DocumentSettings();
  const auto types = docs->GetDatabaseSettingsDocTypes()->DocTypes();
  // Two, not four: the second read must not add PDF and JPG again.
  ASSERT_EQ(types.size(), 2);
  EXPECT_EQ(types[0]->DocExtension(), QStringLiteral("PDF"));
  EXPECT_EQ(types[0]->GetZipType(), zo_compressedOnly);
  EXPECT_EQ(types[1]->GetZipType(), zo_Userdefined);
  EXPECT_TRUE(docs->AllowOnProject());
  EXPECT_FALSE(docs->AllowOnDatabase());
  EXPECT_FALSE(docs->AllowOnLocation());
}

TEST_F(Settings, TheTreeShowsDDLOptionsUserRestrictionsAndDocumentsInThisOrder) {
  auto s = TGClass_DatabaseSettings::CreateRoot();
  FakeTreeHandler tree;
  // The fake handler records the nodes it is asked to add, so the tree can be checked without a
  // user interface.
  s->TreeViewUI_AddRootClassTree(&tree);
  ASSERT_EQ(tree.Roots.size(), 1);
  QList<TG_Quarlo*> shown;
  for (const FakeTreeHandler::Node* n : tree.Roots[0]->Children) shown << n->Data;
  // Compares pointers, so it checks both the order and that the nodes carry the settings' own
  // child objects, not copies.
  EXPECT_EQ(shown, (QList<TG_Quarlo*>{s->DDL(), s->UserRestrictions(), s->DocumentSettings()}));
  // tree is declared after s and so is destroyed first. The link is cut while the handler still
  // exists, which leaves s without a pointer to a dead object.
  s->TreeViewUI_ClearConnection();
}

namespace {
// An installation with a core configuration: QUARLO.INI and the CONFIG folder of the ".CON"
// files in a private program-data folder.
class CoreConfigured : public Settings {
 protected:
  // Calls the base SetUp itself, since gtest runs only the overriding one. It just writes the
  // files: the test starts the configuration when it is ready. A failed ASSERT here keeps the test
  // body from running.
  void SetUp() override {
    Settings::SetUp();
    FData = FDir.path() + QStringLiteral("/data/");
    ASSERT_TRUE(QDir().mkpath(FData + QStringLiteral("CONFIG")));
    QFile ini(FData + QStringLiteral("QUARLO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SystemDataBasesGroups]\r\n1=Boreholes\r\n2=Labs\r\n");
  }
  // The configuration is shared by the whole process. Ending it here also covers a test that left
  // early through an ASSERT; the test below reaches this call after ending the configuration
  // itself.
  void TearDown() override { DoneQuarloConfig(); }
  // Ends with a slash, because file names are appended to it directly.
  QString FData;
};
}  // namespace

TEST_F(CoreConfigured, ASystemDatabaseReadsItsCONFileFromTheConfigurationFolder) {
  {
    // The file must exist before the database object is created, because its settings are expected
    // straight after construction.
    auto stored = TGClass_DatabaseSettings::CreateRoot();
    stored->SetConnectionString(QStringLiteral("DriverID=SQLite;Database=:memory:"));
    stored->SetSchema(QStringLiteral("S1"));
    stored->SaveQuarloClassToFile(FData + QStringLiteral("CONFIG/LAB.CON"));
  }
  InitQuarloConfig(FData);
  EXPECT_EQ(QXOConfigFolder(), FData + QStringLiteral("CONFIG/"));
  // The database name selects the file: LAB reads CONFIG/LAB.CON and also becomes the display
  // name.
  TQXODatabase db(FDC_DataBase, QStringLiteral("LAB"));
  EXPECT_EQ(db.DatabaseConnectionString(), QStringLiteral("DriverID=SQLite;Database=:memory:"));
  // The stored schema S1 comes back with a dot, ready to stand in front of a table name.
  EXPECT_EQ(db.DBOwner(), QStringLiteral("S1."));
  EXPECT_EQ(db.DatabaseSettings()->DisplayName(), QStringLiteral("LAB"));
  EXPECT_EQ(db.ValidDatabaseConfig(), qxoValidDB_IsValid);
  db.QXO_OpenConfigDataBase(true);
  EXPECT_TRUE(db.IsOpen());
  TStringList groups;
  db.DatabaseSettings()->GetDatabaseGroups(groups);
  // The groups come from QUARLO.INI, not from the CON file, in the order of their entries.
  EXPECT_EQ(groups.Text(), QStringLiteral("Boreholes\r\nLabs\r\n"));

  // A database without a ".CON" file keeps the defaults, and without a configuration there
  // is no folder to read one from.
  TQXODatabase other(FDC_DataBase, QStringLiteral("NONE"));
  EXPECT_EQ(other.ValidDatabaseConfig(), qxoValidDB_ConStrEmpty);
  DoneQuarloConfig();
  TQXODatabase without(FDC_DataBase, QStringLiteral("LAB"));
  EXPECT_TRUE(without.DatabaseConnectionString().isEmpty());
  // groups still holds the two names from before, so a count of 0 also shows that the call empties
  // the list it is given.
  without.DatabaseSettings()->GetDatabaseGroups(groups);
  EXPECT_EQ(groups.Count(), 0);
}

// --- statement text ----------------------------------------------------------------------------

namespace {
// Builds an unopened database whose statement text depends only on the driver, date format and
// schema given. An empty schema means that table names get no prefix.
std::unique_ptr<TQXODatabase> Closed(const char* driver, const char* dateFormat, const char* schema = "") {
  auto db = std::make_unique<TQXODatabase>(FDC_DataBase, QStringLiteral("D"));
  db->DatabaseSettings()->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=") + QString::fromLatin1(driver));
  db->DatabaseSettings()->SetParamDateFormat(QString::fromLatin1(dateFormat));
  db->DatabaseSettings()->SetSchema(QString::fromLatin1(schema));
  return db;
}

// Runs f under the English and under the German format settings.
template <typename F>
void UnderBothLocales(F&& f) {
  for (const bool german : {false, true}) {
    SetFormatSettings(german ? TFormatSettings::German() : TFormatSettings::English());
    SCOPED_TRACE(german ? "German" : "English");
    f();
  }
  SetFormatSettings(TFormatSettings::English());
}
}  // namespace

TEST(StatementText, NamesAndSelects) {
  auto db = Closed("PG", "", "SCH");
  // The two steps differ by the schema: the static call adds only QUARLO_, and the other then puts
  // "SCH." in front. With an empty schema both give the same name.
  EXPECT_EQ(TQXODatabase::QXO_GetPrefixTabName(QStringLiteral("SYS_SYSINFO")), QStringLiteral("QUARLO_SYS_SYSINFO"));
  EXPECT_EQ(db->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_SYSINFO")), QStringLiteral("SCH.QUARLO_SYS_SYSINFO"));
  // Receives the statement text as well; without parameters to replace, it equals the returned
  // text.
  QString param;
  EXPECT_EQ(db->QXO_CreateSimpleSelect(QStringLiteral("QUARLO_SYS_X"), false, QStringLiteral("*"), QStringLiteral("A=1"),
                                       QStringLiteral("B"), param),
            QStringLiteral("SELECT * FROM SCH.QUARLO_SYS_X  WHERE A=1  ORDER BY B"));
  EXPECT_EQ(param, QStringLiteral("SELECT * FROM SCH.QUARLO_SYS_X  WHERE A=1  ORDER BY B"));
  auto plain = Closed("PG", "");
  // Empty condition and order texts add nothing, not even trailing blanks.
  EXPECT_EQ(plain->QXO_CreateSimpleSelect(QStringLiteral("T"), true, QStringLiteral("A"), QString(), QString(), param),
            QStringLiteral("SELECT DISTINCT A FROM T"));
  EXPECT_EQ(plain->QXO_GetSchemaPrefixTabName(QStringLiteral("SYS_SYSINFO")), QStringLiteral("QUARLO_SYS_SYSINFO"));
  // One underscore, SQL's joker for a single character, per requested position: 3 gives "___" and
  // 0 gives an empty text.
  EXPECT_EQ(plain->QXO_SingleJoker(3), QStringLiteral("___"));
  EXPECT_EQ(plain->QXO_SingleJoker(0), QString());
  EXPECT_TRUE(plain->QXO_StringContainsWildCard(QStringLiteral("a%")));
  EXPECT_FALSE(plain->QXO_StringContainsWildCard(QStringLiteral("a*")));
  // Each clause gets its own parentheses, so an AND inside one of them cannot bind across the OR.
  // An empty list gives an empty text that adds no condition.
  EXPECT_EQ(TQXODatabase::QXO_SQL_CombineOrClausels({QStringLiteral("A=1"), QStringLiteral("B=2")}),
            QStringLiteral("(A=1) OR (B=2)"));
  EXPECT_EQ(TQXODatabase::QXO_SQL_CombineOrClausels({}), QString());
}

TEST(StatementText, DateAndTimeStampLiteralsPerProvider) {
  struct Case {
    const char* driver;
    const char* format;
    const char* date;
    const char* stamp;
  };
  // The input is day.month.year, with milliseconds after a colon. Only SQLite keeps the .123. The
  // delimiters come from the configured format, except for Oracle, where the literal is wrapped in
  // TO_DATE with a numeric pattern of its own, so the configured month name is not used.
  const Case cases[] = {
      {"MSSQL", "'YYYY-MM-DD'", "'2024-01-31'", "'2024-01-31 10:05:00'"},
      {"PG", "'YYYY-MM-DD'", "'2024-01-31'", "'2024-01-31 10:05:00'"},
      {"MySQL", "'YYYY-MM-DD'", "'2024-01-31'", "'2024-01-31 10:05:00'"},
      // SQLite compares the texts dates are stored as: a date is its day's lower bound.
      {"SQLite", "'YYYY-MM-DD'", "'2024-01-31'", "'2024-01-31 10:05:00.123'"},
      {"FB", "'dd.mm.yyyy'", "'31.01.2024'", "'31.01.2024 10:05:00'"},
      {"MSAcc", "#mm/dd/yyyy#", "#01/31/2024#", "#01/31/2024 10:05:00#"},
      {"Ora", "'dd-mmm-yyyy'", "TO_DATE('31.01.2024','dd.mm.yyyy')",
       "TO_DATE('31.01.2024 10:05:00','dd.mm.yyyy hh24:mi:ss')"},
  };
  UnderBothLocales([&] {
    for (const Case& c : cases) {
      auto db = Closed(c.driver, c.format);
      EXPECT_EQ(db->QXO_ReformatQuarloDateString(QStringLiteral("31.01.2024")), QString::fromLatin1(c.date)) << c.driver;
      EXPECT_EQ(db->QXO_ReformatQuarloDateTimeString(QStringLiteral("31.01.2024 10:05:00:123")),
                QString::fromLatin1(c.stamp))
          << c.driver;
      // An empty date stays an empty text; it is neither an error nor an empty literal.
      EXPECT_EQ(db->QXO_ReformatQuarloDateString(QString()), QString());
      EXPECT_EQ(db->QXO_ReformatQuarloDateTimeString(QString()), QString());
      EXPECT_EQ(db->QXO_FormatSQLParameter(QStringLiteral("31.01.2024"), quardft_Date), QString::fromLatin1(c.date));
    }
    // With NUMERIC a date is written as a day number counted from 1899-12-30: 2024-01-01 is 45292,
    // so 31 January is 45322.
    auto numeric = Closed("SQLite", "NUMERIC");
    EXPECT_EQ(numeric->QXO_ReformatQuarloDateString(QStringLiteral("31.01.2024")), QStringLiteral("45322"));
    // Only SQLite (with text dates) compares a date as a range over its day.
    for (const Case& c : cases)
      EXPECT_EQ(Closed(c.driver, c.format)->QXO_ComparesDateAsDayRange(), QLatin1String(c.driver) == "SQLite")
          << c.driver;
    // A day number is compared as a number, so the range over a day applies to text dates only,
    // even though the driver is SQLite here too.
    EXPECT_FALSE(numeric->QXO_ComparesDateAsDayRange());
  });
}

TEST(StatementText, ADayRangeComparesWithTheDayAndTheNextDay) {
  // 'a' is the start of the day and 'b' the start of the next. A stamp of 10:05 on the day must
  // count as equal to it, so "=" becomes from 'a' to before 'b', and "<=" becomes before 'b'. The
  // list says which bounds the text uses, 0 for 'a' and 1 for 'b'. Operators without a day form
  // give an empty text.
  const struct {
    const char* op;
    const char* text;
    std::vector<int> used;
  } cases[] = {
      {"=", "(D >= 'a' AND D < 'b')", {0, 1}}, {"<>", "(D < 'a' OR D >= 'b')", {0, 1}},
      {" != ", "(D < 'a' OR D >= 'b')", {0, 1}}, {"<", "(D < 'a')", {0}},
      {"<=", "(D < 'b')", {1}},                  {">", "(D >= 'b')", {1}},
      {">=", "(D >= 'a')", {0}},                 {"LIKE", "", {}},
      {"IN", "", {}},                            {"", "", {}},
  };
  for (const auto& c : cases) {
    // Starts with a value that no case expects, so a call that adds to the list or leaves it alone
    // is noticed.
    QList<int> used{7};
    EXPECT_EQ(TQXODatabase::QXO_DayRangeCondition(QStringLiteral("D"), QLatin1String(c.op), QStringLiteral("'a'"),
                                                  QStringLiteral("'b'"), &used),
              QLatin1String(c.text))
        << c.op;
    EXPECT_EQ(std::vector<int>(used.begin(), used.end()), c.used) << c.op;
  }
}

TEST(StatementText, LiteralsFromOutsideAreCheckedOrQuoted) {
  auto db = Closed("Ora", "'YYYY-MM-DD'");
  // A "date" that would close the literal never reaches the statement.
  EXPECT_NE(ErrorOf([&] { db->QXO_ReformatQuarloDateString(QStringLiteral("01.01.2024') OR ('1'='1")); }), 1);
  EXPECT_THROW(db->QXO_ReformatQuarloDateString(QStringLiteral("01.01.2024') OR ('1'='1")), EConvertError);
  EXPECT_THROW(db->QXO_ReformatQuarloDateTimeString(QStringLiteral("x")), EConvertError);
  // Text is quoted and its apostrophes are doubled, so O'Neil cannot end the literal.
  EXPECT_EQ(db->QXO_FormatSQLParameter(QStringLiteral("O'Neil"), quardft_Text), QStringLiteral("'O''Neil'"));
  // A number is written without quotes, so it has to be checked: blanks go, the decimal comma
  // becomes a point, an empty value becomes NULL and other text is refused.
  EXPECT_EQ(db->QXO_FormatSQLParameter(QStringLiteral(" 2,5 "), quardft_Double), QStringLiteral("2.5"));
  EXPECT_EQ(db->QXO_FormatSQLParameter(QString(), quardft_Int), QStringLiteral("NULL"));
  EXPECT_EQ(ErrorOf([&] { db->QXO_FormatSQLParameter(QStringLiteral("1 OR 1=1"), quardft_Int); }), QX_InvalidSQLNumber);
  // The portal call gives two results: the returned value is the plain one, and cond receives the
  // form for the statement text. For "it's" these are it's and 'it''s'.
  QString cond;
  EXPECT_EQ(db->QXO_FormatPortalParameter(QStringLiteral("2,5"), quardft_Double, cond), QStringLiteral("2.5"));
  EXPECT_EQ(cond, QStringLiteral("2.5"));
  EXPECT_THROW(db->QXO_FormatPortalParameter(QStringLiteral("abc"), quardft_Int, cond), EConvertError);
  EXPECT_THROW(db->QXO_FormatPortalParameter(QStringLiteral("1;DROP"), quardft_Int, cond), EQuarloError);
  EXPECT_EQ(db->QXO_FormatPortalParameter(QStringLiteral("it's"), quardft_Text, cond), QStringLiteral("it's"));
  EXPECT_EQ(cond, QStringLiteral("'it''s'"));
  EXPECT_EQ(db->QXO_FormatPortalParameter(QStringLiteral("x y"), quardft_Unknown, cond), QStringLiteral("x y"));
  EXPECT_EQ(cond, QStringLiteral("'x y'"));
  // Here the date arrives as year-month-day, unlike the day.month.year of the calls above, and
  // still ends in the literal form of the provider.
  EXPECT_EQ(db->QXO_FormatPortalParameter(QStringLiteral("2024-01-31"), quardft_Date, cond),
            QStringLiteral("TO_DATE('31.01.2024','dd.mm.yyyy')"));
  // A text that is no date gives an empty result here, whereas QXO_ReformatQuarloDateString raises
  // EConvertError.
  EXPECT_EQ(db->QXO_FormatPortalParameter(QStringLiteral("no date"), quardft_Date, cond), QString());
}

TEST(StatementText, AValueOfUnknownTypeIsANumberOrATextLiteral) {
  auto db = Closed("PG", "");
  // Without a known type, only a complete number may stand unquoted. "2,5" is quoted because a
  // comma separates values in SQL, although the same text passes as 2.5 when the type is Double.
  // "1e" lacks its exponent and is quoted as well.
  const struct {
    const char* value;
    const char* condition;
  } cases[] = {
      {"1 OR 1=1", "'1 OR 1=1'"},
      {"0); DROP TABLE QUARLO_X; --", "'0); DROP TABLE QUARLO_X; --'"},
      {"O'Neil", "'O''Neil'"},
      {"x' OR '1'='1", "'x'' OR ''1''=''1'"},
      {"", "''"},
      {"42", "42"},
      {" -2.5e3 ", "-2.5e3"},
      {"2,5", "'2,5'"},  // no number of the statement text
      {"1e", "'1e'"},
  };
  for (const auto& c : cases) {
    QString cond;
    // The returned value keeps even the blanks of " -2.5e3 "; only the condition is trimmed.
    EXPECT_EQ(db->QXO_FormatPortalParameter(QString::fromUtf8(c.value), quardft_Unknown, cond), QString::fromUtf8(c.value));
    EXPECT_EQ(cond, QString::fromUtf8(c.condition)) << c.value;
  }
}

TEST(ConnectionText, ABracedValueWithASemicolonKeepsItsBracesAndIsMaskedWhole) {
  // Braces stay in the stored text only where the value holds a semicolon, as in {s3cr;et=x};
  // around pl41n they are dropped. In the last case there are no braces, so the semicolon ends the
  // password at s3cr and "et=x" becomes an entry of its own.
  const struct {
    const char* given;
    const char* stored;
    const char* password;
    const char* database;
    const char* leak;  // a part of the password that the description must not show
  } cases[] = {
      {"DriverID=PG;Password={s3cr;et=x};Database=d", "DriverID=PG;Password={s3cr;et=x};Database=d", "s3cr;et=x", "d",
       "et=x"},
      {"DriverID=PG;Password = {a;b} ;Database=d", "DriverID=PG;Password = {a;b} ;Database=d", "a;b", "d", "a;b"},
      {"DriverID=PG;Password={pl41n};Database={C:\\a b}", "DriverID=PG;Password=pl41n;Database=C:\\a b", "pl41n",
       "C:\\a b", "pl41n"},
      {"DriverID=PG;Password=s3cr;et=x", "DriverID=PG;Password=s3cr;et=x", "s3cr", "", "s3cr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    TQXODatabase db(FDC_DataBase, QStringLiteral("D"));
    db.DatabaseSettings()->SetConnectionString(FDC_DataBase, QString::fromUtf8(c.given));
    EXPECT_EQ(db.DatabaseConnectionString(), QString::fromUtf8(c.stored));
    // The value comes back without its braces, also where the stored text keeps them.
    EXPECT_EQ(db.DatabaseSettings()->ConnectionParam(QStringLiteral("PASSWORD")), QString::fromUtf8(c.password));
    EXPECT_EQ(db.DatabaseSettings()->ConnectionParam(QStringLiteral("Database")), QString::fromUtf8(c.database));
    TStringList l;
    db.QXO_GetConfigParams(l);
    const QString text = l.Text();
    // Looks for a part of the password, because a mask that stopped at the semicolon would hide
    // "s3cr" but still show "et=x".
    EXPECT_FALSE(text.contains(QString::fromUtf8(c.leak))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("=*****"))) << text.toStdString();
  }
}

TEST(SQLNames, IdentifierRules) {
  // The length limit lies between the two long names: 26 + 26 + 11 = 63 characters pass, and one
  // more letter makes 64 and fails.
  const char* good[] = {"QUARLO_X", "a", "_x1", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJK"};
  // A digit may not come first, and letters outside ASCII such as "Ä" are refused. So is the dot,
  // which only the qualified form below accepts.
  const char* bad[] = {"", "1A", "A B", "A;B", "A'B", "A\"B", "A-B", "A.B", "Ä", "A$",
                       "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL"};
  for (const char* n : good) EXPECT_TRUE(IsValidSQLIdentifier(QString::fromUtf8(n))) << n;
  for (const char* n : bad) EXPECT_FALSE(IsValidSQLIdentifier(QString::fromUtf8(n))) << n;
  // One dot at most, with a valid name on each side: "S.T" passes, a third part or an empty schema
  // does not.
  EXPECT_TRUE(IsValidQualifiedSQLName(QStringLiteral("S.T")));
  EXPECT_FALSE(IsValidQualifiedSQLName(QStringLiteral("S.T.U")));
  EXPECT_FALSE(IsValidQualifiedSQLName(QStringLiteral(".T")));
}
