// The symbol log against prepared symbol pictures: where it draws its symbols, the symbol of
// the library shown once at a page break, the language of its symbols, the missing group,
// its legend items, its width, and that it counts as calculated only with its master.
#include <gtest/gtest.h>

#include "MasterLogTest.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/columns/GraphicColumnClasses.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_SignLib.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "support/TestSupport.h"

namespace {

using namespace logtest;

// Adds the symbol column to the master log fixture and drives both through the same steps. Build
// hands the symbols to the prepared pictures, then lays out the log before the column, because the
// column counts as calculated only while the frame has a usable master. The tests then read the
// column's last-drawn fields and error state, or ask it for legend items.
class SymbolLog : public MasterLogTest {
 protected:
  void SetUp() override {
    SetUpMasterLog(100, 1000);
    symbols = TGClass_DrawSymbolLog::CreateRoot();
    // The column starts at x 1200 and is 100 wide; the axis and width expected below derive from
    // these two numbers.
    PlaceColumn(*symbols, 1200, 100);
    pictures.Layers = {{0, 10, Sign(1, 0x00FFFF), QString()}};
    pictures.Info.MaxDepth = 10;
    // This is the language the column falls back to while its own SymbolLogTRC is 0.
    pictures.Info.Standard = 7;
  }
  void TearDown() override {
    // The column is released first, so it does not outlive what the base fixture set up around it.
    symbols.reset();
    MasterLogTest::TearDown();
  }
  // May be called again within a test: the new list replaces the old one and both columns are
  // prepared and calculated afresh.
  void Build(QList<TSymbol> ASymbols) {
    pictures.Symbols = std::move(ASymbols);
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
    symbols->CreateElementPictures();
    symbols->CalcDraw(nullptr);
  }
  TQuarloPtr<TGClass_DrawSymbolLog> symbols;
};

TEST_F(SymbolLog, ANewLogShowsGroupOneInTheTablesLanguage) {
  const TGClass_SymbolLogDataSource* source = symbols->Source();
  EXPECT_EQ(source->GroupCode(), 16);
  EXPECT_EQ(source->MFrameObjIndex(), 1);
  EXPECT_TRUE(source->ShowInLegend());
  EXPECT_EQ(source->SymbolLogTRC(), 0);
  EXPECT_EQ(symbols->GetUserClassName(), ResStr(1507));
  Build({{1, 2}});
  EXPECT_EQ(pictures.AskedGroup, 16);
  EXPECT_EQ(symbols->FLanguageID, 7);
  EXPECT_EQ(pictures.AskedLanguage, 7);
  // A setting other than 0 wins over the 7 of the prepared pictures, and shows in FLanguageID
  // after the next Build.
  symbols->Source()->SetSymbolLogTRC(3);
  Build({{1, 2}});
  EXPECT_EQ(symbols->FLanguageID, 3);
}

TEST_F(SymbolLog, TheSymbolsStandInTheMiddleOfTheLeftHalf) {
  InitSignRegistry();
  Build({{1, 2}});
  ASSERT_TRUE(symbols->CalcOK);
  symbols->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(symbols->LastDrawnPictures, (QList<qint32>{0}));
  // The left half of the 100 wide column is 50, so its middle lies 25 right of 1200.
  EXPECT_EQ(symbols->LastSymbolAxis, 1200 + 25);
  EXPECT_EQ(symbols->LastSymbolWidth, 50);
  EXPECT_FALSE(dc.Shapes().isEmpty());
  qint32 w = 0, y1 = -1, y2 = -1;
  EXPECT_TRUE(symbols->GetMinElWide(10, w, y1, y2));
  EXPECT_EQ(w, 20);
  EXPECT_TRUE(symbols->GetMinElWide(-1, w, y1, y2));
  EXPECT_EQ(w, 20);
  FreeSignRegistry();
}

TEST_F(SymbolLog, ALibrarySymbolAcrossABreakIsShownOnlyOnThePageOfItsBottom) {
  frame->Scale->SetUserBreak(true);
  frame->Scale->SetUserBreakBy(3);
  // Both symbols cross the break at 3 m and differ in kind by their third value. The one with 42
  // is left out on page 1, which leaves index 1 alone.
  Build({{2, 4, 42}, {2.5, 4.5, 1}});
  ASSERT_TRUE(log->CalcOK);
  // With a single page, nothing would be cut and the check below would prove nothing.
  ASSERT_GE(log->CALC_GetPageCount(), 2);
  ASSERT_TRUE(symbols->CalcOK);
  // Page 1 (0-3 m): only the other symbol, cut at the break.
  symbols->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(symbols->LastDrawnPictures, (QList<qint32>{1}));
}

TEST_F(SymbolLog, WithoutSymbolsOfTheGroupThereIsNothingButTheProblem) {
  Build({});
  EXPECT_FALSE(symbols->HasPict());
  EXPECT_FALSE(symbols->CalcOK);
  TQL_ProblemInfo problem;
  symbols->GetProblemInfo(problem);
  EXPECT_EQ(problem.ProblemMsg, 1508);
  symbols->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  // Colours are written as 0xBBGGRR, so this is magenta; 0x0000FF is red and 0xFF0000 blue.
  EXPECT_EQ(symbols->LastErrorFrameColor, 0xFF00FF);
  // Symbols but no master: not calculated, red.
  Build({{1, 2}});
  frame->Master = nullptr;
  // Only the calculation is repeated, so the symbols stay prepared and the missing master is the
  // sole reason for the error.
  symbols->CalcDraw(nullptr);
  EXPECT_EQ(symbols->CalcError, QLCE_NoUsableMaster);
  symbols->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(symbols->LastErrorFrameColor, 0x0000FF);
}

TEST_F(SymbolLog, InASectionsObjectLayerItDrawsNoErrorFrameForItsObject) {
  UnderSectionGraphic();
  // Nothing found: no frame.
  Build({});
  symbols->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  // Here -1 stands for no error frame drawn.
  EXPECT_EQ(symbols->LastErrorFrameColor, -1);
  // Symbols found but the master missing: no frame either (other columns draw red here).
  Build({{1, 2}});
  frame->Master = nullptr;
  symbols->CalcDraw(nullptr);
  ASSERT_FALSE(symbols->CalcOK);
  symbols->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(symbols->LastErrorFrameColor, -1);
  // Without an object the frame is blue, section or not.
  frame->Object.reset();
  // No new CalcDraw is needed, as drawing itself notices that the object is gone.
  symbols->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TQL_DrawOptions());
  EXPECT_EQ(symbols->LastErrorFrameColor, 0xFF0000);
}

TEST_F(SymbolLog, TheLegendGetsConsistencyItemsOnlyWhenShown) {
  Build({{1, 2, 1}, {3, 4, 2}});
  TQuarloPtr<TGClass_LegendItems> items = TGClass_LegendItems::CreateRoot();
  // The first argument is a bit mask of item kinds. Asking for samples leaves the list empty, so
  // the two items counted later come from the consistency call alone.
  symbols->LEGEND_AddItems(1 << legit_Samples, items.get());
  EXPECT_EQ(items->ItemCount(), 0);
  symbols->LEGEND_AddItems(1 << legit_Consistency, items.get());
  EXPECT_EQ(items->ItemCount(), 2);
  symbols->Source()->SetShowInLegend(false);
  TQuarloPtr<TGClass_LegendItems> none = TGClass_LegendItems::CreateRoot();
  symbols->LEGEND_AddItems(1 << legit_Consistency, none.get());
  EXPECT_EQ(none->ItemCount(), 0);
}

}  // namespace
