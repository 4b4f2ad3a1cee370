#pragma once
// A field definition as the unit choice sees it: its localised long name, its database unit
// and display decimals, the decimals of its display units, and its edit unit.
#include "gui/grid/Dlg_SelectUserEditUnit.h"

class TGClass_FieldDef;

class TFieldDefUnitChoice : public IUnitChoiceField {
 public:
  explicit TFieldDefUnitChoice(TGClass_FieldDef& AField) : FField(AField) {}
  QString FieldLongName() const override;
  QString FieldUnitSymbol() const override;
  int StartDecimals() const override;
  bool ParameterViewDecimals(const QString& AUnitSymbol, int& ADecimals) const override;
  // The own unit clears the edit unit while no unit system is active.
  bool OwnUnitClearsEditUnit() const override;
  void SetEditUnit(const QString& ASymbol, int ADecimals) override;

 private:
  TGClass_FieldDef& FField;
};

// The unit choice for a field definition.
bool ExecuteSelectUserEditUnitDialog(TGClass_FieldDef& AFieldDef);
