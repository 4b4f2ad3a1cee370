#pragma once
// The display units of a numeric field (each with its decimals, default value and the unit
// systems that show the field in it) in two grids, and the frame of a field's database unit
// and number format that embeds them. Every change is written into the field at once.
#include <QStringList>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class QSpinBox;
class QToolButton;
class TGClass_FieldDef;
class TGClass_ParameterViews;
class TGClass_Table;
class TQuarloCxGrid;

// The GUID of the unit system the help pictures assign "ft" to.
inline constexpr const char* MesEditHelpUnitSystemGUID = "{F412F2A9-8189-475C-A65E-4F7525829927}";

class TGFRM_ParameterViews : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ParameterViews(QWidget* AOwner);
  ~TGFRM_ParameterViews() override;
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  // Removes every display unit (rows written back, both grids built again).
  void DeleteParameterRecords();
  void SetUnitsGridRight(int AWidth);
  void BuildViewGrid();
  void BuildUnitSystemGrid();
  // The entries of "%IMDUNS" (symbol, tab, long name) with AFocusedUnit still choosable.
  QStringList ChoosableUnits(const QString& AFocusedUnit) const;
  // The entries of "%IMDUSS": "Database unit", then every display unit.
  QStringList AssignableUnits() const;
  void FocusViewRow(int ARow);
  // A changed cell of the display-unit grid: checked, written back, the unit-system grid
  // rebuilt after a unit change. False when the value was refused.
  bool ViewCellChanged(int ARow, int AFieldIndex);
  // A posted row of the unit-system grid: the system goes to that display unit.
  void AssignUnitSystem(int ARow, const QString& AUnit);
  void AddDisplayUnit();
  void DeleteDisplayUnit(int ARow);
  void WriteViewsBack();

  TGClass_ParameterViews* Views() const;
  TGClass_FieldDef* Field() const;

  bool FIsMeasurementParameter = false;
  bool FHelpPicture = false;
  TQuarloPtr<TGClass_Table> FViewTable;
  TQuarloPtr<TGClass_Table> FSystemTable;
  TQuarloCxGrid* ViewGrid = nullptr;
  TQuarloCxGrid* SystemGrid = nullptr;
  QString FFocusedUnit;

  TQuarloPanel* FramePanel;
  QWidget* ViewPanel;
  QWidget* ButtonPanel;
  QWidget* SystemPanel;
  TQuarloLabel* lbl_Views;
  TQuarloSpeedButton* btn_Add;
  TQuarloSpeedButton* btn_Delete;
  TQuarloLabel* lbl_Systems;

 private:
  void ReleaseGrids();
  void RebuildDictionary(const QString& ADescriptor, const QStringList& AEntries);
};

class TGFRM_FieldDef_FieldUnit : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_FieldDef_FieldUnit(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void ButtonUnitClick();
  // The unit's check: the image number (364, 420 or -1) and the hint.
  void ValidateUnit();
  // The unit choice (SelectUnitSymbol); replaceable in tests.
  static void SetUnitChooser(std::function<QString()> AChooser);

  TQuarloPanel* FramePanel;
  TQuarloLabel* lbl_Unit;
  TQuarloEdit* tbx_Unit;
  QToolButton* btn_Unit;
  TQuarloLabel* img_Unit;  // the validation image: property "ImageIndex" and the hint
  TQuarloLabel* lbl_Decimals;
  QSpinBox* se_Decimals;
  TQuarloLabel* lbl_MaxDigits;
  QSpinBox* se_MaxDigits;
  TGFRM_ParameterViews* ParameterViewsFrame;

 private:
  TGClass_FieldDef* Field() const;
  bool FHelpPicture = false;
};

// Binds the field-unit frame to the field definitions' frame key (TGFrame_FieldDefUnits).
void RegisterFieldUnitFrame(TQuarloFrameClasses& Registry);
