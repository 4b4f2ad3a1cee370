/*
 * Uninstalls one object type of the system library once the user confirms it. Loading a node looks
 * the type up by the node's descriptor and refuses it with a message when other types still link
 * it in. Only a type that passed stays in FObjectType, which is what the OK handler works from;
 * without it OK just closes the form. After a deletion the system tree is told to rebuild.
 */
#include "methods/Meth_Loctype_Delete.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "config/TG_QuarloConfig.h"
#include "methods/MethodFormParts.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "service/QuarloSystemTreeNotify.h"

TLTDelete::TLTDelete(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TLTDelete"));
  auto* top = new QVBoxLayout(this);
  TracingLabel = NewMethodText(this, true);
  top->addWidget(TracingLabel);
  LTName = NewMethodCaption(this);
  LTName->setStyleSheet(QStringLiteral("color: navy"));
  top->addWidget(LTName);
  LB2 = new QLabel(this);
  LB2->setWordWrap(true);
  top->addWidget(LB2);
  CB1 = new QCheckBox(this);
  top->addWidget(CB1);
  top->addStretch();
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  resize(420, 220);
}

void TLTDelete::InitLanguageCaptions() {
  setWindowTitle(ResStr(1983));
  TracingCaption = ResStr(1983);
  TracingLabel->setText(ResStr(2037));
  LB2->setText(ResStr(2499));
  CB1->setText(ResStr(2500));
  ButtonOK->setText(ResStr(3628));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

void TLTDelete::InitMethodForm() {
  MethodImage = 40;
  FObjectType = nullptr;
  CB1->setChecked(true);
}

bool TLTDelete::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMSY_ObjectType>(static_cast<TG_Quarlo*>(Node));
  TGClass_ObjectTypeDefinitions* lib = SystemObjectTypeDefinitions();
  TGClass_ObjectType* type = node && lib ? lib->FindObjectType(node->ObjectTypeDesc, false) : nullptr;
  // A node that is no object type, a library that is not there and an unknown descriptor all end
  // here with false and without a message.
  if (!type) return false;
  const QString linked = lib->CanDeleteObjectType(type->Descriptor());
  if (!linked.isEmpty()) {
    // CanDeleteObjectType answers with the names of the linking types, so an empty answer means
    // that the type may go.
    ShowMessageText(ResStr(8728) + u' ' + linked, ResStr(1983), mtError);
    return false;
  }
  FObjectType = type;
  LTName->setText(type->GetDisplayNameCLDefault());
  return true;
}

void TLTDelete::SetHelpCtrlClassMode(bool) { LTName->setText(QStringLiteral("SEP3")); }

void TLTDelete::ButtonOKClick() {
  TGClass_ObjectTypeDefinitions* lib = SystemObjectTypeDefinitions();
  const TGClass_QuarloConfig* config = QuarloConfig();
  if (FObjectType && lib && config && config->GetConfigSystem()->SystemEdit) {
    // The descriptor is copied and the pointer cleared before the deletion, because the library
    // owns the type and FObjectType must not point to a deleted one.
    const QString descriptor = FObjectType->Descriptor();
    FObjectType = nullptr;
    lib->DeleteObjectTypeFromConfiguration(descriptor, CB1->isChecked());
    // The dictionaries, object types and data types of the tree are rebuilt.
    NotifySystemTree(TSystemTreeChange::ObjectTypesInstalled);
  }
  accept();
}
