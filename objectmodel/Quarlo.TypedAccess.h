#pragma once
// Typed access to persistent objects:
//   QuarloCast<T>(q)      q as a T; q must be a T or derived (checked: a wrong class or a
//                         null object stops the program with the class names)
//   QuarloDynCast<T>(q)   q as a T when it is a T or derived, else nullptr (also for null)
//   ChildAs<T>(owner, n)  child n as a T, else nullptr (also for a null owner)
//   ItemAs<T>(owner, i)   collection item i as a T, else nullptr
//   ItemsOf<T>(owner)     the items of owner that are a T, in order, as a range:
//                         for (TGClass_User* u : ItemsOf<TGClass_User>(users)) ...
//   ParentAs<T>(q)        the nearest owner of q that is a T, else nullptr
#include "objectmodel/TG_OBJ.h"

// Stops the program: Q was expected to be of class Expected.
[[noreturn]] void QuarloCastFailed(const TG_Quarlo* Q, TG_QuarloClass Expected);

template <class T>
T* QuarloDynCast(TG_Quarlo* q) {
  return q && q->InheritsFrom(T::StaticClass()) ? static_cast<T*>(q) : nullptr;
}
template <class T>
const T* QuarloDynCast(const TG_Quarlo* q) {
  return q && q->InheritsFrom(T::StaticClass()) ? static_cast<const T*>(q) : nullptr;
}
template <class T>
T* QuarloDynCast(TG_Object* item) {
  return item ? QuarloDynCast<T>(item->AsQuarlo()) : nullptr;
}

template <class T>
T* QuarloCast(TG_Quarlo* q) {
  if (!q || !q->InheritsFrom(T::StaticClass())) QuarloCastFailed(q, T::StaticClass());
  return static_cast<T*>(q);
}
template <class T>
const T* QuarloCast(const TG_Quarlo* q) {
  if (!q || !q->InheritsFrom(T::StaticClass())) QuarloCastFailed(q, T::StaticClass());
  return static_cast<const T*>(q);
}

template <class T>
T* ChildAs(const TG_Quarlo* owner, int ident) {
  return QuarloDynCast<T>(owner ? owner->GetChildObject(ident) : nullptr);
}

template <class T>
T* ItemAs(const TG_Quarlo* owner, int index) {
  return QuarloDynCast<T>(owner ? owner->CollectionItemClass(index) : nullptr);
}

template <class T>
T* ParentAs(const TG_Quarlo* q) {
  return q ? static_cast<T*>(q->GetParentClass(T::StaticClass())) : nullptr;
}

// The items of an owner that are of class T (or derived), skipping everything else.
template <class T>
class TQuarloItemRange {
 public:
  class iterator {
   public:
    using Base = TQuarloItemList::const_iterator;
    iterator(Base it, Base end) : FIt(it), FEnd(end) { Skip(); }
    T* operator*() const { return static_cast<T*>((*FIt)->AsQuarlo()); }
    iterator& operator++() {
      ++FIt;
      Skip();
      return *this;
    }
    bool operator==(const iterator& other) const { return FIt == other.FIt; }
    bool operator!=(const iterator& other) const { return FIt != other.FIt; }

   private:
    void Skip() {
      while (FIt != FEnd && !QuarloDynCast<T>(*FIt)) ++FIt;
    }
    Base FIt, FEnd;
  };

  explicit TQuarloItemRange(const TG_Quarlo* owner) : FOwner(owner) {}
  iterator begin() const { return FOwner ? iterator(FOwner->Items().cbegin(), FOwner->Items().cend()) : iterator({}, {}); }
  iterator end() const { return FOwner ? iterator(FOwner->Items().cend(), FOwner->Items().cend()) : iterator({}, {}); }
  bool empty() const { return begin() == end(); }
  // The items as a list (for callers that keep or count them).
  QList<T*> ToList() const {
    QList<T*> list;
    for (T* item : *this) list.append(item);
    return list;
  }

 private:
  const TG_Quarlo* FOwner;
};

template <class T>
TQuarloItemRange<T> ItemsOf(const TG_Quarlo* owner) {
  return TQuarloItemRange<T>(owner);
}

// A new item of class T appended to the collection owner (AddClassToCollection).
template <class T>
T* AddItemOf(TG_Quarlo* owner) {
  return QuarloCast<T>(owner->AddClassToCollection(T::StaticClass()));
}
