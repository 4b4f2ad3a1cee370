// Old user palettes converted: the first palette of each kind, untitled entries, never empty.
// (Apart from the element tests: the palette header and the element kinds share names.)
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include "base/EXT_EXC.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/primitives/TG_PaletteEntries.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "legacy/Quarlo.LegacyGraphicRecords.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPaths.h"

namespace {

// An old fill palette with its entries set by the test.
class TTestFillPal : public TPALO_UsrFillPal {
 public:
  // The number in SignTab (TAB0, TAB1, ...) lets a test tell which old entry a converted one came
  // from and that the order was kept.
  explicit TTestFillPal(int AEntries) {
    FEntries = std::make_unique<TColl>();
    for (int i = 0; i < AEntries; ++i) {
      auto* e = new TPALO_UsrFillEntry;
      // Set so that its loss shows: the converted entry is expected to read "untitled" whatever
      // stands here.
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
    // The resources are shared by the whole process, so they are loaded only when no earlier test
    // has done so.
    if (!StringResources()) LoadAllStringResources();
    english.emplace(gstr_english);
  }
  // Holds the English scope for the length of one test; the tests compare the resource text
  // "untitled" literally and would fail in another user language.
  std::optional<TUserLanguageScope> english;
};

TEST_F(LegacyPalettes, OnlyTheFirstPaletteOfAKindAndNeverEmpty) {
  TPALO_UserPals old;
  old.FillPals = std::make_unique<TColl>();
  // Two palettes of different length tell the outcomes apart: 2 entries mean the first palette
  // alone, 3 the last one, 5 both joined.
  old.FillPals->Insert(new TTestFillPal(2));
  old.FillPals->Insert(new TTestFillPal(3));
  // These three lists exist but hold no palette, which is the case that must still end with one
  // entry of each kind.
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

TEST_F(LegacyPalettes, APaletteOfTheEarlierFormatLoadsConverted) {
  // Class number 1616 serves as the probe for the old stream groups, so that they are not
  // registered a second time in the same process.
  if (!FindSObjectClass(1616)) RegisterLegacyStreamGroups();
  QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/usrpal_hi1.pal"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  auto palette = TGClass_UserPalette::CreateRoot();
  TQuarloStream s(bytes);
  palette->LoadQuarloClassFromStream(s);
  // The string mode is a global setting of the streams. Loading the old format must leave it at 3,
  // or whatever is read next would inherit the wrong mode.
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(palette->PaletteName(), QStringLiteral("USER"));
  ASSERT_EQ(palette->SignPalette()->Count(), 1);
  EXPECT_EQ(palette->SignPalette()->Entry(0)->EntryName(), QStringLiteral("untitled")) << "old names are not read";
  EXPECT_EQ(palette->SignPalette()->Entry(0)->GraphicSign()->SignDefs()->SignTab(), QStringLiteral("QUARFILL"));
  ASSERT_EQ(palette->LinePalette()->Count(), 1);
  EXPECT_EQ(palette->LinePalette()->Entry(0)->Line()->Width(), 5);
  EXPECT_EQ(palette->LinePalette()->Entry(0)->Line()->Color(), 0x0000FF);
  EXPECT_EQ(palette->FontPalette()->Count(), 1);
  ASSERT_EQ(palette->SymbolPalette()->Count(), 1);
  EXPECT_EQ(palette->SymbolPalette()->Entry(0)->Symbol()->SymbolDefs()->Index(), 12);
  // Damaged copies raise and leave the palette as it was.
  for (qsizetype n = 17; n < bytes.size(); n += 7) {
    // The cut moves on in steps of 7 bytes from 17, so the data ends at many different places of
    // the stream. A fresh palette with its own name shows for each length that nothing was taken
    // over before the error was raised.
    auto kept = TGClass_UserPalette::CreateRoot();
    kept->SetPaletteName(QStringLiteral("kept"));
    TQuarloStream cut(bytes.left(n));
    EXPECT_THROW(kept->LoadQuarloClassFromStream(cut), EQuarloError) << n;
    EXPECT_EQ(kept->PaletteName(), QStringLiteral("kept"));
    EXPECT_EQ(StreamStringMode(), 3);
  }
  // Without the converter (a program that does not register the graphic documents) the
  // earlier format is refused.
  SetLegacyUserPaletteLoader(nullptr);
  auto refused = TGClass_UserPalette::CreateRoot();
  TQuarloStream again(bytes);
  try {
    refused->LoadQuarloClassFromStream(again);
    // Reached only when the load raises nothing, which would otherwise let the test pass without
    // checking the error code.
    ADD_FAILURE() << "loaded";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_UserPaletteEarlierFormat);
  }
  // Puts the converter back, since the loader is global and later tests in this process rely on
  // it.
  RegisterGraphicDocumentClasses();
  EXPECT_NE(LegacyUserPaletteLoader(), nullptr);
}

}  // namespace
