// The measurement operations of a record: special codes of parameters without negative
// values, values below the detection limit, work status, edit frame colours, the change
// protocol and the database form of a measurement record.
#include <cmath>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/Ext_math.h"
#include "base/Quarlo.Text.h"
#include "base/NumberText.h"
#include "base/SignRecords.h"
#include "base/SysFormat.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

namespace {
// A number field whose name has its first ":" as the fourth character: a parameter.
bool IsInterpretedParameter(const TGClass_FieldDef& AField) {
  // "abc:x" qualifies; "ab:x" and "abcd:x" do not, and a name without a colon gives -1.
  return AField.Field_Type() == QStringLiteral("N") && AField.Field_Name().indexOf(u':') == 3;
}

// The nearest integer, a half going to the even neighbour.
double RoundHalfEven(double v) { return std::nearbyint(v); }
}  // namespace

// Turns stored parameter values into display text, in place: the raw text is gone afterwards, so
// the record should no longer serve as a source of numbers. Empty values, unknown fields and
// fields that are not parameters stay as they are.
void TGClass_Record::MakeInterpretation(const TGClass_FieldDefs& FieldDefs, TSVO_InterpretationTypes WhatToDo) {
  const auto has = [WhatToDo](TSVO_InterpretationType t) { return (WhatToDo & InterpretationBit(t)) != 0; };
  // The other bits only refine the interpretation; without this one they have no effect.
  if (!has(tsvo_DoInterpret)) return;
  for (TMEMClass_RecordValue* v : MEMValues().List()) {
    if (v->Value.isEmpty()) continue;
    const TGClass_FieldDef* field = FieldDefs.Field(v->FieldIndex);
    if (!field || !IsInterpretedParameter(*field)) continue;
    // The raw text is kept apart because t may already be rounded or carry another decimal
    // separator when the number is read.
    const QString stored = v->Value;
    QString t = stored;
    if (has(tsvo_ReformatDecimals)) t = FormatNumberWidth(t, field->GetLayoutUnitSystemDisplayDecimals());
    if (has(tsvo_ReplaceDecimalDelimiter)) t = DotToDecimalSeparator(t);
    const double number = TextToFloatOrNaN(stored);
    // In a parameter without negative values the sign carries a meaning: either a whole-number
    // code or a value below the detection limit. Codes are tested first. For the rest, -0.05
    // becomes "0.05" with tsvo_NWGToNull, stays "-0.05" with tsvo_KeepNWG and otherwise becomes
    // "<0.05"; tsvo_NWGToNull wins if both are set.
    if (!field->MesParamNegativeAllowed() && !std::isnan(number) && number < 0) {
      // Codes are recognised after rounding, so -98.6 counts as -99. A half goes to the even
      // number: -88.5 is still -88, but -76.5 becomes -76 and is no code.
      const double r = RoundHalfEven(number);
      // With this bit all four codes turn into "0"; without it -66 shows as empty and the others
      // as resource texts.
      const bool toNull = has(tsvo_Make8899ToNull);
      if (r == -77)
        t = toNull ? QStringLiteral("0") : ResStr(QX_MesSpecialResult);
      else if (r == -88)
        t = toNull ? QStringLiteral("0") : ResStr(QX_MesNotTested);
      else if (r == -99)
        t = toNull ? QStringLiteral("0") : ResStr(QX_MesNotDetectable);
      else if (r == -66)
        t = toNull ? QStringLiteral("0") : QString();
      else if (has(tsvo_NWGToNull))
        t = t.mid(t.indexOf(u'-') + 1);
      else if (!has(tsvo_KeepNWG))
        t.replace(u'-', u'<');
    }
    v->Value = t;
    if (const TMEMClass_MesValueExtension* ext = v->MesValExt()) {
      const QString mesChar = ext->MesChar();
      // Only these two signs are put in front, as ">12.5"; a value below the limit already got its
      // "<" from the minus sign.
      if (mesChar.startsWith(u'>') || mesChar.startsWith(u'+')) v->Value = mesChar + t;
    }
  }
}

// Prepares loaded values for MakeInterpretation by moving the below sign from the extension into
// the number: "0.05" with a below character becomes "-0.05", which is later shown as "<0.05". It
// covers all number fields, not just parameters.
void TGClass_Record::MakeMesLoadInterpretation(const TGClass_FieldDefs& AFieldDefs) {
  for (TMEMClass_RecordValue* v : MEMValues().List()) {
    if (v->Value.isEmpty()) continue;
    const TGClass_FieldDef* field = AFieldDefs.Field(v->FieldIndex);
    if (!field || field->Field_Type() != QStringLiteral("N")) continue;
    if (field->EditExponent()) {
      const double number = TextToFloatOrNaN(v->Value);
      // A text that gives no finite number is kept as it was loaded. The sign is added after this
      // step, since the rewriting replaces the whole text.
      if (std::isfinite(number)) v->Value = FloatToStrExponentDot(number);
    }
    const TMEMClass_MesValueExtension* ext = v->MesValExt();
    // The test for an existing minus keeps a second run from adding another one.
    if (!field->MesParamNegativeAllowed() && ext && ext->HasBelowChar() && !v->Value.startsWith(u'-'))
      v->Value.prepend(u'-');
  }
}

QString TGClass_Record::MES_GetMasterRecordKey() const { return GetValue(FindFieldIndex(QStringLiteral("PARSMPID"))); }

void TGClass_Record::MES_SetINVTYPEFromID() { SetValue(1, RecordIdCodePart(GetValue(0))); }

// Compares exactly and knows only -88 and -99, unlike MES_GetSymbolString, which rounds first:
// -88.4 has a symbol text but is no field symbol here. A text that is no number gives NaN and so
// false.
bool TGClass_Record::MES_IsFieldSymbol(const QString& FieldContent) {
  const double v = TextToFloatOrNaN(FieldContent);
  return v == -88 || v == -99;
}

// Besides the two codes, values that round to 0 have a text too, which includes 0.5 by the
// rounding to even. An empty result means the value has no symbol.
QString TGClass_Record::MES_GetSymbolString(double Value) {
  if (!std::isfinite(Value)) return {};
  const double r = RoundHalfEven(Value);
  if (r == -99) return ResStr(QX_MesNotDetectable);
  if (r == -88) return ResStr(QX_MesNotTested);
  if (r == 0) return ResStr(QX_MesNotAnalysed);
  return {};
}

bool TGClass_Record::MES_IsLabCreated(int FieldIndex) const {
  const TMEMClass_MesValueExtension* ext = GetValueExtRead(FieldIndex);
  return ext && !ext->CreateUser().isEmpty();
}

// A value without an extension has condition 0, and MES_LowestValueCondition does not count it at
// all.
qint32 TGClass_Record::MES_ValueCondition(int FieldIndex) const {
  const TMEMClass_MesValueExtension* ext = GetValueExtRead(FieldIndex);
  return ext ? StrToIntOrZero(ext->MesCond()) : 0;
}

qint32 TGClass_Record::MES_LowestValueCondition() const {
  // 99 stands for "none found yet". Conditions 3 and 2 give 2; a record without a readable
  // condition gives 1, and so does one whose lowest condition is 99 or more.
  qint32 lowest = 99;
  for (const TMEMClass_RecordValue* v : MEMValues().List()) {
    const TMEMClass_MesValueExtension* ext = v->MesValExt();
    qint32 condition = 0;
    if (ext && TryStrToIntText(ext->MesCond(), condition)) lowest = std::min(lowest, condition);
  }
  return lowest == 99 ? 1 : lowest;
}

void TGClass_Record::MES_ValueSetEditInfo(int FieldIndex) {
  TMEMClass_MesValueExtension* ext = GetValueExtWrite(FieldIndex);
  if (!ext) return;
  ext->SetEditDate(Now());
  ext->SetEditUser(GetWindowsUserName());
  ext->SetMesCond(QStringLiteral("2"));
}

// Reports whether at least one condition really changed. Fields before ParameterStart and empty
// values are passed over.
bool TGClass_Record::MES_SetValueCondition(const TGClass_IDList& Fields, int ParameterStart, qint32 Condition) {
  bool changed = false;
  const QString text = QString::number(Condition);
  for (qsizetype i = 0; i < Fields.Count(); ++i) {
    const int field = int(Fields.GetID(i));
    if (field < ParameterStart) continue;
    const QString value = GetValue(field);
    if (value.isEmpty()) continue;
    // A value of -77 takes only condition 5 or one below 2; for 2, 3, 4 or 6 it keeps the
    // condition it has.
    if (NumberTextEquals(value, -77) && Condition >= 2 && Condition != 5) continue;
    TMEMClass_MesValueExtension* ext = GetValueExtWrite(field);
    if (ext && AnsiCompareText(ext->MesCond(), text) != 0) {
      ext->SetMesCond(text);
      changed = true;
    }
  }
  return changed;
}

// False means no special frame, and AColor is then left untouched, so the caller must test the
// result. A missing field definition counts as not allowing negative values.
bool TGClass_Record::MES_EditFrameColor(const TGClass_FieldDef* FieldDef, int FieldIndex, TColorRef& AColor) const {
  bool ok = false;
  const double number = GetValueReal(FieldIndex, ok);
  if (!ok) return false;
  const bool negativeAllowed = FieldDef && FieldDef->MesParamNegativeAllowed();
  // Where the sign has no special meaning the measurement character decides: 0.05 with "<" is
  // blue, with ">" magenta. -77 is treated this way too, although it is negative.
  if (CompareFloatNaN(number, 0) >= 0 || negativeAllowed || number == -77) {
    const TMEMClass_MesValueExtension* ext = GetValueExtRead(FieldIndex);
    if (!ext) return false;
    if (ext->MesChar() == QStringLiteral("<")) {
      AColor = RGBColor(0, 0, 255);
      return true;
    }
    if (ext->MesChar() == QStringLiteral(">")) {
      AColor = RGBColor(255, 0, 255);
      return true;
    }
    return false;
  }
  // What remains is a negative value in a parameter that allows none, such as -0.05 or -99; it
  // gets the same blue as "<".
  AColor = RGBColor(0, 0, 255);
  return true;
}

// Call it on the edited record with the state before the edit. The loop runs over the values
// present now, so a value that exists only in the original gets no entry. The time is taken once,
// which gives all entries of one call the same stamp.
void TGClass_Record::MES_ChangeProtocol(const TGClass_Record* OriginalRecord, const QString& UserName) {
  const QString stamp = FormatDateTime(QStringLiteral("c"), Now());
  for (TMEMClass_RecordValue* v : MEMValues().List()) {
    const TGClass_FieldDef* field = HasFieldDef(v->FieldIndex);
    if (!field || field->WithoutChangeProtocol()) continue;
    // Presence decides, not content: an original value with empty text leads to a "replaced"
    // entry. Without an original record everything counts as inserted.
    const bool hadValue = OriginalRecord && OriginalRecord->MEMValues().GetRecordValue(v->FieldIndex);
    if (!hadValue) {
      // An inserted value starts its protocol afresh, replacing any comment; a replaced value
      // appends a line below the earlier ones.
      v->MesValueExtensionNeed()->SetMesComment(ResStrFmt(QX_MesValueInserted, {v->Value, UserName, stamp}));
      continue;
    }
    const QString old = OriginalRecord->GetValue(v->FieldIndex);
    // The comparison ignores case, so "abc" to "ABC" is not recorded. It comes before the
    // extension is requested, so unchanged values do not gain one.
    if (AnsiCompareText(old, v->Value) == 0) continue;
    TMEMClass_MesValueExtension* ext = v->MesValueExtensionNeed();
    const QString line = ResStrFmt(QX_MesValueReplaced, {old, v->Value, UserName, stamp});
    const QString comment = ext->MesComment();
    ext->SetMesComment(comment.isEmpty() ? line : comment + QStringLiteral("\r\n") + line);
  }
}

// An entry with an empty text counts as data as well.
bool TGClass_Record::MES_HasData(int ParameterStart) const {
  for (const TMEMClass_RecordValue* v : MEMValues().List())
    if (v->FieldIndex >= ParameterStart) return true;
  return false;
}

// The database form lacks fields 6 and 7, so later fields move down by two: 8 becomes 6 and 9
// becomes 7. The two must be emptied before the shift, because an entry left at 6 or 7 would land
// on 4 or 5, and AssignToDFRecord raises an error when two entries share an index.
void TGClass_Record::MES_MapMemoryToDatabaseRecord(TGClass_Record& SourceRecord) {
  AssignClass(&SourceRecord);
  SetValue(6, QString());
  SetValue(7, QString());
  for (TMEMClass_RecordValue* v : MEMValues().List())
    if (v->FieldIndex > 5) v->FieldIndex = quint16(v->FieldIndex - 2);
}
