#pragma once
// The method selection dialog: the investigation methods of the measured-value catalogue
// with their DIN text, filtered by a search text that the DIN text contains (letter case
// ignored). OK without a selected method does nothing.
#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class TGClass_MesValueMethod;
class TQuarloEdit;

class TDlgSelectMethod : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSelectMethod(QWidget* AOwner = nullptr);
  // Refills the list from the catalogue with the search text.
  void BuildList(const QString& ASearch);
  bool TrySelect();
  void tbx_SearchChange();
  void ButtonOKClick();
  void ButtonCancelClick();

  TGClass_MesValueMethod* TheMethod = nullptr;  // the catalogue's entry, not owned
  TQuarloLabel* lbl_Search;
  TQuarloEdit* tbx_Search;
  TQuarloListView* lbNames;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
};

// Shows the dialog with the caption; on OK AMethod becomes the chosen catalogue entry and
// True is answered; otherwise AMethod stays as it was.
bool ExecuteSelectMethodDialog(const QString& ACaption, TGClass_MesValueMethod*& AMethod);
