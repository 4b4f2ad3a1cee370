#pragma once
// The document folder trees as older program versions stored them ("Quarlo-ADCSTRUC" of
// high version 1 and below): one legacy tree object of entries, each with its number, its
// parent's number, its place among its siblings, a node type and a name. They only load
// themselves; TGClass_DocumentStructure converts them into its nodes.

#include <QString>
#include <memory>

#include "objectmodel/Quarlo.LegacyCollections.h"

// Class numbers of the legacy tree objects.
enum : quint16 {
  SObjectID_ADCTreeEntry = 2092,
  SObjectID_ADCSortedTreeEntries = 2093,
  SObjectID_ADCDocumentTree = 2094,
};

class TADCTreeEntry : public TSObject {
  SOBJECT_CLASS(TADCTreeEntry)
 public:
  quint32 EntryID = 0;
  quint32 ParentID = 0;
  quint32 SortID = 0;
  quint8 EntryType = 0;  // TADC_TreeEntryType
  QString EntryName;
  void Load(TSReader& S) override;
};

// Tree entries sorted by EntryID.
class TADCSortedTreeEntries : public TSortedColl {
  SOBJECT_CLASS(TADCSortedTreeEntries)
 public:
  using TSortedColl::TSortedColl;
  int Compare(const void* Key1, const void* Key2) const override;
  const void* KeyOf(const TSObject* Item) const override;
  // 1 for an empty collection, else the last entry's EntryID + 1.
  quint32 GetNextID() const;
};

// Tree entries sorted by SortID; built by the program only, it never owns its entries (the
// destructor empties it with DeleteAll).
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
  TADCDocumentTree();
  std::unique_ptr<TADCSortedTreeEntries> TreeEntries;
  // The version bytes of the object's header (the process-wide records stay untouched:
  // nothing of the tree depends on them).
  quint8 LoadedVHi = 0, LoadedVLo = 0;
  void Load(TSReader& S) override;
  // The entry with EntryID 1, or nullptr.
  TADCTreeEntry* GetRootEntry() const;
  // Every entry whose ParentID is AParentID into AEntries, ordered by SortID (one entry per
  // SortID).
  void GetSortedChildEntries(quint32 AParentID, TADCSortIDTreeEntries& AEntries) const;
};

// Registers the three stored classes under their numbers (2092, 2093, 2094).
void RegisterDocumentTreeStreamClasses();
