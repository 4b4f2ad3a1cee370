#pragma once
// The property frame of a site-plan frame inside a map layout: how far its borders lie
// outside the map, across (left and right) and along (top and bottom), in 0.1 mm. Every
// edit goes into the frame at once and posts the change code 201.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_SitePlanFrame;
class TQuarloLabel;
class TQuarloPanel;
class TQuarloSpinEdit;

class TGFRM_SitePlanFrameOffset : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SitePlanFrameOffset(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBOffsetX;
  TQuarloSpinEdit* EDOffsetX;
  TQuarloLabel* LBOffsetY;
  TQuarloSpinEdit* EDOffsetY;

 private:
  TGClass_SitePlanFrame* Frame() const;
  void OffsetChange();
};

// The frames of the map model in the frame registry (with the digitising geometry editor),
// and a frame class by its name (nullptr for a name that is none of them).
void RegisterGISFrames(TQuarloFrameClasses& Registry);
TQ3PropertyFrameClass GISFrameClassByName(const QString& FrameClassName);
