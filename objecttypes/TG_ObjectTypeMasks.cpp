// The masks of object types: which masks the object types of the definitions need, how the
// masks of one object type are collected and copied into another registration and folder, how
// a mask's input fields are bound to the field definitions, and the translation identifier
// of an investigation type.
#include <utility>
#include <vector>

#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_CopyMask = 1977;

// Lets callers pass null for the system registration. They test the result again before using it.
const TGClass_InputMaskRegistration* RegistrationOrSystem(const TGClass_InputMaskRegistration* ARegistration) {
  return ARegistration ? ARegistration : SystemInputMaskRegistration();
}


}  // namespace

// A mask is needed if a mask list contains it and that list belongs to an object type or core
// structure of these definitions. Without a registration the answer is false, so
// RemoveNeededInputMasksFromList then leaves its list untouched.
bool TGClass_ObjectTypeDefinitions::NeedMask(const QString& AMaskDesc,
                                             const TGClass_InputMaskRegistration* ARegistration) const {
  const TGClass_InputMaskRegistration* registration = RegistrationOrSystem(ARegistration);
  if (!registration || !registration->MaskLists()) return false;
  for (TGClass_InputMaskList* list : ItemsOf<TGClass_InputMaskList>(registration->MaskLists())) {
    const QString key = list->Descriptor();
    // Mask lists are keyed by object type or by table, the two kinds of key that
    // CollectObjectTypeMasks gathers, so both lookups must fail before a list is passed over.
    if (!FindObjectType(key, false) && !FindDefinitionsCoreStructure(key)) continue;
    if (list->MaskDescriptors() && list->MaskDescriptors()->HasString(AMaskDesc, true)) return true;
  }
  return false;
}

// What remains in the list are the masks that these definitions do not need.
void TGClass_ObjectTypeDefinitions::RemoveNeededInputMasksFromList(
    TStringList& AInputMaskList, const TGClass_InputMaskRegistration* ARegistration) const {
  int i = 0;
  // The index moves on only if nothing was deleted, because the next entry slides into the freed
  // position. With A, B, C and both A and B needed, i stays 0 for two rounds, C is then tested at
  // 0 and kept, and i becomes 1, which ends the loop.
  while (i < AInputMaskList.Count()) {
    if (NeedMask(AInputMaskList[i], ARegistration))
      AInputMaskList.Delete(i);  // the same position again
    else
      ++i;
  }
}

// Binds the edit items of a mask to field definitions by field name, ignoring case. LinkDescriptor
// is read as an object type for general data masks and as a data structure for all others. An edit
// item without a matching field keeps the binding it had.
void TGClass_ObjectTypeDefinitions::PrepareMaskEditFieldDefInfo(
    const QString& LinkDescriptor, TGClass_Mask* AMask, const TGClass_InputMaskRegistration* ARegistration) const {
  const TGClass_InputMaskRegistration* registration = RegistrationOrSystem(ARegistration);
  if (!AMask || !registration) return;
  const TGClass_InputMaskRegistrationItem* item = registration->GetRegistrationItemByDescriptor(AMask->Descriptor());
  if (!item) return;

  std::vector<TFieldListItem> fields;
  // Tolerates null because the lookup of a single data structure may find nothing. The order of
  // the calls counts, since the first field with a matching name wins below.
  auto addFields = [&fields](const TGClass_TableStructure* s) {
    if (!s || !s->FieldDefs()) return;
    std::vector<TFieldListItem> items = s->FieldDefs()->GetFieldNameItems(LtoBit(lbtvo_FieldNames), {}, -1, -1, 0);
    for (TFieldListItem& f : items) fields.push_back(std::move(f));
  };
  // A general data mask can show fields from several tables of its object type, so the fields of
  // all its type 1 structures are gathered.
  if (item->MaskType() == qmaskt_GeneralData) {
    for (const TGClass_TableStructure* s : ObjectTypeDataStructures(LinkDescriptor, 1)) addFields(s);
  } else {
    addFields(FindDefinitionsDataStructure(LinkDescriptor));
  }

  for (TGClass_MaskPage* page : ItemsOf<TGClass_MaskPage>(AMask->GetMaskPages())) {
    for (TGClass_MaskItem_Edit* edit : ItemsOf<TGClass_MaskItem_Edit>(page->GetMaskItems())) {
      // If two structures both have a field of the same name, the edit item gets the one from the
      // structure listed first.
      for (const TFieldListItem& f : fields) {
        if (!SameText(f.Text, edit->FieldName())) continue;
        edit->EditFieldDef = f.Field;
        break;
      }
    }
  }
}

// Adds the masks of one object type to AList and, if ADestination is given, mirrors the mask lists
// there. AList is not cleared, and a mask listed under two keys is added twice unless the list
// itself drops duplicates, as the one in CopyObjectTypeMasks does.
void TGClass_ObjectTypeDefinitions::CollectObjectTypeMasks(const QString& AObjectTypeDescriptor, TStringList& AList,
                                                           const TGClass_InputMaskRegistration* ASource,
                                                           TGClass_InputMaskRegistration* ADestination) const {
  const TGClass_ObjectType* type = FindObjectType(AObjectTypeDescriptor, false);
  if (!type || !ASource) return;
  // Masks may hang on each core table of the object type as well as on the type itself, so the
  // keys cover both.
  QStringList keys;
  for (const TGClass_TableStructure* s : ObjectTypeCoreStructures(type->Descriptor(), -1))
    keys << s->Description()->Tab_Desc();
  keys << type->Descriptor();

  AList.BeginUpdate();
  try {
    for (const QString& key : std::as_const(keys)) {
      const TGClass_InputMaskList* source = ASource->FindMaskList(key);
      if (!source || !source->MaskDescriptors()) continue;
      // Stays null without a destination registration. Otherwise a list is created only for a key
      // that has one in the source.
      TGClass_InputMaskList* destination = nullptr;
      if (ADestination) {
        destination = ADestination->FindMaskList(key);
        if (!destination) {
          destination = AddItemOf<TGClass_InputMaskList>(ADestination->MaskLists());
          destination->SetDescriptor(key);
        }
      }
      for (qsizetype i = 0; i < source->MaskDescriptors()->Count(); ++i) {
        const QString mask = source->MaskDescriptors()->GetString(i);
        AList.Add(mask);
        // The test ignores case and keeps a repeated copy from listing the same mask twice.
        if (destination && !destination->MaskDescriptors()->HasString(mask, true))
          destination->MaskDescriptors()->AddString(mask);
      }
    }
  } catch (...) {
    // BeginUpdate has to be matched on the failure path too, or the caller's list would stay in
    // its update state.
    AList.EndUpdate();
    throw;
  }
  AList.EndUpdate();
}

// The order is collect, resolve names, copy files and items, save. Collecting already extends the
// mask lists of the destination registration in memory; they reach the folder only with the save
// at the end.
void TGClass_ObjectTypeDefinitions::CopyObjectTypeMasks(const QString& ObjectTypeDescriptor,
                                                        const TGClass_InputMaskRegistration* SourceMaskRegistration,
                                                        TGClass_InputMaskRegistration* DestinationMaskRegistration,
                                                        const QString& SourceFolder,
                                                        const QString& DestinationFolder) const {
  if (!FindObjectType(ObjectTypeDescriptor, false) || !SourceMaskRegistration || !DestinationMaskRegistration) return;
  TStringList masks;
  // Several tables can share a mask. Sorting with dupIgnore turns the list into a set, so each
  // mask is copied once.
  masks.SetSorted(true);
  masks.SetDuplicates(dupIgnore);
  CollectObjectTypeMasks(ObjectTypeDescriptor, masks, SourceMaskRegistration, DestinationMaskRegistration);

  // Every file name is resolved before the first copy: a descriptor that is no plain file
  // stem (or leads out of a folder) stops the copy with 30021 before anything is written.
  const QString extension = QLatin1String(MaskFileExtension);
  // Entry i belongs to masks[i], so the mask list must not change between the two loops.
  std::vector<std::pair<QString, QString>> files;
  files.reserve(size_t(masks.Count()));
  for (int i = 0; i < masks.Count(); ++i)
    files.emplace_back(ObjectTypeFileInFolder(SourceFolder, masks[i], extension),
                       ObjectTypeFileInFolder(DestinationFolder, masks[i], extension));

  TProgressScope progress(QX_CopyMask, masks.Count() + 1);
  for (int i = 0; i < masks.Count(); ++i) {
    const QString& desc = masks[i];
    progress.Step(desc);
    // The file is copied even if the source registration has no item for the mask; only the
    // registration part is skipped then.
    CopyFileIfNewer(files[size_t(i)].first, files[size_t(i)].second, 0);
    TGClass_InputMaskRegistrationItem* source = SourceMaskRegistration->GetRegistrationItemByDescriptor(desc);
    if (!source) continue;
    // An item already present is overwritten in place, so copying again does not leave two items
    // for one descriptor.
    if (TGClass_InputMaskRegistrationItem* target = DestinationMaskRegistration->GetRegistrationItemByDescriptor(desc))
      target->AssignClass(source);
    else
      DestinationMaskRegistration->RegistrationItems()->AddClassCopyToCollection(source);
  }
  // Saved last, when mask lists and items are both complete. An exception during the copying skips
  // this step.
  DestinationMaskRegistration->SaveInputMaskRegistration(DestinationFolder);
}

// The comparison ignores case, and the first match in the order of the data structures wins.
TGClass_TableStructure* TGClass_ObjectTypeDefinitions::FindInvTypeStructure(const QString& AInvTypeDescriptor) const {
  // Tables without an investigation type are no answer to an empty one.
  if (AInvTypeDescriptor.isEmpty()) return nullptr;
  for (TGClass_TableStructure* s : DefinitionsDataStructures())
    if (s->Description() && SameText(s->Description()->Tab_InvestigationType(), AInvTypeDescriptor)) return s;
  return nullptr;
}

// Returns -1 for an unknown or empty investigation type. The description needs no null test,
// because FindInvTypeStructure returns only structures that have one.
qint32 TGClass_ObjectTypeDefinitions::FindInvTypeTranslationID(const QString& AInvTypeDescriptor) const {
  const TGClass_TableStructure* s = FindInvTypeStructure(AInvTypeDescriptor);
  return s ? qint32(s->Description()->Tab_Language()) : -1;
}
