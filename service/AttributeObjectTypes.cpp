/*
 * Answers attribute look-ups by copying an object type's names and options into the caller's
 * record and pairing its described table structures with their Tab_Opt.
 */
#include "service/AttributeObjectTypes.h"

#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_TableDescription.h"

namespace {
constexpr qint32 kAttributeTableType = 25;
}

bool TObjectTypeAttributeLookUp::FindAttributeObjectType(const QString& Descriptor,
                                                         TAttributeObjectType& ObjectType) const {
  const TGClass_ObjectType* type = FDefinitions.FindObjectType(Descriptor, false);
  // Leaves before the first write, so ObjectType keeps its old contents.
  if (!type) return false;
  ObjectType.Descriptor = type->Descriptor();
  ObjectType.DisplayName = type->GetDisplayNameCLDefault();
  ObjectType.Options = type->Options();
  ObjectType.AttributeTables.clear();
  // A structure without a description has no Tab_Opt to give and is left out.
  for (TGClass_TableStructure* s : FDefinitions.ObjectTypeCoreStructures(Descriptor, kAttributeTableType))
    if (s && s->Description()) ObjectType.AttributeTables.append({qint32(s->Description()->Tab_Opt()), s});
  return true;
}
