// The cross-section's property frame: the registry finds it for a section; "Start" starts
// the section's work (the frame then leads to the objects or the line and posts 230) and
// "Close" stops it, asking through the object-link dialog when the object data must be
// linked (a cancelled dialog keeps the section running); the page-layout box, the name,
// break up and the visibility of the section's layers; pictures of the frame and the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "base/FakeDialogs.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_ObjectRegistry.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "support/PropertyChangeReceiver.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {

using quarlo_test::RunPosted;
using quarlo_test::TChangeReceiver;

// Builds a graphic with its master section and a filled frame for it, and collects the change
// codes the frame posts. The codes arrive through the event queue, so a test has to let the queue
// run, through Posted(), before it looks at them.
class SectionFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resources already loaded by an earlier test are kept. The language is set on each run, as
    // the texts are compared in English.
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterGraphicDocumentClasses();
    graphic = TGClass_Graphic::CreateRoot();
    section = graphic->MasterCrossNeed();
    section->SetSectionName(QStringLiteral("A-A'"));
    handler.MsgHandler = &receiver;
    handler.MsgIdent = QuarloPropertyChangeMessage();
    TQuarloFrameClasses classes;
    RegisterGraphicFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(section, nullptr);
    // A fatal failure here keeps the test body from running, and TearDown copes with a frame that
    // was not created.
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, GraphicFrameClassByName(QStringLiteral("TGFRM_Section")));
    frame.reset(static_cast<TGFRM_Section*>(cls->Create(nullptr)));
    frame->resize(360, 440);
    // The object and the handler have to be known before SetupEdits fills the controls from them.
    frame->SetPropertyClassObject(section, &handler);
    frame->SetupEdits();
    // Delivers what the filling queued but leaves it recorded, so a code posted while filling
    // would still show up in the first Posted() of a test.
    RunPosted();
  }
  void TearDown() override {
    // A test's runner refers to that test's local variables, so it is taken out before anything
    // else could open a dialog.
    SetQuarloModalRunner(nullptr);
    frame.reset();
    // Runs the messages still queued while the receiver exists, so none of them reaches the next
    // test.
    RunPosted();
  }
  // A borehole placed on the section without its column being built (no database here).
  TGClass_SectionObject* PlacedObject(qint32 ALocation, double X) {
    auto prj = TGClass_ProjectParams::CreateRoot();
    prj->SetPrjID(QStringLiteral("P00001"));
    prj->SetPrjDatabaseName(QStringLiteral("Test"));
    TObjectLOCRegistry row;
    row.XCOORD = X, row.YCOORD = 5500000, row.LONGNAME = QStringLiteral("B%1").arg(ALocation);
    TGClass_SectionObject* o = section->AddSectionObject(prj.get(), ALocation, row, QString());
    o->SetPositionType(spt_direct);
    return o;
  }
  QList<qint64> Posted() {
    RunPosted();
    // Empties the record while returning it, so each check sees just the codes posted since the
    // one before.
    return std::exchange(receiver.Codes, {});
  }

  // The section is reached through the graphic. The frame works with pointers to the section and
  // the handler, and the handler with one to the receiver, so all of these must outlive the frame;
  // TearDown deletes it first.
  TQuarloPtr<TGClass_Graphic> graphic;
  TGClass_Section* section = nullptr;
  TQuarloFrameHandler handler;
  TChangeReceiver receiver;
  std::unique_ptr<TGFRM_Section> frame;
  TFakeDialogs dialogs;
};

}  // namespace

TEST_F(SectionFrame, FillingShowsTheSectionAndPostsNothing) {
  EXPECT_EQ(frame->EDName->text(), QStringLiteral("A-A'"));
  EXPECT_EQ(frame->BTS->text(), QStringLiteral("Start"));
  EXPECT_FALSE(frame->BTA->isEnabled()) << "nothing placed: nothing to break up";
  EXPECT_TRUE(frame->CBKPage->isEnabled()) << "the master section may prepare the page";
  // Compared with the section's own setting and not with a fixed value, so the default may change
  // without breaking this test.
  EXPECT_EQ(frame->CBKPage->isChecked(), section->SectionParams()->KonfigurePage());
  EXPECT_EQ(frame->LBName->text(), QStringLiteral("Name:"));
  EXPECT_EQ(frame->P2->Caption(), QStringLiteral("Draw the line of section in the map."));
  EXPECT_EQ(frame->LB4->text(), QStringLiteral("4)"));
  // Setting the controls from code must not be taken for input by the user, or opening the frame
  // would already report a change.
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("FRM_Section")).isEmpty());
}

TEST_F(SectionFrame, StartLeadsToTheObjectsThenTheLineAndCloseStopsTheWork) {
  frame->BTS->click();
  EXPECT_TRUE(section->WorkStarted);
  EXPECT_EQ(frame->BTS->text(), QStringLiteral("Close"));
  // The handler's node pointer tells the tree where to go next. It depends on what the section
  // still lacks: objects first, then the points of the line.
  EXPECT_EQ(handler.GoToThisNode, section->SectionObjects()) << "no objects yet";
  EXPECT_EQ(Posted(), QList<qint64>{230});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("FRM_Section_started")).isEmpty());
  frame->BTS->click();
  EXPECT_FALSE(section->WorkStarted);
  EXPECT_EQ(frame->BTS->text(), QStringLiteral("Start"));
  EXPECT_EQ(Posted(), QList<qint64>{231});

  // With objects but no line the frame leads to the line's points.
  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(QStringLiteral("P00001"));
  TObjectLOCRegistry row;
  row.XCOORD = 3500000, row.YCOORD = 5500000;
  ASSERT_NE(section->AddSectionObject(prj.get(), 1, row, QStringLiteral("B1")), nullptr);
  // Cleared, because the first start left the objects' node here; the value checked below then
  // comes from this click.
  handler.GoToThisNode = nullptr;
  frame->BTS->click();
  EXPECT_EQ(handler.GoToThisNode, section->SectionPoints());
  EXPECT_EQ(Posted(), QList<qint64>{230});
}

TEST_F(SectionFrame, ClosingAsksHowToKeepTheObjectDataAndACancelKeepsTheSectionRunning) {
  // A report scene needs the link to the objects: embedding is not offered.
  ASSERT_NE(section->AddSectionScene(QStringLiteral("Table"), QLOT_DrawReport, ssot_user), nullptr);
  PlacedObject(1, 3500000);
  // The link is off at the start, so finding it on after the accepted dialog shows that the
  // closing switched it on.
  section->SectionParams()->SetLinkToObjects(false);
  // Set directly and not through the button, so no start code is posted. SetupEdits then has to
  // follow, to make the button offer "Close".
  section->WorkStarted = true;
  frame->SetupEdits();
  QList<bool> embedOffered;
  QList<bool> linkShown;
  int answer = QDialog::Rejected;
  SetQuarloModalRunner([&](QDialog& d) {
    // The cast to a reference throws when another dialog opens, so a wrong dialog cannot pass
    // unnoticed.
    auto& dialog = dynamic_cast<TDlg_CrossSection_ObjectLinkType&>(d);
    embedOffered << dialog.RBEmb->isEnabled();
    linkShown << dialog.RBLink->isChecked();
    if (embedOffered.size() == 1) SaveTestPicture(dialog, QStringLiteral("Dlg_CrossSection_ObjectLinkType"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    EXPECT_TRUE(dialog.LBLink->text().contains(QStringLiteral("(dynamic cross section)")));
    return answer;
  });
  frame->BTS->click();
  EXPECT_TRUE(section->WorkStarted) << "a cancelled dialog refuses the closing";
  EXPECT_EQ(frame->BTS->text(), QStringLiteral("Close"));
  // A refused closing posts the same code as a start, since the section is still running; 231
  // follows when it really stops.
  EXPECT_EQ(Posted(), QList<qint64>{230});
  answer = QDialog::Accepted;
  frame->BTS->click();
  EXPECT_FALSE(section->WorkStarted);
  EXPECT_TRUE(section->SectionParams()->LinkToObjects());
  EXPECT_EQ(Posted(), QList<qint64>{231});
  // Two entries in each list, one per click: the dialog comes up again at the second attempt, and
  // embedding stays locked because of the report scene.
  EXPECT_EQ(embedOffered, (QList<bool>{false, false}));
  EXPECT_EQ(linkShown, (QList<bool>{true, true})) << "the section asks with the link already set";
}

TEST_F(SectionFrame, TheDialogKeepsTheLinkOnCancelAndTakesTheChoiceOnOK) {
  // The first four members are the input, the last two what must come out. The third row is the
  // cancel: the link was chosen in the dialog, yet the caller's value stays false.
  struct Case {
    bool AllowEmbed, LinkBefore, ChooseLink;
    int Answer;
    bool Result, LinkAfter;
  };
  const Case cases[] = {
      {true, false, true, QDialog::Accepted, true, true},
      {true, true, false, QDialog::Accepted, true, false},
      {true, false, true, QDialog::Rejected, false, false},
      {false, true, true, QDialog::Accepted, true, true},
  };
  for (const Case& c : cases) {
    // Filled inside the runner while the dialog is open, and compared after the dialog has closed.
    bool enabled = true;
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dialog = dynamic_cast<TDlg_CrossSection_ObjectLinkType&>(d);
      enabled = dialog.RBEmb->isEnabled();
      (c.ChooseLink ? dialog.RBLink : dialog.RBEmb)->setChecked(true);
      return c.Answer;
    });
    // Passed in as the current setting and changed by the dialog on OK, so each case needs a
    // variable of its own.
    bool link = c.LinkBefore;
    EXPECT_EQ(ExecuteObjectLinkTypeDialog(c.AllowEmbed, link), c.Result);
    EXPECT_EQ(link, c.LinkAfter);
    EXPECT_EQ(enabled, c.AllowEmbed);
  }
}

TEST_F(SectionFrame, ThePageLayoutBoxPostsTheLayoutCodeOnlyForALine) {
  section->SectionParams()->SetKonfigurePage(false);
  frame->SetupEdits();
  // A single point is no line yet, so switching the box on stores the setting but posts 293. With
  // the second point there is a line, and the same switch posts 228.
  section->SectionPoints()->AddPoint(3500000, 5500000, 0, 0, QString(), -1);
  frame->CBKPage->click();
  EXPECT_TRUE(section->SectionParams()->KonfigurePage());
  EXPECT_EQ(Posted(), QList<qint64>{293}) << "one section point";
  // Switches the box off again so that the next click can switch it on. This click posts the 293
  // that stands first in the list below.
  frame->CBKPage->click();
  section->SectionPoints()->AddPoint(3500100, 5500000, 0, 0, QString(), -1);
  frame->CBKPage->click();
  EXPECT_EQ(Posted(), (QList<qint64>{293, 228}));
}

TEST_F(SectionFrame, ThePageLayoutBoxIsRefusedWhileASubSectionHoldsObjects) {
  // The page sized to the master section alone would cut off a further section's columns.
  TGClass_Sections* subs = graphic->SubSectionsNeed();
  auto* sub = AddItemOf<TGClass_Section>(subs);
  ASSERT_NE(sub, nullptr);
  // What the box allows is worked out while filling, so the frame must be filled again after each
  // change to the further section.
  frame->SetupEdits();
  EXPECT_TRUE(frame->CBKPage->isEnabled()) << "the further section holds no object";
  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(QStringLiteral("P00001"));
  TObjectLOCRegistry row;
  row.XCOORD = 3500000, row.YCOORD = 5500000;
  sub->AddSectionObject(prj.get(), 7, row, QString())->SetPositionType(spt_direct);
  frame->SetupEdits();
  EXPECT_FALSE(frame->CBKPage->isEnabled()) << "a further section holds a placed object";
  EXPECT_FALSE(section->AllowPreparePage());
  EXPECT_FALSE(sub->AllowPreparePage()) << "a further section never prepares the page";
}

TEST_F(SectionFrame, TheNameLosesTrailingBlanksAndRenamesNothingElse) {
  // Setting the text stores it at once. The blank in front is part of the name and stays, the two
  // at the end are cut, and the single change posts a single code.
  frame->EDName->setText(QStringLiteral(" B-B'  "));
  EXPECT_EQ(section->SectionName(), QStringLiteral(" B-B'"));
  EXPECT_EQ(Posted(), QList<qint64>{293});
}

TEST_F(SectionFrame, BreakUpIsConfirmedAndOnlyYesPostsIt) {
  PlacedObject(1, 3500000);
  frame->SetupEdits();
  ASSERT_TRUE(frame->BTA->isEnabled());
  // Answers the next message box with No. The answer is given before the click, because the box is
  // asked and answered inside it.
  dialogs.MessageAnswers = {mrNo};
  frame->BTA->click();
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Break up cross-section"));
  EXPECT_TRUE(dialogs.Messages[0].Text.endsWith(QStringLiteral("Do you want to proceed?")));
  EXPECT_EQ(dialogs.Messages[0].DefaultIndex, 2) << "No is the default";
  EXPECT_TRUE(frame->BTA->isEnabled());
  EXPECT_TRUE(Posted().isEmpty());
  dialogs.MessageAnswers = {mrYes};
  frame->BTA->click();
  // The button locks itself after Yes although the object is still on the section. The frame just
  // posts 229 and leaves the breaking up to whoever receives that code.
  EXPECT_FALSE(frame->BTA->isEnabled());
  EXPECT_EQ(Posted(), QList<qint64>{229});
  EXPECT_EQ(section->SectionObjects()->Count(), 1) << "the frame itself breaks nothing";
}

TEST_F(SectionFrame, VisibilityButtonsShowAndHideTheSectionsLayers) {
  TGClass_SectionObject* o = PlacedObject(1, 3500000);
  const qint32 layer = graphic->LAYER_Define(0, QStringLiteral("Section: B1"), 3);
  ASSERT_GT(layer, 0);
  // The buttons find the layers through the numbers stored in the section's objects. Without this
  // line the new layer would belong to no object and stay untouched.
  o->SetGraphicLayerID(qint16(layer));
  TGClass_Layer* l = graphic->GetGraphicLayers()->GetLayers()->ByNumber(layer);
  ASSERT_NE(l, nullptr);
  // The layer must start visible, or hiding it would prove nothing.
  ASSERT_TRUE(l->GetVisible());
  frame->BTUnVis->click();
  EXPECT_FALSE(l->GetVisible());
  frame->BTVis->click();
  EXPECT_TRUE(l->GetVisible());
}

TEST_F(SectionFrame, TheDrawingOrderNeedsAPlacedObjectAndPostsFrontAndBack) {
  TGFRM_ZReihenfolge* order = frame->SubFrameZReihe;
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->LBOrder->text(), QStringLiteral("Drawing order:"));
  EXPECT_FALSE(order->BtVor->isEnabled()) << "nothing placed";
  EXPECT_FALSE(order->BtNach->isEnabled());
  // The sub-frame is placed by code: it begins at least 5 pixels below the first line, and the
  // bottom line follows at least 5 below it. The limits are open upwards, so other font heights do
  // not matter.
  EXPECT_GE(order->y(), frame->BV1->y() + frame->BV1->height() + 5);
  EXPECT_GE(frame->BVBottom->y(), order->y() + order->height() + 5);
  PlacedObject(1, 3500000);
  // Filling the outer frame fills the sub-frame as well, so its buttons unlock without a call of
  // their own.
  frame->SetupEdits();
  ASSERT_TRUE(order->BtVor->isEnabled());
  order->BtVor->click();
  order->BtNach->click();
  EXPECT_EQ(Posted(), (QList<qint64>{256, 257}));
  EXPECT_EQ(handler.FrameSenderClass, section) << "the sub-frame edits the section";
  EXPECT_FALSE(SaveTestPicture(*order, QStringLiteral("FRM_ZReihenfolge")).isEmpty());
}
