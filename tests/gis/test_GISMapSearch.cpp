// The search of a map over its vector layers.
#include <gtest/gtest.h>

#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/TG_EGIS_MapSearchQuery.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"
#include "tests/gis/GISTestShapes.h"

namespace {

// The one attribute value fills the single KIND field that AddLayer gives each layer.
TGISShape Point(qint64 uid, double x, double y, const QString& kind) { return TestPoint(uid, x, y, {kind}); }

// The two layers hold three wells and two pits between them. Uids 1 and 2 occur in both, so a
// selection has to be checked per layer and not by uid alone.
class GISMapSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGISClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Map = TGClass_EGIS_Map::CreateRoot();
    Search = Map->MapSearchQuery();  // the map's own search
    // Counts the reports so that a test can tell one per search from one per matching layer.
    Map->OnMapSelectionChanged = [this] { ++Reported; };
    First = AddLayer("First", {Point(1, 0, 0, "well"), Point(2, 10, 10, "pit"), Point(3, 20, 5, "well")});
    Second = AddLayer("Second", {Point(1, 100, 100, "well"), Point(2, 50, 50, "pit")});
    Map->SetGISView(&Viewer);
    Viewer.SetViewSize(200, 200);
    Viewer.FullExtentView();
  }
  TGClass_EGIS_LayerElementarVector* AddLayer(const QString& name, QList<TGISShape> shapes) {
    auto* layer = AddTestLayer<TGClass_EGIS_LayerElementarVector>(*Map, name, {{"KIND"}}, std::move(shapes));
    // The extent is set by hand and is wider than the points of First, which reach only 20 by 10.
    layer->AsVectorLayer()->Extent = {0, 0, 100, 100};
    Viewer.Add(layer->TatukLayer());
    return layer;
  }
  QList<qint64> Selected(TGClass_EGIS_LayerElementarVector* layer) {
    QList<qint64> uids;
    for (const TGISShape& s : layer->AsVectorLayer()->Shapes)
      if (s.IsSelected) uids.append(s.Uid);
    return uids;
  }
  // Declared before Map, so it is destroyed after it: the map keeps a pointer to this viewer from
  // SetGISView on.
  TGISViewer Viewer;
  TQuarloPtr<TGClass_EGIS_Map> Map;
  TGClass_EGIS_MapSearchQuery* Search = nullptr;
  int Reported = 0;
  TGClass_EGIS_LayerElementarVector* First = nullptr;
  TGClass_EGIS_LayerElementarVector* Second = nullptr;
};

TEST_F(GISMapSearch, EachMapOwnsItsSearchAndReportsTheSelectionOfASearch) {
  ASSERT_NE(Search, nullptr);
  EXPECT_EQ(Search->ParentMap, Map.get());
  EXPECT_EQ(Search->GIS(), &Viewer);
  TQuarloPtr<TGClass_EGIS_Map> other = TGClass_EGIS_Map::CreateRoot();
  ASSERT_NE(other->MapSearchQuery(), nullptr);
  EXPECT_NE(other->MapSearchQuery(), Search);
  EXPECT_EQ(other->MapSearchQuery()->ParentMap, other.get());
  Search->SetSearchCondition("KIND = 'pit'");
  Search->DoSearch(false);
  // Both layers contain a pit, yet the whole search counts as one change of selection.
  EXPECT_EQ(Reported, 1);
  EXPECT_EQ(Selected(Second), (QList<qint64>{2}));
}

TEST_F(GISMapSearch, AllMatchesInTwoLayersAreSelectedAndZoomedTo) {
  Search->SetSearchCondition("KIND = 'well'");
  Search->SetMoveToResults(true);
  QList<qint32> percents;
  // The callback stays set for the later searches of this test, so percents has to live as long as
  // they run.
  Search->OnStatusChanged = [&] { percents.append(Search->PercentageDone); };
  Search->DoSearch(false);
  EXPECT_EQ(Selected(First), (QList<qint64>{1, 3}));
  EXPECT_EQ(Selected(Second), (QList<qint64>{1}));
  EXPECT_EQ(Search->ResultCount, 3);
  EXPECT_EQ(Search->ResultText, "Matches 3");
  // The box around the three matches (0, 0), (20, 5) and (100, 100).
  EXPECT_EQ(Search->ResultExtent, (TGIS_Extent{0, 0, 100, 100}));
  // Progress is counted per layer, one value per match: uids 1 and 3 of 3 in First give 33 and
  // 100, then uid 1 of 2 in Second gives 50.
  EXPECT_EQ(percents, (QList<qint32>{33, 100, 50}));

  const TGIS_Extent before = Viewer.VisibleExtent();
  Search->SetSearchCondition("KIND = 'none'");
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText, "Matches 0");
  EXPECT_EQ(Search->ResultCount, 0);
  // Moving to the results is still switched on, but without a match there is nowhere to go and the
  // view stays. The earlier selection is dropped all the same.
  EXPECT_EQ(Viewer.VisibleExtent(), before);
  EXPECT_TRUE(Selected(First).isEmpty());

  // A layer whose shapes all have identifier 0 reports nothing and divides by no zero.
  auto* zero = AddLayer("Zero", {Point(0, 1, 1, "well")});
  (void)zero;
  Search->SetSearchCondition("KIND = 'well'");
  Search->DoSearch(false);
  // The three wells from before and the one in the new layer.
  EXPECT_EQ(Search->ResultCount, 4);
}

// In this mode each DoSearch steps to the next match. The text shows position and total, while
// ResultCount holds the total from the first step on.
TEST_F(GISMapSearch, SuccessiveSearchCountsAndStartsOverAfterAChange) {
  Search->SetSearchMode(msm_SelectSuccessively);
  Search->SetSearchCondition("KIND = 'well'");
  QStringList texts;
  for (int i = 0; i < 3; ++i) {
    Search->DoSearch(false);
    texts.append(Search->ResultText);
  }
  EXPECT_EQ(texts, (QStringList{"Matches 1 / 3", "Matches 2 / 3", "Matches 3 / 3"}));
  EXPECT_EQ(Search->ResultCount, 3);
  Search->SetSearchCondition("KIND = 'pit'");
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText, "Matches 1 / 2");
  // Each setter starts over, also with the value it had; so does the property itself changed
  // as the property frame writes it.
  Search->SetSearchExtentType(Search->SearchExtentType());
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText, "Matches 1 / 2");
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText, "Matches 2 / 2");
  Search->SetSearchMode(msm_SelectSuccessively);
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText, "Matches 1 / 2");
  // Writes the property by number, past the setter. The total going from 2 to 3 shows that the new
  // condition is in use.
  Search->SetPVString(3, QStringLiteral("KIND = 'well'"));
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText, "Matches 1 / 3");
}

TEST_F(GISMapSearch, HidingScopesEveryVectorLayerAndChecksNameFieldThenLayer) {
  Search->ClearSearchLayerList();
  EXPECT_FALSE(First->UseForSearch());
  Search->AddSearchLayerByName("Second");
  EXPECT_TRUE(Second->UseForSearch());
  EXPECT_EQ(ErrorOf([&] { Search->AddSearchLayerByName("Third"); }), 8131);
  Search->SetSearchMode(msm_HideNotMatching);
  EXPECT_FALSE(Search->MoveToResultPossible());
  Search->SetSearchCondition("KIND = 'pit'");
  Search->DoSearch(false);
  // Hiding counts no matches, and -1 keeps that apart from a search that found 0.
  EXPECT_EQ(Search->ResultCount, -1);
  EXPECT_EQ(First->ScopeCondition(), "KIND = 'pit'") << "also the layers out of the search";
  // Shapes[0] is a well and gets hidden, Shapes[1] is a pit and stays visible.
  EXPECT_TRUE(First->AsVectorLayer()->Shapes[0].IsHidden);
  EXPECT_FALSE(First->AsVectorLayer()->Shapes[1].IsHidden);

  // KIND exists in First and DEPTH does not, so the check gets past the layer name and the first
  // field before it fails.
  Search->AddRequiredLayer("First", QStringList{"KIND", "DEPTH"});
  try {
    Search->DoSearch(true);
    // Reached only if DoSearch did not throw.
    FAIL();
  } catch (const EQuarloError& e) {
    const QString text = e.Message();
    EXPECT_TRUE(text.contains("The following map query can not be executed: KIND = 'pit'")) << text.toStdString();
    EXPECT_TRUE(text.contains("The field DEPTH could not be found in the layer First.")) << text.toStdString();
  }
  // The lookup ignores case. Both layers have the field, and the one added first is returned.
  EXPECT_EQ(Search->GetLayerByFieldName("kind"), First);
}

}  // namespace
