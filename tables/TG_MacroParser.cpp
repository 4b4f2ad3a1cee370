/*
 * Evaluates rule texts against a table record: plausibility conditions with their messages, and
 * calculation formulas whose results may be written back. The texts become macros in FMacros, and
 * their distinct parameters are gathered in FReferences. Each step claims the references that are
 * still undefined, fetches their values and passes both to the macros. The order of the steps
 * therefore decides which meaning a name gets. The macros are then formatted, built into final
 * texts and handed to the selection engine or the formula calculator. Means, formula conditions
 * and one-off formulas run in parsers of their own, and table statistics are kept until the
 * outermost evaluation ends.
 */
#include "tables/TG_MacroParser.h"

#include <QRegularExpression>
#include <cmath>

#include "base/Clock.h"
#include "base/Codes.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Progress.h"
#include "base/NumberText.h"
#include "base/Quarlo.TextMacros.h"
#include "base/SignRecords.h"
#include "base/StoredDates.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "tables/Quarlo_FormelTree.h"
#include "tables/TG_CompList.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Selection.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// The whole word must match, so a text with a space in it is no statistic. Callers treat
// mpstat_None differently: the record structure step then looks up the full name as a field, while
// the data type steps leave the parameter alone.
TMacroStatisticType StatisticOf(const QString& Word) {
  static const struct {
    const char* Name;
    TMacroStatisticType Type;
  } names[] = {{"MIN", mpstat_Min},       {"MAX", mpstat_Max},           {"SUM", mpstat_Sum},
               {"COUNT", mpstat_Count},   {"MEAN", mpstat_Mean},         {"STDDEV", mpstat_StdDev},
               {"VARIANCE", mpstat_Variance}, {"VARIANCECOEFF", mpstat_VarianceCoeff}};
  for (const auto& n : names)
    if (Word.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0) return n.Type;
  return mpstat_None;
}

bool StartsWithCI(const QString& Text, const char* Prefix) {
  return Text.startsWith(QLatin1String(Prefix), Qt::CaseInsensitive);
}

// The names of the system parameters that the object step decides.
bool IsObjectStepName(const QString& Name) {
  // The words may stand anywhere in the name. ResolveSystemParameters skips such names and leaves
  // them undefined for the object step; without this test they would end there as unknown system
  // values marked missing.
  for (const char* word : {"%DP_", "%CHECKTABLECOUNT", "%QLQ", "%MAXDEPTH", "%OBJECTID", "%PRJ_ID", "%PRJIDTK25"})
    if (Name.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
  return false;
}

// A parameter stands between two "$", so AddRuleMacro halves this count: "$A$ + $B$" has four and
// gives two occurrences.
int CountDollars(const QString& Text) {
  int n = 0;
  for (const QChar c : Text)
    if (c == u'$') ++n;
  return n;
}

// The text of the last square brackets of Name; empty without.
QString LastBracketText(const QString& Name) {
  // The last "]" is found first, then the nearest "[" before it: "Check [A] against [B]" gives
  // "B". A "]" without a "[" before it gives an empty text. The plausibility rules name their
  // destination field this way.
  const qsizetype close = Name.lastIndexOf(QLatin1Char(']'));
  if (close < 0) return {};
  const qsizetype open = Name.lastIndexOf(QLatin1Char('['), close);
  if (open < 0) return {};
  return Name.mid(open + 1, close - open - 1);
}

QString OneLineError(const std::exception& e) {
  QString text = ErrorTextOneLine(e);
  // The pair is replaced before the single characters, so a Windows line end becomes one space and
  // not two.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

// Running totals for the sub data type statistics. The values themselves are not kept, so they can
// be added in one pass and any statistic can be read afterwards.
struct TSimpleStatistic {
  double Min = 0, Max = 0, Sum = 0, SumSq = 0;
  int Count = 0;
  void Add(double V) {
    // The first value sets both extremes whatever it is. Without the test on Count the starting
    // zeros would take part, and the minimum of 5 and 7 would be 0.
    if (Count == 0 || V < Min) Min = V;
    if (Count == 0 || V > Max) Max = V;
    Sum += V;
    SumSq += V * V;
    ++Count;
  }
  QString Value(TMacroStatisticType Type) const {
    // Counting nothing is a real result, "0". The other statistics have no value without numbers
    // and give an empty text, which the parameter then carries as an empty value.
    if (Type == mpstat_Count) return QString::number(Count);
    if (Count == 0) return {};
    const double mean = Sum / Count;
    // Sample variance from the sums, divided by Count - 1. For 2, 4 and 6 the sum is 12, the sum
    // of squares 56 and the mean 4, so (56 - 48) / 2 = 4 and the standard deviation is 2. Rounding
    // can push the difference slightly below zero, where the square root would be no number, hence
    // the lower bound of 0. A single value has variance 0.
    const double variance = Count > 1 ? std::max(0.0, (SumSq - Sum * mean) / (Count - 1)) : 0.0;
    switch (Type) {
      case mpstat_Min: return FloatToStrGeneralDot(Min);
      case mpstat_Max: return FloatToStrGeneralDot(Max);
      case mpstat_Sum: return FloatToStrGeneralDot(Sum);
      case mpstat_Mean: return FloatToStrGeneralDot(mean);
      case mpstat_StdDev: return FloatToStrGeneralDot(std::sqrt(variance));
      case mpstat_Variance: return FloatToStrGeneralDot(variance);
      case mpstat_VarianceCoeff:
        // In percent of the mean: a standard deviation of 2 with mean 4 gives 50. A mean of zero
        // has no coefficient and gives an empty text instead of a division by zero.
        return mean == 0 ? QString() : FloatToStrGeneralDot(std::sqrt(variance) / mean * 100.0);
      default: return {};
    }
  }
};

}  // namespace

// --- set-up and lists

void TGClass_MacroParser::InitRuntime() {
  // The base class comes first, then the lists. The other methods use the four lists without
  // testing them, so none of them may run before this or after FreeRuntime.
  TG_Quarlo::InitRuntime();
  FMacros = TGClass_Macros::CreateRoot();
  FReferences = TGClass_MacroParameters::CreateRoot();
  FPlausibilities = TGClass_Plausibilities::CreateRoot();
  FFormulas = TGClass_CalcFormulas::CreateRoot();
}

// The reverse order of InitRuntime: the lists go first, the base class last.
void TGClass_MacroParser::FreeRuntime() {
  FFormulas.reset();
  FPlausibilities.reset();
  FReferences.reset();
  FMacros.reset();
  TG_Quarlo::FreeRuntime();
}

namespace {
// Plain pointers shared by the whole process. They are stored as given and nothing here frees
// them, so whoever registers an object keeps it alive until it is replaced or set to nullptr.
IQuarloParserGIS* GDefaultParserGIS = nullptr;
IQuarloParserLayouts* GDefaultParserLayouts = nullptr;
}  // namespace

void SetDefaultParserGIS(IQuarloParserGIS* AGIS) { GDefaultParserGIS = AGIS; }
IQuarloParserGIS* DefaultParserGIS() { return GDefaultParserGIS; }
void SetDefaultParserLayouts(IQuarloParserLayouts* ALayouts) { GDefaultParserLayouts = ALayouts; }
IQuarloParserLayouts* DefaultParserLayouts() { return GDefaultParserLayouts; }

// Frees the rules and formulas too, so pointers from AddCalcFormula or AddPlausibility are invalid
// afterwards. Settings, callbacks, calculation options and the mean depth stay, as do the
// statistics of a running evaluation.
void TGClass_MacroParser::ClearParser() {
  FMacros->FreeAll();
  FReferences->FreeAll();
  FPlausibilities->FreeAll();
  FFormulas->FreeAll();
  FormulaActions.clear();
  CalculatedFields.clear();
  FMissingParameters = false;
}

// Prepares a sub-parser: it gets the same data sources and options, but no macros, references or
// results. FMeanDepth is handed on as well, so that a condition evaluated inside a mean still
// counts towards the nesting limit.
void TGClass_MacroParser::AssignParserSettings(TGClass_MacroParser* Destination) const {
  if (!Destination) return;
  Destination->DataTypeDescriptor = DataTypeDescriptor;
  Destination->MeasurementDescription = MeasurementDescription;
  Destination->ObjectTypeDefinitions = ObjectTypeDefinitions;
  Destination->GIS = GIS;
  Destination->Layouts = Layouts;
  Destination->DataBaseUserName = DataBaseUserName;
  Destination->FormulaCalculationOptions = FormulaCalculationOptions;
  Destination->OnGetQuarloObject = OnGetQuarloObject;
  Destination->OnGetQuarloObjectDescriptor = OnGetQuarloObjectDescriptor;
  Destination->OnGetOriginalRecord = OnGetOriginalRecord;
  Destination->OnGetDataTypeData = OnGetDataTypeData;
  Destination->OnGetIonBalance = OnGetIonBalance;
  Destination->OnFindCompListGroup = OnFindCompListGroup;
  Destination->FMeanDepth = FMeanDepth;
}

// Both limits are tested before the macro list sees the text. Repeated parameters count here with
// each occurrence, while PrepareParameterReferences limits the distinct ones. The exception leaves
// through the caller; CalculateRecordFormulas turns it into the error of that one formula.
TGClass_Macro* TGClass_MacroParser::AddRuleMacro(const QString& Text, TMacroType Type) {
  // Rule texts come from stored definitions: a text too long or with too many parameters
  // ends here, before any work grows with it.
  if (Text.size() > MaxRuleTextLength || CountDollars(Text) / 2 > MaxParameterOccurrences)
    throw EQuarloError::CreateResFmt(QX_ParserRuleTextTooLong, {MaxRuleTextLength, MaxParameters});
  return FMacros->CheckAddMacro(Text, Type);
}

// A reference is a copy, so what a step finds out about it means nothing to the formulas until it
// is passed on. PassParsing hands over what the parameter is, PassValue its value. A step that
// changes a reference and leaves out the call would have the macros formatted with the old state.
void TGClass_MacroParser::PassParsing(const TGClass_MacroParameter* Reference) { FMacros->SetParsingInfo(Reference); }
void TGClass_MacroParser::PassValue(const TGClass_MacroParameter* Reference) { FMacros->SetValueInfo(Reference); }

// Builds one reference for each distinct parameter, so a field used in ten rules is looked up and
// read once. The list is built anew, which discards types and values already resolved. All macros
// must therefore be added before this call.
void TGClass_MacroParser::PrepareParameterReferences() {
  FReferences->FreeAll();
  for (TGClass_Macro* m : ItemsOf<TGClass_Macro>(FMacros.get())) {
    m->PrepareMacroParameters();
    for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(m->MacroParameters())) {
      if (FReferences->FindMacroParameter(p)) continue;
      // Tested after the search for an equal reference, so repeats do not count, and before
      // adding, so the list cannot grow past MaxParameters.
      if (FReferences->Count() >= MaxParameters)
        throw EQuarloError::CreateResFmt(QX_ParserRuleTextTooLong, {MaxRuleTextLength, MaxParameters});
      FReferences->AddMacroParameter()->AssignClass(p);
    }
  }
}

// The last step is needed because a macro that goes may leave references behind. If B is missing
// in "$A$ > $B$", the reference of A is useless as well unless another macro uses it, and would
// otherwise still be fetched.
void TGClass_MacroParser::RemoveParametersOfState(TMacroParameterState AState, bool IgnoreTextParams) {
  FReferences->RemoveParametersByState(AState, IgnoreTextParams);
  FMacros->RemoveMacrosByState(AState, IgnoreTextParams);
  FMacros->RemoveUselessParameterReferences(FReferences.get());
}

void TGClass_MacroParser::RemoveParametersOfType(TMacroParameterType AType) {
  FReferences->RemoveParametersByType(AType);
  FMacros->RemoveMacrosByType(AType);
  FMacros->RemoveUselessParameterReferences(FReferences.get());
}

// --- record structure

void TGClass_MacroParser::ResolveRecordStructureParameters(const TGClass_FieldDefs* FieldDefs) {
  if (!FieldDefs) return;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    // A parameter that an earlier step has claimed is not looked at again. A name that could be
    // both a data type field and a table field is therefore settled by the order in which the
    // caller runs the steps.
    if (r->ParameterType() != mpaty_undefined) continue;
    QString name = r->Parameter();
    TMacroStatisticType statistic = mpstat_None;
    // "MAX>DEPTH" gives the statistic mpstat_Max and the field "DEPTH". If the word before ">" is
    // no statistic, the name stays whole and is looked up as it is. A ">" at the very start is not
    // taken as a separator.
    if (const qsizetype gt = name.indexOf(QLatin1Char('>')); gt > 0) {
      statistic = StatisticOf(name.left(gt));
      if (statistic != mpstat_None) name = name.mid(gt + 1);
    }
    int index = -1;
    const TGClass_FieldDef* def = FieldDefs->FindFieldDef(name, index);
    // An unknown name stays undefined instead of being marked missing. A formula can still read it
    // as a constant afterwards, and the rules remove what is undefined at the end of their steps.
    if (!def) continue;
    r->SetParameterType(mpaty_RecordStructure);
    r->SetStatisticType(statistic);
    r->SetParameterDefFrom(def);
    r->SetParameterIndex(qint16(index));
    PassParsing(r);
  }
}

// Without a record the parameter gets an empty value, so no value of an earlier record stays in
// it. The below-limit flag travels with the value, since the formatting and the sum formulas need
// it. The caller still has to pass the value on.
void TGClass_MacroParser::TakeRecordValue(TGClass_MacroParameter* Parameter, const TGClass_Record* Record) const {
  if (!Record) {
    Parameter->SetRecordValueFromValue(QString(), false);
    return;
  }
  bool below = false;
  const QString value = Record->GetValue(Parameter->ParameterIndex(), below);
  Parameter->SetRecordValueFromValue(value, below);
}

void TGClass_MacroParser::CalculateTableStatistic(TGClass_MacroParameter* Parameter, TGClass_Record* AExcludeRecord,
                                                  bool WithINVID) const {
  // The record serves twice: it leads to the table and, with WithINVID, names the inventory id
  // whose records count. It is left out of the extremes just while it is being edited, despite the
  // parameter's name.
  TGClass_Table* table = AExcludeRecord ? AExcludeRecord->OwnerTable() : nullptr;
  if (!table) {
    Parameter->SetRecordValueFromValue(QString(), false);
    return;
  }
  const TMacroStatisticType statistic = Parameter->StatisticType();
  // Over tables there are minimum, maximum and count. The other statistics give an empty value
  // here; they are calculated for sub data types, in FetchSubDataTypeStatistics.
  if (statistic != mpstat_Min && statistic != mpstat_Max && statistic != mpstat_Count) {
    Parameter->SetRecordValueFromValue(QString(), false);
    return;
  }
  // The inventory id is compared here, as a value, never written into the condition; the
  // record condition alone goes to the selection engine.
  const QString invid = AExcludeRecord->GetValue(0);
  const QString condition = Parameter->RecordCondition();
  const TGClass_FieldDef* def = Parameter->ParameterDef();
  // While a record is new or changed, its own value must not be the limit it is compared with. If
  // it holds the maximum 9 and the others hold 4 and 7, the result is 7. For an unchanged record
  // it is 9. The count includes the record in both cases.
  const bool editing = AExcludeRecord->RecordState() == trst_update || AExcludeRecord->RecordState() == trst_new;
  QString value;
  if (statistic == mpstat_Count && !WithINVID && condition.isEmpty()) {
    // Without a condition the statistic runs over the table itself.
    value = QString::number(table->RecordCount());
  } else if (statistic == mpstat_Count || (def && def->IsNumeric())) {
    // The extreme value as the table's field statistic finds it (no-value markers passed
    // over, below-limit values by their limit), from the statistics of this evaluation.
    const TMacroStatisticEntry& entry = TableStatisticEntry(
        table, Parameter->ParameterIndex(), condition, WithINVID, def ? def->MesParamNegativeAllowed() : false);
    const TMacroStatisticExtremes* set = &entry.All;
    if (WithINVID) {
      // The entry holds the groups of all inventory ids, so records of different ids share one
      // pass over the table. An id without matching records uses the empty set, which gives the
      // count "0" and no extreme value.
      const auto group = entry.Groups.constFind(invid);
      static const TMacroStatisticExtremes none;
      set = group == entry.Groups.constEnd() ? &none : &group.value();
    }
    if (statistic == mpstat_Count) {
      value = QString::number(set->Count);
    } else {
      double extreme = 0;
      if (set->Extreme(statistic == mpstat_Min, editing ? AExcludeRecord : nullptr, extreme))
        value = def->FormatFloatDatabaseUnitDisplay(extreme);
    }
  } else {
    // Reached for the minimum or maximum of a field that is not numeric. The matching records are
    // gathered in a temporary table and its own statistic finds the value. The id is compared
    // first, which spares the selection engine the records of other inventory ids.
    TQuarloPtr<TGClass_Table> selection = TGClass_Table::CreateRoot();
    const TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
    for (int i = 0; i < table->RecordCount(); ++i) {
      TGClass_Record* r = table->GetRecord(i);
      if (WithINVID && r->GetValue(0) != invid) continue;
      if (!condition.isEmpty() && !RecordMatchesSelection(condition, r, defs)) continue;
      selection->TableData()->AddLentRecord(r);
    }
    value = selection->CalculateStatisticMacro(def, Parameter->ParameterIndex(),
                                               statistic == mpstat_Min ? QStringLiteral("MIN") : QStringLiteral("MAX"),
                                               QString(), editing ? AExcludeRecord : nullptr);
  }
  Parameter->SetRecordValueFromValue(value, false);
  // Called outside an evaluation, the statistic is not kept.
  if (FEvaluationDepth == 0) FStatistics.clear();
}

// Claims the window for the lifetime of the object, so it is given back on an early return or an
// exception too. An empty token means there is nothing to give back.
TProgressWindowClaim::TProgressWindowClaim() { ActionWindowToken(true, FToken); }

TProgressWindowClaim::~TProgressWindowClaim() {
  if (!FToken.isEmpty()) ActionWindowToken(false, FToken);
}

// --- the statistics of one evaluation

void TMacroStatisticExtremes::Add(double AValue, const TGClass_Record* ARecord) {
  // The second value is the extreme of every record but the first extreme's one.
  if (!HasMin || AValue < Min) {
    // The old minimum becomes a candidate for second place before it is replaced. For 5, 3, 4: 5
    // becomes Min; 3 replaces it and Min2 is 5; 4 does not replace Min but lowers Min2 to 4. The
    // maximum below works the same way.
    if (HasMin) {
      Min2 = HasMin2 ? std::min(Min2, Min) : Min;
      HasMin2 = true;
    }
    Min = AValue;
    MinRecord = ARecord;
    HasMin = true;
  } else {
    // Equal values come here as well. For 3 and 3 the first record keeps the minimum and Min2 is
    // also 3, so leaving out the first record still gives 3.
    Min2 = HasMin2 ? std::min(Min2, AValue) : AValue;
    HasMin2 = true;
  }
  if (!HasMax || AValue > Max) {
    if (HasMax) {
      Max2 = HasMax2 ? std::max(Max2, Max) : Max;
      HasMax2 = true;
    }
    Max = AValue;
    MaxRecord = ARecord;
    HasMax = true;
  } else {
    Max2 = HasMax2 ? std::max(Max2, AValue) : AValue;
    HasMax2 = true;
  }
}

// Leaves out one record without another pass over the table. If record A holds the minimum 3 and
// the second value is 4, leaving out A gives 4 and leaving out any other record gives 3. This
// holds as long as a record was added at most once. When no value is left the result is false and
// AValue is unchanged.
bool TMacroStatisticExtremes::Extreme(bool AMinimum, const TGClass_Record* AExcluded, double& AValue) const {
  const bool has = AMinimum ? HasMin : HasMax;
  if (!has) return false;
  if (AExcluded && AExcluded == (AMinimum ? MinRecord : MaxRecord)) {
    if (!(AMinimum ? HasMin2 : HasMax2)) return false;
    AValue = AMinimum ? Min2 : Max2;
    return true;
  }
  AValue = AMinimum ? Min : Max;
  return true;
}

const TMacroStatisticEntry& TGClass_MacroParser::TableStatisticEntry(const TGClass_Table* Table, int Field,
                                                                     const QString& Condition, bool ByINVID,
                                                                     bool NegativeAllowed) const {
  // Everything that changes the numbers belongs to the key. A new input to the pass below must be
  // compared here too, or a query would get the figures of a different one. The inventory id is
  // not part of it, as the entry holds a group for each id.
  for (qsizetype i = 0; i < FStatistics.size(); ++i) {
    const TMacroStatisticEntry& e = *FStatistics[i];
    if (e.Table != Table || e.Field != Field || e.ByINVID != ByINVID || e.NegativeAllowed != NegativeAllowed ||
        e.Condition != Condition)
      continue;
    // The count reveals added and deleted records but not changed values. Code that changes a
    // value during an evaluation has to call DropTableStatistics, as StoreFormulaResult does.
    if (e.RecordCount == Table->RecordCount()) return e;
    // Records were added or deleted: computed again.
    FStatistics.removeAt(i);
    break;
  }
  // Held by pointer, so the returned reference stays good when later entries make the list grow.
  // It ends when the entry is dropped or the outermost evaluation ends, so callers must not keep
  // it.
  auto entry = std::make_shared<TMacroStatisticEntry>();
  entry->Table = Table;
  entry->Field = Field;
  entry->Condition = Condition;
  entry->ByINVID = ByINVID;
  entry->NegativeAllowed = NegativeAllowed;
  entry->RecordCount = Table->RecordCount();
  ++FStatisticPasses;
  const TGClass_FieldDefs* defs = Table->TableStructure()->FieldDefs();
  for (int i = 0; i < Table->RecordCount(); ++i) {
    const TGClass_Record* r = Table->GetRecord(i);
    if (!Condition.isEmpty() && !RecordMatchesSelection(Condition, r, defs)) continue;
    TMacroStatisticExtremes& set = ByINVID ? entry->Groups[r->GetValue(0)] : entry->All;
    // Counted before the value is read: the count is the number of matching records, including
    // those whose field is empty or no number. A negative field index asks for this count alone.
    ++set.Count;
    if (Field < 0) continue;
    const QString text = r->GetValue(Field);
    // Stored numbers have "." and no grouping: read them directly, anything else the
    // system's way.
    bool valid = false;
    double v = text.toDouble(&valid);
    if (!valid || !std::isfinite(v)) v = TextToFloatValid(text, valid);
    if (!valid) continue;
    // Where the field allows no negative values, a minus sign marks a value below its limit:
    // "-0.5" takes part as 0.5. Markers must be sorted out before the sign is dropped, or they
    // would count as large values.
    if (v < 0 && !NegativeAllowed) {
      if (IsNoValueMarkerNumber(text)) continue;
      v = std::fabs(v);
    }
    set.Add(v, r);
  }
  FStatistics << entry;
  return *entry;
}

// A null table stands for all tables and a negative field for all fields. References returned by
// TableStatisticEntry may be invalid after this call.
void TGClass_MacroParser::DropTableStatistics(const TGClass_Table* ATable, int AField) const {
  FStatistics.removeIf([&](const std::shared_ptr<TMacroStatisticEntry>& e) {
    return (!ATable || e->Table == ATable) && (AField < 0 || e->Field == AField);
  });
}

// Evaluations nest: CalculateRecordFormulas opens one and so does each CalculateSingleFormula it
// calls. Clearing at depth zero lets the formulas of one record share their statistics, and keeps
// none beyond the run, when the table may change unnoticed.
void TGClass_MacroParser::EndEvaluation() {
  if (FEvaluationDepth > 0) --FEvaluationDepth;
  if (FEvaluationDepth == 0) FStatistics.clear();
}

void TGClass_MacroParser::FetchRecordValues(TGClass_Record* Record) {
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_RecordStructure || r->ParameterState() == mpast_ParameterMissing) continue;
    // The false makes these statistics run over the whole table; the data type parameters pass
    // true and stay within the record's inventory id.
    if (r->StatisticType() != mpstat_None) CalculateTableStatistic(r, Record, false);
    else TakeRecordValue(r, Record);
    PassValue(r);
  }
  // Must follow the loop: it replaces the current value of the parameters that ask for the
  // original one, and the loop would overwrite that again.
  FetchOriginalValues(Record);
}

void TGClass_MacroParser::FetchOriginalValues(TGClass_Record* Record) {
  // The original record is asked for when some macro needs it, so the callback is spared in the
  // common case. Without an original the parameter becomes empty and does not fall back to the
  // current value.
  if (!FMacros->HasMacroParametersFormat(mpfmt_OriginalValue)) return;
  TGClass_Record* original = OnGetOriginalRecord ? OnGetOriginalRecord(Record) : nullptr;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterFormat() != mpfmt_OriginalValue || r->ParameterState() == mpast_ParameterMissing ||
        r->ParameterIndex() < 0)
      continue;
    if (original) TakeRecordValue(r, original);
    else r->SetRecordValueFromValue(QString(), false);
    PassValue(r);
  }
}

// --- measurement data types

void TGClass_MacroParser::ResolveDataTypeParameters(bool WithStatistics) {
  if (!MeasurementDescription) return;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_undefined) continue;
    QString name = r->Parameter();
    TMacroStatisticType statistic = mpstat_None;
    // Two passes share this method. "ABC:FIELD" belongs to the pass without statistics,
    // "MAX>ABC:FIELD" to the other. In the first pass the colon of the longer form stands at
    // position 7, not 3, so it stays undefined until its own step.
    if (WithStatistics) {
      const qsizetype gt = name.indexOf(QLatin1Char('>'));
      if (gt <= 0) continue;
      statistic = StatisticOf(name.left(gt));
      if (statistic == mpstat_None) continue;
      name = name.mid(gt + 1);
    }
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    // Exactly three characters stand before the colon. "ABC:FIELD" gives the descriptor "ABC" and,
    // from position 4, the field "FIELD".
    if (colon != 3) continue;
    const QString descriptor = name.left(3);
    r->SetDataTypeDescriptor(descriptor);
    r->SetParameterType(mpaty_DataType);
    r->SetStatisticType(statistic);
    const TGClass_FieldDefs* defs = MeasurementDescription->ParserDataTypeFieldDefs(descriptor);
    int index = -1;
    const TGClass_FieldDef* def = defs ? defs->FindFieldDef(name.mid(4), index) : nullptr;
    if (def) {
      r->SetParameterDefFrom(def);
      r->SetParameterIndex(qint16(index));
    } else {
      // The form of the name has settled that it is a data type parameter, so an unknown field is
      // marked missing and no later step tries it. Rules drop it; a formula treats it as a value
      // that is not there.
      r->SetParameterState(mpast_ParameterMissing);
    }
    // Fields of the parser's own data type are read from the record itself. Any other descriptor
    // needs the table that OnGetDataTypeData delivers.
    if (descriptor.compare(DataTypeDescriptor, Qt::CaseInsensitive) != 0) r->SetParameterType(mpaty_RelatedDataType);
    PassParsing(r);
  }
}

void TGClass_MacroParser::FetchDataTypeValues(TGClass_Record* Record, bool WithStatistics) {
  if (!MeasurementDescription) return;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    const TMacroParameterType kind = r->ParameterType();
    if ((kind != mpaty_DataType && kind != mpaty_RelatedDataType) || r->ParameterState() == mpast_ParameterMissing)
      continue;
    // Each pass fetches just what its own resolve step has claimed, so values of the first pass
    // are not read again in the second.
    if ((r->StatisticType() != mpstat_None) != WithStatistics) continue;
    if (kind == mpaty_DataType) {
      if (r->StatisticType() != mpstat_None) CalculateTableStatistic(r, Record, true);
      else TakeRecordValue(r, Record);
    } else {
      // Set to empty before the search. FetchRelatedDataTypeValue returns early whenever it finds
      // no suitable record and relies on this value standing.
      r->SetRecordValueFromValue(QString(), false);
      TGClass_Table* related = OnGetDataTypeData ? OnGetDataTypeData(DataTypeDescriptor, r->DataTypeDescriptor()) : nullptr;
      if (related) FetchRelatedDataTypeValue(r, related, Record);
    }
    PassValue(r);
  }
  FetchOriginalValues(Record);
}

void TGClass_MacroParser::FetchRelatedDataTypeValue(TGClass_MacroParameter* Parameter, TGClass_Table* RelatedData,
                                                    TGClass_Record* Record) const {
  if (!RelatedData || !Record) return;
  // A related record is found in one of two ways. A data type with a parent reads the parent
  // record through the sample id, and other descriptors give nothing. A data type without a parent
  // looks in the same inventory id for a record by its time stamp.
  const QString parent = MeasurementDescription ? MeasurementDescription->ParserParentDataType(DataTypeDescriptor) : QString();
  TGClass_Record* chosen = nullptr;
  if (!parent.isEmpty()) {
    if (parent.compare(Parameter->DataTypeDescriptor(), Qt::CaseInsensitive) != 0) return;
    // The parent's sample id is read from the record's own "PARSMPID" field, wherever the
    // field stands in the related table.
    const QString parentID = Record->GetValue(QStringLiteral("PARSMPID"));
    if (parentID.isEmpty()) return;
    for (int i = 0; i < RelatedData->RecordCount() && !chosen; ++i)
      if (RelatedData->GetRecord(i)->GetValue(2) == parentID) chosen = RelatedData->GetRecord(i);
  } else {
    TGClass_Record *before = nullptr, *exact = nullptr, *after = nullptr;
    // A record whose time stamp cannot be used for the search has no related record: the parameter
    // stays empty and the remaining parameters are still evaluated.
    try {
      RelatedData->FindBoundRecords(Record->GetValueTimeStamp(4, 5), Record->GetValue(0), before, exact, after);
    } catch (const EQuarloError&) {
      return;
    } catch (const std::exception&) {
      return;
    }
    // The text after the parameter selects the record. With "<=SMPDATE" the record of the same
    // time is taken, or the one before it if there is none. Without a text the times must be
    // equal. An unknown text chooses nothing and the value stays empty.
    const QString choice = Parameter->TextAfter().trimmed().toUpper();
    if (choice.isEmpty() || choice == QLatin1String("=SMPDATE")) chosen = exact;
    else if (choice == QLatin1String("<SMPDATE")) chosen = before;
    else if (choice == QLatin1String("<=SMPDATE")) chosen = exact ? exact : before;
    else if (choice == QLatin1String(">SMPDATE")) chosen = after;
    else if (choice == QLatin1String(">=SMPDATE")) chosen = exact ? exact : after;
  }
  if (chosen) TakeRecordValue(Parameter, chosen);
}

void TGClass_MacroParser::ResolveSubDataTypeParameters() {
  if (!MeasurementDescription) return;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_undefined) continue;
    const QString name = r->Parameter();
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    const QString head = name.left(colon);
    const qsizetype gt = head.indexOf(QLatin1Char('>'));
    if (gt <= 0) continue;
    // "SUM>ABC:FIELD" gives the statistic mpstat_Sum and the descriptor "ABC". A word that is no
    // statistic, or a descriptor of another length, leaves the parameter undefined for the later
    // steps.
    const TMacroStatisticType statistic = StatisticOf(head.left(gt));
    const QString descriptor = head.mid(gt + 1);
    if (statistic == mpstat_None || descriptor.size() != 3) continue;
    r->SetParameterType(mpaty_SubDataType);
    r->SetStatisticType(statistic);
    r->SetDataTypeDescriptor(descriptor);
    // The descriptor must name a direct child of the parser's data type; otherwise the parameter
    // is marked missing. The test for an empty DataTypeDescriptor matters because a type without a
    // parent has an empty parent name, which would match it and pass as a child.
    const bool child = !DataTypeDescriptor.isEmpty() &&
                       MeasurementDescription->ParserParentDataType(descriptor).compare(DataTypeDescriptor,
                                                                                       Qt::CaseInsensitive) == 0;
    const TGClass_FieldDefs* defs = child ? MeasurementDescription->ParserDataTypeFieldDefs(descriptor) : nullptr;
    int index = -1;
    const TGClass_FieldDef* def = defs ? defs->FindFieldDef(name.mid(colon + 1), index) : nullptr;
    if (def) {
      r->SetParameterDefFrom(def);
      r->SetParameterIndex(qint16(index));
    } else {
      r->SetParameterState(mpast_ParameterMissing);
    }
    PassParsing(r);
  }
}

void TGClass_MacroParser::FetchSubDataTypeStatistics(TGClass_Record* Record) {
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_SubDataType || r->ParameterState() == mpast_ParameterMissing ||
        r->StatisticType() == mpstat_None)
      continue;
    r->SetRecordValueFromValue(QString(), false);
    TGClass_Table* children = OnGetDataTypeData ? OnGetDataTypeData(DataTypeDescriptor, r->DataTypeDescriptor()) : nullptr;
    if (children && Record) {
      QString condition = ParSmpIdCondition(Record->GetValueInt(2));
      // The parentheses keep the parameter's condition together. Without them an OR inside it
      // would let in records that belong to other samples.
      if (!r->RecordCondition().isEmpty()) condition += QStringLiteral(" AND (") + r->RecordCondition() + u')';
      auto selected = TGClass_Table::CreateRoot();
      children->GetSelection(condition, selected.get(), u'%', u'_');
      const TGClass_FieldDef* def = r->ParameterDef();
      // Multiplies values below the detection limit. A format with "(0.5)" in it turns a stored -2
      // into 1. Without parentheses, or with a text there that is no number, the factor stays 1
      // and the limit counts in full.
      double factor = 1;
      if (r->ParameterFormat() == mpfmt_CalcDetectionLimit) {
        const qsizetype open = r->Format().indexOf(u'('), close = r->Format().indexOf(u')', open + 1);
        bool valid = false;
        const double f =
            open >= 0 && close > open
                ? TextToFloatValid(r->Format().mid(open + 1, close - open - 1).trimmed().replace(u',', u'.'), valid)
                : 0;
        if (valid) factor = f;
      }
      TSimpleStatistic statistic;
      for (int i = 0; i < selected->RecordCount(); ++i) {
        bool valid = false;
        double v = TextToFloatValid(selected->GetRecord(i)->GetValue(r->ParameterIndex()).trimmed().replace(u',', u'.'),
                                    valid);
        if (!valid) continue;
        if (v < 0 && def && !def->MesParamNegativeAllowed()) {
          // These four numbers are left out of the statistic. Other negative values enter as their
          // absolute value times the factor, unless the field allows negative values, in which
          // case they are added unchanged.
          if (v == -66 || v == -77 || v == -88 || v == -99) continue;
          v = std::fabs(v) * factor;
        }
        statistic.Add(v);
      }
      r->SetRecordValueFromValue(statistic.Value(r->StatisticType()), false);
    }
    PassValue(r);
  }
}

// --- system values, constants and means

void TGClass_MacroParser::ResolveSystemParameters(TGClass_Record* Record, TGClass_CalcFormula* Formula) {
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterType() != mpaty_undefined) continue;
    const QString name = r->Parameter();
    if (!name.startsWith(u'%') || IsObjectStepName(name)) continue;
    // Claimed before the name is known: an unknown "%" name ends as a missing system value and is
    // not looked up as a field by the later steps.
    r->SetParameterType(mpaty_System);
    TQuarloFieldType type = quardft_Text;
    QString value;
    bool missing = false;
    const auto is = [&](const char* word) { return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (is("%PI")) {
      type = quardft_Double;
      value = FloatToStrDot(M_PI);
    } else if (is("%USERNAME")) {
      value = DataBaseUserName.toUpper().trimmed();
      if (value.isEmpty()) value = GetWindowsUserName();
    } else if (is("%DBUSERNAME")) {
      value = DataBaseUserName;
    } else if (is("%WSUSERNAME")) {
      value = GetWindowsUserName();
    } else if (is("%ADSUSERNAME")) {
      value = GetActiveDSUserName();
    } else if (is("%IONB")) {
      type = quardft_Double;
      TGClass_Table* table = Record ? Record->OwnerTable() : nullptr;
      double balance = 0;
      // Without a table, a callback or a finite result the parameter is missing, not empty, so
      // infinity or "not a number" cannot get into a formula text.
      if (table && OnGetIonBalance && OnGetIonBalance(table->TableStructure()->FieldDefs(), Record, balance) &&
          std::isfinite(balance))
        value = FloatToStrFixedDot(balance, 2);
      else missing = true;
    } else if (StartsWithCI(name, "%LCCLASS:")) {
      TGClass_Table* table = Record ? Record->OwnerTable() : nullptr;
      const TGClass_CompListGroup* group =
          OnFindCompListGroup ? OnFindCompListGroup(DataTypeDescriptor, name.mid(name.indexOf(u':') + 1)) : nullptr;
      if (table && group) value = table->LISTCOMPARE_ClassificateRecord(group, Record);
    } else if (is("%NOW")) {
      value = DateTimeToStoredTextMs(Now());
    } else if (StartsWithCI(name, "%FIRSTID:") || StartsWithCI(name, "%NEXTID:")) {
      TGClass_Table* table = Record ? Record->OwnerTable() : nullptr;
      if (table)
        value = QString::number(table->GetFreeID(QStringLiteral("INVID"), Record->GetValue(0),
                                                 name.mid(name.indexOf(u':') + 1), Record,
                                                 StartsWithCI(name, "%FIRSTID:")));
      else missing = true;
    } else if (is("%AUTOCHARID")) {
      // Kept over all calls and parsers of the process, so that each new code is made with
      // knowledge of the last one, also when a sub-parser asks for it.
      static QString lastCode;
      value = NewUniqueTimeStampCode(lastCode);
    } else if (StartsWithCI(name, "%LAYOUT")) {
      const qsizetype open = name.indexOf(u'('), close = name.lastIndexOf(u')');
      // The arguments are separated by spaces: "(A B)" gives "A" and "B". Repeated spaces produce
      // no empty argument, and without a closing parenthesis the list is empty.
      const QStringList params = open >= 0 && close > open
                                     ? name.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts)
                                     : QStringList();
      value = EvaluateLayoutFunction(Record, params, Formula);
    } else {
      missing = true;
    }
    // The type has to be set before PassParsing, as the formatting tells texts from numbers by the
    // field definition. Numeric system values set quardft_Double above, the others stay text.
    r->ParameterDef()->SetFieldTypeType(type);
    if (missing) r->SetParameterState(mpast_ParameterMissing);
    else r->SetRecordValueFromValue(value, false);
    PassParsing(r);
    PassValue(r);
  }
}

void TGClass_MacroParser::ResolveConstantParameters() {
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    // Runs after the record's fields have been tried, so a field whose name is a number takes
    // precedence. "$2,5$" enters the formula as 2.5.
    if (r->ParameterType() != mpaty_undefined || !IsMacroNumberToken(r->Parameter())) continue;
    r->SetParameterType(mpaty_Constant);
    r->ParameterDef()->SetFieldTypeType(quardft_Double);
    r->SetRecordValueFromValue(r->Parameter().trimmed().replace(u',', u'.'), false);
    PassParsing(r);
    PassValue(r);
  }
}

void TGClass_MacroParser::CalculateMeanParameters(TGClass_Record* Record) {
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get())) {
    if (r->ParameterFormat() != mpfmt_CalcMean) continue;
    // Means come first in CalculateSingleFormula. With the type set here the later steps pass over
    // the parameter, whose text is a list of terms and not one name.
    r->SetParameterType(mpaty_Mean);
    r->SetRecordValueFromValue(QString(), false);
    // A term can itself contain a mean, and each level creates another parser. The limit ends such
    // nesting with an exception before the stack grows without bound.
    if (FMeanDepth >= MaxMeanDepth)
      throw EQuarloError::CreateResFmt(QX_ParserRuleTextTooLong, {MaxRuleTextLength, MaxParameters});
    double sum = 0;
    int count = 0;
    for (const QString& rawTerm : r->Parameter().split(u';')) {
      const QString term = rawTerm.trimmed();
      if (term.isEmpty()) continue;
      QString formula = QStringLiteral("$");
      for (const QChar c : term) {
        // Puts the "$" marks around the operands. "B+C" starts with "$", the plus becomes "$+$"
        // and the final mark closes it: "$B$+$C$". A parameter "A;B+C" is thus the mean of two
        // formulas.
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/') formula += u'$' + QString(c) + u'$';
        else formula += c;
      }
      formula += u'$';
      // A parser of its own is required: CalculateSingleFormula empties the macros and references
      // of the parser it runs on, and this loop is walking through those very references. The
      // formula belongs to the sub-parser and ends with it.
      auto sub = TGClass_MacroParser::CreateRoot();
      AssignParserSettings(sub.get());
      sub->FMeanDepth = FMeanDepth + 1;
      // The true demands complete values. A term with a missing or empty parameter is left out of
      // the mean and does not count as zero: with A = 4 and B empty, "A;B" gives 4.
      TGClass_CalcFormula* f = sub->InitializeSingleFormula(formula, true);
      sub->CalculateSingleFormula(f, Record);
      if (f->CalculationState != tfcalcs_Calculated || !f->CalculationError.isEmpty() || f->CalculationResult.isEmpty())
        continue;
      bool valid = false;
      const double v = TextToFloatValid(f->CalculationResult, valid);
      if (!valid) continue;
      sum += v;
      ++count;
    }
    // If no term could be calculated, the empty value set above remains, which also avoids
    // dividing by zero.
    if (count > 0) r->SetRecordValueFromValue(FloatToStrDot(sum / count), false);
    r->ParameterDef()->SetFieldTypeType(quardft_Double);
    PassParsing(r);
    PassValue(r);
  }
}

// --- plausibility rules

void TGClass_MacroParser::InitializePlausibilities(const TGClass_Plausibilities* SourcePlausibilities,
                                                   TPlausiTypes PlausiTypes) {
  ClearParser();
  if (!SourcePlausibilities) return;
  int copied = 0;
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(SourcePlausibilities)) {
    if (!rule->PlausiEnabled() || !(PlausiTypes & PlausiTypeBit(rule->GetPlausiType()))) continue;
    // The rules are copied because the evaluation writes into them: the state, the destination
    // field and the expanded message. The source rules stay as defined and can serve the next
    // record.
    TGClass_Plausibility* copy = FPlausibilities->AddPlausibility();
    copy->AssignClass(rule);
    AddRuleMacro(copy->Formula(), mpmact_Condition);
    // The message is expanded as a numeric macro (missing values enter as "0", negative ones
    // in parentheses), as the stored messages were written for; it is only shown, so texts
    // enter as they are.
    if (TGClass_Macro* message = AddRuleMacro(copy->MessageMacro(), mpmact_Numeric))
      if (message->MacroType() == mpmact_Numeric) message->ShownOnly = true;
    ++copied;
  }
  if (copied > 0) PrepareParameterReferences();
}

// Adds to what the parser already holds and clears nothing. EvaluateFormulaCondition therefore
// uses a new parser each time and reads the last rule.
void TGClass_MacroParser::InitializeSinglePlausibility(const QString& SinglePlausibility) {
  TGClass_Plausibility* rule = FPlausibilities->AddPlausibility();
  rule->SetPlausiMode(pm_Plausible);
  rule->SetFormula(SinglePlausibility);
  AddRuleMacro(SinglePlausibility, mpmact_Condition);
  PrepareParameterReferences();
}

bool TGClass_MacroParser::RunObjectSteps(TGClass_Record* Record, const QString& INVID, bool Translate,
                                         TGClass_CalcFormula* Formula, IQuarloParserObject*& Object) {
  // Object is nullptr whenever the result is false. CalculateSingleFormula translates its final
  // text through the object just when this returns true.
  Object = nullptr;
  TGClass_TableStructure* structure = nullptr;
  try {
    structure = Record->TableStructure();
  } catch (const EQuarloError&) {
    structure = nullptr;
  }
  if (!ResolveObjectParameters(structure, INVID, Translate)) return false;
  // Rules drop what cannot be resolved; a formula counts it as a missing value.
  if (!Formula) RemoveParametersOfState(mpast_ParameterMissing, false);
  Object = OnGetQuarloObject ? OnGetQuarloObject(INVID) : nullptr;
  if (!Object) return false;
  FetchObjectValues(Object, Record, INVID);
  FetchDesignProfileValues(Object, Record);
  FetchEGISValues(Object, Record, Formula);
  FetchTableFunctionValues(Object, Record);
  return true;
}

void TGClass_MacroParser::CalculateRecordPlausibilities(TGClass_Record* ARecord, TPlausibilityCalculationOptions Options) {
  const TTableEvaluation evaluation(this);
  if (FPlausibilities->Count() == 0 || !ARecord || !ARecord->OwnerTable()) return;
  // The shared progress window is claimed while the rules are evaluated.
  const TProgressWindowClaim claim;
  TGClass_Table* table = ARecord->OwnerTable();
  const QString invid = ARecord->GetValue(0);
  const bool dontCalcEmpty = Options & PlausibilityOption(tplclcopt_DontCalcEmptyParameters);
  // 2 and 3: data types, without and with statistics.
  for (const bool withStatistics : {false, true}) {
    ResolveDataTypeParameters(withStatistics);
    RemoveParametersOfState(mpast_ParameterMissing, false);
    FetchDataTypeValues(ARecord, withStatistics);
    if (dontCalcEmpty) RemoveParametersOfState(mpast_EmptyValue, true);
  }
  // 4: the object.
  IQuarloParserObject* object = nullptr;
  RunObjectSteps(ARecord, invid, Options & PlausibilityOption(tplclcopt_ObjectTranslateMacro), nullptr, object);
  // 5: the record's own table.
  ResolveRecordStructureParameters(table->TableStructure()->FieldDefs());
  RemoveParametersOfState(mpast_ParameterMissing, false);
  FetchRecordValues(ARecord);
  // All steps have run, so a parameter still undefined names nothing known. Its macro is removed,
  // the rule finds none below and stays pstate_notCalculated, which means it is not reported as
  // violated.
  RemoveParametersOfType(mpaty_undefined);
  if (dontCalcEmpty) RemoveParametersOfState(mpast_EmptyValue, true);
  // 6 and 7.
  FMacros->FormatValues();
  FMacros->BuildFinalMacros();
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(FPlausibilities.get())) {
    rule->PlausiState = pstate_notCalculated;
    TGClass_Macro* macro = FMacros->FindMacro(rule->Formula());
    if (!macro || macro->MacroType() != mpmact_Condition) continue;
    try {
      QString condition = macro->FinalMacro();
      condition.replace(u',', u'.');
      // The condition is tested against the small record and the field definitions that belong to
      // the macro, not against ARecord. Building the final macros must come before this.
      const bool holds = RecordMatchesSelection(condition, macro->SelectionRecord(), macro->SelectionFieldDefs());
      rule->IsPlausible = rule->IsPlausibleCondition(holds);
      rule->PlausiState = pstate_Calculated;
    } catch (const EQuarloError&) {
      // A condition the selection engine rejects affects its own rule alone. The state keeps it
      // out of the messages, and the next rule is still evaluated.
      rule->PlausiState = pstate_CalcException;
    }
    // Replaces the rule's message by the expanded text. The original text, which is the key to its
    // macro, is gone from the copy afterwards, so the rules have to be initialized again before
    // another record is evaluated.
    if (TGClass_Macro* message = FMacros->FindMacro(rule->MessageMacro())) rule->SetMessageMacro(message->FinalMacro());
    const QString field = LastBracketText(rule->Name());
    if (!field.isEmpty()) rule->DestFieldIndex = table->FindFieldIndex(field);
  }
}

void TGClass_MacroParser::SetPlausibilityValidInfo(TTG_ValidInfo& ValidInfo) const {
  ValidInfo.ErrorMessage.clear();
  QString collected;
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(FPlausibilities.get())) {
    // A rule that was dropped or failed says nothing about the record and is passed over. Reported
    // are the rules that were calculated and found violated.
    if (rule->PlausiState != pstate_Calculated || rule->IsPlausible) continue;
    if (!collected.isEmpty()) collected += QStringLiteral("\r\n\r\n");
    collected += rule->MessageMacro();
    // Overwritten by each violated rule, so the field of the last one remains, while the messages
    // of all of them are collected.
    ValidInfo.InFieldIndex = rule->DestFieldIndex;
  }
  // With no violation just the message has been cleared. IsValid keeps what the caller put there,
  // so several checks can be made on the same info one after another.
  if (collected.isEmpty()) return;
  ValidInfo.ErrorMessage =
      ResStr(ValidInfo.IsWarning ? QX_ParserPlausibilityWarnings : QX_ParserPlausibilityErrors) +
      QStringLiteral("\r\n\r\n") + collected;
  ValidInfo.IsValid = false;
}

bool TGClass_MacroParser::HasPlausibleReadOnlyCondition() const {
  for (TGClass_Plausibility* rule : ItemsOf<TGClass_Plausibility>(FPlausibilities.get()))
    if (rule->GetPlausiType() == pt_RecordReadOnly && rule->RecordConditionTrue()) return true;
  return false;
}

// --- calculation formulas

TGClass_CalcFormula* TGClass_MacroParser::InitializeSingleFormula(const QString& SingleFormula, bool OnlyComplete) {
  // The formula has no destination field, so nothing is written to the record; the caller reads
  // CalculationResult. The returned object belongs to FFormulas and lives until ClearParser or the
  // end of the parser.
  TGClass_CalcFormula* f = FFormulas->AddCalcFormula();
  f->SetFormula(SingleFormula);
  f->SetOnlyComplete(OnlyComplete);
  f->DestinationFieldIndex = -1;
  AddRuleMacro(SingleFormula, mpmact_Numeric);
  return f;
}

void TGClass_MacroParser::AddActions(QStringList& DestinationList) const {
  for (const QString& a : FormulaActions)
    if (!DestinationList.contains(a)) DestinationList << a;
}

void TGClass_MacroParser::CalculateRecordFormulas(const TGClass_CalcFormulas* ASourceFormulas, TGClass_Record* ARecord,
                                                  int AFieldIndex) {
  TMESSaveOptions options = 0;
  CalculateRecordFormulas(ASourceFormulas, ARecord, AFieldIndex, options);
}

void TGClass_MacroParser::CalculateRecordFormulas(const TGClass_CalcFormulas* ASourceFormulas, TGClass_Record* ARecord,
                                                  int AFieldIndex, TMESSaveOptions& AMESSaveOptions) {
  // Opened around the whole loop so that the formulas share table statistics. Each formula
  // evaluates the values that earlier ones have already stored, so the order of the source list
  // matters.
  const TTableEvaluation evaluation(this);
  ClearParser();
  if (!ASourceFormulas || !ARecord || !ARecord->OwnerTable()) return;
  TGClass_Table* table = ARecord->OwnerTable();
  const TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  for (TGClass_CalcFormula* source : ItemsOf<TGClass_CalcFormula>(ASourceFormulas)) {
    if (source->Formula().isEmpty() || !source->Active()) continue;
    if (source->ExecuteOnDuplicate() && !HasOption(trecfcopt_OnRecordDuplicate)) continue;
    // A formula bound to an event field runs when exactly that field was changed. AFieldIndex
    // below zero means no single field changed, and then such a formula is skipped unless the
    // option says to ignore event fields.
    if (!source->EventField().isEmpty() && !HasOption(trecfcopt_ObjectIgnoreEventFields) &&
        (AFieldIndex < 0 || AFieldIndex != defs->FindFieldIndex(source->EventField())))
      continue;
    int destination = -1;
    const TGClass_FieldDef* destinationDef = defs->FindFieldDef(source->Destination(), destination);
    // A formula whose destination is not in the table is passed over without an entry in
    // FFormulas, so callers find no state for it.
    if (!destinationDef) continue;
    if (source->ExecuteOnDestReadOnly() && !destinationDef->IsReadOnlyField()) continue;
    if (HasOption(trecfcopt_DataTypeLabCondition) && !ARecord->MES_IsLabCreated(destination)) continue;
    TGClass_CalcFormula* f = FFormulas->AddCalcFormula();
    f->AssignClass(source);
    f->DestinationField = TGClass_FieldDef::CreateRoot();
    f->DestinationField->AssignClass(const_cast<TGClass_FieldDef*>(destinationDef));
    f->DestinationFieldIndex = destination;
    try {
      CalculateSingleFormula(f, ARecord);
      const QString name = destinationDef->Field_Name().toUpper();
      // These three fields identify the sample in its registration, so the bit that suppresses
      // that update is cleared: with bit 3, for example, the mask is ~8 and the other options
      // stay. This happens as soon as the calculation returns without an exception, whether or not
      // a value is stored.
      if (name == QLatin1String("SMPNAME") || name == QLatin1String("SMPDATE") || name == QLatin1String("SMPTIME"))
        AMESSaveOptions &= TMESSaveOptions(~(1u << msop_WithOutMESREGUpdate));
    } catch (const EQuarloError& e) {
      // The error is kept in the formula and the loop goes on, so one bad formula does not stop
      // the others. The continue also keeps a failed result from being stored.
      f->CalculationError = OneLineError(e);
      f->CalculationState = tfcalcs_CalculatedError;
      continue;
    } catch (const std::exception& e) {
      f->CalculationError = OneLineError(e);
      f->CalculationState = tfcalcs_CalculatedError;
      continue;
    }
    // Ordinary results are written at once, where the following formulas can read them. Last-valid
    // formulas wait, because a later formula for the same field may still replace them.
    if (!f->LastValid()) StoreFormulaResult(f, ARecord);
  }
  MarkLastValidFormulas(ARecord);
}

void TGClass_MacroParser::MarkLastValidFormulas(TGClass_Record* Record) {
  const int n = FFormulas->Count();
  for (int i = 0; i < n; ++i) {
    TGClass_CalcFormula* f = FFormulas->CalcFormula(i);
    if (!f->LastValid() || f->CalculationState != tfcalcs_Calculated) continue;
    // The last calculated formula for a field wins. If three last-valid formulas share a
    // destination and the third is not calculated because its condition is false, the first is
    // marked as superseded and the second is stored.
    for (int k = i + 1; k < n; ++k) {
      const TGClass_CalcFormula* later = FFormulas->CalcFormula(k);
      if (later->DestinationFieldIndex == f->DestinationFieldIndex && later->CalculationState == tfcalcs_Calculated) {
        f->CalculationState = tfcalcs_CalculatedNotLastValid;
        break;
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    TGClass_CalcFormula* f = FFormulas->CalcFormula(i);
    if (f->LastValid() && f->CalculationState == tfcalcs_Calculated) StoreFormulaResult(f, Record);
  }
}

void TGClass_MacroParser::CalculateSingleFormula(TGClass_CalcFormula* Formula, TGClass_Record* Record) {
  const TTableEvaluation evaluation(this);
  if (!Formula || !Record || !Record->OwnerTable()) return;
  TGClass_Table* table = Record->OwnerTable();
  const QString invid = Record->GetValue(0);
  // The macros of the previous formula must go, as otherwise its parameters would be resolved and
  // fetched again. The formula list itself is kept.
  FMacros->FreeAll();
  FReferences->FreeAll();
  Formula->CalculationResult.clear();
  Formula->CalculationError.clear();
  AddRuleMacro(Formula->MacroForParser(), Formula->ProvideText() ? mpmact_Text : mpmact_Numeric);
  PrepareParameterReferences();
  // 2
  CalculateMeanParameters(Record);
  ResolveSystemParameters(Record, Formula);
  ResolveDataTypeParameters(false);
  FetchDataTypeValues(Record, false);
  if (!HasOption(trecfcopt_WithoutChildDataTypes)) {
    ResolveSubDataTypeParameters();
    FetchSubDataTypeStatistics(Record);
  }
  // 3
  IQuarloParserObject* object = nullptr;
  const bool withObject = RunObjectSteps(Record, invid, Formula->ObjectTranslateMacro(), Formula, object);
  // 4
  ResolveRecordStructureParameters(table->TableStructure()->FieldDefs());
  FetchRecordValues(Record);
  ResolveConstantParameters();
  FMacros->FormatValues();
  FMacros->BuildFinalMacros();
  // 5
  EvaluateFormulaCondition(Formula, Record);
  SetFormulaCalculationState(Formula);
  // 6
  if (Formula->CalculationState != tfcalcs_CalculatedStarted) return;
  TGClass_Macro* macro = FMacros->FindMacro(Formula->MacroForParser());
  if (!macro) {
    Formula->DestinationFieldIndex = -1;
    Formula->CalculationState = tfcalcs_Unknown;
    return;
  }
  if (withObject && object) {
    TQuarloFieldType type = quardft_Text;
    macro->SetFinalMacro(object->ParserTranslate(macro->FinalMacro(), nullptr, type));
  }
  const QString text = macro->GetCalculationMacro();
  // The word NULL as the whole text empties the field. The formula is turned into a text formula
  // because StoreFormulaResult ignores an empty numeric result but writes an empty text.
  if (text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
    Formula->CalculationResult.clear();
    Formula->CalculationState = tfcalcs_Calculated;
    Formula->SetProvideText(true);
    return;
  }
  TGClass_MacroParameters* parameters = macro->MacroParameters();
  // When all the values lie below their detection limits, adding the limits would suggest a
  // measured amount. The result is then chosen by DTLType: one of the limits, zero or a fixed
  // text. The second test makes sure there is a value at all.
  if (Formula->IsSumFormula() && parameters->HasParametersState(mpast_RecordValue) && parameters->HasOnlyDetectionLimits()) {
    switch (Formula->DTLType()) {
      case tcfdtl_min: Formula->CalculationResult = FloatToStrGeneralDot(parameters->GetMaxBelowDetectionValue()); break;
      case tcfdtl_zero: Formula->CalculationResult = QStringLiteral("0"); break;
      case tcfdtl_value: {
        QString value = Formula->DetectionLimitValue();
        // The set value may be written with the decimal separator of the user's system; a numeric
        // field stores ".".
        if (Formula->DestinationField && Formula->DestinationField->IsNumericField())
          value.replace(FormatSettings().DecimalSeparator, u'.');
        Formula->CalculationResult = value;
        break;
      }
      default: Formula->CalculationResult = FloatToStrGeneralDot(parameters->GetMinBelowDetectionValue()); break;
    }
    Formula->CalculationState = tfcalcs_Calculated;
    return;
  }
  if (macro->MacroType() == mpmact_Text) {
    Formula->CalculationResult = text;
    Formula->CalculationState = tfcalcs_Calculated;
    return;
  }
  double value = 0;
  QString error;
  if (CalculateFormelValueMsg(text, value, error)) {
    Formula->CalculationResult = FloatToStrGeneralDot(value);
    Formula->CalculationState = tfcalcs_Calculated;
  } else {
    Formula->CalculationError = error;
    Formula->CalculationState = tfcalcs_CalculatedError;
  }
}

void TGClass_MacroParser::EvaluateFormulaCondition(TGClass_CalcFormula* Formula, TGClass_Record* Record) {
  if (Formula->Condition().isEmpty()) {
    Formula->ConditionState = tfcnds_WithoutCondition;
    return;
  }
  const TPlausibilityCalculationOptions options =
      Formula->ObjectTranslateMacro() ? PlausibilityOption(tplclcopt_ObjectTranslateMacro) : 0;
  const auto holds = [&](TGClass_Record* R) {
    // Again a separate parser: this one already holds the formatted macros of the formula, which
    // are still needed after the condition. Settings and callbacks are the same, so both see the
    // same data.
    auto sub = TGClass_MacroParser::CreateRoot();
    AssignParserSettings(sub.get());
    sub->InitializeSinglePlausibility(Formula->Condition());
    sub->CalculateRecordPlausibilities(R, options);
    const TGClass_Plausibility* rule = sub->Plausibilities()->Rule(sub->Plausibilities()->Count() - 1);
    // A condition that was dropped or raised an error counts as not fulfilled, so the formula is
    // not calculated on the strength of an unknown result.
    return rule && rule->PlausiState == pstate_Calculated && rule->IsPlausible;
  };
  const bool now = holds(Record);
  Formula->ConditionState = now ? tfcnds_ConditionTrue : tfcnds_ConditionFalse;
  // The comparison with the original is needed just for formulas that run on a change of the
  // condition from false to true. Without an original there is nothing to compare, and the
  // condition stays true.
  if (!now || !Formula->ExecOnCondResChange() || !OnGetOriginalRecord) return;
  TGClass_Record* original = OnGetOriginalRecord(Record);
  if (!original) return;
  // The original is evaluated in the record's table: a copy of it is put there for the test.
  TGClass_Table* table = Record->OwnerTable();
  bool before = false;
  if (original->OwnerTable()) {
    before = holds(original);
  } else if (table) {
    TGClass_Record* copy = table->AppendRecord();
    copy->AssignClass(original);
    try {
      before = holds(copy);
    } catch (...) {
      // The copy was appended last and is removed by that position, also when the evaluation
      // throws. Nothing in between may add or delete records of this table, or a different record
      // would be deleted.
      table->DeleteRecord(table->RecordCount() - 1);
      throw;
    }
    table->DeleteRecord(table->RecordCount() - 1);
  }
  if (before) Formula->ConditionState = tfcnds_ConditionNotChanged;
}

void TGClass_MacroParser::SetFormulaCalculationState(TGClass_CalcFormula* Formula) const {
  // An error from an earlier step is kept. Otherwise the first obstacle decides: incomplete values
  // come before absent values, and these before the condition, so a formula with a missing value
  // reports that even if its condition is false.
  if (Formula->CalculationState == tfcalcs_CalculatedError) return;
  Formula->CalculationState = tfcalcs_Unknown;
  TGClass_Macro* macro = FMacros->FindMacro(Formula->MacroForParser());
  if (!macro) return;
  TGClass_MacroParameters* parameters = macro->MacroParameters();
  if (parameters->Count() > 0) {
    if (Formula->OnlyComplete() &&
        (parameters->HasParametersState(mpast_undefined) || parameters->HasParametersState(mpast_ParameterMissing) ||
         parameters->HasParametersState(mpast_EmptyValue))) {
      Formula->CalculationState = tfcalcs_NotCalculatedOnlyComplete;
      return;
    }
    // If no parameter has a value, the calculation would give a number made from placeholders
    // alone. One value is enough to go on. A formula without parameters, such as "2+3", does not
    // come here and is calculated.
    if (macro->MacroType() == mpmact_Numeric && !parameters->HasParametersState(mpast_RecordValue)) {
      Formula->CalculationState = tfcalcs_NotCalculatedNoRecordValues;
      return;
    }
  }
  switch (Formula->ConditionState) {
    case tfcnds_ConditionFalse: Formula->CalculationState = tfcalcs_NotCalculatedConditionFalse; break;
    case tfcnds_ConditionNotChanged: Formula->CalculationState = tfcalcs_NotCalculatedConditionNotChanged; break;
    default: Formula->CalculationState = tfcalcs_CalculatedStarted; break;
  }
}

void TGClass_MacroParser::StoreFormulaResult(TGClass_CalcFormula* Formula, TGClass_Record* Record) {
  if (Formula->CalculationState != tfcalcs_Calculated || !Record) return;
  const int index = Formula->DestinationFieldIndex;
  if (index < 0) return;
  const QString current = Record->GetValue(index);
  QString result = Formula->CalculationResult;
  if (Formula->ProvideText()) {
    const TGClass_FieldDef* def = Formula->DestinationField.get();
    // The result is brought into the stored form of the field first. Otherwise the same date
    // written differently would count as a change.
    if (def && !result.isEmpty() && (def->IsDateField() || def->IsTimeStampField())) {
      try {
        const TDateTime value = StoredTextToDateTime(result);
        result = def->IsDateField() ? DateToStoredText(value) : DateTimeToStoredTextMs(value);
      } catch (const std::exception&) {
        // A text that is no stored date-time is stored as it is.
      }
    }
    // An unchanged value ends here, so the record is not marked as changed. An empty text result
    // does go on and clears the field, while an empty numeric result below is never written.
    if (result == current) return;
  } else {
    if (result.isEmpty()) return;
    // Compared as numbers, not as texts, so that a different spelling of the same number causes no
    // update.
    if (!current.isEmpty() && SameNumberText(result, current)) return;
  }
  // A filled field is kept when the formula may not overwrite. The state records that a result
  // existed, which also tells it apart from a formula that found the same value.
  if (!Formula->Overwrite() && !current.isEmpty()) {
    Formula->CalculationState = tfcalcs_CalculatedNoOverwrite;
    return;
  }
  // If the record refuses the change, nothing that follows may happen: no update state, no entry
  // in CalculatedFields and no action.
  if (!Record->ChangeValue(index, result, Formula->Overwrite() || current.isEmpty())) return;
  // Statistics over the field that changed are computed again.
  DropTableStatistics(Record->OwnerTable(), index);
  Record->SetRecordState(trst_update);
  if (!CalculatedFields.contains(index)) CalculatedFields << index;
  const QString action = Formula->ActionIdent();
  if (!action.isEmpty() && !FormulaActions.contains(action, Qt::CaseInsensitive)) FormulaActions << action;
  // Records from an import carry this info and note that the value was calculated. For other
  // records the cast gives nullptr and the step is skipped.
  if (auto* import = dynamic_cast<TGClass_GMesImportRecordInfo*>(Record->RecordClassData()))
    import->ValueInfos()->AddUpdateInfo(index, gmius_Calculate);
}

// --- one formula text

void TGClass_MacroParser::InitializeRecordFormula(const QString& Formel, const TGClass_FieldDefs* RecordFields,
                                                  TFormulaCalculationOptions CalculationOptions) {
  // Resolves the names once; CalculateRecordFormula can then be called for many records. The
  // parser must be new or cleared, because the calculation takes the first macro in the list.
  FormulaCalculationOptions = CalculationOptions;
  if (!AddRuleMacro(Formel, mpmact_Numeric)) return;
  PrepareParameterReferences();
  ResolveRecordStructureParameters(RecordFields);
  // A parameter that names no field of the record gets no value here: it makes the
  // calculation fail rather than pass as "0" (unless empty values count as zero).
  FMissingParameters = false;
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get()))
    if (r->ParameterType() == mpaty_undefined) {
      r->SetParameterState(mpast_ParameterMissing);
      PassParsing(r);
      FMissingParameters = true;
    }
}

double TGClass_MacroParser::CalculateRecordFormula(TGClass_Record* ARecord, bool& CalculationOK) {
  const TTableEvaluation evaluation(this);
  // Zero is a possible result as well as the value returned on failure, so the caller has to test
  // CalculationOK.
  CalculationOK = false;
  TGClass_Macro* macro = FMacros->MacroAt(0);
  if (!macro) return 0;
  const bool emptyToZero = HasOption(trecfcopt_EmptyValuesToZero);
  if (FMissingParameters && !emptyToZero) return 0;
  // Values of the previous record are forgotten first. The missing state is kept, since it was set
  // by InitializeRecordFormula and would not be found again here.
  for (TGClass_MacroParameter* p : ItemsOf<TGClass_MacroParameter>(macro->MacroParameters()))
    if (p->ParameterState() != mpast_ParameterMissing) p->ResetValueInfo();
  for (TGClass_MacroParameter* r : ItemsOf<TGClass_MacroParameter>(FReferences.get()))
    if (r->ParameterType() == mpaty_RecordStructure) {
      if (r->StatisticType() != mpstat_None) CalculateTableStatistic(r, ARecord, false);
      else TakeRecordValue(r, ARecord);
      PassValue(r);
    }
  FetchOriginalValues(ARecord);
  // An empty value ends the calculation before any formatting, because a formatted one would enter
  // as a number. The same test after FormatValues catches the values that turn out to be unusable
  // there.
  if (!emptyToZero && macro->MacroParameters()->HasParametersState(mpast_EmptyValue)) return 0;
  macro->FormatValues();
  // A value that is no number counts as empty too.
  if (!emptyToZero && macro->MacroParameters()->HasParametersState(mpast_EmptyValue)) return 0;
  macro->BuildFinalMacro();
  double value = 0;
  QString error;
  if (!CalculateFormelValueMsg(macro->GetCalculationMacro(), value, error)) return 0;
  CalculationOK = true;
  return value;
}

double CalculateRecordFormulaValue(const QString& Formel, TGClass_Record* ARecord, const TGClass_FieldDefs* RecordFields,
                                   bool& CalculationOK, TFormulaCalculationOptions CalculationOptions) {
  // Resolves the formula anew on each call. For many records with one formula, a parser that is
  // initialized once avoids the repeated work.
  CalculationOK = false;
  auto parser = TGClass_MacroParser::CreateRoot();
  parser->InitializeRecordFormula(Formel, RecordFields, CalculationOptions);
  return parser->CalculateRecordFormula(ARecord, CalculationOK);
}
