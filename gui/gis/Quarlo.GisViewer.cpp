/*
 * Paints a viewer model into a widget, turns wheel and mouse input into zooms or calls on the
 * bound map, and frames the view with a scale bar and a status line. ShowMap binds map and viewer
 * together and installs the hooks between them and the window. ViewChanged, emitted on painting,
 * resizing and zooming, refreshes the status text and the scale bar. A flash is a copied shape
 * plus a countdown that single-shot timers step down; it is drawn through the same OnPaintExtra
 * hook as the map's own overlays.
 */
#include "gui/gis/Quarlo.GisViewer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "gis/kit/GISKit.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gui/gis/Quarlo.GisScaleBar.h"
#include "platform/DeviceContext.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloGuardedCalls.h"

TQuarlo_GisViewerWnd::TQuarlo_GisViewerWnd(QWidget* AOwner) : QWidget(AOwner) {
  // With this attribute Qt does not erase the background, so paintEvent has to fill the whole
  // rectangle itself, even without a viewer.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves arrive without a pressed button too, so an OnMouseMove handler also sees hovering.
  setMouseTracking(true);
  setMinimumSize(64, 64);
}

void TQuarlo_GisViewerWnd::SetViewer(TGISViewer* AViewer) {
  FViewer = AViewer;
  if (FViewer) {
    FViewer->SetViewSize(width(), height(), logicalDpiX() > 0 ? logicalDpiX() : 96);
    // Pictures of the view drawn off screen get what this window paints over the layers,
    // while the window lives and still shows that viewer.
    FViewer->ExtraPaint = [window = QPointer<TQuarlo_GisViewerWnd>(this), AViewer](QPainter& APainter) {
      if (window && window->Viewer() == AViewer && window->OnPaintExtra) window->OnPaintExtra(APainter);
    };
  }
  update();
}

QRect TQuarlo_GisViewerWnd::GetGISClientRect() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }

// Handled is left untouched when there is nothing to zoom, so the caller sets it to false first,
// as HandleWheel does.
void TQuarlo_GisViewerWnd::MouseZoom(bool ZoomIn, const QPoint& MousePos, bool& Handled) {
  if (!FViewer || FViewer->Items().isEmpty()) return;
  const QPointF client = mapFromGlobal(MousePos);
  const QPointF anchor = FViewer->ViewToMap(client);
  // Dividing the distances from the anchor by the factor shrinks the extent when zooming in. With
  // the anchor at x = 100 in an extent from 0 to 200, a factor of 1.25 gives 20 to 180.
  const double factor = ZoomIn ? 1.25 : 0.8;
  const TGIS_Extent e = FViewer->VisibleExtent();
  // The map point under the mouse stays where it is.
  FViewer->SetVisibleExtent({anchor.x() - (anchor.x() - e.XMin) / factor, anchor.y() - (anchor.y() - e.YMin) / factor,
                             anchor.x() + (e.XMax - anchor.x()) / factor, anchor.y() + (e.YMax - anchor.y()) / factor});
  update();
  Handled = true;
  emit ViewChanged();
  if (OnZoomChange) OnZoomChange();
}

bool TQuarlo_GisViewerWnd::HandleWheel(bool WheelUp, const QPoint& ScreenPos) {
  if (!GetGISClientRect().contains(ScreenPos)) return false;
  bool handled = false;
  // The inequality flips the direction when the wheel is inverted: up then zooms out.
  MouseZoom(WheelUp != FInvertMouseWheel, ScreenPos, handled);
  return handled;
}

void TQuarlo_GisViewerWnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!FViewer) return;
  // The size is set again right before rendering so that the image matches the widget; the
  // resolution chosen in SetViewer is kept.
  FViewer->SetViewSize(width(), height(), FViewer->Dpi());
  p.drawImage(0, 0, TGISRenderer::Render(*FViewer));
  if (OnPaintExtra) OnPaintExtra(p);
  emit ViewChanged();
}

void TQuarlo_GisViewerWnd::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (FViewer) FViewer->SetViewSize(width(), height(), FViewer->Dpi());
  emit ViewChanged();
}

void TQuarlo_GisViewerWnd::wheelEvent(QWheelEvent* Event) {
  const int delta = Event->angleDelta().y();
  if (delta != 0 && HandleWheel(delta > 0, Event->globalPosition().toPoint())) Event->accept();
  else Event->ignore();
}

void TQuarlo_GisViewerWnd::mousePressEvent(QMouseEvent* Event) {
  // Recorded before a tool's handler can take the event, because the release builds its rectangle
  // from this point.
  FPressPos = Event->position().toPoint();
  if (OnMouseDown) return OnMouseDown(Event);
  if (FMap && Event->button() == Qt::LeftButton) FMap->DoMouseDown(Event->modifiers(), Event->position());
  update();
}

void TQuarlo_GisViewerWnd::mouseMoveEvent(QMouseEvent* Event) {
  if (OnMouseMove) OnMouseMove(Event);
}

void TQuarlo_GisViewerWnd::mouseReleaseEvent(QMouseEvent* Event) {
  if (OnMouseUp) {
    OnMouseUp(Event);
    return update();
  }
  // normalized() makes a drag in any direction a rectangle with positive sides. A click without
  // movement gives one of 1 by 1 pixel, so clicks and drags reach the map by the same call.
  if (FMap && Event->button() == Qt::LeftButton)
    FMap->DoMouseRect(Event->modifiers(), QRect(FPressPos, Event->position().toPoint()).normalized());
  update();
}

// The viewer window is created first because the scale bar is its child: the bar floats over the
// map and takes no part in the layout, hence PlaceScaleBar.
TQuarlo_GisMapWindow::TQuarlo_GisMapWindow(QWidget* AOwner)
    : QWidget(AOwner),
      FViewerWnd(new TQuarlo_GisViewerWnd(this)),
      FScaleBar(new TQuarlo_GisScaleBar(FViewerWnd)),
      FStatus(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(FViewerWnd, 1);
  layout->addWidget(FStatus);
  FStatus->setContentsMargins(4, 0, 4, 2);
  FScaleBar->setObjectName(QStringLiteral("MapScaleBar"));
  FScaleBar->SetViewerWnd(FViewerWnd);
  FScaleBar->hide();
  QuarloConnect(FViewerWnd, &TQuarlo_GisViewerWnd::ViewChanged, this, &TQuarlo_GisMapWindow::UpdateStatus);
  QuarloConnect(FViewerWnd, &TQuarlo_GisViewerWnd::ViewChanged, FScaleBar, qOverload<>(&QWidget::update));
}

void TQuarlo_GisMapWindow::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  PlaceScaleBar();
}

void TQuarlo_GisMapWindow::PlaceScaleBar() {
  // In a viewer window of 600 by 400 the bar control sits at (8, 358) and is 220 wide; in one 100
  // wide it shrinks to 84.
  constexpr int kWidth = 220, kHeight = 34, kMargin = 8;
  FScaleBar->setGeometry(kMargin, std::max(0, FViewerWnd->height() - kHeight - kMargin),
                         std::min(kWidth, std::max(40, FViewerWnd->width() - 2 * kMargin)), kHeight);
  FScaleBar->raise();
}

// Without a map the scale bar is hidden. With a map but no settings it is shown in metres, and the
// other options fall back to off, the layers' own selection colour and FlashColor.
void TQuarlo_GisMapWindow::ApplyUserSettings() {
  TGClass_EGIS_Behavior* settings = FMap ? FMap->UserSettings() : nullptr;
  const TGClass_EGIS_BehaviorScaleOptions* scale = settings ? settings->EGIS_BehaviorScaleOptions() : nullptr;
  const bool imperial = scale && const_cast<TGClass_EGIS_BehaviorScaleOptions*>(scale)->ScaleUnitOption() == suo_UseImperial;
  FScaleBar->SetUnits(imperial ? 9002 : 904201);
  FScaleBar->setVisible(FMap && (!settings || settings->ShowScalebar()));
  PlaceScaleBar();
  TGClass_EGIS_BehaviorSelection* selection = settings ? settings->EGIS_BehaviorSelection() : nullptr;
  if (TGISViewer* viewer = FViewerWnd->Viewer()) {
    viewer->SetAntiAliasing(settings && settings->AntiAliasing());
    viewer->SetSelectionOutlineOnly(selection && selection->ShowOnlySelectionOutline());
    // Selected shapes of every layer in the user's selection colour; the layers' own without
    // settings.
    viewer->SetSelectionColor(selection ? ColorRefToQColor(TColorRef(quint32(selection->Color()))) : QColor());
  }
  FViewerWnd->SetInvertMouseWheel(settings && settings->InvertMouseWheel());
  TGClass_EGIS_BehaviorSearchMarker* marker = settings ? settings->EGIS_BehaviorSeachMarker() : nullptr;
  FFlashColor = marker ? ColorRefToQColor(TColorRef(marker->CrossColor())) : FlashColor;
  FViewerWnd->update();
}

void TQuarlo_GisMapWindow::ShowMap(TGClass_EGIS_Map* AMap, TGISViewer* AViewer) {
  FMap = AMap;
  FFlashShape.reset();
  FFlashSteps = 0;
  // Makes the timers of a flash still running for the previous map stale; FlashStep compares this
  // number.
  ++FFlash;
  FViewerWnd->SetMap(AMap);
  FViewerWnd->SetViewer(AViewer);
  // The map paints its overlays and markers over the drawn layers, a flashed shape over all.
  if (AMap)
    FViewerWnd->OnPaintExtra = [this, AMap](QPainter& APainter) {
      AMap->DoPaintExtraEvent(APainter);
      PaintFlash(APainter);
    };
  else
    FViewerWnd->OnPaintExtra = nullptr;
  if (AMap) {
    AMap->OnMapSelectionChanged = [this] { UpdateStatus(); };
    // The map may outlive its window.
    AMap->OnFlashShape = [window = QPointer<TQuarlo_GisMapWindow>(this)](const TGISShape& AShape) {
      if (window) window->FlashShape(AShape);
    };
  }
  // Runs after the map and the viewer are bound, since it reads the settings from the one and
  // writes them to the other.
  ApplyUserSettings();
  UpdateStatus();
}

const QColor TQuarlo_GisMapWindow::FlashColor = QColor(255, 0, 0);

void TQuarlo_GisMapWindow::FlashShape(const TGISShape& AShape) {
  FFlashShape = std::make_unique<TGISShape>(AShape);
  // Six steps for three flashes: the shape is drawn at 6, 4 and 2, hidden at 5, 3 and 1, and
  // released at 0. At 150 ms a step the whole flash takes 900 ms.
  FFlashSteps = 2 * FlashCount;
  FViewerWnd->update();
  const quint32 flash = ++FFlash;
  QuarloSingleShot(FlashInterval, this, [this, flash] { FlashStep(flash); });
}

void TQuarlo_GisMapWindow::FlashStep(quint32 AFlash) {
  // A timer started for an earlier flash carries an older number and ends here without starting
  // another, so two flashes never count down the same steps.
  if (AFlash != FFlash || FFlashSteps <= 0) return;
  if (--FFlashSteps == 0) FFlashShape.reset();
  FViewerWnd->update();
  if (FFlashSteps > 0) QuarloSingleShot(FlashInterval, this, [this, AFlash] { FlashStep(AFlash); });
}

void TQuarlo_GisMapWindow::PaintFlash(QPainter& APainter) const {
  const TGISViewer* viewer = FViewerWnd->Viewer();
  if (!FlashShown() || !FFlashShape || !viewer) return;
  APainter.save();
  APainter.setRenderHint(QPainter::Antialiasing, false);
  const QPen pen(FFlashColor, 3);
  switch (FFlashShape->ShapeType) {
    case TGISShapeType::Point:
    case TGISShapeType::MultiPoint:
      APainter.setPen(Qt::NoPen);
      APainter.setBrush(FFlashColor);
      for (const auto& part : FFlashShape->Parts)
        for (const QPointF& pt : part) APainter.drawEllipse(viewer->MapToView(pt), 8, 8);
      break;
    case TGISShapeType::Arc:
      APainter.setPen(pen);
      // Each part gets its own polyline, so separate parts are not joined by a line.
      for (const auto& part : FFlashShape->Parts) {
        QPolygonF line;
        for (const QPointF& pt : part) line << viewer->MapToView(pt);
        APainter.drawPolyline(line);
      }
      break;
    case TGISShapeType::Polygon: {
      QPainterPath path;
      // With the odd-even rule a ring inside another ring is left open as a hole.
      path.setFillRule(Qt::OddEvenFill);
      for (const auto& part : FFlashShape->Parts) {
        QPolygonF ring;
        for (const QPointF& pt : part) ring << viewer->MapToView(pt);
        path.addPolygon(ring);
        path.closeSubpath();
      }
      APainter.setPen(pen);
      APainter.setBrush(FFlashColor);
      APainter.drawPath(path);
      break;
    }
    case TGISShapeType::Unknown:
      break;
  }
  APainter.restore();
}

QString TQuarlo_GisMapWindow::StatusText() const {
  if (!FMap) return {};
  const qint32 scale = FMap->CurrentScale();
  // No text is given for a scale of 0 or less.
  return scale > 0 ? QStringLiteral("1:%1").arg(scale) : QString();
}

void TQuarlo_GisMapWindow::UpdateStatus() {
  const QString text = StatusText();
  // Painting the viewer window leads here each time, so an unchanged text is not set again.
  if (FStatus->text() != text) FStatus->setText(text);
}
