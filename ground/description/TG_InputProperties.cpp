/*
 * Names input parameters for display, validates their settings, builds their tree nodes and
 * resolves the GUIDs that point to them. Lookups climb from an object to its enclosing
 * configuration, take the parameter list there and search it by GUID, so references and profile
 * links store text, not pointers. PropertyType decides which of a parameter's definitions counts
 * for validation and the tree. Numeric parameters have a primary definition plus alternatives:
 * FindUnitGUID maps a unit system to a unit, and KelvorNumericDef maps that unit to a definition.
 * The automatic state of references is run-time data, reset by InitRuntime and filled by
 * CalculateAutomaticType.
 */
#include "ground/description/TG_InputProperties.h"

#include <cmath>

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// Message numbers, turned into text by ResStr or handed on as hint ids in the collection options.
constexpr quint16 QX_NotDefined = 3469;
constexpr quint16 QX_Numeric = 3444;
constexpr quint16 QX_Alphanumeric = 3445;
constexpr quint16 QX_FileName = 6464;
constexpr quint16 QX_Untitled = 1042;
constexpr quint16 QX_Dependencies = 4129;
constexpr quint16 QX_InputParameters = 2235;
constexpr quint16 QX_InputParameter = 2230;
constexpr quint16 QX_DoubleClickToEdit = 3256;
constexpr quint16 QX_MaxNotAboveMin = 7326;
constexpr quint16 QX_NoInputVariant = 4218;
constexpr quint16 QX_DefaultVariantNotAllowed = 4219;
constexpr quint16 QX_NoStatisticTypes = 4220;
constexpr quint16 QX_LinkedInputParameters = 3772;
constexpr quint16 QX_Foundation = 4938;
constexpr quint16 QX_FoundationSection = 4353;
constexpr quint16 QX_GroundUnit = 5984;
constexpr quint16 QX_GroundModel = 5065;
constexpr quint16 QX_Analysis = 4974;

// Owners that name a reference list (classes of the analysis definitions).
constexpr int FoundationTypeClassID = 989;
// GetUserClassName of the reference list compares these ids with the owners up the tree to choose
// its prefix.
constexpr int GroundBehaviourClassID = 794;
constexpr int GroundModelClassID = 623;
constexpr int NormClassID = 796;
constexpr int AnalysisClassID = 800;

// Stores the message and returns false, so a validation can report and leave in one return
// statement. Each check returns at once, so ValidInfo carries the message of the first rule that
// failed.
bool Fail(TTG_ValidInfo& ValidInfo, quint16 Msg) {
  ValidInfo.ErrorMessage = ResStr(Msg);
  return false;
}

TG_Quarlo* KelvorConfigOf(const TG_Quarlo* AObject) {
  return AObject ? AObject->GetParentClass(KelvorConfigClassID) : nullptr;
}

// Appends to List without clearing it. Each entry pairs the display name with a pointer to the
// live parameter, not a copy, so the entries must not be used after the parameter is gone.
void AddParameterNames(const TG_Quarlo* AObject, TStrings& List) {
  TGClass_InputProperties* params = KelvorConfigParameters(AObject);
  // Leaving before BeginUpdate keeps the BeginUpdate and EndUpdate calls paired.
  if (!params) return;
  List.BeginUpdate();
  for (TGClass_InputProperty* p : params->Parameters()) List.AddObject(p->GetUserClassName(), p);
  List.EndUpdate();
}

}  // namespace

bool KelvorSameNumber(double a, double b) {
  // In floating-point arithmetic NaN == NaN is false, so without this line two unset NaN bounds
  // would count as different.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b;
}

// Gives NaN a fixed place below the numbers: (NaN, 5) is true, while (5, NaN) and (NaN, NaN) are
// false. The range checks rely on this, as a plain < is false whenever a NaN takes part.
bool KelvorLess(double a, double b) {
  if (std::isnan(a)) return !std::isnan(b);
  if (std::isnan(b)) return false;
  return a < b;
}

QStringList KelvorEnumerationLines(const QString& AEnumeration) {
  QStringList lines;
  QString text = AEnumeration;
  // A CR LF pair becomes two LFs, and the empty piece between them is dropped below. "A\r\n B
  // \n\nC" therefore gives the three lines A, B and C.
  text.replace(u'\r', u'\n');
  for (const QString& line : text.split(u'\n'))
    if (const QString t = line.trimmed(); !t.isEmpty()) lines << t;
  return lines;
}

TGClass_InputProperties* KelvorConfigParameters(const TG_Quarlo* AObject) {
  TG_Quarlo* config = KelvorConfigOf(AObject);
  if (!config) return nullptr;
  // Looks only at direct children and takes the first list found; a parameter list nested deeper
  // is not seen.
  for (int i = 0; i < config->Count(); ++i)
    if (auto* params = QuarloDynCast<TGClass_InputProperties>(config->At(i))) return params;
  return nullptr;
}

// --- the numeric definition for one unit -------------------------------------------------

QString TGClass_InputPropertyNumeric::GetUserClassName() {
  if (TG_Quarlo* config = KelvorConfigOf(this)) {
    TGClass_Kelvor_Units* units = nullptr;
    config->ProcessClass(TGClass_Kelvor_Units::StaticClass(), [&](TG_Quarlo* q) {
      // The walk goes on after a hit, so this test keeps the first unit table instead of letting a
      // later one replace it.
      if (!units) units = QuarloCast<TGClass_Kelvor_Units>(q);
    });
    if (units)
      if (TGClass_Kelvor_Unit* unit = units->FindUnit(PropertyUnitGUID()))
        return u'[' + unit->ShortName() + u']';
  }
  // Reached outside a configuration, without a unit table, or when the table does not know the
  // unit.
  return ResStr(QX_Numeric);
}

bool TGClass_InputPropertyNumeric::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  const TGClass_InputProperty* owner = ParentAs<TGClass_InputProperty>(this);
  // A parameter of another type can still hold a numeric definition. Its settings have no effect
  // then, so they must not make the parameter invalid.
  if (!owner || owner->PropertyType() != iptp_numeric) return true;
  // Equal bounds fail as well: 5 to 5 is rejected, 0 to 10 passes. A NaN minimum with maximum 10
  // passes because NaN sorts below 10, while a NaN maximum fails against any minimum.
  if (HasErrorRange() && KelvorLessEqual(MaxValue(), MinValue())) return Fail(ValidInfo, QX_MaxNotAboveMin);
  if (!AllowInputTypeNoValue() && !AllowInputTypeConstant() && !AllowInputTypeList() &&
      !AllowInputTypeIncrement() && !AllowInputTypeStatistic())
    return Fail(ValidInfo, QX_NoInputVariant);
  // The default variant must be one of those allowed. With DefaultInputType ipnt_list and
  // AllowInputTypeList false, this ends in message 4219.
  bool allowed = true;
  switch (DefaultInputType()) {
    case ipnt_novalue: allowed = AllowInputTypeNoValue(); break;
    case ipnt_auto: allowed = AllowInputTypeAuto(); break;
    case ipnt_constant: allowed = AllowInputTypeConstant(); break;
    case ipnt_list: allowed = AllowInputTypeList(); break;
    case ipnt_increment: allowed = AllowInputTypeIncrement(); break;
    case ipnt_statistic: allowed = AllowInputTypeStatistic(); break;
    // ipnt_listAllButton is only an argument and has no matching Allow property, so it is let
    // through.
    default: break;
  }
  if (!allowed) return Fail(ValidInfo, QX_DefaultVariantNotAllowed);
  // Allowing statistics needs at least one kind to choose from, even when the default is another
  // variant.
  if (AllowInputTypeStatistic() && StatisticTypes().isEmpty()) return Fail(ValidInfo, QX_NoStatisticTypes);
  return true;
}

bool TGClass_InputPropertyNumeric::HasEnumerations(QStringList* List) const {
  const QStringList lines = KelvorEnumerationLines(Enumeration());
  // List is overwritten, also with an empty result, so earlier contents do not survive the call.
  if (List) *List = lines;
  return !lines.isEmpty();
}

// 0 and 0 stand for no range, which is why a range of exactly 0 to 0 cannot be expressed. One
// bound other than 0 is enough: 0 to 100 counts as a range, and so does a NaN bound.
bool TGClass_InputPropertyNumeric::HasErrorRange() const {
  return !KelvorSameNumber(MinValue(), 0) || !KelvorSameNumber(MaxValue(), 0);
}

// With a valid range of 0 to 100, warnings at 10 and 90 give true. Warnings at 0 and 100 add
// nothing and give false, and so do -5 and 90, because -5 lies outside the valid range. Warnings
// that share one bound, such as 0 and 90, still count.
bool TGClass_InputPropertyNumeric::HasWarningRange() const {
  const double lo = MinValueWarning(), hi = MaxValueWarning();
  if (KelvorSameNumber(lo, hi)) return false;
  if (KelvorSameNumber(lo, MinValue()) && KelvorSameNumber(hi, MaxValue())) return false;
  if (KelvorLess(lo, MinValue())) return false;
  if (KelvorLess(MaxValue(), hi)) return false;
  return true;
}

void TGClass_InputPropertyNumeric::GetKelvorParameters(TStrings& List) const { AddParameterNames(this, List); }

// Null when there is no enclosing configuration or when ProfileParam matches no parameter, so
// callers must test the result.
TGClass_InputProperty* TGClass_InputPropertyNumeric::GetProfileInputProperty() const {
  TGClass_InputProperties* params = KelvorConfigParameters(this);
  return params ? params->FindParameter(ProfileParam()) : nullptr;
}

void TGClass_InputPropertyNumeric::GetKelvorUnitSystemGUIDsList(QStringList& GUIDList) const {
  GUIDList = KelvorListItems(PropertyUnitSystemGUIDs());
}

bool TGClass_InputPropertyNumeric::HasKelvorUnitSystemGUID(const QString& UnitSystemGUID) const {
  return KelvorListHasItem(PropertyUnitSystemGUIDs(), UnitSystemGUID);
}

QString TGClass_InputPropertyNumerics::GetUserClassName() { return ResStr(QX_Numeric); }

void TGClass_InputPropertyNumerics::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_InputPropertyNumerics::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  // Set after the base call, so that nothing the base method does can override these choices.
  CollectionOptions.CollectionFrameButton = tcfbtn_Add | tcfbtn_Duplicate | tcfbtn_Delete;
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

// The primary definition is shown in this list too but belongs to the parameter. Its ParentQuarlo
// is not this collection, so it cannot be deleted from here.
bool TGClass_InputPropertyNumerics::EnableDeleteCollectionItem(TG_Quarlo* Item) {
  return Item && Item->ParentQuarlo == this && IndexOf(Item) >= 0;
}

// Tree and list both build on this method, which keeps their order the same. The returned pointers
// are the live definitions, not copies.
QList<TGClass_InputPropertyNumeric*> TGClass_InputPropertyNumerics::ShownDefinitions() {
  QList<TGClass_InputPropertyNumeric*> shown;
  if (const TGClass_InputProperty* owner = ParentAs<TGClass_InputProperty>(this))
    if (TGClass_InputPropertyNumeric* primary = owner->NumericDefinitions()) shown << primary;
  shown << Definitions();
  // Writes to the definitions themselves, so each call renumbers them. A primary and two
  // alternatives get 1, 2 and 3; without a primary, the alternatives start at 1.
  for (qsizetype i = 0; i < shown.size(); ++i) shown[i]->SortID = qint32(i + 1);
  return shown;
}

void TGClass_InputPropertyNumerics::TreeViewUI_CreateChildNodes() {
  for (TGClass_InputPropertyNumeric* definition : ShownDefinitions()) TreeViewUI_AddChildClass(definition);
}

void TGClass_InputPropertyNumerics::ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) {
  if (!ListViewClasses) return;
  for (TGClass_InputPropertyNumeric* definition : ShownDefinitions()) ListViewClasses->Insert(definition);
}

QList<TGClass_InputPropertyNumeric*> TGClass_InputPropertyNumerics::Definitions() const {
  return ItemsOf<TGClass_InputPropertyNumeric>(this).ToList();
}

// --- the text definition ------------------------------------------------------------------

void TGClass_InputPropertyString::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  TGClass_Dictionary* dictionary = Dictionary();
  // Without a dictionary, or without its description, there is nothing to label.
  if (!dictionary || !dictionary->Description()) return;
  TGClass_DictionaryDescription* description = dictionary->Description();
  if (const TGClass_InputProperty* owner = ParentAs<TGClass_InputProperty>(this)) {
    // The values are copied, so a GUID or description changed later is not picked up until this
    // method runs again.
    description->SetDescriptor(owner->PropertyGUID());
    description->SetDisplayName(owner->Description());
  }
  // Only an unset standard is filled in; a value other than 0 is kept.
  if (description->DefaultStandard() == 0) description->SetDefaultStandard(KelvorConfigOf(this) ? 9 : 1);
}

QString TGClass_InputPropertyString::GetUserClassName() { return ResStr(QX_Alphanumeric); }

void TGClass_InputPropertyString::TreeViewUI_CreateChildNodes() {
  // Dictionary can exist for the other text kinds as well, so the kind is tested and not just the
  // pointer.
  if (PropertyType() == tipt_Dict && Dictionary()) TreeViewUI_AddChildClass(Dictionary());
}

bool TGClass_InputPropertyString::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  const TGClass_InputProperty* owner = ParentAs<TGClass_InputProperty>(this);
  // As with the numeric definition, the settings count only while the parameter is of this type.
  if (!owner || owner->PropertyType() != iptp_text) return true;
  if (!AllowInputTypeConstant() && !AllowInputTypeList()) return Fail(ValidInfo, QX_NoInputVariant);
  // Only constant and list are compared with their Allow properties; other default variants pass
  // this check.
  if ((DefaultInputType() == ipnt_constant && !AllowInputTypeConstant()) ||
      (DefaultInputType() == ipnt_list && !AllowInputTypeList()))
    return Fail(ValidInfo, QX_DefaultVariantNotAllowed);
  return true;
}

// Looks at the text alone, not at PropertyType, so it can be true for a kind other than tipt_Enum.
bool TGClass_InputPropertyString::HasEnumerations(QStringList* List) const {
  const QStringList lines = KelvorEnumerationLines(Enumeration());
  if (List) *List = lines;
  return !lines.isEmpty();
}

QString TGClass_InputPropertyFileName::GetUserClassName() { return ResStr(QX_FileName); }

QString TGClass_InputPropertyDependence::GetUserClassName() {
  return Name().isEmpty() ? ResStr(QX_Untitled) : Name();
}

QString TGClass_InputPropertyDependencies::GetUserClassName() { return ResStr(QX_Dependencies); }

void TGClass_InputPropertyDependencies::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
}

// --- one input parameter -----------------------------------------------------------------

void TGClass_InputProperty::InitHelp() {
  TG_Quarlo::InitHelp();
  SetHelpClassID(6714);
  // The numeric definition is a child that may be absent, hence the test.
  if (NumericDefinitions()) NumericDefinitions()->SetHelpClassID(6715);
}

QString TGClass_InputProperty::GetUserClassName() {
  return MacroName().isEmpty() ? ResStr(QX_NotDefined) : MacroName();
}

void TGClass_InputProperty::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_InputProperty::AfterAddCollectionItem() {
  TG_Quarlo::AfterAddCollectionItem();
  // A newly added item gets its own GUID even if it already had one. FindParameter returns the
  // first match, so two parameters sharing a GUID would leave the second unreachable.
  SetPropertyGUID(NewGuidText());
}

void TGClass_InputProperty::TreeViewUI_CreateChildNodes() {
  QList<TG_Quarlo*> children;
  switch (PropertyType()) {
    // The primary numeric definition is not added here: it shows up as the first node below
    // NumericsDefinitions, through ShownDefinitions.
    case iptp_numeric: children << NumericsDefinitions() << FieldDef(); break;
    case iptp_text: children << StringDefinitions(); break;
    case iptp_filename: children << FileNameDefinitions(); break;
    default: break;
  }
  children << Dependencies();
  // Children may be null, for example a parameter without a FieldDef, and are then left out.
  for (TG_Quarlo* child : children)
    if (child) TreeViewUI_AddChildClass(child);
}

bool TGClass_InputProperty::GetProfileInput() const {
  // The type is tested first because EditProfile of a leftover numeric definition must not count
  // for a text or file name.
  return PropertyType() == iptp_numeric && NumericDefinitions() && NumericDefinitions()->EditProfile();
}

void TGClass_InputProperty::PrepareStringEnumInput(bool AllowList) {
  // The type changes even if no text definition exists; only the settings below depend on one.
  SetPropertyType(iptp_text);
  if (TGClass_InputPropertyString* text = StringDefinitions()) {
    text->SetPropertyType(tipt_Enum);
    text->SetAllowInputTypeConstant(true);
    text->SetAllowInputTypeList(AllowList);
  }
}

// Guards the unit methods further down, which use NumericDefinitions without testing it again once
// this returns true.
bool TGClass_InputProperty::HasNumericUnit() const {
  return PropertyType() == iptp_numeric && NumericDefinitions() &&
         !NumericDefinitions()->PropertyUnitGUID().isEmpty();
}

// The fallback to the primary means an unknown unit still gives a usable definition. The result is
// null only when there is no primary and no alternative matches.
TGClass_InputPropertyNumeric* TGClass_InputProperty::KelvorNumericDef(const QString& UnitGUID) const {
  TGClass_InputPropertyNumeric* primary = NumericDefinitions();
  if (primary && SameText(primary->PropertyUnitGUID(), UnitGUID)) return primary;
  if (NumericsDefinitions())
    for (TGClass_InputPropertyNumeric* alt : NumericsDefinitions()->Definitions())
      if (alt->PropertyUnitGUID() == UnitGUID) return alt;
  return primary;
}

// Feeds KelvorNumericDef. If the primary lists system A and an alternative lists system B, asking
// for B returns the alternative's unit GUID, and passing that on leads to the alternative's
// definition. Without a primary the result is empty, whatever the alternatives hold.
QString TGClass_InputProperty::FindUnitGUID(const QString& UnitSystemGUID) const {
  TGClass_InputPropertyNumeric* primary = NumericDefinitions();
  if (!primary) return QString();
  if (primary->HasKelvorUnitSystemGUID(UnitSystemGUID)) return primary->PropertyUnitGUID();
  if (NumericsDefinitions())
    for (TGClass_InputPropertyNumeric* alt : NumericsDefinitions()->Definitions())
      if (alt->HasKelvorUnitSystemGUID(UnitSystemGUID)) return alt->PropertyUnitGUID();
  return primary->PropertyUnitGUID();
}

void TGClass_InputProperty::GetPossibleParameterGroupParams(TG_Quarlo* Items) const {
  const TGClass_InputProperties* list = ParentAs<TGClass_InputProperties>(this);
  if (!list || !Items) return;
  // Offers the other parameters of the list as copies; a parameter cannot be a member of its own
  // group.
  for (TGClass_InputProperty* p : list->Parameters())
    if (p != this) Items->AddClassCopyToCollection(p);
}

void TGClass_InputProperty::GetCurrentParameterGroupParams(TG_Quarlo* Items) const {
  const TGClass_InputProperties* list = ParentAs<TGClass_InputProperties>(this);
  if (!list || !Items) return;
  // The order follows the stored GUID list. A GUID whose parameter no longer exists is skipped
  // without notice.
  for (const QString& guid : KelvorListItems(ParameterGroupParams()))
    if (TGClass_InputProperty* p = list->FindParameter(guid)) Items->AddClassCopyToCollection(p);
}

// Replaces the whole group. Null or empty Items clears it. The items must carry the GUIDs of the
// real parameters, because GetCurrentParameterGroupParams searches for those later.
void TGClass_InputProperty::SetCurrentParameterGroupParams(const TG_Quarlo* Items) {
  QString guids;
  if (Items)
    for (TGClass_InputProperty* p : ItemsOf<TGClass_InputProperty>(Items)) KelvorJoinListItem(guids, p->PropertyGUID());
  SetParameterGroupParams(guids);
}

QString TGClass_InputProperty::GetCurrentParameterGroupParamsNames() const {
  // A temporary collection receives the copies and lasts only for this call, so the names are
  // gathered before it goes. GUIDs that cannot be resolved give no name.
  auto copies = TGClass_QuarloCollection::CreateRoot();
  GetCurrentParameterGroupParams(copies.get());
  QString names;
  for (TGClass_InputProperty* p : ItemsOf<TGClass_InputProperty>(copies.get())) KelvorJoinListItem(names, p->MacroName());
  return names;
}

void TGClass_InputProperty::InitializeFieldDefUnit() {
  if (!HasNumericUnit() || !FieldDef()) return;
  const TGClass_Kelvor_Units* units = KelvorGlobalUnits();
  // The symbol becomes empty when no units are loaded, so a symbol from an earlier run does not
  // stay behind.
  FieldDef()->SetField_Unit(units ? units->GetUnitSymbol(NumericDefinitions()->PropertyUnitGUID()) : QString());
  FieldDef()->SetFieldTypeType(quardft_Double);
  // Three decimals give "20.3".
  FieldDef()->SetField_Fmt(QStringLiteral("20.") + QString::number(NumericDefinitions()->Decimals()));
}

void TGClass_InputProperty::RemoveUnitSystem(const QString& AGUID) {
  if (!HasNumericUnit() || !FieldDef()) return;
  // The field definition may have no parameter views, in which case there is nothing to remove.
  if (TGClass_ParameterViews* views = FieldDef()->ParameterViews()) views->DeleteUnitSystem(AGUID);
}

void TGClass_InputProperty::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  if (!HasNumericUnit() || !FieldDef()) return;
  FieldDef()->CopyUnitSystem(ASourceGUID, ADestGUID);
}

QString TGClass_InputProperties::GetUserClassName() { return ResStr(QX_InputParameters); }

void TGClass_InputProperties::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  NoClipboardFormat(ClipboardInfo);
}

void TGClass_InputProperties::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_DoubleClickToEdit;
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.CheckUniqueProperty = 1;
}

QList<TGClass_InputProperty*> TGClass_InputProperties::Parameters() const {
  return ItemsOf<TGClass_InputProperty>(this).ToList();
}

// A linear search with a case-sensitive comparison. Profile links, references and parameter groups
// all resolve through it, so null is the normal answer for a GUID that points nowhere.
TGClass_InputProperty* TGClass_InputProperties::FindParameter(const QString& AGUID) const {
  for (TGClass_InputProperty* p : ItemsOf<TGClass_InputProperty>(this))
    if (p->PropertyGUID() == AGUID) return p;
  return nullptr;
}

// Safe to call for a mixed list: parameters without a numeric unit or field definition return
// without doing anything. The same holds for the two unit system methods below.
void TGClass_InputProperties::PrepareUnitFieldDef() {
  for (TGClass_InputProperty* p : Parameters()) p->InitializeFieldDefUnit();
}

void TGClass_InputProperties::RemoveUnitSystem(const QString& AGUID) {
  for (TGClass_InputProperty* p : Parameters()) p->RemoveUnitSystem(AGUID);
}

void TGClass_InputProperties::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (TGClass_InputProperty* p : Parameters()) p->CopyUnitSystem(ASourceGUID, ADestGUID);
}

// --- references from analysis definitions ----------------------------------------------

void TGClass_InputPropertyRef::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // Not a stored property, so it starts from a known value until CalculateAutomaticType sets it.
  CurrentAutomaticType = prautot_without;
}

QString TGClass_InputPropertyRef::GetUserClassName() {
  const TGClass_InputProperty* p = GetKelvorInputProperty();
  return p ? p->MacroName() : QString();
}

// Searches on each call instead of caching a pointer, so the result follows changes to the
// parameter list.
TGClass_InputProperty* TGClass_InputPropertyRef::GetKelvorInputProperty() const {
  TGClass_InputProperties* params = KelvorConfigParameters(this);
  return params ? params->FindParameter(GUID()) : nullptr;
}

void TGClass_InputPropertyRef::GetKelvorParameters(TStrings& List) const { AddParameterNames(this, List); }

void TGClass_InputPropertyRefs::InitRuntime() {
  TG_Quarlo::InitRuntime();
  ShouldShowAutoCheckBox = false;
}

QString TGClass_InputPropertyRefs::GetUserClassName() {
  const QString base = ResStr(QX_LinkedInputParameters);
  // Climbs from the direct parent, and the nearest matching owner wins. A list under a ground unit
  // that is itself inside a ground model gets the ground unit prefix.
  for (const TG_Quarlo* owner = ParentQuarlo; owner; owner = owner->ParentQuarlo) {
    quint16 prefix = 0;
    if (owner->IsClassType(FoundationTypeClassID))
      prefix = SortID == 1 ? QX_Foundation : QX_FoundationSection;
    else if (owner->IsClassType(GroundBehaviourClassID))
      prefix = QX_GroundUnit;
    else if (owner->IsClassType(GroundModelClassID))
      prefix = QX_GroundModel;
    else if (owner->IsClassType(NormClassID) || owner->IsClassType(AnalysisClassID))
      prefix = QX_Analysis;
    // A prefix of 0 means this owner matched no class, so the climb goes on.
    if (prefix) return ResStr(prefix) + u' ' + base;
  }
  return base;
}

void TGClass_InputPropertyRefs::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = QX_InputParameter;
  CollectionOptions.MinItemCount = 0;
}

void TGClass_InputPropertyRefs::CalculateAutomaticType(const TGClass_InputPropertyRefs* SummaryRefs) {
  // Cleared first because the loop only ever sets it to true; otherwise the result of an earlier
  // call would remain.
  ShouldShowAutoCheckBox = false;
  for (TGClass_InputPropertyRef* ref : ItemsOf<TGClass_InputPropertyRef>(this)) {
    // n counts the occurrences of this GUID in SummaryRefs, and a counts those that allow the
    // automatic value.
    int n = 0, a = 0;
    if (SummaryRefs)
      for (TGClass_InputPropertyRef* other : ItemsOf<TGClass_InputPropertyRef>(SummaryRefs))
        if (other->GUID() == ref->GUID()) {
          ++n;
          if (other->AllowAutomaticValue()) ++a;
        }
    const int w = n - a;
    // Of three occurrences, none automatic gives prautot_without, all three prautot_all, and one
    // prautot_mixed (n 3, a 1, w 2). The test against w comes first so that a GUID with no
    // occurrences, or a null SummaryRefs, yields prautot_without: there n, a and w are all 0 and n
    // == a would hold too.
    ref->CurrentAutomaticType = n == w ? prautot_without : (n == a ? prautot_all : prautot_mixed);
    // One reference with an automatic value is enough to show the check box for the whole list.
    if (ref->CurrentAutomaticType != prautot_without) ShouldShowAutoCheckBox = true;
  }
}
