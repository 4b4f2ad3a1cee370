#pragma once
// The document structure trees of earlier versions ("Quarlo-ADCSTRUC") as legacy objects:
// folders and documents of a database, project, location or measuring point, each entry
// with its parent and its place among its siblings. Read only; the object documents
// convert them.

#include <QString>
#include <memory>

#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyDocumentTreeTypes.h"
#include "legacy/Quarlo.LegacyStreams.h"


class TADCTreeEntry : public TSObject {
  SOBJECT_CLASS(TADCTreeEntry)
 public:
  TADCTreeEntry() = default;
  void Load(TSReader& S) override;
  quint32 EntryID = 0;
  quint32 ParentID = 0;
  quint32 SortID = 0;
  quint8 EntryType = AdcTet_Unknown;
  QString EntryName;
};

// Entries by EntryID, ascending.
class TADCSortedTreeEntries : public TSortedColl {
  SOBJECT_CLASS(TADCSortedTreeEntries)
 public:
  using TSortedColl::TSortedColl;
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
  // 1 for an empty collection, else the last entry's EntryID + 1.
  quint32 GetNextID() const;
};

// Entries by SortID, ascending; built by the program only, it never owns its entries (the
// caller empties it with DeleteAll, which the destructor does as well).
class TADCSortIDTreeEntries : public TSortedColl {
  SOBJECT_CLASS(TADCSortIDTreeEntries)
 public:
  using TSortedColl::TSortedColl;
  ~TADCSortIDTreeEntries() override { DeleteAll(); }
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
  // Adds the entry unless its SortID is present already; the entry is never freed here.
  bool AddBorrowed(TADCTreeEntry* Entry);
};

class TADCDocumentTree : public TSObject {
  SOBJECT_CLASS(TADCDocumentTree)
 public:
  // An empty sorted collection without duplicates.
  TADCDocumentTree();
  void Load(TSReader& S) override;
  // The entry with EntryID 1, or nullptr.
  TADCTreeEntry* GetRootEntry() const;
  // Adds the children of AParentID to AEntries in the order of their SortID.
  void GetSortedChildEntries(quint32 AParentID, TADCSortIDTreeEntries& AEntries) const;
  std::unique_ptr<TADCSortedTreeEntries> TreeEntries;
};
