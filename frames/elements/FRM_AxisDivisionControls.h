#pragma once
// The division controls of an axis that the axis frames share: the main divisions by step or
// by number (two choices, only the chosen one's edit enabled) and the help ticks between them.
// A frame inherits them next to its frame base, so the controls stay its own members.
#include <functional>

#include "ui/Quarlo.Controls.h"

class TQuarloSpinEdit;

// A spin edit at a place (22 pixels high) from AMin to AMax by 1; AMaxLength characters at
// the most, 0 for no limit.
TQuarloSpinEdit* AxisSpinEdit(QWidget* AParent, const QString& AName, int X, int Y, int AWidth, double AMin,
                              double AMax, int AMaxLength);

// Where the controls stand: the step edit's top and the column of the edits; the radio
// buttons and labels start at Margin.
struct TAxisDivisionPlace {
  int Top = 0;
  int Margin = 8;
  int EditX = 0;
  int StepWidth = 100;
  // The characters the step edit takes; 0 sets no limit.
  int StepMaxLength = 0;
  // Extra room between the step row and the rows below it.
  int BelowStep = 0;
};

// What a frame does on the user's edits of the controls.
struct TAxisDivisionHandlers {
  std::function<void()> Choice, Step, Count, Help;
};

class TAxisDivisionControls {
 public:
  TQuarloRadioButton *RBMain = nullptr, *RBAnzahl = nullptr;
  TQuarloLabel *LBOder = nullptr, *LBHelp = nullptr;
  TQuarloSpinEdit *REEdit = nullptr, *EdAnzahlMain = nullptr, *EdHelp = nullptr;

  // Makes the controls on Panel (step 0 to 1000000 with six decimals, 1 to 50 main divisions,
  // 0 to 50 help ticks) and connects them to Handlers with Context as the receiver.
  void MakeDivisionControls(QWidget* Panel, const TAxisDivisionPlace& Place, QObject* Context,
                            const TAxisDivisionHandlers& Handlers);
  // Shows the stored division: the number of main divisions when UseCount, else the step.
  void ShowDivision(bool UseCount, double Step, double Count, double Help);
  // The edit of the chosen way is enabled, the other one disabled.
  void UpdateDivisionEnabled();
  // A logarithmic axis steps by 1 to 100; a linear one from a hundredth of the user range
  // (0 without one) to 1000000.
  void SetDivisionStepLimits(bool LogScale, bool UserRange, double UserVon, double UserBis);
  // The demonstration of the help: by number of main divisions, the step showing 10.
  void ShowDivisionDemo();
};
