#pragma once
// The calculated layer tables (summary tables) of the result objects of an executed object
// query: each value field of such a table takes its layers from the first ordinary layer table
// with a field of that name, and the columns are merged over one depth division. An object
// whose summary table was rebuilt is saved. Created for one call.

#include <QList>
#include <QString>
#include <QStringList>

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_QuarloObject;

class TGClass_QueryMethod_CalcLayerSumTables {
 public:
  void Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery);
};

// One layer of a column: from top to bottom (depths with 2 decimals) its value.
struct TLayerColumnRow {
  double Top = 0;
  double Bottom = 0;
  QString Value;
};
// One row of the merged division: one value per column (empty where the column has none).
struct TMergedLayerRow {
  double Top = 0;
  double Bottom = 0;
  QStringList Values;
};

// The columns merged over one depth division, sorted by bottom; equal neighbours become the
// deeper one.
QList<TMergedLayerRow> MergeLayerColumns(QList<QList<TLayerColumnRow>> AColumns);

// Rebuilds the object's summary table ADescriptor; false when nothing was built (no such
// structure or table in the object's type).
bool BuildLayerSummaryTable(TGClass_QuarloObject& AObject, const QString& ADescriptor);
