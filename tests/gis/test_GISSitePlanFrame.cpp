// The map frame of the GIS layer as the frame of a site plan: a graphic document's master
// plan makes its frame scene with the registry's frame class, which draws borders (moved out
// by the scene's offsets), grid lines and grid labels into the scene's layer; read back from
// the document's own PDF (pdftotext) and PNG.
#include <QImage>

#include "gis/GISClasses.h"
#include "gis/layout/TG_SitePlanFrame.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/sections/TG_SitePlan.h"
#include "support/TestPictureFolder.h"
#include "tests/graphics/documents/DocumentTestSupport.h"

namespace doctest {
namespace {

class TFrameLocation : public ISitePlanLocation {
 public:
  TFrameLocation(qint16 AID, double AX, double AY) : ID(AID), X(AX), Y(AY) {}
  QString ShortName() override { return QStringLiteral("B%1").arg(ID); }
  QString LongName() override { return ShortName(); }
  QString LocationINVID() override { return QStringLiteral("LOC%1").arg(ID); }
  QString FieldContent(const QString& AField) override {
    if (AField == QStringLiteral("XCOORD")) return QString::number(X, 'f', 2);
    if (AField == QStringLiteral("YCOORD")) return QString::number(Y, 'f', 2);
    return {};
  }
  qint32 SitePlanSymbol(const QString&, QString&, qint32&) override { return 0; }
  QString TranslateGeneralData(const QString& AText, qint32, const QString&) override {
    return QString(AText).replace(QStringLiteral("$LONGNAME$"), LongName());
  }
  qint16 ID;
  double X, Y;
};

// The document with four corner locations of its own (the location loading is not the
// subject here).
class TGClass_FrameSitePlanDocument : public TGClass_Graphic {
  QUARLO_CLASS(TGClass_FrameSitePlanDocument, TGClass_Graphic)
 public:
  bool SITEPLAN_LocationHasCoordinates(TGClass_ProjectParams*, qint16 L) override { return L >= 1 && L <= 4; }
  std::unique_ptr<ISitePlanLocation> SITEPLAN_LoadLocation(TGClass_ProjectParams*, qint16 L) override {
    static const double xs[] = {0, 1000, 3000, 1000, 3000}, ys[] = {0, 1000, 1000, 2000, 2000};
    return std::make_unique<TFrameLocation>(L, xs[L], ys[L]);
  }

 protected:
  TGClass_FrameSitePlanDocument() = default;
};

class GISSitePlanFrameScene : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    RegisterGISClasses();
    RegisterQuarloClassTable({{TGClass_FrameSitePlanDocument::StaticClass(), QuarloNoForms, 60910}});
    SetSitePlanFrameClass(nullptr);  // the registry's frame class
    graphic.reset(TGClass_FrameSitePlanDocument::CreateRoot().release());
  }
  // The elements of the document on layer ALayer of class T.
  template <class T>
  QList<T*> On(qint32 ALayer) const {
    QList<T*> r;
    for (T* e : ItemsOf<T>(Tree()))
      if (e->GetBasic()->Layer() == ALayer) r << e;
    return r;
  }
};

TEST_F(GISSitePlanFrameScene, ThePlansFrameSceneDrawsBordersGridAndLabels) {
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  ASSERT_NE(plan, nullptr);
  TGClass_SitePlanScene* scene = plan->Scenes()->Scene(0);
  auto* frame = QuarloDynCast<TGClass_SitePlanFrame>(scene->GetSceneObject());
  ASSERT_NE(frame, nullptr) << "the frame scene holds the GIS layer's frame";
  EXPECT_TRUE(frame->IsClassType(308));
  EXPECT_EQ(scene->Frame(), static_cast<IQuarloSitePlanFrame*>(frame));
  frame->Grid()->SetGridStep(500);
  frame->SetOffsetX(99);  // the plan passes the scene's offsets, not these
  frame->SetOffsetY(99);
  scene->SetOffsetX(30);
  scene->SetOffsetY(20);
  TGClass_SitePlanParams* p = plan->Params();
  p->SetMapScale(10000);  // one page unit (0.1 mm) a metre
  p->SetRoundStep(500);
  p->SetXPosition(100), p->SetYPosition(100);
  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(QStringLiteral("PRJ001"));
  for (qint16 l = 1; l <= 4; ++l) ASSERT_NE(plan->AddSitePlanObject(prj.get(), l), nullptr);
  plan->Objects()->HandleObjectsChange();
  plan->SetFrameToObjectMax();
  plan->SitePlanStartStop();
  ASSERT_TRUE(plan->WorkStarted);
  ASSERT_NE(scene->GraphicLayerID(), 0);
  const double minR = p->FinalMinR, maxR = p->FinalMaxR, minH = p->FinalMinH, maxH = p->FinalMaxH;
  ASSERT_EQ(plan->PlanLCMM, qint32(maxR - minR));
  ASSERT_EQ(plan->PlanHCMM, qint32(maxH - minH));

  const QList<TGClass_DrawLine*> lines = On<TGClass_DrawLine>(scene->GraphicLayerID());
  QStringList got;
  for (TGClass_DrawLine* l : lines) {
    TGClass_GraphicBasic* b = l->GetBasic();
    got << QStringLiteral("%1 %2 %3 %4").arg(b->XPos()).arg(b->YPos()).arg(b->XWide()).arg(b->YWide());
  }
  const qint32 left = 100 - 30, top = 100 - 20, right = 100 + plan->PlanLCMM + 30, bottom = 100 + plan->PlanHCMM + 20;
  // The four borders first, moved out by the scene's offsets.
  ASSERT_GE(got.size(), 4);
  EXPECT_EQ(got[0], QStringLiteral("%1 %2 %3 0").arg(left).arg(top).arg(right - left));
  EXPECT_EQ(got[1], QStringLiteral("%1 %2 %3 0").arg(left).arg(bottom).arg(right - left));
  EXPECT_EQ(got[2], QStringLiteral("%1 %2 0 %3").arg(left).arg(top).arg(bottom - top));
  EXPECT_EQ(got[3], QStringLiteral("%1 %2 0 %3").arg(right).arg(top).arg(bottom - top));
  // A vertical grid line at each inner easting of 500 m, across the plan.
  for (double v = std::trunc(minR / 500) * 500 + 500; v < maxR; v += 500)
    EXPECT_TRUE(got.contains(QStringLiteral("%1 100 0 %2").arg(100 + qint32(v - minR)).arg(plan->PlanHCMM)))
        << "easting " << v;
  // Labels at the edges, the eastings and northings of the grid.
  QStringList texts;
  for (TGClass_DrawText* t : On<TGClass_DrawText>(scene->GraphicLayerID())) texts << t->TextO()->TextParams()->Text();
  EXPECT_TRUE(texts.contains(QStringLiteral("1500"))) << texts.join(u' ').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("2000")));

  // The program's own outputs.
  const QString pdf = Path(QStringLiteral("siteplan-frame.pdf")), png = Path(QStringLiteral("siteplan-frame.png"));
  graphic->WriteToPDF(pdf);
  graphic->WriteToPNG(png);
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  KeepPicture(png, QStringLiteral("siteplan-gis-frame.png"), "QUARLO_UNUSED_PICTURE", TestPictureFolder());
  const double toPixels = double(image.width()) / graphic->GetPageSizeX();
  auto dark = [&](qint32 x, qint32 y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int px = int(std::lround(x * toPixels)) + dx, py = int(std::lround(y * toPixels)) + dy;
        if (!image.rect().contains(px, py)) continue;
        const QColor c = image.pixelColor(px, py);
        if (c.alpha() > 100 && c.lightness() < 128) return true;
      }
    return false;
  };
  EXPECT_TRUE(dark(left, (top + bottom) / 2)) << "left border";
  EXPECT_TRUE(dark((left + right) / 2, top)) << "top border";
  EXPECT_FALSE(dark(100, (top + bottom) / 2 + 7)) << "the map's own edge is not the border";
  const QString text = PdfTextWithoutSpaces(pdf);
  if (text.isNull()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(text.contains(QStringLiteral("1500"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("2500")));
}

TEST_F(GISSitePlanFrameScene, TheGridStepCountComesThroughTheInterface) {
  auto frame = TGClass_SitePlanFrame::CreateRoot();
  IQuarloSitePlanFrame* f = frame.get();
  EXPECT_EQ(f->SitePlanGridStepCount(), 0);
  frame->Grid()->SetUseStepCount(true);
  frame->Grid()->SetStepCount(4);
  EXPECT_EQ(f->SitePlanGridStepCount(), 4);
  // The plan's smallest count over its frame scenes.
  TGClass_SitePlan* plan = graphic->MasterSitePlanNeed();
  auto* sceneFrame = QuarloDynCast<TGClass_SitePlanFrame>(plan->Scenes()->Scene(0)->GetSceneObject());
  ASSERT_NE(sceneFrame, nullptr);
  sceneFrame->Grid()->SetUseStepCount(true);
  sceneFrame->Grid()->SetStepCount(7);
  EXPECT_EQ(plan->Scenes()->MinGridStepCount(), 7);
  // No graphic: nothing is drawn and nothing fails.
  TSitePlanFrameGeometry g;
  g.MapScale = 1000;
  f->SitePlanFrameElements(nullptr, nullptr, 1, g);
}

}  // namespace
}  // namespace doctest
