#pragma once
// The object type an object's type definitions describe (their first type) and its
// descriptor, for the object's own operations that hold its definitions already (looking
// them up again asks the owners for the cache).
#include <QString>

#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

inline TGClass_ObjectType* FirstObjectTypeOf(const TGClass_ObjectTypeDefinitions& ADefinitions) {
  return ADefinitions.ObjectTypes() ? ADefinitions.ObjectTypes()->ObjectType(0) : nullptr;
}

// Empty without a type.
inline QString TypeDescriptorOf(const TGClass_ObjectTypeDefinitions& ADefinitions) {
  const TGClass_ObjectType* type = FirstObjectTypeOf(ADefinitions);
  return type ? type->Descriptor() : QString();
}
