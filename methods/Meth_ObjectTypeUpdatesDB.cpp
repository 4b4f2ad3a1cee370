#include "methods/Meth_ObjectTypeUpdatesDB.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "database/QXO_BASE.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeParts.h"
#include "project/TG_Database.h"

namespace {
constexpr int ImageRole = Qt::UserRole + 1;
constexpr int UpdateRole = Qt::UserRole + 2;
// The host command that tells the main form that object types of a database were updated.
constexpr quint32 HCM_ObjectTypesUpdated = 81;

QLabel* Legend(QHBoxLayout* ALayout, QWidget* AParent) {
  auto* l = new QLabel(AParent);
  ALayout->addWidget(l);
  return l;
}

QString ChangeLog(const TGClass_ObjectType* ANewer, const QString& AFromVersion) {
  if (!ANewer || !ANewer->ObjectTypeVersionOptionSets()) return {};
  TStringList log;
  ANewer->ObjectTypeVersionOptionSets()->GetChangeLog(AFromVersion, log);
  return log.Text().trimmed();
}
}  // namespace

TMeth_ObjectTypeUpdatesDB::TMeth_ObjectTypeUpdatesDB(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMeth_ObjectTypeUpdatesDB"));
  auto* top = new QVBoxLayout(this);
  TracingLabel = new QLabel(this);
  QFont bold = TracingLabel->font();
  bold.setBold(true);
  TracingLabel->setFont(bold);
  TracingLabel->setWordWrap(true);
  top->addWidget(TracingLabel);
  pan_Info = new QWidget(this);
  auto* legend = new QHBoxLayout(pan_Info);
  legend->setContentsMargins(0, 0, 0, 0);
  lbl_Required = Legend(legend, pan_Info);
  lbl_Optional = Legend(legend, pan_Info);
  lbl_Completed = Legend(legend, pan_Info);
  legend->addStretch();
  top->addWidget(pan_Info);
  pan_OT = new QWidget(this);
  auto* list = new QVBoxLayout(pan_OT);
  list->setContentsMargins(0, 0, 0, 0);
  OTList = new QTreeWidget(pan_OT);
  OTList->setRootIsDecorated(false);
  OTList->setSelectionMode(QAbstractItemView::NoSelection);
  OTList->setColumnCount(6);
  OTList->setMinimumHeight(200);
  list->addWidget(OTList);
  top->addWidget(pan_OT, 1);
  pan_NothingToDo = new QWidget(this);
  auto* nothing = new QHBoxLayout(pan_NothingToDo);
  lbl_NothingToDo = new QLabel(pan_NothingToDo);
  nothing->addWidget(lbl_NothingToDo);
  pan_NothingToDo->setVisible(false);
  top->addWidget(pan_NothingToDo);
  // The recalculation of formulas after the run is not offered: the box stays hidden.
  cbx_ExecuteFormula = new QCheckBox(this);
  cbx_ExecuteFormula->setVisible(false);
  top->addWidget(cbx_ExecuteFormula);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton(this);
  ButtonCancel = new QPushButton(this);
  ButtonHelp = new QPushButton(this);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  top->addLayout(buttons);
  connect(OTList, &QTreeWidget::itemChanged, this, [this] {
    if (!FInFillTV) SetState();
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(720, 420);
}

void TMeth_ObjectTypeUpdatesDB::InitLanguageCaptions() {
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(3005));
  ButtonOK->setText(ResStr(1735));
  TracingLabel->setText(ResStr(10400));
  TracingCaption = ResStr(10400);
  setWindowTitle(FDatabase ? ResStr(8799) + QStringLiteral(": ") + FDatabase->DatabaseName() : ResStr(8799));
  lbl_Required->setText(ResStr(10401));
  lbl_Optional->setText(ResStr(10402));
  lbl_Completed->setText(ResStr(5644));
  cbx_ExecuteFormula->setText(QStringLiteral("  ") + ResStr(10407));
  lbl_NothingToDo->setText(ResStr(10408));
  OTList->setHeaderLabels({ResStr(10404), ResStr(8768), ResStr(8769), ResStr(5293), ResStr(8798), ResStr(1201)});
  int c = 0;
  for (int width : {120, 75, 75, 200, 60, 10}) OTList->setColumnWidth(c++, width * 2);
}

void TMeth_ObjectTypeUpdatesDB::InitMethodForm() {
  MethodImage = 159;
  FDatabase = nullptr;
  FObjectTypeUpdates = TGClass_ObjectTypeUpdates::CreateRoot();
}

void TMeth_ObjectTypeUpdatesDB::DoneMethodForm() {
  OTList->clear();
  FObjectTypeUpdates.reset();
}

bool TMeth_ObjectTypeUpdatesDB::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMDB_Database>(static_cast<TG_Quarlo*>(Node));
  TGClass_Database* db = node ? node->Database() : nullptr;
  if (!db || !db->QXODatabase()) return false;
  FDatabase = db;
  setWindowTitle(ResStr(8799) + QStringLiteral(": ") + db->DatabaseName());
  if (!db->IsOpen()) {
    db->QXODatabase()->QXO_GetIniParams(db->DatabaseName(), false);
    db->QuarloOpenObjectTypeUpdate(true, QString());
  } else {
    // An open database lists what its definitions lack against the library now.
    db->OPEN_CheckObjectTypeUpdates();
  }
  return true;
}

void TMeth_ObjectTypeUpdatesDB::InitAfterShow() { FillList(); }

int TMeth_ObjectTypeUpdatesDB::RowImage(const QTreeWidgetItem* ARow) { return ARow->data(0, ImageRole).toInt(); }

TGClass_ObjectTypeUpdate* TMeth_ObjectTypeUpdatesDB::RowUpdate(const QTreeWidgetItem* ARow) const {
  const int index = ARow->data(0, UpdateRole).toInt();
  return FObjectTypeUpdates && index >= 0 && index < FObjectTypeUpdates->ItemCount() ? FObjectTypeUpdates->Update(index)
                                                                                      : nullptr;
}

void TMeth_ObjectTypeUpdatesDB::FillList() {
  FInFillTV = true;
  OTList->clear();
  FObjectTypeUpdates = TGClass_ObjectTypeUpdates::CreateRoot();
  TGClass_ObjectTypeUpdates* pending = FDatabase ? FDatabase->ObjectTypeUpdates() : nullptr;
  const int count = pending ? int(pending->ItemCount()) : 0;
  if (count == 0) {
    pan_Info->setVisible(false);
    pan_NothingToDo->setVisible(true);
    const int listHeight = pan_OT->height();
    pan_OT->setVisible(false);
    resize(width(), std::max(minimumSizeHint().height(), height() - listHeight));
    ButtonOK->setEnabled(false);
    FInFillTV = false;
    return;
  }
  pan_Info->setVisible(true);
  pan_NothingToDo->setVisible(false);
  pan_OT->setVisible(true);
  for (int i = 0; i < count; ++i) {
    TGClass_ObjectTypeUpdate* update = pending->Update(i);
    const TGClass_ObjectType* older = update->GetSourceObjectType();
    const TGClass_ObjectType* newer = update->GetDestObjectType();
    auto* row = new QTreeWidgetItem(OTList);
    row->setText(0, newer ? newer->GetDisplayNameCLDefault() : QString());
    row->setText(1, older ? older->GetVersionStr() : QString());
    row->setText(2, newer ? newer->GetVersionStr() : QString());
    row->setText(3, ChangeLog(newer, older ? older->GetVersionStr() : QString()));
    TGClass_Database::TAfterDBObjectTypeUpdateActions actions = 0;
    const QString descriptor = older ? older->Descriptor() : QString();
    const qint32 seconds = FDatabase->STRUCTURE_CheckEffort(descriptor, cbx_ExecuteFormula->isChecked(), actions);
    row->setText(4, QString::number(seconds) + u's');
    row->setText(5, QStringLiteral("..."));
    TGClass_ObjectTypeUpdate* copy = FObjectTypeUpdates->AddUpdate(older, newer, update->URLFile());
    copy->NeedSndConvert = (actions & TGClass_Database::aou_sndblob) != 0;
    row->setData(0, ImageRole, update->HasError() ? RequiredImage : OptionalImage);
    row->setData(0, UpdateRole, i);
    row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsSelectable);
    row->setCheckState(0, Qt::Unchecked);
  }
  FInFillTV = false;
  SetState();
}

void TMeth_ObjectTypeUpdatesDB::SetState() {
  bool ticked = false;
  for (int i = 0; i < OTList->topLevelItemCount() && !ticked; ++i)
    ticked = OTList->topLevelItem(i)->checkState(0) == Qt::Checked;
  ButtonOK->setEnabled(ticked);
}

void TMeth_ObjectTypeUpdatesDB::ButtonOKClick() {
  if (!FDatabase) return;
  // The structure update runs outside any transaction (no dialect can take its statements
  // back on every server): each type done stays done, a failure names the type it stopped at.
  for (int i = 0; i < OTList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = OTList->topLevelItem(i);
    TGClass_ObjectTypeUpdate* update = RowUpdate(row);
    if (!update || row->checkState(0) != Qt::Checked) continue;
    const TGClass_ObjectType* older = update->GetSourceObjectType();
    try {
      FDatabase->STRUCTURE_DoUpdate(older ? older->Descriptor() : QString());
    } catch (const std::exception& e) {
      SetState();
      throw EQuarloError::CreateStr(ResStrFmt(20658, {row->text(0)}) + u' ' + ResStr(8645) + QStringLiteral("\r\n") +
                                    QString::fromUtf8(e.what()));
    }
    update->WasUpdated = true;
    FInFillTV = true;
    row->setText(1, row->text(2));
    row->setText(3, ResStr(10403));
    row->setCheckState(0, Qt::Unchecked);
    row->setFlags(row->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
    row->setData(0, ImageRole, CompletedImage);
    for (int c = 0; c < OTList->columnCount(); ++c) row->setForeground(c, QColor(0, 0x80, 0));
    FInFillTV = false;
  }
  ShowMessageRes(5644, 8800, mtInformation);
  SetState();
}

bool TMeth_ObjectTypeUpdatesDB::CanDestroyMethod() {
  bool required = false;
  bool completed = false;
  for (int i = 0; i < OTList->topLevelItemCount(); ++i) {
    required = required || RowImage(OTList->topLevelItem(i)) == RequiredImage;
    completed = completed || RowImage(OTList->topLevelItem(i)) == CompletedImage;
  }
  if (required && FDatabase) {
    FDatabase->QuarloClose();
    ++ClosedDatabaseMessages;
    ShowMessageResFmt(8797, {FDatabase->DatabaseName()}, 8799, mtError);
  } else if (completed) {
    PostHostCommand(HCM_ObjectTypesUpdated, 0);
  }
  return true;
}

void TMeth_ObjectTypeUpdatesDB::SetHelpCtrlClassMode(bool) {
  FInFillTV = true;
  OTList->clear();
  pan_Info->setVisible(true);
  auto* row = new QTreeWidgetItem(OTList);
  row->setText(0, QStringLiteral("Aufschluss Bohrdatenbank SEP"));
  row->setText(1, QStringLiteral("1.0.0"));
  row->setText(2, QStringLiteral("2.0.0"));
  row->setText(3, ResStr(8787));
  row->setText(4, QStringLiteral("0s"));
  row->setText(5, QStringLiteral("..."));
  row->setData(0, ImageRole, OptionalImage);
  row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
  row->setCheckState(0, Qt::Unchecked);
  FInFillTV = false;
}
