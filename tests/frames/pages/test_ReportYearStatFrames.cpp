// The layout settings of an annual statistics report loaded from its saved form: the order of
// minimum and maximum shown again after a setup, the basic cell width in tenths held at the
// spin's limits, and the captions without trailing blanks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>

#include "ReportFrameTestSupport.h"
#include "frames/pages/FRM_ReportYearStatConfig.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace report_frames_test;

namespace {

// Config() is the stored layout and Frame() builds a new frame on it. Two frames made one after
// the other share the same configuration, which lets a test look at a stored value through a fresh
// frame.
class ReportYearStatFrames : public ReportFrameTest {
 protected:
  TGClass_ReportYearStatConfig* Config() const { return Report()->ReportYearStat()->Config(); }
  std::unique_ptr<TGFRM_ReportYearStatConfig> Frame() {
    return MakeReportFrame<TGFRM_ReportYearStatConfig>(Config(), "TGFRM_ReportYearStatConfig", Host);
  }
};

TEST_F(ReportYearStatFrames, MaximumFirstIsStoredAndShownAgain) {
  Config()->SetSwitchMinMax(false);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RBMinMax->isChecked());
  frame->RBMaxMin->click();
  EXPECT_TRUE(Config()->SwitchMinMax());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  auto again = Frame();
  EXPECT_TRUE(again->RBMaxMin->isChecked());
  again->RBMinMax->click();
  EXPECT_FALSE(Config()->SwitchMinMax());
  // One code is expected although the test clears nothing in between: the first click's code must
  // be gone once the second frame has been made.
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

TEST_F(ReportYearStatFrames, BasicCellWidthInTenthsAndCaptionsWithoutTrailingBlanks) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  struct TCase {
    const char* Typed;
    quint16 Stored;
  };
  // The spin holds the width between 2 and 50 mm, so 99 is stored as 500 and 1 as 20. 2.25 mm is
  // 22.5 tenths and goes to the even 22.
  for (const TCase& c : {TCase{"13.5", 135}, TCase{"99", 500}, TCase{"1", 20}, TCase{"2.25", 22}}) {
    SCOPED_TRACE(c.Typed);
    Type(frame->EDBasicWide, Localized(c.Typed));
    EXPECT_EQ(Config()->BasicCellWide(), c.Stored);
  }
  Config()->SetBasicCellWide(135);
  // The width was written straight to the model, so the edit shows it only after another filling.
  // That filling must post no code, or the count at the end would be off.
  frame->SetupEdits();
  EXPECT_DOUBLE_EQ(frame->EDBasicWide->Value(), 13.5);
  // Blanks are cut at the end only; the leading one stays part of the caption.
  frame->EDMinCaption->setText(QStringLiteral(" Low  "));
  EXPECT_EQ(Config()->MinCaption(), QStringLiteral(" Low"));
  frame->EDH2->setText(QStringLiteral("2nd half "));
  EXPECT_EQ(Config()->Half2Caption(), QStringLiteral("2nd half"));
  Type(frame->EDDecimals, QStringLiteral("12"));
  EXPECT_EQ(Config()->Decimals(), 8);
  // Four widths, two captions and the decimals, which are held at 8 when 12 is typed.
  EXPECT_EQ(Host.Codes().size(), 7);
}

}  // namespace

#include "base/FakeDialogs.h"
#include "frames/pages/FRM_ReportYearStat.h"
#include "ui/DLG_EditMakro.h"

namespace {

class ReportYearStatFrame : public ReportFrameTest {
 protected:
  TGClass_ReportYearStat* YearStat() const { return Report()->ReportYearStat(); }
  std::unique_ptr<TGFRM_ReportYearStat> Frame() {
    return MakeReportFrame<TGFRM_ReportYearStat>(YearStat(), "TGFRM_ReportYearStat", Host);
  }
};

TEST_F(ReportYearStatFrame, StartMonthOneDisablesTheYearLabelsAndAutomaticKeepsTheDates) {
  // The date edits are enabled for a user range only, so it is switched on before the frame is
  // filled.
  YearStat()->SetUserRange(true);
  YearStat()->SetStartMonth(1);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->RBStartJan->isEnabled());
  EXPECT_TRUE(frame->EDVon->isEnabled());
  // The stored month is 1 at the start, so each of these is a change. Ending with 1 shows that the
  // choice of year labels is disabled again after having been enabled.
  for (int month : {2, 12, 1}) {
    Type(frame->EDStart, QString::number(month));
    EXPECT_EQ(YearStat()->StartMonth(), month);
    EXPECT_EQ(frame->RBStartMonth->isEnabled(), month > 1);
  }
  Type(frame->EDStart, QStringLiteral("40"));
  EXPECT_EQ(YearStat()->StartMonth(), 12) << "held at the spin's 12";
  const TDateTime from = YearStat()->UserRangeStart(), to = YearStat()->UserRangeEnd();
  frame->RBRangeAuto->click();
  EXPECT_FALSE(YearStat()->UserRange());
  EXPECT_FALSE(frame->EDVon->isEnabled());
  EXPECT_EQ(YearStat()->UserRangeStart(), from);
  EXPECT_EQ(YearStat()->UserRangeEnd(), to);
  // Four typed months, with 40 among them, and the click on RBRangeAuto.
  EXPECT_EQ(Host.Codes().size(), 5);
}

TEST_F(ReportYearStatFrame, EqualOrReversedDatesAreRefusedWith3375) {
  YearStat()->SetUserRange(true);
  YearStat()->SetUserRangeStart(45000);
  YearStat()->SetUserRangeEnd(45300);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  struct TCase {
    double From, To;
    bool Ok;
  };
  // The accepted range comes last because it replaces the stored dates. The refused rows before it
  // are compared with the starting values 45000 and 45300.
  for (const TCase& c : {TCase{45100, 45100, false}, TCase{45200, 45100, false}, TCase{45100, 45400, true}}) {
    SCOPED_TRACE(c.From);
    // Made anew for each row, so that its message count starts at zero.
    TFakeDialogs boxes;
    TModalAnswer answer([&](QDialog& d) {
      auto* dlg = dynamic_cast<TFRMDLG_DateRange*>(&d);
      if (!dlg) return int(mrCancel);
      EXPECT_FALSE(SaveTestPicture(*dlg, QStringLiteral("TFRMDLG_DateRange")).isEmpty());
      dlg->DateEditVon->SetQuarloDate(c.From);
      dlg->DateEditBis->SetQuarloDate(c.To);
      ClickOK(*dlg);
      // A refused range leaves the dialog open after OK. It has to be cancelled here, or
      // EditUserRange would not return.
      if (d.result() != mrOk) ClickCancel(d);
      return d.result();
    });
    frame->EditUserRange(0);
    ASSERT_EQ(boxes.Messages.size(), c.Ok ? 0 : 1);
    if (!c.Ok) {
      EXPECT_EQ(boxes.Messages[0].Text, ResStr(3375));
      EXPECT_EQ(boxes.Messages[0].Caption, ResStr(1635));
    }
    EXPECT_EQ(YearStat()->UserRangeStart(), c.Ok ? c.From : 45000);
    EXPECT_EQ(YearStat()->UserRangeEnd(), c.Ok ? c.To : 45300);
    EXPECT_EQ(Host.Codes(), c.Ok ? QList<qint64>{203} : QList<qint64>{});
    Host.Clear();
  }
}

// Clicking or tabbing into the formula or a date opens its editor, after the focus event; the
// focus coming back to the edit from the closed editor (or any other program move) opens none,
// so an editor closed over its edit does not open itself again.
TEST_F(ReportYearStatFrame, EnteringTheFormulaOrADateOpensItsEditorOnlyOnTheUsersMove) {
  YearStat()->SetUserRange(true);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  struct TCase {
    QWidget* Edit;
    bool Formula;
  };
  for (const TCase& c : {TCase{frame->EDFormula, true}, TCase{frame->EDVon, false}, TCase{frame->EDBis, false}}) {
    SCOPED_TRACE(c.Edit->objectName().toStdString());
    int shown = 0;
    TModalAnswer answer([&](QDialog& d) {
      ++shown;
      EXPECT_EQ(dynamic_cast<TGFRM_DLG_EditMakro*>(&d) != nullptr, c.Formula);
      EXPECT_EQ(dynamic_cast<TFRMDLG_DateRange*>(&d) != nullptr, !c.Formula);
      ClickCancel(d);
      return d.result();
    });
    // Posted calls are run after each event before counting, so an editor that opened late would
    // be noticed too.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::OtherFocusReason}) {
      QFocusEvent back(QEvent::FocusIn, reason);
      QCoreApplication::sendEvent(c.Edit, &back);
      RunPosted();
      EXPECT_EQ(shown, 0) << int(reason);
    }
    int expected = 0;
    for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason}) {
      QFocusEvent enter(QEvent::FocusIn, reason);
      QCoreApplication::sendEvent(c.Edit, &enter);
      // The editor is opened by a posted call, so the count must be unchanged right after the
      // focus event and go up by one only after RunPosted.
      EXPECT_EQ(shown, expected) << "not inside the focus event " << int(reason);
      RunPosted();
      EXPECT_EQ(shown, ++expected) << int(reason);
    }
  }
  // All editors were cancelled, so opening and closing them must not report a change.
  EXPECT_TRUE(Host.Codes().isEmpty());
}

}  // namespace
