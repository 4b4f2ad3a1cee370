#pragma once
// The database parameter of one hydrochemical diagram parameter, and the linked additional
// information (base address and switch) of a local dictionary registration.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_DiagParam;
class TGClass_DRIL_LinkInfo;
class TQuarloButtonEdit;
class TQuarloEdit;

class TGFRM_DiagParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DiagParam(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_DiagParam* DiagParam() const;
  // The name inside the last "[" ... "]" group of the box (its outermost pair removed).
  void EDParamChange();
  void EDParamButtonClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloButtonEdit* EDParam;
};

class TGFRM_DRIL_LinkInfo : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_DRIL_LinkInfo(QWidget* AOwner);
  void SetupEdits() override;
  // A base address that is not empty ends with "/" in the stored property; always valid.
  bool FrameIsValid(bool ShowErrorMessage) override;
  TGClass_DRIL_LinkInfo* LinkInfo() const;
  void tbx_BaseURLChange();
  void cbx_UseLinkInfoClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_BaseURL;
  TQuarloEdit* tbx_BaseURL;
  TQuarloCheckBox* cbx_UseLinkInfo;
};
