/*
 * Shows the entries of one sign style as a grid of painted cells with a name list above, and keeps
 * both on the same entry. FSgnIndex is the shared state: a click or cursor key reaches
 * UserSelectCell through the grid's OnSelectCell, a chosen name reaches UserChooseName, and code
 * sets it through SetSgnIndex. Style and table names live in the grid, where painting, counting
 * and name lookup read them. Changing the style or a table runs Refresh, which recounts the rows,
 * refills the names and shows the entry again.
 */
#include "gui/graphics/TG_SignBox.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"

namespace {

// Paints every cell of the sign grid through the grid's DrawCell.
class TSgnCellDelegate : public QStyledItemDelegate {
 public:
  // The grid is also the Qt parent and deletes the delegate; setItemDelegate does not take
  // ownership.
  explicit TSgnCellDelegate(TSgnDrawGrid* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override {
    // The cell content comes from the grid's fields, not from model items, so the base paint is
    // not called.
    FGrid->DrawCell(*Painter, Index.column(), Index.row(), Option.rect);
    if (Option.state & QStyle::State_Selected) {
      Painter->save();
      Painter->setPen(QPen(Option.palette.highlight().color(), 2));
      Painter->setBrush(Qt::NoBrush);
      // The rectangle is drawn one pixel inside the cell so that the 2 pixel pen stays within it;
      // without a brush the sign below remains visible.
      Painter->drawRect(Option.rect.adjusted(1, 1, -1, -1));
      Painter->restore();
    }
  }

 private:
  TSgnDrawGrid* FGrid;
};

}  // namespace

// ---------------------------------------------------------------------------------------

TSgnDrawGrid::TSgnDrawGrid(QWidget* Parent) : TQuarloDrawGrid(Parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setShowGrid(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  verticalScrollBar()->setTracking(true);
  setItemDelegate(new TSgnCellDelegate(this));
  // Lets the headers accept the smallest size that SetDefaultColWidth and SetDefaultRowHeight
  // produce, 1 pixel.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
}

// Cells are numbered row by row: with 8 columns, column 3 of row 2 is entry 3 + 2 * 8 = 19.
// UserSelectCell and ShowInGrid use the same numbering and must change together with this one.
void TSgnDrawGrid::DrawCell(QPainter& Painter, int ACol, int ARow, const QRect& ARect) const {
  Painter.save();
  {
    // The inner block ends the life of dc before the painter's state is restored.
    TPainterDC dc(Painter);
    TGRF_UserPalettesREG::DrawCell(dc, ActSgnStyle, ActSignTab, ActSymbTab, ActColrTab,
                                   ACol + ARow * columnCount(), ActSgnColor, ARect);
  }
  Painter.restore();
}

// The width is remembered so that UpdateRowCount can apply it again. Results of zero or below, as
// a very narrow box gives, become 1.
void TSgnDrawGrid::SetDefaultColWidth(int Width) {
  FColWidth = qMax(1, Width);
  horizontalHeader()->setDefaultSectionSize(FColWidth);
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, FColWidth);
}

void TSgnDrawGrid::SetDefaultRowHeight(int Height) {
  FRowHeight = qMax(1, Height);
  verticalHeader()->setDefaultSectionSize(FRowHeight);
  for (int r = 0; r < rowCount(); ++r) setRowHeight(r, FRowHeight);
}

// Asks OnSelectCell before the base class moves the selection. The question is asked for a click
// on the current cell too, so accepting it reports a change again.
void TSgnDrawGrid::mousePressEvent(QMouseEvent* Event) {
  const QModelIndex index = indexAt(Event->position().toPoint());
  if (index.isValid() && OnSelectCell && !OnSelectCell(index.column(), index.row())) {
    Event->accept();  // refused: the selection stays where it was
    return;
  }
  TQuarloDrawGrid::mousePressEvent(Event);
}

// Cursor keys ask the same question as the mouse, but only when the cell would really change. On a
// refusal the current index is returned, so the cursor stays.
QModelIndex TSgnDrawGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
  const QModelIndex next = TQuarloDrawGrid::moveCursor(Action, Modifiers);
  if (next.isValid() && next != currentIndex() && OnSelectCell &&
      !OnSelectCell(next.column(), next.row()))
    return currentIndex();
  return next;
}

// ---------------------------------------------------------------------------------------

TSignBox::TSignBox(QWidget* Parent) : TQuarloPanel(Parent) {
  SetPanelStyle(qps_GroupBox);
  SgnLab = new TQuarloLabel(this);
  SgnLab->move(1, 1);
  SgnGridBorder = new TQuarloPanel(this);
  SgnGrid = new TSgnDrawGrid(SgnGridBorder);
  SgnLab->setBuddy(SgnGrid);
  SgnGrid->OnSelectCell = [this](int ACol, int ARow) { return UserSelectCell(ACol, ARow); };
  QuarloConnect(SgnGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    if (OnSgnDblClick) OnSgnDblClick(this);
  });
  // Comes last because it fills the name list from the grid's tables and may run the layout, which
  // needs the label, the border and the grid.
  SetShowNames(true);
}

int TSignBox::EntryCount() const {
  return SignStyleCount(FSgnStyle, SgnGrid->ActSignTab, SgnGrid->ActSymbTab, SgnGrid->ActColrTab);
}

bool TSignBox::StyleAvailable() const {
  return SignStyleAvailable(FSgnStyle, SgnGrid->ActSignTab, SgnGrid->ActSymbTab);
}

// sbsUniqueColor has no selectable entry, so every index is invalid for it. For the other styles
// the range is 0 to EntryCount() - 1.
bool TSignBox::IndexValid(int Value) const {
  if (Value < 0 || !StyleAvailable()) return false;
  if (FSgnStyle == sbsUniqueColor) return false;
  return Value < EntryCount();
}

// --- layout ------------------------------------------------------------------------------

void TSignBox::SetRowCnt(int Value) { FRowCnt = Value; }

void TSignBox::SetColCnt(int Value) {
  FColCnt = Value;
  SgnGrid->setColumnCount(qMax(0, Value));
}

// The columns are set first because the row count depends on them, and the entry is shown last,
// when the rows it scrolls to exist.
void TSignBox::SetColRowCnt(int NewColCnt, int NewRowCnt) {
  FColCnt = NewColCnt;
  FRowCnt = NewRowCnt;
  SgnGrid->setColumnCount(qMax(0, NewColCnt));
  UpdateColWidths();
  UpdateRowCount();
  UpdateRowHeights();
  ShowInGrid();
}

void TSignBox::UpdateColWidths() {
  if (FColCnt <= 0) return;
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The grid's frame takes the room the other toolkit's border of 4 pixels takes.
  const int frame = 2 * SgnGrid->frameWidth();
  // Example: a border 200 wide, a scroll bar of 16 and a frame of 1 on each side leave 182; for 8
  // columns that is 22 - 1 = 21 pixels each.
  SgnGrid->SetDefaultColWidth((SgnGridBorder->width() - scroll - frame) / FColCnt - 1);
  if (SgnCBN) SgnCBN->resize(SgnGridBorder->width() - 1, SgnCBN->height());
}

void TSignBox::UpdateRowHeights() {
  if (FRowCnt <= 0) return;
  // Grid lines lie inside the cells here, so the rows share the room inside the frame.
  SgnGrid->SetDefaultRowHeight((SgnGridBorder->height() - 2 * SgnGrid->frameWidth()) / FRowCnt);
}

void TSignBox::UpdateRowCount() {
  int rows = 0;
  // Rounds up to whole rows: with 8 columns, 16 entries give 15 / 8 + 1 = 2 rows and 17 give 3.
  if (FColCnt > 0 && StyleAvailable()) rows = (EntryCount() - 1) / FColCnt + 1;
  // At least one row more than FRowCnt is kept, so there may be cells without an entry;
  // UserSelectCell refuses those.
  SgnGrid->setRowCount(std::max(rows, FRowCnt + 1));
  // Applies the remembered sizes again, so that rows just added get them too.
  SgnGrid->SetDefaultRowHeight(SgnGrid->DefaultRowHeight());
  SgnGrid->SetDefaultColWidth(SgnGrid->DefaultColWidth());
}

void TSignBox::resizeEvent(QResizeEvent* Event) {
  TQuarloPanel::resizeEvent(Event);
  const int top = SgnCBN ? SgnCBN->height() : SgnLab->height();
  const int borderHeight = qMax(0, height() - top - 10);
  // The border is placed from the bottom edge: at height 200 with a name list of 24, it is 166
  // high and starts at 33. It must have its size before the grid and the row and column sizes are
  // derived from it.
  SgnGridBorder->setGeometry(1, height() - borderHeight - 1, qMax(0, width() - 3), borderHeight);
  SgnGrid->setGeometry(0, 0, SgnGridBorder->width(), SgnGridBorder->height());
  UpdateRowHeights();
  if (SgnCBN) SgnCBN->resize(qMax(0, width() - 3), SgnCBN->height());
  UpdateColWidths();
}

// --- names -------------------------------------------------------------------------------

void TSignBox::SetShowNames(bool Value) {
  if (Value == ShowNames()) return;
  if (Value) {
    SgnCBN = new QComboBox(this);
    SgnCBN->setEditable(false);
    SgnCBN->move(1, 1);
    SgnCBN->show();
    QuarloConnect(SgnCBN, &QComboBox::activated, this, [this](int AIndex) { UserChooseName(AIndex); });
    FillNames();
    ShowInCombo();
  } else {
    delete SgnCBN;
    SgnCBN = nullptr;
  }
  if (width() > 0 && height() > 0) {
    // The box itself keeps its size, so Qt would send no resize event; the handler is called
    // directly to place the grid below the list or the label.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
  }
}

// Refills the list in alphabetical order and sets the entry back to 0. Because of the sorting, a
// position in the list is not an entry index; the two are matched by name, in LookUpName and
// ShowInCombo.
void TSignBox::FillNames() {
  if (!SgnCBN) return;
  const QSignalBlocker block(SgnCBN);
  SgnCBN->clear();
  QStringList names;
  if (StyleAvailable()) {
    const int n = EntryCount();
    const QString& signs = SgnGrid->ActSignTab;
    for (int i = 0; i < n; ++i) {
      switch (FSgnStyle) {
        case sbsBitMap: names << StdBrushStylePalette()->GetBrushStyleName(i); break;
        case sbsVector: names << SignRegistry()->GetSignName(signs, i); break;
        case sbsSymbol: names << SymbolRegistry()->GetSymbolName(SgnGrid->ActSymbTab, i); break;
        case sbsColor:
          // Without a sign registry the colour names come from the standard palette; LookUpName
          // and ShowInCombo choose the same way.
          names << (SignRegistry() ? SignRegistry()->GetColorName(SgnGrid->ActColrTab, i)
                                   : StdColorPalette()->GetColorName(i));
          break;
        case sbsLine: names << StdPenStylePalette()->GetPenStyleName(i); break;
        default: names << ActiveUserPalette()->GetEntryNameByIdx(FSgnStyle, i); break;
      }
    }
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
  SgnCBN->addItems(names);
  FSgnIndex = 0;
}

// The counterpart of FillNames: each style asks the same source that supplied its names. Answers
// -1 when the style is not available.
int TSignBox::LookUpName(const QString& AName) const {
  if (!StyleAvailable()) return -1;
  switch (FSgnStyle) {
    case sbsBitMap: return StdBrushStylePalette()->GetBrushStyleIndexByName(AName);
    case sbsVector: return SignRegistry()->GetSignIndexByName(SgnGrid->ActSignTab, AName);
    case sbsSymbol: return SymbolRegistry()->GetSymbolIndexByName(SgnGrid->ActSymbTab, AName);
    case sbsColor:
      return SignRegistry() ? SignRegistry()->GetColorIndexByName(SgnGrid->ActColrTab, AName)
                            : StdColorPalette()->GetColorIndexByName(AName);
    case sbsLine: return StdPenStylePalette()->GetPenStyleIndexByName(AName);
    default: return ActiveUserPalette()->GetEntryIndexByName(FSgnStyle, AName);
  }
}

QString TSignBox::LabCaption() const { return SgnLab->text(); }

void TSignBox::SetLabCaption(const QString& Value) {
  SgnLab->setText(Value);
  SgnLab->adjustSize();
}

// --- showing the entry -------------------------------------------------------------------

void TSignBox::ShowInGrid() {
  int col = 0, row = 0;
  if (FColCnt > 0 && FSgnIndex >= 1 && IndexValid(FSgnIndex)) {
    col = FSgnIndex % FColCnt;
    row = FSgnIndex / FColCnt;
  }
  // Stops scrolling at the last full page: with 10 rows, FRowCnt 4 and the entry in row 8, the top
  // row is 6.
  const int top = std::max(0, std::min(SgnGrid->rowCount() - FRowCnt, row));
  const QSignalBlocker block(SgnGrid);
  if (SgnGrid->rowCount() > 0 && SgnGrid->columnCount() > 0) {
    SgnGrid->scrollTo(SgnGrid->model()->index(top, 0), QAbstractItemView::PositionAtTop);
    SgnGrid->setCurrentCell(row, col);
  }
}

void TSignBox::ShowInCombo() {
  if (!SgnCBN) return;
  const QSignalBlocker block(SgnCBN);
  QString name;
  // The second condition matters only for sbsUniqueColor, where IndexValid refuses even 0; its
  // entry 0 can still be named.
  if (IndexValid(FSgnIndex) || (FSgnIndex == 0 && StyleAvailable() && EntryCount() > 0)) {
    switch (FSgnStyle) {
      case sbsBitMap: name = StdBrushStylePalette()->GetBrushStyleName(FSgnIndex); break;
      case sbsVector: name = SignRegistry()->GetSignName(SgnGrid->ActSignTab, FSgnIndex); break;
      case sbsSymbol: name = SymbolRegistry()->GetSymbolName(SgnGrid->ActSymbTab, FSgnIndex); break;
      case sbsColor:
        name = SignRegistry() ? SignRegistry()->GetColorName(SgnGrid->ActColrTab, FSgnIndex)
                              : StdColorPalette()->GetColorName(FSgnIndex);
        break;
      case sbsLine: name = StdPenStylePalette()->GetPenStyleName(FSgnIndex); break;
      default: name = ActiveUserPalette()->GetEntryNameByIdx(FSgnStyle, FSgnIndex); break;
    }
  }
  const int found = SgnCBN->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (found >= 0)
    SgnCBN->setCurrentIndex(found);
  else
    SgnCBN->setCurrentIndex(SgnCBN->count() > 0 ? 0 : -1);
}

// An invalid value becomes 0. OnSgnChange is not called; only the user's actions report a change.
void TSignBox::SetSgnIndex(int Value) {
  if (Value == FSgnIndex) return;
  FSgnIndex = IndexValid(Value) ? Value : 0;
  ShowInGrid();
  ShowInCombo();
}

// --- the style and its tables ------------------------------------------------------------

void TSignBox::Refresh() {
  UpdateRowCount();
  UpdateRowHeights();
  FillNames();
  ShowInGrid();
  ShowInCombo();
  SgnGrid->viewport()->update();
}

void TSignBox::SetSgnStyle(TSignStyle Value) {
  if (Value == FSgnStyle) return;
  // The style is held twice, here for counting and names and in the grid for painting; both must
  // stay equal.
  FSgnStyle = Value;
  SgnGrid->ActSgnStyle = Value;
  Refresh();
}

void TSignBox::SetSignTable(const QString& Value) {
  SgnGrid->ActSignTab = Value;
  Refresh();
}

void TSignBox::SetSymbTable(const QString& Value) {
  SgnGrid->ActSymbTab = Value;
  Refresh();
}

void TSignBox::SetColrTable(const QString& Value) {
  SgnGrid->ActColrTab = Value;
  Refresh();
}

void TSignBox::SetUsrFTab(qint32 Value) {
  SgnGrid->ActUsrFTab = Value;
  Refresh();
}

void TSignBox::SetUsrLTab(qint32 Value) {
  SgnGrid->ActUsrLTab = Value;
  Refresh();
}

void TSignBox::SetUsrTTab(qint32 Value) {
  SgnGrid->ActUsrTTab = Value;
  Refresh();
}

void TSignBox::SetUsrSTab(qint32 Value) {
  SgnGrid->ActUsrSTab = Value;
  Refresh();
}

void TSignBox::SetSgnColor(bool Value) {
  SgnGrid->ActSgnColor = Value;
  // The flag affects only the painting, so a repaint is enough and the chosen entry stays.
  SgnGrid->viewport()->update();
}

// --- user actions --------------------------------------------------------------------------

bool TSignBox::UserSelectCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  const int entry = ACol + ARow * FColCnt;
  if (!IndexValid(entry)) return false;
  FSgnIndex = entry;
  ShowInCombo();
  if (OnSgnChange) OnSgnChange(this);
  return true;
}

// Finds the entry by the text of the chosen item, since the list is sorted. A name that is not
// found selects entry 0, and OnSgnChange is called in that case too.
void TSignBox::UserChooseName(int AIndex) {
  if (!SgnCBN) return;
  FSgnIndex = -1;
  const int found = LookUpName(SgnCBN->itemText(AIndex));
  FSgnIndex = found < 0 ? 0 : found;
  ShowInGrid();
  if (OnSgnChange) OnSgnChange(this);
}
