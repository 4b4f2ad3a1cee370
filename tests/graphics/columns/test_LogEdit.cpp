// The borehole log in the editor: picking the layer under the mouse, snapping to layer
// boundaries, collecting layers for the section tool (and leaving no item behind when the
// log goes away), the problem reports, the position point, the data-source list and the
// parameter trees of its property frames, the layer preview set-up, and the legend of its
// layers, components and of the groundwater column beside it.
#include <gtest/gtest.h>

#include "MasterLogTest.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/elements/TG_SectionTool.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"

namespace {

using namespace logtest;

// A layer sign of one main sign with its legend entry.
TLayerSign Legend(qint32 AIndex, quint32 AColor, const char* AText) {
  // The index and colour go into the sign and into its legend entry alike, so two calls with equal
  // arguments give equal entries. The merge test relies on this for its two "Sand" layers.
  // Sub-sign entries are not set here; tests that need one raise SubLegendSignsC and fill
  // SubLegendSigns on the returned copy.
  TLayerSign s = Sign(AIndex, AColor);
  s.MainLegendSignsC = 1;
  s.MainLegendSigns[0].SignIndex1 = AIndex;
  s.MainLegendSigns[0].BackColor = AColor;
  s.MainLegendSigns[0].LegendText = QString::fromLatin1(AText);
  return s;
}

// Fixture around one log whose layers come from the pictures double rather than from a database.
// Some tests hang local objects on the frame by plain pointer (Objects, ParentQuarlo, Master).
// These locals die at the end of the test body, before the fixture's frame does, so each such test
// must detach them or point the frame back at the log.
class LogEdit : public MasterLogTest {
 protected:
  void SetUp() override {
    SetUpMasterLog(300, 1000);
    // The deepest layer bottom in these tests is 5, so this depth covers each layer list passed to
    // Build.
    pictures.Info.MaxDepth = 5;
  }
  // The layers must be in the double before CreateElementPictures fetches them, and CalcDraw needs
  // those pictures to place the rectangles. A test may call it again after changing the draw type
  // or the layers; rectangles read earlier then no longer count.
  void Build(QList<TLayer> ALayers) {
    pictures.Layers = std::move(ALayers);
    log->CreateElementPictures();
    log->CalcDraw(nullptr);
  }
  QList<std::pair<qint32, TIntRect>> Rects() { return log->LayerRectangles(false); }
  // ALayer is the zero-based position in Rects(), whereas Pick answers with numbers that start at
  // 1. Half the height keeps the point off the boundaries, where two layers share a row. The
  // position is not checked, so the layer must have been built.
  QPoint Inside(qint32 ALayer) {
    const TIntRect r = Rects()[ALayer].second;
    return QPoint(r.Left + 10, (r.Top + r.Bottom) / 2);
  }
  // Gives the number of the layer under P, counted from 1, or -1 for a point beside the column. A
  // new info object for each call keeps the result of an earlier pick out of this one.
  qint32 Pick(const QPoint& P) {
    TQL_RightInfo info;
    log->GetRightInfo(nullptr, P, info);
    return info.RightIParam;
  }
  // The type of the last legend item.
  TLegendItemType LastType() {
    auto* items = QuarloDynCast<TGClass_LegendItems>(log->LEGEND_GetItems());
    // A missing item collection and an empty one both give legit_NotSpecified, so comparing with a
    // real type also fails cleanly when there is no legend.
    return items && items->ItemCount() > 0 ? items->Item(items->ItemCount() - 1)->ItemType() : legit_NotSpecified;
  }
  QStringList LegendTexts() {
    QStringList texts;
    auto* items = QuarloDynCast<TGClass_LegendItems>(log->LEGEND_GetItems());
    // The null test sits in the loop condition, so a legend without an item collection gives an
    // empty list instead of a crash.
    for (qint32 i = 0; items && i < items->ItemCount(); ++i) texts << items->Item(i)->Text();
    return texts;
  }
};

TEST_F(LogEdit, ThePointOnACommonBoundaryHitsTheUpperLayer) {
  Build({{0, 2, Sign(1, 0x00FFFF), QString()}, {2, 5, Sign(2, 0x808080), QString()}});
  ASSERT_TRUE(log->CalcOK);
  ASSERT_EQ(Rects().size(), 2);
  const TIntRect upper = Rects()[0].second;
  // Both rectangles contain the row at depth 2, because the bottom of one equals the top of the
  // next. The pick must therefore choose: the shared row goes to layer 1, the row below it to
  // layer 2.
  EXPECT_EQ(upper.Bottom, Rects()[1].second.Top);
  EXPECT_EQ(Pick(QPoint(upper.Left + 5, upper.Bottom)), 1);
  EXPECT_EQ(Pick(QPoint(upper.Left + 5, upper.Bottom + 1)), 2);
  // The height lies in layer 2, but the point is 5 units left of the column, so no layer is hit.
  EXPECT_EQ(Pick(QPoint(upper.Left - 5, upper.Bottom + 1)), -1);
  TQL_RightInfo info;
  log->GetRightInfo(nullptr, Inside(1), info);
  // Besides the number, the pick hands out the rectangle of the layer it found; the section tool's
  // items keep such a RightInfo.
  EXPECT_EQ(info.RightRect.Top, Rects()[1].second.Top);
}

TEST_F(LogEdit, ShiftPickingExtendsAndRemovesTheItemOfTheLog) {
  Build({{0, 1, Sign(1, 0x00FFFF), QString()}, {1, 2, Sign(2, 0x808080), QString()},
         {2, 3, Sign(3, 0xFFFF00), QString()}});
  TQO_SectionTool tool;
  // The point lies outside the column. The refused pick must leave the tool empty, which the count
  // of 1 after the next pick confirms.
  EXPECT_FALSE(log->FindSectionToolLayer(tool, nullptr, QPoint(0, 0), false));
  ASSERT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(0), false));
  ASSERT_EQ(tool.SectionToolItems.Count(), 1);
  // The pointer is kept over the following picks because Shift changes this item in place. After
  // the pick that removes the item it must not be read again.
  const TQO_SectionToolItem* item = tool.SectionToolItems.At(0);
  EXPECT_EQ(item->GraphicElement, log.get());
  EXPECT_EQ(item->LayerSign.MainSigns[0].Index, 1);
  // Without Shift a second pick changes nothing.
  EXPECT_FALSE(log->FindSectionToolLayer(tool, nullptr, Inside(1), false));
  // Shift on the layer below extends the item downwards.
  EXPECT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(1), true));
  // The item now covers layers 1 and 2 as one rectangle, from the top of the first to the bottom
  // of the second, and the tool still holds one item.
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
  // Layer 3 does not touch layer 1, yet the item stretches down to it and takes in layer 2. The
  // next pick hits layer 2, which is neither the first nor the last layer of the item, so nothing
  // is cut off and the whole item goes.
  ASSERT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(2), true));
  EXPECT_TRUE(log->FindSectionToolLayer(tool, nullptr, Inside(1), true));
  EXPECT_EQ(tool.SectionToolItems.Count(), 0);
}

TEST_F(LogEdit, ALogThatGoesAwayTakesItsItemsOutOfEverySectionTool) {
  Build({{0, 1, Sign(1, 0x00FFFF), QString()}});
  TQO_SectionTool first, second;
  ASSERT_TRUE(log->FindSectionToolLayer(first, nullptr, Inside(0), false));
  ASSERT_TRUE(log->FindSectionToolLayer(second, nullptr, Inside(0), false));
  // A second log stands for a neighbour whose item must survive. It is declared after the two
  // tools and is therefore destroyed before them, while the tool holding its item still exists.
  TQuarloPtr<TGClass_DrawLog> other = TGClass_DrawLog::CreateRoot();
  auto* kept = new TQO_SectionToolItem;
  kept->GraphicElement = other.get();
  // The collection takes the item made with new; the test does not delete it.
  second.SectionToolItems.Insert(kept);
  // The frame still names this log as its master, so the pointer is cleared before the log is
  // destroyed. The log must then drop its items from both tools, not just from the one it was
  // picked into last.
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
  // The second layer is 0.3 m thick and 30 units high, so y2 + 15 is exactly as far from y2 as
  // from y3. Without an even distance there would be no tie to test.
  ASSERT_EQ(y3 - y2, 30);
  QPoint p;
  // The point is 3 units to the right and 4 below, and both coordinates are pulled in: the result
  // is the corner of the column edge and the boundary, not just the height.
  ASSERT_TRUE(log->SnapPoint(nullptr, QPoint(left + 3, y2 + 4), p));
  EXPECT_EQ(p, QPoint(left, y2));
  // Half way between two boundaries: the later candidate.
  ASSERT_TRUE(log->SnapPoint(nullptr, QPoint(left, y2 + 15), p));
  EXPECT_EQ(p, QPoint(left, y3));
  // Vertically the boundary is as near as in the first case, but 50 units sideways is too far. The
  // distance to the column edge counts as well.
  EXPECT_FALSE(log->SnapPoint(nullptr, QPoint(left + 50, y2 + 4), p));

  // A table snaps only when drawn with lines.
  log->Graphic()->SetDrawType(dlogdt_table);
  log->Graphic()->LogTable()->SetTableType(dlogtt_rectangle);
  Build({{0, 2, Sign(1, 0x00FFFF), QString()}, {2, 2.3, Sign(2, 0x808080), QString()}});
  // The table is laid out differently from the column, so its rectangles are read again after
  // Build. The test point is 2 units off a corner in both directions, closer than the one that
  // snapped above, so a refusal comes from the table type and not from the distance.
  const QList<std::pair<qint32, TIntRect>> table = log->LayerRectangles(true);
  ASSERT_FALSE(table.isEmpty());
  const QPoint near(table[0].second.Left + 2, table[0].second.Bottom + 2);
  EXPECT_FALSE(log->SnapPoint(nullptr, near, p));
  // No new Build is needed: the table type is looked at when the point is snapped, not when the
  // rectangles are computed.
  log->Graphic()->LogTable()->SetTableType(dlogtt_table);
  EXPECT_TRUE(log->SnapPoint(nullptr, near, p));
}

TEST_F(LogEdit, ProblemReportsOfPictureLogsAndLayerQueries) {
  // This data source makes the log a picture log, as the parameter tree test shows. Without
  // pictures its message depends on the master: 2910 when the log is its own master, 2880 with
  // solution 2882 when another log is.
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
  // The other master is a local object, so the frame gets its own log back before that object is
  // destroyed at the end of the test.
  frame->Master = log.get();

  log->LogParams()->LogDataSource()->SetDataSource(QString());
  log->LogParams()->LogDataSource()->SetSignSourceType(dlogsst_query);
  // Each row pairs a class error and a query type with the expected messages; a solution of 0
  // means that none is offered. For qlqce_calc the type matters: the problem is 4406 both times,
  // but the solution is 4451 for a single query and 4407 for an operation.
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
    // The failed state is set by hand, so no query file or layer table is needed to reach each
    // error. GetProblemInfo works from the stored error and the query type alone.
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
  // The groundwater column becomes a neighbour of the log by sitting in the same frame's object
  // collection. The log finds it through frame->Objects when it makes its legend.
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
  // Three layers and one sub-sign give four items here: Sand once for layers 1 and 3, Clay, silty,
  // and the groundwater level. Without merging, Sand would appear twice and the count would be
  // five.
  log->FSignMergeTRC = dlogst_merge;
  log->LEGEND_FinalCalculation();
  const QStringList merged = LegendTexts();
  ASSERT_EQ(merged.size(), 4) << merged.join(u'|').toStdString();
  EXPECT_EQ(merged.count(QStringLiteral("Sand")), 1);
  // When merging, the main signs take positions 0 and 1 and the sub-signs follow them, so silty is
  // third although its layer is the second one.
  EXPECT_EQ(merged[2], QStringLiteral("silty"));
  EXPECT_EQ(LastType(), legit_Groundwater);  // the groundwater level comes last

  log->FSignMergeTRC = dlogst_nen;
  // The calculation builds the legend anew instead of adding to it, so the count stays at four. In
  // this mode the sub-sign may stand among the main signs; its exact place is left open, while the
  // groundwater stays last.
  log->LEGEND_FinalCalculation();
  const QStringList mixed = LegendTexts();
  ASSERT_EQ(mixed.size(), 4);
  EXPECT_EQ(LastType(), legit_Groundwater);
  EXPECT_LT(mixed.indexOf(QStringLiteral("silty")), 3);
  // The collection is a local object and would leave the frame with a dangling pointer.
  frame->Objects = nullptr;
}

// The legend of a log whose signs come from a single query takes its signs from the query's
// library, the one the column is drawn with.
TEST_F(LogEdit, TheLegendOfAQueryLogNamesTheQuerysSignLibrary) {
  // The pictures are built while the signs still come from the data, so no query has to run. The
  // source is switched afterwards, and the legend reads that setting when it is calculated.
  Build({{0, 1, Legend(1, 0x00FFFF, "Sand"), QString()}});
  TGClass_LogDataSource* source = log->LogParams()->LogDataSource();
  source->SetSignSourceType(dlogsst_query);
  source->LayerQuery()->SetLayerQueryType(dloglqt_singlequery);
  source->LayerQuery()->LayerSingleQuery()->QuerySign()->SignDefs()->SetSignTab(QStringLiteral("QRYSIGNS"));
  log->LEGEND_FinalCalculation();
  auto* items = QuarloDynCast<TGClass_LegendItems>(log->LEGEND_GetItems());
  ASSERT_NE(items, nullptr);
  ASSERT_GT(items->ItemCount(), 0);
  // The library name hangs on the sign inside the legend symbol. The cast gives null if the first
  // symbol is of another kind, hence the assertion before it is used.
  auto* outline = QuarloDynCast<TGClass_SignOutLine>(items->Item(0)->LegendSymbols()->CollectionItemClass(0));
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->Sign()->SignDefs()->SignTab(), QStringLiteral("QRYSIGNS"));
}

TEST_F(LogEdit, ThePositionPointIsTheColumnAxisAtTheFirstDepthLine) {
  TQuarloPtr<TGClass_ColumnTestGraphic> graphic = TGClass_ColumnTestGraphic::Make(true);
  // SetPosPoint writes to the page of the graphic above the frame, so the frame needs a graphic as
  // its parent. The graphic is local and is detached again at the end.
  frame->ParentQuarlo = graphic.get();
  Build({{0.5, 2, Sign(1, 0x00FFFF), QString()}, {2, 5, Sign(2, 0x808080), QString()}});
  ASSERT_TRUE(log->CalcOK);
  const TGClass_GraphicBasic* b = log->GetBasic();
  ASSERT_GT(b->BasePX(), 0);
  ASSERT_GT(b->BasePY(), 0);  // the first layer begins below depth 0
  TGClass_GraphicPage* page = graphic->Page.get();
  log->SetPosPoint(1, 0, 0, 0);
  // This is a reference into the page, so the checks after the second SetPosPoint see the new
  // point without fetching it again.
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  // Across, the point is the element's position plus the column's offset plus half the column
  // width. Down, it is the position plus the offset of the first layer, which begins at 0.5 and so
  // makes BasePY greater than 0.
  EXPECT_EQ(p.ObjPointX1, b->XPos() + b->BasePX() + log->TRCBSWide / 2);
  EXPECT_EQ(p.ObjPointY1, b->YPos() + b->BasePY());
  EXPECT_DOUBLE_EQ(p.ObjPointWX1, page->GetWX(p.ObjPointX1));
  EXPECT_DOUBLE_EQ(p.ObjPointWY1, page->GetWY(p.ObjPointY1));
  // A borehole table keeps the element's own point.
  log->Graphic()->SetDrawType(dlogdt_table);
  log->SetPosPoint(1, 0, 0, 0);
  EXPECT_EQ(p.ObjPointX1, b->XPos());
  EXPECT_EQ(p.ObjPointY1, b->YPos());
  frame->ParentQuarlo = nullptr;
}

TEST_F(LogEdit, TheDataSourceListOffersTheObjectsTablesInTheirOrder) {
  pictures.LayerEntries = {QStringLiteral("23\tLayers")};
  pictures.GroundwaterName = QStringLiteral("Groundwater levels");
  // The keys are neither ascending nor in the order of the expected list: the entries must come
  // out as 9, 31, 4, 30. A log that simply walked through the tables would fail here.
  pictures.TableEntries = {{9, {QStringLiteral("60\tSamples")}},
                           {4, {QStringLiteral("61\tCasings")}},
                           {31, {QStringLiteral("62\tFilters")}},
                           {30, {QStringLiteral("63\tLast")}}};
  // A table of this type is what makes the log offer its nine piezometer entries.
  pictures.TypeTables = {6};
  TStringList list;
  log->TabList_AddListItems(log->LogParams()->LogDataSource(), 1, list);
  QStringList got;
  for (int i = 0; i < list.Count(); ++i) got << list.Strings(i);
  const QStringList want = {QStringLiteral("23\t(") + ResStr(1038) + u')',
                            QStringLiteral("23\tLayers"),
                            QStringLiteral("78\tGroundwater levels"),
                            QStringLiteral("60\tSamples"),
                            QStringLiteral("62\tFilters"),
                            QStringLiteral("61\tCasings"),
                            QStringLiteral("63\tLast")};
  // Seven entries from the object's tables, nine piezometers and the picture log make 17. The
  // piezometers therefore take positions 7 to 15, which the checks on the first and ninth use, and
  // the picture log is at 16.
  ASSERT_EQ(got.size(), want.size() + 9 + 1) << got.join(u'|').toStdString();
  EXPECT_EQ(got.mid(0, want.size()), want);
  EXPECT_EQ(got[want.size()], QStringLiteral("81\t") + ResStr(3248) + QStringLiteral(" 1 [ABRT0001]"));
  EXPECT_EQ(got[want.size() + 8], QStringLiteral("81\t") + ResStr(3248) + QStringLiteral(" 9 [ABRT0009]"));
  EXPECT_EQ(got.last(), QStringLiteral("157\t") + ResStr(2857) + QStringLiteral(" [>DOC]"));
  EXPECT_EQ(log->TabList_GetInfoHint(1), ResStr(2715));

  // Without a table of type 6 no piezometers; without an object only the automatic entry.
  pictures.TypeTables.clear();
  TStringList fewer;
  log->TabList_AddListItems(nullptr, 1, fewer);
  // The seven table entries and the picture log remain, which makes eight. The call also shows
  // that the list can be made without a data source object.
  EXPECT_EQ(fewer.Count(), want.size() + 1);
  frame->Object.reset();
  TStringList alone;
  log->TabList_AddListItems(nullptr, 1, alone);
  ASSERT_EQ(alone.Count(), 1);
  EXPECT_EQ(alone.Strings(0), want[0]);
}

TEST_F(LogEdit, TheParameterTreeOffersTheFieldsOfItsKindOfLog) {
  QString hint;
  log->LogParams()->LogDataSource()->SetDataSource(QStringLiteral("S3SCHDAT"));
  TQuarloPtr<TGClass_QuarloTree> tree = TGClass_QuarloTree::CreateRoot();
  EXPECT_TRUE(log->BuildParameterTree(nullptr, 0, tree.get(), hint));
  EXPECT_EQ(hint, ResStr(2715));
  // The double appends each request to this list, so the entry at index 1 or 2 belongs to the
  // second or third call, and an unchanged size later proves that nothing was asked.
  ASSERT_EQ(pictures.AskedParameters.size(), 1);
  EXPECT_EQ(pictures.AskedParameters[0].first, TLogParameterSource::LayerTable);
  EXPECT_EQ(pictures.AskedParameters[0].second, log->GetLayerTableDesc());

  TGClass_LogDataSource* source = log->LogParams()->LogDataSource();
  source->SetSignSourceType(dlogsst_query);
  source->LayerQuery()->SetLayerQueryType(dloglqt_operation);
  // Texts of its own belong to a generalisation, so the tree must then offer the query's fields
  // instead of those of the layer table.
  source->LayerQuery()->LayerQueryOperation()->SetOperationType(dloglct_generalisation);
  ASSERT_TRUE(log->UsesQueryTexts());
  log->BuildParameterTree(nullptr, 0, tree.get(), hint);
  // The signs go back to the data first; otherwise the log would still count as one with query
  // texts when the picture source is set.
  source->SetSignSourceType(dlogsst_data);
  source->SetDataSource(QStringLiteral(">DOC"));
  log->BuildParameterTree(nullptr, 0, tree.get(), hint);
  ASSERT_EQ(pictures.AskedParameters.size(), 3);
  EXPECT_EQ(pictures.AskedParameters[1].first, TLogParameterSource::QueryTexts);
  EXPECT_EQ(pictures.AskedParameters[2].first, TLogParameterSource::PictureLog);

  // Without a data object: true, the hint, nothing asked.
  frame->Object.reset();
  hint.clear();
  EXPECT_TRUE(log->BuildParameterTree(nullptr, 0, tree.get(), hint));
  EXPECT_EQ(hint, ResStr(2715));
  EXPECT_EQ(pictures.AskedParameters.size(), 3);
  EXPECT_TRUE(log->GetBoreholeVersionName().isEmpty());
}

TEST_F(LogEdit, TheVersionNameIsThatOfTheLayerDataSource) {
  pictures.VersionName = QStringLiteral("Second drilling");
  log->LogParams()->LogDataSource()->SetDataSource(QStringLiteral("SV_V2"));
  EXPECT_EQ(log->GetBoreholeVersionName(), QStringLiteral("Second drilling"));
  // The log does not work out the name itself: it passes the description of its layer data source
  // to the prepared pictures and returns their answer.
  EXPECT_EQ(pictures.AskedVersionSource, log->GetLayerDataSourceDesc());
}

TEST_F(LogEdit, ALayerPreviewStartsFromTheDefaultsOrItsTemplate) {
  // The reset replaces the parameter objects: they are looked up anew after each set-up.
  log->Layers()->SetLogWidth(300);
  log->TextMacro()->SetTextType(TWB_WhatText::UserDef);
  // The layer table decides the style: this one gives Klartext and merged sign levels, while
  // Q1BORLOG below gives DIN and unique ones. The 5 must arrive both in LogTRC and in TextTRC.
  log->LayerPreview_Init(QStringLiteral("abdbhlug"), QStringLiteral("S3SCHDAT"), 5, nullptr);
  EXPECT_EQ(log->Layers()->LogWidth(), 100);  // the parameters were reset
  EXPECT_EQ(log->LogParams()->LogDataSource()->DataSource(), QStringLiteral("S3SCHDAT"));
  EXPECT_EQ(log->Graphic()->DrawType(), dlogdt_Borhole);
  EXPECT_FALSE(log->Layers()->LogWidthAuto());
  EXPECT_EQ(log->Layers()->LogTRC(), 5);
  EXPECT_TRUE(log->Graphic()->SubLayers()->DrawSubLayers());
  EXPECT_FALSE(log->TextOptions()->DrawDepth());
  EXPECT_FALSE(log->TextOptions()->DrawData());
  EXPECT_TRUE(log->TextMacro()->IgnoreUnknownFields());
  EXPECT_EQ(log->TextOptions()->TextTRC(), 5);
  EXPECT_EQ(log->TextMacro()->TextType(), TWB_WhatText::Klartext);
  // The sub-layers have a sign level of their own, which must get the same settings as that of the
  // main layers.
  for (const TGClass_LayerSignLevel* level :
       {log->Graphic()->MainLayers()->LayerSignLevel(),
        log->Graphic()->SubLayers()->SubLayersRAVO()->SubLayersRAVOLayers()->AreaSignLevel()}) {
    EXPECT_EQ(level->LevelType(), dlogsl_merge);
    EXPECT_EQ(level->BackColorLevel(), 2);
    EXPECT_EQ(level->SignLevel(), 1);
  }
  log->LayerPreview_Init(QStringLiteral("Q1BORLOG"), QStringLiteral("S3SCHDAT"), 5, nullptr);
  EXPECT_EQ(log->TextMacro()->TextType(), TWB_WhatText::DIN);
  EXPECT_EQ(log->Graphic()->MainLayers()->LayerSignLevel()->LevelType(), dlogsl_unique);

  // A template gives its settings and keeps its text type; its sub-layers stay as they are.
  TQuarloPtr<TGClass_DrawLog> templ = TGClass_DrawLog::CreateRoot();
  templ->TextMacro()->SetTextType(TWB_WhatText::UserDef);
  templ->TextMacro()->SetTextMacro(QStringLiteral("%OWN"));
  templ->Layers()->SetLogWidth(250);
  templ->LogParams()->LogText()->Schriftart()->SetFontSize(14);
  // Q1BORLOG alone would set DIN, so finding UserDef afterwards proves that the template's text
  // type wins.
  log->LayerPreview_Init(QStringLiteral("Q1BORLOG"), QStringLiteral("S3SCHDAT"), 7, templ.get());
  EXPECT_EQ(log->TextMacro()->TextType(), TWB_WhatText::UserDef);
  EXPECT_EQ(log->TextMacro()->GetTextMacro(), QStringLiteral("%OWN"));
  EXPECT_EQ(log->Layers()->LogWidth(), 250);
  EXPECT_EQ(log->LogParams()->LogText()->Schriftart()->FontSize(), 14);
  // The template was never told to draw sub-layers. Without a template the preview switches them
  // on, as checked above.
  EXPECT_FALSE(log->Graphic()->SubLayers()->DrawSubLayers());
  // Some settings belong to the preview and not to the template: the table, the standard and the
  // hidden depths are applied on top of what was taken over.
  EXPECT_EQ(log->LogParams()->LogDataSource()->DataSource(), QStringLiteral("S3SCHDAT"));
  EXPECT_EQ(log->TextOptions()->TextTRC(), 7);
  EXPECT_FALSE(log->TextOptions()->DrawDepth());

  // The macro of the preview: the table's default for the standard, unless the user's own.
  EXPECT_EQ(log->LayerPreview_TextMacro(), QStringLiteral("%OWN"));
  log->TextMacro()->SetTextType(TWB_WhatText::Klartext);
  // With any type but the user's own, the macro is asked for with the current standard. A 3
  // instead of the 7 from the set-up shows that the value is read at the call.
  log->SetTextTRC(3);
  EXPECT_EQ(log->LayerPreview_TextMacro(), pictures.Macro);
  EXPECT_EQ(pictures.AskedTextTRC, 3);
}

TEST_F(LogEdit, ComponentsFollowTheLayersAndASectionLogListsNoNeighbours) {
  // Without layer pictures the legend stays empty, also with filters to draw.
  log->Graphic()->LogSpecialElements()->LogFilters()->SetDrawFilters(true);
  pictures.Filters = {{1, 2, 0x30B030}};
  Build({});
  EXPECT_TRUE(LegendTexts().isEmpty());
  // Filters left in the double would add to the legend counted below.
  pictures.Filters.clear();

  TQuarloPtr<TGClass_GraphicObjects> objects = TGClass_GraphicObjects::CreateRoot();
  objects->ParentQuarlo = frame.get();
  frame->Objects = objects.get();
  auto* water = static_cast<TGClass_DrawGWater*>(objects->AddClassToCollection(TGClass_DrawGWater::StaticClass()));
  water->SetElementPosition(100, 100, 150, 2500);
  pictures.Levels = {::TSVO_GWaterPic(1.5, 1, QString(), QString(), QString(), -1, -1, nullptr)};
  water->CreateElementPictures();

  gp::TSVO_ComponentPic boulders;
  boulders.DrawType = gp::svocdt_symbol;
  boulders.HG = 0;
  boulders.LG = 1;
  boulders.SymbolNr = 7;
  boulders.LegendText = QStringLiteral("boulders");
  // How a component is drawn decides its place in the legend. Drawn as a layer, gravel is listed
  // among the main signs by its fill sign; drawn as a symbol, boulders gets a component item after
  // the sub-signs.
  gp::TSVO_ComponentPic gravel;
  gravel.DrawType = gp::svocdt_layer;
  gravel.HG = 0;
  gravel.LG = 1;
  gravel.Anteil = 30;
  gravel.FillSign = Legend(5, 0x60A0E0, "gravel");
  gravel.LegendText = QStringLiteral("gravel");
  // A copy of the gravel that differs in its share of 0 and its text. It must not appear in the
  // legend, which is why six items are expected and not seven.
  gp::TSVO_ComponentPic none = gravel;
  none.Anteil = 0;
  none.LegendText = QStringLiteral("no share");
  pictures.Components = {boulders, gravel, none};
  log->Graphic()->SubLayers()->SetDrawSubLayers(true);
  TLayerSign withSub = Legend(2, 0x808080, "Clay");
  withSub.SubSignsC = 1;
  withSub.SubSigns[0].Index = 9;
  withSub.SubLegendSignsC = 1;
  withSub.SubLegendSigns[0].SignIndex1 = 9;
  withSub.SubLegendSigns[0].LegendText = QStringLiteral("silty");
  Build({{0, 1, Legend(1, 0x00FFFF, "Sand"), QString()}, {1, 2, withSub, QString()}});
  log->FSignMergeTRC = dlogst_merge;
  log->LEGEND_FinalCalculation();
  const QStringList texts = LegendTexts();
  ASSERT_EQ(texts.size(), 6) << texts.join(u'|').toStdString();
  // The order of the three main entries is left open, so they are compared as a set; the places
  // after them are fixed.
  EXPECT_EQ(QSet<QString>(texts.begin(), texts.begin() + 3),
            (QSet<QString>{QStringLiteral("Sand"), QStringLiteral("Clay"), QStringLiteral("gravel")}));
  EXPECT_EQ(texts.mid(3, 2), (QStringList{QStringLiteral("silty"), QStringLiteral("boulders")}))
      << texts.join(u'|').toStdString();
  auto* items = QuarloDynCast<TGClass_LegendItems>(log->LEGEND_GetItems());
  EXPECT_EQ(items->Item(4)->ItemType(), legit_LayerComponent);
  EXPECT_EQ(items->Item(5)->ItemType(), legit_Groundwater);
  // The sub-sign: an empty vector sign of the log's table with the sub-sign as its help sign.
  ASSERT_EQ(items->Item(3)->ItemType(), legit_LayerSubSign);
  auto* outline = QuarloDynCast<TGClass_SignOutLine>(items->Item(3)->LegendSymbols()->CollectionItemClass(0));
  ASSERT_NE(outline, nullptr);
  const TGClass_MergedSign* defs = outline->Sign()->SignDefs();
  EXPECT_EQ(defs->SignType(), FTQL_Vector);
  EXPECT_EQ(defs->HelpSign()->Index(), 9);
  EXPECT_EQ(defs->MainSign(1)->Index(), 0);

  // In the section-object layer the log lists no items of its neighbours.
  TQuarloPtr<TGClass_ColumnTestGraphic> graphic = TGClass_ColumnTestGraphic::Make(true);
  graphic->SectionLayer = true;
  frame->ParentQuarlo = graphic.get();
  log->LEGEND_FinalCalculation();
  // One less than the six before: the groundwater item is gone, while the log's own layers and
  // components stay.
  EXPECT_EQ(LegendTexts().size(), 5);
  EXPECT_NE(LastType(), legit_Groundwater);
  frame->ParentQuarlo = nullptr;
  frame->Objects = nullptr;
}

}  // namespace
