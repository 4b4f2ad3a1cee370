// The chart model: a new chart and its fourteen configurations, the chart type through a
// stream, the type switch that keeps the other types' settings, the configuration tree, the
// design conversions, the series and their data sources, the configurations' checks and the
// extended Durov placement, the template defaults, the single charts' legend texts and the
// grain chart's forced axes.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/primitives/PrimitivesTestSupport.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/FakeViewHandlers.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Record.h"

namespace {

// Builds a fresh parameter tree before each test and checks it purely through getters, with no
// painting and no database. The tree's root is held by the smart pointer of the fixture, and the
// chart, series and template that the tests change are reached through it, so their raw pointers
// are good only while the root lives. Tests on persistence change the tree, send it through
// StreamedCopy and question the copy, which has its own root. Tests on calculation fill records by
// column number and read back numbers, captions or status texts. The set-up also writes the global
// user language, which is not restored afterwards.
class ChartModel : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    // The tests compare captions such as "Left triangle" and "Axis labels" literally, so the
    // language must be English before a caption is asked for.
    UserLanguage = gstr_english;
    InitStdColorPalette();
    RegisterGraphicChartClasses();
    params = TGClass_QXChartParams::CreateRoot();
  }
  TGClass_QXChart* Chart() const { return params->QXChart(); }
  TQuarloPtr<TGClass_QXChartParams> params;
};

TEST_F(ChartModel, ANewChartIsATimeLineWithEveryConfiguration) {
  EXPECT_EQ(Chart()->ChartType(), qxtTimeLine);
  // Indices 2 to 16 are fifteen slots; slot 11 must be empty and the others filled, which leaves
  // the fourteen configurations. The index is traced because the comparison itself shows only true
  // or false.
  for (int i = 2; i <= 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Chart()->GetChildObject(i) != nullptr, i != 11);
  }
  EXPECT_EQ(Chart()->RoseChart(), nullptr);
  for (int i = 1; i <= 5; ++i) EXPECT_NE(params->GetChildObject(i), nullptr) << i;
  EXPECT_EQ(params->Series()->ItemCount(), 0);
}

TEST_F(ChartModel, TheStoredTypeIsKeptAndTheOtherTypesSettingsSurviveASwitch) {
  Chart()->SetChartType(qxtXY);
  Chart()->XYChart()->SetFixedGrid(true);
  Chart()->XYChart()->XAxis()->ChartParameter()->SetFormula(QStringLiteral("$WAS:CA"));
  Chart()->XYChart()->YAxis()->AxisParams()->SetUserBis(42);
  // The XY settings are made first and the type is changed before streaming, so the copy can hold
  // them only if the stream also carries configurations that are not the active one.
  Chart()->SetChartType(qxtPiper);
  TQuarloPtr<TGClass_QXChartParams> back = StreamedCopy(params.get());
  EXPECT_EQ(back->QXChart()->ChartType(), qxtPiper);
  // Switching the copy back must bring up the loaded XY settings and not put defaults in their
  // place.
  back->QXChart()->SetChartType(qxtXY);
  EXPECT_TRUE(back->QXChart()->XYChart()->FixedGrid());
  EXPECT_EQ(back->QXChart()->XYChart()->XAxis()->ChartParameter()->Formula(), QStringLiteral("$WAS:CA"));
  EXPECT_EQ(back->QXChart()->XYChart()->YAxis()->AxisParams()->UserBis(), 42);
}

TEST_F(ChartModel, TheConfigurationTreeFollowsTheType) {
  // Flattens the tree into one string per node, with a dot for each level below the root: a node
  // two levels down reads "..Pie/Bar chart". Calling it also leaves the chart switched to the
  // given type.
  const auto tree = [&](TCTO_DiagrammTyp t) {
    Chart()->SetChartType(t);
    FakeTreeHandler h;
    params->TreeViewUI_AddRootClassTree(&h);
    QStringList out;
    // A std::function held by name, because the lambda calls itself for the children. Captions are
    // copied into the list, so nothing refers to the handler's nodes once it is gone.
    std::function<void(FakeTreeHandler::Node*, int)> walk = [&](FakeTreeHandler::Node* n, int depth) {
      out << QString(depth, u'.') + n->Caption;
      for (FakeTreeHandler::Node* c : n->Children) walk(c, depth + 1);
    };
    for (FakeTreeHandler::Node* r : h.Roots) walk(r, 0);
    return out;
  };
  const QStringList single = tree(qxtSingleCharts);
  EXPECT_TRUE(single.contains(QStringLiteral("..Pie/Bar chart"))) << single.join(u'|').toStdString();
  // The match covers the dots as well as the caption. The same two strings are required of the
  // Piper tree below, so a misspelt caption cannot let these negative checks pass unnoticed.
  EXPECT_FALSE(single.contains(QStringLiteral("....Axis labels"))) << single.join(u'|').toStdString();
  EXPECT_FALSE(single.contains(QStringLiteral(".Measurement graphic series"))) << single.join(u'|').toStdString();
  const QStringList piper = tree(qxtPiper);
  EXPECT_TRUE(piper.contains(QStringLiteral("....Axis labels"))) << piper.join(u'|').toStdString();
  EXPECT_TRUE(piper.contains(QStringLiteral(".Measurement graphic series"))) << piper.join(u'|').toStdString();
}

TEST_F(ChartModel, DesignConversionsExistForTheTypesWithValueAxes) {
  // X is the expected answer of AllowAbsoluteDesigns, Y whether there are Y axis parameters. The
  // two are independent: a time line has Y without X.
  const struct {
    TCTO_DiagrammTyp Type;
    bool X, Y;
  } cases[] = {{qxtXY, true, true},      {qxtGrain, true, true}, {qxtTimeLine, false, true},
               {qxtPiper, false, false}, {qxtTri, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Type));
    Chart()->SetChartType(c.Type);
    EXPECT_EQ(params->AllowAbsoluteDesigns(), c.X);
    EXPECT_EQ(params->GetDesignAxisParamsY() != nullptr, c.Y);
  }
  Chart()->SetChartType(qxtPiper);
  // Piper has no Y axis parameters to convert with, and the conversions then answer 0 whatever
  // they are given.
  EXPECT_EQ(params->GetDesignPolyPointX(0.5), 0);
  EXPECT_EQ(params->GetDesignPolyPointNormY(3), 0);

  // A time line converts Y only.
  Chart()->SetChartType(qxtTimeLine);
  TGClass_ValueAxisParams* y = params->GetDesignAxisParamsY();
  y->SetUserRange(true);
  y->SetUserVon(0);
  y->SetUserBis(10);
  y->CheckGesamtMinMax();
  auto points = TGClass_PolyPoints::CreateRoot();
  // X 7 lies outside 0 to 1 and must still come back untouched, while Y 5 on the axis from 0 to 10
  // must change. The check does not pin the new Y value.
  points->AddPoint(0, 0, 7, 5, false);
  params->NormierePolyPoints(points.get());
  const TGClass_PolyPoint* p = ItemAs<TGClass_PolyPoint>(points.get(), 0);
  EXPECT_DOUBLE_EQ(p->RX(), 7);
  EXPECT_NE(p->RY(), 5);
}

TEST_F(ChartModel, SeriesNamesQueriesAndColumns) {
  TGClass_QXChartSeries* series = params->Series();
  EXPECT_EQ(params->GetFrameQueryName(), QString());
  TGClass_QXChartSerie* a = series->AddSerie();
  EXPECT_EQ(a->GetUserClassName(), QStringLiteral("Series"));
  EXPECT_EQ(a->DataSource()->DataSourceType(), 8);
  EXPECT_EQ(a->DataSource()->QueryName(), QStringLiteral("->UTQREP"));
  EXPECT_TRUE(a->ShowInLegend());
  TGClass_QXChartSerie* b = series->AddSerie(QStringLiteral("B"));
  TGClass_QXChartSerie* c = series->AddSerie(QStringLiteral("C"));
  b->DataSource()->SetQueryName(QStringLiteral("-> Wells"));
  c->DataSource()->SetQueryName(QStringLiteral("-> WellsOld"));
  // The three series now name different queries; the answer is that of the first one added.
  EXPECT_EQ(params->GetFrameQueryName(), QStringLiteral("->UTQREP"));
  QStringList used;
  // Names are compared whole, behind the arrow: "Wells" is replaced in b, but "WellsOld" in c only
  // begins with it and stays. The arrow and its space survive the replacement. The list collects
  // the names as they stand afterwards, without the default name of a.
  series->DATA_HandleFrameQueryNames(QStringLiteral("Wells"), QStringLiteral("Springs"), &used);
  EXPECT_EQ(a->DataSource()->QueryName(), QStringLiteral("->UTQREP"));
  EXPECT_EQ(b->DataSource()->QueryName(), QStringLiteral("-> Springs"));
  EXPECT_EQ(c->DataSource()->QueryName(), QStringLiteral("-> WellsOld"));
  EXPECT_EQ(used, (QStringList{QStringLiteral("-> Springs"), QStringLiteral("-> WellsOld")}));

  // Three points: five category labels, captions on the middle three.
  for (int i = 0; i < 3; ++i) {
    TGClass_Record* r = a->Pictures()->AppendRecord();
    // The points lie at 0.25, 0.5 and 0.75 in column 0 and carry their captions in column 7. The
    // two additional labels are the uncaptioned ends, the last at position 1, so item 2 is the
    // second point.
    r->SetValueReal(0, 0.25 * (i + 1), 6);
    r->SetValue(7, QStringLiteral("P%1").arg(i + 1));
  }
  auto axis = TGClass_ValueAxisParams::CreateRoot();
  a->CalculateCategorieLabels(axis.get());
  ASSERT_EQ(axis->CategorieLabels.Count(), 5);
  EXPECT_EQ(axis->CategorieLabels.Item(0).LabelCaption, QString());
  EXPECT_EQ(axis->CategorieLabels.Item(2).LabelCaption, QStringLiteral("P2"));
  EXPECT_DOUBLE_EQ(axis->CategorieLabels.Item(4).LabelPosition, 1);

  // Schoeller (1, 3) reads columns 1, 3 and 5 only.
  for (int i = 0; i < 2; ++i) {
    TGClass_Record* r = b->Pictures()->AppendRecord();
    // Odd columns hold 10, 30, 50 in the first row and 11, 31, 51 in the second. Even columns hold
    // values above 1000, so reading one of them by mistake would show up in the maximum.
    for (int col = 0; col < 7; ++col) r->SetValueReal(col, col % 2 ? 10 * col + i : 1000 + col, 2);
  }
  b->CalculateDataMinMaxSchoeller(1, 3);
  EXPECT_DOUBLE_EQ(b->DataMinValue, 10);
  EXPECT_DOUBLE_EQ(b->DataMaxValue, 51);
  // An empty cell does not count as a value.
  b->Pictures()->GetRecord(0)->SetValue(3, QString());
  // Column 3 held 30 and 31, and the 30 has just been cleared. An empty cell read as 0 would give
  // a minimum of 0, and a range not restarted from the previous call would keep 10.
  b->CalculateDataMinMax(3);
  EXPECT_DOUBLE_EQ(b->DataMinValue, 31);

  series->SetGrainDefaults();
  EXPECT_EQ(c->DataSource()->DataSourceType(), 9);
  Chart()->SetChartType(qxtGrain);
  // The type was set on the chart alone; the data source is not told of it and must find it out by
  // itself.
  EXPECT_TRUE(c->DataSource()->SerieInGrainChart());
  EXPECT_EQ(c->DataSource()->GetFrameClass(nullptr), TGFrame_DataScourceGrain::StaticClass());
}

TEST_F(ChartModel, ConfigurationChecks) {
  TGClass_QXChartTriangle* tri = Chart()->Triangle();
  tri->LeftEdge()->SetFormula(QStringLiteral("$WAS:CA"));
  tri->RightEdge()->SetFormula(QStringLiteral("$WAS:MG"));
  // Blanks count as no formula for the triangle's edges. The extended Durov check below differs:
  // there a single space is enough for a parameter to pass.
  tri->UpperEdge()->SetFormula(QStringLiteral("   "));
  EXPECT_FALSE(tri->EdgesDefined());
  tri->UpperEdge()->SetFormula(QStringLiteral("$WAS:NA"));
  EXPECT_TRUE(tri->EdgesDefined());

  TGClass_QXChartXY* xy = Chart()->XYChart();
  xy->YAxis()->ChartParameter()->SetFormula(QStringLiteral("$WAS:CA"));
  EXPECT_FALSE(xy->AxisDefined());
  // Building categories from the records takes the place of an X formula, so the Y formula alone
  // now completes the axes.
  xy->XAxis()->ChartParameter()->SetRecordsBuildXCategories(true);
  EXPECT_TRUE(xy->AxisDefined());
  xy->XAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:Curve"));
  // X names a data sequence, but Y still holds a measurement field and the category option is
  // still on; this mix does not count as data-sequence data.
  EXPECT_FALSE(xy->UseDataSequenceData());

  TGClass_QXChartDurovN* d = Chart()->DurovN();
  EXPECT_FALSE(d->CheckParameters());
  for (TGClass_QXChartTriangleDurov* t : {d->QXChartTriangleDurovLeft(), d->QXChartTriangleDurovTop()})
    for (TGClass_QXChartParameter* p : {t->QXChartParameterTop(), t->QXChartParameterBottom(), t->QXChartParameterRight()})
      p->SetFormula(QStringLiteral(" "));
  EXPECT_TRUE(d->CheckParameters());
  // The six triangle parameters remain set, so the check fails only because the extension brings
  // requirements of its own.
  d->QXChartDurovExt()->SetUseExt(true);
  EXPECT_FALSE(d->CheckParameters());
  EXPECT_EQ(d->QXChartTriangleDurovLeft()->GetUserClassName(), QStringLiteral("Left triangle"));
  EXPECT_EQ(d->QXChartTriangleDurovTop()->GetUserClassName(), QStringLiteral("Top triangle"));
}

TEST_F(ChartModel, ExtendedDurovPlacesASampleInItsTriangle) {
  TGClass_QXChartTriangleDurov* top = Chart()->DurovN()->QXChartTriangleDurovTop();
  double x = 0, y = 0;
  ASSERT_TRUE(top->Place(30, 50, 20, true, x, y));
  // The shares are 0.3, 0.5 and 0.2 of the sum 100. The expected x is 0.3 + 0.5 / 2 = 0.55, and y
  // is 0.5 times the height of a unit triangle, 0.5 * 0.8660254 = 0.4330127.
  EXPECT_NEAR(x, 0.55, 1e-12);
  EXPECT_NEAR(y, 0.4330127, 1e-6);

  auto table = TGClass_Table::CreateRoot();
  TGClass_Record* input = table->AppendRecord();
  TGClass_Record* result = table->AppendRecord();
  // Constant formulas need no fields, so the input record can stay empty. They repeat the shares
  // placed above, and an empty return text means success.
  top->QXChartParameterRight()->SetFormula(QStringLiteral("30"));
  top->QXChartParameterBottom()->SetFormula(QStringLiteral("50"));
  top->QXChartParameterTop()->SetFormula(QStringLiteral("20"));
  EXPECT_EQ(top->AddToResultRecord(input, result, nullptr, true), QString());
  // The same point moved up by 1, which puts the top triangle above the unit square: 1 +
  // 0.4330127. Its x is stored twice, in columns 0 and 7.
  EXPECT_NEAR(result->GetValueReal(4), 1.4330127, 1e-6);
  EXPECT_NEAR(result->GetValueReal(0), 0.55, 1e-9);
  EXPECT_NEAR(result->GetValueReal(7), 0.55, 1e-9);

  // No share without a positive sum: the record stays as it was.
  TGClass_QXChartTriangleDurov* left = Chart()->DurovN()->QXChartTriangleDurovLeft();
  for (TGClass_QXChartParameter* p : {left->QXChartParameterTop(), left->QXChartParameterBottom(), left->QXChartParameterRight()})
    p->SetFormula(QStringLiteral("0"));
  EXPECT_FALSE(left->AddToResultRecord(input, result, nullptr, false).isEmpty());
  // Both triangles write into one result record. Column 1 was never filled and reads as NaN, while
  // column 4 must keep what the top triangle wrote before the failure.
  EXPECT_TRUE(std::isnan(result->GetValueReal(1)));
  EXPECT_NEAR(result->GetValueReal(4), 1.4330127, 1e-6);
}

TEST_F(ChartModel, TemplateDefaultsApplyOnlyToNewChildren) {
  TGClass_QXChartTemplate* t = params->ChartTemplate();
  EXPECT_TRUE(t->Parameters()->Font()->FontBold());
  EXPECT_EQ(t->Parameters()->Font()->FontSize(), 9);
  EXPECT_FALSE(t->Labels()->Font()->FontBold());
  EXPECT_EQ(t->MainDivisions()->Color(), TColorRef(0xC0C0C0));
  EXPECT_EQ(t->HelpDivisions()->Color(), TColorRef(0xC0C0C0));
  EXPECT_EQ(t->HelpDivisions()->Style(), 3);
  EXPECT_EQ(t->MainOuterLine()->Style(), t->Contour()->Style());
  EXPECT_EQ(t->Parameters()->GetUserClassName(), QStringLiteral("Parameter labels"));
  EXPECT_EQ(t->Labels()->GetUserClassName(), QStringLiteral("Axis labels"));
  // TColorRef keeps red in its lowest byte. The new values all differ from the defaults checked
  // above, so defaults applied again after reading, such as font size 9 over 14, would be noticed.
  t->MainDivisions()->SetColor(0x0000FF);
  t->MainOuterLine()->SetColor(0x00FF00);
  t->Parameters()->Font()->SetFontSize(14);
  TQuarloPtr<TGClass_QXChartParams> back = StreamedCopy(params.get());
  EXPECT_EQ(back->ChartTemplate()->MainDivisions()->Color(), TColorRef(0x0000FF));
  EXPECT_EQ(back->ChartTemplate()->MainOuterLine()->Color(), TColorRef(0x00FF00));
  EXPECT_EQ(back->ChartTemplate()->Parameters()->Font()->FontSize(), 14);
}

TEST_F(ChartModel, SingleChartLegendTexts) {
  TGClass_QXSingleCharts* s = Chart()->SingleCharts();
  TGClass_SingleChartParam* a = s->SingleChartParams()->AddParam(QStringLiteral("$WAS:CA"));
  a->SetTitle(QStringLiteral("Calcium"));
  a->SetLegendShowValue(true);
  a->SetLegendValueDigits(1);
  a->SetLegendShowPercentValue(true);
  // The second parameter makes n 2, and the columns filled below depend on that count.
  s->SingleChartParams()->AddParam(QStringLiteral("$WAS:MG"))->SetTitle(QStringLiteral("Magnesium"));
  for (int page = 0; page < 2; ++page) {
    TGClass_Record* r = s->ResultTable()->AppendRecord();
    r->SetValueReal(2, 12.25 + page, 4);  // value of parameter 0 (n = 2)
    r->SetValueReal(4, 61.256, 4);        // its percentage
  }
  // Pages count from 1 and only two records exist, so page 3 has no values and the text falls back
  // to the title.
  EXPECT_EQ(s->GetLegendText(3, 0), QStringLiteral("Calcium"));
  // Page 2 reads the second record: 12.25 + 1 = 13.25, shown with one digit as 13.3. The
  // percentage has two decimals, 61.256 becoming 61.26.
  EXPECT_EQ(s->GetLegendText(2, 0), QStringLiteral("Calcium\r\n13.3\r\n61.26%"));
  // There is no parameter 5, and the answer is an empty text.
  EXPECT_EQ(s->GetLegendText(1, 5), QString());
  s->SetChartType(qxbar);
  EXPECT_EQ(s->GetImageIndex(), 262);
}

TEST_F(ChartModel, GrainAxesAreForcedOnEveryLoad) {
  TGClass_QXChartGrain* g = Chart()->GrainChart();
  TGClass_ValueAxisParams* x = g->XAxis()->AxisParams();
  // The setters are given values that contradict the forced ones; only the loaded copy is checked,
  // since the forcing belongs to loading.
  x->SetLogScale(false);
  x->SetUserVon(1);
  x->SetUserBis(10);
  TQuarloPtr<TGClass_QXChartParams> back = StreamedCopy(params.get());
  const TGClass_ValueAxisParams* bx = back->QXChart()->GrainChart()->XAxis()->AxisParams();
  EXPECT_TRUE(bx->LogScale());
  EXPECT_DOUBLE_EQ(bx->UserVon(), 0.001);
  EXPECT_DOUBLE_EQ(bx->UserBis(), 100);
  EXPECT_EQ(back->QXChart()->GrainChart()->YAxis()->AxisParams()->AnzahlHaupt(), 10);
  g->SetDrawCurveArea(2);
  // The setting is a number and not a flag: 2 is not zero, yet no curve area is drawn.
  EXPECT_FALSE(g->DrawsCurveArea());
}

}  // namespace

// The frame keys of the chart axes: the X axis of an XY chart and the axes of a Stiff chart
// name their own; the Y axis, the grain chart's X axis and the axes of the extended Durov
// fields keep the axis class. The keys are found by their names.
TEST_F(ChartModel, TheXYAndStiffAxesNameTheKeysOfTheirFrames) {
  const TG_QuarloClass own = TGClass_QXChartAxis::StaticClass();
  TGClass_QXChartDurovExt* ext = Chart()->DurovN()->QXChartDurovExt();
  // The loop deduces one element type from the list, so a new row must supply a text, an axis
  // pointer and a class key of exactly the same types as the others.
  for (const auto& [name, axis, key] :
       {std::tuple{"XY x", Chart()->XYChart()->XAxis(), TGFrame_XYChartXAxis::StaticClass()},
        {"XY y", Chart()->XYChart()->YAxis(), own},
        {"Stiff x", Chart()->StiffChart()->QXChartAxisX(), TGFrame_StiffChartXAxis::StaticClass()},
        {"Stiff y", Chart()->StiffChart()->QXChartAxisY(), TGFrame_StiffChartXAxis::StaticClass()},
        {"grain x", Chart()->GrainChart()->XAxis(), own},
        {"Durov right", ext->QXChartDurovXYRight()->QXChartAxis(), own},
        {"Durov bottom", ext->QXChartDurovXYBottom()->QXChartAxis(), own}})
    EXPECT_EQ(axis->GetFrameClass(nullptr), key) << name;
  // This lookup goes by text, so a frame class that is renamed or not attached fails here even
  // when the key comparison above succeeds.
  for (const char* name : {"TGFrame_XYChartXAxis", "TGFrame_StiffChartXAxis"})
    EXPECT_NE(FindAttachedQuarloClass(QLatin1String(name)), nullptr) << name;
}
