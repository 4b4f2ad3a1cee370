// The sieve and hydrometer analysis frames: found through the registry, filled from stored
// forms without writing, the weights, shares and losses they derive (in the user's number
// format), the sieve sets and hydrometers chosen from the configuration, the grids, and
// every edit reported to the host as the plain change code 0.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <cmath>

#include "GrainFrameTestSupport.h"
#include "frames/elements/FRM_GrainAnalysisFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include <QFocusEvent>
#include "platform/DateTime.h"
#include "tables/TG_Table.h"
#include "ui/Quarlo.EditControls.h"

using namespace grain_frames_test;

namespace {

class SieveFrame : public GrainFrameTest {
 protected:
  TGClass_GrainFilterAnalysis* Sieve() { return Main->FilterAnalysis(); }
  std::unique_ptr<TGFRM_GrainFilterAnalysis> Frame() {
    return MakeRegisteredFrame<TGFRM_GrainFilterAnalysis>(Sieve(), nullptr, "TGFRM_GrainFilterAnalysis", Host);
  }
  // Chooses the list entry as a user does.
  static void Choose(TGFRM_GrainFilterAnalysis& F, int Index) {
    F.ddl_FilterSets->setCurrentIndex(Index);
    F.ddl_FilterSetsChange();
  }
};

class HydrometerFrame : public GrainFrameTest {
 protected:
  TGClass_GrainAlluviumAnalysis* Hydro() { return Main->AlluviumAnalysis(); }
  std::unique_ptr<TGFRM_GrainAlluviumAnalysis> Frame() {
    return MakeRegisteredFrame<TGFRM_GrainAlluviumAnalysis>(Hydro(), nullptr, "TGFRM_GrainAlluviumAnalysis", Host);
  }
  static void Enter(TGFRM_GrainAlluviumAnalysis& F, TQuarloSpinEdit* E, const char* Text) {
    E->setText(Num(Text));
    F.CalcMass(E);
  }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Locales, SieveFrame, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "German" : "English"; });
INSTANTIATE_TEST_SUITE_P(Locales, HydrometerFrame, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "German" : "English"; });

// The grid's column captions that its header cuts: wrapped at their section's width, a
// caption must fit the section (no word wider than it) and the header's height.
static QStringList CutColumnCaptions(QTableView* AView) {
  QStringList out;
  QHeaderView* header = AView->horizontalHeader();
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  const QFontMetrics metrics(header->font());
  const int height = std::max(header->minimumHeight(), header->sizeHint().height());
  for (int c = 0; c < header->count(); ++c) {
    const QString caption = AView->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int width = header->sectionSize(c) - 2 * margin;
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, width, 10000), int(Qt::AlignCenter | Qt::TextWordWrap), caption);
    if (wrapped.width() > width || wrapped.height() > height - 2 * margin) out << caption;
  }
  return out;
}

// --- the sieve analysis -----------------------------------------------------------------------

// The stored form: filling writes and posts nothing; the stored set the configuration lacks is
// an extra, selected last entry, and choosing it changes nothing (it is no index into the
// configuration's sets). The picture of the frame.
TEST_P(SieveFrame, FilledFromItsStoredFormWritesNothing) {
  LoadFormFixture(*Sieve(), QStringLiteral("TGClass_GrainFilterAnalysis"));
  const QByteArray before = Main->SaveQuarloClassToBytes();
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  ASSERT_EQ(f->ddl_FilterSets->count(), 3);
  EXPECT_EQ(f->ddl_FilterSets->currentIndex(), 2);
  EXPECT_EQ(f->ddl_FilterSets->currentText(), Sieve()->FilterSet()->FilterSetName());
  EXPECT_EQ(f->GridModel->rowCount(), 1);
  EXPECT_EQ(CutColumnCaptions(f->QuarloCxGrid), QStringList());
  EXPECT_EQ(f->tbx_Loss->text(), Num("-8.25"));  // the stored loss until one can be computed
  f->SetupEdits();
  EXPECT_EQ(f->ddl_FilterSets->count(), 3) << "set up twice, the extra entry is there once";
  Choose(*f, 2);
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  if (!GetParam()) {
    f->resize(f->FramePanel->size());
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_GrainFilterAnalysis")).isEmpty());
  }
}

// Wet mass 23 g at 10 %: the dry weight 20.909… g, which is then read-only; every edit reaches
// the host as code 0.
TEST_P(SieveFrame, WetMassGivesTheDryWeight) {
  auto f = Frame();
  ASSERT_TRUE(f);
  Type(f->tbx_WetWeight, Num("23"));
  Type(f->tbx_WetPercent, Num("10"));
  EXPECT_NEAR(Sieve()->ProbeWeight(), 23 / 1.1, 1e-12);
  EXPECT_EQ(f->tbx_ProbeWeight->text(), Num("20.91"));
  EXPECT_TRUE(f->tbx_ProbeWeight->ReadOnly());
  EXPECT_DOUBLE_EQ(Sieve()->WetWeight(), 23);
  EXPECT_DOUBLE_EQ(Sieve()->WetPercent(), 10);
  ExpectOnlyPlainCodes();
  // A wet mass whose dry mass would be below the initial weight is refused.
  Type(f->tbx_NetWeight, Num("20"));
  Host.Clear();
  Type(f->tbx_WetWeight, Num("21"));
  EXPECT_DOUBLE_EQ(Sieve()->WetWeight(), 23);
  EXPECT_EQ(f->tbx_WetWeight->text(), Num("23.00"));
}

// Dry 20.7 g, initial 13 g: fine fraction 7.7 g, shares 62.80 % and 37.20 %; an initial weight
// above the dry weight is refused and shown back.
TEST_P(SieveFrame, InitialWeightGivesTheFineFraction) {
  auto f = Frame();
  ASSERT_TRUE(f);
  Type(f->tbx_ProbeWeight, Num("20.7"));
  Type(f->tbx_NetWeight, Num("13"));
  EXPECT_NEAR(Sieve()->PortionWeight(), 7.7, 1e-12);
  EXPECT_EQ(f->tbx_PortionWeight->text(), Num("7.70"));
  EXPECT_EQ(f->tbx_NetWeightPercent->text(), Num("62.80"));
  EXPECT_EQ(f->tbx_PortionWeightPercent->text(), Num("37.20"));
  ExpectOnlyPlainCodes();
  Type(f->tbx_NetWeight, Num("21"));
  EXPECT_DOUBLE_EQ(Sieve()->NetWeight(), 13);
  EXPECT_EQ(f->tbx_NetWeight->text(), Num("13.00"));
}

// A set of n sieves gives n + 1 rows, coarsest first, the last the pan of diameter 0; changing a
// stored set asks 5414 and Cancel keeps it; an initial weight equal to the dry weight takes the
// fine fraction from the pan.
TEST_P(SieveFrame, ChoosingASieveSet) {
  auto f = Frame();
  ASSERT_TRUE(f);
  Choose(*f, 0);
  EXPECT_TRUE(Dialogs.Messages.isEmpty()) << "no set was stored: nothing to ask";
  ASSERT_EQ(f->GridModel->rowCount(), 5);
  EXPECT_EQ(Sieve()->FilterSet()->FilterSetName(), QStringLiteral("Coarse"));
  QList<double> diameters;
  for (TGClass_GrainFilter* s : ItemsOf<TGClass_GrainFilter>(Sieve()->Filters())) diameters << s->Diameter();
  EXPECT_EQ(diameters, (QList<double>{2, 1, 0.5, 0.063, 0}));
  EXPECT_EQ(f->GridModel->data(f->GridModel->index(1, 0), Qt::DisplayRole).toString(), Num("1.000"));
  ExpectOnlyPlainCodes();

  Dialogs.MessageAnswers = {mrCancel};
  Choose(*f, 1);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(5855));
  EXPECT_EQ(Sieve()->FilterSet()->FilterSetName(), QStringLiteral("Coarse"));
  EXPECT_EQ(f->ddl_FilterSets->currentIndex(), 0);
  Dialogs.MessageAnswers = {mrOk};
  Choose(*f, 1);
  EXPECT_EQ(Sieve()->FilterSet()->FilterSetName(), QStringLiteral("Fine"));
  ASSERT_EQ(f->GridModel->rowCount(), 3);
  EXPECT_EQ(f->GridModel->insertRows(0, 1), false);
  EXPECT_EQ(f->GridModel->rowCount(), 3);

  Type(f->tbx_ProbeWeight, Num("20"));
  ASSERT_TRUE(EditCell(f->GridModel, 2, 1, Num("3")));
  Type(f->tbx_NetWeight, Num("20"));
  EXPECT_DOUBLE_EQ(Sieve()->PortionWeight(), 3);
}

// The cumulative residue column gives the residue on the sieve; residual 12.5 g of 13 g with a
// fine fraction of 7.7 g: a loss of 0.5 g and 2.415… %, which asks 5330 on leaving; a loss of
// exactly 1 % does not ask.
TEST_P(SieveFrame, SievingLoss) {
  auto f = Frame();
  ASSERT_TRUE(f);
  Choose(*f, 1);
  Type(f->tbx_ProbeWeight, Num("20.7"));
  Type(f->tbx_NetWeight, Num("13"));
  EXPECT_EQ(f->tbx_Loss->text(), Num("0.00"));
  ASSERT_TRUE(EditCell(f->GridModel, 0, 1, Num("10")));
  ASSERT_TRUE(EditCell(f->GridModel, 1, 2, Num("12")));  // cumulative: 2 g on the second sieve
  EXPECT_DOUBLE_EQ(Sieve()->Filters()->Filter(1)->Remainder(), 2);
  ASSERT_TRUE(EditCell(f->GridModel, 2, 1, Num("0.5")));
  EXPECT_DOUBLE_EQ(Sieve()->Remainder(), 12.5);
  EXPECT_NEAR(f->ShownLoss(), 0.5, 1e-12);
  EXPECT_NEAR(f->ShownLossPercent(), 0.5 * 100 / 20.7, 1e-12);
  EXPECT_EQ(f->tbx_LossPercent->text(), Num("2.42"));
  EXPECT_NEAR(Sieve()->Loss(), 0.5, 1e-12);
  EXPECT_FALSE(EditCell(f->GridModel, 0, 3, Num("5"))) << "the share columns are computed";
  ExpectOnlyPlainCodes();

  Dialogs.MessageAnswers = {mrNo};
  EXPECT_FALSE(f->FrameIsValid(true));
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(3189));
  Dialogs.MessageAnswers = {mrYes};
  EXPECT_TRUE(f->FrameIsValid(true));

  EXPECT_FALSE(EditCell(f->GridModel, 0, 1, Num("1"))) << "a valid frame left the data-edit mode";

  // Entered again: 49.5 g of 50 g, exactly 1 %.
  f->SetPropertyClassObject(Sieve(), &Host.Handler);
  f->SetupEdits();
  Dialogs.Messages.clear();
  Type(f->tbx_ProbeWeight, Num("50"));
  Type(f->tbx_NetWeight, Num("50"));
  ASSERT_TRUE(EditCell(f->GridModel, 0, 1, Num("49.5")));
  ASSERT_TRUE(EditCell(f->GridModel, 1, 1, Num("0")));
  ASSERT_TRUE(EditCell(f->GridModel, 2, 1, Num("0")));
  EXPECT_DOUBLE_EQ(f->ShownLossPercent(), 1);
  EXPECT_TRUE(f->FrameIsValid(true));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// More residue than initial weight is a negative loss: leaving the frame is refused with 5327.
TEST_P(SieveFrame, NegativeLossBlocksLeaving) {
  auto f = Frame();
  ASSERT_TRUE(f);
  Choose(*f, 1);
  Type(f->tbx_ProbeWeight, Num("20"));
  Type(f->tbx_NetWeight, Num("13"));
  ASSERT_TRUE(EditCell(f->GridModel, 0, 1, Num("14")));
  EXPECT_NEAR(f->ShownLoss(), -1, 1e-12);
  EXPECT_FALSE(f->FrameIsValid(true));
  ASSERT_FALSE(Dialogs.Messages.isEmpty());
  EXPECT_TRUE(Dialogs.Messages.last().Text.simplified().startsWith(ResStr(5327).simplified().left(20)));
}

// Zero weights give no share and no loss percentage: never NaN or infinity in a box or a property.
TEST_P(SieveFrame, ZeroWeightsGiveNoShares) {
  Sieve()->SetNetWeight(5);
  Sieve()->SetPortionWeight(-5);
  Sieve()->SetRemainder(3);
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->tbx_LossPercent->text().isEmpty());
  EXPECT_TRUE(f->tbx_PortionWeightPercent->text().isEmpty());
  EXPECT_TRUE(f->tbx_NetWeightPercent->text().isEmpty());
  for (TQuarloEdit* e : {f->tbx_Loss, f->tbx_LossPercent, f->tbx_PortionWeightPercent, f->tbx_NetWeightPercent}) {
    EXPECT_FALSE(e->text().contains(QLatin1String("nan"), Qt::CaseInsensitive)) << e->objectName().toStdString();
    EXPECT_FALSE(e->text().contains(QLatin1String("inf"), Qt::CaseInsensitive)) << e->objectName().toStdString();
  }
  EXPECT_TRUE(std::isfinite(Sieve()->Loss()));
  EXPECT_TRUE(f->FrameIsValid(true));
}

// A set whose smallest sieve is finer than the coarsest sieve of the Koehn analysis is refused
// with 5373 and changes nothing.
TEST_P(SieveFrame, SetFinerThanTheKoehnAnalysisIsRefused) {
  Main->SetAnalysisType(an_Combined);
  Main->SetKoehn(1);
  auto* koehnSet = AddItem<TGClass_GrainConfFilterSet>(Conf->KoehnSets());
  koehnSet->Filters()->FreeAll();
  AddItem<TGClass_GrainConfFilter>(koehnSet->Filters())->SetFilterDiameter(0.5);
  Main->KoehnAnalysis()->FilterSet()->TakeOver(*koehnSet);
  auto f = Frame();
  ASSERT_TRUE(f);
  const QByteArray before = Main->SaveQuarloClassToBytes();
  Choose(*f, 1);
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Dialogs.Messages[0].Caption, ResStr(2787));
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(f->ddl_FilterSets->currentIndex(), -1);
  EXPECT_TRUE(Host.Codes().isEmpty());
  Choose(*f, 0);  // "Coarse" ends with 0.063 too
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
}

// In a combined analysis whose hydrometer analysis uses the sieved sample, a new dry weight
// reaches the hydrometer analysis (its dry mass and its mass under water) as soon as the fine
// fraction shown changes; otherwise the hydrometer analysis keeps its own masses.
TEST_P(SieveFrame, NewDryWeightReachesTheHydrometerOfTheSameSample) {
  Main->SetAnalysisType(an_Combined);
  TGClass_GrainAlluviumAnalysis* h = Main->AlluviumAnalysis();
  h->SetSingleProbe(1);
  h->SetGrainDensity(2.5);
  h->SetMd(1);
  auto f = Frame();
  ASSERT_TRUE(f);
  Type(f->tbx_ProbeWeight, Num("20.7"));
  Type(f->tbx_NetWeight, Num("13"));
  EXPECT_DOUBLE_EQ(h->Md(), 20.7);
  EXPECT_DOUBLE_EQ(h->Mu(), 20.7 * 1.5 / 2.5);
  ExpectOnlyPlainCodes();
  h->SetSingleProbe(0);
  h->SetMd(1);
  Type(f->tbx_ProbeWeight, Num("30"));
  EXPECT_DOUBLE_EQ(h->Md(), 1);
}

// Entering a weight box opens the number dialog: OK stores the entered number as typed there;
// Cancel stores nothing. The box itself is never typed into.
TEST_P(SieveFrame, WeightsAreEnteredThroughTheNumberDialog) {
  auto f = Frame();
  ASSERT_TRUE(f);
  bool ok = true;
  int shown = 0;
  TModalAnswer answer([&](QDialog& d) {
    ++shown;
    auto& dlg = static_cast<TFRM_Dlg_Number&>(d);
    dlg.EDNumber->setText(Num("20.5"));
    if (ok) ClickOK(dlg);
    else ClickCancel(dlg);
    return d.result();
  });
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(f->tbx_ProbeWeight, &in);
  RunPosted();
  EXPECT_EQ(shown, 1);
  EXPECT_DOUBLE_EQ(Sieve()->ProbeWeight(), 20.5);
  ok = false;
  QCoreApplication::sendEvent(f->tbx_NetWeight, &in);
  RunPosted();
  EXPECT_EQ(shown, 2);
  EXPECT_DOUBLE_EQ(Sieve()->NetWeight(), 0);
}

// A weight box opens the number dialog once for the user's click, Tab or Backtab, after the
// focus event; the focus coming back from the closed dialog, from a window activated again or
// moved by the program opens none, so the dialog does not open itself again.
TEST_P(SieveFrame, AWeightOpensTheDialogOnTheUsersFocusOnly) {
  auto f = Frame();
  ASSERT_TRUE(f);
  const double before = Sieve()->NetWeight();
  for (QWidget* edit : std::initializer_list<QWidget*>{f->tbx_ProbeWeight, f->tbx_NetWeight})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_DOUBLE_EQ(Sieve()->NetWeight(), before);
}

// --- the hydrometer analysis ---------------------------------------------------------------------

TEST_P(HydrometerFrame, FilledFromItsStoredFormWritesNothing) {
  LoadFormFixture(*Hydro(), QStringLiteral("TGClass_GrainAlluviumAnalysis"));
  const QByteArray before = Main->SaveQuarloClassToBytes();
  auto f = Frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // Both stored names are missing from the configuration: extra, selected last entries.
  EXPECT_EQ(f->ddl_Areometers->count(), 3);
  EXPECT_EQ(f->ddl_Areometers->currentIndex(), 2);
  EXPECT_EQ(f->ddl_Dispersions->currentIndex(), 2);
  f->ddl_AreometersChange();
  f->ddl_DispersionsChange();
  EXPECT_EQ(Main->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  // A configured hydrometer is copied whole and the extra entry goes.
  f->ddl_Areometers->setCurrentIndex(1);
  f->ddl_AreometersChange();
  EXPECT_EQ(Hydro()->Hydrometer()->Name(), QStringLiteral("H2"));
  EXPECT_EQ(f->ddl_Areometers->count(), 2);
  ExpectOnlyPlainCodes();
  EXPECT_EQ(f->GridModel->rowCount(), Hydro()->Readings()->Count());
  EXPECT_EQ(CutColumnCaptions(f->QuarloCxGrid), QStringList());
  if (!GetParam()) {
    f->resize(f->FramePanel->size());
    EXPECT_FALSE(SaveTestPicture(*f, QStringLiteral("TGFRM_GrainAlluviumAnalysis")).isEmpty());
  }
}

// Dry: 48 g with container, 8 g container, ρs 2.7 give Md 40 and Mu 25.185…, shown as 25.19.
TEST_P(HydrometerFrame, DryMethod) {
  auto f = Frame();
  ASSERT_TRUE(f);
  f->rbt_Dry->click();
  Enter(*f, f->tbx_GrainDensity, "2.7");
  Enter(*f, f->tbx_DryMassCompl2, "48");
  Enter(*f, f->tbx_Flask2, "8");
  EXPECT_DOUBLE_EQ(Hydro()->Md(), 40);
  EXPECT_NEAR(Hydro()->Mu(), 40 * 1.7 / 2.7, 1e-12);
  EXPECT_EQ(f->cpa_WetSample->text(), Num("25.19"));
  EXPECT_EQ(f->cpa_DrySample->text(), Num("40.00"));
  ExpectOnlyPlainCodes();
  // A container not lighter than the sample is red and stores nothing.
  Enter(*f, f->tbx_Flask2, "48");
  EXPECT_TRUE(GrainSpinIsRed(f->tbx_Flask2));
  EXPECT_DOUBLE_EQ(Hydro()->Flask2(), 8);
}

// A mass box opens the number dialog once for the user's click, Tab or Backtab, after the focus
// event; the focus coming back from the closed dialog, from a window activated again or moved
// by the program opens none.
TEST_P(HydrometerFrame, AMassOpensTheDialogOnTheUsersFocusOnly) {
  auto f = Frame();
  ASSERT_TRUE(f);
  const double before = Hydro()->Flask2();
  for (QWidget* edit : std::initializer_list<QWidget*>{f->tbx_DryMassCompl2, f->tbx_Flask2})
    ExpectDialogOnUsersFocusOnly(edit);
  EXPECT_DOUBLE_EQ(Hydro()->Flask2(), before);
}

// Under water: ρs 1 is red and refused; ρs 2.65 with 130 g and 105 g gives Mu 25 and Md 40.15….
TEST_P(HydrometerFrame, UnderWaterMethod) {
  auto f = Frame();
  ASSERT_TRUE(f);
  f->rbt_UnderWater->click();
  EXPECT_EQ(Hydro()->MassType(), wet);
  EXPECT_TRUE(f->pan_WetMass->isVisibleTo(f.get()));
  f->tbx_WetMassCompl3->setText(Num("130"));
  f->tbx_Flask3->setText(Num("105"));
  Enter(*f, f->tbx_GrainDensity, "1");
  EXPECT_TRUE(GrainSpinIsRed(f->tbx_GrainDensity));
  EXPECT_DOUBLE_EQ(Hydro()->Mu(), 0);
  Enter(*f, f->tbx_GrainDensity, "2.65");
  EXPECT_FALSE(GrainSpinIsRed(f->tbx_GrainDensity));
  EXPECT_DOUBLE_EQ(Hydro()->Mu(), 25);
  EXPECT_NEAR(Hydro()->Md(), 25 * 2.65 / 1.65, 1e-12);
}

// Wet mass: water content 120 is red; with no wet mass with container the entered wet mass of
// the hydrometer fraction is taken as it is.
TEST_P(HydrometerFrame, WetMassMethod) {
  auto f = Frame();
  ASSERT_TRUE(f);
  f->cbx_DryWetMass->click();
  EXPECT_EQ(Hydro()->MassType(), drywet);
  f->tbx_GrainDensity->setText(Num("2.7"));
  f->tbx_WetMass1->setText(Num("30"));
  Enter(*f, f->tbx_Water1, "120");
  EXPECT_TRUE(GrainSpinIsRed(f->tbx_Water1));
  EXPECT_DOUBLE_EQ(Hydro()->Md(), 0);
  Enter(*f, f->tbx_Water1, "20");
  EXPECT_FALSE(GrainSpinIsRed(f->tbx_Water1));
  EXPECT_DOUBLE_EQ(Hydro()->WetMass1(), 30);
  EXPECT_DOUBLE_EQ(Hydro()->Md(), 25);
}

// A single sample of a combined analysis takes Md from the sieve analysis and disables the mass
// controls; outside a combined analysis "Single sample" stores nothing.
TEST_P(HydrometerFrame, SingleSampleOfACombinedAnalysis) {
  Main->FilterAnalysis()->SetProbeWeight(33);
  auto f = Frame();
  ASSERT_TRUE(f);
  f->rbt_SingleProbe->click();
  EXPECT_EQ(Hydro()->SingleProbe(), 0);
  EXPECT_TRUE(f->rbt_MultiProbe->isChecked());
  Main->SetAnalysisType(an_Combined);
  f->SetupEdits();
  f->tbx_GrainDensity->setText(Num("2.5"));
  f->rbt_SingleProbe->click();
  EXPECT_EQ(Hydro()->SingleProbe(), 1);
  EXPECT_DOUBLE_EQ(Hydro()->Md(), 33);
  EXPECT_DOUBLE_EQ(Hydro()->Mu(), 33 * 1.5 / 2.5);
  EXPECT_FALSE(f->tbx_DryMassCompl2->isEnabled());
  EXPECT_FALSE(f->rbt_Dry->isEnabled());
  EXPECT_FALSE(f->cbx_DryWetMass->isEnabled());
}

// A temperature in the first reading goes to the readings within 5 minutes of the start, not to
// one at 5:01; the grid adds no row.
TEST_P(HydrometerFrame, FirstTemperatureHoldsForFiveMinutes) {
  TGClass_GrainAreometers* readings = Hydro()->Readings();
  readings->FreeAll();
  for (double seconds : {30.0, 240.0, 300.0, 301.0}) {
    auto* r = AddItem<TGClass_GrainAreometer>(readings);
    r->SetTimeD(seconds / 86400);
    r->SetTime(Hydro()->StartTime() + seconds / 86400);
  }
  auto f = Frame();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->GridModel->rowCount(), 4);
  ASSERT_TRUE(EditCell(f->GridModel, 0, 6, Num("18.5")));
  QList<double> t;
  for (TGClass_GrainAreometer* r : ItemsOf<TGClass_GrainAreometer>(readings)) t << r->T();
  EXPECT_EQ(t, (QList<double>{18.5, 18.5, 18.5, 0}));
  ASSERT_TRUE(EditCell(f->GridModel, 1, 6, Num("20")));
  EXPECT_DOUBLE_EQ(static_cast<TGClass_GrainAreometer*>(readings->CollectionItemClass(2))->T(), 18.5);
  EXPECT_FALSE(f->GridModel->insertRows(4, 1));
  EXPECT_EQ(f->GridModel->rowCount(), 4);
  EXPECT_EQ(readings->Count(), 4);
  ExpectOnlyPlainCodes();
}

// The start time is the picked date with the picked time of day; the readings' times follow it.
TEST_P(HydrometerFrame, StartTime) {
  TGClass_GrainAreometers* readings = Hydro()->Readings();
  readings->FreeAll();
  auto* r = AddItem<TGClass_GrainAreometer>(readings);
  r->SetTimeD(60.0 / 86400);
  auto f = Frame();
  ASSERT_TRUE(f);
  f->dtp_Date->setDate(QDate(2026, 5, 6));
  f->dtp_Time->setTime(QTime(9, 30));
  const TDateTime start = QDateTimeToDateTime(QDateTime(QDate(2026, 5, 6), QTime(9, 30)));
  EXPECT_NEAR(Hydro()->StartTime(), start, 1e-9);
  EXPECT_NEAR(r->Time(), start + 60.0 / 86400, 1e-9);
  ExpectOnlyPlainCodes();
  // The pickers show the time as hours and minutes, the date as day, month name and year
  // between colons.
  EXPECT_EQ(f->dtp_Time->text(), QStringLiteral("09:30"));
  EXPECT_EQ(f->dtp_Date->text(), QStringLiteral("6:") + f->dtp_Date->locale().monthName(5, QLocale::ShortFormat) +
                                     QStringLiteral(":2026"));
}
