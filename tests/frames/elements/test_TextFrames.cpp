// The text of a simple text element and the macro text of a variable text: the memo's line ends and trailing blank lines, the break
// length in hundredths of a centimetre, leaving formatted text only after a Yes, entering it
// storing RTF with word wrap and the element's word-wrap style, and the quick setting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSet>
#include <QTextCursor>

#include "ElementFrameTestSupport.h"
#include "base/FakeDialogs.h"
#include "frames/elements/FRM_TextFrames.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/primitives/QuarloRtf.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloRichEdit.h"

using namespace element_frames_test;

namespace {

// Element is created afresh in SetUp and stays alive for the whole test, while Params is a plain
// pointer obtained through it. The frames under test are locals of the test bodies, so they are
// gone before the element whose parameters they edit.
class TextFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Element = TGClass_DrawText::CreateRoot();
    Params = Element->TextO()->TextParams();
  }
  std::unique_ptr<TGFRM_RTFSimpleText> Make() {
    // The frame is handed the text parameters and not the element. The check on ParentDrawText
    // proves that it found its own way up to the element, which the later checks of the style bit
    // depend on.
    auto frame = MakeRegisteredFrame<TGFRM_RTFSimpleText>(Params, nullptr, "TGFRM_RTFSimpleText", Host);
    if (frame) {
      EXPECT_EQ(frame->ParentDrawText, Element.get());
    }
    return frame;
  }
  TQuarloPtr<TGClass_DrawText> Element;
  TGClass_TextParams* Params = nullptr;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(TextFrames, FilledFromTheStoredFormItStoresAndPostsNothing) {
  LoadFormFixture(*Params, QStringLiteral("TGClass_TextParams"));
  const QByteArray before = Element->SaveQuarloClassToBytes();
  auto frame = Make();
  ASSERT_TRUE(frame);
  // Comparing the whole stored form before and after the frame is built catches a write to any
  // stored property, not just to those the frame shows.
  EXPECT_EQ(Element->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RBRTF->isChecked(), Params->AsRTF());
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_RTFSimpleText")).isEmpty());
}

TEST_F(TextFrames, MemoLineEndsBreakLengthAndQuickSetting) {
  Params->SetAsRTF(false);
  auto frame = Make();
  Host.Clear();
  // The input mixes both kinds of line end with blanks after the last word and two blank lines.
  // What is stored has one \r between the lines and nothing after "second", and the whole
  // replacement posts a single 202.
  frame->TextMemo->setPlainText(QStringLiteral("first\r\nsecond  \n\n  \n"));
  EXPECT_EQ(Params->Text(), QStringLiteral("first\rsecond"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  // Filling the frame again turns the stored \r back into the memo's \n, so the stored and the
  // shown form differ by the line-end character alone.
  frame->SetupEdits();
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("first\nsecond")) << "shown again on two lines";
  EXPECT_EQ(StoredMemoText(QStringLiteral("a\r\nb\r\n\r\n")), QStringLiteral("a\rb"));
  // click() toggles, so the box is first set to a known state; otherwise the result would depend
  // on what the new element held. The Host.Clear() further down drops whatever these two lines
  // post.
  frame->CBWordBreak->setChecked(false);
  frame->CBWordBreak->click();
  ASSERT_TRUE(Params->WordBreak());
  // The word break lives in two places, the parameter and bit 8 of the element's style. Both have
  // to change together, here when the box goes on and at the end of the test when it goes off.
  EXPECT_TRUE(Element->GetStyle() & 8);
  EXPECT_TRUE(frame->EdBreakBy->isEnabled());
  Host.Clear();
  // The edit takes centimetres in the user's number format and the parameter holds hundredths: 2.5
  // typed is stored as 250, and 250 is shown again as 2.5 with two decimals.
  Type(frame->EdBreakBy, QLocale().toString(2.5, 'f', 2));
  EXPECT_EQ(Params->WordBreakBy(), 250);
  frame->SetupEdits();
  EXPECT_EQ(frame->EdBreakBy->text(), QLocale().toString(2.5, 'f', 2));
  // 75 cm would be 7500 hundredths; the stored value stops at 5000.
  Type(frame->EdBreakBy, QStringLiteral("75"));
  EXPECT_EQ(Params->WordBreakBy(), 5000) << "held to 50 cm";
  frame->CBAllowQV->click();
  EXPECT_EQ(Params->AllowQuickConfig(), frame->CBAllowQV->isChecked());
  // The two typed lengths give one 202 each, including the one that was cut to the limit. The
  // quick setting has its own code, 293, and the SetupEdits() in between adds nothing.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 293}));
  frame->CBWordBreak->click();
  EXPECT_FALSE(Element->GetStyle() & 8);
  EXPECT_FALSE(frame->EdBreakBy->isEnabled());
}

TEST_F(TextFrames, FormattedTextStoresRtfAndLeavingItAsksFirst) {
  Params->SetAsRTF(false);
  // The start is plain text without word wrap, so the RTF and the wrap found after the click can
  // only come from the switch itself.
  Params->SetWordBreak(false);
  Params->SetText(QStringLiteral("Hello\rWorld"));
  auto frame = Make();
  Host.Clear();
  frame->RBRTF->click();
  EXPECT_TRUE(Params->AsRTF());
  EXPECT_TRUE(Params->Text().startsWith(QStringLiteral("{\\rtf"))) << Params->Text().toStdString();
  EXPECT_TRUE(Params->WordBreak());
  EXPECT_TRUE(Element->GetStyle() & 8);
  EXPECT_TRUE(frame->PNSimple->isHidden());
  EXPECT_FALSE(frame->PNRTF->isHidden());
  // Text, format flag, word wrap and style all change in one click, yet the host hears of it once.
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  EXPECT_TRUE(frame->RTFFrame->RichEdit()->toPlainText().contains(QStringLiteral("World")));
  // No keeps everything.
  const QByteArray formatted = Element->SaveQuarloClassToBytes();
  Host.Clear();
  Boxes.MessageAnswers.push_back(mrNo);
  frame->RBSimple->click();
  // The click has already moved the radio button to plain text when the question comes, so after a
  // No the frame must set RBRTF again to match what is stored.
  EXPECT_TRUE(frame->RBRTF->isChecked());
  EXPECT_EQ(Element->SaveQuarloClassToBytes(), formatted);
  EXPECT_TRUE(Host.Codes().isEmpty());
  ASSERT_EQ(Boxes.Messages.size(), 1);
  // No is the default of the box, so confirming it without choosing keeps the formatting.
  EXPECT_EQ(Boxes.Messages[0].DefaultResult(), mrNo);
  // Yes keeps the plain words.
  Boxes.MessageAnswers.push_back(mrYes);
  frame->RBSimple->click();
  EXPECT_FALSE(Params->AsRTF());
  // The two lines come back in the memo's stored form, with \r between them, so plain to RTF and
  // back gives the text the test began with.
  EXPECT_EQ(Params->Text(), QStringLiteral("Hello\rWorld"));
  EXPECT_FALSE(frame->PNSimple->isHidden());
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  // The frame answers the user again.
  EXPECT_FALSE(frame->InSetup());
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_RTFSimpleText_Plain")).isEmpty());
}

}  // namespace

namespace {

// Holds just the host and the scripted message boxes; each test creates the object it edits,
// because the frame behaves differently for a report line and for bare text parameters.
class VarTextMacro : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(VarTextMacro, ReportLineTextPosts203AndHidesTheWordWrap) {
  auto line = TGClass_ReportLaborLineText::CreateRoot();
  LoadFormFixture(*line->TextParams(), QStringLiteral("TGClass_TextParams"));
  TGClass_TextParams* p = line->TextParams();
  const QByteArray before = line->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_VarTextMacro>(line.get(), nullptr, "TGFRM_VarTextMacro", Host);
  ASSERT_TRUE(frame);
  // The frame is given the report line but works on the line's text parameters, so later edits are
  // read back through p.
  EXPECT_EQ(frame->GetPropertyClassObject(), p);
  EXPECT_EQ(line->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->PNWordBreak->isHidden());
  EXPECT_EQ(frame->PropsMessage, 203);
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_VarTextMacro")).isEmpty());
  frame->TextMemo->setPlainText(QStringLiteral("$LONGNAME$\r\n\r\n"));
  EXPECT_EQ(p->Text(), QStringLiteral("$LONGNAME$"));
  // A click on the label toggles its box; the box stores the negation of "ignore".
  const bool ignored = p->IgnoreDBBackSlash();
  // A release alone is sent, without a press before it, at a point just inside the label.
  // sendEvent() delivers it before returning, so the stored value can be checked on the next line.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(frame->LBUseBS, &release);
  EXPECT_EQ(p->IgnoreDBBackSlash(), !ignored);
  frame->CBReplaceBS->click();
  EXPECT_EQ(p->ReplaceDBBackSlash(), frame->CBReplaceBS->isChecked());
  frame->CBIgnoreUnkown->click();
  EXPECT_EQ(p->IgnoreUnknownFields(), frame->CBIgnoreUnkown->isChecked());
  frame->CBAllowQV->click();
  // In order: the memo text, the box toggled through its label, the replace box and the
  // unknown-fields box with 203 each, then the quick setting with 293.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203, 293}));
}

// The help pictures of the frame: the report line's (help mode 1) without the word wrap.
TEST_F(VarTextMacro, HelpModeOneHidesTheWordWrap) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TGFRM_VarTextMacro frame(nullptr);
    // The help mode is read from a dynamic property, so it is set before
    // SetHelpCtrlClassMode(true) arranges the frame. Mode 0 keeps the word wrap and mode 1 hides
    // it.
    frame.setProperty("HelpCtrlClassMode", mode);
    frame.SetHelpCtrlClassMode(true);
    EXPECT_EQ(frame.PNWordBreak->isHidden(), mode == 1);
    EXPECT_EQ(frame.TextMemo->toPlainText(), QStringLiteral("$LONGNAME$"));
    if (mode == 1) {
      // Hiding the word wrap must also shrink the panel: it may end at most 4 pixels below the
      // options, so no gap stays in the picture.
      EXPECT_LE(frame.FramePanel->height(), frame.PNOptions->y() + frame.PNOptions->height() + 4);
      frame.show();
      EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("TGFRM_VarTextMacro_Help1")).isEmpty());
    }
  }
}

TEST_F(VarTextMacro, AnUnknownStandardShowsAutomaticWhichWritesZero) {
  auto params = TGClass_TextParams::CreateRoot();
  // 77 matches no entry of the list, so the frame falls back to index 0 while the stored value
  // stays 77. Only the change handler, called directly below, turns it into 0.
  params->SetTranslation(77);
  TGFRM_VarTextMacro frame(nullptr);
  frame.SetPropertyClassObject(params.get(), &Host.Handler);
  frame.SetupEdits();
  EXPECT_EQ(frame.CBL_TRC->currentIndex(), 0);
  EXPECT_TRUE(frame.CBL_TRC->currentText().contains(QStringLiteral("Automatic")));
  EXPECT_EQ(params->Translation(), 77) << "showing writes nothing";
  frame.CBL_TRCChange();
  EXPECT_EQ(params->Translation(), 0);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  // The macro editor's cancel keeps the text.
  params->SetText(QStringLiteral("kept"));
  frame.SetupEdits();
  Host.Clear();
  // The answer has to exist before the click, because click() does not return until the modal
  // dialog has been closed.
  TModalAnswer cancel([](QDialog& d) { return ClickCancel(d); });
  frame.BTCreate->click();
  EXPECT_EQ(params->Text(), QStringLiteral("kept"));
  EXPECT_TRUE(Host.Codes().isEmpty());
}

}  // namespace

namespace {

// Like TextFrames, but the parameters come straight from the variable text, and the frame under
// test contains the RTF editor as a sub-frame working on the same parameters.
class RTFVarTextMacro : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    Element = TGClass_DrawVarText::CreateRoot();
    Params = Element->TextParams();
  }
  std::unique_ptr<TGFRM_RTFVarTextMacro> Make() {
    return MakeRegisteredFrame<TGFRM_RTFVarTextMacro>(Params, nullptr, "TGFRM_RTFVarTextMacro", Host);
  }
  TQuarloPtr<TGClass_DrawVarText> Element;
  TGClass_TextParams* Params = nullptr;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

TEST_F(RTFVarTextMacro, FilledFromTheStoredFormItStoresAndPostsNothing) {
  LoadFormFixture(*Params, QStringLiteral("TGClass_TextParams"));
  const QByteArray before = Element->SaveQuarloClassToBytes();
  auto frame = Make();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->ParentDrawText, Element.get());
  EXPECT_EQ(frame->RTFFrame->objectName(), QStringLiteral("SubFrameRTF"));
  EXPECT_EQ(frame->RTFFrame->GetPropertyClassObject(), Params);
  EXPECT_EQ(Element->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RBRTF->isChecked(), Params->AsRTF());
  frame->SetupEdits();
  QSet<QString> entries;
  for (int i = 0; i < frame->CBL_TRC->count(); ++i) entries.insert(frame->CBL_TRC->itemText(i));
  // The set drops duplicates, so both counts agree only when no caption occurs twice. A second
  // SetupEdits() that appended to the list without emptying it would fail here.
  EXPECT_EQ(frame->CBL_TRC->count(), entries.size()) << "each standard once after a second setup";
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_RTFVarTextMacro")).isEmpty());
}

// Formatted text stores RTF with word wrap and the element's style; leaving it asks first: No
// keeps everything, Yes keeps the words as plain text and shows the word wrap again.
TEST_F(RTFVarTextMacro, FormattedTextAndBack) {
  Params->SetAsRTF(false);
  Params->SetWordBreak(false);
  Params->SetText(QStringLiteral("$LONGNAME$\rDepth"));
  auto frame = Make();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->TextMemo->toPlainText(), QStringLiteral("$LONGNAME$\nDepth"));
  EXPECT_FALSE(frame->PNWordBreak->isHidden());
  frame->RBRTF->click();
  EXPECT_TRUE(Params->AsRTF());
  EXPECT_TRUE(Params->Text().startsWith(QStringLiteral("{\\rtf"))) << Params->Text().toStdString();
  EXPECT_TRUE(Params->WordBreak());
  EXPECT_TRUE(Element->GetStyle() & 8);
  EXPECT_TRUE(frame->PNWordBreak->isHidden());
  EXPECT_FALSE(frame->PNRTF->isHidden());
  // With the word wrap hidden, the quick-setting panel moves up to 2 pixels below the options.
  // After the return to plain text it sits below the word wrap again, with the same gap.
  EXPECT_EQ(frame->PNQV->y(), frame->PNOptions->y() + frame->PNOptions->height() + 2);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  Host.Clear();
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_RTFVarTextMacro_Formatted")).isEmpty());
  const QByteArray formatted = Element->SaveQuarloClassToBytes();
  // Both answers are queued at once: the first click on RBSimple uses up the No, the second the
  // Yes.
  Boxes.MessageAnswers = {mrNo, mrYes};
  frame->RBSimple->click();
  EXPECT_TRUE(frame->RBRTF->isChecked());
  EXPECT_EQ(Element->SaveQuarloClassToBytes(), formatted);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->RBSimple->click();
  EXPECT_FALSE(Params->AsRTF());
  EXPECT_EQ(Params->Text(), QStringLiteral("$LONGNAME$\rDepth"));
  EXPECT_FALSE(frame->PNWordBreak->isHidden());
  EXPECT_EQ(frame->PNWordBreak->y(), frame->PNOptions->y() + frame->PNOptions->height() + 2);
  EXPECT_EQ(frame->PNQV->y(), frame->PNWordBreak->y() + frame->PNWordBreak->height() + 2);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
  EXPECT_FALSE(frame->InSetup());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_RTFVarTextMacro_Plain")).isEmpty());
}

// The macro editor works on the RTF of formatted text: its result passes the RTF reader into
// the editor, which stores it; cancelled, nothing changes.
TEST_F(RTFVarTextMacro, MacroEditorOnFormattedText) {
  Params->SetAsRTF(false);
  Params->SetText(QStringLiteral("Depth"));
  auto frame = Make();
  ASSERT_TRUE(frame);
  frame->RBRTF->click();
  Host.Clear();
  const QString before = Params->Text();
  {
    // The inner block ends the cancelling answer before the next one is set up, so the second
    // click meets just the answer meant for it.
    TModalAnswer cancel([](QDialog& d) { return ClickCancel(d); });
    frame->BTCreate->click();
  }
  EXPECT_EQ(Params->Text(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  bool rtfShown = false;
  {
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = static_cast<TGFRM_DLG_EditMakro&>(d);
      // The state is noted while the dialog is open and checked after it has closed. Both must
      // hold: the RTF panel is visible and its editor already contains the text.
      rtfShown = !dlg.RTFPanel->isHidden() && dlg.FRTFFrame->RichEdit()->toPlainText().contains(u"Depth");
      // The cursor goes to the end first, so the field lands after the existing word and gives
      // "Depth $LONGNAME$".
      dlg.FRTFFrame->RichEdit()->moveCursor(QTextCursor::End);
      dlg.FRTFFrame->InsertText(QStringLiteral(" $LONGNAME$"));
      ClickOK(dlg);
      return d.result();
    });
    frame->BTCreate->click();
  }
  EXPECT_TRUE(rtfShown);
  EXPECT_TRUE(Params->Text().startsWith(QStringLiteral("{\\rtf")));
  EXPECT_TRUE(frame->RTFFrame->RichEdit()->toPlainText().contains(QStringLiteral("Depth $LONGNAME$")));
  EXPECT_FALSE(Host.Codes().isEmpty());
}

// A report column's text parameters are edited with code 203 and no word wrap; the quick
// setting posts 293 all the same.
TEST_F(RTFVarTextMacro, ReportColumnPosts203WithoutWordWrap) {
  auto column = TGClass_ReportCol::CreateRoot();
  TGClass_TextParams* p = column->TextParams();
  ASSERT_TRUE(p);
  p->SetAsRTF(false);
  TGFRM_RTFVarTextMacro frame(nullptr);
  frame.SetPropertyClassObject(column.get(), &Host.Handler);
  frame.SetupEdits();
  EXPECT_EQ(frame.GetPropertyClassObject(), p);
  EXPECT_EQ(frame.PropsMessage, 203);
  EXPECT_TRUE(frame.PNWordBreak->isHidden());
  // A report column is no draw element, so the frame has no parent element whose style it could
  // change, which fits the hidden word wrap.
  EXPECT_EQ(frame.ParentDrawText, nullptr);
  frame.TextMemo->setPlainText(QStringLiteral("$DEPTH$\n\n"));
  EXPECT_EQ(p->Text(), QStringLiteral("$DEPTH$"));
  // The column's own text reads the same parameters, so an edit in the frame shows up there at
  // once.
  EXPECT_EQ(column->Text(), QStringLiteral("$DEPTH$"));
  frame.CBReplaceBS->click();
  frame.CBAllowQV->click();
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 293}));
}

}  // namespace
