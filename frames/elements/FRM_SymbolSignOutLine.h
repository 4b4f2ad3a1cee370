#pragma once
// A fill sign with its colours and an outline: the brush pattern, the background and
// foreground colours with the transparency, and the outline's pen.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_MergedSign;
class TGClass_SignColors;
class TGClass_SignOutLine;
class TGFRM_BasicLineHorz;
class TQuarloBevel;
class TQuarloGDIComboBox;
class TSignBox;

// The brush pattern: the box's sign is the number of the first main sign only.
class TGFRM_SimpleRaster : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SimpleRaster(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_MergedSign* SignDefs() const;
  void SignChange();

  TQuarloPanel* FramePanel;
  TSignBox* TheSignBox;
};

class TGFRM_SimpleSignColors : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SimpleSignColors(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SignColors* Colors() const;
  void BackColBoxChange();
  void SignColBoxChange();
  void CBTransClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBBack, *LBFront;
  TQuarloGDIComboBox *BackColBox, *SignColBox;
  TQuarloCheckBox* CBTrans;
};

class TGFRM_SymbolSignOutLine : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SymbolSignOutLine(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_SignOutLine* SignOutLine() const;

  TQuarloPanel* FramePanel;
  TGFRM_SimpleRaster* SignFrame;
  TGFRM_SimpleSignColors* ColorFrame;
  TQuarloBevel* BV2;
  TQuarloLabel* LBContur;
  TGFRM_BasicLineHorz* ConturFrame;
};
