// The editor view of a graphic document: mouse and keys reach the document's state machine,
// the overlay (rubber band, selection marks) is drawn over the page, and its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Styles.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"

namespace {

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
