/*
 * Copies one stored query into the projects selected in a list. LoadQOMClass resolves the query,
 * its project, the database node and the database from the tree node, then fills the list.
 * Duplicate adds a row to each target project it can find, adapts the copied query, stores it and,
 * where the folder is already filled, adds a tree node. ButtonOKClick wraps that work and decides
 * whether the form closes.
 */
#include "methods/Meth_DuplicateObjectQuery.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Quarlo.Progress.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "project/TG_Databases.h"
#include "project/TG_PrjDefItems.h"
#include "project/TG_ProjectParams.h"
#include "queries/TG_GQQuery.h"
#include "ui/Quarlo.Controls.h"

// The list has two columns, the project name and the project id; Duplicate reads the id back from
// the second one, so their order matters. Extended selection lets one run copy into several
// projects.
TMethDuplicateObjectQuery::TMethDuplicateObjectQuery(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethDuplicateObjectQuery"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp1, &TracingCaption, TMethodCaption::Underlined));
  PN_DuplDB = new QWidget(this);
  auto* panel = new QVBoxLayout(PN_DuplDB);
  panel->setContentsMargins(0, 0, 0, 0);
  LBP = new QLabel(PN_DuplDB);
  panel->addWidget(LBP);
  PrjView = new TQuarloListView(PN_DuplDB);
  PrjView->setObjectName(QStringLiteral("PrjView"));
  PrjView->setColumnCount(2);
  PrjView->setColumnWidth(0, 360);
  PrjView->setColumnWidth(1, 70);
  PrjView->setHeaderHidden(true);
  PrjView->setRootIsDecorated(false);
  PrjView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PrjView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  PrjView->setSortingEnabled(true);
  PrjView->sortByColumn(0, Qt::AscendingOrder);
  // Grid lines under the rows; the selection stays visible when the list has no focus.
  PrjView->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; }"
                                        "QTreeView::item:selected { background: #3874d8; color: white; }"));
  panel->addWidget(PrjView, 1);
  top->addWidget(PN_DuplDB, 1);
  ButtonAlle = new QPushButton(this);
  ButtonAlle->setObjectName(QStringLiteral("ButtonAlle"));
  auto* row = NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp});
  row->insertWidget(0, ButtonAlle);
  top->addLayout(row);
  ButtonOK->setDefault(true);
  QuarloConnect(ButtonAlle, &QPushButton::clicked, this, [this] { ButtonAlleClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  // Works on the list's selection like the OK button; the item the signal carries is not used.
  QuarloConnect(PrjView, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
  setMinimumSize(500, 360);
  resize(520, 400);
}

void TMethDuplicateObjectQuery::InitLanguageCaptions() {
  setWindowTitle(ResStr(2537));
  TracingCaption->setText(ResStr(2994));
  LBHelp1->setText(ResStr(2590));
  LBP->setText(WithColon(ResStr(2591)));
  ButtonAlle->setText(ResStr(1733));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

// Clears what an earlier node left behind, so ButtonOKClick cannot act on it before a new load
// succeeds.
void TMethDuplicateObjectQuery::InitMethodForm() {
  MethodImage = 44;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  TheProjekt = nullptr;
  Database = nullptr;
  TheDBNode = nullptr;
  ALocQuery = nullptr;
  AMesQuery = nullptr;
  TheQuery = nullptr;
}

bool TMethDuplicateObjectQuery::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  ALocQuery = QuarloDynCast<TQOMDB_ObjectQuery>(node);
  // At most one of ALocQuery and AMesQuery is set; AddDuplicateNode relies on this and tests only
  // ALocQuery to choose the folder.
  AMesQuery = ALocQuery ? nullptr : QuarloDynCast<TQOMDB_MesQuery>(node);
  if (!ALocQuery && !AMesQuery) return false;
  // Each lookup runs only when the one before it gave a result. A non-null Database therefore
  // proves that TheQuery, TheProjekt and TheDBNode are set too, and the single check below is
  // enough.
  TheQuery = node->ObjectQueryNeeded();
  TheProjekt = TheQuery ? node->GetProjekt() : nullptr;
  TheDBNode = TheProjekt ? node->GetDataBaseKnoten() : nullptr;
  Database = TheDBNode ? node->GetDatabase() : nullptr;
  if (!Database) return false;
  FillProjectList();
  return true;
}

// Needs Database and TheProjekt, so LoadQOMClass calls it last. The project list is local and ends
// with this method; afterwards the rows' own texts are what Duplicate works from.
void TMethDuplicateObjectQuery::FillProjectList() {
  PrjView->clear();
  auto list = TGClass_ProjectList::CreateRoot();
  Database->PRJMAN_ReadProjectList(*list, false, false);
  for (TGClass_ProjectParams* p : list->Projects()) PrjView->AddDescItem(p->PrjName(), p->PrjID(), nullptr);
  // With the source project preselected, pressing OK at once makes a copy beside the original.
  PrjView->TrySelectItemByDesc(TheProjekt->DatabaseProject_ProjectID());
}

void TMethDuplicateObjectQuery::ButtonAlleClick() { PrjView->selectAll(); }

void TMethDuplicateObjectQuery::ButtonOKClick() {
  // Without a loaded query there is nothing to copy, and the form closes as if done.
  if (!TheProjekt || !TheQuery || !TheDBNode) {
    accept();
    return;
  }
  try {
    Duplicate();
  } catch (const std::exception& e) {
    if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    return;
  }
  accept();
}

// Handles the selected projects one after another, each stored before the next begins. A project
// that cannot be resolved is skipped without an error, while an exception leaves the loop and is
// shown by ButtonOKClick. With no row selected the loop does not run and the form still closes
// with OK.
void TMethDuplicateObjectQuery::Duplicate() {
  // The rows are gathered first because the progress total and the selection rule at the end of
  // the loop both need their number.
  QList<QTreeWidgetItem*> rows;
  for (int i = 0; i < PrjView->Count(); ++i)
    if (PrjView->Item(i)->isSelected()) rows << PrjView->Item(i);
  TGClass_QuarloApplication* app = QuarloApplicationInstance();
  TGClass_Databases* databases = app ? app->GetDatabases() : nullptr;
  const QString sourceID = TheProjekt->DatabaseProject_ProjectID();
  // The total is one more than the number of rows: three selected projects give 4.
  TProgressScope progress(2537, qint32(rows.size()) + 1, qxaOpt_AllowCancel);
  for (QTreeWidgetItem* row : rows) {
    const QString targetID = row->text(1);
    // The tree node leads to the project's parameters, whose database name together with the id
    // finds the project object that owns the query list.
    TQOMDB_Project* projectNode = TheDBNode->ProjektNeeded(targetID);
    if (!projectNode || !databases) continue;
    TGClass_DatabaseProject* target =
        databases->FindProject(projectNode->ProjectParams()->PrjDatabaseName(), targetID);
    if (!target) continue;
    TProgressScope::Step(target->ProjectName());
    // Creates the row in the target project's list with the source's execute and result types. Its
    // content follows below and is written by the update at the end.
    TGClass_PrjDefItem* item = Database->QUERY_AddQuery(TheQuery->QueryExecuteType(), TheQuery->QueryResultType(),
                                                        QString(), targetID, target->ProjectQueries());
    if (!item) continue;
    // The query is initialised from the source first; the name, type, project ids and run state
    // are then set on top of it.
    item->InitializeQuery(TheQuery);
    item->SetObj_Name(TheQuery->QueryName());
    // A row whose data is not a TGClass_GQQuery skips these adjustments but is still updated and
    // offered to the tree.
    auto* copy = QuarloDynCast<TGClass_GQQuery>(item->Obj_Data());
    if (copy) {
      copy->SetQueryType(gqgqt_User);
      // For a copy within the source project both ids are equal; otherwise references to the
      // source id change to the target id.
      copy->ChangeQueryPrjID(sourceID, targetID);
      // Run in this project, the copy's result holds there; elsewhere it must run again.
      copy->Executed = targetID == sourceID ? TheQuery->Executed : false;
      copy->RecCnt = TheQuery->RecCnt;
    }
    // Must come after all changes to the row and its query, since this call stores them.
    Database->QUERY_HandleData(tecmd_update, targetID, item, target->ProjectQueries());
    TQOM_Elementar* node = AddDuplicateNode(projectNode, item);
    // The selection moves only for a single copy into the source project. Two selected projects,
    // or one other project, leave the tree where the user had it.
    if (rows.size() == 1 && node && targetID == sourceID) node->TreeViewUI_SelectNode();
  }
}

// A null result is no failure: the row is already stored by then, and only the tree node is left
// out. The kind of the source node picks the folder, locations for ALocQuery and measuring points
// otherwise.
TQOM_Elementar* TMethDuplicateObjectQuery::AddDuplicateNode(TQOM_Elementar* AProjectNode, TGClass_PrjDefItem* AItem) {
  auto* project = QuarloDynCast<TQOMDB_Project>(AProjectNode);
  if (!project) return nullptr;
  if (ALocQuery) {
    TQOMDB_Objects* folder = project->GetLocationsNode();
    if (folder && folder->ItemCount() > 0) return folder->AddLocQueryKnoten(AItem, -1);
  } else if (TQOMDB_MesPoints* folder = project->GetMesPointsNode()) {
    if (folder->ItemCount() > 0) return folder->AddMesQueryKnoten(AItem, -1);
  }
  return nullptr;
}
