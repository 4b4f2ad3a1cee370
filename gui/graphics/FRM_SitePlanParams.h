#pragma once
// The scale, size and position of a site plan: a scale, or a width and height from which
// the plan computes its scale; its position on the page in centimetres; the automatic page
// layout and the smallest paper format the placed plan fits.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QGroupBox;
class TGClass_SitePlan;
class TGClass_SitePlanParams;
class TQuarloEdit;
class TQuarloSpinEdit;

class TGFRM_SitePlanParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SitePlanParams(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // 9: the size display alone.
  void RefreshPropertyFrameData(int Param) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SitePlanParams* Params() const;

  // The size display: the plan's laid-out size and the smallest format the plan fits when
  // placed at its position.
  void ShowSize();
  void ShowScaleLabel();
  void UpdateVisibility();
  void ModeClick();
  // A confirmed scale only (spin buttons, arrow keys, Enter, leaving the field).
  void EdMapScaleConfirmed();
  void MapSizeChange(bool Width);
  void EDSConstrainsChange();
  void PosChange(bool X);
  void CBKPageClick();

  TQuarloPanel *FramePanel, *PNInput, *PNScale, *PNSize;
  QGroupBox *GBSize, *GBS, *GBPosScale, *GBPage;
  TQuarloRadioButton *RBSizeScale, *RBSizePaper;
  TQuarloSpinEdit *EdMapScale, *EDWidth, *EDHeight, *ST4REPosX, *ST4REPosY;
  TQuarloLabel *LBX, *LBY, *ST4LBSLC, *ST4LBSHC, *LBB, *LBH, *LBC, *LM, *LBSizeScale, *ST4Min, *ST4LBMinT;
  TQuarloEdit* EDSConstrains;
  TQuarloCheckBox* CBKPage;
  TGClass_SitePlan* ParentSitePlan = nullptr;
};
