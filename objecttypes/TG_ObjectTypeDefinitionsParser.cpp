#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"

#include "objecttypes/TG_ObjectTypeDefinitions.h"

TGClass_TableStructure* TParserObjectTypeDefinitions::ParserStructureByTableType(const QString& AObjectType,
                                                                                int ATableType) {
  return FDefinitions ? FDefinitions->FindObjectTypeDataStructure(AObjectType, ATableType, false, 0) : nullptr;
}

TGClass_TableStructure* TParserObjectTypeDefinitions::ParserStructureByName(const QString& AObjectType,
                                                                           const QString& ATableName) {
  return FDefinitions ? FDefinitions->FindObjectTypeDataStructure(AObjectType, ATableName) : nullptr;
}

bool TParserObjectTypeDefinitions::ParserGISPointValue(const QString&, const QString&, double, double, int,
                                                       QString& AValue) {
  AValue.clear();
  return false;
}
