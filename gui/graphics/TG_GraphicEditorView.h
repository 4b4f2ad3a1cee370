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
class QDropEvent;
class QMenu;
class QPainter;
class TGClass_GraphicElementar;
class TGClass_Graphic;
class TGClass_SignOutLine;
class TWO_System;
struct TGraphicMouse;
struct TIntRect;

// The fill dialog a section area's prepared fill and outline are offered in before the area
// is made: it edits ASignOutLine and answers true for OK. AView is the editor view the dialog
// opens over.
using TSectionAreaFillDialog = std::function<bool(TGClass_SignOutLine& ASignOutLine, QWidget* AView)>;
// Installed at the program's start-up (the methods library); unset, the area is made with
// the prepared fill at once.
void SetSectionAreaFillDialog(TSectionAreaFillDialog ADialog);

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
  // Drops onto the page: the element kinds a drop may go to, and what the drop does with the
  // element under the point that takes it (the selected one when it lies there, else the
  // topmost). The handler is asked while the drag moves (ADrop false: may it drop here?)
  // and then does the drop (ADrop true); true takes the drag. Without a handler the view
  // takes no drops.
  using TDropHandler = std::function<bool(TGClass_GraphicElementar* ATarget, QDropEvent* AEvent, bool ADrop)>;
  void SetDropHandler(const QList<quint16>& AKinds, TDropHandler AHandler);
  // The element a drag over the page would go to now (marked on the page); nullptr for none.
  TGClass_GraphicElementar* DropTarget() const { return FDropTarget; }
  // The section tool's picked layers joined into one area (the tool's first and last layer
  // give its fill); the tool stays chosen and empty for the next join. Unless the fill may be
  // taken as it is (the two layers' signs are equal and the tool's settings join such layers
  // by themselves), the area's fill dialog offers the prepared fill and outline first: OK
  // makes the area with what the dialog holds then, Cancel makes none. True when an area was
  // made.
  bool FinishSectionTool();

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
  // The section tool joined its layers into a new area, which is the selected element.
  void SectionAreaAdded();

 protected:
  bool event(QEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dragMoveEvent(QDragMoveEvent* AEvent) override;
  void dragLeaveEvent(QDragLeaveEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;
  // The right button's menu: first what the button points at (the document's right-button
  // information: the element and what it found there, such as a log's layer), then undo
  // (captioned with the step it undoes), redo, the selection of every element of the
  // selection's kind and the conversion of the selected object frame into the other kind. It
  // opens without waiting.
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
  // The element under the drag's point that takes it, asked of the handler; nullptr for none.
  TGClass_GraphicElementar* DropTargetAt(QDropEvent* AEvent, bool ADrop);
  TGClass_Graphic* FGraphic;
  quint16 FTool = 0;  // QLOT_Null
  QList<quint16> FDropKinds;
  TDropHandler FDropHandler;
  TGClass_GraphicElementar* FDropTarget = nullptr;
  bool FZoomed = false;
  qint32 FZoomLeft = 0, FZoomTop = 0, FZoomWidth = 0, FZoomHeight = 0;
};
