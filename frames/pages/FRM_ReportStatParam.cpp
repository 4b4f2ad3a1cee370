/*
 * Builds the property page for one parameter of a report statistic and its detection-limit factor,
 * and writes user changes straight to the TGClass_ReportStatParam behind it. SetupEdits copies the
 * object's values into the controls while a setup guard is held, and the change handlers return
 * early under that guard, so filling the page does not write back. The macro dialog's result goes
 * into the text field, whose change signal leads to the handler that stores it.
 */
#include "frames/pages/FRM_ReportStatParam.h"

#include "base/Quarlo.Text.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Parameter = 3050, QX_DetectionLimit = 3948, QX_Factor = 3702;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

TGFRM_ReportStatParam::TGFRM_ReportStatParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  LBParam = FrameLabel(FramePanel, QStringLiteral("LBParam"), ResStrColon(QX_Parameter), Margin, 12);
  // The edit starts 8 pixels after the translated caption and takes the rest of the row: a caption
  // 60 wide gives ex = 8 + 60 + 8 = 76 and a width of 400 - 76 - 8 = 316.
  const int ex = LBParam->x() + LBParam->width() + 8;
  EDParam = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDParam"), ex, 8, W - ex - Margin, 22);
  EDParam->SetButtonGlyph(btglyph_3Dots);
  Check_UseDetectionLimitFactor = FrameControl<TQuarloCheckBox>(
      FramePanel, QStringLiteral("Check_UseDetectionLimitFactor"), Margin, 42, W - 2 * Margin, 20);
  Check_UseDetectionLimitFactor->setText(ResStr(QX_DetectionLimit));
  LB_Factor = FrameLabel(FramePanel, QStringLiteral("LB_Factor"), ResStrColon(QX_Factor), Margin + 20, 72);
  // Lines up with the parameter edit unless the indented factor caption reaches further right.
  const int fx = qMax(ex, LB_Factor->x() + LB_Factor->width() + 8);
  Edit_DetectionLimitFactor =
      FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("Edit_DetectionLimitFactor"), fx, 68, 90, 22);
  Edit_DetectionLimitFactor->SetSpinValueType(vtFloat);
  Edit_DetectionLimitFactor->SetFloatDecimals(2);
  Edit_DetectionLimitFactor->SetIncrement(0.5);
  Edit_DetectionLimitFactor->SetMinValue(0);
  Edit_DetectionLimitFactor->SetMaxValue(1000);
  FramePanel->resize(W, 100);
  AdjustToFramePanel();
  EDParam->OnButtonClick = [this](QWidget*) { EDParamButtonClick(); };
  // textChanged also fires on setText, unlike clicked on the check box, so EDParamChange depends
  // on its InSetup test.
  QuarloConnect(EDParam, &QLineEdit::textChanged, this, [this] { EDParamChange(); });
  QuarloConnect(Check_UseDetectionLimitFactor, &QCheckBox::clicked, this, [this] { Check_UseDetectionLimitFactorClick(); });
  QuarloConnect(Edit_DetectionLimitFactor, &TQuarloSpinEdit::UserChanged, this,
          [this] { Edit_DetectionLimitFactorChange(); });
}

TGClass_ReportStatParam* TGFRM_ReportStatParam::Param() const {
  return QuarloDynCast<TGClass_ReportStatParam>(FPropQuarlo);
}

void TGFRM_ReportStatParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportStatParam* p = Param();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  Check_UseDetectionLimitFactor->setChecked(p->UseDetectionLimitFactor());
  Edit_DetectionLimitFactor->SetValue(p->DetectionLimitFactor());
  EDParam->setText(p->GetUIMesParamName());
  // A parameter that allows negative values has no use for the detection limit here, so the three
  // controls are greyed while their stored values stay as they are.
  const bool limits = !p->FldAllowNegative;
  for (QWidget* w : {static_cast<QWidget*>(Check_UseDetectionLimitFactor), static_cast<QWidget*>(Edit_DetectionLimitFactor),
                     static_cast<QWidget*>(LB_Factor)})
    w->setEnabled(limits);
}

void TGFRM_ReportStatParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDParam->setText(QStringLiteral("Arsen   [WAS:ARS]"));
}

void TGFRM_ReportStatParam::EDParamChange() {
  TGClass_ReportStatParam* p = Param();
  if (InSetup() || !p) return;
  // The readable name before the brackets is display text; what gets stored is the last bracketed
  // part, WAS:ARS in "Arsen   [WAS:ARS]".
  p->SetParameterName(ExtractLastBracketed(EDParam->text(), u'[', u']').trimmed());
  // Runs after the name is stored, so the refresh sees the new parameter.
  RefreshClassName();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStatParam::EDParamButtonClick() {
  TGClass_ReportStatParam* p = Param();
  if (!p) return;
  QString text = EDParam->text();
  // Must stay outside any setup guard, or EDParamChange would return early and the choice would be
  // shown but not stored. A cancelled dialog leaves text and object alone.
  if (EditReportParameter(p, text, GetCenterPos())) EDParam->setText(text);
}

void TGFRM_ReportStatParam::Edit_DetectionLimitFactorChange() {
  TGClass_ReportStatParam* p = Param();
  if (InSetup() || !p) return;
  p->SetDetectionLimitFactor(Edit_DetectionLimitFactor->CheckedValue());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStatParam::Check_UseDetectionLimitFactorClick() {
  TGClass_ReportStatParam* p = Param();
  if (InSetup() || !p) return;
  p->SetUseDetectionLimitFactor(Check_UseDetectionLimitFactor->isChecked());
  PropertyChange(PCC_Pictures);
}
