// The statistic report at run time: binding the parameters to a data table, collecting
// their values by period, and writing one result row per parameter and period; the
// automatic parameters and the parameter tree of the list comparison.

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Clock.h"
#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "base/Quarlo.Text.h"
#include "base/SysFormat.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "measurements/TG_MeasurementDescription.h"
#include "tables/TG_CompList.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// Dates count in days, so this is one millisecond as a fraction of a day.
constexpr double kMilliSecond = 1.0 / 86400000.0;
constexpr double kNaNValue = std::numeric_limits<double>::quiet_NaN();

// Column k of a statistic result row.
enum StatColumn : int {
  // Each value is a column's offset from AStatStart and also its index in ReportStatCalcFields, so
  // the two must be changed together. Offsets 17 and 19 have no name: they are the date columns
  // that WriteFirstLastValue fills right after scFirst and scLast.
  scLong = 0, scShort = 1, scUnit = 2, scCount = 3, scMid = 4, scMax = 5, scMin = 6, scYear = 7, scMonth = 8,
  scCountNN = 9, scCountNB = 10, scCountUN = 11, scMedian = 12, scStdDev = 13, scVariance = 14, scSum = 15,
  scFirst = 16, scLast = 18, scMinDate = 20, scMaxDate = 21, scCountAll = 22, scWeighted = 23,
};

// The calculated fields below ARoot, in the order of their captions in the user-interface
// language, each with its macro name.
void AddCalcFieldNodes(TGClass_QuarloTree* Tree, TGClass_QuarloTreeNode* ARoot, const TLVCalcField* AFields,
                       int ACount) {
  for (int k : CalcFieldsByCaption(AFields, ACount))
    Tree->AddNameDescriptorNode(ARoot, ResStr(AFields[k].LongnameRes), QString::fromLatin1(AFields[k].MacroVarName), 46,
                                nullptr);
}

const QString kOverLimit = QStringLiteral("(>lim)");

// Compensated (Neumaier) summation.
double CompensatedSum(const TQX_ValueArray& V) {
  // c gathers what each addition rounds away and is added once at the end. For 1e16, 1 and -1e16
  // the running sum loses the 1 and ends at 0, c holds 1, and the result is 1. An empty array
  // gives 0.
  double sum = 0, c = 0;
  for (double v : V) {
    const double t = sum + v;
    c += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
    sum = t;
  }
  return sum + c;
}

// A real written with the field's decimals; a value beyond the range of a double raises.
void WriteReal(TGClass_Record* Row, int Column, double Value, int Decimals) {
  // Only infinity is refused; NaN passes on to SetValueReal. The callers catch the exception and
  // write kOverLimit instead.
  if (std::isinf(Value)) throw std::overflow_error("statistic value out of range");
  Row->SetValueReal(Column, Value, Decimals);
}

// These are codes, not detection limits, so AddMESVal must not scale them; -99 and -88 are later
// counted in columns of their own.
bool IsSpecialCode(double W) { return W == 0 || W == -66 || W == -77 || W == -88 || W == -99; }

}  // namespace

const TLVCalcField ReportStatCalcFields[24] = {
    {"%MESPARAMLONG", 'C', 80, 0, 3712, ""},         {"%MESPARAMSHORT", 'C', 80, 0, 3713, ""},
    {"%MESPARAMUNIT", 'C', 80, 0, 7090, ""},         {"%MESPARAMCOUNT", 'N', 20, 0, 4843, ""},
    {"%MESPARAMMID", 'N', 20, 4, 6149, ""},          {"%MESPARAMMAX", 'N', 20, 4, 6148, ""},
    {"%MESPARAMMIN", 'N', 20, 4, 6152, ""},          {"%MESPARAMYEAR", 'C', 20, 0, 3724, ""},
    {"%MESPARAMMONTH", 'C', 20, 0, 6585, ""},        {"%MESPARAMCOUNTNN", 'N', 20, 0, 3725, ""},
    {"%MESPARAMCOUNTNB", 'N', 20, 0, 3726, ""},      {"%MESPARAMCOUNTUN", 'N', 20, 0, 3727, ""},
    {"%MESPARAMMEDIAN", 'N', 20, 4, 6150, ""},       {"%MESPARAMSTDDEV", 'N', 20, 4, 3728, ""},
    {"%MESPARAMVARIANCE", 'N', 20, 4, 6164, ""},     {"%MESPARAMSUM", 'N', 20, 4, 6695, ""},
    {"%MESPARAMFIRST", 'N', 20, 4, 7415, ""},        {"%MESPARAMFIRSTDATE", 'D', 10, 0, 3529, ""},
    {"%MESPARAMLAST", 'N', 20, 4, 7416, ""},         {"%MESPARAMLASTDATE", 'D', 10, 0, 3530, ""},
    {"%MESPARAMMINIMUMDATE", 'D', 10, 0, 3531, ""},  {"%MESPARAMMAXIMUMDATE", 'D', 10, 0, 3532, ""},
    {"%MESPARAMCOUNTALL", 'N', 20, 0, 4844, ""},     {"%MESPARAMWEIGHTEDAVERAGE", 'N', 20, 4, 4849, ""},
};

// Times less than a millisecond apart count as equal, which absorbs the rounding of times held as
// fractions of a day.
int CompareDateTimeMs(TDateTime A, TDateTime B) {
  if (std::fabs(A - B) < kMilliSecond) return 0;
  return A < B ? -1 : 1;
}

// --- sorted values -----------------------------------------------------------------------------

int TSortedDateTimeValues::Compare(const TValObj& A, const TValObj& B) const {
  return FCompareType == sdtvct_dt ? CompareDateTimeMs(A.DT, B.DT) : CompareDateTimeMs(A.OriDT, B.OriDT);
}

void TSortedDateTimeValues::Insert(const TValObj& AValue) {
  // before the first item greater than the new one: equal keys keep their order
  qsizetype lo = 0, hi = FItems.size();
  // Items before lo are not greater than the new value, items from hi on are. With the keys 1, 2,
  // 2, 3 a further 2 moves lo to 3, then hi to 3, and goes in at index 3, behind its equals.
  while (lo < hi) {
    const qsizetype mid = (lo + hi) / 2;
    if (Compare(FItems.at(mid), AValue) > 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  FItems.insert(lo, AValue);
}

// --- parameter ---------------------------------------------------------------------------------

void TGClass_ReportStatParam::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FValueColl = std::make_unique<TSortedDateTimeValues>(sdtvct_dt);
}

void TGClass_ReportStatParam::FreeRuntime() {
  FValueColl.reset();
  TG_Quarlo::FreeRuntime();
}

void TGClass_ReportStatParam::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  ClearStatValues();
}

// Returns the parameter to the unbound state: with FldNrInSummTab at -1, AppendValuesFromTable and
// WriteResults pass over it until PrepareStatParams binds it again.
void TGClass_ReportStatParam::ClearStatValues() {
  FldNrInSummTab = -1;
  FldNrDate = -1;
  FldNrTime = -1;
  FldAllowNegative = false;
  FldDisplayDecimals = 2;
  FldLong.clear();
  FldName.clear();
  FldUnit.clear();
  if (FValueColl) FValueColl->Clear();
}

QString TGClass_ReportStatParam::GetUIMesParamName() const {
  IQuarloGraphicElementar* element = nullptr;
  if (ParentSupports(element)) return element->GetGraphicParamUIName(ParameterName());
  return ParameterName();
}

// Null when no enclosing statistic is found. StartResultRecord and WritePeriodResults don't test
// for this; they rely on AppendCalcResults having done so.
TGClass_ReportStat* TGClass_ReportStatParam::OwnerStat() const {
  return dynamic_cast<TGClass_ReportStat*>(GetParentClass(TGClass_ReportStat::StaticClass()));
}

// Maps a time to the start of its period, so that the values of one period share a key. 17 March
// 2021 becomes 1 March 2021 for both monthly kinds and 1 January 2021 for the yearly one; with
// repStat_none every value gets the same fixed date and falls into one group.
TDateTime TGClass_ReportStatParam::GetPeriodKey(TDateTime T) const {
  const TGClass_ReportStat* stat = OwnerStat();
  if (!stat) return 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  TDateTime key = 0;
  switch (stat->TimePeriod()) {
    case repStat_none:
      TryEncodeDate(1, 1, 1, key);
      return key;
    case repStat_monthly:
    case repStat_MonthYear:
      DecodeDateTime(T, year, month, day, hour, minute, second, msec);
      TryEncodeDate(year, month, 1, key);
      return key;
    case repStat_annually:
      DecodeDateTime(T, year, month, day, hour, minute, second, msec);
      TryEncodeDate(year, 1, 1, key);
      return key;
  }
  return 0;
}

// Stores one cell of the bound field with its period key; FldNrInSummTab must be set. Empty cells
// are stored too, as NaN and not normal, so that they can be counted later or removed by
// FilterValues.
void TGClass_ReportStatParam::AddMESVal(const TGClass_Record& ADS) {
  if (!FValueColl) FValueColl = std::make_unique<TSortedDateTimeValues>(sdtvct_dt);
  TValObj value;
  const QString text = ADS.GetValue(FldNrInSummTab);
  value.Wert = text.isEmpty() ? kNaNValue : TextToFloatOrNaN(text);
  if (text.isEmpty()) {
    value.IsNormalValue = false;
  } else {
    // Where the field allows negatives, -99 is an ordinary reading; elsewhere it stays a code for
    // the counters.
    value.IsNormalValue = FldAllowNegative || (!std::isnan(value.Wert) && value.Wert >= 0);
    // a value below the detection limit (stored as the negative limit) as a fraction of it
    if (UseDetectionLimitFactor() && !value.IsNormalValue && !std::isnan(value.Wert) && !IsSpecialCode(value.Wert)) {
      // The stored limit is negative, hence the -1: with a factor of 0.5, a stored -0.2 becomes
      // 0.1 and from here on counts in the mean, median and other figures.
      value.Wert = DetectionLimitFactor() * value.Wert * -1;
      value.IsNormalValue = true;
    }
  }
  value.DT = FldNrDate == -1 ? Date() : ADS.GetValueTimeStamp(FldNrDate, FldNrTime);
  value.OriDT = value.DT;
  // OriDT keeps the sample time for the date columns and the order within a period. DT becomes the
  // key by which the collection sorts, so it has to be set before Insert.
  value.DT = GetPeriodKey(value.OriDT);
  FValueColl->Insert(value);
}

void TGClass_ReportStatParam::FilterValues(TDateTime AMinDT) {
  const TGClass_ReportStat* stat = OwnerStat();
  if (!FValueColl || FValueColl->IsEmpty() || !stat) return;
  // The plain monthly kind covers a single year, that of the earliest date found. Values from
  // November 2020 to February 2021 leave only November and December 2020, while repStat_MonthYear
  // keeps all four months.
  if (stat->TimePeriod() == repStat_monthly) {
    int minYear = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(AMinDT, minYear, month, day, hour, minute, second, msec);
    FValueColl->RemoveIf([&](const TValObj& v) {
      int year = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
      DecodeDateTime(v.DT, year, m, d, h, mi, s, ms);
      return year != minYear;
    });
  }
  // Only blanks are removed: -99, -88 and unscaled limits stay, and so does a measured 0, because
  // it is normal. Without this option object the blanks stay as well.
  const TGClass_ReportStatBlankDataOption* blank = stat->BlankDataOption();
  if (blank && blank->BlankStatistikData() == repStat_NoBlankData)
    FValueColl->RemoveIf([](const TValObj& v) { return !v.IsNormalValue && (std::isnan(v.Wert) || v.Wert == 0); });
}

// Appends a row with master data and labels but no figures. A parameter without values keeps it
// like this; WritePeriodResults goes on to fill it.
TGClass_Record* TGClass_ReportStatParam::StartResultRecord(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable,
                                                           const TGClass_Record* AStammDS, int AStatStart) const {
  const TGClass_ReportStat* stat = OwnerStat();
  TGClass_Record* row = AResultTable->AppendRecord();
  // A row of one object carries its master data; a statistic merging the objects of its
  // multi-object frame has no single object's. Outside such a frame a stored merge option
  // (one copied out of a frame) has nothing to merge.
  if (!(stat->MergeAllMFrameObjects() && stat->InMultiObjectFrame()) && AStammDS && ASourceTable)
    row->AddValuesByName(*AStammDS, *ASourceTable->TableStructure()->FieldDefs());
  row->SetValue(AStatStart + scLong, FldLong);
  row->SetValue(AStatStart + scShort, FldName);
  row->SetValue(AStatStart + scUnit, FldUnit);
  // The zeros go in first and real counts overwrite them. scCount is written later only if there
  // are normal values, so this is what makes it read 0 for a period of nothing but codes or
  // blanks.
  if (stat->BlankDataOption() && stat->BlankDataOption()->ShowZeroCounter() == repStat_ShowZero) {
    for (int k : {scCount, scCountNN, scCountNB, scCountUN}) row->SetValue(AStatStart + k, QStringLiteral("0"));
  }
  return row;
}

// Writes a value and, one column further, its original time. First and last also take in values
// that are not normal, so codes, blanks and limits need a text form here.
void TGClass_ReportStatParam::WriteFirstLastValue(TGClass_Record* ARow, const TValObj& AValue, int AColumn) const {
  const double w = AValue.Wert;
  if (AValue.IsNormalValue) {
    ARow->SetValue(AColumn, DotToDecimalSeparator(FloatToStrFixedDot(w, FldDisplayDecimals)));
  } else if (w == -99) {
    ARow->SetValue(AColumn, ResStr(6773));
  } else if (w == -88) {
    ARow->SetValue(AColumn, ResStr(6771));
  } else if (w == 0) {
    // no value
  } else if (std::isnan(w)) {
    ARow->SetValue(AColumn, QStringLiteral("NAN"));
  } else {
    // An unscaled limit is a negative number, so its minus becomes a less-than sign: -0.2 with two
    // decimals reads "less than 0.20".
    ARow->SetValue(AColumn, DotToDecimalSeparator(FloatToStrFixedDot(w, FldDisplayDecimals)).replace(u'-', u'<'));
  }
  ARow->SetValueDate(AColumn + 1, AValue.OriDT);
}

// Turns one period's values into one row and empties G for the next. G must hold a single period
// key and be ordered by original time, since its ends supply the first and last value. An empty G
// writes nothing, so AppendCalcResults may call this before the first group.
void TGClass_ReportStatParam::WritePeriodResults(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable,
                                                 const TGClass_Record* AStammDS, int AStatStart,
                                                 TSortedDateTimeValues& G) const {
  if (G.IsEmpty()) return;
  const TGClass_ReportStat* stat = OwnerStat();
  TGClass_Record* row = StartResultRecord(AResultTable, ASourceTable, AStammDS, AStatStart);
  const TDateTime key = G.At(0).DT;
  if (key != 0) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(key, year, month, day, hour, minute, second, msec);
    const TMESTimePeriod period = stat->TimePeriod();
    // With repStat_none the key is only a grouping constant, so its year must not reach the
    // report.
    if (period != repStat_none) row->SetValue(AStatStart + scYear, QString::number(year));
    if (period == repStat_monthly || period == repStat_MonthYear)
      row->SetValue(AStatStart + scMonth, QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')));
  }
  // V and T run in parallel and hold normal values only: the index of an extreme in V finds its
  // sample time in T.
  TQX_ValueArray V, T;
  TQuarloRealCollection medianValues(true);
  int nn = 0, nb = 0, un = 0;
  // Each value falls into exactly one of four counts; un takes blanks, unscaled limits and the
  // remaining codes. In a field without negatives, 5, -99 and an empty cell give n = 1, nn = 1, un
  // = 1 and a total of 3.
  for (const TValObj& v : G.Items()) {
    if (v.IsNormalValue) {
      V.append(v.Wert);
      T.append(v.OriDT);
      medianValues.Add(v.Wert);
    } else if (v.Wert == -99) {
      ++nn;
    } else if (v.Wert == -88) {
      ++nb;
    } else {
      ++un;
    }
  }
  const int n = int(V.size());
  const int dec = FldDisplayDecimals;
  row->SetValueInt(AStatStart + scCountNN, nn);
  row->SetValueInt(AStatStart + scCountNB, nb);
  row->SetValueInt(AStatStart + scCountUN, un);
  row->SetValueInt(AStatStart + scCountAll, n + nn + nb + un);
  if (n > 0) {
    row->SetValueInt(AStatStart + scCount, n);
    const double sum = CompensatedSum(V);
    row->SetValueReal(AStatStart + scMid, sum / n, dec);
    int maxIndex = -1, minIndex = -1;
    row->SetValueReal(AStatStart + scMax, MaxValueWithIndex(V, maxIndex), dec);
    if (maxIndex >= 0) row->SetValueDate(AStatStart + scMaxDate, T.at(maxIndex));
    row->SetValueReal(AStatStart + scMin, MinValueWithIndex(V, minIndex), dec);
    if (minIndex >= 0) row->SetValueDate(AStatStart + scMinDate, T.at(minIndex));
    try {
      double variance = kNaNValue;
      // The sample variance divides by n - 1 and so needs two values; for one it stays NaN. For 2,
      // 4, 6 the mean is 4, the squares add up to 8, the variance is 4 and the deviation 2.
      if (n >= 2) {
        const double mean = sum / n;
        TQX_ValueArray squares;
        squares.reserve(n);
        for (double v : V) squares.append((v - mean) * (v - mean));
        variance = CompensatedSum(squares) / (n - 1);
      }
      WriteReal(row, AStatStart + scStdDev, std::sqrt(variance), dec);
      WriteReal(row, AStatStart + scVariance, variance, dec);
    } catch (const std::exception&) {
      // Both cells get the text, so that a deviation already written does not stand beside a
      // failed variance.
      row->SetValue(AStatStart + scStdDev, kOverLimit);
      row->SetValue(AStatStart + scVariance, kOverLimit);
    }
    row->SetValueReal(AStatStart + scMedian, medianValues.Median(), dec);
    try {
      WriteReal(row, AStatStart + scSum, sum, dec);
    } catch (const std::exception&) {
      row->SetValue(AStatStart + scSum, kOverLimit);
    }
    try {
      if (n > 1) {
        const auto [lo, hi] = std::minmax_element(T.cbegin(), T.cend());
        // Equal sample times span no range to normalise by, so T is then used as it stands. The
        // extremes must have taken their dates from T before this step.
        if (*lo != *hi) NormalizeValues(T, n);
      }
      WriteReal(row, AStatStart + scWeighted, WeightedAverageByX(V, T, n), dec);
    } catch (const std::exception&) {
      row->SetValue(AStatStart + scWeighted, kOverLimit);
    }
  }
  WriteFirstLastValue(row, G.At(0), AStatStart + scFirst);
  WriteFirstLastValue(row, G.At(G.Count() - 1), AStatStart + scLast);
  G.Clear();
}

// Filters the collected values, cuts them into periods and writes a row for each. The values are
// not cleared here, so a second call without ClearStatValues would write the rows again.
void TGClass_ReportStatParam::AppendCalcResults(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable,
                                                const TGClass_Record* AStammDS, int AStatStart, TDateTime AMinDT,
                                                TDateTime AMaxDT) {
  (void)AMaxDT;
  const TGClass_ReportStat* stat = OwnerStat();
  if (!stat || !AResultTable) return;
  if (!FValueColl) FValueColl = std::make_unique<TSortedDateTimeValues>(sdtvct_dt);
  const TGClass_ReportStatBlankDataOption* blank = stat->BlankDataOption();
  const TNoDataDisplayType show = blank ? blank->ShowZeroCounter() : repStat_ShowEmpty;
  const TBlankDataType blanks = blank ? blank->BlankStatistikData() : repStat_NoBlankData;
  // A parameter that collected nothing still gets a row with its labels. The test runs before
  // FilterValues, so it does not cover a parameter whose values are all filtered out.
  if (FValueColl->IsEmpty() && show != repStat_DontShow && blanks == repStat_NoBlankData)
    StartResultRecord(AResultTable, ASourceTable, AStammDS, AStatStart);
  FilterValues(AMinDT);
  // FValueColl is sorted by period key only, so the values of one period are sorted again here by
  // their original time.
  TSortedDateTimeValues G(sdtvct_oridt);
  TValObj prev;
  prev.DT = 0;
  for (const TValObj& v : FValueColl->Items()) {
    // A rising key closes the period before it; the last one is closed after the loop. The keys
    // January, January, March give one row over two values and one over a single value, and
    // February gets no row.
    if (CompareDateTimeMs(v.DT, prev.DT) > 0) WritePeriodResults(AResultTable, ASourceTable, AStammDS, AStatStart, G);
    G.Insert(v);
    prev.DT = v.DT;
  }
  WritePeriodResults(AResultTable, ASourceTable, AStammDS, AStatStart, G);
}

// --- statistic ---------------------------------------------------------------------------------

void TGClass_ReportStat::TreeViewUI_CreateChildNodes() {
  if (UseManualParams() && ManuellParams()) TreeViewUI_AddChildClass(ManuellParams());
  if (BlankDataOption()) TreeViewUI_AddChildClass(BlankDataOption());
}

void TGClass_ReportStat::CheckAutoParams() {
  if (UseManualParams()) return;
  TGClass_ReportStatParams* params = AutoParams() ? AutoParams()->Params() : nullptr;
  if (!params) return;
  // The old parameters go before the source is examined, so a missing data type or source leaves
  // an empty list, not a stale one.
  params->FreeAll();
  IQuarloMesProgramParameters* source = nullptr;
  if (ParameterSourceType() != pms_Auto || DatType().isEmpty() || !ParentSupports(source)) return;
  QStringList names;
  source->GetMesProgramParameterNames(DatType(), ParameterSource(), names, false);
  // The prefixed form, such as A:B for type A and name B, is what PrepareStatParams looks up and
  // splits at the colon.
  for (const QString& name : names) params->AddParam()->SetParameterName(DatType() + u':' + name);
}

int TGClass_ReportStat::PrepareStatisticFields(TGClass_Table* AResultTable) const {
  TGClass_FieldDefs* defs = AResultTable->TableStructure()->FieldDefs();
  QStringList types;
  AddUsedDataTypes(types);
  for (const QString& type : types) {
    defs->AddField(type + QStringLiteral(":SMPDATE"), QStringLiteral("D"), 10, 0);
    defs->AddField(type + QStringLiteral(":SMPTIME"), QStringLiteral("C"), 5, 0);
  }
  // Taken after the date fields and before the statistic fields, so it is the index of the first
  // statistic column. WriteResults needs it as AStatStart; the mean then stands at statStart + 4.
  const int statStart = defs->Count();
  AppendCalculatedFields(defs);
  return statStart;
}

void TGClass_ReportStat::AppendCalculatedFields(TGClass_FieldDefs* FieldDefs) {
  for (const TLVCalcField& f : ReportStatCalcFields) {
    const QString name = QString::fromLatin1(f.MacroVarName);
    FieldDefs->AddField(name, QString(QChar::fromLatin1(f.VarType)), f.VarUnit1, f.VarUnit2, name);
  }
}

// Has to run before binding to another table: PrepareStatParams leaves a parameter it cannot find
// unchanged, and the old field number would stay in use.
void TGClass_ReportStat::ClearParameterRunTimeValues() {
  if (TGClass_ReportStatParams* params = Params())
    for (TGClass_ReportStatParam* p : params->Params()) p->ClearStatValues();
}

// Binds each parameter to its column; the numbers hold only for tables with this layout. Binding
// comes first, then AppendValuesFromTable, then WriteResults.
void TGClass_ReportStat::PrepareStatParams(const TGClass_FieldDefs* FieldDefs) {
  TGClass_ReportStatParams* params = Params();
  if (!params || !FieldDefs) return;
  for (TGClass_ReportStatParam* p : params->Params()) {
    int index = -1;
    const TGClass_FieldDef* def = FieldDefs->FindFieldDef(p->ParameterName(), index);
    if (!def) continue;
    p->FldNrInSummTab = index;
    p->FldAllowNegative = def->MesParamNegativeAllowed();
    p->FldDisplayDecimals = def->GetLayoutUnitSystemDisplayDecimals();
    p->FldLong = def->Field_Long();
    const QString name = def->Field_Name();
    const qsizetype colon = name.indexOf(u':');
    p->FldName = colon < 0 ? name : name.mid(colon + 1);
    p->FldUnit = def->Field_Unit();
    const qsizetype typeColon = p->ParameterName().indexOf(u':');
    const QString type = typeColon < 0 ? QString() : p->ParameterName().left(typeColon);
    // Each data type has its own sample date and time columns, so they are found by the prefix of
    // the parameter's name.
    p->FldNrDate = FieldDefs->FindFieldIndex(type + QStringLiteral(":SMPDATE"));
    p->FldNrTime = FieldDefs->FindFieldIndex(type + QStringLiteral(":SMPTIME"));
  }
}

void TGClass_ReportStat::CalcMinMaxDate(const TGClass_ReportStatParam* AParam, const TGClass_Record& ASourceDS,
                                        TDateTime& AStartDateTime, TDateTime& AEndDateTime) {
  const TDateTime t = AParam->FldNrDate == -1 ? 0 : ASourceDS.GetValueTimeStamp(AParam->FldNrDate, AParam->FldNrTime);
  // 0 means no start yet. Without this line the start would stay at 0, since later dates are
  // greater.
  if (AStartDateTime == 0) AStartDateTime = t;
  if (t < AStartDateTime) AStartDateTime = t;
  if (t > AEndDateTime) AEndDateTime = t;
}

// Resets only the date range; the values are added to those already collected.
void TGClass_ReportStat::AppendValuesFromTable(const TGClass_Table* DataTable) {
  FMinDateTime = 0;
  FMaxDateTime = 0;
  TGClass_ReportStatParams* params = Params();
  if (!params || !DataTable) return;
  const QList<TGClass_ReportStatParam*> list = params->Params();
  for (int r = 0; r < DataTable->RecordCount(); ++r) {
    const TGClass_Record* record = DataTable->GetRecord(r);
    if (!record) continue;
    for (TGClass_ReportStatParam* p : list) {
      if (p->FldNrInSummTab == -1) continue;
      p->AddMESVal(*record);
      CalcMinMaxDate(p, *record, FMinDateTime, FMaxDateTime);
    }
  }
}

// Passes on the date range found by AppendValuesFromTable, whose start decides the year that a
// monthly statistic covers.
void TGClass_ReportStat::WriteResults(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable,
                                      const TGClass_Record* AStammDS, int AStatStart) {
  TGClass_ReportStatParams* params = Params();
  if (!params) return;
  for (TGClass_ReportStatParam* p : params->Params())
    if (p->FldNrInSummTab != -1)
      p->AppendCalcResults(AResultTable, ASourceTable, AStammDS, AStatStart, FMinDateTime, FMaxDateTime);
}

void TGClass_ReportStat::BuildReportStatParameters(TGClass_QuarloTree* Tree) {
  if (!Tree) return;
  TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, ResStr(3722), QStringLiteral("CALCPARS"), 133, nullptr);
  AddCalcFieldNodes(Tree, root, ReportStatCalcFields, ReportStatCalcFieldCount);
}

// --- list comparison ---------------------------------------------------------------------------

TGClass_CompListField* TGClass_ListComparisonParam::GetCompListEntry(const QString& DataType, const QString& ListGroup,
                                                                     const QString& List, const QString& Name) {
  TGClass_MeasurementDescription* description = SystemMeasurementDescriptionObject();
  TGClass_CompList* list = description ? description->COMPLIST_FindList(DataType, ListGroup, List) : nullptr;
  return list ? list->FIELD_Get(Name) : nullptr;
}

void TGClass_ListComparison::CheckAutoParams() {
  TGClass_ListComparisonBase* base = Base();
  TGClass_ListComparisonAutoParams* autoParams = AutoParams();
  if (!base || !autoParams || !autoParams->Params() || base->ParameterSourceType() != pms_Auto) return;
  TGClass_ListComparisonManualParams* params = autoParams->Params();
  // Each call builds the list anew, so changes made to single generated parameters are lost. An
  // empty data type leaves the list empty.
  params->FreeAll();
  if (base->DataType().isEmpty()) return;
  QStringList names;
  IQuarloMesProgramParameters* source = nullptr;
  if (ParentSupports(source)) source->GetMesProgramParameterNames(base->DataType(), base->ParameterSource(), names, true);
  for (const QString& name : names) {
    TGClass_ListComparisonParam* p = params->AddParam();
    p->SetParameterName(base->DataType() + u':' + name);
    p->SetSensitivity(autoParams->Sensitivity());
    p->SetViewOptListParam(autoParams->ViewOptListParam());
    p->SetViewOptNILParam(autoParams->ViewOptNILParam());
  }
}

void TGClass_ListComparison::BuildListComparisonParameters(TGClass_QuarloTree* Tree) const {
  if (!Tree) return;
  TGClass_QuarloTreeNode* root = Tree->AddNameDescriptorNode(nullptr, ResStr(3709), QStringLiteral("CALCPARS"), 131, nullptr);
  const QString type = Base() ? Base()->DataType() : QString();
  const struct {
    quint16 Caption;
    const char* Field;
  } sampleFields[] = {{6153, "SMPNAME"}, {6161, "SMPDATE"}, {6167, "SMPTIME"}};
  for (const auto& f : sampleFields)
    Tree->AddNameDescriptorNode(root, ResStr(f.Caption), type + u':' + QLatin1String(f.Field), 110, nullptr);
  // The count is a plain number and must not exceed the length of ListComparisonCalcFields.
  AddCalcFieldNodes(Tree, root, ListComparisonCalcFields, 11);
}
