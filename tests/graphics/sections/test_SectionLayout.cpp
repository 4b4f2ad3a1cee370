// The layout of a cross-section in a document double: one object frame per positioned
// object holding one element per applying scene, the borehole log placed at the object's
// paper x (shifted in borehole mode), the ruler and the scale across all objects, the frames
// of a layer made one, the absolute cut of the elevations and of the frames' depth range.
#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <string>

#include "../../objects/ObjectFixture.h"
#include "SectionTestSupport.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "base/FormatSettings.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "objects/ObjectClasses.h"
#include "support/TestSupport.h"

namespace {

using namespace sectiontest;

class SectionLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSectionTestClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    graphic = TGClass_SectionTestGraphic::CreateRoot();
    section = graphic->Section();
    auto prj = TGClass_ProjectParams::CreateRoot();
    prj->SetPrjID(QStringLiteral("PRJ001"));
    section->ProjectList()->CheckAddProjectParams(prj.get());
    section->SectionScenes()->FreeAll();
    log = section->AddSectionScene(QStringLiteral("Log"), QLOT_DrawLog, ssot_user);
    ruler = section->AddSectionScene(QStringLiteral("Ruler"), QLOT_DrawSectionObjectInfo, ssot_user);
    scale = section->AddSectionScene(QStringLiteral("Scale"), QLOT_DrawSectionHorScale, ssot_user);
  }
  TGClass_SectionObject* Add(qint16 loc, double x, double elevation) {
    TGClass_SectionObject* o = section->SectionObjects()->AddObject();
    o->SetProjectID(QStringLiteral("PRJ001"));
    o->SetLocationID(loc);
    o->SetLongName(QStringLiteral("B%1").arg(loc));
    o->SetXCoord(x), o->SetYCoord(0);
    section->CalcObjectCoordinates(o);
    o->SetPositionType(spt_direct);
    section->SetFullSceneUsing();
    section->SectionPoints()->AddPoint(x, 0, 0, 0, o->ProjectID(), loc);
    section->Elevations[loc] = elevation;
    return o;
  }
  template <class T>
  T* Element(TGClass_SectionObject* o, TGClass_SectionScene* s) {
    auto* frame = QuarloDynCast<TGClass_SectionTestFrame>(o->ObjectFrame);
    return frame ? QuarloDynCast<T>(frame->Members()->FindByName(s->SceneObjectType(), s->SceneElementNameIdent()))
                 : nullptr;
  }
  TQuarloPtr<TGClass_SectionTestGraphic> graphic;
  TGClass_SectionUnderTest* section = nullptr;
  TGClass_SectionScene *log = nullptr, *ruler = nullptr, *scale = nullptr;
};

TEST_F(SectionLayout, FramesColumnsAndTheSectionWideElements) {
  TGClass_SectionObject* a = Add(1, 0, 100);
  TGClass_SectionObject* b = Add(2, 100, 90);
  section->SectionStart();
  ASSERT_NE(a->ObjectFrame, nullptr);
  EXPECT_NE(a->GraphicLayerID(), b->GraphicLayerID());
  EXPECT_EQ(graphic->Layers.value(a->GraphicLayerID()), QStringLiteral("Cross-section: B1"));

  // 1:1000: 100 m are 1000 paper units from XPosition 500.
  EXPECT_EQ(a->PapX, 500);
  EXPECT_EQ(b->PapX, 1500);
  auto* logA = Element<TGClass_DrawLog>(a, log);
  ASSERT_NE(logA, nullptr);
  EXPECT_FALSE(logA->IsTable());
  EXPECT_EQ(logA->GetBasic()->XPos(), 500 - (logA->GetBasic()->BasePX() + logA->TRCBSWide / 2))
      << "borehole mode: left by BasePX and half the borehole";
  // Only the rightmost object carries the section-wide elements.
  EXPECT_EQ(Element<TGClass_DrawSectionHorScale>(a, scale), nullptr);
  auto* bar = Element<TGClass_DrawSectionHorScale>(b, scale);
  auto* band = Element<TGClass_DrawSectionObjectInfo>(b, ruler);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(bar->GetBasic()->XPos(), 300);
  EXPECT_EQ(bar->GetBasic()->XRight(), 1700);
  EXPECT_EQ(bar->SectionHorScale()->SectionHorScalePosition()->SectionHorScale(), 1000);
  EXPECT_EQ(band->GetBasic()->XPos(), 300);
  ASSERT_EQ(band->Texts()->Count(), 2);
  EXPECT_EQ(band->Texts()->Text(1)->ObjectPosition(), 1500);

  // A change in the scene's parameters reaches the element; a code of no concern does not.
  auto* sceneScale = QuarloDynCast<TGClass_SectionHorScale>(scale->SceneObject());
  sceneScale->SectionHorScaleGraphic()->SetDivisions(4);
  section->SectionPropChange(sceneScale->SectionHorScaleGraphic(), 205, nullptr);
  EXPECT_EQ(bar->SectionHorScale()->SectionHorScaleGraphic()->Divisions(), 2);
  section->SectionPropChange(sceneScale->SectionHorScaleGraphic(), 202, nullptr);
  EXPECT_EQ(bar->SectionHorScale()->SectionHorScaleGraphic()->Divisions(), 4);
  EXPECT_EQ(bar->SectionHorScale()->SectionHorScalePosition()->SectionHorScale(), 1000) << "set again by the section";
}

// A data-sequence scene has its parameters, its kind and picture, its four parts in the tree,
// and each object's frame gets a data-sequence element for it.
TEST_F(SectionLayout, ADataSequenceSceneBuildsADataSequenceElementInEveryFrame) {
  TGClass_SectionScene* sequence =
      section->AddSectionScene(QStringLiteral("Sequence"), QLOT_DrawDataSequence, ssot_user);
  ASSERT_NE(sequence->SceneObject(), nullptr);
  EXPECT_TRUE(sequence->SceneObject()->InheritsFrom(TGClass_DataSeq::StaticClass()));
  EXPECT_EQ(sequence->SceneObjectType(), QLOT_DrawDataSequence);
  EXPECT_EQ(sequence->GetImageIndex(), 57);
  EXPECT_FALSE(sequence->RequiresObjectLink()) << "no measurement serie";
  TGClass_SectionObject* a = Add(1, 0, 100);
  section->SectionStart();
  EXPECT_NE(Element<TGClass_DrawDataSequence>(a, sequence), nullptr);
}

// A change of a chart's or a data sequence's scene that is no change of its data reaches
// every object's element without taking the series the element has loaded; a change of the
// data (203) and a change of the parts' make-up copy the whole parameter object.
TEST_F(SectionLayout, SceneSettingsReachChartsAndSequencesThatKeepTheirLoadedSeries) {
  TGClass_SectionScene* chartScene = section->AddSectionScene(QStringLiteral("Chart"), QLOT_DrawQXChart, ssot_user);
  TGClass_SectionScene* sequenceScene =
      section->AddSectionScene(QStringLiteral("Sequence"), QLOT_DrawDataSequence, ssot_user);
  auto* chartParams = QuarloDynCast<TGClass_QXChartParams>(chartScene->SceneObject());
  auto* sequenceParams = QuarloDynCast<TGClass_DataSeq>(sequenceScene->SceneObject());
  ASSERT_NE(chartParams, nullptr);
  ASSERT_NE(sequenceParams, nullptr);
  chartParams->Series()->AddSerie(QStringLiteral("first"));
  ASSERT_EQ(sequenceParams->Serien()->SerieCount(), 1) << "a new data sequence has its first serie";
  TGClass_SectionObject* a = Add(1, 0, 100);
  section->SectionStart();
  auto* chart = Element<TGClass_DrawQXChart>(a, chartScene);
  auto* sequence = Element<TGClass_DrawDataSequence>(a, sequenceScene);
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(sequence, nullptr);
  ASSERT_EQ(chart->QXChartParams()->Series()->Series().size(), 1);
  ASSERT_EQ(sequence->Series()->SerieCount(), 1);
  // The data the elements loaded.
  const auto chartPoints = [&] { return chart->QXChartParams()->Series()->Series().value(0)->Pictures()->RecordCount(); };
  const auto sequenceObjects = [&] { return sequence->Series()->Serie(0)->SeriesData()->ObjectData.Count(); };
  chart->QXChartParams()->Series()->Series().value(0)->Pictures()->AppendRecord();
  sequence->Series()->Serie(0)->SeriesData()->AddObjectData(QStringLiteral("PRJ001000001"), 100);

  struct {
    const char* What;
    std::function<TG_Quarlo*()> Edit;
    qint32 Code;
    std::function<bool()> Arrived;
    bool Kept;
  } cases[] = {
      {"a chart setting", [&] { chartParams->ChartTemplate()->SetBackGroundOpaque(true); return chartParams->ChartTemplate(); },
       202, [&] { return chart->QXChartParams()->ChartTemplate()->BackGroundOpaque(); }, true},
      {"a sequence's axis",
       [&] { sequenceParams->TiefenAchse()->Skala()->SetStep(5); return sequenceParams->TiefenAchse()->Skala(); }, 202,
       [&] { return sequence->SOParams()->TiefenAchse()->Skala()->Step() == 5; }, true},
      {"a redraw setting", [&] { chartParams->QXChart()->SetChartType(qxtXY); return chartParams->QXChart(); }, 201,
       [&] { return chart->QXChart()->ChartType() == qxtXY; }, true},
      {"a text of the chart design",
       [&] {
         chartParams->ChartDesign()->UserTexts()->AddClassToCollection(TGClass_UserText::StaticClass());
         return chartParams->ChartDesign()->UserTexts();
       },
       201, [&] { return chart->QXChartParams()->ChartDesign()->UserTexts()->Texts().size() == 1; }, true},
      {"a legend line of a series",
       [&] {
         chartParams->Series()->Series().value(0)->LegendMacros()->AddLabel(QStringLiteral("legend"));
         return chartParams->ChartTemplate();
       },
       202, [&] { return chart->QXChartParams()->Series()->Series().value(0)->LegendMacros()->Labels().size() == 1; },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const bool chartCase = std::string(c.What) != "a sequence's axis";
    if (chartCase && chartPoints() == 0) chart->QXChartParams()->Series()->Series().value(0)->Pictures()->AppendRecord();
    section->SectionPropChange(c.Edit(), c.Code, nullptr);
    EXPECT_TRUE(c.Arrived());
    if (chartCase)
      EXPECT_EQ(chartPoints(), c.Kept ? 1 : 0);
    else
      EXPECT_EQ(sequenceObjects(), 1);
  }
  // A change of the data: the whole parameters, and the element loads its series anew.
  sequenceParams->Serien()->AddSerie();
  section->SectionPropChange(sequenceParams->Serien(), 203, nullptr);
  EXPECT_EQ(sequence->Series()->SerieCount(), 2);
}

// The column width edited in the log's scene widens every object's log round its axis.
TEST_F(SectionLayout, AnEditedLogWidthReachesTheLogsOfTheObjects) {
  TGClass_SectionObject* a = Add(1, 0, 100);
  section->SectionStart();
  auto* logA = Element<TGClass_DrawLog>(a, log);
  ASSERT_NE(logA, nullptr);
  const qint32 width = logA->TRCBSWide, base = logA->GetBasic()->BasePX();
  TGClass_LogLayers* layers = QuarloDynCast<TGClass_Log>(log->SceneObject())->LogGraphic()->LogLayers();
  layers->SetLogWidthAuto(false);
  layers->SetLogWidth(qint16(width + 7));
  section->SectionPropChange(layers, 210, nullptr);
  EXPECT_EQ(logA->TRCBSWide, width + 7);
  EXPECT_EQ(logA->GetBasic()->BasePX(), base + 4);
  EXPECT_EQ(logA->GetBasic()->XPos(), 500 - (logA->GetBasic()->BasePX() + logA->TRCBSWide / 2));
}

// A new column width edited in the log scene's layers reaches the drawn log, which widens
// to the left around its borehole.
TEST_F(SectionLayout, ANewLogWidthOfTheSceneWidensTheDrawnLog) {
  TGClass_SectionObject* a = Add(1, 0, 100);
  section->SectionStart();
  auto* drawn = Element<TGClass_DrawLog>(a, log);
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(drawn->TRCBSWide, 100);
  auto* sceneLog = QuarloDynCast<TGClass_Log>(log->SceneObject());
  ASSERT_NE(sceneLog, nullptr);
  TGClass_LogLayers* layers = sceneLog->LogGraphic()->LogLayers();
  layers->SetLogWidthAuto(false);
  layers->SetLogWidth(160);
  section->SectionPropChange(layers, 210, nullptr);
  EXPECT_EQ(drawn->Layers()->LogWidth(), 160) << "the scene's layers copied";
  EXPECT_EQ(drawn->TRCBSWide, 160) << "the drawn log takes the new width";
}

// Each build of a frame checks the frame's scale field; a frame whose elements changed gives
// its members their parameters anew, one left as it was does not.
TEST_F(SectionLayout, AChangedFrameGivesItsMembersTheirParametersAnew) {
  TGClass_SectionObject* a = Add(1, 0, 100);
  TGClass_SectionObject* b = Add(2, 100, 90);
  section->SectionStart();
  auto* fa = QuarloDynCast<TGClass_SectionTestFrame>(a->ObjectFrame);
  auto* fb = QuarloDynCast<TGClass_SectionTestFrame>(b->ObjectFrame);
  ASSERT_NE(fa, nullptr);
  ASSERT_NE(fb, nullptr);
  EXPECT_EQ(fa->ParamsGiven, 1);
  EXPECT_EQ(fb->ParamsGiven, 1);
  const qint32 checks = fa->ScaleChecks;
  EXPECT_GE(checks, 1);
  section->CheckSectionObjects(socfl_DimensionChanged);
  EXPECT_EQ(fa->ParamsGiven, 1) << "nothing changed";
  EXPECT_EQ(fa->ScaleChecks, checks + 1);
  section->CheckSectionObjects(socfl_RecalcAllObjects);
  EXPECT_EQ(fa->ParamsGiven, 2);
  EXPECT_EQ(fb->ParamsGiven, 2);
}

// A variable text hangs from the column top only when its font is top-aligned and upright:
// a rotated top-aligned one ends at the top, any other stands below the column (PapYWide).
TEST_F(SectionLayout, VariableTextsBelowOrAboveTheColumnByTheirFont) {
  TGClass_SectionScene* name = section->AddSectionScene(QStringLiteral("Name"), QLOT_DrawVarText, ssot_user);
  name->SetOffsetY(-40);
  auto* font = QuarloDynCast<TGClass_TextOut>(name->SceneObject()) ? QuarloDynCast<TGClass_TextOut>(name->SceneObject())->Font()
                                                                     : nullptr;
  ASSERT_NE(font, nullptr);
  TGClass_SectionObject* a = Add(1, 0, 100);
  struct {
    const char* What;
    quint16 Align, Angle;
    int Where;  // 0 from the top, 1 ending at the top, 2 below the column
  } cases[] = {{"top, upright", 0, 0, 0}, {"bottom, upright", 8, 0, 2}, {"top, rotated", 0, 900, 1},
               {"bottom, rotated", 8, 900, 2}};
  section->SectionStart();
  auto* text = Element<TGClass_DrawVarText>(a, name);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->Font(), nullptr);
  for (const auto& c : cases) {
    // The column's own text takes the font; the section is laid out again.
    text->Font()->SetTextAlign(c.Align);
    text->Font()->SetFontAngle(c.Angle);
    section->CalculateSection();
    const TGClass_GraphicBasic* b = text->GetBasic();
    const qint32 top = a->PapY - 40;
    const qint32 want = c.Where == 0 ? top : c.Where == 1 ? top - b->YWide() : top + a->PapYWide;
    EXPECT_EQ(b->YPos(), want) << c.What;
    EXPECT_EQ(text->ExtR.Top, want) << c.What << ": the extent follows";
  }
}

TEST_F(SectionLayout, ObjectsAtOnePaperXAndASingleObject) {
  TGClass_SectionScene* legend = section->AddSectionScene(QStringLiteral("Legend"), QLOT_DrawGraphicLegend, ssot_user);
  TGClass_SectionObject* a = Add(1, 50, 100);
  section->SectionStart();
  // One object: the right-hand scenes show on it.
  auto* bar = Element<TGClass_DrawSectionHorScale>(a, scale);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetBasic()->XPos(), a->PapX - 200);
  EXPECT_EQ(bar->GetBasic()->XRight(), a->PapX + 10 + 200) << "the span of one paper x is 10";

  // A second object projected onto the first one's point: both at one paper x.
  section->SectionPoints()->AddPoint(150, 0, 0, 0, QString(), -1);
  TGClass_SectionObject* b = section->SectionObjects()->AddObject();
  b->SetProjectID(QStringLiteral("PRJ001"));
  b->SetLocationID(2);
  b->SetXCoord(50), b->SetYCoord(30);
  section->CalcObjectCoordinates(b);
  section->Elevations[2] = 95;
  ASSERT_TRUE(section->CheckVerticalIntersection(b));
  section->SetFullSceneUsing();
  section->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_EQ(a->PapX, b->PapX);
  TGClass_SectionObject* right = section->SectionObjects()->Object(1);
  EXPECT_EQ(right->ObjectHorPosition, sohp_right);
  for (TGClass_SectionScene* s : {ruler, scale, legend}) {
    auto* e = Element<TGClass_GraphicElementar>(right, s);
    ASSERT_NE(e, nullptr) << s->SceneName().toStdString();
    EXPECT_EQ(e->GetBasic()->XPos(), a->PapX - 200) << s->SceneName().toStdString();
    EXPECT_EQ(e->GetBasic()->XRight(), a->PapX + 10 + 200) << s->SceneName().toStdString();
  }
}

TEST_F(SectionLayout, TwoFramesOnALayerBecomeOne) {
  TGClass_SectionObject* a = Add(1, 0, 100);
  TGClass_SectionObject* b = Add(2, 100, 100);
  section->SectionStart();
  const qint32 layer = a->GraphicLayerID();
  TGClass_GraphicElementar* other = b->ObjectFrame;
  ASSERT_NE(other, nullptr);
  graphic->SECTION_AddObjectFrame(layer);
  ASSERT_EQ(graphic->SECTION_ObjectFramesOnLayer(layer).size(), 2);
  const int made = graphic->FramesMade;
  const int loaded = graphic->ObjectsLoaded;
  section->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_EQ(graphic->SECTION_ObjectFramesOnLayer(layer).size(), 1);
  EXPECT_EQ(graphic->FramesMade, made + 1);
  EXPECT_EQ(graphic->ObjectsLoaded, loaded + 1) << "only the new frame loads its object";
  EXPECT_NE(Element<TGClass_DrawLog>(a, log), nullptr) << "the new frame is filled";
  EXPECT_EQ(b->ObjectFrame, other) << "the other layer keeps its frame";
  // Laid out again: every frame is found with its object, none made, nothing read again.
  section->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_EQ(graphic->FramesMade, made + 1);
  EXPECT_EQ(graphic->ObjectsLoaded, loaded + 1);
  // Scenes loaded: the frames are made new on each object's layer, one each.
  section->SectionObjectsChanged(socfl_ScenesLoaded);
  for (TGClass_SectionObject* o : {a, b}) {
    const QList<TGClass_GraphicElementar*> frames = graphic->SECTION_ObjectFramesOnLayer(o->GraphicLayerID());
    ASSERT_EQ(frames.size(), 1) << o->LongName().toStdString();
    EXPECT_EQ(o->ObjectFrame, frames.first()) << o->LongName().toStdString();
    EXPECT_NE(Element<TGClass_DrawLog>(o, log), nullptr) << o->LongName().toStdString();
  }
  EXPECT_EQ(graphic->FramesMade, made + 3);
}

TEST_F(SectionLayout, AbsoluteCutsOfElevationsAndDepthRanges) {
  TGClass_SectionObject* a = Add(1, 0, 100);
  Add(2, 100, 80);
  section->SectionParams()->SetCutAbsolute(true);
  section->SectionParams()->SetCutAbsoluteValue(120);
  section->SectionStart();
  EXPECT_NEAR(section->MinElevation, section->MaxElevation - 0.1, 1e-9) << "a cut above the highest top";

  // The frame's depth range: 100 - 120 = -20 lies below RangeFrom 0.
  auto* frame = QuarloDynCast<TGClass_SectionTestFrame>(a->ObjectFrame);
  ASSERT_NE(frame, nullptr);
  EXPECT_DOUBLE_EQ(frame->Scale->RangeTo(), 0.01);
  EXPECT_FALSE(frame->Scale->AutoRange());
  section->SectionParams()->SetCutAbsoluteValue(95);
  section->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_DOUBLE_EQ(frame->Scale->RangeTo(), 5);
  section->SectionParams()->SetCutAbsolute(false);
  section->SectionObjectsChanged(socfl_RecalcAllObjects);
  EXPECT_TRUE(frame->Scale->AutoRange());
}

TEST_F(SectionLayout, AnObjectThatCannotBeLoadedIsReported) {
  Add(1, 0, 100);
  graphic->FailLoad = true;
  try {
    section->SectionStart();
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 4300);
    EXPECT_TRUE(e.Errors().join(u'\n').contains(ResStr(2025).left(20))) << "the first error as detail: "
                                                                      << e.Errors().join(u'|').toStdString();
  }
}

// A graphic without a free layer number: the placed objects it finds no layer for get no
// frame (nothing on layer 0, the user's own, is touched) and one error names their number
// after the others are laid out.
TEST_F(SectionLayout, ObjectsWithoutAFreeLayerAreReportedAndLeaveLayerZeroAlone) {
  TGClass_SectionObject* a = Add(1, 0, 100);
  TGClass_SectionObject* b = Add(2, 100, 90);
  TGClass_SectionObject* c = Add(3, 200, 80);
  auto* own = AddItemOf<TGClass_SectionTestFrame>(graphic->Objects());
  own->GetBasic()->SetLayer(0);
  graphic->LastLayer = graphic->NextLayer;  // one number left
  try {
    section->SectionStart();
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_SectionNoFreeLayer);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("for 2 objects"))) << e.Message().toStdString();
  }
  EXPECT_NE(a->ObjectFrame, nullptr);
  EXPECT_GT(a->GraphicLayerID(), 0);
  for (TGClass_SectionObject* o : {b, c}) {
    EXPECT_EQ(o->ObjectFrame, nullptr);
    EXPECT_EQ(o->GraphicLayerID(), 0);
  }
  bool kept = false;
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(graphic->Objects())) kept = kept || e == own;
  EXPECT_TRUE(kept) << "layer 0 is never emptied";
  EXPECT_EQ(own->GetBasic()->Layer(), 0);
}

// A break-off keeps the columns in the frames as plain elements: the ruler, the scale, the
// legend and the ground line hand their drawing to the document's elements on the active
// layer and leave the frame, and a depth scale no longer follows the section's heights.
TEST_F(SectionLayout, ABreakOffDissolvesTheSectionWideElements) {
  section->AddSectionScene(QStringLiteral("Legend"), QLOT_DrawGraphicLegend, ssot_user);
  TGClass_SectionScene* depth = section->AddSectionScene(QStringLiteral("Depth"), QLOT_DrawDepthScale, ssot_user);
  auto* sceneDepth = QuarloDynCast<TGClass_DepthScale>(depth->SceneObject());
  ASSERT_NE(sceneDepth, nullptr);
  sceneDepth->Axis()->SetCrossSectionHeight(true);
  TGClass_SectionObject* a = Add(1, 0, 100);
  TGClass_SectionObject* b = Add(2, 100, 90);
  section->SectionStart();
  ASSERT_NE(Element<TGClass_DrawSectionObjectInfo>(b, ruler), nullptr);
  ASSERT_NE(Element<TGClass_DrawSectionHorScale>(b, scale), nullptr);
  auto* ds = Element<TGClass_DrawDepthScale>(a, depth);
  ASSERT_NE(ds, nullptr);
  ASSERT_TRUE(ds->DepthScale()->Axis()->CrossSectionHeight());
  // Scales that laid out (the double has no data for them) stay on a break-off.
  for (TGClass_SectionObject* o : {a, b}) Element<TGClass_DrawDepthScale>(o, depth)->CalcOK = true;
  graphic->Drawn.clear();
  graphic->ActLayer = 7;
  section->CheckSectionObjects(socfl_BreakOff);
  int depthScales = 0;
  for (TGClass_SectionObject* o : {a, b}) {
    auto* frame = QuarloDynCast<TGClass_SectionTestFrame>(o->ObjectFrame);
    ASSERT_NE(frame, nullptr);
    for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(frame->Members())) {
      const quint16 kind = e->GetBasic()->GetIdent();
      EXPECT_TRUE(kind != QLOT_DrawSectionObjectInfo && kind != QLOT_DrawSectionHorScale &&
                  kind != QLOT_DrawGraphicLegend && kind != QLOT_DrawPolyLine)
          << "kind " << kind << " stays in the frame";
      if (auto* kept = QuarloDynCast<TGClass_DrawDepthScale>(e)) {
        ++depthScales;
        EXPECT_FALSE(kept->DepthScale()->Axis()->CrossSectionHeight());
      }
    }
  }
  EXPECT_EQ(depthScales, 2) << "the depth scales stay";
  const QString drawn = graphic->Drawn.join(u'|');
  EXPECT_TRUE(drawn.contains(QStringLiteral("T "))) << "the ruler's texts are handed over: " << drawn.toStdString();
  EXPECT_TRUE(drawn.contains(QStringLiteral("R "))) << drawn.toStdString();
}

// Breaking off the legend scene: its element's drawing goes to the document's elements on
// the active layer as plain elements and the scene goes; a scene of another kind stays.
TEST_F(SectionLayout, ALegendSceneIsBrokenOffIntoPlainElements) {
  TGClass_SectionScene* legend = section->AddSectionScene(QStringLiteral("Legend"), QLOT_DrawGraphicLegend, ssot_user);
  TGClass_SectionObject* a = Add(1, 0, 100);
  section->SectionStart();
  ASSERT_NE(Element<TGClass_GraphicElementar>(a, legend), nullptr);
  const qint32 scenes = section->SectionScenes()->Count();
  section->BreakOffLegendScene(ruler);
  EXPECT_EQ(section->SectionScenes()->Count(), scenes) << "not a legend scene";
  EXPECT_TRUE(graphic->Drawn.isEmpty());

  graphic->ActLayer = 7;
  section->BreakOffLegendScene(legend);
  EXPECT_EQ(section->SectionScenes()->Count(), scenes - 1);
  EXPECT_FALSE(graphic->Drawn.isEmpty()) << "the legend's drawing is handed over";
  EXPECT_TRUE(graphic->Drawn.first().startsWith(QStringLiteral("R "))) << graphic->Drawn.join(u'|').toStdString();
  auto* frame = QuarloDynCast<TGClass_SectionTestFrame>(a->ObjectFrame);
  ASSERT_NE(frame, nullptr);
  for (TGClass_GraphicElementar* e : ItemsOf<TGClass_GraphicElementar>(frame->Members()))
    EXPECT_NE(e->GetBasic()->GetIdent(), QLOT_DrawGraphicLegend) << "the frame keeps no legend";
}

// The distance ruler expands its macro against each object's loaded data: the distances
// along the line are written in the system's number form (its decimal separator, no
// grouping, whatever the process locale says), so "@.2" reads them back in both languages.
TEST_F(SectionLayout, TheRulerWritesDistancesInTheSystemsNumberForm) {
  RegisterObjectClasses();
  TGClass_SectionObject* a = Add(1, 0, 100);
  TGClass_SectionObject* b = Add(2, 1234.5, 100);
  Add(3, 1300, 100);
  section->SectionStart();
  auto* band = Element<TGClass_DrawSectionObjectInfo>(section->SectionObjects()->Object(2), ruler);
  ASSERT_NE(band, nullptr);
  // Each frame holds its borehole, as the document's loading gives it.
  for (TGClass_SectionObject* o : ItemsOf<TGClass_SectionObject>(section->SectionObjects())) {
    auto* frame = QuarloDynCast<TGClass_SectionTestFrame>(o->ObjectFrame);
    ASSERT_NE(frame, nullptr);
    frame->Object->LoadedObject =
        objectfixture::MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID"}}}, QStringLiteral("PRJ001"),
                                  quint32(o->LocationID()))
            .release();
  }
  TGClass_SectionObjectInfoOptions* options = band->Options();
  ASSERT_NE(options, nullptr);
  struct TCase {
    bool GermanSettings;
    QLocale::Language ProcessLocale;
    const char* Macro;
    QStringList Texts;
  };
  const TCase cases[] = {
      {true, QLocale::English, "$%Distance@.2$", {"1234,50", "65,50", ""}},
      {false, QLocale::German, "$%Distance@.2$", {"1234.50", "65.50", ""}},
      {true, QLocale::German, "$%Distance$", {"1234,5", "65,5", ""}},
      {false, QLocale::German, "$%Distance$ / $%ObjectDistance$", {"1234.5 / 1234.5", "65.5 / 65.5", " / "}},
  };
  const QLocale before;
  for (const TCase& c : cases) {
    SetFormatSettings(c.GermanSettings ? TFormatSettings::German() : TFormatSettings::English());
    QLocale::setDefault(QLocale(c.ProcessLocale, QLocale::Germany));
    options->SetTextMacro(QString::fromLatin1(c.Macro));
    section->SectionObjectsChanged(socfl_RecalcAllObjects);
    QStringList texts;
    for (qint32 i = 0; i < band->Texts()->Count(); ++i) texts << band->Texts()->Text(i)->ObjectText();
    EXPECT_EQ(texts, c.Texts) << c.Macro << (c.GermanSettings ? " German" : " English");
    EXPECT_EQ(band->Texts()->Text(1)->ObjectPosition(), b->PapX);
  }
  QLocale::setDefault(before);
  SetFormatSettings(TFormatSettings::FromSystemLocale());
  EXPECT_EQ(a->PapX, 500);
}

}  // namespace
