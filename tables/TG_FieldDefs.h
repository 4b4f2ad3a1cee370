#pragma once
// Field (column) definitions of a table and their ordered list.

#include <QString>
#include <QStringList>
#include <type_traits>
#include <vector>

#include "base/FormatSettings.h"
#include "base/Quarlo.SQLText.h"  // TQuarloFieldType
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "objectmodel/TG_ValidInfo.h"  // TVAL_InpFldType
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldValidate.h"

class TGClass_IDList;
class TGClass_ParameterViews;
class TVariant;
struct TTG_ValidInfo;
class TStringList;

// Letter, default length and default decimals of a field type.
// An affine conversion between two units: (value + Offset) * Factor.
struct TFieldUnitTransform {
  double Offset = 0;
  double Factor = 1;
  double Transform(double AValue) const { return (AValue + Offset) * Factor; }
};

struct TQuarloFieldTypeInfo {
  QChar Letter;
  quint8 DefaultLen;
  quint8 MaxLen;
  quint8 DefaultDec;
};
const TQuarloFieldTypeInfo& FieldTypeInfo(TQuarloFieldType AType);
TQuarloFieldType DeriveFieldType(const QString& ALetter, int ALen, int ADec);

// Checked narrowing for the 8- and 16-bit items: a value outside the range raises
// EQuarloError 1639 with the range instead of wrapping.
quint8 CheckedFieldByte(qint64 AValue);
quint16 CheckedFieldWord(qint64 AValue);

// Option bits of Field_Opt.
namespace FieldOpt {
constexpr quint32 HasIndex = 1u << 0;
constexpr quint32 HasUniqueIndex = 1u << 1;
constexpr quint32 IsMesParamOffset = 1u << 2;  // also the primary-sign bit
constexpr quint32 IsRequired = 1u << 5;
constexpr quint32 DictionaryDropDown = 1u << 6;
// Bit 7: one code only in code input, the long text editable in list input.
constexpr quint32 DictionaryOneCodeOnly = 1u << 7;
constexpr quint32 DictionaryEditLongText = 1u << 7;
constexpr quint32 MesParamVisible = 1u << 8;
constexpr quint32 WithoutChangeProtocol = 1u << 10;
constexpr quint32 MesParamNegativeAllowed = 1u << 12;
constexpr quint32 MesParamInorganic = 1u << 13;
constexpr quint32 IsReadOnly = 1u << 14;
constexpr quint32 MesParamExtern = 1u << 15;
constexpr quint32 EditOnceSetting = 1u << 16;
// Bit 17: the code goes to the database in list input, the long text is shown in code input.
constexpr quint32 DictionaryCodeToDB = 1u << 17;
constexpr quint32 DictionaryEditLongQuery = 1u << 17;
constexpr quint32 DictionaryRecodeDefaultText = 1u << 18;
constexpr quint32 NoInputValidation = 1u << 19;  // cleared on every creation and load
constexpr quint32 IsLastFixedCol = 1u << 20;
constexpr quint32 MesParamLastValueDefault = 1u << 21;
constexpr quint32 EditExponent = 1u << 22;
constexpr quint32 IsEventField_DatTypDesc = 1u << 23;
constexpr quint32 IsEventField_Param = 1u << 24;
constexpr quint32 IsEventField_RecordID = 1u << 25;
}  // namespace FieldOpt

// Which unit a field shows: the unit system's, or the one the user chose for editing first.
enum TFieldUnitType : quint8 { FieldUnitSystemUnit = 0, FieldAllowUserEditUnit = 1 };

// The unit-system GUID of the US customary units.
inline constexpr const char* UnitSystemUSCustomaryGUID = "{F412F2A9-8189-475C-A65E-4F7525829927}";

// The field names the system's tables carry themselves (compared ignoring A to Z case).
const QStringList& SystemFieldNames();

// Options of the field name lists (bits of a 32-bit set).
enum TLTO_BuildFieldListOption : quint8 {
  lbtvo_NumberFieldsOnly = 20,
  lbtvo_TextFieldsOnly = 21,
  lbtvo_DictionaryFieldsOnly = 22,
  lbtvo_PrefixDelCharDD = 23,
  lbtvo_PrefixDelCharNone = 24,
  lbtvo_RemoveUGLStyleSheetFields = 25,
  lbtvo_FieldNames = 26,
  lbtvo_FieldNamesDollar = 27,
  lbtvo_FieldLongOnly = 28,
  lbtvo_WithoutReadOnlyField = 30,
};
using TLTO_BuildFieldListOptions = quint32;
constexpr TLTO_BuildFieldListOptions LtoBit(TLTO_BuildFieldListOption O) { return 1u << O; }

// How AppendFields copies (bits of a byte).
enum TAppendFieldsOption : quint8 { appfo_WithoutDuplicates = 0 };
using TAppendFieldsOptions = quint8;
constexpr TAppendFieldsOptions AppfoBit(TAppendFieldsOption O) { return TAppendFieldsOptions(1u << O); }

// A field name or table name that goes into SQL text: letters A to Z (either case), digits
// and "_", not starting with a digit, at most 63 characters. CheckFieldSQLName raises
// EQuarloError 30041 naming it otherwise.
bool IsFieldSQLName(const QString& AName);
void CheckFieldSQLName(const QString& AName);

// Reserved words a field name must not equal (compared ignoring A to Z case).
const QStringList& ReservedFieldNames();
bool IsReservedFieldName(const QString& AName);
// A name a user-defined field may have: an upper-case letter A to Z, then at most nine
// upper-case letters, digits or "_".
bool IsValidFieldNameText(const QString& AName);

// What the database layer reads and sets of one field definition.
class IQuarloFieldDef {
 public:
  static constexpr const char* IID = "{1794E697-78DE-4159-8AED-892F9CA98B53}";
  virtual ~IQuarloFieldDef() = default;
  virtual QString GetFieldName() const = 0;
  virtual qint32 GetPhysicalIndex() const = 0;
  virtual void SetPhysicalIndex(qint32 AValue) = 0;
  virtual qint32 GetPhysicalDataType() const = 0;
  virtual void SetPhysicalDataType(qint32 AValue) = 0;
  virtual TQuarloFieldType GetFieldTypeType() const = 0;
  virtual quint8 GetFieldLen() const = 0;
  virtual void SetFieldLen(qint64 AValue) = 0;
  // A value as the database stores it: numbers with "." and without exponent, dates and
  // time stamps in the stored date forms (empty for 0), nothing for a blob, else the text.
  virtual QString ValueToStorageText(const TVariant& AValue) const = 0;
  virtual bool IsUnlimitedMemo() const = 0;
};

// Selects the frame of a field definition's units; no members, not stored.
class TGFrame_FieldDefUnits : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_FieldDefUnits, TG_Quarlo)
 protected:
  TGFrame_FieldDefUnits() = default;
};

class TGClass_FieldDef : public TG_Quarlo, public IQuarloFieldDef {
  QUARLO_CLASS(TGClass_FieldDef, TG_Quarlo)
  // Child 20 (the display units, TGClass_ParameterViews) is declared by InitProperties.
  QUARLO_PROPERTY_DECLS((String, 1, Field_Name),
                        (String, 2, Field_Type),
                        (GetOnly(Byte), 3, Field_Len),
                        (GetOnly(Byte), 4, Field_Dec),
                        (GetOnly(Word16), 5, Field_Cnt),
                        (Word32, 6, Field_Opt),
                        (Plain(String), 7, Field_Long),
                        (String, 8, Field_Dic),
                        (String, 9, Field_Grp),
                        (String, 10, Field_Unit),
                        (String, 11, Field_Fmt),
                        (String, 12, Field_Def),
                        (Int32, 13, Param_ID),
                        // Laboratory defaults: text, method, laboratories (","-separated), comment.
                        (String, 14, Field_Dtl),
                        (String, 15, Field_Met),
                        (String, 16, Field_Lab),
                        (String, 17, Field_Com),
                        (String, 18, Field_Prp),
                        (Child, 19, Field_LongLocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr quint16 ClassID = 327;

  void SetField_Len(qint64 V) { SetPVByte(3, CheckedFieldByte(V)); }
  void SetField_Dec(qint64 V) { SetPVByte(4, CheckedFieldByte(V)); }
  void SetField_Cnt(qint64 V) { SetPVWord16(5, CheckedFieldWord(V)); }
  bool HasOption(quint32 ABit) const { return (Field_Opt() & ABit) != 0; }
  void SetOption(quint32 ABit, bool AOn) { SetField_Opt(AOn ? (Field_Opt() | ABit) : (Field_Opt() & ~ABit)); }
  // Property 7, the long name as older files store it.
  QString Field_LongPlain() const { return GetPVString(7); }
  void SetField_LongPlain(const QString& V) { SetPVString(7, V); }
  // Child 20, the display units per unit system (TGClass_ParameterViews).
  TG_Quarlo* Field_ParameterViews() const { return GetChildObject(20); }
  // Child 20 as the views; nullptr when the child is missing or of another class.
  TGClass_ParameterViews* ParameterViews() const;

  // Long name in the user-interface language (the plain long name when no text is set).
  QString Field_Long() const;
  // Sets the long-name text of the automatic language.
  void SetField_Long(const QString& V);

  TQuarloFieldType FieldType() const { return DeriveFieldType(Field_Type(), Field_Len(), Field_Dec()); }
  TQuarloFieldType FieldTypeType() const { return FieldType(); }
  bool IsNumericField() const { return FieldType() == quardft_Int || FieldType() == quardft_Double; }
  bool FieldTypeNumeric() const { return IsNumericField(); }
  // Letter, default length and decimals; then the default format of a double field.
  void SetFieldTypeType(TQuarloFieldType AType);
  void SetDefaultDoubleFormat();
  // The type letter; "C" for an empty type.
  QChar Field_TypeC() const;
  // The type's name (messages 5182 to 5188, "?" for an unknown type); the setter applies the
  // first type of that name (ignoring case) with InitializeFieldType, an unknown name
  // changes nothing.
  QString FieldTypeName() const;
  void SetFieldTypeName(const QString& AName);
  // Letter, default length and decimals of the type; a dictionary goes unless the type is
  // text. The format stays.
  void InitializeFieldType(TQuarloFieldType AType);
  // The names of text, integer, double, date, time stamp and memo, in this order.
  static void BuildFieldTypesList(QStringList& AList);

  // Options of the option word.
#define QUARLO_FIELD_OPTION(Name, Bit)                \
  bool Name() const { return HasOption(Bit); }         \
  void Set##Name(bool V) { SetOption(Bit, V); }
  QUARLO_FIELD_OPTION(HasIndex, FieldOpt::HasIndex)
  QUARLO_FIELD_OPTION(HasUniqueIndex, FieldOpt::HasUniqueIndex)
  QUARLO_FIELD_OPTION(IsMesParamOffset, FieldOpt::IsMesParamOffset)
  QUARLO_FIELD_OPTION(IsRequired, FieldOpt::IsRequired)
  QUARLO_FIELD_OPTION(DictionaryDropDown, FieldOpt::DictionaryDropDown)
  QUARLO_FIELD_OPTION(DictionaryOneCodeOnly, FieldOpt::DictionaryOneCodeOnly)
  QUARLO_FIELD_OPTION(DictionaryEditLongText, FieldOpt::DictionaryEditLongText)
  QUARLO_FIELD_OPTION(MesParamVisible, FieldOpt::MesParamVisible)
  QUARLO_FIELD_OPTION(MesParamNegativeAllowed, FieldOpt::MesParamNegativeAllowed)
  QUARLO_FIELD_OPTION(MesParamInorganic, FieldOpt::MesParamInorganic)
  QUARLO_FIELD_OPTION(IsReadOnly, FieldOpt::IsReadOnly)
  QUARLO_FIELD_OPTION(EditOnceSetting, FieldOpt::EditOnceSetting)
  QUARLO_FIELD_OPTION(DictionaryCodeToDB, FieldOpt::DictionaryCodeToDB)
  QUARLO_FIELD_OPTION(DictionaryEditLongQuery, FieldOpt::DictionaryEditLongQuery)
  QUARLO_FIELD_OPTION(DictionaryRecodeDefaultText, FieldOpt::DictionaryRecodeDefaultText)
  QUARLO_FIELD_OPTION(NoInputValidation, FieldOpt::NoInputValidation)
  QUARLO_FIELD_OPTION(IsLastFixedCol, FieldOpt::IsLastFixedCol)
  QUARLO_FIELD_OPTION(MesParamLastValueDefault, FieldOpt::MesParamLastValueDefault)
  QUARLO_FIELD_OPTION(EditExponent, FieldOpt::EditExponent)
  QUARLO_FIELD_OPTION(IsEventField_DatTypDesc, FieldOpt::IsEventField_DatTypDesc)
  QUARLO_FIELD_OPTION(IsEventField_Param, FieldOpt::IsEventField_Param)
  QUARLO_FIELD_OPTION(IsEventField_RecordID, FieldOpt::IsEventField_RecordID)
#undef QUARLO_FIELD_OPTION
  bool MesParamExtern() const { return HasOption(FieldOpt::MesParamExtern); }
  // Also true for the fields INVID, SMPNAME, SMPDATE and SMPTIME whatever the bit says.
  bool WithoutChangeProtocol() const;
  void SetWithoutChangeProtocol(bool V) { SetOption(FieldOpt::WithoutChangeProtocol, V); }
  // The name of an option bit (empty for a bit without one).
  static QString GetOptionName(int AOption);
  // Clears the options that do not fit the type.
  void ResetOptions();

  // Type and name queries.
  bool IsNumeric() const { return Field_Type() == QStringLiteral("N"); }
  bool IsDouble() const { return FieldType() == quardft_Double; }
  bool EditFullDecimals() const { return IsDouble(); }
  bool IsIntField() const { return FieldType() == quardft_Int; }
  bool IsTextMemo() const { return FieldType() == quardft_Text || FieldType() == quardft_Memo; }
  bool IsCharField() const { return Field_Type() == QStringLiteral("C"); }
  bool IsDateField() const { return Field_Type() == QStringLiteral("D"); }
  bool IsTimeStampField() const { return Field_Type() == QStringLiteral("S"); }
  bool IsDicField() const { return !Field_Dic().isEmpty(); }
  bool IsIDField() const;
  bool CheckFieldInHeader() const;
  bool IsDataSequenceValueField() const;
  QString GetFieldNameAfterDoppelpunkt() const;
  bool HasLabDefaults() const;
  bool IsAssigned2Lab(const QString& ALab) const;
  bool UseForSign(int Art) const { return Art >= -1 && Art < 31 && HasOption(1u << (Art + 1)); }
  // "N (20:4)": type, length and decimals.
  QString FieldTypeDescription() const;
  // The data type's descriptor and the parameter number, at least five digits.
  QString GetParamDesc(const QString& ADatTypDesc) const;
  // Which properties apply to the type.
  bool Field_Len_Used() const { return FieldType() == quardft_Text; }
  int Field_Len_Min() const { return Field_Len_Used() ? 1 : 0; }
  int Field_Len_Max() const { return FieldTypeInfo(FieldType()).MaxLen; }
  bool Field_Dec_Used() const { return FieldType() == quardft_Double; }
  bool Field_NegativeAllowed_Used() const { return FieldType() == quardft_Double; }
  bool Field_Unit_Used() const;
  bool Field_Fmt_Used() const;
  bool Field_Dic_Used() const { return Field_TypeC() == u'C'; }
  bool Field_UnitConversion_Used() const { return Field_TypeC() == u'N'; }
  bool Field_ColWidth_Used() const;

  // Dictionary input (bits 6, 7, 17 and 18); TV_NoDict without a dictionary.
  TVAL_InpFldType DictionaryInputType() const;
  void SetDictionaryInputType(TVAL_InpFldType V);

  // Captions: the text of the data-input language; the texts of a source field and
  // Field_Long as the text of ALanguage.
  QString Field_LocalizedLong() const;
  void PrepareLocalizeStrings(const TGClass_FieldDef* ASourceFieldDef, TResourceLanguage ALanguage);
  QStringList GetPropertyNames() const;

  // Field names and reserved names.
  bool IsValidFieldName() const { return IsValidFieldNameText(Field_Name()); }
  // Raises EQuarloError 30321 naming the field when its name is no valid field name: run
  // before a name that came from outside (an imported column header) reaches SQL text.
  void CheckValidFieldName() const;
  bool HasReservedNameObject() const { return IsReservedFieldName(Field_Name()); }
  bool HasReservedName() const;

  // Formats (the format text: width "." decimals and options for numbers, a column width
  // for texts).
  qint32 Field_FmtDecimals() const;
  void SetField_FmtDecimals(qint32 V);
  qint32 Field_FmtMaxDigits() const;
  void SetField_FmtMaxDigits(qint32 V);
  qint32 DefaultTextColWidth() const;
  void SetDefaultTextColWidth(qint32 V) { SetField_Fmt(QString::number(V)); }
  quint8 GetFieldDecFromFmt() const;
  // Length, decimals and format options for display and input in a unit system.
  void GetNumericSettings(TFieldUnitType AFieldUnitType, const QString& AUnitSystem, qint32& ALen,
                          qint32& ADecimals, quint8& AFormatNumberOptions) const;
  void GetNumericSettings(TFieldUnitType AFieldUnitType, const QString& AUnitSystem, qint32& ALen,
                          qint32& ADecimals) const;
  qint32 GetNumericDisplayDecimals(TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const;
  qint32 GetLayoutUnitSystemDisplayDecimals() const { return GetDatabaseUnitDisplayDecimals(); }
  qint32 GetDatabaseUnitDisplayDecimals(quint8& AFormatNumberOptions) const;
  // A value with the database unit's decimals in the user's format settings.
  QString FormatFloatDatabaseUnitDisplay(double AValue) const;

  // Checks of the definition and of values.
  // Raises EQuarloError (1896 to 1899) with the detail line 1900 and the category
  // EC_DataStructureError at the first fault.
  void CheckBasicProperties() const;
  bool CheckBasicPropertiesSilent() const;
  bool IsValidFieldLen(qint32 ALength, qint32 ADecimal) const;
  void SetValidFieldLen(qint32 ALength);
  // A value text in the user's format settings (AFormat: a changed copy, e.g. for tests).
  bool CheckValue(const QString& AValue, QString& ErrText) const;
  bool CheckValue(const QString& AValue, QString& ErrText, const TFormatSettings& AFormat) const;
  // Builds (or resets and rebuilds) the validation options from the type and options.
  void PrepareValidationOptions();
  void UnitSystemChanged();
  bool ValidateFloat(const QString& Content, TTG_ValidInfo& ValidInfo) const;
  bool ValidateFloat(const QString& Content, TTG_ValidInfo& ValidInfo, const TFormatSettings& AFormat) const;
  bool ValidateRange(const QString& Content, TTG_ValidInfo& ValidInfo) const;
  bool IsField(const QString& AName) const;
  // "DEPTH" or "GDEPTH", also after a prefix ending in ":".
  bool IsDEPTHField() const;
  bool IsUGLStyleSheetField() const;
  bool IsReadOnlyField() const { return HasOption(FieldOpt::IsReadOnly); }
  // A double field with a unit symbol.
  bool HasUnit() const { return FieldType() == quardft_Double && !Field_Unit().isEmpty(); }
  // The value of a name=value line of Field_Prp (names fold A to Z); empty when none.
  // A leading "%" of the name is dropped (HasProperty keeps it).
  QString GetProperty(const QString& AName) const;
  bool HasProperty(const QString& AName) const { return !PropertyValue(AName).isEmpty(); }
  // Decimals in the database unit: a double field's format after its first "." (0 when the
  // format has none), without a format Field_Dec; 0 for other types.
  qint32 GetDatabaseUnitDisplayDecimals() const;
  // A caption "name [unit]" with exactly one "[" and one "]" and a unit becomes unit,
  // trimmed name and long name. The name comes from outside: check it (CheckValidFieldName)
  // before it reaches SQL text.
  void DetectImportUnit();

  // Units (the shared unit system, GlobalUnitSystem(), and the field's parameter views;
  // without a unit system no unit is known, a unit is only the same as itself and nothing
  // converts).
  bool HasValidUnit() const;
  QString GetUnitSymbol(TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const;
  QString GetFieldUnitSymbol(TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                             TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
  QString GetFieldUnitLong(TFieldUnitType AFieldUnitType, const QString& AUnitSystem, TBuildLocalizeStringType AType,
                           TResourceLanguage ALanguage) const;
  QString GetUnitFmt(const QString& AUnitSystem) const;
  void GetUnitSymbols(QStringList& AList) const;
  QString GetFirstFreeUnitSymbol() const;
  // S (before its first "[", trailing blanks removed) + " [" + unit + "]"; S unchanged
  // without a unit.
  QString CheckAddFieldUnit(const QString& S, TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                            TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const;
  bool NeedUnitConvertPossible(TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const;
  bool NeedFromBasicUnitConvert(TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                                TFieldUnitTransform& AFactor) const;
  bool NeedToBasicUnitConvert(TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                              TFieldUnitTransform& AFactor) const;
  // The no-value markers -99, -88, -77 and -66 pass unchanged unless negative values are
  // allowed. Texts are read with "." or ",", written with "." and at most 12 significant
  // digits; with UseDisplayDecimals then formatted with the display decimals.
  double UnitConvertFromBasic(double AValue, TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const;
  QString UnitConvertFromBasic(const QString& AValue, TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                               bool UseDisplayDecimals) const;
  QString UnitConvertFromBasicValue(double AValue, TFieldUnitType AFieldUnitType, const QString& AUnitSystem,
                                    bool UseDisplayDecimals) const;
  double UnitConvertToBasic(double AValue, TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const;
  QString UnitConvertToBasic(const QString& AValue, TFieldUnitType AFieldUnitType, const QString& AUnitSystem) const;
  void UnitConvertPrepareGraphic(const QString& AUnitSystem);
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  // Takes over the unit settings of the source field: a numeric field with the same unit
  // gains the source's views whose unit symbol it lacks; a field without a unit takes the
  // source's unit and views and drops the bracketed parts of its captions.
  void SYSTEM_Update(const TGClass_FieldDef& ASourceFieldDef);
  // The system definition's display units, when this field has a unit the system field's
  // unit is or converts into; then also unit and format (AssignSystemUnitDefs).
  void AssignSystemParameterViews(const TGClass_FieldDef* ASystemFieldDef);
  void AssignSystemUnitDefs(const TGClass_FieldDef& ASystemFieldDef);
  // The older combined unit text (metric "_" US customary, each optionally "@" format)
  // becomes the unit, the format and a US customary view.
  void ConvertDynamicUnitToUCSSystem();
  // A field without views in "m" ("cm", "mm") gets a US customary view in "ft" ("in").
  void Internal_AddDisplayUnitsToMeter();

  // IQuarloFieldDef
  QString GetFieldName() const override { return Field_Name(); }
  qint32 GetPhysicalIndex() const override { return PhysicalIndex; }
  void SetPhysicalIndex(qint32 AValue) override { PhysicalIndex = AValue; }
  qint32 GetPhysicalDataType() const override { return PhysicalDataType; }
  void SetPhysicalDataType(qint32 AValue) override { PhysicalDataType = AValue; }
  TQuarloFieldType GetFieldTypeType() const override { return FieldType(); }
  quint8 GetFieldLen() const override { return Field_Len(); }
  void SetFieldLen(qint64 AValue) override { SetField_Len(AValue); }
  bool IsUnlimitedMemo() const override { return FieldType() == quardft_Memo && Field_Len() == 0; }

  // Run-time members.
  qint32 PhysicalDataType = 0;  // the database layer's field data type; 0 is its empty type
  qint32 PhysicalIndex = -1;
  qint32 ValueCount = -1;       // values found in loaded data; -1: not counted
  TQuarloPtr<TGClass_FieldValidate> ValidateOptions;  // none until prepared

  // Run-time members of input and location variables.
  bool EditOnce = false;
  QString UserEditUnitSymbol;
  qint32 UserEditUnitDecimals = 0;
  bool IsLocVarAutoCharID = false;
  bool IsLocVarClearField = false;
  QString ValueS;

  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitClass() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void InitHelp() override { SetHelpClassID(8079); }
  QString GetClassKey() override { return Field_Name(); }
  bool GetDisplayCompareFrame() override { return true; }
  // A record offering the record interface gives its value 7 as the caption of the current language.
  void CollectionItemFromRecord(TG_Quarlo* SourceRecord) override;
  // The captions' node, and only while the field carries compare information.
  void TreeViewUI_CreateChildNodes() override;
  // The name in upper case (A to Z).
  bool CollectionCompareItemID(QString& ID) override;
  TVariant GetSortValue() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  // Views with one unit symbol twice: message 8380 with the symbol.
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  // The units frame (TGFrame_FieldDefUnits), except inside a measurement description or
  // with compare information, where the field's own class is the key.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // IQuarloFieldDef
  QString ValueToStorageText(const TVariant& AValue) const override;

 protected:
  TGClass_FieldDef() = default;

 private:
  void InitParameterViews();
  QString PropertyValue(const QString& AName) const;
};

// One column of a field list as the tree form of the name lists offers it.
struct TFieldListItem {
  QString Text;
  QString Descriptor;
  QString Unit;
  qint32 ImageIndex = 0;
  TGClass_FieldDef* Field = nullptr;
};

// What the physical table exchange reads of the database layer's table definition: a list
// with Clear(), Count(), Items(i) and Add(entry), whose entries carry FldName, FldType,
// FldLen, FldOpt, FldBDETyp and PhysIndex.
template <class TTabDef>
concept QuarloPhysicalTabDef = requires(TTabDef& t) {
  t.Clear();
  t.Count();
  t.Items(0)->FldName;
  t.Items(0)->FldBDETyp;
  t.Items(0)->PhysIndex;
};

// The field list seen by the database layer.
class IQuarloFieldDefs {
 public:
  static constexpr const char* IID = "{873E07FF-678E-44A1-AB9B-2040B36EF379}";
  virtual ~IQuarloFieldDefs() = default;
  virtual int Count() const = 0;
  virtual bool HasField(const QString& FieldName) const = 0;
  // std::out_of_range for an index outside the list.
  virtual IQuarloFieldDef* FieldDefByIndex(int AIndex) const = 0;
  virtual IQuarloFieldDef* AppendFieldDef(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                          qint32 APhysicalDataType, qint32 APhysicalIndex) = 0;
};

class TGClass_FieldDefs : public TG_Quarlo, public IQuarloFieldDefs {
  QUARLO_CLASS(TGClass_FieldDefs, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_FieldDef))
 public:
  static constexpr quint16 ClassID = 328;

  int Count() const override { return TG_Quarlo::Count(); }
  TGClass_FieldDef* Field(int Index) const;  // nullptr outside the list

  // Lookups (names compared ignoring A to Z case; first match wins).
  int FindFieldIndex(const QString& FieldName) const;
  bool FindFieldIndex(const QString& AFieldName, int& Index) const;
  TGClass_FieldDef* FindFieldDef(const QString& FieldName) const;
  TGClass_FieldDef* FindFieldDef(const QString& FieldName, int& FldIndex) const;
  int FindTableFieldIndex(const QString& FieldName) const;
  int FindAnyFieldIndex(const QString& FieldName) const;
  TGClass_FieldDef* FindFieldDefByParamId(qint32 AParamId) const;
  // By the plain long name (property 7).
  TGClass_FieldDef* FindFieldDefLong(const QString& FieldLong) const;
  // By the long name in the current language, also with another unit in brackets.
  TGClass_FieldDef* FindFieldLongDynUnits(const QString& FieldLong) const;
  bool HasField(const QString& FieldName) const override { return FindFieldIndex(FieldName) >= 0; }
  bool HasField(const QStringList& Fields) const;
  bool HasField(TQuarloFieldType AFieldType) const;
  QString GetFieldName(int FieldIndex) const;
  QString GetFieldLongName(int FieldIndex) const;
  QString GetFieldDictionaryDesc(const QString& FieldName) const;
  QString GetFieldDictionaryDesc(int FieldIndex) const;
  bool HasDictionaryDesc(const QString& Descriptor) const;
  int GetFirstPrimarySignField() const;
  int GetLastFixedCol() const;
  void RemoveFixedColFlags();
  QString GetOffsetFieldName() const;
  TGClass_FieldDef* FindDepthField() const;
  int FindDepthFieldIndex() const;
  int SAMPLES_GetBestZEndField(bool HasOffsets) const;
  bool HasSameFields(const TGClass_FieldDefs& CompareFields) const;
  bool HasExtendPrMgr_BraskE() const { return HasField(QStringLiteral("PRJ_GEOPOS")); }

  // Adding fields: appended, the new field returned. Lengths and decimals outside a byte
  // and column numbers outside 16 bits raise 1639 before anything is added.
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec, qint64 Cnt,
                             quint32 Opt, const QString& Long, const QString& Dic, const QString& Grp,
                             const QString& Unit, const QString& Fmt, const QString& Def, qint32 APhysicalDataType);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec,
                             qint64 Cnt, quint32 Opt, const QString& Long);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec, qint64 Cnt,
                             quint32 Opt, quint16 Field_LongResID);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec);
  TGClass_FieldDef* AddField(const QString& Name, const QString& Type, qint64 Len, qint64 Dec, const QString& Long);
  TGClass_FieldDef* AddTextFieldDef(const QString& Name, qint64 Len, const QString& Long = {});
  TGClass_FieldDef* AddMemoFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddIntFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddDoubleFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddDateFieldDef(const QString& Name, const QString& Long = {});
  TGClass_FieldDef* AddTimeStampFieldDef(const QString& Name, const QString& Long = {});
  void AddStringFields();
  void AddFieldPrjID();
  void ExtendPrMgr_BraskE();
  void AppendFields(const TGClass_FieldDefs& SourceFields, int AFrom, int ATo, TAppendFieldsOptions AppendOptions,
                    const QString& AppendFieldNamePrefix = {});
  void AppendFields(const TGClass_FieldDefs& SourceFields, TAppendFieldsOptions AppendOptions = 0,
                    const QString& AppendFieldNamePrefix = {});
  void PrepareForHistory(const TGClass_FieldDefs& Source);
  void Split(const TStringList& ASelected, TGClass_FieldDefs& ANotSelected) const;

  // Removing fields.
  void RemoveFieldPrjID();
  void RemoveField(const QString& FieldName);
  void RemoveUniqueIndexes();
  void DeleteByMissingProperty(const QString& AProperty);
  void DeleteByNotInFieldDefs(const TGClass_FieldDefs& FieldDefs);
  void DeleteByNotInFieldList(const TStringList& FieldList);
  void DeleteByNotInIDList(const TGClass_IDList& AIDList);

  // Column numbers.
  void RenumberFieldCnt();
  void SetFieldCnt() { RenumberFieldCnt(); }
  bool FldCntOK() const;
  int GetHighestFieldCnt() const;
  void RenumberFldCntStructureGroups();
  int CheckMaxField(int AMaxField) const;
  int JoinedMemoLength(const QString& FieldName) const;

  // Raises EQuarloError 1887, 1888, 1916 or 1917 when this list does not hold the first
  // BisFeld columns of CompFieldDefs (BisFeld below 1: all of them).
  void CompareFieldDefs(const TGClass_FieldDefs& CompFieldDefs, int BisFeld) const;
  // The names joined by ","; each name (and the table name) must be an SQL name (30041).
  QString GetSQLFieldList(const QString& OptionalTabName = {}) const;
  void GetFieldsWithReservedName(TGClass_FieldDefs& DestinationFields) const;

  // Exchange with the database layer's physical table definition.
  template <QuarloPhysicalTabDef TTabDef>
  void AssignToDFTabDef(TTabDef& Destination) const;
  // The entry at each field's index must exist (std::out_of_range otherwise; the fields
  // before it keep what they took).
  template <QuarloPhysicalTabDef TTabDef>
  void GetPhysDataTypesFromDFTabDef(const TTabDef& DFTabDef);
  template <QuarloPhysicalTabDef TTabDef>
  void AppendFieldsFromDFTabDef(const TTabDef& DFTabDef);

  // IQuarloFieldDefs
  IQuarloFieldDef* FieldDefByIndex(int AIndex) const override;
  IQuarloFieldDef* AppendFieldDef(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                  qint32 APhysicalDataType, qint32 APhysicalIndex) override;

  // Field name lists (string form; AStartField/AEndField -1: first/last field).
  void GetFieldNamesExt(QStringList& AList, TLTO_BuildFieldListOptions AOptions,
                        const QString& ATabDescPrefix = {}, int AStartField = -1, int AEndField = -1) const;
  // The tree form as plain items.
  std::vector<TFieldListItem> GetFieldNameItems(TLTO_BuildFieldListOptions AOptions, const QString& ATabDescPrefix,
                                                int AStartField, int AEndField, qint32 AImageIndex) const;
  // The tree form into a tree-item list (any list with AddFieldItem(text, descriptor, unit,
  // image index, field)).
  template <class TTreeNodeDatas>
    requires requires(TTreeNodeDatas& l) { l.AddFieldItem(QString(), QString(), QString(), 0, nullptr); }
  void GetFieldNamesExt(TTreeNodeDatas& AList, TLTO_BuildFieldListOptions AOptions, const QString& ATabDescPrefix,
                        int AStartField, int AEndField, qint32 AImageIndex) const {
    for (const TFieldListItem& item : GetFieldNameItems(AOptions, ATabDescPrefix, AStartField, AEndField, AImageIndex))
      AList.AddFieldItem(item.Text, item.Descriptor, item.Unit, item.ImageIndex, item.Field);
  }
  // All fields as tree items (image 110), sorted ascending, under AParentNode of ATree.
  template <class TTreeNodeDatas, class TTree, class TTreeNode>
  void AddFieldNamesToTree(TTree* ATree, TTreeNode* AParentNode, TLTO_BuildFieldListOptions AOptions,
                           const QString& APrefix) const {
    auto items = TTreeNodeDatas::CreateRoot();
    GetFieldNamesExt(*items, AOptions, APrefix, -1, -1, 110);
    items->SortUp(true);
    items->AddToTree(ATree, AParentNode);
  }
  void GetDescriptorList(QStringList& AList) const;
  void GetNameDescriptorList(QStringList& AList) const;
  // The number of fields with a dictionary; each descriptor once into List when given.
  int GetDictionaryList(TStringList* List) const;
  void GetTableNames(QStringList& AList) const;
  void GetSameFieldNames(const TGClass_FieldDefs& ACompareFieldDefs, QStringList& AList,
                         const QStringList* AExcludeFields) const;
  void GetFieldNamesByProperty(QStringList& List, const QString& AProperty) const;
  void RenameDotFieldNames();
  void AddFieldNamePrefix(const QString& Prefix);
  void RenameField(const QString& FieldName, const QString& NewFieldName);
  void SetFldLongFromFldName();

  // Units, display decimals (2 without a field at the index) and parameter fields.
  qint32 GetNumericDisplayDecimals(int FieldIndex, qint32 AFieldUnitType, const QString& AUnitSystem) const;
  qint32 GetDatabaseUnitDisplayDecimals(int FieldIndex) const;
  qint32 GetLayoutUnitSystemDisplayDecimals(int FieldIndex) const { return GetDatabaseUnitDisplayDecimals(FieldIndex); }
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  bool HasUnitSystem(const QString& aguid) const;
  void RemoveUnitSystem(const QString& aguid);
  bool HasFieldUnitConvert() const;
  void DetectImportUnits();
  // Raises EQuarloError 30321 for the first field whose name is no valid field name.
  void CheckValidFieldNames() const;
  int DetectUnknownUnitSymbols(QStringList& AProtokoll) const;
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  void SYSTEM_Update(const TGClass_FieldDefs& ASourceFieldDefs);
  void PARAMID_ClearAll();
  qint32 PARAMID_GetHighest() const;
  void PARAMID_Actualize(qint32& ParamID);
  void MES_ResetValueCount();
  bool MES_WithoutValueCount(const TGClass_FieldDefs* OptionalParameters) const;
  int MES_ParamCount() const { return Count(); }
  void MES_ChangeSMPDateField(bool ChangeToTimeStamp);
  void MES_RemoveUnselected();
  void SetIsNegativeAllowedFlag(bool Value);
  bool HasRecodeDictionaries() const;
  void AssignDefaultValues(const TGClass_FieldDefs& SourceFields);
  void ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc);
  void SetDisplayLen(const QString& FieldName, qint32 DisplayLen);
  void SetDateFieldDefToString();
  void PrepareSABISValidateImmediateChange();
  void PrepareForDBCompare();

  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void TreeViewUI_CreateChildNodes() override;

 private:
  TGClass_FieldDef* AppendNew();
  TGClass_FieldDef* AddTyped(const QString& Name, const QString& Long, TQuarloFieldType AType);
  TGClass_FieldDef* AppendCopy(const TGClass_FieldDef* Source);
  TGClass_FieldDef* AppendPhysical(const QString& AName, TQuarloFieldType AFieldType, qint64 ALen,
                                   qint32 APhysicalDataType, qint32 APhysicalIndex);
  // Frees every field for which ADrop answers true.
  template <class TPred>
  void FreeFieldsWhere(TPred ADrop) {
    for (int i = Count() - 1; i >= 0; --i)
      if (ADrop(i, Field(i))) FreeI(Field(i));
  }

 protected:
  TGClass_FieldDefs() = default;
};

template <QuarloPhysicalTabDef TTabDef>
void TGClass_FieldDefs::AssignToDFTabDef(TTabDef& Destination) const {
  using TEntry = std::remove_cvref_t<decltype(*Destination.Items(0))>;
  Destination.Clear();
  for (int i = 0; i < Count(); ++i) {
    const TGClass_FieldDef* f = Field(i);
    TEntry entry;
    entry.FldName = f->Field_Name();
    entry.FldType = f->FieldType();
    entry.FldLen = f->Field_Len();
    entry.FldOpt = decltype(entry.FldOpt)(f->Field_Opt());
    entry.FldBDETyp = decltype(entry.FldBDETyp)(f->PhysicalDataType);
    entry.PhysIndex = f->PhysicalIndex;
    Destination.Add(entry);
  }
}

template <QuarloPhysicalTabDef TTabDef>
void TGClass_FieldDefs::GetPhysDataTypesFromDFTabDef(const TTabDef& DFTabDef) {
  for (int i = 0; i < Count(); ++i) {
    if (i >= DFTabDef.Count()) throw std::out_of_range("physical table definition index out of range");
    const auto* entry = DFTabDef.Items(i);
    TGClass_FieldDef* f = Field(i);
    f->PhysicalDataType = qint32(entry->FldBDETyp);
    f->PhysicalIndex = entry->PhysIndex;
    // The byte length keeps 254 at most for a text column (a 255-wide column fits no text field).
    if (f->Field_Type() == QStringLiteral("C")) f->SetField_Len(entry->FldLen == 255 ? 254 : entry->FldLen);
  }
}

template <QuarloPhysicalTabDef TTabDef>
void TGClass_FieldDefs::AppendFieldsFromDFTabDef(const TTabDef& DFTabDef) {
  for (int i = Count(); i < DFTabDef.Count(); ++i) {
    const auto* entry = DFTabDef.Items(i);
    TGClass_FieldDef* f = AppendPhysical(entry->FldName, entry->FldType, entry->FldLen, qint32(entry->FldBDETyp),
                                         entry->PhysIndex);
    f->SetField_Long(f->Field_Name());
    f->SetField_Cnt(i + 1);
  }
}

// Registers the classes of the tables folder (tables/Quarlo.TableClasses.h).
void RegisterTableClasses();
