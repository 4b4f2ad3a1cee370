#pragma once
// Which system structure an object type's core structure of a table type is checked
// against, and which table types carry an investigation type (ReferenceStructures.inc).

#include <QList>
#include <QString>

class TGClass_TableDescription;

enum TReferenceInvType : quint8 { InvType_None = 0, InvType_Always = 1, InvType_MainTable = 2 };

struct TReferenceStructureRow {
  quint16 TableType;
  const char* Reference;
  const char* ReferenceWithComponents;  // nullptr: Reference
  TReferenceInvType InvType;
};

// The rows of the map, ascending by table type.
const QList<TReferenceStructureRow>& ReferenceStructureRows();

struct TReferenceStructure {
  QString Descriptor;  // empty: the structure is not checked
  bool CorrectInvType = false;
};
// The reference of a structure by its table type and options.
TReferenceStructure ReferenceStructureOf(const TGClass_TableDescription& ADescription);
// The table types whose structures carry an investigation type (1 only as a main table).
bool TableTypeCarriesInvestigationType(quint16 ATableType);

class TGClass_SystemStructures;
// The system structures, built once on first use and shared (read only) by the checks and
// the table copies of the object type definitions.
const TGClass_SystemStructures& SharedSystemStructures();
