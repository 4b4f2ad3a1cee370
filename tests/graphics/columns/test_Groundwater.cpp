// The groundwater column against prepared levels: its settings and their clipboard, the
// push-down of close levels with bent ticks, the kinds that draw only a text or only a tick,
// the least text height per symbol standard, the width it grows to, the depth text with the
// absolute height in both number formats, the connections of a fallen level, its legend
// items and its error frames.
#include <gtest/gtest.h>

#include "MasterLogTest.h"
#include "base/FormatSettings.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

using namespace logtest;

::TSVO_GWaterPic Level(double ADepth, qint32 AKind, const QString& AText = QString(), qint32 AStorey = -1) {
  return ::TSVO_GWaterPic(ADepth, AKind, QString(), AText, QString(), AStorey, -1, nullptr);
}

class Groundwater : public MasterLogTest {
 protected:
  void SetUp() override {
    SetFormatSettings(TFormatSettings::English());
    SetUpMasterLog(300, 1000);
    water = TGClass_DrawGWater::CreateRoot();
    PlaceColumn(*water, 100, 200);
    pictures.Layers = {{0, 10, Sign(1, 0x00FFFF), QString()}};
    pictures.Info.MaxDepth = 10;
    // A tiny font: the least text height of the sign decides ATextHigh.
    Text()->GetSchriftart()->SetFontSize(1);
  }
  void TearDown() override {
    water.reset();
    MasterLogTest::TearDown();
    SetFormatSettings(saved);
  }
  const TFormatSettings saved = FormatSettings();
  TGClass_GWaterTextOptions* Text() { return water->GWaterParams()->GetTextOptions(); }
  TGClass_GWaterGraphicOptions* Graphic() { return water->GWaterParams()->GetGraphicOptions(); }
  // Calculates the log and the column; the column's top then lies at the log's depth 0.
  void Build(QList<::TSVO_GWaterPic> ALevels) {
    pictures.Levels = std::move(ALevels);
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
    water->GetBasic()->SetYPos(log->GetBasic()->BeginPY());
    water->CreateElementPictures();
    water->CalcDraw(nullptr);
  }
  void Draw() {
    dc.Clear();
    water->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  }
  QStringList Calls(const char* AName) { return dc.CallsNamed({QLatin1String(AName)}); }
  // Whether the page points were drawn as consecutive segments.
  bool HasPath(const QList<QPoint>& APoints) {
    const TWO_System world = TWO_System::CreatePage(2100, 2970);
    QList<QLine> wanted;
    for (qsizetype i = 1; i < APoints.size(); ++i)
      wanted.append(QLine(world.ConWX(APoints[i - 1].x()), world.ConWY(APoints[i - 1].y()),
                          world.ConWX(APoints[i].x()), world.ConWY(APoints[i].y())));
    const QList<QLine> drawn = dc.Segments();
    for (qsizetype i = 0; i + wanted.size() <= drawn.size(); ++i)
      if (drawn.mid(i, wanted.size()) == wanted) return true;
    return false;
  }
  TQuarloPtr<TGClass_DrawGWater> water;
};

TEST(GroundwaterParams, ANewParameterTreeHasItsChildrenAndWritesTexts) {
  RegisterGraphicColumnClasses();
  TQuarloPtr<TGClass_GWater> p = TGClass_GWater::CreateRoot();
  ASSERT_NE(p->GetGWaterDataSource(), nullptr);
  ASSERT_NE(p->GetTextOptions(), nullptr);
  ASSERT_NE(p->GetGraphicOptions(), nullptr);
  EXPECT_EQ(p->GetGWaterDataSource()->MFrameObjIndex(), 1);
  EXPECT_TRUE(p->GetGWaterDataSource()->DataSource().isEmpty());
  TGClass_GWaterTextOptions* t = p->GetTextOptions();
  EXPECT_EQ(t->Decimals(), 2);
  EXPECT_TRUE(t->DrawAText());
  TGClass_GWaterGraphicOptions* g = p->GetGraphicOptions();
  EXPECT_TRUE(g->DrawTicks() && g->AutoXWide() && g->DrawSymbol() && g->DrawToLeft() && g->ShowInLegend());
  EXPECT_EQ(g->Language(), 0);
  ASSERT_NE(g->GetSymbols(), nullptr);
  ASSERT_NE(g->GetTicks(), nullptr);

  t->SetDrawDepth(false);
  t->SetDrawData(false);
  t->SetAbsoluteDepth(true);
  t->SetDepthAndAbsolute(true);
  EXPECT_FALSE(t->DrawAText());
  t->SetDrawDataExt(true);
  EXPECT_TRUE(t->DrawAText());
}

TEST(GroundwaterParams, PastingAFontReplacesOnlyTheFont) {
  RegisterGraphicColumnClasses();
  TQuarloPtr<TGClass_GWaterTextOptions> t = TGClass_GWaterTextOptions::CreateRoot();
  t->SetDrawDepth(false);
  t->SetDecimals(4);
  TQuarloPtr<TGClass_Font> font = TGClass_Font::CreateRoot();
  font->SetFontName(QStringLiteral("Courier"));
  font->SetFontSize(20);
  TTG_ClipboardInfo info;
  t->GetClipboardInfo(TGClass_Font::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(tclpo_PasteClass));
  EXPECT_EQ(info.ItemClassName, ResStr(1022));
  t->ExecutePasteFromClipboard(font.get(), tclpo_PasteClass);
  EXPECT_EQ(t->GetSchriftart()->FontName(), QStringLiteral("Courier"));
  EXPECT_EQ(t->GetSchriftart()->FontSize(), 20);
  EXPECT_FALSE(t->DrawDepth());
  EXPECT_EQ(t->Decimals(), 4);

  // Other text options replace everything.
  TQuarloPtr<TGClass_GWaterTextOptions> other = TGClass_GWaterTextOptions::CreateRoot();
  other->SetDecimals(1);
  other->SetDepthAndAbsolute(true);
  t->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_TRUE(t->DrawDepth());
  EXPECT_EQ(t->Decimals(), 1);
  EXPECT_TRUE(t->DepthAndAbsolute());
  EXPECT_EQ(t->GetSchriftart()->FontName(), QStringLiteral("Arial"));
}

TEST_F(Groundwater, CloseLevelsArePushedDownWithABentTick) {
  Build({Level(2.00, 1), Level(2.03, 1)});
  ASSERT_TRUE(water->CalcOK);
  Draw();
  ASSERT_EQ(water->LastDrawnLevels.size(), 2);
  const TGWaterDrawnLevel& a = water->LastDrawnLevels[0];
  const TGWaterDrawnLevel& b = water->LastDrawnLevels[1];
  EXPECT_EQ(a.Y, a.TrueY);
  EXPECT_EQ(b.TrueY, a.TrueY + 3);
  EXPECT_EQ(b.Y, a.Y + water->ATextHigh);
  EXPECT_TRUE(a.Tick && b.Tick);
  // The second tick runs from the pushed position at the column's left to its true depth at
  // the right edge (the column stands left of the log).
  const qint32 right = 100 + water->GetBasic()->XWide();
  EXPECT_TRUE(HasPath({{100, b.Y}, {right - 20, b.Y}, {right - 10, b.TrueY}, {right, b.TrueY}}));
  EXPECT_FALSE(HasPath({{100, b.TrueY}, {right - 20, b.TrueY}}));

  // Laid out for the right side, the tick starts at the true depth on the left.
  Graphic()->SetDrawToLeft(false);
  Draw();
  EXPECT_TRUE(HasPath({{100, b.TrueY}, {110, b.TrueY}, {120, b.Y}, {right, b.Y}}));
}

TEST_F(Groundwater, AFirstLevelNearTheTopGoesOneTextHeightDown) {
  Build({Level(0.05, 1)});
  Draw();
  ASSERT_EQ(water->LastDrawnLevels.size(), 1);
  EXPECT_EQ(water->LastDrawnLevels[0].TrueY, water->GetBasic()->YPos() + 5);
  EXPECT_EQ(water->LastDrawnLevels[0].Y, water->GetBasic()->YPos() + water->ATextHigh);
}

TEST_F(Groundwater, KindEightDrawsOnlyItsTextAndKindNineOnlyItsTick) {
  InitSignRegistry();
  Build({Level(2.00, 1), Level(2.01, 8, QStringLiteral("note"))});
  Draw();
  ASSERT_EQ(water->LastDrawnLevels.size(), 2);
  // Never pushed down by the level above, no tick, no sign; its text is written.
  EXPECT_EQ(water->LastDrawnLevels[1].Y, water->LastDrawnLevels[1].TrueY);
  EXPECT_FALSE(water->LastDrawnLevels[1].Tick);
  EXPECT_FALSE(water->LastDrawnLevels[1].Sign);
  EXPECT_EQ(water->LastDrawnLevels[1].FirstLine, QStringLiteral("2.01 note"));

  Build({Level(3.00, 9, QStringLiteral("never"))});
  Draw();
  ASSERT_EQ(water->LastDrawnLevels.size(), 1);
  EXPECT_TRUE(water->LastDrawnLevels[0].Tick);
  EXPECT_FALSE(water->LastDrawnLevels[0].Sign);
  EXPECT_TRUE(water->LastDrawnLevels[0].FirstLine.isEmpty());
  EXPECT_TRUE(Calls("TextOut").isEmpty());
  EXPECT_EQ(dc.Segments().size(), 3);
  FreeSignRegistry();
}

TEST_F(Groundwater, TheLeastTextHeightFollowsTheSignOfTheStandard) {
  const struct {
    quint8 standard;
    qint32 least;
  } cases[] = {{2, 30}, {1, 40}, {4, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    Graphic()->SetLanguage(c.standard);
    Build({Level(1, 1)});
    EXPECT_EQ(water->DrawTRC, c.standard);
    EXPECT_EQ(water->ATextHigh, c.least);
  }
}

TEST_F(Groundwater, TheStandardComesFromTheSettingsTheCalculationOrTheLocation) {
  pictures.LevelInfo = {7, 3, 0};
  Build({Level(1, 1)});
  EXPECT_EQ(water->DrawTRC, 7);
  pictures.LevelInfo = {0, 3, 0};
  Build({Level(1, 1)});
  EXPECT_EQ(water->DrawTRC, 3);
  Graphic()->SetLanguage(22);
  Build({Level(1, 1)});
  EXPECT_EQ(water->DrawTRC, 22);
}

TEST_F(Groundwater, TheAutomaticWidthNeverNarrows) {
  water->GetBasic()->SetXWide(5000);
  Build({Level(1, 1, QStringLiteral("text"))});
  EXPECT_EQ(water->GetBasic()->XWide(), 5000);
  water->GetBasic()->SetXWide(10);
  water->CalcDraw(nullptr);
  const qint32 grown = water->GetBasic()->XWide();
  EXPECT_GT(grown, 2 * 15 + 65);
  water->CalcDraw(nullptr);
  EXPECT_EQ(water->GetBasic()->XWide(), grown);
  Graphic()->SetAutoXWide(false);
  water->GetBasic()->SetXWide(10);
  water->CalcDraw(nullptr);
  EXPECT_EQ(water->GetBasic()->XWide(), 10);
}

TEST_F(Groundwater, TheDepthTextCarriesTheAbsoluteHeightInTheUsersNumberFormat) {
  pictures.LevelInfo = {0, 1, 100};
  Text()->SetDepthAndAbsolute(true);
  Build({Level(2.5, 1, QStringLiteral("\r  first  \r second"))});
  Draw();
  ASSERT_EQ(water->LastDrawnLevels.size(), 1);
  // The first text line is empty: a blank and nothing after it.
  EXPECT_EQ(water->LastDrawnLevels[0].FirstLine, QStringLiteral("2.50 (97.50) "));
  SetFormatSettings(TFormatSettings::German());
  Text()->SetDrawData(true);
  pictures.Levels = {Level(2.5, 1, QStringLiteral("first\r\nsecond"))};
  water->CreateElementPictures();
  water->CalcDraw(nullptr);
  Draw();
  SetFormatSettings(TFormatSettings::English());
  ASSERT_EQ(water->LastDrawnLevels.size(), 1);
  EXPECT_EQ(water->LastDrawnLevels[0].FirstLine, QStringLiteral("2,50 (97,50) first"));
  EXPECT_EQ(water->LastDrawnLevels[0].SecondLine, QStringLiteral("second"));

  Text()->SetDepthAndAbsolute(false);
  Text()->SetAbsoluteDepth(true);
  Text()->SetDrawData(false);
  Draw();
  EXPECT_EQ(water->LastDrawnLevels[0].FirstLine, QStringLiteral("97.50"));
}

TEST_F(Groundwater, AFallenLevelIsJoinedToItsLevelExceptInStandardTwo) {
  InitSignRegistry();
  Build({Level(1, 1, QString(), 1), Level(3, 2, QString(), 1)});
  Draw();
  // Arrow at the level, arrow at the partner, the line between.
  EXPECT_EQ(water->LastConnectionCount, 3);
  Graphic()->SetLanguage(2);
  Build({Level(1, 1, QString(), 1), Level(3, 2, QString(), 1)});
  Draw();
  EXPECT_EQ(water->LastConnectionCount, 0);
  Graphic()->SetLanguage(0);
  Graphic()->SetDrawSymbol(false);
  Build({Level(1, 1, QString(), 1), Level(3, 2, QString(), 1)});
  Draw();
  EXPECT_EQ(water->LastConnectionCount, 0);
  FreeSignRegistry();
}

TEST_F(Groundwater, ASeepedAwayLevelOfStandardTwentyTwoPointsOnlyWithAPartner) {
  InitSignRegistry();
  Graphic()->SetLanguage(22);
  // Alone, the direction of the level is unknown: no arrow.
  Build({Level(3, 7, QString(), 1)});
  Draw();
  EXPECT_EQ(water->LastConnectionCount, 0);
  // Below its partner: an arrow down at the level, one at the partner and the line between.
  Build({Level(1, 1, QString(), 1), Level(3, 7, QString(), 1)});
  Draw();
  EXPECT_EQ(water->LastConnectionCount, 3);
  FreeSignRegistry();
}

TEST_F(Groundwater, ALevelsOwnColourIsGivenBackAfterThatLevel) {
  InitSignRegistry();
  Graphic()->SetSymbolColorFromDictionary(true);
  Graphic()->GetSymbols()->SetColor(0x00FF00);
  const qint32 own = 0x0000FF;
  // Two levels whose signs are filled; only the first has a colour of its own.
  Build({::TSVO_GWaterPic(1, 4, QString(), QString(), QString(), -1, own, nullptr),
         ::TSVO_GWaterPic(5, 4, QString(), QString(), QString(), -1, -1, nullptr)});
  Draw();
  ASSERT_EQ(water->LastDrawnLevels.size(), 2);
  // The colour each filled sign was filled with (the pattern brush takes the text colour).
  QStringList fills;
  QString colour;
  for (const QString& call : dc.Calls) {
    if (call.startsWith(QStringLiteral("SetTextColor "))) colour = call.section(u' ', 1);
    if (call.startsWith(QStringLiteral("Polygon "))) fills << colour;
  }
  EXPECT_EQ(fills, QStringList({QString::number(own), QString::number(0x00FF00)}));
  FreeSignRegistry();
}

TEST_F(Groundwater, TheAdditionalTextGoesToTheSecondLineWhichNeverBreaks) {
  Text()->SetDrawDataExt(true);
  const struct {
    const char* text;
    const char* first;
    const char* second;
  } cases[] = {
      {"first\nsecond", "1.00 first", "second extra"},
      {"  first  ", "1.00 first", "extra"},
      {"", "1.00", "extra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Build({::TSVO_GWaterPic(1, 1, QString(), QString::fromLatin1(c.text), QStringLiteral("extra "), -1, -1,
                            nullptr)});
    Draw();
    ASSERT_EQ(water->LastDrawnLevels.size(), 1);
    EXPECT_EQ(water->LastDrawnLevels[0].FirstLine, QString::fromLatin1(c.first));
    EXPECT_EQ(water->LastDrawnLevels[0].SecondLine.trimmed(), QString::fromLatin1(c.second));
  }

  // A long second line in a narrow column keeps the height of one line: the level below is
  // pushed down no further than below a short one.
  Text()->SetDrawDataExt(false);
  Text()->GetSchriftart()->SetFontSize(10);
  Graphic()->SetAutoXWide(false);
  water->GetBasic()->SetXWide(200);
  const auto pushedY = [&](const QString& ASecond) {
    Build({Level(1.00, 1, QStringLiteral("a\n") + ASecond), Level(1.01, 1)});
    Draw();
    EXPECT_EQ(water->LastDrawnLevels.size(), 2);
    return water->LastDrawnLevels.size() == 2 ? water->LastDrawnLevels[1].Y : 0;
  };
  const qint32 shortY = pushedY(QStringLiteral("x"));
  EXPECT_EQ(pushedY(QStringLiteral("many words that would never fit into this narrow column at all")), shortY);
}

TEST_F(Groundwater, TheLegendGetsOneItemPerLevelOnlyForTheGroundwaterBit) {
  Build({Level(1, 1), Level(2, 6), Level(3, 9)});
  TQuarloPtr<TGClass_LegendItems> items = TGClass_LegendItems::CreateRoot();
  water->LEGEND_AddItems(1 << legit_Samples, items.get());
  EXPECT_EQ(items->ItemCount(), 0);
  water->LEGEND_AddItems(0x20, items.get());
  EXPECT_EQ(items->ItemCount(), 2);  // kind 9 has no legend entry
  Graphic()->SetShowInLegend(false);
  TQuarloPtr<TGClass_LegendItems> none = TGClass_LegendItems::CreateRoot();
  water->LEGEND_AddItems(0x20, none.get());
  EXPECT_EQ(none->ItemCount(), 0);
}

TEST_F(Groundwater, WithoutLevelsOrMasterItDrawsItsErrorFrame) {
  pictures.LevelsFound = false;
  Build({});
  EXPECT_FALSE(water->HasPict());
  TQL_ProblemInfo problem;
  water->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 1239);
  Draw();
  EXPECT_EQ(water->LastErrorFrameColor, 0xFF00FF);

  pictures.LevelsFound = true;
  Build({Level(1, 1)});
  frame->Master = nullptr;
  water->CalcDraw(nullptr);
  EXPECT_EQ(water->CalcError, QLCE_NoUsableMaster);
  Draw();
  EXPECT_EQ(water->LastErrorFrameColor, 0x0000FF);

  frame->Object.reset();
  water->CreateElementPictures();
  water->CalcDraw(nullptr);
  Draw();
  EXPECT_EQ(water->LastErrorFrameColor, 0xFF0000);
}

TEST_F(Groundwater, InASectionsObjectLayerOnlyTheNothingFoundFrameIsLeftOut) {
  UnderSectionGraphic();
  pictures.LevelsFound = false;
  Build({});
  Draw();
  EXPECT_EQ(water->LastErrorFrameColor, -1);
  // Levels found but the master missing: still red.
  pictures.LevelsFound = true;
  Build({Level(1, 1)});
  frame->Master = nullptr;
  water->CalcDraw(nullptr);
  Draw();
  EXPECT_EQ(water->LastErrorFrameColor, 0x0000FF);
  frame->Object.reset();
  Draw();
  EXPECT_EQ(water->LastErrorFrameColor, 0xFF0000);
}

TEST_F(Groundwater, TheWidthItAsksForAndTheUnitOfItsDepths) {
  qint32 w = 0, y1 = -1, y2 = -1;
  EXPECT_FALSE(water->GetMinElWide(-1, w, y1, y2));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(y1, 0);
  water->GetMinElWide(10, w, y1, y2);
  EXPECT_EQ(w, 50);
  Build({Level(1, 1)});
  EXPECT_TRUE(water->GetMinElWide(300, w, y1, y2));
  EXPECT_EQ(w, 300);
  EXPECT_EQ(water->INFO_GetDepthUnitSymbol(), QStringLiteral("m"));
  EXPECT_EQ(water->GetBasic()->GetIdent() & 0xFF, QLOT_DrawGWater);
  EXPECT_EQ(water->GetUserClassName(), ResStr(1231));
}

}  // namespace
