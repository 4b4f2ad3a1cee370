#pragma once
// Summary statistics of value series, the NaN-aware comparison, and the numeric, rounding and
// plane-geometry routines shared by charts, tables, graphics and coordinate fields.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <array>

#include "platform/DateTime.h"

using TQX_ValueArray = QVector<double>;

enum TStatisticMethod : quint8 { tsm_Mean, tsm_Sum, tsm_Diff, tsm_Min, tsm_Max, tsm_Stack, tsm_Median };
using TStatisticMethods = quint8;  // bit (1 << method)

enum TSummaryStatisticOption : quint8 {
  tsumsto_alphastatistic = 1,
  tsumsto_confidence_gost = 2,
  tsumsto_WeightedAvarage = 4,
  tsumsto_NormiereWeightedAvarage = 8,
};
using TSummaryStatisticOptions = quint8;

enum TAlphaTypes : quint8 { talpha85, talpha90, talpha95, talpha975, talpha98, talpha99 };
using TAlphaResults = std::array<double, 6>;

class TSummaryStatisticResults {
 public:
  // Options empty, every result 0; the first-value date lies after and the last-value date
  // before any real date.
  void ResetValues();
  // The result named by the operator (MIN, MAX, SUM, COUNT, MEAN, STDDEV, VARIANCE,
  // VARIANCECOEFF; any case) with "."; '' for any other operator.
  QString GetCalculatedValue(const QString& op) const;

  TSummaryStatisticOptions StatisticOptions = 0;
  bool HasException = false;
  qint32 Res_Count = 0;
  double Res_Min = 0, Res_Max = 0, Res_Sum = 0, Res_Mean = 0, Res_Median = 0, Res_StdDev = 0,
         Res_Variance = 0, Res_VarianceCoefficient = 0;
  double NRes_Min = 0, NRes_Max = 0, NRes_Sum = 0, NRes_Mean = 0, NRes_Median = 0,
         NRes_StdDev = 0, NRes_Variance = 0, NRes_VarianceCoefficient = 0;
  TAlphaResults Res_PAlpha{}, Res_Yg{}, Res_GroundX{};
  qint32 ResConf_Count = 0;
  double ResConf_Min = 0, ResConf_Max = 0, ResConf_Sum = 0, ResConf_Mean = 0, ResConf_Median = 0,
         ResConf_StdDev = 0, ResConf_Variance = 0, ResConf_VarianceCoefficient = 0;
  TAlphaResults ResConf_PAlpha{}, ResConf_Yg{}, ResConf_GroundX{};
  QVector<qint32> RemovedConfidenceValues;
  TQX_ValueArray WeightedAvarageX;
  double Res_WeightedAvarage = 0;
  double NRes_WeightedAvarage = 0;
  double SerieMinX = 0, SerieMaxX = 0, NSerieMinX = 0, NSerieMaxX = 0;
  TDateTime FirstValueDate = 2958101;  // 1 January 9999
  TDateTime LastValueDate = -328716;   // 1 January 1000
  TDateTime MinValueDate = 0, MaxValueDate = 0;
  double FirstValue = 0, LastValue = 0;
};

// -1, 0 or 1; NaN sorts below every number; equal within epsilon, or (epsilon 0) within
// max(1e-12, 1e-12 * the smaller magnitude).
int CompareFloatNaN(double a, double b, double epsilon = 0);

void CalculateSummaryStatistic(const TQX_ValueArray& values, TSummaryStatisticResults& results);
// The extreme value and the index of its first occurrence; NaN and index -1 for an empty array.
double MinValueWithIndex(const TQX_ValueArray& values, int& index);
double MaxValueWithIndex(const TQX_ValueArray& values, int& index);
int CountEqualValues(const TQX_ValueArray& values, double x);
double MedianOfValues(const TQX_ValueArray& values);
// Sorts values[0..high] in place and answers their median.
double MedianSorted(TQX_ValueArray& values, int high);
void NormalizeValues(TQX_ValueArray& x, int n);
double WeightedAverageByX(const TQX_ValueArray& values, const TQX_ValueArray& x, int n);

// Bits.
bool IsByteBitSet(qint32 value, int n);
bool IsBitSet(qint32 value, int n);
qint32 SetBit(qint32 value, int n);
qint32 ClearBit(qint32 value, int n);
qint32 CopyBit(qint32 value, qint32 source, int n);
qint32 LowNibble(qint32 value);
qint32 SetPackedByte(qint32 value, int position, quint8 b);

// Numbers.
double MaxFloat(double a, double b);
double MinFloat(double a, double b);
qint32 MaxInt(qint32 a, qint32 b);
qint32 MinInt(qint32 a, qint32 b);
// The rounding multiply-divide: A * B / C rounded half away from zero; -1 when C is 0 or the
// result does not fit 32 bits.
qint32 MulDiv(qint32 A, qint32 B, qint32 C);
double MidValue(double a, double b);
double WeightedMean2(double a, qint32 wa, double b, qint32 wb);
int SignOfInt(qint64 v);
int SignOfFloat(double v);
double CosDeg(double x);
double Log10OrZero(double x);
double Power10(double x);
void SwapInts(qint32& a, qint32& b);
double RoundUpTo(double x, int digit);

struct TComplex {
  double Re = 0;
  double Im = 0;
};
TComplex MakeComplex(double re, double im);
TComplex ComplexAdd(const TComplex& a, const TComplex& b);
TComplex ComplexMul(const TComplex& a, const TComplex& b);
TComplex ComplexScale(const TComplex& a, double r);

// Intervals and limits.
bool IntervalOverlap(double a1, double a2, double b1, double b2, double& lo, double& hi);
bool IntervalsOverlap(double a1, double a2, double b1, double b2);
bool InHalfOpenInterval(double v, double lo, double hi);
// True when the value lies outside the limits.
bool CheckLimits(double value, double lo, double hi, bool loExclusive, bool hiExclusive,
                 QString& loOp, QString& hiOp);

// Points and rectangles (a rectangle is left, top, right, bottom with right and bottom
// exclusive).
struct TIntRect {
  qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TIntRect&) const = default;
};
double PointDistance(const QPoint& p, const QPoint& q);
bool RectInsideRect(const TIntRect& r, const TIntRect& other);
bool PointNearPoint(const QPoint& p, const QPoint& q, qint32 tol);
void UnionRectPoints(qint32 x1, qint32 y1, qint32 x2, qint32 y2, TIntRect& r);
void UnionRectRect(qint32 l, qint32 t, qint32 r2, qint32 b, TIntRect& r);
void UnionRectCircle(qint32 x, qint32 y, qint32 radius, TIntRect& r);
void RotateTranslatePoint(double x, double y, double dx, double dy, double angleDeg, double& rx,
                          double& ry);

// Lines.
struct TFloatPoint {
  double X = 0;
  double Y = 0;
};
bool PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py,
                       double& fx, double& fy);
bool SegmentYAtX(double x1, double y1, double x2, double y2, double x, double lo, double hi,
                 double& y);
// Raises EQuarloError 6082 for parallel lines.
TFloatPoint LineIntersection(const TFloatPoint& p1, const TFloatPoint& p2, const TFloatPoint& p3,
                             const TFloatPoint& p4);
bool SegmentIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double& x, double& y);

// Axis scales.
qint8 DecimalsForValue(double x);
void NiceAxisStep(double aMin, double aMax, int aCount, double& step, int& decimals);
double NiceScaleValue(double x);
void StepIndexRange(double aMin, double aMax, double step, qint64& first, qint64& last);
quint16 RoundToScaleStep(quint16 year, int step);

// Rounding and number texts.
double RoundWithMode(double x, int digits, double epsilon, int mode);
bool IsNanOrInfinite(double x);
double RoundToDigits(double x, int digits);
QString RoundedFloatToStrDot(double x, int digits);
QString RoundedFloatToStrDot2(double x, int digits);
QString RoundNumberText(const QString& text, int digits);
QString RoundNumberTextLocal(const QString& text, int digits);
QString FormatByteSize(qint64 size);

// Coordinates.
void GaussKruegerToUtm32(double x, double y, double& ux, double& uy);
void Utm32ToGaussKrueger(double x, double y, double& gx, double& gy);
