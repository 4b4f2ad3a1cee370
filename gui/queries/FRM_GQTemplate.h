#pragma once
// The property frames of a structured template and of the alternative SQL command of a
// sub-query: the template's options, its FROM part, the fields that hold the project, object
// and combined object key (where fields), which template field fills each result column
// (destination fields, a key and value grid with delete images) and the SQL command. Edits
// post 306, the ignore-error box 305; filling a frame writes and posts nothing.
//
// Where and destination field names go into SQL later: a name is stored only when it is
// empty or passes the SQL-name check (message 30041); a refused name is not stored and the
// validation image 420 beside it shows the message. The SQL command is stored as typed
// (trimmed) and checked at once by the sub-query's own check of alternative SQL; its refusal
// (2566) shows as the validation image and hint beside the memo.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GQTemplateDef;
class TGClass_GQTemplateDestFields;
class TGClass_GQTemplateJoin;
class TGClass_GQTemplateWhereFields;
class TGClass_GQUserSQL;
class TQuarloEdit;
class TQuarloImage;
class TQuarloMemo;
class TQuarloValueListEditor;

// The validation image of a refused field name or SQL command.
inline constexpr int GQTemplateInvalidImage = 420;

// Empty when AName is empty or passes the SQL-name check, else the check's message.
QString QueryFieldNameError(const QString& AName);

class TGFRM_GQTemplateDef : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQTemplateDef(QWidget* AOwner);
  void SetupEdits() override;
  // Writes the box's state and posts 306 (also for a click on LB1, which leaves the box).
  void CBDistinctClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDistinct;
  TQuarloLabel* LB1;
  TQuarloCheckBox* CBIgnoreSQLE;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TGClass_GQTemplateDef* TemplateDef() const;
};

class TGFRM_GQTemplateJoin : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQTemplateJoin(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloMemo* EDFrom;

 private:
  TGClass_GQTemplateJoin* Join() const;
};

class TGFRM_GQTemplateWhereFields : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQTemplateWhereFields(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBProjectIDField;
  TQuarloEdit* EDProjectIDField;
  TQuarloLabel* LBLocationIDField;
  TQuarloEdit* EDLocationIDField;
  TQuarloLabel* LBInvIDField;
  TQuarloEdit* EDInvIDField;

 private:
  TGClass_GQTemplateWhereFields* WhereFields() const;
  void FieldChange(TQuarloEdit* AEdit, int APropertyIdent);
};

class TGFRM_GQTemplateDestFields : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQTemplateDestFields(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The keys of the grid's rows, in row order.
  static const QStringList& RowKeys();

  TQuarloPanel* FramePanel;
  TQuarloValueListEditor* FVLEditor;
  // The validation image and the message of a refused name (hidden while all names pass).
  TQuarloImage* IMGInvalid;
  TQuarloLabel* LBInvalid;

 private:
  TGClass_GQTemplateDestFields* DestFields() const;
  void FieldsChange();
  void ShowInvalid(const QString& AMessage);
};

class TGFRM_GQUserSQL : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GQUserSQL(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The validation image's index (-1 for none) and hint of the command as it stands.
  int CheckImageIndex() const { return FCheckImage; }
  QString CheckHint() const { return FCheckHint; }

  TQuarloPanel* FramePanel;
  TQuarloMemo* EDSQL;
  TQuarloImage* IMGCheck;

 private:
  TGClass_GQUserSQL* UserSQL() const;
  void CheckSQL();
  int FCheckImage = -1;
  QString FCheckHint;
};
