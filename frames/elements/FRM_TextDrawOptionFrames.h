#pragma once
// Whether a chart draws one kind of labels, their font and, by the chart's type and the
// option's place, their vertical alignment or their angle, horizontal alignment and opaque
// background; the vertical alignment of a font, reached only as that sub-frame.
#include "frames/elements/FRM_FontFrames.h"

class TGClass_TextDrawOption;
class TQuarloBevel;

class TGFRM_FontVertAlign : public TFontFrameBase {
  Q_OBJECT
 public:
  explicit TGFRM_FontVertAlign(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The high byte of the font's alignment word: 0 top, 1 centre, 2 bottom (201).
  void RBVerAlignClick();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBAlign;
  TQuarloPanel* PNV;
  TQuarloRadioButton *RB4, *RB5, *RB6;
};

class TGFRM_TextDrawOption : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_TextDrawOption(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_TextDrawOption* Option() const;
  bool VertAlignApplies() const;
  bool CircleSettingsApply() const;
  void CBDoDrawClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDoDraw;
  TQuarloBevel* BV1;
  TQuarloLabel* LBFont;
  TGFRM_FontBasic* FontFrame;
  TGFRM_FontVertAlign* AlignFrame;
  TGFRM_FontAngleHorAlign* AngleFrame;
  TGFRM_FontOpaque* OpaqueFrame;
};
