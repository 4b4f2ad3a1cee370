// Pen and brush style palettes and the brushes made from them.
#include <gtest/gtest.h>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

using StylePalettes = PrimitivesTest;

// InitStdPenStyles has to run before StdPenStylePalette is read, because the accessor hands out
// the shared palette that call fills. The table then checks each entry by position, from 0 to 5.
TEST_F(StylePalettes, StandardPenStylesWithTheirDashPatterns) {
  InitStdPenStyles();
  TGClass_PenStylePalette* pens = StdPenStylePalette();
  ASSERT_NE(pens, nullptr);
  ASSERT_EQ(pens->Count(), 6);
  struct Case {
    int index;
    const char* name;
    quint32 winStyle;
    // Dash and space lengths lie flat, two numbers to an item: {600, 200} is one item, {300, 200,
    // 100, 200} is two. An empty list means the style has no user items, as for "None" and
    // "Continuous".
    QList<quint32> pattern;
  };
  for (const Case& c : {Case{0, "None", PS_NULL, {}}, Case{1, "Continuous", PS_SOLID, {}},
                        Case{2, "Dashed line", PS_DASH, {600, 200}},
                        Case{3, "Dotted line", PS_DOT, {100, 100}},
                        Case{4, "Dash-dot", PS_DASHDOT, {300, 200, 100, 200}},
                        Case{5, "Dash-dot-dot", PS_DASHDOTDOT, {300, 100, 100, 100, 100, 100}}}) {
    const TGClass_NamedPenStyle* style = pens->PenStyle(c.index);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->EntryName(), QLatin1String(c.name));
    EXPECT_EQ(style->WinPenStyle(), c.winStyle);
    QList<quint32> pattern;
    // Item gives null past the last entry, and that ends the loop. For "Dash-dot-dot" it reads
    // items 0 to 2, which makes six numbers, and stops at Item(3).
    for (int i = 0; const TGClass_UserPenStyleItem* item = style->UserPenStyleItems()->Item(i); ++i)
      pattern << item->DashLen() << item->SpaceLen();
    EXPECT_EQ(pattern, c.pattern) << c.name;
  }
  // The lookup by name ignores case and returns the position in the palette, or -1 for an unknown
  // name.
  EXPECT_EQ(pens->GetPenStyleIndexByName(QStringLiteral("DOTTED LINE")), 3);
  EXPECT_EQ(pens->GetPenStyleIndexByName(QStringLiteral("Wavy")), -1);
  // Index 6 is one past the last entry (0 to 5). It must give an empty name, not an error.
  EXPECT_EQ(pens->GetPenStyleName(6), QString());

  TCollectionOptions options;
  pens->GetCollectionClassInfo(options);
  EXPECT_EQ(options.MinItemCount, 1) << "an edited palette keeps at least one entry";
  EXPECT_EQ(options.CollectionClass, TGClass_NamedPenStyle::StaticClass());
}

// Initialising an existing palette again must keep the object and its 20 entries and change just
// the names, so pointers to the palette stay valid when the language changes.
TEST_F(StylePalettes, InitAgainRenamesInPlace) {
  InitStdBrushStyles();
  TGClass_BrushStylePalette* brushes = StdBrushStylePalette();
  ASSERT_EQ(brushes->Count(), 20);
  EXPECT_EQ(brushes->GetBrushStyleName(19), QStringLiteral("Brick"));
  EXPECT_EQ(brushes->GetBrushStyleName(12), QStringLiteral("Dot 1"));
  // The language has to be set before the Init calls, since it is those calls that write the names
  // into the palettes.
  UserLanguage = gstr_german;
  InitStdBrushStyles();
  InitStdPenStyles();
  EXPECT_EQ(StdBrushStylePalette(), brushes);
  EXPECT_EQ(brushes->Count(), 20);
  EXPECT_EQ(brushes->GetBrushStyleName(19), QStringLiteral("Wand"));
  EXPECT_EQ(brushes->GetBrushStyleName(17), QStringLiteral("Punkt 6"));
  EXPECT_EQ(StdPenStylePalette()->GetPenStyleName(1), QStringLiteral("Durchgehend"));
  FreeStdBrushStyles();
  FreeStdPenStyles();
  EXPECT_EQ(StdBrushStylePalette(), nullptr);
  EXPECT_EQ(StdPenStylePalette(), nullptr);
}

TEST_F(StylePalettes, NamedPenStyleCaptionsAndStreaming) {
  auto palette = TGClass_PenStylePalette::CreateRoot();
  TGClass_NamedPenStyle* style = palette->AddPenStyle(QString(), PS_USERSTYLE);
  EXPECT_EQ(style->UserClassName(), QStringLiteral("Line type"));
  // With both the entry name and the class name empty, the entry shows "untitled".
  style->SetUserClassName(QString());
  EXPECT_EQ(style->EntryName(), QStringLiteral("untitled"));
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so a length streamed or held
  // as signed would not come back unchanged.
  style->UserPenStyleItems()->AddPenStyleItem(4000000000u, 7);
  auto back = StreamedCopy(palette.get());
  ASSERT_EQ(back->Count(), 1);
  EXPECT_EQ(back->PenStyle(0)->WinPenStyle(), quint32(PS_USERSTYLE));
  EXPECT_EQ(back->PenStyle(0)->UserPenStyleItems()->Item(0)->DashLen(), 4000000000u);
  EXPECT_EQ(back->PenStyle(0)->UserPenStyleItems()->Item(0)->SpaceLen(), 7u);
}

// CreateStyleBrush also changes the context's colours and returns the former ones in oldBk and
// oldText. ReleaseStyleBrush needs those two values to put the context back.
TEST_F(StylePalettes, StyleBrushesTakeTheirColoursFromTheContext) {
  InitStdBrushStyles();
  struct Case {
    qint32 style;
    quint32 brushStyle, hatch;
    bool background;  // the background colour becomes FullColor
    bool pattern;
  };
  const TColorRef full = 0x00FFFF, sign = 0x0000FF;
  // Styles 20 and -1 lie outside the palette (0 to 19). They give a hollow brush like style 0, yet
  // they still set the background colour, which styles 0 and 1 leave alone.
  for (const Case& c : {Case{0, BS_HOLLOW, 0, false, false}, Case{1, BS_SOLID, 0, false, false},
                        Case{2, BS_HATCHED, HS_BDIAGONAL, true, false},
                        Case{5, BS_HATCHED, HS_FDIAGONAL, true, false},
                        Case{7, BS_HATCHED, HS_VERTICAL, true, false},
                        Case{8, BS_PATTERN, 0, true, true}, Case{19, BS_PATTERN, 0, true, true},
                        Case{20, BS_HOLLOW, 0, true, false}, Case{-1, BS_HOLLOW, 0, true, false}}) {
    TRecordingDC dc;
    // These two colours differ from full and sign, so an untouched or restored colour can be told
    // from one the call has set.
    dc.SetBkColor(0x123456);
    dc.SetTextColor(0x654321);
    TColorRef oldBk = 0, oldText = 0;
    const TGdiBrush brush = CreateStyleBrush(dc, c.style, full, sign, oldBk, oldText);
    EXPECT_EQ(brush.Style, c.brushStyle) << c.style;
    EXPECT_EQ(brush.Hatch, c.hatch) << c.style;
    EXPECT_EQ(brush.Pattern.isNull(), !c.pattern) << c.style;
    if (c.brushStyle == BS_SOLID) {
      EXPECT_EQ(brush.Color, sign) << "full fill in the sign colour";
    }
    EXPECT_EQ(dc.BkColor(), c.background ? full : 0x123456u) << c.style;
    // The text colour becomes the sign colour in each case, even when the brush is hollow.
    EXPECT_EQ(dc.TextColor(), sign) << c.style;
    EXPECT_EQ(oldBk, 0x123456u);
    EXPECT_EQ(oldText, 0x654321u);
    ReleaseStyleBrush(dc, oldBk, oldText);
    EXPECT_EQ(dc.BkColor(), 0x123456u);
    EXPECT_EQ(dc.TextColor(), 0x654321u);
  }
}

// InitStdBrushStyles is not called here, so style 1, solid in the test above, comes back hollow.
// The text colour is set all the same.
TEST_F(StylePalettes, StyleBrushWithoutPaletteIsHollow) {
  TRecordingDC dc;
  TColorRef oldBk = 0, oldText = 0;
  EXPECT_TRUE(CreateStyleBrush(dc, 1, 0xFFFFFF, 0xFF, oldBk, oldText).IsHollow());
  EXPECT_EQ(dc.TextColor(), 0xFFu);
}

TEST(Brushes, ColourBrushesAndPatterns) {
  EXPECT_TRUE(CreateColorBrush(0xFFFFFF, true).IsHollow());
  const TGdiBrush white = CreateColorBrush(0xFFFFFF, false);
  EXPECT_EQ(white.Style, quint32(BS_SOLID));
  EXPECT_EQ(white.Color, 0xFFFFFFu);
  // The flag turns exactly 0xFFFFFF into a hollow brush; one step below white is already a solid
  // colour.
  EXPECT_EQ(CreateColorBrush(0xFFFFFE, true).Style, quint32(BS_SOLID));
  EXPECT_TRUE(CreateHollowBrush().IsHollow());
  EXPECT_EQ(CreateSolidBrush(0x42).Color, 0x42u);

  // Dot densities grow from Dot1 to Dot6; every named pattern is 8 x 8.
  int previous = 0;
  for (int i = 1; i <= 6; ++i) {
    const QImage dots = HatchPattern(QStringLiteral("dot%1").arg(i));
    ASSERT_EQ(dots.size(), QSize(8, 8));
    int set = 0;
    // pixelIndex returns the colour table index, so with indices 0 and 1 the sum is the number of
    // set pixels.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) set += dots.pixelIndex(x, y);
    // As previous starts at 0, the first pattern must have at least one set pixel, and each later
    // one more than the one before.
    EXPECT_GT(set, previous) << i;
    previous = set;
  }
  for (const char* name : {"Left2", "Right2", "Down2", "Up2", "Block", "Wand"})
    EXPECT_FALSE(HatchPattern(QLatin1String(name)).isNull()) << name;
  EXPECT_TRUE(HatchPattern(QStringLiteral("Nothing")).isNull());
}
