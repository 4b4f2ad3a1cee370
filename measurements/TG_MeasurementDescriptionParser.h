#pragma once
// The measurement data types as the macro parser reads them: the field definitions of a data
// type (its complete table: the stored fields and every parameter) and the descriptor of a
// sub data type's parent, from one measurement description.
#include <QString>
#include <map>

#include "objectmodel/TG_OBJ.h"
#include "tables/TG_Interfaces.h"

class TGClass_FieldDefs;
class TGClass_MeasurementDescription;

class TParserMeasurementDescription : public IQuarloParserMeasurements {
 public:
  // The description is not owned and must outlive the adapter.
  explicit TParserMeasurementDescription(TGClass_MeasurementDescription* ADescription);
  ~TParserMeasurementDescription() override;

  // Built once per data type and kept (the parser holds on to the list); nullptr for a
  // data type the description does not know (compared exactly, as the description does).
  TGClass_FieldDefs* ParserDataTypeFieldDefs(const QString& ADataType) override;
  QString ParserParentDataType(const QString& ADataType) override;

 private:
  TGClass_MeasurementDescription* FDescription;
  std::map<QString, TQuarloPtr<TGClass_FieldDefs>> FFieldDefs;
};
