#pragma once
// The unit choice: the user picks the unit of measurement (and the number of decimals) in
// which a numeric field's values are shown and entered. The list holds the units the shared
// unit system converts the field's unit into; the field's own database unit and the units
// of its parameter views are marked by colour and keep their decimals.
#include <QString>

#include "ui/Q3BForm.h"

class QLabel;
class QTreeWidgetItem;
class TQuarloButton;
class TQuarloCxTreeList;
class TQuarloPanel;
class TQuarloSpinEdit;
class TGClass_GUnitSystem;
class TGClass_CompListField;

// What the unit choice needs of the field whose unit is chosen. Field definitions and
// comparison-list fields implement it.
class IUnitChoiceField {
 public:
  virtual ~IUnitChoiceField() = default;
  // The field's name as the caption shows it.
  virtual QString FieldLongName() const = 0;
  // The symbol of the field's database unit.
  virtual QString FieldUnitSymbol() const = 0;
  // The decimals the field shows in its database unit.
  virtual int StartDecimals() const = 0;
  // The decimals of the first parameter view that shows the field in AUnitSymbol; false
  // when no view uses that unit (or the field has no views).
  virtual bool ParameterViewDecimals(const QString& AUnitSymbol, int& ADecimals) const = 0;
  // Whether choosing the field's own database unit clears the edit unit instead of storing
  // it (a field definition while no unit system is active).
  virtual bool OwnUnitClearsEditUnit() const = 0;
  // Stores the chosen unit and decimals; an empty symbol with 0 decimals clears them.
  virtual void SetEditUnit(const QString& ASymbol, int ADecimals) = 0;
};

// A comparison-list field as the unit choice sees it: its long name (its field name without
// an owner that knows the parameter) in the caption, the unit of its limit value, its
// decimals, no parameter views; the choice always stores unit and decimals.
class TCompListFieldUnitChoice : public IUnitChoiceField {
 public:
  explicit TCompListFieldUnitChoice(TGClass_CompListField& AField) : FField(AField) {}
  QString FieldLongName() const override;
  QString FieldUnitSymbol() const override;
  int StartDecimals() const override;
  bool ParameterViewDecimals(const QString&, int&) const override { return false; }
  bool OwnUnitClearsEditUnit() const override { return false; }
  void SetEditUnit(const QString& ASymbol, int ADecimals) override;

 private:
  TGClass_CompListField& FField;
};

// Column 3 of a unit node: the field's own unit, a unit of a parameter view, another unit.
inline const QString UnitKindDatabase = QStringLiteral("1");
inline const QString UnitKindView = QStringLiteral("2");

class TDlgSelectUserEditUnit : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSelectUserEditUnit(QWidget* AOwner = nullptr);

  // Colours of the legend and of the marked rows (red + 256 green + 65536 blue).
  static constexpr quint32 ColorDatabaseUnit = 7062182;
  static constexpr quint32 ColorConfiguredUnit = 12379351;
  static constexpr quint32 ColorOtherUnit = 16053492;

  QLabel* LBHint;
  TQuarloPanel* PNTree;
  TQuarloPanel* PNExecuteLegend;
  TQuarloPanel* PNEL_DB;
  TQuarloPanel* PNEL_Config;
  TQuarloPanel* PNEL_Other;
  QLabel* LBEL_DB;
  QLabel* LBEL_Config;
  QLabel* LBEL_Other;
  QLabel* LB_Dec;
  TQuarloSpinEdit* ED_Dec;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloCxTreeList* UnitsTree;

  // Fills caption, hint and list for the field; ACompListField: the field is a comparison-
  // list field (its own name and short name in the hint, no parameter views). A unit the
  // unit system does not know leaves the list empty.
  void FillForField(IUnitChoiceField& AField, TGClass_GUnitSystem* AUnitSystem, bool ACompListField);
  void SelectionChanged();
  void ButtonOKClick();

  IUnitChoiceField* Field() const { return FField; }

 private:
  IUnitChoiceField* FField = nullptr;
};

// The unit choice for a field definition / a comparison-list field, with the shared unit
// system. True exactly when the dialog ended with OK (the field then holds the choice).
bool ExecuteSelectUserEditUnitDialog(IUnitChoiceField& AFieldDef);
bool ExecuteSelectCompListFieldUnitDialog(IUnitChoiceField& ACompListField);
bool ExecuteSelectCompListFieldUnitDialog(TGClass_CompListField& ACompListField);
