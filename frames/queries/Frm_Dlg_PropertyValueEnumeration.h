#pragma once
// The enumeration selection dialog: a borderless pop-up with the possible entries above and
// the selected entries below. Entries move by buttons, double-clicks and drag and drop; the
// selected collection is edited in place, and an entry is added as a copy of the possible
// entry, so the two collections never share objects. An entry is known by its user class
// name (compared with case): one already selected cannot be added again.
#include <QPoint>

#include "ui/Q3BForm.h"
#include "ui/Quarlo.Controls.h"

class TGClass_InputPropertyValue;
class TG_Quarlo;

class TFRM_Dlg_PropertyValueEnumeration : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TFRM_Dlg_PropertyValueEnumeration(QWidget* AOwner = nullptr);

  // Builds both lists from their collections (done on show; tests call it directly).
  void BuildLists();
  bool CanAddItem() const;
  void SetState();
  void AddItem();
  void DeleteItem();
  void SelectAllOrDefaults(bool DefaultItems);
  // Drag and drop between the lists: whether Target accepts a drag that started in Source,
  // and the drop itself (nothing when it is not accepted).
  bool AcceptsDrag(QObject* Target, QObject* Source) const;
  void DropOn(QObject* Target, QObject* Source);
  void LVPossibleDblClick();
  void LVCurrentDblClick();

  TGClass_InputPropertyValue* InputPropertyValue = nullptr;  // not owned
  TG_Quarlo* CurrentItems = nullptr;                        // not owned
  TG_Quarlo* PossibleItems = nullptr;                       // not owned

  TQuarloPanel* BorderPanel;
  TQuarloLabel* LB1;
  TQuarloListView* LVPossible;
  TQuarloLabel* LB2;
  TQuarloListView* LVCurrent;
  TQuarloSpeedButton* SB_Add;
  TQuarloSpeedButton* SB_Delete;
  TQuarloSpeedButton* SB_AddAll;
  TQuarloSpeedButton* SB_Default;
  QFrame* BV1;
  TQuarloOkCancelPanel* QuarloOkCancelPanel1;

 protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TG_Quarlo* SelectedPossible() const;
  TG_Quarlo* SelectedCurrent() const;
  void FillList(TQuarloListView* AList, TG_Quarlo* ACollection);
  void AddRow(TQuarloListView* AList, TG_Quarlo* AItem);
};

// Runs the dialog (its top-left corner at APoint, AWidth wide) on the collections; true for
// OK. ACurrent holds the user's choice whichever way the dialog ends: a caller that
// cancels discards it. SB_AddAll and SB_Default show only with an input property value.
bool ExecutePropertyValueEnumerationDialog(TGClass_InputPropertyValue* AInputPropertyValue, TG_Quarlo* ACurrent,
                                           TG_Quarlo* APossible, QPoint APoint, int AWidth);
