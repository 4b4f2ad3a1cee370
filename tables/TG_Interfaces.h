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

class IQuarloFieldDefs;
class TGClass_TableStructure;

// What an in-memory table offers to code that must not depend on the table class (the
// database layer's readers and writers). The records and field definitions it hands out stay
// owned by the table.
class IQuarloTable {
 public:
  static constexpr const char* IID = "{0886CB9C-5753-484B-B8D9-3081C0CB02D8}";
  virtual ~IQuarloTable() = default;
  // Appends a record with that record id.
  virtual IQuarloRecord* AppendRecord_Intf(qint32 ARecordID) = 0;
  // The record at an index; the collection's range error outside the table.
  virtual IQuarloRecord* GetRecord_Intf(int AIndex) = 0;
  virtual int GetRecordCount() const = 0;
  virtual void DeleteRecord(int AIndex) = 0;
  // The first record whose value in the field is exactly AValue; nullptr when none.
  virtual IQuarloRecord* FindRecordByFieldValue(int AFieldIndex, const QString& AValue) = 0;
  virtual void ClearRecords() = 0;
  // The field definitions of the table's structure; nullptr when they offer no interface.
  virtual IQuarloFieldDefs* GetFieldDefs_Intf() = 0;
};

// A loaded object (a location) that provides the structures of the tables it owns: a table
// without a structure of its own asks the nearest owner that implements this interface.
class IQuarloObject {
 public:
  static constexpr const char* IID = "{52B311AC-4ACF-4B01-9259-B18505BFD4AA}";
  virtual ~IQuarloObject() = default;
  // The data structure of that table descriptor in the object's type, or nullptr. The
  // structure stays owned by the object type definitions; the table does not copy it.
  virtual TGClass_TableStructure* GetTableStructure_Intf(const QString& ATableDescriptor) = 0;
};
