#include "ground/description/TG_InputPropertyValue.h"

#include <QXmlStreamWriter>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {

constexpr quint16 QX_InputParameter = 2230;
constexpr quint16 QX_ValueRequired = 4579;
constexpr quint16 QX_ValueListInvalid = 4226;
constexpr quint16 QX_IncrementInvalid = 4225;
constexpr quint16 QX_MaxNotAboveMin = 7326;
constexpr quint16 QX_InputRequired = 5908;
constexpr quint16 QX_TextNotInDictionary = 1866;
constexpr quint16 QX_OutsideValidRange = 4227;
constexpr quint16 QX_OutsideWarningRange = 4221;
constexpr quint16 QX_SeriesIncrease = 4324;
constexpr quint16 QX_SeriesDecrease = 4325;
constexpr quint16 QX_SeriesIncreaseEqual = 4328;
constexpr quint16 QX_SeriesDecreaseEqual = 4329;

// The value list that holds values (its owner lists name their values).
constexpr int InputPropertiesValuesClassID = 867;

// A range of more terms than this is counted from its length instead of term by term.
constexpr double MaxCountedTerms = 1e6;

void AddStringItem(TG_Quarlo* Items, const QString& AText) {
  if (auto* item = QuarloDynCast<TGClass_String>(Items->AddClassToCollection(TGClass_String::StaticClass())))
    item->SetStringValue(AText);
}

int DecimalsOfFormat(const QString& AFormat) {
  const qsizetype dot = AFormat.indexOf(u'.');
  if (dot < 0) return 0;
  bool ok = false;
  const int d = AFormat.mid(dot + 1).toInt(&ok);
  return ok ? std::clamp(d, 0, 18) : 0;
}

}  // namespace

void TGClass_InputPropertyValue::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FVisible = true;
  FOnGetPossiblePickupItems = nullptr;
  FOnGetDefaultPickupItems = nullptr;
  FOnGetCurrentPickupItems = nullptr;
  FOnSetCurrentPickupItems = nullptr;
  FOnPropertyValueChange = nullptr;
  FInputPropertySortID = 0;
  CheckWarning = false;
  ShowVariations = true;
  ShowUseInAnalysisName = true;
  AllowEdit = true;
  UseMinMaxAutoCorrect = false;
  DependenceUnvisible = false;
  SeriesValueCheck = prrsvch_none;
  CurrentAutomaticType = prautot_without;
  ShowAutomaticType = false;
}

void TGClass_InputPropertyValue::FreeRuntime() {
  FPropertyDefinitions.reset();
  TG_Quarlo::FreeRuntime();
}

QString TGClass_InputPropertyValue::GetUserClassName() { return ResStr(QX_InputParameter); }

TVariant TGClass_InputPropertyValue::GetSortValue() { return TVariant(FInputPropertySortID); }

void TGClass_InputPropertyValue::TreeViewUI_RefreshNodeName() {
  TG_Quarlo::TreeViewUI_RefreshNodeName();
  if (TG_Quarlo* list = GetParentClass(InputPropertiesValuesClassID)) list->TreeViewUI_RefreshNodeName();
}

void TGClass_InputPropertyValue::SetPropertyDefinitions(TQuarloPtr<TGClass_InputProperty> ADefinition) {
  FPropertyDefinitions = std::move(ADefinition);
  if (FPropertyDefinitions) FPropertyDefinitions->ParentQuarlo = this;
}

// --- kinds -------------------------------------------------------------------------------

bool TGClass_InputPropertyValue::IsNumeric() const {
  return PropertyDefinitions() && PropertyDefinitions()->PropertyType() == iptp_numeric;
}
bool TGClass_InputPropertyValue::IsText() const {
  return PropertyDefinitions() && PropertyDefinitions()->PropertyType() == iptp_text;
}
TInpPropTp TGClass_InputPropertyValue::TextKind() const {
  const TGClass_InputPropertyString* s = PropertyDefinitions() ? PropertyDefinitions()->StringDefinitions() : nullptr;
  return s ? s->PropertyType() : tipt_Simple;
}
bool TGClass_InputPropertyValue::InsideKelvorConfig() const {
  return GetParentClass(KelvorConfigClassID) != nullptr;
}

// --- the unit-dependent definition -------------------------------------------------------

TGClass_InputPropertyNumeric* TGClass_InputPropertyValue::UnitDependedDefinition() const {
  return PropertyDefinitions() ? PropertyDefinitions()->KelvorNumericDef(KelvorUnitGUID()) : nullptr;
}

#define UD_VALUE(Type, Name, Fallback)                                   \
  Type TGClass_InputPropertyValue::UnitDepended##Name() const {          \
    const TGClass_InputPropertyNumeric* ud = UnitDependedDefinition();   \
    return ud ? Type(ud->Name()) : Fallback;                             \
  }
UD_VALUE(double, DefaultValue, 0)
UD_VALUE(int, Decimals, 0)
UD_VALUE(double, SpinIncrement, 0)
UD_VALUE(double, MinValue, 0)
UD_VALUE(double, MaxValue, 0)
UD_VALUE(bool, MinValueExclude, false)
UD_VALUE(bool, MaxValueExclude, false)
UD_VALUE(double, MinValueWarning, 0)
UD_VALUE(double, MaxValueWarning, 0)
UD_VALUE(bool, MinValueWarningExclude, false)
UD_VALUE(bool, MaxValueWarningExclude, false)
UD_VALUE(bool, HasWarningRange, false)
UD_VALUE(bool, HasErrorRange, false)
UD_VALUE(QString, DefaultValueList, QString())
#undef UD_VALUE

// --- setting up --------------------------------------------------------------------------

void TGClass_InputPropertyValue::AssignInputPropertyDefinitions(TGClass_InputProperty* InputProperty,
                                                               const QString& UnitSystemGUID) {
  if (!InputProperty) return;
  if (PropertyDefinitions()) {
    PropertyDefinitions()->AssignClass(InputProperty);
  } else {
    TQuarloPtr<TGClass_InputProperty> copy = QuarloPtrCast<TGClass_InputProperty>(
        CreateRuntimeClass(TGClass_InputProperty::StaticClass()));
    copy->AssignClass(InputProperty);
    SetPropertyDefinitions(std::move(copy));
  }
  SetPropertyGUID(PropertyDefinitions()->PropertyGUID());
  if (!UnitSystemGUID.isEmpty()) SetupUnitSystem(UnitSystemGUID);
  InitializeKelvorUnit();
  InitializeDefaultValue();
  FInputPropertySortID = InputProperty->SortID;
  if (TGClass_FieldDef* field = PropertyDefinitions()->FieldDef()) {
    field->SetField_Unit(GetCurrentUnitAbbreviation());
    field->SetField_Fmt(QStringLiteral("20.") + QString::number(UnitDependedDecimals()));
  }
}

void TGClass_InputPropertyValue::AssignInputPropertyDefaultVariation(TGClass_InputProperty* InputProperty) {
  if (!InputProperty) return;
  if (InputProperty->PropertyType() == iptp_numeric && InputProperty->NumericDefinitions())
    SetVariationType(InputProperty->NumericDefinitions()->DefaultInputType());
  else if (InputProperty->PropertyType() == iptp_text && InputProperty->StringDefinitions())
    SetVariationType(InputProperty->StringDefinitions()->DefaultInputType());
}

void TGClass_InputPropertyValue::InitializeKelvorUnit() {
  if (KelvorUnitGUID().isEmpty() && IsNumeric() && PropertyDefinitions()->NumericDefinitions())
    SetKelvorUnitGUID(PropertyDefinitions()->NumericDefinitions()->PropertyUnitGUID());
}

void TGClass_InputPropertyValue::InitializeDefaultValue() {
  SetInputValue(GetResultValue());
  if (!PropertyDefinitions()) return;
  if (KelvorSameNumber(IncrementStart(), IncrementEnd())) {
    if (UnitDependedHasWarningRange()) {
      SetIncrementStart(UnitDependedMinValueWarning());
      SetIncrementEnd(UnitDependedMaxValueWarning());
    } else {
      SetIncrementStart(UnitDependedMinValue());
      SetIncrementEnd(UnitDependedMaxValue());
    }
    SetIncrement(IncrementEnd() - IncrementStart());
  }
  if (InputValueList().isEmpty()) {
    if (IsNumeric())
      SetInputValueList(UnitDependedDefaultValueList());
    else if (IsText() && PropertyDefinitions()->StringDefinitions())
      SetInputValueList(PropertyDefinitions()->StringDefinitions()->DefaultValue());
  }
}

void TGClass_InputPropertyValue::SetupUnitSystem(const QString& UnitSystemGUID) {
  if (!PropertyDefinitions() || !PropertyDefinitions()->HasNumericUnit()) return;
  const QString unit = PropertyDefinitions()->FindUnitGUID(UnitSystemGUID);
  if (unit.isEmpty() || unit == KelvorUnitGUID()) return;
  const bool valueIsDefault = KelvorSameNumber(GetRealValue(), UnitDependedDefaultValue());
  const bool listIsDefault = SameNumericValueList(InputValueList(), UnitDependedDefaultValueList());
  SetKelvorUnitGUID(unit);
  if (valueIsDefault) SetRealValue(UnitDependedDefaultValue());
  if (listIsDefault) SetInputValueList(UnitDependedDefaultValueList());
}

void TGClass_InputPropertyValue::UNITS_GRAPHIC_UnitSystemConvert(const QString& AUnitSystem) {
  if (!IsNumeric()) return;
  TGClass_FieldDef* field = PropertyDefinitions()->FieldDef();
  if (!field) return;
  TFieldUnitTransform factor;
  if (field->NeedFromBasicUnitConvert(FieldUnitSystemUnit, AUnitSystem, factor)) {
    const double converted = field->UnitConvertFromBasic(GetRealValue(), FieldUnitSystemUnit, AUnitSystem);
    SetInputValue(FloatToStrFixedDot(converted, DecimalsOfFormat(field->Field_Fmt())));
  }
  const QString unit = field->GetUnitSymbol(FieldUnitSystemUnit, AUnitSystem);
  const QString format = field->GetUnitFmt(AUnitSystem);
  field->SetField_Unit(unit);
  field->SetField_Fmt(format);
}

void TGClass_InputPropertyValue::CheckAllowVariation() {
  if (!PropertyDefinitions()) return;
  const TInputPropertyVariationType v = VariationType();
  bool allowed = true;
  if (IsNumeric()) {
    const TGClass_InputPropertyNumeric* n = PropertyDefinitions()->NumericDefinitions();
    if (!n) return;
    if (v == ipnt_statistic) allowed = n->AllowInputTypeStatistic();
    else if (v == ipnt_increment) allowed = n->AllowInputTypeIncrement();
    else if (v == ipnt_list) allowed = n->AllowInputTypeList();
    else if (v == ipnt_novalue) allowed = n->AllowInputTypeNoValue();
    else if (v == ipnt_auto) allowed = n->AllowInputTypeAuto();
  } else if (IsText()) {
    const TGClass_InputPropertyString* s = PropertyDefinitions()->StringDefinitions();
    if (!s) return;
    if (v == ipnt_list) allowed = s->AllowInputTypeList();
    else if (v == ipnt_novalue) allowed = s->AllowInputTypeNoValue();
    else if (v == ipnt_auto) allowed = s->AllowInputTypeAuto();
  }
  if (!allowed) SetVariationType(ipnt_constant);
}

// --- reading -----------------------------------------------------------------------------

QString TGClass_InputPropertyValue::GetResultValue() const {
  if (!InputValue().isEmpty()) return InputValue();
  if (!PropertyDefinitions()) return QString();
  if (IsText())
    return PropertyDefinitions()->StringDefinitions() ? PropertyDefinitions()->StringDefinitions()->DefaultValue()
                                                      : QString();
  if (IsNumeric()) {
    const TGClass_InputPropertyNumeric* primary = PropertyDefinitions()->NumericDefinitions();
    if ((primary && primary->WithoutDefaultValue()) || VariationType() == ipnt_novalue ||
        VariationType() == ipnt_auto)
      return QString();
    return FloatToStrFixedDot(UnitDependedDefaultValue(), UnitDependedDecimals());
  }
  return QString();
}

QString TGClass_InputPropertyValue::GetDisplayValue() const {
  if (!PropertyDefinitions()) return QString();
  const int d = UnitDependedDecimals();
  if (GetPropertyValueInputType() == ipft_numericValue) return FloatToStrFixed(GetRealValue(), d);
  if (VariationType() == ipnt_list) return InputValueList();
  if (VariationType() == ipnt_increment)
    return QStringLiteral("Min:") + FloatToStrFixed(IncrementStart(), d) + QStringLiteral(" Max:") +
           FloatToStrFixed(IncrementEnd(), d) + QStringLiteral(" Inc:") + FloatToStrFixed(Increment(), d);
  return InputValue();
}

double TGClass_InputPropertyValue::GetRealValue() const { return TextToFloatOrNaN(GetResultValue()); }

void TGClass_InputPropertyValue::SetRealValue(double x) {
  if (PropertyDefinitions())
    SetInputValue(FloatToStrFixedDot(x, UnitDependedDecimals()));
  else
    SetInputValue(FloatToStrGeneralDot(x));
}

TPropertyValueInputType TGClass_InputPropertyValue::GetPropertyValueInputType() const {
  if (!PropertyDefinitions()) return ipft_numericValue;
  const TInputPropertyVariationType v = VariationType();
  switch (PropertyDefinitions()->PropertyType()) {
    case iptp_numeric: {
      const TGClass_InputPropertyNumeric* ud = UnitDependedDefinition();
      const bool pickup = ud && ud->HasEnumerations(nullptr);
      switch (v) {
        case ipnt_constant:
        case ipnt_novalue:
        case ipnt_auto: return pickup ? ipft_numericPickup : ipft_numericValue;
        case ipnt_list: return pickup ? ipft_numericPickupList : ipft_numericList;
        case ipnt_increment: return ipft_numericIncrement;
        case ipnt_statistic: return ipft_numericStatistic;
        default: return ipft_numericValue;
      }
    }
    case iptp_text:
      switch (v) {
        case ipnt_constant:
        case ipnt_novalue:
        case ipnt_auto: return TextKind() == tipt_Simple ? ipft_stringValue : ipft_stringPickup;
        case ipnt_list: return ipft_stringPickupList;
        default: return ipft_numericValue;
      }
    case iptp_filename: return ipft_stringFileName;
    default: return ipft_numericValue;
  }
}

int TGClass_InputPropertyValue::GetInputValueListCount() const { return int(KelvorListItems(InputValueList()).size()); }

QString TGClass_InputPropertyValue::GetFirstValueFromList() const {
  const qsizetype comma = InputValueList().indexOf(u',');
  return comma < 0 ? QString() : InputValueList().left(comma);
}

TGClass_Kelvor_Unit* TGClass_InputPropertyValue::GetCurrentKelvorUnit() const {
  if (KelvorUnitGUID().isEmpty()) return nullptr;
  const TGClass_Kelvor_Units* units = KelvorGlobalUnits();
  return units ? units->FindUnit(KelvorUnitGUID()) : nullptr;
}

QString TGClass_InputPropertyValue::GetCurrentUnitAbbreviation() const {
  if (const TGClass_Kelvor_Unit* unit = GetCurrentKelvorUnit()) return unit->ShortName();
  if (IsNumeric() && PropertyDefinitions()->NumericDefinitions())
    return PropertyDefinitions()->NumericDefinitions()->PropertyUnit();
  return QString();
}

QString TGClass_InputPropertyValue::GetCurrentUnitAbbreviationInBrackets() const {
  return u'[' + GetCurrentUnitAbbreviation() + u']';
}

QString TGClass_InputPropertyValue::GetDisplayNameWithoutUnit() const {
  return PropertyDefinitions() ? PropertyDefinitions()->Description() : QString();
}

QString TGClass_InputPropertyValue::GetDisplayName() const {
  if (!PropertyDefinitions()) return QString();
  const QString unit = GetCurrentUnitAbbreviation();
  return GetDisplayNameWithoutUnit() + (unit.isEmpty() ? QString() : QStringLiteral(" [") + unit + u']');
}

bool TGClass_InputPropertyValue::GetHasVisibleReference() const { return FVisible && PropertyDefinitions(); }

bool TGClass_InputPropertyValue::HasUseFullDependencies() const {
  return GetHasVisibleReference() && PropertyDefinitions()->Dependencies() &&
         !ItemsOf<TGClass_InputPropertyDependence>(PropertyDefinitions()->Dependencies()).ToList().isEmpty();
}

bool TGClass_InputPropertyValue::HasNoValueAutoAllVariation() const {
  if (VariationType() == ipnt_novalue || VariationType() == ipnt_auto) return true;
  return AutomaticValue() && CurrentAutomaticType == prautot_all;
}

bool TGClass_InputPropertyValue::CanAddToStructure(const QString& FldNamePrefix, QString& FldName) const {
  if (!GetHasVisibleReference()) {
    FldName.clear();
    return false;
  }
  FldName = u'%' + FldNamePrefix + PropertyDefinitions()->MacroName();
  return true;
}

int TGClass_InputPropertyValue::GetVariationCount() const {
  if (!PropertyDefinitions() || PropertyDefinitions()->GetProfileInput()) return 1;
  // The profile value of another value and the members of a parameter group vary with it.
  if (IsProfileValue(this) || IsParameterGroupValue(this)) return 1;
  if (IsNumeric()) {
    const TGClass_InputPropertyNumeric* primary = PropertyDefinitions()->NumericDefinitions();
    if (primary && primary->DoNotCountVariations()) return 1;
    if (VariationType() == ipnt_list) return std::max(1, GetInputValueListCount());
    if (VariationType() == ipnt_increment) {
      const double start = IncrementStart(), end = IncrementEnd(), step = Increment();
      if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step)) return 1;
      if (step <= 0 || start >= end) return 1;
      const double estimate = std::floor((end - start) / step);
      if (estimate > MaxCountedTerms) return int(std::min(estimate + 1, double(INT_MAX)));
      int count = 0;
      for (double term = start; term <= end; term += step) ++count;
      return std::max(count, 1);
    }
    return 1;
  }
  if (IsText() && VariationType() == ipnt_list) return std::max(1, GetInputValueListCount());
  return 1;
}

// --- lists and pickup items --------------------------------------------------------------

int TGClass_InputPropertyValue::GetNumericValueList(QStringList& AList) const {
  AList = KelvorListItems(InputValueList());
  return int(AList.size());
}

int TGClass_InputPropertyValue::GetNumericValueListCount() const { return GetInputValueListCount(); }

TQuarloRealCollection TGClass_InputPropertyValue::GetSortedNumericValueList() const {
  TQuarloRealCollection values;
  for (const QString& item : KelvorListItems(InputValueList())) {
    double v = 0;
    if (TryTextToFloat(item, v)) values.append(v);
  }
  std::sort(values.begin(), values.end());
  return values;
}

bool TGClass_InputPropertyValue::SameNumericValueList(const QString& List1, const QString& List2) {
  const QStringList a = KelvorListItems(List1), b = KelvorListItems(List2);
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!KelvorSameNumber(TextToFloatOrNaN(a[i]), TextToFloatOrNaN(b[i]))) return false;
  return true;
}

QString TGClass_InputPropertyValue::RoundNumericValueList(const QString& List) const {
  const int d = UnitDependedDecimals();
  QString result;
  for (const QString& item : KelvorListItems(List)) {
    double v = 0;
    QString text = item;
    if (TryTextToFloat(item, v) && std::isfinite(v)) {
      try {
        text = FloatToStrFixedDot(RoundUpTo(v, -d), d);
      } catch (const EQuarloError&) {
        // A number too large to round stays as it is.
      }
    }
    KelvorJoinListItem(result, text);
  }
  return result;
}

QString TGClass_InputPropertyValue::DictionaryCodeOf(const QString& ALongText) const {
  const TGClass_InputPropertyString* s = PropertyDefinitions() ? PropertyDefinitions()->StringDefinitions() : nullptr;
  const TGClass_Dictionary* dictionary = s ? s->Dictionary() : nullptr;
  if (!dictionary || !dictionary->Codes()) return QString();
  for (int i = 0; i < dictionary->Codes()->CodeCount(); ++i)
    if (const TGClass_DictionaryCode* code = dictionary->Codes()->CodeAt(i))
      if (AnsiSameText(code->DefaultLong(), ALongText)) return code->Code();
  return QString();
}

QString TGClass_InputPropertyValue::GetCodesForStringValueList() const {
  if (!PropertyDefinitions()) return InputValueList();
  QString result;
  for (const QString& item : KelvorListItems(InputValueList())) KelvorJoinListItem(result, DictionaryCodeOf(item));
  return result;
}

quint8 TGClass_InputPropertyValue::NumericValueListOK() {
  const QStringList items = KelvorListItems(InputValueList());
  quint8 result = items.isEmpty() ? 1 : 0;
  for (const QString& item : items) {
    double v = 0;
    if (!TryTextToFloat(item, v)) {
      result = 1;
      break;
    }
    if (PropertyDefinitions()) {
      if (OutOfValidRange(v)) {
        result = 2;
        break;
      }
      if (UnitDependedHasWarningRange() && OutOfWarningRange(v)) result = 3;
    }
  }
  FLowOperator.clear();
  FHighOperator.clear();
  return result;
}

quint8 TGClass_InputPropertyValue::StringValueListOK() {
  const QStringList items = KelvorListItems(InputValueList());
  if (items.isEmpty()) return 1;
  auto possible = TGClass_QuarloCollection::CreateRoot();
  GetPossiblePickupItems(possible.get(), ipnt_list);
  QStringList texts;
  for (TGClass_String* s : ItemsOf<TGClass_String>(possible.get())) texts << s->StringValue();
  for (const QString& item : items)
    if (!texts.contains(item)) return 2;
  return 0;
}

bool TGClass_InputPropertyValue::GetMinRealValue(double& RMinValue) {
  RMinValue = 0;
  switch (GetPropertyValueInputType()) {
    case ipft_numericValue: RMinValue = GetRealValue(); return true;
    case ipft_numericList: {
      if (NumericValueListOK() != 0) return false;
      const TQuarloRealCollection values = GetSortedNumericValueList();
      if (values.isEmpty()) return false;
      RMinValue = values.first();
      return true;
    }
    case ipft_numericIncrement: RMinValue = IncrementStart(); return true;
    default: return false;
  }
}

bool TGClass_InputPropertyValue::GetMaxRealValue(double& RMaxValue) {
  RMaxValue = 0;
  switch (GetPropertyValueInputType()) {
    case ipft_numericValue: RMaxValue = GetRealValue(); return true;
    case ipft_numericList: {
      if (NumericValueListOK() != 0) return false;
      const TQuarloRealCollection values = GetSortedNumericValueList();
      if (values.isEmpty()) return false;
      RMaxValue = values.last();
      return true;
    }
    case ipft_numericIncrement: RMaxValue = IncrementEnd(); return true;
    default: return false;
  }
}

void TGClass_InputPropertyValue::GetPossiblePickupItems(TG_Quarlo* Items, TInputPropertyVariationType AVariationType) const {
  if (!Items) return;
  if (FOnGetPossiblePickupItems) {
    FOnGetPossiblePickupItems(Items, AVariationType);
    return;
  }
  if (!PropertyDefinitions()) return;
  QStringList lines;
  if (IsNumeric()) {
    if (const TGClass_InputPropertyNumeric* ud = UnitDependedDefinition()) ud->HasEnumerations(&lines);
  } else if (const TGClass_InputPropertyString* s = PropertyDefinitions()->StringDefinitions()) {
    if (s->PropertyType() == tipt_Dict) {
      if (const TGClass_Dictionary* dictionary = s->Dictionary()) {
        TDictionaryCodeList codes;
        if (dictionary->TREE_HasTree())
          dictionary->TREE_GetTreeNodeCodes(dictionary->DictionaryTree()->RootNode(), codes);
        else if (dictionary->Codes())
          for (int i = 0; i < dictionary->Codes()->CodeCount(); ++i) codes << dictionary->Codes()->CodeAt(i);
        for (const TGClass_DictionaryCode* code : codes)
          if (code) lines << code->DefaultLong();
      }
    } else {
      s->HasEnumerations(&lines);
    }
  }
  for (const QString& line : lines) AddStringItem(Items, line);
}

void TGClass_InputPropertyValue::GetDefaultPickupItems(TG_Quarlo* Items) const {
  if (!Items) return;
  if (FOnGetDefaultPickupItems) {
    FOnGetDefaultPickupItems(Items);
    return;
  }
  if (IsText() && PropertyDefinitions()->StringDefinitions() &&
      !PropertyDefinitions()->StringDefinitions()->DefaultValue().isEmpty())
    AddStringItem(Items, PropertyDefinitions()->StringDefinitions()->DefaultValue());
}

void TGClass_InputPropertyValue::GetCurrentPickupItems(TG_Quarlo* Items) const {
  if (!Items) return;
  if (FOnGetCurrentPickupItems) {
    FOnGetCurrentPickupItems(Items);
    return;
  }
  for (const QString& item : KelvorListItems(InputValueList())) AddStringItem(Items, item);
}

void TGClass_InputPropertyValue::SetCurrentPickupItems(TG_Quarlo* Items) {
  if (!Items) return;
  if (FOnSetCurrentPickupItems) FOnSetCurrentPickupItems(Items);
  QString list;
  for (int i = 0; i < Items->Count(); ++i)
    if (TG_Quarlo* q = Items->CollectionItemClass(i)) KelvorJoinListItem(list, q->GetUserClassName());
  SetInputValueList(list);
}

void TGClass_InputPropertyValue::SelectAllOrDefaultPickupItems(bool DefaultItems) {
  auto items = TGClass_QuarloCollection::CreateRoot();
  if (DefaultItems)
    GetDefaultPickupItems(items.get());
  else
    GetPossiblePickupItems(items.get(), ipnt_listAllButton);
  SetCurrentPickupItems(items.get());
}

// --- range tests and validation ----------------------------------------------------------

bool TGClass_InputPropertyValue::RangeTest(double x, double lo, double hi, bool loExcl, bool hiExcl) {
  FLowOperator = loExcl ? QStringLiteral(">") : QString();
  FHighOperator = hiExcl ? QStringLiteral("<") : QString();
  const bool lowOK = loExcl ? KelvorLess(lo, x) : KelvorLessEqual(lo, x);
  const bool highOK = hiExcl ? KelvorLess(x, hi) : KelvorLessEqual(x, hi);
  return !(lowOK && highOK);
}

bool TGClass_InputPropertyValue::OutOfValidRange(double x) {
  if (UseMinMaxAutoCorrect || !UnitDependedHasErrorRange()) return false;
  return RangeTest(x, UnitDependedMinValue(), UnitDependedMaxValue(), UnitDependedMinValueExclude(),
                   UnitDependedMaxValueExclude());
}

bool TGClass_InputPropertyValue::OutOfWarningRange(double x) {
  if (!UnitDependedHasWarningRange()) return false;
  return RangeTest(x, UnitDependedMinValueWarning(), UnitDependedMaxValueWarning(),
                   UnitDependedMinValueWarningExclude(), UnitDependedMaxValueWarningExclude());
}

bool TGClass_InputPropertyValue::FailPlain(TTG_ValidInfo& ValidInfo, quint16 Msg) const {
  ValidInfo.ErrorMessage = GetDisplayName() + QStringLiteral(":\r\n\r\n") + ResStr(Msg);
  return false;
}

bool TGClass_InputPropertyValue::FailRange(TTG_ValidInfo& ValidInfo) const {
  const int d = UnitDependedDecimals();
  ValidInfo.ErrorMessage =
      ResStrFmt(QX_OutsideValidRange, {GetDisplayName(), u' ' + FLowOperator + FloatToStrFixed(UnitDependedMinValue(), d) + u' ',
                                       u' ' + FHighOperator + FloatToStrFixed(UnitDependedMaxValue(), d)});
  return false;
}

bool TGClass_InputPropertyValue::FailWarning(TTG_ValidInfo& ValidInfo) {
  const int d = UnitDependedDecimals();
  ValidInfo.ErrorMessage = ResStrFmt(
      QX_OutsideWarningRange, {GetDisplayName(), u' ' + FLowOperator + FloatToStrFixed(UnitDependedMinValueWarning(), d) + u' ',
                               u' ' + FHighOperator + FloatToStrFixed(UnitDependedMaxValueWarning(), d)});
  ValidInfo.IsWarning = true;
  if (ValidInfo.WithShowMessage) CheckWarning = false;
  return false;
}

bool TGClass_InputPropertyValue::CheckSeriesValueAgainst(const TGClass_InputPropertyValue* Previous,
                                                         TTG_ValidInfo& ValidInfo) const {
  if (SeriesValueCheck == prrsvch_none || InsideKelvorConfig() || !Previous) return true;
  const double v = GetRealValue(), p = Previous->GetRealValue();
  if (std::isnan(v) || std::isnan(p)) return true;
  switch (SeriesValueCheck) {
    case prrsvch_increase: return v > p || FailPlain(ValidInfo, QX_SeriesIncrease);
    case prrsvch_decrease: return v < p || FailPlain(ValidInfo, QX_SeriesDecrease);
    case prrsvch_increase_equal: return v >= p || FailPlain(ValidInfo, QX_SeriesIncreaseEqual);
    case prrsvch_decrease_equal: return v <= p || FailPlain(ValidInfo, QX_SeriesDecreaseEqual);
    default: return true;
  }
}

bool TGClass_InputPropertyValue::CheckSeriesValue(TTG_ValidInfo& ValidInfo) const {
  if (SeriesValueCheck == prrsvch_none || InsideKelvorConfig()) return true;
  // The value of the same parameter in the section before this value's section.
  const auto* section = ParentAs<TGClass_InputPropertiesValues>(this);
  const auto* sections = ParentAs<TGClass_InputPropertiesValuesCollection>(section);
  if (!section || !sections) return true;
  const QList<TGClass_InputPropertiesValues*> list = sections->Sections();
  const qsizetype at = list.indexOf(const_cast<TGClass_InputPropertiesValues*>(section));
  if (at <= 0) return true;
  return CheckSeriesValueAgainst(list.at(at - 1)->GetPropertyValueByGUID(PropertyGUID()), ValidInfo);
}

bool TGClass_InputPropertyValue::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  if (!TG_Quarlo::ClassIsValid(AClass, ValidInfo)) return false;
  if (!AllowEdit || !PropertyDefinitions() || InsideKelvorConfig() || DependenceUnvisible ||
      VariationType() == ipnt_novalue || VariationType() == ipnt_auto)
    return true;
  switch (GetPropertyValueInputType()) {
    case ipft_numericValue:
      if (GetResultValue().isEmpty()) return FailPlain(ValidInfo, QX_ValueRequired);
      if (OutOfValidRange(GetRealValue())) return FailRange(ValidInfo);
      if (CheckWarning && OutOfWarningRange(GetRealValue())) return FailWarning(ValidInfo);
      return CheckSeriesValue(ValidInfo);
    case ipft_numericList:
      switch (NumericValueListOK()) {
        case 1: return FailPlain(ValidInfo, QX_ValueListInvalid);
        case 2: return FailRange(ValidInfo);
        case 3:
          if (CheckWarning && UnitDependedHasWarningRange()) return FailWarning(ValidInfo);
          return CheckSeriesValue(ValidInfo);
        default: return CheckSeriesValue(ValidInfo);
      }
    case ipft_numericIncrement: {
      const double start = IncrementStart(), end = IncrementEnd(), step = Increment();
      if (KelvorLessEqual(end, start)) return FailPlain(ValidInfo, QX_MaxNotAboveMin);
      if (KelvorSameNumber(step, 0) || KelvorLess(end - start, step)) return FailPlain(ValidInfo, QX_IncrementInvalid);
      if (OutOfValidRange(start) || OutOfValidRange(end)) return FailRange(ValidInfo);
      if (CheckWarning && (OutOfWarningRange(start) || OutOfWarningRange(end))) return FailWarning(ValidInfo);
      return CheckSeriesValue(ValidInfo);
    }
    case ipft_numericStatistic:
    case ipft_numericPickup:
    case ipft_numericPickupList: return CheckSeriesValue(ValidInfo);
    case ipft_stringValue:
    case ipft_stringFileName:
      if (PropertyDefinitions()->PropertyType() == iptp_filename && PropertyDefinitions()->FileNameDefinitions() &&
          PropertyDefinitions()->FileNameDefinitions()->AllowInputTypeNoValue())
        return true;
      if (InputValue().isEmpty()) return FailPlain(ValidInfo, QX_InputRequired);
      return CheckSeriesValue(ValidInfo);
    case ipft_stringPickup:
      if (InputValue().isEmpty()) return FailPlain(ValidInfo, QX_InputRequired);
      return CheckSeriesValue(ValidInfo);
    case ipft_stringPickupList:
      switch (StringValueListOK()) {
        case 1: return FailPlain(ValidInfo, QX_InputRequired);
        case 2: return FailPlain(ValidInfo, QX_TextNotInDictionary);
        default: return CheckSeriesValue(ValidInfo);
      }
  }
  return true;
}

// --- exchange file -----------------------------------------------------------------------

void TGClass_InputPropertyValue::KelvorXML(QXmlStreamWriter& Writer) const {
  Writer.writeStartElement(QStringLiteral("parameter"));
  const TGClass_InputProperty* def = PropertyDefinitions();
  Writer.writeAttribute(QStringLiteral("guid"), def ? def->PropertyGUID() : QString());
  Writer.writeAttribute(QStringLiteral("name"), def ? def->XMLName() : QString());
  if (UseInAnalysisName()) Writer.writeAttribute(QStringLiteral("use-in-object-ids"), QStringLiteral("yes"));
  Writer.writeAttribute(QStringLiteral("auto"), AutomaticValue() ? QStringLiteral("true") : QStringLiteral("false"));
  const TInputPropertyVariationType v = VariationType();
  auto variation = [&](const char* name) { Writer.writeAttribute(QStringLiteral("variation"), QString::fromLatin1(name)); };
  if (!def) {
  } else if (def->PropertyType() == iptp_numeric) {
    const int d = UnitDependedDecimals();
    switch (v) {
      case ipnt_constant: Writer.writeAttribute(QStringLiteral("value"), InputValue()); break;
      case ipnt_list:
        if (GetInputValueListCount() < 2) {
          Writer.writeAttribute(QStringLiteral("value"), InputValueList());
        } else {
          variation("values");
          Writer.writeAttribute(QStringLiteral("values"), InputValueList());
        }
        break;
      case ipnt_increment:
        variation("range");
        Writer.writeAttribute(QStringLiteral("min-value"), FloatToStrFixedDot(IncrementStart(), d));
        Writer.writeAttribute(QStringLiteral("max-value"), FloatToStrFixedDot(IncrementEnd(), d));
        Writer.writeAttribute(QStringLiteral("inc-value"), FloatToStrFixedDot(Increment(), d));
        break;
      case ipnt_novalue: variation("noValue"); break;
      case ipnt_auto: variation("auto"); break;
      default: break;
    }
    Writer.writeAttribute(QStringLiteral("type"), QStringLiteral("float"));
    Writer.writeAttribute(QStringLiteral("unit"), GetCurrentUnitAbbreviation());
  } else if (def->PropertyType() == iptp_text) {
    const TInpPropTp kind = TextKind();
    Writer.writeAttribute(QStringLiteral("type"), kind == tipt_Simple ? QStringLiteral("string") : QStringLiteral("enum"));
    switch (v) {
      case ipnt_constant:
        Writer.writeAttribute(QStringLiteral("value"), kind == tipt_Dict ? DictionaryCodeOf(InputValue()) : InputValue());
        break;
      case ipnt_list: {
        const QString content = kind == tipt_Dict ? GetCodesForStringValueList() : InputValueList();
        if (GetInputValueListCount() < 2) {
          Writer.writeAttribute(QStringLiteral("value"), content);
        } else {
          variation("values");
          Writer.writeAttribute(QStringLiteral("values"), content);
        }
        break;
      }
      case ipnt_novalue: variation("noValue"); break;
      case ipnt_auto: variation("auto"); break;
      default: break;
    }
  } else if (def->PropertyType() == iptp_filename) {
    if (!InputValue().isEmpty()) {
      Writer.writeAttribute(QStringLiteral("type"), QStringLiteral("string"));
      Writer.writeAttribute(QStringLiteral("value"), InputValue());
    } else {
      variation("noValue");
    }
  }
  Writer.writeEndElement();
}

void TGClass_InputPropertyValue::ContentFromXMLValue(const TGClass_QuarloTreeNode* Node) {
  if (!Node || !Node->Attributes || Node->Attributes->Count() == 0) return;
  const TStringList& attributes = *Node->Attributes;
  const QString value = attributes.Values(QStringLiteral("value"));
  const QString values = attributes.Values(QStringLiteral("values"));
  const QString variation = attributes.Values(QStringLiteral("variation"));
  if (SameText(variation, u"noValue")) {
    SetVariationType(ipnt_novalue);
    return;
  }
  if (SameText(variation, u"auto")) {
    SetVariationType(ipnt_auto);
    return;
  }
  if (SameText(variation, u"values")) {
    SetInputValueList(values.isEmpty() ? value : values);
    if (GetInputValueListCount() == 1) {
      SetInputValue(InputValueList());
      SetVariationType(ipnt_constant);
    } else {
      SetVariationType(ipnt_list);
    }
  } else if (SameText(variation, u"range")) {
    SetIncrementStart(TextToFloatOrNaN(attributes.Values(QStringLiteral("min-value"))));
    SetIncrementEnd(TextToFloatOrNaN(attributes.Values(QStringLiteral("max-value"))));
    SetIncrement(TextToFloatOrNaN(attributes.Values(QStringLiteral("inc-value"))));
    SetVariationType(ipnt_increment);
  } else {
    SetInputValue(value.isEmpty() ? values : value);
    SetVariationType(ipnt_constant);
  }
  if (IsText() && TextKind() == tipt_Dict) {
    const TGClass_Dictionary* dictionary = PropertyDefinitions()->StringDefinitions()->Dictionary();
    if (dictionary && dictionary->Codes())
      for (int i = 0; i < dictionary->Codes()->CodeCount(); ++i)
        if (const TGClass_DictionaryCode* code = dictionary->Codes()->CodeAt(i))
          if (SameText(code->Code(), InputValue())) {
            SetInputValue(code->DefaultLong());
            break;
          }
  }
}
