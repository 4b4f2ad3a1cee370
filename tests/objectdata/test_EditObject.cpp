// The edit object without a database: which fields may be edited, the code-list
// restrictions, what an insert, a post and a code scan fill in, the plausibility rules and
// the user name they see, and the mask chosen by the object's variables.
#include <gtest/gtest.h>

#include "EditObjectFixture.h"
#include "base/EXT_EXC.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_TableDescription.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_Plausibility.h"

using namespace objectfixture;
using namespace editfixture;

namespace {

// Each test builds an edit object in memory from a list of tables (name, table type, field names),
// fills rows with AddRow and asks the object what an editor may do with them or what it fills in.
// Values are set by field index, and LOCID and RECID take indexes 0 and 1, so reordering a field
// list changes what a test writes. Rows are altered between checks, so later expectations depend
// on the values left by earlier steps. The configuration, the system object type definitions and
// the mask registration are process-wide: the configuration is released in TearDown, the other two
// at the end of their use in the tests that create them.
class EditObject : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectDataClasses(); }
  void TearDown() override {
    // Only a test that called InitQuarloConfig has a configuration to release. TearDown also runs
    // after a failed ASSERT, so a switch turned on by one test, such as SurveyRecorderLock, cannot
    // reach the next.
    if (QuarloConfig()) DoneQuarloConfig();
  }
  // Editability of the named fields of ARecord, as "name=0|1" joined by blanks.
  static std::string Editable(TGClass_QuarloEditObject* AObject, TGClass_Record* ARecord,
                              std::initializer_list<const char*> ANames) {
    // The result follows the order of ANames, not the order of the table, so one string comparison
    // shows the state of several fields at once and a failure prints all of them.
    QStringList out;
    for (const char* name : ANames)
      out << QLatin1String(name) + u'=' +
                 (AObject->Edit_CanEditField(ARecord, ARecord->FindFieldIndex(QLatin1String(name))) ? u'1' : u'0');
    return out.join(u' ').toStdString();
  }
};

// --- editability

TEST_F(EditObject, ACreateOnceFieldIsEditableUntilItsGeneralDataFieldHoldsAValueInEveryTable) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "ARCHIV", "NOTE"}},
                                                           {"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "ARCHIV"}}});
  // The marker is the field's default value, set in both tables. What locks the field is a value
  // in the general data, as the steps below show.
  FieldOf(object.get(), "GEN", "ARCHIV")->SetField_Def(QLatin1String(EditReadOnlyAfterCreate));
  FieldOf(object.get(), "SCHICHT", "ARCHIV")->SetField_Def(QLatin1String(EditReadOnlyAfterCreate));
  TGClass_Record* general = AddRow(object->TABLES_TableNeeded(QStringLiteral("GEN")), {});
  TGClass_Record* layer = AddRow(object->TABLES_TableNeeded(QStringLiteral("SCHICHT")), {});
  EXPECT_EQ(Editable(object.get(), general, {"ARCHIV", "NOTE"}), "ARCHIV=1 NOTE=1");
  EXPECT_EQ(Editable(object.get(), layer, {"ARCHIV"}), "ARCHIV=1");
  // Index 2 is ARCHIV. Only the general row is filled; the layer's own ARCHIV stays empty and is
  // locked all the same, so the lock follows the field of the same name in the general data.
  general->SetValue(2, QStringLiteral("A-17"));
  EXPECT_EQ(Editable(object.get(), general, {"ARCHIV", "NOTE"}), "ARCHIV=0 NOTE=1");
  EXPECT_EQ(Editable(object.get(), layer, {"ARCHIV"}), "ARCHIV=0");
  // Another default, even one that merely contains the marker, locks nothing.
  general->TableStructure()->FieldDefs()->Field(2)->SetField_Def(QStringLiteral("x$%ReadOnlyAfterCreate$"));
  // ARCHIV still holds A-17 here, so only the changed default can have unlocked it.
  EXPECT_EQ(Editable(object.get(), general, {"ARCHIV"}), "ARCHIV=1");
}

TEST_F(EditObject, AFilledSEP3KeyLocksOnlyItsTextField) {
  auto object = MakeEditObject(
      QStringLiteral("ABDBSEP3"),
      {{"ABDBSEP3", 1, {"LOCID", "RECID", "GEMEINDESL", "GEMEINDE", "PROJEKTSL", "PROJEKT", "BFIRMASL", "BFIRMA"}}});
  // The fields come in pairs of key and text. With GEMEINDESL (index 2) filled, its text field
  // GEMEINDE is locked, while the key itself stays editable so that it can still be changed. The
  // other pairs have empty keys and stay open.
  TGClass_Record* general = AddRow(object->TABLES_TableNeeded(1), {{2, QStringLiteral("06412000")}});
  EXPECT_EQ(Editable(object.get(), general, {"GEMEINDESL", "GEMEINDE", "PROJEKTSL", "PROJEKT", "BFIRMA"}),
            "GEMEINDESL=1 GEMEINDE=0 PROJEKTSL=1 PROJEKT=1 BFIRMA=1");
  // Index 6 is BFIRMASL, the key belonging to BFIRMA.
  general->SetValue(6, QStringLiteral("F1"));
  EXPECT_EQ(Editable(object.get(), general, {"BFIRMA"}), "BFIRMA=0");
}

// An empty code locks neither pair, whereas a code that belongs to neither pair locks both. The
// leading blank in the last case makes 25832 such an unknown code, because nothing is trimmed
// before the comparison.
TEST_F(EditObject, TheRAVOObjectLetsOnlyThePairOfItsEPSGCodeBeEdited) {
  auto object = MakeEditObject(QStringLiteral("HLUG"),
                               {{"ABDBHLUG", 1, {"LOCID", "RECID", "EPSG", "XCOORD", "YCOORD", "XUTM32N", "YUTM32N"}}});
  TGClass_Record* general = AddRow(object->TABLES_TableNeeded(1), {});
  struct TCase {
    const char* Epsg;
    const char* Expected;
  };
  for (const TCase& c : {TCase{"25832", "XCOORD=0 YCOORD=0 XUTM32N=1 YUTM32N=1"},
                         TCase{"31467", "XCOORD=1 YCOORD=1 XUTM32N=0 YUTM32N=0"},
                         TCase{"", "XCOORD=1 YCOORD=1 XUTM32N=1 YUTM32N=1"},
                         TCase{"4326", "XCOORD=0 YCOORD=0 XUTM32N=0 YUTM32N=0"},
                         TCase{" 25832", "XCOORD=0 YCOORD=0 XUTM32N=0 YUTM32N=0"}}) {  // compared exactly
    // The same row is used for all cases, so each result must come from the current EPSG value and
    // not from the one asked about before.
    general->SetValue(2, QLatin1String(c.Epsg));
    EXPECT_EQ(Editable(object.get(), general, {"XCOORD", "YCOORD", "XUTM32N", "YUTM32N"}), std::string(c.Expected))
        << c.Epsg;
  }
}

TEST_F(EditObject, ADaboLayerOfCodeType2KeepsStratigraphyRegionAndCouplingEditable) {
  auto object = MakeEditObject(
      QStringLiteral("DABO"),
      {{"DABOSCHV", 2,
        {"LOCID", "RECID", "DEPTHTO:N", "HBS1", "CHRSTRAT", "REG", "KOPP", "ABFOLGE", "BEMERKUNG", "BES"}}});
  FieldOf(object.get(), "DABOSCHV", "HBS1")->SetField_Dic(QStringLiteral("DAHBS"));
  TGClass_Dictionary* hbs = RegisteredDictionary("DAHBS", {"W\twater", "K\tno soil", "L\tloam"});
  // The three codes give three outcomes: W (type 1) locks all five dependent fields, K (type 2)
  // leaves CHRSTRAT, REG and KOPP open but locks ABFOLGE and BES, and L (no type) locks none.
  // DEPTHTO, HBS1 and BEMERKUNG stay editable throughout.
  CodeIn(hbs, "W")->CodeTypes()->Types()->AddID(1);
  CodeIn(hbs, "K")->CodeTypes()->Types()->AddID(2);
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
  // This is an initializer_list whose array lives as long as the variable, so it can be passed to
  // Editable repeatedly. The expected strings follow this order, which differs from the table's.
  const auto all = {"DEPTHTO", "HBS1", "BEMERKUNG", "CHRSTRAT", "REG", "KOPP", "ABFOLGE", "BES"};
  TGClass_Record* r = AddRow(t, {{3, QStringLiteral("K")}});
  EXPECT_EQ(Editable(object.get(), r, all),
            "DEPTHTO=1 HBS1=1 BEMERKUNG=1 CHRSTRAT=1 REG=1 KOPP=1 ABFOLGE=0 BES=0");
  r->SetValue(3, QStringLiteral("W"));
  EXPECT_EQ(Editable(object.get(), r, all),
            "DEPTHTO=1 HBS1=1 BEMERKUNG=1 CHRSTRAT=0 REG=0 KOPP=0 ABFOLGE=0 BES=0");
  r->SetValue(3, QStringLiteral("L"));
  EXPECT_EQ(Editable(object.get(), r, all),
            "DEPTHTO=1 HBS1=1 BEMERKUNG=1 CHRSTRAT=1 REG=1 KOPP=1 ABFOLGE=1 BES=1");
}

TEST_F(EditObject, TheMunicipalityOfASABISObjectIsLockedUntilItsLookUpFailed) {
  // The object receives only a raw pointer to the database. Declaring the database first means
  // that it is destroyed after the object.
  auto database = TEditTestDatabase::CreateRoot();
  // The lower-case spelling is enough to switch these rules on.
  database->Procedure = QStringLiteral("sabis");
  auto object = MakeEditObject(QStringLiteral("GSANHA"),
                               {{"GSANHA", 1, {"LOCID", "RECID", "GEMARKUNG", "HFIND", "GEMSCHL"}}}, database.get());
  TGClass_Record* general = AddRow(object->TABLES_TableNeeded(1), {{3, QStringLiteral("D")}, {4, QStringLiteral("1504")}});
  EXPECT_EQ(Editable(object.get(), general, {"GEMARKUNG", "HFIND", "GEMSCHL"}),
            "GEMARKUNG=0 HFIND=0 GEMSCHL=0");
  object->REM_SABIS_CalcGemError = true;  // what a failed look-up leaves
  EXPECT_EQ(Editable(object.get(), general, {"GEMARKUNG"}), "GEMARKUNG=1");
  // The look-up error is still set when HFIND changes from D to K and GEMSCHL from 1504 to 0641,
  // so the two fields are seen open under all three conditions together.
  general->SetValue(3, QStringLiteral("K"));
  general->SetValue(4, QStringLiteral("0641"));
  EXPECT_EQ(Editable(object.get(), general, {"HFIND", "GEMSCHL"}), "HFIND=1 GEMSCHL=1");
  // Without the SABIS procedure nothing of this applies.
  object->REM_SABIS_CalcGemError = false;
  // The error flag was cleared first, since it alone would open GEMARKUNG. The object sees the new
  // procedure at once, although it was built while the other one was set.
  database->Procedure = QStringLiteral("RAVO");
  EXPECT_EQ(Editable(object.get(), general, {"GEMARKUNG"}), "GEMARKUNG=1");
}

TEST_F(EditObject, TheSurveyRecorderLockAndTheFixedRulesOfOtherStructures) {
  auto object = MakeEditObject(
      QStringLiteral("LGRB"),
      {{"LGRBSTV2", 1, {"LOCID", "RECID", "TK25", "NOTE"}},
       {"LGR2SVST", 18, {"LOCID", "RECID", "INTV:N", "ERFNAME", "ERFDAT"}},
       {"S3SCHTIT", 18, {"LOCID", "RECID", "INTV:N", "INTGRUPPE", "INTNEU"}},
       {"S3SCHDAT", 19, {"LOCID", "RECID", "INTV:N", "DEPTH:N", "INTGRUPPE", "INTKLASSE"}}});
  TGClass_Record* general = AddRow(object->TABLES_TableNeeded(1), {});
  // TK25 is locked although the row is empty, so this rule depends on the structure and not on a
  // value.
  EXPECT_EQ(Editable(object.get(), general, {"TK25", "NOTE"}), "TK25=0 NOTE=1");
  TGClass_Record* survey = AddRow(object->TABLES_TableNeeded(QStringLiteral("LGR2SVST")), {{2, QStringLiteral("1")}});
  EXPECT_EQ(Editable(object.get(), survey, {"ERFNAME", "ERFDAT"}), "ERFNAME=1 ERFDAT=1");
  // The check above ran before any configuration existed, so the rule must also cope with none;
  // the fields then count as editable.
  InitQuarloConfig(QString());
  EXPECT_FALSE(QuarloConfig()->GetConfigSpecialFunctions()->SurveyRecorderLock);  // off by default
  QuarloConfig()->GetConfigSpecialFunctions()->SurveyRecorderLock = true;
  EXPECT_EQ(Editable(object.get(), survey, {"ERFNAME", "ERFDAT"}), "ERFNAME=0 ERFDAT=0");

  TGClass_Record* title = AddRow(object->TABLES_TableNeeded(QStringLiteral("S3SCHTIT")), {{2, QStringLiteral("1")}});
  EXPECT_EQ(Editable(object.get(), title, {"INTGRUPPE"}), "INTGRUPPE=1");
  // Index 3 is INTGRUPPE and index 4 INTNEU. The group can be chosen while it is empty, and is
  // locked once it is ERST, or once it is ZWEI with INTNEU at 3.
  title->SetValue(3, QStringLiteral("ERST"));
  EXPECT_EQ(Editable(object.get(), title, {"INTGRUPPE"}), "INTGRUPPE=0");
  title->SetValue(3, QStringLiteral("ZWEI"));
  title->SetValue(4, QStringLiteral("3"));
  EXPECT_EQ(Editable(object.get(), title, {"INTGRUPPE"}), "INTGRUPPE=0");

  TGClass_Record* layer = AddRow(object->TABLES_TableNeeded(QStringLiteral("S3SCHDAT")), {{2, QStringLiteral("1")}});
  // In the layer table the class depends on the group the other way round: it is locked while the
  // group is empty, open for ZWEI and locked again for ERST.
  EXPECT_EQ(Editable(object.get(), layer, {"INTKLASSE"}), "INTKLASSE=0");  // no group
  layer->SetValue(4, QStringLiteral("ZWEI"));
  EXPECT_EQ(Editable(object.get(), layer, {"INTKLASSE"}), "INTKLASSE=1");
  layer->SetValue(4, QStringLiteral("ERST"));
  EXPECT_EQ(Editable(object.get(), layer, {"INTKLASSE"}), "INTKLASSE=0");

  // A record outside any table structure is editable.
  auto loose = TGClass_Record::CreateRoot();
  // With no structure to take rules from, the answer is to allow the edit, even for index 0.
  EXPECT_TRUE(object->Edit_CanEditField(loose.get(), 0));
}

TEST_F(EditObject, RAVOLayersWithACodeInField7AndAGroupWithClassesAreLocked) {
  auto object = MakeEditObject(
      QStringLiteral("HLUG"),
      {{"HLUGSD", 2, {"LOCID", "RECID", "DEPTHTO:N", "PETBEM", "STRAT", "NOTE", "X6", "CODE7"}},
       {"LGR2SV", 18, {"LOCID", "RECID", "INTV:N", "INTGRUPPE"}},
       {"LGR2DA", 19, {"LOCID", "RECID", "INTV:N", "DEPTH:N", "INTGRUPPE", "INTKLASSE"}}});
  TGClass_Record* layer = AddRow(object->TABLES_TableNeeded(QStringLiteral("HLUGSD")), {});
  EXPECT_EQ(Editable(object.get(), layer, {"DEPTHTO", "PETBEM", "STRAT"}), "DEPTHTO=1 PETBEM=1 STRAT=1");
  // Index 7 is CODE7; the filler field X6 is there to bring it to that position. A code there
  // locks STRAT and NOTE, while DEPTHTO and PETBEM stay editable.
  layer->SetValue(7, QStringLiteral("K"));
  EXPECT_EQ(Editable(object.get(), layer, {"DEPTHTO", "PETBEM", "STRAT", "NOTE"}),
            "DEPTHTO=1 PETBEM=1 STRAT=0 NOTE=0");

  TGClass_Record* version = AddRow(object->TABLES_TableNeeded(QStringLiteral("LGR2SV")), {{2, QStringLiteral("1")}});
  // The classified layers are kept in temporary tables, one for each interpretation number. The
  // set must exist before a table in it can be looked up, and the table for number 1 is added only
  // if the set did not already bring it.
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  TGClass_Table* layers = object->TTABS_FindTempTable(CatT_LayerDescription, 1);
  if (!layers) layers = object->TTABS_AddTempTable(CatT_LayerDescription, 1, QString());
  ASSERT_NE(layers, nullptr);
  // The number 1 matches the INTV value of the version row above. A layer without a class does not
  // lock the group yet, as the next check shows.
  TGClass_Record* classified = AddRow(layers, {{2, QStringLiteral("1")}, {3, QStringLiteral("2.0")}});
  EXPECT_EQ(Editable(object.get(), version, {"INTGRUPPE"}), "INTGRUPPE=1");
  // The field is looked up by name in the temporary table itself, so the test does not rely on
  // that table's field order. Once a layer has a class, INTGRUPPE of its version is locked,
  // because the class was chosen within that group.
  classified->SetValue(layers->FindFieldIndex(QStringLiteral("INTKLASSE")), QStringLiteral("K1"));
  EXPECT_EQ(Editable(object.get(), version, {"INTGRUPPE"}), "INTGRUPPE=0");
}

// --- code lists

TEST_F(EditObject, ADependencyChainRestrictsEachFieldByTheOneBeforeIt) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"),
                               {{"GEN", 1, {"LOCID", "RECID", "G0", "G1"}},
                                {"PROBE", 9, {"LOCID", "RECID", "INVID", "F0", "F1", "F2", "OTHER"}}});
  // In a chain each field is restricted by its direct predecessor only: F2 by the value of F1, F1
  // by the value of F0, and F0 by nothing.
  AddDependency(object.get(), "PROBE", {"F0", "F1", "F2"});
  AddDependency(object.get(), "GEN", {"G0", "G1"});
  TGClass_Record* general = AddRow(object->TABLES_TableNeeded(1), {{2, QStringLiteral("g-zero")}});
  TGClass_Table* samples = object->TABLES_TableNeeded(QStringLiteral("PROBE"));
  TGClass_Record* r = AddRow(samples, {{3, QStringLiteral("zero")}, {4, QStringLiteral("one")}});
  TDictionaryQueryRestriction R;
  EXPECT_TRUE(object->Edit_GetDictionaryRestriction(r, IndexOf(samples, "F2"), QString(), R));
  // The restriction is the predecessor's value behind a U and a tab, so F1 holding "one" gives
  // "U", tab, "one".
  EXPECT_EQ(R.ClassNodes, QStringLiteral("U\tone"));
  EXPECT_TRUE(object->Edit_GetDictionaryRestriction(r, IndexOf(samples, "F1"), QString(), R));
  EXPECT_EQ(R.ClassNodes, QStringLiteral("U\tzero"));
  // The restriction object is reused between calls. The planted text proves that a call must clear
  // it even when it returns false; otherwise a caller would filter by the field asked about
  // before.
  R.ClassNodes = QStringLiteral("left over");
  EXPECT_FALSE(object->Edit_GetDictionaryRestriction(r, IndexOf(samples, "F0"), QString(), R));
  EXPECT_EQ(R.ClassNodes, QString());
  // Nothing restricts a field without dependency, group, category or visible condition.
  EXPECT_FALSE(object->Edit_GetDictionaryRestriction(r, IndexOf(samples, "OTHER"), QString(), R));
  EXPECT_EQ(R.ClassNodes + R.CodeStartsWith + R.InputCategory, QString());
  // In the general data the value comes from the object's general data.
  EXPECT_TRUE(object->Edit_GetDictionaryRestriction(general, 3, QString(), R));
  EXPECT_EQ(R.ClassNodes, QStringLiteral("U\tg-zero"));
  // A record outside any table structure gets no restriction.
  auto loose = TGClass_Record::CreateRoot();
  // False means that there is no restriction, so as with editability a record without a structure
  // is not limited.
  EXPECT_FALSE(object->Edit_GetDictionaryRestriction(loose.get(), 0, QString(), R));
}

TEST_F(EditObject, ADatabaseDictionaryWhoseVisibleConditionFailsOffersNoCode) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"), {{"PROBE", 9, {"LOCID", "RECID", "INVID", "KIND", "SOIL"}}});
  FieldOf(object.get(), "PROBE", "SOIL")->SetField_Dic(QStringLiteral("DBSOIL"));
  TGClass_DictionaryRegistrationItem* item = CreateDictionaryRegistrationRoot()->AddRegistrationItem(
      QStringLiteral("DBSOIL"), QStringLiteral("Soils"), QStringLiteral(","), 0, 1);
  // The condition is evaluated against the record being edited, with $KIND$ replaced by its KIND
  // field: B makes it fail, A makes it hold.
  item->DRI_DBOption()->SetVisibleCondition(QStringLiteral("$KIND$ = 'A'"));
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("PROBE"));
  TGClass_Record* r = AddRow(t, {{3, QStringLiteral("B")}});
  TDictionaryQueryRestriction R;
  // The condition is already registered and already fails, but it is ignored until the dictionary
  // is marked as a database dictionary.
  EXPECT_FALSE(object->Edit_GetDictionaryRestriction(r, 4, QString(), R));  // not a database dictionary
  item->SetIsDatabaseDictionary(true);
  EXPECT_TRUE(object->Edit_GetDictionaryRestriction(r, 4, QString(), R));
  // A failed condition is reported as a restriction and returns true. The fixed text stands in the
  // place of a class node, so callers must not take the true result to mean that there are codes
  // to offer.
  EXPECT_EQ(R.ClassNodes, QStringLiteral("VisibleConditionFalse"));
  r->SetValue(3, QStringLiteral("A"));
  EXPECT_FALSE(object->Edit_GetDictionaryRestriction(r, 4, QString(), R));
}

TEST_F(EditObject, InterpretationClassesStartWithTheirGroup) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"),
                               {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "INTGRUPPE", "INTKLASSE"}}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  TGClass_Record* r = AddRow(t, {{3, QStringLiteral("QX")}});
  TDictionaryQueryRestriction R;
  EXPECT_TRUE(object->Edit_GetDictionaryRestriction(r, 4, QString(), R));
  // The group goes into the prefix of the code and not into the class nodes, so with QX only class
  // codes beginning with QX fit.
  EXPECT_EQ(R.CodeStartsWith, QStringLiteral("QX"));
  EXPECT_EQ(R.ClassNodes, QString());
}

// --- insert, post, code scan

TEST_F(EditObject, ADuplicatedSampleGetsANewTestIdAndANewRecordDoesNot) {
  // The text after the field list, PRB, is the part that appears in the generated INVIDs, as in
  // P000120007PRB003.
  auto object = MakeEditObject(
      QStringLiteral("BOHRUNG"),
      {{"Q1SAMPLE", 9, {"LOCID", "RECID", "INVID", "TESTTYPE", "INVNAME", "INVZBEG:N"}, "PRB"}});
  FieldOf(object.get(), "Q1SAMPLE", "TESTTYPE")->SetField_Dic(QStringLiteral("Q1TEST"));
  CodeIn(RegisteredDictionary("Q1TEST", {"DP\tdynamic probe"}), "DP")->CodeTypes()->Types()->AddID(3);
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("Q1SAMPLE"));
  AddRow(t, {{2, QStringLiteral("P000120007PRB001")}, {3, QStringLiteral("DP")}, {4, QStringLiteral("1")},
             {5, QStringLiteral("1.0")}});
  AddRow(t, {{2, QStringLiteral("P000120007PRB002")}, {3, QStringLiteral("DP")}, {4, QStringLiteral("2")},
             {5, QStringLiteral("2.0")}});
  // The copy starts with the INVNAME of its source and no INVID, like a row just duplicated.
  TGClass_Record* copy =
      AddRow(t, {{3, QStringLiteral("DP")}, {4, QStringLiteral("2")}, {5, QStringLiteral("3.0")}});
  // With true for a duplicate, INVNAME goes from 2 to 3, the next after the existing 1 and 2, and
  // the INVID gets the next number, 003.
  object->Edit_AfterInsertRecord(t, copy, true);
  EXPECT_EQ(copy->GetValue(4), QStringLiteral("3"));
  EXPECT_EQ(copy->GetValue(2), QStringLiteral("P000120007PRB003"));
  TGClass_Record* fresh =
      AddRow(t, {{3, QStringLiteral("DP")}, {4, QStringLiteral("2")}, {5, QStringLiteral("4.0")}});
  // With false the entered INVNAME 2 is kept, even though another row already has it. The INVID is
  // assigned either way, and it is 004 because the copy above has taken 003.
  object->Edit_AfterInsertRecord(t, fresh, false);
  EXPECT_EQ(fresh->GetValue(4), QStringLiteral("2"));
  EXPECT_EQ(fresh->GetValue(2), QStringLiteral("P000120007PRB004"));
}

TEST_F(EditObject, PostingAPiezometerElementKeepsAnINVIDOnlyForMeasuringPoints) {
  auto object = MakeEditObject(QStringLiteral("PEGEL"),
                               {{"AUSBAU", 6, {"LOCID", "RECID", "ELCODE", "INVID", "DEPTH:N"}, "FIL"}});
  FieldOf(object.get(), "AUSBAU", "ELCODE")->SetField_Dic(QStringLiteral("ELDIC"));
  TGClass_Dictionary* elements = RegisteredDictionary("ELDIC", {"FILTER\tfilter pipe", "SUMPF\tsump"});
  CodeIn(elements, "FILTER")->SetSyntaxOptionMeasurementPoint(true);
  // This checks the setup: if the code were not recognised as a measuring point, the expectations
  // for the filter below would fail for a misleading reason.
  ASSERT_TRUE(elements->SEARCH_CODEIsMeasurementPointCode(QStringLiteral("FILTER")));
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("AUSBAU"));
  TGClass_Record* sump = AddRow(t, {{2, QStringLiteral("SUMPF")}, {3, QStringLiteral("P000120007FIL001")}});
  // SUMPF is no measuring point, so posting removes the INVID that the row already carried.
  object->Edit_RecordPost(t, sump);
  EXPECT_EQ(sump->GetValue(3), QString());
  TGClass_Record* filter = AddRow(t, {{2, QStringLiteral("FILTER")}});
  // The number 001 is free again because the sump lost it, so the filter receives it. Were the
  // sump's INVID kept, the filter would need another number.
  object->Edit_RecordPost(t, filter);
  EXPECT_EQ(filter->GetValue(3), QStringLiteral("P000120007FIL001"));
  object->Edit_RecordPost(t, filter);  // a measuring point keeps its INVID
  EXPECT_EQ(filter->GetValue(3), QStringLiteral("P000120007FIL001"));
}

// The input category restricting the code lists is the program's: that of the object type in
// the system's definitions (set at start from the configuration), not of a copy the object's
// own definitions hold (a database's types carry none).
TEST_F(EditObject, TheInputCategoryComesFromTheSystemsDefinitions) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"), {{"PROBE", 9, {"LOCID", "RECID", "SOIL"}}});
  TGClass_Record* r = AddRow(object->TABLES_TableNeeded(QStringLiteral("PROBE")), {});
  // The type in the system's definitions is matched by its name, which must equal that of the
  // object. CurrentInputCategory is set there only, so K2 in the result cannot come from the
  // object's own definitions.
  TGClass_ObjectType* system = CreateSystemObjectTypeDefinitions()->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  system->CurrentInputCategory = QStringLiteral("K2");
  TDictionaryQueryRestriction R;
  object->Edit_GetDictionaryRestriction(r, 2, QString(), R);
  EXPECT_EQ(R.InputCategory, QStringLiteral("K2"));
  // Releasing the definitions is part of the test: the next call reuses R, which still holds K2,
  // and has to empty the category.
  FreeSystemObjectTypeDefinitions();
  object->Edit_GetDictionaryRestriction(r, 2, QString(), R);
  EXPECT_EQ(R.InputCategory, QString()) << "no system definitions, no category";
}

TEST_F(EditObject, AScannedCodeStartsTheRecordWhereTheStructureSupportsCodeScanning) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"),
                               {{"PROBE", 9, {"LOCID", "RECID", "INVID", "BARCODE", "DEPTH:N"}}});
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("PROBE"));
  TGClass_Record* r = AddRow(t, {});
  // The starting values differ from the expected 4 and true, so the checks at the end show that
  // the call has set both.
  int select = -7;
  bool complete = false;
  EXPECT_FALSE(object->Edit_NewCodeScanRecord(t, r, QStringLiteral("4711-A"), select, complete));  // no support
  EXPECT_EQ(r->GetValue(3), QString());
  // Support for scanning is looked up in the system's structure of the same name; the object's own
  // PROBE table stays unchanged from the refused call to the accepted one.
  TGClass_TableStructure* s = CreateSystemObjectTypeDefinitions()->AddCoreTableStructure(QStringLiteral("PROBE"));
  s->Description()->SetTab_Type(9);
  s->FieldDefs()->AddField(QStringLiteral("BARCODE"), QStringLiteral("C"), 40, 0);
  s->CodeScanConfig()->SetNewRecord(true);
  s->CodeScanConfig()->SetNewRecordCodeField(QStringLiteral("BARCODE"));
  s->CodeScanConfig()->SetNewRecordSelectField(QStringLiteral("DEPTH"));
  s->CodeScanConfig()->SetNewRecordComplete(true);
  EXPECT_TRUE(object->Edit_NewCodeScanRecord(t, r, QStringLiteral("4711-A"), select, complete));
  EXPECT_EQ(r->GetValue(3), QStringLiteral("4711-A"));
  // The selected field is returned as an index into the object's table, where DEPTH is field 4.
  EXPECT_EQ(select, 4);
  EXPECT_TRUE(complete);
  FreeSystemObjectTypeDefinitions();
}

// --- plausibility rules

TEST_F(EditObject, PlausibilityRulesOfTheAskedKindDecideAndAMessageIsAWarning) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"), {{"PROBE", 9, {"LOCID", "RECID", "INVID", "A:N"}}});
  TGClass_Plausibilities* rules = object->TABLES_FindDataStructure(QStringLiteral("PROBE"))->Plausibilities();
  // The expression describes the unplausible case, so a rule is broken when it is true. A value of
  // 3 breaks only the message rule, and 7 breaks both.
  AddUnplausibleRule(rules, "$A$>5", "too large", pt_Error);
  AddUnplausibleRule(rules, "$A$>2", "rather large", pt_Message);
  TGClass_Table* t = object->TABLES_TableNeeded(QStringLiteral("PROBE"));
  TGClass_Record* r = AddRow(t, {{3, QStringLiteral("3")}});
  {
    // Each check starts with a fresh result object, so no flag or text is carried over from the
    // previous one.
    TTG_ValidInfo info;
    object->Edit_ValidateRecordPlausibilities(t, r, info, pt_Error);
    EXPECT_TRUE(info.IsValid);
    EXPECT_FALSE(info.IsWarning);
  }
  {
    TTG_ValidInfo info;
    object->Edit_ValidateRecordPlausibilities(t, r, info, pt_Message);
    // A broken message rule also sets IsValid to false, so a caller must read IsWarning as well to
    // tell a warning from an error.
    EXPECT_FALSE(info.IsValid);
    EXPECT_TRUE(info.IsWarning);
    // Only the end of the message is compared, because other text may stand before the rule's own.
    EXPECT_TRUE(info.ErrorMessage.endsWith(QStringLiteral("rather large"))) << info.ErrorMessage.toStdString();
  }
  r->SetValue(3, QStringLiteral("7"));
  {
    TTG_ValidInfo info;
    object->Edit_ValidateRecordPlausibilities(t, r, info, pt_Error);
    EXPECT_FALSE(info.IsValid);
    EXPECT_TRUE(info.ErrorMessage.endsWith(QStringLiteral("too large"))) << info.ErrorMessage.toStdString();
  }
}

TEST_F(EditObject, TheRulesSeeTheAccountNameWhenTheConnectionNamesNoOwnerNeverTheEnvironment) {
  auto database = TEditTestDatabase::CreateRoot();
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID"}}}, database.get());
  // A null result means that the variable was not set, which differs from an empty value. The
  // restore below needs this to decide between unsetting the variable and writing it back.
  const QByteArray saved = qgetenv("USER");
  qputenv("USER", "somebody-else");
  // The fallback name is delivered in upper case, so the expected value is converted too.
  const QString account = CurrentAccountName().toUpper();
  ASSERT_FALSE(account.isEmpty());
  EXPECT_EQ(object->Edit_DataBaseUserName(), account);
  database->Owner = QStringLiteral("GEO_OWNER");
  EXPECT_EQ(object->Edit_DataBaseUserName(), QStringLiteral("GEO_OWNER"));
  if (saved.isNull()) qunsetenv("USER");
  else qputenv("USER", saved);
  auto alone = MakeEditObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID"}}});
  EXPECT_EQ(alone->Edit_DataBaseUserName(), QString());  // no database
}

// --- the mask of the object's variables

TEST_F(EditObject, TheFirstMatchingMaskVariableChoosesTheGeneralDataMask) {
  auto object = MakeEditObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "ART"}}});
  // The value is in lower case and the variables hold BRUNNEN, so the match ignores case.
  AddRow(object->TABLES_TableNeeded(1), {{2, QStringLiteral("brunnen")}});
  EXPECT_FALSE(object->GENDATA_SetMaskFromLocVars());  // no variables of kind 17
  TGClass_ObjectTypeVars* vars = object->QuarloObjectDefinitions()->FindObjectTypeVars(QStringLiteral("BOHRUNG"));
  ASSERT_NE(vars, nullptr);
  vars->AddVar(QStringLiteral("MASKX"), 17, QStringLiteral("PEGEL"), QStringLiteral("ART"));
  // MASKX does not match because it asks for PEGEL. MASKB and MASKC match equally, so the order in
  // which they were added decides.
  vars->AddVar(QStringLiteral("MASKB"), 17, QStringLiteral("BRUNNEN"), QStringLiteral("ART"));
  vars->AddVar(QStringLiteral("MASKC"), 17, QStringLiteral("BRUNNEN"), QStringLiteral("ART"));
  TGClass_InputMaskRegistration* registration = CreateSystemInputMaskRegistration();
  registration->MaskFolder = QStringLiteral("/nonexistent-quarlo-masks/");
  // The return value is no plain sign of success: this call returns false although it has chosen
  // MASKB and recorded it as last used, and the same call on unchanged data then returns true.
  EXPECT_FALSE(object->GENDATA_SetMaskFromLocVars());  // the mask file is missing: no error
  EXPECT_EQ(registration->LastUsedMasks[qmaskt_GeneralData], QStringLiteral("MASKB"));
  EXPECT_TRUE(object->GENDATA_SetMaskFromLocVars());
  FreeSystemInputMaskRegistration();
}

}  // namespace
