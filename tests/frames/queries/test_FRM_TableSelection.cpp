// The frame of a table selection: found for its class and by name; name and quick setting
// post 293, the condition 203; a condition without parameter keeps the default disabled;
// entering the condition opens the macro editor, whose Cancel keeps the condition.
#include <QDialog>

#include "FramesTestSupport.h"
#include "frames/queries/FRM_TableSelection.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloModalRun.h"

using namespace framestest;

namespace {

// Tests the table selection frame on a selection that stands alone as a root object. SetUp gives
// it a condition without a parameter, and tests that need the default enabled replace the
// condition before they build the frame. Edits are checked twice, in the Selection and in the
// messages from Posted(). Where a dialog would open, a modal runner set by the test answers in its
// place.
class TableSelectionFrame : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    RegisterGraphicReportModelClasses();
    Selection = TGClass_TableSelection::CreateRoot();
    Selection->SetSelectionName(QStringLiteral("Chloride"));
    Selection->SetExpressionMacro(QStringLiteral("$WAS:CL$ > 100"));
  }
  // Holds the selection for the whole test. The frames get the plain pointer and are locals of the
  // test body, so they are gone before it is released.
  TQuarloPtr<TGClass_TableSelection> Selection;
};

}  // namespace

TEST_F(TableSelectionFrame, IsFoundForItsClassAndByNameAndShowsTheSelection) {
  TQuarloFrameClasses classes;
  RegisterDataTypeFrames(classes);
  TQ3PropertyFrameClass byClass = classes.FindClass(Selection.get(), nullptr);
  // An ASSERT, because two lookups that both failed would give null twice and pass the comparison
  // below.
  ASSERT_NE(byClass, nullptr);
  EXPECT_EQ(byClass, DataTypeFrameClassByName(QStringLiteral("TGFRM_TableSelection")));
  auto frame = FrameFor<TGFRM_TableSelection>(Selection.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->EDName->text(), QStringLiteral("Chloride"));
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$WAS:CL$ > 100"));
  EXPECT_EQ(frame->CBAllowQV->text(), QStringLiteral("Make available as quick setting"));
  EXPECT_TRUE(SaveTestPicture(*frame, QStringLiteral("TGFRM_TableSelection")).size() > 0);
  EXPECT_TRUE(Posted().isEmpty());
}

// The default value has a meaning only if the condition contains a parameter, so its label and
// edit follow the text of the condition while it is changed.
TEST_F(TableSelectionFrame, TheDefaultIsEnabledOnlyWithAParameter) {
  auto frame = FrameFor<TGFRM_TableSelection>(Selection.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->LBDefault->isEnabled());
  EXPECT_FALSE(frame->EDDefault->isEnabled());
  // The text is trimmed before it is stored. %NUMERICPARAM in it makes the default available at
  // once, without filling the frame again.
  frame->TextMemo->setPlainText(QStringLiteral("  $WAS:CL$ > %NUMERICPARAM  "));
  EXPECT_EQ(Selection->ExpressionMacro(), QStringLiteral("$WAS:CL$ > %NUMERICPARAM"));
  EXPECT_TRUE(frame->LBDefault->isEnabled());
  EXPECT_TRUE(frame->EDDefault->isEnabled());
  // One change of the condition posts 203 once; enabling the default posts nothing further.
  EXPECT_EQ(Posted(), QList<qint64>({203}));
}

TEST_F(TableSelectionFrame, NameAndQuickSettingPost293) {
  auto frame = FrameFor<TGFRM_TableSelection>(Selection.get());
  ASSERT_NE(frame, nullptr);
  frame->EDName->setText(QStringLiteral("  Nitrate  "));
  // In Qt setText does not emit textEdited, which is kept for the user's typing, so the test emits
  // it.
  emit frame->EDName->textEdited(frame->EDName->text());
  EXPECT_EQ(Selection->SelectionName(), QStringLiteral("Nitrate"));
  EXPECT_EQ(Posted(), QList<qint64>({293}));
  frame->CBAllowQV->click();
  EXPECT_TRUE(Selection->AllowQuickConfig());
  // One entry again, although the name has already posted its own 293.
  EXPECT_EQ(Posted(), QList<qint64>({293}));
}

// The condition and its default open their dialog once for the user's click, Tab or Backtab,
// after the focus event; the focus coming back from the closed dialog, from a window activated
// again or moved by the program opens none.
TEST_F(TableSelectionFrame, ConditionAndDefaultOpenOnTheUsersFocusOnly) {
  // The parameter is needed here: without it the default edit is disabled and could not take the
  // focus.
  Selection->SetExpressionMacro(QStringLiteral("$WAS:CL$ > %NUMERICPARAM"));
  Selection->SetSelectorDefaultParam(QStringLiteral("100"));
  auto frame = FrameFor<TGFRM_TableSelection>(Selection.get());
  ASSERT_NE(frame, nullptr);
  // The two edits have different classes, so both are cast to QWidget* to give the braced list a
  // single element type.
  for (QWidget* edit : {static_cast<QWidget*>(frame->TextMemo), static_cast<QWidget*>(frame->EDDefault)})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_EQ(Selection->SelectorDefaultParam(), QStringLiteral("100"));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(TableSelectionFrame, EnteringTheConditionOpensTheMacroEditorAndCancelKeepsIt) {
  auto frame = FrameFor<TGFRM_TableSelection>(Selection.get());
  ASSERT_NE(frame, nullptr);
  int opened = 0;
  // Runs in place of the modal dialog, so the test does not wait for input. It counts the call and
  // returns Rejected, as Cancel does.
  SetQuarloModalRunner([&opened](QDialog&) {
    ++opened;
    return int(QDialog::Rejected);
  });
  // Calls the handler directly; the focus handling that leads to it has its own test above.
  frame->TextMemoEnter();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Selection->ExpressionMacro(), QStringLiteral("$WAS:CL$ > 100"));
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(TableSelectionFrame, EnteringTheDefaultOpensTheParameterDialogAndCancelStoresNothing) {
  Selection->SetExpressionMacro(QStringLiteral("$WAS:CL$ > %NUMERICPARAM"));
  Selection->SetSelectorDefaultParam(QStringLiteral("100"));
  auto frame = FrameFor<TGFRM_TableSelection>(Selection.get());
  ASSERT_NE(frame, nullptr);
  // The dialog asks for the value of a parameter, so the selection must have a selector before the
  // default is entered.
  ASSERT_NE(Selection->Selector(), nullptr);
  int opened = 0;
  SetQuarloModalRunner([&opened](QDialog&) {
    ++opened;
    return int(QDialog::Rejected);
  });
  frame->EDDefaultEnter();
  EXPECT_EQ(opened, 1);
  // The default set above is still there after Cancel, and nothing has been posted for it.
  EXPECT_EQ(Selection->SelectorDefaultParam(), QStringLiteral("100"));
  EXPECT_TRUE(Posted().isEmpty());
}
