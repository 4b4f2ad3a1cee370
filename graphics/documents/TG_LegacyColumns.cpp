// The column, data-sequence, report and chart elements the old documents hold, made by kind
// (kept apart from the legacy object model, whose enumerations share names with theirs).
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/reports/TG_DrawReport.h"
#include "objectmodel/Quarlo.TypedAccess.h"

TGClass_GraphicElementar* NewLegacyColumnElement(TGClass_GraphicObjects& AList, quint16 AKind) {
  switch (AKind) {
    case QLOT_DrawLog: return AddItemOf<TGClass_DrawLog>(&AList);
    case QLOT_DrawWell: return AddItemOf<TGClass_DrawWell>(&AList);
    case QLOT_DrawDepthScale: return AddItemOf<TGClass_DrawDepthScale>(&AList);
    case QLOT_DrawGWater: return AddItemOf<TGClass_DrawGWater>(&AList);
    case QLOT_DrawSamples: return AddItemOf<TGClass_DrawSamples>(&AList);
    case QLOT_DrawDataSequence: return AddItemOf<TGClass_DrawDataSequence>(&AList);
    case QLOT_DrawSymbolLog: return AddItemOf<TGClass_DrawSymbolLog>(&AList);
    case QLOT_DrawQXChart: return AddItemOf<TGClass_DrawQXChart>(&AList);
    case QLOT_DrawReport: return AddItemOf<TGClass_DrawReport>(&AList);
    default: return nullptr;
  }
}
