// The placeholders of grain-size legends and reports, and the grid row of a hydrometer reading.
#include <gtest/gtest.h>

#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/grainsize/TG_GrainMacros.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tables/TG_Record.h"

namespace {

// Checks that $%NAME$ placeholders turn into the values of a grain-size analysis, and that a
// hydrometer reading fills the right columns of a record. ReplaceGrainMacros is tested bare with a
// hand-made value list, while the legend and report tests run on the analysis that Analysis()
// fills. A legend is filled in two steps, header values first and curve values second, the second
// working on the texts the first left behind. Language and format settings are global, and
// expected texts such as 0.25 depend on the English ones that SetUp chooses.
class GrainMacros : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    SetFormatSettings(TFormatSettings::English());
  }
  // The format settings outlive a test, so the German ones set by ReportOfACombinedAnalysis would
  // otherwise reach tests outside this fixture.
  void TearDown() override { SetFormatSettings(TFormatSettings::English()); }
};

// The legend macro list as a chart element keeps it: one text per item.
class TLegendTexts : public IQuarloLegendMacros {
 public:
  explicit TLegendTexts(QStringList ATexts) : Texts(std::move(ATexts)) {}
  int LegendMacroCount() const override { return int(Texts.size()); }
  QString LegendText(int AIndex) const override { return Texts.at(AIndex); }
  // The result overwrites the template, so a later replacement step finds only the placeholders
  // the earlier one left standing.
  void SetLegendText(int AIndex, const QString& AText) override { Texts[AIndex] = AText; }
  QStringList Texts;
};

// Days as the whole part and the time as a fraction of a day: 10:15 adds 615/1440. The encoders'
// results are not checked, so the arguments must form a real date and time.
TDateTime At(int y, int mo, int d, int h, int mi) {
  TDateTime date = 0, time = 0;
  TryEncodeDate(y, mo, d, date);
  TryEncodeTime(h, mi, 0, 0, time);
  return date + time;
}

// A header and a curve through d10 0.2 mm and d60 0.8 mm.
TQuarloPtr<TGClass_GrainMain> Analysis() {
  auto m = TGClass_GrainMain::CreateRoot();
  m->SetNumber(QStringLiteral("A-12"));
  m->SetCompleted(At(2024, 3, 5, 10, 15));
  m->SetExtractionDate(At(2024, 2, 29, 8, 0));
  m->SetPerson(QStringLiteral("K. Lehmann"));
  m->SetExtractionType(QStringLiteral("core"));
  m->SetComment(QStringLiteral("wet"));
  m->SetRates(QStringLiteral("S*(60%)"));
  m->SetSoilType(QStringLiteral("sand"));
  m->GrainAddon()->SetDg(0.25);
  // 9.125 is exact in binary and lies midway between two results, so the expected 9.13 pins
  // rounding away from zero; rounding to even would give 9.12.
  m->GrainAddon()->SetFg(9.125);
  m->GrainAddon()->SetDs(1.5);
  m->GrainAddon()->SetKorngrp(QStringLiteral("2"));
  m->GrainAddon()->SetDIN18196(QStringLiteral("SE"));
  // The first pair names its type because the list's type is deduced from it; the bare pairs
  // follow. Between the points the diameter runs linearly with the percentage, which the d values
  // of the report test rely on.
  for (auto [d, p] : {std::pair{0.2, 10.0}, {0.8, 60.0}, {2.0, 100.0}}) m->GrainCalcs()->AddValue(d, p);
  return m;
}

}  // namespace

TEST_F(GrainMacros, Replacement) {
  // The names carry the percent sign but not the dollars. The second value is itself a
  // placeholder, for the case that must not be replaced twice.
  const QList<std::pair<QString, QString>> values = {{QStringLiteral("%GRAINExNr"), QStringLiteral("A-12")},
                                                     {QStringLiteral("%GRAINExPerson"), QStringLiteral("$%GRAINExNr$")}};
  // Names match regardless of case. A dollar that closes no known name stays and may open the next
  // one: in $unknown$%GRAINExNr$ the second dollar belongs to the placeholder, so $unknown remains
  // and A-12 follows it directly.
  struct Case { const char *Text, *Want; } cases[] = {
      {"No. $%grainexnr$", "No. A-12"},
      {"$%GRAINEXNR$/$%GRAINExNr$", "A-12/A-12"},
      {"%GRAINExNr without dollars", "%GRAINExNr without dollars"},
      {"$$%GRAINExNr$$", "$A-12$"},
      {"$unknown$%GRAINExNr$", "$unknownA-12"},
      {"a $ b", "a $ b"},
      {"$%GRAINExNr", "$%GRAINExNr"},
      // A value is not searched again for placeholders.
      {"$%GRAINExPerson$", "$%GRAINExNr$"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceGrainMacros(QString::fromUtf8(c.Text), values), QString::fromUtf8(c.Want)) << c.Text;
}

TEST_F(GrainMacros, LegendTexts) {
  auto m = Analysis();
  // The first text mixes upper and lower case in a name on purpose. Both dates are set with a time
  // of day, which the replaced text drops.
  TLegendTexts legend({QStringLiteral("$%grainexnr$ of $%GRAINAccDate$"), QStringLiteral("$%GRAINExDate$ $%GRAINExPerson$"),
                       QStringLiteral("Dg $%GRAINDg$, Fg $%GRAINFg$, Ds $%GRAINDs$ $%GRAINKorngrp$ $%GRAINDIN18196$"),
                       QStringLiteral("$%GRAINKeyName$ $%GRAINSoilType$ $%GRAINExType$ $%GRAINComment$"),
                       QStringLiteral("kf $%GRAINKf_BeyerLagerung$ / $%GRAINKf_Beyer$, U $%GRAIN_U$")});
  m->CalculateLegendMacros(legend);
  EXPECT_EQ(legend.Texts[0], QStringLiteral("A-12 of 05.03.2024"));
  EXPECT_EQ(legend.Texts[1], QStringLiteral("29.02.2024 K. Lehmann"));
  EXPECT_EQ(legend.Texts[2], QStringLiteral("Dg 0.25, Fg 9.13, Ds 1.50 2 SE"));
  EXPECT_EQ(legend.Texts[3], QStringLiteral("S*(60%) sand core wet"));
  // The header step leaves the curve placeholders for the curve step.
  EXPECT_EQ(legend.Texts[4], QStringLiteral("kf $%GRAINKf_BeyerLagerung$ / $%GRAINKf_Beyer$, U $%GRAIN_U$"));
  m->GrainCalcs()->CalculateLegendMacros(legend, m->GrainChartSetup());
  // U is d60/d10 = 0.8/0.2 = 4, and 3.600E-04 equals 0.009 times the square of d10, 0.04.
  EXPECT_EQ(legend.Texts[4], QStringLiteral("kf 3.649E-02 / 3.600E-04, U 4.0000"));
}

TEST_F(GrainMacros, CurvePlaceholdersOfAReport) {
  auto m = Analysis();
  const QString text = QStringLiteral(
      "$%GRAININDICATORS$|$%GRAIN_U$|$%GRAIN_C$|$%GRAINKf_Hazen$|$%GRAINKf_Seelheim$|$%GRAINKf_USBR$|"
      "$%GRAINd10$|$%GRAINd30$|$%GRAINd50$|$%GRAINd60$|$%GRAINd90$");
  // Interpolated between the points, d30 is 0.2 + 0.6 * 20/50 = 0.44, d50 is 0.68 and d90 is 0.8 +
  // 1.2 * 30/40 = 1.7. C is 0.44² / (0.2 * 0.8) = 1.21, and the Hazen value 0.0116 * 0.2² =
  // 4.64E-04. The USBR placeholder is known but has no value for this curve, so it leaves an empty
  // field instead of its own name.
  EXPECT_EQ(m->GrainCalcs()->GetReportparams(text, m->GrainChartSetup()),
            QStringLiteral("001000|4.0000|1.2100|4.640E-04|1.651E-03||0.2000|0.4400|0.6800|0.8000|1.7000"));
}

TEST_F(GrainMacros, ReportOfACombinedAnalysis) {
  auto m = Analysis();
  m->SetAnalysisType(an_Combined);
  m->SetPreSieve(true);
  TGClass_GrainAlluviumAnalysis* s = m->AlluviumAnalysis();
  // The values from here on differ from one another wherever they share a report line, so that two
  // swapped placeholders show up as a failure.
  s->Hydrometer()->SetName(QStringLiteral("H 1"));
  s->Hydrometer()->SetVolume(70);
  s->Hydrometer()->SetCrossSectionSurface(27.5);
  s->Hydrometer()->SetHeightBody(14);
  s->Hydrometer()->SetHeightScale(15);
  s->Hydrometer()->SetScale(2);
  s->Hydrometer()->SetFullKorr(-0.5);
  s->Agent()->SetName(QStringLiteral("Natriumpyrophosphat"));
  s->SetMd(50);
  s->SetMu(31.25);
  s->SetGrainDensity(2.65);
  TGClass_GrainFilterAnalysis* f = m->FilterAnalysis();
  f->SetWetWeight(120.5);
  f->SetWetPercent(12.5);
  f->SetProbeWeight(100);
  f->SetNetWeight(99);
  f->SetRemainder(0.75);
  f->SetLoss(1);
  TGClass_GrainFilterAnalysis* p = m->PreFilterAnalysis();
  // Differs from the 10000 a new sieve analysis starts with, so the expected text tells which of
  // the two objects the placeholder reads.
  p->SetLargestGrain(63);
  p->SetWetWeight(2000);
  p->SetProbeWeight(1800);
  p->SetWetPercent(11);
  // Sample mass comes from ProbeWeight and dry mass from NetWeight, so the pre-sieve, whose net
  // weight was not set, reports a dry mass of 0. Unset numbers print as 0, not as an empty text.
  // The sieve analysis' water content has no F in its name; $%GRAINWaterPercentF$ is therefore
  // unknown and stays as written.
  struct Case { const char *Text, *Want; } cases[] = {
      {"$%GRAINAreometerName$ $%GRAINAreometerVolume$ $%GRAINAreometerSquare$", "H 1 70 27.5"},
      {"$%GRAINAreometerLengthBody$ $%GRAINAreometerLengthScale$ $%GRAINAreometerDiffBodyScale$ $%GRAINAreometerConst$",
       "14 15 2 -0.5"},
      {"$%GRAINDryMassA$ $%GRAINMuA$ $%GRAINDensity$ $%GRAINDispersion$", "50 31.25 2.65 Natriumpyrophosphat"},
      {"$%GRAINWetMassF$ $%GRAINWaterPercent$ $%GRAINSampleMassF$ $%GRAINDryMassF$ $%GRAINRemainderF$ $%GRAINLossF$",
       "120.5 12.5 100 99 0.75 1"},
      // The largest grain is the sieve analysis' one; the pre-sieve has none of its own.
      {"$%GRAINLargestGrainFPre$", "10000"},
      {"$%GRAINWetMassFPre$ $%GRAINWaterPercentPre$ $%GRAINSampleMassFPre$ $%GRAINDryMassFPre$", "2000 11 1800 0"},
      {"$%GRAINWaterPercentF$ $%GRAINRemainderFPre$ $%GRAINLossFPre$", "$%GRAINWaterPercentF$ 0 0"},
      {"$%GRAINExNr$ $%GRAINAccDate$ $%GRAINDg$ $%GRAINFg$", "A-12 05.03.2024 0.25 9.13"},
      {"plain text", "plain text"},
  };
  for (const Case& c : cases) EXPECT_EQ(m->CalculateReportValues(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Want)) << c.Text;
  // The user's decimal separator for the plain numbers.
  SetFormatSettings(TFormatSettings::German());
  EXPECT_EQ(m->CalculateReportValues(QStringLiteral("$%GRAINAreometerSquare$ $%GRAINDg$ $%GRAINFg$")),
            QStringLiteral("27,5 0,25 9,13"));
}

TEST_F(GrainMacros, GridRowOfAHydrometerReading) {
  auto m = TGClass_GrainMain::CreateRoot();
  TGClass_GrainAlluviumAnalysis* s = m->AlluviumAnalysis();
  // Shows in two columns: R 20 plus 0.5 gives 20.5, and with the 1.03 for 25 degrees the sum
  // becomes 21.53.
  s->Hydrometer()->SetFullKorr(0.5);
  s->SetStartTime(At(2024, 3, 5, 10, 0));
  // A new analysis already holds a reading; without it the cast below would have nothing to work
  // on.
  ASSERT_GE(s->Readings()->Count(), 1);
  auto* a = static_cast<TGClass_GrainAreometer*>(s->Readings()->CollectionItemClass(0));
  ASSERT_NE(a, nullptr);
  // Times count in days, so 90 seconds are 90/86400. The record shows the difference from the
  // start time as the text 90.
  a->SetTime(s->StartTime() + 90.0 / 86400);
  a->FRho = 1.02;
  a->SetR(20);
  a->SetDiameter(0.0125);
  a->SetT(25);
  a->SetPassPercent(40);
  a->SetPassPercentAll(30);
  auto record = TGClass_Record::CreateRoot();
  a->CollectionItemToRecord(record.get());
  EXPECT_EQ(record->GetValueTimeStamp(0), a->Time());
  EXPECT_EQ(record->GetValue(1), QStringLiteral("90"));
  const double want[] = {1.02, 20, 20.5, 0.0125, 25, 1.03, 21.53, 40, 30};
  // Columns 0 and 1 hold the time and the elapsed seconds, so want[0], the density, belongs to
  // column 2.
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(record->GetValueReal(i + 2), want[i]) << i + 2;
  // A reading without an analysis writes nothing.
  auto alone = TGClass_GrainAreometer::CreateRoot();
  // Column 3 is where R stands in the row above, so an empty column 3 shows that this 7 was not
  // written.
  alone->SetR(7);
  auto empty = TGClass_Record::CreateRoot();
  alone->CollectionItemToRecord(empty.get());
  EXPECT_TRUE(empty->GetValueEmpty(3));
  // An object that is no record is left alone.
  a->CollectionItemToRecord(m.get());
}
