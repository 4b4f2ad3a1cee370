// The measurement statistics of report tables: the year statistic over the time lines of
// investigation points, the report statistic fed with summary rows, and the list comparison
// of measured values against the values of a comparison list.
#include <QSet>
#include <algorithm>
#include <cmath>

#include "base/Quarlo.TextMacros.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "graphics/charts/TG_MasterDataStatistic.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_RtfText.h"
#include "graphics/reportmodel/TG_GReport.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_TranslateCOREProducer.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeVars.h"
#include "objecttypes/TG_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_CompList.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 QX_SelectionSelectsNone = 20320;  // "The selection %s could not be evaluated ..."

// Returns the table's own field list, not a copy: fields appended through the pointer extend the
// table itself, which is how the result tables below get their columns.
TGClass_FieldDefs* FieldsOf(TGClass_Table& ATable) { return ATable.GetTableStructure()->FieldDefs(); }

// A date that cannot be decoded gives 0 instead of an error, and MonthOf does the same, so callers
// get a number in either case.
int YearOf(TDateTime AValue) {
  int y = 0, mo = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  return DecodeDateTime(AValue, y, mo, d, h, n, s, z) ? y : 0;
}

int MonthOf(TDateTime AValue) {
  int y = 0, mo = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
  return DecodeDateTime(AValue, y, mo, d, h, n, s, z) ? mo : 0;
}

// The rows of the year-statistic result by their year in column 0; a missing row is appended.
class TYearRows {
 public:
  explicit TYearRows(TGClass_Table& ATable) : FTable(ATable) {}
  // Searches the rows from the top on every call, so column 0 must hold the plain statistic year
  // for as long as rows are still being looked up. Rows that were in the table before are reused
  // when their year matches.
  TGClass_Record* Row(int AYear) {
    for (int i = 0; i < FTable.RecordCount(); ++i) {
      TGClass_Record* r = FTable.GetRecord(i);
      bool ok = false;
      // The ok test matters because toInt returns 0 for text that is not a number: without it an
      // empty caption would match the year 0. A caption such as "2001 - 2010" does not parse
      // either and is passed over.
      if (r->GetValue(0).trimmed().toInt(&ok) == AYear && ok) return Touch(r);
    }
    TGClass_Record* r = FTable.AppendRecord();
    r->SetValue(0, QString::number(AYear));
    return Touch(r);
  }
  // The rows handed out so far, each once and in the order of their first use; rows of the table
  // that were never asked for are not among them.
  const QList<TGClass_Record*>& Touched() const { return FTouched; }

 private:
  TGClass_Record* Touch(TGClass_Record* ARecord) {
    // The test keeps a row from being listed twice. The caption shift in CalcYearStatistic runs
    // once per listed row, so a duplicate would turn 2019 into 2021 instead of 2020.
    if (!FTouched.contains(ARecord)) FTouched << ARecord;
    return ARecord;
  }
  TGClass_Table& FTable;
  QList<TGClass_Record*> FTouched;
};

// Working key of the row over all years. It lets TYearRows find or append that row like a normal
// year and is replaced by the year range at the very end.
constexpr int kAllYearsRow = 9999;
// The methods form a bit set in which each method is the bit at the position of its enum value, so
// several are combined with a bitwise or.
constexpr TStatisticMethods kMean = TStatisticMethods(1u << tsm_Mean);
constexpr TStatisticMethods kMeanMinMax = TStatisticMethods((1u << tsm_Mean) | (1u << tsm_Min) | (1u << tsm_Max));

// The period statistics of the time-line collection (date column 0, value column 1) into a
// new table: period start 0, mean 1, sum 2, minimum 3 and its date 4, maximum 5 and its date
// 6, median 7.
TQuarloPtr<TGClass_Table> Periods(const TGClass_Table& ACollection, TStatisticMethods AMethods, TTimeRange ARange,
                                  int AStartMonth) {
  TQuarloPtr<TGClass_Table> periods = TGClass_Table::CreateRoot();
  // The numbers after the target table are first the two source columns, 0 and 1, and then the
  // eight target columns from 0 to 7. PutYearColumns and the loops of CalcYearStatistic read the
  // periods by these positions, so a change here has to be made there too.
  ACollection.CalculateTimeStatistic(AMethods, ARange, tiaxp_begin, AStartMonth, periods.get(), 0, 1, 1, 2, 3, 4, 5, 6,
                                     7);
  return periods;
}

// Columns 15 to 20 of a row from the period columns 1, 3, 4, 5, 6, 7.
void PutYearColumns(TGClass_Record& ARow, const TGClass_Record& APeriod) {
  // The position in this array gives the target column: the mean goes to 15, the minimum and its
  // date to 16 and 17, the maximum and its date to 18 and 19, the median to 20. Period column 2,
  // the sum, is passed over.
  const int from[] = {1, 3, 4, 5, 6, 7};
  for (int i = 0; i < 6; ++i) ARow.SetValue(15 + i, APeriod.GetValue(from[i]));
}

}  // namespace

// Appends to ATable the fields that rows of the given type can carry, so that values can later be
// filled in by name. Without an object the table stays as it is.
void TGClass_MesdataInvidList::AddObjectTableStructures(IMesdataObject* AObject, qint32 INVIDType,
                                                        TGClass_Table& ATable) {
  if (!AObject) return;
  TGClass_FieldDefs* fields = FieldsOf(ATable);
  // Type 8 stands for whichever filter table the object really uses. It has to be resolved before
  // the branches below, which then take the structure of that type.
  if (INVIDType == 8) INVIDType = AObject->FilterTableType();
  const auto append = [&](const TGClass_TableStructure* AStructure) {
    if (AStructure) fields->AppendFields(*AStructure->FieldDefs());
  };
  // Type 0 covers the whole object: its own fields come first, then those of type 9, then those of
  // the data types. This order is also the column order of the result.
  if (INVIDType == 0) {
    append(AObject->StructureOfType(0));
    append(AObject->StructureOfType(9));
    for (const TGClass_TableStructure* s : AObject->DataStructures()) append(s);
  } else if (INVIDType == 8 || INVIDType == 9 || INVIDType == 31) {
    append(AObject->StructureOfType(INVIDType));
  } else {
    // Any other type is taken as one of measured data and gets the fields of all data structures
    // of the object, not just those of one.
    for (const TGClass_TableStructure* s : AObject->DataStructures()) append(s);
  }
}

// Collects the time lines of all points in one table, condenses it once per kind of period and
// spreads the means over the result rows. A result row holds the year in column 0, the months in 1
// to 12, the half-years in 13 and 14 and the values of the whole year in 15 to 20. No fields are
// added here, so AResultTable must already have these columns.
void TGClass_MesdataInvidList::CalcYearStatistic(qint32 AINVIDType, const QStringList& AINVIDList,
                                                 const QStringList& ADATTYPESList,
                                                 const TGClass_PreSelection* APreSelection,
                                                 const TGClass_ReportYearStat& ARepYearStat,
                                                 TGClass_Table& AResultTable) {
  const int startMonth = ARepYearStat.StartMonth();
  if (startMonth < 1 || startMonth > 12) return;  // refused: no month numbering for it
  TMesdataSource source;
  source.INVIDType = AINVIDType;
  source.DATTYPESList = ADATTYPESList;
  source.PreSelection = APreSelection;
  TQuarloPtr<TGClass_Table> collection = TGClass_Table::CreateRoot();
  // All points write into the same collection, so each mean below is taken over the values of all
  // points together and not per point.
  for (const QString& invid : AINVIDList)
    CalcDataTimeLine(source, invid, false, 0, 0, ARepYearStat.Formula(), *collection, 0);
  // Without any value the result table is left untouched; not even the row over all years is
  // appended.
  if (collection->RecordCount() == 0) return;
  // The caption of the row over all years takes its first and last year from the first and last
  // record, which is only right while the collection is sorted by date.
  collection->SortBySingleField(0, u'N');

  TYearRows rows(AResultTable);
  // Months: the month number counts from the start month; the months before it belong to
  // the previous statistic year.
  {
    TQuarloPtr<TGClass_Table> periods = Periods(*collection, kMean, tiaxrt_months, 0);
    for (int i = 0; i < periods->RecordCount(); ++i) {
      const TGClass_Record* p = periods->GetRecord(i);
      int year = 0, month = 0;
      // With start month 11, January 2020 is the third month of the statistic year 2019, so its
      // mean goes to column 3 of the row 2019.
      ShiftedYearMonth(p->GetValueReal(0), startMonth, year, month);
      if (month < 1) continue;
      rows.Row(year)->SetValue(month, p->GetValue(1));
    }
  }
  {
    TQuarloPtr<TGClass_Table> periods = Periods(*collection, kMeanMinMax, tiaxrt_years, startMonth);
    for (int i = 0; i < periods->RecordCount(); ++i) {
      const TGClass_Record* p = periods->GetRecord(i);
      PutYearColumns(*rows.Row(YearOf(p->GetValueReal(0))), *p);
    }
  }
  {
    TQuarloPtr<TGClass_Table> periods = Periods(*collection, kMean, tiaxrt_halfyears, startMonth);
    for (int i = 0; i < periods->RecordCount(); ++i) {
      const TGClass_Record* p = periods->GetRecord(i);
      const TDateTime start = p->GetValueReal(0);
      rows.Row(YearOf(start))->SetValue(MonthOf(start) > 6 ? 14 : 13, p->GetValue(1));
    }
  }
  // Fetched after the single years, so when it is new it stands below the year rows appended
  // above.
  TGClass_Record* all = rows.Row(kAllYearsRow);
  for (int i = 0; i < 12; ++i) {
    // Runs through the calendar months from the start month on and wraps after December. With
    // start month 11 the step i = 2 gives 13, thus month 1, and the January mean over all years
    // goes to column 3, the same column January has in the year rows.
    int month = startMonth + i;
    if (month > 12) month -= 12;
    TQuarloPtr<TGClass_Table> periods = Periods(*collection, kMean, tiaxrt_singlemonth, month);
    // The period table has no record when no value falls into this month in any year; the column
    // is then left unset.
    if (periods->RecordCount() > 0) all->SetValue(i + 1, periods->GetRecord(0)->GetValue(1));
  }
  for (int half = 0; half < 2; ++half) {
    int month = startMonth + 6 * half;
    if (month > 12) month -= 12;
    TQuarloPtr<TGClass_Table> periods = Periods(*collection, kMean, tiaxrt_singlehalfyear, month);
    if (periods->RecordCount() > 0) all->SetValue(13 + half, periods->GetRecord(0)->GetValue(1));
  }
  {
    TQuarloPtr<TGClass_Table> periods = Periods(*collection, kMeanMinMax, tiaxrt_allyears, startMonth);
    if (periods->RecordCount() > 0) PutYearColumns(*all, *periods->GetRecord(0));
  }

  // Names a statistic year after the calendar year that follows its start, for example 2020
  // instead of 2019. The shift has to wait until all rows are filled, because TYearRows finds rows
  // by the unshifted year and would otherwise mix up neighbouring years.
  const int shift = ARepYearStat.CheckYearCaptionJan() ? 1 : 0;
  for (TGClass_Record* r : rows.Touched()) {
    // The row over all years still holds its working key here and gets its own caption below.
    if (r == all) continue;
    r->SetValue(0, QString::number(r->GetValue(0).trimmed().toInt() + shift));
  }
  const int first = YearOf(collection->GetRecord(0)->GetValueReal(0));
  const int last = YearOf(collection->GetRecord(collection->RecordCount() - 1)->GetValueReal(0));
  all->SetValue(0, QString::number(first + shift) + QStringLiteral(" - ") + QString::number(last));
}

// Feeds the statistic with one summary table per point and writes the results either after each
// point or once for all of them. The order for each point is fixed: bind the parameters to the
// fields of the summary, append its values, then write while that summary still exists.
void TGClass_MesdataInvidList::CalcStatistic(IMesdataObject* AObject, qint32 INVIDType, const QStringList& INVIDList,
                                             const QStringList& DATTYPESList,
                                             const TGClass_PreSelection* APreSelection,
                                             const QString& ATableSelectionString, TGClass_ReportStat& ARepStat,
                                             TGClass_Table& AResultTable) {
  TGClass_ReportStatParams* params = ARepStat.Params();
  if (INVIDList.isEmpty() || !params || params->Params().isEmpty()) return;
  AddObjectTableStructures(AObject, INVIDType, AResultTable);
  // Called after the object's fields were appended, so the statistic fields stand behind them. The
  // returned position tells WriteResults where they begin.
  const int statStart = ARepStat.PrepareStatisticFields(&AResultTable);
  const bool merge = ARepStat.MergeMethod() == repStat_MergeINVsOfLocation;

  // The summary of the INVID taken by the statistic; its first row is the master record. A
  // summary without rows still binds the parameters to its fields, so that a point without
  // measurements shows its parameters as the blank-value option says.
  TQuarloPtr<TGClass_Table> summary;
  // Replaces the summary of the previous point, which frees it. The returned record belongs to the
  // new summary and is valid only until the next call.
  const auto take = [&](const QString& AInvid) -> const TGClass_Record* {
    summary = TGClass_Table::CreateRoot();
    MakeInvidSummaryTable(AObject, INVIDType, AInvid, DATTYPESList, APreSelection, ATableSelectionString,
                          InterpretationBit(tsvo_MakeLayerSelection), *summary);
    ARepStat.PrepareStatParams(FieldsOf(*summary));
    ARepStat.AppendValuesFromTable(summary.get());
    return summary->RecordCount() > 0 ? summary->GetRecord(0) : nullptr;
  };
  if (merge) {
    // Cleared once before the loop and not between the points, so that the values of all points
    // add up to one result. The master record and the summary written with it are those of the
    // last point in the list.
    ARepStat.ClearParameterRunTimeValues();
    const TGClass_Record* master = nullptr;
    for (const QString& invid : INVIDList) master = take(invid);
    ARepStat.WriteResults(&AResultTable, summary.get(), master, statStart);
  } else {
    for (const QString& invid : INVIDList) {
      // Cleared for each point, otherwise the values of the previous points would enter its
      // statistic.
      ARepStat.ClearParameterRunTimeValues();
      const TGClass_Record* master = take(invid);
      ARepStat.WriteResults(&AResultTable, summary.get(), master, statStart);
    }
  }
  ARepStat.ClearParameterRunTimeValues();  // the parameters hold no pointer into a freed summary
}

// Computes the statistic over master data rows instead of measurements. The rows come from the
// query when there is one, otherwise from DataTable limited to the given points; the calculation
// itself is left to MasterDataStatistic.
void TGClass_MesdataInvidList::CalcStammdatenStatistic(IMesdataObject* AObject, TGClass_Table* DataTable,
                                                       IMesdataQueryResult* AQuery, const QStringList& INVIDList,
                                                       const TGClass_PreSelection* APreSelection,
                                                       const QString& ATableSelectionString,
                                                       TGClass_ReportStat& ARepStat, TGClass_Table& AResultTable) {
  TGClass_ReportStatParams* params = ARepStat.Params();
  if (!params || params->Params().isEmpty() || (!AQuery && !DataTable)) return;
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (AQuery) {
    AQuery->FrameResult(APreSelection, ATableSelectionString,
                        InterpretationBit(tsvo_DoInterpret) | InterpretationBit(tsvo_AddEmptyMesDS), *rows);
  } else {
    rows->PrepareDataForCalulation(DataTable, &INVIDList, AObject ? AObject->LocationINVID() : QString(), {});
    QStringList selections;
    if (!ATableSelectionString.trimmed().isEmpty()) selections << ATableSelectionString;
    if (APreSelection && APreSelection->Selectors())
      for (const TGClass_Selector* s : ItemsOf<TGClass_Selector>(APreSelection->Selectors()))
        if (!s->Expression().trimmed().isEmpty()) selections << s->Expression();
    // The table selection and the expressions of the preselection are applied one after the other
    // to the same rows, so a row has to satisfy all of them to remain.
    for (const QString& selection : selections) {
      try {
        rows->MakeSelection(selection, u'%', u'_');
      } catch (const std::exception&) {
        // As in the summary tables: a selection that cannot be evaluated selects nothing.
        rows->ClearRecords();
        // The statistic still runs after this, on a table without records but with its fields, and
        // the problem entry tells the user which selection was the cause.
        AddProblem(ResStrFmt(QX_SelectionSelectsNone, {selection}));
        break;
      }
    }
  }
  MasterDataStatistic(ARepStat, *rows, AResultTable);
}

// Computes one statistic over all rows of ARows and writes it with the first row as master record.
// With no rows it still writes, passing a null master record. ARows must stay alive until the
// final clearing.
void MasterDataStatistic(TGClass_ReportStat& ARepStat, TGClass_Table& ARows, TGClass_Table& AResultTable) {
  TGClass_ReportStatParams* params = ARepStat.Params();
  if (!params || params->Params().isEmpty()) return;
  ARepStat.ClearParameterRunTimeValues();
  ARepStat.PrepareStatParams(FieldsOf(ARows));
  ARepStat.AppendValuesFromTable(&ARows);
  TGClass_FieldDefs& fields = *AResultTable.GetTableStructure()->FieldDefs();
  fields.AppendFields(*FieldsOf(ARows));
  // Taken between the two steps that append fields, so it is the index of the first calculated
  // field, whatever number of fields the table had before.
  const int start = fields.Count();
  TGClass_ReportStat::AppendCalculatedFields(&fields);
  ARepStat.WriteResults(&AResultTable, &ARows, ARows.RecordCount() > 0 ? ARows.GetRecord(0) : nullptr, start);
  ARepStat.ClearParameterRunTimeValues();  // the parameters hold no pointer into rows freed later
}

// Writes one result row for each pair of measured row and parameter that passes the display
// options. It first builds the source rows and the result fields, then loads the list values into
// the parameters, then compares. Without points or a query, without a chosen list or without
// parameters it returns before touching the result table.
void TGClass_MesdataInvidList::CalcLV(IMesdataObject* AObject, IMesdataQueryResult* AQuery, qint32 INVIDType,
                                      const QStringList& INVIDList, const QStringList& DATTYPESList,
                                      const TGClass_PreSelection* PreSelection, const QString& TableSelectionString,
                                      TGClass_ListComparison& LV, TGClass_Table& ResultTable) {
  TGClass_ListComparisonBase* base = LV.Base();
  TGClass_ListComparisonManualParams* paramList = LV.Params();
  if (INVIDList.isEmpty() && !AQuery) return;
  if (!base || base->ListGroup().isEmpty() || base->Listname().isEmpty()) return;
  const QList<TGClass_ListComparisonParam*> params =
      paramList ? paramList->Params() : QList<TGClass_ListComparisonParam*>();
  if (params.isEmpty()) return;

  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* result = FieldsOf(ResultTable);
  if (AQuery) {
    if (!AQuery->FrameResult(PreSelection, TableSelectionString, InterpretationBit(tsvo_DoInterpret), *rows)) return;
    result->AppendFields(*FieldsOf(*rows));
  } else {
    MakeSummaryTable(AObject, INVIDType, INVIDList, DATTYPESList, PreSelection, TableSelectionString,
                     InterpretationBit(tsvo_DoInterpret) | InterpretationBit(tsvo_MakeLayerSelection), *rows);
    AddObjectTableStructures(AObject, INVIDType, ResultTable);
  }
  // The result table keeps the fields added so far, but gets neither the sample and comparison
  // fields nor any row.
  if (rows->RecordCount() == 0) return;
  const TGClass_FieldDefs* source = FieldsOf(*rows);

  // The sample fields of the comparison's data type, then the result fields.
  const QString prefix = base->DataType() + u':';
  result->AddTextFieldDef(prefix + QStringLiteral("SMPNAME"), 40);
  const TGClass_FieldDef* sourceDate = source->FindFieldDef(prefix + QStringLiteral("SMPDATE"));
  // The date field follows the kind of the source field, so a time of day contained in a time
  // stamp has a matching field to go to. Without a source field a plain date field is added.
  if (sourceDate && sourceDate->IsTimeStampField())
    result->AddTimeStampFieldDef(prefix + QStringLiteral("SMPDATE"));
  else
    result->AddDateFieldDef(prefix + QStringLiteral("SMPDATE"));
  result->AddTextFieldDef(prefix + QStringLiteral("SMPTIME"), 5);
  // Index of the first comparison field. The writes below address these fields as first + 0 to
  // first + 10, so the order of ListComparisonCalcFields must match those offsets.
  const int first = result->Count();
  for (const TLVCalcField& f : ListComparisonCalcFields) {
    TGClass_FieldDef* d = result->AddField(QString::fromLatin1(f.MacroVarName), QString(QLatin1Char(f.VarType)),
                                           f.VarUnit1, f.VarUnit2);
    d->SetField_Fmt(QString::fromLatin1(f.FldFormat));
  }

  // The list values from the comparison list of the system measurement description.
  for (TGClass_ListComparisonParam* p : params) {
    // -1.0 marks a parameter without a list value. The parameters outlive this call, so values
    // left from an earlier comparison must be reset before the list is read.
    p->ListValue = -1.0;
    p->ListValueUnit.clear();
    p->ListDecimals = 0;
  }
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  if (TGClass_CompList* list =
          system ? system->COMPLIST_FindList(base->DataType(), base->ListGroup(), base->Listname()) : nullptr) {
    for (TGClass_CompListField* f : ItemsOf<TGClass_CompListField>(list->CompListFields())) {
      const QString name = prefix + f->FieldName();
      for (TGClass_ListComparisonParam* p : params) {
        // The list stores bare field names while the parameters carry the data type in front,
        // hence the prefix; upper and lower case make no difference.
        if (p->ParameterName().compare(name, Qt::CaseInsensitive) != 0) continue;
        p->ListValue = f->Value();
        p->ListValueUnit = f->FieldUnitSymbol();
        p->ListDecimals = f->Decimals();
        break;
      }
    }
  }

  TGClass_GUnitSystem* units = GlobalUnitSystem();
  for (int i = 0; i < rows->RecordCount(); ++i) {
    const TGClass_Record* row = rows->GetRecord(i);
    for (TGClass_ListComparisonParam* p : params) {
      const int column = source->FindFieldIndex(p->ParameterName());
      if (column < 0) continue;
      const QString text = row->GetValue(column);
      // An empty cell means not measured and gives no row, whichever display options are set. Text
      // that is not a number goes on as NAN.
      if (text.isEmpty()) continue;
      bool ok = false;
      const double m = row->GetValueReal(column, ok);
      const double measured = ok ? m : NAN;
      double c = measured;
      TGClass_FieldDef* graphic =
          FMesDescription ? FMesDescription->COMPLEX_FindGraphicParam(p->ParameterName()) : nullptr;
      // The comparison is made in the unit of the list, so the measured value is converted and the
      // list value stays as it is. Value c is used for comparing, while the measured value keeps
      // its own unit for the output.
      if (graphic && units && !units->SameUnit(graphic->Field_Unit(), p->ListValueUnit)) {
        double converted = 0;
        if (std::isfinite(measured) && units->Convert(graphic->Field_Unit(), p->ListValueUnit, measured, converted))
          c = converted;
        else if (!units->IsConvertable(graphic->Field_Unit(), p->ListValueUnit))
          p->ListValue = -1.0;
      }
      const bool hasList = p->ListValue != -1.0;
      // The sensitivity is a percentage of the list value. With a list value of 50 and a
      // sensitivity of 80 the threshold is 40, so a measured 45 already counts as exceeding.
      const double sensValue = p->ListValue * p->Sensitivity() / 100.0;
      const bool exceeds = hasList && c > sensValue;
      // Unless all values are wanted, only exceeding ones remain. This also drops parameters
      // without a list value and values that are not numbers, since a comparison with NAN is
      // false.
      if (p->ViewOptListParam() != lcmpAll && !exceeds) continue;
      if (p->ViewOptNILParam() == lcmpNoDisplayNILParam && !std::isfinite(measured)) continue;

      TGClass_Record* out = ResultTable.AppendRecord();
      // The values are carried over by field name, as the result table can have its fields in
      // another order than the source rows.
      out->AddValuesByName(*row, *source);
      if (graphic) {
        out->SetValue(first + 0, graphic->Field_Long());
        out->SetValue(first + 1, graphic->Field_Name());
        out->SetValue(first + 2, p->ListValueUnit);
        out->SetValue(first + 10, graphic->Field_Unit());
      } else {
        out->SetValue(first + 0, p->ParameterName());
        out->SetValue(first + 1, p->ParameterName());
      }
      // The decimals of the list apply only to a parameter known to the measurement description;
      // otherwise, or if the list gives a negative number, 4 are used.
      const int decimals = graphic && p->ListDecimals >= 0 ? p->ListDecimals : 4;
      if (hasList) out->SetValueReal(first + 3, p->ListValue, decimals);
      // A zero or a value that is not a number is written as the original text, so the entry
      // appears in the result as it was recorded. Column 4 otherwise holds the value in the list's
      // unit and column 9 the one in the measured unit.
      if (std::isfinite(c) && c != 0) {
        out->SetValueReal(first + 4, c, decimals);
        out->SetValueReal(first + 9, measured, decimals);
      } else {
        out->SetValue(first + 4, text);
        out->SetValue(first + 9, text);
      }
      if (hasList) {
        // A list value of 0 has no percentage and no factor.
        if (c > 0 && p->ListValue != 0) {
          // With a list value of 50, a measured 45 gives 90.00 percent here and the factor 0.90 in
          // the next column.
          out->SetValueReal(first + 5, c * 100.0 / p->ListValue, 2);
          out->SetValueReal(first + 6, c / p->ListValue, 2);
        }
        out->SetValueReal(first + 7, sensValue, 2);
        out->SetValueReal(first + 8, p->Sensitivity(), 0);
      }
    }
  }
}

namespace {

const QStringList& StatisticNames() {
  static const QStringList names{
      QStringLiteral("LASTDATE"), QStringLiteral("FIRSTDATE"), QStringLiteral("MAXDATE"), QStringLiteral("MINDATE"),
      QStringLiteral("LAST"),     QStringLiteral("FIRST"),     QStringLiteral("MIN"),     QStringLiteral("MAX"),
      QStringLiteral("MEAN"),     QStringLiteral("SUM"),       QStringLiteral("COUNT"),   QStringLiteral("PERCENTIL"),
      QStringLiteral("STDDEV"),   QStringLiteral("VARIANCE"),  QStringLiteral("VARIANCECOEFF")};
  return names;
}

// A format "NAME" or "NAME(arguments)" of a statistic; false for any other format.
bool StatisticCall(const QString& AFormat, QString& AName, QString& AArguments) {
  // Name and arguments are cut at the first bracket: "percentil(90)" gives PERCENTIL and "90",
  // while "MAX" and "MAX()" both give MAX with empty arguments. The name is put in upper case
  // because the list is compared exactly.
  const QString f = AFormat.trimmed();
  const qsizetype open = f.indexOf(u'(');
  if (open < 0) {
    AName = f.toUpper();
    AArguments.clear();
  } else {
    if (!f.endsWith(u')')) return false;
    AName = f.left(open).trimmed().toUpper();
    AArguments = f.mid(open + 1, f.size() - open - 2).trimmed();
  }
  return StatisticNames().contains(AName);
}

// "FIL(2)" into "FIL" and 2; a prefix without a position gives 0.
void PrefixAndPosition(const QString& APrefix, QString& AKind, int& APosition) {
  // The kind is filled even if the bracket is not closed or holds no positive number: "FIL(x)" and
  // "FIL(0)" both give FIL and 0. The caller decides whether a position is required.
  const qsizetype open = APrefix.indexOf(u'(');
  APosition = 0;
  AKind = (open < 0 ? APrefix : APrefix.left(open)).trimmed().toUpper();
  if (open >= 0 && APrefix.endsWith(u')')) {
    bool ok = false;
    const int n = APrefix.mid(open + 1, APrefix.size() - open - 2).trimmed().toInt(&ok);
    if (ok && n > 0) APosition = n;
  }
}

}  // namespace

// Returns false when the text is not a macro it can answer, and MakeGrfText then leaves it
// standing. True with an empty result means the macro is valid but has no value, and it is
// replaced by nothing. A format is tried as a unit request, then as a template, then as a
// statistic.
bool TGClass_MesdataInvidList::EvaluateGrfMacro(IMesdataObject* AObject, const TGClass_Table* AOptionalDataTable,
                                                const QString& ADatabaseName, const QString& AINVID,
                                                qint32 ATranslateLanguage, const QString& AMacro, QString& AResult) {
  QString name, leading, trailing, format, condition;
  bool percent = false;
  if (!ParseDollarMacro(AMacro, name, leading, trailing, format, condition, percent)) return false;
  QString statistic, arguments;
  // The leading and trailing text belongs to the value and disappears with it, so no lone label or
  // unit remains where there is no value.
  const auto frame = [&](const QString& AValue) {
    AResult = AValue.isEmpty() ? AValue : leading + AValue + trailing;
    return true;
  };
  // With a data table the macro name is a field of that table and only statistics are possible.
  // The measurement description, the object and AINVID are not used in this case.
  if (AOptionalDataTable) {
    if (!StatisticCall(format, statistic, arguments)) return false;
    int index = -1;
    const TGClass_FieldDef* field = AOptionalDataTable->GetTableStructure()->FieldDefs()->FindFieldDef(name, index);
    if (!field) return false;
    return frame(AOptionalDataTable->CalculateStatisticMacro(field, index, statistic, arguments, nullptr));
  }
  const QString upper = name.toUpper();
  const qsizetype colon = upper.indexOf(u':');
  // The name needs text on both sides of the colon, the data type before it and the parameter
  // behind it.
  if (colon <= 0 || colon == upper.size() - 1) return false;
  QString typePart = upper.left(colon);
  const QString param = upper.mid(colon + 1);
  QString prefix;
  // An optional prefix in front of a dot names the point. "SMP(3).A:B" gives the prefix SMP(3),
  // the type A and the parameter B. The dot is looked for only before the colon, so a dot in the
  // parameter has no effect.
  if (const qsizetype dot = typePart.indexOf(u'.'); dot >= 0) {
    prefix = typePart.left(dot);
    typePart = typePart.mid(dot + 1);
  }
  if (!FMesDescription) return false;
  if (format.startsWith(u'~')) {
    TGClass_MeasurementDataType* type = FMesDescription->DATATYPE_COMPLEX_FindDataType(typePart);
    const TGClass_FieldDef* field = type ? type->MESPARAM_DATTYPE_FindFieldDef(param) : nullptr;
    if (!field) return false;
    const QString kind = format.mid(1).toUpper();
    TGClass_GUnitSystem* units = GlobalUnitSystem();
    QString text;
    // US asks for the short unit symbol and UL for the long name, in the language of the
    // translation. Another letter pair leaves the text empty, so the macro is removed.
    if (units && kind == QStringLiteral("US"))
      text = units->GetUnitSymbolShortname(field->Field_Unit(), BuildLocalizeUIString, ATranslateLanguage);
    else if (units && kind == QStringLiteral("UL"))
      text = units->GetUnitSymbolLongname(field->Field_Unit(), BuildLocalizeUIString, ATranslateLanguage);
    return frame(text);
  }
  if (format.contains(QLatin1String("<#"))) {
    // A template of the parameter's extension data: the object answers its tags.
    TQuarloTranslateCOREProducer producer =
        TQuarloTranslateCOREProducer::CreateCustomGTCProducer(AObject, typePart + u':' + param, transpt_ParamExt);
    if (AObject)
      producer.OnHTMLTag = [AObject](TQuarloTranslateCOREProducer* ASender, const QString& ATag,
                                     const QStringList& AParams, QString& AReplace) {
        AObject->TranslateMacroTag(*ASender, ATag, AParams, AReplace);
      };
    producer.HTMLDoc = format;
    return frame(producer.Content());
  }
  if (!StatisticCall(format, statistic, arguments)) return false;
  QString invid;
  if (prefix.isEmpty()) {
    // Without a prefix the given point is used, and the object's own location only when none was
    // given.
    invid = !AINVID.isEmpty() ? AINVID : (AObject ? AObject->LocationINVID() : QString());
  } else {
    QString kind;
    int position = 0;
    PrefixAndPosition(prefix, kind, position);
    if (kind == QStringLiteral("LOC")) {
      invid = AObject ? AObject->LocationINVID() : QString();
    } else if ((kind == QStringLiteral("FIL") || kind == QStringLiteral("SMP")) && position > 0) {
      // SMP looks in table type 9, FIL in the filter table type of the object.
      const qint32 tableType = kind == QStringLiteral("SMP") ? 9 : (AObject ? AObject->FilterTableType() : 8);
      const TGClass_Table* table = AObject ? AObject->TableOfType(tableType) : nullptr;
      // Positions count from 1 and records from 0. A position beyond the last record leaves the
      // INVID empty, which later gives an empty result and not a refusal.
      if (table && position <= table->RecordCount()) {
        const int column = table->GetTableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("INVID"));
        if (column >= 0) invid = table->GetRecord(position - 1)->GetValue(column);
      }
    } else {
      return false;
    }
  }
  TGClass_MeasurementDataType* root = FMesDescription->DATATYPE_ROOT_FindDataType(typePart);
  // Checked before the empty INVID is handled, so a macro with an unknown type or parameter stays
  // visible in the text even when there is no point to evaluate.
  if (!root || !root->MESPARAM_DATTYPE_FindFieldDef(param)) return false;
  if (invid.isEmpty()) return frame(QString());
  // The loading has to come first, since the lookups after it read what is held for this point. If
  // a lookup finds nothing, the macro is valid but without a value.
  LoadDataGraphic(ADatabaseName, invid, root->Descriptor(), 0, QString());
  TGClass_DBData_Measurements* data = GetInvidMesdataData(invid);
  TGClass_DBData_DataType* holder = data ? data->DBData_DataTypes()->FindMesdataDataType(root->Descriptor()) : nullptr;
  const TGClass_Table* loaded = holder ? holder->LoadedDataTypeTable() : nullptr;
  if (!loaded) return frame(QString());
  int index = -1;
  const TGClass_FieldDef* field = loaded->GetTableStructure()->FieldDefs()->FindFieldDef(param, index);
  if (!field) return frame(QString());
  return frame(loaded->CalculateStatisticMacro(field, index, statistic, arguments, nullptr));
}

// Replaces the macros between pairs of $ in AMacro itself, from left to right. A macro that
// EvaluateGrfMacro refuses stays in the text unchanged.
void TGClass_MesdataInvidList::MakeGrfText(IMesdataObject* AObject, const TGClass_Table* AOptionalDataTable,
                                           const QString& ADatabaseName, const QString& AINVID, bool AsRTF,
                                           qint32 ATranslateLanguage, QString& AMacro) {
  if (AMacro.isEmpty()) return;
  const auto evaluate = [&](const QString& AText, QString& AResult) {
    return EvaluateGrfMacro(AObject, AOptionalDataTable, ADatabaseName, AINVID, ATranslateLanguage, AText, AResult);
  };
  if (!AsRTF) {
    qsizetype from = 0;
    for (;;) {
      const qsizetype open = AMacro.indexOf(u'$', from);
      if (open < 0) return;
      const qsizetype close = AMacro.indexOf(u'$', open + 1);
      if (close < 0) return;
      const QString macro = AMacro.mid(open, close - open + 1);
      QString result;
      if (evaluate(macro, result)) {
        AMacro.replace(open, macro.size(), result);
        // The search goes on behind the inserted value, so a $ inside a value is never read as the
        // start of a macro and the loop cannot run on its own output.
        from = open + result.size();
      } else {
        // A refused pair is stepped over as a whole; its closing $ does not open the next macro.
        from = close + 1;
      }
    }
  }
  // RTF: the document model finds and replaces, so the formatting is kept and a value is
  // inserted as text, never read as RTF.
  TQuarloRTF rtf;
  rtf.SetRTFString(AMacro);
  qint32 from = 0;
  for (;;) {
    // Read again in each pass because every replacement shifts the positions behind it. The $
    // signs are searched in the plain text, where control words cannot split a macro.
    const QString plain = rtf.GetTextRange(0, -1);
    const qsizetype open = plain.indexOf(u'$', from);
    if (open < 0) break;
    const qsizetype close = plain.indexOf(u'$', open + 1);
    if (close < 0) break;
    const QString macro = plain.mid(open, close - open + 1);
    QString result;
    // A replacement that fails is treated like a refused macro: the search moves past it, so the
    // loop ends instead of meeting the same macro again.
    if (evaluate(macro, result) &&
        rtf.ReplaceText(macro, result, qint32(open), qint32(macro.size()), st_MatchCase) >= 0) {
      from = qint32(open + result.size());
    } else {
      from = qint32(close + 1);
    }
  }
  AMacro = rtf.RTFString();
}

// Creates the cells of one report column and its title. Layer tables are evaluated in one go and
// give a cell per text; other tables give a cell per record that passes the INVID list. Each cell
// goes through finish, which also advances the title.
void TGClass_MesdataInvidList::CalcGReportColumn(TGClass_QuarloObject* QuarloObject, TGClass_Table* DataTable,
                                                 const QStringList& INVIDList, TGClass_ReportCol& ReportCol,
                                                 quint8 DefaultTrc, const QString& AUnitSystem, double AngleFactor,
                                                 TGClass_GReportColumn& ResultColumn, bool AInReportStatistic) {
  if (!QuarloObject || !DataTable || !DataTable->GetTableStructure()) return;
  TGClass_ReportColParams* colParams = ReportCol.ColParams();
  TGClass_GReportCells* cells = ResultColumn.Cells();
  if (!cells) return;
  qint32 language = 0;
  TSVO_TransOpts options = 0;
  if (ReportCol.TextParams()) ReportCol.TextParams()->PrepareTranslationParams(DefaultTrc, language, options);
  const TSVO_TransOpts cellOptions = options | TransOptBit(to_GKtoSymbol) | TransOptBit(to_SymboltoGK);
  const bool rtfTitle = colParams && colParams->UseRTFColumnTitle();
  const TSVO_TransOpts rtf = rtfTitle ? TransOptBit(to_AsRTF) : 0;
  // While the cells are built, field macros without a value are kept in the title, so that a later
  // record can still fill them.
  const TSVO_TransOpts titleOptions = cellOptions | TransOptBit(to_KeepEmptyFieldMacro) | rtf;
  QString title = colParams ? (rtfTitle ? colParams->ColumnTitleRTF() : colParams->ColumnTitle()) : QString();

  TGClass_TableStructure* structure = DataTable->GetTableStructure();
  structure->SetSEPDIN4022Report();
  const QString objectID = QuarloObject->INVID_GetLocationINVID();
  const QString macro = ReportCol.Text();
  TGClass_Record* firstRecord = nullptr;
  // Must be called after the cell text is set, because a picture column can take its document name
  // from that text. The title is translated in place: each record works on what the previous ones
  // left over, so the first record with a value for a field decides it.
  const auto finish = [&](TGClass_GReportCell* ACell, TGClass_Record* ARecord) {
    ReportCol.CalculateCellDesignAndURL(ACell, QuarloObject, objectID, ARecord, structure, false, AUnitSystem);
    title = QuarloObject->TRANSLATE_RecordData(title, language, AUnitSystem, ARecord, structure, titleOptions);
    if (colParams) colParams->TitleTranslated = true;
    if (colParams && colParams->ReportColumnType() == rpcolt_Picture) {
      ACell->SetCellType(rpct_Picture);
      ACell->SetCellDocumentName(colParams->PictureType() == gpt_adc
                                     ? QuarloObject->TRANSLATE_RecordData(colParams->DocumentName(), language,
                                                                          AUnitSystem, ARecord, structure, cellOptions)
                                     : ACell->CellText());
    }
    if (!firstRecord) firstRecord = ARecord;
  };

  const qint32 tableType = structure->Description()->Tab_Type();
  // Within a report statistic these three table types give no cells at all, as the other branch
  // excludes them as well.
  if ((tableType == 2 || tableType == 19 || tableType == 40) && !AInReportStatistic) {
    TQuarloPtr<TGClass_QuarloObjectGraphics> graphics = TGClass_QuarloObjectGraphics::CreateRoot();
    SV_GraphicPics::TSVO_LayerTexts texts;
    graphics->LAYERS_CalculateMacro(*QuarloObject, DataTable, structure->StructureDescriptor(), language, AUnitSystem,
                                    0, 0, true, cellOptions, macro, AngleFactor, texts, nullptr);
    for (qsizetype i = 0; i < texts.Count(); ++i) {
      TGClass_GReportCell* cell = cells->AddCell();
      // Each text brings the layer record it came from, so design, link and title of the cell are
      // calculated from the matching layer.
      cell->SetCellText(texts.At(i)->TheText);
      finish(cell, texts.At(i)->LayerRecord);
    }
  } else if (tableType != 2 && tableType != 19 && tableType != 40) {
    const TGClass_FieldDefs* fields = structure->FieldDefs();
    const int invid = fields->FindFieldIndex(QStringLiteral("INVID"));
    const int zbeg = fields->FindFieldIndex(QStringLiteral("INVZBEG"));
    const int zend = fields->FindFieldIndex(QStringLiteral("INVZEND"));
    const quint8 decimals =
        quint8(zbeg >= 0 ? std::clamp(fields->GetLayoutUnitSystemDisplayDecimals(zbeg), 0, 255) : 2);
    const double elevation = QuarloObject->GENDATA_GetElevation();
    const bool filters = tableType == 8 || tableType == 31;
    for (int i = 0; i < DataTable->RecordCount(); ++i) {
      TGClass_Record* row = DataTable->GetRecord(i);
      // An empty list means no restriction. Otherwise type 1 is tested by the INVID of the object,
      // filter tables and type 9 by the INVID of each row, and other types are not restricted. If
      // the INVID field is missing, no filter or type 9 row passes.
      if (!INVIDList.isEmpty()) {
        if (tableType == 1 && !INVIDList.contains(objectID)) continue;
        if ((filters || tableType == 9) && (invid < 0 || !INVIDList.contains(row->GetValue(invid)))) continue;
      }
      // Made anew for each row, so no depth of a previous row can slip in. A missing depth field
      // gives NAN, and types other than filters and 9 pass the variables on without depths.
      TLTO_CalculatedLocTypeVars vars;
      const double top = zbeg >= 0 ? row->GetValueReal(zbeg) : NAN;
      const double bottom = zend >= 0 ? row->GetValueReal(zend) : NAN;
      if (filters) vars.SetFILInfo(top, bottom, elevation, AngleFactor, decimals);
      else if (tableType == 9) vars.SetPRBInfo(top, bottom, elevation, AngleFactor, decimals);
      TGClass_GReportCell* cell = cells->AddCell();
      cell->SetCellText(
          QuarloObject->TRANSLATE_RecordData(macro, language, AUnitSystem, row, structure, &vars, cellOptions));
      finish(cell, row);
    }
  }
  // Last pass over the title, now without keeping macros, so those that no record could fill are
  // resolved with the first record and do not remain in the finished heading.
  if (firstRecord)
    title = QuarloObject->TRANSLATE_RecordData(title, language, AUnitSystem, firstRecord, structure,
                                               cellOptions | rtf);
  if (colParams && colParams->TitleTranslated) colParams->TranslatedTitle = title;
}
