#pragma once
// The property frame of a layout document's web settings: the size of the page image, the
// reload interval, the background colour, the HTML template and whether the rendered layout
// is cached.
#include <QComboBox>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloSpinEdit;

// A drop-down list of colours shown as swatches; the value is a GDI colour ($00BBGGRR).
// A colour that is none of the standard ones is added as an item of its own.
class TQuarloGDIColorBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TQuarloGDIColorBox(QWidget* Parent = nullptr);
  qint32 GetGDIColor() const;
  void SetGDIColor(qint32 Value);

 private:
  void AddColor(qint32 Value);
};

class TGFRM_QLGraphicWebConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLGraphicWebConfig(QWidget* AOwner);

  TQuarloLabel* LBRes;
  TQuarloLabel* LBRefresh;
  TQuarloLabel* LBBack;
  TQuarloLabel* LBTemp;
  TQuarloSpinEdit* EDResolution;
  TQuarloSpinEdit* EDRefresh;
  TQuarloGDIColorBox* BKColorBox;
  TQuarloButtonEdit* Edit_Template;
  TQuarloCheckBox* Check_UseWebCache;
};
