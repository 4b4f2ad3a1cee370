// The editor view of a graphic document: mouse and keys reach the document's state machine,
// the overlay (rubber band, selection marks) is drawn over the page, and its picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/elements/TG_SectionTool.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include "gui/graphics/TG_GraphicEditorView.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "base/EXT_INIT.h"
#include "platform/Registry.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"

namespace {

// A column of layers for the section tool: a click inside it picks the layer band of 100
// page units around the point (the band's top at the next lower hundred).
class TGClass_ViewTestLog : public TGClass_DrawRectangle, public IQuarloSectionToolLayers {
  QUARLO_CLASS(TGClass_ViewTestLog, TGClass_DrawRectangle)
 public:
  bool FindSectionToolLayer(TQO_SectionTool& ATool, TGClass_GraphicPage*, const QPoint& P, bool) override {
    const TIntRect r = ExtR;
    if (P.x() < r.Left || P.x() >= r.Right || P.y() < r.Top || P.y() >= r.Bottom) return false;
    // One layer a column: a second click on it changes nothing.
    for (int i = 0; i < ATool.SectionToolItems.Count(); ++i)
      if (ATool.SectionToolItems.At(i)->GraphicElement == this) return false;
    auto* item = new TQO_SectionToolItem;
    item->GraphicElement = this;
    const qint32 top = P.y() / 100 * 100;
    item->RightInfo.RightRect = TIntRect{r.Left, top, r.Right, top + 100};
    item->LayerSign = LayerSign;
    item->SignTab = QStringLiteral("GEO");
    ATool.SectionToolItems.Insert(item);
    return true;
  }
  // What the right button finds: the layer band's number.
  void GetRightInfo(TGClass_GraphicPage*, const QPoint& P, TQL_RightInfo& AInfo) override {
    AInfo.RightIParam = P.y() / 100;
    AInfo.RightDParam = QStringLiteral("Layer %1").arg(P.y() / 100);
  }
  QString GetObjName() override { return QStringLiteral("Log"); }
  // The signs of every layer of the column (none unless a test sets them).
  TLayerSign LayerSign;

 protected:
  TGClass_ViewTestLog() = default;
};

class GraphicEditorView : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    if (!StringResources()) LoadAllStringResources();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    graphic = TGClass_Graphic::CreateRoot();
    TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
    graphic->OBJECTS_AddRectangle(tree, 300, 400, 600, 500, 1, nullptr);
    graphic->OBJECTS_AddRectangle(tree, 1100, 1200, 500, 900, 1, nullptr);
    // Drawn by the user, not generated: movable.
    for (qint32 i = 0; i < tree->ElementCount(); ++i) tree->Element(i)->RemoveStyle(gs_Fixed);
    graphic->CalcAllDraw(nullptr, false);
    graphic->PrepareBackFunction();
    view = std::make_unique<TGraphicEditorView>(graphic.get());
    view->resize(420, 594);
  }
  void TearDown() override {
    view.reset();
    graphic.reset();
    FreeStdBrushStyles();
    FreeStdPenStyles();
  }
  // The pixel of a page point in the view.
  QPoint Pixel(qint32 x, qint32 y) const {
    const TWO_System w = view->ViewWorld();
    return QPoint(w.ConWX(x), w.ConWY(y));
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &e);
  }
  // The right button's menu at a page point, as the view opened it.
  QMenu* OpenMenu(qint32 x, qint32 y) {
    QMenu* shown = nullptr;
    const QMetaObject::Connection c =
        QObject::connect(view.get(), &TGraphicEditorView::ContextMenuShown, [&](QMenu* m) { shown = m; });
    const QPoint at = Pixel(x, y);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view.get(), &e);
    QObject::disconnect(c);
    return shown;
  }
  // Closes the menu and lets it go, as the event loop would.
  static void CloseMenu(QMenu* AMenu) {
    AMenu->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static QAction* Item(QMenu* AMenu, const char* AName) { return AMenu->findChild<QAction*>(QString::fromLatin1(AName)); }
  // A click on the menu's entry.
  static void Click(QMenu* AMenu, QAction* AAction) {
    const QPoint at = AMenu->actionGeometry(AAction).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(AMenu->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AMenu, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(AMenu->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(AMenu, &release);
  }
  TQuarloPtr<TGClass_Graphic> graphic;
  std::unique_ptr<TGraphicEditorView> view;
};

// The position dialog's preview (record status 1) shows as a rectangle over the page; status 2
// (the dialog closed) removes it.
TEST_F(GraphicEditorView, ThePositionPreviewShowsWhileTheDialogLeavesIt) {
  TQL_ObjPKoord& record = graphic->GetGraphicPage()->ObjPosPoint;
  record.ObjPointType = PPT_Rect;
  record.NewPointX1 = 200;
  record.NewPointY1 = 2300;
  record.NewPointX2 = 600;
  record.NewPointY2 = 400;
  const QPoint edge = Pixel(200, 2500), inside = Pixel(500, 2500);
  const std::pair<quint8, QColor> rows[] = {{1, QColor(255, 0, 0)}, {2, QColor(Qt::white)}, {0, QColor(Qt::white)}};
  for (const auto& [status, colour] : rows) {
    SCOPED_TRACE(int(status));
    record.ChangeStatus = status;
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(edge), colour);
    EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::white));
  }
  record.ChangeStatus = 1;
  EXPECT_FALSE(SaveTestPicture(*view, QStringLiteral("graphic_editor_view_position_preview")).isEmpty());
  record.ChangeStatus = 0;
}

TEST_F(GraphicEditorView, RubberBandSelectsAndCtrlZUndoesAMove) {
  // A rubber band around the first rectangle, seen while it is dragged.
  Mouse(QEvent::MouseButtonPress, Pixel(100, 100), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(1000, 1000), Qt::LeftButton);
  EXPECT_TRUE(graphic->EditOverlay.RubberBand);
  EXPECT_FALSE(SaveTestPicture(*view, QStringLiteral("graphic_editor_view_rubber_band")).isEmpty());
  Mouse(QEvent::MouseButtonRelease, Pixel(1000, 1000), Qt::NoButton);
  TGClass_GraphicElementar* first = graphic->GetGraphicObjects()->Element(0);
  TGClass_GraphicElementar* second = graphic->GetGraphicObjects()->Element(1);
  EXPECT_TRUE(first->IsSelected());
  EXPECT_FALSE(second->IsSelected());
  const QString selected = SaveTestPicture(*view, QStringLiteral("graphic_editor_view_selection"));
  ASSERT_FALSE(selected.isEmpty());
  // The page is white between the rectangles, the margin is not.
  const QImage picture(selected);
  EXPECT_EQ(picture.pixelColor(Pixel(1000, 200)), QColor(Qt::white));
  EXPECT_NE(picture.pixelColor(2, 2), QColor(Qt::white));

  // Drag the selected rectangle by its outline, then Ctrl+Z puts it back.
  Mouse(QEvent::MouseButtonPress, Pixel(300, 650), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(500, 650), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(500, 650), Qt::NoButton);
  first = graphic->GetGraphicObjects()->Element(0);
  EXPECT_GT(first->GetBasic()->XPos(), 300);
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
  // Those who show the elements hear of the reload before and after it.
  QStringList heard;
  QObject::connect(view.get(), &TGraphicEditorView::ElementsReplacing, [&] {
    heard << QStringLiteral("before %1").arg(graphic->GetActBackStep());
  });
  QObject::connect(view.get(), &TGraphicEditorView::ElementsReplaced, [&] {
    heard << QStringLiteral("after %1").arg(graphic->GetActBackStep());
  });
  QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  QApplication::sendEvent(view.get(), &undo);
  EXPECT_EQ(graphic->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 300);
  EXPECT_EQ(graphic->GetActBackStep(), 1);
  EXPECT_EQ(heard, (QStringList{QStringLiteral("before 2"), QStringLiteral("after 1")}));
}

// The right button's menu: Undo names the step it undoes and is offered only when there is
// one, Redo only after an undo; "select equal" widens a selection of one kind to all elements
// of that kind.
TEST_F(GraphicEditorView, TheRightButtonMenuUndoesRedoesAndSelectsEqualElements) {
  const QString plain = ResStr(QX_UndoMenuCaption);
  // Select the first rectangle and drag it.
  Mouse(QEvent::MouseButtonPress, Pixel(100, 100), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(1000, 1000), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(1000, 1000), Qt::NoButton);
  view->adjustSize();  // laid out as a shown view is (the headless pictures do the same)
  Mouse(QEvent::MouseButtonPress, Pixel(300, 650), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(500, 650), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(500, 650), Qt::NoButton);
  ASSERT_GT(graphic->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 300);
  QMenu* menu = OpenMenu(1000, 2500);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Item(menu, "ActUndo") && Item(menu, "ActRedo") && Item(menu, "ActSelectEqual"));
  QAction* undo = Item(menu, "ActUndo");
  QString named = plain;
  named.insert(named.indexOf(u'\t'), QStringLiteral(": ") + ResStr(QX_StepMove));
  EXPECT_EQ(undo->text(), named);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(Item(menu, "ActRedo")->isEnabled());
  EXPECT_TRUE(Item(menu, "ActSelectEqual")->isEnabled()) << "one rectangle selected";
  EXPECT_FALSE(SaveTestPicture(*menu, QStringLiteral("gui_graphics_editor_view_context_menu")).isEmpty());
  QPointer<QMenu> watched(menu);
  Click(menu, undo);
  EXPECT_EQ(graphic->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 300) << "the move was undone";
  EXPECT_EQ(graphic->GetActBackStep(), 1);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull()) << "the menu goes when it closes";

  menu = OpenMenu(1000, 2500);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Item(menu, "ActUndo")->isEnabled());
  ASSERT_TRUE(Item(menu, "ActRedo")->isEnabled());
  Click(menu, Item(menu, "ActRedo"));
  EXPECT_GT(graphic->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 300) << "the move was redone";

  // One rectangle selected: "select equal" selects the other one too.
  Mouse(QEvent::MouseButtonPress, Pixel(100, 100), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(1200, 1000), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(1200, 1000), Qt::NoButton);
  ASSERT_TRUE(graphic->GetGraphicObjects()->Element(0)->IsSelected());
  ASSERT_FALSE(graphic->GetGraphicObjects()->Element(1)->IsSelected());
  menu = OpenMenu(1000, 2500);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Item(menu, "ActSelectEqual")->isEnabled());
  Click(menu, Item(menu, "ActSelectEqual"));
  EXPECT_TRUE(graphic->GetGraphicObjects()->Element(0)->IsSelected());
  EXPECT_TRUE(graphic->GetGraphicObjects()->Element(1)->IsSelected());
}

// Ctrl+C and Ctrl+V give a copy; Ctrl+X (and the menu's Cut) takes the selection to the
// clipboard and away, as one undo step named for the cut.
TEST_F(GraphicEditorView, CutCopyAndPasteByKeysAndMenu) {
  auto key = [&](Qt::Key k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::ControlModifier);
    QApplication::sendEvent(view.get(), &e);
  };
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  QMenu* menu = OpenMenu(1000, 2500);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Item(menu, "ActCut") && Item(menu, "ActCopy") && Item(menu, "ActUndo") && Item(menu, "ActSelectEqual"));
  EXPECT_FALSE(Item(menu, "ActUndo")->isEnabled()) << "nothing to undo yet";
  EXPECT_FALSE(Item(menu, "ActRedo")->isEnabled());
  EXPECT_FALSE(Item(menu, "ActSelectEqual")->isEnabled()) << "nothing selected";
  EXPECT_FALSE(Item(menu, "ActCut")->isEnabled()) << "nothing selected";
  EXPECT_FALSE(Item(menu, "ActCopy")->isEnabled());
  CloseMenu(menu);
  Mouse(QEvent::MouseButtonPress, Pixel(100, 100), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(1000, 1000), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(1000, 1000), Qt::NoButton);
  ASSERT_TRUE(tree->Element(0)->IsSelected());
  QApplication::clipboard()->clear();
  key(Qt::Key_C);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(ClipboardFormatMimeType(QuarloClipboardFormat)));
  EXPECT_EQ(tree->ElementCount(), 2) << "a copy leaves the page alone";
  key(Qt::Key_V);
  ASSERT_EQ(tree->ElementCount(), 3);
  key(Qt::Key_X);
  tree = graphic->GetGraphicObjects();
  EXPECT_EQ(tree->ElementCount(), 2) << "the pasted copy was cut";
  QString named = ResStr(QX_UndoMenuCaption);
  named.insert(named.indexOf(u'\t'), QStringLiteral(": ") + ResStr(QX_StepCut));
  menu = OpenMenu(1000, 2500);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Item(menu, "ActUndo")->text(), named);
  CloseMenu(menu);
  key(Qt::Key_V);
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), 3) << "the cut elements are on the clipboard";
  // The menu's Cut: the pasted elements are the selection.
  menu = OpenMenu(1000, 2500);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Item(menu, "ActCut")->isEnabled());
  Click(menu, Item(menu, "ActCut"));
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), 2);
}

// The menu deletes the active vertex of the selected polyline; aligning to the ground level
// wants two selected object frames.
TEST_F(GraphicEditorView, TheMenuDeletesThePolylinesActiveVertex) {
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  auto* poly = AddItemOf<TGClass_DrawPolyLine>(tree);
  for (const QPoint& k : {QPoint(200, 2300), QPoint(800, 2300), QPoint(500, 2800)}) poly->PolyPoints()->AddSimplePoint(k);
  poly->GetBasic()->SetIdentKind(QLOT_DrawPolyLine);
  poly->GetBasic()->SetLayer(tree->Element(0)->GetBasic()->Layer());
  poly->SetExtention();
  poly->RemoveStyle(gs_Fixed);
  graphic->CalcAllDraw(nullptr, false);
  Mouse(QEvent::MouseButtonPress, Pixel(100, 2200), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(900, 2900), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(900, 2900), Qt::NoButton);
  ASSERT_EQ(graphic->Q4_SelectedElement, poly);
  QMenu* menu = OpenMenu(1000, 1000);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Item(menu, "ActDeleteVertex") && Item(menu, "ActAlignGroundLevel"));
  EXPECT_FALSE(Item(menu, "ActDeleteVertex")->isEnabled()) << "no vertex picked";
  EXPECT_FALSE(Item(menu, "ActAlignGroundLevel")->isEnabled()) << "no object frames";
  CloseMenu(menu);
  // The vertex tool picks the middle vertex.
  view->SetTool(QLOT_PolyEdit);
  Mouse(QEvent::MouseButtonPress, Pixel(800, 2300), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(800, 2300), Qt::NoButton);
  view->SetTool(QLOT_Null);
  ASSERT_EQ(poly->ActSelPunkt, 2);
  QStringList status;
  QObject::connect(view.get(), &TGraphicEditorView::StatusTextChanged, [&](const QString& t) { status << t; });
  menu = OpenMenu(1000, 1000);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Item(menu, "ActDeleteVertex")->isEnabled());
  Click(menu, Item(menu, "ActDeleteVertex"));
  ASSERT_EQ(poly->PolyPoints()->PointCount(), 2);
  EXPECT_EQ(poly->PolyPoints()->PointAt(1)->Point(), QPoint(500, 2800));
  EXPECT_FALSE(status.isEmpty()) << "the status bar names the changed element";
  EXPECT_TRUE(graphic->IsBadGraph);
}

// A zoom rectangle fills the view (its corners near the view's margins, its aspect kept) and
// clicks hit the element under them there; an empty rectangle fits the whole page again.
TEST_F(GraphicEditorView, AZoomRectangleFillsTheViewAndAnEmptyOneFitsThePage) {
  const QPoint pageCorner = Pixel(0, 0);
  view->SetZoomRect(TIntRect{1100, 1200, 1600, 2100});
  EXPECT_TRUE(view->Zoomed());
  // 500 x 900 page units in 400 x 574 pixels: the height decides.
  const QPoint top = Pixel(1100, 1200), bottom = Pixel(1600, 2100);
  EXPECT_NEAR(top.y(), 10, 1);
  EXPECT_NEAR(bottom.y(), 594 - 10, 1);
  EXPECT_NEAR((top.x() + bottom.x()) / 2, 210, 3) << "the rectangle is centred";
  EXPECT_GT(bottom.x() - top.x(), 300) << "not zoomed in";
  // A rubber band around the rectangle in the zoomed view selects it.
  Mouse(QEvent::MouseButtonPress, Pixel(1070, 1170), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(1630, 2130), Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, Pixel(1630, 2130), Qt::NoButton);
  EXPECT_TRUE(graphic->GetGraphicObjects()->Element(1)->IsSelected());
  EXPECT_FALSE(graphic->GetGraphicObjects()->Element(0)->IsSelected());
  EXPECT_FALSE(SaveTestPicture(*view, "gui_graphics_editor_view_zoomed").isEmpty());
  view->SetZoomRect(TIntRect{});
  EXPECT_FALSE(view->Zoomed());
  // The whole page in the view again, within its margin of 10 pixels.
  const QPoint first = Pixel(0, 0), last = Pixel(graphic->GetPageSizeX(), graphic->GetPageSizeY());
  EXPECT_GE(first.x(), 9);
  EXPECT_GE(first.y(), 9);
  EXPECT_LE(last.x(), 420 - 9);
  EXPECT_LE(last.y(), 594 - 9);
  EXPECT_LT(first.x(), pageCorner.x() + 100) << "still zoomed";
}

}  // namespace

namespace {

class GraphicEditorViewTools : public GraphicEditorView {
 protected:
  void SetUp() override {
    RegisterQuarloClassTable({{TGClass_ViewTestLog::StaticClass(), QuarloNoForms, 61043}});
    GraphicEditorView::SetUp();
  }
  // Two groups on the page, each with one column of layers: the first at 300..700, the
  // second at 1300..1700, both from 1000 to 2000.
  void TwoColumns() {
    TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
    for (const qint32 left : {300, 1300}) {
      auto* group = AddItemOf<TGClass_GraphicGroup>(tree);
      group->GetBasic()->SetIdentKind(QLOT_GraphicGroup);
      group->SetElementPosition(left, 1000, 400, 1000);
      auto* log = AddItemOf<TGClass_ViewTestLog>(group->GetGroupObjects());
      log->GetBasic()->SetIdentKind(QLOT_DrawLog);
      log->SetElementPosition(left, 1000, 400, 1000);
      columns << log;
    }
    graphic->CalcAllDraw(nullptr, false);
  }
  void Click(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  void DoubleClick(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  void Key(int AKey) {
    QKeyEvent e(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &e);
  }
  TGClass_GraphicElementar* Last() const {
    TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
    return tree->Element(tree->ElementCount() - 1);
  }
  QList<TGClass_ViewTestLog*> columns;
};

// The section tool by clicks: a layer picked in each column, a double click joins them into
// one closed, fixed area between the columns' inner edges, selected, with its undo step;
// the tool stays chosen and empty. Escape forgets what was picked and returns to selecting.
TEST_F(GraphicEditorViewTools, TheSectionToolJoinsALayerOfEachColumnByClicks) {
  TwoColumns();
  const qint32 elements = graphic->GetGraphicObjects()->ElementCount();
  int added = 0;
  QObject::connect(view.get(), &TGraphicEditorView::SectionAreaAdded, [&] { ++added; });
  // The layers' signs are alike but the setting does not join them by itself: the fill
  // dialog is asked, and its user confirms.
  int asked = 0;
  SetSectionAreaFillDialog([&](TGClass_SignOutLine&, QWidget* AView) {
    ++asked;
    EXPECT_EQ(AView, view.get());
    return true;
  });
  view->SetTool(QLOT_SectionTool);
  EXPECT_TRUE(graphic->SectionToolStarted());
  Click(Pixel(1500, 1450));
  Click(Pixel(500, 1250));
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 2);
  EXPECT_FALSE(SaveTestPicture(*view, QStringLiteral("graphic_editor_view_section_tool_picked")).isEmpty());
  DoubleClick(Pixel(500, 1250));
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), elements + 1);
  auto* area = dynamic_cast<TGClass_DrawPolyLine*>(Last());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(graphic->Q4_SelectedElement, area);
  EXPECT_TRUE(area->IsFixed());
  EXPECT_EQ(graphic->GetBackStepCount(), 2);
  // From the first column's right top to the second's left top and bottom and back.
  TGClass_PolyPoints* points = area->PolyPoints();
  QList<QPoint> got;
  for (qint32 i = 0; i < points->PointCount(); ++i) got << points->PointAt(i)->Point();
  EXPECT_EQ(got, (QList<QPoint>{{700, 1200}, {1300, 1400}, {1300, 1500}, {700, 1300}, {700, 1200}}));
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 0);
  EXPECT_EQ(view->Tool(), QLOT_SectionTool);
  EXPECT_FALSE(SaveTestPicture(*view, QStringLiteral("graphic_editor_view_section_tool_joined")).isEmpty());

  // One pick alone makes nothing; Escape forgets it and selects again.
  Click(Pixel(500, 1650));
  DoubleClick(Pixel(500, 1650));
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), elements + 1);
  Click(Pixel(1500, 1650));
  ASSERT_EQ(graphic->SectionTool->SectionToolItems.Count(), 1);
  Key(Qt::Key_Escape);
  EXPECT_EQ(view->Tool(), QLOT_Null);
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 0);
  EXPECT_FALSE(graphic->SectionToolStarted());
  EXPECT_EQ(asked, 1) << "one pick alone asks nothing";
  SetSectionAreaFillDialog({});
}

// Whether the fill dialog is asked before the area is made: not when the two layers' signs
// are equal and the setting joins such layers by itself; otherwise it is offered the
// prepared fill, its OK makes the area with what it holds then, and its Cancel makes no area
// and stores no undo step, the picked layers forgotten as after a join.
TEST_F(GraphicEditorViewTools, TheFillDialogIsAskedUnlessTheEqualFillMayBeTakenAsItIs) {
  struct TCase {
    const char* name;
    bool autoFill;
    qint32 main1, main2;  // the main sign of the left and the right column
    bool answer;          // the dialog's OK
    bool wantAsked, wantArea;
    quint16 wantMain2;    // main sign 2 of the offered fill
  } cases[] = {
      {"equal signs, setting on: made at once", true, 12, 12, false, false, true, 0},
      {"equal signs, setting off: asked, OK", false, 12, 12, true, true, true, 0},
      {"different signs, setting on: asked with both signs, OK", true, 12, 34, true, true, true, 34},
      {"different signs, setting on: asked, Cancel", true, 12, 34, false, true, false, 34},
  };
  TwoColumns();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("SectionTool"), QStringLiteral("AutoFillSign"),
                    c.autoFill ? 1 : 0);
    for (const auto& [column, main] : {std::pair{columns[0], c.main1}, std::pair{columns[1], c.main2}}) {
      column->LayerSign.Reset();
      column->LayerSign.MainSigns[0] = {main, 1, 0xFFFF00, 0x000000, 0, 0};
      column->LayerSign.MainSignsC = 1;
    }
    const qint32 elements = graphic->GetGraphicObjects()->ElementCount();
    const qint32 steps = graphic->GetBackStepCount();
    int asked = 0;
    quint16 offered1 = 0, offered2 = 0;
    SetSectionAreaFillDialog([&](TGClass_SignOutLine& ASign, QWidget*) {
      ++asked;
      offered1 = ASign.Sign()->SignDefs()->MainSign(1)->Index();
      offered2 = ASign.Sign()->SignDefs()->MainSign(2)->Index();
      // The user's change in the dialog: another background colour.
      ASign.Sign()->Colors()->SetBackColor(0x00FF00);
      return c.answer;
    });
    view->SetTool(QLOT_SectionTool);
    Click(Pixel(500, 1250));
    Click(Pixel(1500, 1250));
    DoubleClick(Pixel(1500, 1250));
    EXPECT_EQ(asked, c.wantAsked ? 1 : 0);
    if (c.wantAsked) {
      EXPECT_EQ(offered1, 12);
      EXPECT_EQ(offered2, c.wantMain2);
    }
    EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 0);
    EXPECT_EQ(view->Tool(), QLOT_SectionTool);
    if (c.wantArea) {
      ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), elements + 1);
      auto* area = dynamic_cast<TGClass_DrawPolyLine*>(Last());
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(area->SignOutLine()->Sign()->SignDefs()->MainSign(1)->Index(), 12);
      EXPECT_EQ(area->SignOutLine()->Sign()->Colors()->BackColor(), c.wantAsked ? 0x00FF00u : 0xFFFF00u);
      EXPECT_EQ(graphic->GetBackStepCount(), steps + 1);
    } else {
      EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), elements);
      EXPECT_EQ(graphic->GetBackStepCount(), steps);
    }
    view->SetTool(QLOT_Null);
    SetSectionAreaFillDialog({});
    SetUserRegistry(nullptr);
  }
}

// With the setting to end after two layers, the second click joins them by itself.
TEST_F(GraphicEditorViewTools, TheSectionToolEndsByItselfAfterTwoLayersWhenSoSet) {
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("SectionTool"), QStringLiteral("AutoConnect2"), 1);
  TwoColumns();
  const qint32 elements = graphic->GetGraphicObjects()->ElementCount();
  view->SetTool(QLOT_SectionTool);
  Click(Pixel(500, 1250));
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), elements);
  Click(Pixel(1500, 1250));
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), elements + 1);
  EXPECT_NE(dynamic_cast<TGClass_DrawPolyLine*>(Last()), nullptr);
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 0);
  SetUserRegistry(nullptr);
}

// The right button's menu names first what it points at: the element under it and what the
// element found there (a column's layer); on empty paper nothing.
TEST_F(GraphicEditorViewTools, TheRightButtonMenuNamesWhatItPointsAt) {
  auto* log = AddItemOf<TGClass_ViewTestLog>(graphic->GetGraphicObjects());
  log->GetBasic()->SetIdentKind(QLOT_DrawLog);
  log->SetElementPosition(300, 2200, 400, 400);
  // (On the layer the user works in, where elements are found.)
  log->GetBasic()->SetLayer(graphic->ActLayer());
  graphic->CalcAllDraw(nullptr, false);
  // (Just inside the column's outline, where the element is hit.)
  QMenu* menu = OpenMenu(310, 2450);
  ASSERT_NE(menu, nullptr);
  QAction* about = Item(menu, "ActRightInfo");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->text(), QStringLiteral("Log: Layer 24"));
  EXPECT_FALSE(about->isEnabled());
  EXPECT_EQ(menu->actions().value(0), about);
  EXPECT_FALSE(SaveTestPicture(*menu, QStringLiteral("graphic_editor_view_right_info_menu")).isEmpty());
  CloseMenu(menu);
  menu = OpenMenu(1000, 2800);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Item(menu, "ActRightInfo"), nullptr);
  CloseMenu(menu);
}

// A drag over the page goes to the element of a wanted kind under the point: the selected
// one when it lies there, else the topmost; the drop reaches the handler with it. Elsewhere,
// or when the handler refuses, the drag is not taken.
TEST_F(GraphicEditorViewTools, DropsGoToTheWantedElementUnderThePoint) {
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  // A third rectangle over the first one's right half (300..900 wide, 400..900 high).
  graphic->OBJECTS_AddRectangle(tree, 600, 400, 600, 500, 1, nullptr);
  graphic->CalcAllDraw(nullptr, false);
  TGClass_GraphicElementar* lower = tree->Element(0);
  TGClass_GraphicElementar* upper = tree->Element(2);
  QList<TGClass_GraphicElementar*> dropped;
  bool refuse = false;
  view->SetDropHandler({QLOT_DrawRectangle}, [&](TGClass_GraphicElementar* ATarget, QDropEvent*, bool ADrop) {
    if (refuse) return false;
    if (ADrop) dropped << ATarget;
    return true;
  });
  QMimeData data;
  data.setData(QStringLiteral("application/x-test"), QByteArray());
  const auto drag = [&](qint32 x, qint32 y) {
    QDragMoveEvent move(Pixel(x, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    // (Delivered to the view itself: outside a running drag the application hands drag
    // events to no widget.)
    static_cast<QObject*>(view.get())->event(&move);
    return move.isAccepted();
  };
  const auto drop = [&](qint32 x, qint32 y) {
    QDropEvent e(QPointF(Pixel(x, y)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    static_cast<QObject*>(view.get())->event(&e);
    return e.isAccepted();
  };
  EXPECT_TRUE(drag(700, 600));
  EXPECT_EQ(view->DropTarget(), upper) << "the topmost";
  EXPECT_FALSE(SaveTestPicture(*view, QStringLiteral("graphic_editor_view_drop_target")).isEmpty());
  EXPECT_TRUE(drop(700, 600));
  graphic->SetSelectionToThis(lower);
  EXPECT_TRUE(drop(700, 600));
  EXPECT_TRUE(drop(400, 600));
  EXPECT_EQ(dropped, (QList<TGClass_GraphicElementar*>{upper, lower, lower}));
  EXPECT_FALSE(drag(100, 2800)) << "no rectangle there";
  EXPECT_EQ(view->DropTarget(), nullptr);
  EXPECT_FALSE(drop(100, 2800));
  refuse = true;
  EXPECT_FALSE(drag(700, 600));
  EXPECT_FALSE(drop(700, 600));
  EXPECT_EQ(dropped.size(), 3);
}

}  // namespace
