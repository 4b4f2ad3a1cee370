// The placeholders of grain-size legends and reports and their values.

#include "measurements/grainsize/TG_GrainMacros.h"

#include "base/SysFormat.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "tables/TG_Table.h"

using TMacroValues = QList<std::pair<QString, QString>>;

// Scans for pairs of "$" and looks up the text between them. In "a $x$%GRAIN_U$" the first pair
// encloses "x", which no entry matches, so "a $" is written and the scan goes on behind that "$".
// The second "$" then opens "%GRAIN_U", and the result is "a $x" followed by the value. The "%"
// belongs to the name, so the entries of AValues have to carry it.
QString ReplaceGrainMacros(const QString& AText, const TMacroValues& AValues) {
  if (!AText.contains(u'$')) return AText;
  QString out;
  out.reserve(AText.size());
  qsizetype i = 0;
  while (i < AText.size()) {
    const qsizetype open = AText.indexOf(u'$', i);
    if (open < 0) break;
    const qsizetype close = AText.indexOf(u'$', open + 1);
    // An opening "$" without a partner ends the scan. i still points before it, so the final
    // append copies it with the rest of the text.
    if (close < 0) break;
    out += QStringView(AText).mid(i, open - i);
    const QStringView name = QStringView(AText).mid(open + 1, close - open - 1);
    const std::pair<QString, QString>* hit = nullptr;
    // The first match wins; if a name occurs twice in AValues, the later entry has no effect.
    for (const auto& v : AValues)
      if (name.compare(v.first, Qt::CaseInsensitive) == 0) {
        hit = &v;
        break;
      }
    if (hit) {
      out += hit->second;
      i = close + 1;
    } else {
      // Not a placeholder: keep the "$", its closing one may open the next placeholder.
      out += u'$';
      // i moves forward by at least one character in both branches, so the loop ends for any text.
      i = open + 1;
    }
  }
  out += QStringView(AText).mid(i);
  return out;
}

// The text is written back for each index, even where nothing was replaced.
void ReplaceLegendMacros(IQuarloLegendMacros& LegendMacros, const TMacroValues& AValues) {
  for (int i = 0; i < LegendMacros.LegendMacroCount(); ++i)
    LegendMacros.SetLegendText(i, ReplaceGrainMacros(LegendMacros.LegendText(i), AValues));
}

namespace {

QString DateText(TDateTime v) { return FormatDateTime(QStringLiteral("dd.mm.yyyy"), v); }
QString Plain(double v) { return FloatToStr(v); }

}  // namespace

// --- the curve -----------------------------------------------------------------------------------

TMacroValues TGClass_GrainCalcs::CurveMacroValues() const {
  // Reads the members as they stand and calculates nothing. Both callers run ParamsOf first, and a
  // new caller has to do the same to get values that fit its chart setup.
  return {{QStringLiteral("%GRAININDICATORS"), m_KeyNumber},
          {QStringLiteral("%GRAIN_U"), m_U},
          {QStringLiteral("%GRAIN_C"), m_C},
          {QStringLiteral("%GRAINKf_Beyer"), m_Beyer},
          {QStringLiteral("%GRAINKf_BeyerLagerung"), m_BeyerLagerung},
          {QStringLiteral("%GRAINKf_Hazen"), m_Hazen},
          {QStringLiteral("%GRAINKf_Seelheim"), m_Seelheim},
          {QStringLiteral("%GRAINKf_USBR"), m_USBR},
          {QStringLiteral("%GRAINd10"), m_d10},
          {QStringLiteral("%GRAINd30"), m_d30},
          {QStringLiteral("%GRAINd50"), m_d50},
          {QStringLiteral("%GRAINd60"), m_d60},
          {QStringLiteral("%GRAINd90"), m_d90}};
}

namespace {
// Takes interpolation and spline quality from the chart setup through TGrainCurveLookup. Legends
// and reports both come through here, so the same setup leads to the same calculation arguments in
// both.
void ParamsOf(TGClass_GrainCalcs& C, const TGClass_GrainChartSetup* S) {
  const TGrainCurveLookup L = TGrainCurveLookup::Of(S);
  C.CalculateGrainParams(L.Interpol, L.SplineQuality, S);
}
}  // namespace

void TGClass_GrainCalcs::CalculateLegendMacros(IQuarloLegendMacros& LegendMacros,
                                               const TGClass_GrainChartSetup* AGrainSetup) {
  ParamsOf(*this, AGrainSetup);
  ReplaceLegendMacros(LegendMacros, CurveMacroValues());
}

// Replaces the curve placeholders and leaves the other names in the text, which lets
// CalculateReportValues fill them in a second pass.
QString TGClass_GrainCalcs::GetReportparams(const QString& AString, const TGClass_GrainChartSetup* GrainSetup) {
  ParamsOf(*this, GrainSetup);
  return ReplaceGrainMacros(AString, CurveMacroValues());
}

// --- the analysis --------------------------------------------------------------------------------

TMacroValues TGClass_GrainMain::HeaderMacroValues() const {
  // The addon may be null. Its five entries then stay in the list with empty text, so their
  // placeholders vanish from the output instead of being left standing. Some names differ from
  // their source: %GRAINKeyName takes Rates() and %GRAINAccDate takes Completed().
  const TGClass_GrainAddon* A = GrainAddon();
  return {{QStringLiteral("%GRAINExNr"), Number()},
          {QStringLiteral("%GRAINExType"), ExtractionType()},
          {QStringLiteral("%GRAINExPerson"), Person()},
          {QStringLiteral("%GRAINAccDate"), DateText(Completed())},
          {QStringLiteral("%GRAINExDate"), DateText(ExtractionDate())},
          {QStringLiteral("%GRAINComment"), Comment()},
          {QStringLiteral("%GRAINKeyName"), Rates()},
          {QStringLiteral("%GRAINSoilType"), SoilType()},
          {QStringLiteral("%GRAINDg"), A ? FormatFloat(QStringLiteral("0.00"), A->Dg()) : QString()},
          {QStringLiteral("%GRAINFg"), A ? FormatFloat(QStringLiteral("0.##"), A->Fg()) : QString()},
          {QStringLiteral("%GRAINDs"), A ? FormatFloat(QStringLiteral("0.00"), A->Ds()) : QString()},
          {QStringLiteral("%GRAINKorngrp"), A ? A->Korngrp() : QString()},
          {QStringLiteral("%GRAINDIN18196"), A ? A->DIN18196() : QString()}};
}

// Covers the header values alone; curve placeholders in the same legend are handled by the method
// of this name in TGClass_GrainCalcs.
void TGClass_GrainMain::CalculateLegendMacros(IQuarloLegendMacros& LegendMacros) {
  ReplaceLegendMacros(LegendMacros, HeaderMacroValues());
}

// Works in two passes over the text: the curve values first, then header, sedimentation and sieve
// values together. Without GrainCalcs() the first pass is skipped and the curve placeholders
// remain in the text.
QString TGClass_GrainMain::CalculateReportValues(const QString& AString) {
  {
    // The stored cumulative values, without recalculation.
    auto table = TGClass_Table::CreateRoot();
    // The table is a throwaway. What counts is the side effect: GetMessVals empties and refills
    // the curve points in GrainCalcs()->m_Values, which has to happen before GetReportparams
    // calculates the parameters.
    GetMessVals(table.get(), true);
  }
  QString text = GrainCalcs() ? GrainCalcs()->GetReportparams(AString, GrainChartSetup()) : AString;
  TMacroValues v = HeaderMacroValues();
  const TGClass_GrainAlluviumAnalysis* S = AlluviumAnalysis();
  const TGClass_GrainConfAreometer* H = S ? S->Hydrometer() : nullptr;
  const TGClass_GrainConfDispersion* D = S ? S->Agent() : nullptr;
  // A missing object gives empty text, while an existing one with the value 0 gives a number.
  // Arguments are evaluated before num runs, so each call needs its own null test as well: num(H,
  // H->Volume()) would dereference a null H.
  auto num = [](const TG_Quarlo* o, double value) { return o ? Plain(value) : QString(); };
  v << std::pair{QStringLiteral("%GRAINAreometerName"), H ? H->Name() : QString()}
    << std::pair{QStringLiteral("%GRAINAreometerVolume"), num(H, H ? H->Volume() : 0)}
    << std::pair{QStringLiteral("%GRAINAreometerSquare"), num(H, H ? H->CrossSectionSurface() : 0)}
    << std::pair{QStringLiteral("%GRAINAreometerLengthBody"), num(H, H ? H->HeightBody() : 0)}
    << std::pair{QStringLiteral("%GRAINAreometerLengthScale"), num(H, H ? H->HeightScale() : 0)}
    << std::pair{QStringLiteral("%GRAINAreometerDiffBodyScale"), num(H, H ? H->Scale() : 0)}
    << std::pair{QStringLiteral("%GRAINAreometerConst"), num(H, H ? H->FullKorr() : 0)}
    << std::pair{QStringLiteral("%GRAINDryMassA"), num(S, S ? S->Md() : 0)}
    << std::pair{QStringLiteral("%GRAINMuA"), num(S, S ? S->Mu() : 0)}
    << std::pair{QStringLiteral("%GRAINDensity"), num(S, S ? S->GrainDensity() : 0)}
    << std::pair{QStringLiteral("%GRAINDispersion"), D ? D->Name() : QString()};
  // The water share is "%GRAINWaterPercent" and "%GRAINWaterPercentPre", the others end in "F" and "FPre".
  auto sieve = [&](const TGClass_GrainFilterAnalysis* F, const QString& suffix) {
    const QString water = suffix == QStringLiteral("F") ? QString() : QStringLiteral("Pre");
    // With the suffix "FPre" this adds %GRAINWetMassFPre, %GRAINWaterPercentPre,
    // %GRAINSampleMassFPre and so on. The suffix "F" also keeps %GRAINDryMassF apart from the
    // sedimentation's %GRAINDryMassA.
    v << std::pair{QStringLiteral("%GRAINWetMass") + suffix, num(F, F ? F->WetWeight() : 0)}
      << std::pair{QStringLiteral("%GRAINWaterPercent") + water, num(F, F ? F->WetPercent() : 0)}
      << std::pair{QStringLiteral("%GRAINSampleMass") + suffix, num(F, F ? F->ProbeWeight() : 0)}
      << std::pair{QStringLiteral("%GRAINDryMass") + suffix, num(F, F ? F->NetWeight() : 0)}
      << std::pair{QStringLiteral("%GRAINRemainder") + suffix, num(F, F ? F->Remainder() : 0)}
      << std::pair{QStringLiteral("%GRAINLoss") + suffix, num(F, F ? F->Loss() : 0)};
  };
  sieve(FilterAnalysis(), QStringLiteral("F"));
  // The only largest grain of a report is the sieve analysis' one.
  const TGClass_GrainFilterAnalysis* F = FilterAnalysis();
  v << std::pair{QStringLiteral("%GRAINLargestGrainFPre"), num(F, F ? F->LargestGrain() : 0)};
  // Added whether or not PreSieve() is set. The values are empty when there is no pre-sieve
  // object, not when the option is off.
  sieve(PreFilterAnalysis(), QStringLiteral("FPre"));
  return ReplaceGrainMacros(text, v);
}
