#pragma once
// The labelling options of a site plan: labels outside the map frame, overlapping labels,
// labels arranged to their tag lines, and the tag lines' maximum length and end point. The
// frame edits the nearest site-plan parameters above the object it is given.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_SitePlanParams;
class TQuarloSpinEdit;

class TGFRM_SiteplanCalculationOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SiteplanCalculationOptions(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The edited object itself when it is the parameters, else its nearest owning parameters.
  TGClass_SitePlanParams* Params() const;
  // Stores only with parameters, posts 243 in any case.
  void OptionClick(int PropID, bool Checked);
  void EDMLChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBIgnoreLimits, *CBIgnoreOverlapping, *CBTextAlignToTick, *CBTickToSymbolCenter;
  TQuarloLabel *LBA, *LBML, *LBmm;
  TQuarloSpinEdit* EDML;
};
