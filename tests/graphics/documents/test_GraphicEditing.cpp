// The editing operations of the graphic document: undo steps, selection queries, editing
// commands, grouping and locking, pages, typed coordinates and the section tool driver.
#include <QBuffer>
#include <algorithm>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include "DocumentTestSupport.h"
#include "base/Quarlo.Progress.h"
#include "support/NullProgress.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_GraphicEditHooks.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "queries/TG_GQSingleQuery.h"
#include "support/TestPictureFolder.h"

using namespace doctest;

namespace {

// An element whose snapshot can be made to fail and whose object name is known.
class TGClass_EditElement : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_EditElement, TGClass_DocElement)
 public:
  QString GetObjName() override { return QStringLiteral("Elem"); }
  void BeforeTGStore() override {
    if (FailStore) throw EQuarloError::CreateStr(QStringLiteral("disk full"));
    TGClass_DocElement::BeforeTGStore();
  }
  bool FailStore = false;
  // The answer to a change of a database's documents, and who asked how often.
  bool DOCUMENTS_ADCDataChanged(TG_Quarlo* DataBase) override {
    ++DocumentChecks;
    CheckedDatabase = DataBase;
    return DocumentsChanged;
  }
  bool DocumentsChanged = false;
  int DocumentChecks = 0;
  TG_Quarlo* CheckedDatabase = nullptr;

 protected:
  TGClass_EditElement() = default;
};

// A column holding layers: answers the section tool's clicks inside its rectangle.
class TGClass_EditLog : public TGClass_DocElement, public IQuarloSectionToolLayers {
  QUARLO_CLASS(TGClass_EditLog, TGClass_DocElement)
 public:
  bool FindSectionToolLayer(TQO_SectionTool& ATool, TGClass_GraphicPage*, const QPoint& P, bool) override {
    ++Asked;
    const TIntRect r = ExtR;
    if (P.x() < r.Left || P.x() >= r.Right || P.y() < r.Top || P.y() >= r.Bottom) return false;
    auto* item = new TQO_SectionToolItem;
    item->GraphicElement = this;
    item->RightInfo.RightRect = TIntRect{r.Left, P.y() - 10, r.Right, P.y() + 10};
    ATool.SectionToolItems.Insert(item);
    return true;
  }
  int Asked = 0;

 protected:
  TGClass_EditLog() = default;
};

// A legend that counts its layouts.
class TGClass_CountingLegend : public TGClass_DrawGraphicLegend {
  QUARLO_CLASS(TGClass_CountingLegend, TGClass_DrawGraphicLegend)
 public:
  void CalcDraw(TDeviceContext* CalcDC) override {
    ++Layouts;
    TGClass_DrawGraphicLegend::CalcDraw(CalcDC);
  }
  int Layouts = 0;

 protected:
  TGClass_CountingLegend() = default;
};

// A single-object frame that knows the elevation of its object.
class TGClass_EditFrame : public TGClass_DocFrame, public IQuarloFrameElevation {
  QUARLO_CLASS(TGClass_EditFrame, TGClass_DocFrame)
 public:
  bool DATA_GetElevationInfo(double& AElevation, qint32& ABeginPY) override {
    AElevation = Elevation;
    ABeginPY = GetBasic()->YPos();  // the master starts at the frame's top
    return HasData;
  }
  double Elevation = 0;
  bool HasData = true;

 protected:
  TGClass_EditFrame() = default;
};

// A member that needs its data again after a language change, and the frame that counts its
// data refreshes.
class TGClass_LanguageMember : public TGClass_DocElement {
  QUARLO_CLASS(TGClass_LanguageMember, TGClass_DocElement)
 public:
  bool LanguageChangedNeedsDATARefresh() override { return true; }

 protected:
  TGClass_LanguageMember() = default;
};
class TGClass_RefreshFrame : public TGClass_DocFrame {
  QUARLO_CLASS(TGClass_RefreshFrame, TGClass_DocFrame)
 public:
  void DATA_Refresh(bool) override { ++Refreshes; }
  void CalcDraw() override { ++Calcs; }
  int Refreshes = 0, Calcs = 0;

 protected:
  TGClass_RefreshFrame() = default;
};

// The progress window: records its calls.
struct TRecordingProgress : TNullProgress {
  void Start(const QString&, qint32, TQXActionOptions) override { ++Starts; }
  void Start(quint16 C, qint32, TQXActionOptions) override {
    ++Starts;
    Caption = C;
  }
  void Stop() override { ++Stops; }
  void SetActionRes(quint16 V) override { Text = V; }
  bool WindowVisible() const override { return Starts > Stops; }
  int Starts = 0, Stops = 0;
  quint16 Caption = 0, Text = 0;
};

class GraphicEditing : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_EditElement::StaticClass(), QuarloNoForms, 60410},
                              {TGClass_EditLog::StaticClass(), QuarloNoForms, 60411},
                              {TGClass_EditFrame::StaticClass(), QuarloNoForms, 60412},
                              {TGClass_CountingLegend::StaticClass(), QuarloNoForms, 60416},
                              {TGClass_LanguageMember::StaticClass(), QuarloNoForms, 60988},
                              {TGClass_RefreshFrame::StaticClass(), QuarloNoForms, 60989}});
    saved = ::GraphicOptions();
    graphic->SetMsgWinHandle(&receiver);
  }
  void TearDown() override {
    ::GraphicOptions() = saved;
    GAction = nullptr;
    DocumentTest::TearDown();
  }
  TGClass_EditElement* El(qint32 x, qint32 y, quint16 kind = QLOT_DrawRectangle, TGClass_GraphicObjects* tree = nullptr) {
    return Add<TGClass_EditElement>(x, y, 100, 100, kind, tree);
  }
  TGClass_GraphicGroup* Group(qint32 x, qint32 y, qint32 w, qint32 h) {
    return Add<TGClass_GraphicGroup>(x, y, w, h, QLOT_GraphicGroup);
  }
  static void Select(TGClass_GraphicElementar* e) { e->SetSelectionFlag(true); }
  // An edit: one more element and its undo step.
  void Edit() {
    El(0, 0);
    graphic->StoreToBackStream(QString(), QX_StepDelete);
  }
  TGraphicOptions saved;
  TGraphicMessageRecorder receiver;
};

// ---- taking the selection back ----------------------------------------------------------

// Unselecting everything takes the selection back as the editor sets it: in the active layer,
// group members included; an element of another layer stays selected until all layers are
// worked on. The counts and the single selection are reset and the window hears of it.
TEST_F(GraphicEditing, UnselectAllTakesBackTheSelectionOfTheWorkedLayers) {
  TGClass_EditElement* own = El(0, 0);
  TGClass_EditElement* other = Add<TGClass_EditElement>(200, 0, 100, 100, QLOT_DrawRectangle, nullptr, 2);
  TGClass_GraphicGroup* group = Group(400, 0, 300, 300);
  TGClass_EditElement* member = El(410, 10, QLOT_DrawRectangle, group->GroupObjects());
  graphic->GetGraphicLayers()->SetActLayer(1);
  graphic->GetGraphicLayers()->SetUseAllLayers(false);
  for (TGClass_GraphicElementar* e : {static_cast<TGClass_GraphicElementar*>(own), static_cast<TGClass_GraphicElementar*>(other),
                                      static_cast<TGClass_GraphicElementar*>(member)})
    Select(e);
  graphic->Q4_SelectedElement = own;
  graphic->Q4_CountSelected = 3;
  graphic->UI_UnselectAll();
  EXPECT_FALSE(own->IsSelected());
  EXPECT_FALSE(member->IsSelected());
  EXPECT_TRUE(other->GetBasic()->Selected()) << "another layer's element is not worked on";
  EXPECT_EQ(graphic->Q4_SelectedElement, nullptr);
  EXPECT_EQ(graphic->Q4_CountSelected, 0);
  // All layers worked on: the last one goes too.
  graphic->GetGraphicLayers()->SetUseAllLayers(true);
  graphic->UI_UnselectAll();
  EXPECT_FALSE(other->GetBasic()->Selected());
}

// ---- undo steps -------------------------------------------------------------------------

TEST_F(GraphicEditing, UndoStepsFollowTheLimits) {
  // Without PrepareBackFunction nothing is stored and nothing is allowed.
  EXPECT_FALSE(graphic->StoreToBackStream(QString(), QX_StepDelete));
  EXPECT_EQ(graphic->GetBackStepCount(), 0);
  EXPECT_FALSE(graphic->AllowBack());

  // The defaults: six edits leave six steps, the unnamed first one gone, ActStep 6.
  graphic->PrepareBackFunction();
  EXPECT_EQ(graphic->GetBackStepCount(), 1);
  EXPECT_EQ(graphic->GetActBackStep(), 1);
  EXPECT_FALSE(graphic->AllowBack());
  for (int i = 0; i < 6; ++i) Edit();
  ASSERT_EQ(graphic->GetBackStepCount(), 6);
  EXPECT_EQ(graphic->GetActBackStep(), 6);
  for (const auto& step : graphic->BackSteps->TheSteps) EXPECT_EQ(step->StepName, QStringLiteral("Delete element(s)"));
  EXPECT_TRUE(graphic->AllowBack());
  EXPECT_FALSE(graphic->AllowRecall());
  EXPECT_GT(graphic->GetBackStepMemory(), 0);

  // Two undos, then an edit: the two newer steps go, the new one is appended.
  ASSERT_TRUE(graphic->UndoBackStep());
  ASSERT_TRUE(graphic->UndoBackStep());
  EXPECT_EQ(graphic->GetActBackStep(), 4);
  EXPECT_EQ(Tree()->ElementCount(), 4);  // the state of step 4 read back
  EXPECT_TRUE(graphic->AllowRecall());
  ASSERT_TRUE(graphic->RedoBackStep());
  EXPECT_EQ(Tree()->ElementCount(), 5);
  ASSERT_TRUE(graphic->UndoBackStep());
  El(0, 0);
  graphic->StoreToBackStream(QStringLiteral("X "), QX_StepDraw);
  EXPECT_EQ(graphic->GetBackStepCount(), 5);
  EXPECT_EQ(graphic->GetActBackStep(), 5);
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("X draw"));
  EXPECT_FALSE(graphic->AllowRecall());
}

TEST_F(GraphicEditing, OneStepLimitStoresNothing) {
  ::GraphicOptions().UndoStepCount = 1;
  graphic->PrepareBackFunction();
  Edit();
  EXPECT_EQ(graphic->GetBackStepCount(), 0);
  EXPECT_FALSE(graphic->AllowBack());
  // The menu item of an empty list is the plain caption (reading the missing step used to
  // raise).
  EXPECT_EQ(graphic->GetBackStepMenuName(), QStringLiteral("&Undo\tCtrl+Z"));
  // Pending property edits of a selected element: undo refers to them.
  TGClass_EditElement* e = El(0, 0);
  graphic->Q4_SelectedElement = e;
  graphic->IsChangedGraph = true;
  EXPECT_EQ(graphic->GetActBackStep(), 1);
  EXPECT_TRUE(graphic->AllowBack());
  graphic->IsChangedGraph = false;
  EXPECT_FALSE(graphic->AllowBack());
  graphic->IsChangedGraph = true;
  EXPECT_EQ(graphic->GetBackStepMenuName(), QStringLiteral("&Undo: Elem change\tCtrl+Z"));
}

TEST_F(GraphicEditing, MenuNameNamesTheLastEdit) {
  graphic->PrepareBackFunction();
  El(0, 0);
  graphic->StoreToBackStream(QString(), QX_StepDelete);
  EXPECT_EQ(graphic->GetBackStepMenuName(), QStringLiteral("&Undo: Delete element(s)\tCtrl+Z"));
  // A document over the memory limit stores no step: the plain caption again.
  ::GraphicOptions().UndoStepMemory = 10;
  graphic->TheSize = 11;
  graphic->PrepareBackFunction();
  EXPECT_EQ(graphic->GetBackStepCount(), 0);
  EXPECT_EQ(graphic->GetBackStepMenuName(), QStringLiteral("&Undo\tCtrl+Z"));
}

TEST_F(GraphicEditing, LargeDocumentShowsTheProgressUnlessTheGaugeIsOff) {
  TRecordingProgress progress;
  GAction = &progress;
  graphic->PrepareBackFunction();
  EXPECT_EQ(progress.Starts, 0);  // a small document
  graphic->TheSize = BackStepGaugeSize + 1;
  graphic->SetIsLayout(true);
  graphic->StoreToBackStream(QString(), QX_StepMove);
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(progress.Stops, 1);
  EXPECT_EQ(progress.Caption, QX_StepUndoCaption);
  EXPECT_EQ(progress.Text, QX_StepUndoInfo);
  EXPECT_TRUE(graphic->IsLayout());  // switched off only while writing
  graphic->StoreToBackStream(QString(), QX_StepMove, true);
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(graphic->GetBackStepCount(), 3);
}

TEST_F(GraphicEditing, FailedSnapshotIsReported) {
  TRecordingProgress progress;
  GAction = &progress;
  graphic->PrepareBackFunction();
  TGClass_EditElement* e = El(0, 0);
  e->FailStore = true;
  graphic->TheSize = BackStepGaugeSize + 1;
  EXPECT_FALSE(graphic->StoreToBackStream(QString(), QX_StepMove));
  EXPECT_EQ(graphic->GetBackStepCount(), 1);
  EXPECT_TRUE(graphic->LastBackStepError.contains(QStringLiteral("disk full")));
  EXPECT_TRUE(graphic->LastBackStepError.startsWith(QStringLiteral("The undo step could not be stored")));
  EXPECT_TRUE(graphic->ExceptionStack.contains(graphic->LastBackStepError));
  EXPECT_EQ(progress.Stops, progress.Starts);  // the window is closed again
  EXPECT_FALSE(graphic->IsInBackStepStore());
  e->FailStore = false;
  EXPECT_TRUE(graphic->StoreToBackStream(QString(), QX_StepMove));
  EXPECT_TRUE(graphic->LastBackStepError.isEmpty());
}

// ---- selection queries ------------------------------------------------------------------

// ---- stacking order ----------------------------------------------------------------------

// The order of a list, each element by its left edge.
QString OrderOf(TGClass_GraphicObjects* AObjects) {
  QStringList xs;
  for (qint32 i = 0; i < AObjects->Count(); ++i) xs << QString::number(AObjects->Element(i)->GetBasic()->XPos());
  return xs.join(u' ');
}

// "Send to back" and "Bring to front": the selection to one end of the top-level list and of
// each unselected group's members; one undo step each, the extent of the selection to redraw.
TEST_F(GraphicEditing, TheSelectionGoesToTheBackOrTheFront) {
  struct TCase {
    bool Back;
    std::vector<int> SelectedTop, SelectedMembers;
    bool SelectGroup;
    const char *Top, *Members;
  };
  const TCase cases[] = {
      {true, {2, 3}, {2}, false, "200 300 0 100 1000", "1200 1000 1100"},
      {false, {0, 1}, {0}, false, "200 300 1000 0 100", "1100 1200 1000"},
      // A selected group moves as a whole; its members keep their order.
      {true, {}, {0}, true, "1000 0 100 200 300", "1000 1100 1200"},
      {false, {4}, {2}, true, "0 100 200 300 1000", "1000 1100 1200"},
      // Everything selected at the top: nothing to reorder there.
      {true, {0, 1, 2, 3}, {}, true, "0 100 200 300 1000", "1000 1100 1200"},
  };
  for (const TCase& c : cases) {
    Tree()->FreeAll();
    graphic->PrepareBackFunction();
    graphic->IsBadGraph = false;
    QList<TGClass_GraphicElementar*> top;
    for (int x : {0, 100, 200, 300}) top << El(x, 0);
    TGClass_GraphicGroup* g = Group(1000, 0, 400, 200);
    QList<TGClass_GraphicElementar*> members;
    for (int x : {1000, 1100, 1200}) members << El(x, 0, QLOT_DrawRectangle, g->GetGroupObjects());
    for (int i : c.SelectedTop) Select(i < 4 ? top[i] : g);
    if (c.SelectGroup) Select(g);
    for (int i : c.SelectedMembers) Select(members[i]);
    TIntRect expected{};
    graphic->GetExtRForSelectedTypes(nullptr, expected);
    TIntRect inv{1, 2, 3, 4};
    const qint32 steps = graphic->GetBackStepCount();
    if (c.Back)
      graphic->OBJECTS_ArangeBackward(inv);
    else
      graphic->OBJECTS_ArangeForward(inv);
    SCOPED_TRACE(std::string(c.Back ? "back " : "front ") + c.Top);
    EXPECT_EQ(OrderOf(Tree()), QLatin1String(c.Top));
    EXPECT_EQ(OrderOf(g->GetGroupObjects()), QLatin1String(c.Members));
    EXPECT_EQ(inv.Left, expected.Left);
    EXPECT_EQ(inv.Right, expected.Right);
    EXPECT_TRUE(graphic->IsBadGraph);
    EXPECT_EQ(graphic->GetBackStepCount(), steps + 1);
    EXPECT_EQ(graphic->GetBackStepMenuName(),
              c.Back ? QStringLiteral("&Undo: Send to back\tCtrl+Z") : QStringLiteral("&Undo: Bring to front\tCtrl+Z"));
  }
}

// A whole layer to the back or the front, at the top and inside every top-level group; -1 is
// the layer chosen in the layer list. Only a change is marked and stored.
TEST_F(GraphicEditing, ALayerGoesToTheBackOrTheFront) {
  graphic->PrepareBackFunction();
  for (int x : {0, 100, 200, 300}) Add<TGClass_EditElement>(x, 0, 50, 50, QLOT_DrawRectangle, nullptr, x == 100 || x == 300 ? 2 : 1);
  TGClass_GraphicGroup* g = Group(1000, 0, 400, 200);
  for (int x : {1000, 1100, 1200})
    Add<TGClass_EditElement>(x, 0, 50, 50, QLOT_DrawRectangle, g->GetGroupObjects(), x == 1200 ? 2 : 1);
  graphic->GetGraphicLayers()->SelectedLayer = 2;
  TIntRect inv{};
  graphic->OBJECTS_ArangeLayerBackward(inv, -1);
  EXPECT_EQ(OrderOf(Tree()), QStringLiteral("100 300 0 200 1000"));
  EXPECT_EQ(OrderOf(g->GetGroupObjects()), QStringLiteral("1200 1000 1100"));
  EXPECT_LT(inv.Left, inv.Right);
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
  EXPECT_EQ(graphic->GetBackStepMenuName(), QStringLiteral("&Undo: Send to back\tCtrl+Z"));

  graphic->OBJECTS_ArangeLayerForward(inv, 2);
  EXPECT_EQ(OrderOf(Tree()), QStringLiteral("0 200 1000 100 300"));
  EXPECT_EQ(OrderOf(g->GetGroupObjects()), QStringLiteral("1000 1100 1200"));
  EXPECT_EQ(graphic->GetBackStepCount(), 3);
  EXPECT_EQ(graphic->GetBackStepMenuName(), QStringLiteral("&Undo: Bring to front\tCtrl+Z"));

  // A layer without elements moves nothing: no mark, no step, an empty rectangle.
  graphic->IsBadGraph = false;
  graphic->OBJECTS_ArangeLayerForward(inv, 7);
  EXPECT_FALSE(graphic->IsBadGraph);
  EXPECT_EQ(graphic->GetBackStepCount(), 3);
  EXPECT_GE(inv.Left, inv.Right);
  // A list of one element is never reordered.
  Tree()->FreeAll();
  Add<TGClass_EditElement>(0, 0, 50, 50, QLOT_DrawRectangle, nullptr, 2);
  graphic->OBJECTS_ArangeLayerBackward(inv, 2);
  EXPECT_FALSE(graphic->IsBadGraph);
}

TEST_F(GraphicEditing, EqualSelection) {
  TGClass_EditElement* t1 = El(0, 0, QLOT_DrawText);
  TGClass_EditElement* t2 = El(200, 0, QLOT_DrawText);
  TGClass_EditElement* l1 = El(400, 0, QLOT_DrawLine);
  for (auto* e : {t1, t2, l1}) Select(e);
  EXPECT_EQ(graphic->Q4_GetEqualSelectedObjects(), QLOT_Null);
  t1->SetSelectionFlag(false);
  t2->SetSelectionFlag(false);
  TGClass_EditElement* l2 = El(600, 0, QLOT_DrawLine);
  TGClass_GraphicGroup* g = Group(0, 500, 500, 500);
  TGClass_EditElement* l3 = El(0, 500, QLOT_DrawLine, g->GetGroupObjects());
  Select(l2);
  Select(l3);
  EXPECT_EQ(graphic->Q4_GetEqualSelectedObjects(), QLOT_DrawLine);
  EXPECT_TRUE(graphic->CanSelectEqual());
  // Selecting equal ones takes the unselected lines, members too.
  for (auto* e : {l1, l2, l3}) e->SetSelectionFlag(false);
  Select(l1);
  graphic->Q4_SelectEqualObjects(nullptr, TWO_System::CreatePage(2100, 2970), QLOT_DrawLine);
  EXPECT_TRUE(l2->IsSelected() && l3->IsSelected());
  EXPECT_FALSE(t1->IsSelected());
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("16/1")));
  // A group alone: nothing to widen.
  graphic->Q4_ResetAllSelection();
  Select(g);
  EXPECT_EQ(graphic->Q4_GetEqualSelectedObjects(), QLOT_Null);
  EXPECT_FALSE(graphic->CanSelectEqual());
}

TEST_F(GraphicEditing, CountsAndFirstFrame) {
  auto* frame = Add<TGClass_EditFrame>(0, 0, 500, 500, QLOT_SObjectFrame);
  El(0, 0, QLOT_DrawText, frame->GetGroupObjects());
  auto* inner = Add<TGClass_EditFrame>(0, 0, 100, 100, QLOT_SObjectFrame, frame->GetGroupObjects());
  (void)inner;
  TGClass_GraphicGroup* g = Group(600, 0, 300, 300);
  El(600, 0, QLOT_DrawText, g->GetGroupObjects());
  El(0, 600, QLOT_DrawText);
  EXPECT_EQ(graphic->Q4_CountElementsByType(QLOT_SObjectFrame), 1);  // top level only
  EXPECT_EQ(graphic->Q4_CountElementsByType(QLOT_DrawText), 3);
  EXPECT_TRUE(graphic->HasSFrames());
  EXPECT_FALSE(graphic->HasMFrames());
  EXPECT_EQ(graphic->Q4_GetFirstGroupByType({QLOT_SObjectFrame, QLOT_GraphicGroup}), frame);
  QList<TGClass_GraphicElementar*> onLayer;
  graphic->GetSimpleLayerElements(1, {QLOT_DrawText, QLOT_GraphicGroup}, onLayer);
  EXPECT_EQ(onLayer.size(), 2);
}

TEST_F(GraphicEditing, DragOverPrefersTheSelectedThenTheTopmost) {
  TGClass_EditElement* a = El(0, 0);
  TGClass_EditElement* b = El(50, 50);
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  bool accept = true;
  // Device point (60, y) of the page system: page point 60 from the top.
  const QPoint inBoth(page.ConWX(60), page.ConWY(60));
  EXPECT_EQ(graphic->DragOver(page, inBoth, {QLOT_DrawRectangle}, accept), b);
  EXPECT_TRUE(accept);
  graphic->Q4_SelectedElement = a;
  Select(a);
  EXPECT_EQ(graphic->DragOver(page, inBoth, {QLOT_DrawRectangle}, accept), a);
  EXPECT_EQ(graphic->DragOver(page, inBoth, {QLOT_DrawText}, accept), nullptr);
  EXPECT_FALSE(accept);
  // The right and bottom edges lie outside.
  EXPECT_EQ(graphic->DragOver(page, QPoint(page.ConWX(150), page.ConWY(60)), {QLOT_DrawRectangle}, accept), nullptr);
  EXPECT_EQ(graphic->DragOver(page, QPoint(page.ConWX(149), page.ConWY(60)), {QLOT_DrawRectangle}, accept), b);
  EXPECT_EQ(graphic->DragOver(page, QPoint(page.ConWX(50), page.ConWY(50)), {QLOT_DrawRectangle}, accept), a);
}

TEST_F(GraphicEditing, RightInfoOnAQuickLayoutNeverTakesAGroup) {
  TGClass_GraphicGroup* g = Group(0, 0, 500, 500);
  TGClass_EditElement* selected = El(1000, 1000);
  graphic->Q4_SelectedElement = selected;
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  const QPoint onGroup(page.ConWX(250), page.ConWY(2));
  TQL_RightInfo info;
  TGClass_GraphicElementar* hit = nullptr;
  EXPECT_TRUE(graphic->Q4_RightInfoOK(page, onGroup, info, hit));
  EXPECT_EQ(hit, selected);  // the selection first
  graphic->SetIsQuickLayout(true);
  EXPECT_FALSE(graphic->Q4_RightInfoOK(page, onGroup, info, hit));
  EXPECT_EQ(hit, nullptr);
  EXPECT_FALSE(graphic->GetGraphicLayers()->UseAllLayers());  // restored
  (void)g;
}

// ---- editing commands -------------------------------------------------------------------

TEST_F(GraphicEditing, CloneShiftsByTheZoomStep) {
  struct Case {
    double unitsPer4Pixels;
    qint32 shift;
  } const cases[] = {{9.6, 50}, {9.4, 10}, {60, 100}, {2000, 5000}};
  for (const Case& c : cases) {
    Tree()->FreeAll();
    TGClass_EditElement* e = El(100, 100);
    Select(e);
    // 400 pixels show 100 * units-per-4-pixels page units.
    const TWO_System world(0, 0, c.unitsPer4Pixels * 100, c.unitsPer4Pixels * 100, 0, 0, 400, 400, false, UnFit);
    TIntRect inv;
    graphic->Clone(world, inv);
    ASSERT_EQ(Tree()->ElementCount(), 2) << c.unitsPer4Pixels;
    EXPECT_EQ(Tree()->Element(1)->GetBasic()->XPos(), 100 + c.shift) << c.unitsPer4Pixels;
    EXPECT_EQ(Tree()->Element(1)->GetBasic()->YPos(), 100);
    EXPECT_FALSE(e->IsSelected());
    EXPECT_TRUE(Tree()->Element(1)->IsSelected());
    // The area to repaint: the original and its copy.
    EXPECT_EQ(inv, (TIntRect{100, 100, 200 + c.shift, 200})) << c.unitsPer4Pixels;
  }
}

TEST_F(GraphicEditing, CloneCopiesMembersIntoTheirGroupAndSelectedGroupsWhole) {
  graphic->PrepareBackFunction();
  TGClass_GraphicGroup* g = Group(0, 0, 500, 500);
  TGClass_EditElement* m = El(0, 0, QLOT_DrawRectangle, g->GetGroupObjects());
  El(200, 0, QLOT_DrawRectangle, g->GetGroupObjects());
  Select(m);
  TIntRect inv;
  graphic->Clone(TWO_System::CreatePage(2100, 2970), inv);
  EXPECT_EQ(Tree()->ElementCount(), 1);
  EXPECT_EQ(g->GetGroupObjects()->ElementCount(), 3);
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Duplicate element(s)"));
  graphic->Q4_ResetAllSelection();
  Select(g);
  graphic->Clone(TWO_System::CreatePage(2100, 2970), inv);
  ASSERT_EQ(Tree()->ElementCount(), 2);
  EXPECT_EQ(TGClass_GraphicObjects::MembersOf(Tree()->Element(1))->ElementCount(), 3);
}

TEST_F(GraphicEditing, DeleteByLayerAndBySelection) {
  graphic->PrepareBackFunction();
  receiver.Take();
  TGClass_GraphicGroup* g = Group(0, 0, 500, 500);
  TGClass_EditElement* onTwo = Add<TGClass_EditElement>(0, 0, 10, 10, QLOT_DrawText, g->GetGroupObjects(), 2);
  onTwo->AddStyle(gs_DeleteInGroup);
  Add<TGClass_EditElement>(0, 0, 10, 10, QLOT_DrawText, nullptr, 2);
  El(100, 100);
  EXPECT_TRUE(graphic->DeleteGraphicElements(2, false));
  EXPECT_EQ(Tree()->ElementCount(), 2);
  EXPECT_EQ(g->GetGroupObjects()->ElementCount(), 0);
  EXPECT_EQ(graphic->GetBackStepCount(), 1);                        // no step
  EXPECT_EQ(receiver.Take(), QStringList{QStringLiteral("4/0")});  // pages only, no selection report
  // A member the group does not let go stays, even when selected.
  TGClass_EditElement* kept = El(0, 0, QLOT_DrawText, g->GetGroupObjects());
  kept->RemoveStyle(gs_DeleteInGroup);
  Select(kept);
  EXPECT_FALSE(graphic->DeleteGraphicElements(-1, true));
  EXPECT_EQ(g->GetGroupObjects()->ElementCount(), 1);
  Select(Tree()->Element(1));
  EXPECT_TRUE(graphic->DeleteGraphicElements(-1, true));
  EXPECT_EQ(Tree()->ElementCount(), 1);
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Cut element(s)"));
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("16/1")));
}

TEST_F(GraphicEditing, PasteKeepsFixedElementsInPlaceAndRefusesDamagedStreams) {
  graphic->PrepareBackFunction();
  auto source = TGClass_GraphicObjects::CreateRoot();
  TGClass_EditElement* fixed = Add<TGClass_EditElement>(300, 300, 50, 50, QLOT_DrawRectangle, source.get());
  fixed->AddStyle(gs_Fixed);
  Select(fixed);
  Add<TGClass_EditElement>(400, 400, 50, 50, QLOT_DrawRectangle, source.get());
  TQuarloStream s;
  {
    TSWriter writer(s);
    source->TGStore(writer);
  }
  const QByteArray bytes = s.Bytes();
  graphic->UIScreenWorld = TWO_System::CreatePage(2100, 2970);  // 7 pixels: 7 units
  EXPECT_TRUE(graphic->PasteElementsFromStream(s));
  ASSERT_EQ(Tree()->ElementCount(), 2);
  EXPECT_EQ(Tree()->Element(0)->GetBasic()->XYPos(), QPoint(300, 300));
  EXPECT_EQ(Tree()->Element(1)->GetBasic()->XYPos(), QPoint(407, 407));
  EXPECT_TRUE(Tree()->Element(0)->IsSelected());  // the flags come with them
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Insert element(s)"));
  // Cut short, or a record of another class: an error, nothing pasted.
  for (const QByteArray& bad : {bytes.left(bytes.size() / 2), QByteArray("\x01\x00\x87\x00\x00\x00\x00\x00", 8),
                                QByteArray()}) {
    TQuarloStream d(bad);
    EXPECT_THROW(graphic->PasteElementsFromStream(d), EQuarloError);
    EXPECT_EQ(Tree()->ElementCount(), 2);
  }
}

// The program's picture kind: a pasted PNG becomes a picture element that holds the PNG and
// draws it on the page; bytes that are no picture offer nothing.
TEST_F(GraphicEditing, APastedPngBecomesAPictureElementThatDrawsIt) {
  RegisterGraphicDocumentClasses();  // installs the picture kind, as the library starts
  QImage red(40, 20, QImage::Format_ARGB32);
  red.fill(QColor(255, 0, 0));
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(red.save(&buffer, "PNG"));
  EXPECT_FALSE(graphic->PastePictureFromPng(png.left(png.size() / 2)));
  EXPECT_FALSE(graphic->PastePictureFromPng(QByteArray("no picture")));
  EXPECT_EQ(Tree()->ElementCount(), 0);
  ASSERT_TRUE(graphic->PastePictureFromPng(png));
  ASSERT_EQ(Tree()->ElementCount(), 1);
  auto* picture = dynamic_cast<TGClass_DrawPicture*>(Tree()->Element(0));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetBasic()->GetIdent(), QLOT_DrawPicture);
  EXPECT_EQ(picture->Source()->PictureType(), gpt_mcm);
  ASSERT_NE(picture->Source()->PictureData(), nullptr);
  EXPECT_EQ(picture->Source()->PictureData()->Bytes(), png);
  // The page as the user gets it shows the picture's red.
  const QString file = Path(QStringLiteral("pasted-picture.png"));
  graphic->WriteToPNG(file);
  const QImage page(file);
  ASSERT_FALSE(page.isNull());
  KeepPicture(file, QStringLiteral("pasted-picture.png"), "QUARLO_PASTED_PICTURE", TestPictureFolder());
  const QList<std::array<int, 3>> colours = MagickColoursIn(file, page.rect());
  if (colours.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [](const auto& c) { return NearColour(c, 0x0000FF); }))
      << "no red on the page";
}

TEST_F(GraphicEditing, PastedPictureComesFromThePictureFactory) {
  EXPECT_FALSE(graphic->PastePictureFromPng(QByteArray("png")));  // no picture kind
  QByteArray seen;
  SetPictureElementFactory([&](const QByteArray& png) {
    seen = png;
    TQuarloPtr<TGClass_GraphicElementar> e(TGClass_EditElement::CreateRoot().release());
    e->GetBasic()->SetIdentKind(QLOT_DrawPicture);
    return e;
  });
  EXPECT_TRUE(graphic->PastePictureFromPng(QByteArray("png")));
  SetPictureElementFactory({});
  EXPECT_EQ(seen, QByteArray("png"));
  ASSERT_EQ(Tree()->ElementCount(), 1);
  TGClass_GraphicElementar* picture = Tree()->Element(0);
  EXPECT_EQ(graphic->Q4_SelectedElement, picture);
  EXPECT_EQ(picture->ParentQuarlo, Tree());
  EXPECT_EQ(picture->GetBasic()->XYPos(), QPoint(0, 0));
  EXPECT_EQ(picture->GetBasic()->XWide(), 1000);
}

TEST_F(GraphicEditing, AlignToGroundLevel) {
  auto* a = Add<TGClass_EditFrame>(0, 0, 500, 500, QLOT_SObjectFrame);
  a->Elevation = 100;
  a->Scale->SetScale(1000);
  Select(a);
  EXPECT_FALSE(graphic->DoArangeNN());  // one frame: nothing, and no message
  auto* b = Add<TGClass_EditFrame>(600, 0, 500, 500, QLOT_SObjectFrame);
  b->Elevation = 99;
  Select(b);
  const double scale = a->Scale->GraphicOutScale();
  ASSERT_GT(scale, 0);
  EXPECT_TRUE(graphic->DoArangeNN());
  EXPECT_EQ(b->GetBasic()->YPos(), RoundToInt32(1 / scale));
  EXPECT_EQ(a->GetBasic()->YPos(), 0);
  EXPECT_FALSE(graphic->DoArangeNN());  // aligned: nothing moves
}

// ---- operations -------------------------------------------------------------------------

TEST_F(GraphicEditing, GroupAndUngroup) {
  graphic->PrepareBackFunction();
  QList<TGClass_EditElement*> three{El(0, 0), El(200, 0), El(400, 0)};
  for (auto* e : three) Select(e);
  graphic->Q4_SelectionChangedSelectUnknown();
  ASSERT_TRUE(graphic->CanCreateGroup());
  TIntRect inv;
  graphic->CreateGroup(inv);
  EXPECT_EQ(inv, (TIntRect{0, 0, 500, 100}));
  ASSERT_EQ(Tree()->ElementCount(), 1);
  auto* g = dynamic_cast<TGClass_GraphicGroup*>(Tree()->Element(0));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(graphic->Q4_SelectedElement, g);
  EXPECT_TRUE(g->IsSelected());
  for (auto* e : three) EXPECT_FALSE(e->CanSelect() || e->IsSelected());
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Group elements"));
  ASSERT_TRUE(graphic->CanDestroyGroup());
  graphic->DestroyGroup(inv);
  ASSERT_EQ(Tree()->ElementCount(), 3);
  for (auto* e : three) EXPECT_TRUE(e->CanSelect() && e->IsSelected());
  EXPECT_EQ(graphic->Q4_CountSelected, 3);
}

TEST_F(GraphicEditing, ConvertedFrameKeepsItsPlaceAndMembers) {
  El(0, 0);
  auto* frame = Add<TGClass_EditFrame>(100, 100, 500, 500, QLOT_MObjectFrame);
  El(100, 100, QLOT_DrawText, frame->GetGroupObjects());
  El(0, 0);
  TIntRect inv;
  graphic->ChangeFrame(frame, inv);
  ASSERT_EQ(Tree()->ElementCount(), 3);
  TGClass_GraphicElementar* made = Tree()->Element(1);
  EXPECT_EQ(made->GetBasic()->GetIdent(), QLOT_SObjectFrame);
  EXPECT_EQ(made->GetBasic()->XYPos(), QPoint(100, 100));
  EXPECT_EQ(TGClass_GraphicObjects::MembersOf(made)->ElementCount(), 1);
  EXPECT_EQ(inv, (TIntRect{100, 100, 600, 600}));
  EXPECT_EQ(graphic->Q4_SelectedElement, made);
}

TEST_F(GraphicEditing, AnObjectFrameBecomesAFrameOfTheOtherClassWithItsMembersAndQueries) {
  graphic->PrepareBackFunction();
  auto* multi = Add<TGClass_MObjectFrame>(100, 100, 500, 500, QLOT_MObjectFrame);
  El(150, 150, QLOT_DrawText, multi->GetGroupObjects());
  El(250, 250, QLOT_DrawText, multi->GetGroupObjects());
  multi->FrameQueries()->AddClassToCollection(TGClass_GQSingleQuery::StaticClass());
  TIntRect inv;
  graphic->ChangeFrame(multi, inv);
  ASSERT_EQ(Tree()->ElementCount(), 1);
  auto* single = dynamic_cast<TGClass_SObjectFrame*>(Tree()->Element(0));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetBasic()->GetIdent(), QLOT_SObjectFrame);
  EXPECT_EQ(single->GetBasic()->XYPos(), QPoint(100, 100));
  EXPECT_EQ(single->GetGroupObjects()->ElementCount(), 2);
  EXPECT_EQ(single->FrameQueries()->ItemCount(), 1);
  EXPECT_EQ(inv, (TIntRect{100, 100, 600, 600}));
  EXPECT_EQ(graphic->Q4_SelectedElement, single);
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Convert object frame"));
  // And back: a multi-object frame again.
  graphic->ChangeFrame(single, inv);
  ASSERT_EQ(Tree()->ElementCount(), 1);
  auto* again = dynamic_cast<TGClass_MObjectFrame*>(Tree()->Element(0));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetBasic()->GetIdent(), QLOT_MObjectFrame);
  EXPECT_EQ(again->GetGroupObjects()->ElementCount(), 2);
}

TEST_F(GraphicEditing, PagesAndPageCount) {
  TPageInformation& info = graphic->GetGraphicPage()->PageInformation;
  info.PageCount = 3;
  graphic->SetActiveGraphPage(2);
  EXPECT_EQ(graphic->GetActiveGraphPage(), 2);
  graphic->SetActiveGraphPage(0);
  EXPECT_EQ(graphic->GetActiveGraphPage(), 1);
  graphic->SetActiveGraphPage(4);
  EXPECT_EQ(graphic->GetActiveGraphPage(), 1);
  El(0, 0);
  receiver.Take();
  info.CurrentPage = 3;
  graphic->SetGRLPagesC();
  EXPECT_EQ(info.PageCount, 1);
  EXPECT_EQ(info.CurrentPage, 1);
  EXPECT_EQ(receiver.Take(), QStringList{QStringLiteral("4/0")});
  TGClass_QLGraphicWebConfig* web = graphic->GetGraphicExtConfig()->WebConfig();
  ASSERT_NE(web, nullptr);
  web->SetResolution(800);
  graphic->SetNewPage(2100, 2970);
  graphic->SetNewPage(2970, 4200);
  // The portal image follows the longer side: 800 * 4200 / 2970, rounded.
  EXPECT_EQ(web->Resolution(), 1131);
  graphic->SetNewPage(2970, 2100);
  EXPECT_EQ(web->Resolution(), 800);
  EXPECT_EQ(graphic->GetPageSizeX(), 2970);
  EXPECT_EQ(graphic->GetGraphicPage()->GetPageParams()->OldPageSizeX, 2970);
  EXPECT_TRUE(graphic->IsBadGraph);
}

TEST_F(GraphicEditing, LockingInAnUnselectedGroupTakesOnlySelectedMembers) {
  TGClass_GraphicGroup* g = Group(0, 0, 500, 500);
  TGClass_EditElement* a = El(0, 0, QLOT_DrawText, g->GetGroupObjects());
  TGClass_EditElement* b = El(200, 0, QLOT_DrawText, g->GetGroupObjects());
  Select(a);
  graphic->EnableDisableGroupElements(false);
  EXPECT_FALSE(a->CanSelect());
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->CanSelect());
  // Unlocking needs the group selected.
  graphic->EnableDisableGroupElements(true);
  EXPECT_FALSE(a->CanSelect());
  Select(g);
  graphic->EnableDisableGroupElements(true);
  EXPECT_TRUE(a->CanSelect());
}

TEST_F(GraphicEditing, ChangedDocumentsReachTheDocumentPicturesOfGroupsAndFrames) {
  TGClass_GraphicGroup* g = Group(0, 0, 500, 500);
  TGClass_EditElement* picture = El(0, 0, QLOT_DrawVarPicture, g->GetGroupObjects());
  TGClass_EditElement* other = El(200, 0, QLOT_DrawRectangle, g->GetGroupObjects());
  other->DocumentsChanged = true;
  TGClass_EditElement* loose = El(600, 0, QLOT_DrawVarPicture);
  loose->DocumentsChanged = true;
  auto* frame = Add<TGClass_RefreshFrame>(0, 600, 500, 500, QLOT_SObjectFrame);
  TGClass_EditElement* framed = El(0, 600, QLOT_DrawVarPicture, frame->GetGroupObjects());
  TQuarloPtr<TG_Quarlo> database = TG_Quarlo::CreateRoot();
  receiver.Take();
  // Nothing changed: the pictures of the group and the frame were asked, nothing else; no
  // recalculation, no refresh.
  graphic->ADCDataChanged(database.get());
  EXPECT_EQ(picture->DocumentChecks, 1);
  EXPECT_EQ(picture->CheckedDatabase, database.get());
  EXPECT_EQ(framed->DocumentChecks, 1);
  EXPECT_EQ(other->DocumentChecks, 0) << "only document pictures";
  EXPECT_EQ(loose->DocumentChecks, 0) << "only the members of groups";
  EXPECT_EQ(frame->Calcs, 0);
  EXPECT_FALSE(receiver.Take().contains(QStringLiteral("16/1")));
  // A changed picture in the frame: the document recalculates and its view is refreshed.
  framed->DocumentsChanged = true;
  EXPECT_TRUE(frame->ADCDataChanged(database.get()));
  EXPECT_FALSE(g->ADCDataChanged(database.get()));
  graphic->ADCDataChanged(database.get());
  EXPECT_GT(frame->Calcs, 0);
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("16/1")));
}

TEST_F(GraphicEditing, FixAndLayer) {
  graphic->PrepareBackFunction();
  TGClass_EditElement* e = El(0, 0);
  Select(e);
  receiver.Take();
  graphic->FixSelectedObjects(true);
  EXPECT_TRUE(e->IsFixed());
  // The changed coordinates are reported: of the selection (none is the one element here),
  // then of the one selected element.
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("3/3")));
  graphic->Q4_SelectedElement = e;
  graphic->FixSelectedObjects(false);
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("3/1")));
  graphic->Q4_SelectedElement = nullptr;
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Fix"));
  graphic->UnFixSelectedObjects(true);
  EXPECT_FALSE(e->IsFixed());
  EXPECT_TRUE(e->CanMoveH() && e->CanMoveV());
  graphic->SetNewLayerForSelectedObjects(3);
  EXPECT_EQ(e->GetBasic()->Layer(), 3);
  EXPECT_FALSE(e->IsSelected());
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Move to another layer"));
}

TEST_F(GraphicEditing, TypedCoordinates) {
  // A line in a group is clamped into the group.
  TGClass_GraphicGroup* g = Group(100, 100, 400, 400);
  TGClass_EditElement* line = El(150, 150, QLOT_DrawLine, g->GetGroupObjects());
  TQL_ObjPKoord p;
  p.ObjPointX1 = 150, p.ObjPointY1 = 150, p.ObjPointX2 = 250, p.ObjPointY2 = 250;
  p.NewPointX1 = 0, p.NewPointY1 = 120, p.NewPointX2 = 900, p.NewPointY2 = 300;
  graphic->CorrectPosChanging(line, p);
  EXPECT_EQ(QPoint(p.NewPointX1, p.NewPointY1), QPoint(100, 120));
  EXPECT_EQ(QPoint(p.NewPointX2, p.NewPointY2), QPoint(500, 300));
  TQL_ObjPKoord apply;
  apply.ObjPointX1 = p.NewPointX1, apply.ObjPointY1 = p.NewPointY1;
  apply.ObjPointX2 = 900, apply.ObjPointY2 = p.NewPointY2;
  EXPECT_TRUE(graphic->ChangeObjKoord(line, apply));
  EXPECT_EQ(line->GetBasic()->XPos(), 100);
  EXPECT_EQ(line->GetBasic()->XWide(), 400);  // clamped to the group's right edge
  // A line whose typed end lies above and left of its start runs downwards from the end.
  auto* drawn = Add<TGClass_DrawLine>(300, 300, 10, 10, QLOT_DrawLine);
  TQL_ObjPKoord back;
  back.ObjPointX1 = 300, back.ObjPointY1 = 300, back.ObjPointX2 = 100, back.ObjPointY2 = 200;
  EXPECT_TRUE(graphic->ChangeObjKoord(drawn, back));
  EXPECT_EQ(drawn->StartPoint(), QPoint(100, 200));
  EXPECT_EQ(drawn->EndPoint(), QPoint(300, 300));
  // A circle's, an ellipse's and a symbol's typed size comes back as a coordinate.
  struct Case {
    quint16 kind;
    qint32 x2, y2;
  } const cases[] = {{QLOT_DrawCircle, 260, 220}, {QLOT_DrawEllipse, 260, 220}, {QLOT_DrawSymbol, 260, 220}};
  for (const Case& c : cases) {
    TGClass_EditElement* e = El(0, 0, c.kind);
    TQL_ObjPKoord q;
    q.ObjPointX1 = q.NewPointX1 = 0;
    q.ObjPointY1 = q.NewPointY1 = 0;
    q.ObjPointX2 = 200, q.ObjPointY2 = 200;
    q.NewPointX2 = 260, q.NewPointY2 = 220;
    graphic->CorrectPosChanging(e, q);
    EXPECT_EQ(q.NewPointX2, c.x2) << c.kind;
    EXPECT_EQ(q.NewPointY2, c.y2) << c.kind;
  }
}

// ---- the section tool -------------------------------------------------------------------

TEST_F(GraphicEditing, SectionToolAsksOneLogPerGroup) {
  graphic->PrepareBackFunction();
  TGClass_GraphicGroup* g1 = Group(0, 0, 500, 1000);
  auto* first = Add<TGClass_EditLog>(0, 0, 200, 1000, QLOT_DrawLog, g1->GetGroupObjects());
  auto* overlapping = Add<TGClass_EditLog>(0, 0, 200, 1000, QLOT_DrawLog, g1->GetGroupObjects());
  TGClass_GraphicGroup* g2 = Group(0, 0, 500, 1000);
  auto* other = Add<TGClass_EditLog>(100, 0, 200, 1000, QLOT_DrawLog, g2->GetGroupObjects());
  graphic->FindSectionToolLayer(QPoint(150, 300), false);
  EXPECT_EQ(first->Asked, 1);
  EXPECT_EQ(overlapping->Asked, 0);
  EXPECT_EQ(other->Asked, 1);
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 2);
  // One range alone makes no area.
  graphic->ResetSectionTool();
  graphic->FindSectionToolLayer(QPoint(50, 300), false);
  ASSERT_EQ(graphic->SectionTool->SectionToolItems.Count(), 1);
  const qint32 elements = Tree()->ElementCount();
  EXPECT_FALSE(graphic->UI_AddSectionToolPoly(nullptr));
  EXPECT_EQ(Tree()->ElementCount(), elements);
  EXPECT_EQ(graphic->GetBackStepCount(), 1);
  // Two ranges: one closed polyline on the active layer, selected, with its step.
  graphic->FindSectionToolLayer(QPoint(250, 500), false);
  ASSERT_EQ(graphic->SectionTool->SectionToolItems.Count(), 2);
  EXPECT_TRUE(graphic->UI_AddSectionToolPoly(nullptr));
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Tree()->Element(Tree()->ElementCount() - 1));
  ASSERT_NE(poly, nullptr);
  EXPECT_GE(poly->PolyPoints()->PointCount(), 4);
  EXPECT_TRUE(poly->IsFixed());
  EXPECT_EQ(graphic->Q4_SelectedElement, poly);
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
  EXPECT_TRUE(graphic->BackSteps->TheSteps.back()->StepName.endsWith(QStringLiteral(" draw")));
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 2);  // resetting is the editor's
}

TEST_F(GraphicEditing, SectionToolMarksAreDrawnAsStateNotInverted) {
  auto* item = new TQO_SectionToolItem;
  item->RightInfo.RightRect = TIntRect{20, 20, 80, 60};
  graphic->SectionTool->SectionToolItems.Insert(item);
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  const TWO_System page = TWO_System::CreatePage(100, 100);
  for (int pass = 0; pass < 2; ++pass) {  // twice: the marks stay (no XOR)
    QPainter p(&image);
    graphic->ShowSelectedSectionToolLayers(p, page);
  }
  QDir().mkpath(TestPictureFolder());
  const QString path = TestPictureFolder() + QStringLiteral("/graphic_section_tool_marks.png");
  ASSERT_TRUE(image.save(path));
  // Read back: the corner pixels are the section colour (red), the middle stays white.
  const QImage back(path);
  for (const QPoint c : {QPoint(20, 20), QPoint(80, 20), QPoint(20, 60), QPoint(80, 60)}) {
    const QPoint d(page.ConWX(c.x()), page.ConWY(c.y()));
    EXPECT_EQ(back.pixelColor(d), QColor(Qt::red)) << d.x() << "," << d.y();
  }
  EXPECT_EQ(back.pixelColor(50, 50), QColor(Qt::white));
}

}  // namespace

// ---- interactive editing ----------------------------------------------------------------

namespace {

class GraphicInteractive : public GraphicEditing {
 protected:
  void SetUp() override {
    GraphicEditing::SetUp();
    // Pixels are page units.
    graphic->UIScreenWorld = TWO_System::CreatePage(2100, 2970);
    graphic->PrepareBackFunction();
    RegisterCreatableElement(QLOT_DrawDepthScale, TGClass_EditElement::StaticClass());
  }
  void TearDown() override {
    RegisterCreatableElement(QLOT_DrawDepthScale, nullptr);
    GraphicEditing::TearDown();
  }
  static TGraphicMouse M(qint32 x, qint32 y, bool shift = false) {
    TGraphicMouse m;
    m.Pos = QPoint(x, y);
    m.Shift = shift;
    return m;
  }
  // Press, move and release with one tool.
  void Drag(quint16 tool, QPoint from, QPoint to, bool shift = false) {
    graphic->UI_LButtonDown(tool, M(from.x(), from.y(), shift));
    if (to != from) graphic->UI_LButtonMouseMove(tool, M(to.x(), to.y(), shift));
    TIntRect inv;
    graphic->UI_LButtonUp(tool, M(to.x(), to.y(), shift), inv);
  }
};

TEST_F(GraphicInteractive, ClickingWithTheRectangleToolLeavesNothing) {
  Drag(QLOT_DrawRectangle, {500, 500}, {500, 500});
  EXPECT_EQ(Tree()->ElementCount(), 0);
  EXPECT_EQ(graphic->Q4_SelectedElement, nullptr);
  EXPECT_EQ(graphic->GetBackStepCount(), 1);
  // Dragging sizes it from the lower right corner, with one step.
  Drag(QLOT_DrawRectangle, {500, 500}, {800, 700});
  ASSERT_EQ(Tree()->ElementCount(), 1);
  TGClass_GraphicBasic* b = Tree()->Element(0)->GetBasic();
  EXPECT_EQ(b->GetIdent(), QLOT_DrawRectangle);
  EXPECT_EQ(b->XYPos(), QPoint(500, 500));
  EXPECT_GE(b->XWide(), 300);
  EXPECT_GE(b->YWide(), 200);
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
  EXPECT_TRUE(graphic->BackSteps->TheSteps.back()->StepName.endsWith(QStringLiteral(" draw")));
  EXPECT_TRUE(graphic->EditOverlay.Outlines.isEmpty());  // nothing left over the page
}

TEST_F(GraphicInteractive, TheFrameToolsMakeObjectFramesAtTheTopLevel) {
  TGClass_GraphicGroup* g = Group(0, 0, 2000, 2000);
  Select(g);
  graphic->Q4_SelectionChangedSelectUnknown();
  Drag(QLOT_MObjectFrame, {100, 100}, {1100, 900});
  ASSERT_EQ(Tree()->ElementCount(), 2);  // beside the selected group, not in it
  auto* multi = dynamic_cast<TGClass_MObjectFrame*>(Tree()->Element(1));
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->GetBasic()->GetIdent(), QLOT_MObjectFrame);
  EXPECT_EQ(multi->GetBasic()->XYPos(), QPoint(100, 100));
  Drag(QLOT_SObjectFrame, {200, 1000}, {900, 1500});
  ASSERT_EQ(Tree()->ElementCount(), 3);
  EXPECT_NE(dynamic_cast<TGClass_SObjectFrame*>(Tree()->Element(2)), nullptr);
}

TEST_F(GraphicInteractive, DepthScaleTakesTheFrameHeight) {
  auto* frame = Add<TGClass_EditFrame>(100, 100, 600, 1200, QLOT_SObjectFrame);
  Select(frame);
  Drag(QLOT_DrawDepthScale, {300, 400}, {300, 400});
  ASSERT_EQ(frame->GetGroupObjects()->ElementCount(), 1);
  TGClass_GraphicBasic* b = frame->GetGroupObjects()->Element(0)->GetBasic();
  EXPECT_EQ(b->YWide(), 1200);
  EXPECT_EQ(b->YPos(), 0);
  EXPECT_EQ(b->XWide(), 100);
  EXPECT_EQ(graphic->Q4_ActCorner, 0);
  // Outside the selected frame nothing is made; without a frame neither.
  Select(frame);
  graphic->Q4_SelectionChangedSelectUnknown();
  Drag(QLOT_DrawDepthScale, {1900, 2500}, {1900, 2500});
  EXPECT_EQ(frame->GetGroupObjects()->ElementCount(), 1);
  graphic->Q4_ResetAllSelection();
  Drag(QLOT_DrawDepthScale, {300, 400}, {300, 400});
  EXPECT_EQ(Tree()->ElementCount(), 1);
}

TEST_F(GraphicInteractive, DraggingAMultipleSelectionMovesAllWithOneStep) {
  QList<TGClass_EditElement*> three{El(100, 100), El(300, 100), El(500, 100)};
  for (auto* e : three) Select(e);
  graphic->Q4_SelectionChangedSelectUnknown();
  ASSERT_EQ(graphic->Q4_CountSelected, 3);
  graphic->UI_LButtonDown(QLOT_Null, M(350, 150));
  EXPECT_EQ(graphic->Q4_CountSelected, 3);  // pressing on one keeps them all
  graphic->UI_LButtonMouseMove(QLOT_Null, M(400, 200));
  EXPECT_EQ(graphic->EditOverlay.Outlines.size(), 3);  // the drag's outlines, as state
  TIntRect inv;
  graphic->UI_LButtonUp(QLOT_Null, M(400, 200), inv);
  EXPECT_EQ(three[0]->GetBasic()->XYPos(), QPoint(150, 150));
  EXPECT_EQ(three[2]->GetBasic()->XYPos(), QPoint(550, 150));
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Move element(s)"));
  EXPECT_EQ(graphic->Q4_CountSelected, 3);
}

// The status bar follows a drag: the page holds the element's position as it would be after
// the move, and the window is told (3/1) while the mouse moves; a multiple selection tells 3/3.
// A move by the arrow keys reports the moved element's new position to the page and tells
// the window (3/1), as the status bar's position texts read it there.
TEST_F(GraphicInteractive, AKeyboardMoveReportsTheNewPosition) {
  TGClass_EditElement* e = El(100, 100);
  Select(e);
  graphic->Q4_SelectionChangedSelectUnknown();
  const TQL_ObjPKoord& pos = graphic->GetGraphicPage()->ObjPosPoint;
  ASSERT_EQ(QPoint(pos.ObjPointX1, pos.ObjPointY1), QPoint(100, 100));
  receiver.Take();
  TIntRect inv;
  ASSERT_TRUE(graphic->UI_KeyboardMoveSelectedObjects(50, -20, inv));
  EXPECT_EQ(e->GetBasic()->XYPos(), QPoint(150, 80));
  EXPECT_EQ(QPoint(pos.ObjPointX1, pos.ObjPointY1), QPoint(150, 80));
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("3/1")));
}

TEST_F(GraphicInteractive, TheStatusPositionFollowsADrag) {
  TGClass_EditElement* e = El(100, 100);
  Select(e);
  graphic->Q4_SelectionChangedSelectUnknown();
  const TQL_ObjPKoord& pos = graphic->GetGraphicPage()->ObjPosPoint;
  EXPECT_EQ(QPoint(pos.ObjPointX1, pos.ObjPointY1), QPoint(100, 100)) << "the selection reports its position";
  receiver.Take();
  graphic->UI_LButtonDown(QLOT_Null, M(150, 150));
  graphic->UI_LButtonMouseMove(QLOT_Null, M(250, 190));
  EXPECT_EQ(QPoint(pos.ObjPointX1, pos.ObjPointY1), QPoint(200, 140)) << "the position while dragging";
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("3/1")));
  TIntRect inv;
  graphic->UI_LButtonUp(QLOT_Null, M(250, 190), inv);
  TGClass_EditElement* other = El(500, 100);
  Select(other);
  graphic->Q4_SelectionChangedSelectUnknown();
  ASSERT_EQ(graphic->Q4_CountSelected, 2);
  receiver.Take();
  graphic->UI_LButtonDown(QLOT_Null, M(550, 150));
  graphic->UI_LButtonMouseMove(QLOT_Null, M(600, 200));
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("3/3")));
  graphic->UI_LButtonUp(QLOT_Null, M(600, 200), inv);
}

TEST_F(GraphicInteractive, RubberBandSelectsWhatLiesInside) {
  TGClass_EditElement* in = El(100, 100);
  TGClass_EditElement* across = El(450, 100);
  Drag(QLOT_Null, {50, 50}, {500, 300});
  EXPECT_TRUE(in->IsSelected());
  EXPECT_FALSE(across->IsSelected());
  EXPECT_EQ(graphic->Q4_SelectedElement, in);
  EXPECT_EQ(graphic->GetStatusText().section(u'\t', 0, 0), QStringLiteral("Elem"));
  EXPECT_FALSE(graphic->EditOverlay.RubberBand);
}

// The band ends inside the visible window: an element beyond the window's edge is not taken,
// one inside the clamped band is.
TEST_F(GraphicInteractive, TheRubberBandEndsInsideTheWindow) {
  TGClass_EditElement* beyond = El(-300, 100);
  TGClass_EditElement* inside = El(20, 100);
  Drag(QLOT_Null, {150, 50}, {-400, 300});
  EXPECT_FALSE(beyond->IsSelected());
  EXPECT_TRUE(inside->IsSelected());
  EXPECT_EQ(graphic->Q4_CountSelected, 1);
}

// An element drawn into a group with a log refreshes what depends on it: the legend of the
// log lays itself out again.
TEST_F(GraphicInteractive, ADrawnElementRefreshesTheLegendsThatDependOnIt) {
  TGClass_GraphicGroup* g = Group(0, 0, 2000, 2000);
  El(100, 100, QLOT_DrawLog, g->GetGroupObjects())->GetBasic()->SetElementName(QStringLiteral("Log"));
  auto* legend = Add<TGClass_CountingLegend>(0, 500, 1000, 10, QLOT_DrawGraphicLegend, g->GetGroupObjects());
  legend->Options()->SetSourceElementName(QStringLiteral("Log"));
  Select(g);
  graphic->Q4_SelectionChangedSelectUnknown();
  legend->Layouts = 0;
  Drag(QLOT_DrawRectangle, {300, 1000}, {600, 1200});
  ASSERT_EQ(g->GetGroupObjects()->ElementCount(), 3);
  EXPECT_EQ(legend->Layouts, 1);
}

// The status text follows a polyline being drawn: each point added after the first renames
// it with the number of its points, and the window hears of each new text (1/0).
TEST_F(GraphicInteractive, TheStatusTextCountsThePointsOfAPolylineBeingDrawn) {
  const QList<QPoint> points{{100, 100}, {500, 100}, {500, 500}};
  for (int i = 0; i < points.size(); ++i) {
    receiver.Take();
    graphic->UI_LButtonDown(QLOT_DrawPolyLine, M(points[i].x(), points[i].y()));
    if (i == 0) continue;  // the new element is reported before its first point
    EXPECT_TRUE(graphic->GetStatusText().section(u'\t', 0, 0).endsWith(QStringLiteral("(%1)").arg(i + 1)))
        << graphic->GetStatusText().toStdString();
    EXPECT_TRUE(receiver.Take().contains(QStringLiteral("1/0"))) << i;
  }
  TIntRect inv;
  EXPECT_TRUE(graphic->UI_LButtonDblClk(QPoint(500, 500), QLOT_DrawPolyLine, inv));
}

TEST_F(GraphicInteractive, PolylineOfOnePointIsRemoved) {
  graphic->UI_LButtonDown(QLOT_DrawPolyLine, M(100, 100));
  ASSERT_TRUE(graphic->Q4_PolyStarted);
  TIntRect inv;
  EXPECT_FALSE(graphic->UI_LButtonDblClk(QPoint(100, 100), QLOT_DrawPolyLine, inv));
  EXPECT_EQ(Tree()->ElementCount(), 0);
  EXPECT_FALSE(graphic->Q4_PolyStarted);
  // Two points: kept, with its step.
  graphic->UI_LButtonDown(QLOT_DrawPolyLine, M(100, 100));
  graphic->UI_LButtonMouseMove(QLOT_DrawPolyLine, M(300, 200));
  EXPECT_TRUE(graphic->EditOverlay.Segment);
  graphic->UI_LButtonDown(QLOT_DrawPolyLine, M(300, 200));
  EXPECT_TRUE(graphic->UI_LButtonDblClk(QPoint(300, 200), QLOT_DrawPolyLine, inv));
  ASSERT_EQ(Tree()->ElementCount(), 1);
  EXPECT_EQ(static_cast<TGClass_DrawPolyLine*>(Tree()->Element(0))->PolyPoints()->PointCount(), 2);
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
}

TEST_F(GraphicInteractive, ShiftOnAMemberOfASelectedGroupChangesNothing) {
  TGClass_GraphicGroup* g = Group(0, 0, 1000, 1000);
  TGClass_EditElement* m = El(400, 400, QLOT_DrawRectangle, g->GetGroupObjects());
  Select(g);
  graphic->Q4_SelectionChangedSelectUnknown();
  graphic->UI_LButtonDown(QLOT_Null, M(450, 450, true));
  EXPECT_TRUE(g->IsSelected());
  EXPECT_FALSE(m->GetBasic()->Selected());
  // Without the group selected, Shift adds the member.
  g->SetSelectionFlag(false);
  graphic->UI_LButtonDown(QLOT_Null, M(450, 450, true));
  EXPECT_TRUE(m->GetBasic()->Selected());
}

TEST_F(GraphicInteractive, ThePointToolInsertsFlipsAndDragsPolylinePoints) {
  // A polyline of three points, drawn with its tool: it stays selected.
  graphic->UI_LButtonDown(QLOT_DrawPolyLine, M(100, 100));
  graphic->UI_LButtonDown(QLOT_DrawPolyLine, M(500, 100));
  graphic->UI_LButtonDown(QLOT_DrawPolyLine, M(500, 500));
  TIntRect inv;
  ASSERT_TRUE(graphic->UI_LButtonDblClk(QPoint(500, 500), QLOT_DrawPolyLine, inv));
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(graphic->Q4_SelectedElement);
  ASSERT_NE(poly, nullptr);
  TGClass_PolyPoints* pts = poly->PolyPoints();
  ASSERT_EQ(pts->PointCount(), 3);
  const qint32 steps = graphic->GetBackStepCount();
  graphic->IsBadGraph = false;
  // Ctrl: a point is inserted between the first two; the press is not tracked.
  TGraphicMouse ctrl = M(300, 100);
  ctrl.Ctrl = true;
  graphic->UI_LButtonDown(QLOT_PolyEdit, ctrl);
  ASSERT_EQ(pts->PointCount(), 4);
  EXPECT_EQ(pts->PointAt(1)->Point(), QPoint(300, 100));
  EXPECT_FALSE(graphic->Q4_MouseLButtonOK);
  EXPECT_TRUE(graphic->IsBadGraph);
  // Shift on a point flips its discontinuity, twice back; not tracked.
  graphic->UI_LButtonDown(QLOT_PolyEdit, M(501, 99, true));
  EXPECT_TRUE(pts->PointAt(2)->Unstetig());
  EXPECT_FALSE(graphic->Q4_MouseLButtonOK);
  graphic->UI_LButtonDown(QLOT_PolyEdit, M(500, 100, true));
  EXPECT_FALSE(pts->PointAt(2)->Unstetig());
  // A press beside every point does nothing.
  graphic->UI_LButtonDown(QLOT_PolyEdit, M(800, 800));
  EXPECT_FALSE(graphic->Q4_MouseLButtonOK);
  // A press on the last point drags it: the overlay holds the dragged point, the release
  // moves it, without an undo step.
  graphic->UI_LButtonDown(QLOT_PolyEdit, M(502, 498));
  ASSERT_TRUE(graphic->Q4_MouseLButtonOK);
  graphic->UI_LButtonMouseMove(QLOT_PolyEdit, M(602, 698));
  EXPECT_EQ(graphic->EditOverlay.KnotPoly, poly);
  EXPECT_EQ(graphic->EditOverlay.KnotByX, 100);
  EXPECT_EQ(graphic->EditOverlay.KnotByY, 200);
  // The overlay pass draws it: the picture differs from the one without the dragged point.
  const TWO_System view(0, 0, 2100, 2970, 0, 0, 420, 594, false, UnFit);
  auto overlay = [&] {
    QImage image(420, 594, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    graphic->UI_DrawEditOverlay(p, view);
    return image;
  };
  const QImage dragged = overlay();
  graphic->EditOverlay.KnotPoly = nullptr;
  EXPECT_NE(dragged, overlay());
  graphic->EditOverlay.KnotPoly = poly;
  graphic->UI_LButtonUp(QLOT_PolyEdit, M(602, 698), inv);
  EXPECT_EQ(pts->PointAt(3)->Point(), QPoint(600, 700));
  EXPECT_EQ(graphic->EditOverlay.KnotPoly, nullptr);
  EXPECT_EQ(graphic->GetBackStepCount(), steps);
  EXPECT_LT(inv.Left, inv.Right);
}

TEST_F(GraphicInteractive, TheCursorPositionFollowsOtherToolsAndAQuickLayoutsLinkIsReported) {
  receiver.Take();
  graphic->UI_LButtonMouseMove(QLOT_DrawRectangle, M(321, 654));
  const TQL_ObjPKoord& pos = graphic->GetGraphicPage()->ObjPosPoint;
  EXPECT_EQ(pos.ObjPointType, PPT_Curs);
  EXPECT_EQ(QPoint(pos.ObjPointX1, pos.ObjPointY1), QPoint(321, 654));
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("3/2")));
  // The select tool reports no cursor position.
  graphic->UI_LButtonMouseMove(QLOT_Null, M(100, 100));
  EXPECT_EQ(pos.ObjPointX1, 321);
  EXPECT_FALSE(receiver.Take().contains(QStringLiteral("3/2")));

  // A link item under the release: with Alt and Ctrl, notification 30; a plain click on an
  // editable document does not ask the links.
  TGClass_LinkMapItem* item = graphic->LinkMapItems->AddItem();
  item->SetRectangle(200, 200, 400, 400);
  TGraphicMouse both = M(300, 300);
  both.Alt = both.Ctrl = true;
  graphic->UI_LButtonDown(QLOT_Null, both);
  TIntRect inv;
  graphic->UI_LButtonUp(QLOT_Null, both, inv);
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("30/0")));
  Drag(QLOT_Null, {300, 300}, {300, 300});
  EXPECT_FALSE(receiver.Take().contains(QStringLiteral("30/0")));
  // Outside the item nothing is reported.
  graphic->UI_LButtonDown(QLOT_Null, M(900, 900));
  TGraphicMouse outside = M(900, 900);
  outside.Alt = outside.Ctrl = true;
  graphic->UI_LButtonUp(QLOT_Null, outside, inv);
  EXPECT_FALSE(receiver.Take().contains(QStringLiteral("30/0")));
}

TEST_F(GraphicInteractive, ScrollFeedbackRedrawsOrTakesTheDragsMarksAway) {
  TGClass_EditElement* e = El(100, 100);
  Select(e);
  graphic->Q4_SelectionChangedSelectUnknown();
  graphic->UI_LButtonDown(QLOT_Null, M(150, 150));
  // Before the first move nothing happens.
  graphic->UI_DrawScrollFakse(QLOT_Null, QPoint(400, 400), false);
  EXPECT_TRUE(graphic->EditOverlay.Outlines.isEmpty());
  graphic->UI_LButtonMouseMove(QLOT_Null, M(200, 150));
  ASSERT_EQ(graphic->EditOverlay.Outlines.size(), 1);
  graphic->UI_EraseScrollFakse(QLOT_Null, QPoint(260, 150));
  EXPECT_TRUE(graphic->EditOverlay.Outlines.isEmpty());
  EXPECT_EQ(graphic->Q4_OldMousePos, QPoint(260, 150));
  graphic->UI_DrawScrollFakse(QLOT_Null, QPoint(300, 250), false);
  ASSERT_EQ(graphic->EditOverlay.Outlines.size(), 1);
  EXPECT_EQ(graphic->EditOverlay.Outlines[0].Left, 250);
  EXPECT_EQ(graphic->EditOverlay.Outlines[0].Top, 200);
  EXPECT_EQ(graphic->Q4_OldMousePos, QPoint(300, 250));
}

TEST_F(GraphicInteractive, StatusPanelTextsFollowTheSelection) {
  TGClass_GraphicPage* page = graphic->GetGraphicPage();
  TGClass_EditElement* a = El(100, 200);
  TGClass_EditElement* b = El(500, 600);
  // One element: its own position and size as the page shows them.
  Select(a);
  graphic->Q4_SelectionChangedSelectUnknown();
  ASSERT_EQ(graphic->Q4_SelectedElement, a);
  EXPECT_EQ(graphic->GetStatusPanelPosText(), page->GetPosXTxt() + u'\t' + page->GetPosYTxt());
  EXPECT_EQ(graphic->GetStatusPanelSizeText(), page->GetWideXTxt() + u'\t' + page->GetWideYTxt());
  EXPECT_TRUE(graphic->GetStatusPanelPosText().contains(u'\t'));
  // Moved by other means (typed coordinates): the position report follows the element.
  a->GetBasic()->SetXPos(900);
  graphic->Q4_CoordChangedUnknown();
  EXPECT_EQ(graphic->GetStatusPanelPosText(), page->GetPagePosXTxt(900) + u'\t' + page->GetPagePosYTxt(200));
  a->GetBasic()->SetXPos(100);
  graphic->Q4_CoordChangedUnknown();
  EXPECT_EQ(graphic->GetStatusPanelPosText(), page->GetPagePosXTxt(100) + u'\t' + page->GetPagePosYTxt(200));
  // Two: the union rectangle (100, 200) to (600, 700), plus the drag offsets.
  Select(b);
  graphic->Q4_SelectionChangedSelectUnknown();
  ASSERT_EQ(graphic->Q4_CountSelected, 2);
  graphic->Q4_ActByX = 10;
  graphic->Q4_ActByY = 20;
  EXPECT_EQ(graphic->GetStatusPanelPosText(), page->GetPagePosXTxt(110) + u'\t' + page->GetPagePosYTxt(220));
  EXPECT_EQ(graphic->GetStatusPanelSizeText(), page->GetPageSizeXTxt(500) + u'\t' + page->GetPageSizeYTxt(500));
  // None: no size.
  graphic->Q4_ResetAllSelection();
  EXPECT_EQ(graphic->GetStatusPanelSizeText(), QString());
}

TEST_F(GraphicInteractive, ALanguageChangeRefreshesOnlyGroupsWhoseMembersNeedIt) {
  auto* needing = Add<TGClass_RefreshFrame>(0, 0, 1000, 1000, QLOT_SObjectFrame);
  Add<TGClass_LanguageMember>(100, 100, 100, 100, QLOT_DrawRectangle, needing->GetGroupObjects());
  auto* plain = Add<TGClass_RefreshFrame>(0, 1200, 1000, 1000, QLOT_SObjectFrame);
  El(100, 100, QLOT_DrawRectangle, plain->GetGroupObjects());
  TGClass_EditElement* loose = El(1500, 100);
  loose->Calcs = 0;
  graphic->UI_LanguageChanged();
  EXPECT_EQ(needing->Refreshes, 1);
  EXPECT_EQ(needing->Calcs, 0);
  EXPECT_EQ(plain->Refreshes, 0);
  EXPECT_EQ(plain->Calcs, 1);
  EXPECT_EQ(loose->Calcs, 1);
}

TEST_F(GraphicEditing, LayerCountsReachIntoGroups) {
  TGClass_Layer* second = graphic->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("Second"));
  ASSERT_NE(second, nullptr);
  const qint32 two = second->Number();
  El(0, 0);
  TGClass_GraphicGroup* g = Group(0, 0, 1000, 1000);
  Add(10, 10, 10, 10, QLOT_DrawRectangle, g->GetGroupObjects(), quint8(two));
  Add(30, 30, 10, 10, QLOT_DrawRectangle, g->GetGroupObjects(), quint8(two));
  graphic->CountLayerElements();
  EXPECT_EQ(graphic->GetGraphicLayers()->GetLayers()->ByNumber(1)->ObjCount, 2);  // the element and the group
  EXPECT_EQ(second->ObjCount, 2);
  // A count starts again from nothing.
  graphic->CountLayerElements();
  EXPECT_EQ(second->ObjCount, 2);
}

TEST_F(GraphicInteractive, EqualLeftEdgesGiveOneVerticalGuide) {
  TGClass_EditElement* sel = El(100, 100);
  Add<TGClass_EditElement>(100, 400, 50, 60, QLOT_DrawRectangle);
  Add<TGClass_EditElement>(100, 700, 70, 80, QLOT_DrawRectangle);
  Select(sel);
  ASSERT_TRUE(graphic->UI_CheckShowPositionAligns());
  const bool* f = graphic->EditOverlay.EdgeFlags;
  EXPECT_TRUE(f[0]);
  EXPECT_FALSE(f[1] || f[2] || f[3]);
  EXPECT_EQ(graphic->EditOverlay.Edges[0], 100);
  // The overlay draws it: one line over the page height in the align colour.
  QImage image(420, 594, QImage::Format_RGB32);
  image.fill(Qt::white);
  const TWO_System view(0, 0, 2100, 2970, 0, 0, 420, 594, false, UnFit);
  {
    QPainter p(&image);
    graphic->UI_DrawEditOverlay(p, view);
  }
  const QColor guide(0x60, 0x60, 0xFF);
  EXPECT_EQ(image.pixelColor(view.ConWX(100), 590 / 2), guide);
  EXPECT_NE(image.pixelColor(view.ConWX(100) + 3, 590 / 2), guide);
}

}  // namespace
