// Two processes, each with its own connection to one project database, create objects in one
// project at the same moment: every creation succeeds, each object with its own number, on
// every test server. The writers are this test program started again with the database's
// connection string in the environment.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTemporaryDir>
#include <memory>

#include "../project/ProjectTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "database/DatabaseTestSupport.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr int kObjectsEach = 25;
const char* const kConnectionVar = "QUARLO_TWO_WRITERS_CONNECTION";
const char* const kStartVar = "QUARLO_TWO_WRITERS_START";

// The database "LIVE" under the connection, with the object type both sides know.
struct TOpenDatabase {
  TQuarloPtr<TGClass_QuarloApplication> App;
  TGClass_Database* DB = nullptr;

  explicit TOpenDatabase(const QString& AConnection) {
    RegisterProjectTestClasses();
    SetDatabaseOpenHooks({});
    SetDatabaseOpenParts({});
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteString(QStringLiteral("Database"), QStringLiteral("LIVE"), QStringLiteral("FireDACConnection"), AConnection);
    TGClass_ObjectTypeDefinitions* library = CreateSystemObjectTypeDefinitions();
    App = TGClass_QuarloApplication::CreateRoot();
    DB = App->GetDatabases()->OpenDB(QStringLiteral("LIVE"), QString(), QString(), true);
    RegisterObjectDataClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    TGClass_ObjectType* type = library->GetObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
    type->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("BOHRUNG"));
    TGClass_TableStructure* s = library->AddCoreTableStructure(QStringLiteral("BOGEN"));
    s->Description()->SetTab_Type(1);
    s->Description()->DisplayName_LocalizeStrings()->SetString(gstr_automatic, QStringLiteral("BOGEN"));
    s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("RECID"), QStringLiteral("N"), 10, 0);
    s->FieldDefs()->AddField(QStringLiteral("SHORTNAME"), QStringLiteral("C"), 40, 0);
    s->FieldDefs()->AddField(QStringLiteral("LONGNAME"), QStringLiteral("C"), 40, 0);
    type->SetCoreTableDescriptors({QStringLiteral("BOGEN")});
  }
  ~TOpenDatabase() {
    SetQuarloDialogs(nullptr);
    App.reset();
    FreeSystemObjectTypeDefinitions();
    QuarloUIBridge().Reset();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  QStringList Values(const QString& ASQL) {
    TStringList list;
    DB->QXODatabase()->ReadFieldValues(ASQL, list);
    return list.ToStringList();
  }
};

QString Lines(const std::exception& e) {
  QStringList lines;
  ErrorLinesToStrings(e, lines);
  return lines.join(u" | ");
}

class TwoWriters : public ::testing::TestWithParam<TTestServer> {
 protected:
  void Run();
};

TEST_P(TwoWriters, EveryCreationOfTwoProcessesAtOnceIsStoredUnderItsOwnNumber) {
  try {
    Run();
  } catch (const std::exception& e) {
    ADD_FAILURE() << Lines(e).toStdString();
  }
}

void TwoWriters::Run() {
  TTestDatabase server(GetParam());
  if (!server.Available()) GTEST_SKIP() << server.SkipReason();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString connection = server.ConnectionString();
  if (GetParam() == TTestServer::SQLite) {
    // A file both processes open; an empty file is a new SQLite database. Each writer
    // waits for the other's lock as long as a loaded machine may need (the test is about
    // the numbers, not about how long a lock is held).
    QFile(folder.filePath("two.db")).open(QIODevice::WriteOnly);
    connection = QStringLiteral("DriverID=SQLite;BusyTimeout=120000;Database=") + folder.filePath("two.db");
  }
  TOpenDatabase db(connection);
  ASSERT_NE(db.DB, nullptr);
  auto params = TGClass_ProjectParams::CreateRoot();
  params->SetPrjID(QStringLiteral("AB0001"));
  params->SetPrjName(QStringLiteral("Two writers"));
  params->SetPrjGUID(QStringLiteral("{T2}"));
  db.DB->PROJECT_Create(*params);
  // The first object makes the object type's tables, so that the writers only write rows.
  auto access = TGClass_DBData_Object::CreateRoot();
  QString project = QStringLiteral("AB0001");
  ASSERT_EQ(access->OBJECT_New(*db.DB, QStringLiteral("BOHRUNG"), project), 1);

  const QString start = folder.filePath("start");
  std::unique_ptr<QProcess> writers[2];
  for (auto& w : writers) {
    w = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kConnectionVar), connection);
    env.insert(QLatin1String(kStartVar), start);
    w->setProcessEnvironment(env);
    w->setProcessChannelMode(QProcess::SeparateChannels);
    w->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_filter=TwoWritersWriter.CreatesItsObjects")});
    ASSERT_TRUE(w->waitForStarted(30000));
  }
  QFile(start).open(QIODevice::WriteOnly);  // both begin together
  QSet<int> numbers;
  for (auto& w : writers) {
    ASSERT_TRUE(w->waitForFinished(240000));
    const QString out = QString::fromUtf8(w->readAllStandardOutput());
    EXPECT_EQ(w->exitCode(), 0) << out.toStdString() << w->readAllStandardError().toStdString();
    QStringList taken;
    for (const QString& line : out.split(u'\n'))
      if (line.startsWith(QLatin1String("created "))) taken << line.mid(8).trimmed();
    EXPECT_EQ(taken.size(), kObjectsEach) << out.toStdString();
    for (const QString& n : taken) numbers.insert(n.toInt());
  }
  EXPECT_EQ(numbers.size(), 2 * kObjectsEach);
  EXPECT_FALSE(numbers.contains(1));
  const QString registry = db.DB->QXODatabase()->QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  EXPECT_EQ(db.Values("SELECT COUNT(*) FROM " + registry).value(0), QString::number(2 * kObjectsEach + 1));
  EXPECT_EQ(db.Values("SELECT COUNT(DISTINCT LOCID) FROM " + registry).value(0), QString::number(2 * kObjectsEach + 1));
}

INSTANTIATE_TEST_SUITE_P(Servers, TwoWriters,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) { return std::string(TestServerName(i.param)); });

// One writer: started by the test above with the connection in the environment (skipped
// otherwise); creates its objects once the start file is there and prints each number.
TEST(TwoWritersWriter, CreatesItsObjects) {
  const QString connection = qEnvironmentVariable(kConnectionVar);
  if (connection.isEmpty()) GTEST_SKIP() << "started by TwoWriters only";
  std::unique_ptr<TOpenDatabase> opened;
  try {
    opened = std::make_unique<TOpenDatabase>(connection);
  } catch (const std::exception& e) {
    FAIL() << Lines(e).toStdString();
  }
  TOpenDatabase& db = *opened;
  ASSERT_NE(db.DB, nullptr);
  auto access = TGClass_DBData_Object::CreateRoot();
  const QString start = qEnvironmentVariable(kStartVar);
  for (int i = 0; i < 3000 && !QFile::exists(start); ++i) QThread::msleep(10);
  for (int i = 0; i < kObjectsEach; ++i) {
    QString project = QStringLiteral("AB0001");
    try {
      const qint32 id = access->OBJECT_New(*db.DB, QStringLiteral("BOHRUNG"), project);
      std::printf("created %d\n", int(id));
    } catch (const std::exception& e) {
      ADD_FAILURE() << Lines(e).toStdString();
    }
    std::fflush(stdout);
  }
}

}  // namespace
