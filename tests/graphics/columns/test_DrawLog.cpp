// The borehole log element against prepared pictures: its effective options from the layer
// table and its own overrides, the width and base offsets, the picture lists with their
// reduction and elevation offset, user breaks up to the page limit, the component standard
// of the object type, the placing of texts (fixed-advance measurer, English and German
// settings), the moving of break texts, interbedding blocks, the error frames, and every
// divisor of the calculation checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "LogPicturesDouble.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "objectmodel/TG_StringResources.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "platform/DeviceContext.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include "support/TestSupport.h"

namespace {

using namespace logtest;

// Every character advances 10 units; a text is 20 high.
class FixedMeasurer : public TTextMeasurer {
 public:
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override { return QSize(10 * int(Text.size()), 20); }
  qint32 LineHeight(const TDeviceContext&) const override { return 20; }
};

class DrawLog : public ::testing::TestWithParam<TResourceLanguage> {
 protected:
  void SetUp() override {
    RegisterGraphicColumnClasses();
    RegisterQuarloClassTable({{TGClass_LogTestFrame::StaticClass(), QuarloNoForms, 60470}});
    if (!StringResources()) LoadAllStringResources();
    language.emplace(GetParam());
    CreateTranslationTypesInstance();
    frame = TGClass_LogTestFrame::CreateRoot();
    frame->Object = TGClass_LoadedQuarloObject::CreateRoot();
    frame->Scale->SetAutoScale(false);
    frame->Scale->SetAutoRange(true);
    frame->Scale->SetScale(1000);  // 1 m is 10 page units
    log = TGClass_DrawLog::CreateRoot();
    log->ParentQuarlo = frame.get();
    log->IsMaster = true;
    frame->Master = log.get();
    log->SetElementPosition(100, 100, 1000, 2500);
    log->LogParams()->LogText()->Schriftart()->TextMeasurer = &measurer;
  }
  void TearDown() override {
    log.reset();
    frame.reset();
    FreeTranslationTypesInstance();
    language.reset();
  }
  void Layers(std::initializer_list<TLayer> ALayers) { pictures.Layers = ALayers; }
  void Build() {
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
  }
  FixedMeasurer measurer;
  TLogPicturesDouble pictures;
  TLogPicturesScope scope{pictures};
  std::optional<TUserLanguageScope> language;
  TQuarloPtr<TGClass_LogTestFrame> frame;
  TQuarloPtr<TGClass_DrawLog> log;
};

const TLayerSign kSand = Sign(1, 0x00FFFF), kClay = Sign(2, 0x808080);

TEST_P(DrawLog, StandardsComeFromTheTableUnlessTheLogNamesItsOwn) {
  Layers({{0, 2, kSand, QStringLiteral("sand")}});
  pictures.Info.Standard = 5;
  const struct {
    quint8 LogTRC, TextTRC, AlignTRC;
    quint8 Sign, Text, Align;
  } cases[] = {{0, 0, 0, 5, 5, 3}, {2, 0, 0, 2, 5, 3}, {0, 4, 0, 5, 4, 3}, {0, 0, 1, 5, 5, 1}};
  for (const auto& c : cases) {
    log->Layers()->SetLogTRC(c.LogTRC);
    log->TextOptions()->SetTextTRC(c.TextTRC);
    log->TextOptions()->SetTextAlignTRC(c.AlignTRC);
    log->PrepareLogOptions();
    EXPECT_EQ(log->FSignTRC, c.Sign);
    EXPECT_EQ(log->FTextTRC, c.Text);
    EXPECT_EQ(log->FTextAlignTC, c.Align);
    EXPECT_EQ(pictures.AskedTextTRC, c.Text);
  }
}

TEST_P(DrawLog, TheDefaultMacroFollowsTheTableUnlessTheUserWroteOne) {
  Layers({{0, 2, kSand, QStringLiteral("sand")}});
  log->TextMacro()->SetTextMacro(QStringLiteral("%MINE"));
  log->PrepareLogOptions();
  EXPECT_EQ(log->TextMacro()->GetTextMacro(), QStringLiteral("%DEFAULT"));
  EXPECT_EQ(pictures.AskedType, TWB_WhatText::Klartext);
  log->TextMacro()->SetTextType(TWB_WhatText::UserDef);
  log->TextMacro()->SetTextMacro(QStringLiteral("%MINE"));
  Build();
  EXPECT_EQ(log->TextMacro()->GetTextMacro(), QStringLiteral("%MINE"));
  EXPECT_EQ(pictures.AskedMacro, QStringLiteral("%MINE"));
  log->TextMacro()->SetIgnoreUnknownFields(true);
  Build();
  EXPECT_EQ(pictures.AskedOptions, 257u);
}

// Selecting the log in the editor opens the enclosing frame's scale parameters first.
TEST_P(DrawLog, TheEditorOpensTheFramesScaleFirst) { EXPECT_EQ(log->TreeViewUI_DefaultClass(), frame->Scale.get()); }

// The name the status line gives a master log whose frame holds an object but whose layer
// data source names nothing (no location loaded): no empty brackets after "(Master)".
TEST_P(DrawLog, TheDocumentsLibraryLoadReachesTheLibrariesOfTheLogsStandard) {
  // The document asks every element for its libraries; the log loads those of its standard
  // (250 has no tables of its own: the built-in library) into both registries.
  InitSignRegistry();
  InitSymbolRegistry();
  const auto freeRegistries = qScopeGuard([] {
    FreeSymbolRegistry();
    FreeSignRegistry();
  });
  SignRegistry()->UnLoadSignLib(QStringLiteral("QUARDEF"));
  SymbolRegistry()->UnLoadSymbolLib(QStringLiteral("QUARDEF"));
  log->Layers()->SetLogTRC(250);
  TGClass_GraphicElementar* element = log.get();
  element->LoadSgnSymTabs(QString());
  EXPECT_NE(SignRegistry()->FindSignLib(QStringLiteral("QUARDEF")), nullptr);
  EXPECT_NE(SymbolRegistry()->FindSymbolLib(QStringLiteral("QUARDEF")), nullptr);
}

TEST_P(DrawLog, TheObjectNameHasNoEmptyBracketsWithoutADataSource) {
  ASSERT_NE(log->LogObject(), nullptr);
  EXPECT_EQ(log->GetObjName(), ResStr(1064) + u' ' + ResStr(1082));
}

TEST_P(DrawLog, TheAutomaticWidthIgnoresTheStoredWidth) {
  Layers({{0, 2, kSand, QStringLiteral("sand")}});
  log->Layers()->SetLogWidth(333);
  log->PrepareLogOptions();
  EXPECT_EQ(log->TRCBSWide, 100);
  log->Layers()->SetLogWidthAuto(false);
  log->PrepareLogOptions();
  EXPECT_EQ(log->TRCBSWide, 333);
}

TEST_P(DrawLog, ANewColumnWidthMovesTheLeftEdgeAndHalfTheDifferenceRoundedUp) {
  TGClass_GraphicBasic* b = log->GetBasic();
  b->SetBasePX(150);
  EXPECT_FALSE(log->SetNewBSWide(100));
  ASSERT_TRUE(log->SetNewBSWide(107));
  EXPECT_EQ(b->XPos(), 93);
  EXPECT_EQ(b->XWide(), 1007);
  EXPECT_EQ(b->BasePX(), 154);
  EXPECT_EQ(log->TRCBSWide, 107);
  ASSERT_TRUE(log->SetNewBSWide(100));  // -7: -7 - (-3) = -4
  EXPECT_EQ(b->BasePX(), 150);
}

TEST_P(DrawLog, TheFirstDepthLineIsRoundedFromTheFirstTopOnlyUnderAutomaticRange) {
  const struct {
    double Top;
    bool AutoRange;
    qint32 BasePY;
  } cases[] = {{2, false, 0}, {2, true, 20}, {-1, false, 10}, {0, true, 0}};
  for (const auto& c : cases) {
    Layers({{c.Top, 10, kSand, QString()}});
    frame->Scale->SetAutoRange(c.AutoRange);
    frame->Scale->SetRangeTo(10);
    log->CreateElementPictures();
    const TWO_System world = TWO_System::CreatePage(2100, 2970);
    EXPECT_EQ(log->CalculateBasePY(world), c.BasePY) << c.Top << " " << c.AutoRange;
  }
}

TEST_P(DrawLog, EqualNeighboursAreJoinedIntoTheFirstWithItsText) {
  Layers({{0, 1, kSand, QStringLiteral("sand")},
          {1, 2, kSand, QStringLiteral("sand")},
          {2, 3, kSand, QStringLiteral("sand")},
          {3, 5, kClay, QStringLiteral("clay")},
          {5, 6, kClay, QStringLiteral("clay, wet")}});
  log->TextMacro()->SetReduce(true);
  log->CreateElementPictures();
  ASSERT_EQ(log->PictCount(), 3);
  EXPECT_DOUBLE_EQ(log->PictHG(0), 0);
  EXPECT_DOUBLE_EQ(log->PictLG(0), 3);
  EXPECT_EQ(log->GetLayerText(0), QStringLiteral("sand"));
  EXPECT_EQ(log->GetLayerText(1), QStringLiteral("clay"));
  EXPECT_DOUBLE_EQ(log->PictLG(1), 5);
  // Without texts drawn the texts do not keep layers apart; a table compares texts only.
  log->TextOptions()->SetDrawData(false);
  log->CreateElementPictures();
  EXPECT_EQ(log->PictCount(), 2);
  log->Graphic()->SetDrawType(dlogdt_table);
  log->CreateElementPictures();
  EXPECT_EQ(log->PictCount(), 3);
}

TEST_P(DrawLog, AnElevationOffsetPutsOneEmptyTextInFront) {
  Layers({{0, 1, kSand, QStringLiteral("a")}, {1, 2, kClay, QStringLiteral("b")}});
  log->CreateElementPictures();
  log->CalcElevations(log->DATA_GetElevation());
  EXPECT_EQ(log->GetLayerText(0), QStringLiteral("a"));
  log->CreateElementPictures();
  log->CalcElevations(log->DATA_GetElevation() + 3);
  EXPECT_EQ(log->GetLayerText(0), QString());
  EXPECT_EQ(log->GetLayerText(1), QStringLiteral("a"));
  EXPECT_DOUBLE_EQ(log->GetMaxTiefe(), 5);
}

TEST_P(DrawLog, UserBreaksSucceedUpToAThousandPages) {
  frame->Scale->SetUserBreak(true);
  for (const auto& [depth, ok] : {std::pair{1000.0, true}, std::pair{1001.0, false}}) {
    Layers({{0, depth, kSand, QString()}});
    frame->Scale->SetUserBreakBy(1);
    Build();
    EXPECT_EQ(log->CalcOK, ok) << depth;
    if (!ok) { EXPECT_EQ(log->CalcError, QLCE_TooManyPages); }
  }
}

TEST_P(DrawLog, TheObjectTypeChoosesTheComponentStandardWithoutRegardToCase) {
  Layers({{0, 2, kSand, QString()}});
  log->Graphic()->SubLayers()->SetDrawSubLayers(true);
  const struct {
    const char* Type;
    int Calls;
    TLogComponentKind Kind;
    const char* Field;
  } cases[] = {{"abdbhlug", 1, TLogComponentKind::RAVO_Z1, "EGART"},
               {"Z1BORLOG", 1, TLogComponentKind::RAVO_Z1, "LAYERTYPE"},
               {"enisobor", 1, TLogComponentKind::RAVO_Z1, "SUBLAYTP"},
               {"MEBORLOG", 1, TLogComponentKind::Q1, ""},
               {"BOBISBAY", 0, TLogComponentKind::Q1, ""}};
  for (const auto& c : cases) {
    pictures.ComponentCalls = 0;
    pictures.AskedField.clear();
    pictures.Type = QLatin1String(c.Type);
    log->CreateElementPictures();
    EXPECT_EQ(pictures.ComponentCalls, c.Calls) << c.Type;
    if (c.Calls) {
      EXPECT_EQ(pictures.AskedKind, c.Kind) << c.Type;
      EXPECT_EQ(pictures.AskedField, QLatin1String(c.Field)) << c.Type;
    }
  }
  // Drawing a BOBISBAY location sets the configuration to its family.
  log->Graphic()->SubLayers()->SetConfigType(slcft_ravo);
  log->CalcDraw(nullptr);
  ASSERT_TRUE(log->CalcOK);
  TRecordingDC dc;
  log->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(log->Graphic()->SubLayers()->ConfigType(), slcft_bisbay);
}

TEST_P(DrawLog, ATallTextUnderTopAlignmentPushesTheNextTextDown) {
  log->TextOptions()->SetTextAlignTRC(da_Top);
  // Texts of three lines (60 units) on layers of 1 m (10 units).
  const QString tall = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  Layers({{0, 1, kSand, tall}, {1, 2, kClay, tall}});
  log->CreateElementPictures();
  log->PrepareCalculation(TWO_System::CreatePage(2100, 2970));
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const qint32 width = log->WideForText();
  ASSERT_GT(width, 0);
  const qint32 lines = (qint32(tall.size()) * 10 + width - 1) / width;
  QString text;
  log->ScreenActTextBegin = 0;
  log->ScreenRealPictureBegin = 0;
  log->ScreenActTextEnd = 10;
  ASSERT_TRUE(log->CalculatePlace(nullptr, world, 0, 1, text));
  EXPECT_EQ(log->AlignedTextBlockTop, 0);
  const qint32 firstEnd = log->ScreenActTextBegin;
  EXPECT_GE(firstEnd, 20 * std::max(1, lines - 1));
  log->ScreenRealPictureBegin = 10;
  log->ScreenActTextEnd = 20;
  ASSERT_TRUE(log->CalculatePlace(nullptr, world, 1, 1, text));
  EXPECT_EQ(log->AlignedTextBlockTop, firstEnd) << "the second text starts where the first ends";
}

TEST_P(DrawLog, NullBasedLayersKeepOneTextMoreForBelowTheLastLayer) {
  pictures.Info.NullBased = true;
  pictures.ExtraText = QStringLiteral("end of borehole");
  Layers({{0, 1, kSand, QStringLiteral("1")},
          {1, 2, kSand, QStringLiteral("2")},
          {2, 3, kSand, QStringLiteral("3")},
          {3, 4, kSand, QStringLiteral("4")},
          {4, 5, kSand, QStringLiteral("5")}});
  Build();
  ASSERT_EQ(log->PictCount(), 5);
  EXPECT_TRUE(log->FNullBased);
  EXPECT_EQ(log->GetLayerText(5), QStringLiteral("end of borehole"));
  EXPECT_EQ(log->GetLayerText(6), QString());
}

TEST(BreakTexts, ABlockRunningPastTheLastLayerMovesIntoTheNearestGapAbove) {
  const struct {
    QList<TBreakTextBlock> In;
    qint32 SmallestTop, LastBottom;
    QList<qint32> Tops;
  } cases[] = {
      // One block: up by the overhang, never above the first layer's top.
      {{{50, 150}}, 40, 120, {20 + 0 + 20}},
      {{{50, 150}}, 40, 60, {40}},
      // The gap between the first two (20 units) takes the overhang of 15.
      {{{0, 30}, {50, 80}, {80, 115}}, 0, 100, {0, 35, 65}},
      // No gap: nothing moves.
      {{{0, 60}, {60, 130}}, 0, 100, {0, 60}},
      // Two gaps: the nearer one from the end first, then the other.
      {{{10, 20}, {30, 40}, {50, 90}}, 0, 60, {0, 10, 20}},
  };
  for (const auto& c : cases) {
    QList<TBreakTextBlock> blocks = c.In;
    MoveBreakTextsUp(blocks, c.SmallestTop, c.LastBottom);
    QList<qint32> tops;
    for (const auto& b : blocks) tops << b.Top;
    EXPECT_EQ(tops, c.Tops);
  }
}

// The data ticks a drawing made, as (layer end, text end) in device rows: the middle
// segment of each tick, from right + 45 to right + 55 of the column.
QList<std::pair<qint32, qint32>> DataTicks(const TRecordingDC& ADC, const TWO_System& AWorld, TGClass_DrawLog& ALog) {
  const qint32 right = ALog.GetBasic()->XPos() + ALog.InnerRight;
  QList<std::pair<qint32, qint32>> ticks;
  for (const QLine& l : ADC.Segments())
    if (l.x1() == AWorld.ConWX(right + 45) && l.x2() == AWorld.ConWX(right + 55)) ticks << std::pair{l.y1(), l.y2()};
  return ticks;
}

TEST_P(DrawLog, BreakModeMovesTheTextsThatRunPastTheLastLayerIntoTheGapsAbove) {
  // Pages of 10 m (100 units). On page 1: a at 0 m, b at 4 m, a text of five lines (100
  // units) at 8 m, d at 9.5 m on a layer that runs on to the next page. Placed down the page
  // the texts start at 0, 40, 80 and 180 and run 100 units past the page's last layer
  // bottom; the gaps of 20 above b and above the tall text take 40 of it, the rest stays.
  // Each tick runs from its layer's top to the text, or to the end of the text before it.
  log->TextOptions()->SetTextAlignTRC(da_Top);
  log->TextOptions()->SetDrawDepth(false);
  const QString tall = QStringList(5, QString(50, u'c')).join(u' ');
  Layers({{0, 4, kSand, QStringLiteral("a")},
          {4, 8, kClay, QStringLiteral("b")},
          {8, 9.5, kSand, tall},
          {9.5, 20, kClay, QStringLiteral("d")}});
  frame->Scale->SetUserBreak(true);
  frame->Scale->SetUserBreakBy(10);
  using TTicks = QList<std::pair<qint32, qint32>>;
  const struct {
    const char* Case;
    QList<std::pair<double, QString>> Components;
    TTicks Ticks;
  } cases[] = {
      // The texts move to 0, 20, 40 and 140.
      {"layer texts", {}, {{0, 0}, {40, 20}, {80, 40}, {95, 140}}},
      // A component text at 6 m stands half a line above its depth but below b (60 to 80);
      // only the gap above b is left to close: a 0, b 20, the component 40, the tall text
      // 60, d 160.
      {"with a component text", {{6, QStringLiteral("e")}}, {{0, 0}, {40, 20}, {80, 60}, {95, 160}}},
  };
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  auto device = [&](const TTicks& ATicks, qint32 AY0) {
    TTicks ticks;
    for (const auto& [from, to] : ATicks) ticks << std::pair{world.ConWY(AY0 + from), world.ConWY(AY0 + to)};
    return ticks;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    log->TextOptions()->SetDepthRelatedComponents(!c.Components.isEmpty());
    pictures.SubTexts = c.Components;
    Build();
    ASSERT_TRUE(log->CalcOK) << int(log->CalcError);
    const QList<std::pair<qint32, TIntRect>> rows = log->LayerRectangles(false);
    ASSERT_FALSE(rows.isEmpty());
    TRecordingDC dc;
    log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
    EXPECT_EQ(DataTicks(dc, world, *log), device(c.Ticks, rows.first().second.Top));
  }
  // Without the break the texts stay where the flow put them: 0, 40, 80 and 180.
  frame->Scale->SetUserBreak(false);
  pictures.SubTexts = {};
  log->TextOptions()->SetDepthRelatedComponents(false);
  Build();
  ASSERT_TRUE(log->CalcOK);
  TRecordingDC dc;
  log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  EXPECT_EQ(DataTicks(dc, world, *log).mid(0, 4),
            device({{0, 0}, {40, 40}, {80, 80}, {95, 180}}, log->LayerRectangles(false).first().second.Top));
}

TEST(Interbedding, BlocksFollowTheLayerHeightWithHalfABlockToSpare) {
  const struct {
    qint32 H, Block, N;
  } cases[] = {{95, 30, 3}, {110, 30, 4}, {105, 30, 3}, {10, 30, 1}, {100, 0, 1}, {0, 30, 1}};
  for (const auto& c : cases) EXPECT_EQ(InterbeddingBlockCount(c.H, c.Block), c.N) << c.H << "/" << c.Block;
}

TEST_P(DrawLog, TheErrorFrameTellsWhatIsMissing) {
  TRecordingDC dc;
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  // No data object: blue.
  frame->Object.reset();
  Build();
  log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  EXPECT_EQ(log->LastErrorFrameColor, 0xFF0000);
  // A data object without layers: magenta.
  frame->Object = TGClass_LoadedQuarloObject::CreateRoot();
  Layers({});
  Build();
  EXPECT_FALSE(log->HasPict());
  log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  EXPECT_EQ(log->LastErrorFrameColor, 0xFF00FF);
  // Layers that cannot be laid out: red.
  Layers({{0, 2, kSand, QString()}});
  frame->Scale->SetScale(0);
  Build();
  EXPECT_FALSE(log->CalcOK);
  log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  EXPECT_EQ(log->LastErrorFrameColor, 0x0000FF);
}

// A depth that is no number, or one no page can hold, never becomes an arbitrary integer
// (the sanitizer stops at such a conversion): the first line stays 0 and the calculation
// fails with the error of a log that does not fit at its scale; the error frame is drawn.
TEST_P(DrawLog, ADepthThatIsNoNumberOrBeyondEveryPageIsACalculationError) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double Top, Bottom;
  } cases[] = {{nan, 2}, {-1e308, 2}, {0, 1e308}, {0, nan}, {-3e9, 2}, {-HUGE_VAL, 2}};
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Top << " " << c.Bottom);
    Layers({{c.Top, c.Bottom, kSand, QStringLiteral("sand")}, {c.Bottom, 12, kClay, QStringLiteral("clay")}});
    frame->Scale->SetAutoRange(true);
    log->CreateElementPictures();
    ASSERT_GE(log->PictCount(), 1);
    EXPECT_EQ(log->CalculateBasePY(world), 0);
    Build();
    EXPECT_FALSE(log->CalcOK);
    EXPECT_EQ(log->CalcError, QLCE_NoFitAtScale);
    TRecordingDC dc;
    log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
    EXPECT_EQ(log->LastErrorFrameColor, 0x0000FF);
  }
  // The same log with finite depths is laid out.
  Layers({{-1, 2, kSand, QStringLiteral("sand")}, {2, 12, kClay, QStringLiteral("clay")}});
  Build();
  EXPECT_TRUE(log->CalcOK);
  EXPECT_EQ(log->CalculateBasePY(world), 10);
}

TEST_P(DrawLog, AZeroDivisorGivesAnErrorNeverANumberFromNothing) {
  Layers({{0, 2, kSand, QStringLiteral("sand")}});
  frame->Scale->SetScale(0);
  Build();
  EXPECT_FALSE(log->CalcOK);
  EXPECT_DOUBLE_EQ(log->OutScale(), 0);
  EXPECT_EQ(log->CalculateBasePY(TWO_System::CreatePage(2100, 2970)), 0);
  TRecordingDC dc;
  log->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  // A column width of 0.
  frame->Scale->SetScale(1000);
  log->Layers()->SetLogWidthAuto(false);
  log->Layers()->SetLogWidth(0);
  Build();
  EXPECT_FALSE(log->CalcOK);
  EXPECT_EQ(log->CalcError, QLCE_TooNarrow);
}

// The records of an export group: "group x1,y1,x2,y2 layer name" for each sub-group with its
// records indented below it, "shape" for any other record.
QStringList ExportRecords(TG_Quarlo* AGroup, const QString& AIndent = QString()) {
  QStringList out;
  TGClass_GrfExpElements* elements = GrfExpElementsOf(AGroup);
  if (!elements) return out;
  for (int i = 0; i < elements->Count(); ++i) {
    TG_Quarlo* item = elements->CollectionItemClass(i);
    auto* sub = QuarloDynCast<TGClass_GrfExpGroup>(item);
    if (!sub) {
      out << AIndent + QStringLiteral("shape");
      continue;
    }
    QStringList values;
    for (qint32 v : sub->GrfExpBaseInfo()->Points()->Values()) values << QString::number(v);
    out << AIndent + QStringLiteral("group ") + values.join(u',') + u' ' +
               QString::number(sub->GrfExpBaseInfo()->Layer()) + u' ' + sub->GrfExpBaseInfo()->Name();
    out << ExportRecords(sub, AIndent + QStringLiteral("  "));
  }
  return out;
}

TEST_P(DrawLog, TheColumnsFillsAndThePlasticityColumnGoIntoTheirOwnExportGroups) {
  Layers({{0, 2, kSand, QString()}, {2, 5, kClay, QString()}});
  log->TextOptions()->SetDrawData(false);
  log->TextOptions()->SetDrawDepth(false);
  Build();
  ASSERT_TRUE(log->CalcOK);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const TGClass_GraphicBasic* b = log->GetBasic();
  const QString rect = QStringLiteral("%1,%2,%3,%4")
                           .arg(b->BeginPX())
                           .arg(b->YPos())
                           .arg(b->XPos() + log->InnerRight)
                           .arg(b->YPos() + b->YWide());
  for (const bool plasticity : {false, true}) {
    SCOPED_TRACE(plasticity);
    log->Graphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(plasticity);
    TQuarloPtr<TGClass_GrfExpGroup> parent = TGClass_GrfExpGroup::CreateRoot();
    log->DrawToDevice(nullptr, parent.get(), world, TQL_DrawOptions());
    QStringList groups;
    for (const QString& r : ExportRecords(parent.get()))
      if (r.startsWith(QLatin1String("  group"))) groups << r.trimmed();
    QStringList wanted{QStringLiteral("group ") + rect + QStringLiteral(" 0 BoreholeLog")};
    if (plasticity) wanted << QStringLiteral("group ") + rect + QStringLiteral(" 0 Plasticity");
    EXPECT_EQ(groups, wanted);
  }
}

TEST_P(DrawLog, SymbolComponentsStandRightOfTheAxisAtTheirDepthWithinThePage) {
  InitSymbolRegistry();
  const auto freeRegistry = qScopeGuard([] { FreeSymbolRegistry(); });
  pictures.Type = QStringLiteral("ABDBHLUG");
  Layers({{0, 2, kSand, QString()}, {2, 5, kClay, QString()}});
  log->Layers()->SetLogTRC(250);  // a standard without tables: the default library "QUARDEF"
  log->TextOptions()->SetDrawData(false);
  log->TextOptions()->SetDrawDepth(false);
  log->Graphic()->SubLayers()->SetDrawSubLayers(true);
  gp::TSVO_ComponentPic symbol;
  symbol.DrawType = gp::svocdt_symbol;
  symbol.Mitte = 3;
  symbol.SymbolNr = 1;
  gp::TSVO_ComponentPic atTheTop = symbol;
  atTheTop.Mitte = 0;  // the page's start itself is not on the page
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  auto shapes = [&](const QList<gp::TSVO_ComponentPic>& AComponents) {
    pictures.Components = AComponents;
    Build();
    EXPECT_TRUE(log->CalcOK);
    TRecordingDC dc;
    log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
    return dc.Shapes();
  };
  const QStringList without = shapes({});
  EXPECT_EQ(shapes({atTheTop}), without) << "no symbol at the page's start";
  const QStringList with = shapes({symbol, atTheTop});
  QStringList extra = with;
  for (const QString& l : without) extra.removeOne(l);
  ASSERT_FALSE(extra.isEmpty()) << "the symbol is drawn";
  TGClass_SubLayers* sub = log->Graphic()->SubLayers();
  const TGClass_GraphicBasic* b = log->GetBasic();
  const qint32 centre = b->BeginPX() + (b->XPos() + log->InnerRight - b->BeginPX()) / 2;
  const qint32 x = centre + sub->GetSymbolXOffset(), y = b->YPos() + 30;  // 3 m at 10 units a metre
  const qint32 hw = sub->GetSymbolXWide() / 2, hh = sub->GetSymbolYWide() / 2;
  const QRect box = QRect(QPoint(world.ConWX(x - hw), world.ConWY(y - hh)),
                          QPoint(world.ConWX(x + hw), world.ConWY(y + hh)))
                        .normalized()
                        .adjusted(-2, -2, 2, 2);
  for (const QString& shape : extra) {
    QStringList numbers = shape.split(u' ', Qt::SkipEmptyParts).mid(1);
    if (shape.startsWith(QLatin1String("RoundRect"))) numbers = numbers.mid(0, 4);
    for (qsizetype k = 0; k + 1 < numbers.size(); k += 2)
      EXPECT_TRUE(box.contains(numbers[k].toInt(), numbers[k + 1].toInt())) << shape.toStdString();
  }
  // With the symbols switched off nothing is added.
  sub->SubLayersRAVO()->SubLayersRAVOSymbols()->SetDrawSymbols(false);
  EXPECT_EQ(shapes({symbol}), without);
}

TEST_P(DrawLog, TheMovingOutlineShowsTheCornersAndTheColumnOfAColumnLog) {
  Layers({{0, 2, kSand, QString()}});
  Build();
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const TIntRect e = log->ExtR;
  const qint32 begin = log->GetBasic()->BeginPX();
  auto rectangles = [&](qint32 ACorner) {
    TRecordingDC dc;
    log->DrawFaks(&dc, 0, world, ACorner, 30, 40);
    return dc.CallsNamed({QStringLiteral("Rectangle")});
  };
  auto rect = [&](double x1, double y1, double x2, double y2) {
    TRecordingDC expected;
    world.Rectangle(expected, x1, y1, x2, y2);
    return expected.CallsNamed({QStringLiteral("Rectangle")}).value(0);
  };
  EXPECT_EQ(rectangles(0), QStringList{rect(std::min(e.Right - 50, begin) + 30, e.Top + 40,
                                            std::min(e.Right - 20, begin + log->TRCBSWide) + 30, e.Bottom + 40)});
  EXPECT_EQ(rectangles(4), QStringList{rect(e.Left, e.Top, e.Right + 30, e.Bottom + 40)}) << "a dragged corner";
  log->Graphic()->SetDrawType(dlogdt_table);
  EXPECT_EQ(rectangles(0), QStringList{rect(e.Left + 30, e.Top + 40, e.Right + 30, e.Bottom + 40)}) << "a table";
}

TEST_P(DrawLog, DepthAndDataTextsGoIntoTheirOwnExportGroupsBesideTheColumn) {
  Layers({{0, 2, kSand, QStringLiteral("sand")}, {2, 5, kClay, QStringLiteral("clay")}});
  log->Graphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
  Build();
  ASSERT_TRUE(log->CalcOK);
  const TGClass_GraphicBasic* b = log->GetBasic();
  TQuarloPtr<TGClass_GrfExpGroup> parent = TGClass_GrfExpGroup::CreateRoot();
  log->DrawToDevice(nullptr, parent.get(), TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  QStringList groups;
  for (const QString& r : ExportRecords(parent.get()))
    if (r.startsWith(QLatin1String("  group"))) groups << r.trimmed();
  const QString bottom = QString::number(b->YPos() + b->YWide());
  EXPECT_EQ(groups,
            (QStringList{QStringLiteral("group %1,%2,%3,%4 0 BoreholeLog")
                             .arg(b->BeginPX())
                             .arg(b->YPos())
                             .arg(b->XPos() + log->InnerRight)
                             .arg(bottom),
                         QStringLiteral("group %1,%2,%3,%4 0 DepthText")
                             .arg(b->XPos())
                             .arg(b->YPos())
                             .arg(b->BeginPX())
                             .arg(bottom),
                         QStringLiteral("group %1,%2,%3,%4 0 DataText")
                             .arg(b->XPos() + log->InnerRight)
                             .arg(b->YPos())
                             .arg(b->XPos() + b->XWide())
                             .arg(bottom)}));
  const QStringList records = ExportRecords(parent.get());
  for (const char* name : {"DepthText", "DataText"}) {
    const qsizetype at = records.indexOf(QRegularExpression(QStringLiteral("^  group .* ") + QLatin1String(name)));
    ASSERT_GE(at, 0) << name;
    EXPECT_TRUE(at + 1 < records.size() && records[at + 1].startsWith(QLatin1String("    ")))
        << name << " holds its texts";
  }
}

TEST_P(DrawLog, ComponentTextsStandBelowTheLayerTextAtTheirDepthWithinTheirLayer) {
  Layers({{0, 20, kSand, QStringLiteral("sand")}, {20, 50, kClay, QStringLiteral("clay")}});
  log->TextOptions()->SetDrawDepth(false);
  log->TextOptions()->SetTextAlignTRC(da_Top);
  // The texts run down to the clay's bottom (500 units at 10 a metre) unless a component text
  // placed at its depth, half a line (10) up, ends lower: one at 50 m, the log's bottom,
  // belongs to the clay and ends at 510; one at 60 m lies below every layer.
  const struct {
    const char* Case;
    bool On;
    QList<std::pair<double, QString>> Texts;
    qint32 End;
  } cases[] = {
      {"none", true, {}, 500},
      {"at the log's bottom", true, {{50, QStringLiteral("stones")}}, 510},
      {"below the log", true, {{60, QStringLiteral("wood")}}, 500},
      {"switched off", false, {{50, QStringLiteral("stones")}}, 500},
      {"pushed below the text before it", true, {{49.5, QStringLiteral("a")}, {49.6, QStringLiteral("b")}}, 525},
  };
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    log->TextOptions()->SetDepthRelatedComponents(c.On);
    pictures.SubTexts = c.Texts;
    Build();
    ASSERT_TRUE(log->CalcOK);
    TRecordingDC dc;
    log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
    EXPECT_EQ(log->ScreenActTextBegin - log->GetBasic()->YPos(), c.End);
  }
}

TEST_P(DrawLog, ATableWithLinesSeparatesItsRowsAndOneWithFramesFramesEachText) {
  // The clay's text is taller than its layer, so the line below it runs at the text's end.
  Layers({{0, 2, kSand, QStringLiteral("sand")}, {2, 3, kClay, QStringLiteral("clay clay clay clay clay")}});
  log->Graphic()->SetDrawType(dlogdt_table);
  log->SetElementPosition(100, 100, 200, 2500);  // the clay's text breaks into lines
  Build();
  ASSERT_TRUE(log->CalcOK);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const TGClass_GraphicBasic* b = log->GetBasic();
  const QList<std::pair<qint32, TIntRect>> rows = log->LayerRectangles(false);
  ASSERT_EQ(rows.size(), 2);
  TRecordingDC dc;
  log->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  QList<qint32> separators;
  for (const QLine& l : dc.Segments())
    if (l.y1() == l.y2() && std::min(l.x1(), l.x2()) == world.ConWX(b->XPos() + 20) &&
        std::max(l.x1(), l.x2()) == world.ConWX(b->XPos() + b->XWide() - 20))
      separators << l.y1();
  ASSERT_EQ(separators.size(), 3) << "above the first row, between the rows, below the last";
  EXPECT_EQ(separators[0], world.ConWY(rows[0].second.Top));
  EXPECT_EQ(separators[1], world.ConWY(rows[0].second.Bottom)) << "the sand's text ends within its layer";
  EXPECT_GT(separators[2], world.ConWY(rows[1].second.Bottom)) << "below the clay's taller text";

  // Round-rectangle frames: 4 units around each text block.
  log->Graphic()->LogTable()->SetTableType(dlogtt_roundrectangle);
  Build();
  TRecordingDC framed;
  log->DrawToDevice(&framed, nullptr, world, TQL_DrawOptions());
  const QStringList frames = framed.CallsNamed({QStringLiteral("RoundRect")});
  ASSERT_EQ(frames.size(), 2) << framed.Calls.join(u'\n').toStdString();
  const QStringList first = frames[0].split(u' ');
  ASSERT_GE(first.size(), 5);
  // "sand" is 40 wide and 20 high with the fixed measurer: the frame 48 by 28.
  EXPECT_NEAR(first[3].toInt() - first[1].toInt(), world.ConWX(b->XPos() + 48) - world.ConWX(b->XPos()), 1);
  EXPECT_NEAR(first[4].toInt() - first[2].toInt(), world.ConWY(b->YPos() + 28) - world.ConWY(b->YPos()), 1);
  const QList<QLine> framedSegments = framed.Segments();
  EXPECT_TRUE(std::none_of(framedSegments.begin(), framedSegments.end(), [&](const QLine& l) {
    return l.y1() == l.y2() && std::min(l.x1(), l.x2()) == world.ConWX(b->XPos() + 20);
  })) << "no row lines in a framed table";
}

INSTANTIATE_TEST_SUITE_P(Languages, DrawLog, ::testing::Values(gstr_english, gstr_german));

}  // namespace
