#include "methods/Meth_loctype_export.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_UnitSystems.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeInstallFiles.h"
#include "service/QuarloObjectTypeInstall.h"

namespace {
constexpr int EntryRole = Qt::UserRole + 1;
// Build option of the tree: the given descriptors pre-ticked, the system library itself in.
constexpr quint32 ExportTreeMode = otcat_Preselect | otcat_IncludeSystemLibrary;
}  // namespace

TLTExport::TLTExport(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TLTExport"));
  auto* top = new QVBoxLayout(this);
  TracingLabel = new QLabel(this);
  QFont bold = TracingLabel->font();
  bold.setBold(true);
  TracingLabel->setFont(bold);
  top->addWidget(TracingLabel);
  LBHelp = new QLabel(this);
  LBHelp->setWordWrap(true);
  top->addWidget(LBHelp);
  LBArten = new QLabel(this);
  top->addWidget(LBArten);
  TV = new QTreeWidget(this);
  TV->setHeaderHidden(true);
  TV->setMinimumHeight(180);
  top->addWidget(TV, 1);
  auto* rows = new QGridLayout;
  lbl_1 = new QLabel(QStringLiteral("1)"), this);
  img_Zip = new QPushButton(this);
  lbl_FileName = new QLabel(this);
  lbl_FileName->setCursor(Qt::PointingHandCursor);
  btn_OpenFolder = new QPushButton(this);
  btn_OpenFolder->setVisible(false);
  rows->addWidget(lbl_1, 0, 0);
  rows->addWidget(img_Zip, 0, 1);
  rows->addWidget(lbl_FileName, 0, 2);
  rows->addWidget(btn_OpenFolder, 0, 3);
  rows->setColumnStretch(2, 1);
  top->addLayout(rows);
  // The password row stays hidden: no password is set from the form.
  pan_Password = new QWidget(this);
  auto* pw = new QHBoxLayout(pan_Password);
  pw->setContentsMargins(0, 0, 0, 0);
  pw->addWidget(new QLabel(QStringLiteral("2)"), pan_Password));
  lbl_Top2 = new QLabel(pan_Password);
  cbx_ZipPassword = new QCheckBox(pan_Password);
  tbx_ZipPassword = new QLineEdit(pan_Password);
  tbx_ZipPassword->setEchoMode(QLineEdit::Password);
  tbx_ZipPassword->setEnabled(false);
  pw->addWidget(lbl_Top2);
  pw->addWidget(cbx_ZipPassword);
  pw->addWidget(tbx_ZipPassword, 1);
  pan_Password->setVisible(false);
  top->addWidget(pan_Password);
  auto* layouts = new QHBoxLayout;
  layouts->addWidget(new QLabel(QStringLiteral("2)"), this));
  lbl_Top3 = new QLabel(this);
  cbx_LayoutDir = new QCheckBox(this);
  layouts->addWidget(lbl_Top3);
  layouts->addWidget(cbx_LayoutDir, 1);
  top->addLayout(layouts);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton(this);
  ButtonCancel = new QPushButton(this);
  ButtonHelp = new QPushButton(this);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  top->addLayout(buttons);
  connect(TV, &QTreeWidget::itemChanged, this, [this] {
    if (!FInSetup) SetState();
  });
  connect(img_Zip, &QPushButton::clicked, this, [this] { img_ZipClick(); });
  lbl_FileName->installEventFilter(this);
  connect(btn_OpenFolder, &QPushButton::clicked, this, [this] { btn_OpenFolderClick(); });
  connect(cbx_ZipPassword, &QCheckBox::toggled, tbx_ZipPassword, &QWidget::setEnabled);
  connect(tbx_ZipPassword, &QLineEdit::textChanged, this, [this](const QString& T) { m_ZipPassword = T; });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(480, 460);
}

void TLTExport::InitMethodForm() {
  MethodImage = 116;
  m_SourceDesc.clear();
  m_FileName.clear();
  m_ZipPassword.clear();
  m_SourceColl = std::make_unique<TObjectTypeEntries>();
  QuarloTree = TGClass_QuarloTree::CreateRoot();
  btn_OpenFolder->setText(ResStr(10451));
  lbl_FileName->setText(ResStr(8389));
  cbx_LayoutDir->setChecked(false);
  ButtonOK->setEnabled(false);
}

void TLTExport::DoneMethodForm() {
  TV->clear();
  m_SourceColl.reset();
  QuarloTree.reset();
}

void TLTExport::InitLanguageCaptions() {
  setWindowTitle(ResStr(4127));
  TracingCaption = ResStr(4127);
  TracingLabel->setText(ResStr(4127));
  LBHelp->setText(ResStr(10453));
  ButtonCancel->setText(ResStr(1659));
  LBArten->setText(ResStr(2329));
  lbl_Top2->setText(ResStr(2484) + u':');
  lbl_Top3->setText(ResStr(2713) + u':');
  ButtonOK->setText(ResStr(2438));
  cbx_ZipPassword->setText(ResStr(5357));
  const TGClass_QuarloConfig* config = QuarloConfig();
  m_LayoutDir = config ? config->GetConfigSystem()->GetLayoutFolder() : QString();
  cbx_LayoutDir->setText(ResStrFmt(5473, {m_LayoutDir}));
  img_Zip->setText(QStringLiteral("ZIP"));
  ButtonHelp->setText(ResStr(2684));
}

bool TLTExport::LoadQOMClass(void* Node) {
  auto* quarlo = static_cast<TG_Quarlo*>(Node);
  if (auto* type = QuarloDynCast<TQOMSY_ObjectType>(quarlo)) {
    m_SourceDesc = type->ObjectTypeDesc;
    return true;
  }
  if (QuarloDynCast<TQOMSY_ObjectTypes>(quarlo)) {
    m_SourceDesc.clear();
    return true;
  }
  return false;
}

void TLTExport::InitAfterShow() { FillTree(); }

void TLTExport::AddTreeNode(QTreeWidgetItem* AParent, TGClass_QuarloTreeNode* ANode) {
  auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(TV);
  item->setText(0, ANode->Text());
  auto* entry = static_cast<TObjectTypeEntry*>(ANode->Data());
  item->setData(0, EntryRole, QVariant::fromValue(static_cast<void*>(entry)));
  Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
  if (!entry) flags |= Qt::ItemIsAutoTristate;
  if (entry && !entry->Enabled) flags &= ~Qt::ItemIsEnabled;
  item->setFlags(flags);
  item->setCheckState(0, CatalogueNodeState(ANode) == 1 ? Qt::Checked : Qt::Unchecked);
  for (int i = 0; i < ANode->Items()->Count(); ++i) AddTreeNode(item, ANode->Items()->Node(i));
}

void TLTExport::FillTree() {
  FInSetup = true;
  TV->clear();
  auto tree = TGClass_QuarloTree::CreateRoot();
  TGClass_ObjectTypeDefinitions* lib = SystemObjectTypeDefinitions();
  if (lib && m_SourceColl) lib->BuildObjectTypesTV(SystemLibraryFolder(), *tree, *m_SourceColl, m_SourceDesc, ExportTreeMode);
  QuarloTree = std::move(tree);
  for (int i = 0; i < QuarloTree->Items()->Count(); ++i) AddTreeNode(nullptr, QuarloTree->Items()->Node(i));
  // Entries ticked by the build tick their folders through the items' tristate.
  for (QTreeWidgetItemIterator it(TV); *it; ++it)
    if ((*it)->data(0, EntryRole).value<void*>() && (*it)->checkState(0) == Qt::Checked) (*it)->setCheckState(0, Qt::Checked);
  if (QTreeWidgetItem* first = TV->topLevelItem(0)) TV->expandRecursively(TV->indexFromItem(first));
  FInSetup = false;
  SetState();
}

QStringList TLTExport::CheckedDescriptors() const {
  QStringList out;
  for (QTreeWidgetItemIterator it(TV); *it; ++it) {
    auto* entry = static_cast<TObjectTypeEntry*>((*it)->data(0, EntryRole).value<void*>());
    if (entry && (*it)->checkState(0) == Qt::Checked) out << entry->LTPDesc;
  }
  return out;
}

void TLTExport::SetState() {
  const bool folder = !m_FileName.isEmpty() && QFileInfo(ExtractFilePath(m_FileName)).isDir();
  btn_OpenFolder->setVisible(folder);
  ButtonOK->setEnabled(folder && !CheckedDescriptors().isEmpty());
}

void TLTExport::img_ZipClick() {
  TFileDialogRequest request;
  request.Filters = {ResStr(2756)};
  request.FileName = m_FileName.isEmpty() ? QStringLiteral("ExportObjectTypes") : m_FileName;
  request.DefaultExt = QStringLiteral("zip");
  if (QuarloDialogs().SaveFileName(request) && !request.FileName.isEmpty()) {
    m_FileName = request.FileName;
    lbl_FileName->setText(m_FileName);
  }
  SetState();
}

void TLTExport::btn_OpenFolderClick() {
  QuarloDialogs().OpenUrl(QUrl::fromLocalFile(ExtractFilePath(m_FileName)));
}

void TLTExport::ButtonOKClick() {
  const QStringList descriptors = CheckedDescriptors();
  if (descriptors.isEmpty()) return;
  // The password row is hidden and the folder zip routine writes no password: the
  // archive is written without one.
  // A private working folder, removed with its content when the export ends, also after
  // an error.
  QTemporaryDir work(GetTempDir() + QStringLiteral("OTEXPORT-XXXXXX"));
  if (!work.isValid()) throw EQuarloError::CreateResFmt(2759, {work.path()});
  const QString folder = IncludeTrailingPathDelimiter(work.path());
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (cbx_LayoutDir->isChecked() && !m_LayoutDir.isEmpty() && QFileInfo(m_LayoutDir).isDir()) {
    const QString data = config ? IncludeTrailingPathDelimiter(config->GetConfigSystem()->GetProgramDataFolder()) : QString();
    const QString layouts = IncludeTrailingPathDelimiter(m_LayoutDir);
    const QString target = !data.isEmpty() && layouts.startsWith(data, Qt::CaseInsensitive)
                               ? folder + layouts.mid(data.size())
                               : folder + QStringLiteral("LAYOUTS/");
    QDir().mkpath(target);
    CopyDirectoryFiles(layouts, target, QStringLiteral("*.QLO"), false, 2, true, false);
  }
  if (TGClass_UnitSystemsHolder* units = GlobalUnitSystemsHolder())
    units->ExportUsedUnitSystems(SystemObjectTypeDefinitions(), descriptors, folder + QStringLiteral("QUARLOUNITSSYSTEMS.SYS"));
  ExportObjectTypes(descriptors, folder, m_FileName);
  ShowMessageRes(10426, 5855, mtInformation);
}

bool TLTExport::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lbl_FileName && Event->type() == QEvent::MouseButtonRelease) {
    img_ZipClick();
    return true;
  }
  return TQuarloMethodForm::eventFilter(Watched, Event);
}
