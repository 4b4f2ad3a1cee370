// Named colours, colour palettes, the standard palette, blending and gradients.
#include <gtest/gtest.h>

#include <stdexcept>

#include "PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

using ColorPalette = PrimitivesTest;

// The standard palette is one shared object: nullptr before InitStdColorPalette and again after
// FreeStdColorPalette. One still present at the start would fail the first check, so the release
// at the end is part of the test.
TEST_F(ColorPalette, StandardPaletteHasSixteenNamedColoursInTheUserLanguage) {
  EXPECT_EQ(StdColorPalette(), nullptr);
  InitStdColorPalette();
  TGClass_ColorPalette* palette = StdColorPalette();
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->Count(), 16);
  EXPECT_EQ(palette->GetColorName(0), QStringLiteral("Black"));
  // Red is in the low byte of a colour value, so 0x000080 is a dark red and 0xFFFF00 below is blue
  // plus green.
  EXPECT_EQ(palette->GetColor(1), 0x000080u);
  EXPECT_EQ(palette->GetColor(9), 0x0000FFu);
  EXPECT_EQ(palette->GetColorName(15), QStringLiteral("White"));
  EXPECT_EQ(palette->GetColorIndexByName(QStringLiteral("black")), 0);
  EXPECT_EQ(palette->GetColorIndexByName(QStringLiteral("Mauve")), -1);
  EXPECT_EQ(palette->GetColorIndexByColor(0xFFFF00), 14);
  EXPECT_EQ(palette->GetColorIndexByColor(0x123456), -1);
  // An index past the end reads as 0, the same value as black; a caller that must tell them apart
  // has to compare with Count() first.
  EXPECT_EQ(palette->GetColor(16), 0u);
  EXPECT_EQ(palette->GetColorName(-1), QString());
  EXPECT_EQ(palette->ColorEntry(3)->SortID, 4) << "1-based positions";

  // Again after a language change: renamed in place, not a second palette.
  UserLanguage = gstr_german;
  InitStdColorPalette();
  // The same pointer has to come back, so that references taken before the language change stay
  // valid.
  EXPECT_EQ(StdColorPalette(), palette);
  EXPECT_EQ(palette->Count(), 16);
  EXPECT_EQ(palette->GetColorName(15), QStringLiteral("Weiß"));
  FreeStdColorPalette();
  EXPECT_EQ(StdColorPalette(), nullptr);
}

TEST_F(ColorPalette, NamesAndCaptions) {
  auto palette = TGClass_ColorPalette::CreateRoot();
  ASSERT_EQ(palette->Count(), 1) << "a new palette has one entry";
  EXPECT_EQ(palette->GetColorName(0), QStringLiteral("untitled"));
  EXPECT_EQ(palette->UserClassName(), QStringLiteral("Colors"));
  TGClass_NamedColor* entry = palette->AddColor(QString(), 0x00FF00);
  EXPECT_EQ(entry->UserClassName(), QStringLiteral("Color"));
  // An empty name is kept as empty and replaced on reading: EntryName gives "untitled", while
  // UserClassName gave the general caption "Color" for it above.
  entry->SetUserClassName(QString());
  EXPECT_EQ(entry->EntryName(), QStringLiteral("untitled"));
  entry->SetUserClassName(QStringLiteral("Lime"));
  EXPECT_EQ(entry->UserClassName(), QStringLiteral("Lime"));
  EXPECT_EQ(entry->HelpClassID(), 3231);
  EXPECT_EQ(entry->ClassImageIndex(), 86);

  TCollectionOptions options;
  palette->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TGClass_NamedColor::StaticClass());
  // The minimum agrees with the one entry of a new palette and with the entry added when an empty
  // one is loaded.
  EXPECT_EQ(options.MinItemCount, 1);
  EXPECT_EQ(options.HintRes, 3256);
}

TEST_F(ColorPalette, PaletteLoadedEmptyGetsOneUntitledEntry) {
  auto palette = TGClass_ColorPalette::CreateRoot();
  // FreeAll goes below the minimum of one entry, which gives a stored palette without any.
  palette->FreeAll();
  ASSERT_EQ(palette->Count(), 0);
  auto back = StreamedCopy(palette.get());
  ASSERT_EQ(back->Count(), 1);
  EXPECT_EQ(back->GetColorName(0), QStringLiteral("untitled"));
  EXPECT_EQ(back->GetColor(0), 0u);

  UserLanguage = gstr_german;
  // The same empty source now gives a German name, so the entry is made while loading, in the
  // language of that moment, and is not part of the stored data.
  auto german = StreamedCopy(palette.get());
  EXPECT_EQ(german->GetColorName(0), QStringLiteral("unbenannt"));

  auto two = TGClass_ColorPalette::CreateRoot();
  two->AddColor(QStringLiteral("Red"), 0xFF);
  auto twoBack = StreamedCopy(two.get());
  // The default entry and "Red": a palette that has entries gets no further one on loading.
  ASSERT_EQ(twoBack->Count(), 2);
  EXPECT_EQ(twoBack->GetColorName(1), QStringLiteral("Red"));
  EXPECT_EQ(twoBack->GetColor(1), 0xFFu);
}

// System colour constants (0x80 in the top byte, the index in the low byte) stand for one
// of the 31 system colours; an index past the last gives black, plain colours lose their top byte.
TEST(Colors, SystemColourConstantsResolveWithinTheirTable) {
  const struct {
    // Index 0x1E is 30, the last of the 31 entries; 0x1F is the first one past the table.
    TColorRef color, rgb;
  } cases[] = {{0x80000005, 0xFFFFFF}, {0x80000008, 0x000000}, {0x8000001E, 0xF0F0F0},
               {0x8000001F, 0},        {0x80000020, 0},        {0x800000FF, 0},
               {0x00123456, 0x123456}, {0x01123456, 0x123456}};
  for (const auto& c : cases) EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
}

TEST(Colors, BlendingRoundsEachComponentToEven) {
  struct Case {
    TColorRef a, b;
    // The share of b, limited to 0 to 1: 2.0 gives b itself and -1.0 gives a. At 0.5 a component
    // of 255 becomes 127.5 and rounds to 128 (0x80); at 0.75 it is 191.25, so 191 (0xBF). System
    // colours are resolved before they are mixed.
    double x;
    TColorRef blended;
  };
  for (const Case& c : {Case{0x0000FF, 0xFF0000, 0.5, 0x800080}, Case{0x000000, 0xFFFFFF, 0.25, 0x404040},
                        Case{0x000000, 0xFFFFFF, 0.75, 0xBFBFBF}, Case{0x102030, 0x102030, 0.3, 0x102030},
                        Case{0x000000, 0x0000FF, 0.0, 0x000000}, Case{0x000000, 0x0000FF, 1.0, 0x0000FF},
                        Case{0x000000, 0x0000FF, 2.0, 0x0000FF}, Case{0x000000, 0x0000FF, -1.0, 0x000000},
                        Case{0x80000005, 0x000000, 0.0, 0xFFFFFF}}) {
    EXPECT_EQ(BlendColors(c.a, c.b, c.x), c.blended)
        << std::hex << c.a << " " << c.b << " " << c.x;
  }
}

TEST(Colors, GradientColoursAndTheirNames) {
  EXPECT_EQ(GradientColorAt({0x000000, 0xFFFFFF}, -1), 0x000000u);
  EXPECT_EQ(GradientColorAt({0x000000, 0xFFFFFF}, 1), 0xFFFFFFu);
  EXPECT_EQ(GradientColorAt({0x0000FF, 0x00FF00, 0xFF0000}, 0.5), 0x00FF00u);
  // Three colours make two sections of 0.5 each, so 0.75 is the middle of the second: half green
  // and half blue, both 127.5 and rounded to 0x80.
  EXPECT_EQ(GradientColorAt({0x0000FF, 0x00FF00, 0xFF0000}, 0.75), 0x808000u);
  EXPECT_THROW(GradientColorAt({0x000000}, 0.5), std::logic_error);
  EXPECT_THROW(GradientColorAt({}, 0.5), std::logic_error);

  auto palette = TGClass_ColorPalette::CreateRoot();
  // The new colours replace the old entries, so the count is 4 and not 5. Positions are i / 4,
  // that is 0, 0.25, 0.5 and 0.75; the end colour itself is not reached.
  palette->AddGradientColors({0x000000, 0xFFFFFF}, 4);
  ASSERT_EQ(palette->Count(), 4);
  const QStringList names = {QStringLiteral("0x000000h"), QStringLiteral("0x404040h"),
                             QStringLiteral("0x808080h"), QStringLiteral("0xBFBFBFh")};
  const TColorRef colors[] = {0x000000, 0x404040, 0x808080, 0xBFBFBF};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(palette->GetColorName(i), names[i]);
    EXPECT_EQ(palette->GetColor(i), colors[i]);
  }
  palette->AddGradientColors({0x0000FF, 0xFF0000}, 1);
  EXPECT_EQ(palette->Count(), 1);
  EXPECT_EQ(palette->GetColorName(0), QStringLiteral("0x0000FFh"));
  // The colours are checked before the old entries go, otherwise the palette would be empty after
  // the exception.
  EXPECT_THROW(palette->AddGradientColors({0x0000FF}, 3), std::logic_error);
  EXPECT_EQ(palette->Count(), 1) << "a failed gradient leaves the palette";
}
