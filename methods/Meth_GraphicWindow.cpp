#include "methods/Meth_GraphicWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_MultiSelected.h"
#include "graphics/documents/TG_PortalLinkOpen.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/pages/TG_Layers.h"
#include "graphics/pages/TG_LinkMapItems.h"
#include "graphics/pages/TG_PaperSizes.h"
#include "graphics/pages/TG_PortalData.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "frames/elements/FRM_BasicRectPos.h"
#include "frames/elements/FRM_LayerFrames.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "gui/graphics/TG_UserPaletteWindow.h"
#include "graphics/documents/TG_FrameDataNode.h"
#include "graphics/documents/TG_GraphicEditTools.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "methods/Meth_ProjectAddObjects.h"
#include "ui/Quarlo.Controls.h"
#include <QDropEvent>
#include <QMimeData>
#include "methods/Tool_CrossSection_Host.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "ui/Dlg_Properties.h"
#include "ui/Q3BFrame.h"
#include "ui/QuarloConnect.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.TreeWidth.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloGuardedCalls.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 MSG_GraphicPrintingAndEditing = 3606;
// The tree's width at the start and its least width beside a wide frame (its labels scroll
// then), the page's least width beside the frames, the frame area's least width.
constexpr int kStartTreeWidth = 230, kMinTreeWidth = 160, kMinPageWidth = 320, kMinFrameWidth = 260;
// The codes of the frames that change the document as a whole (frames/pages, gui/graphics,
// frames/elements): the section's, the site plan's and the legend's break-up, the layer
// frame's order and zoom, the page frame's new size, locking, the anchors of a multiple
// selection.
constexpr quint16 PCC_SectionBreakUp = 229, PCC_SitePlanBreakUp = 242, PCC_LayerForward = 258,
                  PCC_LayerBackward = 259, PCC_Group = 260, PCC_Ungroup = 261, PCC_Merge = 262,
                  PCC_NewPageSize = 263, PCC_Lock = 264, PCC_Unlock = 265,
                  PCC_LegendBreakUp = 266, PCC_ZoomToLayer = 267, PCC_Anchors = 268,
                  PCC_NoRecalculation = 293;
// The picture draw options' buttons: the picture fitted to the page, or to the portal's page
// resolution (one image pixel per portal pixel).
constexpr quint16 PCC_PictureFitPage = 214, PCC_PictureFitPortal = 215;
// A frame's change of what an element's pictures are made from (a report's table, a log's
// layers): the element makes them anew.
constexpr qint64 PCC_ElementPictures = 203;
constexpr quint16 QX_Anchors = 8678;
// The tool bar's and the menus' texts.
constexpr quint16 QX_ToolSelect = 20070, QX_ToolPolyEdit = 20071, QX_ToolPen = 20072, QX_ToolSection = 20073,
                  QX_WholePage = 20074, QX_ToolsMenu = 20075, QX_ViewMenu = 20076, QX_ZoomIn = 1382,
                  QX_ExportMenu = 20078, QX_ExportGraphic = 1410, QX_SystemPrintFrame = 20079;
// The tools with a behaviour of their own, their icons and texts; then the kinds of element
// the page creates by a drag, whose icons and texts are the elements' own.
struct TToolEntry {
  quint16 Tool;
  int Image;
  quint16 Caption;
};
constexpr TToolEntry kEditTools[] = {{QLOT_Null, PR_Zeiger, QX_ToolSelect},
                                     {QLOT_PenTool, PR_Selector, QX_ToolPen},
                                     {QLOT_ZoomIn, PR_ZoomIn, QX_ZoomIn},
                                     {QLOT_PolyEdit, PR_EditPolyLine, QX_ToolPolyEdit},
                                     {QLOT_SectionTool, PR_CrossSection, QX_ToolSection}};
constexpr quint16 kCreationTools[] = {
    QLOT_DrawRectangle, QLOT_DrawEllipse, QLOT_DrawCircle, QLOT_DrawLine, QLOT_DrawPolyLine, QLOT_DrawText,
    QLOT_DrawPicture, QLOT_DrawSymbol, QLOT_SObjectFrame, QLOT_MObjectFrame, QLOT_DrawLog, QLOT_DrawWell,
    QLOT_DrawDepthScale, QLOT_DrawGWater, QLOT_DrawSamples, QLOT_DrawSymbolLog, QLOT_DrawDataSequence,
    QLOT_DrawVarText, QLOT_DrawVarPicture, QLOT_DrawQXChart, QLOT_DrawReport, QLOT_DrawGraphicLegend};

QIcon ToolIcon(int AImage) { return PropertyImages ? PropertyImages->Icon(AImage) : QIcon(); }

// An element of the kind, outside any document, to ask for its name and icon; nullptr when
// the program has no class for it.
TQuarloPtr<TGClass_GraphicElementar> SampleElement(quint16 AKind) {
  TG_QuarloClass cls = CreatableElementClass(AKind);
  if (!cls) return nullptr;
  return QuarloPtrCast<TGClass_GraphicElementar>(cls->CreateRoot());
}
// The numbers with which the shown frames hear what the page changed: an element's position,
// a fitted scale, a log's documents drawn anew, a section's and a site plan's size, the site
// plan scale the layout gave its quick-view selector.
constexpr int FrameRefreshPosition = 1, FrameRefreshScale = 2, FrameRefreshDocumentsDrawn = 7,
              FrameRefreshSectionSize = 8, FrameRefreshSitePlanSize = 9, FrameRefreshSelectorScale = 10;

// The element an object belongs to (itself when it is one).
TGClass_GraphicElementar* ElementOf(TG_Quarlo* AObject) {
  if (auto* e = QuarloDynCast<TGClass_GraphicElementar>(AObject)) return e;
  return AObject ? QuarloDynCast<TGClass_GraphicElementar>(AObject->GetParentGraphicElementar()) : nullptr;
}

template <class T>
T* OwnerOf(TG_Quarlo* AObject) {
  for (TG_Quarlo* q = AObject; q; q = q->ParentQuarlo)
    if (auto* t = QuarloDynCast<T>(q)) return t;
  return nullptr;
}

// What a section's frames change: the elevation options and the section's own settings
// (scales, positions, scene widths and offsets, an object's shift of a scene) lay the
// columns out anew; loaded scenes and the scenes an object shows build its columns again;
// a scene's drawing settings go into the elements drawn for it.
constexpr qint32 SEC_ElevationOptions = 225, SEC_ScenesLoaded = 226, SEC_SceneUse = 227, SEC_Changed = 228;

void SectionFrameChanged(TGClass_Section& ASection, TG_Quarlo* ASender, qint32 ACode, TDeviceContext* ACalcDC) {
  switch (ACode) {
    case SEC_ElevationOptions:
    case SEC_Changed: ASection.SectionObjectsChanged(socfl_RecalcAllObjects); break;
    case SEC_ScenesLoaded: ASection.SectionObjectsChanged(socfl_ScenesLoaded); break;
    case SEC_SceneUse: ASection.SectionObjectsChanged(socfl_SceneObjectsChanged); break;
    default: ASection.SectionPropChange(ASender, ACode, ACalcDC);
  }
}

// What a working site plan's frames change: loaded scenes, the offset of the map frame or of
// a scene, a scene's visibility and the label options rebuild the plan as far as the change
// reaches; a drawing setting inside one of its scenes goes into the elements drawn for it.
constexpr qint32 SPC_ScenesLoaded = 238, SPC_FrameOffset = 239, SPC_SceneOffset = 240, SPC_SceneVisible = 241,
                 SPC_Labels = 243;

void SitePlanFrameChanged(TGClass_SitePlan& APlan, TG_Quarlo* ASender, qint32 ACode) {
  if (!APlan.WorkStarted) return;
  switch (ACode) {
    case SPC_ScenesLoaded: APlan.CheckSitePlanObjects(sitecfl_SceneAddDelete); break;
    case SPC_FrameOffset: APlan.CheckSitePlanPositions(sitecfl_OffsetFrame); break;
    case SPC_SceneOffset: APlan.CheckSitePlanPositions(sitecfl_OffsetObjects); break;
    case SPC_SceneVisible: APlan.CheckSitePlanObjects(sitecfl_SceneVisibleFlag); break;
    case SPC_Labels: APlan.CheckSitePlanObjects(sitecfl_CalculationOptions); break;
    default:
      if (ACode >= 201 && ACode <= 213 && OwnerOf<TGClass_SitePlanScene>(ASender))
        APlan.CheckSitePlanObjectsProperties();
  }
}

// The link the document's site-plan operations know a plan by: the master plan's, or the
// one of the sub-plan at the same place in the document's list; nullptr for none.
IQuarloSitePlan* SitePlanLinkOf(TGClass_Graphic& AGraphic, TGClass_SitePlan* APlan) {
  if (!APlan) return nullptr;
  AGraphic.SITEPLAN_ConnectPlans();
  if (APlan == AGraphic.GetMasterSitePlan()) return AGraphic.MasterPlan;
  if (TGClass_Siteplans* plans = AGraphic.GetSubSiteplans()) {
    qsizetype at = 0;
    for (TGClass_SitePlan* p : ItemsOf<TGClass_SitePlan>(plans)) {
      if (p == APlan) return at < AGraphic.SubPlanList.size() ? AGraphic.SubPlanList.at(at) : nullptr;
      ++at;
    }
  }
  return nullptr;
}
}  // namespace

TMethGraphicWindow::TMethGraphicWindow(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethGraphicWindow"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(2);
  FSplitter = new QSplitter(Qt::Horizontal, this);
  FEditPanel = new TQuarloClassEditPanel(FSplitter);
  FEditPanel->SetClassTreeVisible(true);
  FSplitter->addWidget(FEditPanel);
  // A node opened deeper widens the tree for its labels (its children are there by now).
  QuarloConnect(FEditPanel->PropertyTV, &QTreeWidget::itemExpanded, this, [this] { FitPanes(); });
  BuildTools();
  top->addWidget(FSplitter, 1);
  FStatus = new QLabel(this);
  FStatus->setObjectName(QStringLiteral("LBStatus"));
  FStatus->setContentsMargins(4, 0, 4, 2);
  top->addWidget(FStatus);
  resize(1000, 640);
}

TMethGraphicWindow::~TMethGraphicWindow() { DoneMethodForm(); }

void TMethGraphicWindow::InitMethodForm() {
  // The window takes the whole form container.
  MPositionType = MPS_All;
  // Each element's parts stand below it: only the nodes the user opens are expanded.
  FEditPanel->InitLink(this, QuarloPropertyChangeMessage(), false);
}

void TMethGraphicWindow::DoneMethodForm() {
  // The tools, the frames and the view refer to the graphic: they go first.
  FSectionHost.reset();
  if (FPalette) FPalette->SetGraphic(nullptr);
  ForgetMultipleSelectionNode();
  if (FEditPanel) FEditPanel->ClearClassConnection();
  delete FView;
  FView = nullptr;
  FFollowed = nullptr;
  FGraphic.reset();
}

void TMethGraphicWindow::InitLanguageCaptions() {
  const QString caption = ResStr(MSG_GraphicPrintingAndEditing);
  setWindowTitle(FDocumentName.isEmpty() ? caption : caption + QStringLiteral(": ") + FDocumentName);
  ToolCaptions();
}

QList<quint16> TMethGraphicWindow::Tools() {
  QList<quint16> tools;
  for (const TToolEntry& e : kEditTools) tools << e.Tool;
  for (const quint16 kind : kCreationTools) tools << kind;
  return tools;
}

QAction* TMethGraphicWindow::ToolAction(quint16 ATool) const {
  if (!FToolGroup) return nullptr;
  for (QAction* a : FToolGroup->actions())
    if (a->data().toUInt() == ATool) return a;
  return nullptr;
}

void TMethGraphicWindow::BuildTools() {
  FMenuBar = new QMenuBar(this);
  FMenuBar->setObjectName(QStringLiteral("GraphicMenuBar"));
  FMenuBar->setNativeMenuBar(false);
  FToolMenu = FMenuBar->addMenu(QString());
  FToolMenu->setObjectName(QStringLiteral("GraphicToolsMenu"));
  FViewMenu = FMenuBar->addMenu(QString());
  FViewMenu->setObjectName(QStringLiteral("GraphicViewMenu"));
  FExportMenu = FMenuBar->addMenu(QString());
  FExportMenu->setObjectName(QStringLiteral("GraphicExportMenu"));
  FExportGraphic = FExportMenu->addAction(ToolIcon(PR_Save), QString());
  FExportGraphic->setObjectName(QStringLiteral("ActExportGraphic"));
  QuarloConnect(FExportGraphic, &QAction::triggered, this, [this] { ExportShownGraphic(); });
  FSystemPrintFrame = FExportMenu->addAction(QString());
  FSystemPrintFrame->setObjectName(QStringLiteral("ActSystemPrintFrame"));
  QuarloConnect(FSystemPrintFrame, &QAction::triggered, this, [this] { CopySystemPrintFrame(); });
  // The system print frame is made of a selected rectangle.
  QuarloConnect(FExportMenu, &QMenu::aboutToShow, this, [this] {
    FSystemPrintFrame->setEnabled(FGraphic && FGraphic->Q4_SelectedElementHasType(QLOT_DrawRectangle));
  });
  FToolBar = new QToolBar(this);
  FToolBar->setObjectName(QStringLiteral("GraphicToolBar"));
  FToolBar->setIconSize(QSize(16, 16));
  FToolGroup = new QActionGroup(this);
  FToolGroup->setExclusive(true);
  const auto add = [this](quint16 ATool, const QIcon& AIcon) {
    auto* a = new QAction(AIcon, QString(), FToolGroup);
    a->setObjectName(QStringLiteral("ActTool%1").arg(ATool));
    a->setCheckable(true);
    a->setData(uint(ATool));
    QuarloConnect(a, &QAction::triggered, this, [this, ATool] {
      if (FView) FView->SetTool(ATool);
    });
    FToolBar->addAction(a);
    FToolMenu->addAction(a);
  };
  for (const TToolEntry& e : kEditTools) add(e.Tool, ToolIcon(e.Image));
  FToolBar->addSeparator();
  FToolMenu->addSeparator();
  for (const quint16 kind : kCreationTools) {
    TQuarloPtr<TGClass_GraphicElementar> sample = SampleElement(kind);
    if (sample) add(kind, ToolIcon(sample->ClassImageIndex()));
  }
  ToolAction(QLOT_Null)->setChecked(true);
  FToolBar->addSeparator();
  FWholePage = new QAction(ToolIcon(PR_ZoomToPage), QString(), this);
  FWholePage->setObjectName(QStringLiteral("ActWholePage"));
  QuarloConnect(FWholePage, &QAction::triggered, this, [this] {
    if (FView) FView->SetZoomRect(TIntRect{});
  });
  FToolBar->addAction(FWholePage);
  FViewMenu->addAction(FWholePage);
  BuildDialogMenus();
  BuildEditingAdditions();
  auto* top = qobject_cast<QVBoxLayout*>(layout());
  top->addWidget(FMenuBar);
  top->addWidget(FToolBar);
}

void TMethGraphicWindow::ToolCaptions() {
  if (!FToolGroup) return;
  FToolMenu->setTitle(ResStr(QX_ToolsMenu));
  FViewMenu->setTitle(ResStr(QX_ViewMenu));
  FExportMenu->setTitle(ResStr(QX_ExportMenu));
  FExportGraphic->setText(ResStr(QX_ExportGraphic));
  FSystemPrintFrame->setText(ResStr(QX_SystemPrintFrame));
  for (const TToolEntry& e : kEditTools)
    if (QAction* a = ToolAction(e.Tool)) a->setText(ResStr(e.Caption));
  for (const quint16 kind : kCreationTools)
    if (QAction* a = ToolAction(kind))
      if (TQuarloPtr<TGClass_GraphicElementar> sample = SampleElement(kind))
        // (A polyline's own name counts its points.)
        a->setText(kind == QLOT_DrawPolyLine ? sample->GetUserClassName() : sample->GetObjName());
  for (QAction* a : FToolGroup->actions()) a->setToolTip(a->text());
  FWholePage->setText(ResStr(QX_WholePage));
  FWholePage->setToolTip(FWholePage->text());
  DialogCaptions();
  EditingAdditionCaptions();
}

void TMethGraphicWindow::ShowNewElement() {
  // (A click that drew nothing removed the new element again: nothing is selected then.)
  if (!FGraphic || !FEditPanel || FDialogElement) return;
  TGClass_GraphicElementar* e = FGraphic->Q4_SelectedElement;
  if (e && !e->TreeViewUI_HasConnection()) {
    // The list the element went into shows its nodes anew; a group's list that the tree does
    // not show yet opens below its group.
    TG_Quarlo* list = e->ParentQuarlo;
    TG_Quarlo* owner = list ? list->ParentQuarlo : nullptr;
    if (list && list->TreeViewUI_HasConnection()) {
      if (list->TreeViewUI_NodeIsExpanded()) list->TreeViewUI_RefreshChildNodes(true);
      else list->TreeViewUI_ExpandNode(false);
    } else if (owner && owner->TreeViewUI_HasConnection()) {
      owner->TreeViewUI_ExpandNode(false);
      if (list && list->TreeViewUI_HasConnection() && !e->TreeViewUI_HasConnection()) list->TreeViewUI_ExpandNode(false);
    }
  }
  FFollowed = nullptr;
  FollowSelection();
}

bool TMethGraphicWindow::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  TGClass_DocumentItem* shown = nullptr;
  TGClass_Database* db = nullptr;
  if (!node || !node->ADCCanOpenInDocumentMethod(CWT_GrfMain, shown, db) || shown->ADC_ID() <= 0) return false;
  // The document is read afresh, so that the node's item keeps what it had.
  TQuarloPtr<TGClass_DocumentItem> document = db->DOCUMENTS_ReadDocumentItem(shown->ADC_ID());
  if (!document) return false;
  TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
  try {
    db->DOCUMENTS_ReadDocumentData(*document, true);
    if (!document->ADC_DATA || document->ADC_DATA->Size() == 0) throw EQuarloError::CreateRes(2886);
    document->ADC_DATA->SetPosition(0);
    graphic->LoadQuarloClassFromStream(*document->ADC_DATA);
    graphic->CALC_Initialization();
  } catch (const std::exception& e) {
    ReRaiseWithDetailRes(e, 2, QX_GraphicUnableToOpen, {document->ADC_NAME()}, EC_IOError);
  }
  DoneMethodForm();
  FGraphic = std::move(graphic);
  FDatabaseName = db->DatabaseName();
  FDocumentID = document->ADC_ID();
  FDocumentName = document->ADC_NAME();
  // Edits of the window can be undone.
  FGraphic->PrepareBackFunction();
  FView = new TGraphicEditorView(FGraphic.get(), FSplitter);
  FView->setObjectName(QStringLiteral("GraphicView"));
  FView->installEventFilter(this);
  FSplitter->addWidget(FView);
  // The tool chosen in the view (Escape goes back to selecting) shows in the tool bar; a
  // polyline finished there gets its node like any new element.
  ToolAction(QLOT_Null)->setChecked(true);
  QuarloConnect(FView, &TGraphicEditorView::ToolChanged, this, [this](quint16 ATool) {
    if (QAction* a = ToolAction(ATool)) a->setChecked(true);
  });
  QuarloConnect(FView, &TGraphicEditorView::PolyLineFinished, this, [this] { ShowNewElement(); });
  ConnectEditingAdditions();
  FSplitter->setStretchFactor(1, 1);
  // The tree and the frames beside it start with a little over half, the page the rest;
  // once the first frame shows they take what the frame and the labels need.
  FSplitter->setSizes({600, 400});
  ApplyPropertyAlign();
  QuarloConnect(FView, &TGraphicEditorView::StatusTextChanged, FStatus, &QLabel::setText);
  QuarloConnect(FView, &TGraphicEditorView::GraphicMessage, this, &TMethGraphicWindow::GraphicMessage);
  // Undo, redo, delete, paste and clone free elements or replace the document's objects:
  // the tree and the frames let go of the old ones first and show the new ones after.
  QuarloConnect(FView, &TGraphicEditorView::ElementsReplacing, this, [this] {
    FFollowed = nullptr;
    ForgetMultipleSelectionNode();
    FEditPanel->ClearClassConnection();
  });
  QuarloConnect(FView, &TGraphicEditorView::ElementsReplaced, this, [this] {
    FEditPanel->InitClassConnection(FGraphic.get());
    FEditPanel->CheckExpandNode(nullptr);
    FollowSelection();
    // A new element among them (a converted frame) becomes the tree's node once the tree
    // stands again.
    QuarloInvokeMethod(this, [this] {
      FFollowed = nullptr;
      FollowSelection();
    }, Qt::QueuedConnection);
  });
  FSectionHost = std::make_unique<TCrossSectionToolHost>(FGraphic.get(), this);
  FEditPanel->InitClassConnection(FGraphic.get());
  FEditPanel->SetPropertyPanelWidth(kStartTreeWidth);
  FEditPanel->CheckExpandNode(nullptr);
  FStatus->clear();
  InitLanguageCaptions();
  return true;
}

void TMethGraphicWindow::FitPanes() {
  if (!FEditPanel || !FView || FSplitter->count() < 2) return;
  // (The tree and frames stand left or right of the page.)
  const int panelAt = FSplitter->indexOf(FEditPanel) == 1 ? 1 : 0;
  QList<int> outer = FSplitter->sizes();
  const QList<int> inner = FEditPanel->Splitter->sizes();
  if (outer.size() < 2 || inner.size() < 2) return;
  if (panelAt == 1) std::swap(outer[0], outer[1]);
  const int total = outer[0] + outer[1];
  if (total <= 0) return;
  // The frame is where the user works: the frame area takes the widest frame shown whole.
  // The tree takes what its open labels need beside it, as far as the page keeps its least
  // width; beyond that the tree scrolls its labels. The page takes what is left. Neither the
  // tree's side nor the page shrinks below what the user gave it.
  const int treeNeeded = std::max(kStartTreeWidth, TreeLabelsWidth(FEditPanel->PropertyTV, true));
  TQuarloScrollBox* box = FEditPanel->FrameBox;
  const int frameNeeded = std::max(kMinFrameWidth, box->Content()->minimumWidth() +
                                                       box->verticalScrollBar()->sizeHint().width() +
                                                       2 * box->frameWidth());
  const int handles = FEditPanel->Splitter->handleWidth() + 2;
  const int leftMost = std::max(0, total - kMinPageWidth);
  const int left = std::max(outer[0], std::min(leftMost, treeNeeded + frameNeeded + handles));
  // Within that side the frame first (the tree keeps its least width), the tree the rest.
  const int frame = std::max(1, std::min(frameNeeded, left - kMinTreeWidth - handles));
  const int tree = std::max(1, left - frame - handles);
  if (left != outer[0])
    FSplitter->setSizes(panelAt == 0 ? QList<int>{left, total - left} : QList<int>{total - left, left});
  if (tree != inner[0] || frame != inner[1]) FEditPanel->Splitter->setSizes({tree, frame});
}

bool TMethGraphicWindow::ADCUsedInMethod(const QString& DatabaseName, qint32 DocumentID) {
  return FGraphic && DocumentID == FDocumentID && DatabaseName.compare(FDatabaseName, Qt::CaseInsensitive) == 0;
}

void TMethGraphicWindow::RefreshFrames(std::initializer_list<int> AParams) {
  if (!FEditPanel || FDialogElement) return;
  TQuarloFrameHandler* handler = FEditPanel->FrameHandler();
  if (!handler) return;
  for (const int param : AParams) handler->RefreshPropertyFrameData(param);
}

void TMethGraphicWindow::GraphicMessage(quint32 ACode, qint32 AValue) {
  if (ACode == gmc_ElementInserted) {
    ShowNewElement();
  } else if (ACode == gmc_Selection || ACode == gmc_SelectionRefresh) {
    FollowSelection();
  }
  if (ACode == gmc_ElementsMoved) {
    // Elements dragged or scaled on the page: the position frame shows where they are now; a
    // scale fitted to the new size, a log's documents drawn anew and a section's or site
    // plan's new size show in their frames too.
    if (AValue == 1)
      RefreshFrames({FrameRefreshPosition, FrameRefreshScale, FrameRefreshDocumentsDrawn, FrameRefreshSectionSize,
                     FrameRefreshSitePlanSize});
    // What else the layout changed beside the frames' edits: a section's size (8), a site
    // plan's (9), the site plan scale it gave its quick-view selector (10).
    if (AValue == FrameRefreshSectionSize || AValue == FrameRefreshSitePlanSize || AValue == FrameRefreshSelectorScale)
      RefreshFrames({AValue});
  }
  if (ACode == gmc_PortalLink) FollowPortalLink();
  // A double click on an element opens its properties once the click's own work is done.
  if (ACode == gmc_DblClick)
    QuarloInvokeMethod(this, [this] { OpenElementProperties(); }, Qt::QueuedConnection);
}

void TMethGraphicWindow::FollowPortalLink() {
  TGClass_LinkMapItem* item = FGraphic ? FGraphic->LinkMapItems->FoundedItem : nullptr;
  if (!item) return;
  TQO_LinkJumpItem jump;
  FGraphic->PORTAL_ClientPrepareRequest(item, jump);
  if (jump.LinkType == glinkt_GoToURL) {
    PORTAL_ClientOpenURL(jump);
    return;
  }
  try {
    FGraphic->PORTAL_ClientExecuteRequest(jump.RequestParams);
  } catch (const EQuarloError& e) {
    ShowMessageText(e.Message(), QString(), mtError);
  }
  if (FView) FView->update();
}

bool TMethGraphicWindow::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FView && AEvent->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(AEvent)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && OpenElementProperties()) return true;
  }
  return TQuarloMethodForm::eventFilter(AWatched, AEvent);
}

void TMethGraphicWindow::ReleaseTree() {
  FFollowed = nullptr;
  ForgetMultipleSelectionNode();
  if (FEditPanel) FEditPanel->ClearClassConnection();
}

void TMethGraphicWindow::ForgetMultipleSelectionNode() {
  // The tree's items go with the tree; the selection's objects are not among the document's
  // children, so they forget their nodes here.
  FShownSelection.clear();
  if (FGraphic && FGraphic->Q4_MultiSelected) FGraphic->Q4_MultiSelected->TreeViewUI_ClearConnection();
}

void TMethGraphicWindow::ShowMultipleSelection() {
  if (!FGraphic || !FEditPanel || FDialogElement || !FGraphic->Q4_MultiSelected) return;
  TGClass_MultiSelectedObjects* multi = FGraphic->Q4_MultiSelected.get();
  const QList<TGClass_GraphicElementar*> selected = FGraphic->Q4_CountSelected > 1 ? multi->SelectedObjects
                                                                                     : QList<TGClass_GraphicElementar*>{};
  // (Compared element by element: two empty lists are not handed to a comparison of memory.)
  const bool same = selected.size() == FShownSelection.size() &&
                    std::equal(selected.cbegin(), selected.cend(), FShownSelection.cbegin());
  if (same && multi->TreeViewUI_HasConnection() == !selected.isEmpty()) return;
  // The node is made anew for another selection, so that its frames show what it allows.
  if (multi->TreeViewUI_HasConnection()) multi->TreeViewUI_RemoveClass();
  FShownSelection = selected;
  if (selected.isEmpty() || !FGraphic->TreeViewUI_HasConnection()) return;
  // The selection stands first below the document; its grouping functions are chosen.
  FGraphic->TreeViewUI_InsertChildNode(FGraphic->GetGraphicPage()->GetPageParams(), multi);
  if (!multi->TreeViewUI_HasConnection()) FGraphic->TreeViewUI_AddChildNode(multi, nullptr);
  multi->TreeViewUI_CreateChildNodes();
  FEditPanel->CheckExpandNode(multi->TreeViewUI_DefaultClass());
}

void TMethGraphicWindow::ShowTreeAgain() {
  // While the property dialog shows an element, the tree comes back when it closes.
  if (!FGraphic || !FEditPanel || FDialogElement) return;
  FEditPanel->InitClassConnection(FGraphic.get());
  FEditPanel->CheckExpandNode(nullptr);
  // The tree is built anew: the selection (a new group, say, which the page may have reported
  // while the tree was away) becomes its chosen node.
  FFollowed = nullptr;
  FollowSelection();
  ShowMultipleSelection();
}

void TMethGraphicWindow::RefreshElementNodes() {
  // The element list's nodes in the new order; the nodes of the rest of the tree (and their
  // frames) stay.
  if (!FGraphic || FDialogElement) return;
  TGClass_GraphicObjects* tree = FGraphic->GetGraphicObjects();
  if (!tree->TreeViewUI_HasConnection()) return;
  FFollowed = nullptr;
  tree->TreeViewUI_RefreshChildNodes(true);
  FollowSelection();
}

bool TMethGraphicWindow::OpenElementProperties() {
  if (!FGraphic || FDialogElement || !FGraphic->CanEdit()) return false;
  TGClass_GraphicElementar* element = FGraphic->Q4_SelectedElement;
  if (!element) return false;
  // The dialog shows the element's nodes in its own tree; the window's tree lets go of them
  // meanwhile (a cancelled dialog puts the element's parts back).
  ReleaseTree();
  FDialogElement = element;
  bool confirmed = false;
  try {
    confirmed = EditInPropertyDialog(element, QString(), nullptr, mapToGlobal(rect().center()), 2, 0, 760, 560, 260,
                                     this, QuarloPropertyChangeMessage());
  } catch (...) {
    FDialogElement = nullptr;
    ShowTreeAgain();
    throw;
  }
  FDialogElement = nullptr;
  const bool breakUp = std::exchange(FPendingBreakUp, false);
  FGraphic->CalcAllDraw();
  if (confirmed) {
    FGraphic->IsBadGraph = true;
    FGraphic->StoreToBackStream(QString(), QX_StepProperties, true);
    if (breakUp) FGraphic->LEGEND_BreakOff(element);
  }
  ShowTreeAgain();
  if (FView) FView->update();
  return true;
}

TG_Quarlo* TMethGraphicWindow::FrameSender() const {
  if (FDialogElement) return FDialogElement;
  return FEditPanel && FEditPanel->FrameHandler() ? FEditPanel->FrameHandler()->FrameSenderClass : nullptr;
}

void TMethGraphicWindow::FollowSelection() {
  if (!FGraphic) return;
  TGClass_GraphicElementar* selected = FGraphic->Q4_SelectedElement;
  // Several selected elements: the selection's node with its grouping functions.
  ShowMultipleSelection();
  if (!selected) FFollowed = nullptr;
  if (!selected || selected == FFollowed) return;
  FFollowed = selected;
  // The top-level elements show below the element tree's node once it is expanded; an
  // element the tree does not show (a member of a closed group) leaves the tree as it is.
  TGClass_GraphicObjects* tree = FGraphic->GetGraphicObjects();
  if (tree->TreeViewUI_HasConnection() && !tree->TreeViewUI_NodeIsExpanded()) tree->TreeViewUI_ExpandNode(false);
  if (selected->TreeViewUI_HasConnection()) FEditPanel->CheckExpandNode(selected);
}

bool TMethGraphicWindow::event(QEvent* AEvent) {
  if (AEvent->type() == QuarloPropertyChangeMessage()) {
    // The frames' changes: the section frame's start and close go to the section tools.
    if (FSectionHost) QCoreApplication::sendEvent(FSectionHost.get(), AEvent);
    auto* message = static_cast<TQuarloWindowMessage*>(AEvent);
    // Another node shows its frames: the tree and the frame area take the room they need.
    if (message->WParam() == PCM_NodeChanged) FitPanes();
    if (message->WParam() != PCM_ObjectChanged) return true;
    const qint64 code = message->LParam();
    // A change in one of the frames of a section or a site plan: it follows the change.
    // What fails there (an object that cannot be loaded) is shown and stops nothing else.
    if (TG_Quarlo* sender = FrameSender(); FGraphic && code >= 0 && code <= 0xFFFF) {
      QuarloGuarded([&] {
        if (auto* section = OwnerOf<TGClass_Section>(sender)) {
          SectionFrameChanged(*section, sender, qint32(code), FGraphic->CalcContext);
        } else if (auto* plan = OwnerOf<TGClass_SitePlan>(sender)) {
          SitePlanFrameChanged(*plan, sender, qint32(code));
        }
      });
    }
    if (code == PCC_ElementPictures) ElementPicturesChanged(FrameSender());
    if (!ApplyDocumentCode(code) && !ApplyElementCode(code) && FGraphic && code != PCC_NoRecalculation &&
        code != PCC_PositionPreview) {
      // Any other change of a frame: the page is laid out and drawn anew.
      FGraphic->CalcAllDraw();
      FGraphic->IsBadGraph = true;
    }
    // What the new layout shows beside the edits: a log's documents drawn anew, a section's
    // or a site plan's size (the frames' edits keep what the user typed).
    if (code != PCC_NoRecalculation && code != PCC_PositionPreview)
      RefreshFrames({FrameRefreshDocumentsDrawn, FrameRefreshSectionSize, FrameRefreshSitePlanSize});
    if (FView) FView->update();
    return true;
  }
  return TQuarloMethodForm::event(AEvent);
}

void TMethGraphicWindow::ArrangeFrameObject(bool AToFront) {
  // The drawing order of the frame's object: a section's or site plan's layers, or the
  // frame's element (made the selection when it is not selected) to the front or back.
  TG_Quarlo* sender = FrameSender();
  if (!FGraphic || !sender) return;
  if (auto* section = OwnerOf<TGClass_Section>(sender)) {
    if (IQuarloSection* link = FGraphic->SECTION_LinkOf(section)) FGraphic->SECTION_Arange(link, AToFront);
    return;
  }
  if (auto* plan = OwnerOf<TGClass_SitePlan>(sender)) {
    if (IQuarloSitePlan* link = SitePlanLinkOf(*FGraphic, plan)) FGraphic->SITEPLAN_Arange(link, AToFront);
    return;
  }
  TGClass_GraphicElementar* element = ElementOf(sender);
  if (!element) return;
  if (!element->IsSelected()) FGraphic->SetSelectionToThis(element);
  TIntRect changed;
  if (AToFront) {
    FGraphic->OBJECTS_ArangeForward(changed);
  } else {
    FGraphic->OBJECTS_ArangeBackward(changed);
  }
}

bool TMethGraphicWindow::ApplyDocumentCode(qint64 Code) {
  if (!FGraphic) return false;
  TG_Quarlo* sender = FrameSender();
  switch (Code) {
    case PCC_BringToFront:
    case PCC_SendToBack:
      ArrangeFrameObject(Code == PCC_BringToFront);
      RefreshElementNodes();
      break;
    case PCC_LayerForward:
    case PCC_LayerBackward: {
      TIntRect changed;
      const qint32 layer = FGraphic->GetGraphicLayers()->SelectedLayer;
      if (Code == PCC_LayerForward) {
        FGraphic->OBJECTS_ArangeLayerForward(changed, layer);
      } else {
        FGraphic->OBJECTS_ArangeLayerBackward(changed, layer);
      }
      RefreshElementNodes();
      break;
    }
    case PCC_ZoomToLayer: {
      TIntRect extent;
      const qint32 layer = FGraphic->GetGraphicLayers()->ZoomToLayer;
      if (layer >= 0 && layer < 256) FGraphic->GetExtRForLayerElements(quint8(layer), extent);
      if (FView) FView->SetZoomRect(extent);
      break;
    }
    case PCC_Group:
    case PCC_Ungroup:
    case PCC_Merge: {
      // The selection's elements move into or out of groups: the tree lets go of them first.
      // Not while the property dialog edits an element, which a group operation may free.
      if (FDialogElement) break;
      TIntRect changed;
      ReleaseTree();
      if (Code == PCC_Group && FGraphic->CanCreateGroup()) FGraphic->CreateGroup(changed);
      if (Code == PCC_Ungroup && FGraphic->CanDestroyGroup()) FGraphic->DestroyGroup(changed);
      if (Code == PCC_Merge && FGraphic->CanJoinGroups()) FGraphic->JoinGroups(changed);
      FGraphic->IsBadGraph = true;
      // The selection as it is now (a dissolved group is freed): its list is read anew
      // before the tree shows it.
      FGraphic->Q4_CountSelectedObjects();
      ShowTreeAgain();
      break;
    }
    case PCC_Lock:
    case PCC_Unlock:
      FGraphic->EnableDisableGroupElements(Code == PCC_Unlock);
      // What the selection allows now: its node and frames anew.
      FShownSelection.clear();
      FollowSelection();
      break;
    case PCC_Anchors:
      // The anchor frame of the selection gave all its elements new anchors: one undo step.
      FGraphic->CalcAllDraw();
      FGraphic->IsBadGraph = true;
      FGraphic->StoreToBackStream(ResStr(QX_Anchors) + u' ', QX_StepChange);
      break;
    case PCC_NewPageSize: {
      TGClass_PageParams* params = FGraphic->GetGraphicPage()->GetPageParams();
      if (FGraphic->CanSetNewPage()) {
        FGraphic->SetNewPage();
      } else {
        // An element refuses the size: the page keeps the size it had.
        params->SetPageSizeX(params->OldPageSizeX);
        params->SetPageSizeY(params->OldPageSizeY);
        if (FEditPanel) FEditPanel->FrameHandler()->RefreshPropertyFrameData(0);
      }
      break;
    }
    case PCC_SectionBreakUp: {
      IQuarloSection* link = FGraphic->SECTION_LinkOf(OwnerOf<TGClass_Section>(sender));
      if (!link) return false;
      ReleaseTree();
      FGraphic->SECTION_BreakOff(link);
      FGraphic->IsBadGraph = true;
      ShowTreeAgain();
      break;
    }
    case PCC_SitePlanBreakUp: {
      IQuarloSitePlan* link = SitePlanLinkOf(*FGraphic, OwnerOf<TGClass_SitePlan>(sender));
      if (!link) return false;
      ReleaseTree();
      FGraphic->SITEPLAN_BreakOff(link);
      FGraphic->IsBadGraph = true;
      ShowTreeAgain();
      break;
    }
    case PCC_LegendBreakUp: {
      TGClass_GraphicElementar* legend = ElementOf(sender);
      if (!legend) return false;
      if (legend == FDialogElement) {
        // The dialog still shows the legend: it is broken up once the dialog closed with OK.
        FPendingBreakUp = true;
        break;
      }
      ReleaseTree();
      FGraphic->LEGEND_BreakOff(legend);
      ShowTreeAgain();
      break;
    }
    default: return false;
  }
  if (FView) FView->update();
  return true;
}

bool TMethGraphicWindow::ApplyElementCode(qint64 Code) {
  if (!FGraphic) return false;
  TGClass_GraphicElementar* selected = FGraphic->Q4_SelectedElement;
  switch (Code) {
    case PCC_PositionRect:
      if (selected) {
        // The frame left the new rectangle as the record's points; a line takes them as its
        // ends, any other element moves and scales from its own points to them.
        TQL_ObjPKoord& record = FGraphic->GetGraphicPage()->ObjPosPoint;
        const qint32 x1 = record.ObjPointX1, y1 = record.ObjPointY1, x2 = record.ObjPointX2, y2 = record.ObjPointY2;
        if (!QuarloDynCast<TGClass_DrawLine>(selected)) selected->SetPosPoint(1, 0, 0, 0);
        TQL_ObjPKoord position = record;
        position.NewPointX1 = x1;
        position.NewPointY1 = y1;
        position.NewPointX2 = x2;
        position.NewPointY2 = y2;
        FGraphic->CorrectPosChanging(selected, position);
        // The position frame shows where the element stands, which the element may have
        // limited (a line kept inside its group), not what was typed.
        if (FGraphic->ChangeObjKoord(selected, position)) RefreshFrames({FrameRefreshPosition});
      }
      break;
    case PCC_PositionFixAll: FGraphic->FixSelectedObjects(true); break;
    case PCC_PositionUnFix: FGraphic->UnFixSelectedObjects(true); break;
    case PCC_PositionFixPart:
    case PCC_PositionPreview: break;
    case PCC_MoveToLayer: FGraphic->SetNewLayerForSelectedObjects(FGraphic->GetGraphicLayers()->GetLayers()->ChgLayer); break;
    case PCC_PictureFitPage:
    case PCC_PictureFitPortal:
      // The picture element of the frame's draw options takes the page's size, or the size
      // at which the portal shows its image pixel for pixel; the page is drawn anew.
      if (auto* picture = OwnerOf<TGClass_DrawPicture>(FrameSender())) {
        if (Code == PCC_PictureFitPage) {
          picture->ScaleToPage();
        } else {
          qint32 w = 0, h = 0;
          FGraphic->PORTAL_GetPageSizeForPortalResolution(w, h);
          picture->ScaleToPortalResolution(w, h);
        }
      }
      FGraphic->CalcAllDraw();
      FGraphic->IsBadGraph = true;
      break;
    default: return false;
  }
  if (FView) FView->update();
  return true;
}

// ==== the user palette and drops ==========================================================

namespace {
constexpr quint16 QX_PaletteMenu = 32020;
}  // namespace

void TMethGraphicWindow::ElementPicturesChanged(TG_Quarlo* ASender) {
  // (A section's and a site plan's own frames are followed by the section and the plan.)
  TGClass_GraphicElementar* element = ElementOf(ASender);
  if (!FGraphic || !element || OwnerOf<TGClass_Section>(ASender) || OwnerOf<TGClass_SitePlan>(ASender)) return;
  QuarloGuarded([&] { element->PropertyChangeCalcDrawPict(FGraphic->CalcContext); });
}

void TMethGraphicWindow::BuildEditingAdditions() {
  FPaletteAction = FViewMenu->addAction(QString());
  FPaletteAction->setObjectName(QStringLiteral("ActUserPalette"));
  QuarloConnect(FPaletteAction, &QAction::triggered, this, [this] {
    TUserPaletteWindow* w = PaletteWindow();
    w->Refresh();
    w->show();
    w->raise();
  });
}

void TMethGraphicWindow::EditingAdditionCaptions() {
  if (FPaletteAction) FPaletteAction->setText(ResStr(QX_PaletteMenu));
  if (FPalette) FPalette->InitLanguageCaptions();
}

void TMethGraphicWindow::ConnectEditingAdditions() {
  if (FPalette) FPalette->SetGraphic(FGraphic.get());
  // The section tool's new area gets its node and frames like any new element.
  QuarloConnect(FView, &TGraphicEditorView::SectionAreaAdded, this, [this] { ShowNewElement(); });
  // Nodes of the navigation tree dropped onto the object frames of the page.
  FView->SetDropHandler({QLOT_SObjectFrame, QLOT_MObjectFrame},
                        [this](TGClass_GraphicElementar* AFrame, QDropEvent* AEvent, bool ADrop) {
                          if (!AEvent->mimeData() || !AEvent->mimeData()->hasFormat(QLatin1String(QuarloTreeNodeMimeType)))
                            return false;
                          TQOM_Elementar* node = SelectedTreeNode(qobject_cast<TQuarloTreeView*>(AEvent->source()));
                          auto* data = node ? dynamic_cast<IQuarloFrameDataNode*>(static_cast<TG_Quarlo*>(node)) : nullptr;
                          const TQOMDragDropDest dest =
                              graphicedit::KindOf(AFrame) == QLOT_SObjectFrame ? tqomdd_SingleFrame : tqomdd_MultiFrame;
                          if (!data || !data->CanDragDrop(dest)) return false;
                          return !ADrop || DropNodeOnFrame(node, AFrame);
                        });
}

TUserPaletteWindow* TMethGraphicWindow::PaletteWindow() {
  if (!FPalette) {
    FPalette = new TUserPaletteWindow(this);
    FPalette->SetGraphic(FGraphic.get());
    QuarloConnect(FPalette, &TUserPaletteWindow::Applied, this, [this] {
      // The elements show what they took over; their frames too.
      if (!FGraphic) return;
      FGraphic->CalcAllDraw();
      RefreshFrames({0});
      if (FView) FView->update();
    });
  }
  return FPalette;
}

bool TMethGraphicWindow::DropNodeOnFrame(TG_Quarlo* ANode, TGClass_GraphicElementar* AFrame) {
  auto* frame = QuarloDynCast<TGClass_ObjectFrame>(AFrame);
  if (!FGraphic || !frame || !ANode || FDialogElement || !FGraphic->CanEdit()) return false;
  // The frame's members are laid out anew for the objects: the tree lets go of them first.
  ReleaseTree();
  bool taken = false;
  QuarloGuarded([&] { taken = frame->DATA_ConnectDataClassCalc(ANode, nullptr, 0); });
  FGraphic->SetGRLPagesC();
  FGraphic->IsBadGraph = true;
  ShowTreeAgain();
  if (FView) FView->update();
  return taken;
}

void TMethGraphicWindow::LanguageChanged() {
  TQuarloMethodForm::LanguageChanged();
  if (!FGraphic) return;
  // The elements in the new language; the tree's labels with them.
  ReleaseTree();
  FGraphic->UI_LanguageChanged();
  ShowTreeAgain();
  // The status line names the selection in the new language.
  FGraphic->RefreshStatusBarText();
  if (FView) FView->update();
}
