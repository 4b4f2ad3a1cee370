#include "methods/Meth_loctype_install_update.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "service/QuarloObjectTypeInstall.h"

namespace {
constexpr int EntryRole = Qt::UserRole + 1;
const QString RegSubKey = QStringLiteral("UserSettings\\");
const QString RegSection = QStringLiteral("LoctypeInstall\\");
const QString RegIdent = QStringLiteral("LoctypeInstallPath");

QLineEdit* NewSourceRow(QWidget* AOwner, QVBoxLayout* ALayout, QPushButton*& AButton) {
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit(AOwner);
  AButton = new QPushButton(QStringLiteral("..."), AOwner);
  AButton->setFixedWidth(32);
  row->addWidget(edit, 1);
  row->addWidget(AButton);
  ALayout->addLayout(row);
  return edit;
}
}  // namespace

TLTManager::TLTManager(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TLTManager"));
  auto* top = new QVBoxLayout(this);
  TracingLabel = new QLabel(this);
  QFont bold = TracingLabel->font();
  bold.setBold(true);
  bold.setUnderline(true);
  TracingLabel->setFont(bold);
  top->addWidget(TracingLabel);
  LBHelp = new QLabel(this);
  LBHelp->setWordWrap(true);
  top->addWidget(LBHelp);
  BtnEdit_SelDir = NewSourceRow(this, top, BtnSelDir);
  BtnEdit_SelZip = NewSourceRow(this, top, BtnSelZip);
  TV = new QTreeWidget(this);
  TV->setHeaderHidden(true);
  TV->setMinimumHeight(200);
  top->addWidget(TV, 1);
  cbx_Layout = new QCheckBox(this);
  top->addWidget(cbx_Layout);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  connect(BtnEdit_SelDir, &QLineEdit::returnPressed, this, [this] { ApplyFolder(); });
  connect(BtnEdit_SelZip, &QLineEdit::returnPressed, this, [this] { ApplyZip(); });
  connect(BtnSelDir, &QPushButton::clicked, this, [this] {
    m_SourceDir = QFileInfo(BtnEdit_SelDir->text()).isDir() ? BtnEdit_SelDir->text() : QString();
    m_SourceDir = RegReadString(RegSubKey, RegSection, RegIdent, m_SourceDir);
    const QString dir = QFileDialog::getExistingDirectory(this, ResStr(1658), m_SourceDir);
    if (dir.isEmpty()) return;
    BtnEdit_SelDir->setText(dir);
    ApplyFolder();
  });
  connect(BtnSelZip, &QPushButton::clicked, this, [this] {
    const QString start = RegReadString(RegSubKey, RegSection, RegIdent, QString());
    const QString file = QFileDialog::getOpenFileName(this, QString(), start, ResStr(2756).replace(u'|', u';'));
    if (file.isEmpty()) return;
    BtnEdit_SelZip->setText(file);
    ApplyZip();
  });
  connect(TV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    if (FInNodeCheck) return;
    FInNodeCheck = true;
    if (!(item->flags() & Qt::ItemIsEnabled) && item->checkState(0) != Qt::Unchecked) item->setCheckState(0, Qt::Unchecked);
    FInNodeCheck = false;
    SetState();
  });
  connect(ButtonOK, &QPushButton::clicked, this, [this] {
    try {
      ButtonOKClick();
    } catch (const std::exception& e) {
      ShowMessageText(ExceptionMessage(e), ResStr(2516), mtError);
    }
  });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  setMinimumWidth(460);  // the source path and the help text readable
  resize(500, 480);
}

void TLTManager::SetUpdateCaptions(bool Update) {
  TracingLabel->setText(ResStr(Update ? 2026 : 1994));
  ButtonOK->setText(ResStr(Update ? 1735 : 1718));
}

void TLTManager::InitLanguageCaptions() {
  setWindowTitle(ResStr(m_DoUpdate ? 2492 : 2488));
  SetUpdateCaptions(m_DoUpdate);
  LBHelp->setText(ResStr(5439));
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
  cbx_Layout->setText(ResStr(8681));
  BtnEdit_SelDir->setPlaceholderText(ResStr(2491));
  BtnEdit_SelZip->setPlaceholderText(ResStr(5438));
}

void TLTManager::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  BtnEdit_SelDir->setText(QStringLiteral("D:\\German\\Objects\\SEP3"));
  SetUpdateCaptions(HelpCtrlClassMode);
}

void TLTManager::InitMethodForm() {
  m_DoUpdate = false;
  m_UpdDesc.clear();
  m_SourceDir.clear();
  m_SourceColl = std::make_unique<TObjectTypeEntries>();
  QuarloTree = TGClass_QuarloTree::CreateRoot();
  BtnEdit_SelDir->clear();
  BtnEdit_SelZip->clear();
  cbx_Layout->setChecked(false);
  ButtonOK->setEnabled(false);
}

void TLTManager::DoneMethodForm() {
  TV->clear();
  m_SourceColl.reset();
  for (const QString& dir : std::as_const(m_DelList))
    if (QFileInfo(dir).isDir()) QDir(dir).removeRecursively();
  m_DelList.clear();
  QuarloTree.reset();
}

bool TLTManager::LoadQOMClass(void* Node) {
  auto* quarlo = static_cast<TG_Quarlo*>(Node);
  if (auto* type = QuarloDynCast<TQOMSY_ObjectType>(quarlo)) {
    m_UpdDesc = type->ObjectTypeDesc;
    m_DoUpdate = true;
    InitLanguageCaptions();
    return true;
  }
  if (QuarloDynCast<TQOMSY_ObjectTypes>(quarlo)) {
    m_UpdDesc.clear();
    m_DoUpdate = false;
    InitLanguageCaptions();
    return true;
  }
  return false;
}

void TLTManager::ApplyFolder() {
  const QString dir = BtnEdit_SelDir->text().trimmed();
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) return;
  m_SourceDir = IncludeTrailingPathDelimiter(dir);
  RegWriteString(RegSubKey, RegSection, RegIdent, m_SourceDir);
  BtnEdit_SelZip->clear();
  ButtonOK->setEnabled(false);
  BuildTree(m_SourceDir);
}

void TLTManager::ApplyZip() {
  const QFileInfo file(BtnEdit_SelZip->text().trimmed());
  if (!file.isFile() || file.suffix().compare(QStringLiteral("zip"), Qt::CaseInsensitive) != 0) return;
  RegWriteString(RegSubKey, RegSection, RegIdent, IncludeTrailingPathDelimiter(file.absolutePath()));
  const QString folder = GetTempDir() + file.completeBaseName() + u'/';
  if (!m_DelList.contains(folder)) m_DelList << folder;
  UnzipFileToFolder(file.absoluteFilePath(), folder, 0);
  BuildTree(folder);
  BtnEdit_SelDir->clear();
}

void TLTManager::AddTreeNode(QTreeWidgetItem* AParent, TGClass_QuarloTreeNode* ANode) {
  auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(TV);
  item->setText(0, ANode->Text());
  auto* entry = static_cast<TObjectTypeEntry*>(ANode->Data());
  item->setData(0, EntryRole, QVariant::fromValue(static_cast<void*>(entry)));
  Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
  if (!entry) flags |= Qt::ItemIsAutoTristate;
  if (entry && !entry->Enabled) {
    flags &= ~Qt::ItemIsEnabled;
    item->setToolTip(0, ResStr(10420));
  }
  item->setFlags(flags);
  item->setCheckState(0, Qt::Unchecked);
  for (int i = 0; i < ANode->Items()->Count(); ++i) AddTreeNode(item, ANode->Items()->Node(i));
}

void TLTManager::BuildTree(const QString& Folder) {
  FInNodeCheck = true;
  TV->clear();
  m_SourceColl = std::make_unique<TObjectTypeEntries>();
  auto tree = TGClass_QuarloTree::CreateRoot();
  if (TGClass_ObjectTypeDefinitions* lib = SystemObjectTypeDefinitions())
    lib->BuildObjectTypesTV(Folder, *tree, *m_SourceColl, m_UpdDesc, m_DoUpdate ? otcat_Preselect | otcat_OnlySelected : 0);
  QuarloTree = std::move(tree);
  for (int i = 0; i < QuarloTree->Items()->Count(); ++i) AddTreeNode(nullptr, QuarloTree->Items()->Node(i));
  TV->expandAll();
  FInNodeCheck = false;
  SetState();
}

void TLTManager::SetState() {
  bool any = false;
  for (QTreeWidgetItemIterator it(TV); *it && !any; ++it)
    any = (*it)->data(0, EntryRole).value<void*>() && (*it)->checkState(0) == Qt::Checked;
  ButtonOK->setEnabled(any);
}

void TLTManager::ButtonOKClick() {
  QList<TObjectTypeEntry*> entries;
  for (QTreeWidgetItemIterator it(TV); *it; ++it) {
    auto* entry = static_cast<TObjectTypeEntry*>((*it)->data(0, EntryRole).value<void*>());
    if (entry && (*it)->checkState(0) == Qt::Checked) entries << entry;
  }
  if (entries.isEmpty()) return;
  for (TObjectTypeEntry* entry : std::as_const(entries))
    InstallObjectTypeIntoSystem(entry->SourceDir, entry->LTPDesc, cbx_Layout->isChecked());
  ObjectTypesInstalledRefresh();
  ShowMessageRes(8669, 2516, mtInformation);
}

void ShowObjectTypeManager(const QString& /*SelectedTypes*/) {
  TLTManager form(QApplication::activeWindow());
  form.InitMethodForm();
  form.InitLanguageCaptions();
  form.MoveToParentCenter();
  form.exec();
  form.DoneMethodForm();
}
