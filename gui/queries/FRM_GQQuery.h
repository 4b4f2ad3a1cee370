#pragma once
// The property frames of an object query and of one of its sub-queries. The query frame
// edits the query's kind (executable query or template for a user query), its result kind,
// its name in the object manager and the default query it replaces; the sub-query frame its
// name, whether it is built from a structured template or is an alternative SQL command, the
// template description and how the conditions of its where tree combine, and shows the SQL
// the template produces (SQL preview) in a read-only text window. Edits post 305, the
// sub-query's name and type 304 and 306; filling a frame writes and posts nothing.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GQQuery;
class TGClass_GQSingleQuery;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloMemo;

class TGFRM_GQQuery : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQQuery(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // EDName and CBSeq only for an executable query, the replaced name only while the query
  // replaces a default query; nothing when the frame handler asks for disabled display.
  void UpdateEnabling();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBQueryType;
  TQuarloRadioButton* RBTSys;
  TQuarloRadioButton* RBTSysTemplate;
  TQuarloCheckBox* CBSeq;
  TQuarloGroupBox* GBResultType;
  TQuarloRadioButton* RBResLoc;
  TQuarloRadioButton* RBResMes;
  TQuarloCheckBox* CBAllowForeignObjects;
  TQuarloGroupBox* GBName;
  TQuarloEdit* EDName;
  TQuarloCheckBox* CBReplaceDefQuery;
  TQuarloLabel* LBRepName;
  TQuarloEdit* EDRepName;

 private:
  TGClass_GQQuery* Query() const;
  void RBTSysClick();
  void RBResultClick();
  void MarkDifferences();
};

class TGFRM_GQSingleQuery : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQSingleQuery(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The combine group and the preview only for a structured template.
  void UpdateEnabling();
  // The SQL the template gives under a project and under a database node, shown in the
  // read-only text window (ui/DLG_ShowText.h); an error of the SQL reaches the caller.
  void BTSQL1Click();
  // The preview's lines (what BTSQL1Click shows).
  QStringList PreviewLines();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloGroupBox* GBType;
  TQuarloRadioButton* RBTemplate;
  TQuarloRadioButton* RBUserSQL;
  TQuarloLabel* LBDescription;
  TQuarloMemo* EDDescription;
  TQuarloButton* BTSQL1;
  TQuarloGroupBox* GBTree;
  TQuarloRadioButton* RBOr;
  TQuarloRadioButton* RBAnd;

 private:
  TGClass_GQSingleQuery* SingleQuery() const;
  void ChooseType();
  void RBTreeClick();
};
