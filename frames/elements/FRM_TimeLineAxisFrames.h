#pragma once
// The axes of a time-line chart (the time axis's title and upper boundary, a value axis's line,
// scale and title) and a calculated line of a series (its kind, the values it is computed
// from, an object-data macro, the legend text and the line itself).
#include <QStringList>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_QXTimeLineAxis;
class TGClass_QXTimeLineSerie;
class TGClass_QXTimeLineSpecial;
class TGClass_QXTimeLineYAxis;
class TGFRM_BasicLineHorz;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloEdit;

class TGFRM_QXTimeLineAxis : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineAxis(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineAxis* Axis() const;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBTitle;
  TQuarloEdit* EdTitle;
  TQuarloCheckBox* CBDrawUpperAxis;
};

class TGFRM_QXTimeLineYAxis : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineYAxis(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineYAxis* Axis() const;

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawAxis, *CBDrawTicks;
  TQuarloLabel* LBTitle;
  TQuarloEdit* EdTitle;
};

class TGFRM_QXTimeLineSpecial : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXTimeLineSpecial(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXTimeLineSpecial* Special() const;
  TGClass_QXTimeLineSerie* Serie() const;
  void DRTypeChange();
  void OnRangeClick();
  // The macro editor for the object-data macro (203 after OK).
  void EDMacroButtonClick();
  void UpdateEnabling();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CB_Show, *CB_Legend;
  TQuarloLabel *LBType, *LBCalc, *LBL;
  TQuarloComboBox* DRType;
  TQuarloButtonEdit* EDMacro;
  TQuarloRadioButton *RBShow, *RBFull;
  TQuarloEdit* EDLT;
  TGFRM_BasicLineHorz* LineFrame;
  bool IsOnTimeLineSerie = false;
  QStringList SLineTypeNames;  // by line type

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
