#pragma once
// The coordinate entry dialog of the input masks: the user enters a location's (or a
// structure record's) X and Y in a system chosen by EPSG code, sees the point converted into
// further target systems, and on OK the entered values, the code and the converted values go
// into the object's general data. Coordinates are converted easting first; only a code the
// coordinate catalogue knows is taken.

#include <QStringList>
#include <memory>
#include <vector>

#include "ui/Q3BForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class TGClass_Dictionary;
class TGClass_QuarloObject;
class TQuarloSpinEdit;

enum TFieldUpdateOption : quint8 { fuo_DoNotWrite = 0, fuo_Override = 1 };

// One target coordinate system.
class TDestCoordSystemDef {
 public:
  TDestCoordSystemDef(qint32 ADestEPSG, const QString& ADestFieldX, const QString& ADestFieldY, qint32 ax_nk,
                      qint32 ay_nk, TFieldUpdateOption AFieldUpdateOption)
      : EPSGCode(ADestEPSG),
        DestFieldX(ADestFieldX),
        DestFieldY(ADestFieldY),
        X_NK(ax_nk),
        Y_NK(ay_nk),
        FieldUpdateOption(AFieldUpdateOption) {}
  explicit TDestCoordSystemDef(qint32 ADestEPSG) : EPSGCode(ADestEPSG) {}
  bool HasDBTargetFields() const { return FieldUpdateOption != fuo_DoNotWrite; }

  qint32 EPSGCode = 0;
  QString DestFieldX;
  QString DestFieldY;
  qint32 X_NK = 0;  // RoundTo digit: -2 keeps two decimals
  qint32 Y_NK = 0;
  TFieldUpdateOption FieldUpdateOption = fuo_DoNotWrite;
};

// The dictionary of a dictionary field of one of the object's tables: 8502 without the
// table, 8472 without the field, 2737 without a dictionary.
TGClass_Dictionary* GetFieldDictionary(TGClass_QuarloObject* AObject, const QString& ATableDesc, const QString& AField);
// The decimals the object's table shows for the field (8502, 8472 as above).
qint32 GetFieldDisplayDecimals(TGClass_QuarloObject* AObject, const QString& ATableDesc, const QString& AField);

class TDLG_GetCoordinates : public TQuarloToolDlg {
  Q_OBJECT
 public:
  explicit TDLG_GetCoordinates(QWidget* AOwner = nullptr);
  ~TDLG_GetCoordinates() override;

  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool) override;

  TGClass_Dictionary* CoordDictionary() const { return FCoordDictionary; }
  void SetCoordDictionary(TGClass_Dictionary* ADictionary);
  void SetQuarloObject(TGClass_QuarloObject* AObject) { FQuarloObject = AObject; }
  // Without edit mode the values are read-only and the system cannot be changed.
  void SetEditMode(bool AEditMode);
  // Appends a target system; both fields must be fields of the main table (else 8472).
  void AddDestCoordSystem(qint32 AEPSG, const QString& AFieldX, const QString& AFieldY,
                          TFieldUpdateOption AOption);
  qsizetype DestCoordCount() const { return qsizetype(FDestCoords.size()); }
  const TDestCoordSystemDef& DestCoord(qsizetype AIndex) const { return *FDestCoords[size_t(AIndex)]; }
  // The code of the selected system; -1 without a selection or for a code that is no integer.
  qint32 InputEPSG() const;
  // Fills the dialog from the object (values, system, ranges, target list, height).
  void FillFromObject();
  void CBx_SystemsChange();
  void CoordEditChange();
  void RecalcList();
  // Writes the values into the object's general data and closes with OK; a conversion that
  // is impossible raises 20631 and writes nothing.
  void ButtonOKClick();
  // The rows of the target list: name, X and Y (test view).
  QStringList ListRows() const;

  QString MainTabDesc;
  QString EPSGCodeField;
  QStringList ModifiedFields;

  QWidget* Panel_Input;
  QLabel* LBX;
  TQuarloSpinEdit* Edit_X;
  QLabel* LBY;
  TQuarloSpinEdit* Edit_Y;
  QLabel* LB_CoordSystem;
  QComboBox* CBx_Systems;
  QWidget* Panel_Main;
  QWidget* Panel_MoreCoordSystems;
  QTreeWidget* FCoordViewerList;
  QWidget* Panel_Bottom;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;

 private:
  void SetRanges();
  void UpdateOKButton();
  // The target point of one system; false when the conversion is impossible.
  bool TargetPoint(const TDestCoordSystemDef& ADef, double& AX, double& AY) const;
  TGClass_Dictionary* FCoordDictionary = nullptr;
  TGClass_QuarloObject* FQuarloObject = nullptr;
  std::vector<std::unique_ptr<TDestCoordSystemDef>> FDestCoords;
  bool FInSetup = false;
  bool FDataPlausible = true;
};

// The dialog for a location (main table "LGR2STAM", targets 25833, 31468, 31469).
bool EditLocationCoordinates(TGClass_QuarloObject* AObject, QStringList& AChangedFields, bool AEditMode);
// The dialog for a structure record: "GAGLARLP" uses "GARLPSTM", "ALGBRLP" "LRLPSTM"
// (targets 25832, 31466, 31467); any other descriptor returns false without a dialog.
bool EditStructureCoordinates(TGClass_QuarloObject* AObject, QStringList& AChangedFields, bool AEditMode,
                              const QString& AStructure);
