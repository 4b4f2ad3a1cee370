#pragma once
// The parts of a picture element: where a fixed picture comes from (a loaded file or an image
// of the layout list), how it is drawn (opaque, transparent, one colour transparent, its
// proportions) and, for bar codes, the symbology, the text, the rotation and the colour.
// Each edit goes into the object at once and posts its change code; filling posts nothing.
// A picture file that cannot be read is refused with a message and the stored picture stays.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QComboBox;
class TGClass_PictureBarCodeOptions;
class TGClass_PictureDataSource;
class TGClass_PictureDrawOptions;
class TQuarloGDIComboBox;
class TQuarloGroupBox;

class TGFRM_PictureDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PictureDataSource(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_PictureDataSource* Source() const;

  void BtLoadClick();
  void BtDeleteClick();
  void BTSaveClick();
  void RBSourceClick();
  void CBLLImagesChange();
  // The file filter of the open dialog.
  static QString LoadFilter();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBFile, *RBLayoutList;
  TQuarloButton *BtLoad, *BtDelete, *BTSave;
  QComboBox* CBLLImages;
  TQuarloLabel* LBLL;

 private:
  void EnableControls();
};

class TGFRM_PictureDrawOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PictureDrawOptions(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_PictureDrawOptions* Options() const;

  void RBTransparencyClick();
  void ColorBoxChange();
  void CBKeepClick();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBRastOpt;
  TQuarloRadioButton *RBOpaque, *RBTransp, *RBTC;
  TQuarloGDIComboBox* ColorBox;
  TQuarloCheckBox* CBKeep;
  TQuarloButton *BTPage, *BTPortal;
};

class TGFRM_PictureBarCodeOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PictureBarCodeOptions(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_PictureBarCodeOptions* Options() const;

  void DRTypeChange();
  void CBShowTextClick();
  void RBRotationClick();
  void ColorBoxChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBType;
  QComboBox* DRType;
  TQuarloCheckBox* CBShowText;
  TQuarloGroupBox* GBRot;
  TQuarloRadioButton *RB0, *RBP90, *RBM90, *RB180;
  TQuarloLabel* LBColor;
  TQuarloGDIComboBox* ColorBox;
};
