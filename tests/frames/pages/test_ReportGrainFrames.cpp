// The grain-size table settings of a report loaded from its saved form: the basic cell width
// in tenths shown and stored again, the row headers switched off without losing their texts,
// each row edit bound to its own property, and the particle size parameter macro and width.
#include <gtest/gtest.h>

#include <QTextCursor>

#include "ReportFrameTestSupport.h"
#include "frames/pages/FRM_ReportGrainConfigA.h"
#include "frames/pages/FRM_ReportGrainConfigF.h"
#include "frames/pages/FRM_ReportGrainConfigMain.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

// Runs the same checks over both row tables: Sieve true takes configuration F, false takes
// configuration A. The two hold the same kind of settings under different property numbers, so the
// tests choose the number along with the table.
class ReportGrainFrames : public ReportFrameTest {
 protected:
  // Returned as the common base frame, which carries the width, the header switch, the row edits
  // and their labels, so a test needs no code of its own for each table.
  std::unique_ptr<TGReportGrainRowsFrame> Frame(bool Sieve) {
    if (Sieve)
      return MakeReportFrame<TGFRM_ReportGrainConfigF>(Report()->ReportGrainConfigF(), "TGFRM_ReportGrainConfigF", Host);
    return MakeReportFrame<TGFRM_ReportGrainConfigA>(Report()->ReportGrainConfigA(), "TGFRM_ReportGrainConfigA", Host);
  }
  TG_Quarlo* Config(bool Sieve) const {
    // Both branches are cast to the base because the two configuration classes are different types
    // and the conditional needs one common type. The base also offers the access by property
    // number that the tests use.
    return Sieve ? static_cast<TG_Quarlo*>(Report()->ReportGrainConfigF())
                 : static_cast<TG_Quarlo*>(Report()->ReportGrainConfigA());
  }
};

TEST_F(ReportGrainFrames, BasicCellWidthInTenthsShownAndStored) {
  for (bool sieve : {true, false}) {
    SCOPED_TRACE(sieve ? "sieve" : "hydrometer");
    // The width is property 2 of the sieve table and property 3 of the hydrometer table, stored as
    // whole tenths: 193 shows as 19.3.
    const int prop = sieve ? 2 : 3;
    Config(sieve)->SetPVWord16(prop, 193);
    auto frame = Frame(sieve);
    ASSERT_TRUE(frame);
    EXPECT_DOUBLE_EQ(frame->EDBasicWide->Value(), 19.3);
    struct TCase {
      const char* Typed;
      quint16 Stored;
    };
    // Entries beyond the limits are held, not refused: 99 becomes 50.0 and is stored as 500, 0.5
    // becomes 2.0 and is stored as 20.
    for (const TCase& c : {TCase{"12.5", 125}, TCase{"19.3", 193}, TCase{"99", 500}, TCase{"0.5", 20}}) {
      SCOPED_TRACE(c.Typed);
      Type(frame->EDBasicWide, Localized(c.Typed));
      EXPECT_EQ(Config(sieve)->GetPVWord16(prop), c.Stored);
      EXPECT_EQ(Host.Codes(), QList<qint64>{203});
      // Cleared on each pass, so that the next entry is again compared with a list of exactly one
      // code.
      Host.Clear();
    }
  }
}

TEST_F(ReportGrainFrames, DrawHeaderOffStoresZeroDisablesTheRowsAndKeepsTheirTexts) {
  for (bool sieve : {true, false}) {
    SCOPED_TRACE(sieve ? "sieve" : "hydrometer");
    const int prop = sieve ? 3 : 4;
    Config(sieve)->SetPVByte(prop, 1);
    auto frame = Frame(sieve);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->cbx_DrawHeader->isChecked());
    QStringList texts;
    for (TQuarloEdit* e : frame->tbx_Rows) {
      EXPECT_TRUE(e->isEnabled());
      texts << e->text();
    }
    // Taken while the header is on, so it can only match again after the second click has brought
    // the switch back to 1. A row text lost or changed in between would show as a difference.
    const QByteArray rowsBefore = Config(sieve)->SaveQuarloClassToBytes();
    frame->cbx_DrawHeader->click();
    EXPECT_EQ(Config(sieve)->GetPVByte(prop), 0);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    for (qsizetype i = 0; i < frame->tbx_Rows.size(); ++i) {
      EXPECT_FALSE(frame->tbx_Rows[i]->isEnabled()) << i;
      // The labels go grey together with their edits.
      EXPECT_FALSE(frame->lbl_Rows[i]->isEnabled()) << i;
      EXPECT_EQ(frame->tbx_Rows[i]->text(), texts[i]) << i;
    }
    Host.Clear();
    frame->cbx_DrawHeader->click();
    EXPECT_EQ(Config(sieve)->GetPVByte(prop), 1);
    EXPECT_TRUE(frame->tbx_Rows.last()->isEnabled());
    EXPECT_EQ(Config(sieve)->SaveQuarloClassToBytes(), rowsBefore) << "only the switch changed and came back";
    Host.Clear();
  }
}

TEST_F(ReportGrainFrames, AStoredDrawHeaderOtherThanOneShowsTheRowsOff) {
  // Only a stored 1 counts as on. A 2 shows the box unchecked, and since filling does not write,
  // it stays 2 in the report until the user clicks.
  Report()->ReportGrainConfigF()->SetDrawHeader(2);
  auto frame = Frame(true);
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->cbx_DrawHeader->isChecked());
  EXPECT_FALSE(frame->tbx_Rows[0]->isEnabled());
  EXPECT_EQ(Report()->ReportGrainConfigF()->DrawHeader(), 2) << "filling stores nothing";
}

TEST_F(ReportGrainFrames, EachRowEditReadsAndWritesItsOwnProperty) {
  const struct {
    bool Sieve;
    // Position i in the frame belongs to Props[i]. The sieve numbers are not consecutive: the
    // fifth row is property 10 after 7, so counting on from the first row would reach a wrong
    // property.
    QList<int> Props;
  } frames[] = {{true, {4, 5, 6, 7, 10}}, {false, {5, 6, 7, 8, 9, 10, 11, 12}}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Sieve ? "sieve" : "hydrometer");
    TG_Quarlo* c = Config(f.Sieve);
    // Each property gets a different text before the frame is built, so two edits bound to the
    // same property, or two swapped ones, show up at once.
    for (qsizetype i = 0; i < f.Props.size(); ++i) c->SetPVString(f.Props[i], QStringLiteral("row %1").arg(i + 1));
    auto frame = Frame(f.Sieve);
    ASSERT_TRUE(frame);
    // Ends the test on a size mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(frame->tbx_Rows.size(), f.Props.size());
    for (qsizetype i = 0; i < f.Props.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(frame->tbx_Rows[i]->text(), QStringLiteral("row %1").arg(i + 1));
      frame->tbx_Rows[i]->setText(QStringLiteral(" typed %1 ").arg(i + 1));
      EXPECT_EQ(c->GetPVString(f.Props[i]), QStringLiteral(" typed %1 ").arg(i + 1)) << "as typed";
      EXPECT_EQ(Host.Codes(), QList<qint64>{203});
      Host.Clear();
    }
  }
  // the sieve frame's fifth row is property 10: the background (8) of the table is untouched
  EXPECT_EQ(Report()->ReportGrainConfigF()->Row5(), QStringLiteral(" typed 5 "));
  EXPECT_NE(Report()->ReportGrainConfigF()->BackGround(), nullptr);
}

TEST_F(ReportGrainFrames, HydrometerDecimalsHeldAtTheSpinsRange) {
  auto frame = Frame(false);
  ASSERT_TRUE(frame);
  // The pointer belongs to the shared base frame and is null where a table has no decimals, so it
  // is checked before use.
  ASSERT_NE(frame->EDDecimals, nullptr);
  EXPECT_EQ(frame->EDDecimals->IntValue(), Report()->ReportGrainConfigA()->Decimals());
  // The range is 0 to 8: 12 is stored as 8 and -4 as 0, and each held entry still posts one code.
  for (const auto& [typed, stored] : {std::pair{"3", 3}, std::pair{"12", 8}, std::pair{"-4", 0}}) {
    SCOPED_TRACE(typed);
    Type(frame->EDDecimals, QString::fromLatin1(typed));
    EXPECT_EQ(Report()->ReportGrainConfigA()->Decimals(), stored);
  }
  EXPECT_EQ(Host.Codes().size(), 3);
  EXPECT_EQ(Frame(true)->EDDecimals, nullptr) << "the sieve table has no decimals";
}

class ReportGrainMainFrame : public ReportFrameTest {
 protected:
  TGClass_ReportGrainConfigMain* Config() const { return Report()->ReportGrainConfigMain(); }
  std::unique_ptr<TGFRM_ReportGrainConfigMain> Frame() {
    return MakeReportFrame<TGFRM_ReportGrainConfigMain>(Config(), "TGFRM_ReportGrainConfigMain", Host);
  }
};

TEST_F(ReportGrainMainFrame, TypingStoresTheMacroAndTheCaretStaysWhereTheUserTypes) {
  Config()->SetParams(QStringLiteral("d10"));
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->mem_Params->toPlainText(), QStringLiteral("d10"));
  EXPECT_TRUE(Host.Codes().isEmpty());
  QTextCursor cursor = frame->mem_Params->textCursor();
  cursor.setPosition(1);
  frame->mem_Params->setTextCursor(cursor);
  // With the caret after the "d", a 6 turns "d10" into "d610" and moves the caret to 2, so the
  // following 0 gives "d6010". If the memo were given its text anew after each store, the caret
  // would leave that place and the 0 would land elsewhere.
  frame->mem_Params->insertPlainText(QStringLiteral("6"));
  EXPECT_EQ(Config()->Params(), QStringLiteral("d610"));
  EXPECT_EQ(frame->mem_Params->textCursor().position(), 2);
  frame->mem_Params->insertPlainText(QStringLiteral("0"));
  EXPECT_EQ(Config()->Params(), QStringLiteral("d6010"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
}

TEST_F(ReportGrainMainFrame, TheWidthIsNeverWrapped) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_DOUBLE_EQ(frame->tbx_Wide->Value(), double(Config()->Wide()));
  // The width is an unsigned 32-bit number. A plain conversion modulo 2^32 would turn -5 into
  // 4294967291 and 5000000000 into 705032704; the expected results are the ends of the range
  // instead.
  for (const auto& [typed, stored] : {std::pair{"420", 420u}, std::pair{"-5", 0u}, std::pair{"5000000000", 4294967295u}}) {
    SCOPED_TRACE(typed);
    Type(frame->tbx_Wide, QString::fromLatin1(typed));
    EXPECT_EQ(Config()->Wide(), stored);
  }
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
}

TEST_F(ReportGrainMainFrame, TheMacroEditorsResultIsShownAndStoredCancelKeepsIt) {
  Config()->SetParams(QStringLiteral("d10"));
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // Cancel goes first because it leaves "d10" in place, so both passes find the same text when the
  // dialog opens.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    int shown = 0;
    TModalAnswer answer([&](QDialog& d) {
      ++shown;
      // A cast to a reference throws if some other dialog opens, so the handler never works on the
      // wrong one.
      auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
      EXPECT_EQ(dlg.Makro->toPlainText(), QStringLiteral("d10"));
      dlg.Makro->setPlainText(QStringLiteral("d60/d10"));
      if (ok) ClickOK(dlg);
      else ClickCancel(d);
      return d.result();
    });
    frame->btn_CreateClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Config()->Params(), ok ? QStringLiteral("d60/d10") : QStringLiteral("d10"));
    EXPECT_EQ(frame->mem_Params->toPlainText(), Config()->Params());
    const QList<qint64> codes = Host.Codes();
    // The number of codes after OK is left open; the test asks only for at least one, each of them
    // 203, and for none after Cancel.
    EXPECT_EQ(codes.isEmpty(), !ok);
    for (qint64 code : codes) EXPECT_EQ(code, 203);
    Host.Clear();
  }
}

}  // namespace
