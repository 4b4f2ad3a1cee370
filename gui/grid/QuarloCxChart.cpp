/*
 * Turns grid data into a list of optional numbers with captions, then paints that list and maps
 * mouse positions back to it. The view object builds the list either from one field over many
 * records or from one record over many fields. The control reads it through const getters while
 * painting, hit testing and showing hints. A category index links the value, the caption and the
 * record or field behind it, so these containers must be filled in step. Clicks travel the other
 * way: point to category, category to record or field, and from there to the grid's focus.
 */
#include "gui/grid/QuarloCxChart.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Start values for the search for the smallest and largest shown value: any ordinary number lies
// below the first and above the second. A smallest value still at NoValueLow tells SetAxisRange
// that no value was found.
constexpr double NoValueLow = 1.7E38;
constexpr double NoValueHigh = -1.7E38;
constexpr int AxisIntervals = 11;

}  // namespace

// --- the chart view ---------------------------------------------------------------------------

TQuarloCxChartView::TQuarloCxChartView(TQuarloCxChart* AParentChart, TQuarloCxChartType AChartType)
    : QObject(AParentChart), FParentChart(AParentChart), FQuarloCxChartType(AChartType) {}

// FActive has to change before BuildGraph runs, because BuildGraph returns at once while the view
// is inactive. Setting the same value again does not rebuild the chart.
void TQuarloCxChartView::SetActive(bool AValue) {
  if (AValue == FActive) return;
  FActive = AValue;
  if (FActive) BuildGraph();
  else ClearGraph();
}

// Negative input becomes 0, which shows all categories. The page goes back to the first category,
// since the old start may not suit the new page size.
void TQuarloCxChartView::SetCategoriesPerPage(int AValue) {
  FCategoriesPerPage = qMax(0, AValue);
  FFirstVisibleCategory = 0;
  Repaint();
}

void TQuarloCxChartView::Repaint() {
  if (FParentChart) FParentChart->update();
}

// Drops what was built but keeps what was chosen: the record index, the focused row, the page size
// and the data controller survive. SetQuarloRecordIndex depends on this, as it stores the index
// and then calls BuildGraph, which clears first.
void TQuarloCxChartView::ClearGraph() {
  FValuesRecordIndex.clear();
  FRowValueField.clear();
  FHasSeries = false;
  FValues.clear();
  FCategories.clear();
  FTitle.clear();
  FTitleMessage = 0;
  FAxisAutomatic = true;
  FAxisMin = FAxisMax = 0;
  FFirstVisibleCategory = 0;
  Repaint();
}

// The sign is tested on the stored value, before the conversion, so a negative number that arises
// only from the unit conversion still passes. AShown may be used only when the result is true.
bool TQuarloCxChartView::ConvertValue(TGClass_FieldDef* AField, double AValue, double& AShown) const {
  if (!AField || !std::isfinite(AValue)) return false;
  if (!AField->MesParamNegativeAllowed() && AValue < 0) return false;
  AShown = AField->UnitConvertFromBasic(AValue, FieldAllowUserEditUnit, CurrentUnitSystemName());
  return std::isfinite(AShown);
}

// Clearing comes first so that each early return leaves an empty chart instead of the previous
// one. Both chart types need a focused table view with a data source here, although the column
// chart then reads its data from FDataController.
void TQuarloCxChartView::BuildGraph() {
  if (!FActive) return;
  ClearGraph();
  TQuarloCxTableView* view = FQuarloCxGrid ? FQuarloCxGrid->FocusedQuarloTableView() : nullptr;
  if (!view || !view->QuarloCxDataSource()) return;
  if (FQuarloCxChartType == gcxct_column) BuildColumnChart(view);
  else BuildRowChart(view);
  Repaint();
}

// The position in the filtered, sorted list becomes the category. With sorted records 4, 2, 7 and
// record 2 filtered out, category 0 is record 4 and category 1 is record 7. Values, captions and
// record indexes get one entry per row, even when the row has no value.
void TQuarloCxChartView::BuildColumnChart(TQuarloCxTableView* AView) {
  Q_UNUSED(AView);
  TQuarloCxTableView* controller = FDataController;
  if (!controller || !controller->QuarloCxDataSource()) return;
  FFieldIndex = controller->FocusedFieldIndex();
  TGClass_FieldDef* field = controller->FieldDef(FFieldIndex);
  // FHasSeries is still false from ClearGraph at this point, so the control paints just the
  // message.
  if (!field || !field->FieldTypeNumeric()) {
    FTitleMessage = 5287;
    FTitle = ResStr(5287);
    return;
  }
  FHasSeries = true;
  TQuarloCxDataSource* source = controller->QuarloCxDataSource();
  // The records in the order the grid shows them (its sorting), without the filtered ones.
  QList<int> rows;
  for (int r : controller->SortedRecords())
    if (!controller->RowFiltered(r)) rows << r;
  // Counts rows, including those with an empty value: 99 rows get square markers, 100 do not.
  FSquareMarkers = rows.size() < 100;
  double smallest = NoValueLow, largest = NoValueHigh;
  for (int i = 0; i < rows.size(); ++i) {
    FValuesRecordIndex.insert(i, rows[i]);
    FCategories << QString();
    TGClass_Record* record = source->GetRecordHandle(rows[i]);
    double shown = 0;
    if (record && !record->GetValueEmpty(FFieldIndex) && ConvertValue(field, record->GetValueReal(FFieldIndex), shown)) {
      FValues << shown;
      smallest = qMin(smallest, shown);
      largest = qMax(largest, shown);
    } else {
      // An empty entry keeps the later values at their categories and makes a gap in the line.
      FValues << std::nullopt;
    }
  }
  // The focused row's category.
  const int focused = controller->FocusedQuarloRecordIndex();
  // Gives -1 when the focused record is filtered out; then no marker is highlighted and
  // RecordValueCange changes nothing.
  FDataRowIndex = int(rows.indexOf(focused));
  SetAxisRange(smallest, largest, field->MesParamNegativeAllowed());
}

// The axis is left automatic, as ClearGraph set it, so AxisRange works out the limits from the
// bars at each use.
void TQuarloCxChartView::BuildRowChart(TQuarloCxTableView* AView) {
  TGClass_Table* table = AView->QuarloTable();
  TGClass_Record* record = table ? table->FindRecord(FQuarloRecordIndex) : nullptr;
  if (!record) return;
  FHasSeries = true;
  FRowValueField.clear();
  TQuarloCxDataSource* source = AView->QuarloCxDataSource();
  for (int column : AView->ColumnOrder()) {
    if (!AView->ColumnVisible(column)) continue;
    // The field the view binds to the column.
    const int fieldIndex = source->FieldIndexOfColumn(column);
    TGClass_FieldDef* field = AView->FieldDef(fieldIndex);
    if (!field || !field->FieldTypeNumeric()) continue;
    // The size is read before the value is appended, so the key equals the index the value is
    // about to get. For a text column followed by two numeric ones, the numeric fields get keys 0
    // and 1.
    FRowValueField.insert(int(FValues.size()), fieldIndex);
    // An empty, non-finite or disallowed negative value becomes 0 here rather than a gap, so the
    // column keeps its place and caption.
    double value = record->GetValueEmpty(fieldIndex) ? 0 : record->GetValueReal(fieldIndex);
    if (!std::isfinite(value)) value = 0;
    double shown = 0;
    FValues << (ConvertValue(field, value, shown) ? shown : 0.0);
    if (FParameterShortNames) FCategories << field->Field_Name();
    else if (FQuarloCxGrid && FQuarloCxGrid->UseLocalizeStrings) FCategories << field->Field_LocalizedLong();
    else FCategories << field->Field_Long();
  }
  // FHasSeries is already true here; the control's own test for an empty value list is what stops
  // the drawing after the title.
  if (FValues.isEmpty()) {
    FTitleMessage = 5289;
    FTitle = ResStr(5289);
  }
}

// Stores fixed limits that lie one step outside the data. Without data it switches back to the
// automatic axis.
void TQuarloCxChartView::SetAxisRange(double ASmallest, double ALargest, bool ANegativesAllowed) {
  if (!(ASmallest < NoValueLow)) {
    FAxisAutomatic = true;
    return;
  }
  double s = ASmallest, l = ALargest;
  // A single distinct value would give a range of zero width. 10 becomes 9.5 to 10.5; fabs makes
  // -10 spread the right way round, to -10.5 and -9.5.
  if (s == l) {
    s -= std::fabs(s) * 0.05;
    l += std::fabs(l) * 0.05;
    if (s == l) {  // all values 0: a range of one around them
      s -= 0.5;
      l += 0.5;
    }
  }
  double step = 1;
  int decimals = 1;
  NiceAxisStep(s, l, AxisIntervals, step, decimals);
  // Each end moves outward by one step before rounding: with a step of 0.1, 9.5 and 10.5 go to 9.4
  // and 10.6. The lower end is then held at 0 for a field that allows no negatives.
  s = RoundTo(s - step, decimals);
  if (s < 0 && !ANegativesAllowed) s = 0;
  l = RoundTo(l + step, decimals);
  FAxisAutomatic = false;
  FAxisMin = s;
  FAxisMax = l;
}

// Makes room for an edited value without rescanning the others, so the range does not shrink back
// when an extreme value disappears. An automatic axis needs no help, as it follows the values by
// itself.
void TQuarloCxChartView::WidenAxis(double AValue, bool ANegativesAllowed) {
  if (FAxisAutomatic) return;
  if (AValue < FAxisMin) SetAxisRange(AValue, FAxisMax, ANegativesAllowed);
  else if (AValue > FAxisMax) SetAxisRange(FAxisMin, AValue, ANegativesAllowed);
}

// With paging on, focusing category 25 starts the page at 15, while category 4 starts it at 0. The
// page stays put while ValueClick has FMoveView switched off.
void TQuarloCxChartView::SetDataRowIndex(int AValue) {
  if (FQuarloCxChartType != gcxct_column || !FQuarloCxGrid) return;
  FDataRowIndex = AValue;
  if (FCategoriesPerPage > 0 && FMoveView) FFirstVisibleCategory = qMax(0, AValue - 10);
  Repaint();
}

// The index is kept even while the view is inactive, so the next activation builds the chart for
// it.
void TQuarloCxChartView::SetQuarloRecordIndex(int AValue) {
  if (FQuarloCxChartType != gcxct_row || !FQuarloCxGrid) return;
  FQuarloRecordIndex = AValue;
  BuildGraph();
}

// Replaces one value in place instead of rebuilding. The row chart looks up the category by field
// and accepts just its own record; the column chart writes to the category of FDataRowIndex, so
// ARecord is taken to be the focused record.
void TQuarloCxChartView::RecordValueCange(TGClass_Record* ARecord, TGClass_FieldDef* AFieldDef, int AFieldIndex) {
  if (!FHasSeries || !ARecord || !AFieldDef) return;
  int at = -1;
  if (FQuarloCxChartType == gcxct_row) {
    if (ARecord->RecordIndex() != FQuarloRecordIndex) return;
    for (auto it = FRowValueField.cbegin(); it != FRowValueField.cend(); ++it)
      if (it.value() == AFieldIndex) at = it.key();
  } else {
    if (AFieldIndex != FFieldIndex) return;
    at = FDataRowIndex;
  }
  if (at < 0 || at >= FValues.size()) return;
  if (ARecord->GetValueEmpty(AFieldIndex)) {
    FValues[at] = std::nullopt;
  } else {
    double shown = 0;
    const bool passes = ConvertValue(AFieldDef, ARecord->GetValueReal(AFieldIndex), shown);
    if (FQuarloCxChartType == gcxct_row) {
      FValues[at] = passes ? shown : 0.0;
    } else {
      FValues[at] = passes ? std::optional<double>(shown) : std::nullopt;
      if (passes) WidenAxis(shown, AFieldDef->MesParamNegativeAllowed());
    }
  }
  Repaint();
}

// Titles are set only for the two messages, so a non-empty title can be fetched again by its
// number, which follows from the chart type.
void TQuarloCxChartView::LanguageChanged() {
  if (FTitle.isEmpty()) return;
  FTitleMessage = FQuarloCxChartType == gcxct_row ? 5289 : 5287;
  FTitle = ResStr(FTitleMessage);
  Repaint();
}

// Returns an empty string for -1, an index out of range or an empty value; the tooltip handler
// hides the tip on that.
QString TQuarloCxChartView::ValueHint(int ACategory) const {
  if (ACategory < 0 || ACategory >= FValues.size() || !FValues[ACategory]) return {};
  const QString value = FloatToStrLocal(*FValues[ACategory]);
  if (FQuarloCxChartType == gcxct_row) return FCategories.value(ACategory) + QStringLiteral(": ") + value;
  return value;
}

void TQuarloCxChartView::ValueClick(int ACategory) {
  if (!FQuarloCxGrid) return;
  if (FQuarloCxChartType == gcxct_row) {
    const int field = FieldOfValue(ACategory);
    if (field >= 0 && FQuarloCxGrid->QuarloRootLevelView()) FQuarloCxGrid->QuarloRootLevelView()->SetFocusedFieldIndex(field);
    return;
  }
  const int record = RecordIndexOfCategory(ACategory);
  if (record < 0 || !FDataController) return;
  // If the focus change comes back through SetDataRowIndex, the page must not scroll away under
  // the mouse.
  FMoveView = false;
  FDataController->SetFocusedQuarloRecordIndex(record);
  FMoveView = true;
}

// --- the control -------------------------------------------------------------------------------

TQuarloCxChart::TQuarloCxChart(QWidget* AOwner, TQuarloCxChartType AChartType)
    : QWidget(AOwner), FQuarloChartView(new TQuarloCxChartView(this, AChartType)) {
  setMinimumSize(120, 80);
  // Qt no longer erases the background with this attribute, so paintEvent has to fill the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Margins follow the font: the left one fits a label as wide as "-0000.00", the top one a title
// line, and the bottom one has room for captions only in the row chart. Painting and hit testing
// share this rectangle, which keeps them aligned.
QRect TQuarloCxChart::PlotRect() const {
  const QFontMetrics m(font());
  const int top = m.height() + 12;
  const int bottom = FQuarloChartView->ChartType() == gcxct_row ? m.height() + 10 : 10;
  return rect().adjusted(m.horizontalAdvance(QStringLiteral("-0000.00")) + 12, top, -12, -bottom);
}

namespace {

struct TCategorySpan {
  int First = 0;
  int Count = 0;
};

// Limits the page to existing categories: with 30 categories, 12 per page and a start at 25, Count
// is 5. Without categories both members are 0, so callers must check Count before dividing by it.
TCategorySpan VisibleCategories(const TQuarloCxChartView& AView) {
  const int total = AView.RecordCount();
  TCategorySpan span;
  span.First = qBound(0, AView.FirstVisibleCategory(), qMax(0, total - 1));
  span.Count = AView.CategoriesPerPage() > 0 ? qMin(AView.CategoriesPerPage(), total - span.First) : total - span.First;
  return span;
}

// Automatic limits cover all values, not just the visible page. In the row chart the first value
// is compared with 0, so values 3 and 8 give 0 to 8 and the bars have a base line.
void AxisRange(const TQuarloCxChartView& AView, double& AMin, double& AMax) {
  if (!AView.AxisAutomatic()) {
    AMin = AView.AxisMin();
    AMax = AView.AxisMax();
    return;
  }
  AMin = 0;
  AMax = 0;
  bool any = false;
  for (const auto& v : AView.Values())
    if (v) {
      AMin = any ? qMin(AMin, *v) : (AView.ChartType() == gcxct_row ? qMin(0.0, *v) : *v);
      AMax = any ? qMax(AMax, *v) : (AView.ChartType() == gcxct_row ? qMax(0.0, *v) : *v);
      any = true;
    }
  // Keeps the range above zero, because YOf and the tick loop divide by it or by a step taken from
  // it.
  if (AMax <= AMin) AMax = AMin + 1;
}

}  // namespace

double TQuarloCxChart::YOf(double AValue, const QRect& APlot) const {
  double lo = 0, hi = 1;
  AxisRange(*FQuarloChartView, lo, hi);
  return APlot.bottom() - (AValue - lo) / (hi - lo) * APlot.height();
}

// Returns a null rectangle for an empty value or a category off the page. A plot 600 wide with 10
// categories has slots of 60, so the first bar runs from 12 to 48. Pixel rows grow downward, hence
// qMin and qMax: a negative bar hangs below the zero line.
QRectF TQuarloCxChart::ValueRect(int ACategory) const {
  const QRect plot = PlotRect();
  const TCategorySpan span = VisibleCategories(*FQuarloChartView);
  if (span.Count <= 0 || ACategory < span.First || ACategory >= span.First + span.Count) return {};
  const double slot = double(plot.width()) / span.Count;
  const double x = plot.left() + (ACategory - span.First + 0.5) * slot;
  const auto& value = FQuarloChartView->Values().value(ACategory);
  if (!value) return {};
  const double y = YOf(*value, plot);
  if (FQuarloChartView->ChartType() == gcxct_row) {
    const double zero = YOf(0, plot);
    return QRectF(QPointF(x - slot * 0.3, qMin(y, zero)), QPointF(x + slot * 0.3, qMax(y, zero)));
  }
  return QRectF(x - 3, y - 3, 6, 6);
}

// The whole slot counts as a hit, not only the drawn mark. With 10 categories over 600 pixels, an
// offset of 130 gives category 2 of the page.
int TQuarloCxChart::CategoryAt(QPoint APoint) const {
  const QRect plot = PlotRect();
  const TCategorySpan span = VisibleCategories(*FQuarloChartView);
  if (span.Count <= 0 || !plot.contains(APoint)) return -1;
  const int i = span.First + int((APoint.x() - plot.left()) * span.Count / qMax(1, plot.width()));
  return i < span.First + span.Count ? i : -1;
}

void TQuarloCxChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const TQuarloCxChartView& view = *FQuarloChartView;
  const QFontMetrics m(font());
  if (!view.Title().isEmpty()) {
    p.setPen(QColor::fromRgb(TQuarloCxChartView::TitleColor));
    p.drawText(rect().adjusted(4, 4, -4, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, view.Title());
  }
  if (!view.HasSeries() || view.Values().isEmpty()) return;
  const QRect plot = PlotRect();
  double lo = 0, hi = 1;
  AxisRange(view, lo, hi);
  // The value axis with its ticks.
  p.setPen(QColor(160, 160, 160));
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  double step = 1;
  int decimals = 1;
  NiceAxisStep(lo, hi, 5, step, decimals);
  // Guards the loop against a step of 0, which would never end, and against a flood of grid lines.
  if (step > 0 && (hi - lo) / step < 50) {
    const int digits = decimals < 0 ? -decimals : 0;
    // Starts at the first multiple of the step inside the range: 9.4 with a step of 0.5 starts at
    // 9.5. The small tolerance keeps the tick at the upper end when repeated addition overshoots
    // it slightly.
    for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9; t += step) {
      const int y = int(std::lround(YOf(t, plot)));
      p.setPen(QColor(225, 225, 225));
      p.drawLine(plot.left(), y, plot.right(), y);
      p.setPen(QColor(90, 90, 90));
      p.drawText(QRect(0, y - m.height() / 2, plot.left() - 6, m.height()), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(t, 'f', digits));
    }
  }
  p.setRenderHint(QPainter::Antialiasing);
  const TCategorySpan span = VisibleCategories(view);
  const double slot = span.Count > 0 ? double(plot.width()) / span.Count : 0;
  if (view.ChartType() == gcxct_row) {
    static const QColor colours[] = {QColor(79, 129, 189), QColor(192, 80, 77), QColor(155, 187, 89), QColor(128, 100, 162),
                                     QColor(75, 172, 198), QColor(247, 150, 70)};
    const double zero = YOf(0, plot);
    p.setPen(QColor(120, 120, 120));
    p.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
    for (int i = span.First; i < span.First + span.Count; ++i) {
      const QRectF bar = ValueRect(i);
      // A value of 0 has a rectangle with width but no height, which is not null, so its caption
      // is still drawn.
      if (bar.isNull()) continue;
      p.fillRect(bar, colours[i % 6]);
      p.setPen(QColor(90, 90, 90));
      const QRect caption(int(plot.left() + (i - span.First) * slot), plot.bottom() + 4, int(slot), m.height());
      p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, m.elidedText(view.Categories().value(i), Qt::ElideRight, int(slot)));
    }
    return;
  }
  // The column chart: a line with gaps at the empty values.
  QPen line(QColor::fromRgb(TQuarloCxChartView::ValuesColor), 1.5);
  p.setPen(line);
  QPainterPath path;
  // Tells whether the previous category had a value. After a gap the path moves instead of
  // drawing, so 1, 2, empty, 4 gives a line from 1 to 2 and a lone point at 4.
  bool open = false;
  for (int i = span.First; i < span.First + span.Count; ++i) {
    const auto& v = view.Values()[i];
    if (!v) {
      open = false;
      continue;
    }
    const QPointF point(plot.left() + (i - span.First + 0.5) * slot, YOf(*v, plot));
    if (open) path.lineTo(point);
    else path.moveTo(point);
    open = true;
  }
  // Has to come before the markers set a brush, since drawPath would fill the curve with it.
  p.drawPath(path);
  for (int i = span.First; i < span.First + span.Count; ++i) {
    const QRectF marker = ValueRect(i);
    if (marker.isNull()) continue;
    const bool focused = i == view.DataRowIndex();
    if (view.SquareMarkers()) {
      p.setPen(focused ? QColor(Qt::black) : QColor::fromRgb(TQuarloCxChartView::TitleColor));
      p.setBrush(focused ? QColor::fromRgb(TQuarloCxChartView::ValuesColor) : QColor(Qt::white));
      p.drawRect(marker.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (focused) {
      // Without smoothing, the one-pixel frame on whole coordinates stays sharp; smoothing is
      // switched on again afterwards.
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(QColor::fromRgb(TQuarloCxChartView::ValuesColor), 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(marker.toAlignedRect().adjusted(-1, -1, 1, 1));
      p.setRenderHint(QPainter::Antialiasing);
    }
  }
}

void TQuarloCxChart::mousePressEvent(QMouseEvent* e) {
  const int category = CategoryAt(e->position().toPoint());
  if (category >= 0) FQuarloChartView->ValueClick(category);
  QWidget::mousePressEvent(e);
}

bool TQuarloCxChart::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QString hint = FQuarloChartView->ValueHint(CategoryAt(help->pos()));
    if (hint.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), hint, this);
    return true;
  }
  return QWidget::event(e);
}
