#pragma once
// The property frames of a system query's configuration: the object types and conditions
// it requires, how its result nodes open in the object manager and which methods the query
// node and its result nodes offer, and under which node kind an executable query is shown,
// under which conditions, only with results or not, and at which sort position. Every edit
// posts 305; filling a frame writes and posts nothing.
//
// A method list is read whole before anything is stored: "3, 7,,12" stores 3, 7 and 12; a
// piece that is no whole number stores nothing and shows the validation image 93 with the
// hint 8897 beside the edit.
#include <QList>
#include <optional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GQConfig;
class TGClass_GQConfigQOM;
class TGClass_GQConfigSysExecute;
class TGClass_IDList;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloMemo;
class TQuarloSpinEdit;

// The validation image of a method list that does not read.
inline constexpr int GQMethodListInvalidImage = 93;

// The identifiers of a method list text in text order (pieces split at ",", each trimmed,
// empty ones dropped, duplicates kept); nothing when a piece is no whole number from 0 to
// 4294967295.
std::optional<QList<quint32>> ReadMethodList(const QString& AText);

class TGFRM_GQConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQConfig(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBLocTypes;
  TQuarloMemo* EDLocTypes;

 private:
  TGClass_GQConfig* Config() const;
  void MarkDifferences();
};

class TGFRM_GQConfigQOM : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQConfigQOM(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBAllowOpenChildNodes;
  TQuarloLabel* LBG;
  TQuarloCheckBox* CBDetailsForChildsNodes;
  TQuarloLabel* LBD;
  TQuarloGroupBox* GBMethods;
  TQuarloLabel* LBQ;
  TQuarloEdit* EDListQ;
  TQuarloLabel* LBR;
  TQuarloEdit* EDListR;

 private:
  TGClass_GQConfigQOM* ConfigQOM() const;
  void ListChange(TQuarloEdit* AEdit, TGClass_IDList* AList);
};

class TGFRM_GQConfigSysExecute : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQConfigSysExecute(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBNodeType;
  TQuarloRadioButton* RB1;
  TQuarloRadioButton* RB2;
  TQuarloRadioButton* RB3;
  TQuarloRadioButton* RB4;
  TQuarloRadioButton* RB5;
  TQuarloRadioButton* RB6;
  TQuarloLabel* LBCondition;
  TQuarloMemo* EDCondition;
  TQuarloCheckBox* CBResE;
  TQuarloLabel* LBE;
  TQuarloLabel* LBSo;
  TQuarloSpinEdit* EDSortOrder;

 private:
  TGClass_GQConfigSysExecute* SysExecute() const;
  TQuarloRadioButton* NodeButton(int AValue) const;
  void RBNodeClick();
  void MarkDifferences();
};
