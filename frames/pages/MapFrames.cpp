// The frames of the map: layers, settings and start view, behaviour, layout extent and
// decorations, each bound to the class it edits.
#include "frames/pages/DLG_EGIS_ExportManager.h"
#include "frames/pages/Dlg_EGIS_SearchInPolygon.h"
#include "frames/pages/FRM_EGIS_Behavior.h"
#include "frames/pages/FRM_EGIS_LayerBasic.h"
#include "frames/pages/FRM_EGIS_MapDecorations.h"
#include "frames/pages/FRM_EGIS_MapLayoutExtent.h"
#include "frames/pages/FRM_EGIS_MapSettings.h"
#include "frames/pages/FRM_EGIS_MiniLayout.h"
#include "frames/pages/PageFrames.h"
#include "gis/layers/TG_EGIS_LayerConfig.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/layout/TG_EGIS_MiniLayout.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "help/QuarloHelpControls.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

// Name, frame, and the key class the registry binds it to. Every map layer answers the
// class of its settings (TGClass_EGIS_LayerBasic) as its frame class.
const TElementFrameEntry kMapFrames[] = {
    {"TGFRM_EGIS_LayerBasic", &FrameClassOf<TGFRM_EGIS_LayerBasic>, &KeyOf<TGClass_EGIS_LayerBasic>},
    {"TGFRM_EGIS_LayerConfig", &FrameClassOf<TGFRM_EGIS_LayerConfig>, &KeyOf<TGClass_EGIS_LayerConfig>},
    {"TGFRM_EGIS_LayerExportOptions", &FrameClassOf<TGFRM_EGIS_LayerExportOptions>,
     &KeyOf<TGClass_EGIS_LayerExportOptions>},
    {"TGFRM_EGIS_MapSettings", &FrameClassOf<TGFRM_EGIS_MapSettings>, &KeyOf<TGClass_EGIS_MapSettings>},
    {"TGFRM_EGIS_MapStartView", &FrameClassOf<TGFRM_EGIS_MapStartView>, &KeyOf<TGClass_EGIS_MapStartView>},
    {"TGFRM_EGIS_Behavior", &FrameClassOf<TGFRM_EGIS_Behavior>, &KeyOf<TGClass_EGIS_Behavior>},
    {"TGFRM_EGIS_BehaviorSelection", &FrameClassOf<TGFRM_EGIS_BehaviorSelection>,
     &KeyOf<TGClass_EGIS_BehaviorSelection>},
    {"TGFRM_EGIS_BehaviorQuickSearch", &FrameClassOf<TGFRM_EGIS_BehaviorQuickSearch>,
     &KeyOf<TGClass_EGIS_BehaviorQuickSearch>},
    {"TGFRM_EGIS_QuickSearchParams", &FrameClassOf<TGFRM_EGIS_QuickSearchParams>,
     &KeyOf<TGClass_EGIS_QuickSearchParams>},
    {"TGFRM_EGIS_MapLayoutExtent", &FrameClassOf<TGFRM_EGIS_MapLayoutExtent>, &KeyOf<TGClass_EGIS_MapLayoutExtent>},
    {"TGFRM_EGIS_MapLegend", &FrameClassOf<TGFRM_EGIS_MapLegend>, &KeyOf<TGClass_EGIS_MapLegend>},
    {"TGFRM_EGIS_MapNorthArrow", &FrameClassOf<TGFRM_EGIS_MapNorthArrow>, &KeyOf<TGClass_EGIS_MapNorthArrow>},
    {"TGFRM_EGIS_MapScaleBar", &FrameClassOf<TGFRM_EGIS_MapScaleBar>, &KeyOf<TGClass_EGIS_MapScaleBar>},
    {"TGFRM_EGIS_MiniLayout", &FrameClassOf<TGFRM_EGIS_MiniLayout>, &KeyOf<TGClass_EGIS_MiniLayout>},
};
}  // namespace

const TElementFrameEntry* MapFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kMapFrames));
  return kMapFrames;
}

void RegisterMapFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = MapFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
  RegisterHelpForm(QStringLiteral("TDlgEGISSearchInPolygon"),
                   [](quint8) -> TQuarloSubForm* { return new TDlgEGISSearchInPolygon(); });
  // The layer export dialog is reached as the help's picture of item 10939 only.
  RegisterHelpForm(QStringLiteral("TDlgEGISExportManager"),
                   [](quint8) -> TQuarloSubForm* { return new TDlgEGISExportManager(); });
}
