#pragma once
// The values of a record: the owning run-time list and the persistent collection.

#include <iterator>
#include <vector>

#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_RecordValue.h"

// The memory of a record's value block: the item pool (blocks of many records come and go
// together, as the records of a selection or a copied table do).
template <class T>
struct TRecordValueAllocator {
  using value_type = T;
  TRecordValueAllocator() = default;
  template <class U>
  TRecordValueAllocator(const TRecordValueAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(QuarloItemAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { QuarloItemDeallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const TRecordValueAllocator<U>&) const noexcept { return true; }
};

// The values of one record in one block, in insertion order: no object and no pointer list
// of their own. A value's address stays valid until a value is added to or removed from the
// same list (or the list is assigned or freed): callers that add values take no pointer
// to another value of the list across the addition.
class TMEMClass_RecordValues {
  using TItems = std::vector<TMEMClass_RecordValue, TRecordValueAllocator<TMEMClass_RecordValue>>;

 public:
  // The values in order, each as a pointer (what the list's users iterate).
  class TRange {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = TMEMClass_RecordValue*;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = TMEMClass_RecordValue*;
      Iterator() = default;
      explicit Iterator(TMEMClass_RecordValue* AAt) : FAt(AAt) {}
      TMEMClass_RecordValue* operator*() const { return FAt; }
      Iterator& operator++() {
        ++FAt;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++FAt;
        return before;
      }
      bool operator==(const Iterator& O) const { return FAt == O.FAt; }
      bool operator!=(const Iterator& O) const { return FAt != O.FAt; }

     private:
      TMEMClass_RecordValue* FAt = nullptr;
    };
    TRange(TMEMClass_RecordValue* ABegin, TMEMClass_RecordValue* AEnd) : FBegin(ABegin), FEnd(AEnd) {}
    Iterator begin() const { return Iterator(FBegin); }
    Iterator end() const { return Iterator(FEnd); }
    qsizetype size() const { return FEnd - FBegin; }
    TMEMClass_RecordValue* operator[](qsizetype AIndex) const { return FBegin + AIndex; }
    bool isEmpty() const { return FBegin == FEnd; }

   private:
    TMEMClass_RecordValue* FBegin;
    TMEMClass_RecordValue* FEnd;
  };

  TMEMClass_RecordValues() = default;
  TMEMClass_RecordValues(const TMEMClass_RecordValues&) = delete;
  TMEMClass_RecordValues& operator=(const TMEMClass_RecordValues&) = delete;

  qsizetype Count() const { return qsizetype(FItems.size()); }
  // Raises the list-index error outside the list.
  TMEMClass_RecordValue* At(qsizetype AIndex) const;
  TRange List() const { return TRange(FItems.data(), FItems.data() + FItems.size()); }

  // Room for ACount values in all, so that adding up to that many does not move the block.
  void Reserve(qsizetype ACount);
  TMEMClass_RecordValue* AppendRecordValue();
  TMEMClass_RecordValue* GetRecordValue(quint16 AIndex) const;  // the first with that field index
  TMEMClass_RecordValue* RecordValueNeeded(quint16 AIndex);
  void RemoveRecordValue(quint16 AIndex);
  // Removes the value (a value of this list; any other pointer is ignored).
  void FreeItem(const TMEMClass_RecordValue* AValue);
  // Raises the list-index error outside the list.
  void AtFree(qsizetype AIndex);
  void FreeAll();
  void AssignClass(const TMEMClass_RecordValues& Source);

 private:
  // Mutable: a const list hands out values its users may change, as the pointer list did.
  mutable TItems FItems;
};

class TGClass_RecordValues : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RecordValues, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_RecordValue))
 public:
  static constexpr quint16 ClassID = 332;
  TGClass_RecordValue* Value(int Index) const;
  TGClass_RecordValue* AddValue(quint16 AFieldIndex, const QString& AValue);
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_RecordValues() = default;
};
