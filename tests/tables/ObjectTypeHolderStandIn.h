#pragma once
// Stands in for the object-type definitions holder of a later library (the committed
// tables know its name under 1256), so structures can be tested inside one.
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_TableStructure.h"

class TGClass_ObjectTypeDefinitionsHolder : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ObjectTypeDefinitionsHolder, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Tables, TGClass_TableStructures))
 protected:
  TGClass_ObjectTypeDefinitionsHolder() = default;
};

// Registers the stand-in under its committed identifier (once per test: the identifiers
// are reset before each).
inline void RegisterObjectTypeHolderStandIn() {
  static const QList<TQuarloClassRow> rows{{TGClass_ObjectTypeDefinitionsHolder::StaticClass()}};
  RegisterQuarloClassTable(rows);
}
