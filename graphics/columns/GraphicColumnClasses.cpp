/*
 * Makes the column element classes known to the object model, each paired with the JSON form. One
 * function holds the rows as a table built on first use; the other registers the classes of five
 * neighbouring modules and then hands that table over. A guard lets the work run just when it is
 * due, so a caller need not know whether registration has already happened. No element is created
 * here: the rows carry what StaticClass() returns.
 */
#include "graphics/columns/GraphicColumnClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "objectdata/ObjectDataClasses.h"
#include "queries/QueryClasses.h"

// RegisterGraphicColumnClasses takes its own classes from these rows alone, so a new parameter
// class or drawn element needs a row here besides its declaration. The reference stays valid until
// the program ends, and being const it gives callers no way to change the rows.
const QList<TQuarloClassRow>& GraphicColumnClassTable() {
  // As a function-local static the list is filled when the function first runs, and C++ guarantees
  // a single initialisation even if two threads arrive together. The rows go by family: log, depth
  // scale, samples, symbol log, groundwater, well, pictures, and last the ellipse and the variable
  // text. The Draw class of a family stands after its parameter classes, so a new row has an
  // obvious place.
  static const QList<TQuarloClassRow> rows{
      {TGClass_LogLayerSingleQuery::StaticClass(), QuarloJSONForm},
      {TGClass_LogLayerQueryOperation::StaticClass(), QuarloJSONForm},
      {TGClass_LogLayerQuery::StaticClass(), QuarloJSONForm},
      {TGClass_LogDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_LayerSign::StaticClass(), QuarloJSONForm},
      {TGClass_LayerSignLevel::StaticClass(), QuarloJSONForm},
      {TGClass_LayerBorders::StaticClass(), QuarloJSONForm},
      {TGClass_MainLayers::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersRAVOLayers::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersRAVOSymbols::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersRAVO::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersBISBAYParams::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersBISBAYLines::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersBISBAY::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersQ1Layers::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersQ1InterbeddingParams::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersQ1InterbeddingLines::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersQ1Interbedding::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersQ1::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersQ3Layers::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersQ3::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersR1Layers::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersR1::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersZ1Symbols::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersZ1Layers::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayersZ1::StaticClass(), QuarloJSONForm},
      {TGClass_SubLayers::StaticClass(), QuarloJSONForm},
      {TGClass_LogLayers::StaticClass(), QuarloJSONForm},
      {TGClass_LogBorhole::StaticClass(), QuarloJSONForm},
      {TGClass_LogPlasticity::StaticClass(), QuarloJSONForm},
      {TGClass_LogLines::StaticClass(), QuarloJSONForm},
      {TGClass_LogFilters::StaticClass(), QuarloJSONForm},
      {TGClass_LogSpecialElements::StaticClass(), QuarloJSONForm},
      {TGClass_LogTable::StaticClass(), QuarloJSONForm},
      {TGClass_LogGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_LogTextOptions::StaticClass(), QuarloJSONForm},
      {TGClass_LogTextMacro::StaticClass(), QuarloJSONForm},
      {TGClass_LogText::StaticClass(), QuarloJSONForm},
      {TGClass_LogBoreholeDocumentsHeader::StaticClass(), QuarloJSONForm},
      {TGClass_LogBoreholeDocuments::StaticClass(), QuarloJSONForm},
      {TGClass_Log::StaticClass(), QuarloJSONForm},
      {TGClass_DrawLog::StaticClass(), QuarloJSONForm},
      {TGClass_DepthScaleAxis::StaticClass(), QuarloJSONForm},
      {TGClass_DepthScaleText::StaticClass(), QuarloJSONForm},
      {TGClass_DepthScaleGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_DepthScale::StaticClass(), QuarloJSONForm},
      {TGClass_DrawDepthScale::StaticClass(), QuarloJSONForm},
      {TGClass_SampleSourceOptions::StaticClass(), QuarloJSONForm},
      {TGClass_SampleGraphic::StaticClass(), QuarloJSONForm},
      {TGClass_SampleGraphicOptions::StaticClass(), QuarloJSONForm},
      {TGClass_SampleTable::StaticClass(), QuarloJSONForm},
      {TGClass_SampleDrawType::StaticClass(), QuarloJSONForm},
      {TGClass_SampleTextOptions::StaticClass(), QuarloJSONForm},
      {TGClass_SampleTextMacro::StaticClass(), QuarloJSONForm},
      {TGClass_SampleText::StaticClass(), QuarloJSONForm},
      {TGClass_Samples::StaticClass(), QuarloJSONForm},
      {TGClass_DrawSamples::StaticClass(), QuarloJSONForm},
      {TGClass_SymbolLogDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_SymbolLog::StaticClass(), QuarloJSONForm},
      {TGClass_DrawSymbolLog::StaticClass(), QuarloJSONForm},
      {TGClass_GWaterSource::StaticClass(), QuarloJSONForm},
      {TGClass_GWaterTextOptions::StaticClass(), QuarloJSONForm},
      {TGClass_GWaterGraphicOptions::StaticClass(), QuarloJSONForm},
      {TGClass_GWater::StaticClass(), QuarloJSONForm},
      {TGClass_DrawGWater::StaticClass(), QuarloJSONForm},
      {TGClass_WellHorScale::StaticClass(), QuarloJSONForm},
      {TGClass_WellSourceOptions::StaticClass(), QuarloJSONForm},
      {TGClass_Well::StaticClass(), QuarloJSONForm},
      {TGClass_DrawWell::StaticClass(), QuarloJSONForm},
      {TGClass_PictureCreateFromURL::StaticClass(), QuarloJSONForm},
      {TGClass_PictureDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_PictureDrawOptions::StaticClass(), QuarloJSONForm},
      {TGClass_QLPortalLink::StaticClass(), QuarloJSONForm},
      {TGClass_PictureEffectShadow::StaticClass(), QuarloJSONForm},
      {TGClass_PictureEffectColoring::StaticClass(), QuarloJSONForm},
      {TGClass_PictureEffectVignette::StaticClass(), QuarloJSONForm},
      {TGClass_PictureEffectTransparency::StaticClass(), QuarloJSONForm},
      {TGClass_PictureEffects::StaticClass(), QuarloJSONForm},
      {TGClass_Picture::StaticClass(), QuarloJSONForm},
      {TGClass_DrawPicture::StaticClass(), QuarloJSONForm},
      {TGClass_DrawVarPicture::StaticClass(), QuarloJSONForm},
      {TGClass_DrawEllipse::StaticClass(), QuarloJSONForm},
      {TGClass_DrawVarText::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicColumnClasses() {
  // The guard is given this function's own address as its key, so a similar function for another
  // table has to pass its own name. As a named local it lives until the return and so spans the
  // calls below; an unnamed temporary would be gone at the semicolon.
  const TQuarloRegistrationOnce once(&RegisterGraphicColumnClasses);
  // When nothing is due the function leaves before the first call, so the other modules are not
  // asked again from here either.
  if (!once.Due()) return;
  // The modules the columns build on go first, so their classes have been handed over before the
  // column rows follow; TGClass_DrawDepthScale, for one, rests on TGClass_GraphicElementar. A
  // column class that starts to use another module needs that module's call above the table as
  // well.
  RegisterGraphicElementClasses();
  RegisterGraphicDataSeqClasses();
  RegisterGroundDescriptionClasses();
  RegisterQueryClasses();
  RegisterObjectDataClasses();
  RegisterQuarloClassTable(GraphicColumnClassTable());
}
