/*
 * Drives the RTF editor frame the way a user does, through tool buttons, combo boxes, keys and
 * colour popups, and checks what reaches the document. The fixture builds a fresh frame for its
 * tests; Select places the cursor, Click presses a named button, and the result is read back
 * through the controller, the document or the written RTF. Tests of stored text bind a note object
 * to the frame and then call SetupEdits, which loads that object's text. The colour dialog handler
 * and the standard palette are shared by all popups, so they outlive a single frame.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>

#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestPictures.h"
#include "ui/QuarloRichEdit.h"
#include "graphics/primitives/QuarloRtf.h"
#include "ui/UiTestSupport.h"

// An object with an RTF text (property 1).
class TGClass_UiRtfNote : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UiRtfNote, TG_Quarlo)
 public:
  // The base properties come first, then the string slot 1 that both text accessors below rely on.
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    InitProperty<TG_PropertyString>(1);
  }
  QString GetRTFText() override { return GetPVString(1); }
  // The counter goes up on every call, even when the text is the same, so a test can tell a
  // repeated write from no write. SetPVString(1, ...) called directly is not counted.
  void SetRTFText(const QString& Value) override {
    ++Writes;
    SetPVString(1, Value);
  }
  // Tests compare this with an earlier reading, not with a fixed number, as typing may cause more
  // than one write.
  int Writes = 0;

 protected:
  // Protected, so that the tests get their instance from StaticClass()->CreateRoot(), as SetUp
  // does.
  TGClass_UiRtfNote() = default;
};

namespace {

class RichEditTest : public ::testing::Test {
 protected:
  // The language is set before the frame is built, because the frame's own colour popup is filled
  // with translated colour names at that time.
  void SetUp() override {
    PrepareUi();
    UserLanguage = gstr_english;
    note = TGClass_UiRtfNote::StaticClass()->CreateRoot();
    frame = std::make_unique<TGFRM_BasicRTF>();
    frame->resize(480, 280);
  }
  // The handler is static: without this reset a lambda installed by one test would still answer in
  // the next.
  void TearDown() override { TQuarloColorPopup::SetColorDialog({}); }

  TcxRTFBridge* edit() const { return frame->RichEdit(); }
  TcxREController* controller() const { return frame->Buttons()->Controller(); }
  // `from` becomes the anchor and `to` the caret; equal values give a bare caret. A paragraph
  // break counts as one position, so in "Title\nbody text\nlast" the word "last" starts at 16.
  // textCursor() returns a copy, so nothing changes until setTextCursor.
  void Select(int from, int to) {
    QTextCursor c = edit()->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    edit()->setTextCursor(c);
  }
  // A cursor without a selection reports the format of the character before it, hence pos + 1:
  // BoldAt(3) puts the cursor at 4 and reads "d". The cursor is a separate one, so the editor's
  // selection stays as it is.
  bool BoldAt(int pos) {
    QTextCursor c(edit()->document());
    c.setPosition(pos + 1);
    return c.charFormat().fontWeight() >= QFont::DemiBold;
  }
  // The assertion leaves only this helper, not the calling test; it prevents a null dereference
  // and prints the wrong name, and the test then runs on.
  void Click(const char* name) {
    QToolButton* b = frame->ToolButton(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
  }

  // Declared before the frame, so it is destroyed after it: the frame goes away while the object
  // it may be bound to is still held.
  TQuarloPtr<TG_Quarlo> note;
  std::unique_ptr<TGFRM_BasicRTF> frame;
};

TEST_F(RichEditTest, BoldTogglesBySelection) {
  edit()->setPlainText(QStringLiteral("abcdef"));
  // An empty selection changes nothing.
  Select(2, 2);
  Click("ToolButton_Bold");
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(BoldAt(i));
  // Not bold: adds bold.
  Select(0, 3);
  Click("ToolButton_Bold");
  EXPECT_TRUE(BoldAt(0) && BoldAt(2));
  EXPECT_FALSE(BoldAt(3));
  EXPECT_TRUE(frame->ToolButton("ToolButton_Bold")->isChecked());
  // Reported bold: removes it.
  Click("ToolButton_Bold");
  EXPECT_FALSE(BoldAt(0) || BoldAt(2));
  EXPECT_FALSE(frame->ToolButton("ToolButton_Bold")->isChecked());
  // Partly bold is not reported bold: the whole selection becomes bold.
  Select(0, 2);
  Click("ToolButton_Bold");
  Select(0, 4);
  // Characters 0 and 1 are bold, 2 and 3 are not, so the bit is off and the next click adds bold
  // to all four instead of removing it.
  EXPECT_FALSE(controller()->SelectionStyle() & fsBold);
  Click("ToolButton_Bold");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(BoldAt(i)) << i;
}

TEST_F(RichEditTest, ScriptButtonsToggleOnlyWithASelection) {
  edit()->setPlainText(QStringLiteral("H2O"));
  const QString before = edit()->RTFText();
  Select(1, 1);
  Click("ToolButton_SubScript");
  // Comparing the whole RTF text catches any change of format, not just one of the script style.
  EXPECT_EQ(edit()->RTFText(), before);
  EXPECT_FALSE(frame->ToolButton("ToolButton_SubScript")->isChecked());
  Select(1, 2);
  Click("ToolButton_SubScript");
  EXPECT_EQ(controller()->GetScriptStyle(), cfSubscript);
  EXPECT_TRUE(frame->ToolButton("ToolButton_SubScript")->isChecked());
  // The two scripts exclude each other: superscript replaces subscript in one click, and a second
  // click on the active one returns to normal.
  Click("ToolButton_SuperScript");
  EXPECT_EQ(controller()->GetScriptStyle(), cfSuperscript);
  Click("ToolButton_SuperScript");
  EXPECT_EQ(controller()->GetScriptStyle(), cfNormal);
}

// Text raised by 30 twips is reported normal; the subscript button lowers it by 60 twips,
// which is what the stored text says.
TEST_F(RichEditTest, AThirtyTwipOffsetIsNormalTextAndScriptIsSixty) {
  edit()->SetRTFText(QStringLiteral("{\\rtf1 H{\\up3 2}O}"));
  Select(1, 2);
  EXPECT_EQ(controller()->GetScriptStyle(), cfNormal);
  EXPECT_TRUE(edit()->RTFText().contains(QStringLiteral("\\up3 2"))) << edit()->RTFText().toStdString();
  Click("ToolButton_SubScript");
  EXPECT_EQ(controller()->GetScriptStyle(), cfSubscript);
  const QString rtf = edit()->RTFText();
  // The new offset replaces the old one. Adding them would give 30 - 60 = -30 twips, written as
  // \dn3.
  EXPECT_TRUE(rtf.contains(QStringLiteral("\\dn6 2"))) << rtf.toStdString();
  EXPECT_FALSE(rtf.contains(QStringLiteral("\\up3"))) << rtf.toStdString();
}

// Caps Lock shows only in the event's text, Shift only in its modifiers. That is why "A" with Ctrl
// alone must select all, while the same "A" with Ctrl and Shift must not.
TEST_F(RichEditTest, CtrlASelectsAllWithOrWithoutCapsLock) {
  struct Case {
    Qt::KeyboardModifiers mods;
    QString text;
    bool selectsAll;
  };
  const Case cases[] = {
      {Qt::ControlModifier, QStringLiteral("a"), true},
      {Qt::ControlModifier, QStringLiteral("A"), true},  // Caps Lock on
      {Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("A"), false},
      {Qt::ControlModifier | Qt::AltModifier, QStringLiteral("a"), false},
  };
  for (const Case& c : cases) {
    edit()->setPlainText(QStringLiteral("one two"));
    // Starts from a bare caret inside the text, so a full selection can only come from the key
    // press.
    Select(2, 2);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, c.mods, c.text);
    QApplication::sendEvent(edit(), &press);
    EXPECT_EQ(edit()->textCursor().selectedText() == QStringLiteral("one two"), c.selectsAll)
        << c.text.toStdString() << int(c.mods);
    // Whether or not the key selects, it must not be typed into the text.
    EXPECT_EQ(edit()->toPlainText(), QStringLiteral("one two"));
  }
}

TEST_F(RichEditTest, SizeBoxFollowsTheSelection) {
  QComboBox* box = frame->RichFontSizeCB();
  ASSERT_EQ(box->count(), 23);
  EXPECT_EQ(box->findText(QStringLiteral("13")), -1);
  EXPECT_EQ(box->itemText(22), QStringLiteral("72"));
  edit()->setPlainText(QStringLiteral("abc"));
  Select(0, 3);
  controller()->SetFontSize(13);
  // Moving the selection away and back makes the box follow a selection change, not just the
  // SetFontSize call.
  Select(1, 1);
  Select(0, 2);
  EXPECT_EQ(controller()->FontSize(), 13);
  // 13 is not in the list, so the box shows no entry although the controller still reports the
  // true size.
  EXPECT_EQ(box->currentIndex(), -1);
  controller()->SetFontSize(14);
  Select(1, 1);
  Select(0, 2);
  EXPECT_EQ(box->currentText(), QStringLiteral("14"));
  // Choosing an entry sets the selection's size.
  box->setCurrentIndex(box->findText(QStringLiteral("36")));
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it itself.
  emit box->activated(box->currentIndex());
  EXPECT_EQ(controller()->FontSize(), 36);
}

TEST_F(RichEditTest, DialogContentIsNotWrittenToTheObject) {
  frame->SetPropertyClassObject(note.get(), nullptr);
  frame->SetupEdits();
  auto* n = static_cast<TGClass_UiRtfNote*>(note.get());
  edit()->insertPlainText(QStringLiteral("typed"));
  // With an object bound, typing is written through at once, without a separate save.
  EXPECT_EQ(RtfOrPlainToPlainText(n->GetPVString(1)), QStringLiteral("typed"));
  const int writes = n->Writes;
  const QString stored = n->GetPVString(1);
  // From here on the editor holds the dialog's text and the object is cut off from edits, until
  // SetupEdits is called again.
  frame->SetContentFromDialog(WriteRtf(TRtfDocument::FromPlainText(QStringLiteral("dialog"))));
  edit()->insertPlainText(QStringLiteral(" more"));
  // Count and text are both checked: the text alone would miss a rewrite of the same value, the
  // count alone a write that goes round SetRTFText.
  EXPECT_EQ(n->Writes, writes);
  EXPECT_EQ(n->GetPVString(1), stored);
  EXPECT_TRUE(frame->UseInDialog());
  EXPECT_EQ(RtfOrPlainToPlainText(frame->GetContentFromDialog()), QStringLiteral("dialog more"));
  // Back to the object's own text.
  frame->SetupEdits();
  EXPECT_FALSE(frame->UseInDialog());
  EXPECT_EQ(edit()->toPlainText(), QStringLiteral("typed"));
}

TEST_F(RichEditTest, ARefusedStoredTextIsNeitherShownNorOverwritten) {
  auto* n = static_cast<TGClass_UiRtfNote*>(note.get());
  // The nesting depth is what gets this text refused. A missing closing brace alone would not do
  // it, since the reader returns the readable part of a text that is cut short.
  const QString deep = QStringLiteral("{\\rtf1 ") + QString(300, u'{');
  n->SetPVString(1, deep);
  frame->SetPropertyClassObject(note.get(), nullptr);
  frame->SetupEdits();
  // Read-only keeps typing from replacing a text the user cannot see, and the placeholder keeps
  // the editor from looking merely empty.
  EXPECT_TRUE(edit()->isReadOnly());
  EXPECT_FALSE(edit()->placeholderText().isEmpty());
  EXPECT_EQ(n->GetPVString(1), deep);
}

TEST_F(RichEditTest, ParagraphButtonsAndColours) {
  edit()->setPlainText(QStringLiteral("one\ntwo"));
  // A caret is enough here: these buttons format the paragraph, unlike bold and the scripts, which
  // need a selection.
  Select(0, 0);
  Click("ToolButton_ParagraphNumber");
  EXPECT_TRUE(controller()->IsNumbered());
  EXPECT_TRUE(frame->ToolButton("ToolButton_ParagraphNumber")->isChecked());
  Click("ToolButton_ParagraphDot");
  EXPECT_TRUE(controller()->IsBulleted());
  EXPECT_FALSE(frame->ToolButton("ToolButton_ParagraphNumber")->isChecked());
  Click("ToolButton_ParagraphDot");
  EXPECT_FALSE(controller()->GetNumbering());
  Click("ToolButton_TextAlignCenter");
  EXPECT_TRUE(frame->ToolButton("ToolButton_TextAlignCenter")->isChecked());
  Click("ToolButton_Indent");
  // Indent takes the first-line indent from 0 to -10; two UnIndent clicks then bring it to +10, so
  // the value is not stopped at 0.
  EXPECT_DOUBLE_EQ(edit()->textCursor().blockFormat().textIndent(), -10);
  Click("ToolButton_UnIndent");
  Click("ToolButton_UnIndent");
  EXPECT_DOUBLE_EQ(edit()->textCursor().blockFormat().textIndent(), 10);

  // Font colour from a named entry, background colour from the colour dialog.
  TRichEditWithButtons* buttons = frame->Buttons();
  TQuarloColorPopup* shown = nullptr;
  // Captures the popup so that the test can click its entries directly; the pointer is used again
  // for the background colour below.
  buttons->ShowColorPopup = [&](TQuarloColorPopup* p) { shown = p; };
  Select(0, 3);
  Click("ToolButton_FontColor");
  ASSERT_NE(shown, nullptr);
  // The destination is set by the button that opened the popup, 1 for font and 2 for background,
  // and decides where the picked colour goes.
  EXPECT_EQ(buttons->ColorDest(), 1);
  shown->ClickEntry(0xFF0000);
  EXPECT_EQ(controller()->FontColor(), QColor(Qt::red));
  TQuarloColorPopup::SetColorDialog([](QColor& c) {
    c = QColor(0x12, 0x34, 0x56);
    return true;
  });
  Click("ToolButton_BKColor");
  EXPECT_EQ(buttons->ColorDest(), 2);
  // ClickEntry takes an entry's tag. A colour entry carries 0xRRGGBB, while 2 stands for the entry
  // that asks the colour dialog, here answered by the lambda above.
  shown->ClickEntry(2);
  EXPECT_EQ(controller()->BackColor(), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(controller()->FontColor(), QColor(Qt::red));
  // Cancel in the colour dialog changes nothing.
  TQuarloColorPopup::SetColorDialog([](QColor&) { return false; });
  shown->ClickEntry(2);
  EXPECT_EQ(controller()->BackColor(), QColor(0x12, 0x34, 0x56));
  shown->resize(shown->sizeHint());
  SaveTestPicture(*shown, QStringLiteral("RichEdit_ColorPopup"));
}

TEST_F(RichEditTest, ColorPopupOffersTheStandardPalette) {
  // Without a standard palette the first popup makes it and offers its sixteen colours,
  // named in the user-interface language and tagged as 0xRRGGBB. (The frame's own popup made
  // one already.)
  EXPECT_NE(StdColorPalette(), nullptr);
  // Drops the palette already made for the frame, so that the next popup has to create a new one.
  FreeStdColorPalette();
  auto popup = std::make_unique<TQuarloColorPopup>();
  ASSERT_NE(StdColorPalette(), nullptr);
  QList<QAction*> entries = popup->actions();
  // Sixteen colours plus the custom entry, which comes last at index 16.
  ASSERT_EQ(entries.size(), 17);
  struct TEntry {
    int Index;
    const char* Name;
    quint32 Rgb;
  };
  for (const TEntry& e : {TEntry{0, "Black", 0x000000}, TEntry{1, "Maroon", 0x800000}, TEntry{4, "Navy", 0x000080},
                          TEntry{9, "Red", 0xFF0000}, TEntry{12, "Blue", 0x0000FF}, TEntry{15, "White", 0xFFFFFF}}) {
    EXPECT_EQ(entries.at(e.Index)->text(), QString::fromLatin1(e.Name)) << e.Index;
    EXPECT_EQ(entries.at(e.Index)->data().toUInt(), e.Rgb) << e.Index;
  }
  EXPECT_EQ(entries.at(16)->objectName(), QStringLiteral("PMCust"));

  // A changed palette is what the next popup offers; a picked entry gives its colour.
  TGClass_ColorPalette* palette = StdColorPalette();
  palette->ColorEntry(3)->SetColor(RGBColor(0x12, 0x34, 0x56));
  palette->ColorEntry(3)->SetEntryName(QStringLiteral("Ochre"));
  palette->AddColor(QStringLiteral("Slate"), RGBColor(0x70, 0x80, 0x90));
  // The entries are taken from the palette when a popup is built, so a new popup is needed to see
  // the changes. The old one is destroyed here, and the action list has to be fetched again.
  popup = std::make_unique<TQuarloColorPopup>();
  entries = popup->actions();
  ASSERT_EQ(entries.size(), 18);
  EXPECT_EQ(entries.at(3)->text(), QStringLiteral("Ochre"));
  EXPECT_EQ(entries.at(3)->data().toUInt(), 0x123456u);
  // An added colour goes in front of the custom entry: 17 colours and the custom entry make 18.
  EXPECT_EQ(entries.at(16)->text(), QStringLiteral("Slate"));
  quint32 picked = 0;
  popup->OnColorChange = [&](TQuarloColorPopup*, quint32 c) { picked = c; };
  popup->ClickEntry(0x708090);
  EXPECT_EQ(picked, 0x708090u);
  EXPECT_EQ(popup->Color(), QColor(0x70, 0x80, 0x90));
  popup->resize(popup->sizeHint());
  EXPECT_FALSE(SaveTestPicture(*popup, QStringLiteral("RichEdit_ColorPopup_Palette")).isEmpty());
}

TEST_F(RichEditTest, WrittenDocumentsReadBackEqual) {
  edit()->setPlainText(QStringLiteral("Title\nbody text\nlast"));
  Select(0, 5);
  controller()->ChangeStyle(fsBold | fsUnderline);
  controller()->SetFontSize(16);
  controller()->SetAlignment(Qt::AlignHCenter);
  Select(6, 10);
  controller()->SetFontColor(QColor(0, 0, 255));
  controller()->SetSubSuperScript(cfSuperscript);
  // Only a caret in "last": numbering applies to the whole paragraph around it.
  Select(16, 16);
  controller()->SetNumbering();
  const QString rtf = edit()->RTFText();
  TcxRTFBridge other;
  other.SetRTFText(rtf);
  EXPECT_EQ(other.toPlainText(), edit()->toPlainText());
  EXPECT_TRUE(TextDocumentToRtfDocument(other.document()).SameContent(TextDocumentToRtfDocument(edit()->document())));
  // Loading and writing again gives the same text, so opening a stored text without editing it
  // does not alter it.
  EXPECT_EQ(other.RTFText(), rtf);
  // A text that is not RTF shows as plain text.
  other.SetRTFText(QStringLiteral("plain old text"));
  EXPECT_EQ(other.toPlainText(), QStringLiteral("plain old text"));

  frame->show();
  SaveTestPicture(*frame, QStringLiteral("GFRM_BasicRTF"));
}

TEST_F(RichEditTest, TextInALookAndTheCharacterGrid) {
  TGFRM_BasicRTF::TTextLook look;
  look.FontName = QStringLiteral("Arial");
  look.PointSize = 12;
  look.Styles = fsItalic;
  look.AlignmentGiven = true;
  look.Alignment = Qt::AlignRight;
  look.FontColor = QColor(Qt::darkGreen);
  look.Transparent = false;
  look.BackColor = QColor(Qt::yellow);
  frame->SetContentFromFrame(QStringLiteral("label"), nullptr);
  // Without a look the text is not taken over at all; the editor stays empty.
  EXPECT_TRUE(edit()->toPlainText().isEmpty());
  frame->SetContentFromFrame(QStringLiteral("label"), &look);
  EXPECT_EQ(edit()->toPlainText(), QStringLiteral("label"));
  // The formatting must not leave the text selected, or the next key typed would replace it.
  EXPECT_FALSE(edit()->textCursor().hasSelection());
  Select(0, 5);
  EXPECT_EQ(controller()->FontColor(), QColor(Qt::darkGreen));
  EXPECT_EQ(controller()->BackColor(), QColor(Qt::yellow));
  EXPECT_EQ(controller()->Alignment(), Qt::AlignRight);

  TQuarloCharacterGrid grid;
  QChar got;
  grid.OnCharacter = [&](QChar c) { got = c; };
  // Buttons are named "Char" plus the code in upper-case hex without leading zeros: Char3A9 for
  // U+03A9, CharB0 for U+00B0.
  auto* omega = grid.findChild<QToolButton*>(QStringLiteral("Char3A9"));
  ASSERT_NE(omega, nullptr);
  omega->click();
  EXPECT_EQ(got, QChar(0x3A9));
  SaveTestPicture(grid, QStringLiteral("RichEdit_CharacterGrid"));
  // The char-map button opens the grid on the editor; a click inserts at the caret.
  Select(0, 0);
  Click("ToolButton_CharMap");
  auto* opened = frame->window()->findChild<TQuarloCharacterGrid*>(QStringLiteral("CharacterGrid"));
  ASSERT_NE(opened, nullptr);
  opened->findChild<QToolButton*>(QStringLiteral("CharB0"))->click();
  EXPECT_EQ(edit()->toPlainText(), QStringLiteral("\u00B0label"));
  opened->close();
}

TEST(RichEditControllerTest, NoEditIsAnInternalError) {
  // The constructor itself throws, so a controller without an editor never comes into being.
  EXPECT_THROW(TcxREController(nullptr), std::logic_error);
}

}  // namespace
