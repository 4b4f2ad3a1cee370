// The site plan in a document double: objects from a table, the meridian transform, the
// start with its layers and elements, scene removal, duplication, the preview zoom, the
// page and quick-view rules of a plan among the further plans, the store of a
// layout-overview plan and the deletion question of the collection.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QImage>
#include <QPainter>

#include "SitePlanTestSupport.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ProjectParams.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "graphics/pages/GaussKrueger.h"
#include "objectmodel/Quarlo.Streams.h"
#include "queries/TG_GQResult.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tests/base/FakeDialogs.h"

using namespace siteplantest;

namespace {

// Each test starts with a new graphic double that owns one site plan. Tests put locations into the
// double with AddLocation; the plan then loads them by project id and location number and writes
// its elements and layers back into the same graphic, where the checks read them.
class SitePlan : public ::testing::Test {
 protected:
  // Classes and string resources are registered before the graphic is created. The language is
  // fixed because several checks compare English texts such as "Site plan: Borehole name" and
  // "Site plans".
  void SetUp() override {
    RegisterSitePlanTestClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    graphic = TGClass_SitePlanTestGraphic::CreateRoot();
    plan = graphic->Plan();
  }
  // Builds a table in memory in which each field is a text of width 20 and the row values are
  // assigned by position, so a row must not be longer than the field list. Callers pass the result
  // as a temporary's get(): the table lives to the end of that call expression and no longer.
  TQuarloPtr<TGClass_Table> Table(const QStringList& AFields, const QList<QStringList>& ARows) {
    auto t = TGClass_Table::CreateRoot();
    for (const QString& f : AFields) t->TableStructure()->FieldDefs()->AddTextFieldDef(f, 20);
    for (const QStringList& row : ARows) {
      TGClass_Record* r = t->AppendRecord();
      for (int i = 0; i < row.size(); ++i) r->SetValue(i, row[i]);
    }
    return t;
  }
  // Walks the elements of the whole graphic, not just those of the plan, and adds 1 for each whose
  // ident matches. An element added by a test itself would be counted too.
  qsizetype ElementsOfKind(TQL_OType AKind) const {
    qsizetype n = 0;
    for (qint32 i = 0; i < graphic->Objects()->ElementCount(); ++i) n += graphic->Objects()->Element(i)->GetBasic()->GetIdent() == AKind;
    return n;
  }
  TQuarloPtr<TGClass_SitePlanTestGraphic> graphic;
  // Borrowed from the graphic, which owns the plan; the pointer is valid as long as graphic lives.
  TGClass_SitePlan* plan = nullptr;
};

TEST_F(SitePlan, ObjectsFromATable) {
  graphic->AddLocation(QStringLiteral("P1"), 1, 3500100, 5600100, QStringLiteral("B1"));
  graphic->AddLocation(QStringLiteral("P1"), 2, 3500300, 5600200, QStringLiteral("B2"));
  graphic->AddLocation(QStringLiteral("P1"), 3, 0, 0, QStringLiteral("no coordinates"));
  // A missing key column is no error: the call returns normally and the plan stays empty.
  plan->ObjectsFromTable(QStringLiteral("DB"), Table({"PRJ_ID", "X"}, {{"P1", "1"}}).get());
  EXPECT_EQ(plan->Objects()->Count(), 0) << "no LOCID column";
  plan->ObjectsFromTable(QStringLiteral("DB"), Table({"LOCID"}, {{"1"}}).get());
  EXPECT_EQ(plan->Objects()->Count(), 0) << "no PRJ_ID column";
  // Four rows give two objects: location 1 is taken once, location 3 is dropped because 0/0 counts
  // as no coordinates, and location 2 comes last in the table but first in the list, since 3500300
  // is greater than 3500100.
  plan->ObjectsFromTable(QStringLiteral("DB"),
                         Table({"PRJ_ID", "LOCID"}, {{"P1", "1"}, {"P1", "1"}, {"P1", "3"}, {"P1", "2"}}).get());
  ASSERT_EQ(plan->Objects()->Count(), 2) << "the repeated row once, the one without coordinates not";
  EXPECT_EQ(plan->Objects()->Object(0)->LongName(), QStringLiteral("B2")) << "descending easting";
  EXPECT_EQ(plan->ProjectList()->ItemCount(), 1);
  EXPECT_EQ(plan->ProjectList()->FindProjectParams(QStringLiteral("P1"))->PrjDatabaseName(), QStringLiteral("DB"));
  // The smallest easting as it stands: with two different eastings the axis has a width and is not
  // widened.
  EXPECT_EQ(plan->Objects()->ObjectsMinR, 3500100);
  // A location number beyond 16 bits is refused, not wrapped to another location.
  try {
    // 65537 is 65536 + 1. Cut to 16 bits it would become 1, a location that exists in the double,
    // so the wrong borehole B1 would be loaded without any message.
    plan->ObjectsFromTable(QStringLiteral("DB"), Table({"PRJ_ID", "LOCID"}, {{"P1", "65537"}}).get());
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("65537"))) << e.what();
  }
  // The two objects of the earlier call are gone as well: a call replaces the former content even
  // if it ends with an error.
  EXPECT_EQ(plan->Objects()->Count(), 0);
  // A failed load leaves no half-built object.
  graphic->FailLoad = true;
  EXPECT_THROW(plan->ObjectsFromTable(QStringLiteral("DB"), Table({"PRJ_ID", "LOCID"}, {{"P1", "1"}}).get()), EQuarloError);
  EXPECT_EQ(plan->Objects()->Count(), 0);
}

// A layout copied to another database and project moves the site plan's project entries to
// both, not only to the new project id.
TEST_F(SitePlan, ACopiedLayoutsSitePlanNamesTheNewDatabaseAndProject) {
  graphic->AddLocation(QStringLiteral("P1"), 1, 3500100, 5600100, QStringLiteral("B1"));
  plan->ObjectsFromTable(QStringLiteral("DB"), Table({"PRJ_ID", "LOCID"}, {{"P1", "1"}}).get());
  ASSERT_EQ(plan->Objects()->Count(), 1);
  auto info = TGClass_DocumentLinksChangeInfo::CreateRoot();
  info->SetDstDatabasename(QStringLiteral("Copy"));
  info->SetSrcProjectID(QStringLiteral("P1"));
  info->SetDstProjectID(QStringLiteral("P7"));
  // The change replaces P1 by P7 and takes over the destination database. The entry is then looked
  // up under the new id, because the old key no longer names it.
  plan->ChangeInternalDocumentLinks(info.get());
  TGClass_ProjectParams* moved = plan->ProjectList()->FindProjectParams(QStringLiteral("P7"));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->PrjDatabaseName(), QStringLiteral("Copy"));
  // The objects carry a project id of their own. It has to change together with the project list,
  // or the objects would refer to a project that has no entry there.
  EXPECT_EQ(plan->Objects()->Object(0)->ProjectID(), QStringLiteral("P7"));
}

TEST_F(SitePlan, ObjectsFromTheLayoutOverview) {
  graphic->AddLocation(QStringLiteral("PRJ001"), 12, 1000, 2000, QStringLiteral("KB12"));
  graphic->AddLocation(QStringLiteral("PRJ001"), 13, 1100, 2100, QStringLiteral("KB13"));
  auto result = TGClass_GQResult::CreateRoot();
  AddItemOf<TGClass_ProjectParams>(result->Projects())->SetPrjID(QStringLiteral("PRJ001"));
  // An ident begins with the project id, followed by the location number in four digits:
  // PRJ0010012LOC is location 12 of PRJ001. The third entry repeats the first, and PRJ002 is not
  // among the projects of the result, so two objects remain.
  for (const char* id : {"PRJ0010012LOC", "PRJ0010013LOC", "PRJ0010012LOC", "PRJ0020012LOC"})
    AddItemOf<TGClass_GQResultObject>(result->Objects())->SetObjectIdent(QString::fromLatin1(id));
  // Set beforehand to show that the call clears it. This happens even though the plan is not yet
  // used in the layout overview and takes over no objects.
  plan->Params()->QVScaleSetting = true;
  plan->ObjectsFromLayoutOverview(result.get());
  EXPECT_FALSE(plan->Params()->QVScaleSetting) << "the quick-view flags are cleared";
  EXPECT_EQ(plan->Objects()->Count(), 0) << "only a plan used in the layout overview";
  plan->SetUseInLayoutOverview(true);
  // An element of the user on layer 0: the frame scene of a plan that has no layers yet
  // must not empty that layer (the plan's own elements lie there too).
  AddItemOf<TGClass_DrawText>(graphic->Objects())->GetBasic()->SetElementName(QStringLiteral("user"));
  plan->ObjectsFromLayoutOverview(result.get());
  ASSERT_EQ(plan->Objects()->Count(), 2) << "the repeated object once, the unknown project not";
  EXPECT_NE(graphic->Objects()->FindByName(QLOT_DrawText, QStringLiteral("user")), nullptr);
  EXPECT_EQ(ElementsOfKind(QLOT_DrawSymbol), 2);
  // The frame follows the data without rounding: eastings 1000 to 1100 and northings 2000 to 2100,
  // of which one lower and one upper limit are checked.
  EXPECT_EQ(plan->Params()->MinRP(), 1000);
  EXPECT_EQ(plan->Params()->MaxHP(), 2100);
  // A null result is a valid input that empties the plan.
  plan->ObjectsFromLayoutOverview(nullptr);
  EXPECT_EQ(plan->Objects()->Count(), 0);
}

// The leading digit of a Gauss-Krueger easting is the strip number, and the strip's central
// meridian is three times that number: 3500000 lies in strip 3 on meridian 9. Without a chosen
// meridian, or with the strip's own, the calculated coordinates must be exactly the entered ones,
// free of rounding from a needless conversion.
TEST_F(SitePlan, MeridianTransformKeepsCoordinatesOfTheirOwnStrip) {
  TGClass_SitePlanObject* o = AddItemOf<TGClass_SitePlanObject>(plan->Objects());
  o->SetXCoord(3500000), o->SetYCoord(5600000);
  plan->TransGauss();
  EXPECT_EQ(o->XCalcCoord(), 3500000);
  plan->Params()->SetMeridian(9);
  plan->TransGauss();
  EXPECT_EQ(o->XCalcCoord(), 3500000) << "strip 3 is the meridian 9";
  EXPECT_EQ(o->YCalcCoord(), 5600000);
  plan->Params()->SetMeridian(12);
  plan->TransGauss();
  double r = 0, h = 0;
  // The expected values come from the same conversion function, so an exact comparison of doubles
  // is possible. The check on 4000000 below is independent of it: meridian 12 belongs to strip 4.
  ChangeGaussKruegerStrip(3500000, 5600000, 12, r, h);
  EXPECT_EQ(o->XCalcCoord(), r);
  EXPECT_EQ(o->YCalcCoord(), h);
  EXPECT_GT(r, 4000000) << "moved into strip 4";
}

// Runs one plan through its whole life: load, start, rebuild, removal of a scene, move and
// clearing. The parts build on each other, so the element counts further down depend on the steps
// before them.
TEST_F(SitePlan, StartBuildsLayersAndElementsAndSceneDeletionRemovesThem) {
  for (int i = 1; i <= 3; ++i)
    graphic->AddLocation(QStringLiteral("P1"), i, 1000 + 100 * i, 2000 + 50 * i, QStringLiteral("B%1").arg(i));
  plan->ObjectsFromTable(QStringLiteral("DB"), Table({"PRJ_ID", "LOCID"}, {{"P1", "1"}, {"P1", "2"}, {"P1", "3"}}).get());
  // The objects lie at eastings 1100 to 1300 and northings 2050 to 2150. A step of 100 keeps the
  // eastings and widens the northings to 2000 to 2200, which makes the frame square.
  plan->Params()->SetRoundStep(100);
  plan->Params()->SetMapScale(5000);
  plan->Params()->SetXPosition(200), plan->Params()->SetYPosition(300);
  // Takes the data limits from the objects, so it has to come after loading and before the start
  // that computes the frame from them.
  plan->SetFrameToObjectMax();
  // Loaded objects come back from the document when the plan starts.
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(plan->Objects())) o->QuarloObject.reset();
  // Loading from the table has already raised the counter. From zero it shows that the start loads
  // each of the three objects exactly once.
  graphic->Loads = 0;
  plan->SitePlanStartStop();
  ASSERT_TRUE(plan->WorkStarted);
  EXPECT_EQ(graphic->Loads, 3);
  EXPECT_EQ(plan->Scenes()->GetLayersIDs(), QStringLiteral("1,2,3,4"));
  EXPECT_EQ(graphic->Layers.value(4), QStringLiteral("Site plan: Borehole name"));
  EXPECT_EQ(ElementsOfKind(QLOT_DrawSymbol), 3);
  EXPECT_EQ(ElementsOfKind(QLOT_DrawText), 3);
  EXPECT_EQ(ElementsOfKind(QLOT_DrawLine), 3);
  EXPECT_TRUE(graphic->Drawn.contains(QStringLiteral("1 R 200 300 %1 %2").arg(plan->PlanLCMM).arg(plan->PlanHCMM)));
  // Frame 1100..1300 by 2000..2200 at 1:5000: 400 by 400 paper units.
  EXPECT_EQ(plan->PlanLCMM, 400);
  EXPECT_EQ(plan->PlanHCMM, 400);
  EXPECT_GE(graphic->PagesFitted, 1);
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(plan->Objects())) {
    ASSERT_TRUE(o->IsInFinalPlan);
    // At 1:5000 a metre is two paper units. The object at easting 1100 lies on the left edge at
    // 200, the one at 1300 at 200 + 200 * 2 = 600.
    EXPECT_EQ(o->FinalPapX, 200 + qint32((o->XCalcCoord() - 1100) * 2));
    // Paper y grows downwards, so the distance is measured from the upper limit: northing 2150
    // gives 300 + 50 * 2 = 400.
    EXPECT_EQ(o->FinalPapY, 300 + qint32((2200 - o->YCalcCoord()) * 2));
    ASSERT_TRUE(o->GraphicObjects);
    for (TG_Object* item : o->GraphicObjects->Items()) {
      auto* e = QuarloDynCast<TGClass_GraphicElementar>(item->AsQuarlo());
      // Symbol, line and text of an object share one name made of project id and location number,
      // which ties the elements to their location.
      EXPECT_EQ(e->GetBasic()->ElementName(), QStringLiteral("$INVP1/%1").arg(o->LocationID()));
      if (e->GetBasic()->GetIdent() == QLOT_DrawSymbol) {
        EXPECT_EQ(e->GetBasic()->XPos(), o->FinalPapX);
        EXPECT_EQ(e->GetBasic()->YPos(), o->FinalPapY);
        EXPECT_EQ(e->GetBasic()->Layer(), 2);
      }
    }
    EXPECT_TRUE(o->TextPosCalculated);
  }
  // A second rebuild keeps the same elements.
  plan->CheckSitePlanObjects(sitecfl_CoordFrame);
  // Three objects with symbol, line and text make nine elements. A rebuild that created new ones
  // instead of reusing them would leave more.
  EXPECT_EQ(graphic->Objects()->ElementCount(), 9);

  // Deleting the label scene: its elements and layer go, its layer number is 0.
  TGClass_SitePlanScene* label = plan->Scenes()->Scene(3);
  bool removed = false;
  // The hook is called directly, without the deletion that would follow it. The scene must still
  // be alive after the call, since its layer number is read below.
  plan->Scenes()->BeforeDeleteCollectionItem(label, removed);
  EXPECT_EQ(ElementsOfKind(QLOT_DrawText), 0);
  EXPECT_EQ(ElementsOfKind(QLOT_DrawSymbol), 3);
  EXPECT_FALSE(graphic->Layers.contains(4));
  EXPECT_EQ(label->GraphicLayerID(), 0);
  // Each object had three element links and keeps two. A link left to the removed text would point
  // to a freed element.
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(plan->Objects())) EXPECT_EQ(o->GraphicObjects->ItemCount(), 2);

  // Moving the plan moves every element without a new search.
  const qint32 x0 = plan->Objects()->Object(0)->GraphicObjects->Items().first()->AsQuarlo()->GetChildObject(1)->GetPVInt32(5);
  // Only x changes, from 200 to 250, so the stored position has to grow by exactly 50.
  plan->SetSitePlanPosition(250, 300);
  EXPECT_EQ(plan->Objects()->Object(0)->GraphicObjects->Items().first()->AsQuarlo()->GetChildObject(1)->GetPVInt32(5), x0 + 50);

  // Clearing frees the objects and their elements.
  plan->ClearSitePlanObjects();
  // Six elements were left after the label scene went, two for each of the three objects.
  EXPECT_EQ(graphic->Objects()->ElementCount(), 0);
  EXPECT_EQ(plan->ProjectList()->ItemCount(), 0);
}

TEST_F(SitePlan, LoadingGoesOnAfterAFailureAndReportsEveryOne) {
  // The objects are put together by hand, so none of them has a loaded location before the call
  // under test.
  for (qint16 loc : {1, 2, 3}) {
    TGClass_SitePlanObject* o = AddItemOf<TGClass_SitePlanObject>(plan->Objects());
    o->SetProjectID(QStringLiteral("P1")), o->SetLocationID(loc);
  }
  AddItemOf<TGClass_ProjectParams>(plan->ProjectList())->SetPrjID(QStringLiteral("P1"));
  graphic->FailLoad = true;
  graphic->Loads = 0;
  // Set directly so that the load can run alone, without a start that would also build layers and
  // elements.
  plan->WorkStarted = true;
  try {
    plan->LoadSitePlanObjects();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    QStringList lines;
    ErrorLinesToStrings(e, lines);
    // A lower bound, because the combined error may hold further lines besides those of the three
    // objects.
    EXPECT_GE(lines.size(), 3) << "one line per failed object";
  }
  EXPECT_EQ(graphic->Loads, 3) << "the loop went on after the first failure";
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(plan->Objects())) EXPECT_FALSE(o->QuarloObject);
}

TEST_F(SitePlan, DuplicateLiesFurtherRightAndDownAndWorks) {
  plan->Params()->SetXPosition(10), plan->Params()->SetYPosition(20);
  // Both coordinates move by 100 paper units, which is 10 mm, so the copy does not cover its
  // source. The plan counts as started afterwards although the test never called the start.
  plan->AfterUserDuplicateCollectionItem(nullptr);
  EXPECT_EQ(plan->Params()->XPosition(), 110);
  EXPECT_EQ(plan->Params()->YPosition(), 120);
  EXPECT_TRUE(plan->WorkStarted);
  EXPECT_FALSE(plan->CanBreakoff());
}

TEST_F(SitePlan, PreviewZoomStaysWithinOneAnd128) {
  qint32 h = 0, v = 0;
  // Seven doublings lead from 1 to 128. The remaining three calls meet the limit and must leave
  // the scroll position alone too, or h would be greater than 70.
  for (int i = 0; i < 10; ++i) plan->MapZoom(spmt_ZoomIn, {10, 10}, h, 1000000, v, 1000000);
  EXPECT_EQ(plan->MapScaleFactor, 128);
  EXPECT_EQ(h, 7 * 10) << "each doubling keeps the point: 10 more";
  for (int i = 0; i < 10; ++i) plan->MapZoom(spmt_ZoomOut, {10, 10}, h, 1000000, v, 1000000);
  EXPECT_EQ(plan->MapScaleFactor, 1);
  // The factor is already 1 and the scroll range now ends at 5. The position has to stay within 0
  // to 5 even though the zoom itself changes nothing.
  plan->MapZoom(spmt_ZoomOut, {10, 10}, h, 5, v, 5);
  EXPECT_EQ(plan->MapScaleFactor, 1);
  EXPECT_GE(h, 0);
  EXPECT_LE(h, 5);
}

TEST_F(SitePlan, PreviewDrawsFrameAndObjectsAtTheirPixels) {
  for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{1000.0, 500.0}}) {
    TGClass_SitePlanObject* o = AddItemOf<TGClass_SitePlanObject>(plan->Objects());
    o->SetXCalcCoord(x), o->SetYCalcCoord(y), o->SetLongName(QStringLiteral("B"));
  }
  // The extent has to be computed first, because the objects were added by hand and the preview
  // box depends on the limits.
  plan->Objects()->CalcObjectsMinMax();
  TGClass_SitePlanParams* p = plan->Params();
  // The final limits are set directly, which bypasses the rounding and scaling that normally
  // produce them.
  p->FinalMinR = 0, p->FinalMaxR = 1000, p->FinalMinH = 0, p->FinalMaxH = 1000;
  p->SetRoundStep(250);
  plan->PrevShowGitt = true;
  QImage image(240, 240, QImage::Format_RGB32);
  QPainter painter(&image);
  plan->ClearMap(painter, 240, 240);
  // Besides drawing, this step computes the preview scale and the pixel position of the objects,
  // as the zoomed part below shows, where it runs alone. Drawing the objects therefore has to
  // follow it.
  plan->DrawMapFrame(20, 20, painter, 240, 240);
  plan->DrawMapObjects(20, 20, painter, 240, 240);
  painter.end();
  // The shown box -50..1050 on 200 pixels: 5.5 metres a pixel; north up.
  EXPECT_DOUBLE_EQ(plan->MapScreenScale, 5.5);
  // Picks the object by its coordinate, so the test does not depend on the list order.
  TGClass_SitePlanObject* west = plan->Objects()->Object(0)->XCalcCoord() == 0 ? plan->Objects()->Object(0) : plan->Objects()->Object(1);
  // (0 + 50) / 5.5 = 9.09 gives 9, and from the top (1050 - 0) / 5.5 = 190.9 gives 191. Both are
  // relative to the margin of 20 pixels.
  EXPECT_EQ(west->MapPapX, 9);
  EXPECT_EQ(west->MapPapY, 191);
  int black = 0;
  // Counts black pixels in a 9 by 9 block around the centre instead of testing single ones, since
  // the exact pixels of a small circle depend on the rasterisation.
  for (int dx = -4; dx <= 4; ++dx)
    for (int dy = -4; dy <= 4; ++dy) black += image.pixelColor(20 + 9 + dx, 20 + 191 + dy) == QColor(Qt::black);
  EXPECT_GE(black, 8) << "the object's circle";
  // Easting 0 falls on column 9. The top edge of the frame is at (1050 - 1000) / 5.5 = 9, so row
  // 10 is just below it and belongs to the left edge.
  EXPECT_EQ(image.pixelColor(20 + 9, 20 + 10), QColor(255, 0, 0)) << "the final frame's left edge";
  // 250 m are 45.45 pixels, hence the column 45 to the right of the frame's edge.
  EXPECT_EQ(image.pixelColor(20 + 9 + 45, 20 + 100), QColor(255, 0, 0)) << "a grid line every 250 m";
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  // Zoomed in twice the positions double.
  plan->MapScaleFactor = 2;
  QImage zoomed(240, 240, QImage::Format_RGB32);
  QPainter z(&zoomed);
  plan->DrawMapFrame(20, 20, z, 240, 240);
  // The factor 2 halves the metres per pixel to 2.75: 1050 / 2.75 = 381.8, rounded to 382.
  EXPECT_EQ(west->MapPapY, 382);
}

TEST_F(SitePlan, APlanAmongTheFurtherPlansNeverPreparesThePage) {
  EXPECT_TRUE(plan->IsMasterSitePlan());
  EXPECT_TRUE(plan->AllowPreparePage());
  // The double merely claims that a further plan has objects, which is enough to take the page
  // preparation away from the master plan.
  graphic->SubPlanObjects = true;
  EXPECT_FALSE(plan->AllowPreparePage()) << "a further plan has objects";
  graphic->SubPlanObjects = false;
  // This collection has no graphic around it. A plan owned by such a collection is no master plan,
  // and the collection shows no plans although it contains one.
  auto plans = TGClass_Siteplans::CreateRoot();
  TGClass_SitePlan* sub = AddItemOf<TGClass_SitePlan>(plans.get());
  EXPECT_FALSE(sub->IsMasterSitePlan());
  EXPECT_FALSE(sub->AllowPreparePage());
  EXPECT_TRUE(plans->ShownPlans().isEmpty()) << "outside a graphic";
  EXPECT_EQ(plans->GetUserClassName(), QStringLiteral("Site plans"));
}

// A layout-overview plan is stored without its objects and projects, which come back
// afterwards: also when the store fails.
class TGClass_SitePlanStoreFault : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SitePlanStoreFault, TG_Quarlo)
 public:
  // Throws in the middle of a store that has already begun, which is the moment when the plan's
  // objects and projects are set aside.
  void TGStore(TSWriter&) override { throw EQuarloError::CreateRes(2025); }

 protected:
  TGClass_SitePlanStoreFault() = default;
};

TEST_F(SitePlan, LayoutOverviewPlanIsStoredWithoutObjectsAndKeepsThem) {
  RegisterQuarloClassTable({{TGClass_SitePlanStoreFault::StaticClass(), QuarloNoForms, 60802}});
  auto p = TGClass_SitePlan::CreateRoot();
  AddItemOf<TGClass_SitePlanObject>(p->Objects())->SetLongName(QStringLiteral("KB1"));
  AddItemOf<TGClass_ProjectParams>(p->ProjectList())->SetPrjID(QStringLiteral("P1"));
  p->SetUseInLayoutOverview(true);
  const QByteArray bytes = p->SaveQuarloClassToBytes();
  ASSERT_EQ(p->Objects()->Count(), 1);
  ASSERT_EQ(p->ProjectList()->ItemCount(), 1);
  // Loading into a new plan shows what the bytes contain: the use in the layout overview is kept,
  // objects and projects are not.
  auto loaded = TGClass_SitePlan::CreateRoot();
  loaded->LoadQuarloClassFromBytes(bytes);
  EXPECT_EQ(loaded->Objects()->Count(), 0);
  EXPECT_EQ(loaded->ProjectList()->ItemCount(), 0);
  EXPECT_TRUE(loaded->UseInLayoutOverview());

  // release() hands the failing child over to the plan, which from then on owns it. The next store
  // reaches it and breaks off.
  p->ReInsertObject(TGClass_SitePlanStoreFault::CreateRoot().release());
  EXPECT_THROW(p->SaveQuarloClassToBytes(), EQuarloError);
  ASSERT_NE(p->Objects(), nullptr) << "the objects are back after the failed store";
  EXPECT_EQ(p->Objects()->Count(), 1);
  EXPECT_EQ(p->ProjectList()->ItemCount(), 1);
  // Has to be null again after the error as well; a pointer left here would still refer to objects
  // that the plan has taken back.
  EXPECT_EQ(p->SaveSitePlanObjects, nullptr);
}

// A plan whose scenes were all deleted is read back with the four default scenes: a plan
// without scenes would draw nothing.
TEST_F(SitePlan, APlanStoredWithoutScenesIsReadWithTheDefaultScenes) {
  auto p = TGClass_SitePlan::CreateRoot();
  // A new plan already has its default scenes, so they have to be removed one by one to reach the
  // empty state.
  TGClass_SitePlanScenes* scenes = p->Scenes();
  ASSERT_NE(scenes, nullptr);
  while (scenes->Count() > 0) scenes->FreeCollectionItem(scenes->Scene(0));
  auto loaded = TGClass_SitePlan::CreateRoot();
  loaded->LoadQuarloClassFromBytes(p->SaveQuarloClassToBytes());
  ASSERT_NE(loaded->Scenes(), nullptr);
  ASSERT_EQ(loaded->Scenes()->Count(), 4);
  // The order matters as much as the number, because scenes are addressed by index: the frame is
  // scene 0 and the label scene 3.
  EXPECT_EQ(loaded->Scenes()->Scene(0)->SceneType(), QLOT_DrawRectangle);
  EXPECT_EQ(loaded->Scenes()->Scene(3)->SceneType(), QLOT_DrawText);
}

// A plan stored with some of its scenes is read back with exactly those: the default scenes
// come only to a plan stored without any.
TEST_F(SitePlan, APlanStoredWithSomeScenesIsReadWithExactlyThose) {
  // 1 is the case next to the empty list that brings the defaults back; 4 is the unchanged default
  // set.
  for (const int kept : {1, 2, 3, 4}) {
    SCOPED_TRACE(kept);
    auto p = TGClass_SitePlan::CreateRoot();
    TGClass_SitePlanScenes* scenes = p->Scenes();
    ASSERT_NE(scenes, nullptr);
    // The last scenes go: the first ones stay, in their order.
    while (scenes->Count() > kept) scenes->FreeCollectionItem(scenes->Scene(scenes->Count() - 1));
    // The kinds are noted before the store, so the comparison covers the order of the scenes and
    // not just their count.
    QList<TQL_OType> kinds;
    for (int i = 0; i < scenes->Count(); ++i) kinds << scenes->Scene(i)->SceneType();
    auto loaded = TGClass_SitePlan::CreateRoot();
    loaded->LoadQuarloClassFromBytes(p->SaveQuarloClassToBytes());
    ASSERT_NE(loaded->Scenes(), nullptr);
    ASSERT_EQ(loaded->Scenes()->Count(), kept);
    for (int i = 0; i < kept; ++i) EXPECT_EQ(loaded->Scenes()->Scene(i)->SceneType(), kinds[i]) << i;
  }
}

TEST_F(SitePlan, DeletingAPlanWithObjectsAsksAndNoKeepsIt) {
  // Has to exist before the first question: it records each message and replies with the answers
  // queued in MessageAnswers, so no real dialog waits for input.
  TFakeDialogs dialogs;
  auto plans = TGClass_Siteplans::CreateRoot();
  TGClass_SitePlan* empty = AddItemOf<TGClass_SitePlan>(plans.get());
  TGClass_SitePlan* full = AddItemOf<TGClass_SitePlan>(plans.get());
  AddItemOf<TGClass_SitePlanObject>(full->Objects());
  QString text;
  EXPECT_TRUE(plans->CanDeleteCollectionItem(empty, text));
  EXPECT_TRUE(dialogs.Messages.isEmpty()) << "nothing asked";
  dialogs.MessageAnswers.push_back(mrNo);
  EXPECT_FALSE(plans->CanDeleteCollectionItem(full, text));
  // An assertion that ends the test here, since the lines below access the first message.
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("Warning")) ||
              dialogs.Messages[0].Text.contains(QStringLiteral("site")))
      << dialogs.Messages[0].Text.toStdString();
  EXPECT_EQ(dialogs.Messages[0].DefaultResult(), mrNo) << "No is the default";
  dialogs.MessageAnswers.push_back(mrYes);
  // The method gives the answer but does not delete: full is used again in the next line.
  EXPECT_TRUE(plans->CanDeleteCollectionItem(full, text));
  // This check does not ask the user; it depends on the plan belonging to the collection, as the
  // master plan below shows.
  EXPECT_TRUE(plans->EnableDeleteCollectionItem(full));
  auto master = TGClass_SitePlan::CreateRoot();
  EXPECT_FALSE(plans->EnableDeleteCollectionItem(master.get())) << "not owned by the collection";
}

}  // namespace
