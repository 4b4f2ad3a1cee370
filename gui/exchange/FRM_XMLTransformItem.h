#pragma once
// The property frames of an XML export template's transform items: the kind chooser (the
// kinds offered depend on whether the item lies under an attribute and on the template's
// object type) and the frames of the settings objects: code transformation, macro, WKT
// coordinates, tree match, table generator, coordinate conversion, SEP3 colour and genesis,
// layer queries and one single layer condition. Edits that may change the written XML post
// change code 320.
#include <functional>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class TGClass_Dictionary;
class TGClass_XML_TransformItem;

class TGFRM_XML_TransformItem : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool) override {}

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloCBDropDownList* CB_TransformType;
  TQuarloCheckBox* CB1;

 private:
  TGClass_XML_TransformItem* Item() const;
};

class TGFRM_XML_TransformItem_Simple : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_Simple(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloEdit* Edit_SourceTable;
  TQuarloLabel* LB2;
  TQuarloMemo* Memo1;
  TQuarloRadioButton* RB_Internal;
  TQuarloRadioButton* RB_DBTable;
  TQuarloLabel* LB3;
  TQuarloEdit* Edit_ListName;
  TQuarloLabel* LB_Condition;
  TQuarloEdit* Edit_Condition;

 private:
  void ListTypeClicked();
};

class TGFRM_XML_TransformItem_Macro : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_Macro(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloMemo* Memo1;
  TQuarloLabel* LB2;
  TQuarloEdit* Edit_Condition;
};

class TGFRM_XML_TransformItem_WKTCoords : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_WKTCoords(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloMemo* Memo1;
};

class TGFRM_XML_TransformItem_TreeMatch : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_TreeMatch(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloMemo* Memo1;
  TQuarloLabel* LB2;
  TQuarloEdit* Edit_Separator;
  TQuarloLabel* LB3;
  TQuarloCBDropDown* Cbx_Dictionary;
  TQuarloLabel* LB4;
  TQuarloEdit* Edit_ListName;
};

class TGFRM_XML_TransformItem_Table : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_Table(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloPanel* QuarloPanel1;
  TQuarloLabel* LB_Table;
  TQuarloEdit* Edit_SourceTable;
  TQuarloRadioButton* RB_QuarloTable;
  TQuarloRadioButton* RB_ExternalTable;
  TQuarloLabel* LB_TableConditions;
  TQuarloCheckBox* Check_RecordsAvail;
  TQuarloLabel* LB_RecordCondition;
  TQuarloEdit* Edit_RecordCondition;
  TQuarloRadioButton* RB_multiplySelf;
  TQuarloRadioButton* RB_multiplySubnodes;
};

class TGFRM_XML_TransformItem_Coord : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_Coord(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_SourceEPSGMacro;
  TQuarloEdit* Edit_SourceEPSGMacro;
  TQuarloLabel* LB_DestEPSGMacro;
  TQuarloEdit* Edit_DestEPSGMacro;
  TQuarloLabel* LB_XCoordMacro;
  TQuarloEdit* Edit_XCoordMacro;
  TQuarloLabel* LB_YCoordMacro;
  TQuarloEdit* Edit_YCoordMacro;
  TQuarloLabel* LB_ZCoordMacro;
  TQuarloEdit* Edit_ZCoordMacro;
  TQuarloLabel* LB_ListName;
  TQuarloEdit* Edit_ListName;
  TQuarloRadioButton* RB_Use3D;
  TQuarloRadioButton* RB_Use2D;
};

class TGFRM_XML_TransformItem_ColorSEP3 : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_ColorSEP3(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_ListName;
  TQuarloEdit* Edit_ListName;
  TQuarloLabel* LB_ColorTarget;
  TQuarloRadioButton* RB_Color;
  TQuarloRadioButton* RB_Mixture;
};

class TGFRM_XML_TransformItem_GeneseSEP3 : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_GeneseSEP3(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_ListName;
  TQuarloEdit* Edit_ListName;
};

class TGFRM_XML_TransformItem_SLQ : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_SLQ(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloCBDropDown* CB_SourceField;
  TQuarloButton* Button1;
};

class TGFRM_XML_TransformItem_SingleLayerQuery : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_TransformItem_SingleLayerQuery(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The dictionary of the source field: the field's dictionary in the core structure of the
  // source table, loaded through the dictionary registration; nullptr when a step is missing.
  TGClass_Dictionary* SourceDictionary() const;

  // The code search that picks a code of a dictionary, and the dialog that shows the codes a
  // condition finds; the program installs them (unset: the buttons do nothing).
  using TCodeSearch = std::function<bool(TGClass_Dictionary& ADictionary, QString& ACode)>;
  using TQueryCodes = std::function<void(TGClass_Dictionary& ADictionary, const QString& ACondition)>;
  static void SetCodeSearch(TCodeSearch ASearch);
  static void SetQueryCodeDialog(TQueryCodes AShow);

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloLabel* LB2;
  TQuarloMemo* ED_Conditions;
  TQuarloLabel* LB3;
  TQuarloEdit* Edit_DestKey;
  TQuarloSpeedButton* Btn_DictionarySearch;
  TQuarloSpeedButton* Btn_DictionaryWildcard;
  QString m_SourceField;
  QString m_SourceTab;

 private:
  void DictionarySearchClick();
  void DictionaryWildcardClick();
};

void RegisterXMLTransformItemFrames(TQuarloFrameClasses& Registry);
