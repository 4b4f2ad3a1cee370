// One grid level: focus, selection, filters, footer summaries, drawing, hints, the special
// editors and the stored views; the band views, the delegate and the footer row.
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>
#include <limits>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "base/SpellCheckSwitch.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "gui/grid/DLG_BaseEdit_Sep3Quarlo.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "gui/grid/QuarloCxGrid.h"
#include "gui/grid/QuarloCxBlobEdit.h"
#include "gui/grid/QuarloCxChart.h"
#include "ui/QuarloEditGlyphs.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Mask.h"
#include "platform/Registry.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/QuarloCxEdit.h"

namespace {
// The lowest byte is red, not blue: 0xEDDCD8 gives red D8, green DC and blue ED, a pale blue.
// Colour constants passed here must therefore be written in blue-green-red order.
QColor FromBGR(quint32 ABGR) { return QColor(int(ABGR & 0xFF), int((ABGR >> 8) & 0xFF), int((ABGR >> 16) & 0xFF)); }

// The half-open day range [From, To) of a relative date operator around the day Today.
bool RelativeDateRange(TcxFilterOperatorKind AOperator, TDateTime Today, double& From, double& To) {
  // A day number counts whole days, with the time of day as its fraction. Cutting the fraction
  // makes the ranges below start and end at midnight.
  const double t = std::floor(Today);
  // The weekday number runs from 1 for Sunday, so Monday gives (2 + 5) % 7 = 0 days back,
  // Wednesday (4 + 5) % 7 = 2 and Sunday (1 + 5) % 7 = 6. Sunday thus closes a week instead of
  // opening one.
  const double weekStart = t - double((DayOfWeek(t) + 5) % 7);  // Monday
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  DecodeDateTime(t, y, m, d, h, n, s, z);
  // Takes month numbers outside 1 to 12 and carries them into the year, so the cases below can
  // simply add to m or subtract from it. In January, m - 1 = 0 becomes December of the year
  // before; in December, m + 2 = 14 becomes February of the next year.
  auto monthStart = [](int year, int month) {
    while (month < 1) { month += 12; --year; }
    while (month > 12) { month -= 12; ++year; }
    TDateTime v = 0;
    TryEncodeDate(year, month, 1, v);
    return double(v);
  };
  auto yearStart = [](int year) {
    TDateTime v = 0;
    TryEncodeDate(year, 1, 1, v);
    return double(v);
  };
  // The two open-ended operators use infinity for the missing end, so the caller can apply the
  // same comparison, day >= From and day < To, to the whole set of ranges.
  const double inf = std::numeric_limits<double>::infinity();
  switch (AOperator) {
    case foYesterday: From = t - 1; To = t; return true;
    case foToday: From = t; To = t + 1; return true;
    case foTomorrow: From = t + 1; To = t + 2; return true;
    // The ranges counted in days leave today out. Last seven days run from t - 7 up to yesterday,
    // and the next seven run from t + 1 to t + 7, because To itself is not part of the range.
    case foLast7Days: From = t - 7; To = t; return true;
    case foLastWeek: From = weekStart - 7; To = weekStart; return true;
    case foLast14Days: From = t - 14; To = t; return true;
    // Week ranges are counted from the Monday of the current week and leave that week out. If it
    // starts on day 100, the last two weeks are 86 to 99 and the next two are 107 to 120.
    case foLastTwoWeeks: From = weekStart - 14; To = weekStart; return true;
    case foLast30Days: From = t - 30; To = t; return true;
    case foLastMonth: From = monthStart(y, m - 1); To = monthStart(y, m); return true;
    case foLastYear: From = yearStart(y - 1); To = yearStart(y); return true;
    case foInPast: From = -inf; To = t; return true;
    case foThisWeek: From = weekStart; To = weekStart + 7; return true;
    case foThisMonth: From = monthStart(y, m); To = monthStart(y, m + 1); return true;
    case foThisYear: From = yearStart(y); To = yearStart(y + 1); return true;
    case foNext7Days: From = t + 1; To = t + 8; return true;
    case foNextWeek: From = weekStart + 7; To = weekStart + 14; return true;
    case foNext14Days: From = t + 1; To = t + 15; return true;
    case foNextTwoWeeks: From = weekStart + 7; To = weekStart + 21; return true;
    case foNext30Days: From = t + 1; To = t + 31; return true;
    case foNextMonth: From = monthStart(y, m + 1); To = monthStart(y, m + 2); return true;
    case foNextYear: From = yearStart(y + 1); To = yearStart(y + 2); return true;
    case foInFuture: From = t + 1; To = inf; return true;
    // False means that the operator is no relative date; From and To are then left as they were.
    // RecordPassesFilter uses this answer to choose between the day test and the comparison with
    // the stored value.
    default: return false;
  }
}

// Accepts the comma as well as the point as decimal sign: "3,5" reads as 3.5. A text with both,
// such as "1.234,5", turns into "1.234.5" and is no number. Callers must look at the result first,
// since AValue is zero after a failure.
bool NumberOf(const QString& AText, double& AValue) {
  QString t = AText.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  AValue = t.toDouble(&ok);
  return ok && !t.isEmpty();
}

// Compares as numbers when both texts are numbers, otherwise as text without regard to case. "10"
// is therefore greater than "9", which plain text order would turn round, and "abc" equals "ABC".
// An empty value is no number, so it is compared as text and sorts before a non-empty one.
int CompareValues(const QString& A, const QString& B) {
  double a = 0, b = 0;
  if (NumberOf(A, a) && NumberOf(B, b)) return a < b ? -1 : (a > b ? 1 : 0);
  return A.compare(B, Qt::CaseInsensitive);
}

bool LikeMatch(const QString& AValue, const QString& APattern) {
  QString rx = QRegularExpression::escape(APattern);
  rx.replace(QStringLiteral("%"), QStringLiteral(".*")).replace(QStringLiteral("_"), QStringLiteral("."));
  // The anchors make the pattern cover the whole value and not just a part of it: "a_c" takes
  // "abc" and "ABC" but not "abcd". The second option lets a dot match a line break too, which
  // matters for values of several lines.
  return QRegularExpression(QStringLiteral("\\A") + rx + QStringLiteral("\\z"), QRegularExpression::CaseInsensitiveOption |
                                                                                      QRegularExpression::DotMatchesEverythingOption)
      .match(AValue)
      .hasMatch();
}

// Caption uses the operator's number as the index into this table. The entries must keep the order
// of the enumeration and reach as far as foNotInList; a new operator placed before that one needs
// its text at the same position here.
const char* const kOperatorTexts[] = {"=", "<>", "<", "<=", ">", ">=", "like", "not like", "between", "not between",
                                      "in", "not in"};
}  // namespace

// --- free helpers ----------------------------------------------------------------------------------

QList<TcxFilterOperatorKind> DateFilterOperators(bool ARemoveSpecialDateFilters) {
  // Walks the relative date operators in the order of their enumeration and drops the unwanted
  // ones, so the result keeps that order. With ARemoveSpecialDateFilters set, foInPast and
  // foInFuture are what remains of the operators RelativeDateRange knows.
  QList<TcxFilterOperatorKind> result;
  // These operators are left out whatever the argument says. RelativeDateRange still evaluates
  // them, so a stored filter that uses one of them keeps working although the list does not offer
  // it.
  static const TcxFilterOperatorKind always[] = {foTomorrow, foLast14Days, foLastTwoWeeks, foLast30Days, foNext7Days,
                                                 foNextWeek, foNext14Days, foNextTwoWeeks, foNext30Days, foNextMonth,
                                                 foNextYear};
  static const TcxFilterOperatorKind special[] = {foYesterday, foToday, foLast7Days, foLastWeek, foLastMonth,
                                                  foLastYear, foThisWeek, foThisMonth, foThisYear};
  for (int k = foYesterday; k <= foInFuture; ++k) {
    const auto op = TcxFilterOperatorKind(k);
    if (std::find(std::begin(always), std::end(always), op) != std::end(always)) continue;
    if (ARemoveSpecialDateFilters && std::find(std::begin(special), std::end(special), op) != std::end(special)) continue;
    result << op;
  }
  return result;
}

// Builds a number format with a part for positive and a part for negative results. A sum over a
// field with two decimals gives "SUM=0.00;SUM=-0.00". A count has neither prefix nor decimals,
// whatever the field's type.
QString FooterSummaryFormat(TQuarloCxSummaryKind AKind, const TGClass_FieldDef& AField) {
  if (AKind == gcx_skCount || AKind == gcx_skNone) return QStringLiteral("0");
  QString number;
  if (AField.IsDouble()) {
    const int decimals = AField.ValidateOptions ? AField.ValidateOptions->ValidateFloatMaxDec() : 0;
    number = QStringLiteral("0.") + QString(decimals, u'0');
    // Without decimals the format must lose its point as well, since the line above would have
    // left "0." with nothing behind it.
    if (decimals == 0) number = QStringLiteral("0");
  } else {
    // The average of whole numbers is seldom whole itself, so it gets two decimals: 1 and 2
    // average to 1.50. Sum, minimum and maximum of such a field stay whole.
    number = AKind == gcx_skAverage ? QStringLiteral("0.00") : QStringLiteral("0");
  }
  QString prefix;
  switch (AKind) {
    case gcx_skSum: prefix = QStringLiteral("SUM="); break;
    case gcx_skMin: prefix = QStringLiteral("MIN="); break;
    case gcx_skMax: prefix = QStringLiteral("MAX="); break;
    default: prefix = QStringLiteral("AVG="); break;
  }
  // The part after the semicolon replaces the first one completely for negative numbers. Prefix
  // and minus sign therefore have to be written out again in it, or a negative sum would lose its
  // "SUM=".
  return prefix + number + u';' + prefix + u'-' + number;
}

QString TimeStampDisplayText(TDateTime AValue) {
  // Zero stands for a time stamp that is not set and is shown as nothing, not as the first day of
  // the calendar.
  if (AValue == 0) return {};
  const TFormatSettings& format = FormatSettings();
  QString text = FormatDateTime(format.ShortDateFormat + u' ' + format.LongTimeFormat, AValue);
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  // Milliseconds are added when there are some, with a colon in front: 250 of them append ":250"
  // to the time. The quotes in the format keep that colon literal, so it is not replaced by the
  // time separator of the settings.
  if (DecodeDateTime(AValue, y, m, d, h, n, s, z) && z != 0) text += FormatDateTime(QStringLiteral("\":\"zzz"), AValue);
  return text;
}

// Writes the marker "QCXF", a byte 1 and the number of conditions, then for each condition its
// field name, operator byte, value and display value. FromBytes reads exactly this order and
// refuses anything else, so the two must be changed together; stored views hold these bytes as hex
// text.
QByteArray TQuarloCxFilterCriteria::ToBytes() const {
  QByteArray bytes;
  auto putText = [&bytes](const QString& S) {
    // The length in front of a text counts its UTF-8 bytes, not its characters. A single "é" is
    // stored with length 2, and a length taken from the QString would make the reader stop in the
    // middle of a text.
    const QByteArray utf8 = S.toUtf8();
    const quint32 n = quint32(utf8.size());
    // The lowest byte goes first, whatever the byte order of the machine: a length of 300 is
    // written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) bytes.append(char((n >> (8 * i)) & 0xFF));
    bytes.append(utf8);
  };
  bytes.append("QCXF", 4);
  bytes.append(char(1));
  const quint32 count = quint32(Conditions.size());
  for (int i = 0; i < 4; ++i) bytes.append(char((count >> (8 * i)) & 0xFF));
  for (const TQuarloCxFilterCondition& c : Conditions) {
    putText(c.FieldName);
    bytes.append(char(c.Operator));
    putText(c.Value);
    putText(c.DisplayValue);
  }
  return bytes;
}

// Reads what ToBytes wrote and throws at the first thing that does not fit, so the caller gets
// either a complete filter or none. The position moves forward after a successful size check and
// thus stays within the data.
TQuarloCxFilterCriteria TQuarloCxFilterCriteria::FromBytes(const QByteArray& ABytes) {
  qsizetype pos = 0;
  // "The stored filter of the grid view is damaged."
  auto fail = [] { throw EQuarloError::CreateRes(31060); };
  auto getU32 = [&]() {
    if (ABytes.size() - pos < 4) fail();
    quint32 v = 0;
    // The cast to quint8 comes first because char may be signed. A byte such as 0x90 would
    // otherwise widen to a negative number and set the upper bits of the result.
    for (int i = 0; i < 4; ++i) v |= quint32(quint8(ABytes[pos + i])) << (8 * i);
    pos += 4;
    return v;
  };
  auto getText = [&]() {
    const quint32 n = getU32();
    // The comparison is made in 64 bits, so that a length close to the 32-bit limit is compared by
    // its true value and is not wrapped or taken as negative.
    if (quint64(ABytes.size() - pos) < n) fail();  // checked before anything is taken
    const QString s = QString::fromUtf8(ABytes.mid(pos, qsizetype(n)));
    pos += qsizetype(n);
    return s;
  };
  // The size is tested first, since the expressions behind it read the byte at position 4, which
  // must exist.
  if (ABytes.size() < 5 || ABytes.left(4) != "QCXF" || ABytes[4] != char(1)) fail();
  pos = 5;
  const quint32 count = getU32();
  // A rough limit that rejects an absurd count before the loop starts. A condition takes at least
  // 13 bytes: three lengths of 4 and the operator. A count above the number of bytes cannot be
  // true, and smaller wrong counts end in the size checks of the loop.
  if (count > quint32(ABytes.size())) fail();
  TQuarloCxFilterCriteria result;
  for (quint32 i = 0; i < count; ++i) {
    TQuarloCxFilterCondition c;
    c.FieldName = getText();
    if (pos >= ABytes.size()) fail();
    const quint8 op = quint8(ABytes[pos++]);
    // The byte is checked before it becomes an operator, because the conversion itself would
    // accept a number beyond the last operator of the enumeration.
    if (op > foInFuture) fail();
    c.Operator = TcxFilterOperatorKind(op);
    c.Value = getText();
    c.DisplayValue = getText();
    result.Conditions << c;
  }
  // Bytes left over after the last condition mean that count and content do not agree, so the
  // whole filter is refused.
  if (pos != ABytes.size()) fail();
  return result;
}

// Gives the filter as readable text. One condition stands alone as "A = 1"; two become "(A = 1)
// AND (B = 2)". The display value is preferred, and the compared value steps in when there is
// none.
QString TQuarloCxFilterCriteria::Caption() const {
  QStringList parts;
  for (const TQuarloCxFilterCondition& c : Conditions) {
    const QString shown = c.DisplayValue.isEmpty() ? c.Value : c.DisplayValue;
    // The table of operator texts ends with foNotInList. The relative date operators lie behind it
    // and must not index it; for them the caption shows just the field name and the value.
    if (c.Operator <= foNotInList)
      parts << c.FieldName + u' ' + QString::fromLatin1(kOperatorTexts[c.Operator]) + u' ' + shown;
    else
      parts << c.FieldName + u' ' + shown;
  }
  return parts.size() > 1 ? u'(' + parts.join(QStringLiteral(") AND (")) + u')' : parts.join(QString());
}

// Packs the stored bytes into text with a prefix of four characters. FilterFromHex cuts off just
// as many, so the prefix must keep its length. An empty filter is written too: 9 bytes, which make
// 18 digits behind the prefix.
QString FilterToHex(const TQuarloCxFilterCriteria& ACriteria) {
  return QStringLiteral("Hex:") + QString::fromLatin1(ACriteria.ToBytes().toHex().toUpper());
}

// Returns false for text that holds no readable filter instead of throwing. The criteria are
// assigned after FromBytes has returned, so on failure the caller's filter keeps its old content.
bool FilterFromHex(const QString& AHex, TQuarloCxFilterCriteria& ACriteria) {
  // Six characters are the prefix and one pair of digits, the least that can hold a byte. The
  // prefix is skipped without being compared.
  if (AHex.size() < 6) return false;
  const QString digits = AHex.mid(4);
  // Asks for complete pairs of hex digits. QByteArray::fromHex skips characters that are no
  // digits, so without this test damaged text would turn into different bytes without notice.
  static const QRegularExpression hex(QStringLiteral("\\A(?:[0-9A-Fa-f]{2})+\\z"));
  if (!hex.match(digits).hasMatch()) return false;
  try {
    ACriteria = TQuarloCxFilterCriteria::FromBytes(QByteArray::fromHex(digits.toLatin1()));
    return true;
  } catch (const EQuarloError&) {
    return false;
  }
}

// --- focus and selection ----------------------------------------------------------------------------

int TQuarloCxTableView::FocusedQuarloRecordIndex() const {
  // Reads the row from the selection model of the main view. An invalid current index has row -1,
  // so "nothing focused" looks the same as "no data source" or "no selection model".
  return FDataSource ? FMainView->selectionModel() ? FMainView->selectionModel()->currentIndex().row() : -1 : -1;
}

// Group rows are refused, because the focus rests on data rows. The old selection is cleared
// before SetCurrent runs, so an index beyond the last row ends with nothing selected while the
// current cell stays where it was.
void TQuarloCxTableView::SetFocusedQuarloRecordIndex(int AIndex) {
  if (AIndex == FocusedQuarloRecordIndex() || (FDataSource && FDataSource->IsGroupRow(AIndex))) return;
  FMainView->clearSelection();
  SetCurrent(AIndex, qMax(0, FocusedColumn()));
}

TGClass_Record* TQuarloCxTableView::FocusedQuarloRecord() const {
  return FDataSource ? FDataSource->GetRecordHandle(FocusedQuarloRecordIndex()) : nullptr;
}

int TQuarloCxTableView::FocusedColumn() const {
  return FDataSource && FMainView->selectionModel() ? FMainView->selectionModel()->currentIndex().column() : -1;
}

// Columns of the view and fields of the table are numbered separately. The data source translates
// between them, so a column number must not be passed where a field index is expected.
int TQuarloCxTableView::FocusedFieldIndex() const {
  return FDataSource ? FDataSource->FieldIndexOfColumn(FocusedColumn()) : -1;
}

// Moves the focus to a field within the focused row, or to row 0 if there is none. A hidden column
// is shown first, because the views cannot scroll to it or focus it while it is hidden.
void TQuarloCxTableView::SetFocusedFieldIndex(int AFieldIndex) {
  if (AFieldIndex == -1 || !FDataSource) return;
  const int column = FDataSource->ColumnOfField(AFieldIndex);
  if (column < 0) return;
  // The flag keeps FocusedRowChanged and FocusedColumnChanged from validating, posting and raising
  // events during this move. Its old value is restored rather than set to false, so a caller that
  // had set it itself stays protected.
  const bool ignore = FIgnoreFocusChange;
  FIgnoreFocusChange = true;
  SetColumnVisibleAt(column, true);
  SetCurrent(qMax(0, FocusedQuarloRecordIndex()), column);
  FIgnoreFocusChange = ignore;
}

TGClass_FieldDef* TQuarloCxTableView::FocusedField() const { return FieldDef(FocusedFieldIndex()); }
QString TQuarloCxTableView::MasterRecordKey() const { return FDataSource ? FDataSource->MasterKey() : QString(); }

// Goes by the order of the data source and does not skip rows that the filter hides. The first
// record and a record that is not found both give null.
TGClass_Record* TQuarloCxTableView::GetPreviousQuarloRecord(TGClass_Record* ARecord) const {
  if (!FDataSource || !ARecord) return nullptr;
  const int index = FDataSource->IndexOfRecord(ARecord);
  return index > 0 ? FDataSource->GetRecordHandle(index - 1) : nullptr;
}

// Common path for moving the focus by code. Rows out of range and group rows are ignored, while a
// column out of range falls back to column 0. Moving the current index may call FocusedRowChanged,
// which can post or cancel an edit.
void TQuarloCxTableView::SetCurrent(int ARow, int AColumn) {
  if (!FDataSource || ARow < 0 || ARow >= FDataSource->rowCount() || FDataSource->IsGroupRow(ARow)) return;
  if (AColumn < 0 || AColumn >= ColumnCount()) AColumn = 0;
  const QModelIndex index = FDataSource->index(ARow, AColumn);
  TQuarloCxBandView* view = ViewOfColumn(AColumn);
  // Taken before the current index changes, since that change can open or close an editor and move
  // the keyboard focus. The grid takes the focus if it had it already or if no widget of the
  // application has it.
  const bool hadFocus = FFixedView->hasFocus() || FMainView->hasFocus() || QApplication::focusWidget() == nullptr ||
                        (ActiveEditor() && ActiveEditor()->hasFocus());
  FMainView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view->scrollTo(index);
  // The column may lie in the other band, so the focus moves to the band that shows it. An open
  // editor keeps the focus, because taking it away would end the input.
  if (hadFocus && view->isVisible() && !view->hasFocus() && !(ActiveEditor() && ActiveEditor()->isVisible()))
    view->setFocus();
}

// Adds to the list it is given and returns the length of the whole list, including records that
// were in it before. Pass an empty list to get the number of selected records.
int TQuarloCxTableView::GetSelectedRecords(QList<TGClass_Record*>& ASelected) const {
  if (!FDataSource || !FMainView->selectionModel()) return 0;
  QModelIndexList rows = FMainView->selectionModel()->selectedRows();
  // The selection model returns rows in the order they were selected. Sorting makes the result
  // follow the rows of the data source instead.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  for (const QModelIndex& index : rows)
    if (const int group = FDataSource->GroupOfRow(index.row()); group >= 0) {
      // A selected group row stands for every record of its group.
      for (int r : FDataSource->GroupRows()[group].Rows)
        if (TGClass_Record* record = FDataSource->GetRecordHandle(r); record && !ASelected.contains(record)) ASelected << record;
    } else if (TGClass_Record* record = FDataSource->GetRecordHandle(index.row()); record && !ASelected.contains(record)) {
      ASelected << record;
    }
  return int(ASelected.size());
}

// Copies the selection of the view into the flag kept in the records. The old flags are cleared
// first, so that records selected earlier do not stay marked.
int TQuarloCxTableView::SetSelectedRecordsFlag() {
  if (!QuarloTable()) return 0;
  QuarloTable()->GetTableData()->UnSelectAll();
  QList<TGClass_Record*> selected;
  GetSelectedRecords(selected);
  for (TGClass_Record* record : selected) record->RecordSelected = true;
  return int(selected.size());
}

// Collects the records that pass the filter, not those it hides. Like GetSelectedRecords it
// appends and returns the length of the whole list. Records in a collapsed group still count,
// because RowFiltered answers for the filter alone.
int TQuarloCxTableView::GetFilteredRecords(QList<TGClass_Record*>& AFiltered) const {
  if (!FDataSource) return int(AFiltered.size());
  const int rows = FDataSource->rowCount();
  for (int r = 0; r < rows; ++r)
    if (!RowFiltered(r))
      if (TGClass_Record* record = FDataSource->GetRecordHandle(r)) AFiltered << record;
  return int(AFiltered.size());
}

bool TQuarloCxTableView::MultiSelect() const { return FMainView->selectionMode() == QAbstractItemView::ExtendedSelection; }

// Both bands show the same rows and share their selection, so they must have the same mode.
// Otherwise the result of a click would depend on the band it falls into.
void TQuarloCxTableView::SetMultiSelect(bool AValue) {
  for (TQuarloCxBandView* view : {FFixedView, FMainView})
    view->setSelectionMode(AValue ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Runs after the current row has changed. It first settles the edit of the row that was left, then
// brings the detail levels in line, and after that informs the charts and the owner. The order
// matters: a refused post sends the focus back and nothing else must have reacted by then.
void TQuarloCxTableView::FocusedRowChanged(int APreviousRow, int ACurrentRow) {
  if (FIgnoreFocusChange || FInBuildColumns || !FDataSource) return;
  TGClass_Record* current = FDataSource->GetRecordHandle(ACurrentRow);
  if (FEditRecord && FEditRecord != current) {
    // A new row in which nothing was entered is dropped without a message. A changed row is
    // posted, and if the post fails the focus returns to it, so the user can correct the entry.
    if (UntouchedNewRow()) {
      CancelEdit();
    } else if (FEditModified && !PostEdit()) {
      // Going back is itself a change of row. Without the flag this method would be entered again
      // and would try to post the same record once more. The row is looked up anew, as the record
      // may have moved.
      FIgnoreFocusChange = true;
      const int back = FDataSource->IndexOfRecord(FEditRecord);
      SetCurrent(back >= 0 ? back : APreviousRow, qMax(0, FocusedColumn()));
      FIgnoreFocusChange = false;
      return;
    }
  }
  SyncDetails();
  // A request to skip one notification, used up here. The details have been brought in line
  // already, so they follow the new row even when charts and owner are not told.
  if (FSkipSenselessRowChangeAfterAppend) {
    FSkipSenselessRowChangeAfterAppend = false;
    return;
  }
  // A chart counts the rows that pass the filter, so the row of the view is converted first. The
  // chart is addressed here if it takes its data from this level.
  if (TQuarloCxChartView* chart = FParentGrid->ColumnChartView(); chart && chart->DataController() == this)
    chart->SetDataRowIndex(DataRowIndexOfRow(ACurrentRow));
  if (TGClass_Record* record = FocusedQuarloRecord()) {
    if (TQuarloCxChartView* chart = FParentGrid->RowChartView(); chart && FParentGrid->FocusedQuarloTableView() == this)
      chart->SetQuarloRecordIndex(record->RecordIndex());
    // What a combo column offers can depend on the record, so the lists are built again for the
    // newly focused one. Without a handler there is no such dependence and the lists stay as they
    // are.
    if (FParentGrid->GGrid_OnDictionaryRestriction)
      for (int c = 0; c < ColumnCount(); ++c) RefreshDictionaryItems(record, c, true);
    if (FParentGrid->GGrid_OnFocusedRecordChanged)
      FParentGrid->GGrid_OnFocusedRecordChanged(this, QuarloTable(), record, FocusedFieldIndex());
  }
}

// Validates the field that was left before the owner hears of the new one. If the check fails, the
// error is shown, and neither the event nor the rebuilding of the chart takes place.
void TQuarloCxTableView::FocusedColumnChanged(int APreviousColumn, int ACurrentColumn, int ARow) {
  Q_UNUSED(ARow);
  if (FIgnoreFocusChange || FInBuildColumns || !FDataSource) return;
  // Skips one notification and resets itself, so the next change of column is handled normally
  // again.
  if (FSkipFocusedItemChangedOnNewRecord) {
    FSkipFocusedItemChangedOnNewRecord = false;
    return;
  }
  TGClass_Record* record = FocusedQuarloRecord();
  if (!record || APreviousColumn == ACurrentColumn) return;
  const int left = FDataSource->FieldIndexOfColumn(APreviousColumn);
  if (left >= 0 && !ValidateCell(record, left)) {
    ShowCellError(record, left);
    return;
  }
  if (FParentGrid->GGrid_OnFocusedItemChanged)
    FParentGrid->GGrid_OnFocusedItemChanged(this, QuarloTable(), record, FDataSource->FieldIndexOfColumn(ACurrentColumn));
  if (TQuarloCxChartView* chart = FParentGrid->ColumnChartView(); chart && chart->DataController() == this) chart->BuildGraph();
}

// Position of a row among those that pass the filter, or -1 if it does not pass itself. With row 1
// of five filtered out, row 3 has index 2. The rows before it are counted on each call, so the
// cost grows with the row number.
int TQuarloCxTableView::DataRowIndexOfRow(int ARow) const {
  if (!FDataSource || ARow < 0 || ARow >= FDataSource->rowCount() || RowFiltered(ARow)) return -1;
  int n = 0;
  for (int r = 0; r < ARow; ++r) n += RowFiltered(r) ? 0 : 1;
  return n;
}

void TQuarloCxTableView::BandViewFocused() { FParentGrid->SetFocusedQuarloTableView(this); }

// Goes down through the nested levels. A detail first gets its new master record, then filter and
// summaries, since these work on the rows belonging to that master. Its own details follow last,
// because they depend on the row focused in it.
void TQuarloCxTableView::SyncDetails() {
  for (TQuarloCxTableView* detail : FDetails) {
    if (!detail->FDataSource) continue;
    detail->FDataSource->SetMasterRecordIndex(FocusedQuarloRecordIndex());
    detail->ApplyFilter();
    detail->CalculateSummaries();
    detail->FFooter->update();
    detail->SyncDetails();
  }
}

// --- filters -----------------------------------------------------------------------------------------

void TQuarloCxTableView::SetFilter(const QString& AFieldName, TcxFilterOperatorKind AOperator, const QString& AValue,
                                   const QString& ADisplayValue) {
  const int column = ColumnOfFieldName(AFieldName);
  if (column < 0) return;
  TQuarloCxFilterCondition condition;
  // The name is taken from the field definition and not from the caller. Filters set with
  // different spellings of one field thus become equal, which the list of recent filters below
  // relies on.
  condition.FieldName = FDataSource->FieldDefOfColumn(column)->Field_Name();
  condition.Operator = AOperator;
  condition.Value = AValue;
  condition.DisplayValue = ADisplayValue;
  // The new condition replaces the earlier ones, it does not narrow them further.
  FFilter.Conditions = {condition};
  FFilterActive = true;
  // An equal filter is taken out before it is put in front, so using a filter again moves it to
  // the top instead of listing it twice. The list is then cut from its old end to ten entries.
  FMRUFilters.removeAll(FFilter);
  FMRUFilters.prepend(FFilter);
  while (FMRUFilters.size() > 10) FMRUFilters.removeLast();
  ApplyFilter();
}

// Drops the conditions but keeps the list of recent filters. SetFilterActive(false), in contrast,
// leaves the conditions in place, so that the same filter can be switched on again.
void TQuarloCxTableView::ClearFilter() {
  FFilter.Conditions.clear();
  FFilterActive = false;
  ApplyFilter();
}

void TQuarloCxTableView::SetFilterActive(bool AValue) {
  FFilterActive = AValue;
  ApplyFilter();
}

// Answers for the level that has the focus, whichever level is asked. This object speaks for
// itself when no level is focused.
bool TQuarloCxTableView::State_HasActiveFilter() const {
  const TQuarloCxTableView* view = FParentGrid->FocusedQuarloTableView();
  if (!view) view = this;
  return view->FFilterActive && !view->FFilter.IsEmpty();
}

QString TQuarloCxTableView::ActiveFilterCaption() const {
  if (!FFilterActive || FFilter.IsEmpty()) return {};
  QString caption = FFilter.Caption();
  // Brackets are removed wherever they stand, so "(A = 1) AND (B = 2)" becomes "A = 1 AND B = 2".
  // Brackets inside a field name or value disappear as well, which makes this text fit for display
  // and not for reading back.
  caption.remove(u'(').remove(u')');
  return caption;
}

// The owner's handler is asked first, and even if the filter is switched off; it can reject a
// record but cannot override the conditions. The conditions are joined by AND, so the first one
// that fails decides.
bool TQuarloCxTableView::RecordPassesFilter(TGClass_Record* ARecord) {
  if (!ARecord) return true;
  if (FParentGrid->GGrid_OnFilterRecord) {
    bool allow = true;
    FParentGrid->GGrid_OnFilterRecord(this, ARecord, allow);
    if (!allow) return false;
  }
  if (!FFilterActive) return true;
  for (const TQuarloCxFilterCondition& c : FFilter.Conditions) {
    const int field = QuarloTable()->FindFieldIndex(c.FieldName);
    // A condition on a field this table does not have is passed over, so a filter kept from
    // another structure does not hide the whole table.
    if (field < 0) continue;
    const QString value = ARecord->GetValue(field);
    bool pass = true;
    double from = 0, to = 0;
    // The call answers two questions: whether the operator is a relative date and, if so, which
    // days it covers now. As the range is worked out at each test, a stored filter for "today"
    // moves along with the calendar.
    if (RelativeDateRange(c.Operator, Date(), from, to)) {
      // An empty value is no date and fails here. Without this line the open lower end of foInPast
      // could let it through as a very early day.
      if (value.isEmpty()) return false;
      // The time of day is cut off, so a value of today at 23:59 still counts as today.
      const double day = std::floor(ARecord->GetValueDate(field));
      pass = day >= from && day < to;
    } else {
      // Range and list operators keep their operands in one text, separated by semicolons, for
      // example "10;20". An operand therefore cannot contain a semicolon itself.
      const QStringList parts = c.Value.split(u';');
      switch (c.Operator) {
        case foEqual: pass = CompareValues(value, c.Value) == 0; break;
        case foNotEqual: pass = CompareValues(value, c.Value) != 0; break;
        case foLess: pass = CompareValues(value, c.Value) < 0; break;
        case foLessEqual: pass = CompareValues(value, c.Value) <= 0; break;
        case foGreater: pass = CompareValues(value, c.Value) > 0; break;
        case foGreaterEqual: pass = CompareValues(value, c.Value) >= 0; break;
        case foLike: pass = LikeMatch(value, c.Value); break;
        case foNotLike: pass = !LikeMatch(value, c.Value); break;
        case foBetween:
        case foNotBetween: {
          // Both limits belong to the range: with "10;20" the values 10 and 20 pass. Without
          // exactly two parts nothing is inside the range, so foBetween rejects such a record and
          // foNotBetween accepts it.
          const bool in = parts.size() == 2 && CompareValues(value, parts[0]) >= 0 && CompareValues(value, parts[1]) <= 0;
          pass = c.Operator == foBetween ? in : !in;
          break;
        }
        case foInList:
        case foNotInList: {
          bool in = false;
          for (const QString& p : parts) in = in || CompareValues(value, p) == 0;
          pass = c.Operator == foInList ? in : !in;
          break;
        }
        default: break;
      }
    }
    if (!pass) return false;
  }
  return true;
}

// Brings rows, order, footer and chart in line with the current filter. With grouping the group
// rows are built again; without it the rows are ordered and then hidden. Code that changes the
// filter, the grouping or the stored view ends with this call.
void TQuarloCxTableView::ApplyFilter() {
  if (!FDataSource) return;
  if (FGroupLayout || !FGroupIndexes.isEmpty()) RebuildGroupRows();
  // Read after the rebuild and not before it, so the plain path follows the layout that the
  // rebuild has left behind.
  if (!FGroupLayout) {
    // Order comes before hiding, because a row is hidden by its number. Hiding first would leave
    // the mark on a number that belongs to another record after sorting.
    if (FRowsSorted || !SortedColumns().isEmpty()) ApplyRowOrder();
    HideFilteredRows();
  }
  // The summaries use the records that RowFiltered lets through, so they must wait until the rows
  // have been hidden or grouped.
  CalculateSummaries();
  FFooter->update();
  if (TQuarloCxChartView* chart = FParentGrid->ColumnChartView(); chart && chart->DataController() == this) chart->BuildGraph();
}

void TQuarloCxTableView::HideFilteredRows() {
  const int rows = FDataSource->rowCount();
  // With no active filter and no handler nothing is to be hidden, and the loop shows rows again
  // that an earlier filter had hidden. The records need not be tested in that case.
  const bool filtering = FFilterActive || FParentGrid->GGrid_OnFilterRecord;
  for (int r = 0; r < rows; ++r) {
    const bool hide = filtering && !RecordPassesFilter(FDataSource->GetRecordHandle(r));
    // The state is changed just where it differs, which spares the views needless layout work on
    // long tables. Both bands are set together, or their rows would no longer stand side by side.
    if (FMainView->isRowHidden(r) != hide) {
      FMainView->setRowHidden(r, hide);
      FFixedView->setRowHidden(r, hide);
    }
  }
}

// Reads the outcome of the last filter run and does not test the record again. After a change to
// the filter or to a record the answer is current once ApplyFilter has run.
bool TQuarloCxTableView::RowFiltered(int ARow) const {
  // With group rows shown a row may also be hidden by a collapsed group: the filter's own
  // answer counts then (a group row is no data row).
  if (FGroupLayout) return ARow < 0 || ARow >= FGroupRowPasses.size() || !FGroupRowPasses[ARow];
  return FMainView->isRowHidden(ARow);
}

// An empty list means that the column holds no dates and so has no relative date filters to offer.
QList<TcxFilterOperatorKind> TQuarloCxTableView::ColumnDateFilterOperators(int AColumn) const {
  const TVAL_VType type = ColumnVType(AColumn);
  if (type != VPxDate && type != VPxDateTime) return {};
  return DateFilterOperators(RemoveSpecialDateFilters);
}

// --- footer ------------------------------------------------------------------------------------------

bool TQuarloCxTableView::FooterVisible() const { return !FFooter->isHidden(); }
void TQuarloCxTableView::SetFooterVisible(bool AValue) {
  FFooter->setVisible(AValue);
  CalculateSummaries();
}

void TQuarloCxTableView::AddFooterSummary(int AFieldIndex, TQuarloCxSummaryKind AKind) {
  TQuarloCxFooterSummary summary;
  summary.FieldIndex = AFieldIndex;
  summary.Kind = AKind;
  FSummaries << summary;
  CalculateSummaries();
  FFooter->update();
}

// Works out one text for each entry of FSummaries, in the same order; FooterText pairs the two
// lists by position. Even an entry without a kind adds an empty text, or the later ones would move
// to the wrong columns.
void TQuarloCxTableView::CalculateSummaries() {
  FSummaryTexts.clear();
  if (!FDataSource) return;
  QList<TGClass_Record*> records;
  if (!FSummaries.isEmpty()) GetFilteredRecords(records);
  for (TQuarloCxFooterSummary& summary : FSummaries) {
    TGClass_FieldDef* field = FieldDef(summary.FieldIndex);
    double sum = 0, minimum = 0, maximum = 0;
    int count = 0;
    for (TGClass_Record* record : records) {
      const QVariant value = FDataSource->GetValue(record, summary.FieldIndex);
      // Empty values are left out completely. For 4, empty and 8 the count is 2, the average 6 and
      // the minimum 4; counted as zero, the empty one would change all three.
      if (value.isNull()) continue;
      const double v = value.toDouble();
      // The first value found sets both limits. Starting from the initial zero instead would give
      // a minimum of 0 for values that are all positive, and a maximum of 0 for values that are
      // all negative.
      if (count == 0 || v < minimum) minimum = v;
      if (count == 0 || v > maximum) maximum = v;
      sum += v;
      ++count;
    }
    double result = 0;
    switch (summary.Kind) {
      case gcx_skSum: result = sum; break;
      case gcx_skMin: result = minimum; break;
      case gcx_skMax: result = maximum; break;
      case gcx_skCount: result = count; break;
      // With no values there is nothing to divide by, and the average is shown as 0.
      case gcx_skAverage: result = count ? sum / count : 0; break;
      default: break;
    }
    if (field && field->FieldTypeNumeric()) summary.Format = FooterSummaryFormat(summary.Kind, *field);
    else summary.Format = QStringLiteral("0");
    FSummaryTexts << (summary.Kind == gcx_skNone ? QString() : FormatFloat(summary.Format, result));
  }
}

// Finds the text by the field behind the column. If a field has several summaries, the first one
// in the list is shown. The second bound covers the time when the texts have been cleared and not
// yet worked out again.
QString TQuarloCxTableView::FooterText(int AColumn) const {
  const int field = FDataSource ? FDataSource->FieldIndexOfColumn(AColumn) : -1;
  for (int i = 0; i < FSummaries.size() && i < FSummaryTexts.size(); ++i)
    if (FSummaries[i].FieldIndex == field) return FSummaryTexts[i];
  return {};
}

// --- drawing and hints --------------------------------------------------------------------------------

TQuarloCxTableView::TCellLook TQuarloCxTableView::CellLook(int ARow, int AColumn, bool ASelected, const QFont& ABaseFont) {
  // Collects how a cell is to be drawn, without drawing it: first the standard colours, then the
  // wishes of the owner's handlers, then the comment marker. A handler can therefore override even
  // the background of a selected cell.
  TCellLook look;
  const bool odd = ARow % 2 == 1;
  const bool fixed = AColumn < FFixedEditCols;
  if (ASelected)
    look.Background = FromBGR(0xEDDCD8);
  else if (fixed)
    look.Background = FromBGR(odd ? 0xDBF5FF : 0xF0FBFF);
  else
    look.Background = FromBGR(odd ? 0xF4F4F4 : 0xFFFFFF);
  TGClass_Record* record = FDataSource->GetRecordHandle(ARow);
  const int field = FDataSource->FieldIndexOfColumn(AColumn);
  // Black text tells the user that the cell can be edited now. Outside data-edit mode, or where
  // editing is not allowed, the cell gets the colour of disabled text.
  look.Text = FParentGrid->DataEditMode() && State_CanEditCell(record, field)
                  ? QColor(Qt::black)
                  : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
  look.Font = ABaseFont;
  look.FontName = ABaseFont.family();
  TGClass_FieldDef* def = FieldDef(field);
  if (record && FParentGrid->GGrid_OnCellDrawOptions) {
    FParentGrid->GGrid_OnCellDrawOptions(this, record, def, field, odd, look.Background, look.Text, look.FontName, look.Font);
    // The font's name is handed to the handler separately from the font. It is applied afterwards,
    // so a family set in the font itself is replaced by the one in FontName.
    look.Font.setFamily(look.FontName);
  }
  if (record) {
    if (FParentGrid->GGrid_OnCellFrameColor)
      look.HasFrame = FParentGrid->GGrid_OnCellFrameColor(this, record, def, field, look.FrameColor);
    if (FParentGrid->GGrid_OnCellXColor)
      look.HasCross = FParentGrid->GGrid_OnCellXColor(this, record, def, field, look.CrossColor);
    if (TMEMClass_MesValueExtension* ext = record->GetValueExtRead(field)) {
      look.CommentMarker = (HandleExtMesValComments && !ext->MesComment().isEmpty()) ||
                           (HandleExtMesValText && !ext->GetExtMesValText().isEmpty());
    }
  }
  return look;
}

// Several sources can supply the hint, and the first with a text wins: a failed load of the
// field's dictionary, the comment behind the marked corner, the owner's handler, and last the full
// text of a memo column.
QString TQuarloCxTableView::CellHint(int ARow, int AColumn, QPoint AInCell, QRect ACell) const {
  if (!FDataSource) return {};
  const int field = FDataSource->FieldIndexOfColumn(AColumn);
  TGClass_FieldDef* def = FieldDef(field);
  if (!def) return {};
  if (TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot()) {
    const QString error = registration->DatabaseLoadError(def->Field_Dic());
    if (!def->Field_Dic().isEmpty() && !error.isEmpty()) return error;
  }
  TGClass_Record* record = FDataSource->GetRecordHandle(ARow);
  // The sensitive area is the upper right corner, 8 pixels each way: in a cell 100 wide it starts
  // at x = 92 and ends at y = 7. It is larger than the marker drawn there, which makes it easier
  // to hit.
  if ((HandleExtMesValComments || HandleExtMesValText) && record && AInCell.x() >= ACell.width() - 1 - 7 &&
      AInCell.y() <= 7) {
    if (TMEMClass_MesValueExtension* ext = record->GetValueExtRead(field)) {
      const QString text = HandleExtMesValComments ? ext->MesComment() : ext->GetExtMesValText();
      if (!text.isEmpty()) return text;
    }
  }
  QString hint;
  // The handler expects a view it may change, while this method is const; hence the cast.
  if (FParentGrid->GGrid_OnCellHint && record) FParentGrid->GGrid_OnCellHint(const_cast<TQuarloCxTableView*>(this), record, field, hint);
  if (hint.isEmpty() && ColumnVType(AColumn) == VMemoV) hint = FDataSource->GetDisplayText(record, field);
  return hint;
}

void TQuarloCxTableView::ShowAllColumns() {
  for (int c = 0; c < ColumnCount(); ++c) SetColumnVisibleAt(c, true);
}

void TQuarloCxTableView::HideAllColumns() {
  for (int c = 0; c < ColumnCount(); ++c)
    if (ColumnVisible(c)) SetColumnVisibleAt(c, false);
}

// --- special editors ----------------------------------------------------------------------------------

QWidget* TQuarloCxTableView::ActiveEditor() const { return FActiveEditor.data(); }

// Lets the user choose a code from the field's dictionary and puts it into the open editor. Steps:
// reload the dictionary if it is built from this table, describe the current input, run the
// dialog, hand the result to model and editor. If the dialog is left without a choice, nothing is
// written.
void TQuarloCxTableView::DictionaryButtonClick(QWidget* AEditor) {
  TGClass_Record* record = FocusedQuarloRecord();
  const int fieldIndex = FocusedFieldIndex();
  TGClass_FieldDef* field = FieldDef(fieldIndex);
  TGClass_Table* table = QuarloTable();
  if (!FDataEditMode || !AEditor || !record || fieldIndex < 0 || !field || !table) return;
  TGClass_Dictionary* dictionary = DICT_GetDictionary(*field);
  if (!dictionary) return;
  // A dictionary read from this table's own rows is read again, so that it holds what was
  // entered since it was loaded.
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  const QString reload = registration ? registration->GetDictionary_ReloadTableStructureName(field->Field_Dic()) : QString();
  if (!reload.isEmpty() && SameText(reload, table->StructureDescriptor())) {
    registration->UnLoadDictionary(field->Field_Dic());
    table->DICTIONARY_LoadDatabaseDictionary(field->Field_Dic());
    // Unloading may end the life of the object fetched before, so the dictionary must be looked up
    // again before it is used.
    dictionary = DICT_GetDictionary(*field);
    if (!dictionary) return;
  }
  auto* line = qobject_cast<QLineEdit*>(AEditor);
  TDictionaryQueryHelper query;
  query.EditText = TQuarloCxItemDelegate::EditorText(AEditor);
  if (line) {
    // The dialog learns which part of the text is meant. Without a selection the cursor position
    // is passed, and the length taken from the empty selected text is 0.
    query.EditSelStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    query.EditSelLength = int(line->selectedText().size());
  }
  query.InpFldType = field->DictionaryInputType();
  query.IsSEPCompatible = false;
  query.SEPDefWB = 0;
  if (FParentGrid->GGrid_OnDictionaryRestriction)
    FParentGrid->GGrid_OnDictionaryRestriction(this, table, record, fieldIndex, *query.Restriction);
  query.FieldData = record->GetValue(fieldIndex);
  if (!SearchDictionaryCode(dictionary, query)) return;
  // In this case the dialog has changed the field's whole content and not just the text in the
  // editor. The content goes straight into the record, which must then be marked as changed.
  if (query.QK_MultiChanged) {
    record->SetValue(fieldIndex, query.FieldData);
    record->SetRecordState(trst_update);
    MarkEditModified(record);
  }
  // The flag has to be set directly before the call of setData it is meant for. The same pair of
  // steps follows in the handlers of the link button and the user button.
  FDataSource->FSkipSetValue = true;
  FDataSource->setData(FDataSource->index(FocusedQuarloRecordIndex(), FocusedColumn()), query.EditText, Qt::EditRole);
  // After the post, which refreshes the open editor from the record: also into a read-only
  // editor.
  TQuarloCxItemDelegate::SetEditorText(AEditor, query.EditText);
  if (query.QK_MultiChanged) {
    TQuarloPtr<TGClass_IDList> changed = TGClass_IDList::CreateRoot();
    changed->AddNotExistingID(quint32(fieldIndex));
    HandChangesToOwner(record, *changed);
  } else if (line) {
    // The text is taken over as a typed entry when the editor is left.
    line->setModified(true);
  }
  // Setting a text removes the selection, so it is restored as the last step, with the values the
  // dialog returned.
  if (line) line->setSelection(query.EditSelStart, query.EditSelLength);
}

// Lets the owner choose the linked entry. The two fields of a link are read together and written
// together, so that they cannot point to different entries. If the handler declines, neither is
// changed.
void TQuarloCxTableView::LinkButtonClick(QWidget* AEditor) {
  TGClass_Record* record = FocusedQuarloRecord();
  TGClass_FieldDef* field = FocusedField();
  if (!FDataEditMode || !record || !field || !FParentGrid->GGrid_OnDefineLink) return;
  // The clicked field decides the direction: INVIDT works on INVID and INVIDT as a link to the
  // parent, and another field works on LNKINVID and LNKINVIDT as a link to a child.
  const bool parent = field->IsField(QStringLiteral("INVIDT"));
  const QString invName = parent ? QStringLiteral("INVID") : QStringLiteral("LNKINVID");
  const QString invtName = parent ? QStringLiteral("INVIDT") : QStringLiteral("LNKINVIDT");
  const int inv = QuarloTable()->FindFieldIndex(invName);
  const int invt = QuarloTable()->FindFieldIndex(invtName);
  QString aInv = record->GetValue(inv), aInvT = record->GetValue(invt);
  if (!FParentGrid->GGrid_OnDefineLink(this, parent ? ldt_Parent : ldt_Child, aInv, aInvT)) return;
  record->SetValue(inv, aInv);
  record->SetValue(invt, aInvT);
  record->SetRecordState(trst_update);
  TQuarloCxItemDelegate::SetEditorText(AEditor, aInvT);
  MarkEditModified(record);
  FDataSource->FSkipSetValue = true;
  const QModelIndex index = FDataSource->index(FocusedQuarloRecordIndex(), FocusedColumn());
  FDataSource->setData(index, aInvT, Qt::EditRole);
}

// The owner's handler gets the current content and may replace it. The record is written first,
// then the editor and at last the model, so a refresh started by the model finds the new value in
// the record.
void TQuarloCxTableView::UserButtonClick(QWidget* AEditor) {
  TGClass_Record* record = FocusedQuarloRecord();
  const int field = FocusedFieldIndex();
  if (!FDataEditMode || !record || field < 0 || !FParentGrid->GGrid_OnUserBtnContent) return;
  QString content = record->GetValue(field);
  if (!FParentGrid->GGrid_OnUserBtnContent(this, record, field, content)) return;
  record->SetValue(field, content);
  record->SetRecordState(trst_update);
  TQuarloCxItemDelegate::SetEditorText(AEditor, content);
  MarkEditModified(record);
  FDataSource->FSkipSetValue = true;
  FDataSource->setData(FDataSource->index(FocusedQuarloRecordIndex(), FocusedColumn()), content, Qt::EditRole);
  // The handler may have opened a window of its own; the focus returns to the editor so that
  // typing can go on.
  if (AEditor) AEditor->setFocus();
}

// Shows the structure of the code in the editor if the field's dictionary supports it. Blanks at
// the end are cut before the lookup while those at the front stay. Otherwise a message tells the
// user that there is nothing to show.
void TQuarloCxTableView::LayerCodeTree(QWidget* AEditor) {
  TGClass_FieldDef* field = FocusedField();
  QString text = TQuarloCxItemDelegate::EditorText(AEditor);
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  TGClass_Dictionary* dictionary = field ? DICT_GetDictionary(*field) : nullptr;
  if (!text.isEmpty() && dictionary && dictionary->Description() && dictionary->Description()->IsSEP3()) {
    ShowLayerCodeTree(*dictionary, text);
    return;
  }
  ShowMessageText(ResStr(4049), ResStr(4048), mtInformation);
}

// Carries typed text into the model while the editor is still open. If validation refuses the
// text, the editor keeps its modified mark and CommitEditor checks it once more on leaving; a
// half-typed value is thus not lost.
void TQuarloCxTableView::ImmediateChange(QWidget* AEditor) {
  auto* edit = qobject_cast<QLineEdit*>(AEditor);
  // Writing to the model refreshes the open editor, which would move the cursor to the end after
  // each key. The position is therefore kept and set again below.
  const int cursor = edit ? edit->cursorPosition() : 0;
  FIgnoreValidImmediateChange = true;
  const bool taken = CellEditorValidate(FocusedQuarloRecord(), FocusedFieldIndex(), TQuarloCxItemDelegate::EditorText(AEditor));
  FIgnoreValidImmediateChange = false;
  if (taken) {
    FDataSource->setData(FDataSource->index(FocusedQuarloRecordIndex(), FocusedColumn()),
                         TQuarloCxItemDelegate::EditorText(AEditor), Qt::EditRole);
    if (edit) {
      // The text is in the model already. Without this line, leaving the editor would validate and
      // write it a second time.
      edit->setModified(false);
      edit->setCursorPosition(cursor);
    }
  }
}

// Help texts come from the mask attached to the grid. A missing mask, field, entry or text gives
// an empty result, so the caller needs no checks of its own.
QString TQuarloCxTableView::GetEditShortHelp() const {
  TGClass_FieldDef* field = FocusedField();
  if (!FGridMask || !field) return {};
  TGClass_MaskItem_Edit* item = FGridMask->FindItem_Edit(field->Field_Name());
  if (!item || !item->GetShortHelpLocalizeStrings()) return {};
  return item->GetShortHelpLocalizeStrings()->GetUIString(UserLanguage);
}

void TQuarloCxTableView::ShowFieldLongHelp() {
  TGClass_FieldDef* field = FocusedField();
  if (!FGridMask || !field) return;
  TGClass_MaskItem_Edit* item = FGridMask->FindItem_Edit(field->Field_Name());
  if (!item || !item->GetLongHelpLocalizeStrings()) return;
  const QString text = item->GetLongHelpLocalizeStrings()->GetUIString(UserLanguage);
  if (text.isEmpty()) return;
  ShowMessageText(text, FParentGrid->UseLocalizeStrings ? field->Field_LocalizedLong() : field->Field_Long(), mtInformation);
}

// Fills the list a combo column offers. With AUseRestrictionEvent set, the list is rebuilt if the
// handler really restricts this record, and otherwise stays as it is. Without it the list is built
// in any case, and a handler may still narrow it.
void TQuarloCxTableView::RefreshDictionaryItems(TGClass_Record* ARecord, int AColumn, bool AUseRestrictionEvent) {
  if (ColumnVType(AColumn) != VDictComboV) return;
  const int field = FDataSource->FieldIndexOfColumn(AColumn);
  TGClass_FieldDef* def = FieldDef(field);
  if (!def) return;
  TDictionaryQueryRestriction restriction;
  if (AUseRestrictionEvent) {
    if (!ARecord || !FParentGrid->GGrid_OnDictionaryRestriction) return;
    if (!FParentGrid->GGrid_OnDictionaryRestriction(this, QuarloTable(), ARecord, field, restriction)) return;
  } else if (ARecord && FParentGrid->GGrid_OnDictionaryRestriction) {
    FParentGrid->GGrid_OnDictionaryRestriction(this, QuarloTable(), ARecord, field, restriction);
  }
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  TGClass_Dictionary* dictionary = registration ? registration->GetDictionaryByDescriptor(def->Field_Dic()) : nullptr;
  if (!dictionary) return;
  TStringList list;
  dictionary->GetDefaultLongs(list, 5, &restriction, UserLanguage);
  QStringList items;
  for (int i = 0; i < list.Count(); ++i) items << list.Strings(i);
  FComboItems[AColumn] = items;
  // The user is offered the entries of one category, but validation gets the list without that
  // limit. A value from another category that is already in the record thus remains valid. The
  // other limits of the restriction still apply to both lists.
  if (!restriction.InputCategory.isEmpty()) {
    restriction.InputCategory.clear();
    TStringList all;
    dictionary->GetDefaultLongs(all, 5, &restriction, UserLanguage);
    if (def->ValidateOptions) def->ValidateOptions->SetDictionaryLongItems(all);
  } else if (def->ValidateOptions) {
    def->ValidateOptions->SetDictionaryLongItems(list);
  }
}

bool TQuarloCxTableView::ColumnSpellChecked(int AColumn) const {
  TGClass_FieldDef* field = FDataSource ? FDataSource->FieldDefOfColumn(AColumn) : nullptr;
  // The system-wide switch (on at start).
  return SpellCheckEnabled() && field && SupportSpellChecker(*field);
}

// Checks the text of the open editor. The rules for the field, including a restriction set by the
// owner for this record, are gathered first; the findings are left in the checker, which belongs
// to the caller.
void TQuarloCxTableView::EditorSpellCheck(QWidget* AEditor, TQuarloEditSpellChecker* AChecker) {
  TGClass_Record* record = FocusedQuarloRecord();
  const int field = FocusedFieldIndex();
  if (!FDataEditMode || !AChecker || !record || field < 0 || !FieldDef(field)) return;
  Q_UNUSED(AEditor);
  TTG_ValidInfo info;
  QuarloTable()->TableStructure()->PrepareValidationInfo(field, info);
  if (FParentGrid->GGrid_OnDictionaryRestriction)
    FParentGrid->GGrid_OnDictionaryRestriction(this, QuarloTable(), record, field, *info.InFieldDictionaryRestriction);
  QuarloTable()->Edit_SpellFieldContent(*AChecker, info);
}

// Checks a cell that is being drawn, with the same rules as the open editor. It runs for visible
// cells at each repaint, so the early exits for unchecked columns and empty values keep painting
// quick. True means there is something to mark.
bool TQuarloCxTableView::CellSpellCheck(int ARow, int AColumn, TQuarloEditSpellChecker& AChecker) {
  if (!ColumnSpellChecked(AColumn)) return false;
  TGClass_Record* record = FDataSource->GetRecordHandle(ARow);
  const int field = FDataSource->FieldIndexOfColumn(AColumn);
  if (!record || FDataSource->GetValue(record, field).isNull()) return false;
  TTG_ValidInfo info;
  QuarloTable()->TableStructure()->PrepareValidationInfo(field, info);
  if (FParentGrid->GGrid_OnDictionaryRestriction)
    FParentGrid->GGrid_OnDictionaryRestriction(this, QuarloTable(), record, field, *info.InFieldDictionaryRestriction);
  AChecker.SetContent(FDataSource->GetDisplayText(record, field));
  // Removes earlier findings, so that the result at the end speaks of this cell alone even if the
  // checker has been used before.
  AChecker.ClearSpellElements();
  QuarloTable()->Edit_SpellFieldContent(AChecker, info);
  return !AChecker.SpellElements().empty();
}

// --- stored views ------------------------------------------------------------------------------------

bool TQuarloCxTableView::ViewSettingsUsable(QString& APath, QString& ASection, QString& AValueName) const {
  // Splits a name of the form "path|section|value". Blanks around the parts are cut and empty
  // parts dropped, so "a || b | c" still gives three. With fewer than three the view is neither
  // loaded nor saved and the arguments stay untouched; further parts are ignored.
  QStringList parts;
  for (const QString& part : ViewSettingsName.split(u'|'))
    if (!part.trimmed().isEmpty()) parts << part.trimmed();
  if (parts.size() < 3) return false;
  APath = parts[0];
  ASection = parts[1];
  AValueName = parts[2];
  return true;
}

// Writes the current arrangement into a view object; saving that object is a separate step. The
// view is reset first, so nothing of its former content remains, even if there is no data source
// to describe.
void TQuarloCxTableView::StoreViewState(TGClass_QuarloCxView& AView) {
  AView.Reset();
  if (!FDataSource) return;
  const QList<int> order = ColumnOrder();
  TGClass_QuarloCxColumns* columns = AView.Columns();
  for (qsizetype position = 0; position < order.size() && columns; ++position) {
    const int c = order[position];
    TGClass_FieldDef* def = FDataSource->FieldDefOfColumn(c);
    if (!def) continue;
    TGClass_QuarloCxColumn* column = columns->AddColumn();
    column->SetFieldName(def->Field_Name());
    // The stored index is the place at which the column is shown, counted over both bands, and not
    // its number in the model. ApplyViewState converts it back.
    column->SetColIndex(qint32(position));
    column->SetVisible(ColumnVisible(c));
    column->SetWidth(ColumnWidth(c));
    column->SetGroupIndex(ColumnGroupIndex(c));
    column->SetSortOrder(ColumnSortOrder(c));
    column->SetSortIndex(ColumnSortIndex(c));
    column->SetUserEditUnitSymbol(def->UserEditUnitSymbol);
    // The stored number has one byte. Values are held between 0 and 255, because a larger one
    // would be cut to its lowest byte and 256 would become 0.
    column->SetUserEditUnitDecimals(quint8(qBound(0, int(def->UserEditUnitDecimals), 255)));
    // A stored column has room for one kind of summary, so if a field has several, the last in the
    // list is kept.
    for (const TQuarloCxFooterSummary& summary : FSummaries)
      if (summary.FieldIndex == FDataSource->FieldIndexOfColumn(c)) column->SetFooterSummaryKind(summary.Kind);
  }
  if (&AView != FQuarloCxUserView->ViewNeeded()) {
    AView.SetShortNamesInHeader(HeaderShortNames());
    AView.SetFieldUnitsInHeader(HeaderUnits());
  }
  // An empty filter is stored too, so that applying the view clears a filter set since.
  if (TGClass_QuarloCxFilter* filter = AView.Filter()) {
    filter->SetFilterHex(FilterToHex(FFilter));
    filter->SetFilterText(FFilter.Caption());
  }
  AView.SetFilterActive(FFilterActive);
  if (TGClass_QuarloCxFilters* mru = AView.MRUFilters())
    for (const TQuarloCxFilterCriteria& criteria : FMRUFilters) {
      TGClass_QuarloCxFilter* item = mru->AddFilter();
      item->SetFilterHex(FilterToHex(criteria));
      item->SetFilterText(criteria.Caption());
    }
  AView.SetFooterVisible(FooterVisible());
  AView.SetGroupByBoxVisible(FGroupByBoxVisible);
}

// Puts a stored arrangement back into effect, found by field name and not by position. Columns the
// table no longer has are skipped, and columns the view does not mention keep their place and
// width. The filter runs once at the end, not after each setting.
void TQuarloCxTableView::ApplyViewState(TGClass_QuarloCxView& AView) {
  if (!FDataSource) return;
  // While this flag is set, FocusedRowChanged and FocusedColumnChanged return at once. Moving and
  // hiding columns would otherwise start validation and events in the middle of the rebuild.
  FInBuildColumns = true;
  FSummaries.clear();
  if (TGClass_QuarloCxColumns* columns = AView.Columns()) {
    for (int i = 0; i < columns->Count(); ++i) {
      TGClass_QuarloCxColumn* stored = columns->Column(i);
      const int c = ColumnOfFieldName(stored->FieldName());
      if (c < 0) continue;
      // MoveColumn expects a place within the band, while the stored one counts over both. With
      // two fixed columns, a stored index of 5 means place 3 in the main band.
      MoveColumn(c, stored->ColIndex() - (c >= FFixedEditCols ? FFixedEditCols : 0));
      SetColumnVisibleAt(c, stored->Visible());
      // A width of -1 means that none was stored; the column keeps the one it has.
      if (stored->Width() != -1) SetColumnWidth(c, stored->Width());
      if (stored->GroupIndex() >= 0) FGroupIndexes[c] = stored->GroupIndex();
      else FGroupIndexes.remove(c);
      FSortOrders[c] = stored->SortOrder();
      FSortIndexes[c] = stored->SortIndex();
      TGClass_FieldDef* def = FDataSource->FieldDefOfColumn(c);
      if (!stored->UserEditUnitSymbol().isEmpty()) {
        // The unit may have been stored when the field had a different base unit. It is used if it
        // can still be converted, and then the validation options must be prepared again for it.
        // Otherwise it is cleared in the field and in the stored view, so it does not come back
        // with the next save.
        if (GlobalUnitSystem() && GlobalUnitSystem()->IsConvertable(def->Field_Unit(), stored->UserEditUnitSymbol())) {
          def->UserEditUnitSymbol = stored->UserEditUnitSymbol();
          def->UserEditUnitDecimals = stored->UserEditUnitDecimals();
          QuarloTable()->TableStructure()->PrepareFieldValidationOptions(def);
        } else {
          stored->SetUserEditUnitSymbol(QString());
          def->UserEditUnitSymbol.clear();
        }
      }
      if (stored->FooterSummaryKind() != gcx_skNone) {
        TQuarloCxFooterSummary summary;
        summary.FieldIndex = FDataSource->FieldIndexOfColumn(c);
        summary.Kind = stored->FooterSummaryKind();
        FSummaries << summary;
      }
    }
  }
  const int invid = ColumnOfFieldName(QStringLiteral("INVID"));
  // INVID goes to the front after the loop, because each move before it could have pushed it away
  // again.
  if (invid >= 0) MoveColumn(invid, 0);
  // A stored filter that cannot be read leaves the filter as it was; the stored recently
  // used filters join the list behind those it holds.
  if (TGClass_QuarloCxFilter* filter = AView.Filter()) {
    TQuarloCxFilterCriteria criteria;
    if (FilterFromHex(filter->FilterHex(), criteria)) FFilter = criteria;
  }
  // A view may say "active" while no condition could be read or stored. The filter is then treated
  // as off.
  FFilterActive = AView.FilterActive() && !FFilter.IsEmpty();
  if (TGClass_QuarloCxFilters* mru = AView.MRUFilters())
    for (int i = 0; i < mru->Count(); ++i) {
      TQuarloCxFilterCriteria criteria;
      if (FilterFromHex(mru->Filter(i)->FilterHex(), criteria) && !FMRUFilters.contains(criteria) &&
          FMRUFilters.size() < 10)
        FMRUFilters << criteria;
    }
  FFooter->setVisible(AView.FooterVisible());
  FGroupByBoxVisible = AView.GroupByBoxVisible();
  ApplyHeaderCaptions(AView.ShortNamesInHeader(), AView.FieldUnitsInHeader());
  SetHeaderStyles();
  // Must be reset before ApplyFilter, so that changes of focus from here on are handled normally
  // again.
  FInBuildColumns = false;
  ApplyFilter();
}

// Returns to the arrangement of the table itself: columns in their original order and visible,
// fields in their own units, no filter, grouping, sorting or summary. Recently used filters are
// forgotten too.
void TQuarloCxTableView::ResetViewState() {
  if (!FDataSource) return;
  FInBuildColumns = true;
  for (int c = 0; c < ColumnCount(); ++c) {
    // Walking upwards and giving each column its own number restores the original order. As in
    // ApplyViewState, the main band counts its places from zero.
    MoveColumn(c, c - (c >= FFixedEditCols ? FFixedEditCols : 0));
    SetColumnVisibleAt(c, true);
    if (TGClass_FieldDef* def = FDataSource->FieldDefOfColumn(c)) {
      def->UserEditUnitSymbol.clear();
      def->UserEditUnitDecimals = 0;
      // Without a user unit the limits and decimals of the field have to be worked out again, or
      // the checks would still follow the unit just removed.
      QuarloTable()->TableStructure()->PrepareFieldValidationOptions(def);
    }
  }
  FSummaries.clear();
  FGroupIndexes.clear();
  ClearSorting();
  FFilter = {};
  FFilterActive = false;
  FMRUFilters.clear();
  FFooter->hide();
  // The top level shows the group-by box after a reset, while a detail level does without it.
  FGroupByBoxVisible = !IsDetail();
  FInBuildColumns = false;
  // The default view takes over the state just restored. The empty name set next makes it the
  // current view, so what was stored before the reset is not applied again.
  StoreViewState(*FQuarloCxUserView->DefaultViewNeeded());
  FQuarloCxUserView->SetLastView(QString());
  TGClass_QuarloCxView* view = FQuarloCxUserView->DefaultViewNeeded();
  ApplyHeaderCaptions(view->ShortNamesInHeader(), view->FieldUnitsInHeader());
  SetHeaderStyles();
  InitializeColWidths();
  ApplyFilter();
}

// Reads the stored views into memory and does not touch the columns; ApplyCurrentView puts one of
// them into effect.
void TQuarloCxTableView::LoadUserView() {
  QString path, section, value;
  if (!ViewSettingsUsable(path, section, value)) return;
  try {
    FQuarloCxUserView->LoadQuarloClassFromStreamRegistry(path, section, value);
  } catch (...) {
    // A damaged or unreadable stored view leaves the view as it was.
  }
}

void TQuarloCxTableView::SaveUserView() {
  QString path, section, value;
  if (!ViewSettingsUsable(path, section, value)) return;
  // The running state is kept in the default view if no named view is chosen. A named view is not
  // overwritten by changes the user happened to make while it was shown.
  if (FParentGrid->CurrentViewSettingsName().isEmpty()) StoreViewState(*FQuarloCxUserView->DefaultViewNeeded());
  try {
    FQuarloCxUserView->SaveQuarloClassToStreamRegistry(path, section, value);
  } catch (...) {
    // The settings store could not be written: the grid goes on with what it has.
  }
}

void TQuarloCxTableView::ApplyCurrentView(const QString& AViewName) {
  // Only a view that is stored is applied (an empty name finds the automatically saved view):
  // a grid without one keeps its arrangement.
  if (TGClass_QuarloCxView* view = FQuarloCxUserView->FindView(AViewName)) ApplyViewState(*view);
}

// --- band views ----------------------------------------------------------------------------------------

TQuarloCxBandView::TQuarloCxBandView(TQuarloCxTableView* AOwner, QWidget* AParent) : QTableView(AParent), FOwner(AOwner) {
  setWordWrap(false);
  // The Tab key is left to HandleKey of the table view, which gets the keys first and can move
  // between the two bands; the built-in navigation knows one view.
  setTabKeyNavigation(false);
}

void TQuarloCxBandView::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  // A larger font needs higher rows.
  if (e->type() == QEvent::FontChange && FOwner) FOwner->ApplyDataRowHeight();
}

void TQuarloCxBandView::keyPressEvent(QKeyEvent* e) {
  const int column = currentIndex().column();
  // Delete without a modifier is accepted and dropped, so it neither reaches HandleKey nor the
  // parent widget. With Ctrl it goes on to HandleKey like the other keys.
  if (e->key() == Qt::Key_Delete && (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
    e->accept();
    return;
  }
  // The grid decides first and Qt's table handles the rest. The last argument says that the key
  // comes from the view and not from an open editor, where eventFilter passes true.
  if (FOwner->HandleKey(e->key(), e->modifiers(), column, false)) {
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
}

void TQuarloCxBandView::focusInEvent(QFocusEvent* e) {
  // Comes before the base call, so that code started by the change of focus already finds this
  // level as the focused one.
  FOwner->BandViewFocused();
  QTableView::focusInEvent(e);
}

void TQuarloCxBandView::mousePressEvent(QMouseEvent* e) {
  // A group row: the left button opens or closes the group, the right one opens the
  // group-row menu; neither moves the focus off the data rows.
  if (TQuarloCxDataSource* source = FOwner->QuarloCxDataSource(); source && source->GroupRowCount() > 0) {
    const QPoint pos = e->position().toPoint();
    if (const int group = source->GroupOfRow(indexAt(pos).row()); group >= 0) {
      FOwner->BandViewFocused();
      e->accept();
      // With multiple selection, Ctrl and the left button mark the group row without opening or
      // closing it. GetSelectedRecords later takes such a row for its whole group.
      if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier) && FOwner->MultiSelect())
        selectionModel()->select(model()->index(indexAt(pos).row(), 0), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
      else if (e->button() == Qt::LeftButton)
        FOwner->SetGroupExpanded(group, !FOwner->GroupExpanded(group));
      else if (e->button() == Qt::RightButton && FOwner->PrepareGroupRowMenu(group))
        FOwner->GroupRowMenu()->popup(viewport()->mapToGlobal(pos));
      // Returns without the base handler, which would make the group row the current one.
      return;
    }
  }
  FOwner->BandViewFocused();
  QTableView::mousePressEvent(e);
  // The base handler has run by now, so the change of row, with a possible post, is done before
  // the owner hears of the click. The cell is looked up afterwards, because the base handler may
  // have scrolled.
  const QModelIndex index = indexAt(e->position().toPoint());
  TQuarloCxGrid* grid = FOwner->ParentGrid();
  if (index.isValid() && grid->GGrid_OnCellClick && e->button() == Qt::LeftButton)
    if (TGClass_Record* record = FOwner->QuarloCxDataSource()->GetRecordHandle(index.row()))
      grid->GGrid_OnCellClick(FOwner, record, FOwner->QuarloCxDataSource()->FieldIndexOfColumn(index.column()),
                              visualRect(index));
}

void TQuarloCxBandView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (TQuarloCxDataSource* source = FOwner->QuarloCxDataSource();
      source && source->IsGroupRow(indexAt(e->position().toPoint()).row())) {
    mousePressEvent(e);  // a second click on a group row toggles it again
    return;
  }
  QTableView::mouseDoubleClickEvent(e);
  const QModelIndex index = indexAt(e->position().toPoint());
  TQuarloCxGrid* grid = FOwner->ParentGrid();
  if (index.isValid() && grid->GGrid_OnCellDblClick)
    if (TGClass_Record* record = FOwner->QuarloCxDataSource()->GetRecordHandle(index.row()))
      grid->GGrid_OnCellDblClick(FOwner, record, FOwner->QuarloCxDataSource()->FieldIndexOfColumn(index.column()),
                                 visualRect(index));
}

bool TQuarloCxBandView::viewportEvent(QEvent* e) { return QTableView::viewportEvent(e); }

void TQuarloCxBandView::paintEvent(QPaintEvent* e) {
  // The base class paints the cells, and the delegate leaves group rows empty. They are then drawn
  // here in one piece across the full width, which a delegate working cell by cell could not do.
  QTableView::paintEvent(e);
  if (TQuarloCxDataSource* source = FOwner->QuarloCxDataSource(); source && source->GroupRowCount() > 0 && model()) {
    QPainter painter(viewport());
    // A group row runs through both bands, but its text must appear once. The fixed band writes it
    // if it is visible, otherwise the main band does.
    const bool withText = FOwner->FixedBandVisible() ? FOwner->FixedView() == this : FOwner->MainView() == this;
    const int records = source->RecordCount();
    const QRect area = e->rect();
    for (int g = 0; g < source->GroupRowCount(); ++g) {
      // In the model the group rows stand behind the records: with 20 records, group 2 is row 22.
      // Where it appears on screen is asked from the view, as the rows may be shown in a different
      // order.
      const int row = records + g;
      if (isRowHidden(row)) continue;
      const QRect rect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
      if (rect.intersects(area))
        FOwner->PaintGroupRow(painter, rect, g, withText, selectionModel() && selectionModel()->isRowSelected(row, {}));
    }
  }
  // An empty grid says so (and, in data-edit mode, how to add a record).
  if (FOwner->MainView() != this || !model() || model()->rowCount() > 0) return;
  // The painter for the group rows has ended with its block above. That matters because a widget
  // cannot have two active painters at the same time.
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
  painter.drawText(viewport()->rect().adjusted(0, 30, 0, 0), Qt::AlignHCenter | Qt::AlignTop, FOwner->EmptyGridText());
}

void TQuarloCxBandView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // Both bands share the selection; only the band that shows the column opens its editor.
  if (current.isValid() && isColumnHidden(current.column())) {
    // The base class opens an editor on a change of the current cell if the triggers say so. They
    // are switched off for this call and restored after it, so the rest of its work still takes
    // place.
    const EditTriggers triggers = editTriggers();
    setEditTriggers(NoEditTriggers);
    QTableView::currentChanged(current, previous);
    setEditTriggers(triggers);
    return;
  }
  QTableView::currentChanged(current, previous);
}

QModelIndex TQuarloCxBandView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex index = QTableView::moveCursor(cursorAction, modifiers);
  // The focus passes group rows by: on to the next data row in the direction of the move.
  TQuarloCxDataSource* source = FOwner->QuarloCxDataSource();
  if (!source || !index.isValid() || !source->IsGroupRow(index.row())) return index;
  // These moves lead upwards, and the search goes on in that direction; the others search
  // downwards. Without this, moving up onto a group heading would throw the focus back to the row
  // it came from.
  const bool up = cursorAction == MoveUp || cursorAction == MovePageUp || cursorAction == MoveHome;
  int row = FOwner->NextDataRow(index.row(), up ? -1 : 1);
  // At the edge there may be no data row further on, for example above the first heading. The
  // search then turns round, and if that finds nothing either, the focus stays where it is.
  if (row < 0) row = FOwner->NextDataRow(index.row(), up ? 1 : -1);
  return row >= 0 ? model()->index(row, index.column()) : currentIndex();
}

// --- the delegate ----------------------------------------------------------------------------------------

TQuarloCxItemDelegate::TQuarloCxItemDelegate(TQuarloCxTableView* AOwner) : QStyledItemDelegate(AOwner), FOwner(AOwner) {}

// Chooses the editor by the type of the field's values. Most of them are line edits and are also
// kept in "line", which receives length limit, letter case and immediate change after the switch.
// The memo and combo editors leave it null and set up what they need in their own case.
QWidget* TQuarloCxItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
  Q_UNUSED(option);
  TQuarloCxDataSource* source = FOwner->QuarloCxDataSource();
  const int fieldIndex = source->FieldIndexOfColumn(index.column());
  TGClass_FieldDef* field = FOwner->FieldDef(fieldIndex);
  if (!field) return nullptr;
  const TVAL_VType type = source->FieldVType(fieldIndex);
  const TGClass_FieldValidate* options = field->ValidateOptions.get();
  const bool readOnly = options && options->ValidateFieldIsReadOnly();
  const int maxLength = options ? options->ValidateMaxLength() : 0;
  QWidget* editor = nullptr;
  QLineEdit* line = nullptr;
  switch (type) {
    case VRangeV:
    case VRealV: {
      auto* numeric = new TQuarloCxNumericEdit(parent);
      if (type == VRangeV)
        numeric->DefineIntegerInput();
      else
        numeric->DefineFloatInput(options->ValidateFloatMaxDec(), options->ValidateFloatSigned(),
                                  options->ValidateFloatExponent(), field->EditFullDecimals());
      numeric->SetReadOnly(readOnly);
      editor = line = numeric;
      break;
    }
    case VDictV:
    case VLinkV:
    case VUserBtn: {
      auto* button = new TQuarloPxButtonEdit(parent);
      button->setReadOnly(readOnly);
      if (type == VUserBtn) {
        // The glyph named after the first "@" of the field's dictionary entry; none without.
        const QString dic = field->Field_Dic();
        const int at = dic.indexOf(QLatin1Char('@'));
        const QString glyph = at >= 0 ? dic.mid(at + 1).trimmed() : QString();
        button->Button()->setIcon(glyph.isEmpty() ? QIcon() : EditGlyph(glyph));
        button->Button()->setProperty("quarloGlyph", glyph);
      } else {
        button->Button()->setProperty("quarloGlyph", QStringLiteral("BTNDICT"));
      }
      TQuarloCxTableView* owner = FOwner;
      // The table view is passed as context of the connection, and the type is copied into the
      // function, so one button class serves dictionary, link and user fields.
      QuarloConnect(button, &TQuarloPxButtonEdit::ButtonClick, owner, [owner, button, type] {
        if (type == VDictV) owner->DictionaryButtonClick(button);
        else if (type == VLinkV) owner->LinkButtonClick(button);
        else owner->UserButtonClick(button);
      });
      editor = line = button;
      break;
    }
    case VMemoV: {
      // The whole text in the drop-down, edited there unless the field is read-only.
      auto* blob = new TQuarloCxBlobEdit(parent);
      // The memo editor opens even where the cell cannot be changed, so that a long text can still
      // be read in full.
      blob->SetBlobReadOnly(readOnly || !FOwner->State_CanEditCell(source->GetRecordHandle(index.row()), fieldIndex));
      if (options) blob->SetCharCase(int(options->InputCharCase()));
      if (options && options->ValidateImmediateChangeEvent()) {
        TQuarloCxTableView* owner = FOwner;
        QuarloConnect(blob, &TQuarloCxBlobEdit::BlobEdited, owner, [owner, blob] { owner->ImmediateChange(blob); });
      }
      editor = blob;
      break;
    }
    case VDictComboV: {
      auto* combo = new TQuarloPxComboBox(parent);
      QStringList items = FOwner->ColumnComboItems(index.column());
      // The items kept for this column, possibly narrowed for the record, come first. If there are
      // none, the general list from the field's validation options is used.
      if (items.isEmpty() && options)
        for (int i = 0; i < options->DictionaryLongItems().Count(); ++i) items << options->DictionaryLongItems().Strings(i);
      // Typed text only where a list entry may be edited; the wheel off where the field asks.
      combo->setEditable(options && options->ValidateAllowLookupEdit());
      combo->SetItems(items);
      combo->setEnabled(!readOnly);
      combo->SetMouseWheelEnabled(!(options && options->DisableMouseWheel()));
      editor = combo;
      break;
    }
    case VPxDate:
    case VPxDateTime: {
      auto* date = new TQuarloCxDateEdit(parent);
      if (type == VPxDateTime) date->AsDateTime();
      date->SetReadOnly(readOnly);
      editor = line = date;
      break;
    }
    case VPxTime: {
      auto* time = new TQuarloCxTimeEdit(parent);
      time->SetReadOnly(readOnly);
      editor = line = time;
      break;
    }
    default: {
      auto* text = new TQuarloCxTextEdit(parent);
      text->SetEditOnce(field->EditOnce);
      text->setReadOnly(readOnly);
      editor = line = text;
      break;
    }
  }
  if (FOwner->ColumnSpellChecked(index.column())) {
    TQuarloCxTableView* owner = FOwner;
    const TG_EditSpellCheck check = [owner](QWidget* sender, TQuarloEditSpellChecker* checker) {
      owner->EditorSpellCheck(sender, checker);
    };
    if (auto* numeric = qobject_cast<TQuarloCxNumericEdit*>(editor)) numeric->SetOnEditSpellCheck(check);
    else if (auto* button = qobject_cast<TQuarloPxButtonEdit*>(editor)) button->SetOnEditSpellCheck(check);
    else if (auto* combo = qobject_cast<TQuarloPxComboBox*>(editor)) combo->SetOnEditSpellCheck(check);
  }
  if (line) {
    // A length of 0 means no limit. Passing it on would make the editor accept no characters at
    // all.
    if (maxLength > 0) line->setMaxLength(maxLength);
    const TMaskItem_Edit_CharCase charCase = options ? options->InputCharCase() : miechc_Normal;
    if (charCase != miechc_Normal)
      QuarloConnect(line, &QLineEdit::textEdited, line, [line, charCase](const QString& text) {
        const QString changed = charCase == miechc_Uppercase ? text.toUpper() : text.toLower();
        if (changed == text) return;
        const int cursor = line->cursorPosition();
        line->setText(changed);
        line->setModified(true);
        line->setCursorPosition(cursor);
      });
    // Connected after the change of letter case, since Qt calls the receivers in the order of
    // their connection. The immediate change therefore sees the text already converted.
    if (options && options->ValidateImmediateChangeEvent()) {
      TQuarloCxTableView* owner = FOwner;
      QuarloConnect(line, &QLineEdit::textEdited, owner, [owner, line] { owner->ImmediateChange(line); });
    }
  }
  FOwner->SetActiveEditor(editor);
  // Remembers the cell an editor belongs to. The persistent index follows its row when rows are
  // inserted or removed, so the text goes to the right cell even if the focus has moved on.
  FOwner->FEditorIndexes.insert(editor, QPersistentModelIndex(index));
  TQuarloCxTableView* owner = FOwner;
  // The widget's address is just a key here. The entry must go when the widget does, because a
  // later editor could get the same address and would find the wrong cell.
  QuarloConnect(editor, &QObject::destroyed, owner, [owner, editor] { owner->FEditorIndexes.remove(editor); });
  return editor;
}

// Finds the cell by the editor's entry. If there is none, or its row has gone, the focused cell is
// taken instead.
QModelIndex TQuarloCxItemDelegate::EditorIndex(QWidget* AEditor) const {
  const auto it = FOwner->FEditorIndexes.constFind(AEditor);
  if (it != FOwner->FEditorIndexes.constEnd() && it->isValid()) return *it;
  TQuarloCxDataSource* source = FOwner->QuarloCxDataSource();
  return source ? source->index(FOwner->FocusedQuarloRecordIndex(), FOwner->FocusedColumn()) : QModelIndex();
}

QString TQuarloCxItemDelegate::EditorText(QWidget* AEditor) {
  if (auto* blob = qobject_cast<TQuarloCxBlobEdit*>(AEditor)) return blob->BlobText();
  if (auto* line = qobject_cast<QLineEdit*>(AEditor)) return line->text();
  if (auto* combo = qobject_cast<QComboBox*>(AEditor)) return combo->currentText();
  return {};
}

void TQuarloCxItemDelegate::SetEditorText(QWidget* AEditor, const QString& AText) {
  if (auto* blob = qobject_cast<TQuarloCxBlobEdit*>(AEditor)) {
    blob->SetBlobText(AText);
  } else if (auto* line = qobject_cast<QLineEdit*>(AEditor)) {
    // A read-only editor must still show values set by code, so the lock is lifted for a moment
    // and then set back to what it was.
    const bool readOnly = line->isReadOnly();
    line->setReadOnly(false);
    line->setText(AText);
    // Text set by code is no user input. Without clearing the mark, CommitEditor would validate
    // and write a value that came from the record.
    line->setModified(false);
    line->setReadOnly(readOnly);
  } else if (auto* combo = qobject_cast<QComboBox*>(AEditor)) {
    const int i = combo->findText(AText);
    // A text that is not in the list can be shown if the combo box allows typing; otherwise the
    // present choice stays.
    if (i >= 0) combo->setCurrentIndex(i);
    else if (combo->isEditable()) combo->setEditText(AText);
    // Keeps what the box really shows and not what it was asked to show. EditorModified compares
    // with this, so a value missing from the list does not pass for a change by the user.
    combo->setProperty("quarloInitial", combo->currentText());
  }
}

void TQuarloCxItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  SetEditorText(editor, index.data(Qt::EditRole).toString());
}

bool TQuarloCxItemDelegate::EditorModified(QWidget* AEditor) const {
  if (auto* line = qobject_cast<QLineEdit*>(AEditor)) return line->isModified();
  if (auto* combo = qobject_cast<QComboBox*>(AEditor)) return combo->currentText() != combo->property("quarloInitial").toString();
  return false;
}

// Checks the text and writes it to the model. True means that the editor has nothing left to
// settle, either because the text was written or because nothing was changed. LastCommitFailed is
// set when the input was refused, and tells this apart from a grid that is closing.
bool TQuarloCxItemDelegate::CommitEditor(QWidget* AEditor) const {
  LastCommitFailed = false;
  if (!EditorModified(AEditor)) return true;
  const QString text = EditorText(AEditor);
  TQuarloCxDataSource* source = FOwner->QuarloCxDataSource();
  const QModelIndex index = EditorIndex(AEditor);
  if (!source || !index.isValid()) return true;
  TGClass_Record* record = source->GetRecordHandle(index.row());
  const int field = source->FieldIndexOfColumn(index.column());
  // A number editor first asks its settings whether the text is a number of its kind; one
  // that is none is refused with a message, or dropped without one while the grid closes.
  if (auto* numeric = qobject_cast<TQuarloCxNumericEdit*>(AEditor);
      numeric && !numeric->ActiveProperties().IsDisplayValueValid(text)) {
    // While the grid closes no message may appear. The text is dropped, and LastCommitFailed stays
    // false because nobody is left to correct it.
    if (FOwner->GridClosing()) return false;
    if (record && FOwner->State_CanEditCell(record, field)) {
      FOwner->CellEditorRefuseNumber(record, field, text);
      LastCommitFailed = true;
      return false;
    }
  }
  if (!FOwner->CellEditorValidate(record, field, text)) {
    LastCommitFailed = true;
    return false;
  }
  source->setData(index, text, Qt::EditRole);
  // The editor may stay open after this, and Qt may ask again through setModelData. With the mark
  // cleared and the new starting text noted, the second call finds nothing to do.
  if (auto* line = qobject_cast<QLineEdit*>(AEditor)) line->setModified(false);
  if (auto* combo = qobject_cast<QComboBox*>(AEditor)) combo->setProperty("quarloInitial", text);
  return true;
}

void TQuarloCxItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  Q_UNUSED(model);
  Q_UNUSED(index);
  // The given index is not used. CommitEditor looks up the cell that was noted when the editor was
  // created, and does the validation that a plain write to the model would miss.
  CommitEditor(editor);
}

bool TQuarloCxItemDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool noShift = mods == Qt::NoModifier;
    // F2 opens whatever the editor has to offer: the button's dialog, the calendar, the memo or
    // the list. The key counts as handled even in an editor that has nothing to open.
    if (noShift && k == Qt::Key_F2) {
      if (auto* button = qobject_cast<TQuarloPxButtonEdit*>(editor)) emit button->ButtonClick();
      else if (auto* date = qobject_cast<TQuarloCxDateEdit*>(editor)) date->DropDown();
      else if (auto* blob = qobject_cast<TQuarloCxBlobEdit*>(editor)) blob->DropDown();
      else if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->showPopup();
      return true;
    }
    if (noShift && k == Qt::Key_F6 && qobject_cast<TQuarloPxButtonEdit*>(editor)) {
      FOwner->LayerCodeTree(editor);
      return true;
    }
    const bool ctrl = mods == Qt::ControlModifier;
    // Keys that leave the cell or act on the grid. For these the text is committed first and the
    // key is then passed to HandleKey; the others stay with the editor. Return counts without
    // modifiers, while Enter on the number pad counts with them too.
    const bool handled = k == Qt::Key_Tab || k == Qt::Key_Backtab || ((k == Qt::Key_Down || k == Qt::Key_Up) && noShift) ||
                         (k == Qt::Key_Insert && noShift) || (k == Qt::Key_Return && noShift) ||
                         (k == Qt::Key_Enter) || (ctrl && (k == Qt::Key_Delete || k == Qt::Key_A || k == Qt::Key_D || k == Qt::Key_End ||
                                  k == Qt::Key_Home)) ||
                         (k == Qt::Key_F3 && noShift) || (ctrl && k == LongHelpKey());
    if (handled) {
      if (!CommitEditor(editor)) return true;  // refused: the editor stays with its text
      // Read before the editor closes, because closing can change what is focused and HandleKey
      // needs the column the key was pressed in.
      const int column = FOwner->FocusedColumn();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
      // F3 and the key for the long help work on the cell without leaving it, so their editor
      // stays open. NoHint keeps Qt from opening an editor elsewhere; where to go next is decided
      // by HandleKey.
      if (k != Qt::Key_F3 && !(ctrl && k == LongHelpKey())) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      FOwner->HandleKey(k, key->modifiers(), column, true);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void TQuarloCxItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (FOwner->QuarloCxDataSource()->IsGroupRow(index.row())) return;  // the band view draws the whole group row
  const bool selected = option.state & QStyle::State_Selected;
  // The look is asked for at each painting, so the owner's handlers for colours run often and
  // should be quick.
  const TQuarloCxTableView::TCellLook look = FOwner->CellLook(index.row(), index.column(), selected, option.font);
  const QRect r = option.rect;
  painter->save();
  painter->fillRect(r, look.Background);
  painter->setFont(look.Font);
  painter->setPen(look.Text);
  const TVAL_VType type = FOwner->ColumnVType(index.column());
  // Numbers stand at the right, so that their digits line up; other types stand at the left.
  const Qt::Alignment align = (type == VRangeV || type == VRealV) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
  const QRect textRect = r.adjusted(3, 0, -3, 0);
  painter->drawText(textRect, int(align), painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                                            Qt::ElideRight, textRect.width()));
  // The cell under an open editor is left out, since the editor marks its own text.
  if (FOwner->ColumnSpellChecked(index.column()) && !(option.state & QStyle::State_Editing)) {
    TQuarloEditSpellChecker checker;
    if (FOwner->CellSpellCheck(index.row(), index.column(), checker)) {
      const int textWidth = painter->fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString());
      // The marks have to start where the text does. For text at the right this is worked out
      // backwards: with the right edge at 96 and a text 30 wide, they start at 66.
      const int left = (align & Qt::AlignRight) ? textRect.right() - textWidth : textRect.left();
      const int baseline = textRect.center().y() + painter->fontMetrics().height() / 2 - 1;
      checker.DrawSpellElements(painter, QRect(left, baseline, textRect.width(), 2));
    }
  }
  if (look.HasFrame) {
    painter->setPen(look.FrameColor);
    painter->setBrush(Qt::NoBrush);
    // An outline drawn one pixel wide covers one pixel more than the given size. One is taken off,
    // so that a cell 100 wide gets a frame of exactly 100 and does not spill into its neighbour.
    painter->drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
  }
  if (look.HasCross) {
    painter->setPen(look.CrossColor);
    painter->drawLine(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom()));
    painter->drawLine(QPoint(r.right(), r.top()), QPoint(r.left(), r.bottom()));
  }
  if (look.CommentMarker) {
    const QColor red(0xFF, 0, 0);
    painter->setPen(red);
    painter->setBrush(red);
    const int right = r.left() + r.width() - 1;
    // A small triangle in the upper right corner. In a cell that starts at 0 and is 100 wide its
    // points are (99, 0), (95, 0) and (99, 4). It is drawn last, so that frame and cross do not
    // cover it.
    const QPoint points[3] = {QPoint(right, r.top()), QPoint(right - 4, r.top()), QPoint(right, r.top() + 4)};
    painter->drawPolygon(points, 3);
  }
  painter->restore();
}

bool TQuarloCxItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  if (!event || !view || !index.isValid() || FOwner->QuarloCxDataSource()->IsGroupRow(index.row())) return false;
  const QRect cell = option.rect;
  // The position of the event refers to the viewport. The cell's corner is subtracted, because
  // CellHint tests whether the mouse is over the marked corner of the cell.
  const QString hint = FOwner->CellHint(index.row(), index.column(), event->pos() - cell.topLeft(), cell);
  if (hint.isEmpty()) {
    // Without this the hint of the cell visited before would stay on the screen.
    QToolTip::hideText();
    return false;
  }
  QToolTip::showText(event->globalPos(), hint, view);
  view->setProperty("quarloLastHint", hint);
  return true;
}

// --- footer row -------------------------------------------------------------------------------------------

TQuarloCxFooter::TQuarloCxFooter(TQuarloCxTableView* AOwner, QWidget* AParent) : QWidget(AParent), FOwner(AOwner) {
  // The row stretches with the grid in width but keeps the height from sizeHint, which follows the
  // font.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TQuarloCxFooter::sizeHint() const { return QSize(100, fontMetrics().height() + 8); }

void TQuarloCxFooter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, 0, width(), 0);
  painter.setPen(palette().color(QPalette::ButtonText));
  // Walks the columns of both bands, so one footer serves them together. Hidden columns and
  // columns without a summary leave their place empty.
  for (int c = 0; c < FOwner->ColumnCount(); ++c) {
    if (!FOwner->ColumnVisible(c)) continue;
    const QString text = FOwner->FooterText(c);
    if (text.isEmpty()) continue;
    TQuarloCxBandView* view = FOwner->ViewOfColumn(c);
    // The column's place comes from its own band, which already takes horizontal scrolling into
    // account. The band's offset within the table widget is added, so the box stands below its
    // column; this supposes that the footer begins at the left edge of that widget.
    const int x = view->columnViewportPosition(c) + view->viewport()->mapTo(FOwner->Widget(), QPoint(0, 0)).x();
    const QRect cell(x, 2, view->columnWidth(c), height() - 4);
    painter.drawRect(cell.adjusted(1, 0, -2, -1));
    painter.drawText(cell.adjusted(3, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
  }
}
