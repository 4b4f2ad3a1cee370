#include "methods/Meth_QLQ_Manager.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_PrjDefItems.h"
#include "queries/TG_SVQ_LayerQueries.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
constexpr int kImagePresent = 90, kImageOutOfDate = 91, kImageNoDefinition = 92, kImagePartlyDeleted = 93;
// What a list item carries.
enum TItemRole : int {
  RoleImage = Qt::UserRole,
  RoleIdent,       // the Obj_Ident of the project definition item
  RoleHasRow,      // the item carries a row of QLQ_EXECUTE
  RoleComment,     // the row's OP_COMMENT (the result name)
  RoleLoadable,    // the row's layer query file can be loaded
};

// "hh:nn" as a fraction of a day; 0 when it is no time.
double TimeOfDay(const QString& AText) {
  const QStringList parts = AText.trimmed().split(u':');
  bool okH = false, okM = false;
  const int h = parts.value(0).toInt(&okH), m = parts.value(1).toInt(&okM);
  return okH && okM ? (h * 60 + m) / 1440.0 : 0.0;
}
}  // namespace

TMeth_QLQ_Manager::TMeth_QLQ_Manager(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMeth_QLQ_Manager"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp));
  QLQList = new QTreeWidget(this);
  QLQList->setObjectName(QStringLiteral("QLQList"));
  QLQList->setColumnCount(4);
  QLQList->setRootIsDecorated(false);
  QLQList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QLQList->setSelectionMode(QAbstractItemView::SingleSelection);
  QLQList->setSortingEnabled(true);
  QLQList->sortByColumn(0, Qt::AscendingOrder);
  QLQList->setColumnWidth(0, 80);
  QLQList->setColumnWidth(1, 160);
  QLQList->setColumnWidth(2, 240);
  QLQList->setColumnWidth(3, 110);
  top->addWidget(QLQList, 1);
  auto* legend = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    LIm[i] = new QLabel(this);
    LL[i] = new QLabel(this);
    legend->addWidget(LIm[i], i / 2, (i % 2) * 2);
    legend->addWidget(LL[i], i / 2, (i % 2) * 2 + 1);
  }
  legend->setColumnStretch(1, 1);
  legend->setColumnStretch(3, 1);
  top->addLayout(legend);
  top->addLayout(NewMethodButtonRow(this, {&BTDelete, &BTRefresh, &ButtonOK, &ButtonHelp}));
  BTRefresh->setVisible(false);
  ButtonOK->setDefault(true);
  QuarloConnect(QLQList, &QTreeWidget::itemSelectionChanged, this, [this] { QLQListClick(); });
  QuarloConnect(BTDelete, &QPushButton::clicked, this, [this] { BTDeleteClick(); });
  QuarloConnect(BTRefresh, &QPushButton::clicked, this, [this] { BTRefreshClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { accept(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  setMinimumSize(640, 360);
  resize(660, 400);
}

void TMeth_QLQ_Manager::InitLanguageCaptions() {
  setWindowTitle(ResStr(1145));
  LBHelp->setText(ResStr(2779));
  QLQList->setHeaderLabels({QStringLiteral("ID"), ResStr(2051), ResStr(4435), ResStr(4420)});
  for (int i = 0; i < 4; ++i) LL[i]->setText(ResStr(quint16(2780 + i)));
  ButtonOK->setText(ResStr(1659));
  BTDelete->setText(ResStr(1086));
  BTRefresh->setText(ResStr(4428));
  ButtonHelp->setText(ResStr(2684));
}

void TMeth_QLQ_Manager::InitMethodForm() {
  MethodImage = 84;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  for (int i = 0; i < 4; ++i) LIm[i]->setPixmap(QuarloPropertyImage(kImagePresent + i).pixmap(16, 16));
  QLQInfo = TGClass_Table::CreateRoot();
  Database = nullptr;
  PrjDefItems = nullptr;
  PrjDefsPool.clear();
  TheLocQueries = nullptr;
  FActivate = true;
  QLQListClick();
}

void TMeth_QLQ_Manager::DoneMethodForm() { QLQInfo.reset(); }

bool TMeth_QLQ_Manager::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMDB_Objects>(static_cast<TG_Quarlo*>(Node));
  if (!node || !node->GetDatabase()) return false;
  TGClass_PrjDefItems* items = node->GetObjectPrjDefs(PrjDefsPool);
  if (!items) return false;
  TheLocQueries = node;
  Database = node->GetDatabase();
  PrjDefItems = items;
  return true;
}

void TMeth_QLQ_Manager::SetHelpCtrlClassMode(bool) {
  QLQList->clear();
  const QStringList demo[] = {{"1", "SEP 3", "Sands", "01.02.2026 10:15"}, {"2", "SEP 3", "Clays", "03.02.2026 08:40"}};
  for (int i = 0; i < 2; ++i) {
    auto* item = new QTreeWidgetItem(QLQList, demo[i]);
    item->setIcon(0, QuarloPropertyImage(kImagePresent + i));
  }
}

void TMeth_QLQ_Manager::FormActivate() {
  if (!FActivate) return;
  FActivate = false;
  if (Database && PrjDefItems && PrjDefItems->HasObjects(QStringLiteral("QLQEXEC")))
    Database->LAYERQUERIES_GetExecutedQueries(*QLQInfo);
  FillList();
}

int TMeth_QLQ_Manager::ItemImage(const QTreeWidgetItem* AItem) { return AItem ? AItem->data(0, RoleImage).toInt() : -1; }

void TMeth_QLQ_Manager::FillList() {
  if (!PrjDefItems) return;
  QLQList->setUpdatesEnabled(false);
  QLQList->setSortingEnabled(false);
  QLQList->clear();
  const int idField = QLQInfo->TableStructure() ? QLQInfo->FindFieldIndex(QStringLiteral("QLQ_ID")) : -1;
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  for (TGClass_PrjDefItem* def : PrjDefItems->DefItems()) {
    if (def->Obj_Desc().compare(QLatin1String("QLQEXEC"), Qt::CaseInsensitive) != 0) continue;
    auto* item = new QTreeWidgetItem(QLQList, QStringList{def->Obj_Name()});
    item->setData(0, RoleIdent, def->Obj_Ident());
    // A name that is no number finds no row: the item lists as partly deleted.
    bool isNumber = false;
    const qint64 ident = def->Obj_Name().trimmed().toLongLong(&isNumber);
    const int row =
        isNumber && idField >= 0 ? QLQInfo->GetTableData()->FindRecordIndexByFieldValue(idField, QString::number(ident)) : -1;
    TGClass_Record* rec = row >= 0 ? QLQInfo->GetRecord(row) : nullptr;
    int image = kImagePartlyDeleted;
    if (rec) {
      const QString date = rec->GetValue(QStringLiteral("OP_DATE"));
      const TDateTime executed = date.isEmpty() ? 0.0 : StoredDateToDate(date) + TimeOfDay(rec->GetValue(QStringLiteral("OP_TIME")));
      const qint64 options = rec->GetValue(QStringLiteral("OP_OPT")).toLongLong();
      TGClass_SVQ_LayerQuery* query = nullptr;
      try {
        query = registry ? registry->LoadLayerQuery(rec->GetValue(QStringLiteral("QLQ_NAME")), false) : nullptr;
      } catch (const std::exception&) {
        query = nullptr;  // a file that cannot be read: the definition is not present
      }
      // Bit 0: an execution of a single condition, which needs no file; bit 1: a cancelled run.
      if (options & 1)
        image = kImagePresent;
      else if (!query)
        image = kImageNoDefinition;
      else
        image = (options & 2) || executed < query->ModifyTimeStamp() ? kImageOutOfDate : kImagePresent;
      item->setText(1, rec->GetValue(QStringLiteral("OP_NAME")));
      item->setText(2, rec->GetValue(QStringLiteral("OP_COMMENT")));
      if (!date.isEmpty()) item->setText(3, FormatDateTime(QStringLiteral("ddddd hh:nn"), executed));
      item->setData(0, RoleHasRow, true);
      item->setData(0, RoleComment, rec->GetValue(QStringLiteral("OP_COMMENT")));
      item->setData(0, RoleLoadable, query != nullptr);
    }
    item->setData(0, RoleImage, image);
    item->setIcon(0, QuarloPropertyImage(image));
  }
  QLQList->setSortingEnabled(true);
  QLQList->setUpdatesEnabled(true);
  QLQListClick();
}

void TMeth_QLQ_Manager::QLQListClick() {
  const QList<QTreeWidgetItem*> chosen = QLQList->selectedItems();
  BTDelete->setEnabled(!chosen.isEmpty());
  BTRefresh->setEnabled(!chosen.isEmpty() && chosen.first()->data(0, RoleLoadable).toBool());
}

void TMeth_QLQ_Manager::DeleteStoredResult(qint32 AIdent) {
  if (Database && AIdent != -1) Database->LAYERQUERIES_DeleteExecutedQuery(AIdent);
}

void TMeth_QLQ_Manager::BTDeleteClick() {
  const QList<QTreeWidgetItem*> chosen = QLQList->selectedItems();
  if (chosen.isEmpty() || !Database || !PrjDefItems) return;
  QTreeWidgetItem* item = chosen.first();
  if (AskMessage(ResStr(4421).replace(QStringLiteral("%s"), item->text(0)), ResStr(1732),
                 MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
    return;
  TGClass_PrjDefItem* def = PrjDefItems->GetDefObjByIdent(item->data(0, RoleIdent).toInt(), QString());
  const QString resultName = item->data(0, RoleHasRow).toBool() ? item->data(0, RoleComment).toString() : QString();
  bool isNumber = false;
  const qint32 ident = item->text(0).trimmed().toInt(&isNumber);
  DeleteStoredResult(isNumber ? ident : -1);
  if (def) Database->QUERY_HandleData(tecmd_delete, PrjDefsPool, def, PrjDefItems);
  if (!resultName.isEmpty() && TheLocQueries) {
    const QString nodeName = resultName + QStringLiteral(" [") + item->text(0).trimmed() + u']';
    for (TQOMDB_ObjectQuery* q : TheLocQueries->ChildrenOf<TQOMDB_ObjectQuery>()) {
      if (q->GetUserClassName() != nodeName) continue;
      if (TGClass_PrjDefItem* own = q->QPrjDefItem) {
        const bool listed = PrjDefItems->IndexOf(own) >= 0;
        Database->QUERY_HandleData(tecmd_delete, PrjDefsPool, own, PrjDefItems);
        if (listed) q->QPrjDefItem = nullptr;
      }
      TheLocQueries->TreeViewUI_RemoveChildNode(q);
      break;
    }
  }
  FillList();
}

void TMeth_QLQ_Manager::BTRefreshClick() {
  const QList<QTreeWidgetItem*> chosen = QLQList->selectedItems();
  if (chosen.isEmpty() || !Database) return;
  QTreeWidgetItem* item = chosen.first();
  if (AskMessage(ResStr(4429).replace(QStringLiteral("%s"), item->text(0)), ResStr(1732),
                 MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes)
    return;
  bool isNumber = false;
  const qint32 ident = item->text(0).trimmed().toInt(&isNumber);
  if (!isNumber) return;
  DeleteStoredResult(ident);
  // The list shows the rows as they are now: the item of the deleted result stays, partly
  // deleted, until the layer query runs again.
  TQuarloPtr<TGClass_Table> rows = TGClass_Table::CreateRoot();
  Database->LAYERQUERIES_GetExecutedQueries(*rows);
  QLQInfo = std::move(rows);
  FillList();
}
