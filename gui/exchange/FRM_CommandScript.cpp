/*
 * Edits one script template directly: text typed into the name, description or script control goes
 * straight to the object behind FPropQuarlo, followed by PropertyChange, with no separate apply
 * step. SetupEdits carries the values the other way, under a TFrameSetup guard that the handlers
 * test through InSetup(), so loading the controls does not write back to the script. The function
 * at the end ties the two frame classes to the object classes they edit.
 */
#include "gui/exchange/FRM_CommandScript.h"

#include <QVBoxLayout>

#include "exchange/publication/TG_Interpolation.h"
#include "gui/exchange/FRM_SurferScriptContainer.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_DocumentRecords.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_ModuleDescription = 5743;
constexpr quint16 QX_CSVFormat = 10128;
constexpr quint16 QX_USFormat = 10129;
constexpr quint16 QX_LocalSettings = 10130;
constexpr quint16 QX_Script = 5740;
constexpr quint16 kChange = 100;
}  // namespace

TGFRM_CommandScript::TGFRM_CommandScript(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(460, 400);
  LB_Name = FrameLabel(FramePanel, QStringLiteral("LB_Name"), ResStrColon(QX_Name), 8, 8);
  Edit_DisplayName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("Edit_DisplayName"), 8, 26, 444, 22);
  LB_Description = FrameLabel(FramePanel, QStringLiteral("LB_Description"), ResStrColon(QX_ModuleDescription), 8, 56);
  Memo_DescriptionText = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("Memo_DescriptionText"), 8, 74, 444, 48);
  LB_CSVOption = FrameLabel(FramePanel, QStringLiteral("LB_CSVOption"), ResStrColon(QX_CSVFormat), 8, 132);
  RB_USFormat = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_USFormat"), 96, 130, 130, 20);
  RB_USFormat->setText(ResStr(QX_USFormat));
  RB_RegionalSettings =
      FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_RegionalSettings"), 232, 130, 220, 20);
  RB_RegionalSettings->setText(ResStr(QX_LocalSettings));
  LB_Script = FrameLabel(FramePanel, QStringLiteral("LB_Script"), ResStrColon(QX_Script), 8, 160);
  Panel_Script = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("Panel_Script"), 8, 178, 444, 214);
  // The script memo fills its panel: a fixed-pitch font of 13 pixels in the window text colour.
  Memo_Script = new TQuarloMemo(Panel_Script);
  Memo_Script->setObjectName(QStringLiteral("Memo_Script"));
  auto* layout = new QVBoxLayout(Panel_Script);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo_Script);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(13);
  Memo_Script->setFont(font);
  // A long script line stays on one line and scrolls sideways, so the lines on screen match those
  // of the script.
  Memo_Script->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Puts the name edit directly after the script memo in the focus chain.
  setTabOrder(Memo_Script, Edit_DisplayName);

  // textChanged also fires when code sets the text, so without the InSetup() test SetupEdits would
  // store the values it has just read and report a change.
  QuarloConnect(Edit_DisplayName, &QLineEdit::textChanged, this, [this] {
    if (InSetup() || !Script()) return;
    Script()->SetDisplayName(Edit_DisplayName->text());
    // The name is the one value here whose edit also refreshes the class name.
    RefreshClassName();
    PropertyChange(kChange);
  });
  QuarloConnect(Memo_DescriptionText, &QPlainTextEdit::textChanged, this, [this] {
    if (InSetup() || !Script()) return;
    Script()->SetDescriptionText(Memo_DescriptionText->toPlainText());
    PropertyChange(kChange);
  });
  QuarloConnect(Memo_Script, &QPlainTextEdit::textChanged, this, [this] {
    if (InSetup() || !Script()) return;
    Script()->SetScript(Memo_Script->toPlainText());
    PropertyChange(kChange);
  });
  // clicked comes from the user's action and not from setChecked, so loading the format does not
  // reach the handler.
  QuarloConnect(RB_USFormat, &QRadioButton::clicked, this, [this] { FormatClicked(); });
  QuarloConnect(RB_RegionalSettings, &QRadioButton::clicked, this, [this] { FormatClicked(); });
}

TGClass_CommandScript* TGFRM_CommandScript::Script() const { return QuarloDynCast<TGClass_CommandScript>(FPropQuarlo); }

// Reads the state of both buttons instead of the sender, so one handler serves both. With neither
// checked it stores nothing and reports no change.
void TGFRM_CommandScript::FormatClicked() {
  if (InSetup() || !Script()) return;
  if (RB_USFormat->isChecked()) Script()->SetCSVTempFileFormat(sctf_US);
  else if (RB_RegionalSettings->isChecked()) Script()->SetCSVTempFileFormat(sctf_LocalSettings);
  else return;
  PropertyChange(kChange);
}

void TGFRM_CommandScript::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  // The guard must stand before the first setText and lasts until the method returns.
  const TFrameSetup setup(FInSetup);
  TGClass_CommandScript* s = Script();
  if (!s) return;
  Edit_DisplayName->setText(s->DisplayName());
  Memo_DescriptionText->setPlainText(s->DescriptionText());
  Memo_Script->setPlainText(s->Script());
  RB_USFormat->setChecked(s->CSVTempFileFormat() == sctf_US);
  RB_RegionalSettings->setChecked(s->CSVTempFileFormat() == sctf_LocalSettings);
}

// Switching the mode off runs just the base part, so the sample text stays until the controls are
// loaded again.
void TGFRM_CommandScript::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  // Sample content; a connected script receives it through the change handlers.
  Edit_DisplayName->setText(QStringLiteral("Isolines"));
  Memo_DescriptionText->setPlainText(QStringLiteral("Calculate Isolines (distance = 1m)"));
  // The sample's lines are separated by bare carriage returns, and its second line is a rule of 27
  // equals signs between two apostrophes.
  Memo_Script->setPlainText(QStringLiteral("Sub Main()\r'") + QString(27, u'=') +
                            QStringLiteral("'\r'Template script for calculate'\r'Quarlo'\r"
                                           "Dim SurferApp As Object\rDim Doc As Object"));
}

void RegisterCommandScriptFrames(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_CommandScript>(TGClass_CommandScript::StaticClass());
  Registry.Register<TGFRM_SurferScriptContainer>(TGClass_SurferScriptContainer::StaticClass());
}
