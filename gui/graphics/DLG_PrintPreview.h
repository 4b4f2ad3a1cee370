#pragma once
// The print preview window: on the left the list of the rendered pages with a thumbnail and
// captions each, on the right the selected page large, at the top the toolbar for printing,
// export, greyscale, zoom, sorting and help. The layout run renders its pages into it
// (HandlePageRendered) while it is shown disabled with progress, then shows it modally.
// The pages live in its page manager; the export commands are the functions of
// graphics/printing/TG_PrintPreviewExport.h.
#include <QImage>
#include <QPicture>
#include <QPoint>
#include <QWidget>
#include <memory>

#include "graphics/printing/TG_PageManager.h"
#include "graphics/printing/TG_PrintPreviewExport.h"
#include "gui/graphics/DLG_SplitPrintJobs.h"
#include "ui/Q3BForm.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TQuarloPrinter;

// Shows one recorded page on white paper of a given size (hundredths of a millimetre),
// zoomed in percent (10 to 1,000) or fitted to the control.
class TPrintPreviewWidget : public QWidget {
  Q_OBJECT
 public:
  enum TZoomState : quint8 { zsZoomToFit = 0, zsZoomOther = 1 };
  explicit TPrintPreviewWidget(QWidget* AParent = nullptr);
  void Clear();
  void SetPaperSize(qint32 AWidth, qint32 AHeight);
  QPoint PaperSize() const { return FPaper; }
  // Begin, stretch-draw and end in one: the page covers the whole paper.
  void SetPage(const QPicture& AMeta);
  bool HasPage() const { return FHasPage; }
  int Zoom() const;
  void SetZoom(int APercent);
  TZoomState ZoomState() const { return FZoomState; }
  void SetZoomState(TZoomState AState);
  bool Grayscale() const { return FGrayscale; }
  void SetGrayscale(bool AOn);
  // The paper rectangle in the control at the current zoom.
  QRect PaperRect() const;
  // The control drawn as it stands.
  QImage Render() const;

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  double FitScale() const;
  void Paint(QPainter& APainter) const;
  QPoint FPaper{21000, 29700};
  QPicture FMeta;
  bool FHasPage = false;
  int FZoom = 100;
  double FFixedScale = 0;  // pixels per hundredth of a millimetre kept from the last fit
  TZoomState FZoomState = zsZoomToFit;
  bool FGrayscale = false;
};

class TDlgPrintPreview : public TQuarloDlgForm, public IPrintPreviewExportView {
  Q_OBJECT
 public:
  explicit TDlgPrintPreview(QWidget* AOwner = nullptr);
  ~TDlgPrintPreview() override;
  int GetHelpID() override { return 3413; }

  TPageManager& PageManager() { return *FPageManager; }
  bool Finished = false;

  // One rendered page of the layout run; the sizes in tenths of a millimetre. The recorded
  // page and the copy belong to the page manager.
  void HandlePageRendered(std::unique_ptr<QPicture> AMetaFile, TQuarloPtr<TG_Quarlo> AQuarloGraphic,
                          qint32 APaperWidth, qint32 APaperHeight, const QString& AGeneratorName,
                          qint32 APageOfLayout, qint32 AMaxPageOfLayout, const QString& AObjectName,
                          qint32 AObjectIndex);
  void HandleAdditionalPageInfo(const QString& AKey, const QString& AValue);
  // Routes the rendered pages of PrintPreviewGraph here until the window goes (or another
  // window takes them).
  void ReceivePreviewPages();
  TPrintJobHandling ExecuteSplitPrintJobsDialog();

  // The commands of the menus by Tag (2 print all, 3 print single page, 9 preferences, 0/1
  // sorting, 4 to 8 and 10 the exports); any other Tag does nothing.
  void ToolbarButtonClick(int ATag);
  // The first idle moment's work: thumbnails, the list, the enabled commands.
  void FinishRendering();
  void BuildThumbnails();
  void ShowPage(qint32 AIndex);
  void ShowSelectedPage();
  void UpdateListItem(qint32 AIndex);
  void PrintAll();
  void PrintAsOneJob();
  void PrintSinglePage();
  void PrinterPreferences();
  void SortPages(TPageSortType AType);
  void RebuildPageMetafiles();
  void ExportCommand(int ATag);
  void EditPDFSettings();
  void DrawSnapshot(const QPicture& AMeta, QPoint APageSize) override;
  QImage CreateThumbnail(const QPicture& AMeta, QPoint APageSize);
  // --- IPrintPreviewExportView
  void ShowProgress(const QString& AMessage) override;
  void ShowProgressPage(const QString& AText) override;
  void HideProgress() override;

  // The printer the print commands use (the program's printer unless set).
  TQuarloPrinter* Printer = nullptr;
  // The export item with that Tag (nullptr for none).
  QAction* ExportAction(int ATag) const;

  TPrintPreviewWidget* PrintPreview1 = nullptr;
  QFrame* Panel_Progress = nullptr;
  QLabel* LB_ProgressMessage = nullptr;
  QLabel* LB_ProgressPage = nullptr;
  QFrame* Panel_Snapshot = nullptr;
  TPrintPreviewWidget* PrintPreview_Snapshot = nullptr;
  QPushButton* Btn_Cancel = nullptr;
  QListWidget* ControlList1 = nullptr;
  QToolBar* Toolbar1 = nullptr;
  QToolButton* TBtn_Print = nullptr;
  QToolButton* TBtn_Export = nullptr;
  QToolButton* TBtn_Grayscale = nullptr;
  QToolButton* TBtn_ZoomIn = nullptr;
  QToolButton* TBtn_ZoomFullPage = nullptr;
  QToolButton* TBtn_ZoomOut = nullptr;
  QToolButton* TBtn_Sort = nullptr;
  QToolButton* TBtn_Help = nullptr;
  QMenu* PopupMenu_Print = nullptr;
  QMenu* PopupMenu_Export = nullptr;
  QMenu* PopupMenu_Sort = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  bool event(QEvent* AEvent) override;

 private:
  TQuarloPrinter& ThePrinter();
  void FillMenus();
  QWidget* ListItemWidget(qint32 AIndex);
  std::unique_ptr<TPageManager> FPageManager;
  bool FReceiving = false;
};
