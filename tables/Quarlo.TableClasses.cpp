/*
 * Registers the classes of the tables folder with the object model. A fixed table pairs classes
 * with their JSON form, and RegisterTableClasses() feeds it to the registration after the
 * dictionary classes are in place. Three classes then get one more attribute each, for a child
 * that their declarations do not list, and last the key classes of the property frames are
 * attached by name. The order of these steps matters, and a guard at the top keeps a repeated call
 * from running them again.
 */
#include "tables/Quarlo.TableClasses.h"
#include "objectmodel/Quarlo.RegistrationOnce.h"

#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "objectmodel/Quarlo.JSON.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_FieldValidate.h"
#include "tables/TG_GUIDCopy.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Macro.h"
#include "tables/TG_MesValueExtension.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_QueryParts.h"
#include "tables/TG_Record.h"
#include "tables/TG_RecordValue.h"
#include "tables/TG_RecordValues.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_UserRights.h"

namespace {
// A child that a class declares only in some cases (a stored value extension, the display
// units of a field) has no row; its JSON member is added to the attributes made from the
// rows.
void RegisterWithConditionalChild(TG_QuarloClass AClass, int AIdent, const char* AName, const char* AChildClass) {
  // The declared attributes are read first and the extra one goes at the end, so the list handed
  // on is complete and not just the addition. Its place in the list therefore says nothing about
  // its identifier: RecordValues has identifier 1 and still comes last.
  QList<TQuarloAttribute> attributes = QuarloAttributesFromDeclarations(AClass);
  attributes.append(TQuarloAttribute(AIdent, QString::fromLatin1(AName), QString::fromLatin1(AChildClass)));
  RegisterQuarloAttributes(AClass, attributes);
}
}  // namespace

// A new class of this folder needs a row here to be registered with the others. A row without a
// second value, as for TGClass_InputMasksRef, leaves the form at the row type's default.
const QList<TQuarloClassRow>& TableClassTable() {
  // Built on the first call and kept for the rest of the process, so the returned reference stays
  // valid. Filling it inside the function also means no StaticClass() call runs during the static
  // initialisation of this file.
  static const QList<TQuarloClassRow> rows{
      {TGClass_FieldDef::StaticClass(), QuarloJSONForm},
      {TGClass_FieldDefs::StaticClass(), QuarloJSONForm},
      {TGClass_TableDescription::StaticClass(), QuarloJSONForm},
      {TGClass_FieldValidate::StaticClass(), QuarloJSONForm},
      {TGClass_InputMasksRef::StaticClass()},
      {TGClass_TableExtOptions::StaticClass(), QuarloJSONForm},
      {TGClass_TableExtOption_Geometry::StaticClass(), QuarloJSONForm},
      {TGClass_TableExtOption_MainTab::StaticClass(), QuarloJSONForm},
      {TGClass_RecordValue::StaticClass(), QuarloJSONForm},
      {TGClass_RecordValues::StaticClass(), QuarloJSONForm},
      {TGClass_MesValueExtension::StaticClass(), QuarloJSONForm},
      {TGClass_Plausibility::StaticClass(), QuarloJSONForm},
      {TGClass_Plausibilities::StaticClass(), QuarloJSONForm},
      {TGClass_CalcFormula::StaticClass(), QuarloJSONForm},
      {TGClass_CalcFormulas::StaticClass(), QuarloJSONForm},
      {TGClass_FieldDependency::StaticClass(), QuarloJSONForm},
      {TGClass_FieldDependencies::StaticClass(), QuarloJSONForm},
      {TGClass_FieldDependencyDef::StaticClass(), QuarloJSONForm},
      {TGClass_FieldDependencyDefs::StaticClass(), QuarloJSONForm},
      {TGClass_CodeScanConfig::StaticClass(), QuarloJSONForm},
      {TGClass_TableStructure::StaticClass(), QuarloJSONForm},
      {TGClass_TableStructures::StaticClass(), QuarloJSONForm},
      {TGClass_SystemStructures::StaticClass(), QuarloJSONForm},
      {TGClass_GQVisual::StaticClass(), QuarloJSONForm},
      {TGClass_GQVisuals::StaticClass(), QuarloJSONForm},
      {TGClass_GQOrder::StaticClass(), QuarloJSONForm},
      {TGClass_GQOrders::StaticClass(), QuarloJSONForm},
      {TGClass_GQResultField::StaticClass(), QuarloJSONForm},
      {TGClass_GQResultFields::StaticClass(), QuarloJSONForm},
      {TGClass_GQTemplateJoin::StaticClass(), QuarloJSONForm},
      {TGClass_GQTemplateDestFields::StaticClass(), QuarloJSONForm},
      {TGClass_GQTemplateWhereFields::StaticClass(), QuarloJSONForm},
      {TGClass_GQTemplateDef::StaticClass(), QuarloJSONForm},
      {TGClass_UserSQLFieldMapping::StaticClass(), QuarloJSONForm},
      {TGClass_GQUserSQL::StaticClass(), QuarloJSONForm},
      {TGClass_Record::StaticClass(), QuarloJSONForm},
      {TGClass_TableData::StaticClass(), QuarloJSONForm},
      {TGClass_Table::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportRecordInfo::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportRecordValueInfo::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportRecordValueInfos::StaticClass(), QuarloJSONForm},
      // Comparison lists, identifier differences and the long-to-wide import options.
      {TGClass_CompListField::StaticClass(), QuarloJSONForm},
      {TGClass_CompListFields::StaticClass(), QuarloJSONForm},
      {TGClass_CompList::StaticClass(), QuarloJSONForm},
      {TGClass_CompLists::StaticClass(), QuarloJSONForm},
      {TGClass_CompListGroup::StaticClass(), QuarloJSONForm},
      {TGClass_CopyGUIDsDiff::StaticClass(), QuarloJSONForm},
      {TGClass_CopyGUIDsDiffs::StaticClass(), QuarloJSONForm},
      {TGClass_GMesImportDataSourceLDM::StaticClass(), QuarloJSONForm},
      // The user rights of a project database.
      {TGClass_UserRight::StaticClass(), QuarloJSONForm},
      {TGClass_UserRights::StaticClass(), QuarloJSONForm},
      // Macros and their parameters.
      {TGClass_MacroParameter::StaticClass(), QuarloJSONForm},
      {TGClass_MacroParameters::StaticClass(), QuarloJSONForm},
      {TGClass_Macro::StaticClass(), QuarloJSONForm},
      {TGClass_Macros::StaticClass(), QuarloJSONForm},
  };
  return rows;
}

void RegisterTableClasses() {
  // The guard is keyed by this function's own address, which sets it apart from other
  // registrations that use the same helper.
  const TQuarloRegistrationOnce once(&RegisterTableClasses);
  // Leaves before the dictionaries' registration too, so a repeated call does none of the work
  // below.
  if (!once.Due()) return;
  // Goes first because the parameter views, which the field definition's extra child names as its
  // class, are registered there and not in this folder's table.
  RegisterDictionaryClasses();
  // The three classes that get an extra attribute below are rows of this table, so the table is
  // registered before them.
  RegisterQuarloClassTable(TableClassTable());
  // The identifier must stay the one under which a field holds its display units, child 20. The
  // child class is given as text, so a renamed class is not caught by the compiler here.
  RegisterWithConditionalChild(TGClass_FieldDef::StaticClass(), 20, "Field_ParameterViews", "TGClass_ParameterViews");
  // Unlike the parameter views, the child classes of this row and the next have rows of their own
  // in the table above.
  RegisterWithConditionalChild(TGClass_RecordValue::StaticClass(), 3, "MesValExt", "TGClass_MesValueExtension");
  // A record's stored values exist only while it is written, compared or loaded.
  RegisterWithConditionalChild(TGClass_Record::StaticClass(), 1, "RecordValues", "TGClass_RecordValues");
  // The keys of property frames, found by name like the bound classes; they carry no
  // identifier and are never stored.
  for (TG_QuarloClass key : TableFrameKeyClasses()) AttachQuarloClass(key);
}

// Kept apart from TableClassTable() because these keys get no JSON form and are only attached. A
// key added here is picked up by the loop in RegisterTableClasses() without further changes. The
// list is built anew on each call and belongs to the caller.
QList<TG_QuarloClass> TableFrameKeyClasses() {
  return {TGFrame_FieldDefUnits::StaticClass(),         TGFrame_TableStructureUnits::StaticClass(),
          TGFrame_TableStructuresCollection::StaticClass(), TGFrame_PlausibilityReport::StaticClass(),
          TGFrame_SingleRecordView::StaticClass(),      TGFrame_TableCompareView::StaticClass(),
          TGFrame_GISQueryTemplateDestFields::StaticClass(), TGFrame_GQTemplateDefGraphic::StaticClass()};
}
