/*
 * Lets the user draw or change a geometry with the mouse in a map window, either one that is
 * passed in or one the editor makes for itself. Mouse presses, moves and releases drive a drawing
 * manager that holds the points, while a snapping object adjusts the positions and a context menu
 * deletes points or copies the text. FEditMode decides what a press means, and FPunktGetroffen
 * carries the hit from the press to the move, the paint and the release. Changes leave through the
 * optional callbacks, with the geometry as text.
 */
#include "gui/gis/Quarlo.GeometryEditor.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "base/EXT_EXC.h"
#include "gis/editor/TG_GeoEditorDisplay.h"
#include "gis/furniture/EGISHelper.h"
#include "gis/kit/GISGeo.h"
#include "graphics/pages/TG_EGIS_Geometry.h"
#include "gui/gis/Quarlo.GisScaleBar.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"

namespace {

inline constexpr quint16 QX_DeleteThisPoint = 20430;
inline constexpr quint16 QX_CopyWKTString = 20431;
inline constexpr quint16 QX_Coordinates = 7739;

// Null without a viewer, and also when the name belongs to a layer that is not a vector layer.
std::shared_ptr<TGISLayerVector> VectorLayer(TGISViewer* gis, const QString& name) {
  return gis ? std::dynamic_pointer_cast<TGISLayerVector>(gis->Get(name)) : nullptr;
}

// The view grows by 1/0.95 about its centre (the zoom times 0.95).
void ZoomOut095(TGISViewer& v) {
  const TGIS_Extent e = v.VisibleExtent();
  const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
  // A view from 0 to 190 has its centre at 95 and a half width of 95; 95 / 0.95 = 100, so it
  // becomes -5 to 195.
  const double hw = (e.XMax - e.XMin) / 2 / 0.95, hh = (e.YMax - e.YMin) / 2 / 0.95;
  v.SetVisibleExtent({cx - hw, cy - hh, cx + hw, cy + hh});
}

}  // namespace

// --- context menu ------------------------------------------------------------------------

TGKPopUpMenu::TGKPopUpMenu(QWidget* aOwner) : FPopupMenu1(new QMenu(aOwner)) {
  QAction* remove = FPopupMenu1->addAction(ResStr(QX_DeleteThisPoint));
  QAction* separator = FPopupMenu1->addSeparator();
  QAction* copy = FPopupMenu1->addAction(ResStr(QX_CopyWKTString));
  qint32 tag = 0;
  // The tag equals the position in the menu's action list, and the separator counts: delete is 0,
  // copy is 2. SetItemEnable and PopUpOnClick in the editor rely on these numbers.
  for (QAction* a : {remove, separator, copy}) {
    a->setData(tag);
    QuarloConnect(a, &QAction::triggered, FPopupMenu1, [this, tag] { Click(tag); });
    ++tag;
  }
}

// The menu is a child of the owner widget and may already be gone; the guarded pointer is then
// null and the delete does nothing.
TGKPopUpMenu::~TGKPopUpMenu() { delete FPopupMenu1.data(); }

void TGKPopUpMenu::Popup(qint32 aX, qint32 aY) {
  if (FPopupMenu1) FPopupMenu1->popup(QPoint(aX, aY));
}

void TGKPopUpMenu::SetItemEnable(qint32 aItemNr, bool aState) {
  if (!FPopupMenu1) return;
  const QList<QAction*> items = FPopupMenu1->actions();
  if (aItemNr >= 0 && aItemNr < items.size()) items[aItemNr]->setEnabled(aState);
}

void TGKPopUpMenu::Click(qint32 aItemNr) {
  if (!FPopupMenu1) return;
  const QList<QAction*> items = FPopupMenu1->actions();
  // Stored before the callback runs, because the editor's handler ignores the action passed to it
  // and reads ItemNr().
  FItemNr = aItemNr;
  if (PopUpOnClick) PopUpOnClick(aItemNr >= 0 && aItemNr < items.size() ? items[aItemNr] : nullptr);
}

// --- layer factory -----------------------------------------------------------------------

qint32 TGeometrierEditor_LayerFactory::CreateBackgroundLayer(TGISViewer* AGIS_Viewer) {
  if (!AGIS_Viewer) return 0;
  TQuarloPtr<TGClass_EGIS_TMSConfig> config = TGClass_EGIS_TMSConfig::CreateRoot();
  config->InitOSMDefaults();
  try {
    std::shared_ptr<TGISLayerWeb> layer = TGISLayerWeb::Open(config->ServiceConfigString(), config->ServiceName());
    layer->Name = QStringLiteral("gkBackground");
    const qint32 epsg = layer->EPSG;
    AGIS_Viewer->Add(layer);
    return epsg;
  } catch (const EQuarloError&) {
    return 0;
  }
}

void TGeometrierEditor_LayerFactory::CreateWorkLayers(TGISViewer* AGIS_Viewer, qint32 AUsedEPSG) {
  GKCreateWorkLayers(AGIS_Viewer, AUsedEPSG);
}

void TGeometrierEditor_LayerFactory::BuildContinentLayerFromMemoryStream(TGISViewer* AGIS_Viewer,
                                                                         const QByteArray& AJSON) {
  if (!AGIS_Viewer) return;
  std::shared_ptr<TGISLayerVector> layer = TGISLayerVector::OpenFromBytes(QStringLiteral("continents.geojson"), AJSON,
                                                                          {}, QStringLiteral("continents"));
  layer->Name = QStringLiteral("gkContinents");
  // Added switched off, so loading the layer does not change what the map shows.
  layer->Active = false;
  AGIS_Viewer->Add(layer);
}

// --- the editor --------------------------------------------------------------------------

TGeometryEditor::TGeometryEditor(QWidget* AOwner, TLayerNeeds aWithLayer) : FOwner(AOwner), FWithLayer(aWithLayer) {
  // A map window passed as owner is borrowed together with its viewer. For any other owner, or
  // none, the editor makes both itself, and FIamGISOwner tells the destructor which case applies.
  if (auto* viewer = qobject_cast<TQuarlo_GisViewerWnd*>(AOwner)) {
    FGIS = viewer;
  } else {
    FIamGISOwner = true;
    FOwnViewer = std::make_unique<TGISViewer>();
    FOwnViewer->SetEPSG(3785);
    FGIS = new TQuarlo_GisViewerWnd(AOwner);
    FGIS->setCursor(Qt::ArrowCursor);
    FGIS->SetViewer(FOwnViewer.get());
    if (AOwner) FGIS->setGeometry(AOwner->rect());
  }
  // Kept so that the destructor can put it back on a borrowed window. Until then PaintExtra
  // replaces it and does not call it.
  FOldPaintExtraEvent = FGIS->OnPaintExtra;
  FGIS->OnPaintExtra = [this](QPainter& p) { PaintExtra(p); };
  // With lnNo the editor adds no mouse handlers, layers or scale bar; the host must forward the
  // mouse, as the digitising assistant does.
  if (aWithLayer == lnYes) {
    FGIS->OnMouseDown = [this](QMouseEvent* e) {
      GISMouseDown(e->button(), e->modifiers(), qint32(e->position().x()), qint32(e->position().y()));
    };
    FGIS->OnMouseMove = [this](QMouseEvent* e) {
      GISMouseMove(e->buttons(), qint32(e->position().x()), qint32(e->position().y()));
    };
    FGIS->OnMouseUp = [this](QMouseEvent* e) {
      GISMouseUp(e->button(), e->modifiers(), qint32(e->position().x()), qint32(e->position().y()));
    };
    FGIS->OnZoomChange = [this] {
      if (!FInSetup && OnZoomChange) OnZoomChange(this);
    };
    if (TGISViewer* v = Viewer()) {
      v->Lock();
      const qint32 epsg = TGeometrierEditor_LayerFactory::CreateBackgroundLayer(v);
      // The background comes first because its EPSG code, if it has one, is the one the work
      // layers are made with.
      TGeometrierEditor_LayerFactory::CreateWorkLayers(v, epsg ? epsg : v->EPSG());
      v->Unlock();
    }
    QWidget* parent = AOwner ? AOwner : FGIS;
    FGIS_ControlScale = new TQuarlo_GisScaleBar(parent);
    FGIS_ControlScale->setObjectName(QStringLiteral("GIS_ControlScale1"));
    FGIS_ControlScale->setGeometry(parent->width() - 300 - 30, parent->height() - 50, 300, 20);
    FGIS_ControlScale->SetUnits(904201);
    FGIS_ControlScale->SetViewerWnd(FGIS);
    FGIS_ControlScale->raise();
    FGIS_ControlScale->show();
  }
  // The owner is watched only if something has to follow its size: the editor's own window or the
  // scale bar.
  if (AOwner && (FIamGISOwner || FGIS_ControlScale)) AOwner->installEventFilter(this);
  FGIS->SetMode(TGISViewerMode::Select);
  fPopupMenu1 = std::make_unique<TGKPopUpMenu>(AOwner ? AOwner : FGIS);
  fPopupMenu1->PopUpOnClick = [this](QAction*) { PopUpOnClick(); };
  // Must follow the creation of the menu, so that its delete entry starts disabled.
  // SetGeometryMode, by contrast, may only be called once the drawing manager below exists.
  SetEditMode(emEmpty);
  FDrawingManager = std::make_unique<TDrawingManager>(Viewer(), [this] { Repaint(); });
  FSnappingObj = std::make_unique<TSnapping>();
}

// The helpers go before the window they work on. An own window is deleted here, ahead of the
// viewer it shows, which is a member and goes after this body. A borrowed window gets its handlers
// back, unless it has already been destroyed.
TGeometryEditor::~TGeometryEditor() {
  fPopupMenu1.reset();
  FDrawingManager.reset();
  FSnappingObj.reset();
  delete FGIS_ControlScale.data();
  if (FIamGISOwner) {
    delete FGIS.data();
    return;
  }
  if (!FGIS) return;
  FGIS->OnPaintExtra = FOldPaintExtraEvent;
  if (FWithLayer == lnYes) {
    FGIS->OnMouseDown = nullptr;
    FGIS->OnMouseMove = nullptr;
    FGIS->OnMouseUp = nullptr;
    FGIS->OnZoomChange = nullptr;
  }
}

bool TGeometryEditor::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FOwner && AEvent->type() == QEvent::Resize) {
    const QRect r = FOwner->rect();
    if (FIamGISOwner && FGIS) FGIS->setGeometry(r);
    // Keeps the bar 300 wide, 30 from the right edge and 50 above the bottom edge to its top: an
    // owner 1000 wide puts it at x = 670. The constructor uses the same numbers.
    if (FGIS_ControlScale) FGIS_ControlScale->move(r.width() - 300 - 30, r.height() - 50);
  }
  return QObject::eventFilter(AWatched, AEvent);
}

TGISViewer* TGeometryEditor::Viewer() const { return FGIS ? FGIS->Viewer() : nullptr; }

void TGeometryEditor::Repaint() {
  if (FGIS) FGIS->update();
}

void TGeometryEditor::SetEditMode(TEditMode Value) {
  FEditMode = Value;
  // Only in modify mode can a press hit an existing point, so entry 0, delete, is enabled only
  // there.
  if (fPopupMenu1) fPopupMenu1->SetItemEnable(0, Value == emModify);
}

void TGeometryEditor::SetGeometryMode(TGeometryMode Value) {
  FGeometryMode = Value;
  // The manager switches its shape type first, so a listener that asks for the geometry already
  // sees the new mode.
  FDrawingManager->SetShapeModeWorker(ShapeTypeOfMode(Value));
  if (OnChangeGeometryModeEvent) OnChangeGeometryModeEvent(Value);
}

bool TGeometryEditor::Visible() const { return FGIS && FGIS->isVisible(); }
void TGeometryEditor::SetVisible(bool Value) {
  if (FGIS) FGIS->setVisible(Value);
}

double TGeometryEditor::Zoom() const {
  const TGISViewer* v = Viewer();
  // Zoom is pixels per map unit: 0.5 units per pixel gives 2. Without a viewer or a usable scale
  // it is 0.
  const double upp = v ? v->UnitsPerPixel() : 0;
  return upp > 0 ? 1 / upp : 0;
}

void TGeometryEditor::SetZoom(double Value) {
  TGISViewer* v = Viewer();
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!v || !(Value > 0) || v->ViewWidth() <= 0 || v->ViewHeight() <= 0) return;
  const TGIS_Extent e = v->VisibleExtent();
  const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
  // The centre stays and the size follows from the pixels: 800 pixels at zoom 2 cover 400 units,
  // 200 to each side.
  const double hw = v->ViewWidth() / Value / 2, hh = v->ViewHeight() / Value / 2;
  v->SetVisibleExtent({cx - hw, cy - hh, cx + hw, cy + hh});
  Repaint();
}

qint32 TGeometryEditor::EPSG() const { return Viewer() ? Viewer()->EPSG() : 0; }

void TGeometryEditor::Setup(const QString& aWKTString, bool aUpdateOnly) {
  // Keeps zoom changes during loading from reaching OnZoomChange. It must be cleared on the error
  // path too, or zoom events would stay silent for good.
  FInSetup = true;
  try {
    // The mode is derived from the text and set before the text is loaded; an update keeps the
    // current mode.
    if (!aUpdateOnly) SetGeometryMode(GetGeometryMode(aWKTString, FSupportedGeometries));
    FDrawingManager->SetWKT(aWKTString);
  } catch (...) {
    FInSetup = false;
    throw;
  }
  FInSetup = false;
}

QString TGeometryEditor::GetWKTString() {
  // The format is set on every call, so the text follows fGeometryFormat even after other code has
  // changed the manager's format.
  FDrawingManager->SetGeometryFormat(fGeometryFormat);
  return FDrawingManager->WKT();
}

void TGeometryEditor::ClearLayer() {
  FDrawingManager->ClearLayer();
  FDrawingManager->ClearPointList();
}

void TGeometryEditor::SetShapeProperties(IEditorProperties* aEditorBehavior) {
  TGISViewer* v = Viewer();
  if (!aEditorBehavior || !v) return;
  auto markers = [&](const QString& name, TGClass_GeoEditor_DisplaySet* set) {
    std::shared_ptr<TGISLayerVector> layer = VectorLayer(v, name);
    // A missing layer or display set leaves things as they are, which matters for an editor whose
    // viewer has no work layers.
    if (!layer || !set) return;
    layer->Look.MarkerSize = -qint32(set->Size());
    layer->Look.BrushColor = set->KitColor();
    layer->Active = set->Visible();
  };
  markers(GKLayerKnotPoints, aEditorBehavior->GetGeoEditor_Marker()->GeoEditor_DisplaySet());
  markers(GKLayerMiddlePoints, aEditorBehavior->GetGeoEditor_VirtualMarker()->GeoEditor_DisplaySet());
  if (std::shared_ptr<TGISLayerVector> line = VectorLayer(v, GKLayerLine)) {
    if (TGClass_GeoEditor_DisplaySet* set = aEditorBehavior->GetGeoEditor_Line()->GeoEditor_DisplaySet()) {
      // The kit draws arcs and polygon outlines with the same pen.
      if (FGeometryMode == gmLine || FGeometryMode == gmPolygon) {
        line->Look.PenWidth = -qint32(set->Size());
        line->Look.PenColor = set->KitColor();
      }
      line->Active = set->Visible();
    }
  }
  Repaint();
}

void TGeometryEditor::RecreateDrawingManager(TGeometryMode) {
  FDrawingManager = std::make_unique<TDrawingManager>(Viewer(), [this] { Repaint(); });
  FGeometryMode = gmLine;
}

void TGeometryEditor::SnappingOnOff(bool aWithSnapping, const QString& aAccessedLayer) {
  FSnappingObj->SnappingOnOff(
      aWithSnapping, std::dynamic_pointer_cast<TGISLayerVector>(TGisHelper::getLayerByName(Viewer(), aAccessedLayer)));
}

void TGeometryEditor::SetScaleUnit(qint32 Value) {
  if (!FGIS_ControlScale) return;
  FGIS_ControlScale->SetUnits(Value);
  Repaint();
}

void TGeometryEditor::ToggleControlScaleVisible() {
  // isHidden() tells whether the bar itself was hidden, so the toggle also works while its parent
  // is not shown.
  if (FGIS_ControlScale) FGIS_ControlScale->setVisible(FGIS_ControlScale->isHidden());
}

void TGeometryEditor::ZoomTo(bool AKeepPointInside) {
  TGISViewer* v = Viewer();
  if (!v) return;
  const TGeometryFormat format = FDrawingManager->GeometryFormat();
  // The text is parsed as WKT below, so the manager is switched to that format for the reading and
  // then put back.
  FDrawingManager->SetGeometryFormat(gfWKT);
  const std::optional<TGISShape> shape = GKShapeFromText(FDrawingManager->WKT());
  FDrawingManager->SetGeometryFormat(format);
  if (!shape) {
    v->FullExtentView();
  } else if (shape->ShapeType == TGISShapeType::Point) {
    const QPointF c = GISCentroid(*shape);
    const TGIS_Extent e = v->VisibleExtent();
    // A point already in view leaves the map untouched when the caller asks for that;
    // ZoomToObjectFirst always recentres.
    if (AKeepPointInside && c.x() >= e.XMin && c.x() <= e.XMax && c.y() >= e.YMin && c.y() <= e.YMax) return;
    // A point has no extent to zoom to, so the view keeps its size around the point until the
    // scale is set.
    const double hw = (e.XMax - e.XMin) / 2, hh = (e.YMax - e.YMin) / 2;
    v->SetVisibleExtent({c.x() - hw, c.y() - hh, c.x() + hw, c.y() + hh});
    v->SetScale(25000);
  } else {
    v->SetVisibleExtent(GISShapeExtent(*shape));
    // Adds a margin so that the shape's outermost points do not lie on the window's edge.
    ZoomOut095(*v);
  }
  Repaint();
}

void TGeometryEditor::ZoomToObjectFirst() { ZoomTo(false); }
void TGeometryEditor::ZoomToObject() { ZoomTo(true); }

void TGeometryEditor::GISMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, qint32 X, qint32 Y) {
  FMouseClickStarted = true;
  if (OnActivateGeometryEditor) OnActivateGeometryEditor(this);
  // Cleared on every press, so a hit from an earlier press cannot start a drag or open the menu.
  FPunktGetroffen = false;
  // In new mode the point is added on the press, while the release only reports it. The window
  // must be in select mode, so panning or zooming adds nothing.
  if (FEditMode == emNew && Button == Qt::LeftButton && FGIS && FGIS->Mode() == TGISViewerMode::Select) {
    FDrawingManager->AddPoint(FSnappingObj->GetPoint(Viewer(), X, Y));
    FDrawingManager->AddMiddlePoints();
    FModify = true;
  }
  if (FEditMode == emModify) FPunktGetroffen = FDrawingManager->HitThePoint(X, Y);
  if (FPunktGetroffen && Button == Qt::RightButton && FGeometryMode != gmPoint) {
    // The menu needs a screen position, whereas X and Y are relative to the window.
    const QPoint at = QCursor::pos();
    fPopupMenu1->Popup(at.x(), at.y());
  }
}

void TGeometryEditor::GISMouseMove(Qt::MouseButtons Shift, qint32 X, qint32 Y) {
  const QPointF map = TGisHelper::GetScreenToMapGisPoint(Viewer(), X, Y);
  fMapX = map.x();
  fMapY = map.y();
  fScreenX = X;
  fScreenY = Y;
  // The callback may convert the coordinates for display only; fMapX and fMapY keep the map's own
  // values, which are also shown when there is no callback.
  double shownX = fMapX, shownY = fMapY;
  if (OnMousePosCoordConvert) OnMousePosCoordConvert(EPSG(), fMapX, fMapY, shownX, shownY);
  if (OnChangeMousePositionEvent)
    OnChangeMousePositionEvent(ResStr(QX_Coordinates) + QStringLiteral(": ") +
                               QString::asprintf("X: %.4f, Y: %.4f", shownX, shownY));
  if (FMouseClickStarted && (Shift & Qt::LeftButton) && FEditMode == emModify && FPunktGetroffen) {
    // Only schedules a paint, so PaintExtra sees the position stored on the next line.
    Repaint();
    FCurrentPoint = QPoint(X, Y);
  }
}

void TGeometryEditor::GISMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, qint32 X, qint32 Y) {
  if (!FMouseClickStarted) return;
  // Ends the press on every way out, early returns and exceptions included. A release without a
  // press was already refused above.
  struct TEndPress {
    bool& Started;
    ~TEndPress() { Started = false; }
  } endPress{FMouseClickStarted};
  if (Button != Qt::LeftButton || !FGIS || FGIS->Mode() != TGISViewerMode::Select) return;
  if (FEditMode == emModify && FPunktGetroffen) {
    const QPointF at = FSnappingObj->GetPoint(Viewer(), X, Y);
    // Dragging an existing point moves it, while dragging a middle point inserts a new one there.
    // The snapped release position counts, not the path.
    if (FDrawingManager->HitKnotPoint()) FDrawingManager->DoRedraw(at, wrNewCoord);
    else if (FDrawingManager->HitMidPoint()) FDrawingManager->DoRedraw(at, wrInsertPoint);
    FModify = true;
    if (OnChangeGeometryEvent) OnChangeGeometryEvent(GetWKTString());
  } else if (FEditMode == emNew) {
    if (OnChangeGeometryEvent) OnChangeGeometryEvent(GetWKTString());
  }
}

void TGeometryEditor::PopUpOnClick() {
  // The numbers are positions in the menu; 1 is the separator and needs no case.
  switch (fPopupMenu1->ItemNr()) {
    case 0:
      FDrawingManager->DeleteHitPointAndRedraw();
      FModify = true;
      if (OnChangeGeometryEvent) OnChangeGeometryEvent(GetWKTString());
      break;
    case 2:
      if (QClipboard* c = QGuiApplication::clipboard()) c->setText(FDrawingManager->WKT());
      break;
    default:
      break;
  }
}

void TGeometryEditor::PaintExtra(QPainter& APainter) {
  // The red marker belongs to a drag of a hit point, so nothing is drawn without the left button,
  // outside modify mode or after a miss.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || FEditMode != emModify || !FPunktGetroffen) return;
  APainter.save();
  APainter.setPen(QPen(QColor(255, 0, 0, 255), 2));
  APainter.setBrush(Qt::NoBrush);
  APainter.drawRect(QRect(FCurrentPoint.x() - 2, FCurrentPoint.y() - 2, 4, 4));
  APainter.restore();
}

void RegisterDigitisingGeometryEditor() {
  SetDigitisingEditorFactory([](QObject* AParentGIS) -> std::unique_ptr<IDigitisingGeometryEditor> {
    auto* window = qobject_cast<TQuarlo_GisViewerWnd*>(AParentGIS);
    // Null tells the caller that the object is not a map window, so no editor can be made for it.
    if (!window) return nullptr;
    return std::make_unique<TGeometryEditor>(window, lnNo);
  });
}
