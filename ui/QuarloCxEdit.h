#pragma once
// The data-input edits: an edit-once text edit, a numeric edit with its own decimals, sign,
// exponent, range and empty-zero rules, a date edit and a time edit that exchange the
// system's date-time values, a mask edit with the system's mask language and validation
// message, and a button edit and combo box that underline spell-check marks.
//
// Each keeps its settings in a settings object (Properties) that can be copied to another
// edit of the same kind. None of them touches a persistent object: the frame that owns an
// edit carries its value to the property it edits.

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "platform/DateTime.h"

class QCalendarWidget;
class QToolButton;
class TQuarloEditSpellChecker;

// The system's default beep; tests install a counter.
void EditBeep();
void SetEditBeepHandler(std::function<void()> Handler);

// Called with the edit and its checker; the handler fills the checker's marks.
using TG_EditSpellCheck = std::function<void(QWidget* Sender, TQuarloEditSpellChecker* Checker)>;

// Inserts Text at the caret of Edit, puts the caret at the old caret + CaretOffset with
// nothing selected and marks the edit modified.
void InsertTextAtCaret(QLineEdit* Edit, const QString& Text, int CaretOffset);

// The spell-check protocol shared by the numeric edit, the button edit and the combo box.
class TQuarloSpellCheckSupport {
 public:
  explicit TQuarloSpellCheckSupport(QWidget* Edit);
  ~TQuarloSpellCheckSupport();
  const TG_EditSpellCheck& OnEditSpellCheck() const { return FOnEditSpellCheck; }
  // Set: a check at caret 0; none: the checker is freed. The strip is repainted.
  void SetOnEditSpellCheck(TG_EditSpellCheck Handler, const QString& Text);
  // With a handler: the checker (made when missing, else emptied) gets Text and Caret.
  void Run(const QString& Text, int Caret);
  TQuarloEditSpellChecker* Checker() const { return FChecker.get(); }
  // Draws the marks into Strip when the checker holds any.
  void Paint(QWidget* Device, const QRect& Strip) const;

 private:
  QWidget* FEdit;
  TG_EditSpellCheck FOnEditSpellCheck;
  std::unique_ptr<TQuarloEditSpellChecker> FChecker;
};

// --- edit-once text ------------------------------------------------------------------------

struct TQuarloCxTextEditProperties {
  bool EditOnce = false;
  void Assign(const TQuarloCxTextEditProperties& Source) { *this = Source; }
};

// With EditOnce, an entered text is locked: once it is non-empty at entering or leaving the
// edit or at Enter or Tab, typing is ignored until Delete selects it all for replacing.
class TQuarloCxTextEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCxTextEdit(QWidget* parent = nullptr);
  TQuarloCxTextEditProperties& Properties() { return FProperties; }
  const TQuarloCxTextEditProperties& ActiveProperties() const { return FProperties; }
  bool EditOnce() const { return FProperties.EditOnce; }
  void SetEditOnce(bool Value) { FProperties.EditOnce = Value; }
  bool IsEmpty() const { return text().trimmed().isEmpty(); }
  bool ContentDetected() const { return FContentDetected; }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void DetectContent();
  TQuarloCxTextEditProperties FProperties;
  bool FContentDetected = false;
};

// --- numeric edit --------------------------------------------------------------------------

struct TQuarloCxNumericEditProperties {
  qint32 Decimals = 0;
  bool Signed = false;
  bool Exponent = false;
  bool General = false;
  bool EmptyZero = true;
  double MinValue = 0;
  double MaxValue = 0;
  TG_EditSpellCheck OnEditSpellCheck;
  bool ReadOnly = false;

  void Assign(const TQuarloCxNumericEditProperties& Source) { *this = Source; }
  bool RangeActive() const { return MinValue != MaxValue; }
  double Limited(double Value) const;
  // Whether the edit accepts DisplayValue: empty always; else a floating-point number (with
  // exponent, general form or decimals) or a 32-bit integer in the user's number format.
  bool IsDisplayValueValid(const QString& DisplayValue) const;
};

class TQuarloCxNumericEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCxNumericEdit(QWidget* parent = nullptr);
  ~TQuarloCxNumericEdit() override;

  TQuarloCxNumericEditProperties& Properties() { return FProperties; }
  const TQuarloCxNumericEditProperties& ActiveProperties() const { return FProperties; }
  qint32 Decimals() const { return FProperties.Decimals; }
  void SetDecimals(qint32 Value) { FProperties.Decimals = Value; }
  bool Signed() const { return FProperties.Signed; }
  void SetSigned(bool Value) { FProperties.Signed = Value; }
  bool Exponent() const { return FProperties.Exponent; }
  void SetExponent(bool Value) { FProperties.Exponent = Value; }
  bool General() const { return FProperties.General; }
  void SetGeneral(bool Value) { FProperties.General = Value; }
  bool EmptyZero() const { return FProperties.EmptyZero; }
  void SetEmptyZero(bool Value) { FProperties.EmptyZero = Value; }
  double MinValue() const { return FProperties.MinValue; }
  void SetMinValue(double Value) { FProperties.MinValue = Value; }
  double MaxValue() const { return FProperties.MaxValue; }
  void SetMaxValue(double Value) { FProperties.MaxValue = Value; }
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool Value);

  void DefineIntegerInput();
  void DefineFloatInput(qint32 ADecimals, bool ASigned, bool AExponent, bool AGeneral);

  // The text in the user's number format limited to the range; MinValue when it is no number.
  double Value() const;
  // Writes the text by the settings (not limited to the range).
  void SetValue(double Value);
  qint32 ValueInt() const;
  void SetValueInt(qint32 Value) { SetValue(Value); }
  // The number as it is stored in a text ("." as decimal separator).
  QString AsQuarloNumericText() const;

  // Leaving the edit: a value outside the active range is limited with a beep.
  void CheckRangeOnExit();

  // Spell-check marks.
  const TG_EditSpellCheck& OnEditSpellCheck() const { return FSpell.OnEditSpellCheck(); }
  void SetOnEditSpellCheck(TG_EditSpellCheck Handler);
  void SpellCheckChanged(bool Value, TG_EditSpellCheck EventHandler);
  TQuarloEditSpellChecker* SpellChecker() const { return FSpell.Checker(); }
  QRect SpellMarkStrip() const;

 signals:
  // The user changed the value (typing, or the range correction when leaving).
  void UserChanged();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool AcceptKey(QChar c);
  TQuarloCxNumericEditProperties FProperties;
  TQuarloSpellCheckSupport FSpell{this};
};

// --- date and time -------------------------------------------------------------------------

inline constexpr TDateTime NullDate = -700000;

// The date (or date and time) in the user's short date format; empty is a value of its own.
class TQuarloCxDateEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCxDateEdit(QWidget* parent = nullptr);
  // The date of the text; 0 when the text is empty (or no date).
  TDateTime QuarloDate() const;
  // Not above 0: clears; otherwise the date (the whole value in date-and-time mode).
  void SetQuarloDate(TDateTime Value);
  void AsDateTime();
  bool IsDateTimeMode() const { return FDateTimeMode; }
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool Value) { setReadOnly(Value); }
  // Checks the text and shows or clears the error mark; never raises.
  void CheckRemoveErrorIcon();
  bool HasErrorMark() const { return FErrorMark; }
  void DropDown();
  QCalendarWidget* Calendar() const { return FCalendar; }
  // The calendar buttons of date-and-time mode (the popup's "Clear", "Now" and "Today"):
  // clear the edit, take the clock's date and time, take the clock's date.
  void CalendarClear();
  void CalendarNow();
  void CalendarToday();

 signals:
  // The user typed or picked a date.
  void UserChanged();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool ParseText(TDateTime& Value) const;
  QString FormatValue(TDateTime Value) const;
  void SetErrorMark(bool Value);
  void CalendarPicked(TDateTime Value);
  bool FDateTimeMode = false;
  bool FErrorMark = false;
  QWidget* FPopup = nullptr;
  QCalendarWidget* FCalendar = nullptr;
};

// Hours and minutes; midnight reads as the empty text. A time is shown in the form "hh:nn";
// Ctrl+Up and Ctrl+Down step the hours (cursor before the separator) or the minutes by one,
// round the clock.
class TQuarloCxTimeEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCxTimeEdit(QWidget* parent = nullptr);
  QString QuarloTime() const;
  void SetQuarloTime(const QString& Value);
  // The time of day of the text; 0 when it is none.
  TDateTime Time() const;
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool Value) { setReadOnly(Value); }

 signals:
  void UserChanged();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// --- mask edit -----------------------------------------------------------------------------

enum TEditCharCase : quint8 { ecNormal, ecUpperCase, ecLowerCase };

// The system's mask language ("mask;save literals;blank"): 0 digit, 9 optional digit, #
// optional digit or sign, L letter, l optional letter, A letter or digit, a optional, C any
// character, c optional, > upper case, < lower case, <> no case change, \ literal next, /
// and : the user's date and time separators; anything else stands as it is.
// In Qt's input-mask form; empty for an empty mask.
QString QtInputMask(const QString& EditMask, QChar DateSeparator, QChar TimeSeparator);

class TQuarloCxMaskEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloCxMaskEdit(QWidget* parent = nullptr);
  QString EditMask() const { return FEditMask; }
  void SetEditMask(const QString& Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool Value) { setReadOnly(Value); }
  // Null text, or the text of the mask with every position blank.
  bool IsEmpty() const;
  // The value: the text with the mask's literals when the mask keeps them.
  QString EditValue() const;

  // Checks the entry; on a fault the error mark shows ValidationError. A blank entry passes.
  bool ValidateEdit();
  QString ValidationError() const { return FValidationError; }
  // 1638 when the error is the general format message, 0 for FValidateMessage or no error.
  quint16 ValidationErrorIdent() const { return FValidationErrorIdent; }

  QString FValidateMessage;  // written by frames

 signals:
  void UserChanged();

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void ApplyCase();
  QString FEditMask;
  TEditCharCase FCharCase = ecNormal;
  bool FSaveLiterals = true;
  QString FValidationError;
  quint16 FValidationErrorIdent = 0;
};

// --- button edit and combo box with spell-check marks ----------------------------------------

class TQuarloPxButtonEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TQuarloPxButtonEdit(QWidget* parent = nullptr);
  const TG_EditSpellCheck& OnEditSpellCheck() const { return FSpell.OnEditSpellCheck(); }
  void SetOnEditSpellCheck(TG_EditSpellCheck Handler);
  void SpellCheckChanged(bool Value, TG_EditSpellCheck EventHandler);
  TQuarloEditSpellChecker* SpellChecker() const { return FSpell.Checker(); }
  QRect SpellMarkStrip() const;
  QToolButton* Button() const { return FButton; }

 signals:
  void ButtonClick();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* FButton;
  TQuarloSpellCheckSupport FSpell{this};
};

// Free text plus list.
class TQuarloPxComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TQuarloPxComboBox(QWidget* parent = nullptr);
  QStringList Items() const;
  void SetItems(const QStringList& Value);
  const TG_EditSpellCheck& OnEditSpellCheck() const { return FSpell.OnEditSpellCheck(); }
  void SetOnEditSpellCheck(TG_EditSpellCheck Handler);
  void SpellCheckChanged(bool Value, TG_EditSpellCheck EventHandler);
  TQuarloEditSpellChecker* SpellChecker() const { return FSpell.Checker(); }
  QRect SpellMarkStrip() const;
  // Off: the wheel over the list changes nothing (the wheel event goes on to the parent).
  void SetMouseWheelEnabled(bool AValue) { FMouseWheelEnabled = AValue; }
  bool MouseWheelEnabled() const { return FMouseWheelEnabled; }

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  TQuarloSpellCheckSupport FSpell{this};
  bool FMouseWheelEnabled = true;
};
