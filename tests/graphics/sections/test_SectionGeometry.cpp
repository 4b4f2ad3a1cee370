// The cross-section between the map plane, the section drawing and the world: the section
// map (range, map positions, zoom, mouse), the TIN import and paper x of a world point, the
// projection parameters from the leftmost object frame, world vertices, 3D objects, the
// line as a TIN file and the three-dimensional Ungenerate export; and the section layer
// infos and 3D object collections.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "../../objects/ObjectFixture.h"
#include "base/StringList.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "graphics/sections/TG_SectionParams.h"
#include "objects/TG_QuarloObject.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "tables/TG_TableStructure.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionUngenerate3D.h"
#include "graphics/sections/TG_Sections.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"

namespace {

// An object frame with an elevation, a location and a borehole log among its members.
class TGClass_GeoTestFrame : public TGClass_GraphicElementar, public IQuarloGraphicGroup, public IQuarloSectionFrameInfo {
  QUARLO_CLASS(TGClass_GeoTestFrame, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic), (Child, 2, Members, TGClass_GraphicObjects))
 public:
  // The base class runs first, then the kind is set that marks the element as an object frame. In
  // the projection test, adding such a frame moves the answer from 1 to 2.
  void AfterInitClass() override {
    TGClass_GraphicElementar::AfterInitClass();
    GetBasic()->SetIdentKind(QLOT_SObjectFrame);
  }
  TGClass_GraphicObjects* GetGroupObjects() override { return Members(); }
  // Returns the first member with this ident, or null. The name argument is ignored.
  TGClass_GraphicElementar* FIND_ElementByIdent(quint16 AIdent, const QString&) override {
    for (qint32 i = 0; i < Members()->ElementCount(); ++i)
      if (Members()->Element(i)->GetBasic()->GetIdent() == AIdent) return Members()->Element(i);
    return nullptr;
  }
  bool DATA_GetElevationInfo(double& AElevation, qint32& ABeginPY) override {
    // On false both output values are left as the caller had them.
    if (!HasElevation) return false;
    AElevation = Elevation, ABeginPY = 0;
    return true;
  }
  // The project is the one AddObject gives its section objects, so a frame and an object match as
  // soon as their location numbers agree.
  bool DATA_GetSectionLocation(QString& AProjectID, qint32& ALocationID) override {
    AProjectID = QStringLiteral("PRJ001"), ALocationID = LocationID;
    return true;
  }
  bool HasElevation = true;
  double Elevation = 105.5;
  qint32 LocationID = 1;

 protected:
  TGClass_GeoTestFrame() = default;
};

// A graphic with a page and elements holding one section.
class TGClass_GeoTestGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_GeoTestGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Section, TGClass_Section), (Child, 2, Objects, TGClass_GraphicObjects),
                    (Child, 3, Page, TGClass_GraphicPage))
 public:
  QString GraphicFileName() const override { return {}; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  // Hands out the page whose projection parameters a test sets; CalculatePaperX then works from
  // the PaperPosX set there.
  TGClass_GraphicPage* GetPreparedGraphicPage() override { return Page(); }
  TG_Quarlo* GetGraphicObjectsIntf() override { return Objects(); }

 protected:
  TGClass_GeoTestGraphic() = default;
};

class SectionGeometry : public ::testing::Test {
 protected:
  // The classes, including the two doubles under their own numbers, are registered before the
  // graphic is created. English is set because summaries, protocols and default names are compared
  // as text.
  void SetUp() override {
    RegisterGraphicSectionClasses();
    RegisterQuarloClassTable({{TGClass_GeoTestFrame::StaticClass(), QuarloNoForms, 60790},
                              {TGClass_GeoTestGraphic::StaticClass(), QuarloNoForms, 60791}});
    LoadAllStringResources();
    UserLanguage = gstr_english;
    graphic = TGClass_GeoTestGraphic::CreateRoot();
    section = graphic->Section();
  }
  // Replaces the whole line. The distances are calculated once, after the last point, because the
  // projections and world vertices depend on them; a point added directly to the section goes
  // without this step.
  void Line(std::initializer_list<std::pair<double, double>> pts) {
    section->SectionPoints()->FreeAll();
    for (auto [x, y] : pts) section->SectionPoints()->AddPoint(x, y, 0, 0, QString(), -1);
    section->CalcSectionPointsDistance();
  }
  // Sets the calculated coordinates alone. An object of type spt_projection still needs
  // CheckVerticalIntersection before its place on the line can be used, and the tests call that
  // themselves.
  TGClass_SectionObject* AddObject(qint16 loc, double x, double y, TSectionPositionType type) {
    TGClass_SectionObject* o = section->SectionObjects()->AddObject();
    o->SetProjectID(QStringLiteral("PRJ001"));
    o->SetLocationID(loc);
    o->SetXCalcCoord(x), o->SetYCalcCoord(y);
    o->SetPositionType(type);
    return o;
  }
  TGClass_DrawPolyLine* AddPoly(std::initializer_list<std::pair<qint32, qint32>> pts, bool filled) {
    auto* poly = AddItemOf<TGClass_DrawPolyLine>(graphic->Objects());
    for (auto [x, y] : pts) poly->PolyPoints()->AddPoint(x, y, x, y, false);
    // The brush decides the export: the filled polyline is counted and written as a polyline, one
    // without a brush as a line.
    if (filled) poly->SignOutLine()->SetBrushSign(1, 0x00FF00);
    return poly;
  }
  // A file that cannot be opened gives a marker text, so a comparison fails with a readable
  // message. Opening without text mode keeps the \r\n the tests compare.
  static QString ReadText(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
  }
  TQuarloPtr<TGClass_GeoTestGraphic> graphic;
  TGClass_Section* section = nullptr;
};

TEST_F(SectionGeometry, ZoomStaysWithinItsRangeAndKeepsThePointUnderTheMouse) {
  // Zooming in doubles the factor up to 128; zooming out halves it as a whole number, so 3 becomes
  // 1, and stops at 1. Pan takes the same path as zooming out here: 8 becomes 4.
  struct {
    TSectionMapToolType tool;
    qint32 from, to;
  } cases[] = {{ZoomIn, 128, 128}, {ZoomIn, 1, 2}, {ZoomIn, 64, 128}, {ZoomOut, 1, 1}, {ZoomOut, 3, 1}, {Pan, 8, 4}};
  for (auto c : cases) {
    section->MapScaleFactor = c.from;
    // Each bar holds its position and its maximum. The wide maximum keeps the limit out of these
    // cases.
    TSectionMapScrollBar h{0, 100000}, v{0, 100000};
    section->MapZoom(c.tool, QPoint(100, 50), h, v);
    EXPECT_EQ(section->MapScaleFactor, c.to) << int(c.tool) << " from " << c.from;
  }
  // Zooming in at (100, 50) from 2 to 4 scrolls by the point: 100 + 200 - 100, 50 + 100 - 50.
  section->MapScaleFactor = 2;
  TSectionMapScrollBar h{100, 250}, v{0, 30};
  section->MapZoom(ZoomIn, QPoint(100, 50), h, v);
  EXPECT_EQ(h.Position, 200);
  // The unlimited position would be 0 + 100 - 50 = 50.
  EXPECT_EQ(v.Position, 30) << "limited to the scroll bar's maximum";
  section->MapZoom(ZoomOut, QPoint(400, 0), h, v);
  EXPECT_EQ(h.Position, 0) << "never below 0";

  // The scroll position is added and 20 taken off on each axis: 30 + 5 - 20 = 15 and 40 + 7 - 20 =
  // 27.
  EXPECT_EQ(section->ClientMousePosToMap(QPoint(30, 40), TSectionMapScrollBar{5, 9}, TSectionMapScrollBar{7, 9}),
            QPoint(15, 27));
  section->MapScaleFactor = 4;
  TSectionMapScrollBar hs, vs;
  // The mouse is one pixel left of the rectangle, so the wheel is not handled and the factor stays
  // at 4.
  EXPECT_FALSE(section->CheckMouseWheel(QRect(100, 100, 50, 50), ZoomIn, QPoint(99, 120), hs, vs));
  EXPECT_EQ(section->MapScaleFactor, 4);
  EXPECT_TRUE(section->CheckMouseWheel(QRect(100, 100, 50, 50), ZoomIn, QPoint(120, 120), hs, vs));
  EXPECT_EQ(section->MapScaleFactor, 8);
}

TEST_F(SectionGeometry, MapRangeHasAMarginFromTheXRangeAloneAndPositionsBeyond32BitsAreMarked) {
  section->CalcMap();
  EXPECT_EQ(section->MinSectionXCoord, 0) << "no objects: nothing computed";
  // Objects on one vertical line: the object range is widened by 50 on each side of x, the
  // margin (a tenth of the x range, 10) is taken for y as well, not a tenth of y's range.
  AddObject(1, 1000, 5000, spt_none);
  AddObject(2, 1000, 7000, spt_none);
  section->CalcMap();
  EXPECT_DOUBLE_EQ(section->MinSectionXCoord, 940);
  EXPECT_DOUBLE_EQ(section->MaxSectionXCoord, 1060);
  EXPECT_DOUBLE_EQ(section->MinSectionYCoord, 4990);
  EXPECT_DOUBLE_EQ(section->MaxSectionYCoord, 7010);
  // This is the y range without the margin, 7000 - 5000, not the 2020 between the limits above.
  EXPECT_DOUBLE_EQ(section->FMaxExtend, 2000);
  // The line adds x = 0 at the lower end, while the upper end stays at 1050 from the objects. The
  // objects are therefore widened before the line is taken in.
  Line({{0, 5000}, {1000, 5000}});
  section->CalcMap();
  EXPECT_DOUBLE_EQ(section->MinSectionXCoord, -105) << "the line widens the range, margin round(1050 / 10)";

  // Only x is out of range here; y = 0 would fit. Both paper values are still marked, so a point
  // is never left half valid.
  section->SectionPoints()->AddPoint(1e15, 0, 0, 0, QString(), -1);
  section->CalcMapObjectsCoords(0, 0, 0, 8000, 1);
  const TGClass_SectionPoint* far = section->SectionPoints()->Point(2);
  EXPECT_EQ(far->PapX, 2147483647);
  EXPECT_EQ(far->PapY, 2147483647);
  EXPECT_EQ(section->SectionPoints()->Point(0)->PapY, 3000) << "north up: MaH - y";
  // An object far outside gets the same mark instead of an undefined conversion.
  TGClass_SectionObject* o = AddObject(3, -1e14, 0, spt_none);
  // Dividing -1e14 by 0.001 gives -1e17. The mark is the same positive limit for values that are
  // too small as for those too large.
  section->CalcMapObjectsCoords(0, 0, 0, 8000, 0.001);
  EXPECT_EQ(o->MapPapX, 2147483647);
  EXPECT_EQ(o->MapPapY, 2147483647);
  section->SectionParams()->SetSouthernHemisphere(true);
  section->CalcMapObjectsCoords(0, 0, 0, 8000, 1);
  EXPECT_EQ(section->SectionObjects()->Object(0)->MapPapY, 5000) << "south up: y - MiH";
}

TEST_F(SectionGeometry, MapDrawingShowsObjectsProjectionsAndTheLine) {
  Line({{0, 0}, {1000, 0}, {1000, 600}});
  AddObject(1, 0, 0, spt_direct)->SetLongName(QStringLiteral("B1"));
  TGClass_SectionObject* p = AddObject(2, 500, 200, spt_projection);
  // Finds the object's foot on the line, here (500, 0), which has to be known before the
  // projection can be drawn.
  ASSERT_TRUE(section->CheckVerticalIntersection(p));
  section->CalcMap();
  QImage img(300, 240, QImage::Format_RGB32);
  // Black first, so that the white pixel checked below can only come from ClearMap.
  img.fill(Qt::black);
  {
    // The painter lives in its own block because it has to be finished before the image is read
    // and saved.
    QPainter painter(&img);
    section->ClearMap(painter, img.size());
    section->DrawMapFrame(20, 20, painter, img.size());
    section->DrawMapObjectsLine(20, 20, painter, img.size());
  }
  EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));
  // The line's first segment runs along y = 0 (the map's bottom less the margin).
  const qint32 y0 = 20 + qint32(std::nearbyint((section->MaxSectionYCoord - 0) / section->MapScreenScale));
  // x = 700 lies on the first segment, clear of the direct object at 0 and the projection at 500,
  // so the pixel shows the line itself.
  const qint32 xm = 20 + qint32(std::nearbyint((700 - section->MinSectionXCoord) / section->MapScreenScale));
  EXPECT_EQ(img.pixelColor(xm, y0), QColor(0, 0, 255)) << xm << "," << y0;
  // Saving does not create the folder and would fail without it.
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(img.save(TestPictureFolder() + QStringLiteral("/section_map.png")));
}

TEST_F(SectionGeometry, WorldVertexWalksTheLineAndExtendsItsEnds) {
  double x = 0, y = 0, z = 0;
  EXPECT_FALSE(section->CalcWorldVertex(0, 0, x, y, z)) << "no points";
  Line({{0, 0}});
  EXPECT_FALSE(section->CalcWorldVertex(0, 0, x, y, z)) << "one point";
  // Segments of 100 along x, then 50 along y.
  Line({{1000, 2000}, {1100, 2000}, {1100, 2050}});
  // px and the height are in hundredths of a world unit. 12500 is 125 along the line: 100 uses up
  // the first segment and 25 remain on the second, giving (1100, 2025). 20000 leaves 100 on that
  // segment of 50, which is simply continued to y = 2100.
  struct {
    double px;
    double nx, ny;
  } cases[] = {
      {0, 1000, 2000},       {5000, 1050, 2000},  {10000, 1100, 2000} /* at point 1: the next segment, offset 0 */,
      {12500, 1100, 2025},   {-5000, 950, 2000} /* before the start */,
      {20000, 1100, 2100} /* beyond the end */,
  };
  for (auto c : cases) {
    ASSERT_TRUE(section->CalcWorldVertex(c.px, 1234, x, y, z)) << c.px;
    EXPECT_NEAR(x, c.nx, 1e-9) << c.px;
    EXPECT_NEAR(y, c.ny, 1e-9) << c.px;
    EXPECT_DOUBLE_EQ(z, 12.34);
  }
  // A repeated point (a segment of no length) at either end is skipped instead of divided by.
  Line({{0, 0}, {0, 0}, {100, 0}, {100, 0}});
  // The ends are extended along the nearest segment that has a length: -1000 gives x = -10, and
  // 11000 gives 110, ten beyond the end.
  for (auto [px, nx] : {std::pair{-1000.0, -10.0}, {5000.0, 50.0}, {11000.0, 110.0}}) {
    ASSERT_TRUE(section->CalcWorldVertex(px, 0, x, y, z)) << px;
    EXPECT_NEAR(x, nx, 1e-9) << px;
    EXPECT_TRUE(std::isfinite(y));
  }
  Line({{5, 5}, {5, 5}});
  // With every segment skipped there is no direction to follow, so the call fails as it does for a
  // single point.
  EXPECT_FALSE(section->CalcWorldVertex(100, 0, x, y, z)) << "a line of no length";
}

TEST_F(SectionGeometry, TinPointsBecomePaperPointsAndPaperXOfWorldPoints) {
  Line({{0, 0}, {100, 0}});
  section->SectionParams()->SetHorizontalScale(1000);  // 0.1: one metre is 10 paper units
  TQuarloPtr<TGClass_ProjectionParams> prj = TGClass_ProjectionParams::CreateRoot();
  // World heights are in hundredths, so 10000 stands for 100 m and is drawn at paper y 300.
  prj->SetPaperPosX(500), prj->SetPaperPosY(300), prj->SetWorldPosY(10000), prj->SetScaleY(1);
  TQuarloPtr<TGClass_WorldPoints3D> tin = TGClass_WorldPoints3D::CreateRoot();
  tin->AddPoint(50, 20, 95);    // distance 50, 5 m below 100
  tin->AddPoint(150, 0, 90);    // beyond the end: no projection
  tin->AddPoint(10, -5, 100.5);  // distance 10
  TQuarloPtr<TGClass_PolyPoints> poly = TGClass_PolyPoints::CreateRoot();
  ASSERT_TRUE(section->LoadTin(prj.get(), tin.get(), poly.get()));
  // The point with its foot beyond the line is dropped and the rest keep their order. How far a
  // point lies to the side, 20 or -5, does not matter.
  ASSERT_EQ(poly->PointCount(), 2);
  // 500 + 50 * 10 = 1000 across; down, 95 m is 500 hundredths below 100 m, so 300 + 500 = 800.
  EXPECT_EQ(poly->PointAt(0)->X(), 1000);
  EXPECT_EQ(poly->PointAt(0)->Y(), 800);
  EXPECT_EQ(poly->PointAt(1)->X(), 600);
  // 100.5 m is 50 hundredths above the reference height, hence 300 - 50 = 250.
  EXPECT_EQ(poly->PointAt(1)->Y(), 250);
  EXPECT_FALSE(poly->PointAt(0)->Unstetig());
  TQuarloPtr<TGClass_WorldPoints3D> off = TGClass_WorldPoints3D::CreateRoot();
  off->AddPoint(-10, 0, 0);
  TQuarloPtr<TGClass_PolyPoints> none = TGClass_PolyPoints::CreateRoot();
  // When no point can be projected the import answers false.
  EXPECT_FALSE(section->LoadTin(prj.get(), off.get(), none.get()));

  graphic->Page()->GetProjectionParams()->SetPaperPosX(200);
  bool ok = false;
  // The foot is 30 along the line: 200 + 30 * 10 = 500. The y of 40 has no influence.
  EXPECT_EQ(section->CalculatePaperX(30, 40, ok), 500);
  EXPECT_TRUE(ok);
  // The 0 returned for a point off the line could also be a real position, so callers have to look
  // at ok.
  EXPECT_EQ(section->CalculatePaperX(300, 40, ok), 0);
  EXPECT_FALSE(ok);
}

// The answers come in the order of the checks: 1 without a graphic or object frame, 2 without an
// elevation, 3 without a log, 4 without a usable section object, and 0 when the parameters are
// filled. Each step below supplies the next condition.
TEST_F(SectionGeometry, ProjectionCheckAnswersItsConditionsAndFillsTheParameters) {
  TQuarloPtr<TGClass_ProjectionParams> prj = TGClass_ProjectionParams::CreateRoot();
  TQuarloPtr<TGClass_Section> lone = TGClass_Section::CreateRoot();
  EXPECT_EQ(lone->SectionProjectionOK(prj.get()), 1) << "no graphic";
  EXPECT_EQ(section->SectionProjectionOK(prj.get()), 1) << "no object frame";
  auto* frame = AddItemOf<TGClass_GeoTestFrame>(graphic->Objects());
  frame->GetBasic()->SetXPos(3000);
  frame->HasElevation = false;
  EXPECT_EQ(section->SectionProjectionOK(prj.get()), 2);
  frame->HasElevation = true;
  EXPECT_EQ(section->SectionProjectionOK(prj.get()), 3);
  auto* log = AddItemOf<TGClass_DrawLog>(frame->Members());
  log->GetBasic()->SetXPos(3100), log->GetBasic()->SetYPos(400), log->GetBasic()->SetBasePX(150);
  log->GetBasic()->SetBasePY(60);
  log->TRCBSWide = 100;
  EXPECT_EQ(section->SectionProjectionOK(prj.get()), 4);
  Line({{0, 0}, {200, 0}});
  AddObject(1, 0, 0, spt_none);
  TGClass_SectionObject* o = AddObject(1, 40, 10, spt_projection);
  // Both objects start with location 1. Moving the first to 9 leaves the second as the match for
  // the frame, so the object has to be found by its location and not by its place in the list.
  section->SectionObjects()->Object(0)->SetLocationID(9);
  ASSERT_TRUE(section->CheckVerticalIntersection(o));
  section->SectionParams()->SetHorizontalScale(1000);
  ASSERT_EQ(section->SectionProjectionOK(prj.get()), 0);
  // 40 m at 0.1 is 400 paper units, and the last 50 is half of the log's width of 100. The log's
  // own x of 3100 counts, not the frame's 3000.
  EXPECT_EQ(prj->PaperPosX(), 400 + 3100 + 150 + 50) << "distance 40 at 0.1, plus the log's centre";
  // The log's y and its base offset: 400 + 60.
  EXPECT_EQ(prj->PaperPosY(), 460);
  // The frame's elevation of 105.5 in hundredths.
  EXPECT_DOUBLE_EQ(prj->WorldPosY(), 10550);
}

TEST_F(SectionGeometry, ThreeDObjectsAndTheUngenerateFilesOfTheSection) {
  Line({{1000, 2000}, {1030, 2000}});
  // A closed triangle (filled), an open polyline, a line and a polyline of one point.
  AddPoly({{0, -500}, {1000, -600}, {2000, -500}}, true);
  AddPoly({{0, -100}, {3000, -100}}, false);
  auto* line = AddItemOf<TGClass_DrawLine>(graphic->Objects());
  // The line runs from paper x 500 to 1000 at y -200, which is world x 1005 to 1010 at height -2.
  line->GetBasic()->SetRXPos(500), line->GetBasic()->SetRYPos(-200);
  line->GetBasic()->SetRXWide(500), line->GetBasic()->SetRYWide(0);
  // One point makes no 3D object, so four drawn elements give a count of 3 below.
  AddPoly({{10, 10}}, false);

  TQuarloPtr<TGClass_World3DObjects> objects = TGClass_World3DObjects::CreateRoot();
  // A stale count, to show that Create3DObjects starts from 0 instead of adding to it.
  objects->PolyLineObjectCount = 9;
  section->Create3DObjects(graphic->Objects(), objects.get());
  ASSERT_EQ(objects->Count(), 3);
  EXPECT_EQ(objects->PolyLineObjectCount, 1);
  // The open polyline and the drawn line are both counted as lines.
  EXPECT_EQ(objects->LineObjectCount, 2);
  EXPECT_EQ(objects->AttrLineObjectCount, 0);
  EXPECT_EQ(objects->Object(0)->ObjectType(), QLOT_DrawPolyLine);
  EXPECT_EQ(objects->Object(0)->WorldPoints3D()->PointCount(), 3);
  // Paper x 1000 is 10 along the section line that starts at 1000.
  EXPECT_DOUBLE_EQ(objects->Object(0)->WorldPoints3D()->PointAt(1)->X(), 1010);
  EXPECT_DOUBLE_EQ(objects->Object(0)->WorldPoints3D()->PointAt(1)->Z(), -6);
  EXPECT_EQ(objects->Object(2)->WorldPoints3D()->PointCount(), 2);
  // Each 3D object points back to the element it was made from; the line was added third and is
  // third here.
  EXPECT_EQ(objects->Object(2)->GraphicDrawElement, line);

  TQuarloPtr<TGClass_Section> empty = TGClass_Section::CreateRoot();
  empty->Create3DObjects(graphic->Objects(), objects.get());
  EXPECT_EQ(objects->PolyLineObjectCount, 0) << "counters zeroed before the early return";

  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("export.log"));
  TStringList protocol;
  TQuarloPtr<TGClass_GraphicAttributes> attributes = TGClass_GraphicAttributes::CreateRoot();
  // The log's name supplies the base name: the output files replace its extension with .LIC, .PLC,
  // .PNT and .LOG.
  const QString summary = SectionUngenerate3D(*section, graphic->Objects(), attributes.get(), log, protocol);
  EXPECT_EQ(summary, QStringLiteral("0 of 2 lines and 0 of 1 polylines have attributes."));
  EXPECT_EQ(SectionUngenerateAttributeInfo(*section, graphic->Objects()), summary);
  const QString base = dir.filePath(QStringLiteral("export"));
  EXPECT_EQ(ReadText(base + ".PLC"), QStringLiteral("1\r\n1000.00000 2000.00000 -5.00000\r\n1010.00000 2000.00000 "
                                                    "-6.00000\r\n1020.00000 2000.00000 -5.00000\r\nEND\r\nEND\r\n"));
  // Numbers follow the object's place in the whole collection, not in its file: the triangle is 1
  // in the .PLC file, and the .LIC file starts with 2 and goes on with 3.
  EXPECT_TRUE(ReadText(base + ".LIC").startsWith(QStringLiteral("2\r\n1000.00000 2000.00000 -1.00000\r\n1030.00000")));
  EXPECT_TRUE(ReadText(base + ".LIC").endsWith(QStringLiteral("3\r\n1005.00000 2000.00000 -2.00000\r\n1010.00000 "
                                                              "2000.00000 -2.00000\r\nEND\r\nEND\r\n")));
  EXPECT_FALSE(QFile::exists(base + ".LIA")) << "no attributes defined";
  EXPECT_FALSE(QFile::exists(base + ".PLA"));
  // The section line: two points 30 apart, Z the station in hundredths.
  EXPECT_EQ(ReadText(base + ".PNT"),
            QStringLiteral("1 1000.00000 2000.00000 0.00000\r\n2 1030.00000 2000.00000 3000.00000\r\nEND\r\n"));
  // The protocol lists each file under its heading and has no attribute part, since no attribute
  // fields are defined yet.
  const QStringList expected{summary,
                             QString(95, u'_'),
                             QString(),
                             QStringLiteral("Coordinates..."),
                             base + ".LIC",
                             base + ".PLC",
                             QString(95, u'_'),
                             QString(),
                             QStringLiteral("Line of section..."),
                             base + ".PNT"};
  EXPECT_EQ(ReadText(base + ".LOG"), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  // A file that cannot be written ends the export without an error passed on: the protocol
  // closes with the error's lines and is kept.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.PLC")));
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  TStringList failed;
  // A directory stands where blocked.PLC should be written, so opening that file fails. The .LIC
  // file is written before it, which is why both names appear in the protocol.
  EXPECT_NO_THROW(SectionUngenerate3D(*section, graphic->Objects(), attributes.get(), blocked + ".log", failed));
  const QString kept = ReadText(blocked + ".LOG");
  EXPECT_TRUE(kept.contains(QStringLiteral("Coordinates...\r\n") + blocked + ".LIC\r\n" + blocked + ".PLC\r\n"))
      << kept.toStdString();
  EXPECT_FALSE(kept.contains(QStringLiteral("Line of section"))) << kept.toStdString();
  // Six lines are written up to the failing name: summary, rule, blank line, heading and two file
  // names. Anything above that comes from the error.
  EXPECT_GT(failed.Count(), 6) << "the error's lines follow the failing file's name";
  EXPECT_FALSE(QFile::exists(blocked + ".PNT"));

  // With attributes defined: the attribute files, fields 3 to the last, and their protocol.
  attributes->ObjectTypeDescription()->SetDescriptor(QStringLiteral("LTP"));
  // Both tables get the same four fields. PRJID and ID, the first two, are left out of the files,
  // so NAME and DEPTH are what is written.
  for (TGClass_TableStructure* t : {attributes->LineAttributes(), attributes->PolylineAttributes()}) {
    t->FieldDefs()->AddField(QStringLiteral("PRJID"), QStringLiteral("C"), 10, 0);
    t->FieldDefs()->AddField(QStringLiteral("ID"), QStringLiteral("I"), 4, 0);
    t->FieldDefs()->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 20, 0);
    t->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("C"), 8, 0);
  }
  auto* triangle = QuarloDynCast<TGClass_DrawPolyLine>(graphic->Objects()->Element(0));
  // Values are addressed from 0, so 2 is NAME and 3 is DEPTH.
  triangle->Attributes()->GetAttributeRecord()->SetValue(2, QStringLiteral("Sand"));
  triangle->Attributes()->GetAttributeRecord()->SetValue(3, QStringLiteral("1.5"));
  TStringList protocol2;
  EXPECT_EQ(SectionUngenerate3D(*section, graphic->Objects(), attributes.get(), log, protocol2),
            QStringLiteral("0 of 2 lines and 1 of 1 polylines have attributes."));
  EXPECT_EQ(ReadText(base + ".PLA"), QStringLiteral("1\r\nSand\r\n1.5\r\nEND\r\nEND\r\n"));
  // The lines keep their numbers 2 and 3 even without values, which matches them to the entries in
  // the .LIC file.
  EXPECT_EQ(ReadText(base + ".LIA"), QStringLiteral("2\r\n3\r\nEND\r\n")) << "empty records: number lines only";
  EXPECT_TRUE(ReadText(base + ".LOG").contains(QStringLiteral("Attribute...\r\n") + base + ".LIA\r\n" + base + ".PLA"));

  // An empty line writes no point file.
  empty->SaveSectionLineAsUngenerateTin(dir.filePath(QStringLiteral("none.pnt")));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.pnt"))));
}

TEST_F(SectionGeometry, SectionLayerInfoNamesAndItsCollection) {
  TQuarloPtr<TGClass_SectionLayerInfos> infos = TGClass_SectionLayerInfos::CreateRoot();
  EXPECT_EQ(infos->GetUserClassName(), QStringLiteral("Grid layer"));
  // An empty collection answers null, so callers have to check the result.
  EXPECT_EQ(infos->SectionLayerInfo(), nullptr);
  auto* info = AddItemOf<TGClass_SectionLayerInfo>(infos.get());
  // An empty name is replaced by the default text of the current language. It is set again after
  // the switch to German to get the German one.
  info->SetUserClassName(QString());
  EXPECT_EQ(info->GetUserClassName(), QStringLiteral("untitled"));
  UserLanguage = gstr_german;
  info->SetUserClassName(QString());
  EXPECT_EQ(info->SectionLayername(), QStringLiteral("unbenannt"));
  // The language is global, so it is put back before the next checks and tests.
  UserLanguage = gstr_english;
  info->SetUserClassName(QStringLiteral("Sand"));
  EXPECT_EQ(info->GetUserClassName(), QStringLiteral("Sand"));
  EXPECT_NE(info->SignOutLine(), nullptr);
  // With ident 1 the collection returns this entry as its layer info.
  info->SetIdent(1);
  EXPECT_EQ(infos->SectionLayerInfo(), info);
}

}  // namespace

// The elevation correction of an object: a number field adds its value, a text field with a
// dictionary the norm text of the value's code, one without a dictionary its value; an
// unknown code or a field of another kind adds nothing.
TEST(SectionElevation, TheCorrectionFieldAddsItsValueOrItsCodesNorm) {
  RegisterGraphicSectionClasses();
  // The registration root is shared by the whole process and may already exist from another test,
  // so one is created only when there is none.
  TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
  if (!registration) registration = CreateDictionaryRegistrationRoot();
  const QStringList codes{QStringLiteral("UP\tRaised")};
  TGClass_Dictionary* dictionary =
      registration->CreateInMemDic(QStringLiteral("ZKORR"), QStringLiteral("Corrections"), 0, &codes);
  ASSERT_NE(dictionary, nullptr);
  // The norm is written with a decimal comma and still has to count as 1.5: 100 + 1.5 = 101.5.
  dictionary->Codes()->SEARCH_SearchCode(QStringLiteral("UP"), false)->CodeDefs()->DefaultCodeDef()->SetNorm(QStringLiteral("1,5"));
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("BOREHOLE"), {{"GENERAL", 1, {"ZCOORDB:N", "NUM:N", "CODED", "PLAIN", "WHEN:D"}}});
  TGClass_TableStructure* general = object->ObjectTypeDataStructures(1).value(0);
  ASSERT_NE(general, nullptr);
  // This link makes CODED a dictionary field; PLAIN stays without one and adds its text 0.5
  // directly.
  general->FieldDefs()->FindFieldDef(QStringLiteral("CODED"))->SetField_Dic(QStringLiteral("ZKORR"));
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("GENERAL"));
  ASSERT_NE(table, nullptr);
  // The indexes follow the field list above: 0 is ZCOORDB, the base elevation, and 4 is WHEN,
  // whose 3 must not be added.
  objectfixture::AddRow(table, {{0, QStringLiteral("100")}, {1, QStringLiteral("2.25")}, {2, QStringLiteral("UP")},
                                {3, QStringLiteral("0.5")}, {4, QStringLiteral("3")}});
  TQuarloPtr<TGClass_Section> section = TGClass_Section::CreateRoot();
  const struct {
    const char* Field;
    double Expected;
  } cases[] = {{"", 100}, {"NUM", 102.25}, {"CODED", 101.5}, {"PLAIN", 100.5}, {"WHEN", 100}};
  for (const auto& c : cases) {
    section->SectionParams()->SetCalculateAbsoluteVar(QLatin1String(c.Field));
    EXPECT_DOUBLE_EQ(section->GetObjectElevation(object.get()), c.Expected) << c.Field;
  }
  // DOWN is not in the dictionary, so the base elevation of 100 is returned unchanged. CODED has
  // to be chosen again because the loop ended with WHEN.
  table->GetRecord(0)->SetValue(2, QStringLiteral("DOWN"));
  section->SectionParams()->SetCalculateAbsoluteVar(QStringLiteral("CODED"));
  EXPECT_DOUBLE_EQ(section->GetObjectElevation(object.get()), 100) << "an unknown code";
}
