#include "methods/QuarloObjectManager.h"

#include <algorithm>
#include <iterator>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "graphics/primitives/TG_SignOutLine.h"
#include "gui/graphics/TG_GraphicEditorView.h"
#include "ui/Dlg_Properties.h"
#include "base/Quarlo.Progress.h"
#include "config/QuarloStartupQueue.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "help/QuarloHelpControls.h"
#include "methods/DLG_GetCoordinates.h"
#include "methods/Meth_BuildObjectGroup.h"
#include "navigation/QOMNodeAdapters.h"
#include "methods/Meth_CheckImportValues.h"
#include "methods/Meth_ClassAndCalc.h"
#include "methods/MethodFormParts.h"
#include "methods/Meth_DatabaseCreateConnection.h"
#include "methods/Meth_DatabaseDeleteConnection.h"
#include "methods/Meth_DatabaseProperties.h"
#include "methods/Meth_EGIS.h"
#include "methods/Meth_LocationCreate.h"
#include "methods/Meth_datatype_export.h"
#include "methods/Meth_Import_MeasurementData.h"
#include "methods/Meth_ImportDocuments.h"
#include "methods/Meth_ImportObjectGroup.h"
#include "methods/Meth_Import_SEP1.h"
#include "methods/Meth_Import_Son2Loc.h"
#include "methods/Meth_LocationDelete.h"
#include "methods/Meth_DeleteObjectGroup.h"
#include "methods/Meth_DuplicateObjectQuery.h"
#include "methods/Meth_Loctype_Delete.h"
#include "methods/Meth_QLQ_Delete.h"
#include "methods/Meth_QLQ_Manager.h"
#include "methods/Meth_QLQ_New.h"
#include "methods/Meth_QLQ_Path.h"
#include "methods/Meth_loctype_export.h"
#include "gui/exchange/DLG_ADC_RegDocInfo.h"
#include "methods/Meth_loctype_install_update.h"
#include "methods/Meth_ObjectTypeUpdatesDB.h"
#include "methods/Meth_OnlineUpdate.h"
#include "methods/Meth_LocationDuplicate.h"
#include "methods/Meth_ProjectAddObjects.h"
#include "methods/Meth_ProjectCopy.h"
#include "methods/Meth_ProjectCreate.h"
#include "methods/Meth_ProjectDelete.h"
#include "methods/Meth_Publication.h"
#include "methods/Meth_GraphicWindow.h"
#include "methods/Meth_QueryView.h"
#include "methods/Meth_MapsManager.h"
#include "methods/Tool_CrossSection_Registration.h"
#include "base/StringList.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/printing/TG_QVLayouts.h"
#include "navigation/DB_TREE.h"
#include "objectmodel/TG_StringResources.h"
#include "config/TG_PluginConfiguration.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "project/TG_DocumentItem.h"
#include "service/QuarloSystemTreeNotify.h"
#include "ui/QuarloGuardedCalls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/Quarlo.WindowMessages.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloFormContainer.h"

namespace {
constexpr quint16 QX_SelectANode = 30951;   // "Select a node in the tree: ..."
constexpr quint16 QX_ChooseAMethod = 30952;  // "Choose one of the node's methods ..."
constexpr quint16 QX_MethodNotAvailable = 2469;  // "The method with the ID:%d is not available."
constexpr quint16 QX_MethodNotInSystem = 31270;  // "The method \"%s\" is not part of this system."
constexpr quint16 QX_SymbolsCGMExport = 4182;    // "Export symbols to CGM-files"
constexpr quint16 QX_Information = 3876;         // "Information"
constexpr quint16 QX_SectionAreaFill = 32130;    // "Fill of the joined area"

// The methods a node may offer whose work this system does not do: each shows one message.
constexpr TMethodIdent NotInSystem[] = {
    CWT_DatabaseConfig, CWT_DatabaseAddObjects, CWT_AddLocQuery, CWT_FuncAddObjectGroup, CWT_BuildLocQuery,
    CWT_NewQParams, CWT_ArchiveImportExtData, CWT_ArchiveMoveTo, CWT_BASEditor, CWT_GeneralDataGrid,
    CWT_StartSchnitt, CWT_StartLageplan, CWT_SysPass, CWT_EditUGLConfig, CWT_EditDic, CWT_ExportDic,
    CWT_ExportAllDictionaries, CWT_ExtDicProp, TMethodIdent(71), TMethodIdent(72), TMethodIdent(73),
    CWT_DeleteDictionary, CWT_DRIL_Edit, CWT_DRIL_EditSingle, CWT_LTProp, CWT_ObjectTypeUnits,
    CWT_DataSequenceTypes, CWT_EditSgn, CWT_ImportSig, CWT_NewSystemQuery, CWT_EditSystemQuery,
    CWT_CompareSystemQueries, CWT_NewPublication, CWT_EditPublication, CWT_DeletePublication, CWT_QLQEdit,
    CWT_ADCManager, CWT_ADCPreview, CWT_StartADCManager, CWT_ADCPrintGraphics, CWT_MESEditor, CWT_MesDB_DTM,
    CWT_EditSelection, CWT_AddSelection, CWT_DelSelection, CWT_DuplSelection, CWT_MoveMP, CWT_SEP3Dict,
    CWT_ImportQueries, CWT_MesDatTypDelete, CWT_MeasurementDataType, CWT_MesvalExtension, CWT_XMLConfig,
    CWT_GrainConfiguration, CWT_GrainConfigurationImport, CWT_ImportExtDataB, CWT_ImportToArchive,
    CWT_SystemConfig, CWT_QuarloUsersConfig, CWT_SendSysData, CWT_KelvorConfig, CWT_Sep3ConvertConfig,
    CWT_ObjConvertConfig, CWT_SurferExport, CWT_PaperSizes, CWT_CompareQuarloObjects, CWT_UnitSystemsConfig,
    CWT_WebMap, CWT_DeleteLTs, CWT_DeleteDTs, CWT_ObjectCalculateFormulas, CWT_PluginConfig,
    CWT_ExecuteNETPlugin, CWT_DatabaseActions, CWT_SystemDatabaseConfig, CWT_AddSystemDatabaseConfig,
    CWT_ImortSystemDatabaseConfigs, CWT_DeleteConfigFile, CWT_MethodRestrictionConfig, CWT_ExecuteWPFPlugin,
    CWT_IMPEXT, CWT_SurferISOLine, CWT_ImportWst,
};

QHash<int, TMethodFormFactory>& Factories() {
  static QHash<int, TMethodFormFactory> factories;
  return factories;
}
}  // namespace

bool MethodNotInSystem(TMethodIdent AIdent) {
  return std::find(std::begin(NotInSystem), std::end(NotInSystem), AIdent) != std::end(NotInSystem);
}

void RegisterMethodForm(TMethodIdent AIdent, qint32 AMethodImage, TMethodFormFactory AFactory) {
  Factories().insert(AIdent, std::move(AFactory));
  if (FindMethodDefinition(AIdent)) return;
  TMethodDefinition d;
  d.MethodIdent = AIdent;
  d.MethodImage = AMethodImage;
  MethodDefinitions().append(d);
}

const TMethodFormFactory* FindMethodFormFactory(TMethodIdent AIdent) {
  auto it = Factories().constFind(AIdent);
  return it == Factories().constEnd() ? nullptr : &it.value();
}

namespace {
template <class TForm>
void RegisterMethodHelpForm(const char* AClassName) {
  RegisterHelpForm(QLatin1String(AClassName), [](quint8 AMode) -> TQuarloSubForm* {
    auto* form = new TForm;
    form->setProperty("HelpCtrlClassMode", int(AMode));
    form->Initialize();
    form->SetHelpCtrlClassMode(AMode == 1);
    return form;
  });
}
}  // namespace

void RegisterQueryMethodHelpForms() {
  RegisterMethodHelpForm<TMethClassAndCalc>("TMethClassAndCalc");
  RegisterMethodHelpForm<TQLQNewDlg>("TQLQNewDlg");
  RegisterMethodHelpForm<TQLQDeleteDlg>("TQLQDeleteDlg");
  RegisterMethodHelpForm<TMeth_QLQ_Path>("TMeth_QLQ_Path");
  RegisterMethodHelpForm<TMeth_QLQ_Manager>("TMeth_QLQ_Manager");
  RegisterMethodHelpForm<TMethBuildObjectGroup>("TMethBuildObjectGroup");
  RegisterMethodHelpForm<TMethDeleteObjectQuery>("TMethDeleteObjectQuery");
  RegisterMethodHelpForm<TMethDeleteObjectGroup>("TMethDeleteObjectGroup");
  RegisterMethodHelpForm<TMethDuplicateObjectQuery>("TMethDuplicateObjectQuery");
}

void RegisterMethodHelpForms() {
  RegisterQueryMethodHelpForms();
  // The cross-section and site-plan tools, the coordinate dialogs and the import checks.
  RegisterSectionToolHelpForms();
  // The forms of databases, projects, objects and their imports; each reads the topic's mode
  // number from its "HelpCtrlClassMode" property when the help turns its demonstration on.
  RegisterMethodHelpForm<TMethDatabaseCreateConnection>("TMethDatabaseCreateConnection");
  RegisterMethodHelpForm<TMethDatabaseDeleteConnection>("TMethDatabaseDeleteConnection");
  RegisterMethodHelpForm<TMethDatabaseProperties>("TMethDatabaseProperties");
  RegisterMethodHelpForm<TMeth_ObjectTypeUpdatesDB>("TMeth_ObjectTypeUpdatesDB");
  RegisterMethodHelpForm<TMethProjectCreate>("TMethProjectCreate");
  RegisterMethodHelpForm<TMethProjectDelete>("TMethProjectDelete");
  RegisterMethodHelpForm<TMethProjectCopy>("TMethProjectCopy");
  RegisterMethodHelpForm<TMethProjectCopyAll>("TMethProjectCopyAll");
  RegisterMethodHelpForm<TMethProjectAddObjects>("TMethProjectAddObjects");
  RegisterMethodHelpForm<TMethLocationCreate>("TMethLocationCreate");
  RegisterMethodHelpForm<TMethLocationDelete>("TMethLocationDelete");
  RegisterMethodHelpForm<TMethLocationDeleteAll>("TMethLocationDeleteAll");
  RegisterMethodHelpForm<TMethLocationDuplicate>("TMethLocationDuplicate");
  RegisterMethodHelpForm<TMeth_Import_MeasurementData>("TMeth_Import_MeasurementData");
  RegisterMethodHelpForm<TMethImport_SEP1>("TMethImport_SEP1");
  RegisterMethodHelpForm<TMethImportSon2Loc>("TMethImportSon2Loc");
  RegisterMethodHelpForm<TMethImportDocuments>("TMethImportDocuments");
  RegisterMethodHelpForm<TMeth_ImportObjectGroup>("TMeth_ImportObjectGroup");
  RegisterMethodHelpForm<TMethOnlineUpdate>("TMethOnlineUpdate");
  RegisterMethodHelpForm<TDTExport>("TDTExport");
  RegisterMethodHelpForm<TDTImport>("TDTImport");
  RegisterMethodHelpForm<TLTDelete>("TLTDelete");
  RegisterMethodHelpForm<TLTManager>("TLTManager");
  RegisterMethodHelpForm<TLTExport>("TLTExport");
}

void RegisterMethodsForms() {
  RegisterMethodForm(CWT_ProjectCreate, 1, [](QWidget* AOwner) { return new TMethProjectCreate(AOwner); });
  RegisterMethodForm(CWT_MapsManager, 94, [](QWidget* AOwner) { return new TMethMapsManager(AOwner); });
  RegisterMethodForm(CWT_ProjectDelete, 4, [](QWidget* AOwner) { return new TMethProjectDelete(AOwner); });
  RegisterMethodForm(CWT_ProjectCopy, 16, [](QWidget* AOwner) { return new TMethProjectCopy(AOwner); });
  RegisterMethodForm(CWT_ProjectCopyAll, 61, [](QWidget* AOwner) { return new TMethProjectCopyAll(AOwner); });
  RegisterMethodForm(CWT_ProjectAddObj, 20, [](QWidget* AOwner) { return new TMethProjectAddObjects(AOwner); });
  RegisterMethodForm(CWT_CreateLoc, 7, [](QWidget* AOwner) { return new TMethLocationCreate(AOwner); });
  RegisterMethodForm(CWT_DuplicateLocDlg, 31, [](QWidget* AOwner) { return new TMethLocationDuplicate(AOwner); });
  RegisterMethodForm(CWT_DeleteLoc, 9, [](QWidget* AOwner) { return new TMethLocationDelete(AOwner); });
  RegisterMethodForm(CWT_DeleteAllLocs, 9, [](QWidget* AOwner) { return new TMethLocationDeleteAll(AOwner); });
  RegisterMethodForm(CWT_ImportMeasurementData, 50,
                     [](QWidget* AOwner) { return new TMeth_Import_MeasurementData(AOwner); });
  RegisterMethodForm(CWT_ImportGeneralData, 121,
                     [](QWidget* AOwner) { return new TMeth_Import_MeasurementData(AOwner); });
  RegisterSectionToolHelpForms();
  RegisterMethodForm(CWT_OnlineUpdate, 126, [](QWidget* AOwner) { return new TMethOnlineUpdate(AOwner); });
  RegisterMethodForm(CWT_ImportSEP, 32, [](QWidget* AOwner) { return new TMethImport_SEP1(AOwner); });
  RegisterMethodForm(CWT_ImportSondis, 67, [](QWidget* AOwner) { return new TMethImportSon2Loc(AOwner); });
  RegisterMethodForm(CWT_DocumentImport, 132, [](QWidget* AOwner) { return new TMethImportDocuments(AOwner); });
  RegisterMethodForm(CWT_ImportObjectGroup, 158, [](QWidget* AOwner) { return new TMeth_ImportObjectGroup(AOwner); });
  RegisterMethodForm(CWT_DBConnectionCreate, 97,
                     [](QWidget* AOwner) { return new TMethDatabaseCreateConnection(AOwner); });
  RegisterMethodForm(CWT_DBConnectionDelete, 99,
                     [](QWidget* AOwner) { return new TMethDatabaseDeleteConnection(AOwner); });
  RegisterMethodForm(CWT_DBPropertys, 22, [](QWidget* AOwner) { return new TMethDatabaseProperties(AOwner); });
  RegisterMethodForm(CWT_ExportDT, 133, [](QWidget* AOwner) { return new TDTExport(AOwner); });
  RegisterMethodForm(CWT_ImportDT, 134, [](QWidget* AOwner) { return new TDTImport(AOwner); });
  RegisterMethodForm(CWT_ObjectTypeUpdatesDB, 159,
                     [](QWidget* AOwner) { return new TMeth_ObjectTypeUpdatesDB(AOwner); });
  RegisterMethodForm(CWT_DeleteLT, 40, [](QWidget* AOwner) { return new TLTDelete(AOwner); });
  RegisterMethodForm(CWT_ManagLT, 38, [](QWidget* AOwner) { return new TLTManager(AOwner); });
  RegisterMethodForm(CWT_ExportLT, 116, [](QWidget* AOwner) { return new TLTExport(AOwner); });
  RegisterMethodForm(CWT_CheckImportValues, 140,
                     [](QWidget* AOwner) { return new TMethCheckImportValues(AOwner); });
  RegisterEGISMethodForms();
  RegisterMethodForm(CWT_DelLocQuery, 13, [](QWidget* AOwner) { return new TMethDeleteObjectQuery(AOwner); });
  RegisterMethodForm(CWT_DelLocGroup, 15, [](QWidget* AOwner) { return new TMethDeleteObjectGroup(AOwner); });
  RegisterMethodForm(CWT_BuildLocGroup, 10, [](QWidget* AOwner) { return new TMethBuildObjectGroup(AOwner); });
  RegisterMethodForm(CWT_DuplQGProjekt, 44, [](QWidget* AOwner) { return new TMethDuplicateObjectQuery(AOwner); });
  // "Duplicate group" of a group node: the same form copies a group as a group.
  RegisterMethodForm(CWT_DuplQG, 45, [](QWidget* AOwner) { return new TMethDuplicateObjectQuery(AOwner); });
  RegisterMethodForm(CWT_QLQDelete, 86, [](QWidget* AOwner) { return new TQLQDeleteDlg(AOwner); });
  RegisterMethodForm(CWT_QLQManager, 84, [](QWidget* AOwner) { return new TMeth_QLQ_Manager(AOwner); });
  RegisterMethodForm(CWT_QLQNew, 85, [](QWidget* AOwner) { return new TQLQNewDlg(AOwner); });
  RegisterMethodForm(CWT_QLQPath, 84, [](QWidget* AOwner) { return new TMeth_QLQ_Path(AOwner); });
  RegisterMethodForm(CWT_GrfMain, 26, [](QWidget* AOwner) { return new TMethGraphicWindow(AOwner); });
  RegisterPublicationMethodForm();
  // The document-description registration opens the object-type manager for more types.
  SetObjectTypeManagerHook(&ShowObjectTypeManager);
  // The coordinate buttons of the input masks open the coordinate dialogs; a refusal (no
  // table, field or dictionary) is shown, and nothing is applied.
  SetMaskEditorCoordinateDialog(
      [](TGClass_QuarloEditObject* AObject, QStringList& ALines, bool AEditMode, const QString& AStructure) {
        try {
          if (AStructure.compare(QStringLiteral("LGRBSTV2"), Qt::CaseInsensitive) == 0)
            return EditLocationCoordinates(AObject, ALines, AEditMode);
          return EditStructureCoordinates(AObject, ALines, AEditMode, AStructure);
        } catch (const std::exception& e) {
          ALines.clear();
          if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
          return false;
        }
      });
  // The section tool's new area: its prepared fill and outline are offered in the property
  // dialog (the fill sign's node chosen) unless the fill may be taken as it is.
  SetSectionAreaFillDialog([](TGClass_SignOutLine& ASign, QWidget* AView) {
    const QPoint at = AView ? AView->mapToGlobal(AView->rect().center()) : QPoint();
    return EditInPropertyDialog(&ASign, ResStr(QX_SectionAreaFill), ASign.Sign()->SignDefs(), at, 2, 0, 760, 520, 215);
  });
  RegisterClassAndCalcForm();
  RegisterMethodHelpForms();
}

namespace {
// The project locations of the tree's databases node, found when asked (the root itself, or
// the databases node below the root, made when the root is expanded).
class TTreeProjectLocations final : public IQuarloProjectLocations {
 public:
  explicit TTreeProjectLocations(TQOM_Elementar* ARoot) : FRoot(ARoot) {}
  TGClass_GQQuery* ProjectLocationQuery(TGClass_ProjectParams* AParams) override {
    auto* databases = QuarloDynCast<TQOMDB_Databases>(FRoot);
    if (!databases && FRoot) databases = FRoot->FirstChildOf<TQOMDB_Databases>();
    return databases ? TQOMProjectLocations(databases).ProjectLocationQuery(AParams) : nullptr;
  }

 private:
  TQOM_Elementar* FRoot;  // the window's; outlives this
};
// The window's own request to take the queue of method requests (it posts it to itself).
constexpr quint32 HCM_RunStartupMethods = 91;
}  // namespace

TQuarloObjectManager::TQuarloObjectManager(QWidget* Parent, TQuarloPtr<TQOM_Elementar> ARoot)
    : QWidget(Parent), FRoot(std::move(ARoot)) {
  setObjectName(QStringLiteral("TQuarloObjectManager"));
  RegisterMethodsForms();
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  FMethodBar = new QToolBar(this);
  FMethodBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  top->addWidget(FMethodBar);
  auto* split = new QSplitter(Qt::Horizontal, this);
  FTree = new TQuarloTreeView(split);
  FTree->setContextMenuPolicy(Qt::CustomContextMenu);
  FContainer = new TQuarloFormContainer(split);
  split->addWidget(FTree);
  split->addWidget(FContainer);
  split->setStretchFactor(1, 1);
  top->addWidget(split, 1);
  FNodeInfo = new QLabel(FContainer);
  FNodeInfo->setObjectName(QStringLiteral("NodeInfo"));
  FNodeInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FNodeInfo->setWordWrap(true);
  FNodeInfo->setTextFormat(Qt::RichText);
  FNodeInfo->setMargin(16);
  FContainer->installEventFilter(this);
  FFormerContainer = QuarloFormContainer();
  SetQuarloFormContainer(FContainer);

  if (!FRoot) FRoot = TQOM_Quarlo::CreateRoot();
  FRoot->TreeViewUI_AddRootClassNode(FTree->TreeViewHandler());
  FRoot->TreeViewUI_ExpandNode(false);

  QuarloConnect(FTree, &QTreeWidget::currentItemChanged, this, [this] {
    UpdateMethodBar();
    if (TQOM_Elementar* n = SelectedNode()) ActiveMethods().MethodsTreeViewChange(n);
    SelectionToQueryView();
  });
  // A double click on a leaf node starts its default method (through the host's code 2).
  QuarloConnect(FTree, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* AItem) {
    if (auto* n = QuarloDynCast<TQOM_Elementar>(ViewItemQuarlo(AItem))) n->TreeViewUI_HandleOnDblClick();
  });
  // Nodes are dragged onto the forms that take them; the drag carries no pointer, the drop
  // side reads the tree's selection.
  FTree->viewport()->installEventFilter(this);
  QuarloConnect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    QMenu menu(this);
    FillMethodMenu(&menu);
    if (!menu.isEmpty()) menu.exec(FTree->viewport()->mapToGlobal(P));
  });
  // The single-object frames offer the locations of a project this tree shows.
  FProjectLocations = std::make_unique<TTreeProjectLocations>(FRoot.get());
  SetProjectLocationsSource(FProjectLocations.get());
  // A change of the system library refreshes the system folders of this tree, and the open
  // databases take the system parameters of the new measurement description.
  SetSystemTreeHook([this](TSystemTreeChange) {
    if (auto* s = QuarloDynCast<TQOMSY_System>(FRoot.get())) s->RefreshSystemLibraryFolders();
    for (TQOMSY_System* s : FRoot->ChildrenOf<TQOMSY_System>()) s->RefreshSystemLibraryFolders();
    if (auto* d = QuarloDynCast<TQOMDB_Databases>(FRoot.get())) d->SystemMeasurementDescriptionChanged();
    for (TQOMDB_Databases* d : FRoot->ChildrenOf<TQOMDB_Databases>()) d->SystemMeasurementDescriptionChanged();
  });
  // This window is the host that takes the queue of method requests.
  SetStartupQueueListener(this, [this] { PostStartupRun(); });
  if (StartupMethods().Count() > 0) PostStartupRun();
}

TQuarloObjectManager::~TQuarloObjectManager() {
  ClearStartupQueueListener(this);
  SetSystemTreeHook({});
  if (ProjectLocationsSource() == FProjectLocations.get()) SetProjectLocationsSource(nullptr);
  // The method forms go before the nodes they point at.
  for (TQuarloMethodForm* f : FContainer->findChildren<TQuarloMethodForm*>()) {
    f->Finalize();
    delete f;
  }
  if (QuarloFormContainer() == FContainer) SetQuarloFormContainer(FFormerContainer);
  FRoot.reset();
}

void TQuarloObjectManager::SelectionToQueryView() {
  TGClass_QVLayouts* layouts = QVLayoutsRoot();
  TQOM_Elementar* node = SelectedNode();
  if (!layouts || !node) return;
  QStringList errors;
  bool fullScreen = false;
  try {
    fullScreen = layouts->QOMSelectionReached(node, false, errors);
  } catch (const std::exception& e) {
    if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
    return;
  }
  if (!errors.isEmpty()) {
    if (const auto& show = QuarloUIBridge().UIOnShowProtokoll()) {
      TStringList lines;
      for (const QString& line : errors) lines.Add(line);
      show(lines, ResStr(3511), QString());
    }
  }
  // The open query view calculates its layout for the new objects.
  if (auto* view = qobject_cast<TMethQueryView*>(ActiveMethods().FindActiveMethodForm(CWT_GrfMain))) {
    try {
      view->ObjectsChanged();
    } catch (const std::exception& e) {
      if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
    }
  }
  if (fullScreen) emit QueryViewFullScreenAsked();
}

void TQuarloObjectManager::SetNavigationTreeVisible(bool AValue) { FTree->setVisible(AValue); }

bool TQuarloObjectManager::NavigationTreeVisible() const { return !FTree->isHidden(); }

TQOM_Elementar* TQuarloObjectManager::SelectedNode() const {
  QTreeWidgetItem* item = FTree->currentItem();
  return item ? QuarloDynCast<TQOM_Elementar>(ViewItemQuarlo(item)) : nullptr;
}

bool TQuarloObjectManager::MethodOfferedNow(TQOM_Elementar* ANode, TMethodIdent AIdent) {
  if (!ANode) return false;
  ANode->GetMethodList();
  if (!ANode->MethodAllowedNow(AIdent)) return false;
  if (ANode->HasMethodInList(AIdent)) return true;
  // The maps module opens and rebuilds on a document node, whose start method stands for
  // both: the node's document decides which of them fits.
  if (AIdent != CWT_EGIS && AIdent != CWT_RebuildEGIS) return false;
  TGClass_DocumentItem* document = nullptr;
  TGClass_Database* database = nullptr;
  return ANode->ADCCanOpenInDocumentMethod(AIdent, document, database);
}

TQuarloMethodForm* TQuarloObjectManager::StartMethod(TMethodIdent AIdent, qint32 AGlobalMethodIndex,
                                                     const QString& AStartParams) {
  // Adding a node to the project goes to the open form that collects the objects.
  if (AIdent == CWT_ProjectAddObjF) {
    auto* form = qobject_cast<TMethProjectAddObjects*>(ActiveMethods().FindActiveMethodForm(CWT_ProjectAddObj));
    TQOM_Elementar* node = SelectedNode();
    if (form && node && MethodOfferedNow(node, AIdent)) form->AddNode(node);
    return form;
  }
  // Adding a node to a group goes to the open form that edits the group.
  if (AIdent == CWT_AddToLocGroup) {
    auto* form = qobject_cast<TMethBuildObjectGroup*>(ActiveMethods().FindActiveMethodForm(CWT_BuildLocGroup));
    TQOM_Elementar* node = SelectedNode();
    try {
      if (form && node && MethodOfferedNow(node, AIdent)) form->AddQOMNode(node);
    } catch (const std::exception& e) {
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    }
    return form;
  }
  // The names of a group's entries are renewed without a form.
  if (AIdent == CWT_RefreshGONames) {
    TQOM_Elementar* node = SelectedNode();
    try {
      if (node && MethodOfferedNow(node, AIdent)) RefreshGroupNodeObjectNames(node);
    } catch (const std::exception& e) {
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    }
    return nullptr;
  }
  // The switch to the graphic window brings the open one.
  if (AIdent == CWT_SwitchToQll) {
    TQuarloMethodForm* open = ActiveMethods().FindActiveMethodForm(CWT_GrfMain);
    if (open) open->BringMeToFront();
    return open;
  }
  TQOM_Elementar* node = SelectedNode();
  // The start method of a map document opens it in the maps module.
  if (AIdent == CWT_ADCStartMethod && node && node->GetADCObject() && node->GetADCObject()->IsEGISMap())
    return StartMethod(ActiveMethods().IsEGISMethodClosed() ? CWT_EGIS : CWT_RebuildEGIS);
  // The start method of a graphic document opens the document in the graphic window.
  if (AIdent == CWT_ADCStartMethod && node && MethodOfferedNow(node, AIdent)) {
    TGClass_DocumentItem* document = nullptr;
    TGClass_Database* database = nullptr;
    if (node->ADCCanOpenInDocumentMethod(CWT_GrfMain, document, database)) return OpenMethodForm(CWT_GrfMain, node);
    // The viewer of a PDF or document list and the editor of an RTF text are not part of
    // this system.
    ShowMethodNotInSystem(node, AIdent);
    return nullptr;
  }
  if (TQuarloMethodForm* open = ActiveMethods().FindActiveMethodForm(AIdent)) {
    open->BringMeToFront();
    return open;
  }
  if (!node || !MethodOfferedNow(node, AIdent)) return nullptr;
  // The graphic window works on a graphic document; on any other node the method prints and
  // edits the layouts of the node's objects in the query view.
  if (AIdent == CWT_GrfMain) {
    TGClass_DocumentItem* document = nullptr;
    TGClass_Database* database = nullptr;
    if (!node->ADCCanOpenInDocumentMethod(CWT_GrfMain, document, database)) {
      static const TMethodFormFactory queryView = [](QWidget* AOwner) { return new TMethQueryView(AOwner); };
      try {
        return OpenMethodForm(AIdent, node, &queryView);
      } catch (const std::exception& e) {
        if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
        return nullptr;
      }
    }
  }
  if (FindMethodFormFactory(AIdent)) {
    if (AStartParams.isEmpty()) return OpenMethodForm(AIdent, node);
    // Start parameters an outside caller composed: a text the form cannot read is told.
    try {
      return OpenMethodForm(AIdent, node, nullptr, AStartParams);
    } catch (const std::exception& e) {
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
      return nullptr;
    }
  }
  try {
    if (RunNodeFunction(AIdent, node, AGlobalMethodIndex)) {
      UpdateMethodBar();
      return nullptr;
    }
  } catch (const std::exception& e) {
    if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    return nullptr;
  }
  // A method with neither form nor function says so, never nothing.
  if (MethodNotInSystem(AIdent))
    ShowMethodNotInSystem(node, AIdent);
  else
    ShowMessageResFmt(QX_MethodNotAvailable, {int(AIdent)}, QX_Information, mtInformation);
  return nullptr;
}

void TQuarloObjectManager::ShowMethodNotInSystem(TQOM_Elementar* ANode, TMethodIdent AIdent) {
  const TQ3_Method* m = ANode && ANode->MethodList() ? ANode->MethodList()->FindMethod(AIdent) : nullptr;
  ShowMessageResFmt(QX_MethodNotInSystem, {m ? m->MethodName : QString::number(int(AIdent))}, QX_Information,
                    mtInformation);
}

bool TQuarloObjectManager::RunNodeFunction(TMethodIdent AIdent, TQOM_Elementar* ANode, qint32 AGlobalMethodIndex) {
  switch (AIdent) {
    case CWT_Refresh:
      ANode->Refresh(true, false);
      return true;
    // A database and a project open on their first expansion and close by their node.
    case CWT_OpenDatabase:
    case CWT_ProjectOpen:
      ANode->TreeViewUI_ExpandNode(false);
      return true;
    case CWT_CloseDatabase:
      if (auto* db = QuarloDynCast<TQOMDB_Database>(ANode)) db->Close();
      return true;
    case CWT_ProjectClose:
      if (auto* p = QuarloDynCast<TQOMDB_Project>(ANode)) p->Close();
      return true;
    // A new object of the query's object type in the query's project.
    case CWT_CreateLocFunc:
      if (auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(ANode))
        if (TGClass_GQQuery* query = q->GetObjectQuery()) q->CreateNewLocation(query->ObjectDescriptor);
      return true;
    // The entry of an object or measuring-point node folds the query node it lies under, which
    // its caption names (the node itself is folded only where no query node lies above it).
    case CWT_Func_CloseQueryNode: {
      TQOM_Elementar* query = ANode;
      while (query && !QuarloDynCast<TQOMDB_ObjectQuery>(query) && !QuarloDynCast<TQOMDB_MesQuery>(query))
        query = query->ParentKnoten();
      (query ? query : ANode)->TreeViewUI_CollapseNode(false);
      return true;
    }
    case CWT_ExportCGMSymbols:
      ExportSymbolsToCGM(ANode);
      return true;
    case CWT_ExecuteExePlugin: {
      // Several program plug-ins share the identifier: the entry names its definition.
      qint32 index = AGlobalMethodIndex;
      if (index < 0 && ANode->MethodList())
        if (const TQ3_Method* m = ANode->MethodList()->FindMethod(AIdent)) index = m->GlobalMethodIndex;
      ANode->ExecuteExePlugin(index);
      return true;
    }
    default:
      return false;
  }
}

void TQuarloObjectManager::ExportSymbolsToCGM(TQOM_Elementar* ANode) {
  auto* symbols = QuarloDynCast<TQOMSY_Symbol>(ANode);
  if (!symbols) return;
  TFolderDialogRequest request;
  request.Caption = ResStr(QX_SymbolsCGMExport);
  if (!QuarloDialogs().SelectFolder(request) || request.Folder.isEmpty()) return;
  // The node's symbol table, read from its text file; the library keeps the table's name.
  TStringList table;
  table.LoadFromFile(symbols->PhysFileName);
  TQuarloPtr<TGClass_SymbolLib> lib = TGClass_SymbolLib::CreateRoot();
  int line = 0;
  lib->CreateFromASCII(table.ToStringList(), symbols->SymDesc, line);
  lib->SetDescriptor(symbols->SymDesc);
  lib->CreateCGM(IncludeTrailingPathDelimiter(request.Folder));
}

TQuarloMethodForm* TQuarloObjectManager::OpenMethodForm(TMethodIdent AIdent, TQOM_Elementar* node,
                                                        const TMethodFormFactory* AFactory,
                                                        const QString& AStartParams) {
  if (TQuarloMethodForm* open = ActiveMethods().FindActiveMethodForm(AIdent)) {
    open->BringMeToFront();
    return open;
  }
  const TMethodFormFactory* factory = AFactory ? AFactory : FindMethodFormFactory(AIdent);
  if (!factory) return nullptr;
  TQuarloMethodForm* form = (*factory)(FContainer);
  form->MIdent = AIdent;
  if (FRoot)
    for (TQOM_Elementar* child : FRoot->ChildNodes()) {
      if (auto* databases = QuarloDynCast<TQOMDB_Databases>(child)) form->QOMDB_Databases = databases;
      if (auto* system = QuarloDynCast<TQOMSY_System>(child)) form->QOMSY_System = system;
    }
  form->MShowType = CWS_Modal;
  form->Initialize();
  bool accepted = false;
  try {
    if (!AStartParams.isEmpty()) {
      TG_PropertyString params;
      params.SetValue(AStartParams);
      form->AssignStartParams(static_cast<TG_Object*>(&params));
    }
    accepted = form->LoadQOMClass(node);
  } catch (...) {
    form->Finalize();
    delete form;
    throw;
  }
  if (!accepted) {
    form->Finalize();
    delete form;
    return nullptr;
  }
  // A method that runs without its form: what a shown form does once it is shown runs now,
  // unseen (an automated run does its work there; a form that did its work in
  // ExecuteWithoutShow has nothing left), and a form that closed with OK finishes as after a
  // modal OK. The form goes in any case; an error passes to the caller.
  bool unattended = false, treeFocus = false;
  try {
    unattended = form->ExecuteWithoutShow();
    if (unattended) {
      form->SetQOMClassSetting(node);
      form->InitAfterShow();
      if (form->result() == QDialog::Accepted) {
        treeFocus = true;
        form->ExecuteModalOK(treeFocus);
      }
    }
  } catch (...) {
    form->Finalize();
    delete form;
    UpdateMethodBar();
    throw;
  }
  if (unattended) {
    form->Finalize();
    delete form;
    if (treeFocus) FTree->setFocus();
    UpdateMethodBar();
    return nullptr;
  }
  form->SetQOMClassSetting(node);
  QuarloConnect(form, &QDialog::finished, this, [this, form, AIdent](int AResult) {
    // A form that closed with OK does its work now (forms that work in their own OK handler
    // have nothing left to do here).
    if (AResult == QDialog::Accepted) {
      bool treeFocus = true;
      try {
        form->ExecuteModalOK(treeFocus);
      } catch (const std::exception& e) {
        if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
      }
      if (treeFocus) FTree->setFocus();
    }
    PostQuarloMessage(this, AppMessage(), HCM_CloseMethodForm, AIdent);
  });
  form->ShowEffectForm(qtrn_None);
  // What a form fills once it is shown (lists, checks) comes after the show.
  form->InitAfterShow();
  // The node's methods may depend on the open forms.
  UpdateMethodBar();
  return form;
}

void TQuarloObjectManager::CloseMethod(TMethodIdent AIdent) {
  TQuarloMethodForm* form = ActiveMethods().FindActiveMethodForm(AIdent);
  if (!form) return;
  form->hide();
  form->Finalize();
  delete form;
  UpdateMethodBar();
}

bool TQuarloObjectManager::HandleHostCommand(quint32 ACode, qint32 AParam) {
  switch (ACode) {
    case HCM_StartMethod:
      StartMethod(TMethodIdent(AParam));
      return true;
    case HCM_CloseMethodForm:
      CloseMethod(TMethodIdent(AParam));
      return true;
    case HCM_RunStartupMethods:
      StartupRunArrived();
      return true;
    case HCM_ExecuteMethod: {
      // The request is taken once; it runs only as far as the node and the rights allow.
      const TPendingExecuteMethod request = std::exchange(PendingExecuteMethod(), TPendingExecuteMethod{});
      // The automation error code the requester reads afterwards is this request's.
      COMErrorCode = 0;
      TQOM_Elementar* node = SelectedNode();
      if (!node || !ExecuteMethodRequestAllowed(node, request)) return true;
      if (request.MethodID == 14) {
        // The plug-in the request names (checked above to be an active configured one).
        QString plugin;
        for (const QString& line : request.Params.split(u'\n'))
          if (line.startsWith(QStringLiteral("Plugin="))) plugin = line.mid(7).trimmed();
        const QList<TMethodDefinition>& defs = MethodDefinitions();
        for (qsizetype i = 0; i < defs.size(); ++i) {
          const TGClass_PluginConfiguration* c = defs.at(i).PluginConfiguration;
          if (c && c->Active() &&
              (c->PluginGUID().compare(plugin, Qt::CaseInsensitive) == 0 ||
               QFileInfo(c->DLLFile()).completeBaseName().compare(plugin, Qt::CaseInsensitive) == 0)) {
            node->ExecuteExePlugin(qint32(i));
            break;
          }
        }
        return true;
      }
      StartMethod(TMethodIdent(request.MethodID), -1, request.Params);
      return true;
    }
    default:
      return false;
  }
}

void TQuarloObjectManager::PostStartupRun() {
  if (FStartupRunPosted) return;
  FStartupRunPosted = true;
  // The loop the request was queued in: a loop opened inside it later (a dialog of the
  // running method) is still the method's.
  FStartupLoopLevel = QThread::currentThread()->loopLevel();
  PostQuarloMessage(this, AppMessage(), HCM_RunStartupMethods, 0);
}

void TQuarloObjectManager::StartupRunArrived() {
  if (ActionRunning || QThread::currentThread()->loopLevel() > FStartupLoopLevel) {
    // A method still runs (its progress, or a dialog it opened): ask again a little later
    // instead of starting a method inside it.
    QuarloSingleShot(20, this, [this] { PostQuarloMessage(this, AppMessage(), HCM_RunStartupMethods, 0); });
    return;
  }
  FStartupRunPosted = false;
  RunStartupMethods();
}

void TQuarloObjectManager::RunStartupMethods() {
  // A request names its method itself, or with identifier 2 it names it in its parameter (the
  // map actions ask so); identifier 81 with parameter 0 closes the selected node's database
  // (the publication element that closes the database asks so).
  for (const TQ3_StartupMethod& m : StartupMethods().TakeAll()) {
    if (m.MethodIdent == 81 && m.MethodParam == 0) {
      if (TQOM_Elementar* node = SelectedNode()) node->CloseCurrentDatabase();
      continue;
    }
    const qint32 ident = m.MethodIdent == CWT_Refresh && m.MethodParam != 0 ? m.MethodParam : m.MethodIdent;
    if (MethodOfferedNow(SelectedNode(), TMethodIdent(ident))) StartMethod(TMethodIdent(ident));
  }
}

void TQuarloObjectManager::FillMethodMenu(QMenu* AMenu) {
  TQOM_Elementar* node = SelectedNode();
  if (!node) return;
  node->GetMethodList();
  const TQ3_MethodList* list = node->MethodList();
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) {
    const TQ3_Method* m = list->Methods().at(i);
    const TMethodIdent ident = m->MethodIdent;
    // A pop-up picture of its own is a small property icon; without one the entry shows the
    // method's picture.
    QAction* a = AMenu->addAction(m->PopupImage >= 0 ? QuarloPropertyImage(m->PopupImage) : MethodPicture(m->MethodImage),
                                  m->MethodName);
    a->setData(int(ident));
    const qint32 global = m->GlobalMethodIndex;
    QuarloConnect(a, &QAction::triggered, this, [this, ident, global] { StartMethod(ident, global); });
  }
}

void TQuarloObjectManager::UpdateNodeInfo() {
  bool formShown = false;
  for (TQuarloMethodForm* f : FContainer->findChildren<TQuarloMethodForm*>()) formShown |= f->isVisibleTo(FContainer);
  FNodeInfo->setGeometry(FContainer->rect());
  FNodeInfo->setVisible(!formShown);
  if (formShown) return;
  FNodeInfo->lower();
  TQOM_Elementar* node = SelectedNode();
  if (!node) {
    FNodeInfo->setText(ResStr(QX_SelectANode).toHtmlEscaped());
    return;
  }
  QString text = QStringLiteral("<p><b>") + node->GetUserClassName().toHtmlEscaped() + QStringLiteral("</b></p>");
  const QString hint = node->GetHint();
  if (!hint.isEmpty()) text += QStringLiteral("<p>") + hint.toHtmlEscaped() + QStringLiteral("</p>");
  const QString details = node->GetDetails();
  if (!details.isEmpty() && details != hint && details != QLatin1String("..."))
    text += QStringLiteral("<p>") + details.toHtmlEscaped() + QStringLiteral("</p>");
  QStringList methods;
  if (const TQ3_MethodList* list = node->MethodList())
    for (const TQ3_Method* m : list->Methods())
      if (m->MethodQOMVisible) methods << QStringLiteral("<li>") + m->MethodName.toHtmlEscaped() + QStringLiteral("</li>");
  if (!methods.isEmpty())
    text += QStringLiteral("<p>") + ResStr(QX_ChooseAMethod).toHtmlEscaped() + QStringLiteral("</p><ul>") +
            methods.join(QString()) + QStringLiteral("</ul>");
  FNodeInfo->setText(text);
}

void TQuarloObjectManager::UpdateMethodBar() {
  FillMethodBar();
  // The right side follows the node and the forms (every change of either comes here).
  UpdateNodeInfo();
}

void TQuarloObjectManager::FillMethodBar() {
  FMethodBar->clear();
  TQOM_Elementar* node = SelectedNode();
  if (!node) return;
  node->GetMethodList();
  const TQ3_MethodList* list = node->MethodList();
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) {
    const TQ3_Method* m = list->Methods().at(i);
    if (!m->MethodQOMVisible) continue;
    const TMethodIdent ident = m->MethodIdent;
    QAction* a = FMethodBar->addAction(MethodPicture(m->MethodImage),
                                       m->MethodShortName.isEmpty() ? m->MethodName : m->MethodShortName);
    a->setData(int(ident));
    const qint32 global = m->GlobalMethodIndex;
    QuarloConnect(a, &QAction::triggered, this, [this, ident, global] { StartMethod(ident, global); });
  }
}

bool TQuarloObjectManager::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FContainer && Event->type() == QEvent::Resize) FNodeInfo->setGeometry(FContainer->rect());
  if (Watched == FTree->viewport()) {
    if (Event->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(Event);
      if (m->button() == Qt::LeftButton) FDragStart = m->position().toPoint();
    } else if (Event->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(Event);
      if ((m->buttons() & Qt::LeftButton) && FDragStart &&
          (m->position().toPoint() - *FDragStart).manhattanLength() >= QApplication::startDragDistance()) {
        FDragStart.reset();
        StartTreeNodeDrag(FTree);
        return true;
      }
    } else if (Event->type() == QEvent::MouseButtonRelease) {
      FDragStart.reset();
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

bool TQuarloObjectManager::event(QEvent* Event) {
  if (Event->type() == AppMessage()) {
    auto* m = static_cast<TQuarloWindowMessage*>(Event);
    if (HandleHostCommand(m->WParam(), m->LParam())) return true;
  }
  return QWidget::event(Event);
}
