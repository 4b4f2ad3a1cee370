#include "methods/Meth_EGIS.h"

#include <QAction>
#include <QImage>
#include <QDropEvent>
#include <QMimeData>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "base/Clock.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/EGIS_MapCacheDatabase.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapActions.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gui/gis/Quarlo.DigitisingAssistant.h"
#include "gui/gis/Quarlo.GisLegend.h"
#include "gui/gis/Quarlo.GisViewer.h"
#include "methods/Meth_ProjectAddObjects.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/DB_TREE.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DocumentItem.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloActiveMethods.h"

namespace {
// "Maps Modul", "Error".
constexpr quint16 QX_MapsModule = 4846;
constexpr quint16 QX_Error = 7471;
constexpr quint16 QX_LayerToCache = 20746;      // "Keep the active layer in the map cache"
constexpr quint16 QX_LayerFromCache = 20747;    // "Remove the active layer from the map cache"
constexpr quint16 QX_DigitiseObject = 5063;     // "Digitise object"
constexpr quint16 QX_Save = 1374;               // "Save"
constexpr quint16 QX_ZoomToFullMap = 4855;      // "Zoom to full map"
constexpr quint16 QX_ZoomToLayer = 32161;       // "Zoom to layer"
constexpr quint16 QX_ZoomToSelection = 32162;   // "Zoom to selection"
constexpr quint16 QX_SaveMapChanges = 32160;    // "The map %s has been changed. Do you want to save the changes?"

TQOM_Elementar* NodeOf(void* Node) { return QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node)); }

// The node's map document and database; false for a node of no map document.
bool MapDocumentOf(TQOM_Elementar* ANode, TGClass_DocumentItem*& ADocument, TGClass_Database*& ADatabase) {
  ADocument = ANode ? ANode->GetADCObject() : nullptr;
  ADatabase = ADocument ? ANode->GetDatabase() : nullptr;
  return ADatabase && ADocument->IsEGISMap();
}

// A navigation node as the map sees it when it makes a query layer of it.
class TQueryLayerNode final : public IEGISQueryLayerNode {
 public:
  explicit TQueryLayerNode(TQOM_Elementar* ANode) : FNode(ANode) {}
  TGClass_GQQuery* QueryNode_ObjectQuery() override { return FNode->ObjectQueryNeeded(); }
  QString QueryNode_UserClassName() override { return FNode->GetUserClassName(); }

 private:
  TQOM_Elementar* FNode;
};

// The node a drag from the navigation tree carries: the source tree's selection.
TQOM_Elementar* DraggedNode(const QDropEvent* AEvent) {
  if (!AEvent->mimeData()->hasFormat(QLatin1String(QuarloTreeNodeMimeType))) return nullptr;
  auto* tree = qobject_cast<TQuarloTreeView*>(AEvent->source());
  QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
  return item ? QuarloDynCast<TQOM_Elementar>(ViewItemQuarlo(item)) : nullptr;
}

void ShowError(const std::exception& e) {
  if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
}
}  // namespace

TMethEGIS::TMethEGIS(QWidget* AOwner)
    : TQuarloMethodForm(AOwner), FViewer(std::make_unique<TGISViewer>()) {
  setObjectName(QStringLiteral("TMethEGIS"));
  MPositionType = MPS_All;
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  FBar = new QToolBar(this);
  ActionSave = FBar->addAction(QString(), this, [this] { SaveMap(); });
  ActionSave->setObjectName(QStringLiteral("ActionSave"));
  FBar->addSeparator();
  ActionFullExtent = FBar->addAction(QString(), this, [this] {
    if (FMap) FMap->FullExtent();
    ViewChangedByCommand();
  });
  ActionFullExtent->setObjectName(QStringLiteral("ActionFullExtent"));
  ActionZoomToLayer = FBar->addAction(QString(), this, [this] {
    if (FMap) FMap->ZoomToLayer();
    ViewChangedByCommand();
  });
  ActionZoomToLayer->setObjectName(QStringLiteral("ActionZoomToLayer"));
  ActionZoomToSelection = FBar->addAction(QString(), this, [this] {
    if (FMap) FMap->ZoomToSelection();
    ViewChangedByCommand();
  });
  ActionZoomToSelection->setObjectName(QStringLiteral("ActionZoomToSelection"));
  FBar->addSeparator();
  ActionDigitise = FBar->addAction(QString(), this, [this] { OpenDigitisingAssistant(); });
  ActionToCache = FBar->addAction(QString(), this, [this] { CacheActiveLayer(); });
  ActionFromCache = FBar->addAction(QString(), this, [this] { RemoveActiveLayerFromCache(); });
  top->addWidget(FBar);
  // The legend beside the map window; the map refreshes it as its layers change.
  auto* split = new QSplitter(Qt::Horizontal, this);
  FLegend = new TQuarlo_GisLegend(split);
  FMapWindow = new TQuarlo_GisMapWindow(split);
  split->addWidget(FLegend);
  split->addWidget(FMapWindow);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({160, 480});
  FLegend->ConnectViewer(FViewer.get());
  FLegend->OnZoomToLayer = [this](const QString& ALayerName) { ZoomToLegendLayer(ALayerName); };
  top->addWidget(split, 1);
  FMapWindow->ViewerWnd()->setAcceptDrops(true);
  FMapWindow->ViewerWnd()->installEventFilter(this);
  UpdateCacheActions();
  resize(640, 480);
}

TMethEGIS::~TMethEGIS() {
  CloseDigitisingAssistant();
  // The map's layers and their loaders go before the viewer they draw into.
  FMapWindow->ShowMap(nullptr, nullptr);
  FMap.reset();
  FDocument.reset();
}

void TMethEGIS::InitLanguageCaptions() {
  setWindowTitle(ResStr(QX_MapsModule));
  ActionToCache->setText(ResStr(QX_LayerToCache));
  ActionFromCache->setText(ResStr(QX_LayerFromCache));
  ActionDigitise->setText(ResStr(QX_DigitiseObject));
  ActionSave->setText(ResStr(QX_Save));
  ActionFullExtent->setText(ResStr(QX_ZoomToFullMap));
  ActionZoomToLayer->setText(ResStr(QX_ZoomToLayer));
  ActionZoomToSelection->setText(ResStr(QX_ZoomToSelection));
}

TQuarloObjectManager* TMethEGIS::ObjectManager() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* manager = qobject_cast<TQuarloObjectManager*>(w)) return manager;
  return nullptr;
}

void TMethEGIS::DoneMethodForm() {
  // The navigation tree that a map hid comes back with the form's end.
  if (FTreeHidden)
    if (TQuarloObjectManager* manager = ObjectManager()) manager->SetNavigationTreeVisible(true);
  FTreeHidden = false;
  CloseDigitisingAssistant();
  FMapWindow->ShowMap(nullptr, nullptr);
  FMap.reset();
  FDocument.reset();
  FADCID = -1;
  FDatabaseName.clear();
  UpdateCacheActions();
}

bool TMethEGIS::LoadQOMClass(void* Node) {
  try {
    return LoadMapNode(NodeOf(Node));
  } catch (const std::exception& e) {
    ShowError(e);
    return false;
  }
}

bool TMethEGIS::TreeViewChange(void* Node) {
  TQOM_Elementar* node = NodeOf(Node);
  if (FMap && FMapLoaded && node) {
    const QString invid = node->INV_ID();
    TGClass_EGIS_Behavior* settings = FMap->UserSettings();
    if (!invid.isEmpty() && (!settings || settings->FlashOnQOMHit())) {
      try {
        FMap->DoFullSearch(invid);
      } catch (const std::exception& e) {
        ShowError(e);
      }
    }
  }
  return TQuarloMethodForm::TreeViewChange(Node);
}

bool TMethEGIS::ADCUsedInMethod(const QString& DatabaseName, qint32 DocumentID) {
  return FMap && DocumentID == FADCID && DatabaseName.compare(FDatabaseName, Qt::CaseInsensitive) == 0;
}

bool TMethEGIS::LoadMapNode(TQOM_Elementar* ANode) {
  TGClass_DocumentItem* nodeDocument = nullptr;
  TGClass_Database* database = nullptr;
  if (!MapDocumentOf(ANode, nodeDocument, database)) return false;
  // The shown map's changes are saved or dropped first; Cancel keeps it shown.
  if (FMap && !AskSaveChanges()) return false;
  // The new map is read completely before it takes the place of the shown one.
  TQuarloPtr<TGClass_DocumentItem> document = database->DOCUMENTS_ReadDocumentItem(nodeDocument->ADC_ID());
  database->DOCUMENTS_ReadDocumentData(*document, true);
  TQuarloPtr<TGClass_EGIS_Map> map = TGClass_EGIS_Map::CreateRoot();
  // The user's behaviour settings, which the map consults while the user selects and searches.
  if (!FUserSettings) FUserSettings = TGClass_EGIS_Behavior::CreateRoot();
  map->InitUserSettings(FUserSettings.get());
  map->LoadFromMapDocument(*document);
  // The map finds its document node, that node's folder and the documents that hold it through
  // the tree's database node and the node it was opened from.
  if (TQOMDB_Database* databaseNode = ANode->GetDataBaseKnoten()) map->SetCurrentQOMDB(databaseNode->MapActionNode());
  map->SetCurrentQOMNode(ANode->MapActionNode());

  CloseDigitisingAssistant();
  FMapWindow->ShowMap(nullptr, nullptr);
  FMap.reset();
  FDocument = std::move(document);
  FMap = std::move(map);
  FADCID = FDocument->ADC_ID();
  FDatabaseName = database->DatabaseName();
  FMapLoaded = false;
  TGClass_EGIS_Map* shown = FMap.get();
  shown->OnMapInvalidate = [this] { FMapWindow->ViewerWnd()->update(); };
  shown->OnMapLoaded = [this, shown] {
    if (FMap.get() == shown) MapFinishedLoading();
  };
  FMapWindow->ShowMap(shown, FViewer.get());
  UpdateCacheActions();
  shown->RenderMap(FViewer.get(), FLegend, UseThreadLoading);
  return true;
}

void TMethEGIS::MapFinishedLoading() {
  FMapLoaded = true;
  // The map's viewer switch: the navigation tree goes while the map is shown (a map without
  // the switch brings back a tree an earlier map hid).
  const bool hide = FMap->MapSettings()->HideQOMOnMapLoad();
  if (hide != FTreeHidden)
    if (TQuarloObjectManager* manager = ObjectManager()) {
      manager->SetNavigationTreeVisible(!hide);
      FTreeHidden = hide;
    }
  FLegend->Legend_UpdateControl();
  FMap->ShowStartExtent();
  FMapWindow->UpdateStatus();
  FMapWindow->ViewerWnd()->update();
  UpdateCacheActions();
  QStringList errors;
  FMap->GetMapLoadErrors(errors);
  if (!errors.isEmpty()) {
    if (const auto& show = QuarloUIBridge().UIOnShowProtokoll()) {
      TStringList lines;
      for (const QString& line : errors) lines.Add(line);
      show(lines, ResStr(QX_Error), ResStr(QX_MapHasErrorLayers));
    }
  }
  if (OnMapShown) OnMapShown();
}

bool TMethEGIS::CanDestroyMethod() {
  try {
    return AskSaveChanges();
  } catch (const std::exception& e) {
    ShowError(e);
    return false;
  }
}

bool TMethEGIS::MapNeedsSave() {
  if (!FMap || !FDocument || FMap->IsReadOnly()) return false;
  if (!FDocument->ADC_DATA) return true;
  // The map as its document holds it now.
  TQuarloPtr<TGClass_EGIS_Map> stored = TGClass_EGIS_Map::CreateRoot();
  TQuarloStream data(FDocument->ADC_DATA->Bytes());
  try {
    stored->LoadQuarloClassFromStream(data);
  } catch (const std::exception&) {
    return true;
  }
  return FMap->NeedSave(stored.get());
}

bool TMethEGIS::SaveMap() {
  TGClass_Database* database = FMap ? FMap->Database() : nullptr;
  if (!database || !FDocument || FMap->IsReadOnly()) return false;
  try {
    // What the viewer holds of the layers and their groups goes into the map first.
    FMap->GetCurrentMapSettingsFromGIS(scs_AllLayers | scs_LayerGroup);
    // The preview of the view as shown, in the size of the maps manager's pictures (kept as it
    // is while nothing is shown).
    QImage preview(TGClass_EGIS_MapAction_ListMaps::ThumbSize, TGClass_EGIS_MapAction_ListMaps::ThumbSize,
                   QImage::Format_ARGB32);
    preview.fill(Qt::white);
    FMap->MapSettings()->GetMapThumb()->GetCurrentMapSnapshot(preview);
    TQuarloStream data;
    FMap->SaveQuarloClassToStream(data);
    // Stored only when the document holds the new bytes: a failed write (which the database
    // layer reports, offering a file instead) gives the document its old ones back.
    const bool stored = database->DOCUMENTS_UpdateDocumentData(*FDocument, data, Now()) && FDocument->ADC_DATA &&
                        FDocument->ADC_DATA->Bytes() == data.Bytes();
    UpdateCacheActions();
    return stored;
  } catch (const std::exception& e) {
    ShowError(e);
    return false;
  }
}

bool TMethEGIS::AskSaveChanges() {
  if (!MapNeedsSave()) return true;
  switch (AskMessageResFmt(QX_SaveMapChanges, {FMap->GetUserClassName()}, QX_MapsModule,
                           MsgDlgButtons({mbYes, mbNo, mbCancel}), mbYes, mtConfirmation)) {
    case mrYes: return SaveMap();
    case mrNo: return true;
    default: return false;
  }
}

void TMethEGIS::ViewChangedByCommand() {
  FMapWindow->ViewerWnd()->update();
  FMapWindow->UpdateStatus();
  UpdateCacheActions();
}

void TMethEGIS::ZoomToLegendLayer(const QString& ALayerName) {
  if (!FMap || !FMapLoaded) return;
  std::shared_ptr<TGISLayer> layer = FViewer->Get(ALayerName);
  if (!layer) return;
  FMap->SetActiveLayerNotified(layer);
  FMap->ZoomToLayer();
  ViewChangedByCommand();
}

bool TMethEGIS::AddQueryNodeLayer(TQOM_Elementar* ANode) {
  if (!FMap || !ANode) return false;
  TQueryLayerNode node(ANode);
  bool added = false;
  try {
    added = FMap->PrepareQuarloQueryLayerFromQOMNode(&node) != nullptr;
  } catch (const std::exception& e) {
    ShowError(e);
  }
  UpdateCacheActions();
  FMapWindow->ViewerWnd()->update();
  return added;
}

bool TMethEGIS::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FMapWindow->ViewerWnd()) {
    switch (Event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(Event);
        TQOM_Elementar* node = DraggedNode(e);
        if (FMap && node && node->ObjectQueryNeeded()) e->acceptProposedAction();
        else e->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(Event);
        TQOM_Elementar* node = DraggedNode(e);
        if (!node) {
          e->ignore();
          return true;
        }
        e->acceptProposedAction();
        AddQueryNodeLayer(node);
        return true;
      }
      default: break;
    }
  }
  return TQuarloMethodForm::eventFilter(Watched, Event);
}

TGClass_EGIS_LayerQuery* TMethEGIS::ActiveQueryLayer() const {
  if (!FMap || !FMap->ActiveKitLayer()) return nullptr;
  return dynamic_cast<TGClass_EGIS_LayerQuery*>(FMap->GetQuarloLayerByTatukLayer(FMap->ActiveKitLayer().get()));
}

void TMethEGIS::UpdateCacheActions() {
  const bool can = FMapLoaded && FMap && FMap->CacheDatabase() && ActiveQueryLayer();
  ActionToCache->setEnabled(can);
  ActionFromCache->setEnabled(can);
  ActionDigitise->setEnabled(FMap != nullptr);
  ActionSave->setEnabled(FMapLoaded && FMap && !FMap->IsReadOnly());
  const bool shown = FMapLoaded && FMap && !FViewer->Items().isEmpty();
  ActionFullExtent->setEnabled(shown);
  ActionZoomToLayer->setEnabled(shown && FMap->ActiveKitLayer());
  ActionZoomToSelection->setEnabled(shown && FMap->ActiveKitLayer());
}

TQuarlo_DigitisingAssistant* TMethEGIS::OpenDigitisingAssistant() {
  if (!FMap) return nullptr;
  if (!FDigitising) {
    try {
      // A window of its own beside the form; freed when it closes (Cancel, Finish or its
      // close box), which removes an object made by a run that did not finish.
      auto* window = new TQuarlo_DigitisingAssistant(FMap.get(), FMapWindow->ViewerWnd(), this);
      window->setWindowFlag(Qt::Window);
      window->setAttribute(Qt::WA_DeleteOnClose);
      // Its last step shows the object type's general-data input mask over the record.
      window->SetMaskPanelFactory([](QWidget* AOwner, TGClass_TableStructure* AStructure, TGClass_Record* ARecord,
                                     TGClass_Mask* AMask) -> QWidget* {
        TQuarloMaskEditor* editor = TQuarloMaskEditor::CreateQuarloPanelDS(
            AOwner, AStructure, ARecord, AStructure ? AStructure->StructureDescriptor() : QString(), AMask, true, false);
        if (editor) editor->setObjectName(QStringLiteral("GeneralDataMask"));
        return editor;
      });
      FDigitising = window;
    } catch (const std::exception& e) {
      ShowError(e);
      return nullptr;
    }
  }
  FDigitising->show();
  FDigitising->raise();
  FDigitising->activateWindow();
  return FDigitising;
}

TQuarlo_DigitisingAssistant* TMethEGIS::DigitisingAssistant() const { return FDigitising.data(); }

void TMethEGIS::CloseDigitisingAssistant() {
  // At once, not later: the assistant's steps and session work on the map that goes next.
  delete FDigitising.data();
}

bool TMethEGIS::CacheActiveLayer() {
  TGClass_EGIS_LayerQuery* layer = ActiveQueryLayer();
  TMapCacheDatabase* cache = FMap ? FMap->CacheDatabase() : nullptr;
  if (!layer || !cache) return false;
  try {
    return cache->Layer_ToCache(*layer, 0);
  } catch (const std::exception& e) {
    ShowError(e);
    return false;
  }
}

bool TMethEGIS::RemoveActiveLayerFromCache() {
  TGClass_EGIS_LayerQuery* layer = ActiveQueryLayer();
  TMapCacheDatabase* cache = FMap ? FMap->CacheDatabase() : nullptr;
  if (!layer || !cache) return false;
  try {
    return cache->Layer_Remove(*layer);
  } catch (const std::exception& e) {
    ShowError(e);
    return false;
  }
}

// --- the rebuild -------------------------------------------------------------------------

TMethRebuildEGIS::TMethRebuildEGIS(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethRebuildEGIS"));
}

bool TMethRebuildEGIS::LoadQOMClass(void* Node) {
  TGClass_DocumentItem* document = nullptr;
  TGClass_Database* database = nullptr;
  FNode = NodeOf(Node);
  return MapDocumentOf(FNode, document, database) && ActiveMethods().FindActiveMethodForm(CWT_EGIS);
}

bool TMethRebuildEGIS::ExecuteWithoutShow() {
  auto* form = qobject_cast<TMethEGIS*>(ActiveMethods().FindActiveMethodForm(CWT_EGIS));
  if (!form || !FNode) return true;
  try {
    if (form->LoadMapNode(FNode)) form->SetQOMClassSetting(FNode);
  } catch (const std::exception& e) {
    ShowError(e);
  }
  form->BringMeToFront();
  return true;
}

void RegisterEGISMethodForms() {
  RegisterMethodForm(CWT_EGIS, 55, [](QWidget* AOwner) { return new TMethEGIS(AOwner); });
  RegisterMethodForm(CWT_RebuildEGIS, 55, [](QWidget* AOwner) { return new TMethRebuildEGIS(AOwner); });
}
