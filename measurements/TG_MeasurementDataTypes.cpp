// The data type collection: the operations applied to all its items at once (the group
// repair at start-up, the basic definition check, unit systems, the comparison-list tree,
// the root/sub data type conflict check of an import) and its collection behaviour.
#include <QSet>

#include "base/Quarlo.Text.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CompList.h"

namespace {
// Matched as a number along the owner chain, so this code needs no header of the database class.
constexpr int kDatabaseClassID = 1066;
constexpr qint32 kCompListImage = 131;

// Upper-cased descriptors: the comparisons of this family ignore case.
QSet<QString> UpperSet(const QStringList& AList) {
  // Built once per check, so each later test is a single hash look-up. The set holds upper-case
  // text only: look up with toUpper(), or a lower-case descriptor is missed.
  QSet<QString> set;
  for (const QString& s : AList) set.insert(s.toUpper());
  return set;
}
}  // namespace

// Asked afresh on each call and not stored, so the buttons, frame, clipboard info and help number
// below follow the list's current place in the owner chain.
bool TGClass_MeasurementDataTypes::IsInDataBase() const { return HasAsParent(kDatabaseClassID); }

// Neither list is cleared first. Names and objects share an index only if both lists were equally
// long at the call. Sub data types are not visited.
void TGClass_MeasurementDataTypes::ROOT_GetDataTypeNames(QStringList& AList,
                                                         QList<TGClass_MeasurementDataType*>* AObjects) const {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this)) {
    AList << d->Descriptor();
    if (AObjects) *AObjects << d;
  }
}

void TGClass_MeasurementDataTypes::FIXInvalidFieldDefGroup() {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this)) d->FIXInvalidFieldDefGroup();
}
void TGClass_MeasurementDataTypes::COMPLEX_CheckBasicDataTypeDefs() {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this)) d->COMPLEX_CheckBasicDataTypeDefs();
}
void TGClass_MeasurementDataTypes::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this))
    d->COMPLEX_CopyUnitSystem(ASourceGUID, ADestGUID);
}
void TGClass_MeasurementDataTypes::RemoveUnitSystem(const QString& AGUID) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this)) d->COMPLEX_RemoveUnitSystem(AGUID);
}
// Stops at the first data type that reports the unit system; an empty collection answers false.
bool TGClass_MeasurementDataTypes::HasUnitSystem(const QString& AGUID) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this))
    if (d->COMPLEX_HasUnitSystem(AGUID)) return true;
  return false;
}
void TGClass_MeasurementDataTypes::UNITSYSTEM_PrepareGraphicStructure(const QString& AGUID) {
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this)) {
    // A fresh list for each item, because COMPLEX_GetPointer appends: one list shared by the whole
    // loop would prepare the earlier complexes again. The pointers are borrowed, so nothing is
    // deleted here.
    QList<TGClass_MeasurementDataType*> list;
    d->COMPLEX_GetPointer(list);
    for (TGClass_MeasurementDataType* c : list) c->MESPARAM_DATTYPE_PrepareGraphicStructure(AGUID);
  }
}

void TGClass_MeasurementDataTypes::COMPLISTS_BuildParameters(TGClass_QuarloTree* ATree) {
  if (!ATree) return;
  TGClass_QuarloTreeNode* root = ATree->AddNameDescriptorNode(nullptr, 4070, QString(), kCompListImage, nullptr);
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this)) {
    TGClass_CompListGroups* groups = d->CompareLists();
    // A data type without comparison groups gets no node, while the root node above is added even
    // when no data type has any.
    if (!groups || groups->Count() == 0) continue;
    TGClass_QuarloTreeNode* typeNode =
        ATree->AddNameDescriptorNode(root, d->GetDisplayNameCLDefault(), QString(), kCompListImage, d);
    for (TGClass_CompListGroup* g : ItemsOf<TGClass_CompListGroup>(groups)) {
      TGClass_QuarloTreeNode* groupNode =
          ATree->AddNameDescriptorNode(typeNode, g->GroupName(), QString(), kCompListImage, g);
      // The group's node already exists here, so a group without lists still shows as an empty
      // branch.
      if (!g->CompLists()) continue;
      // The node text carries a reference made of group and list name: list "Water" in group
      // "Limits" gives "Water   [%LCVALUE:Limits#Water]".
      for (TGClass_CompList* l : ItemsOf<TGClass_CompList>(g->CompLists()))
        ATree->AddNameDescriptorNode(groupNode,
                                     l->ListName() + QStringLiteral("   [%LCVALUE:") + g->GroupName() + u'#' +
                                         l->ListName() + u']',
                                     QString(), kCompListImage, l);
    }
  }
}

// Finds two conflicts: a listed descriptor that is already a sub data type here, and a sub data
// type of a listed one that is already a root here. With root A01 holding B02 here, listing B02
// returns "B02,"; listing C03, which holds A01 in ATarget, returns "A01,". A descriptor that is a
// root on both sides is no conflict.
QString TGClass_MeasurementDataTypes::HasRootChildError(const QStringList& ADescriptors,
                                                        TGClass_MeasurementDataTypes& ATarget) {
  QStringList roots, subs;
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this)) {
    roots << d->Descriptor();
    // false leaves the root itself out. With it included, every root here would also count as a
    // sub data type, and listing an existing root would be reported.
    d->INFO_COMPLEX_GetDescriptors(subs, false);
  }
  QStringList targetSubs;
  for (const QString& desc : ADescriptors)
    for (TGClass_MeasurementDataType* t : ItemsOf<TGClass_MeasurementDataType>(&ATarget))
      if (SameText(t->Descriptor(), desc)) {
        // Only listed types found in ATarget add sub data types; a descriptor not found there is
        // still tested against the sub data types of this collection.
        t->INFO_COMPLEX_GetDescriptors(targetSubs, false);
        break;
      }
  const QSet<QString> rootSet = UpperSet(roots), subSet = UpperSet(subs);
  QString result;
  for (const QString& desc : ADescriptors)
    if (subSet.contains(desc.toUpper())) result += desc + u',';
  for (const QString& desc : targetSubs)
    if (rootSet.contains(desc.toUpper())) result += desc + u',';
  return result;
}
QString TGClass_MeasurementDataTypes::HasRootChildError(const QString& ADescriptor,
                                                        TGClass_MeasurementDataTypes& ATarget) {
  return HasRootChildError(QStringList{ADescriptor}, ATarget);
}

TSTMIdf TGClass_MeasurementDataTypes::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return SharedStmIdf(u"Quarlo-MeasurementDataTypes");
}
void TGClass_MeasurementDataTypes::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(8084);
}
QString TGClass_MeasurementDataTypes::GetUserClassName() { return ResStr(2380); }
void TGClass_MeasurementDataTypes::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MeasurementDataType::StaticClass();
  CollectionOptions.OrderImportant = false;
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
  // Property 10 of the item class is its GUID, so this uniqueness setting does not concern the
  // descriptor; pasting compares descriptors itself.
  CollectionOptions.CheckUniqueProperty = 10;
  if (IsInDataBase()) {
    CollectionOptions.CollectionFrameOption = tcfb_hidebuttons | tcfb_HideNameInput;
    CollectionOptions.CollectionFrameButton = {};
  } else {
    CollectionOptions.CollectionFrameOption = tcfb_SearchPanel;
    CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Delete;
  }
}
void TGClass_MeasurementDataTypes::GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  // Cleared after the base call, which would otherwise fill the info again.
  if (IsInDataBase()) ClipboardInfo.ClipboardInfo = {};
}
void TGClass_MeasurementDataTypes::ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) {
  if (InsertOption != tclpo_AddItems || !ClipClass) return;
  auto* pasted = QuarloDynCast<TGClass_MeasurementDataType>(ClipClass);
  if (!pasted) return;
  // The comparison is case-sensitive, unlike HasRootChildError: "G78" and "g78" count as
  // different. A descriptor already present among the direct items ends the paste without a
  // message.
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(this))
    if (d->Descriptor() == pasted->Descriptor()) return;
  AddClassCopyToCollection(pasted);
}
TG_QuarloClass TGClass_MeasurementDataTypes::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (IsInDataBase()) return TGFrame_MeasurementDataTypesDB::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}
// 8084 is also set in InitHelp; keep the two equal.
qint32 TGClass_MeasurementDataTypes::GetHelpClassID(TG_Quarlo*) { return IsInDataBase() ? 8619 : 8084; }
