// Reference pictures of sign fills, arrangements and a layer column at 96 pixels per inch,
// compared with committed PNGs under a small tolerance, and the same column drawn on
// vector devices (a recorded picture, a PDF page) against the raster result.
//
// A missing reference is written when QUARLO_WRITE_REFERENCE_PICTURES is set (look at it
// before committing it); otherwise it fails the test.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <functional>

#include "ReferencePictureSupport.h"
#include "SignFillTestSupport.h"
#include "graphics/primitives/TG_LayerColumnFill.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"

namespace {

// The share of pixels differing by more than 48 in a channel.
double DifferingShare(const QImage& a, const QImage& b) {
  return double(DifferingPixels(a, b, 48)) / (qint64(a.width()) * a.height());
}

// The share of pixels differing from the committed reference; -1 when there is none.
double CompareWithReference(const QImage& image, const QString& name) {
  const int differing = ::CompareWithReference(image, QStringLiteral("graphics/") + name, name, 48);
  return differing < 0 ? -1 : double(differing) / (qint64(image.width()) * image.height());
}

constexpr double Tolerance = 0.005;

class SignFillPictures : public SignFillTest {
 protected:
  // A hexagon filled with dots and dashes, a help sign and an additional sign; a second
  // area with the half-size and cross signs.
  void FillScene(TDeviceContext& dc) {
    const TWO_System page = TWO_System::CreatePage(400, 240);
    TDrawSign s = MainSigns({{tsDot, 2}, {tsDash, 4}});
    s.SubSign = {tsPair, 1};
    s.AddSign = {tsAddB, 0, 0, 0};
    s.AddSignC = 1;
    s.BackColor = RGBColor(255, 240, 170);
    s.SignColor = RGBColor(120, 60, 0);
    const QPolygon hexagon({QPoint(60, 10), QPoint(190, 10), QPoint(240, 110), QPoint(190, 220),
                            QPoint(60, 220), QPoint(10, 110)});
    dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, 0));
    dc.SelectBrush(CreateSolidBrushValue(s.BackColor));
    dc.Polygon(hexagon);
    Reg.FillWithHatch(&dc, page, TFillRegion::FromPolygon(hexagon), QStringLiteral("TEST"), s,
                      false, false, 1, 1, 100, nullptr);
    TDrawSign h = MainSigns({{tsHalf, 3}, {tsCross, 1}, {tsDot, 3}});
    h.BackColor = RGBColor(200, 230, 255);
    h.SignColor = RGBColor(0, 0, 160);
    dc.SelectBrush(CreateSolidBrushValue(h.BackColor));
    dc.Rectangle(260, 10, 390, 231);
    Reg.FillWithHatch(&dc, page, TFillRegion::FromRect(260, 10, 390, 230), QStringLiteral("TEST"), h,
                      false, false, 1, 1, 100, nullptr);
  }

  // One cell per arrangement: one Sgn12a, quantities 2 and 4, Sgn1A with Sgn12a, Sgn4 with
  // a dash, three parts, the wide sign.
  void ArrangementScene(TDeviceContext& dc) {
    const TWO_System page = TWO_System::CreatePage(660, 110);
    const TDrawSign signs[] = {MainSigns({{tsDot, 1}}),
                               MainSigns({{tsDot, 2}, {tsDash, 4}}),
                               MainSigns({{tsHalf, 3}, {tsDot, 3}}),
                               MainSigns({{tsMarl, 2}, {tsDash, 4}}),
                               MainSigns({{tsTriple, 1}})};
    dc.SelectPen(CreatePenIndirect(PS_SOLID, 1, RGBColor(160, 160, 160)));
    for (int i = 0; i < 5; ++i) {
      const qint32 x = 5 + i * 110;
      dc.SelectBrush(CreateHollowBrushValue());
      dc.Rectangle(x - 1, 4, x + 101, 106);
      Reg.FillWithHatch(&dc, page, TFillRegion::FromRect(x, 5, x + 100, 105), QStringLiteral("TEST"),
                        signs[i], false, false, 1, 1, 100, nullptr);
    }
    Reg.FillWithHatch(&dc, page, TFillRegion::FromRect(555, 5, 655, 105), QStringLiteral("TEST"),
                      MainSigns({{tsWide, 1}}), false, false, 1, 1, 100, nullptr);
  }

 public:
  // A column of five layers: merged, split, help-sign columns, one column per main sign,
  // a bitmap-filled layer and a see-through layer over a grey band.
  void ColumnScene(TDeviceContext& dc) {
    const TWO_System page = TWO_System::CreatePage(200, 420);
    auto rand = TGClass_Line::CreateRoot();
    auto grenze = TGClass_Line::CreateRoot();
    const auto entry = [](qint32 n, quint8 q, TColorRef back, TColorRef sign, quint8 pct = 0) {
      TCodeSignRef e;
      e.Index = n;
      e.Quantity = q;
      e.BackColor = back;
      e.SignColor = sign;
      e.Percent = pct;
      return e;
    };
    const auto layer = [](std::initializer_list<TCodeSignRef> main, std::initializer_list<TCodeSignRef> sub) {
      TLayerSign s;
      s.Reset();
      for (const TCodeSignRef& e : main) s.MainSigns[s.MainSignsC++] = e;
      for (const TCodeSignRef& e : sub) s.SubSigns[s.SubSignsC++] = e;
      return s;
    };
    const TColorRef sand = RGBColor(255, 230, 120), clay = RGBColor(180, 220, 180), brown = RGBColor(120, 60, 0);
    const struct {
      TLayerSign sign;
      TLayerSignType type;
      bool bitmap, transparent;
    } layers[] = {
        {layer({entry(tsDot, 2, sand, brown), entry(tsDash, 4, sand, brown)}, {entry(tsPair, 20, sand, brown)}),
         dlogst_merge, false, false},
        {layer({entry(tsDot, 5, sand, brown), entry(tsDash, 1, clay, 0)}, {}), dlogst_merge, false, false},
        {layer({entry(tsDash, 1, clay, 0)}, {entry(tsDot, 10, sand, brown), entry(tsPair, 20, sand, 0)}),
         dlogst_nen, false, false},
        {layer({entry(tsDot, 1, sand, brown), entry(tsMarl, 1, clay, 0), entry(tsTriple, 1, sand, 0)}, {}),
         dlogst_maincols, false, false},
        {layer({entry(tsCross, 1, clay, brown)}, {}), dlogst_merge, true, true},
        {layer({entry(tsDash, 1, RGBColor(170, 200, 255), RGBColor(0, 0, 160))}, {}), dlogst_merge, false, true},
    };
    dc.SelectPen(CreateNullPen());
    dc.SelectBrush(CreateSolidBrushValue(RGBColor(128, 128, 128)));
    dc.Rectangle(0, 360, 60, 420);
    for (int i = 0; i < 6; ++i) {
      const qint32 top = 10 + i * 68;
      Reg.DINFillRect(&dc, nullptr, page, 0, QString(), layers[i].bitmap, {20, top, 180, top + 60},
                      QStringLiteral("TEST"), layers[i].sign, 1, rand.get(), grenze.get(), true,
                      layers[i].transparent, false, layers[i].type, 25);
    }
  }
};

TEST_F(SignFillPictures, FilledPolygonAndHalfSizeSigns) {
  const double share = CompareWithReference(RenderScene([this](TDeviceContext& dc) { FillScene(dc); }, {400, 240}),
                                            QStringLiteral("SignFill"));
  EXPECT_GE(share, 0) << "no reference picture";
  EXPECT_LE(share, Tolerance);
}

TEST_F(SignFillPictures, ArrangementsInOneCellEach) {
  const double share = CompareWithReference(
      RenderScene([this](TDeviceContext& dc) { ArrangementScene(dc); }, {660, 110}), QStringLiteral("SignArrangement"));
  EXPECT_GE(share, 0) << "no reference picture";
  EXPECT_LE(share, Tolerance);
}

TEST_F(SignFillPictures, LayerColumnOnRasterAndVectorDevices) {
  const auto scene = [this](TDeviceContext& dc) { ColumnScene(dc); };
  const QImage raster = RenderScene(scene, {200, 420});
  const double share = CompareWithReference(raster, QStringLiteral("LayerColumn"));
  EXPECT_GE(share, 0) << "no reference picture";
  EXPECT_LE(share, Tolerance);

  // A recorded picture has no pixel operations: see-through backgrounds and tiles come out
  // the same on white paper by composition.
  const QImage replayed = RenderSceneRecorded(scene, {200, 420});
  replayed.save(TestPictureFolder() + QStringLiteral("/LayerColumnPicture.png"));
  const QRect paper(0, 0, 200, 355);
  EXPECT_LE(DifferingShare(raster.copy(paper), replayed.copy(paper)), Tolerance);
  // Over the grey band the see-through layer lets the band show on both devices.
  for (const QImage* image : {&raster, &replayed})
    EXPECT_NE(image->pixel(30, 400), image->pixel(100, 400));

  // A PDF page is written with the same calls.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(96);
    TPainterDC dc(writer);
    scene(dc);
  }
  EXPECT_TRUE(pdf.data().startsWith("%PDF"));
  EXPECT_GT(pdf.data().size(), 1000);
}

TEST(SignFillLogging, SwallowedFailuresAreLogged) {
  static QStringList messages;
  messages.clear();
  const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
    messages << QString::fromLatin1(ctx.category) + u' ' + msg;
  });
  try {
    throw std::runtime_error("bad sign");
  } catch (...) {
    LogDrawingFailure("sign fill");
  }
  qInstallMessageHandler(old);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("quarlo.draw sign fill: drawing stopped: bad sign"));
}

TEST_F(SignFillPictures, AnAreaOfTooManyCellsIsRefusedAndLogged) {
  static QStringList messages;
  messages.clear();
  const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
    messages << msg;
  });
  TRecordingDC dc;
  const TWO_System page = TWO_System::CreatePage(1000, 1000);
  Reg.FillWithHatch(&dc, page,
                    TFillRegion::FromPolygon(QPolygon({QPoint(0, 0), QPoint(2000000000, 0), QPoint(0, 2000000000)})),
                    QStringLiteral("TEST"), MainSigns({{tsDot, 1}}), false, false, 0, 1, 100, nullptr);
  qInstallMessageHandler(old);
  EXPECT_EQ(LastSignFillStats().Columns, 20000000);
  EXPECT_TRUE(dc.Shapes().isEmpty());
  EXPECT_EQ(messages, QStringList{QStringLiteral("sign fill: 20000000 x 20000000 cells refused")});
}

}  // namespace
