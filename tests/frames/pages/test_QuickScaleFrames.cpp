// The quick-setting frames of axis parameters, ranges and divisions, the time axis, the
// absolute and relative time windows and the layout and site-plan scales, each filled from
// its saved form: the registry's binding of every concrete class, the stored values and
// change codes, the dialogs a user range and a point in time are asked in, and the spins
// that are wider than their fields held at the field's bounds.
#include <gtest/gtest.h>

#include <memory>

#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/elements/FRM_TimeAxisDialogs.h"
#include "frames/pages/FRM_QVC_AxisParamBase.h"
#include "frames/pages/FRM_QVC_AxisRangeBase.h"
#include "frames/pages/FRM_QVC_AxisScale.h"
#include "frames/pages/FRM_QVC_TimeLineAxisRange.h"
#include "frames/pages/FRM_QVC_ScaleParamsHorScale.h"
#include "frames/pages/FRM_QVC_ScaleParamsVerScale.h"
#include "frames/pages/FRM_QVC_TimeLineTimeAxisScale.h"
#include "frames/pages/PageFrames.h"
#include "frames/pages/frm_qvc_siteplanscale.h"
#include "frames/pages/frm_qvc_timelinestartrelative.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Builds a configuration object, attaches it to the frame that edits it, drives the frame's
// controls the way a user would, and then compares the stored values and the change codes
// collected in Host. MakeFrame does the common part: it creates and fills the configuration,
// checks the registry, and proves that filling alone neither stores nor posts. Codes pile up in
// the one Host of a test, so a test clears them between steps or compares the whole list in order.
// TRangeAnswer plays the user in the modal range dialog and has to exist before the click that
// opens it.
class QuickScaleFrames : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  // Posted work runs while Host is still alive, because the fixture's members go only after
  // TearDown. The language is a global that Pictures switches to German; left that way, later
  // tests comparing English texts such as "Horizontal scale" would fail.
  void TearDown() override {
    RunPosted();
    UserLanguage = gstr_english;
  }
  // A configuration of class T from its saved form (when there is one), with the frame of
  // that name; Keyed: the registry binds T to the frame.
  template <class TFrame, class T>
  std::unique_ptr<TFrame> MakeFrame(TQuarloPtr<T>& Config, const char* Name, bool Keyed = true) {
    // Config belongs to the caller and the frame gets a plain pointer to it, so callers declare
    // the configuration before the frame and it is destroyed after the frame. A second call with
    // the same pointer replaces the object, so no frame made from the earlier one may still be in
    // use.
    Config = T::CreateRoot();
    const QString form = QuarloFixturesFolder() + QStringLiteral("/forms/") + Config->ClassName() + QStringLiteral("/object.bin");
    // Without a saved form the object keeps the values it was created with, so tests set the
    // values they depend on themselves.
    if (QFile::exists(form)) Config->LoadQuarloClassFromFile(form, true);
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(PageFrameClassByName(QString::fromLatin1(Name)), FrameClassOf<TFrame>()) << Name;
    // With Keyed false the lookup must give null: the class is not bound here to any frame, not
    // even a different one.
    if (Keyed) EXPECT_EQ(classes.FindClass(Config.get(), nullptr), FrameClassOf<TFrame>()) << Name;
    else EXPECT_EQ(classes.FindClass(Config.get(), nullptr), nullptr) << Name;
    // The saved bytes are taken before the frame is attached, so a value written back during
    // filling shows up even if no change code goes with it.
    const QByteArray before = Config->SaveQuarloClassToBytes();
    auto frame = std::make_unique<TFrame>(nullptr);
    frame->SetPropertyClassObject(Config.get(), &Host.Handler);
    frame->SetupEdits();
    EXPECT_EQ(Config->SaveQuarloClassToBytes(), before) << Name << ": filling stores nothing";
    EXPECT_TRUE(Host.Codes().isEmpty()) << Name << ": filling posts nothing";
    // A failed EXPECT does not end the test, so the list is emptied here and the caller's own code
    // comparisons start from nothing.
    Host.Clear();
    return frame;
  }
  // Number texts are written with a point and turned into what a user would type: where the
  // decimal separator is a comma, "2.5" becomes "2,5".
  static QString Decimal(const char* Text) {
    return QString::fromLatin1(Text).replace(u'.', FormatSettings().DecimalSeparator);
  }
  // Shared by the frames made within one test, so a code posted by a second frame lands in the
  // same list.
  TFrameHost Host;
};

TEST_F(QuickScaleFrames, EveryConcreteAxisScaleFindsTheFrame) {
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  for (TG_QuarloClass cls : {TGClass_QVC_XAxisScale::StaticClass(), TGClass_QVC_YAxisScale::StaticClass(),
                             TGClass_QVC_TimeLineYAxisScaleLeft::StaticClass(),
                             TGClass_QVC_TimeLineYAxisScaleRight::StaticClass()})
    EXPECT_EQ(classes.FindClassType(cls), FrameClassOf<TGFRM_QVC_AxisScale>()) << cls->ClassName().toStdString();
}

TEST_F(QuickScaleFrames, AxisScaleByStepOrByCount) {
  TQuarloPtr<TGClass_QVC_XAxisScale> c;
  auto frame = MakeFrame<TGFRM_QVC_AxisScale>(c, "TGFRM_QVC_AxisScale");
  // The setter changes only the configuration; the frame learns of it from the second SetupEdits.
  c->SetUseMainTick(false);
  frame->SetupEdits();
  EXPECT_TRUE(frame->RBMain->isChecked());
  EXPECT_TRUE(frame->REEdit->isEnabled());
  EXPECT_FALSE(frame->EdAnzahlMain->isEnabled()) << "with the step, only the step edit";
  // A click rather than setChecked, so the switch takes the same path as the user's.
  frame->RBAnzahl->click();
  EXPECT_TRUE(c->UseMainTick());
  EXPECT_FALSE(frame->REEdit->isEnabled());
  EXPECT_TRUE(frame->EdAnzahlMain->isEnabled());
  Type(frame->EdAnzahlMain, QStringLiteral("7"));
  EXPECT_EQ(c->MainTick(), 7);
  Type(frame->EdHelp, QStringLiteral("99"));
  EXPECT_EQ(c->HelpTick(), 50) << "held at the spin's bound";
  // The step edit is disabled since the switch to the count, yet text entered by the test is still
  // stored, so the edit's enabled state does not guard the value.
  Type(frame->REEdit, Decimal("2.5"));
  EXPECT_DOUBLE_EQ(c->Step(), 2.5);
  // One code for the switch and one for each of the three entries, the held 99 included; the
  // SetupEdits after the direct setter adds none.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{203, 203, 203, 203}));
}

TEST_F(QuickScaleFrames, TimeAxisTicksPostTheirOwnCodes) {
  TQuarloPtr<TGClass_QVC_TimeLineTimeAxisScale> c;
  auto frame = MakeFrame<TGFRM_QVC_TimeLineTimeAxisScale>(c, "TGFRM_QVC_TimeLineTimeAxisScale");
  Type(frame->EdHelp, QStringLiteral("4"));
  EXPECT_EQ(c->HelpTick(), 4);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201}) << "help ticks redraw";
  // Cleared so that 202 below can come only from the main divisions.
  Host.Clear();
  Type(frame->EdMain, QStringLiteral("12"));
  EXPECT_EQ(c->MainTick(), 12);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202}) << "main divisions lay out again";
}

TEST_F(QuickScaleFrames, RelativeTimeWindow) {
  TQuarloPtr<TGClass_QVC_TimeLineStartRelative> c;
  auto frame = MakeFrame<TGFRM_QVC_TimeLineStartRelative>(c, "TGFRM_QVC_TimeLineStartRelative", false);
  struct Item {
    const char* text;
    TTimeRange stored;
  } items[] = {{"Minutes", tiaxrt_minutes}, {"Hours", tiaxrt_hours}, {"Days", tiaxrt_days},
               {"Months", tiaxrt_months}, {"Years", tiaxrt_years}};
  for (const Item& it : items) {
    // The lookup goes by the English caption. A missing one gives -1, and the assertion stops the
    // test before that is used as an index.
    const int i = frame->DRStartRel->findText(QString::fromLatin1(it.text));
    ASSERT_GE(i, 0) << it.text;
    frame->DRStartRel->setCurrentIndex(i);
    // Qt emits activated only for the user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit frame->DRStartRel->activated(i);
    EXPECT_EQ(c->GetStartRelativeType(), it.stored) << it.text;
  }
  // Weeks is a valid stored unit but not one of the five in the table above.
  c->SetStartRelativeType(tiaxrt_weeks);
  frame->SetupEdits();
  EXPECT_EQ(frame->DRStartRel->currentText(), QStringLiteral("Months")) << "a unit not offered shows as months";
  struct Count {
    const char* typed;
    quint32 stored;
  } counts[] = {{"12", 12}, {"255", 255}, {"256", 255}, {"65000", 255}};
  // The last two entries tell holding from wrapping: cut to a byte, 256 would be stored as 0 and
  // 65000 as 232, while both have to end at 255.
  for (const Count& k : counts) {
    Type(frame->EDStartRel, QString::fromLatin1(k.typed));
    EXPECT_EQ(c->StartRelative(), k.stored) << k.typed << ": the count's byte never wraps";
  }
}

TEST_F(QuickScaleFrames, LayoutScales) {
  TQuarloPtr<TGClass_QVC_ScaleParamsHorScale> h;
  auto hor = MakeFrame<TGFRM_QVC_ScaleParamsHorScale>(h, "TGFRM_QVC_ScaleParamsHorScale", false);
  TQuarloPtr<TGClass_QVC_ScaleParamsVerScale> v;
  // Both frames are made before the first entry, because MakeFrame expects Host to hold no codes
  // at that point.
  auto ver = MakeFrame<TGFRM_QVC_ScaleParamsVerScale>(v, "TGFRM_QVC_ScaleParamsVerScale", false);
  EXPECT_EQ(hor->LBScale->text(), QStringLiteral("Horizontal scale"));
  EXPECT_EQ(ver->LBScale->text(), QStringLiteral("Vertical scale"));
  EXPECT_DOUBLE_EQ(ver->REScale->Increment(), 10);
  Type(hor->REScale, QStringLiteral("2500"));
  // Read back by property number as an unsigned 32-bit value, past the class's named accessors.
  EXPECT_EQ(h->GetPVWord32(1), 2500u);
  EXPECT_EQ(Host.Codes(), QList<qint64>{206});
}

TEST_F(QuickScaleFrames, SitePlanScaleAndCorner) {
  TQuarloPtr<TGClass_QVC_SiteplanScale> c;
  auto frame = MakeFrame<TGFRM_QVC_SiteplanScale>(c, "TGFRM_QVC_SiteplanScale");
  // StartStep is a plain field, so writing it tells the frame nothing; the increment changes only
  // when the frame is filled or refreshed, and the test takes both ways in turn.
  c->StartStep = 0;
  frame->SetupEdits();
  EXPECT_DOUBLE_EQ(frame->REXMin->Increment(), 100) << "no fit step: steps of 100";
  c->StartStep = 25;
  frame->RefreshPropertyFrameData(10);
  EXPECT_DOUBLE_EQ(frame->REYMin->Increment(), 25);
  Type(frame->REScale, Decimal("2500.4"));
  EXPECT_DOUBLE_EQ(c->MapScale(), 2500);
  // 2502.5 is exact in binary and so a true tie between 2502 and 2503; rounding halves up would
  // give 2503.
  Type(frame->REScale, Decimal("2502.5"));
  EXPECT_DOUBLE_EQ(c->MapScale(), 2502) << "halves to even";
  EXPECT_EQ(Host.Codes(), (QList<qint64>{244, 244}));
  Host.Clear();
  // This value needs 25 significant bits, one more than a float holds, so a corner passed through
  // single precision on its way would fail the exact comparison.
  Type(frame->REXMin, Decimal("3512345.125"));
  EXPECT_DOUBLE_EQ(c->MinX(), 3512345.125);
  EXPECT_EQ(Host.Codes(), QList<qint64>{246});
  Host.Clear();
  const double scale = c->MapScale();
  frame->BtReset->click();
  EXPECT_EQ(Host.Codes(), QList<qint64>{245});
  EXPECT_DOUBLE_EQ(c->MapScale(), scale) << "reset only asks the layout";
}

// The range dialog answered: cancelled (no texts), or with the from and to texts and OK.
struct TRangeAnswer {
  // Counts the dialogs answered, so a test can also prove that none was opened.
  int Runs = 0;
  // The handler captures this, so the object has to stay where it was constructed; a copy would
  // still count into the first one.
  TModalAnswer Answer;
  // Pass both texts or neither: From alone decides between cancel and OK. The pointers are kept
  // until the dialog opens, which suits the string literals used here.
  explicit TRangeAnswer(const char* From = nullptr, const char* To = nullptr)
      : Answer([this, From, To](QDialog& d) {
          ++Runs;
          // A cast to a reference throws when some other dialog opens, so the wrong dialog cannot
          // pass for the range dialog.
          auto& dlg = dynamic_cast<TFRM_DLG_Range&>(d);
          if (!From) {
            ClickCancel(d);
            return d.result();
          }
          dlg.REVon->setText(QString::fromLatin1(From).replace(u'.', FormatSettings().DecimalSeparator));
          dlg.REBis->setText(QString::fromLatin1(To).replace(u'.', FormatSettings().DecimalSeparator));
          ClickOK(dlg);
          return d.result();
        }) {}
};

TEST_F(QuickScaleFrames, EveryConcreteAxisParameterAndRangeFindsItsFrame) {
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  // Four axis classes share one frame class, so the binding cannot tell the axes apart; the frame
  // does that in its caption.
  for (TG_QuarloClass cls : {TGClass_QVC_XAxisParam::StaticClass(), TGClass_QVC_YAxisParam::StaticClass(),
                             TGClass_QVC_TimeLineLeftAxisParam::StaticClass(),
                             TGClass_QVC_TimeLineRightAxisParam::StaticClass()})
    EXPECT_EQ(classes.FindClassType(cls), FrameClassOf<TGFRM_QVC_AxisParamBase>()) << cls->ClassName().toStdString();
  for (TG_QuarloClass cls : {TGClass_QVC_XAxisRange::StaticClass(), TGClass_QVC_YAxisRange::StaticClass()})
    EXPECT_EQ(classes.FindClassType(cls), FrameClassOf<TGFRM_QVC_AxisRangeBase>()) << cls->ClassName().toStdString();
  EXPECT_EQ(classes.FindClassType(TGClass_QVC_TimeLineAxisRange::StaticClass()), nullptr)
      << "the service binds the absolute time window to its own frame";
}

// The help hands the topic's mode to the frame: each topic its own caption.
TEST_F(QuickScaleFrames, TheHelpPicturesOfTheAxisFramesNameTheirAxis) {
  for (const auto& [mode, caption] : {std::pair{1, 3914}, {2, 3915}, {3, 3040}, {4, 3041}, {0, 1279}}) {
    TGFRM_QVC_AxisParamBase help(nullptr);
    // The mode is set as a property before the call, because the caption expected afterwards
    // depends on it. No configuration is attached to these frames.
    help.setProperty("HelpCtrlClassMode", mode);
    help.SetHelpCtrlClassMode(true);
    EXPECT_EQ(help.LB1->text(), ResStr(quint16(caption))) << mode;
  }
  for (const auto& [mode, caption] : {std::pair{1, 5846}, {2, 5847}}) {
    TGFRM_QVC_AxisRangeBase help(nullptr);
    help.setProperty("HelpCtrlClassMode", mode);
    help.SetHelpCtrlClassMode(true);
    // The range frame's caption carries a colon, the parameter frame's above does not.
    EXPECT_EQ(help.LB1->text(), ResStrColon(quint16(caption))) << mode;
    if (mode == 2) { EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("TGFRM_QVC_AxisRangeBase_Help2")).isEmpty()); }
  }
}

TEST_F(QuickScaleFrames, AxisParameterAndItsPresentationArea) {
  TQuarloPtr<TGClass_QVC_YAxisParam> c;
  auto frame = MakeFrame<TGFRM_QVC_AxisParamBase>(c, "TGFRM_QVC_AxisParamBase");
  EXPECT_EQ(frame->LB1->text(), ResStr(3915));
  EXPECT_EQ(frame->Edt_Formula->text(), c->Formula());
  EXPECT_EQ(frame->EdKomma->IntValue(), c->Decimals());
  EXPECT_EQ(frame->tbx_AxisLabel->text(), c->AxisLabel());
  // User range off with bounds 1 and 9 is the known start; the bounds are set so that the
  // cancelled dialog below can be seen to leave them alone.
  c->SetUserRange(false);
  c->SetUserVon(1);
  c->SetUserBis(9);
  frame->SetupEdits();
  EXPECT_FALSE(frame->BTUser->isEnabled());
  {
    // The dialog is modal, so the click returns only after it has closed; the answer therefore has
    // to be in place first.
    TRangeAnswer cancel;
    frame->CBUser->click();
    EXPECT_EQ(cancel.Runs, 1) << "switching it on opens the range at once";
  }
  EXPECT_TRUE(c->UserRange()) << "a cancelled range keeps the user range on";
  EXPECT_TRUE(frame->BTUser->isEnabled());
  EXPECT_DOUBLE_EQ(c->UserVon(), 1);
  EXPECT_DOUBLE_EQ(c->UserBis(), 9);
  // Switching on and the dialog it opens post one code between them, not two.
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  {
    TRangeAnswer ok("-2.5", "40");
    frame->BTUser->click();
  }
  EXPECT_DOUBLE_EQ(c->UserVon(), -2.5);
  EXPECT_DOUBLE_EQ(c->UserBis(), 40);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  {
    // Set up although no dialog is expected: one that opened by mistake would be cancelled and
    // counted instead of leaving the test waiting.
    TRangeAnswer none;
    frame->CBUser->click();
    EXPECT_EQ(none.Runs, 0) << "switching it off asks nothing";
  }
  EXPECT_FALSE(c->UserRange());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  Type(frame->EdKomma, QStringLiteral("4"));
  EXPECT_EQ(c->Decimals(), 4);
  frame->tbx_AxisLabel->setText(QStringLiteral("Depth [m]"));
  // setText does not emit textEdited, which Qt keeps for the user's typing, so the signal is sent
  // by hand.
  emit frame->tbx_AxisLabel->textEdited(frame->tbx_AxisLabel->text());
  EXPECT_EQ(c->AxisLabel(), QStringLiteral("Depth [m]"));
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202}));
  Host.Clear();
  const QString formula = c->Formula();
  {
    TModalAnswer cancel([](QDialog& d) {
      ClickCancel(d);
      return d.result();
    });
    // Called directly, without any focus change; how focus leads to the dialog is tested
    // separately below.
    frame->Edt_FormulaEnter();
  }
  EXPECT_EQ(c->Formula(), formula);
  EXPECT_TRUE(Host.Codes().isEmpty()) << "a cancelled formula posts nothing";
}

TEST_F(QuickScaleFrames, AxisRangeAndItsPresentationArea) {
  TQuarloPtr<TGClass_QVC_XAxisRange> c;
  auto frame = MakeFrame<TGFRM_QVC_AxisRangeBase>(c, "TGFRM_QVC_AxisRangeBase");
  EXPECT_EQ(frame->LB1->text(), ResStr(5846) + u':');
  c->SetUserRange(false);
  frame->SetupEdits();
  {
    TRangeAnswer ok("10", "20");
    frame->CBUser->click();
    EXPECT_EQ(ok.Runs, 1);
  }
  EXPECT_TRUE(c->UserRange());
  EXPECT_DOUBLE_EQ(c->UserVon(), 10);
  EXPECT_DOUBLE_EQ(c->UserBis(), 20);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  Host.Clear();
  {
    TRangeAnswer cancel;
    frame->BTUser->click();
  }
  EXPECT_DOUBLE_EQ(c->UserVon(), 10);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << "a cancelled range posts 203 all the same";
  Host.Clear();
  // Unlike the parameter frame's 4 above, 9 is beyond this frame's limit; the held value still
  // posts its code.
  Type(frame->EdKomma, QStringLiteral("9"));
  EXPECT_EQ(c->Decimals(), 5) << "held at the spin's limit";
  EXPECT_EQ(Host.Codes(), QList<qint64>{202});
}

// The axis formula and the time window's dates open their dialog once for the user's click, Tab
// or Backtab, after the focus event; the focus coming back from the closed dialog, from a window
// activated again or moved by the program opens none.
TEST_F(QuickScaleFrames, FormulaAndDatesOpenTheirDialogOnTheUsersFocusOnly) {
  TQuarloPtr<TGClass_QVC_YAxisParam> axis;
  auto formula = MakeFrame<TGFRM_QVC_AxisParamBase>(axis, "TGFRM_QVC_AxisParamBase");
  const QString before = axis->Formula();
  ExpectDialogOnUsersFocusOnly(formula->Edt_Formula);
  EXPECT_EQ(axis->Formula(), before);
  TQuarloPtr<TGClass_QVC_TimeLineAxisRange> window;
  // MakeFrame expects an empty Host, so this line also proves that the formula's dialogs before it
  // posted nothing.
  auto dates = MakeFrame<TGFRM_QVC_TimeLineAxisRange>(window, "TGFRM_QVC_TimeLineAxisRange", false);
  const TDateTime start = window->StartAbsolute();
  for (QWidget* edit : std::initializer_list<QWidget*>{dates->EdVon, dates->EdBis}) ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_DOUBLE_EQ(window->StartAbsolute(), start);
}

TEST_F(QuickScaleFrames, AbsoluteTimeWindowPickedInTheDialog) {
  TQuarloPtr<TGClass_QVC_TimeLineAxisRange> c;
  auto frame = MakeFrame<TGFRM_QVC_TimeLineAxisRange>(c, "TGFRM_QVC_TimeLineAxisRange", false);
  EXPECT_EQ(frame->EdVon->text(), DateTimeToLocaleText(c->StartAbsolute()));
  EXPECT_EQ(frame->EdBis->text(), DateTimeToLocaleText(c->EndAbsolute()));
  const TDateTime start = c->StartAbsolute();
  {
    TModalAnswer cancel([](QDialog& d) {
      ClickCancel(d);
      return d.result();
    });
    frame->PickDate(true);
  }
  EXPECT_DOUBLE_EQ(c->StartAbsolute(), start);
  EXPECT_TRUE(Host.Codes().isEmpty()) << "a cancelled point in time posts nothing";
  // Picked with a time of day, so storing only the date would miss by more than a third of a day.
  const TDateTime picked = QDateTimeToDateTime(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
  {
    TModalAnswer ok([picked](QDialog& d) {
      auto& dlg = dynamic_cast<TGRF_QXTimeAxisTime&>(d);
      dlg.DateEdit->SetQuarloDate(picked);
      ClickOK(dlg);
      return d.result();
    });
    frame->EdBis->DoButtonClick();
  }
  // The unit is a day, so 1e-6 is under a tenth of a second: it covers the rounding of the
  // conversion, while an error of one second would fail.
  EXPECT_NEAR(c->EndAbsolute(), picked, 1e-6);
  EXPECT_DOUBLE_EQ(c->StartAbsolute(), start) << "only the end";
  EXPECT_EQ(frame->EdBis->text(), DateTimeToLocaleText(picked));
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  // The help picture's start: the Monday of the week after the one with February's first Thursday.
  struct Case {
    int year, day;
  } cases[] = {{2024, 5}, {2025, 10}, {2026, 9}};
  // Traced for 2025: the first Thursday of February is the 6th, its week starts on Monday the 3rd,
  // and the Monday after that is the 10th. In 2024 the 1st is itself a Thursday, so the week
  // starts in January and the result is the 5th.
  for (const Case& k : cases)
    EXPECT_EQ(DateTimeToQDateTime(TGFRM_QVC_TimeLineAxisRange::SecondWeekMonday(k.year, 2)).date(),
              QDate(k.year, 2, k.day))
        << k.year;
}

TEST_F(QuickScaleFrames, Pictures) {
  // The configurations are declared outside the loop so that they outlive the frames of each pass;
  // MakeFrame then replaces them for the second language.
  TQuarloPtr<TGClass_QVC_YAxisScale> a;
  TQuarloPtr<TGClass_QVC_TimeLineTimeAxisScale> t;
  TQuarloPtr<TGClass_QVC_TimeLineStartRelative> r;
  TQuarloPtr<TGClass_QVC_ScaleParamsVerScale> s;
  TQuarloPtr<TGClass_QVC_SiteplanScale> p;
  TQuarloPtr<TGClass_QVC_TimeLineLeftAxisParam> ap;
  TQuarloPtr<TGClass_QVC_YAxisRange> ar;
  TQuarloPtr<TGClass_QVC_TimeLineAxisRange> tr;
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // Set before the frames are built, so that their captions are made in this language.
    UserLanguage = language;
    const QString x = QLatin1String(suffix);
    auto f1 = MakeFrame<TGFRM_QVC_AxisScale>(a, "TGFRM_QVC_AxisScale");
    EXPECT_FALSE(SaveTestPicture(*f1, QStringLiteral("TGFRM_QVC_AxisScale_") + x).isEmpty());
    auto f2 = MakeFrame<TGFRM_QVC_TimeLineTimeAxisScale>(t, "TGFRM_QVC_TimeLineTimeAxisScale");
    EXPECT_FALSE(SaveTestPicture(*f2, QStringLiteral("TGFRM_QVC_TimeLineTimeAxisScale_") + x).isEmpty());
    auto f3 = MakeFrame<TGFRM_QVC_TimeLineStartRelative>(r, "TGFRM_QVC_TimeLineStartRelative", false);
    EXPECT_FALSE(SaveTestPicture(*f3, QStringLiteral("TGFRM_QVC_TimeLineStartRelative_") + x).isEmpty());
    auto f4 = MakeFrame<TGFRM_QVC_ScaleParamsVerScale>(s, "TGFRM_QVC_ScaleParamsVerScale", false);
    EXPECT_FALSE(SaveTestPicture(*f4, QStringLiteral("TGFRM_QVC_ScaleParamsVerScale_") + x).isEmpty());
    auto f5 = MakeFrame<TGFRM_QVC_SiteplanScale>(p, "TGFRM_QVC_SiteplanScale");
    EXPECT_FALSE(SaveTestPicture(*f5, QStringLiteral("TGFRM_QVC_SiteplanScale_") + x).isEmpty());
    auto f6 = MakeFrame<TGFRM_QVC_AxisParamBase>(ap, "TGFRM_QVC_AxisParamBase");
    EXPECT_FALSE(SaveTestPicture(*f6, QStringLiteral("TGFRM_QVC_AxisParamBase_") + x).isEmpty());
    auto f7 = MakeFrame<TGFRM_QVC_AxisRangeBase>(ar, "TGFRM_QVC_AxisRangeBase");
    EXPECT_FALSE(SaveTestPicture(*f7, QStringLiteral("TGFRM_QVC_AxisRangeBase_") + x).isEmpty());
    auto f8 = MakeFrame<TGFRM_QVC_TimeLineAxisRange>(tr, "TGFRM_QVC_TimeLineAxisRange", false);
    EXPECT_FALSE(SaveTestPicture(*f8, QStringLiteral("TGFRM_QVC_TimeLineAxisRange_") + x).isEmpty());
  }
}

}  // namespace
