/*
 * Builds the list of run-time classes for publications, exports, SQL execution and interpolation,
 * and registers it with the class system. The list lives in one table, which the registration
 * function reads through the same accessor that other code can call. Registration runs behind a
 * once-guard: it first registers the classes of the modules this one builds on, then hands over
 * the table, and last attaches three frame keys that are not in the table. A class added to this
 * module therefore needs a row in the table, while a class of another module comes in through that
 * module's own registration function.
 */
#include "exchange/publication/PublicationClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "exchange/publication/TG_ACADColors.h"
#include "exchange/publication/TG_AGSExport.h"
#include "exchange/publication/TG_DictionaryExport.h"
#include "exchange/publication/TG_Interpolation.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "exchange/publication/TG_DocumentImportRegEx.h"
#include "exchange/publication/TG_ExportOptions.h"
#include "exchange/publication/TG_MesExport.h"
#include "exchange/publication/TG_ODTReport.h"
#include "exchange/publication/TG_SEPExport.h"
#include "exchange/publication/TG_SHPExport.h"
#include "exchange/publication/TG_SendData.h"
#include "exchange/publication/TG_PublicationElements.h"
#include "exchange/publication/TG_PublicationMethods.h"
#include "exchange/publication/TG_Publications.h"
#include "exchange/publication/TG_SQLExecute.h"
#include "exchange/publication/TG_XMLExport.h"
#include "config/Quarlo.ConfigClasses.h"
#include "gis/GISClasses.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "objectdata/ObjectDataClasses.h"
#include "queries/QueryClasses.h"

// Gives the rows without registering anything, so the table can be read before or without
// RegisterPublicationClasses. The three frame keys attached at the end of that function do not
// appear here, so code that walks these rows does not meet them.
const QList<TQuarloClassRow>& PublicationClassTable() {
  // The local static is built on the first call, not at program start, so the StaticClass() calls
  // in the rows do not depend on the order in which static objects of different source files are
  // initialised. A row normally names just its class and leaves the rest of the row at its
  // default; the four document import rows also pass QuarloJSONForm. For example, TGClass_SQLParam
  // has a one-value row and TGClass_DocImportDepth a two-value row. A list class needs its own row
  // beside its item class, as TGClass_SQLParam and TGClass_SQLParams show. One class is spelled
  // with the prefix TGCLASS_, which a case-sensitive search for TGClass_ misses.
  static const QList<TQuarloClassRow> rows{
      {TGClass_DataEditNodeInfo::StaticClass()},
      {TGClass_DataSeqParams::StaticClass()},
      {TGClass_DocumentImportRegExStandard::StaticClass(), QuarloJSONForm},
      {TGClass_DocumentImportRegExStandards::StaticClass(), QuarloJSONForm},
      {TGClass_DocImportDepth::StaticClass(), QuarloJSONForm},
      {TGClass_DocImportDepths::StaticClass(), QuarloJSONForm},
      {TGClass_ExportOptions_Access::StaticClass()},
      {TGClass_ExportOptions_CSV::StaticClass()},
      {TGClass_ExportOptions_Excel::StaticClass()},
      {TGClass_SQLCommand::StaticClass()},
      {TGClass_SQLCommands::StaticClass()},
      {TGClass_SQLParamEnumerationValue::StaticClass()},
      {TGClass_SQLParamEnumerationValues::StaticClass()},
      {TGClass_SQLParam::StaticClass()},
      {TGClass_SQLParams::StaticClass()},
      {TGClass_SQLParamsDef::StaticClass()},
      {TGClass_SQLExecute::StaticClass()},
      {TGClass_PublicationElement::StaticClass()},
      {TGClass_PublicationWebConfig::StaticClass()},
      {TGClass_PublicationElementSQLExecute::StaticClass()},
      {TGClass_PublicationElementSaveData::StaticClass()},
      {TGClass_PublicationElementExportGroundDesc::StaticClass()},
      {TGClass_PublicationElementUnzipDataSequences::StaticClass()},
      {TGClass_PublicationElementCloseDatabase::StaticClass()},
      {TGClass_PublicationConfig::StaticClass()},
      {TGClass_PublicationElements::StaticClass()},
      {TGClass_Publication::StaticClass()},
      {TGClass_Publications::StaticClass()},
      {TGClass_PublicationMethod::StaticClass()},
      {TGClass_PublicationMethods::StaticClass()},
      {TGClass_PublicationMethodUserConfig::StaticClass()},
      {TGClass_PublicationMethodExportGroundDescriptions::StaticClass()},
      {TGClass_PublicationMethodUnzipDataSequences::StaticClass()},
      {TGClass_XML_TransformNode::StaticClass()},
      {TGClass_XML_TransformNodes::StaticClass()},
      {TGClass_XML_KeyListConfig::StaticClass()},
      {TGClass_XML_TransformItem_Table::StaticClass()},
      {TGClass_XML_TransformItem_SingleLayerQuery::StaticClass()},
      {TGClass_XML_TransformItem_SingleLayerQuerys::StaticClass()},
      {TGClass_XML_TransformItem_SLQ::StaticClass()},
      {TGClass_XML_TransformItem_Simple::StaticClass()},
      {TGClass_XML_TransformItem_Macro::StaticClass()},
      {TGClass_XML_TransformItem_Coord::StaticClass()},
      {TGClass_XML_TransformItem_ColorSEP3::StaticClass()},
      {TGClass_XML_TransformItem_GeneseSEP3::StaticClass()},
      {TGClass_XML_TransformItem_WKTCoords::StaticClass()},
      {TGClass_XML_TransformItem_TreeMatch::StaticClass()},
      {TGClass_XML_TransformItem::StaticClass()},
      {TGClass_XML_Attribute::StaticClass()},
      {TGClass_XML_Attributes::StaticClass()},
      {TGClass_XML_Node::StaticClass()},
      {TGClass_XML_Nodes::StaticClass()},
      {TGClass_XML_ExportError::StaticClass()},
      {TGClass_XML_ExportErrorList::StaticClass()},
      {TGClass_XML_Document::StaticClass()},
      {TGClass_XML_Documents::StaticClass()},
      {TGClass_XML_TemplateConfig::StaticClass()},
      {TGClass_XML_ExportOptionsFile::StaticClass()},
      {TGClass_XML_ExportTargetOptions::StaticClass()},
      {TGClass_XML_ExportLogOptions::StaticClass()},
      {TGClass_XML_ExportOptions::StaticClass()},
      {TGClass_PublicationMethodExportXML::StaticClass()},
      {TGClass_PublicationMethodExportAGS::StaticClass()},
      {TGClass_PublicationMethodExportMES::StaticClass()},
      {TGClass_PublicationMethodExportSEP::StaticClass()},
      {TGClass_ACADColor::StaticClass()},
      {TGClass_ACADColors::StaticClass()},
      {TGClass_DictionaryExport::StaticClass()},
      {TGClass_DictionaryRegistrationItemLocals::StaticClass()},
      {TGClass_DictSimpleEntry::StaticClass()},
      {TGClass_DictSimpleEntrys::StaticClass()},
      {TGClass_InterpolSrfTheme::StaticClass()},
      {TGClass_InterpolSrfThemes::StaticClass()},
      {TGClass_InterpolSrfMespoint::StaticClass()},
      {TGClass_InterpolSrfMespointList::StaticClass()},
      {TGClass_InterpolSrfDatasource::StaticClass()},
      {TGClass_InterpolSrfDatasourceList::StaticClass()},
      {TGClass_InterpolSrfSubProcDifference::StaticClass()},
      {TGClass_InterpolSrfSubProcDifferences::StaticClass()},
      {TGClass_InterpolSrfProcess::StaticClass()},
      {TGClass_InterpolSrfProcesses::StaticClass()},
      {TGClass_InterpolSrfMonitoring::StaticClass()},
      {TGClass_InterpolSrfKriging::StaticClass()},
      {TGClass_InterpolSrfInterpolations::StaticClass()},
      {TGClass_InterpolSrfVariogram::StaticClass()},
      {TGClass_InterpolSrfVariograms::StaticClass()},
      {TGClass_InterpolSrfLabel::StaticClass()},
      {TGClass_InterpolSrfLabels::StaticClass()},
      {TGClass_SurferScriptContainer::StaticClass()},
      {TGClass_InterpolationExport::StaticClass()},
      {TGClass_PublicationMethodSendData::StaticClass()},
      {TGClass_PublicationMethodExportSHP::StaticClass()},
      {TGClass_ODTChangeProtocol::StaticClass()},
      {TGClass_ODTChangeProtocols::StaticClass()},
      {TGCLASS_QuarloOpenDocumentText::StaticClass()},
      {TGClass_PublicationMethodCreateDatabaseReport::StaticClass()},
  };
  // The reference stays valid after the call because the list is static; later calls return the
  // same list and do not build it again.
  return rows;
}

// Takes no arguments and reports nothing back: a caller cannot tell from the call whether it
// registered the classes or returned early.
void RegisterPublicationClasses() {
  // The guard is given the address of this very function, so the line must name the new function
  // when it is copied into another one. It is a named local and so lives until the function
  // returns, across all the registrations below; an unnamed temporary would end at the semicolon.
  const TQuarloRegistrationOnce once(&RegisterPublicationClasses);
  // This test stands before the first registration, so a call that is not due leaves the other
  // modules and the table untouched.
  if (!once.Due()) return;
  // The six calls from here to the object data classes bring in other modules, and they all run
  // before this module's own table is registered. A further module that these classes come to need
  // belongs in this group, above the table.
  RegisterConfigClasses();
  RegisterGraphicReportModelClasses();
  // The AGS export reads its configuration, a layout list.
  RegisterGraphicDocumentClasses();
  // The shape export builds its layer in a map of its own.
  RegisterGISClasses();
  RegisterQueryClasses();
  RegisterObjectDataClasses();
  // Passes on exactly the rows of the accessor, so a class without a row is not registered by this
  // step.
  RegisterQuarloClassTable(PublicationClassTable());
  // The keys of the parameter and option frames, found by name like the bound classes.
  for (TG_QuarloClass key : {TGFrame_PublicationElementSQLExecute_Options::StaticClass(),
                             TGFrame_PublicationElementSaveData_Options::StaticClass(),
                             TGFrame_SQLParamValue::StaticClass()})
    AttachQuarloClass(key);
}
