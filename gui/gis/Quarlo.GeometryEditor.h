#pragma once
// The geometry editor: draws or changes one geometry (point, multipoint, line or polygon)
// with the mouse in a GIS viewer window and hands it on as WKT, EWKT or GeoJSON text. The
// geometry lives in the drawing manager; the editor turns mouse events into its operations,
// snaps positions to a chosen vector layer, and offers a context menu on vertices.
//
// With lnYes the editor brings its own viewer window (inside the owner widget), a street-map
// background, the working layers and a scale bar, and takes the window's mouse events. With
// lnNo the host supplies the working layers and forwards the mouse events itself.
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "gis/editor/EGIS_DrawingManager.h"
#include "gis/editor/EGIS_GeometryEditorModel.h"
#include "gis/editor/TG_EGIS_AssistentSteps.h"
#include "gui/gis/Quarlo.GisScaleBar.h"
#include "gui/gis/Quarlo.GisViewer.h"

class QMenu;
class QAction;
class QWidget;
class QPainter;
class TGISLayerVector;
class TQuarlo_GisViewerWnd;
class TQuarlo_GisScaleBar;
class IEditorProperties;
class TQuarloStream;

// The context menu of the editor: item 0 deletes the vertex hit, 1 is a separator, 2 copies
// the geometry text. ItemNr is the tag of the item clicked last (-1 before any).
class TGKPopUpMenu {
 public:
  explicit TGKPopUpMenu(QWidget* aOwner);
  ~TGKPopUpMenu();
  void Popup(qint32 aX, qint32 aY);
  // Enables or disables an item; an index outside the items does nothing.
  void SetItemEnable(qint32 aItemNr, bool aState);
  qint32 ItemNr() const { return FItemNr; }
  QMenu* Menu() const { return FPopupMenu1; }
  // What a click on an item does: sets ItemNr to its tag and fires PopUpOnClick.
  void Click(qint32 aItemNr);
  std::function<void(QAction*)> PopUpOnClick;

 private:
  QPointer<QMenu> FPopupMenu1;
  qint32 FItemNr = -1;
};

// The editor's layers: a street-map background, the four working layers and a layer of
// continents from GeoJSON.
class TGeometrierEditor_LayerFactory {
 public:
  // Adds the street-map tile layer; the EPSG code of its coordinate system (0 when the tile
  // service cannot be opened: nothing is added then).
  static qint32 CreateBackgroundLayer(TGISViewer* AGIS_Viewer);
  // The working layers the viewer lacks, in the order auxiliary, vertices, help nodes, line.
  static void CreateWorkLayers(TGISViewer* AGIS_Viewer, qint32 AUsedEPSG);
  // An inactive layer read from GeoJSON bytes (raises EQuarloError for bytes it cannot read).
  static void BuildContinentLayerFromMemoryStream(TGISViewer* AGIS_Viewer, const QByteArray& AJSON);
};

class TGeometryEditor : public QObject, public IDigitisingGeometryEditor {
  Q_OBJECT
 public:
  using TOnChangeGeometryEvent = std::function<void(const QString& AWKTString)>;
  using TOnChangeMousePositionEvent = std::function<void(const QString& Position)>;
  using TOnChangeGeometryModeEvent = std::function<void(TGeometryMode GeometryMode)>;
  using TOnMousePosCoordConvert =
      std::function<void(qint32 SourceEPSG, double SourceX, double SourceY, double& DestX, double& DestY)>;
  using TNotifyEvent = std::function<void(TGeometryEditor* Sender)>;

  // AOwner a viewer window: the editor works on it (not owned); otherwise the editor makes
  // its own window inside AOwner.
  TGeometryEditor(QWidget* AOwner, TLayerNeeds aWithLayer);
  ~TGeometryEditor() override;

  TQuarlo_GisViewerWnd* GIS() const { return FGIS.data(); }
  TGISViewer* Viewer() const;
  QWidget* Owner() const { return FOwner.data(); }
  TEditMode EditMode() const { return FEditMode; }
  void SetEditMode(TEditMode Value) override;
  TGeometryMode GeometryMode() const override { return FGeometryMode; }
  void SetGeometryMode(TGeometryMode Value) override;
  TGeometryFormat GeometryFormat() const { return fGeometryFormat; }
  void SetGeometryFormat(TGeometryFormat Value) { fGeometryFormat = Value; }
  TSupportedGeometries SupportedGeometries() const { return FSupportedGeometries; }
  void SetSupportedGeometries(const TSupportedGeometries& Value) { FSupportedGeometries = Value; }
  bool Visible() const;
  void SetVisible(bool Value);
  bool Modify() const { return FModify; }
  // Pixels per map unit.
  double Zoom() const;
  void SetZoom(double Value);
  qint32 EPSG() const;
  bool Busy() const { return false; }

  void Setup(const QString& aWKTString, bool aUpdateOnly);
  QString GetWKTString() override;
  void ClearLayer() override;
  void SetShapeProperties(IEditorProperties* aEditorBehavior) override;
  void RecreateDrawingManager(TGeometryMode aGeomMode);
  void SnappingOnOff(bool aWithSnapping, const QString& aAccessedLayer) override;
  void SetScaleUnit(qint32 Value);
  void ToggleControlScaleVisible();
  void ZoomToObjectFirst();
  void ZoomToObject();

  void GISMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y) override;
  void GISMouseMove(Qt::MouseButtons Shift, qint32 X, qint32 Y) override;
  void GISMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, qint32 X, qint32 Y) override;

  void SetOnChangeGeometry(std::function<void(const QString& AWKTString)> AHandler) override {
    OnChangeGeometryEvent = std::move(AHandler);
  }

  TDrawingManager* DrawingManager() const { return FDrawingManager.get(); }
  TGKPopUpMenu* PopupMenu() const { return fPopupMenu1.get(); }
  TSnapping* Snapping() const { return FSnappingObj.get(); }
  TQuarlo_GisScaleBar* ControlScale() const { return FGIS_ControlScale.data(); }
  QPoint CurrentPoint() const { return FCurrentPoint; }
  QPointF MapPosition() const { return {fMapX, fMapY}; }

  TOnChangeGeometryEvent OnChangeGeometryEvent;
  TOnChangeMousePositionEvent OnChangeMousePositionEvent;
  TOnChangeGeometryModeEvent OnChangeGeometryModeEvent;
  TNotifyEvent OnActivateGeometryEditor;
  TNotifyEvent OnZoomChange;
  TOnMousePosCoordConvert OnMousePosCoordConvert;

  // The drag feedback: a red square around the point being dragged while the left button
  // is down in emModify with a point hit.
  void PaintExtra(QPainter& APainter);

 protected:
  // The owner's resizes: a window the editor made fills the owner, the scale bar keeps to
  // its lower right corner.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void PopUpOnClick();
  void ZoomTo(bool AKeepPointInside);
  void Repaint();

  QPointer<TQuarlo_GisViewerWnd> FGIS;
  QPointer<QWidget> FOwner;
  bool FIamGISOwner = false;
  std::unique_ptr<TGISViewer> FOwnViewer;
  std::function<void(QPainter&)> FOldPaintExtraEvent;
  TLayerNeeds FWithLayer = lnNo;
  bool FMouseClickStarted = false;
  bool FPunktGetroffen = false;
  bool FInSetup = false;
  bool FModify = false;
  TEditMode FEditMode = emEmpty;
  TGeometryMode FGeometryMode = gmLine;
  TGeometryFormat fGeometryFormat = gfWKT;
  TSupportedGeometries FSupportedGeometries = GKAllGeometries;
  double fMapX = 0, fMapY = 0;
  qint32 fScreenX = 0, fScreenY = 0;
  QPoint FCurrentPoint;
  std::unique_ptr<TDrawingManager> FDrawingManager;
  std::unique_ptr<TSnapping> FSnappingObj;
  std::unique_ptr<TGKPopUpMenu> fPopupMenu1;
  QPointer<TQuarlo_GisScaleBar> FGIS_ControlScale;
};

// Installs the maker of the digitising assistant's geometry editor: a TGeometryEditor on the
// map's viewer window, without layers of its own (lnNo). Run it once when the user interface
// starts.
void RegisterDigitisingGeometryEditor();
