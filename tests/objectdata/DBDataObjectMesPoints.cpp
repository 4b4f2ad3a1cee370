// Measuring-point names and layer versions live on every test server: the object itself, its
// filters named with padded names and depths in the display decimals (trailing zeros removed,
// the locale's decimal separator), one selected point, the dictionary form, the samples of
// one sample type, and the layer versions of an object or of a whole project in one query.
#include "DBDataObjectLiveFixture.h"
#include "base/FormatSettings.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "tables/TG_Table.h"

namespace {

class LiveMesPoints : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    FSavedFormat = FormatSettings();
    SetFormatSettings(TFormatSettings::English());
    Type("BOHRUNG", {{"BOGEN", 1, {"SHORTNAME", "LONGNAME"}},
                     {"BOFIL", 8, {"INVID", "INVZBEG:N", "INVZEND:N"}},
                     {"BOPRB", 9, {"INVID", "SMPTYPE", "INVZBEG:N", "INVZEND:N"}},
                     {"S3SCHTIT", 18, {"INTGRUPPE", "INTV:N"}}});
    // The depth field of the filters shows two decimals.
    TGClass_FieldDef* depth = FDB->ObjectTypeDefinitions()->FindINVZInfoField(QStringLiteral("BOHRUNG"), 8);
    ASSERT_NE(depth, nullptr);
    depth->SetField_Dec(2);
    Register(QStringLiteral("AB0001"), "BOHRUNG", 5, QStringLiteral("Bohrung 5"), QStringLiteral("B5"));
    Row("BOGEN", QStringLiteral("AB0001"), 5, {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME")},
        {QStringLiteral("B5"), QStringLiteral("Bohrung 5")});
    Filter(5, "FIL002", QStringLiteral("A7"), 0, 1.25);
    Filter(5, "FIL001", QStringLiteral("7"), 2.5, 10);
    Filter(6, "FIL001", QStringLiteral("9"), 1, 2);  // another object
  }
  void TearDown() override {
    if (!IsSkipped()) SetFormatSettings(FSavedFormat);
    LiveObjectDataTest::TearDown();
  }
  static QString Invid(int AID, const char* APoint) {
    return QStringLiteral("AB0001%1").arg(AID, 4, 10, QChar(u'0')) + QLatin1String(APoint);
  }
  void Filter(int AID, const char* APoint, const QString& AName, double ATop, double ABottom) {
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("FILREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME, INVZBEG, INVZEND) VALUES ('AB0001', ?, ?, ?, ?, ?)"),
         {AID, Invid(AID, APoint), AName, ATop, ABottom});
  }
  // INVIDs and names listed for the object 5.
  std::pair<QStringList, QStringList> List(TGClass_DBData_Object::TMesPointRegType AType,
                                           TGClass_DBData_Object::TMesPointNameListType AForm,
                                           const QStringList& AGiven = {}, qint32 ASampleType = 0) {
    TStringList invids, names;
    for (const QString& s : AGiven) invids.Add(s);
    names.Add(QStringLiteral("stale"));
    Access->OBJECT_ReadMesPointNames(*FDB, QStringLiteral("AB0001"), 5, AType, ASampleType, invids, names, AForm);
    return {invids.ToStringList(), names.ToStringList()};
  }
  TFormatSettings FSavedFormat;
};

using D = TGClass_DBData_Object;

TEST_P(LiveMesPoints, TheObjectItselfIsNamedByItsRegistryRow) {
  EXPECT_EQ(List(D::mprt_LocReg, D::mponlt_simple),
            (std::pair{QStringList{"AB00010005000000"}, QStringList{"Bohrung 5"}}));
  EXPECT_EQ(List(D::mprt_LocReg, D::mponlt_dictionary).second, QStringList{"AB00010005000000\tBohrung 5\tB5"});
  // INVIDs is appended to, not cleared.
  EXPECT_EQ(List(D::mprt_LocReg, D::mponlt_simple, {QStringLiteral("X")}).first,
            (QStringList{"X", "AB00010005000000"}));
  EXPECT_EQ(List(D::mprt_Unknown, D::mponlt_simple), (std::pair{QStringList{}, QStringList{}}));
}

TEST_P(LiveMesPoints, FiltersAreNamedWithPaddedNamesAndTrimmedDepths) {
  const auto [invids, names] = List(D::mprt_FilReg, D::mponlt_simple);
  EXPECT_EQ(invids, (QStringList{Invid(5, "FIL001"), Invid(5, "FIL002")}));
  EXPECT_EQ(names, (QStringList{"B5 : 007 (2.5 - 10)", "B5 : A7 (0 - 1.25)"}));
  // The dictionary form: INVID, name, stored name.
  EXPECT_EQ(List(D::mprt_FilReg, D::mponlt_dictionary).second.first(),
            Invid(5, "FIL001") + QStringLiteral("\tB5 : 007 (2.5 - 10)\t7"));
  // The locale's decimal separator, and the depth field's unit symbol after the bottom depth.
  SetFormatSettings(TFormatSettings::German());
  FDB->ObjectTypeDefinitions()->FindINVZInfoField(QStringLiteral("BOHRUNG"), 8)->SetField_Unit(QStringLiteral("m"));
  EXPECT_EQ(List(D::mprt_FilReg, D::mponlt_simple).second.first(), QStringLiteral("B5 : 007 (2,5 - 10m)"));
}

TEST_P(LiveMesPoints, OneGivenInvidListsThatPointOnly) {
  EXPECT_EQ(List(D::mprt_FilReg, D::mponlt_simple, {Invid(5, "FIL002"), Invid(5, "FIL001")}),
            (std::pair{QStringList{Invid(5, "FIL002")}, QStringList{"B5 : A7 (0 - 1.25)"}}));
  // A quote in the INVID is a value: nothing matches.
  EXPECT_EQ(List(D::mprt_FilReg, D::mponlt_simple, {QStringLiteral("X' OR '1'='1")}),
            (std::pair{QStringList{}, QStringList{}}));
}

TEST_P(LiveMesPoints, SamplesOfOneSampleTypeByTheCodesOfTheirSignField) {
  // The sample table's first primary sign field names its dictionary; its codes carry the
  // sample types: KP and SP type 3, GP type 5.
  TGClass_DictionaryRegistration* registration =
      DictionaryRegistrationRoot() ? DictionaryRegistrationRoot() : CreateDictionaryRegistrationRoot();
  const QStringList lines{QStringLiteral("KP\tCore"), QStringLiteral("SP\tSpecial"), QStringLiteral("GP\tDisturbed")};
  TGClass_Dictionary* dictionary =
      registration->CreateInMemDic(QStringLiteral("$SMPTYPES"), QStringLiteral("Samples"), 0, &lines);
  ASSERT_NE(dictionary, nullptr);
  for (const auto& [code, type] : {std::pair{"KP", 3}, std::pair{"SP", 3}, std::pair{"GP", 5}})
    dictionary->Codes()->SEARCH_SearchCode(QLatin1String(code), false)->CodeTypes()->Types()->AddID(type);
  TGClass_FieldDef* sign = FDB->ObjectTypeDefinitions()
                               ->FindDefinitionsCoreStructure(QStringLiteral("BOPRB"))
                               ->FieldDefs()
                               ->FindFieldDef(QStringLiteral("SMPTYPE"));
  ASSERT_NE(sign, nullptr);
  sign->SetField_Dic(QStringLiteral("$SMPTYPES"));
  sign->SetIsMesParamOffset(true);
  int recid = 0;
  for (const auto& [point, code] : {std::pair{"PRB001", "KP"}, std::pair{"PRB002", "GP"}, std::pair{"PRB003", "kp"}}) {
    Exec(QStringLiteral("INSERT INTO ") + Table(QStringLiteral("PRBREG")) +
             QStringLiteral(" (PRJ_ID, LOCID, INVID, INVNAME, INVZBEG, INVZEND) VALUES ('AB0001', 5, ?, ?, 0, 1)"),
         {Invid(5, point), QString::number(++recid)});
    Row("BOPRB", QStringLiteral("AB0001"), 5, {QStringLiteral("INVID"), QStringLiteral("SMPTYPE")},
        {Invid(5, point), QLatin1String(code)}, recid);
  }
  EXPECT_EQ(List(D::mprt_PrbReg, D::mponlt_simple).second,
            (QStringList{"B5 : 001 (0 - 1)", "B5 : 002 (0 - 1)", "B5 : 003 (0 - 1)"}));
  // The codes compare exactly: "kp" is no core sample.
  EXPECT_EQ(List(D::mprt_PrbReg, D::mponlt_simple, {}, 3),
            (std::pair{QStringList{Invid(5, "PRB001")}, QStringList{"B5 : 001 (0 - 1)"}}));
  EXPECT_EQ(List(D::mprt_PrbReg, D::mponlt_simple, {}, 5).first, QStringList{Invid(5, "PRB002")});
  // A type no sample has: empty, INVIDs too.
  EXPECT_EQ(List(D::mprt_PrbReg, D::mponlt_simple, {}, 7), (std::pair{QStringList{}, QStringList{}}));
  // Without a dictionary on the sign field nothing is of any type.
  sign->SetField_Dic(QString());
  EXPECT_EQ(List(D::mprt_PrbReg, D::mponlt_simple, {}, 3), (std::pair{QStringList{}, QStringList{}}));
  registration->UnLoadDictionary(QStringLiteral("$SMPTYPES"));
}

TEST_P(LiveMesPoints, LayerVersionsOfAnObjectOrOfTheProject) {
  int recid = 0;
  // Stored out of their order (INTV): read as V2, "", V1, V2.
  for (const char* v : {"V1", "", "V2", "V2"}) {
    ++recid;
    Row("S3SCHTIT", QStringLiteral("AB0001"), 5, {QStringLiteral("INTGRUPPE"), QStringLiteral("INTV")},
        {QLatin1String(v), 5 - recid}, recid);
  }
  // Object 8 is not registered: loading it would fail, the project's query reads its rows.
  Row("S3SCHTIT", QStringLiteral("AB0001"), 8, {QStringLiteral("INTGRUPPE")}, {QStringLiteral("V0")});
  Row("S3SCHTIT", QStringLiteral("CD0002"), 5, {QStringLiteral("INTGRUPPE")}, {QStringLiteral("X")});
  TStringList versions;
  versions.Add(QStringLiteral("kept"));
  EXPECT_EQ(
      Access->OBJECT_ReadSEP3LayerVersions(*FDB, QStringLiteral("AB0001"), 5, versions, QStringLiteral("LONGNAME")),
      QStringLiteral("Bohrung 5"));
  EXPECT_EQ(versions.ToStringList(), (QStringList{"kept", "V2", "V1"}));
  TStringList project;
  EXPECT_EQ(
      Access->OBJECT_ReadSEP3LayerVersions(*FDB, QStringLiteral("AB0001"), -1, project, QStringLiteral("LONGNAME")),
      QString());
  EXPECT_EQ(project.ToStringList(), (QStringList{"", "V0", "V1", "V2"}));
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveMesPoints,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB), LiveServerName);

}  // namespace
