// The column, data-sequence and report elements of old graphic documents with their
// parameter records, the scene objects of old sections and the old site plan: legacy
// objects built in memory and converted, and an old document with a chart and columns read
// through the document load.
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_LegacyGraphic.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "legacy/Quarlo.LegacyLocationObjects.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "graphics/elements/TG_GraphicAttributes.h"
#include "tables/TG_TableStructure.h"
#include "tables/TG_TableDescription.h"
#include "base/StringList.h"
#include "project/TG_ProjectParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "graphics/primitives/TG_WellTexts.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanObjects.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "legacy/Quarlo.LegacyGraphics.h"
#include "legacy/Quarlo.LegacyLibraries.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPaths.h"

namespace legacycolumnstest {

// A map frame of the layout of the map layer's (its class is not part of this library).
class TGClass_TestFrameBorders : public TG_Quarlo {
  // All four sides default to true here, so a side that reads false after a conversion must have
  // been written by it. TheOldSitePlan relies on this for Bottom and Right.
  QUARLO_CLASS(TGClass_TestFrameBorders, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, Left, true), (Bool, 2, Right, true), (Bool, 3, Top, true), (Bool, 4, Bottom, true),
                    (Child, 5, BorderLine, TGClass_Line))
 protected:
  TGClass_TestFrameBorders() = default;
};
// The defaults differ on purpose from what TheOldSitePlan expects: Horizontal starts true and must
// end false, Step starts at 1000 and must end at 250. Changing a default to the expected value
// would let the check pass without any conversion.
class TGClass_TestFrameGrid : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestFrameGrid, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, Horizontal, true), (Bool, 2, Vertical, true), (Real, 3, Step, 1000.0),
                    (Child, 4, GridLine, TGClass_Line))
 protected:
  TGClass_TestFrameGrid() = default;
};
// The ids have gaps, unlike those of the other frame classes in this namespace. The four text
// flags name no default in the list, and the site plan test checks flags of both outcomes, two
// that become true and one that stays false.
class TGClass_TestFrameText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestFrameText, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 3, Decimals), (Child, 4, Font, TGClass_Font), (Bool, 7, TopText), (Bool, 9, BottomText),
                    (Bool, 11, LeftText), (Bool, 13, RightText))
 protected:
  TGClass_TestFrameText() = default;
};
// The converter cannot see this C++ type, which is local to this source, and receives it as a
// class reference through SetSitePlanFrameClass. It has to reach the three children by their
// declared properties, so names, ids and kinds here are part of what TheOldSitePlan tests and
// should not be altered on their own.
class TGClass_TestFrame : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestFrame, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Borders, TGClass_TestFrameBorders, 1), (Child, 2, Grid, TGClass_TestFrameGrid, 2),
                    (Child, 3, GridText, TGClass_TestFrameText, 3))
 protected:
  TGClass_TestFrame() = default;
};

}  // namespace legacycolumnstest

namespace {

using namespace legacycolumnstest;

// Fixture for all conversions in these tests, also the base of LegacyCharts. Each test gets a new
// fixture object with its own empty document, while class registrations, string resources and the
// site plan frame class are process-wide and need the care taken in SetUp and TearDown.
class LegacyColumns : public ::testing::Test {
 protected:
  // Order matters: the classes must be known before the root document is created, and the string
  // resources are loaded before the English scope is opened on them.
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    // SetUp runs before each test, but the initialiser of a function-local static runs once in the
    // process, so the four test classes are entered in the class table a single time however many
    // tests run.
    static const bool registered = [] {
      RegisterQuarloClassTable({{TGClass_TestFrame::StaticClass(), QuarloNoForms, 60994},
                                {TGClass_TestFrameBorders::StaticClass(), QuarloNoForms, 60995},
                                {TGClass_TestFrameGrid::StaticClass(), QuarloNoForms, 60996},
                                {TGClass_TestFrameText::StaticClass(), QuarloNoForms, 60997}});
      return true;
    }();
    (void)registered;
    // The resources are shared by the whole process, so they are loaded just by the first test
    // that finds none.
    if (!StringResources()) LoadAllStringResources();
    // The scope sits in an optional because it must start here, after the resources are loaded,
    // and not when the fixture is constructed. It ends with the fixture object, so the language
    // holds for the whole test body.
    english.emplace(gstr_english);
    graphic = TGClass_Graphic::CreateRoot();
  }
  // The frame class is global state that TheOldSitePlan sets. Clearing it here, and not at the end
  // of that test, also covers the case where a failed ASSERT leaves the test body early.
  void TearDown() override { SetSitePlanFrameClass(nullptr); }
  std::optional<TUserLanguageScope> english;
  // Declared after the language scope, so it is destroyed before it: the document still goes away
  // while English is in force.
  TQuarloPtr<TGClass_Graphic> graphic;

  // The tests give each line its own style or colour number, such as 0x10, 0x20 and 0x30, so that
  // an expectation shows which old line arrived at which new place.
  static TQLBT_BaseLineParam LineOf(qint16 AStyle, quint32 AColor, qint16 AWidth) {
    TQLBT_BaseLineParam l;
    l.PenInd = AStyle;
    l.PenColor = AColor;
    l.PenWidth = AWidth;
    return l;
  }
  // A negative height in a Windows font record is the character height without internal leading.
  // The tests use -16 and expect size 12, which is 16 * 72 / 96. The escapement counts tenths of a
  // degree, so 900 is a quarter turn.
  static TSLogFont FontOf(qint32 AHeight, qint32 AEscapement = 0) {
    TSLogFont f;
    f.lfHeight = AHeight;
    f.lfEscapement = AEscapement;
    f.lfFaceName = QStringLiteral("Arial");
    return f;
  }
  // An old document holding AElement in a group.
  TGClass_GraphicElementar* ConvertInGroup(TQLO_EBasis* AElement) {
    // The old tree is local and is gone when this returns, so a caller should not touch AElement
    // or records inside it after the call. The returned element belongs to the fixture's document
    // and stays usable as long as that keeps it.
    auto old = std::make_unique<TQL_Coll>();
    old->GraphLayer = std::make_unique<TQLO_Layers>();
    auto* g = new TQLO_EGroup;
    // The kind is set by hand here, as it is for the other elements the tests build in memory.
    // Take care to match it to the C++ class of the record when adding a new element.
    g->Ident = QLOT_GraphicGroup;
    g->TheObjects = std::make_unique<TQLO_GroupElements>();
    g->TheObjects->Insert(AElement);
    old->Insert(g);
    AssignLegacyGraphic(*old, *graphic);
    auto* group = QuarloDynCast<TGClass_GraphicGroup>(graphic->GetGraphicObjects()->CollectionItemClass(0));
    // A null result means either that no group came out as the first object or that the group does
    // not hold exactly one element. A result of an unexpected class gives null as well through the
    // cast below, which is why callers ASSERT on the pointer before using it.
    if (!group || group->GetGroupObjects()->Count() != 1) return nullptr;
    return QuarloDynCast<TGClass_GraphicElementar>(group->GetGroupObjects()->CollectionItemClass(0));
  }
};

// The first half takes one fully filled record through a whole document, the second half varies
// the coded fields through AssignLegacyLog alone. Nearly every value differs from its neighbours,
// so two swapped fields would show up.
TEST_F(LegacyColumns, ABoreholeLogInAGroupGetsItsParameters) {
  auto* old = new TQLO_EDinCol;
  old->Ident = QLOT_DrawLog;
  // The first two numbers of the rectangle become the base point: 11 is expected as BasePX and 22
  // as BasePY.
  old->InnRect = TSRect{11, 22, 0, 0};
  TQLPG_EDinColDP& p = old->DrawParam;
  p.ActTabDesc = QStringLiteral("SCHICHT");
  // A value above zero is a fixed width that is taken over unchanged and turns the automatic width
  // off. The cases further down show that 0 means automatic and that -1 does not.
  p.TrcDrvBSWide = 250;
  p.TrcDrvBSArt = 3;
  p.ColDrawType = 1;
  p.TabUmrType = 2;
  p.SignSVQuery = true;
  // Coded query type: 3 gives an operation of profile type. The table below covers the others,
  // where 1 is a single query, 2 a generalisation and 0 a classification.
  p.SVQueryType = 3;
  p.SVQueryFile = QStringLiteral("Q.QLQ");
  p.SVQueryID = 33;
  // The sign of the single query is converted even though query type 3 selects an operation, so
  // this data survives in the new object although another query type is active.
  p.SVQuerySign.SignTab = QStringLiteral("QSIGN");
  p.SVQuerySign.SignNr1 = 4;
  p.SVQuerySign.SignNr2 = 5;
  p.SVQuerySign.PenCol = 7;
  p.SVQuerySign.BackCol = 8;
  // The macro text decides along with this field: "$SEP3$" is expected back as text type SEP, with
  // the full macro still readable from GetTextMacro.
  p.TXWhat = 1;
  p.TXFormel = QStringLiteral("$SEP3$");
  p.TXFont = FontOf(-16, 900);
  // The sense is reversed in the new font: opaque true becomes Transparent false. Records that
  // leave the flag alone end up transparent, as the loop at the end of this test checks.
  p.TXFontOpaque = true;
  // One old line feeds two new ones. Its colour is checked on the boundaries of the main layers
  // and its style on the bottom line of the log, whereas the border line set next goes to the
  // sides of the table.
  p.LNGrenze = LineOf(2, 0x0000FF, 3);
  p.LNRand = LineOf(1, 0x00FF00, 1);
  // Another reversed flag: "do not draw" true must arrive as DrawLayers false.
  p.NoDrawCol = true;
  auto* e = QuarloDynCast<TGClass_DrawLog>(ConvertInGroup(old));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetBasic()->BasePX(), 11);
  EXPECT_EQ(e->GetBasic()->BasePY(), 22);
  TGClass_Log* log = e->LogParams();
  EXPECT_EQ(log->LogDataSource()->DataSource(), QStringLiteral("SCHICHT"));
  EXPECT_EQ(log->LogDataSource()->SignSourceType(), dlogsst_query);
  TGClass_LogLayerQuery* query = log->LogDataSource()->LayerQuery();
  EXPECT_EQ(query->LayerQueryType(), dloglqt_operation);
  EXPECT_EQ(query->LayerQueryOperation()->OperationType(), dloglct_profiletype);
  EXPECT_EQ(query->LayerQueryOperation()->OperationFile(), QStringLiteral("Q.QLQ"));
  EXPECT_EQ(query->LayerQueryOperation()->OperationID(), 33);
  TGClass_GraphicSign* sign = query->LayerSingleQuery()->QuerySign();
  EXPECT_EQ(sign->SignDefs()->SignTab(), QStringLiteral("QSIGN"));
  EXPECT_EQ(sign->SignDefs()->MainSign1()->Index(), 4);
  EXPECT_EQ(sign->SignDefs()->MainSign2()->Index(), 5);
  EXPECT_EQ(sign->Colors()->SignColor(), 7);
  EXPECT_EQ(sign->Colors()->BackColor(), 8);
  // The colours come from the old record and not from the sign's own definition, so the sign has
  // to be marked as user-defined.
  EXPECT_TRUE(sign->Colors()->UserDefined());
  TGClass_LogGraphic* graphicParams = log->LogGraphic();
  EXPECT_EQ(graphicParams->DrawType(), dlogdt_Borhole);
  EXPECT_FALSE(graphicParams->LogLayers()->DrawLayers());
  EXPECT_FALSE(graphicParams->LogLayers()->LogWidthAuto());
  EXPECT_EQ(graphicParams->LogLayers()->LogWidth(), 250);
  EXPECT_EQ(graphicParams->MainLayers()->LayerSign()->SignType(), dlogst_maincols);
  EXPECT_EQ(graphicParams->MainLayers()->LayerBorders()->Boundaries()->Color(), 0x0000FF);
  EXPECT_EQ(graphicParams->LogSpecialElements()->LogLines()->BottomLine()->Style(), 2);
  EXPECT_EQ(graphicParams->LogTable()->TableType(), dlogtt_roundrectangle);
  EXPECT_EQ(graphicParams->LogTable()->Sides()->Color(), 0x00FF00);
  EXPECT_EQ(log->LogText()->LogTextMacro()->TextType(), TWB_WhatText::SEP);
  EXPECT_EQ(log->LogText()->LogTextMacro()->GetTextMacro(), QStringLiteral("$SEP3$"));
  TGClass_Font* font = log->LogText()->Schriftart();
  EXPECT_EQ(font->FontSize(), 12);
  EXPECT_FALSE(font->Transparent());
  EXPECT_EQ(font->TextAlign(), 6) << "a turned font is aligned by 6";

  // The width, the source, the query type and the table type by their other values.
  const struct {
    // Each row of the table sets several independent codes at once, so three rows cover the
    // remaining values of four fields. Wide also labels the trace, but 0 occurs twice there, so a
    // failure in the first two rows is told apart by the compared values.
    qint16 Wide;
    bool Auto;
    quint8 QueryType, TableType, SignArt;
    TLayerQueryType LayerQuery;
    TLayerQueryOperationType Operation;
    TLogTableType Table;
    TLayerSignType Sign;
  } cases[] = {{0, true, 1, 1, 9, dloglqt_singlequery, dloglct_classification, dlogtt_rectangle, dlogst_auto},
               {0, true, 2, 3, 1, dloglqt_operation, dloglct_generalisation, dlogtt_circle, dlogst_merge},
               {-1, false, 0, 0, 5, dloglqt_operation, dloglct_classification, dlogtt_table, dlogst_mainprozent}};
  for (const auto& c : cases) {
    // A new record in each round keeps all fields that are not set below at their defaults. The
    // checks on the draw type and on the transparent font at the end of the loop depend on that.
    TQLPG_EDinColDP q;
    q.ActTabAuto = c.Auto;
    q.ActTabDesc = QStringLiteral("SCHICHT");
    q.TrcDrvBSWide = c.Wide;
    q.SVQueryType = c.QueryType;
    q.TabUmrType = c.TableType;
    q.TrcDrvBSArt = c.SignArt;
    auto l = TGClass_Log::CreateRoot();
    AssignLegacyLog(q, *l);
    SCOPED_TRACE(c.Wide);
    // The table name is set in each round, yet with the automatic flag it must not be taken over:
    // an empty data source is how the new object expresses "automatic".
    EXPECT_EQ(l->LogDataSource()->DataSource().isEmpty(), c.Auto);
    EXPECT_EQ(l->LogGraphic()->LogLayers()->LogWidthAuto(), c.Wide == 0);
    EXPECT_EQ(l->LogDataSource()->LayerQuery()->LayerQueryType(), c.LayerQuery);
    // In the single query row no operation is in use, so the Operation given there is a filler
    // that is not compared.
    if (c.LayerQuery == dloglqt_operation) {
      EXPECT_EQ(l->LogDataSource()->LayerQuery()->LayerQueryOperation()->OperationType(), c.Operation);
    }
    EXPECT_EQ(l->LogGraphic()->LogTable()->TableType(), c.Table);
    EXPECT_EQ(l->LogGraphic()->MainLayers()->LayerSign()->SignType(), c.Sign);
    EXPECT_EQ(l->LogGraphic()->DrawType(), dlogdt_table);
    EXPECT_TRUE(l->LogText()->Schriftart()->Transparent());
  }
}

// Covers the conversion of a well record twice with the same input, once with a constant width and
// once without. Expected values that should stay untouched are read from a newly created well
// instead of being written out, so a change of the defaults does not break the test.
TEST_F(LegacyColumns, WellsTheirConstantWidthTableTextsAndPiezometers) {
  TQLPG_EAusbauDP p;
  p.ASBHorScale = 20;
  // The constant width is multiplied by ten on conversion: 3 becomes 30.
  p.ASBHorConst = 3;
  p.ASBLineWide = 4;
  p.HideBohrl = true;
  p.DrawVersion = QStringLiteral("V2");
  p.ASBAutoDist = false;
  // The old arrays count from 0 and the new piezometers from 1, so index 1 hides Piezometer(2)
  // while Piezometer(1) stays visible. In the same way index 8 of the distances below is the
  // offset of Piezometer(9).
  p.HideRT[1] = true;
  p.ASBDistanzen[8] = 90;
  p.TXTransOpt = std::make_unique<TColl>();
  auto defaults = TGClass_Well::CreateRoot();
  // The type number is asked from a default well, so the options built below match the borehole
  // column whatever number it uses.
  const qint32 boreholeType = defaults->WellText()->TextBorehole()->TabType();
  // Two options share the borehole column's type and the third has type 99. The first match has to
  // win, and the filter column, for which no option was intended, has to keep its defaults.
  for (qint32 type : {boreholeType, boreholeType, 99}) {
    auto* o = new TWBO_DSTransOpt;
    o->TabType = quint8(type);
    o->UseText = false;
    // Count is read before the Insert below, so the keys run KEY0, KEY1, KEY2. Finding KEY0 in the
    // result therefore proves that the first of the two equal types was used and not the last.
    o->TransKey = QStringLiteral("KEY%1").arg(p.TXTransOpt->Count());
    o->TxAlign = 2;
    p.TXTransOpt->Insert(o);
  }
  auto well = TGClass_Well::CreateRoot();
  AssignLegacyWell(p, *well);
  EXPECT_EQ(well->WellHorScale()->Scale(), 20);
  EXPECT_TRUE(well->WellHorScale()->UseConstantWide());
  EXPECT_EQ(well->WellHorScale()->ConstantWide(), 30);
  EXPECT_EQ(well->WellSourceOptions()->WellSource_VersionName(), QStringLiteral("V2"));
  EXPECT_FALSE(well->WellGraphicOptions()->DrawBorehole());
  // The counterpart to the hidden borehole: the flag for one part must not switch off another.
  EXPECT_TRUE(well->WellGraphicOptions()->DrawSpecialCasing());
  EXPECT_EQ(well->WellGraphicOptions()->Lines()->CasingLineOptions()->Width(), 4);
  // The first option of the borehole column's type gives its text; a kind without option
  // keeps the default macro.
  TGClass_WellTableText* borehole = well->WellText()->TextBorehole();
  // A text that comes from an old option is marked as a user macro, because its key is free text
  // and not one of the predefined kinds.
  EXPECT_EQ(borehole->TextType(), wtmt_user);
  EXPECT_EQ(borehole->TextMacro(), QStringLiteral("KEY0"));
  EXPECT_FALSE(borehole->DrawText());
  EXPECT_EQ(borehole->TickAlign(), 2);
  TGClass_WellTableText* filter = well->WellText()->TextFilter();
  EXPECT_EQ(filter->TextType(), defaults->WellText()->TextFilter()->TextType());
  EXPECT_EQ(filter->TextMacro(), defaults->WellText()->TextFilter()->TextMacro());
  EXPECT_TRUE(filter->DrawText());
  EXPECT_FALSE(well->Piezometers()->AutoOffsets());
  EXPECT_TRUE(well->Piezometers()->Piezometer(1)->DrawPiezometer());
  EXPECT_FALSE(well->Piezometers()->Piezometer(2)->DrawPiezometer());
  EXPECT_EQ(well->Piezometers()->Piezometer(9)->PiezometerOffset(), 90);
  // Without a constant width the settings keep their defaults.
  p.ASBHorConst = 0;
  auto plain = TGClass_Well::CreateRoot();
  AssignLegacyWell(p, *plain);
  EXPECT_EQ(plain->WellHorScale()->UseConstantWide(), defaults->WellHorScale()->UseConstantWide());
  EXPECT_EQ(plain->WellHorScale()->ConstantWide(), defaults->WellHorScale()->ConstantWide());
}

// Four smaller column kinds, each converted directly from its parameter record without a document
// around it.
TEST_F(LegacyColumns, SamplesGroundwaterDepthScalesAndSpecialSymbols) {
  for (bool ticks : {false, true}) {
    TQLPG_EProbenDP p;
    // This flag governs whether the three table lines are drawn. When it is false, their styles
    // become 0 while the colours are still taken over, so the lines keep their look for being
    // switched on again.
    p.TXAnstrich = ticks;
    p.LNGrenze = LineOf(2, 1, 1);
    p.LNRand = LineOf(3, 2, 1);
    p.LNAnstrich = LineOf(4, 3, 1);
    // Both meanings of the height are tried: 0 uses the height of the sampled interval, whereas 40
    // is a fixed rectangle height. It varies together with the tick flag to save a second loop.
    p.TrcDrvPBHigh = ticks ? 0 : 40;
    p.PrbDrawType = 1;
    p.TXFormel = QStringLiteral("$KP$");
    auto samples = TGClass_Samples::CreateRoot();
    AssignLegacySamples(p, *samples);
    SCOPED_TRACE(ticks);
    TGClass_SampleTable* table = samples->SampleDrawType()->SampleTable();
    EXPECT_EQ(table->Boundaries()->Style(), ticks ? 2 : 0);
    EXPECT_EQ(table->Sides()->Style(), ticks ? 3 : 0);
    EXPECT_EQ(table->Ticks()->Style(), ticks ? 4 : 0);
    EXPECT_EQ(table->Sides()->Color(), 2) << "only the style goes";
    // The depth tick of the graphic display takes the same old line as the table ticks but does
    // not follow the flag, so its style is 4 in both rounds.
    EXPECT_EQ(samples->SampleDrawType()->SampleGraphicOptions()->DepthTick()->Style(), 4);
    EXPECT_EQ(samples->SampleDrawType()->DrawType(), dsmpdt_graphic);
    // This local name hides the fixture's document for the rest of the loop body.
    TGClass_SampleGraphic* graphic = samples->SampleDrawType()->SampleGraphicOptions()->SampleGraphic();
    EXPECT_EQ(graphic->UseIntervallHeight(), ticks);
    // The height is compared just for the fixed case. With the interval height in use the field
    // has no meaning to check.
    if (!ticks) {
      EXPECT_EQ(graphic->RectangleHeight(), 40);
    }
    EXPECT_EQ(samples->SampleText()->SampleTextMacro()->TextType(), dstmt_user);
    EXPECT_EQ(samples->SampleText()->SampleTextMacro()->GetTextMacro(), QStringLiteral("$KP$"));
  }
  TQLPG_EGrundwDP w;
  // The automatic flag takes precedence over the table name that is set next, so the data source
  // has to come out empty.
  w.ActTabAuto = true;
  w.ActTabDesc = QStringLiteral("GW");
  w.TXKomma = 3;
  w.GWDRColor = 0x11;
  w.GWASColor = 0x22;
  auto water = TGClass_GWater::CreateRoot();
  AssignLegacyGroundwater(w, *water);
  EXPECT_TRUE(water->GWaterDataSource()->DataSource().isEmpty());
  EXPECT_EQ(water->TextOptions()->Decimals(), 3);
  EXPECT_TRUE(water->TextOptions()->Schriftart()->Transparent());
  EXPECT_EQ(water->GraphicOptions()->Symbols()->Color(), 0x11);
  EXPECT_EQ(water->GraphicOptions()->Ticks()->Color(), 0x22);
  // Types 1 and 2 have their own direction, and other values fall back to absolute. The 7 is there
  // to check that an unknown number takes this fallback as well as 0.
  const struct {
    quint8 Type;
    TDepthScaleDirection Direction;
  } directions[] = {{1, dsc_down}, {2, dsc_up}, {0, dsc_absolute}, {7, dsc_absolute}};
  for (const auto& c : directions) {
    TQLPG_EMSkalaDP m;
    m.MSTyp = c.Type;
    // The orientation reuses the type's number to cover both fields in one loop: 0 gives right,
    // and 1, 2 and 7 give left.
    m.MSOrient = c.Type;
    m.MSStep = 2.5;
    m.MSMess = true;
    m.MSColAn = 0x33;
    auto scale = TGClass_DepthScale::CreateRoot();
    AssignLegacyDepthScale(m, *scale);
    EXPECT_EQ(scale->Axis()->Direction(), c.Direction) << int(c.Type);
    EXPECT_EQ(scale->Text()->TickOrientation(), c.Type ? dsto_left : dsto_right);
    EXPECT_DOUBLE_EQ(scale->Axis()->Step(), 2.5);
    EXPECT_EQ(scale->Graphic()->DrawType(), dsdt_rectangles);
    EXPECT_EQ(scale->Graphic()->HelpTick()->Line()->Color(), 0x33);
  }
  TQLPG_ESonderDP s;
  s.ActTabDesc = QStringLiteral("SONDER");
  // No automatic flag is set in this record, so here the table name is kept, in contrast to the
  // groundwater record above.
  s.SpezCode = 21;
  s.DrawColor = 0x44;
  auto symbols = TGClass_SymbolLog::CreateRoot();
  AssignLegacySymbolLog(s, *symbols);
  EXPECT_EQ(symbols->SymbolLogDataSource()->DataSource(), QStringLiteral("SONDER"));
  EXPECT_EQ(symbols->SymbolLogDataSource()->GroupCode(), 21);
  EXPECT_EQ(symbols->LineType()->Color(), 0x44);
}

// Runs once with a linear and once with a logarithmic axis. Apart from the scale flag and the
// step, both rounds must give the same result.
TEST_F(LegacyColumns, ADataSequenceGetsOneSeriesAndItsAxes) {
  for (bool logarithmic : {false, true}) {
    TQLPG_ESondiDP p;
    p.SondiName = QStringLiteral("CPT");
    p.SOHorStep = 25;
    p.SOHorKomma = 2;
    p.SOHorLogScale = logarithmic;
    // Distances are converted by a factor of ten, so 7 is expected as 70.
    p.SOHorAbstand = 7;
    p.SOTypVerb = 4;
    p.SOWertWHor = true;
    // A second name is enough to switch the link on, and it becomes the parameter of the linked
    // curve.
    p.SecSondiName = QStringLiteral("LINK");
    // The old names tell the direction of the line, the new ones its role, so the lines cross
    // over. The vertical main line (0x10) is the parameter axis line and the main tick of the
    // depth axis, and the horizontal one (0x20) is the depth axis line and the main tick of the
    // parameter axis.
    p.SOVerMainLine = LineOf(1, 0x10, 1);
    p.SOHorMainLine = LineOf(2, 0x20, 1);
    p.SOHorHelpLine = LineOf(3, 0x30, 1);
    auto seq = TGClass_DataSeq::CreateRoot();
    // The target already holds two series before the conversion. It must end with exactly one,
    // which shows that the conversion replaces the list instead of appending to it.
    AddItemOf<TGClass_DataSeqSerie>(seq->DrawSeries()->Series());
    AddItemOf<TGClass_DataSeqSerie>(seq->DrawSeries()->Series());
    AssignLegacyDataSequence(p, *seq);
    SCOPED_TRACE(logarithmic);
    ASSERT_EQ(seq->DrawSeries()->Series()->Count(), 1);
    TGClass_DataSeqSerie* serie = seq->DrawSeries()->Series()->Serie(0);
    EXPECT_EQ(serie->ParamDef()->ParamName(), QStringLiteral("CPT"));
    EXPECT_EQ(serie->Graphic()->DrawType(), dsqdt_symbols);
    EXPECT_FALSE(serie->Graphic()->Tabelle()->DrawValues()) << "type 4 draws no table values";
    EXPECT_TRUE(serie->Graphic()->Link()->UseLink());
    EXPECT_EQ(serie->Graphic()->Link()->ParamDef()->ParamName(), QStringLiteral("LINK"));
    TGClass_ValueAxisParams* scale = seq->ParameterAchse()->Skala();
    // The old step of 25 suits a linear axis and is not taken over for a logarithmic one, where 2
    // is expected.
    EXPECT_DOUBLE_EQ(scale->Step(), logarithmic ? 2 : 25);
    EXPECT_EQ(scale->LogScale(), logarithmic);
    EXPECT_EQ(scale->UserAbstCMM(), 70);
    EXPECT_EQ(seq->ParameterAchse()->Darstellung()->TopLeft()->AxisLine()->Color(), 0x10);
    EXPECT_EQ(seq->ParameterAchse()->Darstellung()->BottomRight()->MainTick()->Line()->Color(), 0x20);
    EXPECT_EQ(seq->TiefenAchse()->Darstellung()->TopLeft()->AxisLine()->Color(), 0x20);
    EXPECT_EQ(seq->TiefenAchse()->Darstellung()->TopLeft()->MainTick()->Line()->Color(), 0x10);
    EXPECT_EQ(seq->Layout()->Gitter()->GridVer()->HelpLine()->Color(), 0x30);
  }
}

// Also goes through ConvertInGroup, so it checks that the element kind leads to a report as well
// as how the parameters are spread over columns, layout and data source.
TEST_F(LegacyColumns, AReportGetsItsColumnsLayoutAndSource) {
  auto* old = new TQLO_ELTable;
  old->Ident = QLOT_DrawReport;
  TQLPG_LTableParam& p = old->DrawParam;
  // With the automatic flag on, the name below has to be dropped, which the test confirms by an
  // empty data source.
  p.ActTabAuto = true;
  p.ActTabDesc = QStringLiteral("ignored");
  p.TopMargin = 7;
  p.LNHorLines = LineOf(2, 0x55, 1);
  p.PBArten = QStringLiteral("KP");
  p.CheckEmptyLines = true;
  p.ColDefs = std::make_unique<TColl>();
  // Two columns that differ just in their macro make the order visible: the column at index 1 must
  // hold "$B$".
  for (const char* macro : {"$A$", "$B$"}) {
    auto* c = new TQLPG_LTableCol;
    c->TextMakro = QString::fromLatin1(macro);
    // Column widths are carried over without scaling, so an odd number such as 321 must come back
    // exactly.
    c->ColWide = 321;
    c->RemoveDups = true;
    c->TXFont = FontOf(-16);
    p.ColDefs->Insert(c);
  }
  auto* e = QuarloDynCast<TGClass_DrawReport>(ConvertInGroup(old));
  ASSERT_NE(e, nullptr);
  TGClass_Report* report = e->ReportParams()->Report();
  EXPECT_EQ(report->ReportType(), grfrp_basic);
  ASSERT_EQ(report->ReportCols()->Count(), 2);
  auto* second = QuarloDynCast<TGClass_ReportCol>(report->ReportCols()->CollectionItemClass(1));
  EXPECT_EQ(second->TextParams()->Text(), QStringLiteral("$B$"));
  EXPECT_EQ(second->ColParams()->ColumnWidth(), 321);
  EXPECT_TRUE(second->ColParams()->RemoveDuplicateEntrys());
  EXPECT_EQ(second->Font()->FontSize(), 12);
  EXPECT_EQ(report->ReportLayout()->TopMargin(), 7);
  EXPECT_EQ(report->ReportLayout()->HorLines()->Color(), 0x55);
  EXPECT_TRUE(report->ReportDataSource()->DataSource().isEmpty());
  EXPECT_EQ(report->ReportDataSource()->INVArten(), QStringLiteral("KP"));
  EXPECT_TRUE(report->ReportDataSource()->RemoveEmptyLines());
}

// Two links are tested: which scenes a borehole belongs to, and which class of object a scene
// receives for its type number.
TEST_F(LegacyColumns, SectionBoreholesGetTheirSceneIdsAndScenesTheirColumns) {
  TQLO_Schnitt section;
  section.BrgList = std::make_unique<TQLO_SchnittBrg>();
  auto* b = new TQLO_PSBrg;
  // The position in this array counts from 0 while scene ids count from 1. Entries 1 and 49 must
  // therefore become the ids 2 and 50, and unset entries must not produce an id.
  b->ScUse[1] = true;
  b->ScUse[49] = true;
  section.BrgList->Insert(b);
  section.Scenen = std::make_unique<TQLO_SScenen>();
  section.Scenen->SceneList = std::make_unique<TColl>();
  // Type 29 is expected to give a log, 30 a well and 40 a symbol log.
  for (quint8 type : {quint8(29), quint8(30), quint8(40)}) {
    auto* scene = new TQLO_SScene;
    scene->ScType = type;
    // Each scene gets the parameters of all three kinds, so the type number alone can decide which
    // block is used. The last block lies directly in the scene and not among its columns.
    scene->Columns.DinColP.TrcDrvBSWide = 250;
    scene->Columns.AusbauP.ASBHorConst = 3;
    scene->SonderP.SpezCode = 21;
    section.Scenen->SceneList->Insert(scene);
  }
  auto target = TGClass_Section::CreateRoot();
  AssignLegacySection(section, *target);
  ASSERT_EQ(target->SectionObjects()->Count(), 1);
  auto* o = QuarloDynCast<TGClass_SectionObject>(target->SectionObjects()->CollectionItemClass(0));
  ASSERT_EQ(o->SceneIDs()->Count(), 2);
  EXPECT_EQ(o->SceneIDs()->GetID(0), 2u);
  EXPECT_EQ(o->SceneIDs()->GetID(1), 50u);
  ASSERT_EQ(target->SectionScenes()->Count(), 3);
  // The cast result is used without a check, so the lambda may be called just for indexes below
  // the count asserted above and for lists of section scenes.
  auto scene = [&](int i) {
    return QuarloDynCast<TGClass_SectionScene>(target->SectionScenes()->CollectionItemClass(i))->SceneObject();
  };
  auto* log = QuarloDynCast<TGClass_Log>(scene(0));
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->LogGraphic()->LogLayers()->LogWidth(), 250);
  auto* well = QuarloDynCast<TGClass_Well>(scene(1));
  ASSERT_NE(well, nullptr);
  EXPECT_EQ(well->WellHorScale()->ConstantWide(), 30);
  auto* symbols = QuarloDynCast<TGClass_SymbolLog>(scene(2));
  ASSERT_NE(symbols, nullptr);
  EXPECT_EQ(symbols->SymbolLogDataSource()->GroupCode(), 21);
}

// Builds a plan with boreholes and one scene for each branch of interest, then checks order,
// parameters and the object created for each scene kind.
TEST_F(LegacyColumns, TheOldSitePlan) {
  // This must come before the conversion, which creates the frame object for a scene of kind 21
  // from the class set here. TearDown removes it again.
  SetSitePlanFrameClass(TGClass_TestFrame::StaticClass());
  auto old = std::make_unique<TQL_Coll>();
  old->GraphLayer = std::make_unique<TQLO_Layers>();
  old->PlanParams = std::make_unique<TQLO_Plan>();
  TQLO_Plan& plan = *old->PlanParams;
  plan.BrgList = std::make_unique<TQLO_LPBrgL>();
  // The order 10, 30, 20 is neither sorted nor the reverse of the expected one. The result B30,
  // B20, B10 can thus come only from descending sorting, not from keeping or reversing the input.
  // Formatting 10.0 with arg gives "10", hence the names.
  for (double x : {10.0, 30.0, 20.0}) {
    auto* b = new TQLO_LPBrg;
    b->XCoord = x;
    b->ShortName = QStringLiteral("B%1").arg(x);
    plan.BrgList->Insert(b);
  }
  plan.MapScale = 5000;
  plan.DPBZAnWide = 8;
  plan.RoundEcken = false;
  plan.Scenen = std::make_unique<TQLO_PScenen>();
  plan.Scenen->SceneList = std::make_unique<TColl>();
  // By index: 34 becomes a text, 38 a symbol (twice, to compare two pen types), 25 a line, 21 the
  // frame, and 2 stands for a kind that gets no object.
  const quint8 types[] = {34, 38, 38, 25, 21, 2};
  for (int i = 0; i < 6; ++i) {
    // All scenes carry the same complete set of parameters, whatever their kind. An object of the
    // wrong kind would thus be noticed by its class and not by missing data.
    auto* scene = new TQLO_PScene;
    scene->ScName = QStringLiteral("P%1").arg(i);
    scene->ScType = types[i];
    scene->OffX = qint16(i);
    scene->VTextP.TheText = QStringLiteral("plan text");
    // Scene 1 has pen type 0 and takes its line colour from the symbol. Scene 2 is the same kind
    // with pen type 1 and must not.
    scene->LPSymP.PenType = quint8(i == 1 ? 0 : 1);
    // The old symbol has one size, which has to be used for both width and height.
    scene->LPSymP.SWide = 5;
    scene->LPSymP.SymType = 1;
    scene->LPSymP.SymFld = QStringLiteral("SYMFLD");
    scene->LPSymP.SymbolP.SymbTab = QStringLiteral("QUARSYM");
    scene->LPSymP.SymbolP.SymbNr = 12;
    scene->LPSymP.SymbolP.SymbDraw.FillSign.SignColor = 0x66;
    scene->AnstrichP = LineOf(2, 0x77, 1);
    scene->LPRahmP.RahmDraw = 0x00010001;  // top and left of the four
    // The flags are packed one to a byte. In 0x0100 the low byte is 0, so Horizontal becomes
    // false, and the next byte is 1, so Vertical becomes true.
    scene->LPRahmP.GittDraw = 0x0100;        // vertical only
    scene->LPRahmP.GittStep = 250;
    // The low byte stands for both side texts at once, so a single 1 sets LeftText and RightText,
    // while TopText stays false.
    scene->LPRahmP.TextDraw = 0x0001;        // left and right texts
    scene->LPRahmP.TextKomma = 2;
    plan.Scenen->SceneList->Insert(scene);
  }
  AssignLegacyGraphic(*old, *graphic);
  TGClass_SitePlan* p = graphic->GetMasterSitePlan();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->SitePlanObjects()->Count(), 3);
  const QString order[] = {QStringLiteral("B30"), QStringLiteral("B20"), QStringLiteral("B10")};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(QuarloDynCast<TGClass_SitePlanObject>(p->SitePlanObjects()->CollectionItemClass(i))->ShortName(), order[i]);
  EXPECT_DOUBLE_EQ(p->SitePlanParams()->MapScale(), 5000);
  EXPECT_EQ(p->SitePlanParams()->CTPMaxTickLen(), 8);
  EXPECT_FALSE(p->SitePlanParams()->RoundMapLimits());
  TGClass_SitePlanScenes* scenes = p->SitePlanScenes();
  // All six scenes are kept, including the one whose kind has no object, so the indexes below
  // still match those of the old list.
  ASSERT_EQ(scenes->Count(), 6);
  EXPECT_EQ(scenes->Scene(0)->SceneType(), QLOT_DrawText) << "kind 34 becomes a text scene";
  auto* text = QuarloDynCast<TGClass_TextOut>(scenes->Scene(0)->GetSceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("plan text"));
  auto* symbol = QuarloDynCast<TGClass_SitePlanSymbol>(scenes->Scene(1)->GetSceneObject());
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(symbol->SymbolParams()->LineColorFromSymbol()) << "PenType 0";
  EXPECT_EQ(symbol->SymbolType()->SymbTab(), QStringLiteral("QUARSYM"));
  EXPECT_EQ(symbol->SymbolType()->Index(), 12);
  EXPECT_TRUE(symbol->SymbolType()->ReadFromData());
  EXPECT_EQ(symbol->ColorType()->Color(), 0x66);
  EXPECT_EQ(symbol->SizeType()->SizeX(), 5);
  EXPECT_EQ(symbol->SizeType()->SizeY(), 5);
  EXPECT_EQ(scenes->Scene(1)->OffsetX(), 1);
  auto* other = QuarloDynCast<TGClass_SitePlanSymbol>(scenes->Scene(2)->GetSceneObject());
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->SymbolParams()->LineColorFromSymbol());
  auto* line = QuarloDynCast<TGClass_Line>(scenes->Scene(3)->GetSceneObject());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Color(), 0x77);
  // The cast succeeds only if the scene object was made from the class set at the start of the
  // test.
  auto* frame = QuarloDynCast<TGClass_TestFrame>(scenes->Scene(4)->GetSceneObject());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->Borders()->Top());
  EXPECT_FALSE(frame->Borders()->Bottom());
  EXPECT_TRUE(frame->Borders()->Left());
  EXPECT_FALSE(frame->Borders()->Right());
  EXPECT_FALSE(frame->Grid()->Horizontal());
  EXPECT_TRUE(frame->Grid()->Vertical());
  EXPECT_DOUBLE_EQ(frame->Grid()->Step(), 250);
  EXPECT_TRUE(frame->GridText()->LeftText());
  EXPECT_TRUE(frame->GridText()->RightText());
  EXPECT_FALSE(frame->GridText()->TopText());
  EXPECT_EQ(frame->GridText()->Decimals(), 2);
  EXPECT_EQ(scenes->Scene(5)->GetSceneObject(), nullptr) << "another kind: only the scene";
  // A document whose old plan holds nothing keeps an empty site plan.
  auto empty = std::make_unique<TQL_Coll>();
  // This old plan has neither a borehole list nor scenes, and the document has no layers. The
  // conversion has to accept these null members.
  empty->PlanParams = std::make_unique<TQLO_Plan>();
  // A separate document is needed because the fixture's already holds the converted plan from
  // above.
  auto g = TGClass_Graphic::CreateRoot();
  AssignLegacyGraphic(*empty, *g);
  ASSERT_NE(g->GetMasterSitePlan(), nullptr);
  EXPECT_EQ(g->GetMasterSitePlan()->SitePlanObjects()->Count(), 0);
}

}  // namespace

namespace {

// Scene files of the old format, as a section or site plan loads them on its own: read with
// 8-bit texts and by their own version, converted, and the text mode back after the read.
TEST_F(LegacyColumns, SceneFilesOfTheOldFormatLoadWithTheirScenes) {
  // The stream groups are registered for the whole process, and more than one test here needs
  // them. Looking up one class first avoids a second registration, whatever order the tests run
  // in.
  if (!FindSObjectClass(3101)) RegisterLegacyStreamGroups();
  // The lambda returns a value, so it can use EXPECT but not ASSERT, which returns without one. A
  // missing file is reported here and then gives empty bytes.
  auto bytesOf = [](const char* AName) {
    QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/") + QLatin1String(AName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << AName;
    return f.readAll();
  };
  const QByteArray section = bytesOf("sscene_lo15.qss");
  auto scenes = TGClass_SectionScenes::CreateRoot();
  TQuarloStream s(section);
  scenes->LoadQuarloClassFromStream(s);
  // The text mode of streams is global. Reading an old file changes it for 8-bit texts, and if it
  // were left changed, later reads of current data would decode their texts wrongly.
  EXPECT_EQ(StreamStringMode(), 3);
  ASSERT_EQ(scenes->Count(), 2) << "the scene of a current kind is skipped";
  // The accented letter shows that 8-bit texts are decoded properly, which a plain ASCII name
  // could not show.
  EXPECT_EQ(scenes->Scene(0)->SceneName(), QString::fromUtf8("Sc\u00e8ne log"));
  EXPECT_EQ(scenes->Scene(0)->SceneObjectType(), QLOT_DrawLog);
  EXPECT_EQ(scenes->Scene(0)->UserWide(), 100);
  EXPECT_EQ(scenes->Scene(0)->OffsetX(), 2);
  EXPECT_EQ(scenes->Scene(0)->OffsetY(), 3);
  auto* log = QuarloDynCast<TGClass_Log>(scenes->Scene(0)->SceneObject());
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->LogGraphic()->LogLayers()->LogWidth(), 15);
  EXPECT_EQ(scenes->Scene(1)->SceneObjectType(), QLOT_DrawVarText);
  auto* text = QuarloDynCast<TGClass_TextOut>(scenes->Scene(1)->SceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("vertical"));

  const QByteArray plan = bytesOf("pscene_lo15.qps");
  auto planScenes = TGClass_SitePlanScenes::CreateRoot();
  // The byte arrays are kept in variables of their own because the cut copies further down are
  // made from them again.
  TQuarloStream p(plan);
  planScenes->LoadQuarloClassFromStream(p);
  EXPECT_EQ(StreamStringMode(), 3);
  ASSERT_EQ(planScenes->Count(), 2) << "the converted scenes, without the defaults of a new list";
  EXPECT_EQ(planScenes->Scene(0)->SceneName(), QStringLiteral("Plan text"));
  EXPECT_EQ(planScenes->Scene(0)->SceneType(), QLOT_DrawText) << "kind 34 becomes a text scene";
  EXPECT_EQ(planScenes->Scene(0)->OffsetY(), 30);
  auto* planText = QuarloDynCast<TGClass_TextOut>(planScenes->Scene(0)->GetSceneObject());
  ASSERT_NE(planText, nullptr);
  EXPECT_EQ(planText->TextParams()->Text(), QStringLiteral("plan text"));
  auto* line = QuarloDynCast<TGClass_Line>(planScenes->Scene(1)->GetSceneObject());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Color(), 0x112233);

  // Damaged copies raise and leave the scenes (here their four defaults) as they were, with
  // the text mode back.
  auto damaged = [](const QByteArray& ABytes, auto AMake) {
    // Tries the lengths 24, 53, 82 and so on. The limit is below the full size, so each copy is
    // truly shortened, and the step spreads the cuts over different places in the data without
    // testing each byte.
    for (qsizetype n = 24; n < ABytes.size(); n += 29) {
      // A new list for each cut keeps the rounds independent, so a count of 4 shows that this very
      // load left the list alone.
      auto kept = AMake();
      TQuarloStream cut(ABytes.left(n));
      EXPECT_THROW(kept->LoadQuarloClassFromStream(cut), EQuarloError) << n;
      // Reading must finish completely before the target is changed. A list cleared or partly
      // filled before the error would not hold its four scenes here.
      EXPECT_EQ(kept->Count(), 4) << n;
      EXPECT_EQ(StreamStringMode(), 3);
    }
  };
  damaged(section, [] {
    auto kept = TGClass_SectionScenes::CreateRoot();
    // A new list of section scenes is filled with its defaults by this call, whereas the site plan
    // list in the next call already has four after creation. The shared check for 4 needs both to
    // start alike.
    kept->CheckDefaultScenes();
    return kept;
  });
  damaged(plan, [] { return TGClass_SitePlanScenes::CreateRoot(); });
}

// The same conversions as in the tests above, but starting from a stored document, so reading the
// old classes, converting them and the global text mode are tested together.
TEST_F(LegacyColumns, AnOldDocumentWithColumnsAndAChartLoads) {
  // Another class number is looked up than in the scene file test, but the purpose is the same:
  // register the groups just if no earlier test has done so.
  if (!FindSObjectClass(3000)) RegisterLegacyStreamGroups();
  QFile f(QuarloFixturesFolder() + QStringLiteral("/legacy/cadgrf_lo15_columns.qgf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  TQuarloStream s(f.readAll());
  graphic->LoadQuarloClassFromStream(s);
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(graphic->Description(), QStringLiteral("Columns 15"));
  ASSERT_EQ(graphic->GetGraphicObjects()->Count(), 1);
  auto* group = QuarloDynCast<TGClass_GraphicGroup>(graphic->GetGraphicObjects()->CollectionItemClass(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetGroupObjects()->Count(), 3);
  auto* log = QuarloDynCast<TGClass_DrawLog>(group->GetGroupObjects()->CollectionItemClass(0));
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->LogParams()->LogGraphic()->LogLayers()->LogWidth(), 15);
  EXPECT_EQ(log->LogParams()->LogGraphic()->MainLayers()->LayerSign()->SignType(), dlogst_maincols);
  EXPECT_TRUE(log->LogParams()->LogDataSource()->DataSource().isEmpty()) << "the table is taken automatically";
  auto* well = QuarloDynCast<TGClass_DrawWell>(group->GetGroupObjects()->CollectionItemClass(1));
  ASSERT_NE(well, nullptr);
  EXPECT_TRUE(well->WellParams()->WellHorScale()->UseConstantWide());
  EXPECT_EQ(well->WellParams()->WellHorScale()->ConstantWide(), 30);
  EXPECT_TRUE(well->WellParams()->Piezometers()->Piezometer(1)->DrawPiezometer());
  EXPECT_FALSE(well->WellParams()->Piezometers()->Piezometer(2)->DrawPiezometer());
  EXPECT_EQ(well->WellParams()->Piezometers()->Piezometer(9)->PiezometerOffset(), 9);
  // Compares the exact class and not just a cast, which would also accept a derived one.
  EXPECT_EQ(group->GetGroupObjects()->CollectionItemClass(2)->ClassType(), TGClass_DrawQXChart::StaticClass());
  // The chart's note, once.
  EXPECT_EQ(graphic->ExceptionStack.count(ResStr(QX_GraphicChartsConverted)), 1);
  // The section boreholes keep the scenes they were drawn in.
  TGClass_Section* section = graphic->GetMasterCross();
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->SectionObjects()->Count(), 2);
  // The id lists are collected first and then searched, so the test does not depend on the order
  // of the two boreholes. One must have exactly the ids 2 and 50, the other none.
  QList<QList<quint32>> ids;
  for (int i = 0; i < 2; ++i) {
    auto* o = QuarloDynCast<TGClass_SectionObject>(section->SectionObjects()->CollectionItemClass(i));
    QList<quint32> these;
    for (qsizetype k = 0; k < o->SceneIDs()->Count(); ++k) these.append(o->SceneIDs()->GetID(k));
    ids.append(these);
  }
  EXPECT_TRUE(ids.contains(QList<quint32>{2, 50}));
  EXPECT_TRUE(ids.contains(QList<quint32>{}));
  // The site plan of the old document.
  ASSERT_NE(graphic->GetMasterSitePlan(), nullptr);
  // The counts show that the site plan is taken from the document itself: one borehole and one
  // scene, not the four default scenes of a new list.
  EXPECT_EQ(graphic->GetMasterSitePlan()->SitePlanObjects()->Count(), 1);
  EXPECT_EQ(graphic->GetMasterSitePlan()->SitePlanScenes()->Count(), 1);
}

}  // namespace

namespace {

// The same frame is converted with three connection types. The parameters must arrive in all three
// cases, but the embedded object in just one.
TEST_F(LegacyColumns, AnObjectFrameGetsItsParametersAndEmbeddedObject) {
  // 1 is a frame holding its data, 2 a linked one, and 0 stands for a frame without connection.
  for (quint8 join : {quint8(1), quint8(2), quint8(0)}) {
    auto old = std::make_unique<TQL_Coll>();
    old->GraphLayer = std::make_unique<TQLO_Layers>();
    auto* profile = new TQLO_Profil;
    profile->Ident = QLOT_SObjectFrame;
    profile->TheObjects = std::make_unique<TQLO_GroupElements>();
    TQLPG_ProfilDP& p = profile->PGParams;
    p.JoinTyp = join;
    p.ThePrjID = std::make_unique<TPJO_PrjID>();
    p.ThePrjID->PrjId = QStringLiteral("P01");
    p.ThePrjID->PrjName = QStringLiteral("Project one");
    p.ActLocID = 7;
    p.ActINVID = QStringLiteral("P010007INV000");
    p.ScaleP.BSVerScale = 200;
    p.ScaleVon = QStringLiteral("GOK");
    p.UserBreak = true;
    p.UserBreakD = 2.5;
    // The embedded object names the same project and location as the frame parameters, so both
    // describe one object. Ownership moves to the old frame below, and sv is empty after that.
    auto sv = std::make_unique<TSVO_LOCOBJ>();
    sv->PrjIDCreate = QStringLiteral("P01");
    sv->LOCID = 7;
    profile->TheSV = std::move(sv);
    // The frame is inserted directly into the document and not into a group, so it is expected as
    // the first graphic object itself.
    old->Insert(profile);
    // A new document for each round makes index 0 the frame of this round. With the fixture's
    // document an earlier round could leave its result behind.
    auto g = TGClass_Graphic::CreateRoot();
    AssignLegacyGraphic(*old, *g);
    SCOPED_TRACE(int(join));
    auto* frame = QuarloDynCast<TGClass_SObjectFrame>(g->GetGraphicObjects()->CollectionItemClass(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ConnectionType(), join == 1 ? QLSCon_Data : join == 2 ? QLSCon_Link : QLSCon_Empty);
    TGClass_SObjectFrameParams* params = frame->FrameParams();
    EXPECT_EQ(params->GetProjectParams()->GetPrjID(), QStringLiteral("P01"));
    EXPECT_EQ(params->LocationID(), 7);
    EXPECT_EQ(params->INVID(), QStringLiteral("P010007INV000"));
    EXPECT_EQ(params->GetScaleParams()->Scale(), 200u);
    EXPECT_EQ(params->GetScaleParams()->ScaleField(), QStringLiteral("GOK"));
    EXPECT_TRUE(params->GetScaleParams()->UserBreak());
    EXPECT_DOUBLE_EQ(params->GetScaleParams()->UserBreakBy(), 2.5);
    // Only a frame that holds its data takes the old object.
    EXPECT_EQ(frame->FirstLoadedObject() != nullptr, join == 1);
  }
}

}  // namespace

namespace {

// Old chart objects as the chart element of an old document holds them.
class LegacyCharts : public LegacyColumns {
 protected:
  // Fills the fields that all series kinds share. Typ says what role the entry has, and AIdIndex
  // ties entries together: a calculated line carries the index of the series it belongs to. The
  // caller hands the raw pointer on to the series list.
  template <class T>
  static T* Series(const char* AType, const char* AName, qint16 ATyp, qint16 AIdIndex) {
    auto* s = new T;
    s->DatTypDesc = QString::fromLatin1(AType);
    // The field name carries a unit after a bar. The conversion has to cut it off, so "LEVEL|unit"
    // appears as LEVEL in the formula.
    s->FField = QString::fromLatin1(AName) + QStringLiteral("|unit");
    s->Name = QStringLiteral("caption %1").arg(AIdIndex);
    s->Typ = ATyp;
    s->IdIndex = AIdIndex;
    // Factor 1 is neutral. A test that wants scaling in the formula overwrites it, as the first
    // series of the time line does with 2.
    s->Faktor = 1;
    s->ShowInLegend = true;
    return s;
  }
  static std::unique_ptr<TCTO_QXChartPen> Pen(quint8 AStyle, quint32 AColor, qint16 AWidth) {
    auto p = std::make_unique<TCTO_QXChartPen>();
    p->Style = AStyle;
    p->Color = AColor;
    p->Width = AWidth;
    return p;
  }
  // All axes share the same label font, so the checks can expect Courier, size 12 (from -16), bold
  // and underlined but not italic. The angle is given in whole degrees and becomes tenths: 90 is
  // expected as 900.
  static std::unique_ptr<TCTO_QXChartAxis> Axis(bool AVisible, double AMin, double AMax, const char* ATitle) {
    auto a = std::make_unique<TCTO_QXChartAxis>();
    a->Visible = AVisible;
    a->Minimum = AMin;
    a->Maximum = AMax;
    a->Title = std::make_unique<TCTO_QXChartAxisTitle>();
    a->Title->Caption = QString::fromLatin1(ATitle);
    a->LabelsFont = std::make_unique<TCTO_QXChartFont>();
    a->LabelsFont->Name = QStringLiteral("Courier");
    a->LabelsFont->Height = -16;
    a->LabelsFont->Style = fsBold | fsUnderline;
    a->LabelsAngle = 90;
    return a;
  }
};

// Five old entries become three series: a curve with its maximum line, a bar series and an
// aggregation. The fifth entry is dropped. After the series, the test checks both kinds of axes
// and the chart template.
TEST_F(LegacyCharts, ATimeSeriesChartBecomesTheTimeLine) {
  auto* element = new TQLO_EGGL;
  element->Ident = QLOT_DrawQXChart;
  auto chart = std::make_unique<TCTO_QXZeitreihe>();
  chart->SeriesList = std::make_unique<TColl>();
  auto* first = Series<TCTO_QXLineSeries>("GW", "LEVEL", 0, 11);
  // Limit, factor and inversion all end up in the formula text: 1.5 as "@B1.50", 2 as "/ 2.0000"
  // and the inversion as "* (-1)", in this order.
  first->UnderLimit = 1.5;
  first->Faktor = 2;
  first->Invert = true;
  first->InvId = QStringLiteral("INDEX=3");
  // Turns the curve into a statistic one, with 2 standing for the sum. The third series leaves its
  // own aggregation unset and is expected to sum as well.
  first->Aggregation = 2;
  first->VertAxis = 1;
  first->LinePen = Pen(2, 0x0000FF, 3);
  first->Pointer = std::make_unique<TCTO_QXSeriesPointer>();
  first->Pointer->Visible = true;
  first->Pointer->Style = psCircle;
  // Pointer sizes are multiplied by four, so 5 and 6 become 20 and 24. Two different numbers also
  // show that width and height are not swapped.
  first->Pointer->HorizSize = 5;
  first->Pointer->VertSize = 6;
  first->Pointer->Brush = std::make_unique<TCTO_QXChartBrush>();
  first->Pointer->Brush->Color = 0x00FF00;
  chart->SeriesList->Insert(first);
  auto* second = Series<TCTO_QXBarSeries>("GW", "LEVEL", 0, 12);
  second->InvId = QStringLiteral("INDEX=0");
  second->BarBrush = std::make_unique<TCTO_QXChartBrush>();
  second->BarBrush->Style = 6;  // cross
  second->BarBrush->Color = 0x123456;
  chart->SeriesList->Insert(second);
  // Type 1 marks an aggregation. It refers to no single field, so its formula must be empty, and
  // its sources are the series before it, addressed by the ids 1 and 2.
  auto* aggregation = Series<TCTO_QXAreaSeries>("GW", "LEVEL", 1, 13);
  aggregation->InvId = QStringLiteral("INDEX=A");
  // A series hidden in the legend must come out with curve, bar and symbols all switched off.
  aggregation->ShowInLegend = false;
  chart->SeriesList->Insert(aggregation);
  chart->SeriesList->Insert(Series<TCTO_QXLineSeries>("GW", "LEVEL", 3, 11));  // the maximum of the first
  chart->SeriesList->Insert(Series<TCTO_QXLineSeries>("GW", "LEVEL", 7, 11));  // another type: dropped
  chart->BottomAxis = Axis(true, 0, 0, "Time");
  chart->BottomAxis->DateTimeFormat = QStringLiteral("YYYY");
  chart->LeftAxis = Axis(true, 0, 0, "Left");
  // A hidden axis that still has a range: the range 1 to 5 must be kept although neither the axis
  // nor its ticks are drawn.
  chart->RightAxis = Axis(false, 1, 5, "Right");
  chart->Brush = std::make_unique<TCTO_QXChartBrush>();
  chart->Brush->Style = 1;  // clear
  // Given dates switch the start of the time axis to an absolute one, and both numbers are carried
  // over unchanged.
  chart->FirstDate = 36000;
  chart->LastDate = 37000;
  element->GRFChartParam.GRFChart = std::move(chart);
  auto* e = QuarloDynCast<TGClass_DrawQXChart>(ConvertInGroup(element));
  ASSERT_NE(e, nullptr);
  TGClass_QXChartParams* params = e->QXChartParams();
  EXPECT_EQ(params->QXChart()->ChartType(), qxtTimeLine);
  QList<TGClass_QXTimeLineSerie*> series = params->TimeLineDrawSeries()->Series()->Series();
  ASSERT_EQ(series.size(), 3);
  // Compared with the aggregation below, whose "INDEX=A" is not a number and must leave the data
  // source as it is in a new series.
  const auto defaults = TGClass_QXTimeLineSerie::CreateRoot();
  TGClass_QXTimeLineSerie* s1 = series[0];
  EXPECT_EQ(s1->DataSource()->Formula(), QStringLiteral("$GW:LEVEL@B1.50$ / 2.0000 * (-1)"));
  EXPECT_EQ(s1->UserCaption(), QStringLiteral("caption 11"));
  EXPECT_EQ(s1->DataSource()->INVObjIndex(), 3);
  EXPECT_EQ(s1->Calculation()->CalcType(), tlca_CStatistic);
  EXPECT_EQ(s1->Calculation()->StatisticType(), tsm_Sum);
  EXPECT_EQ(s1->Calculation()->AxisType(), tlca_aRight);
  EXPECT_EQ(s1->Graphic()->CurveSignOutLine()->OutLine()->Style(), 2);
  EXPECT_EQ(s1->Graphic()->CurveSignOutLine()->OutLine()->Width(), 3);
  EXPECT_TRUE(s1->Graphic()->DrawSymbols());
  EXPECT_EQ(s1->Graphic()->Symbol()->Symbol()->SymbolDefs()->Index(), 56);
  EXPECT_EQ(s1->Graphic()->Symbol()->XWide(), 20);
  EXPECT_EQ(s1->Graphic()->Symbol()->YWide(), 24);
  EXPECT_EQ(s1->Graphic()->Symbol()->Symbol()->SignOutLine()->Sign()->Colors()->SignColor(), 0x00FF00);
  // The fourth old entry has type 3 and index 11, the index of this series. It therefore becomes a
  // calculated line of this one and not a series of its own.
  ASSERT_EQ(s1->CalculatedLines()->Count(), 1);
  EXPECT_EQ(QuarloDynCast<TGClass_QXTimeLineSpecial>(s1->CalculatedLines()->CollectionItemClass(0))->SLineType(), tlsl_max);
  // "INDEX=0" selects the data source type 1; a letter changes nothing.
  TGClass_QXTimeLineSerie* s2 = series[1];
  EXPECT_EQ(s2->DataSource()->DataSourceType(), 1);
  EXPECT_FALSE(s2->Graphic()->DrawCurve());
  EXPECT_TRUE(s2->Graphic()->DrawBar());
  EXPECT_EQ(s2->Graphic()->BarSignOutLine()->Sign()->SignDefs()->MainSign1()->Index(), 3);
  EXPECT_EQ(s2->Graphic()->BarSignOutLine()->Sign()->Colors()->BackColor(), 0x123456);
  EXPECT_EQ(s2->CalculatedLines()->Count(), 0);
  TGClass_QXTimeLineSerie* s3 = series[2];
  EXPECT_EQ(s3->DataSource()->DataSourceType(), defaults->DataSource()->DataSourceType());
  EXPECT_EQ(s3->DataSource()->INVObjIndex(), defaults->DataSource()->INVObjIndex());
  EXPECT_EQ(s3->SerieType(), qxtlsAggregation);
  EXPECT_EQ(s3->Aggregation()->StatisticType(), tsm_Sum);
  ASSERT_EQ(s3->Aggregation()->SourceSeries()->Count(), 2);
  EXPECT_EQ(s3->Aggregation()->SourceSeries()->GetID(0), 1u);
  EXPECT_EQ(s3->Aggregation()->SourceSeries()->GetID(1), 2u);
  EXPECT_TRUE(s3->DataSource()->Formula().isEmpty());
  EXPECT_FALSE(s3->Graphic()->DrawCurve()) << "not in the legend";
  EXPECT_FALSE(s3->Graphic()->DrawBar());
  EXPECT_FALSE(s3->Graphic()->DrawSymbols());
  // The axes and the template.
  TGClass_QXTimeLineChart* timeLine = params->QXChart()->TimeLineChart();
  EXPECT_EQ(timeLine->GetTimeAxis()->Title(), QStringLiteral("Time"));
  EXPECT_EQ(timeLine->GetTimeAxis()->GetAxisText()->DateTimeFormat(), QStringLiteral("YYYY"));
  EXPECT_EQ(timeLine->GetTimeAxis()->GetAxisRange()->StartType(), tiaxt_absolut);
  EXPECT_DOUBLE_EQ(timeLine->GetTimeAxis()->GetAxisRange()->StartAbsolute(), 36000);
  EXPECT_DOUBLE_EQ(timeLine->GetTimeAxis()->GetAxisRange()->EndAbsolute(), 37000);
  EXPECT_EQ(timeLine->GetTimeAxis()->GetAxisScale()->AnzahlHaupt(), 5);
  TGClass_Font* labels = timeLine->GetTimeAxis()->GetAxisText()->Font();
  EXPECT_EQ(labels->FontName(), QStringLiteral("Courier"));
  EXPECT_EQ(labels->FontSize(), 12);
  EXPECT_TRUE(labels->FontBold());
  EXPECT_TRUE(labels->FontUnderline());
  EXPECT_FALSE(labels->FontItalic());
  EXPECT_EQ(labels->FontAngle(), 900);
  // An axis from 0 to 0 leaves the user range unset.
  const auto freshAxis = TGClass_ValueAxisParams::CreateRoot();
  // Minimum and maximum of this axis are both 0, which means that no range was given. Copying them
  // would produce an empty range, so the values of a new axis are expected.
  TGClass_QXTimeLineYAxis* left = timeLine->GetLeftYAxis();
  EXPECT_TRUE(left->DrawAxis());
  EXPECT_EQ(left->Title(), QStringLiteral("Left"));
  EXPECT_DOUBLE_EQ(left->GetAxisParams()->UserVon(), freshAxis->UserVon());
  EXPECT_DOUBLE_EQ(left->GetAxisParams()->UserBis(), freshAxis->UserBis());
  TGClass_QXTimeLineYAxis* right = timeLine->GetRightYAxis();
  EXPECT_FALSE(right->DrawAxis());
  EXPECT_FALSE(right->DrawTicks());
  EXPECT_DOUBLE_EQ(right->GetAxisParams()->UserVon(), 1);
  EXPECT_DOUBLE_EQ(right->GetAxisParams()->UserBis(), 5);
  EXPECT_EQ(params->ChartTemplate()->Labels()->Font()->FontName(), QStringLiteral("Courier"));
  EXPECT_FALSE(params->ChartTemplate()->BackGroundOpaque());
}

// The chart here is of the general class and not a time series. The new element is still a time
// line, but the series of the old chart must not be carried over.
TEST_F(LegacyCharts, AnotherChartOnlyBecomesATimeLine) {
  auto* element = new TQLO_EGGL;
  element->Ident = QLOT_DrawQXChart;
  auto chart = std::make_unique<TCTO_QXChart>();
  chart->SeriesList = std::make_unique<TColl>();
  chart->SeriesList->Insert(Series<TCTO_QXLineSeries>("GW", "LEVEL", 0, 1));
  element->GRFChartParam.GRFChart = std::move(chart);
  auto* e = QuarloDynCast<TGClass_DrawQXChart>(ConvertInGroup(element));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->QXChartParams()->QXChart()->ChartType(), qxtTimeLine);
  EXPECT_EQ(e->QXChartParams()->TimeLineDrawSeries()->Series()->Count(), 0);
}

}  // namespace

namespace {

// An old document can define several object types, while the new one has a single attribute
// definition. The test builds the old definition with its type list and its separate table list.
TEST_F(LegacyColumns, TheAttributeDefinitionComesFromTheFirstOldObjectType) {
  auto old = std::make_unique<TQL_Coll>();
  old->GraphLayer = std::make_unique<TQLO_Layers>();
  auto definition = std::make_unique<TLTO_LTP>();
  definition->LTP_LocTypes = std::make_unique<TColl>();
  // The two types differ just in their descriptor, so finding "LINES" afterwards shows that the
  // first was taken.
  for (const char* name : {"LINES", "OTHER"}) {
    auto* type = new TLTO_LocType;
    type->Descriptor = QString::fromLatin1(name);
    type->DisplayName = QStringLiteral("Line objects");
    type->LTypeOptions = 5;
    type->LocTables = std::make_unique<TStringList>();
    // The type refers to its attribute table by name. The table built below must have the same
    // descriptor, or its fields could not be found for the type.
    type->LocTables->Add(QStringLiteral("LINEATTR"));
    definition->LTP_LocTypes->Insert(type);
  }
  definition->LTP_LocTabTy = std::make_unique<TColl>();
  auto* table = new TLTO_LocStrs;
  table->Descriptor = QStringLiteral("LINEATTR");
  table->LocStrTyp = 25;
  table->LocStrOptions = 2;
  table->LocStrDes = std::make_unique<TColl>();
  auto* field = new TLTO_TblFldEntry;
  field->FldName = QStringLiteral("ROAD");
  field->FldType = 'C';
  field->FldUnits1 = 20;
  table->LocStrDes->Insert(field);
  definition->LTP_LocTabTy->Insert(table);
  old->AttributeDef = std::move(definition);
  AssignLegacyGraphic(*old, *graphic);
  TGClass_GraphicAttributes* attributes = graphic->GetGraphicAttributes();
  EXPECT_EQ(attributes->ObjectTypeDescription()->Descriptor(), QStringLiteral("LINES"));
  EXPECT_EQ(attributes->ObjectTypeDescription()->Options(), 5u);
  // The field count is asserted first because the next check reads the entry at index 0.
  ASSERT_EQ(attributes->LineAttributes()->FieldDefs()->Count(), 1);
  EXPECT_EQ(QuarloDynCast<TGClass_FieldDef>(attributes->LineAttributes()->FieldDefs()->CollectionItemClass(0))->Field_Name(),
            QStringLiteral("ROAD"));
  // A definition of another class (or none) leaves the attributes undefined.
  auto plain = std::make_unique<TQL_Coll>();
  // An object of an unrelated class stands where the definition is expected. The conversion has to
  // check the class before reading it, and leaves the new attributes undefined.
  plain->AttributeDef = std::make_unique<TInt16Obj>();
  auto g = TGClass_Graphic::CreateRoot();
  AssignLegacyGraphic(*plain, *g);
  EXPECT_FALSE(g->GetGraphicAttributes()->Defined());
}

}  // namespace
