// The borehole-log family of element frames: where the log takes its layers from, how it is
// drawn (column or table, table outline, filters), its layer column with the main layers,
// the components, their areas and symbols and the restrictions of the component standards,
// how mixed layers are filled and from which level, its layer lines and consistency band, and
// the layer texts with their macro, the document pictures and their header strip; the
// groundwater column beside it (source, drawing, texts), the data source of the special-symbol
// column, a fill sign with colours and outline, and the source of a variable picture.
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_GWaterFrames.h"
#include "frames/elements/FRM_LogDocumentFrames.h"
#include "frames/elements/FRM_LogFrames.h"
#include "frames/elements/FRM_LogLayerFrames.h"
#include "frames/elements/FRM_LogSignFrames.h"
#include "frames/elements/FRM_LogTextFrames.h"
#include "frames/elements/FRM_SymbolLogFrames.h"
#include "frames/elements/FRM_SymbolSignOutLine.h"
#include "frames/elements/FRM_VarPicture.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/pictures/TG_Pictures.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/primitives/TG_SignOutLine.h"

namespace {
template <class T>
TG_QuarloClass KeyOf() {
  return T::StaticClass();
}

const TElementFrameEntry kLogFrames[] = {
    {"TGFRM_LogDataSource", &FrameClassOf<TGFRM_LogDataSource>, &KeyOf<TGClass_LogDataSource>},
    {"TGFRM_LogDrawType", &FrameClassOf<TGFRM_LogDrawType>, &KeyOf<TGClass_LogGraphic>},
    {"TGFRM_LogTableType", &FrameClassOf<TGFRM_LogTableType>, &KeyOf<TGClass_LogTable>},
    {"TGFRM_LogFilters", &FrameClassOf<TGFRM_LogFilters>, &KeyOf<TGClass_LogFilters>},
    {"TGFRM_LogLayers", &FrameClassOf<TGFRM_LogLayers>, &KeyOf<TGClass_LogLayers>},
    {"TGFRM_LogMainLayers", &FrameClassOf<TGFRM_LogMainLayers>, &KeyOf<TGClass_MainLayers>},
    {"TGFRM_LogSubLayers", &FrameClassOf<TGFRM_LogSubLayers>, &KeyOf<TGClass_SubLayers>},
    {"TGFRM_LogSubLayersArea", &FrameClassOf<TGFRM_LogSubLayersArea>, &KeyOf<TGClass_SubLayersRAVOLayers>},
    {"TGFRM_LogSubLayersArea", &FrameClassOf<TGFRM_LogSubLayersArea>, &KeyOf<TGClass_SubLayersQ1Layers>},
    {"TGFRM_LogSubLayersArea", &FrameClassOf<TGFRM_LogSubLayersArea>, &KeyOf<TGClass_SubLayersQ3Layers>},
    {"TGFRM_LogSubLayersArea", &FrameClassOf<TGFRM_LogSubLayersArea>, &KeyOf<TGClass_SubLayersR1Layers>},
    {"TGFRM_LogSubLayersArea", &FrameClassOf<TGFRM_LogSubLayersArea>, &KeyOf<TGClass_SubLayersZ1Layers>},
    {"TGFRM_LogSubLayersSymbol", &FrameClassOf<TGFRM_LogSubLayersSymbol>, &KeyOf<TGClass_SubLayersRAVOSymbols>},
    {"TGFRM_LogSubLayersSymbol", &FrameClassOf<TGFRM_LogSubLayersSymbol>, &KeyOf<TGClass_SubLayersZ1Symbols>},
    {"TGFRM_LogSubLayersBISBAYParams", &FrameClassOf<TGFRM_LogSubLayersBISBAYParams>,
     &KeyOf<TGClass_SubLayersBISBAYParams>},
    {"TGFRM_SubLayersQ1InterbeddingParams", &FrameClassOf<TGFRM_SubLayersQ1InterbeddingParams>,
     &KeyOf<TGClass_SubLayersQ1InterbeddingParams>},
    {"TGFRM_LogSign", &FrameClassOf<TGFRM_LogSign>, &KeyOf<TGClass_LayerSign>},
    {"TGFRM_LogSignLevel", &FrameClassOf<TGFRM_LogSignLevel>, &KeyOf<TGClass_LayerSignLevel>},
    {"TGFRM_LogLines", &FrameClassOf<TGFRM_LogLines>, &KeyOf<TGClass_LogLines>},
    {"TGFRM_LogPlasticity", &FrameClassOf<TGFRM_LogPlasticity>, &KeyOf<TGClass_LogPlasticity>},
    {"TGFRM_LogTextOptions", &FrameClassOf<TGFRM_LogTextOptions>, &KeyOf<TGClass_LogText>},
    {"TGFRM_LogTextMacro", &FrameClassOf<TGFRM_LogTextMacro>, &KeyOf<TGClass_LogTextMacro>},
    {"TGFRM_LogBoreholeDocuments", &FrameClassOf<TGFRM_LogBoreholeDocuments>, &KeyOf<TGClass_LogBoreholeDocuments>},
    {"TGFRM_LogBoreholeDocumentsHeader", &FrameClassOf<TGFRM_LogBoreholeDocumentsHeader>,
     &KeyOf<TGClass_LogBoreholeDocumentsHeader>},
    {"TGFRM_GWaterDataSource", &FrameClassOf<TGFRM_GWaterDataSource>, &KeyOf<TGClass_GWaterSource>},
    {"TGFRM_GWaterGraphicOptions", &FrameClassOf<TGFRM_GWaterGraphicOptions>, &KeyOf<TGClass_GWaterGraphicOptions>},
    {"TGFRM_GWaterText", &FrameClassOf<TGFRM_GWaterText>, &KeyOf<TGClass_GWaterTextOptions>},
    {"TGFRM_SymbolLogDataSource", &FrameClassOf<TGFRM_SymbolLogDataSource>, &KeyOf<TGClass_SymbolLogDataSource>},
    {"TGFRM_SymbolSignOutLine", &FrameClassOf<TGFRM_SymbolSignOutLine>, &KeyOf<TGFrame_SymbolSignOutLine>},
    {"TGFRM_SimpleRaster", &FrameClassOf<TGFRM_SimpleRaster>, nullptr},
    {"TGFRM_SimpleSignColors", &FrameClassOf<TGFRM_SimpleSignColors>, nullptr},
    {"TGFRM_VarPicture", &FrameClassOf<TGFRM_VarPicture>, &KeyOf<TGFrame_VarPictureDataSource>},
};
}  // namespace

const TElementFrameEntry* LogFrames(qsizetype& Count) {
  Count = qsizetype(std::size(kLogFrames));
  return kLogFrames;
}

void RegisterLogFrames(TQuarloFrameClasses& Registry) {
  qsizetype count = 0;
  const TElementFrameEntry* rows = LogFrames(count);
  RegisterElementFrameRows(Registry, rows, count);
}
