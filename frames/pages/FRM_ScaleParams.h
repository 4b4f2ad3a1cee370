#pragma once
// The vertical scale, depth range and page breaks of a data-bound column element (borehole
// log, well design, samples, data sequence). The range and the page break are entered in
// their small dialogs, the scale by its spin buttons or the number dialog.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QGroupBox;
class TGClass_LoadedQuarloObject;
class TGClass_ScaleParams;
class TQuarloBevel;
class TQuarloCBDropDown;
class TQuarloCBDropDownList;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_ScaleParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ScaleParams(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // 2: filled again.
  void RefreshPropertyFrameData(int Param) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ScaleParams* Params() const;
  // The loaded object of the element that owns the parameters (nullptr when none): it gives
  // the field list of CBHeadFields, the fields of its general data.
  TGClass_LoadedQuarloObject* CurrentObject = nullptr;
  void FillHeadFields();
  // The deepest point of the owning group (0 without one): the automatic range's "to".
  double AutoBis() const;
  void ShowAutoBis();
  void SetStatus();

  void REScaleChange();
  void REScaleClick();
  void OptionClick(int PropID, bool Checked);
  void CBHeadFieldsChange();
  void CBAutoRangeClick();
  // The range dialog; whatever it answers the values are written back and 207 posted.
  void EditRange(bool ToField);
  void CBUserBreakClick();
  // The page-break dialog.
  void EditPageBreak();
  void ddl_ScalePaperUnitChange();
  // The hidden unit of the depths (property 20); its labels beside "from", "to" and "at"
  // follow it.
  void ddl_ScaleUnitChange();
  void ShowDepthUnit();
  // The hidden start at the data sequence (property 14); off again, the range is automatic.
  void CBStartDSClick();

  TQuarloPanel* FramePanel;
  QGroupBox *grp_Scale, *grp_Depth;
  TQuarloLabel *lbl_ScalePaperUnit, *LBScale, *lbl_cm, *LBRead, *LBRange, *LBVon, *LBBis, *LBBreak, *LBBei;
  TQuarloLabel *lbl_DepthUnit, *lbl_DepthUnit1, *lbl_DepthUnit2, *lbl_DepthUnit3;
  TQuarloCBDropDownList *ddl_ScalePaperUnit, *ddl_ScaleUnit;
  TQuarloSpinEdit* REScale;
  TQuarloCheckBox *CBFitToPage, *CBAutoScale, *CBAutoRange, *CBUserBreak, *CBAutoBreak, *CBNullBase, *CBStartDS;
  TQuarloCBDropDown* CBHeadFields;
  TQuarloEdit *REVon, *REBis, *REBreak;
  TQuarloBevel *BV2, *BV4;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};
