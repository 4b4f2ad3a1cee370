/*
 * Edits the path and switches of a script interpreter and runs that interpreter on a script file.
 * A change in an edit goes through its handler into the container object and is reported as one
 * that needs no recalculation; SetupEdits takes the values the other way, with the handlers held
 * off. The free functions below need no frame: they read path and switches from the container, so
 * a run uses what was last stored there.
 */
#include "gui/exchange/FRM_SurferScriptContainer.h"

#include <QFileInfo>
#include <QProcess>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "exchange/publication/TG_Interpolation.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_ScripterPath = 8148;
constexpr quint16 QX_ExecutionParameters = 8149;
constexpr quint16 QX_ExecutableFilter = 8150;
// Edits that need no recalculation.
constexpr quint16 PCC_NoRecalculation = 293;
const QString kHelpPath = QStringLiteral("C:\\program files\\golden software\\surfer\\scripter\\scripter.exe");
}  // namespace

TGFRM_SurferScriptContainer::TGFRM_SurferScriptContainer(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(460, 112);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_ScripterPath), 8, 8);
  Edit_ScripterPath = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("Edit_ScripterPath"), 8, 26, 420, 22);
  Edit_ScripterPath->SetButtonGlyph(btglyph_3Dots);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_ExecutionParameters), 8, 58);
  Edit_ExecParam = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("Edit_ExecParam"), 8, 76, 420, 22);

  Edit_ScripterPath->OnButtonClick = [this](QWidget*) { Edit_ScripterPathButtonClick(); };
  QuarloConnect(Edit_ScripterPath, &QLineEdit::textChanged, this, [this] {
    // SetupEdits and the help mode set the text by code, which also emits textChanged. Without
    // this test, merely showing an object would write to it and report a change.
    if (InSetup() || !Container()) return;
    Container()->SetScripterPath(Edit_ScripterPath->text());
    PropertyChange(PCC_NoRecalculation);
  });
  QuarloConnect(Edit_ExecParam, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Container()) return;
    Container()->SetScripterExecuteParam(Edit_ExecParam->text());
    PropertyChange(PCC_NoRecalculation);
  });
}

TGClass_SurferScriptContainer* TGFRM_SurferScriptContainer::Container() const {
  return QuarloDynCast<TGClass_SurferScriptContainer>(FPropQuarlo);
}

void TGFRM_SurferScriptContainer::Edit_ScripterPathButtonClick() {
  QString file = Edit_ScripterPath->text();
  // A cancelled dialog leaves the edit, and so the container, untouched.
  if (!OpenFileDialog(ResStr(QX_ExecutableFilter), file, QString())) return;
  // Through the edit's change handler: stored and reported like a typed path.
  Edit_ScripterPath->setText(file);
}

void TGFRM_SurferScriptContainer::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_SurferScriptContainer* c = Container();
  if (!c) return;
  Edit_ScripterPath->setText(c->ScripterPath());
  Edit_ExecParam->setText(c->ScripterExecuteParam());
}

void TGFRM_SurferScriptContainer::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  if (!HelpCtrlClassMode) {
    TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
    return;
  }
  // The sample texts are set in setup state, so the handlers do not store them in a container that
  // happens to be shown.
  const TFrameSetup setup(FInSetup);
  Edit_ScripterPath->setText(kHelpPath);
  Edit_ExecParam->setText(QStringLiteral("-x"));
}

bool IsExecutableFile(const QString& APath) {
  // Trimming serves only this test for blank paths; the file check below takes the path as stored,
  // with any blanks around it.
  if (APath.trimmed().isEmpty()) return false;
  const QFileInfo info(APath);
  // A folder can count as executable too, hence the additional isFile.
  return info.isFile() && info.isExecutable();
}

QStringList ScriptInterpreterArguments(const TGClass_SurferScriptContainer& AContainer, const QString& AScriptFile) {
  QStringList args = QProcess::splitCommand(AContainer.ScripterExecuteParam());
  // Appended after the split, so a blank in the script's path does not break it up: the switches
  // -x "a b" and the file C:\my run.bas give three arguments, -x, a b and C:\my run.bas.
  args.append(AScriptFile);
  return args;
}

int RunScriptInterpreter(const TGClass_SurferScriptContainer& AContainer, const QString& AScriptFile, int ATimeoutMs) {
  const QString program = AContainer.ScripterPath();
  if (!IsExecutableFile(program)) throw EQuarloError::CreateResFmt(QX_ScripterNotExecutable, {program});
  QProcess p;
  p.setProgram(program);
  p.setArguments(ScriptInterpreterArguments(AContainer, AScriptFile));
  // The interpreter writes straight to this process's own output channels, so nothing has to be
  // read from it while waiting.
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start();
  if (!p.waitForStarted())
    throw EQuarloError::CreateResFmt(31052, {program, p.errorString()});  // "The program %s did not start: %s"
  if (!p.waitForFinished(ATimeoutMs)) {
    // kill only asks for the end. The second wait lets the process go before p is destroyed by the
    // exception leaving the function.
    p.kill();
    p.waitForFinished();
    throw EQuarloError::CreateResFmt(31053, {program});  // "The program %s did not end in time."
  }
  // After a crash the exit code means nothing, so this is tested before it is returned. A normal
  // end with a code other than 0 raises nothing; judging it is left to the caller.
  if (p.exitStatus() != QProcess::NormalExit)
    throw EQuarloError::CreateResFmt(31054, {program, p.errorString()});  // "The program %s stopped: %s"
  return p.exitCode();
}
