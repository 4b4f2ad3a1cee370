/*
 * Lets the user choose a chart's type from a list of pictures and set the switches of its design.
 * One table ties each type value to its caption and picture, and the chooser's items stand in the
 * table's order. The list view does not select by itself: it passes a left press to the frame,
 * which hit-tests it, stores the type in the chart, refreshes the tree and marks the stored type
 * again. Delegate and hit test use the same rectangle methods, so drawn and clickable places
 * agree. The check boxes need no handlers, as Bind ties them to property numbers.
 */
#include "frames/elements/FRM_QXChartFrames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_DiagramType = 6434, QX_DrawAreas = 3201, QX_ShowLabels = 3464, QX_DrawSymbols = 3199,
                  QX_OpaqueBackground = 3434, QX_BarChart = 1290, QX_Circle = 1007;
// PCC_Redraw goes with the switches and the bar or pie choice, PCC_Pictures with a change of the
// chart type.
constexpr quint16 PCC_Redraw = 201, PCC_Pictures = 203;
constexpr int kHelpTopicChartType = 622;
// Layout and hit test assume these sizes. A picture loaded from a file is drawn unscaled, so one
// that is not 55 x 55 would no longer match its clickable square.
constexpr int kPictureSize = 55, kStateSize = 18;

// The chart types of the chooser, in its order.
const TChartTypeRow kChartTypeRows[] = {
    {qxtTimeLine, 6209, 0}, {qxtXY, 7548, 1},           {qxtTri, 6643, 2},      {qxtPiper, 6776, 3},
    {qxtDurovN, 10480, 4},  {qxtDurov, 3737, 5},        {qxtGeneseBbg, 3738, 6}, {qxtSingleCharts, 5753, 7},
    {qxtGrain, 5394, 8},    {qxtSchoeller, 5610, 9},    {qxtCircle, 3976, 10},  {qxtStiff, 8737, 11},
    {qxtBoxplot, 10458, 12}, {qxtHistogram, 10459, 13},
};

// The types whose change rebuilds the tree below the chart parameters.
bool RebuildsTree(quint8 AType) { return AType == qxtTimeLine || AType == qxtSingleCharts || AType == qxtStiff; }

// Draws an item of the chooser: the focus mark, the state picture, the chart picture and the
// caption, at the places the view's rectangles give.
class TChartTypeDelegate : public QStyledItemDelegate {
 public:
  // The view is also the delegate's Qt parent and deletes it, so FView is a plain pointer that is
  // not owned.
  explicit TChartTypeDelegate(TChartTypeListView* View) : QStyledItemDelegate(View), FView(View) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The same for every item, whatever its caption, as setUniformItemSizes in the view requires;
    // a long caption wraps inside its label rectangle.
    return {TChartTypeListView::CellWidth, TChartTypeListView::CellHeight};
  }
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QListWidgetItem* item = FView->item(Index.row());
    if (!item) return;
    P->save();
    const QRect cell = Option.rect;
    // Asks the view for its current item and not the option's state flags, because the view takes
    // neither focus nor selection.
    if (FView->currentItem() == item) {
      P->setPen(QPen(Option.palette.highlight().color(), 1, Qt::DotLine));
      P->setBrush(Option.palette.highlight().color().lighter(185));
      // An outline drawn with a one pixel pen reaches one pixel beyond the rectangle at the right
      // and bottom; taking 2 off there and 1 off at the left and top leaves an even margin of one
      // pixel.
      P->drawRect(cell.adjusted(1, 1, -2, -2));
    }
    // The view's rectangles are relative to where it places the item now, while painting must
    // follow Option.rect. The shift is zero when both agree; with a cell at (200, 100) and the
    // item at (0, 0) all three parts move by (200, 100).
    const QRect icon = FView->IconRect(item).translated(cell.topLeft() - FView->visualItemRect(item).topLeft());
    const QRect state = FView->StateIconRect(item).translated(cell.topLeft() - FView->visualItemRect(item).topLeft());
    const QRect label = FView->LabelRect(item).translated(cell.topLeft() - FView->visualItemRect(item).topLeft());
    const int stateIndex = item->data(TChartTypeListView::StateImageRole).toInt();
    // Without the image list, or with a negative index, the item is drawn without a state picture.
    if (CheckStateImages && stateIndex >= 0) {
      const QPixmap s = CheckStateImages->Pixmap(stateIndex);
      // Centres the picture in the 18 pixel square: one 16 wide starts 1 pixel in.
      P->drawPixmap(state.left() + (state.width() - s.width()) / 2, state.top() + (state.height() - s.height()) / 2,
                    s);
    }
    const int image = item->data(TChartTypeListView::ImageRole).toInt();
    if (image >= 0) P->drawPixmap(icon.topLeft(), ChartTypePicture(image));
    P->setPen(Option.palette.text().color());
    P->drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, item->text());
    P->restore();
  }

 private:
  TChartTypeListView* FView;
};

TQuarloCheckBox* FrameCheck(QWidget* Panel, const QString& Name, quint16 Msg, int Y, int W) {
  auto* c = FrameControl<TQuarloCheckBox>(Panel, Name, 8, Y, W, 20);
  c->setText(ResStr(Msg));
  return c;
}
}  // namespace

// Points into the static table, so the result stays valid and must not be freed; Count receives
// its length.
const TChartTypeRow* ChartTypeRows(qsizetype& Count) {
  Count = qsizetype(std::size(kChartTypeRows));
  return kChartTypeRows;
}

QPixmap ChartTypePicture(int Index) {
  InitImageArtwork();
  // The number is padded to three digits: index 7 looks for 007F.png.
  const QString file = QStringLiteral(":/images/charts/%1F.png").arg(Index, 3, 10, QLatin1Char('0'));
  QImage image;
  if (QFile::exists(file)) image.load(file);
  // Catches both a missing file and one that does not load; the generated picture shows the index
  // instead.
  if (image.isNull()) image = GeneratedImage(Index, kPictureSize, kPictureSize, QString::number(Index));
  return QPixmap::fromImage(image);
}

// --- the chooser ------------------------------------------------------------------------------

TChartTypeListView::TChartTypeListView(QWidget* AParent) : QListWidget(AParent) {
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  // Holds because the delegate gives one fixed size for all items.
  setUniformItemSizes(true);
  setSpacing(0);
  setSelectionMode(QAbstractItemView::NoSelection);
  // The focus mark is the chart's type: the view never moves it itself.
  setFocusPolicy(Qt::NoFocus);
  setItemDelegate(new TChartTypeDelegate(this));
}

QRect TChartTypeListView::IconRect(const QListWidgetItem* Item) const {
  const QRect cell = visualItemRect(Item);
  // Moved right by half the state picture so that both pictures together look centred. In a cell
  // 111 wide the picture starts at 28 + 9 = 37 and the state picture at 37 - 18 - 3 = 16, which
  // leaves 16 free on the left and 19 on the right.
  return {cell.left() + (cell.width() - kPictureSize) / 2 + kStateSize / 2, cell.top() + 4, kPictureSize, kPictureSize};
}

QRect TChartTypeListView::StateIconRect(const QListWidgetItem* Item) const {
  const QRect icon = IconRect(Item);
  // Stands 3 pixels left of the chart picture, at half its height: (55 - 18) / 2 = 18 pixels below
  // its top.
  return {icon.left() - kStateSize - 3, icon.top() + (kPictureSize - kStateSize) / 2, kStateSize, kStateSize};
}

QRect TChartTypeListView::LabelRect(const QListWidgetItem* Item) const {
  const QRect cell = visualItemRect(Item);
  // QRect::bottom() is the last row inside the rectangle, so the caption starts 4 + 54 + 4 = 62
  // pixels below the top of the cell.
  const int top = IconRect(Item).bottom() + 4;
  return {cell.left() + 2, top, cell.width() - 4, cell.bottom() - top};
}

// Expects viewport coordinates. Item may be null; otherwise it receives the item under the point
// even when the result is cthNone, as for a point in the gap between the pictures.
TChartTypeHit TChartTypeListView::HitTest(const QPoint& ViewportPos, QListWidgetItem** Item) const {
  QListWidgetItem* item = itemAt(ViewportPos);
  if (Item) *Item = item;
  if (!item) return cthNone;
  if (IconRect(item).contains(ViewportPos)) return cthIcon;
  if (StateIconRect(item).contains(ViewportPos)) return cthStateIcon;
  if (LabelRect(item).contains(ViewportPos)) return cthLabel;
  return cthNone;
}

bool TChartTypeListView::viewportEvent(QEvent* Event) {
  // A press goes to the frame only: the view neither selects nor moves its focus mark, the
  // frame sets both from the chart after a choice.
  if (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(Event);
    // The second press of a double click arrives as MouseButtonDblClick and is swallowed below, so
    // a double click chooses once.
    if (Event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && OnMouseDown)
      OnMouseDown(mouse->position().toPoint());
    // Returned for every mouse button, which keeps QListWidget from moving the current item;
    // releases and other events still reach it.
    return true;
  }
  return QListWidget::viewportEvent(Event);
}

// --- the chart type ---------------------------------------------------------------------------

TGFRM_QXChart::TGFRM_QXChart(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  // Fifteen cells, enough for the 14 rows of the table.
  const int columns = 3, rows = 5;
  // Room for the scroll bar too, so that three columns stand beside it when the host is low.
  const int listW = columns * TChartTypeListView::CellWidth + 26, listH = rows * TChartTypeListView::CellHeight + 8;
  FramePanel = MakeFramePanel(listW + 16, listH + 36);
  LB_DiagrammModulesHelp = FrameLabel(FramePanel, QStringLiteral("LB_DiagrammModulesHelp"), ResStr(QX_DiagramType), 8, 6);
  LB_DiagrammModulesHelp->setCursor(Qt::PointingHandCursor);
  LB_DiagrammModulesHelp->installEventFilter(this);
  ListView1 = FrameControl<TChartTypeListView>(FramePanel, QStringLiteral("ListView1"), 8, 28, listW, listH);
  qsizetype count = 0;
  const TChartTypeRow* table = ChartTypeRows(count);
  for (qsizetype i = 0; i < count; ++i) {
    // Passing the view appends the item and gives the view its ownership, so the item's row equals
    // the table index that SetupEdits relies on.
    auto* item = new QListWidgetItem(ResStr(table[i].CaptionMsg), ListView1);
    item->setData(TChartTypeListView::ImageRole, table[i].Image);
    // State picture 2 marks a type that is not chosen, 1 the chosen one; SetupEdits sets them from
    // the chart.
    item->setData(TChartTypeListView::StateImageRole, 2);
  }
  ListView1->OnMouseDown = [this](const QPoint& p) { ListView1MouseDown(p.x(), p.y()); };
  AdjustToFramePanel();
}

bool TGFRM_QXChart::eventFilter(QObject* Watched, QEvent* Event) {
  // The label works as a link to the help topic. The release is consumed here and does not reach
  // the label.
  if (Watched == LB_DiagrammModulesHelp && Event->type() == QEvent::MouseButtonRelease) {
    LB_DiagrammModulesHelpClick();
    return true;
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

TGClass_QXChart* TGFRM_QXChart::Chart() const { return QuarloDynCast<TGClass_QXChart>(FPropQuarlo); }

void TGFRM_QXChart::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // There is no early return without a chart: the loop then clears every mark and the current item
  // is reset.
  const TFrameSetup setup(FInSetup);
  TGClass_QXChart* chart = Chart();
  const quint8 current = chart ? quint8(chart->ChartType()) : 0;
  qsizetype count = 0;
  const TChartTypeRow* table = ChartTypeRows(count);
  QListWidgetItem* focused = nullptr;
  // Also bounded by the list's own length, because SetHelpCtrlClassMode leaves only two items in
  // it.
  for (qsizetype i = 0; i < count && i < ListView1->count(); ++i) {
    QListWidgetItem* item = ListView1->item(int(i));
    item->setText(ResStr(table[i].CaptionMsg));
    item->setData(TChartTypeListView::ImageRole, table[i].Image);
    // The test for a chart keeps the 0 used when there is none from marking a row.
    const bool chosen = chart && table[i].Value == current;
    item->setData(TChartTypeListView::StateImageRole, chosen ? 1 : 2);
    if (chosen) focused = item;
  }
  // Null when no row has the chart's type, which removes the focus mark.
  ListView1->setCurrentItem(focused);
  if (focused) ListView1->scrollToItem(focused);
  ListView1->viewport()->update();
}

void TGFRM_QXChart::ListView1MouseDown(int X, int Y) {
  QListWidgetItem* item = nullptr;
  const TChartTypeHit hit = ListView1->HitTest(QPoint(X, Y), &item);
  // A press on the caption or in the gaps of a cell chooses nothing; only the two pictures do.
  if (!item || (hit != cthIcon && hit != cthStateIcon)) return;
  ChartTypeSelection(item->text());
}

void TGFRM_QXChart::ChartTypeSelection(const QString& Caption) {
  TGClass_QXChart* chart = Chart();
  if (InSetup() || !chart) return;
  qsizetype count = 0;
  const TChartTypeRow* table = ChartTypeRows(count);
  quint8 value = 0;
  // Compares with the same ResStr texts that labelled the items and takes the first match, so two
  // types must not share a caption.
  for (qsizetype i = 0; i < count; ++i)
    if (ResStr(table[i].CaptionMsg) == Caption) {
      value = table[i].Value;
      break;
    }
  // Has to be worked out before SetChartType, since the old type counts too: going from qxtStiff
  // to qxtXY rebuilds the tree just as the way back does.
  const bool rebuild = RebuildsTree(quint8(chart->ChartType())) || RebuildsTree(value);
  // The tree's rebuild may take this frame from its object: the host builds the frames of the
  // node selected meanwhile and frees this one from the event loop. What follows uses the
  // handler and the chart taken here, and this frame only while it still shows the chart.
  QPointer<TQuarloFrameHandler> handler = FParentFrameHandler;
  chart->SetChartType(TCTO_DiagrammTyp(value));
  chart->TreeViewUI_RefreshChildNodes(true);
  // The parameters are looked up among the chart's parents and may be absent; then only the
  // chart's own child nodes are refreshed.
  if (auto* params = QuarloDynCast<TGClass_QXChartParams>(chart->GetParentClass(TGClass_QXChartParams::StaticClass()))) {
    if (rebuild) {
      params->TreeViewUI_RefreshChildNodes(true);
      if (handler) {
        // Rebuilding from the parameters renews the nodes above the chart's, so the handler is
        // told to select the chart again. It is a QPointer and is tested because the refresh may
        // have removed it.
        handler->GoToThisNode = chart;
        handler->DoTVSelectNode();
      }
    } else if (params->DrawSeries()) {
      // For the other types it is enough to renew the nodes of the two series, each only if
      // present.
      params->DrawSeries()->TreeViewUI_RefreshChildNodes(true);
      if (params->Series()) params->Series()->TreeViewUI_RefreshChildNodes(true);
    }
  }
  // Compares with the chart taken at the start, because the selection may by now have given this
  // frame another object or none. Only while it still matches may the frame report the change and
  // mark the new type.
  if (FPropQuarlo == chart) {
    PropertyChange(PCC_Pictures);
    SetupEdits();
  } else if (handler && PostPropertyChange) {
    // The frame no longer stands for the chart, so the message is posted through the handler with
    // the chart named as the sender.
    handler->FrameSenderClass = chart;
    PostQuarloMessage(handler->MsgHandler, handler->MsgIdent, PCM_ObjectChanged, PCC_Pictures);
  }
}

void TGFRM_QXChart::LB_DiagrammModulesHelpClick() { RequestHelpTopic(kHelpTopicChartType); }

void TGFRM_QXChart::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Help mode shows a fixed sample in place of the real list: the first two types, the second one
  // marked. It needs no chart, and clear() deletes the items made in the constructor.
  ListView1->clear();
  auto* first = new QListWidgetItem(ResStr(6209), ListView1);
  first->setData(TChartTypeListView::ImageRole, 0);
  first->setData(TChartTypeListView::StateImageRole, 2);
  auto* second = new QListWidgetItem(ResStr(7548), ListView1);
  second->setData(TChartTypeListView::ImageRole, 1);
  second->setData(TChartTypeListView::StateImageRole, 1);
  ListView1->setCurrentItem(second);
}

// --- the design and template switches --------------------------------------------------------

TGFRM_QXChartDesign::TGFRM_QXChartDesign(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 78);
  CBDrawPolys = FrameCheck(FramePanel, QStringLiteral("CBDrawPolys"), QX_DrawAreas, 6, 284);
  CBDrawText = FrameCheck(FramePanel, QStringLiteral("CBDrawText"), QX_ShowLabels, 30, 284);
  CBDrawSymbols = FrameCheck(FramePanel, QStringLiteral("CBDrawSymbols"), QX_DrawSymbols, 54, 284);
  // The second argument is the property number, the third the change code. The numbers 1, 3 and 5
  // are not consecutive, so they cannot be derived from the order of the boxes.
  Bind(CBDrawPolys, 1, PCC_Redraw);
  Bind(CBDrawText, 3, PCC_Redraw);
  Bind(CBDrawSymbols, 5, PCC_Redraw);
  AdjustToFramePanel();
}

TGFRM_QXChartTemplate::TGFRM_QXChartTemplate(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 30);
  CBOpaque = FrameCheck(FramePanel, QStringLiteral("CBOpaque"), QX_OpaqueBackground, 6, 284);
  Bind(CBOpaque, 6, PCC_Redraw);
  AdjustToFramePanel();
}

TGFRM_QXChartTemplateSingleCharts::TGFRM_QXChartTemplateSingleCharts(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 30);
  CBOpaque = FrameCheck(FramePanel, QStringLiteral("CBOpaque"), QX_OpaqueBackground, 6, 284);
  // Property 2 here but 6 in TGFRM_QXChartTemplate, although the caption is the same: the two
  // frames are not interchangeable.
  Bind(CBOpaque, 2, PCC_Redraw);
  AdjustToFramePanel();
}

// --- bar chart or pie chart --------------------------------------------------------------------

TGFRM_QXSingleCharts::TGFRM_QXSingleCharts(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 56);
  ImageBar = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("ImageBar"), 8, 6, 18, 18);
  ImageBar->SetImageFromImageList(PropertyImages, 262);
  RdB_Bar = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RdB_Bar"), 32, 5, 260, 20);
  RdB_Bar->setText(ResStr(QX_BarChart));
  ImagePie = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("ImagePie"), 8, 32, 18, 18);
  ImagePie->SetImageFromImageList(PropertyImages, 261);
  RdB_Pie = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RdB_Pie"), 32, 31, 260, 20);
  RdB_Pie->setText(ResStr(QX_Circle));
  // Exclusive by default, so checking one button unchecks the other; RdB_TypeClick can therefore
  // read "not bar" as pie.
  auto* group = new QButtonGroup(this);
  group->addButton(RdB_Bar);
  group->addButton(RdB_Pie);
  QuarloConnect(RdB_Bar, &QRadioButton::clicked, this, [this] { RdB_TypeClick(); });
  QuarloConnect(RdB_Pie, &QRadioButton::clicked, this, [this] { RdB_TypeClick(); });
  AdjustToFramePanel();
}

TGClass_QXSingleCharts* TGFRM_QXSingleCharts::SingleCharts() const {
  return QuarloDynCast<TGClass_QXSingleCharts>(FPropQuarlo);
}

void TGFRM_QXSingleCharts::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QXSingleCharts* s = SingleCharts();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  // A type that is neither of the two leaves the buttons as they were.
  if (s->ChartType() == qxbar) RdB_Bar->setChecked(true);
  if (s->ChartType() == qxpie) RdB_Pie->setChecked(true);
}

void TGFRM_QXSingleCharts::RdB_TypeClick() {
  TGClass_QXSingleCharts* s = SingleCharts();
  if (InSetup() || !s) return;
  s->SetChartType(RdB_Bar->isChecked() ? qxbar : qxpie);
  // The type is stored before the report and the refreshes, so the redraw, the child nodes and the
  // node's picture all find the new value.
  PropertyChange(PCC_Redraw);
  s->TreeViewUI_RefreshChildNodes(true);
  s->TreeViewUI_RefreshImage();
}

void TGFRM_QXSingleCharts::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // A fixed sample for help mode; setChecked emits no clicked, so nothing is stored.
  RdB_Pie->setChecked(true);
}
