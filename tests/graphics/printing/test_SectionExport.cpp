// The cross-section export: section graphics named by the shapes of a line layer become
// polygons in world coordinates, 2D (chosen coordinates, scaled, overlaps removed or kept)
// or 3D; the polygon layer is saved as a shape file and a DXF file and read back by ogrinfo.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <random>

#include "graphics/documents/DocumentTestSupport.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/printing/GraphicPrintingClasses.h"
#include "graphics/printing/TG_EGIS_ExportCrossSection3d.h"
#include "graphics/printing/TG_SectionExportSources.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "graphics/sections/TG_Section.h"
#include "support/TestPictureFolder.h"
#include "support/ToolRun.h"

namespace doctest {
namespace {

// The line layer of the test: one shape per document id with its selection.
class TTestLines : public IQuarloSectionLineLayer {
 public:
  qint32 ShapeCount() const override { return qint32(Ids.size()); }
  // For an index past the end value gives false here and 0 in ShapeDocumentID, so a Selected list
  // shorter than Ids reads as not selected.
  bool ShapeIsSelected(qint32 AIndex) const override { return Selected.value(AIndex); }
  qint32 ShapeDocumentID(qint32 AIndex) const override { return Ids.value(AIndex); }
  qint32 EPSG() const override { return 25832; }
  QString Caption() const override { return QStringLiteral("/data/maps/lines.shp"); }
  QString DisplayName() const override { return QStringLiteral("lines"); }
  QList<qint32> Ids;
  QList<bool> Selected;
};

// The documents of the test: graphics by id; an id without graphic has no document.
class TTestDocuments : public IQuarloSectionDocuments {
 public:
  bool PrepareSectionFile(qint32 ADocumentID, QString& AFileName) override {
    if (!Graphics.contains(ADocumentID)) return false;
    AFileName = Files.value(ADocumentID);
    return true;
  }
  TGClass_Graphic* PrepareSectionGraphic(qint32 ADocumentID) override {
    // Prepared and Released are counted so that a test can check that prepared graphics are given
    // back, also when they hold no polygons.
    ++Prepared;
    return Graphics.value(ADocumentID);
  }
  void UnPrepareSectionGraphic(qint32) override { ++Released; }
  QHash<qint32, TGClass_Graphic*> Graphics;
  QHash<qint32, QString> Files;
  int Prepared = 0, Released = 0;
};

// A null string means that the tool was not found; the tests check it with isNull and skip instead
// of failing.
QString RunTool(const QString& program, const QStringList& args) {
  const TToolRun run = RunTestTool(program, args);
  if (!run.Found) return QString();
  return QString::fromUtf8(run.Out);
}

class SectionExport : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterGraphicPrintingClasses();
    exporter = TGClass_EGIS_ExportCrossSection3d::CreateRoot();
    // The exporter gets plain pointers to two members of this fixture. They are declared before it
    // and so are destroyed after it.
    exporter->SetSectionSources(&lines, &documents);
  }
  // A section graphic of a straight line from (1000, 5000) to (1100, 5000) with the polygons
  // (drawing x = distance x 100, drawing y = elevation x 100).
  TGClass_Graphic* Section(qint32 id, const QList<QList<QPoint>>& polys, bool closed = true) {
    auto g = TGClass_Graphic::CreateRoot();
    TGClass_Section* s = g->MasterCrossNeed();
    s->SectionPoints()->AddPoint(1000, 5000, 0, 0, QString(), -1);
    s->SectionPoints()->AddPoint(1100, 5000, 0, 0, QString(), -1);
    int n = 0;
    for (const QList<QPoint>& pts : polys) {
      auto* p = AddItemOf<TGClass_DrawPolyLine>(g->GetGraphicObjects());
      p->GetBasic()->SetLayer(1);
      p->GetBasic()->SetElementName(QStringLiteral("P%1").arg(++n));
      for (const QPoint& q : pts) p->PolyPoints()->AddSimplePoint(q);
      // The back colour of the outline's sign is what makes a polyline a polygon to the export.
      // With closed false it is left out, and even three points that could form a triangle are
      // counted as a line.
      if (closed) p->SignOutLine()->Sign()->Colors()->SetBackColor(0x80FF80);
    }
    documents.Graphics[id] = g.get();
    // Each call adds another shape to the line layer, so a test that wants to look at a new
    // section alone clears Ids and Selected first; the graphics of earlier ids may stay, as no
    // shape names them then.
    lines.Ids << id;
    lines.Selected << true;
    // kept owns the graphics while documents holds plain pointers. These stay valid when the
    // vector grows, because just the smart pointers move.
    kept.push_back(std::move(g));
    return kept.back().get();
  }
  TTestLines lines;
  TTestDocuments documents;
  TQuarloPtr<TGClass_EGIS_ExportCrossSection3d> exporter;
  std::vector<TQuarloPtr<TGClass_Graphic>> kept;
};

TEST_F(SectionExport, DefaultsTextsAndSuggestions) {
  EXPECT_EQ(exporter->ExportOption(), teo_ExportSelected);
  EXPECT_EQ(exporter->SplitMode(), psm_Difference);
  EXPECT_TRUE(exporter->IgnoreRasterPolygons());
  const TGClass_EGIS_ExportOption2D3D* o = exporter->ExportOption2D3D();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Dimension(), ed_2D);
  EXPECT_EQ(o->SourceX(), useX);
  EXPECT_EQ(o->SourceY(), useZ);
  EXPECT_DOUBLE_EQ(o->FactorY(), -1);
  EXPECT_EQ(exporter->GetUserClassName(), QStringLiteral("Export coss-section"));
  EXPECT_EQ(exporter->GetSaveDataDescription(), QStringLiteral("Save polygons..."));
  TFileSuggestions s;
  exporter->GetSuggestionSaveFileNames(s);
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s[0]->FileName, QStringLiteral("lines_polygons"));
  EXPECT_EQ(s[0]->FileFilter, QStringLiteral("Shape (*.shp;)|*.shp"));
  EXPECT_EQ(s[1]->FileFilter, QStringLiteral("DXF-File (*.dxf)|*.DXF"));
}

TEST_F(SectionExport, NoSelectedLineExportsNothingAndOpenLinesAreNotOffered) {
  Section(7, {{{0, 0}, {5000, -200}, {10000, 0}}});
  lines.Selected = {false};
  EXPECT_EQ(exporter->CanExecuteHint(), QStringLiteral("No line of section is selected"));
  exporter->Execute();
  EXPECT_EQ(exporter->FCounter_Poly, 0);
  // An unselected line is passed over before its graphic is prepared, so the run costs no document
  // access.
  EXPECT_EQ(documents.Prepared, 0);
  EXPECT_FALSE(exporter->CanSaveData());
  exporter->SetExportOption(teo_ExportAll);
  EXPECT_EQ(exporter->CanExecuteHint(), QString());

  // A graphic of open polylines only.
  lines.Ids.clear(), lines.Selected.clear();
  Section(8, {{{0, 0}, {5000, -200}}, {{0, -100}, {9000, -100}, {100, -300}}}, false);
  exporter->Execute();
  EXPECT_EQ(exporter->FCounter_Poly, 0);
  EXPECT_EQ(exporter->FCounter_Line, 2);
  EXPECT_FALSE(exporter->CanSaveData());
  EXPECT_EQ(documents.Released, documents.Prepared);

  // An id without a document is skipped; a prepared file that is missing stops the run.
  lines.Ids << 99, lines.Selected << true;
  exporter->Execute();
  // The earlier run counted 2 as well, so the counters start at zero with each run, and the line
  // with id 99 adds nothing.
  EXPECT_EQ(exporter->FCounter_Line, 2);
  Section(9, {{{0, 0}, {5000, -200}, {10000, 0}}});
  documents.Files[9] = Path(QStringLiteral("gone.qgf"));
  try {
    exporter->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("gone.qgf"))) << e.Message().toStdString();
  }
}

TEST_F(SectionExport, PolygonsKeepEveryPointAndOverlapsAreRemovedIn2DOnly) {
  // A triangle: three converted points give a closed ring of three corners (not two).
  Section(1, {{{0, 0}, {5000, -1000}, {10000, 0}}});
  exporter->Execute();
  ASSERT_EQ(exporter->FCounter_Poly, 1);
  ASSERT_TRUE(exporter->CanSaveData());
  QList<TSectionPolygonShape> shapes = exporter->SectionPolygons()->Shapes();
  ASSERT_EQ(shapes.size(), 1);
  ASSERT_EQ(shapes[0].Rings.size(), 1);
  // A ring repeats its first point at the end: three corners give 4 points.
  EXPECT_EQ(shapes[0].Rings[0].size(), 4);
  // The corner (5000, -1000) is 50 m along the line and 10 m down: x = 1000 + 50 = 1050, y = -1 x
  // -10 = 10.
  EXPECT_EQ(shapes[0].Rings[0][1], QPointF(1050, 10)) << "x = NX, y = -NZ";
  EXPECT_EQ(shapes[0].Element, QStringLiteral("P1"));

  // Two overlapping squares: the first loses what the second covers in 2D with difference.
  lines.Ids.clear(), lines.Selected.clear();
  Section(2, {{{0, 0}, {4000, 0}, {4000, -400}, {0, -400}}, {{2000, -200}, {6000, -200}, {6000, -600}, {2000, -600}}});
  // The shoelace formula over neighbouring points. It has no step from the last point back to the
  // first and so depends on closed rings; abs makes the direction of the ring irrelevant.
  auto area = [](const QPolygonF& r) {
    double a = 0;
    for (int i = 0; i + 1 < r.size(); ++i) a += r[i].x() * r[i + 1].y() - r[i + 1].x() * r[i].y();
    return std::abs(a) / 2;
  };
  exporter->Execute();
  shapes = exporter->SectionPolygons()->Shapes();
  ASSERT_EQ(shapes.size(), 2);
  // The two share 20 to 40 m along the line and depth 2 to 4, which is 20 x 2 = 40. The later
  // polygon lies on top and keeps its area; the earlier one gives way.
  EXPECT_NEAR(area(shapes[0].Rings[0]), 160 - 40, 1e-9) << "40 m x 4 m less the 20 m x 2 m the second covers";
  EXPECT_NEAR(area(shapes[1].Rings[0]), 160, 1e-9);
  exporter->SetSplitMode(psm_Keep);
  exporter->Execute();
  shapes = exporter->SectionPolygons()->Shapes();
  ASSERT_EQ(shapes.size(), 2);
  EXPECT_NEAR(area(shapes[0].Rings[0]), 160, 1e-9) << "kept";
  // In 3D the polygons stand in the vertical plane of the line: X, Y 5000 and the elevation.
  exporter->SetSplitMode(psm_Difference);
  exporter->ExportOption2D3D()->SetDimension(ed_3D);
  exporter->Execute();
  shapes = exporter->SectionPolygons()->Shapes();
  ASSERT_EQ(shapes.size(), 2);
  // Four corners and the closing point. With the overlap cut out it would be an L of six corners,
  // so 7 points.
  EXPECT_EQ(shapes[0].Rings[0].size(), 5) << "kept";
  // The corner (4000, 0) lies 40 m along the line: X = 1000 + 40, and Y is the 5000 of the line.
  // The elevation is not part of the ring's points.
  EXPECT_EQ(shapes[0].Rings[0][1], QPointF(1040, 5000));

  // Raster-filled polygons are skipped while ignored.
  exporter->ExportOption2D3D()->SetDimension(ed_2D);
  TGClass_Graphic* g = documents.Graphics[2];
  // The graphic itself is changed after earlier exports, so this also requires that Execute reads
  // the graphic anew.
  QuarloDynCast<TGClass_DrawPolyLine>(g->GetGraphicObjects()->Element(0))->SignOutLine()->SetBrushSign(2, 0);
  exporter->Execute();
  EXPECT_EQ(exporter->FCounter_Poly, 1);
  exporter->SetIgnoreRasterPolygons(false);
  exporter->Execute();
  EXPECT_EQ(exporter->FCounter_Poly, 2);
}

// Many overlapping polygons (more than one pass of the overlap removal takes at once):
// the pieces left with difference, each drawn in its polygon's colour, give the picture of
// all polygons drawn in their order, later over earlier; wholly covered ones are gone.
TEST_F(SectionExport, OverlapsOfManyPolygonsLeaveWhatTheDrawingOrderShows) {
  // The seed is fixed, but the standard leaves the method of uniform_int_distribution to the
  // library, so the rectangles can differ between platforms. The checks therefore compare two
  // exports and expect no fixed picture.
  std::mt19937 random(144);
  std::uniform_int_distribution<int> x(0, 90), w(2, 30), y(0, 36), h(1, 8);
  QList<QList<QPoint>> rects;
  for (int i = 0; i < 600; ++i) {
    // The ranges keep every rectangle non-empty and inside 100 by 40: x0 is at most 90 and the
    // width at least 2, y0 at most 36 and the height at least 1.
    const int x0 = x(random), x1 = std::min(100, x0 + w(random)), y0 = y(random), y1 = std::min(40, y0 + h(random));
    rects << QList<QPoint>{{x0 * 100, -y0 * 100}, {x1 * 100, -y0 * 100}, {x1 * 100, -y1 * 100}, {x0 * 100, -y1 * 100}};
  }
  Section(3, rects);
  // World x 1000 to 1100, y 0 to 40, four pixels a metre; each polygon's colour is its number.
  auto draw = [](const QList<TSectionPolygonShape>& AShapes) {
    QImage image(400, 160, QImage::Format_RGB32);
    // Black is the background and stands for no polygon; the numbering starts at P1, so no polygon
    // is drawn in colour 0.
    image.fill(0);
    QPainter p(&image);
    // An outline would spill into the neighbour's pixels. With no pen and corners on whole metres,
    // which are four pixels apart, edges fall between pixels and the two pictures can be compared
    // exactly.
    p.setPen(Qt::NoPen);
    for (const TSectionPolygonShape& s : AShapes) {
      QPainterPath path;
      // With the odd-even rule an inner ring becomes a hole, as when a small later polygon lies
      // inside a larger one.
      path.setFillRule(Qt::OddEvenFill);
      for (const QPolygonF& ring : s.Rings) {
        QPolygonF r;
        for (const QPointF& q : ring) r << QPointF((q.x() - 1000) * 4, q.y() * 4);
        path.addPolygon(r);
        path.closeSubpath();
      }
      p.setBrush(QColor(QRgb(s.Element.mid(1).toUInt())));
      p.drawPath(path);
    }
    return image;
  };
  exporter->SetSplitMode(psm_Keep);
  exporter->Execute();
  const QList<TSectionPolygonShape> all = exporter->SectionPolygons()->Shapes();
  ASSERT_EQ(all.size(), 600);
  const QImage expected = draw(all);
  exporter->SetSplitMode(psm_Difference);
  exporter->Execute();
  const QList<TSectionPolygonShape> pieces = exporter->SectionPolygons()->Shapes();
  const QImage got = draw(pieces);
  QSet<QRgb> shown;
  int differing = 0;
  for (int py = 0; py < expected.height(); ++py)
    for (int px = 0; px < expected.width(); ++px) {
      differing += expected.pixel(px, py) != got.pixel(px, py);
      // The mask takes off the alpha byte. The set ends up with one colour per polygon of which at
      // least one pixel is seen.
      if (qRgb(0, 0, 0) != expected.pixel(px, py)) shown.insert(expected.pixel(px, py) & 0xFFFFFF);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_LT(pieces.size(), 600) << "wholly covered polygons leave the layer";
  // A polygon cut into separate parts must therefore stay one shape with several rings; a shape
  // per part would give more pieces than colours.
  EXPECT_EQ(qsizetype(pieces.size()), shown.size()) << "one piece for each polygon still seen";
  EXPECT_EQ(exporter->FCounter_Poly, pieces.size());
}

TEST_F(SectionExport, SavedShapeAndDXFReadBackWithOgrinfo) {
  Section(1, {{{0, 0}, {4000, 0}, {4000, -400}, {0, -400}}, {{6000, -100}, {9000, -100}, {9000, -900}}});
  lines.Ids << 99, lines.Selected << true;
  exporter->Execute();
  ASSERT_EQ(exporter->FCounter_Poly, 2);
  QImage img(400, 200, QImage::Format_RGB32);
  {
    QPainter painter(&img);
    exporter->DrawPreview(painter, img.rect());
  }
  QDir().mkpath(TestPictureFolder());
  EXPECT_TRUE(img.save(TestPictureFolder() + QStringLiteral("/section-export-preview.png")));
  EXPECT_NE(img.pixelColor(100, 110), QColor(Qt::white)) << "the first polygon is drawn";

  const QString shp = Path(QStringLiteral("out_polygons.shp"));
  const QString dxf = Path(QStringLiteral("out_polygons.dxf"));
  exporter->SaveData(shp);
  exporter->SaveData(dxf);
  // The extension picks the format, and an unknown one is refused without leaving a file behind.
  EXPECT_THROW(exporter->SaveData(Path(QStringLiteral("out.txt"))), EQuarloError);
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.txt"))));
  EXPECT_TRUE(QFile::exists(Path(QStringLiteral("out_polygons.dbf"))));
  const QString info = RunTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-ro"), shp});
  // The skip comes after the checks that need no tool, so these count also where ogrinfo is
  // missing.
  if (info.isNull()) GTEST_SKIP() << "ogrinfo is not installed";
  EXPECT_TRUE(info.contains(QStringLiteral("Feature Count: 2"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Layer: String (254.0)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Element (String) = P2"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("EPSG\",25832")) || info.contains(QStringLiteral("ETRS89 / UTM zone 32N")))
      << info.toStdString();
  // The ring runs clockwise, as shape files store outer rings, and so opposite to the points of
  // the drawing, which go from (1000 0) to (1040 0) first.
  EXPECT_TRUE(info.contains(QStringLiteral("POLYGON ((1000 0,1000 4,1040 4,1040 0,1000 0))"))) << info.toStdString();
  const QString dxfInfo = RunTool(QStringLiteral("ogrinfo"), {QStringLiteral("-al"), QStringLiteral("-ro"), dxf});
  EXPECT_TRUE(dxfInfo.contains(QStringLiteral("Feature Count: 2"))) << dxfInfo.toStdString();
  EXPECT_TRUE(dxfInfo.contains(QStringLiteral("Layer (String) = "))) << dxfInfo.toStdString();
}

// In 3D the preview shows the polygons in an oblique view: a polygon of a line further north
// lies higher and further right than one of a line further south, drawn behind it. The
// saved picture is read back by ImageMagick.
TEST_F(SectionExport, ThePreviewShowsThe3DPolygonsInAnObliqueView) {
  Section(1, {{{0, 0}, {4000, 0}, {4000, -1000}, {0, -1000}}});
  TGClass_Graphic* north = Section(2, {{{0, 0}, {4000, 0}, {4000, -1000}, {0, -1000}}});
  // Both points move, so the whole line lies 60 m north of the first one, parallel to it. This has
  // to come before Execute, which turns the line into world coordinates.
  for (qsizetype i = 0; i < north->GetMasterCross()->SectionPoints()->Count(); ++i)
    north->GetMasterCross()->SectionPoints()->Point(i)->SetYCoord(5060);
  exporter->ExportOption2D3D()->SetDimension(ed_3D);
  exporter->Execute();
  ASSERT_EQ(exporter->FCounter_Poly, 2);
  const QList<TSectionPolygonShape> shapes = exporter->SectionPolygons()->Shapes();
  ASSERT_EQ(shapes.size(), 2);
  ASSERT_EQ(shapes[1].RingElevations.size(), 1);
  // Rings hold X and Y, the elevations run alongside in a list of their own; equal indexes belong
  // to the same point, so the lengths must agree.
  EXPECT_EQ(shapes[1].RingElevations[0].size(), shapes[1].Rings[0].size()) << "each point keeps its elevation";

  QImage img(480, 320, QImage::Format_RGB32);
  {
    QPainter painter(&img);
    exporter->DrawPreview(painter, img.rect());
  }
  QDir().mkpath(TestPictureFolder());
  const QString file = TestPictureFolder() + QStringLiteral("/section-export-preview-3d.png");
  // PNG is lossless, so the fills can be found again by their exact colours.
  ASSERT_TRUE(img.save(file));
  // Where each fill lies in the saved picture.
  const QImage back(file);
  const QColor south(0xE0, 0xC0, 0x80), northern(0x90, 0xC0, 0xE0);
  // The mean position of the pixels with exactly this colour; blended edge pixels do not match.
  // Without a hit the result is (-1, -1), which the checks for x >= 0 below catch.
  const auto centre = [&](const QColor& c) {
    QPointF sum;
    int n = 0;
    for (int y = 0; y < back.height(); ++y)
      for (int x = 0; x < back.width(); ++x)
        if (back.pixelColor(x, y) == c) sum += QPointF(x, y), ++n;
    return n ? sum / n : QPointF(-1, -1);
  };
  const QPointF s = centre(south), n = centre(northern);
  ASSERT_GE(s.x(), 0) << "the southern polygon is seen";
  ASSERT_GE(n.x(), 0) << "the northern polygon is seen";
  EXPECT_GT(n.x(), s.x() + 20) << "north recedes to the right";
  // Image rows count downwards, so further up means a smaller y.
  EXPECT_LT(n.y(), s.y() - 10) << "and up";
  const QString histogram = RunTool(QStringLiteral("convert"), {file, QStringLiteral("-format"), QStringLiteral("%c"),
                                                                QStringLiteral("histogram:info:-")});
  if (histogram.isNull()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_TRUE(histogram.contains(QStringLiteral("#E0C080"), Qt::CaseInsensitive)) << histogram.toStdString();
  EXPECT_TRUE(histogram.contains(QStringLiteral("#90C0E0"), Qt::CaseInsensitive)) << histogram.toStdString();
}

// Opened on a map layer without other sources, the export reads that layer: its selected
// shapes, their "ADC_ID" and its file; the documents are those of the map's database (none
// here, so nothing is exported).
TEST(SectionExportOnAMap, TheSourceLayerOfTheMapIsTheLineLayer) {
  RegisterGraphicPrintingClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
  // The layer shares this object with the test, so a selection changed further down is seen by the
  // exporter without another MapPreview_InitByLayer.
  auto vector = std::make_shared<TGISLayerVector>();
  vector->Path = QStringLiteral("/data/maps/section lines.shp");
  vector->EPSG = 31467;
  vector->Fields = {{QStringLiteral("ADC_ID"), TGISFieldType::Number, 0, 0}};
  for (const auto& [id, selected] : {std::pair{7, false}, {8, true}}) {
    TGISShape shape;
    shape.ShapeType = TGISShapeType::Arc;
    shape.Parts = {{QPointF(0, 0), QPointF(10, 0)}};
    shape.Values = {QVariant(id)};
    shape.IsSelected = selected;
    vector->Shapes << shape;
  }
  auto* layer = AddItemOf<TGClass_EGIS_LayerElementar>(map->EGIS_Layers());
  layer->SetKitLayer(vector);
  layer->SetDisplayName(QStringLiteral("Lines"));
  TQuarloPtr<TGClass_EGIS_ExportCrossSection3d> exporter = TGClass_EGIS_ExportCrossSection3d::CreateRoot();
  EXPECT_FALSE(exporter->CanExecute()) << "no layer yet";
  exporter->MapPreview_InitByLayer(layer);
  EXPECT_TRUE(exporter->CanExecute()) << "a selected line";
  vector->Shapes[1].IsSelected = false;
  EXPECT_EQ(exporter->CanExecuteHint(), ResStr(QX_ExportCrossSectionNoLine));
  vector->Shapes[1].IsSelected = true;
  TFileSuggestions names;
  exporter->GetSuggestionSaveFileNames(names);
  ASSERT_FALSE(names.isEmpty());
  // The name comes from the file name in Path without its extension, not from the display name
  // Lines.
  EXPECT_EQ(names[0]->FileName, QStringLiteral("section lines_polygons"));
  TMapSectionLineLayer lines(layer);
  EXPECT_EQ(lines.ShapeCount(), 2);
  EXPECT_EQ(lines.ShapeDocumentID(0), 7);
  EXPECT_EQ(lines.ShapeDocumentID(1), 8);
  // Index 2 is past the last shape and gives 0 instead of an error.
  EXPECT_EQ(lines.ShapeDocumentID(2), 0);
  EXPECT_EQ(lines.EPSG(), 31467);
  EXPECT_EQ(lines.DisplayName(), QStringLiteral("Lines"));
  exporter->Execute();
  // The shape with id 8 is selected but has no document, so the run ends without polygons. The
  // polygon layer is created all the same.
  EXPECT_EQ(exporter->FCounter_Poly, 0);
  ASSERT_NE(exporter->SectionPolygons(), nullptr);
  EXPECT_EQ(exporter->SectionPolygons()->EPSG(), 31467) << "the polygons get the line layer's system";
  EXPECT_FALSE(exporter->CanSaveData());
}

}  // namespace
}  // namespace doctest
