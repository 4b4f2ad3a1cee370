// Basic draw commands: keywords, line normalisation, command sets of a sign and the
// clear-text CGM picture of a symbol.
#include <gtest/gtest.h>

#include <limits>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "support/TestSupport.h"

namespace {

// Builds signs and symbols from short point lists and checks what the draw commands make of them,
// from keyword lookup to the CGM text of a whole symbol. The picture tests share one path:
// commands go into the outline or the fill list of a fresh symbol, CreateCGM appends text lines to
// a QStringList, and those lines are compared. Symbol coordinates become device units by (x - 50)
// * 200 and (50 - y) * 200, so 0 to 100 covers the whole picture and y changes direction.
class BasicDrawTest : public PrimitivesTest {};

// The list keeps the command it creates, so callers may drop the returned pointer. The order of
// the points matters: depending on the type they are read as line ends, box corners, centre and
// radius, or arc ends.
TGClass_BasicDrawCommand* AddCommand(TGClass_BasicDrawCommands* list, TSymDrawType type,
                                     std::initializer_list<std::pair<int, int>> points) {
  TGClass_BasicDrawCommand* c = list->AddCommand(type);
  for (const auto& [x, y] : points) c->Points()->AddPoint(x, y);
  return c;
}

// The match is case-sensitive and bound to the start of the line. "LINE " therefore counts the
// line elements but not the header entry "linewidth 2;".
int CountLines(const QStringList& lines, const QString& start) {
  int n = 0;
  for (const QString& l : lines)
    if (l.startsWith(start)) ++n;
  return n;
}

TEST_F(BasicDrawTest, KeywordsAreFoundIgnoringCaseAndUnknownOrEmptyGiveZero) {
  const struct {
    const char* text;
    // Positions count from 1, which leaves 0 free for "not found". The whole text has to match: a
    // trailing blank or an extra letter already gives 0.
    int index;
  } cases[] = {{"fullpie", 12}, {"FULLCIRCLE", 14}, {"Ellipse", 1}, {"polyline", 6},
               {"Line ", 0},    {"Lines", 0},       {"", 0},        {"Unknown", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FindBasicDrawCommandName(QString::fromLatin1(c.text)), c.index) << c.text;
}

TEST_F(BasicDrawTest, RotateLineRunsHorizontalLinesByXAndOthersByY) {
  const struct {
    // The expected ends: with equal y the smaller x comes first, otherwise the smaller y does,
    // even if x then runs backwards as from (40, 20) to (0, 80). The last case is in order already
    // and must stay unchanged.
    int x1, y1, x2, y2, ex1, ey1, ex2, ey2;
  } cases[] = {{50, 10, 10, 10, 10, 10, 50, 10},
               {20, 90, 20, 5, 20, 5, 20, 90},
               {0, 80, 40, 20, 40, 20, 0, 80},
               {0, 20, 40, 80, 0, 20, 40, 80}};
  for (const auto& c : cases) {
    auto list = TGClass_BasicDrawCommands::CreateRoot();
    TGClass_BasicDrawCommand* line = AddCommand(list.get(), SymLine, {{c.x1, c.y1}, {c.x2, c.y2}});
    line->RotateLine();
    EXPECT_EQ(QList<int>({line->X1(), line->Y1(), line->X2(), line->Y2()}),
              QList<int>({c.ex1, c.ey1, c.ex2, c.ey2}))
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST_F(BasicDrawTest, PointAccessOutsideTheListIsNeutral) {
  auto list = TGClass_BasicDrawCommands::CreateRoot();
  TGClass_BasicDrawCommand* c = AddCommand(list.get(), SymPoly, {{1, 2}, {3, 4}, {5, 6}});
  EXPECT_EQ(c->XYPointsCount(), 1);
  // Three points leave the fourth undefined, and it reads as 0. Since 0 is also a valid
  // coordinate, PointCount is what tells the two apart.
  EXPECT_EQ(c->X4(), 0);
  EXPECT_EQ(c->Points()->GetY(-1), 0);
  c->Points()->SetX(7, 99);  // no such point: nothing changes
  EXPECT_EQ(c->Points()->PointCount(), 3);
}

TEST_F(BasicDrawTest, ALoadedSignWithOneListPerSetHasThreeLists) {
  auto lib = TGClass_SignLib::CreateRoot();
  lib->LoadQuarloClassFromFile(FixturePath(QStringLiteral("signs/one-list.SGN")), true);
  TGClass_BasicSign* sign = lib->Sign(0);
  ASSERT_NE(sign, nullptr);
  // The file has one list per set, yet three are there after the load. Indexes 0 to 2 are
  // therefore valid, and index 3 below gives nullptr.
  EXPECT_EQ(sign->FillDrawCommandsSet()->ListCount(), 3);
  EXPECT_EQ(sign->EmptyDrawCommandsSet()->ListCount(), 3);
  EXPECT_EQ(sign->GetCommands(0, true)->CommandCount(), 1);
  EXPECT_EQ(sign->GetCommands(3, true), nullptr);
  EXPECT_TRUE(sign->HasCommands());
}

TEST_F(BasicDrawTest, CGMMapsTheSymbolBoxOntoTheDeviceRange) {
  auto symbol = TGClass_BasicSymbol::CreateRoot();
  symbol->SetSymbolName(QStringLiteral("Box"));
  AddCommand(symbol->EmptyDrawCommands(), SymLine, {{0, 0}, {100, 100}});
  // A circle has its centre in the first point and its radius in the second: 10 * 200 = 2000
  // device units around (0, 0).
  AddCommand(symbol->EmptyDrawCommands(), SymCircle, {{50, 50}, {10, 10}});
  QStringList lines;
  symbol->CreateCGM(lines);
  EXPECT_EQ(lines, QStringList({QStringLiteral("BEGMF;"), QStringLiteral("BEGPIC \"Box\";"),
                                QStringLiteral("vdcext -10000 -10000 10000 10000;"),
                                QStringLiteral("BEGPICBODY;"), QStringLiteral("linewidth 2;"),
                                QStringLiteral("LINE -10000 10000 10000 -10000;"),
                                QStringLiteral("CIRCLE 0 0 2000;"), QStringLiteral("ENDPIC;"),
                                QStringLiteral("ENDMF;")}));
}

TEST_F(BasicDrawTest, CGMOfAFillOnlySymbolHasOneSolidStyleAndNoOutline) {
  auto symbol = TGClass_BasicSymbol::CreateRoot();
  AddCommand(symbol->FillDrawCommands(), SymPoly, {{50, 0}, {100, 100}, {0, 100}});
  AddCommand(symbol->FillDrawCommands(), SymPoly, {{0, 50}, {100, 50}});  // 2 points: a line
  QStringList lines;
  symbol->CreateCGM(lines);
  // Two fill commands share one style line; it is not repeated for each element.
  EXPECT_EQ(CountLines(lines, QStringLiteral("INTSTYLE SOLID;")), 1);
  EXPECT_TRUE(lines.contains(QStringLiteral("POLYGON 0 10000 10000 -10000 -10000 -10000;")));
  EXPECT_EQ(CountLines(lines, QStringLiteral("LINE ")), 1);
  // The five header lines take indexes 0 to 4, so index 5 is directly behind them.
  EXPECT_EQ(lines.indexOf(QStringLiteral("INTSTYLE SOLID;")), 5);  // no outline before it
}

TEST_F(BasicDrawTest, CGMOfAnOutlinePolylineWritesOneLinePerPair) {
  auto symbol = TGClass_BasicSymbol::CreateRoot();
  // Four points make three pairs. The outline is not closed: a line from the last point back to
  // the first would be a fourth.
  AddCommand(symbol->EmptyDrawCommands(), SymPoly, {{0, 0}, {50, 0}, {50, 50}, {0, 50}});
  AddCommand(symbol->EmptyDrawCommands(), SymPoly, {{0, 0}});  // a single point draws nothing
  QStringList lines;
  symbol->CreateCGM(lines);
  EXPECT_EQ(CountLines(lines, QStringLiteral("LINE ")), 3);
  EXPECT_EQ(CountLines(lines, QStringLiteral("INTSTYLE")), 0);
}

TEST_F(BasicDrawTest, CGMOfArcsChordsPiesAndEllipses) {
  auto symbol = TGClass_BasicSymbol::CreateRoot();
  // The box centre (50, 25) becomes (0, 5000). After it the record names one end of each axis: the
  // left one, (0, 25), as (-10000, 5000) and the upper one, (50, 0), as (0, 10000).
  AddCommand(symbol->EmptyDrawCommands(), SymEllipse, {{0, 0}, {100, 50}});
  // The first two points are the box of the full circle, the other two fix the arc ends: (100, 50)
  // lies at (10000, 0) from the centre and (0, 50) at (-10000, 0). The pie has the same points, so
  // the same arc record appears twice.
  AddCommand(symbol->EmptyDrawCommands(), SymChord, {{0, 0}, {100, 100}, {100, 50}, {0, 50}});
  AddCommand(symbol->FillDrawCommands(), SymPie, {{0, 0}, {100, 100}, {100, 50}, {0, 50}});
  QStringList lines;
  symbol->CreateCGM(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("ELLIPSE 0 5000 -10000 5000 0 10000;")));
  // centre (0, 0), radius 10000; the vectors to P4 and P3
  EXPECT_EQ(CountLines(lines, QStringLiteral("ARCCTR 0 0 10000 0 -10000 0 10000;")), 2);
  EXPECT_TRUE(lines.contains(QStringLiteral("LINE 10000 0 -10000 0;")));  // chord
  EXPECT_TRUE(lines.contains(QStringLiteral("LINE 10000 0 0 0;")));       // pie side 1
  EXPECT_TRUE(lines.contains(QStringLiteral("LINE -10000 0 0 0;")));      // pie side 2
}

TEST_F(BasicDrawTest, CGMPictureNameDoublesAQuote) {
  auto symbol = TGClass_BasicSymbol::CreateRoot();
  symbol->SetSymbolName(QStringLiteral("2\" pipe"));
  AddCommand(symbol->EmptyDrawCommands(), SymRectangle, {{0, 0}, {100, 100}});
  QStringList lines;
  symbol->CreateCGM(lines);
  // value() gives an empty string if the list is too short, so a missing line fails the comparison
  // instead of stopping the run.
  EXPECT_EQ(lines.value(1), QStringLiteral("BEGPIC \"2\"\" pipe\";"));
  EXPECT_TRUE(lines.contains(QStringLiteral("RECT -10000 10000 10000 -10000;")));
}

// A symbol library whose one symbol has an arc spanning the whole 32-bit range: the
// crafted file of the fuzz corpus (fuzz/corpus/stream/symbollib_arc_int32_range).
TQuarloPtr<TGClass_SymbolLib> CraftedSymbolLibrary() {
  auto lib = TGClass_SymbolLib::CreateRoot();
  lib->SetDescriptor(QStringLiteral("CRAFTED"));
  TGClass_BasicSymbol* symbol = lib->AddSymbol();
  symbol->SetSymbolName(QStringLiteral("Arc"));
  // The two box corners are 4294967295 apart in x, more than a signed 32-bit integer can hold.
  AddCommand(symbol->EmptyDrawCommands(), SymArc,
             {{std::numeric_limits<qint32>::min(), 0}, {std::numeric_limits<qint32>::max(), 100}, {0, 0}, {0, 0}});
  return lib;
}

TEST_F(BasicDrawTest, CGMRefusesPointsOutsideTheRangeItCanWrite) {
  // The picture holds 16-bit CGM integers: symbol x runs from -113 to 213 (device -32600 to
  // 32600); one step further, or a value of a crafted file, is refused and nothing written.
  constexpr qint32 kMin = std::numeric_limits<qint32>::min(), kMax = std::numeric_limits<qint32>::max();
  const struct {
    const char* what;
    TSymDrawType type;
    std::initializer_list<std::pair<int, int>> points;
    // Steps of 200 make the limit sharp: 213 gives 32600, 214 gives 32800 and is past 32767. In
    // the centre vector case each point fits, with the centre at x 10000 and the arc point at
    // -30000, but the vector between them is -40000.
    bool fits;
  } cases[] = {
      {"line at the edge of the range", SymLine, {{-113, -113}, {213, 213}}, true},
      {"line one step outside", SymLine, {{0, 0}, {214, 0}}, false},
      {"rectangle below the range", SymRectangle, {{-114, 0}, {0, 0}}, false},
      {"arc over the whole 32-bit range", SymArc, {{kMin, 0}, {kMax, 100}, {0, 0}, {0, 0}}, false},
      {"arc whose centre vector leaves the range", SymArc, {{0, 0}, {200, 100}, {-100, 50}, {0, 50}}, false},
      {"ellipse over the whole range", SymEllipse, {{kMin, kMin}, {kMax, kMax}}, false},
      {"circle of the least radius", SymCircle, {{50, 50}, {kMin, 0}}, false},
      {"filled polygon with a far point", SymPoly, {{0, 0}, {100, 0}, {kMax, 100}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto symbol = TGClass_BasicSymbol::CreateRoot();
    AddCommand(c.type == SymPoly ? symbol->FillDrawCommands() : symbol->EmptyDrawCommands(), c.type, c.points);
    // The entry already in the list shows that CreateCGM appends, and that a refusal leaves the
    // caller's lines as they were.
    QStringList lines{QStringLiteral("before")};
    if (c.fits) {
      EXPECT_NO_THROW(symbol->CreateCGM(lines));
      // The earlier entry, five header lines, one LINE and two closing lines.
      EXPECT_EQ(lines.size(), 9);
    } else {
      EXPECT_EQ(ErrorOf([&] { symbol->CreateCGM(lines); }), 1639);
      EXPECT_EQ(lines, QStringList{QStringLiteral("before")});
    }
  }
  // The crafted library loads from its stored bytes, and its picture is refused.
  auto back = TGClass_SymbolLib::CreateRoot();
  // The temporary library lives until the end of this statement, long enough for its bytes to be
  // read.
  back->LoadQuarloClassFromBytes(CraftedSymbolLibrary()->SaveQuarloClassToBytes());
  ASSERT_NE(back->Symbol(0), nullptr);
  QStringList lines;
  EXPECT_EQ(ErrorOf([&] { back->Symbol(0)->CreateCGM(lines); }), 1639);
}

}  // namespace
