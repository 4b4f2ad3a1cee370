/*
 * Drives the edit controls with real key, focus and click events and compares what a user would
 * notice: text, caret, selection, beeps, geometry and validation image. Table-driven tests build a
 * fresh control for each row, so no state leaks from one case to the next. Tests whose result
 * depends on the decimal separator call UseLocale before they create the control. For the spin
 * edit, typed text may lie outside the range until it is checked or the control is left, which is
 * why Value, CheckedValue and the text are compared separately. The last test lays the controls
 * out on one form and saves a picture of it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QTemporaryDir>

#include "EditTestSupport.h"
#include "base/FormatSettings.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"
#include "ui/KeyTyping.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/UiTestSupport.h"

using namespace edittest;

// The automatic increment is the place value of the digit to the right of the caret. In "12,345"
// with a German locale, caret 0 stands before the tens and gives 10, while carets 1 and 2 both
// give 1, since a caret directly before the comma still counts as the units. At the end of an
// integer the increment is 1 as well.
TEST(SpinEdit, IncrementFollowsTheCaret) {
  struct Case {
    Locale locale;
    TQuarloSpinValueType type;
    const char* text;
    int caret;
    double increment;
  };
  // The fractional expectations are single-precision constants widened to double, as the increment
  // is. A plain 0.1 differs from double(0.1f) by far more than EXPECT_DOUBLE_EQ tolerates. In the
  // English "12,345" the comma is just one of six characters, so caret 0 gives 10 to the power 5.
  const Case cases[] = {
      {German, vtFloat, "12,345", 0, 10},         {German, vtFloat, "12,345", 1, 1},
      {German, vtFloat, "12,345", 2, 1},          {German, vtFloat, "12,345", 3, double(0.1f)},
      {German, vtFloat, "12,345", 4, double(0.01f)}, {English, vtFloat, "12.345", 4, double(0.01f)},
      {English, vtFloat, "12,345", 0, 100000},     // no separator of the locale: whole text
      {German, vtInteger, "1234", 1, 100},        {German, vtInteger, "1234", 4, 1},
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    TQuarloSpinEdit edit;
    edit.SetSpinValueType(c.type);
    edit.SetUseAutoSpinIncrement(true);
    edit.setText(QString::fromLatin1(c.text));
    edit.setCursorPosition(c.caret);
    PressKey(&edit, Qt::Key_Home);
    // Home has moved the caret to 0, so the position under test is set again. The release that
    // follows comes without a press and therefore does not move the caret.
    edit.setCursorPosition(c.caret);
    // The release of a caret key recomputes the increment.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&edit, &release);
    EXPECT_DOUBLE_EQ(edit.Increment(), c.increment) << c.text << " caret " << c.caret;
  }
}

TEST(SpinEdit, AutoStepAddsTheIncrementAndKeepsTheCaret) {
  UseLocale(German);
  TQuarloSpinEdit edit;
  edit.SetSpinValueType(vtFloat);
  // Three decimals keep the whole fraction when the step rewrites the text; with fewer, "12,345"
  // would come back rounded.
  edit.SetFloatDecimals(3);
  edit.SetUseAutoSpinIncrement(true);
  int scaled = 0;
  edit.FOnScaleValueChanged = [&] { ++scaled; };
  edit.setText(QStringLiteral("12,345"));
  edit.setCursorPosition(0);
  // Setting the caret from code sends no key release, so the increment has to be recomputed by
  // hand. Caret 0 gives 10, and the click turns 12,345 into 22,345.
  edit.UpdateAutoIncrement();
  edit.SpinButton()->UpButton()->click();
  EXPECT_EQ(edit.text(), QStringLiteral("22,345"));
  EXPECT_EQ(edit.cursorPosition(), 0);
  // One click reports one change, although the step both rewrites the text and puts the caret
  // back.
  EXPECT_EQ(scaled, 1);
  // Switched off, the buttons step by the increment again.
  edit.SetUseAutoSpinIncrement(false);
  // The increment is given explicitly, because the 10 found from the caret must not be used for
  // the next step: 22,345 - 1 = 21,345.
  edit.SetIncrement(1);
  edit.SpinButton()->DownButton()->click();
  EXPECT_EQ(edit.text(), QStringLiteral("21,345"));
}

TEST(SpinEdit, RangeOnWritingCheckingAndLeaving) {
  UseLocale(English);
  BeepCounter beeps;
  TQuarloSpinEdit edit;
  edit.SetMinValue(0);
  edit.SetMaxValue(100);
  // Writing through SetValue limits at once, so 150 is stored as 100. Typing, below, does not.
  edit.SetValue(150);
  EXPECT_EQ(edit.text(), QStringLiteral("100"));
  // The selection makes the typed digits replace the old text instead of being added to it.
  edit.selectAll();
  TypeKeys(&edit, QStringLiteral("150"));
  EXPECT_EQ(edit.text(), QStringLiteral("150"));
  // Value returns what the text says, even out of range. CheckedValue and CheckedIntValue return
  // the limited number but leave the text alone; the text is corrected, with one beep, only when
  // the control loses the focus.
  EXPECT_DOUBLE_EQ(edit.Value(), 150);
  EXPECT_DOUBLE_EQ(edit.CheckedValue(), 100);
  EXPECT_EQ(edit.CheckedIntValue(), 100);
  LeaveWidget(&edit);
  EXPECT_EQ(beeps.count, 1);
  EXPECT_EQ(edit.text(), QStringLiteral("100"));

  TQuarloSpinEdit open;  // both bounds 0: no limit
  open.SetValue(1000);
  EXPECT_EQ(open.text(), QStringLiteral("1000"));
  EXPECT_DOUBLE_EQ(open.CheckedValue(), 1000);
  LeaveWidget(&open);
  // The counter runs through the whole test, so a count that stays at 1 shows that leaving the
  // unlimited control was silent.
  EXPECT_EQ(beeps.count, 1);

  TQuarloSpinEdit fixed;  // both bounds 5: writing is not limited, checking is
  fixed.SetMinValue(5);
  fixed.SetMaxValue(5);
  fixed.SetValue(7);
  EXPECT_EQ(fixed.text(), QStringLiteral("7"));
  // Equal bounds other than 0 are treated differently by the two paths: SetValue stores 7 as
  // given, while CheckedValue limits it to 5.
  EXPECT_DOUBLE_EQ(fixed.CheckedValue(), 5);
}

TEST(SpinEdit, ValuesInTheUsersFormat) {
  struct Case {
    Locale locale;
    TQuarloSpinValueType type;
    int decimals;
    bool general;
    double value;
    const char* text;
  };
  // Rounding depends on the value type. With no decimals, a float rounds halves away from zero, so
  // 2.5 becomes "3"; an integer rounds halves to the even neighbour, so 2.5 becomes "2" and 3.5
  // becomes "4". In the general format the number of decimals is ignored, and 0.25 keeps both of
  // its digits.
  const Case cases[] = {
      {German, vtFloat, 2, false, 3.14159, "3,14"}, {English, vtFloat, 2, false, 3.14159, "3.14"},
      {German, vtFloat, 0, false, 2.5, "3"},        {German, vtInteger, 0, false, 2.5, "2"},
      {German, vtInteger, 0, false, 3.5, "4"},      {German, vtFloat, 0, true, 0.25, "0,25"},
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    TQuarloSpinEdit edit;
    edit.SetSpinValueType(c.type);
    edit.SetFloatDecimals(quint8(c.decimals));
    // The type, the decimals and this flag are set before the value, because SetValue formats the
    // text with what is in force at that moment.
    edit.FEditGeneral = c.general;
    edit.SetValue(c.value);
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.value;
  }
  UseLocale(German);
  TQuarloSpinEdit edit;
  EXPECT_EQ(edit.text(), QStringLiteral("0"));
  edit.setText(QStringLiteral("2,5"));
  // Reading an integer from a fractional text also rounds halves to even: 2,5 gives 2 and 3,5
  // gives 4.
  EXPECT_EQ(edit.IntValue(), 2);
  edit.setText(QStringLiteral("3,5"));
  EXPECT_EQ(edit.IntValue(), 4);
  edit.setText(QStringLiteral("x"));
  edit.SetMinValue(-3);
  // Text that is no number yields the lower bound and not 0, hence the unusual minimum of -3.
  EXPECT_DOUBLE_EQ(edit.Value(), -3);
  // Changed decimals: the text follows.
  edit.SetMinValue(0);
  edit.SetSpinValueType(vtFloat);
  edit.setText(QStringLiteral("1,5"));
  edit.SetFloatDecimals(2);
  // The call formats the existing text anew with the current decimals, which pads "1,5" to "1,50".
  edit.DecimalsChanged();
  EXPECT_EQ(edit.text(), QStringLiteral("1,50"));
}

TEST(SpinEdit, KeyFilter) {
  struct Case {
    Locale locale;
    TQuarloSpinValueType type;
    bool general;
    const char* start;
    const char* typed;
    const char* expected;
    int beeps;
  };
  // A refused character leaves the text as it is and sounds one beep, so "ab" costs two. Only the
  // separator of the locale is accepted, and only once; an integer takes none. The exponent letter
  // passes in the general format alone.
  const Case cases[] = {
      {German, vtFloat, false, "", "-1,5", "-1,5", 0},
      {German, vtFloat, false, "1,5", ",", "1,5", 1},
      {German, vtFloat, false, "1", ".", "1", 1},
      {English, vtFloat, false, "1", ".5", "1.5", 0},
      {German, vtInteger, false, "1", ",", "1", 1},
      {German, vtFloat, false, "1", "e", "1", 1},
      {German, vtFloat, true, "1", "E5", "1E5", 0},
      {German, vtInteger, false, "1", "ab", "1", 2},
  };
  for (const Case& c : cases) {
    UseLocale(c.locale);
    // The counter belongs to one row; declared outside the loop it would add up the beeps of
    // earlier rows.
    BeepCounter beeps;
    TQuarloSpinEdit edit;
    edit.SetSpinValueType(c.type);
    edit.FEditGeneral = c.general;
    edit.setText(QString::fromLatin1(c.start));
    // The caret goes to the end so that the typed characters follow the start text. This matters
    // for the second comma and for the exponent, which would mean something else at the front.
    edit.end(false);
    TypeKeys(&edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected)) << c.start << " + " << c.typed;
    EXPECT_EQ(beeps.count, c.beeps) << c.start << " + " << c.typed;
  }
}

// The Delete key is no typed character: it deletes, also where the system gives it the text
// "\x7f" (as X11 does), and it sounds no beep.
TEST(SpinEdit, DeleteKeyDeletesAsTheSystemSendsIt) {
  UseLocale(English);
  // The text size in the failure messages tells the two variants apart: 0 for no text, 1 for the
  // control character.
  for (const QString& text : {QString(), QStringLiteral("\x7f")}) {
    BeepCounter beeps;
    TQuarloSpinEdit edit;
    edit.SetSpinValueType(vtFloat);
    edit.setText(QStringLiteral("123"));
    // Delete removes the character after the caret, so the caret must stand before the "1" for
    // "123" to become "23".
    edit.setCursorPosition(0);
    PressKey(&edit, Qt::Key_Delete, text);
    EXPECT_EQ(edit.text(), QStringLiteral("23")) << text.size();
    EXPECT_EQ(beeps.count, 0) << text.size();
  }
}

TEST(SpinEdit, EditorDisabledRefusesTypingButTheButtonsWork) {
  UseLocale(English);
  BeepCounter beeps;
  TQuarloSpinEdit edit;
  edit.SetEditorEnabled(false);
  edit.setText(QStringLiteral("5"));
  edit.end(false);
  TypeKeys(&edit, QStringLiteral("7"));
  // Backspace is refused like a typed character, with a beep of its own, which makes two together
  // with the "7".
  PressKey(&edit, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  EXPECT_EQ(beeps.count, 2);
  // The clipboard is filled first, so that a paste that got through would show as "599" and not
  // pass unnoticed.
  QApplication::clipboard()->setText(QStringLiteral("99"));
  PressKey(&edit, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  edit.SpinButton()->UpButton()->click();
  EXPECT_EQ(edit.text(), QStringLiteral("6"));
  // The arrow keys count as steps, not as typing, and so keep working while the editor is
  // disabled: 5 goes up to 6 with the button and back to 5 with the key.
  PressKey(&edit, Qt::Key_Down);
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  // Read-only: the steps beep and change nothing.
  edit.SetReadOnly(true);
  edit.SpinButton()->UpButton()->click();
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  // Two beeps came from the refused keys and one from the read-only step. The total therefore also
  // shows that neither the paste nor the two successful steps made a sound.
  EXPECT_EQ(beeps.count, 3);
}

TEST(SpinEdit, ArrowKeysStepAndReportTheScaleChange) {
  TQuarloSpinEdit edit;
  int scaled = 0;
  edit.FOnScaleValueChanged = [&] { ++scaled; };
  edit.SetIncrement(5);
  edit.setCursorPosition(0);
  // The step starts from the initial "0" and adds the increment of 5; the caret set before it
  // stays where it was.
  PressKey(&edit, Qt::Key_Up);
  EXPECT_EQ(edit.text(), QStringLiteral("5"));
  EXPECT_EQ(edit.cursorPosition(), 0);
  EXPECT_EQ(scaled, 1);
  // Return reports the value as well, without a step having taken place, so a handler must cope
  // with being called for an unchanged value.
  PressKey(&edit, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(scaled, 2);
}

TEST(SpinEdit, GeometryFormulas) {
  struct HeightCase {
    int font, systemFont, border, expected;
  };
  // The expected heights equal font + min(font, systemFont) / 4 + 4 * border + 2 in whole numbers.
  // For the first row this is 13 + 3 + 4 + 2 = 22, for the last 3 + 0 + 4 + 2 = 9, where the large
  // system font has no effect.
  for (const HeightCase& c : {HeightCase{13, 16, 1, 22}, HeightCase{16, 13, 1, 25}, HeightCase{20, 20, 2, 35},
                              HeightCase{3, 40, 1, 9}})
    EXPECT_EQ(SpinEditMinHeight(c.font, c.systemFont, c.border), c.expected) << c.font << " " << c.systemFont;

  // With the flag set, the button of width 15 ends 5 pixels before the right edge and is 5 lower
  // than the control: 100 - 15 - 5 = 80 and 30 - 5 = 25.
  EXPECT_EQ(SpinEditButtonRect(100, 30, true), QRect(80, 0, 15, 25));
  // Without it, the button touches the right edge, starts at y 1 and loses 3 in height: 100 - 15 =
  // 85 and 30 - 3 = 27.
  EXPECT_EQ(SpinEditButtonRect(100, 30, false), QRect(85, 1, 15, 27));
  // The text area leaves out the button and 2 more pixels, 96 - 15 - 2 = 79, and is one pixel
  // higher than the height passed in.
  EXPECT_EQ(SpinEditTextRect(96, 26, 15), QRect(0, 0, 79, 27));

  struct HalvesCase {
    int height;
    bool themed;
    QRect up, down;
  };
  // The upper half is height / 2 high, and the classic look adds one. The lower half takes what is
  // left: themed at height 20, the upper covers rows 1 to 10 and the lower the 9 rows from 11. In
  // the classic look the lower half starts at row 10, which is also the last row of the upper one.
  const HalvesCase halves[] = {
      {21, true, QRect(0, 1, 15, 10), QRect(0, 11, 15, 10)},
      {20, true, QRect(0, 1, 15, 10), QRect(0, 11, 15, 9)},
      {21, false, QRect(0, 0, 15, 11), QRect(0, 10, 15, 11)},  // overlapping by one pixel
      {20, false, QRect(0, 0, 15, 11), QRect(0, 10, 15, 10)},
  };
  for (const HalvesCase& c : halves) {
    QRect up, down;
    SpinButtonHalves(15, c.height, c.themed, up, down);
    EXPECT_EQ(up, c.up) << c.height << (c.themed ? " themed" : " classic");
    EXPECT_EQ(down, c.down) << c.height << (c.themed ? " themed" : " classic");
  }
}

TEST(SpinEdit, LayoutFollowsTheFormulas) {
  TQuarloSpinEdit edit;
  edit.show();  // resize events reach shown widgets
  const int least =
      SpinEditMinHeight(edit.fontMetrics().height(), QFontMetrics(QApplication::font()).height(), SystemBorderHeight);
  edit.resize(100, 4);  // too low: raised to the least height
  EXPECT_EQ(edit.height(), least);
  edit.resize(100, least + 10);
  // With a frame, the button lies 2 pixels right of and below the rectangle of the formula;
  // without one, the rectangle is used unshifted.
  EXPECT_EQ(edit.SpinButton()->geometry(), SpinEditButtonRect(100, least + 10, true).translated(2, 2));
  edit.setFrame(false);
  // The width changes along with the frame because resizing a widget to the size it already has
  // sends no resize event.
  edit.resize(120, least + 10);
  EXPECT_EQ(edit.SpinButton()->geometry(), SpinEditButtonRect(120, least + 10, false));

  TSpinButton* button = edit.SpinButton();
  for (bool themed : {true, false}) {
    button->SetThemed(themed);
    QRect up, down;
    SpinButtonHalves(button->width(), button->height(), themed, up, down);
    // The halves are placed again as soon as the look is switched; no resize is needed in between.
    EXPECT_EQ(button->UpButton()->geometry(), up);
    EXPECT_EQ(button->DownButton()->geometry(), down);
  }
}

TEST(DropDownList, Descriptors) {
  TQuarloCBDropDownList combo;
  combo.addItems({QStringLiteral("Sand [S]"), QStringLiteral("Gravel [G]")});
  // The second item is selected so that the fallback to the first one, for the unknown descriptor
  // "X", can be told from a selection left unchanged.
  combo.setCurrentIndex(1);
  EXPECT_EQ(combo.SelectedDescriptor(), QStringLiteral("G"));
  combo.SetSelectedDescriptor(QStringLiteral("X"));
  EXPECT_EQ(combo.currentIndex(), 0);
  combo.SetSelectedDescriptor(QStringLiteral("G"));
  EXPECT_EQ(combo.currentIndex(), 1);
  combo.addItem(QStringLiteral("Plain"));
  combo.setCurrentIndex(2);
  // An item without brackets has an empty descriptor, whose numeric form is 0.
  EXPECT_EQ(combo.SelectedDescriptor(), QString());
  EXPECT_EQ(combo.SelectedNumericDescriptor(), 0);
  combo.addItem(QStringLiteral("Clay [Lehm [12]]"));
  combo.addItem(QStringLiteral("Silt [7]"));
  // The nested brackets at index 3 must neither match 7 nor stop the search before it reaches
  // index 4.
  combo.SetSelectedNumericDescriptor(7);
  EXPECT_EQ(combo.currentIndex(), 4);
  EXPECT_EQ(combo.SelectedNumericDescriptor(), 7);
}

TEST(DropDownList, SetTextExt) {
  TQuarloCBDropDownList combo;
  EXPECT_FALSE(combo.SetTextExt(QStringLiteral("Sand"), true));  // empty list
  combo.addItems({QStringLiteral("Sand"), QStringLiteral("Gravel")});
  combo.setCurrentIndex(1);
  // The result is true only where an unknown text was replaced by the first item. A text that is
  // found gives false, as "gravel" does despite its lower case, and so does an unknown text with
  // the flag off, which leaves the selection alone.
  EXPECT_TRUE(combo.SetTextExt(QStringLiteral("Clay"), true));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_FALSE(combo.SetTextExt(QStringLiteral("gravel"), true));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_FALSE(combo.SetTextExt(QStringLiteral("Clay"), false));
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST(DropDownList, EnumerationItemsWithTheSameText) {
  PrepareUi();
  TUserLanguageScope english(gstr_english);
  TQuarloCBDropDownList combo;
  // Values 1 and 2 share the caption "Cancel"; 3 adds " / " and "OK".
  combo.SetupEnumerationItems({{1, 1652, QString(), 0}, {2, 1652, QString(), 0}, {3, 1652, QStringLiteral(" / "), 1651}}, 2);
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.itemText(2), QStringLiteral("Cancel / OK"));
  // Although the setup is given 2, row 0 is selected and reads back as 1: of two equal captions
  // the first wins. Values that share a caption cannot be told apart through this list.
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.SelectedEnumerationItem(), 1);
  combo.SelectEnumerationItem(3);
  EXPECT_EQ(combo.SelectedEnumerationItem(), 3);
  // An unknown value clears the selection, and no selection reads back as 0, so 0 is unsuitable as
  // the value of an item.
  combo.SelectEnumerationItem(9);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.SelectedEnumerationItem(), 0);
  combo.RemoveEnumerationItem(2);  // removes the first "Cancel"
  EXPECT_EQ(combo.count(), 2);
  // Removal takes the row out of the list but keeps the definition. From then on a row number is
  // no valid index into EnumerationItems.
  EXPECT_EQ(combo.EnumerationItems().size(), 3u);
}

TEST(ValidationImage, ChecksShowImageAndHint) {
  PrepareUi();
  TUserLanguageScope english(gstr_english);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("there.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  struct Case {
    TSimpleCheckMethod method;
    QString text;
    int image;
    QString hint;
  };
  // Image 364 stands for a passed check, 420 for a failed one, and -1 for none. Only a failure
  // carries a hint. An empty file name shows no image at all; refusing emptiness is the job of
  // scm_CheckEmpty.
  const QList<Case> cases = {
      {scm_None, QStringLiteral(""), -1, QString()},
      {scm_CheckEmpty, QStringLiteral(""), 420, ResStr(10382)},
      {scm_CheckEmpty, QStringLiteral("x"), 364, QString()},
      {scm_FileName, file, 364, QString()},
      {scm_FileName, missing, 420, ResStrFmt(3692, {missing})},
      {scm_FileName, QString(), -1, QString()},
      {scm_FolderName, dir.path(), 364, QString()},
      {scm_FileNameNotExists, file, 420, ResStrFmt(10105, {file})},
  };
  QWidget parent;
  for (const Case& c : cases) {
    auto* edit = new TQuarloEdit(&parent);
    edit->Notify()->SetCheckMethod(c.method);
    // A new edit is already empty, and setting the same text again signals no change. The detour
    // through "~" makes the check run for the empty rows too.
    edit->setText(QStringLiteral("~"));
    edit->setText(c.text);
    EXPECT_EQ(edit->Notify()->ImageIndex(), c.image) << c.text.toStdString();
    EXPECT_EQ(edit->Notify()->Hint(), c.hint) << c.text.toStdString();
    EXPECT_EQ(edit->Notify()->ValidationImage()->toolTip(), c.hint);
    // The image is a sibling of the edit and not its child, since a child would be clipped to the
    // edit's own area.
    EXPECT_EQ(edit->Notify()->ValidationImage()->parentWidget(), &parent);
  }
  // The handler may change both.
  auto* edit = new TQuarloEdit(&parent);
  edit->Notify()->SetOnRefreshValidationImage([](QWidget*, const QString& text, int& index, QString& hint) {
    // The handler writes through references, so the text "abc" gives index 3 and becomes its own
    // hint.
    index = text.size();
    hint = text;
  });
  edit->setText(QStringLiteral("abc"));
  EXPECT_EQ(edit->Notify()->ImageIndex(), 3);
  EXPECT_EQ(edit->Notify()->Hint(), QStringLiteral("abc"));
  parent.show();
  edit->setGeometry(10, 20, 100, 22);
  QApplication::processEvents();
  // The image stands 5 pixels right of the edit and 2 below its top: 10 + 100 + 5 = 115 and 20 + 2
  // = 22.
  EXPECT_EQ(edit->Notify()->ValidationImage()->pos(), QPoint(115, 22));
}

// Entering the button edit or the spin edit from another control selects all its text unless
// the mouse entered it (the click places the caret); the window coming back to the front is no
// entering.
TEST(EditControls, EnteringSelectsAllUnlessByMouse) {
  struct Case {
    Qt::FocusReason reason;
    bool selected;
  };
  const Case cases[] = {
      {Qt::TabFocusReason, true},
      {Qt::BacktabFocusReason, true},
      {Qt::OtherFocusReason, true},
      {Qt::ShortcutFocusReason, true},
      {Qt::ActiveWindowFocusReason, false},
      {Qt::PopupFocusReason, false},
      {Qt::MouseFocusReason, false},
  };
  for (const Case& c : cases) {
    TQuarloButtonEdit button;
    TQuarloSpinEdit spin;
    button.setText(QStringLiteral("abc"));
    spin.setText(QStringLiteral("12"));
    // The casts give the braced list one element type; with two different pointer types it could
    // not be deduced.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&button), static_cast<QLineEdit*>(&spin)}) {
      SCOPED_TRACE(edit->metaObject()->className() + std::string(" ") + std::to_string(int(c.reason)));
      edit->deselect();
      // Sending the event directly makes the reason exact and does not depend on the window system
      // giving the test a window with the focus.
      QFocusEvent in(QEvent::FocusIn, c.reason);
      QApplication::sendEvent(edit, &in);
      EXPECT_EQ(edit->selectedText(), c.selected ? edit->text() : QString());
    }
  }
}

TEST(ButtonEdit, F2ClicksAndPageDownIsDropped) {
  TQuarloButtonEdit edit;
  int clicks = 0;
  edit.OnButtonClick = [&](QWidget* sender) {
    EXPECT_EQ(sender, &edit);
    ++clicks;
  };
  PressKey(&edit, Qt::Key_F2);
  edit.Button()->click();
  // F2 and the button run the same handler, and both pass the edit itself as sender, not the
  // button.
  EXPECT_EQ(clicks, 2);
  edit.setText(QStringLiteral("ab"));
  PressKey(&edit, Qt::Key_PageDown);
  EXPECT_EQ(edit.text(), QStringLiteral("ab"));
  edit.setEnabled(false);
  EXPECT_FALSE(edit.Button()->isEnabled());
}

TEST(Memo, InsertSelectAllAndTab) {
  TQuarloMemo memo;
  memo.setPlainText(QStringLiteral("ac"));
  QTextCursor c = memo.textCursor();
  c.setPosition(1);
  // textCursor returns a copy, so moving it has no effect until it is set back.
  memo.setTextCursor(c);
  memo.InsertText(QStringLiteral("bb"));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("abbc"));
  // The caret ends behind the inserted text: 1 + 2 = 3.
  EXPECT_EQ(memo.textCursor().position(), 3);
  PressKey(&memo, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(memo.textCursor().selectedText(), QStringLiteral("abbc"));
  memo.SetWantTab(true);
  PressKey(&memo, Qt::Key_Tab, QStringLiteral("\t"));
  // The whole text is still selected, so a tab that was inserted would have replaced it.
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("abbc"));
  EXPECT_FALSE(memo.IsEmpty());
}

TEST(ComboBoxes, HelpTextAndChangeSignal) {
  TQuarloCBDropDown combo;
  EXPECT_TRUE(combo.isEditable());
  QStringList seen;
  QObject::connect(&combo, &TQuarloComboBox::TextChanged, [&](const QString& t) { seen.append(t); });
  // The help text turns the editable combo box into a fixed one and becomes its current text,
  // which is announced once like any other change.
  combo.SetQuarloHelpText(QStringLiteral("choose"));
  EXPECT_FALSE(combo.isEditable());
  EXPECT_EQ(combo.currentText(), QStringLiteral("choose"));
  EXPECT_EQ(seen, QStringList({QStringLiteral("choose")}));
  TQuarloComboBox plain;
  EXPECT_TRUE(plain.IsEmpty());
}

TEST(NumericEditPublished, ShowsZero) {
  UseLocale(German);
  TQuarloNumericEdit edit;
  EXPECT_FALSE(edit.EmptyZero());
  edit.SetValue(0);
  EXPECT_EQ(edit.text(), QStringLiteral("0"));
  EXPECT_EQ(edit.AsQuarloNumericText(), QStringLiteral("0"));
}

TEST(EditControls, Picture) {
  PrepareUi();
  UseLocale(German);
  TUserLanguageScope german(gstr_german);
  QWidget form;
  auto* layout = new QFormLayout(&form);
  layout->setContentsMargins(8, 8, 28, 8);  // room for the validation image
  auto* edit = new TQuarloEdit;
  // The controls are created without a parent; adding them to the layout makes them children of
  // the form, which deletes them at the end of the test.
  layout->addRow(QStringLiteral("TQuarloEdit"), edit);
  auto* button = new TQuarloButtonEdit;
  button->setText(QStringLiteral("BK [12]"));
  layout->addRow(QStringLiteral("TQuarloButtonEdit"), button);
  auto* spin = new TQuarloSpinEdit;
  spin->SetSpinValueType(vtFloat);
  spin->SetFloatDecimals(2);
  spin->SetValue(12.5);
  layout->addRow(QStringLiteral("TQuarloSpinEdit"), spin);
  auto* numeric = new TQuarloNumericEdit;
  numeric->DefineFloatInput(2, true, false, false);
  numeric->SetValue(3.14);
  layout->addRow(QStringLiteral("TQuarloNumericEdit"), numeric);
  auto* date = new TQuarloDateEdit;
  date->SetQuarloDate(45291);
  layout->addRow(QStringLiteral("TQuarloDateEdit"), date);
  auto* time = new TQuarloTimeEdit;
  time->SetQuarloTime(QStringLiteral("12:30"));
  layout->addRow(QStringLiteral("TQuarloTimeEdit"), time);
  auto* mask = new TQuarloMaskEdit;
  mask->SetEditMask(QStringLiteral("00/00/0000;1;_"));
  layout->addRow(QStringLiteral("TQuarloMaskEdit"), mask);
  auto* list = new TQuarloCBDropDownList;
  list->addItems({QStringLiteral("Sand [S]"), QStringLiteral("Kies [G]")});
  layout->addRow(QStringLiteral("TQuarloCBDropDownList"), list);
  auto* memo = new TQuarloMemo;
  memo->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
  memo->setFixedHeight(50);
  layout->addRow(QStringLiteral("TQuarloMemo"), memo);
  form.resize(360, 320);
  form.show();
  // The validation image beside a required, empty edit.
  edit->Notify()->SetCheckMethod(scm_CheckEmpty);
  edit->setText(QStringLiteral("x"));
  // Text is set and cleared again because only a change of the text runs the check.
  edit->clear();
  QApplication::processEvents();
  EXPECT_TRUE(edit->Notify()->ValidationImage()->isVisible());
  EXPECT_FALSE(SaveTestPicture(form, QStringLiteral("edit_controls")).isEmpty());
}
