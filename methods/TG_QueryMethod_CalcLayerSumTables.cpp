/*
 * Builds calculated layer tables by merging the value columns of an object's ordinary layer tables
 * into one depth sequence. For a calculated structure, one column is gathered per value field, the
 * columns are cut at each other's layer boundaries, and the rows are written with depth, thickness
 * and percentage. The shared object loop supplies the objects, and only those with at least one
 * table built are saved.
 */
#include "methods/TG_QueryMethod_CalcLayerSumTables.h"

#include <algorithm>
#include <cmath>

#include "base/Ext_math.h"
#include "methods/QueryMethodObjectLoop.h"
#include "objectdata/TG_DBData_Object.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objects/TG_QuarloObject.h"
#include "project/TG_Database.h"
#include "objects/TG_QuarloObject.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {
constexpr quint16 MsgCaption = 5904;  // "Calculate layer summary"
constexpr double PickBound = 1000000;

// Rounds to two decimals. Depths that agree to two decimals become the same double, which the
// exact comparison of bottoms in the merge relies on.
double Round2(double AValue) { return std::round(AValue * 100) / 100; }

bool IsCalculatedLayerStructure(const TGClass_TableStructure* AStructure) {
  return AStructure && AStructure->Description() && AStructure->Description()->IsCalculated();
}

// The column of the value field AName: the layers of the first ordinary layer table whose
// structure has that field (empty when its table is missing or has no records).
QList<TLayerColumnRow> ColumnOf(const TGClass_QuarloObject& AObject, const QString& AName) {
  QList<TLayerColumnRow> column;
  for (TGClass_TableStructure* s : AObject.ObjectTypeDataStructures(2)) {
    // Calculated tables are the output of this code and must not feed back into it.
    if (IsCalculatedLayerStructure(s)) continue;
    const int field = s->FieldDefs()->FindFieldIndex(AName);
    if (field < 0) continue;
    const int depth = s->GetDepthToFldNr();
    const TGClass_Table* table = AObject.TABLES_FindTable(s->StructureDescriptor());
    if (!table) return column;
    double bottom = 0;
    for (int i = 0; i < table->RecordCount(); ++i) {
      const TGClass_Record* r = table->GetRecord(i);
      const double to = Round2(r->GetValueReal(depth));
      column.append({bottom, to, r->GetValue(field)});
      // Records hold only the lower depth, so a layer starts where the one before ended and the
      // first starts at 0.
      bottom = to;
    }
    return column;
  }
  return column;
}
}  // namespace

// Works on its own copy of the columns and uses it up. Example: A has a to 2 and b to 5, B has x
// to 3 and y to 5. Picked bottoms are 2, 3 and 5, giving (a, x), (b, x) and (b, y).
QList<TMergedLayerRow> MergeLayerColumns(QList<QList<TLayerColumnRow>> AColumns) {
  QList<TMergedLayerRow> merged;
  const qsizetype n = AColumns.size();
  for (;;) {
    qsizetype picked = -1;
    double best = PickBound;
    // The smallest front bottom wins, and on a tie the lower column index. A front at PickBound or
    // deeper is not picked, so the loop ends when no other front is left.
    for (qsizetype k = 0; k < n; ++k)
      if (!AColumns[k].isEmpty() && AColumns[k].front().Bottom < best) {
        best = AColumns[k].front().Bottom;
        picked = k;
      }
    if (picked < 0) break;
    const TLayerColumnRow pick = AColumns[picked].front();
    TMergedLayerRow row{pick.Top, pick.Bottom, QStringList(n, QString())};
    row.Values[picked] = pick.Value;
    for (qsizetype k = 0; k < n; ++k) {
      if (k == picked || AColumns[k].isEmpty()) continue;
      TLayerColumnRow& first = AColumns[k].front();
      if (IntervalsOverlap(first.Top, first.Bottom, pick.Top, pick.Bottom)) row.Values[k] = first.Value;
      // A layer reaching deeper than the picked one stays in its column with its upper part cut
      // off; one ending at the same depth is used up.
      if (first.Bottom != pick.Bottom)
        first.Top = Round2(pick.Bottom);
      else
        AColumns[k].removeFirst();
    }
    AColumns[picked].removeFirst();
    // Neighbouring rows with equal values become one: the earlier row goes and the deeper bottom
    // stands for both.
    if (!merged.isEmpty() && merged.back().Values == row.Values) merged.removeLast();
    merged.append(row);
  }
  // Puts the bottoms in ascending order even if a source table's depths were not, since thickness
  // and total depth are derived from that order.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const TMergedLayerRow& a, const TMergedLayerRow& b) { return a.Bottom < b.Bottom; });
  return merged;
}

bool BuildLayerSummaryTable(TGClass_QuarloObject& AObject, const QString& ADescriptor) {
  const TGClass_TableStructure* structure = nullptr;
  for (TGClass_TableStructure* s : AObject.ObjectTypeDataStructures(2))
    if (s->StructureDescriptor().compare(ADescriptor, Qt::CaseInsensitive) == 0) {
      structure = s;
      break;
    }
  if (!structure) return false;
  const TGClass_FieldDefs& fields = *structure->FieldDefs();
  const int depth = structure->GetDepthToFldNr();
  if (depth < 0) return false;
  const int thickness = fields.FindFieldIndex(QStringLiteral("THICKNESS"));
  const int percent = fields.FindFieldIndex(QStringLiteral("THPERCENT"));
  // Value fields start after the depth, or after the thickness or percentage field when present,
  // the percentage taking precedence. With depth at 3, thickness at 4 and percentage at 5, the
  // first value field is 6.
  int firstValue = depth + 1;
  if (thickness >= 0) firstValue = thickness + 1;
  if (percent >= 0) firstValue = percent + 1;

  QList<QList<TLayerColumnRow>> columns;
  // Column k belongs to field firstValue + k. A field without source data still adds an empty
  // column, which keeps this mapping intact.
  for (int f = firstValue; f < fields.Count(); ++f) columns.append(ColumnOf(AObject, fields.Field(f)->Field_Name()));
  const QList<TMergedLayerRow> merged = MergeLayerColumns(columns);

  TGClass_Table* table = AObject.TABLES_TableNeeded(ADescriptor);
  if (!table) return false;
  table->ClearRecords();
  const double maximum = merged.isEmpty() ? 0 : merged.back().Bottom;
  // Guards the division by the total depth; without layers the table stays cleared and the build
  // still counts as done.
  if (maximum > 0) {
    double previous = 0;
    for (const TMergedLayerRow& m : merged) {
      TGClass_Record* r = table->AppendObjectRecord();
      r->SetValueReal(depth, m.Bottom, 2);
      const double thick = m.Bottom - previous;
      if (thickness >= 0) r->SetValueReal(thickness, thick, 2);
      // For bottoms 2, 3 and 5 the thicknesses are 2, 1 and 2, and the percentages 40, 20 and 40.
      if (percent >= 0) r->SetValueReal(percent, thick / maximum * 100, 4);
      for (qsizetype k = 0; k < m.Values.size(); ++k) r->SetValue(firstValue + int(k), m.Values[k]);
      previous = m.Bottom;
    }
  }
  table->TableData()->WasUpdateC = true;
  return true;
}

void TGClass_QueryMethod_CalcLayerSumTables::Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery) {
  RunQueryMethodObjectLoop(ADatabase, AGQQuery, MsgCaption, TabSetOf({2, 18, 19}), false, [&](TQueryMethodStep& AStep) {
    bool built = false;
    // The build call comes before the flag is set, so every calculated structure is built, not
    // just the first.
    for (TGClass_TableStructure* s : AStep.Object.ObjectTypeDataStructures(2))
      if (IsCalculatedLayerStructure(s) && BuildLayerSummaryTable(AStep.Object, s->StructureDescriptor())) built = true;
    if (built) AStep.Access.OBJECT_SaveData(ADatabase, AStep.Object, 0);
  });
}
