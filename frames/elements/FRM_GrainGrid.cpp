/*
 * Shows a table's records in a grid and writes edited cells straight back into them. The model
 * keeps no copy of the cells: rows are record indexes, columns are field indexes, and each read
 * goes through to the table. An accepted edit changes the record first and then runs the optional
 * callbacks, field change before record post. Code that changes the table elsewhere has to reset
 * the model, which also makes the placed view measure its columns and header again.
 */
#include "frames/elements/FRM_GrainGrid.h"

#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "base/FormatSettings.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/QuarloConnect.h"

namespace {
// Yields null when the table, its structure or its field definitions are absent, so callers test
// only the returned field.
TGClass_FieldDef* FieldOf(TGClass_Table* ATable, int Field) {
  if (!ATable || !ATable->TableStructure() || !ATable->TableStructure()->FieldDefs()) return nullptr;
  return ATable->TableStructure()->FieldDefs()->Field(Field);
}
}  // namespace

void TGrainGridModel::SetTable(TGClass_Table* ATable) {
  beginResetModel();
  FTable = ATable;
  endResetModel();
}

// A full reset, because records may have come, gone or changed; views drop their selection and
// current cell with it.
void TGrainGridModel::DataChanged() {
  beginResetModel();
  endResetModel();
}

// A valid parent means a child of a cell; the grid is flat, so it has no rows.
int TGrainGridModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() || !FTable ? 0 : FTable->RecordCount();
}

int TGrainGridModel::columnCount(const QModelIndex& Parent) const {
  if (Parent.isValid() || !FTable || !FTable->TableStructure() || !FTable->TableStructure()->FieldDefs()) return 0;
  return FTable->TableStructure()->FieldDefs()->Count();
}

bool TGrainGridModel::IsNumericField(int Field) const {
  TGClass_FieldDef* f = FieldOf(FTable, Field);
  return f && f->IsNumericField();
}

bool TGrainGridModel::IsStampField(int Field) const {
  TGClass_FieldDef* f = FieldOf(FTable, Field);
  return f && f->FieldType() == quardft_TimeStamp;
}

int TGrainGridModel::DisplayDecimals(int Field) const {
  TGClass_FieldDef* f = FieldOf(FTable, Field);
  return f ? f->GetDatabaseUnitDisplayDecimals() : 0;
}

// Display and edit roles return the same text, so an editor opens with what the cell shows.
QVariant TGrainGridModel::data(const QModelIndex& Index, int Role) const {
  if (!FTable || !Index.isValid() || Index.row() >= FTable->RecordCount()) return {};
  TGClass_Record* r = FTable->GetRecord(Index.row());
  if (!r) return {};
  if (Role == Qt::TextAlignmentRole)
    return IsNumericField(Index.column()) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
  if (Role != Qt::DisplayRole && Role != Qt::EditRole) return {};
  const QString stored = r->GetValue(Index.column());
  if (stored.isEmpty()) return QString();
  if (IsStampField(Index.column())) {
    // A stored stamp that can't be converted gives an empty cell; the exception must not escape
    // into Qt's painting.
    try {
      return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), StoredTextToDateTime(stored));
    } catch (...) {
      return QString();
    }
  }
  if (!IsNumericField(Index.column())) return stored;
  const double v = r->GetValueReal(Index.column());
  if (!std::isfinite(v)) return QString();
  const int decimals = DisplayDecimals(Index.column());
  // Fixed notation in the user's number format, the one setData reads back; with 2 decimals 12.5
  // shows as 12.50, and a negative count of decimals is taken as 0.
  return FloatToStrF(v, TFloatFormat::ffFixed, 15, decimals > 0 ? decimals : 0, FormatSettings());
}

QVariant TGrainGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Role != Qt::DisplayRole) return {};
  if (Orientation == Qt::Vertical) return Section + 1;
  TGClass_FieldDef* f = FieldOf(FTable, Section);
  return f ? f->Field_Long() : QString();
}

Qt::ItemFlags TGrainGridModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  TGClass_FieldDef* f = FieldOf(FTable, Index.column());
  // Text fields stay read-only even in edit mode, since setData can write only numbers and stamps.
  if (FEditMode && f && !f->IsReadOnlyField() && (IsNumericField(Index.column()) || IsStampField(Index.column())))
    result |= Qt::ItemIsEditable;
  return result;
}

bool TGrainGridModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  // The flags are tested again because setData can be called without an editor.
  if (Role != Qt::EditRole || !FTable || !(flags(Index) & Qt::ItemIsEditable) || Index.row() >= FTable->RecordCount())
    return false;
  TGClass_Record* r = FTable->GetRecord(Index.row());
  if (!r) return false;
  const QString text = Value.toString().trimmed();
  double number = 0;
  TDateTime stamp = 0;
  if (IsStampField(Index.column())) {
    // The same form as in data(), where nn stands for minutes; here MM is the month and mm the
    // minutes. Change both together, or shown stamps no longer parse. Empty text is refused.
    const QDateTime dt = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!dt.isValid()) return false;
    stamp = QDateTimeToDateTime(dt);
    r->SetValueTimeStamp(Index.column(), stamp);
  } else {
    // An emptied number cell stores 0; text that is no finite number returns false before the
    // record is touched.
    if (text.isEmpty()) number = 0;
    else if (!TryStrToFloat(text, number, FormatSettings()) || !std::isfinite(number)) return false;
    r->SetValueReal(Index.column(), number);
  }
  // Both values are passed every time; the one that doesn't fit the field's kind is 0.
  if (OnFieldContentChanged) OnFieldContentChanged(Index.row(), Index.column(), number, stamp);
  if (OnRecordPost) OnRecordPost(Index.row());
  return true;
}

TGrainGridModel* PlaceGrainGrid(QObject* Owner, QWidget* Panel, TGClass_Table* Table, QTableView*& View) {
  auto* Model = new TGrainGridModel(Owner);
  Model->SetTable(Table);
  auto* view = new QTableView(Panel);
  view->setObjectName(QStringLiteral("QuarloCxGrid"));
  view->setModel(Model);
  // View rows serve directly as record indexes, so sorting stays off.
  view->setSortingEnabled(false);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  // Captions wrap onto up to three lines; each column is as wide as the longest word of its
  // caption and its first values (at least a number of eight digits), the last one takes the rest, and a grid wider
  // than its panel scrolls sideways instead of cutting captions.
  QHeaderView* header = view->horizontalHeader();
  header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  // Starting height: at a font height of 16, seven columns give 4 * 16 + 8 = 72 pixels, six give
  // 56.
  header->setMinimumHeight((Model->columnCount() > 6 ? 4 : 3) * view->fontMetrics().height() + 8);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(true);
  // Runs once now and after each model reset, replacing widths the user has dragged. Only the
  // first 20 rows are measured, which bounds the cost on long tables.
  auto fit = [view, header, Model] {
    const QFontMetrics metrics(header->font());
    for (int c = 0; c < Model->columnCount(); ++c) {
      int width = metrics.horizontalAdvance(QStringLiteral("00000.00"));
      for (const QString& word : Model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(u' '))
        width = std::max(width, metrics.horizontalAdvance(word));
      for (int r = 0; r < std::min(Model->rowCount(), 20); ++r)
        width = std::max(width, view->fontMetrics().horizontalAdvance(
                                    Model->data(Model->index(r, c), Qt::DisplayRole).toString()));
      header->resizeSection(c, width + 14);
    }
    // The header is as high as the caption that wraps onto the most lines at its width.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Starts from the current minimum, so the header can grow over several resets but never
    // shrinks.
    int height = header->minimumHeight();
    for (int c = 0; c < Model->columnCount(); ++c) {
      const QString caption = Model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(1, header->sectionSize(c) - 2 * margin), 10000),
                                                 int(Qt::AlignCenter | Qt::TextWordWrap), caption);
      height = std::max(height, wrapped.height() + 2 * margin + 4);
    }
    header->setMinimumHeight(height);
  };
  fit();
  QuarloConnect(Model, &QAbstractItemModel::modelReset, view, fit);
  view->verticalHeader()->setDefaultSectionSize(20);
  view->verticalHeader()->hide();
  auto* layout = new QVBoxLayout(Panel);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->addWidget(view);
  View = view;
  return Model;
}
