#include "frames/pages/frm_qvc_timelinestartrelative.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_LastPeriod = 3572;
constexpr quint16 kUnits[] = {3401, 3389, 3390, 3391, 3392};  // minutes, hours, days, months, years
constexpr int kMonthsItem = 3;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 360, Margin = 8;
}  // namespace

TGFRM_QVC_TimeLineStartRelative::TGFRM_QVC_TimeLineStartRelative(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 62);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_LastPeriod), Margin, 8);
  EDStartRel = QVCSpinEdit(FramePanel, QStringLiteral("EDStartRel"), Margin, 30, 80, 1, 65000, 1, 5);
  DRStartRel = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("DRStartRel"), Margin + 90, 30, 150, 22);
  for (quint16 u : kUnits) DRStartRel->addItem(ResStr(u));
  AdjustToFramePanel();
  QuarloConnect(EDStartRel, &TQuarloSpinEdit::UserChanged, this, [this] { EDStartRelChange(); });
  QuarloConnect(DRStartRel, &QComboBox::activated, this, [this] { DRStartRelChange(); });
}

TGClass_QVC_TimeLineStartRelative* TGFRM_QVC_TimeLineStartRelative::Config() const {
  return QuarloDynCast<TGClass_QVC_TimeLineStartRelative>(FPropQuarlo);
}

void TGFRM_QVC_TimeLineStartRelative::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_TimeLineStartRelative* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  EDStartRel->SetValue(c->StartRelative());
  const int item = int(c->GetStartRelativeType());
  // A unit the list does not offer shows as months.
  DRStartRel->setCurrentIndex(item >= 0 && item < DRStartRel->count() ? item : kMonthsItem);
}

void TGFRM_QVC_TimeLineStartRelative::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDStartRel->SetValue(5);
  DRStartRel->setCurrentIndex(kMonthsItem);
}

void TGFRM_QVC_TimeLineStartRelative::EDStartRelChange() {
  TGClass_QVC_TimeLineStartRelative* c = Config();
  if (InSetup() || !c) return;
  c->SetStartRelative(StoredSpinValue<quint8>(EDStartRel));
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_TimeLineStartRelative::DRStartRelChange() {
  TGClass_QVC_TimeLineStartRelative* c = Config();
  if (InSetup() || !c) return;
  static constexpr TTimeRange kStored[] = {tiaxrt_minutes, tiaxrt_hours, tiaxrt_days, tiaxrt_months, tiaxrt_years};
  const int i = DRStartRel->currentIndex();
  c->SetStartRelativeType(i >= 0 && i < 5 ? kStored[i] : tiaxrt_months);
  PropertyChange(PCC_Pictures);
}
