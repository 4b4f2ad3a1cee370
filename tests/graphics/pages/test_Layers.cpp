// The drawing layers: one layer's options, images and DXF name; the layer collection with its
// searches, free numbers, name order and visibility tables; the document's layer child.
#include <gtest/gtest.h>

#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_Layers.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Tests drawing layers on three levels: a single layer with its option bits, a collection that
// searches, numbers and sorts layers, and the document object that owns a collection and tracks
// the active layer. Holding() builds collections with known numbers and names, and Names() reads
// their order back. The visibility tables are indexed by layer number, not by position in the
// collection, and CreateVisTab() fills them from the options of the layers. Language scopes matter
// wherever a default layer is created, because its name is taken from the language in force at
// that moment.
class Layers : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    LoadAllStringResources();
  }
  static QStringList Names(const TGClass_Layers& layers) {
    QStringList names;
    for (const TGClass_Layer* layer : layers.Layers()) names << layer->Name();
    return names;
  }
  // A collection holding exactly the layers given, in that order.
  static TQuarloPtr<TGClass_Layers> Holding(std::initializer_list<std::pair<int, const char*>> layers) {
    // CreateRoot() already brings one default layer. It has to be freed first, or Holding({})
    // would hold one layer and every other list one too many. The loop asks for Layers() anew on
    // each pass because each removal changes the collection.
    auto list = TGClass_Layers::CreateRoot();
    while (!list->Layers().isEmpty()) list->FreeCollectionItem(list->Layers().first());
    for (const auto& [number, name] : layers) {
      TGClass_Layer* layer = AddItemOf<TGClass_Layer>(list.get());
      // Layer numbers are stored in one byte, so a number above 255 given here would wrap
      // silently.
      layer->SetNumber(quint8(number));
      layer->SetName(QString::fromUtf8(name));
    }
    return list;
  }
};

TEST_F(Layers, ANewLayerIsVisibleEverywhereWithoutNumberOrName) {
  auto layer = TGClass_Layer::CreateRoot();
  EXPECT_TRUE(layer->GetVisible());
  EXPECT_FALSE(layer->GetNoScreen());
  EXPECT_FALSE(layer->GetNoPrinter());
  EXPECT_EQ(layer->Options(), 1);
  EXPECT_EQ(layer->GetPageVisibility(), gglpvi_AllPages);
  EXPECT_EQ(layer->Number(), 0);
  EXPECT_EQ(layer->Name(), QString());
  EXPECT_EQ(layer->ClassImageIndex(), -1);
  // A loaded layer keeps its options, also an empty set.
  layer->SetOptions(0);
  layer->SetPageVisibility(gglpvi_LastPageOnly);
  // The target starts with options 1 and visibility on all pages, so reading 0 and the last-page
  // value proves that the stored values replaced the defaults.
  auto loaded = TGClass_Layer::CreateRoot();
  loaded->LoadQuarloClassFromBytes(layer->SaveQuarloClassToBytes());
  EXPECT_EQ(loaded->Options(), 0);
  EXPECT_EQ(loaded->GetPageVisibility(), gglpvi_LastPageOnly);
}

TEST_F(Layers, EachOptionIsItsOwnBitAndTheImageFollowsTheFirstRoleThatHolds) {
  auto layer = TGClass_Layer::CreateRoot();
  // A new layer has options 1. Without this reset the visible bit would be mixed into the expected
  // value of the other setters.
  layer->SetOptions(0);
  using Setter = void (TGClass_Layer::*)(bool);
  // Pairs each setter with the one bit it may change, from 1 for SetVisible to 64 for
  // SetEmbeddedLayoutLayer.
  const std::pair<Setter, int> bits[] = {
      {&TGClass_Layer::SetVisible, 1},          {&TGClass_Layer::SetNoScreen, 2},
      {&TGClass_Layer::SetNoPrinter, 4},        {&TGClass_Layer::SetSectionObjectLayer, 8},
      {&TGClass_Layer::SetSitePlanLayer, 16},   {&TGClass_Layer::SetQuickSetting, 32},
      {&TGClass_Layer::SetEmbeddedLayoutLayer, 64},
  };
  // Each bit is cleared again before the next setter runs; otherwise the options would add up and
  // hide a setter that touches a foreign bit.
  for (const auto& [set, value] : bits) {
    SCOPED_TRACE(value);
    (layer.get()->*set)(true);
    EXPECT_EQ(layer->Options(), value);
    (layer.get()->*set)(false);
    EXPECT_EQ(layer->Options(), 0);
  }
  struct Case {
    int Options;
    int Image;
  };
  // The pairs show the precedence of the images: 8 wins over 16 and 64, 16 and 64 each win over 2,
  // and 2 wins over 4. For example 16 | 2 gives 94, the image of the 16 role, not the 195 that 2 |
  // 4 gives. Bits 1 and 32 have no image and leave -1.
  const Case cases[] = {{16 | 2, 94}, {8 | 16 | 64, 167}, {64 | 2, 482}, {2 | 4, 195}, {4, 354}, {1 | 32, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    layer->SetOptions(c.Options);
    EXPECT_EQ(layer->ClassImageIndex(), c.Image);
  }
}

TEST_F(Layers, TheDXFNameReplacesForeignCharactersAndKeepsANumericSuffix) {
  auto layer = TGClass_Layer::CreateRoot();
  struct Case {
    QString Name;
    QString DXF;
  };
  // 37 letters and the suffix make 40 characters, and the result may have 30. The suffix of 3 is
  // kept and the letters are cut to 27, so long names that differ only in their number stay
  // distinct.
  const QString longName = QString(37, u'a') + QStringLiteral("_12");
  // Blank, slash and hyphen each become an underscore, and so does the euro sign, while the
  // umlauts stay as they are. A name without a numeric suffix is simply cut at 30.
  const Case cases[] = {
      {QStringLiteral("Bohrung 1/2"), QStringLiteral("Bohrung_1_2")},
      {QStringLiteral("Schicht-\u00C4\u00FC\u20AC"), QStringLiteral("Schicht_\u00C4\u00FC_")},
      {longName, QString(27, u'a') + QStringLiteral("_12")},
      {QString(40, u'b'), QString(30, u'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    layer->SetName(c.Name);
    EXPECT_EQ(layer->GetDXFName(), c.DXF);
  }
  EXPECT_EQ(layer->GetDXFName().size(), 30);
}

TEST_F(Layers, LayersOfTheSameNameAreTheSameCollectionItem) {
  auto a = TGClass_Layer::CreateRoot();
  auto b = TGClass_Layer::CreateRoot();
  a->SetName(QStringLiteral("Profil"));
  a->SetNumber(3);
  b->SetName(QStringLiteral("Profil"));
  b->SetNumber(7);
  QString idA, idB;
  // The numbers 3 and 7 differ while the names match, so equal IDs show that the name alone
  // identifies a layer in a collection.
  EXPECT_TRUE(a->CollectionCompareItemID(idA));
  EXPECT_TRUE(b->CollectionCompareItemID(idB));
  EXPECT_EQ(idA, idB);
  EXPECT_EQ(a->UserClassName(), QStringLiteral("Profil"));
}

TEST_F(Layers, AnEmptyCollectionGetsLayerOneNamedInTheCurrentLanguage) {
  {
    // The scope must be open before CreateRoot(), since the default layer gets its name there. The
    // block closes it before the German scope begins.
    const TUserLanguageScope english(gstr_english);
    auto layers = TGClass_Layers::CreateRoot();
    ASSERT_EQ(layers->Layers().size(), 1);
    EXPECT_EQ(layers->Layers()[0]->Number(), 1);
    EXPECT_EQ(layers->Layers()[0]->Name(), QStringLiteral("Layer 1"));
  }
  const TUserLanguageScope german(gstr_german);
  // Stores a collection without any layers, which CreateRoot() alone can't provide. Loading it has
  // to supply layer 1 again.
  auto empty = Holding({});
  auto loaded = TGClass_Layers::CreateRoot();
  loaded->LoadQuarloClassFromBytes(empty->SaveQuarloClassToBytes());
  ASSERT_EQ(loaded->Layers().size(), 1);
  EXPECT_EQ(loaded->Layers()[0]->Number(), 1);
  EXPECT_EQ(loaded->Layers()[0]->Name(), QStringLiteral("Ebene 1"));
  // The test never calls CreateVisTab(), so the load itself must have filled the table.
  EXPECT_TRUE(loaded->LayerVisTab[1]);
  // A loaded collection with layers gets none added.
  auto two = Holding({{4, "x"}, {9, "y"}});
  loaded->LoadQuarloClassFromBytes(two->SaveQuarloClassToBytes());
  EXPECT_EQ(Names(*loaded), (QStringList{"x", "y"}));
}

TEST_F(Layers, FirstFreeNumberSearchesAndNameOrder) {
  auto layers = Holding({{1, "eins"}, {2, "zwei"}, {4, "vier"}});
  // With 1, 2 and 4 taken, the gap at 3 is used before 5.
  EXPECT_EQ(layers->GetFirstFree(), 3);
  // The start value 77 is replaced by the hit, 2. The following miss returns false and leaves that
  // 2 untouched, so callers have to look at the result and not at the number.
  qint32 number = 77;
  EXPECT_TRUE(layers->NumberByName(QStringLiteral("ZWEI"), number));
  EXPECT_EQ(number, 2);
  EXPECT_FALSE(layers->NumberByName(QStringLiteral("drei"), number));
  EXPECT_EQ(number, 2);
  EXPECT_EQ(layers->NumberByName(QStringLiteral("drei")), -1);
  EXPECT_EQ(layers->NameByNumber(4), QStringLiteral("vier"));
  EXPECT_EQ(layers->NameByNumber(3), QString());
  // The index is the position in the collection: number 4 sits in third place, index 2.
  EXPECT_EQ(layers->IdxByNumber(4), 2);
  EXPECT_EQ(layers->IdxByNumber(0), -1);
  EXPECT_EQ(layers->FindLayer(QStringLiteral("Vier")), layers->ByNumber(4));
  EXPECT_EQ(layers->FindLayer(QStringLiteral("fuenf")), nullptr);

  TGClass_Layer* added = layers->AddNewLayer(QStringLiteral("a"));
  EXPECT_EQ(added->Number(), 3);
  layers->AddNewLayer(QStringLiteral("B"));
  // Adding a layer sorts the collection. The order is case-sensitive, with the capital B before
  // the small a, whereas the name searches ignore case: the next line finds "B" by "b" and creates
  // nothing.
  EXPECT_EQ(Names(*layers), (QStringList{"B", "a", "eins", "vier", "zwei"}));
  EXPECT_EQ(layers->LayerNeeded(QStringLiteral("b"))->Number(), 5);
  EXPECT_EQ(layers->Layers().size(), 5);
  // An unknown name creates a layer. Numbers 1 to 5 are taken by now, so it gets 6.
  EXPECT_EQ(layers->LayerNeeded(QStringLiteral("neu"))->Number(), 6);

  // Two layers of one name: the first after sorting wins, a later duplicate comes after it.
  TGClass_Layer* second = layers->AddNewLayer(QStringLiteral("eins"));
  EXPECT_EQ(second->Number(), 7);
  EXPECT_EQ(layers->NumberByName(QStringLiteral("eins")), 1);

  // All numbers used: none free, and a new layer gets 0.
  auto full = Holding({});
  // 1 to 255 uses up every number a byte can hold apart from 0, which is the answer for "none
  // free".
  for (int n = 1; n <= 255; ++n) AddItemOf<TGClass_Layer>(full.get())->SetNumber(quint8(n));
  EXPECT_EQ(full->GetFirstFree(), 0);
  EXPECT_EQ(full->AddNewLayer(QStringLiteral("zu viel"))->Number(), 0);
}

TEST_F(Layers, VisibilityTablesAndSpecialLayers) {
  auto layers = Holding({});
  // Two tables are filled with the opposite of what is expected, so each of their 256 entries has
  // to be written by CreateVisTab().
  layers->LayerVisTab.fill(true);
  layers->LayerScreenTab.fill(false);
  layers->CreateVisTab();
  // A number without a layer counts as not visible, yet as allowed on screen and printer.
  for (int n = 0; n <= 255; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(layers->LayerVisTab[std::size_t(n)]);
    EXPECT_TRUE(layers->LayerScreenTab[std::size_t(n)]);
    EXPECT_TRUE(layers->LayerPrinterTab[std::size_t(n)]);
  }
  TGClass_Layer* hidden = layers->AddNewLayer(QStringLiteral("versteckt"));
  hidden->SetNoScreen(true);
  hidden->SetSitePlanLayer(true);
  // This layer gets number 2 although "Papier" sorts before "versteckt". The checks below rely on
  // the number, not on the position.
  TGClass_Layer* paper = layers->AddNewLayer(QStringLiteral("Papier"));
  paper->SetNoPrinter(true);
  paper->SetVisible(false);
  paper->SetQuickSetting(true);
  layers->CreateVisTab();
  // The three tables are independent: layer 1 is visible and printable but barred from the screen,
  // and layer 2 is invisible but not barred from the screen.
  EXPECT_TRUE(layers->LayerVisTab[1]);
  EXPECT_FALSE(layers->LayerScreenTab[1]);
  EXPECT_TRUE(layers->LayerPrinterTab[1]);
  EXPECT_FALSE(layers->LayerVisTab[2]);
  EXPECT_TRUE(layers->LayerScreenTab[2]);
  EXPECT_FALSE(layers->LayerPrinterTab[2]);
  EXPECT_FALSE(layers->LayerVisTab[0]);

  EXPECT_TRUE(layers->IsSitePlanLayer(1));
  EXPECT_FALSE(layers->IsSitePlanLayer(2));
  EXPECT_FALSE(layers->IsSectionObjectLayer(1));
  EXPECT_FALSE(layers->IsEmbeddedLayoutLayer(9));
  EXPECT_TRUE(layers->IsSpecialLayer(2, lob_QuickSetting));
  // No layer has the number 9, so even the visible option is answered with false.
  EXPECT_FALSE(layers->IsSpecialLayer(9, lob_Visible));
  // Layer 1 exists, but 40 matches none of its options.
  EXPECT_FALSE(layers->IsSpecialLayer(1, 40));
  EXPECT_EQ(layers->CountQVCLayers(), 1);
  EXPECT_TRUE(layers->HasQVCLayers());

  // Deleting keeps the tables; a missing number changes nothing.
  layers->DeleteLayer(2);
  EXPECT_EQ(layers->Layers().size(), 1);
  // The entry is left over from the deleted layer. A fresh CreateVisTab() would turn it to true,
  // as for any number without a layer.
  EXPECT_FALSE(layers->LayerPrinterTab[2]);
  layers->DeleteLayer(2);
  layers->DeleteLayer(200);
  EXPECT_EQ(layers->Layers().size(), 1);
  // The quick-setting option belonged to layer 2 alone, so deleting that layer also ends the
  // quick-view layers.
  EXPECT_FALSE(layers->HasQVCLayers());
}

TEST_F(Layers, TheDocumentsLayerChildFindsOrMakesLayersAndSetsTheirVisibility) {
  const TUserLanguageScope english(gstr_english);
  auto graphic = TGClass_GraphicLayers::CreateRoot();
  EXPECT_EQ(graphic->ActLayer(), 1);
  EXPECT_FALSE(graphic->UseAllLayers());
  EXPECT_FALSE(graphic->IsQVC);
  EXPECT_EQ(graphic->UserClassName(), QStringLiteral("Drawing layer"));
  TGClass_Layers* layers = graphic->GetLayers();
  ASSERT_EQ(layers->Layers().size(), 1);

  // The name is found without regard to case, so no second layer is made. With both flags false
  // the existing layer is turned invisible, and its table entry follows without a separate
  // CreateVisTab() call here.
  TGClass_Layer* existing = graphic->LayerNeeded(QStringLiteral("layer 1"), false, false);
  EXPECT_EQ(existing->Number(), 1);
  EXPECT_FALSE(existing->GetVisible());
  EXPECT_FALSE(layers->LayerVisTab[1]);
  EXPECT_EQ(graphic->ActLayer(), 1);
  EXPECT_EQ(layers->Layers().size(), 1);

  graphic->SetActLayer(1);
  // No layer has this name, so one is created with the next free number, 2. With both flags true
  // it is visible and becomes the active layer.
  TGClass_Layer* frame = graphic->LayerNeeded(QStringLiteral("system print frame"), true, true);
  EXPECT_EQ(frame->Number(), 2);
  EXPECT_EQ(graphic->ActLayer(), 2);
  EXPECT_TRUE(layers->LayerVisTab[2]);
  EXPECT_EQ(layers->Layers().size(), 2);
}

}  // namespace
