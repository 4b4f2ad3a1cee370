#pragma once
// The information frames of a graphic element, shown for an object the element owns: its
// display problem with the solution (TGFRM_HintElementInfo), and its protocol text with a
// way to save it (TGFRM_HintProtokoll).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TGClass_GraphicElementar;
class TQuarloButton;
class TQuarloMemo;

// The graphic element that owns the frame's object (the nearest owner that is an element);
// nullptr when there is none.
TGClass_GraphicElementar* FrameGraphicElement(const TQ3PropertyFrame& AFrame);

class TGFRM_HintElementInfo : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HintElementInfo(QWidget* AOwner);
  // The element's problem report (HandleProblemInfo): a text given by the element wins over
  // its message number. For an element shown correctly (1180) the problem caption reads
  // "View information:" and the solution caption is empty.
  void SetupEdits() override;
  // 0 and 1 both refresh.
  void RefreshPropertyFrameData(int Param) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloLabel* LBHint;
  TQuarloLabel* LBPro;
  TQuarloLabel* LBSol;
  TQuarloMemo* ProMemo;
  TQuarloMemo* SolMemo;

 private:
  void ShowCaptions(bool AShownCorrectly);
};

class TGFRM_HintProtokoll : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_HintProtokoll(QWidget* AOwner);
  // The element's protocol lines (GetProtokoll).
  void SetupEdits() override;
  // A save dialog for log files; the memo's lines go to the chosen file. The focus then
  // returns to the tree view.
  void SaveClick();

  TQuarloLabel* LBHint;
  TQuarloLabel* LBPro;
  TQuarloMemo* ProMemo;
  TQuarloButton* BtSave;
};
