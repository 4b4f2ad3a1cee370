// Groups (master election, stretched members, resizing, growing to the members, selection,
// copies, the vertical-scale selector) and the multiple selection.
#include <QImage>
#include <QPainter>

#include "DocumentTestSupport.h"
#include "base/StringList.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"

using namespace doctest;

namespace {

// Drives groups and frames through their own calls and compares the positions, flags and counts
// left on the elements. The helpers put a group or frame into the document and then add members to
// that group's own collection, after which a test triggers one operation, such as CalcDraw,
// CornerMove or CALC_SetFrameMaster, and reads the outcome back from group and members. Members
// are placed in page coordinates, not relative to their group. Order matters throughout: depths,
// base offsets and selection flags have to be set before the call that evaluates them.
class Group : public DocumentTest {
 protected:
  TGClass_GraphicGroup* NewGroup(qint32 x, qint32 y, qint32 w, qint32 h) {
    return Add<TGClass_GraphicGroup>(x, y, w, h);
  }
  TGClass_DocFrame* NewFrame(qint32 x, qint32 y, qint32 w, qint32 h) { return Add<TGClass_DocFrame>(x, y, w, h); }
  // The kind decides how a frame treats the member: log, well and data sequence can become master,
  // a depth scale is stretched, and 0 stands for an element with no such role. The depth is
  // written straight into MaxDepth, so a master can be elected without loading any data.
  TGClass_DocElement* Member(TGClass_GraphicGroup* g, quint16 kind, qint32 x, qint32 y, qint32 w, qint32 h,
                             double depth = 0) {
    TGClass_DocElement* e = Add(x, y, w, h, kind, g->GetGroupObjects());
    e->MaxDepth = depth;
    return e;
  }
  // Prints the four fields as they are stored, so the meaning of the last two depends on the
  // source. GetElementRectangle keeps width and height in Right and Bottom, whereas GetExtRSumme
  // returns real right and bottom edges.
  static QString Rect(const TIntRect& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
  }
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
};

TEST_F(Group, ThePlainGroup) {
  TGClass_GraphicGroup* g = NewGroup(0, 0, 100, 100);
  EXPECT_EQ(g->GetBasic()->GetIdent(), QLOT_GraphicGroup);
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("Group"));
  EXPECT_EQ(g->GetImageIndex(), 62);
  EXPECT_TRUE(g->DATA_HasData());
  EXPECT_EQ(g->INFO_GetScaleParams(), nullptr);  // a plain group at the top level
  EXPECT_EQ(g->CALC_SetFrameMaster(), nullptr);  // no scale parameters: nothing changes
  EXPECT_EQ(g->GetPositionFrameClass(), TGFrame_SimpeGroupPos::StaticClass());
  IQuarloGraphicGroup* intf = nullptr;
  // The member has to exist first, because the group interface is asked for through a member and
  // must lead back to the group that holds it.
  TGClass_DocElement* m = Member(g, 0, 10, 10, 10, 10);
  ASSERT_TRUE(m->GetGraphicGroupInterface(intf));
  EXPECT_EQ(intf, static_cast<IQuarloGraphicGroup*>(g));
  // A name given to the element replaces the general class name "Group" in GetUserClassName.
  g->GetBasic()->SetElementName(QStringLiteral("Legend block"));
  EXPECT_EQ(g->GetUserClassName(), QStringLiteral("Legend block"));
}

// Every group hands its members one object-graphics service (the loads of their objects'
// data sequences, samples and pictures); without it no member ever loaded its object's data.
TEST_F(Group, TheMembersShareTheGroupsObjectGraphics) {
  TGClass_GraphicGroup* g = NewGroup(0, 0, 100, 100);
  TGClass_DocFrame* f = NewFrame(200, 0, 100, 100);
  TGClass_DocElement* a = Member(g, 0, 10, 10, 10, 10);
  TGClass_DocElement* b = Member(g, 0, 30, 10, 10, 10);
  TGClass_DocElement* c = Member(f, QLOT_DrawDataSequence, 210, 10, 10, 10);
  TG_Quarlo* service = g->CALC_GetQuarloObjectGraphics();
  ASSERT_NE(service, nullptr);
  EXPECT_NE(QuarloDynCast<TGClass_QuarloObjectGraphics>(service), nullptr);
  EXPECT_EQ(a->CALC_GetQuarloObjectGraphics(), service);
  EXPECT_EQ(b->CALC_GetQuarloObjectGraphics(), service);
  ASSERT_NE(c->CALC_GetQuarloObjectGraphics(), nullptr);
  EXPECT_NE(c->CALC_GetQuarloObjectGraphics(), service);  // one per group
  EXPECT_EQ(Add(400, 0, 10, 10, 0)->CALC_GetQuarloObjectGraphics(), nullptr);  // outside any group
}

// Only the depths of master kinds compete, and on a tie the earlier member wins: the well and the
// data sequence both reach 50, so the well is chosen over the log at 30. The text's 90 counts
// neither for the election nor for MaxFrameDepth.
TEST_F(Group, TheDeepestEarlierMemberIsMaster) {
  TGClass_DocFrame* f = NewFrame(0, 0, 2000, 2000);
  TGClass_DocElement* log = Member(f, QLOT_DrawLog, 0, 0, 100, 100, 30);
  TGClass_DocElement* well = Member(f, QLOT_DrawWell, 200, 0, 100, 100, 50);
  TGClass_DocElement* series = Member(f, QLOT_DrawDataSequence, 400, 0, 100, 100, 50);
  TGClass_DocElement* text = Member(f, QLOT_DrawText, 600, 0, 100, 100, 90);  // not a master kind
  // CalcOK is set by hand so that a reset shows. A change of master clears it on the log, well and
  // data sequence, which need recalculating, while the text keeps it.
  for (auto* e : {log, well, series, text}) e->CalcOK = true;
  EXPECT_EQ(f->CALC_SetFrameMaster(), well);
  EXPECT_TRUE(well->IsMaster);
  EXPECT_FALSE(log->IsMaster || series->IsMaster);
  EXPECT_EQ(f->Scale->MaxFrameDepth, 50);
  EXPECT_FALSE(log->CalcOK || well->CalcOK || series->CalcOK);  // the master changed
  EXPECT_TRUE(text->CalcOK);
  // The same master again: CalcOK stays.
  log->CalcOK = true;
  EXPECT_EQ(f->CALC_SetFrameMaster(), well);
  EXPECT_TRUE(log->CalcOK);
  // All at depth 0: no master, the former loses it.
  for (auto* e : {log, well, series}) e->MaxDepth = 0;
  EXPECT_EQ(f->CALC_SetFrameMaster(), nullptr);
  EXPECT_FALSE(well->IsMaster);
  EXPECT_EQ(f->CALC_GetFrameMaster(), nullptr);
}

// A frame keeps the largest base offset of its logs and wells (the other kinds do not
// count); its members read it through the group interface, and with "move null base" the
// layer rectangles of the first page start that far lower.
TEST_F(Group, TheMembersFollowTheFramesLargestBaseOffset) {
  TGClass_DocFrame* f = NewFrame(0, 0, 2000, 2000);
  TGClass_DocElement* log = Member(f, QLOT_DrawLog, 0, 100, 100, 1000, 30);
  TGClass_DocElement* well = Member(f, QLOT_DrawWell, 200, 100, 100, 1000, 20);
  TGClass_DocElement* scale = Member(f, 0, 400, 100, 50, 1000);
  log->GetBasic()->SetBasePY(40);
  well->GetBasic()->SetBasePY(70);
  scale->GetBasic()->SetBasePY(500);  // not a log or well
  // The log does the reporting, yet the result is the well's 70 and not the log's own 40, so the
  // frame looks through its members again instead of taking over the value of the one that
  // changed.
  log->FrameCALC_ChildUpdated(log, QLPU_Text);  // as a member reports its change
  EXPECT_EQ(log->CALC_GetMaxYBaseOffset(), 70);
  EXPECT_EQ(scale->CALC_GetMaxYBaseOffset(), 70);
  EXPECT_EQ(Add(0, 0, 10, 10, 0)->CALC_GetMaxYBaseOffset(), 0);  // outside any frame

  // Switches the frame's flag, then returns the top edge of the layer from 2 to 4 m. With the
  // element's top at 100 that edge lies at 100 + 200 = 300, and at 370 once the frame's largest
  // base offset of 70 is added.
  const auto layerTop = [&](bool moveNullBase) {
    f->Scale->SetMoveNullBase(moveNullBase);
    double top = 0, bottom = 0;
    TIntRect r;
    EXPECT_TRUE(scale->CalculateLayerY(0, 10, 2, 4, 0.01, top, bottom, r));
    return r.Top;
  };
  const qint32 plain = layerTop(false);
  EXPECT_EQ(plain, scale->GetBasic()->YPos() + 200);  // the element's top, 2 m at 100 units a metre
  EXPECT_EQ(layerTop(true), plain + 70);
}

TEST_F(Group, StretchedMembersTakeTheGroupsHeight) {
  TGClass_DocFrame* f = NewFrame(100, 300, 1000, 800);
  TGClass_DocElement* scale = Member(f, QLOT_DrawDepthScale, 120, 700, 50, 50);
  TGClass_DocElement* log = Member(f, QLOT_DrawLog, 300, 400, 100, 200, 10);
  // One calculation of the frame elects the master and fits the stretched members. The depth scale
  // goes from top 700 and height 50 to the frame's top 300 and height 800, while its horizontal
  // place is not checked here.
  f->CalcDraw(nullptr);
  EXPECT_EQ(scale->GetBasic()->YPos(), 300);
  EXPECT_EQ(scale->GetBasic()->YWide(), 800);
  EXPECT_EQ(log->GetBasic()->YPos(), 400);  // a master kind keeps its own
  EXPECT_TRUE(log->IsMaster);
  EXPECT_GE(scale->Calcs, 1);  // recalculated after its master
}

TEST_F(Group, ACornerResizeScalesTheMembersOnlyWhenTheyNoLongerFit) {
  TGClass_GraphicGroup* g = NewGroup(0, 0, 1000, 1000);
  TGClass_DocElement* a = Member(g, 0, 100, 100, 200, 200);
  TGClass_DocElement* b = Member(g, 0, 300, 300, 200, 200);
  // Corner 4 moves the right and bottom edges, and the steps add up: 1000 - 100 = 900 still holds
  // b, which ends at 500, so both members stay exactly where they were.
  g->CornerMove(nullptr, 4, false, -100, -100, 0);
  EXPECT_EQ(Rect(a->GetElementRectangle()), QStringLiteral("100 100 200 200"));
  EXPECT_EQ(Rect(b->GetElementRectangle()), QStringLiteral("300 300 200 200"));
  // At 400 the far edge of b at 500 no longer fits. The scaling then applies to the members
  // together, so a changes too although it would have fitted, ending at 300.
  g->CornerMove(nullptr, 4, false, -500, -500, 0);  // 400 x 400: b sticks out
  EXPECT_NE(Rect(a->GetElementRectangle()), QStringLiteral("100 100 200 200"));
  EXPECT_LE(b->ExtR.Right, 400);
  EXPECT_LE(b->ExtR.Bottom, 400);
  // With Ctrl every member is scaled into the new rectangle.
  const TIntRect before = a->GetElementRectangle();
  // The third argument stands for Ctrl. The group grows from 400 to 800 here, so the members would
  // fit anyway and only Ctrl can be the cause of the change in a.
  g->CornerMove(nullptr, 4, true, 400, 400, 0);
  EXPECT_NE(Rect(a->GetElementRectangle()), Rect(before));
}

// The argument 10 is a margin kept at the right and bottom edges. A member ending at 900 + 205 =
// 1105 needs 1115, which makes the width 1015. Near the bottom, 200 + 895 = 1095 is still inside
// 1100, but with the margin it needs 1105, so the height becomes 1005.
TEST_F(Group, FrameExploseGrowsToTheMembers) {
  struct Case {
    const char* what;
    TIntRect member;  // x, y, w, h
    const char* group;
  } cases[] = {
      {"5 beyond the right edge", {900, 200, 205, 100}, "100 100 1015 1000"},
      {"5 beyond the left edge", {95, 200, 100, 100}, "95 100 1005 1000"},
      {"inside, near the bottom", {200, 200, 100, 895}, "100 100 1000 1005"},
      {"inside", {200, 200, 100, 100}, "100 100 1000 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGClass_GraphicGroup* g = NewGroup(100, 100, 1000, 1000);
    Member(g, 0, c.member.Left, c.member.Top, c.member.Right, c.member.Bottom);
    const bool changed = g->EDIT_FrameExplose(10);
    EXPECT_EQ(Rect(g->GetElementRectangle()), QString::fromLatin1(c.group));
    // The return value has to tell whether the rectangle changed, so it is false just for the case
    // whose expected text equals the starting rectangle.
    EXPECT_EQ(changed, QString::fromLatin1(c.group) != QStringLiteral("100 100 1000 1000"));
  }
}

TEST_F(Group, SelectionOfGroupsAndMembers) {
  TGClass_GraphicGroup* g = NewGroup(0, 0, 1000, 1000);
  TGClass_DocElement* a = Member(g, 0, 100, 100, 100, 100);
  TGClass_DocElement* b = Member(g, 0, 300, 300, 100, 100);
  g->SetSelection(nullptr, page, 1, false, true);
  EXPECT_TRUE(g->GetBasic()->Selected());
  EXPECT_FALSE(a->GetBasic()->Selected() || b->GetBasic()->Selected());
  a->GetBasic()->SetSelected(true);  // whatever the members' flags: the group counts 1
  EXPECT_EQ(g->CountSelected(1, false, nullptr), 1);
  // Clearing the flag on the group reaches down to its members, which removes the stray flag set
  // on a above.
  g->SetSelectionFlag(false);
  EXPECT_FALSE(a->GetBasic()->Selected());
  // A group that cannot be selected selects its members.
  g->AddStyle(gs_NoSelect);
  g->SetSelection(nullptr, page, 1, false, true);
  EXPECT_FALSE(g->GetBasic()->Selected());
  EXPECT_TRUE(a->GetBasic()->Selected() && b->GetBasic()->Selected());
  EXPECT_EQ(g->CountSelected(1, false, nullptr), 2);
  EXPECT_EQ(g->GetFirstUnSelected(1, false), nullptr);
  // With b as the sole unselected member, the searches from the front and from the back must meet
  // at the same element.
  b->GetBasic()->SetSelected(false);
  EXPECT_EQ(g->GetFirstUnSelected(1, false), b);
  EXPECT_EQ(g->GetLastUnSelected(1, false), b);
}

TEST_F(Group, MovesAndMemberUpdates) {
  TGClass_DocFrame* f = NewFrame(0, 0, 2000, 2000);
  TGClass_DocElement* log = Member(f, QLOT_DrawLog, 0, 100, 100, 100, 30);
  TGClass_DocElement* well = Member(f, QLOT_DrawWell, 200, 100, 100, 100, 20);
  log->GetBasic()->SetBasePY(10);
  well->GetBasic()->SetBasePY(40);
  f->MoveBy(50, 60);
  EXPECT_EQ(log->GetBasic()->XPos(), 50);
  EXPECT_EQ(well->GetBasic()->YPos(), 160);
  // The flag must be down again after the move; it belongs to the frame's own update of its
  // members.
  EXPECT_FALSE(f->FInParentUpdate);
  // A master-kind member moved: the others align their base lines on it.
  log->GetBasic()->SetYPos(400);
  f->CALC_ChildUpdated(log, QLPU_Move);
  EXPECT_EQ(well->GetBasic()->YPos() + 40, 400 + 10);
  EXPECT_TRUE(well->WasVertMoved);
  EXPECT_EQ(f->CALC_GetFrameMaxYBaseOffset(), 40);
}

TEST_F(Group, TheVerticalScaleSelector) {
  TGClass_DocFrame* f = NewFrame(0, 0, 2000, 2000);
  TGClass_GraphicGroup* plain = NewGroup(0, 0, 100, 100);
  auto selector = TGClass_QVC_ScaleParamsVerScale::CreateRoot();
  EXPECT_EQ(f->QView_IAmQVClassHandler(selector.get()), nullptr);  // no master-kind member yet
  Member(f, QLOT_DrawLog, 0, 0, 100, 100, 30);
  // The plain group gets a log as well, so its refusal below can come only from its not being a
  // frame and not from a lack of master-kind members.
  Member(plain, QLOT_DrawLog, 0, 0, 10, 10, 30);
  EXPECT_EQ(f->QView_IAmQVClassHandler(selector.get()), f);
  EXPECT_EQ(plain->QView_IAmQVClassHandler(selector.get()), nullptr);  // not a frame
  f->Scale->SetScale(250);
  // Preparing copies the frame's scale into the selector, and QView_DoPropChange carries the
  // selector's value back to the frame.
  EXPECT_TRUE(f->QView_PrepareConfigClass(selector.get()));
  EXPECT_EQ(selector->Scale(), 250u);
  f->Scale->SetUserBreak(true);
  f->Scale->SetUserBreakBy(10);
  selector->SetScale(500);
  f->QView_DoPropChange(selector.get(), 0);
  EXPECT_EQ(f->Scale->Scale(), 500u);
  // The user break distance follows the scale: 10 at 1:250 becomes 10 * 500 / 250 = 20 at 1:500.
  EXPECT_DOUBLE_EQ(f->Scale->UserBreakBy(), 20);
  // Through the document: the live selector is kept because the frame handles it.
  TGClass_GraphicQVClasses* classes = graphic->GetQVConfig()->GetGraphicQVClasses();
  // The configuration refers to the selector class by the registry's number, narrowed to 16 bits,
  // and QView_RefreshClasses turns that entry into a live selector.
  AddItemOf<TGClass_GraphicQVClass>(classes)->SetQVClassID(
      quint16(QuarloClassRegistry().EntryByName(QStringLiteral("TGClass_QVC_ScaleParamsVerScale"))->QuarloClassGUID));
  graphic->QView_RefreshClasses();
  ASSERT_EQ(classes->QVConfigs()->Count(), 1);
  auto* live = QuarloDynCast<TGClass_QVC_ScaleParamsVerScale>(classes->QVConfigs()->CollectionItemClass(0));
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->Scale(), 500u);  // prepared from the frame
  live->SetScale(1000);
  // Takes the direction opposite to the refresh: the values held by the live selectors are written
  // to the elements that handle them.
  graphic->QView_AllParamsToGraphic();
  EXPECT_EQ(f->Scale->Scale(), 1000u);
}

TEST_F(Group, ACopyKeepsTheMembersThatMayBeCopied) {
  TGClass_GraphicGroup* g = NewGroup(0, 0, 1000, 1000);
  Member(g, 0, 100, 100, 100, 100);
  // The member is selected while the group itself is not, and this is what narrows the copy to one
  // member. The source group must keep both.
  Member(g, 0, 300, 300, 100, 100)->GetBasic()->SetSelected(true);
  auto holder = TGClass_GraphicObjects::CreateRoot();
  g->DoCopyToClipBoard(false, holder.get());
  ASSERT_EQ(holder->ElementCount(), 1);
  auto* copy = QuarloDynCast<TGClass_GraphicGroup>(holder->Element(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetGroupObjects()->ElementCount(), 1);  // only the selected member
  EXPECT_EQ(g->GetGroupObjects()->ElementCount(), 2);
}

TEST_F(Group, MultipleSelectionCommands) {
  TGClass_GraphicGroup* group = NewGroup(0, 0, 1000, 1000);
  TGClass_DocElement* inGroup1 = Member(group, QLOT_DrawRectangle, 10, 10, 10, 10);
  TGClass_DocElement* inGroup2 = Member(group, QLOT_DrawText, 30, 30, 10, 10);
  TGClass_DocElement* rect1 = Add(1100, 0, 100, 100, QLOT_DrawRectangle);
  TGClass_DocElement* rect2 = Add(1300, 0, 100, 100, QLOT_DrawRectangle);
  TGClass_DocElement* text = Add(1500, 0, 100, 100, QLOT_DrawText);
  TGClass_DocFrame* single = NewFrame(2000, 0, 100, 100);
  TGClass_DocFrame* multi = NewFrame(2200, 0, 100, 100);
  // Turns an ordinary frame into the multi-object kind, which the join command treats differently
  // from a single-object frame.
  multi->GetBasic()->SetIdentKind(QLOT_MObjectFrame);
  struct Case {
    const char* what;
    QList<TGClass_GraphicElementar*> selected;
    // Sign and size are checked separately: -2 means the command counts two elements but refuses,
    // while 0 means a refusal with a count of 0. A group and a text give -2 for creating, as a
    // group is among them, and -1 for joining, as one group has no partner.
    qint32 create, destroy, disable, enable, join;  // C of each; negative: the answer is false
  } cases[] = {
      {"nothing", {}, 0, 0, 0, 0, 0},
      {"two ungrouped rectangles", {rect1, rect2}, 2, 0, 0, 0, 0},
      {"a group and a text", {group, text}, -2, 1, 0, 1, -1},
      {"a single-object frame and a group", {single, group}, -2, 0, 0, 2, 2},
      {"a single-object and a multi-object frame", {single, multi}, -2, 0, 0, 2, -2},
      {"two members of one group", {inGroup1, inGroup2}, -2, 0, 2, 0, 0},
  };
  auto* selection = graphic->Q4_MultiSelected.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selection->SelectedObjects = c.selected;
    // Starts from a value that no row expects, so a count that was never written cannot pass for a
    // real 0.
    qint32 n = -99;
    auto check = [&](bool answer, qint32 expected) {
      EXPECT_EQ(answer, expected > 0);
      EXPECT_EQ(n, expected < 0 ? -expected : expected);
    };
    check(selection->CanCreateGroup(n), c.create);
    check(selection->CanDestroyGroup(n), c.destroy);
    check(selection->CanDisableGrpElements(n), c.disable);
    check(selection->CanEnableGrpElements(n), c.enable);
    check(selection->CanJoinGroups(n), c.join);
  }
  // One element from inside a group and one from the top level. Their joint rectangle runs from
  // the member's left edge at 10 to 1100 + 100 = 1200, and from the rectangle's top at 0 to 100.
  selection->SelectedObjects = {inGroup1, rect1};
  EXPECT_TRUE(selection->HasElementsInGroup());
  EXPECT_EQ(selection->GetParentGraphic(), graphic.get());
  TIntRect r;
  EXPECT_TRUE(selection->GetExtRSumme(r));
  EXPECT_EQ(Rect(r), QStringLiteral("10 0 1200 100"));
  // Anchors of every selected element, also inside groups.
  selection->SetAnchorType(at_RightBottom, true);
  for (auto* e : {static_cast<TGClass_GraphicElementar*>(inGroup1), static_cast<TGClass_GraphicElementar*>(rect1)}) {
    EXPECT_EQ(e->GetBasic()->AnchorType(), at_RightBottom);
    EXPECT_TRUE(e->GetBasic()->AnchorDynamic());
  }
  // The unselected rectangle must still have the anchor of a freshly created element, which shows
  // that the change stayed within the selection.
  EXPECT_EQ(rect2->GetBasic()->AnchorType(), TGClass_GraphicBasic::CreateRoot()->AnchorType());
  // The common layer.
  qint32 layer = 0;
  EXPECT_EQ(selection->GetMultiSelectedLayerName(layer), graphic->LAYER_GetName(1));
  EXPECT_EQ(layer, 1);
  const qint32 five = graphic->LAYER_Define(0, QStringLiteral("five"), -1);
  // The group member remains on layer 1, so the selection now spans two layers. There is then no
  // common number, and -1 is returned along with a text in place of a layer name.
  rect1->GetBasic()->SetLayer(quint8(five));
  EXPECT_EQ(selection->GetMultiSelectedLayerName(layer), QStringLiteral("on different layers"));
  EXPECT_EQ(layer, -1);
  // An empty selection also gives layer -1, but with an empty name, so the name is what tells it
  // apart from mixed layers.
  selection->SelectedObjects.clear();
  EXPECT_TRUE(selection->GetMultiSelectedLayerName(layer).isEmpty());
  EXPECT_EQ(layer, -1);
  EXPECT_FALSE(selection->GetExtRSumme(r));
  EXPECT_EQ(selection->GetParentGraphic(), nullptr);
  EXPECT_EQ(selection->GetUserClassName(), QStringLiteral("Multiple selection"));
}

// A graphic with a selected group of rectangles, texts and a line: its corner marks, the
// edges of its selection outline and the handles.
TEST_F(Group, PictureOfASelectedGroup) {
  InitStdPenStyles();
  InitStdBrushStyles();
  // The page is measured in tenths of a millimetre, 254 to the inch. At 96 dots per inch 2100
  // gives 794 and 1400 gives 529 pixels, and halving leaves an image of 397 by 264.
  const QSize size(MulDiv(2100, 96, 254) / 2, MulDiv(1400, 96, 254) / 2);
  const TWO_System world{0, 1400, 2100, 0, 0, size.height(), size.width(), 0, false, UnFit};
  TGClass_GraphicGroup* g = NewGroup(200, 200, 1700, 1000);
  TGClass_GraphicObjects* members = g->GetGroupObjects();
  auto* r1 = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddRectangle(members, 300, 300, 500, 350, 1, nullptr));
  auto* r2 = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddRectangle(members, 1000, 500, 700, 500, 1, nullptr));
  auto* line = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddLine(members, 300, 1050, 1400, 0, 1, nullptr));
  auto font = TGClass_Font::CreateRoot();
  font->SetFontSize(14);
  auto* t1 = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddText(members, 320, 700, 1, QStringLiteral("Borehole B1"), 0, font.get()));
  auto* t2 = QuarloDynCast<TGClass_GraphicElementar>(graphic->OBJECTS_AddText(members, 1020, 1100, 1, QStringLiteral("Section A-A"), 0, font.get()));
  for (auto* e : {r1, r2, line, t1, t2}) {
    // The cast yields null if an element was not created or has another type, so this check must
    // come before the first use of the pointers.
    ASSERT_NE(e, nullptr);
    e->CalcDrawCanvas();
  }
  QuarloCast<TGClass_SignOutLine>(r1->GetSignOutLine())->SetBrushSign(3, 0xC08040);
  QuarloCast<TGClass_SignOutLine>(r2->GetSignOutLine())->SetBrushSign(1, 0x40C0FF);
  graphic->CalcAllDraw(nullptr, false);
  g->SetSelection(nullptr, world, 1, false, true);
  ASSERT_TRUE(g->GetBasic()->Selected());
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the device context before the image is saved and its pixels are read.
    // The selection is drawn after the elements so that its marks lie on top of them.
    TPainterDC dc(image);
    TQL_DrawOptions options;
    options.ActLayer = 1;
    options.ClipRect = TIntRect{0, 0, 2100, 1400};
    Tree()->DrawAll(&dc, nullptr, world, options);
    g->DrawSelection(&dc, world, 1, false, sdm_NotXor);
  }
  // QImage::save does not create missing folders, so the path has to be there first.
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(image.save(TestPictureFolder() + QStringLiteral("/documents-group.png")));
  // The group's corner mark at its top-left corner is light grey.
  bool grey = false;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = 1; dx <= 3; ++dx)
      grey = grey || image.pixel(world.ConWX(200) + dx, world.ConWY(200) + dy) == qRgb(0xC0, 0xC0, 0xC0);
  EXPECT_TRUE(grey);
  // A coarse check that something was drawn at all: the image started out white and has about
  // 105,000 pixels, of which more than 500 must have changed.
  int nonWhite = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) nonWhite += image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(nonWhite, 500);
  FreeStdBrushStyles();
  FreeStdPenStyles();
}

}  // namespace
