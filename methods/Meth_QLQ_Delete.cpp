#include "methods/Meth_QLQ_Delete.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_FileNotDeleted = 2030;
}

TQLQDeleteDlg::TQLQDeleteDlg(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TQLQDeleteDlg"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, Image1, LBHelp));
  QLQName = new QLabel(this);
  QFont bold = QLQName->font();
  bold.setBold(true);
  QLQName->setFont(bold);
  QLQName->setStyleSheet(QStringLiteral("color: navy"));
  QLQName->setWordWrap(true);
  QLQName->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(QLQName);
  LB2 = new QLabel(this);
  LB2->setWordWrap(true);
  top->addWidget(LB2);
  top->addStretch();
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  ButtonOK->setAutoDefault(false);
  ButtonCancel->setDefault(true);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { accept(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(440, 200);
}

void TQLQDeleteDlg::InitLanguageCaptions() {
  setWindowTitle(ResStr(4426));
  LBHelp->setText(ResStr(4427));
  LB2->setText(ResStr(2334));
  ButtonOK->setText(ResStr(1729));
  ButtonCancel->setText(ResStr(1730));
  ButtonHelp->setText(ResStr(2684));
}

void TQLQDeleteDlg::InitMethodForm() {
  MethodImage = 86;
  Image1->setPixmap(MethodPicturePixmap(MethodImage));
  QLQObj = nullptr;
}

bool TQLQDeleteDlg::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMSY_LayerQuery>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  QLQObj = node;
  QLQName->setText(node->PhysFileName);
  return true;
}

void TQLQDeleteDlg::SetHelpCtrlClassMode(bool) { QLQName->setText(ResStr(2099) + QStringLiteral(" 1")); }

void TQLQDeleteDlg::ExecuteModalOK(bool& TreeFocus) {
  TreeFocus = true;
  if (!QLQObj) return;
  const QString file = QLQObj->PhysFileName;
  if (!DeleteFileSafe(file)) throw EQuarloError::CreateResFmt(QX_FileNotDeleted, {file});
  TQOM_Elementar* owner = QLQObj->ParentKnoten();
  while (owner && !QuarloDynCast<TQOMSY_LayerQueries>(owner)) owner = owner->ParentKnoten();
  // The refresh frees the node.
  QLQObj = nullptr;
  if (owner) owner->Refresh(true, false);
}
