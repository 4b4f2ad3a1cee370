// The layer queries' frames: each layer-query class and each borehole-log layer query is
// edited by its own frame.
#include "dictionaries/TG_Dictionary.h"
#include "frames/queries/DLG_QLQ_WildcardCode.h"
#include "frames/queries/DataTypeFrames.h"
#include "frames/queries/DataTypeFramesTable.h"
#include "frames/queries/FRM_LogLayerQuery.h"
#include "frames/queries/FRM_SVQ_Calculation.h"
#include "frames/queries/FRM_SVQ_Clausel.h"
#include "frames/queries/FRM_SVQ_Conditions.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "gui/exchange/FRM_XMLTransformItem.h"
#include "help/QuarloHelpControls.h"
#include "queries/TG_SVQ_Definitions.h"
#include "queries/TG_SVQ_Execute.h"
#include "queries/TG_SVQ_Geothermic.h"

namespace {
const TDataTypeFrameRow kRows[] = {
    {"TGFRM_SVQ_Clausel", &FrameClassOf<TGFRM_SVQ_Clausel>, &KeyClassOf<TGClass_SVQ_Clausel>},
    {"TGFRM_SVQ_ClauselTreePos", &FrameClassOf<TGFRM_SVQ_ClauselTreePos>, &KeyClassOf<TGClass_SVQ_ClauselTreePos>},
    {"TGFRM_SVQ_ClauselAttributes", &FrameClassOf<TGFRM_SVQ_ClauselAttributes>,
     &KeyClassOf<TGClass_SVQ_ClauselAttributes>},
    {"TGFRM_SVQ_ClauselTransition", &FrameClassOf<TGFRM_SVQ_ClauselTransition>,
     &KeyClassOf<TGClass_SVQ_ClauselTransition>},
    {"TGFRM_SVQ_LayerSearch", &FrameClassOf<TGFRM_SVQ_LayerSearch>, &KeyClassOf<TGClass_SVQ_LayerSearch>},
    {"TGFRM_SVQ_GroundWater", &FrameClassOf<TGFRM_SVQ_GroundWater>, &KeyClassOf<TGClass_SVQ_GroundWater>},
    {"TGFRM_SVQ_Stockwerk", &FrameClassOf<TGFRM_SVQ_Stockwerk>, &KeyClassOf<TGClass_SVQ_Stockwerk>},
    {"TGFRM_SVQ_Paket", &FrameClassOf<TGFRM_SVQ_Paket>, &KeyClassOf<TGClass_SVQ_Paket>},
    {"TGFRM_SVQ_PaketGeneral", &FrameClassOf<TGFRM_SVQ_PaketGeneral>, &KeyClassOf<TGClass_SVQ_PaketGeneral>},
    {"TGFRM_SVQ_PaketThickness", &FrameClassOf<TGFRM_SVQ_PaketThickness>, &KeyClassOf<TGClass_SVQ_PaketThickness>},
    {"TGFRM_SVQ_Folge", &FrameClassOf<TGFRM_SVQ_Folge>, &KeyClassOf<TGClass_SVQ_Folge>},
    {"TGFRM_SVQ_FolgeDepth", &FrameClassOf<TGFRM_SVQ_FolgeDepth>, &KeyClassOf<TGClass_SVQ_FolgeDepth>},
    {"TGFRM_SVQ_Calculation", &FrameClassOf<TGFRM_SVQ_Calculation>, &KeyClassOf<TGClass_SVQ_Calculation>},
    {"TGFRM_SVQ_Geothermic", &FrameClassOf<TGFRM_SVQ_Geothermic>, &KeyClassOf<TGClass_SVQ_Geothermic>},
    {"TGFRM_SVQ_ResultParams", &FrameClassOf<TGFRM_SVQ_ResultParams>, &KeyClassOf<TGClass_SVQ_ResultParams>},
    {"TGFRM_LogLayerQueryOperation", &FrameClassOf<TGFRM_LogLayerQueryOperation>,
     &KeyClassOf<TGClass_LogLayerQueryOperation>},
    {"TGFRM_LogLayerSingleQuery", &FrameClassOf<TGFRM_LogLayerSingleQuery>, &KeyClassOf<TGClass_LogLayerSingleQuery>},
    {"TGFRM_LogLayerQueryGeothermic", &FrameClassOf<TGFRM_LogLayerQueryGeothermic>,
     &KeyClassOf<TGClass_LogLayerQueryGeothermic>},
};
}  // namespace

const TDataTypeFrameRow* LayerQueryFrameRows(qsizetype& Count) {
  Count = qsizetype(std::size(kRows));
  return kRows;
}

void RegisterLayerQueryFrames(TQuarloFrameClasses& Registry) {
  RegisterDataTypeFrameRows(Registry, kRows, qsizetype(std::size(kRows)));
  // The wildcard code dialog and the dictionary search of the single layer query's
  // transform item.
  TGFRM_XML_TransformItem_SingleLayerQuery::SetQueryCodeDialog(
      [](TGClass_Dictionary& ADictionary, const QString& ACondition) { ExecuteQueryCodeDialog(ADictionary, ACondition); });
  TGFRM_XML_TransformItem_SingleLayerQuery::SetCodeSearch([](TGClass_Dictionary& ADictionary, QString& ACode) {
    QString code;
    if (!RunLayerQueryCodeSearch(ADictionary, ACode, code)) return false;
    ACode = code;
    return true;
  });
}
