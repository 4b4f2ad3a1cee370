/*
 * Shows the stored view settings of one database and writes back those the user changed.
 * LoadQOMClass keeps each loaded value in an Old field, and ButtonOKClick compares the controls
 * with these fields. The order and display boxes work with entry positions while the settings hold
 * codes, so EntryOfCode and CodeOfEntry translate between them. InitMethodForm and
 * InitLanguageCaptions have to run before LoadQOMClass: the first clears the node and database,
 * the second fills the boxes in which entries are selected. MustRefresh carries the result of
 * ButtonOKClick to ExecuteModalOK.
 */
#include "methods/Meth_DatabaseProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {
// The position is the entry in the box, the value its stored code: entry 3 (Date) is code 6 and
// entry 4 (Author) is code 5. InitLanguageCaptions adds the captions in this same order, so a new
// entry has to go into both lists, and the count of 5 in the two conversions has to follow.
constexpr int kCodes[] = {0, 1, 2, 6, 5};
constexpr int kDateEntry = 3;
const QString kKey = QStringLiteral("Database");
// Ties a check box to the field with its loaded state and to the name of its stored value. The
// pointers to members let LoadQOMClass and ButtonOKClick handle all these boxes in one loop over
// kBools.
struct TBoolSetting {
  QCheckBox* TMethDatabaseProperties::*Box;
  bool TMethDatabaseProperties::*Old;
  const char* Value;
};
constexpr TBoolSetting kBools[] = {
    {&TMethDatabaseProperties::CB_ShowProjects, &TMethDatabaseProperties::OldShowProjects, "ShowProjectList"},
    {&TMethDatabaseProperties::CB_LocTypes, &TMethDatabaseProperties::OldLocTypes, "QShowLocationTypes"},
    {&TMethDatabaseProperties::CB_InvTypes, &TMethDatabaseProperties::OldInvTypes, "QShowMesPointTypes"},
    {&TMethDatabaseProperties::CB_DBAdmin, &TMethDatabaseProperties::OldDBAdmin, "QShowDBConfig"},
    {&TMethDatabaseProperties::CB_ADCTree, &TMethDatabaseProperties::OldADCTree, "DetailsInObjectManager"},
};
}  // namespace

// The way back is not exact: code 6 gives entry 3, but so does a code outside the table such as 4.
// ButtonOKClick allows for this.
int TMethDatabaseProperties::EntryOfCode(int ACode) {
  for (int i = 0; i < 5; ++i)
    if (kCodes[i] == ACode) return i;
  return kDateEntry;
}

// An index outside the table, such as the -1 of a box without a selection, gives the date code 6.
int TMethDatabaseProperties::CodeOfEntry(int AEntry) { return AEntry >= 0 && AEntry < 5 ? kCodes[AEntry] : kCodes[kDateEntry]; }

TMethDatabaseProperties::TMethDatabaseProperties(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethDatabaseProperties"));
  auto* top = new QVBoxLayout(this);
  LBHelp = new QLabel(this);
  LBHelp->setWordWrap(true);
  top->addWidget(LBHelp);
  auto* grid = new QGridLayout;
  LB_Sort = new QLabel(this);
  CBSort = new QComboBox(this);
  LB_Vis = new QLabel(this);
  CBVis = new QComboBox(this);
  grid->addWidget(LB_Sort, 0, 0);
  grid->addWidget(CBSort, 0, 1);
  grid->addWidget(LB_Vis, 1, 0);
  grid->addWidget(CBVis, 1, 1);
  grid->setColumnStretch(1, 1);
  top->addLayout(grid);
  LBE = new QLabel(this);
  top->addWidget(LBE);
  auto* where = new QHBoxLayout;
  LBW = new QLabel(QStringLiteral("WHERE"), this);
  EDWhere = new QLineEdit(this);
  EDWhere->setMaxLength(255);
  where->addWidget(LBW);
  where->addWidget(EDWhere, 1);
  top->addLayout(where);
  LBVisS = new QLabel(this);
  LBVisS->setWordWrap(true);
  top->addWidget(LBVisS);
  EDVis = new QLineEdit(this);
  top->addWidget(EDVis);
  LBQueries = new QLabel(this);
  top->addWidget(LBQueries);
  for (QCheckBox** box : {&CB_ShowProjects, &CB_LocTypes, &CB_InvTypes, &CB_DBAdmin, &CB_ADCTree}) {
    *box = new QCheckBox(this);
    top->addWidget(*box);
  }
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  QuarloConnect(CB_DBAdmin, &QCheckBox::clicked, this, [this] { CB_DBAdminClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(480, 440);
}

void TMethDatabaseProperties::InitLanguageCaptions() {
  // The name is missing from the title while no database is loaded; LoadQOMClass sets the title
  // again with it.
  setWindowTitle(Database ? ResStr(2418) + u' ' + Database->DatabaseName() : ResStr(2418));
  TracingCaption = ResStr(2417);
  LBHelp->setText(ResStr(2419));
  LB_Sort->setText(ResStr(2042) + u':');
  LB_Vis->setText(ResStr(2127));
  LBE->setText(ResStr(2807));
  LBVisS->setText(ResStr(2809));
  LBQueries->setText(ResStr(2991) + u':');
  CB_ShowProjects->setText(ResStr(2128));
  CB_LocTypes->setText(ResStr(1982));
  CB_InvTypes->setText(ResStr(2992));
  CB_DBAdmin->setText(ResStr(2993));
  CB_ADCTree->setText(ResStr(3054));
  for (QComboBox* box : {CBSort, CBVis}) {
    // Clearing the box loses its selection, so the position is kept across a change of language.
    // On the first call it is -1, which leaves the box without a selection until LoadQOMClass sets
    // one.
    const int at = box->currentIndex();
    box->clear();
    for (int id : {2050, 2051, 2052, 2053, 2810}) box->addItem(ResStr(quint16(id)));
    box->setCurrentIndex(at);
  }
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

// Resets the form for a new node; called after LoadQOMClass it would drop the loaded database, and
// ButtonOKClick would then do nothing.
void TMethDatabaseProperties::InitMethodForm() {
  MethodImage = 22;
  Database = nullptr;
  DbNode = nullptr;
  MustRefresh = false;
  InHandleON = false;
}

// Refuses a node that is no database node, has no database or whose database is open. The fields
// are set after this test, so a refusal leaves them untouched.
bool TMethDatabaseProperties::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMDB_Database>(static_cast<TG_Quarlo*>(Node));
  TGClass_Database* db = node ? node->Database() : nullptr;
  if (!db || db->IsOpen()) return false;
  DbNode = node;
  Database = db;
  const QString section = db->DatabaseName();
  // The stored order code itself: one without an entry shows as "Date".
  OldOrder = RegReadInteger(kKey, section, QStringLiteral("ProjectListOrder"), db->PRJMAN_GetOrder());
  OldVisual = db->PRJMAN_GetCaption();
  CBSort->setCurrentIndex(EntryOfCode(OldOrder));
  CBVis->setCurrentIndex(EntryOfCode(OldVisual));
  OldWhere = db->PRJMAN_GetWhere();
  OldVisDef = db->PRJMAN_GetVisDef();
  EDWhere->setText(OldWhere);
  EDVis->setText(OldVisDef);
  // Keeps CB_DBAdminClick from showing its message while the boxes are set by code.
  InHandleON = true;
  const TGClass_DatabaseSettings* settings = db->QXODatabase() ? db->QXODatabase()->DatabaseSettings() : nullptr;
  for (const TBoolSetting& b : kBools) {
    QCheckBox* box = this->*b.Box;
    // The database's own settings can hide the location and measuring point types. Such a box is
    // disabled and unchecked, and its Old field is false too, so ButtonOKClick sees no change and
    // the user's stored value survives. Without a settings object nothing counts as hidden.
    const bool hidden = settings && ((box == CB_LocTypes && settings->HideLocationTypes()) ||
                                     (box == CB_InvTypes && settings->HideMesPointTypes()));
    box->setEnabled(!hidden);
    // A value that was never stored counts as true, so the box starts checked.
    this->*b.Old = hidden ? false : RegReadBool(kKey, section, QLatin1String(b.Value), true);
    box->setChecked(this->*b.Old);
  }
  InHandleON = false;
  setWindowTitle(ResStr(2418) + u' ' + db->DatabaseName());
  return true;
}

void TMethDatabaseProperties::SetHelpCtrlClassMode(bool) {
  CBSort->setCurrentIndex(1);
  CBVis->setCurrentIndex(1);
}

void TMethDatabaseProperties::CB_DBAdminClick() {
  // The message appears when the box is checked and when it is unchecked.
  if (!InHandleON) ShowMessageRes(2515, 2418, mtInformation);
}

void TMethDatabaseProperties::ExecuteModalOK(bool& TreeFocus) {
  // The tree gets the focus even when there is nothing to refresh.
  if (MustRefresh && DbNode) DbNode->Refresh(true, false);
  TreeFocus = true;
}

void TMethDatabaseProperties::ButtonOKClick() {
  if (!Database) return;
  const QString section = Database->DatabaseName();
  // A code without an entry shows as "Date": unchanged, it is not written as Date.
  const int order = CBSort->currentIndex() == EntryOfCode(OldOrder) ? OldOrder : CodeOfEntry(CBSort->currentIndex());
  // With a stored code 4 the box shows entry 3. Left there, the value stays 4 and is not written;
  // moved to entry 1, it becomes code 1 and is stored.
  const int visual = CBVis->currentIndex() == EntryOfCode(OldVisual) ? OldVisual : CodeOfEntry(CBVis->currentIndex());
  if (order != OldOrder) {
    MustRefresh = true;
    RegWriteInteger(kKey, section, QStringLiteral("ProjectListOrder"), order);
  }
  if (visual != OldVisual) {
    MustRefresh = true;
    RegWriteInteger(kKey, section, QStringLiteral("ProjectListVisual"), visual);
  }
  // The text is compared and stored exactly as typed, so a cleared filter is written as an empty
  // string.
  if (EDWhere->text() != OldWhere) {
    MustRefresh = true;
    RegWriteString(kKey, section, QStringLiteral("ProjectListWhere"), EDWhere->text());
  }
  if (EDVis->text() != OldVisDef) {
    MustRefresh = true;
    RegWriteString(kKey, section, QStringLiteral("VisualDefinition"), EDVis->text());
  }
  for (const TBoolSetting& b : kBools) {
    QCheckBox* box = this->*b.Box;
    // Skipping unchanged boxes leaves a value that was never stored absent, and it goes on being
    // read as true.
    if (box->isChecked() == this->*b.Old) continue;
    MustRefresh = true;
    RegWriteBool(kKey, section, QLatin1String(b.Value), box->isChecked());
  }
  // The refresh in ExecuteModalOK is kept just for a database that is open at this point;
  // otherwise the new values simply stay in the settings.
  if (!Database->IsOpen()) MustRefresh = false;
  accept();
}
