#pragma once
// The property frame of the gridding program's script container: the path of the program's
// script interpreter and the switches it is started with, both stored as typed. A path that
// is no executable file shows the refused picture beside the edit.
//
// The interpreter is started by RunScriptInterpreter with an argument list (the switches
// split like a command line, then the script file), never through a shell.
#include <QStringList>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

class TGClass_SurferScriptContainer;

// "The program %s cannot be run: it is no executable file."
inline constexpr quint16 QX_ScripterNotExecutable = 20207;

class TGFRM_SurferScriptContainer : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SurferScriptContainer(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LB1;
  TQuarloButtonEdit* Edit_ScripterPath;
  TQuarloLabel* LB2;
  TQuarloEdit* Edit_ExecParam;

 private:
  TGClass_SurferScriptContainer* Container() const;
  void Edit_ScripterPathButtonClick();
};

// Whether the path names an executable file.
bool IsExecutableFile(const QString& APath);
// The interpreter's arguments: the container's switches split like a command line (quotes
// group, nothing else is interpreted), then the script file.
QStringList ScriptInterpreterArguments(const TGClass_SurferScriptContainer& AContainer, const QString& AScriptFile);
// Runs the container's interpreter on the script file and waits for its end (at most
// ATimeoutMs); its exit code. A path that is no executable file raises EQuarloError 20207,
// a program that does not start or does not end in time EQuarloError with the reason.
int RunScriptInterpreter(const TGClass_SurferScriptContainer& AContainer, const QString& AScriptFile,
                         int ATimeoutMs = 600000);
