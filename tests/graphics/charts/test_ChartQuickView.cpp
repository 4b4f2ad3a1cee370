// The chart element's quick-view handling, parameter trees, lists and link map. The quick-view
// configurations belong to the document library above the charts; the chart knows them by
// class identifier and numbered properties, so the tests use stand-ins of the same names (the
// class registry gives them their identifiers) with the same numbered properties.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "../../objects/ObjectFixture.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "graphics/charts/GraphicChartClasses.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_MesdataInvidList.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeLineCalculatedLines.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/elements/TG_ElementPortalLinks.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/SV_GraphicPics.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// --- stand-ins of the quick-view configurations ---------------------------------------------

#define QV_STANDIN(Cls, ...)        \
  class Cls : public TG_Quarlo {    \
    QUARLO_CLASS(Cls, TG_Quarlo)    \
    QUARLO_PROPERTIES(__VA_ARGS__)  \
   protected:                       \
    Cls() = default;                \
  };

// The numbers are what the tests address through GetPVString(1), GetPVReal(4) and the like, so
// they must not be renumbered alone. The list has no outer parentheses because it is pasted into
// the variable arguments of QV_STANDIN.
#define QV_AXISPARAM (String, 1, Formula), (Bool, 2, UserRange), (Real, 3, UserVon), (Real, 4, UserBis, 100), \
                     (Byte, 5, Decimals, 2), (String, 6, AxisLabel)
// Without Formula and AxisLabel the shared properties each move down by one: UserBis is number 3
// here but 4 in QV_AXISPARAM, Decimals 4 instead of 5. A test that writes SetPVReal(3, ...)
// therefore sets the upper limit here and the lower limit on a parameter configuration.
#define QV_AXISRANGE (Bool, 1, UserRange), (Real, 2, UserVon), (Real, 3, UserBis, 100), (Byte, 4, Decimals, 2)
// The tests find MainTick and HelpTick again as AnzahlHaupt and AnzahlTeil of the axis,
// UseMainTick as UseAnzahlHaupt and Step as Step.
#define QV_AXISSCALE (Byte, 1, MainTick), (Byte, 2, HelpTick), (Bool, 3, UseMainTick), (Real, 4, Step)

QV_STANDIN(TGClass_QVC_TimeLineAxisRange, (DateTime, 1, StartAbsolute), (DateTime, 2, EndAbsolute))
QV_STANDIN(TGClass_QVC_TimeLineStartRelative, (Enum, 1, StartRelativeType, TTimeRange, tiaxrt_years),
           (Word32, 2, StartRelative, 10))
QV_STANDIN(TGClass_QVC_TimeLineTimeAxisScale, (Byte, 1, MainTick), (Byte, 2, HelpTick))
QV_STANDIN(TGClass_QVC_XAxisParam, QV_AXISPARAM)
QV_STANDIN(TGClass_QVC_YAxisParam, QV_AXISPARAM)
QV_STANDIN(TGClass_QVC_TimeLineLeftAxisParam, QV_AXISPARAM)
QV_STANDIN(TGClass_QVC_TimeLineRightAxisParam, QV_AXISPARAM)
QV_STANDIN(TGClass_QVC_XAxisRange, QV_AXISRANGE)
QV_STANDIN(TGClass_QVC_YAxisRange, QV_AXISRANGE)
QV_STANDIN(TGClass_QVC_XAxisScale, QV_AXISSCALE)
QV_STANDIN(TGClass_QVC_YAxisScale, QV_AXISSCALE)
QV_STANDIN(TGClass_QVC_TimeLineYAxisScaleLeft, QV_AXISSCALE)
QV_STANDIN(TGClass_QVC_TimeLineYAxisScaleRight, QV_AXISSCALE)
QV_STANDIN(TGClass_QVC_SelectionSelElement, (String, 1, SelectorName), (String, 2, Param))
// A configuration of a class no chart handles.
QV_STANDIN(TGClass_ChartQVOtherConfig, (String, 1, Text))

// The time-line assistant with the display values it is handed.
class TGClass_QVC_TimeLine_Wizzard : public TG_Quarlo, public IQuarloQVTimeLineAssistant {
  // The list ends at number 13. The editable copy of the time-line series is a child object under
  // number 14, which the test reads after the chart has prepared the assistant. The defaults
  // differ from the values the test puts into the chart, for example 60 against 3 for BreakValue,
  // so a value that was not taken over shows up.
  QUARLO_CLASS(TGClass_QVC_TimeLine_Wizzard, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, ShowSymbols, true), (Bool, 2, BreakCurve), (Word32, 3, BreakValue, 60),
                    (Enum, 4, BreakTime, TTimeRange, tiaxrt_days), (Bool, 5, YScale_UserRange), (Real, 6, YScale_UserStart),
                    (Real, 7, YScale_UserEnd, 100), (Real, 8, YScale_StepValue, 2), (Bool, 9, TimeScale_Auto, true),
                    (DateTime, 10, TimeScale_UserStart), (DateTime, 11, TimeScale_UserEnd), (Bool, 12, ShowGelaendehoehe, true),
                    (Bool, 13, ShowMaximum, true))
 public:
  // Records the call instead of displaying anything. Shown separates "called with zeros" from "not
  // called", which the three numbers alone could not do as they start at 0.
  void QVC_SetYScaleDisplay(double AVon, double ABis, double AStep) override {
    Shown = true;
    Von = AVon, Bis = ABis, Step = AStep;
  }
  // Stays true once set; a test that expects a second call has to reset it first.
  bool Shown = false;
  double Von = 0, Bis = 0, Step = 0;

 protected:
  TGClass_QVC_TimeLine_Wizzard() = default;
};

// The frame of the chart: its objects and their identifiers.
class TGClass_ChartQVTestFrame : public TG_Quarlo, public IQuarloObjectFrame {
  // The frame is the chart's ParentQuarlo and answers from plain members, so a test decides what
  // the chart sees by filling Objects, IDs or MesData. The three are independent: identifiers may
  // be present without any object, as in the link-map test.
  QUARLO_CLASS(TGClass_ChartQVTestFrame, TG_Quarlo)
 public:
  qint32 GetDATA_ObjectCount() override { return qint32(Objects.size()); }
  TG_Quarlo* DATA_GetObject(qint32 AIndex) override {
    // Both bounds are checked before the cast to size_t, since a negative index would turn into a
    // huge one. Outside the range the answer is null, and with no objects that holds for index 0
    // too. The frame keeps ownership of what it hands out.
    return AIndex >= 0 && AIndex < GetDATA_ObjectCount() ? Objects[size_t(AIndex)].get() : nullptr;
  }
  // Appends to the caller's list and does not clear it, so entries already there stay.
  void GetDATA_ObjectIDs(TStringList& AList) override {
    for (const QString& id : IDs) AList.Add(id);
  }
  TG_Quarlo* GetDATA_MesData() override { return MesData.get(); }
  // Wraps the object the way the frame hands it out, as a loaded object. After release() no smart
  // pointer here holds the object any more, so the hold flag is set on the wrapper in the same
  // step. The caller's pointer is empty afterwards.
  void AddObject(TQuarloPtr<TGClass_QuarloObject> AObject) {
    auto loaded = TGClass_LoadedQuarloObject::CreateRoot();
    loaded->LoadedObject = AObject.release();
    loaded->HoldQuarloObjectInstance = true;
    Objects.push_back(std::move(loaded));
  }
  // Owns the wrappers; DATA_GetObject returns bare pointers into it. Clearing the vector puts the
  // frame back to "no object", which the portal test uses at its end.
  std::vector<TQuarloPtr<TGClass_LoadedQuarloObject>> Objects;
  QStringList IDs;
  TQuarloPtr<TGClass_MesdataInvidList> MesData;  // none unless a test sets it

 protected:
  TGClass_ChartQVTestFrame() = default;
};

// The portal page a tick label links to.
class TGClass_ChartQVPageAction : public TG_Quarlo, public IQLLinkAction {
  QUARLO_CLASS(TGClass_ChartQVPageAction, TG_Quarlo)
 public:
  // Only the layout name is filled in; the other link values keep what the caller put there.
  void GetLinkActionValues(TQLLinkActionValues& Values) const override { Values.LayoutName = QStringLiteral("DAY"); }

 protected:
  TGClass_ChartQVPageAction() = default;
};

// The graphic document around the frame: its file, and the layout "Target" beside it with
// two frame queries and one quick-view configuration.
class TGClass_ChartQVGraphic : public TG_Quarlo, public IQuarloGraphic {
  QUARLO_CLASS(TGClass_ChartQVGraphic, TG_Quarlo)
 public:
  // The directory part of this name matters to the portal test: the layouts and layout lists it
  // expects are files in the same folder.
  QString GraphicFileName() const override { return FileName; }
  TG_Quarlo* GraphicCurrentObject() const override { return nullptr; }
  void RemoveEmbeddedLayout(TGClass_EmbeddedLayout*) override {}
  void RemoveAllEmbeddedLayouts() override {}
  void PORTAL_GetLayoutQueryTree(const QString& ALayoutName, TG_Quarlo* ATree) override {
    // The interface passes the tree as its base type. Anything that is not a tree, null included,
    // is left alone, and so is the call for a layout other than "Target".
    auto* tree = QuarloDynCast<TGClass_QuarloTree>(ATree);
    if (!tree || ALayoutName != QStringLiteral("Target")) return;
    // The name is passed twice, as caption and as the text in brackets, which is why the test
    // expects lines such as "Wells   [Wells]".
    for (const QString& name : {QStringLiteral("Wells"), QStringLiteral("Samples")})
      tree->AddNameDescriptorNode(nullptr, name, name, 90, nullptr);
  }
  // Name and number of one configuration; the pick list of a quick setting shows the pair as the
  // number, a tab and the name: "189\tDepth range". Other layout names add nothing.
  void PORTAL_GetLayoutSelectorList(const QString& ALayoutName, QList<std::pair<QString, qint32>>& AList) override {
    if (ALayoutName == QStringLiteral("Target")) AList.append({QStringLiteral("Depth range"), 189});
  }
  QString FileName;

 protected:
  TGClass_ChartQVGraphic() = default;
};

// SetUp calls this before each test, so it runs many times in one process when the whole suite is
// executed. The class registration must therefore bear repetition.
void RegisterQuickViewTestClasses() {
  LoadAllStringResources();
  // Several tests compare captions and hints as English literals, for example "Series parameter"
  // or the hint for a missing object, and would fail under another language.
  UserLanguage = gstr_english;
  RegisterObjectClasses();
  RegisterObjectDataClasses();
  RegisterGraphicChartClasses();
  // The stand-ins carry the names of the configurations they stand for, which the class
  // registry knows with their identifiers: they need no registration of their own.
  RegisterQuarloClassTable({{TGClass_ChartQVTestFrame::StaticClass(), QuarloNoForms, 60942},
                            {TGClass_ChartQVOtherConfig::StaticClass(), QuarloNoForms, 60943},
                            {TGClass_ChartQVGraphic::StaticClass(), QuarloNoForms, 61006}});
  // The page action of the link-map test is only created, never stored: no identifier.
}

// Each test gets a fresh frame and a fresh chart that hangs below it. The accessors go through the
// chart on each call and keep no pointers, because some tests replace the chart or have its series
// replaced while they run.
class ChartQuickView : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterQuickViewTestClasses();
    frame = TGClass_ChartQVTestFrame::CreateRoot();
    chart = TGClass_DrawQXChart::CreateRoot();
    // A bare pointer to the parent: the frame has to outlive the chart. The member order below
    // provides for that.
    chart->ParentQuarlo = frame.get();
    chart->SetElementPosition(100, 200, 2000, 1000);
  }
  void TearDown() override {
    // Only a test that went through SwitchAssistant has created the configuration, so the others
    // must not tear it down.
    if (configured) DoneQuarloConfig();
  }
  TGClass_QXChart* Chart() const { return chart->QXChart(); }
  TGClass_QXTimeLineChart* TimeLine() const { return Chart()->TimeLineChart(); }
  TGClass_QXTimeAxisRange* TimeRange() const { return TimeLine()->TimeAxis()->AxisRange(); }
  TGClass_QXTimeLineSeries* TimeLineSeries() const { return chart->QXChartParams()->TimeLineDrawSeries()->Series(); }
  TGClass_QXChartAxis* XAxis() const { return Chart()->XYChart()->XAxis(); }
  TGClass_QXChartAxis* YAxis() const { return Chart()->XYChart()->YAxis(); }
  template <class C>
  TQuarloPtr<C> Config() {
    return C::CreateRoot();
  }
  // Creates the configuration on the first call only; later calls just turn the switch. That lets
  // one test go from on to off within the same configuration.
  void SwitchAssistant(bool AOn) {
    if (!configured) InitQuarloConfig(QString());
    configured = true;
    QuarloConfig()->ConfigSpecialFunctions()->SetCustomerSwitch(cs_CustomerI, AOn);
  }
  // One object with a LOC table and no rows. That is enough where a test only needs the frame to
  // have an object, as for the parameter trees, which otherwise stay empty.
  void AddObject() {
    frame->AddObject(objectfixture::MakeObject(QStringLiteral("BOHRUNG"), {{"LOC", 1, {"LOCID", "NAME"}}}));
  }
  // Declared before the chart on purpose or not, the order counts: members are destroyed in
  // reverse, so the chart goes first and its ParentQuarlo does not dangle.
  TQuarloPtr<TGClass_ChartQVTestFrame> frame;
  TQuarloPtr<TGClass_DrawQXChart> chart;
  bool configured = false;
};

// The texts of the tree's nodes, depth first: a caption, then its macro in brackets.
QStringList TreeLines(const TGClass_QuarloTreeNode* ANode) {
  // Walks the siblings in the loop and the children by recursion, so a parent stands directly
  // before its children: A with child B, followed by sibling C, gives A, B, C. A null node gives
  // an empty list, which ends the recursion at the leaves.
  QStringList lines;
  for (const TGClass_QuarloTreeNode* n = ANode; n; n = n->GetNextSibling()) {
    lines << n->Text();
    lines << TreeLines(n->GetFirstChild());
  }
  return lines;
}

QStringList TreeLines(const TGClass_QuarloTree* ATree) {
  // The count is tested before RootNode is asked for, so an empty tree yields an empty list and
  // can be compared with QStringList().
  return ATree->Items()->Count() ? TreeLines(ATree->RootNode()) : QStringList();
}

}  // namespace

// --- which configurations the chart handles -------------------------------------------------

TEST_F(ChartQuickView, TheChartTypeAndItsSettingsDecideWhichConfigurationsItHandles) {
  // One row of the table below: Setup brings a new chart into a state, Make creates the
  // configuration when the row is reached, and Handled is the expected answer. Name appears in the
  // failure message, since all rows share the same two expectations.
  struct TCase {
    const char* Name;
    std::function<void(ChartQuickView&)> Setup;
    std::function<TQuarloPtr<TG_Quarlo>()> Make;
    bool Handled;
  };
  const auto timeLine = [](ChartQuickView& T) { T.Chart()->SetChartType(qxtTimeLine); };
  // Changes the start only. One relative end of the window is enough to rule out the absolute axis
  // range, and relativeEnd checks the same from the other side.
  const auto relative = [](ChartQuickView& T) {
    T.Chart()->SetChartType(qxtTimeLine);
    T.TimeRange()->SetStartType(tiaxt_relativ);
  };
  const auto relativeEnd = [](ChartQuickView& T) {
    T.Chart()->SetChartType(qxtTimeLine);
    T.TimeRange()->SetEndType(tiaxt_relativ);
  };
  // Both ends are set explicitly, so the row does not depend on how a new chart begins.
  const auto absolute = [](ChartQuickView& T) {
    T.Chart()->SetChartType(qxtTimeLine);
    T.TimeRange()->SetStartType(tiaxt_absolut);
    T.TimeRange()->SetEndType(tiaxt_absolut);
  };
  const auto xy = [](ChartQuickView& T) { T.Chart()->SetChartType(qxtXY); };
  // When the records build the X categories, just the Y range remains of the six XY
  // configurations; the rows marked "categories" check all six.
  const auto categories = [](ChartQuickView& T) {
    T.Chart()->SetChartType(qxtXY);
    T.XAxis()->ChartParameter()->SetRecordsBuildXCategories(true);
  };
  const auto schoeller = [](ChartQuickView& T) { T.Chart()->SetChartType(qxtSchoeller); };
  const auto piper = [](ChartQuickView& T) { T.Chart()->SetChartType(qxtPiper); };
  // The scale configuration follows the side that draws ticks. The rows called "left ticks" use
  // the plain timeLine setup and so rely on a new chart drawing them on the left; here both sides
  // are switched over.
  const auto rightTicks = [](ChartQuickView& T) {
    T.Chart()->SetChartType(qxtTimeLine);
    T.TimeLine()->LeftYAxis()->SetDrawTicks(false);
    T.TimeLine()->RightYAxis()->SetDrawTicks(true);
  };
// CreateRoot returns a pointer to the concrete class while the table needs the common base, so
// ownership is released and taken up again under the base type. The macro is undefined right after
// the table.
#define MAKE(C) [] { return TQuarloPtr<TG_Quarlo>(C::CreateRoot().release()); }
  // Most states come with positive and negative rows, so neither a chart that accepts everything
  // nor one that refuses everything would pass.
  const TCase cases[] = {
      {"relative start: start relative", relative, MAKE(TGClass_QVC_TimeLineStartRelative), true},
      {"relative start: axis range", relative, MAKE(TGClass_QVC_TimeLineAxisRange), false},
      {"absolute: axis range", absolute, MAKE(TGClass_QVC_TimeLineAxisRange), true},
      {"absolute: start relative", absolute, MAKE(TGClass_QVC_TimeLineStartRelative), false},
      {"relative end: axis range", relativeEnd, MAKE(TGClass_QVC_TimeLineAxisRange), false},
      {"time line: left axis parameter", timeLine, MAKE(TGClass_QVC_TimeLineLeftAxisParam), true},
      {"time line: right axis parameter", timeLine, MAKE(TGClass_QVC_TimeLineRightAxisParam), true},
      {"time line: time axis scale", timeLine, MAKE(TGClass_QVC_TimeLineTimeAxisScale), true},
      {"left ticks: left scale", timeLine, MAKE(TGClass_QVC_TimeLineYAxisScaleLeft), true},
      {"left ticks: right scale", timeLine, MAKE(TGClass_QVC_TimeLineYAxisScaleRight), false},
      {"right ticks: right scale", rightTicks, MAKE(TGClass_QVC_TimeLineYAxisScaleRight), true},
      {"right ticks: left scale", rightTicks, MAKE(TGClass_QVC_TimeLineYAxisScaleLeft), false},
      {"assistant switched off", timeLine, MAKE(TGClass_QVC_TimeLine_Wizzard), false},
      {"time line: XY Y range", timeLine, MAKE(TGClass_QVC_YAxisRange), false},
      {"XY: X parameter", xy, MAKE(TGClass_QVC_XAxisParam), true},
      {"XY: Y parameter", xy, MAKE(TGClass_QVC_YAxisParam), true},
      {"XY: X scale", xy, MAKE(TGClass_QVC_XAxisScale), true},
      {"XY: Y scale", xy, MAKE(TGClass_QVC_YAxisScale), true},
      {"XY: X range", xy, MAKE(TGClass_QVC_XAxisRange), true},
      {"XY: Y range", xy, MAKE(TGClass_QVC_YAxisRange), true},
      {"XY: time-line range", xy, MAKE(TGClass_QVC_TimeLineAxisRange), false},
      {"categories: X parameter", categories, MAKE(TGClass_QVC_XAxisParam), false},
      {"categories: Y parameter", categories, MAKE(TGClass_QVC_YAxisParam), false},
      {"categories: X scale", categories, MAKE(TGClass_QVC_XAxisScale), false},
      {"categories: Y scale", categories, MAKE(TGClass_QVC_YAxisScale), false},
      {"categories: X range", categories, MAKE(TGClass_QVC_XAxisRange), false},
      {"categories: Y range", categories, MAKE(TGClass_QVC_YAxisRange), true},
      {"Schoeller: Y range", schoeller, MAKE(TGClass_QVC_YAxisRange), true},
      {"Schoeller: Y scale", schoeller, MAKE(TGClass_QVC_YAxisScale), true},
      {"Schoeller: X range", schoeller, MAKE(TGClass_QVC_XAxisRange), false},
      {"Piper: Y range", piper, MAKE(TGClass_QVC_YAxisRange), false},
      {"no selectors: selection", piper, MAKE(TGClass_QVC_SelectionSelElement), false},
      {"other class", xy, MAKE(TGClass_ChartQVOtherConfig), false},
  };
#undef MAKE
  for (const TCase& c : cases) {
    // A new chart per row keeps the settings of one row out of the next. The assignment destroys
    // the previous chart, so no pointer into it may be kept across rows.
    chart = TGClass_DrawQXChart::CreateRoot();
    chart->ParentQuarlo = frame.get();
    c.Setup(*this);
    TQuarloPtr<TG_Quarlo> config = c.Make();
    // The handler is returned as a pointer and must be this very chart; some other element would
    // count as not handled.
    EXPECT_EQ(chart->QView_IAmQVClassHandler(config.get()) == chart.get(), c.Handled) << c.Name;
    // Refusal is checked on both calls. For handled rows the result of the preparation is not
    // compared, because XY configurations are filled and still answer false.
    if (!c.Handled) { EXPECT_FALSE(chart->QView_PrepareConfigClass(config.get())) << c.Name; }
  }
  EXPECT_EQ(chart->QView_IAmQVClassHandler(nullptr), nullptr);

  // The assistant only with the core configuration's switch on.
  chart = TGClass_DrawQXChart::CreateRoot();
  // This chart has no parent frame; the question of who handles the assistant is answered from the
  // chart type and the switch.
  timeLine(*this);
  auto wizard = TGClass_QVC_TimeLine_Wizzard::CreateRoot();
  SwitchAssistant(true);
  EXPECT_EQ(chart->QView_IAmQVClassHandler(wizard.get()), chart.get());
  SwitchAssistant(false);
  EXPECT_EQ(chart->QView_IAmQVClassHandler(wizard.get()), nullptr);
}

// --- preparing and applying -------------------------------------------------------------------

TEST_F(ChartQuickView, TimeAxisConfigurationsGoBothWays) {
  // The three time-axis configurations run one after another on the same chart, and each part
  // starts from the state the one before it left. The order of the parts therefore belongs to the
  // test.
  Chart()->SetChartType(qxtTimeLine);
  TimeRange()->SetStartType(tiaxt_relativ);
  TimeRange()->SetStartRelativeType(tiaxrt_days);
  TimeRange()->SetStartRelative(14);
  TimeRange()->SetEndType(tiaxt_absolut);
  auto relative = Config<TGClass_QVC_TimeLineStartRelative>();
  // Preparing does two things for this class: it copies 14 days from the chart into the
  // configuration, and it already changes the chart, as the expectations on rounding and on the
  // end show.
  ASSERT_TRUE(chart->QView_PrepareConfigClass(relative.get()));
  EXPECT_EQ(relative->GetPVByte(1), quint8(tiaxrt_days));
  EXPECT_EQ(relative->GetPVWord32(2), 14u);
  // Applied at once: relative start, rounded, ending now.
  EXPECT_TRUE(TimeRange()->StartRelativeRound());
  // The end was set to absolute a few lines above, so this value can only come from the
  // preparation.
  EXPECT_EQ(TimeRange()->EndType(), tiaxt_now);

  // A count above 255 keeps its low byte in the chart.
  relative->SetPVWord32(2, 300);
  relative->SetPVByte(1, quint8(tiaxrt_months));
  chart->QView_DoPropChange(relative.get(), 0);
  // 300 - 256 = 44 is what remains in the chart, while the configuration itself keeps 300 in its
  // 32-bit property.
  EXPECT_EQ(TimeRange()->StartRelative(), 300 % 256);
  EXPECT_EQ(TimeRange()->StartRelativeType(), tiaxrt_months);

  // The absolute window: handled once start and end are absolute again.
  auto window = Config<TGClass_QVC_TimeLineAxisRange>();
  // The start is still relative from the first part, so this call has to be ignored. The window is
  // still unprepared at this point; had it been applied, its default dates would have reached the
  // chart.
  chart->QView_DoPropChange(window.get(), 0);
  EXPECT_EQ(TimeRange()->StartType(), tiaxt_relativ) << "not handled with a relative start: nothing changes";
  TimeRange()->SetStartType(tiaxt_absolut);
  TimeRange()->SetStartAbsolute(45000);
  TimeRange()->SetEndAbsolute(45100);
  ASSERT_TRUE(chart->QView_PrepareConfigClass(window.get()));
  // Dates are day numbers held as doubles, so the window from 45000 to 45100 covers 100 days.
  EXPECT_DOUBLE_EQ(window->GetPVTDateTime(1), 45000);
  EXPECT_DOUBLE_EQ(window->GetPVTDateTime(2), 45100);
  window->SetPVTDateTime(1, 44000);
  window->SetPVTDateTime(2, 44500);
  chart->QView_DoPropChange(window.get(), 0);
  EXPECT_DOUBLE_EQ(TimeRange()->StartAbsolute(), 44000);
  EXPECT_DOUBLE_EQ(TimeRange()->EndAbsolute(), 44500);
  // The relative configuration had left the end at "now" and the test makes no SetEndType call
  // since, so this makes sure that the end is absolute once the window has been applied.
  EXPECT_EQ(TimeRange()->EndType(), tiaxt_absolut);

  auto scale = Config<TGClass_QVC_TimeLineTimeAxisScale>();
  // Only the main count is given a known value before the preparation; the part count is first
  // written by the configuration, as 3.
  TimeLine()->TimeAxis()->AxisScale()->SetAnzahlHaupt(6);
  ASSERT_TRUE(chart->QView_PrepareConfigClass(scale.get()));
  EXPECT_EQ(scale->GetPVByte(1), 6);
  scale->SetPVByte(1, 4);
  scale->SetPVByte(2, 3);
  chart->QView_DoPropChange(scale.get(), 0);
  EXPECT_EQ(TimeLine()->TimeAxis()->AxisScale()->AnzahlHaupt(), 4);
  EXPECT_EQ(TimeLine()->TimeAxis()->AxisScale()->AnzahlTeil(), 3);
}

// A time-line axis configuration gathers its values from several places: the formula from the
// series drawing on that side, range and decimals from the axis parameters, the label from the
// axis title. The test fills each of them and later looks into each of them again.
TEST_F(ChartQuickView, TimeLineAxisParametersFollowTheSeriesFormulaOfTheirSide) {
  Chart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSerie* s = TimeLineSeries()->AddSerie(qxtlsData, QStringLiteral("Level"));
  // The only series draws on the left. The right-hand configuration is still of a class the chart
  // handles, but its preparation fails because there is no series whose formula it could show.
  s->Calculation()->SetAxisType(tlca_aLeft);
  TGClass_ValueAxisParams* left = TimeLine()->LeftYAxis()->AxisParams();
  auto right = Config<TGClass_QVC_TimeLineRightAxisParam>();
  EXPECT_FALSE(chart->QView_PrepareConfigClass(right.get())) << "no series draws on the right";
  auto param = Config<TGClass_QVC_TimeLineLeftAxisParam>();
  TimeLineSeries()->SetFormula(tlca_aLeft, QStringLiteral("$GWM:WL$"));
  left->SetUserRange(true);
  left->SetUserVon(5);
  left->SetUserBis(9);
  left->SetDecimals(1);
  TimeLine()->LeftYAxis()->SetTitle(QStringLiteral("Level"));
  ASSERT_TRUE(chart->QView_PrepareConfigClass(param.get()));
  EXPECT_EQ(param->GetPVString(1), QStringLiteral("$GWM:WL$"));
  EXPECT_TRUE(param->GetPVBoolean(2));
  EXPECT_DOUBLE_EQ(param->GetPVReal(3), 5);
  EXPECT_DOUBLE_EQ(param->GetPVReal(4), 9);
  EXPECT_EQ(param->GetPVByte(5), 1);
  EXPECT_EQ(param->GetPVString(6), QStringLiteral("Level"));

  // Three of the six properties are changed. The other three still hold what the preparation put
  // there, so applying the whole set leaves them as they were in the chart.
  param->SetPVString(1, QStringLiteral("$GWM:T$"));
  param->SetPVReal(4, 20);
  param->SetPVString(6, QStringLiteral("Temperature"));
  chart->QView_DoPropChange(param.get(), 0);
  EXPECT_EQ(TimeLineSeries()->FindFormula(tlca_aLeft), QStringLiteral("$GWM:T$"));
  EXPECT_DOUBLE_EQ(left->UserBis(), 20);
  EXPECT_EQ(TimeLine()->LeftYAxis()->Title(), QStringLiteral("Temperature"));

  auto ticks = Config<TGClass_QVC_TimeLineYAxisScaleLeft>();
  // The left scale is accepted only while the left axis draws ticks; without that the change below
  // would be ignored.
  TimeLine()->LeftYAxis()->SetDrawTicks(true);
  ticks->SetPVByte(1, 7);
  ticks->SetPVBoolean(3, true);
  ticks->SetPVReal(4, 2.5);
  // This configuration was not prepared first: applying works from whatever the properties hold.
  // Number 2 was not set, so HelpTick goes in with its default.
  chart->QView_DoPropChange(ticks.get(), 0);
  EXPECT_EQ(left->AnzahlHaupt(), 7);
  EXPECT_TRUE(left->UseAnzahlHaupt());
  EXPECT_DOUBLE_EQ(left->Step(), 2.5);
}

TEST_F(ChartQuickView, XYAndSchoellerAxes) {
  Chart()->SetChartType(qxtXY);
  auto x = Config<TGClass_QVC_XAxisParam>();
  XAxis()->ChartParameter()->SetFormula(QStringLiteral("$ION:CA$"));
  XAxis()->ChartParameter()->SetTitle(QStringLiteral("Ca"));
  XAxis()->AxisParams()->SetDecimals(3);
  // The return value says nothing about success here. The properties are filled all the same,
  // which the next three expectations prove.
  EXPECT_FALSE(chart->QView_PrepareConfigClass(x.get())) << "XY configurations answer false";
  EXPECT_EQ(x->GetPVString(1), QStringLiteral("$ION:CA$"));
  EXPECT_EQ(x->GetPVString(6), QStringLiteral("Ca"));
  EXPECT_EQ(x->GetPVByte(5), 3);
  x->SetPVString(1, QStringLiteral("$ION:MG$"));
  x->SetPVString(6, QStringLiteral("Mg"));
  x->SetPVBoolean(2, true);
  x->SetPVReal(3, -1);
  // Formula and title go to the axis' chart parameter, range and decimals to its value-axis
  // parameters, so both objects are checked.
  chart->QView_DoPropChange(x.get(), 0);
  EXPECT_EQ(XAxis()->ChartParameter()->Formula(), QStringLiteral("$ION:MG$"));
  EXPECT_EQ(XAxis()->ChartParameter()->Title(), QStringLiteral("Mg"));
  EXPECT_TRUE(XAxis()->AxisParams()->UserRange());
  EXPECT_DOUBLE_EQ(XAxis()->AxisParams()->UserVon(), -1);
  EXPECT_EQ(YAxis()->ChartParameter()->Formula(), QString()) << "the Y axis is not touched";

  auto yScale = Config<TGClass_QVC_YAxisScale>();
  yScale->SetPVByte(1, 5);
  yScale->SetPVByte(2, 4);
  chart->QView_DoPropChange(yScale.get(), 0);
  EXPECT_EQ(YAxis()->AxisParams()->AnzahlHaupt(), 5);
  EXPECT_EQ(YAxis()->AxisParams()->AnzahlTeil(), 4);
  // Guards against the Y scale being written to both axes. It works because the X axis has a main
  // count other than 5 at this point.
  EXPECT_NE(XAxis()->AxisParams()->AnzahlHaupt(), 5);

  // Schoeller: the configuration takes the Y axis' values and gives them back unchanged.
  Chart()->SetChartType(qxtSchoeller);
  // The Schoeller chart has value-axis parameters of its own, separate from those of the XY chart
  // used above, so the earlier changes play no part here.
  TGClass_ValueAxisParams* sy = Chart()->SchoellerChart()->ValueAxisParamsY();
  sy->SetUserRange(true);
  sy->SetUserVon(0.1);
  sy->SetUserBis(1000);
  sy->SetDecimals(1);
  auto range = Config<TGClass_QVC_YAxisRange>();
  // Again false although the values are copied. Unlike the relative start of a time line, this
  // preparation must leave the chart untouched; the second group of expectations reads the axis
  // itself for that.
  EXPECT_FALSE(chart->QView_PrepareConfigClass(range.get()));
  EXPECT_TRUE(range->GetPVBoolean(1));
  EXPECT_DOUBLE_EQ(range->GetPVReal(2), 0.1);
  EXPECT_DOUBLE_EQ(range->GetPVReal(3), 1000);
  EXPECT_EQ(range->GetPVByte(4), 1);
  EXPECT_TRUE(sy->UserRange());
  EXPECT_DOUBLE_EQ(sy->UserVon(), 0.1);
  EXPECT_DOUBLE_EQ(sy->UserBis(), 1000);
  EXPECT_EQ(sy->Decimals(), 1);
  // Only the upper limit changes, from 1000 to 500. In a range configuration it has number 3.
  range->SetPVReal(3, 500);
  chart->QView_DoPropChange(range.get(), 0);
  EXPECT_DOUBLE_EQ(sy->UserBis(), 500);

  // A configuration the chart does not handle changes nothing.
  auto xRange = Config<TGClass_QVC_XAxisRange>();
  xRange->SetPVReal(3, 7);
  // The value is remembered rather than assumed, so the check holds whatever the default of the X
  // axis is. Writing 7 into the configuration gives a visible difference if the call were not
  // ignored.
  const double xBis = Chart()->SchoellerChart()->ValueAxisParamsX()->UserBis();
  chart->QView_DoPropChange(xRange.get(), 0);
  EXPECT_DOUBLE_EQ(Chart()->SchoellerChart()->ValueAxisParamsX()->UserBis(), xBis);
  EXPECT_DOUBLE_EQ(sy->UserBis(), 500);
}

TEST_F(ChartQuickView, TheAssistantReplacesTheSeriesAndShowsTheResultingScale) {
  // Has to come first: with the switch off the chart does not answer for the assistant and would
  // neither prepare nor apply it.
  SwitchAssistant(true);
  Chart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSerie* own = TimeLineSeries()->AddSerie(qxtlsData, QStringLiteral("Messwertserie"));
  own->Graphic()->SetDrawSymbols(true);
  own->Graphic()->SetBreakCurve(true);
  own->Graphic()->SetBreakCurveValue(3);
  own->Graphic()->SetBreakCurveTime(tiaxrt_months);
  // The ground-level line is recognised by its legend text, not by a position or a type. The same
  // text is used further down to find it again, so both spellings must match; the escapes keep the
  // source free of umlauts.
  TGClass_QXTimeLineSpecial* ground = own->CalculatedLines()->AddLine(tlsl_max);
  ground->SetLegendText(QStringLiteral("Gel\u00e4ndeh\u00f6he"));
  ground->SetShowLine(false);
  TGClass_ValueAxisParams* left = TimeLine()->LeftYAxis()->AxisParams();
  // StepValue is the step the axis works with and is shown as property 8. It is a different value
  // from Step(), the step a user asks for, which the last part of the test checks separately.
  left->StepValue = 5;
  TimeRange()->SetStartAbsolute(45000);

  auto wizard = Config<TGClass_QVC_TimeLine_Wizzard>();
  // The result is false, yet the assistant is completely filled, has received its display values
  // and owns a copy of the series.
  EXPECT_FALSE(chart->QView_PrepareConfigClass(wizard.get())) << "the assistant answers false";
  EXPECT_TRUE(wizard->GetPVBoolean(1));
  EXPECT_TRUE(wizard->GetPVBoolean(2));
  EXPECT_EQ(wizard->GetPVWord32(3), 3u);
  EXPECT_EQ(wizard->GetPVByte(4), quint8(tiaxrt_months));
  EXPECT_DOUBLE_EQ(wizard->GetPVReal(8), 5);
  EXPECT_DOUBLE_EQ(wizard->GetPVTDateTime(10), 45000);
  EXPECT_FALSE(wizard->GetPVBoolean(12)) << "the ground-level line is hidden";
  EXPECT_TRUE(wizard->Shown);
  // Child 14 is put in by the chart during preparation. The user works on this copy, so nothing
  // reaches the chart's own series until the change is applied.
  auto* copy = QuarloDynCast<TGClass_QXTimeLineSeries>(wizard->GetChildObject(14));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->Series().size(), 1);
  EXPECT_NE(copy, TimeLineSeries()) << "a copy";

  // The user edits the copy: a second series, symbols off, the ground line shown, a user
  // range from 2 to 8 with an absolute window.
  TGClass_QXTimeLineSerie* added = copy->AddSerie(qxtlsData, QStringLiteral("Second"));
  (void)added;
  // Properties 1 and 12 act on the series, 5 to 8 on the scale and 9 to 11 on the time window. The
  // switches decide whether the values count: user range on for 2 to 8 with step 1.5, automatic
  // time scale off for 44000 to 44400.
  wizard->SetPVBoolean(1, false);
  wizard->SetPVBoolean(12, true);
  wizard->SetPVBoolean(5, true);
  wizard->SetPVReal(6, 2);
  wizard->SetPVReal(7, 8);
  wizard->SetPVReal(8, 1.5);
  wizard->SetPVBoolean(9, false);
  wizard->SetPVTDateTime(10, 44000);
  wizard->SetPVTDateTime(11, 44400);
  // Already true from the preparation; without the reset the check at the end would pass even if
  // applying did not report the scale.
  wizard->Shown = false;
  chart->QView_DoPropChange(wizard.get(), 0);
  // One series copied during preparation plus the one added to the copy.
  ASSERT_EQ(TimeLineSeries()->Series().size(), 2);
  // Fetched anew from the chart, because the pointers taken before the change belong to series
  // that have been replaced.
  TGClass_QXTimeLineSerie* now = TimeLineSeries()->Series().first();
  EXPECT_FALSE(now->Graphic()->DrawSymbols());
  EXPECT_TRUE(now->GetFixedLineByLegendText(QStringLiteral("Gel\u00e4ndeh\u00f6he"))->ShowLine());
  // Read again for the same reason: after applying, the axis parameters are taken from the chart
  // and not from the pointer kept before.
  left = TimeLine()->LeftYAxis()->AxisParams();
  EXPECT_TRUE(left->UserRange());
  // A fixed step and a fixed number of main ticks exclude each other here: the user step of 1.5
  // applies, so the count is off.
  EXPECT_FALSE(left->UseAnzahlHaupt());
  EXPECT_EQ(left->Decimals(), 2);
  EXPECT_DOUBLE_EQ(left->UserVon(), 2);
  EXPECT_DOUBLE_EQ(left->UserBis(), 8);
  EXPECT_DOUBLE_EQ(left->Step(), 1.5);
  EXPECT_EQ(TimeRange()->StartType(), tiaxt_absolut);
  EXPECT_EQ(TimeRange()->EndType(), tiaxt_absolut);
  EXPECT_DOUBLE_EQ(TimeRange()->StartAbsolute(), 44000);
  EXPECT_DOUBLE_EQ(TimeRange()->EndAbsolute(), 44400);
  EXPECT_TRUE(wizard->Shown) << "the display values after the recalculation";
  // The displayed step is compared with the calculated StepValue, not with the 1.5 the user
  // entered.
  EXPECT_DOUBLE_EQ(wizard->Step, left->StepValue);
}

// --- selectors -------------------------------------------------------------------------------------

TEST_F(ChartQuickView, SelectorsComeFromTheSourcesTheChartTypeReads) {
  Chart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSerie* s = TimeLineSeries()->AddSerie(qxtlsData, QStringLiteral("Level"));
  TGClass_Selector* sel = s->DataSource()->PreSelection()->Selectors()->AddSelector(
      QStringLiteral("Depth"), QStringLiteral("$DEPTH$ > %NUMBERPARAM"), QString(), QStringLiteral("5"));
  // Makes the selector available to the quick view. The last argument above, "5", is its
  // parameter, the part a quick view changes later.
  sel->SetAllowQuickConfig(true);
  auto names = TGClass_StringList::CreateRoot();
  EXPECT_TRUE(chart->QView_HasQVSelectors(names.get()));
  ASSERT_EQ(names->Count(), 1);
  EXPECT_EQ(names->GetString(0), QStringLiteral("Depth"));
  auto selection = Config<TGClass_QVC_SelectionSelElement>();
  EXPECT_EQ(chart->QView_IAmQVClassHandler(selection.get()), chart.get());
  // The name is matched without regard to case: "depth" reaches the selector called "Depth". An
  // unknown name answers false.
  EXPECT_TRUE(chart->QView_SelectorParamChange(QStringLiteral("depth"), QStringLiteral("7")));
  EXPECT_FALSE(chart->QView_SelectorParamChange(QStringLiteral("Other"), QStringLiteral("7")));
  // A source that reads the frame query has no pre-selection of its own.
  s->DataSource()->SetDataSourceType(0);
  // The selector itself is still stored in the series; only the type of the source takes it out of
  // account. A null list is allowed when just the yes or no is wanted.
  EXPECT_FALSE(chart->QView_HasQVSelectors(nullptr));
  EXPECT_FALSE(chart->QView_SelectorParamChange(QStringLiteral("Depth"), QStringLiteral("7")));

  // Point charts ask their series; the time-line selectors then do not count.
  s->DataSource()->SetDataSourceType(8);
  // The source type was put back to 8 first, so the time-line selector would count again. The
  // false below is thus due to the chart type alone.
  Chart()->SetChartType(qxtPiper);
  EXPECT_FALSE(chart->QView_HasQVSelectors(nullptr));
  TGClass_QXChartSerie* p = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("Wells"));
  p->DataSource()->PreSelection()->Selectors()
      ->AddSelector(QStringLiteral("Year"), QStringLiteral("$YEAR$ = %NUMBERPARAM"), QString(), QStringLiteral("2020"))
      ->SetAllowQuickConfig(true);
  // The series of a point chart lives in another collection than the time-line series, so this
  // answer comes from the selector just added there.
  EXPECT_TRUE(chart->QView_HasQVSelectors(nullptr));
  EXPECT_TRUE(chart->QView_SelectorParamChange(QStringLiteral("Year"), QStringLiteral("2021")));
}

// --- parameter trees and lists -----------------------------------------------------------------

TEST_F(ChartQuickView, WithoutAnObjectTheTreeStaysEmptyAndSaysWhy) {
  // No AddObject call in this test: the empty frame is the case under test.
  Chart()->SetChartType(qxtXY);
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("A"));
  auto tree = TGClass_QuarloTree::CreateRoot();
  QString hint;
  // True although the tree stays empty: the property does have a tree, and the hint tells the user
  // why there is nothing in it. A caller must not take the result for "there are entries".
  EXPECT_TRUE(chart->BuildParameterTree(s->LegendMacros()->AddLabel(QStringLiteral("x")), 1, tree.get(), hint));
  EXPECT_EQ(hint, QStringLiteral("This list contains no values, when the current graphic element is not linked to an object."));
  EXPECT_EQ(tree->Items()->Count(), 0);
  EXPECT_EQ(chart->TabList_GetInfoHint(3), hint);
}

TEST_F(ChartQuickView, LegendMacrosOfferTheMacrosOfTheirSeries) {
  // Without an object in the frame the trees below would be empty whatever the series offers.
  AddObject();
  QString hint;
  // A fixed line of a time line: exactly its value.
  Chart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSerie* fixed = TimeLineSeries()->AddSerie(qxtlsFixedLine, QStringLiteral("Limit"));
  auto tree = TGClass_QuarloTree::CreateRoot();
  // The label object is what is being edited and 1 is the number of its property. The chart finds
  // the series the label belongs to and picks the macros to match.
  ASSERT_TRUE(chart->BuildParameterTree(fixed->LegendMacros()->AddLabel(QStringLiteral("m")), 1, tree.get(), hint));
  EXPECT_EQ(TreeLines(tree.get()),
            (QStringList{QStringLiteral("Series parameter   [CALCPARS]"), QStringLiteral("Value to be shown   [%FIXEDLINEVALUE]")}));

  // An XY series: the six axis macros.
  Chart()->SetChartType(qxtXY);
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("A"));
  tree = TGClass_QuarloTree::CreateRoot();
  chart->BuildParameterTree(s->LegendMacros()->AddLabel(QStringLiteral("m")), 1, tree.get(), hint);
  const QStringList xy = TreeLines(tree.get());
  // Seven is the heading and six macros. The size is checked first and only the tail is compared,
  // so other nodes may stand before the macro branch.
  ASSERT_GE(xy.size(), 7);
  EXPECT_EQ(xy.mid(xy.size() - 7),
            (QStringList{QStringLiteral("Series parameter   [CALCPARS]"),
                         QStringLiteral("X-axis Parameter name (long)   [%XAXISPARAMLONG]"),
                         QStringLiteral("X-axis Parameter name (short)   [%XAXISPARAMSHORT]"),
                         QStringLiteral("X-axis Unit of measurement   [%XAXISPARAMUNIT]"),
                         QStringLiteral("Y-axis Parameter name (long)   [%YAXISPARAMLONG]"),
                         QStringLiteral("Y-axis Parameter name (short)   [%YAXISPARAMSHORT]"),
                         QStringLiteral("Y-axis Unit of measurement   [%YAXISPARAMUNIT]")}));

  // A data-sequence XY chart: the two long names in one node.
  XAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:CPT:DEPTH$"));
  YAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:CPT:VALUE$"));
  // Both formulas name a data sequence by "$>DS:". The series is the same one as before, so the
  // shorter list results from the formulas alone.
  ASSERT_TRUE(Chart()->IsDataSeqXYChart());
  tree = TGClass_QuarloTree::CreateRoot();
  chart->BuildParameterTree(s->LegendMacros()->AddLabel(QStringLiteral("m")), 1, tree.get(), hint);
  const QStringList seq = TreeLines(tree.get());
  ASSERT_GE(seq.size(), 3);
  // Of the six axis macros only the long names remain: heading and two entries make three lines.
  EXPECT_EQ(seq.mid(seq.size() - 3), (QStringList{QStringLiteral("Series parameter   [CALCPARS]"),
                                                  QStringLiteral("X-axis Parameter name (long)   [%XAXISPARAMLONG]"),
                                                  QStringLiteral("Y-axis Parameter name (long)   [%YAXISPARAMLONG]")}));

  // A grain chart: the grain macros, the last one "DIN18196" in every language.
  Chart()->SetChartType(qxtGrain);
  tree = TGClass_QuarloTree::CreateRoot();
  chart->BuildParameterTree(s->LegendMacros()->AddLabel(QStringLiteral("m")), 1, tree.get(), hint);
  const QStringList grain = TreeLines(tree.get());
  // The grain branch is the heading and 26 macros, 27 lines in all. Counted from the end the
  // heading is therefore at size - 27 and the first macro at size - 26; the assertion above the
  // indexing keeps both from becoming negative.
  ASSERT_GE(grain.size(), 27);
  EXPECT_EQ(grain[grain.size() - 27], QStringLiteral("Series parameter   [CALCPARS]"));
  EXPECT_EQ(grain[grain.size() - 26], QStringLiteral("Grain index   [%GRAININDICATORS]"));
  EXPECT_EQ(grain.last(), QStringLiteral("DIN18196   [%GRAINDIN18196]"));
}

TEST_F(ChartQuickView, ListsOfSelectorsAndDataSources) {
  AddObject();
  Chart()->SetChartType(qxtXY);
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("A"));
  TStringList list;
  // The edited object decides which list is filled, and the number names its property. Each entry
  // is the stored number, a tab and the text shown, as in "90\tObject manager query [->UTQREP]".
  chart->TabList_AddListItems(s->DataSource(), 8, list);
  ASSERT_GE(list.Count(), 1);
  EXPECT_EQ(list[0], QStringLiteral("90\tObject manager query [->UTQREP]"));
  TStringList selectors;
  TGClass_Selector* sel = s->DataSource()->PreSelection()->Selectors()->AddSelector(QStringLiteral("S"), QString());
  chart->TabList_AddListItems(sel, 2, selectors);
  ASSERT_GE(selectors.Count(), 1);
  EXPECT_EQ(selectors[0], QStringLiteral("122\t(All data types)"));
  TStringList none;
  // A series as the edited object has no pick list for property 1; the list stays empty and
  // nothing is reported.
  chart->TabList_AddListItems(s, 1, none);
  EXPECT_EQ(none.Count(), 0);
}

// The parts of a portal link on the time axis offer what the portal has: the layouts beside
// the graphic, its layout lists, the frame queries and the quick-view configurations of the
// link's destination layout.
TEST_F(ChartQuickView, APortalLinksPartsOfferTheLayoutsListsQueriesAndQuickSettingsOfThePortal) {
  // The directory and its files are removed when this object is destroyed, so it has to live as
  // long as the links are asked.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + u'/';
  // Empty files will do, as the entries come from the file names: the .QLO file shows up among the
  // layouts, the .QLL file among the layout lists. Main.QLO is never created, so it is not
  // expected among the layouts.
  for (const char* name : {"Target.QLO", "Lists.QLL"}) {
    QFile f(folder + QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TQuarloPtr<TGClass_ChartQVGraphic> graphic = TGClass_ChartQVGraphic::CreateRoot();
  graphic->FileName = folder + QStringLiteral("Main.QLO");
  frame->ParentQuarlo = graphic.get();
  AddObject();
  Chart()->SetChartType(qxtTimeLine);
  // Each call adds a condition link of its own. The type is set before NeedActionObject, since the
  // action that is returned depends on it: a page, a report or a data action.
  const auto linkOf = [&](TGLinkType AType) {
    TGClass_QLLink* link = TimeLine()->TimeAxis()->ConditionLinks()->AddLink()->QLLink();
    link->SetLinkType(AType);
    return link->NeedActionObject();
  };
  auto* page = dynamic_cast<TGClass_QLGetPortalPage*>(linkOf(glinkt_GetPortalPage));
  ASSERT_NE(page, nullptr);
  page->SetLayoutName(QStringLiteral("Target"));
  TGClass_QLQuery* pageQuery = page->GetQueries()->AddQuery(QStringLiteral("Wells"));
  TGClass_QLQLSetting* setting = page->GetQLSettings()->AddSetting(0);
  auto* report = dynamic_cast<TGClass_QLGetPortalReport*>(linkOf(glinkt_GetPortalReport));
  ASSERT_NE(report, nullptr);
  report->SetLayoutListName(QStringLiteral("NoSuchList"));
  TGClass_QLQuery* reportQuery = report->GetQueries()->AddQuery(QStringLiteral("Wells"));
  // Kept as the base type, because it is only handed on as the edited object.
  TG_Quarlo* data = linkOf(glinkt_GetPortalData);
  ASSERT_NE(data, nullptr);
  // A new tree for each request, so nothing is left over from the one before. The result has to be
  // true even for cases that expect no lines.
  const auto tree = [&](TG_Quarlo* AEdited, qint32 APropID) {
    auto t = TGClass_QuarloTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(chart->BuildParameterTree(AEdited, APropID, t.get(), hint));
    return TreeLines(t.get());
  };
  // The heading carries the folder in brackets, with the closing slash that was appended to the
  // path. The caption comes from the string resources and so matches the language in use.
  const QStringList layouts{ResStr(3511) + QStringLiteral("   [") + folder + u']', QStringLiteral("Target   [Target]")};
  const QStringList lists{ResStr(5930) + QStringLiteral("   [") + folder + u']', QStringLiteral("Lists   [Lists]")};
  struct Case {
    const char* Name;
    TG_Quarlo* Edited;
    qint32 PropID;
    QStringList Expected;
  };
  const Case cases[] = {
      {"a portal page: the layouts beside the graphic", page, 2, layouts},
      {"portal data: the same", data, 1, layouts},
      {"a portal report's layout list: the layout lists", report, 1, lists},
      {"a portal report's report of a list that does not exist: nothing", report, 2, {}},
      {"a query of a page link: the queries of the destination layout", pageQuery, 1,
       {QStringLiteral("Wells   [Wells]"), QStringLiteral("Samples   [Samples]")}},
      {"a query of a report link: no destination layout, nothing", reportQuery, 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(tree(c.Edited, c.PropID), c.Expected) << c.Name;
  // The pick list of a quick setting: the quick-view configurations of the destination layout.
  TStringList list;
  chart->TabList_AddListItems(setting, 1, list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], QStringLiteral("189\tDepth range"));
  // Without an object the portal rows are not offered either.
  frame->Objects.clear();
  EXPECT_EQ(tree(page, 2), QStringList());
  // The graphic is local to this test and is destroyed before the fixture's frame; without the
  // reset the frame would keep a pointer to a dead parent.
  frame->ParentQuarlo = nullptr;
}

// A change of the sign tables reaches the chart through the element's slot: the design's
// polylines take the new sign library, the symbols keep their own.
TEST_F(ChartQuickView, AChangeOfTheSignTablesReachesTheDesignsPolylines) {
  InitSignRegistry();
  TGClass_QXChartDesign* design = chart->QXChartParams()->ChartDesign();
  auto* poly = AddItemOf<TGClass_UserPolyLine>(design->UserPolyLines());
  auto* symbol = AddItemOf<TGClass_UserSymbol>(design->UserSymbols());
  // The sign and symbol definitions have to exist, otherwise the names compared below could not be
  // read.
  ASSERT_NE(poly->SignOutLine()->Sign()->SignDefs(), nullptr);
  ASSERT_NE(symbol->Symbol()->SymbolDefs(), nullptr);
  symbol->Symbol()->SymbolDefs()->SetSymbTab(QStringLiteral("OWN"));
  // The call goes through the base class, the way a caller that knows only graphic elements would
  // make it.
  TGClass_GraphicElementar& element = *chart;
  EXPECT_NO_THROW(element.LoadSgnSymTabs(QStringLiteral("TEST")));
  EXPECT_EQ(poly->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("TEST"));
  EXPECT_EQ(symbol->Symbol()->SymbolDefs()->SymbTab(), QStringLiteral("OWN"));
  // An empty name means "leave as it is", not "clear": the polyline keeps "TEST" from the call
  // before.
  element.LoadSgnSymTabs(QString());
  EXPECT_EQ(poly->SignOutLine()->Sign()->SignDefs()->SignTab(), QStringLiteral("TEST")) << "no change, no rename";
}

// --- link map, bars and the time axis ----------------------------------------------------------

TEST_F(ChartQuickView, TheTimeAxisLinksItsLabelsForTheFrameObjects) {
  Chart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSerie* s = TimeLineSeries()->AddSerie(qxtlsData, QStringLiteral("Level"));
  s->Pictures()->AppendRecord();
  // The time range is set by hand, so the axis has a span of 365 days to label although no data
  // was read.
  TimeLineSeries()->MinTimeStamp = 44927;  // 1 January 2023
  TimeLineSeries()->MaxTimeStamp = 44927 + 365;
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  auto map = TGClass_LinkMapItems::CreateRoot();
  // The same map is passed on each call. As the first two calls must add nothing, the items seen
  // later come from the third call alone.
  chart->PORTAL_GetLinkMap(world, map.get());
  EXPECT_EQ(map->Items().size(), 0) << "no condition link";

  TGClass_QXTimeLineAxis* axis = TimeLine()->TimeAxis();
  TGClass_QLConditionLink* link = axis->ConditionLinks()->AddLink();
  // The link type and the child under which the action is stored must agree, so both use
  // glinkt_GetPortalPage.
  link->QLLink()->SetLinkType(glinkt_GetPortalPage);
  link->QLLink()->SetObject(TGClass_QLLink::ActionChildIdent(glinkt_GetPortalPage),
                            TGClass_ChartQVPageAction::CreateRoot().release());
  chart->PORTAL_GetLinkMap(world, map.get());
  EXPECT_EQ(map->Items().size(), 0) << "no frame object";

  // Only the identifier is supplied; the frame still has no objects. The links are built from the
  // identifiers.
  frame->IDs = {QStringLiteral("4711")};
  chart->PORTAL_GetLinkMap(world, map.get());
  const QList<TGClass_LinkMapItem*> items = map->Items();
  ASSERT_GT(items.size(), 2);
  // The identifier goes into the link address as a numbered parameter, ObjectID1 for the first
  // object.
  EXPECT_TRUE(items[0]->URLParams().contains(QStringLiteral("ObjectID1=4711"))) << items[0]->URLParams().toStdString();
  TIntRect r;
  ASSERT_TRUE(items[1]->GetRectangle(r));
  EXPECT_LT(r.Left, r.Right);

  // Other chart types have no link map.
  map->FreeAll();
  // The map was emptied just before, so a count of zero shows that the XY chart added nothing.
  Chart()->SetChartType(qxtXY);
  chart->PORTAL_GetLinkMap(world, map.get());
  EXPECT_EQ(map->Items().size(), 0);
}

TEST_F(ChartQuickView, ABarChartIsATimeLineWhoseSeriesDrawBars) {
  Chart()->SetChartType(qxtTimeLine);
  TGClass_QXTimeLineSerie* s = TimeLineSeries()->AddSerie(qxtlsAggregation, QStringLiteral("Rain"));
  s->Aggregation()->SetStatisticType(tsm_Stack);
  EXPECT_FALSE(chart->IsTimeLineBarChart()) << "a stack of lines";
  // Statistic type and stack graphic must both fit: the same stacked series drawn as lines was
  // refused just above. The last expectation shows that the chart type is needed as well, since
  // the series stays unchanged.
  s->StackGraphic()->SetStackGraphicType(qxtsBar);
  EXPECT_TRUE(chart->IsTimeLineBarChart());
  Chart()->SetChartType(qxtXY);
  EXPECT_FALSE(chart->IsTimeLineBarChart());
}

// A pass on the element's own frame (no frame set by a caller) asks for the frame several
// times; each time the same frame answers, so the objects it handed out stay alive for the
// pass (under the address sanitizer a second frame would free the first one's objects).
TEST_F(ChartQuickView, APassOnTheElementsOwnFrameKeepsItsFrameThroughout) {
  AddObject();
  Chart()->SetChartType(qxtTimeLine);
  TimeLineSeries()->AddSerie(qxtlsData, QStringLiteral("Level"))->DataSource()->SetFormula(QStringLiteral("$GWM:WL$"));
  IQuarloChartDataFrame* first = chart->ChartDataFrame();
  EXPECT_EQ(chart->ChartDataFrame(), first);
  chart->CreateElementPictures();
  // Asked for again after the pass and not compared with the first one: the same frame is required
  // within a pass, not across passes.
  IQuarloChartDataFrame* during = chart->ChartDataFrame();
  EXPECT_EQ(chart->ChartDataFrame(), during);
  chart->CreateElementPictures();
  // The frame has an object but no measurement data, so both passes end without pictures.
  EXPECT_FALSE(chart->HasPictures());
}

// A renamed frame query: the time-line series hear of it first, then the chart series.
TEST_F(ChartQuickView, ARenamedFrameQueryReachesTimeLineSeriesBeforeChartSeries) {
  TimeLineSeries()->AddSerie(qxtlsData, QStringLiteral("Level"))->DataSource()->SetQueryName(QStringLiteral("-> Old"));
  chart->QXChartParams()->Series()->AddSerie(QStringLiteral("A"))->DataSource()->SetQueryName(QStringLiteral("-> Points"));
  TStringList used;
  // The old and new names are passed without the "-> " the series store. The list collects the
  // query name of each series after the renaming, including "-> Points", which was not affected.
  chart->DATA_HandleFrameQueryNames(QStringLiteral("Old"), QStringLiteral("New"), used);
  ASSERT_EQ(used.Count(), 2);
  EXPECT_EQ(used[0], QStringLiteral("-> New"));
  EXPECT_EQ(used[1], QStringLiteral("-> Points"));
  EXPECT_EQ(TimeLineSeries()->Series().first()->DataSource()->QueryName(), QStringLiteral("-> New"));
}

// A data-sequence XY chart reads the object's data sequences named in its formulas: one point
// per depth where both have a value, the depth text in column 3 and X and Y again in 4 and 5.
TEST_F(ChartQuickView, ADataSequenceXYChartPlotsTheSequencesAtEachDepth) {
  TQuarloPtr<TGClass_QuarloObject> object = objectfixture::MakeObject(
      QStringLiteral("BOHRUNG"), {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}},
                                  {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
  // The row indices count the SNDDAT fields from 0: LOCID, RECID, SNDID, DEPTH and SNDVALUE, so 3
  // is the depth and 4 the value. The lambda takes the object by reference and must run before the
  // object is moved into the frame.
  const auto sequence = [&](const QString& AName, std::initializer_list<std::pair<const char*, const char*>> ARows) {
    TGClass_Table* t = object->DATASEQ_CreateNew(AName);
    for (const auto& [depth, value] : ARows) objectfixture::AddRow(t, {{3, depth}, {4, value}});
  };
  sequence(QStringLiteral("CPT"), {{"1", "10"}, {"2", "20"}, {"3", "30"}});
  sequence(QStringLiteral("FR"), {{"1", "0.5"}, {"3", "1.5"}});
  frame->AddObject(std::move(object));
  frame->MesData = TGClass_MesdataInvidList::CreateRoot();
  // Answers that there is no database, so the chart has nothing but the object in the frame to
  // read from.
  frame->MesData->OnFindDatabase = [](const QString&) { return nullptr; };
  Chart()->SetChartType(qxtXY);
  XAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:CPT$"));
  YAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:FR$ * 2"));
  ASSERT_TRUE(Chart()->IsDataSeqXYChart());
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("A"));
  chart->CreateElementPictures();
  const TGClass_Table* p = s->Pictures();
  ASSERT_EQ(p->RecordCount(), 2) << "depth 2 has no FR value";
  // Columns 0 and 1 are in chart coordinates after the final calculation; 4 and 5 keep the
  // values.
  const TGClass_Record* first = p->GetRecord(0);
  const TGClass_Record* second = p->GetRecord(1);
  // Depth 1 gives X = 10 and Y = 0.5 * 2 = 1; depth 3 gives X = 30 and Y = 1.5 * 2 = 3. The factor
  // in the Y formula shows that the formula is evaluated and not just the sequence copied.
  EXPECT_DOUBLE_EQ(first->GetValueReal(3), 1);
  EXPECT_DOUBLE_EQ(first->GetValueReal(4), 10);
  EXPECT_DOUBLE_EQ(first->GetValueReal(5), 1);
  EXPECT_DOUBLE_EQ(second->GetValueReal(3), 3);
  EXPECT_DOUBLE_EQ(second->GetValueReal(4), 30);
  EXPECT_DOUBLE_EQ(second->GetValueReal(5), 3);
  // The converted coordinates depend on position and scale of the chart, so only their order is
  // checked: the greater value lies further along on both axes.
  EXPECT_LT(first->GetValueReal(0), second->GetValueReal(0));
  EXPECT_LT(first->GetValueReal(1), second->GetValueReal(1));
}

// A dynamic-measurement XY chart reads the dynamic table its X formula names, through the
// series' table selection; a selection that cannot be evaluated plots nothing and says so.
TEST_F(ChartQuickView, ADynamicMeasurementXYChartPlotsTheTableItsFormulaNames) {
  TQuarloPtr<TGClass_QuarloObject> object =
      objectfixture::MakeObject(QStringLiteral("B"), {{"DYNDATA", 37, {"LOCID", "RECID"}}});
  TGClass_Table* holder = object->TABLES_TableNeeded(37);
  TQuarloPtr<TGClass_DynamicMeasurementData> data = TGClass_DynamicMeasurementData::CreateRoot();
  // The bare pointer is taken before release(), after which the smart pointer is empty. The holder
  // table has the data from then on, and the dynamic table is added through this pointer.
  TGClass_DynamicMeasurementData* raw = data.get();
  holder->SetTableClassData(data.release());
  auto* pump = static_cast<TGClass_Table*>(raw->DynTables()->AddClassToCollection(TGClass_Table::StaticClass()));
  // The description is the name the formulas use: "$>DYM:PUMP.Q$" means field Q of the table
  // described as PUMP.
  pump->TableStructureInstance()->Description()->SetTab_Desc(QStringLiteral("PUMP"));
  pump->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("Q"), QStringLiteral("N"), 10, 2);
  pump->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("S"), QStringLiteral("N"), 10, 2);
  for (const auto& [q, s] : {std::pair{"1", "0.5"}, std::pair{"2", "1.5"}, std::pair{"4", "3"}})
    objectfixture::AddRow(pump, {{0, q}, {1, s}});
  frame->AddObject(std::move(object));
  frame->MesData = TGClass_MesdataInvidList::CreateRoot();
  frame->MesData->OnFindDatabase = [](const QString&) { return nullptr; };
  Chart()->SetChartType(qxtXY);
  XAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DYM:PUMP.Q$"));
  YAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DYM:PUMP.S$"));
  ASSERT_TRUE(Chart()->IsDynamicMeasurementDataXYChart());
  TGClass_QXChartSerie* s = chart->QXChartParams()->Series()->AddSerie(QStringLiteral("A"));
  chart->CreateElementPictures();
  // One point per row. Each further pass starts the pictures afresh, as the counts go from 3 to 2
  // to 0 and do not add up.
  EXPECT_EQ(s->Pictures()->RecordCount(), 3);
  // Of the Q values 1, 2 and 4 the first fails "> 1", which leaves two points.
  s->DataSource()->TableSelection()->SetPVString(1, QStringLiteral("$>DYM:PUMP.Q$ > 1"));
  chart->CreateElementPictures();
  EXPECT_EQ(s->Pictures()->RecordCount(), 2) << "the table selection applies";
  s->DataSource()->TableSelection()->SetPVString(1, QStringLiteral("$>DYM:PUMP.Q$ >>> ("));
  chart->CreateElementPictures();
  EXPECT_EQ(s->Pictures()->RecordCount(), 0);
  // Zero points alone could also mean that nothing matched; the recorded problem tells the two
  // apart.
  EXPECT_FALSE(chart->PictureProblems.isEmpty());
}

// The legend of a data-sequence column linked to a chart: only a data-sequence XY chart
// answers, and only for one of its series.
TEST_F(ChartQuickView, OnlyADataSequenceXYChartColoursDataSequencePictures) {
  SV_GraphicPics::TSVO_DataSeqPics pics;
  // A single picture is enough, since the test is about whether the chart answers, not about the
  // colours.
  pics.Insert(new SV_GraphicPics::TSVO_DataSeqPic(0, 1, 0, true, QString(), 0));
  Chart()->SetChartType(qxtXY);
  chart->QXChartParams()->Series()->AddSerie(QStringLiteral("A"));
  EXPECT_FALSE(chart->CalculateLegend(0, &pics)) << "not a data-sequence chart";
  XAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:CPT$"));
  YAxis()->ChartParameter()->SetFormula(QStringLiteral("$>DS:FR$"));
  // There is one series, so 0 is the only valid number; -1 and 1 are its neighbours on either
  // side.
  for (qint32 number : {-1, 1}) EXPECT_FALSE(chart->CalculateLegend(number, &pics)) << number;
  // The cast gives the null its pointer type, so the call is made with a picture list that is
  // absent.
  EXPECT_FALSE(chart->CalculateLegend(0, static_cast<SV_GraphicPics::TSVO_DataSeqPics*>(nullptr)));
  EXPECT_TRUE(chart->CalculateLegend(0, &pics));
}
