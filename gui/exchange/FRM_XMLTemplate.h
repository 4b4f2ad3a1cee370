#pragma once
// The property frames of an XML export template's structure: the template document (name,
// object type, file extension, description, post-processing style sheet, byte-order mark),
// a node (tag, text and its sub-node collection), an attribute (name, content) and the
// code-list database setting (file, table, the three field names). Edits that may change
// the written XML post change code 320; the document's name posts 208.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class TGClass_XML_Attribute;
class TGClass_XML_Document;
class TGClass_XML_KeyListConfig;
class TGClass_XML_Node;
class TGFRM_Collection;

inline constexpr quint16 kXMLOutputChange = 320;
inline constexpr quint16 kXMLNameChange = 208;

class TGFRM_XML_Document : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_Document(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB_DisplayName;
  TQuarloEdit* Edit_DisplayName;
  TQuarloLabel* LB_ObjectType;
  TQuarloCBDropDown* Cbx_LTDesc;
  TQuarloLabel* LB_FileExtension;
  TQuarloEdit* Edit_FileExtension;
  TQuarloLabel* LB_Description;
  TQuarloMemo* Memo1;
  TQuarloLabel* LB_PostProcessing;
  TQuarloButtonEdit* BtnEdit_PostProcXSLTFile;
  TQuarloCheckBox* Cbx_WriteBOM;

 private:
  TGClass_XML_Document* Doc() const;
};

class TGFRM_XML_Node : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_Node(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloPanel* Panel_Top;
  TQuarloLabel* LB1;
  TQuarloEdit* Edit_XMLTag;
  TQuarloLabel* LB2;
  TQuarloEdit* Edit_XMLText;
  QFrame* BV2;  // the bevel: a line at its bottom
  TQuarloLabel* LBSubNodes;
  TQuarloPanel* Panel_Collection;
  TGFRM_Collection* CollectionFrame;

 private:
  TGClass_XML_Node* Node() const;
};

class TGFRM_XML_Attribute : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_Attribute(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloEdit* Edit_AttributeName;
  TQuarloLabel* LB2;
  TQuarloEdit* Edit_AttributeContent;

 private:
  TGClass_XML_Attribute* Attribute() const;
};

class TGFRM_XML_KeyListConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_XML_KeyListConfig(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloButtonEdit* BtnEdit_FileName;
  TQuarloLabel* LB2;
  TQuarloCBDropDown* Cbx_TableNames;
  TQuarloLabel* LB3;
  TQuarloEdit* Edit_FldSourceKey;
  TQuarloLabel* LB4;
  TQuarloEdit* Edit_FldDestKey;
  TQuarloLabel* LB5;
  TQuarloEdit* Edit_FldListDescriptor;

 private:
  TGClass_XML_KeyListConfig* Config() const;
  // The table names of the database into the list, KeyTableName selected (added at the end
  // when the database does not hold it); a database that cannot be read shows its error.
  void FillTableNames();
};

void RegisterXMLTemplateFrames(TQuarloFrameClasses& Registry);
