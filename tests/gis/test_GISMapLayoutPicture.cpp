// A page with a map of a shapefile and a GeoTIFF (made by ogr2ogr and gdal_translate), with
// the map layout's site-plan frame, scale bar, north arrow and legend, written through the
// document's own PNG and PDF export: the points' pixels lie where gdaltransform puts their
// coordinates through the map's world file, pdftotext finds the grid labels and the scale
// label. The picture is kept under build/test/pictures/ (and written to
// QUARLO_MAP_LAYOUT_PICTURE when that is set: scripts/pictures makes docs/map-layout.png so).
#include <QFile>
#include <QImage>
#include <QPainter>

#include "base/NumberText.h"
#include "gis/GISClasses.h"
#include "gis/kit/GISKit.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_Symbol.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "tests/gis/GISFixtures.h"
#include "tests/graphics/documents/DocumentTestSupport.h"

namespace doctest {
namespace {

// The element that shows the map: it owns the layout, keeps the map information and draws
// the map into its rectangle.
class TGClass_MapPictureElement : public TGClass_DocElement, public IEGISMapLayoutHost {
  QUARLO_CLASS(TGClass_MapPictureElement, TGClass_DocElement)
  QUARLO_PROPERTIES((Child, 20, Layout, TGClass_EGIS_MapLayout))
 public:
  TADC_EGISMapInfo* LayoutHostMapInfo() override { return &Info; }
  QSize LayoutHostElementSize() override { return QSize(GetBasic()->XWide(), GetBasic()->YWide()); }
  bool CheckDraw(TDeviceContext* DrawDC, TG_Quarlo*, const TWO_System& World, const TQL_DrawOptions&) override {
    auto* painter = dynamic_cast<TPainterDC*>(DrawDC);
    if (!painter || !Map) return true;
    const QRect& r = Info.MapLayoutRect;
    const qint32 l = World.ConWX(r.left()), t = World.ConWY(r.top());
    QRect dest(l, t, World.ConWX(r.left() + r.width()) - l, World.ConWY(r.top() + r.height()) - t);
    const qint32 dpi = qint32(std::lround((World.ConWX(254) - World.ConWX(0))));
    TADCDrawOptions options;
    options.MapInfo = &Info;
    Map->DrawQuarloClass(&painter->Painter(), dpi, dest, dest, &options);
    return true;
  }
  TADC_EGISMapInfo Info;
  TGClass_EGIS_Map* Map = nullptr;

 protected:
  TGClass_MapPictureElement() = default;
};

using MapLayoutPicture = PicturePageTest<TGClass_MapPictureElement, 60560>;

TEST_F(MapLayoutPicture, TheMapAndItsFurnitureInThePngAndThePdf) {
  RegisterGISClasses();
  // The program's brush and pen styles, which the bar segments are filled with.
  InitStdBrushStyles();
  InitStdPenStyles();
  struct TFreeStyles {
    ~TFreeStyles() {
      FreeStdBrushStyles();
      FreeStdPenStyles();
    }
  } freeStyles;
  TGISFixtureFiles files;
  files.Make();
  // A grid in the points' system under them: 40 x 30 cells of 20 m.
  QByteArray asc = "ncols 40\nnrows 30\nxllcorner 3499800\nyllcorner 5499900\ncellsize 20\nNODATA_value -9999\n";
  for (int r = 0; r < 30; ++r) {
    for (int c = 0; c < 40; ++c) asc += QByteArray::number(100 + r + c) + ' ';
    asc += '\n';
  }
  WriteGISFile(files.In("dem.asc"), asc);
  const QString dem = files.In("dem.tif");
  RunGISTool("gdal_translate", {"-of", "GTiff", "-a_srs", "EPSG:31467", files.In("dem.asc"), dem});

  TGISViewer viewer;
  viewer.SetEPSG(31467);
  std::shared_ptr<TGISLayer> grid = TGISLayerPixel::Open(dem, QStringLiteral("Terrain"));
  viewer.Add(grid);
  std::shared_ptr<TGISLayerVector> points = TGISLayerVector::Open(files.Shp, QStringLiteral("Boreholes"));
  points->Look.BrushColor = QColor(0xE0, 0x10, 0x10);
  points->Look.PenColor = QColor(0xE0, 0x10, 0x10);
  points->Look.MarkerSize = -9;
  points->Params.SetValue(QStringLiteral("Legend"), QStringLiteral("Borehole"));
  // The layer's look stands in its parameters, as a map document keeps it.
  points->Params.ReadFrom(points->Look, true);
  viewer.Add(points);
  auto map = TGClass_EGIS_Map::CreateRoot();
  map->SetGISView(&viewer);

  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  auto* e = Add<TGClass_MapPictureElement>(700, 250, 2000, 1600);
  e->Map = map.get();
  TGClass_EGIS_MapLayout* layout = e->Layout();
  e->Info.ConnectLayout(layout);
  e->Info.ConnectMap(map.get());
  layout->Extent()->SetUseUserExtent(true);
  layout->Extent()->SetUserExtent({3499800, 5499900, 3500600, 5500500});
  layout->Extent()->SetRoundStep(200);
  e->Info.RecalcMapLayoutRect(QRect(700, 250, 2000, 1600));
  const QRect mapRect = e->Info.MapLayoutRect;
  const TGIS_Extent shown = e->Info.DisplayExtent();
  ASSERT_EQ(shown, (TGIS_Extent{3499800, 5499800, 3500600, 5500600})) << "rounded to steps of 200";

  // The furniture as elements of the page.
  TGClass_SitePlanFrame* frame = layout->Frames()->AddFrame();
  frame->Grid()->SetGridStep(250);
  frame->SetOffsetX(40);
  frame->SetOffsetY(40);
  frame->GridText()->Font()->SetFontSize(7);
  TSitePlanFrameArea area;
  area.MinRE = shown.XMin, area.MaxRE = shown.XMax, area.MinHE = shown.YMin, area.MaxHE = shown.YMax;
  area.MapScale = e->Info.MapScale();
  area.MapXPos = mapRect.left(), area.MapYPos = mapRect.top();
  area.MapWidth = mapRect.width(), area.MapHeight = mapRect.height();
  frame->GetElementList(graphic.get(), Tree(), 1, area);
  TGClass_EGIS_MapScaleBar* bar = layout->ScaleBar();
  bar->SetDrawScaleBar(true);
  bar->SetX1(qint16(mapRect.left() + 60));
  bar->SetY1(qint16(mapRect.top() + mapRect.height() - 120));
  bar->ScaleBarParams()->ScaleBarText()->Font()->SetFontSize(8);
  bar->GetElementList(graphic.get(), Tree(), 1, shown.XMin, shown.XMax, mapRect.width(),
                      qint32(Round(0.2 * mapRect.width())), map->GetMapUnits());
  // As the map's drawing does it: the legend's place (and so its pictures' size) first, then
  // the legend of the shown layers.
  TQuarloEGISLegend legend;
  const QRect legendRect(150, 250, 490, 600);
  layout->Legend()->ConnectCurrentLegend(&legend, legendRect);
  viewer.SetViewSize(mapRect.width(), mapRect.height());
  viewer.SetVisibleExtent(shown);
  legend.RebuildLegend(viewer);
  layout->Legend()->GetElementList(graphic.get(), Tree(), 1);
  TGClass_EGIS_MapNorthArrow* arrow = layout->NorthArrow();
  auto symbol = TGClass_GraphicSymbol::CreateRoot();
  symbol->SymbolDefs()->SetIndex(129);
  symbol->SymbolDefs()->SetSymbolAngle(quint16(arrow->SymbolAngle()));
  graphic->OBJECTS_AddSymbol(Tree(), 700 + arrow->X1(), 250 + arrow->Y1(), arrow->Width(), arrow->Height(), 1,
                             symbol.get());

  const QString png = Path(QStringLiteral("map-layout.png"));
  const QString pdf = Path(QStringLiteral("map-layout.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("map-layout.png"), "QUARLO_MAP_LAYOUT_PICTURE", TestPictureFolder());

  // The map's world file in the pixels of the PNG; gdaltransform -i turns the points'
  // coordinates into pixels through it.
  const double toPixels = double(image.width()) / 2970;
  const double px = mapRect.left() * toPixels, py = mapRect.top() * toPixels;
  const double sx = (shown.XMax - shown.XMin) / (mapRect.width() * toPixels);
  const double sy = (shown.YMax - shown.YMin) / (mapRect.height() * toPixels);
  const QString world = QStringLiteral("%1\n0\n0\n%2\n%3\n%4\n")
                            .arg(sx, 0, 'g', 17)
                            .arg(-sy, 0, 'g', 17)
                            .arg(shown.XMin - px * sx + sx / 2, 0, 'g', 17)
                            .arg(shown.YMax + py * sy - sy / 2, 0, 'g', 17);
  const QString georef = Path(QStringLiteral("georef.png"));
  QFile::copy(png, georef);
  WriteGISFile(Path(QStringLiteral("georef.pgw")), world.toLatin1());
  QProcess t;
  t.start(QStringLiteral("gdaltransform"), {QStringLiteral("-i"), georef});
  ASSERT_TRUE(t.waitForStarted());
  QByteArray coords;
  for (const TGISShape& s : points->Shapes) {
    const QPointF p = s.Parts.at(0).at(0);
    if (p.x() < shown.XMin || p.x() > shown.XMax || p.y() < shown.YMin || p.y() > shown.YMax) continue;
    coords += QByteArray::number(p.x(), 'f', 3) + ' ' + QByteArray::number(p.y(), 'f', 3) + '\n';
  }
  t.write(coords);
  t.closeWriteChannel();
  ASSERT_TRUE(t.waitForFinished(30000));
  const QStringList rows = QString::fromLatin1(t.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 4);
  for (const QString& row : rows) {
    const QStringList f = row.simplified().split(u' ');
    // Beside the centre: a grid line may cross a point's centre.
    const int x = int(f.at(0).toDouble()) + 2, y = int(f.at(1).toDouble()) + 2;
    const QColor c = image.pixelColor(x, y);
    EXPECT_GT(c.red(), 180) << row.toStdString();
    EXPECT_LT(c.green(), 80) << row.toStdString();
  }

  // The legend's entry shows the boreholes' red marker beside its caption.
  {
    const QRect box(int(legendRect.left() * toPixels), int(legendRect.top() * toPixels),
                     int(legendRect.width() * toPixels), int(legendRect.height() * toPixels));
    int red = 0;
    for (int y = box.top(); y <= box.bottom() && y < image.height(); ++y)
      for (int x = box.left(); x <= box.right() && x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++red;
      }
    EXPECT_GT(red, 4) << "no marker in the legend";
  }

  // The first segment of the scale bar is black, the second white.
  const int barY = int((bar->Y1() + 10) * toPixels), g0 = int((bar->X1() + 10) * toPixels);
  EXPECT_LT(image.pixelColor(g0, barY).lightness(), 40);

  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* label : {"3500000", "3500250", "3500500", "5500000", "5500250", "5500500", "Boreholes", "Borehole"})
    EXPECT_TRUE(text.contains(QLatin1String(label))) << label;
  const double u = (shown.XMax - shown.XMin) / mapRect.width();
  const double T = RoundToLeadingDigit(Round(0.2 * mapRect.width()) * u / 5) * 5;
  EXPECT_TRUE(text.contains(FloatToStrGeneral(T) + QStringLiteral("m"))) << text.toStdString();
}

}  // namespace
}  // namespace doctest
