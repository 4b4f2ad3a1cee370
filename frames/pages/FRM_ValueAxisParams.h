#pragma once
// The range, divisions and number format of a value axis: main divisions by step or count,
// help ticks, a user-defined or the data's range (entered in its small dialog), logarithmic
// and mirrored axes, a fixed distance of the main divisions, and for a series' own axis the
// decimals of its labels.
#include "frames/elements/FRM_AxisDivisionControls.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ValueAxisParams;
class TQuarloBevel;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_ValueAxisParams : public TQ3PropertyFrame, public TAxisDivisionControls {
  Q_OBJECT
 public:
  explicit TGFRM_ValueAxisParams(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ValueAxisParams* Params() const;
  // The value range of the owning data-sequence element (0 to 0 without one).
  void AutoRange(double& Von, double& Bis) const;
  // The data's range shown and stored as the axis range.
  void TakeAutoRange();
  // Log: 1 to 100; else from a hundredth of the user range (0 without one) to 1000000.
  void UpdateStepLimits();
  void EditUserRange(bool ToField);

  void RBClick();
  void REEditChange();
  void EdAnzahlMainChange();
  void EdHelpChange();
  void CBUserRangeClick();
  void CBLogClick();
  void CBSpiegelClick();
  void CBAbstandClick();
  void REAbstandChange();
  void EdKommaChange();
  void OptionClick(int PropID, bool Checked);

  TQuarloPanel *FramePanel, *PNKomma;
  TQuarloLabel *LBRange, *LBv, *LBb, *LBmm, *LBKomma;
  TQuarloSpinEdit *REAbstand, *EdKomma;
  TQuarloCheckBox *CBUserRange, *CBLog, *CBSpiegel, *CBAbstand, *CBCutDec, *CBExp;
  TQuarloEdit *REUserXV, *REUserXB;
  TQuarloBevel *BV1, *BV2, *BV3;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
