/*
 * Line edits and a combo box that translate between shown text and the number, date, time or
 * masked value their callers read and set. Key handlers filter or rewrite input before the Qt base
 * class sees it; the number, date and mask edits check their content when focus leaves. The
 * number, button and combo controls share one spell-check helper: a text change runs the check,
 * and paintEvent draws its marks below the text. Since setText does not emit textEdited, the
 * number, date and time edits emit UserChanged themselves when they change text on the user's
 * behalf.
 */
#include "ui/QuarloCxEdit.h"

#include "base/Quarlo.EditMask.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <limits>

#include "base/Clock.h"
#include "base/Ext_math.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "base/ProcessState.h"
#include "base/Quarlo.EditMask.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "ui/QuarloConnect.h"
#include "ui/QuarloEditGlyphs.h"

namespace {

constexpr quint16 QX_EntryFormat = 1638;  // "The entry does not comply with the required format: %s"
constexpr quint16 kMsgCalendarClear = 19250;  // "Clear"
constexpr quint16 kMsgCalendarNow = 19251;    // "Now"
constexpr quint16 kMsgCalendarToday = 19252;  // "Today"

// A function-local static is built on first call, so the handler can be used during static
// initialization whatever the order of the source files.
std::function<void()>& BeepHandler() {
  static std::function<void()> handler;
  return handler;
}
// Registered at program start; a process state reset then empties the handler, and EditBeep falls
// back to the system beep.
const bool kReset = RegisterProcessStateReset("edit beep handler", [] { BeepHandler() = nullptr; });

// Read anew on each call, so a change to the format settings takes effect at the next key.
QChar DecimalSeparator() { return FormatSettings().DecimalSeparator; }

bool TryUserFloat(const QString& text, double& value) { return TryStrToFloat(text, value, FormatSettings()); }

// The typed character of a key event; a null character for none or a control character.
QChar TypedChar(const QKeyEvent* e) {
  const QString t = e->text();
  // Backspace (8) and Delete (127) count as control characters here, so they yield a null
  // character and pass the numeric key filter.
  if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() == 127) return QChar();
  return t[0];
}

// With a selection, typed text replaces it, so the position that matters is the selection's start
// and not the cursor, which may stand at its end.
int CaretOf(const QLineEdit* edit) { return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(); }

// The strip under a line edit's text: from the text's bottom to the bottom of the client area.
QRect LineEditMarkStrip(const QLineEdit* edit) {
  // Text margins are taken off so that the strip does not run under a button placed in the margin.
  const QRect r = edit->contentsRect().marginsRemoved(edit->textMargins());
  // The text is taken as vertically centred. With a contents rectangle of rows 0 to 23 and a font
  // height of 16, this gives 11 + 8 + 1 = 20, so the strip covers rows 20 to 23.
  const int textBottom = r.center().y() + edit->fontMetrics().height() / 2 + 1;
  // A font that fills the edit leaves no strip; the empty rectangle makes Paint draw nothing.
  if (textBottom >= edit->height()) return {};
  return QRect(QPoint(r.left(), textBottom), QPoint(r.right(), edit->height() - 1));
}

}  // namespace

void EditBeep() {
  if (BeepHandler())
    BeepHandler()();
  else
    QApplication::beep();
}

// An empty Handler brings back the system beep.
void SetEditBeepHandler(std::function<void()> Handler) { BeepHandler() = std::move(Handler); }

// Inserts at the cursor without replacing a selection. CaretOffset counts from the old cursor:
// "()" with offset 1 put into "abcd" at 2 gives "ab()cd" with the cursor at 3, between the
// brackets.
void InsertTextAtCaret(QLineEdit* Edit, const QString& Text, int CaretOffset) {
  if (!Edit) return;
  const int caret = Edit->cursorPosition();
  QString text = Edit->text();
  text.insert(caret, Text);
  Edit->setText(text);
  // setText moves the cursor to the end and clears the modified flag, so both are set again
  // afterwards. The bound keeps an offset beyond either end inside the text.
  Edit->deselect();
  Edit->setCursorPosition(qBound(0, caret + CaretOffset, int(text.size())));
  Edit->setModified(true);
}

// --- spell-check protocol -----------------------------------------------------------------

TQuarloSpellCheckSupport::TQuarloSpellCheckSupport(QWidget* Edit) : FEdit(Edit) {}
TQuarloSpellCheckSupport::~TQuarloSpellCheckSupport() = default;

// An empty handler switches checking off: dropping the checker removes its elements, and the
// update wipes marks already drawn.
void TQuarloSpellCheckSupport::SetOnEditSpellCheck(TG_EditSpellCheck Handler, const QString& Text) {
  FOnEditSpellCheck = std::move(Handler);
  if (FOnEditSpellCheck)
    Run(Text, 0);
  else
    FChecker.reset();
  FEdit->update();
}

// Restarts the check from nothing. Old elements are cleared and the text and caret are set before
// the handler is called, since the handler gets the checker as its source and Paint later draws
// the elements it holds.
void TQuarloSpellCheckSupport::Run(const QString& Text, int Caret) {
  if (!FOnEditSpellCheck) return;
  if (!FChecker)
    FChecker = std::make_unique<TQuarloEditSpellChecker>();
  else
    FChecker->ClearSpellElements();
  FChecker->SetContent(Text);
  FChecker->SetCursorPos(Caret);
  FOnEditSpellCheck(FEdit, FChecker.get());
}

void TQuarloSpellCheckSupport::Paint(QWidget* Device, const QRect& Strip) const {
  if (!FChecker || FChecker->SpellElements().empty() || Strip.isEmpty()) return;
  QPainter p(Device);
  p.setFont(Device->font());
  FChecker->DrawSpellElements(&p, Strip);
}

// --- TQuarloCxTextEdit -----------------------------------------------------------------------

TQuarloCxTextEdit::TQuarloCxTextEdit(QWidget* parent) : QLineEdit(parent) {}

// Locks the content of an EditOnce field once it has some. This only sets the lock; the plain
// Delete key in keyPressEvent releases it.
void TQuarloCxTextEdit::DetectContent() {
  if (FProperties.EditOnce && !text().isEmpty()) FContentDetected = true;
}

bool TQuarloCxTextEdit::event(QEvent* e) {
  // Tab moves the focus before keyPressEvent sees it.
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) DetectContent();
  }
  return QLineEdit::event(e);
}

void TQuarloCxTextEdit::keyPressEvent(QKeyEvent* e) {
  if (!FProperties.EditOnce) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter completes the entry, so the content is locked before the base class reports the key.
    DetectContent();
    QLineEdit::keyPressEvent(e);
    return;
  }
  // Plain Delete on locked content unlocks it and selects the whole text, so the next typed
  // character replaces it. It has to come before the test below, which would drop a Delete that
  // carries text. Delete with Shift, Ctrl or Alt does not unlock.
  if (FContentDetected && e->key() == Qt::Key_Delete && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    selectAll();
    FContentDetected = false;
    e->accept();
    return;
  }
  // Every typed character, Backspace included, is dropped while the content is locked.
  if (FContentDetected && !e->text().isEmpty()) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TQuarloCxTextEdit::focusInEvent(QFocusEvent* e) {
  // Content already present when the user arrives is locked before the first key.
  DetectContent();
  QLineEdit::focusInEvent(e);
}

void TQuarloCxTextEdit::focusOutEvent(QFocusEvent* e) {
  DetectContent();
  QLineEdit::focusOutEvent(e);
}

// --- TQuarloCxNumericEdit --------------------------------------------------------------------

double TQuarloCxNumericEditProperties::Limited(double Value) const {
  // Without an active range the value passes unchanged. With a range of 0 to 100, 150 becomes 100
  // and -5 becomes 0.
  if (!RangeActive()) return Value;
  if (Value < MinValue) return MinValue;
  if (Value > MaxValue) return MaxValue;
  return Value;
}

bool TQuarloCxNumericEditProperties::IsDisplayValueValid(const QString& DisplayValue) const {
  const QString text = DisplayValue.trimmed();
  if (DisplayValue.isEmpty()) return true;
  // With an exponent, general format or decimals the text is parsed with the user's separators.
  // Otherwise it must be a 32-bit decimal integer: "1.5" and "2147483648" both fail.
  if (Exponent || General || Decimals > 0) {
    double v;
    return TryUserFloat(text, v);
  }
  bool ok = false;
  text.toInt(&ok, 10);
  return ok;
}

TQuarloCxNumericEdit::TQuarloCxNumericEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FProperties.EmptyZero = true;
  // update() repaints the whole control, because the marks lie below the text and may change when
  // a word elsewhere is edited.
  QuarloConnect(this, &QLineEdit::textChanged, this, [this] { FSpell.Run(text(), cursorPosition()); update(); });
  // textEdited comes from user edits, not from setText, so SetValue does not report a user change.
  QuarloConnect(this, &QLineEdit::textEdited, this, &TQuarloCxNumericEdit::UserChanged);
}

TQuarloCxNumericEdit::~TQuarloCxNumericEdit() = default;

void TQuarloCxNumericEdit::SetReadOnly(bool Value) {
  // The property and the widget's own flag are kept in step; set read-only through here and not
  // through setReadOnly.
  FProperties.ReadOnly = Value;
  setReadOnly(Value);
}

void TQuarloCxNumericEdit::DefineIntegerInput() { DefineFloatInput(0, false, false, false); }

void TQuarloCxNumericEdit::DefineFloatInput(qint32 ADecimals, bool ASigned, bool AExponent, bool AGeneral) {
  FProperties.Decimals = ADecimals;
  FProperties.Signed = ASigned;
  FProperties.Exponent = AExponent;
  FProperties.General = AGeneral;
}

// Decides whether a typed character may reach the base class. It can also change the selection, so
// that an accepted digit replaces the next one instead of being inserted.
bool TQuarloCxNumericEdit::AcceptKey(QChar c) {
  const QChar sep = DecimalSeparator();
  if (c.unicode() > 255) return false;
  // These formats filter characters but not their order, so text such as "1e-" can stand in the
  // field while typing; Value() handles text that does not parse.
  if (FProperties.Exponent || FProperties.General)
    return c.isDigit() || c == u'+' || c == u'-' || c == u'E' || c == u'e' || c == sep;
  if (c.isDigit() && c.unicode() < 128) {
    if (FProperties.Decimals > 0) {
      const QString t = text();
      const qsizetype sepIndex = t.indexOf(sep);
      const int caret = CaretOf(this);
      // True when the caret is behind the separator and the decimals are full. For "1.25" with two
      // decimals, a digit typed at caret 2 overwrites the 2, and one typed at caret 4 is refused.
      // At caret 1, before the separator, it is inserted as usual.
      if (sepIndex >= 0 && caret + 1 > sepIndex + 1 && t.size() - sepIndex - 1 >= FProperties.Decimals) {
        if (caret >= t.size()) return false;        // no room for another decimal
        setSelection(caret, 1);                      // the digit overwrites the next one
      }
    }
    return true;
  }
  if (FProperties.Signed && (c == u'+' || c == u'-')) return true;
  // One separator at most, and none in an integer field.
  return FProperties.Decimals > 0 && c == sep && !text().contains(sep);
}

void TQuarloCxNumericEdit::keyPressEvent(QKeyEvent* e) {
  const QChar c = TypedChar(e);
  // Ctrl and Alt combinations skip the filter so that shortcuts such as copy and paste still work.
  // Pasted text is therefore not filtered here.
  if (!c.isNull() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !AcceptKey(c)) {
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

// Text that does not parse, an empty field included, reads as MinValue; a parsed number is limited
// to the range. The text itself stays as typed.
double TQuarloCxNumericEdit::Value() const {
  double v;
  if (!TryUserFloat(text(), v)) return FProperties.MinValue;
  return FProperties.Limited(v);
}

void TQuarloCxNumericEdit::SetValue(double Value) {
  QString t;
  try {
    // The order decides the format: an empty zero comes first, then general, then exponent; after
    // these Decimals chooses between a rounded integer and fixed decimals. The value is not
    // limited to the range here.
    if (FProperties.EmptyZero && CompareFloatNaN(Value, 0) == 0)
      t.clear();
    else if (FProperties.General)
      t = FloatToStrF(Value, TFloatFormat::ffGeneral, 16, 0, FormatSettings());
    else if (FProperties.Exponent)
      t = FloatToStrExponent(Value);
    else if (FProperties.Decimals < 1)
      t = QString::number(Round(Value));
    else
      t = FloatToStrFixed(Value, FProperties.Decimals);
  } catch (...) {
    // A value that cannot be rounded or formatted leaves the field empty instead of raising.
    t.clear();
  }
  setText(t);
}

qint32 TQuarloCxNumericEdit::ValueInt() const {
  try {
    const qint64 v = Round(Value());
    // Clamped as a 64-bit number before narrowing, so 3000000000 becomes 2147483647 and does not
    // wrap round to a negative number.
    return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), v, qint64(std::numeric_limits<qint32>::max())));
  } catch (...) {
    return 0;
  }
}

QString TQuarloCxNumericEdit::AsQuarloNumericText() const {
  // The limited value is tested, not the text, so "0" and "0.00" also give an empty string while
  // EmptyZero is set.
  if (CompareFloatNaN(Value(), 0) == 0 && FProperties.EmptyZero) return {};
  if (FProperties.Decimals != 0) return DecimalSeparatorToDot(text());
  return QString::number(ValueInt());
}

void TQuarloCxNumericEdit::CheckRangeOnExit() {
  if (!FProperties.RangeActive()) return;
  double v;
  // Here unparsable text counts as 0, unlike in Value(). In a range of 5 to 10, leaving the field
  // empty beeps and writes 5.
  if (!TryUserFloat(text(), v)) v = 0;
  const double limited = FProperties.Limited(v);
  if (limited != v) {
    EditBeep();
    SetValue(limited);
    // SetValue does not trigger textEdited, so the correction has to be announced explicitly.
    emit UserChanged();
  }
}

void TQuarloCxNumericEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  CheckRangeOnExit();
}

void TQuarloCxNumericEdit::SetOnEditSpellCheck(TG_EditSpellCheck Handler) {
  // Copied first, because the next line moves the handler away.
  FProperties.OnEditSpellCheck = Handler;
  FSpell.SetOnEditSpellCheck(std::move(Handler), text());
}

void TQuarloCxNumericEdit::SpellCheckChanged(bool Value, TG_EditSpellCheck EventHandler) {
  SetOnEditSpellCheck(Value ? std::move(EventHandler) : TG_EditSpellCheck());
}

QRect TQuarloCxNumericEdit::SpellMarkStrip() const { return LineEditMarkStrip(this); }

void TQuarloCxNumericEdit::paintEvent(QPaintEvent* e) {
  // The base class paints first; otherwise its background would cover the marks.
  QLineEdit::paintEvent(e);
  FSpell.Paint(this, SpellMarkStrip());
}

// --- TQuarloCxDateEdit -----------------------------------------------------------------------

TQuarloCxDateEdit::TQuarloCxDateEdit(QWidget* parent) : QLineEdit(parent) {
  auto* drop = addAction(EditGlyph(QStringLiteral("BTNDOWN")), QLineEdit::TrailingPosition);
  QuarloConnect(drop, &QAction::triggered, this, &TQuarloCxDateEdit::DropDown);
  // Typing removes the error mark at once; the text is judged again when focus leaves, so a
  // half-typed date is not marked.
  QuarloConnect(this, &QLineEdit::textEdited, this, [this] {
    SetErrorMark(false);
    emit UserChanged();
  });
}

QString TQuarloCxDateEdit::FormatValue(TDateTime Value) const {
  const TFormatSettings& fs = FormatSettings();
  if (!FDateTimeMode) return FormatDateTime(fs.ShortDateFormat, Value, fs);
  return FormatDateTime(fs.ShortDateFormat + QStringLiteral(" ") + fs.LongTimeFormat, Value, fs);
}

// Value is valid only when this returns true. In date-time mode the first blank separates date
// from time, and a date without a time is accepted.
bool TQuarloCxDateEdit::ParseText(TDateTime& Value) const {
  const QString t = text().trimmed();
  const TFormatSettings& fs = FormatSettings();
  if (!FDateTimeMode) return TryStrToDate(t, Value, fs);
  const qsizetype blank = t.indexOf(u' ');
  TDateTime date = 0, time = 0;
  if (blank < 0) return TryStrToDate(t, Value, fs);
  if (!TryStrToDate(t.left(blank), date, fs) || !TryStrToTime(t.mid(blank + 1).trimmed(), time, fs)) return false;
  Value = CombineDateTime(date, time);
  return true;
}

// Returns 0 both for an empty field and for text that does not parse; the error mark is what tells
// the two apart on screen.
TDateTime TQuarloCxDateEdit::QuarloDate() const {
  if (text().trimmed().isEmpty()) return 0;
  TDateTime v;
  return ParseText(v) ? v : 0;
}

void TQuarloCxDateEdit::SetQuarloDate(TDateTime Value) {
  SetErrorMark(false);
  // Written as a negation so that NaN clears the field too, as zero and negative values do.
  if (!(Value > 0)) {
    clear();
    return;
  }
  // The whole part of a TDateTime is the day and the fraction the time, so date mode cuts the time
  // off: 45000.75 is shown as day 45000.
  setText(FormatValue(FDateTimeMode ? Value : std::floor(Value)));
}

void TQuarloCxDateEdit::AsDateTime() { FDateTimeMode = true; }

void TQuarloCxDateEdit::SetErrorMark(bool Value) {
  // Setting a style sheet makes Qt restyle the widget, so an unchanged state returns early.
  if (FErrorMark == Value) return;
  FErrorMark = Value;
  setStyleSheet(Value ? QStringLiteral("QLineEdit { border: 1px solid red; }") : QString());
}

void TQuarloCxDateEdit::CheckRemoveErrorIcon() {
  try {
    TDateTime v;
    SetErrorMark(!text().trimmed().isEmpty() && !ParseText(v));
  } catch (...) {
  }
}

void TQuarloCxDateEdit::DropDown() {
  if (isReadOnly()) return;
  // The popup is built at the first opening and reused. The button row is added only if date-time
  // mode is already on then, so AsDateTime belongs before the first DropDown.
  if (!FPopup) {
    FPopup = new QWidget(this, Qt::Popup);
    auto* layout = new QVBoxLayout(FPopup);
    layout->setContentsMargins(0, 0, 0, 0);
    FCalendar = new QCalendarWidget(FPopup);
    layout->addWidget(FCalendar);
    QuarloConnect(FCalendar, &QCalendarWidget::clicked, this, [this](QDate d) {
      const TDateTime old = QuarloDate();
      // The calendar supplies only a day, so the time already in the field is kept: with 45000.75
      // entered, picking the next day gives 45001.75. An empty or unreadable field contributes
      // midnight.
      const TDateTime time = FDateTimeMode && old > 0 ? old - std::floor(old) : 0;
      CalendarPicked(QDateTimeToDateTime(QDateTime(d, QTime(0, 0))) + time);
    });
    if (FDateTimeMode) {
      auto* row = new QHBoxLayout;
      row->setContentsMargins(4, 2, 4, 4);
      const struct {
        const char* Name;
        quint16 Caption;
        void (TQuarloCxDateEdit::*Click)();
      } buttons[] = {{"BtnClear", kMsgCalendarClear, &TQuarloCxDateEdit::CalendarClear},
                     {"BtnNow", kMsgCalendarNow, &TQuarloCxDateEdit::CalendarNow},
                     {"BtnToday", kMsgCalendarToday, &TQuarloCxDateEdit::CalendarToday}};
      for (const auto& b : buttons) {
        auto* button = new QPushButton(ResStr(b.Caption), FPopup);
        button->setObjectName(QString::fromLatin1(b.Name));
        QuarloConnect(button, &QPushButton::clicked, this, b.Click);
        row->addWidget(button);
      }
      layout->addLayout(row);
    }
  }
  const TDateTime current = QuarloDate();
  // An empty or unreadable field leaves the calendar on its previous selection.
  if (current > 0) FCalendar->setSelectedDate(DateTimeToQDateTime(current).date());
  FPopup->move(mapToGlobal(QPoint(0, height())));
  FPopup->show();
}

// Shared end of the calendar click and the three buttons; 0 clears the field. The modified flag is
// set after SetQuarloDate because setText and clear reset it.
void TQuarloCxDateEdit::CalendarPicked(TDateTime Value) {
  SetQuarloDate(Value);
  setModified(true);
  if (FPopup) FPopup->hide();
  emit UserChanged();
}

void TQuarloCxDateEdit::CalendarClear() {
  if (isReadOnly()) return;
  CalendarPicked(0);
}

void TQuarloCxDateEdit::CalendarNow() {
  if (isReadOnly()) return;
  CalendarPicked(Now());
}

void TQuarloCxDateEdit::CalendarToday() {
  if (isReadOnly()) return;
  CalendarPicked(Date());
}

void TQuarloCxDateEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2 && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    DropDown();
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TQuarloCxDateEdit::focusOutEvent(QFocusEvent* e) {
  // The base class handles the focus change first, then the remaining text is checked and marked.
  QLineEdit::focusOutEvent(e);
  CheckRemoveErrorIcon();
}

// --- TQuarloCxTimeEdit -----------------------------------------------------------------------

TQuarloCxTimeEdit::TQuarloCxTimeEdit(QWidget* parent) : QLineEdit(parent) {
  SetQuarloTime(QString());
  QuarloConnect(this, &QLineEdit::textEdited, this, &TQuarloCxTimeEdit::UserChanged);
}

TDateTime TQuarloCxTimeEdit::Time() const {
  TDateTime t;
  if (!TryStrToTime(text().trimmed(), t, FormatSettings())) return 0;
  // Keeps only the fraction of the day, so the result is at least 0 and less than 1.
  return t - std::floor(t);
}

// Midnight stands for "no time": the initial zero time, and also text that does not parse, give an
// empty string.
QString TQuarloCxTimeEdit::QuarloTime() const { return Time() != 0 ? text() : QString(); }

// An empty Value shows midnight, and a readable time is rewritten as hours and minutes, dropping
// seconds. Other text is shown unchanged, and Time() then returns 0 for it.
void TQuarloCxTimeEdit::SetQuarloTime(const QString& Value) {
  TDateTime t = 0;
  if (Value.isEmpty())
    setText(FormatDateTime(QStringLiteral("hh:nn"), 0, FormatSettings()));
  else if (TryStrToTime(Value.trimmed(), t, FormatSettings()))
    setText(FormatDateTime(QStringLiteral("hh:nn"), t - std::floor(t), FormatSettings()));
  else
    setText(Value);
}

void TQuarloCxTimeEdit::keyPressEvent(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Ctrl+Up and Ctrl+Down step the time. The key is consumed even when the field is read-only.
  if (mods == Qt::ControlModifier && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
    e->accept();
    if (isReadOnly()) return;
    TDateTime t = 0;
    if (!TryStrToTime(text().trimmed(), t, FormatSettings())) t = 0;
    const int separator = int(text().indexOf(FormatSettings().TimeSeparator));
    // A caret up to and including the separator's position steps hours, one behind it minutes.
    // Without a separator, minutes are stepped.
    const bool hours = separator >= 0 && cursorPosition() <= separator;
    constexpr int kDay = 24 * 60;
    // Rounding can reach a full day: 23:59:40 is 1439.67 minutes and rounds to 1440, which the
    // remainder turns into 0.
    int minutes = int(std::lround((t - std::floor(t)) * kDay)) % kDay;
    minutes += (e->key() == Qt::Key_Up ? 1 : -1) * (hours ? 60 : 1);
    // Wraps at midnight both ways. 23:30 plus an hour is 1470, giving 30 or 00:30; 00:00 minus a
    // minute is -1, giving 1439 or 23:59. The added day is needed because % keeps the sign of a
    // negative number.
    minutes = ((minutes % kDay) + kDay) % kDay;
    const int cursor = cursorPosition();
    setText(FormatDateTime(QStringLiteral("hh:nn"), double(minutes) / kDay, FormatSettings()));
    // setText put the cursor at the end; restoring it lets repeated presses keep stepping the same
    // part.
    setCursorPosition(cursor);
    setModified(true);
    emit UserChanged();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

// --- TQuarloCxMaskEdit -----------------------------------------------------------------------

QString QtInputMask(const QString& EditMask, QChar DateSeparator, QChar TimeSeparator) {
  return TEditMask(EditMask, DateSeparator, TimeSeparator).QtInputMask();
}

TQuarloCxMaskEdit::TQuarloCxMaskEdit(QWidget* parent) : QLineEdit(parent) {
  // The case is applied before UserChanged is emitted, so receivers read the converted text.
  QuarloConnect(this, &QLineEdit::textEdited, this, [this] {
    ApplyCase();
    emit UserChanged();
  });
}

void TQuarloCxMaskEdit::SetEditMask(const QString& Value) {
  FEditMask = Value;
  const TEditMask mask(Value, FormatSettings());
  // Remembered for EditValue, which returns the text with or without the mask's literals
  // accordingly.
  FSaveLiterals = mask.SaveLiterals();
  setInputMask(mask.QtInputMask());
}

void TQuarloCxMaskEdit::SetCharCase(TEditCharCase Value) {
  FCharCase = Value;
  ApplyCase();
}

void TQuarloCxMaskEdit::ApplyCase() {
  if (FCharCase == ecNormal) return;
  const QString t = text();
  const QString cased = FCharCase == ecUpperCase ? t.toUpper() : t.toLower();
  // Unchanged text is left alone, which avoids a needless setText with its signal and its loss of
  // the undo history and modified flag.
  if (cased == t) return;
  const int caret = cursorPosition();
  setText(cased);
  setCursorPosition(caret);
}

bool TQuarloCxMaskEdit::IsEmpty() const {
  // With a mask, text() can still contain literals when nothing was typed, so the test goes on to
  // compare the displayed text with the empty mask.
  if (text().isEmpty()) return true;
  if (inputMask().isEmpty()) return false;
  // The control shows the literals whether or not the value keeps them.
  const TEditMask mask(FEditMask, FormatSettings());
  return displayText() == mask.EmptyText(true);
}

QString TQuarloCxMaskEdit::EditValue() const {
  if (FSaveLiterals || inputMask().isEmpty()) return text();
  // Only what was typed into the input positions.
  QLineEdit probe;
  // An empty edit with the same mask shows which positions are input and which are literals.
  probe.setInputMask(inputMask());
  const QString shown = displayText(), blank = probe.displayText();
  const QString maskPart = inputMask().section(u';', 0, 0);
  QString value;
  // Walk the mask's positions: an input position is one whose blank form shows the blank char.
  const QChar blankChar = inputMask().section(u';', 1, 1).isEmpty() ? QChar(u' ') : inputMask().section(u';', 1, 1)[0];
  // With Qt mask "99-99;_" the blank form is "__-__". For "12-3_" the digits are taken, the hyphen
  // is skipped as a literal and the last position as unfilled, which gives "123".
  for (qsizetype i = 0; i < shown.size() && i < blank.size(); ++i)
    if (blank[i] == blankChar && shown[i] != blankChar) value += shown[i];
  Q_UNUSED(maskPart);
  return value;
}

// An unmasked or empty field is valid. Otherwise the displayed text must satisfy the mask. The
// result is kept in FValidationError and FValidationErrorIdent; the ident stays 0 when the
// caller's own FValidateMessage is used.
bool TQuarloCxMaskEdit::ValidateEdit() {
  FValidationError.clear();
  FValidationErrorIdent = 0;
  const bool valid =
      inputMask().isEmpty() || IsEmpty() || TEditMask(FEditMask, FormatSettings()).IsSatisfiedBy(displayText(), true);
  if (!valid) {
    if (!FValidateMessage.isEmpty()) {
      FValidationError = FValidateMessage;
    } else {
      FValidationError = ResStrFmt(QX_EntryFormat, {CopyBeforeChar(FEditMask, u';', true)});
      FValidationErrorIdent = QX_EntryFormat;
    }
  }
  // The message is empty for valid content, so this also removes the tooltip of an earlier error.
  setToolTip(FValidationError);
  setStyleSheet(valid ? QString() : QStringLiteral("QLineEdit { border: 1px solid red; }"));
  return valid;
}

void TQuarloCxMaskEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  ValidateEdit();
}

// --- TQuarloPxButtonEdit ---------------------------------------------------------------------

TQuarloPxButtonEdit::TQuarloPxButtonEdit(QWidget* parent) : QLineEdit(parent) {
  FButton = new QToolButton(this);
  FButton->setIcon(EditGlyph(QStringLiteral("BTNDICT")));
  FButton->setCursor(Qt::ArrowCursor);
  // Clicking the button leaves the focus in the edit, so its focus-out handling does not run.
  FButton->setFocusPolicy(Qt::NoFocus);
  FButton->setAutoRaise(true);
  QuarloConnect(FButton, &QToolButton::clicked, this, &TQuarloPxButtonEdit::ButtonClick);
  QuarloConnect(this, &QLineEdit::textChanged, this, [this] { FSpell.Run(text(), cursorPosition()); update(); });
}

void TQuarloPxButtonEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  // At a size of 200 by 24 the button is 20 pixels square at x 178, and the right text margin of
  // 22 keeps the text from running under it.
  const int side = qMax(10, height() - 4);
  FButton->setGeometry(width() - side - 2, 2, side, side);
  setTextMargins(0, 0, side + 2, 0);
}

void TQuarloPxButtonEdit::SetOnEditSpellCheck(TG_EditSpellCheck Handler) {
  FSpell.SetOnEditSpellCheck(std::move(Handler), text());
}

void TQuarloPxButtonEdit::SpellCheckChanged(bool Value, TG_EditSpellCheck EventHandler) {
  SetOnEditSpellCheck(Value ? std::move(EventHandler) : TG_EditSpellCheck());
}

QRect TQuarloPxButtonEdit::SpellMarkStrip() const { return LineEditMarkStrip(this); }

void TQuarloPxButtonEdit::focusInEvent(QFocusEvent* e) {
  // On focus changes the check runs with caret 0, while text changes pass the real cursor
  // position.
  FSpell.Run(text(), 0);
  update();
  QLineEdit::focusInEvent(e);
}

void TQuarloPxButtonEdit::focusOutEvent(QFocusEvent* e) {
  FSpell.Run(text(), 0);
  update();
  QLineEdit::focusOutEvent(e);
}

void TQuarloPxButtonEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  FSpell.Paint(this, SpellMarkStrip());
}

// --- TQuarloPxComboBox -----------------------------------------------------------------------

TQuarloPxComboBox::TQuarloPxComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // Typed text is not added to the list when Enter is pressed.
  setInsertPolicy(QComboBox::NoInsert);
  QuarloConnect(this, &QComboBox::editTextChanged, this, [this](const QString& t) {
    FSpell.Run(t, lineEdit() ? lineEdit()->cursorPosition() : 0);
    update();
  });
}

QStringList TQuarloPxComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items.append(itemText(i));
  return items;
}

void TQuarloPxComboBox::SetItems(const QStringList& Value) {
  // Refilling the list disturbs the current text, so it is saved first. An editable box shows it
  // again even if the new list lacks it; a fixed one selects the matching item, or none when
  // findText returns -1.
  const QString shown = currentText();
  clear();
  addItems(Value);
  if (isEditable()) setEditText(shown);
  else setCurrentIndex(findText(shown));
}

void TQuarloPxComboBox::wheelEvent(QWheelEvent* e) {
  if (!FMouseWheelEnabled) {
    // An ignored wheel event goes on to the parent, so a surrounding scroll area can scroll
    // instead of the value changing.
    e->ignore();
    return;
  }
  QComboBox::wheelEvent(e);
}

void TQuarloPxComboBox::SetOnEditSpellCheck(TG_EditSpellCheck Handler) {
  FSpell.SetOnEditSpellCheck(std::move(Handler), currentText());
}

void TQuarloPxComboBox::SpellCheckChanged(bool Value, TG_EditSpellCheck EventHandler) {
  SetOnEditSpellCheck(Value ? std::move(EventHandler) : TG_EditSpellCheck());
}

QRect TQuarloPxComboBox::SpellMarkStrip() const {
  if (!lineEdit()) return {};
  const QRect inner = lineEdit()->geometry();
  // The marks go between the inner line edit and the box's lower edge. At height 24, an edit
  // ending at row 21 leaves rows 22 and 23; one ending at row 23 leaves none.
  if (inner.bottom() + 1 >= height()) return {};
  return QRect(QPoint(inner.left(), inner.bottom() + 1), QPoint(inner.right(), height() - 1));
}

void TQuarloPxComboBox::focusInEvent(QFocusEvent* e) {
  FSpell.Run(currentText(), 0);
  update();
  QComboBox::focusInEvent(e);
}

void TQuarloPxComboBox::focusOutEvent(QFocusEvent* e) {
  FSpell.Run(currentText(), 0);
  update();
  QComboBox::focusOutEvent(e);
}

void TQuarloPxComboBox::paintEvent(QPaintEvent* e) {
  QComboBox::paintEvent(e);
  FSpell.Paint(this, SpellMarkStrip());
}
