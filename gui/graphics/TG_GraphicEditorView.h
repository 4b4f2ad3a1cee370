#pragma once
// The editor view of a graphic document: it shows the page fitted into the view, forwards
// its mouse and keys with the current tool to the document's state machine and draws the
// document's overlay state (selection marks, rubber band, drag outlines, guides, section
// tool marks) over the page. The document's notifications make it repaint.

#include <QWidget>
#include <functional>

// The document is declared, not included: the palette header of the other widgets of this
// library names the symbol kind as a constant of its own, which the element kinds' enumeration
// of the document would meet in the one translation unit of the library's meta objects.
class QMenu;
class QPainter;
class TGClass_Graphic;
class TWO_System;
struct TGraphicMouse;
struct TIntRect;

class TGraphicEditorView : public QWidget {
  Q_OBJECT
 public:
  explicit TGraphicEditorView(TGClass_Graphic* AGraphic, QWidget* AParent = nullptr);
  ~TGraphicEditorView() override;

  TGClass_Graphic* Graphic() const { return FGraphic; }
  // The tool of the next press (an element kind; QLOT_Null selects). A polyline still being
  // drawn is finished first, as its double click would.
  void SetTool(quint16 ATool);
  quint16 Tool() const { return FTool; }
  // The page's place in the view: the world system of the last layout.
  TWO_System ViewWorld() const;
  // Shows the rectangle of the page (page units) as large as the view allows; an empty
  // rectangle fits the whole page again.
  void SetZoomRect(const TIntRect& ARect);
  bool Zoomed() const { return FZoomed; }
  QSize sizeHint() const override { return QSize(420, 594); }

 signals:
  void StatusTextChanged(const QString& AText);
  // Every notification of the document (its code and value), after the view took it.
  void GraphicMessage(quint32 ACode, qint32 AValue);
  // Around a key command that frees elements or loads the document anew (undo, redo,
  // delete, paste, clone): whoever shows the elements lets go before and takes the new
  // ones after.
  void ElementsReplacing();
  void ElementsReplaced();
  // The right button's menu was opened (it deletes itself when it closes).
  void ContextMenuShown(QMenu* AMenu);
  // Another tool was chosen (through SetTool or Escape, which returns to selecting).
  void ToolChanged(quint16 ATool);
  // A polyline drawn point by point was finished and stays in the document as its selected
  // element.
  void PolyLineFinished();

 protected:
  bool event(QEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  // The right button's menu: undo (captioned with the step it undoes), redo and the
  // selection of every element of the selection's kind. It opens without waiting.
  void contextMenuEvent(QContextMenuEvent* AEvent) override;

 private:
  TGraphicMouse Record(QMouseEvent* AEvent) const;
  TIntRect PageRect() const;
  // The selection to the clipboard (the document's own format and a picture); the cut
  // deletes it after that.
  // Runs a command that frees elements or loads the document anew between
  // ElementsReplacing and ElementsReplaced.
  void RunReplacing(const std::function<void()>& ACommand);
  void CopySelection();
  void CutSelection();
  // The position dialog's preview rectangle, drawn from the page record over the page.
  void DrawPositionPreview(QPainter& APainter) const;
  // The zoom tool's release: the band from the press to AEnd (pixels) is shown as large as
  // the view allows; a click without a band shows half the visible width around it.
  void ZoomToBand(const QPoint& APressPage, const QPoint& AEnd);
  // Ends a polyline under construction; true when it stays in the document.
  bool FinishPolyLine(const QPoint& AAt);
  TGClass_Graphic* FGraphic;
  quint16 FTool = 0;  // QLOT_Null
  bool FZoomed = false;
  qint32 FZoomLeft = 0, FZoomTop = 0, FZoomWidth = 0, FZoomHeight = 0;
};
