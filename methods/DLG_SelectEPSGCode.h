#pragma once
// The dialog in which the user chooses a coordinate system by its EPSG code: every
// geographic and projected system of the coordinate catalogue and the user systems of the
// ".PRJ" files of the configuration folder, in a quick search over one list or in one list
// per kind. SelectEPSGCode shows it (or skips it when the user asked not to see it again)
// and keeps the last code, the mode and that wish in the settings store.

#include <QList>
#include <QStringList>

#include "graphics/pages/TG_CoordinateSystems.h"
#include "ui/Q3BForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

// Where SelectEPSGCode keeps its values: "EPSGCode" (31467), "ShowCSDialog" (true) and
// "EasyMode" (true).
extern const QString EPSGDialogSettingsKey;  // "ChildWindows\GoogleMaps"
inline constexpr qint32 EPSGDialogDefaultCode = 31467;

class TDlgSelectEPSGCode : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSelectEPSGCode(QWidget* AOwner = nullptr);
  ~TDlgSelectEPSGCode() override;

  void InitLanguageCaptions() override;
  int GetHelpID() override { return 0; }
  void SetHelpCtrlClassMode(bool) override;

  qint32 EPSGCode() const { return FEPSGCode; }
  void SetEPSGCode(qint32 Value) { FEPSGCode = Value; }
  bool EasyMode() const { return FEasyMode; }
  void SetEasyMode(bool Value) { FEasyMode = Value; }
  void SetInfoTextResID(quint16 AID);
  // The user systems' folder (the configuration folder unless set).
  void SetUserSystemsFolder(const QString& AFolder) { FUserFolder = AFolder; }
  // The ".PRJ" files skipped when the lists were filled (too large or damaged).
  const QStringList& SkippedUserFiles() const { return FSkippedFiles; }

  // What the show of the dialog does: fills the lists and selects the current code.
  void FormShow();
  // Writes "ShowCSDialog", "EPSGCode" and "EasyMode".
  void StoreSettings();
  void FillCoordinateSystems();
  void ShowCurrentCode();
  void UpdateModePanels();
  void UpdateSystemLists();
  void UpdateOKButton();
  void Edit_SearchChange();
  void TakeSelectedCode();
  void ButtonOKClick();
  // The entries of the search list, in the list's order (test view).
  QStringList ListedNames() const;
  // The sorted names of every system offered.
  qsizetype AllSystemsCount() const { return FAllSystems.size(); }

  QLabel* LB_Information;
  QRadioButton* RBtn_EasyMode;
  QRadioButton* RBtn_DetailMode;
  QWidget* Panel_EasyMode;
  QLabel* LB_Search;
  QLineEdit* Edit_Search;
  QListWidget* ListView_AllSystems;
  QWidget* Panel_DetailMode;
  QRadioButton* RBtn_GeoCS;
  QComboBox* Cbx_GeoCS;
  QRadioButton* RBtn_ProjCS;
  QComboBox* Cbx_ProjCS;
  QRadioButton* RBtn_UserCS;
  QComboBox* Cbx_UserCS;
  QRadioButton* RBtn_UnknownCS;
  QCheckBox* Check_DoNotShowAgain;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void SetSystemKind(int AKind);
  // The system of the code: the catalogue's, a user system's, else none (-1).
  int IndexOfCode(qint32 ACode) const;
  QList<TCoordinateSystemEntry> FSystems;  // every system offered, catalogue order
  QList<int> FAllSystems;                  // indexes into FSystems, sorted by name
  QStringList FSkippedFiles;
  QString FUserFolder;
  qint32 FEPSGCode = 0;
  bool FEasyMode = true;
};

// Shows the dialog with the information text of AInfoResID (unless the user asked not to
// see it and AForce is false: then ACode is the last code and the result true). False when
// the dialog was cancelled (ACode untouched); the values are stored either way.
bool SelectEPSGCode(quint16 AInfoResID, bool AForce, qint32& ACode);
