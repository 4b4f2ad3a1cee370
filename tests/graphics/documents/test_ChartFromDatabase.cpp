// A Piper diagram of two measuring points filled by the chart's own picture pass: the
// measurement-data engine loads the ion analyses of each frame object, the Piper builder
// computes the points and the legend element linked to the chart names each series. Read back
// from the document's own PNG (ImageMagick finds each series' colour at its computed points)
// and PDF (pdftotext finds each series' legend text). The picture is kept under
// build/test/pictures/ (and written to QUARLO_CHART_DATABASE_PICTURE when that is set:
// scripts/pictures makes docs/chart-from-database.png so).
#include <QImage>
#include <QStandardPaths>

#include "DocumentTestSupport.h"
#include "graphics/charts/MesdataTestSupport.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "measurements/TG_MeasurementDataType.h"
#include "project/TG_Database.h"
#include "support/TestPictureFolder.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_TableStructure.h"

namespace doctest {
namespace {

// The analyses (mg/l) of the two measuring points: Ca, Mg, Na, K, HCO3, SO4, Cl.
const QStringList kIons{QStringLiteral("CA"),   QStringLiteral("MG"),  QStringLiteral("NA"), QStringLiteral("K"),
                        QStringLiteral("HCO3"), QStringLiteral("SO4"), QStringLiteral("CL")};
struct TPoint {
  const char* Invid;
  const char* Legend;
  TColorRef Color;
  QList<QList<double>> Analyses;
};
const TPoint kPoints[] = {
    {"DEMO01000001F1", "Spring Nord", 0x0000D0, {{120, 12, 10, 2, 366, 48, 18}, {110, 15, 12, 2, 340, 60, 20}}},
    {"DEMO01000002F1", "Well Sued", 0xD00000, {{20, 8, 230, 10, 150, 40, 320}, {25, 10, 210, 9, 170, 55, 290}}}};

using TWellObject = mesdatatest::TFilterObject;

// The frame of the two measuring points; the database's loader gives their analyses.
class TTwoPointFrame : public IQuarloChartDataFrame {
 public:
  TTwoPointFrame() {
    Engine = TGClass_MesdataInvidList::CreateRoot();
    mesdatatest::AddNumericDataType(*Engine->MesDescription(), QStringLiteral("WAS"), kIons);
    Database = TGClass_Database::CreateRoot();
    Database->MeasurementDescription()->AssignClass(Engine->MesDescription());
    Engine->OnFindDatabase = [this](const QString&) { return Database.get(); };
    Engine->OnLoadDataType = [](TGClass_Database&, TGClass_DBData_DataType& AHolder, const TGClass_MeasurementDataType&,
                                const QStringList& AINVIDs, const QString&) {
      for (const QString& invid : AINVIDs)
        for (const TPoint& p : kPoints) {
          if (invid != QLatin1String(p.Invid)) continue;
          int day = 1;
          for (const QList<double>& a : p.Analyses) {
            TGClass_Record* r = AHolder.LoadedDataTypeTable()->AppendRecord();
            r->SetValue(0, invid);
            r->SetValue(4, QStringLiteral("%1.05.2024").arg(day++, 2, 10, QChar(u'0')));
            for (int i = 0; i < a.size(); ++i) r->SetValueReal(8 + i, a[i], 3);
          }
        }
    };
    for (const TPoint& p : kPoints) Objects.push_back(std::make_unique<TWellObject>(QLatin1String(p.Invid)));
  }
  TGClass_MesdataInvidList* ChartMesData() override { return Engine.get(); }
  qint32 ChartObjectCount() override { return qint32(Objects.size()); }
  IMesdataObject* ChartObject(qint32 AIndex) override {
    return AIndex >= 0 && AIndex < qint32(Objects.size()) ? Objects[size_t(AIndex)].get() : nullptr;
  }
  QString ChartObjectName(qint32 AIndex) override { return QLatin1String(kPoints[AIndex].Legend); }
  QString ChartDatabaseName() override { return QStringLiteral("DEMO"); }
  QStringList ChartINVIDList(qint32 AIndex, qint32 AINVIDType, const QString&, const QString&, bool) override {
    return AINVIDType == 8 && ChartObject(AIndex) ? QStringList{QLatin1String(kPoints[AIndex].Invid)} : QStringList();
  }
  IMesdataQueryResult* ChartFrameQuery(qint32, const QString&) override { return nullptr; }
  TQuarloPtr<TGClass_MesdataInvidList> Engine;
  TQuarloPtr<TGClass_Database> Database;
  std::vector<std::unique_ptr<TWellObject>> Objects;
};

using ChartFromDatabase = ChartPictureTest;

TEST_F(ChartFromDatabase, PiperOfTwoMeasuringPointsThroughThePicturePass) {
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2970);
  page->SetPageSizeY(2100);
  // The chart and its legend in one group: a legend finds its source among the group's members.
  auto* group = Add<TGClass_GraphicGroup>(0, 0, 2970, 2100);
  auto* e = Add<TGClass_DrawQXChart>(100, 100, 2200, 1900, 0, group->GetGroupObjects());
  e->GetBasic()->SetElementName(QStringLiteral("Piper"));
  TGClass_QXChart* chart = e->QXChart();
  chart->SetChartType(qxtPiper);
  auto* fe = QuarloDynCast<TGClass_DiagParam>(chart->PiperChart()->Params()->CollectionClassItemByName(QStringLiteral("Fe"), true));
  ASSERT_NE(fe, nullptr);
  fe->SetParameterName(QString());
  e->QXChartParams()->ChartTemplate()->Parameters()->Font()->SetFontSize(12);
  e->QXChartParams()->ChartTemplate()->Labels()->Font()->SetFontSize(9);
  TTwoPointFrame frame;
  e->SetChartDataFrame(&frame);
  QList<TGClass_QXChartSerie*> series;
  for (int i = 0; i < 2; ++i) {
    TGClass_QXChartSerie* s = e->QXChartParams()->Series()->AddSerie(QLatin1String(kPoints[i].Legend));
    // The legend lists a series by its first legend line.
    s->LegendMacros()->AddLabel(QLatin1String(kPoints[i].Legend));
    s->DataSource()->SetMFrameObjIndex(quint16(i + 1));
    s->Symbol()->SetXWide(60);
    s->Symbol()->SetYWide(60);
    s->Symbol()->Symbol()->SignOutLine()->SetSolidSingleColor(kPoints[i].Color);
    series << s;
  }
  auto* legend = Add<TGClass_DrawGraphicLegend>(2350, 150, 550, 400, 0, group->GetGroupObjects());
  legend->Options()->SetSourceElementName(QStringLiteral("Piper"));

  e->CreateElementPictures();
  for (int i = 0; i < 2; ++i) ASSERT_EQ(series[i]->Pictures()->RecordCount(), 2) << kPoints[i].Legend;
  EXPECT_TRUE(e->PictureProblems.isEmpty()) << e->PictureProblems.toStdString();
  e->CalcDraw();
  legend->CalcDraw();

  const QString png = Path(QStringLiteral("chart-from-database.png"));
  const QString pdf = Path(QStringLiteral("chart-from-database.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("chart-from-database.png"), "QUARLO_CHART_DATABASE_PICTURE", TestPictureFolder());

  const QString text = PdfTextWithoutSpaces(pdf);
  if (!text.isNull()) {
    for (const TPoint& p : kPoints)
      EXPECT_TRUE(text.contains(QString::fromLatin1(p.Legend).remove(u' '))) << p.Legend << " in " << text.toStdString();
  }

  if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
  TWO_System world(0, 1, 1, 0, 0, 0, 1, 1, false, UnFit);
  ASSERT_TRUE(e->CreateChartWorld(world));
  const double toPixels = double(image.width()) / 2970;
  const int half = int(20 * toPixels);
  const int cols[3][2] = {{0, 1}, {3, 4}, {5, 6}};
  for (int i = 0; i < 2; ++i)
    for (int r = 0; r < 2; ++r)
      for (const auto& c : cols) {
        const TGClass_Record* rec = series[i]->Pictures()->GetRecord(r);
        const int px = int(std::lround(world.ConWX(rec->GetValueReal(c[0])) * toPixels));
        const int py = int(std::lround(world.ConWY(rec->GetValueReal(c[1])) * toPixels));
        const QList<std::array<int, 3>> colours = MagickColours(png, px, py, half);
        ASSERT_FALSE(colours.isEmpty()) << "ImageMagick did not answer";
        EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [&](const auto& k) { return NearColour(k, kPoints[i].Color); }))
            << kPoints[i].Legend << " record " << r << " at " << px << "," << py;
      }
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
}

}  // namespace
}  // namespace doctest
