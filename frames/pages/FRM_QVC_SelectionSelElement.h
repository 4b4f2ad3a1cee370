#pragma once
// The quick setting of a selection parameter: which quick-setting selector of the layout's
// object frames, and its parameter, edited in the dialog of the selector's parameter kind.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_Graphic;
class TGClass_QVC_SelectionSelElement;
class TQuarloCBDropDownList;
class TQuarloEdit;
class TStringList;

class TGFRM_QVC_SelectionSelElement : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_SelectionSelElement(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QVC_SelectionSelElement* Config() const;
  // The quick-setting selectors of the layout (none without a graphic); resolves the
  // configuration's selector and shows its parameter.
  void FillSelectorList(TStringList& AList);
  void ShowSelectorParam();
  void UpdateEditEnabled();
  void CBLinkToChange();
  void EDParamEnter();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LB1, *LB2;
  TQuarloCBDropDownList* CBLinkTo;
  TQuarloEdit* EDParam;
  TGClass_Graphic* TheGraphic = nullptr;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
