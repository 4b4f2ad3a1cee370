/*
 * Counts measurement records by direction and value class and turns the counts into the corner
 * points of stacked bars, one petal per angle segment. The input table is only borrowed and has to
 * be connected before Calculate(), which spreads the values over the segment tables, finds their
 * range, classifies them, sets the scale and fills the result table. The radius, name and border
 * queries read the range and scale left by that run, so they depend on it having taken place.
 */
#include "graphics/charts/TG_QXChartRose.h"

#include <algorithm>
#include <cmath>

#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/reportmodel/Quarlo.DataTypeCodes.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {

bool NumberOf(const QString& AText, double& AValue) {
  return TryStrToFloat(AText, AValue, FormatSettings()) && std::isfinite(AValue);
}

// Rotation by ADegrees counter-clockwise.
QPointF Rotated(double X, double Y, double ADegrees) {
  const double a = ADegrees * M_PI / 180;
  return QPointF(X * std::cos(a) - Y * std::sin(a), X * std::sin(a) + Y * std::cos(a));
}

}  // namespace

QString TGClass_ValueParam::GetUserClassName() { return ResStr(3683); }
void TGClass_ValueParam::TreeViewUI_CreateChildNodes() {
  if (Colored()) TreeViewUI_AddChildClass(Colored());
}

QString TGClass_Chart_ValueLegend::GetUserClassName() { return ResStr(1335); }

void TGClass_QXChartRose::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FResultTable = TGClass_Table::CreateRoot();
  FCircleCount = 0;
  FInputTable = nullptr;
}

void TGClass_QXChartRose::FreeRuntime() {
  TG_Quarlo::FreeRuntime();
  FResultTable.reset();
  FSegmentTables.clear();
}

QString TGClass_QXChartRose::GetUserClassName() { return ResStr(8191); }

int TGClass_QXChartRose::AngleSegmentCount() const {
  const TGClass_SegmentDef* s = AngleParam() ? AngleParam()->SegmentDef() : nullptr;
  return s && s->SimpleSegmentDef() ? s->SimpleSegmentDef()->SegmentCount() : 0;
}

int TGClass_QXChartRose::ValueSegmentCount() const {
  const TGClass_ColoredSegmentDef* c = ValueParam() ? ValueParam()->Colored() : nullptr;
  return c ? c->SegmentCount() : 0;
}

// With 8 segments the bounds 22.5 and 67.5 round to 22 and 68, so segment 1 takes angles from 22
// up to, but not including, 68. Segment 0 runs from 338 through north to 22; there lo is greater
// than hi, so the test splits into two pieces, and 360 itself still belongs to it.
int TGClass_QXChartRose::AngleSegment(double AAngle, int ACount) {
  if (ACount <= 0 || !std::isfinite(AAngle)) return -1;
  const double w = 360.0 / ACount;
  for (int i = 0; i < ACount; ++i) {
    const double c = i * w;
    double hi = std::fmod(double(Round(c + w / 2)), 360.0);
    double lo = std::fmod(double(Round(c - w / 2)), 360.0);
    if (lo < 0) lo += 360;
    if (hi > 359) hi -= 360;
    const bool in = lo <= hi ? (lo <= AAngle && AAngle < hi) : ((0 <= AAngle && AAngle < hi) || (lo <= AAngle && AAngle <= 360));
    if (in) return i;
  }
  return -1;
}

// With min 0, max 10 and 4 classes the upper bounds are 2.5, 5, 7.5 and 10, and a bound belongs to
// the class below it: 5 falls in class 1. If all values are equal they fall in class 0.
int TGClass_QXChartRose::ValueClass(double AValue) const {
  const int k = ValueSegmentCount();
  for (int i = 0; i < k; ++i)
    if (AValue <= FMin + (FMax - FMin) / k * (i + 1)) return i;
  return -1;
}

void TGClass_QXChartRose::GetUsedDatTypes(QStringList& AList) const {
  AList.clear();
  if (AngleParam()) AddDataTypeCodes(AngleParam()->Formula(), AList);
  if (ValueParam()) AddDataTypeCodes(ValueParam()->Formula(), AList);
}

void TGClass_QXChartRose::ClearResults() { FResultTable = TGClass_Table::CreateRoot(); }

// A largest share of 32 % gives 6 circles in steps of 5 % and a rim at 35 %. For 40 % the rim
// stays at 40 %, and the count of 8 drops to 7 because the last circle would coincide with the
// rim.
void TGClass_QXChartRose::SetScale(double AEchtMaxPercent) {
  FEchtMaxPercent = AEchtMaxPercent;
  FCircleCount = int(std::trunc(FEchtMaxPercent < 45 ? FEchtMaxPercent / 5 : FEchtMaxPercent / 10));
  const double fifths = FEchtMaxPercent / 5;
  FMaxPercent = fifths == std::trunc(fifths) ? FEchtMaxPercent : (std::trunc(fifths) + 1) * 5;
  if (FMaxPercent == FEchtMaxPercent) --FCircleCount;
}

void TGClass_QXChartRose::Calculate(const TRoseExpand& AExpand) {
  const int n = AngleSegmentCount();
  FSegmentTables.clear();
  for (int i = 0; i < n; ++i) FSegmentTables.push_back(TGClass_Table::CreateRoot());
  std::vector<int> counts(size_t(std::max(n, 0)), 0);
  // NaN stands for "no value yet", so the first accepted value sets both ends.
  FMin = FMax = NAN;
  FValue_MESCount = 0;
  ClearResults();
  if (FInputTable && AExpand && AngleParam() && ValueParam()) {
    for (int r = 0; r < FInputTable->RecordCount(); ++r) {
      const TGClass_Record* rec = FInputTable->GetRecord(r);
      if (!rec) continue;
      double a = 0, v = 0;
      if (!NumberOf(AExpand(rec, AngleParam()->Formula()), a)) continue;
      const int seg = AngleSegment(a, n);
      // A record without a numeric angle, a segment or a numeric value is left out of the total
      // too, so the shares refer to the counted records only.
      if (!NumberOf(AExpand(rec, ValueParam()->Formula()), v) || seg < 0) continue;
      FSegmentTables[size_t(seg)]->AppendRecord()->SetValueReal(0, v, 10);
      if (std::isnan(FMin) || v < FMin) FMin = v;
      if (std::isnan(FMax) || v > FMax) FMax = v;
    }
  }
  TGClass_ColoredSegmentDef* colored = ValueParam() ? ValueParam()->Colored() : nullptr;
  if (colored) colored->CalculateGradient();
  for (int j = 0; j < n; ++j) {
    TGClass_Table* t = FSegmentTables[size_t(j)].get();
    for (int i = 0; i < t->RecordCount(); ++i) {
      TGClass_Record* rec = t->GetRecord(i);
      // The class depends on the final FMin and FMax, hence this second pass after the whole input
      // has been read.
      rec->SetValueReal(1, ValueClass(rec->GetValueReal(0)), 0);
      ++counts[size_t(j)];
    }
  }
  for (int c : counts) FValue_MESCount += c;
  // Stops before the division by zero. Past this point AngleParam() cannot be null, since values
  // are collected only when it exists.
  if (FValue_MESCount == 0) return;
  SetScale(*std::max_element(counts.begin(), counts.end()) * 100.0 / FValue_MESCount);
  const int k = ValueSegmentCount();
  const double scale = 100 / FMaxPercent;
  const double zero = AngleParam()->ZeroPosition();
  for (int j = 0; j < n; ++j) {
    TGClass_Table* t = FSegmentTables[size_t(j)].get();
    t->SortBySingleField(1, u'N');
    double r0 = 0;
    for (int i = 0; i < k; ++i) {
      int count = 0;
      for (int q = 0; q < t->RecordCount(); ++q)
        if (int(t->GetRecord(q)->GetValueReal(1)) == i) ++count;
      if (count == 0) continue;
      // With 200 records, 40 of them in the fullest segment, FMaxPercent is 20 and scale is 5. A
      // class with 10 records then gives a bar 0.25 long, and the bars of the fullest petal end at
      // radius 1.
      const double r1 = r0 + count * 100.0 / FValue_MESCount / 100 * scale;
      double a = j * 360.0 / n;
      // Rotated() turns counter-clockwise and receives zero - a, so segments run clockwise unless
      // the sign is flipped here. With 4 segments and a zero position of 90, segment 1 lies at 0,
      // or at 180 for rot_positiv.
      if (AngleParam()->Direction() == rot_positiv) a = -a;
      const QPointF corners[4] = {Rotated(r0, 0.01, zero - a), Rotated(r1, 0.01, zero - a), Rotated(r1, -0.01, zero - a),
                                  Rotated(r0, -0.01, zero - a)};
      TGClass_Record* out = FResultTable->AppendRecord();
      for (int c = 0; c < 4; ++c) {
        out->SetValueReal(2 * c, corners[c].x(), 10);
        out->SetValueReal(2 * c + 1, corners[c].y(), 10);
      }
      if (colored && colored->GradienColors && i < colored->GradienColors->ItemCount())
        out->SetValueReal(8, colored->GradienColors->GetColor(i), 0);
      r0 = r1;
    }
  }
}

double TGClass_QXChartRose::GetCircleRadius(int AIndex) const {
  const double step = FEchtMaxPercent < 45 ? 0.05 : 0.1;
  return FEchtMaxPercent > 0 ? AIndex * step * 100 / FEchtMaxPercent : 0;
}

// Index 3 gives "15%" below a largest share of 45 % and "30%" from there on; rounding removes the
// floating-point remainder of the step.
QString TGClass_QXChartRose::GetCircleRadiusName(int AIndex) const {
  const double step = FEchtMaxPercent < 45 ? 0.05 : 0.1;
  return QString::number(Round(AIndex * step * 100)) + u'%';
}

// Index 0 is the minimum and index k the maximum; with 0 to 10 in 4 classes, index 1 gives 2.5.
double TGClass_QXChartRose::GetBorderValue(int AIndex) const {
  const int k = ValueSegmentCount();
  return k > 0 ? FMin + (FMax - FMin) / k * AIndex : FMin;
}
