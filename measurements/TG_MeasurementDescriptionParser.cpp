#include "measurements/TG_MeasurementDescriptionParser.h"

#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "tables/TG_FieldDefs.h"

TParserMeasurementDescription::TParserMeasurementDescription(TGClass_MeasurementDescription* ADescription)
    : FDescription(ADescription) {}

TParserMeasurementDescription::~TParserMeasurementDescription() = default;

TGClass_FieldDefs* TParserMeasurementDescription::ParserDataTypeFieldDefs(const QString& ADataType) {
  if (!FDescription) return nullptr;
  if (auto found = FFieldDefs.find(ADataType); found != FFieldDefs.end()) return found->second.get();
  const TGClass_MeasurementDataType* dataType = FDescription->DATATYPE_COMPLEX_FindDataType(ADataType);
  if (!dataType) return nullptr;
  TQuarloPtr<TGClass_FieldDefs> defs = TGClass_FieldDefs::CreateRoot();
  dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
  return FFieldDefs.emplace(ADataType, std::move(defs)).first->second.get();
}

QString TParserMeasurementDescription::ParserParentDataType(const QString& ADataType) {
  const TGClass_MeasurementDataType* dataType =
      FDescription ? FDescription->DATATYPE_COMPLEX_FindDataType(ADataType) : nullptr;
  const TGClass_MeasurementDataType* parent = dataType ? dataType->INFO_GetParentDataType() : nullptr;
  return parent ? parent->Descriptor() : QString();
}
