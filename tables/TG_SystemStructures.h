#pragma once
// The structures of the system tables of a project database (registries of objects, samples,
// documents, data types, dictionaries, layer queries, project management and system
// information): fixed in the program, built once from the definition table
// SystemStructuresTable.inc (written by SystemStructuresTable.py) and looked up by
// descriptor. Tables whose descriptor ends in "SYSEXTSTR" hold the extension fields of the
// table named by the rest of the descriptor.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_TableStructure.h"

class TGClass_SystemStructures : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SystemStructures, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, TableStructures, TGClass_TableStructures))
 public:
  static constexpr quint16 ClassID = 953;
  static constexpr int SystemTableCount = 82;
  static constexpr int SystemFieldCount = 439;

  TGClass_TableStructures* GetTableStructures() const { return TableStructures(); }
  // The first structure of that descriptor (letter case ignored); nullptr when none. It
  // belongs to the collection: callers copy it to change it.
  TGClass_TableStructure* GetSystemStructure(const QString& ATAB_Desc) const;
  // AStructure becomes a copy of the structure of ATAB_Desc (when there is one; otherwise it
  // keeps its content), followed by the fields of ATAB_Desc + "SYSEXTSTR" (when there is one).
  void GetSystemStructureWithExt(const QString& ATAB_Desc, TGClass_TableStructure& AStructure) const;

  void InitProperties() override;
  void AfterInitClass() override;

 protected:
  TGClass_SystemStructures() = default;
};
