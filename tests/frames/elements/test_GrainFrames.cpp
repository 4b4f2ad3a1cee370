// The frames of a grain-size analysis itself, its chart setup, additional values and curve
// type: found through the registry, filled from stored forms without writing, the kind of
// analysis with its questions, the dates, the configuration lists with their extra entry, the
// grain-group rule, and the change codes (202 for the curve type, 0 for every grain edit).
#include <gtest/gtest.h>

#include <QDateTimeEdit>

#include "GrainFrameTestSupport.h"
#include "base/EXT_EXC.h"
#include "frames/elements/FRM_GrainFrames.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "platform/DateTime.h"
#include "ui/Quarlo.EditControls.h"

using namespace grain_frames_test;

namespace {

class GrainMainFrame : public GrainFrameTest {
 protected:
  std::unique_ptr<TGFRM_GrainMain> Frame() {
    return MakeRegisteredFrame<TGFRM_GrainMain>(Main.get(), nullptr, "TGFRM_GrainMain", Host);
  }
  static void Choose(TGFRM_GrainMain& F, int Index) {
    F.ddl_AnalysisType->setCurrentIndex(Index);
    F.ddl_AnalysisTypeChange();
  }
};

class GrainSetupFrames : public GrainFrameTest {
 protected:
  TGClass_GrainChartSetup* ChartSetup() { return Main->GrainChartSetup(); }
  TGClass_GrainAddon* Addon() { return Main->GrainAddon(); }
  std::unique_ptr<TGFRM_GrainChartSetup> SetupFrame() {
    return MakeRegisteredFrame<TGFRM_GrainChartSetup>(ChartSetup(), nullptr, "TGFRM_GrainChartSetup", Host);
  }
  std::unique_ptr<TGFRM_GrainAddon> AddonFrame() {
    return MakeRegisteredFrame<TGFRM_GrainAddon>(Addon(), nullptr, "TGFRM_GrainAddon", Host);
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Locales, GrainMainFrame, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "German" : "English"; });
INSTANTIATE_TEST_SUITE_P(Locales, GrainSetupFrames, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "German" : "English"; });

// --- the analysis ------------------------------------------------------------------------------------

TEST_P(GrainMainFrame, FilledFromItsStoredFormWritesNothing) {
  LoadFormFixture(*Main, QStringLiteral("TGClass_GrainMain"));
  const QByteArray before = Main->SaveQuarloClassToBytes();
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(f->tbx_Number->text(), Main->Number());
  EXPECT_EQ(f->mem_Comment->toPlainText(), Main->Comment());
  EXPECT_EQ(f->ddl_AnalysisType->currentIndex(), -1) << "the stored kind 3 is none of the list";
  EXPECT_TRUE(f->cbx_PreSieve->isChecked());
  if (!GetParam()) {
    f->resize(f->FramePanel->size());
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_GrainMain")).isEmpty());
  }
}

// Sieve to combined asks nothing and keeps the sieve data; combined to sieve asks 5328: Cancel
// keeps all, OK resets the hydrometer analysis.
TEST_P(GrainMainFrame, ChangingTheKindOfAnalysis) {
  Main->FilterAnalysis()->SetProbeWeight(20);
  Main->AlluviumAnalysis()->SetGrainDensity(2.65);
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ddl_AnalysisType->currentIndex(), 0);
  Choose(*f, 2);
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_EQ(Main->AnalysisType(), an_Combined);
  EXPECT_DOUBLE_EQ(Main->FilterAnalysis()->ProbeWeight(), 20);
  EXPECT_TRUE(f->cbx_FilterPortion->isVisibleTo(f.get()));
  EXPECT_EQ(f->cbx_FilterPortion->text(), ResStr(5369));
  ExpectOnlyPlainCodes();

  Dialogs.MessageAnswers = {mrCancel};
  Choose(*f, 0);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(3189));
  EXPECT_EQ(Main->AnalysisType(), an_Combined);
  EXPECT_EQ(f->ddl_AnalysisType->currentIndex(), 2);
  EXPECT_DOUBLE_EQ(Main->AlluviumAnalysis()->GrainDensity(), 2.65);
  Dialogs.MessageAnswers = {mrOk};
  Choose(*f, 0);
  EXPECT_EQ(Main->AnalysisType(), an_Filter);
  EXPECT_DOUBLE_EQ(Main->AlluviumAnalysis()->GrainDensity(), 0);
  EXPECT_DOUBLE_EQ(Main->FilterAnalysis()->ProbeWeight(), 20);
}

// In a combined analysis the check box is the Koehn analysis: checking it asks 5328 and resets the
// hydrometer analysis; unchecking asks 5380 and resets the Koehn analysis; Cancel keeps Koehn.
TEST_P(GrainMainFrame, KoehnAnalysisSwitch) {
  Main->SetAnalysisType(an_Combined);
  Main->AlluviumAnalysis()->SetGrainDensity(2.65);
  Main->KoehnAnalysis()->SetNetWeight(5);
  auto f = Frame();
  ASSERT_TRUE(f);
  ASSERT_FALSE(f->cbx_FilterPortion->isChecked());
  Dialogs.MessageAnswers = {mrCancel};
  f->cbx_FilterPortion->click();
  EXPECT_EQ(Main->Koehn(), 0);
  EXPECT_FALSE(f->cbx_FilterPortion->isChecked());
  EXPECT_DOUBLE_EQ(Main->AlluviumAnalysis()->GrainDensity(), 2.65);
  Dialogs.MessageAnswers = {mrOk};
  f->cbx_FilterPortion->click();
  EXPECT_EQ(Main->Koehn(), 1);
  EXPECT_DOUBLE_EQ(Main->AlluviumAnalysis()->GrainDensity(), 0);
  Dialogs.MessageAnswers = {mrOk};
  f->cbx_FilterPortion->click();
  EXPECT_EQ(Main->Koehn(), 0);
  EXPECT_DOUBLE_EQ(Main->KoehnAnalysis()->NetWeight(), 0);
  ASSERT_EQ(Dialogs.Messages.size(), 3);
  ExpectOnlyPlainCodes();
}

// "Carried out on" 10:15:42 is stored as 10:15:00 and, for a hydrometer analysis, becomes its
// start time; 0 shows an empty picker that opens no calendar.
TEST_P(GrainMainFrame, CarriedOutOn) {
  Main->SetAnalysisType(an_Areometer);
  Main->SetCompleted(0);
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->dtp_Completed->text().trimmed().isEmpty());
  EXPECT_FALSE(f->dtp_Completed->calendarPopup());
  EXPECT_TRUE(f->dtp_ExtractionDate->calendarPopup());
  f->dtp_Completed->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 15, 42)));
  const TDateTime expected = QDateTimeToDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 15, 0)));
  EXPECT_NEAR(Main->Completed(), expected, 1e-9);
  EXPECT_NEAR(Main->AlluviumAnalysis()->StartTime(), expected, 1e-9);
  EXPECT_TRUE(f->dtp_Completed->calendarPopup());
  ExpectOnlyPlainCodes();
}

// The texts are written together; the list of fractions without a rule raises 5345 and keeps them.
TEST_P(GrainMainFrame, TextsAndTheListOfFractions) {
  auto f = Frame();
  ASSERT_TRUE(f);
  f->mem_Comment->setPlainText(QStringLiteral("dry sample"));
  f->tbx_Number->setText(QStringLiteral("K-17"));
  emit f->tbx_Number->textEdited(f->tbx_Number->text());
  EXPECT_EQ(Main->Number(), QStringLiteral("K-17"));
  EXPECT_EQ(Main->Comment(), QStringLiteral("dry sample"));
  ExpectOnlyPlainCodes();
  Main->SetRates(QString());
  EXPECT_THROW(f->RatesButtonClick(), EQuarloError);
  EXPECT_TRUE(Main->Rates().isEmpty());
}

// --- the chart setup and the curve type ------------------------------------------------------------------

TEST_P(GrainSetupFrames, ChartSetupFilledFromItsStoredFormWritesNothing) {
  LoadFormFixture(*ChartSetup(), QStringLiteral("TGClass_GrainChartSetup"));
  const QByteArray before = Main->SaveQuarloClassToBytes();
  auto f = SetupFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(f->PolyCurveFrame->GetPropertyClassObject(), ChartSetup()->PolyCurve());
  // The stored rule and area set are missing from the configuration: extra, selected last entries.
  EXPECT_EQ(f->ddl_Regulation->count(), 3);
  EXPECT_EQ(f->ddl_Regulation->currentIndex(), 2);
  EXPECT_EQ(f->ddl_Regulation->currentText(), ChartSetup()->Ident()->Name());
  EXPECT_EQ(f->ddl_CurveAreas->currentIndex(), 2);
  f->SetupEdits();
  EXPECT_EQ(f->ddl_Regulation->count(), 3);
  // Choosing the extra entries is no index into the configuration: nothing changes.
  f->ddl_RegulationChange();
  f->ddl_CurveAreasChange();
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // A configured rule is copied whole and the extra entry goes.
  f->ddl_Regulation->setCurrentIndex(1);
  f->ddl_RegulationChange();
  EXPECT_EQ(ChartSetup()->Ident()->Name(), QStringLiteral("EN ISO 14688"));
  EXPECT_EQ(f->ddl_Regulation->count(), 2);
  ExpectOnlyPlainCodes();
  if (!GetParam()) {
    f->resize(f->FramePanel->size());
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_GrainChartSetup")).isEmpty());
  }
}

// ShowCurveAreas 2 shows unchecked and is rewritten as 0; unchecking resets the area set.
TEST_P(GrainSetupFrames, AreaCurvesSwitch) {
  ChartSetup()->SetShowCurveAreas(2);
  auto f = SetupFrame();
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->cbx_ShowCurveAreas->isChecked());
  EXPECT_FALSE(f->ddl_CurveAreas->isEnabled());
  EXPECT_EQ(ChartSetup()->ShowCurveAreas(), 0);
  f->cbx_ShowCurveAreas->click();
  EXPECT_EQ(ChartSetup()->ShowCurveAreas(), 1);
  EXPECT_TRUE(f->ddl_CurveAreas->isEnabled());
  f->ddl_CurveAreas->setCurrentIndex(0);
  f->ddl_CurveAreasChange();
  EXPECT_EQ(ChartSetup()->CurveAreas()->Name(), QStringLiteral("Filter gravel"));
  f->cbx_ShowCurveAreas->click();
  EXPECT_EQ(ChartSetup()->ShowCurveAreas(), 0);
  EXPECT_TRUE(ChartSetup()->CurveAreas()->Name().isEmpty());
  ExpectOnlyPlainCodes();
}

// The curve type posts 202 after each edit; the quality is enabled only for a non-linear curve.
TEST_P(GrainSetupFrames, CurveTypePosts202) {
  TGClass_PolyCurve* curve = ChartSetup()->PolyCurve();
  LoadFormFixture(*curve, QStringLiteral("TGClass_PolyCurve"));
  const QByteArray before = curve->SaveQuarloClassToBytes();
  auto f = MakeRegisteredFrame<TGFRM_PolyCurve>(curve, nullptr, "TGFRM_PolyCurve", Host);
  ASSERT_TRUE(f);
  EXPECT_EQ(curve->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  f->ddl_CurveType->setCurrentIndex(0);
  f->ddl_CurveTypeChange();
  EXPECT_EQ(curve->PolyCurveType(), tgpdt_linear);
  EXPECT_FALSE(f->EDQ->isEnabled());
  f->ddl_CurveType->setCurrentIndex(1);
  f->ddl_CurveTypeChange();
  EXPECT_EQ(curve->PolyCurveType(), tgpdt_spline);
  EXPECT_TRUE(f->EDQ->isEnabled());
  Type(f->EDQ, QStringLiteral("17"));
  EXPECT_EQ(curve->SplineQuality(), 17);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{202, 202, 202}));
}

// --- the additional values ------------------------------------------------------------------------------------

TEST_P(GrainSetupFrames, AddonFilledFromItsStoredFormWritesNothing) {
  LoadFormFixture(*Addon(), QStringLiteral("TGClass_GrainAddon"));
  const QByteArray before = Main->SaveQuarloClassToBytes();
  auto f = AddonFrame();
  ASSERT_TRUE(f);
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(f->tbx_Dg->text(), Num("-3.25"));
  EXPECT_EQ(f->ddl_Korngrp->currentText(), Addon()->Korngrp());
  if (!GetParam()) {
    f->resize(f->FramePanel->size());
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_GrainAddon")).isEmpty());
  }
}

// The grain group of Ds = Dg × Fg: the last group whose lower bound lies strictly below Ds; Ds 0.4
// leaves the group. The boxes read numbers in the user's format; a text that is none keeps Dg.
TEST_P(GrainSetupFrames, GrainGroupRule) {
  auto f = AddonFrame();
  ASSERT_TRUE(f);
  f->tbx_Fg->setText(Num("1"));
  f->tbx_FgChange();
  Addon()->SetKorngrp(QStringLiteral("as before"));
  const struct {
    const char* Dg;
    const char* Group;
  } cases[] = {{"0.4", "as before"}, {"0.41", "0,4 - 0,8"}, {"2.0", "1,0 - 2,0"}, {"40", "16,0 - 31,5"}};
  for (const auto& c : cases) {
    f->tbx_Dg->setText(Num(c.Dg));
    f->tbx_DgChange();
    EXPECT_EQ(Addon()->Korngrp(), QLatin1String(c.Group)) << c.Dg;
  }
  EXPECT_DOUBLE_EQ(Addon()->Ds(), 40);
  EXPECT_EQ(f->tbx_Ds->text(), Num("40"));
  f->tbx_Dg->setText(QStringLiteral("four"));
  f->tbx_DgChange();
  EXPECT_DOUBLE_EQ(Addon()->Dg(), 40);
  EXPECT_EQ(f->tbx_Dg->text(), Num("40.00"));
  ExpectOnlyPlainCodes();
}

// The help pictures: every grain and column frame made without an object fills its sample values
// in help mode, writes nothing and posts nothing.
TEST_P(GrainSetupFrames, HelpModeWithoutAnObject) {
  for (auto family : {&GrainFrames, &ColumnFrames}) {
    qsizetype count = 0;
    const TElementFrameEntry* rows = family(count);
    for (qsizetype i = 0; i < count; ++i) {
      std::unique_ptr<TQ3PropertyFrame> frame(rows[i].FrameClass()->Create(nullptr));
      frame->SetHelpCtrlClassMode(true);
      frame->SetupEdits();
      EXPECT_TRUE(Host.Codes().isEmpty()) << rows[i].Name;
    }
  }
}

// Dg recomputed by its button asks 5447 first when the box holds a value; No keeps Dg.
TEST_P(GrainSetupFrames, RecomputingDgAsksFirst) {
  Addon()->SetDg(1.5);
  auto f = AddonFrame();
  ASSERT_TRUE(f);
  Dialogs.MessageAnswers = {mrNo};
  f->DgButtonClick();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(5678));
  EXPECT_DOUBLE_EQ(Addon()->Dg(), 1.5);
  EXPECT_TRUE(Host.Codes().isEmpty());
}
