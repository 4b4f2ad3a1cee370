#pragma once
// The object type definitions as the macro parser reads them: the data structure of an
// object type by table type or by table name. GIS point values need the map model's file
// layers, which are not part of this system yet: the adapter answers none.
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
