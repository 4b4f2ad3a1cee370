#include "methods/Meth_loctype_export.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "methods/ArchiveTargetRow.h"
#include "methods/MethodFormParts.h"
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
  AddMethodCaptionAndHelp(top, this, TracingLabel, LBHelp);
  LBArten = new QLabel(this);
  top->addWidget(LBArten);
  TV = new QTreeWidget(this);
  TV->setHeaderHidden(true);
  TV->setMinimumHeight(180);
  top->addWidget(TV, 1);
  Target = new TArchiveTargetRow(this, top, QStringLiteral("ExportObjectTypes"), [this] { SetState(); });
  auto* layouts = new QHBoxLayout;
  layouts->addWidget(new QLabel(QStringLiteral("2)"), this));
  lbl_Top3 = new QLabel(this);
  cbx_LayoutDir = new QCheckBox(this);
  layouts->addWidget(lbl_Top3);
  layouts->addWidget(cbx_LayoutDir, 1);
  top->addLayout(layouts);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  QuarloConnect(TV, &QTreeWidget::itemChanged, this, [this] {
    if (!FInSetup) SetState();
  });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(480, 460);
}

void TLTExport::InitMethodForm() {
  MethodImage = 116;
  m_SourceDesc.clear();
  Target->Clear();
  m_SourceColl = std::make_unique<TObjectTypeEntries>();
  QuarloTree = TGClass_QuarloTree::CreateRoot();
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
  Target->InitLanguageCaptions();
  lbl_Top3->setText(ResStr(2713) + u':');
  ButtonOK->setText(ResStr(2438));
  const TGClass_QuarloConfig* config = QuarloConfig();
  m_LayoutDir = config ? config->GetConfigSystem()->GetLayoutFolder() : QString();
  cbx_LayoutDir->setText(ResStrFmt(5473, {m_LayoutDir}));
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
  Target->UpdateOpenFolder();
  ButtonOK->setEnabled(Target->FolderExists() && !CheckedDescriptors().isEmpty());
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
  ExportObjectTypes(descriptors, folder, Target->FileName);
  ShowMessageRes(10426, 5855, mtInformation);
}
