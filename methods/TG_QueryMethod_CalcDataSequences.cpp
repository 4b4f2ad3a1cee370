/*
 * Recalculates one data sequence setup for the objects of a query, using the shared object loop.
 * The template is read once before the loop and decides between two ways of calculating; both
 * write into the loaded object, whose summary table is then rebuilt before saving.
 */
#include "methods/TG_QueryMethod_CalcDataSequences.h"

#include "config/TG_QuarloConfigSections.h"
#include "graphics/documents/TG_Graphic.h"
#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"

namespace {
constexpr quint16 MsgCaption = 3525;  // "Calculating sequences"
}

void TGClass_QueryMethod_CalcDataSequences::Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery,
                                                    const TGClass_DataseqCalculation& ATemplate) {
  const QString name = ATemplate.Name();
  const bool formula = ATemplate.GetCalculationType() == tdsct_formula;
  RunQueryMethodObjectLoop(ADatabase, AGQQuery, MsgCaption, TLTO_TabSet(), true, [&](TQueryMethodStep& AStep) {
    if (formula) {
      AStep.Object.DATASEQ_CalculateFormula(name);
    } else {
      // The template's name serves here as the name of the graphic to load, and a new graphic is
      // made for each object.
      TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
      graphic->LoadFromFileExt(name, nullptr);
      graphic->DataSeq_CalculateSeries(ADatabase.DatabaseName(), &AStep.Object);
    }
    // Must follow the calculation and precede the save, so that the rebuilt summary is stored with
    // the object.
    AStep.Object.TTABS_UpdateSummaryTable(CatT_DataSequence);
    AStep.Access.OBJECT_SaveData(ADatabase, AStep.Object, SaveLOCBit(slo_CalcUpdateFlags));
  });
}
