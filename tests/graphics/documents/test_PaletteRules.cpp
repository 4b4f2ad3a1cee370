// The rules of the named palettes of a user palette: never empty, the names of empty and
// renamed entries, the sort ids after a load, the collection settings.
#include "DocumentTestSupport.h"
#include "graphics/primitives/TG_PaletteEntries.h"
#include "objectmodel/Quarlo.CollectionOptions.h"

using namespace doctest;

namespace {

class PaletteRules : public DocumentTest {};

// Each palette kind: empty after its entries are deleted, saved and loaded again.
template <class TPalette>
TQuarloPtr<TPalette> ReloadedEmpty() {
  TQuarloPtr<TPalette> p = TPalette::CreateRoot();
  while (p->Count() > 0) p->AtFree(0);
  EXPECT_EQ(p->Count(), 0);
  const QByteArray bytes = p->SaveQuarloClassToBytes();
  TQuarloPtr<TPalette> loaded = TPalette::CreateRoot();
  EXPECT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  return loaded;
}

TEST_F(PaletteRules, AnEmptyPaletteLoadsWithOneUntitledEntryInTheCurrentLanguage) {
  {
    TUserLanguageScope german(gstr_german);
    auto signs = ReloadedEmpty<TGClass_GraphicSignPalette>();
    ASSERT_EQ(signs->Count(), 1);
    EXPECT_EQ(signs->Entry(0)->EntryName(), QStringLiteral("unbenannt"));
  }
  auto lines = ReloadedEmpty<TGClass_LinePalette>();
  auto fonts = ReloadedEmpty<TGClass_FontPalette>();
  auto symbols = ReloadedEmpty<TGClass_SymbolPalette>();
  for (TG_Quarlo* p : std::initializer_list<TG_Quarlo*>{lines.get(), fonts.get(), symbols.get()}) {
    ASSERT_EQ(p->Count(), 1);
    EXPECT_EQ(p->CollectionItemClass(0)->GetUserClassName(), QStringLiteral("untitled"));
  }
  // A new palette gets its entry at its construction; the check adds nothing to a filled one.
  auto fresh = TGClass_GraphicSignPalette::CreateRoot();
  ASSERT_EQ(fresh->Count(), 1);
  EXPECT_EQ(fresh->Entry(0)->EntryName(), QStringLiteral("untitled"));
  fresh->CheckMinOneSign();
  ASSERT_EQ(fresh->Count(), 1);
  EXPECT_EQ(fresh->Entry(0)->EntryName(), QStringLiteral("untitled"));
  fresh->CheckMinOneSign();
  EXPECT_EQ(fresh->Count(), 1);
  // Deleting through the collection frame stops at one entry.
  TCollectionOptions options;
  fresh->GetCollectionClassInfo(options);
  EXPECT_EQ(options.MinItemCount, 1);
  EXPECT_EQ(options.HintRes, 3256);
}

TEST_F(PaletteRules, EntryNames) {
  auto signs = TGClass_GraphicSignPalette::CreateRoot();
  TGClass_NamedGraphicSign* sign = signs->AddGraphicSign(QStringLiteral("Sand"));
  sign->SetUserClassName(QString());
  EXPECT_EQ(sign->EntryName(), QStringLiteral("untitled"));
  sign->SetEntryName(QString());
  EXPECT_EQ(sign->GetUserClassName(), QStringLiteral("Fill"));
  // Each kind shows its own name for an empty entry; a symbol entry shows nothing.
  auto lines = TGClass_LinePalette::CreateRoot();
  auto fonts = TGClass_FontPalette::CreateRoot();
  auto symbols = TGClass_SymbolPalette::CreateRoot();
  const struct {
    TG_Quarlo* entry;
    const char* shown;
  } cases[] = {{lines->AddLine(QString()), "Line type"}, {fonts->AddFont(QString()), "Font"}, {symbols->AddSymbol(QString()), ""}};
  for (const auto& c : cases) EXPECT_EQ(c.entry->GetUserClassName(), QString::fromLatin1(c.shown)) << c.shown;
  symbols->Entry(0)->SetUserClassName(QString());
  EXPECT_EQ(symbols->Entry(0)->EntryName(), QStringLiteral("untitled"));
}

TEST_F(PaletteRules, SortIdsFollowTheStoredOrderAfterALoad) {
  auto signs = TGClass_GraphicSignPalette::CreateRoot();
  signs->Entry(0)->SetEntryName(QStringLiteral("a"));  // the entry of the construction
  signs->AddGraphicSign(QStringLiteral("b"));
  signs->AddGraphicSign(QStringLiteral("c"));
  signs->CollectionItemClass(0)->SortID = 30;
  signs->CollectionItemClass(1)->SortID = 10;
  signs->CollectionItemClass(2)->SortID = 20;
  auto loaded = TGClass_GraphicSignPalette::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(signs->SaveQuarloClassToBytes()));
  ASSERT_EQ(loaded->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded->CollectionItemClass(i)->SortID, i + 1) << i;
  EXPECT_EQ(loaded->Entry(1)->EntryName(), QStringLiteral("b"));
}

}  // namespace
