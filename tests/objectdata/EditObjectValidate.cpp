// The content rules an edited record must pass before it is posted: begin and end depths,
// well elements, drilling and profile dates, the DABO composition of layer descriptions, the
// layer syntax check through its interface, and the order in which the checks run.
#include <gtest/gtest.h>

#include "EditObjectFixture.h"
#include "base/Clock.h"
#include "base/StoredDates.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloEditObject.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_LayerQuerySyntax.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;
using editfixture::AddUnplausibleRule;
using editfixture::MakeEditObject;

namespace {

// Runs Edit_ValidateRecordContent on records of hand-made object types and compares validity,
// failing field and message text with what is expected. Validate turns field names into the list
// of field indices handed to the check, and ExpectFails compares the outcome with the text of a
// message number. Most tests change one record step by step, so a case often depends on the
// values, row position, lock or clock left by the steps before it. The DABO tests share one table,
// one dictionary and one fixed field list from their own fixture.
QString U(const char* s) { return QString::fromUtf8(s); }

// The outcome of one validation.
struct TOutcome {
  // These defaults describe a pass; a Field of -1 means that the message names no field.
  bool IsValid = true;
  int Field = -1;
  QString Message;
};

class EditObjectValidate : public ::testing::Test {
 protected:
  // ExpectFails insists on a non-empty text for each message number, so the string resources must
  // be loaded before a test runs.
  void SetUp() override {
    RegisterObjectDataClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
  // Both settings outlive a test. The layer syntax test installs the address of a local object,
  // which is gone by the time this runs, so the pointer must be cleared before another test
  // validates a record.
  void TearDown() override {
    SetNowClock({});
    SetLayerQuerySyntaxCheck(nullptr);
  }

  // Validates ARecord of ATable with the named fields listed (all fields when empty).
  static TOutcome Validate(TGClass_QuarloEditObject& AObject, TGClass_Table* ATable, TGClass_Record* ARecord,
                           const QStringList& AListed = {}) {
    TQuarloPtr<TGClass_IDList> fields = TGClass_IDList::CreateRoot();
    const int count = ATable->TableStructure()->FieldDefs()->Count();
    // The ID of a field is its position in the structure: on PROBEN the list {"INVZBEG"} gives the
    // single ID 3. A name that the structure lacks is dropped without notice, so a misspelt name
    // weakens a test instead of failing it.
    for (int i = 0; i < count; ++i)
      if (AListed.isEmpty() || AListed.contains(ATable->TableStructure()->FieldDefs()->Field(i)->Field_Name()))
        fields->AddID(quint32(i));
    // A new info for each call keeps the result of an earlier validation out of this one.
    TTG_ValidInfo info;
    AObject.Edit_ValidateRecordContent(ATable, ARecord, fields.get(), info);
    // The values fill TOutcome by position, so their order must follow the order of its members.
    return {info.IsValid, info.InFieldIndex, info.ErrorMessage};
  }

  // Expects a failure on AField with message AMessage (formatted when AArgs are given).
  static void ExpectFails(const TOutcome& AOutcome, TGClass_Table* ATable, const char* AField, quint16 AMessage,
                          const TVarRecs& AArgs = {}) {
    EXPECT_FALSE(AOutcome.IsValid) << "message " << AMessage;
    EXPECT_EQ(AOutcome.Field, ATable->FindFieldIndex(QLatin1String(AField)));
    // A message with placeholders has to be formatted with the same arguments as the validation
    // used, or the texts differ.
    const QString expected = AArgs.empty() ? ResStr(AMessage) : ResStrFmt(AMessage, AArgs);
    // Without this, a number with no text would match an outcome that has an empty message too.
    EXPECT_FALSE(expected.isEmpty()) << "message " << AMessage << " exists";
    EXPECT_EQ(AOutcome.Message, expected) << "message " << AMessage;
  }
};

// The end may not lie above the begin, and a begin needs an end; an end alone, equal depths or two
// empty depths pass. The failure is reported on INVZEND.
TEST_F(EditObjectValidate, SampleBeginAndEndDepths) {
  TQuarloPtr<TGClass_QuarloEditObject> object =
      MakeEditObject(QStringLiteral("BOHRUNG"), {{"PROBEN", 9, {"LOCID", "RECID", "INVID", "INVZBEG:N", "INVZEND:N"}}});
  TGClass_Table* samples = object->TABLES_TableNeeded(QStringLiteral("PROBEN"));
  struct Case {
    const char* Begin;
    const char* End;
    QStringList Listed;
    bool Valid;
  };
  const QStringList both{QStringLiteral("INVZBEG"), QStringLiteral("INVZEND")};
  // The last case holds the failing pair 5/3 again but lists only INVZBEG, and it passes: the
  // comparison needs more than the begin in the list.
  for (const Case& c : {Case{"5", "3", both, false}, Case{"5", "", both, false}, Case{"", "", both, true},
                        Case{"", "3", both, true}, Case{"3", "5", both, true}, Case{"5", "5", both, true},
                        Case{"5", "3", {QStringLiteral("INVZBEG")}, true}}) {
    // Rows pile up in the table from case to case, which does no harm here because the record to
    // check is passed directly. Fields 3 and 4 are INVZBEG and INVZEND.
    TGClass_Record* r = AddRow(samples, {{3, U(c.Begin)}, {4, U(c.End)}});
    const TOutcome outcome = Validate(*object, samples, r, c.Listed);
    if (c.Valid) EXPECT_TRUE(outcome.IsValid) << c.Begin << "/" << c.End << " listed " << c.Listed.join(u',').toStdString();
    else ExpectFails(outcome, samples, "INVZEND", 1650);
  }
}

TEST_F(EditObjectValidate, WellDesignPointSkipsDepthAndWidth) {
  TInMemoryDictionaries dics;
  TGClass_Dictionary* codes = dics.Add(QStringLiteral("ELDIC"), QStringLiteral(","),
                                       {{"DP", "design point", ""}, {"ROHR", "pipe", ""}, {"MP", "measuring point", ""}});
  // The exemption of DP and the measuring-point status of MP come from these code options, set
  // here by hand; ROHR gets neither and serves as the ordinary element.
  CodeOf(codes, "DP")->SetBaseOption(5, true);
  CodeOf(codes, "MP")->SetSyntaxOptionMeasurementPoint(true);
  TQuarloPtr<TGClass_QuarloEditObject> object = MakeEditObject(
      QStringLiteral("GWM"), {{"AUSBAU", 6, {"LOCID", "RECID", "ELCODE", "ELBEG:N", "ELEND:N", "ELWIDE:N"}}});
  // Links ELCODE to the dictionary, so that the code in a record leads to the options set above.
  object->TABLES_FindDataStructure(QStringLiteral("AUSBAU"))
      ->FieldDefs()
      ->FindFieldDef(QStringLiteral("ELCODE"))
      ->SetField_Dic(QStringLiteral("ELDIC"));
  TGClass_Table* well = object->TABLES_TableNeeded(QStringLiteral("AUSBAU"));

  TGClass_Record* point = AddRow(well, {{2, U("DP")}, {3, U("5")}, {4, U("3")}});
  EXPECT_TRUE(Validate(*object, well, point).IsValid) << "a design point has no depth range and no width";
  // The same depths 5 to 3 as for the design point, and again no width. Two rules are broken now,
  // and the depth range is the one reported.
  TGClass_Record* pipe = AddRow(well, {{2, U("ROHR")}, {3, U("5")}, {4, U("3")}});
  ExpectFails(Validate(*object, well, pipe), well, "ELEND", 1650);
  // With 5 to 8 the range is in order, which lets the missing width come to light.
  pipe->SetValue(4, U("8"));
  ExpectFails(Validate(*object, well, pipe), well, "ELWIDE", 1648);
  pipe->SetValue(5, U("0.1"));
  EXPECT_TRUE(Validate(*object, well, pipe).IsValid);

  // An element that measurements or documents hang on must stay a measuring point.
  struct Lock {
    TRecordLockType Type;
    quint16 What;
  };
  // The pipe is valid at this point, so the lock alone causes the failure. The text of message
  // 2683 takes in a second resource text that says what hangs on the element.
  for (const Lock& l : {Lock{rlockt_HasMeasurements, 2441}, Lock{rlockt_HasDocuments, 2857}}) {
    pipe->RecordLockType = l.Type;
    ExpectFails(Validate(*object, well, pipe), well, "ELCODE", 2683, {ResStr(l.What)});
  }
  // The record still carries rlockt_HasDocuments from the last pass of the loop; it passes because
  // MP has the measuring-point option.
  pipe->SetValue(2, U("MP"));
  EXPECT_TRUE(Validate(*object, well, pipe).IsValid);
}

// The end of drilling may not precede its start, DATUM may not precede the start either, and no
// date may lie after today. Fields 2, 3 and 4 are BZEITA, BZEITE and DATUM.
TEST_F(EditObjectValidate, DrillingAndProfileDates) {
  TQuarloPtr<TGClass_QuarloEditObject> object = MakeEditObject(
      QStringLiteral("ABDBSEP3"), {{"ABDBSEP3", 1, {"LOCID", "RECID", "BZEITA:D", "BZEITE:D", "DATUM:D"}}});
  TGClass_Table* general = object->TABLES_TableNeeded(QStringLiteral("ABDBSEP3"));
  TGClass_Record* r = AddRow(general, {{2, U("02.05.2020")}, {3, U("01.05.2020")}});
  ExpectFails(Validate(*object, general, r), general, "BZEITE", 2595);
  r->SetValue(3, U("02.05.2020"));
  EXPECT_TRUE(Validate(*object, general, r).IsValid) << "the same day";
  // Start and end are both 02.05.2020 by now, so only the profile date, one day earlier, is out of
  // order.
  r->SetValue(4, U("01.05.2020"));
  ExpectFails(Validate(*object, general, r), general, "DATUM", 2596);
  r->SetValue(4, U("03.05.2020"));
  EXPECT_TRUE(Validate(*object, general, r).IsValid);
  EXPECT_TRUE(Validate(*object, general, r, {QStringLiteral("DATUM")}).IsValid);

  // A date after today is refused; today passes.
  SetNowClock([] { return StoredDateToDate(QStringLiteral("10.05.2020")) + 0.5; });
  // The clock stands at noon of 10.05.2020, the day number plus 0.5. A date without a time of day
  // counts as midnight, so 10.05. is already past and 11.05. is still to come.
  r->SetValue(4, U("10.05.2020"));
  EXPECT_TRUE(Validate(*object, general, r).IsValid) << "today";
  r->SetValue(4, U("11.05.2020"));
  ExpectFails(Validate(*object, general, r), general, "DATUM", 1852);
  // All three dates now lie one day after today while their order among themselves is right, which
  // shows which field is reported first.
  r->SetValue(2, U("11.05.2020"));
  r->SetValue(3, U("11.05.2020"));
  ExpectFails(Validate(*object, general, r), general, "BZEITA", 1852);  // the drilling start comes first

  // GSANHA has the same rule on BEDAT, with a message of its own. BZEITE stays empty and brings no
  // failure.
  TQuarloPtr<TGClass_QuarloEditObject> gsanha = MakeEditObject(
      QStringLiteral("GSANHA"), {{"GSANHA", 1, {"LOCID", "RECID", "BZEITA:D", "BZEITE:D", "BEDAT:D"}}});
  TGClass_Table* gsanhaGeneral = gsanha->TABLES_TableNeeded(QStringLiteral("GSANHA"));
  TGClass_Record* g = AddRow(gsanhaGeneral, {{2, U("02.05.2020")}, {4, U("01.05.2020")}});
  ExpectFails(Validate(*gsanha, gsanhaGeneral, g), gsanhaGeneral, "BEDAT", 9139);

  // The dates are those that failed for GSANHA, on a general table that does have a DATUM field;
  // the object type decides whether the rule applies.
  TQuarloPtr<TGClass_QuarloEditObject> other = MakeEditObject(
      QStringLiteral("BOHRUNG"), {{"BOHRUNG", 1, {"LOCID", "RECID", "BZEITA:D", "BZEITE:D", "DATUM:D"}}});
  TGClass_Table* otherGeneral = other->TABLES_TableNeeded(QStringLiteral("BOHRUNG"));
  TGClass_Record* o = AddRow(otherGeneral, {{2, U("02.05.2020")}, {4, U("01.05.2020")}});
  EXPECT_TRUE(Validate(*other, otherGeneral, o).IsValid) << "only the SEP3 and GSANHA general data know DATUM";
}

TEST_F(EditObjectValidate, GroundwaterLevelAndFirstInterpretation) {
  TQuarloPtr<TGClass_QuarloEditObject> object =
      MakeEditObject(QStringLiteral("S3"), {{"S3GRUNDW", 3, {"LOCID", "RECID", "GW:N", "GWF", "GWS", "GWV"}},
                                            {"S3SCHTIT", 18, {"LOCID", "RECID", "INTV:N", "INTGRUPPE"}}});
  TGClass_Table* water = object->TABLES_TableNeeded(QStringLiteral("S3GRUNDW"));
  // GWS holds a value while the level GW is empty. The failure is reported on GW, the field that
  // has to be filled.
  TGClass_Record* w = AddRow(water, {{4, U("x")}});
  ExpectFails(Validate(*object, water, w), water, "GW", 9000);
  EXPECT_TRUE(Validate(*object, water, w, {QStringLiteral("GW"), QStringLiteral("GWF")}).IsValid) << "GWS not listed";
  w->SetValue(2, U("3.5"));
  EXPECT_TRUE(Validate(*object, water, w).IsValid);

  TGClass_Table* versions = object->TABLES_TableNeeded(QStringLiteral("S3SCHTIT"));
  // The group ERST is refused by an exact comparison, so the lower-case spelling below is an
  // ordinary group name.
  TGClass_Record* v = AddRow(versions, {{2, U("1")}, {3, U("ERST")}});
  ExpectFails(Validate(*object, versions, v), versions, "INTGRUPPE", 4454);
  v->SetValue(3, U("erst"));
  EXPECT_TRUE(Validate(*object, versions, v).IsValid) << "exactly ERST";
}

class EditObjectValidateDabo : public EditObjectValidate {
 protected:
  // The base SetUp runs first, so that classes and texts are ready before the object is made.
  void SetUp() override {
    EditObjectValidate::SetUp();
    Object = MakeEditObject(QStringLiteral("DABO"),
                            {{"DABOSCHV",
                              2,
                              {"LOCID", "RECID", "DEPTH:N", "HBS1", "HBS2", "NBS1", "NBS2", "NBS3", "NBS4", "NBS5", "A1",
                               "A2", "A3", "A4", "A5", "MERKM1", "MERKM2", "MERKM3", "MERKM4", "MERKM5", "MA1", "MA2",
                               "MA3", "MA4", "MA5", "F1", "F2", "CHRSTRAT", "ABFOLGE"}}});
    TGClass_FieldDefs* fields = Object->TABLES_FindDataStructure(QStringLiteral("DABOSCHV"))->FieldDefs();
    // Main and minor components draw on one dictionary, so a code has the same code types
    // whichever of the seven fields holds it.
    for (const char* name : {"HBS1", "HBS2", "NBS1", "NBS2", "NBS3", "NBS4", "NBS5"})
      fields->FindFieldDef(QLatin1String(name))->SetField_Dic(QStringLiteral("DABOBS"));
    Table = Object->TABLES_TableNeeded(QStringLiteral("DABOSCHV"));
    Components = Dics.Add(QStringLiteral("DABOBS"), QStringLiteral(","),
                          {{"Ls", "loam", ""}, {"Lt", "clay loam", ""}, {"Su", "silty sand", ""}, {"T", "clay", ""},
                           {"G", "gravel", ""}, {"W", "water", ""}, {"K", "fill", ""}, {"X", "rock", ""},
                           {"Y", "ash", ""}});
    // The code types drive the component rules: W is refused below the first layer, and X and Y
    // may not stand together as minor components. The codes left without a type, such as Ls or Su,
    // are ordinary soils.
    CodeOf(Components, "W")->CodeTypes()->Types()->AddID(1);
    CodeOf(Components, "K")->CodeTypes()->Types()->AddID(2);
    CodeOf(Components, "X")->CodeTypes()->Types()->AddID(3);
    CodeOf(Components, "Y")->CodeTypes()->Types()->AddID(4);
  }

  // A record with these values by field name.
  TGClass_Record* Layer(std::initializer_list<std::pair<const char*, const char*>> AValues) {
    // The record goes to the end of the table, and its position matters: the first row counts as
    // the first layer. Fields not named in AValues stay unset.
    TGClass_Record* r = Table->AppendRecord();
    for (const auto& [name, value] : AValues) r->SetValue(Table->FindFieldIndex(QLatin1String(name)), U(value));
    return r;
  }
  TOutcome Check(TGClass_Record* ARecord) { return Validate(*Object, Table, ARecord, Listed); }

  // The DABO failures are reported on fields of this list. The checks also read fields outside it,
  // such as NBS1, A1 or F1.
  const QStringList Listed{QStringLiteral("HBS1"), QStringLiteral("F2"), QStringLiteral("MERKM1"),
                           QStringLiteral("CHRSTRAT"), QStringLiteral("ABFOLGE")};
  // Declared before Object and therefore destroyed after it, so the dictionaries outlive the
  // object that uses them.
  TInMemoryDictionaries Dics;
  TGClass_Dictionary* Components = nullptr;
  TQuarloPtr<TGClass_QuarloEditObject> Object;
  TGClass_Table* Table = nullptr;
};

// Each main component counts 40, and a minor one counts by the A field of the same number; a sum
// above 100 is refused on HBS1.
TEST_F(EditObjectValidateDabo, VolumeSharesOfTheComponents) {
  TGClass_Record* r = Layer({{"HBS1", "Ls"}, {"HBS2", "T"}, {"NBS1", "Su"}, {"A1", "+"}, {"NBS2", "G"}, {"A2", "+"}});
  ExpectFails(Check(r), Table, "HBS1", 4443);  // 40 + 40 + 30 + 30
  r->SetValue(Table->FindFieldIndex(QStringLiteral("A1")), U("2"));
  r->SetValue(Table->FindFieldIndex(QStringLiteral("A2")), U("2"));
  EXPECT_TRUE(Check(r).IsValid) << "40 + 40 + 1 + 1";

  // 40 + 30 ("+" or "4") + 15 (any other) + 1 ("-" or "2") = 86, one more minor component 101.
  Table->ClearRecords();
  // A2 is left empty, and an empty entry falls under "any other": NBS2 counts 15.
  TGClass_Record* s = Layer({{"HBS1", "Ls"}, {"NBS1", "Su"}, {"A1", "4"}, {"NBS2", "G"}, {"NBS3", "T"}, {"A3", "-"}});
  EXPECT_TRUE(Check(s).IsValid) << Check(s).Message.toStdString();
  // NBS4 comes without A4 and so adds 15, which takes 86 to 101, just over the limit.
  s->SetValue(Table->FindFieldIndex(QStringLiteral("NBS4")), U("Lt"));
  ExpectFails(Check(s), Table, "HBS1", 4443);
  s->SetValue(Table->FindFieldIndex(QStringLiteral("A4")), U("2"));
  EXPECT_TRUE(Check(s).IsValid) << "87";
}

TEST_F(EditObjectValidateDabo, EntriesWithoutGapsDuplicatesOrLoneCharacteristics) {
  struct Case {
    // An initializer_list does not own its pairs. They live as long as the array in which they are
    // written, and copying a Case would not copy them.
    std::initializer_list<std::pair<const char*, const char*>> Values;
    quint16 Message;  // 0: valid
    const char* Field;
  };
  // Codes and characteristics are compared without regard to case: "lt" repeats "Lt", "A" repeats
  // "a". Colours are compared exactly, so "Braun" differs from "braun". The third row also has
  // shares of 40 + 40 + 4 * 15 = 140, yet the duplicate is what gets reported. The valid row after
  // it gives 40 + 40 + 3 * 1 = 83. An A or MA entry needs the component or characteristic of its
  // number, and CHRSTRAT takes two parts but not three.
  const Case cases[] = {
      {{{"HBS1", "Ls"}, {"NBS2", "Su"}}, 4439, "HBS1"},
      {{{"HBS1", "Ls"}, {"NBS1", "Su"}, {"NBS2", "G"}, {"A3", "2"}}, 4440, "HBS1"},
      {{{"HBS1", "Ls"}, {"HBS2", "Lt"}, {"NBS1", "Su"}, {"NBS2", "G"}, {"NBS3", "T"}, {"NBS4", "lt"}}, 4438, "HBS1"},
      {{{"HBS1", "Ls"}, {"HBS2", "Lt"}, {"NBS1", "Su"}, {"NBS2", "G"}, {"NBS3", "T"}, {"A1", "-"}, {"A2", "-"}, {"A3", "-"}},
       0,
       ""},
      {{{"HBS1", "Ls"}, {"NBS1", "X"}, {"NBS2", "Y"}}, 4442, "HBS1"},
      {{{"HBS1", "Ls"}, {"MERKM2", "fleckig"}}, 4437, "MERKM1"},
      {{{"HBS1", "Ls"}, {"MERKM1", "a"}, {"MERKM2", "A"}}, 9003, "MERKM1"},
      {{{"HBS1", "Ls"}, {"MERKM1", "a"}, {"MA2", "2"}}, 4441, "MERKM1"},
      {{{"HBS1", "Ls"}, {"F1", "braun"}, {"F2", "braun"}}, 9002, "F2"},
      {{{"HBS1", "Ls"}, {"F1", "braun"}, {"F2", "Braun"}}, 0, ""},
      {{{"HBS1", "Ls"}, {"CHRSTRAT", "jo-ku-q"}}, 4445, "CHRSTRAT"},
      {{{"HBS1", "Ls"}, {"CHRSTRAT", "jo-ku"}}, 0, ""},
  };
  for (const Case& c : cases) {
    // Leaves each case alone in the table as the first layer, so that the rule for later layers
    // cannot interfere.
    Table->ClearRecords();
    TGClass_Record* r = Layer(c.Values);
    const TOutcome outcome = Check(r);
    if (c.Message == 0) {
      EXPECT_TRUE(outcome.IsValid) << outcome.Message.toStdString();
      continue;
    }
    // Message 4442 names the two codes that clash; the others in the table have no arguments.
    if (c.Message == 4442) ExpectFails(outcome, Table, c.Field, c.Message, {U("X"), U("Y")});
    else ExpectFails(outcome, Table, c.Field, c.Message);
  }
}

TEST_F(EditObjectValidateDabo, FirstLayerCodesAndTheFirstFailingCheckWins) {
  // This row has to come first: it makes the water record the second layer.
  Layer({{"HBS1", "Ls"}});
  TGClass_Record* second = Layer({{"HBS1", "W"}});
  ExpectFails(Check(second), Table, "HBS1", 4436, {U("W")});
  EXPECT_TRUE(Check(Table->GetRecord(0)).IsValid);
  // Removing the first row moves the unchanged water record up to be the first layer.
  Table->DeleteRecord(0);
  EXPECT_TRUE(Check(second).IsValid) << "the first layer may be water";

  // A gap in the minor components and shares above 100: the gap is reported.
  TGClass_Record* both =
      Layer({{"HBS1", "Ls"}, {"HBS2", "T"}, {"NBS1", "Su"}, {"A1", "+"}, {"NBS3", "G"}, {"A3", "+"}});
  ExpectFails(Check(both), Table, "HBS1", 4439);
  // The colours are compared before the components.
  both->SetValue(Table->FindFieldIndex(QStringLiteral("F1")), U("rot"));
  // The record now has equal colours, a gap at NBS2 and shares of 140; of the three failures the
  // colours are reported.
  both->SetValue(Table->FindFieldIndex(QStringLiteral("F2")), U("rot"));
  ExpectFails(Check(both), Table, "F2", 9002);
}

TEST_F(EditObjectValidate, ErrorRulesRunLastAndOnlyTheirKind) {
  TQuarloPtr<TGClass_QuarloEditObject> object =
      MakeEditObject(QStringLiteral("BOHRUNG"), {{"PROBEN", 9, {"LOCID", "RECID", "INVID", "INVZBEG:N", "INVZEND:N"}}});
  // The rules belong to the structure, not to one table. A field name between dollar signs stands
  // for the value in the record.
  TGClass_Plausibilities* rules = object->TABLES_FindDataStructure(QStringLiteral("PROBEN"))->Plausibilities();
  AddUnplausibleRule(rules, "$INVZEND$>100", "deeper than the borehole", pt_Error);
  AddUnplausibleRule(rules, "$INVZEND$>10", "rather deep", pt_Message);
  TGClass_Table* samples = object->TABLES_TableNeeded(QStringLiteral("PROBEN"));
  TGClass_Record* r = AddRow(samples, {{3, U("5")}, {4, U("50")}});
  // At 50 the formula of the message rule holds (50 > 10) and that of the error rule does not (50
  // > 100).
  EXPECT_TRUE(Validate(*object, samples, r).IsValid) << "a message rule is no error";
  r->SetValue(4, U("150"));
  TOutcome outcome = Validate(*object, samples, r);
  EXPECT_FALSE(outcome.IsValid);
  // Only the end is compared, as the message may put other text before the rule's own.
  EXPECT_TRUE(outcome.Message.endsWith(U("deeper than the borehole"))) << outcome.Message.toStdString();
  // With a begin of 200 and an end of 150, the depth check and the error rule both have cause to
  // fail.
  r->SetValue(3, U("200"));
  ExpectFails(Validate(*object, samples, r), samples, "INVZEND", 1650);  // the depths come first
}

// A layer-query engine stand-in that answers for one structure.
class TSyntaxDouble : public ILayerQuerySyntaxCheck {
 public:
  // Any result but -1 tells the caller that the structure has a syntax operation. Each question is
  // logged for the test.
  qint32 GetSyntaxOperationID(const QString& AObjectDescriptor, const QString& AStructureDescriptor) override {
    Asked << AObjectDescriptor + u'/' + AStructureDescriptor;
    return AStructureDescriptor == u"SCHICHT" ? 4 : -1;
  }
  // Field 3 is PETRO in both structures of the test. An empty result means that there is no
  // complaint.
  QString CheckLayerRecord(TGClass_QuarloObject&, TGClass_Table& ATable, TGClass_Record& ARecord) override {
    Checked << ATable.TableDescriptor();
    return ARecord.GetValue(3) == u"??" ? Answer : QString();
  }
  QStringList Asked, Checked;
  // A field name in square brackets at the end tells the edit object where the error lies.
  QString Answer = QStringLiteral("Unknown code  [PETRO]");
};

TEST_F(EditObjectValidate, LayerSyntaxGoesThroughTheLayerQueries) {
  TQuarloPtr<TGClass_QuarloEditObject> object =
      MakeEditObject(QStringLiteral("BOHRUNG"), {{"SCHICHT", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO", "NOTE"}},
                                                 {"SCHICHT2", 2, {"LOCID", "RECID", "DEPTH:N", "PETRO"}}});
  TGClass_Table* layers = object->TABLES_TableNeeded(QStringLiteral("SCHICHT"));
  TGClass_Record* r = AddRow(layers, {{3, U("??")}});
  const QStringList listed{QStringLiteral("PETRO")};
  EXPECT_TRUE(Validate(*object, layers, r, listed).IsValid) << "no layer queries: no syntax check";

  TSyntaxDouble syntax;
  SetLayerQuerySyntaxCheck(&syntax);
  TOutcome outcome = Validate(*object, layers, r, listed);
  EXPECT_FALSE(outcome.IsValid);
  // The bracketed [PETRO] has become field index 3, and it is cut from the message together with
  // the spaces before it.
  EXPECT_EQ(outcome.Field, 3);
  EXPECT_EQ(outcome.Message, U("Unknown code"));
  // One entry only: the first validation ran before the double was installed.
  EXPECT_EQ(syntax.Asked, QStringList{U("BOHRUNG/SCHICHT")});
  EXPECT_EQ(syntax.Checked, QStringList{U("SCHICHT")});

  syntax.Answer = U("Syntax error");
  outcome = Validate(*object, layers, r, listed);
  EXPECT_EQ(outcome.Field, -1) << "no field named";
  EXPECT_EQ(outcome.Message, U("Syntax error"));

  r->SetValue(3, U("S"));
  EXPECT_TRUE(Validate(*object, layers, r, listed).IsValid);

  TGClass_Table* other = object->TABLES_TableNeeded(QStringLiteral("SCHICHT2"));
  TGClass_Record* o = AddRow(other, {{3, U("??")}});
  EXPECT_TRUE(Validate(*object, other, o, listed).IsValid) << "no syntax operation for that structure";
}

}  // namespace
