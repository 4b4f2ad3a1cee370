#pragma once
// The property frame of a layout document's web settings: the size of the page image, the
// reload interval, the background colour, the HTML template (typed, or chosen among the
// template files beside the layout file) and whether the rendered layout is cached.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloGDIComboBox;
class TQuarloSpinEdit;

class TGFRM_QLGraphicWebConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QLGraphicWebConfig(QWidget* AOwner);
  // The template file chosen in the field dialog (only its files can be chosen); OK puts the
  // name into the edit, which stores it; the focus goes back to the tree either way.
  void Edit_TemplateButtonClick();

  TQuarloLabel* LBRes;
  TQuarloLabel* LBRefresh;
  TQuarloLabel* LBBack;
  TQuarloLabel* LBTemp;
  TQuarloSpinEdit* EDResolution;
  TQuarloSpinEdit* EDRefresh;
  TQuarloGDIComboBox* BKColorBox;
  TQuarloButtonEdit* Edit_Template;
  TQuarloCheckBox* Check_UseWebCache;
};
