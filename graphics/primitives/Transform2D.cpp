/*
 * Builds affine transforms and applies them to points, all as plain values with no shared state.
 * Rotations, translations and scales are joined with Transform2DMultiply and then applied with
 * Transform2DPoint; Transform2DIntPoint takes the same path and rounds only the end result.
 */
#include "graphics/primitives/Transform2D.h"

#include <cmath>

#include "graphics/primitives/World.h"

TRealPoint2D RealPoint2D(double X, double Y) { return {X, Y}; }

TRealPoint2D RealPoint2DSub(const TRealPoint2D& A, const TRealPoint2D& B) {
  return {A.X - B.X, A.Y - B.Y};
}

TRealPoint2D RealPoint2DAdd(const TRealPoint2D& A, const TRealPoint2D& B) {
  return {A.X + B.X, A.Y + B.Y};
}

TRealPoint2D RealPoint2DDiv(const TRealPoint2D& A, double F) { return {A.X / F, A.Y / F}; }

TRealPoint2D RealPoint2DMul(const TRealPoint2D& A, double F) { return {A.X * F, A.Y * F}; }

TRealPoint2D EllipseRadiusPoint(double Angle, int Width, int Height) {
  // Width and Height are full extents. Halving in floating point keeps odd sizes exact: Angle 0
  // with Width 5 gives X = 2.5.
  return {std::cos(Angle) * Width / 2.0, std::sin(Angle) * Height / 2.0};
}

TRealPoint2D Transform2DPoint(const TRealPoint2D& P, const TTransform2D& T) {
  return {T.M11 * P.X + T.M12 * P.Y + T.DX, T.M21 * P.X + T.M22 * P.Y + T.DY};
}

QPoint Transform2DIntPoint(const QPoint& P, const TTransform2D& T) {
  const TRealPoint2D r = Transform2DPoint({double(P.x()), double(P.y())}, T);
  return QPoint(RoundToInt32(r.X), RoundToInt32(r.Y));
}

TTransform2D Transform2DMultiply(const TTransform2D& A, const TTransform2D& B) {
  TTransform2D r;
  r.M11 = A.M11 * B.M11 + A.M12 * B.M21;
  r.M12 = A.M11 * B.M12 + A.M12 * B.M22;
  // A's linear part also acts on B's shift: a scale by 2 times a shift by 5 gives DX = 2 * 5 + 0 =
  // 10.
  r.DX = A.M11 * B.DX + A.M12 * B.DY + A.DX;
  r.M21 = A.M21 * B.M11 + A.M22 * B.M21;
  r.M22 = A.M21 * B.M12 + A.M22 * B.M22;
  r.DY = A.M21 * B.DX + A.M22 * B.DY + A.DY;
  return r;
}

TTransform2D Transform2DRotation(double Angle) {
  const double c = std::cos(Angle), s = std::sin(Angle);
  return {c, -s, 0, s, c, 0};
}

TTransform2D Transform2DTranslation(double DX, double DY) { return {1, 0, DX, 0, 1, DY}; }

TTransform2D Transform2DScale(double SX, double SY) { return {SX, 0, 0, 0, SY, 0}; }
