// Selectors and pre-selections: the expression with its parameter, the stored forms of
// number and date parameters and their display in the user's locale, the text tests, the
// quick-view protocol, LOOP selections, the values that depend on the owner, and the stored
// form of a pre-selection.
#include <gtest/gtest.h>

#include <cmath>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Selectors.h"
#include "SoilDictionaryTestSupport.h"
#include "support/TestSupport.h"

// Owners from libraries above this one, by the names the identifier tables give them. Each
// holds a pre-selection, as the real ones do.
#define SELECTOR_TEST_OWNER(Name)                                            \
  class Name : public TG_Quarlo {                                            \
    QUARLO_CLASS(Name, TG_Quarlo)                                            \
    QUARLO_PROPERTIES((Child, 1, PreSelection, TGClass_PreSelection))        \
                                                                             \
   protected:                                                                \
    Name() = default;                                                        \
  };
namespace {
// The unnamed namespace gives these classes internal linkage, so they cannot clash at link time
// with library classes of the same names. Their constructors are protected, so the tests get
// instances through CreateRoot.
SELECTOR_TEST_OWNER(TGClass_QXChartDrawSeries)     // 314
SELECTOR_TEST_OWNER(TGClass_QXTimeLineDrawSeries)  // 382
SELECTOR_TEST_OWNER(TGClass_ReportDataSource)      // 245
SELECTOR_TEST_OWNER(TGClass_DataSeqParam)          // 126
SELECTOR_TEST_OWNER(TGClass_GQQuery)               // 416
SELECTOR_TEST_OWNER(TQOM_Elementar)                // 1168
SELECTOR_TEST_OWNER(TGClass_GraphicElementar)      // 110
}  // namespace

namespace {

// gtest builds a new fixture for each test, so selectors added to Pre in one test do not reach the
// next. UserLanguage is global and outlives the fixture, which is why it is saved and put back.
class Selectors : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    // The graphic element is found by its registered class (the others by identifier).
    RegisterQuarloClassTable({{TGClass_GraphicElementar::StaticClass()}});
    // Needed before names and hints are compared: ResStr, for instance, finds its text by number
    // among the loaded resources.
    LoadAllStringResources();
    FOldLanguage = UserLanguage;
    UserLanguage = gstr_english;
    Pre = TGClass_PreSelection::CreateRoot();
  }
  void TearDown() override { UserLanguage = FOldLanguage; }

  // The arguments come in another order than in AddSelector, so that the often empty ones can be
  // left out. Add("$N$ > %NUMERICPARAM", "1", "Limit") becomes AddSelector("Limit", "$N$ >
  // %NUMERICPARAM", "", "1"). The selector joins Pre, so a test may add several and they count in
  // list order.
  TGClass_Selector* Add(const char* AMacro, const char* AParam = "", const char* AName = "",
                        const char* AObject = "") {
    return Pre->Selectors()->AddSelector(QString::fromUtf8(AName), QString::fromUtf8(AMacro),
                                         QString::fromUtf8(AObject), QString::fromUtf8(AParam));
  }

  TQuarloPtr<TGClass_PreSelection> Pre;
  // The initial value matters if SetUp ends before it saves the language: gtest still runs
  // TearDown after a fatal failure, which then writes a defined value.
  TResourceLanguage FOldLanguage = gstr_english;
};

// One row: a selector built from Macro with Param as its stored parameter must report Type and
// give Expression.
struct TExpressionCase {
  const char* Macro;
  const char* Param;
  TSelectorParamType Type;
  const char* Expression;
};

// The mark in the macro decides the type, not the look of the value, and upper or lower case does
// not matter. A number goes in bare, text and dates go in between apostrophes: "$D$ >= %DateParam"
// with 20240131 gives "$D$ >= '20240131'". With several marks numeric comes before string and
// string before date; the marks of the other types stay in the text as they are.
TEST_F(Selectors, ExpressionPutsTheParameterInPlaceOfTheMarkOfItsType) {
  const TExpressionCase cases[] = {
      {"$NO3$ > %NUMERICPARAM", "10.5", tspt_numeric, "$NO3$ > 10.5"},
      {"$X$ = %stringparam", "ABC", tspt_string, "$X$ = 'ABC'"},
      {"$D$ >= %DateParam", "20240131", tspt_date, "$D$ >= '20240131'"},
      // Both marks: numeric wins, and only its mark is replaced.
      {"$A$ = %STRINGPARAM AND $B$ > %NUMERICPARAM", "3", tspt_numeric, "$A$ = %STRINGPARAM AND $B$ > 3"},
      {"$A$ = %STRINGPARAM OR $B$ = %DATEPARAM", "x", tspt_string, "$A$ = 'x' OR $B$ = %DATEPARAM"},
      // Every occurrence of the mark.
      {"$A$ = %STRINGPARAM OR $B$ = %STRINGPARAM", "q", tspt_string, "$A$ = 'q' OR $B$ = 'q'"},
      {"$NO3$ > 10", "7", tspt_without, "$NO3$ > 10"},
      {"", "", tspt_without, ""},
      // A text value is one literal: an apostrophe inside cannot end it.
      {"$X$ = %STRINGPARAM", "a' OR 'b", tspt_string, "$X$ = 'a'' OR ''b'"},
  };
  for (const TExpressionCase& c : cases) {
    TGClass_Selector* s = Add(c.Macro, c.Param);
    EXPECT_EQ(s->ParamType(), c.Type) << c.Macro;
    // A stored parameter alone does not count: the row with "7" has no mark in its macro, so
    // HasParam is false and the 7 does not appear in the expression.
    EXPECT_EQ(s->HasParam(), c.Type != tspt_without) << c.Macro;
    EXPECT_EQ(s->Expression(), QString::fromUtf8(c.Expression)) << c.Macro;
  }
}

// Since a numeric value goes into the expression without apostrophes, text that is not wholly a
// number must not get there. "1 OR 1=1" gives "> 0", not "> 1 OR 1=1", and "10,5" gives 0 rather
// than 10, because the stored form uses a point.
TEST_F(Selectors, ANumericParameterThatIsNoNumberReadsAsZeroWithoutAnErrorAndTheTextTestsStillAnswer) {
  for (const char* value : {"1 OR 1=1", "", "10,5"}) {
    TGClass_Selector* s = Add("$A$ HAS %ANY AND $N$ > %NUMERICPARAM", value);
    // ErrorOf wraps the evaluation and must give 0, so a bad parameter neither raises an error nor
    // stops the expression from being built.
    EXPECT_EQ(ErrorOf([&] { EXPECT_EQ(s->Expression(), QStringLiteral("$A$ HAS %ANY AND $N$ > 0")) << value; }), 0)
        << value;
    EXPECT_TRUE(s->ContainsHasAny()) << value;
    EXPECT_FALSE(s->ContainsHasLoop()) << value;
    EXPECT_DOUBLE_EQ(s->ParamAsNumber(), 0.0) << value;
  }
  TStringList list;
  EXPECT_EQ(ErrorOf([&] { Pre->AddSelectorsToList(list); }), 0);
  // The loop added its three selectors to the same Pre, and all have an expression that is not
  // empty, so the list gets three lines even though none of the values was a number.
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], QStringLiteral("$A$ HAS %ANY AND $N$ > 0"));
}

TEST_F(Selectors, NumberAndDateParametersAreStoredInFixedForms) {
  TGClass_Selector* s = Add("$N$ > %NUMERICPARAM");
  // The setter writes the number with a decimal point. Reading back gives 0 for text it cannot
  // parse, so a caller cannot tell a bad parameter from a stored zero by ParamAsNumber alone.
  s->SetParamAsNumber(12.25);
  EXPECT_EQ(s->SelectorDefaultParam(), QStringLiteral("12.25"));
  EXPECT_DOUBLE_EQ(s->ParamAsNumber(), 12.25);
  for (const char* bad : {"12,5", "abc", ""}) {
    s->SetSelectorDefaultParam(QString::fromUtf8(bad));
    EXPECT_DOUBLE_EQ(s->ParamAsNumber(), 0.0) << bad;
  }

  // Dates are stored as eight digits, year, month, day: 7 March 2024 becomes "20240307".
  TDateTime date = 0;
  ASSERT_TRUE(TryEncodeDate(2024, 3, 7, date));
  s->SetParamAsDate(date);
  EXPECT_EQ(s->SelectorDefaultParam(), QStringLiteral("20240307"));
  EXPECT_DOUBLE_EQ(s->ParamAsDate(), date);
  // Apostrophes around the stored digits are accepted on reading, so a date that was saved as a
  // quoted literal gives the same day.
  s->SetSelectorDefaultParam(QStringLiteral("'20240307'"));
  EXPECT_DOUBLE_EQ(s->ParamAsDate(), date);
  // The separators in "2024-03-07" do not fit the stored form, and "20241340" has the right length
  // but names month 13 and day 40. Both read as 0, as do other text and an empty parameter.
  for (const char* bad : {"2024-03-07", "20241340", "x", ""}) {
    s->SetSelectorDefaultParam(QString::fromUtf8(bad));
    EXPECT_DOUBLE_EQ(s->ParamAsDate(), 0.0) << bad;
  }
}

// The bool parameter chooses the locale, true for German. Format settings are global to the
// process, so the former ones are kept in FOld and put back after each run.
class SelectorFrameText : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    FOld = FormatSettings();
    SetFormatSettings(GetParam() ? TFormatSettings::German() : TFormatSettings::English());
    // Follows SetFormatSettings here and in TearDown: the date order has to be set up again
    // whenever the settings are exchanged, or dates would be shown in the order of the previous
    // locale.
    InitLocaleDateOrder();
  }
  void TearDown() override {
    SetFormatSettings(FOld);
    InitLocaleDateOrder();
  }
  TFormatSettings FOld;
};

// Without the name function gtest would number the runs; with it they end in /English and /German,
// so a failure names its locale.
INSTANTIATE_TEST_SUITE_P(Locales, SelectorFrameText, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

// The stored parameter is the same in both locales and only its display changes, by the type of
// the mark. "10.5" under a numeric mark is shown as "10,5" in German, while "1.5" under a string
// mark keeps its point, although it looks like a number.
TEST_P(SelectorFrameText, TheParameterIsShownInTheUsersLocale) {
  const bool german = GetParam();
  auto pre = TGClass_PreSelection::CreateRoot();
  TGClass_Selector* number = pre->Selectors()->AddSelector({}, QStringLiteral("$N$ > %NUMERICPARAM"), {},
                                                           QStringLiteral("10.5"));
  EXPECT_EQ(number->GetParamFrameText(), german ? QStringLiteral("10,5") : QStringLiteral("10.5"));
  TGClass_Selector* date = pre->Selectors()->AddSelector({}, QStringLiteral("$D$ = %DATEPARAM"), {},
                                                         QStringLiteral("20240307"));
  EXPECT_EQ(date->GetParamFrameText(), german ? QStringLiteral("07.03.2024") : QStringLiteral("03/07/2024"));
  TGClass_Selector* text = pre->Selectors()->AddSelector({}, QStringLiteral("$T$ = %STRINGPARAM"), {},
                                                         QStringLiteral("1.5"));
  EXPECT_EQ(text->GetParamFrameText(), QStringLiteral("1.5"));
}

// Blanks around the object name do not count: "   " is as undefined as an empty name, and " NO3 "
// is treated like "NO3". An undefined object also counts as a data type selection, so callers that
// need a named type must ask both methods.
TEST_F(Selectors, SelectionObjectAndTextTests) {
  struct TCase {
    const char* Object;
    bool Undefined;
    bool DataType;
  } objects[] = {{"", true, true}, {"   ", true, true}, {"NO3", false, true}, {" NO3 ", false, true},
                 {"SCHICHT", false, false}, {"AB", false, false}};
  for (const TCase& c : objects) {
    TGClass_Selector* s = Add("$A$ > 1", "", "", c.Object);
    EXPECT_EQ(s->UndefinedObject(), c.Undefined) << c.Object;
    EXPECT_EQ(s->IsDataTypeSelection(), c.DataType) << c.Object;
  }
  // HasAny needs both HAS and %ANY, in either case: HAS with a value list and "= %ANY" do not
  // qualify. HASLOOP is told apart from HAS.
  struct TText {
    const char* Macro;
    bool HasAny;
    bool HasLoop;
  } texts[] = {{"$A$ has %any", true, false},
               {"$A$ HAS ('x')", false, false},
               {"$A$ = %ANY", false, false},
               {"$A$ hasloop ('x','y')", false, true},
               {"$A$ HAS %STRINGPARAM", true, false}};  // the value below brings "%ANY"
  for (const TText& c : texts) {
    // All rows get the parameter "%ANY", but only the last macro has a mark to take it. In the
    // others the macro text alone decides, which shows that an unused parameter does not influence
    // the tests.
    TGClass_Selector* s = Add(c.Macro, "%ANY");
    EXPECT_EQ(s->ContainsHasAny(), c.HasAny) << c.Macro;
    EXPECT_EQ(s->ContainsHasLoop(), c.HasLoop) << c.Macro;
  }
}

// The answer is looked up at each call and not kept in the selector: the same selector turns from
// false to true once the dictionary is registered, without being touched.
TEST_F(Selectors, HasDictionaryAsksTheLoadedDictionariesOnly) {
  TGClass_Selector* s = Add("$A$ = %STRINGPARAM");
  s->SetSelectorDictionary(QStringLiteral("%IMDSOIL"));
  // The registration is global, so it is emptied first; a dictionary left by an earlier test would
  // make the next check fail.
  FreeDictionaryRegistrationRoot();
  EXPECT_FALSE(s->HasDictionary());
  RegistrationWithSoilDictionary(QStringLiteral(","));
  EXPECT_TRUE(s->HasDictionary());
  s->SetSelectorDictionary(QStringLiteral("%imdsoil"));
  EXPECT_TRUE(s->HasDictionary());
  s->SetSelectorDictionary(QStringLiteral("NOTLOADED"));
  EXPECT_FALSE(s->HasDictionary());
  s->SetSelectorDictionary(QString());
  EXPECT_FALSE(s->HasDictionary());
  // Frees the registration again so that later tests in this process do not find the soil
  // dictionary by accident.
  FreeDictionaryRegistrationRoot();
}

TEST_F(Selectors, QuickViewSelectorsAreListedAndTakeANewValueByName) {
  TGClass_Selector* plain = Add("$A$ > 1", "", "Depth");
  TGClass_Selector* param = Add("$N$ > %NUMERICPARAM", "1", "Limit");
  // Differs from "Limit" only in case. Both stay separate entries in the list of names, yet a
  // change by name reaches both.
  TGClass_Selector* whole = Add("$B$ = 'x'", "", "limit");
  param->SetAllowQuickConfig(true);
  whole->SetAllowQuickConfig(true);

  // A null list is allowed when the caller wants just the yes or no.
  EXPECT_TRUE(Pre->HasQVSelectors(nullptr));
  TStringList names;
  EXPECT_TRUE(Pre->HasQVSelectors(&names));
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names[0], QStringLiteral("Limit"));
  // The list carries the selector itself beside its name, so a caller can tell entries apart whose
  // names differ only in case.
  EXPECT_EQ(names.Objects(0), param);
  EXPECT_EQ(names.Objects(1), whole);

  // An unknown name and a selector that is no quick-view selector change nothing.
  EXPECT_FALSE(Pre->HasChangedQVSelectors(QStringLiteral("Other"), QStringLiteral("5")));
  // "Depth" exists, but quick configuration was not allowed for it, so it is treated like an
  // unknown name.
  EXPECT_FALSE(Pre->HasChangedQVSelectors(QStringLiteral("Depth"), QStringLiteral("5")));
  EXPECT_EQ(plain->ExpressionMacro(), QStringLiteral("$A$ > 1"));
  EXPECT_EQ(param->SelectorDefaultParam(), QStringLiteral("1"));

  // The name ignores case; with a parameter the value is the parameter, else the macro.
  EXPECT_TRUE(Pre->HasChangedQVSelectors(QStringLiteral("LIMIT"), QStringLiteral("5")));
  // One call changed both selectors named "limit". This one has a mark, so its parameter went from
  // 1 to 5; the other has none, so its whole macro "$B$ = 'x'" was replaced by "5".
  EXPECT_EQ(param->Expression(), QStringLiteral("$N$ > 5"));
  EXPECT_EQ(whole->ExpressionMacro(), QStringLiteral("5"));
  // The same value again still counts.
  EXPECT_TRUE(Pre->HasChangedQVSelectors(QStringLiteral("Limit"), QStringLiteral("5")));

  auto none = TGClass_PreSelection::CreateRoot();
  none->Selectors()->AddSelector(QStringLiteral("x"), QStringLiteral("$A$ > 1"));
  TStringList empty;
  EXPECT_FALSE(none->HasQVSelectors(&empty));
  EXPECT_EQ(empty.Count(), 0);
}

TEST_F(Selectors, AddSelectorsToListAndRelatedSelection) {
  // Without selectors there is no relation to any table, so the answer is false; compare the
  // selector with an empty object below, which relates to all of them.
  EXPECT_FALSE(Pre->HasRelatedSelection(QStringLiteral("NO3")));
  Add("$A$ > 1", "", "", "NO3");
  Add("", "", "", "");  // empty expression: not listed, but it applies to every table
  Add("$X$ = %STRINGPARAM", "v", "", "SO4");
  TStringList list;
  // An entry from before the call shows that AddSelectorsToList appends and does not clear the
  // list: one kept line and two expressions make three.
  list.Add(QStringLiteral("kept"));
  Pre->AddSelectorsToList(list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[1], QStringLiteral("$A$ > 1"));
  EXPECT_EQ(list[2], QStringLiteral("$X$ = 'v'"));
  EXPECT_TRUE(Pre->HasRelatedSelection(QStringLiteral("anything")));

  // A new pre-selection is needed here, because the selector without an object in Pre already
  // answers true for every name.
  auto typed = TGClass_PreSelection::CreateRoot();
  typed->Selectors()->AddSelector({}, QStringLiteral("$A$ > 1"), QStringLiteral("NO3"));
  EXPECT_TRUE(typed->HasRelatedSelection(QStringLiteral("no3")));
  EXPECT_FALSE(typed->HasRelatedSelection(QStringLiteral("SO4")));
}

// Each expected line is a macro, a tab and one value, the form that SetLOOPSelection takes apart
// again.
struct TLoopCase {
  const char* Macro;
  QStringList Lines;  // empty: no LOOP selection
};

// The one character before HASLOOP and the word itself give way to " HAS %STRINGPARAM", and one
// line is made per value: "$A$ HASLOOP ('x','y')" gives "$A$ HAS %STRINGPARAM", tab, x and the
// same with y. Without parentheses a single quoted text is split at its commas and an empty last
// part is dropped, so 'x, y,' gives x and y. Values without apostrophes or an open parenthesis
// make it no LOOP selection.
TEST_F(Selectors, LoopSelectionsReadTheirValueList) {
  const QString has = QStringLiteral(" HAS %STRINGPARAM\t");
  const TLoopCase cases[] = {
      {"$A$ HASLOOP ('x','y')", {"$A$" + has + "x", "$A$" + has + "y"}},
      {"$A$ HASLOOP 'x, y,'", {"$A$" + has + "x", "$A$" + has + "y"}},
      {"$A$ hasloop ('one, two')", {"$A$" + has + "one, two"}},  // two apostrophes: one value
      {"$A$ HASLOOP   ( 'p' , 'q' )", {"$A$" + has + "p", "$A$" + has + "q"}},
      {"$A$  HASLOOP ('x')", {"$A$ " + has + "x"}},  // only the one character before goes
      {"$A$ HASLOOP x", {}},
      {"$A$ HASLOOP ('x'", {}},
      {"$A$ HAS ('x','y')", {}},
  };
  for (const TLoopCase& c : cases) {
    auto pre = TGClass_PreSelection::CreateRoot();
    TGClass_Selector* first = pre->Selectors()->AddSelector({}, QString::fromUtf8(c.Macro));
    // A valid LOOP selection in second place. For the rows without lines the result must still be
    // null, so the search may not go on to this selector.
    pre->Selectors()->AddSelector({}, QStringLiteral("$B$ HASLOOP ('z')"));
    auto loop = TGClass_StringList::CreateRoot();
    // The values are appended behind what the list holds, which is why the comparison below starts
    // at index 1 and index 0 is checked separately.
    loop->AddString(QStringLiteral("before"));
    TGClass_Selector* result = pre->GetLOOPSelection(*loop);
    EXPECT_EQ(result, c.Lines.isEmpty() ? nullptr : first) << c.Macro;
    QStringList lines;
    for (qsizetype i = 1; i < loop->Count(); ++i) lines << loop->GetString(i);
    EXPECT_EQ(lines, c.Lines) << c.Macro;
    EXPECT_EQ(loop->GetString(0), QStringLiteral("before"));
  }
  // Only the first selector counts.
  auto second = TGClass_PreSelection::CreateRoot();
  second->Selectors()->AddSelector({}, QStringLiteral("$A$ > 1"));
  second->Selectors()->AddSelector({}, QStringLiteral("$B$ HASLOOP ('z')"));
  auto loop = TGClass_StringList::CreateRoot();
  EXPECT_EQ(second->GetLOOPSelection(*loop), nullptr);
  EXPECT_EQ(loop->Count(), 0);
  auto empty = TGClass_PreSelection::CreateRoot();
  EXPECT_EQ(empty->GetLOOPSelection(*loop), nullptr);
  empty->SetLOOPSelection(QStringLiteral("a\tb"));  // no selector: nothing happens
}

// Shows the whole cycle: copy the pre-selection, read the loop lines, then for each line set it on
// the copy and collect the expressions. The line for S sets the macro "$PETRO$ HAS %STRINGPARAM"
// and the parameter S, which give "$PETRO$ HAS 'S'". The second selector stays the same in each
// round.
TEST_F(Selectors, AReportDrawsOnceForEachLoopValue) {
  Add("$PETRO$ HASLOOP ('S','G')", "", "Soil");
  Add("$N$ > 1");
  // SetLOOPSelection overwrites the macro and parameter of the first selector, so the work is done
  // on a copy; copy owns the object that working points to and must outlive it.
  auto copy = Pre->CreateRootClassCopy();
  auto* working = QuarloDynCast<TGClass_PreSelection>(copy.get());
  ASSERT_NE(working, nullptr);
  auto loop = TGClass_StringList::CreateRoot();
  // The lines must be read before the first SetLOOPSelection, because that call replaces the
  // HASLOOP macro they are read from.
  ASSERT_NE(working->GetLOOPSelection(*loop), nullptr);
  QStringList drawn;
  for (qsizetype i = 0; i < loop->Count(); ++i) {
    working->SetLOOPSelection(loop->GetString(i));
    TStringList list;
    working->AddSelectorsToList(list);
    drawn << list[0] + u'|' + list[1];
  }
  EXPECT_EQ(drawn, (QStringList{"$PETRO$ HAS 'S'|$N$ > 1", "$PETRO$ HAS 'G'|$N$ > 1"}));
  // The stored pre-selection is untouched; a text without tab empties both parts.
  EXPECT_EQ(Pre->Selectors()->Selector(0)->ExpressionMacro(), QStringLiteral("$PETRO$ HASLOOP ('S','G')"));
  working->SetLOOPSelection(QStringLiteral("no tab"));
  EXPECT_EQ(working->Selectors()->Selector(0)->ExpressionMacro(), QString());
  EXPECT_EQ(working->Selectors()->Selector(0)->SelectorDefaultParam(), QString());
}

TEST_F(Selectors, FixedValuesNamesAndCollectionInfo) {
  TGClass_Selector* unnamed = Add("$A$ > 1");
  TGClass_Selector* named = Add("$A$ > 1", "", "Nitrate");
  EXPECT_EQ(unnamed->GetUserClassName(), QStringLiteral("Selector"));
  EXPECT_EQ(named->GetUserClassName(), QStringLiteral("Nitrate"));
  EXPECT_EQ(Pre->Selectors()->GetUserClassName(), QStringLiteral("Selectors"));
  EXPECT_EQ(Pre->GetUserClassName(), QStringLiteral("Pre-selection"));
  Pre->SetSelectionName(QStringLiteral("Mine"));
  // The selection name is set but not shown, since this pre-selection has no owner;
  // HelpFrameAndNamesDependOnTheOwner covers the case under a query.
  EXPECT_EQ(Pre->GetUserClassName(), QStringLiteral("Pre-selection"));  // not under a query
  // Names are looked up in the current language at each call, so objects that already exist change
  // their names at once. English is set again afterwards because the hint text further down is
  // compared in English.
  UserLanguage = gstr_german;
  EXPECT_EQ(unnamed->GetUserClassName(), QStringLiteral("Selektor"));
  EXPECT_EQ(Pre->Selectors()->GetUserClassName(), QStringLiteral("Selektoren"));
  EXPECT_EQ(Pre->GetUserClassName(), QStringLiteral("Vorauswahl"));
  UserLanguage = gstr_english;

  EXPECT_EQ(named->GetImageIndex(), 119);
  EXPECT_EQ(Pre->Selectors()->GetImageIndex(), 121);
  EXPECT_EQ(Pre->GetImageIndex(), 119);
  EXPECT_EQ(named->ClassChangeMsg(), 203);
  EXPECT_EQ(Pre->Selectors()->ClassChangeMsg(), 203);
  EXPECT_EQ(Pre->ClassChangeMsg(), 203);

  QString id;
  // The text passed in is overwritten with the item's name, first the selector's and then the
  // pre-selection's, and the result true says that the item has such an identifier.
  EXPECT_TRUE(named->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("Nitrate"));
  EXPECT_TRUE(Pre->CollectionCompareItemID(id));
  EXPECT_EQ(id, QStringLiteral("Mine"));

  TCollectionOptions o;
  Pre->Selectors()->GetCollectionClassInfo(o);
  EXPECT_EQ(o.CollectionFrameOption.toInt(), 1);
  EXPECT_EQ(o.CollectionClass, TGClass_Selector::StaticClass());
  EXPECT_EQ(o.PropsMsg, 203);
  EXPECT_EQ(o.HintRes, 3256);
  EXPECT_EQ(o.MinItemCount, 0);
  EXPECT_EQ(ResStr(o.HintRes), QStringLiteral("Double-click on an entry to edit properties"));

  // Outside the special owners: the base values.
  EXPECT_EQ(named->GetHelpClassID(nullptr), named->HelpClassID());
  EXPECT_EQ(named->GetFrameClass(nullptr), TGClass_Selector::StaticClass());
  EXPECT_EQ(Pre->GetFrameClass(nullptr), TGClass_PreSelection::StaticClass());
  EXPECT_EQ(named->GetFrameInfoHandler(), nullptr);
}

// The owner is handed back through the reference so that the caller keeps it alive. The returned
// selector is a plain pointer into the owner's tree and would dangle if the owner were a local
// here.
template <class TOwner>
TGClass_Selector* SelectorUnder(TQuarloPtr<TOwner>& AOwner) {
  AOwner = TOwner::CreateRoot();
  return AOwner->PreSelection()->Selectors()->AddSelector(QStringLiteral("S"), QStringLiteral("$A$ > 1"));
}

// The selectors are alike; what differs is the class of the object that holds the pre-selection,
// two levels above the selector. All the answers below follow from that owner.
TEST_F(Selectors, HelpFrameAndNamesDependOnTheOwner) {
  TQuarloPtr<TGClass_QXChartDrawSeries> chart;
  TQuarloPtr<TGClass_QXTimeLineDrawSeries> timeLine;
  TQuarloPtr<TGClass_ReportDataSource> report;
  TQuarloPtr<TGClass_DataSeqParam> dataSeq;
  EXPECT_EQ(SelectorUnder(chart)->GetHelpClassID(nullptr), 654);
  EXPECT_EQ(SelectorUnder(timeLine)->GetHelpClassID(nullptr), 529);
  EXPECT_EQ(SelectorUnder(report)->GetHelpClassID(nullptr), 916);
  EXPECT_EQ(SelectorUnder(dataSeq)->GetHelpClassID(nullptr), 4283);

  // A pre-selection under a query is named by its selection name.
  TQuarloPtr<TGClass_GQQuery> query;
  // The returned selector is not needed; the call creates the query with its pre-selection. As no
  // selection name is set yet, the name reads "<untitled>" instead of being empty.
  SelectorUnder(query);
  EXPECT_EQ(query->PreSelection()->GetUserClassName(), QStringLiteral("<untitled>"));
  query->PreSelection()->SetSelectionName(QStringLiteral("Nitrate above 10"));
  EXPECT_EQ(query->PreSelection()->GetUserClassName(), QStringLiteral("Nitrate above 10"));

  // Under an object-manager node: the named pre-selection frame, the node handles frames.
  TQuarloPtr<TQOM_Elementar> node;
  TGClass_Selector* nodeSelector = SelectorUnder(node);
  // The two owners act on different levels: under a node the pre-selection gets the special frame
  // and the selector keeps its own, under a graphic element it is the other way round. In both
  // cases the selector's handler is the owner itself.
  EXPECT_EQ(node->PreSelection()->GetFrameClass(nullptr), TGFrame_NamedPreSelection::StaticClass());
  EXPECT_EQ(nodeSelector->GetFrameClass(nullptr), TGClass_Selector::StaticClass());
  EXPECT_EQ(nodeSelector->GetFrameInfoHandler(), node.get());

  // Under a graphic element: the graphic selector frame, the element handles frames.
  TQuarloPtr<TGClass_GraphicElementar> element;
  TGClass_Selector* graphicSelector = SelectorUnder(element);
  EXPECT_EQ(graphicSelector->GetFrameClass(nullptr), TGFrame_GraphicSelector::StaticClass());
  EXPECT_EQ(graphicSelector->GetFrameInfoHandler(), element.get());
  EXPECT_EQ(element->PreSelection()->GetFrameClass(nullptr), TGClass_PreSelection::StaticClass());
}

TEST_F(Selectors, APreSelectionKeepsEveryPropertyThroughItsStoredForms) {
  Pre->SetSelectionName(QStringLiteral("Nitrate"));
  TGClass_Selector* s = Add("$NO3$ > %NUMERICPARAM", "10.5", "Limit", "NO3");
  // Sets the highest and the lowest of the 32 bits, so a stored form that went through a signed or
  // shorter number would show up.
  s->SetOptions(0x80000001u);
  s->SetAllowQuickConfig(true);
  s->SetSelectorDictionary(QStringLiteral("%IMDSOIL"));
  Add("$A$ HASLOOP ('x','y')", "", "Loop");

  // Used for both stored forms, with AForm telling them apart in a failure. The ASSERT on the
  // count guards the access to selectors 0 and 1; as it stands in a lambda, it leaves just the
  // lambda, and the test goes on.
  const auto check = [](TGClass_PreSelection& AOther, const char* AForm) {
    EXPECT_EQ(AOther.SelectionName(), QStringLiteral("Nitrate")) << AForm;
    ASSERT_EQ(AOther.Selectors()->Count(), 2) << AForm;
    TGClass_Selector* first = AOther.Selectors()->Selector(0);
    EXPECT_EQ(first->SelectorName(), QStringLiteral("Limit")) << AForm;
    EXPECT_EQ(first->SelectionObject(), QStringLiteral("NO3")) << AForm;
    EXPECT_EQ(first->ExpressionMacro(), QStringLiteral("$NO3$ > %NUMERICPARAM")) << AForm;
    EXPECT_EQ(first->Options(), 0x80000001u) << AForm;
    EXPECT_EQ(first->SelectorDefaultParam(), QStringLiteral("10.5")) << AForm;
    EXPECT_TRUE(first->AllowQuickConfig()) << AForm;
    EXPECT_EQ(first->SelectorDictionary(), QStringLiteral("%IMDSOIL")) << AForm;
    EXPECT_EQ(AOther.Selectors()->Selector(1)->ExpressionMacro(), QStringLiteral("$A$ HASLOOP ('x','y')")) << AForm;
  };
  const QByteArray bytes = Pre->SaveQuarloClassToBytes();
  auto fromBytes = TGClass_PreSelection::CreateRoot();
  ASSERT_TRUE(fromBytes->LoadQuarloClassFromBytes(bytes));
  check(*fromBytes, "stream");
  // Saving the loaded object again must give the same bytes, which also catches differences in
  // data that check does not compare.
  EXPECT_EQ(fromBytes->SaveQuarloClassToBytes(), bytes);

  auto fromXML = TGClass_PreSelection::CreateRoot();
  LoadFromClassXMLBytes(*fromXML, SaveToClassXMLBytes(*Pre));
  check(*fromXML, "XML");
  // Comparing against the bytes of the original ties the two forms together: what went through XML
  // has to be stored just like what never left the stream form.
  EXPECT_EQ(fromXML->SaveQuarloClassToBytes(), bytes);
}

}  // namespace
