/*
 * Forwards the macro parser's requests to the object type definitions given at construction; with
 * none set, the structure lookups return null and the point query returns false.
 */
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

bool TParserObjectTypeDefinitions::ParserGISPointValue(const QString& AFileName, const QString& AFieldName,
                                                       double AX, double AY, int AEPSG, QString& AValue) {
  // Cleared before the layer is opened, so a file that cannot be opened leaves an empty value, not
  // one from an earlier call.
  AValue.clear();
  IQuarloGISFileLayer* layer = FDefinitions ? FDefinitions->OpenEGISFileLayer(AFileName) : nullptr;
  // The short circuit keeps a null layer from being used.
  return layer && layer->GISPointValue(AFieldName, AX, AY, AEPSG, AValue);
}
