#pragma once
// Where a variable picture takes its picture from for each object it draws: a picture file, a
// layout list, an object document, the object's graphic or a bar code, with the macro that
// names it, the macro's standard and data source.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_PictureDataSource;
class TQuarloBevel;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloImage;

class TGFRM_VarPicture : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_VarPicture(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_PictureDataSource* Source() const;
  void EnableControls();
  void RefreshTree();
  void RBClick();
  void BTADCClick();
  void EDMacroEnter();
  void EDQueryChange();
  void EDQueryButtonClick();
  void CBL_TRCChange();
  void CheckClick(int PropID);

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBFile, *RBLayoutList, *RBADC, *RBClass, *RBBarCode;
  TQuarloButton* BTADC;
  TQuarloCheckBox *CBPrintIcon, *CBRepeat;
  TQuarloBevel* BV1;
  TQuarloLabel *LBDS, *LBMacro, *LBNorm;
  TQuarloImage* Leg1;
  TQuarloButtonEdit *EDQuery, *EDMacro;
  TQuarloComboBox* CBL_TRC;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool FInMacroEditor = false;
};
