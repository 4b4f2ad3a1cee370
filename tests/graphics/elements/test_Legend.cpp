// The legend model: the grid layout, compacting, the factory operations, the settings; the
// legend element's calculation (measuring, layout, alignment, problems); links between
// elements, the legend collection and the user palette's choice.
#include "graphics/primitives/TG_UserPalettes.h"

#include "ElementTestSupport.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_Legend.h"

using namespace elementtest;

// The palette names the symbol element kind below the element library; both must agree.
static_assert(kPaletteSymbolElementKind == QLOT_DrawSymbol);

namespace {

// An element that keeps legend items of its own.
class TGClass_LegendSource : public TGClass_GeoElement {
  QUARLO_CLASS(TGClass_LegendSource, TGClass_GeoElement)
 public:
  // The base is set up first and the item list made after it; FreeRuntime goes the opposite way,
  // so the list is gone before the base releases its own state.
  void InitRuntime() override {
    TGClass_GeoElement::InitRuntime();
    Items = TGClass_LegendItems::CreateRuntime(this);
  }
  void FreeRuntime() override {
    Items.reset();
    TGClass_GeoElement::FreeRuntime();
  }
  // Switching WithItems off makes the element answer as if it kept no items, although the list
  // still exists and may be filled.
  TG_Quarlo* LEGEND_GetItems() override { return WithItems ? Items.get() : nullptr; }
  // Stands in for items made on demand: it records the mask it was asked for and adds exactly one
  // item, whatever the mask says.
  void LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* Destination) override {
    AddedTypes = ItemTypes;
    AddItemOf<TGClass_LegendItem>(Destination)->SetText(QStringLiteral("made on demand"));
  }
  TQuarloPtr<TGClass_LegendItems> Items;
  bool WithItems = true;
  // The value -1 shows that LEGEND_AddItems has not been called yet.
  qint32 AddedTypes = -1;

 protected:
  TGClass_LegendSource() = default;
};

// A graphic that names section scenes and counts the lookups of site plans and sections.
class TGClass_LinkGraphic : public TGClass_GeoGraphic {
  QUARLO_CLASS(TGClass_LinkGraphic, TGClass_GeoGraphic)
 public:
  // For layers other than 7 the name is left untouched, so the caller keeps what it put in.
  void GetSectionSceneName(qint32 ALayer, qint32 ANumber, QString& AName) override {
    if (ALayer == 7) AName = QStringLiteral("Scene %1").arg(ANumber);
  }
  void LINK_GetSitePlanNames(TStringList& AList) override { AList.Add(QStringLiteral("Master plan")); }
  TG_Quarlo* LINK_GetSectionOfLayer(qint32 ALayer) override { return ALayer == 7 ? Section : nullptr; }
  // The flag goes by an opening brace alone, while just {scale} is replaced: "{a}" comes back
  // unchanged but still counts as selector content.
  QString QView_ReplaceSelectorContent(const QString& AText, bool, bool& AHas) override {
    AHas = AText.contains(QLatin1Char('{'));
    return QString(AText).replace(QStringLiteral("{scale}"), QStringLiteral("1:100"));
  }
  TG_Quarlo* Section = nullptr;

 protected:
  TGClass_LinkGraphic() = default;
};

// Gives each test a fresh legend and item list that belong to no graphic, so layout and factory
// operations can be tried without an element. The derived fixtures build on this set-up.
class LegendTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    RegisterQuarloClassTable({{TGClass_LegendSource::StaticClass(), QuarloNoForms, 60131},
                              {TGClass_LinkGraphic::StaticClass(), QuarloNoForms, 60132}});
    legend = TGClass_GraphicLegend::CreateRoot();
    items = TGClass_LegendItems::CreateRoot();
  }
  // Sets the text size by hand instead of measuring it, so the expected rectangles do not depend
  // on the fonts installed.
  TGClass_LegendItem* Item(const QString& text, qint32 tw, qint32 th) {
    TGClass_LegendItem* item = items->AddItem(text, legit_NotSpecified);
    item->TextSizeX = tw;
    item->TextSizeY = th;
    return item;
  }
  TQuarloPtr<TGClass_GraphicLegend> legend;
  TQuarloPtr<TGClass_LegendItems> items;
};

QString R(const TIntRect& r) { return RectText(r); }

// --- the grid layout ----------------------------------------------------------------------

TEST_F(LegendTest, TheDefaultGridOfThreeItems) {
  Item(QStringLiteral("a"), 200, 40);
  Item(QStringLiteral("b"), 120, 30);
  Item(QStringLiteral("c"), 80, 40);
  qint32 w = 1000, h = 0;
  // The width goes in as the space available and comes out as the width used; the height is purely
  // a result. The last two arguments are the widest and the highest text of the list.
  items->CalculatePositions(legend.get(), w, h, 200, 40);
  // The column pitch is symbol 100 + gap 50 + text 200 + gap 50 = 400. Two columns fit into 1000,
  // and the block is 2 x 400 + 60 for the borders - 50 for the last gap = 810. Two rows give 2 x
  // 100 - 50 + 40 = 190.
  EXPECT_EQ(w, 810);
  EXPECT_EQ(h, 190);
  // Column pitch 400, row pitch 100; row height A = 50: symbol 50 high from the row top,
  // text centred on it and as high as the highest text.
  EXPECT_EQ(R(items->Item(0)->SymbolRect), QStringLiteral("30 20 130 70"));
  EXPECT_EQ(R(items->Item(0)->TextRect), QStringLiteral("180 25 380 65"));
  EXPECT_EQ(R(items->Item(1)->SymbolRect), QStringLiteral("430 20 530 70"));
  // The top follows the item's own height, 20 + (50 - 30) / 2 = 30, but the box still gets the
  // highest text's 40 and ends at 70. It is also 200 wide, though this text has just 120.
  EXPECT_EQ(R(items->Item(1)->TextRect), QStringLiteral("580 30 780 70"));
  EXPECT_EQ(R(items->Item(2)->SymbolRect), QStringLiteral("30 120 130 170"));
}

TEST_F(LegendTest, SizesOfTheGrid) {
  struct Case {
    const char* what;
    int count;
    quint8 textAlign;
    qint32 width;
    qint32 symbolWidth, symbolHeight, spaceX, spaceY;
    qint32 wantWidth, wantHeight;
  };
  const Case cases[] = {
      {"empty: one row, two borders", 0, 1, 1000, 100, 50, 50, 50, 60, 90},
      {"one item keeps the extra gap", 1, 1, 1000, 100, 50, 50, 50, 460, 90},
      {"narrower than a column: still one", 2, 1, 100, 100, 50, 50, 50, 460, 190},
      {"stacked: pitch max(SW, MX) + EX", 3, 2, 1000, 100, 50, 50, 50, 760, 180},
      // Column pitch 0 (all sizes and spaces 0): one column instead of a division by zero.
      {"column pitch 0", 3, 1, 1000, 0, 10, 0, 0, 60, 70},
  };
  for (const Case& c : cases) {
    items = TGClass_LegendItems::CreateRoot();
    // A symbol width of 0 marks the case with column pitch 0, so the text sizes have to be 0 as
    // well; a 200 wide text would give the column a pitch again.
    const qint32 mx = c.symbolWidth ? 200 : 0, my = c.symbolWidth ? 40 : 0;
    for (int i = 0; i < c.count; ++i) Item(QStringLiteral("x"), mx, my);
    legend->LegendItemStructure()->SetTextAlign(c.textAlign);
    legend->LegendItemStructure()->SetSymbolWidth(c.symbolWidth);
    legend->LegendItemStructure()->SetSymbolHeight(c.symbolHeight);
    legend->LegendOptions()->SetElementSpaceX(c.spaceX);
    legend->LegendOptions()->SetElementSpaceY(c.spaceY);
    // The call overwrites the width, so each case has to start from its own value again.
    qint32 w = c.width, h = 0;
    // Some of the sums: no item still counts as one row, 50 + 2 x 20 = 90 high. One item is 400 +
    // 60 = 460 wide, without the last gap taken off. Stacked, the pitch is max(100, 200) + 50 =
    // 250, so three columns take 750 + 60 - 50 = 760, and one row is text 40 + gap 50 + symbol 50
    // + borders 40 = 180 high.
    items->CalculatePositions(legend.get(), w, h, mx, my);
    EXPECT_EQ(w, c.wantWidth) << c.what;
    EXPECT_EQ(h, c.wantHeight) << c.what;
  }
  // With pitch 0 the three items stand one below the other.
  EXPECT_EQ(items->Item(2)->SymbolRect.Top, 20 + 2 * 10);
  // These two checks read the list left by the loop's last pass, so the case with column pitch 0
  // has to stay at the end of the table.
  EXPECT_EQ(items->Item(2)->SymbolRect.Left, 30);
}

TEST_F(LegendTest, TheFourTextArrangements) {
  struct Case {
    quint8 align;
    const char* symbol;
    const char* text;
  };
  // One item 120 x 30 of a legend whose widest text is 200 and highest 40.
  const Case cases[] = {
      {0, "280 20 380 70", "110 30 230 60"},  // text right-aligned before the symbol
      {1, "30 20 130 70", "180 30 380 70"},
      {2, "80 110 180 160", "70 20 190 60"},  // text above, symbol centred below it
      {3, "105 20 155 70", "70 120 190 160"},
      {7, "0 0 0 0", "0 0 0 0"},  // no rectangles
  };
  for (const Case& c : cases) {
    items = TGClass_LegendItems::CreateRoot();
    Item(QStringLiteral("x"), 120, 30);
    legend->LegendItemStructure()->SetTextAlign(c.align);
    // The legend is shared by the cases, so this width stays set for those that follow. That is
    // just arrangement 7, which gives no rectangles.
    if (c.align == 3) legend->LegendItemStructure()->SetSymbolWidth(50);
    qint32 w = 1000, h = 0;
    items->CalculatePositions(legend.get(), w, h, 200, 40);
    // Arrangement 0 ends the text at 30 + 200 = 230 and starts it at 230 - 120 = 110; the symbol
    // follows after a gap of 50 at 280. Arrangements 2 and 3 centre both parts on 30 + 200 / 2 =
    // 130: a symbol 100 wide runs from 80 to 180, a text 120 wide from 70 to 190. Arrangement 1
    // alone gives the text box the full 200.
    EXPECT_EQ(R(items->Item(0)->SymbolRect), QLatin1String(c.symbol)) << int(c.align);
    EXPECT_EQ(R(items->Item(0)->TextRect), QLatin1String(c.text)) << int(c.align);
  }
}

TEST_F(LegendTest, TextSymbolsSetTheSymbolBox) {
  TGClass_LegendItem* item = Item(QStringLiteral("x"), 100, 20);
  item->AddSymbolText(QStringLiteral("GW"));
  // The measured box of the text symbols, 70 x 30, takes the place of the default symbol size of
  // 100 x 50 in the rectangle and in the column width.
  items->TextSymbolX = 70;
  items->TextSymbolY = 30;
  qint32 w = 1000, h = 0;
  items->CalculatePositions(legend.get(), w, h, 100, 20);
  EXPECT_EQ(R(item->SymbolRect), QStringLiteral("30 20 100 50"));
  // Symbol 70, text 100, two gaps of 50 and the borders of 60: a single item keeps the gap after
  // its text.
  EXPECT_EQ(w, 70 + 100 + 100 + 60);
}

// --- compacting ---------------------------------------------------------------------------

TEST_F(LegendTest, ItemsWithIdenticalSymbolsMerge) {
  auto lineA = TGClass_Line::CreateRoot();
  lineA->SetColor(0xFF);
  auto lineB = TGClass_Line::CreateRoot();
  lineB->SetColor(0xFF00);
  items->AddItem(QStringLiteral("Clay"), legit_LayerMainSign)->AddLineLegendSymbol(lineA.get());
  items->AddItem(QStringLiteral("Sand"), legit_LayerMainSign)->AddLineLegendSymbol(lineB.get());
  // This item has the same line as the first one and repeats its text in its second line, so
  // merging has one new line and one known line to deal with.
  items->AddItem(QStringLiteral("Silt\r\nClay"), legit_LayerMainSign)->AddLineLegendSymbol(lineA.get());
  items->Compact();
  ASSERT_EQ(items->Count(), 2);
  // The texts merge line by line: "Silt" is appended and the second "Clay" dropped. The merged
  // item keeps the place of the first.
  EXPECT_EQ(items->Item(0)->Text(), QStringLiteral("Clay\r\nSilt"));
  EXPECT_EQ(items->Item(1)->Text(), QStringLiteral("Sand"));
}

TEST_F(LegendTest, CompactRemovesDuplicatesAndSortsByDrawOrder) {
  auto lineA = TGClass_Line::CreateRoot();
  auto lineB = TGClass_Line::CreateRoot();
  lineB->SetColor(0xFF00);
  TGClass_LegendItem* late = items->AddItem(QStringLiteral("late"), legit_Samples);
  late->AddLineLegendSymbol(lineA.get());
  late->DrawOrder = 5;
  items->AddItem(QStringLiteral("late"), legit_Samples)->AddLineLegendSymbol(lineA.get());
  // With the same draw order as its twin, the two items differ in nothing, and one of them has to
  // go.
  items->Item(1)->DrawOrder = 5;
  TGClass_LegendItem* early = items->AddItem(QStringLiteral("early"), legit_Samples);
  early->AddLineLegendSymbol(lineB.get());
  early->DrawOrder = 1;
  items->Compact();
  ASSERT_EQ(items->Count(), 2);
  // Draw order 1 comes before 5, although this item was added last. The doubled item leaves a
  // single "late", not a text of two equal lines.
  EXPECT_EQ(items->Item(0)->Text(), QStringLiteral("early"));
  EXPECT_EQ(items->Item(1)->Text(), QStringLiteral("late"));
}

// --- the factory operations ---------------------------------------------------------------

TResourceLanguage AlwaysEnglish(qint32) { return gstr_english; }

TEST_F(LegendTest, GroundwaterItems) {
  // The hook is shared by the whole process and is taken out again at the end, so that later tests
  // do not get English texts from it.
  SetTranslationTypeLanguageHook(AlwaysEnglish);
  struct Case {
    quint8 type;
    int items;
    const char* text;
  };
  // Types 8 and 9 add no item at all, which is different from type 20: that one adds an item whose
  // text is empty.
  const Case cases[] = {{8, 0, ""},   {9, 0, ""}, {5, 1, "-"}, {0, 1, "Groundwater level"},
                        {19, 1, "Lowered water level during pumping test"}, {20, 1, ""}};
  for (const Case& c : cases) {
    items = TGClass_LegendItems::CreateRoot();
    TSVO_GWaterPic pic;
    pic.GWType = c.type;
    // The user language is German while the hook answers English. The English texts in the table
    // can therefore come from the translation type alone.
    TUserLanguageScope german(gstr_german);
    items->AddGroundwaterLegendSymbol(pic, 0, nullptr, false);
    ASSERT_EQ(items->Count(), c.items) << int(c.type);
    if (!c.items) continue;
    EXPECT_EQ(items->Item(0)->Text(), QLatin1String(c.text)) << int(c.type);
    EXPECT_EQ(items->Item(0)->ItemType(), legit_Groundwater);
    auto* symbol = QuarloDynCast<TGClass_DataSeqSymbol>(items->Item(0)->LegendSymbols()->CollectionItemClass(0));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->XWide(), -1);
    EXPECT_EQ(symbol->YWide(), -1);
  }
  SetTranslationTypeLanguageHook(nullptr);
}

// Knows a single translation type and throws for others, so one hook serves both the successful
// and the failing look-up.
TResourceLanguage EnglishForType3(qint32 ID) {
  if (ID == 3) return gstr_english;
  throw EQuarloError::CreateStr(QStringLiteral("no such translation type"));
}

TEST_F(LegendTest, TheGroundwaterTextComesInTheTranslationTypesLanguageAndTheLanguageComesBack) {
  SetTranslationTypeLanguageHook(EnglishForType3);
  TUserLanguageScope german(gstr_german);
  TSVO_GWaterPic pic;
  pic.GWType = 10;
  items->AddGroundwaterLegendSymbol(pic, 3, nullptr, false);
  ASSERT_EQ(items->Count(), 1);
  EXPECT_EQ(items->Item(0)->Text(), ResStrLang(2707, gstr_english));
  // The switch to English lasts just for the call; afterwards the user language is German again.
  EXPECT_EQ(UserLanguage, gstr_german);
  // A failing language look-up adds nothing and leaves the language and the object as
  // they were.
  EXPECT_THROW(items->AddGroundwaterLegendSymbol(pic, 4, nullptr, false), EQuarloError);
  EXPECT_EQ(items->Count(), 1);
  EXPECT_EQ(UserLanguage, gstr_german);
  // An ID of 4 here would mean that the list had taken over the new type before the look-up
  // failed.
  EXPECT_NE(items->GetLanguageID(), 4);
  SetTranslationTypeLanguageHook(nullptr);
}

TEST_F(LegendTest, ConsistencyItems) {
  // The braces set all entries to zero first, so the ones not filled below have draw type 0 and
  // add nothing.
  TConsistencyRefs refs{};
  refs[0].DrawType = 3;
  refs[0].LegendText = QStringLiteral("stiff");
  refs[1].DrawType = 42;
  refs[1].LegendText = QStringLiteral("none");
  // The result is the number of items added: draw type 3 gives one, draw type 42 none, even though
  // it has a legend text.
  EXPECT_EQ(items->AddConsistencyLegendSymbol(refs, QStringLiteral("QUARDEF"), nullptr), 1);
  ASSERT_EQ(items->Count(), 1);
  EXPECT_EQ(items->Item(0)->Text(), QStringLiteral("stiff"));
  EXPECT_EQ(items->Item(0)->ItemType(), legit_Consistency);
  refs[0].DrawType = 0;
  // Zero is what this call added, not what the list holds: the item from the first call is still
  // there.
  EXPECT_EQ(items->AddConsistencyLegendSymbol(refs, QStringLiteral("QUARDEF"), nullptr), 0);
}

TEST_F(LegendTest, SignSampleFilterAndComponentItems) {
  TLegendSign sign;
  sign.SignIndex1 = 6;
  sign.SignColor = 0xFF;
  // The return value is the outline inside the new item, not the item itself, so the caller can go
  // on setting its sign and line.
  TGClass_SignOutLine* so = items->AddSignOutLineItem(QStringLiteral("Sand"), legit_LayerMainSign,
                                                      QStringLiteral("TEST"), sign);
  EXPECT_EQ(so->Sign()->SignDefs()->SignTab(), QStringLiteral("TEST"));
  EXPECT_EQ(so->Sign()->SignDefs()->MainSign1()->Index(), 6);

  TSVO_SamplePic sample;
  sample.LegendText = QStringLiteral("Core");
  TGClass_LegendItem* s = items->AddSampleLegendSymbol(sample, QStringLiteral("TEST"), QString(), nullptr);
  EXPECT_EQ(s->ItemType(), legit_Samples);
  EXPECT_EQ(QuarloCast<TGClass_DataSeqSymbol>(s->LegendSymbols()->CollectionItemClass(0))->XWide(), 30);

  TGClass_LegendItem* f = items->AddFilterLegendSymbol({QStringLiteral("Filter"), {}}, QStringLiteral("TEST"));
  auto* fs = QuarloCast<TGClass_DataSeqSymbol>(f->LegendSymbols()->CollectionItemClass(0));
  EXPECT_EQ(f->ItemType(), legit_MeasurementPoint);
  EXPECT_EQ(fs->XWide(), 35);
  // The name passed in does not reach the symbol table, which is fixed for filters. It goes to the
  // sign table of the symbol's outline, checked next.
  EXPECT_EQ(fs->Symbol()->SymbolDefs()->SymbTab(), SymTabSampletypes);
  EXPECT_EQ(fs->Symbol()->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("TEST"));

  TGClass_LegendItem* c = items->AddComponentLegendSymbol(QStringLiteral("Sym"), QStringLiteral("Gravel"), 4, 60, 40,
                                                         nullptr);
  EXPECT_EQ(c->ItemType(), legit_LayerComponent);
  // HasSymbol compares contents, not identity: this separate object matches by table and index.
  // The table name compares without case ("SYM" finds "Sym"), while another index does not match.
  auto search = TGClass_SingleSymbol::CreateRoot();
  search->SetSymbTab(QStringLiteral("SYM"));
  search->SetIndex(4);
  EXPECT_TRUE(items->HasSymbol(search.get()));
  search->SetIndex(5);
  EXPECT_FALSE(items->HasSymbol(search.get()));
  EXPECT_FALSE(items->HasTextSymbol());
}

TEST_F(LegendTest, CurveSymbolsAreLinesForAnEmptySign) {
  TGClass_LegendItem* item = items->AddItem(QStringLiteral("curve"), legit_NotSpecified);
  auto so = TGClass_SignOutLine::CreateRoot();
  // Empties the sign explicitly, because this is what decides the kind of symbol: without a sign
  // just a line in the outline's colour is made, with one a whole sign outline.
  so->Sign()->SignDefs()->Clear();
  so->OutLine()->SetColor(0xFF);
  TG_Quarlo* made = item->AddCurveLegendSymbol(so.get());
  ASSERT_NE(QuarloDynCast<TGClass_Line>(made), nullptr) << so->Sign()->IsEmptySign();
  EXPECT_EQ(QuarloCast<TGClass_Line>(made)->Color(), 0xFFu);
  // An index in the main sign is enough to make it non-empty, so the same source now gives the
  // other class.
  so->Sign()->SignDefs()->MainSign1()->SetIndex(6);
  EXPECT_NE(QuarloDynCast<TGClass_SignOutLine>(item->AddCurveLegendSymbol(so.get())), nullptr);
}

// --- the settings -------------------------------------------------------------------------

TEST_F(LegendTest, DefaultsAndTheDisplayedSourceName) {
  TGClass_LegendOptions* o = legend->LegendOptions();
  EXPECT_EQ(o->ElementSpaceX(), 50);
  EXPECT_EQ(o->BorderSpaceY(), 20);
  EXPECT_EQ(o->FixedWidth(), 500);
  EXPECT_EQ(legend->LegendStartOffsetX(), -200);
  EXPECT_EQ(legend->LegendEndOffsetX(), 200);
  // The reserved name is recognised without case and shown as a readable text. The way back turns
  // that text, again without case, into the constant's exact spelling; other names pass through
  // unchanged both ways.
  o->SetSourceElementName(QStringLiteral("%objectframelegend"));
  EXPECT_EQ(o->DisplaySourceElementName(), ResStr(1032));
  o->SetDisplaySourceElementName(ResStr(1032).toUpper());
  EXPECT_EQ(o->SourceElementName(), ObjectFrameLegendName);
  o->SetDisplaySourceElementName(QStringLiteral("Log 1"));
  EXPECT_EQ(o->SourceElementName(), QStringLiteral("Log 1"));
  // The help IDs are set by this call, which also goes down into the parts, so it has to run
  // before the checks below.
  legend->InitHelp();
  EXPECT_EQ(legend->HelpClassID(), 2701);
  EXPECT_EQ(legend->LegendItemStructure()->Font()->HelpClassID(), 2734);
  EXPECT_EQ(legend->SignOutline()->OutLine()->HelpClassID(), 2724);
  auto ds = TGClass_DataSeqSymbol::CreateRoot();
  EXPECT_EQ(ds->XWide(), 20);
  EXPECT_EQ(ds->GetClassChangeMsg(), 201);
  EXPECT_EQ(ds->GetImageIndex(), 314);
  ds->InitHelp();
  EXPECT_EQ(ds->HelpClassID(), 1519);
  EXPECT_EQ(ds->Symbol()->SignOutLine()->HelpClassID(), 1525);
}

// --- the legend element -------------------------------------------------------------------

class LegendElementTest : public LegendTest {
 protected:
  void SetUp() override {
    // Has to come first: it registers the legend source class that is created two lines below.
    LegendTest::SetUp();
    group = Add<TGClass_GeoGroup>(0, 0, 2000, 2000);
    // Source and legend are members of one group because links are looked up there; an element
    // outside a group has no depending elements.
    source = Add<TGClass_LegendSource>(0, 0, 100, 100, 0, group->Members());
    source->GetBasic()->SetElementName(QStringLiteral("Log 1"));
    element = Add<TGClass_DrawGraphicLegend>(100, 200, 1000, 10, 0, group->Members());
    // The name differs in case from the source's "Log 1", so each test that calculates the legend
    // also relies on the comparison without case.
    element->Options()->SetSourceElementName(QStringLiteral("log 1"));
  }
  // Gives each item a line colour of its own, counted up from 1. Items with equal symbols would be
  // merged into one by Compact.
  void SourceItem(const QString& text) {
    auto line = TGClass_Line::CreateRoot();
    line->SetColor(quint32(source->Items->Count() + 1));
    source->Items->AddItem(text, legit_NotSpecified)->AddLineLegendSymbol(line.get());
  }
  TGClass_GeoGroup* group = nullptr;
  TGClass_LegendSource* source = nullptr;
  TGClass_DrawGraphicLegend* element = nullptr;
};

TEST_F(LegendElementTest, TheElementsConstants) {
  EXPECT_EQ(element->GetBasic()->GetIdent(), QLOT_DrawGraphicLegend);
  EXPECT_EQ(element->GetCalculationLevel(), 1);
  EXPECT_EQ(element->GetImageIndex(), 186);
  EXPECT_EQ(element->GetObjName(), ResStr(1335));
  EXPECT_EQ(element->TreeViewUI_DefaultClass(), element->Options());
  EXPECT_TRUE(element->DRAW_UseDrawElements());
  EXPECT_TRUE(element->Link_IsLinkedTo(QStringLiteral("LOG 1")));
  EXPECT_FALSE(element->Link_IsLinkedTo(QString()));
}

TEST_F(LegendElementTest, CalculationMeasuresLaysOutAndNeverNarrows) {
  SourceItem(QStringLiteral("Clay"));
  SourceItem(QStringLiteral("Sand and gravel\r\nwide second line"));
  element->CalcDraw(nullptr);
  ASSERT_TRUE(element->CalcOK);
  TGClass_LegendItems* run = element->m_RuntimeLegendItems.get();
  ASSERT_EQ(run->Count(), 2);
  EXPECT_GT(run->Item(1)->TextSizeX, run->Item(0)->TextSizeX) << "the widest line counts";
  EXPECT_GT(run->Item(1)->TextSizeY, run->Item(0)->TextSizeY);
  const qint32 height = element->GetBasic()->YWide();
  EXPECT_GT(height, 10) << "the height always becomes the computed one";
  // The width given, 1000, is more than the block needs and stays. The width can just grow,
  // whereas the height is replaced by the computed one.
  EXPECT_EQ(element->GetBasic()->XWide(), 1000) << "never narrower";
  EXPECT_EQ(element->m_Rahmen.Left, 100);
  EXPECT_EQ(element->m_Rahmen.Top, 200);
  EXPECT_EQ(element->m_Rahmen.Bottom, 200 + height);
  // A narrow element grows to the block's width.
  element->GetBasic()->SetXWide(50);
  element->CalcDraw(nullptr);
  EXPECT_EQ(element->GetBasic()->XWide(), element->m_Rahmen.Right - element->m_Rahmen.Left);
}

TEST_F(LegendElementTest, AlignmentInTheFreeWidth) {
  struct Case {
    quint8 align;
    qint32 diff1, diff2;
  };
  // Three items of one fixed width 200: block width 2 x 400 + 60 - 50 = 810 in 1,000:
  // free width 190; with 911 the free width is 101.
  const Case cases[] = {{0, 0, -101}, {1, 50, -50}, {2, 101, 0}, {9, 0, -101}};
  SourceItem(QStringLiteral("a"));
  SourceItem(QStringLiteral("b"));
  SourceItem(QStringLiteral("c"));
  // A fixed text width keeps the block at 810 whatever font measures the texts, so the free width
  // is exactly 911 - 810 = 101.
  element->Options()->SetUseFixedWidth(true);
  element->Options()->SetFixedWidth(200);
  for (const Case& c : cases) {
    element->GetBasic()->SetXWide(911);
    element->Options()->SetAlign(c.align);
    element->CalcDraw(nullptr);
    EXPECT_EQ(element->m_Rahmen.Right - element->m_Rahmen.Left, 810);
    // The two values are the shifts of the left and the right edge. Centred, each is 101 / 2 = 50
    // in whole numbers, so the odd unit is lost. Alignment 9 is unknown and behaves like 0.
    EXPECT_EQ(element->m_XDiff1, c.diff1) << int(c.align);
    EXPECT_EQ(element->m_XDiff2, c.diff2) << int(c.align);
  }
}

TEST_F(LegendElementTest, FixedWidthMakesEveryTextThatWide) {
  SourceItem(QStringLiteral("x"));
  SourceItem(QStringLiteral("a much longer text than the others"));
  // No width is set here, so the default of 500 applies, to the short text as well as to the long
  // one.
  element->Options()->SetUseFixedWidth(true);
  element->CalcDraw(nullptr);
  for (TGClass_LegendItem* item : ItemsOf<TGClass_LegendItem>(element->m_RuntimeLegendItems.get()))
    EXPECT_EQ(item->TextSizeX, 500);
}

TEST_F(LegendElementTest, WithoutSourceOrItemsNothingChangesAndTheProblemIsNamed) {
  struct Case {
    const char* what;
    const char* sourceName;
    bool withItems;
    bool oneItem;
    quint16 problem, solution;
  };
  const Case cases[] = {
      {"no name", "", true, true, 3868, 3869},
      {"a name without element", "nothing", true, true, 3870, 3871},
      {"no items kept", "Log 1", false, true, 3870, 3871},
      {"an empty collection", "Log 1", true, false, 3870, 3871},
  };
  for (const Case& c : cases) {
    // Emptied in each pass, since SourceItem adds to what is already there.
    source->Items->FreeAll();
    if (c.oneItem) SourceItem(QStringLiteral("x"));
    // Switched off, the source answers with no list even though an item exists. The calculation
    // then fails; it does not fall back on items made on demand.
    source->WithItems = c.withItems;
    element->Options()->SetSourceElementName(QLatin1String(c.sourceName));
    element->GetBasic()->SetXWide(1000);
    // A successful calculation replaces the height, so a 10 found afterwards shows that the layout
    // was not applied.
    element->GetBasic()->SetYWide(10);
    element->CalcDraw(nullptr);
    EXPECT_FALSE(element->CalcOK) << c.what;
    if (c.oneItem && c.withItems && *c.sourceName && QLatin1String(c.sourceName) != QLatin1String("nothing")) continue;
    EXPECT_EQ(element->GetBasic()->YWide(), 10) << c.what;
    TQL_ProblemInfo info;
    element->GetProblemInfo(info);
    // A missing name has a message pair of its own. The other three cases share one, whether the
    // element, its list or the items are missing.
    EXPECT_EQ(info.ProblemMsg, c.problem) << c.what;
    EXPECT_EQ(info.SolutionMsg, c.solution) << c.what;
  }
}

TEST_F(LegendElementTest, ALegendWithItemsButNoDatabaseNamesTheMissingDatabase) {
  SourceItem(QStringLiteral("x"));
  element->CalcDraw(nullptr);
  // The calculation succeeds and a problem is still reported, so CalcOK alone does not tell
  // whether GetProblemInfo has something to say.
  ASSERT_TRUE(element->CalcOK);
  TQL_ProblemInfo info;
  element->GetProblemInfo(info);
  EXPECT_EQ(info.ProblemMsg, 1184);
  EXPECT_EQ(info.SolutionMsg, 3253);
}

// --- links between elements --------------------------------------------------------------

TEST_F(LegendElementTest, LinkNamesCompareWithoutCase) {
  EXPECT_EQ(element->Link_GetLinkTo(), source);
  EXPECT_EQ(element->Link_GetLinkToElementar(), source);
  element->Options()->SetSourceElementName(QString());
  EXPECT_EQ(element->Link_GetLinkTo(), nullptr);
}

TEST_F(LegendElementTest, DependingElements) {
  QList<TGClass_GraphicElementar*> list;
  // Without a list the call just answers yes or no, which is enough when the caller does not need
  // the elements themselves.
  EXPECT_TRUE(source->Link_HasDependingElements(nullptr));
  EXPECT_TRUE(list.isEmpty()) << "without a list nothing is added";
  EXPECT_TRUE(source->Link_HasDependingElements(&list));
  // The second call with the same list must not add the legend again.
  EXPECT_TRUE(source->Link_HasDependingElements(&list));
  EXPECT_EQ(list, QList<TGClass_GraphicElementar*>{element}) << "once each";
  element->Options()->SetSourceElementName(QStringLiteral("other"));
  EXPECT_FALSE(source->Link_HasDependingElements(nullptr));
  // Outside a group nobody depends on an element.
  auto* alone = Add<TGClass_LegendSource>(0, 0, 10, 10);
  EXPECT_FALSE(alone->Link_HasDependingElements(nullptr));
}

TEST_F(LegendElementTest, ARefreshRecalculatesTheDependingLegends) {
  element->GetBasic()->SetYWide(10);
  SourceItem(QStringLiteral("x"));
  // The legend is not calculated directly in this test: its new height can come just from the
  // source finding it through the link.
  source->Link_RefreshDependingElements();
  EXPECT_TRUE(element->CalcOK);
  EXPECT_GT(element->GetBasic()->YWide(), 10);
}

TEST_F(LegendElementTest, TheLinkList) {
  auto* other = Add<TGClass_GeoElement>(0, 0, 10, 10, 0, group->Members());
  other->GetBasic()->SetElementName(QStringLiteral("Another"));
  // An element without a name could not be linked to, so it adds no entry, although its kind is
  // asked for.
  TGClass_GeoElement* unnamed = Add<TGClass_GeoElement>(0, 0, 10, 10, 0, group->Members());
  (void)unnamed;
  TStringList names;
  TQL_OTypeSet kinds;
  kinds.Include(other->GetBasic()->GetIdent());  // the plain elements' kind
  element->Link_GetLinkToList(names, kinds);
  // The enclosing group is of that kind too: it is offered as "Object frame".
  ASSERT_EQ(names.Count(), 3);
  // The names come sorted, not in tree order: "Another" was added after "Log 1" and stands before
  // it.
  EXPECT_EQ(names[0], QStringLiteral("Another"));
  EXPECT_EQ(names[1], QStringLiteral("Log 1"));
  EXPECT_EQ(names[2], ResStr(1032));
}

TEST_F(LegendTest, SectionSceneNamesAndSectionLinks) {
  auto g = TGClass_LinkGraphic::CreateRoot();
  // Makes layer 7 a section-object layer. The graphic's overrides answer for the same number, so
  // the two have to agree.
  g->SectionLayers = {7};
  auto* grp = AddItemOf<TGClass_GeoGroup>(g->Elements());
  auto* scene = AddItemOf<TGClass_GeoElement>(grp->Members());
  scene->GetBasic()->SetLayer(7);
  scene->GetBasic()->SetElementName(QStringLiteral("12"));
  auto* plain = AddItemOf<TGClass_GeoElement>(grp->Members());
  plain->GetBasic()->SetElementName(QStringLiteral("12"));
  // In a section-object layer the name is read as a number: "12" in layer 7 becomes "Scene 12".
  // The other element of the same name keeps it as it is.
  EXPECT_EQ(scene->GetLink_CompareName(), QStringLiteral("Scene 12"));
  EXPECT_EQ(plain->GetLink_CompareName(), QStringLiteral("12")) << "not in a section-object layer";
  TStringList names;
  TQL_OTypeSet kinds;
  kinds.Include(plain->GetBasic()->GetIdent());
  // Asking for site plans brings in names that belong to no element of the group: the graphic
  // supplies "Master plan".
  kinds.Include(QLOT_SitePlan);
  plain->Link_GetLinkToList(names, kinds);
  // The section scene is listed under its compare name, so the two elements named "12" give two
  // different entries.
  ASSERT_EQ(names.Count(), 4);
  EXPECT_EQ(names[0], QStringLiteral("12"));
  EXPECT_EQ(names[1], QStringLiteral("Master plan"));
  EXPECT_EQ(names[2], ResStr(1032));
  EXPECT_EQ(names[3], QStringLiteral("Scene 12"));
  // A legend in the section-object layer shows the section of its layer.
  auto* legendEl = AddItemOf<TGClass_DrawGraphicLegend>(grp->Members());
  legendEl->GetBasic()->SetLayer(7);
  g->Section = scene;
  // No source name is set on this legend; its layer alone leads to the section. In layer 1 the
  // name decides again, and without one there is no link.
  EXPECT_EQ(legendEl->Link_GetLinkTo(), scene);
  legendEl->GetBasic()->SetLayer(1);
  EXPECT_EQ(legendEl->Link_GetLinkTo(), nullptr);
  // The quick-view texts go through the graphic.
  EXPECT_EQ(plain->QView_ParseQVSelectors(QStringLiteral("Scale {scale}"), false), QStringLiteral("Scale 1:100"));
  EXPECT_TRUE(plain->HasSelectorContent);
  EXPECT_EQ(plain->QView_FindSelectorInstance(QStringLiteral("x")), nullptr);
  auto loose = TGClass_GeoElement::CreateRoot();
  // Set beforehand, so that the false afterwards shows the call writes the flag. Without a graphic
  // above it, the element gives the text back unchanged and reports no selector, in spite of the
  // brace.
  loose->HasSelectorContent = true;
  EXPECT_EQ(loose->QView_ParseQVSelectors(QStringLiteral("{a}"), false), QStringLiteral("{a}"));
  EXPECT_FALSE(loose->HasSelectorContent);
}

// --- the legend collection ---------------------------------------------------------------

TEST_F(LegendElementTest, CollectingItemsByType) {
  source->Items->AddItem(QStringLiteral("main"), legit_LayerMainSign);
  source->Items->AddItem(QStringLiteral("water"), legit_Groundwater);
  struct Case {
    quint8 types;
    int count;
  };
  // The mask has one bit per item type: 0 takes nothing, the groundwater bit just "water", and
  // 0xFF both items.
  const Case cases[] = {{0, 0}, {LegendItemTypeBit(legit_Groundwater), 1}, {0xFF, 2}};
  for (const Case& c : cases) {
    // A new destination for each case, since collecting appends to it and the counts would add up.
    auto dest = TGClass_LegendItems::CreateRoot();
    source->LEGEND_CollectItems(c.types, dest.get());
    EXPECT_EQ(dest->Count(), c.count) << int(c.types);
  }
  source->WithItems = false;
  auto dest = TGClass_LegendItems::CreateRoot();
  source->LEGEND_CollectItems(6, dest.get());
  // The mask reaches the element unchanged, so it can decide itself which items to make.
  EXPECT_EQ(source->AddedTypes, 6) << "made on demand without own items";
  EXPECT_EQ(dest->Count(), 1);
}

// --- the user palette ---------------------------------------------------------------------

class PaletteTest : public LegendTest {
 protected:
  // The choice kind and the palettes are shared by the process; left as they are, they would reach
  // into the next test.
  void TearDown() override {
    SetPaletteChoiceKind(0);
    FreeUserPalettes();
  }
};

TEST_F(PaletteTest, AColourChoiceOnALineSetsTheLineColour) {
  InitUserPalettes();
  ASSERT_NE(ActiveUserPalette(), nullptr);
  auto* line = Add<TGClass_DrawLine>(0, 0, 100, 0);
  const TColorRef colour = ActiveUserPalette()->SelectedColor();
  // Flipping bits with a value other than zero gives a colour that surely differs from the
  // palette's, so the equality below can come just from the assignment.
  line->LineOutLine()->Line()->SetColor(colour ^ 0x123456);
  SetPaletteChoiceKind(12);
  EXPECT_TRUE(line->AssignPropsFromPalette());
  EXPECT_EQ(line->LineOutLine()->Line()->Color(), colour);
  SetPaletteChoiceKind(5);
  EXPECT_FALSE(line->AssignPropsFromPalette()) << "other choices assign nothing";
  SetPaletteChoiceKind(9);
  EXPECT_FALSE(line->AssignPropsFromPalette()) << "a line has no font";
}

TEST_F(PaletteTest, LineAndFontChoices) {
  InitUserPalettes();
  ASSERT_NE(ActiveUserPalette(), nullptr);
  // The new palette's line and font palettes start with their "untitled" entries; the named
  // ones follow at position 1, and position 2 lies outside both.
  ActiveUserPalette()->LinePalette()->AddLine(QStringLiteral("Thick"))->Line()->SetWidthHMM(50);
  TGClass_Font* f = ActiveUserPalette()->FontPalette()->AddFont(QStringLiteral("Title"))->Font();
  f->SetFontBold(true);
  f->SetFontSize(20);
  auto* line = Add<TGClass_DrawLine>(0, 0, 100, 0);
  auto* text = Add<TGClass_DrawText>(0, 0, 0, 0);
  // The text is needed for measuring: the last check compares the heights of this element in two
  // font sizes.
  text->TextParams()->SetText(QStringLiteral("Palette"));
  struct Case {
    const char* what;
    quint8 choice;
    TGClass_GraphicElementar* element;
    bool withEntry;
    bool assigned;
  };
  const Case cases[] = {
      {"a line without a selected line", 8, line, false, false},
      {"a font without a selected font", 9, text, false, false},
      {"a line on a line", 8, line, true, true},
      {"a font on a text", 9, text, true, true},
      {"a line on a text", 8, text, true, false},
  };
  for (const Case& c : cases) {
    // Entry 1 is the named line or font added above, entry 2 lies outside both palettes. The cases
    // without an entry run first, so they meet elements that no palette has changed yet.
    SelectedPaletteEntry() = c.withEntry ? 1 : 2;
    SetPaletteChoiceKind(c.choice);
    // The result tells whether something was assigned: it is false for an entry that does not
    // exist and for a choice that does not fit the element, such as a line on a text.
    EXPECT_EQ(c.element->AssignPropsFromPalette(), c.assigned) << c.what;
  }
  EXPECT_EQ(line->LineOutLine()->Line()->WidthHMM(), 50);
  EXPECT_TRUE(text->Font()->FontBold());
  EXPECT_EQ(text->Font()->FontSize(), 20);
  // The text was added with height 0 and not calculated here since, so this height has to come
  // from AssignPropsFromPalette itself, measured at size 20. Size 8 then gives the smaller value
  // to compare with.
  const qint32 height = text->GetBasic()->YWide();
  text->Font()->SetFontSize(8);
  text->CalcDraw(nullptr);
  EXPECT_GT(height, text->GetBasic()->YWide()) << "the text was measured again in the new font";
}

}  // namespace
