#include "ui/QuarloValueListEditor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"

namespace {
constexpr quint16 QX_EntryExists = 3539;  // "The entry '%s' already exists."
constexpr quint16 QX_InsertLine = 2161;
constexpr quint16 QX_Delete = 1086;
constexpr int kAcceptedKey = Qt::UserRole;  // the key a row has, while its cell is typed in

// A picture that reports a press of the left mouse button.
class TDeleteImage : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* Event) override {
    if (Event->button() == Qt::LeftButton && OnClick) OnClick();
    QLabel::mousePressEvent(Event);
  }
};
}  // namespace

QPixmap ValueListDeleteImage(int N) {
  QPixmap pixmap(N, N);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  const QColor red(255, 0, 0), darkRed(128, 0, 0);
  p.setPen(QPen(red, 2));
  p.drawLine(5, 5, N - 5, N - 5);
  p.setPen(QPen(darkRed, 1));
  p.drawLine(6, 5, N - 5, N - 6);
  p.setPen(QPen(red, 2));
  p.drawLine(N - 5, 5, 5, N - 5);
  p.setPen(QPen(darkRed, 1));
  p.drawLine(N - 5, 6, 5, N - 4);
  return pixmap;
}

TQuarloValueListEditor::TQuarloValueListEditor(QWidget* AOwner) : QTableWidget(AOwner) {
  setColumnCount(2);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  // A row is its height and one grid line, the title row too.
  verticalHeader()->setDefaultSectionSize(FDefaultRowHeight + GridLineWidth());
  horizontalHeader()->setFixedHeight(FDefaultRowHeight + GridLineWidth());
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);  // column sizing
  setShowGrid(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  QuarloConnect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* AItem) {
    if (FFilling) return;
    if (AItem->column() == 1) emit StringsChanged();
    if (AItem->column() == 0) KeyItemChanged(AItem);
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  QuarloConnect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) { ShowKeyMenu(APos); });
  QuarloConnect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceControls(); });
  QuarloConnect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { PlaceControls(); });
}

TQuarloValueListEditor::~TQuarloValueListEditor() = default;

QStringList TQuarloValueListEditor::Strings() const {
  QStringList list;
  for (int r = 0; r < rowCount(); ++r)
    if (!item(r, 0)->text().isEmpty()) list << item(r, 0)->text() + u'=' + item(r, 1)->text();
  return list;
}

void TQuarloValueListEditor::SetStrings(const QStringList& AStrings) {
  FFilling = true;
  setRowCount(0);
  for (const QString& s : AStrings) {
    const qsizetype eq = s.indexOf(u'=');
    InsertRow(eq < 0 ? s : s.left(eq), eq < 0 ? QString() : s.mid(eq + 1));
  }
  FFilling = false;
}

void TQuarloValueListEditor::InsertRow(const QString& AKey, const QString& AValue) {
  const bool filling = FFilling;
  FFilling = true;
  const int r = rowCount();
  insertRow(r);
  auto* key = new QTableWidgetItem(AKey);
  key->setData(kAcceptedKey, AKey);
  ApplyKeyFlags(key);
  key->setBackground(palette().button());
  setItem(r, 0, key);
  setItem(r, 1, new QTableWidgetItem(AValue));
  FFilling = filling;
}

QString TQuarloValueListEditor::Keys(int ARow) const {
  QTableWidgetItem* i = ARow >= 1 && ARow < RowCount() ? item(ARow - 1, 0) : nullptr;
  return i ? i->text() : QString();
}

QString TQuarloValueListEditor::Value(const QString& AKey) const {
  for (int r = 0; r < rowCount(); ++r)
    if (item(r, 0)->text() == AKey) return item(r, 1)->text();
  return QString();
}

void TQuarloValueListEditor::SetRowValue(int ARow, const QString& AValue) {
  if (ARow < 1 || ARow >= RowCount()) return;
  item(ARow - 1, 1)->setText(AValue);  // reported by itemChanged
}

void TQuarloValueListEditor::SetValue(const QString& AKey, const QString& AValue) {
  for (int r = 0; r < rowCount(); ++r)
    if (item(r, 0)->text() == AKey) return SetRowValue(r + 1, AValue);
}

void TQuarloValueListEditor::ClearValues() {
  for (int r = 1; r < RowCount(); ++r) SetRowValue(r, QString());
}

void TQuarloValueListEditor::SetTitleCaptions(const QString& AKeyTitle, const QString& AValueTitle) {
  setHorizontalHeaderLabels({AKeyTitle, AValueTitle});
}

int TQuarloValueListEditor::TopRow() const {
  const int r = rowAt(0);
  return r < 0 ? 1 : r + 1;
}

int TQuarloValueListEditor::Row() const {
  const int r = currentRow();
  return r < 0 ? -1 : r + 1;
}

int TQuarloValueListEditor::SlotTop(int ASlot) const {
  // In the grid's client area, inside its frame.
  const int h = FDefaultRowHeight, g = GridLineWidth();
  return frameWidth() + h + g + (ASlot - 1) * (h + g);
}

void TQuarloValueListEditor::SetShowButtons(bool Value) {
  FShowButtons = Value;
  RemoveButtons();
  if (Value) CreateButtons();
  PlaceControls();
}

void TQuarloValueListEditor::SetShowDeleteImages(bool Value) {
  FShowDeleteImages = Value;
  RemoveDeleteImages();
  if (Value) CreateDeleteImages();
  PlaceControls();
}

void TQuarloValueListEditor::SetDefaultRowHeight(int Value) {
  if (Value == FDefaultRowHeight) return;
  FDefaultRowHeight = Value;
  verticalHeader()->setDefaultSectionSize(Value + GridLineWidth());
  for (int r = 0; r < rowCount(); ++r) setRowHeight(r, Value + GridLineWidth());
  horizontalHeader()->setFixedHeight(Value + GridLineWidth());
  // Each button is placed again in its slot, its top from the new row height.
  for (QPushButton* b : FButtonList)
    b->setGeometry(width() - Value - 3, SlotTop(b->property("Tag").toInt()), Value, Value);
  if (FShowDeleteImages) {
    RemoveDeleteImages();
    CreateDeleteImages();
  }
  PlaceControls();
}

void TQuarloValueListEditor::CreateButtons() {
  const int h = FDefaultRowHeight;
  for (int s = 1; s <= rowCount(); ++s) {
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setProperty("Tag", s);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(width() - h - 3, SlotTop(s), h, h);
    QuarloConnect(b, &QPushButton::pressed, this, [this, s] { ButtonDown(s); });
    b->show();
    FButtonList << b;
  }
}

void TQuarloValueListEditor::CreateDeleteImages() {
  const int h = FDefaultRowHeight;
  const int d = FButtonList.isEmpty() ? 0 : h + 2 * GridLineWidth();
  for (int s = 1; s <= rowCount(); ++s) {
    auto* image = new TDeleteImage(this);
    image->setProperty("Tag", s);
    image->setGeometry(width() - h - d - 3, SlotTop(s), h, h);
    image->setPixmap(ValueListDeleteImage(h));
    image->OnClick = [this, s] { DeleteImageClick(s); };
    image->show();
    FDeleteImages << image;
  }
}

void TQuarloValueListEditor::RemoveButtons() {
  // Never called from a handler of these controls: they go at once.
  qDeleteAll(FButtonList);
  FButtonList.clear();
}

void TQuarloValueListEditor::RemoveDeleteImages() {
  qDeleteAll(FDeleteImages);
  FDeleteImages.clear();
}

int TQuarloValueListEditor::ButtonLeft() const {
  const int v = verticalScrollBar()->isVisibleTo(this) ? 21 : 1;
  return width() - (2 * GridLineWidth() + FDefaultRowHeight + v);
}

void TQuarloValueListEditor::PlaceControls() {
  const int left = ButtonLeft();
  for (QPushButton* b : FButtonList) b->move(left, b->y());
  if (!FShowDeleteImages) return;
  const int d = FButtonList.isEmpty() ? 0 : FDefaultRowHeight + 2 * GridLineWidth();
  for (QLabel* i : FDeleteImages) i->move(left - d, i->y());
}

void TQuarloValueListEditor::resizeEvent(QResizeEvent* Event) {
  QTableWidget::resizeEvent(Event);
  PlaceControls();
}

void TQuarloValueListEditor::keyPressEvent(QKeyEvent* Event) {
  const Qt::KeyboardModifiers mods = Event->modifiers() & ~Qt::KeypadModifier;
  if (Event->key() == Qt::Key_Insert && mods == Qt::NoModifier && FKeyOptions.testFlag(keyAdd)) {
    AddRow();
    return;
  }
  if (Event->key() == Qt::Key_Delete && mods == Qt::ControlModifier && FKeyOptions.testFlag(keyDelete)) {
    if (Row() != -1) DeleteRow(Row());
    return;
  }
  if (Event->key() == Qt::Key_Delete && Row() != -1) SetRowValue(Row(), QString());
  QTableWidget::keyPressEvent(Event);
}

void TQuarloValueListEditor::ButtonDown(int ASlot) {
  if (OnEditorButtonClick) OnEditorButtonClick(ASlot + TopRow() - 1);
}

void TQuarloValueListEditor::DeleteImageClick(int ASlot) { SetRowValue(ASlot + TopRow() - 1, QString()); }

// --- the keys

void TQuarloValueListEditor::ApplyKeyFlags(QTableWidgetItem* AKey) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (FKeyOptions.testFlag(keyEdit)) flags |= Qt::ItemIsEditable;
  AKey->setFlags(flags);
}

void TQuarloValueListEditor::SetKeyOptions(TValueListKeyOptions Value) {
  FKeyOptions = Value;
  const bool filling = FFilling;
  FFilling = true;
  for (int r = 0; r < rowCount(); ++r) ApplyKeyFlags(item(r, 0));
  FFilling = filling;
}

QString TQuarloValueListEditor::KeyRefusal(int ARow, const QString& AKey) const {
  if (FKeyOptions.testFlag(keyUnique) && !AKey.isEmpty())
    for (int r = 0; r < rowCount(); ++r)
      if (r != ARow - 1 && item(r, 0)->data(kAcceptedKey).toString().compare(AKey, Qt::CaseInsensitive) == 0)
        return ResStrFmt(QX_EntryExists, {AKey});
  return OnCheckKey ? OnCheckKey(AKey) : QString();
}

bool TQuarloValueListEditor::SetKey(int ARow, const QString& AKey) {
  if (ARow < 1 || ARow >= RowCount()) return false;
  QTableWidgetItem* key = item(ARow - 1, 0);
  const QString reason = KeyRefusal(ARow, AKey);
  const bool filling = FFilling;
  FFilling = true;
  if (reason.isEmpty()) {
    key->setData(kAcceptedKey, AKey);
    key->setText(AKey);
  } else {
    key->setText(key->data(kAcceptedKey).toString());
  }
  FFilling = filling;
  if (!reason.isEmpty()) {
    emit KeyRefused(ARow, AKey, reason);
    return false;
  }
  emit StringsChanged();
  return true;
}

void TQuarloValueListEditor::KeyItemChanged(QTableWidgetItem* AItem) {
  const QString typed = AItem->text();
  if (typed == AItem->data(kAcceptedKey).toString()) return;
  SetKey(AItem->row() + 1, typed);
}

bool TQuarloValueListEditor::AddRow() {
  if (!FKeyOptions.testFlag(keyAdd)) return false;
  for (int r = 0; r < rowCount(); ++r)
    if (item(r, 0)->text().isEmpty()) {
      setCurrentCell(r, 0);
      return false;
    }
  InsertRow(QString(), QString());
  const int r = rowCount() - 1;
  setCurrentCell(r, 0);
  // The current cell may have opened for typing already.
  if (FKeyOptions.testFlag(keyEdit) && !indexWidget(model()->index(r, 0))) editItem(item(r, 0));
  return true;
}

bool TQuarloValueListEditor::DeleteRow(int ARow) {
  if (!FKeyOptions.testFlag(keyDelete) || ARow < 1 || ARow >= RowCount()) return false;
  const bool filling = FFilling;
  FFilling = true;
  removeRow(ARow - 1);
  FFilling = filling;
  // A slot below the last row shows nothing: its controls go.
  for (qsizetype i = FButtonList.size() - 1; i >= 0; --i)
    if (FButtonList[i]->property("Tag").toInt() > rowCount()) delete FButtonList.takeAt(i);
  for (qsizetype i = FDeleteImages.size() - 1; i >= 0; --i)
    if (FDeleteImages[i]->property("Tag").toInt() > rowCount()) delete FDeleteImages.takeAt(i);
  emit StringsChanged();
  return true;
}

void TQuarloValueListEditor::ShowKeyMenu(const QPoint& APos) {
  if (!FKeyOptions.testAnyFlags(keyAdd | keyDelete)) return;
  QMenu menu(this);
  QAction* add = menu.addAction(ResStr(QX_InsertLine));
  add->setShortcut(QKeySequence(Qt::Key_Insert));  // shown only: the keys are handled below
  add->setEnabled(FKeyOptions.testFlag(keyAdd));
  QAction* del = menu.addAction(ResStr(QX_Delete));
  del->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  const int row = rowAt(APos.y());
  del->setEnabled(FKeyOptions.testFlag(keyDelete) && row >= 0);
  QAction* chosen = menu.exec(viewport()->mapToGlobal(APos));
  if (chosen == add) AddRow();
  if (chosen == del) DeleteRow(row + 1);
}
