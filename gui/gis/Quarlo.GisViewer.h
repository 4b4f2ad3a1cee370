#pragma once
// The GIS viewer window: a widget that shows a viewer model through the renderer, zooms
// with the mouse wheel about the mouse position, and hands clicks and dragged rectangles to
// the map bound to it (its mouse method decides what they do).
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class TGISViewer;
struct TGISShape;
class TGClass_EGIS_Map;

// What a click of the left button does in the viewer window itself: select (the map's and
// the geometry editor's clicks), drag the view, or zoom.
enum class TGISViewerMode { Select, Drag, Zoom };

class TQuarlo_GisViewerWnd : public QWidget {
  Q_OBJECT
 public:
  explicit TQuarlo_GisViewerWnd(QWidget* AOwner = nullptr);

  // The viewer shown (not owned); nullptr shows an empty window.
  TGISViewer* Viewer() const { return FViewer; }
  void SetViewer(TGISViewer* AViewer);
  // The map the clicks and rectangles go to (not owned); nullptr for none.
  void SetMap(TGClass_EGIS_Map* AMap) { FMap = AMap; }
  bool InvertMouseWheel() const { return FInvertMouseWheel; }
  void SetInvertMouseWheel(bool Value) { FInvertMouseWheel = Value; }
  // The client rectangle in screen coordinates.
  QRect GetGISClientRect() const;
  // Zooms by 1.25 (in) or 0.8 (out) about the screen point; nothing for an empty viewer.
  void MouseZoom(bool ZoomIn, const QPoint& MousePos, bool& Handled);
  // What a wheel step does at a screen point: handled only inside the client rectangle.
  bool HandleWheel(bool WheelUp, const QPoint& ScreenPos);

  TGISViewerMode Mode() const { return FMode; }
  void SetMode(TGISViewerMode Value) { FMode = Value; }
  // Handlers a tool installs on the window: the mouse events go to them instead of the map,
  // the extra paint runs after the layers are drawn, the zoom change after a wheel zoom.
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
  std::function<void(QPainter&)> OnPaintExtra;
  std::function<void()> OnZoomChange;

  // The cursor numbers of the drag, select and zoom methods.
  static constexpr int CursorDrag = 3424, CursorSelect = 3441, CursorZoom = 3435;

 signals:
  // The view may show another extent or scale: after every drawing, a resize and a zoom.
  void ViewChanged();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

 private:
  TGISViewer* FViewer = nullptr;
  TGClass_EGIS_Map* FMap = nullptr;
  bool FInvertMouseWheel = false;
  TGISViewerMode FMode = TGISViewerMode::Select;
  QPoint FPressPos;
};

// The map window: the viewer window with the map's coordinates and scale under it. The scale
// follows every change of the view (each drawing, resize and zoom of the viewer window).
class TQuarlo_GisMapWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TQuarlo_GisMapWindow(QWidget* AOwner = nullptr);
  TQuarlo_GisViewerWnd* ViewerWnd() const { return FViewerWnd; }
  // Binds the map and its viewer and shows the map's scale.
  void ShowMap(TGClass_EGIS_Map* AMap, TGISViewer* AViewer);
  void UpdateStatus();
  QString StatusText() const;
  // The scale bar in the map's lower left corner.
  class TQuarlo_GisScaleBar* ScaleBar() const { return FScaleBar; }
  // The user's behaviour settings the shown map holds (GISUserSettings; their defaults
  // without them): the scale bar shown or not, in feet with the imperial unit option, else
  // in metres; anti-aliased drawing of the map; a selected area by its outline only
  // (ShowOnlySelectionOutline); selected shapes in the selection colour (Color); the wheel's
  // direction; the search marker's
  // colour as the colour of a flash. ShowMap applies them.
  void ApplyUserSettings();
  // The label under the map.
  class QLabel* StatusLabel() const { return FStatus; }

  // Flashes a shape of the map (in the viewer's coordinates) three times: drawn in
  // FlashColor over the map for FlashInterval ms, then not, and so on. The map asks for it
  // (FlashShape) when a layer finds an object or a search steps to one; a new flash replaces
  // one still running.
  void FlashShape(const TGISShape& AShape);
  bool Flashing() const { return FFlashSteps > 0; }
  // Whether the shape is drawn at the moment.
  bool FlashShown() const { return FFlashSteps > 0 && FFlashSteps % 2 == 0; }
  static constexpr int FlashInterval = 150;
  static constexpr int FlashCount = 3;
  static const QColor FlashColor;
  // The colour a flash is drawn in: the user's search marker colour (CrossColor), FlashColor
  // without settings.
  QColor CurrentFlashColor() const { return FFlashColor; }

 private:
  void FlashStep(quint32 AFlash);
  void PaintFlash(QPainter& APainter) const;

  void resizeEvent(QResizeEvent* Event) override;
  void PlaceScaleBar();

  TQuarlo_GisViewerWnd* FViewerWnd;
  class TQuarlo_GisScaleBar* FScaleBar;
  class QLabel* FStatus;
  TGClass_EGIS_Map* FMap = nullptr;
  std::unique_ptr<TGISShape> FFlashShape;
  int FFlashSteps = 0;
  QColor FFlashColor = FlashColor;
  quint32 FFlash = 0;  // counts the flashes, so the steps of a replaced one end
};
