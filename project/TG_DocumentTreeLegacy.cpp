/*
 * Loads an old folder tree from a stream and answers questions about it. Load reads the version
 * header and then the entries, a collection ordered by EntryID. GetRootEntry searches that
 * collection by number, while GetSortedChildEntries orders one parent's children by SortID in a
 * second collection that only borrows them.
 */
#include "project/TG_DocumentTreeLegacy.h"

namespace {

// Compares instead of subtracting, as an unsigned difference wraps: 1 - 2 gives 4294967295.
int CompareNumbers(quint32 A, quint32 B) { return A < B ? -1 : (A > B ? 1 : 0); }

// The result points into the entry and is valid only as long as the entry is. Anything else,
// nullptr included, gets the address of a static 0, so Compare can always dereference it.
const void* EntryKey(const TSObject* Item, bool ASortID) {
  static const quint32 kNone = 0;
  const auto* entry = dynamic_cast<const TADCTreeEntry*>(Item);
  return entry ? (ASortID ? &entry->SortID : &entry->EntryID) : &kNone;
}

}  // namespace

void TADCTreeEntry::Load(TSReader& S) {
  EntryID = S.ReadWord32();
  ParentID = S.ReadWord32();
  SortID = S.ReadWord32();
  EntryType = S.ReadByte();
  EntryName = S.ReadString();
}

int TADCSortedTreeEntries::Compare(const void* Key1, const void* Key2) const {
  return CompareNumbers(*static_cast<const quint32*>(Key1), *static_cast<const quint32*>(Key2));
}
const void* TADCSortedTreeEntries::KeyOf(const TSObject* Item) const { return EntryKey(Item, false); }
// The order puts the highest number last: 1, 2, 5 gives 6, and gaps are not filled.
quint32 TADCSortedTreeEntries::GetNextID() const {
  if (Count() == 0) return 1;
  const auto* last = AtAs<TADCTreeEntry>(Count() - 1);
  return last ? last->EntryID + 1 : 1;
}

int TADCSortIDTreeEntries::Compare(const void* Key1, const void* Key2) const {
  return CompareNumbers(*static_cast<const quint32*>(Key1), *static_cast<const quint32*>(Key2));
}
const void* TADCSortIDTreeEntries::KeyOf(const TSObject* Item) const { return EntryKey(Item, true); }
bool TADCSortIDTreeEntries::AddBorrowed(TADCTreeEntry* Entry) {
  // Search also sets index to the place that keeps the order.
  int index = 0;
  if (!Entry || (Search(&Entry->SortID, index) && !FDuplicates)) return false;
  FItems.insert(index, Entry);
  return true;
}

TADCDocumentTree::TADCDocumentTree() : TreeEntries(std::make_unique<TADCSortedTreeEntries>(false)) {}

void TADCDocumentTree::Load(TSReader& S) {
  // The object version header: the identifier text (not compared) and the two version bytes.
  S.ReadAnsiString();
  LoadedVHi = S.ReadByte();
  LoadedVLo = S.ReadByte();
  TreeEntries = GetTypedSObject<TADCSortedTreeEntries>(S);
}

TADCTreeEntry* TADCDocumentTree::GetRootEntry() const {
  const quint32 root = 1;
  int index = 0;
  return TreeEntries && TreeEntries->Search(&root, index) ? TreeEntries->AtAs<TADCTreeEntry>(index) : nullptr;
}

void TADCDocumentTree::GetSortedChildEntries(quint32 AParentID, TADCSortIDTreeEntries& AEntries) const {
  if (!TreeEntries) return;
  for (int i = 0; i < TreeEntries->Count(); ++i)
    if (auto* entry = TreeEntries->AtAs<TADCTreeEntry>(i); entry && entry->ParentID == AParentID) AEntries.AddBorrowed(entry);
}

void RegisterDocumentTreeStreamClasses() {
  RegisterSObjectClass(TADCTreeEntry::StaticClass(), SObjectID_ADCTreeEntry);
  RegisterSObjectClass(TADCSortedTreeEntries::StaticClass(), SObjectID_ADCSortedTreeEntries);
  RegisterSObjectClass(TADCDocumentTree::StaticClass(), SObjectID_ADCDocumentTree);
}
