/*
 * Turns a field definition into a numbered list of strings and back, and compares two definitions
 * for several purposes. The position in the list is the value number of the record, so
 * CommonValues, FieldDFRecordValues and SetFieldFromDFRecordValues must keep the same order. Both
 * ways of reading a record collect values 0 to 17 and end in SetFieldFromDFRecordValues, where the
 * checks are made. The comparison functions only read the two definitions; they differ in which
 * properties they count.
 */
#include "tables/Quarlo.FieldRecordForm.h"

#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

namespace {

inline constexpr quint16 kMsgTimestamp = 5186;

// Lets a short row be read like a full one: a value past the end is empty. ANumber must not be
// negative.
QString Value(const QStringList& AValues, int ANumber) {
  return ANumber < AValues.size() ? AValues[ANumber] : QString();
}

// Text that is not a whole number gives 0, as does an empty value: " 12 " reads as 12, "12.5" as
// 0.
qint64 IntValue(const QStringList& AValues, int ANumber) {
  bool ok = false;
  const qint64 v = Value(AValues, ANumber).trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

// Values 1 to 12, shared by both forms (value 5 as given).
QStringList CommonValues(const TGClass_FieldDef& F, const QString& AKey, qint64 ACount) {
  // Index 0 is the key and index 12 the default, and the reader takes each value by the same
  // index. An entry inserted in the middle would shift all later values, including 13 to 17 of the
  // measurement form.
  return {AKey,
          F.Field_Name(),
          F.Field_Type(),
          QString::number(F.Field_Len()),
          QString::number(F.Field_Dec()),
          QString::number(ACount),
          QString::number(F.Field_Opt()),
          F.Field_Long(),
          F.Field_Dic(),
          F.Field_Grp(),
          F.Field_Unit(),
          F.Field_Fmt(),
          F.Field_Def()};
}

}  // namespace

QStringList FieldDFRecordValues(const TGClass_FieldDef& AField, const QString& DataTypeDesc) {
  QStringList values = CommonValues(AField, AField.GetParamDesc(DataTypeDesc), AField.Field_Cnt());
  // Continues at index 13 with Field_Dtl and ends at index 17 with Field_Prp.
  values << AField.Field_Dtl() << AField.Field_Met() << AField.Field_Lab() << AField.Field_Com()
         << AField.Field_Prp();
  return values;
}

QStringList FieldDFRecordLocStrsValues(const TGClass_FieldDef& AField, const QString& TableDesc) {
  // The count is widened before the addition, so the largest int cannot overflow. A Field_Cnt of 4
  // is written as "5"; SetFieldFromDFRecordValues does not subtract the 1 again, as it reads the
  // measurement form.
  return CommonValues(AField, TableDesc, qint64(AField.Field_Cnt()) + 1);
}

// Fills the field in place. When one of the checks raises, the values set up to then remain, so a
// caller should not go on using the field after an error.
void SetFieldFromDFRecordValues(TGClass_FieldDef& AField, const QStringList& AValues, bool ASetCurrentCaption) {
  // The name is cut to 10 characters before it is checked, so the check sees exactly the name that
  // will be used.
  AField.SetField_Name(Value(AValues, 1).left(10));
  // The name comes from a database row and ends up in SQL text.
  AField.CheckValidFieldName();
  // A row without a type letter is damaged: a blank letter is refused by the check below.
  const QString type = Value(AValues, 2);
  AField.SetField_Type(type.isEmpty() ? QStringLiteral(" ") : type.left(1));
  AField.SetField_Len(IntValue(AValues, 3));
  AField.SetField_Dec(IntValue(AValues, 4));
  AField.SetField_Cnt(IntValue(AValues, 5));
  // Read as 64 bits and then cast, so that an option value with the top bit set, such as
  // 2147483648, arrives whole; a signed 32-bit reading would fail.
  AField.SetField_Opt(quint32(IntValue(AValues, 6)));
  const QString caption = Value(AValues, 7);
  // The caption always goes into the automatic entry. The entry of the current user language is
  // changed only on request: SetFromRecord asks for it, SetFromDFRecord does not.
  if (TGClass_LocalizeStrings* captions = AField.Field_LongLocalizeStrings()) {
    captions->SetString(gstr_automatic, caption);
    if (ASetCurrentCaption) captions->SetString(UserLanguage, caption);
  }
  // Cutting comes before trimming, so leading blanks use up places: two blanks followed by
  // "ABCDEFGH" leave "ABCDEF".
  AField.SetField_Dic(Value(AValues, 8).left(8).trimmed());
  AField.SetField_Grp(Value(AValues, 9).left(3).trimmed());
  AField.SetField_Unit(Value(AValues, 10).trimmed());
  AField.SetField_Fmt(Value(AValues, 11).trimmed());
  AField.SetField_Def(Value(AValues, 12).trimmed());
  AField.SetField_Dtl(Value(AValues, 13).trimmed());
  AField.SetField_Met(Value(AValues, 14).trimmed());
  AField.SetField_Lab(Value(AValues, 15).trimmed());
  AField.SetField_Com(Value(AValues, 16).trimmed());
  AField.SetField_Prp(Value(AValues, 17).trimmed());
  // Runs after the type, length and decimals are all set, so that it judges the finished
  // combination and not a half-filled field.
  AField.CheckBasicProperties();
  AField.SetDefaultDoubleFormat();
}

void SetFromRecord(TGClass_FieldDef& AField, const IQuarloRecord& ARecord) {
  QStringList values;
  // Value 0, the key, is collected only to keep index and value number equal; the setter starts at
  // 1.
  for (int k = 0; k <= 17; ++k) values << ARecord.GetValue(k);
  SetFieldFromDFRecordValues(AField, values, true);
}

// Length counts for text only: a text field of 10 against 20 needs an update, a double field of 8
// against 10 does not.
bool DB_FieldNeedsUpdate(const TGClass_FieldDef& AField, const TGClass_FieldDef& ASysFieldDef) {
  if (AField.FieldType() != ASysFieldDef.FieldType()) return true;
  return AField.FieldType() == quardft_Text && AField.Field_Len() != ASysFieldDef.Field_Len();
}

// Tells whether the stored field can take over the system's definition by widening. Text 10 to 20
// is allowed, 20 to 10 is not; a double of length 8 with 2 decimals cannot become length 10 with 1
// decimal, as both must be at least as large. Pairs without a rule give false, even equal ones
// such as Date to Date, so false does not mean that the types differ.
bool DB_CanUpdateField(const TGClass_FieldDef& AField, const TGClass_FieldDef& ASysFieldDef) {
  const TQuarloFieldType db = AField.FieldType(), sys = ASysFieldDef.FieldType();
  if (db == quardft_Text && sys == quardft_Text) return ASysFieldDef.Field_Len() >= AField.Field_Len();
  if (db == quardft_Int && sys == quardft_Double) return true;
  if (db == quardft_Int && sys == quardft_Int) return ASysFieldDef.Field_Len() >= AField.Field_Len();
  if (db == quardft_Double && sys == quardft_Double)
    return ASysFieldDef.Field_Len() >= AField.Field_Len() && ASysFieldDef.Field_Dec() >= AField.Field_Dec();
  if (db == quardft_Date && sys == quardft_TimeStamp) return true;
  // Goes by the type letter and compares no lengths, so a numeric field may become text of any
  // length.
  if (sys == quardft_Text && AField.Field_Type() == QStringLiteral("N")) return true;
  if (sys == quardft_Memo && db == quardft_Text) return true;
  return false;
}

// Stricter than DB_FieldNeedsUpdate: a changed caption, unit or option is enough. The name,
// Field_Cnt and the values 13 to 17 of the record form are not compared.
bool DB_FieldNeedsStructureUpdate(const TGClass_FieldDef& AField, const TGClass_FieldDef& S) {
  const TGClass_FieldDef& F = AField;
  return F.FieldType() != S.FieldType() || F.Field_Len() != S.Field_Len() || F.Field_Dec() != S.Field_Dec() ||
         F.Field_Opt() != S.Field_Opt() || F.Field_Long() != S.Field_Long() || F.Field_Dic() != S.Field_Dic() ||
         F.Field_Grp() != S.Field_Grp() || F.Field_Unit() != S.Field_Unit() || F.Field_Fmt() != S.Field_Fmt() ||
         F.Field_Def() != S.Field_Def();
}

bool LaboratoryFunctionOn() {
  // Either step may be missing; both cases count as off.
  const TGClass_QuarloConfig* config = QuarloConfig();
  const TGClass_QuarloConfigSpecialFunctions* special = config ? config->ConfigSpecialFunctions() : nullptr;
  return special && special->LaborSolution;
}

bool MES_DiffSysConfig(const TGClass_FieldDef& AField, const TGClass_FieldDef& SysParam) {
  return MES_DiffSysConfig(AField, SysParam, LaboratoryFunctionOn());
}

// Compares property by property and stops at the first difference. Whether length, unit, format or
// dictionary counts is asked of F alone, so a difference in a property that F does not use is
// ignored.
bool MES_DiffSysConfig(const TGClass_FieldDef& F, const TGClass_FieldDef& S, bool ALaboratoryFunction) {
  const bool isDouble = F.FieldType() == quardft_Double;
  const bool isText = F.FieldType() == quardft_Text;
  if (F.Field_Type() != S.Field_Type()) return true;
  if (F.Field_Len_Used() && F.Field_Len() != S.Field_Len()) return true;
  // From here on both fields have the same type, so isDouble and isText, taken from F, hold for S
  // as well.
  if (F.FieldType() != S.FieldType()) return true;
  if (isDouble && F.MesParamNegativeAllowed() != S.MesParamNegativeAllowed()) return true;
  if (F.Field_Unit_Used() && F.Field_Unit() != S.Field_Unit()) return true;
  if (F.Field_Long() != S.Field_Long()) return true;
  if (F.Field_Fmt_Used() && F.Field_Fmt() != S.Field_Fmt()) return true;
  if (F.Field_Def() != S.Field_Def()) return true;
  if (F.IsRequired() != S.IsRequired() || F.IsReadOnly() != S.IsReadOnly()) return true;
  if (isDouble && F.EditExponent() != S.EditExponent()) return true;
  if (isText && F.EditOnceSetting() != S.EditOnceSetting()) return true;
  if (F.MesParamLastValueDefault() != S.MesParamLastValueDefault() || F.IsLastFixedCol() != S.IsLastFixedCol())
    return true;
  if (F.Field_Dic_Used() && (F.Field_Dic() != S.Field_Dic() || F.DictionaryInputType() != S.DictionaryInputType()))
    return true;
  if (isDouble && (F.IsMesParamOffset() != S.IsMesParamOffset() || F.MesParamInorganic() != S.MesParamInorganic()))
    return true;
  if ((isText || F.FieldType() == quardft_Memo) &&
      (F.IsEventField_DatTypDesc() != S.IsEventField_DatTypDesc() || F.IsEventField_Param() != S.IsEventField_Param()))
    return true;
  if (F.FieldType() == quardft_Int && F.IsEventField_RecordID() != S.IsEventField_RecordID()) return true;
  if (F.WithoutChangeProtocol() != S.WithoutChangeProtocol()) return true;
  // These five texts count only with the laboratory function on; otherwise a difference in them
  // goes unreported.
  if (ALaboratoryFunction &&
      (F.Field_Lab() != S.Field_Lab() || F.Field_Met() != S.Field_Met() || F.Field_Dtl() != S.Field_Dtl() ||
       F.Field_Prp() != S.Field_Prp() || F.Field_Com() != S.Field_Com()))
    return true;
  return false;
}

// The type letters must be equal; beyond that only the letters C and N have limits, and other
// letters pass at once.
bool CanAssignData(const TGClass_FieldDef& AField, const TGClass_FieldDef& ASourceFieldDef) {
  if (AField.Field_Type() != ASourceFieldDef.Field_Type()) return false;
  const QChar t = AField.Field_TypeC();
  if (t == u'C' && AField.Field_Len() < ASourceFieldDef.Field_Len()) return false;
  if (t == u'N') {
    // Only the loss of all decimals is refused: a target with 2 decimals accepts a source with 4,
    // a target with 0 does not.
    if (AField.Field_Dec() == 0 && ASourceFieldDef.Field_Dec() > 0) return false;
    // A target of length 4 accepts a source of length 5 but refuses one of 6; from length 5 on the
    // target accepts any source length.
    if (AField.Field_Len() <= 4 && ASourceFieldDef.Field_Len() > 5) return false;
  }
  return true;
}

void MES_SMPDateToTimeStamp(TGClass_FieldDef& AField) {
  AField.SetFieldTypeType(quardft_TimeStamp);
  if (TGClass_LocalizeStrings* captions = AField.Field_LongLocalizeStrings())
    for (int language = gstr_german; language <= gstr_lithuanian; ++language)
      captions->SetString(TResourceLanguage(language), ResStrLang(kMsgTimestamp, TResourceLanguage(language)));
}
