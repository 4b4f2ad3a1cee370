// Data-sequence parameters and the chart's parameter classes: the data source by the
// parameter name, angles, the names by owner, single-chart percentages, angles, colours and
// coordinates, the Schoeller X axis and the rows of a Stiff chart.
#include <gtest/gtest.h>

#include "graphics/dataseq/GraphicDataSeqClasses.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/primitives/TG_Colors.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Table.h"

namespace {

// Stand-ins for the chart configurations the parameters ask for by class identifier.
class TGClass_QXChartTriangle : public TG_Quarlo {
  // The child held here lets ChartParameterNamesAndTitles see a parameter named after its owner:
  // below this class it answers "Upper corner", without a parent plain "Parameter".
  QUARLO_CLASS(TGClass_QXChartTriangle, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 2, Corner, TGClass_QXChartParameter))
 protected:
  // Protected, so the tests make instances through CreateRoot and cannot put one on the stack.
  TGClass_QXChartTriangle() = default;
};

// Serves two tests as an owner: an angle parameter below it keeps a positive sign where a lone one
// turns negative, and a value axis below it answers the scale frame's key.
class TGClass_QXChartCircle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartCircle, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Angle, TGClass_AngleParam))
 protected:
  TGClass_QXChartCircle() = default;
};

// Owner for the rows of a Stiff chart: a row added below it is named "left - right", while a row
// of a list without this owner is named by its number.
class TGClass_QXChartStiff : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartStiff, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Rows, TGClass_ChartParamsLists))
 protected:
  TGClass_QXChartStiff() = default;
};

class ChartParams : public ::testing::Test {
 protected:
  // Runs before each test. The language has to be English because the tests compare whole display
  // names such as "Bar chart" and "Upper corner", and because a title stored without languages is
  // taken into the current language.
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterGraphicDataSeqClasses();
    InitStdColorPalette();
    // Under their committed identifiers, as the chart library registers them.
    RegisterQuarloClassTable({{TGClass_QXChartTriangle::StaticClass()},
                              {TGClass_QXChartCircle::StaticClass()},
                              {TGClass_QXChartStiff::StaticClass()}});
  }
};

TEST_F(ChartParams, DataSourceByParameterName) {
  auto p = TGClass_DataSeqParam::CreateRoot();
  // The blanks are part of the prefix. "->" needs one blank after it and the other marks need two,
  // so "->Pb" and "-| SOIL" count as ordinary data-sequence names, and RemoveKennung returns them
  // unchanged.
  const struct {
    const char* Name;
    TSV_DataSequenceSource Source;
    const char* Plain;
  } cases[] = {{"-> Pb", dsqsource_Samples, "Pb"},       {"->Pb", dsqsource_DataSequence, "->Pb"},
               {"-|  SOIL", dsqsource_Layers, "SOIL"},   {"-+  X", dsqsource_GeneralData, "X"},
               {"-}  NO3", dsqsource_MESSamples, "NO3"}, {"-;  W", dsqsource_MESFilters, "W"},
               {"-:  T", dsqsource_MESObject, "T"},      {"-| SOIL", dsqsource_DataSequence, "-| SOIL"}};
  for (const auto& c : cases) {
    p->SetParamName(QString::fromUtf8(c.Name));
    EXPECT_EQ(p->DataSequenceSource(), c.Source) << c.Name;
    EXPECT_EQ(TGClass_DataSeqParam::RemoveKennung(p->ParamName()), QString::fromUtf8(c.Plain)) << c.Name;
  }
  // The parameter name left by the loop, "-| SOIL", gives a data sequence by itself; setting a
  // query name takes precedence over it.
  p->SetQueryName(QStringLiteral("Q"));
  EXPECT_EQ(p->DataSequenceSource(), dsqsource_Query);
  EXPECT_TRUE(p->ParamFromQuery());
  EXPECT_EQ(p->DataSequenceSourceImage(), 90);
}

TEST_F(ChartParams, GraphicDefaultsAndAngles) {
  auto graphic = TGClass_DataSeqGraphic::CreateRoot();
  EXPECT_EQ(graphic->DrawType(), dsqdt_bar);
  // Below a graphic the angle starts at 0 and turns positively. The lone parameter further down
  // has 270 and the negative direction, so these defaults depend on the owner.
  EXPECT_EQ(graphic->AngleParam()->ZeroPosition(), 0);
  EXPECT_EQ(graphic->AngleParam()->Direction(), rot_positiv);
  EXPECT_EQ(graphic->Curve()->GetUserClassName(), QStringLiteral("Bar chart"));
  EXPECT_EQ(graphic->Curve()->SignOutLine()->Sign()->SignDefs()->MainSign1()->Index(), 17);
  // Colour values are 0x00BBGGRR, so this is yellow: red and green full, blue zero.
  EXPECT_EQ(graphic->Curve()->SignOutLine()->Sign()->Colors()->SignColor(), 0x00FFFF);
  // A loaded graphic keeps its stored angle.
  graphic->AngleParam()->SetZeroPosition(90);
  // 90 is neither the graphic's default of 0 nor the lone parameter's 270, so it can come from the
  // stored bytes alone. Defaults applied again after loading would show here.
  auto loaded = TGClass_DataSeqGraphic::CreateRoot();
  loaded->LoadQuarloClassFromBytes(graphic->SaveQuarloClassToBytes());
  EXPECT_EQ(loaded->AngleParam()->ZeroPosition(), 90);

  auto alone = TGClass_AngleParam::CreateRoot();
  EXPECT_EQ(alone->ZeroPosition(), 270);
  EXPECT_EQ(alone->Direction(), rot_negativ);
  // 270 + 30 = 300, with the sign turned by the negative direction. Below a circle chart the same
  // call gives +300.
  EXPECT_EQ(alone->Angle(30), -300);
  auto circle = TGClass_QXChartCircle::CreateRoot();
  EXPECT_EQ(circle->Angle()->Angle(30), 300);

  auto link = TGClass_DataSeqLink::CreateRoot();
  link->SetUseLink(true);
  // A name of blanks counts as no name, so the link is not complete although its use is switched
  // on.
  link->ParamDef()->SetParamName(QStringLiteral("   "));
  EXPECT_FALSE(link->HasUseFullLink());

  auto segments = TGClass_ColoredSegmentDef::CreateRoot();
  ASSERT_EQ(segments->SourceColors()->ItemCount(), 4);
  EXPECT_EQ(segments->SourceColors()->GetColor(1), 0x008000u);
  segments->CalculateGradient();
  EXPECT_EQ(segments->GradienColors->ItemCount(), 15);
}

TEST_F(ChartParams, ChartParameterNamesAndTitles) {
  auto triangle = TGClass_QXChartTriangle::CreateRoot();
  // The title follows the owner's name in brackets, after two blanks.
  triangle->Corner()->SetTitle(QStringLiteral("T"));
  EXPECT_EQ(triangle->Corner()->GetUserClassName(), QStringLiteral("Upper corner  (T)"));
  auto plain = TGClass_QXChartParameter::CreateRoot();
  EXPECT_EQ(plain->GetUserClassName(), QStringLiteral("Parameter"));
  // Each reference stands between two $ signs. MES occurs twice but is listed once, and the types
  // come in order of first appearance. The ">DS" reference is left out of the types, and its name
  // "Sonde" is returned by GetDataSequenceNames instead.
  plain->SetFormula(QStringLiteral("$MES:NO3$ + $>DS:Sonde$ + $MES:PB$ + $HYD:CA$"));
  QStringList codes, sequences;
  plain->GetUsedDatTypes(codes);
  EXPECT_EQ(codes, (QStringList{QStringLiteral("MES"), QStringLiteral("HYD")}));
  plain->GetDataSequenceNames(sequences);
  EXPECT_EQ(sequences, QStringList{QStringLiteral("Sonde")});
  // An older title without languages becomes the entry of the current language.
  plain->SetPVString(2, QStringLiteral("Old"));
  plain->AfterInitClass();
  EXPECT_EQ(plain->Title_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(plain->Title(), QStringLiteral("Old"));
}

TEST_F(ChartParams, SingleChartPercentAnglesAndColours) {
  auto params = TGClass_SingleChartParams::CreateRoot();
  for (int i = 0; i < 3; ++i) params->AddParam(QString())->m_Value = 1;
  params->CalcPercentAndAngles();
  for (const TGClass_SingleChartParam* p : params->Params()) {
    EXPECT_NEAR(p->m_PercentValue, 100.0 / 3, 1e-9);
    EXPECT_EQ(p->m_Angle, 120);
  }
  // Seven equal values beside a zero and a negative one. The -2 must not reduce the total: each 1
  // gets about 360 / 7 = 51.4 degrees, where a total of 5 would give 72. Angles are whole degrees,
  // here 52 + 6 x 51 = 358, so the sum need not reach 360.
  params = TGClass_SingleChartParams::CreateRoot();
  for (int i = 0; i < 7; ++i) params->AddParam(QString())->m_Value = 1;
  params->AddParam(QString())->m_Value = 0;
  params->AddParam(QString())->m_Value = -2;
  params->CalcPercentAndAngles();
  const QList<TGClass_SingleChartParam*> seven = params->Params();
  double sum = 0;
  for (const TGClass_SingleChartParam* p : seven) sum += p->m_Angle;
  EXPECT_EQ(seven[0]->m_Angle, 52);
  EXPECT_EQ(seven[1]->m_Angle, 51);
  EXPECT_EQ(sum, 358);
  EXPECT_EQ(seven[7]->m_PercentValue, 0);
  EXPECT_EQ(seven[8]->m_Angle, 0);

  // The fill colours are there as soon as AddParam returns; no calculation is run. They repeat
  // after 14 parameters, so the fifteenth has the first one's red.
  params = TGClass_SingleChartParams::CreateRoot();
  for (int i = 0; i < 15; ++i) params->AddParam(QString());
  const QList<TGClass_SingleChartParam*> fifteen = params->Params();
  const auto fill = [](const TGClass_SingleChartParam* p) { return p->SignOutLine()->Sign()->Colors()->SignColor(); };
  EXPECT_EQ(fill(fifteen[0]), 0x0000FFu) << "red";
  EXPECT_EQ(fill(fifteen[1]), 0x00FF00u) << "lime";
  EXPECT_EQ(fill(fifteen[13]), 0x000080u) << "maroon";
  EXPECT_EQ(fill(fifteen[14]), fill(fifteen[0]));
}

// Bar and pie coordinates read the angles back from the result record; a record without a
// positive value gives no bar (no division by zero) and no slice.
TEST_F(ChartParams, BarAndPieCoordinates) {
  // Values 1 and 3 share the circle as 90 and 270 degrees, or 25 and 75 percent. The record's six
  // fields hold two angles, two values and two percentages, so field 0 is the first angle and
  // field 5 the second percentage.
  auto params = TGClass_SingleChartParams::CreateRoot();
  params->AddParam(QString())->m_Value = 1;
  params->AddParam(QString())->m_Value = 3;
  params->CalcPercentAndAngles();
  auto table = TGClass_Table::CreateRoot();
  for (const char* f : {"A1", "A2", "V1", "V2", "P1", "P2"}) table->TableStructure()->FieldDefs()->AddDoubleFieldDef(QString::fromLatin1(f));
  TGClass_Record* record = table->AppendRecord();
  params->AttachResultsToRecord(record);
  EXPECT_EQ(record->GetValue(0), QStringLiteral("90.0000"));
  EXPECT_EQ(record->GetValue(5), QStringLiteral("75.0000"));
  // The bars start at x 100 on the base line y 500 and share a width of 200, 100 each. The largest
  // value takes the full height of 300 and y falls upwards: the value 3 ends at 500 - 300 = 200,
  // the value 1 at 500 - 100 = 400.
  ASSERT_TRUE(params->RecalcCoordinatesBar(record, 100, 500, 200, 300));
  const QList<TGClass_SingleChartParam*> bars = params->Params();
  EXPECT_EQ(bars[0]->m_xp2, 200);
  EXPECT_EQ(bars[0]->m_yp2, 400);
  EXPECT_EQ(bars[1]->m_xp1, 200);
  EXPECT_EQ(bars[1]->m_yp2, 200);
  // Centre 0,0 and radius 100: the first slice starts at the top (0,-100) and its 90 degrees run
  // anticlockwise to the left (-100,0).
  ASSERT_TRUE(params->RecalcCoordinatesPie(record, 0, 0, 100));
  EXPECT_EQ(bars[0]->m_xp1, 0);
  EXPECT_EQ(bars[0]->m_yp1, -100);
  EXPECT_EQ(bars[0]->m_xp2, -100);
  EXPECT_EQ(bars[0]->m_yp2, 0);

  for (int i = 0; i < 6; ++i) record->SetValue(i, QStringLiteral("0"));
  // 77 is a marker that neither calculation above produced; if it is still there, the refused
  // calls left the coordinates alone.
  bars[0]->m_xp2 = bars[1]->m_yp2 = 77;
  EXPECT_FALSE(params->RecalcCoordinatesBar(record, 100, 500, 200, 300));
  EXPECT_FALSE(params->RecalcCoordinatesPie(record, 0, 0, 100));
  EXPECT_EQ(bars[0]->m_xp2, 77) << "nothing computed for the record";
}

TEST_F(ChartParams, SchoellerAndStiffRows) {
  auto schoeller = TGClass_QXChartSchoeller::CreateRoot();
  EXPECT_TRUE(schoeller->ValueAxisParamsY()->LogScale());
  EXPECT_EQ(schoeller->ValueAxisParamsY()->GetUserClassName(), QStringLiteral("Y-axis"));
  EXPECT_EQ(schoeller->ValueAxisParamsX()->GetUserClassName(), QStringLiteral("Axis range"));
  // Six parameters fit an axis from 0 to 5, one position each with five steps between them.
  for (int i = 0; i < 6; ++i) schoeller->SchoellerChartParams()->AddParam(QStringLiteral("P%1").arg(i + 1));
  TGClass_ValueAxisParams* x = schoeller->ValueAxisParamsX();
  EXPECT_EQ(x->UserVon(), 0);
  EXPECT_EQ(x->UserBis(), 5);
  EXPECT_EQ(x->AnzahlHaupt(), 5);
  schoeller->PrepareCategoriesLabels();
  ASSERT_EQ(x->CategorieLabels.Count(), 6);
  // Label positions are fractions of the axis length, not parameter indexes: the first label is at
  // 0 and the sixth at 1.
  EXPECT_EQ(x->CategorieLabels.Item(0).LabelPosition, 0);
  EXPECT_EQ(x->CategorieLabels.Item(5).LabelPosition, 1);
  EXPECT_EQ(x->CategorieLabels.Item(2).LabelCaption, QStringLiteral("P3"));
  // A loaded configuration keeps its axis settings.
  x->SetUserBis(9);
  auto loaded = TGClass_QXChartSchoeller::CreateRoot();
  loaded->LoadQuarloClassFromBytes(schoeller->SaveQuarloClassToBytes());
  EXPECT_EQ(loaded->ValueAxisParamsX()->UserBis(), 9);

  auto stiff = TGClass_QXChartStiff::CreateRoot();
  TGClass_ChartParamsList* row = stiff->Rows()->AddRow();
  row->AfterInitClass();
  EXPECT_EQ(row->GetUserClassName(), QStringLiteral("left - right"));
  row->SingleChartParams()->AddParam(QString());
  EXPECT_EQ(row->SingleChartParams()->GetStiffNames(), QString());
  auto lone = TGClass_ChartParamsLists::CreateRoot();
  EXPECT_EQ(lone->AddRow()->GetUserClassName(), QStringLiteral("Row 1"));

  auto axis = TGClass_QXChartAxis::CreateRoot();
  EXPECT_EQ(axis->AxisParams()->AnzahlHaupt(), 3) << "prepared for charts";
  auto label = TGClass_QXChartPointLabel::CreateRoot();
  EXPECT_EQ(label->Font()->FontSize(), 6);
}

// The scale frame's key: a value axis below a chart axis, a circle or Schoeller chart or a
// time-line Y axis answers TGFrame_QXChartAxisScale, a lone one or one below a time-line chart's
// other parts its own class; the axes of XY and Stiff charts keep their keys.
TEST_F(ChartParams, ValueAxisScaleFrameKey) {
  const TG_QuarloClass key = TGFrame_QXChartAxisScale::StaticClass();
  EXPECT_EQ(FindAttachedQuarloClass(QStringLiteral("TGFrame_QXChartAxisScale")), key);
  auto axis = TGClass_QXChartAxis::CreateRoot();
  auto circle = TGClass_QXChartCircle::CreateRoot();
  // The circle class has no axis child of its own, so the parent is set by hand. The parent is
  // declared first and therefore destroyed after the parameters that point to it; the time axis
  // below follows the same order.
  auto circleParams = TGClass_ValueAxisParams::CreateRoot();
  circleParams->ParentQuarlo = circle.get();
  auto schoeller = TGClass_QXChartSchoeller::CreateRoot();
  auto yAxis = TGClass_QXTimeLineYAxis::CreateRoot();
  auto lone = TGClass_ValueAxisParams::CreateRoot();
  auto timeAxis = TGClass_QXTimeLineAxis::CreateRoot();
  auto underTimeAxis = TGClass_ValueAxisParams::CreateRoot();
  underTimeAxis->ParentQuarlo = timeAxis.get();
  // The rows hold plain pointers; the objects belong to the variables above, which must live until
  // the loop ends.
  const std::pair<const char*, std::pair<TGClass_ValueAxisParams*, TG_QuarloClass>> rows[] = {
      {"chart axis", {axis->AxisParams(), key}},
      {"circle chart", {circleParams.get(), key}},
      {"Schoeller X", {schoeller->ValueAxisParamsX(), key}},
      {"Schoeller Y", {schoeller->ValueAxisParamsY(), key}},
      {"time-line Y axis", {yAxis->AxisParams(), key}},
      {"lone", {lone.get(), TGClass_ValueAxisParams::StaticClass()}},
      {"time axis", {underTimeAxis.get(), TGClass_ValueAxisParams::StaticClass()}},
  };
  for (const auto& [name, row] : rows) {
    // Stops the test before a missing axis is dereferenced in the next check.
    ASSERT_NE(row.first, nullptr) << name;
    EXPECT_EQ(row.first->GetFrameClass(nullptr), row.second) << name;
  }
}

}  // namespace
