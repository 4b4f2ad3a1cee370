#pragma once
// The frame of a plug-in's node settings: on which tree nodes the plug-in is offered, in
// which state of the database and of the project, and how it runs. Every edit goes into the
// settings at once; no change code is posted. The settings belong to the plug-in
// configuration, which is system data: without the system-data right, or for an official
// plug-in, the controls are disabled and every handler writes nothing.
#include "config/TG_PluginConfiguration.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloGroupBox;

class TGFRM_PluginNode : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PluginNode(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdateNodeControls();

  void RB_NodeStateClick();
  void Check_AvailOnNodeClick();
  void Check_NoOtherMethodsClick();
  void Check_WaitForFinishClick();

  TQuarloGroupBox* Group_NodeType;
  TQuarloCheckBox* Check_AvailOnDatabase;
  TQuarloCheckBox* Check_AvailOnProject;
  TQuarloCheckBox* Check_AvailOnObjectQuery;
  TQuarloCheckBox* Check_AvailOnMESQuery;
  TQuarloCheckBox* Check_AvailOnObject;
  TQuarloCheckBox* Check_AvailOnMESPoint;
  TQuarloGroupBox* Group_NodeState_DB;
  TQuarloRadioButton* RB_DBOpenNodes;
  TQuarloRadioButton* RB_DBClosedNodes;
  TQuarloRadioButton* RB_DBAlways;
  TQuarloGroupBox* Group_NodeState_Project;
  TQuarloRadioButton* RB_ProjectOpenNodes;
  TQuarloRadioButton* RB_ProjectClosedNodes;
  TQuarloRadioButton* RB_ProjectAlways;
  TQuarloGroupBox* Group_Other;
  TQuarloCheckBox* Check_NoOtherMethods;
  TQuarloCheckBox* Check_WaitForFinish;

 private:
  TGClass_PluginNode* Node() const;
  // The settings when a handler may write into them, else nullptr.
  TGClass_PluginNode* Writable() const;
  bool Editable() const;
};
