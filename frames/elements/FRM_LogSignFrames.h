#pragma once
// How a borehole log fills its layers: how the fill patterns of mixed layers are combined,
// which level of the layer code gives colour and fill, the layer lines of the log and its
// consistency band.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_LayerSign;
class TGClass_LayerSignLevel;
class TGClass_LogLines;
class TGClass_LogPlasticity;
class TGFRM_BasicLineHorz;
class TQuarloBevel;
class TQuarloComboBox;
class TQuarloImage;

class TGFRM_LogSign : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogSign(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LayerSign* LayerSign() const;
  void UpdateSignLabel();
  void RBClick();

  // The displayed object of the log (nullptr without element or object).
  TG_Quarlo* ASV = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBAuto, *RBMerge, *RBProzent, *RBProzentMain, *RBKopf, *RBEcht;
  TQuarloImage *Im1, *Im2, *Im3, *Im4, *Im5;
  TQuarloLabel* LB1;

 private:
  QList<TQuarloRadioButton*> Buttons() const;
};

class TGFRM_LogSignLevel : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogSignLevel(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LayerSignLevel* SignLevel() const;
  void UpdateLevelControls();
  void RBMergeClick();
  void LevelChange(int PropID, const TQuarloComboBox* List);

  // The data source of the log the level belongs to (empty outside a log).
  QString LogDataSource;

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBMerge, *RBDiff;
  TQuarloComboBox *CBMergeLevel, *CBBackColor, *CBSign;
  TQuarloLabel *LBBackColor, *LBSign;
};

class TGFRM_LogLines : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogLines(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LogLines* Lines() const;
  void CBDrawLinesClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawLines;
  TQuarloLabel *LBCenter, *LBBottom;
  TQuarloBevel* BV2;
  TGFRM_BasicLineHorz *CenterFrame, *BottomFrame;
};

class TGFRM_LogPlasticity : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogPlasticity(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_LogPlasticity* Plasticity() const;
  void CBDrawPlasticityClick();
  void CBLegendClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawPlasticity, *CBLegend;
  TQuarloLabel* LBType;
  TGFRM_BasicLineHorz* TypeFrame;
};
