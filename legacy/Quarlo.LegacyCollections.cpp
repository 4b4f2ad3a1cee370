/*
 * Reads and keeps the pointer lists of the legacy objects. Loading frees the old items, reads a
 * count and then that many objects, which are either appended in stream order or passed to the
 * virtual Insert. The two sorted forms share one binary search and one insert rule and differ in
 * their key, an untyped pointer or a text. Their searches rely on FItems being in the order that
 * Compare gives, which loading does not check.
 */
#include "legacy/Quarlo.LegacyCollections.h"

#include <memory>

#include "base/EXT_EXC.h"

// ---------------------------------------------------------------------------------------
// TColl

TColl::~TColl() { FreeAll(); }

void TColl::Load(TSReader& S) {
  PrepareLoad();
  LoadItems(S, false);
}

TSObject* TColl::GetItem(TSReader& S) { return GetSObject(S).release(); }

int TColl::IndexOf(const TSObject* Item) const {
  for (int i = 0; i < FItems.size(); ++i)
    if (FItems[i] == Item) return i;
  return -1;
}

bool TColl::Insert(TSObject* Item) {
  FItems.append(Item);
  return true;
}

void TColl::PrepareLoad() { FreeAll(); }

void TColl::LoadItems(TSReader& S, bool AStreamOrder) {
  const qint32 count = S.ReadInt32();
  if (count <= 0) return;
  // The product is taken in 64 bits, because a count above 1073741823 would overflow a qint32 when
  // doubled.
  if (qint64(count) * 2 > S.Remaining()) RaiseStreamReadError();
  for (qint32 i = 0; i < count; ++i) {
    std::unique_ptr<TSObject> item(GetItem(S));
    if (AStreamOrder) {
      // Appending bypasses Insert, so items with equal keys are kept here, and the duplicates
      // flag, stored behind the items, is not needed yet.
      FItems.append(item.release());
    } else {
      Insert(item.release());
    }
  }
}

void TColl::CheckIndex(int Index) const {
  if (Index < 0 || Index >= FItems.size()) RaiseInternalError("TColl index out of range");
}

TSObject* TColl::At(int Index) const {
  CheckIndex(Index);
  return FItems[Index];
}

void TColl::AtInsert(int Index, TSObject* Item) {
  // Index equal to the size is allowed and appends.
  if (Index < 0 || Index > FItems.size()) RaiseInternalError("TColl index out of range");
  FItems.insert(Index, Item);
}

void TColl::AtPut(int Index, TSObject* Item) {
  CheckIndex(Index);
  delete FItems[Index];
  FItems[Index] = Item;
}

void TColl::AtDelete(int Index) {
  CheckIndex(Index);
  FItems.removeAt(Index);
}

void TColl::AtFree(int Index) {
  CheckIndex(Index);
  delete FItems.takeAt(Index);
}

void TColl::Delete(const TSObject* Item) {
  // The qualified call compares pointers one by one instead of using the key search of the sorted
  // classes, so the item is found even when its key has changed since it was inserted.
  const int index = TColl::IndexOf(Item);
  if (index >= 0) FItems.removeAt(index);
}

void TColl::FreeI(TSObject* Item) {
  const int index = TColl::IndexOf(Item);
  if (index >= 0) AtFree(index);
}

void TColl::FreeAll() {
  QList<TSObject*> items;
  // The list is emptied before the items are deleted, so a destructor that looks at this
  // collection finds no freed pointers in it.
  items.swap(FItems);
  for (TSObject* item : items) delete item;
}

void TColl::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  FItems.swapItemsAt(Index1, Index2);
}

// A negative ACount empties the list, as 0 does.
void TColl::Truncate(int ACount) {
  while (FItems.size() > std::max(ACount, 0)) delete FItems.takeLast();
}

void TColl::AssignColl(TColl& Source) {
  DeleteAll();
  // Insert is virtual, so a sorted collection places the items by key and does not keep the order
  // of Source.
  for (TSObject* item : Source.FItems) Insert(item);
}

// ---------------------------------------------------------------------------------------
// Sorted collections: the same binary search over either key form.

namespace {
// CompareAt is negative where the item lies before the key. With duplicates a hit goes on to the
// left: in 1 3 3 5 the key 3 is hit at 1, then 0 is too small, and Index ends at 1. The missing
// key 4 leaves Index at 3, its place for insertion.
template <class TCompare>
bool BinarySearch(int Count, bool Duplicates, const TCompare& CompareAt, int& Index) {
  int lo = 0, hi = Count - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = CompareAt(mid);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // With hi already at mid - 1 this ends the loop at once, and Index becomes the hit.
        if (!Duplicates) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

// The index of Item after the search for its key gave AFound and AIndex: with duplicates the
// first of the equal keys that is Item itself; -1 where it is not in the collection.
int SortedIndexOf(const QList<TSObject*>& AItems, bool ADuplicates, bool AFound, int AIndex, const TSObject* AItem) {
  if (!AFound) return -1;
  const int count = int(AItems.size());
  if (ADuplicates)
    while (AIndex < count && AItems[AIndex] != AItem) ++AIndex;
  return AIndex < count ? AIndex : -1;
}

// Item inserted where the search for its key left AIndex; a found key without duplicates
// frees Item instead (false).
bool SortedInsert(QList<TSObject*>& AItems, bool ADuplicates, bool AFound, int AIndex, TSObject* AItem) {
  if (AFound && !ADuplicates) {
    delete AItem;
    return false;
  }
  // Among equal keys AIndex is the first, so a new item lands in front of the older ones.
  AItems.insert(AIndex, AItem);
  return true;
}
}  // namespace

void TSortedColl::Load(TSReader& S) {
  PrepareLoad();
  LoadItems(S, true);
  FDuplicates = S.ReadByte() != 0;
}

int TSortedColl::Compare(const void*, const void*) const { return 0; }
const void* TSortedColl::KeyOf(const TSObject* Item) const { return Item; }

bool TSortedColl::Search(const void* Key, int& Index) const {
  return BinarySearch(Count(), FDuplicates, [&](int i) { return Compare(KeyOf(FItems[i]), Key); }, Index);
}

int TSortedColl::IndexOf(const TSObject* Item) const {
  int index = 0;
  const bool found = Search(KeyOf(Item), index);
  return SortedIndexOf(FItems, FDuplicates, found, index, Item);
}

bool TSortedColl::InsertBorrowed(TSObject* Item) {
  int index = 0;
  // Null is refused before KeyOf sees it, and Search has set index by the time the insertion uses
  // it.
  if (!Item || (Search(KeyOf(Item), index) && !FDuplicates)) return false;
  FItems.insert(index, Item);
  return true;
}

bool TSortedColl::Insert(TSObject* Item) {
  int index = 0;
  const bool found = Search(KeyOf(Item), index);
  return SortedInsert(FItems, FDuplicates, found, index, Item);
}

void TSortedByStringColl::Load(TSReader& S) {
  PrepareLoad();
  LoadItems(S, true);
  FDuplicates = S.ReadByte() != 0;
}

int TSortedByStringColl::Compare(const QString&, const QString&) const { return 0; }
QString TSortedByStringColl::KeyOf(const TSObject*) const { return {}; }

bool TSortedByStringColl::Search(const QString& Key, int& Index) const {
  return BinarySearch(Count(), FDuplicates, [&](int i) { return Compare(KeyOf(FItems[i]), Key); }, Index);
}

int TSortedByStringColl::IndexOf(const TSObject* Item) const {
  int index = 0;
  const bool found = Search(KeyOf(Item), index);
  return SortedIndexOf(FItems, FDuplicates, found, index, Item);
}

bool TSortedByStringColl::Insert(TSObject* Item) {
  int index = 0;
  const bool found = Search(KeyOf(Item), index);
  return SortedInsert(FItems, FDuplicates, found, index, Item);
}
