// The document's part in its cross-sections and site plans, with a section and a site plan
// that answer as told.
#include <QCoreApplication>

#include "DocumentTestSupport.h"
#include "graphics/documents/TG_GraphicQVConfig.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/pages/TG_WorldPoints3D.h"
#include "graphics/primitives/TG_SignOutLine.h"

using namespace doctest;

namespace {

// Every answer comes from a plain field, so a test sets the field and then calls the document. The
// counters Finished, Prepared, BrokenOff and LegendsBroken record the calls that came back. As it
// stands, the section is not started, needs no finishing and has a 2100 x 2970 page.
struct TSectionDouble : IQuarloSection {
  QList<qint32> Layers;
  bool Started = false, MustFinish = false, FinishResult = true, Page = true, Projection = false, Points = true;
  qint32 Objects = 0, Width = 2100, Height = 2970, Finished = 0, Prepared = 0, BrokenOff = 0, LegendsBroken = 0;
  QHash<qint32, QString> Scenes;
  TG_Quarlo* Legend = nullptr;
  QList<qint32> GetLayerNumbers() override { return Layers; }
  bool IsLayerOfSection(qint32 L) override { return Layers.contains(L); }
  bool WorkStarted() override { return Started; }
  // Clears Started as well, so WorkStarted answers false once the objects are broken off.
  void BreakOffObjects() override {
    ++BrokenOff;
    Started = false;
  }
  bool MustShowFinishSectionDialog() override { return MustFinish; }
  // Runs the dialog if one was passed, but drops both its answer and the link flag. The return
  // value is FinishResult alone, so a test can make a section refuse even though the dialog
  // agreed.
  bool FinishSection(const TSectionFinishDialog& D) override {
    ++Finished;
    bool link = false;
    if (D) D(true, link);
    return FinishResult;
  }
  qint32 SchnittBrgC() override { return Objects; }
  // Name is written only when the Id is known. The scene name test relies on this: a miss has to
  // leave the caller's text as it was.
  bool FindSectionSceneName(quint8, qint32 Id, QString& Name) override {
    if (!Scenes.contains(Id)) return false;
    Name = Scenes.value(Id);
    return true;
  }
  bool KonfigurePage() override { return Page; }
  bool KonfigureProjection() override { return Projection; }
  qint32 SchnittLCMM() override { return Width; }
  qint32 SchnittHCMM() override { return Height; }
  double MaxElevation() override { return 123; }
  void PrepareProjectionParams(TGClass_ProjectionParams*, double) override { ++Prepared; }
  bool HasSectionPoints() override { return Points; }
  // Ignores the world coordinates and lays the points out by index: three points become (0,0),
  // (100,50) and (200,100). It returns false for fewer than two points, since a single point makes
  // no line.
  bool LoadTin(const TGClass_WorldPoints3D& P, TGClass_ProjectionParams*, TGClass_PolyPoints* R) override {
    for (int i = 0; i < P.PointCount(); ++i) R->AddSimplePoint(i * 100, i * 50);
    return P.PointCount() > 1;
  }
  // Plain identity of the pointer. With Legend left at null, no existing legend belongs to the
  // section.
  bool OwnsLegendScene(TG_Quarlo* L) override { return L == Legend; }
  void BreakOffLegendScene(TG_Quarlo*) override { ++LegendsBroken; }
};

// A plan with fixed geometry; only the name and the object count vary. The page tests derive their
// numbers from here: position 100/200 and size 1000 x 1800.
struct TPlanDouble : IQuarloSitePlan {
  QString Name;
  qint32 ObjectsCount = 0;
  QList<qint32> GetLayerNumbers() override { return {}; }
  bool WorkStarted() override { return false; }
  void BreakOffObjects() override {}
  qint32 SitePlanObjectCount() override { return ObjectsCount; }
  QString SitePlanName() override { return Name; }
  double MapScale() override { return 500; }
  qint32 XPosition() override { return 100; }
  qint32 YPosition() override { return 200; }
  bool KonfigurePage() override { return true; }
  bool KonfigureProjection() override { return true; }
  qint32 PlanLCMM() override { return 1000; }
  qint32 PlanHCMM() override { return 1800; }
  double FinalMinR() override { return 3500000; }
  double FinalMaxH() override { return 5800000; }
  double FinalMinH() override { return 5790000; }
  double FitStepWide() override { return 250; }
};

class GraphicSections : public DocumentTest {
 protected:
  // The base setup has to come first because everything below works on its graphic. The new layer
  // is marked as a section-object layer, as the lookups by layer number are tested against it.
  void SetUp() override {
    DocumentTest::SetUp();
    graphic->SetMsgWinHandle(&receiver);
    L = graphic->LAYER_Define(0, QStringLiteral("Section"), -1);
    graphic->GetGraphicLayers()->GetLayers()->ByNumber(L)->SetSectionObjectLayer(true);
    graphic->GetGraphicLayers()->GetLayers()->CreateVisTab();
    section.Layers = {L, 250};  // 250 does not exist
    // The doubles stand in for the document's own (empty) sections and plans.
    for (int n : {8, 9, 13, 14}) graphic->FreeObject(n);
    graphic->SECTION_ConnectSections();
    graphic->SITEPLAN_ConnectPlans();
    // Set after the connect calls, so whatever they store there, the tests find the double as
    // master.
    graphic->MasterSection = &section;
  }
  // The document keeps only the address of the section and of the receiver, so both are fixture
  // members and live through the whole test body.
  TSectionDouble section;
  TGraphicMessageRecorder receiver;
  qint32 L = 0;
};

// The name goes in as the number's text and comes back replaced only if some section knows the
// scene. Scene 12 is known to the sub-section alone and 11 to the master alone, so each hit proves
// that its own source was asked.
TEST_F(GraphicSections, SceneNamesFromTheMasterThenTheSubSections) {
  TSectionDouble sub;
  sub.Scenes.insert(12, QStringLiteral("Scene B"));
  section.Scenes.insert(11, QStringLiteral("Scene A"));
  graphic->SubSectionList = {&sub};
  QString name = QStringLiteral("12");
  graphic->SECTION_FindSceneNameOfLayer(quint8(L), 12, name);
  EXPECT_EQ(name, QStringLiteral("Scene B"));
  name = QStringLiteral("11");
  graphic->SECTION_FindSceneNameOfLayer(quint8(L), 11, name);
  EXPECT_EQ(name, QStringLiteral("Scene A"));
  name = QStringLiteral("99");
  graphic->SECTION_FindSceneNameOfLayer(quint8(L), 99, name);  // unknown: the name stays
  EXPECT_EQ(name, QStringLiteral("99"));
  name = QStringLiteral("11");
  graphic->SECTION_FindSceneNameOfLayer(quint8(L + 1), 11, name);  // no section-object layer
  EXPECT_EQ(name, QStringLiteral("11"));
  EXPECT_EQ(graphic->SECTION_GetSectionOfLayer(L), &section);
  EXPECT_EQ(graphic->SECTION_GetSectionOfLayer(L + 1), nullptr);
}

TEST_F(GraphicSections, VisibilityPostsOnlyAChange) {
  TGClass_Layer* layer = graphic->GetGraphicLayers()->GetLayers()->ByNumber(L);
  const bool visible = layer->GetVisible();
  // Drops the messages posted so far, so that the next Take shows only those of the call under
  // test.
  receiver.Take();
  graphic->SECTION_SetVisibility(&section, visible);  // unchanged; layer 77 skipped
  EXPECT_TRUE(receiver.Take().isEmpty());
  EXPECT_FALSE(graphic->IsBadGraph);
  graphic->SECTION_SetVisibility(&section, !visible);
  EXPECT_EQ(layer->GetVisible(), !visible);
  // One message for the whole call, although the section lists two layers.
  EXPECT_EQ(receiver.Take(), QStringList{QStringLiteral("16/1")});
  EXPECT_TRUE(graphic->IsBadGraph);
  // Arranged and broken off with the missing layer skipped.
  graphic->SECTION_Arange(&section, true);
  // Two effects are expected: the layer loses its section-object mark, and the section is told
  // exactly once to break off its own objects.
  graphic->SECTION_BreakOff(&section);
  EXPECT_FALSE(layer->GetSectionObjectLayer());
  EXPECT_EQ(section.BrokenOff, 1);
}

// The return value of SECTION_FitPageSize says whether the page size changed. It does not say
// whether the projection was prepared, which the second case shows: false is returned, yet
// Prepared is 1.
TEST_F(GraphicSections, PageFittingAndProjection) {
  section.Width = 100001;
  EXPECT_FALSE(graphic->SECTION_FitPageSize());  // larger than any sheet
  EXPECT_EQ(graphic->GetPageSizeX(), 2100);
  section.Width = graphic->GetPageSizeX();
  section.Height = graphic->GetPageSizeY();
  section.Projection = true;
  receiver.Take();
  EXPECT_FALSE(graphic->SECTION_FitPageSize());  // already that size
  EXPECT_EQ(section.Prepared, 1);                // but the projection follows
  EXPECT_TRUE(receiver.Take().isEmpty());
  // Width and height swapped, upright to landscape: now the size really differs, so the call
  // returns true and posts its message.
  section.Width = 2970;
  section.Height = 2100;
  EXPECT_TRUE(graphic->SECTION_FitPageSize());
  EXPECT_EQ(graphic->GetPageSizeX(), 2970);
  EXPECT_TRUE(receiver.Take().contains(QStringLiteral("34/0")));
  // A section that has no size yet (nothing laid out) leaves the page as it is.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{2970, 0}, std::pair{0, 2100}}) {
    // The three pairs are both sides zero, only the height zero and only the width zero, so either
    // zero alone must be enough to keep the 2970 x 2100 page.
    section.Width = w;
    section.Height = h;
    EXPECT_FALSE(graphic->SECTION_FitPageSize()) << w << " x " << h;
    EXPECT_EQ(graphic->GetPageSizeX(), 2970);
    EXPECT_EQ(graphic->GetPageSizeY(), 2100);
  }
  section.Page = false;
  EXPECT_FALSE(graphic->SECTION_FitPageSize());
  // A site plan sets the projection itself.
  TPlanDouble plan;
  graphic->MasterPlan = &plan;
  EXPECT_TRUE(graphic->SITEPLAN_FitPageSize());
  // The sheet has to hold the plan's offset as well as its size: 100 + 1000 = 1100 wide and 200 +
  // 1800 = 2000 high.
  EXPECT_EQ(graphic->GetPageSizeX(), 1100);
  EXPECT_EQ(graphic->GetPageSizeY(), 2000);
  TGClass_ProjectionParams* p = graphic->GetGraphicPage()->GetProjectionParams();
  EXPECT_EQ(p->PaperPosX(), 100);
  // The upper edge, FinalMaxH, times 100: 5800000 becomes 580000000. It pairs with YDirectionDown
  // being false, as world heights grow upwards from the lower edge. The scale is divided by 100 in
  // turn, 500 giving 5.0.
  EXPECT_DOUBLE_EQ(p->WorldPosY(), 580000000.0);
  EXPECT_DOUBLE_EQ(p->ScaleY(), 5.0);
  EXPECT_FALSE(p->YDirectionDown());
  EXPECT_TRUE(p->UseProjection());
}

TEST_F(GraphicSections, FinishingAndRunning) {
  int calls = 0;
  // The comma expression counts the call and then returns true, so calls shows how often a dialog
  // was really run.
  const TSectionFinishDialog dialog = [&](bool, bool&) { return ++calls, true; };
  EXPECT_FALSE(graphic->SECTION_MustShowFinishDialog());
  EXPECT_TRUE(graphic->SECTION_Finish(dialog));
  // The double runs any dialog it is handed, so zero calls means that a master which needs no
  // finishing never received this one.
  EXPECT_EQ(calls, 0);
  TSectionDouble sub1, sub2;
  sub1.MustFinish = sub2.MustFinish = true;
  sub1.FinishResult = false;
  // The order in the list matters: sub1 refuses and stands first, so sub2 must not be reached.
  graphic->SubSectionList = {&sub1, &sub2};
  EXPECT_TRUE(graphic->SECTION_MustShowFinishDialog());
  EXPECT_FALSE(graphic->SECTION_Finish(dialog));
  EXPECT_EQ(sub1.Finished, 1);
  EXPECT_EQ(sub2.Finished, 0);  // stopped at the first refusal
  EXPECT_FALSE(graphic->SECTION_Running());
  // The master has not started, so one started sub-section is enough to make the document count as
  // running.
  sub2.Started = true;
  EXPECT_TRUE(graphic->SECTION_Running());
  EXPECT_FALSE(graphic->SECTION_HasSubSectionObjects());
  sub2.Objects = 1;
  EXPECT_TRUE(graphic->SECTION_HasSubSectionObjects());
}

// Three blocks, one line. [Other] has two points, enough for LoadTin, but is no LAYER_ block;
// LAYER_2 is one but has a single point, which LoadTin refuses. Only LAYER_1 with its three points
// becomes a polyline, hence the count of 1.
TEST_F(GraphicSections, HorizonLinesFromLayerSections) {
  const QString data = QStringLiteral(
      "[Other]\n1 2 3\n4 5 6\n[LAYER_1]\n0 0 10\n10 0 9\n20 0 8\n[LAYER_2]\n0 0 5\n");
  auto sign0 = TGClass_SignOutLine::CreateRoot();
  auto sign1 = TGClass_SignOutLine::CreateRoot();
  // Entries are matched by the position of the block in the text, not by the number in its name:
  // LAYER_1 is the second block, so it takes the entry at index 1.
  QList<TSectionLayerInfo> infos{{QStringLiteral("other"), sign0.get()}, {QStringLiteral("Horizon 1"), sign1.get()}};
  EXPECT_EQ(graphic->SECTION_LoadLayers(data, &infos), 1);
  ASSERT_EQ(Tree()->ElementCount(), 1);
  auto* poly = dynamic_cast<TGClass_DrawPolyLine*>(Tree()->Element(0));
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->GetBasic()->ElementName(), QStringLiteral("Horizon 1"));  // the entry at LAYER_1's place
  EXPECT_EQ(poly->PolyPoints()->PointCount(), 3);
  // A section without points loads nothing, even from data that gave a line a moment ago.
  section.Points = false;
  EXPECT_EQ(graphic->SECTION_LoadLayers(data, nullptr), 0);
}

TEST_F(GraphicSections, TheSitePlanScaleReachesTheQuickViewSelectorOnly) {
  TPlanDouble plan;
  receiver.Take();
  // No selector: nothing is posted.
  graphic->SITEPLAN_SetQVScale(&plan);
  EXPECT_FALSE(receiver.Take().contains(QStringLiteral("26/10")));
  TGClass_QVConfigs* live = graphic->GetQVConfig()->GetGraphicQVClasses()->QVConfigs();
  ASSERT_NE(live, nullptr);
  // The selector is added to the live configuration, the one SITEPLAN_SetQVScale looks in; the
  // same call as above now has a receiver for its values.
  auto* scale = QuarloDynCast<TGClass_QVC_SiteplanScale>(live->AddClassToCollection(TGClass_QVC_SiteplanScale::StaticClass()));
  ASSERT_NE(scale, nullptr);
  graphic->SITEPLAN_SetQVScale(&plan);
  EXPECT_EQ(scale->MapScale(), 500);
  EXPECT_EQ(scale->MinX(), 3500000);
  // The minimum comes from FinalMinH, 5790000, and not from FinalMaxH, which is the edge the page
  // projection uses.
  EXPECT_EQ(scale->MinY(), 5790000);
  EXPECT_EQ(scale->StartStep, 250);
  EXPECT_EQ(receiver.Take(), QStringList{QStringLiteral("26/10")});
}

TEST_F(GraphicSections, SitePlanNamesAndLegends) {
  TPlanDouble a, b, empty;
  a.Name = QStringLiteral("Plan A");
  b.Name = QStringLiteral("Plan B");
  graphic->MasterPlan = &a;
  // The unnamed plan stands before Plan B to show that an empty name is skipped without ending the
  // list. The master's name comes first.
  graphic->SubPlanList = {&empty, &b};
  QStringList names;
  graphic->SITEPLAN_GetNames(names);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Plan A"), QStringLiteral("Plan B")}));
  // Names are compared without regard to case.
  EXPECT_EQ(graphic->SITEPLAN_GetByName(QStringLiteral("plan a")), &a);
  EXPECT_EQ(graphic->SITEPLAN_GetByName(QStringLiteral("Plan C")), nullptr);
  EXPECT_FALSE(graphic->SITEPLAN_HasSubSitePlanObjects());
  b.ObjectsCount = 2;
  EXPECT_TRUE(graphic->SITEPLAN_HasSubSitePlanObjects());
  // A legend of a section scene is the section's to break off.
  TGClass_DocElement* legend = Add(0, 0, 100, 100, QLOT_DrawGraphicLegend);
  section.Legend = legend;
  // False means that the document removed nothing itself: the section was told once, and the
  // element is still in the tree.
  EXPECT_FALSE(graphic->LEGEND_BreakOff(legend));
  EXPECT_EQ(section.LegendsBroken, 1);
  EXPECT_EQ(Tree()->ElementCount(), 1);
  // Any other legend element is written out and removed, with its undo step.
  section.Legend = nullptr;
  // Needed before the break-off so that an undo step can be recorded; the last line reads its
  // name. After the break-off the legend pointer must not be used again, as the element has left
  // the tree.
  graphic->PrepareBackFunction();
  EXPECT_TRUE(graphic->LEGEND_BreakOff(legend));
  EXPECT_EQ(Tree()->ElementCount(), 0);
  EXPECT_EQ(graphic->BackSteps->TheSteps.back()->StepName, QStringLiteral("Break up legend"));
}

}  // namespace
