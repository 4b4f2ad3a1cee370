#pragma once
// The object-type look-up of the graphic attribute definitions (graphics/elements) over a set
// of object-type definitions (objecttypes), which the graphic elements lie below and cannot
// reach themselves. Whoever holds the program's object-type definitions makes one over them
// and installs it with SetAttributeObjectTypes while they are loaded.

#include "graphics/elements/TG_GraphicAttributes.h"

class TGClass_ObjectTypeDefinitions;

class TObjectTypeAttributeLookUp : public IQuarloAttributeObjectTypes {
 public:
  // The definitions must outlive the look-up.
  explicit TObjectTypeAttributeLookUp(const TGClass_ObjectTypeDefinitions& Definitions) : FDefinitions(Definitions) {}
  // The object type of the descriptor (its create flag not checked): descriptor, display
  // name in the default language, option bits, and its core table structures of table type
  // 25 in their order, each with the Tab_Opt of its description.
  bool FindAttributeObjectType(const QString& Descriptor, TAttributeObjectType& ObjectType) const override;

 private:
  const TGClass_ObjectTypeDefinitions& FDefinitions;
};
