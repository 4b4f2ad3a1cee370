/*
 * Finds the map row of a table type and derives from it the system structure to check against and
 * whether the investigation type applies. The shared system structures are created on first use
 * and released by the process-state reset, so no reference to them may be kept across a reset.
 */
#include "objecttypes/Quarlo.ReferenceStructures.h"

#include "base/ProcessState.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_TableDescription.h"

namespace {
#include "objecttypes/ReferenceStructures.inc"

const TReferenceStructureRow* RowOf(quint16 ATableType) {
  for (const TReferenceStructureRow& row : kReferenceStructures)
    if (row.TableType == ATableType) return &row;
  return nullptr;
}

TQuarloPtr<TGClass_SystemStructures>& Shared() {
  static TQuarloPtr<TGClass_SystemStructures> shared;
  return shared;
}
const bool kReset = RegisterProcessStateReset("objecttypes/Quarlo.ReferenceStructures", [] { Shared().reset(); });
}  // namespace

const TGClass_SystemStructures& SharedSystemStructures() {
  if (!Shared()) Shared() = TGClass_SystemStructures::CreateRoot();
  return *Shared();
}

const QList<TReferenceStructureRow>& ReferenceStructureRows() {
  static const QList<TReferenceStructureRow> rows(std::begin(kReferenceStructures), std::end(kReferenceStructures));
  return rows;
}

TReferenceStructure ReferenceStructureOf(const TGClass_TableDescription& ADescription) {
  const TReferenceStructureRow* row = RowOf(ADescription.Tab_Type());
  if (!row) return {};
  TReferenceStructure r;
  // The component variant needs both a row that names one and a layer with components; otherwise
  // Reference is used.
  r.Descriptor = QString::fromLatin1(row->ReferenceWithComponents && ADescription.LayerHasComponents()
                                         ? row->ReferenceWithComponents
                                         : row->Reference);
  r.CorrectInvType =
      row->InvType == InvType_Always || (row->InvType == InvType_MainTable && ADescription.IsMainTab());
  return r;
}

bool TableTypeCarriesInvestigationType(quint16 ATableType) {
  const TReferenceStructureRow* row = RowOf(ATableType);
  // Rows limited to main tables count here too, whereas CorrectInvType is false for such a type
  // outside a main table.
  return row && row->InvType != InvType_None;
}
