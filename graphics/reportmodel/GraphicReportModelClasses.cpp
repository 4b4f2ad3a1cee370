/*
 * Pairs the report model's classes with QuarloJSONForm in one table and enters them in the
 * program's class registration. The table is built on its first request and then shared, and the
 * registration function hands it over in a single call after the registrations it builds on. A
 * guard at the top turns a repeated call into an early return, so several start-up paths can call
 * it. One frame class stays outside the table and is attached on its own as the last step.
 */
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"

// The list is a function-local static, so the StaticClass calls run when the table is first asked
// for and not during static initialisation, where the order between source files is not fixed. C++
// builds it once even if several threads arrive together, and callers share that one list by
// reference.
const QList<TQuarloClassRow>& GraphicReportModelClassTable() {
  // A class reaches the registration below only through its row here, so a new class of the report
  // model needs one.
  static const QList<TQuarloClassRow> rows{
      {TGClass_LegendMacro::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueMethod::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueMethods::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueMatrix::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueMatrixes::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueLaboratory::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueLaboratories::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueExtensions::StaticClass(), QuarloJSONForm},
      {TGClass_LegendMacros::StaticClass(), QuarloJSONForm},
      {TGClass_TableSelection::StaticClass(), QuarloJSONForm},
      {TGClass_GReportCellDesign::StaticClass(), QuarloJSONForm},
      {TGClass_GReportCellDesigns::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicCellDesign::StaticClass(), QuarloJSONForm},
      {TGClass_GReportCell::StaticClass(), QuarloJSONForm},
      {TGClass_GReportCells::StaticClass(), QuarloJSONForm},
      {TGClass_PictureBarCodeOptions::StaticClass(), QuarloJSONForm},
      {TGClass_ReportColHeaderText::StaticClass(), QuarloJSONForm},
      {TGClass_ReportColContentOptions::StaticClass(), QuarloJSONForm},
      {TGClass_ReportColParams::StaticClass(), QuarloJSONForm},
      {TGClass_ReportColLegendText::StaticClass(), QuarloJSONForm},
      {TGClass_ReportCol::StaticClass(), QuarloJSONForm},
      {TGClass_ReportCols::StaticClass(), QuarloJSONForm},
      {TGClass_ReportColsAutoDef::StaticClass(), QuarloJSONForm},
      {TGClass_ReportColsDef::StaticClass(), QuarloJSONForm},
      {TGClass_GReportColumn::StaticClass(), QuarloJSONForm},
      {TGClass_GReportColumns::StaticClass(), QuarloJSONForm},
      {TGClass_GReport::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLaborLineParam::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLaborLineText::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLaborLineMesProg::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLaborDynamicCaptions::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLaborLine::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLaborLines::StaticClass(), QuarloJSONForm},
      {TGClass_GReportHeader::StaticClass(), QuarloJSONForm},
      {TGClass_ReportFooterLine::StaticClass(), QuarloJSONForm},
      {TGClass_ReportFooterLines::StaticClass(), QuarloJSONForm},
      {TGClass_ReportFooter::StaticClass(), QuarloJSONForm},
      {TGClass_GReportColumnDefault::StaticClass(), QuarloJSONForm},
      {TGClass_GReportColumnDefaults::StaticClass(), QuarloJSONForm},
      {TGClass_GReportLine::StaticClass(), QuarloJSONForm},
      {TGClass_GReportLines::StaticClass(), QuarloJSONForm},
      {TGClass_GraphicDrawReport::StaticClass(), QuarloJSONForm},
      {TGClass_ListComparisonBase::StaticClass(), QuarloJSONForm},
      {TGClass_ListComparisonParam::StaticClass(), QuarloJSONForm},
      {TGClass_ListComparisonManualParams::StaticClass(), QuarloJSONForm},
      {TGClass_ListComparisonAutoParams::StaticClass(), QuarloJSONForm},
      {TGClass_ListComparison::StaticClass(), QuarloJSONForm},
      {TGClass_ReportStatParam::StaticClass(), QuarloJSONForm},
      {TGClass_ReportStatParams::StaticClass(), QuarloJSONForm},
      {TGClass_ReportStatAutoParams::StaticClass(), QuarloJSONForm},
      {TGClass_ReportStatBlankDataOption::StaticClass(), QuarloJSONForm},
      {TGClass_ReportStat::StaticClass(), QuarloJSONForm},
      {TGClass_ReportYearStatConfig::StaticClass(), QuarloJSONForm},
      {TGClass_ReportYearStat::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLabor::StaticClass(), QuarloJSONForm},
      {TGClass_PlausiCalculator::StaticClass(), QuarloJSONForm},
      {TGClass_ReportGrainConfigA::StaticClass(), QuarloJSONForm},
      {TGClass_ReportGrainConfigF::StaticClass(), QuarloJSONForm},
      {TGClass_ReportGrainConfigMain::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLineOptions::StaticClass(), QuarloJSONForm},
      {TGClass_ReportDataSource::StaticClass(), QuarloJSONForm},
      {TGClass_ReportLayout::StaticClass(), QuarloJSONForm},
      {TGClass_Report::StaticClass(), QuarloJSONForm},
      {TGClass_ReportParams::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterGraphicReportModelClasses() {
  // The guard is given this function's own address, so a copy of this pattern in another
  // registration function has to pass that function instead. As a named local it lives until the
  // whole registration has ended, not just for the test.
  const TQuarloRegistrationOnce once(&RegisterGraphicReportModelClasses);
  // When the guard is not due, nothing below is repeated, neither the two prerequisites nor the
  // attached frame.
  if (!once.Due()) return;
  // The element and object type classes go in first, so their registration has run before this
  // model's rows are handed over. A further prerequisite belongs here, above the table.
  RegisterGraphicElementClasses();
  RegisterObjectTypeClasses();
  RegisterQuarloClassTable(GraphicReportModelClassTable());
  // The key of the statistic's frame, found by name like the bound classes.
  AttachQuarloClass(TGFrame_ReportStatLocData::StaticClass());
}
