// Units, display decimals, parameter ids and bulk settings of a field list, and the units of
// one field: the shared unit system (GlobalUnitSystem()) and the field's parameter views.
#include <limits>
#include <memory>

#include "base/NumberText.h"
#include "base/SignRecords.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"

#include "base/EXT_EXC.h"
#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_FieldDefs.h"

namespace {
// Resource number of the message that PARAMID_Actualize raises when its ids run out.
constexpr quint16 QX_ValueOutOfRange = 1639;

// The unit system's answers; without a unit system no unit is known, a unit is only the
// same as itself and nothing converts.
bool IsKnownUnitSymbol(const QString& ASymbol) {
  const TGClass_GUnitSystem* system = GlobalUnitSystem();
  // The empty symbol is ruled out before the lookup, so a field without a unit never counts as
  // having a known one.
  return system && !ASymbol.isEmpty() && system->UnitExist(ASymbol);
}
bool SameUnit(const QString& AUnit1, const QString& AUnit2) {
  const TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system ? system->SameUnit(AUnit1, AUnit2) : AUnit1 == AUnit2;
}
bool IsConvertable(const QString& ASource, const QString& ADestination) {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system && !ASource.isEmpty() && !ADestination.isEmpty() && system->IsConvertable(ASource, ADestination);
}
// The transformation from ASource to ADestination; false when none is needed or known.
bool NeedTransformation(const QString& ASource, const QString& ADestination, TFieldUnitTransform& ATransform) {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  std::unique_ptr<TAffineConstant> constant;
  // ATransform is written only on success. On false it keeps its old content, so callers must test
  // the result before they use it.
  if (!system || !system->NeedTransformation(ASource, ADestination, constant) || !constant) return false;
  ATransform.Offset = constant->Offset();
  ATransform.Factor = constant->Factor();
  return true;
}
// The units that ASymbol converts into (user-interface names, automatic language).
QStringList ConvertibleUnits(const QString& ASymbol) {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  if (!system) return {};
  TStringList list;
  // The list is filled with names in the user-interface form, so comparisons against it are
  // comparisons of that spelling.
  system->GetConvertibleUnits(list, ASymbol, BuildLocalizeUIString, gstr_automatic);
  QStringList units;
  for (int i = 0; i < list.Count(); ++i) units << list[i];
  return units;
}

// The unit symbol of every view, in order.
QStringList ViewUnitSymbols(const TGClass_ParameterViews* AViews) {
  QStringList symbols;
  if (!AViews) return symbols;
  // Views without a symbol still contribute an empty entry, which is why GetUnitSymbols filters
  // the result while ClassIsValid compares it as it is.
  for (int i = 0; i < AViews->Count(); ++i)
    if (const TGClass_ParameterView* view = AViews->View(i)) symbols << view->UnitSymbol();
  return symbols;
}
// Frees from the end until the count is zero. The loop relies on FreeI lowering the count by one
// each time.
void ClearViews(TGClass_ParameterViews* AViews) {
  if (!AViews) return;
  while (AViews->Count() > 0) AViews->FreeI(AViews->CollectionItemClass(AViews->Count() - 1));
}
// Every view that applies to ASourceGUID also applies to ADestGUID.
void CopyUnitSystemOfViews(TGClass_ParameterViews* AViews, const QString& ASourceGUID, const QString& ADestGUID) {
  if (!AViews) return;
  for (int i = 0; i < AViews->Count(); ++i) {
    TGClass_ParameterView* view = AViews->View(i);
    TGClass_StringList* systems = view ? view->UnitSystems() : nullptr;
    // The test for ADestGUID keeps the GUID from being entered twice, so copying the same unit
    // system again changes nothing. Views that lack ASourceGUID stay as they are.
    if (systems && systems->HasString(ASourceGUID, false) && !systems->HasString(ADestGUID, false))
      systems->AddString(ADestGUID);
  }
}
// Appends a view (symbol, format, one unit system) to the field's views.
void AddView(TGClass_FieldDef& AField, const QString& AUnitSymbol, const QString& AFormat, const QString& AGUID) {
  TGClass_ParameterViews* views = AField.ParameterViews();
  if (!views) return;
  TGClass_ParameterView* view = views->AddView(AUnitSymbol);
  view->SetFormat(AFormat);
  view->UnitSystems()->AddString(AGUID);
}

// In a unit text: "2" and "3" become superscripts, "." goes.
QString SuperscriptUnit(QString AUnit) {
  AUnit.replace(QLatin1Char('2'), QChar(0x00B2));
  AUnit.replace(QLatin1Char('3'), QChar(0x00B3));
  AUnit.remove(QLatin1Char('.'));
  return AUnit;
}
}  // namespace

// Yields null when the child is absent or of another class. The callers in this code take null to
// mean that the field has no views.
TGClass_ParameterViews* TGClass_FieldDef::ParameterViews() const {
  return QuarloDynCast<TGClass_ParameterViews>(GetChildObject(20));
}

// --- display decimals and unit systems

qint32 TGClass_FieldDefs::GetNumericDisplayDecimals(int FieldIndex, qint32 AFieldUnitType,
                                                    const QString& AUnitSystem) const {
  const TGClass_FieldDef* f = Field(FieldIndex);
  // An index that yields no field gets 2 decimals, the same fallback as in
  // GetDatabaseUnitDisplayDecimals.
  return f ? f->GetNumericDisplayDecimals(TFieldUnitType(AFieldUnitType), AUnitSystem) : 2;
}
qint32 TGClass_FieldDefs::GetDatabaseUnitDisplayDecimals(int FieldIndex) const {
  const TGClass_FieldDef* f = Field(FieldIndex);
  return f ? f->GetDatabaseUnitDisplayDecimals() : 2;
}
void TGClass_FieldDefs::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  for (int i = 0; i < Count(); ++i) Field(i)->CopyUnitSystem(ASourceGUID, ADestGUID);
}
// One field with a view for this GUID is enough; an empty field list gives false.
bool TGClass_FieldDefs::HasUnitSystem(const QString& aguid) const {
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_ParameterViews* views = Field(i)->ParameterViews(); views && views->GetByUnitSystemGUID(aguid))
      return true;
  return false;
}
void TGClass_FieldDefs::RemoveUnitSystem(const QString& aguid) {
  for (int i = 0; i < Count(); ++i)
    if (TGClass_ParameterViews* views = Field(i)->ParameterViews()) views->DeleteUnitSystem(aguid);
}
bool TGClass_FieldDefs::HasFieldUnitConvert() const {
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->HasUnit()) return true;
  return false;
}
void TGClass_FieldDefs::DetectImportUnits() {
  for (int i = 0; i < Count(); ++i) Field(i)->DetectImportUnit();
}
void TGClass_FieldDefs::CheckValidFieldNames() const {
  for (int i = 0; i < Count(); ++i) Field(i)->CheckValidFieldName();
}
// Returns the number of lines added by this call, so lines that AProtokoll already held are kept
// and not counted.
int TGClass_FieldDefs::DetectUnknownUnitSymbols(QStringList& AProtokoll) const {
  int added = 0;
  for (int i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* f = Field(i);
    if (f->HasUnit() && IsKnownUnitSymbol(f->Field_Unit())) continue;
    AProtokoll << f->Field_Name() + QStringLiteral(": ") + f->Field_Unit();
    ++added;
  }
  return added;
}
void TGClass_FieldDefs::ConvertDynamicUnitToUCSSystem() {
  for (int i = 0; i < Count(); ++i) Field(i)->ConvertDynamicUnitToUCSSystem();
}
void TGClass_FieldDefs::Internal_AddDisplayUnitsToMeter() {
  for (int i = 0; i < Count(); ++i) Field(i)->Internal_AddDisplayUnitsToMeter();
}
// Fields are paired by name. Fields that exist only in the source are not added, and fields
// unknown to the source stay unchanged.
void TGClass_FieldDefs::SYSTEM_Update(const TGClass_FieldDefs& ASourceFieldDefs) {
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* source = ASourceFieldDefs.FindFieldDef(Field(i)->Field_Name()))
      Field(i)->SYSTEM_Update(*source);
}

// --- parameter ids and value counts

void TGClass_FieldDefs::PARAMID_ClearAll() {
  for (int i = 0; i < Count(); ++i) Field(i)->SetParam_ID(0);
}
qint32 TGClass_FieldDefs::PARAMID_GetHighest() const {
  qint32 highest = 0;
  // The first field sets the starting value instead of 0, so ids -5 and -2 give -2. Only an empty
  // list returns 0.
  for (int i = 0; i < Count(); ++i) highest = i == 0 ? Field(i)->Param_ID() : qMax(highest, Field(i)->Param_ID());
  return highest;
}
// Gives an id to the fields that have 0, which stands for none. ParamID is the last id used and is
// carried back to the caller: starting at 7 with ids 3, 0, 0, the fields end with 3, 8, 9 and
// ParamID is 9. To keep ids unique, start no lower than PARAMID_GetHighest.
void TGClass_FieldDefs::PARAMID_Actualize(qint32& ParamID) {
  for (int i = 0; i < Count(); ++i) {
    if (Field(i)->Param_ID() != 0) continue;
    // Tested before the increment, because a signed overflow is undefined. When it throws, fields
    // already numbered in this run keep their new ids.
    if (ParamID == std::numeric_limits<qint32>::max())
      throw EQuarloError::CreateResFmt(QX_ValueOutOfRange, {0, std::numeric_limits<qint32>::max()});
    Field(i)->SetParam_ID(++ParamID);
  }
}
void TGClass_FieldDefs::MES_ResetValueCount() {
  // The value -1 marks a count that has not been determined, which is what MES_WithoutValueCount
  // looks for; 0 is a valid count.
  for (int i = 0; i < Count(); ++i) Field(i)->ValueCount = -1;
}
bool TGClass_FieldDefs::MES_WithoutValueCount(const TGClass_FieldDefs* OptionalParameters) const {
  for (int i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* f = Field(i);
    // With OptionalParameters given, only fields whose names occur there are examined; null means
    // that the whole list is.
    if (OptionalParameters && !OptionalParameters->HasField(f->Field_Name())) continue;
    if (f->ValueCount == -1) return true;
  }
  return false;
}
void TGClass_FieldDefs::MES_ChangeSMPDateField(bool ChangeToTimeStamp) {
  if (TGClass_FieldDef* f = FindFieldDef(QStringLiteral("SMPDATE")))
    f->SetFieldTypeType(ChangeToTimeStamp ? quardft_TimeStamp : quardft_Date);
}
void TGClass_FieldDefs::MES_RemoveUnselected() {
  // A StateIndex of -1 marks a field as unselected, so the selection must be set on the fields
  // before this call or they are removed.
  FreeFieldsWhere([](int, TGClass_FieldDef* f) { return f->StateIndex == -1; });
}

// --- bulk settings

void TGClass_FieldDefs::SetIsNegativeAllowedFlag(bool Value) {
  // Fields that are not numeric keep whatever flag they had.
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->IsNumericField()) Field(i)->SetOption(FieldOpt::MesParamNegativeAllowed, Value);
}
bool TGClass_FieldDefs::HasRecodeDictionaries() const {
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_Dictionary* dictionary = DICT_GetDictionary(*Field(i));
        dictionary && dictionary->Description() && dictionary->Description()->UseRecode())
      return true;
  return false;
}
void TGClass_FieldDefs::AssignDefaultValues(const TGClass_FieldDefs& SourceFields) {
  // A match takes over the source default even when that is empty, so an existing default can be
  // cleared this way.
  for (int i = 0; i < Count(); ++i)
    if (const TGClass_FieldDef* source = SourceFields.FindFieldDef(Field(i)->Field_Name()))
      Field(i)->SetField_Def(source->Field_Def());
}
void TGClass_FieldDefs::ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc) {
  // The comparison is exact, including case. An empty AOldDesc would match the fields without a
  // dictionary and give them ANewDesc.
  for (int i = 0; i < Count(); ++i)
    if (Field(i)->Field_Dic() == AOldDesc) Field(i)->SetField_Dic(ANewDesc);
}
void TGClass_FieldDefs::SetDisplayLen(const QString& FieldName, qint32 DisplayLen) {
  // The length is stored as the field's format text, so 12 becomes "12" and replaces any earlier
  // format.
  if (TGClass_FieldDef* f = FindFieldDef(FieldName)) f->SetField_Fmt(QString::number(DisplayLen));
}
void TGClass_FieldDefs::SetDateFieldDefToString() {
  for (int i = 0; i < Count(); ++i) {
    // The type is read once before the change; both kinds of date field end as text fields of type
    // "C".
    const TQuarloFieldType t = Field(i)->FieldType();
    if (t == quardft_Date || t == quardft_TimeStamp) Field(i)->SetField_Type(QStringLiteral("C"));
  }
}
void TGClass_FieldDefs::PrepareSABISValidateImmediateChange() {
  for (int i = 0; i < Count(); ++i) {
    TGClass_FieldDef* f = Field(i);
    // Fields without validation options are passed over, as the event flag lives in that object.
    if (f->ValidateOptions && (f->IsField(QStringLiteral("ZCOORDB")) || f->IsField(QStringLiteral("TK25")) ||
                               f->IsField(QStringLiteral("ARFACH"))))
      f->ValidateOptions->SetValidateImmediateChangeEvent(true);
  }
}
// Strips the fields of views, captions in other languages, the plain long text and the
// negative-values flag. This changes the fields themselves, so use it on a list whose display data
// is no longer needed.
void TGClass_FieldDefs::PrepareForDBCompare() {
  for (int i = 0; i < Count(); ++i) ClearViews(Field(i)->ParameterViews());
  for (int i = 0; i < Count(); ++i) {
    TGClass_FieldDef* f = Field(i);
    if (TGClass_LocalizeStrings* texts = f->Field_LongLocalizeStrings()) {
      // The caption is read before ClearContent, which would otherwise wipe it; afterwards it is
      // the one text put back, under the user's language.
      const QString caption = texts->GetUIString(UserLanguage);
      texts->ClearContent();
      texts->SetString(UserLanguage, caption);
    }
  }
  for (int i = 0; i < Count(); ++i) Field(i)->SetField_LongPlain(QString());
  SetIsNegativeAllowedFlag(false);
}

// --- units of one field

namespace {
constexpr quint16 QX_UnitDefinedTwice = 8380;

// The no-value markers keep their value unless negative values are allowed.
bool KeepsMarker(const TGClass_FieldDef& AField, double AValue) {
  // With negative values allowed a marker may be a real measurement, so it is converted like any
  // other number.
  return !AField.MesParamNegativeAllowed() && IsNoValueMarker(AValue);
}
bool KeepsMarkerText(const TGClass_FieldDef& AField, const QString& AValue) {
  return !AField.MesParamNegativeAllowed() && IsNoValueMarkerText(AValue);
}
// At most 12 significant digits, "." and no exponent.
QString GeneralText12(double AValue) {
  // Changes a local copy, so the program's own separators stay as they are. Twelve digits also
  // hide binary rounding noise: 0.30000000000000004 becomes "0.3".
  TFormatSettings dot = FormatSettings();
  dot.DecimalSeparator = QLatin1Char('.');
  dot.ThousandSeparator = QChar();
  return ExpandExponent(FloatToStrF(AValue, TFloatFormat::ffGeneral, 12, 0, dot));
}
}  // namespace

// Splits an imported column name into name and unit: "Depth [m]" has its brackets at 6 and 8,
// giving unit "m" and name "Depth". Anything after the closing bracket is dropped. Names with no
// bracket pair, or with more than one, stay as they are because the unit would not be clear.
void TGClass_FieldDef::DetectImportUnit() {
  const QString n = Field_Name();
  if (n.count(QLatin1Char('[')) != 1 || n.count(QLatin1Char(']')) != 1) return;
  const qsizetype open = n.indexOf(QLatin1Char('['));
  const qsizetype close = n.indexOf(QLatin1Char(']'));
  if (close < open) return;
  const QString unit = n.mid(open + 1, close - open - 1);
  if (unit.isEmpty()) return;
  SetField_Unit(unit);
  SetField_Name(n.left(open).trimmed());
  // Must follow SetField_Name, since the long text is to take the shortened name without the unit.
  SetField_Long(Field_Name());
}

bool TGClass_FieldDef::HasValidUnit() const { return HasUnit() && IsKnownUnitSymbol(Field_Unit()); }

// The order of choice is the unit the user edited, if allowed and set, then the view of the unit
// system, then the field's basic unit. A view that is found decides even if its symbol is empty.
QString TGClass_FieldDef::GetUnitSymbol(TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const {
  if (AFieldUnitType == FieldAllowUserEditUnit && !UserEditUnitSymbol.isEmpty()) return UserEditUnitSymbol;
  if (!AUnitSystem.isEmpty())
    if (const TGClass_ParameterViews* views = ParameterViews())
      if (const TGClass_ParameterView* view = views->GetByUnitSystemGUID(AUnitSystem)) return view->UnitSymbol();
  return Field_Unit();
}
QString TGClass_FieldDef::GetFieldUnitSymbol(TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                                             TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const {
  const QString symbol = GetUnitSymbol(AFieldUnitType, AUnitSystem);
  // An unknown symbol is returned as it stands, so a unit text of the user's own still shows. A
  // known one also proves that the unit system exists, so the next line can use it without a test.
  if (!IsKnownUnitSymbol(symbol)) return symbol;
  return GlobalUnitSystem()->GetUnitSymbolShortname(symbol, AType, ALanguage);
}
QString TGClass_FieldDef::GetFieldUnitLong(TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                                           TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const {
  const QString symbol = GetUnitSymbol(AFieldUnitType, AUnitSystem);
  // Unlike the short name there is no fallback to the symbol; an unknown unit has an empty long
  // name.
  if (!IsKnownUnitSymbol(symbol)) return {};
  return GlobalUnitSystem()->GetUnitSymbolLongname(symbol, AType, ALanguage);
}
QString TGClass_FieldDef::GetUnitFmt(const QString& AUnitSystem) const {
  if (const TGClass_ParameterViews* views = ParameterViews())
    if (const TGClass_ParameterView* view = views->GetByUnitSystemGUID(AUnitSystem)) return view->Format();
  // Without a view for this unit system the field's own format applies.
  return Field_Fmt();
}
void TGClass_FieldDef::GetUnitSymbols(QStringList& AList) const {
  // The basic unit comes first and is added even when empty; empty view symbols are left out.
  AList << Field_Unit();
  for (const QString& symbol : ViewUnitSymbols(ParameterViews()))
    if (!symbol.isEmpty()) AList << symbol;
}
// Offers the first convertible unit that neither the field nor one of its views uses yet. The
// result is empty when all are taken or there is no unit system.
QString TGClass_FieldDef::GetFirstFreeUnitSymbol() const {
  QStringList used;
  GetUnitSymbols(used);
  for (const QString& unit : ConvertibleUnits(Field_Unit()))
    if (!used.contains(unit)) return unit;
  return {};
}
QString TGClass_FieldDef::CheckAddFieldUnit(const QString& S, TFieldUnitType AFieldUnitType,
                                            const QString& AUnitSystem, TBuildLocalizeStringType AType,
                                            TResourceLanguage ALanguage) const {
  const QString unit = GetFieldUnitSymbol(AFieldUnitType, AUnitSystem, AType, ALanguage);
  if (unit.isEmpty()) return S;
  QString caption = S;
  const qsizetype open = caption.indexOf(QLatin1Char('['));
  // A unit already in the caption is replaced, not doubled: "Depth [cm]" with unit "m" is cut to
  // "Depth" and becomes "Depth [m]". Everything from the first bracket on is lost, including text
  // behind the unit.
  if (open >= 0) {
    caption = caption.left(open);
    while (!caption.isEmpty() && caption.back() == QLatin1Char(' ')) caption.chop(1);
  }
  return caption + QStringLiteral(" [") + unit + QLatin1Char(']');
}

namespace {
// The basic unit and the target of a field, when they differ and a conversion may apply.
bool ConversionUnits(const TGClass_FieldDef& AField, TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                     QString& ABasic, QString& ATarget) {
  // Only floating-point fields with a basic unit convert; the rest keep their values in every unit
  // system.
  if (AField.FieldType() != quardft_Double || AField.Field_Unit().isEmpty()) return false;
  ABasic = AField.Field_Unit();
  ATarget = AField.GetFieldUnitSymbol(AFieldUnitType, AUnitSystem, BuildLocalizeUIString, gstr_automatic);
  return !ATarget.isEmpty() && !SameUnit(ABasic, ATarget);
}
}  // namespace

bool TGClass_FieldDef::NeedUnitConvertPossible(TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const {
  QString basic, target;
  return ConversionUnits(*this, AFieldUnitType, AUnitSystem, basic, target) &&
         IsConvertable(basic, target);
}
bool TGClass_FieldDef::NeedFromBasicUnitConvert(TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                                                TFieldUnitTransform& AFactor) const {
  QString basic, target;
  return ConversionUnits(*this, AFieldUnitType, AUnitSystem, basic, target) &&
         NeedTransformation(basic, target, AFactor);
}
bool TGClass_FieldDef::NeedToBasicUnitConvert(TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                                              TFieldUnitTransform& AFactor) const {
  QString basic, target;
  // The units are passed in the opposite order to NeedFromBasicUnitConvert, so the unit system
  // supplies the inverse and nothing has to be inverted here.
  return ConversionUnits(*this, AFieldUnitType, AUnitSystem, basic, target) &&
         NeedTransformation(target, basic, AFactor);
}
double TGClass_FieldDef::UnitConvertFromBasic(double AValue, TFieldUnitType AFieldUnitType,
                                              const QString& AUnitSystem) const {
  TFieldUnitTransform t;
  // The transform is filled only if the second test succeeds, so the return must cover both cases.
  // A marker is caught first and never scaled into an ordinary-looking number.
  if (KeepsMarker(*this, AValue) || !NeedFromBasicUnitConvert(AFieldUnitType, AUnitSystem, t)) return AValue;
  return t.Transform(AValue);
}
QString TGClass_FieldDef::UnitConvertFromBasic(const QString& AValue, TFieldUnitType AFieldUnitType,
                                               const QString& AUnitSystem, bool UseDisplayDecimals) const {
  if (AValue.isEmpty() || KeepsMarkerText(*this, AValue)) return AValue;
  QString text = AValue;
  TFieldUnitTransform t;
  if (NeedFromBasicUnitConvert(AFieldUnitType, AUnitSystem, t)) {
    double value = 0;
    // Text that is not a number is returned unchanged, without the rounding below.
    if (!TryTextToFloat(AValue, value)) return AValue;
    text = GeneralText12(t.Transform(value));
  }
  // Rounding does not depend on a conversion: a value already in its target unit is still brought
  // to the display decimals.
  if (UseDisplayDecimals)
    text = FormatNumberText(text, GetNumericDisplayDecimals(AFieldUnitType, AUnitSystem), 0, 0, 1, QLatin1Char('.'), 0);
  return text;
}
QString TGClass_FieldDef::UnitConvertFromBasicValue(double AValue, TFieldUnitType AFieldUnitType,
                                                    const QString& AUnitSystem, bool UseDisplayDecimals) const {
  // Goes through the text form, so marker handling, conversion and rounding stay the same for both
  // kinds of input.
  return UnitConvertFromBasic(FloatToStrDot(AValue), AFieldUnitType, AUnitSystem, UseDisplayDecimals);
}
double TGClass_FieldDef::UnitConvertToBasic(double AValue, TFieldUnitType AFieldUnitType,
                                            const QString& AUnitSystem) const {
  TFieldUnitTransform t;
  if (KeepsMarker(*this, AValue) || !NeedToBasicUnitConvert(AFieldUnitType, AUnitSystem, t)) return AValue;
  return t.Transform(AValue);
}
QString TGClass_FieldDef::UnitConvertToBasic(const QString& AValue, TFieldUnitType AFieldUnitType,
                                             const QString& AUnitSystem) const {
  if (AValue.isEmpty() || KeepsMarkerText(*this, AValue)) return AValue;
  TFieldUnitTransform t;
  if (!NeedToBasicUnitConvert(AFieldUnitType, AUnitSystem, t)) return AValue;
  double value = 0;
  if (!TryTextToFloat(AValue, value)) return AValue;
  return GeneralText12(t.Transform(value));
}
// Makes the display unit the field's basic unit and then drops the views. Values are not touched,
// so those still in the old unit have to be converted before this call, while the field can still
// tell the two units apart.
void TGClass_FieldDef::UnitConvertPrepareGraphic(const QString& AUnitSystem) {
  const QString target = GetFieldUnitSymbol(FieldUnitSystemUnit, AUnitSystem, BuildLocalizeUIString, gstr_automatic);
  if (NeedUnitConvertPossible(FieldUnitSystemUnit, AUnitSystem)) {
    const QString fmt = GetUnitFmt(AUnitSystem);
    SetField_Unit(target);
    SetField_Fmt(fmt);
  } else if (!AUnitSystem.isEmpty() && SameUnit(Field_Unit(), target)) {
    SetField_Fmt(GetUnitFmt(AUnitSystem));
  }
  // Has to come last, because the target unit and the format above are read from these views.
  ClearViews(ParameterViews());
}
void TGClass_FieldDef::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  CopyUnitSystemOfViews(ParameterViews(), ASourceGUID, ADestGUID);
}

namespace {
// The views of AField become a copy of ASource's (neither may lack the views child).
void CopyViews(TGClass_FieldDef& AField, const TGClass_FieldDef& ASource) {
  TG_Quarlo* views = AField.Field_ParameterViews();
  TG_Quarlo* source = ASource.Field_ParameterViews();
  if (views && source) views->AssignClass(source);
}
}  // namespace

void TGClass_FieldDef::AssignSystemParameterViews(const TGClass_FieldDef* ASystemFieldDef) {
  if (!ASystemFieldDef || Field_Unit().isEmpty()) return;
  // Views are useful only if their units can be reached from this field's unit, so an equal or
  // convertible system unit is required; otherwise the field keeps its own views.
  if (Field_Unit() != ASystemFieldDef->Field_Unit() &&
      !IsConvertable(Field_Unit(), ASystemFieldDef->Field_Unit()))
    return;
  CopyViews(*this, *ASystemFieldDef);
}
// Takes over unit, format and views without comparing units, unlike AssignSystemParameterViews, so
// an empty system unit also replaces the present one.
void TGClass_FieldDef::AssignSystemUnitDefs(const TGClass_FieldDef& ASystemFieldDef) {
  SetField_Unit(ASystemFieldDef.Field_Unit());
  SetField_Fmt(ASystemFieldDef.Field_Fmt());
  CopyViews(*this, ASystemFieldDef);
  PrepareValidationOptions();
}
void TGClass_FieldDef::SYSTEM_Update(const TGClass_FieldDef& ASourceFieldDef) {
  TGClass_ParameterViews* views = ParameterViews();
  const TGClass_ParameterViews* source = ASourceFieldDef.ParameterViews();
  // With equal basic units only the missing views are added, and existing ones keep their formats.
  // The second block needs an empty unit here, so at most one of the two blocks applies.
  if (views && source && Field_Type() == QStringLiteral("N") && !Field_Unit().isEmpty() &&
      Field_Unit() == ASourceFieldDef.Field_Unit())
    for (int i = 0; i < source->Count(); ++i) {
      TGClass_ParameterView* view = source->View(i);
      // The symbols are collected anew for each view, so a symbol that occurs twice in the source
      // is added only once.
      if (view && !ViewUnitSymbols(views).contains(view->UnitSymbol()))
        AddItemOf<TGClass_ParameterView>(views)->AssignClass(view);
    }
  if (Field_Unit().isEmpty() && !ASourceFieldDef.Field_Unit().isEmpty()) {
    SetField_Unit(ASourceFieldDef.Field_Unit());
    CopyViews(*this, ASourceFieldDef);
    if (TGClass_LocalizeStrings* texts = Field_LongLocalizeStrings()) texts->RemoveBrackets();
  }
}

void TGClass_FieldDef::ConvertDynamicUnitToUCSSystem() {
  if (Field_Type() != QStringLiteral("N") || Field_Unit().isEmpty()) return;
  if (TGClass_LocalizeStrings* texts = Field_LongLocalizeStrings()) texts->RemoveDynamicUnits(false);
  const QString unit = Field_Unit();
  const qsizetype cut = unit.indexOf(QLatin1Char('_'));
  const QString us = cut < 0 ? QString() : unit.mid(cut + 1);
  QString metric = cut < 0 ? unit : unit.left(cut);
  if (const qsizetype at = metric.indexOf(QLatin1Char('@')); at >= 0) {
    SetField_Fmt(metric.mid(at + 1));
    metric = unit.left(unit.indexOf(QLatin1Char('@')));
  }
  SetField_Unit(SuperscriptUnit(metric));
  // Other numeric types get the cleaned unit but neither the new width nor a US view.
  if (FieldType() != quardft_Double) return;
  SetField_Dec(4);
  SetField_Len(20);
  // An empty format (a combined unit text with nothing after its "@") takes the default of
  // the new width at once, as the next load would give it: what is saved then loads and
  // saves again to the same bytes.
  SetDefaultDoubleFormat();
  if (us.isEmpty()) return;
  const qsizetype at = us.indexOf(QLatin1Char('@'));
  // The format keeps its point; only the symbol gets the unit spelling.
  const QString symbol = SuperscriptUnit(at < 0 ? us : us.left(at));
  const QString format = at < 0 ? QString() : us.mid(at + 1);
  AddView(*this, symbol, format, QString::fromLatin1(UnitSystemUSCustomaryGUID));
}
void TGClass_FieldDef::Internal_AddDisplayUnitsToMeter() {
  const TG_Quarlo* views = Field_ParameterViews();
  // Existing views are left alone, so a second call does not add the unit again.
  if (views && views->Count() > 0) return;
  QString symbol;
  // The view reuses the field's own format; units other than m, cm and mm get no view.
  if (Field_Unit() == QStringLiteral("m")) symbol = QStringLiteral("ft");
  if (Field_Unit() == QStringLiteral("cm") || Field_Unit() == QStringLiteral("mm")) symbol = QStringLiteral("in");
  if (!symbol.isEmpty())
    AddView(*this, symbol, Field_Fmt(), QString::fromLatin1(UnitSystemUSCustomaryGUID));
}

bool TGClass_FieldDef::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!QuarloDynCast<TGClass_ParameterView>(AClass)) return true;
  const QStringList symbols = ViewUnitSymbols(ParameterViews());
  // Compares each pair once and reports the first symbol that occurs again: "ft", "in", "ft" fails
  // with "ft". The comparison is exact, so two views with empty symbols also clash.
  for (qsizetype i = 0; i < symbols.size(); ++i)
    for (qsizetype k = i + 1; k < symbols.size(); ++k)
      if (symbols[i] == symbols[k]) {
        ValidInfo.ErrorMessage = ResStrFmt(QX_UnitDefinedTwice, {symbols[i]});
        return false;
      }
  return true;
}

TG_QuarloClass TGClass_FieldDef::GetFrameClass(TG_Quarlo* ReferenzType) {
  constexpr int kMeasurementDescriptionClassID = 582;
  // Fields under such a parent, or fields taking part in a compare, keep the base class's frame;
  // the others get the units frame.
  if (GetParentClass(kMeasurementDescriptionClassID) || Compare_CompareInfo())
    return TG_Quarlo::GetFrameClass(ReferenzType);
  return TGFrame_FieldDefUnits::StaticClass();
}
