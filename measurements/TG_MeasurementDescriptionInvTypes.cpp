// The investigation-type family of the measurement description: investigation types from
// the object types' registry tables, the data types they carry, and keeping the lists in
// line when data types or investigation types change.
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
// The investigation types the definitions give for the listed object types (those of
// exactly three characters), sorted without regard to case, each once.
QStringList ObjectInvTypes(const TGClass_ObjectTypeDefinitions& ADefinitions, const QStringList& AObjectTypes) {
  // Sorting and dupIgnore must both be set before the list is filled: an equal entry is dropped at
  // the moment it is added, and only in a sorted list.
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(dupIgnore);
  ADefinitions.GetObjectInvTypes(AObjectTypes, sorted);
  return sorted.ToStringList();
}
}  // namespace

// Adds an investigation type for each table structure that names one and has a known kind. Types
// already present are left untouched, so the call can be repeated after definitions change.
void TGClass_MeasurementDescription::INVTYPES_AddObjectsInvTypes(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions) {
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  for (TGClass_TableStructure* s : AObjectTypeDefinitions.DefinitionsDataStructures()) {
    const TGClass_TableDescription* d = s->Description();
    if (!d) continue;
    const QString inv = d->Tab_InvestigationType();
    const TMesPointRegType kind = d->GetInvTypeRegType();
    if (inv.size() != 3 || kind == mprt_Unknown) continue;
    // Also catches types added earlier in this loop: when two tables carry the same investigation
    // type, the second one finds the entry made for the first.
    if (InvTypes()->FindInvType(inv)) continue;
    TGClass_MeasurementInvType* t = InvTypes()->AddInvType(inv, kind);
    // This name stands unless the system description knows the type; then its localized names
    // replace it. On the system description itself there is nothing to copy from, so the name
    // stays.
    t->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("????????"));
    if (system && system != this)
      if (TGClass_MeasurementInvType* st = system->InvTypes()->FindInvType(inv))
        t->DisplayName_LocalizeStrings()->AssignClass(st->DisplayName_LocalizeStrings());
  }
}

// Lists the data types common to all edited investigation types, in the order of DataTypes(). If
// one type has X and Y and another only Y, the result is Y. With no edited types nothing rules a
// data type out, so all of them are listed.
void TGClass_MeasurementDescription::INVTYPES_AddPossibleDataTypes(const TGClass_MESEditInvTypes& AEditInvTypes,
                                                                   QStringList& AList) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) {
    bool everyOne = true;
    for (TGClass_MESEditInvType* e : ItemsOf<TGClass_MESEditInvType>(&AEditInvTypes))
      if (!InvTypes()->InvTypeHasDataType(e->InvTypeDesc(), d->Descriptor())) {
        everyOne = false;
        break;
      }
    if (everyOne) AList << d->Descriptor();
  }
}

// Appends the type's whole list without looking for duplicates in AList. An unknown investigation
// type adds nothing.
void TGClass_MeasurementDescription::INVTYPES_AddPossibleDataTypes(const QString& AInvTypeDesc, QStringList& AList) {
  if (const TGClass_MeasurementInvType* t = InvTypes()->FindInvType(AInvTypeDesc)) AList << t->DataTypeList();
}

// The comparison is exact, so case matters here. Structures without a description are passed over.
void TGClass_MeasurementDescription::INVTYPES_AddPossibleTables(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                                                                const QString& AInvTypeDesc, QStringList& AList) {
  for (TGClass_TableStructure* s : AObjectTypeDefinitions.DefinitionsDataStructures())
    if (s->Description() && s->Description()->Tab_InvestigationType() == AInvTypeDesc) AList << s->StructureDescriptor();
}

void TGClass_MeasurementDescription::INVTYPES_RemoveUselessDataTypes() { InvTypes()->RemoveUselessDataTypes(); }

// Carries a renamed investigation type over to the system object type definitions, so that the
// table structure found under the old descriptor keeps pointing to it. Nothing happens when no
// structure or no description is found.
void TGClass_MeasurementDescription::INVTYPES_ChangesToTableStructures(const QString& AOldDesc, const QString& ANewDesc) {
  if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    if (TGClass_TableStructure* s = definitions->FindInvTypeStructure(AOldDesc))
      if (s->Description()) s->Description()->SetTab_InvestigationType(ANewDesc);
}

// True as soon as one investigation type carries the descriptor. An empty descriptor is refused
// before the search, and types without a list are skipped.
bool TGClass_MeasurementDescription::INVTYPES_HasDataType(const QString& ADescriptor) {
  if (ADescriptor.isEmpty()) return false;
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(InvTypes()))
    if (t->DataTypes() && t->DataTypes()->HasString(ADescriptor, true)) return true;
  return false;
}

void TGClass_MeasurementDescription::INVTYPES_GetDescListForDatTyp(const QString& ADescriptor, QStringList& AList) {
  InvTypes()->INVTYPES_GetDescListForDatTyp(ADescriptor, AList);
}

// Gives the investigation type the descriptors that INFO_COMPLEX_GetDescriptors collects for the
// data type. Those it already has are not added again, so a second call changes nothing.
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddInvType(TGClass_MeasurementDataType* ADataType,
                                                                 TGClass_MeasurementInvType* AInvType) {
  if (!ADataType || !AInvType) return;
  QStringList list;
  ADataType->INFO_COMPLEX_GetDescriptors(list, true);
  for (const QString& d : list)
    if (!AInvType->HasDataType(d)) AInvType->AddDataType(d);
}

// Counterpart of DATATYPE_COMPLEX_AddInvType: collects the descriptors with the same call and
// deletes them all, including any that were entered on their own and not through the data type.
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_DeleteInvType(TGClass_MeasurementDataType* ADataType,
                                                                    TGClass_MeasurementInvType* AInvType) {
  if (!ADataType || !AInvType || !AInvType->DataTypes()) return;
  QStringList list;
  ADataType->INFO_COMPLEX_GetDescriptors(list, true);
  for (const QString& d : list) AInvType->DataTypes()->DeleteString(d, true);
}

void TGClass_MeasurementDescription::DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(TGClass_MeasurementDataType* ARoot) {
  if (!ARoot) return;
  QStringList list;
  ARoot->INFO_COMPLEX_GetDescriptors(list, true);
  InvTypes()->CheckComplexDataTypes(ARoot->Descriptor(), list);
}

// The order matters: first the entries for the root's own descriptor are updated from the source's
// investigation types, then the sub data types are brought in line with the result.
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_UpdateInvTypes(TGClass_MeasurementDescription& ASource,
                                                                     TGClass_MeasurementDataType* ARoot,
                                                                     const QStringList& AValidInvTypes) {
  if (!ARoot) return;
  InvTypes()->UpdateInvTypes(ARoot->Descriptor(), *ASource.InvTypes(), AValidInvTypes);
  DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(ARoot);
}

// Merges the data types of all investigation types found for the object types, skipping what
// ADataTypes already contains. Lists of A, B and then B, C give A, B, C. Investigation types
// unknown to this description contribute nothing.
void TGClass_MeasurementDescription::DATATYPE_COMPLEX_ObjectTypesDataTypes(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, const QStringList& AObjectTypes, QStringList& ADataTypes) {
  for (const QString& inv : ObjectInvTypes(AObjectTypeDefinitions, AObjectTypes))
    if (const TGClass_MeasurementInvType* t = InvTypes()->FindInvType(inv))
      for (const QString& d : t->DataTypeList())
        if (!ADataTypes.contains(d)) ADataTypes << d;
}

// Keeps only root data types. The filter runs over the whole list, so entries the caller had put
// into ADataTypes beforehand are removed as well when they are no roots here.
void TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypesDataTypes(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, const QStringList& AObjectTypes, QStringList& ADataTypes) {
  DATATYPE_COMPLEX_ObjectTypesDataTypes(AObjectTypeDefinitions, AObjectTypes, ADataTypes);
  // Runs from the end because removeAt shifts the later entries down; going forward would skip the
  // entry after each removed one.
  for (qsizetype i = ADataTypes.size() - 1; i >= 0; --i)
    if (!DATATYPE_ROOT_FindDataType(ADataTypes[i])) ADataTypes.removeAt(i);
}

int TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypesDataTypesCount(
    const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, const QString& AObjectType) {
  QStringList list;
  DATATYPE_ROOT_ObjectTypesDataTypes(AObjectTypeDefinitions, {AObjectType}, list);
  return int(list.size());
}

// Lists the system's root data types that this description still lacks and that should be created
// automatically for the object type. Both outputs are cleared first, so the early return leaves
// them empty. AObjects runs parallel to ADataTypes, and its pointers refer to data types of the
// system description, which the caller must not delete.
void TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(
    const QString& AObjectType, QStringList& ADataTypes, QList<TGClass_MeasurementDataType*>* AObjects) {
  ADataTypes.clear();
  if (AObjects) AObjects->clear();
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (!system || !definitions) return;
  QStringList candidates;
  system->DATATYPE_ROOT_ObjectTypesDataTypes(*definitions, {AObjectType}, candidates);
  for (const QString& desc : candidates) {
    // Asked of this description, while the next lookup asks the system. Called on the system
    // description itself, the method therefore finds every candidate present and lists none.
    if (DATATYPE_ROOT_FindDataType(desc)) continue;
    TGClass_MeasurementDataType* s = system->DATATYPE_ROOT_FindDataType(desc);
    if (!s) continue;
    bool standardProgram = false;
    // One standard program is enough, whatever its place in the list.
    if (s->MesPrograms())
      for (TGClass_MesProgram* p : ItemsOf<TGClass_MesProgram>(s->MesPrograms())) standardProgram |= p->Standard();
    // Either reason suffices: the data type's own option or a standard program.
    if (!s->Option_AutoCreate() && !standardProgram) continue;
    ADataTypes << desc;
    if (AObjects) *AObjects << s;
  }
}

int TGClass_MeasurementDescription::DATATYPE_ROOT_ObjectTypeAutoCreateDataTypesCount(const QString& AObjectType) {
  QStringList list;
  DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(AObjectType, list);
  return int(list.size());
}
