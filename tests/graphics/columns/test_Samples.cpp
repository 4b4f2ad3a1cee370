// The sample column against prepared sample pictures: the defaults of a new parameter tree,
// the macro per language and the default macro that follows the table, the order of the
// pictures, the depth answers for the automatic scale, the widths, the net height of a text
// beside its symbol, what the graphic and the tabular forms draw, samples cut by a page
// break, the sample under a click, the error frames and problem texts, the legend, and the
// request handed to the builder. 1 m is 100 page units; characters advance 10 units.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <functional>
#include <string_view>

#include "MasterLogTest.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "platform/FontMeasures.h"
#include "support/TestPictureFolder.h"
#include "support/TestSupport.h"

namespace {

using namespace logtest;

// Gives the width of the whole string, spaces and line breaks included, and the same height for
// each text whatever the device. The expected positions in the tests can therefore be worked out
// by hand and don't depend on installed fonts.
class LinesMeasurer : public TTextMeasurer {
 public:
  // Tests change this before Build, since the calculation measures the texts and the expected
  // heights follow from it.
  qint32 Height = 20;
  QSize TextExtent(const TDeviceContext&, const QString& Text) const override {
    return QSize(10 * int(Text.size()), Height);
  }
  qint32 LineHeight(const TDeviceContext&) const override { return Height; }
};

// Holds one sample column at x 1200, 300 units wide, beside a calculated log. A test sets
// parameters, calls Build to hand over samples and calculate, then Draw, and reads what the column
// recorded in its Last... lists. Changing only a drawing parameter needs no new Build.
class Samples : public MasterLogTest {
 protected:
  void SetUp() override {
    SetUpMasterLog(100, 1000);
    samples = TGClass_DrawSamples::CreateRoot();
    // The font holds a plain pointer to the fixture's measurer. Tests that need real font metrics
    // set the sample font's pointer back to nullptr.
    log->LogParams()->LogText()->Schriftart()->TextMeasurer = &measurer;
    PlaceColumn(*samples, 1200, 300);
    samples->SampleParams()->GetSampleText()->GetSchriftart()->TextMeasurer = &measurer;
    // One layer from 0 to 10 m, matching MaxDepth and the default range of Draw, so the samples
    // used below lie inside the log.
    pictures.Layers = {{0, 10, Sign(1, 0x00FFFF), QString()}};
    pictures.Info.MaxDepth = 10;
  }
  void TearDown() override {
    // The column is released first, while the fixture objects it was placed among still exist.
    samples.reset();
    MasterLogTest::TearDown();
  }
  // Calculates the log before the column. The log must succeed exactly when the frame has an
  // object, so tests may also call this after resetting the object. A failing ASSERT leaves only
  // this helper and not the calling test, which is why several tests check CalcOK again
  // themselves.
  void Build(QList<TSample> ASamples) {
    pictures.Samples = std::move(ASamples);
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
    ASSERT_EQ(log->CalcOK, frame->Object != nullptr);
    samples->CreateElementPictures();
    samples->CalcDraw(nullptr);
  }
  // Takes the depth range of one page. The defaults draw the whole log as page 1; the page break
  // test passes partial ranges with their page numbers.
  void Draw(double ABeg = 0, double AEnd = 10, qint32 APage = 1) {
    dc.Clear();
    samples->DrawProben(&dc, nullptr, world, TQL_DrawOptions(), APage, ABeg, AEnd);
  }
  // Turns a depth in metres into a vertical page position: depth 2.1 lies 210 units below the
  // log's base line.
  qint32 Y(double ADepth) const { return log->GetBasic()->YPos() + log->GetBasic()->BasePY() + qint32(ADepth * 100); }
  TGClass_SampleGraphic* Graphic() const { return samples->Graphic(); }
  LinesMeasurer measurer;
  TQuarloPtr<TGClass_DrawSamples> samples;
  // An A4 page in tenths of a millimetre, so 100 units are 10 mm.
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
};

// The tree is created alone, with no column and no calculation, so these values come from
// construction. Later tests build on them without setting them: the symbol width 20 enters the
// text position, the height 25 the symbol's top, and alignment 3 puts a text at the bottom of its
// area.
TEST_F(Samples, ANewTreeShowsAllSamplesAsSymbolsWithTextsAtTheBottom) {
  TQuarloPtr<TGClass_Samples> tree = TGClass_Samples::CreateRoot();
  const TGClass_SampleSourceOptions* source = tree->GetSampleSourceOptions();
  EXPECT_TRUE(source->Probenarten().isEmpty());
  EXPECT_FALSE(source->ProbenartenExl());
  EXPECT_EQ(source->MFrameObjIndex(), 1);
  EXPECT_EQ(source->SampleBeginField(), QStringLiteral("INVZBEG"));
  EXPECT_EQ(source->SampleEndField(), QStringLiteral("INVZEND"));
  EXPECT_EQ(source->GetSelection()->GetUserClassName(), ResStr(7550));
  EXPECT_EQ(tree->GetSampleDrawType()->DrawType(), dsmpdt_graphic);
  EXPECT_FALSE(tree->GetSampleDrawType()->AutoXWide());
  const TGClass_SampleGraphic* g = tree->GetSampleDrawType()->GetSampleGraphicOptions()->GetSampleGraphic();
  EXPECT_TRUE(g->DrawColors());
  EXPECT_TRUE(g->DrawTicks());
  EXPECT_FALSE(g->DrawIntervall());
  EXPECT_EQ(g->RectangleWidth(), 20);
  EXPECT_EQ(g->RectangleHeight(), 25);
  EXPECT_EQ(g->SymbolPosition(), dsmpsp_center);
  EXPECT_TRUE(g->ShowInLegend());
  const TGClass_SampleTextOptions* t = tree->GetSampleText()->GetSampleTextOptions();
  EXPECT_TRUE(t->DrawData());
  EXPECT_EQ(t->TextAlignTRC(), 3);
  EXPECT_FALSE(t->AllowOverlapping());
  EXPECT_EQ(tree->GetSampleText()->GetSampleTextMacro()->TextType(), dstmt_default);
  EXPECT_EQ(tree->GetChildObject(1), nullptr);
}

TEST_F(Samples, TheMacroAndSelectionEditorsOfferTheSampleTablesFields) {
  // The macro editor asks the property's frame-info handler, the sample column: the text
  // macro gets the sample table's fields with the location variables, the selection without.
  TGClass_Samples* params = samples->SampleParams();
  TG_Quarlo* macro = params->GetSampleText()->GetSampleTextMacro();
  TG_Quarlo* selection = params->GetSampleSourceOptions()->GetSelection();
  // The order counts: the macro is asked first and the selection second, which gives the expected
  // true and then false for the location variables.
  for (TG_Quarlo* property : {macro, selection}) {
    ASSERT_EQ(property->GetFrameInfoHandler(), samples.get());
    TQuarloPtr<TG_Quarlo> holder = TGClass_QuarloTree::StaticClass()->CreateRoot();
    QString hint;
    EXPECT_TRUE(property->GetFrameInfoHandler()->BuildParameterTree(property, 2,
                                                                    static_cast<TGClass_QuarloTree*>(holder.get()), hint));
    EXPECT_EQ(hint, ResStr(2715));
  }
  EXPECT_EQ(pictures.AskedTableTypes, (QList<qint32>{9, 9}));
  EXPECT_EQ(pictures.AskedLocationVariables, (QList<bool>{true, false}));
  // Without an object nothing is offered.
  frame->Object.reset();
  TQuarloPtr<TG_Quarlo> holder = TGClass_QuarloTree::StaticClass()->CreateRoot();
  QString hint;
  // The call still succeeds without an object, but the builder isn't asked for a table, so the
  // count stays at the two calls made above.
  EXPECT_TRUE(samples->BuildParameterTree(macro, 2, static_cast<TGClass_QuarloTree*>(holder.get()), hint));
  EXPECT_EQ(pictures.AskedTableTypes.size(), 2);
}

TEST_F(Samples, TheDocumentsLibraryLoadReachesTheSampleStandardsLibraries) {
  InitSymbolRegistry();
  // The guard frees the registry on each way out of the test, so its libraries don't remain for
  // the next one.
  const auto freeRegistry = qScopeGuard([] { FreeSymbolRegistry(); });
  // Unloaded first, so that finding the library at the end proves that the load below brought it
  // back.
  SymbolRegistry()->UnLoadSymbolLib(QStringLiteral("QUARDEF"));
  Graphic()->SetSampleTRC(250);  // a standard without tables: the default symbol library
  // The load is called through the base type, to show that it gets from there to the libraries of
  // the sample standard.
  TGClass_GraphicElementar* element = samples.get();
  element->LoadSgnSymTabs(QString());
  EXPECT_NE(SymbolRegistry()->FindSymbolLib(QStringLiteral("QUARDEF")), nullptr);
}

TEST_F(Samples, AMacroStoredWithoutLanguagesBecomesTheCurrentLanguagesText) {
  TQuarloPtr<TGClass_SampleTextMacro> macro = TGClass_SampleTextMacro::CreateRoot();
  macro->SetTextMacro(QStringLiteral("$KIND$"));
  // Clearing the language entries after setting the text leaves a macro that has its text but no
  // entry per language. Loading its bytes must then create exactly one entry holding that text.
  macro->GetTextMacro_LocalizeStrings()->Clear();
  TQuarloPtr<TGClass_SampleTextMacro> copy = TGClass_SampleTextMacro::CreateRoot();
  ASSERT_TRUE(copy->LoadQuarloClassFromBytes(macro->SaveQuarloClassToBytes()));
  EXPECT_EQ(copy->GetTextMacro_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(copy->GetTextMacro(), QStringLiteral("$KIND$"));
}

TEST_F(Samples, TheDefaultMacroFollowsTheTableUntilTheUserOwnsIt) {
  TGClass_SampleTextMacro* macro = samples->SampleParams()->GetSampleText()->GetSampleTextMacro();
  // While the type is still the default one, the calculation overwrites this text with the table's
  // macro.
  macro->SetTextMacro(QStringLiteral("$MINE$"));
  Build({{1, 2, QStringLiteral("a")}});
  EXPECT_EQ(macro->GetTextMacro(), QStringLiteral("$PROBENART$"));
  EXPECT_EQ(pictures.AskedSamples.Macro, QStringLiteral("$PROBENART$"));
  macro->SetTextType(dstmt_user);
  // The first Build replaced the text, so it has to be set again. With the user type it now
  // survives the calculation and reaches the builder.
  macro->SetTextMacro(QStringLiteral("$MINE$"));
  Build({{1, 2, QStringLiteral("a")}});
  EXPECT_EQ(pictures.AskedSamples.Macro, QStringLiteral("$MINE$"));
  // The standards: the element's own, else the object's sample standard.
  EXPECT_EQ(samples->SignTRC, 4);
  EXPECT_EQ(samples->TextTRC, 4);
  // Two different numbers, both unlike the 4 from the object, so a mix-up of the sign and text
  // standards or a fallback to the object would show.
  Graphic()->SetSampleTRC(2);
  samples->TextOptions()->SetTextTRC(3);
  Build({{1, 2, QStringLiteral("a")}});
  EXPECT_EQ(pictures.AskedSamples.SignTRC, 2);
  EXPECT_EQ(pictures.AskedSamples.TextTRC, 3);
}

TEST_F(Samples, TheBuilderIsAskedWithTheSelectionAndTheRange) {
  TGClass_SampleSourceOptions* source = samples->Source();
  source->SetProbenarten(QStringLiteral("A, B"));
  source->SetProbenartenExl(true);
  source->SetProbenartenField(QStringLiteral("ART"));
  source->SetSampleBeginField(QStringLiteral("TOP"));
  // The placeholder %NUMERICPARAM is filled with the default parameter before the request goes
  // out, so the builder gets "$DEPTH$ > 2".
  source->GetSelection()->SetExpressionMacro(QStringLiteral("$DEPTH$ > %NUMERICPARAM"));
  source->GetSelection()->SetSelectorDefaultParam(QStringLiteral("2"));
  // The fixed limits 3 and 8 go with the automatic range switched off, and the request must carry
  // all three values.
  frame->Scale->SetAutoRange(false);
  frame->Scale->SetRangeFrom(3);
  frame->Scale->SetRangeTo(8);
  Build({{3, 4, QString()}});
  const TSamplePictureRequest& r = pictures.AskedSamples;
  EXPECT_EQ(r.Kinds, QStringLiteral("A, B"));
  EXPECT_TRUE(r.KindsExcluded);
  EXPECT_EQ(r.KindField, QStringLiteral("ART"));
  EXPECT_EQ(r.BeginField, QStringLiteral("TOP"));
  // Left unset above, so the default field name must come through beside the changed begin field.
  EXPECT_EQ(r.EndField, QStringLiteral("INVZEND"));
  EXPECT_EQ(r.Selection, QStringLiteral("$DEPTH$ > 2"));
  EXPECT_FALSE(r.AutoRange);
  EXPECT_DOUBLE_EQ(r.From, 3);
  EXPECT_DOUBLE_EQ(r.To, 8);
  // The first page starts at the range start, never at the first sample.
  EXPECT_DOUBLE_EQ(samples->PictHG(0), 3);
}

TEST_F(Samples, PicturesAreSortedByTheirBottomAndEqualBottomsKeepTheirOrder) {
  // The bottoms are 6, 2, 6 and 2. Sorting by them while keeping equal ones in order gives a, b,
  // c, d. A sort by top would put b, which starts at 0, before a, which starts at 1.
  Build({{4, 6, QStringLiteral("c")}, {1, 2, QStringLiteral("a")}, {5, 6, QStringLiteral("d")},
         {0, 2, QStringLiteral("b")}});
  ASSERT_EQ(samples->PictCount(), 4);
  QStringList order;
  for (qint32 i = 0; i < 4; ++i) order << samples->GetPRBTxt(i);
  EXPECT_EQ(order, (QStringList{"a", "b", "c", "d"}));
  // An index past the end or below zero gives an empty text.
  EXPECT_EQ(samples->GetPRBTxt(4), QString());
  EXPECT_EQ(samples->GetPRBTxt(-1), QString());
}

// SumM runs from the first top to the last bottom: 6 - 1 = 5 in the first case and 4 - 3 = 1 in
// the second. The tallest stretch measures each bottom from the top of the sample before, or from
// 0 for the first one. That gives 2 and 5 in the first case, so 5, and 4 - 0 = 4 in the second.
TEST_F(Samples, TheTallestStretchSpansFromTheTopBeforeToTheBottom) {
  const struct {
    QList<TSample> List;
    double SumM, Maecht;
  } cases[] = {{{{1, 2, QString()}, {5, 6, QString()}}, 5, 5}, {{{3, 4, QString()}}, 1, 4}};
  for (const auto& c : cases) {
    Build(c.List);
    double sum = -1, maecht = -1;
    samples->GetSumAndMae(sum, maecht);
    EXPECT_DOUBLE_EQ(sum, c.SumM);
    EXPECT_DOUBLE_EQ(maecht, c.Maecht);
  }
  Build({});
  // Starting at -1 shows that the zeros are written by the call and not left over.
  double sum = -1, maecht = -1;
  samples->GetSumAndMae(sum, maecht);
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(maecht, 0);
}

TEST_F(Samples, TheColumnIsAtLeastTenMillimetresWide) {
  Build({{1, 2, QString()}});
  // A width of 50 is raised to the minimum of 100 and 250 is kept. Asking with -1 gives 200, which
  // is not the 300 the column was placed with.
  for (const auto& [asked, width] : {std::pair{50, 100}, std::pair{-1, 200}, std::pair{250, 250}}) {
    qint32 w = 0, y1 = -1, y2 = -1;
    EXPECT_TRUE(samples->GetMinElWide(asked, w, y1, y2));
    EXPECT_EQ(w, width) << asked;
  }
}

TEST_F(Samples, ATextBesideASymbolIsAtLeastTheSymbolAndItsAirHigh) {
  // The net height is the larger of the text and 30, that is the symbol's 25 plus 5 units of air.
  // A text 20 high therefore still takes 30, while one 40 high takes 40.
  for (const auto& [text, net] : {std::pair{30, 30}, std::pair{20, 30}, std::pair{40, 40}}) {
    measurer.Height = text;
    Build({{1, 2, QStringLiteral("sample")}});
    // A sample 10 units high at the cursor: its text area reaches the net height down.
    samples->ScreenActTextBegin = 0;
    samples->ScreenRealPictureBegin = 0;
    samples->ScreenActTextEnd = 10;
    QString t;
    ASSERT_TRUE(samples->CalculatePlace(nullptr, world, 0, 1, t));
    EXPECT_EQ(t, QStringLiteral("sample"));
    EXPECT_EQ(samples->ScreenTextBlockHigh, text);
    // Aligned at the bottom: the block ends where the area does.
    EXPECT_EQ(samples->ScreenActTextBegin, net) << text;
    EXPECT_EQ(samples->AlignedTextBlockTop, net - text) << text;
  }
  // A text wider than its room fails; a sample without text never does.
  Build({{1, 2, QString(40, u'w')}, {2, 3, QString()}});
  QString t;
  EXPECT_FALSE(samples->CalculatePlace(nullptr, world, 0, 1, t));
  EXPECT_TRUE(samples->CalculatePlace(nullptr, world, 1, 1, t));
}

TEST_F(Samples, TextSizesKeptOverCalculationsAreThoseOfAFreshColumn) {
  // With the device's own metrics a calculation keeps what an earlier one measured; a new
  // font, new texts or a change of the application's fonts are measured anew, so the sizes
  // always equal those a column calculated for the first time finds.
  TGClass_Font* font = samples->SampleParams()->GetSampleText()->GetSchriftart();
  // The fixed measurer would answer the same for any font size or style, so the real metrics are
  // needed here.
  font->TextMeasurer = nullptr;
  // CalculatePlace leaves the measured size in the column's fields. Its result is ignored because
  // only those fields are compared.
  auto sizeOf = [&](TGClass_DrawSamples& AColumn, qint32 APicture) {
    QString t;
    AColumn.CalculatePlace(nullptr, world, APicture, 1, t);
    return QSize(AColumn.RealMLineTextXWide, AColumn.ScreenTextBlockHigh);
  };
  // Builds a second column with the same font settings. It doesn't set samples of its own but
  // takes those the last Build put into the fixture, so it must be called after Build.
  auto freshSizeOf = [&](qint32 APicture) {
    TQuarloPtr<TGClass_DrawSamples> fresh = TGClass_DrawSamples::CreateRoot();
    PlaceColumn(*fresh, 1200, 300);
    fresh->SampleParams()->GetSampleText()->GetSchriftart()->AssignClass(font);
    fresh->CreateElementPictures();
    fresh->CalcDraw(nullptr);
    return sizeOf(*fresh, APicture);
  };
  const QString longText = QStringLiteral("a sample text that wraps");
  struct TCase {
    const char* Change;
    std::function<void()> Apply;
    QList<TSample> Samples;
  };
  // The changes add up: the bold case still has size 12. The last case swaps the two texts, so a
  // size kept by position instead of by text would be found out.
  const TCase cases[] = {
      {"first calculation", [] {}, {{0, 4, QStringLiteral("sample")}, {4, 9, longText}}},
      {"same again", [] {}, {{0, 4, QStringLiteral("sample")}, {4, 9, longText}}},
      {"larger font", [&] { font->SetFontSize(12); }, {{0, 4, QStringLiteral("sample")}, {4, 9, longText}}},
      {"bold font", [&] { font->SetFontBold(true); }, {{0, 4, QStringLiteral("sample")}, {4, 9, longText}}},
      {"other texts", [] {}, {{0, 4, longText}, {4, 9, QStringLiteral("sample")}}},
  };
  QSize before;
  for (const TCase& c : cases) {
    c.Apply();
    Build(c.Samples);
    ASSERT_TRUE(samples->CalcOK) << c.Change;
    for (qint32 i = 0; i < 2; ++i) EXPECT_EQ(sizeOf(*samples, i), freshSizeOf(i)) << c.Change << " " << i;
    // Guards against a comparison that passes because neither column reacts to the font: the
    // wrapped text must really become taller than in the case before.
    if (std::string_view(c.Change) == "larger font") { EXPECT_GT(sizeOf(*samples, 1).height(), before.height()); }
    before = sizeOf(*samples, 1);
  }
  // After a change of the application's fonts the calculation measures its texts again.
  ForgetFontMeasurements();
  // The counter is read after forgetting and before calculating. A rise can then only come from
  // texts measured again, though samples and font are unchanged.
  const qint64 taken = FontMeasurementsTaken();
  samples->CalcDraw(nullptr);
  EXPECT_GT(FontMeasurementsTaken(), taken);
  for (qint32 i = 0; i < 2; ++i) EXPECT_EQ(sizeOf(*samples, i), freshSizeOf(i)) << "application fonts " << i;
}

TEST_F(Samples, DrawingsWithKeptTextLayoutsLeaveThePixelsOfAFreshColumn) {
  // The texts are drawn with the layouts the calculation or an earlier drawing under the same
  // font, scale and width kept; after any change of these the column draws what a column
  // calculated and drawn for the first time draws.
  TQuarloPtr<TGClass_ColumnTestGraphic> graphic = TGClass_ColumnTestGraphic::Make(false);
  graphic->Page->PageInformation.CurrentPage = 1;
  frame->ParentQuarlo = graphic.get();
  InitStdPenStyles();
  InitStdBrushStyles();
  InitSignRegistry();
  // Undoes the setup when the test ends, also after a failed ASSERT. It is declared after the
  // graphic and so is destroyed before it, which clears the frame's parent pointer while the
  // graphic still exists.
  struct TRegistriesBack {
    TGClass_LogTestFrame* Frame;
    ~TRegistriesBack() {
      FreeSignRegistry();
      FreeStdBrushStyles();
      FreeStdPenStyles();
      Frame->ParentQuarlo = nullptr;
    }
  } back{frame.get()};
  TGClass_Font* font = samples->SampleParams()->GetSampleText()->GetSchriftart();
  font->TextMeasurer = nullptr;
  font->SetFontSize(10);
  // The first and last text are the same but stand in intervals of different height, 300 and 250
  // units.
  const QList<TSample> texts = {{0, 3, QStringLiteral("sample")},
                                {3, 7, QStringLiteral("a sample text that wraps into lines")},
                                {7, 9.5, QStringLiteral("sample")}};
  const TWO_System sameScale = world;
  // The page is mapped to 794 by 1123 pixels, about 0.378 pixels per unit.
  const TWO_System zoomed(0, 2970, 2100, 0, 0, 1123, 794, 0, false, UnFit);  // A4 at 96 pixels per inch
  const auto drawn = [](TGClass_DrawSamples& AColumn, const TWO_System& AWorld) {
    QImage image(400, 1300, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Without the fill, two equal drawings could still compare
    // as different.
    image.fill(Qt::white);
    QPainter p(&image);
    // Moves the page point (1150, 50) to the image's corner, so the column at 1200 appears with a
    // small margin on its left.
    p.translate(-AWorld.ConWX(1150), -AWorld.ConWY(50));
    TPainterDC dc(p);
    AColumn.DrawProben(&dc, nullptr, AWorld, TQL_DrawOptions(), 1, 0, 10);
    return image;
  };
  // Captured by reference in the case list, so the narrower case changes the width for both the
  // kept and the fresh column.
  qint32 width = 300;
  struct TCase {
    const char* Change;
    std::function<void()> Apply;
    const TWO_System* World;
  };
  // The changes add up here too, and the scale alternates, so layouts kept under one scale are met
  // again under another. The order matters, because each picture is also compared with the one
  // before.
  const TCase cases[] = {
      {"first drawing", [] {}, &sameScale},
      {"same again", [] {}, &sameScale},
      {"another scale", [] {}, &zoomed},
      {"that scale again", [] {}, &zoomed},
      {"larger font", [&] { font->SetFontSize(14); }, &zoomed},
      {"italic font", [&] { font->SetFontItalic(true); }, &sameScale},
      {"narrower column", [&] { width = 240; }, &zoomed},
      {"application fonts forgotten", [] { ForgetFontMeasurements(); }, &zoomed},
  };
  QImage previous;
  for (const TCase& c : cases) {
    c.Apply();
    samples->GetBasic()->SetXWide(width);
    Build(texts);
    ASSERT_TRUE(samples->CalcOK) << c.Change;
    const QImage kept = drawn(*samples, *c.World);
    // The second drawing can use layouts kept by the first and must match it pixel for pixel.
    EXPECT_EQ(kept, drawn(*samples, *c.World)) << c.Change << ", drawn twice";
    TQuarloPtr<TGClass_DrawSamples> fresh = TGClass_DrawSamples::CreateRoot();
    PlaceColumn(*fresh, 1200, width);
    fresh->SampleParams()->GetSampleText()->GetSchriftart()->AssignClass(font);
    fresh->CreateElementPictures();
    fresh->CalcDraw(nullptr);
    ASSERT_TRUE(fresh->CalcOK) << c.Change;
    EXPECT_EQ(kept, drawn(*fresh, *c.World)) << c.Change;
    if (std::string_view(c.Change) == "first drawing") kept.save(TestPictureFolder() + QStringLiteral("/SampleTexts.png"));
    // A visible change must alter the picture, or equality with the fresh column would prove
    // little. The three excepted cases change nothing that can be seen, and the first has no
    // picture before it.
    if (!previous.isNull() && std::string_view(c.Change) != "same again" &&
        std::string_view(c.Change) != "that scale again" && std::string_view(c.Change) != "application fonts forgotten") {
      EXPECT_NE(kept, previous) << c.Change;
    }
    previous = kept;
  }
}

TEST_F(Samples, TheTableDrawsNoSymbolsAndAZeroWidthLeavesTextsAtTwoMillimetres) {
  Graphic()->SetDrawIntervall(true);
  Build({{1, 2, QStringLiteral("a")}, {3, 4, QStringLiteral("b")}});
  ASSERT_TRUE(samples->CalcOK) << int(samples->CalcError);
  Draw();
  EXPECT_EQ(samples->LastSymbolRects.size(), 2);
  EXPECT_EQ(samples->LastIntervalBars.size(), 2);
  ASSERT_EQ(samples->LastTextRects.size(), 2);
  // Left edge 1200, symbol width 20 and 20 more units of distance.
  EXPECT_EQ(samples->LastTextRects[0].Left, 1200 + 20 + 20);
  samples->SampleParams()->GetSampleDrawType()->SetDrawType(dsmpdt_table);
  // The samples are unchanged, so a new calculation is enough after switching the form. The
  // pictures aren't created again.
  samples->CalcDraw(nullptr);
  Draw();
  EXPECT_TRUE(samples->LastSymbolRects.isEmpty());
  EXPECT_TRUE(samples->LastIntervalBars.isEmpty());
  ASSERT_EQ(samples->LastTextRects.size(), 2);
  // With no symbol beside it, the text starts 20 units, or 2 mm, from the column's edge.
  EXPECT_EQ(samples->LastTextRects[0].Left, 1220);
  samples->SampleParams()->GetSampleDrawType()->SetDrawType(dsmpdt_graphic);
  // A zero width in the graphic form must place the texts like the table does and draw no symbols.
  Graphic()->SetRectangleWidth(0);
  samples->CalcDraw(nullptr);
  Draw();
  EXPECT_EQ(samples->InnerRight, 0);
  EXPECT_TRUE(samples->LastSymbolRects.isEmpty());
  ASSERT_EQ(samples->LastTextRects.size(), 2);
  EXPECT_EQ(samples->LastTextRects[0].Left, 1220);
}

TEST_F(Samples, ASymbolAtTheBottomEndsAtItsBottomDepth) {
  Graphic()->SetSymbolPosition(dsmpsp_bottom);
  measurer.Height = 60;  // texts taller than the symbols push the cursor
  // The second sample is only 10 units high while each text needs 60, so the text cursor soon runs
  // below the depths. The third sample carries another sign value than the first two, to show the
  // difference between following the depth and following the cursor.
  Build({{1, 2, QStringLiteral("a"), 8}, {2, 2.1, QStringLiteral("b"), 8}, {2.1, 2.2, QStringLiteral("c"), 0}});
  ASSERT_TRUE(samples->CalcOK) << int(samples->CalcError);
  Draw();
  ASSERT_EQ(samples->LastSymbolRects.size(), 3);
  EXPECT_EQ(samples->LastSymbolRects[0].Bottom, Y(2));
  EXPECT_EQ(samples->LastSymbolRects[1].Bottom, Y(2.1));
  // The symbol is 25 high in an interval of 10, so it reaches 15 units above the sample's own top
  // at depth 2.
  EXPECT_EQ(samples->LastSymbolRects[1].Top, Y(2.1) - 25);
  // A sign of another kind ends at the text cursor.
  EXPECT_NE(samples->LastSymbolRects[2].Bottom, Y(2.2));
  Graphic()->SetSymbolPosition(dsmpsp_top);
  // The new position takes effect without another calculation.
  Draw();
  EXPECT_EQ(samples->LastSymbolRects[0].Top, Y(1));
}

TEST_F(Samples, ASampleCutByABreakIsDrawnOnThePageOfItsBottom) {
  // The page break at 3 m cuts the first sample, which ends at 4. It belongs to the second page,
  // so the first page draws nothing.
  Build({{2, 4, QStringLiteral("cut")}, {4.5, 5, QStringLiteral("next")}});
  ASSERT_TRUE(samples->CalcOK);
  ASSERT_FALSE(samples->IsMaster);
  Draw(0, 3, 1);
  EXPECT_TRUE(samples->LastDrawnSamples.isEmpty());
  Draw(3, 6, 2);
  EXPECT_EQ(samples->LastDrawnSamples, (QList<qint32>{0, 1}));
  // As high as its interval, it is drawn on both.
  Graphic()->SetUseIntervallHeight(true);
  Draw(0, 3, 1);
  EXPECT_EQ(samples->LastDrawnSamples, (QList<qint32>{0}));
}

TEST_F(Samples, AClickFindsTheSampleUnderIt) {
  Build({{1, 2, QString()}, {3, 4, QString()}, {5, 6, QString()}});
  ASSERT_TRUE(samples->CalcOK);
  const struct {
    double Depth;
    // The expected answer counts from 1: the third sample, at index 2, gives 3. Depth 2.5 lies
    // between two samples and 7 below the last one, and both give -1.
    qint32 Hit;
  } cases[] = {{2.5, -1}, {5.5, 3}, {1.5, 1}, {7, -1}};
  for (const auto& c : cases) {
    TQL_RightInfo info;
    // x 1300 lies inside the column, which runs from 1200 to 1500, so only the depth decides. Each
    // case uses a fresh info, so no hit carries over.
    samples->GetRightInfo(nullptr, QPoint(1300, Y(c.Depth)), info);
    EXPECT_EQ(info.RightIParam, c.Hit) << c.Depth;
    if (c.Hit == 3) { EXPECT_EQ(info.RightRect.Top, Y(5)); }
  }
}

TEST_F(Samples, TheErrorFrameAndTheProblemTellWhatIsMissing) {
  // No data object: blue.
  frame->Object.reset();
  // Without an object the log's calculation has to fail, and Build checks that this is so.
  Build({{1, 2, QString()}});
  Draw();
  samples->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  // The colour value holds blue in its high byte and red in its low byte, so 0xFF0000 is blue.
  EXPECT_EQ(samples->LastErrorFrameColor, 0xFF0000);
  // A sample table without its depth fields: magenta, 6227 with 6228.
  frame->Object = TGClass_LoadedQuarloObject::CreateRoot();
  // The builder's result is kept in CalcRes, from which the problem text is chosen.
  pictures.SampleResult = -2;
  Build({});
  EXPECT_FALSE(samples->HasPict());
  EXPECT_EQ(samples->CalcRes, -2);
  samples->DrawToDevice(&dc, nullptr, world, TQL_DrawOptions());
  EXPECT_EQ(samples->LastErrorFrameColor, 0xFF00FF);
  TQL_ProblemInfo problem;
  samples->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 6227);
  EXPECT_EQ(problem.SolutionMsg, 6228);
  // Samples outside the range: 1238.
  pictures.SampleResult = -1;
  Build({});
  // The same problem record is used again, so 1238 must replace the 6227 from before.
  samples->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 1238);
}

TEST_F(Samples, TheLegendGetsOneSampleItemPerPictureWhenAsked) {
  InitSignRegistry();
  Build({{1, 2, QStringLiteral("a"), 1}, {3, 4, QStringLiteral("b"), 2}});
  TQuarloPtr<TGClass_LegendItems> items = TGClass_LegendItems::CreateRoot();
  // The first argument is a set of bits, one per kind of legend item. A request without the sample
  // bit adds nothing.
  samples->LEGEND_AddItems(1 << legit_Consistency, items.get());
  EXPECT_EQ(items->ItemCount(), 0);
  samples->LEGEND_AddItems(1 << legit_Samples, items.get());
  EXPECT_EQ(items->ItemCount(), 2);
  // The option is read when the items are collected, so it works without a new calculation.
  Graphic()->SetShowInLegend(false);
  TQuarloPtr<TGClass_LegendItems> none = TGClass_LegendItems::CreateRoot();
  samples->LEGEND_AddItems(1 << legit_Samples, none.get());
  EXPECT_EQ(none->ItemCount(), 0);
  FreeSignRegistry();
}

}  // namespace

namespace {

// The fourth argument of MakeScratchText turns the background off for that one text, although the
// font isn't transparent. Without the argument the same font gives a background.
TEST_F(Samples, SampleTextsAreTransparentWithoutTouchingTheProgramWideSwitch) {
  TGClass_Font* font = samples->SampleParams()->GetSampleText()->GetSchriftart();
  font->SetTransparent(false);
  TScratchText own = MakeScratchText(samples.get(), 0, font, false);
  TScratchText other = MakeScratchText(samples.get(), 0, font);
  EXPECT_FALSE(own->HasBackground());
  EXPECT_TRUE(other->HasBackground());
  Build({{1, 2, QStringLiteral("a")}});
  // Drawing is tried with the switch on and off, so a drawing that sets it to a fixed value would
  // be noticed in one of the two rounds.
  for (const bool before : {true, false}) {
    DrawTextBackgroundRect = before;
    Draw();
    EXPECT_EQ(DrawTextBackgroundRect, before);
  }
  // The switch is a global that outlives the test, and the loop ends with it off, so it is turned
  // on again for the tests that follow.
  DrawTextBackgroundRect = true;
}

}  // namespace
