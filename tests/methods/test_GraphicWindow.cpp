// The graphic window through the object manager: a layout document of a project opens by its
// start method in the window, which shows the page, the element tree and the frames of the
// selected element; an edit through the view is undone with Ctrl+Z; the switch brings the
// open window; the section frame's start shows the cross-section tools; a document whose
// data are no graphic opens nothing and says which document failed. Pictures of the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "MethodsTestSupport.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_Sections.h"
#include "graphics/primitives/TG_Styles.h"
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_BasicRectPos.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "methods/Meth_GraphicWindow.h"
#include "methods/QuarloObjectManager.h"
#include "methods/Tool_CrossSection_Host.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "project/TG_DocumentItem.h"
#include "support/TestPictures.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloFormContainer.h"
#include "ui/QuarloModalRun.h"

namespace {

void RunPosted() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The colour ImageMagick reads at a pixel of a PNG; empty when it is not installed.
QString MagickPixel(const QString& APng, QPoint AAt) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("convert"));
  if (exe.isEmpty()) return QString();
  QProcess p;
  p.start(exe, {APng, QStringLiteral("-crop"), QStringLiteral("1x1+%1+%2").arg(AAt.x()).arg(AAt.y()),
                QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")});
  if (!p.waitForFinished(60000)) return QString();
  static const QRegularExpression hex(QStringLiteral("#([0-9A-Fa-f]{6})"));
  const QRegularExpressionMatch m = hex.match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toUpper() : QStringLiteral("?");
}

class GraphicWindow : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    RegisterGraphicDocumentClasses();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    FrameRegistry = QuarloFrameClasses().Items();
    if (!QuarloFrameClasses().FindClassType(TGClass_Section::StaticClass())) RegisterGraphicFrames(QuarloFrameClasses());
    if (!QuarloFrameClasses().FindClassType(TGClass_GraphicElementar::StaticClass()))
      RegisterElementFrames(QuarloFrameClasses());
  }
  void TearDown() override {
    FWindow.reset();
    QuarloFrameClasses().Clear();
    for (const auto& f : FrameRegistry) QuarloFrameClasses().RegisterClass(f.TheType, f.TheFrame);
    FreeStdBrushStyles();
    FreeStdPenStyles();
    MethodsTest::TearDown();
  }
  // A layout of two movable rectangles; with a master cross-section and its sections list.
  static QByteArray LayoutBytes(bool AWithSection) {
    TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
    graphic->SetIsLayout(true);
    TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
    graphic->OBJECTS_AddRectangle(tree, 300, 400, 600, 500, 1, nullptr);
    graphic->OBJECTS_AddRectangle(tree, 1100, 1200, 500, 900, 1, nullptr);
    for (qint32 i = 0; i < tree->ElementCount(); ++i) tree->Element(i)->RemoveStyle(gs_Fixed);
    if (AWithSection) {
      graphic->MasterCrossNeed();
      graphic->SubSectionsNeed();
    }
    TQuarloStream s;
    graphic->SaveQuarloClassToStream(s);
    return s.Bytes();
  }
  // The window over the databases node; the document stored on project P00001 and its node
  // selected; nullptr when the tree does not show it.
  TQOMDB_DocumentElement* OpenDocumentNode(const QByteArray& AData, const QString& AName) {
    FWindow = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
    FWindow->resize(1100, 700);
    FWindow->winId();
    QuarloUIBridge().SetApplicationMainForm(FWindow->windowHandle());
    auto* root = QuarloDynCast<TQOMDB_Databases>(FWindow->Root());
    TQOMDB_Database* db = root ? root->FindDatabaseByName(QStringLiteral("live")) : nullptr;
    if (!db) return nullptr;
    db->TreeViewUI_ExpandNode(false);
    TGClass_Database* data = db->Database();
    data->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    auto item = TGClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QStringLiteral("QLO"));
    item->SetADC_NAME(AName);
    item->SetADCLink_DatabaseName(data->DatabaseName());
    item->SetADCLink_PRJID(QStringLiteral("P00001"));
    item->SetADCLink_INVID(QStringLiteral("PROJECT"));
    item->ADC_DATA = std::make_unique<TQuarloStream>(AData);
    item->SetADC_SIZE(qint32(AData.size()));
    data->DOCUMENTS_AddDocument(*item, true);
    TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
    if (!project) return nullptr;
    project->TreeViewUI_ExpandNode(false);
    TQOMDB_Documents* docs = project->FirstChildOf<TQOMDB_Documents>();
    if (!docs) docs = project->AddDocumentsNode();
    if (!docs) return nullptr;
    docs->TreeViewUI_ExpandNode(false);
    TQOMDB_DocumentElement* node = project->FindDocument(item->ADC_ID());
    if (node) node->TreeViewUI_SelectNode();
    FDocumentID = item->ADC_ID();
    return node;
  }
  static QPoint Pixel(TGraphicEditorView* AView, qint32 x, qint32 y) {
    const TWO_System w = AView->ViewWorld();
    return QPoint(w.ConWX(x), w.ConWY(y));
  }
  static void Mouse(TGraphicEditorView* AView, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(AView->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(AView, &e);
  }
  std::vector<TQuarloFrameClasses::TQuarloFrameClass> FrameRegistry;
  std::unique_ptr<TQuarloObjectManager> FWindow;
  qint32 FDocumentID = 0;
};

TEST_P(GraphicWindow, TheStartMethodOpensTheLayoutWhoseEditIsUndoneThroughTheWindow) {
  TQOMDB_DocumentElement* node = OpenDocumentNode(LayoutBytes(false), QStringLiteral("Site layout"));
  ASSERT_NE(node, nullptr);
  node->GetMethodList();
  ASSERT_TRUE(node->HasMethodInList(CWT_ADCStartMethod));
  auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_GrfMain), form);
  EXPECT_EQ(FWindow->FormContainer()->CurrentForm(), form);
  EXPECT_EQ(form->QOMClass(), node);
  EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("Site layout")));
  // The window knows its document: the node reports it open in a method.
  EXPECT_TRUE(node->ADCOpenInDocumentMethod());
  EXPECT_FALSE(form->ADCUsedInMethod(form->DocumentDatabaseName(), FDocumentID + 1));
  TGClass_Graphic* graphic = form->Graphic();
  ASSERT_NE(graphic, nullptr);
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), 2);
  EXPECT_TRUE(graphic->IsLayout());
  // A second start brings the same window; the switch too.
  EXPECT_EQ(FWindow->StartMethod(CWT_ADCStartMethod), form);
  EXPECT_EQ(FWindow->StartMethod(CWT_SwitchToQll), form);

  FWindow->show();
  RunPosted();
  TGraphicEditorView* view = form->View();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  // Select the first rectangle with a rubber band, then drag it.
  Mouse(view, QEvent::MouseButtonPress, Pixel(view, 100, 100), Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, Pixel(view, 1000, 1000), Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, Pixel(view, 1000, 1000), Qt::NoButton);
  RunPosted();
  TGClass_GraphicElementar* first = graphic->GetGraphicObjects()->Element(0);
  ASSERT_TRUE(first->IsSelected());
  // The selected element is the tree's node.
  EXPECT_TRUE(first->TreeViewUI_NodeIsSelected());
  Mouse(view, QEvent::MouseButtonPress, Pixel(view, 400, 650), Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, Pixel(view, 600, 650), Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, Pixel(view, 600, 650), Qt::NoButton);
  RunPosted();
  EXPECT_GT(graphic->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 300);
  EXPECT_TRUE(graphic->IsBadGraph);
  QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  QApplication::sendEvent(view, &undo);
  EXPECT_EQ(graphic->GetGraphicObjects()->Element(0)->GetBasic()->XPos(), 300);
  RunPosted();
  // The undo loaded new elements: the tree shows those, not the freed ones.
  TGClass_GraphicObjects* elements = graphic->GetGraphicObjects();
  elements->TreeViewUI_ExpandNode(false);
  QList<TG_Quarlo*> shown;
  for (QTreeWidgetItem* item : AllViewItems(form->EditPanel()->PropertyTV)) shown << ViewItemQuarlo(item);
  EXPECT_TRUE(shown.contains(elements));
  EXPECT_TRUE(shown.contains(elements->Element(0)));
  EXPECT_TRUE(shown.contains(elements->Element(1)));
  // Choosing an element's node in the tree works on the live element.
  elements->Element(1)->TreeViewUI_SelectNode();
  RunPosted();
  EXPECT_EQ(form->EditPanel()->FrameHandler()->GetFrameSelectedClass(), elements->Element(1));
  // Deleting the selected element through the view leaves no tree node on the freed one.
  Mouse(view, QEvent::MouseButtonPress, Pixel(view, 100, 100), Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, Pixel(view, 1000, 1000), Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, Pixel(view, 1000, 1000), Qt::NoButton);
  RunPosted();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(view, &del);
  RunPosted();
  ASSERT_EQ(elements->ElementCount(), 1);
  elements->TreeViewUI_ExpandNode(false);
  shown.clear();
  for (QTreeWidgetItem* item : AllViewItems(form->EditPanel()->PropertyTV)) shown << ViewItemQuarlo(item);
  EXPECT_TRUE(shown.contains(elements->Element(0)));

  if (GetParam() != TTestServer::SQLite) return;
  const QString png = SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window"));
  ASSERT_FALSE(png.isEmpty());
  const QString viewPng = SaveTestPicture(*view, QStringLiteral("methods_graphic_window_view"));
  ASSERT_FALSE(viewPng.isEmpty());
  // Read back by ImageMagick: the page is white beside the rectangles, the margin around the
  // page is not, and the second rectangle's outline is drawn dark.
  const QString page = MagickPixel(viewPng, Pixel(view, 1000, 200));
  if (page.isNull()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_EQ(page, QStringLiteral("FFFFFF"));
  EXPECT_NE(MagickPixel(viewPng, QPoint(2, 2)), QStringLiteral("FFFFFF"));
  const QPoint edge = Pixel(view, 1100, 1600);
  bool dark = false;
  for (int dx = -1; dx <= 1 && !dark; ++dx) {
    const QString c = MagickPixel(viewPng, edge + QPoint(dx, 0));
    dark = c.size() == 6 && c.left(2).toInt(nullptr, 16) < 128;
  }
  EXPECT_TRUE(dark) << "no outline at the second rectangle's left edge";
}

TEST_P(GraphicWindow, TheSectionFramesStartShowsTheCrossSectionTools) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the tools do not touch the database";
  ASSERT_NE(OpenDocumentNode(LayoutBytes(true), QStringLiteral("Section layout")), nullptr);
  auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
  ASSERT_NE(form, nullptr);
  FWindow->show();
  RunPosted();
  TGClass_Section* section = form->Graphic()->GetMasterCross();
  ASSERT_NE(section, nullptr);
  // The sections list shows the master section; its node shows the section frame.
  form->Graphic()->GetSubSections()->TreeViewUI_ExpandNode(false);
  section->TreeViewUI_SelectNode();
  RunPosted();
  TGFRM_Section* frame = nullptr;
  for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
    if (auto* s = qobject_cast<TGFRM_Section*>(f)) frame = s;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(form->CrossSectionHost()->ShownTool(), 0);
  frame->BTS->click();
  RunPosted();
  EXPECT_TRUE(section->WorkStarted);
  EXPECT_EQ(form->CrossSectionHost()->ShownTool(), TCrossSectionToolHost::ToolObjects);
  // Closing the section (it holds no objects: no question) hides the tools.
  // The start selected the section's objects node; the section's node shows the frame again.
  section->TreeViewUI_SelectNode();
  RunPosted();
  frame = nullptr;
  for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
    if (auto* s = qobject_cast<TGFRM_Section*>(f)) frame = s;
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_graphic_window_section")).isEmpty());
  frame->BTS->click();
  RunPosted();
  EXPECT_FALSE(section->WorkStarted);
  EXPECT_EQ(form->CrossSectionHost()->ShownTool(), 0);
}

TEST_P(GraphicWindow, TheSectionsScalesShowBelowItAndItsDrawingOrderMovesItsLayers) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the frames do not touch the database";
  ASSERT_NE(OpenDocumentNode(LayoutBytes(true), QStringLiteral("Section layout")), nullptr);
  auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
  ASSERT_NE(form, nullptr);
  FWindow->show();
  RunPosted();
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_Section* section = graphic->GetMasterCross();
  ASSERT_NE(section, nullptr);
  // A placed object (no database object behind it) whose layer holds the page's first element.
  TGClass_SectionObject* o = section->SectionObjects()->AddObject();
  ASSERT_NE(o, nullptr);
  o->SetLongName(QStringLiteral("B1"));
  o->SetPositionType(spt_direct);
  const qint32 layer = graphic->LAYER_Define(0, QStringLiteral("Section: B1"), 3);
  ASSERT_GT(layer, 1);
  o->SetGraphicLayerID(qint16(layer));
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  ASSERT_EQ(tree->ElementCount(), 2);
  TGClass_GraphicElementar* first = tree->Element(0);
  first->GetBasic()->SetLayer(quint8(layer));
  graphic->GetSubSections()->TreeViewUI_ExpandNode(false);
  section->TreeViewUI_SelectNode();
  RunPosted();
  TGFRM_Section* frame = nullptr;
  for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
    if (auto* s = qobject_cast<TGFRM_Section*>(f)) frame = s;
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->SubFrameZReihe->BtVor->isEnabled());
  frame->SubFrameZReihe->BtVor->click();
  RunPosted();
  EXPECT_EQ(tree->Element(1), first) << "the section's layer in front";
  frame->SubFrameZReihe->BtNach->click();
  RunPosted();
  EXPECT_EQ(tree->Element(0), first) << "and back again";
  // The started section shows its parameters; their node shows the scales frame.
  frame->BTS->click();
  RunPosted();
  ASSERT_TRUE(section->WorkStarted);
  section->TreeViewUI_ExpandNode(false);
  section->SectionParams()->TreeViewUI_SelectNode();
  RunPosted();
  TGFRM_SectionParams* scales = nullptr;
  for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
    if (auto* s = qobject_cast<TGFRM_SectionParams*>(f)) scales = s;
  ASSERT_NE(scales, nullptr);
  EXPECT_EQ(scales->ST4REHorScale->IntValue(), qRound(section->SectionParams()->HorizontalScale()));
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_graphic_window_section_scales")).isEmpty());
}

TEST_P(GraphicWindow, ADocumentWhoseDataAreNoGraphicOpensNothingAndIsNamed) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  ASSERT_NE(OpenDocumentNode(QByteArray("not a graphic at all"), QStringLiteral("Broken layout")), nullptr);
  try {
    FWindow->StartMethod(CWT_ADCStartMethod);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Broken layout"))) << e.what();
  }
  EXPECT_EQ(ActiveMethods().FindActiveMethodForm(CWT_GrfMain), nullptr);
  // Without an open window the switch brings nothing.
  EXPECT_EQ(FWindow->StartMethod(CWT_SwitchToQll), nullptr);
}

// The element frames of the selected element: a rectangle typed in the position dialog moves
// it, "both fixed" fixes it and the layer frame's move puts it on the chosen layer.
TEST_P(GraphicWindow, TheElementFramesCodesEditTheSelectedElement) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  ASSERT_NE(OpenDocumentNode(LayoutBytes(false), QStringLiteral("Site layout")), nullptr);
  auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
  ASSERT_NE(form, nullptr);
  FWindow->show();
  RunPosted();
  TGraphicEditorView* view = form->View();
  Mouse(view, QEvent::MouseButtonPress, Pixel(view, 100, 100), Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, Pixel(view, 1000, 1000), Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, Pixel(view, 1000, 1000), Qt::NoButton);
  RunPosted();
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_GraphicElementar* first = graphic->GetGraphicObjects()->Element(0);
  ASSERT_TRUE(first->IsSelected());
  ASSERT_EQ(graphic->Q4_SelectedElement, first);
  // The window shows the position frame of the selected element's position record.
  auto positionFrame = [&]() -> TGFRM_BasicRectPos* {
    for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
      if (auto* p = qobject_cast<TGFRM_BasicRectPos*>(f)) return p;
    return nullptr;
  };
  TGFRM_BasicRectPos* shown = positionFrame();
  ASSERT_NE(shown, nullptr) << "no position frame for the selected element";
  EXPECT_EQ(shown->GetPropertyClassObject(), first->GetBasic());
  SetQuarloModalRunner([](QDialog& d) {
    auto& dlg = static_cast<TGRF_BasicRectPos&>(d);
    dlg.REX1->setText(QStringLiteral("5"));
    dlg.BtOKClick();
    return d.result();
  });
  shown->EditPositionInDialog(1);
  SetQuarloModalRunner(nullptr);
  RunPosted();
  EXPECT_EQ(first->GetBasic()->XPos(), 500);
  shown = positionFrame();  // the frames may have been made again
  ASSERT_NE(shown, nullptr);
  shown->RBAll->click();
  RunPosted();
  EXPECT_TRUE(first->IsFixed());
  graphic->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("Second"));
  graphic->GetGraphicLayers()->GetLayers()->ChgLayer = 2;
  EXPECT_TRUE(form->ApplyElementCode(PCC_MoveToLayer));
  EXPECT_EQ(first->GetBasic()->Layer(), 2);
  EXPECT_FALSE(form->ApplyElementCode(306)) << "not an element code";
}

INSTANTIATE_TEST_SUITE_P(Servers, GraphicWindow, QUARLO_NAVIGATION_SERVERS);
}  // namespace
