#pragma once
// What a graphic's current object tells about the database object it shows: the object-type
// definitions and the object type (descriptor). The layout overview's settings offer that
// type's parameters through it; elements answer for the first object of their frame.

#include <QString>

class TGClass_ObjectTypeDefinitions;

class IQuarloObjectTypeSource {
 public:
  static constexpr const char* IID = "{5C7A2E44-0D1B-4E2A-8F3C-6B9D1E7A4C20}";
  virtual ~IQuarloObjectTypeSource() = default;
  // nullptr and an empty descriptor when the object shows no database object.
  virtual TGClass_ObjectTypeDefinitions* ObjectTypeSourceDefinitions() = 0;
  virtual QString ObjectTypeSourceDescriptor() = 0;
};
