// The extended Durov diagram with its extension: the right field carries a value axis along its
// lower edge and the bottom field one along its left edge, each with its ticks, grid lines and
// labels. The picture is painted onto a white page whose page units are pixels, kept under
// build/test/pictures/ and read back by ImageMagick.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <cstdlib>

#include "ChartTestSupport.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/primitives/TG_Styles.h"
#include "platform/DeviceContext.h"
#include "support/TestPictureFolder.h"
#include "support/MagickColours.h"

namespace {

constexpr int kW = 900, kH = 900;
constexpr TColorRef kRed = 0x0000FF;


bool HasRed(const QList<std::array<int, 3>>& AColours) {
  for (const auto& c : AColours)
    if (c[0] > 200 && c[1] < 60 && c[2] < 60) return true;
  return false;
}

bool HasDark(const QList<std::array<int, 3>>& AColours) {
  for (const auto& c : AColours)
    if (c[0] < 100 && c[1] < 100 && c[2] < 100) return true;
  return false;
}

class ChartDurovAxes : public charttest::ChartOnPage {
 protected:
  void SetUp() override {
    ChartOnPage::SetUp();
    InitStdPenStyles();
    InitStdBrushStyles();
    chart->SetElementPosition(20, 20, kW - 20, kH - 20);
    TGClass_QXChart* c = chart->QXChart();
    c->SetChartType(qxtDurovN);
    TGClass_QXChartTemplate* t = Template();
    t->Labels()->SetDoDraw(true);
    t->Parameters()->SetDoDraw(false);
    // The ticks outside the fields in red; the grid (and outline) lines keep their colour.
    t->MainOuterLine()->SetColor(kRed);
    t->HelpOuterLine()->SetColor(kRed);
    TGClass_QXChartDurovExt* e = c->DurovN()->QXChartDurovExt();
    e->SetUseExt(true);
    for (TGClass_QXChartAxis* a : {e->QXChartDurovXYRight()->QXChartAxis(), e->QXChartDurovXYBottom()->QXChartAxis()}) {
      TGClass_ValueAxisParams* p = a->AxisParams();
      p->SetUserRange(true);
      p->SetUserVon(0);
      p->SetUserBis(100);
      p->SetStep(25);
      p->SetDecimals(0);
    }
  }
  // Paints the element, keeps the picture and returns the path of the file read back.
  QString Paint(const QString& AName) {
    chart->CalcDraw();
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      TPainterDC dc(image);
      chart->IntDrawToDevice(&dc, nullptr, page, TQL_DrawOptions());
    }
    EXPECT_TRUE(chart->CreateChartWorld(plot));
    const QString png = scratch.filePath(AName);
    EXPECT_TRUE(image.save(png));
    QDir().mkpath(TestPictureFolder());
    QFile::remove(TestPictureFolder() + u'/' + AName);
    QFile::copy(png, TestPictureFolder() + u'/' + AName);
    return png;
  }
  // The rectangle between the chart points (x1, y1) and (x2, y2), each moved by the pixel
  // offsets (dx, dy).
  QRect Between(double x1, double y1, double x2, double y2, int dx1, int dy1, int dx2, int dy2) const {
    return QRect(QPoint(plot.ConWX(x1) + dx1, plot.ConWY(y1) + dy1), QPoint(plot.ConWX(x2) + dx2, plot.ConWY(y2) + dy2));
  }
  const TWO_System page{0, 0, double(kW), double(kH), 0, 0, kW, kH, false, UnFit};
  TWO_System plot{0, 1, 1, 0, 0, 0, 1, 1, false, UnFit};
  QTemporaryDir scratch;
};

TEST_F(ChartDurovAxes, TheExtensionFieldsCarryTheirValueAxes) {
  ASSERT_TRUE(scratch.isValid());
  const QString png = Paint(QStringLiteral("durov-extension-axes.png"));
  ASSERT_FALSE(MagickColoursIn(png, QRect(0, 0, 4, 4)).isEmpty()) << "ImageMagick did not read the picture";
  const struct {
    const char* what;
    QRect area;
    bool (*found)(const QList<std::array<int, 3>>&);
  } cases[] = {
      // The right field: its axis along y = 0 from x = 1 to 2, ticks pointing down, the labels
      // 30 units below the edge.
      {"ticks under the right field", Between(1.1, 0, 1.9, 0, 0, 3, 0, 15), HasRed},
      {"labels under the right field", Between(1.1, 0, 1.9, 0, 0, 30, 0, 55), HasDark},
      // The bottom field: its axis along x = 0 from y = -1 to 0, ticks pointing left, the
      // labels ending 30 units left of the edge.
      {"ticks left of the bottom field", Between(0, -0.1, 0, -0.9, -15, 0, -3, 0), HasRed},
      {"labels left of the bottom field", Between(0, -0.1, 0, -0.9, -70, 0, -31, 0), HasDark},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QRect(0, 0, kW, kH).contains(c.area)) << c.area.x() << " " << c.area.y();
    EXPECT_TRUE(c.found(MagickColoursIn(png, c.area)));
  }

  // Without the extension there are neither fields nor axes: the same places stay white.
  chart->QXChart()->DurovN()->QXChartDurovExt()->SetUseExt(false);
  const QString plain = Paint(QStringLiteral("durov-without-extension.png"));
  const QRect belowSquare = Between(0.1, 0, 0.9, 0, 0, 3, 0, 15);
  const QList<std::array<int, 3>> white = MagickColoursIn(plain, belowSquare);
  EXPECT_FALSE(HasRed(white));
}

}  // namespace
