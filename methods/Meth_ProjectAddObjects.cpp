#include "base/EXT_INIT.h"
#include "methods/Meth_ProjectAddObjects.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/ProcessState.h"
#include "base/Quarlo.Dialogs.h"
#include "exchange/import/TG_QuarloObjectTransfer.h"
#include "gui/exchange/QuarloObjectTransferOptions.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/MethodFormParts.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/DLG_CbxLink.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloActiveMethods.h"

TQOM_Elementar* SelectedTreeNode(TQuarloTreeView* ATree) {
  QTreeWidgetItem* item = ATree ? ATree->currentItem() : nullptr;
  return item ? QuarloDynCast<TQOM_Elementar>(ViewItemQuarlo(item)) : nullptr;
}

namespace {

// "Configuration of object conversion", "File %s not found. ...", "Download and install
// automatically now."
constexpr quint16 QX_ConversionCaption = 6090;
constexpr quint16 QX_ConversionFileMissing = 5498;
constexpr quint16 QX_ConversionManualLink = 5499;
constexpr quint16 QX_ConversionDownloadNow = 5500;

QString& HelpLink() {
  static QString link;
  return link;
}
const bool kHelpLinkReset = RegisterProcessStateReset("conversion help link", [] { HelpLink().clear(); });

TTransferNodeObject NodeObject(TQOMDB_Object* AObject) {
  TTransferNodeObject o;
  o.Database = AObject->GetDatabase();
  o.ProjectID = AObject->PrivPRJID;
  o.ObjectID = AObject->PrivLOCID;
  o.UserClassName = AObject->GetUserClassName();
  o.ObjectType = AObject->ObjectTypeDecriptor();
  o.ImageIndex = AObject->GetImageIndex();
  return o;
}
}  // namespace

// --- what the transfer asks of the navigation tree

void TProjectAddTransferHost::ObjectTypeAdded(const QString& AObjectType) {
  if (FForm.DestinationProject) FForm.DestinationProject->CheckForNewLTP(AObjectType);
}

void TProjectAddTransferHost::ObjectDeleted(TGClass_Database& ADatabase, const QString& AProjectID, qint32 AObjectID) {
  TQOMDB_Project* destination = FForm.DestinationProject;
  TQOMDB_Database* destinationNode = destination ? destination->GetDataBaseKnoten() : nullptr;
  auto* databases = destinationNode ? QuarloDynCast<TQOMDB_Databases>(destinationNode->ParentQuarlo) : nullptr;
  if (TQOMDB_Database* node = databases ? databases->FindDatabaseByName(ADatabase.DatabaseName()) : nullptr)
    node->ObjectWasDeleted(AProjectID, AObjectID);
}

void SetConversionHelpLink(const QString& AAddress) { HelpLink() = AAddress; }
// The address the program set, else the installation's setting (System, ConversionFile,
// HelpLink in the user's settings).
QString ConversionHelpLink() {
  if (!HelpLink().isEmpty()) return HelpLink();
  return RegReadString(QStringLiteral("System"), QStringLiteral("ConversionFile"), QStringLiteral("HelpLink"), QString());
}

bool TProjectAddTransferHost::OfferConversionDownload(const QString& AFileName) {
  (void)kHelpLinkReset;
  // Unchecked, or closed without OK: no download.
  return ShowCheckBoxLinkDialog(ResStr(QX_ConversionCaption), ResStr(QX_ConversionDownloadNow),
                                ResStrFmt(QX_ConversionFileMissing, {AFileName}), ResStr(QX_ConversionManualLink),
                                ConversionHelpLink(), false);
}

void StartTreeNodeDrag(TQuarloTreeView* ATree) {
  if (!SelectedTreeNode(ATree)) return;
  auto* drag = new QDrag(ATree);
  auto* data = new QMimeData;
  // The node itself stays in memory: the drop reads the source tree's selection.
  data->setData(QLatin1String(QuarloTreeNodeMimeType), QByteArray());
  drag->setMimeData(data);
  drag->exec(Qt::CopyAction);
}

// --- the list

TAddObjectsListView::TAddObjectsListView(TMethProjectAddObjects* AForm, QWidget* AParent)
    : QListWidget(AParent), FForm(AForm) {
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

TQOM_Elementar* TAddObjectsListView::DropNode(QObject* ASource) const {
  auto* tree = qobject_cast<TQuarloTreeView*>(ASource);
  TQOM_Elementar* node = SelectedTreeNode(tree);
  if (!node) return nullptr;
  node->GetMethodList();
  return node->HasMethodInList(CWT_ProjectAddObjF) && FForm->CanAddToProject(node) ? node : nullptr;
}

void TAddObjectsListView::dragEnterEvent(QDragEnterEvent* Event) {
  if (Event->mimeData()->hasFormat(QLatin1String(QuarloTreeNodeMimeType)) && DropNode(Event->source()))
    Event->acceptProposedAction();
  else
    Event->ignore();
}

void TAddObjectsListView::dragMoveEvent(QDragMoveEvent* Event) {
  if (Event->mimeData()->hasFormat(QLatin1String(QuarloTreeNodeMimeType)) && DropNode(Event->source()))
    Event->acceptProposedAction();
  else
    Event->ignore();
}

void TAddObjectsListView::dropEvent(QDropEvent* Event) {
  TQOM_Elementar* node = DropNode(Event->source());
  if (!node) {
    Event->ignore();
    return;
  }
  Event->acceptProposedAction();
  if (FForm->AddNode(node)) PostHostCommand(HCM_RefreshSelectedNode, 0);
}

// --- the form

TMethProjectAddObjects::TMethProjectAddObjects(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethProjectAddObjects"));
  setWindowFlag(Qt::FramelessWindowHint, true);
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption));
  auto* listRow = new QHBoxLayout;
  LBLocs = new QLabel(this);
  Btn_Delete = new QPushButton(this);
  Btn_Delete->setIcon(QuarloPropertyImage(93));
  listRow->addWidget(LBLocs, 1);
  listRow->addWidget(Btn_Delete);
  top->addLayout(listRow);
  LocListView = new TAddObjectsListView(this, this);
  top->addWidget(LocListView, 1);
  auto* legend = new QGridLayout;
  const qint32 images[4] = {232, 229, 230, 231};
  for (int i = 0; i < 4; ++i) {
    auto* img = new QLabel(this);
    img->setPixmap(QuarloPropertyImage(images[i]).pixmap(16, 16));
    LegendTexts[i] = new QLabel(this);
    legend->addWidget(img, i / 2, (i % 2) * 2);
    legend->addWidget(LegendTexts[i], i / 2, (i % 2) * 2 + 1);
  }
  auto* exists = new QLabel(this);
  exists->setPixmap(QuarloPropertyImage(420).pixmap(16, 16));
  lbl_AlreadyExists = new QLabel(this);
  legend->addWidget(exists, 2, 0);
  legend->addWidget(lbl_AlreadyExists, 2, 1, 1, 3);
  top->addLayout(legend);
  LBOptions = new QLabel(this);
  top->addWidget(LBOptions);
  OptionsTreeList = new TQuarloCxTreeList(this);
  top->addWidget(OptionsTreeList);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton(this);
  ButtonCancel = new QPushButton(this);
  ButtonHelp = new QPushButton(this);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  top->addLayout(buttons);
  QuarloConnect(Btn_Delete, &QPushButton::clicked, this, [this] { Btn_DeleteClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(460, 560);
}

// The options view (a child of the tree) goes before the transfer it holds.
TMethProjectAddObjects::~TMethProjectAddObjects() { delete FOptionsView; }

void TMethProjectAddObjects::SetCaption() {
  QString caption = ResStr(2393);
  if (DestinationProject && DestinationProject->ProjectParams())
    caption += QStringLiteral(" : ") + DestinationProject->ProjectParams()->PrjName();
  setWindowTitle(caption);
}

void TMethProjectAddObjects::InitLanguageCaptions() {
  SetCaption();
  TracingCaption->setText(ResStr(2394));
  LBHelp->setText(ResStr(2395));
  LBLocs->setText(ResStr(2353));
  LBOptions->setText(ResStr(1545) + u':');
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
  const quint16 texts[4] = {2973, 2974, 2976, 2975};
  for (int i = 0; i < 4; ++i) {
    QString t = ResStr(texts[i]);
    if (!t.isEmpty()) t[0] = t[0].toUpper();
    LegendTexts[i]->setText(t);
  }
  lbl_AlreadyExists->setText(ResStr(8483));
  if (FQuarloObjectTransfer) FQuarloObjectTransfer->LanguageChanged();
}

void TMethProjectAddObjects::InitMethodForm() {
  MethodImage = 20;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  FQuarloObjectTransfer = TGClass_QuarloObjectTransfer::CreateRoot();
  FQuarloObjectTransfer->InitializeSettingsConversionType();
  FQuarloObjectTransfer->BuildOptionsTree(true);
  FOptionsView = new TQuarloObjectTransferOptionsView(*OptionsTreeList, *FQuarloObjectTransfer);
  FOptionsView->OnUserChange = [this] { UpdateTransferState(); };
  // The destination project's node shows new object types, the source database's node
  // forgets moved objects, a missing conversion file is offered for download.
  FQuarloObjectTransfer->Host = &FTransferHost;
  UpdateTransferState();
}

void TMethProjectAddObjects::DoneMethodForm() {
  // The view lets go of the transfer before the transfer goes.
  delete FOptionsView;
  FOptionsView = nullptr;
  FQuarloObjectTransfer.reset();
}

void TMethProjectAddObjects::RebuildList() {
  LocListView->clear();
  if (!FQuarloObjectTransfer) return;
  for (const TTransferListItem& i : FQuarloObjectTransfer->ListItems())
    new QListWidgetItem(QuarloPropertyImage(i.ImageIndex), i.Object ? i.Object->VisName() : QString(), LocListView);
}

void TMethProjectAddObjects::UpdateTransferState() {
  if (!FQuarloObjectTransfer) return;
  FQuarloObjectTransfer->SetOptionsState();
  RebuildList();
  ButtonOK->setEnabled(FQuarloObjectTransfer->CanStartTransfer());
}

bool TMethProjectAddObjects::LoadQOMClass(void* Node) {
  auto* prj = QuarloDynCast<TQOMDB_Project>(static_cast<TG_Quarlo*>(Node));
  if (!prj || !prj->GetDatabase() || !prj->ProjectParams() || !FQuarloObjectTransfer) return false;
  DestinationProject = prj;
  FQuarloObjectTransfer->FDestinationDatabase = prj->GetDatabase();
  FQuarloObjectTransfer->FDestinationProjectID = prj->ProjectParams()->PrjID();
  SetCaption();
  FQuarloObjectTransfer->SetGUIDList();
  UpdateTransferState();
  return true;
}

bool TMethProjectAddObjects::CanAddToProject(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  if (!node || !FQuarloObjectTransfer) return false;
  if (auto* o = QuarloDynCast<TQOMDB_Object>(node)) return FQuarloObjectTransfer->CanAddToDestinationProject(NodeObject(o));
  if (QuarloDynCast<TQOMDB_ObjectQuery>(node)) {
    TQOMDB_Project* p = node->GetProjektKnoten();
    return p == nullptr || p != DestinationProject;
  }
  return false;
}

bool TMethProjectAddObjects::AddNode(TQOM_Elementar* ANode) {
  if (!ANode || !FQuarloObjectTransfer || !CanAddToProject(ANode)) return false;
  bool added = false;
  try {
    if (auto* o = QuarloDynCast<TQOMDB_Object>(ANode)) {
      added = FQuarloObjectTransfer->AddQOMClass(NodeObject(o));
    } else if (auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(ANode)) {
      q->TreeViewUI_ExpandNode(false);
      QList<TTransferNodeObject> objects;
      if (TGClass_GQQuery* gq = q->GetObjectQuery(); gq && gq->IsExecuted())
        for (TQOMDB_Object* o : q->ObjectNodes()) objects << NodeObject(o);
      added = !objects.isEmpty() && FQuarloObjectTransfer->AddQOMClass(objects);
    }
  } catch (...) {
    UpdateTransferState();
    throw;
  }
  UpdateTransferState();
  return added;
}

void TMethProjectAddObjects::Btn_DeleteClick() {
  if (!FQuarloObjectTransfer) return;
  QList<TTransferListItem>& items = FQuarloObjectTransfer->ListItemsForSelection();
  for (int i = 0; i < items.size() && i < LocListView->count(); ++i) items[i].Selected = LocListView->item(i)->isSelected();
  FQuarloObjectTransfer->RemoveObjects();
  UpdateTransferState();
  PostHostCommand(HCM_RefreshSelectedNode, 0);
}

void TMethProjectAddObjects::ButtonOKClick() {
  if (!FQuarloObjectTransfer || !DestinationProject) return;
  TGClass_Database* db = DestinationProject->GetDatabase();
  // The rights of this moment: the project must still take new objects.
  if (!db || !db->PROJECT_CanAddObjects(DestinationProject->ProjectParams()->PrjID())) {
    ShowMessageRes(2621, 2393, mtInformation);
    return;
  }
  if (!FQuarloObjectTransfer->PrepareTransfer()) return;
  FQuarloObjectTransfer->TransferObjects();
  // What the transfer refused or kept back, when anything.
  if (!FQuarloObjectTransfer->Protokoll().isEmpty()) {
    QString heading = ResStr(1653);
    if (!heading.endsWith(u':')) heading += u':';
    ShowProtocolDialog(FQuarloObjectTransfer->Protokoll(), ResStr(2393), heading);
  }
  DestinationProject->RefreshOpenQuerys();
  DestinationProject->TreeViewUI_SelectNode();
  PostHostCommand(HCM_CloseMethodForm, MIdent);
  PostHostCommand(3, 1);
}

void TMethProjectAddObjects::ButtonCancelClick() {
  setResult(QDialog::Rejected);
  PostHostCommand(HCM_CloseMethodForm, MIdent);
}

void TMethProjectAddObjects::SetHelpCtrlClassMode(bool) {
  LocListView->clear();
  for (int i = 1; i <= 3; ++i) new QListWidgetItem(QuarloPropertyImage(97), QStringLiteral("B %1").arg(i), LocListView);
}
