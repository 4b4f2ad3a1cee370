#pragma once
// The frames of one entry of the measured-value catalogue: a laboratory, a sample matrix or
// an investigation method. Each edit goes into the entry at once; names and remarks post
// the change code 202, the method's number and standards post nothing. The method number
// is written only while its text is an integer: otherwise the edit shows the error image
// with the conversion error and the number keeps its value.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloEdit;
class TQuarloMemo;

inline constexpr quint16 PCC_MesValueCatalogueChange = 202;

class TGFRM_MesvalLabor : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MesvalLabor(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void Edt_NameChange();
  void Mem_CommentChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloEdit* Edt_Name;
  TQuarloLabel* LB2;
  TQuarloMemo* Mem_Comment;
};

class TGFRM_MesvalMatrix : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MesvalMatrix(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void Edit_FieldNameInputChange();
  void Mem_CommentChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloEdit* Edit_FieldNameInput;
  TQuarloLabel* LB2;
  TQuarloMemo* Mem_Comment;
};

class TGFRM_MesvalMethod : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_MesvalMethod(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void Edt_MethodNameChange();
  void Edt_MethodNumberChange();
  void Edt_MethodDINChange();
  void Edt_MethodEUChange();
  void Edt_MethodISOChange();
  void Mem_CommentChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB1, *LB2, *LB3, *LB4, *LB5, *LB6;
  TQuarloEdit* Edt_MethodName;
  TQuarloEdit* Edt_MethodNumber;
  TQuarloEdit* Edt_MethodDIN;
  TQuarloEdit* Edt_MethodEU;
  TQuarloEdit* Edt_MethodISO;
  TQuarloMemo* Mem_Comment;
};
