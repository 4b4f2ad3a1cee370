/*
 * Builds the shared delete form and its two concrete variants, which differ only in the five
 * numbers they hand to the base constructor. InitMethodForm empties the state, LoadQOMClass fills
 * it from a tree node, and ButtonOKClick uses it up. FNode is set last in loading, so after a
 * reset it is non-null only when everything the deletion needs was found.
 */
#include "methods/Meth_DeleteObjectQuery.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "methods/Meth_DeleteObjectGroup.h"
#include "methods/MethodFormParts.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

// ATexts is copied into FTexts because the derived constructors pass a temporary. The labels stay
// without text here; InitLanguageCaptions and LoadQOMClass fill them.
TMethDeleteObjectDefinition::TMethDeleteObjectDefinition(const TTexts& ATexts, QWidget* AOwner)
    : TQuarloMethodForm(AOwner), FTexts(ATexts) {
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, MethodIcon, LBHelp));
  QueryName = new QLabel(this);
  QFont bold = QueryName->font();
  bold.setBold(true);
  QueryName->setFont(bold);
  QueryName->setStyleSheet(QStringLiteral("color: navy"));
  QueryName->setWordWrap(true);
  top->addWidget(QueryName);
  LB2 = new QLabel(this);
  LB2->setWordWrap(true);
  top->addWidget(LB2);
  LB3 = new QLabel(this);
  LB3->setWordWrap(true);
  top->addWidget(LB3);
  top->addStretch();
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  // Enter must not delete by accident: OK gives up its auto-default role and Cancel is the default
  // button.
  ButtonOK->setAutoDefault(false);
  ButtonCancel->setDefault(true);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  setMinimumSize(420, 220);
  resize(440, 230);
}

void TMethDeleteObjectDefinition::InitLanguageCaptions() {
  setWindowTitle(ResStr(FTexts.Caption));
  LBHelp->setText(ResStr(FTexts.Question));
  LB2->setText(ResStr(2334));
  LB3->setText(ResStr(2673));
  ButtonOK->setText(ResStr(1729));
  ButtonCancel->setText(ResStr(1730));
  ButtonHelp->setText(ResStr(2684));
}

void TMethDeleteObjectDefinition::InitMethodForm() {
  MethodImage = FTexts.Image;
  MethodIcon->setPixmap(MethodPicturePixmap(MethodImage));
  Database = nullptr;
  PrjDefItem = nullptr;
  PrjDefItems = nullptr;
  PrjDefsPool.clear();
  FNode = nullptr;
}

bool TMethDeleteObjectDefinition::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  if (!QuarloDynCast<TQOMDB_ObjectQuery>(node) && !QuarloDynCast<TQOMDB_MesQuery>(node)) return false;
  QueryName->setText(node->GetUserClassName());
  // The node's stored definition: its row, the list that holds it, its pool and database.
  Database = node->GetDatabase();
  PrjDefItem = node->GetObjectPrjDef();
  PrjDefItems = node->GetObjectPrjDefs(PrjDefsPool);
  // A failure here leaves FNode as it was, null after InitMethodForm, and ButtonOKClick then does
  // nothing.
  if (!Database || !PrjDefItem || !PrjDefItems) return false;
  FNode = node;
  return true;
}

void TMethDeleteObjectDefinition::SetHelpCtrlClassMode(bool) { QueryName->setText(ResStr(FTexts.Demonstration)); }

void TMethDeleteObjectDefinition::ButtonOKClick() {
  // Also stops a second run: a successful delete clears PrjDefItem and FNode.
  if (!Database || !PrjDefItem || !FNode) return;
  // Sent while the row and the node still exist, so a receiver can still look at them.
  SendHostCommand(HCM_BeforeObjectDelete, 0);
  // The list frees the row it holds; a row the node owns goes with the node.
  const bool listed = PrjDefItems && PrjDefItems->IndexOf(PrjDefItem) >= 0;
  try {
    Database->QUERY_HandleData(tecmd_delete, PrjDefsPool, PrjDefItem, PrjDefItems);
  } catch (const std::exception& e) {
    if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
    // Nothing has been cleared yet, so OK can be tried again with the same row and node.
    return;
  }
  // The node still points to the row that the list has freed, so its pointer is cleared before the
  // node is selected away from or removed.
  if (listed) {
    if (auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(FNode)) q->QPrjDefItem = nullptr;
    if (auto* q = QuarloDynCast<TQOMDB_MesQuery>(FNode)) q->QPrjDefItem = nullptr;
  }
  PrjDefItem = nullptr;
  // The local keeps the node for the removal below, while the form lets go of it first. The parent
  // is selected before the child is removed, so the selection does not rest on a node that is
  // going.
  TQOM_Elementar* node = FNode;
  FNode = nullptr;
  SetQOMClassSetting(nullptr);
  if (TQOM_Elementar* parent = node->ParentKnoten()) {
    parent->TreeViewUI_SelectNode();
    parent->TreeViewUI_RemoveChildNode(node);
  }
  accept();
}

// The numbers follow the order of TTexts: caption 2342, question 2348, demonstration text 2341,
// image 13, help topic 2987.
TMethDeleteObjectQuery::TMethDeleteObjectQuery(QWidget* AOwner)
    : TMethDeleteObjectDefinition({2342, 2348, 2341, 13, 2987}, AOwner) {
  setObjectName(QStringLiteral("TMethDeleteObjectQuery"));
}

TMethDeleteObjectGroup::TMethDeleteObjectGroup(QWidget* AOwner)
    : TMethDeleteObjectDefinition({2351, 2352, 2350, 15, 2997}, AOwner) {
  setObjectName(QStringLiteral("TMethDeleteObjectGroup"));
}
