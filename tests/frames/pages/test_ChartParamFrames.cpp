// The histogram's X-axis frame and the regression text result frame, filled from their
// saved forms: automatic classes and their code, the significant decimals that round the
// class width at once (held within their byte), and the result lists of a time-line
// regression and of a fitted curve.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <memory>

#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/FRM_RegressionTextResult.h"
#include "frames/pages/FRM_SchoellerChartParam.h"
#include "frames/pages/FRM_SingleChartParam.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "frames/pages/PageFrames.h"
#include "frames/pages/frm_XAxisHistogram.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.EditControls.h"

using namespace element_frames_test;

namespace {

// Fixture shared by the chart parameter frames. MakeFrame does the checks common to every frame,
// and Host collects the codes a frame posts, so a test body only has to compare the codes of its
// own clicks. Host is not cleared by MakeFrame: a test that makes a second frame after posting
// something has to call Host.Clear() first.
class ChartParamFrames : public ::testing::Test {
 protected:
  void SetUp() override { PrepareElementFrameTests(); }
  // Work still posted when the test body ends runs here, not in the next test. UserLanguage is
  // global and Pictures leaves it German, while RegressionResultLists compares an English text, so
  // it is set back after each test.
  void TearDown() override {
    RunPosted();
    UserLanguage = gstr_english;
  }
  template <class TFrame>
  std::unique_ptr<TFrame> MakeFrame(TG_Quarlo* Object, const char* Name) {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    // The lookup by object and the lookup by name must both lead to TFrame. The frame itself is
    // then constructed directly, so a wrong registration shows up only in these two checks.
    EXPECT_EQ(classes.FindClass(Object, nullptr), FrameClassOf<TFrame>()) << Name;
    EXPECT_EQ(PageFrameClassByName(QString::fromLatin1(Name)), FrameClassOf<TFrame>()) << Name;
    // Taken before the object is attached, so a write made by SetPropertyClassObject is caught as
    // well as one made by SetupEdits.
    const QByteArray before = Object->SaveQuarloClassToBytes();
    auto frame = std::make_unique<TFrame>(nullptr);
    frame->SetPropertyClassObject(Object, &Host.Handler);
    frame->SetupEdits();
    EXPECT_EQ(Object->SaveQuarloClassToBytes(), before) << Name << ": filling stores nothing";
    EXPECT_TRUE(Host.Codes().isEmpty()) << Name;
    return frame;
  }
  TFrameHost Host;
};

// The class width opens its dialog once for the user's click, Tab or Backtab, after the focus
// event; the focus coming back from the closed dialog, from a window activated again or moved
// by the program opens none.
TEST_F(ChartParamFrames, HistogramWidthOpensOnTheUsersFocusOnly) {
  TQuarloPtr<TGClass_XAxisHistogram> axis = TGClass_XAxisHistogram::CreateRoot();
  LoadFormFixture(*axis, QStringLiteral("TGClass_XAxisHistogram"));
  // Set after the form is loaded, so the test does not depend on the type and width saved in it.
  axis->SetIntervalType(QXHis_Width);
  axis->SetIntervalWidth(0.5);
  auto frame = MakeFrame<TGfrm_XAxisHistogram>(axis.get(), "TGfrm_XAxisHistogram");
  ExpectDialogOnUsersFocusOnly(frame->tbx_IntervalWidth);
  EXPECT_DOUBLE_EQ(axis->IntervalWidth(), 0.5);
}

TEST_F(ChartParamFrames, HistogramClasses) {
  TQuarloPtr<TGClass_XAxisHistogram> axis = TGClass_XAxisHistogram::CreateRoot();
  LoadFormFixture(*axis, QStringLiteral("TGClass_XAxisHistogram"));
  axis->SetIntervalType(QXHis_Auto);
  auto frame = MakeFrame<TGfrm_XAxisHistogram>(axis.get(), "TGfrm_XAxisHistogram");
  EXPECT_TRUE(frame->cbx_IntervalAuto->isChecked());
  EXPECT_FALSE(frame->tbx_SigDecimals->isEnabled());
  // The box starts checked, so this click switches the automatic off. The type falls to the fixed
  // width, not to the class count, which is why only the width box becomes enabled.
  frame->cbx_IntervalAuto->click();
  EXPECT_EQ(axis->IntervalType(), QXHis_Width);
  EXPECT_TRUE(frame->rbt_IntervalWidth->isChecked());
  EXPECT_TRUE(frame->tbx_IntervalWidth->isEnabled());
  EXPECT_FALSE(frame->tbx_IntervalCount->isEnabled());
  EXPECT_TRUE(Host.Codes().isEmpty()) << "switching the automatic classes off posts nothing";
  frame->cbx_IntervalAuto->click();
  EXPECT_EQ(axis->IntervalType(), QXHis_Auto);
  EXPECT_EQ(Host.Codes(), QList<qint64>{371});
  Host.Clear();
  // These values go straight to the object, past the frame, so SetupEdits has to run again before
  // anything is typed. 0.125 needs exactly three decimals; with one decimal it becomes 0.1.
  axis->SetIntervalType(QXHis_Width);
  axis->SetIntervalWidth(0.125);
  axis->SetSigDecimals(3);
  frame->SetupEdits();
  Type(frame->tbx_SigDecimals, QStringLiteral("1"));
  EXPECT_EQ(axis->SigDecimals(), 1);
  EXPECT_NEAR(axis->IntervalWidth(), 0.1, 1e-12) << "the width is rounded to one decimal at once";
  // One entry changes both the decimals and the width, yet posts a single code.
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
  // 300 does not fit a byte and would wrap to 44 (300 - 256); it is held at 255 instead.
  Type(frame->tbx_SigDecimals, QStringLiteral("300"));
  EXPECT_EQ(axis->SigDecimals(), 255) << "the byte never wraps";
}

TEST_F(ChartParamFrames, RegressionResultLists) {
  TQuarloPtr<TGClass_QXTimeLineRegression> regression = TGClass_QXTimeLineRegression::CreateRoot();
  // This result is an item of a regression's collection, whereas the one further down is a root of
  // its own. The frame offers ten text types for the first and four for the second.
  auto* inRegression = AddItemOf<TGClass_RegressionTextResult>(regression->RegressionTextResults());
  LoadFormFixture(*inRegression, QStringLiteral("TGClass_RegressionTextResult"));
  inRegression->SetTextType(rrtt_PValue);
  auto frame = MakeFrame<TGFRM_RegressionTextResult>(inRegression, "TGFRM_RegressionTextResult");
  EXPECT_EQ(frame->CB_TextTypes->count(), 10);
  EXPECT_EQ(frame->CB_TextTypes->currentText(), QStringLiteral("p-value"));
  frame->CB_TextTypes->setCurrentIndex(0);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends the signal itself.
  emit frame->CB_TextTypes->activated(0);
  EXPECT_EQ(inRegression->TextType(), rrtt_RegressionFormula);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  // Without this the 201 just posted would fail the check for no codes inside the next MakeFrame.
  Host.Clear();
  TQuarloPtr<TGClass_RegressionTextResult> fitted = TGClass_RegressionTextResult::CreateRoot();
  fitted->SetTextType(rrtt_FitRSquare);
  auto other = MakeFrame<TGFRM_RegressionTextResult>(fitted.get(), "TGFRM_RegressionTextResult");
  EXPECT_EQ(other->CB_TextTypes->count(), 4) << "the list of a fitted curve";
  EXPECT_EQ(other->CB_TextTypes->currentIndex(), -1) << "a type in neither list selects nothing";
  other->CBClip->click();
  // Compared with the box and not with a fixed value, so the check holds whichever state the box
  // started in.
  EXPECT_EQ(fitted->ClipText(), other->CBClip->isChecked());
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
}

TEST_F(ChartParamFrames, ACancelledFormulaEditor) {
  // Answers the modal formula editor with Cancel. It has to exist before Edt_FormulaEnter is
  // called and stay alive for both frames.
  TModalAnswer cancel([](QDialog& d) {
    ClickCancel(d);
    return d.result();
  });
  TQuarloPtr<TGClass_SingleChartParam> single = TGClass_SingleChartParam::CreateRoot();
  LoadFormFixture(*single, QStringLiteral("TGClass_SingleChartParam"));
  auto f1 = MakeFrame<TGFRM_SingleChartParam>(single.get(), "TGFRM_SingleChartParam");
  const QString formula = single->Formula();
  f1->Edt_FormulaEnter();
  EXPECT_EQ(single->Formula(), formula);
  EXPECT_EQ(Host.Codes(), QList<qint64>{202}) << "the single chart parameter posts 202 all the same";
  Host.Clear();
  TQuarloPtr<TGClass_SchoellerChartParam> schoeller = TGClass_SchoellerChartParam::CreateRoot();
  LoadFormFixture(*schoeller, QStringLiteral("TGClass_SchoellerChartParam"));
  auto f2 = MakeFrame<TGFRM_SchoellerChartParam>(schoeller.get(), "TGFRM_SchoellerChartParam");
  f2->Edt_FormulaEnter();
  EXPECT_TRUE(Host.Codes().isEmpty()) << "the Schoeller parameter posts nothing";
}

// Clicking or tabbing into the read-only formula opens its editor (after the focus event);
// the focus coming back from a window does not.
TEST_F(ChartParamFrames, EnteringTheFormulaOpensItsEditor) {
  int shown = 0;
  TModalAnswer cancel([&](QDialog& d) {
    ++shown;
    ClickCancel(d);
    return d.result();
  });
  TQuarloPtr<TGClass_SingleChartParam> single = TGClass_SingleChartParam::CreateRoot();
  LoadFormFixture(*single, QStringLiteral("TGClass_SingleChartParam"));
  auto f1 = MakeFrame<TGFRM_SingleChartParam>(single.get(), "TGFRM_SingleChartParam");
  TQuarloPtr<TGClass_SchoellerChartParam> schoeller = TGClass_SchoellerChartParam::CreateRoot();
  LoadFormFixture(*schoeller, QStringLiteral("TGClass_SchoellerChartParam"));
  auto f2 = MakeFrame<TGFRM_SchoellerChartParam>(schoeller.get(), "TGFRM_SchoellerChartParam");
  // The expected number of dialogs, kept beside the counted one. For the first edit it goes 1, 2,
  // 2, 2 over the four reasons, and for the second 3, 4, 4, 4.
  int opened = 0;
  for (QWidget* edit : {static_cast<QWidget*>(f1->Edt_Formula), static_cast<QWidget*>(f2->Edt_Formula)})
    for (const auto& [reason, opens] : {std::pair{Qt::MouseFocusReason, true}, {Qt::TabFocusReason, true},
                                        {Qt::ActiveWindowFocusReason, false}, {Qt::OtherFocusReason, false}}) {
      QFocusEvent focus(QEvent::FocusIn, reason);
      // The event is delivered directly, with the reason chosen here, so the test needs neither an
      // active window nor real focus.
      QCoreApplication::sendEvent(edit, &focus);
      EXPECT_EQ(shown, opened) << "not inside the focus event";
      // The opening is only posted by the focus event; this runs it. The expected count is raised
      // between the two checks, so a dialog that opens too early fails the first and a missing one
      // the second.
      RunPosted();
      if (opens) ++opened;
      EXPECT_EQ(shown, opened) << edit->parentWidget()->objectName().toStdString() << int(reason);
    }
}

TEST_F(ChartParamFrames, SingleChartParameterLegend) {
  TQuarloPtr<TGClass_SingleChartParam> p = TGClass_SingleChartParam::CreateRoot();
  auto frame = MakeFrame<TGFRM_SingleChartParam>(p.get(), "TGFRM_SingleChartParam");
  // Setting the text is enough to store the title; no leaving of the field is simulated.
  frame->Edt_ShowName->setText(QStringLiteral("Nitrate"));
  EXPECT_EQ(p->Title(), QStringLiteral("Nitrate"));
  frame->cbx_ShowValue->click();
  EXPECT_EQ(p->LegendShowValue(), frame->cbx_ShowValue->isChecked());
  Type(frame->txt_LegendValueDigit, QStringLiteral("3"));
  EXPECT_EQ(p->LegendValueDigits(), 3);
  // 4000 would wrap to 160 in a byte; it is held at 255 and still posts its code.
  Type(frame->txt_LegendValueDigit, QStringLiteral("4000"));
  EXPECT_EQ(p->LegendValueDigits(), 255) << "the byte never wraps";
  // Host is not cleared during this test, so the list is the whole sequence: the title, the value
  // switch, then one 203 for each of the two digit entries.
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 291, 203, 203}));
}

TEST_F(ChartParamFrames, Pictures) {
  TQuarloPtr<TGClass_XAxisHistogram> axis = TGClass_XAxisHistogram::CreateRoot();
  axis->SetIntervalType(QXHis_Width);
  axis->SetIntervalWidth(2.5);
  TQuarloPtr<TGClass_RegressionTextResult> result = TGClass_RegressionTextResult::CreateRoot();
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // Set before the frames are made, so that they are built in the language their picture is
    // named after.
    UserLanguage = language;
    const QString s = QLatin1String(suffix);
    auto f1 = MakeFrame<TGfrm_XAxisHistogram>(axis.get(), "TGfrm_XAxisHistogram");
    EXPECT_FALSE(SaveTestPicture(*f1, QStringLiteral("TGfrm_XAxisHistogram_") + s).isEmpty());
    auto f2 = MakeFrame<TGFRM_RegressionTextResult>(result.get(), "TGFRM_RegressionTextResult");
    EXPECT_FALSE(SaveTestPicture(*f2, QStringLiteral("TGFRM_RegressionTextResult_") + s).isEmpty());
    TQuarloPtr<TGClass_SingleChartParam> single = TGClass_SingleChartParam::CreateRoot();
    auto f3 = MakeFrame<TGFRM_SingleChartParam>(single.get(), "TGFRM_SingleChartParam");
    // Switched on only after MakeFrame, whose checks therefore cover the ordinary filling and not
    // the help display.
    f3->SetHelpCtrlClassMode(true);
    EXPECT_FALSE(SaveTestPicture(*f3, QStringLiteral("TGFRM_SingleChartParam_") + s).isEmpty());
    TQuarloPtr<TGClass_SchoellerChartParam> schoeller = TGClass_SchoellerChartParam::CreateRoot();
    auto f4 = MakeFrame<TGFRM_SchoellerChartParam>(schoeller.get(), "TGFRM_SchoellerChartParam");
    EXPECT_FALSE(SaveTestPicture(*f4, QStringLiteral("TGFRM_SchoellerChartParam_") + s).isEmpty());
  }
}

}  // namespace
