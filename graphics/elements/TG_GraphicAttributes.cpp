#include "graphics/elements/TG_GraphicAttributes.h"

#include "base/ProcessState.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

void TGClass_GraphicAttributes::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

bool TGClass_GraphicAttributes::Defined() const {
  return ObjectTypeDescription() && !ObjectTypeDescription()->Descriptor().isEmpty();
}

void TGClass_GraphicAttributes::SetFromObjectType(const TAttributeObjectType& SourceObjectType) {
  if (LineAttributes()) LineAttributes()->ResetProperties();
  if (PolylineAttributes()) PolylineAttributes()->ResetProperties();
  TGClass_ObjectTypeDescription* d = ObjectTypeDescription();
  d->SetDescriptor(SourceObjectType.Descriptor);
  d->SetDisplayName(SourceObjectType.DisplayName);
  d->SetOptions(SourceObjectType.Options);
  for (const auto& [tabOpt, structure] : SourceObjectType.AttributeTables) {
    if (!structure) continue;
    if (tabOpt == 2 && LineAttributes())
      LineAttributes()->AssignClass(structure);
    else if (tabOpt == 1 && PolylineAttributes())
      PolylineAttributes()->AssignClass(structure);
  }
}

namespace {
const IQuarloAttributeObjectTypes* GAttributeObjectTypes = nullptr;
const bool GAttributeObjectTypesReset =
    RegisterProcessStateReset("AttributeObjectTypes", [] { GAttributeObjectTypes = nullptr; });
}  // namespace

void SetAttributeObjectTypes(const IQuarloAttributeObjectTypes* LookUp) { GAttributeObjectTypes = LookUp; }
const IQuarloAttributeObjectTypes* AttributeObjectTypes() { return GAttributeObjectTypes; }

bool TGClass_GraphicAttributes::SetNewLTPDescriptor(const QString& Value) {
  const IQuarloAttributeObjectTypes* lookUp = AttributeObjectTypes();
  TAttributeObjectType objectType;
  if (!lookUp || !lookUp->FindAttributeObjectType(Value, objectType)) return false;
  SetFromObjectType(objectType);
  return true;
}

QString TGClass_GraphicObjectLink::GetUserClassName() { return ResStr(3141); }
