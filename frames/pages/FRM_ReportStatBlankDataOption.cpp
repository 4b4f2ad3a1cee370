/*
 * Edits how a statistics report treats missing values: as zero, as empty or not at all, and
 * whether missing intervals are added. The interval box depends on the surrounding report as well
 * as on the radio buttons, so UpdateIntervalOption works out its state after loading and after
 * each click on a radio button. Handlers store nothing while the page is loading.
 */
#include "frames/pages/FRM_ReportStatBlankDataOption.h"

#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_Report.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_MissingValues = 3967, QX_ShowZero = 3968, QX_ShowEmpty = 3969, QX_DontShow = 3971,
                  QX_AddIntervals = 3972;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

TGFRM_ReportStatBlankDataOption::TGFRM_ReportStatBlankDataOption(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 140);
  const int gw = W - 2 * Margin;
  Group1 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group1"), Margin, 4, gw, 128);
  Group1->setTitle(ResStr(QX_MissingValues));
  RB1 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB1"), 10, 22, gw - 20, 20);
  RB1->setText(ResStr(QX_ShowZero));
  RB2 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB2"), 10, 46, gw - 20, 20);
  RB2->setText(ResStr(QX_ShowEmpty));
  RB3 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB3"), 10, 70, gw - 20, 20);
  RB3->setText(ResStr(QX_DontShow));
  CB1 = FrameControl<TQuarloCheckBox>(Group1, QStringLiteral("CB1"), 10, 98, gw - 20, 20);
  CB1->setText(ResStr(QX_AddIntervals));
  FramePanel->resize(W, 140);
  AdjustToFramePanel();
  for (TQuarloRadioButton* rb : {RB1, RB2, RB3}) QuarloConnect(rb, &QRadioButton::clicked, this, [this] { ShowZeroClick(); });
  QuarloConnect(CB1, &QCheckBox::clicked, this, [this] { CB1Click(); });
}

TGClass_ReportStatBlankDataOption* TGFRM_ReportStatBlankDataOption::Option() const {
  return QuarloDynCast<TGClass_ReportStatBlankDataOption>(FPropQuarlo);
}

// Returns whether the interval box is enabled. If a user picks RB3 while blank data is stored, the
// box is cleared and CB1Click stores repStat_NoBlankData, so going back to RB1 enables the box but
// leaves it unchecked. While loading, the same mismatch only clears the box and the stored value
// stays.
bool TGFRM_ReportStatBlankDataOption::UpdateIntervalOption() {
  TGClass_ReportStatBlankDataOption* o = Option();
  auto* report = o ? QuarloDynCast<TGClass_Report>(o->GetParentClass(TGClass_Report::StaticClass())) : nullptr;
  // Without an option inside a report there is nothing to judge by, so the box keeps its state.
  if (!report) return CB1->isEnabled();
  // Blank intervals need a time classification and a data source with a report description. Each
  // pointer is tested before it is used, so a report lacking either counts as not periodic.
  const bool periodic = report->ReportStat() && report->ReportStat()->TimePeriod() != repStat_none &&
                        report->ReportDataSource() && report->ReportDataSource()->HasMessReportDesc();
  const bool enabled = periodic && !RB3->isChecked();
  const bool checked = enabled && o->BlankStatistikData() == repStat_InsertBlankData;
  CB1->setEnabled(enabled);
  // Only a real difference reaches the handler; otherwise each click on a radio button would also
  // report a change of the box.
  if (CB1->isChecked() != checked) {
    CB1->setChecked(checked);
    CB1Click();  // a change made here counts as the user's; during filling the handler stores nothing
  }
  return enabled;
}

void TGFRM_ReportStatBlankDataOption::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportStatBlankDataOption* o = Option();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  switch (o->ShowZeroCounter()) {
    case repStat_ShowZero: RB1->setChecked(true); break;
    case repStat_DontShow: RB3->setChecked(true); break;
    default: RB2->setChecked(true); break;
  }
  // Sets the stored state first, then lets UpdateIntervalOption correct it. The radio buttons must
  // already be set, because that method reads RB3.
  CB1->setChecked(o->BlankStatistikData() == repStat_InsertBlankData);
  UpdateIntervalOption();
}

void TGFRM_ReportStatBlankDataOption::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RB2->setChecked(true);
}

void TGFRM_ReportStatBlankDataOption::ShowZeroClick() {
  TGClass_ReportStatBlankDataOption* o = Option();
  if (InSetup() || !o) return;
  // Empty is the fallback, matching the default case in SetupEdits.
  o->SetShowZeroCounter(RB1->isChecked() ? repStat_ShowZero : RB3->isChecked() ? repStat_DontShow : repStat_ShowEmpty);
  UpdateIntervalOption();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStatBlankDataOption::CB1Click() {
  TGClass_ReportStatBlankDataOption* o = Option();
  if (InSetup() || !o) return;
  o->SetBlankStatistikData(CB1->isChecked() ? repStat_InsertBlankData : repStat_NoBlankData);
  PropertyChange(PCC_Pictures);
}
