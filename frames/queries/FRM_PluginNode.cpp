/*
 * Lets the user choose on which kinds of tree node a plug-in is offered, and for databases and
 * projects also in which node state. SetupEdits loads the node into the check boxes and radio
 * buttons, then UpdateNodeControls derives from them what is enabled. A click runs the other way:
 * its handler fetches the node through Writable(), which gives nullptr during setup or without the
 * system-data right, and stores what the controls show. Both radio groups share one handler, and
 * so do the six availability boxes.
 */
#include "frames/queries/FRM_PluginNode.h"

#include "config/TG_QuarloConfig.h"
#include "frames/queries/FRM_PluginConfiguration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_NodeType = 5842;
constexpr quint16 QX_Database = 2324;
constexpr quint16 QX_Project = 2084;
constexpr quint16 QX_ObjectQuery = 2390;
constexpr quint16 QX_MeasurementPointQuery = 10376;
constexpr quint16 QX_Object = 2385;
constexpr quint16 QX_MeasurementPoint = 6681;
constexpr quint16 QX_Available = 3941;
constexpr quint16 QX_AtOpenNodes = 10374;
constexpr quint16 QX_AtClosedNodes = 10375;
constexpr quint16 QX_Always = 5658;
constexpr quint16 QX_MoreSettings = 10377;
constexpr quint16 QX_NoOtherMethods = 10378;
constexpr quint16 QX_LockUI = 11127;

TQuarloCheckBox* Check(QWidget* AParent, const QString& AName, quint16 ACaption, int X, int Y) {
  auto* c = FrameControl<TQuarloCheckBox>(AParent, AName, X, Y, 380, 20);
  c->setText(ResStr(ACaption));
  return c;
}

// The fixed y of 20 puts the buttons of a group in one row. AParent also decides which buttons
// exclude each other: Qt applies auto-exclusion among siblings, so the database and project
// choices stay independent.
TQuarloRadioButton* Radio(QWidget* AParent, const QString& AName, quint16 ACaption, int X, int W) {
  auto* r = FrameControl<TQuarloRadioButton>(AParent, AName, X, 20, W, 20);
  r->setText(ResStr(ACaption));
  return r;
}

// The state of the checked button of a group (open, closed, always); false for none.
bool CheckedState(TQuarloRadioButton* AOpen, TQuarloRadioButton* AClosed, TQuarloRadioButton* AAlways,
                  TPluginNodeState& AState) {
  // When no button is checked, AState keeps the caller's value, so the result must be tested
  // before the state is used.
  if (AOpen->isChecked()) AState = pns_open;
  else if (AClosed->isChecked()) AState = pns_closed;
  else if (AAlways->isChecked()) AState = pns_both;
  else return false;
  return true;
}

// Exclusion is switched off first because Qt refuses to uncheck the checked button of an exclusive
// group. If pns_open was shown last and the next node holds a value outside the three, the open
// button would otherwise stay checked.
void ShowState(TPluginNodeState AState, TQuarloRadioButton* AOpen, TQuarloRadioButton* AClosed,
               TQuarloRadioButton* AAlways) {
  // A stored value outside the three checks no button.
  for (TQuarloRadioButton* b : {AOpen, AClosed, AAlways}) b->setAutoExclusive(false);
  AOpen->setChecked(AState == pns_open);
  AClosed->setChecked(AState == pns_closed);
  AAlways->setChecked(AState == pns_both);
  // Switched on again so that a click on one button clears the other two.
  for (TQuarloRadioButton* b : {AOpen, AClosed, AAlways}) b->setAutoExclusive(true);
}
}  // namespace

TGFRM_PluginNode::TGFRM_PluginNode(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  TQuarloPanel* panel = MakeFramePanel(520, 360);
  Group_NodeType = FrameControl<TQuarloGroupBox>(panel, QStringLiteral("Group_NodeType"), 8, 8, 504, 262);
  Group_NodeType->setTitle(ResStrColon(QX_NodeType));
  Check_AvailOnDatabase = Check(Group_NodeType, QStringLiteral("Check_AvailOnDatabase"), QX_Database, 12, 22);
  Group_NodeState_DB = FrameControl<TQuarloGroupBox>(Group_NodeType, QStringLiteral("Group_NodeState_DB"), 32, 44,
                                                     464, 46);
  Group_NodeState_DB->setTitle(ResStrColon(QX_Available));
  // The three buttons span 10 to 180, 184 to 380 and 384 to 454 in a box 464 wide, so widening one
  // means moving those to its right.
  RB_DBOpenNodes = Radio(Group_NodeState_DB, QStringLiteral("RB_DBOpenNodes"), QX_AtOpenNodes, 10, 170);
  RB_DBClosedNodes = Radio(Group_NodeState_DB, QStringLiteral("RB_DBClosedNodes"), QX_AtClosedNodes, 184, 196);
  RB_DBAlways = Radio(Group_NodeState_DB, QStringLiteral("RB_DBAlways"), QX_Always, 384, 70);
  Check_AvailOnProject = Check(Group_NodeType, QStringLiteral("Check_AvailOnProject"), QX_Project, 12, 96);
  Group_NodeState_Project = FrameControl<TQuarloGroupBox>(Group_NodeType, QStringLiteral("Group_NodeState_Project"),
                                                          32, 118, 464, 46);
  Group_NodeState_Project->setTitle(ResStrColon(QX_Available));
  RB_ProjectOpenNodes = Radio(Group_NodeState_Project, QStringLiteral("RB_ProjectOpenNodes"), QX_AtOpenNodes, 10, 170);
  RB_ProjectClosedNodes =
      Radio(Group_NodeState_Project, QStringLiteral("RB_ProjectClosedNodes"), QX_AtClosedNodes, 184, 196);
  RB_ProjectAlways = Radio(Group_NodeState_Project, QStringLiteral("RB_ProjectAlways"), QX_Always, 384, 70);
  Check_AvailOnObjectQuery =
      Check(Group_NodeType, QStringLiteral("Check_AvailOnObjectQuery"), QX_ObjectQuery, 12, 170);
  Check_AvailOnMESQuery =
      Check(Group_NodeType, QStringLiteral("Check_AvailOnMESQuery"), QX_MeasurementPointQuery, 12, 192);
  Check_AvailOnObject = Check(Group_NodeType, QStringLiteral("Check_AvailOnObject"), QX_Object, 12, 214);
  Check_AvailOnMESPoint = Check(Group_NodeType, QStringLiteral("Check_AvailOnMESPoint"), QX_MeasurementPoint, 12, 236);
  Group_Other = FrameControl<TQuarloGroupBox>(panel, QStringLiteral("Group_Other"), 8, 278, 504, 74);
  Group_Other->setTitle(ResStrColon(QX_MoreSettings));
  Check_NoOtherMethods = Check(Group_Other, QStringLiteral("Check_NoOtherMethods"), QX_NoOtherMethods, 12, 22);
  Check_WaitForFinish = Check(Group_Other, QStringLiteral("Check_WaitForFinish"), QX_LockUI, 12, 46);

  // clicked fires for the user's clicks and not for setChecked, so loading a node or setting the
  // help sample calls no handler.
  for (TQuarloRadioButton* b : {RB_DBOpenNodes, RB_DBClosedNodes, RB_DBAlways, RB_ProjectOpenNodes,
                                RB_ProjectClosedNodes, RB_ProjectAlways})
    QuarloConnect(b, &QAbstractButton::clicked, this, [this] { RB_NodeStateClick(); });
  for (TQuarloCheckBox* c : {Check_AvailOnDatabase, Check_AvailOnProject, Check_AvailOnObjectQuery,
                             Check_AvailOnMESQuery, Check_AvailOnObject, Check_AvailOnMESPoint})
    QuarloConnect(c, &QAbstractButton::clicked, this, [this] { Check_AvailOnNodeClick(); });
  QuarloConnect(Check_NoOtherMethods, &QAbstractButton::clicked, this, [this] { Check_NoOtherMethodsClick(); });
  QuarloConnect(Check_WaitForFinish, &QAbstractButton::clicked, this, [this] { Check_WaitForFinishClick(); });
}

TGClass_PluginNode* TGFRM_PluginNode::Node() const { return QuarloDynCast<TGClass_PluginNode>(FPropQuarlo); }

bool TGFRM_PluginNode::Editable() const {
  // Where a plug-in is offered is the user's choice, for an official plug-in too; the
  // system-data right guards it as it guards every system setting.
  if (!Node()) return false;
  return QuarloConfig() && QuarloConfig()->ConfigSystem()->SystemEdit;
}

// Handlers that store something take the node from here. Editable() has already ruled out a
// missing node, so a null result simply means that nothing may be written now.
TGClass_PluginNode* TGFRM_PluginNode::Writable() const { return !InSetup() && Editable() ? Node() : nullptr; }

void TGFRM_PluginNode::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_PluginNode* n = Node();
  if (!n) return;
  ShowState(n->DBNodeState(), RB_DBOpenNodes, RB_DBClosedNodes, RB_DBAlways);
  ShowState(n->ProjectNodeState(), RB_ProjectOpenNodes, RB_ProjectClosedNodes, RB_ProjectAlways);
  Check_AvailOnDatabase->setChecked(n->AvailableOnDatabase());
  Check_AvailOnProject->setChecked(n->AvailableOnProject());
  Check_AvailOnObjectQuery->setChecked(n->AvailableOnObjectQuery());
  Check_AvailOnMESQuery->setChecked(n->AvailableOnMESQuery());
  Check_AvailOnObject->setChecked(n->AvailableOnObject());
  Check_AvailOnMESPoint->setChecked(n->AvailableOnMESPoint());
  Check_NoOtherMethods->setChecked(n->NoOtherMethods());
  Check_WaitForFinish->setChecked(n->WaitForFinish());
  // Comes last because it reads the check boxes: called earlier, it would enable the state groups
  // by the values of the node shown before.
  UpdateNodeControls();
}

// Runs after loading and after a click on an availability box. Clearing the database box only
// greys out its state group; the stored state is kept and applies again when the box is ticked.
void TGFRM_PluginNode::UpdateNodeControls() {
  TGClass_PluginNode* n = Node();
  Group_NodeState_DB->setEnabled(Check_AvailOnDatabase->isChecked());
  Group_NodeState_Project->setEnabled(Check_AvailOnProject->isChecked());
  // The kind belongs to the configuration that owns the node. Without such a parent the visibility
  // of the box is left as it was.
  if (auto* c = n ? ParentAs<TGClass_PluginConfiguration>(n) : nullptr)
    Check_WaitForFinish->setVisible(c->PluginType() == pt_ExePlugin);
  // Locks the whole frame at once. Qt keeps a child's own disabled state apart from its parent's,
  // so enabling the panel does not enable a state group that was disabled above.
  if (QWidget* panel = FindFramePanel()) panel->setEnabled(Editable());
}

void TGFRM_PluginNode::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Auto-exclusion clears the other two database buttons; the project buttons have another parent
  // and keep their state.
  RB_DBAlways->setChecked(true);
}

void TGFRM_PluginNode::RB_NodeStateClick() {
  TGClass_PluginNode* n = Writable();
  if (!n) return;
  // This start value is never stored by itself: each setter runs only if its group has a checked
  // button. A group that shows none, because its stored value is outside the three, therefore
  // keeps that value when the other group is clicked.
  TPluginNodeState state = pns_both;
  if (CheckedState(RB_DBOpenNodes, RB_DBClosedNodes, RB_DBAlways, state)) n->SetDBNodeState(state);
  if (CheckedState(RB_ProjectOpenNodes, RB_ProjectClosedNodes, RB_ProjectAlways, state)) n->SetProjectNodeState(state);
}

void TGFRM_PluginNode::Check_AvailOnNodeClick() {
  TGClass_PluginNode* n = Writable();
  if (!n) return;
  // The handler does not know which box was clicked, so it stores all six. Those not clicked still
  // show what SetupEdits loaded or an earlier click stored.
  n->SetAvailableOnDatabase(Check_AvailOnDatabase->isChecked());
  n->SetAvailableOnProject(Check_AvailOnProject->isChecked());
  n->SetAvailableOnObjectQuery(Check_AvailOnObjectQuery->isChecked());
  n->SetAvailableOnMESQuery(Check_AvailOnMESQuery->isChecked());
  n->SetAvailableOnObject(Check_AvailOnObject->isChecked());
  n->SetAvailableOnMESPoint(Check_AvailOnMESPoint->isChecked());
  // Brings the state groups in line with the new ticks: ticking the project box makes its three
  // buttons usable.
  UpdateNodeControls();
}

// Needs no UpdateNodeControls afterwards, since no other control depends on this box.
void TGFRM_PluginNode::Check_NoOtherMethodsClick() {
  if (TGClass_PluginNode* n = Writable()) n->SetNoOtherMethods(Check_NoOtherMethods->isChecked());
}

// The box is hidden when the owning configuration is not of kind pt_ExePlugin; the stored value
// then stays unchanged.
void TGFRM_PluginNode::Check_WaitForFinishClick() {
  if (TGClass_PluginNode* n = Writable()) n->SetWaitForFinish(Check_WaitForFinish->isChecked());
}
