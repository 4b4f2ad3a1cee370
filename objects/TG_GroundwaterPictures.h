#pragma once
// The constant tables of the groundwater calculations of a location object, the info record
// the layer query engine takes of an object, and the import filter classes its data-sequence
// imports take.
#include <QString>
#include <array>
#include <functional>

#include "base/Quarlo.SQLText.h"
#include "base/TSVO_Pictures.h"
#include "objecttypes/TG_ObjectType.h"

class TGClass_DataSeqImportFilter;
class TGClass_DataSeqImportSerie;
class TGClass_Record;
class TGClass_TableStructure;
class TLTO_CalculatedLocTypeVars;

// The fields a calculation kind reads and the draw type it reports.
struct TGWaterCalculationFields {
  TGWaterCalculation CalculationType;
  std::array<const char*, 4> CalculationFields;
  qint32 DrawType;
};
// Indexed by the calculation kind.
extern const std::array<TGWaterCalculationFields, 5> GWaterCalculationFieldsTable;

// The groundwater table and calculation kind of an object type without its own calculations.
struct TGWaterAutoCalculation {
  const char* ObjectTypeDescriptor;
  const char* TableDescriptor;
  TGWaterCalculation CalculationType;
};
// Searched in this order.
extern const std::array<TGWaterAutoCalculation, 20> GWaterAutoCalculations;

// Expands a text macro against a record of a structure; AKind gets the kind of the value.
using TOnTranslateRecordData =
    std::function<QString(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                          TGClass_Record* TranslateRecord, TGClass_TableStructure* TableStructure,
                          TLTO_CalculatedLocTypeVars* TheValueList, TQuarloFieldType& AKind)>;

struct TQuarloObjectLayerQueryInfo {
  qint32 ObjectID = 0;
  QString ObjectDescriptor;
  double GroundWaterLevel = 0;  // the highest groundwater level (depth); 0 when none
  bool HasGroundWaterLevel = false;
  double BoreholeElevation = 0;
  TOnTranslateRecordData OnTranslateRecordData;
};
