/*
 * Lets the user confirm the removal of one connection and then carries it out step by step.
 * LoadQOMClass has to accept a node first, as it fills the names and the file path that BtnOKClick
 * works from. An empty DBFile means that there is no file to offer and switches off that part of
 * the form. BtnOKClick asks its question before it changes anything, and DeleteDBFile comes last,
 * so its outcome does not affect the removal of the connection.
 */
#include "methods/Meth_DatabaseDeleteConnection.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "database/QXO_BASE.h"
#include "methods/Meth_DatabaseCreateConnection.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"

TMethDatabaseDeleteConnection::TMethDatabaseDeleteConnection(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethDatabaseDeleteConnection"));
  auto* top = new QVBoxLayout(this);
  auto label = [&] {
    auto* l = new QLabel(this);
    l->setWordWrap(true);
    top->addWidget(l);
    return l;
  };
  LBHelp = label();
  LabDeleteConnection1 = label();
  LabDBName = label();
  QFont bold = LabDBName->font();
  bold.setBold(true);
  LabDBName->setFont(bold);
  LabDBName->setStyleSheet(QStringLiteral("color: navy"));
  LabDeleteConnection2 = label();
  LabDeleteFile = label();
  LabFilename = label();
  CBxDeleteFile = new QCheckBox(this);
  top->addWidget(CBxDeleteFile);
  top->addLayout(NewMethodButtonRow(this, {&BtnOK, &BtnCancel, &ButtonHelp}));
  // Enter cancels, so that the removal takes a deliberate choice of OK.
  BtnCancel->setDefault(true);
  QuarloConnect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  QuarloConnect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(440, 300);
}

void TMethDatabaseDeleteConnection::InitLanguageCaptions() {
  setWindowTitle(ResStr(7677));
  TracingCaption = ResStr(7677);
  LBHelp->setText(ResStr(7678));
  LabDeleteConnection1->setText(ResStr(7680));
  LabDeleteConnection2->setText(ResStr(7689));
  LabDeleteFile->setText(ResStr(7683));
  CBxDeleteFile->setText(ResStr(7684));
  BtnOK->setText(ResStr(1651));
  BtnCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

void TMethDatabaseDeleteConnection::InitMethodForm() { MethodImage = 99; }

bool TMethDatabaseDeleteConnection::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMDB_Database>(static_cast<TG_Quarlo*>(Node));
  TGClass_Database* db = node ? node->Database() : nullptr;
  if (!db || !db->QXODatabase()) return false;
  DBNode = node;
  DBName = db->DatabaseName();
  // For a duplicate shown as "Plant [2]" this gives "Plant", the name used to read the parameters
  // below and to erase the settings key in BtnOKClick.
  OriName = DatabaseStoredName(db);
  LabDBName->setText(DBName);
  TQXOBASDatabase* link = db->QXODatabase();
  link->QXO_GetIniParams(OriName, false);
  DBFile = link->QXO_IsFileDataBase(QString()) ? link->DesktopDBFileName() : QString();
  if (!DBFile.isEmpty()) {
    // The upper case is for display alone; DBFile keeps its spelling for the deletion.
    LabFilename->setText(DBFile.toUpper());
    return true;
  }
  // Without a file the question goes and the form is shorter by its height.
  int saved = 0;
  for (QWidget* w : {static_cast<QWidget*>(LabDeleteFile), static_cast<QWidget*>(CBxDeleteFile),
                     static_cast<QWidget*>(LabFilename)}) {
    // The size hint serves here because it does not depend on the form having been laid out yet.
    saved += w->sizeHint().height();
    w->setVisible(false);
  }
  resize(width(), std::max(minimumSizeHint().height(), height() - saved));
  return true;
}

void TMethDatabaseDeleteConnection::SetHelpCtrlClassMode(bool) {
  // The sample texts go into the labels alone; DBName and DBFile, which BtnOKClick uses, stay as
  // they are.
  LabDBName->setText(QStringLiteral("Quarlo-Database 1"));
  LabFilename->setText(QStringLiteral("C:\\DATA\\QUARLO.MDB"));
}

void TMethDatabaseDeleteConnection::BtnOKClick() {
  if (!DBNode) return;
  const bool deleteFile = !DBFile.isEmpty() && CBxDeleteFile->isChecked();
  if (deleteFile) {
    const QString question = ResStrFmt(4630, {DBFile}) + QStringLiteral("\r\n\r\n") + ResStr(2102);
    // Any answer but Yes returns to the open form with nothing removed.
    if (AskMessage(question, ResStr(7683), MsgDlgButtons({mbYes, mbNo}), mbNo, mtWarning) != mrYes) return;
  }
  // The form lets go of the node before the tree removes it, and a further click ends at the first
  // test. The names and the path are copies, so the steps below do not need the node.
  TQOMDB_Database* node = DBNode;
  DBNode = nullptr;
  SetQOMClassSetting(nullptr);
  if (auto* parent = QuarloDynCast<TQOMDB_Databases>(node->ParentKnoten())) {
    // The parent is selected first, so that the selection does not rest on the node being removed.
    parent->TreeViewUI_SelectNode();
    parent->TreeViewUI_RemoveChildNode(node);
  }
  if (TGClass_Databases* list = QuarloApplicationInstance() ? QuarloApplicationInstance()->GetDatabases() : nullptr)
    list->DeleteDataBase(DBName);
  RegEraseSection(QStringLiteral("Database"), OriName);
  // A failure here is reported but undoes nothing: the connection is already gone and the form
  // still closes.
  if (deleteFile) DeleteDBFile();
  accept();
}

void TMethDatabaseDeleteConnection::DeleteDBFile() {
  if (!QFileInfo::exists(DBFile)) {
    ShowMessageRes(7685, 7677, mtError);
    return;
  }
  if (QFile::remove(DBFile))
    ShowMessageRes(7687, 7677, mtInformation);
  else
    ShowMessageRes(7686, 7677, mtError);
}
