// The persistent parts of a cross-section: the section objects with their searches and
// counts, the scene positions, the parameter objects of the symbol, ground-level, ruler and
// scale scenes, the scenes with their kinds and preparation, and the scenes collection with
// its default scenes, free ids and its stream of versions 16 to 18.
#include <gtest/gtest.h>

#include <QFile>

#include "base/EXT_EXC.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionSceneParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Checks the stored parts of a cross-section without a document, a graphic or object frames.
// Section objects are filled by hand and then asked for hits, ranges, neighbours and scene ids,
// while scenes are made through their collection so that its preparation by kind runs. Tests of
// scenes and parameter objects create their own roots and leave the fixture's collection unused.
// What survives storing is checked by saving one root to bytes and loading these into a fresh
// root, and the last test alters the version in such bytes to stand for other stream versions.
class SectionModel : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicSectionClasses();
    LoadAllStringResources();
    // Set for each test because the variable lives outside the fixture and one test switches it to
    // German; the names and captions compared below are the English ones.
    UserLanguage = gstr_english;
  }
  // This initializer runs when the fixture is constructed, which is before SetUp registers the
  // classes and sets the language. Each test gets a new fixture, so no objects carry over.
  TQuarloPtr<TGClass_SectionObjects> objects = TGClass_SectionObjects::CreateRoot();
  // Only the calculated coordinates and the position type are set; a test that needs paper or
  // intersection coordinates sets them itself. With the default spt_none an object is in the
  // collection but not placed in the section, so start, end, count and neighbour searches pass
  // over it.
  TGClass_SectionObject* Add(double x, double y, TSectionPositionType type = spt_none) {
    TGClass_SectionObject* o = objects->AddObject();
    o->SetXCalcCoord(x);
    o->SetYCalcCoord(y);
    o->SetPositionType(type);
    return o;
  }
};

TEST_F(SectionModel, ObjectSearchesHitWithinTheirBounds) {
  // The limit of 0.009 is exclusive and holds for each axis by itself: the last case is 0.0089 off
  // on both axes, about 0.0126 in a straight line, and still hits.
  TGClass_SectionObject* a = Add(1000, 2000);
  struct {
    double dx, dy;
    bool hit;
  } onPoint[] = {{0.009, 0, false}, {0.0089, 0, true}, {0, -0.0089, true}, {0, 0.009, false}, {-0.0089, 0.0089, true}};
  for (auto c : onPoint)
    EXPECT_EQ(objects->FirstOnPnt(1000 + c.dx, 2000 + c.dy) == a, c.hit) << c.dx << " " << c.dy;

  // With W = 5 the search square takes in one edge and leaves out the other on both axes: a search
  // at 95 reaches the object at 100, one at 105 does not, and likewise 45 and 55 around y = 50.
  // Two squares that meet at an edge therefore do not both hit an object lying on it.
  a->MapPapX = 100, a->MapPapY = 50;
  // The point W to the right of the map point hits, W to the left does not.
  EXPECT_EQ(objects->FirstInRect(QPoint(95, 50), 5), a) << "x = MapPapX - W";
  EXPECT_EQ(objects->FirstInRect(QPoint(105, 50), 5), nullptr) << "x = MapPapX + W";
  EXPECT_EQ(objects->FirstInRect(QPoint(100, 45), 5), a);
  EXPECT_EQ(objects->FirstInRect(QPoint(100, 55), 5), nullptr);
  EXPECT_EQ(TGClass_SectionObjects::CreateRoot()->FirstInRect(QPoint(0, 0), 5), nullptr);

  a->SetProjectID(QStringLiteral("PRJ001"));
  a->SetLocationID(7);
  EXPECT_EQ(objects->ReturnBrg(QStringLiteral("PRJ001"), 7), a);
  EXPECT_EQ(objects->ReturnBrg(QStringLiteral("prj001"), 7), nullptr) << "the project id is compared exactly";
}

TEST_F(SectionModel, ProjectionDistanceRangeAndPositionedObjects) {
  TGClass_SectionObject* direct = Add(0, 0, spt_direct);
  // The intersection point lies (3, 4) from the calculated point (0, 0), so the projected distance
  // is the root of 9 + 16, which is 5. The points stay the same for both checks; the position type
  // alone decides whether the distance counts.
  direct->SetXIntersectCoord(3);
  direct->SetYIntersectCoord(4);
  EXPECT_EQ(direct->ProjectionDistance(), 0) << "a direct object is on the line";
  direct->SetPositionType(spt_projection);
  EXPECT_DOUBLE_EQ(direct->ProjectionDistance(), 5);

  double minR, minH, maxR, maxH;
  auto empty = TGClass_SectionObjects::CreateRoot();
  // With no objects the outputs keep their start values, a minimum above the maximum, so a caller
  // has to look at the result before using the range.
  EXPECT_FALSE(empty->CalcMinMax(minR, minH, maxR, maxH));
  EXPECT_EQ(minR, 1E27);
  EXPECT_EQ(maxH, -1E27);
  // A single point has no extent, so the range is widened to 100 on each axis around the
  // calculated point: 0 gives -50 to 50. The intersection point (3, 4) does not shift it.
  EXPECT_TRUE(objects->CalcMinMax(minR, minH, maxR, maxH));
  EXPECT_EQ(minR, -50);
  EXPECT_EQ(maxR, 50);
  EXPECT_EQ(minH, -50);
  EXPECT_EQ(maxH, 50);

  // Both start at 1 so that the zeros below prove the method writes its outputs even when no
  // object is placed.
  qint32 s = 1, e = 1;
  direct->SetPositionType(spt_none);
  objects->GetObjectsStartEnd(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 0);
  TGClass_SectionObject* b = Add(10, 0, spt_direct);
  TGClass_SectionObject* c = Add(20, 0, spt_projection);
  // The object at index 0 is back at spt_none, so its own paper x must not pull the start below
  // 300.
  b->PapX = 300, c->PapX = 700;
  objects->GetObjectsStartEnd(s, e);
  EXPECT_EQ(s, 300);
  EXPECT_EQ(e, 700);
  EXPECT_EQ(objects->SchnittBrgC(), 2);
  // The index given is itself left out of the search. Before index 2 comes b at index 1; before
  // index 1 there is just the unplaced object, so the answer is null, as it is past the last
  // index.
  EXPECT_EQ(objects->FindPreviousObjectInSection(2), b);
  EXPECT_EQ(objects->FindPreviousObjectInSection(1), nullptr);
  EXPECT_EQ(objects->FindNextObjectInSection(0), b);
  EXPECT_EQ(objects->FindNextObjectInSection(2), nullptr);
  // Without an object frame no object is usable.
  EXPECT_FALSE(objects->HasProjectedObjects());
  EXPECT_FALSE(b->CanUsedForConstruction());

  auto loaded = TGClass_SectionObjects::CreateRoot();
  loaded->LoadQuarloClassFromBytes(objects->SaveQuarloClassToBytes());
  // Three objects were stored, but the count taken on loading covers the two that are placed.
  EXPECT_EQ(loaded->LoadedUsedObjectCount, 2);
}

TEST_F(SectionModel, ScenePositionsAndSceneIDs) {
  TGClass_SectionObject* o = Add(0, 0);
  TGClass_SectionObjectScenePositions* p = o->ScenePositions();
  // An id without an entry reads as a zero shift, so readers need no null test. PositionNeed
  // creates the entry on first use and returns the same one afterwards, which keeps one entry per
  // id.
  EXPECT_EQ(p->GetPosition(3), QPoint(0, 0));
  TGClass_SectionObjectScenePosition* first = p->PositionNeed(3);
  EXPECT_EQ(p->PositionNeed(3), first);
  EXPECT_EQ(p->ItemCount(), 1);
  first->SetX(12), first->SetY(-4);
  EXPECT_EQ(p->GetPosition(3), QPoint(12, -4));

  objects->AddSceneID(3);
  objects->AddSceneID(5);
  // A repeated id is ignored, so the object's list holds 3 and 5 once each.
  objects->AddSceneID(3);
  EXPECT_EQ(o->SceneIDs()->Count(), 2);
  objects->DeleteSceneID(3);
  EXPECT_FALSE(o->SceneIDs()->HasID(3));
  EXPECT_EQ(p->FindPosition(3), nullptr) << "its shift goes with the id";
  objects->ResetSceneIDs();
  EXPECT_EQ(o->SceneIDs()->Count(), 0);
}

TEST_F(SectionModel, ParameterObjectsOfTheRulerScaleAndSymbol) {
  auto ruler = TGClass_SectionObjectInfo::CreateRoot();
  EXPECT_EQ(ruler->SectionObjectInfoOptions()->TextCaption(), QStringLiteral("Distance:"));
  EXPECT_EQ(ruler->SectionObjectInfoOptions()->TextMacro(), QStringLiteral("$%Distance@.2$"));
  EXPECT_EQ(ruler->SectionObjectInfoOptions()->TextPositionType(), spoitp_BetweenObjects);
  EXPECT_EQ(ruler->GetUserClassName(), QStringLiteral("Distance ruler"));
  UserLanguage = gstr_german;
  // The default caption is chosen by the language in force when the object is created, so a new
  // root is needed to see the German one.
  EXPECT_EQ(TGClass_SectionObjectInfoOptions::CreateRoot()->TextCaption(), QStringLiteral("Entfernung:"));
  UserLanguage = gstr_english;

  auto scale = TGClass_SectionHorScale::CreateRoot();
  // Zero means that no scale has been set yet, so code that divides by this value has to test for
  // it first.
  EXPECT_EQ(scale->DrawScale(), 0) << "no scale until the section sets it";
  scale->SectionHorScalePosition()->SetSectionHorScale(1000);
  EXPECT_DOUBLE_EQ(scale->DrawScale(), 0.1);
  TGClass_SectionHorScaleGraphic* g = scale->SectionHorScaleGraphic();
  EXPECT_EQ(g->Divisions(), 2);
  EXPECT_EQ(g->ScaleStyle(), shscales_rectangles);
  EXPECT_EQ(g->UnitSymbol(), QStringLiteral("m"));
  EXPECT_EQ(scale->SectionHorScalePosition()->RelativeHorPosition(), 100);

  // A stored symbol that scales with its rotation loads without.
  auto symbol = TGClass_SectionSymbol::CreateRoot();
  EXPECT_FALSE(symbol->GraphicSymbol()->SymbolDefs()->ScaleRotatedSymbol()) << "a new one";
  // The flag is set before saving because a new symbol already has it off; otherwise the check
  // after loading would pass without the loader doing anything.
  symbol->GraphicSymbol()->SymbolDefs()->SetScaleRotatedSymbol(true);
  auto loaded = TGClass_SectionSymbol::CreateRoot();
  loaded->LoadQuarloClassFromBytes(symbol->SaveQuarloClassToBytes());
  EXPECT_FALSE(loaded->GraphicSymbol()->SymbolDefs()->ScaleRotatedSymbol());
}

TEST_F(SectionModel, ScenesArePreparedByTheirKind) {
  auto scenes = TGClass_SectionScenes::CreateRoot();
  TGClass_SectionScene* right = scenes->AddScene(QStringLiteral("r"), QLOT_DrawDepthScale, ssot_right);
  auto* ds = QuarloDynCast<TGClass_DepthScale>(right->SceneObject());
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ds->Text()->TickOrientation(), dsto_right);
  // This is the offset AddScene prepares for a right-hand depth scale; the right-hand scale among
  // the default scenes ends up with 200 instead.
  EXPECT_EQ(right->OffsetX(), -300);
  EXPECT_TRUE(ds->Axis()->CrossSectionHeight());
  EXPECT_EQ(ds->Axis()->Direction(), dsc_absolute);
  EXPECT_EQ(ds->Graphic()->DrawType(), dsdt_rectangles);
  EXPECT_EQ(QuarloDynCast<TGClass_DepthScale>(scenes->AddScene({}, QLOT_DrawDepthScale, ssot_left)->SceneObject())
                ->Text()
                ->TickOrientation(),
            dsto_left);

  TGClass_SectionScene* name = scenes->AddScene(QStringLiteral("n"), QLOT_DrawVarText, ssot_user);
  auto* text = QuarloDynCast<TGClass_TextOut>(name->SceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("$LONGNAME$"));
  EXPECT_TRUE(text->Font()->TextAlignCenter());
  EXPECT_EQ(name->OffsetY(), -50);
  EXPECT_EQ(name->SceneObjectType(), QLOT_DrawVarText);
  EXPECT_EQ(name->SceneObject()->SortID, 1);

  // Every row is added as ssot_user. The first four kinds are turned into right-hand scenes by
  // their preparation, whatever type was asked for, while the log keeps the type it was given.
  struct {
    TQL_OType kind;
    TSectionSceneObjectsType type;
    qint16 height;
    qint32 image;
  } sectionWide[] = {{QLOT_DrawSectionHorScale, ssot_right, 20, 6},
                     {QLOT_DrawSectionObjectInfo, ssot_right, 50, 407},
                     {QLOT_DrawGraphicLegend, ssot_right, 300, 186},
                     {QLOT_DrawPolyLine, ssot_right, 400, 421},
                     {QLOT_DrawLog, ssot_user, 400, 23}};
  for (auto c : sectionWide) {
    TGClass_SectionScene* s = scenes->AddScene({}, c.kind, ssot_user);
    EXPECT_EQ(s->SceneObjectType(), c.kind);
    EXPECT_EQ(s->SceneObjectsType(), c.type) << int(c.kind);
    EXPECT_EQ(s->UserHeight(), c.height) << int(c.kind);
    EXPECT_EQ(s->GetImageIndex(), c.image) << int(c.kind);
  }
  // Takes the last scene added, which is the log only as long as its row stays last in the table.
  auto* log = QuarloDynCast<TGClass_Log>(scenes->Scene(scenes->Count() - 1)->SceneObject());
  EXPECT_FALSE(log->LogText()->LogTextOptions()->DrawDepth());
  EXPECT_FALSE(log->LogGraphic()->LogSpecialElements()->LogPlasticity()->DrawPlasticity());

  auto bare = TGClass_SectionScene::CreateRoot();
  EXPECT_EQ(bare->SceneObjectType(), 0);
  EXPECT_EQ(bare->GetImageIndex(), 1);
  bare->SetID(7);
  // The id as text is the name under which a scene's element is looked up in an object's frame,
  // together with its kind, so scenes of one kind need different ids.
  EXPECT_EQ(bare->SceneElementNameIdent(), QStringLiteral("7"));

  // Pasting another class changes nothing; the scene's own class is taken over.
  TTG_ClipboardInfo info;
  // The font is refused although the scene's text object contains one: the class is compared with
  // that of the scene object itself, not with its parts.
  name->GetClipboardInfo(TGClass_Font::StaticClass(), info);
  EXPECT_EQ(info.ClipboardInfo.Bits(), 0);
  name->GetClipboardInfo(TGClass_TextOut::StaticClass(), info);
  EXPECT_EQ(info.ClipboardInfo.Bits(), 2);
  auto font = TGClass_Font::CreateRoot();
  font->SetFontSize(30);
  name->ExecutePasteFromClipboard(font.get(), tclpo_PasteClass);
  EXPECT_NE(text->Font()->FontSize(), 30);
  auto other = TGClass_TextOut::CreateRoot();
  other->TextParams()->SetText(QStringLiteral("$SHORTNAME$"));
  // The earlier pointer is read again after the paste, so the test relies on the content being
  // copied into the existing scene object rather than the object being replaced.
  name->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("$SHORTNAME$"));
}

// A distance-ruler, horizontal-scale or legend scene names the key of its frame, found by
// name; every other scene keeps its own class.
TEST_F(SectionModel, ThreeKindsOfSceneNameTheKeysOfTheirFrames) {
  auto scenes = TGClass_SectionScenes::CreateRoot();
  // Only the first pair spells out its type; the list's element type is deduced from it and the
  // other rows convert to it, so whichever row comes first must keep std::pair.
  for (const auto& [kind, key] : {std::pair{QLOT_DrawSectionObjectInfo, TGFrame_SectionSceneObjectInfo::StaticClass()},
                                  {QLOT_DrawSectionHorScale, TGFrame_SectionSceneHorScale::StaticClass()},
                                  {QLOT_DrawGraphicLegend, TGFrame_SectionSceneLegend::StaticClass()},
                                  {QLOT_DrawLog, TGClass_SectionScene::StaticClass()},
                                  {QLOT_DrawVarText, TGClass_SectionScene::StaticClass()}})
    EXPECT_EQ(scenes->AddScene({}, kind, ssot_user)->GetFrameClass(nullptr), key) << int(kind);
  EXPECT_EQ(TGClass_SectionScene::CreateRoot()->GetFrameClass(nullptr), TGClass_SectionScene::StaticClass());
  ASSERT_EQ(GraphicSectionFrameKeyClasses().size(), 3);
  for (TG_QuarloClass key : GraphicSectionFrameKeyClasses())
    EXPECT_EQ(FindAttachedQuarloClass(key->ClassName()), key) << key->ClassName().toStdString();
}

TEST_F(SectionModel, DefaultScenesAndFreeIDs) {
  auto scenes = TGClass_SectionScenes::CreateRoot();
  scenes->CheckDefaultScenes();
  ASSERT_EQ(scenes->Count(), 4);
  const QStringList names{"Borehole log", "Borehole name", "Depth scale left", "Depth scale right"};
  const qint16 offX[] = {0, 0, -400, 200};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(scenes->Scene(i)->SceneName(), names[i]);
    EXPECT_EQ(scenes->Scene(i)->OffsetX(), offX[i]) << i;
  }
  EXPECT_EQ(scenes->Scene(2)->SceneObjectsType(), ssot_left);
  EXPECT_EQ(scenes->Scene(3)->SceneObjectsType(), ssot_right);
  scenes->CheckDefaultScenes();
  EXPECT_EQ(scenes->Count(), 4) << "a collection with scenes stays";

  // The ids become 1, 2, 4, 4, which leaves 3 as the lowest gap and gives two scenes the same id
  // for the search below.
  for (int i = 0; i < 4; ++i) scenes->Scene(i)->SetID(quint8(i < 2 ? i + 1 : 4));
  EXPECT_EQ(scenes->GetFreeSceneID(), 3);
  EXPECT_EQ(scenes->FindSceneByID(4), scenes->Scene(2)) << "the first of two with one id";
  auto full = TGClass_SectionScenes::CreateRoot();
  // Ids are handed out from 1 to 50 although quint8 could hold more. A caller must test for -1
  // before casting, since it would turn into 255.
  for (int id = 1; id <= 50; ++id) full->AddScene({}, QLOT_DrawLog, ssot_user)->SetID(quint8(id));
  EXPECT_EQ(full->GetFreeSceneID(), -1);

  QStringList offered;
  auto holder = TGClass_SectionScenes::CreateRoot();
  // The choices offered are put into the holder passed in, and the return value is the caption for
  // them.
  EXPECT_EQ(scenes->ListViewUI_SelectNewClass(holder.get()), QStringLiteral("New"));
  EXPECT_EQ(holder->ItemCount(), 15);
}

// The scene stream of versions 16, 17 and 18: the header's version byte is set to each.
TEST_F(SectionModel, SceneStreamsOfVersions16To18AndOlderOnesRefused) {
  auto scenes = TGClass_SectionScenes::CreateRoot();
  scenes->CheckDefaultScenes();
  scenes->Scene(1)->SetID(2);
  const QByteArray bytes = scenes->SaveQuarloClassToBytes();
  ASSERT_TRUE(bytes.contains("Quarlo20-SSCENE"));
  // The identifier is 15 characters long, so this is the offset of the version's high byte and the
  // low byte follows at + 1. The assertion before it matters, as a failed search would give 14 and
  // a wrong byte would be changed.
  const qsizetype at = bytes.indexOf("Quarlo20-SSCENE") + 15;
  // A golden copy of the stream: what was stored must keep loading.
  const QString golden = FixturePath(QStringLiteral("graphics/sections/scenes-v18.qss"));
  QFile file(golden);
  // With the variable set, the golden copy is rewritten from the current bytes, and the comparison
  // below then holds by itself. A change of the stored form shows only in a run without it.
  if (qEnvironmentVariableIsSet("QUARLO_WRITE_GOLDEN")) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << golden.toStdString();
  EXPECT_EQ(file.readAll(), bytes) << "the stored form of the scenes changed";

  // Version 16 holds 8-bit texts: an empty collection of that version loads in that mode.
  {
    // The collection is empty because just the version byte is changed: scene names written by the
    // current version would not be in the 8-bit form that version 16 expects. The offset was
    // measured in the filled stream and relies on the header standing at the same place here.
    QByteArray empty = TGClass_SectionScenes::CreateRoot()->SaveQuarloClassToBytes();
    empty[at + 1] = char(16);
    auto loaded = TGClass_SectionScenes::CreateRoot();
    EXPECT_NO_THROW(loaded->LoadQuarloClassFromBytes(empty));
    EXPECT_EQ(loaded->Count(), 0);
    // The text mode is shared by all streams, so a loader that switches it has to restore it, or
    // later loads would misread their texts.
    EXPECT_EQ(StreamStringMode(), 3) << "the text mode is back";
  }
  for (quint8 version : {quint8(17), quint8(18)}) {
    QByteArray v = bytes;
    // The header after the identifier: the version's high and low byte.
    ASSERT_EQ(v[at], char(0));
    ASSERT_EQ(v[at + 1], char(18));
    // The body stays as version 18 wrote it, so this also requires that both versions read these
    // default scenes alike.
    v[at + 1] = char(version);
    auto loaded = TGClass_SectionScenes::CreateRoot();
    loaded->LoadQuarloClassFromBytes(v);
    ASSERT_EQ(loaded->Count(), 4) << int(version);
    EXPECT_EQ(loaded->Scene(1)->SceneName(), QStringLiteral("Borehole name"));
    EXPECT_EQ(loaded->Scene(1)->ID(), 2);
    EXPECT_EQ(loaded->Scene(1)->SceneObjectType(), QLOT_DrawVarText);
    EXPECT_EQ(StreamStringMode(), 3) << "the text mode is back";
  }
  QByteArray old = bytes;
  // Version 15 is just below the oldest one accepted. The load must throw before any scene is
  // added, leaving the collection empty.
  old[at + 1] = char(15);
  auto refused = TGClass_SectionScenes::CreateRoot();
  EXPECT_THROW(refused->LoadQuarloClassFromBytes(old), EQuarloError);
  EXPECT_EQ(refused->Count(), 0);
}

}  // namespace
