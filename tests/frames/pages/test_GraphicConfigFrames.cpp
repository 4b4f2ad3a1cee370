// The additional properties of a graphic loaded from its saved form (the switches and the
// object-tree nodes they show, the parameter lines, no layout snippets in a layout list), the
// layout overview condition, and the elements of an object frame (moving, the delete
// question, the button states).
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <memory>

#include "base/FakeDialogs.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/FRM_GraphicExtConfig.h"
#include "frames/pages/FRM_GraphicLayoutOverviewConfig.h"
#include "frames/pages/FRM_GroupElements.h"
#include "frames/pages/PageFrames.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_LayoutLists.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/pages/TG_Layers.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"

using namespace element_frames_test;

namespace {

// Each test gets a fresh graphic loaded from its stored form, and its frames are tested through
// the model they write to and the change codes that reach Host. MakeFrame checks the registry,
// binds and fills a frame, then clears Host, so a test reads just the codes of its own actions.
// The tests call click handlers or set control texts directly, then compare the model and the
// codes. Host.Clear() must stand between two actions whose codes are checked separately, because
// codes accumulate.
class GraphicConfigFrames : public ::testing::Test {
 protected:
  // The stored form of the configuration brings its own switch values, so properties 1, 4 and 6
  // are set to false after loading. The switch test relies on this: its first click on each box
  // has to mean "on".
  void SetUp() override {
    PrepareElementFrameTests();
    Graphic = TGClass_Graphic::CreateRoot();
    LoadFormFixture(*Graphic, QStringLiteral("TGClass_Graphic"));
    Ext = Graphic->GetGraphicExtConfig();
    LoadFormFixture(*Ext, QStringLiteral("TGClass_GraphicExtConfig"));
    for (int p : {1, 4, 6}) Ext->SetPVBoolean(p, false);
  }
  // Posted work runs while the graphic and Host still exist. The language is a global that
  // Pictures changes, so it is put back here for the tests that follow.
  void TearDown() override {
    RunPosted();
    UserLanguage = gstr_english;
  }
  // The frame class is looked up twice, by the object and by the class name, and both lookups must
  // give TFrame. Codes posted during the first fill are dropped by the final Clear, so a test
  // about filling has to call SetupEdits again itself.
  template <class TFrame>
  std::unique_ptr<TFrame> MakeFrame(TG_Quarlo* Object, const char* Name) {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(classes.FindClass(Object, nullptr), FrameClassOf<TFrame>()) << Name;
    EXPECT_EQ(PageFrameClassByName(QString::fromLatin1(Name)), FrameClassOf<TFrame>()) << Name;
    auto frame = std::make_unique<TFrame>(nullptr);
    frame->SetPropertyClassObject(Object, &Host.Handler);
    frame->SetupEdits();
    Host.Clear();
    return frame;
  }
  // An object frame with three rectangles A, B, C (drawn in that order).
  TGClass_GraphicObjects* MakeGroup(int Count = 3) {
    // The result is the member collection inside the new object frame, not the frame object. The
    // first argument of the rectangles runs 0, 100, 200 for the default count, with a size of 50,
    // so they do not overlap.
    auto* group = AddItemOf<TGClass_SObjectFrame>(Graphic->GetGraphicObjects());
    TGClass_GraphicObjects* members = group->GroupObjects();
    for (int i = 0; i < Count; ++i)
      AddItemOf<TGClass_DrawRectangle>(members)->SetBasicProperties(100 * i, 0, 50, 50, VisibleLayer());
    return members;
  }
  // Only elements on a visible layer are the user's to delete.
  qint32 VisibleLayer() {
    // The layer is made on the first call and kept in Visible; later calls return the same number.
    // GoogleTest builds a new fixture object for each test, so the pointer starts as null every
    // time.
    TGClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
    if (!Visible) {
      Visible = layers->AddNewLayer(QStringLiteral("Visible"));
      Visible->SetVisible(true);
    }
    return Visible->Number();
  }
  // The list holds the element pointers themselves, so comparing two lists shows both a changed
  // order and a removed element. After a delete, the old pointers may still be compared but must
  // not be dereferenced.
  static QList<TG_Quarlo*> Order(TGClass_GraphicObjects* Members) {
    QList<TG_Quarlo*> list;
    for (int i = 0; i < Members->Count(); ++i) list << Members->Items()[i]->AsQuarlo();
    return list;
  }
  // The old selection is cleared first, so Rows is the whole new selection. Rows are positions in
  // the view at the time of the call and shift after a move or delete.
  static void Select(TGFRM_GroupElements& Frame, std::initializer_list<int> Rows) {
    Frame.GroupView->clearSelection();
    for (int r : Rows) Frame.GroupView->Item(r)->setSelected(true);
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  TGClass_GraphicExtConfig* Ext = nullptr;
  TGClass_Layer* Visible = nullptr;
  // Members are destroyed in reverse order, so Host goes before Graphic. Frames are locals of the
  // tests and are gone before either of them.
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(GraphicConfigFrames, FilledFromTheirStoredFormsTheyStoreAndPostNothing) {
  LoadFormFixture(*Ext, QStringLiteral("TGClass_GraphicExtConfig"));
  TGClass_GraphicLayoutOverviewConfig* overview = Ext->LayoutOverviewConfig();
  LoadFormFixture(*overview, QStringLiteral("TGClass_GraphicLayoutOverviewConfig"));
  TGClass_GraphicObjects* members = MakeGroup();
  // Both byte images are taken before any frame exists; the comparison after the block therefore
  // covers building, filling and destroying the frames.
  const QByteArray ext = Ext->SaveQuarloClassToBytes(), group = members->SaveQuarloClassToBytes();
  {
    auto f1 = MakeFrame<TGFRM_GraphicExtConfig>(Ext, "TGFRM_GraphicExtConfig");
    auto f2 = MakeFrame<TGFRM_GraphicLayoutOverviewConfig>(overview, "TGFRM_GraphicLayoutOverviewConfig");
    auto f3 = MakeFrame<TGFRM_GroupElements>(members, "TGFRM_GroupElements");
    // MakeFrame has already filled each frame and cleared Host, so this second fill is the one
    // whose codes the check below would see.
    f1->SetupEdits();
    f2->SetupEdits();
    f3->SetupEdits();
    EXPECT_EQ(f1->CBPortalFunctions->isChecked(), Ext->EnablePortalFunctions());
    EXPECT_EQ(f2->EDCondition->toPlainText(), overview->ObjectCondition());
    EXPECT_EQ(f3->GroupView->Count(), 3);
  }
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(Ext->SaveQuarloClassToBytes(), ext);
  EXPECT_EQ(members->SaveQuarloClassToBytes(), group);
}

TEST_F(GraphicConfigFrames, SwitchesShowAndHideTheirNodesAtOnce) {
  TQuarloTreeView tree;
  // The tree is attached before the frame is made, because a node can only report a connection if
  // there is a tree to show it in. Portal functions are off from SetUp, so their node must still
  // be missing here.
  Ext->TreeViewUI_AddRootClassTree(tree.TreeViewHandler());
  auto frame = MakeFrame<TGFRM_GraphicExtConfig>(Ext, "TGFRM_GraphicExtConfig");
  EXPECT_FALSE(Ext->QLGraphicPortalConfig()->TreeViewUI_HasConnection());
  // One row per switch: the box, the property number behind it, the node it shows and the code it
  // posts. The same code is expected for switching on and for switching off.
  struct Case {
    TQuarloCheckBox* box;
    int prop;
    TG_Quarlo* node;
    qint64 code;
  } cases[] = {
      {frame->CBPortalFunctions, 1, Ext->QLGraphicPortalConfig(), 292},
      {frame->CBLayoutOverviewConfig, 4, Ext->LayoutOverviewConfig(), 293},
      {frame->CBELayouts, 6, Ext->EmbeddedLayoutsConfig()->EmbeddedLayouts(), 301},
  };
  for (const Case& c : cases) {
    // isHidden tells whether a control was hidden explicitly. isVisible would be false for all of
    // them here, since the frame itself is not shown.
    EXPECT_FALSE(c.box->isHidden()) << c.prop;
    c.box->click();
    EXPECT_TRUE(Ext->GetPVBoolean(c.prop)) << c.prop;
    EXPECT_TRUE(c.node->TreeViewUI_HasConnection()) << "switched on, the node shows: " << c.prop;
    EXPECT_EQ(Host.Codes(), QList<qint64>{c.code}) << c.prop;
    Host.Clear();
    c.box->click();
    EXPECT_FALSE(Ext->GetPVBoolean(c.prop));
    EXPECT_FALSE(c.node->TreeViewUI_HasConnection()) << "switched off, the node is gone at once: " << c.prop;
    EXPECT_EQ(Host.Codes(), QList<qint64>{c.code});
    Host.Clear();
  }
  // The text ends in an empty line, yet just the two parameters are stored. The next fill writes
  // one line break after each parameter, so "A=1\nB=2\n\n" comes back as "A=1\nB=2\n".
  frame->EDParams->setPlainText(QStringLiteral("A=1\nB=2\n\n"));
  EXPECT_EQ(Ext->GraphicExtParameters()->Count(), 2);
  EXPECT_EQ(Ext->GraphicExtParameters()->GetString(1), QStringLiteral("B=2"));
  // Only the last code is compared, so the test does not fix how many codes one text change posts.
  EXPECT_EQ(Host.Codes().last(), 293);
  frame->SetupEdits();
  EXPECT_EQ(frame->EDParams->toPlainText(), QStringLiteral("A=1\nB=2\n"));
}

TEST_F(GraphicConfigFrames, NoLayoutSnippetsForALayoutOfALayoutList) {
  TQuarloPtr<TGClass_LayoutList> list = TGClass_LayoutList::CreateRoot();
  // The layout is added to a layout list instead of using the fixture's graphic, since this owner
  // is what hides the box for embedded layouts. The portal box must stay, which shows that not
  // everything is hidden.
  auto* layout = AddItemOf<TGClass_Graphic>(list->Layouts());
  auto frame = MakeFrame<TGFRM_GraphicExtConfig>(layout->GetGraphicExtConfig(), "TGFRM_GraphicExtConfig");
  EXPECT_TRUE(frame->CBELayouts->isHidden());
  EXPECT_FALSE(frame->CBPortalFunctions->isHidden());
}

TEST_F(GraphicConfigFrames, TheOverviewCondition) {
  TGClass_GraphicLayoutOverviewConfig* overview = Ext->LayoutOverviewConfig();
  auto frame = MakeFrame<TGFRM_GraphicLayoutOverviewConfig>(overview, "TGFRM_GraphicLayoutOverviewConfig");
  // The outer blanks are removed before storing, while those inside the condition stay.
  frame->EDCondition->setPlainText(QStringLiteral("  $TYPE$ = 'B'  "));
  EXPECT_EQ(overview->ObjectCondition(), QStringLiteral("$TYPE$ = 'B'"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
  Host.Clear();
  // The answer has to exist before the click, because the macro editor is modal and the click
  // returns only after the dialog is closed.
  TModalAnswer answer([](QDialog& d) {
    ClickCancel(d);
    return d.result();
  });
  frame->BTCreateClick();
  EXPECT_EQ(overview->ObjectCondition(), QStringLiteral("$TYPE$ = 'B'")) << "a cancelled macro editor keeps it";
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(GraphicConfigFrames, GroupElementsMoveAndDelete) {
  TGClass_GraphicObjects* members = MakeGroup();
  const QList<TG_Quarlo*> start = Order(members);
  auto frame = MakeFrame<TGFRM_GroupElements>(members, "TGFRM_GroupElements");
  // With nothing selected there is nothing to move or delete. Selecting row 0 enables both arrows,
  // so the limit at the top lies in the click itself, which changes nothing and posts nothing.
  EXPECT_FALSE(frame->SB_Up->isEnabled());
  EXPECT_FALSE(frame->SB_Delete->isEnabled());
  Select(*frame, {0});
  EXPECT_TRUE(frame->SB_Up->isEnabled());
  EXPECT_TRUE(frame->SB_Down->isEnabled());
  frame->SB_UpClick();
  EXPECT_EQ(Order(members), start) << "the first cannot move up";
  EXPECT_TRUE(Host.Codes().isEmpty());
  Select(*frame, {2});
  // Row 2 moves above row 1, so A, B, C becomes A, C, B. The later step down from row 0 then gives
  // C, A, B.
  frame->SB_UpClick();
  EXPECT_EQ(Order(members), (QList<TG_Quarlo*>{start[0], start[2], start[1]}));
  EXPECT_EQ(Host.Codes(), QList<qint64>{201}) << "a member of a group redraws the group";
  Host.Clear();
  Select(*frame, {0});
  frame->SB_DownClick();
  EXPECT_EQ(Order(members), (QList<TG_Quarlo*>{start[2], start[0], start[1]}));
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  Host.Clear();
  // Rows 1 and 2 now hold A and B, so deleting them must leave C, which is start[2].
  Select(*frame, {1, 2});
  Boxes.MessageAnswers = {mrNo};
  frame->SB_DeleteClick();
  // A fatal assertion, because the next line reads Messages[0] and would index an empty list if no
  // question had been asked.
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_EQ(Boxes.Messages[0].Text, QStringLiteral("Delete element(s)?"));
  EXPECT_EQ(members->Count(), 3) << "No keeps the elements";
  EXPECT_TRUE(Host.Codes().isEmpty());
  // The rows are selected again so that the second attempt does not depend on the selection
  // surviving the refused one.
  Select(*frame, {1, 2});
  Boxes.MessageAnswers = {mrYes};
  frame->SB_DeleteClick();
  EXPECT_EQ(Order(members), QList<TG_Quarlo*>{start[2]});
  EXPECT_EQ(Host.Codes(), QList<qint64>{294});
  EXPECT_EQ(frame->GroupView->Count(), 1);
  Select(*frame, {0});
  EXPECT_TRUE(frame->SB_Delete->isEnabled());
  EXPECT_FALSE(frame->SB_Up->isEnabled()) << "a single element can only be deleted";
  EXPECT_FALSE(frame->SB_Down->isEnabled());
}

TEST_F(GraphicConfigFrames, TheGraphicsOwnElementsReorderWithTheirCode) {
  // The elements from the stored form are removed first, so rows 0 and 1 are exactly the two new
  // rectangles. The move then posts 291, not the 201 of a group member.
  TGClass_GraphicObjects* top = Graphic->GetGraphicObjects();
  while (top->Count() > 0) top->FreeCollectionItem(top->Items()[0]->AsQuarlo());
  for (int i = 0; i < 2; ++i) AddItemOf<TGClass_DrawRectangle>(top)->SetBasicProperties(100 * i, 0, 50, 50, VisibleLayer());
  auto frame = MakeFrame<TGFRM_GroupElements>(top, "TGFRM_GroupElements");
  Select(*frame, {1});
  frame->SB_UpClick();
  EXPECT_EQ(Host.Codes(), QList<qint64>{291});
}

TEST_F(GraphicConfigFrames, Pictures) {
  Ext->SetEnablePortalFunctions(true);
  Ext->GraphicExtParameters()->SetText(QStringLiteral("PORTAL=1\nTITLE=Site A"));
  TGClass_GraphicObjects* members = MakeGroup();
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // The language is set before the frames are built, and each pass builds new ones, so no frame
    // is carried over from the other language.
    UserLanguage = language;
    const QString s = QLatin1String(suffix);
    auto ext = MakeFrame<TGFRM_GraphicExtConfig>(Ext, "TGFRM_GraphicExtConfig");
    EXPECT_FALSE(SaveTestPicture(*ext, QStringLiteral("TGFRM_GraphicExtConfig_") + s).isEmpty());
    auto overview =
        MakeFrame<TGFRM_GraphicLayoutOverviewConfig>(Ext->LayoutOverviewConfig(), "TGFRM_GraphicLayoutOverviewConfig");
    overview->EDCondition->setPlainText(QStringLiteral("$TYPE$ = 'B'"));
    EXPECT_FALSE(SaveTestPicture(*overview, QStringLiteral("TGFRM_GraphicLayoutOverviewConfig_") + s).isEmpty());
    auto group = MakeFrame<TGFRM_GroupElements>(members, "TGFRM_GroupElements");
    Select(*group, {1});
    EXPECT_FALSE(SaveTestPicture(*group, QStringLiteral("TGFRM_GroupElements_") + s).isEmpty());
  }
  // The help picture needs no object: the frame is neither bound nor filled. It is drawn after the
  // loop, so German is still the current language.
  TGFRM_GroupElements help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("TGFRM_GroupElements_Help")).isEmpty());
}

}  // namespace
