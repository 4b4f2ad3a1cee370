/*
 * The page for a laboratory report's multiple analyses: a check box that switches them on and a
 * count. SetupEdits shows the object's values under the setup guard, and each handler stores its
 * own control's value and reports the change.
 */
#include "frames/pages/FRM_ReportLabor.h"

#include "base/Quarlo.ScaledRound.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_MultiAnalyses = 4068, QX_AnalysesCount = 4069;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

TGFRM_ReportLabor::TGFRM_ReportLabor(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 84);
  const int gw = W - 2 * Margin;
  GB1 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GB1"), Margin, 4, gw, 76);
  CBMulti = FrameControl<TQuarloCheckBox>(GB1, QStringLiteral("CBMulti"), 10, 12, gw - 20, 20);
  CBMulti->setText(ResStr(QX_MultiAnalyses));
  LBCount = FrameLabel(GB1, QStringLiteral("LBCount"), ResStrColon(QX_AnalysesCount), 30, 46);
  // The edit starts at 180 or, with a longer caption, 8 pixels behind the label.
  EDCount = FrameControl<TQuarloSpinEdit>(GB1, QStringLiteral("EDCount"), qMax(180, LBCount->x() + LBCount->width() + 8),
                                          42, 80, 22);
  EDCount->SetMinValue(1);
  // The upper limit of 1000 keeps the count well inside the quint16 it is stored in.
  EDCount->SetMaxValue(1000);
  EDCount->SetIncrement(1);
  AdjustToFramePanel();
  QuarloConnect(CBMulti, &QCheckBox::clicked, this, [this] { CBMultiClick(); });
  QuarloConnect(EDCount, &TQuarloSpinEdit::UserChanged, this, [this] { EDCountChange(); });
}

// SetupEdits and both handlers get the object here and do nothing when the result is null.
TGClass_ReportLabor* TGFRM_ReportLabor::Labor() const { return QuarloDynCast<TGClass_ReportLabor>(FPropQuarlo); }

void TGFRM_ReportLabor::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportLabor* l = Labor();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  CBMulti->setChecked(l->ShowMultiAnalyses());
  EDCount->SetValue(l->MultiAnalysesCount());
}

// Shows a sample count of 1; the guard keeps EDCountChange from storing it.
void TGFRM_ReportLabor::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDCount->SetValue(1);
}

// Stores the switch alone. The count keeps its value when the box is cleared and applies again
// when it is ticked.
void TGFRM_ReportLabor::CBMultiClick() {
  TGClass_ReportLabor* l = Labor();
  if (InSetup() || !l) return;
  l->SetShowMultiAnalyses(CBMulti->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportLabor::EDCountChange() {
  TGClass_ReportLabor* l = Labor();
  if (InSetup() || !l) return;
  // At least one analysis is stored, since the edit's minimum is 1.
  l->SetMultiAnalysesCount(RoundScaled<quint16>(EDCount->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}
