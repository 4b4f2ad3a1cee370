// One field definition: types and options, captions, names, formats and value checks.
#include <QRegularExpression>
#include <array>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "dictionaries/Quarlo.RecordInterface.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "platform/Variant.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_ParameterViews.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_FieldDefs.h"

namespace {
constexpr quint16 QX_FieldNameNotAllowed = 1896;
constexpr quint16 QX_FieldTypeNotAllowed = 1897;
constexpr quint16 QX_NumericDimensionNotAllowed = 1898;
constexpr quint16 QX_TextLengthNotAllowed = 1899;
constexpr quint16 QX_StructureDefinitionIncorrect = 1900;
constexpr quint16 QX_StringTooLarge = 7771;
constexpr quint16 QX_NumberTooLarge = 7772;
constexpr quint16 QX_NumberInvalid = 7773;
constexpr quint16 QX_OnlyIntegers = 7774;
constexpr quint16 QX_DateInvalid = 6045;
constexpr quint16 QX_FloatFiguresRange = 1640;
constexpr quint16 QX_FloatFiguresMax = 8895;
constexpr quint16 QX_ValueOutsideRange = 1639;
constexpr quint16 QX_WholeNumbersOnly = 8897;
constexpr quint16 QX_DisplayUnit = 8369;
constexpr quint16 QX_InvalidImportedFieldName = 30321;
// Class IDs handed to HasAsParent, because the same field definition shows another caption and
// image depending on the object that owns it.
constexpr int kTableStructureClassID = 330;
constexpr int kParameterGroupClassID = 576;
constexpr int kInputPropertyClassID = 864;

// The type names, by type (0: no message).
constexpr std::array<quint16, 8> kTypeNames{5182, 5183, 5184, 5185, 5186, 5188, 5187, 0};

struct TOptionName {
  int Bit;
  quint16 Message;
};
// GetOptionName searches this table by bit; an option bit that is not listed has no text and gives
// an empty string.
constexpr TOptionName kOptionNames[] = {{2, 7788},  {5, 7792},  {10, 8976}, {13, 7056}, {14, 2612}, {16, 3651},
                                        {20, 7905}, {21, 7858}, {22, 6146}, {23, 3928}, {24, 3930}, {25, 8719}};

// Compares case-sensitively, unlike OneOfText below: "smpid" is no match for "SMPID" here, but it
// would be one there. Which helper a query uses therefore decides whether lower-case field names
// count.
bool OneOfExact(const QString& AName, std::initializer_list<const char*> ANames) {
  for (const char* n : ANames)
    if (AName == QLatin1String(n)) return true;
  return false;
}
bool OneOfText(const QString& AName, std::initializer_list<const char*> ANames) {
  for (const char* n : ANames)
    if (SameText(AName, QString::fromLatin1(n))) return true;
  return false;
}

// The integer after the first "." of a format; false when there is none.
bool DecimalsOfFormat(const QString& AFormat, qint32& ADecimals) {
  const qsizetype dot = AFormat.indexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  // The whole rest after the first point is handed to the conversion: "8.2" gives 2, while "8" has
  // already left with false. Callers then fall back to Field_Dec.
  return TryStrToIntText(AFormat.mid(dot + 1), ADecimals);
}
}  // namespace

// --- names

const QStringList& SystemFieldNames() {
  static const QStringList names{"LOCID",    "RECID",    "INVID",    "SMPID",      "SMPNAME", "SMPDATE",
                                 "SMPTIME",  "INV_TYPE", "DAT_TYPE", "PARSMPID",   "QUARLOGUID", "INVTYPE"};
  return names;
}

bool IsValidFieldNameText(const QString& AName) {
  if (AName.isEmpty() || AName.size() > 10) return false;
  // The pattern has no end anchor, so a match may cover just the start of the name. The length
  // comparison below makes it a full match: "ABc" matches as "AB", 2 of 3 characters, and is
  // refused. A closing "$" would not be equal to this, since it also matches before a final line
  // break.
  static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_]{0,9}"));
  const QRegularExpressionMatch m = pattern.match(AName);
  return m.hasMatch() && m.capturedLength() == AName.size();
}

void TGClass_FieldDef::CheckValidFieldName() const {
  if (!IsValidFieldName()) throw EQuarloError::CreateResFmt(QX_InvalidImportedFieldName, {Field_Name()});
}
bool TGClass_FieldDef::HasReservedName() const {
  // Objects with a reserved name are asked first; the system names are then compared without
  // regard to case, so "smpid" is reserved too.
  if (HasReservedNameObject()) return true;
  for (const QString& n : SystemFieldNames())
    if (SameText(Field_Name(), n)) return true;
  return false;
}

// --- life cycle

void TGClass_FieldDef::InitProperties() {
  TG_Quarlo::InitProperties();
  InitDeclaredProperties();
  InitParameterViews();
  // EditOnce is a working copy of the stored setting, so the declared properties must have been
  // initialised before it is read.
  EditOnce = EditOnceSetting();
  QString unit = Field_Unit();
  // Trailing blanks would make two equal units differ as text. The setter is called just when
  // there is something to cut, and a unit made of blanks ends up empty.
  if (unit.isEmpty() || unit.back() != QLatin1Char(' ')) return;
  while (!unit.isEmpty() && unit.back() == QLatin1Char(' ')) unit.chop(1);
  SetField_Unit(unit);
}

void TGClass_FieldDef::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // An empty symbol makes GetNumericSettings ignore the user's unit, so the 0 decimals set next
  // have no effect until a symbol is entered.
  UserEditUnitSymbol.clear();
  UserEditUnitDecimals = 0;
  IsLocVarAutoCharID = false;
  IsLocVarClearField = false;
  PhysicalDataType = 0;
  PhysicalIndex = -1;
  ValueCount = -1;
  ValueS.clear();
}

void TGClass_FieldDef::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  SetDefaultDoubleFormat();
  // The flag does not outlive loading: a stored true is cleared each time the object has been
  // initialised.
  if (NoInputValidation()) SetNoInputValidation(false);
  const QString plain = Field_LongPlain();
  if (plain.isEmpty()) return;
  TGClass_LocalizeStrings* texts = Field_LongLocalizeStrings();
  // Only a list that holds no text takes the old caption: a text in any entry, of whatever
  // language, stays as it is.
  if (!texts) return;
  for (qsizetype i = 0; i < texts->Count(); ++i)
    if (!texts->Item(i)->Content().isEmpty()) return;
  // The old caption is entered twice, as the automatic text and as the text of the user's
  // language. After that the list holds a text, so a later run leaves it alone as long as the
  // caption is not empty.
  texts->SetString(gstr_automatic, plain);
  texts->SetString(UserLanguage, plain);
}

QString TGClass_FieldDef::GetUserClassName() {
  // The input property is tested first, so below such an owner the fixed caption wins over the
  // field's own. Below a parameter group or table structure the field name is added in brackets,
  // which tells apart fields with the same caption.
  if (HasAsParent(kInputPropertyClassID)) return ResStr(QX_DisplayUnit);
  if (HasAsParent(kParameterGroupClassID) || HasAsParent(kTableStructureClassID))
    return Field_Long() + QStringLiteral(" [") + Field_Name() + QStringLiteral("] ");
  return Field_Long();
}
qint32 TGClass_FieldDef::GetImageIndex() { return HasAsParent(kInputPropertyClassID) ? 385 : 110; }
void TGClass_FieldDef::CollectionItemFromRecord(TG_Quarlo* SourceRecord) {
  // The caption, column 7 of the record, is the one value taken back; edits in other columns do
  // not reach the field through this method. A source that is no record is ignored.
  auto* record = dynamic_cast<IQuarloRecord*>(SourceRecord);
  if (!record) return;
  if (TGClass_LocalizeStrings* texts = Field_LongLocalizeStrings()) texts->SetUIString(record->GetValue(7));
}
void TGClass_FieldDef::TreeViewUI_CreateChildNodes() {
  if (Compare_HasCompareInfo(this)) TreeViewUI_AddChildClass(Field_LongLocalizeStrings());
}
TVariant TGClass_FieldDef::GetSortValue() { return TVariant(Field_Long()); }
bool TGClass_FieldDef::CollectionCompareItemID(QString& ID) {
  // The upper-case name is the identity within a collection, so "Temp" and "TEMP" count as the
  // same field.
  ID = UpperCase(Field_Name());
  return true;
}
void TGClass_FieldDef::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("Field_Name") << QStringLiteral("Field_Type") << QStringLiteral("Field_Len")
        << QStringLiteral("Field_Dec") << QStringLiteral("Field_Cnt") << QStringLiteral("Field_Opt")
        << QStringLiteral("Field_Long") << QStringLiteral("Field_Dic") << QStringLiteral("Field_Grp")
        << QStringLiteral("Field_Unit") << QStringLiteral("Field_Fmt") << QStringLiteral("Field_Def")
        << QStringLiteral("Field_LongLocalizeStrings") << QStringLiteral("Field_ParameterViews");
}

// --- types

QChar TGClass_FieldDef::Field_TypeC() const {
  const QString t = Field_Type();
  // A field without a type is treated as text here. CheckBasicProperties reads Field_Type directly
  // and refuses the empty type.
  return t.isEmpty() ? QLatin1Char('C') : t.at(0);
}
QString TGClass_FieldDef::FieldTypeName() const {
  // The type is used directly as an index, so kTypeNames must keep one entry per type in the order
  // of the enumeration.
  const quint16 msg = kTypeNames[FieldType()];
  return msg ? ResStr(msg) : QStringLiteral("?");
}
void TGClass_FieldDef::SetFieldTypeName(const QString& AName) {
  // The reverse of FieldTypeName: it compares with the displayed resource texts, ignoring case. A
  // match also resets length and decimals through InitializeFieldType; a name without a match
  // leaves the field unchanged.
  for (int t = quardft_Text; t <= quardft_Unknown; ++t) {
    const QString name = kTypeNames[t] ? ResStr(kTypeNames[t]) : QStringLiteral("?");
    if (SameText(name, AName)) {
      InitializeFieldType(TQuarloFieldType(t));
      return;
    }
  }
}
void TGClass_FieldDef::InitializeFieldType(TQuarloFieldType AType) {
  const TQuarloFieldTypeInfo& info = FieldTypeInfo(AType);
  SetField_Type(QString(info.Letter));
  // Length and decimals of the former type are replaced by the defaults of the new one, so own
  // values must be set after this call.
  SetField_Len(info.DefaultLen);
  SetField_Dec(info.DefaultDec);
  // Just type "C" may keep its dictionary; a change to memo drops it as well.
  if (!Field_Dic().isEmpty() && info.Letter != QLatin1Char('C')) SetField_Dic(QString());
}
void TGClass_FieldDef::BuildFieldTypesList(QStringList& AList) {
  for (TQuarloFieldType t : {quardft_Text, quardft_Int, quardft_Double, quardft_Date, quardft_TimeStamp, quardft_Memo})
    AList << ResStr(kTypeNames[t]);
}
bool TGClass_FieldDef::Field_Unit_Used() const {
  const QChar c = Field_TypeC();
  return c == u'C' || c == u'N';
}
bool TGClass_FieldDef::Field_Fmt_Used() const {
  const QChar c = Field_TypeC();
  return c == u'N' || c == u'C' || c == u'M';
}
bool TGClass_FieldDef::Field_ColWidth_Used() const {
  const QChar c = Field_TypeC();
  return c == u'C' || c == u'M' || c == u'@';
}

// --- options

bool TGClass_FieldDef::WithoutChangeProtocol() const {
  // These four names count as having the option even when the bit is not set, in whatever case
  // they are written.
  return HasOption(FieldOpt::WithoutChangeProtocol) ||
         OneOfText(Field_Name(), {"INVID", "SMPNAME", "SMPDATE", "SMPTIME"});
}
QString TGClass_FieldDef::GetOptionName(int AOption) {
  for (const TOptionName& o : kOptionNames)
    if (o.Bit == AOption) return ResStr(o.Message);
  return {};
}
void TGClass_FieldDef::ResetOptions() {
  // Clears the event, offset and exponent options that do not fit the current type and sets none.
  // The new type must therefore be in place before the call.
  const TQuarloFieldType t = FieldType();
  const bool text = t == quardft_Text || t == quardft_Memo;
  if (!text) {
    SetIsEventField_DatTypDesc(false);
    SetIsEventField_Param(false);
  }
  if (t != quardft_Int) SetIsEventField_RecordID(false);
  if (t != quardft_Double) {
    SetIsMesParamOffset(false);
    SetEditExponent(false);
  }
}

TVAL_InpFldType TGClass_FieldDef::DictionaryInputType() const {
  if (Field_Dic().isEmpty()) return TV_NoDict;
  // The option bits are weighed in a fixed order: drop-down first, then code to database, then one
  // code only. With drop-down and code to database both set, the result is TVKK_NoEditC whatever
  // the one-code bit says.
  const bool b7 = HasOption(FieldOpt::DictionaryOneCodeOnly);
  const bool b17 = HasOption(FieldOpt::DictionaryCodeToDB);
  if (HasOption(FieldOpt::DictionaryDropDown)) return b17 ? TVKK_NoEditC : (b7 ? TVKK_EditK : TVKK_NoEditK);
  if (b17) {
    if (!b7) return TVQK_Multi;
    // The recode option matters in this one combination: no drop-down, code to database and a
    // single code.
    return HasOption(FieldOpt::DictionaryRecodeDefaultText) ? TVQK_SingleNorm : TVQK_Single;
  }
  return b7 ? TVQC_Single : TVQC_Multi;
}
void TGClass_FieldDef::SetDictionaryInputType(TVAL_InpFldType V) {
  // TV_NoDict is not stored in the options: DictionaryInputType derives it from an empty
  // Field_Dic, so there is nothing to set here.
  if (V == TV_NoDict) return;
  // Cleared up front so that it cannot remain from an earlier type; TVQK_SingleNorm alone sets it
  // again below.
  SetOption(FieldOpt::DictionaryRecodeDefaultText, false);
  // The branches rely on the order of the enumeration: the TVQC values lie lowest, the TVQK values
  // between, the TVKK values at the end. A new value must be placed in its group, or it is stored
  // with the wrong bits. What is written here reads back as the same type as long as Field_Dic is
  // not empty.
  if (V >= TVKK_NoEditC) {
    SetOption(FieldOpt::DictionaryDropDown, true);
    SetOption(FieldOpt::DictionaryCodeToDB, V == TVKK_NoEditC);
    SetOption(FieldOpt::DictionaryOneCodeOnly, V == TVKK_EditK);
  } else if (V <= TVQC_Multi) {
    SetOption(FieldOpt::DictionaryDropDown, false);
    SetOption(FieldOpt::DictionaryCodeToDB, false);
    SetOption(FieldOpt::DictionaryOneCodeOnly, V == TVQC_Single);
  } else {
    SetOption(FieldOpt::DictionaryDropDown, false);
    SetOption(FieldOpt::DictionaryCodeToDB, true);
    SetOption(FieldOpt::DictionaryOneCodeOnly, V == TVQK_Single || V == TVQK_SingleNorm);
    SetOption(FieldOpt::DictionaryRecodeDefaultText, V == TVQK_SingleNorm);
  }
}

// --- queries

bool TGClass_FieldDef::IsIDField() const {
  return OneOfExact(Field_Name(), {"LOCID", "SMPID", "RECID", "INVID", "PARSMPID", "QUARLOGUID", "PRJ_ID"});
}
bool TGClass_FieldDef::CheckFieldInHeader() const {
  return OneOfExact(Field_Name(), {"INVID", "SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "INVTYPE"});
}
bool TGClass_FieldDef::IsDataSequenceValueField() const {
  return OneOfText(Field_Name(), {"SNDVALUE", "BE", "LE", "HE"});
}
QString TGClass_FieldDef::GetFieldNameAfterDoppelpunkt() const {
  const QString n = Field_Name();
  const qsizetype p = n.indexOf(QLatin1Char(':'));
  // Cuts at the first colon: "A:B:C" gives "B:C", and a name without a colon is returned whole.
  return p < 0 ? n : n.mid(p + 1);
}
bool TGClass_FieldDef::HasLabDefaults() const {
  return !Field_Dtl().isEmpty() || !Field_Met().isEmpty() || !Field_Lab().isEmpty() || !Field_Com().isEmpty();
}
bool TGClass_FieldDef::IsAssigned2Lab(const QString& ALab) const {
  const QString labs = Field_Lab();
  // A single entry is compared as stored, blanks included. In a comma list each item is trimmed
  // first, so "L1, L2" is assigned to "l2", and empty items are skipped.
  if (!labs.contains(QLatin1Char(','))) return SameText(labs, ALab);
  for (const QString& item : labs.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (SameText(item.trimmed(), ALab)) return true;
  return false;
}
QString TGClass_FieldDef::FieldTypeDescription() const {
  return Field_Type() + QStringLiteral(" (") + QString::number(Field_Len()) + QLatin1Char(':') +
         QString::number(Field_Dec()) + QLatin1Char(')');
}
QString TGClass_FieldDef::GetParamDesc(const QString& ADatTypDesc) const {
  return ADatTypDesc + IntToStrZeroPad(Param_ID(), 5);
}

// --- captions and the property list

QString TGClass_FieldDef::Field_LocalizedLong() const {
  const TGClass_LocalizeStrings* texts = Field_LongLocalizeStrings();
  return texts ? texts->GetString(UserDataInputLanguage) : QString();
}
void TGClass_FieldDef::PrepareLocalizeStrings(const TGClass_FieldDef* ASourceFieldDef, TResourceLanguage ALanguage) {
  TGClass_LocalizeStrings* texts = Field_LongLocalizeStrings();
  if (!texts) return;
  // The copy must come before SetString: done afterwards, it could replace the caption just
  // entered for ALanguage. Without a source the other languages keep their texts.
  if (ASourceFieldDef && ASourceFieldDef->Field_LongLocalizeStrings())
    texts->AssignClass(const_cast<TGClass_LocalizeStrings*>(ASourceFieldDef->Field_LongLocalizeStrings()));
  texts->SetString(ALanguage, Field_Long());
}
QStringList TGClass_FieldDef::GetPropertyNames() const {
  QStringList names;
  for (const QString& line : Field_Prp().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
    // Each line is read as name=value; a line without "=" counts as a name in full. Names appear
    // once, in the order of their first occurrence, and differ by case.
    const QString name = line.section(QLatin1Char('='), 0, 0);
    if (!names.contains(name)) names << name;
  }
  return names;
}

// --- the storage text

QString TGClass_FieldDef::ValueToStorageText(const TVariant& AValue) const {
  switch (FieldType()) {
    case quardft_Int:
    case quardft_Double:
      // A numeric variant is converted directly. A text may carry the local decimal separator,
      // which has to become a dot before storing. Both ways end without exponent notation.
      if (AValue.IsNumeric()) return ExpandExponent(VarFloatToStr(AValue.AsDouble()));
      return ExpandExponent(DecimalSeparatorToDot(AValue.AsString()));
    case quardft_Date: {
      const double d = AValue.AsDouble();
      // Zero stands for "no date" and is stored as empty text; the time stamp below follows the
      // same rule.
      return d == 0 ? QString() : DateToStoredText(d);
    }
    case quardft_TimeStamp: {
      const double d = AValue.AsDouble();
      return d == 0 ? QString() : DateTimeToStoredTextMs(d);
    }
    case quardft_Blob: return {};
    default: return AValue.AsString();
  }
}

// --- formats

qint32 TGClass_FieldDef::Field_FmtDecimals() const {
  qint32 decimals = 0;
  return DecimalsOfFormat(Field_Fmt(), decimals) ? decimals : Field_Dec();
}
void TGClass_FieldDef::SetField_FmtDecimals(qint32 V) {
  // Must be read before the format is replaced, because it is worked out from the old one. The
  // width counts the digits before the separator, the separator and the decimals: with "8.2" there
  // are 8 - 2 - 1 = 5 digits, so 3 decimals give "9.3".
  const qint32 maxDigits = Field_FmtMaxDigits();
  SetField_Fmt(QString::number(V + maxDigits + 1) + QLatin1Char('.') + QString::number(V));
}
qint32 TGClass_FieldDef::Field_FmtMaxDigits() const {
  const QString fmt = Field_Fmt();
  qint32 width = 0;
  // The width comes from the format and the decimals from the format or, failing that, Field_Dec:
  // "8" with Field_Dec 2 gives 5. When no width can be read, length and decimals of the field
  // count instead: 10 and 2 give 7.
  if (TryStrToIntText(fmt.section(QLatin1Char('.'), 0, 0), width)) return width - Field_FmtDecimals() - 1;
  return Field_Len() - Field_Dec() - 1;
}
void TGClass_FieldDef::SetField_FmtMaxDigits(qint32 V) {
  const QString fmt = Field_Fmt();
  const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
  // Just the width is recalculated; the text after the point is carried over as it is. "8.2" with
  // 6 digits becomes 6 + 2 + 1 = 9, thus "9.2".
  SetField_Fmt(QString::number(V + Field_FmtDecimals() + 1) + QLatin1Char('.') + (dot < 0 ? QString() : fmt.mid(dot + 1)));
}
qint32 TGClass_FieldDef::DefaultTextColWidth() const {
  qint32 width = 0;
  // For this use the format must be a plain integer; everything else gives 0.
  return TryStrToIntText(Field_Fmt(), width) ? width : 0;
}
quint8 TGClass_FieldDef::GetFieldDecFromFmt() const {
  qint32 decimals = 0;
  return DecimalsOfFormat(Field_Fmt(), decimals) ? quint8(decimals) : Field_Dec();
}

void TGClass_FieldDef::GetNumericSettings(TFieldUnitType AFieldUnitType, const QString& AUnitSystem, qint32& ALen,
                                          qint32& ADecimals, quint8& AFormatNumberOptions) const {
  // Later sources replace earlier ones: field dimensions, then the format, then the user's unit or
  // else the view of the unit system. With length 10, 2 decimals and format "8.3" the result is 8
  // and 3; a view with 1 decimal turns this into 20 and 1. The number options come from the format
  // and remain in both cases.
  ALen = Field_Len();
  ADecimals = Field_Dec();
  AFormatNumberOptions = 0;
  const TQuarloFieldType t = FieldType();
  if (t != quardft_Int && t != quardft_Double) return;
  if (!Field_Fmt().isEmpty()) {
    int width = 0, decimals = 0;
    double factor = 1;
    ParseNumberFormatDefaults(Field_Fmt(), width, decimals, AFormatNumberOptions, factor);
    ALen = width;
    ADecimals = decimals;
  }
  // Whole numbers stop here: they may take their width from the format, but neither decimals nor
  // the settings of another unit.
  if (t == quardft_Int) {
    ADecimals = 0;
    return;
  }
  // The user's unit counts just for callers that ask for it, and it then wins over the view
  // because of the return.
  if (AFieldUnitType == FieldAllowUserEditUnit && !UserEditUnitSymbol.isEmpty()) {
    ALen = 20;
    ADecimals = UserEditUnitDecimals;
    return;
  }
  const TGClass_ParameterViews* views = ParameterViews();
  if (const TGClass_ParameterView* view = views ? views->GetByUnitSystemGUID(AUnitSystem) : nullptr) {
    ALen = 20;
    ADecimals = view->ViewDecimals();
  }
}
void TGClass_FieldDef::GetNumericSettings(TFieldUnitType AFieldUnitType, const QString& AUnitSystem, qint32& ALen,
                                          qint32& ADecimals) const {
  quint8 options = 0;
  GetNumericSettings(AFieldUnitType, AUnitSystem, ALen, ADecimals, options);
}
qint32 TGClass_FieldDef::GetNumericDisplayDecimals(TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const {
  qint32 len = 0, decimals = 0;
  GetNumericSettings(AFieldUnitType, AUnitSystem, len, decimals);
  return decimals;
}
qint32 TGClass_FieldDef::GetDatabaseUnitDisplayDecimals(quint8& AFormatNumberOptions) const {
  AFormatNumberOptions = 0;
  // Without a format the result is 0, not Field_Dec as in GetNumericSettings. User units and
  // parameter views play no part, since the value is shown in the database unit.
  if (Field_Fmt().isEmpty()) return 0;
  int width = 0, decimals = 0;
  double factor = 1;
  ParseNumberFormatDefaults(Field_Fmt(), width, decimals, AFormatNumberOptions, factor);
  return decimals;
}
QString TGClass_FieldDef::FormatFloatDatabaseUnitDisplay(double AValue) const {
  return FloatToStrF(AValue, TFloatFormat::ffFixed, 15, GetDatabaseUnitDisplayDecimals(), FormatSettings());
}

// --- checks

void TGClass_FieldDef::CheckBasicProperties() const {
  try {
    // The checks throw inside the try block on purpose: the handler below raises each failure
    // again under one common message with the cause as detail.
    if (Field_Name().isEmpty() || Field_Long().isEmpty()) throw EQuarloError::CreateRes(QX_FieldNameNotAllowed);
    const QString t = Field_Type();
    if (!OneOfExact(t, {"C", "N", "D", "S", "B", "M"}))
      throw EQuarloError::CreateResFmt(QX_FieldTypeNotAllowed, {Field_Name()});
    // Lengths 0 and 255 are refused for text; SetValidFieldLen keeps to 254 as its upper bound
    // accordingly.
    if (t == QStringLiteral("C") && (Field_Len() == 0 || Field_Len() == 255))
      throw EQuarloError::CreateResFmt(QX_TextLengthNotAllowed, {Field_Name(), int(Field_Len())});
    if (t == QStringLiteral("N") && (Field_Len() == 0 || Field_Len() > 20 || Field_Dec() > 10))
      throw EQuarloError::CreateResFmt(QX_NumericDimensionNotAllowed,
                                       {Field_Name(), int(Field_Len()), int(Field_Dec())});
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 1, QX_StructureDefinitionIncorrect, {}, EC_DataStructureError);
  }
}
bool TGClass_FieldDef::CheckBasicPropertiesSilent() const {
  try {
    // Turns the exception into a plain answer; the reason is lost, so callers that want to show it
    // need CheckBasicProperties.
    CheckBasicProperties();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
bool TGClass_FieldDef::IsValidFieldLen(qint32 ALength, qint32 ADecimal) const {
  switch (FieldType()) {
    case quardft_Int: return ADecimal == 0 && ALength <= 10;
    case quardft_Double:
      // The length must leave room for the separator and at least one digit before it: 3 decimals
      // need a length of 5 or more, as in "1.234".
      if (ADecimal != 0) return ALength > ADecimal + 1 && ALength <= 20;
      // Without decimals, lengths up to 10 belong to quardft_Int, so a floating-point field starts
      // at 11.
      return ALength >= 11 && ALength <= 20;
    default: return true;
  }
}
void TGClass_FieldDef::SetValidFieldLen(qint32 ALength) {
  // Out-of-range lengths are bounded without a message, 300 to 254 and -1 to 0; for other types
  // the call does nothing. A length of 0 still fails CheckBasicProperties.
  if (FieldType() == quardft_Text) SetField_Len(qBound(0, ALength, 254));
}

bool TGClass_FieldDef::CheckValue(const QString& AValue, QString& ErrText) const {
  return CheckValue(AValue, ErrText, FormatSettings());
}
bool TGClass_FieldDef::CheckValue(const QString& AValue, QString& ErrText, const TFormatSettings& AFormat) const {
  const QString t = Field_Type();
  const int len = Field_Len();
  const int dec = Field_Dec();
  if (t == QStringLiteral("C")) {
    // For text, the limit is the count of QChar units, so a character outside the basic plane
    // takes two.
    if (AValue.size() <= len) return true;
    ErrText = ResStrFmt(QX_StringTooLarge, {len});
    return false;
  }
  if (t == QStringLiteral("N")) {
    const QString invalid = ResStrFmt(QX_NumberInvalid, {len, dec});
    double value = 0;
    if (!TryStrToFloat(AValue, value, AFormat)) {
      ErrText = invalid;
      return false;
    }
    const qsizetype sep = AValue.indexOf(AFormat.DecimalSeparator);
    if (dec == 0) {
      // A field without decimals refuses the separator itself, even when just zeros follow it.
      if (sep >= 0) {
        ErrText = ResStr(QX_OnlyIntegers);
        return false;
      }
      if (AValue.size() > len) {
        ErrText = ResStrFmt(QX_NumberTooLarge, {len});
        return false;
      }
      return true;
    }
    const qsizetype before = sep < 0 ? 0 : sep;
    const qsizetype after = sep < 0 ? 0 : AValue.size() - sep - 1;
    // Three limits apply together. For length 8 with 2 decimals, "12345.67" passes with 8
    // characters, 5 before and 2 after; "123456.7" fails because 6 exceeds 8 - 2 - 1 = 5. A sign
    // counts as a character.
    if (AValue.size() > len || before > len - dec - 1 || after > dec) {
      ErrText = invalid;
      return false;
    }
    return true;
  }
  if (t == QStringLiteral("D")) {
    TDateTime date = 0;
    // A text that converts to day 0 is refused too, because 0 means "no date" in
    // ValueToStorageText.
    if (TryStrToDate(AValue, date, AFormat) && date != 0) return true;
    ErrText = ResStr(QX_DateInvalid);
    return false;
  }
  // Time stamps, memos and other types are accepted here without a check.
  return true;
}

void TGClass_FieldDef::PrepareValidationOptions() {
  // An existing object is reused and reset first, so that nothing set for a former type or
  // dictionary remains. The switch below sets just what differs from the reset state.
  if (ValidateOptions)
    ValidateOptions->ResetSettings();
  else
    ValidateOptions = TGClass_FieldValidate::CreateRuntime(this);
  TGClass_FieldValidate& v = *ValidateOptions;
  const qint32 len = Field_Len();
  switch (Field_TypeC().unicode()) {
    case 'C': {
      const QString dic = Field_Dic();
      // A dictionary name starting with "@" gets a button and leaves before the registration is
      // asked.
      if (dic.startsWith(QLatin1Char('@'))) {
        v.SetValidateType(VUserBtn);
        v.SetValidateMaxLength(len);
        break;
      }
      if (dic.isEmpty()) {
        if (SameText(Field_Name(), u"SMPTIME")) v.SetValidateType(VPxTime);
        v.SetValidateMaxLength(len);
        break;
      }
      const TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
      // A dictionary that cannot be used locks the field instead of letting free text in, and the
      // extra flag keeps the cause apart from ordinary read-only fields.
      if (!registration || !registration->CanUseDictionary(dic)) {
        v.SetValidateFieldIsReadOnly(true);
        v.SetValidateDictionaryMissing(true);
        break;
      }
      const TVAL_InpFldType input = DictionaryInputType();
      // Relies on the drop-down types being the last values of the enumeration, as
      // SetDictionaryInputType does.
      if (input >= TVKK_NoEditC) {
        v.SetValidateType(VDictComboV);
        if (SameText(Field_Name(), u"INVID")) v.SetDisableMouseWheel(true);
        if (input == TVKK_EditK) {
          v.SetValidateAllowLookupEdit(true);
          v.SetValidateMaxLength(len);
        }
        TStringList longs;
        if (DICT_GetDefaultLongs(dic, longs)) v.SetDictionaryLongItems(longs);
      } else {
        v.SetValidateType(VDictV);
        // Several codes that go to the database as codes cannot be typed in directly, so the text
        // itself is locked.
        if (input == TVQK_Multi) v.SetValidateFieldIsReadOnly(true);
        if (input == TVQC_Single || input == TVQC_Multi) v.SetValidateMaxLength(len);
      }
      break;
    }
    case 'D': v.SetValidateType(VPxDate); break;
    case 'M':
      v.SetValidateType(VMemoV);
      v.SetValidateMaxLength(len);
      break;
    case 'N':
      if (Field_Dec() != 0) {
        v.SetValidateType(VRealV);
        // Must follow SetValidateType(VRealV): UnitSystemChanged returns at once for every other
        // type, and the maximum digits would not be set.
        UnitSystemChanged();
        v.SetValidateFloatMinPre(0);
        v.SetValidateFloatMinDec(0);
        v.SetValidateFloatSigned(true);
        v.SetValidateFloatExponent(EditExponent());
      } else {
        v.SetValidateType(VRangeV);
        // Equal limits switch the range check off in ValidateRange, so 0 and 0 mean "no limits",
        // not "just zero".
        v.SetValidateRangeMin(0);
        v.SetValidateRangeMax(0);
        v.SetValidateFloatMaxDec(0);
        v.SetValidateMaxLength(len);
      }
      break;
    case 'S': v.SetValidateType(VPxDateTime); break;
    default: break;
  }
  // Comes last and can just add the lock: a field locked above for its dictionary stays locked
  // even when IsReadOnly is false.
  if (IsReadOnly()) v.SetValidateFieldIsReadOnly(true);
}
void TGClass_FieldDef::UnitSystemChanged() {
  if (!ValidateOptions || ValidateOptions->ValidateType() != VRealV) return;
  qint32 len = 0, decimals = 0;
  // The data-input unit system: the database units (the program offers no other yet).
  GetNumericSettings(FieldAllowUserEditUnit, QString(), len, decimals);
  // Length 8 with 3 decimals leaves 8 - 3 - 1 = 4 digits before the separator. The bounds are
  // applied before the narrowing to 8 bits, because -1 would otherwise become 255.
  ValidateOptions->SetValidateFloatMaxPre(quint8(qBound(0, len - decimals - 1, 255)));
  ValidateOptions->SetValidateFloatMaxDec(quint8(qBound(0, decimals, 255)));
}

bool TGClass_FieldDef::ValidateFloat(const QString& Content, TTG_ValidInfo& ValidInfo) const {
  return ValidateFloat(Content, ValidInfo, FormatSettings());
}
bool TGClass_FieldDef::ValidateFloat(const QString& Content, TTG_ValidInfo& ValidInfo,
                                     const TFormatSettings& AFormat) const {
  ValidInfo.IsValid = true;
  // PrepareValidationOptions has to run first: without the options all limits are 0 and no number
  // can pass the digit count.
  const TGClass_FieldValidate* v = ValidateOptions.get();
  const int minPre = v ? v->ValidateFloatMinPre() : 0;
  const int maxPre = v ? v->ValidateFloatMaxPre() : 0;
  const int minDec = v ? v->ValidateFloatMinDec() : 0;
  const int maxDec = v ? v->ValidateFloatMaxDec() : 0;
  QString text = Content;
  // Brought to a dot because the digit count below looks for one; the copied settings then make
  // the conversion expect it as well.
  text.replace(AFormat.DecimalSeparator, QLatin1Char('.'));
  TFormatSettings dot = AFormat;
  dot.DecimalSeparator = QLatin1Char('.');
  double value = 0;
  if (!TryStrToFloat(text, value, dot)) {
    ValidInfo.IsValid = false;
  } else if (!(v && v->ValidateFloatExponent())) {
    // Digits are counted on the written-out number, since an exponent would hide them: "1.5E3"
    // counts as 1500, with 4 digits before the dot and none after. Fields that allow an exponent
    // skip the count and need just a valid number.
    const QString plain = ExpandExponent(text);
    const qsizetype dot = plain.indexOf(QLatin1Char('.'));
    const qsizetype before = dot < 0 ? plain.size() : dot;
    const qsizetype after = dot < 0 ? 0 : plain.size() - dot - 1;
    ValidInfo.IsValid = before >= minPre && before <= maxPre && after >= minDec && after <= maxDec;
  }
  if (!ValidInfo.IsValid) {
    // The message names minimum figures just when there are some. It is appended, so texts already
    // collected in ValidInfo are kept.
    if (minPre != 0 || minDec != 0)
      ValidInfo.ErrorMessage += ResStrFmt(QX_FloatFiguresRange, {minPre, maxPre, minDec, maxDec});
    else
      ValidInfo.ErrorMessage += ResStrFmt(QX_FloatFiguresMax, {maxPre, maxDec});
  }
  return ValidInfo.IsValid;
}
bool TGClass_FieldDef::ValidateRange(const QString& Content, TTG_ValidInfo& ValidInfo) const {
  ValidInfo.IsValid = true;
  qint32 value = 0;
  if (!TryStrToIntText(Content, value)) {
    ValidInfo.IsValid = false;
    ValidInfo.ErrorMessage += ResStr(QX_WholeNumbersOnly);
    return false;
  }
  const qint32 lo = ValidateOptions ? ValidateOptions->ValidateRangeMin() : 0;
  const qint32 hi = ValidateOptions ? ValidateOptions->ValidateRangeMax() : 0;
  // Both limits are inclusive: 1 to 10 accepts 10 and refuses 11. Equal limits accept every whole
  // number.
  if (lo != hi && (value < lo || value > hi)) {
    ValidInfo.IsValid = false;
    ValidInfo.ErrorMessage += ResStrFmt(QX_ValueOutsideRange, {lo, hi});
  }
  return ValidInfo.IsValid;
}
