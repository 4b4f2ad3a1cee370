// The series builders of the measurement-data engine: the source rows of a series (the
// summary table or the frame query's result), the formulas evaluated on every row and one
// record of plot values per row.
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/Quarlo.Progress.h"
#include "base/SignRecords.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "measurements/TG_DiagParams.h"
#include "measurements/grainsize/TG_GrainMacros.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "measurements/TG_MeasurementDataType.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MacroParser.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

constexpr quint16 kSelectionSelectsNone = 20320;  // "The selection %s could not be evaluated ..."
// Applied to a row in place, directly before its formulas are evaluated. It differs from
// kDiagramSource in the last bit alone: here tsvo_KeepNWG, there tsvo_NWGToNull.
constexpr TSVO_InterpretationTypes kRowInterpretation =
    InterpretationBit(tsvo_DoInterpret) | InterpretationBit(tsvo_Make8899ToNull) | InterpretationBit(tsvo_KeepNWG);
// Handed to SourceRows for the diagrams computed through the diagram parameters, both as summary
// and as query options, so their rows arrive already interpreted. The label copies of those rows
// use the same set.
constexpr TSVO_InterpretationTypes kDiagramSource =
    InterpretationBit(tsvo_DoInterpret) | InterpretationBit(tsvo_Make8899ToNull) | InterpretationBit(tsvo_NWGToNull);

const TGClass_FieldDefs* FieldsOf(const TGClass_Table& ATable) { return ATable.GetTableStructure()->FieldDefs(); }

void Write6(TGClass_Record& ARecord, int AColumn, double AValue) { ARecord.SetValueReal(AColumn, AValue, 6); }

// The Piper or Durov plot point written by the diagram builders.
void WritePoint(TGClass_Record& ARecord, int AColumn, double X, double Y) {
  // The point takes two neighbouring columns, AColumn for x and AColumn + 1 for y. Column 2 is
  // kept for the label, so a second point starts at column 3 or later.
  Write6(ARecord, AColumn, X);
  Write6(ARecord, AColumn + 1, Y);
}

// A formula that is one field placeholder ("$" name "$" and nothing else) and its field name.
bool SinglePlaceholder(const QString& AFormula, QString& AField) {
  // The class [^$]+ allows no further "$" inside, so "$A$" matches with the name A, while
  // "$A$+$B$" and "$$" do not and go the way of a computed formula. AField is left as it was when
  // nothing matches.
  static const QRegularExpression single(QStringLiteral("^\\$([^$]+)\\$$"));
  const QRegularExpressionMatch m = single.match(AFormula.trimmed());
  if (!m.hasMatch()) return false;
  AField = m.captured(1);
  return true;
}

// The sample date and time columns of a Stiff, histogram or boxplot source: those of the
// first data type, or of a query's result by their names after any table prefix; false
// without a date column, and always without data types and without a query.
bool SampleTimeColumns(const TMesdataSource& ASource, const TGClass_FieldDefs& AFields, int& ADate, int& ATime) {
  // Both start at -1 so that a missing time column stays recognisable: callers test time >= 0 and
  // otherwise fall back to the date alone.
  ADate = ATime = -1;
  if (!ASource.DATTYPESList.isEmpty()) {
    // Field names of a summary table carry the data type before a colon, as in "G78:SMPDATE", so
    // the search is exact and does not find the date of a second data type.
    const QString prefix = ASource.DATTYPESList.first() + u':';
    ADate = AFields.FindFieldIndex(prefix + QStringLiteral("SMPDATE"));
    ATime = AFields.FindFieldIndex(prefix + QStringLiteral("SMPTIME"));
  } else if (ASource.Query) {
    ADate = AFields.FindTableFieldIndex(QStringLiteral("SMPDATE"));
    ATime = AFields.FindTableFieldIndex(QStringLiteral("SMPTIME"));
  }
  return ADate >= 0;
}

// Adds the time-stamp column "RuntimeCompareField" (8 decimals) and sorts the rows by it;
// its index, or -1 when the rows have no date column.
int AddTimeStampColumn(const TMesdataSource& ASource, TGClass_Table& ARows) {
  TGClass_FieldDefs* fields = ARows.GetTableStructure()->FieldDefs();
  int date = -1, time = -1;
  if (!SampleTimeColumns(ASource, *fields, date, time)) return -1;
  fields->AddField(QStringLiteral("RuntimeCompareField"), QStringLiteral("N"), 20, 8);
  // The new field is taken to be the last one, so the index must be read directly after AddField
  // and before anything else is added.
  const int stamp = fields->Count() - 1;
  for (int i = 0; i < ARows.RecordCount(); ++i) {
    TGClass_Record* r = ARows.GetRecord(i);
    // Without a time column the stamp is the bare date, so all samples of one day get the same
    // stamp.
    const TDateTime t = time >= 0 ? r->GetValueTimeStamp(date, time) : r->GetValueDate(date);
    r->SetValueReal(stamp, t, 8);
  }
  // Callers depend on this order: they read the first and the last row as the start and the end of
  // the time range.
  ARows.SortBySingleField(stamp, u'N');
  return stamp;
}

// Removes the rows whose time stamp lies before AStart or after AEnd.
void KeepTimeRange(TGClass_Table& ARows, int AStamp, TDateTime AStart, TDateTime AEnd) {
  // Running from the end keeps the indices of the rows still to be visited valid while rows are
  // deleted.
  for (int i = ARows.RecordCount() - 1; i >= 0; --i) {
    const double t = ARows.GetRecord(i)->GetValueReal(AStamp);
    // A NaN compares false with both bounds and would stay in the table without the isfinite test.
    // Rows exactly on AStart or AEnd are kept.
    if (!std::isfinite(t) || t < AStart || t > AEnd) ARows.DeleteRecord(i);
  }
}

// The values of a histogram's or boxplot's formula over the rows into AValues (8 decimals);
// false when the formula could not be computed on a row (named in AProtocol for every such
// row; an empty formula can be computed on none), unless it is a single field placeholder,
// whose empty cells just give no value.
bool CollectFormulaValues(const TGClass_Table& ARows, const QString& AFormula, QString& AProtocol,
                          TGClass_Table& AValues) {
  QString field;
  // Tells a plain field from a computed formula: an empty cell of "$A$" is simply a missing value,
  // while "$A$/$B$" without a result makes the whole collection invalid.
  const bool single = SinglePlaceholder(AFormula, field);
  const bool empty = AFormula.trimmed().isEmpty();
  const TGClass_FieldDefs* fields = FieldsOf(ARows);
  bool valid = true;
  for (int i = 0; i < ARows.RecordCount(); ++i) {
    double v = 0;
    // An empty formula is not a single placeholder, so it lands in the branch below for each row
    // and the result is false. Without any rows the loop does not run and the result is true, with
    // no values collected.
    if (!empty && TGClass_MesdataInvidList::FormulaValue(AFormula, ARows.GetRecord(i), fields, v)) {
      AValues.AppendRecord()->SetValueReal(0, v, 8);
    } else if (!single) {
      AProtocol += ResStrFmt(6016, {AFormula}) + QStringLiteral("\r\n");
      // The loop goes on after a failure so that each failing row leaves its line in the protocol.
      // The values gathered so far stay in AValues, and callers use them only when the result is
      // true.
      valid = false;
    }
  }
  return valid;
}

// The display decimals of the field named between the first two "$" of a formula; 0 when
// there is no such field.
quint8 FormulaFieldDecimals(const QString& AFormula, const TGClass_FieldDefs& AFields) {
  // For "$A$+$B$" the first two "$" stand at 0 and 2, so the name is the one character from 1, A;
  // the second field has no influence on the decimals.
  const qsizetype a = AFormula.indexOf(u'$');
  const qsizetype b = a < 0 ? -1 : AFormula.indexOf(u'$', a + 1);
  if (b < 0) return 0;
  const TGClass_FieldDef* def = AFields.FindFieldDef(AFormula.mid(a + 1, b - a - 1));
  // Clamped before the cast because a quint8 would wrap: 256 would become 0 and -1 would become
  // 255.
  return def ? quint8(std::clamp(def->Field_FmtDecimals(), 0, 255)) : 0;
}

// Sorts a series table by its sort-field column as the field's type letter says.
void SortBySortField(TGClass_Table& ATable, int AColumn, const TGClass_FieldDef* ASortField) {
  if (!ASortField || ATable.RecordCount() < 2) return;
  const QChar type = ASortField->Field_TypeC();
  // Field types other than N and D are compared as type C.
  ATable.SortBySingleField(AColumn, type == u'N' || type == u'D' ? type : QChar(u'C'));
}

// A copy of a source row, taken before the row is interpreted for its formulas, for the
// texts written with it; nullptr when the series writes no text.
TQuarloPtr<TGClass_Record> TextRow(const TMesdataSource& ASource, const TGClass_Record& ARow, bool ANeeded = true) {
  // The builders that interpret a row in place must call this before they do so, since the copy is
  // what keeps the row's uninterpreted cells for the label.
  if (!ANeeded || !ASource.Object) return nullptr;
  // Created without an owner, so the returned pointer alone keeps the copy alive and it goes when
  // the caller's row is done.
  TQuarloPtr<TGClass_Record> copy = TGClass_Record::CreateRoot();
  copy->AssignValues(ARow);
  return copy;
}

// A macro translated by the object (in the current translation language) with the copy of a
// row of ARows, which is interpreted first with AInterpretation once; empty without an object,
// a macro or a copy.
QString RowText(const TMesdataSource& ASource, const QString& AMacro, TGClass_Record* ACopy, const TGClass_Table& ARows,
                TSVO_InterpretationTypes& AInterpretation) {
  if (!ASource.Object || !ACopy || AMacro.isEmpty()) return {};
  if (AInterpretation) {
    ACopy->MakeInterpretation(*FieldsOf(ARows), AInterpretation);
    // Cleared in the caller's variable, so a second macro translated with the same copy does not
    // interpret it again. MakeXYSerie uses this for the label and the category of one row.
    AInterpretation = 0;
  }
  return ASource.Object->TranslateRecord(AMacro, 0, ASource.UnitSystem, ACopy, ARows.GetTableStructure());
}

// The label of a row (column 2): the series text macro, interpreted with AInterpretation.
void WriteLabel(const TMesdataSource& ASource, TGClass_Record* ACopy, const TGClass_Table& ARows,
                TSVO_InterpretationTypes AInterpretation, TGClass_Record& AOut) {
  // AInterpretation is passed by value here, so RowText clears only this call's own variable and
  // the next row starts with the full set again.
  const QString label = RowText(ASource, ASource.TextMacro, ACopy, ARows, AInterpretation);
  // An empty text leaves column 2 unset instead of writing an empty string into it.
  if (!label.isEmpty()) AOut.SetValue(2, label);
}

// Label copies get this single bit, without the 8899 and NWG bits that kRowInterpretation sets for
// formulas. This difference is why label and formulas cannot share one record.
constexpr TSVO_InterpretationTypes kLabelInterpretation = InterpretationBit(tsvo_DoInterpret);

}  // namespace

// A lone placeholder is read straight from its cell; any other formula is calculated. Empty
// formulas, null arguments, unknown fields, exceptions and results that are not finite all give
// false. AValue may have been overwritten even then, so it counts only when the result is true.
bool TGClass_MesdataInvidList::FormulaValue(const QString& AFormula, TGClass_Record* ARecord,
                                            const TGClass_FieldDefs* AFields, double& AValue) {
  const QString formula = AFormula.trimmed();
  if (formula.isEmpty() || !ARecord || !AFields) return false;
  QString name;
  if (SinglePlaceholder(formula, name)) {
    const int field = AFields->FindFieldIndex(name);
    if (field < 0) return false;
    bool ok = false;
    // The flag comes from the cell itself, which lets an empty or unreadable value be told from a
    // real 0.
    AValue = ARecord->GetValueReal(field, ok);
    return ok && std::isfinite(AValue);
  }
  // A formula that cannot be parsed or computed ends as a plain false, so one bad formula does not
  // break off the loop over the rows in the callers.
  try {
    bool ok = false;
    // The trailing 0 passes no calculation options. Unlike CalcDataTimeLine, which can ask for it,
    // this path does not request empty values as zero.
    AValue = CalculateRecordFormulaValue(formula, ARecord, AFields, ok, 0);
    return ok && std::isfinite(AValue);
  } catch (const std::exception&) {
    return false;
  }
}

// A query takes precedence over the INVID list. True guarantees at least one row, which lets
// callers read row 0 and the last row without a check of their own. With neither a query nor
// INVIDs the result is false.
bool TGClass_MesdataInvidList::SourceRows(const TMesdataSource& ASource, TSVO_InterpretationTypes ASummaryOptions,
                                          TSVO_InterpretationTypes AQueryOptions, TGClass_Table& ARows) {
  ARows.ClearRecords();
  bool result = false;
  if (ASource.Query) {
    result = ASource.Query->FrameResult(ASource.PreSelection, ASource.TableSelection, AQueryOptions, ARows) &&
             ARows.RecordCount() > 0;
  } else if (!ASource.INVIDList.isEmpty()) {
    MakeSummaryTable(ASource.Object, ASource.INVIDType, ASource.INVIDList, ASource.DATTYPESList, ASource.PreSelection,
                     ASource.TableSelection, ASummaryOptions, ARows);
    result = ARows.RecordCount() > 0;
  }
  // Runs on failure as well, so the legend table takes over the fields of the current source and
  // does not keep rows of an earlier series. It also runs before any builder changes a row.
  KeepLegendRows(ASource, ARows);
  return result;
}

void TGClass_MesdataInvidList::KeepLegendRows(const TMesdataSource& ASource, TGClass_Table& ARows) {
  // When the legend table is the source table itself, clearing it below would erase the very rows
  // the series is about to use.
  if (!ASource.LegendRows || ASource.LegendRows == &ARows) return;
  // The legend macros read the fields and the first row of the series' source.
  ASource.LegendRows->ClearRecords();
  // The fields must be in place before the record is added, because the record's values are
  // addressed through them.
  ASource.LegendRows->GetTableStructure()->AssignClass(ARows.GetTableStructure());
  if (ARows.RecordCount() > 0) ASource.LegendRows->AddRecord(ARows.GetRecord(0));
}

// The three values become shares of their sum, placed in a triangle with side 1: L alone gives (0,
// 0), R alone (1, 0) and U alone (0.5, 0.866). For L = 1, U = 2, R = 1 the sum is 4, X = 0.25 +
// 0.433 / 1.732 = 0.5 and Y = 0.433. X and Y count only when the result is true.
bool TGClass_MesdataInvidList::TrianglePoint(double L, double U, double R, double& X, double& Y) {
  if (!std::isfinite(L) || !std::isfinite(U) || !std::isfinite(R)) return false;
  const double S = L + R + U;
  // A zero sum would divide by zero, and three finite values can still overflow to infinity when
  // added; both rows have no point.
  if (S == 0 || !std::isfinite(S)) return false;
  // The constants of the stored charts, not the exact roots.
  X = R / S + (U / S * 0.866) / 1.732;
  Y = U / S * 0.866;
  // A sum close to zero, possible with values of opposite sign, can still push the quotients out
  // of range, so the result is tested again.
  return std::isfinite(X) && std::isfinite(Y);
}

// Each source row gives at most one record: the point in columns 0 and 1 and the label in column
// 2.
void TGClass_MesdataInvidList::MakeTriangleSerie(const TMesdataSource& ASource, const QString& LeftEdge,
                                                 const QString& UpperEdge, const QString& RightEdge,
                                                 TGClass_Table& ResultTable) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!SourceRows(ASource, 0, 0, *rows)) return;
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  for (int i = 0; i < rows->RecordCount(); ++i) {
    TGClass_Record* r = rows->GetRecord(i);
    // Taken before the interpretation in the next step, which changes the row in place.
    TQuarloPtr<TGClass_Record> text = TextRow(ASource, *r, !ASource.TextMacro.isEmpty());
    r->MakeInterpretation(*fields, kRowInterpretation);
    double L = 0, U = 0, R = 0, x = 0, y = 0;
    // The tests run left to right and stop at the first failure, and the record is appended only
    // afterwards, so a row without a point leaves nothing behind in the result.
    if (!FormulaValue(LeftEdge, r, fields, L) || !FormulaValue(UpperEdge, r, fields, U) ||
        !FormulaValue(RightEdge, r, fields, R) || !TrianglePoint(L, U, R, x, y))
      continue;
    TGClass_Record* out = ResultTable.AppendRecord();
    WritePoint(*out, 0, x, y);
    WriteLabel(ASource, text.get(), *rows, kLabelInterpretation, *out);
  }
}

// Rows come from one of three places: the object's dynamic table, its data sequences or the common
// source. Each row then gives one record: x and y in columns 0 and 1, the label in 2, the sort
// value in 6 and the category in 7. Data sequences also fill columns 3 to 5.
void TGClass_MesdataInvidList::MakeXYSerie(const TMesdataSource& ASource, const QString& AXFormula,
                                           const QString& AYFormula, TGClass_Table& AResultTable, bool AIsDataSeqXYChart,
                                           const QString& AUnitSystem, bool AIsDynamicMeasurementDataXYChart,
                                           const TGClass_QXChartParameter* AXParameter, const QString& ASortField) {
  TQuarloPtr<TGClass_Table> rows;
  const bool ownRows = AIsDataSeqXYChart || AIsDynamicMeasurementDataXYChart;
  // With both flags set the data sequence branch is taken, because this test excludes it
  // explicitly.
  if (AIsDynamicMeasurementDataXYChart && !AIsDataSeqXYChart) {
    // The object picks the table from the X formula alone; AYFormula is evaluated later on the
    // rows of that table.
    rows = ASource.Object ? ASource.Object->DynamicMeasurementTable(AXFormula) : nullptr;
    if (!rows) return;
    if (!ASource.TableSelection.trimmed().isEmpty()) {
      try {
        rows->MakeSelection(ASource.TableSelection, u'%', u'_');
      } catch (const std::exception&) {
        // As every source: a selection that cannot be evaluated selects nothing.
        AddProblem(ResStrFmt(kSelectionSelectsNone, {ASource.TableSelection}));
        // Leaves the result table without new rows. Going on would plot the unfiltered rows
        // instead.
        return;
      }
    }
  } else if (AIsDataSeqXYChart) {
    if (!ASource.Object) return;
    // The sequences the formulas name, each once.
    static const QRegularExpression placeholder(QStringLiteral("\\$([^$]+)\\$"));
    QStringList names;
    for (const QString& formula : {AXFormula, AYFormula})
      for (QRegularExpressionMatchIterator it = placeholder.globalMatch(formula); it.hasNext();) {
        QString name = it.next().captured(1);
        // The prefix is four characters long, so "$>DS:Ca$" contributes the name Ca.
        if (name.startsWith(QLatin1String(">DS:"), Qt::CaseInsensitive)) name = name.mid(4);
        // Compared without regard to case: "$>DS:Ca$" in X and "$ca$" in Y ask for one sequence,
        // under the spelling met first.
        if (!names.contains(name, Qt::CaseInsensitive)) names << name;
      }
    rows = ASource.Object->DataSequenceSummary(names, AUnitSystem);
    if (!rows) return;
    constexpr int kDepthColumn = 3;
    // The depth is checked by its position in the summary, column 3. The same column is copied
    // into the result further down, so the two indices belong together.
    CheckDepthSelection(kDepthColumn, ASource.PreSelection, ASource.Object, *rows);
  } else {
    rows = TGClass_Table::CreateRoot();
    // SourceRows serves the legend table itself, which is why the separate call below is limited
    // to the object's own rows.
    if (!SourceRows(ASource, InterpretationBit(tsvo_MakeLayerSelection), 0, *rows)) return;
  }
  // The object's own rows give the legend its fields and first row as the common source does.
  if (ownRows) KeepLegendRows(ASource, *rows);
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  // Categories from records: X is the distance formula's value (0 without one), and the
  // categories label names the category.
  const bool categories = AXParameter && AXParameter->RecordsBuildXCategories();
  const QString distance = categories ? AXParameter->DistanceFormula().trimmed() : QString();
  const QString categoryMacro = categories ? AXParameter->CategoriesLabel() : QString();
  int sortIndex = -1;
  // An unknown sort field gives a null pointer, and the series then keeps the order of its source
  // rows.
  const TGClass_FieldDef* sortField = ASortField.isEmpty() ? nullptr : fields->FindFieldDef(ASortField, sortIndex);
  // The copy of a row is made only when one of the two macros will use it; RowText returns an
  // empty text when it gets no copy.
  const bool texts = !ASource.TextMacro.isEmpty() || !categoryMacro.isEmpty();
  // Only the common source's rows are interpreted, for their formulas and for their texts.
  const TSVO_InterpretationTypes textInterpretation = ownRows ? TSVO_InterpretationTypes(0) : kLabelInterpretation;
  // A cancel ends the loop between two rows. The records appended so far remain and are still
  // sorted below.
  for (int i = 0; i < rows->RecordCount() && !ActionCancelRequested; ++i) {
    ProcessMessages();
    TGClass_Record* r = rows->GetRecord(i);
    // Must come before the interpretation of the row, since the label and the category are
    // translated from its original cells.
    TQuarloPtr<TGClass_Record> text = TextRow(ASource, *r, texts);
    if (!ownRows) r->MakeInterpretation(*fields, kRowInterpretation);
    double x = 0, y = 0;
    if (categories) {
      // Without a distance formula x keeps its 0 and the row is still plotted; a formula that is
      // given but fails drops the row.
      if (!distance.isEmpty() && !FormulaValue(distance, r, fields, x)) continue;
    } else if (!FormulaValue(AXFormula, r, fields, x)) {
      continue;
    }
    // Both coordinates are known before the record is appended, so a row with only an x leaves no
    // incomplete record.
    if (!FormulaValue(AYFormula, r, fields, y)) continue;
    TGClass_Record* out = AResultTable.AppendRecord();
    WritePoint(*out, 0, x, y);
    // Read from the row after its interpretation, so for the common source the order follows the
    // interpreted value and not the original cell.
    if (sortField) out->SetValue(6, r->GetValue(sortIndex));
    // A fresh variable for each row, because RowText sets it to 0 once the copy has been
    // interpreted. Declared outside the loop it would leave the second row's copy uninterpreted.
    TSVO_InterpretationTypes interpretation = textInterpretation;
    const QString label = RowText(ASource, ASource.TextMacro, text.get(), *rows, interpretation);
    if (!label.isEmpty()) out->SetValue(2, label);
    // Uses the same copy as the label, which by now may have been interpreted already; the shared
    // variable keeps this from happening twice.
    const QString category = RowText(ASource, categoryMacro, text.get(), *rows, interpretation);
    if (!category.isEmpty()) out->SetValue(7, category);
    if (AIsDataSeqXYChart) {
      out->SetValue(3, r->GetValue(3));
      // Columns 4 and 5 repeat the point of columns 0 and 1, beside the value from source column
      // 3.
      WritePoint(*out, 4, x, y);
    }
  }
  if (sortField) SortBySortField(AResultTable, 6, sortField);
}

// One source row becomes one record with a pair of columns for each parameter. A row counts only
// when all of its parameters can be computed, so no curve has missing points.
void TGClass_MesdataInvidList::MakeSchoellerSerie(const TMesdataSource& ASource,
                                                  TGClass_QXChartSchoeller& SchoellerChart,
                                                  TGClass_Table& ResultTable) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!SourceRows(ASource, InterpretationBit(tsvo_MakeLayerSelection), 0, *rows)) return;
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  const QList<TGClass_SchoellerChartParam*> params =
      SchoellerChart.SchoellerChartParams() ? SchoellerChart.SchoellerChartParams()->Params()
                                            : QList<TGClass_SchoellerChartParam*>();
  // The number of the first axis position. With three parameters the positions are 0, 1, 2 when
  // the chart starts on the axis and 1, 2, 3 otherwise.
  const int first = SchoellerChart.StartOnAxis() ? 0 : 1;
  for (int i = 0; i < rows->RecordCount() && !ActionCancelRequested; ++i) {
    ProcessMessages();
    TGClass_Record* r = rows->GetRecord(i);
    r->MakeInterpretation(*fields, kRowInterpretation);
    SchoellerChart.Protokoll.clear();
    bool valid = true;
    for (TGClass_SchoellerChartParam* p : params) {
      double v = 0;
      if (FormulaValue(p->Formula(), r, fields, v)) {
        // The parameter itself serves as the buffer between this loop and the writing loop below,
        // so its value belongs to the current row only.
        p->RuntimeValue = v;
      } else {
        SchoellerChart.Protokoll += ResStrFmt(6016, {p->Formula()}) + QStringLiteral("\r\n");
        // The loop continues with the other parameters so that the protocol names each formula
        // that fails on this row.
        valid = false;
      }
    }
    // A chart without parameters is valid for every row but would give records without any values,
    // so it is skipped here too.
    if (!valid || params.isEmpty()) continue;
    TGClass_Record* out = ResultTable.AppendRecord();
    for (int j = 0; j < params.size(); ++j) {
      // Parameter j takes column 2j for its position and 2j + 1 for its value. With first = 1 the
      // second parameter writes position 2 into column 2 and its value into column 3.
      out->SetValueInt(2 * j, j + first);
      Write6(*out, 2 * j + 1, params[j]->RuntimeValue);
    }
  }
}

// Expects APiper's field indices to match the record's table, so InitFieldIndices has to run
// first. A true result means that exactly one record was appended at the end, which MakePiperSerie
// relies on to attach the label.
bool TGClass_MesdataInvidList::MakePiperRecord(TGClass_DiagParams& APiper, bool AUseIonBalance,
                                               const TGClass_Record& AInputRecord, TGClass_Table& AResultTable) {
  APiper.SetValuesFromRecord(AInputRecord);
  APiper.CalculatePiper(AUseIonBalance);
  // Checked before the results are read, and before a record is appended, so a row that cannot be
  // computed changes nothing in the result table.
  if (!APiper.Durchfuehrbar()) return false;
  const Piper_Parameter& p = APiper.PiperResults();
  TGClass_Record* out = AResultTable.AppendRecord();
  WritePoint(*out, 0, p.x_Kation, p.y_Kation);
  // Starts at column 3 because column 2 belongs to the label written afterwards.
  WritePoint(*out, 3, p.x_Anion, p.y_Anion);
  WritePoint(*out, 5, p.x_Vierstoff, p.y_Vierstoff);
  return true;
}

// Works like MakePiperRecord and has the same precondition about the field indices, but has no
// switch for the ion balance.
bool TGClass_MesdataInvidList::MakeDurovRecord(TGClass_DiagParams& ADurov, const TGClass_Record& AInputRecord,
                                               TGClass_Table& AResultTable) {
  ADurov.SetValuesFromRecord(AInputRecord);
  ADurov.CalculateDurov();
  if (!ADurov.Durchfuehrbar()) return false;
  const Durov_Parameter& d = ADurov.DurovResults();
  TGClass_Record* out = AResultTable.AppendRecord();
  WritePoint(*out, 0, d.x_Kation, d.y_Kation);
  WritePoint(*out, 3, d.x_Anion, d.y_Anion);
  // The third point has no values of its own: it takes x from the Anion point and y from the
  // Kation point. AreaClassification_Durov reports the same pair, so the two must stay alike.
  WritePoint(*out, 5, d.x_Anion, d.y_Kation);
  return true;
}

void TGClass_MesdataInvidList::MakePiperSerie(const TMesdataSource& ASource, TGClass_QXChartPiper& APiper,
                                              TGClass_Table& ResultTable) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  // The null test stands first so that no source is loaded for a chart without parameters. No row
  // is interpreted later in this method, because both option arguments already ask for it.
  if (!APiper.Params() || !SourceRows(ASource, kDiagramSource, kDiagramSource, *rows)) return;
  // Once for the whole table is enough, as all of its rows share one set of fields; it has to come
  // before the first record is computed.
  APiper.Params()->InitFieldIndices(*FieldsOf(*rows), false);
  // The label goes to the last record of the result, which is the row's own because the text is
  // attached directly after a successful append.
  for (int i = 0; i < rows->RecordCount(); ++i)
    if (MakePiperRecord(*APiper.Params(), APiper.UseIonBalance(), *rows->GetRecord(i), ResultTable))
      AttachTextToGroundWaterChartRecord(ASource, *rows, i, *ResultTable.GetRecord(ResultTable.RecordCount() - 1));
}

void TGClass_MesdataInvidList::MakeDurovSerie(const TMesdataSource& ASource, TGClass_DiagParams& ADurov,
                                              TGClass_Table& ResultTable) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!SourceRows(ASource, kDiagramSource, kDiagramSource, *rows)) return;
  // Links the parameters to the columns of this table before the loop; MakeDurovRecord uses the
  // indices without setting them.
  ADurov.InitFieldIndices(*FieldsOf(*rows), false);
  for (int i = 0; i < rows->RecordCount(); ++i)
    if (MakeDurovRecord(ADurov, *rows->GetRecord(i), ResultTable))
      AttachTextToGroundWaterChartRecord(ASource, *rows, i, *ResultTable.GetRecord(ResultTable.RecordCount() - 1));
}

void TGClass_MesdataInvidList::MakeGeneseSerie(const TMesdataSource& ASource, TGClass_DiagParams& AGenese,
                                               TGClass_Table& ResultTable) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!SourceRows(ASource, kDiagramSource, kDiagramSource, *rows)) return;
  AGenese.InitFieldIndices(*FieldsOf(*rows), false);
  for (int i = 0; i < rows->RecordCount(); ++i) {
    AGenese.SetValuesFromRecord(*rows->GetRecord(i));
    AGenese.CalculateGenese();
    // Tested after the calculation and before the append, so a row without a result gives neither
    // a point nor a label.
    if (!AGenese.Durchfuehrbar()) continue;
    TGClass_Record* out = ResultTable.AppendRecord();
    WritePoint(*out, 0, AGenese.GeneseResults().x, AGenese.GeneseResults().y);
    AttachTextToGroundWaterChartRecord(ASource, *rows, i, *out);
  }
}

void TGClass_MesdataInvidList::AttachTextToGroundWaterChartRecord(const TMesdataSource& ASource,
                                                                  const TGClass_Table& ARows, int AInputRecord,
                                                                  TGClass_Record& AAttachRecord) {
  // Leaves before the row is copied when no text would come out of it.
  if (ASource.TextMacro.isEmpty() || !ASource.Object) return;
  // The temporary pointer from TextRow lives until the end of the whole statement, so the raw
  // pointer stays valid during the call. The copy is interpreted with kDiagramSource, the same set
  // the row was loaded with, and not with kLabelInterpretation.
  WriteLabel(ASource, TextRow(ASource, *ARows.GetRecord(AInputRecord)).get(), ARows, kDiagramSource, AAttachRecord);
}

// Computes the point of a single record without a chart or result table. The ion balance is
// switched on here regardless of any chart setting. PlotX and PlotY are written only when the
// result is true.
bool TGClass_MesdataInvidList::AreaClassification_Piper(TGClass_DiagParams& APiper,
                                                        const TGClass_Record& AInputRecord, double& PlotX,
                                                        double& PlotY) {
  // The column positions come from the record's own table, so a record that belongs to none cannot
  // be computed.
  const TGClass_Table* table = AInputRecord.OwnerTable();
  if (!table) return false;
  // Set anew on each call, since successive records may come from tables with different fields.
  APiper.InitFieldIndices(*FieldsOf(*table), true);
  APiper.SetValuesFromRecord(AInputRecord);
  APiper.CalculatePiper(true);
  if (!APiper.Durchfuehrbar()) return false;
  PlotX = APiper.PiperResults().x_Vierstoff;
  PlotY = APiper.PiperResults().y_Vierstoff;
  return true;
}

bool TGClass_MesdataInvidList::AreaClassification_Durov(TGClass_DiagParams& ADurov,
                                                        const TGClass_Record& AInputRecord, double& PlotX,
                                                        double& PlotY) {
  const TGClass_Table* table = AInputRecord.OwnerTable();
  if (!table) return false;
  ADurov.InitFieldIndices(*FieldsOf(*table), true);
  ADurov.SetValuesFromRecord(AInputRecord);
  ADurov.CalculateDurov();
  if (!ADurov.Durchfuehrbar()) return false;
  // The pair that MakeDurovRecord writes as its third point, so a classified sample lies where the
  // chart plots it.
  PlotX = ADurov.DurovResults().x_Anion;
  PlotY = ADurov.DurovResults().y_Kation;
  return true;
}

// Reads a grain analysis from data that is already loaded: it looks up the INVID's entry and loads
// nothing itself, so MakeGrainSerie calls LoadDataGraphic first. Missing data, text that is too
// long and text that cannot be read all give nullptr. The caller owns the result.
TQuarloPtr<TGClass_GrainMain> TGClass_MesdataInvidList::GetGrainMain(const QString& INVID,
                                                                    int AG78GRZResultIndex) const {
  TGClass_DBData_Measurements* entry = GetInvidMesdataData(INVID);
  if (!entry) return nullptr;
  TGClass_DBData_DataType* holder = entry->DBData_DataTypes()->FindLoadedMesdataDataType(QStringLiteral("G78"));
  // The analysis is taken from the first record, so a table without records ends here.
  if (!holder || !holder->LoadedDataTypeTable() || holder->LoadedDataTypeTable()->RecordCount() == 0) return nullptr;
  const QString text = holder->LoadedDataTypeTable()->GetRecord(0)->GetValue(AG78GRZResultIndex);
  // The length is limited before the text is parsed, so an oversized value costs no parsing.
  if (text.isEmpty() || text.size() > kMaxGrainXML) return nullptr;
  // Filled by the reader below; on failure the smart pointer discards the half-read object.
  TQuarloPtr<TGClass_GrainMain> grain = TGClass_GrainMain::CreateRoot();
  try {
    // Only a grain analysis as the root is read; its reader refuses other classes, nesting
    // beyond its depth and values of the wrong kind.
    if (!holder->QuarloClassNeeded(*grain, AG78GRZResultIndex)) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  return grain;
}

// Writes time and value of one INVID into columns 0 and 1, the label into 2 and on request the
// SMPID into 5. The option bits are: 0 empty values count as zero in computed formulas, 1 sort by
// time, 2 write the SMPID, 3 keep rows without a value. Options 10, binary 1010, thus sort and
// keep such rows.
void TGClass_MesdataInvidList::CalcDataTimeLine(const TMesdataSource& ASource, const QString& INVID,
                                                bool AUseSerieTimeRange, TDateTime ASerieTimeStart,
                                                TDateTime ASerieTimeEnd, const QString& Formel,
                                                TGClass_Table& ResultTable, quint8 ATimeLineCalculationOptions,
                                                TGClass_LegendMacros* ALegendMacros,
                                                TGClass_LegendMacros* ASpecialMacros) {
  const auto option = [&](int ABit) { return (ATimeLineCalculationOptions >> ABit) & 1; };
  if (INVID.isEmpty()) return;
  const bool labels = ASource.Object && !ASource.TextMacro.isEmpty();
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (ASource.Query) {
    // Neither the pre-selection nor the table selection is passed to the query here. An empty
    // result is no reason to stop, as the legend macros are still prepared at the end.
    if (!ASource.Query->FrameResult(nullptr, QString(), 0, *rows)) return;
  } else {
    if (ASource.DATTYPESList.isEmpty()) return;
    MakeInvidSummaryTable(ASource.Object, ASource.INVIDType, INVID, ASource.DATTYPESList, ASource.PreSelection,
                          QString(), 0, *rows);
  }
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  const auto column = [&](const char* AName) {
    const QString name = QString::fromLatin1(AName);
    // With data types the name is searched under the first one's prefix; without them the column
    // is found by its name after any table prefix.
    return ASource.DATTYPESList.isEmpty() ? fields->FindTableFieldIndex(name)
                                          : fields->FindFieldIndex(ASource.DATTYPESList.first() + u':' + name);
  };
  const int date = column("SMPDATE"), time = column("SMPTIME"), smpid = column("SMPID");
  // Without a date there is no time to plot against, and the legend macros are left untouched as
  // well.
  if (date < 0) return;
  QString directName;
  const bool isDirect = SinglePlaceholder(Formel, directName);
  // An unknown field keeps -1 and is treated like an empty cell in each row, so with option 3 the
  // rows still appear with their time.
  const int direct = isDirect ? fields->FindFieldIndex(directName) : -1;
  TQuarloPtr<TGClass_MacroParser> parser;
  if (!isDirect) {
    // Prepared once for all rows, while FormulaValue takes the formula as text for each record.
    parser = TGClass_MacroParser::CreateRoot();
    try {
      parser->InitializeRecordFormula(Formel, fields,
                                      option(0) ? FormulaOption(trecfcopt_EmptyValuesToZero) : TFormulaCalculationOptions(0));
    } catch (const std::exception&) {
      // A formula that cannot be parsed leaves no parser, and all rows then count as having no
      // value; they are dropped or, with option 3, kept with their time alone.
      parser.reset();
    }
  }
  // The busy cursor while the rows are computed.
  struct TBusy {
    // The constructor and destructor pair ends the wait cursor on each way out of the method,
    // exceptions included.
    TBusy() { BeginWaitCursor(); }
    ~TBusy() { EndWaitCursor(); }
  } busy;
  for (int i = 0; i < rows->RecordCount(); ++i) {
    TGClass_Record* r = rows->GetRecord(i);
    try {
      // Read before the interpretation, so the range test works on the original date and time
      // cells.
      const TDateTime t = time >= 0 ? r->GetValueTimeStamp(date, time) : r->GetValueDate(date);
      // Both ends belong to the range: a sample exactly at the start or the end is kept.
      if (AUseSerieTimeRange && (t < ASerieTimeStart || t > ASerieTimeEnd)) continue;
      // The label is the text macro translated with the row as it was before interpretation.
      TQuarloPtr<TGClass_Record> text = TextRow(ASource, *r, labels);
      r->MakeInterpretation(*fields, kRowInterpretation);
      bool ok = false;
      // Stays NaN when there is neither a field nor a parser, and ok stays false with it.
      double v = NAN;
      if (isDirect) {
        if (direct >= 0) v = r->GetValueReal(direct, ok);
      } else if (parser) {
        v = parser->CalculateRecordFormula(r, ok);
      }
      ok = ok && std::isfinite(v);
      if (!ok && !option(3)) continue;
      TGClass_Record* out = ResultTable.AppendRecord();
      out->SetValueReal(0, t, 8);
      // A row kept by option 3 ends here with column 0 alone; its value, label and SMPID stay
      // unset.
      if (!ok) continue;
      out->SetValueReal(1, v, 8);
      if (labels) WriteLabel(ASource, text.get(), *rows, kLabelInterpretation, *out);
      if (option(2) && smpid >= 0) out->SetValueInt(5, r->GetValueInt(smpid));
    } catch (const std::exception&) {
      // A row that cannot be computed is skipped.
    }
  }
  // The serie's legend and special macros name the formula's field and read the first row.
  PrepareLegendMacros(ASource.Object, ASource.UnitSystem, ASource.Query, ASource.INVIDType, INVID,
                      ASource.DATTYPESList, ASource.PreSelection, Formel, QString(), ALegendMacros, ASpecialMacros,
                      *rows);
  // Sorts the whole result table numerically by the time in column 0, including records that were
  // in it before this call.
  if (option(1)) ResultTable.SortBySingleField(0, u'N');
}

// Column layout of a record: radius and angle in 0 and 1, label in 2, the same pair again in 3 and
// 4, sort value in 5.
void TGClass_MesdataInvidList::MakeCircleSerie(const TMesdataSource& ASource, TGClass_QXChartAxisCircle& XAxis,
                                               TGClass_AngleParam& AAngleParam, const QString& SortField,
                                               TGClass_Table& ResultTable) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  // The chart parameter is tested first because its formula is read two steps below without
  // another check.
  if (!XAxis.ChartParameter() || !SourceRows(ASource, InterpretationBit(tsvo_MakeLayerSelection), 0, *rows)) return;
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  const QString radius = XAxis.ChartParameter()->Formula(), angle = AAngleParam.Formula();
  int sortIndex = -1;
  const TGClass_FieldDef* sortField = SortField.isEmpty() ? nullptr : fields->FindFieldDef(SortField, sortIndex);
  for (int i = 0; i < rows->RecordCount() && !ActionCancelRequested; ++i) {
    ProcessMessages();
    TGClass_Record* r = rows->GetRecord(i);
    double v1 = 0, v2 = 0;
    // The rows are not interpreted in this method, so the formulas work on the cells as the source
    // delivered them, and the copy for the label can be made after them.
    if (!FormulaValue(radius, r, fields, v1) || !FormulaValue(angle, r, fields, v2)) continue;
    TGClass_Record* out = ResultTable.AppendRecord();
    WritePoint(*out, 0, v1, v2);
    if (!ASource.TextMacro.isEmpty())
      WriteLabel(ASource, TextRow(ASource, *r).get(), *rows, kLabelInterpretation, *out);
    WritePoint(*out, 3, v1, v2);
    // The row itself is still unchanged at this point, since the label interprets only its copy.
    if (sortField) out->SetValue(5, r->GetValue(sortIndex));
  }
  if (sortField) SortBySortField(ResultTable, 5, sortField);
}

void TGClass_MesdataInvidList::CalculateSingleChartsValues(const TMesdataSource& ASource,
                                                           TGClass_SingleChartParams& AParamList,
                                                           TGClass_Table& ResultTable) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!SourceRows(ASource, 0, 0, *rows)) return;
  // True ends the method: the statistics have then been handed the result table directly, and no
  // record for each row is added.
  if (AParamList.PrepareStatisticTable(rows.get(), &ResultTable)) return;
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  for (int i = 0; i < rows->RecordCount(); ++i) {
    AParamList.SetValuesFromRecord(rows->GetRecord(i), fields);
    // The list holds the values of one row at a time, so its results must be attached before the
    // next row is set.
    AParamList.AttachResultsToRecord(ResultTable.AppendRecord());
  }
}

// A chart of a single sample: the rows are sorted by time, cut to the chart's range, and the first
// or the last one left supplies the values. Each exit without a valid sample clears the chart's
// result table, so values of an earlier call do not remain visible.
void TGClass_MesdataInvidList::MakeStiffChart(const TMesdataSource& ASource, TGClass_QXChartStiff& AStiffChart) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  const auto clear = [&] { AStiffChart.ClearResultTable(); };
  if (!SourceRows(ASource, 0, 0, *rows)) return clear();
  const int stamp = AddTimeStampColumn(ASource, *rows);
  // The date column is required here because the sample is chosen by time. MakeHistogram and
  // MakeBoxplot go on without one and use all rows.
  if (stamp < 0) return clear();
  // The rows are sorted and at least one exists, so the first stamp is the earliest and the last
  // row's the latest. Both must be set before FinalStartEnd, which receives them from the chart.
  AStiffChart.SetTimeRangeStart(rows->GetRecord(0)->GetValueReal(stamp));
  AStiffChart.SetTimeRangeEnd(rows->GetRecord(rows->RecordCount() - 1)->GetValueReal(stamp));
  TGClass_QXTimeAxisRange* range = AStiffChart.QXTimeAxisRange();
  TDateTime start = 0, end = 0;
  if (!range || !range->FinalStartEnd(AStiffChart.TimeRangeStart(), AStiffChart.TimeRangeEnd(), start, end)) return clear();
  KeepTimeRange(*rows, stamp, start, end);
  // The range can exclude all samples, and the choice of a row below needs at least one.
  if (rows->RecordCount() == 0) return clear();
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  // Any type other than srt_Last takes the earliest sample. Of the rows at 10, 20 and 30 with a
  // range from 15 to 35, srt_Last picks 30 and the others 20.
  TGClass_Record* r = rows->GetRecord(range->StiffRecordType() == srt_Last ? rows->RecordCount() - 1 : 0);
  r->MakeInterpretation(*fields, kRowInterpretation);
  AStiffChart.Protokoll.clear();
  bool valid = true;
  if (TGClass_ChartParamsLists* lists = AStiffChart.ChartParamsLists()) {
    for (TGClass_ChartParamsList* row : lists->Rows()) {
      if (!row->SingleChartParams()) continue;
      const QList<TGClass_SingleChartParam*> params = row->SingleChartParams()->Params();
      // Not more than the first two parameters of a row are evaluated; a row with a single one is
      // accepted. The template argument is given because int and qsizetype would not deduce to one
      // type.
      for (int k = 0; k < std::min<qsizetype>(2, params.size()); ++k) {
        double v = 0;
        if (FormulaValue(params[k]->Formula(), r, fields, v)) {
          // Values are stored even when another formula fails later. PrepareResultTable runs only
          // when all of them are valid, so an incomplete set does not reach the result table.
          params[k]->m_Value = v;
        } else {
          AStiffChart.Protokoll += ResStrFmt(6016, {params[k]->Formula()}) + QStringLiteral("\r\n");
          valid = false;
        }
      }
    }
  }
  if (valid) AStiffChart.PrepareResultTable();
  else clear();
}

void TGClass_MesdataInvidList::MakeHistogram(const TMesdataSource& ASource, TGClass_QXChartHistogram& AHistogram) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!AHistogram.QXChartParameter() || !SourceRows(ASource, 0, 0, *rows)) return;
  const int stamp = AddTimeStampColumn(ASource, *rows);
  // Without a date column the time range is left out and all rows go into the histogram.
  if (stamp >= 0) {
    TDateTime start = 0, end = 0;
    // The sorted rows give the data's own range, and the chart returns the range to keep through
    // the last two arguments.
    AHistogram.UpdateTimeStamps(rows->GetRecord(0)->GetValueReal(stamp),
                                rows->GetRecord(rows->RecordCount() - 1)->GetValueReal(stamp), start, end);
    KeepTimeRange(*rows, stamp, start, end);
  }
  const QString formula = AHistogram.QXChartParameter()->Formula();
  // The fields are looked up in the source rows, because the table of collected values has no
  // field of that name.
  const quint8 decimals = FormulaFieldDecimals(formula, *FieldsOf(*rows));
  TQuarloPtr<TGClass_Table> values = TGClass_Table::CreateRoot();
  // All or nothing for this source: one row on which a computed formula fails keeps its values out
  // of the histogram, while empty cells of a plain field do not.
  if (CollectFormulaValues(*rows, formula, AHistogram.Protokoll, *values)) AHistogram.AddToResultTable(values.get(), decimals);
}

void TGClass_MesdataInvidList::MakeBoxplot(const TMesdataSource& ASource, TGClass_QXChartBoxplot& ABoxplot) {
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!ABoxplot.FirstParameter() || !SourceRows(ASource, 0, 0, *rows)) return;
  // Follows the same steps as MakeHistogram: stamp and sort, ask the chart for the range, then cut
  // the rows, before any value is collected.
  const int stamp = AddTimeStampColumn(ASource, *rows);
  if (stamp >= 0) {
    TDateTime start = 0, end = 0;
    ABoxplot.UpdateTimeStamps(rows->GetRecord(0)->GetValueReal(stamp),
                              rows->GetRecord(rows->RecordCount() - 1)->GetValueReal(stamp), start, end);
    KeepTimeRange(*rows, stamp, start, end);
  }
  TQuarloPtr<TGClass_Table> values = TGClass_Table::CreateRoot();
  // Only the first parameter's formula is evaluated, and as in the histogram one failed
  // computation leaves out this source's values altogether.
  if (CollectFormulaValues(*rows, ABoxplot.FirstParameter()->Formula(), ABoxplot.Protokoll, *values))
    ABoxplot.AddToResultTable(values.get());
}

void TGClass_MesdataInvidList::MakeDurovNSerie(const TMesdataSource& ASource, TGClass_QXChartDurovN& ADurovN,
                                               TGClass_Table& AResultTable) {
  // Incomplete parameters end the method before the source is loaded, with a message as the only
  // result.
  if (!ADurovN.CheckParameters()) {
    ADurovN.Protokoll = ResStr(10482);
    return;
  }
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  if (!SourceRows(ASource, kDiagramSource, kDiagramSource, *rows)) return;
  const TGClass_FieldDefs* fields = FieldsOf(*rows);
  ADurovN.Protokoll.clear();
  TGClass_QXChartTriangleDurov* left = ADurovN.QXChartTriangleDurovLeft();
  TGClass_QXChartTriangleDurov* top = ADurovN.QXChartTriangleDurovTop();
  const TGClass_QXChartDurovExt* ext = ADurovN.QXChartDurovExt();
  const auto xyFormula = [](const TG_Quarlo* APlot, const TGClass_QXChartAxis* AAxis) {
    // A missing plot, axis or parameter gives an empty formula, which FormulaValue refuses, so the
    // row ends with an error and not with a null access.
    return APlot && AAxis && AAxis->ChartParameter() ? AAxis->ChartParameter()->Formula() : QString();
  };
  for (int i = 0; i < rows->RecordCount(); ++i) {
    TGClass_Record* r = rows->GetRecord(i);
    r->MakeInterpretation(*fields, kRowInterpretation);
    // Appended before anything is known about the row, because both triangles write into the
    // record directly. An error further down therefore has to remove it.
    TGClass_Record* out = AResultTable.AppendRecord();
    // Each step that fails names its formula, and the row's record goes again.
    QString error = left ? left->AddToResultRecord(r, out, fields, false) : QString();
    if (error.isEmpty() && top) error = top->AddToResultRecord(r, out, fields, true);
    // An empty error text means success so far, so each step runs only when those before it went
    // well.
    if (error.isEmpty() && ADurovN.UseExt() && ext) {
      const QString right = xyFormula(ext->QXChartDurovXYRight(),
                                      ext->QXChartDurovXYRight() ? ext->QXChartDurovXYRight()->QXChartAxis() : nullptr);
      const QString bottom = xyFormula(ext->QXChartDurovXYBottom(),
                                       ext->QXChartDurovXYBottom() ? ext->QXChartDurovXYBottom()->QXChartAxis() : nullptr);
      double v = 0;
      // The right plot fills column 9 and the bottom plot column 8; both are needed when the
      // extension is in use.
      if (FormulaValue(right, r, fields, v)) out->SetValueReal(9, v);
      else error = ResStrFmt(6016, {right});
      if (error.isEmpty()) {
        if (FormulaValue(bottom, r, fields, v)) out->SetValueReal(8, v);
        else error = ResStrFmt(6016, {bottom});
      }
    }
    if (!error.isEmpty()) {
      ADurovN.Protokoll = error;
      // The row's own record is still the last one, as one record is appended for each row, so
      // records of earlier rows are not affected.
      AResultTable.DeleteRecord(AResultTable.RecordCount() - 1);
    }
  }
}

// Works in two stages on each macro: first the parameter placeholders are replaced by the names
// and unit of the x and y fields, then the object translates the rest with the first row of
// DataTable. The macros themselves are not changed; the result goes into LegendText.
void TGClass_MesdataInvidList::PrepareLegendMacros(IMesdataObject* AObject, const QString& AUnitSystem,
                                                   IMesdataQueryResult* AQuery, qint32 INVIDType, const QString& INVID,
                                                   const QStringList& DATTYPESList,
                                                   const TGClass_PreSelection* PreSelection, const QString& XParamName,
                                                   const QString& YParamName, TGClass_LegendMacros* LegendMacros,
                                                   TGClass_LegendMacros* SpecialMacros, TGClass_Table& DataTable) {
  if (!AObject) return;
  // Fills the caller's empty table, but only for a series without a query whose data types and
  // INVID are known. Otherwise the table stays empty and the second stage is skipped.
  if (DataTable.RecordCount() == 0 && !AQuery && !DATTYPESList.isEmpty() && !INVID.isEmpty())
    MakeInvidSummaryTable(AObject, INVIDType, INVID, DATTYPESList, PreSelection, QString(),
                          InterpretationBit(tsvo_AddEmptyMesDS), DataTable);
  const TGClass_FieldDefs* fields = DataTable.GetTableStructure() ? DataTable.GetTableStructure()->FieldDefs() : nullptr;
  // The field a parameter names as "$" field "$".
  const auto fieldOf = [&](const QString& AName) -> const TGClass_FieldDef* {
    QString name;
    // A parameter that is a computed formula names no single field, so the result is null and its
    // placeholders stay in the text.
    if (!fields || !SinglePlaceholder(AName, name)) return nullptr;
    return fields->FindFieldDef(name);
  };
  const TGClass_FieldDef* x = fieldOf(XParamName);
  const TGClass_FieldDef* y = fieldOf(YParamName);
  const auto fill = [](QString& AText, const TGClass_FieldDef* AField, std::initializer_list<const char*> ALong,
                       std::initializer_list<const char*> AShort, std::initializer_list<const char*> AUnit) {
    if (!AField) return;
    const QString name = AField->Field_Name();
    // Cuts the prefix: "G78:SMPDATE" has its colon at 3 and gives "SMPDATE". Without a colon
    // indexOf returns -1, the start becomes 0 and the whole name is kept.
    const QString shortName = name.mid(name.indexOf(u':') + 1);
    for (const char* p : ALong) AText.replace(QString::fromLatin1(p), AField->Field_Long(), Qt::CaseInsensitive);
    for (const char* p : AShort) AText.replace(QString::fromLatin1(p), shortName, Qt::CaseInsensitive);
    for (const char* p : AUnit) AText.replace(QString::fromLatin1(p), AField->Field_Unit(), Qt::CaseInsensitive);
  };
  // The two lists are independent, and either may be null.
  for (TGClass_LegendMacros* macros : {LegendMacros, SpecialMacros}) {
    if (!macros) continue;
    for (TGClass_LegendMacro* m : macros->Labels()) {
      QString text = m->Macro();
      // The x field answers to two spellings of each placeholder, %MESPARAM and %XAXISPARAM, the y
      // field to %YAXISPARAM alone. The replacement has to precede the translation, which receives
      // the finished text.
      fill(text, x, {"%MESPARAMLONG", "%XAXISPARAMLONG"}, {"%MESPARAMSHORT", "%XAXISPARAMSHORT"},
           {"%MESPARAMUNIT", "%XAXISPARAMUNIT"});
      fill(text, y, {"%YAXISPARAMLONG"}, {"%YAXISPARAMSHORT"}, {"%YAXISPARAMUNIT"});
      // Without a row the text keeps whatever macros the first stage did not replace.
      if (DataTable.RecordCount() > 0)
        text = AObject->TranslateRecord(text, m->Translation(), AUnitSystem, DataTable.GetRecord(0),
                                        DataTable.GetTableStructure());
      m->LegendText = text;
    }
  }
}

namespace {

// The legend texts of a series as the grain analysis fills its placeholders.
class TLegendMacrosTexts : public IQuarloLegendMacros {
 public:
  // Holds the pointers to the labels, not their texts, so the macros must outlive this object and
  // each SetLegendText is visible in them at once.
  explicit TLegendMacrosTexts(const TGClass_LegendMacros& AMacros) : FLabels(AMacros.Labels()) {}
  int LegendMacroCount() const override { return int(FLabels.size()); }
  QString LegendText(int AIndex) const override { return FLabels[AIndex]->LegendText; }
  void SetLegendText(int AIndex, const QString& AText) override { FLabels[AIndex]->LegendText = AText; }

 private:
  QList<TGClass_LegendMacro*> FLabels;
};

}  // namespace

// Fills the plot values first and the legend afterwards, so a call without legend macros still
// delivers the curve. If the sample, the data type, the field or the analysis is missing, the
// result table stays as it was.
void TGClass_MesdataInvidList::MakeGrainSerie(IMesdataObject* AObject, const QString& ADatabaseName,
                                              const QString& AINVID, TGClass_LegendMacros* ALegendMacros,
                                              TGClass_Table& AResultTable, TGClass_GrainConfCurveAreas* ACurveAreas,
                                              TGClass_PolyCurve* APolyCurve, bool ADrawSum) {
  TGClass_Table* samples = AObject ? AObject->TableOfType(9) : nullptr;
  // The INVID is tested before the search, so an empty one finds no sample.
  TGClass_Record* sample = samples && !AINVID.isEmpty() ? samples->FindRecordByINVID(AINVID) : nullptr;
  if (!sample) return;
  const QString g78 = QStringLiteral("G78");
  // Has to precede GetGrainMain, which finds the analysis only among loaded data.
  LoadDataGraphic(ADatabaseName, AINVID, QStringList{g78}, 0, QString());
  TGClass_MeasurementDataType* type = MesDescription() ? MesDescription()->DATATYPE_ROOT_FindDataType(g78) : nullptr;
  if (!type) return;
  // A temporary table whose only use is its field list: it gives the position of GRZRESULT within
  // the complete set of fields, and that index is then used on the loaded data.
  TQuarloPtr<TGClass_Table> defs = TGClass_Table::CreateRoot();
  type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs->GetTableStructure()->FieldDefs(), dtfltp_CompleteTable);
  const int field = defs->GetTableStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("GRZRESULT"));
  if (field < 0) return;
  TQuarloPtr<TGClass_GrainMain> grain = GetGrainMain(AINVID, field);
  if (!grain) return;
  TGClass_GrainChartSetup* setup = grain->GrainChartSetup();
  // Curve areas and poly curve are taken over only when both the analysis and the caller have one;
  // otherwise the caller's object keeps its content.
  if (setup && setup->CurveAreas() && ACurveAreas) ACurveAreas->AssignClass(setup->CurveAreas());
  if (setup && setup->PolyCurve() && APolyCurve) APolyCurve->AssignClass(setup->PolyCurve());
  grain->GetMessVals(&AResultTable, ADrawSum);
  if (!ALegendMacros) return;
  TQuarloPtr<TGClass_Table> noRows = TGClass_Table::CreateRoot();
  PrepareLegendMacros(AObject, QString(), nullptr, 9, AINVID, QStringList(), nullptr, QString(), QString(), ALegendMacros,
                      nullptr, *noRows);
  // The sample record's texts with the options of legend texts (129).
  for (TGClass_LegendMacro* m : ALegendMacros->Labels())
    m->LegendText =
        AObject->TranslateRecord(m->Macro(), m->Translation(), QString(), sample, samples->GetTableStructure(), 129);
  // Writes through to the same macros, so the steps below build on one another's texts without
  // copying them back.
  TLegendMacrosTexts texts(*ALegendMacros);
  // The calculations fill their placeholders first and the analysis itself second. Both work on
  // the text translated from the sample record, so they must stay behind that loop and before the
  // final general translation.
  if (grain->GrainCalcs()) grain->GrainCalcs()->CalculateLegendMacros(texts, setup);
  grain->CalculateLegendMacros(texts);
  // Last, what is left of the object's own placeholders.
  for (TGClass_LegendMacro* m : ALegendMacros->Labels())
    m->LegendText = AObject->TranslateGeneralData(m->LegendText, m->Translation(), QString());
}
