#pragma once
// The collections of the legacy object files: TColl (an owning list of legacy objects, nil
// items kept), TSortedColl (kept in the order of an untyped key) and TSortedByStringColl
// (kept in the order of a text key). Loaded collections keep the stored order; Insert
// afterwards assumes it is sorted.
//
// Stored form: a signed 32-bit count (0 or less: empty), then that many legacy objects
// (each a class number and its data); the sorted forms then one byte, whether equal keys
// are allowed. A count the remaining bytes cannot hold (every object takes at least its
// 2-byte class number) raises 1631 before anything is read or allocated.

#include <QList>
#include <QString>

#include "legacy/Quarlo.LegacyStreams.h"

class TColl : public TSObject {
  SOBJECT_CLASS(TColl)

 public:
  TColl() = default;
  ~TColl() override;
  TColl(const TColl&) = delete;
  TColl& operator=(const TColl&) = delete;

  void Load(TSReader& S) override;
  // One item: a legacy object record (nullptr for class number 0). The caller owns it.
  virtual TSObject* GetItem(TSReader& S);
  // Position of the reference, -1 when absent.
  virtual int IndexOf(const TSObject* Item) const;
  // Appends; the collection owns the item. True.
  virtual bool Insert(TSObject* Item);

  // Empties the list (for classes that read their own data before the items).
  void PrepareLoad();
  int Count() const { return int(FItems.size()); }
  // An index outside 0 .. Count-1 raises EQuarloError.
  TSObject* At(int Index) const;
  template <class T>
  T* AtAs(int Index) const {
    return dynamic_cast<T*>(At(Index));
  }
  void AtInsert(int Index, TSObject* Item);
  // Frees the old item at the position and stores the new one.
  void AtPut(int Index, TSObject* Item);
  // Removes without freeing (the caller takes the item).
  void AtDelete(int Index);
  // Removes and frees.
  void AtFree(int Index);
  // Removes the first occurrence of the reference without freeing.
  void Delete(const TSObject* Item);
  // Removes all without freeing.
  void DeleteAll() { FItems.clear(); }
  static void FreeItem(TSObject* Item) { delete Item; }
  // Frees the item when it is in the collection and removes it.
  void FreeI(TSObject* Item);
  void FreeAll();
  void Exchange(int Index1, int Index2);
  // Frees items from the end until at most ACount remain.
  void Truncate(int ACount);
  // Takes over the references of Source (this collection's own are removed without
  // freeing); the caller empties Source with DeleteAll before freeing it.
  void AssignColl(TColl& Source);

 protected:
  // Reads the count and the items (Insert for each); AStreamOrder: placed in stream order without comparing.
  void LoadItems(TSReader& S, bool AStreamOrder);
  void CheckIndex(int Index) const;
  QList<TSObject*> FItems;
};

class TSortedColl : public TColl {
  SOBJECT_CLASS(TSortedColl)

 public:
  TSortedColl() = default;
  explicit TSortedColl(bool AAllowDups) : FDuplicates(AAllowDups) {}

  void Load(TSReader& S) override;
  int IndexOf(const TSObject* Item) const override;
  // Searches the key of the item: when found and equal keys are not allowed, the item is
  // freed and false returned; otherwise inserted at the found position.
  bool Insert(TSObject* Item) override;
  // Negative, zero or positive; the base answers 0.
  virtual int Compare(const void* Key1, const void* Key2) const;
  // The base answers the item itself.
  virtual const void* KeyOf(const TSObject* Item) const;

  bool AllowDups() const { return FDuplicates; }
  // The position of the key (the first of equal keys when they are allowed), or where it
  // would be inserted.
  bool Search(const void* Key, int& Index) const;
  // For collections that only refer to items owned elsewhere: inserts the item at the
  // place of its key unless the key is present and equal keys are not allowed; the item is
  // never freed here.
  bool InsertBorrowed(TSObject* Item);

 protected:
  bool FDuplicates = false;
};

class TSortedByStringColl : public TColl {
  SOBJECT_CLASS(TSortedByStringColl)

 public:
  TSortedByStringColl() = default;
  explicit TSortedByStringColl(bool AAllowDups) : FDuplicates(AAllowDups) {}

  void Load(TSReader& S) override;
  int IndexOf(const TSObject* Item) const override;
  bool Insert(TSObject* Item) override;
  // The base answers 0.
  virtual int Compare(const QString& Key1, const QString& Key2) const;
  // The base answers the empty text.
  virtual QString KeyOf(const TSObject* Item) const;

  bool AllowDups() const { return FDuplicates; }
  bool Search(const QString& Key, int& Index) const;

 protected:
  bool FDuplicates = false;
};

inline constexpr quint16 SObjectID_TColl = 50;

// Adds every entry of AEntries whose ParentID is AParentID to ATarget, a sorted collection
// that refers to them without owning them (InsertBorrowed).
template <class TEntry>
void AddChildEntries(const TColl& AEntries, quint32 AParentID, TSortedColl& ATarget) {
  for (int i = 0; i < AEntries.Count(); ++i)
    if (auto* entry = AEntries.AtAs<TEntry>(i); entry && entry->ParentID == AParentID) ATarget.InsertBorrowed(entry);
}
