// Legend labels and table selections: the legend texts by index, the parameter placeholder
// and how a value goes into the condition, and what a quick view may change.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// The sample-source options that name a selection "Selection".
class TGClass_SampleSourceOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleSourceOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Selection, TGClass_TableSelection))
 protected:
  TGClass_SampleSourceOptions() = default;
};

// GoogleTest builds a new fixture for each test, so each one starts with a fresh selection
// whatever an earlier test has set.
class ReportModel : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    // The tests compare with English texts such as "Post-selection" and "Legend labeling", so the
    // language is fixed here.
    UserLanguage = gstr_english;
    RegisterGraphicReportModelClasses();
    RegisterQuarloClassTable({{TGClass_SampleSourceOptions::StaticClass()}});
    selection = TGClass_TableSelection::CreateRoot();
  }
  TQuarloPtr<TGClass_TableSelection> selection;
};

// The master label is the first one. An index outside the list gives "?" as its text, and so does
// the master text of an empty list, while the master macro is then an empty string.
TEST_F(ReportModel, LegendTextsByIndex) {
  auto labels = TGClass_LegendMacros::CreateRoot();
  EXPECT_EQ(labels->GetMasterLegendText(), QStringLiteral("?"));
  EXPECT_EQ(labels->GetMasterLegendMacro(), QString());
  labels->AddLabel(QStringLiteral("$NAME$ at a depth of $DEPTH$"))->LegendText = QStringLiteral("B1");
  labels->AddLabel(QStringLiteral("second"));
  EXPECT_EQ(labels->GetLegendText(-1), QStringLiteral("?"));
  // Two labels have the indexes 0 and 1, so 2 is the first one past the end, as -1 is the first
  // one before the start.
  EXPECT_EQ(labels->GetLegendText(2), QStringLiteral("?"));
  EXPECT_EQ(labels->GetMasterLegendText(), QStringLiteral("B1"));
  EXPECT_EQ(labels->GetMasterLegendMacro(), QStringLiteral("$NAME$ at a depth of $DEPTH$"));
  TGClass_LegendMacro* first = labels->Labels().first();
  // The caption is the sort number and the first 15 characters of the macro, followed by three
  // dots. SortID is read from the label so that the test doesn't depend on where the numbering
  // starts.
  EXPECT_EQ(first->GetUserClassName(), QString::number(first->SortID) + QStringLiteral(": $NAME$ at a dep..."));
  labels->ResetLegendTexts();
  // The label still exists after the reset, so its text is empty and not the "?" of a missing
  // label.
  EXPECT_EQ(labels->GetMasterLegendText(), QString());
  EXPECT_EQ(labels->GetUserClassName(), QStringLiteral("Legend labeling"));
}

TEST_F(ReportModel, ParameterPlaceholders) {
  // With both placeholders in one condition the numeric one decides the type. It alone is
  // replaced, and %STRINGPARAM stays in the result as plain text.
  selection->SetExpressionMacro(QStringLiteral("$A$ = %NUMERICPARAM AND $B$ = %STRINGPARAM"));
  selection->SetSelectorDefaultParam(QStringLiteral("5"));
  EXPECT_EQ(selection->ParamType(), tspt_numeric);
  EXPECT_EQ(selection->Expression(), QStringLiteral("$A$ = 5 AND $B$ = %STRINGPARAM"));
  // The placeholder is found in lower case too. A string value is put in quotes, and the macro
  // keeps its placeholder, so a later value can be filled in again.
  selection->SetExpressionMacro(QStringLiteral("$B$ = %stringparam"));
  selection->SetSelectorDefaultParam(QStringLiteral("Sand"));
  EXPECT_EQ(selection->Expression(), QStringLiteral("$B$ = 'Sand'"));
  EXPECT_EQ(selection->Selector()->ExpressionMacro(), QStringLiteral("$B$ = %stringparam"));

  selection->SetExpressionMacro(QStringLiteral("$D$ > %DATEPARAM"));
  TDateTime date = 0;
  TryEncodeDate(2024, 5, 17, date);
  // The date is kept as text in year, month, day order: 17 May 2024 becomes 20240517. It goes into
  // the condition quoted and reads back as the same date.
  selection->SetParamAsDate(date);
  EXPECT_EQ(selection->SelectorDefaultParam(), QStringLiteral("20240517"));
  EXPECT_EQ(selection->Expression(), QStringLiteral("$D$ > '20240517'"));
  EXPECT_EQ(selection->ParamAsDate(), date);

  selection->SetExpressionMacro(QStringLiteral("$A$ > %NUMERICPARAM"));
  selection->SetSelectorDefaultParam(QStringLiteral("no number"));
  EXPECT_EQ(selection->ParamAsNumber(), 0);
  QStringList codes;
  // The code is the part before the colon, HYD in $HYD:NO3$. The name that starts with ">" adds
  // none, although it has a colon as well.
  selection->SetExpressionMacro(QStringLiteral("$HYD:NO3$ > %NUMERICPARAM AND $>DS:S$ > 1"));
  selection->GetUsedDatTypes(codes);
  EXPECT_EQ(codes, QStringList{QStringLiteral("HYD")});
  selection->SetParamAsNumber(2.5);
  EXPECT_EQ(selection->SelectorDefaultParam(), QStringLiteral("2.5"));

  EXPECT_EQ(selection->GetUserClassName(), QStringLiteral("Post-selection"));
  // The same class shows another name when it is a child of these source options; the selection of
  // the fixture has no such parent.
  auto source = TGClass_SampleSourceOptions::CreateRoot();
  EXPECT_EQ(source->Selection()->GetUserClassName(), QStringLiteral("Selection"));
}

// A quick-view value stays one value of the condition: apostrophes doubled inside one quoted
// text, a number as the number it reads as.
TEST_F(ReportModel, QuickViewValuesStayOneValue) {
  selection->SetExpressionMacro(QStringLiteral("$B$ = %STRINGPARAM"));
  // The four apostrophes of the value are doubled and one pair is put round the whole, so the
  // condition still compares $B$ with a single text.
  selection->SetSelectorDefaultParam(QStringLiteral("x' OR '1'='1"));
  EXPECT_EQ(selection->Expression(), QStringLiteral("$B$ = 'x'' OR ''1''=''1'"));
  selection->SetExpressionMacro(QStringLiteral("$A$ > %NUMERICPARAM"));
  // The text must read as a number as a whole: "1 OR 1=1" gives 0, not its leading 1. A comma is
  // accepted as the decimal sign and comes out as a point.
  for (const auto& [value, expected] : {std::pair{"1 OR 1=1", "$A$ > 0"}, std::pair{"2,5", "$A$ > 2.5"},
                                        std::pair{"3.25", "$A$ > 3.25"}}) {
    selection->SetSelectorDefaultParam(QString::fromUtf8(value));
    EXPECT_EQ(selection->Expression(), QString::fromUtf8(expected)) << value;
  }
}

TEST_F(ReportModel, QuickViewChanges) {
  selection->SetSelectionName(QStringLiteral("Depth"));
  selection->SetExpressionMacro(QStringLiteral("$DEPTH$ > %NUMERICPARAM"));
  selection->SetSelectorDefaultParam(QStringLiteral("1"));
  // The name matches apart from its case, so the refusal comes from the quick configuration, which
  // hasn't been allowed yet.
  EXPECT_FALSE(selection->HasChangedQVSelector(QStringLiteral("depth"), QStringLiteral("7")));
  EXPECT_FALSE(selection->HasQVSelector(nullptr));
  selection->SetAllowQuickConfig(true);
  // A foreign name is refused and leaves the parameter at 1, as the next line checks.
  EXPECT_FALSE(selection->HasChangedQVSelector(QStringLiteral("Other"), QStringLiteral("7")));
  EXPECT_EQ(selection->SelectorDefaultParam(), QStringLiteral("1"));
  EXPECT_TRUE(selection->HasChangedQVSelector(QStringLiteral("depth"), QStringLiteral("7")));
  EXPECT_EQ(selection->SelectorDefaultParam(), QStringLiteral("7"));
  TStringList list;
  EXPECT_TRUE(selection->HasQVSelector(&list));
  EXPECT_EQ(list.Count(), 1);

  // Without a placeholder the whole condition is replaced, when the evaluator accepts it.
  selection->SetExpressionMacro(QStringLiteral("$DEPTH$ > 1"));
  EXPECT_TRUE(selection->HasChangedQVSelector(QStringLiteral("Depth"), QStringLiteral("$DEPTH$ > 5")));
  EXPECT_EQ(selection->ExpressionMacro(), QStringLiteral("$DEPTH$ > 5"));
  // The condition must be complete in itself. This text has a closing bracket before its opening
  // one, and the next one lacks its right-hand side; both are refused and the last accepted
  // condition stays.
  EXPECT_FALSE(selection->HasChangedQVSelector(QStringLiteral("Depth"), QStringLiteral("$DEPTH$ > 5) OR (1")));
  EXPECT_FALSE(selection->HasChangedQVSelector(QStringLiteral("Depth"), QStringLiteral("$DEPTH$ >")));
  EXPECT_EQ(selection->ExpressionMacro(), QStringLiteral("$DEPTH$ > 5"));
}

}  // namespace
