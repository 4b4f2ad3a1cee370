// The condition on a project's rows by their identifiers, live on the test servers: it picks
// exactly the identifiers that the reading rule of base/Codes.h gives the project, beside stored
// ids that begin with the project's id and ids with which it begins (and, where the server's
// "=" tells them apart, ids in another letter case); and the stored neighbours are found in
// the project manager and in the object registry, compared exactly.
#include <QSet>

#include "LiveDatabaseTest.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "project/TG_ProjectIdentifierRows.h"
#include "project/TG_ProjectParams.h"

namespace {

class LiveProjectIdentifierRows : public LivePreparedDatabaseTest {
 protected:
  void SetUp() override { PrepareLive(false); }
  void TearDown() override {
    ForgetProjectIDs();
    LivePreparedDatabaseTest::TearDown();
  }
  // The identifiers of the table that the condition picks, sorted.
  QStringList Picked(const QString& ACondition) {
    QStringList out = Values(QStringLiteral("SELECT INVID FROM QUARLO_TST_INVIDS WHERE ") + ACondition);
    out.sort();
    return out;
  }
};

// Identifiers of an id as the tables hold them: whole ones of several object numbers (small
// numbers begin with "00", the digits a longer neighbour's id may end with), and the parts an
// object or a record is named by.
QStringList IdentifiersOf(const QString& AID) {
  QStringList out;
  for (const char* number : {"0001", "0002", "0012", "0100", "1200", "9998"})
    out << AID + QLatin1String(number) + QStringLiteral("PRB001");
  out << AID + QStringLiteral("0001") << AID + QStringLiteral("0001PRB") << AID + QStringLiteral("0012BOH000");
  return out;
}

}  // namespace

TEST_P(LiveProjectIdentifierRows, TheConditionPicksTheIdentifiersTheReadingRuleGivesTheProject) {
  const struct {
    const char* Project;
    QStringList Neighbours;  // stored ids beginning with the project's, or it with theirs
    QStringList Others;      // ids of rows in the table that are not stored (or not neighbours)
    bool LetterCase = false;  // the others differ in the letter case alone
  } cases[] = {
      {"AB1200", {"AB12"}, {"AB1201", "AB120"}},
      {"AB12", {"AB1200"}, {"AB12ZZ", "AB13"}},
      {"AB12XY", {"AB12"}, {"AB12X0"}},
      {"AB12", {"AB12XY", "AB120", "AB1"}, {"AB1200", "AB12Q"}},
      {"AB120", {"AB12", "AB1200", "AB1"}, {"AB1201", "AB12"}},
      {"AB1", {"AB12", "AB1200", "AB12XY", "AB100"}, {"AB1ZZZ"}},
      {"A", {"AB12", "A0"}, {"AZ"}},
      // Characters LIKE reads as jokers stand for themselves.
      {"A_12", {"A_1200"}, {"AX12", "AX1200"}},
      {"P%01", {"P%"}, {"PX01", "P%01ZZ"}},
      {"AB!1", {"AB!"}, {"AB!100"}},
      // Ids stored in another letter case are other projects, whatever a server's LIKE says.
      {"AB12", {"AB1200"}, {"ab12", "Ab1200", "ab12XY"}, true},
      {"AB1200", {"AB12"}, {"ab12", "ab1200"}, true},
  };
  for (const auto& c : cases) {
    // MariaDB compares texts without letter case (its "=" too, so every statement by PRJ_ID
    // takes such ids together there).
    if (c.LetterCase && GetParam() == TTestServer::MariaDB) continue;
    const QString project = QLatin1String(c.Project);
    SCOPED_TRACE(project.toStdString() + " beside " + c.Neighbours.join(u',').toStdString());
    QStringList all;
    for (const QString& id : QStringList{project} + c.Neighbours + c.Others) all << IdentifiersOf(id);
    all.removeDuplicates();
    QList<QStringList> rows;
    for (const QString& invid : all) rows << QStringList{invid};
    Plain(QStringLiteral("DROP TABLE IF EXISTS QUARLO_TST_INVIDS"));
    livetable::CreateTable(Link(), QStringLiteral("QUARLO_TST_INVIDS"), {{"INVID"}}, rows);
    // The rule with the project's id and its stored neighbours noted.
    ForgetProjectIDs();
    for (const QString& id : QStringList{project} + c.Neighbours) NoteProjectID(id);
    QStringList expected;
    for (const QString& invid : all)
      if (InvidProjectID(invid) == project) expected << invid;
    expected.sort();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Picked(ProjectIdentifierCondition(Link(), QStringLiteral("INVID"), project, c.Neighbours)), expected);
    // Ids that are no neighbours change nothing.
    EXPECT_EQ(Picked(ProjectIdentifierCondition(Link(), QStringLiteral("INVID"), project,
                                                c.Neighbours + QStringList{QStringLiteral("ZZ9999"), QStringLiteral("Q")})),
              expected);
  }
  Plain(QStringLiteral("DROP TABLE QUARLO_TST_INVIDS"));
}

TEST_P(LiveProjectIdentifierRows, AnIdThatIsNoneIsRefusedAndAColumnMustBeAName) {
  for (const char* id : {"", "AB12345"}) {
    SCOPED_TRACE(id);
    EXPECT_THROW(ProjectIdentifierCondition(Link(), QStringLiteral("INVID"), QLatin1String(id), {}), EQuarloError);
    EXPECT_THROW(NeighbourProjectIDs(*FDB, QLatin1String(id)), EQuarloError);
  }
  EXPECT_THROW(ProjectIdentifierCondition(Link(), QStringLiteral("INVID; DROP TABLE X"), QStringLiteral("AB12"), {}),
               EQuarloError);
  // An apostrophe in an id stays inside its literal.
  const QString condition = ProjectIdentifierCondition(Link(), QStringLiteral("INVID"), QStringLiteral("A'B"), {});
  EXPECT_TRUE(condition.contains(QStringLiteral("'A''B%'"))) << condition.toStdString();
}

TEST_P(LiveProjectIdentifierRows, TheNeighboursAreTheStoredIdsThatBeginWithTheIdOrItWithThem) {
  FDB->PRJMAN_Prepare();
  // In the project manager and in the object registry: each id once, the project's own left out.
  for (const char* id : {"AB12", "AB1200", "ab12xy", "AB13", "A_1", "AX1"}) {
    auto params = TGClass_ProjectParams::CreateRoot();
    params->SetPrjID(QLatin1String(id));
    params->SetPrjName(QLatin1String(id));
    FDB->PRJMAN_HandleProjectParams(tecmd_insert, *params);
  }
  for (const char* id : {"AB1", "AB12XY", "AB1200", "A", "AB2", "A_1X"})
    Exec(QStringLiteral("INSERT INTO ") + Link().QXO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG")) +
         QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('%1', 1, 'B', '%1')").arg(QLatin1String(id)));
  const struct {
    const char* Project;
    QStringList Expected;
  } cases[] = {
      {"AB12", {"A", "AB1", "AB1200", "AB12XY"}},
      {"AB1200", {"A", "AB1", "AB12"}},
      {"AB12XY", {"A", "AB1", "AB12"}},
      {"AB", {"A", "AB1", "AB12", "AB1200", "AB12XY", "AB13", "AB2"}},
      {"A_1", {"A", "A_1X"}},
      {"ZZ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Project);
    QStringList found = NeighbourProjectIDs(*FDB, QLatin1String(c.Project));
    found.sort();
    EXPECT_EQ(found, c.Expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveProjectIdentifierRows,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         [](const ::testing::TestParamInfo<TTestServer>& i) {
                           return std::string(TestServerName(i.param));
                         });
