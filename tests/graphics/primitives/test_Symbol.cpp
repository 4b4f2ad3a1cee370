// Placed symbols: defaults, the angle rule, the built-in families and how a symbol is
// prepared from sample, consistency and groundwater pictures.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Symbol.h"

namespace {
using SymbolTest = PrimitivesTest;

// Colours hold red in the lowest byte and blue in the third, so 0x0000FF is red.
constexpr TColorRef kRed = 0x0000FF;
constexpr TColorRef kBlue = 0xFF0000;

// The caller owns the returned line and passes just its raw pointer on. The width of 35 serves as
// a mark by which a copied outline can be recognised.
TQuarloPtr<TGClass_Line> LineOf(TColorRef color) {
  TQuarloPtr<TGClass_Line> line = TGClass_Line::CreateRoot();
  line->SetColor(color);
  line->SetWidthHMM(35);
  return line;
}
}  // namespace

// Angles count in tenths of a degree, so a turn is 3600. The C++ remainder keeps the sign: -3725 %
// 3600 is -125, and one more turn must be added to reach 3475. For -3600 the result must be 0 and
// not 3600.
TEST_F(SymbolTest, ConvertAngleToWordBringsAnglesIntoOneTurn) {
  const struct {
    qint32 in;
    quint16 out;
  } cases[] = {{0, 0}, {3599, 3599}, {3600, 0}, {3725, 125}, {-10, 3590}, {-3600, 0}, {-3725, 3475},
               {7200 * 3 + 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(TGClass_SingleSymbol::ConvertAngleToWord(c.in), c.out) << c.in;
}

// The defaults of a new symbol are checked first, then a changed symbol is streamed and read back.
TEST_F(SymbolTest, NewSymbolsAndTheirStoredForm) {
  TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
  TGClass_SingleSymbol* defs = sym->SymbolDefs();
  EXPECT_EQ(defs->Index(), 1);
  EXPECT_EQ(defs->SymbTab(), QStringLiteral("QUARDEF"));
  EXPECT_EQ(defs->SymbolAngle(), 0);
  EXPECT_TRUE(defs->ScaleRotatedSymbol());
  // A new sign outline is prepared for symbols: full brush, transparent.
  EXPECT_EQ(sym->SignOutLine()->Sign()->SignDefs()->MainSign(1)->Index(), 1);
  EXPECT_TRUE(sym->SignOutLine()->Sign()->Colors()->Transparent());

  // A loaded outline keeps what was stored.
  sym->SignOutLine()->Sign()->Colors()->SetTransparent(false);
  // Index 4 and the opaque fill both differ from what a new symbol gets. If loading applied the
  // preparation for new symbols again, the copy would come back with index 1 and a transparent
  // fill.
  sym->SignOutLine()->Sign()->SignDefs()->MainSign(1)->SetIndex(4);
  defs->SetSymbolAngle(450);
  defs->SetScaleRotatedSymbol(false);
  TQuarloPtr<TGClass_GraphicSymbol> back = StreamedCopy(sym.get());
  EXPECT_FALSE(back->SignOutLine()->Sign()->Colors()->Transparent());
  EXPECT_EQ(back->SignOutLine()->Sign()->SignDefs()->MainSign(1)->Index(), 4);
  EXPECT_EQ(back->SymbolDefs()->SymbolAngle(), 450);
  EXPECT_FALSE(back->SymbolDefs()->ScaleRotatedSymbol());

  EXPECT_EQ(defs->GetUserClassName(), QStringLiteral("Symbol"));
  EXPECT_EQ(sym->GetUserClassName(), QStringLiteral("Properties"));
  EXPECT_EQ(defs->GetImageIndex(), 32);
  EXPECT_EQ(sym->GetImageIndex(), 33);
  EXPECT_EQ(defs->GetClassChangeMsg(), 209);
  EXPECT_EQ(sym->GetClassChangeMsg(), 202);
}

// The "$" belongs to the family name: "Consistency" without it is an ordinary table. The stored
// angle counts just for symbols outside the three families.
TEST_F(SymbolTest, BuiltInFamiliesIgnoreCaseAndAngle) {
  TQuarloPtr<TGClass_SingleSymbol> s = TGClass_SingleSymbol::CreateRoot();
  const struct {
    const char* tab;
    bool kons, sample, gw;
  } cases[] = {{"$Consistency", true, false, false},  {"$SAMPLETYPES", false, true, false},
               {"$groundwater", false, false, true},  {"QUARDEF", false, false, false},
               {"Consistency", false, false, false}};
  for (const auto& c : cases) {
    // One symbol takes all the names in turn, so its flags must follow the current table name and
    // not one seen earlier.
    s->SetSymbTab(QString::fromLatin1(c.tab));
    EXPECT_EQ(s->IsConsistencySymbol(), c.kons) << c.tab;
    EXPECT_EQ(s->IsSampleTypesSymbol(), c.sample) << c.tab;
    EXPECT_EQ(s->IsGroundwaterSymbol(), c.gw) << c.tab;
    EXPECT_EQ(s->UseSymbolAngle(), !(c.kons || c.sample || c.gw)) << c.tab;
  }
}

TEST_F(SymbolTest, GroundwaterSymbolByStandardAndType) {
  const struct {
    qint32 language;
    quint8 type;
    quint16 symbol;
  } cases[] = {
      {4, 6, 2},    // the standard's own pair
      {24, 6, 4},   // no pair for standard 24: the general variant (0, 6)
      {0, 8, 0},    // a type in no pair
      {2, 1, 1},    {4, 4, 5}, {0, 12, 14}, {0, 19, 21}, {2, 19, 21},
  };
  // The lookup tries the pair of standard and type first, then the type under standard 0. Type 6
  // gives 2 for standard 4, but standard 24 has no pair of its own and gets 4 from (0, 6). A type
  // found in no pair yields 0.
  for (const auto& c : cases)
    EXPECT_EQ(TGClass_GraphicSymbol::GroundwaterSymbolIndex(c.language, c.type), c.symbol)
        << c.language << "," << int(c.type);

  // Every row is numbered by its position, and its first pair leads back to it.
  for (int i = 0; i < GroundwaterSymbolCount; ++i) {
    const TGroundwaterSymbolRow& row = GroundwaterSymbolTable[std::size_t(i)];
    EXPECT_EQ(row.Number, i);
    // An assertion that stops the test, because the next check reads the first pair of the row.
    ASSERT_GE(row.PairCount, 1);
    // This also fails when two rows open with the same pair, since one lookup cannot return both
    // row numbers.
    EXPECT_EQ(TGClass_GraphicSymbol::GroundwaterSymbolIndex(row.Standard[0], row.GWType[0]), i);
  }
}

// The outline is a copy of the line passed in, and the picture's own colour then replaces the
// line's colour in both outline and sign if the flag allows it and a colour is set.
TEST_F(SymbolTest, PrepareFromGroundwaterTakesTheColour) {
  TQuarloPtr<TGClass_Line> line = LineOf(kBlue);
  TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
  TSVO_GWaterPic pic;
  pic.GWType = 6;
  pic.GWColor = qint32(kRed);

  // Standard 4 with type 6 leads to symbol 2, the same pair as in the table test above.
  sym->PrepareFromGroundwater(pic, 4, line.get(), true);
  EXPECT_EQ(sym->SymbolDefs()->SymbTab(), QStringLiteral("$Groundwater"));
  EXPECT_EQ(sym->SymbolDefs()->Index(), 2);
  EXPECT_EQ(sym->SignOutLine()->OutLine()->Color(), kRed);
  EXPECT_EQ(sym->SignOutLine()->OutLine()->WidthHMM(), 35) << "the outline is a copy of the line";
  EXPECT_EQ(sym->SignOutLine()->Sign()->Colors()->SignColor(), kRed);

  // Two ways back to the line's colour: the flag is false although the picture has a colour, or
  // the flag is true and the colour is -1, which stands for none.
  for (const auto& [fromDictionary, colour] : {std::pair{false, qint32(kRed)}, {true, -1}}) {
    pic.GWColor = colour;
    // The symbol is still red from the call before the loop, so the first round shows that
    // preparing it again overwrites the old colours.
    sym->PrepareFromGroundwater(pic, 4, line.get(), fromDictionary);
    EXPECT_EQ(sym->SignOutLine()->OutLine()->Color(), kBlue);
    EXPECT_EQ(sym->SignOutLine()->Sign()->Colors()->SignColor(), kBlue);
  }
}

// The line's colour goes to the background or to the sign, depending on the fill: with no sign and
// a white background it becomes the background, with a sign it becomes the sign colour, and a
// background that is already coloured stays.
TEST_F(SymbolTest, PrepareFromSampleColoursTheFill) {
  TQuarloPtr<TGClass_Line> line = LineOf(kBlue);
  TDrawSign empty{};
  empty.BackColor = clWhiteSign;
  TDrawSign redBack = empty;
  redBack.BackColor = kRed;
  TDrawSign withSign = empty;
  // MainSign[0] here is the same slot that SignDefs reads as MainSign(1): the array counts from 0,
  // the accessor from 1. MainSignC holds the number of slots in use.
  withSign.MainSign[0].Index = 7;
  withSign.MainSign[0].Quantity = 1;
  withSign.MainSignC = 1;
  const struct {
    const char* name;
    TDrawSign sign;
    quint32 back, signColor;
  } cases[] = {
      {"empty fill in black and white takes the line colour as background", empty, kBlue, 0},
      {"a red background stays", redBack, kRed, 0},
      {"a sign takes the line colour as sign colour", withSign, clWhiteSign, kBlue},
  };
  for (const auto& c : cases) {
    TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
    sym->PrepareFromSample(TSVO_SamplePic(1, 2, c.sign, 0, 0, QString(), QString(), 0),
                           QStringLiteral("SIGNS"), QStringLiteral("SYMS"), line.get());
    EXPECT_EQ(sym->SymbolDefs()->SymbTab(), QStringLiteral("$Sampletypes")) << c.name;
    EXPECT_EQ(sym->SymbolDefs()->Index(), 0) << c.name;
    EXPECT_EQ(sym->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("SIGNS")) << c.name;
    EXPECT_EQ(sym->SignOutLine()->Sign()->Colors()->BackColor(), c.back) << c.name;
    EXPECT_EQ(sym->SignOutLine()->Sign()->Colors()->SignColor(), c.signColor) << c.name;
    EXPECT_EQ(sym->SignOutLine()->OutLine()->Color(), kBlue) << c.name;
  }

  // Type 8: a symbol of the symbol table.
  TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
  // Type 8 is the fourth argument and becomes the symbol index. The last argument, 12, becomes the
  // main sign, and the sign table is then the second name, "SYMS", instead of "SIGNS".
  sym->PrepareFromSample(TSVO_SamplePic(0, 0, empty, 8, 0, QString(), QString(), 12),
                         QStringLiteral("SIGNS"), QStringLiteral("SYMS"), line.get());
  EXPECT_EQ(sym->SymbolDefs()->Index(), 8);
  EXPECT_EQ(sym->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("SYMS"));
  EXPECT_EQ(sym->SignOutLine()->Sign()->SignDefs()->MainSign(1)->Index(), 12);
}

// Draw type 43 takes over the fill sign with its table and background, while type 2 does not take
// the sign table.
TEST_F(SymbolTest, PrepareFromConsistencyBuildsTheFillOfStrips) {
  TQuarloPtr<TGClass_Line> line = LineOf(kRed);
  TConsistencyRef ref;
  ref.DrawType = 43;
  ref.FillSign.MainSign[0].Index = 5;
  ref.FillSign.MainSign[0].Quantity = 2;
  ref.FillSign.MainSignC = 1;
  ref.FillSign.BackColor = kBlue;
  TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
  sym->PrepareFromConsistency(ref, QStringLiteral("SIGNS"), line.get());
  EXPECT_EQ(sym->SymbolDefs()->SymbTab(), QStringLiteral("$Consistency"));
  EXPECT_EQ(sym->SymbolDefs()->Index(), 43);
  EXPECT_EQ(sym->SignOutLine()->OutLine()->Color(), kRed);
  EXPECT_EQ(sym->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("SIGNS"));
  EXPECT_EQ(sym->SignOutLine()->Sign()->SignDefs()->MainSign(1)->Index(), 5);
  EXPECT_EQ(sym->SignOutLine()->Sign()->Colors()->BackColor(), kBlue);

  ref.DrawType = 2;
  // A fresh symbol is needed, because the first one already carries "SIGNS" and would hide whether
  // type 2 sets it.
  TQuarloPtr<TGClass_GraphicSymbol> plain = TGClass_GraphicSymbol::CreateRoot();
  plain->PrepareFromConsistency(ref, QStringLiteral("SIGNS"), line.get());
  EXPECT_EQ(plain->SymbolDefs()->Index(), 2);
  // ref still holds the same fill sign, so the draw type alone makes the difference.
  EXPECT_NE(plain->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("SIGNS"));
}
