#include "ui/Quarlo.EditControls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "base/Ext_math.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "base/Quarlo.StringLists.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloEditGlyphs.h"
#include "ui/QuarloImages.h"

namespace {

constexpr int kSpinButtonWidth = SpinButtonWidth;
constexpr int kEditButtonSize = 17;

QChar DecimalSeparator() { return FormatSettings().DecimalSeparator; }

// Entering an edit from another control (not by the mouse, whose click places the caret, and
// not by its window coming back to the front or a popup closing) selects all its text.
void SelectAllOnEntering(QLineEdit* Edit, const QFocusEvent* Event) {
  const Qt::FocusReason reason = Event->reason();
  if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
    return;
  if (QApplication::mouseButtons() != Qt::NoButton) return;
  Edit->selectAll();
}

}  // namespace

// --- TQuarloEditNotify -----------------------------------------------------------------------------

TQuarloEditNotify::TQuarloEditNotify(QWidget* AOwner) : FOwner(AOwner) {
  FValidationImage = new QLabel(AOwner ? AOwner->parentWidget() : nullptr);
  FValidationImage->setObjectName(QStringLiteral("ValidationImage"));
  FValidationImage->resize(16, 16);
  FValidationImage->setAttribute(Qt::WA_TranslucentBackground);
  FValidationImage->setVisible(AOwner && AOwner->parentWidget() && AOwner->isVisibleTo(AOwner->parentWidget()));
  DoResize();
}

TQuarloEditNotify::~TQuarloEditNotify() { delete FValidationImage.data(); }

void TQuarloEditNotify::DoChange(const QString& AText) {
  int index = -1;
  QString hint;
  switch (FCheckMethod) {
    case scm_FileName:
      ValidateFileExists(AText, index, hint);
      break;
    case scm_FolderName:
      ValidateFolderExists(AText, index, hint);
      break;
    case scm_FileNameNotExists:
      ValidateFileNotExists(AText, index, hint);
      break;
    case scm_CheckEmpty:
      ValidateNotEmpty(AText, index, hint);
      break;
    case scm_None:
      break;
  }
  if (FOnRefreshValidationImage) FOnRefreshValidationImage(FOwner, AText, index, hint);
  FImageIndex = index;
  FHint = hint;
  if (!FValidationImage) return;
  FValidationImage->setToolTip(hint);
  QWidget* parent = FOwner ? FOwner->parentWidget() : nullptr;
  const bool visible = parent && FOwner->isVisibleTo(parent);
  FValidationImage->setVisible(visible);
  if (!visible) return;
  if (index >= 0 && PropertyImages)
    FValidationImage->setPixmap(PropertyImages->Pixmap(index));
  else
    FValidationImage->clear();
  FValidationImage->update();
}

void TQuarloEditNotify::DoResize() {
  if (!FValidationImage || !FOwner) return;
  const QRect g = FOwner->geometry();
  FValidationImage->move(g.right() + 1 + 5, g.top() + 2);
}

// --- TQuarloCustomEdit ---------------------------------------------------------------------------

TQuarloCustomEdit::TQuarloCustomEdit(QWidget* parent) : QLineEdit(parent) {
  QuarloConnect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (FNotify) FNotify->DoChange(t);
    emit TextChanged(t);
  });
}

TQuarloCustomEdit::~TQuarloCustomEdit() = default;

TQuarloEditNotify* TQuarloCustomEdit::Notify() {
  if (!FNotify) FNotify = std::make_unique<TQuarloEditNotify>(this);
  return FNotify.get();
}

void TQuarloCustomEdit::resizeEvent(QResizeEvent* e) {
  if (FNotify) FNotify->DoResize();
  QLineEdit::resizeEvent(e);
}

void TQuarloCustomEdit::moveEvent(QMoveEvent* e) {
  QLineEdit::moveEvent(e);
  if (FNotify) FNotify->DoResize();
}

void TQuarloCustomEdit::showEvent(QShowEvent* e) {
  QLineEdit::showEvent(e);
  if (FNotify) FNotify->DoChange(text());
}

void TQuarloCustomEdit::hideEvent(QHideEvent* e) {
  QLineEdit::hideEvent(e);
  if (FNotify && FNotify->ValidationImage()) FNotify->ValidationImage()->hide();
}

// --- TQuarloButtonEdit ---------------------------------------------------------------------------

TQuarloButtonEdit::TQuarloButtonEdit(QWidget* parent) : TQuarloCustomEdit(parent) {
  FButton = new QToolButton(this);
  FButton->setObjectName(QStringLiteral("Button"));
  FButton->setCursor(Qt::ArrowCursor);
  FButton->setFocusPolicy(Qt::NoFocus);
  FButton->setAutoRaise(true);
  FButton->setIcon(EditGlyph(QStringLiteral("BTNDICT")));
  QuarloConnect(FButton, &QToolButton::clicked, this, [this] { DoButtonClick(); });
  setTextMargins(0, 0, kEditButtonSize + 2, 0);
}

void TQuarloButtonEdit::SetButtonGlyph(TQuarloButtonEditGlyph Value) {
  if (Value == FButtonGlyph) return;
  FButtonGlyph = Value;
  static const char* const names[] = {"BTNDICT", "BTN3DOTS", "BTNCALC"};
  FButton->setIcon(EditGlyph(QString::fromLatin1(names[Value])));
}

void TQuarloButtonEdit::DoButtonClick() {
  if (OnButtonClick) OnButtonClick(this);
}

void TQuarloButtonEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) {
    e->accept();
    return;
  }
  if (e->key() == Qt::Key_F2) {
    e->accept();
    DoButtonClick();
    return;
  }
  TQuarloCustomEdit::keyPressEvent(e);
}

void TQuarloButtonEdit::resizeEvent(QResizeEvent* e) {
  TQuarloCustomEdit::resizeEvent(e);
  const int h = qMax(5, height());
  FButton->setGeometry(width() - kEditButtonSize - 2, (h - kEditButtonSize) / 2, kEditButtonSize, kEditButtonSize);
}

void TQuarloButtonEdit::focusInEvent(QFocusEvent* e) {
  TQuarloCustomEdit::focusInEvent(e);
  SelectAllOnEntering(this, e);
}

void TQuarloButtonEdit::changeEvent(QEvent* e) {
  TQuarloCustomEdit::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) FButton->setEnabled(isEnabled());
}

// --- spin buttons --------------------------------------------------------------------------------

TTimerSpeedButton::TTimerSpeedButton(QWidget* parent) : QToolButton(parent) {
  setAutoRaise(false);
  setFocusPolicy(Qt::NoFocus);
}

void TTimerSpeedButton::SetTimeBtnState(quint8 Value) {
  FTimeBtnState = Value;
  const bool repeat = Value & tbAllowTimer;
  setAutoRepeat(repeat);
  if (repeat) {
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
  }
}

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent) {
  FUpButton = new TTimerSpeedButton(this);
  FUpButton->setObjectName(QStringLiteral("UpButton"));
  FUpButton->SetTimeBtnState(tbAllowTimer);
  FUpButton->setIcon(EditGlyph(QStringLiteral("BTNSPINUP")));
  FDownButton = new TTimerSpeedButton(this);
  FDownButton->setObjectName(QStringLiteral("DownButton"));
  FDownButton->SetTimeBtnState(tbAllowTimer);
  FDownButton->setIcon(EditGlyph(QStringLiteral("BTNSPINDOWN")));
  FFocusedButton = FUpButton;
  const auto focusControl = [this] {
    if (FFocusControl && FFocusControl->focusPolicy() != Qt::NoFocus && !FFocusControl->hasFocus())
      FFocusControl->setFocus(Qt::MouseFocusReason);
  };
  QuarloConnect(FUpButton, &QToolButton::pressed, this, [this, focusControl] {
    FFocusedButton = FUpButton;
    focusControl();
  });
  QuarloConnect(FDownButton, &QToolButton::pressed, this, [this, focusControl] {
    FFocusedButton = FDownButton;
    focusControl();
  });
  QuarloConnect(FUpButton, &QToolButton::clicked, this, [this] {
    if (OnUpClick) OnUpClick();
  });
  QuarloConnect(FDownButton, &QToolButton::clicked, this, [this] {
    if (OnDownClick) OnDownClick();
  });
  setMinimumWidth(kSpinButtonWidth);
}

int SpinEditMinHeight(int FontHeight, int SystemFontHeight, int BorderHeight) {
  return FontHeight + std::min(FontHeight, SystemFontHeight) / 4 + 4 * BorderHeight + 2;
}

QRect SpinEditButtonRect(int Width, int Height, bool Bordered3D) {
  if (Bordered3D) return QRect(Width - SpinButtonWidth - 5, 0, SpinButtonWidth, Height - 5);
  return QRect(Width - SpinButtonWidth, 1, SpinButtonWidth, Height - 3);
}

QRect SpinEditTextRect(int ClientWidth, int ClientHeight, int ButtonWidth) {
  return QRect(0, 0, ClientWidth - ButtonWidth - 2, ClientHeight + 1);
}

void SpinButtonHalves(int Width, int Height, bool Themed, QRect& Up, QRect& Down) {
  const int half = Height / 2;
  if (Themed) {
    Up = QRect(0, 1, Width, half);
    Down = QRect(0, 1 + half, Width, Height - 1 - half);
  } else {
    Up = QRect(0, 0, Width, half + 1);
    Down = QRect(0, half, Width, Height - half);
  }
}

void TSpinButton::SetThemed(bool Value) {
  FThemed = Value;
  PlaceHalves();
}

void TSpinButton::PlaceHalves() {
  QRect up, down;
  SpinButtonHalves(width(), height(), FThemed, up, down);
  FUpButton->setGeometry(up);
  FDownButton->setGeometry(down);
  FUpButton->setIconSize(QSize(qMax(4, up.width() - 2), qMax(4, up.height() - 2)));
  FDownButton->setIconSize(QSize(qMax(4, down.width() - 2), qMax(4, down.height() - 2)));
}

void TSpinButton::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceHalves();
}

void TSpinButton::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space:
      FFocusedButton->click();
      break;
    case Qt::Key_Up:
      FFocusedButton = FUpButton;
      FUpButton->click();
      break;
    case Qt::Key_Down:
      FFocusedButton = FDownButton;
      FDownButton->click();
      break;
    default:
      QWidget::keyPressEvent(e);
      return;
  }
  e->accept();
}

// --- TQuarloSpinEdit -----------------------------------------------------------------------------

TQuarloSpinEdit::TQuarloSpinEdit(QWidget* parent) : QLineEdit(parent) {
  FButton = new TSpinButton(this);
  FButton->setObjectName(QStringLiteral("SpinButton"));
  FButton->SetFocusControl(this);
  ConnectSpinButtons();
  setTextMargins(0, 0, kSpinButtonWidth + 2, 0);
  setText(QStringLiteral("0"));
  QuarloConnect(this, &QLineEdit::textEdited, this, &TQuarloSpinEdit::UserChanged);
}

void TQuarloSpinEdit::ConnectSpinButtons() {
  if (FUseAutoSpinIncrement) {
    FButton->OnUpClick = [this] { AutoStep(1); };
    FButton->OnDownClick = [this] { AutoStep(-1); };
  } else {
    FButton->OnUpClick = [this] { StepUp(); };
    FButton->OnDownClick = [this] { StepDown(); };
  }
}

void TQuarloSpinEdit::SetUseAutoSpinIncrement(bool Value) {
  FUseAutoSpinIncrement = Value;
  ConnectSpinButtons();
}

void TQuarloSpinEdit::SetEditorEnabled(bool Value) {
  FEditorEnabled = Value;
  QLineEdit::setReadOnly(FReadOnly || !FEditorEnabled);
}

void TQuarloSpinEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  QLineEdit::setReadOnly(FReadOnly || !FEditorEnabled);
}

double TQuarloSpinEdit::Limited(double Value) const {
  if (!RangeActive()) return Value;
  return Value < FMinValue ? FMinValue : Value > FMaxValue ? FMaxValue : Value;
}

double TQuarloSpinEdit::Value() const {
  double v;
  return TryStrToFloat(text(), v, FormatSettings()) ? v : FMinValue;
}

void TQuarloSpinEdit::SetValue(double Value) {
  const double v = Limited(Value);
  QString t;
  try {
    if (FSpinValueType == vtInteger)
      t = QString::number(Round(v));
    else if (FEditGeneral)
      t = FloatToStrF(v, TFloatFormat::ffGeneral, 16, 0, FormatSettings());
    else
      t = FloatToStrF(v, TFloatFormat::ffFixed, 15, FFloatDecimals, FormatSettings());
  } catch (...) {
    t.clear();
  }
  setText(t);
}

qint32 TQuarloSpinEdit::IntValue() const {
  try {
    return qint32(qBound(qint64(INT32_MIN), Round(Value()), qint64(INT32_MAX)));
  } catch (...) {
    return 0;
  }
}

double TQuarloSpinEdit::CheckedValue() const {
  const double v = Value();
  if (SameValue(FMinValue, 0) && SameValue(FMaxValue, 0)) return v;
  return v < FMinValue ? FMinValue : v > FMaxValue ? FMaxValue : v;
}

qint32 TQuarloSpinEdit::CheckedIntValue() const {
  try {
    return qint32(qBound(qint64(INT32_MIN), Round(CheckedValue()), qint64(INT32_MAX)));
  } catch (...) {
    return 0;
  }
}

void TQuarloSpinEdit::StepUp() {
  if (FReadOnly) {
    EditBeep();
    return;
  }
  SetValue(Value() + FIncrement);
  emit UserChanged();
}

void TQuarloSpinEdit::StepDown() {
  if (FReadOnly) {
    EditBeep();
    return;
  }
  SetValue(Value() - FIncrement);
  emit UserChanged();
}

void TQuarloSpinEdit::ScaleValueChanged() {
  if (FOnScaleValueChanged) FOnScaleValueChanged();
}

void TQuarloSpinEdit::AutoStep(int Direction) {
  if (FInSpinValueChange) return;
  FInSpinValueChange = true;
  const int caret = cursorPosition();
  SetValue(Value() + Direction * FIncrement);
  emit UserChanged();
  deselect();
  setCursorPosition(qMin(caret, int(text().size())));
  ScaleValueChanged();
  FInSpinValueChange = false;
}

bool TQuarloSpinEdit::IsAcceptedChar(QChar Key) const {
  const QChar sep = DecimalSeparator();
  const ushort code = Key.unicode();
  bool valid = Key == u'+' || Key == u'-' || (code >= u'0' && code <= u'9') ||
               (FSpinValueType == vtFloat && Key == sep) || (FEditGeneral && (Key == u'E' || Key == u'e')) ||
               (code < 32 && code != 13);
  if (valid && !FEditorEnabled && (code >= 32 || code == 8)) valid = false;
  if (valid && FSpinValueType == vtFloat && Key == sep && text().contains(sep)) valid = false;
  return valid;
}

void TQuarloSpinEdit::UpdateAutoIncrement() {
  const QString t = text();
  const int c = cursorPosition() + 1;
  const int p = FSpinValueType == vtFloat ? int(t.indexOf(DecimalSeparator())) + 1 : 0;
  int n;
  if (FSpinValueType == vtFloat && p > 0 && c > p) {
    n = p - c;
  } else if (FSpinValueType == vtFloat && p > 0) {
    n = qMax(0, p - c - 1);
  } else {
    n = qMax(0, int(t.size()) - c);
  }
  // In single precision, as the increment has always been computed.
  FIncrement = double(std::pow(10.0f, float(n)));
}

void TQuarloSpinEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
    const int caret = cursorPosition();
    if (e->key() == Qt::Key_Up)
      StepUp();
    else
      StepDown();
    deselect();
    setCursorPosition(qMin(caret, int(text().size())));
    ScaleValueChanged();
    e->accept();
    return;
  }
  // Only typed characters pass the filter: the Delete key, which some systems send with the
  // text "\x7f", deletes as the edit's own key.
  const QString t = e->text();
  if (t.size() == 1 && t[0].unicode() != 127 && !IsAcceptedChar(t[0])) {
    EditBeep();
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TQuarloSpinEdit::keyReleaseEvent(QKeyEvent* e) {
  if (FInKeyUp) {
    QLineEdit::keyReleaseEvent(e);
    return;
  }
  FInKeyUp = true;
  const int key = e->key();
  if (FUseAutoSpinIncrement && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End)) {
    UpdateAutoIncrement();
    e->accept();
  } else {
    QLineEdit::keyReleaseEvent(e);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ScaleValueChanged();
  }
  FInKeyUp = false;
}

void TQuarloSpinEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (FUseAutoSpinIncrement) UpdateAutoIncrement();
}

void TQuarloSpinEdit::CheckOnExit() {
  const double v = Value();
  if (Limited(v) != v) {
    EditBeep();
    SetValue(v);
    emit UserChanged();
  }
}

void TQuarloSpinEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  SelectAllOnEntering(this, e);
}

void TQuarloSpinEdit::focusOutEvent(QFocusEvent* e) {
  if (FUseAutoSpinIncrement) ScaleValueChanged();
  QLineEdit::focusOutEvent(e);
  CheckOnExit();
}

void TQuarloSpinEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const int least =
      SpinEditMinHeight(fontMetrics().height(), QFontMetrics(QApplication::font()).height(), SystemBorderHeight);
  if (minimumHeight() != least) setMinimumHeight(least);
  if (height() < least) {
    resize(width(), least);  // comes back here with the least height
    return;
  }
  // The button rectangle is given in client coordinates: inside the 3-D edge of a framed edit.
  const int edge = hasFrame() ? 2 * SystemBorderHeight : 0;
  FButton->setGeometry(SpinEditButtonRect(width(), height(), hasFrame()).translated(edge, edge));
}

// --- combo boxes ---------------------------------------------------------------------------------

TQuarloComboBox::TQuarloComboBox(QWidget* parent) : QComboBox(parent) {
  QuarloConnect(this, &QComboBox::currentTextChanged, this, &TQuarloComboBox::TextChange);
}

TQuarloComboBox::~TQuarloComboBox() = default;

void TQuarloComboBox::TextChange(const QString& Text) {
  if (FNotify) FNotify->DoChange(Text);
  emit TextChanged(Text);
}

TQuarloEditNotify* TQuarloComboBox::Notify() {
  if (!FNotify) FNotify = std::make_unique<TQuarloEditNotify>(this);
  return FNotify.get();
}

void TQuarloComboBox::SetQuarloHelpText(const QString& Value) {
  addItem(Value);
  setCurrentIndex(0);
}

void TQuarloComboBox::resizeEvent(QResizeEvent* e) {
  if (FNotify) FNotify->DoResize();
  QComboBox::resizeEvent(e);
}

TQuarloCBDropDown::TQuarloCBDropDown(QWidget* parent) : TQuarloComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

void TQuarloCBDropDown::SetQuarloHelpText(const QString& Value) {
  setEditable(false);
  TQuarloComboBox::SetQuarloHelpText(Value);
}

TQuarloCBDropDownList::TQuarloCBDropDownList(QWidget* parent) : TQuarloComboBox(parent) { setEditable(false); }

bool TQuarloCBDropDownList::SetTextExt(const QString& Value, bool SelectFirstWhenNotFounded) {
  const int index = findText(Value, Qt::MatchFixedString);  // without regard to case
  if (index >= 0) {
    setCurrentIndex(index);
    return false;
  }
  if (SelectFirstWhenNotFounded && count() > 0) {
    setCurrentIndex(0);
    return true;
  }
  return false;
}

QString TQuarloCBDropDownList::SelectedDescriptor() const {
  return ExtractLastBracketed(currentText(), u'[', u']');
}

void TQuarloCBDropDownList::SetSelectedDescriptor(const QString& Value) {
  TStringList items;
  for (int i = 0; i < count(); ++i) items.Add(itemText(i));
  const int index = IndexOfBracketedText(items, Value);
  setCurrentIndex(index >= 0 ? index : (count() > 0 ? 0 : -1));
}

qint32 TQuarloCBDropDownList::SelectedNumericDescriptor() const {
  bool ok = false;
  const qint32 v = SelectedDescriptor().toInt(&ok);
  return ok ? v : 0;
}

void TQuarloCBDropDownList::SetupEnumerationItems(const std::vector<TEnumerationPropertyItem>& AEnumerationItems,
                                                  qint32 ASelectItem) {
  FEnumerationItems.clear();
  for (const TEnumerationPropertyItem& item : AEnumerationItems) {
    QString text = item.Res >= 0 && item.Res <= 0xFFFF ? ResStrUpperFirst(quint16(item.Res)) : QString();
    if (item.Res2 > 0 && item.Res2 <= 0xFFFF) text += item.Res2C + ResStr(quint16(item.Res2));
    FEnumerationItems.push_back({item.Item, text});
    addItem(text);
  }
  if (ASelectItem != -1) SelectEnumerationItem(ASelectItem);
}

void TQuarloCBDropDownList::SelectEnumerationItem(qint32 AValue) {
  for (const TEnumerationPropertyItemEntry& e : FEnumerationItems) {
    if (e.Item != AValue) continue;
    const int index = findText(e.Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
      setCurrentIndex(index);
      return;
    }
  }
  setCurrentIndex(-1);
}

qint32 TQuarloCBDropDownList::SelectedEnumerationItem() const {
  const QString shown = currentText();
  for (const TEnumerationPropertyItemEntry& e : FEnumerationItems)
    if (e.Text == shown) return e.Item;
  return 0;
}

void TQuarloCBDropDownList::RemoveEnumerationItem(qint32 AValue) {
  for (const TEnumerationPropertyItemEntry& e : FEnumerationItems) {
    if (e.Item != AValue) continue;
    const int index = findText(e.Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
      removeItem(index);
      return;
    }
  }
}

// --- TQuarloMemo ---------------------------------------------------------------------------------

TQuarloMemo::TQuarloMemo(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

void TQuarloMemo::InsertText(const QString& AText) {
  QTextCursor c = textCursor();
  c.insertText(AText);
  setTextCursor(c);
}

void TQuarloMemo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier)) {
    selectAll();
    e->accept();
    return;
  }
  if (FWantTab && e->key() == Qt::Key_Tab) {
    e->accept();  // kept from the dialog, and no tab character either
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}
