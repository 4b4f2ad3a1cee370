#pragma once
// The mask choice: lists the masks registered for a search key (lines "display name
// [descriptor]") and hands back the descriptor of the one the user picks. The caption names
// the mask kind; an input category, when there is one, is shown above the list. The caller
// loads the chosen mask.
#include <QString>

#include "ui/Q3BForm.h"

class TStringList;
class TQuarloButton;
class TQuarloLabel;
class TQuarloListView;

class TDlg_SelectInputMask : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_SelectInputMask(QWidget* AOwner = nullptr);

  TQuarloLabel* LB_InputCategory;
  TQuarloListView* ListView;
  TQuarloButton* ButtonOk;
  TQuarloButton* ButtonCancel;

  // One row per line: the display name, and the descriptor in the second column (a line
  // without brackets is its own descriptor); the row of ACurrentDescriptor (without regard to
  // case) is selected.
  void FillList(const TStringList& AMaskList, const QString& ACurrentDescriptor);
  void SetInputCategoryName(const QString& AName);
  // The descriptor of the selected row; empty without one.
  QString SelectedDescriptor() const;
  // OK enabled exactly while a row is selected.
  void UpdateButtons();
};

// True after OK with a row selected; ADescriptor is then the chosen mask's, else empty.
bool ExecuteSelectInputMaskDialog(const TStringList& AMaskList, const QString& AMaskTypeName,
                                  const QString& AInputCategoryName, const QString& ACurrentDescriptor,
                                  QString& ADescriptor);
