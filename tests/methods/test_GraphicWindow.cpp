// The graphic window through the object manager: a layout document of a project opens by its
// start method in the window, which shows the page, the element tree and the frames of the
// selected element; an edit through the view is undone with Ctrl+Z; the switch brings the
// open window; the section frame's start shows the cross-section tools; a document whose
// data are no graphic opens nothing and says which document failed. Pictures of the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "MethodsTestSupport.h"
#include "config/LocalHttpPeer.h"
#include "config/Quarlo_HTTPHelper.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "../objects/ObjectFixture.h"
#include "support/ToolRun.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionSceneParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "graphics/sections/TG_DrawSectionElements.h"
#include "graphics/sections/TG_Sections.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_LegendFrames.h"
#include "frames/pages/FRM_Layers.h"
#include "frames/pages/FRM_PageParams.h"
#include "frames/pages/PageFrames.h"
#include "frames/elements/FRM_AngleAndLayoutFrames.h"
#include "frames/queries/FRM_MultiSelection.h"
#include "frames/queries/DataTypeFrames.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/columns/log/TG_DrawLog.h"
#include "graphics/columns/pictures/TG_DrawEllipse.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/pages/TG_GraphicExtConfig.h"
#include "frames/elements/FRM_PictureFrames.h"
#include "graphics/columns/pictures/TG_DrawVarText.h"
#include "graphics/columns/samples/TG_Samples.h"
#include "graphics/columns/symbollog/TG_SymbolLog.h"
#include "graphics/columns/well/TG_DrawWell.h"
#include "graphics/dataseqelement/TG_DrawDataSequence.h"
#include "graphics/documents/TG_GraphicGroup.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_DrawCircle.h"
#include "graphics/elements/TG_DrawGraphicLegend.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/reports/TG_DrawReport.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "gui/gis/FRM_SitePlanFrameOffset.h"
#include "gui/grid/FRM_LocalizeStrings.h"
#include "gui/grid/GridFrames.h"
#include "gui/grid/QuarloCxGrid.h"
#include "gui/graphics/FRM_SitePlan.h"
#include "gui/graphics/FRM_SiteplanScene.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "gis/GISClasses.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanObjects.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "ui/Dlg_Properties.h"
#include "ui/QuarloCxTreeList.h"
#include "frames/elements/FRM_BasicRectPos.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "methods/Meth_GraphicWindow.h"
#include "methods/QuarloObjectManager.h"
#include "methods/Tool_CrossSection_Host.h"
#include "methods/Tool_CrossSection_Objects.h"
#include "navigation/QOMDB_DocumentNodes.h"
#include "project/TG_DocumentItem.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "support/DialogButtons.h"
#include "support/UserClick.h"
#include "base/Quarlo.Dialogs.h"
#include "graphics/documents/TG_GraphicOutput.h"
#include "gui/graphics/TG_GraphicOptionDialogs.h"
#include <QClipboard>
#include <QMimeData>
#include <QButtonGroup>
#include "graphics/elements/TG_DrawLine.h"
#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/elements/TG_DrawRectangle.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include "support/TestPictures.h"
#include "base/EXT_INIT.h"
#include "graphics/primitives/TG_UserPalettes.h"
#include "gui/graphics/TG_SignBox.h"
#include "gui/graphics/TG_UserPaletteWindow.h"
#include "ui/QuarloActiveMethods.h"
#include <QComboBox>
#include <QPushButton>
#include <QContextMenuEvent>
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.TreeWidth.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloFormContainer.h"
#include "ui/QuarloModalRun.h"
#include "frames/elements/FRM_SignFrames.h"
#include "graphics/elements/TG_SectionTool.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "platform/Registry.h"

// A column of layers 100 page units high, each with the column's signs, for the section tool.
class TGClass_SectionTestLog : public TGClass_DrawRectangle, public IQuarloSectionToolLayers {
  QUARLO_CLASS(TGClass_SectionTestLog, TGClass_DrawRectangle)
 public:
  bool FindSectionToolLayer(TQO_SectionTool& ATool, TGClass_GraphicPage*, const QPoint& P, bool) override {
    const TIntRect r = ExtR;
    if (P.x() < r.Left || P.x() >= r.Right || P.y() < r.Top || P.y() >= r.Bottom) return false;
    for (int i = 0; i < ATool.SectionToolItems.Count(); ++i)
      if (ATool.SectionToolItems.At(i)->GraphicElement == this) return false;
    auto* item = new TQO_SectionToolItem;
    item->GraphicElement = this;
    const qint32 top = P.y() / 100 * 100;
    item->RightInfo.RightRect = TIntRect{r.Left, top, r.Right, top + 100};
    item->LayerSign.Reset();
    item->LayerSign.MainSigns[0] = {MainSign, 1, 0xFFFF00, 0x000000, 0, 0};
    item->LayerSign.MainSignsC = 1;
    ATool.SectionToolItems.Insert(item);
    return true;
  }
  qint32 MainSign = 12;

 protected:
  TGClass_SectionTestLog() = default;
};

// An element carrying one portal link over its rectangle, to the address the test sets.
class TGClass_LinkedTestElement : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_LinkedTestElement, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic))
 public:
  QString GetUserClassName() override { return QStringLiteral("Linked"); }
  void PORTAL_GetLinkMap(const TWO_System& World, TG_Quarlo* Items) override {
    auto* map = dynamic_cast<TGClass_LinkMapItems*>(Items);
    if (!map) return;
    TGClass_LinkMapItem* item = map->AddItem();
    item->SetQuarloServiceAction(Link);
    const TGClass_GraphicBasic* b = GetBasic();
    item->SetRectangle(World.ConWX(b->XPos()), World.ConWY(b->YPos()), World.ConWX(b->XPos() + b->XWide()),
                       World.ConWY(b->YPos() + b->YWide()));
  }
  static inline QString Link;

 protected:
  TGClass_LinkedTestElement() = default;
};

// The browser of the desktop: it fetches what the program opens.
class TBrowsingDialogs : public TRecordingDialogs {
 public:
  void OpenUrl(const QUrl& AUrl) override {
    Urls << AUrl;
    TQuarloHTTPHelper client;
    QByteArray body;
    client.GetBytes(AUrl.toString(), body);
  }
  QList<QUrl> Urls;
};

namespace {

// A rectangle that counts how often it makes its element pictures.
class TGClass_PictureCountingRectangle : public TGClass_DrawRectangle {
  QUARLO_CLASS(TGClass_PictureCountingRectangle, TGClass_DrawRectangle)
 public:
  void CreateElementPictures() override { ++Made; }
  int Made = 0;

 protected:
  TGClass_PictureCountingRectangle() = default;
};

void RunPosted() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The colour ImageMagick reads at a pixel of a PNG; empty when it is not installed.
QString MagickPixel(const QString& APng, QPoint AAt) {
  const TToolRun run = RunTestTool(QStringLiteral("convert"),
                                   {ToolFileArgument(APng), QStringLiteral("-crop"),
                                    QStringLiteral("1x1+%1+%2").arg(AAt.x()).arg(AAt.y()), QStringLiteral("-depth"),
                                    QStringLiteral("8"), QStringLiteral("txt:-")});
  if (!run.Found) return QString();
  static const QRegularExpression hex(QStringLiteral("#([0-9A-Fa-f]{6})"));
  const QRegularExpressionMatch m = hex.match(QString::fromUtf8(run.Out));
  return m.hasMatch() ? m.captured(1).toUpper() : QStringLiteral("?");
}

// Room for more undo steps than a test makes while it lives (the list keeps a bounded number
// of steps, a user's setting): each click's step can be counted.
struct TUndoRoom {
  TUndoRoom() { GraphicOptions().UndoStepCount = 20; }
  ~TUndoRoom() { GraphicOptions().UndoStepCount = Kept; }
  TUndoRoom(const TUndoRoom&) = delete;
  TUndoRoom& operator=(const TUndoRoom&) = delete;
  const qint32 Kept = GraphicOptions().UndoStepCount;
};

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
    if (!QuarloFrameClasses().FindClassType(TGClass_GraphicLayers::StaticClass())) {
      RegisterPageFrames(QuarloFrameClasses());
      RegisterGraphicFrameParamFrames(QuarloFrameClasses());
      RegisterGISFrames(QuarloFrameClasses());
    }
    // The texts in several languages and their language entries, as the program's start
    // registers them.
    if (!QuarloFrameClasses().FindClassType(TGClass_LocalizeString::StaticClass())) RegisterGridFrames(QuarloFrameClasses());
  }
  void TearDown() override {
    FWindow.reset();
    UserLanguage = gstr_english;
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
  // A layout with one element of every kind a layout holds (a single-object frame with a
  // log and a depth scale in it, a multi-object frame, a group with a rectangle) and the
  // master cross-section and site plan with their lists.
  static QByteArray AllKindsBytes() {
    TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
    graphic->SetIsLayout(true);
    TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
    qint32 y = 100;
    auto place = [&](TGClass_GraphicElementar* e) {
      e->SetBasicProperties(100, y, 600, 300, 1);
      y += 50;
    };
    graphic->OBJECTS_AddText(tree, 100, 50, 1, QStringLiteral("Title"), 0, nullptr);
    graphic->OBJECTS_AddRectangle(tree, 900, 100, 300, 200, 1, nullptr);
    graphic->OBJECTS_AddLine(tree, 900, 400, 300, 0, 1, nullptr);
    graphic->OBJECTS_AddSymbol(tree, 900, 500, 100, 100, 1, nullptr);
    place(AddItemOf<TGClass_DrawCircle>(tree));
    place(AddItemOf<TGClass_DrawEllipse>(tree));
    place(AddItemOf<TGClass_DrawPicture>(tree));
    place(AddItemOf<TGClass_DrawVarPicture>(tree));
    place(AddItemOf<TGClass_DrawVarText>(tree));
    place(AddItemOf<TGClass_DrawLog>(tree));
    place(AddItemOf<TGClass_DrawDepthScale>(tree));
    place(AddItemOf<TGClass_DrawSymbolLog>(tree));
    place(AddItemOf<TGClass_DrawSamples>(tree));
    place(AddItemOf<TGClass_DrawGWater>(tree));
    place(AddItemOf<TGClass_DrawWell>(tree));
    place(AddItemOf<TGClass_DrawDataSequence>(tree));
    place(AddItemOf<TGClass_DrawQXChart>(tree));
    auto* report = AddItemOf<TGClass_DrawReport>(tree);
    place(report);
    for (const char* title : {"Depth", "Layer"})
      if (TG_Quarlo* column = report->Report()->ReportCols()->AddClassToCollection(TGClass_ReportCol::StaticClass()))
        column->SetUserClassName(QString::fromLatin1(title));
    place(AddItemOf<TGClass_DrawGraphicLegend>(tree));
    auto* group = AddItemOf<TGClass_GraphicGroup>(tree);
    place(group);
    graphic->OBJECTS_AddRectangle(group->GroupObjects(), 120, 620, 100, 100, 1, nullptr);
    if (auto* frame = graphic->SECTION_AddObjectFrame(1)) {
      place(frame);
      if (TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(frame)) {
        AddItemOf<TGClass_DrawLog>(members)->SetBasicProperties(120, y, 300, 200, 1);
        AddItemOf<TGClass_DrawDepthScale>(members)->SetBasicProperties(420, y, 100, 200, 1);
      }
    }
    place(AddItemOf<TGClass_MObjectFrame>(tree));
    for (TGClass_GraphicElementar* e : TAllElements(tree).ToList()) e->RemoveStyle(gs_Fixed);
    graphic->SetObjectSortIDs();
    graphic->MasterCrossNeed();
    graphic->SubSectionsNeed();
    graphic->MasterSitePlanNeed();
    graphic->SubSiteplansNeed();
    TQuarloStream s;
    graphic->SaveQuarloClassToStream(s);
    return s.Bytes();
  }
  // The window of a started document over AData, shown; nullptr when it does not open.
  TMethGraphicWindow* OpenWindow(const QByteArray& AData) {
    if (!OpenDocumentNode(AData, QStringLiteral("Every kind"))) return nullptr;
    auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
    if (!form) return nullptr;
    FWindow->resize(1280, 800);
    FWindow->show();
    RunPosted();
    return form;
  }
  // The window of the layout with a master cross-section (LayoutBytes(true)), shown; nullptr
  // when it does not open.
  TMethGraphicWindow* OpenSectionWindow() {
    if (!OpenDocumentNode(LayoutBytes(true), QStringLiteral("Section layout"))) return nullptr;
    auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
    if (!form) return nullptr;
    FWindow->show();
    RunPosted();
    return form;
  }
  // The window over a layout of 300 x 300 rectangles at the given places, none of them fixed.
  TMethGraphicWindow* OpenWindowWithRectangles(std::initializer_list<QPoint> AAt) {
    TQuarloPtr<TGClass_Graphic> source = TGClass_Graphic::CreateRoot();
    source->SetIsLayout(true);
    TGClass_GraphicObjects* sourceTree = source->GetGraphicObjects();
    for (const QPoint at : AAt) source->OBJECTS_AddRectangle(sourceTree, at.x(), at.y(), 300, 300, 1, nullptr);
    for (qint32 i = 0; i < sourceTree->ElementCount(); ++i) sourceTree->Element(i)->RemoveStyle(gs_Fixed);
    TQuarloStream bytes;
    source->SaveQuarloClassToStream(bytes);
    return OpenWindow(bytes.Bytes());
  }
  // The tree item of an object in a tree view; nullptr when it has none.
  static QTreeWidgetItem* ItemOf(QTreeWidget* ATree, const TG_Quarlo* AObject) {
    for (QTreeWidgetItem* item : AllViewItems(ATree))
      if (ViewItemQuarlo(item) == AObject) return item;
    return nullptr;
  }
  // The texts of every node below an item, as paths ("a/b") in tree order.
  static QStringList PathsBelow(const QTreeWidgetItem* AItem, const QString& APrefix = QString()) {
    QStringList out;
    for (int i = 0; i < AItem->childCount(); ++i) {
      const QTreeWidgetItem* c = AItem->child(i);
      const QString path = APrefix.isEmpty() ? c->text(0) : APrefix + u'/' + c->text(0);
      out << path << PathsBelow(c, path);
    }
    return out;
  }
  // The first frame of type T the window shows after choosing AObject's node.
  template <class T>
  static T* ShowFrame(TMethGraphicWindow* AForm, TG_Quarlo* AObject) {
    QTreeWidgetItem* node = ItemOf(AForm->EditPanel()->PropertyTV, AObject);
    if (!node) return nullptr;
    AForm->EditPanel()->PropertyTV->setCurrentItem(node);
    RunPosted();
    for (TQ3PropertyFrame* f : AForm->EditPanel()->FrameHandler()->Frames())
      if (auto* t = qobject_cast<T*>(f)) return t;
    return nullptr;
  }
  static void ObjectsBelow(const QTreeWidgetItem* AItem, QList<TG_Quarlo*>& AOut) {
    for (int i = 0; i < AItem->childCount(); ++i) {
      if (TG_Quarlo* q = ViewItemQuarlo(AItem->child(i))) AOut << q;
      ObjectsBelow(AItem->child(i), AOut);
    }
  }
  // The window over the databases node; the document stored on project P00001 and its node
  // selected; nullptr when the tree does not show it.
  TQOMDB_DocumentElement* OpenDocumentNode(const QByteArray& AData, const QString& AName) {
    FWindow = std::make_unique<TQuarloObjectManager>(nullptr, TQOMDB_Databases::CreateRoot());
    FWindow->resize(1100, 700);
    FWindow->winId();
    QuarloUIBridge().SetApplicationMainForm(FWindow->windowHandle());
    return StoreLayoutDocumentNode(*FWindow, AData, AName, &FDocumentID);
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
  TMethGraphicWindow* form = OpenSectionWindow();
  ASSERT_NE(form, nullptr);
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
  TMethGraphicWindow* form = OpenSectionWindow();
  ASSERT_NE(form, nullptr);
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

// An edit in a section scene's frame reaches the element the section drew for its object:
// the scale scene's divisions, clicked in its frame, are the drawn scale bar's divisions.
TEST_P(GraphicWindow, ASceneFramesEditReachesTheSectionsDrawnElement) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the frames do not touch the database";
  TMethGraphicWindow* form = OpenSectionWindow();
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_Section* section = graphic->GetMasterCross();
  ASSERT_NE(section, nullptr);
  section->SectionScenes()->FreeAll();
  TGClass_SectionScene* scene = section->AddSectionScene(QStringLiteral("Scale"), QLOT_DrawSectionHorScale, ssot_user);
  ASSERT_NE(scene, nullptr);
  auto* sceneScale = QuarloDynCast<TGClass_SectionHorScale>(scene->SceneObject());
  ASSERT_NE(sceneScale, nullptr);
  // A placed object whose column frame holds its object (no database behind it) and the
  // scale bar the section drew for it.
  TGClass_SectionObject* o = section->SectionObjects()->AddObject();
  o->SetLongName(QStringLiteral("B1"));
  o->SetPositionType(spt_direct);
  const qint32 layer = graphic->LAYER_Define(0, QStringLiteral("Section: B1"), 3);
  o->SetGraphicLayerID(qint16(layer));
  auto* frame = QuarloDynCast<TGClass_SObjectFrame>(graphic->SECTION_AddObjectFrame(layer));
  ASSERT_NE(frame, nullptr);
  frame->SetConnectionType(QLSCon_Data);
  frame->SetEmbeddedObject(objectfixture::MakeObject(QStringLiteral("B"), {}, QStringLiteral("P00001"), 1).release());
  o->ObjectFrame = frame;
  auto* bar = AddItemOf<TGClass_DrawSectionHorScale>(TGClass_GraphicObjects::MembersOf(frame));
  ASSERT_NE(bar, nullptr);
  bar->GetBasic()->SetElementName(scene->SceneElementNameIdent());
  section->SetFullSceneUsing();
  ASSERT_TRUE(o->CanUsedForConstruction());
  ASSERT_EQ(bar->SectionHorScale()->SectionHorScaleGraphic()->Divisions(), 2);

  // The started section shows its scenes; the scale's graphics node shows its frame.
  graphic->GetSubSections()->TreeViewUI_ExpandNode(false);
  section->SectionStart();
  section->TreeViewUI_ExpandNode(false);
  section->SectionScenes()->TreeViewUI_ExpandNode(false);
  scene->TreeViewUI_ExpandNode(false);
  sceneScale->TreeViewUI_ExpandNode(false);
  auto* scales = ShowFrame<TGFRM_SectionHorScaleGraphic>(form, sceneScale->SectionHorScaleGraphic());
  ASSERT_NE(scales, nullptr);
  scales->RBDiv4->click();
  RunPosted();
  EXPECT_EQ(sceneScale->SectionHorScaleGraphic()->Divisions(), 4);
  EXPECT_EQ(bar->SectionHorScale()->SectionHorScaleGraphic()->Divisions(), 4)
      << "the drawn bar took the scene's divisions";

  // A new X position typed in the section's scales frame moves the object's column.
  ASSERT_EQ(o->PapX, section->SectionParams()->XPosition());
  auto* params = ShowFrame<TGFRM_SectionParams>(form, section->SectionParams());
  ASSERT_NE(params, nullptr);
  params->ST4REPosX->setText(QStringLiteral("7"));
  RunPosted();
  EXPECT_EQ(section->SectionParams()->XPosition(), 700);
  EXPECT_EQ(o->PapX, 700) << "the section laid its columns out again";
  EXPECT_EQ(o->ObjectFrame, frame) << "the column kept its frame";

  // An object whose database is gone: the next edit says so and the window goes on.
  auto gone = TGClass_ProjectParams::CreateRoot();
  gone->SetPrjID(QStringLiteral("P09999"));
  gone->SetPrjDatabaseName(QStringLiteral("NOWHERE"));
  section->ProjectList()->CheckAddProjectParams(gone.get());
  TGClass_SectionObject* lost = section->SectionObjects()->AddObject();
  lost->SetProjectID(QStringLiteral("P09999"));
  lost->SetLocationID(5);
  lost->SetLongName(QStringLiteral("B5"));
  lost->SetPositionType(spt_direct);
  FDialogs->Asked.clear();
  params->ST4REPosX->setText(QStringLiteral("8"));
  RunPosted();
  EXPECT_EQ(section->SectionParams()->XPosition(), 800);
  ASSERT_FALSE(FDialogs->Asked.isEmpty()) << "the failed load was not shown";
  EXPECT_TRUE(FDialogs->Asked.last().Text.simplified().contains(ResStr(4300).left(20).simplified()))
      << FDialogs->Asked.last().Text.toStdString();
}

// A working site plan follows its scene frames: the map frame's scene switched off in its
// frame takes the frame's elements off the page, switched on again puts them back.
TEST_P(GraphicWindow, ASitePlanSceneSwitchedOffInItsFrameLeavesThePage) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the frames do not touch the database";
  // The map frame of a plan's frame scene is the GIS model's class.
  RegisterGISClasses();
  TGClass_SitePlan* plan = nullptr;
  {
    TQuarloPtr<TGClass_Graphic> source = TGClass_Graphic::CreateRoot();
    source->SetIsLayout(true);
    source->MasterSitePlanNeed();
    source->SubSiteplansNeed();
    TQuarloStream bytes;
    source->SaveQuarloClassToStream(bytes);
    ASSERT_NE(OpenDocumentNode(bytes.Bytes(), QStringLiteral("Plan layout")), nullptr);
  }
  auto* form = qobject_cast<TMethGraphicWindow*>(FWindow->StartMethod(CWT_ADCStartMethod));
  ASSERT_NE(form, nullptr);
  FWindow->show();
  RunPosted();
  TGClass_Graphic* graphic = form->Graphic();
  plan = graphic->GetMasterSitePlan();
  ASSERT_NE(plan, nullptr);
  TGClass_SitePlanParams* p = plan->Params();
  p->SetMinRP(3500000), p->SetMaxRP(3501000), p->SetMinHP(5500000), p->SetMaxHP(5501000);
  graphic->GetSubSiteplans()->TreeViewUI_ExpandNode(false);
  auto* planFrame = ShowFrame<TGFRM_SitePlan>(form, plan);
  ASSERT_NE(planFrame, nullptr);
  planFrame->BTS->click();
  RunPosted();
  ASSERT_TRUE(plan->WorkStarted);
  TGClass_SitePlanScene* frameScene = nullptr;
  for (TGClass_SitePlanScene* s : ItemsOf<TGClass_SitePlanScene>(plan->Scenes()))
    if (s->SceneType() == QLOT_DrawRectangle) frameScene = s;
  ASSERT_NE(frameScene, nullptr);
  ASSERT_NE(frameScene->GraphicLayerID(), 0);
  auto onFrameLayer = [&] {
    qint32 n = 0;
    for (TGClass_GraphicElementar* e : TAllElements(graphic->GetGraphicObjects()).ToList())
      n += e->GetBasic()->Layer() == frameScene->GraphicLayerID();
    return n;
  };
  ASSERT_GT(onFrameLayer(), 0) << "the started plan drew its map frame";
  plan->TreeViewUI_ExpandNode(false);
  plan->Scenes()->TreeViewUI_ExpandNode(false);
  auto* sceneFrame = ShowFrame<TGFRM_SiteplanScene>(form, frameScene);
  ASSERT_NE(sceneFrame, nullptr);
  ASSERT_TRUE(sceneFrame->CBVisible->isChecked());
  sceneFrame->CBVisible->click();
  RunPosted();
  EXPECT_FALSE(frameScene->Visible());
  EXPECT_EQ(onFrameLayer(), 0) << "the hidden frame scene left the page";
  sceneFrame->CBVisible->click();
  RunPosted();
  EXPECT_GT(onFrameLayer(), 0) << "and came back";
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
    return ClickOK(dlg);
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

// Every element of a layout holding one of every kind shows its parts below it in the
// window's element tree, the same nodes its property dialog shows (the double click and
// Enter open that dialog); every part's frame opens in the window (one picture per frame
// class); a value typed into a frame's control reaches the element.
TEST_P(GraphicWindow, EveryElementShowsItsPartsOpensTheirFramesAndItsPropertyDialog) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  TMethGraphicWindow* form = OpenWindow(AllKindsBytes());
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TQuarloTreeView* tv = form->EditPanel()->PropertyTV;
  TQuarloFrameHandler* handler = form->EditPanel()->FrameHandler();
  // The parameter classes each kind shows below it (its parameter root and a part of it).
  const QHash<int, QStringList> mustShow{
      {QLOT_DrawText, {"TGClass_GraphicBasic", "TGClass_TextOut"}},
      {QLOT_DrawRectangle, {"TGClass_GraphicBasic", "TGClass_SignOutLine"}},
      {QLOT_DrawLog,
       {"TGClass_Log", "TGClass_LogDataSource", "TGClass_LogGraphic", "TGClass_LogLayers", "TGClass_MainLayers",
        "TGClass_LogSpecialElements", "TGClass_LogText", "TGClass_LogTextMacro"}},
      {QLOT_DrawDepthScale, {"TGClass_DepthScale", "TGClass_DepthScaleAxis"}},
      {QLOT_DrawSymbolLog, {"TGClass_SymbolLog", "TGClass_SymbolLogDataSource"}},
      {QLOT_DrawSamples, {"TGClass_Samples", "TGClass_SampleSourceOptions", "TGClass_SampleGraphicOptions"}},
      {QLOT_DrawGWater, {"TGClass_GWater", "TGClass_GWaterSource"}},
      {QLOT_DrawWell, {"TGClass_Well"}},
      {QLOT_DrawPicture, {"TGClass_Picture", "TGClass_PictureDataSource"}},
      {QLOT_DrawVarPicture, {"TGClass_Picture", "TGClass_PictureDataSource"}},
      {QLOT_DrawDataSequence, {"TGClass_DataSeq"}},
      {QLOT_DrawQXChart, {"TGClass_QXChartParams"}},
      {QLOT_DrawReport, {"TGClass_ReportParams", "TGClass_Report", "TGClass_ReportColsDef"}},
      {QLOT_DrawGraphicLegend, {"TGClass_GraphicLegend"}},
  };
  QSet<QString> pictured;
  QSet<int> kindsSeen;
  int nodes = 0;
  // The elements afresh each round: a cancelled dialog gives a group its members back anew.
  for (qsizetype round = 0;; ++round) {
    const QList<TGClass_GraphicElementar*> all = TAllElements(graphic->GetGraphicObjects()).ToList();
    if (round >= all.size()) break;
    TGClass_GraphicElementar* e = all.at(round);
    const int kind = e->GetBasic()->GetIdent();
    SCOPED_TRACE(e->ClassName().toStdString());
    kindsSeen << kind;
    QTreeWidgetItem* item = ItemOf(tv, e);
    ASSERT_NE(item, nullptr) << "the element has no node";
    QList<TG_Quarlo*> parts;
    ObjectsBelow(item, parts);
    QStringList classes;
    for (TG_Quarlo* q : parts) classes << q->ClassName();
    EXPECT_FALSE(parts.isEmpty()) << "a bare node";
    for (const QString& c : mustShow.value(kind)) EXPECT_TRUE(classes.contains(c)) << c.toStdString() << " not below it";
    nodes += parts.size();
    // Every part's node: its frame, the frames of its parts, or the hint; one picture per frame.
    for (TG_Quarlo* part : parts) {
      TQ3PropertyFrameClass frameClass = QuarloFrameClasses().FindClass(part, graphic);
      const QString key = frameClass ? QString::fromLatin1(frameClass->Name) : QString();
      if (frameClass && pictured.contains(key)) continue;
      QTreeWidgetItem* node = ItemOf(tv, part);
      if (!node) continue;  // a part shown twice keeps its last node
      tv->setCurrentItem(node);
      RunPosted();
      ASSERT_EQ(handler->GetFrameSelectedClass(), part);
      const QList<TQ3PropertyFrame*> frames = handler->Frames();
      const bool hint =
          form->EditPanel()->FrameBox->Content()->findChild<QWidget*>("LBNoFrameHint", Qt::FindDirectChildrenOnly);
      EXPECT_TRUE(!frames.isEmpty() || hint) << part->ClassName().toStdString() << ": a blank frame area";
      if (!frameClass) continue;
      pictured << key;
      ASSERT_FALSE(frames.isEmpty()) << part->ClassName().toStdString();
      EXPECT_EQ(frames.first()->GetPropertyClassObject(), part);
      // The frame area is as wide as the frame or scrolls.
      EXPECT_GE(frames.first()->width(), frames.first()->DesignWidth());
      EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_graphic_window_frame_") +
                                               QString::fromLatin1(frames.first()->metaObject()->className()))
                       .isEmpty());
    }
    // The property dialog opened by Enter on the selected element shows the same nodes.
    graphic->SetSelectionToThis(e);
    RunPosted();
    const QStringList windowPaths = PathsBelow(ItemOf(tv, e));
    QStringList dialogPaths;
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dlg = static_cast<TDlg_TGProp&>(d);
      if (dlg.ClassEditPanel->PropertyTV->topLevelItemCount() == 1)
        dialogPaths = PathsBelow(dlg.ClassEditPanel->PropertyTV->topLevelItem(0));
      dlg.ButtonCancel->click();
      return dlg.result();
    });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->View(), &enter);
    SetQuarloModalRunner(nullptr);
    RunPosted();
    // A group shows its members directly below it in the window, below its member list in
    // its dialog.
    if (!TGClass_GraphicObjects::MembersOf(e)) {
      EXPECT_EQ(dialogPaths, windowPaths) << "the dialog and the window show different nodes";
    }
    EXPECT_FALSE(dialogPaths.isEmpty()) << "the dialog did not open";
    ASSERT_NE(ItemOf(tv, e), nullptr) << "the window's tree is back after the dialog";
  }
  for (const int kind : mustShow.keys()) EXPECT_TRUE(kindsSeen.contains(kind)) << "kind " << kind << " not in the layout";
  EXPECT_GT(nodes, 300);
  EXPECT_GT(pictured.size(), 40);

  // A double click on the selected element opens its dialog too; a name typed into its
  // element frame reaches the element, and OK stores an undo step.
  TGClass_GraphicElementar* rect = nullptr;
  for (TGClass_GraphicElementar* e : TAllElements(graphic->GetGraphicObjects()).ToList())
    if (!rect && e->GetBasic()->GetIdent() == QLOT_DrawRectangle) rect = e;
  ASSERT_NE(rect, nullptr);
  graphic->SetSelectionToThis(rect);
  const QString name = rect->GetBasic()->ElementName();
  const qint32 steps = graphic->GetBackStepCount();
  bool opened = false;
  SetQuarloModalRunner([&](QDialog& d) {
    opened = true;
    auto& dlg = static_cast<TDlg_TGProp&>(d);
    dlg.ClassEditPanel->PropertyTV->setCurrentItem(dlg.ClassEditPanel->PropertyTV->topLevelItem(0));
    RunPosted();
    for (TQ3PropertyFrame* f : dlg.ClassEditPanel->FrameHandler()->Frames())
      if (auto* basic = qobject_cast<TGFRM_ElementarBasic*>(f)) {
        basic->EDName->setFocus();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(basic->EDName, &end);
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
        QApplication::sendEvent(basic->EDName, &x);
      }
    RunPosted();
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("methods_graphic_window_element_dialog")).isEmpty());
    // Confirmed by its OK button (the element has nothing to warn of: no question).
    FDialogs->Asked.clear();
    dlg.ButtonOK->click();
    EXPECT_TRUE(FDialogs->Asked.isEmpty()) << "OK asked a question";
    return d.result();
  });
  const TIntRect r = rect->ExtR;
  Mouse(form->View(), QEvent::MouseButtonDblClick, Pixel(form->View(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2),
        Qt::LeftButton);
  RunPosted();
  SetQuarloModalRunner(nullptr);
  EXPECT_TRUE(opened) << "the double click opened no dialog";
  EXPECT_EQ(rect->GetBasic()->ElementName(), name + u'X');
  EXPECT_EQ(graphic->GetBackStepCount(), steps + 1);
}

// The texts in several languages below a chart ("Translations" below a chart's axes) are one
// node with the list's picture: choosing it shows the texts of all the list's languages, each
// row with its text. Its language texts get no nodes of their own: only a comparison shows
// them. In English and German, with pictures.
TEST_P(GraphicWindow, TheTextsInSeveralLanguagesBelowAChartAreOneNodeWithTheTextsFrame) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  // The chart's first text in several languages (an axis title) given in German and English.
  const auto chartOf = [](TMethGraphicWindow* AForm) -> TGClass_GraphicElementar* {
    for (TGClass_GraphicElementar* e : TAllElements(AForm->Graphic()->GetGraphicObjects()).ToList())
      if (e->GetBasic()->GetIdent() == QLOT_DrawQXChart) return e;
    return nullptr;
  };
  const auto partsBelow = [&](TMethGraphicWindow* AForm) {
    QList<TG_Quarlo*> parts;
    if (TGClass_GraphicElementar* chart = chartOf(AForm))
      if (QTreeWidgetItem* node = ItemOf(AForm->EditPanel()->PropertyTV, chart)) ObjectsBelow(node, parts);
    return parts;
  };
  const auto firstTextsBelow = [&](TMethGraphicWindow* AForm) -> TGClass_LocalizeStrings* {
    for (TG_Quarlo* part : partsBelow(AForm))
      if (auto* texts = dynamic_cast<TGClass_LocalizeStrings*>(part)) return texts;
    return nullptr;
  };
  QByteArray bytes;
  {
    TMethGraphicWindow* form = OpenWindow(AllKindsBytes());
    ASSERT_NE(form, nullptr);
    TGClass_LocalizeStrings* texts = firstTextsBelow(form);
    ASSERT_NE(texts, nullptr) << "no texts in several languages below the chart";
    texts->SetString(gstr_german, QStringLiteral("Tiefe"));
    texts->SetString(gstr_english, QStringLiteral("Depth"));
    TQuarloStream s;
    form->Graphic()->SaveQuarloClassToStream(s);
    bytes = s.Bytes();
    FWindow.reset();
  }
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TMethGraphicWindow* form = OpenWindow(bytes);
    ASSERT_NE(form, nullptr);
    TQuarloTreeView* tv = form->EditPanel()->PropertyTV;
    int entries = 0;
    for (TG_Quarlo* part : partsBelow(form))
      if (dynamic_cast<TGClass_LocalizeString*>(part)) ++entries;
    EXPECT_EQ(entries, 0) << "a node per language outside a comparison";
    TGClass_LocalizeStrings* texts = firstTextsBelow(form);
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->GetString(gstr_german), QStringLiteral("Tiefe"));
    QTreeWidgetItem* node = ItemOf(tv, texts);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_EQ(tv->ItemImage(node), texts->GetImageIndex());
    EXPECT_FALSE(node->icon(0).isNull()) << "a node without a picture";
    auto* frame = ShowFrame<TGFRM_LocalizeStrings>(form, texts);
    ASSERT_NE(frame, nullptr) << "no texts frame for the list";
    ASSERT_NE(frame->EditGrid, nullptr);
    QMap<int, QString> rows;
    for (int r = 0; r < frame->EditTable->RecordCount(); ++r)
      rows.insert(frame->EditTable->GetRecord(r)->GetValueInt(TGFRM_LocalizeStrings::FieldLangID),
                  frame->EditTable->GetRecord(r)->GetValue(TGFRM_LocalizeStrings::FieldText));
    EXPECT_EQ(rows.value(int(gstr_german)), QStringLiteral("Tiefe"));
    EXPECT_EQ(rows.value(int(gstr_english)), QStringLiteral("Depth"));
    tv->scrollToItem(node);
    EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_translations_") + QLatin1String(suffix))
                     .isEmpty());
    FWindow.reset();
  }
}

// Each code the frames post, from the frame's button or control in the window (or its
// element's property dialog), and what it leaves in the document.
TEST_P(GraphicWindow, TheWindowActsOnEveryCodeItsFramesPost) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  TMethGraphicWindow* form = OpenWindow(AllKindsBytes());
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  auto rectangle = [&]() -> TGClass_GraphicElementar* {
    for (qint32 i = 0; i < tree->ElementCount(); ++i)
      if (tree->Element(i)->GetBasic()->GetIdent() == QLOT_DrawRectangle) return tree->Element(i);
    return nullptr;
  };
  auto legend = [&]() -> TGClass_DrawGraphicLegend* {
    for (qint32 i = 0; i < tree->ElementCount(); ++i)
      if (auto* l = QuarloDynCast<TGClass_DrawGraphicLegend>(tree->Element(i))) return l;
    return nullptr;
  };
  ASSERT_NE(rectangle(), nullptr);
  TGClass_Layer* added = graphic->GetGraphicLayers()->GetLayers()->AddNewLayer(QStringLiteral("Second"));
  ASSERT_NE(added, nullptr);
  const qint32 second = added->Number();
  ASSERT_GT(second, 1);
  rectangle()->GetBasic()->SetLayer(quint8(second));
  // The element's drawing order from its property dialog's element frame (the element in the
  // active layer, as the selection works there).
  graphic->GetGraphicLayers()->SetActLayer(quint8(second));
  auto inDialog = [&](bool AToFront) {
    graphic->SetSelectionToThis(rectangle());
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dlg = static_cast<TDlg_TGProp&>(d);
      // The element's own node: its element frame with the drawing order.
      dlg.ClassEditPanel->PropertyTV->setCurrentItem(dlg.ClassEditPanel->PropertyTV->topLevelItem(0));
      RunPosted();
      for (TQ3PropertyFrame* f : dlg.ClassEditPanel->FrameHandler()->Frames())
        if (auto* basic = qobject_cast<TGFRM_ElementarBasic*>(f))
          (AToFront ? basic->ZReiheFrame->BtVor : basic->ZReiheFrame->BtNach)->click();
      RunPosted();
      dlg.ButtonOK->click();
      return d.result();
    });
    form->OpenElementProperties();
    SetQuarloModalRunner(nullptr);
    RunPosted();
  };
  auto layersFrame = [&]() -> TGFRM_Layers* {
    auto* f = ShowFrame<TGFRM_Layers>(form, graphic->GetGraphicLayers());
    if (!f) return nullptr;
    if (QTreeWidgetItem* n = f->NodeOf(graphic->GetGraphicLayers()->GetLayers()->ByNumber(second))) {
      f->TreeLayers->clearSelection();
      n->setSelected(true);
    }
    return f;
  };
  // The picture element, with a picture of 500 x 300 pixels, and the portal functions on: its
  // draw options' two fitting buttons.
  auto* picture = [&]() -> TGClass_DrawPicture* {
    for (qint32 i = 0; i < tree->ElementCount(); ++i)
      if (auto* p = QuarloDynCast<TGClass_DrawPicture>(tree->Element(i))) return p;
    return nullptr;
  }();
  ASSERT_NE(picture, nullptr);
  {
    QImage image(500, 300, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    picture->Source()->SetPictureBytes(png);
    picture->Source()->SetPictureType(gpt_mcm);
    picture->Source()->SetPictureSubType(gifmt_png);
    picture->Picture()->PreparePicture();
  }
  graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
  qint32 portalW = 0, portalH = 0;
  graphic->PORTAL_GetPageSizeForPortalResolution(portalW, portalH);
  ASSERT_GT(portalW, 0);
  ASSERT_GT(portalH, 0);
  auto fit = [&](bool APortal) {
    if (auto* f = ShowFrame<TGFRM_PictureDrawOptions>(form, picture->Picture()->PictureDrawOptions()))
      (APortal ? f->BTPortal : f->BTPage)->click();
    RunPosted();
  };
  struct TRow {
    const char* Name;
    std::function<void()> Act;
    std::function<bool()> Done;
  };
  const QList<TRow> rows{
      {"214 picture fitted to the page", [&] { fit(false); },
       [&] {
         const TGClass_GraphicBasic* b = picture->GetBasic();
         return b->XPos() == 0 && b->YPos() == 0 && b->XWide() == picture->GetGraphPageFX() &&
                b->YWide() == picture->GetGraphPageFY();
       }},
      {"215 picture fitted to the portal's resolution", [&] { fit(true); },
       [&] {
         return picture->GetBasic()->XWide() == RoundToInt32(double(picture->GetGraphPageFX()) / portalW * 500) &&
                picture->GetBasic()->YWide() == RoundToInt32(double(picture->GetGraphPageFY()) / portalH * 300);
       }},
      {"256 bring to front", [&] { inDialog(true); },
       [&] { return tree->Element(tree->ElementCount() - 1) == rectangle(); }},
      {"257 send to back", [&] { inDialog(false); }, [&] { return tree->Element(0) == rectangle(); }},
      {"258 layer to the front",
       [&] {
         if (TGFRM_Layers* f = layersFrame()) f->SB_Forward->click();
         RunPosted();
       },
       [&] { return tree->Element(tree->ElementCount() - 1) == rectangle(); }},
      {"259 layer to the back",
       [&] {
         if (TGFRM_Layers* f = layersFrame()) f->SB_Backward->click();
         RunPosted();
       },
       [&] { return tree->Element(0) == rectangle(); }},
      {"267 zoom to the layer",
       [&] {
         if (TGFRM_Layers* f = layersFrame()) f->SB_Zoom->click();
         RunPosted();
       },
       [&] { return form->View()->Zoomed(); }},
      {"263 a new page",
       [&] {
         if (auto* f = ShowFrame<TGFRM_PageParams>(form, graphic->GetGraphicPage()->GetPageParams()))
           f->rbt_AlignLandscape->click();
         RunPosted();
       },
       [&] {
         TGClass_PageParams* p = graphic->GetGraphicPage()->GetPageParams();
         return p->GetPageSizeX() > p->GetPageSizeY() && p->OldPageSizeX == p->GetPageSizeX();
       }},
      {"266 legend broken up",
       [&] {
         FDialogs->Answers = {mrYes};
         TGClass_DrawGraphicLegend* l = legend();
         if (auto* f = l ? ShowFrame<TGFRM_LegendOptions>(form, l->Options()) : nullptr) f->BtBreakOff->click();
         RunPosted();
       },
       [&] { return legend() == nullptr; }},
      {"229 section broken up",
       [&] {
         FDialogs->Answers = {mrYes};
         TGClass_Section* section = graphic->GetMasterCross();
         section->SectionObjects()->AddObject()->SetPositionType(spt_direct);
         graphic->GetSubSections()->TreeViewUI_ExpandNode(false);
         if (auto* f = ShowFrame<TGFRM_Section>(form, section)) f->BTA->click();
         RunPosted();
       },
       [&] { return graphic->GetMasterCross()->SectionObjects()->Count() == 0; }},
      {"242 site plan broken up",
       [&] {
         FDialogs->Answers = {mrYes};
         TGClass_SitePlan* plan = graphic->GetMasterSitePlan();
         plan->Objects()->AddClassToCollection(TGClass_SitePlanObject::StaticClass());
         graphic->GetSubSiteplans()->TreeViewUI_ExpandNode(false);
         if (auto* f = ShowFrame<TGFRM_SitePlan>(form, plan)) f->BTA->click();
         RunPosted();
       },
       [&] { return graphic->GetMasterSitePlan()->Objects()->Count() == 0; }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    row.Act();
    EXPECT_TRUE(row.Done()) << "the code was not acted on";
    // The element tree shows the elements that are left.
    for (qint32 i = 0; i < tree->ElementCount(); ++i) {
      if (tree->IsUserElement(tree->Element(i))) {
        EXPECT_NE(ItemOf(form->EditPanel()->PropertyTV, tree->Element(i)), nullptr);
      }
    }
  }
  EXPECT_FALSE(SaveTestPicture(*form, QStringLiteral("methods_graphic_window_codes")).isEmpty());

  // Locking and unlocking, grouping and ungrouping the selection (the multiple selection's
  // frame on the window's frames).
  auto* group = QuarloDynCast<TGClass_GraphicGroup>([&]() -> TGClass_GraphicElementar* {
    for (qint32 i = 0; i < tree->ElementCount(); ++i)
      if (tree->Element(i)->GetBasic()->GetIdent() == QLOT_GraphicGroup) return tree->Element(i);
    return nullptr;
  }());
  ASSERT_NE(group, nullptr);
  ASSERT_GT(group->GroupObjects()->ElementCount(), 0);
  TGClass_GraphicElementar* member = group->GroupObjects()->Element(0);
  // The layer frame made the second layer the active one: the group's is again.
  graphic->GetGraphicLayers()->SetActLayer(group->GetBasic()->Layer());
  member->RemoveStyle(gs_NoSelect);
  graphic->SetSelectionToThis(group);
  graphic->Q4_CountSelectedObjects();
  ASSERT_NE(graphic->Q4_MultiSelected, nullptr);
  TQ3PropertyFrameClass groupFrame = QuarloFrameClasses().FindClassType(TGClass_MultiObjectsGrp::StaticClass());
  ASSERT_NE(groupFrame, nullptr);
  std::unique_ptr<TQ3PropertyFrame> frame(groupFrame->Create(form));
  frame->SetPropertyClassObject(graphic->Q4_MultiSelected->GroupFunctions(), form->EditPanel()->FrameHandler());
  frame->SetupEdits();
  auto button = [&](const char* AName) {
    auto* b = frame->findChild<QAbstractButton*>(QString::fromLatin1(AName));
    EXPECT_NE(b, nullptr) << AName;
    return b;
  };
  // The frame reports the operation as its button does (the button is enabled by what the
  // selection allows, which this test does not arrange).
  auto click = [&](const char* AName) {
    static const QHash<QString, quint16> codes{{"btn_Sperre", 264}, {"btn_EntSperre", 265}, {"btn_DGroup", 261}};
    if (QAbstractButton* b = button(AName); b && b->isEnabled()) {
      b->click();
    } else {
      frame->PropertyChange(codes.value(QString::fromLatin1(AName)));
    }
    RunPosted();
  };
  click("btn_Sperre");
  EXPECT_FALSE(member->CanSelect()) << "264: the member is not locked";
  graphic->SetSelectionToThis(group);
  click("btn_EntSperre");
  EXPECT_TRUE(member->CanSelect()) << "265: the member is not unlocked";
  graphic->SetSelectionToThis(group);
  graphic->Q4_CountSelectedObjects();
  const qint32 before = tree->ElementCount();
  click("btn_DGroup");
  EXPECT_EQ(tree->ElementCount(), before) << "261: the group was not ungrouped (its member replaces it)";
  EXPECT_EQ(tree->CountByType(QLOT_GraphicGroup), 0);
  for (qint32 i = 0; i < tree->ElementCount(); ++i) {
    if (tree->IsUserElement(tree->Element(i))) {
      EXPECT_NE(ItemOf(form->EditPanel()->PropertyTV, tree->Element(i)), nullptr);
    }
  }
}

// The README's pictures of the window: a borehole log's layers frame and a report's column
// frame, each opened from its node below the element in the element tree.
TEST_P(GraphicWindow, PicturesOfALogsLayersAndAReportsColumnInTheWindow) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  TMethGraphicWindow* form = OpenWindow(AllKindsBytes());
  ASSERT_NE(form, nullptr);
  TGClass_GraphicObjects* tree = form->Graphic()->GetGraphicObjects();
  TGClass_DrawLog* log = nullptr;
  TGClass_DrawReport* report = nullptr;
  for (qint32 i = 0; i < tree->ElementCount(); ++i) {
    if (!log) log = QuarloDynCast<TGClass_DrawLog>(tree->Element(i));
    if (!report) report = QuarloDynCast<TGClass_DrawReport>(tree->Element(i));
  }
  ASSERT_NE(log, nullptr);
  ASSERT_NE(report, nullptr);
  // The log's layers: its main layers, the node below its layer column ("Graphical log"),
  // opened first.
  const struct {
    TGClass_GraphicElementar* Element;
    TG_Quarlo* Open;
    TG_Quarlo* Part;
    const char* Picture;
  } shots[] = {{log, log->Layers(), log->Graphic()->MainLayers(), "graphic-window-log-layers"},
               {report, nullptr, report->Report()->ReportCols()->CollectionItemClass(0),
                "graphic-window-report-column"}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.Picture);
    ASSERT_NE(shot.Part, nullptr);
    form->Graphic()->SetSelectionToThis(shot.Element);
    RunPosted();
    if (shot.Open) {
      QTreeWidgetItem* node = ItemOf(form->EditPanel()->PropertyTV, shot.Open);
      ASSERT_NE(node, nullptr);
      node->setExpanded(true);
      RunPosted();
    }
    TQ3PropertyFrame* frame = ShowFrame<TQ3PropertyFrame>(form, shot.Part);
    ASSERT_NE(frame, nullptr) << "no frame for the part";
    EXPECT_EQ(frame->GetPropertyClassObject(), shot.Part);
    EXPECT_FALSE(SaveTestPicture(*FWindow, QString::fromLatin1(shot.Picture)).isEmpty());
  }
}

// Grouping, locking, unlocking, ungrouping and merging as a user reaches them: a rubber band
// selects the elements, the element tree shows the multiple selection's node with its
// grouping and anchor nodes, and the group frame's buttons act. Each command leaves the
// groups and lock states it names, one undo step, and the page drawn with every rectangle.
TEST_P(GraphicWindow, EveryGroupCommandRunsFromARubberBandThroughTheGroupFrame) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  // Four rectangles: A and B above, C below A, D to the right of C.
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(200, 200), QPoint(700, 200), QPoint(200, 900), QPoint(1300, 900)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  TGraphicEditorView* view = form->View();
  QTreeWidget* tv = form->EditPanel()->PropertyTV;
  const QList<TGClass_GraphicElementar*> rects = TAllElements(tree).ToList();
  ASSERT_EQ(rects.size(), 4);
  // The rectangles by their place (they move between lists, the objects stay).
  auto at = [&](qint32 x, qint32 y) -> TGClass_GraphicElementar* {
    for (TGClass_GraphicElementar* e : TAllElements(tree).ToList())
      if (e->GetBasic()->GetIdent() == QLOT_DrawRectangle && e->GetBasic()->XPos() == x && e->GetBasic()->YPos() == y)
        return e;
    return nullptr;
  };
  auto band = [&](QPoint from, QPoint to) {
    Mouse(view, QEvent::MouseButtonPress, Pixel(view, from.x(), from.y()), Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, Pixel(view, to.x(), to.y()), Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, Pixel(view, to.x(), to.y()), Qt::NoButton);
    RunPosted();
  };
  auto groupFrame = [&]() -> TGFRM_MultiSelectionGroup* {
    for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
      if (auto* g = qobject_cast<TGFRM_MultiSelectionGroup*>(f)) return g;
    return nullptr;
  };
  auto groups = [&] { return tree->CountByType(QLOT_GraphicGroup); };
  struct TStep {
    const char* Name;
    QPoint From, To;
    qint32 Count;  // elements the band selects
    std::function<QAbstractButton*(TGFRM_MultiSelectionGroup&)> Button;
    quint16 Step;  // the undo step's name
    std::function<bool()> Done;
  };
  const QList<TStep> steps{
      {"group A and B", {100, 100}, {1100, 600}, 2,
       [](TGFRM_MultiSelectionGroup& f) -> QAbstractButton* { return f.btn_Group; }, 1529,
       [&] { return groups() == 1 && tree->ElementCount() == 3 && !at(200, 200)->CanSelect(); }},
      {"unlock the group's members", {100, 100}, {1100, 1300}, 2,
       [](TGFRM_MultiSelectionGroup& f) -> QAbstractButton* { return f.btn_EntSperre; },
       1532, [&] { return at(200, 200)->CanSelect() && at(700, 200)->CanSelect(); }},
      {"lock member A", {100, 100}, {600, 1300}, 2,
       [](TGFRM_MultiSelectionGroup& f) -> QAbstractButton* { return f.btn_Sperre; }, 1531,
       [&] { return !at(200, 200)->CanSelect() && at(700, 200)->CanSelect(); }},
      {"ungroup", {100, 100}, {1100, 1300}, 2,
       [](TGFRM_MultiSelectionGroup& f) -> QAbstractButton* { return f.btn_DGroup; }, 1530,
       [&] { return groups() == 0 && tree->ElementCount() == 4; }},
      {"group A and B again", {100, 100}, {1100, 600}, 2,
       [](TGFRM_MultiSelectionGroup& f) -> QAbstractButton* { return f.btn_Group; }, 1529,
       [&] { return groups() == 1; }},
      {"group C and D", {100, 800}, {1700, 1300}, 2,
       [](TGFRM_MultiSelectionGroup& f) -> QAbstractButton* { return f.btn_Group; }, 1529,
       [&] { return groups() == 2 && tree->ElementCount() == 2; }},
      {"merge the two groups", {100, 100}, {1700, 1300}, 2,
       [](TGFRM_MultiSelectionGroup& f) -> QAbstractButton* { return f.btn_Join; }, 1574,
       [&] {
         return groups() == 1 && tree->ElementCount() == 1 &&
                TGClass_GraphicObjects::MembersOf(tree->Element(0))->ElementCount() == 4;
       }},
  };
  const TUndoRoom room;
  bool pictured = false;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    graphic->UI_UnselectAll();
    RunPosted();
    band(step.From, step.To);
    ASSERT_EQ(graphic->Q4_CountSelected, step.Count);
    EXPECT_TRUE(form->StatusLabel()->text().startsWith(QStringLiteral("%1 Objects").arg(step.Count)))
        << form->StatusLabel()->text().toStdString();
    // The selection's node with its two nodes below it; its grouping node is chosen.
    TGClass_MultiSelectedObjects* multi = graphic->Q4_MultiSelected.get();
    QTreeWidgetItem* node = ItemOf(tv, multi);
    ASSERT_NE(node, nullptr) << "no multiple-selection node";
    EXPECT_EQ(node->text(0), QStringLiteral("Multiple selection"));
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(ViewItemQuarlo(node->child(0)), multi->GroupFunctions());
    EXPECT_EQ(ViewItemQuarlo(node->child(1)), multi->GroupAnchors());
    TGFRM_MultiSelectionGroup* frame = groupFrame();
    ASSERT_NE(frame, nullptr) << "the group frame is not shown";
    if (!pictured) {
      pictured = true;
      EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_two_selected_group_frame")).isEmpty());
    }
    QAbstractButton* button = step.Button(*frame);
    ASSERT_TRUE(button->isEnabled()) << "the selection does not allow the command";
    const qint32 undoSteps = graphic->GetBackStepCount();
    button->click();
    RunPosted();
    EXPECT_TRUE(step.Done()) << "the command did not do its work";
    // One undo step, named by the command.
    EXPECT_EQ(graphic->GetBackStepCount(), undoSteps + 1);
    EXPECT_TRUE(graphic->GetBackStepMenuName().contains(ResStr(step.Step))) << graphic->GetBackStepMenuName().toStdString();
    // The tree shows the document's elements as they are now.
    for (qint32 i = 0; i < tree->ElementCount(); ++i) EXPECT_NE(ItemOf(tv, tree->Element(i)), nullptr);
    // A new or merged group is the selection on the page and the tree's chosen node.
    if (step.Step == 1529 || step.Step == 1574) {
      auto* group = QuarloDynCast<TGClass_GraphicGroup>(graphic->Q4_SelectedElement);
      ASSERT_NE(group, nullptr) << "the page does not select the group";
      EXPECT_EQ(graphic->Q4_CountSelected, 1);
      QTreeWidgetItem* current = tv->currentItem();
      ASSERT_NE(current, nullptr);
      EXPECT_EQ(ViewItemQuarlo(current), group) << "the tree chose " << current->text(0).toStdString();
    }
  }
  // One element selected: the selection's node is gone.
  graphic->UI_UnselectAll();
  RunPosted();
  band({100, 100}, {1700, 1300});
  EXPECT_EQ(graphic->Q4_CountSelected, 1);
  EXPECT_EQ(ItemOf(tv, graphic->Q4_MultiSelected.get()), nullptr);
  // The page drawn afterwards, read back: each rectangle's left edge is dark.
  const QString viewPng = SaveTestPicture(*view, QStringLiteral("methods_graphic_window_merged_groups"));
  ASSERT_FALSE(viewPng.isEmpty());
  if (MagickPixel(viewPng, QPoint(0, 0)).isNull()) GTEST_SKIP() << "ImageMagick is not installed";
  for (const QPoint corner : {QPoint(200, 350), QPoint(700, 350), QPoint(200, 1050), QPoint(1300, 1050)}) {
    bool dark = false;
    for (int dx = -1; dx <= 1 && !dark; ++dx) {
      const QString c = MagickPixel(viewPng, Pixel(view, corner.x(), corner.y()) + QPoint(dx, 0));
      dark = c.size() == 6 && c.left(2).toInt(nullptr, 16) < 128;
    }
    EXPECT_TRUE(dark) << "no rectangle drawn at " << corner.x() << "," << corner.y();
  }
}

// The anchors of a multiple selection as a user sets them: a rubber band selects an element
// and a group's member, the selection's Anchors node shows the anchor frame, and its anchor
// button and dynamic box give both the anchors, each as one undo step; the elements outside
// the selection keep theirs.
TEST_P(GraphicWindow, TheAnchorsNodeOfARubberBandSelectionSetsTheAnchorsOfEverySelectedElement) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  // A and B above (grouped below), C below A.
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(200, 200), QPoint(700, 200), QPoint(200, 900)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  TGraphicEditorView* view = form->View();
  const QList<TGClass_GraphicElementar*> rects = TAllElements(tree).ToList();
  ASSERT_EQ(rects.size(), 3);
  TGClass_GraphicElementar *a = rects[0], *b = rects[1], *c = rects[2];
  ASSERT_EQ(c->GetBasic()->YPos(), 900);
  auto band = [&](QPoint from, QPoint to) {
    graphic->UI_UnselectAll();
    RunPosted();
    Mouse(view, QEvent::MouseButtonPress, Pixel(view, from.x(), from.y()), Qt::LeftButton);
    Mouse(view, QEvent::MouseMove, Pixel(view, to.x(), to.y()), Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, Pixel(view, to.x(), to.y()), Qt::NoButton);
    RunPosted();
  };
  // A and B become a group whose members can be selected.
  band({100, 100}, {1100, 600});
  ASSERT_EQ(graphic->Q4_CountSelected, 2);
  auto* groupFrame = ShowFrame<TGFRM_MultiSelectionGroup>(form, graphic->Q4_MultiSelected->GroupFunctions());
  ASSERT_NE(groupFrame, nullptr);
  groupFrame->btn_Group->click();
  RunPosted();
  ASSERT_EQ(tree->CountByType(QLOT_GraphicGroup), 1);
  band({100, 100}, {1100, 1300});
  groupFrame = ShowFrame<TGFRM_MultiSelectionGroup>(form, graphic->Q4_MultiSelected->GroupFunctions());
  ASSERT_NE(groupFrame, nullptr);
  groupFrame->btn_EntSperre->click();
  RunPosted();
  ASSERT_TRUE(a->CanSelect());
  // The band over the left column: member A and the loose C.
  band({100, 100}, {600, 1300});
  ASSERT_EQ(graphic->Q4_CountSelected, 2);
  ASSERT_TRUE(graphic->Q4_MultiSelected->SelectedObjects.contains(a));
  ASSERT_TRUE(graphic->Q4_MultiSelected->SelectedObjects.contains(c));
  TGClass_GraphicElementar* group = tree->Element(0) == c ? tree->Element(1) : tree->Element(0);
  const TGraphicAnchorType bType = b->GetBasic()->AnchorType(), groupType = group->GetBasic()->AnchorType();
  const TGraphicAnchorType cType = c->GetBasic()->AnchorType();
  ASSERT_NE(bType, at_RightBottom);
  ASSERT_NE(cType, at_RightBottom);
  ASSERT_FALSE(c->GetBasic()->AnchorDynamic());
  auto* frame = ShowFrame<TGFRM_MultiSelectionAnchors>(form, graphic->Q4_MultiSelected->GroupAnchors());
  ASSERT_NE(frame, nullptr) << "the Anchors node shows no anchor frame";
  struct TClick {
    const char* Name;
    QAbstractButton* Control;
    TGraphicAnchorType Type;
    bool Dynamic;
  };
  const TUndoRoom room;
  const TClick clicks[] = {{"right bottom", frame->SB_Anchor[at_RightBottom], at_RightBottom, false},
                           {"dynamic", frame->cbx_dynamic, at_RightBottom, true}};
  for (const TClick& click : clicks) {
    SCOPED_TRACE(click.Name);
    const qint32 undoSteps = graphic->GetBackStepCount();
    click.Control->click();
    RunPosted();
    for (TGClass_GraphicElementar* e : {a, c}) {
      EXPECT_EQ(e->GetBasic()->AnchorType(), click.Type) << "at " << e->GetBasic()->YPos();
      EXPECT_EQ(e->GetBasic()->AnchorDynamic(), click.Dynamic) << "at " << e->GetBasic()->YPos();
    }
    EXPECT_EQ(b->GetBasic()->AnchorType(), bType) << "an unselected member changed";
    EXPECT_FALSE(b->GetBasic()->AnchorDynamic());
    EXPECT_EQ(group->GetBasic()->AnchorType(), groupType) << "the unselected group changed";
    // One undo step, named by the anchors.
    EXPECT_EQ(graphic->GetBackStepCount(), undoSteps + 1);
    EXPECT_TRUE(graphic->GetBackStepMenuName().contains(ResStr(8678))) << graphic->GetBackStepMenuName().toStdString();
  }
  EXPECT_TRUE(frame->SB_Anchor[at_RightBottom]->isChecked());
  EXPECT_TRUE(frame->cbx_dynamic->isChecked());
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_selection_anchors")).isEmpty());
  // Ctrl+Z takes back one click at a time (the undo loads new elements: C is found anew).
  auto loose = [&]() -> TGClass_GraphicBasic* {
    for (qint32 i = 0; i < tree->ElementCount(); ++i)
      if (tree->Element(i)->GetBasic()->GetIdent() == QLOT_DrawRectangle) return tree->Element(i)->GetBasic();
    return nullptr;
  };
  const struct {
    TGraphicAnchorType Type;
    bool Dynamic;
  } undone[] = {{at_RightBottom, false}, {cType, false}};
  for (const auto& u : undone) {
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(view, &undo);
    RunPosted();
    tree = graphic->GetGraphicObjects();
    ASSERT_NE(loose(), nullptr);
    EXPECT_EQ(loose()->AnchorType(), u.Type);
    EXPECT_EQ(loose()->AnchorDynamic(), u.Dynamic);
  }
}

// At 1280 x 800 the widest frames stand whole beside the tree (the position frame's "Y - top"
// and "Height", the layout frame's "Create new preview") and the tree widens for deep labels
// as far as the page allows, scrolling beyond that.
TEST_P(GraphicWindow, AtTwelveEightyTheWidestFramesAndDeepLabelsStandWhole) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the window's layout does not touch the database";
  constexpr int kStartTree = 230;  // the tree's width when the window opens
  TMethGraphicWindow* form = OpenWindow(AllKindsBytes());
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(FWindow->size(), QSize(1280, 800));
  TGClass_Graphic* graphic = form->Graphic();
  TQuarloScrollBox* box = form->EditPanel()->FrameBox;
  QTreeWidget* tv = form->EditPanel()->PropertyTV;
  // The controls of the shown frames that the frame area cuts at its right edge.
  auto cut = [&] {
    QStringList out;
    const int right = box->viewport()->width();
    for (QWidget* w : box->Content()->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(box->Content()) || w->width() <= 0) continue;
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
          !qobject_cast<QAbstractSpinBox*>(w))
        continue;
      const int x = w->mapTo(box->viewport(), QPoint(0, 0)).x();
      if (x + w->width() > right) out << w->objectName();
    }
    return out;
  };
  TGClass_GraphicElementar* rect = nullptr;
  TGClass_DrawLog* log = nullptr;
  TGClass_DrawQXChart* chart = nullptr;
  for (TGClass_GraphicElementar* e : TAllElements(graphic->GetGraphicObjects()).ToList()) {
    if (!rect && e->GetBasic()->GetIdent() == QLOT_DrawRectangle) rect = e;
    if (!log) log = QuarloDynCast<TGClass_DrawLog>(e);
    if (!chart) chart = QuarloDynCast<TGClass_DrawQXChart>(e);
  }
  ASSERT_NE(rect, nullptr);
  ASSERT_NE(log, nullptr);
  ASSERT_NE(chart, nullptr);
  // The position frame below the rectangle, the layout frame of the document.
  graphic->SetSelectionToThis(rect);
  RunPosted();
  ASSERT_NE(ShowFrame<TGFRM_BasicRectPos>(form, rect), nullptr);
  EXPECT_EQ(cut(), QStringList()) << "the position frame is cut";
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_1280_position_frame")).isEmpty());
  ASSERT_NE(ShowFrame<TGFRM_Graphic>(form, graphic), nullptr);
  EXPECT_EQ(cut(), QStringList()) << "the layout frame is cut";
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_1280_layout_frame")).isEmpty());
  // The log's and the chart's nodes opened all the way down: the tree does not scroll sideways.
  for (TGClass_GraphicElementar* e : {static_cast<TGClass_GraphicElementar*>(log), static_cast<TGClass_GraphicElementar*>(chart)}) {
    graphic->SetSelectionToThis(e);
    RunPosted();
    QTreeWidgetItem* node = ItemOf(tv, e);
    ASSERT_NE(node, nullptr);
    // "*" on the element's node opens every node below it.
    tv->setCurrentItem(node);
    RunPosted();
    QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    QApplication::sendEvent(tv, &star);
    RunPosted();
    std::function<bool(QTreeWidgetItem*)> allOpen = [&](QTreeWidgetItem* item) {
      if (item->childCount() > 0 && !item->isExpanded()) return false;
      for (int i = 0; i < item->childCount(); ++i)
        if (!allOpen(item->child(i))) return false;
      return true;
    };
    EXPECT_TRUE(allOpen(node)) << node->text(0).toStdString();
  }
  // The tree widened for them as far as the frame and the page allow: every open label
  // stands whole in the tree or is reached by scrolling it sideways (its item's place in the
  // tree and the size the tree's delegate gives its icon and text), the frame area beside it
  // keeps a usable width.
  int widest = 0;
  QString widestLabel;
  EXPECT_EQ(tv->horizontalScrollBar()->value(), 0);
  for (QTreeWidgetItemIterator it(tv); *it; ++it) {
    bool shown = !(*it)->isHidden();
    for (QTreeWidgetItem* p = (*it)->parent(); p && shown; p = p->parent()) shown = p->isExpanded() && !p->isHidden();
    if (!shown) continue;
    const QModelIndex index = tv->indexFromItem(*it);
    QStyleOptionViewItem option;
    option.initFrom(tv);
    option.font = (*it)->font(0);
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.decorationSize = tv->iconSize().isValid() ? tv->iconSize() : QSize(16, 16);
    const int right = tv->visualItemRect(*it).left() + tv->itemDelegateForIndex(index)->sizeHint(option, index).width();
    if (right > widest) {
      widest = right;
      widestLabel = (*it)->text(0);
    }
  }
  EXPECT_LE(widest, tv->viewport()->width() + tv->horizontalScrollBar()->maximum())
      << "out of reach: " << widestLabel.toStdString();
  EXPECT_GE(tv->width(), kStartTree) << "the tree did not widen for its labels";
  EXPECT_GE(box->width(), 250) << "the frame area beside the tree";
  // The page keeps its least room beside them.
  EXPECT_GE(form->View()->width(), 300);
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_1280_deep_labels")).isEmpty());
}

// The frame is where the user works: at 1280 x 800, with a log's and a chart's nodes opened
// all the way down (their labels wider than the tree's start), the position frame of a
// rectangle and the column frame of a report each stand whole beside the tree (no edit box,
// no fix choice and no text cut at the frame area's edge), the tree scrolls or elides its
// labels instead, and the page keeps its least width. In English and German.
TEST_P(GraphicWindow, AtTwelveEightyTheFrameStandsWholeBesideOpenDeepLabels) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the window's layout does not touch the database";
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TMethGraphicWindow* form = OpenWindow(AllKindsBytes());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(FWindow->size(), QSize(1280, 800));
    TGClass_Graphic* graphic = form->Graphic();
    TQuarloScrollBox* box = form->EditPanel()->FrameBox;
    QTreeWidget* tv = form->EditPanel()->PropertyTV;
    // The controls of the shown frames that the frame area's visible part does not hold whole.
    auto cut = [&] {
      QStringList out;
      const QRect shown = box->viewport()->rect();
      for (QWidget* w : box->Content()->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(box->Content()) || w->width() <= 0) continue;
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w))
          continue;
        const QRect at(w->mapTo(box->viewport(), QPoint(0, 0)), w->size());
        if (at.left() < shown.left() || at.right() > shown.right()) out << w->objectName();
      }
      return out;
    };
    TGClass_GraphicElementar* rect = nullptr;
    TGClass_DrawLog* log = nullptr;
    TGClass_DrawQXChart* chart = nullptr;
    TGClass_DrawReport* report = nullptr;
    for (TGClass_GraphicElementar* e : TAllElements(graphic->GetGraphicObjects()).ToList()) {
      if (!rect && e->GetBasic()->GetIdent() == QLOT_DrawRectangle) rect = e;
      if (!log) log = QuarloDynCast<TGClass_DrawLog>(e);
      if (!chart) chart = QuarloDynCast<TGClass_DrawQXChart>(e);
      if (!report) report = QuarloDynCast<TGClass_DrawReport>(e);
    }
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(report, nullptr);
    // "*" on the log's and the chart's nodes opens every node below them.
    for (TGClass_GraphicElementar* e : {static_cast<TGClass_GraphicElementar*>(log), static_cast<TGClass_GraphicElementar*>(chart)}) {
      graphic->SetSelectionToThis(e);
      RunPosted();
      QTreeWidgetItem* node = ItemOf(tv, e);
      ASSERT_NE(node, nullptr);
      tv->setCurrentItem(node);
      RunPosted();
      QKeyEvent star(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
      QApplication::sendEvent(tv, &star);
      RunPosted();
    }
    ASSERT_GT(TreeLabelsWidth(tv, true), 300) << "the open labels are no wider than the tree's start";
    // The rectangle chosen by a click on the page, its position frame from its node.
    TGraphicEditorView* view = form->View();
    const TGClass_GraphicBasic* basic = rect->GetBasic();
    const QPoint centre = Pixel(view, basic->XPos() + basic->XWide() / 2, basic->YPos() + basic->YWide() / 2);
    graphic->UI_UnselectAll();
    Mouse(view, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    RunPosted();
    ASSERT_EQ(graphic->Q4_SelectedElement, rect) << "the click did not select the rectangle";
    ASSERT_NE(ShowFrame<TGFRM_BasicRectPos>(form, rect), nullptr);
    EXPECT_EQ(cut(), QStringList()) << "the position frame is cut";
    EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_1280_open_labels_position_") +
                                               QLatin1String(suffix))
                     .isEmpty());
    // The report's first column.
    graphic->SetSelectionToThis(report);
    RunPosted();
    TQ3PropertyFrame* column = ShowFrame<TQ3PropertyFrame>(form, report->Report()->ReportCols()->CollectionItemClass(0));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(cut(), QStringList()) << "the report column frame is cut";
    EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_1280_open_labels_report_column_") +
                                               QLatin1String(suffix))
                     .isEmpty());
    // The tree keeps a usable width, the page its least width.
    EXPECT_GE(tv->width(), 150);
    EXPECT_GE(view->width(), 300);
    FWindow.reset();
  }
}

// A log clicked on the page: the status line names it without an empty part, and Enter
// opens its property dialog, whose header names what the properties are of (not a lone
// "Properties:"). In English and German, with pictures of the dialog.
TEST_P(GraphicWindow, TheStatusLineAndThePropertyDialogNameAClickedLogWithoutEmptyParts) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TQuarloPtr<TGClass_Graphic> source = TGClass_Graphic::CreateRoot();
    source->SetIsLayout(true);
    auto* placed = AddItemOf<TGClass_DrawLog>(source->GetGraphicObjects());
    placed->SetBasicProperties(300, 300, 600, 1200, 1);
    placed->RemoveStyle(gs_Fixed);
    TQuarloStream bytes;
    source->SaveQuarloClassToStream(bytes);
    TMethGraphicWindow* form = OpenWindow(bytes.Bytes());
    ASSERT_NE(form, nullptr);
    TGraphicEditorView* view = form->View();
    const QPoint at = Pixel(view, 600, 900);
    Mouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
    RunPosted();
    auto* log = QuarloDynCast<TGClass_DrawLog>(form->Graphic()->Q4_SelectedElement);
    ASSERT_NE(log, nullptr) << "the click selected no log";
    const QString status = form->StatusLabel()->text();
    EXPECT_TRUE(status.startsWith(log->GetObjName())) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("[]"))) << status.toStdString();
    QString header, title;
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dlg = static_cast<TDlg_TGProp&>(d);
      RunPosted();
      header = dlg.LBProps->text();
      title = dlg.windowTitle();
      EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("methods_graphic_window_log_dialog_") + QLatin1String(suffix)).isEmpty());
      dlg.ButtonCancel->click();
      return d.result();
    });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    RunPosted();
    SetQuarloModalRunner(nullptr);
    EXPECT_EQ(title, log->GetUserClassName());
    EXPECT_EQ(header, ResStr(2494) + QStringLiteral(": ") + log->GetUserClassName());
    FWindow.reset();
  }
}

// Landscape on a page whose element lies below the new lower edge: the element refuses the
// size, the page keeps both its sides and the frame shows portrait again; Portrait back on a
// page that allows it turns the page.
TEST_P(GraphicWindow, ARefusedPageSizeKeepsBothSidesOfThePage) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the document layer is tested on every server elsewhere";
  TQuarloPtr<TGClass_Graphic> source = TGClass_Graphic::CreateRoot();
  source->SetIsLayout(true);
  // Anchored at the top, 2500 to 2800 down: beyond a landscape A4's 2100.
  source->OBJECTS_AddRectangle(source->GetGraphicObjects(), 300, 2500, 600, 300, 1, nullptr);
  TQuarloStream bytes;
  source->SaveQuarloClassToStream(bytes);
  TMethGraphicWindow* form = OpenWindow(bytes.Bytes());
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_PageParams* params = graphic->GetGraphicPage()->GetPageParams();
  const qint32 x = params->GetPageSizeX(), y = params->GetPageSizeY();
  ASSERT_LT(x, y) << "the page starts in portrait";
  auto* frame = ShowFrame<TGFRM_PageParams>(form, params);
  ASSERT_NE(frame, nullptr);
  const qint32 undoSteps = graphic->GetBackStepCount();
  frame->rbt_AlignLandscape->click();
  RunPosted();
  EXPECT_EQ(params->GetPageSizeX(), x) << "the width";
  EXPECT_EQ(params->GetPageSizeY(), y) << "the height";
  frame = ShowFrame<TGFRM_PageParams>(form, params);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->rbt_AlignPortrait->isChecked());
  EXPECT_FALSE(frame->rbt_AlignLandscape->isChecked());
  EXPECT_EQ(graphic->GetBackStepCount(), undoSteps);
  // Without the element below the edge the same click turns the page.
  graphic->GetGraphicObjects()->Element(0)->GetBasic()->SetYPos(100);
  frame->rbt_AlignLandscape->click();
  RunPosted();
  EXPECT_EQ(params->GetPageSizeX(), y);
  EXPECT_EQ(params->GetPageSizeY(), x);
}

// An element dragged on the page, then scaled by its corner: the open position frame shows
// where it is now each time, in both languages (a picture of the frame after each move).
TEST_P(GraphicWindow, ThePositionFrameFollowsAnElementDraggedAndScaledOnThePage) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the frames do not touch the database";
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 300)});
    ASSERT_NE(form, nullptr);
    TGraphicEditorView* view = form->View();
    TGClass_GraphicElementar* rect = form->Graphic()->GetGraphicObjects()->Element(0);
    auto positionFrame = [&]() -> TGFRM_BasicRectPos* {
      for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
        if (auto* p = qobject_cast<TGFRM_BasicRectPos*>(f)) return p;
      return nullptr;
    };
    auto drag = [&](QPoint from, QPoint to) {
      Mouse(view, QEvent::MouseButtonPress, Pixel(view, from.x(), from.y()), Qt::LeftButton);
      Mouse(view, QEvent::MouseMove, Pixel(view, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2), Qt::LeftButton);
      Mouse(view, QEvent::MouseMove, Pixel(view, to.x(), to.y()), Qt::LeftButton);
      Mouse(view, QEvent::MouseButtonRelease, Pixel(view, to.x(), to.y()), Qt::NoButton);
      RunPosted();
    };
    // A click selects the rectangle: its position frame shows where it stands.
    Mouse(view, QEvent::MouseButtonPress, Pixel(view, 450, 450), Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, Pixel(view, 450, 450), Qt::NoButton);
    RunPosted();
    ASSERT_EQ(form->Graphic()->Q4_SelectedElement, rect);
    TGFRM_BasicRectPos* frame = positionFrame();
    ASSERT_NE(frame, nullptr) << "no position frame for the selected rectangle";
    EXPECT_DOUBLE_EQ(frame->REX1->Value(), 3.0);
    EXPECT_DOUBLE_EQ(frame->REY1->Value(), 3.0);
    // Dragged by 5 cm to the right and 2 cm down.
    drag(QPoint(450, 450), QPoint(950, 650));
    // (The page takes whole screen pixels: the drag's end lies within a few hundredths of a cm.)
    const qint32 x = rect->GetBasic()->XPos(), y = rect->GetBasic()->YPos();
    ASSERT_NEAR(x, 800, 10) << "the drag moved the rectangle";
    ASSERT_NEAR(y, 500, 10);
    frame = positionFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->REX1->Value(), x / 100.0) << "the frame shows where the drag left the rectangle";
    EXPECT_DOUBLE_EQ(frame->REY1->Value(), y / 100.0);
    EXPECT_DOUBLE_EQ(frame->REX2->Value(), 3.0) << "the width";
    EXPECT_DOUBLE_EQ(frame->REY2->Value(), 3.0) << "the height";
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("methods_graphic_window_position_after_drag_") +
                                             QLatin1String(suffix))
                     .isEmpty());
    // Scaled by its lower right corner, 2 cm wider and 1 cm higher.
    drag(QPoint(x + 300, y + 300), QPoint(x + 500, y + 400));
    const qint32 width = rect->GetBasic()->XWide(), height = rect->GetBasic()->YWide();
    ASSERT_NEAR(width, 500, 10) << "the corner drag scaled the rectangle";
    ASSERT_NEAR(height, 400, 10);
    frame = positionFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->REX2->Value(), width / 100.0) << "the frame shows the scaled rectangle's width";
    EXPECT_DOUBLE_EQ(frame->REY2->Value(), height / 100.0);
    EXPECT_DOUBLE_EQ(frame->REX1->Value(), rect->GetBasic()->XPos() / 100.0);
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("methods_graphic_window_position_after_scale_") +
                                             QLatin1String(suffix))
                     .isEmpty());
    FWindow.reset();
  }
}

// The cross-section tools lay the started section out anew: its parameter frame, open in the
// window, shows the section's new size (the same a fresh frame shows).
TEST_P(GraphicWindow, TheSectionFrameShowsTheSizeTheToolsGaveTheSection) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the frames do not touch the database";
  TMethGraphicWindow* form = OpenSectionWindow();
  ASSERT_NE(form, nullptr);
  TGClass_Section* section = form->Graphic()->GetMasterCross();
  ASSERT_NE(section, nullptr);
  form->Graphic()->GetSubSections()->TreeViewUI_ExpandNode(false);
  auto* start = ShowFrame<TGFRM_Section>(form, section);
  ASSERT_NE(start, nullptr);
  start->BTS->click();
  RunPosted();
  ASSERT_TRUE(section->WorkStarted);
  ASSERT_NE(form->CrossSectionHost()->ObjectsTool(), nullptr);
  // The size a former layout left (an empty section lays out to none).
  section->SchnittLCMM = 2500;
  section->SchnittHCMM = 4000;
  section->TreeViewUI_ExpandNode(false);
  auto* params = ShowFrame<TGFRM_SectionParams>(form, section->SectionParams());
  ASSERT_NE(params, nullptr);
  const QString before = params->ST4LBSLC->text() + params->ST4LBSHC->text();
  ASSERT_TRUE(before.contains(u'5')) << before.toStdString();
  // The tools' coordinate factor: the section is laid out anew.
  TQuarloSpinEdit* factor = form->CrossSectionHost()->ObjectsTool()->ST4REFaktor;
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(factor, &up);
  RunPosted();
  ASSERT_FALSE(section->SchnittLCMM == 2500 && section->SchnittHCMM == 4000) << "the tools laid the section out anew";
  params = ShowFrame<TGFRM_SectionParams>(form, section->SectionParams());
  ASSERT_NE(params, nullptr);
  const QString shown = params->ST4LBSLC->text() + params->ST4LBSHC->text();
  EXPECT_NE(shown, before) << "the frame still shows the former size";
  // A fresh frame of the same node shows the same.
  ASSERT_NE(ShowFrame<TGFRM_Section>(form, section), nullptr);
  params = ShowFrame<TGFRM_SectionParams>(form, section->SectionParams());
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(shown, params->ST4LBSLC->text() + params->ST4LBSHC->text());
}

// The window's tools, chosen through the tool bar's buttons: every tool of the editor has its
// button with a text; the rectangle tool draws a rectangle by a drag, which becomes the
// tree's chosen node with its frames and stays in the saved document; Escape goes back to
// selecting.
class GraphicWindowTools : public GraphicWindow {
 protected:
  static void ChooseTool(TMethGraphicWindow* AForm, quint16 ATool) {
    QAction* action = AForm->ToolAction(ATool);
    ASSERT_NE(action, nullptr) << ATool;
    auto* button = qobject_cast<QAbstractButton*>(AForm->ToolBar()->widgetForAction(action));
    ASSERT_NE(button, nullptr) << ATool;
    ClickAsUser(button);
    RunPosted();
  }
  static void Drag(TGraphicEditorView* AView, QPoint AFrom, QPoint ATo) {
    Mouse(AView, QEvent::MouseButtonPress, AFrom, Qt::LeftButton);
    Mouse(AView, QEvent::MouseMove, (AFrom + ATo) / 2, Qt::LeftButton);
    Mouse(AView, QEvent::MouseMove, ATo, Qt::LeftButton);
    Mouse(AView, QEvent::MouseButtonRelease, ATo, Qt::NoButton);
    RunPosted();
  }
  static void Click(TGraphicEditorView* AView, QPoint AAt) {
    Mouse(AView, QEvent::MouseButtonPress, AAt, Qt::LeftButton);
    Mouse(AView, QEvent::MouseButtonRelease, AAt, Qt::NoButton);
  }
  static void DoubleClick(TGraphicEditorView* AView, QPoint AAt) {
    Click(AView, AAt);
    Mouse(AView, QEvent::MouseButtonDblClick, AAt, Qt::LeftButton);
    Mouse(AView, QEvent::MouseButtonRelease, AAt, Qt::NoButton);
    RunPosted();
  }
  static void Key(QWidget* AWidget, int AKey) {
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &press);
    RunPosted();
  }
  // The polyline of points AAt drawn with the polyline tool, ended by a double click on the
  // last point; nullptr when none stays selected.
  static TGClass_DrawPolyLine* DrawPolyLine(TMethGraphicWindow* AForm, std::initializer_list<QPoint> AAt) {
    ChooseTool(AForm, QLOT_DrawPolyLine);
    TGraphicEditorView* view = AForm->View();
    const QList<QPoint> points(AAt);
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
      Click(view, Pixel(view, points[i].x(), points[i].y()));
      Mouse(view, QEvent::MouseMove, Pixel(view, points[i + 1].x(), points[i + 1].y()), Qt::NoButton);
    }
    DoubleClick(view, Pixel(view, points.last().x(), points.last().y()));
    return dynamic_cast<TGClass_DrawPolyLine*>(AForm->Graphic()->Q4_SelectedElement);
  }
};

TEST_P(GraphicWindowTools, EveryToolHasItsButtonAndMenuEntryWithAText) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the tools do not touch the database";
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
    ASSERT_NE(form, nullptr);
    QStringList texts;
    for (const quint16 tool : TMethGraphicWindow::Tools()) {
      QAction* action = form->ToolAction(tool);
      ASSERT_NE(action, nullptr) << "no action for tool " << tool;
      EXPECT_FALSE(action->text().isEmpty()) << tool;
      EXPECT_NE(form->ToolBar()->widgetForAction(action), nullptr) << tool;
      texts << action->text();
    }
    // Each tool is told apart by its text.
    EXPECT_EQ(QSet<QString>(texts.cbegin(), texts.cend()).size(), texts.size()) << texts.join(u',').toStdString();
    EXPECT_EQ(texts.first(), ResStr(20070));
    EXPECT_TRUE(texts.contains(ResStr(1004)));  // the rectangle's own name
    EXPECT_TRUE(texts.contains(ResStr(1005)));  // the polyline's, without a count of points
    // The tools menu holds the same actions.
    QMenu* tools = form->MenuBar()->findChild<QMenu*>(QStringLiteral("GraphicToolsMenu"));
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->actions().contains(form->ToolAction(QLOT_DrawRectangle)));
    EXPECT_FALSE(SaveTestPicture(*form->ToolBar(), QStringLiteral("methods_graphic_window_toolbar_%1").arg(QLatin1String(suffix))).isEmpty());
    tools->popup(form->mapToGlobal(QPoint(0, 0)));
    RunPosted();
    EXPECT_FALSE(SaveTestPicture(*tools, QStringLiteral("methods_graphic_window_tools_menu_%1").arg(QLatin1String(suffix))).isEmpty());
    tools->hide();
    FWindow.reset();
  }
}

TEST_P(GraphicWindowTools, TheRectangleToolDrawsAnElementWithItsNodeThatSurvivesSaveAndReload) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the tools do not touch the database";
  TUndoRoom room;
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(1500, 2500)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGraphicEditorView* view = form->View();
  TGClass_GraphicObjects* elements = graphic->GetGraphicObjects();
  ASSERT_EQ(elements->ElementCount(), 1);
  ChooseTool(form, QLOT_DrawRectangle);
  EXPECT_EQ(view->Tool(), QLOT_DrawRectangle);
  EXPECT_TRUE(form->ToolAction(QLOT_DrawRectangle)->isChecked());
  // A click without a drag draws nothing.
  Click(view, Pixel(view, 400, 400));
  RunPosted();
  ASSERT_EQ(elements->ElementCount(), 1);
  Drag(view, Pixel(view, 400, 500), Pixel(view, 1200, 1100));
  ASSERT_EQ(elements->ElementCount(), 2);
  auto* drawn = dynamic_cast<TGClass_DrawRectangle*>(elements->Element(1));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(graphic->Q4_SelectedElement, drawn);
  EXPECT_TRUE(drawn->IsSelected());
  EXPECT_EQ(drawn->GetBasic()->Layer(), graphic->ActLayer());
  const TGClass_GraphicBasic* b = drawn->GetBasic();
  EXPECT_NEAR(b->XPos(), 400, 10);
  EXPECT_NEAR(b->YPos(), 500, 10);
  EXPECT_NEAR(b->XWide(), 800, 20);
  EXPECT_NEAR(b->YWide(), 600, 20);
  // Its node is the tree's chosen one, its frames show.
  EXPECT_TRUE(drawn->TreeViewUI_HasConnection());
  EXPECT_TRUE(drawn->TreeViewUI_NodeIsSelected());
  TQuarloFrameHandler* frames = form->EditPanel()->FrameHandler();
  ASSERT_NE(frames, nullptr);
  EXPECT_FALSE(frames->Frames().isEmpty());
  TG_Quarlo* shownObject = frames->GetFrameSelectedClass();
  EXPECT_TRUE(shownObject == drawn || (shownObject && shownObject->GetParentGraphicElementar() == drawn));
  EXPECT_TRUE(graphic->IsBadGraph);
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_drawn_rectangle")).isEmpty());
  // Escape goes back to selecting.
  Key(view, Qt::Key_Escape);
  EXPECT_EQ(view->Tool(), QLOT_Null);
  EXPECT_TRUE(form->ToolAction(QLOT_Null)->isChecked());
  // Saved and read again, the rectangle is there.
  TQuarloStream bytes;
  graphic->SaveQuarloClassToStream(bytes);
  bytes.SetPosition(0);
  TQuarloPtr<TGClass_Graphic> again = TGClass_Graphic::CreateRoot();
  again->LoadQuarloClassFromStream(bytes);
  ASSERT_EQ(again->GetGraphicObjects()->ElementCount(), 2);
  auto* read = dynamic_cast<TGClass_DrawRectangle*>(again->GetGraphicObjects()->Element(1));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetBasic()->XPos(), b->XPos());
  EXPECT_EQ(read->GetBasic()->YWide(), b->YWide());
  // The drawing is one undo step.
  QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
  QApplication::sendEvent(view, &undo);
  RunPosted();
  EXPECT_EQ(graphic->GetGraphicObjects()->ElementCount(), 1);
}

TEST_P(GraphicWindowTools, APolylineOfClicksEndsWithADoubleClickAndItsPointMovesWithTheVertexTool) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the tools do not touch the database";
  TUndoRoom room;
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(1500, 2500)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGraphicEditorView* view = form->View();
  TGClass_DrawPolyLine* poly = DrawPolyLine(form, {QPoint(300, 300), QPoint(900, 400), QPoint(700, 1000)});
  ASSERT_NE(poly, nullptr);
  EXPECT_FALSE(graphic->Q4_PolyStarted);
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), 2);
  TGClass_PolyPoints* points = poly->PolyPoints();
  ASSERT_EQ(points->PointCount(), 3);
  EXPECT_NEAR(points->PointAt(1)->X(), 900, 10);
  EXPECT_NEAR(points->PointAt(2)->Y(), 1000, 10);
  EXPECT_TRUE(poly->TreeViewUI_NodeIsSelected());
  // The vertex tool drags the middle point.
  ChooseTool(form, QLOT_PolyEdit);
  const QPoint middle(points->PointAt(1)->X(), points->PointAt(1)->Y());
  Drag(view, Pixel(view, middle.x(), middle.y()), Pixel(view, middle.x() + 300, middle.y() + 200));
  EXPECT_NEAR(points->PointAt(1)->X(), middle.x() + 300, 10);
  EXPECT_NEAR(points->PointAt(1)->Y(), middle.y() + 200, 10);
  EXPECT_NEAR(points->PointAt(0)->X(), 300, 10);
  // A polyline still being drawn ends with its points when Escape goes back to selecting.
  ChooseTool(form, QLOT_DrawPolyLine);
  Click(view, Pixel(view, 200, 1500));
  Click(view, Pixel(view, 800, 1600));
  RunPosted();
  ASSERT_TRUE(graphic->Q4_PolyStarted);
  Key(view, Qt::Key_Escape);
  EXPECT_FALSE(graphic->Q4_PolyStarted);
  EXPECT_EQ(view->Tool(), QLOT_Null);
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), 3);
  auto* second = dynamic_cast<TGClass_DrawPolyLine*>(graphic->GetGraphicObjects()->Element(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->PolyPoints()->PointCount(), 2);
  EXPECT_TRUE(second->TreeViewUI_HasConnection());
}

TEST_P(GraphicWindowTools, TheZoomToolShowsTheBandLargerAndTheWholePageComesBack) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the tools do not touch the database";
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  TGraphicEditorView* view = form->View();
  const double before = view->ViewWorld().ConToW(100);
  ChooseTool(form, QLOT_ZoomIn);
  Drag(view, Pixel(view, 300, 400), Pixel(view, 900, 1000));
  EXPECT_TRUE(view->Zoomed());
  const double zoomed = view->ViewWorld().ConToW(100);
  EXPECT_LT(zoomed, before / 2) << "100 pixels show less of the page";
  // The band's corner lies inside the view now, its centre near the view's.
  const QPoint centre = Pixel(view, 600, 700);
  EXPECT_NEAR(centre.x(), view->width() / 2, 3);
  EXPECT_NEAR(centre.y(), view->height() / 2, 3);
  // A click zooms in further around itself.
  Click(view, centre);
  RunPosted();
  EXPECT_LT(view->ViewWorld().ConToW(100), zoomed * 0.75);
  // The whole page again.
  auto* whole = qobject_cast<QAbstractButton*>(
      form->ToolBar()->widgetForAction(form->findChild<QAction*>(QStringLiteral("ActWholePage"))));
  ASSERT_NE(whole, nullptr);
  ClickAsUser(whole);
  RunPosted();
  EXPECT_FALSE(view->Zoomed());
  EXPECT_DOUBLE_EQ(view->ViewWorld().ConToW(100), before);
}

// The shown graphic exported through the window's Export menu: the picture export options
// (their format and resolution chosen, OK clicked), then the file; read back by ImageMagick,
// poppler and emf2svg against the page: a 300 x 300 rectangle at (300, 400) of an A4 page.
class GraphicWindowExport : public GraphicWindowTools {
 protected:
  // The file dialog answers with the file the test names and keeps the filter it was shown.
  class TExportFileDialogs : public TNoDialogs {
   public:
    bool SaveFileName(TFileDialogRequest& ARequest) override {
      Filters = ARequest.Filters;
      ARequest.FileName = FileName;
      return !FileName.isEmpty();
    }
    QString FileName;
    QStringList Filters;
  };
  void TearDown() override {
    SetQuarloModalRunner(nullptr);
    SetQuarloDialogs(nullptr);
    ExportParams() = FKeptParams;
    GraphicWindowTools::TearDown();
  }
  // A click on the menu bar's menu, then on its entry.
  static void ChooseMenuEntry(QMenuBar* ABar, QMenu* AMenu, QAction* AEntry) {
    const QPoint title = ABar->actionGeometry(AMenu->menuAction()).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, QPointF(title), QPointF(ABar->mapToGlobal(title)), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(ABar, &e);
    }
    RunPosted();
    ASSERT_TRUE(AMenu->isVisible()) << "the menu did not open";
    ASSERT_TRUE(AEntry->isEnabled()) << "the entry is disabled";
    const QPoint item = AMenu->actionGeometry(AEntry).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(item), QPointF(AMenu->mapToGlobal(item)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(AMenu, &move);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, QPointF(item), QPointF(AMenu->mapToGlobal(item)), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(AMenu, &e);
    }
    RunPosted();
  }
  // The export of the window through its menu into AFile, the options dialog set to the
  // format row ARow and the resolution ARes; whether the options dialog showed.
  // AColour (when not -1) is the colour depth button clicked, 0 to 5 for 1 to 32 bits.
  bool ExportThroughMenu(TMethGraphicWindow* AForm, int ARow, int ARes, const QString& AFile, int AColour = -1) {
    FDialogs.FileName = AFile;
    SetQuarloDialogs(&FDialogs);
    bool shown = false;
    SetQuarloModalRunner([&](QDialog& ADialog) {
      auto* options = qobject_cast<TDLG_GRF_ExportBild*>(&ADialog);
      if (!options) return int(QDialog::Rejected);
      shown = true;
      options->show();
      RunPosted();
      options->CbxFileTypes->setCurrentIndex(ARow);
      if (options->EDRes->isEnabled()) options->EDRes->setValue(ARes);
      if (AColour >= 0) {
        auto* depth = options->ColorButtons->button(AColour);
        EXPECT_TRUE(depth && depth->isEnabled());
        if (depth) ClickAsUser(depth);
      }
      SaveTestPicture(*options, QStringLiteral("methods_graphic_window_export_options"));
      return ClickOK(*options);
    });
    QMenu* menu = AForm->MenuBar()->findChild<QMenu*>(QStringLiteral("GraphicExportMenu"));
    auto* entry = AForm->findChild<QAction*>(QStringLiteral("ActExportGraphic"));
    EXPECT_NE(menu, nullptr);
    EXPECT_NE(entry, nullptr);
    if (menu && entry) ChooseMenuEntry(AForm->MenuBar(), menu, entry);
    SetQuarloModalRunner(nullptr);
    return shown;
  }
  static QString Identify(const QString& AFile) {
    const TToolRun run = RunTestTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"),
                                                                  ToolFileArgument(AFile)});
    return run.Found ? QString::fromUtf8(run.Out).trimmed() : QString();
  }
  static bool DarkAround(const QString& APng, QPoint AAt) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QString c = MagickPixel(APng, AAt + QPoint(dx, 0));
      if (c.size() == 6 && c.left(2).toInt(nullptr, 16) < 128) return true;
    }
    return false;
  }
  TExportFileDialogs FDialogs;
  const TQL_ExportParams FKeptParams = ExportParams();
};

TEST_P(GraphicWindowExport, PicturesOfThePageAreWrittenInTheFormatAndResolutionChosen) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the export does not touch the database";
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (!RunTestTool(QStringLiteral("identify"), {QStringLiteral("-version")}).Found)
    GTEST_SKIP() << "ImageMagick is not installed";
  // The options' rows: 1 BMP, 2 JPEG, 3 PNG. The longer side (the page's 2970 height) gets
  // the resolution's pixels.
  struct TCase {
    int Row;
    const char* Ext;
    const char* Magick;
  };
  for (const TCase& c : {TCase{3, "png", "PNG"}, TCase{2, "jpg", "JPEG"}, TCase{1, "bmp", "BMP"}}) {
    SCOPED_TRACE(c.Ext);
    const QString file = dir.filePath(QStringLiteral("page.") + QLatin1String(c.Ext));
    ASSERT_TRUE(ExportThroughMenu(form, c.Row, 600, file));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(FDialogs.Filters.join(u' ').contains(QLatin1String(c.Ext), Qt::CaseInsensitive));
    // (ImageMagick names a Windows bitmap BMP or BMP3, by its version.)
    const QString identified = Identify(file);
    EXPECT_TRUE(identified.startsWith(QLatin1String(c.Magick))) << identified.toStdString();
    EXPECT_TRUE(identified.endsWith(QStringLiteral(" 424 600"))) << identified.toStdString();
    const QString png = dir.filePath(QStringLiteral("read_") + QLatin1String(c.Ext) + QStringLiteral(".png"));
    ASSERT_TRUE(RunTestTool(QStringLiteral("convert"), {ToolFileArgument(file), ToolFileArgument(png)}).Ok);
    // The rectangle's left edge at x 300 / 2970 * 600 = 61, between its top and bottom (81 to
    // 141); white beside it.
    EXPECT_TRUE(DarkAround(png, QPoint(61, 111)));
    EXPECT_FALSE(DarkAround(png, QPoint(90, 111)));
    EXPECT_FALSE(DarkAround(png, QPoint(61, 200)));
  }
  EXPECT_EQ(ExportParams().MaxRes, 600);
}

// A BMP of each colour depth chosen in the options holds that many bits a pixel (read from
// the file's header by python) and the page's rectangle (read by ImageMagick).
TEST_P(GraphicWindowExport, ABitmapFileHoldsTheBitsAPixelOfTheColourDepthChosen) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the export does not touch the database";
  if (!RunTestTool(QStringLiteral("identify"), {QStringLiteral("-version")}).Found)
    GTEST_SKIP() << "ImageMagick is not installed";
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The bits a pixel and the palette's size as the header gives them.
  const QString header = QStringLiteral(
      "import struct,sys\n"
      "d=open(sys.argv[1],'rb').read(54)\n"
      "print(d[:2].decode(), struct.unpack('<H',d[28:30])[0], struct.unpack('<I',d[46:50])[0])\n");
  struct TCase {
    int Button;
    const char* Header;
  };
  for (const TCase& c : {TCase{0, "BM 1 2"}, TCase{1, "BM 4 16"}, TCase{2, "BM 8"}, TCase{3, "BM 16 0"},
                         TCase{4, "BM 24 0"}, TCase{5, "BM 32 0"}}) {
    SCOPED_TRACE(c.Header);
    const QString file = dir.filePath(QStringLiteral("page%1.bmp").arg(c.Button));
    ASSERT_TRUE(ExportThroughMenu(form, 1, 600, file, c.Button));
    EXPECT_EQ(ExportParams().ColRes, c.Button);
    const TToolRun read = RunTestTool(QStringLiteral("python3"), {QStringLiteral("-c"), header, ToolFileArgument(file)});
    if (!read.Found) GTEST_SKIP() << "python3 is not installed";
    const QString got = QString::fromUtf8(read.Out).trimmed();
    EXPECT_TRUE(got == QLatin1String(c.Header) || got.startsWith(QLatin1String(c.Header) + u' ')) << got.toStdString();
    // 256 colours at most in the palette of an 8-bit picture.
    if (c.Button == 2) {
      EXPECT_LE(got.section(u' ', 2).toInt(), 256) << got.toStdString();
    }
    const QString identified = Identify(file);
    EXPECT_TRUE(identified.endsWith(QStringLiteral(" 424 600"))) << identified.toStdString();
    const QString png = dir.filePath(QStringLiteral("read%1.png").arg(c.Button));
    ASSERT_TRUE(RunTestTool(QStringLiteral("convert"), {ToolFileArgument(file), ToolFileArgument(png)}).Ok);
    EXPECT_TRUE(DarkAround(png, QPoint(61, 111)));
    EXPECT_FALSE(DarkAround(png, QPoint(90, 111)));
    EXPECT_FALSE(DarkAround(png, QPoint(61, 200)));
  }
}

// A BMP of each colour depth chosen in the options, its pixels read back by ImageMagick, holds
// the picture the page draws in that depth pixel by pixel (the two pixels of a byte of a
// 4-bit picture in their order, the eight of a 1-bit one, the rows bottom up).
TEST_P(GraphicWindowExport, ABitmapFilesPixelsAreThePicturesDrawnInTheChosenDepth) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the export does not touch the database";
  if (!RunTestTool(QStringLiteral("convert"), {QStringLiteral("-version")}).Found)
    GTEST_SKIP() << "ImageMagick is not installed";
  // Edges at even and odd pixels of a row (600 pixels for 2970 units).
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400), QPoint(1005, 1290), QPoint(1510, 2100)});
  ASSERT_NE(form, nullptr);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The pixels ImageMagick reads, as a picture of 8-bit red, green and blue.
  const auto readBack = [](const QString& AFile) {
    const TToolRun run = RunTestTool(QStringLiteral("convert"), {ToolFileArgument(AFile), QStringLiteral("-depth"),
                                                                 QStringLiteral("8"), QStringLiteral("ppm:-")});
    EXPECT_TRUE(run.Ok) << run.Err.constData();
    // "P6", width, height, 255, one blank, then the pixels.
    const QByteArray& b = run.Out;
    QList<QByteArray> fields;
    qsizetype at = 0;
    while (fields.size() < 4 && at < b.size()) {
      while (at < b.size() && QChar::isSpace(uchar(b[at]))) ++at;
      qsizetype end = at;
      while (end < b.size() && !QChar::isSpace(uchar(b[end]))) ++end;
      fields << b.mid(at, end - at);
      at = end;
    }
    ++at;
    QImage image;
    if (fields.size() < 4 || fields[0] != "P6" || fields[3] != "255") return image;
    const int w = fields[1].toInt(), h = fields[2].toInt();
    if (w <= 0 || h <= 0 || b.size() - at < qsizetype(w) * h * 3) return image;
    image = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const char* p = b.constData() + at + (qsizetype(y) * w + x) * 3;
        image.setPixel(x, y, qRgb(uchar(p[0]), uchar(p[1]), uchar(p[2])));
      }
    return image;
  };
  TGClass_Graphic* graphic = form->Graphic();
  for (const int button : {0, 1, 2, 4, 5}) {
    SCOPED_TRACE(button);
    const QString file = dir.filePath(QStringLiteral("pixels%1.bmp").arg(button));
    ASSERT_TRUE(ExportThroughMenu(form, 1, 600, file, button));
    ASSERT_EQ(ExportParams().ColRes, button);
    qint32 w = 0, h = 0, dpm = 0;
    graphic->GetMaxExtendSize(600, w, h, dpm);
    const QImage drawn = graphic->CreateBitmap(graphic->GetFullPageRect(), w, h, button, 1, false, QLDT_Printer);
    const QImage read = readBack(file);
    ASSERT_EQ(read.size(), drawn.size());
    int differing = 0, dark = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const QRgb want = drawn.pixel(x, y) | 0xFF000000u;
        dark += qGray(want) < 128;
        if (read.pixel(x, y) == want) continue;
        if (differing++ == 0) first = QPoint(x, y);
      }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y() << ": read "
                            << QString::number(read.pixel(first), 16).toStdString() << ", drawn "
                            << QString::number(drawn.pixel(first), 16).toStdString();
    EXPECT_GT(dark, 100) << "the rectangles are drawn";
  }
}

TEST_P(GraphicWindowExport, APdfAndAMetafileOfThePageReadBackByTheirTools) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the export does not touch the database";
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  ASSERT_TRUE(ExportThroughMenu(form, 4, 0, pdf));
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const TToolRun info = RunTestTool(QStringLiteral("pdfinfo"), {ToolFileArgument(pdf)});
  if (!info.Found) GTEST_SKIP() << "poppler is not installed";
  static const QRegularExpression pages(QStringLiteral("Pages:\\s+1\\b"));
  EXPECT_TRUE(pages.match(QString::fromUtf8(info.Out)).hasMatch()) << info.Out.toStdString();
  static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
  const QRegularExpressionMatch m = size.match(QString::fromUtf8(info.Out));
  ASSERT_TRUE(m.hasMatch()) << info.Out.toStdString();
  EXPECT_NEAR(m.captured(1).toDouble(), 595.3, 2);
  EXPECT_NEAR(m.captured(2).toDouble(), 841.9, 2);
  // Rendered at 72 dots per inch: the left edge at 30 mm (85 points), from 40 to 70 mm.
  const QString stem = dir.filePath(QStringLiteral("pdfpage"));
  ASSERT_TRUE(RunTestTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                      QStringLiteral("-singlefile"), ToolFileArgument(pdf), stem})
                  .Ok);
  const QString rendered = stem + QStringLiteral(".png");
  if (MagickPixel(rendered, QPoint(0, 0)).isNull()) GTEST_SKIP() << "ImageMagick is not installed";
  EXPECT_TRUE(DarkAround(rendered, QPoint(85, 156)));
  EXPECT_FALSE(DarkAround(rendered, QPoint(127, 156)));
  EXPECT_FALSE(DarkAround(rendered, QPoint(85, 300)));
  // The metafile of the drawing: its extent is the rectangle.
  const QString emf = dir.filePath(QStringLiteral("page.emf"));
  ASSERT_TRUE(ExportThroughMenu(form, 5, 0, emf));
  ASSERT_TRUE(QFileInfo::exists(emf));
  const QString svg = dir.filePath(QStringLiteral("page.svg"));
  const TToolRun conv =
      RunTestTool(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), ToolFileArgument(emf), QStringLiteral("-o"), ToolFileArgument(svg)});
  if (!conv.Found) GTEST_SKIP() << "emf2svg is not installed";
  ASSERT_TRUE(conv.Ok) << conv.Err.toStdString();
  QFile svgFile(svg);
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  // The rectangle's outline is drawn: a shape of 300 units (the extent) square.
  const QByteArray svgText = svgFile.readAll();
  EXPECT_TRUE(svgText.contains("<svg")) << svgText.left(2000).toStdString();
  EXPECT_TRUE(svgText.contains("<path") || svgText.contains("<rect") || svgText.contains("<polygon"))
      << svgText.left(2000).toStdString();
  // The first row writes a DXF drawing (read back in test_GraphicWindowDialogs.cpp).
  const QString dxf = dir.filePath(QStringLiteral("page.dxf"));
  ASSERT_TRUE(ExportThroughMenu(form, 0, 0, dxf));
  EXPECT_TRUE(QFileInfo::exists(dxf));
}

// The system print frame of the selected rectangle through the Export menu: the entry is
// offered only with a rectangle selected, and the clipboard gets the rectangle's picture with
// its longer side at the document's print frame resolution.
TEST_P(GraphicWindowExport, TheSystemPrintFrameOfTheSelectedRectangleGoesToTheClipboard) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the export does not touch the database";
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  TGraphicEditorView* view = form->View();
  QMenu* menu = form->MenuBar()->findChild<QMenu*>(QStringLiteral("GraphicExportMenu"));
  auto* entry = form->findChild<QAction*>(QStringLiteral("ActSystemPrintFrame"));
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(entry, nullptr);
  // Nothing selected: the entry is not offered.
  menu->popup(form->mapToGlobal(QPoint(0, 0)));
  RunPosted();
  EXPECT_FALSE(entry->isEnabled());
  menu->hide();
  RunPosted();
  // The rectangle selected by a band.
  Drag(view, Pixel(view, 100, 100), Pixel(view, 1000, 1000));
  ASSERT_EQ(form->Graphic()->Q4_CountSelectedObjects(), 1);
  QApplication::clipboard()->clear();
  ChooseMenuEntry(form->MenuBar(), menu, entry);
  const QImage picture = QApplication::clipboard()->image();
  ASSERT_FALSE(picture.isNull()) << "nothing on the clipboard";
  EXPECT_EQ(picture.size(), QSize(form->Graphic()->PrintFrameResolution, form->Graphic()->PrintFrameResolution));
  EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::white));
}

// What the window adds to editing: the user palette applied to the selection, an object
// frame converted to the other kind, a language switch and a new page size that the
// position fields follow.
class GraphicWindowEditing : public GraphicWindowExport {
 protected:
  static QMenu* MenuOf(TMethGraphicWindow* AForm, const char* AName) {
    return AForm->MenuBar()->findChild<QMenu*>(QLatin1String(AName));
  }
  static QAction* EntryOf(TMethGraphicWindow* AForm, const char* AName) {
    return AForm->findChild<QAction*>(QLatin1String(AName));
  }
  static qint32 PlaceOf(TGClass_GraphicObjects* ATree, const TGClass_GraphicElementar* AElement) {
    for (qint32 i = 0; i < ATree->ElementCount(); ++i)
      if (ATree->Element(i) == AElement) return i;
    return -1;
  }
};

// The View menu's "User palette" shows the palette window; the colour chosen there goes to
// the rectangle selected on the page by "Apply to the selection", and the page shows it.
TEST_P(GraphicWindowEditing, TheUserPaletteFromTheViewMenuColoursTheSelectedRectangle) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the palette does not touch the database";
  TUndoRoom room;
  QTemporaryDir palettes;
  ASSERT_TRUE(palettes.isValid());
  RegWriteString(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("UserPalOpt"), QStringLiteral("Directory"),
                 palettes.path() + QStringLiteral("/"));
  InitUserPalettes();
  struct TFree {
    ~TFree() {
      FreeUserPalettes();
      SetPaletteChoiceKind(0);
      SelectedPaletteEntry() = 0;
    }
  } free;
  ASSERT_NE(ActiveUserPalette(), nullptr);
  ActiveUserPalette()->ColorPalette()->AddColor(QStringLiteral("Red"), 0x0000FF);
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  TGraphicEditorView* view = form->View();
  auto* rectangle = dynamic_cast<TGClass_DrawRectangle*>(form->Graphic()->GetGraphicObjects()->Element(0));
  ASSERT_NE(rectangle, nullptr);
  // A hatch of the brush styles, drawn in the sign colour.
  rectangle->SignOutLine()->Sign()->SignDefs()->MainSign1()->SetIndex(2);
  form->Graphic()->CalcAllDraw();
  const auto redPixels = [&] {
    const QImage shot = view->grab().toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) n += shot.pixelColor(x, y) == QColor(255, 0, 0);
    return n;
  };
  ASSERT_EQ(redPixels(), 0);
  Drag(view, Pixel(view, 100, 100), Pixel(view, 1000, 1000));
  ASSERT_EQ(form->Graphic()->Q4_CountSelectedObjects(), 1);
  QMenu* menu = MenuOf(form, "GraphicViewMenu");
  QAction* entry = EntryOf(form, "ActUserPalette");
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(entry, nullptr);
  ChooseMenuEntry(form->MenuBar(), menu, entry);
  TUserPaletteWindow* palette = form->PaletteWindow();
  ASSERT_TRUE(palette->isVisible());
  palette->KindBox->setFocus();
  Key(palette->KindBox, Qt::Key_End);
  ASSERT_EQ(palette->Entries->SgnStyle(), sbsUsrColor);
  ASSERT_TRUE(palette->Entries->UserSelectCell(1, 0));
  const qint32 steps = form->Graphic()->GetBackStepCount();
  ClickAsUser(palette->ApplyButton);
  RunPosted();
  EXPECT_EQ(form->Graphic()->GetBackStepCount(), steps + 1);
  // The rectangle's fill took the colour over: its hatch is red on the page.
  EXPECT_GT(redPixels(), 50);
  TGClass_SignColors* colors = rectangle->SignOutLine()->Sign()->Colors();
  EXPECT_TRUE(colors->SignColor() == 0x0000FF || colors->BackColor() == 0x0000FF);
  EXPECT_TRUE(colors->UserDefined());
  EXPECT_FALSE(SaveTestPicture(*palette, QStringLiteral("methods_graphic_window_user_palette")).isEmpty());
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_palette_applied")).isEmpty());
}

// The right button's "Convert object frame" makes the selected single-object frame a
// multi-object frame in the same place and drawing order, selected, with its node; with a
// rectangle selected the entry is not offered.
TEST_P(GraphicWindowEditing, TheRightButtonConvertsTheSelectedObjectFrame) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the conversion does not touch the database";
  TUndoRoom room;
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(1500, 2500)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGraphicEditorView* view = form->View();
  // The right button's menu at a page point, as the view opened it.
  const auto openMenu = [&](qint32 x, qint32 y) {
    QMenu* shown = nullptr;
    const QMetaObject::Connection c =
        QObject::connect(view, &TGraphicEditorView::ContextMenuShown, [&](QMenu* m) { shown = m; });
    const QPoint at = Pixel(view, x, y);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &e);
    QObject::disconnect(c);
    return shown;
  };
  graphic->SetSelectionToThis(graphic->GetGraphicObjects()->Element(0));
  QMenu* menu = openMenu(1600, 2600);
  ASSERT_NE(menu, nullptr);
  QAction* entry = menu->findChild<QAction*>(QStringLiteral("ActConvertFrame"));
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->isEnabled()) << "a rectangle is no frame";
  menu->close();
  RunPosted();
  ChooseTool(form, QLOT_SObjectFrame);
  Drag(view, Pixel(view, 300, 400), Pixel(view, 1100, 1600));
  auto* single = dynamic_cast<TGClass_SObjectFrame*>(graphic->Q4_SelectedElement);
  ASSERT_NE(single, nullptr);
  const TIntRect place = single->ExtR;
  const qint32 at = PlaceOf(graphic->GetGraphicObjects(), single);
  Key(view, Qt::Key_Escape);
  menu = openMenu(700, 1000);
  ASSERT_NE(menu, nullptr);
  entry = menu->findChild<QAction*>(QStringLiteral("ActConvertFrame"));
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  const QPoint item = menu->actionGeometry(entry).center();
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, QPointF(item), QPointF(menu->mapToGlobal(item)), Qt::LeftButton,
                  t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &e);
  }
  RunPosted();
  auto* multi = dynamic_cast<TGClass_MObjectFrame*>(graphic->Q4_SelectedElement);
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->GetBasic()->GetIdent(), QLOT_MObjectFrame);
  EXPECT_EQ(multi->ExtR, place);
  EXPECT_EQ(PlaceOf(graphic->GetGraphicObjects(), multi), at);
  EXPECT_TRUE(multi->TreeViewUI_HasConnection());
  EXPECT_TRUE(multi->TreeViewUI_NodeIsSelected());
  EXPECT_TRUE(graphic->BackSteps->TheSteps.back()->StepName.contains(ResStr(4003)));
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_converted_frame")).isEmpty());
}

// A language switch of the program reaches the open window: its menus, tools, title and the
// element tree's labels show the new language.
TEST_P(GraphicWindowEditing, ALanguageSwitchShowsTheWindowInTheNewLanguage) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the language does not touch the database";
  TUserLanguageScope english(gstr_english);
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  TGClass_GraphicElementar* rectangle = form->Graphic()->GetGraphicObjects()->Element(0);
  form->Graphic()->SetSelectionToThis(rectangle);
  RunPosted();
  QTreeWidgetItem* node = ItemOf(form->EditPanel()->PropertyTV, rectangle);
  ASSERT_NE(node, nullptr);
  const QString before = node->text(0);
  {
    TUserLanguageScope german(gstr_german);
    ActiveMethods().MethodsLanguageChanged();
    RunPosted();
    EXPECT_EQ(MenuOf(form, "GraphicToolsMenu")->title(), ResStr(20075));
    EXPECT_EQ(form->ToolAction(QLOT_Null)->text(), QStringLiteral("Auswählen"));
    EXPECT_TRUE(form->windowTitle().startsWith(ResStr(3606)));
    node = ItemOf(form->EditPanel()->PropertyTV, rectangle);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->text(0), before);
    EXPECT_TRUE(node->text(0).contains(ResStr(1004))) << node->text(0).toStdString();
    EXPECT_TRUE(form->StatusLabel()->text().contains(ResStr(1004))) << form->StatusLabel()->text().toStdString();
    EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_switched_to_german")).isEmpty());
  }
}

// A new page size from the page frame: the position fields show where the selected element
// stands on the new page.
TEST_P(GraphicWindowEditing, ANewPageSizeReportsTheSelectedElementsPosition) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the page does not touch the database";
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGClass_GraphicElementar* rectangle = graphic->GetGraphicObjects()->Element(0);
  TGClass_PageParams* params = graphic->GetGraphicPage()->GetPageParams();
  graphic->SetSelectionToThis(rectangle);
  RunPosted();
  auto* frame = ShowFrame<TGFRM_PageParams>(form, params);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(graphic->Q4_SelectedElement, rectangle);
  TQL_ObjPKoord& record = graphic->GetGraphicPage()->ObjPosPoint;
  record.ObjPointX1 = record.ObjPointY1 = -1;
  frame->rbt_AlignLandscape->click();
  RunPosted();
  ASSERT_GT(params->GetPageSizeX(), params->GetPageSizeY()) << "the page turned";
  EXPECT_EQ(record.ObjPointX1, rectangle->GetBasic()->XPos());
  EXPECT_EQ(record.ObjPointY1, rectangle->GetBasic()->YPos());
}

// A frame's change coded 203 (new element pictures, as a report's frames post for its table)
// has the element make its pictures anew before the page is laid out; other codes lay out
// only.
TEST_P(GraphicWindowEditing, AChangeCodedNewPicturesHasTheElementMakeThemAnew) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the frames do not touch the database";
  RegisterQuarloClassTable({{TGClass_PictureCountingRectangle::StaticClass(), QuarloNoForms, 61044}});
  TQuarloPtr<TGClass_Graphic> source = TGClass_Graphic::CreateRoot();
  source->SetIsLayout(true);
  auto* made = AddItemOf<TGClass_PictureCountingRectangle>(source->GetGraphicObjects());
  made->GetBasic()->SetIdentKind(QLOT_DrawRectangle);
  made->SetElementPosition(300, 400, 600, 500);
  TQuarloStream bytes;
  source->SaveQuarloClassToStream(bytes);
  TMethGraphicWindow* form = OpenWindow(bytes.Bytes());
  ASSERT_NE(form, nullptr);
  auto* rectangle = dynamic_cast<TGClass_PictureCountingRectangle*>(form->Graphic()->GetGraphicObjects()->Element(0));
  ASSERT_NE(rectangle, nullptr);
  form->Graphic()->SetSelectionToThis(rectangle);
  RunPosted();
  // What a frame of the element's part posts (the element's own class shows no frames here).
  TQuarloFrameHandler* handler = form->EditPanel()->FrameHandler();
  ASSERT_NE(handler, nullptr);
  const auto post = [&](qint32 ACode) {
    handler->FrameSenderClass = rectangle->GetBasic();
    PostQuarloMessage(handler->MsgHandler, handler->MsgIdent, PCM_ObjectChanged, ACode);
    RunPosted();
  };
  const int before = rectangle->Made;
  post(202);
  EXPECT_EQ(rectangle->Made, before) << "a layout alone";
  post(203);
  EXPECT_EQ(rectangle->Made, before + 1);
}

// A layout of an object frame at (200, 200), 1000 x 1000, holding a rectangle at (400, 400)
// and a line from (300, 300) to (600, 600), and a loose rectangle at (1600, 400); none fixed.
static QByteArray FrameWithMembersBytes() {
  TQuarloPtr<TGClass_Graphic> source = TGClass_Graphic::CreateRoot();
  source->SetIsLayout(true);
  TGClass_GraphicElementar* frame = source->SECTION_AddObjectFrame(1);
  if (!frame) return {};
  frame->SetBasicProperties(200, 200, 1000, 1000, 1);
  TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(frame);
  if (!members) return {};
  source->OBJECTS_AddRectangle(members, 400, 400, 300, 300, 1, nullptr);
  source->OBJECTS_AddLine(members, 300, 300, 300, 300, 1, nullptr);
  source->OBJECTS_AddRectangle(source->GetGraphicObjects(), 1600, 400, 300, 300, 1, nullptr);
  for (TGClass_GraphicElementar* e : TAllElements(source->GetGraphicObjects()).ToList()) e->RemoveStyle(gs_Fixed);
  source->SetObjectSortIDs();
  TQuarloStream s;
  source->SaveQuarloClassToStream(s);
  return s.Bytes();
}

// Keys typed into a widget, one event a character (digits only).
static void TypeDigits(QWidget* AWidget, const char* ADigits) {
  for (const char* c = ADigits; *c; ++c) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (*c - '0'), Qt::NoModifier, QString(QLatin1Char(*c)));
    QApplication::sendEvent(AWidget, &key);
  }
}

// The pen, chosen by its button, selects the member of a frame under the mouse and names it
// in the status line; a loose element under it and the empty page leave nothing selected.
TEST_P(GraphicWindowEditing, ThePenSelectsTheFramesMemberUnderTheMouseAndNothingElse) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the tools do not touch the database";
  TMethGraphicWindow* form = OpenWindow(FrameWithMembersBytes());
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGraphicEditorView* view = form->View();
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  ASSERT_EQ(tree->ElementCount(), 2);
  TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(tree->Element(0));
  ASSERT_NE(members, nullptr);
  ASSERT_EQ(members->ElementCount(), 2);
  // The rectangle, clicked away from the line (which runs from its corner through it).
  TGClass_GraphicElementar* member = members->Element(0);
  ChooseTool(form, QLOT_PenTool);
  ASSERT_EQ(view->Tool(), QLOT_PenTool);
  struct TCase {
    const char* What;
    QPoint At;
    TGClass_GraphicElementar* Selected;
  };
  for (const TCase& c : {TCase{"the member", QPoint(650, 450), member}, TCase{"the loose rectangle", QPoint(1750, 550), nullptr},
                         TCase{"the member again", QPoint(650, 450), member}, TCase{"the empty page", QPoint(1000, 2500), nullptr}}) {
    SCOPED_TRACE(c.What);
    Click(view, Pixel(view, c.At.x(), c.At.y()));
    RunPosted();
    EXPECT_EQ(graphic->Q4_SelectedElement, c.Selected);
    EXPECT_EQ(graphic->Q4_CountSelected, c.Selected ? 1 : 0);
    EXPECT_EQ(member->IsSelected(), c.Selected == member);
    EXPECT_FALSE(tree->Element(1)->IsSelected());
    const QString status = form->StatusLabel()->text();
    if (c.Selected) {
      EXPECT_TRUE(status.startsWith(member->GetObjName())) << status.toStdString();
      EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_graphic_window_pen_member")).isEmpty());
    } else {
      EXPECT_TRUE(status.startsWith(ResStr(1059))) << status.toStdString();
    }
  }
}

// A picture pasted by Ctrl+V is selected, and the status line names it (not "no object"),
// also after another element was selected before.
TEST_P(GraphicWindowEditing, APastedPictureIsNamedInTheStatusLine) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the clipboard does not touch the database";
  TUndoRoom room;
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 400)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGraphicEditorView* view = form->View();
  Click(view, Pixel(view, 450, 550));
  RunPosted();
  ASSERT_EQ(graphic->Q4_SelectedElement, graphic->GetGraphicObjects()->Element(0));
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "PNG"));
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), png);
  QGuiApplication::clipboard()->setMimeData(data);
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(view, &paste);
  RunPosted();
  ASSERT_EQ(graphic->GetGraphicObjects()->ElementCount(), 2) << "the picture was not pasted";
  TGClass_GraphicElementar* pasted = graphic->GetGraphicObjects()->Element(1);
  EXPECT_EQ(graphic->Q4_SelectedElement, pasted);
  EXPECT_TRUE(pasted->IsSelected());
  EXPECT_FALSE(graphic->GetGraphicObjects()->Element(0)->IsSelected());
  const QString status = form->StatusLabel()->text();
  EXPECT_FALSE(status.startsWith(ResStr(1059))) << status.toStdString();
  EXPECT_TRUE(status.startsWith(pasted->GetObjName())) << status.toStdString();
  QGuiApplication::clipboard()->clear();
}

// An end typed into the position frame of a line in a frame that the frame's box limits: the
// line stands at the box's edge, and the frame's field shows where it stands, not what was
// typed; an end inside the box is taken as typed.
TEST_P(GraphicWindowEditing, ThePositionFrameShowsWhereTheFrameKeptATypedLine) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the frames do not touch the database";
  TUndoRoom room;
  TMethGraphicWindow* form = OpenWindow(FrameWithMembersBytes());
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGraphicEditorView* view = form->View();
  TGClass_GraphicObjects* members = TGClass_GraphicObjects::MembersOf(graphic->GetGraphicObjects()->Element(0));
  ASSERT_NE(members, nullptr);
  TGClass_GraphicElementar* line = members->Element(1);
  ASSERT_TRUE(QuarloDynCast<TGClass_DrawLine>(line));
  const TIntRect box = graphic->GetGraphicObjects()->Element(0)->ExtR;
  // A click on the line inside the frame (away from the frame's border) selects it.
  Click(view, Pixel(view, 350, 350));
  RunPosted();
  ASSERT_EQ(graphic->Q4_SelectedElement, line);
  auto positionFrame = [&]() -> TGFRM_BasicRectPos* {
    for (TQ3PropertyFrame* f : form->EditPanel()->FrameHandler()->Frames())
      if (auto* p = qobject_cast<TGFRM_BasicRectPos*>(f)) return p;
    return nullptr;
  };
  struct TCase {
    const char* Typed;  // the end's X in cm
    qint32 Stands;      // where the line's end stands
  };
  for (const TCase& c : {TCase{"20", box.Right}, TCase{"9", 900}}) {
    SCOPED_TRACE(c.Typed);
    TGFRM_BasicRectPos* frame = positionFrame();
    ASSERT_NE(frame, nullptr) << "no position frame for the line";
    SetQuarloModalRunner([&](QDialog& d) {
      auto& dlg = static_cast<TGRF_BasicRectPos&>(d);
      dlg.REX2->selectAll();
      TypeDigits(dlg.REX2, c.Typed);
      return ClickOK(dlg);
    });
    // The user enters the end's X field: the rectangle dialog takes the value.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(frame->REX2, &in);
    RunPosted();
    SetQuarloModalRunner(nullptr);
    const TGClass_GraphicBasic* b = line->GetBasic();
    EXPECT_EQ(b->XPos() + b->XWide(), c.Stands) << "the line's end";
    frame = positionFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_DOUBLE_EQ(frame->REX2->Value(), c.Stands / 100.0) << "the field shows where the end stands";
    EXPECT_DOUBLE_EQ(frame->REX1->Value(), b->XPos() / 100.0);
  }
  EXPECT_FALSE(SaveTestPicture(*positionFrame(), QStringLiteral("methods_graphic_window_position_of_kept_line")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, GraphicWindowEditing, QUARLO_NAVIGATION_SERVERS);

INSTANTIATE_TEST_SUITE_P(Servers, GraphicWindowExport, QUARLO_NAVIGATION_SERVERS);

INSTANTIATE_TEST_SUITE_P(Servers, GraphicWindowTools, QUARLO_NAVIGATION_SERVERS);

// A portal link on the shown page: a plain click in a layout edits as before; with Alt and
// Ctrl held it is followed, its outside address opened in the desktop's browser, which sends
// its request to the test server on 127.0.0.1.
TEST_P(GraphicWindow, APortalLinkOnThePageIsFollowedWithAltAndCtrl) {
  static const QList<TQuarloClassRow> rows{{TGClass_LinkedTestElement::StaticClass(), QuarloNoForms, 61273}};
  RegisterQuarloClassTable(rows);
  TLocalHttpPeer peer([](const TPeerRequest&) { return HttpReply(200, "<html>report</html>"); });
  TGClass_LinkedTestElement::Link = peer.Url(QStringLiteral("/reports/site?object=17"));
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(300, 300)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
  auto* linked = AddItemOf<TGClass_LinkedTestElement>(graphic->GetGraphicObjects());
  linked->SetElementPosition(1200, 1200, 500, 400);
  RunPosted();
  TBrowsingDialogs browser;
  TGraphicEditorView* view = form->View();
  ASSERT_NE(view, nullptr);
  const auto click = [&](Qt::KeyboardModifiers AModifiers) {
    const QPoint at = Pixel(view, 1400, 1400);
    for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                        std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
      QMouseEvent e(type, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton, buttons, AModifiers);
      QApplication::sendEvent(view, &e);
    }
    RunPosted();
  };
  click(Qt::NoModifier);
  EXPECT_TRUE(browser.Urls.isEmpty()) << "a plain click in a layout follows no link";
  click(Qt::AltModifier | Qt::ControlModifier);
  ASSERT_EQ(browser.Urls.size(), 1);
  EXPECT_EQ(browser.Urls[0], QUrl(TGClass_LinkedTestElement::Link));
  ASSERT_EQ(peer.Requests.size(), 1);
  EXPECT_EQ(peer.Requests[0].Target, QByteArray("/reports/site?object=17"));
  // A link that is no outside address opens nothing.
  TGClass_LinkedTestElement::Link = QStringLiteral("file:///etc/passwd");
  click(Qt::AltModifier | Qt::ControlModifier);
  EXPECT_EQ(browser.Urls.size(), 1);
  // A portal request runs on the shown document, through no browser and without a box.
  TGClass_LinkedTestElement::Link = QStringLiteral("/GetPortalPage?LAYOUT=Other&PageNumber=1");
  click(Qt::AltModifier | Qt::ControlModifier);
  EXPECT_EQ(browser.Urls.size(), 1);
  EXPECT_TRUE(browser.Asked.isEmpty()) << (browser.Asked.isEmpty() ? std::string() : browser.Asked[0].Text.toStdString());
  EXPECT_EQ(peer.Requests.size(), 1);
  SetQuarloDialogs(FDialogs.get());
}

INSTANTIATE_TEST_SUITE_P(Servers, GraphicWindow, QUARLO_NAVIGATION_SERVERS);
}  // namespace

// The section tool from its button in the window: a layer of each of two columns picked by
// clicks, the double click joins them. Equal signs with the setting on make the area at
// once; with the setting off the fill dialog opens on the prepared fill, a change made in it
// through its control and its OK button make the area with that fill, and its Cancel makes
// no area and no undo step.
TEST_P(GraphicWindowTools, TheSectionToolOffersTheFillDialogUnlessTheEqualFillJoinsByItself) {
  if (GetParam() != TTestServer::SQLite) GTEST_SKIP() << "the tools do not touch the database";
  TUndoRoom room;
  RegisterQuarloClassTable({{TGClass_SectionTestLog::StaticClass(), QuarloNoForms, 61045}});
  RegisterMethodsForms();
  TMethGraphicWindow* form = OpenWindowWithRectangles({QPoint(1500, 2500)});
  ASSERT_NE(form, nullptr);
  TGClass_Graphic* graphic = form->Graphic();
  TGraphicEditorView* view = form->View();
  TGClass_GraphicObjects* tree = graphic->GetGraphicObjects();
  for (const qint32 left : {300, 1300}) {
    auto* group = AddItemOf<TGClass_GraphicGroup>(tree);
    group->GetBasic()->SetIdentKind(QLOT_GraphicGroup);
    group->SetElementPosition(left, 1000, 400, 1000);
    auto* log = AddItemOf<TGClass_SectionTestLog>(group->GetGroupObjects());
    log->GetBasic()->SetIdentKind(QLOT_DrawLog);
    log->SetElementPosition(left, 1000, 400, 1000);
  }
  graphic->CalcAllDraw(nullptr, false);
  const auto join = [&] {
    ChooseTool(form, QLOT_SectionTool);
    Click(view, Pixel(view, 500, 1250));
    Click(view, Pixel(view, 1500, 1250));
    DoubleClick(view, Pixel(view, 1500, 1250));
  };
  const auto write = [](bool AOn) {
    RegWriteInteger(QStringLiteral("ChildWindows\\GRFMAIN"), QStringLiteral("SectionTool"), QStringLiteral("AutoFillSign"),
                    AOn ? 1 : 0);
  };
  int opened = 0;
  bool confirm = true;
  SetQuarloModalRunner([&](QDialog& d) {
    ++opened;
    auto* dlg = qobject_cast<TDlg_TGProp*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return int(QDialog::Rejected);
    d.show();
    RunPosted();
    EXPECT_EQ(d.windowTitle(), ResStr(32130));
    TGFRM_MergedSign* sign = nullptr;
    for (TQ3PropertyFrame* f : dlg->ClassEditPanel->FrameHandler()->Frames())
      if (auto* m = qobject_cast<TGFRM_MergedSign*>(f)) sign = m;
    EXPECT_NE(sign, nullptr) << "the fill sign is not shown";
    if (sign) {
      EXPECT_EQ(sign->MergedSign()->MainSign(1)->Index(), 12) << "not the prepared fill";
      EXPECT_TRUE(sign->RBVector->isChecked());
      EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("methods_graphic_window_section_area_fill_dialog")).isEmpty());
      ClickAsUser(sign->RBRaster);
      RunPosted();
    }
    return confirm ? PressOK(d, dlg->ButtonOK) : PressCancel(d, dlg->ButtonCancel);
  });
  // Equal signs, the setting on: no dialog, the area with the common fill.
  write(true);
  qint32 elements = tree->ElementCount();
  join();
  EXPECT_EQ(opened, 0);
  ASSERT_EQ(tree->ElementCount(), elements + 1);
  auto* area = dynamic_cast<TGClass_DrawPolyLine*>(tree->Element(tree->ElementCount() - 1));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->SignOutLine()->Sign()->SignDefs()->SignType(), FTQL_Vector);
  EXPECT_EQ(area->SignOutLine()->Sign()->SignDefs()->MainSign(1)->Index(), 12);
  // The setting off: the dialog, the raster chosen in it, OK.
  write(false);
  elements = tree->ElementCount();
  join();
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(tree->ElementCount(), elements + 1);
  area = dynamic_cast<TGClass_DrawPolyLine*>(tree->Element(tree->ElementCount() - 1));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->SignOutLine()->Sign()->SignDefs()->SignType(), FTQL_Brush) << "not the dialog's fill";
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 0);
  // Cancel: no area, no undo step, the picked layers forgotten.
  confirm = false;
  elements = tree->ElementCount();
  const qint32 steps = graphic->GetBackStepCount();
  join();
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(tree->ElementCount(), elements);
  EXPECT_EQ(graphic->GetBackStepCount(), steps);
  EXPECT_EQ(graphic->SectionTool->SectionToolItems.Count(), 0);
  EXPECT_EQ(view->Tool(), QLOT_SectionTool);
  SetQuarloModalRunner(nullptr);
  SetSectionAreaFillDialog({});
}
