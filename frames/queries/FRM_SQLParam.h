#pragma once
// The frame of one parameter of a parametrised SQL command: its type (shown as the name
// prefix), its name, the database field that supplies its value, the hint text of the
// user-interface language and the default value. It posts no change code. The name and the
// field reach SQL: a text that could not stand there shows image 93 and the stored value stays.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloEdit;

// The validation image of a refused name.
inline constexpr int SQLParamRefusedImage = 93;

// True when the text may stand after the type prefix of a parameter name: letters, digits
// and "_" only (empty allowed).
bool IsValidSQLParamExt(const QString& AText);

class TGFRM_SQLParam : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SQLParam(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void CBNamePrefixChange();
  void EDNameChange();
  void EDFieldChange();
  void EDHintChange();
  void EDDefaultChange();
  void EDHintButtonClick();

  TQuarloPanel* PNNameL;
  TQuarloPanel* PNNameLL;
  TQuarloPanel* PNNameLR;
  TQuarloPanel* PNNameE;
  TQuarloPanel* PNNameEL;
  TQuarloPanel* PNNameER;
  TQuarloLabel* LBType;
  TQuarloCBDropDownList* CBNamePrefix;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloLabel* LBField;
  TQuarloEdit* EDField;
  TQuarloLabel* LBHint;
  TQuarloButtonEdit* EDHint;
  TQuarloLabel* LBDefault;
  TQuarloEdit* EDDefault;

 private:
  void RefreshNames();
};
