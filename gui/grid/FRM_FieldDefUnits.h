#pragma once
// The property frame of a field definition's units: the database unit and its format, the
// display units (the field's parameter views, each with its format and the unit systems
// that show it) and which display unit the US customary unit system shows. Units are
// offered from the shared unit system; a display unit offers the units the database unit
// converts into.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QTreeWidgetItem;
class TGClass_FieldDef;
class TGClass_ParameterView;
class TQuarloCBDropDown;
class TQuarloCBDropDownList;
class TQuarloCxTreeList;
class TQuarloEdit;

// The change code the frame reports for every edit of the field's units.
inline constexpr quint16 PCC_FieldDefUnitsChange = 331;

class TGFRM_FieldDefUnits : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_FieldDefUnits(QWidget* AOwner);
  void SetupEdits() override;
  // A display unit twice: the field's own check (message 8380 with the symbol).
  bool ValidateContent(TTG_ValidInfo& ValidInfo) override;

  // Adds a display unit: the first unit the database unit converts into that the field
  // does not show yet, in the field's format; nothing when there is none.
  void AddDisplayUnit();
  // Removes the selected display unit.
  void DeleteDisplayUnit();
  // The selected display unit (nullptr: none).
  TGClass_ParameterView* SelectedView() const;
  void SelectView(int Index);

  TQuarloLabel* LBUnit;
  TQuarloCBDropDown* CBUnit;
  TQuarloLabel* LBFormat;
  TQuarloEdit* EDFormat;
  TQuarloLabel* LBViews;
  TQuarloCxTreeList* TVViews;
  TQuarloButton* BTAdd;
  TQuarloButton* BTDelete;
  TQuarloLabel* LBViewUnit;
  TQuarloCBDropDown* CBViewUnit;
  TQuarloLabel* LBViewFormat;
  TQuarloEdit* EDViewFormat;
  TQuarloLabel* LBUSUnits;
  TQuarloCBDropDownList* CBUSUnits;

 private:
  TGClass_FieldDef* Field() const;
  void FillViews();
  void FillSelectedView();
  void FillUSUnits();
  void Changed();
};

// Binds the frame to its key class in the registry.
void RegisterFieldDefUnitsFrame(TQuarloFrameClasses& Classes);
