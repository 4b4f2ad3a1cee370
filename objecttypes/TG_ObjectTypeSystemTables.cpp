// The object type definitions beside the rest of the system library: the ground-description
// tables and their configurations, the general data of an object type, copies of system
// and object tables for queries, the system texts of a database's definitions, and the
// dictionary input types that input masks give to fields.

#include "base/Quarlo.Text.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"

namespace {

// Prepares the definitions' tables for use elsewhere: it picks out ground descriptions, merges
// general data, fills caller-owned structures for queries, takes over system texts and applies
// input masks. The table lookups fill a structure passed by the caller through CopyInto and then
// adjust that structure. The methods that accept a registry or system definitions use the
// process-wide ones when given null, and do nothing with them if those are absent too.
// AddSystemObjectTypeParameters is the one method here that changes the definitions themselves;
// the others read them.
inline constexpr quint16 QX_History = 5841;

// Decides which table types can have input masks. Loading and applying masks both ask here, so a
// type added to the list takes effect in both.
bool IsMaskTableType(quint16 AType) {
  switch (AType) {
    case 1: case 2: case 3: case 8: case 10: case 18: case 19: case 22: case 26: case 31: return true;
    default: return false;
  }
}

// Accepts null so that a lookup can be passed straight in: false then means not found, and the
// destination is unchanged. The const_cast is there because AssignClass takes a non-const pointer.
bool CopyInto(const TGClass_TableStructure* ASource, TGClass_TableStructure& ADestination) {
  if (!ASource) return false;
  ADestination.AssignClass(const_cast<TGClass_TableStructure*>(ASource));
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Ground descriptions

void TGClass_ObjectTypeDefinitions::GroundDescription_GetObjectStructures(QStringList& AList) const {
  // Appends in the order of the definitions without clearing AList. That order matters, since
  // GroundDescription_GetObjectStructureDescriptor uses the first entry.
  for (const TGClass_TableStructure* s : DefinitionsDataStructures())
    if (s->Description()->IsObjectGroundDescription()) AList << s->StructureDescriptor();
}

QString TGClass_ObjectTypeDefinitions::GroundDescription_GetObjectStructureDescriptor() const {
  QStringList list;
  GroundDescription_GetObjectStructures(list);
  return list.isEmpty() ? QString() : list.first();
}

// Asks about one object type, looking through its core structures of kind 2, whereas the list
// method above covers the definitions' data structures as a whole.
bool TGClass_ObjectTypeDefinitions::GroundDescription_Exists(const QString& AObjectDescriptor) const {
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectDescriptor, 2))
    if (s->Description()->IsObjectGroundDescription()) return true;
  return false;
}

QString TGClass_ObjectTypeDefinitions::GroundDescription_GetSelection(const QString& ASelectionObject) const {
  const QString descriptor = GroundDescription_GetObjectStructureDescriptor();
  // Reduces a selection that begins with the ground description's descriptor to the descriptor
  // itself. If that is ABC, "ABC_1" becomes "ABC" and "XYZ" is returned unchanged; "abc_1" is
  // unchanged too, as case counts here.
  return ASelectionObject.startsWith(descriptor, Qt::CaseSensitive) ? descriptor : ASelectionObject;
}

void TGClass_ObjectTypeDefinitions::GroundDescription_LoadConfigs(const QString& AFolder,
                                                                  IQuarloGroundDescriptionConfigs* AConfigs) const {
  if (!AConfigs) AConfigs = SystemGroundDescriptionConfigs();
  if (!AConfigs) return;
  // The old configurations go before the new ones are read, so one that fails to load below is
  // absent afterwards rather than left in its earlier state.
  AConfigs->FreeAll();
  QStringList descriptors;
  GroundDescription_GetObjectStructures(descriptors);
  for (const QString& descriptor : descriptors) {
    // The descriptor names a file of the folder: one that could lead elsewhere is passed over.
    if (!IsPlainFileStem(descriptor)) continue;
    try {
      AConfigs->CheckLoadUGL(AFolder, descriptor);
    } catch (const std::exception&) {
      // One configuration that cannot be loaded does not keep the others from loading.
    }
  }
}

// ---------------------------------------------------------------------------------------
// General data

bool TGClass_ObjectTypeDefinitions::GeneralDataGridAllowed(const QString& AObjectTypeDescriptor) const {
  // The same call finds the main table in GeneralDataBuildTableStructure, so both methods speak of
  // the same one. No such table, or one marked as class data, means no grid.
  const TGClass_TableStructure* s = FindObjectTypeCoreStructure(AObjectTypeDescriptor, 1, false, -1);
  return s && !s->Description()->IsClassData();
}

// Merges the general data tables of an object type into one structure. The main table comes first,
// then the others add the fields whose names are not there yet. Main fields A, B and a second
// table's B, C give A, B, C, with B as the main table defines it. An unknown object type leaves
// AStructure as it was.
void TGClass_ObjectTypeDefinitions::GeneralDataBuildTableStructure(const QString& AObjectTypeDescriptor,
                                                                   TGClass_TableStructure& AStructure) const {
  const TGClass_ObjectType* type = FindObjectType(AObjectTypeDescriptor, false);
  if (!type) return;
  const TGClass_TableStructure* main = FindObjectTypeCoreStructure(AObjectTypeDescriptor, 1, false, -1);
  if (main) CopyInto(main, AStructure);
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(AObjectTypeDescriptor, 1)) {
    // The main table is recognised by descriptor and skipped, since its fields are already in the
    // result.
    if (main && s->StructureDescriptor() == main->StructureDescriptor()) continue;
    const TGClass_FieldDefs* fields = s->FieldDefs();
    for (int i = 0; i < fields->Count(); ++i)
      if (!AStructure.FieldDefs()->HasField(fields->GetFieldName(i)))
        AStructure.FieldDefs()->AddClassCopyToCollection(fields->Field(i));
  }
  // Has to follow the copy, which would otherwise put the main table's descriptor back. The merged
  // structure is named after the object type.
  AStructure.Description()->SetTab_Desc(type->Descriptor());
}

// Goes from a general data table back to its object type. If several types use a table of that
// name, the first one in the list is returned; an empty text means none does. PreLoadInputMasks
// relies on this for its keys.
QString TGClass_ObjectTypeDefinitions::FindObjectTypeDescriptorByGenDataStructureDesc(
    const QString& AStructureDesc) const {
  for (const TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes()))
    for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(t->Descriptor(), 1))
      if (SameText(s->StructureDescriptor(), AStructureDesc)) return t->Descriptor();
  return {};
}

// ---------------------------------------------------------------------------------------
// Tables for queries

bool TGClass_ObjectTypeDefinitions::FindQuarloLOCTab(const QString& AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  // Case counts in these three names. They come from the system structures, other names from the
  // definitions' core structures.
  if (AShortTabName == QLatin1String("LOCREG") || AShortTabName == QLatin1String("FILREG") ||
      AShortTabName == QLatin1String("PRBREG")) {
    if (!CopyInto(SharedSystemStructures().GetSystemStructure(AShortTabName), ATableStructure)) return false;
    // The depth fields get their units after the copy, on the caller's structure.
    for (const char* name : {"ZCOORDB", "ZCOORDE", "INVZBEG", "INVZEND"})
      ApplyDepthRegisterFieldUnits(ATableStructure.FieldDefs()->FindFieldDef(QString::fromLatin1(name)));
    return true;
  }
  if (!CopyInto(FindDefinitionsCoreStructure(AShortTabName), ATableStructure)) return false;
  // The project field is added to tables from the definitions alone; the three registers return
  // before this point.
  ATableStructure.FieldDefs()->AddFieldPrjID();
  return true;
}

bool TGClass_ObjectTypeDefinitions::FindQuarloHISTab(const QString& AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  const TGClass_TableStructure* core = FindDefinitionsCoreStructure(AShortTabName);
  // A core table without history fields has no history table, and ATableStructure is then left
  // alone.
  if (!core || !core->HistoryTableFieldDefs) return false;
  CopyInto(core, ATableStructure);
  // The order matters: the full copy brings the current fields along, and the history fields then
  // replace them. Done the other way round, the copy would overwrite the history fields.
  ATableStructure.FieldDefs()->AssignClass(core->HistoryTableFieldDefs.get());
  // The display name becomes the history text, a colon and the core table's default name.
  ATableStructure.Description()->DisplayName_LocalizeStrings()->SetupNew(
      ResStr(QX_History) + QStringLiteral(": ") + core->Description()->DisplayNameCLDefault());
  return true;
}

bool TGClass_ObjectTypeDefinitions::FindQuarloQLQTab(const QString& AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  QString descriptor = AShortTabName;
  // Three short names stand for longer system descriptors; any other name is looked up as given.
  // The LAYER case undoes the shortening that GetPoolAndTabVar makes for QLQLAYER.
  if (SameText(AShortTabName, QStringLiteral("LAYER")))
    descriptor = QStringLiteral("QLQLAYER");
  else if (SameText(AShortTabName, QStringLiteral("EXECUTE")))
    descriptor = QStringLiteral("QLQEXEC");
  else if (SameText(AShortTabName, QStringLiteral("RESDESC")))
    descriptor = QStringLiteral("QLQDESC");
  return CopyInto(SharedSystemStructures().GetSystemStructure(descriptor), ATableStructure);
}

bool TGClass_ObjectTypeDefinitions::FindQuarloADCTab(const QString& AShortTabName,
                                                     TGClass_TableStructure& ATableStructure) const {
  // A system table hides a table of the same name in the definitions. As a failed CopyInto changes
  // nothing, the second attempt starts from the caller's untouched structure.
  if (CopyInto(SharedSystemStructures().GetSystemStructure(AShortTabName), ATableStructure)) return true;
  return CopyInto(FindDefinitionsCoreStructure(AShortTabName), ATableStructure);
}

// ---------------------------------------------------------------------------------------
// The system texts of a database's definitions

void TGClass_ObjectTypeDefinitions::AddSystemObjectTypeParameters(const TGClass_ObjectTypeDefinitions* ASystem) {
  if (!ASystem) ASystem = SystemObjectTypeDefinitions();
  // Stops when the definitions would be their own source, since each AssignClass below would then
  // assign an object to itself.
  if (!ASystem || ASystem == this) return;
  DropSharedCopies();
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(ObjectTypes())) {
    TGClass_ObjectType* system = ASystem->FindObjectType(t->Descriptor(), false);
    if (!system) continue;
    // Variables and display names are replaced by those of the system's object type. Types the
    // system does not know are skipped and keep their own.
    t->ObjectTypeVars()->AssignClass(system->ObjectTypeVars());
    t->DisplayName_LocalizeStrings()->AssignClass(system->DisplayName_LocalizeStrings());
  }
  // Both calls come after the loop above, so they work with the variables just taken over.
  GWater_DetectCalculations();
  LocVar_PrepareFormulas();
  for (TGClass_TableStructure* c : DefinitionsCoreStructures()) {
    const TGClass_TableStructure* d = ASystem->FindDefinitionsCoreStructure(c->StructureDescriptor());
    if (d) {
      c->Description()->DisplayName_LocalizeStrings()->AssignClass(d->Description()->DisplayName_LocalizeStrings());
      if (d->HasCodeScanSupport())
        if (TGClass_FieldDef* f = c->FieldDefs()->FindFieldDef(d->CodeScanConfig()->NewRecordCodeField()))
          f->EditOnce = true;
    }
    const TResourceLanguage language = c->ResourceLanguage();
    TGClass_FieldDefs* fields = c->FieldDefs();
    for (int i = 0; i < fields->Count(); ++i) {
      TGClass_FieldDef* f = fields->Field(i);
      // Null when the system lacks the table or the field. The two calls below are still made
      // then, so fields special to this database get their texts prepared in the table's resource
      // language.
      const TGClass_FieldDef* system = d ? d->FieldDefs()->FindFieldDef(f->Field_Name()) : nullptr;
      f->PrepareLocalizeStrings(system, language);
      f->AssignSystemParameterViews(system);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Masks

void TGClass_ObjectTypeDefinitions::PreLoadInputMasks(IQuarloInputMaskFields* AMasks) const {
  if (!AMasks) AMasks = SystemInputMaskFields();
  if (!AMasks) return;
  for (const TGClass_TableStructure* s : DefinitionsCoreStructures()) {
    if (!IsMaskTableType(s->TableType())) continue;
    // Masks of type 1 tables are stored under the object type's descriptor, those of other types
    // under the table's own. A type 1 table that belongs to no object type gives an empty key and
    // is skipped.
    const QString key = s->TableType() == 1 ? FindObjectTypeDescriptorByGenDataStructureDesc(s->StructureDescriptor())
                                            : s->StructureDescriptor();
    if (key.isEmpty() || !AMasks->HasMaskList(key)) continue;
    try {
      AMasks->LoadMaskList(key);
    } catch (const std::exception&) {
      // The masks that could be loaded stay; the start goes on without the others.
    }
  }
}

// Changes the caller's structure, not the definitions. The key is the structure's own descriptor
// for all table types, without the type 1 translation made in PreLoadInputMasks.
void TGClass_ObjectTypeDefinitions::PrepareMaskDictionaryDisplayType(TGClass_TableStructure& ATableStructure,
                                                                     IQuarloInputMaskFields* AMasks) const {
  if (!AMasks) AMasks = SystemInputMaskFields();
  const QString key = ATableStructure.StructureDescriptor();
  const bool withMasks = AMasks && IsMaskTableType(ATableStructure.TableType()) && AMasks->HasMaskList(key);
  TGClass_FieldDefs* fields = ATableStructure.FieldDefs();
  for (int i = 0; i < fields->Count(); ++i) {
    TGClass_FieldDef* f = fields->Field(i);
    // Declared inside the loop so that each field starts without validation and dictionary, and
    // nothing carries over from the field before.
    TVAL_VType validation = VNoV;
    TVAL_InpFldType input = TV_NoDict;
    // An edit item sets the input type only if it validates against a dictionary, with VDictV or
    // VDictComboV. Other fields keep the input type they have.
    if (withMasks && AMasks->FindEditItem(key, f->Field_Name(), validation, input) &&
        (validation == VDictV || validation == VDictComboV))
      f->SetDictionaryInputType(input);
    // Runs for each field, with or without masks, and after the input type has been set so that it
    // can take the new one into account.
    f->PrepareValidationOptions();
  }
}
