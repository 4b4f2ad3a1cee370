// Old user palettes converted: the first palette of each kind, untitled entries, never empty.
// (Apart from the element tests: the palette header and the element kinds share names.)
#include <gtest/gtest.h>

#include <optional>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/primitives/TG_PaletteEntries.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "objectmodel/TG_StringResources.h"

namespace {

// An old fill palette with its entries set by the test.
class TTestFillPal : public TPALO_UsrFillPal {
 public:
  explicit TTestFillPal(int AEntries) {
    FEntries = std::make_unique<TColl>();
    for (int i = 0; i < AEntries; ++i) {
      auto* e = new TPALO_UsrFillEntry;
      e->FillName = QStringLiteral("old name %1").arg(i);
      e->FillParam.SignTab = QStringLiteral("TAB%1").arg(i);
      FEntries->Insert(e);
    }
  }
};

class LegacyPalettes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
  }
  std::optional<TUserLanguageScope> english;
};

TEST_F(LegacyPalettes, OnlyTheFirstPaletteOfAKindAndNeverEmpty) {
  TPALO_UserPals old;
  old.FillPals = std::make_unique<TColl>();
  old.FillPals->Insert(new TTestFillPal(2));
  old.FillPals->Insert(new TTestFillPal(3));
  old.LinePals = std::make_unique<TColl>();
  old.TextPals = std::make_unique<TColl>();
  old.SymbPals = std::make_unique<TColl>();
  auto palette = TGClass_UserPalette::CreateRoot();
  AssignLegacyUserPalettes(old, *palette);
  EXPECT_EQ(palette->PaletteName(), QStringLiteral("USER"));
  ASSERT_EQ(palette->SignPalette()->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(palette->SignPalette()->Entry(i)->EntryName(), QStringLiteral("untitled"));
    EXPECT_EQ(palette->SignPalette()->Entry(i)->GraphicSign()->SignDefs()->SignTab(), QStringLiteral("TAB%1").arg(i));
  }
  // A palette without entries ends with one untitled entry.
  ASSERT_EQ(palette->LinePalette()->Count(), 1);
  EXPECT_EQ(palette->LinePalette()->Entry(0)->EntryName(), QStringLiteral("untitled"));
  EXPECT_EQ(palette->FontPalette()->Count(), 1);
  EXPECT_EQ(palette->SymbolPalette()->Count(), 1);
}

}  // namespace
