/*
 * Fills the caller's registry with the pairs of edited class and property frame for this library.
 * The registry is the sole state touched. Some pairs are entered by helper functions that take the
 * same registry, the others directly through Register.
 */
#include "gui/exchange/ExchangeFrames.h"

#include "gui/exchange/FRM_CalcFormula.h"
#include "gui/exchange/FRM_CommandScript.h"
#include "gui/exchange/FRM_CompList.h"
#include "gui/exchange/FRM_ParameterViews.h"
#include "gui/exchange/FRM_PublicationMethodExportSEP.h"
#include "gui/exchange/FRM_PublicationMethodExportSHP.h"
#include "gui/exchange/FRM_PublicationMethodExportXML.h"
#include "gui/exchange/FRM_XMLTemplate.h"
#include "gui/exchange/FRM_XMLTransformItem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "gui/exchange/FRM_DocumentImportRegExStandard.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDependency.h"

void RegisterExchangeFrames(TQuarloFrameClasses& Registry) {
  RegisterDocumentImportFrames(Registry);
  RegisterCommandScriptFrames(Registry);
  RegisterSEPExportFrames(Registry);
  RegisterShapeExportFrames(Registry);
  RegisterXMLTemplateFrames(Registry);
  RegisterXMLTransformItemFrames(Registry);
  RegisterXMLExportFrames(Registry);
  // The template argument is the frame to create and StaticClass() the class it is shown for, so a
  // new frame needs one more such line or helper call here.
  Registry.Register<TGFRM_CalcFormula>(TGClass_CalcFormula::StaticClass());
  Registry.Register<TGFRM_CodeScanConfig>(TGClass_CodeScanConfig::StaticClass());
  Registry.Register<TGFRM_CompList>(TGClass_CompList::StaticClass());
  Registry.Register<TGfrm_CompListField>(TGClass_CompListField::StaticClass());
  Registry.Register<TGFRM_ParameterViews>(TGClass_ParameterViews::StaticClass());
  RegisterFieldUnitFrame(Registry);
}
