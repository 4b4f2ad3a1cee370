#include "methods/Meth_DatabaseCreateConnection.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "database/QXO_BASE.h"
#include "database/TG_DatabaseSettings.h"
#include "gui/database/DLG_EditConnectionString.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_Databases.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
TGClass_Databases* DatabaseList() {
  return QuarloApplicationInstance() ? QuarloApplicationInstance()->GetDatabases() : nullptr;
}
QString ConnectionKey(const QString& AName) { return RegistryRootPath + QStringLiteral("Database\\") + AName; }
// The ";"-separated connection string with ReadOnly=True (an earlier ReadOnly entry replaced).
QString WithReadOnly(const QString& AConnection) {
  QStringList parts;
  for (const QString& p : AConnection.split(u';', Qt::SkipEmptyParts))
    if (!p.trimmed().startsWith(QStringLiteral("ReadOnly="), Qt::CaseInsensitive)) parts << p;
  parts << QStringLiteral("ReadOnly=True");
  return parts.join(u';');
}
}  // namespace

TDesktopDBFormatDefinition GetDesktopDBFormat() {
  // A new desktop database is an SQLite file made from the template.
  return {QString(), QStringLiteral("dbtemplate05.sys"), 20657};
}

QString DatabaseStoredName(const TGClass_Database* ADatabase) {
  if (!ADatabase) return {};
  const QString name = ADatabase->DatabaseName();
  if (!ADatabase->DuplicateName) return name;
  const qsizetype bracket = name.indexOf(u'[');
  QString stored = bracket < 0 ? name : name.left(bracket);
  while (stored.endsWith(u' ')) stored.chop(1);
  return stored;
}

QString DesktopConnectionString(const QString& AFileName) {
  const QString ext = QFileInfo(AFileName).suffix();
  for (const char* e : {"db", "sqlite", "sqlite3"})
    if (ext.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return QStringLiteral("DriverID=SQLite;Database=") + AFileName;
  return MSAccessConnectionString(AFileName);
}

TMethDatabaseCreateConnection::TMethDatabaseCreateConnection(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMethDatabaseCreateConnection"));
  auto* top = new QVBoxLayout(this);
  LBHelp = new QLabel(this);
  LBHelp->setWordWrap(true);
  top->addWidget(LBHelp);
  auto* name = new QHBoxLayout;
  Lb_DBName = new QLabel(this);
  Edit_DBName = new QLineEdit(this);
  name->addWidget(Lb_DBName);
  name->addWidget(Edit_DBName, 1);
  top->addLayout(name);
  GBx_Database = new QGroupBox(this);
  auto* kind = new QVBoxLayout(GBx_Database);
  auto* kinds = new QHBoxLayout;
  RB_UseDesktopDB = new QRadioButton(GBx_Database);
  RB_UseConnectionString = new QRadioButton(GBx_Database);
  kinds->addWidget(RB_UseDesktopDB);
  kinds->addWidget(RB_UseConnectionString);
  kinds->addStretch();
  kind->addLayout(kinds);
  Panel_ConfigureDesktopDB = new QWidget(GBx_Database);
  auto* desk = new QGridLayout(Panel_ConfigureDesktopDB);
  RB_UseClientServerDB = new QRadioButton(Panel_ConfigureDesktopDB);
  Lab_DBSelect = new QLabel(Panel_ConfigureDesktopDB);
  Btn_DBSelect = new QPushButton(Panel_ConfigureDesktopDB);
  RdB_DBCreate = new QRadioButton(Panel_ConfigureDesktopDB);
  Lab_DBCreate = new QLabel(Panel_ConfigureDesktopDB);
  Btn_DBCreate = new QPushButton(Panel_ConfigureDesktopDB);
  CBReadOnly = new QCheckBox(Panel_ConfigureDesktopDB);
  desk->addWidget(RB_UseClientServerDB, 0, 0, 1, 2);
  desk->addWidget(Lab_DBSelect, 1, 0);
  desk->addWidget(Btn_DBSelect, 1, 1);
  desk->addWidget(RdB_DBCreate, 2, 0, 1, 2);
  desk->addWidget(Lab_DBCreate, 3, 0);
  desk->addWidget(Btn_DBCreate, 3, 1);
  desk->addWidget(CBReadOnly, 4, 0, 1, 2);
  desk->setColumnStretch(0, 1);
  kind->addWidget(Panel_ConfigureDesktopDB);
  Panel_ConfigureClientServerDB = new QWidget(GBx_Database);
  auto* server = new QGridLayout(Panel_ConfigureClientServerDB);
  P2_LabConnectionsString = new QLabel(Panel_ConfigureClientServerDB);
  P2_EdtConnectionString = new QLineEdit(Panel_ConfigureClientServerDB);
  P2_BtnConnectionString = new QPushButton(Panel_ConfigureClientServerDB);
  P2_BtnTest = new QPushButton(Panel_ConfigureClientServerDB);
  server->addWidget(P2_LabConnectionsString, 0, 0, 1, 2);
  server->addWidget(P2_EdtConnectionString, 1, 0, 1, 2);
  server->addWidget(P2_BtnConnectionString, 2, 0);
  server->addWidget(P2_BtnTest, 2, 1);
  kind->addWidget(Panel_ConfigureClientServerDB);
  top->addWidget(GBx_Database);
  top->addStretch();
  top->addLayout(NewMethodButtonRow(this, {&BtnOK, &BtnCancel, &ButtonHelp}));
  BtnOK->setDefault(true);
  QuarloConnect(RB_UseDesktopDB, &QRadioButton::toggled, this, [this] { SetPanels(); });
  QuarloConnect(RB_UseClientServerDB, &QRadioButton::toggled, this, [this] { SetState(); });
  QuarloConnect(Btn_DBSelect, &QPushButton::clicked, this, [this] { Btn_DBSelectClick(); });
  QuarloConnect(Btn_DBCreate, &QPushButton::clicked, this, [this] { Btn_DBCreateClick(); });
  QuarloConnect(P2_BtnConnectionString, &QPushButton::clicked, this, [this] { P2_BtnConnectionStringClick(); });
  QuarloConnect(P2_BtnTest, &QPushButton::clicked, this, [this] { P2_BtnTestClick(); });
  QuarloConnect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
  QuarloConnect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(480, 380);
}

void TMethDatabaseCreateConnection::SetModeCaptions(TDBDlgModus AModus) {
  const bool change = AModus == Modus_Change;
  setWindowTitle(ResStr(change ? 7679 : 7672));
  TracingCaption = ResStr(change ? 7679 : 7672);
  LBHelp->setText(ResStr(change ? 7688 : 7673));
}

void TMethDatabaseCreateConnection::InitLanguageCaptions() {
  SetModeCaptions(FModus);
  Lb_DBName->setText(ResStr(7667) + u':');
  GBx_Database->setTitle(ResStr(7656));
  RB_UseDesktopDB->setText(ResStr(7665));
  RB_UseConnectionString->setText(ResStr(7666));
  QString existing = ResStr(7651);
  if (!existing.isEmpty()) existing[0] = existing[0].toUpper();
  RB_UseClientServerDB->setText(existing);
  RdB_DBCreate->setText(ResStr(7652));
  CBReadOnly->setText(ResStr(1537));
  P2_LabConnectionsString->setText(ResStr(7669) + u':');
  P2_BtnConnectionString->setText(ResStr(7670));
  P2_BtnTest->setText(ResStr(3073));
  BtnOK->setText(ResStr(1651));
  BtnCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
  const bool selectPrompt = Lab_DBSelect->text().isEmpty() || Lab_DBSelect->text() == FChooseDBFile;
  const bool createPrompt = Lab_DBCreate->text().isEmpty() || Lab_DBCreate->text() == FCreateDBFile;
  FChooseDBFile = u'<' + ResStr(6126) + u'>';
  FCreateDBFile = u'<' + ResStr(6128) + u'>';
  if (selectPrompt) Lab_DBSelect->setText(FChooseDBFile);
  if (createPrompt) Lab_DBCreate->setText(FCreateDBFile);
  Btn_DBSelect->setToolTip(FChooseDBFile);
  Btn_DBCreate->setToolTip(FCreateDBFile);
}

void TMethDatabaseCreateConnection::InitMethodForm() {
  Btn_DBSelect->setIcon(QuarloPropertyImage(643));
  Btn_DBCreate->setIcon(QuarloPropertyImage(609));
  FQOMDB_Database = nullptr;
  RB_UseDesktopDB->setChecked(true);
  RB_UseClientServerDB->setChecked(true);
  RB_UseDesktopDB->setVisible(true);
  RB_UseConnectionString->setVisible(true);
  SetPanels();
  SetState();
}

bool TMethDatabaseCreateConnection::LoadQOMClass(void* Node) {
  auto* quarlo = static_cast<TG_Quarlo*>(Node);
  if (auto* list = QuarloDynCast<TQOMDB_Databases>(quarlo)) {
    MethodImage = 97;
    if (TGClass_QuarloConfig* config = QuarloConfig()) config->ConfigDatabase()->IgnoreDefaultDatabase = true;
    list->TreeViewUI_ExpandNode(false);
    FModus = Modus_Create;
    SetModeCaptions(FModus);
    FQOMDB_Databases = list;
    return true;
  }
  auto* node = QuarloDynCast<TQOMDB_Database>(quarlo);
  TGClass_Database* db = node ? node->Database() : nullptr;
  if (!db || !db->QXODatabase()) return false;
  MethodImage = 98;
  FDataBase = db;
  FOldName = db->DatabaseName();
  FOriName = DatabaseStoredName(db);
  Edit_DBName->setText(FOldName);
  TQXOBASDatabase* link = db->QXODatabase();
  link->QXO_GetIniParams(FOriName, false);
  if (link->QXO_IsFileDataBase(QString())) {
    RB_UseDesktopDB->setChecked(true);
    RB_UseClientServerDB->setChecked(true);
    Lab_DBSelect->setText(link->DesktopDBFileName());
    CBReadOnly->setChecked(link->ConnectReadOnly());
  } else {
    RB_UseConnectionString->setChecked(true);
    P2_EdtConnectionString->setText(link->DatabaseConnectionString());
  }
  FModus = Modus_Change;
  SetModeCaptions(FModus);
  SetPanels();
  SetState();
  return true;
}

void TMethDatabaseCreateConnection::SetHelpCtrlClassModeNr(int Mode) {
  RB_UseDesktopDB->setVisible(true);
  RB_UseConnectionString->setVisible(true);
  Edit_DBName->setText(QStringLiteral("Quarlo-Database 1"));
  P2_EdtConnectionString->setText(
      QStringLiteral("DriverID=Ora;Password=********;User_Name=quarlouser;Database=db.example.com:1521/OraDB;CharacterSet=UTF8"));
  if (Mode == 1 || Mode == 2) {
    MethodImage = 97;
    FModus = Modus_Create;
    SetModeCaptions(FModus);
    if (Mode == 2) {
      RB_UseConnectionString->setChecked(true);
      SetPanels();
    }
  } else {
    MethodImage = 98;
    // The help button of the edit picture asks for the edit topic.
    FModus = Modus_Change;
    SetModeCaptions(FModus);
  }
}

int TMethDatabaseCreateConnection::GetHelpID() {
  if (FModus == Modus_Change) return 575;
  return RB_UseDesktopDB->isChecked() ? 1072 : 1062;
}

void TMethDatabaseCreateConnection::ExecuteModalOK(bool& TreeFocus) {
  if (FQOMDB_Database) FQOMDB_Database->TreeViewUI_SelectNode();
  TreeFocus = true;
}

void TMethDatabaseCreateConnection::SetPanels() {
  const bool desktop = RB_UseDesktopDB->isChecked();
  Panel_ConfigureDesktopDB->setVisible(desktop);
  Panel_ConfigureClientServerDB->setVisible(!desktop);
}

void TMethDatabaseCreateConnection::SetState() {
  Btn_DBSelect->setEnabled(RB_UseClientServerDB->isChecked());
  Btn_DBCreate->setEnabled(!RB_UseClientServerDB->isChecked());
}

void TMethDatabaseCreateConnection::Btn_DBSelectClick() {
  TFileDialogRequest request;
  request.Filters = {ResStr(20657), ResStr(8197)};
  if (Lab_DBSelect->text() != FChooseDBFile) request.FileName = Lab_DBSelect->text();
  if (QuarloDialogs().OpenFileName(request) && !request.FileName.isEmpty()) Lab_DBSelect->setText(request.FileName);
}

void TMethDatabaseCreateConnection::Btn_DBCreateClick() {
  const TDesktopDBFormatDefinition format = GetDesktopDBFormat();
  const QString templateFile = SystemLibraryFolder() + format.TemplateFile;
  TFileDialogRequest request;
  request.Filters = {ResStr(format.FileFilterResID)};
  request.DefaultExt = QStringLiteral("db");
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) {
    Lab_DBCreate->setText(FCreateDBFile);
    return;
  }
  Lab_DBCreate->setText(request.FileName);
  try {
    if (!QFileInfo(templateFile).isFile()) throw EQuarloError::CreateResFmt(7681, {templateFile});
    CopyFileForced(templateFile, request.FileName);
  } catch (...) {
    Lab_DBCreate->setText(FCreateDBFile);
    throw;
  }
}

void TMethDatabaseCreateConnection::P2_BtnConnectionStringClick() {
  P2_EdtConnectionString->setText(EditConnectionStringDialog(P2_EdtConnectionString->text()));
}

void TMethDatabaseCreateConnection::P2_BtnTestClick() {
  if (!FormCheck()) return;
  auto test = std::make_unique<TQXODatabase>(FDC_DataBase, FDBName);
  test->QXO_OpenConnection(FEnterpriseCon, QString(), true);
  test->QXO_CloseDataBase();
  test.reset();
  ShowMessageRes(3074, 3073, mtInformation);
}

bool TMethDatabaseCreateConnection::FormCheck() {
  const quint16 caption = Caption();
  FDBName.clear();
  const QString name = Edit_DBName->text().trimmed();
  auto fail = [&](quint16 AMessage, QWidget* AFocus) {
    ShowMessageRes(AMessage, caption, mtError);
    if (AFocus) AFocus->setFocus();
    return false;
  };
  if (name.isEmpty()) return fail(7668, Edit_DBName);
  if (name.contains(u'\\') || name.contains(u':')) {
    ShowMessageResFmt(3071, {QStringLiteral("\\:")}, caption, mtError);
    return false;
  }
  if (FModus == Modus_Create || name != FOldName) {
    TGClass_Databases* list = DatabaseList();
    if (list && list->FindDataBase(name)) return fail(7682, Edit_DBName);
  } else if (FDataBase && FDataBase->DuplicateName) {
    return fail(3012, Edit_DBName);
  }
  FDBName = name;
  if (RB_UseDesktopDB->isChecked()) {  // the desktop panel is the visible one
    if (RB_UseClientServerDB->isChecked() && Lab_DBSelect->text() == FChooseDBFile) return fail(7659, nullptr);
    if (RdB_DBCreate->isChecked() && Lab_DBCreate->text() == FCreateDBFile) return fail(7660, nullptr);
    return true;
  }
  FEnterpriseCon = P2_EdtConnectionString->text().trimmed();
  if (FEnterpriseCon.isEmpty()) return fail(3068, P2_EdtConnectionString);
  return true;
}

void TMethDatabaseCreateConnection::WriteRegistry() {
  QString connection;
  if (RB_UseDesktopDB->isChecked()) {
    const QString file = RB_UseClientServerDB->isChecked() ? Lab_DBSelect->text() : Lab_DBCreate->text();
    connection = DesktopConnectionString(file);
    if (CBReadOnly->isChecked()) connection = WithReadOnly(connection);
  } else {
    connection = FEnterpriseCon;
  }
  const bool rename = FModus == Modus_Change && FDBName != FOldName;
  const QString target = ConnectionKey(FDBName);
  // The move of the old key's values and the new connection string are one save.
  UserRegistry().Update([&](TRegistryTree& ATree) {
    if (rename) {
      const QString source = ConnectionKey(FOriName);
      const QList<TRegValue> values = ATree.Values(source);
      ATree.DeleteKey(source);
      for (const TRegValue& v : values) ATree.WriteValue(target, v);
    }
    ATree.WriteValue(target, TRegValue::FromText(QStringLiteral("FireDACConnection"), connection));
  });
  if (rename && FDataBase) {
    if (FDataBase->QXODatabase()) FDataBase->QXODatabase()->SetQXODatabaseName(FDBName);
    FDataBase->DuplicateName = false;
  }
}

void TMethDatabaseCreateConnection::BtnOKClick() {
  if (!FormCheck()) return;
  TGClass_Databases* list = DatabaseList();
  if (FModus == Modus_Change) {
    WriteRegistry();
    const bool renamed = FDBName != FOldName;
    TGClass_Database* db = list ? list->FindDataBase(FOldName) : nullptr;
    if (db && renamed) {
      db->SetDatabaseName(FDBName);
      if (TGClass_Database* again = list->FindDataBase(FOldName)) again->SetDatabaseName(FDBName);
    }
    auto* node = QuarloDynCast<TQOMDB_Database>(static_cast<TG_Quarlo*>(QOMClass()));
    if (node && renamed) node->TreeViewUI_RefreshNodeName();
    if (db && db->QXODatabase()) {
      TQXOBASDatabase* link = db->QXODatabase();
      link->DatabaseSettings()->SetUserName(QStringLiteral(" "));
      link->DatabaseSettings()->SetPassword(QStringLiteral(" "));
      link->SetQuarloDBType(FDC_DataBase);
      link->QXO_GetIniParams(FDBName, false);
      if (node) node->TreeViewUI_RefreshImage();
    }
    ShowMessageResFmt(3075, {FDBName}, 7679, mtInformation);
  } else {
    WriteRegistry();
    if (list && FQOMDB_Databases) {
      const int index = list->AddDatabase(FDC_DataBase, FDBName, QString(), true);
      FQOMDB_Database = FQOMDB_Databases->AddNewDB(index);
    }
    ShowMessageResFmt(3070, {FDBName}, 7672, mtInformation);
  }
  accept();
}
