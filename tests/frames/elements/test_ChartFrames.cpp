// The chart type and presentation frames of the chart element: found through the registry,
// filled from stored forms without writing, the type chosen on the picture of an item only,
// the tree below the chart parameters rebuilt or refreshed by the change with the asking
// frame outliving the rebuild, and each switch stored with its change code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "ElementFrameTestSupport.h"
#include "frames/elements/FRM_QXChartFrames.h"
#include "frames/elements/FRM_QXChartParameterFrames.h"
#include "frames/elements/FRM_TextDrawOptionFrames.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_TimeAxes.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/charts/TG_QXChartConfigs.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloClassEditPanel.h"
#include "help/QuarloHelpControls.h"
#include "ui/QuarloHelp.h"

using namespace element_frames_test;

namespace {

class ChartFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    element = TGClass_DrawQXChart::CreateRoot();
  }
  TGClass_QXChartParams* Params() const { return element->QXChartParams(); }
  TGClass_QXChart* Chart() const { return element->QXChart(); }
  std::unique_ptr<TGFRM_QXChart> ChartFrame() {
    auto frame = MakeRegisteredFrame<TGFRM_QXChart>(Chart(), nullptr, "TGFRM_QXChart", Host);
    if (frame) {
      frame->resize(frame->width(), frame->height());
      frame->show();
      QApplication::processEvents();
    }
    return frame;
  }
  // The items whose state image is 1, and those whose state image is 2.
  static std::pair<QStringList, int> Marked(const TGFRM_QXChart& Frame) {
    QStringList one;
    int two = 0;
    for (int i = 0; i < Frame.ListView1->count(); ++i) {
      const int s = Frame.ListView1->item(i)->data(TChartTypeListView::StateImageRole).toInt();
      if (s == 1) one << Frame.ListView1->item(i)->text();
      if (s == 2) ++two;
    }
    return {one, two};
  }
  static QListWidgetItem* ItemOf(const TGFRM_QXChart& Frame, quint16 Msg) {
    for (int i = 0; i < Frame.ListView1->count(); ++i)
      if (Frame.ListView1->item(i)->text() == ResStr(Msg)) return Frame.ListView1->item(i);
    return nullptr;
  }
  static void Press(TGFRM_QXChart& Frame, const QPoint& P) {
    QWidget* viewport = Frame.ListView1->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(P), QPointF(viewport->mapToGlobal(P)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
  }

  TQuarloPtr<TGClass_DrawQXChart> element;
  TFrameHost Host;
};

}  // namespace

// The 14 offered types in the chooser's order with their captions; no item for 0 or 10.
TEST_F(ChartFrames, ChartTypeTableHoldsTheFourteenOfferedTypes) {
  qsizetype count = 0;
  const TChartTypeRow* rows = ChartTypeRows(count);
  ASSERT_EQ(count, 14);
  for (qsizetype i = 0; i < count; ++i) {
    EXPECT_EQ(rows[i].Value, quint8(OfferedChartTypes[i])) << i;
    EXPECT_EQ(rows[i].CaptionMsg, ChartTypeNameMsg(OfferedChartTypes[i])) << i;
    EXPECT_NE(rows[i].Value, 0);
    EXPECT_NE(rows[i].Value, 10);
    // Every picture comes from the program's artwork, none is the generated placeholder.
    QImage art(QStringLiteral(":/images/charts/%1F.png").arg(rows[i].Image, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(art.size(), QSize(55, 55)) << i;
  }
  auto frame = ChartFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->ListView1->count(), 14);
  EXPECT_EQ(frame->ListView1->item(0)->text(), QStringLiteral("Time series"));
  EXPECT_EQ(frame->ListView1->item(13)->text(), QStringLiteral("Histogram"));
  EXPECT_EQ(frame->LB_DiagrammModulesHelp->text(), QStringLiteral("Diagram type"));
  EXPECT_TRUE(frame->AlignClient);
}

// The stored chart of a chart element: filling writes and posts nothing and marks its type; the
// frame's picture for the documentation.
TEST_F(ChartFrames, ChartTypeFilledFromTheStoredChartElement) {
  LoadFormFixture(*element, QStringLiteral("TGClass_DrawQXChart"));
  ASSERT_TRUE(Chart());
  const QByteArray before = element->SaveQuarloClassToBytes();
  auto frame = ChartFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(element->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  const auto [one, two] = Marked(*frame);
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one.first(), ResStr(ChartTypeNameMsg(Chart()->ChartType())));
  EXPECT_EQ(two, 13);
  EXPECT_EQ(frame->ListView1->currentItem()->text(), one.first());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXChart")).isEmpty());

  TGFRM_QXChart help(nullptr);
  help.SetHelpCtrlClassMode(true);
  ASSERT_EQ(help.ListView1->count(), 2);
  EXPECT_EQ(help.ListView1->item(0)->text(), QStringLiteral("Time series"));
  EXPECT_EQ(help.ListView1->item(1)->data(TChartTypeListView::ImageRole).toInt(), 1);
  EXPECT_EQ(help.ListView1->currentItem(), help.ListView1->item(1));
}

// A press on the caption text or beside the parts changes nothing; on the picture or on the
// state picture it chooses the type, posts 203 and moves the one mark and the focus there.
TEST_F(ChartFrames, ChartTypeChosenOnThePictureOnly) {
  Chart()->SetChartType(qxtXY);
  auto frame = ChartFrame();
  ASSERT_TRUE(frame);
  QListWidgetItem* tri = ItemOf(*frame, 6643);
  ASSERT_TRUE(tri);
  const QRect label = frame->ListView1->LabelRect(tri);
  ASSERT_FALSE(label.isEmpty());
  Press(*frame, label.center());
  Press(*frame, QPoint(frame->ListView1->IconRect(tri).right() + 8, frame->ListView1->IconRect(tri).top() + 2));
  EXPECT_EQ(Chart()->ChartType(), qxtXY);
  EXPECT_TRUE(Host.Codes().isEmpty());

  struct Row {
    quint16 Msg;
    bool State;
    TCTO_DiagrammTyp Stored;
  };
  const Row rows[] = {{6643, false, qxtTri}, {10459, true, qxtHistogram}, {5610, false, qxtSchoeller},
                      {5610, false, qxtSchoeller}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Msg);
    Host.Clear();
    QListWidgetItem* item = ItemOf(*frame, r.Msg);
    ASSERT_TRUE(item);
    Press(*frame, (r.State ? frame->ListView1->StateIconRect(item) : frame->ListView1->IconRect(item)).center());
    EXPECT_EQ(Chart()->ChartType(), r.Stored);
    EXPECT_EQ(Host.Codes(), QList<qint64>{203}) << "the same type again posts all the same";
    const auto [one, two] = Marked(*frame);
    EXPECT_EQ(one, QStringList{ResStr(r.Msg)});
    EXPECT_EQ(two, 13);
    EXPECT_EQ(frame->ListView1->currentItem(), item);
  }
  // A caption the table does not hold stores the unknown type 0, which marks nothing.
  Host.Clear();
  frame->ChartTypeSelection(QStringLiteral("no such type"));
  EXPECT_EQ(Chart()->ChartType(), qxtUnknown);
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});
}

// A stored type the chooser does not offer marks no item.
TEST_F(ChartFrames, ChartTypeNotOfferedMarksNothing) {
  for (TCTO_DiagrammTyp t : {qxtUnknown, qxtRose}) {
    Chart()->SetChartType(t);
    auto frame = ChartFrame();
    ASSERT_TRUE(frame);
    const auto [one, two] = Marked(*frame);
    EXPECT_TRUE(one.isEmpty()) << int(t);
    EXPECT_EQ(two, 14) << int(t);
    EXPECT_EQ(frame->ListView1->currentItem(), nullptr);
  }
}

namespace {

// The chart element in a class edit panel whose frames come from the element registry.
class ChartFrameTree : public ChartFrames {
 protected:
  void SetUp() override {
    ChartFrames::SetUp();
    static bool registered = false;
    if (!registered) {
      registered = true;
      RegisterElementFrames(QuarloFrameClasses());
    }
    panel = std::make_unique<TQuarloClassEditPanel>();
    panel->resize(900, 700);
    panel->InitLink(&Host.Receiver, QuarloPropertyChangeMessage(), true);
    element->QXChartParams()->Series()->AddSerie(QStringLiteral("S1"));
    Chart()->SetChartType(qxtXY);
    panel->InitClassConnection(element.get());
    RunPosted();
    Chart()->TreeViewUI_SelectNode();
    RunPosted();
    Host.Receiver.Codes.clear();
  }
  void TearDown() override {
    panel.reset();
    RunPosted();
  }
  TGFRM_QXChart* ShownChartFrame() const {
    for (TQ3PropertyFrame* f : panel->FrameHandler()->Frames())
      if (auto* c = qobject_cast<TGFRM_QXChart*>(f)) return c;
    return nullptr;
  }
  std::unique_ptr<TQuarloClassEditPanel> panel;
};

}  // namespace

// XY to Triangle refreshes the series nodes only (the chart's node and frame stay); XY to Stiff
// rebuilds the tree below the chart parameters: the asking frame survives its own rebuild
// (freed later from the event loop, the sanitizers watch), 203 is posted and the chart's node
// is selected again with a frame for it.
// One word for one thing, in English and German: the pie chart's name in the type chooser, and
// no two sibling nodes of the time-series chart's tree with the same name (the chart and its
// series); with pictures of the chooser and the tree.
TEST_F(ChartFrameTree, TheChartWordsNameEachThingOnce) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    panel->ClearClassConnection();
    Chart()->SetChartType(qxtTimeLine);
    panel->InitClassConnection(element.get());
    RunPosted();
    panel->PropertyTV->expandAll();
    QStringList twins;
    for (QTreeWidgetItemIterator it(panel->PropertyTV); *it; ++it) {
      QStringList names;
      for (int i = 0; i < (*it)->childCount(); ++i) names << (*it)->child(i)->text(0);
      for (const QString& n : names)
        if (names.count(n) > 1 && !twins.contains(n)) twins << (*it)->text(0) + QStringLiteral(" > ") + n;
    }
    EXPECT_TRUE(twins.isEmpty()) << twins.join(u'\n').toStdString();
    // The chart and its series, which a time-series chart's tree shows side by side.
    EXPECT_NE(TGClass_QXTimeLineSeries::CreateRoot()->GetUserClassName(),
              TGClass_QXTimeLineChart::CreateRoot()->GetUserClassName());
    EXPECT_FALSE(SaveTestPicture(*panel, QStringLiteral("chart_tree_time_series_") + QLatin1String(suffix)).isEmpty());
    auto frame = ChartFrame();
    ASSERT_TRUE(frame);
    QListWidgetItem* pie = ItemOf(*frame, 3976);
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->text(), language == gstr_german ? QStringLiteral("Kreisdiagramm") : QStringLiteral("Pie chart"));
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXChart_types_") + QLatin1String(suffix)).isEmpty());
  }
  UserLanguage = gstr_english;
}

TEST_F(ChartFrameTree, ChartTypeChangeRefreshesOrRebuildsTheTree) {
  TGFRM_QXChart* frame = ShownChartFrame();
  ASSERT_TRUE(frame);
  QTreeWidgetItem* paramsNode = static_cast<QTreeWidgetItem*>(Params()->TreeViewUI_TreeNode());
  QTreeWidgetItem* chartNode = static_cast<QTreeWidgetItem*>(Chart()->TreeViewUI_TreeNode());
  ASSERT_TRUE(paramsNode && chartNode);

  frame->ChartTypeSelection(ResStr(6643));
  EXPECT_EQ(Chart()->ChartType(), qxtTri);
  EXPECT_EQ(Chart()->TreeViewUI_TreeNode(), chartNode) << "the chart's node is kept";
  EXPECT_EQ(ShownChartFrame(), frame) << "no new frame";
  EXPECT_TRUE(Chart()->TreeViewUI_NodeIsSelected());
  EXPECT_EQ(Host.Codes(), QList<qint64>{203});

  Host.Clear();
  QPointer<TGFRM_QXChart> asking = frame;
  frame->ChartTypeSelection(ResStr(8737));
  EXPECT_EQ(Chart()->ChartType(), qxtStiff);
  EXPECT_TRUE(asking) << "the asking frame is freed later, not during its own handler";
  EXPECT_NE(Chart()->TreeViewUI_TreeNode(), chartNode) << "the chart's node was made anew";
  EXPECT_TRUE(Chart()->TreeViewUI_NodeIsSelected());
  const QList<qint64> codes = Host.Codes();
  EXPECT_EQ(codes.count(203), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(asking) << "freed from the event loop";
  TGFRM_QXChart* shown = ShownChartFrame();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->GetPropertyClassObject(), Chart());
  const auto [one, two] = Marked(*shown);
  EXPECT_EQ(one, QStringList{ResStr(8737)});

  // Back from Stiff to XY rebuilds again; the new frame asks this time.
  Host.Clear();
  shown->ChartTypeSelection(ResStr(7548));
  RunPosted();
  EXPECT_EQ(Chart()->ChartType(), qxtXY);
  EXPECT_TRUE(Chart()->TreeViewUI_NodeIsSelected());
  ASSERT_TRUE(ShownChartFrame());
  EXPECT_EQ(Marked(*ShownChartFrame()).first, QStringList{ResStr(7548)});
}

// The design and template switches: each stored in its property with 201, never 202 or 203.
TEST_F(ChartFrames, DesignAndTemplateSwitchesPost201) {
  TGClass_QXChartDesign* design = Params()->ChartDesign();
  TGClass_QXChartTemplate* templ = Params()->ChartTemplate();
  TGClass_QXChartTemplateSingleCharts* single = Chart()->SingleCharts()->ChartTemplateSingleCharts();
  ASSERT_TRUE(design && templ && single);
  LoadFormFixture(*design, QStringLiteral("TGClass_QXChartDesign"));
  LoadFormFixture(*templ, QStringLiteral("TGClass_QXChartTemplate"));
  LoadFormFixture(*single, QStringLiteral("TGClass_QXChartTemplateSingleCharts"));
  const QByteArray before = element->SaveQuarloClassToBytes();
  auto d = MakeRegisteredFrame<TGFRM_QXChartDesign>(design, nullptr, "TGFRM_QXChartDesign", Host);
  auto t = MakeRegisteredFrame<TGFRM_QXChartTemplate>(templ, nullptr, "TGFRM_QXChartTemplate", Host);
  auto s = MakeRegisteredFrame<TGFRM_QXChartTemplateSingleCharts>(single, nullptr, "TGFRM_QXChartTemplateSingleCharts",
                                                                   Host);
  ASSERT_TRUE(d && t && s);
  EXPECT_EQ(element->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(d->CBDrawPolys->text(), QStringLiteral("Draw areas"));
  EXPECT_EQ(d->CBDrawText->text(), QStringLiteral("Show labels"));
  EXPECT_EQ(t->CBOpaque->text(), QStringLiteral("Draw background area opaque"));

  struct Row {
    QCheckBox* Box;
    TG_Quarlo* Object;
    int Property;
  };
  const Row rows[] = {{d->CBDrawPolys, design, 1},  {d->CBDrawText, design, 3}, {d->CBDrawSymbols, design, 5},
                      {t->CBOpaque, templ, 6},      {s->CBOpaque, single, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Property);
    EXPECT_EQ(r.Box->isChecked(), r.Object->GetPVBoolean(r.Property));
    for (int i = 0; i < 2; ++i) {
      Host.Clear();
      const bool was = r.Object->GetPVBoolean(r.Property);
      r.Box->click();
      EXPECT_EQ(r.Object->GetPVBoolean(r.Property), !was);
      EXPECT_EQ(Host.Codes(), QList<qint64>{201});
    }
  }
  for (auto* w : std::initializer_list<QWidget*>{d.get(), t.get(), s.get()})
    EXPECT_FALSE(SaveTestPicture(*w, QString::fromLatin1(w->metaObject()->className())).isEmpty());
}

// Bar chart or pie chart: a stored 1 shows "Circle"; "Bar chart" stores 0 and posts 201; a
// stored value outside 0 and 1 leaves both buttons as they are.
TEST_F(ChartFrames, SingleChartsBarOrPie) {
  TGClass_QXSingleCharts* single = Chart()->SingleCharts();
  LoadFormFixture(*single, QStringLiteral("TGClass_QXSingleCharts"));
  single->SetChartType(qxpie);
  const QByteArray before = single->SaveQuarloClassToBytes();
  auto frame = MakeRegisteredFrame<TGFRM_QXSingleCharts>(single, nullptr, "TGFRM_QXSingleCharts", Host);
  ASSERT_TRUE(frame);
  EXPECT_EQ(single->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Host.Codes().isEmpty());
  EXPECT_EQ(frame->RdB_Pie->text(), QStringLiteral("Circle"));
  EXPECT_TRUE(frame->RdB_Pie->isChecked());
  EXPECT_EQ(frame->ImageBar->ImageIndex(), 262);
  EXPECT_EQ(frame->ImagePie->ImageIndex(), 261);
  frame->RdB_Bar->click();
  EXPECT_EQ(single->ChartType(), qxbar);
  EXPECT_EQ(Host.Codes(), QList<qint64>{201});
  frame->RdB_Pie->click();
  EXPECT_EQ(single->ChartType(), qxpie);
  EXPECT_EQ(Host.Codes(), (QList<qint64>{201, 201}));
  single->SetChartType(TQXChartType(7));
  frame->SetupEdits();
  EXPECT_TRUE(frame->RdB_Pie->isChecked());
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_QXSingleCharts")).isEmpty());
  TGFRM_QXSingleCharts help(nullptr);
  help.SetHelpCtrlClassMode(true);
  EXPECT_TRUE(help.RdB_Pie->isChecked());
}

// Every chart frame is known by its name, also the two blocks only the help pictures; the
// parameter frame is bound to the parameter and to the four owners whose parameter it edits.
TEST_F(ChartFrames, RegistryNamesAndParameterOwners) {
  const char* names[] = {"TGFRM_QXChart", "TGFRM_QXChartDesign", "TGFRM_QXChartTemplate",
                         "TGFRM_QXChartTemplateSingleCharts", "TGFRM_QXSingleCharts", "TGFRM_QXChartSerie",
                         "TGFRM_QXChartDataSource", "TGFRM_QXChartPointLabel", "TGFRM_QXChartLineConnection",
                         "TGFRM_QXChartXYSeriesParameters", "TGFRM_QXChartParameter",
                         "TGfrm_ChartParameterOptions_Boxplot", "TGFRM_QXChartSchoeller", "TGFRM_QXMesFrequency",
                         "TGFRM_PolyPointR01", "TGFRM_UserPolyline", "TGFRM_UserSymbol", "TGFRM_UserText",
                         "TGFRM_TextDrawOption", "TGFRM_FontVertAlign"};
  for (const char* name : names) {
    TQ3PropertyFrameClass cls = ElementFrameClassByName(QString::fromLatin1(name));
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(FrameClassName(cls), QString::fromLatin1(name));
  }
  EXPECT_EQ(ElementFrameClassByName(QStringLiteral("TGFRM_QXChartNone")), nullptr);
  TQuarloFrameClasses classes;
  RegisterElementFrames(classes);
  for (TG_QuarloClass key : {TGClass_QXChartParameter::StaticClass(), TGClass_QXChartAxis::StaticClass(),
                             TGClass_QXChartAxisCircle::StaticClass(), TGClass_QXChartHistogram::StaticClass(),
                             TGClass_QXChartBoxplot::StaticClass()})
    EXPECT_EQ(classes.FindClassType(key), FrameClassOf<TGFRM_QXChartParameter>());
}

// The caption "Diagram type" asks for help topic 622 (from the event loop).
TEST_F(ChartFrames, ChartTypeCaptionAsksForHelp) {
  QList<int> asked;
  SetHelpTopicHandler([&](int id) { asked << id; });
  auto frame = ChartFrame();
  ASSERT_TRUE(frame);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(frame->LB_DiagrammModulesHelp, &release);
  RunPosted();
  SetHelpTopicHandler({});
  EXPECT_EQ(asked, QList<int>{622});
  EXPECT_EQ(frame->LB_DiagrammModulesHelp->cursor().shape(), Qt::PointingHandCursor);
}
