// The borehole log in the editor: picking the layer under the mouse, snapping to layer
// boundaries, collecting layers for the section tool (and leaving no item behind when the
// log goes away), the problem reports, and the legend of its layers and of the groundwater
// column beside it.
#include <gtest/gtest.h>

#include "MasterLogTest.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/elements/TG_SectionTool.h"

namespace {

using namespace logtest;

// A layer sign of one main sign with its legend entry.
TLayerSign Legend(qint32 AIndex, quint32 AColor, const char* AText) {
  TLayerSign s = Sign(AIndex, AColor);
  s.MainLegendSignsC = 1;
  s.MainLegendSigns[0].SignIndex1 = AIndex;
  s.MainLegendSigns[0].BackColor = AColor;
  s.MainLegendSigns[0].LegendText = QString::fromLatin1(AText);
  return s;
}

class LogEdit : public MasterLogTest {
 protected:
  void SetUp() override {
    SetUpMasterLog(300, 1000);
    pictures.Info.MaxDepth = 5;
  }
  void Build(QList<TLayer> ALayers) {
    pictures.Layers = std::move(ALayers);
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
  }
  QList<std::pair<qint32, TIntRect>> Rects() { return log->LayerRectangles(false); }
  QPoint Inside(qint32 ALayer) {
    const TIntRect r = Rects()[ALayer].second;
    return QPoint(r.Left + 10, (r.Top + r.Bottom) / 2);
  }
  qint32 Pick(const QPoint& P) {
    TQL_RightInfo info;
    log->GetRightInfo(nullptr, P, info);
    return info.RightIParam;
  }
  // The type of the last legend item.
  TLegendItemType LastType() {
    auto* items = QuarloDynCast<TGClass_LegendItems>(log->LEGEND_GetItems());
    return items && items->ItemCount() > 0 ? items->Item(items->ItemCount() - 1)->ItemType() : legit_NotSpecified;
  }
  QStringList LegendTexts() {
    QStringList texts;
    auto* items = QuarloDynCast<TGClass_LegendItems>(log->LEGEND_GetItems());
    for (qint32 i = 0; items && i < items->ItemCount(); ++i) texts << items->Item(i)->Text();
    return texts;
  }
};

TEST_F(LogEdit, ThePointOnACommonBoundaryHitsTheUpperLayer) {
  Build({{0, 2, Sign(1, 0x00FFFF), QString()}, {2, 5, Sign(2, 0x808080), QString()}});
  ASSERT_TRUE(log->CalcOK);
  ASSERT_EQ(Rects().size(), 2);
  const TIntRect upper = Rects()[0].second;
  EXPECT_EQ(upper.Bottom, Rects()[1].second.Top);
  EXPECT_EQ(Pick(QPoint(upper.Left + 5, upper.Bottom)), 1);
  EXPECT_EQ(Pick(QPoint(upper.Left + 5, upper.Bottom + 1)), 2);
  EXPECT_EQ(Pick(QPoint(upper.Left - 5, upper.Bottom + 1)), -1);
  TQL_RightInfo info;
  log->GetRightInfo(nullptr, Inside(1), info);
  EXPECT_EQ(info.RightRect.Top, Rects()[1].second.Top);
}

TEST_F(LogEdit, ShiftPickingExtendsAndRemovesTheItemOfTheLog) {
  Build({{0, 1, Sign(1, 0x00FFFF), QString()}, {1, 2, Sign(2, 0x808080), QString()},
         {2, 3, Sign(3, 0xFFFF00), QString()}});
  TQO_SectionTool tool;
  EXPECT_FALSE(log->FindSectionToolLayer(tool, nullptr, QPoint(0, 0), false));
  ASSERT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(0), false));
  ASSERT_EQ(tool.SectionToolItems.Count(), 1);
  const TQO_SectionToolItem* item = tool.SectionToolItems.At(0);
  EXPECT_EQ(item->GraphicElement, log.get());
  EXPECT_EQ(item->LayerSign.MainSigns[0].Index, 1);
  // Without Shift a second pick changes nothing.
  EXPECT_FALSE(log->FindSectionToolLayer(tool, nullptr, Inside(1), false));
  // Shift on the layer below extends the item downwards.
  EXPECT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(1), true));
  EXPECT_EQ(item->RightInfo.RightRect.Top, Rects()[0].second.Top);
  EXPECT_EQ(item->RightInfo.RightRect.Bottom, Rects()[1].second.Bottom);
  // Shift on its first layer cuts it off at the top.
  EXPECT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(0), true));
  EXPECT_EQ(item->RightInfo.RightRect.Top, Rects()[1].second.Top);
  // Shift on what is left removes the item.
  EXPECT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(1), true));
  EXPECT_EQ(tool.SectionToolItems.Count(), 0);

  // A layer picked twice with Shift is gone again; one inside a longer item removes it.
  ASSERT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(2), true));
  EXPECT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(2), true));
  EXPECT_EQ(tool.SectionToolItems.Count(), 0);
  ASSERT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(0), false));
  ASSERT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(2), true));
  EXPECT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(1), true));
  EXPECT_EQ(tool.SectionToolItems.Count(), 0);
}

TEST_F(LogEdit, ALogThatGoesAwayTakesItsItemsOutOfEverySectionTool) {
  Build({{0, 1, Sign(1, 0x00FFFF), QString()}});
  TQO_SectionTool first, second;
  ASSERT_TRUE(log->FindSectionToolLayer(first, nullptr, Inside(0), false));
  ASSERT_TRUE(log->FindSectionToolLayer(second, nullptr, Inside(0), false));
  TQuarloPtr<TGClass_DrawLog> other = TGClass_DrawLog::CreateRoot();
  auto* kept = new TQO_SectionToolItem;
  kept->GraphicElement = other.get();
  second.SectionToolItems.Insert(kept);
  frame->Master = nullptr;
  log.reset();
  EXPECT_EQ(first.SectionToolItems.Count(), 0);
  ASSERT_EQ(second.SectionToolItems.Count(), 1);
  EXPECT_EQ(second.SectionToolItems.At(0)->GraphicElement, other.get());
}

TEST_F(LogEdit, SnappingTakesTheNearestBoundaryAndTheLaterOfEqualOnes) {
  Build({{0, 2, Sign(1, 0x00FFFF), QString()}, {2, 2.3, Sign(2, 0x808080), QString()}});
  const QList<std::pair<qint32, TIntRect>> snap = log->LayerRectangles(true);
  ASSERT_EQ(snap.size(), 2);
  const qint32 left = snap[0].second.Left, y2 = snap[0].second.Bottom, y3 = snap[1].second.Bottom;
  ASSERT_EQ(y3 - y2, 30);
  QPoint p;
  ASSERT_TRUE(log->SnapPoint(nullptr, QPoint(left + 3, y2 + 4), p));
  EXPECT_EQ(p, QPoint(left, y2));
  // Half way between two boundaries: the later candidate.
  ASSERT_TRUE(log->SnapPoint(nullptr, QPoint(left, y2 + 15), p));
  EXPECT_EQ(p, QPoint(left, y3));
  EXPECT_FALSE(log->SnapPoint(nullptr, QPoint(left + 50, y2 + 4), p));

  // A table snaps only when drawn with lines.
  log->Graphic()->SetDrawType(dlogdt_table);
  log->Graphic()->LogTable()->SetTableType(dlogtt_rectangle);
  Build({{0, 2, Sign(1, 0x00FFFF), QString()}, {2, 2.3, Sign(2, 0x808080), QString()}});
  const QList<std::pair<qint32, TIntRect>> table = log->LayerRectangles(true);
  ASSERT_FALSE(table.isEmpty());
  const QPoint near(table[0].second.Left + 2, table[0].second.Bottom + 2);
  EXPECT_FALSE(log->SnapPoint(nullptr, near, p));
  log->Graphic()->LogTable()->SetTableType(dlogtt_table);
  EXPECT_TRUE(log->SnapPoint(nullptr, near, p));
}

TEST_F(LogEdit, ProblemReportsOfPictureLogsAndLayerQueries) {
  log->LogParams()->LogDataSource()->SetDataSource(QStringLiteral(">DOC"));
  Build({});
  TQL_ProblemInfo alone;
  log->GetProblemInfo(alone);
  EXPECT_EQ(alone.ProblemMsg, 2910);
  TQuarloPtr<TGClass_DrawLog> master = TGClass_DrawLog::CreateRoot();
  frame->Master = master.get();
  TQL_ProblemInfo withMaster;
  log->GetProblemInfo(withMaster);
  EXPECT_EQ(withMaster.ProblemMsg, 2880);
  EXPECT_EQ(withMaster.SolutionMsg, 2882);
  frame->Master = log.get();

  log->LogParams()->LogDataSource()->SetDataSource(QString());
  log->LogParams()->LogDataSource()->SetSignSourceType(dlogsst_query);
  const struct {
    TSVQ_ClassError error;
    TLayerQueryType type;
    quint16 problem, solution;
  } cases[] = {{qlqce_classfile, dloglqt_operation, 4402, 4403}, {qlqce_opid, dloglqt_operation, 4404, 4405},
               {qlqce_loctype, dloglqt_operation, 4450, 0},      {qlqce_calc, dloglqt_singlequery, 4406, 4451},
               {qlqce_calc, dloglqt_operation, 4406, 4407},      {qlqce_params, dloglqt_operation, 2282, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.error));
    log->LogParams()->LogDataSource()->LayerQuery()->SetLayerQueryType(c.type);
    log->CalcOK = false;
    log->FClassError = c.error;
    TQL_ProblemInfo problem;
    log->GetProblemInfo(problem);
    EXPECT_EQ(problem.ProblemMsg, c.problem);
    EXPECT_EQ(problem.SolutionMsg, c.solution);
  }
}

TEST_F(LogEdit, TheLegendMergesEqualSignsAndPutsTheNeighboursAfterTheLayers) {
  Build({});
  EXPECT_TRUE(LegendTexts().isEmpty());

  TQuarloPtr<TGClass_GraphicObjects> objects = TGClass_GraphicObjects::CreateRoot();
  objects->ParentQuarlo = frame.get();
  frame->Objects = objects.get();
  auto* water = static_cast<TGClass_DrawGWater*>(objects->AddClassToCollection(TGClass_DrawGWater::StaticClass()));
  ASSERT_NE(water, nullptr);
  water->SetElementPosition(100, 100, 150, 2500);
  pictures.Levels = {::TSVO_GWaterPic(1.5, 1, QString(), QString(), QString(), -1, -1, nullptr)};
  water->CreateElementPictures();
  ASSERT_TRUE(water->HasPict());

  TLayerSign withSub = Legend(2, 0x808080, "Clay");
  withSub.SubLegendSignsC = 1;
  withSub.SubLegendSigns[0].SignIndex1 = 9;
  withSub.SubLegendSigns[0].LegendText = QStringLiteral("silty");
  Build({{0, 1, Legend(1, 0x00FFFF, "Sand"), QString()},
         {1, 2, withSub, QString()},
         {2, 3, Legend(1, 0x00FFFF, "Sand"), QString()}});
  log->FSignMergeTRC = dlogst_merge;
  log->LEGEND_FinalCalculation();
  const QStringList merged = LegendTexts();
  ASSERT_EQ(merged.size(), 4) << merged.join(u'|').toStdString();
  EXPECT_EQ(merged.count(QStringLiteral("Sand")), 1);
  EXPECT_EQ(merged[2], QStringLiteral("silty"));
  EXPECT_EQ(LastType(), legit_Groundwater);  // the groundwater level comes last

  log->FSignMergeTRC = dlogst_nen;
  log->LEGEND_FinalCalculation();
  const QStringList mixed = LegendTexts();
  ASSERT_EQ(mixed.size(), 4);
  EXPECT_EQ(LastType(), legit_Groundwater);
  EXPECT_LT(mixed.indexOf(QStringLiteral("silty")), 3);
  frame->Objects = nullptr;
}

}  // namespace
