// Value conversion of tables: the values of every field with a unit into a unit system or
// from a source table's units, display interpretation, recoding of input codes and the
// one-parameter formula.
#include <QRegularExpression>

#include "base/NumberText.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Table.h"

namespace {
// Holds the one recoder shared by the setter and RecodeInputCodes. As a static inside the function
// it is constructed on first use, so it may be set during the start-up of other units.
TInputCodeRecoder& Recoder() {
  static TInputCodeRecoder recoder;
  return recoder;
}

// A value that the conversion may touch: a number, and not a no-value marker in a field
// that allows no negative values.
bool ConvertibleValue(const QString& AText, bool ANegativeAllowed, double& AValue) {
  // The output is assigned before the checks, so callers may use it only when the function returns
  // true.
  bool valid = false;
  AValue = TextToFloatValid(AText, valid);
  if (!valid) return false;
  return ANegativeAllowed || !IsNoValueMarkerNumber(AText);
}

// The decimals are fixed in both cases; the flag only selects between the localized form and the
// one with a dot.
QString FixedText(double AValue, int ADecimals, bool ALocalize) {
  return ALocalize ? FloatToStrFixed(AValue, ADecimals) : FloatToStrFixedDot(AValue, ADecimals);
}
}  // namespace

// Replaces the recoder for the whole process. Passing an empty function switches the recoding off,
// because RecodeInputCodes returns early without one.
void SetInputCodeRecoder(TInputCodeRecoder ARecoder) { Recoder() = std::move(ARecoder); }

// Works in two ways. With an empty unit system and the format option, values keep their unit and
// are only rewritten with the display decimals. In all other cases they are transformed into the
// given system. Options of 3 mean formatted and localized; 2 alone has no effect on the text,
// since localizing applies to formatted values only.
void TGClass_Table::UNITSYSTEM_ConvertValues(const QString& AUnitSystem, TConvertValuesOptions AConvertValuesOptions) {
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  const bool format = (AConvertValuesOptions & ConvertValuesBit(usccvop_FormatValues)) != 0;
  const bool localize = (AConvertValuesOptions & ConvertValuesBit(usccvop_LocalizeDecimalSeparator)) != 0;
  for (int f = 0; f < fields->Count(); ++f) {
    const TGClass_FieldDef* field = fields->Field(f);
    const bool negative = field->MesParamNegativeAllowed();
    if (AUnitSystem.isEmpty() && format) {
      if (!field->HasValidUnit()) continue;
      const int decimals = field->GetNumericDisplayDecimals(FieldUnitSystemUnit, QString());
      for (int r = 0; r < RecordCount(); ++r) {
        TGClass_Record* record = GetRecord(r);
        double v = 0;
        if (!ConvertibleValue(record->GetValue(f), negative, v)) continue;
        record->SetValue(f, FixedText(v, decimals, localize));
      }
      continue;
    }
    TFieldUnitTransform transform;
    // A field that needs no conversion is left wholly untouched, so its values are not formatted
    // in this branch either.
    if (!field->NeedFromBasicUnitConvert(FieldUnitSystemUnit, AUnitSystem, transform)) continue;
    const int decimals = field->GetNumericDisplayDecimals(FieldUnitSystemUnit, AUnitSystem);
    for (int r = 0; r < RecordCount(); ++r) {
      TGClass_Record* record = GetRecord(r);
      double v = 0;
      if (!ConvertibleValue(record->GetValue(f), negative, v)) continue;
      const double t = transform.Transform(v);
      // The text is overwritten while the field definition stays as it was, so a second call would
      // transform the converted values again. Without formatting the number is written with a dot
      // and not cut to the display decimals.
      record->SetValue(f, format ? FixedText(t, decimals, localize) : FloatToStrGeneralDot(t));
    }
  }
}

// Changes the source table, not this one: its values are brought to the units that fields of the
// same name have here. Fields without a namesake, or without a valid unit on either side, keep
// their values. The source's field definitions keep their old units, so the call must not be
// repeated on the same data.
void TGClass_Table::UNITSYSTEM_ConvertSourceValues(TGClass_Table* ASourceTable) const {
  if (!ASourceTable) return;
  TGClass_GUnitSystem* units = GlobalUnitSystem();
  if (!units) return;
  const TGClass_FieldDefs* source = ASourceTable->GetTableStructure()->FieldDefs();
  const TGClass_FieldDefs* own = GetTableStructure()->FieldDefs();
  for (int f = 0; f < source->Count(); ++f) {
    const TGClass_FieldDef* sourceField = source->Field(f);
    if (!sourceField->HasValidUnit()) continue;
    const TGClass_FieldDef* namesake = own->FindFieldDef(sourceField->Field_Name());
    if (!namesake || !namesake->HasValidUnit()) continue;
    std::unique_ptr<TAffineConstant> constant;
    if (!units->NeedTransformation(sourceField->Field_Unit(), namesake->Field_Unit(), constant) || !constant) continue;
    const bool negative = sourceField->MesParamNegativeAllowed();
    for (int r = 0; r < ASourceTable->RecordCount(); ++r) {
      TGClass_Record* record = ASourceTable->GetRecord(r);
      double v = 0;
      if (!ConvertibleValue(record->GetValue(f), negative, v)) continue;
      // The offset is added before the factor is applied. With offset -32 and factor 5/9, a value
      // of 212 becomes 180 * 5/9 = 100.
      record->SetValue(f, FloatToStrGeneralDot((v + constant->Offset()) * constant->Factor()));
    }
  }
}

void TGClass_Table::MakeInterpretation(TSVO_InterpretationTypes AWhatToDo) {
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  for (int r = 0; r < RecordCount(); ++r) GetRecord(r)->MakeInterpretation(*fields, AWhatToDo);
}

void TGClass_Table::MakeMesLoadInterpretation() {
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  for (int r = 0; r < RecordCount(); ++r) GetRecord(r)->MakeMesLoadInterpretation(*fields);
}

void TGClass_Table::RecodeInputCodes() {
  const TGClass_FieldDefs* fields = GetTableStructure()->FieldDefs();
  const TInputCodeRecoder& recoder = Recoder();
  // Leaves before walking the records when no recoder is set or no field has a dictionary that
  // recodes.
  if (!recoder || !fields->HasRecodeDictionaries()) return;
  for (int r = 0; r < RecordCount(); ++r) {
    TGClass_Record* record = GetRecord(r);
    // Only records in the update state are recoded; all others keep their codes.
    if (record->RecordState() != trst_update) continue;
    // The first two columns are never recoded, whatever their dictionaries say.
    for (int f = 2; f < fields->Count(); ++f) {
      const QString value = record->GetValue(f);
      if (value.isEmpty()) continue;
      const TGClass_FieldDef* field = fields->Field(f);
      const TGClass_Dictionary* dictionary = DICT_GetDictionary(*field);
      if (!dictionary || !dictionary->Description() || !dictionary->Description()->UseRecode()) continue;
      record->SetValue(f, recoder(value, field->Field_Dic(), GetTableStructure()->IsSEPCompatible(f),
                                 GetTableStructure()->GetSEPDefWB(f)));
    }
  }
}

// Puts each record's value into the formula as text, evaluates it and writes the result back to
// the same field. With "$PARAM$*2" a value of 5 gives "5*2" and is stored as 10. A formula without
// the placeholder gives every record the same result.
void TGClass_Table::CalculateSimpleParamFormel(const QString& AFormel, int AParamField) {
  if (AFormel.isEmpty()) return;
  // The dollar signs are escaped because a bare one means the end of the text in a regular
  // expression. Static, so the pattern is built once.
  static const QRegularExpression param(QStringLiteral("\\$PARAM\\$"), QRegularExpression::CaseInsensitiveOption);
  for (int r = 0; r < RecordCount(); ++r) {
    TGClass_Record* record = GetRecord(r);
    QString expression = AFormel;
    expression.replace(param, record->GetValue(AParamField));
    double value = 0;
    // If the expression cannot be evaluated, the field keeps its old value.
    if (CalculateFormelValue(expression, value)) record->SetValue(AParamField, FloatToStrGeneralDot(value));
  }
}
