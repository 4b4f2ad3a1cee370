// The portal link frames: a link's type buttons and HREF macro, and a conditional link's name,
// condition kind, cell content type and colour; filled from the stored forms they write
// nothing, every cancelled dialog stores and posts nothing.
#include <gtest/gtest.h>

#include <QDialog>

#include "ElementFrameTestSupport.h"
#include "StoredFormFrames.h"
#include "frames/elements/FRM_QLLinkFrames.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/pages/TG_QLLinks.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// The two links differ in their owner: textLink hangs below a variable text, condition below a
// bare list of conditional links. Tests that depend on the owner pick one or the other. GoogleTest
// builds a new fixture for each test, so no link or recorded code carries over into the next one.
class LinkFrames : public ::testing::Test {
 protected:
  // The preparation runs before any object or frame is created. The inner pointers are then taken
  // from AddLink, so both roots have to exist first.
  void SetUp() override {
    PrepareElementFrameTests();
    links = TGClass_QLConditionLinks::CreateRoot();
    condition = links->AddLink();
    text = TGClass_DrawVarText::CreateRoot();
    textLink = text->ConditionLinks()->AddLink()->QLLink();
  }
  // Each call builds a new frame, so a test that changes the stored link first and then calls this
  // sees how the form is filled from that value. The result is checked with ASSERT_TRUE before
  // use, because the tests read its controls directly.
  std::unique_ptr<TGFRM_QLLink> LinkFrame(TGClass_QLLink* Link) {
    return MakeRegisteredFrame<TGFRM_QLLink>(Link, nullptr, "TGFRM_QLLink", Host);
  }
  std::unique_ptr<TGFRM_QLConditionLink> ConditionFrame() {
    return MakeRegisteredFrame<TGFRM_QLConditionLink>(condition, nullptr, "TGFRM_QLConditionLink", Host);
  }
  TQuarloPtr<TGClass_QLConditionLinks> links;
  // A plain pointer to a node inside links, valid only as long as that tree keeps the node;
  // textLink stands in the same relation to text.
  TGClass_QLConditionLink* condition = nullptr;
  TQuarloPtr<TGClass_DrawVarText> text;
  TGClass_QLLink* textLink = nullptr;
  // Records the codes the frames post. The frames are locals of the test bodies, so they are
  // destroyed before this member and never outlive the host they post to.
  TFrameHost Host;
};

}  // namespace

TEST_F(LinkFrames, StoredFormsWriteNothing) {
  // The nodes are passed as lambdas that look up the first link at the time of the call, so they
  // do not depend on a pointer taken before the helper ran.
  ExpectStoredFormsWriteNothing(*links,
                                {{[this] { return links->Links().value(0); }, "TGClass_QLConditionLink",
                                  "TGFRM_QLConditionLink"},
                                 {[this] { return links->Links().value(0)->QLLink(); }, "TGClass_QLLink",
                                  "TGFRM_QLLink"}},
                                Host);
}

// Stored type → checked button; a type outside 0..6 shows "none".
TEST_F(LinkFrames, StoredTypeChecksItsButton) {
  struct Row {
    quint8 Stored;
    const char* Button;
  };
  const Row rows[] = {{0, "RBNone"},           {1, "RBGetPortalPage"}, {2, "RBGoToPage"},     {3, "RBGoToURL"},
                      {4, "RBGetPortalReport"}, {5, "RBShowDocument"},  {6, "RBGetPortalData"}, {7, "RBNone"},
                      {200, "RBNone"}};
  for (const Row& r : rows) {
    // The cast to int makes the trace show a number; a quint8 would be streamed as a character.
    SCOPED_TRACE(int(r.Stored));
    // The cast lets values without a button of their own, 7 and 200, reach the link, as a stored
    // form could contain them.
    textLink->SetLinkType(TGLinkType(r.Stored));
    auto frame = LinkFrame(textLink);
    ASSERT_TRUE(frame);
    auto* button = frame->findChild<TQuarloRadioButton*>(QLatin1String(r.Button));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isChecked());
    // The host is not cleared between rows, so this also covers the frames of all earlier rows:
    // filling a form must post nothing, even for 200.
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
}

// "Change page" only inside a variable text; the other buttons always.
TEST_F(LinkFrames, ChangePageOnlyInsideAVariableText) {
  auto inText = LinkFrame(textLink);
  ASSERT_TRUE(inText);
  EXPECT_TRUE(inText->RBGoToPage->isEnabled());
  // This link's root is the list of conditional links, with no variable text above it, which is
  // what disables the button.
  auto outside = LinkFrame(condition->QLLink());
  ASSERT_TRUE(outside);
  EXPECT_FALSE(outside->RBGoToPage->isEnabled());
  for (TQuarloRadioButton* b : {outside->RBNone, outside->RBGetPortalPage, outside->RBGetPortalReport,
                                outside->RBGetPortalData, outside->RBGoToURL, outside->RBShowDocument})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

// (button clicked) → stored type, code 203; the portal page target keeps its values.
TEST_F(LinkFrames, TypeClicksStoreTheTypeAndKeepOtherTargets) {
  auto frame = LinkFrame(textLink);
  ASSERT_TRUE(frame);
  // Neighbouring rows have different types, so each click after the first moves the check mark to
  // another button. RBNone comes last and leaves the link without a type for the steps after the
  // loop.
  const std::pair<TQuarloRadioButton*, TGLinkType> rows[] = {
      {frame->RBGetPortalPage, glinkt_GetPortalPage}, {frame->RBGoToURL, glinkt_GoToURL},
      {frame->RBGetPortalReport, glinkt_GetPortalReport}, {frame->RBGetPortalData, glinkt_GetPortalData},
      {frame->RBGoToPage, glinkt_GoToPage},           {frame->RBShowDocument, glinkt_ShowDocument},
      {frame->RBNone, glinkt_None}};
  for (const auto& [button, type] : rows) {
    SCOPED_TRACE(button->objectName().toStdString());
    // Clearing before each click makes the comparison below mean exactly one code per click, not a
    // growing list.
    Host.Clear();
    button->click();
    EXPECT_EQ(textLink->LinkType(), type);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  // The portal page target is fetched and given a name, then the type goes to the URL and back.
  // The comparison of pointers below demands the same target object again; a new object with an
  // equal name would fail.
  frame->RBGetPortalPage->click();
  auto* page = QuarloDynCast<TGClass_QLGetPortalPage>(textLink->NeedActionObject());
  ASSERT_TRUE(page);
  page->SetLayoutName(QStringLiteral("Layout A"));
  frame->RBGoToURL->click();
  frame->RBGetPortalPage->click();
  EXPECT_EQ(textLink->ActionObject(), page);
  EXPECT_EQ(page->LayoutName(), QStringLiteral("Layout A"));
}

// Each keystroke stores the memo untrimmed (203); a cancelled build dialog changes nothing.
TEST_F(LinkFrames, HREFStoredUntrimmedAndCancelledBuildKeepsIt) {
  auto frame = LinkFrame(textLink);
  ASSERT_TRUE(frame);
  // Inserting one character at a time gives three changes, with the memo holding a blank, then "
  // a", then " a ". Each one must be stored and posted, hence three codes.
  for (QChar ch : QStringLiteral(" a ")) frame->HREF->insertPlainText(QString(ch));
  EXPECT_EQ(textLink->HREFMacro(), QStringLiteral(" a "));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
  Host.Clear();
  int shown = 0;
  {
    // The answer has to exist before the click, since the modal dialog opens inside it. The block
    // ends its life straight after, so it cannot answer a later dialog.
    TModalAnswer answer([&](QDialog& dlg) {
      ++shown;
      ClickCancel(dlg);
      return dlg.result();
    });
    frame->BTCreate->click();
  }
  // Without this count the two checks below would also pass if the button opened no dialog at all.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(textLink->HREFMacro(), QStringLiteral(" a "));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// Name stored without trailing blanks (293), the node text follows.
TEST_F(LinkFrames, ConditionNameWithoutTrailingBlanks) {
  auto frame = ConditionFrame();
  ASSERT_TRUE(frame);
  // Only the trailing blanks go: " Red  " becomes " Red", with its leading blank kept in both the
  // name and the node text. The single setText must post a single code.
  frame->EDName->setText(QStringLiteral(" Red  "));
  EXPECT_EQ(condition->ConditionLinkName(), QStringLiteral(" Red"));
  EXPECT_TRUE(condition->GetUserClassName().endsWith(QStringLiteral(" Red")));
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
}

// (condition kind clicked) → stored kind, memo and cell type group enabled, code 203.
TEST_F(LinkFrames, ConditionKindsEnableMemoAndCellType) {
  auto frame = ConditionFrame();
  ASSERT_TRUE(frame);
  struct Row {
    TQuarloRadioButton* Button;
    Tcltype Stored;
    bool Memo, Cells;
  };
  // The order switches the cell type group off, on and off again, so the last row proves that
  // leaving the result condition disables it once more.
  const Row rows[] = {{frame->RBConditionRecord, tcl_recordcondition, true, false},
                      {frame->RBCondResult, tcl_resultcondition, true, true},
                      {frame->RBNo, tcl_withoutcondition, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Button->objectName().toStdString());
    Host.Clear();
    r.Button->click();
    EXPECT_EQ(condition->ConditionLinkType(), r.Stored);
    EXPECT_EQ(frame->TextMemo->isEnabled(), r.Memo);
    EXPECT_EQ(frame->GBCellFormat->isEnabled(), r.Cells);
    // One button is checked beside its group, because it is the buttons that must react to the
    // user.
    EXPECT_EQ(frame->RBDate->isEnabled(), r.Cells);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
}

// Stored cell type → checked button (any other value numeric); clicks store 2, 0, 4, 8.
TEST_F(LinkFrames, CellTypeShownAndStored) {
  const std::pair<quint8, const char*> shown[] = {{0, "RBAlpha"}, {1, "RBNum"}, {2, "RBNum"},
                                                  {4, "RBDate"},  {8, "RBTimeStamp"}, {9, "RBNum"}};
  // The cell types are enabled only for a result condition. Qt ignores click() on a disabled
  // button, so without this line the clicks further down would store nothing.
  condition->SetConditionLinkType(tcl_resultcondition);
  for (const auto& [stored, name] : shown) {
    SCOPED_TRACE(int(stored));
    condition->SetCellTextFormat(stored);
    auto frame = ConditionFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->findChild<TQuarloRadioButton*>(QLatin1String(name))->isChecked());
  }
  // 1 is shown as numeric, but a click on that button stores 2. RBNum is therefore clicked last,
  // when another button is checked, and the stored value visibly changes from 8 to 2.
  condition->SetCellTextFormat(1);
  auto frame = ConditionFrame();
  ASSERT_TRUE(frame);
  const std::pair<TQuarloRadioButton*, quint8> clicks[] = {
      {frame->RBDate, 4}, {frame->RBAlpha, 0}, {frame->RBTimeStamp, 8}, {frame->RBNum, 2}};
  for (const auto& [button, stored] : clicks) {
    button->click();
    EXPECT_EQ(condition->CellTextFormat(), stored) << button->objectName().toStdString();
  }
  // Nothing has cleared the host in this test, so four codes for four clicks also prove that
  // filling the seven frames above posted none.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QLConditionLink")).isEmpty());
  auto link = LinkFrame(textLink);
  ASSERT_TRUE(link);
  EXPECT_FALSE(SaveTestPicture(*link, QStringLiteral("TGFRM_QLLink")).isEmpty());
}

// Entering the condition memo opens the dialog: cancelled it keeps the condition and posts
// nothing; the focus goes back to the tree.
TEST_F(LinkFrames, CancelledConditionDialogKeepsTheCondition) {
  // The memo is enabled for a record condition; with no condition it is disabled and could not
  // take the focus that opens the dialog.
  condition->SetConditionLinkType(tcl_recordcondition);
  condition->SetCondition(QStringLiteral("$A$ > 1"));
  auto frame = ConditionFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(FocusWithDialogsCancelled(frame->TextMemo), 1);
  EXPECT_EQ(condition->Condition(), QStringLiteral("$A$ > 1"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// Below a picture element or a time-line axis a conditional link shows its name only; below a
// map layout its name and the data-set condition. Each form stores its name as the full one
// does, and filled it writes nothing.
// The condition memo opens its dialog once for the user's click, Tab or Backtab, after the
// focus event; the focus coming back from the closed dialog, from a window activated again or
// moved by the program opens none.
TEST_F(LinkFrames, ConditionOpensOnTheUsersFocusOnly) {
  // The kind is set before the frame is built, so the memo is already enabled when the helper
  // starts moving the focus.
  condition->SetConditionLinkType(tcl_recordcondition);
  condition->SetCondition(QStringLiteral("$A$ > 1"));
  auto frame = ConditionFrame();
  ASSERT_TRUE(frame);
  ExpectDialogOnUsersFocusOnly(frame->TextMemo);
  EXPECT_EQ(condition->Condition(), QStringLiteral("$A$ > 1"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

// The name-only form is checked for both kinds of owner in one loop. The simple form is then
// looked up in the registry by class and by name, and finally built by hand on the fixture's own
// conditional link.
TEST_F(LinkFrames, ReducedFormsForTheirOwners) {
  TQuarloPtr<TGClass_DrawPicture> picture = TGClass_DrawPicture::CreateRoot();
  TGClass_QLConditionLink* inPicture = picture->Picture()->QLPortalLink()->QLConditionLinks()->AddLink();
  TQuarloPtr<TGClass_QXTimeLineAxis> axis = TGClass_QXTimeLineAxis::CreateRoot();
  TGClass_QLConditionLink* onAxis = axis->ConditionLinks()->AddLink();
  for (TGClass_QLConditionLink* link : {inPicture, onAxis}) {
    // The two roots have different pointer types, so both are cast to their common base for the
    // conditional expression to compile.
    TG_Quarlo* root = link == inPicture ? static_cast<TG_Quarlo*>(picture.get()) : static_cast<TG_Quarlo*>(axis.get());
    ExpectStoredFormsWriteNothing(
        *root, {{[link] { return static_cast<TG_Quarlo*>(link); }, "TGClass_QLConditionLink",
                 "TGFRM_QLConditionLink_NameOnly"}},
        Host);
    auto f = MakeRegisteredFrame<TGFRM_QLConditionLink_NameOnly>(link, nullptr, "TGFRM_QLConditionLink_NameOnly",
                                                                 Host);
    ASSERT_TRUE(f);
    // The list type is spelled out because the controls are of different classes. isHidden() asks
    // for the control's own state, whereas isVisible() would also be false when merely a parent is
    // not shown.
    for (QWidget* w : std::initializer_list<QWidget*>{f->RBNo, f->RBConditionRecord, f->RBCondResult, f->TextMemo,
                                                      f->GBCellFormat, f->CBFontColor})
      EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // Hiding the controls is not enough; the form must shrink as well. With the name edit at y 30
    // and 22 high, for example, its height has to stay below 72.
    EXPECT_LT(f->height(), f->EDName->y() + f->EDName->height() + 20);
    Host.Clear();
    f->EDName->setText(QStringLiteral("Detail  "));
    EXPECT_EQ(link->ConditionLinkName(), QStringLiteral("Detail"));
    EXPECT_EQ(Host.Codes(), QList<qint64>{293});
    // Leaves the host empty for the next owner and, after the last one, for the simple form, whose
    // two clicks are counted from zero.
    Host.Clear();
  }

  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  EXPECT_EQ(classes.FindClassType(TGFrame_QLConditionLink_Simple::StaticClass()),
            FrameClassOf<TGFRM_QLConditionLink_Simple>());
  EXPECT_EQ(ElementFrameClassByName(QStringLiteral("TGFRM_QLConditionLink_Simple")),
            FrameClassOf<TGFRM_QLConditionLink_Simple>());
  // Created directly, this frame has to be given its object and handler first; SetupEdits then
  // fills the controls from that object.
  TGFRM_QLConditionLink_Simple simple(nullptr);
  simple.SetPropertyClassObject(condition, &Host.Handler);
  simple.SetupEdits();
  for (QWidget* w : std::initializer_list<QWidget*>{simple.RBCondResult, simple.GBCellFormat, simple.CBFontColor})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(simple.RBConditionRecord->isHidden());
  EXPECT_FALSE(simple.TextMemo->isHidden());
  simple.RBConditionRecord->click();
  EXPECT_EQ(condition->ConditionLinkType(), tcl_recordcondition);
  EXPECT_TRUE(simple.TextMemo->isEnabled());
  simple.RBNo->click();
  EXPECT_FALSE(simple.TextMemo->isEnabled());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  // The frame takes the size of its panel before it is drawn, so the saved picture has the
  // dimensions of the form itself.
  simple.resize(simple.findChild<QWidget*>(QStringLiteral("FramePanel"))->size());
  EXPECT_FALSE(SaveTestPicture(simple, QStringLiteral("TGFRM_QLConditionLink_Simple")).isEmpty());
}
