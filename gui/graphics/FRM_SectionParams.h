#pragma once
// The property frames of a cross-section's settings: the scales and the position of the
// section on the page with the size it takes and the smallest paper format it fits; the
// horizontal scale's look; the labelling of the distance ruler.
//
// Change codes posted to the hosting window: 228 layout (scales, position), 293 name-like
// changes, 233 labelling, 234 the horizontal scale.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QGroupBox;
class QLineEdit;
class QComboBox;
class TGClass_Section;
class TGClass_SectionParams;
class TGClass_SectionHorScaleGraphic;
class TGClass_SectionObjectInfoOptions;
class TQuarloButtonEdit;
class TQuarloCheckBox;
class TQuarloLabel;
class TQuarloPanel;
class TQuarloRadioButton;
class TQuarloSpinEdit;

// A spin edit of the frames: whole numbers without decimals, else that many decimals;
// MaxLength 0: no limit on the characters.
TQuarloSpinEdit* SectionFrameSpin(QWidget* AParent, const QString& AName, int X, int Y, int W, int Decimals,
                                  double Step, double Min, double Max, int MaxLength);

class TGFRM_SectionParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SectionParams(QWidget* AOwner);
  void SetupEdits() override;
  // 8: the size display alone.
  void RefreshPropertyFrameData(int Param) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TGClass_SectionParams* Params() const;
  // The nearest owning section; nullptr when the parameters stand alone.
  TGClass_Section* Section() const;
  // The text of ST4LBMinT for a section of W x H (1/100 cm).
  static QString MinFormatText(qint32 W, qint32 H);

  void HorScaleChange();
  void VerScaleChange();
  void AltScaleClick();
  void AltScaleChange();
  void PosChange(bool AY);
  void CBKPageClick();

  TQuarloPanel* FramePanel;
  QGroupBox* GBS;
  QGroupBox* GBP;
  QGroupBox* GBPage;
  TQuarloLabel* ST4LBHorscale;
  TQuarloLabel* ST4Lb1a;
  TQuarloSpinEdit* ST4REHorScale;
  TQuarloLabel* ST4LBSLC;
  TQuarloLabel* ST4LBVerScale;
  TQuarloLabel* ST4Lb1b;
  TQuarloSpinEdit* ST4REVerScale;
  TQuarloLabel* ST4LBSHC;
  TQuarloCheckBox* CBAltS;
  TQuarloLabel* LBAltS;
  TQuarloLabel* Label1;
  TQuarloSpinEdit* REScaleAlt;
  TQuarloLabel* ST4LBPosX;
  TQuarloSpinEdit* ST4REPosX;
  TQuarloLabel* ST4Lbcm1;
  TQuarloLabel* ST4LBPosY;
  TQuarloSpinEdit* ST4REPosY;
  TQuarloLabel* ST4Lbcm2;
  TQuarloLabel* ST4Min;
  TQuarloLabel* ST4LBMinT;
  TQuarloCheckBox* CBKPage;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void ShowSize();
  void EnableControls();
};

class TGFRM_SectionHorScaleGraphic : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SectionHorScaleGraphic(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SectionHorScaleGraphic* Scale() const;

  void DivisionsClick();
  void StyleClick();
  void RectHeightChange();
  void LabelPosClick();
  void TickLengthChange();
  void UnitTypeClick();
  void UnitChange();

  TQuarloPanel* FramePanel;
  QGroupBox* GBDiv;
  TQuarloRadioButton* RBDiv1;
  TQuarloRadioButton* RBDiv2;
  TQuarloRadioButton* RBDiv4;
  QGroupBox* GBStyle;
  TQuarloRadioButton* RBStyleSimple;
  TQuarloRadioButton* RBStyleRectangles;
  TQuarloLabel* Im1;
  TQuarloLabel* Im2;
  TQuarloSpinEdit* EDRectH;
  TQuarloLabel* LB1mm;
  QGroupBox* GBLPos;
  TQuarloRadioButton* RBLTop;
  TQuarloRadioButton* RBLBot;
  TQuarloLabel* LBTickL;
  TQuarloSpinEdit* EDTickL;
  TQuarloLabel* LB2mm;
  QGroupBox* GBUnit;
  TQuarloRadioButton* RBUnitAuto;
  TQuarloLabel* LBAuto;
  TQuarloRadioButton* RBUnitMan;
  QLineEdit* EDUnit;
};

class TGFRM_SectionObjectInfoOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SectionObjectInfoOptions(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SectionObjectInfoOptions* Options() const;

  void CaptionChange();
  void MacroChange();
  void MacroButtonClick();
  void TRCChange();
  void PositionClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBCaption;
  QLineEdit* EDCaption;
  TQuarloLabel* LBMacro;
  TQuarloButtonEdit* EDMacro;
  TQuarloLabel* LBNorm;
  QComboBox* CBL_TRC;
  TQuarloLabel* LBPos;
  TQuarloRadioButton* RBBelow;
  TQuarloRadioButton* RBBetween;
};

// The elevation settings of the nearest owning section of the edited object: the field that
// corrects the vertical datum, the inclination and the cut-off heights (codes 228 and 225).
class TGFRM_SectionElevationOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SectionElevationOptions(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  // Fills both field lists from entries "caption [FIELD]" and selects the section's values.
  void FillFieldLists(const QStringList& AFieldNames);
  // The text inside the last "[" .. "]" of an entry; empty without one.
  static QString BracketedName(const QString& AEntry);
  // The general-data fields of the section's first project.
  static QStringList SectionFieldNames(TGClass_Section* ASection);

  void NNFieldsChange();
  void UseAngleClick();
  void AngleChange();
  void CutClick();
  void CutChange();
  void CutGOKClick();
  void CutGOKChange();

  TGClass_Section* Section = nullptr;

  TQuarloPanel* FramePanel;
  QGroupBox* GBNN;
  TQuarloLabel* LBNN;
  QComboBox* NNFields;
  QGroupBox* GBA;
  TQuarloCheckBox* UseAngle;
  TQuarloLabel* LBA;
  QComboBox* CBAngle;
  QGroupBox* GBH;
  TQuarloCheckBox* CBCut;
  TQuarloLabel* LBBei;
  TQuarloSpinEdit* EDCut;
  TQuarloCheckBox* CBCutGOK;
  TQuarloSpinEdit* EDCutGOK;
};

// Whole millimetres from a value in millimetres, halves to even, in 1/10 mm.
qint32 SectionTenthsOfWholeMM(double AMillimetres);
