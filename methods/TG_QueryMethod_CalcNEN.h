#pragma once
// The soil classification after NEN 5104 of the layer table "NLGCLAAG" of the result objects of
// an executed object query: from the measured fractions and the descriptive fields of each layer
// the soil group ("GROEP"), the main soil code ("KODE"), the lists "GRSOORT", "TOEVOEG" and
// "BIJMENG" and the ten addition fields are written back into the same record. Every object is
// saved, also one without that table. Created for one call.

#include <QtGlobal>

class TGClass_Database;
class TGClass_GQQuery;
class TGClass_Record;
class TGClass_Table;

class TGClass_QueryMethod_CalcNEN {
 public:
  void Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery);
};

// Classifies every record of ATable (fields found by name, missing inputs read as empty or 0,
// missing outputs not written) and marks the table's data changed when it has records.
void ClassifyNEN5104Table(TGClass_Table& ATable);
