/*
 * Edits a statistics report in three independent choices: the source of its parameters, the time
 * classification and the merging of measuring points. SetupEdits loads them under a TFrameSetup,
 * and the click and change handlers store them and report the change. Two choices control further
 * edits: UpdateAutoParamControls follows the parameter source and UpdateMFrameOption follows the
 * merge choice. Both are called while loading as well as after a click, and both read the radio
 * buttons, so these must be set before the call.
 */
#include "frames/pages/FRM_ReportStat.h"

#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_ParameterSettings = 3858, QX_Manual = 7497, QX_AutoFrom = 3857, QX_DataType = 6420,
                  QX_MesPrograms = 6569, QX_TimeClassification = 3720, QX_Without = 3721, QX_Yearly = 6330,
                  QX_MonthYear = 8350, QX_Monthly = 5966, QX_Combine = 3731, QX_NoSummary = 3732,
                  QX_ObjectPoints = 3733, QX_MFramePoints = 3734, QX_MFrameHint = 3723, QX_DataSource = 3141,
                  QX_DataTypes = 2380;
constexpr int kReportImage = 71, kDatTypeProperty = 7;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 420, Margin = 8;
}  // namespace

// Each group box is the parent of its own radio buttons, so Qt keeps the three choices exclusive
// within a box and independent of one another. Signals are connected only after the whole layout
// stands.
TGFRM_ReportStat::TGFRM_ReportStat(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AllParamsPlaceHolder = AllParametersPlaceHolder();
  FramePanel = MakeFramePanel(W, 400);
  const int gw = W - 2 * Margin, bw = gw - 20;

  Group3 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group3"), Margin, 4, gw, 134);
  Group3->setTitle(ResStr(QX_ParameterSettings));
  RB6 = FrameControl<TQuarloRadioButton>(Group3, QStringLiteral("RB6"), 10, 22, bw, 20);
  RB6->setText(ResStr(QX_Manual));
  RB7_Auto = FrameControl<TQuarloRadioButton>(Group3, QStringLiteral("RB7_Auto"), 10, 44, bw, 20);
  RB7_Auto->setText(ResStrColon(QX_AutoFrom));
  LB3 = FrameLabel(Group3, QStringLiteral("LB3"), ResStrColon(QX_DataType), 30, 74);
  LB2 = FrameLabel(Group3, QStringLiteral("LB2"), ResStrColon(QX_MesPrograms), 30, 104);
  // The edits start 8 right of the longer label, but not before 170. A label 150 wide at x 30
  // gives ex = 188; the group is 404 wide, so the data type edit runs from 208 for 186 and the
  // program box from 188 for 206, both ending at 394.
  const int ex = qMax(170, qMax(LB3->x() + LB3->width(), LB2->x() + LB2->width()) + 8);
  Leg1 = FrameControl<TQuarloImage>(Group3, QStringLiteral("Leg1"), ex, 73, 16, 16);
  Edit_DatType = FrameControl<TQuarloButtonEdit>(Group3, QStringLiteral("Edit_DatType"), ex + 20, 70, gw - ex - 30, 22);
  Edit_DatType->SetButtonGlyph(btglyph_3Dots);
  Cbx_Messprogramm = FrameControl<TQuarloCBDropDown>(Group3, QStringLiteral("Cbx_Messprogramm"), ex, 100, gw - ex - 10, 22);

  Group1 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group1"), Margin, 144, gw, 118);
  Group1->setTitle(ResStr(QX_TimeClassification));
  RB1 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB1"), 10, 22, bw, 20);
  RB1->setText(ResStr(QX_Without));
  RB3 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB3"), 10, 44, bw, 20);
  RB3->setText(ResStr(QX_Yearly));
  rbt_MonthYear = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("rbt_MonthYear"), 10, 66, bw, 20);
  rbt_MonthYear->setText(ResStr(QX_MonthYear));
  RB2 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB2"), 10, 88, bw, 20);
  RB2->setText(ResStr(QX_Monthly));

  Group2 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group2"), Margin, 268, gw, 108);
  Group2->setTitle(ResStr(QX_Combine));
  RB4 = FrameControl<TQuarloRadioButton>(Group2, QStringLiteral("RB4"), 10, 22, bw, 20);
  RB4->setText(ResStr(QX_NoSummary));
  RB5 = FrameControl<TQuarloRadioButton>(Group2, QStringLiteral("RB5"), 10, 44, bw, 20);
  RB5->setText(ResStr(QX_ObjectPoints));
  // The caption sits in LB1 so that it can wrap, which a QCheckBox cannot do; that is why tooltip,
  // enabling and clicks are handled for both controls.
  CB1 = FrameControl<TQuarloCheckBox>(Group2, QStringLiteral("CB1"), 30, 70, 20, 20);
  LB1 = FrameLabel(Group2, QStringLiteral("LB1"), ResStr(QX_MFramePoints), 52, 68);
  LB1->setWordWrap(true);
  LB1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LB1->setGeometry(52, 72, gw - 62, 32);
  // The casts give the braced list one element type, without which the loop does not compile.
  for (QWidget* w : {static_cast<QWidget*>(CB1), static_cast<QWidget*>(LB1)}) w->setToolTip(ResStr(QX_MFrameHint));
  // The last group ends at 268 + 108 = 376, so the panel shrinks from its first height of 400 to
  // leave a margin of 6.
  FramePanel->resize(W, 382);
  AdjustToFramePanel();

  for (TQuarloRadioButton* rb : {RB6, RB7_Auto}) QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBSourceClick(); });
  for (TQuarloRadioButton* rb : {RB1, RB2, RB3, rbt_MonthYear})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBTimePeriodClick(); });
  for (TQuarloRadioButton* rb : {RB4, RB5}) QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBMergeClick(); });
  QuarloConnect(CB1, &QCheckBox::clicked, this, [this] { CB1Click(); });
  ToggleOnLabelClick(LB1, CB1);
  Edit_DatType->OnButtonClick = [this](QWidget*) { Edit_DatTypeButtonClick(); };
  QuarloConnect(Edit_DatType, &QLineEdit::textChanged, this, [this] { Edit_DatTypeChange(); });
  QuarloConnect(Cbx_Messprogramm, &QComboBox::currentTextChanged, this, [this] { Cbx_MessprogrammChange(); });
}

TGClass_ReportStat* TGFRM_ReportStat::Stat() const { return QuarloDynCast<TGClass_ReportStat>(FPropQuarlo); }

void TGFRM_ReportStat::UpdateAutoParamControls() {
  // Taken from the button, while the list below is filled from the model. In manual mode the
  // method stops after disabling the edits, so the stored data type and program survive and show
  // again when automatic is chosen.
  const bool automatic = RB7_Auto->isChecked();
  Cbx_Messprogramm->setEnabled(automatic);
  Edit_DatType->setEnabled(automatic);
  TGClass_ReportStat* s = Stat();
  if (!automatic || !s) return;
  // RBSourceClick and Edit_DatTypeChange call this outside loading, so the refill needs its own
  // guard to keep Cbx_MessprogrammChange from storing an entry.
  const TFrameSetup setup(FInSetup);
  FillMesProgramList(Cbx_Messprogramm, s->DatType(), s->ParameterSource());
}

void TGFRM_ReportStat::UpdateMFrameOption() {
  TGClass_ReportStat* s = Stat();
  if (!s) return;
  // Offered where it takes effect: the report merges the objects of its multi-object frame
  // by their measuring points.
  const bool offered = RB5->isChecked() && s->InMultiObjectFrame();
  CB1->setEnabled(offered);
  LB1->setEnabled(offered);
  if (offered) return;
  // Remembered before the box is cleared, because setChecked does not emit clicked and the state
  // would be lost. If the user goes from RB5 to RB4 with the box checked, CB1Click runs from here
  // and reports one change, then RBMergeClick reports its own; with the box unchecked only the
  // second report is sent.
  const bool wasChecked = CB1->isChecked();
  CB1->setChecked(false);
  // An option that is not offered is off in the model at once, while the frame fills too (a
  // statistic copied out of a multi-object frame loses it when its frame is first shown);
  // the user's choice that withdraws a checked box reports it as the box's click.
  s->SetMergeAllMFrameObjects(false);
  if (!InSetup() && wasChecked) CB1Click();
}

void TGFRM_ReportStat::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportStat* s = Stat();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  SetupTableListEntry(s->DatType(), kReportImage, Edit_DatType, Leg1, kDatTypeProperty, {});
  (s->ParameterSourceType() == pms_Auto ? RB7_Auto : RB6)->setChecked(true);
  // Depends on the source button set just above, since it reads RB7_Auto.
  UpdateAutoParamControls();
  switch (s->TimePeriod()) {
    case repStat_monthly: RB2->setChecked(true); break;
    case repStat_annually: RB3->setChecked(true); break;
    case repStat_MonthYear: rbt_MonthYear->setChecked(true); break;
    // A period without its own case shows as no classification, the same fallback
    // RBTimePeriodClick uses when storing.
    default: RB1->setChecked(true); break;
  }
  (s->MergeMethod() == repStat_MergeINVsOfLocation ? RB5 : RB4)->setChecked(true);
  // The stored state goes in first; UpdateMFrameOption then clears it where the option is not
  // offered. In the other order a withdrawn option would show as checked again.
  CB1->setChecked(s->MergeAllMFrameObjects());
  UpdateMFrameOption();
}

void TGFRM_ReportStat::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Picks one button in each group without needing a statistic. With RB6 checked,
  // UpdateAutoParamControls disables the data type and program edits.
  RB3->setChecked(true);
  RB4->setChecked(true);
  RB6->setChecked(true);
  UpdateAutoParamControls();
}

void TGFRM_ReportStat::CB1Click() {
  TGClass_ReportStat* s = Stat();
  if (InSetup() || !s) return;
  s->SetMergeAllMFrameObjects(CB1->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStat::RBSourceClick() {
  TGClass_ReportStat* s = Stat();
  if (InSetup() || !s) return;
  s->SetParameterSourceType(RB6->isChecked() ? pms_Manuell : pms_Auto);
  UpdateAutoParamControls();
  // Comes after SetParameterSourceType so that the tree refresh finds the new source.
  s->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStat::RBTimePeriodClick() {
  TGClass_ReportStat* s = Stat();
  if (InSetup() || !s) return;
  // The buttons are exclusive, so the order of the tests does not matter; RB1 is not tested
  // because it is what remains.
  s->SetTimePeriod(RB2->isChecked()             ? repStat_monthly
                   : RB3->isChecked()           ? repStat_annually
                   : rbt_MonthYear->isChecked() ? repStat_MonthYear
                                                : repStat_none);
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStat::RBMergeClick() {
  TGClass_ReportStat* s = Stat();
  if (InSetup() || !s) return;
  s->SetMergeMethod(RB5->isChecked() ? repStat_MergeINVsOfLocation : repStat_NoMerge);
  // Also withdraws the multi-object option when the user leaves RB5, so the option cannot stay
  // stored without the merge it depends on.
  UpdateMFrameOption();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStat::Edit_DatTypeButtonClick() {
  TGClass_ReportStat* s = Stat();
  if (InSetup() || !s) return;
  QString entry = s->DatType();
  if (!ExecuteSelectTableDialog(s, kDatTypeProperty, kReportImage, {}, ResStr(QX_DataSource), ResStr(QX_DataTypes),
                                entry, GetCenterPos()))
    return;
  // Changes the edit only; its textChanged signal then runs Edit_DatTypeChange, which stores the
  // data type and rebuilds the program list.
  SetTableListEntry(entry, Edit_DatType, Leg1);
}

void TGFRM_ReportStat::Edit_DatTypeChange() {
  TGClass_ReportStat* s = Stat();
  if (InSetup() || !s) return;
  // Stores the bracketed key, not the whole text. UpdateAutoParamControls fills the program list
  // from this stored value, so it has to be set first.
  s->SetDatType(ExtractLastBracketed(Edit_DatType->text(), u'[', u']'));
  {
    // Without the guard, clear() would emit currentTextChanged and the program stored for the
    // report would be overwritten. Clearing is needed because a data type the system lacks would
    // leave the old list standing.
    const TFrameSetup setup(FInSetup);
    Cbx_Messprogramm->clear();
  }
  UpdateAutoParamControls();
  s->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportStat::Cbx_MessprogrammChange() {
  TGClass_ReportStat* s = Stat();
  if (InSetup() || !s) return;
  s->SetParameterSource(ChosenMesProgram(Cbx_Messprogramm->currentText()));
  PropertyChange(PCC_Pictures);
}
