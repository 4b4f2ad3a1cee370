#pragma once
// The frame of a plug-in configuration: its GUID, kind, file, versions, assembly and ProgID.
// Every edit goes into the configuration at once; no change code is posted. Plug-in
// configurations are system data: without the system-data right, or for an official
// plug-in, the controls are disabled and every handler writes nothing. Ctrl+C in the kind
// list copies the configuration as JSON to the clipboard.
#include <QString>

#include "config/TG_PluginConfiguration.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QKeyEvent;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloEdit;

// Whether the user may change the plug-in configuration: the system-data right is on and
// the plug-in is not official.
bool PluginConfigurationEditable(const TGClass_PluginConfiguration* AConfiguration);

// The kinds the list offers, in its order (the server plug-in is not offered).
inline constexpr TPluginType PluginFrameKinds[] = {pt_QuarloMonitored, pt_WPF, pt_ExePlugin};

class TGFRM_PluginConfiguration : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PluginConfiguration(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void UpdatePluginControls();

  void Edit_PluginGUIDChange();
  void Edit_DLLVersionChange();
  void Edit_RequiredQuarloVersionChange();
  void Edit_ASM_IDChange();
  void Edit_ProgIDChange();
  void BtnEdit_DLLFileChange();
  void BtnEdit_DLLFileButtonClick();
  void CB_PluginTypeChange();
  // True when the key was handled (Ctrl+C).
  bool CB_PluginTypeKeyDown(QKeyEvent* AEvent);
  // True when the typed character is dropped: only "0" to "9", "." and Backspace pass.
  static bool Edit_VersionKeyPress(QKeyEvent* AEvent);
  // The filter of the file dialog for the stored kind.
  QString PluginFileFilter() const;

  TQuarloLabel* LB_PluginGUID;
  TQuarloEdit* Edit_PluginGUID;
  TQuarloLabel* LB_PluginType;
  TQuarloCBDropDownList* CB_PluginType;
  TQuarloLabel* LB_Path;
  TQuarloButtonEdit* BtnEdit_DLLFile;
  TQuarloLabel* LB_PluginVersion;
  TQuarloEdit* Edit_DLLVersion;
  TQuarloLabel* LB_RequiredQuarloVersion;
  TQuarloEdit* Edit_RequiredQuarloVersion;
  TQuarloLabel* LB_ASM_ID;
  TQuarloEdit* Edit_ASM_ID;
  TQuarloLabel* LB_ProgID;
  TQuarloEdit* Edit_ProgID;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  TGClass_PluginConfiguration* Configuration() const;
  // The configuration when a handler may write into it, else nullptr.
  TGClass_PluginConfiguration* Writable() const;
};
