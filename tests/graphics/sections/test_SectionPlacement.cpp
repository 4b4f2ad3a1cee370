// The cross-section's placement of its objects: the line, the perpendicular projection onto
// its segments, the distances along it, the order and side of the objects, the elevations,
// the coordinate conversion by EPSG codes; its scene ids, its life cycle with the finish
// callback, and the refusals of a 51st scene, of a location number beyond 16 bits and of a
// refresh that could not read every object.
#include <gtest/gtest.h>

#include "SectionTestSupport.h"
#include "base/EXT_EXC.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "project/TG_DocumentStructure.h"
#include "project/TG_ObjectRegistry.h"
#include "project/TG_ProjectParams.h"
#include "support/TestSupport.h"

namespace {

using namespace sectiontest;

// Places objects on a section line without any stored project: Add puts objects straight into the
// section, Line replaces the line's points, and the tests then call the single steps of the
// placement, projection, distances, sorting and elevations, on the section of a test graphic. A
// new graphic is made for each test. Distances need the points' distances calculated first, and
// the sides of the objects come out of the sorting. Later tests go through the section's own entry
// points for scenes, objects, refresh, start and stop.
class SectionPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSectionTestClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    graphic = TGClass_SectionTestGraphic::CreateRoot();
    section = graphic->Section();
  }
  // Names the object B plus its location number, which the refresh test looks for in the error
  // text. The calculated coordinates come from the section's settings at this moment; whoever
  // changes the mode or a code afterwards must calculate again. The position type is simply set,
  // so spt_direct does not require the object to lie on a line point.
  TGClass_SectionObject* Add(qint16 loc, double x, double y, TSectionPositionType type = spt_none) {
    TGClass_SectionObject* o = section->SectionObjects()->AddObject();
    o->SetProjectID(QStringLiteral("PRJ001"));
    o->SetLocationID(loc);
    o->SetLongName(QStringLiteral("B%1").arg(loc));
    o->SetXCoord(x), o->SetYCoord(y);
    section->CalcObjectCoordinates(o);
    o->SetPositionType(type);
    return o;
  }
  // The points get no project and location -1, so they belong to no object. Objects already in the
  // section keep their position type and projection until a check runs.
  void Line(std::initializer_list<std::pair<double, double>> pts) {
    section->SectionPoints()->FreeAll();
    for (auto [x, y] : pts) section->SectionPoints()->AddPoint(x, y, 0, 0, QString(), -1);
  }
  TQuarloPtr<TGClass_SectionTestGraphic> graphic;
  // Taken from graphic and not held by a smart pointer: valid only while graphic lives.
  TGClass_SectionUnderTest* section = nullptr;
};

TEST_F(SectionPlacement, ProjectionOntoTheSegments) {
  TGClass_SectionObject* o = Add(1, 50, 10);
  Line({{0, 0}});
  EXPECT_FALSE(section->CheckVerticalIntersection(o)) << "a line of one point projects nothing";
  EXPECT_EQ(o->PositionType(), spt_none);

  // Sloped, vertical and horizontal segments.
  struct {
    // For the sloped segment the foot is half way: (100*100 + 0*100) / (100*100 + 100*100) = 0.5,
    // so (50, 50). The vertical and the horizontal one are there because a calculation with slopes
    // would divide by zero on the segment or on its perpendicular.
    std::pair<double, double> a, b, obj, foot;
  } feet[] = {{{0, 0}, {100, 100}, {100, 0}, {50, 50}},
              {{10, 0}, {10, 100}, {50, 30}, {10, 30}},
              {{0, 20}, {100, 20}, {30, 70}, {30, 20}}};
  for (const auto& c : feet) {
    Line({c.a, c.b});
    // Sets the calculated coordinates directly, since the projection works on these and not on the
    // stored point.
    o->SetXCalcCoord(c.obj.first), o->SetYCalcCoord(c.obj.second);
    ASSERT_TRUE(section->CheckVerticalIntersection(o));
    EXPECT_NEAR(o->XIntersectCoord(), c.foot.first, 1e-9);
    EXPECT_NEAR(o->YIntersectCoord(), c.foot.second, 1e-9);
    EXPECT_EQ(o->PositionType(), spt_projection);
  }

  // Equally far from two segments: the earlier one.
  Line({{0, 0}, {100, 0}, {100, 100}});
  // The feet are (80, 0) and (100, 20), both 20 away. LineSection counts segments from 0.
  o->SetXCalcCoord(80), o->SetYCalcCoord(20);
  ASSERT_TRUE(section->CheckVerticalIntersection(o));
  EXPECT_EQ(o->LineSection(), 0);
  EXPECT_DOUBLE_EQ(o->ProjectionDistance(), 20);

  // A foot outside every segment changes nothing until the projected objects are checked.
  o->SetXCalcCoord(300), o->SetYCalcCoord(-50);
  // The foot on the first segment would be at x = 300, on the second at y = -50, both off the
  // line. The refusal leaves the old projection data in the object, so the return value has to be
  // looked at.
  EXPECT_FALSE(section->CheckVerticalIntersection(o));
  EXPECT_EQ(o->PositionType(), spt_projection);
  EXPECT_EQ(o->LineSection(), 0);
  // Returns true because it took an object off the line; the repeated call finds no projected
  // object left and returns false.
  EXPECT_TRUE(section->CheckProjectedObjects());
  EXPECT_EQ(o->PositionType(), spt_none);
  EXPECT_FALSE(section->CheckProjectedObjects());
}

TEST_F(SectionPlacement, DistancesOrderAndSides) {
  // Added in the order 3, 1, 2, 4, so the sorted order below cannot come from the insertion order.
  TGClass_SectionObject* far = Add(3, 200, 40);
  TGClass_SectionObject* start = Add(1, 0, 0, spt_direct);
  TGClass_SectionObject* off = Add(2, 999, 999, spt_direct);
  TGClass_SectionObject* none = Add(4, 5, 5);
  // Project and location match the object named start, which ties it to the first point and gives
  // it distance 0.
  section->SectionPoints()->AddPoint(0, 0, 0, 0, QStringLiteral("PRJ001"), 1);
  section->SectionPoints()->AddPoint(100, 0, 0, 0, QString(), -1);
  section->SectionPoints()->AddPoint(100, 100, 0, 0, QString(), -1);
  ASSERT_TRUE(section->CheckVerticalIntersection(far));
  // Must run before the distances are asked for: the three points lie 0, 100 and 200 along the
  // line, and an object's distance builds on the point where its segment begins.
  section->CalcSectionPointsDistance();
  EXPECT_EQ(section->GetSectionDistance(start), 0);
  EXPECT_EQ(section->GetSectionDistance(off), 200) << "a direct object off the line: the line's length";
  EXPECT_DOUBLE_EQ(section->GetSectionDistance(far), 140) << "segment 1 from (100, 0) to the foot (100, 40)";

  // The factor goes into StartDistance: the 140 from above becomes 280.
  section->SectionParams()->SetCoordFactor(2);
  section->SortSectionObjects();
  TGClass_SectionObjects* objs = section->SectionObjects();
  EXPECT_EQ(objs->Object(0), none) << "unpositioned first";
  // -1 sorts an unpositioned object before one that sits at distance 0.
  EXPECT_EQ(none->StartDistance, -1);
  EXPECT_EQ(objs->Object(1), start);
  EXPECT_EQ(objs->Object(2), far);
  EXPECT_EQ(objs->Object(3), off);
  EXPECT_DOUBLE_EQ(far->StartDistance, 280);
  EXPECT_EQ(none->ObjectHorPosition, sohp_none);
  // Left and right are the first and last positioned objects, middle is what lies between; the
  // unpositioned one at index 0 does not count as first.
  EXPECT_EQ(start->ObjectHorPosition, sohp_left);
  EXPECT_EQ(far->ObjectHorPosition, sohp_middle);
  EXPECT_EQ(off->ObjectHorPosition, sohp_right);

  // With two objects taken off, start is first and last at once, and left wins.
  for (TGClass_SectionObject* o : {far, off}) o->SetPositionType(spt_none);
  section->SortSectionObjects();
  EXPECT_EQ(start->ObjectHorPosition, sohp_left) << "the only positioned object";
}

TEST_F(SectionPlacement, TheLineTakesTheObjectsOnItsPoints) {
  TGClass_SectionObject* a = Add(1, 10, 10);
  Add(2, 500, 500);
  auto polys = TGClass_GraphicObjects::CreateRoot();
  auto* line = AddItemOf<TGClass_PolyPoints>(polys.get());
  // 0.005 away from object 1 and still taken as lying on it. This match is much wider than the
  // point search of FindSectionPoint with its 3.5E-6.
  line->AddPoint(0, 0, 10.005, 10, false);
  line->AddPoint(0, 0, 90, 10, false);
  section->LoadSectionLine(polys.get());
  ASSERT_EQ(section->SectionPoints()->Count(), 2);
  EXPECT_EQ(a->PositionType(), spt_direct);
  EXPECT_EQ(section->SectionPoints()->Point(0)->LocationID(), 1);
  EXPECT_EQ(section->SectionPoints()->Point(1)->LocationID(), -1);
  // Clearing the line also has to release the objects; otherwise they would stay positioned on
  // points that no longer exist.
  section->ClearSchnittLine();
  EXPECT_EQ(section->SectionPoints()->Count(), 0);
  EXPECT_EQ(a->PositionType(), spt_none);
}

TEST_F(SectionPlacement, ElevationsWithoutValueTakeTheMean) {
  TGClass_SectionObject* objs[3] = {Add(1, 0, 0, spt_direct), Add(2, 1, 0, spt_direct), Add(3, 2, 0, spt_direct)};
  for (TGClass_SectionObject* o : objs) {
    auto* f = QuarloDynCast<TGClass_SectionTestFrame>(graphic->SECTION_AddObjectFrame(0));
    f->HasObject = true;
    o->ObjectFrame = f;
  }
  // 9999 counts as no value here: object 2 gets (100 + 50) / 2 = 75, and the 9999 itself does not
  // enter the mean.
  section->Elevations = {{1, 100}, {2, 9999}, {3, 50}};
  section->CalcObjectElevations();
  EXPECT_EQ(objs[1]->Elevation, 75);
  // With no value at all there is nothing to average; the result is 0, and the elevations of the
  // first run are overwritten.
  section->Elevations = {{1, 9999}, {2, 9999}, {3, 9999}};
  section->CalcObjectElevations();
  for (TGClass_SectionObject* o : objs) EXPECT_EQ(o->Elevation, 0);
}

TEST_F(SectionPlacement, EPSGCodesConvertOnlyWhenBothAreSetAndDiffer) {
  section->SectionParams()->SetCoordinateHandlingMode(chm_UseEPSG);
  struct {
    qint32 section, object;
    bool converts;
  } cases[] = {{25832, 31467, true}, {0, 31467, false}, {25832, 0, false}, {25832, 25832, false}};
  for (auto c : cases) {
    section->SectionParams()->SetEPSG(c.section);
    TGClass_SectionObject* o = Add(1, 3500000, 5500000);
    o->SetEPSG(quint32(c.object));
    // Needed a second time, since Add calculated before the object had its code.
    section->CalcObjectCoordinates(o);
    // Compared exactly: where nothing is to be converted, the point must come through without even
    // a rounding difference.
    EXPECT_EQ(o->XCalcCoord() != 3500000, c.converts) << c.section << " " << c.object;
    if (c.converts) { EXPECT_NEAR(o->XCalcCoord(), 499924.831621, 1e-3); }
    EXPECT_EQ(o->XCoord(), 3500000) << "the stored point stays";
  }
}

TEST_F(SectionPlacement, ScenesGetFreeIDsAndAFiftyFirstIsRefused) {
  // Starts without scenes, so that the ids run from 1 to 50 whatever a new section brings along.
  section->SectionScenes()->FreeAll();
  TGClass_SectionObject* o = Add(1, 0, 0);
  for (int i = 1; i <= 50; ++i) {
    TGClass_SectionScene* s = section->AddSectionScene(QString::number(i), QLOT_DrawLog, ssot_user);
    ASSERT_EQ(s->ID(), i);
  }
  // The object was there before the scenes: adding a scene also enters its id in existing objects.
  EXPECT_TRUE(o->SceneIDs()->HasID(50));
  EXPECT_THROW(section->AddSectionScene(QStringLiteral("51"), QLOT_DrawLog, ssot_user), EQuarloError);
  EXPECT_EQ(section->SectionScenes()->Count(), 50) << "nothing added";
  // A scene added by the collection frame asks the section for its id: refused.
  EXPECT_THROW(AddItemOf<TGClass_SectionScene>(section->SectionScenes()), EQuarloError);
  // Runs after both refusals, so a scene left behind by a refused call would be seen too.
  for (const TGClass_SectionScene* s : ItemsOf<TGClass_SectionScene>(section->SectionScenes()))
    EXPECT_NE(s->ID(), 255) << "never stored as 255";

  // Removing a scene takes its id from the objects.
  section->SectionScenes()->Scene(0)->FreeMySelf();
  // The scene just freed had id 1. This check compares the objects' ids with the existing scenes
  // and drops the orphaned one, while id 2 stays.
  section->CheckObjectSceneIDs();
  EXPECT_FALSE(o->SceneIDs()->HasID(1));
  EXPECT_TRUE(o->SceneIDs()->HasID(2));
}

TEST_F(SectionPlacement, LocationsBeyondSixteenBitsAreRefused) {
  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(QStringLiteral("PRJ001"));
  TObjectLOCRegistry row;
  row.XCOORD = 10, row.YCOORD = 20, row.LONGNAME = QStringLiteral("Well");
  // Cut to 16 bits these would silently name other locations: 32768 becomes -32768, -32769 becomes
  // 32767 and 70000 becomes 4464.
  for (qint32 loc : {32768, -32769, 70000})
    EXPECT_THROW(section->AddSectionObject(prj.get(), loc, row, QString()), EQuarloError) << loc;
  EXPECT_EQ(section->SectionObjects()->Count(), 0);
  TGClass_SectionObject* o = section->AddSectionObject(prj.get(), 32767, row, QString());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->LocationID(), 32767);
  EXPECT_EQ(o->LongName(), QStringLiteral("Well"));
  EXPECT_EQ(o->SceneIDs()->Count(), section->SectionScenes()->Count()) << "every scene";
  // Adding the object also entered its project in the section's list.
  EXPECT_NE(section->ProjectList()->FindProjectParams(QStringLiteral("PRJ001")), nullptr);
  // 0/0 is treated as a point without coordinates. The result is then null, not an exception, so
  // callers have to check it.
  row.XCOORD = row.YCOORD = 0;
  EXPECT_EQ(section->AddSectionObject(prj.get(), 5, row, QString()), nullptr) << "no coordinates";
}

// A layout copied to another database or project takes the section along: the copy's section
// names the new database and project, and its objects of the old project the new one.
TEST_F(SectionPlacement, ACopiedLayoutsSectionFollowsTheNewDatabaseAndProject) {
  TObjectLOCRegistry row;
  row.XCOORD = 10, row.YCOORD = 20;
  // Both projects get an object with location 1; the number is unique only within a project, so a
  // change of links has to go by the project id.
  for (const char* id : {"PRJ001", "PRJ002"}) {
    auto prj = TGClass_ProjectParams::CreateRoot();
    prj->SetPrjID(QString::fromLatin1(id));
    prj->SetPrjDatabaseName(QStringLiteral("Old"));
    ASSERT_NE(section->AddSectionObject(prj.get(), 1, row, QString()), nullptr);
  }
  auto info = TGClass_DocumentLinksChangeInfo::CreateRoot();
  info->SetDstDatabasename(QStringLiteral("New"));
  info->SetSrcProjectID(QStringLiteral("PRJ001"));
  info->SetDstProjectID(QStringLiteral("PRJ009"));
  section->ChangeInternalDocumentLinks(info.get());
  TGClass_ProjectParams* moved = section->ProjectList()->FindProjectParams(QStringLiteral("PRJ009"));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->PrjDatabaseName(), QStringLiteral("New"));
  // The project does not match the source id and therefore keeps its database.
  EXPECT_EQ(section->ProjectList()->FindProjectParams(QStringLiteral("PRJ002"))->PrjDatabaseName(), QStringLiteral("Old"));
  QStringList projects;
  for (const TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(section->SectionObjects())) projects << o->ProjectID();
  EXPECT_EQ(projects, (QStringList{QStringLiteral("PRJ009"), QStringLiteral("PRJ002")}));
  // Without both project ids only the database changes, for every project.
  info->SetSrcProjectID(QString());
  info->SetDstDatabasename(QStringLiteral("Third"));
  section->ChangeInternalDocumentLinks(info.get());
  for (const TGClass_ProjectParams* p : ItemsOf<TGClass_ProjectParams>(section->ProjectList()))
    EXPECT_EQ(p->PrjDatabaseName(), QStringLiteral("Third"));
}

TEST_F(SectionPlacement, ARefreshThatCannotReadEveryObjectSaysSo) {
  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(QStringLiteral("PRJ001"));
  section->ProjectList()->CheckAddProjectParams(prj.get());
  Add(1, 0, 0);
  Add(2, 0, 0);
  Add(3, 0, 0, spt_direct);
  // Caught by hand because the text matters, not just the type. FAIL leaves the test through a
  // return, so it does not end up in the catch below.
  try {
    section->RefreshSectionObjects();
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    const QString text = ExceptionMessage(e);
    // Both names in one message: the refresh goes on after the first object it cannot read and
    // reports them together.
    EXPECT_TRUE(text.contains(QStringLiteral("B1")) && text.contains(QStringLiteral("B2"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("B3"))) << "positioned objects are not read again";
  }
}

TEST_F(SectionPlacement, LifeCycleAndTheFinishCallback) {
  int refreshed = 0;
  TGClass_SectionObject* o = Add(1, 0, 0, spt_direct);
  // 99 is the id of no scene and serves as a marker: if it disappears, the start has done its
  // clean-up.
  o->SceneIDs()->AddID(99);
  section->SectionStart();
  EXPECT_TRUE(section->WorkStarted);
  EXPECT_FALSE(o->SceneIDs()->HasID(99)) << "the start drops ids of no scene";
  o->SceneIDs()->AddID(99);
  section->SectionStart();
  EXPECT_TRUE(o->SceneIDs()->HasID(99)) << "a second start does nothing";
  // A scene that needs the object link.
  section->AddSectionScene(QStringLiteral("Report"), QLOT_DrawReport, ssot_user);
  // The report scene makes the link necessary, and while it is not set the finish dialog has to be
  // shown.
  ASSERT_TRUE(section->RequiresObjectLink());
  EXPECT_TRUE(section->MustShowFinishSectionDialog());

  // Link comes in as the proposed value and could be changed by the callback; returning false
  // refuses the finish. The counter shows how often the callback was really asked.
  auto refuse = [&](TG_Quarlo*, bool CanChange, bool& Link) {
    EXPECT_FALSE(CanChange) << "the link is needed";
    EXPECT_TRUE(Link);
    ++refreshed;
    return false;
  };
  section->SectionStop(refuse);
  EXPECT_TRUE(section->WorkStarted) << "a refusing callback keeps the work started";
  // The callback saw Link as true, yet the parameters still hold false: the value is taken over
  // only after consent.
  EXPECT_FALSE(section->SectionParams()->LinkToObjects()) << "and the link as it was";
  EXPECT_EQ(refreshed, 1);

  EXPECT_TRUE(section->FinishSection(false, nullptr));
  EXPECT_TRUE(section->SectionParams()->LinkToObjects()) << "needed scenes set the link without a callback";
  EXPECT_FALSE(section->MustShowFinishSectionDialog());
  // The same refusing callback, but with the link now set it is not asked, and the stop goes
  // through.
  section->SectionStop(refuse);
  EXPECT_FALSE(section->WorkStarted);
  EXPECT_EQ(refreshed, 1) << "no dialog once linked";
  EXPECT_TRUE(section->CanBreakoff()) << "stopped with a positioned object";
}

}  // namespace
