/*
 * Answers the unit choice's questions from a field definition and stores the chosen edit unit and
 * its decimals back in that field.
 */
#include "gui/grid/FieldDefUnitChoice.h"

#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objecttypes/TG_Mask.h"
#include "tables/TG_FieldDefs.h"

QString TFieldDefUnitChoice::FieldLongName() const { return FField.Field_LocalizedLong(); }
QString TFieldDefUnitChoice::FieldUnitSymbol() const { return FField.Field_Unit(); }
int TFieldDefUnitChoice::StartDecimals() const { return FField.GetDatabaseUnitDisplayDecimals(); }

namespace {
// The shared unit system decides whether two symbols mean the same unit; without one, only
// identical texts match.
bool SameUnitSymbol(const QString& A, const QString& B) {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  return system ? system->SameUnit(A, B) : A == B;
}
}  // namespace

bool TFieldDefUnitChoice::ParameterViewDecimals(const QString& AUnitSymbol, int& ADecimals) const {
  const TGClass_ParameterViews* views = FField.ParameterViews();
  if (!views) return false;
  // The first view with a matching unit wins. ADecimals is written only then, so on false the
  // caller's value is unchanged.
  for (int i = 0; i < views->Count(); ++i) {
    const TGClass_ParameterView* view = views->View(i);
    if (view && SameUnitSymbol(view->UnitSymbol(), AUnitSymbol)) {
      ADecimals = view->ViewDecimals();
      return true;
    }
  }
  return false;
}

bool TFieldDefUnitChoice::OwnUnitClearsEditUnit() const { return CurrentUnitSystemName().isEmpty(); }

void TFieldDefUnitChoice::SetEditUnit(const QString& ASymbol, int ADecimals) {
  FField.UserEditUnitSymbol = ASymbol;
  FField.UserEditUnitDecimals = ADecimals;
}

bool ExecuteSelectUserEditUnitDialog(TGClass_FieldDef& AFieldDef) {
  TFieldDefUnitChoice choice(AFieldDef);
  // The argument is an IUnitChoiceField, so this calls the overload for that interface and not
  // this function again.
  return ExecuteSelectUserEditUnitDialog(choice);
}
