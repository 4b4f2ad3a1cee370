// The rules of object types (formulas, plausibilities, field dependencies, code scan and
// the files formulas need) and their units, data sequences, versions and predicates.
#include <functional>

#include "base/Quarlo.IOUtils.h"
#include "dictionaries/TG_TreeNodeData.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 kMsgAdditionalComments = 2299;

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The structure of that descriptor, or the general-data core structures of the object type
// of that descriptor.
QList<TGClass_TableStructure*> RuleStructures(const TGClass_ObjectTypeDefinitions& ADefs,
                                              const QString& AStructureDescriptor) {
  if (TGClass_TableStructure* s = ADefs.FindDefinitionsCoreStructure(AStructureDescriptor)) return {s};
  if (ADefs.FindObjectType(AStructureDescriptor, false)) return ADefs.ObjectTypeCoreStructures(AStructureDescriptor, 1);
  return {};
}

void RemoveWhere(TGClass_CalcFormulas& AList, const std::function<bool(const TGClass_CalcFormula*)>& AWhere) {
  for (int i = AList.Count() - 1; i >= 0; --i)
    if (AWhere(AList.CalcFormula(i))) AList.AtFree(i);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Formulas and rules

bool TGClass_ObjectTypeDefinitions::GetObjectFormulas(const QString& AStructureDescriptor,
                                                      TFormulaCalculationOptions AOptions,
                                                      TGClass_CalcFormulas& ADestinationFormulas) const {
  for (TGClass_TableStructure* s : RuleStructures(*this, AStructureDescriptor)) {
    if (AOptions & FormulaOption(trecfcopt_ObjectCodeScanRecord)) {
      if (TGClass_CodeScanConfig* scan = s->CodeScanConfig())
        for (int i = 0; i < scan->Formulas()->Count(); ++i)
          ADestinationFormulas.AddClassCopyToCollection(scan->Formulas()->CalcFormula(i));
      continue;
    }
    for (int i = 0; i < s->CalcFormulas()->Count(); ++i)
      ADestinationFormulas.AddClassCopyToCollection(s->CalcFormulas()->CalcFormula(i));
    if (s->LocVarFormulas)
      for (int i = 0; i < s->LocVarFormulas->Count(); ++i)
        ADestinationFormulas.AddClassCopyToCollection(s->LocVarFormulas->CalcFormula(i));
    if (AOptions & FormulaOption(trecfcopt_ObjectChange))
      RemoveWhere(ADestinationFormulas, [](const TGClass_CalcFormula* f) { return !f->ObjectChangeOnly(); });
    if (!(AOptions & FormulaOption(trecfcopt_ObjectEdit)))
      RemoveWhere(ADestinationFormulas, [](const TGClass_CalcFormula* f) { return f->ObjectEditOnly(); });
    if (!(AOptions & FormulaOption(trecfcopt_ObjectCreate)))
      RemoveWhere(ADestinationFormulas, [](const TGClass_CalcFormula* f) { return f->ObjectCreateOnly(); });
  }
  return ADestinationFormulas.Count() > 0;
}

bool TGClass_ObjectTypeDefinitions::HasObjectFormulas(const QString& AStructureDescriptor,
                                                      TFormulaCalculationOptions AOptions) const {
  auto formulas = TGClass_CalcFormulas::CreateRoot();
  return GetObjectFormulas(AStructureDescriptor, AOptions, *formulas);
}

bool TGClass_ObjectTypeDefinitions::ObjectType_HasFormulas(const QString& AObjectTypeDesc) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDesc, false);
  if (!t) return false;
  for (qsizetype i = 0; i < t->CoreTableNames()->Count(); ++i)
    if (HasObjectFormulas(t->CoreTableNames()->GetString(i), FormulaOption(trecfcopt_ObjectTable))) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::GetObjectPlausibilities(const QString& AStructureDescriptor,
                                                            TGClass_Plausibilities& ADestination) const {
  for (TGClass_TableStructure* s : RuleStructures(*this, AStructureDescriptor))
    for (int i = 0; i < s->Plausibilities()->Count(); ++i)
      ADestination.AddClassCopyToCollection(s->Plausibilities()->Rule(i));
  return ADestination.Count() > 0;
}

bool TGClass_ObjectTypeDefinitions::GetObjectFieldDependencyDefs(const QString& AStructureDescriptor,
                                                                 TGClass_FieldDependencyDefs& ADestination) const {
  for (TGClass_TableStructure* s : RuleStructures(*this, AStructureDescriptor))
    for (int i = 0; i < s->FieldDependencyDefs()->Count(); ++i)
      ADestination.AddClassCopyToCollection(s->FieldDependencyDefs()->CollectionItemClass(i));
  return ADestination.Count() > 0;
}

TGClass_CodeScanConfig* TGClass_ObjectTypeDefinitions::GetCodeScanSupport(const QString& AStructureDescriptor) const {
  if (AStructureDescriptor.isEmpty()) return nullptr;
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (!system) return nullptr;
  TGClass_TableStructure* candidate = system->FindDefinitionsCoreStructure(AStructureDescriptor);
  if (!candidate && system->FindObjectType(AStructureDescriptor, false)) {
    const QList<TGClass_TableStructure*> heads = system->ObjectTypeCoreStructures(AStructureDescriptor, 1);
    if (!heads.isEmpty()) candidate = heads.first();
  }
  if (!candidate || !candidate->HasCodeScanSupport()) return nullptr;
  const TGClass_TableStructure* own = FindDefinitionsCoreStructure(candidate->StructureDescriptor());
  if (!own || !own->FieldDefs()->HasField(candidate->CodeScanConfig()->NewRecordCodeField())) return nullptr;
  return candidate->CodeScanConfig();
}

void TGClass_ObjectTypeDefinitions::CopyObjectTypeFormulas(const QString& AObjectTypeDescriptor, const QString& ASPath,
                                                           const QString& ADPath) const {
  QStringList names;
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1))
    s->CalcFormulas()->GetRequiredFileNamesInstall(names);
  // A formula names its data file; the name must be a plain file name, and both paths are
  // resolved inside their folders before the first copy.
  QList<QPair<QString, QString>> copies;
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    copies << qMakePair(ObjectTypeFileInFolder(ASPath, name, QString()), ObjectTypeFileInFolder(ADPath, name, QString()));
  }
  for (const auto& c : copies) CopyFileIfNewer(c.first, c.second, 0);
}

// ---------------------------------------------------------------------------------------
// Units and unit systems

bool TGClass_ObjectTypeDefinitions::HasDynamicUnits() const {
  for (int i = 0; i < ObjectTypes()->Count(); ++i)
    if (ObjectTypes()->ObjectType(i)->GetHasDynamicUnits()) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::ObjectTypeHasFieldsConvertUnits(const QString& AObjectTypeDesc) const {
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDesc, -1))
    if (s->FieldDefs()->HasFieldUnitConvert()) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::CanHaveUnits(const QString& AObjectTypeDescriptor) const {
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1))
    if (s->Description()->CanHaveUnits()) return true;
  return false;
}

void TGClass_ObjectTypeDefinitions::AddTableStructuresForUnits(const QString& AObjectTypeDescriptor,
                                                               TGClass_TableStructures& ADestination) const {
  for (TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)) {
    if (!s->Description()->CanHaveUnits()) continue;
    auto* copy = static_cast<TGClass_TableStructure*>(ADestination.AddClassCopyToCollection(s));
    TGClass_FieldDefs* fields = copy->FieldDefs();
    for (int i = fields->Count() - 1; i >= 0; --i)
      if (fields->Field(i)->FieldType() != quardft_Double) fields->AtFree(i);
  }
}

bool TGClass_ObjectTypeDefinitions::HasUnitSystem(const QString& AUnitSystem) const {
  for (const TGClass_TableStructure* s : DefinitionsCoreStructures())
    if (s->FieldDefs()->HasUnitSystem(AUnitSystem)) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::HasUnitSystem(const QStringList& AObjectTypeList,
                                                  const QString& AUnitSystem) const {
  for (const QString& type : AObjectTypeList)
    for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(type, -1))
      if (s->FieldDefs()->HasUnitSystem(AUnitSystem)) return true;
  return false;
}

void TGClass_ObjectTypeDefinitions::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (TGClass_TableStructure* s : DefinitionsCoreStructures()) s->FieldDefs()->CopyUnitSystem(ASourceGUID, ADestGUID);
}

void TGClass_ObjectTypeDefinitions::RemoveUnitSystem(const QString& AUnitSystem) {
  for (TGClass_TableStructure* s : DefinitionsCoreStructures()) s->FieldDefs()->RemoveUnitSystem(AUnitSystem);
}

// ---------------------------------------------------------------------------------------
// Data sequences

TGClass_DataSequenceTypesHolder* TGClass_ObjectTypeDefinitions::GetDataSequenceTypesHolder(
    const QString& AObjecttypeDesc) const {
  const TGClass_ObjectType* t = FindObjectType(AObjecttypeDesc, false);
  return t ? t->DataSequenceTypesHolder() : nullptr;
}

bool TGClass_ObjectTypeDefinitions::HasObjectTypeDataSequenceTypes(const QString& AObjecttypeDesc) const {
  const TGClass_DataSequenceTypesHolder* holder = GetDataSequenceTypesHolder(AObjecttypeDesc);
  if (!holder) return false;
  for (const TGClass_DataSequenceTypes* list :
       {holder->DataSequenceTypesCPT(), holder->DataSequenceTypesDP(), holder->DataSequenceTypesQX()})
    if (list && list->Count() > 0) return true;
  return false;
}

TGClass_FieldDef* TGClass_ObjectTypeDefinitions::FindINVZInfoField(const QString& AObjectTypeDesc,
                                                                   qint32 ATableType) const {
  const TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDesc, ATableType, false, -1);
  return s ? s->FieldDefs()->FindFieldDef(QStringLiteral("INVZBEG")) : nullptr;
}

void TGClass_ObjectTypeDefinitions::BuildDataSequenceParameters(TGClass_QuarloTree& ATree, const QString& ASNDName,
                                                                const QString& AObjecttypeDesc,
                                                                const QString& AUnitSystem,
                                                                const TGClass_TableStructure* ATableStructure) const {
  const TGClass_DataSequenceTypesHolder* holder = GetDataSequenceTypesHolder(AObjecttypeDesc);
  if (!holder || !ATableStructure) return;
  auto copy = TGClass_TableStructure::CreateRoot();
  copy->AssignClass(const_cast<TGClass_TableStructure*>(ATableStructure));
  copy->SNDDATA_SetUnit(holder->GetUnitSymbol(ASNDName, AUnitSystem));
  auto items = TGClass_TreeNodeDatas::CreateRoot();
  copy->FieldDefs()->GetFieldNamesExt(*items, 0, QString(), 2, -1, 110);
  TGClass_QuarloTreeNode* root = ATree.AddNameDescriptorNode(
      nullptr, copy->Description()->DisplayNameCLDefault(), copy->StructureDescriptor(), copy->GetImageIndex(), nullptr);
  items->SortUp(true);
  items->AddToTree(&ATree, root);
}

// ---------------------------------------------------------------------------------------
// Versions and installation

void TGClass_ObjectTypeDefinitions::GetObjectTypeValidVersionMessage(
    const QString& AObjectTypeDesc, const QString& AVersionStr, TActionType AActionType,
    TGClass_ObjectTypeVersionOptionSets* AVersionSets) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDesc, false);
  if (!t || !t->ObjectTypeVersionOptionSets()) return;
  t->ObjectTypeVersionOptionSets()->GetObjectTypeValidVersionMessage(AVersionStr, t->GetVersionStr(),
                                                                     t->GetDisplayNameCLDefault(), AActionType,
                                                                     AVersionSets);
}

QString TGClass_ObjectTypeDefinitions::OBJECTTYPE_VersionStr(const QString& AObjectTypeDesc) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDesc, false);
  return t ? t->GetVersionStr() : QStringLiteral("1.0.0");
}

QString TGClass_ObjectTypeDefinitions::OBJECTTYPE_LinkInfo(const QString& AObjectTypeDesc) const {
  const TGClass_ObjectType* t = FindObjectType(AObjectTypeDesc, false);
  return t ? t->GetLinkInfo() : QString();
}

bool TGClass_ObjectTypeDefinitions::ObjectType_CanInstall(const QString& AObjectTypeDesc,
                                                          const TGClass_ObjectTypeDefinitions& ADest) const {
  const TGClass_ObjectType* own = FindObjectType(AObjectTypeDesc, false);
  const TGClass_ObjectType* there = ADest.FindObjectType(AObjectTypeDesc, false);
  if (own && there) return there->VersionIsLower(own->GetVersionStr());
  if (own) return own->CanInstall();
  return false;
}

bool TGClass_ObjectTypeDefinitions::ObjectType_ShowInstall(const QString& AObjectTypeDesc,
                                                           const TGClass_ObjectTypeDefinitions& ADest) const {
  const TGClass_ObjectType* own = FindObjectType(AObjectTypeDesc, false);
  if (!own) return false;
  if (!ADest.FindObjectType(AObjectTypeDesc, false) && !own->CanInstall())
    return own->GetVersionStr() == QLatin1String("1.0.0");
  return true;
}

bool TGClass_ObjectTypeDefinitions::ObjectType_Identical(const QString& AObjectTypeDescriptor,
                                                         const TGClass_ObjectTypeDefinitions& AOther) const {
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, -1)) {
    const TGClass_TableStructure* o = AOther.FindDefinitionsCoreStructure(s->StructureDescriptor());
    if (!o) return false;
    if (!s->FieldDefs()->Compare_ClassIdenticalWith(o->FieldDefs()) ||
        !o->FieldDefs()->Compare_ClassIdenticalWith(s->FieldDefs()))
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Predicates

bool TGClass_ObjectTypeDefinitions::OBJECTTYPES_HasSystemDataType(const QString& ADataTypeDesc) const {
  for (int i = 0; i < ObjectTypes()->Count(); ++i)
    if (ObjectTypes()->ObjectType(i)->SystemDataTypes()->HasString(ADataTypeDesc, true)) return true;
  return false;
}

bool TGClass_ObjectTypeDefinitions::ObjectType_GeneralDataQuarloClass(const QString& AObjectTypeDescriptor,
                                                                      QString& AGenDataStructureDesc) const {
  const TGClass_TableStructure* s = FindObjectTypeDataStructure(AObjectTypeDescriptor, 1, false, -1);
  if (!s || !s->Description()->IsClassData()) return false;
  AGenDataStructureDesc = s->StructureDescriptor();
  return true;
}

int TGClass_ObjectTypeDefinitions::ObjectType_CountGWCalcTables(const QString& AObjectTypeDesc) const {
  TGClass_ObjectType* t = FindObjectType(AObjectTypeDesc, false);
  return t ? t->ObjectTypeGWaterCalculations().Count() : 0;
}

QString TGClass_ObjectTypeDefinitions::ObjectType_GetGWSingleTableDesc(const QString& AObjectTypeDesc) const {
  TGClass_ObjectType* t = FindObjectType(AObjectTypeDesc, false);
  return t ? t->ObjectTypeGWaterCalculations().GetGWSingleTableDesc() : QString();
}

bool TGClass_ObjectTypeDefinitions::NeedsENISO0002FILUpdate() const {
  if (const TGClass_TableStructure* s = FindDefinitionsCoreStructure(QStringLiteral("E2WDCAS")))
    if (SameText(s->Description()->Tab_InvestigationType(), QStringLiteral("FIL"))) return true;
  if (const TGClass_TableStructure* s = FindDefinitionsCoreStructure(QStringLiteral("E2WDFILD")))
    return SameText(s->Description()->Tab_InvestigationType(), QStringLiteral("FIL"));
  return false;
}

QString TGClass_ObjectTypeDefinitions::GetHExtHint() const {
  QStringList names;
  bool any = false;
  for (TGClass_TableStructure* s : DefinitionsDataStructures()) {
    if (s->Description()->Tab_Type() != 16) continue;
    any = true;
    const QString name = s->Description()->DisplayNameIPLocalized();
    if (s->Description()->IsMainTab())
      names.prepend(name);
    else
      names << name;
  }
  return any ? names.join(QStringLiteral("\r\n")) : ResStr(kMsgAdditionalComments);
}

void TGClass_ObjectTypeDefinitions::ObjectType_ChangeTableDescriptor(const QString& AOldDesc, const QString& ANewDesc,
                                                                     bool AKeepOldReference) {
  for (int i = 0; i < ObjectTypes()->Count(); ++i) {
    TGClass_ObjectType* t = ObjectTypes()->ObjectType(i);
    if (!t->CoreTableNames()->HasString(AOldDesc, true)) continue;
    if (AKeepOldReference)
      t->AddCoreTableDescriptorCondition(AOldDesc, ANewDesc);
    else
      t->ReplaceCoreTableDescriptor(AOldDesc, ANewDesc);
  }
}
