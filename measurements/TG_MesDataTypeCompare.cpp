// A data type against its counterpart in another description: the differences of the
// parameters, the display names and two options of a database copy, and the parameter
// views taken from the system data type.
#include "dictionaries/TG_GUnitSystem.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/Quarlo.FieldRecordForm.h"

namespace {
constexpr quint16 QX_ParameterMissing = 4677;   // "Parameter is missing"
constexpr quint16 QX_UnitDiffers = 4678;        // "Measurement unit of the parameter is '%s'"
constexpr quint16 QX_FieldTypeDiffers = 5175;   // "The database field type is '%s' instead of  '%s'"
constexpr quint16 QX_LongNameDiffers = 4679;    // "Name of the parameter is '%s'"

// The unit cut before the first "_" and the first "@", with 2 and 3 as superscripts.
QString NormalizedUnit(const QString& AUnit) {
  // For "mg/m3_a@b" the cuts leave "mg/m3", which the replacements turn into "mg/m³". Both sides
  // of a comparison go through this, so "m3" and "m³" count as the same unit.
  QString u = AUnit.section(u'_', 0, 0).section(u'@', 0, 0);
  u.replace(u'2', QChar(0x00B2));
  u.replace(u'3', QChar(0x00B3));
  return u;
}

// The long name cut before the first "[" and trimmed at the right.
QString NormalizedLong(const QString& ALong) {
  // "Chloride  [total]" becomes "Chloride"; a name that starts with "[" becomes empty.
  QString l = ALong.section(u'[', 0, 0);
  while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
  return l;
}

// A copy of the parameter with the normalised long name as its only text and the normalised unit.
TQuarloPtr<TGClass_FieldDef> NormalizedCopy(TGClass_FieldDef& AField) {
  // Working on a copy leaves the parameters of both descriptions as they are.
  TQuarloPtr<TGClass_FieldDef> copy = TGClass_FieldDef::CreateRoot();
  copy->AssignClass(&AField);
  const QString longName = NormalizedLong(AField.Field_Long());
  copy->Field_LongLocalizeStrings()->SetupNew(longName);
  copy->SetField_Long(longName);
  copy->SetField_Unit(NormalizedUnit(AField.Field_Unit()));
  return copy;
}

// Without a global unit system nothing counts as convertible, so any difference between normalised
// units is then reported.
bool UnitsConvertible(const QString& ASource, const QString& ADestination) {
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  return units && units->IsConvertable(ASource, ADestination);
}
}  // namespace

// Walks through the source's parameters and looks for each in this data type. A parameter that
// only this data type has is therefore not reported. One parameter can yield several differences,
// and they are added to what ADiffs already holds.
void TGClass_MeasurementDataType::CalculateDataTypeDiffs(TGClass_MeasurementDataType* ASource,
                                                         TGClass_MeasurementDataTypeDiffs& ADiffs) {
  if (!ASource) return;
  TQuarloPtr<TGClass_FieldDefs> own = TGClass_FieldDefs::CreateRoot();
  TQuarloPtr<TGClass_FieldDefs> source = TGClass_FieldDefs::CreateRoot();
  FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*own, dtfltp_ParametersOnly);
  ASource->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*source, dtfltp_ParametersOnly);
  const QString dataTypeName = GetDisplayNameUIWithDescriptor();
  for (TGClass_FieldDef* s : ItemsOf<TGClass_FieldDef>(source.get())) {
    TQuarloPtr<TGClass_FieldDef> sn = NormalizedCopy(*s);
    // The name shown is built from the normalised texts and the field name, for example "Chloride
    // [CL] [mg/l]"; the last part is left out when there is no unit.
    QString sourceName = sn->Field_Long() + QStringLiteral(" [") + s->Field_Name() + u']';
    if (!sn->Field_Unit().isEmpty()) sourceName += QStringLiteral(" [") + sn->Field_Unit() + u']';
    auto add = [&](TMeasurementDataTypeDiffType AType, const QString& AText) {
      auto* d = AddItemOf<TGClass_MeasurementDataTypeDiff>(&ADiffs);
      d->SetDataTypeDiffType(AType);
      d->SetDataTypeName(dataTypeName);
      d->SetSourceParameterName(sourceName);
      d->SetDiffDescription(AText);
    };
    TGClass_FieldDef* o = nullptr;
    for (TGClass_FieldDef* f : ItemsOf<TGClass_FieldDef>(own.get()))
      if (f->Field_Name().compare(s->Field_Name(), Qt::CaseInsensitive) == 0) {
        o = f;
        break;
      }
    if (!o) {
      add(measdtdt_ParameterMissing, ResStr(QX_ParameterMissing));
      // A missing parameter ends here, since the comparisons below need a counterpart.
      continue;
    }
    TQuarloPtr<TGClass_FieldDef> on = NormalizedCopy(*o);
    // Different units are accepted if the unit system can convert between them, so "mg/l" against
    // "g/l" is no difference when it knows both as convertible.
    if (sn->Field_Unit() != on->Field_Unit() && !UnitsConvertible(sn->Field_Unit(), on->Field_Unit()))
      add(measdtdt_ParameterUnitDiff, ResStrFmt(QX_UnitDiffers, {on->Field_Unit()}));
    if (!CanAssignData(*o, *s))
      add(measdtdt_ParameterUnitDiff, ResStrFmt(QX_FieldTypeDiffers, {o->FieldTypeDescription(), s->FieldTypeDescription()}));
    // The normalised names are compared, but the message shows the full name, including a part in
    // brackets that played no role in the comparison.
    if (sn->Field_Long() != on->Field_Long())
      add(measdtdt_ParameterLongNameDiff, ResStrFmt(QX_LongNameDiffers, {o->Field_Long()}));
  }
  ADiffs.SortUp(false);
}

// Takes over the display texts of the data type and then those of its parameter groups, matched by
// descriptor. A group without a counterpart keeps its texts, and the data type's own texts are
// taken over even if either side has no groups.
void TGClass_MeasurementDataType::PrepareLocalizeStrings(TGClass_MeasurementDataType* ASource) {
  if (!ASource) return;
  if (DisplayName_LocalizeStrings() && ASource->DisplayName_LocalizeStrings())
    DisplayName_LocalizeStrings()->AssignClass(ASource->DisplayName_LocalizeStrings());
  TGClass_MeasurementParameterGroups* own = MeasurementParameterGroups();
  TGClass_MeasurementParameterGroups* source = ASource->MeasurementParameterGroups();
  if (!own || !source) return;
  for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(own))
    if (TGClass_MeasurementParameterGroup* s = source->GROUPS_FindGroup(g->Descriptor()))
      if (g->DisplayName_LocalizeStrings() && s->DisplayName_LocalizeStrings())
        g->DisplayName_LocalizeStrings()->AssignClass(s->DisplayName_LocalizeStrings());
}

void TGClass_MeasurementDataType::OPTIONS_Update(const TGClass_MeasurementDataType& ASource, int ABit) {
  // The bit is copied in both directions: an option that is off in the source is also switched off
  // here.
  SetOptionBit(ABit, ASource.OptionBit(ABit));
}

// Only these two options follow the source; this call leaves the other option bits alone.
void TGClass_MeasurementDataType::OPTIONS_AssignSystemOptionsToDatabase(const TGClass_MeasurementDataType& ASource) {
  OPTIONS_Update(ASource, MesDataTypeOpt::ListCompare);
  OPTIONS_Update(ASource, MesDataTypeOpt::ShowIonBalance);
}

// Pairs the data types of both trees by descriptor, wherever they stand in the tree, and updates
// the parameters that both sides have. Nothing is added or removed.
void TGClass_MeasurementDataType::SYSTEM_UpdateParameterViews(TGClass_MeasurementDataType& ASource) {
  QList<TGClass_MeasurementDataType*> sources, targets;
  ASource.COMPLEX_GetPointer(sources);
  COMPLEX_GetPointer(targets);
  for (TGClass_MeasurementDataType* s : sources)
    for (TGClass_MeasurementDataType* t : targets) {
      // This comparison is case-sensitive, and the loop goes on after a match.
      if (t->Descriptor() != s->Descriptor()) continue;
      TQuarloPtr<TGClass_FieldDefs> params = TGClass_FieldDefs::CreateRoot();
      s->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*params, dtfltp_ParametersOnly);
      // The collected fields serve only as a list of names. Both parameters are looked up again in
      // their data types, and a name missing on either side is skipped.
      for (TGClass_FieldDef* p : ItemsOf<TGClass_FieldDef>(params.get()))
        if (TGClass_FieldDef* own = t->MESPARAM_DATTYPE_FindFieldDef(p->Field_Name()))
          if (TGClass_FieldDef* original = s->MESPARAM_DATTYPE_FindFieldDef(p->Field_Name()))
            own->SYSTEM_Update(*original);
    }
}
