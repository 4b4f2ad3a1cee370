// The site-plan scenes: the four default scenes, the "New" list, the kinds by scene object,
// the symbol types read from data, the layer list, the grid step count of the frames and
// the class stream "Quarlo20-PSCENE" (a golden copy; versions 16 to 18 read, older and
// foreign streams refused without a change).
#include <gtest/gtest.h>

#include <QFile>

#include "SitePlanTestSupport.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

using namespace siteplantest;

namespace {

// Checks a scene collection and the scenes in it through their public calls, with no drawing. A
// collection made by CreateRoot already holds four default scenes, so a test either works on those
// or calls FreeAll first. Scenes are reached by position, and freeing one moves the later ones
// down. The stream test saves a changed collection to bytes, compares them with a stored file,
// then patches single bytes and loads the result into new collections.
class SitePlanScenes : public ::testing::Test {
 protected:
  // Runs before each test. The expected names are English literals, so the string resources must
  // be loaded and the language set to English before a collection creates its default scenes.
  void SetUp() override {
    RegisterSitePlanTestClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
  }
};

TEST_F(SitePlanScenes, NewCollectionHoldsTheFourDefaultScenes) {
  auto scenes = TGClass_SitePlanScenes::CreateRoot();
  ASSERT_EQ(scenes->Count(), 4);
  const struct {
    const char* Name;
    TQL_OType Kind;
    qint32 Image;
  } expected[] = {{"Map frame", QLOT_DrawRectangle, 94},
                  {"Point symbol", QLOT_DrawSymbol, 19},
                  {"Tag line to symbol", QLOT_DrawLine, 12},
                  {"Borehole name", QLOT_DrawText, 50}};
  for (int i = 0; i < 4; ++i) {
    TGClass_SitePlanScene* s = scenes->Scene(i);
    EXPECT_EQ(s->SceneName(), QString::fromLatin1(expected[i].Name));
    EXPECT_EQ(s->SceneType(), expected[i].Kind) << i;
    EXPECT_EQ(s->GetImageIndex(), expected[i].Image) << i;
    EXPECT_EQ(s->GraphicLayerID(), 0);
    EXPECT_TRUE(s->Visible());
    EXPECT_EQ(s->UserWide(), -1);
  }
  // The cast gives null if the last default scene holds no text object, and the assertion then
  // stops the test before the pointer is used.
  auto* text = QuarloDynCast<TGClass_TextOut>(scenes->Scene(3)->GetSceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("$LONGNAME$"));
  // One entry per scene in collection order, with duplicates kept: four scenes on layer 0 give
  // four zeros.
  EXPECT_EQ(scenes->GetLayersIDs(), QStringLiteral("0,0,0,0"));
  EXPECT_EQ(scenes->GetUserClassName(), QStringLiteral("Site plan scenarios"));
  TTG_ClipboardInfo info;
  scenes->GetClipboardInfo(nullptr, info);
  EXPECT_EQ(info.ClassChangeMsg, 0);
}

TEST_F(SitePlanScenes, NewListOffersTheTagLineOnlyWithoutALineScene) {
  auto scenes = TGClass_SitePlanScenes::CreateRoot();
  // Returns the scene names that the collection under test offers. The holder only receives the
  // offers, and it is emptied first because its own four default scenes would otherwise be listed
  // too.
  auto names = [&] {
    auto holder = TGClass_SitePlanScenes::CreateRoot();
    holder->FreeAll();
    EXPECT_EQ(scenes->ListViewUI_SelectNewClass(holder.get()), QStringLiteral("New"));
    QStringList r;
    for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(holder.get())) r << s->SceneName();
    return r;
  };
  // The default collection still has its line scene, so the tag line is left out here. Once that
  // scene is freed, the tag line comes last in the list, not in its default third place.
  EXPECT_EQ(names(), (QStringList{"Map frame", "Point symbol", "Borehole name"}));
  scenes->Scene(2)->FreeMySelf();
  EXPECT_FALSE(scenes->HasAnstrichScene());
  EXPECT_EQ(names(), (QStringList{"Map frame", "Point symbol", "Borehole name", "Tag line to symbol"}));
}

TEST_F(SitePlanScenes, KindsReadFromDataLayerListAndGridStepCount) {
  auto symbol = TGClass_SitePlanSymbol::CreateRoot();
  // The three getters return different pointer types. The casts to the common base let the braced
  // list have one element type.
  for (auto* t : {static_cast<TG_Quarlo*>(symbol->GetSymbolType()), static_cast<TG_Quarlo*>(symbol->GetColorType()),
                  static_cast<TG_Quarlo*>(symbol->GetSizeType())})
    ASSERT_NE(t, nullptr);
  EXPECT_EQ(symbol->GetSymbolType()->SymbTab(), QStringLiteral("QUARDEF"));
  EXPECT_EQ(symbol->GetSymbolType()->Index(), 17);
  EXPECT_TRUE(symbol->GetColorType()->Transparent());
  EXPECT_EQ(symbol->GetSizeType()->SizeX(), 20);
  EXPECT_TRUE(symbol->GetSymbolParams()->LineColorFromSymbol());
  // Reading from data needs both the flag and a data source. The symbol type has the flag first
  // and turns true only with "SYMB"; the size type has a source but no flag and stays false.
  symbol->GetSymbolType()->SetReadFromData(true);
  EXPECT_FALSE(symbol->GetSymbolType()->MustReadFromData()) << "no data source";
  symbol->GetSymbolType()->SetDataSource(QStringLiteral("SYMB"));
  EXPECT_TRUE(symbol->GetSymbolType()->MustReadFromData());
  symbol->GetSizeType()->SetDataSource(QStringLiteral("SIZE"));
  EXPECT_FALSE(symbol->GetSizeType()->MustReadFromData()) << "not asked to read";

  auto scenes = TGClass_SitePlanScenes::CreateRoot();
  scenes->FreeAll();
  EXPECT_EQ(scenes->GetLayersIDs(), QString());
  EXPECT_EQ(scenes->MinGridStepCount(), 0);
  // The layers are deliberately out of order, so the expected "3,0,7" shows that the list follows
  // the collection and is not sorted.
  for (qint16 layer : {3, 0, 7}) scenes->AddScene(QStringLiteral("S"), QLOT_DrawRectangle)->SetGraphicLayerID(layer);
  EXPECT_EQ(scenes->GetLayersIDs(), QStringLiteral("3,0,7"));
  EXPECT_EQ(scenes->MinGridStepCount(), 0) << "frames with grids, none with a step count";
  auto frame = [&](int i) { return QuarloDynCast<TGClass_TestSitePlanFrame>(scenes->Scene(i)->GetSceneObject()); };
  // Frame 0 keeps no step count and must not pull the minimum down to 0. Of 8 and 4 the result is
  // 4, although the scene with 4 is hidden; if hidden scenes were skipped, it would be 8.
  frame(1)->SetUseStepCount(true), frame(1)->SetStepCount(8);
  frame(2)->SetUseStepCount(true), frame(2)->SetStepCount(4);
  scenes->Scene(2)->SetVisible(false);
  EXPECT_EQ(scenes->MinGridStepCount(), 4) << "the visible flag is not consulted";
  scenes->ResetLayerIDs();
  EXPECT_EQ(scenes->GetLayersIDs(), QStringLiteral("0,0,0"));

  // A scene without its object, or with an object of another class.
  TGClass_SitePlanScene* empty = scenes->AddScene(QStringLiteral("E"), QLOT_DrawPolyLine);
  EXPECT_EQ(empty->GetSceneObject(), nullptr);
  EXPECT_EQ(empty->SceneType(), QLOT_Null);
  EXPECT_EQ(empty->GetImageIndex(), 1);
  EXPECT_NO_THROW(empty->TreeViewUI_CreateChildNodes());
  // The scene now has an object, but not one of a drawable scene kind, so the type must still be
  // null. release() gives up the local ownership before the scene receives the pointer.
  empty->SetSceneObject(TGClass_SitePlanSizeType::CreateRoot().release());
  EXPECT_EQ(empty->SceneType(), QLOT_Null);
}

TEST_F(SitePlanScenes, ClipboardPastesOnlyTheSceneObjectsOwnClass) {
  auto scenes = TGClass_SitePlanScenes::CreateRoot();
  TGClass_SitePlanScene* line = scenes->Scene(2);
  TTG_ClipboardInfo info;
  // A message number other than 0 marks a class that can be pasted. The line scene answers 203 for
  // a line and 0 for a symbol.
  line->GetClipboardInfo(TGClass_Line::StaticClass(), info);
  EXPECT_EQ(info.ClassChangeMsg, 203);
  EXPECT_EQ(info.ItemClassName, QStringLiteral("Site plan scene"));
  line->GetClipboardInfo(TGClass_SitePlanSymbol::StaticClass(), info);
  EXPECT_EQ(info.ClassChangeMsg, 0);
  auto pasted = TGClass_Line::CreateRoot();
  pasted->SetWidthHMM(77);
  line->ExecutePasteFromClipboard(pasted.get(), tclpo_PasteClass);
  EXPECT_EQ(QuarloDynCast<TGClass_Line>(line->GetSceneObject())->WidthHMM(), 77);
  auto other = TGClass_SitePlanSymbol::CreateRoot();
  // The paste is called directly, although GetClipboardInfo answered 0 for this class, so
  // ExecutePasteFromClipboard has to turn the object down itself.
  line->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_EQ(line->SceneType(), QLOT_DrawLine);
}

// The stored scene collection: the symbol, line and label scenes with changed settings.
TEST_F(SitePlanScenes, SceneStreamGoldenVersionsAndRefusals) {
  auto scenes = TGClass_SitePlanScenes::CreateRoot();
  scenes->Scene(0)->FreeMySelf();  // the frame belongs to the GIS layer: not in this stream
  // With the frame gone the positions have shifted: 0 is the symbol, 1 the line and 2 the text.
  scenes->Scene(0)->SetOffsetX(-12);
  scenes->Scene(0)->SetGraphicLayerID(5);
  QuarloDynCast<TGClass_SitePlanSymbol>(scenes->Scene(0)->GetSceneObject())->GetSymbolType()->SetIndex(69);
  scenes->Scene(2)->SetOffsetY(7);
  const QByteArray bytes = scenes->SaveQuarloClassToBytes();
  ASSERT_TRUE(bytes.contains("Quarlo20-PSCENE"));
  // The identifier is 15 characters long, so this is the offset just behind it. The version stands
  // there in two bytes, high byte first: 0, then 18.
  const qsizetype at = bytes.indexOf("Quarlo20-PSCENE") + 15;
  const QString golden = FixturePath(QStringLiteral("graphics/sections/siteplan-scenes-v18.qps"));
  QFile file(golden);
  // With the variable set, the stored file is replaced by the current bytes, so the comparison
  // below then matches by construction. The file must be closed before the same QFile can be
  // opened for reading.
  if (qEnvironmentVariableIsSet("QUARLO_WRITE_GOLDEN")) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << golden.toStdString();
  EXPECT_EQ(file.readAll(), bytes) << "the stored form of the site-plan scenes changed";

  // A collection stored without scenes is empty after its load and gets the four default
  // scenes, in their order, in every version; version 16 holds 8-bit texts and loads in that
  // mode.
  for (quint8 version : {quint8(16), quint8(17), quint8(18)}) {
    auto none = TGClass_SitePlanScenes::CreateRoot();
    none->FreeAll();
    QByteArray empty = none->SaveQuarloClassToBytes();
    // The offset was measured in the filled stream. Using it here relies on the identifier
    // standing at the same place in both streams.
    empty[at + 1] = char(version);
    auto loaded = TGClass_SitePlanScenes::CreateRoot();
    // Emptied before the load, so the four scenes counted afterwards can only come from loading.
    loaded->FreeAll();
    EXPECT_NO_THROW(loaded->LoadQuarloClassFromBytes(empty));
    ASSERT_EQ(loaded->Count(), 4) << int(version);
    const TQL_OType kinds[] = {QLOT_DrawRectangle, QLOT_DrawSymbol, QLOT_DrawLine, QLOT_DrawText};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded->Scene(i)->SceneType(), kinds[i]) << int(version) << " scene " << i;
    EXPECT_EQ(loaded->Scene(0)->SceneName(), ResStr(1476));
    EXPECT_EQ(StreamStringMode(), 3) << "the text mode is back";
  }
  // Version 16 is left out because these bytes hold scene texts in the current form, and changing
  // the version byte does not convert them to 8-bit.
  for (quint8 version : {quint8(17), quint8(18)}) {
    QByteArray v = bytes;
    // Confirms that the bytes about to be patched are the version. A change of the written version
    // stops the test here.
    ASSERT_EQ(v[at], char(0));
    ASSERT_EQ(v[at + 1], char(18));
    v[at + 1] = char(version);
    auto loaded = TGClass_SitePlanScenes::CreateRoot();
    loaded->LoadQuarloClassFromBytes(v);
    // The target started with four default scenes, so a count of 3 shows that loading replaces
    // them; appending would give 7.
    ASSERT_EQ(loaded->Count(), 3) << int(version);
    EXPECT_EQ(loaded->Scene(0)->OffsetX(), -12);
    EXPECT_EQ(loaded->Scene(0)->GraphicLayerID(), 5);
    EXPECT_EQ(loaded->Scene(0)->SceneType(), QLOT_DrawSymbol);
    EXPECT_EQ(QuarloDynCast<TGClass_SitePlanSymbol>(loaded->Scene(0)->GetSceneObject())->GetSymbolType()->Index(), 69);
    EXPECT_EQ(loaded->Scene(2)->SceneName(), QStringLiteral("Borehole name"));
    EXPECT_EQ(loaded->Scene(2)->OffsetY(), 7);
    EXPECT_EQ(StreamStringMode(), 3) << "the text mode is back";
  }
  // Older than 16 (the old object model), newer than 18, or another identifier: refused,
  // the collection unchanged.
  struct Bad {
    qsizetype Pos;
    char Byte;
  };
  // 15 and 19 lie just outside the accepted range of 16 to 18. The third case overwrites the
  // identifier's last letter, turning PSCENE into PSCENX.
  for (const Bad& b : {Bad{at + 1, char(15)}, Bad{at + 1, char(19)}, Bad{at - 1, 'X'}}) {
    QByteArray v = bytes;
    v[b.Pos] = b.Byte;
    auto refused = TGClass_SitePlanScenes::CreateRoot();
    EXPECT_THROW(refused->LoadQuarloClassFromBytes(v), EQuarloError) << int(b.Byte);
    // The stream holds three scenes, so a load that had replaced the collection before throwing
    // would not leave four.
    EXPECT_EQ(refused->Count(), 4) << "the default scenes stay";
    // The text mode must also be back when the load ends in an exception, since it outlives the
    // collection.
    EXPECT_EQ(StreamStringMode(), 3);
  }
}

}  // namespace
