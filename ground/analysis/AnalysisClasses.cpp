/*
 * Registers the analysis classes with the object model in JSON form. The object classes are
 * registered first, then this table, and the guard ends a call early when no registration is due.
 */
#include "ground/analysis/AnalysisClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "objects/ObjectClasses.h"

const QList<TQuarloClassRow>& AnalysisClassTable() {
  static const QList<TQuarloClassRow> rows{
      {TGClass_KelvorO_Analyse_ExeResult::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_Analyse_ExeResults::StaticClass(), QuarloJSONForm},
      {TGClass_KelvorO_AnalyseExecute::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterAnalysisClasses() {
  const TQuarloRegistrationOnce once(&RegisterAnalysisClasses);
  if (!once.Due()) return;
  RegisterObjectClasses();
  RegisterQuarloClassTable(AnalysisClassTable());
}
