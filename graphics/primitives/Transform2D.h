#pragma once
// Affine transforms of the plane, used when symbols are drawn rotated and scaled into world
// coordinates. Plain value routines; angles in radians.

#include <QPoint>

struct TRealPoint2D {
  double X = 0;
  double Y = 0;
  bool operator==(const TRealPoint2D&) const = default;
};

// Maps (x, y) to (M11 x + M12 y + DX, M21 x + M22 y + DY).
struct TTransform2D {
  double M11 = 1, M12 = 0, DX = 0;
  double M21 = 0, M22 = 1, DY = 0;
};

TRealPoint2D RealPoint2D(double X, double Y);
TRealPoint2D RealPoint2DSub(const TRealPoint2D& A, const TRealPoint2D& B);
TRealPoint2D RealPoint2DAdd(const TRealPoint2D& A, const TRealPoint2D& B);
TRealPoint2D RealPoint2DDiv(const TRealPoint2D& A, double F);
TRealPoint2D RealPoint2DMul(const TRealPoint2D& A, double F);
// (cos(Angle) * Width / 2, sin(Angle) * Height / 2).
TRealPoint2D EllipseRadiusPoint(double Angle, int Width, int Height);
TRealPoint2D Transform2DPoint(const TRealPoint2D& P, const TTransform2D& T);
// Both coordinates rounded to the nearest integer, ties to even, clamped to the 32-bit range.
QPoint Transform2DIntPoint(const QPoint& P, const TTransform2D& T);
// The product A * B: applying it applies B first, then A.
TTransform2D Transform2DMultiply(const TTransform2D& A, const TTransform2D& B);
TTransform2D Transform2DRotation(double Angle);
TTransform2D Transform2DTranslation(double DX, double DY);
TTransform2D Transform2DScale(double SX, double SY);
