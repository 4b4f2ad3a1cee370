#pragma once
// The two companions of the measurement-data import form: the dialog that picks the parts
// of a saved import configuration to take over, and the frame of the import's validation
// options (shorten texts, ignore plausibility, a date and a sample name for rows without
// one, the record-change protocol).

#include <functional>

#include "ui/Q3BForm.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGClass_GMesImport;
class TGClass_GMesImportOptionsValidation;

inline constexpr quint16 QX_LoadConfigCaption = 8943;      // "Load configuration"
inline constexpr quint16 QX_AssignConfigSettings = 8945;   // "Assign configuration settings"
inline constexpr quint16 QX_ExecutionOptions = 4468;       // "Execution options"
inline constexpr quint16 QX_OptCutText = 8929;             // "Shorten overlong texts"
inline constexpr quint16 QX_OptIgnorePlausi = 8934;        // "Ignore plausibility"
inline constexpr quint16 QX_OptAutoDate = 8941;            // "Enter missing date"
inline constexpr quint16 QX_OptAutoName = 8942;            // "Enter missing sample name"
inline constexpr quint16 QX_OptRecordChanges = 8989;       // "Enable record change protocol"
inline constexpr int LoadConfigHelpID = 8817;
// The longest sample name the name dialog takes.
inline constexpr int AutoNameMaxLength = 40;

class TDLG_GMesImport_LoadConfig : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDLG_GMesImport_LoadConfig(QWidget* AOwner = nullptr);
  void FormCreate();
  int GetHelpID() override { return LoadConfigHelpID; }
  // The parts of the checked boxes.
  quint8 CheckedConfigs() const;

  QGroupBox* GB;
  QCheckBox* CBDataSource;
  QCheckBox* CBMespoint;
  QCheckBox* CBParameter;
  QCheckBox* CBExecute;
  QPushButton* ButtonOK;
  QPushButton* ButtonCancel;
  QPushButton* ButtonHelp;
};

// Shows the dialog; OK sets AImport's LoadConfigs to the checked parts and returns true,
// anything else returns false and leaves them.
bool ExecuteGMesImportLoadConfig(TGClass_GMesImport& AImport);
// Answers the dialog instead of the user (tests): the hook gets the dialog before it is
// shown and returns its modal result.
std::function<int(TDLG_GMesImport_LoadConfig&)>& LoadConfigDialogHook();


class TGFRM_GMesImportOptionsValidation : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GMesImportOptionsValidation(QWidget* AOwner = nullptr);
  void SetupEdits() override;
  void SetState();
  void SetState(bool AShowProtocol, bool AWithDateTime, bool AWithName, bool ARecordChangeProtocol);
  TGClass_GMesImportOptionsValidation* Options() const;

  void CBOptionsCutTextClick();
  void CBOptionsIgnorePlausiClick();
  void CBOptionsAutoDateClick();
  void CBOptionsAutoNameClick();
  void CBOptionsCalcRecordChangesClick();
  void EdAutoDateChange();
  void EDAutoNameChange();
  void EDAutoNameEnter();

  TQuarloPanel* FramePanel;
  QCheckBox* CBOptionsCutText;
  QCheckBox* CBOptionsIgnorePlausi;
  QCheckBox* CBOptionsAutoDate;
  QDateTimeEdit* EdAutoDate;
  QCheckBox* CBOptionsAutoName;
  QLineEdit* EDAutoName;
  QCheckBox* CBOptionsCalcRecordChanges;

 protected:
  bool eventFilter(QObject* AObject, QEvent* AEvent) override;

 private:
  void PlaceByTexts();
  void Changed();
};
