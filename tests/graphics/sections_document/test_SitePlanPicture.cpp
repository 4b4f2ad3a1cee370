// A site plan of 200 boreholes in Gauss-Krueger coordinates (a fixture), with point
// symbols, tag lines and names, drawn by a graphic document and read back from its own PNG
// and PDF: each symbol's colour lies at its paper position, no two placed labels overlap
// and pdftotext finds every placed name. The map frame is a double that draws the border
// rectangle and the grid lines. The picture is kept under build/test/pictures/ and written
// to QUARLO_SITE_PLAN_PICTURE when that is set (scripts/pictures makes docs/site-plan.png).
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>

#include "tests/graphics/documents/DocumentTestSupport.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/sections/TG_SitePlan.h"
#include "support/TestPictureFolder.h"

namespace doctest {
namespace {

constexpr TColorRef kSymbolColor = 0x0000D0;  // red

// The map frame: the border and a grid line every GridStep metres.
class TGClass_PictureSitePlanFrame : public TG_Quarlo, public IQuarloSitePlanFrame {
  QUARLO_CLASS(TGClass_PictureSitePlanFrame, TG_Quarlo)
 public:
  qint32 SitePlanGridStepCount() override { return 0; }
  void SitePlanFrameElements(IQuarloGraphic* G, TG_Quarlo* AElements, qint32 ALayer,
                             const TSitePlanFrameGeometry& A) override {
    G->OBJECTS_AddRectangle(AElements, A.MapXPos, A.MapYPos, A.MapWidth, A.MapHeight, ALayer, nullptr);
    const double unit = A.CoordFactor / (A.MapScale / 10000), step = 500;
    for (double x = std::ceil(A.MinR / step) * step; x <= A.MaxR; x += step)
      G->OBJECTS_AddLine(AElements, A.MapXPos + qint32(std::lround((x - A.MinR) * unit)), A.MapYPos, 0, A.MapHeight,
                         ALayer, nullptr);
    for (double y = std::ceil(A.MinH / step) * step; y <= A.MaxH; y += step)
      G->OBJECTS_AddLine(AElements, A.MapXPos, A.MapYPos + qint32(std::lround((A.MaxH - y) * unit)), A.MapWidth, 0,
                         ALayer, nullptr);
  }

 protected:
  TGClass_PictureSitePlanFrame() = default;
};

struct TFixtureBorehole {
  qint16 LocID;
  double X, Y;
  QString Name;
};

QList<TFixtureBorehole> ReadBoreholes() {
  QList<TFixtureBorehole> r;
  QFile f(FixturePath(QStringLiteral("graphics/sections/siteplan-boreholes.csv")));
  if (!f.open(QIODevice::ReadOnly)) return r;
  f.readLine();
  while (!f.atEnd()) {
    const QStringList p = QString::fromUtf8(f.readLine()).trimmed().split(u';');
    if (p.size() == 4) r.append({qint16(p[0].toInt()), p[1].toDouble(), p[2].toDouble(), p[3]});
  }
  return r;
}

class TPictureLocation : public ISitePlanLocation {
 public:
  explicit TPictureLocation(const TFixtureBorehole& B) : FB(B) {}
  QString ShortName() override { return FB.Name; }
  QString LongName() override { return FB.Name; }
  QString LocationINVID() override { return QStringLiteral("LOC%1").arg(FB.LocID); }
  QString FieldContent(const QString& AField) override {
    if (AField == QStringLiteral("XCOORD")) return QString::number(FB.X, 'f', 2);
    if (AField == QStringLiteral("YCOORD")) return QString::number(FB.Y, 'f', 2);
    return {};
  }
  qint32 SitePlanSymbol(const QString&, QString&, qint32&) override { return 0; }
  QString TranslateGeneralData(const QString& AText, qint32, const QString&) override {
    QString t = AText;
    return t.replace(QStringLiteral("$LONGNAME$"), FB.Name);
  }

 private:
  TFixtureBorehole FB;
};

// The document with the boreholes of the fixture as its locations.
class TGClass_SitePlanPictureDocument : public TGClass_Graphic {
  QUARLO_CLASS(TGClass_SitePlanPictureDocument, TGClass_Graphic)
 public:
  bool SITEPLAN_LocationHasCoordinates(TGClass_ProjectParams*, qint16 L) override { return Boreholes.contains(L); }
  std::unique_ptr<ISitePlanLocation> SITEPLAN_LoadLocation(TGClass_ProjectParams*, qint16 L) override {
    return std::make_unique<TPictureLocation>(Boreholes.value(L));
  }
  QHash<qint16, TFixtureBorehole> Boreholes;

 protected:
  TGClass_SitePlanPictureDocument() = default;
};

QString PdfText(const QString& pdf) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class SitePlanPicture : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterQuarloClassTable({{TGClass_PictureSitePlanFrame::StaticClass(), QuarloNoForms, 60803},
                              {TGClass_SitePlanPictureDocument::StaticClass(), QuarloNoForms, 60804}});
    SetSitePlanFrameClass(TGClass_PictureSitePlanFrame::StaticClass());
    doc = TGClass_SitePlanPictureDocument::CreateRoot().release();
    graphic.reset(doc);
    InitSymbolRegistry();
    InitStdBrushStyles();
    ExportParams().MaxRes = 2000;
  }
  void TearDown() override {
    ExportParams().MaxRes = 1000;
    FreeStdBrushStyles();
    FreeSymbolRegistry();
    SetSitePlanFrameClass(nullptr);
    DocumentTest::TearDown();
  }
  TGClass_SitePlanPictureDocument* doc = nullptr;
};

TEST_F(SitePlanPicture, SymbolsAtTheirPlacesLabelsApartAndEveryPlacedName) {
  const QList<TFixtureBorehole> boreholes = ReadBoreholes();
  ASSERT_EQ(boreholes.size(), 200);
  for (const TFixtureBorehole& b : boreholes) doc->Boreholes.insert(b.LocID, b);
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  ASSERT_NE(plan, nullptr);
  TGClass_SitePlanParams* p = plan->Params();
  p->SetMapScale(10000);
  p->SetRoundStep(500);
  p->SetXPosition(50), p->SetYPosition(50);
  p->SetMeridian(9);  // the boreholes' own strip: the coordinates stay
  // The plan on a sheet of its own size, 5 mm margin all round (a page fitted to the plan
  // ends at the frame's right and bottom edge, which the sheet's border would cut).
  p->SetKonfigurePage(false);
  TGClass_PageParams* page = graphic->GetGraphicPage()->GetPageParams();
  page->SetPageSizeX(2100);
  page->SetPageSizeY(2100);
  auto* symbol = QuarloDynCast<TGClass_SitePlanSymbol>(plan->Scenes()->Scene(1)->GetSceneObject());
  ASSERT_NE(symbol, nullptr);
  symbol->GetColorType()->SetColor(qint32(kSymbolColor));
  symbol->GetColorType()->SetTransparent(false);
  symbol->GetSizeType()->SetSizeX(30), symbol->GetSizeType()->SetSizeY(30);
  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(QStringLiteral("PRJ001"));
  for (const TFixtureBorehole& b : boreholes) ASSERT_NE(plan->AddSitePlanObject(prj.get(), b.LocID), nullptr);
  plan->Objects()->HandleObjectsChange();
  plan->SetFrameToObjectMax();
  plan->SitePlanStartStop();
  ASSERT_TRUE(plan->WorkStarted);
  EXPECT_EQ(plan->PlanLCMM, 2000);
  EXPECT_EQ(plan->PlanHCMM, 2000);

  const QString png = Path(QStringLiteral("site-plan.png"));
  const QString pdf = Path(QStringLiteral("site-plan.pdf"));
  graphic->WriteToPNG(png);
  graphic->WriteToPDF(pdf);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  QDir().mkpath(TestPictureFolder());
  QFile::remove(TestPictureFolder() + QStringLiteral("/site-plan.png"));
  QFile::copy(png, TestPictureFolder() + QStringLiteral("/site-plan.png"));
  if (const QString wanted = qEnvironmentVariable("QUARLO_SITE_PLAN_PICTURE"); !wanted.isEmpty()) {
    QFile::remove(wanted);
    EXPECT_TRUE(QFile::copy(png, wanted));
  }

  // Each symbol's colour within its 3 mm box at its paper position (from its coordinates).
  const double toPixels = double(image.width()) / graphic->GetPageSizeX();
  auto isSymbolColour = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };
  int placed = 0;
  QStringList names;
  QList<TIntRect> labels;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(plan->Objects())) {
    ASSERT_TRUE(o->IsInFinalPlan) << o->LongName().toStdString();
    const qint32 x = 50 + qint32(std::nearbyint(o->XCalcCoord() - p->FinalMinR));
    const qint32 y = 50 + qint32(std::nearbyint(p->FinalMaxH - o->YCalcCoord()));
    EXPECT_EQ(o->FinalPapX, x);
    EXPECT_EQ(o->FinalPapY, y);
    bool found = false;
    for (int dx = -12; dx <= 12 && !found; ++dx)
      for (int dy = -12; dy <= 12 && !found; ++dy)
        found = isSymbolColour(image.pixelColor(int(std::lround((x + dx) * toPixels)), int(std::lround((y + dy) * toPixels))));
    EXPECT_TRUE(found) << "symbol of " << o->LongName().toStdString();
    if (o->TextPosCalculated) ++placed, names << o->LongName(), labels << o->TextRect;
  }
  EXPECT_GT(placed, 120) << "most labels found a place";
  int overlaps = 0;
  for (int i = 0; i < labels.size(); ++i)
    for (int j = i + 1; j < labels.size(); ++j) overlaps += SitePlanRectsIntersect(labels[i], labels[j]);
  EXPECT_EQ(overlaps, 0);
  // The frame's four sides lie on the sheet, its corners inside the picture.
  // A line across (x, y): a dark pixel within 2 pixels of it, in the picture (off it is none).
  auto dark = [&](qint32 x, qint32 y) {
    const int px = int(std::lround(x * toPixels)), py = int(std::lround(y * toPixels));
    for (int d = -2; d <= 2; ++d)
      for (const QPoint pt : {QPoint(px + d, py), QPoint(px, py + d)})
        if (image.valid(pt) && qGray(image.pixel(pt)) < 160) return true;
    return false;
  };
  EXPECT_EQ(graphic->GetPageSizeX(), 2100);
  for (qint32 along : {300, 1000, 1700}) {
    EXPECT_TRUE(dark(50, along)) << "left side at " << along;
    EXPECT_TRUE(dark(2050, along)) << "right side at " << along;
    EXPECT_TRUE(dark(along, 50)) << "top side at " << along;
    EXPECT_TRUE(dark(along, 2050)) << "bottom side at " << along;
  }
  // The margin left of the plan shows no symbol colour.
  for (int y = 50; y < 2000; y += 50) EXPECT_FALSE(isSymbolColour(image.pixelColor(int(20 * toPixels), int(y * toPixels))));

  const QString text = PdfText(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  for (const QString& n : names) EXPECT_TRUE(text.contains(n)) << n.toStdString();
}

}  // namespace
}  // namespace doctest
