#pragma once
// Lists used wherever objects or numbers are gathered outside the item list of a persistent
// object: an owning object collection (removal never frees, the free operations and the
// destructor do), its typed and sorted forms, a two-way map of integer identifiers, and
// integer and real lists with a switch against duplicates.

#include <QHash>
#include <algorithm>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

class TG_Object;

// Model items (TG_Object), freed through their one destruction operation.
class TQuarloObjectCollection {
 public:
  TQuarloObjectCollection() = default;
  virtual ~TQuarloObjectCollection();
  TQuarloObjectCollection(const TQuarloObjectCollection&) = delete;
  TQuarloObjectCollection& operator=(const TQuarloObjectCollection&) = delete;

  qsizetype Count() const { return FItems.size(); }
  TG_Object* At(qsizetype Index) const;  // std::out_of_range outside 0..Count-1
  virtual qsizetype IndexOf(const TG_Object* Item) const;
  virtual void Insert(TG_Object* Item);
  void Add(TG_Object* AItem) { FItems.append(AItem); }
  void AtInsert(qsizetype Index, TG_Object* Item);  // 0..Count
  void AtDelete(qsizetype Index);
  void DeleteItem(const TG_Object* Item);
  void DeleteAll() { FItems.clear(); }
  void AtFree(qsizetype Index);
  void FreeItem(TG_Object* Item);
  void FreeAll();
  void Exchange(qsizetype Index1, qsizetype Index2);
  void Move(qsizetype CurIndex, qsizetype NewIndex);
  void Truncate(qsizetype NewCount);

 private:
  void CheckIndex(qsizetype Index, qsizetype limit) const;
  QList<TG_Object*> FItems;
};

// The typed form: T is any class; an item with a Free() operation (model items) is freed
// through it, any other with delete.
template <class T>
class TQuarloObjectCollectionBase {
 public:
  using TComparer = std::function<int(const T* Left, const T* Right)>;

  TQuarloObjectCollectionBase() = default;
  explicit TQuarloObjectCollectionBase(TComparer AComparer) : FComparer(std::move(AComparer)) {}
  virtual ~TQuarloObjectCollectionBase() { FreeAll(); }
  TQuarloObjectCollectionBase(const TQuarloObjectCollectionBase&) = delete;
  TQuarloObjectCollectionBase& operator=(const TQuarloObjectCollectionBase&) = delete;

  qsizetype Count() const { return FItems.size(); }
  T* At(qsizetype AIndex) const {
    CheckIndex(AIndex, FItems.size() - 1);
    return FItems[AIndex];
  }
  T* operator[](qsizetype AIndex) const { return At(AIndex); }
  qsizetype IndexOf(const T* AItem) const { return FItems.indexOf(const_cast<T*>(AItem)); }
  const QList<T*>& List() const { return FItems; }
  const TComparer& Comparer() const { return FComparer; }

  virtual void Insert(T* AItem) { FItems.append(AItem); }
  void Add(T* AItem) { FItems.append(AItem); }
  // Room for ACount items in all, so that adding up to that many does not grow the list again.
  void Reserve(qsizetype ACount) { FItems.reserve(ACount); }
  void AtInsert(qsizetype AIndex, T* AItem) {
    CheckIndex(AIndex, FItems.size());
    FItems.insert(AIndex, AItem);
  }
  void AtDelete(qsizetype AIndex) {
    CheckIndex(AIndex, FItems.size() - 1);
    FItems.removeAt(AIndex);
  }
  void DeleteItem(const T* AItem) {
    const qsizetype i = IndexOf(AItem);
    if (i >= 0) FItems.removeAt(i);
  }
  void DeleteAll() { FItems.clear(); }
  void AtFree(qsizetype AIndex) {
    CheckIndex(AIndex, FItems.size() - 1);
    T* item = FItems.takeAt(AIndex);
    Release(item);
  }
  void FreeItem(T* AItem) {
    const qsizetype i = IndexOf(AItem);
    if (i >= 0) AtFree(i);
  }
  void FreeAll() {
    QList<T*> items;
    items.swap(FItems);
    for (T* item : items) Release(item);
  }
  void Truncate(qsizetype ANewCount) {
    while (FItems.size() > ANewCount && !FItems.isEmpty()) AtFree(FItems.size() - 1);
  }
  void Exchange(qsizetype Index1, qsizetype Index2) {
    CheckIndex(Index1, FItems.size() - 1);
    CheckIndex(Index2, FItems.size() - 1);
    FItems.swapItemsAt(Index1, Index2);
  }
  void Move(qsizetype CurIndex, qsizetype NewIndex) {
    CheckIndex(CurIndex, FItems.size() - 1);
    CheckIndex(NewIndex, FItems.size() - 1);
    FItems.move(CurIndex, NewIndex);
  }
  // Stable sort with the collection's comparer (or the one given).
  void Sort() { Sort(FComparer); }
  void Sort(const TComparer& comparer) {
    if (!comparer) return;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const T* a, const T* b) { return comparer(a, b) < 0; });
  }

 protected:
  static void Release(T* item) {
    if constexpr (requires(T* p) { p->Free(); })
      item->Free();
    else
      delete item;
  }
  static void CheckIndex(qsizetype index, qsizetype last) {
    if (index < 0 || index > last) throw std::out_of_range("collection index out of range");
  }

  QList<T*> FItems;
  TComparer FComparer;
};

// Kept in the order of its comparer; items that compare equal keep their insertion order.
template <class T>
class TQuarloObjectSortedCollection : public TQuarloObjectCollectionBase<T> {
 public:
  using typename TQuarloObjectCollectionBase<T>::TComparer;
  explicit TQuarloObjectSortedCollection(TComparer AComparer)
      : TQuarloObjectCollectionBase<T>(std::move(AComparer)) {}

  void Insert(T* AItem) override {
    qsizetype index = 0;
    FindInsertIndex(AItem, index);
    this->AtInsert(index, AItem);
  }
  // Halving search: the position after every item that compares equal to AItem.
  virtual void FindInsertIndex(const T* AItem, qsizetype& Index) const {
    qsizetype lo = 0, hi = this->FItems.size() - 1;
    while (hi >= lo) {
      const qsizetype mid = lo + (hi - lo) / 2;
      if (this->FComparer(this->FItems[mid], AItem) > 0)
        hi = mid - 1;
      else
        lo = mid + 1;
    }
    Index = lo;
  }
};

class TQuarloID1VsID2 {
 public:
  // Adds both directions; an identifier already present in either map raises
  // std::invalid_argument and nothing is added.
  void Insert(qint32 ID1, qint32 ID2);
  qint32 GetID2(qint32 ID1) const { return ID1ID2.value(ID1, -1); }
  qint32 GetID1(qint32 ID2) const { return ID2ID1.value(ID2, -1); }

  QHash<qint32, qint32> ID1ID2;
  QHash<qint32, qint32> ID2ID1;
};

class TQuarloIntegerCollection : public QList<qint32> {
 public:
  explicit TQuarloIntegerCollection(bool Duplicates = true) : FDuplicates(Duplicates) {}
  bool Add(qint32 AValue);
  // Sorts ascending in place; the first gap above 0 ([1, 2, 5] gives 3, empty gives 1).
  qint32 GetFirstFreeValue();
  // Sorts ascending in place; the greatest value + 1 (empty gives 1).
  qint32 GetNextFreeValue();
  QString GetAsString(QChar Delimiter) const;

 private:
  bool FDuplicates;
};

class TQuarloRealCollection : public QList<double> {
 public:
  explicit TQuarloRealCollection(bool Duplicates = true) : FDuplicates(Duplicates) {}
  // NaN is always refused.
  bool Add(double AValue);
  double Median();
  double Percentile(double Percent);

 private:
  bool FDuplicates;
};
