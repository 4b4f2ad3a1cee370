// The chart-axis and time-axis frames and their two dialogs: found through the registry for the
// objects (or keys) they edit, filled from stored forms without writing, each edit stored with
// its change code; the range and time dialogs with their checks; the time span shown in navy or
// red with every date and "now" from the test's clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <functional>

#include "ElementFrameTestSupport.h"
#include "base/Clock.h"
#include "base/FakeDialogs.h"
#include "base/FormatSettings.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_ChartAxisFrames.h"
#include "frames/elements/FRM_TimeAxisDialogs.h"
#include "frames/elements/FRM_TimeAxisFrames.h"
#include "frames/elements/FRM_TimeLineAxisFrames.h"
#include "frames/elements/FRM_TimeLineDataFrames.h"
#include "frames/elements/FRM_TimeLineSerieFrames.h"
#include "frames/elements/FRM_TimeRangeFrames.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_TimeLineSourceLinks.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// A date-time is a count of days with the time as a fraction: 14:30 adds (14 * 60 + 30) / 1440 =
// 0.604. An impossible date is reported as a failure of the running test.
TDateTime At(int Year, int Month, int Day, int Hour = 0, int Minute = 0) {
  TDateTime d = 0;
  EXPECT_TRUE(TryEncodeDate(Year, Month, Day, d));
  return d + (Hour * 60 + Minute) / 1440.0;
}

// The box text with its wrapping undone (the boxes wrap at 60 columns).
std::string Unwrapped(const QString& Text) {
  // Each line-end character becomes a blank and simplified() then joins runs of blanks, so \r\n
  // leaves one blank and the text compares as a single line.
  return QString(Text).replace(u'\r', u' ').replace(u'\n', u' ').simplified().toStdString();
}

using element_frames_test::Type;
// Types a number written with "." in the user's number format.
void Type(TQuarloSpinEdit* E, const char* Text) {
  // This overload lets the tables below write "2.5" whatever decimal separator is set; with a
  // comma the edit receives "2,5". Text without a point passes through unchanged.
  element_frames_test::Type(E, QString::fromLatin1(Text).replace(u'.', QChar(FormatSettings().DecimalSeparator)));
}

// The codes posted, as a vector (an empty list compares safely).
std::vector<qint64> CodesOf(TFrameHost& Host) {
  // Both iterators are taken from one local list; two calls of Codes() could yield iterators into
  // two different lists.
  const QList<qint64> codes = Host.Codes();
  return {codes.begin(), codes.end()};
}

// Answers the macro editor with Text, by OK or by cancel.
TModalAnswer AnswerMacro(const QString& Text, bool Ok) {
  // Text and Ok are captured by copy, because the answer runs later, when the dialog opens and
  // this function has long returned.
  return TModalAnswer([=](QDialog& d) {
    // The cast to a reference throws if another dialog than the macro editor comes up, so a wrong
    // dialog cannot pass unnoticed.
    auto& dlg = dynamic_cast<TGFRM_DLG_EditMakro&>(d);
    dlg.Makro->setPlainText(Text);
    if (Ok) ClickOK(dlg);
    else ClickCancel(dlg);
    return dlg.result();
  });
}

// Answers the time dialog with Value, by OK or by cancel.
TModalAnswer AnswerTime(TDateTime Value, bool Ok) {
  return TModalAnswer([=](QDialog& d) {
    auto& dlg = dynamic_cast<TGRF_QXTimeAxisTime&>(d);
    // The date is set before either button is clicked. A cancel therefore leaves a changed date in
    // the dialog, and the tests can see that the frame does not take it over.
    dlg.DateEdit->SetQuarloDate(Value);
    Ok ? ClickOK(dlg) : ClickCancel(dlg);
    return d.result();
  });
}

void PressKey(QWidget& W, int Key) {
  QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
  // The key goes straight to the given widget, whatever has the focus, and is handled before
  // sendEvent() returns. That is why the dialog's result can be read on the line after a
  // PressKey().
  QCoreApplication::sendEvent(&W, &press);
}

// Creates one chart parameter root per test; the accessors walk down from it to the axis, series
// or range a frame edits. The clock is replaced by a function reading FNow, so a test can move
// "now" by assigning to it.
class TimeLineFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    SetNowClock([this] { return FNow; });
    params = TGClass_QXChartParams::CreateRoot();
  }
  // The clock function refers to this fixture, so it is removed before the fixture is destroyed; a
  // later call would otherwise read a dead object.
  void TearDown() override { SetNowClock(nullptr); }
  TGClass_QXChart* Chart() const { return params->QXChart(); }
  TGClass_QXTimeLineAxis* TimeAxis() const { return Chart()->TimeLineChart()->TimeAxis(); }
  TGClass_QXTimeLineSeries* Series() const { return params->TimeLineDrawSeries()->Series(); }
  TGClass_QXTimeAxisRange* StiffRange() const { return Chart()->StiffChart()->QXTimeAxisRange(); }
  template <class TFrame>
  std::unique_ptr<TFrame> Frame(TG_Quarlo* Object, const char* Name) {
    // Frames are made through the registry by object and expected class name, and all of them
    // report to the one Host, so codes pile up there until a test clears it.
    return MakeRegisteredFrame<TFrame>(Object, nullptr, Name, Host);
  }
  // The frame for Object filled from the stored form of ClassName: filling writes and posts nothing.
  template <class TFrame>
  std::unique_ptr<TFrame> FilledFromForm(TG_Quarlo* Object, const char* ClassName, const char* Name) {
    LoadFormFixture(*Object, QString::fromLatin1(ClassName));
    const QByteArray before = Object->SaveQuarloClassToBytes();
    auto frame = Frame<TFrame>(Object, Name);
    EXPECT_EQ(Object->SaveQuarloClassToBytes(), before) << Name;
    // Host is not cleared here. A test that has already made edits must clear it before asking for
    // another filled frame, or the earlier codes fail this check.
    EXPECT_TRUE(Host.Codes().isEmpty()) << Name;
    return frame;
  }
  TDateTime FNow = At(2024, 5, 6, 14, 30);
  TQuarloPtr<TGClass_QXChartParams> params;
  TFrameHost Host;
  TFakeDialogs Boxes;
};

// --- the two dialogs ------------------------------------------------------------------------------

// (from, to, accepted) for the range dialog; a refused pair shows 1222 and keeps the caller's values.
TEST_F(TimeLineFrames, RangeDialogRefusesFromNotBelowTo) {
  // Equal limits are refused like reversed ones: 5 to 5 fails, 5 to 7 passes. The last row shows
  // that the sign does not matter and that half a unit is distance enough.
  const struct {
    double From, To;
    bool Accepted;
  } rows[] = {{5, 5, false}, {5, 7, true}, {7, 5, false}, {-500, -499.5, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.From);
    Boxes.Messages.clear();
    bool stayedOpen = false;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_DLG_Range&>(d);
      EXPECT_EQ(dlg.LBVon->text(), QStringLiteral("from:"));
      EXPECT_EQ(dlg.LBBis->text(), QStringLiteral("to:"));
      // The fields open with the caller's 1 and 2, before the row's own values are put in.
      EXPECT_EQ(dlg.REVon->Value(), 1);
      EXPECT_EQ(dlg.REBis->Value(), 2);
      dlg.REVon->SetValue(r.From);
      dlg.REBis->SetValue(r.To);
      PressKey(dlg, Qt::Key_Return);
      // A result still at 0 after Return means the dialog was not accepted. It must then be
      // cancelled by hand, otherwise its modal loop would not end and ExecuteRangeDialog() would
      // not return.
      stayedOpen = d.result() == 0;
      if (stayedOpen) ClickCancel(dlg);
      return d.result();
    });
    double from = 1, to = 2;
    EXPECT_EQ(ExecuteRangeDialog(from, to, 1, QPoint()), r.Accepted);
    EXPECT_EQ(stayedOpen, !r.Accepted);
    // The two limits are passed by reference and written on acceptance alone, so after a refusal
    // and cancel they still hold 1 and 2.
    EXPECT_EQ(from, r.Accepted ? r.From : 1);
    EXPECT_EQ(to, r.Accepted ? r.To : 2);
    if (r.Accepted) {
      EXPECT_TRUE(Boxes.Messages.isEmpty());
    } else {
      // Exactly one message: the refused Return warns, and the cancel that follows does not check
      // the values again.
      ASSERT_EQ(Boxes.Messages.size(), 1);
      EXPECT_EQ(Unwrapped(Boxes.Messages[0].Text),
                "The user-defined scale must have a higher 'to value' than 'from value'.");
      EXPECT_EQ(Boxes.Messages[0].Caption, QStringLiteral("Input control"));
      EXPECT_EQ(Boxes.Messages[0].DlgType, mtWarning);
    }
  }
  // Escape cancels.
  TModalAnswer answer([](QDialog& d) {
    // The same key helper now sends Escape, with the dialog's fields untouched; the call reports
    // false.
    PressKey(d, Qt::Key_Escape);
    return d.result();
  });
  double from = 1, to = 2;
  EXPECT_FALSE(ExecuteRangeDialog(from, to, 0, QPoint()));
  EXPECT_EQ(from, 1);
}

// (typed text, accepted, date-time after): a text the edit cannot read keeps the dialog open.
TEST_F(TimeLineFrames, TimeDialogTakesOnlyAReadableDate) {
  const TDateTime old = At(2023, 3, 17, 12, 0);
  const TDateTime typed = At(2024, 2, 29, 8, 15);
  // The readable entry is the edit's own form of a date-time.
  TGRF_QXTimeAxisTime form(nullptr);
  // The edit is switched to date and time before the date is set, so its text carries 08:15 as
  // well. That text is what the accepted row types into the real dialog.
  form.DateEdit->AsDateTime();
  form.DateEdit->SetQuarloDate(typed);
  // The first row is a text the edit itself produced, so it fits the user's date format. The
  // second has the form of a date-time but no possible month or hour, and the third is empty.
  const struct {
    QString Text;
    bool Accepted;
  } rows[] = {{form.DateEdit->text(), true}, {QStringLiteral("31.31.2024 99:99"), false}, {QString(), false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Text.toStdString());
    bool stayedOpen = false;
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = dynamic_cast<TGRF_QXTimeAxisTime&>(d);
      EXPECT_EQ(dlg.LBTime->text(), QStringLiteral("Point in time:"));
      EXPECT_TRUE(dlg.DateEdit->IsDateTimeMode());
      EXPECT_EQ(dlg.DateEdit->QuarloDate(), old) << "shows the date passed in";
      dlg.DateEdit->setText(r.Text);
      PressKey(dlg, Qt::Key_Return);
      stayedOpen = d.result() == 0;
      // A refused text leaves the dialog open, so Escape is needed to end it. The result is then a
      // cancel, as the caller expects.
      if (stayedOpen) PressKey(dlg, Qt::Key_Escape);
      return d.result();
    });
    TDateTime dt = old;
    EXPECT_EQ(ExecuteTimeAxisTimeDialog(dt, QPoint()), r.Accepted);
    EXPECT_EQ(stayedOpen, !r.Accepted);
    // On acceptance the typed value arrives with its time of day; on a refusal the caller's date
    // keeps its old value.
    EXPECT_DOUBLE_EQ(dt, r.Accepted ? typed : old);
  }
}

// --- the scale of a value axis --------------------------------------------------------------------

class ChartAxisScale : public TimeLineFrames {
 protected:
  // The X axis of the XY chart is the axis used where a test names no other; ScaleFrame() falls
  // back to it when it is given a null pointer.
  TGClass_ValueAxisParams* Params() const { return Chart()->XYChart()->XAxis()->AxisParams(); }
  std::unique_ptr<TGFRM_QXChartAxisScale> ScaleFrame(TGClass_ValueAxisParams* P = nullptr) {
    return Frame<TGFRM_QXChartAxisScale>(P ? P : Params(), "TGFRM_QXChartAxisScale");
  }
  // Answers the range dialog with From and To (OK) or cancels it.
  static TModalAnswer RangeAnswer(bool Ok, double From = 0, double To = 0) {
    return TModalAnswer([=](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_DLG_Range&>(d);
      dlg.REVon->SetValue(From);
      dlg.REBis->SetValue(To);
      // From and To are entered even when the dialog is then cancelled, so a cancelled row proves
      // that entered values are dropped.
      Ok ? ClickOK(dlg) : ClickCancel(dlg);
      return d.result();
    });
  }
};

TEST_F(ChartAxisScale, FilledFromItsStoredFormWritesNothing) {
  LoadFormFixture(*Params(), QStringLiteral("TGClass_ValueAxisParams"));
  // The snapshot is taken after loading the form, so the comparison covers nothing but what
  // building the frame did.
  const QByteArray before = Params()->SaveQuarloClassToBytes();
  auto frame = ScaleFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(Params()->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RBUser->isChecked(), Params()->UserRange());
  EXPECT_EQ(frame->CBLog->isChecked(), Params()->LogScale());
  EXPECT_EQ(frame->RBAnzahl->isChecked(), Params()->UseAnzahlHaupt());
  // The number of divisions and the step are alternatives: while the number counts, the step's
  // edit is off.
  EXPECT_EQ(frame->REEdit->isEnabled(), !Params()->UseAnzahlHaupt());
  EXPECT_EQ(frame->EdKomma->Value(), Params()->Decimals());
  EXPECT_EQ(frame->REUserXV->isEnabled(), Params()->UserRange());
  EXPECT_EQ(frame->ExecAsDialogMsg, 203);
  EXPECT_EQ(frame->RBAnzahl->text(), QStringLiteral("Number of main divisions:"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXChartAxisScale")).isEmpty());
  // Without an object, help mode fills the frame with sample values of its own, here 4 help ticks
  // and the number of divisions chosen.
  TGFRM_QXChartAxisScale help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.RBAnzahl->isChecked());
  EXPECT_EQ(help.EdHelp->Value(), 4);
  EXPECT_FALSE(help.REEdit->isEnabled());
}

// (action, stored value read back, code) for the controls written directly.
TEST_F(ChartAxisScale, EachControlStoresItsPropertyWithItsCode) {
  // The automatic range is the start, so that the click on the user range in the last row is a
  // real change.
  Params()->SetUserRange(false);
  auto frame = ScaleFrame();
  ASSERT_TRUE(frame);
  TGClass_ValueAxisParams* p = Params();
  const struct {
    const char* Name;
    std::function<void()> Act;
    std::function<double()> Stored;
    // Expected is worked out while the table is built, before any action runs. An expression such
    // as !p->CutDec() therefore gives the value after the toggle.
    double Expected;
    qint64 Code;
  } rows[] = {
      {"help ticks", [&] { Type(frame->EdHelp, "7"); }, [&] { return p->AnzahlTeil(); }, 7, 201},
      {"help ticks above 50", [&] { Type(frame->EdHelp, "80"); }, [&] { return p->AnzahlTeil(); }, 50, 201},
      {"decimals 9, no limit", [&] { Type(frame->EdKomma, "9"); }, [&] { return p->Decimals(); }, 9, 202},
      {"cut decimals", [&] { frame->CBCutDec->click(); }, [&] { return p->CutDec(); }, double(!p->CutDec()), 202},
      {"thousands", [&] { frame->CBUseTh->click(); }, [&] { return p->UseThousandSeparator(); },
       double(!p->UseThousandSeparator()), 202},
      {"mirror", [&] { frame->CBSpiegel->click(); }, [&] { return p->Spiegel(); }, double(!p->Spiegel()), 203},
      {"number of divisions", [&] { frame->RBAnzahl->click(); }, [&] { return p->UseAnzahlHaupt(); }, 1, 203},
      {"divisions 0 -> 1", [&] { Type(frame->EdAnzahlMain, "0"); }, [&] { return p->AnzahlHaupt(); }, 1, 203},
      {"step", [&] { Type(frame->REEdit, "2.5"); }, [&] { return p->Step(); }, 2.5, 203},
      {"round off", [&] { frame->CBRound->setChecked(true), frame->CBRound->click(); },
       [&] { return p->RoundAuto(); }, 0, 203},
      {"percent 30 -> 20", [&] { Type(frame->EDMinPercent, "30"); }, [&] { return p->RoundPercent(); }, 20, 203},
      {"user range", [&] { frame->RBUser->click(); }, [&] { return p->UserRange(); }, 1, 203},
  };
  // All rows work on the same frame one after another, so the state builds up; the three checks
  // after the loop rely on the clicks on the number of divisions and the user range.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    Host.Clear();
    // For the round-off row the action first sets the box and then clicks it, so the click surely
    // switches it off and 0 is the value to expect.
    r.Act();
    EXPECT_DOUBLE_EQ(r.Stored(), r.Expected);
    // One action gives one code, also where the value is held to a limit: 80 help ticks become 50,
    // 0 divisions become 1 and 30 percent become 20.
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code});
  }
  EXPECT_TRUE(frame->REUserXV->isEnabled());
  EXPECT_FALSE(frame->CBRound->isEnabled()) << "rounding belongs to the automatic range";
  EXPECT_FALSE(frame->REEdit->isEnabled()) << "the step is off while the number of divisions counts";
}

// The step's least value: a hundredth of a user range, 1 to 100 on a logarithmic axis.
TEST_F(ChartAxisScale, StepLimitsFollowTheRangeAndTheLogarithmicSwitch) {
  // With a user range of 0 to 50 a hundredth is 0.5, so 0.1 typed is raised to 0.5, 0.5 stays, and
  // 3 is stored as it is.
  Params()->SetUserRange(true);
  Params()->SetUserVon(0);
  Params()->SetUserBis(50);
  Params()->SetLogScale(false);
  Params()->SetUseAnzahlHaupt(false);
  auto frame = ScaleFrame();
  ASSERT_TRUE(frame);
  for (const auto& [typed, stored] : {std::pair{"0.1", 0.5}, {"0.5", 0.5}, {"3", 3.0}}) {
    Type(frame->REEdit, typed);
    EXPECT_DOUBLE_EQ(Params()->Step(), stored) << typed;
  }
  // The switch was set off above, so this click turns it on. The limits change at once in the same
  // frame: 0.5 becomes 1, 100 stays and 250 becomes 100.
  frame->CBLog->click();
  EXPECT_TRUE(Params()->LogScale());
  for (const auto& [typed, stored] : {std::pair{"0.5", 1.0}, {"100", 100.0}, {"250", 100.0}}) {
    Type(frame->REEdit, typed);
    EXPECT_DOUBLE_EQ(Params()->Step(), stored) << typed;
  }
}

// (log, from, to typed; from, to stored); a cancel keeps the range; every outcome posts 203.
TEST_F(ChartAxisScale, UserRangeThroughTheRangeDialog) {
  // A logarithmic axis takes no negative limit. For -5 to -1 the lower limit becomes 0 and the
  // upper one, which would then lie below it, becomes 1; for -5 to 10 the upper limit stays. A
  // linear axis stores both as entered.
  const struct {
    bool Log, Ok;
    double From, To, StoredFrom, StoredTo;
  } rows[] = {
      {true, true, -5, -1, 0, 1},    {true, true, -5, 10, 0, 10},  {false, true, -5, -1, -5, -1},
      {false, true, 2.5, 40, 2.5, 40}, {false, false, 7, 9, 1, 2}, {true, false, -5, -1, 1, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(int(&r - rows));
    Params()->SetUserRange(true);
    // Each row starts from 1 to 2, which the cancelled rows must find again.
    Params()->SetUserVon(1);
    Params()->SetUserBis(2);
    Params()->SetLogScale(r.Log);
    auto frame = ScaleFrame();
    ASSERT_TRUE(frame);
    Host.Clear();
    // The answer is in place before the handler is called, because the handler opens the dialog
    // and waits for it to close.
    auto answer = RangeAnswer(r.Ok, r.From, r.To);
    frame->REUserXBEnter();
    EXPECT_EQ(Params()->UserVon(), r.StoredFrom);
    EXPECT_EQ(Params()->UserBis(), r.StoredTo);
    EXPECT_FALSE(std::isnan(Params()->UserVon()));
    // The edit shows the stored limit and not the entered one: in the first row -1 was entered and
    // 1 is shown. The format has up to five decimals and no trailing zeros.
    EXPECT_EQ(frame->REUserXB->text(), FormatFloat(QStringLiteral("0.#####"), r.StoredTo));
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
}

// Below a circle chart no mirror switch; below a box plot or histogram mirror and log disabled.
TEST_F(ChartAxisScale, SwitchesByTheOwningChart) {
  // The frame receives nothing but the axis parameters in each row, so it has to find the owning
  // chart from them.
  const struct {
    const char* Name;
    TGClass_ValueAxisParams* Params;
    bool MirrorShown, Enabled;
  } rows[] = {
      {"XY", Params(), true, true},
      {"circle", Chart()->CircleChart()->QXChartAxisCircle()->AxisParams(), false, true},
      {"box plot", Chart()->Boxplot()->YAXisBoxplot()->QXChartAxis()->AxisParams(), true, false},
      {"histogram", Chart()->Histogram()->YAxisHistogram()->QXChartAxis()->AxisParams(), true, false},
      {"time-line Y", Chart()->TimeLineChart()->LeftYAxis()->AxisParams(), true, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    // This must stop the test: ScaleFrame() replaces a null pointer by the XY axis, and the row
    // would then check the wrong chart.
    ASSERT_NE(r.Params, nullptr);
    auto frame = ScaleFrame(r.Params);
    ASSERT_TRUE(frame);
    EXPECT_EQ(!frame->CBSpiegel->isHidden(), r.MirrorShown);
    EXPECT_EQ(frame->CBSpiegel->isEnabled(), r.Enabled);
    // The logarithmic switch follows the same column as the mirror's enabled state. Below a circle
    // chart it stays usable although the mirror is hidden.
    EXPECT_EQ(frame->CBLog->isEnabled(), r.Enabled);
  }
}

// --- the labels of a Stiff chart's X axis -----------------------------------------------------------

TEST_F(TimeLineFrames, StiffXAxisLabels) {
  TGClass_QXChartAxis* axis = Chart()->StiffChart()->QXChartAxisX();
  auto frame = FilledFromForm<TGFRM_QXStiffChartXAxisParameter>(axis, "TGClass_QXChartAxis", "TGFRM_QXStiffChartXAxisParameter");
  ASSERT_TRUE(frame);
  TGClass_QXChartParameter* p = axis->ChartParameter();
  // The frame is given the axis but edits the axis's chart parameter, so the values are read back
  // through p.
  EXPECT_EQ(frame->Parameter(), p);
  EXPECT_EQ(frame->lbl_Left->text(), QStringLiteral("Labelling left:"));
  EXPECT_EQ(frame->lbl_Right->text(), QStringLiteral("Labelling right:"));
  // The right label is the ordinary title and the left one has its own property. Mixing them up
  // would swap the two sides of the diagram.
  EXPECT_EQ(frame->tbx_Right->text(), p->Title());
  EXPECT_EQ(frame->tbx_Left->text(), p->TitleStiffLeft());
  EXPECT_EQ(!frame->PNDraw->isHidden(), p->HasAxisDrawOption());
  frame->tbx_Left->setText(QStringLiteral("Kationen"));
  frame->tbx_Right->setText(QStringLiteral("Anionen"));
  EXPECT_EQ(p->TitleStiffLeft(), QStringLiteral("Kationen"));
  EXPECT_EQ(p->Title(), QStringLiteral("Anionen"));
  // Both switches are read before the clicks, as their stored values come from the loaded form and
  // are not known here.
  const bool lb = p->DrawLeftBottom(), rt = p->DrawRightTop();
  frame->CBLB->click();
  frame->CBRT->click();
  EXPECT_EQ(p->DrawLeftBottom(), !lb);
  EXPECT_EQ(p->DrawRightTop(), !rt);
  // Two label texts and two switches, one 202 each.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202, 202}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXStiffChartXAxisParameter")).isEmpty());
}

// --- the time ranges --------------------------------------------------------------------------------

// The time-line chart's range and the Stiff chart's range, each with its data times.
class TimeRanges : public TimeLineFrames {
 protected:
  // Each of the three ranges finds its data times in a different place: the time line in the
  // series, the Stiff chart in its own start and end, and the box plot in the range object itself.
  // Setting all three lets one check run on every frame.
  void SetData(TDateTime First, TDateTime Last) {
    Series()->MinTimeStamp = First;
    Series()->MaxTimeStamp = Last;
    Chart()->StiffChart()->SetTimeRangeStart(First);
    Chart()->StiffChart()->SetTimeRangeEnd(Last);
    SumRange()->MinRange = First;
    SumRange()->MaxRange = Last;
  }
  TGClass_QXTimeAxisRange* SumRange() const { return Chart()->Boxplot()->QXTimeAxisRange(); }
  // The three frames on their ranges, run through Check.
  void ForEachRangeFrame(const std::function<void(TTimeRangeFrame&, TGClass_QXTimeAxisRange*)>& Check) {
    {
      SCOPED_TRACE("time line");
      // The host is cleared before the frame is built, so a code posted while filling would show
      // up in the check's list as well.
      Host.Clear();
      auto frame = Frame<TGFRM_QXTimeAxisRange>(TimeAxis()->AxisRange(), "TGFRM_QXTimeAxisRange");
      // A failed ASSERT here leaves this helper but not the calling test; the remaining frames are
      // then skipped and the test goes on after the call.
      ASSERT_TRUE(frame);
      Check(*frame, TimeAxis()->AxisRange());
    }
    {
      SCOPED_TRACE("Stiff");
      Host.Clear();
      auto frame = Frame<TGFRM_QXStiffTimeRange>(StiffRange(), "TGFRM_QXStiffTimeRange");
      ASSERT_TRUE(frame);
      Check(*frame, StiffRange());
    }
    {
      SCOPED_TRACE("box plot");
      Host.Clear();
      auto frame = Frame<TGFRM_QXTimeRangeAxisSum>(SumRange(), "TGFRM_QXTimeRangeAxisSum");
      ASSERT_TRUE(frame);
      Check(*frame, SumRange());
    }
  }
};

TEST_F(TimeRanges, FilledFromItsStoredFormInsideATimeLineChart) {
  // The data times differ from the stored absolute dates, so the labels beside "automatic" and the
  // final dates cannot be mistaken for each other.
  SetData(At(2023, 1, 10, 9, 0), At(2023, 6, 30, 18, 0));
  TGClass_QXTimeAxisRange* range = TimeAxis()->AxisRange();
  LoadFormFixture(*range, QStringLiteral("TGClass_QXTimeAxisRange"));
  range->SetStartType(tiaxt_absolut);  // the stored start "now" is no start the frame offers
  const QByteArray before = range->SaveQuarloClassToBytes();
  auto frame = Frame<TGFRM_QXTimeAxisRange>(range, "TGFRM_QXTimeAxisRange");
  ASSERT_TRUE(frame);
  EXPECT_EQ(range->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_TRUE(frame->RBStartAbs->isChecked());
  EXPECT_TRUE(frame->RBEndAbs->isChecked());
  EXPECT_EQ(frame->EdVon->text(), DateTimeToLocaleText(range->StartAbsolute()));
  EXPECT_EQ(frame->EdBis->text(), DateTimeToLocaleText(range->EndAbsolute()));
  // The label beside each choice shows, in brackets, the date that choice would give, even while
  // another one is selected.
  EXPECT_EQ(frame->LBStartAuto->text(), u'(' + DateTimeToLocaleText(At(2023, 1, 10, 9, 0)) + u')');
  EXPECT_EQ(frame->LBEndAuto->text(), u'(' + DateTimeToLocaleText(At(2023, 6, 30, 18, 0)) + u')');
  // Both ends are absolute here, so the final dates are the stored ones and the data times play no
  // part in them.
  EXPECT_EQ(frame->LBStartDate->text(), DateTimeToLocaleText(range->StartAbsolute()));
  EXPECT_EQ(frame->LBEndDate->text(), DateTimeToLocaleText(range->EndAbsolute()));
  EXPECT_EQ(TTimeRangeFrame::LabelColor(frame->LBEndDate), kTimeRangeValidColor);
  EXPECT_EQ(frame->DRStartRel->currentText(), QStringLiteral("Months")) << "a stored half-year shows Months";
  EXPECT_EQ(frame->DREndRel->currentText(), QStringLiteral("Hours"));
  // The edits follow the chosen type: with an absolute start its date edit is on, and with an
  // absolute end the relative count is off.
  EXPECT_TRUE(frame->EdVon->isEnabled());
  EXPECT_FALSE(frame->EDEndRel->isEnabled());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeAxisRange")).isEmpty());
  // Help mode shows fixed sample dates, but the label for the current time is still taken from the
  // clock, which is why the fixture's FNow appears in it.
  TGFRM_QXTimeAxisRange help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.LBStartDate->text(), DateTimeToLocaleText(At(2024, 1, 1)));
  EXPECT_EQ(help.EdVon->text(), DateTimeToLocaleText(At(2024, 2, 12)));
  EXPECT_EQ(help.EdBis->text(), DateTimeToLocaleText(At(2024, 8, 12)));
  EXPECT_EQ(help.LBEndNow->text(), u'(' + DateTimeToLocaleText(FNow) + u')');
}

// A relative start disables the end's relative choice, and the other way round.
TEST_F(TimeRanges, RelativeStartAndRelativeEndExcludeEachOther) {
  // An end of relative type is counted from the start, so a start that is relative as well would
  // leave neither date fixed. The frame prevents this by switching off the other side's button.
  ForEachRangeFrame([&](TTimeRangeFrame& f, TGClass_QXTimeAxisRange* r) {
    // The end is made automatic first. If it were relative, RBStartRel would be disabled, and
    // click() on a disabled button does nothing.
    f.RBEndAuto->click();
    f.RBStartRel->click();
    EXPECT_EQ(r->StartType(), tiaxt_relativ);
    EXPECT_FALSE(f.RBEndRel->isEnabled());
    EXPECT_TRUE(f.EDStartRel->isEnabled());
    EXPECT_FALSE(f.EdVon->isEnabled());
    // Leaving the relative start frees the end's relative choice again, which the next click but
    // one needs.
    f.RBStartAbs->click();
    EXPECT_EQ(r->StartType(), tiaxt_absolut);
    EXPECT_TRUE(f.RBEndRel->isEnabled());
    f.RBEndRel->click();
    EXPECT_EQ(r->EndType(), tiaxt_relativ);
    EXPECT_FALSE(f.RBStartRel->isEnabled());
    EXPECT_TRUE(f.DREndRel->isEnabled());
    f.RBEndNow->click();
    EXPECT_EQ(r->EndType(), tiaxt_now);
    EXPECT_TRUE(f.RBStartRel->isEnabled());
    EXPECT_FALSE(f.EdBis->isEnabled());
    // Five clicks and five codes: enabling and disabling the other side's controls posts nothing
    // of its own.
    EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203, 203}));
  });
}

// (start, end) → the final dates and their colour; a single time stamp widens by 15 days.
TEST_F(TimeRanges, FinalDatesInNavyOrRed) {
  // For the single stamp, 1 March 2024 12:00, the span runs from 15 February 12:00 to 16 March
  // 12:00, as that February has 29 days. Without the widening, start and end would be the same
  // moment.
  const TDateTime stamp = At(2024, 3, 1, 12, 0);
  const struct {
    const char* Name;
    TTisType Start, End;
    TDateTime First, Last, FinalStart, FinalEnd;
    quint32 Color;
  } rows[] = {
      {"single stamp", tiaxt_auto, tiaxt_auto, stamp, stamp, stamp - 15, stamp + 15, kTimeRangeValidColor},
      {"end before start", tiaxt_absolut, tiaxt_absolut, stamp, stamp, At(2024, 9, 1), At(2024, 2, 1),
       kTimeRangeInvalidColor},
      {"now", tiaxt_auto, tiaxt_now, At(2024, 1, 1), stamp, At(2024, 1, 1), FNow, kTimeRangeValidColor},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    SetData(row.First, row.Last);
    // Types and dates are set on all three ranges, because each frame reads its own. The absolute
    // dates are reversed on purpose but take effect just in the row where both types are absolute.
    for (TGClass_QXTimeAxisRange* r : {TimeAxis()->AxisRange(), StiffRange(), SumRange()}) {
      r->SetStartType(row.Start);
      r->SetEndType(row.End);
      r->SetStartAbsolute(At(2024, 9, 1));
      r->SetEndAbsolute(At(2024, 2, 1));
    }
    ForEachRangeFrame([&](TTimeRangeFrame& f, TGClass_QXTimeAxisRange*) {
      EXPECT_EQ(f.LBStartDate->text(), DateTimeToLocaleText(row.FinalStart));
      EXPECT_EQ(f.LBEndDate->text(), DateTimeToLocaleText(row.FinalEnd));
      // The colour judges the span as a whole, so both labels turn red together when the end lies
      // before the start.
      EXPECT_EQ(TTimeRangeFrame::LabelColor(f.LBStartDate), row.Color);
      EXPECT_EQ(TTimeRangeFrame::LabelColor(f.LBEndDate), row.Color);
    });
  }
}

// "Current time" shows the clock's time at every refresh.
TEST_F(TimeRanges, CurrentTimeFollowsTheClock) {
  SetData(At(2024, 1, 1), At(2024, 2, 1));
  ForEachRangeFrame([&](TTimeRangeFrame& f, TGClass_QXTimeAxisRange*) {
    // The clock is put back for each frame, since the check of the frame before has moved it to
    // December 2025.
    FNow = At(2024, 5, 6, 14, 30);
    f.RBEndNow->click();
    EXPECT_EQ(f.LBEndNow->text(), u'(' + DateTimeToLocaleText(FNow) + u')');
    EXPECT_EQ(f.LBEndDate->text(), DateTimeToLocaleText(FNow));
    FNow = At(2025, 12, 24, 18, 5);
    // Nothing is clicked and nothing stored between the two times. The refresh alone must read the
    // clock again, for the choice's own label as well as for the final date.
    f.RefreshDisplay();
    EXPECT_EQ(f.LBEndNow->text(), u'(' + DateTimeToLocaleText(FNow) + u')');
    EXPECT_EQ(f.LBEndDate->text(), DateTimeToLocaleText(FNow));
  });
}

// The time dialog: OK stores and shows the date; a cancel leaves it; both post 203 once.
TEST_F(TimeRanges, PickedDatesAndCancelledDialogs) {
  const TDateTime picked = At(2024, 4, 2, 10, 45);
  ForEachRangeFrame([&](TTimeRangeFrame& f, TGClass_QXTimeAxisRange* r) {
    // The old dates are read before the loop, and the cancelled round comes first, so they are
    // still what the range holds when the cancel is checked.
    const TDateTime oldStart = r->StartAbsolute(), oldEnd = r->EndAbsolute();
    for (bool ok : {false, true}) {
      SCOPED_TRACE(ok);
      Host.Clear();
      // One answer serves both dialogs of the round, the one for the start and the one for the
      // end.
      auto answer = AnswerTime(picked, ok);
      f.EdVonButtonClick();
      EXPECT_DOUBLE_EQ(r->StartAbsolute(), ok ? picked : oldStart);
      EXPECT_EQ(f.EdVon->text(), DateTimeToLocaleText(ok ? picked : oldStart));
      EXPECT_EQ(Host.Codes(), QList<qint64>{203});
      // Clearing between the two dialogs shows that each of them posts its own single 203 and not
      // one of them both.
      Host.Clear();
      f.EdBisButtonClick();
      EXPECT_DOUBLE_EQ(r->EndAbsolute(), ok ? picked : oldEnd);
      EXPECT_EQ(Host.Codes(), QList<qint64>{203});
    }
  });
}

// Entering a date edit by mouse or Tab opens the time dialog after the focus event; the focus
// coming back when a dialog or the window closes opens nothing.
TEST_F(TimeRanges, EnteringADateEditByTheUserOpensTheDialog) {
  auto frame = Frame<TGFRM_QXTimeAxisRange>(TimeAxis()->AxisRange(), "TGFRM_QXTimeAxisRange");
  ASSERT_TRUE(frame);
  int shown = 0;
  // The answer counts how often the dialog opens and cancels it each time, so the stored date
  // stays the same through all the rounds.
  TModalAnswer answer([&](QDialog& d) {
    ++shown;
    ClickCancel(dynamic_cast<TGRF_QXTimeAxisTime&>(d));
    return d.result();
  });
  // The reason carried by the focus event decides. Mouse and Tab are the user's own steps; the
  // other three occur when a window is activated again, when focus is set by code and when a popup
  // closes.
  for (const auto& [reason, opens] : {std::pair{Qt::MouseFocusReason, true}, {Qt::TabFocusReason, true},
                                      {Qt::ActiveWindowFocusReason, false}, {Qt::OtherFocusReason, false},
                                      {Qt::PopupFocusReason, false}}) {
    shown = 0;
    QFocusEvent focus(QEvent::FocusIn, reason);
    // The focus event is sent directly, so the test does not need the window to be active on the
    // desktop.
    QCoreApplication::sendEvent(frame->EdBis, &focus);
    // The dialog must not be open yet at this point. The frame puts the opening off, and
    // RunPosted() then carries out what was put off.
    EXPECT_EQ(shown, 0) << "not inside the focus event";
    RunPosted();
    EXPECT_EQ(shown, opens ? 1 : 0) << int(reason);
  }
}

// (typed count, stored) and (list item, stored unit); a stored week shows Months.
TEST_F(TimeRanges, RelativeCountsAndUnits) {
  for (TGClass_QXTimeAxisRange* r : {TimeAxis()->AxisRange(), StiffRange(), SumRange()})
    r->SetEndRelativeType(tiaxrt_weeks);
  ForEachRangeFrame([&](TTimeRangeFrame& f, TGClass_QXTimeAxisRange* r) {
    // Weeks are not among the five units of this list, so a stored week is shown as Months. The
    // same fallback applies when no item is selected.
    EXPECT_EQ(f.DREndRel->currentText(), QStringLiteral("Months"));
    EXPECT_EQ(f.DRStartRel->count(), 5);
    f.RBStartRel->click();
    Host.Clear();
    // The count is held between 1 and 255: 0 becomes 1 and 300 becomes 255. The end's count
    // follows the same limits and is stored even while the end is not relative.
    for (const auto& [typed, stored] : {std::pair{"0", 1}, {"300", 255}, {"12", 12}}) {
      Type(f.EDStartRel, QString::fromLatin1(typed));
      EXPECT_EQ(r->StartRelative(), stored) << typed;
      Type(f.EDEndRel, QString::fromLatin1(typed));
      EXPECT_EQ(r->EndRelative(), stored) << typed;
    }
    for (const auto& [item, unit] : {std::pair{0, tiaxrt_minutes}, {4, tiaxrt_years}, {-1, tiaxrt_months}}) {
      f.DRStartRel->setCurrentIndex(item);
      // Setting the index from code does not emit activated(), the signal for a choice by the
      // user, so it is emitted by hand.
      emit f.DRStartRel->activated(item);
      EXPECT_EQ(r->StartRelativeType(), unit) << item;
    }
    f.CBStartR->click();
    EXPECT_TRUE(r->StartRelativeRound());
    // The relative start chosen above switches off the end's relative controls. The box is enabled
    // by hand, because a click on a disabled one would be ignored.
    f.CBEndR->setEnabled(true);
    f.CBEndR->click();
    EXPECT_TRUE(r->EndRelativeRound());
    // Three counts on each side make 6, then 3 units and 2 rounding boxes: 11 codes of 203.
    EXPECT_EQ(Host.Codes(), QList<qint64>(6 + 3 + 2, 203));
  });
}

// Without data times an automatic end shows no date (no day of 1899); fixed ends still show theirs.
TEST_F(TimeRanges, NoDataYetLeavesAutomaticDatesEmpty) {
  // 0 stands for "no time known". Formatted as a date it would be a day in 1899, so the labels
  // must stay empty instead.
  SetData(0, 0);
  ForEachRangeFrame([&](TTimeRangeFrame& f, TGClass_QXTimeAxisRange* r) {
    f.RBStartAuto->click();
    f.RBEndAuto->click();
    for (TQuarloLabel* l : {f.LBStartAuto, f.LBEndAuto, f.LBStartDate, f.LBEndDate})
      EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    // The date is written directly to the range, past the frame; the click that follows stores the
    // type and makes the frame read the date again.
    r->SetStartAbsolute(At(2024, 1, 1));
    f.RBStartAbs->click();
    f.RBEndNow->click();
    EXPECT_EQ(f.LBStartDate->text(), DateTimeToLocaleText(At(2024, 1, 1)));
    EXPECT_EQ(f.LBEndDate->text(), DateTimeToLocaleText(FNow));
  });
}

// The summary span of a box plot shows the span the range last saw, as computed for the chart.
TEST_F(TimeRanges, SummarySpanOfABoxPlot) {
  TGClass_QXTimeAxisRange* r = SumRange();
  r->SetStartType(tiaxt_auto);
  r->SetEndType(tiaxt_relativ);
  r->SetEndRelative(2);
  r->SetEndRelativeType(tiaxrt_months);
  TDateTime s = 0, e = 0;
  // The call is made for what the range remembers from it, since the frame built afterwards takes
  // its dates from there. The results in s and e are not looked at.
  r->FinalStartEnd(At(2024, 1, 15), At(2024, 9, 1), s, e);
  auto frame = Frame<TGFRM_QXTimeRangeAxisSum>(r, "TGFRM_QXTimeRangeAxisSum");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->LBStartAuto->text(), u'(' + DateTimeToLocaleText(At(2024, 1, 15)) + u')');
  EXPECT_EQ(frame->LBStartDate->text(), DateTimeToLocaleText(At(2024, 1, 15)));
  // The end is counted from the start: 15 January plus 2 months is 15 March, although the data go
  // on to 1 September.
  EXPECT_EQ(frame->LBEndDate->text(), DateTimeToLocaleText(At(2024, 3, 15)));
  EXPECT_EQ(TTimeRangeFrame::LabelColor(frame->LBEndDate), kTimeRangeValidColor);
  // The relative end was stored before the frame was built, so the exclusion of a relative start
  // already holds when the frame is filled, without a click.
  EXPECT_FALSE(frame->RBStartRel->isEnabled());
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeRangeAxisSum")).isEmpty());
}

// The Stiff chart's record for the period.
TEST_F(TimeRanges, StiffRecordType) {
  // The last record is stored first, so that choosing the first one is a change.
  StiffRange()->SetStiffRecordType(srt_Last);
  auto frame = Frame<TGFRM_QXStiffTimeRange>(StiffRange(), "TGFRM_QXStiffTimeRange");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->rbt_Last->isChecked());
  EXPECT_EQ(frame->lbl_RecordType->text(), QStringLiteral("Data set to display for the time period:"));
  frame->rbt_First->click();
  EXPECT_EQ(StiffRange()->StiffRecordType(), srt_First);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXStiffTimeRange")).isEmpty());
}

// --- the divisions and labels of the time axis ------------------------------------------------------

TEST_F(TimeLineFrames, TimeAxisScaleDivisionsAndMirror) {
  TGClass_QXTimeAxisScale* scale = TimeAxis()->AxisScale();
  auto frame = FilledFromForm<TGFRM_QXTimeAxisScale>(scale, "TGClass_QXTimeAxisScale", "TGFRM_QXTimeAxisScale");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->LBMain->text(), QStringLiteral("Number of main divisions (~):"));
  // The number of main divisions is held between 2 and 50: 1 becomes 2, 60 becomes 50 and 12
  // stays.
  for (const auto& [typed, stored] : {std::pair{"1", 2}, {"60", 50}, {"12", 12}}) {
    Type(frame->EdMain, QString::fromLatin1(typed));
    EXPECT_EQ(scale->AnzahlHaupt(), stored) << typed;
  }
  Type(frame->EdHelp, "3");
  EXPECT_EQ(scale->AnzahlTeil(), 3);
  const bool mirror = scale->Spiegel();
  frame->CBSpiegel->click();
  EXPECT_EQ(scale->Spiegel(), !mirror);
  // The three division counts post 202, while the help ticks and the mirror post 201.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202, 201, 201}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeAxisScale")).isEmpty());
}

// (labels relative, answer) → asked, stored log, text mode after; outside an axis nothing is stored.
TEST_F(TimeLineFrames, LogarithmicTimeAxisAsksForRelativeLabels) {
  const struct {
    const char* Name;
    TtatMode Mode;
    int Answer;
    bool Asked, Log;
    TtatMode After;
  } rows[] = {
      {"absolute, No", tatm_absolute, mrNo, true, false, tatm_absolute},
      {"absolute, Yes", tatm_absolute, mrYes, true, true, tatm_relative},
      {"relative", tatm_relative, mrNo, false, true, tatm_relative},
  };
  TGClass_QXTimeAxisScale* scale = TimeAxis()->AxisScale();
  TGClass_QXTimeAxisText* text = TimeAxis()->AxisText();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    scale->SetLogScale(false);
    // The text mode belongs to the axis's text object, a neighbour of the scale being edited. The
    // frame has to reach it through the common axis, both to decide whether to ask and to change
    // it after a Yes.
    text->SetTextMode(r.Mode);
    auto frame = Frame<TGFRM_QXTimeAxisScale>(scale, "TGFRM_QXTimeAxisScale");
    ASSERT_TRUE(frame);
    Boxes.Messages.clear();
    // An answer is queued in the last row too, though no question may come there; the count of
    // messages shows whether one did.
    Boxes.MessageAnswers = {r.Answer};
    Host.Clear();
    frame->CBLog->click();
    ASSERT_EQ(Boxes.Messages.size(), r.Asked ? 1 : 0);
    if (r.Asked) {
      EXPECT_EQ(Unwrapped(Boxes.Messages[0].Text),
                "Your labelling context is still set for absolute time. For a log scale this has to be set to "
                "relative to starting point. Do you want to continue and change this automatically?");
      EXPECT_EQ(Boxes.Messages[0].Caption, QStringLiteral("Information"));
    }
    EXPECT_EQ(scale->LogScale(), r.Log);
    // The click has already ticked the box when the question appears, so after a No the frame has
    // to take the tick away again.
    EXPECT_EQ(frame->CBLog->isChecked(), r.Log);
    EXPECT_EQ(text->TextMode(), r.After);
    // After a Yes both the scale and the text mode change, but a single 201 is posted; after a No
    // there is none.
    EXPECT_EQ(CodesOf(Host), r.Log ? std::vector<qint64>{201} : std::vector<qint64>{});
  }
  // A scale created on its own has no axis above it and so no labels whose mode could be read or
  // changed. The frame then refuses the switch and clears the box.
  auto lone = TGClass_QXTimeAxisScale::CreateRoot();
  Host.Clear();
  auto frame = Frame<TGFRM_QXTimeAxisScale>(lone.get(), "TGFRM_QXTimeAxisScale");
  ASSERT_TRUE(frame);
  frame->CBLog->click();
  EXPECT_FALSE(lone->LogScale());
  EXPECT_FALSE(frame->CBLog->isChecked());
  EXPECT_TRUE(Host.Codes().isEmpty());
}

TEST_F(TimeLineFrames, TimeAxisTextModesAndEnabling) {
  TGClass_QXTimeAxisText* text = TimeAxis()->AxisText();
  LoadFormFixture(*text, QStringLiteral("TGClass_QXTimeAxisText"));
  // The logarithmic scale is switched off first, because it would disable the absolute mode and
  // the click on RBModeAbs would do nothing.
  TimeAxis()->AxisScale()->SetLogScale(false);
  const QByteArray before = text->SaveQuarloClassToBytes();
  auto frame = Frame<TGFRM_QXTimeAxisText>(text, "TGFRM_QXTimeAxisText");
  ASSERT_TRUE(frame);
  EXPECT_EQ(text->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->EDFormat->text(), text->DateTimeFormat());
  frame->RBModeAbs->click();
  EXPECT_EQ(text->TextMode(), tatm_absolute);
  EXPECT_TRUE(frame->EDFormat->isEnabled());
  EXPECT_FALSE(frame->DRRel->isEnabled());
  // Blanks at the end of the format are dropped when it is stored; the edit posts one 202 for the
  // whole text.
  frame->EDFormat->setText(QStringLiteral("YYYY-MM  "));
  EXPECT_EQ(text->DateTimeFormat(), QStringLiteral("YYYY-MM"));
  frame->RBModeRel->click();
  EXPECT_EQ(text->TextMode(), tatm_relative);
  // Format and relative unit are alternatives. The option for drawing start and end goes off
  // together with the format.
  EXPECT_FALSE(frame->EDFormat->isEnabled());
  EXPECT_FALSE(frame->CBDoDrawStartEnd->isEnabled());
  EXPECT_TRUE(frame->DRRel->isEnabled());
  frame->DRRel->setCurrentIndex(1);
  emit frame->DRRel->activated(1);
  EXPECT_EQ(text->RelativeMode(), tiaxrt_hours);
  Type(frame->EdKomma, "3");
  EXPECT_EQ(text->Decimals(), 3);
  const bool draw = text->DoDraw();
  frame->CBDoDraw->click();
  EXPECT_EQ(text->DoDraw(), !draw);
  // Six edits: two modes, the format, the unit, the decimals and the draw switch. Enabling the
  // other controls along the way posts nothing.
  EXPECT_EQ(Host.Codes(), QList<qint64>(6, 202));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeAxisText")).isEmpty());
  // A logarithmic scale leaves only relative labels.
  TimeAxis()->AxisScale()->SetLogScale(true);
  // The scale was changed past the frame, so the frame must be filled again before its buttons can
  // reflect that.
  frame->SetupEdits();
  EXPECT_FALSE(frame->RBModeAbs->isEnabled());
  EXPECT_FALSE(frame->CBDoDrawStartEnd->isEnabled());
  // A stored week shows Months.
  text->SetRelativeMode(tiaxrt_weeks);
  frame->SetupEdits();
  EXPECT_EQ(frame->DRRel->currentText(), QStringLiteral("Months"));
}

// --- the parameter of an XY chart's axis ----------------------------------------------------------

TEST_F(TimeLineFrames, XYAxisParameterCategoriesAngleAndSides) {
  TGClass_QXChartAxis* axis = Chart()->XYChart()->XAxis();
  TGClass_QXChartParameter* p = axis->ChartParameter();
  ASSERT_NE(p, nullptr);
  p->SetRecordsBuildXCategories(false);
  // The angle is stored in tenths of a degree: 455 is 45.5 degrees, and the edit shows the whole
  // part, 45.
  p->SetFontAngle(455);
  auto frame = Frame<TGFRM_QXXYChartXAxisParameter>(axis, "TGFRM_QXXYChartXAxisParameter");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->EdAngle->Value(), 45) << "whole degrees of the stored tenths";
  EXPECT_EQ(frame->CBLB->text(), QStringLiteral("bottom"));
  EXPECT_EQ(frame->CBRT->text(), QStringLiteral("top"));
  EXPECT_FALSE(frame->PNDraw->isHidden());
  EXPECT_TRUE(frame->Edt_Formula->isEnabled());
  EXPECT_FALSE(frame->EDKatLabel->isEnabled());
  // The click turns categories on, as they were set off above. The formula then no longer counts,
  // while the label, distance and angle of the categories become editable.
  frame->CBKat->click();
  EXPECT_TRUE(p->RecordsBuildXCategories());
  EXPECT_FALSE(frame->Edt_Formula->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{frame->EDKatLabel, frame->EDDistance, frame->EdAngle})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  const struct {
    const char* Name;
    std::function<void()> Act;
    std::function<QVariant()> Stored;
    // Expected is filled in before any row runs, so the negated switches hold the value after the
    // click. 365 degrees is held to 359 and stored as 3590; 90 is stored as 900.
    QVariant Expected;
    qint64 Code;
  } rows[] = {
      {"angle 365", [&] { Type(frame->EdAngle, "365"); }, [&] { return QVariant(p->FontAngle()); }, 3590, 202},
      {"angle 90", [&] { Type(frame->EdAngle, "90"); }, [&] { return QVariant(p->FontAngle()); }, 900, 202},
      {"label", [&] { frame->EDKatLabel->setText("$NAME$  "); }, [&] { return QVariant(p->CategoriesLabel()); },
       "$NAME$", 203},
      {"distance", [&] { frame->EDDistance->setText("$X$ * 2 "); }, [&] { return QVariant(p->DistanceFormula()); },
       "$X$ * 2", 203},
      {"title as typed", [&] { frame->Edt_ShowName->setText("Nitrat  "); }, [&] { return QVariant(p->Title()); },
       "Nitrat  ", 202},
      {"bottom", [&] { frame->CBLB->click(); }, [&] { return QVariant(p->DrawLeftBottom()); },
       !p->DrawLeftBottom(), 202},
      {"top", [&] { frame->CBRT->click(); }, [&] { return QVariant(p->DrawRightTop()); }, !p->DrawRightTop(), 202},
  };
  // Label and distance formula lose their trailing blanks when stored, whereas the title keeps
  // them. The first two post 203 and the title 202.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    Host.Clear();
    r.Act();
    EXPECT_EQ(r.Stored(), r.Expected);
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code});
  }
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXXYChartXAxisParameter")).isEmpty());
  // The formula through the macro editor: OK stores it with 203, a cancel changes nothing.
  p->SetRecordsBuildXCategories(false);
  // Categories were switched off directly on the parameter, so the frame is filled again to make
  // the formula edit usable.
  frame->SetupEdits();
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    // The old formula is read in each round before the editor opens; the cancelled round comes
    // first and must find it unchanged.
    const QString old = p->Formula();
    auto answer = AnswerMacro(QStringLiteral("$WAS:NO3$"), ok);
    frame->Edt_FormulaEnter();
    EXPECT_EQ(p->Formula(), ok ? QStringLiteral("$WAS:NO3$") : old);
    EXPECT_EQ(CodesOf(Host), ok ? std::vector<qint64>{203} : std::vector<qint64>{});
  }
  // A Y axis reads left and right; a parameter on no axis hides the draw panel.
  auto lone = TGClass_QXChartParameter::CreateRoot();
  const struct {
    const char* Name;
    TG_Quarlo* Object;
    bool Draw;
    const char *Left, *Right;
  } sides[] = {{"Y axis", Chart()->XYChart()->YAxis(), true, "left", "right"},
               {"no axis", lone.get(), false, "left", "right"}};
  for (const auto& r : sides) {
    SCOPED_TRACE(r.Name);
    // The frame is built directly and not through the registry, so the object and the handler are
    // set by hand before SetupEdits().
    TGFRM_QXXYChartXAxisParameter f(nullptr);
    f.SetPropertyClassObject(r.Object, &Host.Handler);
    f.SetupEdits();
    // The draw panel depends on an axis being there, and the captions on its direction. Without an
    // axis the captions still read left and right, but the panel holding them is hidden.
    EXPECT_EQ(!f.PNDraw->isHidden(), r.Draw);
    EXPECT_EQ(f.CBLB->text(), QString::fromLatin1(r.Left));
    EXPECT_EQ(f.CBRT->text(), QString::fromLatin1(r.Right));
  }
}

}  // namespace

// --- the axes and calculated lines of a time-line chart ---------------------------------------------

namespace {

TEST_F(TimeLineFrames, TimeAndValueAxesTitlesAndSwitches) {
  TGClass_QXTimeLineAxis* axis = TimeAxis();
  auto frame = Frame<TGFRM_QXTimeLineAxis>(axis, "TGFRM_QXTimeLineAxis");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Host.Codes().isEmpty());
  frame->EdTitle->setText(QStringLiteral(" Datum  "));
  EXPECT_EQ(axis->Title(), QStringLiteral(" Datum  ")) << "as typed, blanks included";
  const bool upper = axis->DrawUpperAxis();
  frame->CBDrawUpperAxis->click();
  EXPECT_EQ(axis->DrawUpperAxis(), !upper);
  // The title posts 202 and the upper axis 201.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 201}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineAxis")).isEmpty());

  // The codes of the first frame are dropped here, because FilledFromForm() expects an empty host
  // after building the second one.
  Host.Clear();
  TGClass_QXTimeLineYAxis* y = Chart()->TimeLineChart()->RightYAxis();
  auto yFrame = FilledFromForm<TGFRM_QXTimeLineYAxis>(y, "TGClass_QXTimeLineYAxis", "TGFRM_QXTimeLineYAxis");
  ASSERT_TRUE(yFrame);
  EXPECT_EQ(yFrame->EdTitle->text(), y->Title());
  // The two switches come from the loaded form, so their values are noted before the clicks and
  // compared in negated form.
  const bool drawAxis = y->DrawAxis(), ticks = y->DrawTicks();
  yFrame->CBDrawAxis->click();
  yFrame->CBDrawTicks->click();
  yFrame->EdTitle->setText(QStringLiteral("mg/l "));
  EXPECT_EQ(y->DrawAxis(), !drawAxis);
  EXPECT_EQ(y->DrawTicks(), !ticks);
  EXPECT_EQ(y->Title(), QStringLiteral("mg/l "));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 202, 202}));
  EXPECT_FALSE(SaveTestPicture(*yFrame, QStringLiteral("TGFRM_QXTimeLineYAxis")).isEmpty());
}

class CalculatedLines : public TimeLineFrames {
 protected:
  TGClass_QXTimeLineSpecial* LineOn(TQXTimeLineSerieType Type) {
    // The line is added below a series of the chart, because the frame looks at the owning series
    // to decide what it offers. It starts as a mean value.
    TGClass_QXTimeLineSerie* serie = Series()->AddSerie(Type, QStringLiteral("S"));
    return serie->CalculatedLines()->AddLine(tlsl_mean);
  }
  std::unique_ptr<TGFRM_QXTimeLineSpecial> LineFrame(TGClass_QXTimeLineSpecial* L) {
    return Frame<TGFRM_QXTimeLineSpecial>(L, "TGFRM_QXTimeLineSpecial");
  }
  static void Choose(TQuarloComboBox* List, const QString& Text) {
    // A caption missing from the list gives -1, and the ASSERT then ends this helper before an
    // invalid index is selected.
    const int i = List->findText(Text);
    ASSERT_GE(i, 0) << Text.toStdString();
    List->setCurrentIndex(i);
    // Both steps are needed to act like the user: the index changes the selection, and the signal
    // tells the frame that a choice was made.
    emit List->activated(i);
  }
};

// On a measurement series "Object data" stores the macro type and enables the macro edit; on an
// aggregation series the edit stays off and the range buttons on.
TEST_F(CalculatedLines, ObjectDataOnASeries) {
  for (const auto& [type, macroEdit] : {std::pair{qxtlsData, true}, {qxtlsAggregation, false}}) {
    SCOPED_TRACE(int(type));
    TGClass_QXTimeLineSpecial* line = LineOn(type);
    auto frame = LineFrame(line);
    ASSERT_TRUE(frame);
    // Inside a series the list has 11 entries, two more than outside one: "Object data" and
    // "Weighted average".
    EXPECT_EQ(frame->DRType->count(), 11);
    EXPECT_EQ(frame->DRType->currentText(), QStringLiteral("Mean value"));
    EXPECT_EQ(frame->RBShow->text(), QStringLiteral("only values of the presentation period"));
    Host.Clear();
    Choose(frame->DRType, QStringLiteral("Object data"));
    EXPECT_EQ(line->SLineType(), tlsl_macro);
    // The same type is stored on both kinds of series, but the controls differ: a measurement
    // series opens the macro edit and closes the two range buttons, an aggregation series does the
    // reverse.
    EXPECT_EQ(frame->EDMacro->isEnabled(), macroEdit);
    EXPECT_EQ(frame->RBShow->isEnabled(), !macroEdit);
    EXPECT_EQ(frame->RBFull->isEnabled(), !macroEdit);
    Choose(frame->DRType, QStringLiteral("Weighted average"));
    EXPECT_EQ(line->SLineType(), tlsl_weightedAvarage);
    // This click can take effect only if "Weighted average" has enabled the range buttons again on
    // the measurement series. The third 203 below confirms it.
    frame->RBFull->click();
    EXPECT_EQ(line->CalcTimeRange(), tlslo_full);
    EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203}));
  }
  EXPECT_FALSE(SaveTestPicture(*LineFrame(LineOn(qxtlsData)), QStringLiteral("TGFRM_QXTimeLineSpecial")).isEmpty());
}

// Outside a series: nine entries, a stored macro type selects the second; the range caption
// speaks of the presentation range.
TEST_F(CalculatedLines, OutsideASeries) {
  // The lines are created without a series above them, so the frame finds no owner and offers the
  // shorter list.
  auto lines = TGClass_QXTimeLineSpecials::CreateRoot();
  TGClass_QXTimeLineSpecial* line = lines->AddLine(tlsl_macro);
  line->SetSLineType(tlsl_macro);
  auto frame = LineFrame(line);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->DRType->count(), 9);
  EXPECT_EQ(frame->DRType->findText(QStringLiteral("Object data")), -1);
  EXPECT_EQ(frame->DRType->findText(QStringLiteral("Weighted average")), -1);
  // The stored macro type has no entry in the shorter list, so the frame selects index 1 while the
  // line keeps its type until the user chooses another.
  EXPECT_EQ(frame->DRType->currentIndex(), 1);
  EXPECT_EQ(frame->RBShow->text(), QStringLiteral("only values of the presentation range"));
  EXPECT_EQ(line->SLineType(), tlsl_macro) << "showing writes nothing";
  Choose(frame->DRType, QStringLiteral("Trend polynomial 3.order"));
  EXPECT_EQ(line->SLineType(), tlsl_TrendPolynomisch3);
}

// "Draw line" off disables "Show in legend"; the legend text is stored as typed; the macro
// through the editor (OK stores it with 203, a cancel changes nothing).
TEST_F(CalculatedLines, DrawLineLegendAndMacro) {
  TGClass_QXTimeLineSpecial* line = LineOn(qxtlsData);
  // The macro type is set before the frame is built, so the frame starts with a line whose macro
  // counts.
  line->SetSLineType(tlsl_macro);
  auto frame = LineFrame(line);
  ASSERT_TRUE(frame);
  // The box is set first, so that the click surely switches it off. Setting it from code posts
  // nothing: the list checked below holds the code of the click alone.
  frame->CB_Show->setChecked(true);
  frame->CB_Show->click();
  EXPECT_FALSE(line->ShowLine());
  EXPECT_FALSE(frame->CB_Legend->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  // Drawing the line again gives the legend box back, and the click on it further down needs it to
  // be enabled.
  frame->CB_Show->click();
  EXPECT_TRUE(frame->CB_Legend->isEnabled());
  frame->CB_Legend->click();
  EXPECT_EQ(line->ShowInLegend(), frame->CB_Legend->isChecked());
  frame->EDLT->setText(QStringLiteral("Mittel "));
  EXPECT_EQ(line->LegendText(), QStringLiteral("Mittel "));
  Host.Clear();
  // The cancelled round runs first, while the macro is still empty, which is why an empty text is
  // expected there.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    auto answer = AnswerMacro(QStringLiteral("$MST:LIMIT$"), ok);
    frame->EDMacroButtonClick();
    EXPECT_EQ(line->Macro(), ok ? QStringLiteral("$MST:LIMIT$") : QString());
    EXPECT_EQ(frame->EDMacro->text(), line->Macro());
    EXPECT_EQ(CodesOf(Host), ok ? std::vector<qint64>{203} : std::vector<qint64>{});
  }
}

}  // namespace

// --- the series and their drawing -------------------------------------------------------------------

namespace {

// Series are added to the chart's own series list, so the frames can find the chart and its axes
// from them.
class SerieFrames : public TimeLineFrames {
 protected:
  TGClass_QXTimeLineSerie* NewSerie(TQXTimeLineSerieType Type = qxtlsData) {
    return Series()->AddSerie(Type, QStringLiteral("S"));
  }
};

// (stored type → checked button), then each button → stored type; the name without trailing blanks.
TEST_F(SerieFrames, SerieTypeNameAndTimeWindow) {
  TGClass_QXTimeLineSerie* serie = NewSerie();
  auto frame = FilledFromForm<TGFRM_QXTimeLineSerie>(serie, "TGClass_QXTimeLineSerie", "TGFRM_QXTimeLineSerie");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->EDName->text(), serie->UserCaption());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineSerie")).isEmpty());
  // The values 6 and 200 are no known series types; the frame shows them as a fixed line instead
  // of leaving all buttons unchecked.
  const std::pair<int, QRadioButton*> shown[] = {{0, frame->RBData},       {1, frame->RBAgg},
                                                 {2, frame->RBFix},        {3, frame->RBRegression},
                                                 {4, frame->RBGenerator},  {5, frame->RBCheckedFixedLine},
                                                 {6, frame->RBFix},        {200, frame->RBFix}};
  for (const auto& [stored, button] : shown) {
    serie->SetSerieType(TQXTimeLineSerieType(stored));
    frame->SetupEdits();
    EXPECT_TRUE(button->isChecked()) << stored;
  }
  Host.Clear();
  // The order matters a little: the loop above ended on the fixed line, so starting with the
  // aggregation makes each click here a change of the selection.
  const std::pair<QRadioButton*, TQXTimeLineSerieType> clicked[] = {
      {frame->RBAgg, qxtlsAggregation},        {frame->RBRegression, qxtlsRegression},
      {frame->RBGenerator, qxtlsGenerator},    {frame->RBCheckedFixedLine, qxtlsCheckedFixedLine},
      {frame->RBFix, qxtlsFixedLine},          {frame->RBData, qxtlsData}};
  for (const auto& [button, type] : clicked) {
    button->click();
    EXPECT_EQ(serie->SerieType(), type) << button->objectName().toStdString();
  }
  EXPECT_EQ(Host.Codes(), QList<qint64>(6, 203));
  Host.Clear();
  frame->EDName->setText(QStringLiteral("Nitrate  "));
  EXPECT_EQ(serie->UserCaption(), QStringLiteral("Nitrate"));
  // The name posts 293, not the 203 of the type buttons, and is stored without its trailing
  // blanks.
  EXPECT_EQ(Host.Codes(), QList<qint64>{293});
  // The window's dates: enabled with the box; a cancelled dialog stores and posts nothing.
  serie->TimeRange()->SetUseTimeRange(false);
  frame->SetupEdits();
  EXPECT_FALSE(frame->EdVon->isEnabled());
  Host.Clear();
  // The window was switched off directly and the frame filled again, so this click turns it on and
  // enables the date edits.
  frame->CBUseRange->click();
  EXPECT_TRUE(serie->TimeRange()->UseTimeRange());
  EXPECT_TRUE(frame->EdVon->isEnabled());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  const TDateTime picked = At(2022, 7, 1, 6, 0);
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    const TDateTime old = serie->TimeRange()->EndAbsolute();
    auto answer = AnswerTime(picked, ok);
    frame->EdBisButtonClick();
    EXPECT_DOUBLE_EQ(serie->TimeRange()->EndAbsolute(), ok ? picked : old);
    EXPECT_EQ(frame->EdBis->text(), DateTimeToLocaleText(ok ? picked : old));
    // Unlike the axis range frames, which post 203 after a cancel too, this frame posts only when
    // a date was really taken over.
    EXPECT_EQ(CodesOf(Host), ok ? std::vector<qint64>{203} : std::vector<qint64>{});
  }
}

TEST_F(SerieFrames, GraphicStoresMillimetreTenthsAndEnablesByWhatIsDrawn) {
  TGClass_QXTimeLineGraphic* g = NewSerie()->Graphic();
  auto frame = FilledFromForm<TGFRM_QXTimeLineGraphic>(g, "TGClass_QXTimeLineGraphic", "TGFRM_QXTimeLineGraphic");
  ASSERT_TRUE(frame);
  // Curve off: the break options are off even with a stored break; bars off: the bar options.
  g->SetDrawCurve(false);
  // The break is stored as on while the curve is off. The box must keep showing the tick although
  // it is disabled, so that the setting is still there when the curve is drawn again.
  g->SetBreakCurve(true);
  g->SetDrawBar(false);
  g->SetDrawSymbols(false);
  // The four switches were set past the frame; filling it again is what applies them to the
  // controls.
  frame->SetupEdits();
  EXPECT_TRUE(frame->CBBreakC->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{frame->CBBreakC, frame->EDBreakValue, frame->DRBreakTime,
                                                    frame->CBDrawStair, frame->EDBarWide, frame->tbx_BarXOffset,
                                                    frame->CBBarBreak, frame->CBLegend})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  frame->CBDrawBar->click();
  EXPECT_TRUE(g->DrawBar());
  EXPECT_TRUE(frame->EDBarWide->isEnabled());
  // The legend box depends on something being drawn. Curve, bars and symbols were all off before,
  // and the bars alone are enough to enable it.
  EXPECT_TRUE(frame->CBLegend->isEnabled()) << "bars are drawn";
  // With the curve back on, the break that stayed stored counts again, so its value can be edited
  // at once.
  frame->CBDrawCurve->click();
  EXPECT_TRUE(frame->EDBreakValue->isEnabled());
  Host.Clear();
  const struct {
    const char* Name;
    std::function<void()> Act;
    std::function<double()> Stored;
    // Bar sizes are typed in millimetres and stored in tenths: 2.5 gives 25 and -1.2 gives -12.
    // 120 would be 1200 and is held to 1000; a break value of 70000 is held to 65000.
    double Expected;
    qint64 Code;
  } rows[] = {
      {"bar width 2.5", [&] { Type(frame->EDBarWide, "2.5"); }, [&] { return g->BarWide(); }, 25, 201},
      {"bar width 120", [&] { Type(frame->EDBarWide, "120"); }, [&] { return g->BarWide(); }, 1000, 201},
      {"offset -1.2", [&] { Type(frame->tbx_BarXOffset, "-1.2"); }, [&] { return g->BarXOffset(); }, -12, 201},
      {"break 70000", [&] { Type(frame->EDBreakValue, "70000"); }, [&] { return g->BreakCurveValue(); }, 65000, 203},
      {"stair", [&] { frame->CBDrawStair->click(); }, [&] { return g->DrawStair(); }, double(!g->DrawStair()), 201},
      {"null break", [&] { frame->CBBreakNull->click(); }, [&] { return g->BreakCurveNULLValues(); },
       double(!g->BreakCurveNULLValues()), 203},
      {"legend", [&] { frame->CBLegend->click(); }, [&] { return g->ShowInLegend(); }, double(!g->ShowInLegend()), 203},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    // Clearing in each round ties one code to one row. Widths, offset and stair post 201; the
    // breaks and the legend post 203.
    Host.Clear();
    r.Act();
    EXPECT_DOUBLE_EQ(r.Stored(), r.Expected);
    EXPECT_EQ(Host.Codes(), QList<qint64>{r.Code});
  }
  // The way back: 25 stored tenths are shown as 2.5 millimetres.
  g->SetBarWide(25);
  frame->SetupEdits();
  EXPECT_EQ(frame->EDBarWide->Value(), 2.5);
  // With no item selected the unit becomes months, the same fallback as in the time range frames.
  for (const auto& [item, unit] : {std::pair{0, tiaxrt_minutes}, {3, tiaxrt_months}, {-1, tiaxrt_months}}) {
    frame->DRBreakTime->setCurrentIndex(item);
    emit frame->DRBreakTime->activated(item);
    EXPECT_EQ(g->BreakCurveTime(), unit) << item;
  }
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineGraphic")).isEmpty());
}

// Real values → To 100% fixes both Y axes to 0..100, back restores them; bars → To 100% leaves them.
TEST_F(SerieFrames, StackTypesFixAndRestoreTheYAxes) {
  TGClass_QXTimeLineStackGraphic* stack = NewSerie(qxtlsAggregation)->StackGraphic();
  TGClass_ValueAxisParams* left = Chart()->TimeLineChart()->LeftYAxis()->AxisParams();
  TGClass_ValueAxisParams* right = Chart()->TimeLineChart()->RightYAxis()->AxisParams();
  for (TGClass_ValueAxisParams* a : {left, right}) {
    // The user range is off, yet its limits are set to 3 and 7. The return from 100% must bring
    // back these unused limits as well as the switch.
    a->SetUserRange(false);
    a->SetUserVon(3);
    a->SetUserBis(7);
  }
  stack->SetStackGraphicType(qxtsStack);
  stack->SetBarSpacing(15);
  auto frame = Frame<TGFRM_QXTimeLineStackGraphic>(stack, "TGFRM_QXTimeLineStackGraphic");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RdB_Stack->isChecked());
  EXPECT_EQ(frame->EDBarSpacing->Value(), 1.5) << "the stored spacing is shown";
  // Coming from stacked real values, the frame saves what both axes hold and then sets a user
  // range of 0 to 100 on each of them.
  frame->RdB_Percent->click();
  EXPECT_EQ(stack->StackGraphicType(), qxtsPercent);
  for (TGClass_ValueAxisParams* a : {left, right}) {
    EXPECT_TRUE(a->UserRange());
    EXPECT_EQ(a->UserVon(), 0);
    EXPECT_EQ(a->UserBis(), 100);
  }
  // Leaving the percent type puts the saved state back: the automatic range with 3 and 7 behind
  // it.
  frame->RdB_StackTrend->click();
  EXPECT_EQ(stack->StackGraphicType(), qxtsStackTrend);
  for (TGClass_ValueAxisParams* a : {left, right}) {
    EXPECT_FALSE(a->UserRange());
    EXPECT_EQ(a->UserVon(), 3);
    EXPECT_EQ(a->UserBis(), 7);
  }
  // Bars use the bar width and not the stack width, so the two edits swap their enabled state.
  frame->rdb_Bar->click();
  EXPECT_TRUE(frame->EDBarWidth->isEnabled());
  EXPECT_FALSE(frame->EDStackWide->isEnabled());
  // The step from bars to a percent type changes the type alone. The earlier rows have already
  // restored the axes, so any new 0 to 100 would be seen here.
  frame->RdB_PercentTrend->click();
  EXPECT_EQ(stack->StackGraphicType(), qxtsPercentTrend);
  EXPECT_FALSE(left->UserRange()) << "from bars the axes stay";
  EXPECT_EQ(left->UserBis(), 7);
  // Four type buttons, four codes; the changes to the axes add none.
  EXPECT_EQ(Host.Codes(), QList<qint64>(4, 203));
  Host.Clear();
  Type(frame->EDBarWidth, "2.5");
  EXPECT_EQ(stack->BarWidth(), 25);
  // With the stack no longer drawn, both groups below it are disabled as a whole, whatever type is
  // selected.
  frame->CBDrawStack->click();
  EXPECT_FALSE(stack->DrawStack());
  EXPECT_FALSE(frame->GBStackTypes->isEnabled());
  EXPECT_FALSE(frame->GBBar->isEnabled());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201}));
  // The stack is switched on again so that the picture shows the frame with its groups enabled.
  frame->CBDrawStack->click();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineStackGraphic")).isEmpty());
}

TEST_F(SerieFrames, FixedLineValueAxisAndLegend) {
  TGClass_QXTimeLineFixedLine* line = NewSerie(qxtlsFixedLine)->FixedLine();
  auto frame = FilledFromForm<TGFRM_QXTimeLineFixedLine>(line, "TGClass_QXTimeLineFixedLine", "TGFRM_QXTimeLineFixedLine");
  ASSERT_TRUE(frame);
  // The text is built with the program's own number format, so it carries the user's decimal
  // separator. Four optional places are enough for the value to come through without rounding.
  Type(frame->VEdit, FormatFloat(QStringLiteral("0.0###"), -1234.5678));
  EXPECT_DOUBLE_EQ(line->FixedValue(), -1234.5678);
  // Right is clicked before left, so the second click has to change the stored side back.
  frame->RBRight->click();
  EXPECT_EQ(line->AxisType(), tlca_aRight);
  frame->RBLeft->click();
  EXPECT_EQ(line->AxisType(), tlca_aLeft);
  line->SetShowLine(true);
  line->SetShowInLegend(true);
  // Line and legend were switched on directly in the object; the frame is filled again so that the
  // next click switches the line off.
  frame->SetupEdits();
  Host.Clear();
  frame->CB_Show->click();
  EXPECT_FALSE(line->ShowLine());
  EXPECT_FALSE(frame->CB_Legend->isEnabled());
  EXPECT_TRUE(line->ShowInLegend()) << "the legend switch keeps its value";
  // The fixed line's switch posts 201, whereas the same switch of a calculated line posts 203.
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineFixedLine")).isEmpty());
}

}  // namespace

// --- where a series takes its values ----------------------------------------------------------------

namespace {

class DataFrames : public TimeLineFrames {
 protected:
  void TearDown() override {
    // The log root is a program-wide setting, and the temporary folder it names is deleted when
    // the test body ends. It is reset here so that later tests do not log into a missing folder.
    SetRegressionLogRoot({});
    TimeLineFrames::TearDown();
  }
  TGClass_QXTimeLineSerie* NewSerie(TQXTimeLineSerieType Type = qxtlsData) {
    return Series()->AddSerie(Type, QStringLiteral("S"));
  }
};

TEST_F(DataFrames, DataSourceTypesQueryAndObjectNumber) {
  TGClass_QXTimeLineDataSource* src = NewSerie()->DataSource();
  auto frame = FilledFromForm<TGFRM_QXTimeLineDataSource>(src, "TGClass_QXTimeLineDataSource", "TGFRM_QXTimeLineDataSource");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Edt_Formula->text(), src->Formula());
  // (stored type → checked button)
  for (const auto& [stored, button] : {std::pair{0, frame->RdB_Query}, {1, frame->RdB_Location},
                                        {8, frame->RdB_Filters}, {9, frame->RdB_Samples}, {5, frame->RdB_Samples}}) {
    src->SetDataSourceType(quint8(stored));
    frame->SetupEdits();
    // A stored 5 has no button of its own and is shown as samples, like 9.
    EXPECT_TRUE(button->isChecked()) << stored;
  }
  Host.Clear();
  frame->RdB_Query->click();
  EXPECT_EQ(src->DataSourceType(), 0);
  // The query edit and the object group are alternatives: choosing the query opens the first and
  // closes the second, and choosing samples does the opposite.
  EXPECT_TRUE(frame->EDQuery->isEnabled());
  EXPECT_FALSE(frame->GBINV->isEnabled());
  EXPECT_FALSE(frame->EdINVIndex->isEnabled());
  frame->RdB_Samples->click();
  EXPECT_EQ(src->DataSourceType(), 9);
  EXPECT_FALSE(frame->EDQuery->isEnabled());
  EXPECT_TRUE(frame->GBINV->isEnabled());
  frame->RdB_Location->click();
  EXPECT_EQ(src->DataSourceType(), 1);
  frame->RdB_Filters->click();
  EXPECT_EQ(src->DataSourceType(), 8);
  // Four buttons clicked, four codes; the many fills in the loop above were cleared away before
  // and are not counted.
  EXPECT_EQ(Host.Codes(), QList<qint64>(4, 203));
  // The query of an entry is the text in its last brackets; none stores an empty name.
  for (const auto& [typed, stored] : {std::pair{"90\tQuery [A] of [QWATER]", "QWATER"}, {"QWATER", ""}}) {
    frame->EDQuery->setText(QString::fromLatin1(typed).replace(QStringLiteral("\\t"), QStringLiteral("\t")));
    // In the first entry the brackets of [A] are passed over and QWATER is taken. The second text
    // has no brackets, so the stored name becomes empty.
    EXPECT_EQ(src->QueryName(), QString::fromLatin1(stored)) << typed;
  }
  // Outside a multi-object frame the object number is off and keeps showing what it showed.
  EXPECT_EQ(frame->GraphicElementar, nullptr);
  // 7 is put in the edit and 3 in the object, so the two can be told apart: after filling, the
  // disabled edit must still show 7.
  frame->EDIndex->SetValue(7);
  src->SetMFrameObjIndex(3);
  frame->SetupEdits();
  EXPECT_FALSE(frame->EDIndex->isEnabled());
  EXPECT_FALSE(frame->GBMultiFrame->isEnabled());
  EXPECT_EQ(frame->EDIndex->Value(), 7);
  Host.Clear();
  // The number is kept in 16 bits, so 70000 is held to 65535 and does not wrap round to 4464.
  Type(frame->EdINVIndex, "70000");
  EXPECT_EQ(src->INVObjIndex(), 65535) << "held to the stored word";
  frame->CBNULLNumericToZero->click();
  EXPECT_EQ(src->NULLNumericToZero(), frame->CBNULLNumericToZero->isChecked());
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203}));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineDataSource")).isEmpty());
  // The parameter through the macro editor: OK stores it with 203, a cancel changes nothing.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    Host.Clear();
    const QString old = src->Formula();
    auto answer = AnswerMacro(QStringLiteral("$WST:WSTABS$ * 2"), ok);
    frame->Edt_FormulaEnter();
    EXPECT_EQ(src->Formula(), ok ? QStringLiteral("$WST:WSTABS$ * 2") : old);
    // The edit is compared with the stored formula in both rounds, so after a cancel it must not
    // show the text entered in the editor.
    EXPECT_EQ(frame->Edt_Formula->text(), src->Formula());
    EXPECT_EQ(CodesOf(Host), ok ? std::vector<qint64>{203} : std::vector<qint64>{});
  }
}

TEST_F(DataFrames, AggregationListStatisticAndMode) {
  TGClass_QXTimeLineAggregation* agg = NewSerie(qxtlsAggregation)->Aggregation();
  // The source series are set as the list "1,3", which the edit shows and the list rows further
  // down start from.
  agg->SourceSeries()->SetSeparatedIDs(QStringLiteral("1,3"), u',', true, false);
  agg->SetStatisticType(tsm_Median);
  auto frame = Frame<TGFRM_QXTimeLineAggregation>(agg, "TGFRM_QXTimeLineAggregation");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->EDList->text(), QStringLiteral("1,3"));
  EXPECT_EQ(frame->DRStat->count(), 6);
  // With no item selected the statistic stays as the row before left it, here the stack; 203 is
  // posted all the same.
  const struct {
    int Item;
    TStatisticMethod Stored;
  } rows[] = {{0, tsm_Mean}, {2, tsm_Diff}, {4, tsm_Max}, {5, tsm_Stack}, {-1, tsm_Stack}};
  for (const auto& r : rows) {
    Host.Clear();
    frame->DRStat->setCurrentIndex(r.Item);
    emit frame->DRStat->activated(r.Item);
    EXPECT_EQ(agg->StatisticType(), r.Stored) << r.Item;
    EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  }
  EXPECT_EQ(frame->DRStat->itemText(5), QStringLiteral("Batch"));
  frame->RBModeAll->click();
  EXPECT_EQ(agg->AggregationType(), tlago_AllValues);
  // The list: a cancel or an unchanged text stores and posts nothing; a new one stores its numbers.
  const struct {
    // The rows run in this order on one object. The first two must leave "1,3" in place, and the
    // one that changes the list comes last.
    const char* Typed;
    bool Ok;
    const char* After;
  } lists[] = {{"2,4", false, "1,3"}, {"1,3", true, "1,3"}, {"2, 4 ,x,5 ", true, "2,4,5"}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.Typed);
    Host.Clear();
    TModalAnswer answer([&](QDialog& d) {
      auto& dlg = dynamic_cast<TFRM_Dlg_String&>(d);
      EXPECT_EQ(dlg.LB1->text(), QStringLiteral("Series"));
      // In the last row the blanks around the numbers are dropped and the x, which is no number,
      // is left out: "2, 4 ,x,5 " is stored as "2,4,5".
      dlg.EDString->setText(QString::fromLatin1(l.Typed));
      l.Ok ? ClickOK(dlg) : ClickCancel(dlg);
      return d.result();
    });
    frame->EDListEnter();
    EXPECT_EQ(agg->SourceSeries()->GetSeparatedIDs(u','), QString::fromLatin1(l.After));
    EXPECT_EQ(frame->EDList->text(), QString::fromLatin1(l.After));
    // A code is expected when the resulting list differs from "1,3". Confirming the dialog with
    // the same text therefore posts nothing.
    const bool changed = QString::fromLatin1(l.After) != QStringLiteral("1,3");
    EXPECT_EQ(CodesOf(Host), changed ? std::vector<qint64>{203} : std::vector<qint64>{});
  }
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineAggregation")).isEmpty());
}

TEST_F(DataFrames, CalculationStatisticIntervalsAndEnabling) {
  TGClass_QXTimeLineCalculation* calc = NewSerie()->Calculation();
  auto frame = FilledFromForm<TGFRM_QXTimeLineCalculation>(calc, "TGClass_QXTimeLineCalculation", "TGFRM_QXTimeLineCalculation");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->RBStat->isChecked()) << "a stored statistic calculation";
  EXPECT_TRUE(frame->DRStat->isEnabled());
  // Measured values need no statistic, so its list goes off; the click on RBStat brings it back
  // for the choices that follow.
  frame->RBMes->click();
  EXPECT_EQ(calc->CalcType(), tlca_cData);
  EXPECT_FALSE(frame->DRStat->isEnabled());
  frame->RBStat->click();
  EXPECT_EQ(calc->CalcType(), tlca_CStatistic);
  EXPECT_TRUE(frame->DRStat->isEnabled());
  EXPECT_EQ(frame->DRRel->itemText(3), QStringLiteral("Weeks"));
  frame->DRRel->setCurrentIndex(3);
  emit frame->DRRel->activated(3);
  // Weeks are a real entry of this list and are stored as such, unlike in the axis ranges, where a
  // stored week is shown as Months.
  EXPECT_EQ(calc->TimeRangeType(), tiaxrt_weeks);
  // The positions differ from those of the aggregation's list: item 2 is the minimum here and the
  // difference there, item 4 the median here and the maximum there. Item 0 comes last, so it has
  // to replace another stored value.
  for (const auto& [item, stored] : {std::pair{1, tsm_Sum}, {2, tsm_Min}, {3, tsm_Max}, {4, tsm_Median}, {0, tsm_Mean}}) {
    frame->DRStat->setCurrentIndex(item);
    emit frame->DRStat->activated(item);
    EXPECT_EQ(calc->StatisticType(), stored) << item;
  }
  // A stored difference is no item of this list: the selection stays.
  frame->DRStat->setCurrentIndex(3);
  calc->SetStatisticType(tsm_Diff);
  frame->SetupEdits();
  EXPECT_EQ(frame->DRStat->currentIndex(), 3);
  frame->RBModeStart->click();
  EXPECT_EQ(calc->TimePosType(), tiaxp_begin);
  frame->RBRight->click();
  EXPECT_EQ(calc->AxisType(), tlca_aRight);
  Host.Clear();
  frame->RBMes->click();
  EXPECT_EQ(calc->CalcType(), tlca_cData);
  // All the controls that shape the statistic go off together, the labels included, when the
  // series shows its measured values.
  for (QWidget* w : std::initializer_list<QWidget*>{frame->LBStatType, frame->DRStat, frame->LBTime, frame->DRRel,
                                                    frame->LBTimeMode, frame->RBModeStart, frame->RBModeMiddle})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXTimeLineCalculation")).isEmpty());
}

// Unchecking stores False and posts nothing; checking posts 203 only with a log folder and a switch.
TEST_F(DataFrames, RegressionProtocolPostsOnlyWhenItCanLog) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("logs")));
  // The folder in the log options is looked up below this root. The root contains "logs" but no
  // "missing", which is what the first two rows differ in.
  SetRegressionLogRoot(root.path());
  TGClass_QXTimeLineRegression* reg = NewSerie(qxtlsRegression)->Regression();
  TGClass_RegressionLogOptions* log = reg->RegressionLogOptions();
  ASSERT_NE(log, nullptr);
  const struct {
    const char* Name;
    const char* Folder;
    bool Switch;
    bool Posted;
  } rows[] = {{"folder and switch", "logs", true, true},
              {"no such folder", "missing", true, false},
              {"no switch", "logs", false, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    // The protocol is switched off before each frame is built, so the first click turns it on and
    // the second one off.
    reg->SetUseDetailProtocol(false);
    log->SetLogFolder(QString::fromLatin1(r.Folder));
    // The four log switches are set together through pointers to their setters. "No switch" thus
    // means that all four are off.
    for (auto set : {&TGClass_RegressionLogOptions::SetLogMissingInfluencingParam,
                     &TGClass_RegressionLogOptions::SetLogMergedInfluencingParams,
                     &TGClass_RegressionLogOptions::SetLogUsedInputValues, &TGClass_RegressionLogOptions::SetLogWarnings})
      (log->*set)(r.Switch);
    auto frame = Frame<TGFRM_QXTimeLineRegression>(reg, "TGFRM_QXTimeLineRegression");
    ASSERT_TRUE(frame);
    Host.Clear();
    frame->CB_WriteLogFile->click();
    // The setting is stored in each row, also where nothing could be logged; the folder and the
    // switches decide about the code alone.
    EXPECT_TRUE(reg->UseDetailProtocol());
    EXPECT_EQ(CodesOf(Host), r.Posted ? std::vector<qint64>{203} : std::vector<qint64>{});
    Host.Clear();
    // The second click unchecks the box. Even in the row with folder and switches this posts
    // nothing.
    frame->CB_WriteLogFile->click();
    EXPECT_FALSE(reg->UseDetailProtocol());
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
}

}  // namespace
