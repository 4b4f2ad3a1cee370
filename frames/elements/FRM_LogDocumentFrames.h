#pragma once
// The document pictures a borehole log shows in a column: how they are scaled, which
// horizontal detail is shown and where, and the header strip repeated on the pages.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QSlider;
class TGClass_LogBoreholeDocuments;
class TGClass_LogBoreholeDocumentsHeader;
class TQuarloSpinEdit;

class TGFRM_LogBoreholeDocuments : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogBoreholeDocuments(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // Parameter 7: the documents were drawn anew; the detail range reaches the controls only.
  void RefreshPropertyFrameData(int Param) override;
  TGClass_LogBoreholeDocuments* Documents() const;
  void SetupCutLeft();
  void EnableControls();
  void CheckClick(int PropID);
  void PosChange();
  void TrackCutLeftChange();
  void CutLeftChange();
  void AlignClick();

  TQuarloPanel* PNProps;
  TQuarloCheckBox *cbx_MaxWidthScale, *cbx_AlignFull, *cbx_DisplayStatic;
  TQuarloLabel *lbl_PosLeft, *lbl_PosRight, *lbl_CutLeft, *lbl_CutLeft2, *pan_Align;
  TQuarloSpinEdit *tbx_PosLeft, *tbx_PosRight, *tbx_CutLeft;
  QSlider* TrackCutLeft;
  TQuarloRadioButton *rbt_AlignLeft, *rbt_AlignCenter, *rbt_AlignRight;
};

class TGFRM_LogBoreholeDocumentsHeader : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_LogBoreholeDocumentsHeader(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_LogBoreholeDocumentsHeader* Header() const;
  void EnableControls();
  void CheckClick(int PropID);
  void PosChange();

  TQuarloPanel* PNProps;
  TQuarloCheckBox *cbx_DrawHeader, *cbx_RepeatHeader, *cbx_UserSelection;
  TQuarloLabel *lbl_PosTop, *lbl_PosBottom, *lbl_Pixel;
  TQuarloSpinEdit *tbx_PosTop, *tbx_PosBottom;
};
