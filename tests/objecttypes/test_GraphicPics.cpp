// The run-time pictures of a borehole log: component shares, the order and tops of layer
// pictures, the shift to a common reference level with its clipping at depth 0, texts,
// data-sequence values, groundwater connections and the well's sections and elements.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "graphics/primitives/TG_WellOptions.h"
#include "objecttypes/SV_GraphicPics.h"

// Inside the namespace its names hide the object model's records of the same name.
namespace SV_GraphicPics {

namespace {

// Returns a bare pointer that no test here deletes itself: the list or layer that receives the
// picture is left to deal with it. An Anteil of -1 marks a share that is not known.
TSVO_ComponentPic* Component(qint32 AAnteil) {
  auto* pic = new TSVO_ComponentPic;
  pic->Anteil = AAnteil;
  return pic;
}

// The shares come out in list order, so comparing the result with an expected vector checks the
// sorting as well as the values.
std::vector<qint32> Shares(const TSVO_ComponentPicsWeight& AList) {
  std::vector<qint32> shares;
  for (const TSVO_ComponentPic* pic : AList.List()) shares.push_back(pic->Anteil);
  return shares;
}

// A default sign and empty references are enough, because the layer tests look at depths, order,
// components and draw types and never at the fill.
TSVO_LayerPic* Layer(double AHG, double ALG) { return new TSVO_LayerPic(AHG, ALG, TLayerSign{}, TConsistencyRefs{}); }

// Depth, type and record number are the three values FindSecondGW is tested with; the texts, the
// -1 and the null pointer are the same for each picture.
TSVO_GWaterPic* Water(double ALG, int AType, int ASNumb) {
  return new TSVO_GWaterPic(ALG, AType, QString(), QString(), QString(), ASNumb, -1, nullptr);
}

}  // namespace

TEST(ComponentPics, SharesAreFilteredTruncatedAndRescaledToHundred) {
  struct Case {
    const char* name;
    std::vector<qint32> shares;
    std::vector<qint32> expected;
  };
  // The expected shares stand in falling order, whatever the input order. First row: the unknown
  // share counts 100 / 2 = 50, the sum is 110, so 60 becomes 54.5 -> 55 and 50 becomes 45.5 -> 45.
  // Third row: 40 + 30 + 20 = 90 gives 44.4, 33.3 and 22.2. Each share is rounded by itself and no
  // remainder is spread, so that row ends at 99.
  const std::vector<Case> cases = {
      {"an unknown share counts 100 / count", {-1, 60}, {55, 45}},
      {"small known shares go, an unknown one stays", {5, 8, -1}, {100}},
      {"the three largest remain", {40, 30, 20, 10}, {44, 33, 22}},
      {"known shares of 0 stay unchanged", {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    TSVO_LayerPics pics;
    TSVO_LayerPic* layer = Layer(0, 1);
    for (qint32 share : c.shares) layer->AddSubPic(Component(share));
    pics.Insert(layer);
    // The last row needs a threshold of 0, or its shares would be dropped like the 5 and 8 of the
    // second row. Their sum is 0, so there is nothing to scale by and they stay as they are. The
    // names are compared as pointers, which works because c refers to an element of cases and not
    // to a copy.
    pics.MinInterPercent = c.name == cases[3].name ? 0 : 10;
    pics.FilterComponentPics();
    // The filter changes the layer's own component list in place, so the result is read through
    // the layer pointer kept from before the call.
    EXPECT_EQ(Shares(*layer->SubPics), c.expected) << c.name;
  }
}

TEST(ComponentPics, NormaliseRoundsHalvesToEven) {
  // 1 of 8 known shares, each 25: 25 * 100 / 200 = 12.5 -> 12.
  TSVO_ComponentPicsWeight list;
  // Eight equal shares make every quotient an exact half, the one case where rounding to even and
  // rounding up differ. The rescaled list adds up to 96, not 100.
  for (int i = 0; i < 8; ++i) list.Insert(Component(25));
  list.NormiereZu100();
  for (qint32 share : Shares(list)) EXPECT_EQ(share, 12);
}

TEST(ComponentPics, EqualSharesKeepInsertionOrderAndOrderComparerSortsByPosition) {
  TSVO_ComponentPicsWeight weight;
  // Inserting in the order 3, 1, 2 with equal shares tells the two orders apart: the weight list
  // must keep 3, 1, 2, while the comparer by position must give 1, 2, 3.
  for (int folge : {3, 1, 2}) {
    TSVO_ComponentPic* pic = Component(30);
    pic->Folge = folge;
    weight.Insert(pic);
  }
  ASSERT_EQ(weight.Count(), 3);
  EXPECT_EQ(weight.At(0)->Folge, 3);
  EXPECT_EQ(weight.At(2)->Folge, 2);

  TSVO_ComponentPics ordered{TComponentPicsOrder()};
  // Both lists now hold the same three pointers, with weight as the owner. That is why ordered is
  // emptied before the end of the scope, where it would be destroyed ahead of weight.
  for (TSVO_ComponentPic* pic : weight.List()) ordered.Add(pic);
  ordered.Sort();
  EXPECT_EQ(ordered.At(0)->Folge, 1);
  EXPECT_EQ(ordered.At(2)->Folge, 3);
  ordered.DeleteAll();  // borrowed
}

TEST(ComponentPics, LegendTextComesFromTheFirstMainLegendSign) {
  TSVO_ComponentPic pic;
  pic.LegendText = "old";
  // With no main legend sign the call must leave an existing text alone instead of blanking it.
  // MainLegendSignsC is the count that decides this, so the test raises it together with filling
  // entry 0.
  pic.BuildLegendTextFromFillSign();
  EXPECT_EQ(pic.LegendText, "old");
  pic.FillSign.MainLegendSignsC = 1;
  pic.FillSign.MainLegendSigns[0].LegendText = "Sand";
  pic.BuildLegendTextFromFillSign();
  EXPECT_EQ(pic.LegendText, "Sand");
}

TEST(LayerPics, SortUpIsStableByBottomAndAdjustHGClosesGaps) {
  TSVO_LayerPics pics;
  // All four layers start with an HG of 9, a value AdjustHG must replace in each picture that is
  // left. Two equal bottoms of 5 show whether the sort is stable, and the NaN shows where an unset
  // bottom ends up.
  TSVO_LayerPic* a = Layer(9, 5);
  TSVO_LayerPic* b = Layer(9, 2.5);
  TSVO_LayerPic* c = Layer(9, 5);
  TSVO_LayerPic* d = Layer(9, std::numeric_limits<double>::quiet_NaN());
  for (TSVO_LayerPic* p : {a, b, c, d}) pics.Insert(p);
  pics.SortUp();
  ASSERT_EQ(pics.Count(), 4);
  EXPECT_EQ(pics.At(0), d);  // NaN first
  EXPECT_EQ(pics.At(1), b);
  EXPECT_EQ(pics.At(2), a);
  EXPECT_EQ(pics.At(3), c);

  // The NaN picture has to go first, since AdjustHG takes each HG from the LG of the picture
  // before it and starts at 0. The bottoms 2.5, 5, 5 therefore give 0, 2.5, 5, and the last
  // picture ends up with no thickness.
  pics.AtFree(0);
  pics.AdjustHG();
  EXPECT_EQ(pics.At(0)->HG, 0);
  EXPECT_EQ(pics.At(1)->HG, 2.5);
  EXPECT_EQ(pics.At(2)->HG, 5);
}

TEST(LayerPics, SortUpStaysInRangeWithAnInconsistentComparer) {
  // Bottoms 1e-12 apart compare equal to their neighbours but not across two steps: the
  // tolerant comparison is no strict weak order. The sort must still keep every picture.
  TSVO_LayerPics pics;
  std::vector<TSVO_LayerPic*> all;
  for (int i = 0; i < 200; ++i) {
    // 37 and 200 have no common factor, so the 200 bottoms are all different and arrive scrambled:
    // i = 0, 1, 2 give the steps 0, 37, 74, and i = 6 wraps from 222 to 22.
    all.push_back(Layer(0, 1.0 + ((i * 37) % 200) * 0.9e-12));
    pics.Insert(all.back());
  }
  pics.SortUp();
  ASSERT_EQ(pics.Count(), 200);
  // The count alone would miss a picture that was lost while another was doubled. Finding all 200
  // distinct pointers in a list of 200 proves that each is there exactly once.
  for (TSVO_LayerPic* p : all) EXPECT_GE(pics.IndexOf(p), 0);

  // A comparer that calls every item smaller than every other, or answers at random, still
  // gives a permutation (a library sort runs past the end of the list on the first).
  unsigned seed = 7;
  const std::vector<std::function<int(const TSVO_LayerPic*, const TSVO_LayerPic*)>> comparers = {
      [](const TSVO_LayerPic*, const TSVO_LayerPic*) { return -1; },
      [&](const TSVO_LayerPic*, const TSVO_LayerPic*) {
        // Unsigned arithmetic wraps by definition, and the fixed seed repeats the same answers in
        // each run, so a failure can be reproduced. The upper bits are reduced to -1, 0 or 1; the
        // first draw is 52332, which divides by 3 without remainder and gives -1.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % 3) - 1;
      }};
  for (const auto& comparer : comparers) {
    // The sort works on a copy of the pointer list, so the bad comparers cannot disturb the list
    // that holds the pictures.
    QList<TSVO_LayerPic*> items = pics.List();
    StableSortItems<TSVO_LayerPic>(items, comparer);
    ASSERT_EQ(items.size(), 200);
    for (TSVO_LayerPic* p : all) EXPECT_TRUE(items.contains(p));
  }
}

TEST(LayerPics, RecalcElevationShiftsAndClipsAtZero) {
  {
    TSVO_LayerPics pics;
    pics.Insert(Layer(0, 1.5));
    // A shift of 0 must do nothing at all, not even put an empty filler picture in front.
    pics.RecalcElevation(0);
    ASSERT_EQ(pics.Count(), 1);
    EXPECT_EQ(pics.At(0)->LG, 1.5);
  }
  {
    TSVO_LayerPics pics;
    pics.Insert(Layer(0, 1.5));
    pics.At(0)->AddSubPic(Component(50));
    // Moving down by 3 leaves 0 to 3 uncovered. A picture that is not drawn fills this stretch, so
    // the sequence still starts at 0 and the real layer moves to index 1.
    pics.RecalcElevation(3);
    ASSERT_EQ(pics.Count(), 2);
    EXPECT_EQ(pics.At(0)->DrawType, svoldt_nodraw);
    EXPECT_EQ(pics.At(0)->HG, 0);
    EXPECT_EQ(pics.At(0)->LG, 3);
    EXPECT_EQ(pics.At(1)->HG, 3);
    EXPECT_EQ(pics.At(1)->LG, 4.5);
    EXPECT_EQ(pics.At(1)->SubPics->At(0)->LG, 3);  // components move with their layer
  }
  {
    TSVO_LayerPics pics;
    pics.Insert(Layer(0, 1.5));
    pics.Insert(Layer(1.5, 4));
    // Moving up by 2 turns 0..1.5 into -2..-0.5 and 1.5..4 into -0.5..2. The first lies wholly
    // above 0, so it collapses to 0..0 and is marked as not drawn but stays in the list, which
    // keeps the indexes valid. The second only has its upper end cut.
    pics.RecalcElevation(-2);
    ASSERT_EQ(pics.Count(), 2);
    EXPECT_EQ(pics.At(0)->DrawType, svoldt_nodraw);
    EXPECT_EQ(pics.At(0)->HG, 0);
    EXPECT_EQ(pics.At(0)->LG, 0);
    EXPECT_EQ(pics.At(1)->DrawType, svoldt_mainlayer);
    EXPECT_EQ(pics.At(1)->HG, 0);
    EXPECT_EQ(pics.At(1)->LG, 2);
  }
}

TEST(LayerPics, AssignPropertiesCopiesSettingsNotPictures) {
  TSVO_LayerPics source;
  source.SignLevel = 4;
  source.BSDrawTrc = dlogst_nen;
  source.AutoRange = false;
  source.MaxInterCount = 5;
  source.Insert(Layer(0, 1));
  TSVO_LayerPics copy;
  // Only the settings may cross over. If the picture pointers were copied too, two lists would
  // hold the same layer.
  copy.AssignProperties(source);
  EXPECT_EQ(copy.SignLevel, 4);
  EXPECT_EQ(copy.BSDrawTrc, dlogst_nen);
  EXPECT_FALSE(copy.AutoRange);
  EXPECT_EQ(copy.MaxInterCount, 5);
  EXPECT_EQ(copy.Count(), 0);
}

TEST(TextPics, SubLayerTextsSortBySortDepthAndKeepItOnElevation) {
  TSVO_SubLayerTexts texts;
  std::vector<TSVO_SubLayerText*> made;
  // Insert keeps the list sorted without a separate call: 1.0 moves to the front and the two texts
  // at 3.0 stay in the order they came.
  for (double d : {3.0, 1.0, 3.0}) {
    made.push_back(new TSVO_SubLayerText(0.5, d, d, d));
    texts.Insert(made.back());
  }
  EXPECT_EQ(texts.At(0), made[1]);
  EXPECT_EQ(texts.At(1), made[0]);
  EXPECT_EQ(texts.At(2), made[2]);
  // The shift by 2 moves 0.5 to 2.5 and 1 to 3, but the sort depth stays at 1. Since all texts
  // move by the same amount, the old sort depths still describe the right order.
  texts.RecalcElevation(2);
  EXPECT_EQ(made[1]->HG, 2.5);
  EXPECT_EQ(made[1]->LG, 3.0);
  EXPECT_EQ(made[1]->BeiTiefe, 3.0);
  EXPECT_EQ(made[1]->SortTiefe, 1.0);
}

TEST(TextPics, LayerTextsSortStablyAndTellEmptiness) {
  TSVO_LayerTexts texts;
  EXPECT_TRUE(texts.IsEmptyText());
  auto* a = new TSVO_LayerText(2, nullptr);
  auto* b = new TSVO_LayerText(1, nullptr);
  auto* c = new TSVO_LayerText(2, nullptr);
  texts.Insert(a);
  texts.Insert(b);
  texts.Insert(c);
  // A null entry and texts without content count as empty, just like a list with no entries; one
  // filled text is enough to change the answer. The null entry sits at index 3 and is removed
  // again before the sort.
  texts.Add(nullptr);
  EXPECT_TRUE(texts.IsEmptyText());
  c->TheText = "x";
  EXPECT_FALSE(texts.IsEmptyText());
  texts.AtDelete(3);
  texts.SortUp();
  EXPECT_EQ(texts.At(0), b);
  EXPECT_EQ(texts.At(1), a);
  EXPECT_EQ(texts.At(2), c);

  // Many texts on few bottoms: each bottom's texts stay in insertion order.
  TSVO_LayerTexts many;
  // The bottoms run 0, 1, 2, 0, 1, 2 and so on, 20 texts for each. Every text holds its own
  // insertion number, so within one bottom the numbers must rise strictly: 0, 3, 6 for the first.
  for (int i = 0; i < 60; ++i) {
    auto* text = new TSVO_LayerText((i * 7) % 3, nullptr);
    text->TheText = QString::number(i);
    many.Insert(text);
  }
  many.SortUp();
  for (int i = 1; i < many.Count(); ++i) {
    const TSVO_LayerText* prev = many.At(i - 1);
    const TSVO_LayerText* cur = many.At(i);
    ASSERT_LE(prev->LG, cur->LG);
    if (prev->LG == cur->LG) { EXPECT_LT(prev->TheText.toInt(), cur->TheText.toInt()) << i; }
  }
}

TEST(DataSeqPics, GetByLGAndElevation) {
  TSVO_DataSeqPics pics;
  auto* first = new TSVO_DataSeqPic(0, 4, 1, true, "1", 0);
  auto* second = new TSVO_DataSeqPic(0, 4, 2, true, "2", 0);
  auto* third = new TSVO_DataSeqPic(4, 6, 3, true, "3", 0);
  pics.Insert(first);
  pics.Insert(second);
  pics.Insert(third);
  // Two pictures end at 4 and the one inserted first is returned. NaN equals nothing, not even
  // itself, so it finds no picture.
  EXPECT_EQ(pics.GetByLG(4), first);
  EXPECT_EQ(pics.GetByLG(5), nullptr);
  EXPECT_EQ(pics.GetByLG(std::numeric_limits<double>::quiet_NaN()), nullptr);
  // The first picture keeps its HG of 0 and grows to 6, so no gap opens at the surface as the
  // sequence moves down by 2; the later one moves as a whole from 4..6 to 6..8.
  pics.RecalcElevation(2);
  EXPECT_EQ(first->HG, 0);
  EXPECT_EQ(first->LG, 6);
  EXPECT_EQ(third->HG, 6);
  EXPECT_EQ(third->LG, 8);
  pics.RecalcElevation(0);
  EXPECT_EQ(third->LG, 8);

  bool ok = true;
  // The value 7 is marked as not valid, so the caller gets 0 and ok = false instead of the 7.
  // Setting a new value also makes the picture valid again, and ok is then written back to true.
  TSVO_DataSeqPic bad(0, 1, 7, false, "x", 0);
  EXPECT_EQ(bad.GetCalulationValue(ok), 0);
  EXPECT_FALSE(ok);
  bad.SetNewValue(3);
  EXPECT_EQ(bad.GetCalulationValue(ok), 3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(pics.RangeInfo.AfterRangeDepth, 1.7E38);
  EXPECT_EQ(pics.RangeInfo.BeforeBegPicture, -1);
}

TEST(GWaterPics, FindSecondGW) {
  {  // a fallen level connects with the type 1 level of its record above it
    // The pictures are inserted out of order and sorted by depth: 1.0, 3.0, 5.0. The shallowest
    // belongs to record 2 and must be passed over, although its type would fit.
    TSVO_GWaterPics pics;
    TSVO_GWaterPic* fallen = Water(5.0, 2, 1);
    TSVO_GWaterPic* level = Water(3.0, 1, 1);
    pics.Insert(fallen);
    pics.Insert(Water(1.0, 1, 2));
    pics.Insert(level);
    EXPECT_EQ(pics.FindSecondGW(fallen), level);
  }
  {  // the shallowest picture of the record above is of type 10: none
    // The neighbour at 3.0 is of type 1 and would be accepted by the fallback tested further down.
    // The null result shows that the fallback is not tried once the record has another picture.
    TSVO_GWaterPics pics;
    TSVO_GWaterPic* fallen = Water(5.0, 2, 1);
    pics.Insert(fallen);
    pics.Insert(Water(3.0, 1, 1));
    pics.Insert(Water(1.0, 10, 1));
    EXPECT_EQ(pics.FindSecondGW(fallen), nullptr);
  }
  {  // seeped away: the first other picture of the record, of any type
    // The partner lies deeper than the seeped picture, 4.0 against 2.0, so for type 7 the search
    // is not limited to what is above.
    TSVO_GWaterPics pics;
    TSVO_GWaterPic* seeped = Water(2.0, 7, 1);
    TSVO_GWaterPic* strike = Water(4.0, 10, 1);
    pics.Insert(seeped);
    pics.Insert(strike);
    pics.Insert(Water(1.0, 1, 3));
    EXPECT_EQ(pics.FindSecondGW(seeped), strike);
  }
  {  // no other picture of the record: the type 1 neighbour above, whatever its record
    TSVO_GWaterPics pics;
    TSVO_GWaterPic* fallen = Water(5.0, 2, 1);
    TSVO_GWaterPic* neighbour = Water(4.0, 1, 9);
    pics.Insert(fallen);
    pics.Insert(neighbour);
    EXPECT_EQ(pics.FindSecondGW(fallen), neighbour);
    // Changing the type in place leaves depth and order as they were, so only the type can explain
    // the lost match.
    neighbour->GWType = 4;
    EXPECT_EQ(pics.FindSecondGW(fallen), nullptr);
  }
  {  // equal depths keep insertion order
    TSVO_GWaterPics pics;
    TSVO_GWaterPic* a = Water(2.0, 1, 1);
    TSVO_GWaterPic* b = Water(2.0, 3, 1);
    pics.Insert(a);
    pics.Insert(b);
    EXPECT_EQ(pics.At(0), a);
    EXPECT_EQ(pics.At(1), b);
  }
}

TEST(WellPics, ExtentsLengthsAndOrder) {
  TSVO_DrawWellElements well;
  ASSERT_TRUE(well.WellGraphicOptions);
  ASSERT_TRUE(well.WellTextOptions);
  // Clear sets MaxDepth to a huge negative number, so the first section added replaces it,
  // whatever its depth.
  well.Clear();
  EXPECT_EQ(well.MaxDepth, -1.7E38);
  well.AddBoreholeSection(new TSVO_BackFillPic(0.5, 12, 300, TDrawSign{}, -1));
  // The section starts at 0.5, yet MinDepth stays 0: it only follows sections that begin above the
  // surface, such as the one at -1 below.
  EXPECT_EQ(well.MinDepth, 0);
  EXPECT_EQ(well.MaxDepth, 12);
  well.AddBoreholeSection(new TSVO_BackFillPic(-1, 3, 200, TDrawSign{}, -1));
  EXPECT_EQ(well.MinDepth, -1);

  // The two depths are passed with the deeper one first, and LG still ends up as the larger, 10.
  TSVO_WellPic casing(1, 10, 8, 100, 0, 0, TDrawSign{}, 1, 1, 0, 0);
  EXPECT_EQ(casing.LG, 10);

  TSVO_WellPics pics;
  pics.Insert(new TSVO_WellPic(2, 1, 4, 100, 0, 0, TDrawSign{}, 1, 1, 0, 0));
  pics.Insert(new TSVO_WellPic(2, 6, 9, 100, 0, 0, TDrawSign{}, 1, 1, 0, 0));
  // The length runs from the first start to the last end, 9 - 1 = 8, so the gap between 4 and 6
  // counts; adding the two pieces would give 6. A number with no pipes gives 0.
  EXPECT_EQ(pics.GetRohrFolgenLen(2), 8);
  EXPECT_EQ(pics.GetRohrFolgenLen(3), 0);

  TSVO_WellPics sameTop;
  TSVO_WellPic* narrow = new TSVO_WellPic(1, 2, 5, 80, 0, 0, TDrawSign{}, 1, 1, 0, 0);
  TSVO_WellPic* wide = new TSVO_WellPic(1, 2, 5, 120, 0, 0, TDrawSign{}, 1, 1, 0, 0);
  sameTop.Insert(narrow);
  sameTop.Insert(wide);
  // With equal depths the wider pipe comes first, even though it was inserted second.
  EXPECT_EQ(sameTop.At(0), wide);

  well.DepthTexts.Add(5);
  well.DepthTexts.Add(5);
  well.DepthTexts.Add(2);
  // A depth already in the list is not added again. The list stays in the order of adding until
  // FinishDepthTexts sorts it, after which 2 stands in front of 5.
  EXPECT_EQ(well.DepthTexts.size(), 2);
  well.FinishDepthTexts();
  EXPECT_TRUE(well.HasWellDesignElements);
  EXPECT_EQ(well.DepthTexts.first(), 2);
}

TEST(WellPics, RecalcElevationClipsAtZero) {
  TSVO_DrawWellElements well;
  well.Clear();
  well.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(3, 0, -1, -1, "Pipe", false, 0));
  well.AddBoreholeSection(new TSVO_BackFillPic(2, 8, 300, TDrawSign{}, -1));
  well.AddBoreholeSection(new TSVO_BackFillPic(0, 4, 300, TDrawSign{}, -1));
  well.CasingElements.Insert(TSVO_WellPic::CreateGW(1, 4.5, 200));
  well.DepthTexts.Add(4);
  well.DepthTexts.Add(7);
  // Each element kind meets the same shift of -5. The label goes from 3 to -2, the sections from
  // 2..8 to -3..3 and from 0..4 to -5..-1. What crosses 0 is cut and still drawn; what ends above
  // 0 is kept in its list and marked as not drawn.
  well.RecalcElevation(-5);
  const TSVO_WellTextPic* label = well.ElementTexts.At(0);
  EXPECT_EQ(label->Teufe, 0);
  EXPECT_EQ(label->DrawElType, svowpdt_nodraw);
  EXPECT_EQ(well.BoreholeElements.At(0)->DepthFrom, 0);
  EXPECT_EQ(well.BoreholeElements.At(0)->DepthTo, 3);
  EXPECT_EQ(well.BoreholeElements.At(0)->DrawElType, svowpdt_draw);
  EXPECT_EQ(well.BoreholeElements.At(1)->DrawElType, svowpdt_nodraw);
  EXPECT_EQ(well.CasingElements.At(0)->DrawElType, svowpdt_nodraw);
  // A depth text that would land at -1 is replaced by a marker value and not removed, so the text
  // from 7 keeps index 1.
  EXPECT_EQ(well.DepthTexts.at(0), -9999.0);
  EXPECT_EQ(well.DepthTexts.at(1), 2);
  // The total depth moves along with the elements: 8 - 5 = 3.
  EXPECT_EQ(well.MaxDepth, 3);
}

TEST(WellPics, BackfillSectionsWidestFirstOrSplitAtTheBorehole) {
  {
    TSVO_DrawWellElements well;
    well.Clear();
    // This well has no borehole sections, so there is nothing to split at and the fillings keep
    // their own diameters.
    well.SetBackFillSections({new TSVO_BackFillPic(0, 2, 300, TDrawSign{}, -1),
                              new TSVO_BackFillPic(2, 4, 500, TDrawSign{}, -1)});
    ASSERT_EQ(well.BackFillElements.Count(), 2);
    EXPECT_EQ(well.BackFillElements.At(0)->Diameter, 500);
    EXPECT_EQ(well.BackFillElements.At(1)->Diameter, 300);
    EXPECT_EQ(well.MaxDepth, 4);
  }
  {
    TSVO_DrawWellElements well;
    well.Clear();
    // The borehole must be known before the fillings are set, because its sections supply the
    // widths and the depth at which a filling is split.
    well.AddBoreholeSection(new TSVO_BackFillPic(0, 3, 400, TDrawSign{}, -1));
    well.AddBoreholeSection(new TSVO_BackFillPic(3, 10, 250, TDrawSign{}, -1));
    well.SetBackFillSections({new TSVO_BackFillPic(5, 6, 0, TDrawSign{}, -1),
                              new TSVO_BackFillPic(1, 5, 0, TDrawSign{}, -1),
                              new TSVO_BackFillPic(11, 12, 0, TDrawSign{}, -1)});
    ASSERT_EQ(well.BackFillElements.Count(), 4);
    struct Portion {
      double from, to, width;
    };
    // The filling 1..5 crosses the change of width at 3 and becomes two pieces; 5..6 lies wholly
    // in the narrow section. 11..12 is below the borehole and still gets a width, 400. The result
    // is ordered by depth, although 5..6 was passed first.
    const std::vector<Portion> expected = {{1, 3, 400}, {3, 5, 250}, {5, 6, 250}, {11, 12, 400}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(well.BackFillElements.At(i)->DepthFrom, expected[i].from) << i;
      EXPECT_EQ(well.BackFillElements.At(i)->DepthTo, expected[i].to) << i;
      EXPECT_EQ(well.BackFillElements.At(i)->Diameter, expected[i].width) << i;
    }
    // Fillings count towards the total depth too: the borehole ends at 10, the deepest filling at
    // 12.
    EXPECT_EQ(well.MaxDepth, 12);
  }
}

TEST(SymbolAndSamplePics, SortByBottomAndMoveBothDepths) {
  TQOG_SymbolLogPictures symbols;
  auto* deep = new TQOG_SymbolLogPicture(2, 6);
  auto* shallow = new TQOG_SymbolLogPicture(0, 2);
  symbols.Insert(deep);
  symbols.Insert(shallow);
  EXPECT_EQ(symbols.At(0), shallow);
  symbols.RecalcElevation(1);
  EXPECT_EQ(deep->PictureTop, 3);
  EXPECT_EQ(deep->PictureBottom, 7);

  TSVO_SamplePics samples;
  auto* s1 = new TSVO_SamplePic(1, 5, TDrawSign{}, 0, 1, "A", "", 0);
  auto* s2 = new TSVO_SamplePic(0, 2, TDrawSign{}, 0, 1, "B", "", 0);
  samples.Insert(s1);
  samples.Insert(s2);
  EXPECT_EQ(samples.At(0), s2);
  // The argument acts as a factor on both depths, not as an angle or an offset: 1 and 5 become 2
  // and 10.
  samples.RecalcBoreholeAngle(2);
  EXPECT_EQ(s1->HG, 2);
  EXPECT_EQ(s1->LG, 10);
}

}  // namespace SV_GraphicPics
