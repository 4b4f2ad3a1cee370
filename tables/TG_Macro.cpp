/*
 * Turns a text with $...$ parameters into a finished formula, output text or selection condition.
 * PrepareMacroParameters cuts the text into parameters, the caller supplies their meaning and
 * values through SetParsingInfo and SetValueInfo, FormatValues derives the final values, and
 * BuildFinalMacro puts them into the text. The steps must run in that order, because each reads
 * what the one before has stored. The macro type decides how a value enters: as a number, as plain
 * text, or as a field of a selection record. A list of macros runs the same steps over its members
 * and can drop those whose parameters have a given state or type.
 */
#include "tables/TG_Macro.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

#include "base/NumberText.h"
#include "base/Quarlo.TextMacros.h"
#include "dictionaries/TG_Dictionary.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/Quarlo.FieldDictionaryInput.h"
#include "tables/TG_Selection.h"

namespace {
// The text between the first "(" and the next ")" of Format; empty without them.
QString BracketText(const QString& Format) {
  // "D(1,5)" gives "1,5". The first closing bracket ends the text, so nested brackets are not
  // supported: "D(a(b))" gives "a(b".
  const qsizetype open = Format.indexOf(QLatin1Char('('));
  if (open < 0) return {};
  const qsizetype close = Format.indexOf(QLatin1Char(')'), open + 1);
  if (close < 0) return {};
  return Format.mid(open + 1, close - open - 1);
}

bool IsNoValueMarker(double Value) { return Value == -66 || Value == -77 || Value == -88 || Value == -99; }

// A comma is read as the decimal sign, so "1,234" is 1.234. The result may be used only when Valid
// is set.
double DotNumber(const QString& Text, bool& Valid) {
  QString t = Text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return TextToFloatValid(t, Valid);
}
}  // namespace

bool IsMacroNumberToken(const QString& Text) {
  // Accepts "5", "5.", ",5", "-1.5" and "2e-3". Rejects an empty text, a lone ".", "<0.5", "1 000"
  // and "1+2", so nothing that passes can bring an operator or a name into a formula.
  static const QRegularExpression number(
      QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)(?:[eE][+-]?[0-9]+)?$"));
  return number.match(Text.trimmed()).hasMatch();
}

QString MacroTextLiteral(const QString& Text) {
  QString value = Text;
  value.replace(QLatin1Char('\''), SelectionApostrophe);
  return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// --- TGClass_MacroParameter

TGClass_Macro* TGClass_MacroParameter::OwnerMacro() const {
  // The direct parent is the parameter list, and the macro is the parent of that list. The result
  // is nullptr for a parameter in no list or in a list that belongs to no macro.
  TG_Quarlo* list = ParentQuarlo;
  return list ? dynamic_cast<TGClass_Macro*>(list->ParentQuarlo) : nullptr;
}

TMacroType TGClass_MacroParameter::OwnerMacroType() const {
  const TGClass_Macro* macro = OwnerMacro();
  // A parameter without a macro is treated as numeric, so its value must pass the number check in
  // FormatValue.
  return macro ? macro->MacroType() : mpmact_Numeric;
}

bool TGClass_MacroParameter::ShownOnlyMacro() const {
  const TGClass_Macro* macro = OwnerMacro();
  return macro && macro->ShownOnly;
}

bool TGClass_MacroParameter::IsTextParameter() const {
  const TGClass_FieldDef* def = ParameterDef();
  return def && !def->Field_Type().isEmpty() && def->IsTextMemo();
}

// Only the first character counts, and only as a capital. An empty or unknown format leaves the
// parameter format as it was. The text in brackets, such as the factor of "B(0.5)", stays in
// Format and is read when the value is formatted.
void TGClass_MacroParameter::ParseFormatSettings() {
  if (Format().isEmpty()) return;
  switch (Format().at(0).unicode()) {
    case 'B': SetParameterFormat(mpfmt_CalcDetectionLimit); break;
    case 'D': SetParameterFormat(mpfmt_UseDefaultValue); break;
    case 'M': SetParameterFormat(mpfmt_CalcMean); break;
    case 'O': SetParameterFormat(mpfmt_OriginalValue); break;
    case 'R': SetParameterFormat(mpfmt_DictionaryRecode); break;
    default: break;
  }
}

// Format and surrounding texts are not compared, so two parameters that differ only in these
// receive the same value and each formats it in its own way.
bool TGClass_MacroParameter::IsSameMacroParameter(const TGClass_MacroParameter* MacroParameter) const {
  return MacroParameter && Parameter().compare(MacroParameter->Parameter(), Qt::CaseInsensitive) == 0 &&
         RecordCondition().compare(MacroParameter->RecordCondition(), Qt::CaseInsensitive) == 0;
}

// The contents are copied into the parameter's own definition. A null source keeps the present
// definition, and the cast is needed because AssignClass takes a non-const pointer.
void TGClass_MacroParameter::SetParameterDefFrom(const TGClass_FieldDef* Source) {
  if (!Source || Source == ParameterDef()) return;
  ParameterDef()->AssignClass(const_cast<TGClass_FieldDef*>(Source));
}

// Takes over what the parameter refers to, but no value. Relation, format and surrounding texts
// remain this parameter's own, since they come from its place in the macro text.
void TGClass_MacroParameter::SetParsingInfo(const TGClass_MacroParameter* P) {
  if (!P || P == this) return;
  SetParameterType(P->ParameterType());
  SetParameterState(P->ParameterState());
  SetParameterDefFrom(P->ParameterDef());
  SetParameterIndex(P->ParameterIndex());
  SetStatisticType(P->StatisticType());
  SetQuarloObjectTableName(P->QuarloObjectTableName());
  SetQuarloObjectFieldName(P->QuarloObjectFieldName());
  SetDataTypeDescriptor(P->DataTypeDescriptor());
}

// Copies the raw value and not the final one, so FormatValue has to run afterwards.
// BelowDetectionValue is not copied either; TreatDetectionLimit derives it from the value.
void TGClass_MacroParameter::SetValueInfo(const TGClass_MacroParameter* P) {
  if (!P || P == this) return;
  SetParameterType(P->ParameterType());
  SetParameterState(P->ParameterState());
  SetRecordValue(P->RecordValue());
  SetBelowDetectionLimit(P->BelowDetectionLimit());
  SetParameterDefFrom(P->ParameterDef());
}

// Leaves the below-detection flag of an earlier value in place; SetRecordValueFromValue sets both
// together.
void TGClass_MacroParameter::SetRecordValueFromString(const QString& Value) {
  SetRecordValue(Value);
  UpdateParameterState();
}

void TGClass_MacroParameter::SetRecordValueFromValue(const QString& Value, bool ABelowDetectionLimit) {
  SetRecordValue(Value);
  SetBelowDetectionLimit(ABelowDetectionLimit);
  UpdateParameterState();
}

// Only a text of length zero is empty. A blank counts as a record value here and is turned down
// later by the number check of a numeric macro.
void TGClass_MacroParameter::UpdateParameterState() {
  SetParameterState(RecordValue().isEmpty() ? mpast_EmptyValue : mpast_RecordValue);
}

// The whole name is compared, ignoring case, so VARIANCE does not catch VARIANCECOEFF. An unknown
// operator leaves the statistic type unchanged.
void TGClass_MacroParameter::DetectStatisticType(const QString& StatisticOperator) {
  static const struct {
    const char* Name;
    TMacroStatisticType Type;
  } names[] = {{"MIN", mpstat_Min},       {"MAX", mpstat_Max},
               {"SUM", mpstat_Sum},       {"COUNT", mpstat_Count},
               {"MEAN", mpstat_Mean},     {"STDDEV", mpstat_StdDev},
               {"VARIANCE", mpstat_Variance}, {"VARIANCECOEFF", mpstat_VarianceCoeff}};
  for (const auto& n : names)
    if (StatisticOperator.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0) {
      SetStatisticType(n.Type);
      return;
    }
}

// A formula needs an operand in every place: "$A$+1" becomes "0+1" and not "+1". In the other
// macro types a missing value simply vanishes.
void TGClass_MacroParameter::FormatAsMissing(TMacroType AType) {
  SetFinalValue(AType == mpmact_Numeric ? QStringLiteral("0") : QString());
}

void TGClass_MacroParameter::RecodeDictionary() {
  if (ParameterFormat() != mpfmt_DictionaryRecode) return;
  const TGClass_FieldDef* def = ParameterDef();
  if (!def) return;
  TGClass_Dictionary* dictionary = DICT_GetDictionary(*def);
  if (!dictionary) return;
  // The norm text may hold several values separated by "|", and the number in the format picks
  // one, counted from 1. "1,5|2,0" with "R(2)" gives "2.0".
  QString text = dictionary->SEARCH_CODEGetDefaultNormText(FinalValue());
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  if (text.contains(QLatin1Char('|')) && Format().size() > 1) {
    bool ok = false;
    int n = BracketText(Format()).trimmed().toInt(&ok);
    if (!ok) n = 0;
    // Without a number, or with one below 1, the whole text is kept with its bars. A number beyond
    // the last part gives an empty text.
    if (n >= 1) {
      const QStringList parts = text.split(QLatin1Char('|'));
      text = n <= parts.size() ? parts.at(n - 1) : QString();
    }
  }
  SetFinalValue(text);
}

void TGClass_MacroParameter::TreatDetectionLimit() {
  const TGClass_FieldDef* def = ParameterDef();
  // Where the field allows negative values, a minus sign says nothing about a detection limit, so
  // the value stays untouched.
  if (!def || def->MesParamNegativeAllowed()) return;
  bool valid = false;
  double value = DotNumber(FinalValue(), valid);
  if (!valid) return;
  // Must come before the sign is looked at, because these markers are negative and would otherwise
  // pass as detection limits.
  if (IsNoValueMarker(value)) {
    SetFinalValue(QStringLiteral("0"));
    SetParameterState(mpast_EmptyValue);
    return;
  }
  // From here on a value below the limit is always negative: a flagged "0.5" becomes "-0.5", and a
  // value that is already negative sets the flag itself.
  if (BelowDetectionLimit() && value > 0) {
    SetFinalValue(QLatin1Char('-') + FinalValue().trimmed());
    value = -value;
  }
  if (value < 0) {
    SetBelowDetectionLimit(true);
    SetBelowDetectionValue(value);
  }
  // The factor replaces the marked limit by a positive number: "-0.5" with "B(0.5)" gives "0.25".
  // Without a readable factor the negative value stays.
  if (BelowDetectionLimit() && ParameterFormat() == mpfmt_CalcDetectionLimit) {
    bool factorValid = false;
    const double factor = DotNumber(BracketText(Format()), factorValid);
    if (factorValid) {
      const double result = std::fabs(value) * factor;
      SetFinalValue(QString::number(result, 'g', 12));
    }
  }
}

void TGClass_MacroParameter::FormatValue() {
  const TMacroType type = OwnerMacroType();
  // Each run starts again from the record value. The state is not restored, though: once a value
  // has been changed to mpast_EmptyValue below, it stays so until the state is set again.
  SetFinalValue(RecordValue());
  LiteralValue.clear();
  switch (ParameterState()) {
    case mpast_undefined:
    case mpast_ParameterMissing:
      FormatAsMissing(type);
      break;
    case mpast_EmptyValue:
      if (ParameterFormat() == mpfmt_UseDefaultValue) {
        QString value = BracketText(Format());
        const TGClass_FieldDef* def = ParameterDef();
        // For a numeric field "D(1,5)" supplies "1.5"; a text default keeps its commas and blanks.
        if (def && def->IsNumericField()) value = value.replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
        SetFinalValue(value);
        LiteralValue = value;
        // A default that is no number cannot stand in a formula and counts as missing, but
        // LiteralValue keeps it for a place between apostrophes.
        if (type == mpmact_Numeric && !IsMacroNumberToken(FinalValue()) && !ShownOnlyMacro()) FormatAsMissing(type);
      } else {
        FormatAsMissing(type);
      }
      break;
    case mpast_RecordValue: {
      const TMacroParameterType kind = ParameterType();
      if (kind == mpaty_QuarloObject || kind == mpaty_DataType || kind == mpaty_RecordStructure) RecodeDictionary();
      // Taken after recoding but before the detection limit and the number check, so that a
      // parameter between apostrophes receives the text itself and not the "0" of a failed check.
      LiteralValue = FinalValue();
      if (kind == mpaty_DataType || kind == mpaty_RecordStructure) TreatDetectionLimit();
      if (type == mpmact_Numeric) {
        const TGClass_FieldDef* def = ParameterDef();
        QString value = FinalValue().trimmed();
        if (def && def->EditExponent()) value = ExpandExponent(value);
        // Only a plain number enters a formula; any other text would be formula syntax. It
        // counts as an empty value, so that a formula that needs complete values is left out.
        if (!IsMacroNumberToken(value) && !ShownOnlyMacro()) {
          FormatAsMissing(type);
          SetParameterState(mpast_EmptyValue);
          break;
        }
        // Brackets keep the sign apart from an operator in front: "5-$A$" with -3 becomes "5-(-3)"
        // and not "5--3".
        if (value.startsWith(QLatin1Char('-'))) value = QLatin1Char('(') + value + QLatin1Char(')');
        // The surrounding texts belong to the value: they are added only when there is one, so an
        // empty value leaves no stray unit or separator behind.
        SetFinalValue(value);
      } else if (type == mpmact_Text && kind != mpaty_QuarloObjectTranslate && !FinalValue().isEmpty()) {
        SetFinalValue(TextBefore() + FinalValue() + TextAfter());
      }
      break;
    }
  }
}

// --- TGClass_MacroParameters

TGClass_MacroParameter* TGClass_MacroParameters::MacroParameter(int Index) const {
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_MacroParameter>(this, Index) : nullptr;
}

// Compares the name alone and returns the first match, whatever its record condition; the overload
// below compares the condition too.
TGClass_MacroParameter* TGClass_MacroParameters::FindMacroParameter(const QString& Parameter) const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->Parameter().compare(Parameter, Qt::CaseInsensitive) == 0) return p;
  return nullptr;
}

TGClass_MacroParameter* TGClass_MacroParameters::FindMacroParameter(const TGClass_MacroParameter* Parameter) const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->IsSameMacroParameter(Parameter)) return p;
  return nullptr;
}

// The relation is the full text with both "$" signs, and case counts. BuildFinalMacro relies on
// this to find the parameter of each place in the text.
TGClass_MacroParameter* TGClass_MacroParameters::FindParameterRelation(const QString& Relation) const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->ParameterRelation() == Relation) return p;
  return nullptr;
}

bool TGClass_MacroParameters::HasParametersState(TMacroParameterState AState) const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->ParameterState() == AState) return true;
  return false;
}

bool TGClass_MacroParameters::HasParametersType(TMacroParameterType AType) const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->ParameterType() == AType) return true;
  return false;
}

bool TGClass_MacroParameters::HasParametersFormat(TMacroParameterFormat AFormat) const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->ParameterFormat() == AFormat) return true;
  return false;
}

void TGClass_MacroParameters::RemoveParametersByState(TMacroParameterState AParameterState, bool AIgnoreTextParams) {
  // Runs backwards because freeing an item moves the later ones down.
  for (int i = Count() - 1; i >= 0; --i) {
    TGClass_MacroParameter* p = MacroParameter(i);
    if (!p || p->ParameterState() != AParameterState) continue;
    if (AIgnoreTextParams && p->IsTextParameter()) continue;
    FreeCollectionItem(p);
  }
}

void TGClass_MacroParameters::RemoveParametersByType(TMacroParameterType AParameterType) {
  for (int i = Count() - 1; i >= 0; --i) {
    TGClass_MacroParameter* p = MacroParameter(i);
    if (p && p->ParameterType() == AParameterType) FreeCollectionItem(p);
  }
}

void TGClass_MacroParameters::FormatValues() {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this)) p->FormatValue();
}

bool TGClass_MacroParameters::HasOnlyDetectionLimits() const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this)) {
    if (p->ParameterState() != mpast_RecordValue) continue;
    if (!p->BelowDetectionLimit() || p->ParameterFormat() == mpfmt_CalcDetectionLimit) return false;
  }
  return true;
}

// The lowest marked value, which is the highest limit: -0.5 and -0.2 give -0.5. The result is 0
// when there is none.
double TGClass_MacroParameters::GetMinBelowDetectionValue() const {
  double result = 0;
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->ParameterState() == mpast_RecordValue && p->BelowDetectionLimit() &&
        p->ParameterFormat() != mpfmt_CalcDetectionLimit && p->BelowDetectionValue() < result)
      result = p->BelowDetectionValue();
  return result;
}

double TGClass_MacroParameters::GetMaxBelowDetectionValue() const {
  bool found = false;
  double result = 0;
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this)) {
    if (p->ParameterState() != mpast_RecordValue || !p->BelowDetectionLimit() ||
        p->ParameterFormat() == mpfmt_CalcDetectionLimit || p->BelowDetectionValue() >= 0)
      continue;
    // The start value 0 is greater than any negative value, so the first one found has to be taken
    // without comparing. Values of -0.5 and -0.2 give -0.2.
    if (!found || p->BelowDetectionValue() > result) result = p->BelowDetectionValue();
    found = true;
  }
  return result;
}

bool TGClass_MacroParameters::HasTextParameter() const {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(this))
    if (p->IsTextParameter()) return true;
  return false;
}

void TGClass_MacroParameters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_MacroParameter::StaticClass();
}

// --- TGClass_Macro

void TGClass_Macro::PrepareMacroParameters() {
  // Adds one parameter for each different $...$ text: "$A$+$B$*$A$" gives two. Parameters already
  // in the list are kept, so a second call on the same text adds nothing.
  const QString text = Macro();
  TGClass_MacroParameters* list = MacroParameters();
  // The relations already in the list, so that a long text is scanned in one pass.
  QSet<QString> known;
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(list)) known.insert(p->ParameterRelation());
  qsizetype pos = 0;
  for (;;) {
    const qsizetype first = text.indexOf(QLatin1Char('$'), pos);
    if (first < 0) break;
    // The signs are paired from left to right, and a last "$" without a partner is ignored.
    const qsizetype second = text.indexOf(QLatin1Char('$'), first + 1);
    if (second < 0) break;
    const QString relation = text.mid(first, second - first + 1);
    // Has to move on before the check for known relations, or a repeated parameter would be found
    // again without end.
    pos = second + 1;
    if (known.contains(relation)) continue;
    known.insert(relation);
    TGClass_MacroParameter* p = list->AddMacroParameter();
    p->SetParameterRelation(relation);
    QString name, before, after, format, condition;
    bool percent = false;
    ParseDollarMacro(relation, name, before, after, format, condition, percent);
    // The percent mark goes back into the name, so "%A" and "A" remain different parameters when
    // names are compared.
    p->SetParameter(percent ? QLatin1Char('%') + name : name);
    p->SetTextBefore(before);
    p->SetTextAfter(after);
    // The text macros keep the markers of the "<#...>" and "~" forms; a parameter holds
    // the format text alone.
    if (format.startsWith(QLatin1String("<#")) && format.endsWith(QLatin1Char('>')))
      format = format.mid(2, format.size() - 3);
    else if (format.startsWith(QLatin1Char('~')))
      format.remove(0, 1);
    p->SetFormat(format);
    p->SetRecordCondition(condition);
    // Reads the first character of the format, so it must follow SetFormat and the removal of the
    // markers.
    p->ParseFormatSettings();
  }
}

// One parsed parameter serves every place with the same name and condition. A null parameter
// matches none.
void TGClass_Macro::SetParsingInfo(const TGClass_MacroParameter* ParsedParameter) {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(MacroParameters()))
    if (p->IsSameMacroParameter(ParsedParameter)) p->SetParsingInfo(ParsedParameter);
}

void TGClass_Macro::SetValueInfo(const TGClass_MacroParameter* ParsedParameter) {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(MacroParameters()))
    if (p->IsSameMacroParameter(ParsedParameter)) p->SetValueInfo(ParsedParameter);
}

void TGClass_Macro::ResetValueInfo() {
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(MacroParameters())) p->ResetValueInfo();
}

void TGClass_Macro::BuildFinalMacro() {
  QString text = Macro();
  TGClass_MacroParameters* list = MacroParameters();
  if (MacroType() != mpmact_Condition) {
    // One pass over the text, so a value that holds another parameter's text stays that
    // text. In a formula a parameter written between apostrophes stands for a text: its
    // value enters as one text literal in place of the apostrophes and the parameter (not in
    // a text that is only shown, whose apostrophes are its own).
    const bool numeric = MacroType() == mpmact_Numeric && !ShownOnly;
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
      const qsizetype first = text.indexOf(QLatin1Char('$'), pos);
      const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('$'), first + 1);
      // No complete parameter is left: the rest is copied as it is, including a single "$".
      if (second < 0) {
        out += QStringView(text).mid(pos);
        break;
      }
      const QString relation = text.mid(first, second - first + 1);
      TGClass_MacroParameter* p = list->FindParameterRelation(relation);
      out += QStringView(text).mid(pos, first - pos);
      pos = second + 1;
      // A parameter that is not in the list, for example because it was removed, stays visible in
      // the text.
      if (!p) {
        out += relation;
        continue;
      }
      // Both apostrophes must touch the parameter. In "'$A$'='x'" the one already written is taken
      // back, the one that follows is skipped, and the literal brings its own pair.
      if (numeric && out.endsWith(QLatin1Char('\'')) && pos < text.size() && text.at(pos) == QLatin1Char('\'')) {
        out.chop(1);
        out += MacroTextLiteral(p->LiteralValue);
        ++pos;
      } else {
        out += p->FinalValue();
      }
    }
    SetFinalMacro(out);
    return;
  }
  // In a condition the values do not enter the text. They go into a record with matching field
  // definitions, and the text only names the fields, so no value can be read as condition syntax.
  // "$DEPTH$ > 5" becomes "$FLD0#DEPTH$ > 5".
  TGClass_Record* record = SelectionRecord();
  TGClass_FieldDefs* defs = SelectionFieldDefs();
  // Record and definitions are emptied together, because index i must mean the same field in both.
  record->Clear();
  defs->FreeAll();
  int i = 0;
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(list)) {
    const QString relation = p->ParameterRelation();
    const QString inner = relation.size() >= 2 ? relation.mid(1, relation.size() - 2) : QString();
    // The index makes the name unique, even where two relations differ only in case.
    const QString fieldName = QStringLiteral("FLD") + QString::number(i) + QLatin1Char('#') + inner;
    auto* def = AddItemOf<TGClass_FieldDef>(defs);
    // A parameter without a known field type is compared as text.
    if (p->ParameterDef() && !p->ParameterDef()->Field_Type().isEmpty()) def->AssignClass(p->ParameterDef());
    else def->SetFieldTypeType(quardft_Text);
    // Set after AssignClass, which would otherwise put the source's field values over it.
    def->SetField_Name(fieldName);
    // A count is a whole number, whatever the type of the counted field.
    if (p->StatisticType() == mpstat_Count) def->SetFieldTypeType(quardft_Int);
    record->SetValue(i, p->FinalValue());
    text.replace(relation, QLatin1Char('$') + fieldName + QLatin1Char('$'), Qt::CaseSensitive);
    ++i;
  }
  SetFinalMacro(text);
}

QString TGClass_Macro::GetCalculationMacro() const {
  // The first three characters of a text macro are not part of the result; a text of three
  // characters or fewer gives an empty one.
  if (MacroType() == mpmact_Text) return FinalMacro().mid(3);
  // Every comma becomes a point, so "1,5*2" is calculated as "1.5*2". A comma therefore cannot
  // serve as a separator in the formula.
  QString text = FinalMacro();
  return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// --- TGClass_Macros

TGClass_Macro* TGClass_Macros::MacroAt(int Index) const {
  return Index >= 0 && Index < Count() ? ItemAs<TGClass_Macro>(this, Index) : nullptr;
}

TGClass_Macro* TGClass_Macros::FindMacro(const QString& Macro) const {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this))
    if (m->Macro() == Macro) return m;
  return nullptr;
}

// The same text, compared with case, is kept only once. A macro already in the list keeps its own
// type, and MacroType counts only for a new one. An empty text gives nullptr, so the result has to
// be checked.
TGClass_Macro* TGClass_Macros::CheckAddMacro(const QString& Macro, TMacroType MacroType) {
  if (Macro.isEmpty()) return nullptr;
  if (TGClass_Macro* m = FindMacro(Macro)) return m;
  auto* m = AddItemOf<TGClass_Macro>(this);
  m->SetMacro(Macro);
  m->SetMacroType(MacroType);
  return m;
}

void TGClass_Macros::SetParsingInfo(const TGClass_MacroParameter* ParsedParameter) {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this)) m->SetParsingInfo(ParsedParameter);
}

void TGClass_Macros::SetValueInfo(const TGClass_MacroParameter* ParsedParameter) {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this)) m->SetValueInfo(ParsedParameter);
}

// One parameter in the given state is enough to drop the whole macro. With AIgnoreTextParameter a
// macro that holds any text parameter is kept.
void TGClass_Macros::RemoveMacrosByState(TMacroParameterState AParameterState, bool AIgnoreTextParameter) {
  for (int i = Count() - 1; i >= 0; --i) {
    TGClass_Macro* m = MacroAt(i);
    if (!m || !m->MacroParameters()->HasParametersState(AParameterState)) continue;
    if (AIgnoreTextParameter && m->MacroParameters()->HasTextParameter()) continue;
    FreeCollectionItem(m);
  }
}

void TGClass_Macros::RemoveMacrosByType(TMacroParameterType AParameterType) {
  for (int i = Count() - 1; i >= 0; --i) {
    TGClass_Macro* m = MacroAt(i);
    if (m && m->MacroParameters()->HasParametersType(AParameterType)) FreeCollectionItem(m);
  }
}

bool TGClass_Macros::HasMacroParameter(const QString& Parameter) const {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this))
    if (m->MacroParameters()->FindMacroParameter(Parameter)) return true;
  return false;
}

// Removes from the caller's list what no macro here uses. Only names are compared, so a reference
// stays even if its record condition occurs in no macro.
void TGClass_Macros::RemoveUselessParameterReferences(TGClass_MacroParameters* ParameterReferences) const {
  if (!ParameterReferences) return;
  for (int i = ParameterReferences->Count() - 1; i >= 0; --i) {
    TGClass_MacroParameter* p = ParameterReferences->MacroParameter(i);
    if (p && !HasMacroParameter(p->Parameter())) ParameterReferences->FreeCollectionItem(p);
  }
}

void TGClass_Macros::FormatValues() {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this)) m->FormatValues();
}

// Needs FormatValues first, since it only inserts the final and literal values stored there.
void TGClass_Macros::BuildFinalMacros() {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this)) m->BuildFinalMacro();
}

void TGClass_Macros::ResetValueInfo() {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this)) m->ResetValueInfo();
}

bool TGClass_Macros::HasMacroParametersFormat(TMacroParameterFormat AFormat) const {
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(this))
    if (m->MacroParameters()->HasParametersFormat(AFormat)) return true;
  return false;
}

void TGClass_Macros::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_Macro::StaticClass();
}
