#include "frames/queries/FRM_TableSelection.h"

#include <QEvent>

#include "frames/pages/FRM_GraphicSelector.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_Condition = 1948;
constexpr quint16 QX_DefaultValue = 3664;
constexpr quint16 QX_QuickSetting = 3623;
constexpr quint16 QX_Selection = 7550;
constexpr quint16 QX_GroundwaterChemistry = 3551;
constexpr quint16 PCC_Name = 293;
constexpr quint16 PCC_Condition = 203;
}  // namespace

TGFRM_TableSelection::TGFRM_TableSelection(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(420, 204);
  LBName = FrameLabel(panel, QStringLiteral("LBName"), ResStrColon(QX_Name), 8, 8);
  EDName = FrameControl<TQuarloEdit>(panel, QStringLiteral("EDName"), 8, 26, 404, 22);
  LBExpression = FrameLabel(panel, QStringLiteral("LBExpression"), ResStrColon(QX_Condition), 8, 56);
  TextMemo = FrameControl<TQuarloMemo>(panel, QStringLiteral("TextMemo"), 8, 74, 404, 50);
  TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  LBDefault = FrameLabel(panel, QStringLiteral("LBDefault"), ResStrColon(QX_DefaultValue), 8, 132);
  EDDefault = FrameControl<TQuarloEdit>(panel, QStringLiteral("EDDefault"), 8, 150, 404, 22);
  EDDefault->setReadOnly(true);
  CBAllowQV = FrameControl<TQuarloCheckBox>(panel, QStringLiteral("CBAllowQV"), 8, 176, 404, 20);
  CBAllowQV->setText(ResStr(QX_QuickSetting));
  TextMemo->installEventFilter(this);
  EDDefault->installEventFilter(this);

  QuarloConnect(EDName, &QLineEdit::textEdited, this, [this] { EDNameChange(); });
  QuarloConnect(CBAllowQV, &QAbstractButton::clicked, this, [this] { CBAllowQVClick(); });
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
}

bool TGFRM_TableSelection::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (UserFocusIn(AEvent)) {
    if (AWatched == TextMemo) AfterEvent(this, [this] { TextMemoEnter(); });
    if (AWatched == EDDefault) AfterEvent(this, [this] { EDDefaultEnter(); });
  }
  return TQ3PropertyFrame::eventFilter(AWatched, AEvent);
}

void TGFRM_TableSelection::UpdateDefaultEnabled() {
  auto* s = QuarloDynCast<TGClass_TableSelection>(FPropQuarlo);
  LBDefault->setEnabled(s && s->HasParam());
  EDDefault->setEnabled(LBDefault->isEnabled());
}

void TGFRM_TableSelection::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* s = QuarloDynCast<TGClass_TableSelection>(FPropQuarlo);
  if (!s) return;
  EDName->setText(s->SelectionName());
  TextMemo->setPlainText(s->ExpressionMacro());
  EDDefault->setText(s->GetParamFrameText());
  CBAllowQV->setChecked(s->AllowQuickConfig());
  UpdateDefaultEnabled();
}

void TGFRM_TableSelection::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_GroundwaterChemistry) + QStringLiteral(" $WAS:CL$ > 100"));
  TextMemo->setPlainText(QStringLiteral("$WAS:CL$ > 100"));
}

void TGFRM_TableSelection::EDNameChange() {
  auto* s = QuarloDynCast<TGClass_TableSelection>(FPropQuarlo);
  if (InSetup() || !s) return;
  s->SetSelectionName(EDName->text().trimmed());
  PropertyChange(PCC_Name);
}

void TGFRM_TableSelection::CBAllowQVClick() {
  auto* s = QuarloDynCast<TGClass_TableSelection>(FPropQuarlo);
  if (InSetup() || !s) return;
  s->SetAllowQuickConfig(CBAllowQV->isChecked());
  PropertyChange(PCC_Name);
}

void TGFRM_TableSelection::TextMemoChange() {
  auto* s = QuarloDynCast<TGClass_TableSelection>(FPropQuarlo);
  if (InSetup() || !s) return;
  s->SetExpressionMacro(TextMemo->toPlainText().trimmed());
  UpdateDefaultEnabled();
  PropertyChange(PCC_Condition);
}

void TGFRM_TableSelection::TextMemoEnter() {
  auto* s = QuarloDynCast<TGClass_TableSelection>(FPropQuarlo);
  if (InSetup() || !s) return;
  QString macro = s->ExpressionMacro();
  if (EditMakroFormula(s, 1, ResStr(QX_Selection), tedmt_selection, macro, GetCenterPos()))
    TextMemo->setPlainText(macro.trimmed());
  SetFocusToTreeView();
}

void TGFRM_TableSelection::EDDefaultEnter() {
  auto* s = QuarloDynCast<TGClass_TableSelection>(FPropQuarlo);
  if (InSetup() || !s || !s->Selector()) return;
  if (EditSelectorParam(s->Selector(), ResStrColon(QX_DefaultValue), EDDefault->mapToGlobal(QPoint(0, 0)))) {
    s->SetSelectorDefaultParam(s->Selector()->GetPVString(5));
    const TFrameSetup setup(FInSetup);
    EDDefault->setText(s->GetParamFrameText());
    PropertyChange(PCC_Condition);
  }
  SetFocusToTreeView();
}
