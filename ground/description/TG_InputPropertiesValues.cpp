/*
 * Keeps the input values of one section in step with a configuration of definitions, and a list of
 * such sections. PrepareFromConfig matches values to definitions by GUID, adds, frees or hides
 * them, sorts them and ends in CheckDependencies, which writes the values into a temporary record
 * and tests the hiding conditions against it. The same AddToStructure and AddToRecord pair serves
 * table output, so both calls need the same name prefix. The free functions at the end handle
 * values linked by GUID within one list: a profile belonging to a depth value, and the members of
 * a parameter group.
 */
#include "ground/description/TG_InputPropertiesValues.h"

#include <QXmlStreamWriter>
#include <cmath>

#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "ground/description/TG_KelvorFoundations.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_Untitled = 1042;
constexpr quint16 QX_InputParameters = 2235;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_Section = 3769;
constexpr quint16 QX_MeasurementUnit = 6317;

// Owners the lists look for (classes of other parts of the module and of the graphics).
constexpr int KelvorFoundationClassID = 810;
constexpr int GraphicClassID = 135;

// Field lengths of the table output.
constexpr int TextFieldLength = 254;
constexpr int UnitFieldLength = 60;
// Depths an increment profile gives after its start.
constexpr int MaxProfileSteps = 51;

// Gives null for a null value and for one that stands outside a list; the functions on linked
// values test for this before they search.
const TGClass_InputPropertiesValues* ListOf(const TGClass_InputPropertyValue* AValue) {
  return AValue ? ParentAs<TGClass_InputPropertiesValues>(AValue) : nullptr;
}

// Blanks around the number are accepted. Callers set AValue to 0 beforehand or after a failure, so
// a text that is no number counts as 0.
bool IsNumber(const QString& AText, double& AValue) { return TryTextToFloat(AText.trimmed(), AValue); }

}  // namespace

// --- the value list -----------------------------------------------------------------------

void TGClass_InputPropertiesValues::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(6734);
}

// Builds the caption from the values themselves, for example "Width = 2.5, Depth = range, Load =
// auto". Lists and ranges show only a word in place of their numbers.
QString TGClass_InputPropertiesValues::GetUserClassName() {
  // Only a list inside a section collection needs a caption that tells it from its neighbours; a
  // list standing alone gets the fixed text.
  if (!ParentAs<TGClass_InputPropertiesValuesCollection>(this)) return ResStr(QX_InputParameters);
  QStringList parts;
  for (TGClass_InputPropertyValue* v : Values()) {
    const TGClass_InputProperty* def = v->PropertyDefinitions();
    // A value without a definition has no description to show, but its result still appears, after
    // a bare equals sign.
    if (!def) {
      parts << QStringLiteral(" = ") + v->GetResultValue();
      continue;
    }
    QString text;
    switch (v->VariationType()) {
      case ipnt_list: text = QStringLiteral("values"); break;
      case ipnt_increment: text = QStringLiteral("range"); break;
      case ipnt_novalue: text = QStringLiteral("noValue"); break;
      case ipnt_auto: text = QStringLiteral("auto"); break;
      default: text = v->GetResultValue(); break;
    }
    parts << def->Description() + QStringLiteral(" = ") + text;
  }
  return parts.join(QStringLiteral(", "));
}

// Neither calls the base class nor looks at the clipboard class: the options are reset to their
// default state for every request.
void TGClass_InputPropertiesValues::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo.ClipboardInfo = TClipInsertOptions();
  ClipboardInfo.ClassChangeMsg = 0;
  ClipboardInfo.ItemsChangeMsg = 0;
}

void TGClass_InputPropertiesValues::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first; the assignments after it replace single fields, so the
  // order matters.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(tcfb_allbuttons | tcfb_hideworkbutton);
  CollectionOptions.CollectionClass = TGClass_InputPropertyValue::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

// A value added inside a foundation makes the foundation prepare its properties again. Outside a
// foundation only the base class acts.
void TGClass_InputPropertiesValues::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  if (auto* foundation = ParentAs<TGClass_KelvorO_Foundation>(this)) foundation->PrepareProperties();
}

// The returned list holds pointers and is built at the call. Values added later are missing from
// it, and a value freed later leaves an invalid pointer, so code that frees values must walk the
// collection by index.
QList<TGClass_InputPropertyValue*> TGClass_InputPropertiesValues::Values() const {
  return ItemsOf<TGClass_InputPropertyValue>(this).ToList();
}

// The comparison is exact, including case. If two values share a GUID, the first one is found and
// the later one stays out of reach here.
TGClass_InputPropertyValue* TGClass_InputPropertiesValues::GetPropertyValueByGUID(const QString& AGUID) const {
  for (TGClass_InputPropertyValue* v : ItemsOf<TGClass_InputPropertyValue>(this))
    if (v->PropertyGUID() == AGUID) return v;
  return nullptr;
}

// Does not look for an existing value with the same GUID; PrepareValue does that first. The
// definition is assigned before the default variation and the automatic flag.
TGClass_InputPropertyValue* TGClass_InputPropertiesValues::AddProperty(TGClass_InputProperty* AInputProperty,
                                                                       const QString& UnitSystemGUID,
                                                                       bool AutoValueIsDefault) {
  TGClass_InputPropertyValue* v = AddItemOf<TGClass_InputPropertyValue>(this);
  v->AssignInputPropertyDefinitions(AInputProperty, UnitSystemGUID);
  v->AssignInputPropertyDefaultVariation(AInputProperty);
  v->SetAutomaticValue(AutoValueIsDefault);
  return v;
}

// A value already present only gets its definition refreshed: default variation and
// AutoValueIsDefault apply to a new value alone, so preparing again does not put the defaults over
// what was entered. The three settings at the end are written in both cases.
void TGClass_InputPropertiesValues::PrepareValue(TGClass_InputProperty* D, const QString& UnitSystemGUID,
                                                 TPropRefSeriesValueCheck SeriesCheck, TPropAutomaticType AutoType,
                                                 bool ShowAutoType, bool AutoValueIsDefault) {
  TGClass_InputPropertyValue* v = GetPropertyValueByGUID(D->PropertyGUID());
  if (v)
    v->AssignInputPropertyDefinitions(D, UnitSystemGUID);
  else
    v = AddProperty(D, UnitSystemGUID, AutoValueIsDefault);
  v->SeriesValueCheck = SeriesCheck;
  v->CurrentAutomaticType = AutoType;
  v->ShowAutomaticType = ShowAutoType;
}

// Can be called repeatedly on the same list. Without a configuration every value counts as unused,
// and the method ends after the first step, without sorting or checking dependencies.
void TGClass_InputPropertiesValues::PrepareFromConfig(const TGClass_InputProperties* Config,
                                                      const TGClass_InputPropertyRefs* PropertyRefs,
                                                      const QString& UnitSystemGUID,
                                                      TIpvPrepareOptions PrepareOptions) {
  // Reads PropertyRefs without a null test; the condition below calls it only when references were
  // given.
  auto referenced = [&](const QString& guid) {
    for (TGClass_InputPropertyRef* ref : ItemsOf<TGClass_InputPropertyRef>(PropertyRefs))
      if (ref->GUID() == guid) return true;
    return false;
  };
  // 1: every value visible again; those not used freed or hidden at the end.
  for (int i = 0; i < Count();) {
    // The loop header does not advance i, since freeing a value moves its successor to the same
    // index. With five values, freeing index 2 makes the former index 3 the next one tested, again
    // at 2.
    auto* v = ItemAs<TGClass_InputPropertyValue>(this, i);
    if (!v) {
      ++i;
      continue;
    }
    v->FVisible = true;
    // With references given, a value must be both referenced and defined in the configuration;
    // without them the definition is enough.
    const bool used = Config && (!PropertyRefs || referenced(v->PropertyGUID())) &&
                      Config->FindParameter(v->PropertyGUID());
    if (!used) {
      // Removal takes precedence when both options are set. With neither option, an unused value
      // stays in the list and visible.
      if (PrepareOptions & tipvpo_RemoveNotUsed) {
        FreeI(v);
        continue;
      }
      if (PrepareOptions & tipvpo_UnvisibleNotUsed) {
        v->FVisible = false;
        // Replaces the position left by an earlier definition, which the sorting at the end would
        // otherwise still use.
        v->FInputPropertySortID = KelvorUnusedSortID;
      }
    }
    ++i;
  }
  // 2
  if (!Config) return;
  // References decide first: when they are given, tipvpo_PrepareExisting has no effect. Without
  // them, that option refreshes present values and adds none, while the last branch creates a
  // value for each definition that lacks one.
  if (PropertyRefs) {
    // 3: the references in their order; those without a definition are skipped.
    for (TGClass_InputPropertyRef* ref : ItemsOf<TGClass_InputPropertyRef>(PropertyRefs))
      if (TGClass_InputProperty* d = Config->FindParameter(ref->GUID()))
        PrepareValue(d, UnitSystemGUID, ref->SeriesValueCheck(), ref->CurrentAutomaticType,
                     PropertyRefs->ShouldShowAutoCheckBox, ref->AutomaticValueIsDefault());
  } else if (PrepareOptions & tipvpo_PrepareExisting) {
    // 4
    for (TGClass_InputPropertyValue* v : Values())
      if (TGClass_InputProperty* d = Config->FindParameter(v->PropertyGUID()))
        v->AssignInputPropertyDefinitions(d, UnitSystemGUID);
  } else {
    // 5
    for (TGClass_InputProperty* d : Config->Parameters())
      PrepareValue(d, UnitSystemGUID, prrsvch_none, prautot_without, false, false);
  }
  // 6: the configuration's order (the sort id is the definition's position).
  SortUp(false);
  // 7
  CheckDependencies();
}

// Result values are only refreshed: no value is added, and one without a definition is hidden, not
// freed.
void TGClass_InputPropertiesValues::PrepareKelvorResultValues(const TGClass_InputProperties* AInputProperties) {
  PrepareFromConfig(AInputProperties, nullptr, QString(), tipvpo_UnvisibleNotUsed | tipvpo_PrepareExisting);
  DisableShowUseInAnalysisName();
  DisableShowVariations();
  DisableAllowEdit();
}

// With a value named B whose result is 2.5, "$b$*2" becomes "2.5*2". Names whose value is not in
// the list stay in the formula as they are.
QString TGClass_InputPropertiesValues::ReplaceFormelParams(const QString& CalcFormel) const {
  QString result = CalcFormel;
  for (TGClass_InputPropertyValue* v : Values()) {
    const TGClass_InputProperty* def = v->PropertyDefinitions();
    // A value without a name would replace every "$$" of the formula.
    if (!def || def->MacroName().isEmpty()) continue;
    // Values are replaced one after another in the same text, so a result that itself contains a
    // "$name$" is replaced too if that value comes later in the list.
    result.replace(u'$' + def->MacroName() + u'$', v->GetResultValue(), Qt::CaseInsensitive);
  }
  return result;
}

// Two separate conditions can keep a value out of the XML: its visible reference and the flag set
// by CheckDependencies.
void TGClass_InputPropertiesValues::KelvorXML(QXmlStreamWriter& Writer) const {
  for (TGClass_InputPropertyValue* v : Values())
    if (v->GetHasVisibleReference() && !v->DependenceUnvisible) v->KelvorXML(Writer);
}

// Adds only fields whose name is still free, so it can extend a structure that already has fields,
// and of two values with the same name the first determines the field.
void TGClass_InputPropertiesValues::AddToStructure(TGClass_TableStructure* Structure, const QString& FldNamePrefix,
                                                   const QString& LongNamePrefix) const {
  TGClass_FieldDefs* fields = Structure ? Structure->FieldDefs() : nullptr;
  if (!fields) return;
  for (TGClass_InputPropertyValue* v : Values()) {
    QString name;
    if (!v->CanAddToStructure(FldNamePrefix, name) || fields->FindFieldIndex(name) >= 0) continue;
    const TGClass_InputProperty* def = v->PropertyDefinitions();
    const QString longName = LongNamePrefix + def->Description();
    switch (def->PropertyType()) {
      case iptp_numeric: {
        // The result of a list or range is not a single number, so a numeric field could not hold
        // it.
        if (v->VariationType() == ipnt_list || v->VariationType() == ipnt_increment) {
          fields->AddTextFieldDef(name, TextFieldLength, longName);
        } else {
          TGClass_FieldDef* field = fields->AddDoubleFieldDef(name, longName);
          // A numeric field takes unit and format from the definition's own field, if there is
          // one.
          if (const TGClass_FieldDef* source = def->FieldDef()) {
            field->SetField_Unit(source->Field_Unit());
            field->SetField_Fmt(source->Field_Fmt());
          }
        }
        // The unit travels in a companion field: a value stored as B gets B_UNIT beside it.
        // AddToRecord finds it by the same suffix, so both places must change together.
        if (def->HasNumericUnit())
          fields->AddTextFieldDef(name + QStringLiteral("_UNIT"), UnitFieldLength,
                                  longName + u' ' + ResStr(QX_MeasurementUnit));
        break;
      }
      case iptp_text:
      case iptp_filename: fields->AddTextFieldDef(name, TextFieldLength, longName); break;
      default: break;  // dates give no field
    }
  }
}

// Fields are found by name, not by position. A value whose field is missing is skipped, so the
// structure may hold fewer or other fields than the list has values.
void TGClass_InputPropertiesValues::AddToRecord(TGClass_Record* ADestinationRecord,
                                                const TGClass_TableStructure* ARecordStructure,
                                                const QString& AFldNamePrefix) const {
  const TGClass_FieldDefs* fields = ARecordStructure ? ARecordStructure->FieldDefs() : nullptr;
  if (!ADestinationRecord || !fields) return;
  for (TGClass_InputPropertyValue* v : Values()) {
    QString name;
    if (!v->CanAddToStructure(AFldNamePrefix, name)) continue;
    const int index = fields->FindFieldIndex(name);
    if (index < 0) continue;
    ADestinationRecord->SetValue(index, v->GetResultValue());  // an empty text removes the value
    // The unit field is filled whenever the structure has one; without a source field in the
    // definition it gets an empty text.
    const int unitIndex = fields->FindFieldIndex(name + QStringLiteral("_UNIT"));
    const TGClass_FieldDef* source = v->PropertyDefinitions()->FieldDef();
    if (unitIndex >= 0) ADestinationRecord->SetValue(unitIndex, source ? source->Field_Unit() : QString());
  }
}

bool TGClass_InputPropertiesValues::HasUseFullDependencies() const {
  for (TGClass_InputPropertyValue* v : Values())
    if (v->HasUseFullDependencies()) return true;
  return false;
}

void TGClass_InputPropertiesValues::ResetDependenceUnvisible() {
  for (TGClass_InputPropertyValue* v : Values()) v->DependenceUnvisible = false;
}

// Conditions can refer to other values of the list, so all values are first written as one record
// without a name prefix, and each expression is tested against that record.
void TGClass_InputPropertiesValues::CheckDependencies() {
  // Without any condition nothing is hidden (also what an earlier preparation hid).
  if (!HasUseFullDependencies()) {
    ResetDependenceUnvisible();
    return;
  }
  // Structure and record are temporary and end with this method; only the DependenceUnvisible
  // flags remain as the result.
  auto structure = TGClass_TableStructure::CreateRoot();
  auto record = TGClass_Record::CreateRoot();
  AddToStructure(structure.get(), QString(), QString());
  AddToRecord(record.get(), structure.get(), QString());
  // All flags are cleared before the loop, not within it: a value may hide a linked one further
  // down, and clearing that one on its own turn would show it again.
  ResetDependenceUnvisible();
  for (TGClass_InputPropertyValue* v : Values()) {
    if (!v->HasUseFullDependencies()) continue;
    for (TGClass_InputPropertyDependence* d :
         ItemsOf<TGClass_InputPropertyDependence>(v->PropertyDefinitions()->Dependencies())) {
      // Every kind of condition hides; a field the record lacks makes it fail.
      if (RecordMatchesSelection(d->Expression(), record.get(), structure->FieldDefs())) {
        // The record was filled beforehand, so hiding one value does not change how the conditions
        // of the others turn out.
        v->DependenceUnvisible = true;
        SetSubValuesDependenceUnvisible(v);
        // One condition that holds is enough; the remaining ones could not change the result.
        break;
      }
    }
  }
}

// This and the two methods below reach only values present at the call, so they have to follow the
// preparation that adds values.
void TGClass_InputPropertiesValues::DisableShowUseInAnalysisName() {
  for (TGClass_InputPropertyValue* v : Values()) v->ShowUseInAnalysisName = false;
}

void TGClass_InputPropertiesValues::DisableShowVariations() {
  for (TGClass_InputPropertyValue* v : Values()) v->ShowVariations = false;
}

void TGClass_InputPropertiesValues::DisableAllowEdit() {
  for (TGClass_InputPropertyValue* v : Values()) v->AllowEdit = false;
}

// The layout depends on the owner alone: it is false somewhere below a graphic and true everywhere
// else.
bool TGClass_InputPropertiesValues::HorizontalInputProperties() const {
  return GetParentClass(GraphicClassID) == nullptr;
}

// Counts the combinations of all visible values: a list of 3, a range of 4 and a constant counted
// as 1 give 12. An empty list gives 1.
int TGClass_InputPropertiesValues::GetVariationCount() const {
  // The product is limited to INT_MAX after each step. Both factors then fit in 32 bits, so the
  // next product cannot overflow 64 bits.
  qint64 count = 1;
  for (TGClass_InputPropertyValue* v : Values())
    if (v->GetHasVisibleReference()) count = std::min<qint64>(count * v->GetVariationCount(), INT_MAX);
  return int(count);
}

void TGClass_InputPropertiesValues::SetupUnitSystem(const QString& UnitSystemGUID) {
  for (TGClass_InputPropertyValue* v : Values()) v->SetupUnitSystem(UnitSystemGUID);
}

void TGClass_InputPropertiesValues::UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem) {
  // An empty unit system means no conversion, whereas SetupUnitSystem passes even an empty GUID on
  // to the values.
  if (AUnitSystem.isEmpty()) return;
  for (TGClass_InputPropertyValue* v : Values()) v->UNITS_GRAPHIC_UnitSystemConvert(AUnitSystem);
}

// --- the section list -------------------------------------------------------------------

QString TGClass_InputPropertiesValuesCollection::GetUserClassName() {
  // Inside a foundation of known type the type's sections name (even an empty one).
  if (const auto* foundation = ParentAs<TGClass_KelvorO_Foundation>(this))
    if (const TGClass_Kelvor_FoundationType* type = foundation->GetFoundationType()) return type->SectionsName();
  // Reached outside a foundation and for a foundation whose type is not known.
  return ResStr(QX_Untitled);
}

void TGClass_InputPropertiesValuesCollection::GetClipboardInfo(TG_QuarloClass ClipboardClass,
                                                               TTG_ClipboardInfo& ClipboardInfo) {
  TG_Quarlo::GetClipboardInfo(ClipboardClass, ClipboardInfo);
  ClipboardInfo.ClipboardInfo = TClipInsertOptions::FromBits(16);
  if (GetParentClass(KelvorFoundationClassID)) ClipboardInfo.ItemClassName = ResStr(QX_Section);
}

void TGClass_InputPropertiesValuesCollection::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // The sections of a generator foundation are added and deleted by the user (136), others
  // only shown (132).
  const auto* foundation = ParentAs<TGClass_KelvorO_Foundation>(this);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions(
      tcfb_DisableMultiSelect | (foundation && foundation->IsGenerator() ? tcfb_hideworkbutton : tcfb_hidebuttons));
  CollectionOptions.CollectionClass = TGClass_InputPropertiesValues::StaticClass();
  CollectionOptions.PropsMsg = 296;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 1;
}

QList<TGClass_InputPropertiesValues*> TGClass_InputPropertiesValuesCollection::Sections() const {
  return ItemsOf<TGClass_InputPropertiesValues>(this).ToList();
}

// Each section becomes one record, even if none of its values finds a field. Fields are not
// created here, so the structure must have been built with the same prefix before.
void TGClass_InputPropertiesValuesCollection::AddToTable(TGClass_Table* Table, const QString& FldNamePrefix) const {
  if (!Table) return;
  for (TGClass_InputPropertiesValues* section : Sections())
    section->AddToRecord(Table->AppendRecord(), Table->TableStructure(), FldNamePrefix);
}

// Sections multiply like the values within one: two sections with 3 and 4 variations give 12, with
// the same limit at INT_MAX. No sections give 1.
int TGClass_InputPropertiesValuesCollection::GetVariationCount() const {
  qint64 count = 1;
  for (TGClass_InputPropertiesValues* section : Sections())
    count = std::min<qint64>(count * section->GetVariationCount(), INT_MAX);
  return int(count);
}

// --- operations of a value within its list --------------------------------------------

TGClass_InputPropertyValue* GetProfileValue(const TGClass_InputPropertyValue* AValue) {
  // The link runs from the depth value to its profile by GUID and is resolved only within the same
  // list.
  const TGClass_InputPropertiesValues* list = ListOf(AValue);
  const TGClass_InputProperty* def = AValue ? AValue->PropertyDefinitions() : nullptr;
  if (!list || !def || !def->GetProfileInput()) return nullptr;
  return list->GetPropertyValueByGUID(def->NumericDefinitions()->ProfileParam());
}

// The profile does not know its depth value, so every other value is asked whether its link leads
// here.
bool IsProfileValue(const TGClass_InputPropertyValue* AValue) {
  const TGClass_InputPropertiesValues* list = ListOf(AValue);
  if (!list) return false;
  for (TGClass_InputPropertyValue* v : list->Values())
    if (v != AValue && GetProfileValue(v) == AValue) return true;
  return false;
}

// Appends to AList without clearing it. A list gives its items unchecked, a range gives computed
// depths, and other variations give nothing.
void GetProfileDepthValues(const TGClass_InputPropertyValue* AValue, QStringList& AList) {
  if (!AValue) return;
  if (AValue->VariationType() == ipnt_list) {
    AList << KelvorListItems(AValue->InputValueList());
    return;
  }
  if (AValue->VariationType() != ipnt_increment) return;
  const double start = AValue->IncrementStart(), end = AValue->IncrementEnd(), step = AValue->Increment();
  // The negated comparisons also turn away NaN, which a plain "step <= 0" would let through.
  if (!(step > 0) || !(start < end) || !std::isfinite(start) || !std::isfinite(end)) return;
  // Start 0, end 1.1 and step 0.5 give 0, 0.5 and 1: the end appears only if a step meets it. The
  // start is additional to MaxProfileSteps, so at most 52 depths result.
  AList << FloatToStrGeneralDot(start);
  for (int i = 1; i <= MaxProfileSteps; ++i) {
    // Multiplying from the start keeps rounding errors from adding up over the steps.
    const double depth = start + i * step;
    if (depth > end) break;
    AList << FloatToStrGeneralDot(depth);
  }
}

// AValue is the depth value, not the profile. Field 0 takes the depth and field 1 the profile's
// number. Old records go first, so without a profile the table ends up empty.
void BuildProfileInputTable(const TGClass_InputPropertyValue* AValue, TGClass_Table* InputTable) {
  if (!InputTable) return;
  InputTable->ClearRecords();
  const TGClass_InputPropertyValue* profile = GetProfileValue(AValue);
  if (!profile) return;
  QStringList depths, values;
  GetProfileDepthValues(AValue, depths);
  profile->GetNumericValueList(values);
  for (int i = 0; i < depths.size(); ++i) {
    double depth = 0;
    // A skipped depth also skips its partner, as both share index i: depths 0, x, 2 with values 5,
    // 6, 7 give the rows 0/5 and 2/7.
    if (!IsNumber(depths[i], depth)) continue;
    TGClass_Record* r = InputTable->AppendRecord();
    r->SetValue(0, FloatToStrGeneralDot(depth));
    // Stands when the profile has fewer numbers than there are depths, or a text that is no
    // number.
    r->SetValue(1, QStringLiteral("0"));
    double x = 0;
    if (i < values.size() && IsNumber(values[i], x)) r->SetValue(1, FloatToStrGeneralDot(x));
  }
}

// Returns the members in the order of the definition's GUID list, without adding AValue itself.
// GUIDs not found in the list are passed over.
QList<TGClass_InputPropertyValue*> GetParameterGroupValues(const TGClass_InputPropertyValue* AValue) {
  QList<TGClass_InputPropertyValue*> items;
  const TGClass_InputPropertiesValues* list = ListOf(AValue);
  const TGClass_InputProperty* def = AValue ? AValue->PropertyDefinitions() : nullptr;
  if (!list || !def || !def->EditParameterGroup()) return items;
  for (const QString& guid : KelvorListItems(def->ParameterGroupParams()))
    if (TGClass_InputPropertyValue* v = list->GetPropertyValueByGUID(guid)) items << v;
  return items;
}

// Membership is noted only at the group's leading value, so the groups of all other values are
// searched.
bool IsParameterGroupValue(const TGClass_InputPropertyValue* AValue) {
  const TGClass_InputPropertiesValues* list = ListOf(AValue);
  if (!list) return false;
  for (TGClass_InputPropertyValue* v : list->Values())
    if (v != AValue && GetParameterGroupValues(v).contains(AValue)) return true;
  return false;
}

// Brings the leading value and its members to the same length: "1,2,3" becomes "1,2,3,0,0" for 5
// and "1,2" for 2. A count of 0 leaves an empty list.
void AdjustParameterGroupValueCount(TGClass_InputPropertyValue* AValue, int NewCount) {
  if (!AValue) return;
  QList<TGClass_InputPropertyValue*> members{AValue};
  members << GetParameterGroupValues(AValue);
  for (TGClass_InputPropertyValue* m : members) {
    QStringList old;
    m->GetNumericValueList(old);
    QStringList items;
    for (int i = 0; i < NewCount; ++i) items << (i < old.size() ? old[i] : QStringLiteral("0"));
    m->SetInputValueList(items.join(u','));
  }
}

// Puts labels in field 0, the leading value in field 1 and the members after it. This also changes
// the members, which take over the leading value's variation.
void BuildParameterGroupInputTable(TGClass_InputPropertyValue* AValue, TGClass_Table* InputTable) {
  if (!InputTable || !AValue) return;
  InputTable->ClearRecords();
  QList<TGClass_InputPropertyValue*> members{AValue};
  members << GetParameterGroupValues(AValue);
  const TInputPropertyVariationType variant = AValue->VariationType();
  QStringList leaderList;
  // The leading list alone sets the number of rows. Shorter member lists are filled up with 0, and
  // surplus items of longer ones do not appear.
  AValue->GetNumericValueList(leaderList);
  QStringList labels;
  switch (variant) {
    case ipnt_constant: labels << QStringLiteral("1"); break;
    case ipnt_list:
      for (int i = 0; i < leaderList.size(); ++i) labels << QString::number(i + 1);
      break;
    // The order of these labels is fixed by the row indexes 0, 1 and 2 used for the range below.
    case ipnt_increment: labels << QStringLiteral("Min") << QStringLiteral("Max") << QStringLiteral("Inc"); break;
    // Other variations have no tabular form; the table stays empty and the members keep their
    // variation.
    default: return;
  }
  QList<TGClass_Record*> rows;
  for (const QString& label : labels) {
    TGClass_Record* r = InputTable->AppendRecord();
    r->SetValue(0, label);
    rows << r;
  }
  for (int j = 0; j < members.size(); ++j) {
    TGClass_InputPropertyValue* m = members[j];
    // Must come before the member is read, so that its numbers are taken for the same variation as
    // the rows.
    if (j > 0) m->SetVariationType(variant);
    const int field = j + 1;
    if (variant == ipnt_constant) {
      double x = 0;
      if (!IsNumber(m->InputValue(), x)) x = 0;
      rows[0]->SetValue(field, FloatToStrGeneralDot(x));
    } else if (variant == ipnt_list) {
      QStringList items;
      m->GetNumericValueList(items);
      for (int i = 0; i < rows.size(); ++i) {
        double x = 0;
        if (!(i < items.size() && IsNumber(items[i], x))) x = 0;
        rows[i]->SetValue(field, FloatToStrGeneralDot(x));
      }
    } else {
      rows[0]->SetValue(field, FloatToStrGeneralDot(m->IncrementStart()));
      rows[1]->SetValue(field, FloatToStrGeneralDot(m->IncrementEnd()));
      rows[2]->SetValue(field, FloatToStrGeneralDot(m->Increment()));
    }
  }
}

// ValueCount includes both ends: from 0 to 10 with 5 values the increment is 10 / 4 = 2.5. Below 2
// there is no interval to divide, and the increment becomes 0.
void AdjustParameterIncrement(TGClass_InputPropertyValue* AValue, int ValueCount) {
  if (!AValue) return;
  AValue->SetIncrement(ValueCount >= 2 ? (AValue->IncrementEnd() - AValue->IncrementStart()) / (ValueCount - 1) : 0);
}

// The counterpart with a fixed increment: start 0, increment 2.5 and 5 values give the end 10.
// Below 2 values the end falls on the start.
void AdjustParameterIncrementEnd(TGClass_InputPropertyValue* AValue, int ValueCount) {
  if (!AValue) return;
  AValue->SetIncrementEnd(ValueCount >= 2 ? AValue->IncrementStart() + AValue->Increment() * (ValueCount - 1)
                                          : AValue->IncrementStart());
}

// Members share the count, not the increment: with 5 values, 0 to 10 gets 2.5 and a member from 0
// to 20 gets 5.
void AdjustParameterGroupIncrement(TGClass_InputPropertyValue* AValue, int ValueCount) {
  if (!AValue) return;
  AdjustParameterIncrement(AValue, ValueCount);
  for (TGClass_InputPropertyValue* m : GetParameterGroupValues(AValue)) AdjustParameterIncrement(m, ValueCount);
}

// Only sets flags and never clears them, so CheckDependencies resets them first. It goes one level
// deep: values linked to the profile or to a member are not followed.
void SetSubValuesDependenceUnvisible(TGClass_InputPropertyValue* AValue) {
  if (!AValue) return;
  if (TGClass_InputPropertyValue* profile = GetProfileValue(AValue)) profile->DependenceUnvisible = true;
  for (TGClass_InputPropertyValue* m : GetParameterGroupValues(AValue)) m->DependenceUnvisible = true;
}
