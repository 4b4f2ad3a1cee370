/*
 * Shows an annual statistics object in a property frame and asks for a pair of dates in a small
 * modal popup. SetupEdits copies the object's values into the controls. User actions go the other
 * way, through handlers that fetch the object with YearStat(), write the value and report it with
 * PropertyChange. The handlers return at once while InSetup() holds or when there is no such
 * object, so filling the controls does not write back. The formula and the two dates are read-only
 * edits: their editors work on local values, which are stored only after OK.
 */
#include "frames/pages/FRM_ReportYearStat.h"

#include <memory>

#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloModalRun.h"

namespace {
// Text ids for ResStr and ResStrColon: the captions come from the string resources, so their
// widths are not known here.
constexpr quint16 QX_Parameter = 3050, QX_Period = 3420, QX_Automatic = 1954, QX_UserDefined = 1280, QX_From = 1149,
                  QX_To = 1150, QX_StartMonth = 3497, QX_YearLabel = 3508, QX_FromStartMonth = 3509,
                  QX_FromJanuary = 3510, QX_StartBeforeEnd = 3375, QX_InputControl = 1635;
// The one change code that this frame hands to PropertyChange.
constexpr quint16 PCC_Pictures = 203;
constexpr int kFormulaProperty = 1;
constexpr int W = 400, Margin = 8;

// For display only: the handlers take the dates from the object and never parse this text back.
QString DateText(TDateTime Value) { return FormatDateTime(FormatSettings().ShortDateFormat, Value); }
}  // namespace

// --- annual statistics -------------------------------------------------------------------------

TGFRM_ReportYearStat::TGFRM_ReportYearStat(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 226);
  const int gw = W - 2 * Margin;
  LBFormula = FrameLabel(FramePanel, QStringLiteral("LBFormula"), ResStrColon(QX_Parameter), Margin, 12);
  // The edit starts 8 pixels after the caption, however long its text is, and takes the rest of
  // the row. A caption ending at x = 100 gives fx = 108 and a width of 400 - 108 - 8 = 284.
  const int fx = LBFormula->x() + LBFormula->width() + 8;
  EDFormula = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDFormula"), fx, 8, W - fx - Margin, 22);
  EDFormula->SetButtonGlyph(btglyph_3Dots);
  GBRange = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBRange"), Margin, 38, gw, 182);
  GBRange->setTitle(ResStr(QX_Period));
  RBRangeAuto = FrameControl<TQuarloRadioButton>(GBRange, QStringLiteral("RBRangeAuto"), 10, 22, 150, 20);
  RBRangeAuto->setText(ResStr(QX_Automatic));
  RBRangeUser = FrameControl<TQuarloRadioButton>(GBRange, QStringLiteral("RBRangeUser"), 170, 22, 180, 20);
  RBRangeUser->setText(ResStr(QX_UserDefined));
  LBVon = FrameLabel(GBRange, QStringLiteral("LBVon"), ResStrColon(QX_From), 28, 52);
  EDVon = FrameControl<TQuarloEdit>(GBRange, QStringLiteral("EDVon"), 80, 48, 100, 22);
  LBBis = FrameLabel(GBRange, QStringLiteral("LBBis"), ResStrColon(QX_To), 192, 52);
  EDBis = FrameControl<TQuarloEdit>(GBRange, QStringLiteral("EDBis"), 240, 48, 100, 22);
  BV1 = FrameControl<TQuarloBevel>(GBRange, QStringLiteral("BV1"), 10, 80, gw - 20, 2);
  LBStart = FrameLabel(GBRange, QStringLiteral("LBStart"), ResStrColon(QX_StartMonth), 10, 94);
  EDStart = FrameControl<TQuarloSpinEdit>(GBRange, QStringLiteral("EDStart"), LBStart->x() + LBStart->width() + 8, 90,
                                          60, 22);
  EDStart->SetMinValue(1);
  EDStart->SetMaxValue(12);
  EDStart->SetIncrement(1);
  // The year label buttons need a parent of their own. Qt makes radio buttons with the same parent
  // exclusive, so placed directly in GBRange they would uncheck the choice between automatic and
  // user-defined period.
  PNYearCaption = FrameControl<TQuarloPanel>(GBRange, QStringLiteral("PNYearCaption"), 4, 118, gw - 8, 60);
  LBYearCapt = FrameLabel(PNYearCaption, QStringLiteral("LBYearCapt"), ResStrColon(QX_YearLabel), 6, 4);
  RBStartMonth = FrameControl<TQuarloRadioButton>(PNYearCaption, QStringLiteral("RBStartMonth"), 24, 20, gw - 40, 18);
  RBStartMonth->setText(ResStr(QX_FromStartMonth));
  RBStartJan = FrameControl<TQuarloRadioButton>(PNYearCaption, QStringLiteral("RBStartJan"), 24, 40, gw - 40, 18);
  RBStartJan->setText(ResStr(QX_FromJanuary));
  AdjustToFramePanel();
  // Clicking or tabbing into the formula or a date opens its editor; the focus coming back from
  // the closed editor (or another window) opens none, so it does not open itself again.
  new TEnterOpensEditor(EDFormula, [this] { EDFormulaButtonClick(); });
  new TEnterOpensEditor(EDVon, [this] { EditUserRange(0); });
  new TEnterOpensEditor(EDBis, [this] { EditUserRange(1); });
  for (TQuarloCustomEdit* e : {static_cast<TQuarloCustomEdit*>(EDFormula), static_cast<TQuarloCustomEdit*>(EDVon),
                               static_cast<TQuarloCustomEdit*>(EDBis)})
    e->setReadOnly(true);
  EDFormula->OnButtonClick = [this](QWidget*) { EDFormulaButtonClick(); };
  // Both buttons of a pair share one handler, which reads the checked state itself. Qt emits
  // clicked for user actions and not for setChecked, so filling the frame does not get here.
  QuarloConnect(RBRangeAuto, &QRadioButton::clicked, this, [this] { RBRangeClick(); });
  QuarloConnect(RBRangeUser, &QRadioButton::clicked, this, [this] { RBRangeClick(); });
  QuarloConnect(EDStart, &TQuarloSpinEdit::UserChanged, this, [this] { EDStartChange(); });
  QuarloConnect(RBStartMonth, &QRadioButton::clicked, this, [this] { RBStartMonthClick(); });
  QuarloConnect(RBStartJan, &QRadioButton::clicked, this, [this] { RBStartMonthClick(); });
}

// Null when the frame's property is not an annual statistics object; callers test for that before
// they use it.
TGClass_ReportYearStat* TGFRM_ReportYearStat::YearStat() const {
  return QuarloDynCast<TGClass_ReportYearStat>(FPropQuarlo);
}

// Takes the states from the object and not from the buttons, so it has to run after the setters.
// Without an object everything it handles is disabled.
void TGFRM_ReportYearStat::UpdateRangeControls() {
  TGClass_ReportYearStat* y = YearStat();
  const bool user = y && y->UserRange();
  for (QWidget* w : {static_cast<QWidget*>(LBVon), static_cast<QWidget*>(LBBis), static_cast<QWidget*>(EDVon),
                     static_cast<QWidget*>(EDBis)})
    w->setEnabled(user);
  // A year that starts in January is labelled the same by both choices, so month 1 disables them;
  // month 11, for example, enables them.
  const bool label = y && y->StartMonth() > 1;
  for (QWidget* w : {static_cast<QWidget*>(LBYearCapt), static_cast<QWidget*>(RBStartMonth),
                     static_cast<QWidget*>(RBStartJan)})
    w->setEnabled(label);
}

// Does not test for an object: call it only where YearStat() is known to be non-null.
void TGFRM_ReportYearStat::ShowRange() {
  TGClass_ReportYearStat* y = YearStat();
  EDVon->setText(DateText(y->UserRangeStart()));
  EDBis->setText(DateText(y->UserRangeEnd()));
}

void TGFRM_ReportYearStat::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportYearStat* y = YearStat();
  if (!y) return;
  // Holds the setup state to the end of the method, so that a handler triggered by a value set
  // below returns without storing anything.
  const TFrameSetup setup(FInSetup);
  EDFormula->setText(y->Formula());
  (y->UserRange() ? RBRangeUser : RBRangeAuto)->setChecked(true);
  ShowRange();
  EDStart->SetValue(y->StartMonth());
  (y->YearCaptionJan() ? RBStartJan : RBStartMonth)->setChecked(true);
  UpdateRangeControls();
}

void TGFRM_ReportYearStat::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The values below are fixed samples, neither read from the report object nor written to it. The
  // date fields are disabled to match the sample's automatic period.
  const TFrameSetup setup(FInSetup);
  EDFormula->setText(QStringLiteral("$WAS:WASNN$"));
  RBRangeAuto->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(LBVon), static_cast<QWidget*>(LBBis), static_cast<QWidget*>(EDVon),
                     static_cast<QWidget*>(EDBis)})
    w->setEnabled(false);
  EDStart->SetValue(11);
  RBStartMonth->setChecked(true);
}

void TGFRM_ReportYearStat::EDFormulaButtonClick() {
  TGClass_ReportYearStat* y = YearStat();
  if (InSetup() || !y) return;
  // A local copy for the macro editor; SetFormula is called only if the editor returns true.
  QString formula = y->Formula();
  if (EditMakroFormula(y, kFormulaProperty, ResStrColon(QX_Parameter) + u' ' + y->GetUserClassName(), tedmt_formel,
                       formula, GetCenterPos())) {
    const TFrameSetup setup(FInSetup);
    EDFormula->setText(formula);
    // Stores the edit's text rather than the local string, so the object holds exactly what the
    // frame shows.
    y->SetFormula(EDFormula->text());
    PropertyChange(PCC_Pictures);
  }
  // Runs after OK and after cancel. With the focus out of the edit, the next click enters it
  // afresh and opens the editor again.
  SetFocusToTreeView();
}

// Field only decides which date has the focus first; both dates can be changed and both are
// stored.
void TGFRM_ReportYearStat::EditUserRange(int Field) {
  TGClass_ReportYearStat* y = YearStat();
  if (InSetup() || !y) return;
  TDateTime from = y->UserRangeStart(), to = y->UserRangeEnd();
  // The popup is a window of its own and needs screen coordinates. It opens just below the
  // user-defined button: from its place at (170, 22) with height 20, the point is (185, 47) within
  // GBRange.
  const QPoint pos = GBRange->mapToGlobal(QPoint(RBRangeUser->x() + 15, RBRangeUser->y() + RBRangeUser->height() + 5));
  if (ExecuteDateRangeDialog(from, to, quint8(Field), pos)) {
    const TFrameSetup setup(FInSetup);
    y->SetUserRangeStart(from);
    y->SetUserRangeEnd(to);
    ShowRange();
    PropertyChange(PCC_Pictures);
  }
  SetFocusToTreeView();
}

void TGFRM_ReportYearStat::RBRangeClick() {
  TGClass_ReportYearStat* y = YearStat();
  if (InSetup() || !y) return;
  // Writes the flag alone. The two dates are left as they are, so they can be shown again when the
  // user returns to the user-defined period.
  y->SetUserRange(RBRangeUser->isChecked());
  UpdateRangeControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportYearStat::EDStartChange() {
  TGClass_ReportYearStat* y = YearStat();
  if (InSetup() || !y) return;
  // The spin edit is set up for 1 to 12, which fits the byte stored here.
  y->SetStartMonth(RoundScaled<quint8>(EDStart->CheckedValue(), 1));
  // The label choice depends on the month just stored: going from 1 to 2 enables it, going back to
  // 1 disables it.
  UpdateRangeControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportYearStat::RBStartMonthClick() {
  TGClass_ReportYearStat* y = YearStat();
  if (InSetup() || !y) return;
  y->SetYearCaptionJan(RBStartJan->isChecked());
  PropertyChange(PCC_Pictures);
}

// --- date range --------------------------------------------------------------------------------

TFRMDLG_DateRange::TFRMDLG_DateRange(QWidget* AOwner) : TQuarloPopupValueDlg(AOwner, 200, 104) {
  LBVon = FrameLabel(BorderPanel, QStringLiteral("LBVon"), ResStrColon(QX_From), Margin, 12);
  LBBis = FrameLabel(BorderPanel, QStringLiteral("LBBis"), ResStrColon(QX_To), Margin, 40);
  // Both date edits share one left edge, to the right of the wider label.
  const int x = qMax(LBVon->x() + LBVon->width(), LBBis->x() + LBBis->width()) + 8;
  DateEditVon = FrameControl<TQuarloDateEdit>(BorderPanel, QStringLiteral("DateEditVon"), x, 8, 110, 22);
  DateEditBis = FrameControl<TQuarloDateEdit>(BorderPanel, QStringLiteral("DateEditBis"), x, 36, 110, 22);
  // Long captions widen the popup beyond its 200 pixels: with the wider label ending at 90, x is
  // 98 and the width becomes 98 + 110 + 8 = 216.
  resize(qMax(width(), x + 110 + Margin), height());
}

// Any value other than 1 selects the from date.
void TFRMDLG_DateRange::FormActivate() { (DefField == 1 ? DateEditBis : DateEditVon)->setFocus(); }

void TFRMDLG_DateRange::BtOKClick() {
  for (TQuarloDateEdit* e : {DateEditVon, DateEditBis}) {
    e->CheckRemoveErrorIcon();
    // Returning before the base class call leaves the dialog open at the first date that is marked
    // as wrong or is not above zero.
    if (e->HasErrorMark() || e->QuarloDate() <= 0) return;
  }
  // Equal dates are refused as well: 1 May to 1 May brings the warning, 1 May to 2 May passes.
  if (DateEditBis->QuarloDate() <= DateEditVon->QuarloDate()) {
    ShowMessageRes(QX_StartBeforeEnd, QX_InputControl, mtWarning);
    return;
  }
  TQuarloPopupValueDlg::BtOKClick();
}

// From and To stay untouched unless the dialog ends with OK. The dialog has no parent; the
// unique_ptr frees it on either return.
bool ExecuteDateRangeDialog(TDateTime& From, TDateTime& To, quint8 DefField, QPoint Pos) {
  auto dlg = std::make_unique<TFRMDLG_DateRange>(nullptr);
  dlg->PlaceAt(Pos);
  dlg->DateEditVon->SetQuarloDate(From);
  dlg->DateEditBis->SetQuarloDate(To);
  // Must be set before FormActivate, which reads it to place the focus.
  dlg->DefField = DefField;
  dlg->FormActivate();
  if (RunQuarloModal(*dlg) != mrOk) return false;
  From = dlg->DateEditVon->QuarloDate();
  To = dlg->DateEditBis->QuarloDate();
  return true;
}
