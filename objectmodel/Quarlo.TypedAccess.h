#pragma once
// Typed access to an object's children and collection items: the child or item when it is
// of class T or derived, else nullptr (also for a null owner).
#include "objectmodel/TG_OBJ.h"

template <class T>
T* ChildAs(const TG_Quarlo* owner, int ident) {
  TG_Quarlo* child = owner ? owner->GetChildObject(ident) : nullptr;
  return child && child->InheritsFrom(T::StaticClass()) ? static_cast<T*>(child) : nullptr;
}

template <class T>
T* ItemAs(const TG_Quarlo* owner, int index) {
  TG_Quarlo* item = owner ? owner->CollectionItemClass(index) : nullptr;
  return item && item->InheritsFrom(T::StaticClass()) ? static_cast<T*>(item) : nullptr;
}
