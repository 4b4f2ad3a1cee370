/*
 * Edits the list of folders searched for layer query files. LoadQOMClass copies the registry's
 * folders into the list widget, and adding and removing change nothing but that widget.
 * ButtonOKClick writes the rows back in their order, so Cancel needs no undo. InitMethodForm
 * resets the node and the system folder and has to run before LoadQOMClass.
 */
#include "methods/Meth_QLQ_Path.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "queries/TG_SVQ_LayerQueries.h"


TMeth_QLQ_Path::TMeth_QLQ_Path(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TMeth_QLQ_Path"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LB2));
  L1 = new QLabel(this);
  top->addWidget(L1);
  auto* row = new QHBoxLayout;
  LBPath = new QListWidget(this);
  LBPath->setObjectName(QStringLiteral("LBPath"));
  row->addWidget(LBPath, 1);
  auto* side = new QVBoxLayout;
  BTAdd = new QPushButton(this);
  BtDelete = new QPushButton(this);
  side->addWidget(BTAdd);
  side->addWidget(BtDelete);
  side->addStretch();
  row->addLayout(side);
  top->addLayout(row, 1);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  ButtonOK->setDefault(true);
  L1->setBuddy(LBPath);
  QuarloConnect(LBPath, &QListWidget::itemSelectionChanged, this, [this] { LBPathClick(); });
  QuarloConnect(BTAdd, &QPushButton::clicked, this, [this] { BTAddClick(); });
  QuarloConnect(BtDelete, &QPushButton::clicked, this, [this] { BtDeleteClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  setMinimumSize(480, 300);
  resize(520, 320);
}

void TMeth_QLQ_Path::InitLanguageCaptions() {
  setWindowTitle(ResStr(2494));
  LB2->setText(ResStr(4422));
  L1->setText(ResStr(2785));
  BTAdd->setText(ResStr(1436));
  BtDelete->setText(ResStr(1324));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

void TMeth_QLQ_Path::InitMethodForm() {
  MethodImage = 84;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  SVQNode = nullptr;
  m_SystemPath.clear();
  LBPathClick();
}

// Blank entries are dropped and the others trimmed: "C:\A;;C:\B" splits into three parts and gives
// two rows.
void TMeth_QLQ_Path::FillFolders(const QStringList& AFolders) {
  LBPath->clear();
  for (const QString& f : AFolders)
    if (const QString t = f.trimmed(); !t.isEmpty()) LBPath->addItem(t);
  LBPathClick();
}

bool TMeth_QLQ_Path::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMSY_LayerQueries>(static_cast<TG_Quarlo*>(Node));
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  if (!node || !registry) return false;
  SVQNode = node;
  // Has to be set before FillFolders, whose last step compares the selected row with it to enable
  // or disable the remove button.
  m_SystemPath = TSVQ_LayerQueries::GetSystemFolder();
  FillFolders(registry->SearchFolders.split(u';'));
  return true;
}

// Without a configuration the single entry is empty and the list stays empty. SVQNode is not set,
// and without it ButtonOKClick leaves the registry alone.
void TMeth_QLQ_Path::SetHelpCtrlClassMode(bool) {
  const TGClass_QuarloConfig* config = QuarloConfig();
  FillFolders({config ? config->GetConfigSystem()->GetQueryDefFolder() : QString()});
}

QStringList TMeth_QLQ_Path::Folders() const {
  QStringList out;
  for (int i = 0; i < LBPath->count(); ++i) out << LBPath->item(i)->text();
  return out;
}

void TMeth_QLQ_Path::LBPathClick() {
  const QListWidgetItem* item = LBPath->currentItem();
  // A list widget can have a current item that is not selected, so both are tested.
  const bool selected = item && item->isSelected();
  BtDelete->setEnabled(selected && !SameFolderName(item->text(), m_SystemPath));
}

void TMeth_QLQ_Path::BTAddClick() {
  QString folder;
  if (SelectFolderDialogDefault(WithColon(ResStr(1658)), folder, QStringLiteral("QLQPath"))) {
    folder = folder.trimmed();
    // A folder already listed is not added twice; its existing row is selected instead.
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < LBPath->count() && !found; ++i)
      if (SameFolderName(LBPath->item(i)->text(), folder)) found = LBPath->item(i);
    if (!found && !folder.isEmpty()) {
      LBPath->addItem(folder);
      found = LBPath->item(LBPath->count() - 1);
    }
    if (found) LBPath->setCurrentItem(found);
  }
  LBPathClick();
}

void TMeth_QLQ_Path::BtDeleteClick() {
  // Keeps the system folder in the list even if this method is called other than by the button.
  if (!BtDelete->isEnabled()) return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete LBPath->takeItem(LBPath->currentRow());
  LBPathClick();
}

void TMeth_QLQ_Path::ButtonOKClick() {
  TSVQ_LayerQueries* registry = GlobalLayerQueries();
  if (SVQNode && registry) {
    registry->SetSearchPath(Folders());
    // The refresh follows the new search path, so the node lists the files of the folders just
    // set.
    SVQNode->Refresh(true, false);
  }
  accept();
}
