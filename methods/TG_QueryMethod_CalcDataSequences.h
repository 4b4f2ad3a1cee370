#pragma once
// The data sequences of the result objects of an executed object query, computed from the
// formula of a template or by the series of its layout; the data-sequence summary table is
// rebuilt and an object is saved only when one of its tables changed. Created for one call.

class TGClass_Database;
class TGClass_DataseqCalculation;
class TGClass_GQQuery;

class TGClass_QueryMethod_CalcDataSequences {
 public:
  void Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery, const TGClass_DataseqCalculation& ATemplate);
};
