#pragma once
// The structure definition: the columns that describe a table structure itself (one row per
// field of a described table). The core start creates the program-wide instance.

#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_FieldDefs.h"

class TGClass_StructureDefinition : public TG_Quarlo {
  QUARLO_CLASS(TGClass_StructureDefinition, TG_Quarlo)
 QUARLO_PROPERTIES((Child, 1, FieldDefs, TGClass_FieldDefs))
 public:
  // Appends the thirteen columns of a structure description (long names in the current
  // user-interface language).
  void AddStructureFields();

 protected:
  TGClass_StructureDefinition() = default;
};

// The program-wide instance, created with its columns; nullptr outside the core start.
TGClass_StructureDefinition* StructureDefinitionInstance();
TGClass_StructureDefinition* CreateStructureDefinitionInstance();
void FreeStructureDefinitionInstance();
