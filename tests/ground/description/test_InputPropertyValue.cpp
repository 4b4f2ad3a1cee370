// Input values: result values and defaults, the unit-system switch, lists and ranges with
// their checks and messages, the series rule, the variation count, the pickup items, and
// the exchange element `parameter` written and read back.
#include <gtest/gtest.h>

#include <QXmlStreamWriter>
#include <cmath>
#include <limits>

#include "base/FormatSettings.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_InputPropertyValue.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// NaN compares unequal to itself, so the tests never check for it with EXPECT_EQ but use
// std::isnan or KelvorSameNumber.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Fixture with a registered class set, English number format and a unit configuration of two
// units. A test builds a definition with Numeric() or DictText(), gives it to ValueOf() for a
// value that works on its own copy of the definition, and then looks at the value directly,
// through Element() as XML or through Validate() as a message.
class InputValues : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    // Expected texts such as "1.0" and "2.5" rely on the point as decimal sign. Under the German
    // settings the same numbers come out as "1,0" and "2,5".
    SetFormatSettings(TFormatSettings::English());
    Units = TGClass_Kelvor_UnitConfig::CreateRoot();
    // The GUIDs are short readable texts instead of real GUIDs. They have to be spelled exactly as
    // in Numeric(), which refers to the units by them. The symbol shows up in display names such
    // as "Load [kN]" and in the unit attribute of the XML element.
    auto addUnit = [&](const char* guid, const char* symbol) {
      TGClass_Kelvor_Unit* u = AddItemOf<TGClass_Kelvor_Unit>(Units->GetKelvorUnits());
      u->SetGUID(QString::fromLatin1(guid));
      u->SetShortName(QString::fromUtf8(symbol));
    };
    addUnit("{KN}", "kN");
    addUnit("{KIP}", "kip");
    // The global gets a plain pointer while the fixture's Units keeps the ownership.
    SetKelvorGlobalUnitConfig(Units.get());
  }
  // TearDown runs before the fixture's members are destroyed, so the global pointer is cleared
  // while the configuration it points to still exists.
  void TearDown() override { SetKelvorGlobalUnitConfig(nullptr); }

  // A numeric parameter in kN for the unit system {SI} (default 1, 1 decimal, valid range 0
  // to 10) with an alternative in kip for {US} (default 0.225, 3 decimals).
  TQuarloPtr<TGClass_InputProperty> Numeric() {
    auto p = TGClass_InputProperty::CreateRoot();
    p->SetPropertyGUID(QStringLiteral("{P}"));
    p->SetXMLName(QStringLiteral("load"));
    p->SetDescription(QStringLiteral("Load"));
    TGClass_InputPropertyNumeric* n = p->GetNumericDefinitions();
    n->SetPropertyUnitGUID(QStringLiteral("{KN}"));
    n->SetPropertyUnitSystemGUIDs(QStringLiteral("{SI}"));
    n->SetDefaultValue(1);
    n->SetDecimals(1);
    // No minimum is set here. The range messages below show that it starts at 0.
    n->SetMaxValue(10);
    n->SetDefaultValueList(QStringLiteral("1,2"));
    n->SetAllowInputTypeList(true);
    n->SetAllowInputTypeIncrement(true);
    // The first definition stands on its own and the alternatives are in a separate collection.
    // The alternative is used when the unit system of the value is {US}. Its figures are the same
    // loads in the other unit: 1 kN is about 0.225 kip and 10 kN about 2.25 kip.
    TGClass_InputPropertyNumeric* alt = AddItemOf<TGClass_InputPropertyNumeric>(p->GetNumericsDefinitions());
    alt->SetPropertyUnitGUID(QStringLiteral("{KIP}"));
    alt->SetPropertyUnitSystemGUIDs(QStringLiteral("{US}"));
    alt->SetDefaultValue(0.225);
    alt->SetDecimals(3);
    alt->SetMaxValue(2.25);
    alt->SetDefaultValueList(QStringLiteral("0.225,0.45"));
    return p;
  }

  // A text parameter of the dictionary kind with the codes S (Sand) and T (Clay).
  TQuarloPtr<TGClass_InputProperty> DictText() {
    auto p = TGClass_InputProperty::CreateRoot();
    p->SetPropertyGUID(QStringLiteral("{T}"));
    p->SetXMLName(QStringLiteral("soil"));
    p->SetPropertyType(iptp_text);
    // With the dictionary kind a value holds the text ("Sand"), while the XML element carries the
    // code ("S"). Both directions are tested further down.
    p->GetStringDefinitions()->SetPropertyType(tipt_Dict);
    p->GetStringDefinitions()->SetAllowInputTypeList(true);
    TGClass_DictionaryCodes* codes = p->GetStringDefinitions()->GetDictionary()->Codes();
    codes->CODE_Add(QStringLiteral("S"), QStringLiteral("Sand"), QString());
    codes->CODE_Add(QStringLiteral("T"), QStringLiteral("Clay"), QString());
    return p;
  }

  // The value takes a copy of the definition, so everything a test wants to change on p must be
  // set before this call. A later change to p does not reach values that already exist, which
  // VariationCounts uses on purpose. An empty unit system selects the primary definition.
  static TQuarloPtr<TGClass_InputPropertyValue> ValueOf(TGClass_InputProperty* p, const QString& unitSystem = {}) {
    auto v = TGClass_InputPropertyValue::CreateRoot();
    v->AssignInputPropertyDefinitions(p, unitSystem);
    return v;
  }

  // Nothing but the element is written: no XML declaration and no indentation. The tests can
  // therefore compare the whole text character by character, including the order of the
  // attributes.
  static QString Element(const TGClass_InputPropertyValue& v) {
    QString text;
    QXmlStreamWriter writer(&text);
    v.KelvorXML(writer);
    return text;
  }

  // An empty result means that the value passed, otherwise it is the message. isWarning is filled
  // in both cases, so a caller can tell a value outside the recommended range from one outside the
  // valid range.
  static QString Validate(TGClass_InputPropertyValue* v, bool* isWarning = nullptr) {
    TTG_ValidInfo info;
    const bool ok = v->ClassIsValid(v, info);
    if (isWarning) *isWarning = info.IsWarning;
    return ok ? QString() : info.ErrorMessage;
  }

  TQuarloPtr<TGClass_Kelvor_UnitConfig> Units;
};

TEST_F(InputValues, AnEmptyNumericValueTakesItsUnitDependentDefault) {
  auto p = Numeric();
  auto v = TGClass_InputPropertyValue::CreateRoot();
  EXPECT_EQ(v->GetResultValue(), QString());  // no definition
  v->AssignInputPropertyDefinitions(p.get(), QString());
  EXPECT_EQ(v->InputValue(), u"1.0");  // stored by InitializeDefaultValue
  EXPECT_EQ(v->KelvorUnitGUID(), u"{KN}");
  EXPECT_EQ(v->InputValueList(), u"1,2");
  // With the stored input gone, the result value falls back on the default of the definition,
  // formatted with its one decimal: 1 becomes "1.0".
  v->SetInputValue(QString());
  EXPECT_EQ(v->GetResultValue(), u"1.0");
  // These two variants stand for the absence of a number, so the default must not step in for them
  // even though the input is empty.
  for (TInputPropertyVariationType none : {ipnt_novalue, ipnt_auto}) {
    v->SetVariationType(none);
    EXPECT_EQ(v->GetResultValue(), QString()) << int(none);
  }
  v->SetVariationType(ipnt_constant);
  // The flag is set on p before the next ValueOf(), since v already holds its own copy without it.
  p->GetNumericDefinitions()->SetWithoutDefaultValue(true);
  auto without = ValueOf(p.get());
  EXPECT_EQ(without->InputValue(), QString());
  // An empty text reads as NaN and not as 0, which would be a valid load here.
  EXPECT_TRUE(std::isnan(without->GetRealValue()));
}

// The step of a new value spans the whole start range: 10 - 0 = 10 with the valid range, 8 - 2 = 6
// once the warning limits are there.
TEST_F(InputValues, ANewValueStartsWithTheWarningOrElseTheValidRange) {
  auto p = Numeric();
  auto v = ValueOf(p.get());
  EXPECT_EQ(v->IncrementStart(), 0);
  EXPECT_EQ(v->IncrementEnd(), 10);
  EXPECT_EQ(v->Increment(), 10);
  p->GetNumericDefinitions()->SetMinValueWarning(2);
  p->GetNumericDefinitions()->SetMaxValueWarning(8);
  auto w = ValueOf(p.get());
  EXPECT_EQ(w->IncrementStart(), 2);
  EXPECT_EQ(w->IncrementEnd(), 8);
  EXPECT_EQ(w->Increment(), 6);
  // A range already entered stays.
  w->SetIncrementStart(1);
  // A second initialisation must leave what the user entered. Start stays 1, and the step also
  // stays 6 instead of being worked out again as 8 - 1 = 7.
  w->InitializeDefaultValue();
  EXPECT_EQ(w->IncrementStart(), 1);
  EXPECT_EQ(w->Increment(), 6);
}

// Whether a value is untouched is seen from its content: "1.0" and "1,2" are the defaults of the
// kN definition and are replaced by those of the kip definition. "7.5" and "3,4" differ from the
// defaults and stay.
TEST_F(InputValues, AUnitSystemSwitchReplacesOnlyUntouchedDefaults) {
  auto p = Numeric();
  auto untouched = ValueOf(p.get(), QStringLiteral("{SI}"));
  auto entered = ValueOf(p.get(), QStringLiteral("{SI}"));
  entered->SetInputValue(QStringLiteral("7.5"));
  entered->SetInputValueList(QStringLiteral("3,4"));
  for (TGClass_InputPropertyValue* v : {untouched.get(), entered.get()}) v->SetupUnitSystem(QStringLiteral("{US}"));
  EXPECT_EQ(untouched->KelvorUnitGUID(), u"{KIP}");
  EXPECT_EQ(untouched->InputValue(), u"0.225");
  EXPECT_EQ(untouched->InputValueList(), u"0.225,0.45");
  EXPECT_EQ(untouched->GetDisplayName(), u"Load [kip]");
  EXPECT_EQ(entered->KelvorUnitGUID(), u"{KIP}");
  // The unit changes but the number is not converted: 7.5 entered in kN stands as 7.5 in kip
  // afterwards.
  EXPECT_EQ(entered->InputValue(), u"7.5");
  EXPECT_EQ(entered->InputValueList(), u"3,4");
  // A unit system no definition lists falls back to the primary unit.
  untouched->SetupUnitSystem(QStringLiteral("{NONE}"));
  EXPECT_EQ(untouched->KelvorUnitGUID(), u"{KN}");
  // The value held "0.225", which was the default of the unit system just left, so it still counts
  // as untouched and changes back with the unit.
  EXPECT_EQ(untouched->InputValue(), u"1.0");
  // A value assigned with a unit system starts in that system's unit and default.
  auto us = ValueOf(p.get(), QStringLiteral("{US}"));
  EXPECT_EQ(us->KelvorUnitGUID(), u"{KIP}");
  EXPECT_EQ(us->InputValue(), u"0.225");
  EXPECT_EQ(p->GetFieldDef()->Field_Fmt(), QString());  // the value's own copy took the format
  // The format ends in the three decimals of the kip definition, and the unit symbol comes from
  // the unit configuration of the fixture.
  EXPECT_EQ(us->PropertyDefinitions()->GetFieldDef()->Field_Fmt(), u"20.3");
  EXPECT_EQ(us->PropertyDefinitions()->GetFieldDef()->Field_Unit(), u"kip");
}

TEST_F(InputValues, ListItemsAreTrimmedAndCommaSeparated) {
  auto p = Numeric();
  auto v = ValueOf(p.get());
  // OK is the result of NumericValueListOK: 0 for a good list, 1 for an empty list or an item that
  // is no number, 2 for an item outside the valid range, and 3 for one that is merely outside the
  // recommended range.
  struct Case {
    const char* List;
    int Count;
    quint8 OK;
    const char* First;
  };
  // Blank items are skipped in the count, so ", 1, ,2," has 2. The first value is the raw text
  // before the first comma: empty for that list, " 3 " with its blanks for " 3 , 4", and empty
  // when there is no comma, as in "1;2". In "1,11,x" the 11 is met before the x, so the result is
  // 2 and not 1. A comma never acts as decimal sign: "1,2,5" is three items.
  const QList<Case> cases{{", 1, ,2,", 2, 0, ""}, {"1;2", 1, 1, ""},       {"", 0, 1, ""},
                          {"1,x", 2, 1, "1"},     {"1,11,x", 3, 2, "1"},  {" 3 , 4", 2, 0, " 3 "},
                          {"1,2.5", 2, 0, "1"},   {"1,2,5", 3, 0, "1"}};
  for (const Case& c : cases) {
    v->SetInputValueList(QString::fromLatin1(c.List));
    EXPECT_EQ(v->GetInputValueListCount(), c.Count) << c.List;
    EXPECT_EQ(v->NumericValueListOK(), c.OK) << c.List;
    EXPECT_EQ(v->GetFirstValueFromList(), QString::fromLatin1(c.First)) << c.List;
  }
  // A warning-range item gives 3, but a later item outside the valid range wins.
  p->GetNumericDefinitions()->SetMinValueWarning(2);
  p->GetNumericDefinitions()->SetMaxValueWarning(8);
  auto w = ValueOf(p.get());
  // The limits are 2 to 8 recommended and 0 to 10 valid. The 1 in both lists is valid but not
  // recommended, and the 12 in the second list is not valid at all.
  w->SetInputValueList(QStringLiteral("1,5"));
  EXPECT_EQ(w->NumericValueListOK(), 3);
  w->SetInputValueList(QStringLiteral("1,12"));
  EXPECT_EQ(w->NumericValueListOK(), 2);
  // Items are compared as numbers, pair by pair, so spacing and trailing zeros do not matter.
  // Lists of different length are different even if the extra item repeats an earlier one.
  EXPECT_TRUE(TGClass_InputPropertyValue::SameNumericValueList(QStringLiteral("1, 2.0"), QStringLiteral("1.00,2")));
  EXPECT_TRUE(TGClass_InputPropertyValue::SameNumericValueList(QStringLiteral("x"), QStringLiteral("y")));  // NaN = NaN
  EXPECT_FALSE(TGClass_InputPropertyValue::SameNumericValueList(QStringLiteral("1"), QStringLiteral("1,1")));
  // Rounding goes upwards to the one decimal of the definition: 1.01 becomes 1.1 and -1.05 becomes
  // -1.0. An item that is no number is kept, without its blanks.
  EXPECT_EQ(w->RoundNumericValueList(QStringLiteral("1.01, x ,-1.05")), u"1.1,x,-1.0");
}

TEST_F(InputValues, VariationCounts) {
  auto p = Numeric();
  // Count is the mathematical number of variations. It is a long long because one case goes beyond
  // the int range.
  struct Case {
    TInputPropertyVariationType Variant;
    double Start, End, Step;
    const char* List;
    long long Count;
  };
  // A range counts the whole steps that fit plus one for its start: 0 to 1 by 0.25 gives 4 + 1 =
  // 5. For 0.1, which has no exact binary form, the result must still be 11 and not 10. A step
  // that is zero, negative or larger than the range gives 1, as does a NaN limit, so the count
  // never drops to 0. The list " , " has no item and also counts as 1, and a constant ignores the
  // range and list stored beside it.
  const QList<Case> cases{
      {ipnt_increment, 0, 1, 0.25, "", 5},  {ipnt_increment, 0, 1, 0.1, "", 11},
      {ipnt_increment, 0, 1, 2, "", 1},     {ipnt_increment, 0, 1, 0, "", 1},
      {ipnt_increment, 0, 1, -1, "", 1},    {ipnt_increment, 1, 1, 0.5, "", 1},
      {ipnt_increment, NaN, 1, 0.5, "", 1}, {ipnt_increment, 0, 1e12, 1, "", 1000000000001},
      {ipnt_list, 0, 0, 0, "1,2,3", 3},     {ipnt_list, 0, 0, 0, " , ", 1},
      {ipnt_constant, 0, 1, 0.25, "1,2", 1},
  };
  for (const Case& c : cases) {
    auto v = ValueOf(p.get());
    v->SetVariationType(c.Variant);
    v->SetIncrementStart(c.Start);
    v->SetIncrementEnd(c.End);
    v->SetIncrement(c.Step);
    v->SetInputValueList(QString::fromLatin1(c.List));
    // A count beyond the int range is expected to stop at INT_MAX instead of wrapping. The case up
    // to 1e12 by 1 reaches this limit.
    const long long expected = std::min<long long>(c.Count, INT_MAX);
    EXPECT_EQ(v->GetVariationCount(), expected) << int(c.Variant) << " " << c.Start << " " << c.Step;
  }
  auto list = ValueOf(p.get());
  list->SetVariationType(ipnt_list);
  list->SetInputValueList(QStringLiteral("1,2"));
  // The flag is set after list was made and before notCounted is. The first therefore still counts
  // its 2 items, while the second counts as a single variation with the same list.
  p->GetNumericDefinitions()->SetDoNotCountVariations(true);
  auto notCounted = ValueOf(p.get());
  notCounted->SetVariationType(ipnt_list);
  notCounted->SetInputValueList(QStringLiteral("1,2"));
  EXPECT_EQ(list->GetVariationCount(), 2);
  EXPECT_EQ(notCounted->GetVariationCount(), 1);
  auto text = DictText();
  auto t = ValueOf(text.get());
  t->SetVariationType(ipnt_list);
  t->SetInputValueList(QStringLiteral("Sand,Clay"));
  EXPECT_EQ(t->GetVariationCount(), 2);
}

TEST_F(InputValues, ValidationMessagesOfNumbersListsAndRanges) {
  TUserLanguageScope english(gstr_english);
  auto p = Numeric();
  p->SetDescription(QStringLiteral("Friction"));
  // Most messages open with the display name, a colon and an empty line. The range message does
  // not, because it names the parameter within its own sentence.
  const QString head = QStringLiteral("Friction [kN]:\r\n\r\n");
  struct Case {
    const char* Name;
    TInputPropertyVariationType Variant;
    const char* Input;
    double Start, End, Step;
    QString Expected;
  };
  // The limits are printed with the decimals of the definition and two blanks before and after the
  // first one. The comparison is exact, so these blanks count.
  const QString range = QStringLiteral(
      "The entered value for 'Friction [kN]' is outside the valid range of  0.0  to  10.0. Please check the entry.");
  // A list or a range reports the same range message as a single value as soon as one of its
  // numbers is outside: the 12 in "1,12", or the end 11 of the range 5 to 11. The end of a range
  // must be greater than its start, so 1 to 1 fails, and a step of 2 does not fit into 0 to 1.
  const QList<Case> cases{
      {"a value inside", ipnt_constant, "5", 0, 0, 0, {}},
      {"a malformed value is NaN, below the range", ipnt_constant, "5;", 0, 0, 0, range},
      {"outside", ipnt_constant, "10.5", 0, 0, 0, range},
      {"the limits belong to the range", ipnt_constant, "10", 0, 0, 0, {}},
      {"no value", ipnt_novalue, "", 0, 0, 0, {}},
      {"automatic", ipnt_auto, "", 0, 0, 0, {}},
      {"list with a semicolon", ipnt_list, "1;2", 0, 0, 0, head + QStringLiteral("The value list is empty or contains invalid characters.")},
      {"list outside", ipnt_list, "1,12", 0, 0, 0, range},
      {"range", ipnt_increment, "", 0, 1, 0.25, {}},
      {"range step too large", ipnt_increment, "", 0, 1, 2, head + QStringLiteral("The increment value is invalid.")},
      {"range step 0", ipnt_increment, "", 0, 1, 0, head + QStringLiteral("The increment value is invalid.")},
      {"range step negative", ipnt_increment, "", 0, 1, -1, {}},
      {"range reversed", ipnt_increment, "", 1, 1, 0.5, head + QStringLiteral("The maximum cannot be smaller or equal than the minimum!")},
      {"range outside", ipnt_increment, "", 5, 11, 1, range},
  };
  for (const Case& c : cases) {
    auto v = ValueOf(p.get());
    v->SetVariationType(c.Variant);
    // The same text goes into the input and into the list. The variant decides which of them is
    // checked, and the other has to be ignored.
    v->SetInputValue(QString::fromLatin1(c.Input));
    v->SetInputValueList(QString::fromLatin1(c.Input));
    v->SetIncrementStart(c.Start);
    v->SetIncrementEnd(c.End);
    v->SetIncrement(c.Step);
    EXPECT_EQ(Validate(v.get()), c.Expected) << c.Name;
  }
  // Without a default the new value stays empty, and an empty constant is an error of its own,
  // different from a number outside the range.
  p->GetNumericDefinitions()->SetWithoutDefaultValue(true);
  auto empty = ValueOf(p.get());
  EXPECT_EQ(Validate(empty.get()), head + QStringLiteral("A value must be entered."));
  // A value the user cannot edit, or cannot see because of a dependence, must not block with a
  // demand for input. AllowEdit is set back before the second check so that each condition is
  // shown to be enough alone.
  empty->AllowEdit = false;
  EXPECT_EQ(Validate(empty.get()), QString());
  empty->AllowEdit = true;
  empty->DependenceUnvisible = true;
  EXPECT_EQ(Validate(empty.get()), QString());
}

TEST_F(InputValues, RangeAndWarningMessagesCarryTheirThreeTextsInEnglishAndGerman) {
  auto p = Numeric();
  p->SetDescription(QStringLiteral("Reibung"));
  TGClass_InputPropertyNumeric* n = p->GetNumericDefinitions();
  // The two limits marked as excluded do not belong to their ranges, and the message shows this
  // with ">" or "<" before the number. So 0 is already an error, and 8 is still valid (up to 10)
  // but already a warning.
  n->SetMinValueExclude(true);
  n->SetMinValueWarning(2);
  n->SetMaxValueWarning(8);
  n->SetMaxValueWarningExclude(true);
  // The inputs "0" and "8" have no decimal sign, so they read the same under both number formats.
  // What changes between the languages is the message.
  struct Case {
    TResourceLanguage Language;
    bool German;
    const char* Input;
    QString Expected;
    bool Warning;
  };
  const QList<Case> cases{
      {gstr_english, false, "0",
       QStringLiteral("The entered value for 'Reibung [kN]' is outside the valid range of  >0.0  to  10.0. "
                      "Please check the entry."),
       false},
      {gstr_german, true, "0",
       QStringLiteral("Der eingegebene Wert für 'Reibung [kN]' liegt außerhalb des gültigen Bereiches von  >0,0  "
                      "bis  10,0. Bitte überprüfen Sie die Eingabe."),
       false},
      {gstr_english, false, "8",
       QStringLiteral("The entered value for 'Reibung [kN]' is outside the recommended range of  2.0  to  <8.0. "
                      "Please check the entry."),
       true},
      {gstr_german, true, "8",
       QStringLiteral("Der eingegebene Wert für 'Reibung [kN]' liegt außerhalb des üblichen Bereiches von  2,0  "
                      "bis  <8,0. Bitte prüfen Sie nochmals die Eingabe."),
       true},
  };
  for (const Case& c : cases) {
    // Language and number format are separate settings. The first selects the wording, the second
    // the decimal sign of the limits, so both have to be switched for a German message with "0,0".
    TUserLanguageScope language(c.Language);
    SetFormatSettings(c.German ? TFormatSettings::German() : TFormatSettings::English());
    auto v = ValueOf(p.get());
    v->SetInputValue(QString::fromLatin1(c.Input));
    // The flag asks for the check against the recommended range. Raising the warning clears it, so
    // the user can accept the value on the next attempt. An error outside the valid range leaves
    // it set.
    v->CheckWarning = true;
    bool warning = false;
    EXPECT_EQ(Validate(v.get(), &warning), c.Expected);
    EXPECT_EQ(warning, c.Warning);
    // A shown warning is not raised again.
    EXPECT_EQ(v->CheckWarning, !c.Warning);
  }
  // The last case leaves the German format behind, and the settings do not belong to this test
  // alone.
  SetFormatSettings(TFormatSettings::English());
}

TEST_F(InputValues, TheSeriesRuleComparesWithThePreviousSection) {
  TUserLanguageScope english(gstr_english);
  auto p = Numeric();
  auto previous = ValueOf(p.get());
  previous->SetInputValue(QStringLiteral("5"));
  // Msg is the number of the resource text that the failed rule reports, and 0 means that no
  // message is set.
  struct Case {
    TPropRefSeriesValueCheck Check;
    const char* Input;
    quint16 Msg;  // 0: passes
  };
  // The previous section has 5. The variants with "equal" accept another 5 and the strict ones
  // refuse it. An input that is no number passes, since there is nothing to compare; reporting it
  // is left to the validation of the value itself.
  const QList<Case> cases{
      {prrsvch_decrease_equal, "5", 0},    {prrsvch_decrease_equal, "6", 4329}, {prrsvch_decrease_equal, "4", 0},
      {prrsvch_increase_equal, "4", 4328}, {prrsvch_increase, "5", 4324},       {prrsvch_decrease, "5", 4325},
      {prrsvch_increase, "6", 0},          {prrsvch_increase, "x", 0},          {prrsvch_none, "1", 0},
  };
  for (const Case& c : cases) {
    auto v = ValueOf(p.get());
    v->SetInputValue(QString::fromLatin1(c.Input));
    v->SeriesValueCheck = c.Check;
    TTG_ValidInfo info;
    EXPECT_EQ(v->CheckSeriesValueAgainst(previous.get(), info), c.Msg == 0) << int(c.Check) << c.Input;
    EXPECT_EQ(info.ErrorMessage, c.Msg ? QStringLiteral("Load [kN]:\r\n\r\n") + ResStr(c.Msg) : QString());
    // The first section of a series has no predecessor, and any rule then passes. info may still
    // hold the message of the call before, so the result alone is checked here.
    EXPECT_TRUE(v->CheckSeriesValueAgainst(nullptr, info));
  }
}

TEST_F(InputValues, PickupItemsOfNumbersTextsAndDictionaries) {
  auto p = Numeric();
  // The enumeration is set on the alternative definition, so the value must be made for {US} to
  // offer a pickup. The items are separated by line breaks here and by commas in the value list.
  p->GetNumericsDefinitions()->Definitions().first()->SetEnumeration(QStringLiteral("0.1\r\n0.2"));
  auto v = ValueOf(p.get(), QStringLiteral("{US}"));
  EXPECT_EQ(v->GetPropertyValueInputType(), ipft_numericPickup);
  v->SetVariationType(ipnt_list);
  EXPECT_EQ(v->GetPropertyValueInputType(), ipft_numericPickupList);
  // With false, all items are taken over, not just the default ones.
  v->SelectAllOrDefaultPickupItems(false);
  EXPECT_EQ(v->InputValueList(), u"0.1,0.2");

  auto text = DictText();
  text->GetStringDefinitions()->SetDefaultValue(QStringLiteral("Clay"));
  auto t = ValueOf(text.get());
  t->SetVariationType(ipnt_list);
  EXPECT_EQ(t->GetPropertyValueInputType(), ipft_stringPickupList);
  // The list starts with the default text of the definition, before any item has been picked.
  EXPECT_EQ(t->InputValueList(), u"Clay");
  t->SelectAllOrDefaultPickupItems(false);
  EXPECT_EQ(t->InputValueList(), u"Sand,Clay");
  // The codes come in the order of the texts in the list, so "Sand,Clay" gives "S,T".
  // StringValueListOK gives 0 for a good list, 1 for an empty one and 2 for a text that is not
  // among the items.
  EXPECT_EQ(t->GetCodesForStringValueList(), u"S,T");
  EXPECT_EQ(t->StringValueListOK(), 0);
  // Writing and reading the XML element is less strict: there the text "sand" finds the code S,
  // and the code "t" finds the text Clay.
  t->SetInputValueList(QStringLiteral("sand"));  // pickup texts compare exactly
  EXPECT_EQ(t->StringValueListOK(), 2);
  t->SetInputValueList(QString());
  EXPECT_EQ(t->StringValueListOK(), 1);

  // A handler takes the lists over.
  int calls = 0;
  // Once a handler is set, it alone is responsible for filling the list. This one only counts its
  // calls, so the list stays empty as it was set above, where the built-in selection would have
  // entered "Sand,Clay".
  t->FOnGetPossiblePickupItems = [&](TG_Quarlo*, TInputPropertyVariationType variation) {
    ++calls;
    EXPECT_EQ(variation, ipnt_listAllButton);
  };
  t->SelectAllOrDefaultPickupItems(false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->InputValueList(), QString());
}

// A number has its value before type and unit, a text has its type before the value. Readers of
// the element may not care, but the comparison with the expected text does.
TEST_F(InputValues, TheParameterElementWritesItsAttributesInTheirOrder) {
  auto num = Numeric();
  auto text = DictText();
  auto simple = TGClass_InputProperty::CreateRoot();
  simple->SetPropertyGUID(QStringLiteral("{S}"));
  simple->SetXMLName(QStringLiteral("note"));
  simple->SetPropertyType(iptp_text);
  simple->GetStringDefinitions()->SetPropertyType(tipt_Simple);
  auto file = TGClass_InputProperty::CreateRoot();
  file->SetPropertyGUID(QStringLiteral("{F}"));
  file->SetXMLName(QStringLiteral("file"));
  file->SetPropertyType(iptp_filename);
  auto date = TGClass_InputProperty::CreateRoot();
  date->SetPropertyGUID(QStringLiteral("{D}"));
  date->SetXMLName(QStringLiteral("day"));
  date->SetPropertyType(iptp_date);
  // UseInName adds the attribute use-in-object-ids and is left out when false, whereas auto is
  // always written. An automatic value still writes its value attribute, even if it is empty.
  struct Case {
    TGClass_InputProperty* Definition;
    TInputPropertyVariationType Variant;
    const char* Input;
    const char* List;
    bool UseInName, Automatic;
    const char* Expected;
  };
  // A list of one item is written as a plain value, with its blanks, and without a variation.
  // Range numbers are rounded to the one decimal of the definition: 1.25 becomes "1.3" and 0.25
  // becomes "0.3". Writing does not validate, so 12.5 goes out although the maximum is 10. A
  // statistic carries neither value nor variation, an empty file name becomes "noValue" without a
  // type, and a date has no more than the common attributes.
  const QList<Case> cases{
      {num.get(), ipnt_constant, "12.5", "", false, false,
       R"(<parameter guid="{P}" name="load" auto="false" value="12.5" type="float" unit="kN"/>)"},
      {num.get(), ipnt_constant, "", "", true, true,
       R"(<parameter guid="{P}" name="load" use-in-object-ids="yes" auto="true" value="" type="float" unit="kN"/>)"},
      {num.get(), ipnt_list, "", " 3 ", false, false,
       R"(<parameter guid="{P}" name="load" auto="false" value=" 3 " type="float" unit="kN"/>)"},
      {num.get(), ipnt_list, "", "1,2", false, false,
       R"(<parameter guid="{P}" name="load" auto="false" variation="values" values="1,2" type="float" unit="kN"/>)"},
      {num.get(), ipnt_increment, "", "", false, false,
       R"(<parameter guid="{P}" name="load" auto="false" variation="range" min-value="0.0" max-value="1.3" inc-value="0.3" type="float" unit="kN"/>)"},
      {num.get(), ipnt_novalue, "", "", false, false,
       R"(<parameter guid="{P}" name="load" auto="false" variation="noValue" type="float" unit="kN"/>)"},
      {num.get(), ipnt_auto, "", "", false, false,
       R"(<parameter guid="{P}" name="load" auto="false" variation="auto" type="float" unit="kN"/>)"},
      {num.get(), ipnt_statistic, "1", "", false, false,
       R"(<parameter guid="{P}" name="load" auto="false" type="float" unit="kN"/>)"},
      {simple.get(), ipnt_constant, "a \"b\"", "", false, false,
       R"(<parameter guid="{S}" name="note" auto="false" type="string" value="a &quot;b&quot;"/>)"},
      {simple.get(), ipnt_list, "", "x,y", false, false,
       R"(<parameter guid="{S}" name="note" auto="false" type="string" variation="values" values="x,y"/>)"},
      {text.get(), ipnt_constant, "sand", "", false, false,
       R"(<parameter guid="{T}" name="soil" auto="false" type="enum" value="S"/>)"},
      {text.get(), ipnt_list, "", "Sand,Clay", false, false,
       R"(<parameter guid="{T}" name="soil" auto="false" type="enum" variation="values" values="S,T"/>)"},
      {text.get(), ipnt_list, "", "Clay", false, false,
       R"(<parameter guid="{T}" name="soil" auto="false" type="enum" value="T"/>)"},
      {text.get(), ipnt_novalue, "", "", false, false,
       R"(<parameter guid="{T}" name="soil" auto="false" type="enum" variation="noValue"/>)"},
      {file.get(), ipnt_constant, "in.dat", "", false, false,
       R"(<parameter guid="{F}" name="file" auto="false" type="string" value="in.dat"/>)"},
      {file.get(), ipnt_constant, "", "", false, false,
       R"(<parameter guid="{F}" name="file" auto="false" variation="noValue"/>)"},
      {date.get(), ipnt_constant, "2026-01-01", "", false, false, R"(<parameter guid="{D}" name="day" auto="false"/>)"},
  };
  for (const Case& c : cases) {
    auto v = ValueOf(c.Definition);
    v->SetVariationType(c.Variant);
    v->SetInputValue(QString::fromUtf8(c.Input));
    v->SetInputValueList(QString::fromUtf8(c.List));
    // All cases get the same range, which shows that no variant except ipnt_increment writes it.
    v->SetIncrementStart(0);
    v->SetIncrementEnd(1.25);
    v->SetIncrement(0.25);
    v->SetUseInAnalysisName(c.UseInName);
    v->SetAutomaticValue(c.Automatic);
    EXPECT_EQ(Element(*v), QString::fromUtf8(c.Expected));
  }
}

// Attributes is pasted as it stands into a parameter element. The fields after it are the state
// expected once the element has been read, not input.
struct ReadCase {
  const char* Name;
  const char* Attributes;
  TInputPropertyVariationType Variant;
  const char* Input;
  const char* List;
  double Start, End, Step;
};

TEST_F(InputValues, TheParameterElementIsReadBackFromAnyOutsideInputWithoutRaising) {
  // The value starts as a statistic with input "old" and list "old" and the range 9 to 9 by 9.
  const QList<ReadCase> cases{
      {"constant", R"(value="12.5")", ipnt_constant, "12.5", "old", 9, 9, 9},
      {"constant from values", R"(values="7")", ipnt_constant, "7", "old", 9, 9, 9},
      {"one item of VALUES", R"(variation="VALUES" values=" 7 ")", ipnt_constant, " 7 ", " 7 ", 9, 9, 9},
      {"a list", R"(variation="values" values="1,2")", ipnt_list, "old", "1,2", 9, 9, 9},
      {"a list in value", R"(variation="values" value="1,2")", ipnt_list, "old", "1,2", 9, 9, 9},
      {"an empty list", R"(variation="values")", ipnt_list, "old", "", 9, 9, 9},
      {"a list of blanks", R"(variation="values" values=" , ,")", ipnt_list, "old", " , ,", 9, 9, 9},
      {"range", R"(variation="Range" min-value="0" max-value="1,5" inc-value="0.25")", ipnt_increment, "old",
       "old", 0, 1.5, 0.25},
      {"malformed range", R"(variation="range" min-value="x" inc-value="1e999")", ipnt_increment, "old", "old",
       NaN, NaN, NaN},
      {"no value", R"(variation="noValue" value="3")", ipnt_novalue, "old", "old", 9, 9, 9},
      {"auto", R"(variation="AUTO")", ipnt_auto, "old", "old", 9, 9, 9},
      {"unknown variation", R"(variation="spline" value="3")", ipnt_constant, "3", "old", 9, 9, 9},
      {"empty variation", R"(variation="")", ipnt_constant, "", "old", 9, 9, 9},
      {"malformed number", R"(value="1..2e")", ipnt_constant, "1..2e", "old", 9, 9, 9},
      {"other attributes only", R"(guid="{X}" unit="m")", ipnt_constant, "", "old", 9, 9, 9},
      {"no attributes", "", ipnt_statistic, "old", "old", 9, 9, 9},
  };
  auto p = Numeric();
  for (const ReadCase& c : cases) {
    // Reading must not depend on a definition, so each element is also read into a value that has
    // none.
    for (bool withDefinition : {true, false}) {
      auto v = withDefinition ? ValueOf(p.get()) : TGClass_InputPropertyValue::CreateRoot();
      // ValueOf() has already filled in defaults. They are replaced by recognisable contents, so
      // that a field left alone can be told from one that was read.
      v->SetVariationType(ipnt_statistic);
      v->SetInputValue(QStringLiteral("old"));
      v->SetInputValueList(QStringLiteral("old"));
      v->SetIncrementStart(9);
      v->SetIncrementEnd(9);
      v->SetIncrement(9);
      auto tree = TGClass_QuarloTree::CreateRoot();
      tree->LoadXMLText(QByteArray("<parameter ") + c.Attributes + "/>");
      ASSERT_NO_THROW(v->ContentFromXMLValue(tree->RootNode())) << c.Name;
      EXPECT_EQ(v->VariationType(), c.Variant) << c.Name;
      EXPECT_EQ(v->InputValue(), QString::fromLatin1(c.Input)) << c.Name;
      EXPECT_EQ(v->InputValueList(), QString::fromLatin1(c.List)) << c.Name;
      EXPECT_TRUE(KelvorSameNumber(v->IncrementStart(), c.Start)) << c.Name;
      EXPECT_TRUE(KelvorSameNumber(v->IncrementEnd(), c.End)) << c.Name;
      EXPECT_TRUE(KelvorSameNumber(v->Increment(), c.Step)) << c.Name;
      // Whatever was read, such as a NaN range or the text "1..2e", the count and the validation
      // must be able to work with it. Their results do not matter here.
      EXPECT_NO_THROW(v->GetVariationCount());
      TTG_ValidInfo info;
      EXPECT_NO_THROW(v->ClassIsValid(v.get(), info));
    }
  }
  auto v = ValueOf(p.get());
  // A missing node is accepted as well.
  EXPECT_NO_THROW(v->ContentFromXMLValue(nullptr));
}

TEST_F(InputValues, WrittenElementsReadBackToTheirVariantsAndDictionaryCodesToTheirTexts) {
  auto num = Numeric();
  for (TInputPropertyVariationType variant : {ipnt_constant, ipnt_list, ipnt_increment, ipnt_novalue, ipnt_auto}) {
    auto written = ValueOf(num.get());
    written->SetVariationType(variant);
    // Every variant gets the same input, list and range, so the variation type alone decides what
    // is written.
    written->SetInputValue(QStringLiteral("4.5"));
    written->SetInputValueList(QStringLiteral("1,2,3"));
    written->SetIncrementStart(1);
    written->SetIncrementEnd(2);
    // The numbers must survive being written with one decimal. A step of 0.25 would go out as 0.3,
    // and the range 1 to 2 would then count 4 variations instead of 5. With 0.5 both sides count
    // 3.
    written->SetIncrement(0.5);
    auto tree = TGClass_QuarloTree::CreateRoot();
    tree->LoadXMLText(Element(*written).toUtf8());
    auto read = ValueOf(num.get());
    read->ContentFromXMLValue(tree->RootNode());
    EXPECT_EQ(read->VariationType(), variant);
    EXPECT_EQ(read->GetVariationCount(), written->GetVariationCount()) << int(variant);
    if (variant == ipnt_constant) {
      EXPECT_EQ(read->InputValue(), u"4.5");
    }
    if (variant == ipnt_list) {
      EXPECT_EQ(read->InputValueList(), u"1,2,3");
    }
  }
  auto text = DictText();
  auto v = ValueOf(text.get());
  auto tree = TGClass_QuarloTree::CreateRoot();
  tree->LoadXMLText(R"(<parameter type="enum" value="t"/>)");
  v->ContentFromXMLValue(tree->RootNode());
  EXPECT_EQ(v->InputValue(), u"Clay");
  // A code that the dictionary does not know is kept as the input instead of being dropped, so
  // nothing from the element is lost. The same tree is used again; loading replaces its earlier
  // content.
  tree->LoadXMLText(R"(<parameter type="enum" value="X"/>)");
  v->ContentFromXMLValue(tree->RootNode());
  EXPECT_EQ(v->InputValue(), u"X");
}

}  // namespace
