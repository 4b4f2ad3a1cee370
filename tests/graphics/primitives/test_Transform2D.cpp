// Affine transforms of the plane.
#include <gtest/gtest.h>

#include <numbers>

#include "graphics/primitives/Transform2D.h"

namespace {
// Checks the helpers for affine transforms: rounding to integer points, the order of a product,
// point arithmetic and points on an ellipse.
constexpr double HalfPi = std::numbers::pi / 2;
}

TEST(Transform2D, IntegerPointsRoundTiesToEven) {
  struct Case {
    TTransform2D t;
    QPoint in, out;
  };
  // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. A result beyond the int range, such
  // as 1e300, is held at the largest int.
  for (const Case& c : {Case{Transform2DRotation(HalfPi), {1, 0}, {0, 1}},
                        Case{Transform2DScale(2.5, 1), {1, 0}, {2, 0}},
                        Case{Transform2DScale(3.5, 1), {1, 0}, {4, 0}},
                        Case{Transform2DScale(-2.5, 1), {1, 0}, {-2, 0}},
                        Case{Transform2DTranslation(0.5, 1.5), {0, 0}, {0, 2}},
                        Case{Transform2DScale(1e300, 1), {1, 0}, {2147483647, 0}}}) {
    EXPECT_EQ(Transform2DIntPoint(c.in, c.t), c.out) << c.out.x() << "," << c.out.y();
  }
}

TEST(Transform2D, ProductAppliesTheRightFactorFirst) {
  const TTransform2D move = Transform2DTranslation(10, 0), turn = Transform2DRotation(HalfPi);
  // The point turns to (0,1) and then moves to (10,1). With the factors exchanged it moves to
  // (11,0) first and turns to (0,11).
  EXPECT_EQ(Transform2DIntPoint({1, 0}, Transform2DMultiply(move, turn)), QPoint(10, 1));
  EXPECT_EQ(Transform2DIntPoint({1, 0}, Transform2DMultiply(turn, move)), QPoint(0, 11));
  // Scaling after a translation scales the offset too.
  const TRealPoint2D p =
      Transform2DPoint({1, 1}, Transform2DMultiply(Transform2DScale(2, 3), Transform2DTranslation(1, 1)));
  EXPECT_EQ(p, (TRealPoint2D{4, 6}));
}

TEST(Transform2D, PointArithmeticAndEllipseRadius) {
  EXPECT_EQ(RealPoint2DSub({5, 7}, {2, 3}), (TRealPoint2D{3, 4}));
  EXPECT_EQ(RealPoint2DAdd({5, 7}, {2, 3}), (TRealPoint2D{7, 10}));
  EXPECT_EQ(RealPoint2DDiv({5, 7}, 2), (TRealPoint2D{2.5, 3.5}));
  EXPECT_EQ(RealPoint2DMul({5, 7}, 2), (TRealPoint2D{10, 14}));
  // 40 and 20 are full width and height, so the radii are 20 and 10.
  EXPECT_EQ(EllipseRadiusPoint(0, 40, 20), (TRealPoint2D{20, 0}));
  const TRealPoint2D top = EllipseRadiusPoint(HalfPi, 40, 20);
  // The cosine of the rounded half pi is not exactly zero, hence the tolerance.
  EXPECT_NEAR(top.X, 0, 1e-12);
  EXPECT_DOUBLE_EQ(top.Y, 10);
}
