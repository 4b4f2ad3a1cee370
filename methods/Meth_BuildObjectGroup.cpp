/*
 * Edits the list of a group in a working copy and writes it back on OK or Assign. LoadQOMClass
 * accepts a node through CheckGroupNode and copies its query into FWorkQuery; the list, the name
 * and the buttons then work on that copy, and Objects() is the way to its entries. Nodes dropped
 * from a tree come in through AddQOMNode, and code that changes the entries calls IndexChanged
 * before it goes on. SaveGroup copies the result into the node's query and updates the database,
 * while Cancel leaves both alone. RefreshGroupNodeObjectNames works without the form, directly on
 * a node's query.
 */
#include "methods/Meth_BuildObjectGroup.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include "methods/MethodFormParts.h"
#include "methods/MethodsHostCommands.h"
#include "methods/Meth_ProjectAddObjects.h"
#include "methods/TG_QueryMethod_RefeshGroupObjectNames.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "ui/Dlg_Properties.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloActiveMethods.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloListDrag.h"

namespace {
constexpr int kNameLength = 40;
constexpr quint32 HCM_GroupSaved = 3;  // lParam 1

// Without a handler in the UI bridge the error is dropped silently.
void ShowError(const std::exception& e) {
  if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
}
}  // namespace

TMethBuildObjectGroup::TMethBuildObjectGroup(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethBuildObjectGroup"));
  setWindowFlag(Qt::FramelessWindowHint, true);
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp, &TracingCaption, TMethodCaption::Underlined));
  auto* nameRow = new QHBoxLayout;
  LBGroupName = new QLabel(this);
  EDGroupName = new QLineEdit(this);
  EDGroupName->setObjectName(QStringLiteral("EDGroupName"));
  // Qt applies the limit to text set by code as well: a stored name of 45 characters is shown with
  // its first 40, and those are what the next save writes.
  EDGroupName->setMaxLength(kNameLength);
  nameRow->addWidget(LBGroupName);
  nameRow->addWidget(EDGroupName, 1);
  top->addLayout(nameRow);
  LBLocs = new QLabel(this);
  top->addWidget(LBLocs);
  auto* listRow = new QHBoxLayout;
  ObjectListView = new TQuarloListView(this);
  ObjectListView->setObjectName(QStringLiteral("ObjectListView"));
  ObjectListView->setColumnCount(1);
  ObjectListView->setColumnWidth(0, 400);
  ObjectListView->setHeaderHidden(true);
  ObjectListView->setRootIsDecorated(false);
  ObjectListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ObjectListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ObjectListView->setDragEnabled(true);
  ObjectListView->setAcceptDrops(true);
  ObjectListView->setDragDropMode(QAbstractItemView::DragDrop);
  ObjectListView->setDropIndicatorShown(false);
  // The selection stays visible when the list has no focus.
  ObjectListView->setStyleSheet(QStringLiteral("QTreeView::item:selected { background: palette(highlight);"
                                               " color: palette(highlighted-text); }"));
  // Qt delivers the drag and drop events of an item view to its viewport, so a filter on the list
  // itself would miss them.
  ObjectListView->viewport()->installEventFilter(this);
  listRow->addWidget(ObjectListView, 1);
  auto* side = new QVBoxLayout;
  // Each call also adds its button to the column, so the order of the calls below is the order on
  // screen.
  auto button = [&](const char* AName, qint32 AImage) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(AName));
    b->setIcon(QuarloPropertyImage(AImage));
    b->setFixedSize(28, 28);
    side->addWidget(b);
    return b;
  };
  Btn_Delete = button("Btn_Delete", 93);
  Btn_Up = button("Btn_Up", 597);
  Btn_Down = button("Btn_Down", 162);
  Btn_Refresh = button("Btn_Refresh", 191);
  Btn_Properties = button("Btn_Properties", 33);
  side->addStretch();
  listRow->addLayout(side);
  top->addLayout(listRow, 1);
  // The row creates the buttons and fills the four pointers, so it must come before setDefault and
  // the connections that use them.
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &BtnAssign, &ButtonHelp}));
  ButtonOK->setDefault(true);
  QuarloConnect(Btn_Delete, &QPushButton::clicked, this, [this] { Btn_DeleteClick(); });
  QuarloConnect(Btn_Up, &QPushButton::clicked, this, [this] { Btn_UpClick(); });
  QuarloConnect(Btn_Down, &QPushButton::clicked, this, [this] { Btn_DownClick(); });
  QuarloConnect(Btn_Refresh, &QPushButton::clicked, this, [this] { Btn_RefreshClick(); });
  QuarloConnect(Btn_Properties, &QPushButton::clicked, this, [this] { Btn_PropertiesClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  QuarloConnect(BtnAssign, &QPushButton::clicked, this, [this] { BtnAssignClick(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(ObjectListView, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  setMinimumSize(480, 440);
  resize(500, 480);
}

TMethBuildObjectGroup::~TMethBuildObjectGroup() = default;

void TMethBuildObjectGroup::InitLanguageCaptions() {
  setWindowTitle(ResStr(2442));
  TracingCaption->setText(ResStr(2338));
  LBHelp->setText(ResStr(2339));
  LBGroupName->setText(WithColon(ResStr(1957)));
  // Depends on the kind of group, which is known only once a node is loaded; CheckGroupNode
  // therefore sets this text again.
  LBLocs->setText(ResStr(FMesGroup ? 2444 : 2353));
  Btn_Delete->setToolTip(ResStr(1324));
  Btn_Up->setToolTip(ResStr(3227));
  Btn_Down->setToolTip(ResStr(3228));
  Btn_Refresh->setToolTip(ResStr(4626));
  Btn_Properties->setToolTip(ResStr(5912));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  BtnAssign->setText(ResStr(1725));
  ButtonHelp->setText(ResStr(2684));
}

// Puts the form back into the unloaded state. With FWorkQuery empty, UpdateButtons disables all
// the buttons it handles, which leaves Cancel and Help usable.
void TMethBuildObjectGroup::InitMethodForm() {
  MethodImage = 10;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage, 48));
  FNodeQuery = nullptr;
  FWorkQuery.reset();
  FProject = nullptr;
  FDatabase = nullptr;
  FPrjDefItem = nullptr;
  FPrjDefItems = nullptr;
  FPrjDefsPool.clear();
  FMesGroup = false;
  UpdateButtons();
}

void TMethBuildObjectGroup::DoneMethodForm() {
  // The rows were built from the objects of FWorkQuery, so they go before the query does.
  ObjectListView->clear();
  FWorkQuery.reset();
}

TQOM_Elementar* TMethBuildObjectGroup::GroupNode() const {
  return QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(QOMClass()));
}

// Collects everything in local variables and sets the members only after the last test, so a
// refused node leaves the form's state as it was. LanguageChanged calls it again for the loaded
// node to renew the texts.
bool TMethBuildObjectGroup::CheckGroupNode(TQOM_Elementar* ANode) {
  if (!ANode) return false;
  const bool objects = QuarloDynCast<TQOMDB_ObjectQuery>(ANode) != nullptr;
  if (!objects && !QuarloDynCast<TQOMDB_MesQuery>(ANode)) return false;
  TGClass_Database* database = ANode->GetDatabase();
  TGClass_PrjDefItem* item = ANode->GetObjectPrjDef();
  // GetObjectPrjDefs also fills pool, which SaveGroup later needs for the update of the
  // definition.
  QString pool;
  TGClass_PrjDefItems* items = ANode->GetObjectPrjDefs(pool);
  if (!database || !item || !items) return false;
  TGClass_GQQuery* query = ANode->ObjectQueryNeeded();
  // Only a group keeps a list of its own.
  if (!query || query->QueryExecuteType() != gqqet_group) return false;
  FDatabase = database;
  FPrjDefItem = item;
  FPrjDefItems = items;
  FPrjDefsPool = pool;
  FMesGroup = !objects;
  LBLocs->setText(ResStr(FMesGroup ? 2444 : 2353));
  TracingCaption->setText(ResStr(2338));
  LBHelp->setText(ResStr(2339));
  FNodeQuery = query;
  // A group directly under a database has no project node. FProject is then null, the title shows
  // the database name, and AddQOMNode passes an empty project ID.
  FProject = ANode->GetProjektKnoten() ? ANode->GetProjekt() : nullptr;
  setWindowTitle(ResStr(2442) + QStringLiteral(" : ") + (FProject ? FProject->ProjectName() : FDatabase->DatabaseName()));
  return true;
}

bool TMethBuildObjectGroup::LoadQOMClass(void* Node) {
  // Node arrives untyped and must point to a TG_Quarlo: the static cast cannot check that, and
  // only the cast after it tests the class.
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  if (!CheckGroupNode(node)) return false;
  SetQOMClassSetting(node);
  // From here on edits go to this copy; the node's own query stays unchanged until SaveGroup
  // assigns the copy back.
  FWorkQuery = TGClass_GQQuery::CreateRoot();
  FWorkQuery->AssignClass(FNodeQuery);
  EDGroupName->setText(FWorkQuery->QueryName());
  FillList();
  return true;
}

void TMethBuildObjectGroup::LanguageChanged() {
  TQuarloMethodForm::LanguageChanged();
  // Nothing is loaded yet, so there are no node texts to renew. With a loaded group the working
  // copy and the typed name are kept.
  if (!FWorkQuery) return;
  try {
    CheckGroupNode(GroupNode());
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

TGClass_GQResultObjects* TMethBuildObjectGroup::Objects() const {
  return FWorkQuery ? FWorkQuery->QueryResult()->Objects() : nullptr;
}

void TMethBuildObjectGroup::FillList() {
  ObjectListView->clear();
  if (TGClass_GQResultObjects* objects = Objects()) objects->ListViewUI_Build(ObjectListView->ListViewHandler());
  UpdateButtons();
}

// Must run after each change of the list, its selection or the loaded query. With one row,
// selected, Delete is enabled but Up and Down are not, since moving needs a second row.
void TMethBuildObjectGroup::UpdateButtons() {
  const bool loaded = FWorkQuery != nullptr;
  const bool selected = loaded && !ObjectListView->selectedItems().isEmpty();
  const bool several = loaded && ObjectListView->Count() > 1;
  Btn_Delete->setEnabled(selected);
  Btn_Up->setEnabled(selected && several);
  Btn_Down->setEnabled(selected && several);
  Btn_Refresh->setEnabled(loaded && ObjectListView->Count() > 0);
  Btn_Properties->setEnabled(loaded);
  ButtonOK->setEnabled(loaded);
  BtnAssign->setEnabled(loaded);
}

bool TMethBuildObjectGroup::CanAddToGroup(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  TQOM_Elementar* own = GroupNode();
  TGClass_GQResultObjects* objects = Objects();
  if (!node || !own || !objects) return false;
  // The kind of the group decides which nodes fit: a group of one kind takes no nodes of the
  // other, and any further kind takes nothing.
  const TGQ_QueryResultType kind = FWorkQuery->QueryResultType();
  bool accepted = false;
  if (kind == gqqrt_mes)
    accepted = QuarloDynCast<TQOMDB_MesQuery>(node) || QuarloDynCast<TQOMDB_MesPoint>(node);
  else if (kind == gqqrt_loc)
    accepted = QuarloDynCast<TQOMDB_ObjectQuery>(node) || QuarloDynCast<TQOMDB_Object>(node);
  if (!accepted) return false;
  TQOMDB_Database* database = own->GetDataBaseKnoten();
  if (!database) return false;
  // A group inside a project takes nodes of that same project only; a group directly under a
  // database takes them from anywhere in that database.
  if (TQOMDB_Project* project = own->GetProjektKnoten()) {
    if (node->GetProjektKnoten() != project) return false;
  } else if (node->GetDataBaseKnoten() != database) {
    return false;
  }
  // A single object or mes point is refused when the group already holds it. A query node is not
  // searched for duplicates here; it only must not be the group itself.
  if (QuarloDynCast<TQOMDB_Object>(node)) return !objects->FindLocationObject(node->PRJ_ID(), node->LOC_ID());
  if (QuarloDynCast<TQOMDB_MesPoint>(node)) return !objects->FindMesPointObject(node->INV_ID());
  return node != own;
}

void TMethBuildObjectGroup::AddQOMNode(TQOM_Elementar* ANode) {
  if (!ANode || !FWorkQuery) return;
  ObjectListView->UnSelectAll();
  const QString projectID = FProject ? FProject->DatabaseProject_ProjectID() : QString();
  // Limits what the node may add to the kind this group holds, whatever else lies under the node.
  const TGQResultObjectTypes kinds =
      FWorkQuery->QueryResultType() == gqqrt_mes ? TGQResultObjectTypes(ResultObjectMesPoint) : TGQResultObjectTypes(ResultObjectLocation);
  // Only a true result rebuilds the list and tells the host; otherwise the rows stay as they are,
  // merely without a selection.
  if (ANode->AddObjectsToQueryResult(FWorkQuery->QueryResult(), kinds, projectID)) {
    Objects()->IndexChanged();
    FillList();
    PostHostCommand(HCM_RefreshSelectedNode, 0);
  }
  if (ObjectListView->isVisible()) ObjectListView->setFocus();
}

TQOM_Elementar* TMethBuildObjectGroup::DropNode(QObject* ASource) const {
  auto* tree = qobject_cast<TQuarloTreeView*>(ASource);
  TQOM_Elementar* node = SelectedTreeNode(tree);
  if (!node) return nullptr;
  // The result is not used: the call is there so that the node's method list is up to date before
  // HasMethodInList searches it.
  node->GetMethodList();
  return node->HasMethodInList(CWT_AddToLocGroup) ? node : nullptr;
}

// The list itself as source means reordering; any other source must be a tree whose selected node
// offers the add command.
bool TMethBuildObjectGroup::ObjectListViewDragOver(QObject* ASource) const {
  return ASource == ObjectListView || DropNode(ASource);
}

void TMethBuildObjectGroup::ObjectListViewDragDrop(QObject* ASource, QPoint APos) {
  try {
    if (ASource == ObjectListView) {
      // The selected rows move to the index under the cursor. IndexChanged follows only when the
      // move reports a change.
      if (Objects() && Objects()->ListViewUI_DragItems(ObjectListView->GetDragDropDestinationIndex(APos.x(), APos.y())))
        Objects()->IndexChanged();
      UpdateButtons();
    } else if (TQOM_Elementar* node = DropNode(ASource)) {
      AddQOMNode(node);
    }
  } catch (const std::exception& error) {
    // An error of a drop is shown, never passed into the event loop.
    ShowError(error);
  }
}

// Returning true keeps a handled event away from the list, whose own drop code would move rows
// without reordering the objects in FWorkQuery. Every other event goes on to the base class.
bool TMethBuildObjectGroup::eventFilter(QObject* Watched, QEvent* Event) {
  // The list's own item move is replaced by the group's.
  if (Watched == ObjectListView->viewport() &&
      HandleListDragEvent(
          Event, [this](QDropEvent* e) { return ObjectListViewDragOver(e->source()); },
          [this](QDropEvent* e) { ObjectListViewDragDrop(e->source(), e->position().toPoint()); }))
    return true;
  return TQuarloMethodForm::eventFilter(Watched, Event);
}

void TMethBuildObjectGroup::Btn_DeleteClick() {
  TGClass_GQResultObjects* objects = Objects();
  // A false result ends the handler before the index is renewed or the host is told to refresh.
  if (!objects || !objects->ListViewUI_DeleteItems()) return;
  objects->IndexChanged();
  UpdateButtons();
  PostHostCommand(HCM_RefreshSelectedNode, 0);
}

// Reordering, here and in Btn_DownClick, posts no refresh to the host, unlike adding and deleting.
void TMethBuildObjectGroup::Btn_UpClick() {
  if (TGClass_GQResultObjects* objects = Objects(); objects && objects->ListViewUI_UpItems(ObjectListView->GetFirstSelectedIndex()))
    objects->IndexChanged();
  UpdateButtons();
}

void TMethBuildObjectGroup::Btn_DownClick() {
  if (TGClass_GQResultObjects* objects = Objects(); objects && objects->ListViewUI_DownItems(ObjectListView->GetItemsDownIndex()))
    objects->IndexChanged();
  UpdateButtons();
}

void TMethBuildObjectGroup::Btn_RefreshClick() {
  if (!FDatabase || !FWorkQuery) return;
  try {
    TGClass_QueryMethod_RefeshGroupObjectNames refresh;
    // Works on the copy, so refreshed names reach the stored group only with the next save. The
    // list is filled again whatever Execute returns; only an exception prevents it.
    refresh.Execute(*FDatabase, *FWorkQuery);
  } catch (const std::exception& e) {
    // The list is not filled again: the error box shows why the refresh stopped.
    ShowError(e);
    return;
  }
  FillList();
}

void TMethBuildObjectGroup::Btn_PropertiesClick() {
  if (!FWorkQuery) return;
  // The dialog gets the restrictions of the working copy, not those of the node's query.
  EditInPropertyDialog(FWorkQuery->UserRestrictions(), ResStr(8758), nullptr, mapToGlobal(QPoint(0, 0)), 1,
                       EditOptionBit(trpop_EffectDesign), 800, 700, 250);
}

void TMethBuildObjectGroup::SaveGroup() {
  TQOM_Elementar* node = GroupNode();
  if (!node || !FWorkQuery || !FNodeQuery || !FPrjDefItem || !FDatabase) return;
  // Only blanks at the end are cut: "  North  " is saved as "  North". A name of blanks alone
  // becomes empty and gets the default text below.
  QString name = EDGroupName->text();
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  if (name.isEmpty()) name = ResStr(1955);
  FWorkQuery->SetQueryName(name);
  // Done before the copy back, so that the node's query takes over the reduced list of projects.
  FWorkQuery->QueryResult()->DeleteUnUsedProjects();
  // The node's query must hold the new state before the update below, because the definition's row
  // is stored from it. The definition gets the name separately.
  FNodeQuery->AssignClass(FWorkQuery.get());
  FPrjDefItem->SetObj_Name(name);
  FDatabase->QUERY_HandleData(tecmd_update, FPrjDefsPool, FPrjDefItem, FPrjDefItems);
  node->TreeViewUI_SelectNode();
  node->Refresh(true, false);
}

// The form stays open and FWorkQuery stays loaded, so editing can go on and be assigned again.
void TMethBuildObjectGroup::BtnAssignClick() {
  try {
    SaveGroup();
  } catch (const std::exception& e) {
    ShowError(e);
  }
}

void TMethBuildObjectGroup::ButtonOKClick() {
  try {
    SaveGroup();
  } catch (const std::exception& e) {
    ShowError(e);
    // After an error the form stays open with the edits, so the user can try again or cancel.
    return;
  }
  setResult(QDialog::Accepted);
  // MIdent tells the host which form to close. The close request is posted first, then the notice
  // that the group was saved.
  PostHostCommand(HCM_CloseMethodForm, MIdent);
  PostHostCommand(HCM_GroupSaved, 1);
}

// Nothing has to be undone, as the edits are in FWorkQuery, which DoneMethodForm releases.
void TMethBuildObjectGroup::ButtonCancelClick() {
  setResult(QDialog::Rejected);
  PostHostCommand(HCM_CloseMethodForm, MIdent);
}

// Fills the form with sample content: the rows "B 1", "B 2" and "B 3", which have no objects
// behind them.
void TMethBuildObjectGroup::SetHelpCtrlClassMode(bool) {
  EDGroupName->setText(ResStr(1957));
  ObjectListView->clear();
  for (int i = 1; i <= 3; ++i)
    ObjectListView->SetItemImage(ObjectListView->AddSimpleItem(QStringLiteral("B %1").arg(i)), 97);
}

bool RefreshGroupNodeObjectNames(TQOM_Elementar* ANode) {
  if (!QuarloDynCast<TQOMDB_ObjectQuery>(ANode) && !QuarloDynCast<TQOMDB_MesQuery>(ANode)) return false;
  TGClass_Database* database = ANode->GetDatabase();
  TGClass_PrjDefItem* item = ANode->GetObjectPrjDef();
  QString pool;
  TGClass_PrjDefItems* items = ANode->GetObjectPrjDefs(pool);
  // The query is fetched only when database, definition and definition list are all there, as the
  // update below needs the three. Unlike CheckGroupNode, this does not ask whether the query is a
  // group.
  TGClass_GQQuery* query = database && item && items ? ANode->ObjectQueryNeeded() : nullptr;
  if (!query) return false;
  TGClass_QueryMethod_RefeshGroupObjectNames refresh;
  // On false nothing is stored and the node is not refreshed. Exceptions are not caught here, so
  // the caller must handle them.
  if (!refresh.Execute(*database, *query)) return false;
  // The node's group is the definition's query: the row stores the new names.
  database->QUERY_HandleData(tecmd_update, pool, item, items);
  ANode->Refresh(true, false);
  return true;
}
