// Reference pictures of symbols, consistency marks, sample signs and groundwater symbols at
// 96 pixels per inch, compared with committed PNGs with a small tolerance; the same scenes
// recorded as a picture (the vector path of pages and PDF output) and replayed give the same
// pixels within the tolerance.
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
#include "SymbolDrawTestSupport.h"
#include "graphics/primitives/TG_KonsSample.h"
#include "graphics/primitives/TG_SymbolDraw.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"

namespace {

TQuarloPtr<TGClass_Line> Pen(TColorRef color, quint16 widthHMM = 10) {
  TQuarloPtr<TGClass_Line> line = TGClass_Line::CreateRoot();
  line->SetColor(color);
  line->SetWidthHMM(widthHMM);
  return line;
}

// The 15 standard symbols upright (upper row), at 30 degrees fitted (middle) and at 30
// degrees unfitted (lower row), outlined in dark blue and filled in orange.
void LibrarySymbolsScene(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(480, 120);
  for (int row = 0; row < 3; ++row)
    for (quint16 n = 1; n <= 15; ++n) {
      TQuarloPtr<TGClass_GraphicSymbol> s = TGClass_GraphicSymbol::CreateRoot();
      s->SymbolDefs()->SetIndex(n);
      s->SymbolDefs()->SetSymbolAngle(row == 0 ? 0 : 300);
      s->SymbolDefs()->SetScaleRotatedSymbol(row == 1);
      s->SignOutLine()->OutLine()->SetColor(0x800000);
      s->SignOutLine()->Sign()->Colors()->SetUserDefined(true);
      s->SignOutLine()->Sign()->Colors()->SetSignColor(0x0080FF);
      DrawSymbolToWorld(&dc, nullptr, s.get(), page, 0, 8 + (n - 1) * 31, 8 + row * 38, 26, 26);
    }
}

// The 22 sample signs, 40 x 90 each: filled sand for type 0, the cross symbol for type 8.
void SampleSignsScene(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(540, 220);
  TQuarloPtr<TGClass_Line> line = Pen(0x000080);
  TDrawSign sand{};
  sand.MainSign[0] = {2, 1};
  sand.MainSignC = 1;
  sand.BackColor = 0x00FFFF;
  for (quint8 type = 0; type <= 21; ++type) {
    const qint32 x = 10 + (type % 11) * 48, y = 10 + (type / 11) * 105;
    DrawSample(&dc, nullptr, page, 0, false, TSVO_SamplePic(0, 0, sand, type, 0, {}, {}, 7), line.get(),
               TIntRect{x, y, x + 40, y + 90}, QStringLiteral("QUARDEF"), QStringLiteral("QUARDEF"), true);
  }
}

// Consistency codes 1 to 46, one layer 100 high each, 20 wide, in two rows; code 43 with a
// clay strip.
void ConsistencyScene(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(720, 240);
  TQuarloPtr<TGClass_Line> line = Pen(0x404040);
  for (qint32 code = 1; code <= 46; ++code) {
    TConsistencyRefs refs;
    ClearConsistencyRefs(refs);
    refs[0].DrawType = code;
    refs[0].SymbolNr = 8;
    refs[0].FillSign.MainSign[0] = {4, 1};
    refs[0].FillSign.MainSignC = 1;
    refs[0].FillSign.BackColor = 0xA0A0A0;
    const qint32 x = 20 + ((code - 1) % 23) * 30, y = 10 + ((code - 1) / 23) * 115;
    DrawKons(&dc, nullptr, page, 0, QString(), false, x, y, y + 100, 20, 0, refs,
             QStringLiteral("QUARDEF"), QStringLiteral("QUARDEF"), line.get());
  }
}

// The 22 groundwater symbols in 40 x 40 boxes, six a row.
void GroundwaterScene(TDeviceContext& dc) {
  const TWO_System page = TWO_System::CreatePage(560, 330);
  for (quint16 n = 0; n < GroundwaterSymbolCount; ++n) {
    TQuarloPtr<TGClass_GraphicSymbol> s = TGClass_GraphicSymbol::CreateRoot();
    s->SymbolDefs()->SetSymbTab(QStringLiteral("$Groundwater"));
    s->SymbolDefs()->SetIndex(n);
    s->SignOutLine()->SetSolidSingleColor(0xC00000);
    DrawSymbolToWorld(&dc, nullptr, s.get(), page, 0, 60 + (n % 6) * 85, 15 + (n / 6) * 80, 40, 40);
  }
}

// Differing pixels against the committed reference; -1 when there is none.
int CompareWithReference(const QImage& image, const QString& name) {
  return ::CompareWithReference(image, QStringLiteral("graphics/symbols/") + name, QStringLiteral("symbols-") + name, 60);
}

// Blocks of 4 x 4 pixels whose mean colour differs by more than 40 in a channel: brush
// patterns may start at another phase on a recorded page, which the means even out.
int DifferingBlocks(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  auto mean = [](const QImage& img, int x0, int y0, int channel) {
    int sum = 0;
    for (int y = y0; y < y0 + 4; ++y)
      for (int x = x0; x < x0 + 4; ++x) {
        const QRgb p = img.pixel(x, y);
        sum += channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p);
      }
    return sum / 16;
  };
  int differing = 0;
  for (int y = 0; y + 4 <= a.height(); y += 4)
    for (int x = 0; x + 4 <= a.width(); x += 4) {
      bool differs = false;
      for (int c = 0; c < 3 && !differs; ++c) differs = qAbs(mean(a, x, y, c) - mean(b, x, y, c)) > 40;
      differing += differs;
    }
  return differing;
}

struct TSceneCase {
  const char* name;
  TScene scene;
  QSize size;
};
}  // namespace

using SymbolPictures = SymbolDrawTest;

TEST_F(SymbolPictures, ScenesMatchTheirReferencesOnRasterAndRecordedPages) {
  const TSceneCase cases[] = {
      {"LibrarySymbols", LibrarySymbolsScene, {480, 120}},
      {"SampleSigns", SampleSignsScene, {540, 220}},
      {"Consistency", ConsistencyScene, {720, 240}},
      {"Groundwater", GroundwaterScene, {560, 330}},
  };
  for (const TSceneCase& c : cases) {
    const QImage raster = RenderScene(c.scene, c.size);
    const int area = c.size.width() * c.size.height();
    const int differing = CompareWithReference(raster, QString::fromLatin1(c.name));
    EXPECT_GE(differing, 0) << c.name << ": no reference picture";
    EXPECT_LE(differing, area / 1000) << c.name;
    // Lines of a recorded page may fall one pixel apart where a raster page rounds, and its
    // brush patterns may start at another phase.
    const QImage recorded = RenderSceneRecorded(c.scene, c.size);
    recorded.save(TestPictureFolder() + QStringLiteral("/symbols-") + QString::fromLatin1(c.name) +
                  QStringLiteral("-recorded.png"));
    EXPECT_LE(DifferingBlocks(raster, recorded), area / 16 / 50) << c.name;
  }
}

TEST_F(SymbolPictures, PdfPageIsWritten) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(96);
    TPainterDC dc(pdf);
    SampleSignsScene(dc);
    GroundwaterScene(dc);
  }
  EXPECT_TRUE(buffer.data().startsWith("%PDF"));
  EXPECT_GT(buffer.data().size(), 2000);
}
