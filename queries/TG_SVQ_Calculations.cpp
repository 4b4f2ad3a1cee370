// Calculations and geothermal operations of a layer query. A calculation sums the layers of
// one layer classification, of one packet of a generalisation, or the first interval of a
// geothermal operation into one result layer and evaluates its expression over them. A
// geothermal operation gives every classified layer a value from the formula chosen by its
// position to the groundwater, and can average the values over depth intervals weighted by
// thickness.
#include <memory>

#include "base/Ext_math.h"
#include "base/Quarlo.TextMacros.h"
#include "base/SysFormat.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_LayerQuery.h"
#include "queries/TG_SVQ_ResultLayers.h"
#include "tables/TG_Table.h"

using namespace SVQ_ResultLayers;

namespace {

// The deepest depth a layer below the groundwater level can reach.
constexpr double DeepestGroundWaterPart = 1000000;

// The main layers of Schichten summed into one layer without depths: one detail per layer
// (its classification or packet result), the record ID of the first layer whose result is
// ABasisID. The list then holds that layer alone, or nothing when there were no layers.
void SumIntoOneLayer(TSVO_QSchichten& Schichten, quint16 ABasisID, bool APacketResults) {
  auto sum = std::make_unique<TSVO_QMSchicht>();
  TSVO_QSSchicht& s = sum->MSchicht;
  bool recordFound = false;
  for (const TSVO_QMSchicht* m : Schichten.Schichten.List()) {
    if (APacketResults)
      s.AddGeneralResultToGenDetails(m->MSchicht);
    else
      s.AddExecuteResultToGenDetails(m->MSchicht);
    if (!recordFound && s.GenDetails.At(s.GenDetails.Count() - 1)->QLQExecuteResult.MainID == ABasisID) {
      s.RECID = m->MSchicht.RECID;
      recordFound = true;
    }
  }
  Schichten.Schichten.FreeAll();
  if (s.GenDetails.Count() == 0) return;
  s.PaketID = ABasisID;
  Schichten.Schichten.Add(sum.release());
}

}  // namespace

TGClass_SVQ_Operation* TGClass_SVQ_LayerQuery::MakeSingleLayerClassification(qint32 AnID) {
  qint32 id = 1;
  while (FindClassification(id)) ++id;
  TQuarloPtr<TGClass_SVQ_Operation> classification = TGClass_SVQ_Operation::CreateRoot();
  classification->SetOperationID(quint16(id));
  classification->IDs()->AddID(quint32(AnID));
  FRunOperations.push_back(std::move(classification));
  return FRunOperations.back().get();
}

TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteCalculation(qint32 AnID, TGClass_Table& Table,
                                                           TSVO_QSchichten& Schichten) {
  const TGClass_SVQ_Calculation* calculation = FindCalculation(AnID);
  if (!calculation) return qlqce_opid;
  const quint16 basis = calculation->BasisID();
  TSVQ_ClassError result = qlqce_opid;
  switch (calculation->CalculationBasis()) {
    case qlc_layer: {
      TGClass_SVQ_Operation* temporary = MakeSingleLayerClassification(basis);
      try {
        result = ExecuteClassification(qint32(temporary->OperationID()), Table, nullptr, false, 0, 0, false, Schichten);
      } catch (...) {
        FreeRunOperation(temporary);
        throw;
      }
      FreeRunOperation(temporary);
      if (!SVQRunHasResults(result)) return result;
      SumIntoOneLayer(Schichten, basis, false);
      break;
    }
    case qlc_paket:
      result = ExecuteGeneralisation(calculation->GeneralID(), Table, false, 0, 0, false, Schichten);
      if (!SVQRunHasResults(result)) return result;
      SumIntoOneLayer(Schichten, basis, true);
      break;
    case qlc_geothermic: {
      // The first interval of a single log down to 100, unknown layers left out.
      TQuarloPtr<TGClass_LogLayerQueryGeothermic> options = TGClass_LogLayerQueryGeothermic::CreateRoot();
      options->SetGeothermicDisplay(lqgtd_SingleLog);
      options->SetEndDepth(100);
      options->SetIgnoreUnknownLayers(true);
      TQuarloPtr<TGClass_InputPropertiesValues> values = TGClass_InputPropertiesValues::CreateRoot();
      result = ExecuteGeothermic(basis, values.get(), options.get(), Table, nullptr, false, 0, 0, false, Schichten);
      if (Schichten.Schichten.Count() > 0) {
        TSVO_QSSchicht& first = Schichten.Schichten.At(0)->MSchicht;
        first.PaketExprValue = first.GeothermicValue;
        first.PaketExprError = first.GeothermicValueError;
      }
      return result;
    }
    default: return qlqce_opid;  // several classifications at once are not calculated
  }
  if (Schichten.Schichten.Count() == 1 && !calculation->Expression().isEmpty()) {
    // A packet of the basis alone carries the expression, so its macros see the details
    // whose result is the basis.
    TQuarloPtr<TGClass_SVQ_Paket> paket = TGClass_SVQ_Paket::CreateRoot();
    paket->LayerList()->AddID(basis);
    paket->PaketResult()->SetResultExpression(calculation->Expression());
    QStringList macros;
    ListDollarMacros(calculation->Expression(), macros);
    for (const QString& m : macros) paket->ExprParams.Add(m);
    CalculatePaketExpression(Schichten.Schichten.At(0)->MSchicht, *Table.TableStructure(), paket.get());
  }
  return result;
}

TSVQ_ClassError TGClass_SVQ_LayerQuery::ExecuteGeothermic(qint32 AnID,
                                                          const TGClass_InputPropertiesValues* OperationParams,
                                                          TGClass_LogLayerQueryGeothermic* GeothermicOptions,
                                                          TGClass_Table& Table, TGClass_Record* Record, bool UseRange,
                                                          double Von, double Bis, bool Auto,
                                                          TSVO_QSchichten& Schichten) {
  const TGClass_SVQ_Geothermic* geothermic = FindGeothermic(AnID);
  if (!geothermic || !FindClassification(geothermic->BasisID())) return qlqce_opid;
  const TSVQ_ClassError result =
      ExecuteClassification(geothermic->BasisID(), Table, Record, UseRange, Von, Bis, Auto, Schichten);
  if (!SVQRunHasResults(result) || Schichten.Schichten.Count() == 0) return result;

  const bool sumTexts = GeothermicOptions && GeothermicOptions->GeothermicText() == lqgtv_sum;
  // Each main layer becomes its parts above and below the groundwater level (the whole
  // range when the object has none), each valued by its formula.
  TSVO_QSchichten parts;
  for (const TSVO_QMSchicht* m : Schichten.Schichten.List()) {
    const TSVO_QSSchicht& layer = m->MSchicht;
    const TGClass_SVQ_Layer* classification = layer.FirstTrueLayer(*this);
    const auto addPart = [&](double ATop, double ABottom, const QString& AExpression) {
      auto* part = new TSVO_QMSchicht;
      TSVO_QSSchicht& p = part->MSchicht;
      p.HG = p.RangeHG = ATop;
      p.LG = p.RangeLG = ABottom;
      if (classification) {
        bool error = false;
        p.GeothermicValue = classification->CalculateFormel(AExpression, OperationParams, error);
        p.GeothermicValueError = error;
        p.GeothermicValueText = p.GeothermicValue;
        if (sumTexts && !error) p.GeothermicValueText = p.GeothermicValue * part->RangeMaecht();
      } else {
        p.GeothermicValueError = true;
      }
      parts.Schichten.Add(part);
    };
    if (FQuarloObjectInfo.HasGroundWaterLevel) {
      const double level = FQuarloObjectInfo.GroundWaterLevel;
      double lo = 0, hi = 0;
      if (IntervalOverlap(layer.RangeHG, layer.RangeLG, 0, level, lo, hi))
        addPart(lo, hi, geothermic->ExpressionWithoutWater());
      if (IntervalOverlap(layer.RangeHG, layer.RangeLG, level, DeepestGroundWaterPart, lo, hi))
        addPart(lo, hi, geothermic->ExpressionWithWater());
    } else {
      addPart(layer.RangeHG, layer.RangeLG, geothermic->ExpressionUnknownWater());
    }
  }
  Schichten.Schichten.FreeAll();
  Schichten.AddFrom(parts);

  const auto& list = Schichten.Schichten;
  const double end = list.Count() > 0 ? list.At(list.Count() - 1)->MSchicht.RangeLG : 0;
  const TLayerQueryGeothermicDisplay display =
      GeothermicOptions ? GeothermicOptions->GeothermicDisplay() : lqgtd_Layers;
  if (end == 0 || (display != lqgtd_Intervalls && display != lqgtd_SingleLog)) return result;

  // The values averaged over the intervals, weighted by the thickness in each.
  if (!GeothermicOptions->PrepareIntervalls()) {
    Schichten.Schichten.FreeAll();
    return qlqce_params;
  }
  const bool ignoreUnknown = GeothermicOptions->IgnoreUnknownLayers();
  for (TGeothermicIntervall* interval : GeothermicOptions->CalcIntervalls().List()) {
    for (const TSVO_QMSchicht* m : list.List()) {
      const TSVO_QSSchicht& p = m->MSchicht;
      double o1 = 0, o2 = 0;
      if (!IntervalOverlap(p.RangeHG, p.RangeLG, interval->HG, interval->LG, o1, o2)) continue;
      if (p.GeothermicValueError || p.GeothermicValue == 0) {
        interval->HasErrors = true;
        if (!ignoreUnknown) break;
      }
      interval->SummeEntzug += p.GeothermicValue * (o2 - o1);
      interval->SummeMaecht += o2 - o1;
    }
  }
  Schichten.Schichten.FreeAll();
  for (const TGeothermicIntervall* interval : GeothermicOptions->CalcIntervalls().List()) {
    double o1 = 0, o2 = 0;
    if (!IntervalOverlap(interval->HG, interval->LG, 0, end, o1, o2)) continue;
    auto* layer = new TSVO_QMSchicht;
    TSVO_QSSchicht& l = layer->MSchicht;
    l.HG = l.RangeHG = o1;
    l.LG = l.RangeLG = o2;
    const bool covered = ignoreUnknown || SameValue(interval->SummeMaecht, o2 - o1);
    if ((!interval->HasErrors || ignoreUnknown) && interval->SummeMaecht != 0 && covered) {
      l.GeothermicValueError = false;
      l.GeothermicValue = interval->SummeEntzug / interval->SummeMaecht;
      l.GeothermicValueText = sumTexts ? interval->SummeEntzug : l.GeothermicValue;
    }
    Schichten.Schichten.Add(layer);
  }
  return result;
}
