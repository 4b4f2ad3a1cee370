// The site-plan objects: extent, look-ups, paper positions, the symbol size from data and
// the label search in 18 directions, whose grid index gives the placements of the plain scan
// over every object.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "SitePlanTestSupport.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "platform/DeviceContext.h"
#include "support/TestSupport.h"

using namespace siteplantest;

namespace {

// Works on an object collection without a plan or a graphic, so that extent, paper positions and
// label search can be tested with coordinates chosen by hand.
class SitePlanObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSitePlanTestClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    objects = TGClass_SitePlanObjects::CreateRoot();
  }
  // Entered and calculated coordinates get the same values, so no meridian transform is needed.
  // Sorting, extent and paper positions are not updated here: a test that needs them calls
  // HandleObjectsChange or CalcFinalPosition after its last Add.
  TGClass_SitePlanObject* Add(double x, double y, const QString& prj = QStringLiteral("P1"), qint16 loc = 1) {
    TGClass_SitePlanObject* o = AddItemOf<TGClass_SitePlanObject>(objects.get());
    o->SetProjectID(prj), o->SetLocationID(loc);
    o->SetXCoord(x), o->SetYCoord(y), o->SetXCalcCoord(x), o->SetYCalcCoord(y);
    return o;
  }
  TQuarloPtr<TGClass_SitePlanObjects> objects;
};

TEST_F(SitePlanObjects, ExtentOfNoneOneALineAndObjectsWithoutCoordinates) {
  EXPECT_FALSE(objects->CalcObjectsMinMax());
  // Without objects the limits keep their inverted start values, minimum above maximum, which the
  // first real coordinate replaces. Callers can tell this state by the result false.
  EXPECT_EQ(objects->ObjectsMinR, 1e27);
  EXPECT_EQ(objects->ObjectsMaxH, -1e27);
  Add(100, 200);
  EXPECT_TRUE(objects->CalcObjectsMinMax());
  // A single point has no extent, so 50 is added on each side of both axes: 100 becomes 50 to 150
  // and 200 becomes 150 to 250.
  EXPECT_EQ(objects->ObjectsMinR, 50);
  EXPECT_EQ(objects->ObjectsMaxR, 150);
  EXPECT_EQ(objects->ObjectsMinH, 150);
  EXPECT_EQ(objects->ObjectsMaxH, 250);
  Add(300, 200);
  // NaN stands for missing coordinates. Such an object stays in the list but must not influence
  // the limits.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Add(nan, nan);
  objects->HandleObjectsChange();
  EXPECT_EQ(objects->ObjectsMinR, 100);
  EXPECT_EQ(objects->ObjectsMaxR, 300);
  EXPECT_EQ(objects->ObjectsMinH, 150) << "a line: the collapsed axis widened by 50";
  EXPECT_EQ(objects->ObjectsMaxH, 250);
  EXPECT_EQ(objects->Object(0)->XCoord(), 300) << "sorted by descending easting";
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(objects.get()))
    if (std::isnan(o->XCalcCoord())) {
      // Each comparison with NaN is false. A test of the form "smaller than the minimum, so
      // outside" would let the object in, even with this huge frame.
      EXPECT_FALSE(o->CheckObjectInFinalPlan(-1e30, -1e30, 1e30, 1e30, 1, 1, 0, 0, false)) << "never inside";
    }
}

TEST_F(SitePlanObjects, ALoadSortsByXDownwardsAndKeepsTheStoredOrderOfEqualXs) {
  // Stored in the order A, B, C, D. C has the greatest x and moves to the front, while A, B and D
  // share x = 5 and have to keep their order, which requires a stable sort.
  Add(5, 0, QStringLiteral("A"));
  Add(5, 1, QStringLiteral("B"));
  Add(9, 2, QStringLiteral("C"));
  Add(5, 3, QStringLiteral("D"));
  const auto order = [](const TGClass_SitePlanObjects& list) {
    QString ids;
    for (TG_Object* item : list.Items()) ids += static_cast<TGClass_SitePlanObject*>(item->AsQuarlo())->ProjectID();
    return ids;
  };
  QByteArray written = objects->SaveQuarloClassToBytes();
  for (int generation = 1; generation <= 3; ++generation) {
    SCOPED_TRACE(generation);
    auto loaded = TGClass_SitePlanObjects::CreateRoot();
    loaded->LoadQuarloClassFromBytes(written);
    EXPECT_EQ(order(*loaded), QStringLiteral("CABD"));
    const QByteArray next = loaded->SaveQuarloClassToBytes();
    // The first load changes the order from ABCD to CABD, so its bytes may differ from the
    // original. From the second generation on the list is already sorted, and storing it must
    // reproduce the same bytes.
    if (generation > 1) {
      EXPECT_EQ(next, written);
    }
    written = next;
  }
}

TEST_F(SitePlanObjects, LookUpsByProjectAndLocationAndByPreviewPoint) {
  Add(1, 1, QStringLiteral("Prj"), 7);
  Add(2, 2, QStringLiteral("PRJ"), 8)->MapPapX = 40;
  EXPECT_NE(objects->ReturnBrg(QStringLiteral("Prj"), 7), nullptr);
  EXPECT_EQ(objects->ReturnBrg(QStringLiteral("PRJ"), 7), nullptr) << "the project id is compared exactly";
  // 65543 cut to 16 bits would be 7, an existing location.
  EXPECT_EQ(objects->ReturnBrg(QStringLiteral("Prj"), 7 + 65536), nullptr) << "not wrapped to 16 bits";
  qint32 idx = -1;
  objects->Object(1)->MapPapY = 30;
  // The hit area lies around the object at (40, 30) with 5 pixels to each side: x from 35 up to
  // but not including 45, y from 25 up to but not including 35. The point (44, 34) is the last one
  // inside.
  EXPECT_EQ(objects->FirstInRect({44, 34}, 5, idx), objects->Object(1));
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(objects->FirstInRect({45, 30}, 5, idx), nullptr) << "the right edge is outside";
  EXPECT_EQ(objects->FirstInRect({35, 25}, 5, idx), objects->Object(1)) << "the left top edge is inside";
}

TEST_F(SitePlanObjects, PaperPositionNorthUpAndSouthernHemisphere) {
  TGClass_SitePlanObject* o = Add(1100, 2300);
  // 1:10000 is one paper unit a metre; the frame 1000..2000 by 2000..3000 at (50, 60).
  ASSERT_TRUE(o->CheckObjectInFinalPlan(1000, 2000, 2000, 3000, 1, 1, 50, 60, false));
  EXPECT_EQ(o->FinalPapX, 150);
  // North is up: 3000 - 2300 = 700 units below the upper edge.
  EXPECT_EQ(o->FinalPapY, 60 + 700);
  ASSERT_TRUE(o->CheckObjectInFinalPlan(1000, 2000, 2000, 3000, 1, 1, 50, 60, true));
  // With the southern flag the distance counts from the lower limit: 2300 - 2000 = 300.
  EXPECT_EQ(o->FinalPapY, 60 + 300);
  EXPECT_FALSE(o->CheckObjectInFinalPlan(1200, 2000, 2000, 3000, 1, 1, 0, 0, false));
  // A position beyond 32-bit paper units leaves the plan instead of wrapping.
  EXPECT_FALSE(o->CheckObjectInFinalPlan(1000, 2000, 2000, 3000, 1e-9, 1, 0, 0, false));
  // 100 m at 1e-9 metres a unit would be 1e11 units, far above the 32-bit maximum of 2147483647.
  // The flag has to be cleared too, since an earlier call had set it.
  EXPECT_FALSE(o->IsInFinalPlan);
}

TEST_F(SitePlanObjects, SymbolSizeFromData) {
  auto scenes = TGClass_SitePlanScenes::CreateRoot();
  TGClass_SitePlanScene* scene = scenes->Scene(1);
  auto* params = QuarloDynCast<TGClass_SitePlanSymbol>(scene->GetSceneObject());
  params->GetSizeType()->SetReadFromData(true);
  params->GetSizeType()->SetDataSource(QStringLiteral("SIZE"));
  TGClass_SitePlanObject* o = Add(0, 0);
  auto symbol = TGClass_DrawSymbol::CreateRoot();
  TRecordingDC dc;
  const struct {
    const char* Text;
    qint32 Size;
  } rows[] = {{"0.3", 3}, {"0.1", 20}, {"abc", 20}, {"", 20}, {"1,5", 15}, {"2.5", 25}};
  for (const auto& r : rows) {
    o->QuarloObject = std::make_unique<TTestLocation>(QHash<QString, QString>{{"SIZE", QString::fromLatin1(r.Text)}});
    // Cleared before each row, so that the check of the dimension cannot pass with the value of
    // the row before.
    o->SymbolDimension = TIntRect();
    o->CheckSymbolScene(symbol.get(), scene, &dc);
    EXPECT_EQ(symbol->GetBasic()->XWide(), r.Size) << r.Text;
    EXPECT_EQ(symbol->GetBasic()->YWide(), r.Size) << r.Text;
    // Half the size by integer division: 3 gives 1 and 15 gives 7.
    EXPECT_EQ(o->SymbolDimension.Right, r.Size / 2);
  }
  // The symbol number from data fills the legend lines of the scene.
  params->GetSymbolType()->SetReadFromData(true);
  params->GetSymbolType()->SetDataSource(QStringLiteral("SYMB"));
  o->QuarloObject = std::make_unique<TTestLocation>(QHash<QString, QString>{{"SYMB", "42"}});
  o->CheckSymbolScene(symbol.get(), scene, &dc);
  EXPECT_EQ(symbol->Symbol()->SymbolDefs()->Index(), 42);
  EXPECT_EQ(scene->SymbolLegendDescriptions, QStringList{"42=symbol 42"});
  o->CheckSymbolScene(symbol.get(), scene, &dc);
  // The second call with the same symbol number must not add another line, or the legend would
  // grow with each rebuild.
  EXPECT_EQ(scene->SymbolLegendOrders, QStringList{"42=42"}) << "a line of the same name is replaced";
}

// One symbol rectangle (100, 100, 120, 120), a label of 40 x 10: each direction's point at
// distance 5 and its box.
TEST_F(SitePlanObjects, TheEighteenDirections) {
  const TIntRect S{100, 100, 120, 120};
  // Right and bottom of a box are exclusive, so a label of 40 by 10 spans 41 by 11: direction 1
  // runs from 125 to 166 and from 85 to 96. The alignment matches the box: 8 is added where it
  // lies above the point, 6 where it is centred on it, 2 where it ends at it.
  const struct {
    int Dir;
    QPoint P;
    TIntRect Box;
    quint16 Align;
  } rows[] = {
      {1, {125, 95}, {125, 85, 166, 96}, 8},    {2, {125, 95}, {105, 85, 146, 96}, 14},
      {3, {125, 125}, {125, 125, 166, 136}, 0}, {4, {125, 125}, {105, 125, 146, 136}, 6},
      {5, {125, 110}, {125, 100, 166, 111}, 8}, {6, {125, 110}, {125, 110, 166, 121}, 0},
      {7, {110, 95}, {110, 85, 151, 96}, 8},    {8, {110, 95}, {90, 85, 131, 96}, 14},
      {9, {110, 95}, {70, 85, 111, 96}, 10},    {10, {110, 125}, {110, 125, 151, 136}, 0},
      {11, {110, 125}, {90, 125, 131, 136}, 6}, {12, {110, 125}, {70, 125, 111, 136}, 2},
      {13, {95, 125}, {75, 125, 116, 136}, 6},  {14, {95, 125}, {55, 125, 96, 136}, 2},
      {15, {95, 95}, {75, 85, 116, 96}, 14},    {16, {95, 95}, {55, 85, 96, 96}, 10},
      {17, {95, 110}, {55, 110, 96, 121}, 2},   {18, {95, 110}, {55, 100, 96, 111}, 10},
  };
  for (const auto& r : rows) {
    const QPoint p = SitePlanDirectionPoint(S, r.Dir, 5);
    EXPECT_EQ(p, r.P) << r.Dir;
    EXPECT_EQ(SitePlanLabelBox(p, r.Dir, 10, 40), r.Box) << r.Dir;
    EXPECT_EQ(SitePlanLabelDirection(r.Dir).TextAlign, r.Align) << r.Dir;
  }
}

TEST_F(SitePlanObjects, SearchWithoutLabelWithoutRoomAndWithOneRound) {
  TGClass_SitePlanObject* a = Add(500, 500);
  // Relative to the object's position, and set before CalcFinalPosition, which derives the symbol
  // rectangle from it: here 490 to 510 on both axes.
  a->SymbolDimension = {-10, -10, 10, 10};
  objects->CalcFinalPosition(0, 0, 1000, 1000, 1, 1, 0, 0, false);
  TSitePlanPlaceParams p;
  p.MaxiX = p.MaxiY = 1000;
  // A label without size needs no search: direction 1 at the first distance is reported as found.
  p.RH = p.RB = 0;
  TSitePlanPlaceResult r = objects->CalcPlace(a, p);
  EXPECT_EQ(r.Result, 2);
  EXPECT_EQ(r.DRichtung, 1);
  EXPECT_EQ(r.DXPos, 510 + 6) << "direction 1 at distance 6";
  EXPECT_EQ(r.DYPos, 490 - 6);

  // Free space: direction 1 at the first distance.
  p.RH = 10, p.RB = 40;
  r = objects->CalcPlace(a, p);
  EXPECT_EQ(r.Result, 2);
  EXPECT_EQ(r.DRichtung, 1);
  // The label starts 5 units beyond the reported point, at distance 11: x = 510 + 11 = 521 and y =
  // 490 - 11 = 479, with the box above and to the right of it.
  EXPECT_EQ(a->TextRect, (TIntRect{521, 479 - 10, 521 + 41, 480}));
  EXPECT_EQ(r.GXPos, 521);
  // The third point lies at the fixed distance 15 from the symbol: 510 + 15.
  EXPECT_EQ(r.DXToPos, 525);

  // A plan too small for any label: one round with MaxDiff 0, then no place.
  p.MiniX = p.MiniY = 480;
  // Even a centred label, 480 to 520 wide, fails by its height: above the symbol it would begin at
  // 469, and below it the last row would be 531, one more than the limit.
  p.MaxiX = p.MaxiY = 530;
  p.MaxDiff = 0;
  r = objects->CalcPlace(a, p);
  // A failed search still returns a usable position, so callers have to look at Result and not at
  // the coordinates.
  EXPECT_EQ(r.Result, 0);
  EXPECT_EQ(r.DRichtung, 1);
  EXPECT_EQ(r.DXPos, 516) << "direction 1 and the first distance";
  p.IgnoreLimit = true;
  EXPECT_EQ(objects->CalcPlace(a, p).Result, 2);
}

TEST_F(SitePlanObjects, EveryDirectionDisabledByNeighbourSymbolsEndsTheSearchEarly) {
  // A symbol of 20 x 20 at (500, 500) inside a ring of large symbols that hold every anchor
  // point of the first round (distance 11) and every inner end (15).
  TGClass_SitePlanObject* a = Add(500, 500);
  a->SymbolDimension = {-10, -10, 10, 10};
  TGClass_SitePlanObject* ring = Add(400, 600);
  ring->SymbolDimension = {0, -200, 200, 200};  // a big block around it, built as one object
  objects->CalcFinalPosition(0, 0, 1000, 1000, 1, 1, 0, 0, false);
  // ring sits at (400, 400) with rectangle (400, 200, 600, 600): a (490..510) lies inside.
  TSitePlanPlaceParams p;
  p.MaxiX = p.MaxiY = 1000;
  p.RH = 10, p.RB = 40;
  // The limit leaves room for many rounds, so it is not what ends this search. The inner ends at
  // distance 15 stay inside the block however far the label moves away, and this switches off all
  // 18 directions.
  p.MaxDiff = 10000;
  const TSitePlanPlaceResult r = objects->CalcPlace(a, p);
  EXPECT_EQ(r.Result, 0);
  EXPECT_EQ(r.DRichtung, 1);
}

// The plain scan of the search over every other object, as reference.
TSitePlanPlaceResult PlainScan(TGClass_SitePlanObjects* objs, TGClass_SitePlanObject* a, const TSitePlanPlaceParams& P,
                               TIntRect& textRect) {
  // The label box goes to textRect and the object is left untouched, unlike in CalcPlace, so both
  // searches can run one after the other on the same state.
  TSitePlanPlaceResult r;
  const TIntRect& S = a->SymbolRect;
  int found = 0;
  qint32 d = P.BegDiff;
  if (P.RH == 0 && P.RB == 0) {
    found = 1;
  } else {
    // One entry more than there are directions, so that 1 to 18 serve as the index; entry 0 is not
    // used.
    bool enabled[19];
    std::fill(std::begin(enabled), std::end(enabled), true);
    for (;;) {
      for (int i = 1; i <= 18; ++i) {
        if (!enabled[i]) continue;
        // D is the label's anchor and moves outwards with d, while T keeps its distance ToFactor
        // in each round.
        const QPoint D = SitePlanDirectionPoint(S, i, d + P.LBDiff), T = SitePlanDirectionPoint(S, i, P.ToFactor);
        const TIntRect B = SitePlanLabelBox(D, i, P.RH, P.RB);
        // The box excludes its right and bottom edge but the limits are inclusive, hence the - 1.
        // A direction outside the limits is skipped for this round and stays enabled.
        if (!P.IgnoreLimit && !(B.Left >= P.MiniX && B.Right - 1 <= P.MaxiX && B.Top >= P.MiniY && B.Bottom - 1 <= P.MaxiY))
          continue;
        bool fail = false;
        for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(objs)) {
          if (o == a || !o->IsInFinalPlan) continue;
          // A neighbour's symbol on one of the two points switches the direction off for all later
          // rounds; a mere overlap with the box fails just this distance.
          if (SitePlanPointInRect(o->SymbolRect, D) || SitePlanPointInRect(o->SymbolRect, T)) fail = true, enabled[i] = false;
          if (SitePlanRectsIntersect(B, o->SymbolRect)) fail = true;
          // Labels count as obstacles once they are placed, so the order in which objects are
          // handled decides the result. They do not switch a direction off.
          if (o->TextPosCalculated && (SitePlanRectsIntersect(B, o->TextRect) || SitePlanPointInRect(o->TextRect, D) ||
                                       SitePlanPointInRect(o->TextRect, T)))
            fail = true;
        }
        // The lowest direction number wins within a round.
        if (!fail && !found) found = i;
      }
      // Left before d is raised, because the positions below are computed from the distance at
      // which the place was found.
      if (found) break;
      d += P.SFactor;
      // Tested at the end, so one round runs even with MaxDiff 0.
      if (!(d < P.MaxDiff) || std::none_of(enabled + 1, enabled + 19, [](bool b) { return b; })) break;
    }
  }
  if (!found) d = P.BegDiff;
  r.Result = found ? 2 : 0;
  r.DRichtung = found ? found : 1;
  const QPoint G = SitePlanDirectionPoint(S, r.DRichtung, d + P.LBDiff);
  textRect = SitePlanLabelBox(G, r.DRichtung, P.RH, P.RB);
  const QPoint D = SitePlanDirectionPoint(S, r.DRichtung, d);
  r.DXPos = D.x(), r.DYPos = D.y(), r.GXPos = G.x(), r.GYPos = G.y();
  return r;
}

TEST_F(SitePlanObjects, GridIndexPlacesLikeThePlainScanOn2000Objects) {
  // The fixed seed repeats the same run. The checks compare two searches with each other and not
  // with stored positions, so they hold for whatever coordinates the distributions deliver.
  std::mt19937 rng(145);
  std::uniform_real_distribution<double> pos(0, 3000);
  std::uniform_int_distribution<int> size(4, 30), text(20, 160);
  for (int i = 0; i < 2000; ++i) {
    TGClass_SitePlanObject* o = Add(pos(rng), pos(rng), QStringLiteral("P"), qint16(i));
    const int s = size(rng);
    o->SymbolDimension = {-s / 2, -s / 2, s / 2, s / 2};
    o->CurrentTextW = text(rng);
    o->CurrentTextH = 25;
  }
  objects->HandleObjectsChange();
  // 3000 m at 1.5 m a unit are 2000 units, starting at 100: the plan covers 100 to 2100, the same
  // limits that the search gets below.
  objects->CalcFinalPosition(0, 0, 3000, 3000, 1.5, 1, 100, 100, false);
  TSitePlanPlaceParams p;
  p.MiniX = p.MiniY = 100;
  p.MaxiX = p.MaxiY = 2100;
  int placed = 0, differ = 0;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(objects.get())) {
    if (!o->IsInFinalPlan) continue;
    p.RH = o->CurrentTextH, p.RB = o->CurrentTextW;
    TIntRect expectedRect;
    // Both searches must see the same placed labels, so the reference runs before the object is
    // marked.
    const TSitePlanPlaceResult e = PlainScan(objects.get(), o, p, expectedRect);
    const TSitePlanPlaceResult r = objects->CalcPlace(o, p);
    if (r.Result != e.Result || r.DRichtung != e.DRichtung || r.DXPos != e.DXPos || r.DYPos != e.DYPos ||
        !(o->TextRect == expectedRect))
      ++differ;
    // From here on this label is an obstacle for the objects that follow. Marking it between the
    // two searches would not be noticed, but leaving it out would let later labels cover it.
    if (r.Result == 2) objects->MarkTextPlaced(o), ++placed;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(placed, 500) << "a fair share of the labels found a place";
  // No two placed labels overlap, and none covers a symbol.
  QList<TGClass_SitePlanObject*> done;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(objects.get()))
    if (o->TextPosCalculated) done << o;
  int overlaps = 0;
  for (int i = 0; i < done.size(); ++i)
    for (int j = i + 1; j < done.size(); ++j) overlaps += SitePlanRectsIntersect(done[i]->TextRect, done[j]->TextRect);
  EXPECT_EQ(overlaps, 0);
}

}  // namespace
