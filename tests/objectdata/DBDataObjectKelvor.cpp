// The objects of the geotechnical module live on every test server: keys in the order of
// their long names, of the project or, with a GUID, of every project, of one kind; copies of
// their class data numbered by SortID; loaded objects; the check for a result GUID; a GUID is
// found as it is stored, a text no row holds reads nothing; a database without the type lists
// nothing.
#include "DBDataObjectLiveFixture.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "tables/TG_Table.h"

namespace {

// Pads N with zeros to twelve digits, so Guid(4) is {ABCDEF00-0000-0000-0000-000000000004}: 38
// characters with the braces, in capital letters.
QString Guid(int N) { return QStringLiteral("{ABCDEF00-0000-0000-0000-%1}").arg(N, 12, 10, QLatin1Char('0')); }

// Each test starts from the same four objects. Add ties the registry row, the option row and the
// class data of one object together, and Keys turns what the access returns into short texts that
// can be compared.
class LiveKelvorObjects : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    // A skip in the base SetUp returns from that method only, so without this check the lines
    // below would use a database that was not opened.
    if (IsSkipped()) return;
    // Has to come before Add, as it creates the tables that the rows go into. A field without a
    // suffix becomes text of 40 characters, which holds the 38 of a GUID.
    Type("Q1GRGRM", {{"Q1GRGRM", 1, {"GCLASSDATA:B"}, LiveClassDataOption},
                     {"Q1GROOPT", 1, {"OBJECTGUID", "PARENTGUID", "OBJECTOPT:N", "ANTYPEGUID", "RESOBJNAME"}}});
    // AB0001: 1 "C" (kind 1), 2 "A" (kind 2), 3 "B" (kind 1, no class data); CD0002: 1 "D".
    Add(QStringLiteral("AB0001"), 1, QStringLiteral("C"), 1, 1, true);
    Add(QStringLiteral("AB0001"), 2, QStringLiteral("A"), 2, 2, true);
    Add(QStringLiteral("AB0001"), 3, QStringLiteral("B"), 3, 1, false);
    // Number 1 is used again in the other project, so a join over LOCID alone would pair this
    // option row with AB0001/1 too.
    Add(QStringLiteral("CD0002"), 1, QStringLiteral("D"), 4, 1, true);
  }
  // AGuid is the number handed to Guid, not a GUID itself. The option row and the class data get
  // the same GUID, so a copy can be traced back to its object.
  void Add(const QString& AProject, int AID, const QString& ALongName, int AGuid, int AKind, bool AWithClassData) {
    Register(AProject, "Q1GRGRM", AID, ALongName);
    Row("Q1GROOPT", AProject, AID, {QStringLiteral("OBJECTGUID"), QStringLiteral("OBJECTOPT")}, {Guid(AGuid), AKind});
    // The object stays registered with its kind and GUID: its key is listed, but there is no class
    // data to copy.
    if (!AWithClassData) return;
    TQuarloPtr<TGClass_KelvorO_GroundMass> gm = TGClass_KelvorO_GroundMass::CreateRoot();
    gm->SetGUID(Guid(AGuid));
    gm->SetName(QStringLiteral("GM ") + ALongName);
    ClassData("Q1GRGRM", AProject, AID, *gm);
  }
  // Keeps the order in which the keys arrive, since the tests check the sorting. Kind 0 stands for
  // every kind.
  QStringList Keys(const QString& AProject, int AKind, const QString& AGuid, const char* AType = "Q1GRGRM") {
    QStringList out;
    for (const auto& k : Access->KELVOR_ReadObjectKeys(*FDB, AProject, QLatin1String(AType), AKind, AGuid))
      out << k.ProjectID + u'/' + QString::number(k.ObjectID);
    return out;
  }
};

TEST_P(LiveKelvorObjects, KeysComeByProjectOrByGuidInTheOrderOfTheLongNames) {
  // The long names A, B, C belong to the objects 2, 3, 1, so neither the numbers nor the order of
  // insertion gives this result.
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 0, QString()), (QStringList{"AB0001/2", "AB0001/3", "AB0001/1"}));
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 1, QString()), (QStringList{"AB0001/3", "AB0001/1"}));
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 2, QString()), QStringList{"AB0001/2"});
  EXPECT_EQ(Keys(QStringLiteral("CD0002"), 0, QString()), QStringList{"CD0002/1"});
  // A GUID searches every project.
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 0, Guid(4)), QStringList{"CD0002/1"});
  // Guid(1) is stored, but with kind 1, so asking for kind 2 finds nothing.
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 2, Guid(1)), QStringList{}) << "the kind still counts";
}

TEST_P(LiveKelvorObjects, NothingForATypeTheDatabaseLacksOrAGuidNoRowHolds) {
  // SetUp creates no type of this name; the answer is an empty list, not an error.
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 0, QString(), "Q1GRACTN"), QStringList{});
  // Three near misses of a stored GUID: a quote with SQL after it, the 36 characters between the
  // braces, and a leading space. Each is compared as a whole text.
  for (const QString& bad : {Guid(1) + QStringLiteral("' OR '1'='1"), Guid(1).mid(1, 36), QStringLiteral(" ") + Guid(1)}) {
    EXPECT_EQ(Keys(QStringLiteral("AB0001"), 0, bad), QStringList{}) << bad.toStdString();
    EXPECT_FALSE(Access->KELVOR_HasResultObject(*FDB, bad)) << bad.toStdString();
  }
  EXPECT_TRUE(TGClass_DBData_Object::KELVOR_IsGUIDText(Guid(1)));
}

TEST_P(LiveKelvorObjects, AnObjectIsFoundByItsGuidAsItIsStored) {
  // A GUID written in small letters (an exchange file's, say) stays the object's.
  const QString small = QStringLiteral("{abcdef00-0000-0000-0000-0000000000aa}");
  Register(QStringLiteral("CD0002"), "Q1GRGRM", 2, QStringLiteral("E"));
  // Has no class data: the key search and the result check need only the registry and option rows.
  Row("Q1GROOPT", QStringLiteral("CD0002"), 2, {QStringLiteral("OBJECTGUID"), QStringLiteral("OBJECTOPT")}, {small, 2});
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 0, small), QStringList{"CD0002/2"});
  EXPECT_EQ(Keys(QStringLiteral("AB0001"), 2, small), QStringList{"CD0002/2"});
  EXPECT_TRUE(Access->KELVOR_HasResultObject(*FDB, small));
}

TEST_P(LiveKelvorObjects, TheStatementBindsEveryValue) {
  // The table names come from the database, so the expected text fits whichever server the test
  // runs on.
  const QString L = FDB->SQL_GetTableName(QStringLiteral("LOC_LOCREG"));
  const QString G = FDB->SQL_GetTableName(QStringLiteral("LOC_Q1GROOPT"));
  const QString join = L + QStringLiteral(" INNER JOIN ") + G + QStringLiteral(" ON (") + L +
                       QStringLiteral(".LOCID = ") + G + QStringLiteral(".LOCID) AND (") + L +
                       QStringLiteral(".PRJ_ID = ") + G + QStringLiteral(".PRJ_ID)");
  // With a GUID the project condition is absent, which is why the search crosses projects. The
  // values must be bound in the order of the marks: type, GUID, kind.
  EXPECT_EQ(TGClass_DBData_Object::KELVOR_ReadObjectsStatement(*FDB, true, true),
            QStringLiteral("SELECT ") + L + QStringLiteral(".PRJ_ID,") + L + QStringLiteral(".LOCID FROM ") + join +
                QStringLiteral(" WHERE (") + L + QStringLiteral(".LOCTYPE = ?) AND (") + G +
                QStringLiteral(".OBJECTGUID = ?) AND (") + G + QStringLiteral(".OBJECTOPT = ?) ORDER BY ") + L +
                QStringLiteral(".LONGNAME"));
  // With neither GUID nor kind, the project condition takes the second mark and the kind condition
  // is left out.
  EXPECT_TRUE(TGClass_DBData_Object::KELVOR_ReadObjectsStatement(*FDB, false, false)
                  .endsWith(QStringLiteral(" WHERE (") + L + QStringLiteral(".LOCTYPE = ?) AND (") + L +
                            QStringLiteral(".PRJ_ID = ?) ORDER BY ") + L + QStringLiteral(".LONGNAME")));
}

TEST_P(LiveKelvorObjects, ClassDataCopiesAreNumberedBySortID) {
  TQuarloPtr<TG_Quarlo> list = TG_Quarlo::CreateRoot();
  Access->KELVOR_ReadObjects(*FDB, QStringLiteral("AB0001"), QStringLiteral("Q1GRGRM"), *list, 0, QString());
  // "B" has no class data and adds nothing.
  ASSERT_EQ(list->Count(), 2);
  QStringList names;
  QList<qint32> sortIDs;
  for (int i = 0; i < list->Count(); ++i) {
    // The list holds the general base class; the cast also proves that the stored XML came back as
    // the class that was saved.
    auto* gm = dynamic_cast<TGClass_KelvorO_GroundMass*>(list->At(i));
    ASSERT_NE(gm, nullptr);
    names << gm->Name() + u' ' + gm->GUID();
    sortIDs << gm->SortID;
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("GM A ") + Guid(2), QStringLiteral("GM C ") + Guid(1)}));
  // The numbers count the copies made, not the keys read: B lies between A and C, yet C gets 2 and
  // not 3.
  EXPECT_EQ(sortIDs, (QList<qint32>{1, 2}));
  // Appended: the next copy is number 3.
  Access->KELVOR_ReadObjects(*FDB, QStringLiteral("AB0001"), QStringLiteral("Q1GRGRM"), *list, 0, Guid(4));
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(static_cast<TG_Quarlo*>(list->At(2))->SortID, 3);
}

TEST_P(LiveKelvorObjects, LoadedObjectsComeWhole) {
  const std::vector<TQuarloPtr<TGClass_QuarloObject>> objects =
      Access->KELVOR_ReadQuarloObjects(*FDB, QStringLiteral("AB0001"), QStringLiteral("Q1GRGRM"), 1, QString());
  ASSERT_EQ(objects.size(), 2u);
  // Kind 1 gives B before C, hence 3 before 1. Object 3 is loaded although it has no class data,
  // unlike in the list of copies.
  EXPECT_EQ(objects[0]->ObjectID(), 3u);
  EXPECT_EQ(objects[1]->ObjectID(), 1u);
  EXPECT_NE(objects[1]->GENDATA_GetQuarloClassTable(), nullptr);
  EXPECT_EQ(objects[1]->GENDATA_GetFieldContent(QStringLiteral("OBJECTGUID")), Guid(1));
}

// The check takes no project: Guid(2) lies in AB0001 and Guid(4) in CD0002, while Guid(9) is never
// stored.
TEST_P(LiveKelvorObjects, AResultGuidIsFoundInAnyProject) {
  EXPECT_TRUE(Access->KELVOR_HasResultObject(*FDB, Guid(2)));
  EXPECT_TRUE(Access->KELVOR_HasResultObject(*FDB, Guid(4)));
  EXPECT_FALSE(Access->KELVOR_HasResultObject(*FDB, Guid(9)));
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveKelvorObjects,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
