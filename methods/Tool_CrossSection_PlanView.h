#pragma once
// The plan view the cross-section and site-plan tool windows share: a paint box with a
// margin of 20 pixels and two scroll bars (0 to 32000, step 8), the tools pointer, zoom in,
// zoom out and pan, "Show all", the mouse wheel (down zooms in, up zooms out, only over the
// paint box), window placement kept in the model. The view keeps rubber bands and marks as
// state and draws them over the map on every paint, the rubber band in invert mode.

#include <QColor>
#include <QEvent>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

#include "ui/Q3BForm.h"

class QScrollBar;
class TG_Quarlo;
class QToolButton;
struct TIntRect;

// The active map tool (the values of the section's tool type).
enum TToolMapTool : quint8 { tmt_Zeiger = 0, tmt_ZoomIn = 1, tmt_ZoomOut = 2, tmt_Pan = 3, tmt_DrawLine = 4, tmt_DrawPrj = 5 };

inline constexpr int PlanViewMargin = 20;

// A mark over the map, in client pixels.
struct TPlanViewMark {
  enum TKind : quint8 { Circle, Square, Line } Kind = Circle;
  QPoint P1, P2;
  QColor Color;
};

// The paint box: paints through its owner, then the marks and the rubber band.
class TPlanViewBox : public QWidget {
  Q_OBJECT
 public:
  explicit TPlanViewBox(QWidget* AParent);
  std::function<void(QPainter&)> OnPaint;
  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;
  std::function<void(bool AZoomIn, QPoint AClient)> OnWheel;
  // The rubber band (client pixels), drawn dotted in invert mode while Active.
  QRect RubberBand;
  bool RubberBandActive = false;
  QList<TPlanViewMark> Marks;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
};

class TTool_PlanViewForm : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TTool_PlanViewForm(QWidget* AOwner, int AMinWidth, int AMinHeight);

  TToolMapTool ActPntType() const { return FActPntType; }
  void SetActPntType(TToolMapTool ATool);
  // Client point of the paint box -> map point, and the drawing offsets of the owner.
  QPoint ClientMousePosToMap(const QPoint& AClient) const;
  int OffsetX() const;
  int OffsetY() const;
  // "Show all": zoom factor 1 and both scroll positions 0.
  void ShowAll();
  // A zoom at the map point (the model's MapZoom), then a repaint.
  void ZoomAt(bool AZoomIn, const QPoint& AMapPoint);
  // The wheel at a client point of the form: handled only over the paint box.
  bool CheckMouseWheel(bool AWheelDown, const QPoint& AFormPoint);
  // The view's state kept in the model when the window hides, restored from it.
  void StoreView(qint32& AScrollX, qint32& AScrollY, TIntRect& AScreenRect) const;
  void RestoreBounds(const TIntRect& AScreenRect);
  void RestoreScroll(qint32 AScrollX, qint32 AScrollY);
  // Where ChangeTool posts the graphic document's message (its message window).
  void SetGraphicMessageReceiver(QObject* AReceiver) { FGraphicReceiver = AReceiver; }
  QObject* GraphicMessageReceiver() const { return FGraphicReceiver; }
  // The message window of the graphic document that holds AModel (none: nullptr).
  static QObject* GraphicMessageWindowOf(TG_Quarlo* AModel);
  // Posts the document's message with the code (36 section tools, 38 site-plan tools) and
  // the tool number to the graphic's message window, which shows the sibling tool.
  void PostChangeTool(quint32 ACode, qint32 ATool);
  static QEvent::Type GraphicWindowMessage();

  TPlanViewBox* ST1Map;
  QScrollBar* ST1HorSB;
  QScrollBar* ST1VerSB;
  QToolButton* spd_SpeedZeiger;
  QToolButton* spd_SpeedZoomIn;
  QToolButton* spd_SpeedZoomOut;
  QToolButton* spd_SpeedPage;
  QToolButton* spd_SpeedPan;
  QWidget* ToolBar;
  QWidget* MapPanel;  // the paint box with its scroll bars

 protected:
  // The model's parts of the view.
  virtual bool HasModel() const = 0;
  virtual void ModelZoom(bool AZoomIn, const QPoint& AMapPoint, qint32& AHor, qint32 AHorMax, qint32& AVer,
                         qint32 AVerMax) = 0;
  virtual void ModelResetZoom() = 0;
  virtual void PaintMap(QPainter& APainter, int AWidth, int AHeight) = 0;
  // The left button in the other tools (pointer, drawing): down, move while held, up.
  virtual void ToolMouseDown(QMouseEvent*, const QPoint& /*AMapPoint*/) {}
  virtual void ToolMouseMove(QMouseEvent*, const QPoint& /*AMapPoint*/) {}
  virtual void ToolMouseUp(QMouseEvent*, const QPoint& /*AMapPoint*/) {}
  // The pointer's cursor: an arrow here, a cross in the objects tools.
  virtual Qt::CursorShape PointerCursor() const { return Qt::ArrowCursor; }
  // A button of the tool bar: its picture from the shared property images, its hint as tool tip.
  QToolButton* AddToolButton(const QString& AName, quint16 AHint, bool ACheckable, qint32 AImage);
  // The button that shows the tool as chosen (one of the exclusive group).
  void SetToolButton(TToolMapTool ATool, QToolButton* AButton);
  void InitPlanViewHints();
  void changeEvent(QEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;

  bool MouseLButtonDown = false;
  QPoint MouseDownPos;
  QPoint PanStart;

 private:
  TToolMapTool FActPntType = tmt_Zeiger;
  QToolButton* FToolButtons[6] = {};
  QPointer<QObject> FGraphicReceiver;
};
