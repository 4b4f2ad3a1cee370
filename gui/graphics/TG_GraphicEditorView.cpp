#include "gui/graphics/TG_GraphicEditorView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "graphics/documents/TG_Graphic.h"
#include "platform/DeviceContext.h"

TGraphicEditorView::TGraphicEditorView(TGClass_Graphic* AGraphic, QWidget* AParent)
    : QWidget(AParent), FGraphic(AGraphic) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (FGraphic) FGraphic->SetMsgWinHandle(this);
}

TGraphicEditorView::~TGraphicEditorView() {
  if (FGraphic && FGraphic->MsgWinHandle == this) FGraphic->SetMsgWinHandle(nullptr);
}

TIntRect TGraphicEditorView::PageRect() const {
  // The page fitted into the view with a margin of 10 pixels, keeping its aspect; zoomed,
  // the zoom rectangle is fitted so and the page lies around it.
  const qint32 px = qMax(1, FGraphic->GetPageSizeX()), py = qMax(1, FGraphic->GetPageSizeY());
  const qint32 fx = FZoomed ? FZoomWidth : px, fy = FZoomed ? FZoomHeight : py;
  const double s = qMin(double(qMax(1, width() - 20)) / fx, double(qMax(1, height() - 20)) / fy);
  const qint32 w = qMax(1, RoundToInt32(px * s)), h = qMax(1, RoundToInt32(py * s));
  if (FZoomed) {
    const qint32 x = (width() - RoundToInt32(fx * s)) / 2 - RoundToInt32(FZoomLeft * s);
    const qint32 y = (height() - RoundToInt32(fy * s)) / 2 - RoundToInt32(FZoomTop * s);
    return TIntRect{x, y, x + w, y + h};
  }
  const qint32 x = (width() - w) / 2, y = (height() - h) / 2;
  return TIntRect{x, y, x + w, y + h};
}

void TGraphicEditorView::SetZoomRect(const TIntRect& ARect) {
  FZoomed = ARect.Right > ARect.Left && ARect.Bottom > ARect.Top;
  FZoomLeft = FZoomed ? ARect.Left : 0;
  FZoomTop = FZoomed ? ARect.Top : 0;
  FZoomWidth = FZoomed ? ARect.Right - ARect.Left : 0;
  FZoomHeight = FZoomed ? ARect.Bottom - ARect.Top : 0;
  update();
}

TWO_System TGraphicEditorView::ViewWorld() const { return FGraphic->InitStretchDraw(PageRect(), false); }

bool TGraphicEditorView::event(QEvent* AEvent) {
  if (AEvent->type() == GraphicMessageType()) {
    const auto* m = static_cast<TQuarloGraphicMessage*>(AEvent);
    if (m->WParam == gmc_StatusText) emit StatusTextChanged(FGraphic->GetStatusText());
    update();
    emit GraphicMessage(quint32(m->WParam), qint32(m->LParam));
    return true;
  }
  return QWidget::event(AEvent);
}

void TGraphicEditorView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Mid));
  if (!FGraphic) return;
  const TIntRect r = PageRect();
  const QRect page(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
  p.fillRect(page, Qt::white);
  {
    TPainterDC dc(p);
    TQL_DrawOptions options;
    InitDrawOptions(FGraphic->ActLayer(), options);
    FGraphic->StretchDraw(dc, options, r, false);
  }
  p.setPen(QPen(Qt::darkGray, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(page.adjusted(0, 0, -1, -1));
  FGraphic->UI_DrawEditOverlay(p, ViewWorld());
  DrawPositionPreview(p);
}

void TGraphicEditorView::DrawPositionPreview(QPainter& APainter) const {
  // The rectangle the position dialog left in the page record while its preview is shown
  // (status 1; 2 asks to remove it): a line's two ends, any other element's corner with its
  // width and height.
  TGClass_GraphicPage* page = FGraphic->GetGraphicPage();
  if (!page || page->ObjPosPoint.ChangeStatus != 1) return;
  const TQL_ObjPKoord& r = page->ObjPosPoint;
  const TWO_System w = ViewWorld();
  APainter.save();
  APainter.setBrush(Qt::NoBrush);
  APainter.setPen(QPen(QColor(255, 0, 0), 0));
  if (r.ObjPointType == PPT_Line) {
    APainter.drawLine(w.ConWX(r.NewPointX1), w.ConWY(r.NewPointY1), w.ConWX(r.NewPointX2), w.ConWY(r.NewPointY2));
  } else {
    APainter.drawRect(QRect(QPoint(w.ConWX(r.NewPointX1), w.ConWY(r.NewPointY1)),
                            QPoint(w.ConWX(r.NewPointX1 + r.NewPointX2), w.ConWY(r.NewPointY1 + r.NewPointY2)))
                          .normalized());
  }
  APainter.restore();
}

TGraphicMouse TGraphicEditorView::Record(QMouseEvent* AEvent) const {
  TGraphicMouse m;
  m.Pos = AEvent->position().toPoint();
  m.Shift = AEvent->modifiers() & Qt::ShiftModifier;
  m.Ctrl = AEvent->modifiers() & Qt::ControlModifier;
  m.Alt = AEvent->modifiers() & Qt::AltModifier;
  return m;
}

void TGraphicEditorView::mousePressEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton || !FGraphic) return;
  FGraphic->UIScreenWorld = ViewWorld();
  FGraphic->UI_LButtonDown(FTool, Record(AEvent));
  update();
}

void TGraphicEditorView::mouseMoveEvent(QMouseEvent* AEvent) {
  if (!FGraphic) return;
  FGraphic->UIScreenWorld = ViewWorld();
  FGraphic->UI_LButtonMouseMove(FTool, Record(AEvent));
  if (FGraphic->Q4_MouseLButtonOK || FGraphic->Q4_PolyStarted) update();
}

void TGraphicEditorView::mouseReleaseEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton || !FGraphic) return;
  FGraphic->UIScreenWorld = ViewWorld();
  TIntRect inv;
  FGraphic->UI_LButtonUp(FTool, Record(AEvent), inv);
  FGraphic->UI_CheckShowPositionAligns();
  update();
}

void TGraphicEditorView::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton || !FGraphic) return;
  FGraphic->UIScreenWorld = ViewWorld();
  TIntRect inv;
  FGraphic->UI_LButtonDblClk(AEvent->position().toPoint(), FTool, inv);
  update();
}

void TGraphicEditorView::keyPressEvent(QKeyEvent* AEvent) {
  if (!FGraphic) return;
  FGraphic->UIScreenWorld = ViewWorld();
  const qint32 step = qMax(1, RoundToInt32(FGraphic->UIScreenWorld.ConToW(1)));
  TIntRect inv;
  bool handled = true;
  // The commands that free elements or load the document anew.
  auto replacing = [&](auto&& ACommand) {
    emit ElementsReplacing();
    ACommand();
    emit ElementsReplaced();
  };
  if (AEvent->matches(QKeySequence::Undo)) {
    replacing([&] { FGraphic->UndoBackStep(); });
  } else if (AEvent->matches(QKeySequence::Redo)) {
    replacing([&] { FGraphic->RedoBackStep(); });
  } else if (AEvent->matches(QKeySequence::Delete)) {
    replacing([&] { FGraphic->DeleteGraphicElements(-1, false); });
  } else if (AEvent->matches(QKeySequence::Paste)) {
    replacing([&] { FGraphic->UI_PasteFromClipboard(); });
  } else if (AEvent->key() == Qt::Key_D && (AEvent->modifiers() & Qt::ControlModifier)) {
    replacing([&] { FGraphic->Clone(FGraphic->UIScreenWorld, inv); });
  } else if (AEvent->key() == Qt::Key_Left) {
    FGraphic->UI_KeyboardMoveSelectedObjects(-step, 0, inv);
  } else if (AEvent->key() == Qt::Key_Right) {
    FGraphic->UI_KeyboardMoveSelectedObjects(step, 0, inv);
  } else if (AEvent->key() == Qt::Key_Up) {
    FGraphic->UI_KeyboardMoveSelectedObjects(0, -step, inv);
  } else if (AEvent->key() == Qt::Key_Down) {
    FGraphic->UI_KeyboardMoveSelectedObjects(0, step, inv);
  } else {
    handled = false;
  }
  if (handled)
    update();
  else
    QWidget::keyPressEvent(AEvent);
}
