#pragma once
// The frames of a persistent font: five blocks (basic font, extended options, opaque
// background, angle with horizontal alignment, special alignment) and the four composites
// that put the basic block and one option block together, chosen by what owns the font.
// Every edit goes into the font at once and posts its change code; filling posts nothing.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_Font;
class TQuarloGDIComboBox;
class TQuarloGroupBox;
class TQuarloSpinEdit;

// The frames of this family share the font they edit.
class TFontFrameBase : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TFontFrameBase(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {}
  TGClass_Font* Font() const;

 protected:
  // The edits the blocks share: each writes into the font (not while filling) and posts its
  // code; ShowOpaque fills the opaque box and the background colour.
  void StoreOpaque(TQuarloCheckBox* Box);
  void StoreBackColor(TQuarloGDIComboBox* Box);
  void StoreAngle(TQuarloSpinEdit* Edit);
  void ShowOpaque(TQuarloCheckBox* Box, TQuarloGDIComboBox* Color);
};

class TGFRM_FontBasic : public TFontFrameBase {
  Q_OBJECT
 public:
  explicit TGFRM_FontBasic(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void CBFontNameChange();
  void CBFontColorChange();
  void CBFontCharSetChange();
  void EdSizeChange();
  void StyleClick(int Property, quint16 Code);

  TQuarloPanel* FramePanel;
  TQuarloGDIComboBox* CBFontName;
  TQuarloGDIComboBox* CBFontColor;
  TQuarloLabel* LBChar;
  TQuarloGDIComboBox* CBFontCharSet;
  TQuarloLabel* LBSize;
  TQuarloSpinEdit* EdSize;
  TQuarloCheckBox *BBold, *BItalic, *BUnderline, *BStrikeOut;
  TQuarloPanel* PVFrame;
  TQuarloLabel* PVPanel;

 private:
  void UpdatePreview();
  void ShowCharSets();
};

class TGFRM_FontExtended : public TFontFrameBase {
  Q_OBJECT
 public:
  explicit TGFRM_FontExtended(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void AlignClick();
  void EdAngleChange();
  void CBOpaqueClick();
  void CBBackColorChange();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBAlign;
  TQuarloPanel *PNH, *PNV;
  TQuarloRadioButton *RB1, *RB2, *RB3, *RB4, *RB5;
  TQuarloLabel* LBAngle;
  TQuarloSpinEdit* EdAngle;
  TQuarloCheckBox* CBOpaque;
  TQuarloGDIComboBox* CBBackColor;
};

class TGFRM_FontOpaque : public TFontFrameBase {
  Q_OBJECT
 public:
  explicit TGFRM_FontOpaque(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void CBOpaqueClick();
  void CBBackColorChange();
  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBOpaque;
  TQuarloGDIComboBox* CBBackColor;
};

class TGFRM_FontAngleHorAlign : public TFontFrameBase {
  Q_OBJECT
 public:
  explicit TGFRM_FontAngleHorAlign(QWidget* AOwner);
  void SetupEdits() override;
  void RBAlignClick();
  void EdAngleChange();
  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBAlign;
  TQuarloPanel* PNH;
  TQuarloRadioButton *RB1, *RB2, *RB3;
  TQuarloLabel* LBAngle;
  TQuarloSpinEdit* EdAngle;
};

class TGFRM_FontSpecialAlign : public TFontFrameBase {
  Q_OBJECT
 public:
  explicit TGFRM_FontSpecialAlign(QWidget* AOwner);
  void SetupEdits() override;
  void RBHorAlignClick();
  void RBVerAlignClick();
  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBAlign;
  TQuarloPanel *PNH, *PNV;
  TQuarloRadioButton *RB1, *RB2, *RB3, *RB4, *RB5, *RB6;
};

// The basic block "SubFrameBasic" at the top and one option block directly below it, both
// with the same font and frame handler.
class TFontCompositeFrame : public TFontFrameBase {
  Q_OBJECT
 public:
  TFontCompositeFrame(QWidget* AOwner, TQ3PropertyFrameClass OptionClass, const QString& OptionName);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TQuarloPanel* FramePanel;
  TGFRM_FontBasic* BasicFrame;
  TQ3PropertyFrame* OptionFrame;
};

class TGFRM_Font : public TFontCompositeFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Font(QWidget* AOwner);
  TGFRM_FontExtended* ExtendedFrame() const;
};
class TGFRM_FontBasicOpaque : public TFontCompositeFrame {
  Q_OBJECT
 public:
  explicit TGFRM_FontBasicOpaque(QWidget* AOwner);
  TGFRM_FontOpaque* OpaqueFrame() const;
};
class TGFRM_FontBasicAngleHorAlign : public TFontCompositeFrame {
  Q_OBJECT
 public:
  explicit TGFRM_FontBasicAngleHorAlign(QWidget* AOwner);
  TGFRM_FontAngleHorAlign* AngleFrame() const;
};
class TGFRM_FontBasicSpecialAlign : public TFontCompositeFrame {
  Q_OBJECT
 public:
  explicit TGFRM_FontBasicSpecialAlign(QWidget* AOwner);
  TGFRM_FontSpecialAlign* AlignFrame() const;
};
