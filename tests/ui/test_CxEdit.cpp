#include <gtest/gtest.h>

#include <QPushButton>
#include <cmath>

#include "EditTestSupport.h"
#include "base/FormatSettings.h"
#include "base/NumberText.h"
#include "objectmodel/TG_ValidInfo.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/KeyTyping.h"
#include "ui/QuarloCxEdit.h"
#include "ui/UiTestSupport.h"

using namespace edittest;

TEST(NumericEdit, TypedKeysFollowDecimalsSignAndSeparator) {
  struct Case {
    Locale locale;
    int decimals;
    bool isSigned;
    const char* start;
    int caret;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      // Two decimals, full: at the end dropped, in the middle overwritten, before the separator inserted.
      {German, 2, false, "3,14", 4, "5", "3,14"},
      {German, 2, false, "3,14", 3, "5", "3,15"},
      {German, 2, false, "3,14", 2, "9", "3,94"},
      {German, 2, false, "3,14", 1, "5", "35,14"},
      {German, 2, false, "3,14", 0, "2", "23,14"},
      {German, 2, false, "3,1", 3, "5", "3,15"},
      // One separator only; the other locale's separator is no separator.
      {German, 2, false, "3,1", 3, ",", "3,1"},
      {German, 2, false, "3", 1, ",", "3,"},
      {German, 2, false, "3", 1, ".", "3"},
      {English, 2, false, "3.14", 4, "5", "3.14"},
      {English, 2, false, "3.14", 3, "5", "3.15"},
      {English, 2, false, "3.14", 1, "5", "35.14"},
      {English, 2, false, "3.1", 3, ".", "3.1"},
      {English, 2, false, "3", 1, ",", "3"},
      // No decimals: no separator at all; signs only when signed; letters never.
      {German, 0, false, "3", 1, ",", "3"},
      {German, 0, false, "", 0, "-5", "5"},
      {German, 0, true, "", 0, "-5", "-5"},
      {English, 0, true, "", 0, "+12a", "+12"},
      {English, 2, false, "", 0, "12.345", "12.34"},
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    TQuarloCxNumericEdit edit;
    edit.DefineFloatInput(c.decimals, c.isSigned, false, false);
    edit.setText(QString::fromLatin1(c.start));
    edit.setCursorPosition(c.caret);
    TypeKeys(&edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected))
        << (c.locale == German ? "German " : "English ") << c.start << " caret " << c.caret << " typed " << c.typed;
  }
}

TEST(NumericEdit, ExponentAndGeneralAllowTheExponentLetters) {
  for (Locale l : {English, German}) {
    UseLocale(l);
    const QString sep = FormatSettings().DecimalSeparator;
    for (bool general : {false, true}) {
      TQuarloCxNumericEdit edit;
      edit.DefineFloatInput(0, false, !general, general);
      TypeKeys(&edit, QStringLiteral("1") + sep + QStringLiteral("5E-3x"));
      EXPECT_EQ(edit.text(), QStringLiteral("1") + sep + QStringLiteral("5E-3"));
    }
  }
}

TEST(NumericEdit, ValuesReadAndWrittenInTheUsersFormat) {
  struct Case {
    Locale locale;
    const char* text;
    double value;
    qint32 valueInt;
  };
  const Case cases[] = {
      {German, "2,5", 2.5, 2},  {German, "3,5", 3.5, 4},   {German, "-2,5", -2.5, -2},
      {English, "2.5", 2.5, 2}, {English, "3.5", 3.5, 4},  {German, "2.5", 0, 0},  // no number: MinValue
      {English, "", 0, 0},
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    TQuarloCxNumericEdit edit;
    edit.DefineFloatInput(1, true, false, false);
    edit.setText(QString::fromLatin1(c.text));
    EXPECT_DOUBLE_EQ(edit.Value(), c.value) << c.text;
    EXPECT_EQ(edit.ValueInt(), c.valueInt) << c.text;
  }
}

TEST(NumericEdit, WritingAValueFollowsTheSettings) {
  struct Case {
    Locale locale;
    bool emptyZero;
    int decimals;
    bool general, exponent;
    double value;
    QString expected;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {German, true, 0, false, false, 0, ""},
      {German, true, 2, false, false, 1e-13, ""},  // within the tolerance of zero
      {German, false, 0, false, false, 0, "0"},
      {German, false, 2, false, false, 3.14159, "3,14"},
      {English, false, 2, false, false, 3.14159, "3.14"},
      {German, false, 0, false, false, 2.5, "2"},
      {German, false, 0, false, false, 3.5, "4"},
      {German, false, 0, true, false, 0.1, "0,1"},
      {English, false, 0, true, false, 1234.5, "1234.5"},
      {German, true, 0, false, false, nan, ""},  // cannot be written: empty
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    TQuarloCxNumericEdit edit;
    edit.DefineFloatInput(c.decimals, true, c.exponent, c.general);
    edit.SetEmptyZero(c.emptyZero);
    edit.SetValue(c.value);
    EXPECT_EQ(edit.text(), c.expected) << c.value;
  }
  UseLocale(German);
  TQuarloCxNumericEdit exponent;
  exponent.DefineFloatInput(0, true, true, false);
  exponent.SetValue(1234.5);
  EXPECT_EQ(exponent.text(), FloatToStrExponent(1234.5));
}

TEST(NumericEdit, StoredTextUsesTheDot) {
  UseLocale(German);
  TQuarloCxNumericEdit edit;
  edit.DefineFloatInput(2, false, false, false);
  edit.setText(QStringLiteral("3,14"));
  EXPECT_EQ(edit.AsQuarloNumericText(), QStringLiteral("3.14"));
  edit.DefineIntegerInput();
  edit.setText(QStringLiteral("7"));
  EXPECT_EQ(edit.AsQuarloNumericText(), QStringLiteral("7"));
  edit.SetValue(0);
  EXPECT_EQ(edit.text(), QString());
  EXPECT_EQ(edit.AsQuarloNumericText(), QString());
  edit.SetEmptyZero(false);
  EXPECT_EQ(edit.AsQuarloNumericText(), QStringLiteral("0"));
}

TEST(NumericEdit, RangeLimitsReadingAndLeaving) {
  UseLocale(German);
  BeepCounter beeps;
  TQuarloCxNumericEdit edit;
  edit.DefineFloatInput(1, true, false, false);
  edit.SetMinValue(1);
  edit.SetMaxValue(10);
  EXPECT_DOUBLE_EQ(edit.Value(), 1);  // empty text
  LeaveWidget(&edit);
  EXPECT_EQ(beeps.count, 1);
  EXPECT_EQ(edit.text(), QStringLiteral("1,0"));
  edit.setText(QStringLiteral("15"));
  EXPECT_DOUBLE_EQ(edit.Value(), 10);
  LeaveWidget(&edit);
  EXPECT_EQ(beeps.count, 2);
  EXPECT_EQ(edit.text(), QStringLiteral("10,0"));
  edit.setText(QStringLiteral("5,5"));
  LeaveWidget(&edit);
  EXPECT_EQ(beeps.count, 2);
  EXPECT_EQ(edit.text(), QStringLiteral("5,5"));
  // Writing is not limited.
  edit.SetValue(20);
  EXPECT_EQ(edit.text(), QStringLiteral("20,0"));

  // Equal bounds: no range.
  TQuarloCxNumericEdit open;
  open.DefineIntegerInput();
  LeaveWidget(&open);
  EXPECT_EQ(open.text(), QString());
  open.setText(QStringLiteral("-40"));
  EXPECT_DOUBLE_EQ(open.Value(), -40);
  EXPECT_EQ(beeps.count, 2);
}

TEST(NumericEdit, DisplayValueTest) {
  struct Case {
    Locale locale;
    int decimals;
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {German, 0, "", true},      {German, 0, " 12 ", true},  {German, 0, "1,5", false},
      {German, 2, "1,5", true},   {English, 2, "1,5", false}, {English, 2, "1.5", true},
      {German, 0, "99999999999", false}, {German, 0, "x", false},
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    TQuarloCxNumericEditProperties p;
    p.Decimals = c.decimals;
    EXPECT_EQ(p.IsDisplayValueValid(QString::fromLatin1(c.text)), c.valid) << c.text;
  }
}

TEST(NumericEdit, SettingsCopyToAnotherEdit) {
  TQuarloCxNumericEdit a, b;
  a.DefineFloatInput(3, true, false, true);
  a.SetMinValue(-1);
  a.SetMaxValue(1);
  b.Properties().Assign(a.ActiveProperties());
  EXPECT_EQ(b.Decimals(), 3);
  EXPECT_TRUE(b.Signed());
  EXPECT_TRUE(b.General());
  EXPECT_DOUBLE_EQ(b.MaxValue(), 1);
}

TEST(NumericEdit, SpellCheckRunsOnChangesAndStopsWhenSwitchedOff) {
  TQuarloCxNumericEdit edit;
  edit.resize(120, 30);
  int calls = 0;
  edit.SpellCheckChanged(true, [&](QWidget* sender, TQuarloEditSpellChecker* checker) {
    ++calls;
    EXPECT_EQ(sender, &edit);
    if (checker->Content() == QStringLiteral("12")) checker->AddSpellElement(0, mispct_Error, QStringLiteral("12"));
  });
  EXPECT_EQ(calls, 1);  // at once, at caret 0
  ASSERT_NE(edit.SpellChecker(), nullptr);
  TypeKeys(&edit, QStringLiteral("12"));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(edit.SpellChecker()->CursorPos(), 2);
  EXPECT_EQ(edit.SpellChecker()->SpellElements().size(), 1u);
  EXPECT_FALSE(edit.SpellMarkStrip().isEmpty());
  edit.SpellCheckChanged(false, {});
  EXPECT_EQ(edit.SpellChecker(), nullptr);
  TypeKeys(&edit, QStringLiteral("3"));
  EXPECT_EQ(calls, 3);
}

TEST(TextEdit, EditOnceLocksTheEnteredText) {
  TQuarloCxTextEdit edit;
  edit.SetEditOnce(true);
  TypeKeys(&edit, QStringLiteral("abc"));
  EXPECT_FALSE(edit.ContentDetected());
  PressKey(&edit, Qt::Key_Tab, QStringLiteral("\t"));
  EXPECT_TRUE(edit.ContentDetected());
  TypeKeys(&edit, QStringLiteral("d"));
  PressKey(&edit, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(edit.text(), QStringLiteral("abc"));
  PressKey(&edit, Qt::Key_Delete);
  EXPECT_FALSE(edit.ContentDetected());
  EXPECT_EQ(edit.selectedText(), QStringLiteral("abc"));
  TypeKeys(&edit, QStringLiteral("x"));
  EXPECT_EQ(edit.text(), QStringLiteral("x"));
  // Leaving a non-empty edit locks it too; an empty one stays open.
  LeaveWidget(&edit);
  EXPECT_TRUE(edit.ContentDetected());
  TQuarloCxTextEdit empty;
  empty.SetEditOnce(true);
  LeaveWidget(&empty);
  PressKey(&empty, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_FALSE(empty.ContentDetected());

  TQuarloCxTextEdit free;
  TypeKeys(&free, QStringLiteral("ab"));
  PressKey(&free, Qt::Key_Tab, QStringLiteral("\t"));
  TypeKeys(&free, QStringLiteral("c"));
  EXPECT_EQ(free.text(), QStringLiteral("abc"));
  EXPECT_FALSE(free.IsEmpty());
  free.setText(QStringLiteral("   "));
  EXPECT_TRUE(free.IsEmpty());
}

TEST(DateEdit, StoresWholeDaysAndClearsOnNoDate) {
  for (Locale l : {English, German}) {
    UseLocale(l);
    TQuarloCxDateEdit edit;
    edit.SetQuarloDate(45000.75);
    EXPECT_DOUBLE_EQ(edit.QuarloDate(), 45000.0);
    EXPECT_FALSE(edit.text().isEmpty());
    edit.SetQuarloDate(-1);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_DOUBLE_EQ(edit.QuarloDate(), 0);
    edit.SetQuarloDate(45000);
    edit.SetQuarloDate(0);
    EXPECT_DOUBLE_EQ(edit.QuarloDate(), 0);

    TQuarloCxDateEdit withTime;
    withTime.AsDateTime();
    withTime.SetQuarloDate(45000.75);
    EXPECT_NEAR(withTime.QuarloDate(), 45000.75, 1e-8);
  }
}

TEST(DateEdit, TypedTextInTheUsersFormatAndTheErrorMark) {
  struct Case {
    Locale locale;
    const char* text;
    double date;  // 0: none
  };
  const Case cases[] = {
      {German, "31.12.2023", 45291}, {English, "12/31/2023", 45291},
      {German, "12/31/2023", 0},     {English, "31.12.2023", 0},
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    TQuarloCxDateEdit edit;
    edit.setText(QString::fromLatin1(c.text));
    EXPECT_DOUBLE_EQ(edit.QuarloDate(), c.date) << c.text;
    edit.CheckRemoveErrorIcon();
    EXPECT_EQ(edit.HasErrorMark(), c.date == 0) << c.text;
  }
  TQuarloCxDateEdit edit;
  PressKey(&edit, Qt::Key_F2);
  ASSERT_NE(edit.Calendar(), nullptr);  // F2 opens the calendar
}

TEST(DateEdit, CalendarButtonsOfDateAndTimeModeUseTheClock) {
  PrepareUi();
  // 31 Dec 2023, 13:45:30
  const TDateTime now = 45291 + (13 * 3600 + 45 * 60 + 30) / 86400.0;
  SetNowClock([now] { return now; });
  struct Case {
    const char* button;
    double expected;  // 0: cleared
  };
  const Case cases[] = {{"BtnNow", now}, {"BtnToday", 45291}, {"BtnClear", 0}};
  for (Locale l : {English, German}) {
    UseLocale(l);
    for (const Case& c : cases) {
      TQuarloCxDateEdit edit;
      edit.AsDateTime();
      edit.SetQuarloDate(40000.25);
      int changes = 0;
      QObject::connect(&edit, &TQuarloCxDateEdit::UserChanged, [&] { ++changes; });
      edit.DropDown();
      auto* button = edit.findChild<QPushButton*>(QString::fromLatin1(c.button));
      ASSERT_NE(button, nullptr) << c.button;
      button->click();
      EXPECT_NEAR(edit.QuarloDate(), c.expected, 1e-7) << c.button << (l == German ? " German" : " English");
      EXPECT_EQ(edit.text().isEmpty(), c.expected == 0) << c.button;
      EXPECT_EQ(changes, 1) << c.button;
      EXPECT_TRUE(edit.isModified());
    }
  }
  {
    UseLocale(German);
    TQuarloCxDateEdit edit;
    edit.AsDateTime();
    edit.SetQuarloDate(now);
    edit.DropDown();
    QWidget* popup = edit.findChild<QPushButton*>(QStringLiteral("BtnNow"))->window();
    EXPECT_FALSE(SaveTestPicture(*popup, QStringLiteral("date_time_calendar")).isEmpty());
  }
  // A plain date edit has no such buttons; a read-only one ignores them.
  TQuarloCxDateEdit plain;
  plain.DropDown();
  EXPECT_EQ(plain.findChild<QPushButton*>(QStringLiteral("BtnNow")), nullptr);
  TQuarloCxDateEdit readOnly;
  readOnly.AsDateTime();
  readOnly.SetQuarloDate(40000.25);
  readOnly.setReadOnly(true);
  readOnly.CalendarNow();
  readOnly.CalendarClear();
  EXPECT_NEAR(readOnly.QuarloDate(), 40000.25, 1e-7);
  SetNowClock({});
}

TEST(TimeEdit, MidnightReadsEmpty) {
  for (Locale l : {English, German}) {
    UseLocale(l);
    TQuarloCxTimeEdit edit;
    EXPECT_EQ(edit.QuarloTime(), QString());
    edit.SetQuarloTime(QStringLiteral("12:30"));
    EXPECT_EQ(edit.QuarloTime(), QStringLiteral("12:30"));
    EXPECT_NEAR(edit.Time(), 12.5 / 24, 1e-9);
    edit.SetQuarloTime(QStringLiteral("00:00"));
    EXPECT_EQ(edit.QuarloTime(), QString());
    edit.SetQuarloTime(QString());
    EXPECT_EQ(edit.QuarloTime(), QString());
    EXPECT_FALSE(edit.text().isEmpty());
  }
}

// Hours and minutes; Ctrl+Up and Ctrl+Down step the part under the cursor, over midnight too;
// a read-only editor keeps its time.
TEST(TimeEdit, CtrlUpAndDownStepTheHoursOrTheMinutes) {
  for (Locale l : {English, German}) {
    UseLocale(l);
    TQuarloCxTimeEdit edit;
    edit.SetQuarloTime(QStringLiteral("9:5"));
    EXPECT_EQ(edit.text(), QStringLiteral("09:05")) << "shown as hours and minutes";
    int changes = 0;
    QObject::connect(&edit, &TQuarloCxTimeEdit::UserChanged, [&] { ++changes; });
    edit.setCursorPosition(4);  // in the minutes
    PressKey(&edit, Qt::Key_Up, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("09:06"));
    EXPECT_EQ(edit.cursorPosition(), 4);
    edit.setCursorPosition(1);  // in the hours
    PressKey(&edit, Qt::Key_Down, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("08:06"));
    EXPECT_TRUE(edit.isModified());
    EXPECT_EQ(changes, 2);
    edit.SetQuarloTime(QStringLiteral("23:59"));
    edit.setCursorPosition(4);
    PressKey(&edit, Qt::Key_Up, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("00:00"));
    edit.setCursorPosition(0);
    PressKey(&edit, Qt::Key_Down, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("23:00"));
    edit.SetReadOnly(true);
    PressKey(&edit, Qt::Key_Up, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("23:00"));
  }
}

TEST(MaskEdit, MaskLanguageInQtForm) {
  struct Case {
    const char* mask;
    QChar dateSep;
    const char* expected;
  };
  const Case cases[] = {
      {"00/00/0000;1;_", u'.', "99.99.9999;_"},
      {"00/00/0000;1;_", u'/', "99/99/9999;_"},
      {"!99:99;0; ", u'.', "00:00; "},
      {">LL-000;1;*", u'.', ">AA-999;*"},
      {"<>aA\\0c;1;_", u'.', "!nN\\0x;_"},
      {"ABC", u'.', "N\\BX;_"},
      {"", u'.', ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtInputMask(QString::fromLatin1(c.mask), c.dateSep, u':'), QString::fromLatin1(c.expected)) << c.mask;
}

TEST(MaskEdit, BadEntryReportsTheFormatMessage) {
  PrepareUi();
  for (Locale l : {English, German}) {
    UseLocale(l);
    TUserLanguageScope language(l == German ? gstr_german : gstr_english);
    TQuarloCxMaskEdit edit;
    edit.SetEditMask(QStringLiteral("00/00/0000;1;_"));
    EXPECT_TRUE(edit.IsEmpty());
    EXPECT_TRUE(edit.ValidateEdit());
    edit.setCursorPosition(0);
    TypeKeys(&edit, QStringLiteral("12"));
    EXPECT_FALSE(edit.IsEmpty());
    EXPECT_FALSE(edit.ValidateEdit());
    EXPECT_EQ(edit.ValidationErrorIdent(), 1638);
    EXPECT_EQ(edit.ValidationError(), ResStrFmt(1638, {QStringLiteral("00/00/0000")}));
    EXPECT_TRUE(edit.ValidationError().endsWith(QStringLiteral(": 00/00/0000")));
    edit.FValidateMessage = QStringLiteral("Day, month and year");
    EXPECT_FALSE(edit.ValidateEdit());
    EXPECT_EQ(edit.ValidationError(), QStringLiteral("Day, month and year"));
    EXPECT_EQ(edit.ValidationErrorIdent(), 0);
    TypeKeys(&edit, QStringLiteral("a122024"));  // the letter is refused
    EXPECT_TRUE(edit.ValidateEdit());
    const QString sep = FormatSettings().DateSeparator;
    EXPECT_EQ(edit.EditValue(), QStringLiteral("12") + sep + QStringLiteral("12") + sep + QStringLiteral("2024"));

    TQuarloCxMaskEdit bare;
    bare.SetEditMask(QStringLiteral("00/00/0000;0;_"));
    bare.setCursorPosition(0);
    TypeKeys(&bare, QStringLiteral("12122024"));
    EXPECT_EQ(bare.EditValue(), QStringLiteral("12122024"));
  }
}

TEST(MaskEdit, CharCase) {
  TQuarloCxMaskEdit edit;
  edit.SetCharCase(ecUpperCase);
  TypeKeys(&edit, QStringLiteral("abc"));
  EXPECT_EQ(edit.text(), QStringLiteral("ABC"));
  edit.SetCharCase(ecLowerCase);
  EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST(InsertTextAtCaret, InsertsAndPlacesTheCaret) {
  QLineEdit edit(QStringLiteral("abcd"));
  edit.setCursorPosition(2);
  edit.setModified(false);
  InsertTextAtCaret(&edit, QStringLiteral("()"), 1);
  EXPECT_EQ(edit.text(), QStringLiteral("ab()cd"));
  EXPECT_EQ(edit.cursorPosition(), 3);
  EXPECT_FALSE(edit.hasSelectedText());
  EXPECT_TRUE(edit.isModified());
}

TEST(ComboAndButtonEdit, SpellCheckOnFocusAtCaretZero) {
  int lastCaret = -1;
  const TG_EditSpellCheck handler = [&](QWidget*, TQuarloEditSpellChecker* checker) { lastCaret = checker->CursorPos(); };
  TQuarloPxButtonEdit button;
  button.SetOnEditSpellCheck(handler);
  TypeKeys(&button, QStringLiteral("ab"));
  EXPECT_EQ(lastCaret, 2);
  EnterWidget(&button);
  EXPECT_EQ(lastCaret, 0);
  TQuarloPxComboBox combo;
  combo.SetItems({QStringLiteral("one"), QStringLiteral("two")});
  EXPECT_EQ(combo.Items(), QStringList({QStringLiteral("one"), QStringLiteral("two")}));
  EXPECT_TRUE(combo.isEditable());
  combo.SpellCheckChanged(true, handler);
  ASSERT_NE(combo.SpellChecker(), nullptr);
  combo.setEditText(QStringLiteral("three"));
  EXPECT_EQ(combo.SpellChecker()->Content(), QStringLiteral("three"));
  LeaveWidget(&combo);
  EXPECT_EQ(lastCaret, 0);
  combo.SpellCheckChanged(false, handler);
  EXPECT_EQ(combo.SpellChecker(), nullptr);
}
