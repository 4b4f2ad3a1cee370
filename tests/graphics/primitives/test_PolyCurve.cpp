// Poly curves, user polylines and the style setters of the sign outline they carry.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_PolyCurve.h"

using PolyCurve = PrimitivesTest;

TEST_F(PolyCurve, NewCurveIsLinearWithQualityTen) {
  auto curve = TGClass_PolyCurve::CreateRoot();
  EXPECT_EQ(curve->PolyCurveType(), tgpdt_linear);
  EXPECT_EQ(curve->SplineQuality(), 10);
  EXPECT_EQ(curve->UserClassName(), QStringLiteral("Curve type"));
  EXPECT_EQ(curve->ClassChangeMsg(), 202);
  // Both values differ from those of a new curve; a field missing from the stream would come back
  // as linear or 10 and be noticed.
  curve->SetPolyCurveType(tgpdt_bezier);
  curve->SetSplineQuality(3);
  auto back = StreamedCopy(curve.get());
  EXPECT_EQ(back->PolyCurveType(), tgpdt_bezier);
  EXPECT_EQ(back->SplineQuality(), 3);
}

TEST_F(PolyCurve, UserPolylineNameAndChildren) {
  auto poly = TGClass_UserPolyLine::CreateRoot();
  EXPECT_EQ(poly->UserClassName(), QStringLiteral("Surfaces"));
  // The class name is looked up at each call, so changing the language is enough to change it. A
  // name set on the object replaces it in any language.
  UserLanguage = gstr_german;
  EXPECT_EQ(poly->UserClassName(), QStringLiteral("Fläche"));
  poly->SetName(QStringLiteral("Limit"));
  EXPECT_EQ(poly->UserClassName(), QStringLiteral("Limit"));
  EXPECT_EQ(poly->Decimals(), 2);
  EXPECT_FALSE(poly->AbsoluteCoords());
  EXPECT_EQ(poly->PolyCurve()->SplineQuality(), 10);
  EXPECT_EQ(poly->HelpClassID(), 1680);
  EXPECT_EQ(poly->PolyPoints()->HelpClassID(), 4050);
  EXPECT_EQ(poly->SignOutLine()->OutLine()->HelpClassID(), 4057);
  EXPECT_EQ(poly->SignOutLine()->Sign()->Colors()->HelpClassID(), 4055);

  // The parts of the sign hang directly below the polyline: its definitions come second, without a
  // node for the outline that owns them.
  const QList<TG_Quarlo*> nodes = poly->TreeChildNodes();
  ASSERT_EQ(nodes.size(), 5);
  EXPECT_EQ(nodes[0], poly->PolyPoints());
  EXPECT_EQ(nodes[1], poly->SignOutLine()->Sign()->SignDefs());
  EXPECT_EQ(nodes[4], poly->PolyCurve());
}

TEST_F(PolyCurve, PointsOfAnAbsolutePolylineUseTheAbsoluteFrame) {
  auto poly = TGClass_UserPolyLine::CreateRoot();
  TGClass_PolyPoint* point = poly->PolyPoints()->AddSimplePoint(1, 2);
  EXPECT_EQ(point->GetFrameClass(nullptr), TGClass_PolyPoint::StaticClass());
  // The point was added before the switch and still changes its frame, so it has to ask its
  // polyline each time instead of keeping an answer from its creation.
  poly->SetAbsoluteCoords(true);
  EXPECT_EQ(point->GetFrameClass(nullptr), TGFrame_PolyPointAbs::StaticClass());

  poly->PolyPoints()->AddSimplePoint(5, 6);
  poly->SetName(QStringLiteral("Area"));
  auto back = StreamedCopy(poly.get());
  EXPECT_TRUE(back->AbsoluteCoords());
  EXPECT_EQ(back->PolyPoints()->Count(), 2);
  EXPECT_EQ(back->Name(), QStringLiteral("Area"));
}

TEST_F(PolyCurve, SignOutlineStyleSetters) {
  auto poly = TGClass_UserPolyLine::CreateRoot();
  TGClass_SignOutLine* outline = poly->SignOutLine();
  // The sign starts as a vector so that the change to a brush below is visible.
  outline->Sign()->SignDefs()->SetSignType(FTQL_Vector);
  // One call sets both the sign and the outline to the colour, with brush 1 on a white background;
  // SetBrushSign below changes the sign alone.
  outline->SetSolidSingleColor(0x00FF00);
  EXPECT_EQ(outline->Sign()->SignDefs()->SignType(), FTQL_Brush);
  EXPECT_EQ(outline->Sign()->MainSignIndex(), 1);
  EXPECT_EQ(outline->Sign()->Colors()->SignColor(), 0x00FF00u);
  EXPECT_EQ(outline->Sign()->Colors()->BackColor(), 0xFFFFFFu);
  EXPECT_EQ(outline->OutLine()->Color(), 0x00FF00u);
  outline->SetBrushSign(7, 0x0000FF);
  EXPECT_EQ(outline->Sign()->MainSignIndex(), 7);
  EXPECT_EQ(outline->OutLine()->Color(), 0x00FF00u) << "the outline keeps its colour";
  // Goes back to brush 1 and makes the background transparent, but keeps the sign colour set last.
  outline->PrepareSymbolSignOutLine();
  EXPECT_EQ(outline->Sign()->MainSignIndex(), 1);
  EXPECT_TRUE(outline->Sign()->Colors()->Transparent());
  EXPECT_EQ(outline->Sign()->Colors()->SignColor(), 0x0000FFu);
}
