// The analysis's object data over a live project database on every test server: a generator
// deleted with its results (each with a ground-model and a foundation result) in one
// transaction, and nothing of it when one deletion fails; the results of a generator; class
// data of the project or of any project by GUID; the data sequences of a result; GUIDs not in
// stored form read nothing; and the result query with the project id and the result types
// bound.
#include "../../objectdata/DBDataObjectLiveFixture.h"
#include "ground/analysis/AnalysisClasses.h"
#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ground/analysis/TG_KelvorDatabaseObjectData.h"
#include "ground/description/TG_KelvorGroundMass.h"

namespace {

QString Guid(int N) { return QStringLiteral("{ABCDEF00-0000-0000-0000-%1}").arg(N, 12, 10, QLatin1Char('0')); }

const QStringList kGeneral{"OBJECTGUID", "PARENTGUID", "OBJECTOPT:N", "ANTYPEGUID", "RESOBJNAME"};

class LiveKelvorDatabase : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    RegisterAnalysisClasses();
    // The analyses keep data sequences: a list (table type 10) and their rows (type 11).
    Type("Q1GRANLY", {{"Q1GRANLY", 1, {"GCLASSDATA:B"}, LiveClassDataOption},
                      {"Q1GROOPT", 1, kGeneral},
                      {"Q1GRSNDH", 10, {"SNDID:N", "SNDNAME"}},
                      {"Q1GRSNDV", 11, {"SNDID:N", "DEPTH:N", "SNDVALUE"}}});
    for (const char* type : {"Q1GRGRM", "Q1GRACTN"})
      Type(type, {{type, 1, {"GCLASSDATA:B"}, LiveClassDataOption}, {"Q1GROOPT", 1, kGeneral}});
    // The generator 1 (GUID 100) of AB0001 with its results 2 and 3 (GUIDs 201, 202), each
    // with a ground-model result (4, 6) and a foundation result (5, 7).
    TQuarloPtr<TGClass_KelvorO_AnalyseExecute> generator = TGClass_KelvorO_AnalyseExecute::CreateRoot();
    generator->SetGUID(Guid(100));
    Add(QStringLiteral("AB0001"), "Q1GRANLY", 1, QStringLiteral("Generator"), 100, QString(), 1, generator.get());
    Add(QStringLiteral("AB0001"), "Q1GRANLY", 2, QStringLiteral("Result B"), 201, Guid(100), 2, nullptr, Guid(902),
        QStringLiteral("B"));
    Add(QStringLiteral("AB0001"), "Q1GRANLY", 3, QStringLiteral("Result A"), 202, Guid(100), 2, nullptr, Guid(901),
        QStringLiteral("A"));
    Add(QStringLiteral("AB0001"), "Q1GRGRM", 4, QStringLiteral("GM 1"), 301, Guid(201), 2);
    Add(QStringLiteral("AB0001"), "Q1GRACTN", 5, QStringLiteral("FD 1"), 401, Guid(201), 2);
    Add(QStringLiteral("AB0001"), "Q1GRGRM", 6, QStringLiteral("GM 2"), 302, Guid(202), 2);
    Add(QStringLiteral("AB0001"), "Q1GRACTN", 7, QStringLiteral("FD 2"), 402, Guid(202), 2);
    // A ground model of the project and one of CD0002, both with class data.
    TQuarloPtr<TGClass_KelvorO_GroundMass> gm = TGClass_KelvorO_GroundMass::CreateRoot();
    gm->SetGUID(Guid(500));
    Add(QStringLiteral("AB0001"), "Q1GRGRM", 8, QStringLiteral("Model"), 500, QString(), 1, gm.get());
    gm->SetGUID(Guid(600));
    Add(QStringLiteral("CD0002"), "Q1GRGRM", 1, QStringLiteral("Elsewhere"), 600, QString(), 1, gm.get());
    // Another generator in CD0002 whose result names the same parent GUID: not of this project.
    Add(QStringLiteral("CD0002"), "Q1GRANLY", 2, QStringLiteral("Other"), 203, Guid(100), 2);
    Data = std::make_unique<TKelvorDatabaseObjectData>(*FDB, QStringLiteral("AB0001"), Access.get());
    SetKelvorObjectData(Data.get());
  }
  void TearDown() override {
    SetKelvorObjectData(nullptr);
    Data.reset();
    LiveObjectDataTest::TearDown();
  }
  void Add(const QString& AProject, const char* AType, int AID, const QString& ALongName, int AGuid,
           const QString& AParent, int AKind, TG_Quarlo* AClassData = nullptr, const QString& AAnalysisType = QString(),
           const QString& AResultName = QString()) {
    Register(AProject, AType, AID, ALongName);
    Row("Q1GROOPT", AProject, AID,
        {QStringLiteral("OBJECTGUID"), QStringLiteral("PARENTGUID"), QStringLiteral("OBJECTOPT"),
         QStringLiteral("ANTYPEGUID"), QStringLiteral("RESOBJNAME")},
        {Guid(AGuid), AParent, AKind, AAnalysisType, AResultName});
    if (AClassData) ClassData(AType, AProject, AID, *AClassData);
  }
  // The registered objects of a project.
  QStringList Registered(const QString& AProject) {
    QSqlQuery q(Link().NativeFDConnection());
    q.prepare(QStringLiteral("SELECT LOCID FROM ") + Table(QStringLiteral("LOCREG")) +
              QStringLiteral(" WHERE PRJ_ID = ? ORDER BY LOCID"));
    q.addBindValue(AProject);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList ids;
    while (q.next()) ids << q.value(0).toString();
    return ids;
  }
  QStringList GeneralRows(const QString& AProject) {
    QStringList ids;
    for (int id = 1; id <= 8; ++id)
      if (Rows(Table(QStringLiteral("Q1GROOPT")), AProject, id) > 0) ids << QString::number(id);
    return ids;
  }
  TQuarloPtr<TGClass_KelvorO_AnalyseExecute> Generator() {
    std::vector<TQuarloPtr<TG_Quarlo>> found = Data->KELVOR_ReadObjects(QStringLiteral("Q1GRANLY"), true, 1, QString());
    EXPECT_EQ(found.size(), 1u);
    if (found.empty()) return nullptr;
    return QuarloPtrCast<TGClass_KelvorO_AnalyseExecute>(std::move(found.front()));
  }

  std::unique_ptr<TKelvorDatabaseObjectData> Data;
};

TEST_P(LiveKelvorDatabase, DeletingAGeneratorDeletesItsResultsWithThem) {
  TQuarloPtr<TGClass_KelvorO_AnalyseExecute> generator = Generator();
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->GUID(), Guid(100));
  EXPECT_TRUE(generator->HasAnalysisResults());
  // The class data of the generator removes the six result objects before its own rows go.
  Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 1, 0);
  EXPECT_EQ(Registered(QStringLiteral("AB0001")), QStringList{"8"});
  EXPECT_EQ(GeneralRows(QStringLiteral("AB0001")), QStringList{"8"});
  EXPECT_EQ(Registered(QStringLiteral("CD0002")), (QStringList{"1", "2"})) << "another project's objects stay";
  EXPECT_FALSE(generator->HasAnalysisResults());
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveKelvorDatabase, AFailingResultDeletionLeavesTheGeneratorAndAllItsResults) {
  // The foundation results' table goes missing after its check: their deletion fails.
  Link().QXO_FDC_ExecuteScalar(QStringLiteral("DROP TABLE ") + Table(QStringLiteral("Q1GRACTN")));
  const QString lines = ErrorLinesOf([&] { Access->OBJECT_Delete(*FDB, QStringLiteral("AB0001"), 1, 0); });
  EXPECT_TRUE(lines.contains(QStringLiteral("LOCID 1 "))) << lines.toStdString();
  EXPECT_EQ(Registered(QStringLiteral("AB0001")), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(GeneralRows(QStringLiteral("AB0001")), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_FALSE(Link().InTransaction());
}

TEST_P(LiveKelvorDatabase, ChildRowsAreThoseOfTheProjectInTheOrderOfTheirIds) {
  QStringList rows;
  for (const TKelvorObjectRow& r : Data->KELVOR_ReadChildRows(Guid(100)))
    rows << QString::number(r.LocID) + u' ' + r.ObjectGUID + u' ' + r.ParentGUID;
  EXPECT_EQ(rows, (QStringList{QStringLiteral("2 ") + Guid(201) + u' ' + Guid(100),
                               QStringLiteral("3 ") + Guid(202) + u' ' + Guid(100)}));
  EXPECT_EQ(Data->KELVOR_ReadChildRows(Guid(201)).size(), 2);
  for (const QString& bad : {Guid(100) + QStringLiteral("' OR '1'='1"), Guid(100).toLower(), QString()})
    EXPECT_TRUE(Data->KELVOR_ReadChildRows(bad).isEmpty()) << bad.toStdString();
  EXPECT_EQ(TKelvorDatabaseObjectData::ChildRowsStatement(*FDB),
            QStringLiteral("SELECT LOCID, OBJECTGUID, PARENTGUID FROM ") +
                FDB->SQL_GetTableName(QStringLiteral("LOC_Q1GROOPT")) +
                QStringLiteral(" WHERE PRJ_ID = ? AND PARENTGUID = ? ORDER BY LOCID"));
}

TEST_P(LiveKelvorDatabase, ClassDataOfTheProjectOrByGuidOfAnyProject) {
  const auto names = [&](bool AOwn, int AKind, const QString& AGuid) {
    QStringList out;
    for (const TQuarloPtr<TG_Quarlo>& o : Data->KELVOR_ReadObjects(QStringLiteral("Q1GRGRM"), AOwn, AKind, AGuid))
      if (auto* gm = dynamic_cast<TGClass_KelvorO_GroundMass*>(o.get())) out << gm->GUID();
    return out;
  };
  // Without class data the results add nothing.
  EXPECT_EQ(names(true, 0, QString()), QStringList{Guid(500)});
  EXPECT_EQ(names(false, 0, Guid(600)), QStringList{Guid(600)});
  EXPECT_EQ(names(true, 0, Guid(600)), QStringList{}) << "of another project";
  EXPECT_EQ(names(false, 0, Guid(600) + QStringLiteral("'")), QStringList{});
  EXPECT_TRUE(Data->KELVOR_HasResultObject(Guid(402)));
  EXPECT_FALSE(Data->KELVOR_HasResultObject(Guid(999)));
}

TEST_P(LiveKelvorDatabase, TheDataSequencesOfAResultInTheOrderOfItsList) {
  // Result 2 (GUID 201) with class data, four list records (the second without rows, the
  // fourth without id: it names no sequence table) and the rows of its sequences 1 and 2
  // stored out of depth order.
  TQuarloPtr<TGClass_KelvorO_AnalyseExecute> result = TGClass_KelvorO_AnalyseExecute::CreateRoot();
  result->SetGUID(Guid(201));
  ClassData("Q1GRANLY", QStringLiteral("AB0001"), 2, *result);
  const QStringList list{QStringLiteral("SNDID"), QStringLiteral("SNDNAME")};
  Row("Q1GRSNDH", QStringLiteral("AB0001"), 2, list, {2, QStringLiteral("Settlement [mm]")}, 1);
  Row("Q1GRSNDH", QStringLiteral("AB0001"), 2, list, {7, QStringLiteral("Lost [m]")}, 2);
  Row("Q1GRSNDH", QStringLiteral("AB0001"), 2, list, {1, QStringLiteral("Resistance [kPa]")}, 3);
  Row("Q1GRSNDH", QStringLiteral("AB0001"), 2, list,
      {QVariant(QMetaType::fromType<int>()), QStringLiteral("No id")}, 4);
  const QStringList rows{QStringLiteral("SNDID"), QStringLiteral("DEPTH"), QStringLiteral("SNDVALUE")};
  Row("Q1GRSNDV", QStringLiteral("AB0001"), 2, rows, {2, 1.5, QStringLiteral("2.25")}, 1);
  Row("Q1GRSNDV", QStringLiteral("AB0001"), 2, rows, {2, 0, QStringLiteral("1")}, 2);
  Row("Q1GRSNDV", QStringLiteral("AB0001"), 2, rows, {1, 0, QStringLiteral("10")}, 3);
  Row("Q1GRSNDV", QStringLiteral("AB0001"), 2, rows, {1, 1.5, QStringLiteral("2e1")}, 4);
  // Another object's rows stay out.
  Row("Q1GRSNDV", QStringLiteral("AB0001"), 3, rows, {2, 9, QStringLiteral("99")}, 1);
  const auto numbers = [](const QStringList& ATexts) {
    QList<double> out;
    for (const QString& t : ATexts) out << t.toDouble();
    return out;
  };
  const QList<TKelvorDataSequence> read = Data->KELVOR_ReadDataSequences(QStringLiteral("Q1GRANLY"), Guid(201));
  ASSERT_EQ(read.size(), 4);
  EXPECT_EQ(read[0].Name, QStringLiteral("Settlement [mm]"));
  EXPECT_TRUE(read[0].HasTable);
  EXPECT_EQ(numbers(read[0].Depths), (QList<double>{0, 1.5}));
  EXPECT_EQ(read[0].Values, (QStringList{QStringLiteral("1"), QStringLiteral("2.25")}));
  EXPECT_EQ(read[1].Name, QStringLiteral("Lost [m]"));
  EXPECT_TRUE(read[1].HasTable) << "a listed sequence without rows is empty";
  EXPECT_TRUE(read[1].Depths.isEmpty());
  EXPECT_EQ(read[2].Name, QStringLiteral("Resistance [kPa]"));
  EXPECT_EQ(numbers(read[2].Depths), (QList<double>{0, 1.5}));
  EXPECT_EQ(read[2].Values, (QStringList{QStringLiteral("10"), QStringLiteral("2e1")})) << "as stored";
  EXPECT_EQ(read[3].Name, QStringLiteral("No id"));
  EXPECT_FALSE(read[3].HasTable);
  // Result 3 has no class data, 999 no object; a GUID not in stored form reads nothing.
  EXPECT_TRUE(Data->KELVOR_ReadDataSequences(QStringLiteral("Q1GRANLY"), Guid(202)).isEmpty());
  EXPECT_TRUE(Data->KELVOR_ReadDataSequences(QStringLiteral("Q1GRANLY"), Guid(999)).isEmpty());
  EXPECT_TRUE(Data->KELVOR_ReadDataSequences(QStringLiteral("Q1GRANLY"), Guid(201) + QStringLiteral("' OR '1'='1"))
                  .isEmpty());
}

TEST_P(LiveKelvorDatabase, TheResultQueryBindsTheProjectAndTheTypes) {
  const auto rows = [&](const QString& AProject, const QStringList& ATypes) {
    QStringList out;
    for (const TKelvorResultListRow& r : Data->ResultRows(AProject, ATypes))
      out << QStringList{r.InvID, r.LongName, r.AnTypeGUID, r.ResObjName, r.ObjectGUID}.join(u'|');
    return out;
  };
  const QString generator = QStringLiteral("AB00010001000000|Generator|");
  // Ordered by the generator's name and INVID, then the result type.
  EXPECT_EQ(rows(QStringLiteral("AB0001"), {}), (QStringList{generator + Guid(901) + u'|' + u'A' + u'|' + Guid(202),
                                                             generator + Guid(902) + u'|' + u'B' + u'|' + Guid(201)}));
  EXPECT_EQ(rows(QStringLiteral("AB0001"), {Guid(902)}),
            QStringList{generator + Guid(902) + QStringLiteral("|B|") + Guid(201)});
  EXPECT_EQ(rows(QStringLiteral("AB0001"), {Guid(902), Guid(901)}).size(), 2);
  // A type that is no GUID reads nothing, a quote in the project id is a value.
  EXPECT_EQ(rows(QStringLiteral("AB0001"), {QStringLiteral("x' OR '1'='1")}), QStringList{});
  EXPECT_EQ(rows(QStringLiteral("AB0001' OR '1'='1"), {}), QStringList{});
  // Neither a result of another project naming the generator nor the ground-model and
  // foundation results of a result object are listed.
  EXPECT_EQ(rows(QStringLiteral("CD0002"), {}), QStringList{});
  EXPECT_EQ(Data->DatabaseName(), QStringLiteral("LIVE"));
  ASSERT_EQ(Data->Projects().size(), 2);
  EXPECT_EQ(Data->Projects()[1].ID, QStringLiteral("CD0002"));
}

TEST_P(LiveKelvorDatabase, TheResultQueryText) {
  const QString L = FDB->SQL_GetTableName(QStringLiteral("LOC_LOCREG"));
  const QString G = FDB->SQL_GetTableName(QStringLiteral("LOC_Q1GROOPT"));
  QString expected = QStringLiteral(
      "SELECT QUARLO_LOC_LOCREG.INVID, QUARLO_LOC_LOCREG.LONGNAME, QUARLO_LOC_Q1GROOPT_1.ANTYPEGUID, "
      "QUARLO_LOC_Q1GROOPT_1.RESOBJNAME, QUARLO_LOC_Q1GROOPT_1.OBJECTGUID FROM QUARLO_LOC_LOCREG "
      "INNER JOIN QUARLO_LOC_Q1GROOPT ON (QUARLO_LOC_LOCREG.PRJ_ID = QUARLO_LOC_Q1GROOPT.PRJ_ID) AND "
      "(QUARLO_LOC_LOCREG.LOCID = QUARLO_LOC_Q1GROOPT.LOCID) INNER JOIN QUARLO_LOC_Q1GROOPT QUARLO_LOC_Q1GROOPT_1 ON "
      "(QUARLO_LOC_Q1GROOPT_1.PARENTGUID = QUARLO_LOC_Q1GROOPT.OBJECTGUID) AND (QUARLO_LOC_Q1GROOPT_1.PRJ_ID IN "
      "(?, ?)) WHERE (QUARLO_LOC_LOCREG.LOCTYPE = ?) AND (QUARLO_LOC_LOCREG.PRJ_ID = ?) AND "
      "((QUARLO_LOC_Q1GROOPT.OBJECTOPT IS NULL) OR (QUARLO_LOC_Q1GROOPT.OBJECTOPT <> 2)) AND "
      "((QUARLO_LOC_Q1GROOPT_1.ANTYPEGUID=?) OR (QUARLO_LOC_Q1GROOPT_1.ANTYPEGUID=?)) "
      "ORDER BY QUARLO_LOC_LOCREG.LONGNAME, QUARLO_LOC_LOCREG.INVID, QUARLO_LOC_Q1GROOPT_1.ANTYPEGUID");
  // The owner of the tables stands in front of their names (none on the test servers).
  if (L != QStringLiteral("QUARLO_LOC_LOCREG"))
    expected.replace(QStringLiteral("QUARLO_LOC_LOCREG"), L).replace(QStringLiteral("QUARLO_LOC_Q1GROOPT "), G + u' ');
  EXPECT_EQ(TKelvorDatabaseObjectData::ResultStatement(*FDB, 2, 2), expected);
  EXPECT_FALSE(TKelvorDatabaseObjectData::ResultStatement(*FDB, 0).contains(QStringLiteral("ANTYPEGUID=")));
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveKelvorDatabase,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
