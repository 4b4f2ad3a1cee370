/*
 * Shows rendered print pages in a window with a thumbnail list and a large preview, and prints,
 * sorts or exports them. ReceivePreviewPages makes the window the receiver of the layout run; each
 * page then passes through HandlePageRendered into the page manager and gets a list row. Once the
 * window is shown modally, FinishRendering runs from a zero timer and builds the thumbnails. List
 * row i stands for page i of the manager, so whatever reorders the pages must refresh the rows.
 * Drawing the small snapshot also processes pending events, which keeps Cancel and Escape working
 * during long loops.
 */
#include "gui/graphics/DLG_PrintPreview.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/documents/TG_PDFSettings.h"
#include "graphics/pages/TG_SystemPaperSizes.h"
#include "graphics/printing/Quarlo.Print.h"
#include "graphics/printing/TG_GraphicPrint.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Dlg_Properties.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloGuardedCalls.h"

namespace {

// Without the global image lists the buttons and menus get empty icons.
QIcon PropertyIcon(int AIndex) {
  return GLOBAL_Images ? GLOBAL_Images->VIL_PropertyImages_Classic.Icon(AIndex) : QIcon();
}

// Turns an index from 0 into a position from 1: index 0 of 5 reads "1 / 5".
QString PositionText(qint32 AIndex, qint32 ACount) { return QStringLiteral("%1 / %2").arg(AIndex + 1).arg(ACount); }

const QString kExportKey = QStringLiteral("ExportPDF");
constexpr int kThumbWidth = 120, kThumbHeight = 120;

// The window that takes the rendered pages of PrintPreviewGraph.
TDlgPrintPreview*& Receiving() {
  static TDlgPrintPreview* window = nullptr;
  return window;
}

}  // namespace

// ==== the preview control ===================================================================

TPrintPreviewWidget::TPrintPreviewWidget(QWidget* AParent) : QWidget(AParent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(p);
}

void TPrintPreviewWidget::Clear() {
  FMeta = QPicture();
  FHasPage = false;
  update();
}

void TPrintPreviewWidget::SetPaperSize(qint32 AWidth, qint32 AHeight) {
  // Sizes are in hundredths of a millimetre, so a sheet of 210 by 297 mm is 21000 by 29700. The
  // lower bound of 1 keeps FitScale from dividing by zero.
  FPaper = QPoint(qMax(1, AWidth), qMax(1, AHeight));
  update();
}

void TPrintPreviewWidget::SetPage(const QPicture& AMeta) {
  FMeta = AMeta;
  FHasPage = true;
  update();
}

// Gives pixels per hundredth of a millimetre, leaving 8 pixels free on every side. A 210 by 297 mm
// sheet in the 120 by 120 snapshot is limited by its height: 104 / 29700, about 0.0035, so the
// paper becomes 74 by 104 pixels. The tiny minimum keeps the scale positive when the control is
// smaller than its margins.
double TPrintPreviewWidget::FitScale() const {
  const double margin = 8;
  const double sx = (width() - 2 * margin) / FPaper.x(), sy = (height() - 2 * margin) / FPaper.y();
  return qMax(1e-6, qMin(sx, sy));
}

int TPrintPreviewWidget::Zoom() const {
  // The fitted width in pixels is compared with the paper's width at 96 pixels per inch. That full
  // size is 96 / 2540, about 0.0378 per unit, so a fit scale of 0.0189 reads as 50 percent.
  if (FZoomState == zsZoomToFit) return qBound(10, int(FitScale() * FPaper.x() / (FPaper.x() / 100.0 * 96 / 25.4) * 100 + 0.5), 1000);
  return FZoom;
}

void TPrintPreviewWidget::SetZoom(int APercent) {
  if (FZoomState == zsZoomToFit) FZoom = Zoom();
  FZoom = qBound(10, APercent, 1000);
  FZoomState = zsZoomOther;
  // PaperRect prefers a fixed scale to the percentage, so it has to be cleared for the new zoom to
  // take effect.
  FFixedScale = 0;
  update();
}

void TPrintPreviewWidget::SetZoomState(TZoomState AState) {
  // Leaving the fit keeps the scale found for the page shown last.
  if (AState == zsZoomOther && FZoomState == zsZoomToFit) FFixedScale = FitScale();
  FZoomState = AState;
  update();
}

void TPrintPreviewWidget::SetGrayscale(bool AOn) {
  FGrayscale = AOn;
  update();
}

// Three scales are tried in order: the fit to the control, the scale frozen when the fit was left,
// and the zoom percentage. At 50 percent a 210 by 297 mm sheet becomes 397 by 561 pixels.
QRect TPrintPreviewWidget::PaperRect() const {
  double scale = 0;
  if (FZoomState == zsZoomToFit)
    scale = FitScale();
  else if (FFixedScale > 0)
    scale = FFixedScale;
  else
    scale = FZoom / 100.0 * 96 / 2540.0;  // the zoom in percent of the paper's size at 96 pixels per inch
  const int w = qMax(1, int(FPaper.x() * scale + 0.5)), h = qMax(1, int(FPaper.y() * scale + 0.5));
  // Fitted and frozen pages are centred and may touch the edge. A page zoomed by percentage keeps
  // at least 8 pixels on the left and starts 8 pixels from the top.
  const int x = FZoomState == zsZoomToFit || FFixedScale > 0 ? qMax(0, (width() - w) / 2) : qMax(8, (width() - w) / 2);
  const int y = FZoomState == zsZoomToFit || FFixedScale > 0 ? qMax(0, (height() - h) / 2) : 8;
  return QRect(x, y, w, h);
}

// Used for the screen and by Render, so a thumbnail looks like the preview, border and shadow
// included.
void TPrintPreviewWidget::Paint(QPainter& APainter) const {
  const QRect paper = PaperRect();
  // The shadow goes first; the white sheet then covers all but its right and lower edge.
  APainter.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
  APainter.fillRect(paper, Qt::white);
  APainter.setPen(Qt::black);
  // drawRect with a thin pen reaches one pixel beyond the given width and height, so the frame is
  // drawn one smaller to stay on the paper.
  APainter.drawRect(paper.adjusted(0, 0, -1, -1));
  if (FHasPage) StretchDrawPicture(APainter, FMeta, QRectF(paper));
}

void TPrintPreviewWidget::paintEvent(QPaintEvent*) {
  if (!FGrayscale) {
    QPainter painter(this);
    Paint(painter);
    return;
  }
  // Greyscale for the display only.
  QImage image(size(), QImage::Format_RGB32);
  image.fill(palette().color(QPalette::Window));
  {
    // The inner block ends this painter before the image is converted below.
    QPainter p(&image);
    Paint(p);
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image.convertToFormat(QImage::Format_Grayscale8));
}

// Calls Paint directly, so the greyscale switch has no influence on the image.
QImage TPrintPreviewWidget::Render() const {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(palette().color(QPalette::Window));
  QPainter p(&image);
  Paint(p);
  return image;
}

// ==== the window ============================================================================

TDlgPrintPreview::TDlgPrintPreview(QWidget* AOwner) : TQuarloDlgForm(AOwner), FPageManager(std::make_unique<TPageManager>()) {
  setObjectName(QStringLiteral("DlgPrintPreview"));
  setWindowTitle(ResStr(10573));
  resize(1100, 760);
  // The flag belongs to the printer, not to the window, so a cancel from an earlier preview would
  // otherwise carry over into this one.
  ThePrinter().CancelPrintPreview = false;
  Finished = false;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Toolbar1 = new QToolBar(this);
  Toolbar1->setIconSize(QSize(16, 16));
  layout->addWidget(Toolbar1);
  // A hint of 0 means there is no text resource: the button gets no tooltip and "?" as its text.
  const auto tool = [&](QToolButton*& AButton, const char* AName, quint16 AHint, int AImage) {
    AButton = new QToolButton(Toolbar1);
    AButton->setObjectName(QLatin1String(AName));
    if (AHint) AButton->setToolTip(ResStr(AHint));
    AButton->setIcon(PropertyIcon(AImage));
    AButton->setText(AHint ? ResStr(AHint) : QStringLiteral("?"));
    AButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->addWidget(AButton);
  };
  tool(TBtn_Print, "TBtn_Print", 1704, 195);
  tool(TBtn_Export, "TBtn_Export", 2438, 447);
  tool(TBtn_Grayscale, "TBtn_Grayscale", 10577, 47);
  tool(TBtn_ZoomIn, "TBtn_ZoomIn", 1382, 570);
  tool(TBtn_ZoomFullPage, "TBtn_ZoomFullPage", 1147, 572);
  tool(TBtn_ZoomOut, "TBtn_ZoomOut", 1383, 571);
  Toolbar1->addSeparator();
  tool(TBtn_Sort, "TBtn_Sort", 2042, 255);
  Toolbar1->addSeparator();
  tool(TBtn_Help, "TBtn_Help", 0, 197);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  layout->addWidget(splitter, 1);
  ControlList1 = new QListWidget(splitter);
  ControlList1->setObjectName(QStringLiteral("ControlList1"));
  ControlList1->setMinimumWidth(330);
  auto* right = new QWidget(splitter);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  Panel_Progress = new QFrame(right);
  Panel_Progress->setObjectName(QStringLiteral("Panel_Progress"));
  Panel_Progress->setFrameShape(QFrame::StyledPanel);
  auto* progress = new QHBoxLayout(Panel_Progress);
  auto* labels = new QVBoxLayout;
  LB_ProgressMessage = new QLabel(Panel_Progress);
  LB_ProgressPage = new QLabel(Panel_Progress);
  labels->addWidget(LB_ProgressMessage);
  labels->addWidget(LB_ProgressPage);
  labels->addStretch();
  progress->addLayout(labels, 1);
  Panel_Snapshot = new QFrame(Panel_Progress);
  auto* snapLayout = new QVBoxLayout(Panel_Snapshot);
  snapLayout->setContentsMargins(0, 0, 0, 0);
  PrintPreview_Snapshot = new TPrintPreviewWidget(Panel_Snapshot);
  // The same size as the image label in the list rows, so a thumbnail cut from this control fits
  // there unscaled.
  PrintPreview_Snapshot->setFixedSize(kThumbWidth, kThumbHeight);
  snapLayout->addWidget(PrintPreview_Snapshot);
  progress->addWidget(Panel_Snapshot);
  Btn_Cancel = new QPushButton(PropertyIcon(93), ResStr(1560), Panel_Progress);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  // Keeps the Enter key from pressing Cancel as the dialog's default button.
  Btn_Cancel->setAutoDefault(false);
  progress->addWidget(Btn_Cancel, 0, Qt::AlignTop);
  rightLayout->addWidget(Panel_Progress);
  PrintPreview1 = new TPrintPreviewWidget(right);
  PrintPreview1->setObjectName(QStringLiteral("PrintPreview1"));
  rightLayout->addWidget(PrintPreview1, 1);
  splitter->setStretchFactor(1, 1);
  LB_ProgressMessage->clear();
  LB_ProgressPage->clear();

  FPageManager->SnapshotPreview = PrintPreview_Snapshot;
  FPageManager->SnapshotPanel = Panel_Snapshot;

  FillMenus();
  // The click merely raises the printer's flag; it does not stop anything itself. During a layout
  // run it gets through because DrawSnapshot processes events for the pages received.
  QuarloConnect(Btn_Cancel, &QPushButton::clicked, this, [this] { ThePrinter().CancelPrintPreview = true; });
  QuarloConnect(TBtn_Print, &QToolButton::clicked, this, [this] { PopupMenu_Print->popup(QCursor::pos()); });
  QuarloConnect(TBtn_Export, &QToolButton::clicked, this, [this] { PopupMenu_Export->popup(QCursor::pos()); });
  QuarloConnect(TBtn_Sort, &QToolButton::clicked, this, [this] { PopupMenu_Sort->popup(QCursor::pos()); });
  QuarloConnect(TBtn_Grayscale, &QToolButton::clicked, this, [this] {
    PrintPreview1->SetGrayscale(!PrintPreview1->Grayscale());
    TBtn_Grayscale->setIcon(PropertyIcon(PrintPreview1->Grayscale() ? 559 : 47));
  });
  // Starts from Zoom(), which converts the fit into a percentage, so a page fitted at 43 percent
  // goes to 44 and does not jump to an older zoom.
  QuarloConnect(TBtn_ZoomIn, &QToolButton::clicked, this, [this] { PrintPreview1->SetZoom(PrintPreview1->Zoom() + 1); });
  QuarloConnect(TBtn_ZoomOut, &QToolButton::clicked, this, [this] { PrintPreview1->SetZoom(PrintPreview1->Zoom() - 1); });
  QuarloConnect(TBtn_ZoomFullPage, &QToolButton::clicked, this,
          [this] { PrintPreview1->SetZoomState(TPrintPreviewWidget::zsZoomToFit); });
  QuarloConnect(TBtn_Help, &QToolButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(ControlList1, &QListWidget::currentRowChanged, this, [this](int ARow) {
    // The row is -1 when no item is current.
    if (ARow >= 0 && FPageManager->Count() > 0) ShowPage(ARow);
  });
}

TDlgPrintPreview::~TDlgPrintPreview() {
  // Another preview may have become the receiver since; its registration must stay. If this window
  // is still the receiver, the callback holds its pointer and has to go before the window does.
  if (Receiving() == this) {
    SetPrintPreviewReceiver(nullptr);
    Receiving() = nullptr;
  }
}

// A printer assigned to the window takes precedence over the global one.
TQuarloPrinter& TDlgPrintPreview::ThePrinter() { return Printer ? *Printer : QuarloPrinter(); }

void TDlgPrintPreview::FillMenus() {
  PopupMenu_Print = new QMenu(this);
  PopupMenu_Export = new QMenu(this);
  PopupMenu_Sort = new QMenu(this);
  // The tag ties three places together: ToolbarButtonClick chooses the command by it, ExportAction
  // finds a menu entry by it, and tags 0 and 1 are converted directly to the page sort type.
  const auto item = [this](QMenu* AMenu, int ATag, quint16 ACaption, int AImage) {
    QAction* a = AMenu->addAction(PropertyIcon(AImage), ResStr(ACaption));
    a->setData(ATag);
    QuarloConnect(a, &QAction::triggered, this, [this, ATag] { ToolbarButtonClick(ATag); });
  };
  item(PopupMenu_Print, 2, 11163, 144);
  item(PopupMenu_Print, 3, 11164, 145);
  PopupMenu_Print->addSeparator();
  item(PopupMenu_Print, 9, 1545, 33);
  item(PopupMenu_Sort, 0, 11166, 145);
  item(PopupMenu_Sort, 1, 11167, 97);
  item(PopupMenu_Export, 5, 11179, 555);
  item(PopupMenu_Export, 4, 11178, 555);
  item(PopupMenu_Export, 8, 11182, 555);
  item(PopupMenu_Export, 6, 11180, 47);
  item(PopupMenu_Export, 7, 11181, 47);
  PopupMenu_Export->addSeparator();
  item(PopupMenu_Export, 10, 11186, 33);
}

QAction* TDlgPrintPreview::ExportAction(int ATag) const {
  // A separator holds no data and would read as tag 0, so separators are passed over.
  for (QAction* a : PopupMenu_Export->actions())
    if (!a->isSeparator() && a->data().toInt() == ATag) return a;
  return nullptr;
}

void TDlgPrintPreview::ReceivePreviewPages() {
  // There is one receiver at a time: a window calling this takes over from the one before it.
  Receiving() = this;
  SetPrintPreviewReceiver([this](std::unique_ptr<QPicture> AMeta, TQuarloPtr<TG_Quarlo> AGraphic, qint32 AW, qint32 AH,
                                 const QString& AGenerator, qint32 APage, qint32 AMax, const QString& AObject,
                                 qint32 AIndex) {
    HandlePageRendered(std::move(AMeta), std::move(AGraphic), AW, AH, AGenerator, APage, AMax, AObject, AIndex);
  });
}

void TDlgPrintPreview::HandlePageRendered(std::unique_ptr<QPicture> AMetaFile, TQuarloPtr<TG_Quarlo> AQuarloGraphic,
                                          qint32 APaperWidth, qint32 APaperHeight, const QString& AGeneratorName,
                                          qint32 APageOfLayout, qint32 AMaxPageOfLayout, const QString& AObjectName,
                                          qint32 AObjectIndex) {
  // The paper size arrives in tenths of a millimetre and is kept in hundredths: 2100 becomes
  // 21000. The picture and the graphic pass to the page manager here, so the code below reads the
  // page back from there.
  FPageManager->RegisterPage(std::move(AMetaFile), std::move(AQuarloGraphic), APaperWidth * 10, APaperHeight * 10,
                             AGeneratorName, APageOfLayout, AMaxPageOfLayout, AObjectName, AObjectIndex);
  // The row must exist before UpdateListItem asks for its widget. Rows filled earlier still show
  // the old total, for instance "1 / 1" after a second page has come in; FinishRendering refreshes
  // them.
  ControlList1->addItem(new QListWidgetItem);
  UpdateListItem(FPageManager->Count() - 1);
  LB_ProgressPage->setText(AObjectName + QStringLiteral(" Page ") + QString::number(APageOfLayout));
  const TPageInfo& page = FPageManager->Page(FPageManager->Count() - 1);
  if (page.Meta) DrawSnapshot(*page.Meta, page.PageSize);
}

void TDlgPrintPreview::HandleAdditionalPageInfo(const QString& AKey, const QString& AValue) {
  FPageManager->AddAdditionalPageInfo(AKey, AValue);
}

TPrintJobHandling TDlgPrintPreview::ExecuteSplitPrintJobsDialog() {
  TDlgSplitPrintJobs dialog(this);
  dialog.exec();
  return dialog.FPrintJobHandling;
}

// Besides drawing, this runs waiting events, so clicks and timers can be handled in the middle of
// a caller's loop.
void TDlgPrintPreview::DrawSnapshot(const QPicture& AMeta, QPoint APageSize) {
  PrintPreview_Snapshot->Clear();
  PrintPreview_Snapshot->SetPaperSize(APageSize.x(), APageSize.y());
  PrintPreview_Snapshot->SetPage(AMeta);
  QCoreApplication::processEvents();
}

QImage TDlgPrintPreview::CreateThumbnail(const QPicture& AMeta, QPoint APageSize) {
  DrawSnapshot(AMeta, APageSize);
  // The render covers the whole control with its grey surround, which is why the paper's rectangle
  // is cut out afterwards.
  const QImage whole = PrintPreview_Snapshot->Render();
  QCoreApplication::processEvents();
  // The paper alone: a smaller page gives a smaller thumbnail at the common scale.
  return whole.copy(PrintPreview_Snapshot->PaperRect());
}

void TDlgPrintPreview::ShowProgress(const QString& AMessage) {
  LB_ProgressMessage->setText(AMessage);
  Panel_Progress->setVisible(true);
}
void TDlgPrintPreview::ShowProgressPage(const QString& AText) { LB_ProgressPage->setText(AText); }
void TDlgPrintPreview::HideProgress() { Panel_Progress->setVisible(false); }

void TDlgPrintPreview::BuildThumbnails() {
  const qint32 n = FPageManager->Count();
  if (n == 0) return;
  // The largest page is fitted first, and leaving the fit then freezes its scale for the
  // thumbnails that follow. With a largest sheet of 297 by 420 mm the scale is 104 / 42000, so
  // that sheet becomes 74 by 104 pixels and a 210 by 297 mm one 52 by 74. Without the freeze every
  // page would fill its thumbnail and the sizes could not be compared.
  PrintPreview_Snapshot->SetZoomState(TPrintPreviewWidget::zsZoomToFit);
  // A negative index means no biggest page was found; the first page then sets the scale.
  const TPageInfo& biggest = FPageManager->Page(FPageManager->GetBiggestPageIndex() < 0 ? 0 : FPageManager->GetBiggestPageIndex());
  (void)CreateThumbnail(biggest.Meta ? *biggest.Meta : QPicture(), biggest.PageSize);
  PrintPreview_Snapshot->SetZoomState(TPrintPreviewWidget::zsZoomOther);
  ShowProgress(ResStr(8919));
  {
    // The block ends before ShowPage, so the progress panel is gone by then, and the guard also
    // hides it when a thumbnail throws.
    const auto hide = qScopeGuard([this] { HideProgress(); });
    for (qint32 i = 0; i < n; ++i) {
      TPageInfo& page = FPageManager->Page(i);
      LB_ProgressPage->setText(PositionText(i, n));
      // A page without a picture still gets a thumbnail, a blank sheet of its size.
      page.Bitmap = CreateThumbnail(page.Meta ? *page.Meta : QPicture(), page.PageSize);
    }
  }
  ShowPage(0);
}

void TDlgPrintPreview::ShowPage(qint32 AIndex) {
  if (AIndex == -1) return;
  const TPageInfo& page = FPageManager->Page(AIndex);
  // Clearing first matters for a page without a picture: it shows as an empty sheet, not with the
  // content of the page before.
  PrintPreview1->Clear();
  PrintPreview1->SetPaperSize(page.PageSize.x(), page.PageSize.y());
  if (page.Meta) PrintPreview1->SetPage(*page.Meta);
}

void TDlgPrintPreview::ShowSelectedPage() {
  // Choosing the first row can already show its page through currentRowChanged. The call after it
  // covers a row that was current before, for which no signal comes.
  if (ControlList1->currentRow() < 0 && ControlList1->count() > 0) ControlList1->setCurrentRow(0);
  if (ControlList1->currentRow() >= 0 && FPageManager->Count() > 0) ShowPage(ControlList1->currentRow());
}

// Builds a row's widget on first use and returns the same one afterwards. UpdateListItem finds the
// labels by object name, so the names here and there have to match.
QWidget* TDlgPrintPreview::ListItemWidget(qint32 AIndex) {
  QListWidgetItem* item = ControlList1->item(AIndex);
  QWidget* w = ControlList1->itemWidget(item);
  if (w) return w;
  w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* image = new QLabel(w);
  image->setObjectName(QStringLiteral("Image1"));
  image->setFixedSize(kThumbWidth, kThumbHeight);
  image->setAlignment(Qt::AlignCenter);
  layout->addWidget(image);
  auto* texts = new QVBoxLayout;
  for (const char* name : {"LB_PageCaption", "LB_ItemCaption", "LB_ConnectedTo", "LB_PaperTypeName", "LB_PaperSize",
                           "LB_PageOfLayout"}) {
    auto* label = new QLabel(w);
    label->setObjectName(QLatin1String(name));
    if (QLatin1String(name) == QLatin1String("LB_ItemCaption") || QLatin1String(name) == QLatin1String("LB_PageCaption")) {
      QFont f = label->font();
      f.setBold(true);
      label->setFont(f);
    }
    texts->addWidget(label);
  }
  texts->addStretch();
  layout->addLayout(texts, 1);
  // The list does not take the row height from the widget, so the item needs its own size hint:
  // the thumbnail plus 10 pixels.
  item->setSizeHint(QSize(300, kThumbHeight + 10));
  ControlList1->setItemWidget(item, w);
  return w;
}

void TDlgPrintPreview::UpdateListItem(qint32 AIndex) {
  const TPageInfo& page = FPageManager->Page(AIndex);
  QWidget* w = ListItemWidget(AIndex);
  // findChild returns null for an unknown name and the result is used unchecked, so a label
  // renamed in ListItemWidget must be renamed here too.
  const auto label = [w](const char* AName) { return w->findChild<QLabel*>(QLatin1String(AName)); };
  QLabel* image = label("Image1");
  image->clear();
  // Centred; scaled down only, so that the common scale of the thumbnails stays.
  if (!page.Bitmap.isNull()) {
    const bool fits = page.Bitmap.width() <= image->width() && page.Bitmap.height() <= image->height();
    image->setPixmap(QPixmap::fromImage(
        fits ? page.Bitmap : page.Bitmap.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }
  label("LB_PageCaption")->setText(PositionText(AIndex, ControlList1->count()));
  // From hundredths of a millimetre to whole millimetres, the unit of the name lookup and of the
  // label: 21000 by 29700 becomes 210 by 297.
  const qint32 x = page.PageSize.x() / 100, y = page.PageSize.y() / 100;
  label("LB_PaperTypeName")->setText(TGClass_SystemPaperSizes::FindNameBySize(x, y));
  label("LB_PaperSize")->setText(QStringLiteral("(%1x%2)").arg(x).arg(y));
  // The bold caption shows what the pages are sorted by: the layout, or else the connected object.
  // The other of the two goes on the line beneath.
  if (FPageManager->PageSortType == pst_ByLayoutName) {
    label("LB_ItemCaption")->setText(page.GeneratorName);
    label("LB_ConnectedTo")->setText(page.ConnectedTo.isEmpty() ? QString() : ResStrFmt(11162, {page.ConnectedTo}));
  } else {
    label("LB_ItemCaption")->setText(page.ConnectedTo);
    label("LB_ConnectedTo")->setText(page.GeneratorName);
  }
  label("LB_PageOfLayout")->setText(QStringLiteral("%1/%2").arg(page.PageOfLayout).arg(page.MaxPageOfLayout));
}

void TDlgPrintPreview::FinishRendering() {
  // The window may be shown more than once; a finished preview is not built again.
  if (Finished) return;
  BuildThumbnails();
  // Every row is filled again, since the thumbnails are new and the page total is now final.
  for (qint32 i = 0; i < FPageManager->Count(); ++i) UpdateListItem(i);
  ShowSelectedPage();
  const bool qv = FPageManager->InQVLayoutMode;
  TBtn_Sort->setEnabled(qv && FPageManager->HasMultipleLayouts() && FPageManager->HasMultipleObjects());
  if (QAction* perObject = ExportAction(8)) perObject->setEnabled(qv && FPageManager->HasMultipleObjects());
  // Set last, so Escape still counts as a cancel while the thumbnails are being built.
  Finished = true;
}

// The zero timer lets the show event complete before the long work starts. Showing the window
// without making it modal does not start that work.
bool TDlgPrintPreview::event(QEvent* AEvent) {
  // The first idle moment of the modal window: after the layout run has ended.
  if (AEvent->type() == QEvent::Show && isModal() && !Finished)
    QuarloSingleShot(0, this, [this] { FinishRendering(); });
  return TQuarloDlgForm::event(AEvent);
}

void TDlgPrintPreview::keyPressEvent(QKeyEvent* AEvent) {
  // Escape stops a running layout run; afterwards it has no effect (the window stays).
  if (AEvent->key() == Qt::Key_Escape) {
    if (!Finished) ThePrinter().CancelPrintPreview = true;
    AEvent->accept();
    return;
  }
  TQuarloDlgForm::keyPressEvent(AEvent);
}

void TDlgPrintPreview::ToolbarButtonClick(int ATag) {
  switch (ATag) {
    case 0:
    case 1:
      // The menu tags serve as the enumeration's values, so the two must keep the same numbering.
      SortPages(TPageSortType(ATag));
      break;
    case 2:
      PrintAll();
      break;
    case 3:
      PrintSinglePage();
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      ExportCommand(ATag);
      break;
    case 9:
      PrinterPreferences();
      break;
    case 10:
      EditPDFSettings();
      break;
    default:
      break;
  }
}

void TDlgPrintPreview::PrintAll() {
  // "Print all" of no pages prints nothing: no document is begun.
  if (FPageManager->Count() == 0) return;
  // Compares neighbours only: four pages sized A4, A4, A3, A4 count two changes. The question
  // about split jobs is asked once, however many changes there are, and not at all for a uniform
  // run.
  qint32 changes = 0;
  for (qint32 i = 1; i < FPageManager->Count(); ++i)
    if (!SamePaperSize(FPageManager->Page(i - 1).PageSize, FPageManager->Page(i).PageSize, true)) ++changes;
  if (changes > 0 && ExecuteSplitPrintJobsDialog() == pjh_Cancel) return;
  PrintAsOneJob();
}

// Expects at least one page, which PrintAll has checked: the closing EndDoc runs without asking
// whether BeginDoc did.
void TDlgPrintPreview::PrintAsOneJob() {
  ShowProgress(ResStr(1682));
  const auto hide = qScopeGuard([this] { HideProgress(); });
  LB_ProgressPage->clear();
  TQuarloPrinter& printer = ThePrinter();
  // Declining the printer dialog leaves before any document is begun; the guard above still hides
  // the progress panel.
  if (!printer.GetPrinterDialogParams(1, -1)) return;
  const qint32 n = FPageManager->Count();
  bool begun = false;
  // Ends the document when an exception leaves the loop halfway. The flag is set after BeginDoc
  // returns, so a start that failed is not ended.
  const auto abort = qScopeGuard([&] {
    if (begun && printer.Printing()) printer.EndDoc();
  });
  for (qint32 i = 0; i < n; ++i) {
    const TPageInfo& page = FPageManager->Page(i);
    LB_ProgressPage->setText(PositionText(i, n));
    if (page.Meta) DrawSnapshot(*page.Meta, page.PageSize);
    // The first page comes with BeginDoc; a new page is requested for the later ones only. Three
    // pages make one BeginDoc and two NewPage calls.
    if (!begun) {
      printer.BeginDoc();
      begun = true;
    } else {
      printer.NewPage();
    }
    // The page is made anew for this printer with its number and the total, here i + 1 of n. If
    // none is made, the picture kept for the preview is printed instead.
    std::unique_ptr<QPicture> meta = FPageManager->CreateExportMetafile(&printer.Printer(), i, i + 1, n);
    const QPicture* draw = meta ? meta.get() : page.Meta.get();
    // The picture is stretched over the printer's full width and height, whatever paper size the
    // page itself has.
    if (draw) StretchDrawPicture(*printer.Handle(), *draw, QRectF(0, 0, printer.Printer().width(), printer.Printer().height()));
  }
  printer.EndDoc();
}

void TDlgPrintPreview::PrintSinglePage() {
  const qint32 index = ControlList1->currentRow();
  // Covers both no selection, which is -1, and a row beyond the pages.
  if (index < 0 || index >= FPageManager->Count()) return;
  TQuarloPrinter& printer = ThePrinter();
  if (!printer.GetPrinterDialogParams(1, -1)) return;
  printer.BeginDoc();
  // Both the normal end and an exception close the document here; there is no separate EndDoc as
  // in PrintAsOneJob.
  const auto end = qScopeGuard([&] {
    if (printer.Printing()) printer.EndDoc();
  });
  // The page keeps its place in the whole run: the third of seven is numbered 3 of 7 although it
  // is printed alone.
  std::unique_ptr<QPicture> meta =
      FPageManager->CreateExportMetafile(&printer.Printer(), index, index + 1, FPageManager->Count());
  const QPicture* draw = meta ? meta.get() : FPageManager->Page(index).Meta.get();
  if (draw) StretchDrawPicture(*printer.Handle(), *draw, QRectF(0, 0, printer.Printer().width(), printer.Printer().height()));
}

void TDlgPrintPreview::PrinterPreferences() {
  TQuarloPrinter& printer = ThePrinter();
  if (!printer.GetPrinterDialogParams(1, -1)) return;
  // The main preview takes over the printer's paper and orientation.
  const QSizeF mm = printer.Printer().pageLayout().fullRect(QPageLayout::Millimeter).size();
  PrintPreview1->SetPaperSize(qint32(mm.width() * 100), qint32(mm.height() * 100));
  ShowSelectedPage();
}

void TDlgPrintPreview::SortPages(TPageSortType AType) {
  // The type is set first because DoSort takes no argument, and UpdateListItem reads it as well.
  // The pictures are rebuilt afterwards because their page numbers follow the new order.
  FPageManager->PageSortType = AType;
  FPageManager->DoSort();
  RebuildPageMetafiles();
}

void TDlgPrintPreview::RebuildPageMetafiles() {
  Panel_Progress->setVisible(true);
  // The rows are refreshed on leaving, after the pages are done or when one throws, so the list
  // matches the new order in both cases.
  const auto hide = qScopeGuard([this] {
    HideProgress();
    for (qint32 i = 0; i < FPageManager->Count(); ++i) UpdateListItem(i);
    if (ControlList1->count() > 0) ControlList1->setCurrentRow(0);
  });
  LB_ProgressPage->clear();
  const qint32 n = FPageManager->Count();
  for (qint32 i = 0; i < n; ++i) {
    TPageInfo& page = FPageManager->Page(i);
    LB_ProgressPage->setText(PositionText(i, n));
    // The snapshot shows the page as it was before its rebuild.
    if (page.Meta) DrawSnapshot(*page.Meta, page.PageSize);
    std::unique_ptr<QPicture> meta = FPageManager->CreateExportMetafile(nullptr, i, i + 1, n);
    // Without a new picture the page keeps its old one, together with the number and count that
    // picture was made for. A page moved from fourth to first place is otherwise rebuilt as number
    // 1.
    if (meta) {
      page.Meta = std::move(meta);
      page.MetaPageNumber = i + 1;
      page.MetaPageCount = n;
    }
  }
}

void TDlgPrintPreview::ExportCommand(int ATag) {
  QString target;
  // The continuous PDF is a single file and asks for a file name; the other exports write into a
  // folder. Both dialogs share one key, and cancelling either ends the command without a message.
  if (ATag == 5) {
    if (!SaveFileDialogFilter(ResStr(10064), target, kExportKey, false)) return;
  } else {
    if (!SelectFolderDialog(ResStr(3515) + u':', target, kExportKey, 0)) return;
  }
  switch (ATag) {
    case 4:
      ExportIndividualPDFs(*FPageManager, target, *this);
      break;
    case 5:
      ExportContinuousPDF(*FPageManager, target, *this);
      break;
    case 6:
      ExportPNGFiles(*FPageManager, target, *this);
      return;  // no end message
    case 7:
      ExportEMFFiles(*FPageManager, target, *this);
      break;
    case 8:
      ExportPDFPerObject(*FPageManager, target, *this);
      for (qint32 i = 0; i < FPageManager->Count(); ++i) UpdateListItem(i);
      break;
    default:
      return;
  }
  ShowMessageRes(QX_ExportFinished, 3189, mtInformation);
}

void TDlgPrintPreview::EditPDFSettings() {
  // The dialog works on a separate settings object loaded from the user's values, so cancelling
  // leaves the stored settings as they were; they are written back on acceptance alone.
  TQuarloPtr<TGClass_PDF_Settings> settings = TGClass_PDF_Settings::CreateRoot();
  settings->LoadFromUser();
  if (EditInPropertyDialog(settings.get(), QString(), nullptr, GetLeftTopPos(), 1, EditOptionBit(trpop_EffectDesign), 700, 500,
                           220))
    settings->SaveToUser();
}
