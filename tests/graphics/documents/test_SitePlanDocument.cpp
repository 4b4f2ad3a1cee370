// The document's site plans (children 9 and 14, made when needed and handed to its
// site-plan operations), the collection's tree order, the quick-view handler rules, and
// the quick-view groups with their children and sort ids.
#include <gtest/gtest.h>

#include <algorithm>

#include "DocumentTestSupport.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "graphics/documents/TG_LayoutListCollections.h"
#include "graphics/documents/TG_QVC_Groups.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "graphics/sections/TG_SitePlan.h"
#include "objectmodel/Quarlo.Clipboard.h"

namespace doctest {
namespace {

// Checks how a document's site plans, their collection and the quick view work together on the
// document that the fixture base provides as graphic. A plan is fetched or made through the Need
// calls, then changed, and the result is read back from the plan, the collection or a reloaded
// copy. For the quick view, a plan must first be switched on for the layout overview before it
// takes a scale config; values then run from plan to config on preparing and back on a property
// change. The group tests compare child classes and sort ids, which partly depend on the global
// configuration.
class SitePlanDocument : public DocumentTest {};

TEST_F(SitePlanDocument, PlansAreMadeWhenNeededAndHandedToTheDocument) {
  // A new document has its (empty) plans; asking for them changes nothing stored.
  ASSERT_NE(graphic->GetMasterSitePlan(), nullptr);
  ASSERT_NE(graphic->GetSubSiteplans(), nullptr);
  // The stored bytes serve as a snapshot: if a Need call replaced or altered an existing plan, the
  // second save would differ from this one.
  const QByteArray before = graphic->SaveQuarloClassToBytes();
  EXPECT_EQ(graphic->MasterSitePlanNeed(), graphic->GetMasterSitePlan());
  EXPECT_EQ(graphic->SubSiteplansNeed(), graphic->GetSubSiteplans());
  EXPECT_EQ(graphic->SaveQuarloClassToBytes(), before);
  TGClass_SitePlan* master = graphic->MasterSitePlanNeed();
  ASSERT_NE(master, nullptr);
  // A repeated call must return the same object, since callers keep the pointer and edit the plan
  // through it.
  EXPECT_EQ(graphic->MasterSitePlanNeed(), master);
  TGClass_Siteplans* subs = graphic->SubSiteplansNeed();
  TGClass_SitePlan* a = AddItemOf<TGClass_SitePlan>(subs);
  TGClass_SitePlan* b = AddItemOf<TGClass_SitePlan>(subs);
  a->SetSitePlanName(QStringLiteral("North"));
  // Only b gets an object; a stays empty, so the checks below depend on b alone.
  AddItemOf<TGClass_SitePlanObject>(b->Objects());
  EXPECT_TRUE(graphic->SITEPLAN_HasSubSitePlanObjects());
  ASSERT_NE(graphic->MasterPlan, nullptr);
  // Two entries, a and b: the master plan is held apart in MasterPlan and is not counted here.
  EXPECT_EQ(graphic->SubPlanList.size(), 2);
  // The lookup ignores case: "north" finds the plan named "North", the first one added.
  EXPECT_EQ(graphic->SITEPLAN_GetByName(QStringLiteral("north")), graphic->SubPlanList[0]);
  EXPECT_TRUE(master->IsMasterSitePlan());
  EXPECT_FALSE(a->IsMasterSitePlan());
  EXPECT_FALSE(a->AllowPreparePage());
  EXPECT_FALSE(master->AllowPreparePage()) << "a further plan has objects";

  // The tree shows the master plan first (sort id 1), then the collection's plans.
  const QList<TGClass_SitePlan*> shown = subs->ShownPlans();
  // Three shown plans from two collection items, because the master is put in front. An index into
  // this list is therefore one higher than the collection's own: a is shown[1] but Plan(0).
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0], master);
  EXPECT_EQ(master->SortID, 1);
  EXPECT_EQ(a->SortID, 2);
  EXPECT_EQ(b->SortID, 3);
  // The master is listed with the others but is no item of this collection, so it cannot be
  // deleted from here.
  EXPECT_FALSE(subs->EnableDeleteCollectionItem(master));
  EXPECT_TRUE(subs->EnableDeleteCollectionItem(a));

  // Stored and read back: the plans come back as their classes.
  const QByteArray bytes = graphic->SaveQuarloClassToBytes();
  // Loading into a fresh root makes sure that what is checked next comes from the bytes and not
  // from the document above.
  auto loaded = TGClass_Graphic::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_NE(loaded->GetMasterSitePlan(), nullptr);
  ASSERT_NE(loaded->GetSubSiteplans(), nullptr);
  EXPECT_EQ(loaded->GetSubSiteplans()->Plan(0)->SitePlanName(), QStringLiteral("North"));
  EXPECT_EQ(loaded->GetSubSiteplans()->Plan(1)->Objects()->Count(), 1);
  EXPECT_TRUE(loaded->SITEPLAN_HasSubSitePlanObjects());
  // The test adds no scenes itself; the master plan has its four without that, and they must still
  // be four after loading.
  EXPECT_EQ(loaded->GetMasterSitePlan()->Scenes()->Count(), 4);
}

TEST_F(SitePlanDocument, OnlyTheMasterPlanOfTheOverviewHandlesTheQuickViewScale) {
  TGClass_SitePlan* master = graphic->MasterSitePlanNeed();
  TGClass_SitePlan* sub = AddItemOf<TGClass_SitePlan>(graphic->SubSiteplansNeed());
  auto scale = TGClass_QVC_SiteplanScale::CreateRoot();
  auto other = TGClass_QVC_Layers::CreateRoot();
  EXPECT_EQ(master->QView_IAmQVClassHandler(scale.get()), nullptr) << "not used in the layout overview";
  // Both plans get the same setting, so the different answers below can only come from one being
  // the master.
  master->SetUseInLayoutOverview(true);
  sub->SetUseInLayoutOverview(true);
  EXPECT_EQ(master->QView_IAmQVClassHandler(scale.get()), master);
  EXPECT_EQ(master->QView_IAmQVClassHandler(other.get()), nullptr);
  EXPECT_EQ(sub->QView_IAmQVClassHandler(scale.get()), nullptr) << "a further plan never handles it";
  // A config the plan does not handle is turned down with false rather than filled.
  EXPECT_FALSE(master->QView_PrepareConfigClass(other.get()));
  master->Params()->SetMapScale(5000);
  ASSERT_TRUE(master->QView_PrepareConfigClass(scale.get()));
  EXPECT_EQ(scale->MapScale(), 5000);
  // A refused scale changes nothing.
  scale->SetMapScale(0);
  // The config holds 0 here, so the plan must keep its 5000; the same call with 2000 in the config
  // is taken over.
  master->QView_DoPropChange(scale.get(), 244);
  EXPECT_EQ(master->Params()->MapScale(), 5000);
  scale->SetMapScale(2000);
  master->QView_DoPropChange(scale.get(), 244);
  EXPECT_EQ(master->Params()->MapScale(), 2000);
  EXPECT_TRUE(master->Params()->QVScaleSetting);
  // Change 244 left QVScaleSetting on; 245 ends that state.
  master->QView_DoPropChange(scale.get(), 245);
  EXPECT_FALSE(master->Params()->QVScaleSetting);
}

// The document's quick view reaches the master plan when no element handles the scale:
// the live config is kept, filled from the plan, and its change applied by the plan
// without marking the document for a new calculation.
TEST_F(SitePlanDocument, TheDocumentsQuickViewScaleGoesToTheMasterPlan) {
  AddItemOf<TGClass_GraphicQVClass>(graphic->GetQVConfig()->GetGraphicQVClasses())
      ->SetQVClassID(1076);  // TGClass_QVC_SiteplanScale
  // The class is now listed in the configuration, but a refresh yields a live config only if
  // something handles it.
  graphic->QView_RefreshClasses();
  EXPECT_EQ(graphic->QView_FindLiveConfig(TGClass_QVC_SiteplanScale::StaticClass()), nullptr) << "no plan, no handler";
  TGClass_SitePlan* master = graphic->MasterSitePlanNeed();
  master->SetUseInLayoutOverview(true);
  master->Params()->SetMapScale(5000);
  master->Params()->FitStepWide = 250;
  // Refreshed again once the plan is switched on and its values are set, so that the live config
  // is built with 5000 and 250.
  graphic->QView_RefreshClasses();
  // The cast fits because the lookup asks for exactly this class; a null result passes through it
  // and is caught by the assertion.
  auto* scale = static_cast<TGClass_QVC_SiteplanScale*>(
      graphic->QView_FindLiveConfig(TGClass_QVC_SiteplanScale::StaticClass()));
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(graphic->QView_GetQVClassHandler(scale), master);
  EXPECT_EQ(scale->MapScale(), 5000) << "prepared by the plan";
  EXPECT_EQ(scale->StartStep, 250) << "with the plan's fit step for the start spinner";
  scale->SetMapScale(2000);
  graphic->IsBadGraph = false;
  graphic->QView_DoPropChange(scale, 244);
  EXPECT_EQ(master->Params()->MapScale(), 2000);
  EXPECT_FALSE(graphic->IsBadGraph);
  scale->SetMapScale(1000);
  // Run once with the flag off and once with it on: the change must neither set nor clear it.
  graphic->IsBadGraph = true;
  graphic->QView_DoPropChange(scale, 244);
  EXPECT_EQ(master->Params()->MapScale(), 1000);
  EXPECT_TRUE(graphic->IsBadGraph);
}

TEST_F(SitePlanDocument, CollectionOutsideAGraphicShowsNothing) {
  auto subs = TGClass_Siteplans::CreateRoot();
  // The collection does hold a plan, so the empty list comes from the absent graphic and not from
  // an empty collection.
  AddItemOf<TGClass_SitePlan>(subs.get());
  EXPECT_TRUE(subs->ShownPlans().isEmpty());
  TCollectionOptions o;
  subs->GetCollectionClassInfo(o);
  EXPECT_EQ(o.PropsMsg, 293);
  EXPECT_EQ(o.CollectionClass, TGClass_SitePlan::StaticClass());
  auto refs = TGClass_LayoutReferenceLists::CreateRoot();
  // The options are reused and still name the site plan class, so the next check also shows that
  // this call overwrites it.
  refs->GetCollectionClassInfo(o);
  EXPECT_EQ(o.CollectionClass, TGClass_LayoutReferenceList::StaticClass());
  EXPECT_EQ(o.HintRes, 0);
  EXPECT_EQ(TGClass_LayoutLists::CreateRoot()->ItemCount(), 0);
}

// Each group's children in number order: class and sort id.
TEST_F(SitePlanDocument, QuickViewGroupsDeclareTheirChildrenWithSortIDs) {
  // One expected group. Children stand in child number order, and each pair gives class name and
  // sort id, which need not follow that order: the second time series child sorts fourth.
  struct Row {
    TQuarloPtr<TG_Quarlo> Group;
    const char* Name;
    QList<std::pair<const char*, qint32>> Children;
  };
  Row rows[] = {
      {TGClass_QVC_Layout::CreateRoot(), "Layout", {{"TGClass_QVC_Layers", 1}}},
      {TGClass_QVC_Scales::CreateRoot(),
       "Scales",
       {{"TGClass_QVC_ScaleParamsVerScale", 1}, {"TGClass_QVC_ScaleParamsHorScale", 2},
        {"TGClass_QVC_MFrameStartElevation", 3}}},
      {TGClass_QVC_Texts::CreateRoot(), "Labeling", {{"TGClass_QVC_TextSelElement", 1}, {"TGClass_QVC_PrintPageStartNumber", 2}}},
      {TGClass_QVC_Reports::CreateRoot(), "Reports", {{"TGClass_QVC_ListComparison", 1}, {"TGClass_QVC_MesProgram", 2}}},
      {TGClass_QVC_TimeLines::CreateRoot(),
       "Time series",
       {{"TGClass_QVC_TimeLineStartRelative", 1},
        {"TGClass_QVC_TimeLineLeftAxisParam", 4},
        {"TGClass_QVC_TimeLineRightAxisParam", 6},
        {"TGClass_QVC_TimeLineAxisRange", 2},
        {"TGClass_QVC_TimeLine_Wizzard", TGClass_QVC_TimeLines::WizzardSortID()},
        {"TGClass_QVC_TimeLineYAxisScaleLeft", 5},
        {"TGClass_QVC_TimeLineYAxisScaleRight", 7},
        {"TGClass_QVC_TimeLineTimeAxisScale", 3}}},
      {TGClass_QVC_SchoellerChart::CreateRoot(), "Schoeller diagram", {{"TGClass_QVC_YAxisRange", 1}, {"TGClass_QVC_YAxisScale", 2}}},
      {TGClass_QVC_Selections::CreateRoot(), "Selection", {{"TGClass_QVC_SelectionSelElement", 1}}},
      {TGClass_QVC_EGIS::CreateRoot(), "Map", {{"TGClass_QVC_MapRotation", 1}}},
  };
  for (Row& r : rows) {
    EXPECT_EQ(r.Group->GetUserClassName(), QString::fromLatin1(r.Name));
    for (int i = 0; i < r.Children.size(); ++i) {
      // Child numbers start at 1 while the list starts at 0, so i = 4 in the time series row is
      // child 5, the assistant.
      TG_Quarlo* c = r.Group->GetChildObject(i + 1);
      ASSERT_NE(c, nullptr) << r.Name << " " << i + 1;
      EXPECT_EQ(c->ClassType()->ClassName(), QString::fromLatin1(r.Children[i].first)) << r.Name;
      EXPECT_EQ(c->SortID, r.Children[i].second) << r.Name << " " << r.Children[i].first;
    }
  }
  EXPECT_EQ(TGClass_QVC_TimeLines::WizzardSortID(), 0) << "no core configuration: the switch is off";
  TTG_ClipboardInfo info;
  // Row 1 is the scales group.
  rows[1].Group->GetClipboardInfo(nullptr, info);
  EXPECT_EQ(info.ClassChangeMsg, 0);
}

// The time-line assistant sorts eighth in a new group while the core configuration has
// its customer switch on, and 0 (not shown in order) with the switch off.
TEST_F(SitePlanDocument, TheTimeLineAssistantSortsEighthWithItsCustomerSwitch) {
  InitQuarloConfig(QString());
  // The configuration is global. Releasing it in a destructor also covers a failed ASSERT, which
  // returns early; otherwise it would stay for later tests, and the check for sort id 0 without a
  // configuration relies on there being none.
  struct TDone {
    ~TDone() { DoneQuarloConfig(); }
  } done;
  TGClass_QuarloConfigSpecialFunctions* special = QuarloConfig()->ConfigSpecialFunctions();
  ASSERT_NE(special, nullptr);
  for (const auto& [on, sortID] : {std::pair{true, 8}, std::pair{false, 0}}) {
    special->SetCustomerSwitch(cs_CustomerI, on);
    // The group is created anew in each pass, after the switch is set, so its children get their
    // sort ids under that setting.
    TQuarloPtr<TGClass_QVC_TimeLines> group = TGClass_QVC_TimeLines::CreateRoot();
    TG_Quarlo* assistant = group->GetChildObject(5);
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->ClassType()->ClassName(), QStringLiteral("TGClass_QVC_TimeLine_Wizzard"));
    EXPECT_EQ(assistant->SortID, sortID) << "switch " << on;
    QList<qint32> others;
    // Child 5, the assistant, is left out. In child order the rest give 1, 4, 6, 2, 5, 7, 3, hence
    // the sorting before the comparison.
    for (int i : {1, 2, 3, 4, 6, 7, 8}) others << group->GetChildObject(i)->SortID;
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (QList<qint32>{1, 2, 3, 4, 5, 6, 7})) << "the elements sort 1 to 7";
  }
}

TEST_F(SitePlanDocument, SitePlanGroupShowsTheCoordinatesOnlyWithTheGeothermalFunction) {
  auto alone = TGClass_QVC_Siteplan::CreateRoot();
  ASSERT_NE(alone->GetQVC_SiteplanScale(), nullptr);
  ASSERT_NE(alone->GetQVC_Coordinates(), nullptr);
  // Both children exist, as asserted above; ShownChildren only leaves the coordinates out.
  EXPECT_EQ(alone->ShownChildren(), QList<TG_Quarlo*>{alone->GetQVC_SiteplanScale()}) << "outside a graphic";
  TGClass_QVC_Siteplan* inside = AddItemOf<TGClass_QVC_Siteplan>(graphic.get());
  EXPECT_EQ(inside->ShownChildren().size(), 1) << "without the geothermal function";
  graphic->GetGraphicExtConfig()->GraphicExtParameters()->SetValue(QStringLiteral("SpecialFunction"),
                                                                   QStringLiteral("RAZUZUDIZODUDA"));
  // The same group object now shows two children where it showed one before, so the list must
  // follow the current parameter and not be kept from an earlier call.
  EXPECT_EQ(inside->ShownChildren(), (QList<TG_Quarlo*>{inside->GetQVC_SiteplanScale(), inside->GetQVC_Coordinates()}));
  EXPECT_EQ(inside->GetUserClassName(), QStringLiteral("Site plan"));
  EXPECT_EQ(inside->HelpClassID(), -1) << "its help sets nothing";
}

}  // namespace
}  // namespace doctest
