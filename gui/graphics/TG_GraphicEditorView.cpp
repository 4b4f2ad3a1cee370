#include "gui/graphics/TG_GraphicEditorView.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "ui/QuarloGuardedCalls.h"

namespace {
constexpr quint16 QX_RedoMenuCaption = 20056;         // "&Redo\tCtrl+Y"
constexpr quint16 QX_SelectEqualMenuCaption = 20057;  // "Select &equal elements"
constexpr quint16 QX_CutMenuCaption = 20058;          // "Cu&t\tCtrl+X"
constexpr quint16 QX_CopyMenuCaption = 20059;         // "&Copy\tCtrl+C"
constexpr quint16 QX_DeleteVertexMenuCaption = 20060; // "Delete &vertex"
constexpr quint16 QX_AlignMenuCaption = 1489;         // "Align to ground level (Datum)"
constexpr quint16 QX_ConvertFrameMenuCaption = 32028; // "Convert object frame"

TSectionAreaFillDialog& SectionAreaFillDialogSlot() {
  static TSectionAreaFillDialog dialog;
  return dialog;
}
}  // namespace

void SetSectionAreaFillDialog(TSectionAreaFillDialog ADialog) { SectionAreaFillDialogSlot() = std::move(ADialog); }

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

void TGraphicEditorView::SetTool(quint16 ATool) {
  if (FGraphic && FGraphic->Q4_PolyStarted && ATool != FTool) {
    // The points drawn so far stay, also when the last click was refused.
    FGraphic->Q4_LastPolyPointOK = true;
    FinishPolyLine(QPoint());
  }
  if (ATool == FTool) return;
  if (FGraphic && (FTool == QLOT_SectionTool || ATool == QLOT_SectionTool)) {
    // The section tool starts empty and forgets its picked layers when another tool is
    // chosen (Escape too).
    FGraphic->ResetSectionTool();
    FGraphic->SetSectionToolStarted(ATool == QLOT_SectionTool);
  }
  FTool = ATool;
  update();
  emit ToolChanged(FTool);
}

bool TGraphicEditorView::FinishPolyLine(const QPoint& AAt) {
  TIntRect inv;
  FGraphic->UIScreenWorld = ViewWorld();
  const bool stays = FGraphic->UI_LButtonDblClk(AAt, QLOT_DrawPolyLine, inv);
  update();
  if (stays) emit PolyLineFinished();
  return stays;
}

bool TGraphicEditorView::FinishSectionTool() {
  if (!FGraphic || FTool != QLOT_SectionTool) return false;
  // The area's fill and outline are prepared from the first and last picked layer; fewer
  // than two layers make no area.
  TQuarloPtr<TGClass_SignOutLine> sign = TGClass_SignOutLine::CreateRoot();
  FGraphic->UIScreenWorld = ViewWorld();
  bool made = FGraphic->SectionTool->PrepareConnection(sign.get());
  // Unless the fill may be taken as it is, the user sees it first; Cancel makes no area.
  if (made && !FGraphic->SectionTool->AutoFillOK) {
    if (const TSectionAreaFillDialog& dialog = SectionAreaFillDialogSlot()) made = dialog(*sign, this);
  }
  made = made && FGraphic->UI_AddSectionToolPoly(sign.get());
  FGraphic->ResetSectionTool();
  FGraphic->SetSectionToolStarted(true);
  update();
  if (made) emit SectionAreaAdded();
  return made;
}

void TGraphicEditorView::SetDropHandler(const QList<quint16>& AKinds, TDropHandler AHandler) {
  FDropKinds = AKinds;
  FDropHandler = std::move(AHandler);
  setAcceptDrops(bool(FDropHandler));
}

TGClass_GraphicElementar* TGraphicEditorView::DropTargetAt(QDropEvent* AEvent, bool ADrop) {
  if (!FGraphic || !FDropHandler) return nullptr;
  TQL_OTypeSet kinds;
  for (const quint16 k : FDropKinds) kinds.Include(TQL_OType(k));
  bool accept = false;
  TGClass_GraphicElementar* target = FGraphic->DragOver(ViewWorld(), AEvent->position().toPoint(), kinds, accept);
  if (!accept || !target || !FDropHandler(target, AEvent, ADrop)) return nullptr;
  return target;
}

void TGraphicEditorView::dragEnterEvent(QDragEnterEvent* AEvent) { dragMoveEvent(AEvent); }

void TGraphicEditorView::dragMoveEvent(QDragMoveEvent* AEvent) {
  TGClass_GraphicElementar* target = DropTargetAt(AEvent, false);
  if (target != FDropTarget) {
    FDropTarget = target;
    update();
  }
  if (target) {
    AEvent->acceptProposedAction();
  } else {
    AEvent->ignore();
  }
}

void TGraphicEditorView::dragLeaveEvent(QDragLeaveEvent*) {
  FDropTarget = nullptr;
  update();
}

void TGraphicEditorView::dropEvent(QDropEvent* AEvent) {
  FDropTarget = nullptr;
  if (DropTargetAt(AEvent, false) && DropTargetAt(AEvent, true)) {
    AEvent->acceptProposedAction();
  } else {
    AEvent->ignore();
  }
  update();
}

void TGraphicEditorView::ZoomToBand(const QPoint& APressPage, const QPoint& AEnd) {
  const TWO_System w = ViewWorld();
  const QPoint end(RoundToInt32(w.ConXW(AEnd.x())), RoundToInt32(w.ConYW(AEnd.y())));
  const QPoint press(w.ConWX(APressPage.x()), w.ConWY(APressPage.y()));
  if (qAbs(press.x() - AEnd.x()) >= 4 && qAbs(press.y() - AEnd.y()) >= 4) {
    SetZoomRect(TIntRect{qMin(APressPage.x(), end.x()), qMin(APressPage.y(), end.y()), qMax(APressPage.x(), end.x()),
                         qMax(APressPage.y(), end.y())});
    return;
  }
  // A click: half of what the view shows now, centred on the click.
  const qint32 halfW = qMax(1, RoundToInt32(w.ConToW(width()) / 4)), halfH = qMax(1, RoundToInt32(w.ConToW(height()) / 4));
  SetZoomRect(TIntRect{end.x() - halfW, end.y() - halfH, end.x() + halfW, end.y() + halfH});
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
  if (FDropTarget) {
    // The element a drop would go to.
    const TWO_System w = ViewWorld();
    const TIntRect& e = FDropTarget->ExtR;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    p.drawRect(QRect(QPoint(w.ConWX(e.Left), w.ConWY(e.Top)), QPoint(w.ConWX(e.Right), w.ConWY(e.Bottom))).normalized());
  }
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
  // Two picked layers end the section tool by themselves when its settings say so.
  if (FTool == QLOT_SectionTool && FGraphic->SectionTool->CheckAutoConnect2()) FinishSectionTool();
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
  const bool zoomBand = FTool == QLOT_ZoomIn && FGraphic->Q4_MouseLButtonOK;
  const QPoint press = FGraphic->Q4_OriMousePosLeftClick;
  // The page's portal links as the elements now lie, in page units, so that the release
  // finds the link under the mouse.
  if (FGraphic->GetPortalEnabled()) FGraphic->PORTAL_GetLinkMapFullPage();
  TIntRect inv;
  FGraphic->UI_LButtonUp(FTool, Record(AEvent), inv);
  if (zoomBand) ZoomToBand(press, AEvent->position().toPoint());
  FGraphic->UI_CheckShowPositionAligns();
  update();
}

void TGraphicEditorView::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton || !FGraphic) return;
  FGraphic->UIScreenWorld = ViewWorld();
  if (FGraphic->Q4_PolyStarted) {
    FinishPolyLine(AEvent->position().toPoint());
    return;
  }
  if (FTool == QLOT_SectionTool) {
    // The double click ends the picking: the picked layers are joined.
    FinishSectionTool();
    return;
  }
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
  const auto replacing = [this](const std::function<void()>& ACommand) { RunReplacing(ACommand); };
  if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier &&
      (FTool != QLOT_Null || FGraphic->Q4_PolyStarted)) {
    // Back to selecting; a polyline being drawn ends with the points it has. (While
    // selecting, Escape goes on to the window.)
    SetTool(QLOT_Null);
  } else if (AEvent->matches(QKeySequence::Undo)) {
    replacing([&] { FGraphic->UndoBackStep(); });
  } else if (AEvent->matches(QKeySequence::Redo)) {
    replacing([&] { FGraphic->RedoBackStep(); });
  } else if (AEvent->matches(QKeySequence::Copy)) {
    CopySelection();
  } else if (AEvent->matches(QKeySequence::Cut)) {
    replacing([&] { CutSelection(); });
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

void TGraphicEditorView::contextMenuEvent(QContextMenuEvent* AEvent) {
  if (!FGraphic) return;
  FGraphic->UIScreenWorld = ViewWorld();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("GraphicContextMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // A command that frees elements or loads the document anew, then the view drawn again.
  const auto replacing = [this](std::function<void()> ACommand) {
    return [this, ACommand] {
      RunReplacing(ACommand);
      update();
    };
  };
  // What the button points at: the selected element, else the element or group under it,
  // with what the element found at the point (a log's layer, say).
  {
    TQL_RightInfo info;
    TGClass_GraphicElementar* hit = nullptr;
    if (FGraphic->Q4_RightInfoOK(ViewWorld(), AEvent->pos(), info, hit) && hit) {
      QString text = hit->GetObjName();
      if (!info.RightDParam.isEmpty()) text += QStringLiteral(": ") + info.RightDParam;
      QAction* about = menu->addAction(text);
      about->setObjectName(QStringLiteral("ActRightInfo"));
      about->setEnabled(false);
      menu->addSeparator();
    }
  }
  QAction* undo = menu->addAction(FGraphic->GetBackStepMenuName());
  undo->setObjectName(QStringLiteral("ActUndo"));
  undo->setEnabled(FGraphic->AllowBack());
  QuarloConnect(undo, &QAction::triggered, this, replacing([this] { FGraphic->UndoBackStep(); }));
  QAction* redo = menu->addAction(ResStr(QX_RedoMenuCaption));
  redo->setObjectName(QStringLiteral("ActRedo"));
  redo->setEnabled(FGraphic->AllowRecall());
  QuarloConnect(redo, &QAction::triggered, this, replacing([this] { FGraphic->RedoBackStep(); }));
  menu->addSeparator();
  const bool anySelected = FGraphic->Q4_CountSelectedObjects() > 0;
  QAction* cut = menu->addAction(ResStr(QX_CutMenuCaption));
  cut->setObjectName(QStringLiteral("ActCut"));
  cut->setEnabled(anySelected && FGraphic->CanEdit());
  QuarloConnect(cut, &QAction::triggered, this, replacing([this] { CutSelection(); }));
  QAction* copy = menu->addAction(ResStr(QX_CopyMenuCaption));
  copy->setObjectName(QStringLiteral("ActCopy"));
  copy->setEnabled(anySelected);
  QuarloConnect(copy, &QAction::triggered, this, [this] { CopySelection(); });
  menu->addSeparator();
  QAction* equal = menu->addAction(ResStr(QX_SelectEqualMenuCaption));
  equal->setObjectName(QStringLiteral("ActSelectEqual"));
  equal->setEnabled(FGraphic->CanSelectEqual());
  QuarloConnect(equal, &QAction::triggered, this, [this] {
    const quint16 kind = FGraphic->Q4_GetEqualSelectedObjects();
    if (kind == 0) return;
    FGraphic->Q4_SelectEqualObjects(nullptr, ViewWorld(), kind);
    update();
  });
  // The active vertex of the selected polyline.
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(FGraphic->Q4_SelectedElement);
  QAction* vertex = menu->addAction(ResStr(QX_DeleteVertexMenuCaption));
  vertex->setObjectName(QStringLiteral("ActDeleteVertex"));
  vertex->setEnabled(FGraphic->CanEdit() && poly && poly->ActSelPunkt != 0);
  QuarloConnect(vertex, &QAction::triggered, this, [this] {
    TIntRect inv;
    FGraphic->DeleteActKnoten(inv);
    update();
  });
  // The selected object frames to the ground level of the left-most one.
  QAction* align = menu->addAction(ResStr(QX_AlignMenuCaption));
  align->setObjectName(QStringLiteral("ActAlignGroundLevel"));
  align->setEnabled(FGraphic->CanEdit() && FGraphic->Q4_CountSelectedGroupsByType(QLOT_SObjectFrame) >= 2);
  QuarloConnect(align, &QAction::triggered, this, [this] {
    if (FGraphic->DoArangeNN()) update();
  });
  // The selected object frame turned into the other kind (single-object and multi-object).
  TGClass_GraphicElementar* selected = FGraphic->Q4_SelectedElement;
  const quint16 selectedKind = selected && selected->GetBasic() ? selected->GetBasic()->GetIdent() : 0;
  QAction* convert = menu->addAction(ResStr(QX_ConvertFrameMenuCaption));
  convert->setObjectName(QStringLiteral("ActConvertFrame"));
  convert->setEnabled(FGraphic->CanEdit() && (selectedKind == QLOT_SObjectFrame || selectedKind == QLOT_MObjectFrame));
  QuarloConnect(convert, &QAction::triggered, this, replacing([this] {
    TIntRect inv;
    if (TGClass_GraphicElementar* frame = FGraphic->Q4_SelectedElement) FGraphic->ChangeFrame(frame, inv);
  }));
  menu->popup(AEvent->globalPos());
  emit ContextMenuShown(menu);
  AEvent->accept();
}

void TGraphicEditorView::RunReplacing(const std::function<void()>& ACommand) {
  emit ElementsReplacing();
  ACommand();
  emit ElementsReplaced();
}

void TGraphicEditorView::CopySelection() {
  // The selection's picture goes with it when the editor copies metafiles to the clipboard.
  if (FGraphic->Q4_CountSelectedObjects() > 0)
    FGraphic->IntCopyToClipboard(true, GraphicOptions().WMFToClipBoard, false);
}

void TGraphicEditorView::CutSelection() {
  if (!FGraphic->CanEdit() || FGraphic->Q4_CountSelectedObjects() <= 0) return;
  CopySelection();
  FGraphic->DeleteGraphicElements(-1, true);
}
