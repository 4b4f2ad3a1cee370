#pragma once
// The result codes of a layer query run and the options of its result rows, shared by the
// stored records of earlier versions and the layer queries of today.
#include <QtGlobal>

// 0 and 5 (a condition or expression could not be evaluated, the results are complete
// otherwise) are runs with results, every other code a failure.
enum TSVQ_ClassError : quint8 {
  qlqce_OK,
  qlqce_classfile,
  qlqce_opid,
  qlqce_loctype,
  qlqce_tabs,
  qlqce_calc,
  qlqce_params
};
enum TSVQ_CalculationOption : quint8 { qlcop_Memas, qlcop_WithoutSubLayers };
