// The characteristic values of a grading curve: characteristic diameters, uniformity and
// curvature, permeability estimates, filter factor, grain characteristic number, soil name
// with fraction shares and soil group. Every evaluation runs on an integer copy of the curve.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/SysFormat.h"
#include "measurements/grainsize/TG_GrainMain.h"

namespace {

// A double represents this limit exactly, so comparisons against it lose nothing.
constexpr double Int32Max = double(std::numeric_limits<qint32>::max());

// The curve scale of a decimal exponent, as the point look-ups compute it.
double ScaleOf(qint32 AQuality) {
  // Single precision is part of the result: a double power could differ from the scale the
  // look-ups use. The clamp keeps the power within the range of a float.
  const float f = std::pow(10.0f, float(std::clamp(AQuality, -30, 30)));
  const double t = std::trunc(double(f));
  // Fractional scales would truncate to 0 and wipe out the curve, so the least scale is 1. An
  // exponent of 3 gives 1000, and -2 gives 1.
  return t >= 1 ? t : 1;
}

// Cuts toward zero, so 62.9 becomes 62, and stops at the 32-bit limits. Converting an out-of-range
// or non-finite double directly would be undefined behaviour.
qint32 ToInt32(double v) {
  if (!std::isfinite(v)) return 0;
  return qint32(std::clamp(std::trunc(v), -Int32Max, Int32Max));
}

double Finite(double v) { return std::isfinite(v) ? v : 0; }

QString Kf(double kf) { return FormatFloat(QStringLiteral("0.000E-00"), kf); }
QString D4(double v) { return FormatFloat(QStringLiteral("0.0000"), v); }

// Round to the nearest integer, halves to the even neighbour; 0 for a value that is no number.
double RoundEven(double v) {
  // The bound lies below the 64-bit integer limit of about 9.2e18.
  if (!std::isfinite(v) || std::fabs(v) > 4e18) return 0;
  return double(Round(v));
}

// One temporary integer copy for the look-ups of one operation.
class TScaled {
 public:
  TScaled(const TGClass_GrainCalcs& C, const TGrainCurveLookup& L) : FL(L) {
    // GetScaledCurve may lower the exponent and reports the one it used in FQuality. Look-ups on
    // this copy must pass FQuality, not the requested Quality.
    FCurve = C.GetScaledCurve(L.Quality, FQuality);
  }
  bool Empty() const { return !FCurve || FCurve->Count() == 0; }
  // Diameter at a given passing percentage. 0 stands for an empty curve or a result that is not
  // finite, and callers treat it as not determined.
  double X(double APass) { return Empty() ? 0 : Finite(FCurve->GetValueX(APass, FCurve.get(), FL.Interpol, FQuality, FL.SplineQuality)); }
  double P(double ADiameter) {
    return Empty() ? 0 : Finite(FCurve->GetValueY(ADiameter, FCurve.get(), FL.Interpol, FQuality, FL.SplineQuality));
  }
  // Divides by the same scale the copy was made with, which turns the last point's passing back
  // into percent.
  double LastPass() const { return Empty() ? 0 : FCurve->PointAt(FCurve->Count() - 1)->Y() / ScaleOf(FQuality); }

 private:
  TGrainCurveLookup FL;
  qint32 FQuality = 0;
  TQuarloPtr<TGClass_PolyPoints> FCurve;
};

}  // namespace

TGrainCurveLookup TGrainCurveLookup::Of(const TGClass_GrainChartSetup* ASetup) {
  TGrainCurveLookup L;
  // Without a setup the look-up keeps the default values of its own type.
  if (!ASetup) return L;
  L.Quality = ASetup->Quality();
  if (const TGClass_PolyCurve* c = ASetup->PolyCurve()) {
    L.Interpol = quint8(c->PolyCurveType());
    L.SplineQuality = c->SplineQuality();
  }
  return L;
}

void TGClass_GrainCalcs::AddValue(double Diameter, double Pass) {
  // Values that are not finite are dropped here, before they can reach the scaling or the
  // look-ups.
  if (m_Values && std::isfinite(Diameter) && std::isfinite(Pass)) m_Values->AddPoint(0, 0, Diameter, Pass, false);
}

void TGClass_GrainCalcs::ClearValues() {
  if (m_Values) m_Values->FreeAll();
}

qint32 TGClass_GrainCalcs::SafeQuality(qint32 AQuality) const {
  // Starts at 100 so that a full passing percentage fits the scale even when the curve's own
  // values are smaller.
  double largest = 100;
  for (int i = 0; i < ValueCount(); ++i) {
    const TGClass_PolyPoint* p = m_Values->PointAt(i);
    largest = std::max({largest, std::fabs(p->RX()), std::fabs(p->RY())});
  }
  // Room for the look-ups, which raise each tied point by one unit above the one before it.
  const double limit = Int32Max - double(ValueCount());
  // Lowers the exponent until the largest value fits. With ten points and a largest value of 100,
  // a request for 9 ends at 7: 10^8 * 100 exceeds the limit, 10^7 * 100 does not.
  qint32 q = std::clamp(AQuality, 0, 30);
  while (q > 0 && ScaleOf(q) * largest > limit) --q;
  return q;
}

// The caller receives a separate copy and the measured points stay unscaled. At exponent 6 a point
// at 0.5 with 40 percent becomes 500000 and 40000000.
TQuarloPtr<TGClass_PolyPoints> TGClass_GrainCalcs::GetScaledCurve(qint32 AQuality, qint32& EffQuality) const {
  EffQuality = SafeQuality(AQuality);
  const double f = ScaleOf(EffQuality);
  auto copy = TGClass_PolyPoints::CreateRoot();
  for (int i = 0; i < ValueCount(); ++i) {
    const TGClass_PolyPoint* p = m_Values->PointAt(i);
    copy->AddSimplePoint(ToInt32(f * p->RX()), ToInt32(f * p->RY()));
  }
  return copy;
}

// Builds a scaled copy for this single look-up. Code that needs several values of one curve shares
// a TScaled instead.
double TGClass_GrainCalcs::DiameterAt(double APass, const TGrainCurveLookup& L) const { return TScaled(*this, L).X(APass); }
double TGClass_GrainCalcs::PassingAt(double ADiameter, const TGrainCurveLookup& L) const {
  return TScaled(*this, L).P(ADiameter);
}

double TGClass_GrainCalcs::CalcU(const TGrainCurveLookup& L) const {
  TScaled s(*this, L);
  const double d60 = s.X(60), d10 = s.X(10);
  // Ratio of the diameters at 60 and 10 percent: 2 and 0.5 give 4. 0 means that it could not be
  // determined.
  return d60 > 0 && d10 > 0 ? Finite(d60 / d10) : 0;
}

double TGClass_GrainCalcs::CalcC(const TGrainCurveLookup& L) {
  TScaled s(*this, L);
  if (s.Empty()) return 0;
  const double d10 = s.X(10), d30 = s.X(30), d50 = s.X(50), d90 = s.X(90), d60 = s.X(60);
  m_d10 = D4(d10);
  m_d30 = D4(d30);
  m_d50 = D4(d50);
  m_d90 = D4(d90);
  m_d60 = D4(d60);
  return d10 > 0 && d60 > 0 && d30 > 0 ? Finite(d30 * d30 / (d60 * d10)) : 0;
}

double TGClass_GrainCalcs::FilterFactor(double U) {
  // Both branches meet here, since 5 + 5 is 10. A U of 3 gives 8, and 1 or less gives 0.
  if (U >= 5) return 10;
  if (U > 1) return U + 5;
  return 0;
}

QString TGClass_GrainCalcs::CalcKfHazen(const TGrainCurveLookup& L) const {
  if (ValueCount() == 0) return {};
  const double U = CalcU(L), d10 = DiameterAt(10, L);
  // Outside the formula's range the answer is the condition that failed, as text. U is tested
  // before d10, so only the first reason is shown.
  if (U == 0) return QStringLiteral("U=0");
  if (U > 5) return QStringLiteral("U>5");
  if (d10 < 0.1) return QStringLiteral("D10<0,1");
  if (d10 > 3) return QStringLiteral("D10>3");
  // The smaller factor applies from U = 3 upward. With U = 2 and d10 = 0.2 the result is 0.0139 *
  // 0.04 = 0.000556.
  const double c = U >= 3 && U <= 5 ? 0.0116 : 0.0139;
  return Kf(c * d10 * d10);
}

QString TGClass_GrainCalcs::CalcKfBeyer(const TGrainCurveLookup& L) const {
  if (ValueCount() == 0) return {};
  const double U = CalcU(L), d10 = DiameterAt(10, L);
  if (U == 0) return QStringLiteral("U=0");
  if (U < 1) return QStringLiteral("U<1");
  if (d10 < 0.06) return QStringLiteral("D10<0,06");
  if (d10 > 0.6) return QStringLiteral("D10>0,6");
  // The factor falls in steps as U grows: U = 3.5 takes 0.009, which with d10 = 0.2 gives 0.00036.
  const double c = U <= 2.9 ? 0.010 : U <= 4.9 ? 0.009 : U <= 9.9 ? 0.008 : U <= 19.9 ? 0.007 : 0.006;
  return Kf(c * d10 * d10);
}

QString TGClass_GrainCalcs::CalcKfBeyerLagerung(const TGrainCurveLookup& L, quint8 Packing) const {
  if (ValueCount() == 0) return {};
  const double U = CalcU(L), d10 = DiameterAt(10, L);
  if (U == 0) return QStringLiteral("U=0");
  if (U > 20) return QStringLiteral("U>20");
  if (U < 1) return QStringLiteral("U<1");
  if (d10 < 0.06) return QStringLiteral("D10<0,06");
  if (d10 > 0.6) return QStringLiteral("D10>0,6");
  // These constants serve packing 1 and every value other than 0 and 2. With U = 3.3 and d10 = 0.1
  // they give (2.68 / 6.7 + 0.55) * 0.01 = 0.0095.
  double a = 2.68, b = 3.4, c = 0.55;
  if (Packing == 0) a = 3.49, b = 4.4, c = 0.80;
  else if (Packing == 2) a = 2.34, b = 3.1, c = 0.39;
  return Kf((a / (U + b) + c) * d10 * d10);
}

double TGClass_GrainCalcs::CalcKfSeelheim(const TGrainCurveLookup& L) const {
  if (ValueCount() == 0) return 0;
  const double d50 = DiameterAt(50, L);
  return d50 != 0 ? 0.00357 * d50 * d50 : 0;
}

double TGClass_GrainCalcs::CalcKfUSBR(const TGrainCurveLookup& L) const {
  if (ValueCount() == 0) return 0;
  TScaled s(*this, L);
  const double d10 = s.X(10), d20 = s.X(20);
  // Both diameters must lie within their limits. Otherwise the answer is 0, which
  // CalculateGrainParams shows as empty text.
  if (d10 <= 0.06 && d20 <= 0.11) return Finite(0.0036 * std::pow(d20, 2.3));
  return 0;
}

QString TGClass_GrainCalcs::CalcKeyNumber(const TGrainCurveLookup& L) const {
  if (ValueCount() == 0) return {};
  static constexpr double B[5] = {0.002, 0.063, 2.0, 60.0, 100.0};
  const TGClass_PolyPoint* last = m_Values->PointAt(ValueCount() - 1);
  // Passing is counted in tenths of the percentage, so a curve that ends at 100 percent has a top
  // of 10.
  double dmax = last->RX(), top = last->RY() / 10;
  // Running backward leaves dmax at the first point that reaches 100 percent, so later points on
  // the flat end do not enlarge it.
  for (int i = ValueCount() - 1; i >= 0; --i)
    if (m_Values->PointAt(i)->RY() == 100) dmax = m_Values->PointAt(i)->RX();
  TScaled s(*this, L);
  double a[5];
  for (int i = 0; i < 5; ++i) {
    a[i] = s.P(B[i]) / 10;
    // Fills a limit beyond the curve's end, where the look-up gave 0, with the top value. The test
    // on dmax allows this only if the curve extends past the previous limit.
    if (i >= 1 && a[i] == 0 && a[i - 1] > 0 && dmax > B[i - 1]) a[i] = top;
  }
  // With nothing passing at the finest limit but more than 15 percent at the second, no number is
  // formed.
  if (a[0] == 0 && a[1] > 1.5) return {};
  for (double& v : a) {
    // Rounding must not claim the top too early nor lose a small share: with a top of 10, 9.7
    // becomes 9, and 0.3 becomes 1.
    if (top > v && RoundEven(v) == top) v = top - 1;
    if (v > 0 && RoundEven(v) == 0) v = 1;
    v = RoundEven(v);
  }
  QString result;
  double sum = 0;
  for (double& v : a) {
    // Turns cumulative values into shares. 1, 3, 6, 10, 0 yield the digits 1, 2, 3, 4, 0; the
    // lower bound of 0 keeps the last one from going negative.
    v = std::max(0.0, v - sum);
    result += QString::number(qint64(v));
    sum += v;
  }
  return result;
}

QString TGClass_GrainCalcs::CalcKeyName(const TGClass_GrainConfIdent* ConfIdent, const TGrainCurveLookup& L) const {
  if (ValueCount() == 0 || !ConfIdent || !ConfIdent->GrainConfIdentRanges()) return {};
  struct TShare {
    double Share;
    QString NameShort;
  };
  TScaled s(*this, L);
  // Every range counts, however many the rule holds.
  std::vector<TShare> shares;
  const TGClass_GrainConfIdentRanges* ranges = ConfIdent->GrainConfIdentRanges();
  for (int i = 0; i < ranges->Count(); ++i) {
    const auto* r = static_cast<const TGClass_GrainConfIdentRange*>(ranges->CollectionItemClass(i));
    const double from = s.P(r->FromV());
    double share = s.P(r->ToV()) - from;
    // A negative share means the upper limit gave less than the lower one, so the curve's last
    // passing takes its place: from 70 with an end at 100 gives 30.
    if (share < 0) share = s.LastPass() - from;
    shares.push_back({share, r->NameShort()});
  }
  // Largest share first; equal shares keep the order of the rule's ranges.
  std::stable_sort(shares.begin(), shares.end(), [](const TShare& x, const TShare& y) { return x.Share > y.Share; });
  QString result;
  bool first = true;
  for (const TShare& sh : shares) {
    if (sh.Share == 0) break;
    const double rounded = RoundEven(sh.Share);
    // The rounded value decides: 4.6 becomes 5 and stays, while 4.5 goes to the even 4 and is left
    // out.
    if (rounded < 5) continue;
    // Only the main fraction keeps its case. Shares of 60 for S and 35 for U, with an upper value
    // of 30, an upper sign "*" and no lower value, give "S*(60%),u*(35%)".
    result += first ? sh.NameShort : QStringLiteral(",") + sh.NameShort.toLower();
    first = false;
    // The unrounded share is compared with the thresholds, so the printed percentage can equal a
    // threshold although a sign was added.
    if (ConfIdent->LowerValue() > 0 && sh.Share < ConfIdent->LowerValue()) result += ConfIdent->LowerSign();
    if (ConfIdent->UpperValue() > 0 && sh.Share > ConfIdent->UpperValue()) result += ConfIdent->UpperSign();
    result += QStringLiteral("(") + QString::number(qint64(rounded)) + QStringLiteral("%)");
  }
  return result;
}

QString TGClass_GrainCalcs::CalcDIN18196(const TGrainCurveLookup& L, double AFlow, double ARoll) const {
  // No curve, no group (rather than the group of a curve passing nothing).
  if (ValueCount() == 0) return {};
  double p063 = 0, p2 = 0;
  {
    // The inner scope releases this copy before CalcU builds its own.
    TScaled s(*this, L);
    p063 = s.P(0.063);
    p2 = s.P(2);
  }
  const QString main = p2 <= 60 ? QStringLiteral("G") : QStringLiteral("S");
  if (p063 < 5) {
    const double U = CalcU(L);
    if (U < 6) return main + QStringLiteral("E");
    TScaled s(*this, L);
    const double d10 = s.X(10), d30 = s.X(30), d60 = s.X(60);
    // Repeats the calculation of CalcC because that method stores texts and cannot be called from
    // a const method.
    const double C = d10 > 0 && d60 > 0 && d30 > 0 ? Finite(d30 * d30 / (d60 * d10)) : 0;
    return main + (C >= 1 && C <= 3 ? QStringLiteral("W") : QStringLiteral("I"));
  }
  if (p063 <= 15) return main + QStringLiteral(" U oder T");
  if (p063 <= 40) return main + QStringLiteral(" U* oder T*");
  // Above 40 percent fines the group depends on the two plasticity inputs; without both there is
  // no group.
  if (AFlow == 0 || ARoll == 0) return {};
  // A is the dividing line at this wL. For a flow of 40 and a roll of 20, Ip is 20 and A is 0.73 *
  // 20 = 14.6, which leads to "TM".
  const double wL = AFlow, Ip = AFlow - ARoll, A = 0.73 * (wL - 20);
  QString result;
  auto byLimit = [&](const char* low, const char* mid, const char* high) {
    return QString::fromLatin1(wL < 35 ? low : wL <= 50 ? mid : high);
  };
  // The order counts because later conditions overwrite earlier ones: wL = 60 with Ip = 20 lies
  // below A = 29.2, is first "UA" and ends as "OT". An Ip between 4 and 7 that is not below A gets
  // no group.
  if (Ip <= 4 || Ip < A) result = byLimit("UL", "UM", "UA");
  if (Ip >= 7 && Ip > A) result = byLimit("TL", "TM", "TA");
  if (Ip >= 7 && Ip < A) {
    if (wL > 50) result = QStringLiteral("OT");
    else if (wL >= 35) result = QStringLiteral("OU");
  }
  return result;
}

// Refreshes the result texts from one common look-up setting. Numeric results of 0 become empty
// text, while the Hazen and Beyer methods deliver their own text.
void TGClass_GrainCalcs::CalculateGrainParams(quint8 PolyCurveType, qint32 SplineQuality,
                                              const TGClass_GrainChartSetup* AGrainSetup) {
  TGrainCurveLookup L;
  L.Interpol = PolyCurveType;
  L.SplineQuality = SplineQuality;
  // Without a setup the exponent 6 and packing 1 apply.
  L.Quality = AGrainSetup ? AGrainSetup->Quality() : 6;
  const quint8 packing = AGrainSetup ? AGrainSetup->StorageTypeBeyer() : 1;
  m_KeyNumber = CalcKeyNumber(L);
  const double U = CalcU(L);
  m_U = U > 0 ? D4(U) : QString();
  const double C = CalcC(L);
  m_C = C > 0 ? D4(C) : QString();
  m_Hazen = CalcKfHazen(L);
  m_Beyer = CalcKfBeyer(L);
  m_BeyerLagerung = CalcKfBeyerLagerung(L, packing);
  const double seelheim = CalcKfSeelheim(L);
  m_Seelheim = seelheim > 0 ? Kf(seelheim) : QString();
  const double usbr = CalcKfUSBR(L);
  m_USBR = usbr > 0 ? Kf(usbr) : QString();
}

// --- stored results of the additional values ---------------------------------------------------

void TGClass_GrainAddon::CalcFg() {
  auto* main = static_cast<TGClass_GrainMain*>(GetParentClass(TGClass_GrainMain::StaticClass()));
  // Without an owning measurement or its calculation object the stored result stays unchanged.
  if (!main || !main->GrainCalcs()) return;
  // Comes before the calculation, which works on the points held by GrainCalcs; keep this order
  // here and in CalcDIN18196.
  main->GetMessVals(nullptr, true);
  SetFg(main->GrainCalcs()->CalcFg(main->CurveLookup()));
}

void TGClass_GrainAddon::CalcDIN18196() {
  auto* main = static_cast<TGClass_GrainMain*>(GetParentClass(TGClass_GrainMain::StaticClass()));
  if (!main || !main->GrainCalcs()) return;
  main->GetMessVals(nullptr, true);
  // Flow and Roll are this object's own values. They affect the group only when more than 40
  // percent passes 0.063.
  SetDIN18196(main->GrainCalcs()->CalcDIN18196(main->CurveLookup(), Flow(), Roll()));
}
