#pragma once
// How far enclosed objects with document data are shown: the levels to include (projects,
// objects, measuring points) and whether only objects with document data count. The level the
// dialog is opened at decides which boxes are set and which may change. Shown as the picture
// of its help topic.
#include "ui/Q3BForm.h"

class QLabel;
class QRadioButton;
class TQuarloButton;
class TQuarloCheckBox;

class TDlg_ADCSubParams : public TQuarloDlgForm {
 public:
  explicit TDlg_ADCSubParams(int ALevel, QWidget* AOwner = nullptr);
  // The boxes for a level: 3 all set, "Projects" fixed; 4 "Projects" off and fixed, "Objects"
  // set and fixed, "Measurement point" set; otherwise only "Measurement point", set and fixed.
  void ApplyLevel(int ALevel);

  QLabel* LBHint;
  QLabel* LBInclude;
  QRadioButton* RBOnlyWithDocuments;
  QRadioButton* RBAll;
  TQuarloCheckBox* CBProjects;
  TQuarloCheckBox* CBObjects;
  TQuarloCheckBox* CBMesPoints;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloButton* ButtonHelp;
};
