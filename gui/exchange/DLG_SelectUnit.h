#pragma once
// The choice of a unit of the unit-of-measure system: its groups (or one of them) with their
// units, searchable by name or symbol; SelectUnitSymbol answers the chosen unit's symbol.
// "Update" fetches the published unit definitions.
#include "ui/Q3BForm.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TGClass_GUnitSystem_Unit;
class TQuarloButton;
class TQuarloEdit;

class TDlgSelectUnit : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSelectUnit(QWidget* AOwner = nullptr);

  QString TheUnitGroup;   // the one group to offer; empty: all visible groups
  QString TheUnitSymbol;  // the result

  void FillUnitTree();
  // Filters the units by the trimmed search text (name or symbol, any letter case).
  void ApplySearch();
  // OK and double click: a unit closes with its symbol; OK on a group closes without one.
  void ButtonOKClick();
  void ItemDoubleClicked(QTreeWidgetItem* AItem);
  // "Update": the published unit definitions taken over when newer (the outcome, a failed
  // download too, is told), the tree filled again.
  void UpdateUnitDefinitions();
  TGClass_GUnitSystem_Unit* UnitOf(QTreeWidgetItem* AItem) const;

  QLabel* LBExplanation;
  QLabel* LBSearch;
  TQuarloEdit* EDSearch;
  QTreeWidget* TLUnits;
  TQuarloButton* ButtonUpdate;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;

 protected:
  void showEvent(QShowEvent* Event) override;
};

// Shows the dialog centred on the active form; the symbol after OK, else the empty text.
QString SelectUnitSymbol(const QString& AUnitGroup);
