#pragma once
// The object type definitions as the macro parser reads them: the data structure of an
// object type by table type or by table name, and the value of a GIS file at a point, read
// from the file's layer kept open by the definitions.
#include "tables/TG_Interfaces.h"

class TGClass_ObjectTypeDefinitions;

class TParserObjectTypeDefinitions : public IQuarloParserObjectTypes {
 public:
  // The definitions are not owned and must outlive the adapter.
  explicit TParserObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions* ADefinitions)
      : FDefinitions(ADefinitions) {}
  TGClass_TableStructure* ParserStructureByTableType(const QString& AObjectType, int ATableType) override;
  TGClass_TableStructure* ParserStructureByName(const QString& AObjectType, const QString& ATableName) override;
  bool ParserGISPointValue(const QString& AFileName, const QString& AFieldName, double AX, double AY, int AEPSG,
                           QString& AValue) override;

 private:
  const TGClass_ObjectTypeDefinitions* FDefinitions;
};
