// Consistency marks beside a layer column and the sample signs, on the recording device
// and into export groups.
#include <gtest/gtest.h>

#include <set>

#include "SymbolDrawTestSupport.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_KonsSample.h"

namespace {
constexpr TColorRef kRed = 0x0000FF;

class KonsSampleTest : public SymbolDrawTest {
 protected:
  void SetUp() override {
    SymbolDrawTest::SetUp();
    FLine = TGClass_Line::CreateRoot();
    FLine->SetColor(kRed);
  }
  static TConsistencyRefs Refs(qint32 Code1, qint32 Code2 = 0, qint32 SymbolNr = 0) {
    TConsistencyRefs refs;
    ClearConsistencyRefs(refs);
    refs[0].DrawType = Code1;
    refs[1].DrawType = Code2;
    refs[0].SymbolNr = refs[1].SymbolNr = SymbolNr;
    return refs;
  }
  void Kons(TDeviceContext* dc, const TConsistencyRefs& refs, qint32 Y1, qint32 Y2,
            TG_Quarlo* parent = nullptr) {
    DrawKons(dc, parent, Page, 0, QString(), false, 100, Y1, Y2, 40, 60, refs,
             QStringLiteral("TSYM"), QStringLiteral("QUARDEF"), FLine.get());
  }
  void Sample(TDeviceContext* dc, quint8 type, const TIntRect& r, const TDrawSign& fill = {},
              qint32 symbolNr = 3, TG_Quarlo* parent = nullptr) {
    DrawSample(dc, parent, Page, 0, false, TSVO_SamplePic(0, 0, fill, type, 0, {}, {}, symbolNr),
               FLine.get(), r, QStringLiteral("QUARDEF"), QStringLiteral("TSYM"), true);
  }
  // The top and bottom of every rectangle drawn, relative to Y1 (bottom edges as drawn,
  // without the device context's extra unit).
  static QList<std::pair<qint32, qint32>> Blocks(const TRecordingDC& dc, qint32 Y1) {
    QList<std::pair<qint32, qint32>> b;
    for (const QString& r : dc.CallsNamed({QStringLiteral("Rectangle")})) {
      const QList<qint32> n = CallNumbers(r);
      b.append({n[1] - Y1, n[3] - 1 - Y1});
    }
    return b;
  }
  TQuarloPtr<TGClass_Line> FLine;
};

using TBlocks = QList<std::pair<qint32, qint32>>;
}  // namespace

TEST_F(KonsSampleTest, BlockCodesSplitTheLayer) {
  const struct {
    qint32 code, height;
    TBlocks blocks;
  } cases[] = {
      {21, 57, {{0, 15}, {20, 35}, {40, 55}}},  // remainder 17, capped at 15
      {21, 45, {{0, 15}, {20, 35}, {40, 45}}},  // remainder 5
      {21, 40, {{0, 15}, {20, 35}}},
      {20, 25, {{3, 6}, {13, 16}}},
      {20, 9, {}},
      {22, 57, {{0, 57}}},
      {41, 30, {{0, 30}}},
  };
  for (const auto& c : cases) {
    TRecordingDC dc;
    Kons(&dc, Refs(c.code), 1000, 1000 + c.height);
    EXPECT_EQ(Blocks(dc, 1000), c.blocks) << c.code << " over " << c.height;
    for (const QString& r : dc.CallsNamed({QStringLiteral("Rectangle")}))
      EXPECT_TRUE(r.startsWith(QStringLiteral("Rectangle 80 "))) << r.toStdString();  // X1 - Breite / 2
    EXPECT_EQ(dc.Pen(), TGdiPen()) << c.code;
    EXPECT_EQ(dc.Brush(), TGdiBrush()) << c.code;
  }
}

TEST_F(KonsSampleTest, BrushPatternCodesUseTheirBrushInTheLineColour) {
  std::set<QString> brushes;
  for (qint32 code : {20, 22, 24, 25, 41}) {
    TRecordingDC dc;
    Kons(&dc, Refs(code), 0, 100);
    const QStringList selected = dc.CallsNamed({QStringLiteral("SelectBrush")});
    ASSERT_FALSE(selected.isEmpty()) << code;
    brushes.insert(selected.first());
  }
  EXPECT_EQ(brushes.size(), 5u) << "codes 20, 22, 24, 25 and 41 use five different brushes";
}

TEST_F(KonsSampleTest, SecondEntryPlacement) {
  // A line pattern of entry 2 lies Abstand (60) to the right of the same pattern of entry 1.
  TRecordingDC first, second;
  Kons(&first, Refs(2, 0), 0, 100);
  Kons(&second, Refs(0, 2), 0, 100);
  QList<QLine> shifted;
  for (const QLine& l : first.Segments()) shifted << l.translated(60, 0);
  ASSERT_FALSE(shifted.isEmpty());
  EXPECT_EQ(second.Segments(), shifted);

  // Brush patterns are centred on X1 for both entries.
  TRecordingDC a, b;
  Kons(&a, Refs(22, 0), 0, 100);
  Kons(&b, Refs(0, 22), 0, 100);
  EXPECT_EQ(b.Shapes(), a.Shapes());

  // Codes 0 and unknown ones draw nothing.
  TRecordingDC none;
  Kons(&none, Refs(0, 47), 0, 100);
  Kons(&none, Refs(-1, 99), 0, 100);
  EXPECT_TRUE(none.Calls.isEmpty());
}

TEST_F(KonsSampleTest, SymbolCodeDrawsTheTableSymbolAtTheLayerBottom) {
  TRecordingDC dc;
  Kons(&dc, Refs(42, 42, 3), 100, 200);
  // Breite 40: 20 x 20 at (100 - 10, 200 - 10) and (100 + 20 + 10, 190).
  const QStringList rects = dc.CallsNamed({QStringLiteral("Rectangle")});
  EXPECT_EQ(rects, QStringList({QStringLiteral("Rectangle 90 190 111 211"),
                                QStringLiteral("Rectangle 130 190 151 211")}));
}

TEST_F(KonsSampleTest, FillStripCodeFillsBesideTheLine) {
  TConsistencyRefs refs = Refs(43, 43);
  for (TConsistencyRef& r : refs) {
    r.FillSign.MainSign[0] = {4, 1};
    r.FillSign.MainSignC = 1;
    r.FillSign.BackColor = 0xA0A0A0;
  }
  TRecordingDC dc;
  Kons(&dc, refs, 0, 100);
  // The strips' edge lines: entry 1 from 80 to 115, entry 2 from 125 to 160.
  std::set<qint32> xs;
  for (const QLine& l : dc.Segments())
    if (l.x1() == l.x2()) xs.insert(l.x1());
  EXPECT_EQ(xs, (std::set<qint32>{80, 115, 125, 160}));
}

TEST_F(KonsSampleTest, ExportGroupGetsTheBlocks) {
  TQuarloPtr<TGClass_GrfExpGroup> group = TGClass_GrfExpGroup::CreateRoot();
  TRecordingDC dc;
  Kons(&dc, Refs(21), 0, 57, group.get());
  EXPECT_TRUE(dc.Calls.isEmpty());
  EXPECT_EQ(group->Elements()->Count(), 6) << "hatch and outline of three blocks";
}

TEST_F(KonsSampleTest, SampleSignMeasures) {
  // Type 2 in a rectangle 60 high: the cross line lies at the top (B - 100 is above T).
  TRecordingDC low;
  Sample(&low, 2, {0, 0, 40, 60});
  EXPECT_TRUE(low.Segments().contains(QLine(0, 0, 40, 0)));
  EXPECT_TRUE(low.Segments().contains(QLine(0, 0, 20, 60)));
  TRecordingDC tall;
  Sample(&tall, 2, {0, 0, 40, 300});
  EXPECT_TRUE(tall.Segments().contains(QLine(0, 200, 40, 200)));

  // Type 5 18 wide: s = 10 (not (18 - 10) / 2 = 4): apex at the bottom, 20 high.
  TRecordingDC narrow;
  Sample(&narrow, 5, {0, 0, 18, 100});
  EXPECT_TRUE(narrow.Shapes().contains(QStringLiteral("Polygon 9 100 19 80 -1 80")))
      << narrow.Shapes().join(u';').toStdString();

  // Type 4: the lines close in from 25 above and below the middle, less when too low.
  TRecordingDC four;
  Sample(&four, 4, {0, 0, 40, 40});
  EXPECT_TRUE(four.Segments().contains(QLine(0, 0, 40, 20)));
  EXPECT_TRUE(four.Segments().contains(QLine(0, 40, 40, 20)));

  // Type 8: the symbol of the symbol table, in the rectangle.
  TRecordingDC eight;
  Sample(&eight, 8, {10, 10, 50, 90});
  EXPECT_TRUE(eight.Shapes().contains(QStringLiteral("Rectangle 10 10 51 91")));

  for (quint8 type : {quint8(22), quint8(200)}) {
    TRecordingDC none;
    Sample(&none, type, {0, 0, 40, 60});
    EXPECT_TRUE(none.Calls.isEmpty()) << int(type);
  }
}

TEST_F(KonsSampleTest, EverySampleTypeDrawsAndRestoresTheDevice) {
  TDrawSign fill{};
  fill.MainSign[0] = {2, 1};
  fill.MainSignC = 1;
  fill.BackColor = 0x00FFFF;
  QStringList previous;
  for (quint8 type = 0; type <= 21; ++type) {
    TRecordingDC dc;
    Sample(&dc, type, {100, 100, 160, 220}, fill);
    EXPECT_FALSE(dc.Shapes().isEmpty()) << int(type);
    EXPECT_NE(dc.Calls, previous) << int(type);
    EXPECT_EQ(dc.Pen(), TGdiPen()) << int(type);
    EXPECT_EQ(dc.Brush(), TGdiBrush()) << int(type);
    previous = dc.Calls;
  }
}

TEST_F(KonsSampleTest, FilledSampleTakesTheLineColour) {
  TDrawSign sign{};
  sign.MainSign[0] = {2, 1};
  sign.MainSignC = 1;
  sign.BackColor = 0x00FFFF;
  TRecordingDC dc;
  Sample(&dc, 0, {0, 0, 200, 100}, sign);
  // Its yellow background, the edges in the line's pen, the sand dots in the line's red.
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("FillRect 0 0 200 100 0 0 65535")));
  EXPECT_TRUE(dc.Segments().contains(QLine(0, 0, 0, 100)));
  EXPECT_TRUE(dc.Calls.contains(QStringLiteral("SelectBrush 0 0 255")));
  EXPECT_FALSE(dc.Calls.contains(QStringLiteral("SelectBrush 0 0 0")));

  // Without colours the same sample is black on white.
  TRecordingDC plain;
  DrawSample(&plain, nullptr, Page, 0, false, TSVO_SamplePic(0, 0, sign, 0, 0, {}, {}, 0), FLine.get(),
             {0, 0, 200, 100}, QStringLiteral("QUARDEF"), QString(), false);
  EXPECT_TRUE(plain.Calls.contains(QStringLiteral("SelectBrush 0 0 16777215")));
  EXPECT_FALSE(plain.Calls.contains(QStringLiteral("SelectBrush 0 0 65535")));
}
