#pragma once
// The options of a formula calculation, shared by the macro parser and the formula selection
// of the object types.
#include <QtGlobal>

// Options of the formula calculation (bit n is the option with ordinal n).
enum TFormulaCalculationOption : quint8 {
  trecfcopt_EmptyValuesToZero = 0,
  trecfcopt_OnRecordDuplicate = 1,
  trecfcopt_DataTypeLabCondition = 2,
  trecfcopt_WithoutChildDataTypes = 3,
  trecfcopt_ObjectTable = 4,
  trecfcopt_ObjectCodeScanRecord = 5,
  trecfcopt_ObjectCreate = 6,
  trecfcopt_ObjectEdit = 7,
  trecfcopt_ObjectChange = 8,
  trecfcopt_ObjectNewGUIDs = 9,
  trecfcopt_ObjectIgnoreEventFields = 10,
};
using TFormulaCalculationOptions = quint16;
constexpr TFormulaCalculationOptions FormulaOption(TFormulaCalculationOption O) {
  return TFormulaCalculationOptions(1u << O);
}
