/*
 * Reads stored trees of entries and answers lookups over them. Load replaces the collection sorted
 * by EntryID; GetRootEntry searches it by key, and GetSortedChildEntries hands it to
 * AddChildEntries to fill a collection of the caller, sorted by SortID. Both collections share one
 * comparison and differ only in the field that KeyOf points to.
 */
#include "legacy/Quarlo.LegacyDocumentTrees.h"

namespace {

int CompareWord32(const void* Key1, const void* Key2) {
  const quint32 a = *static_cast<const quint32*>(Key1);
  const quint32 b = *static_cast<const quint32*>(Key2);
  // Compares instead of subtracting, because an unsigned difference can wrap: 1 against 4294967295
  // gives -1.
  return a < b ? -1 : (a > b ? 1 : 0);
}

const quint32 kNoKey = 0;

}  // namespace

void TADCTreeEntry::Load(TSReader& S) {
  EntryID = S.ReadWord32();
  ParentID = S.ReadWord32();
  SortID = S.ReadWord32();
  EntryType = S.ReadByte();
  EntryName = S.ReadString();
}

int TADCSortedTreeEntries::Compare(const void* Key1, const void* Key2) const { return CompareWord32(Key1, Key2); }
const void* TADCSortedTreeEntries::KeyOf(const TSObject* Item) const {
  const auto* item = dynamic_cast<const TADCTreeEntry*>(Item);
  return item ? &item->EntryID : &kNoKey;
}
quint32 TADCSortedTreeEntries::GetNextID() const {
  if (Count() == 0) return 1;
  // Relies on the ascending order, so the last entry has the largest EntryID: 1, 4 and 9 give 10.
  const auto* last = AtAs<TADCTreeEntry>(Count() - 1);
  return (last ? last->EntryID : 0) + 1;
}

int TADCSortIDTreeEntries::Compare(const void* Key1, const void* Key2) const { return CompareWord32(Key1, Key2); }
const void* TADCSortIDTreeEntries::KeyOf(const TSObject* Item) const {
  const auto* item = dynamic_cast<const TADCTreeEntry*>(Item);
  return item ? &item->SortID : &kNoKey;
}
bool TADCSortIDTreeEntries::AddBorrowed(TADCTreeEntry* Entry) { return InsertBorrowed(Entry); }

TADCDocumentTree::TADCDocumentTree() : TreeEntries(std::make_unique<TADCSortedTreeEntries>(false)) {}

void TADCDocumentTree::Load(TSReader& S) {
  ReadLegacyVersionHeader(S, LegacyStmIdf(u"Quarlo-ADCSTRUC"));
  TreeEntries = GetTypedSObject<TADCSortedTreeEntries>(S);
}

TADCTreeEntry* TADCDocumentTree::GetRootEntry() const {
  int index = 0;
  // The key has to be a quint32, because Compare reads it through a quint32 pointer.
  const quint32 root = 1;
  return TreeEntries && TreeEntries->Search(&root, index) ? TreeEntries->AtAs<TADCTreeEntry>(index) : nullptr;
}

void TADCDocumentTree::GetSortedChildEntries(quint32 AParentID, TADCSortIDTreeEntries& AEntries) const {
  if (TreeEntries) AddChildEntries<TADCTreeEntry>(*TreeEntries, AParentID, AEntries);
}
