// The dictionaries the data types use: lists, the usage tree, renaming, removing those no
// longer needed; and the user's data-type rights on a description in memory.
#include <QFile>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_UserRights.h"

namespace {
// Rights with any other Typ() are skipped in USERRIGHTS_SetDataTypeOptions.
constexpr qint32 kDataTypeRight = 2;
// The enum values are bit positions, so each is shifted into a mask. These two options are the
// only ones a user right can change here.
constexpr quint32 kRightBits = (1u << MesDataTypeOpt::Hidden) | (1u << MesDataTypeOpt::ReadOnly);

// The cast gives null when there is no system description or it is of another class, so callers
// test the result before using it.
TGClass_MeasurementDescription* SystemDescriptionObject() {
  return dynamic_cast<TGClass_MeasurementDescription*>(SystemMeasurementDescription());
}
}  // namespace

void TGClass_MeasurementDescription::DICT_COMPLEX_GetList(QStringList& AList) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) d->DICT_COMPLEX_GetList(AList);
}

// Searches this description only. Each root is flattened into a fresh list by COMPLEX_GetPointer,
// and the first data type that needs the dictionary ends the search. An empty descriptor counts as
// not needed.
bool TGClass_MeasurementDescription::DICT_COMPLEX_NeedDictionary(const QString& ADictionaryDesc) {
  if (ADictionaryDesc.isEmpty()) return false;
  for (TGClass_MeasurementDataType* root : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) {
    QList<TGClass_MeasurementDataType*> all;
    root->COMPLEX_GetPointer(all);
    for (TGClass_MeasurementDataType* d : all)
      if (d->DICT_Need(ADictionaryDesc)) return true;
  }
  return false;
}

// Reports the data types that stand directly in DataTypes(). The pointer stored beside each
// display name is the data type itself, which DICT_DictionaryUsageTree casts back.
void TGClass_MeasurementDescription::DICT_COMPLEX_ListOfDatTypesUseDictionary(const QString& ADictionaryDesc,
                                                                             TStringList& AList) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes())) {
    QStringList used;
    d->DICT_COMPLEX_GetList(used);
    if (used.contains(ADictionaryDesc)) AList.AddObject(d->GetDisplayNameCLDefault(), d);
  }
}

void TGClass_MeasurementDescription::DICT_DictionaryUsageTree(const TGClass_DictionaryRegistrationItem& AItem,
                                                              TGClass_QuarloTree& ATree, bool AWithoutDataTypes) {
  if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    definitions->DICT_DictionaryUsageTree(AItem, ATree);
  // From here on only data types are added, so with this flag set the tree holds just what the
  // object type definitions put in.
  if (AWithoutDataTypes) return;
  TStringList users;
  users.SetSorted(true);
  // Two data types may share a display name; both must stay in the sorted list, as each has its
  // own descriptor and gets its own node.
  users.SetDuplicates(dupAccept);
  DICT_COMPLEX_ListOfDatTypesUseDictionary(AItem.Descriptor(), users);
  for (int i = 0; i < users.Count(); ++i) {
    // The static cast holds because the list was filled solely by
    // DICT_COMPLEX_ListOfDatTypesUseDictionary, which stores data type pointers. Putting other
    // objects into the list would break it.
    auto* d = static_cast<TGClass_MeasurementDataType*>(users.Objects(i));
    ATree.AddNameDescriptorNode(nullptr, users[i], d->Descriptor(), 111, nullptr);
  }
}

// Builds a temporary usage tree and takes one node as proof of use, so the answer follows the same
// rules as the tree shown for the item.
bool TGClass_MeasurementDescription::DICT_DictionaryUsed(const TGClass_DictionaryRegistrationItem& AItem,
                                                         bool AWithoutDataTypes) {
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  DICT_DictionaryUsageTree(AItem, *tree, AWithoutDataTypes);
  if (tree->Items() && tree->Items()->Count() > 0) return true;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  // A dictionary of the object types themselves counts as used even when the tree stays empty.
  // Without definitions the answer is false.
  return definitions && definitions->DICT_IsObjectTypeDictionary(AItem.Descriptor());
}

bool TGClass_MeasurementDescription::GLOBAL_Event_DictionaryUsed(TGClass_DictionaryRegistrationItem* AItem) {
  return AItem && DICT_DictionaryUsed(*AItem, false);
}

void TGClass_MeasurementDescription::DICT_ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(DataTypes()))
    d->MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(AOld, ANew);
}

// Returns how many descriptors got through the need and name checks. It is not a count of deleted
// files, because the result of QFile::remove is not looked at.
int TGClass_MeasurementDescription::DICT_COMPLEX_RemoveUnusedDictionaries(const QString& AFolder,
                                                                         const QStringList& ACheckDictionaries) {
  if (ACheckDictionaries.isEmpty()) return 0;
  // The definitions strike entries from the list they are given, so they work on a copy and the
  // caller's list stays as it was.
  TStringList candidates;
  for (const QString& d : ACheckDictionaries) candidates.Add(d);
  if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions())
    definitions->RemoveNeededDictionariesFromList(&candidates, nullptr);
  TGClass_MeasurementDescription* system = SystemDescriptionObject();
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  int removed = 0;
  for (int i = 0; i < candidates.Count(); ++i) {
    const QString descriptor = candidates[i];
    // Need is asked of the system description, not of the object this method is called on.
    if (system && system->DICT_COMPLEX_NeedDictionary(descriptor)) continue;
    // A descriptor is a plain file stem: never a path, never a file outside the folder.
    if (!IsValidDictionaryFileDescriptor(descriptor)) continue;
    // The registration entry goes first, then the file. With descriptor "COLORS" the file is
    // "COLORS.QSD" in AFolder.
    if (registration) registration->RemoveRegistrationItemByDescriptor(descriptor);
    try {
      QFile::remove(ResolvePathInside(AFolder, descriptor + QStringLiteral(".QSD")));
    } catch (const EQuarloError&) {
      // A name that would lead out of the folder deletes nothing.
    }
    ++removed;
  }
  return removed;
}

void InstallMeasurementDictionaryUsedEvent(TGClass_DictionaryRegistration& ARegistration) {
  // The system description is looked up on each call rather than captured, so the event holds no
  // pointer that could outlive it.
  ARegistration.OnGLOBAL_MeasurementDescription_DictionaryUsed = [](TGClass_DictionaryRegistrationItem* AItem) {
    TGClass_MeasurementDescription* system = SystemDescriptionObject();
    return system && system->GLOBAL_Event_DictionaryUsed(AItem);
  };
}

// Reads rights of the form descriptor=bits and sets the options in memory. A value without "=",
// with an empty descriptor or with a non-numeric right side is passed over, and the remaining
// rights are still applied.
void TGClass_MeasurementDescription::USERRIGHTS_SetDataTypeOptions(const TGClass_UserRights* AUserRights) {
  if (!AUserRights) return;
  for (TGClass_UserRight* r : AUserRights->Rights()) {
    if (r->Typ() != kDataTypeRight) continue;
    const QString value = r->Val();
    // The first "=" divides the value. "LAB= 4" has it at position 3, which gives the descriptor
    // "LAB" and, after trimming, the number 4; "LAB=x" fails the conversion and is skipped.
    const qsizetype eq = value.indexOf(u'=');
    if (eq < 0) continue;
    const QString descriptor = value.left(eq);
    bool ok = false;
    const qint32 bits = value.mid(eq + 1).trimmed().toInt(&ok);
    if (descriptor.isEmpty() || !ok) continue;
    // The number is masked too, so stray bits in a stored right can't reach other options.
    // Descriptors that match no data type are ignored.
    if (TGClass_MeasurementDataType* d = DATATYPE_COMPLEX_FindDataType(descriptor))
      d->SetUserRightsOptions(kRightBits, quint32(bits) & kRightBits);
  }
}
