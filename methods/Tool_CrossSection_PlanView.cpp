/*
 * Provides the map window on which the section tools are built. The paint box knows nothing of the
 * model: it forwards painting and mouse input to callbacks that the form installs in its
 * constructor. The form turns client points into map points, handles zoom and pan itself and
 * passes other input to the virtual ToolMouse methods of the derived tool. The two scroll bars
 * hold the view position, and a change to either repaints the map. Calls that reach the model are
 * made only while HasModel is true.
 */
#include "methods/Tool_CrossSection_PlanView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "base/Ext_math.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/Quarlo.WindowMessages.h"

TPlanViewBox::TPlanViewBox(QWidget* AParent) : QWidget(AParent) {
  setMouseTracking(true);
  // Tells Qt not to clear the background, so paintEvent has to cover the whole box itself; its
  // white fill does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 200);
}

void TPlanViewBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // A failure while painting leaves the white box.
  try {
    // The exception is caught here because it must not travel up through Qt's event loop. Marks
    // and rubber band are still drawn afterwards.
    if (OnPaint) OnPaint(p);
  } catch (...) {
  }
  // Marks are in client pixels and do not move with the scroll bars. Pen width 0 gives a line one
  // pixel wide.
  for (const TPlanViewMark& m : std::as_const(Marks)) {
    p.setPen(QPen(m.Color, 0));
    p.setBrush(Qt::NoBrush);
    if (m.Kind == TPlanViewMark::Circle) p.drawEllipse(m.P1, 3, 3);
    // Centred on the point: for P1 at 10,10 the rectangle starts at 7,7 and its outline runs to
    // 13,13, the same extent as the circle of radius 3.
    if (m.Kind == TPlanViewMark::Square) p.drawRect(QRect(m.P1 - QPoint(3, 3), QSize(6, 6)));
    if (m.Kind == TPlanViewMark::Line) p.drawLine(m.P1, m.P2);
  }
  // A band dragged up or to the left has a negative size; normalized() swaps its corners before it
  // is drawn.
  if (RubberBandActive) {
    // The band in invert mode (a dotted not-xor pen), so that it shows over dark and light
    // parts of the map alike; the map is painted anew under it on every paint.
    const QRect band = RubberBand.normalized();
    TPainterDC dc(p);
    // The hollow brush keeps the map visible inside the band.
    dc.SelectBrush(CreateHollowBrushValue());
    DrawXorDotRectangle(dc, band.topLeft(), band.bottomRight());
  }
}

void TPlanViewBox::mousePressEvent(QMouseEvent* AEvent) {
  // Calling an empty std::function throws, so each handler is tested before use.
  if (OnMouseDown) OnMouseDown(AEvent);
}
void TPlanViewBox::mouseMoveEvent(QMouseEvent* AEvent) {
  if (OnMouseMove) OnMouseMove(AEvent);
}
void TPlanViewBox::mouseReleaseEvent(QMouseEvent* AEvent) {
  if (OnMouseUp) OnMouseUp(AEvent);
}
void TPlanViewBox::wheelEvent(QWheelEvent* AEvent) {
  // A purely horizontal wheel movement has y 0 and names no zoom direction. The ignored event goes
  // on to the parent widgets.
  if (!OnWheel || AEvent->angleDelta().y() == 0) return AEvent->ignore();
  // A negative delta means the wheel turns towards the user: -120 passes true and zooms in, 120
  // zooms out.
  OnWheel(AEvent->angleDelta().y() < 0, AEvent->position().toPoint());
  AEvent->accept();
}

TTool_PlanViewForm::TTool_PlanViewForm(QWidget* AOwner, int AMinWidth, int AMinHeight) : TQuarloDlgForm(AOwner) {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setSizeGripEnabled(true);
  setMinimumSize(AMinWidth, AMinHeight);
  resize(AMinWidth, AMinHeight);
  ToolBar = new QWidget(this);
  auto* bar = new QHBoxLayout(ToolBar);
  bar->setContentsMargins(0, 0, 0, 0);
  // The group is exclusive by default, so one map tool is shown as chosen at a time. spd_SpeedPage
  // stays out of it, being a one-time action and not a tool.
  auto* group = new QButtonGroup(this);
  spd_SpeedZeiger = AddToolButton(QStringLiteral("spd_SpeedZeiger"), 1389, true, 181);
  spd_SpeedZoomIn = AddToolButton(QStringLiteral("spd_SpeedZoomIn"), 1382, true, 570);
  spd_SpeedZoomOut = AddToolButton(QStringLiteral("spd_SpeedZoomOut"), 1383, true, 571);
  spd_SpeedPage = AddToolButton(QStringLiteral("spd_SpeedPage"), 1393, false, 572);
  spd_SpeedPan = AddToolButton(QStringLiteral("spd_SpeedPan"), 2876, true, 611);
  for (QToolButton* b : {spd_SpeedZeiger, spd_SpeedZoomIn, spd_SpeedZoomOut, spd_SpeedPan}) group->addButton(b);
  FToolButtons[tmt_Zeiger] = spd_SpeedZeiger;
  FToolButtons[tmt_ZoomIn] = spd_SpeedZoomIn;
  FToolButtons[tmt_ZoomOut] = spd_SpeedZoomOut;
  FToolButtons[tmt_Pan] = spd_SpeedPan;
  bar->addStretch(1);
  MapPanel = new QWidget(this);
  auto* grid = new QGridLayout(MapPanel);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  ST1Map = new TPlanViewBox(MapPanel);
  ST1Map->setObjectName(QStringLiteral("ST1Map"));
  ST1HorSB = new QScrollBar(Qt::Horizontal, MapPanel);
  ST1VerSB = new QScrollBar(Qt::Vertical, MapPanel);
  grid->addWidget(ST1Map, 0, 0);
  grid->addWidget(ST1VerSB, 0, 1);
  grid->addWidget(ST1HorSB, 1, 0);
  for (QScrollBar* sb : {ST1HorSB, ST1VerSB}) {
    // The range is fixed and does not depend on the size of the map. setValue clamps to it, so
    // positions computed below 0 end at 0.
    sb->setRange(0, 32000);
    sb->setSingleStep(8);
    QuarloConnect(sb, &QScrollBar::valueChanged, ST1Map, qOverload<>(&QWidget::update));
  }
  QuarloConnect(spd_SpeedZeiger, &QToolButton::clicked, this, [this] { SetActPntType(tmt_Zeiger); });
  QuarloConnect(spd_SpeedZoomIn, &QToolButton::clicked, this, [this] { SetActPntType(tmt_ZoomIn); });
  QuarloConnect(spd_SpeedZoomOut, &QToolButton::clicked, this, [this] { SetActPntType(tmt_ZoomOut); });
  QuarloConnect(spd_SpeedPan, &QToolButton::clicked, this, [this] { SetActPntType(tmt_Pan); });
  QuarloConnect(spd_SpeedPage, &QToolButton::clicked, this, [this] { ShowAll(); });

  // The virtual methods are called from inside the callbacks, when an event arrives and the
  // derived class is complete. A direct call in this constructor would not reach the derived
  // versions.
  ST1Map->OnPaint = [this](QPainter& p) {
    if (HasModel()) PaintMap(p, ST1Map->width(), ST1Map->height());
  };
  ST1Map->OnWheel = [this](bool AZoomIn, QPoint AClient) {
    if (HasModel()) ZoomAt(AZoomIn, ClientMousePosToMap(AClient));
  };
  ST1Map->OnMouseDown = [this](QMouseEvent* e) {
    if (!HasModel() || e->button() != Qt::LeftButton) return;
    const QPoint map = ClientMousePosToMap(e->position().toPoint());
    MouseLButtonDown = true;
    // Kept in client pixels, because a map point would shift as soon as panning moves the scroll
    // bars.
    MouseDownPos = e->position().toPoint();
    switch (FActPntType) {
      case tmt_ZoomIn:
      case tmt_ZoomOut:
        ZoomAt(FActPntType == tmt_ZoomIn, map);
        break;
      case tmt_Pan:
        PanStart = QPoint(ST1HorSB->value(), ST1VerSB->value());
        break;
      default:
        ToolMouseDown(e, map);
    }
  };
  ST1Map->OnMouseMove = [this](QMouseEvent* e) {
    if (!HasModel() || !MouseLButtonDown) return;
    if (FActPntType == tmt_Pan) {
      // Measured from the press each time, so rounding or clamping cannot add up. With PanStart.x
      // 100, a press at 50 and the mouse now at 80, the bar goes to 70 and the map follows 30
      // pixels to the right.
      const QPoint d = e->position().toPoint() - MouseDownPos;
      ST1HorSB->setValue(PanStart.x() - d.x());
      ST1VerSB->setValue(PanStart.y() - d.y());
      return;
    }
    ToolMouseMove(e, ClientMousePosToMap(e->position().toPoint()));
  };
  ST1Map->OnMouseUp = [this](QMouseEvent* e) {
    if (!MouseLButtonDown || e->button() != Qt::LeftButton) return;
    // Reset before the model is checked, so the button does not count as held if the model went
    // away during the drag.
    MouseLButtonDown = false;
    if (!HasModel() || FActPntType == tmt_Pan || FActPntType == tmt_ZoomIn || FActPntType == tmt_ZoomOut) return;
    ToolMouseUp(e, ClientMousePosToMap(e->position().toPoint()));
  };
}

QToolButton* TTool_PlanViewForm::AddToolButton(const QString& AName, quint16 AHint, bool ACheckable, qint32 AImage) {
  auto* b = new QToolButton(ToolBar);
  b->setObjectName(AName);
  b->setCheckable(ACheckable);
  b->setAutoRaise(true);
  b->setProperty("HintID", AHint);
  // The first letter of the hint shows only if the button has no icon.
  b->setText(ResStr(AHint).left(1));
  b->setToolTip(ResStr(AHint));
  b->setIcon(QuarloPropertyImage(AImage));
  b->setMinimumSize(24, 24);
  auto* bar = static_cast<QHBoxLayout*>(ToolBar->layout());
  // Before the stretch once it is there.
  const int stretch = bar->count() > 0 && bar->itemAt(bar->count() - 1)->spacerItem() ? bar->count() - 1 : bar->count();
  // Keeps the stretch last. With five buttons and the stretch the count is 6, so a new button goes
  // in at index 5; before the stretch exists it is simply appended.
  bar->insertWidget(stretch, b);
  return b;
}

// Registers the button of a further tool and adds it to the exclusive group. The button must be
// checkable, or SetActPntType cannot show it as chosen.
void TTool_PlanViewForm::SetToolButton(TToolMapTool ATool, QToolButton* AButton) {
  if (ATool >= 6) return;
  FToolButtons[ATool] = AButton;
  if (QButtonGroup* group = spd_SpeedZeiger->group()) group->addButton(AButton);
}

void TTool_PlanViewForm::InitPlanViewHints() {
  const QString wheel = QStringLiteral("\n(") + ResStr(4691) + u')';
  spd_SpeedZeiger->setToolTip(ResStr(1389));
  spd_SpeedZoomIn->setToolTip(ResStr(1382) + wheel);
  spd_SpeedZoomOut->setToolTip(ResStr(1383) + wheel);
  spd_SpeedPage->setToolTip(ResStr(1393));
  spd_SpeedPan->setToolTip(ResStr(2876));
}

void TTool_PlanViewForm::SetActPntType(TToolMapTool ATool) {
  FActPntType = ATool;
  // setChecked emits no clicked, so this does not call itself again through the button's
  // connection. For a tool without a button, the one checked before stays checked.
  if (ATool < 6 && FToolButtons[ATool]) FToolButtons[ATool]->setChecked(true);
  switch (ATool) {
    case tmt_Zeiger:
      ST1Map->setCursor(PointerCursor());
      break;
    case tmt_ZoomIn:
    case tmt_ZoomOut:
      ST1Map->setCursor(Qt::PointingHandCursor);
      break;
    case tmt_Pan:
      ST1Map->setCursor(Qt::OpenHandCursor);
      break;
    default:
      ST1Map->setCursor(Qt::CrossCursor);
  }
}

// Removes the margin and adds the scroll position: client x 50 with the bar at 100 gives map x
// 130.
QPoint TTool_PlanViewForm::ClientMousePosToMap(const QPoint& AClient) const {
  return {AClient.x() + ST1HorSB->value() - PlanViewMargin, AClient.y() + ST1VerSB->value() - PlanViewMargin};
}

// The reverse of ClientMousePosToMap: with the bar at 100 the offset is -80, which puts map x 130
// back at client x 50.
int TTool_PlanViewForm::OffsetX() const { return PlanViewMargin - ST1HorSB->value(); }
int TTool_PlanViewForm::OffsetY() const { return PlanViewMargin - ST1VerSB->value(); }

void TTool_PlanViewForm::ShowAll() {
  if (HasModel()) ModelResetZoom();
  ST1HorSB->setValue(0);
  ST1VerSB->setValue(0);
  // Needed even after setValue, since a bar already at 0 emits no signal while the zoom factor may
  // have changed.
  ST1Map->update();
}

void TTool_PlanViewForm::ZoomAt(bool AZoomIn, const QPoint& AMapPoint) {
  if (!HasModel()) return;
  // The model changes copies of the positions, and the bars take them over after the zoom.
  qint32 hor = ST1HorSB->value(), ver = ST1VerSB->value();
  ModelZoom(AZoomIn, AMapPoint, hor, ST1HorSB->maximum(), ver, ST1VerSB->maximum());
  ST1HorSB->setValue(hor);
  ST1VerSB->setValue(ver);
  ST1Map->update();
}

// Goes from form to paint box to map coordinates. Returns false outside the box or without a
// model, and the caller then leaves the event to others.
bool TTool_PlanViewForm::CheckMouseWheel(bool AWheelDown, const QPoint& AFormPoint) {
  const QPoint client = ST1Map->mapFrom(this, AFormPoint);
  if (!HasModel() || !ST1Map->rect().contains(client)) return false;
  ZoomAt(AWheelDown, ClientMousePosToMap(client));
  return true;
}

void TTool_PlanViewForm::wheelEvent(QWheelEvent* AEvent) {
  if (AEvent->angleDelta().y() != 0 && CheckMouseWheel(AEvent->angleDelta().y() < 0, AEvent->position().toPoint()))
    return AEvent->accept();
  AEvent->ignore();
}

void TTool_PlanViewForm::changeEvent(QEvent* AEvent) {
  // Minimise, maximise and restore show all before their own handling.
  if (AEvent->type() == QEvent::WindowStateChange) ShowAll();
  TQuarloDlgForm::changeEvent(AEvent);
}

void TTool_PlanViewForm::StoreView(qint32& AScrollX, qint32& AScrollY, TIntRect& AScreenRect) const {
  AScrollX = ST1HorSB->value();
  AScrollY = ST1VerSB->value();
  const QRect g = geometry();
  // Uses left plus width because QRect::right() is one less. Left 100 and width 800 store 900, and
  // RestoreBounds gets 800 back.
  AScreenRect = TIntRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void TTool_PlanViewForm::RestoreBounds(const TIntRect& AScreenRect) {
  const int w = AScreenRect.Right - AScreenRect.Left, h = AScreenRect.Bottom - AScreenRect.Top;
  // An empty rectangle, as in a model that has no stored bounds, leaves the window where it is.
  if (w > 0 && h > 0) setGeometry(AScreenRect.Left, AScreenRect.Top, w, h);
}

void TTool_PlanViewForm::RestoreScroll(qint32 AScrollX, qint32 AScrollY) {
  ST1HorSB->setValue(AScrollX);
  ST1VerSB->setValue(AScrollY);
}

QEvent::Type TTool_PlanViewForm::GraphicWindowMessage() { return GraphicMessageType(); }

QObject* TTool_PlanViewForm::GraphicMessageWindowOf(TG_Quarlo* AModel) {
  // An object outside any graphic gives null, and PostChangeTool then posts nothing.
  auto* graphic = ParentAs<TGClass_Graphic>(AModel);
  return graphic ? graphic->MsgWinHandle.data() : nullptr;
}

void TTool_PlanViewForm::PostChangeTool(quint32 ACode, qint32 ATool) {
  // The event is queued, so the click handler returns before the receiver acts on it. Qt takes
  // ownership of the event and deletes it. The QPointer turns null when the receiver is destroyed.
  if (FGraphicReceiver) QCoreApplication::postEvent(FGraphicReceiver.data(), new TQuarloGraphicMessage(ACode, ATool));
}
