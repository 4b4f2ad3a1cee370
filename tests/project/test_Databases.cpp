// The databases list and the application root: order, duplicate and unique names, the
// configured and the user databases, opening by name, the rename choice, projects needed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ProjectTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/StringList.h"
#include "config/TG_QuarloConfig.h"
#include "database/TG_DatabaseSettings.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {
// Runs the list of databases under a fresh application root for each test, on an in-memory
// settings store, so that nothing is read from the machine's own settings. Tests fill the list
// directly through AddDatabase or from the stored settings through InitConfigDataBases, then look
// names up or open them through OpenDB, DataBaseNeed and DatabaseProjectNeeded. The user's answers
// and the loading of a project are played by lambdas in the UI bridge and the open hooks. These,
// the settings store, the no-dialogs flag and the configuration live outside the root, so SetUp
// and TearDown both put them back.
class DatabasesList : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProjectTestClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    QuarloUIBridge().Reset();
    SetNoDialogs(false);
    SetDatabaseOpenHooks({});
    FApp = TGClass_QuarloApplication::CreateRoot();
  }
  // The handlers a test installs capture locals of its body by reference, and those are gone by
  // now. The resets here keep the next test from calling them. DoneQuarloConfig also runs after
  // tests that never called InitQuarloConfig.
  void TearDown() override {
    FApp.reset();
    SetDatabaseOpenHooks({});
    QuarloUIBridge().Reset();
    SetNoDialogs(false);
    DoneQuarloConfig();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  // The reference points into FApp and ends with it.
  TGClass_Databases& List() { return *FApp->GetDatabases(); }
  // Names are returned in list order and not sorted, so comparing them checks the positions too.
  QStringList Names() {
    QStringList names;
    for (TGClass_Database* db : List().Databases()) names << db->DatabaseName();
    return names;
  }
  // A user database of the settings store on SQLite in memory.
  void AddUserDatabase(const QString& AName) {
    // This writes the setting only. The database enters the list later, through AddDatabase or
    // InitConfigDataBases. An in-memory SQLite database loses its content when its connection
    // closes, so a test that must find its data again uses a file instead.
    RegWriteString(QStringLiteral("Database"), AName, QStringLiteral("FireDACConnection"),
                   QStringLiteral("DriverID=SQLite;Database=:memory:"));
  }

  TQuarloPtr<TGClass_QuarloApplication> FApp;
};
}  // namespace

TEST_F(DatabasesList, TheRootHoldsTheListAndThePlaceholder) {
  ASSERT_NE(FApp->GetDatabases(), nullptr);
  ASSERT_NE(FApp->GetSystemConfiguration(), nullptr);
  // The fixture's root comes from CreateRoot and does not become the application instance; that is
  // a separate object with its own create and free calls.
  EXPECT_EQ(QuarloApplicationInstance(), nullptr);
  TGClass_QuarloApplication* app = CreateQuarloApplicationInstance();
  EXPECT_EQ(QuarloApplicationInstance(), app);
  // TearDown does not free this instance, so the test has to do it.
  FreeQuarloApplicationInstance();
  EXPECT_EQ(QuarloApplicationInstance(), nullptr);
}

TEST_F(DatabasesList, DatabasesStayInNameOrderAndASecondNameGetsTheSuffix) {
  // Added out of order and in mixed case: by character code "Gamma" would come first, while the
  // expected order ignores case.
  for (const char* name : {"alpha", "Gamma", "beta"}) List().AddDatabase(FDC_DataBase, QString::fromLatin1(name), QString(), true);
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("Gamma")}));
  // -1 means append: no listed name sorts after "ZETA". "B" belongs between "alpha" and "beta",
  // which is index 1.
  EXPECT_EQ(List().GetInsertIndex(QStringLiteral("ZETA")), -1);
  EXPECT_EQ(List().GetInsertIndex(QStringLiteral("B")), 1);

  // "Alpha" equals "alpha" when case is ignored. The newcomer takes the suffix and goes to index
  // 0, in front of its equal, although "Alpha [1]" by itself would sort behind "alpha". The
  // database listed earlier keeps its name and gets no mark.
  const int at = List().AddDatabase(FDC_DataBase, QStringLiteral("Alpha"), QString(), true);
  EXPECT_EQ(at, 0);
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("Alpha [1]"), QStringLiteral("alpha"), QStringLiteral("beta"),
                                  QStringLiteral("Gamma")}));
  TGClass_Database* dup = List().Databases()[0];
  EXPECT_TRUE(dup->DuplicateName);
  // The inner database object carries the suffixed name as well, so both levels agree on it.
  EXPECT_EQ(dup->QXODatabase()->QXODatabaseName(), QStringLiteral("Alpha [1]"));
  EXPECT_FALSE(List().Databases()[1]->DuplicateName);
  EXPECT_EQ(List().FindDataBase(QStringLiteral("GAMMA")), List().Databases()[3]);
  // Appended at the end: the returned index is the last position.
  EXPECT_EQ(List().AddDatabase(FDC_DataBase, QStringLiteral("omega"), QString(), true), 4);

  // After a close the duplicate mark is gone, as every run-time state of the database.
  dup->QuarloClose();
  EXPECT_FALSE(dup->DuplicateName);
}

TEST_F(DatabasesList, UniqueNamesTakeTheFirstFreeNumber) {
  EXPECT_EQ(List().GetUniqueDatabaseName(QStringLiteral("DB")), QStringLiteral("DB"));
  List().AddDatabase(FDC_DataBase, QStringLiteral("DB"), QString(), true);
  List().AddDatabase(FDC_DataBase, QStringLiteral("DB [1]"), QString(), true);
  // The comparison ignores case but the result keeps the caller's spelling: "db" and "db [1]" are
  // both taken by the upper-case entries, so the answer is "db [2]".
  EXPECT_EQ(List().GetUniqueDatabaseName(QStringLiteral("db")), QStringLiteral("db [2]"));
  EXPECT_EQ(List().GetUniqueDatabaseName(QStringLiteral("DB")), QStringLiteral("DB [2]"));
  // Deleting frees number 1 although it was spelled differently, and the next search fills that
  // gap instead of counting on.
  List().DeleteDataBase(QStringLiteral("db [1]"));
  EXPECT_EQ(List().GetUniqueDatabaseName(QStringLiteral("DB")), QStringLiteral("DB [1]"));
}

TEST_F(DatabasesList, UserDatabasesComeFromTheSettingsStoreOnlyWhenAllowed) {
  AddUserDatabase(QStringLiteral("USER1"));
  // Both values: a driver connection.
  RegWriteString(QStringLiteral("Database"), QStringLiteral("USER2"), QStringLiteral("ADOConnection"), QStringLiteral("Provider=x"));
  RegWriteString(QStringLiteral("Database"), QStringLiteral("USER2"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=:memory:"));
  // Only the ADO value is present here, so USER3 becomes an ADO database, while USER2 with both
  // values is listed as FDC.
  RegWriteString(QStringLiteral("Database"), QStringLiteral("USER3"), QStringLiteral("ADOConnection"), QStringLiteral("Provider=x"));
  // An entry with neither of the two connection values does not become a database, which is why
  // only three names are expected below.
  RegWriteString(QStringLiteral("Database"), QStringLiteral("NONE"), QStringLiteral("DBConfigFile"), QStringLiteral("x.ini"));

  QTemporaryDir dir;
  const QString data = dir.path() + QStringLiteral("/data/");
  // The CONFIG folder stays empty, so there are no system databases and whatever appears in the
  // list comes from the settings store.
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("CONFIG")));
  InitQuarloConfig(data);
  QuarloConfig()->ConfigDatabase()->UserDatabases = false;
  List().InitConfigDataBases();
  // The list has to be empty here for the second call to show anything, since InitConfigDataBases
  // leaves a filled list alone.
  EXPECT_EQ(List().ItemCount(), 0);

  QuarloConfig()->ConfigDatabase()->UserDatabases = true;
  List().InitConfigDataBases();
  ASSERT_EQ(Names(), (QStringList{QStringLiteral("USER1"), QStringLiteral("USER2"), QStringLiteral("USER3")}));
  const QList<TGClass_Database*> dbs = List().Databases();
  EXPECT_EQ(dbs[1]->QXODatabase()->QuarloDBType(), FDC_DataBase);
  EXPECT_EQ(dbs[2]->QXODatabase()->QuarloDBType(), ADO_DataBase);
  for (TGClass_Database* db : dbs) {
    // The registry mark and the empty group tell a user database from a system one, whose group
    // comes from its stored settings.
    EXPECT_TRUE(db->QXODatabase()->DatabaseSettings()->UserRegistry());
    EXPECT_TRUE(db->QXODatabase()->DatabaseSettings()->QOMGroup().isEmpty());
  }

  TStringList names;
  // The old entry shows that GetDBNames empties the target list before filling it: 2 names are
  // left, not 3.
  names.Add(QStringLiteral("stale"));
  List().GetDBNames({FDC_DataBase}, true, names);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[0], QStringLiteral("USER1"));
  // Each name carries its database as the attached object, so a caller needs no second lookup.
  EXPECT_EQ(names.Objects(1), dbs[1]);
  List().GetDBNames({FDC_DataBase, ADO_DataBase}, false, names);
  EXPECT_EQ(names.Count(), 3);
}

TEST_F(DatabasesList, SystemDatabasesTakeTheirGroupAndTheHiddenListHidesThem) {
  QTemporaryDir dir;
  const QString data = dir.path() + QStringLiteral("/data/");
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("CONFIG")));
  // A system database is one .CON file in the CONFIG folder, and the file's base name is the name
  // of the database.
  for (const char* name : {"LAB", "ARCHIVE"}) {
    auto stored = TGClass_DatabaseSettings::CreateRoot();
    stored->SetConnectionString(QStringLiteral("DriverID=SQLite;Database=:memory:"));
    stored->SetQOMGroup(QStringLiteral("Labs"));
    stored->SaveQuarloClassToFile(data + QStringLiteral("CONFIG/") + QString::fromLatin1(name) + QStringLiteral(".CON"));
  }
  InitQuarloConfig(data);
  // The lower-case entry has to hide "ARCHIVE", so the hidden list ignores case too.
  QuarloConfig()->DBHiddenList()->Add(QStringLiteral("archive"));
  // A user database of a hidden name stays visible.
  AddUserDatabase(QStringLiteral("ARCHIVE"));
  List().InitConfigDataBases();
  // The suffix shows the order of filling: the system ARCHIVE was listed first, then the user's
  // one met the taken name, became "ARCHIVE [1]" and went in front of it.
  ASSERT_EQ(Names(), (QStringList{QStringLiteral("ARCHIVE [1]"), QStringLiteral("ARCHIVE"), QStringLiteral("LAB")}));
  const QList<TGClass_Database*> dbs = List().Databases();
  EXPECT_TRUE(dbs[0]->QOMVisible());
  // Hidden means listed but not visible: the database still takes a place, counts in ItemCount and
  // blocks its name for others.
  EXPECT_FALSE(dbs[1]->QOMVisible());
  EXPECT_TRUE(dbs[2]->QOMVisible());
  EXPECT_EQ(dbs[2]->QXODatabase()->DatabaseSettings()->QOMGroup(), QStringLiteral("Labs"));
  EXPECT_FALSE(dbs[2]->QXODatabase()->DatabaseSettings()->UserRegistry());
  // A filled list is not filled again; a refresh builds it anew.
  List().InitConfigDataBases();
  EXPECT_EQ(List().ItemCount(), 3);
  // Only the list entry goes; LAB.CON stays on disk. That is why the refresh brings the count from
  // 2 back to 3.
  List().DeleteDataBase(QStringLiteral("LAB"));
  List().RefreshConfigDataBases();
  EXPECT_EQ(List().ItemCount(), 3);
}

TEST_F(DatabasesList, ADatabaseWhoseSettingsCannotBeReadLeavesNothingBehind) {
  QTemporaryDir dir;
  const QString data = dir.path() + QStringLiteral("/data/");
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("CONFIG")));
  QFile damaged(data + QStringLiteral("CONFIG/BAD.CON"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // The file exists but holds no class stream, so reading the settings fails.
  damaged.write("no class stream");
  damaged.close();
  InitQuarloConfig(data);
  // With false as the last argument the settings are looked for in the CONFIG folder. AAA has no
  // file there and is still added: missing settings are accepted, unreadable ones raise.
  List().AddDatabase(FDC_DataBase, QStringLiteral("AAA"), QString(), false);
  EXPECT_THROW(List().AddDatabase(FDC_DataBase, QStringLiteral("BAD"), QString(), false), EQuarloError);
  EXPECT_EQ(Names(), QStringList{QStringLiteral("AAA")});
}

TEST_F(DatabasesList, OpeningByNameRaisesTheThreeMessages) {
  // OpenDB and DataBaseNeed word the unknown name differently, the second with quotes. Both texts
  // are compared in full, so a change of either wording fails here.
  EXPECT_EQ(MessageOf([&] { List().OpenDB(QStringLiteral("NOWHERE"), QString(), QString(), true); }),
            QStringLiteral("The database NOWHERE could not be found."));
  EXPECT_EQ(MessageOf([&] { List().DataBaseNeed(QStringLiteral("NOWHERE")); }),
            QStringLiteral("The database 'NOWHERE' could not be found."));
  // A connection kind that this system does not open.
  List().AddDatabase(ADO_DataBase, QStringLiteral("OLD"), QString(), true);
  // The message repeats the name as the caller wrote it, "old", not as it is listed, "OLD".
  EXPECT_EQ(MessageOf([&] { List().OpenDB(QStringLiteral("old"), QString(), QString(), true); }),
            QStringLiteral("Unable to open the database 'old' without accepting the needed updates."));
  // For the same database DataBaseNeed raises an error with a number of its own, so the number is
  // compared here and not the text.
  EXPECT_EQ(ErrorOf([&] { List().DataBaseNeed(QStringLiteral("OLD")); }), 8797);

  AddUserDatabase(QStringLiteral("MEM"));
  List().AddDatabase(FDC_DataBase, QStringLiteral("MEM"), QString(), true);
  TGClass_Database* db = List().OpenDB(QStringLiteral("mem"), QString(), QString(), true);
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->IsOpen());
  // The database is open by now, so the other ways to ask for it return the same object.
  EXPECT_EQ(List().DataBaseNeed(QStringLiteral("MEM")), db);
  EXPECT_EQ(List().WebServiceDataBaseNeeded(QStringLiteral("MEM"), QString(), QString()), db);
}

TEST_F(DatabasesList, AFailedOpenNamesTheDatabaseButNeverItsPassword) {
  // A server that refuses at once: nothing listens on port 1 of this computer.
  RegWriteString(QStringLiteral("Database"), QStringLiteral("SECRET"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=PG;Server=127.0.0.1;Port=1;Database=x;User_Name=u;Password=s3cr3t"));
  // Two passwords are in play: one stored in the connection string and one handed to OpenDB.
  // Neither may reach the user.
  QString text;
  try {
    List().OpenDB(QStringLiteral("SECRET"), QStringLiteral("u"), QStringLiteral("pw0rd"), true);
    ADD_FAILURE() << "opened";
  } catch (const EQuarloError& e) {
    // The detail lines are searched along with the message, because the driver's own text could
    // carry the connection string.
    text = e.Message() + u'\n' + e.Errors().join(u'\n');
  }
  // Without this check an empty text would pass the two searches below without proving anything.
  EXPECT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.contains(QStringLiteral("s3cr3t"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("pw0rd"))) << text.toStdString();
  EXPECT_FALSE(List().FindDataBase(QStringLiteral("SECRET"))->IsOpen());
}

TEST_F(DatabasesList, TheOpenRunsOnceAndItsFailureClosesAgain) {
  // In a file, so that the database outlives a close.
  QTemporaryDir folder;
  // This creates the file with no bytes in it, which SQLite takes as a database without tables.
  QFile(folder.filePath(QStringLiteral("mem.db"))).open(QIODevice::WriteOnly);
  RegWriteString(QStringLiteral("Database"), QStringLiteral("MEM"), QStringLiteral("FireDACConnection"),
                 QStringLiteral("DriverID=SQLite;Database=") + folder.filePath(QStringLiteral("mem.db")));
  List().AddDatabase(FDC_DataBase, QStringLiteral("MEM"), QString(), true);
  int runs = 0;
  // Counts the announcements of an opened database; the checks below rely on the running total.
  QuarloUIBridge().SetUIOnDatabaseOpen([&](const QString&) { ++runs; });
  // The first open gives the empty database its system tables.
  List().DataBaseNeed(QStringLiteral("MEM"));
  TGClass_Database* db = List().FindDataBase(QStringLiteral("MEM"));
  ASSERT_TRUE(db->IsOpen());
  EXPECT_TRUE(db->TABLE_Exists(QStringLiteral("QUARLO_LOC_LOCREG")));
  // A version above the limit fails the open, which closes the database again.
  db->QXODatabase()->ExecuteSQL(QStringLiteral("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '11' WHERE INFO_TYPE = 1"));
  db->QuarloClose();
  // The close above makes this a full open, which reads the version again and now finds 11.
  EXPECT_THROW(db->INIT_OpenPhysicalLink(), EQuarloError);
  EXPECT_FALSE(db->IsOpen());
  EXPECT_EQ(runs, 0);  // the empty database's open announces nothing, the failed one neither
  // Opening only the inner database skips the version check, so the value can be set back to 10.
  // It is closed again afterwards to let the next call go through the whole open.
  db->QXODatabase()->QXO_OpenConfigDataBase(true);
  db->QXODatabase()->ExecuteSQL(QStringLiteral("UPDATE QUARLO_SYS_SYSINFO SET INFO_VAL = '10' WHERE INFO_TYPE = 1"));
  db->QXODatabase()->QXO_CloseDataBase();
  EXPECT_TRUE(db->INIT_OpenPhysicalLink());
  EXPECT_TRUE(db->INIT_OpenPhysicalLink(QStringLiteral("u"), QStringLiteral("p"), true));  // open already
  // The total over the test: 0 for the first open, 0 for the failed one, 1 for the open at version
  // 10 and 0 for the call on the open database.
  EXPECT_EQ(runs, 1);
}

namespace {
// Asks for a new name and counts the questions.
struct TChooser {
  int Asked = 0;
  QString Answer;  // empty: the user declines
  void Install() {
    // The handler keeps a pointer to this object, so the chooser has to live as long as the list
    // may ask. Answer is read at the time of the question, so a test can change it after Install.
    QuarloUIBridge().SetUIOnChooseGraphicLinkDatabase([this](const QString&, QString& ANewName) {
      ++Asked;
      ANewName = Answer;
      return !Answer.isEmpty();
    });
  }
};

// The caller owns the result. Where a test passes .get() of a temporary, the object lives until
// the end of that statement, which covers the call.
TQuarloPtr<TGClass_ProjectParams> ParamsOf(const char* APrjID, const char* ADatabase) {
  auto p = TGClass_ProjectParams::CreateRoot();
  p->SetPrjID(QString::fromLatin1(APrjID));
  p->SetPrjDatabaseName(QString::fromLatin1(ADatabase));
  return p;
}
}  // namespace

TEST_F(DatabasesList, TheUserIsAskedOncePerUnknownDatabaseName) {
  List().AddDatabase(FDC_DataBase, QStringLiteral("KNOWN"), QString(), true);
  TChooser chooser;
  chooser.Install();
  // A known name asks nothing.
  auto known = ParamsOf("P1", "known");
  // False means that the name stays as it is. It is returned for a known name and for a declined
  // one alike, so the count of questions tells the two apart.
  EXPECT_FALSE(List().CheckChooseDatabaseName(known.get()));
  EXPECT_EQ(chooser.Asked, 0);

  // A refusal is remembered.
  auto lost = ParamsOf("P1", "LOST");
  EXPECT_FALSE(List().CheckChooseDatabaseName(lost.get()));
  // The second call finds LOST among the declined names and returns without asking.
  EXPECT_FALSE(List().CheckChooseDatabaseName(lost.get()));
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_EQ(List().CancelChooseRenameDatabases(), QStringList{QStringLiteral("LOST")});

  // So is a choice.
  chooser.Answer = QStringLiteral("KNOWN");
  auto moved = ParamsOf("P2", "MOVED");
  EXPECT_TRUE(List().CheckChooseDatabaseName(moved.get()));
  EXPECT_EQ(moved->PrjDatabaseName(), QStringLiteral("KNOWN"));
  // The choice is written into the parameters themselves, and the mark tells later code that the
  // name is no longer the stored one.
  EXPECT_TRUE(moved->DatabaseNameChanged);
  auto again = ParamsOf("P3", "moved");
  // "moved" finds the remembered "MOVED=KNOWN" regardless of case, so the total stays at 2
  // questions: LOST and MOVED.
  EXPECT_TRUE(List().CheckChooseDatabaseName(again.get()));
  EXPECT_EQ(again->PrjDatabaseName(), QStringLiteral("KNOWN"));
  EXPECT_EQ(chooser.Asked, 2);
  EXPECT_EQ(List().ChoosedRenameDatabases(), QStringList{QStringLiteral("MOVED=KNOWN")});

  // After a reset the user is asked again; with no dialogs never.
  List().ResetChooseRenameDatabases();
  // LOST was declined before, but the reset forgot that. The chooser still answers KNOWN, so this
  // time the name is changed.
  EXPECT_TRUE(List().CheckChooseDatabaseName(ParamsOf("P4", "LOST").get()));
  EXPECT_EQ(chooser.Asked, 3);
  SetNoDialogs(true);
  EXPECT_FALSE(List().CheckChooseDatabaseName(ParamsOf("P5", "OTHER").get()));
  EXPECT_EQ(chooser.Asked, 3);
  SetNoDialogs(false);
  // Without a handler the name counts as declined.
  QuarloUIBridge().SetUIOnChooseGraphicLinkDatabase({});
  EXPECT_FALSE(List().CheckChooseDatabaseName(ParamsOf("P6", "THIRD").get()));
  EXPECT_TRUE(List().CancelChooseRenameDatabases().contains(QStringLiteral("THIRD")));
}

TEST_F(DatabasesList, ProjectsAreNeededOnceAndFoundAcrossDatabases) {
  AddUserDatabase(QStringLiteral("MEM"));
  List().AddDatabase(FDC_DataBase, QStringLiteral("MEM"), QString(), true);
  int opened = 0;
  QStringList notified;
  QuarloUIBridge().SetUIOnProjectOpen([&](const QString& id) { notified << id; });
  // The first hook stands in for loading the project: it fills in the name and one extra
  // parameter, so the test needs no project tables.
  SetDatabaseOpenHooks({[&](TGClass_Database&, TGClass_DatabaseProject& p) {
                          ++opened;
                          p.ProjectParams()->SetPrjName(QStringLiteral("Loaded"));
                          p.ProjectParams()->EnhancedProjectParams()->AddString(QStringLiteral("R-17"));
                        }, {}});
  auto params = ParamsOf("P1", "mem");
  TGClass_DatabaseProject* p = List().DatabaseProjectNeeded(params.get(), 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ProjectName(), QStringLiteral("Loaded"));
  // The parameters said "mem"; the project takes the spelling of the listed database.
  EXPECT_EQ(p->DatabaseName(), QStringLiteral("MEM"));
  EXPECT_EQ(p->ProjectParams()->PrjDatabaseName(), QStringLiteral("MEM"));
  // The caller's object is filled as well: its empty extra parameters receive those of the opened
  // project, each string ending in CR LF.
  EXPECT_EQ(params->EnhancedProjectParams()->Text(), QStringLiteral("R-17\r\n"));  // were empty
  EXPECT_EQ(notified, QStringList{QStringLiteral("P1")});

  // Cached: the database is not opened again, the project not again.
  List().FindDataBase(QStringLiteral("MEM"))->QXODatabase()->QXO_CloseDataBase();
  // A new parameters object with "p1" must give the same pointer, so the cache goes by project and
  // database name, ignoring case, and not by object.
  EXPECT_EQ(List().DatabaseProjectNeeded(ParamsOf("p1", "MEM").get(), 0), p);
  EXPECT_FALSE(List().FindDataBase(QStringLiteral("MEM"))->IsOpen());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(List().FindProject(QStringLiteral("mem"), QStringLiteral("P1")), p);
  EXPECT_EQ(List().FindProjectDBIndepend(QStringLiteral("P1")), p);
  // The project exists, but not under this database name, so the lookup gives null, while
  // FindProjectDBIndepend looks through all databases.
  EXPECT_EQ(List().FindProject(QStringLiteral("NONE"), QStringLiteral("P1")), nullptr);

  List().RemoveProject(params.get());
  EXPECT_EQ(List().FindProjectDBIndepend(QStringLiteral("P1")), nullptr);
}

TEST_F(DatabasesList, AProjectThatFailsToOpenLeavesTheCache) {
  List().AddDatabase(FDC_DataBase, QStringLiteral("MEM"), QString(), true);
  TGClass_Database* db = List().FindDataBase(QStringLiteral("MEM"));
  QStringList notified;
  QuarloUIBridge().SetUIOnProjectOpen([&](const QString& id) { notified << id; });
  SetDatabaseOpenHooks({[](TGClass_Database&, TGClass_DatabaseProject&) {
                          // Raising inside the hook fails the open at the point where the project
                          // is being loaded.
                          throw EQuarloError::CreateStr(QStringLiteral("no such project"));
                        }, {}});
  auto params = ParamsOf("P9", "MEM");
  // The failure is passed on with the detail that the project could not be opened.
  const QString message = MessageOf([&] { db->PROJECT_Needed(params.get()); });
  // The project has no name yet, which leaves two blanks in the text: "P9 - ", the empty name,
  // then " could not be opened."
  EXPECT_TRUE(message.startsWith(QStringLiteral("The project P9 -  could not be opened."))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("no such project"))) << message.toStdString();
  // A project left in the cache would be returned by the next request as if it had been opened.
  EXPECT_EQ(db->DatabaseProjectsCache()->ItemCount(), 0);
  // The notification belongs to a successful open only.
  EXPECT_TRUE(notified.isEmpty());
}

TEST_F(DatabasesList, ProjectParamsTakeTheListedValuesOfTheTargetDatabase) {
  List().AddDatabase(FDC_DataBase, QStringLiteral("DST"), QString(), true);
  TGClass_Database* db = List().FindDataBase(QStringLiteral("DST"));
  // The entry is put straight into the project list, so the lookups below have a listed project
  // without any stored one.
  auto* listed = AddItemOf<TGClass_ProjectParams>(db->ProjectList());
  listed->SetPrjID(QStringLiteral("Q7"));
  listed->SetPrjName(QStringLiteral("Listed"));
  listed->SetPrjDatabaseName(QStringLiteral("DST"));
  listed->SetPrjGUID(QStringLiteral("{Q7}"));
  EXPECT_EQ(db->GetProjectGUIDByPrjID(QStringLiteral("q7")), QStringLiteral("{Q7}"));
  EXPECT_TRUE(db->GetProjectGUIDByPrjID(QStringLiteral("Q8")).isEmpty());
  auto dst = ParamsOf("OLD", "SRC");
  // Q7 is listed in DST, so the name and GUID come from that entry and replace what the parameters
  // held.
  List().ChangeProjectParams(QStringLiteral("DST"), QStringLiteral("Q7"), dst.get());
  EXPECT_EQ(dst->PrjName(), QStringLiteral("Listed"));
  EXPECT_EQ(dst->PrjGUID(), QStringLiteral("{Q7}"));
  auto unlisted = ParamsOf("OLD", "SRC");
  // For an unlisted database nothing is raised: the two given values are set and the project name
  // stays empty.
  List().ChangeProjectParams(QStringLiteral("ELSEWHERE"), QStringLiteral("Z1"), unlisted.get());
  EXPECT_EQ(unlisted->PrjDatabaseName(), QStringLiteral("ELSEWHERE"));
  EXPECT_EQ(unlisted->GetPrjID(), QStringLiteral("Z1"));
  EXPECT_TRUE(unlisted->PrjName().isEmpty());
}
