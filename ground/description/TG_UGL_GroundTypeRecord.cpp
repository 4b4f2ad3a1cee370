// A ground type seen as one record of a layer table: its run-time structure, the record of
// its depths and property values, and the display name computed from its name macro.
#include "ground/description/TG_UGL_Model.h"

#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ReferenceStructures.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"

namespace {
constexpr int DepthDecimals = 2;
}  // namespace

TQuarloPtr<TGClass_TableStructure> TGClass_UGL_GroundType::GroundTypeTableStructureNeeded() const {
  return GroundTypeTableStructureNeeded(SharedSystemStructures());
}

// Starts from the layer base structure that the configuration file builds for the ground type's
// standard and adds a field for each property link that resolves to a property. The result is null
// when the ground type has no configuration entry, the entry has no file above it, or the base
// structure cannot be built, so callers must test it.
TQuarloPtr<TGClass_TableStructure> TGClass_UGL_GroundType::GroundTypeTableStructureNeeded(
    const TGClass_SystemStructures& ASystemStructures) const {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  const TGClass_UGL_Conf* file = conf ? ParentAs<TGClass_UGL_Conf>(conf) : nullptr;
  if (!file) return {};
  TQuarloPtr<TGClass_TableStructure> structure =
      file->CreateLayerBaseStructure(ParentAs<TGClass_UGL_Conf_Standard>(conf), ASystemStructures);
  if (!structure) return {};
  TGClass_FieldDefs* fields = structure->FieldDefs();
  for (const TGClass_UGL_Conf_PropertyLink* link : ItemsOf<TGClass_UGL_Conf_PropertyLink>(conf->UGL_Conf_PropertyLinks()))
    if (const TGClass_UGL_Conf_Property* property = link->UGL_Conf_Property())
      AddUGLPropertyField(*fields, link->StructureFieldName(), property->Name(), property->Dictionary());
  return structure;
}

// Depth fields the structure lacks and properties without a field are skipped. With neither a
// layer nor a sub-layer above, the record comes back before the property values are copied.
TQuarloPtr<TGClass_Record> TGClass_UGL_GroundType::CreateRuntimeStructureRecord(
    const TGClass_TableStructure& AStructure) const {
  TQuarloPtr<TGClass_Record> record = TGClass_Record::CreateRoot();
  // The sub-layer is asked first, because its ground type also has a main layer above it, whose
  // bottom would be the wrong one.
  if (const TGClass_UGL_SubLayer* sub = OwningSubLayer()) {
    if (const int from = AStructure.GetDepthFromFldNr(); from >= 0) record->SetValueReal(from, sub->Top(), DepthDecimals);
    if (const int to = AStructure.GetDepthToFldNr(); to >= 0) record->SetValueReal(to, sub->Bottom(), DepthDecimals);
  } else if (const TGClass_UGL_Layer* layer = OwningLayer()) {
    if (const int to = AStructure.GetDepthToFldNr(); to >= 0) record->SetValueReal(to, layer->Bottom(), DepthDecimals);
  } else {
    return record;
  }
  const TGClass_FieldDefs* fields = AStructure.FieldDefs();
  for (const TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(UGL_Properties()))
    if (const int index = fields->FindFieldIndex(QString::number(p->PropertyGUID())); index >= 0)
      record->SetValue(index, p->PropValue());
  return record;
}

// Only property values are read back. The depths in the record are ignored, and no property is
// created that the ground type does not hold already.
void TGClass_UGL_GroundType::FromRuntimeStructureRecord(const TGClass_TableStructure& AStructure,
                                                        const TGClass_Record& ARecord) {
  const TGClass_FieldDefs* fields = AStructure.FieldDefs();
  for (TGClass_UGL_Property* p : ItemsOf<TGClass_UGL_Property>(UGL_Properties()))
    if (const int index = fields->FindFieldIndex(QString::number(p->PropertyGUID())); index >= 0)
      p->SetPropValue(ARecord.GetValue(index));
}

// Either both outputs are set or both are null, so a caller need only test the returned flag.
bool TGClass_UGL_GroundType::CreateStructureAndRuntimeRecord(TQuarloPtr<TGClass_TableStructure>& AStructure,
                                                             TQuarloPtr<TGClass_Record>& ARecord) const {
  ARecord.reset();
  AStructure = GroundTypeTableStructureNeeded();
  if (!AStructure) return false;
  ARecord = CreateRuntimeStructureRecord(*AStructure);
  if (ARecord) return true;
  AStructure.reset();
  return false;
}

void TGClass_UGL_GroundType::CreateClassNameDescriptionRecord(TGClass_Record* ARecord) {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  const QString name = conf ? conf->DataInputName() : QString();
  // The configured name is stored first, so each early return below leaves a usable text.
  FRuntimeClassNameDescription = name;
  if (!conf || conf->ClassNameDescriptionMacro().isEmpty()) return;
  IUGLObjectHost* host = UGLObjectHost(this);
  if (!host) return;
  const TQuarloPtr<TGClass_TableStructure> structure = GroundTypeTableStructureNeeded();
  if (!structure) return;
  TQuarloPtr<TGClass_Record> own;
  // A record passed in must follow the field order of the structure built here. Otherwise own
  // keeps the new record alive until the text is made.
  TGClass_Record* record = ARecord;
  if (!record) {
    own = CreateRuntimeStructureRecord(*structure);
    record = own.get();
  }
  const QString text =
      host->UGL_TranslateRecordData(conf->ClassNameDescriptionMacro(), UserDataPreviewLanguage, *record, *structure);
  FRuntimeClassNameDescription = text.isEmpty() ? name : text;
}
