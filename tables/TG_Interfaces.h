#pragma once
// Interfaces that owners of table descriptions may offer (found with ParentSupports).

#include <QString>

// The record interface (one row of an in-memory table) is declared with the dictionaries,
// below this folder, because the parameter views of a field's display units read and write
// records through it; the table record implements it.
#include "dictionaries/Quarlo.RecordInterface.h"

class TGClass_ObjectTypeDefinitions;

// The shared cache of object-type definitions of an owner (a loaded object, a database).
class IQuarloObjectTypeDefinitionsCache {
 public:
  static constexpr const char* IID = "{3C0E5B7A-41D2-4E6F-9A18-7B2D4C6E8F01}";
  virtual ~IQuarloObjectTypeDefinitionsCache() = default;
  virtual void ClearObjectTypeDefinitionsCache() = 0;
  // A cached copy of ASourceDefinition (stored when no equal copy is cached yet) and its
  // GUID in AResultGUID.
  virtual TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(
      TGClass_ObjectTypeDefinitions* ASourceDefinition, quint8 ACacheOptions, QString& AResultGUID) = 0;
  virtual TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) = 0;
};
