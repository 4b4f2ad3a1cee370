/*
 * Edits the single measurement parameter of a report line through one button edit. Typing and
 * choosing in the editor both end in EDParamChange, which is where the parameter name is stored
 * and the parent line's tree node refreshed.
 */
#include "frames/pages/FRM_ReportLaborLineParam.h"

#include "base/Quarlo.Text.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

TGFRM_ReportLaborLineParam::TGFRM_ReportLaborLineParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 38);
  EDParam = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDParam"), Margin, 8, W - 2 * Margin, 22);
  EDParam->SetButtonGlyph(btglyph_3Dots);
  AdjustToFramePanel();
  EDParam->OnButtonClick = [this](QWidget*) { EDParamButtonClick(); };
  QuarloConnect(EDParam, &QLineEdit::textChanged, this, [this] { EDParamChange(); });
}

TGClass_ReportLaborLineParam* TGFRM_ReportLaborLineParam::Param() const {
  return QuarloDynCast<TGClass_ReportLaborLineParam>(FPropQuarlo);
}

void TGFRM_ReportLaborLineParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportLaborLineParam* p = Param();
  if (!p) return;
  // Keeps setText from running EDParamChange, which would store the name just read and report a
  // change.
  const TFrameSetup setup(FInSetup);
  EDParam->setText(p->GetUIMesParamName());
}

void TGFRM_ReportLaborLineParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Sample text in the form EDParamChange takes apart: a readable name, then the key in square
  // brackets.
  EDParam->setText(QStringLiteral("Arsen   [WAS:ARS]"));
}

void TGFRM_ReportLaborLineParam::EDParamChange() {
  TGClass_ReportLaborLineParam* p = Param();
  if (InSetup() || !p) return;
  // From "Arsen   [WAS:ARS]" the model gets "WAS:ARS"; the readable part is not stored.
  p->SetParameterName(ExtractLastBracketed(EDParam->text(), u'[', u']').trimmed());
  if (TG_Quarlo* line = p->GetParentClass(TGClass_ReportLaborLine::StaticClass())) line->TreeViewUI_RefreshNodeName();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportLaborLineParam::EDParamButtonClick() {
  TGClass_ReportLaborLineParam* p = Param();
  if (InSetup() || !p) return;
  QString text = EDParam->text();
  // The editor works on a copy of the text. On success setText emits textChanged and so stores the
  // choice; an unchanged text emits nothing and leaves the model alone.
  if (EditReportParameter(p, text, GetCenterPos())) EDParam->setText(text);
}
