/*
 * Edits a grain-size measurement through four frames: its general data and kind of analysis, the
 * curve type, the chart setup and the additional values. They work alike: SetupEdits copies the
 * object into the controls under a TFrameSetup guard, and a handler writes a user's change back
 * and reports it with PropertyChange. The guard matters because several signals used here also
 * fire when code sets a control. The chart setup contains the curve frame, passes it the curve and
 * refreshes it along with itself. Lists filled from the configuration can end in one extra entry
 * for a stored name the configuration lacks.
 */
#include "frames/elements/FRM_GrainFrames.h"

#include <QDateTimeEdit>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_GrainAnalysisFrames.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "measurements/grainsize/TG_GrainMain.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DateTime.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Analysis = 5325, QX_SieveAnalysis = 5794, QX_HydrometerAnalysis = 5795, QX_Combined = 5796,
                  QX_Presieve = 5695, QX_CheckID = 5319, QX_Sampling = 5321, QX_Fractions = 5320,
                  QX_AnalyseSoil = 5378, QX_SoilType = 1822, QX_CarriedOutBy = 5322, QX_CarriedOutOn = 5323,
                  QX_SamplingDate = 5324, QX_Remark = 1825, QX_FineFraction = 5799, QX_Koehn = 5369,
                  QX_Note = 3189, QX_HydrometerLost = 5328, QX_SieveLost = 5368, QX_KoehnLost = 5380,
                  QX_Recalculate = 5447, QX_NoRule = 5345, QX_Rules = 5335, QX_Beyer = 8366, QX_Loose = 8363,
                  QX_Medium = 8364, QX_Dense = 8365, QX_AreaCurves = 5363, QX_CurveType = 1205, QX_Accuracy = 5388,
                  QX_Linear = 1221, QX_Spline = 1228, QX_Bezier = 5375, QX_CurveQuality = 1230, QX_W113 = 9217,
                  QX_Fg = 5679, QX_Dg = 5678, QX_Ds = 5681, QX_GrainGroup = 5680, QX_DIN18196 = 9245,
                  QX_LiquidLimit = 5347, QX_PlasticLimit = 5346;
constexpr quint16 PCC_Redraw = 202;
constexpr int W = 440, LabelX = 8, EditX = 170, RowH = 26;

// The grain groups and the lower bounds the grain-group rule compares Ds with.
struct TGrainGroup {
  // Shown in the list and stored as the grain group. The decimal comma is part of the text and
  // doesn't follow the user's number format.
  const char* Text;
  // Exclusive: the group applies to a Ds above this value, not equal to it.
  double LowerBound;
};
// Must stay in ascending order, because GrainGroupRule searches from the end and takes the first
// bound below Ds.
constexpr TGrainGroup kGrainGroups[] = {{"0,4 - 0,8", 0.4},  {"0,71 - 1,25", 0.71}, {"1,0 - 2,0", 1.0},
                                        {"2,0 - 3,15", 2.0}, {"3,15 - 5,6", 3.15},  {"5,6 - 8", 5.6},
                                        {"8,0 - 16,0", 8.0}, {"16,0 - 31,5", 16.0}};

// A date picker whose stored 0 shows empty: the 0 date is its minimum with a blank special text.
QDateTimeEdit* DatePicker(QWidget* Parent, const QString& Name, int X, int Y) {
  auto* d = FrameControl<QDateTimeEdit>(Parent, Name, X, Y, 160, 22);
  d->setMinimumDateTime(DateTimeToQDateTime(0));
  d->setSpecialValueText(QStringLiteral(" "));
  d->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
  return d;
}

// The counterpart of PickedDate. NaN and infinity are treated like the stored 0 and show as empty.
void ShowDate(QDateTimeEdit* Picker, TDateTime Value) {
  const bool empty = Value == 0 || !std::isfinite(Value);
  Picker->setDateTime(empty ? Picker->minimumDateTime() : DateTimeToQDateTime(Value));
  // An empty picker opens no calendar.
  Picker->setCalendarPopup(!empty);
}

// The minimum is the sign for no date and becomes 0 again, so an empty picker survives being shown
// and read back unchanged.
TDateTime PickedDate(const QDateTimeEdit* Picker) {
  return Picker->dateTime() == Picker->minimumDateTime() ? 0 : QDateTimeToDateTime(Picker->dateTime());
}

// The refusing button is the default. Callers compare with the result of the button they passed as
// Yes: mrOk for mbOK, mrYes for mbYes.
int Ask(quint16 Text, quint16 Caption, TMsgDlgBtn Yes, TMsgDlgBtn No) {
  return AskMessageRes(Text, Caption, MsgDlgButtons({Yes, No}), No, mtConfirmation);
}

// The list index of a stored configuration name; a name the configuration lacks becomes an
// extra, selected last entry (added once).
template <class TItem>
int StoredNameIndex(TQuarloCBDropDownList* List, TG_Quarlo* Items, const QString& Name) {
  // An empty stored name selects nothing and adds no entry.
  if (Name.isEmpty()) return -1;
  int index = 0;
  for (TItem* item : ItemsOf<TItem>(Items)) {
    if (item->Name() == Name) return index;
    ++index;
  }
  // Here index is the number of configured items. With 4 of them an unknown name is added at index
  // 4; on the next call the count of 5 and the equal last text show that it is already there.
  if (List->count() > index && List->itemText(List->count() - 1) == Name) return List->count() - 1;
  List->addItem(Name);
  return List->count() - 1;
}

// Keeps the order of the configuration. ConfiguredItemAt depends on this, as it uses the list
// index as the item's index.
template <class TItem>
void FillNames(TQuarloCBDropDownList* List, TG_Quarlo* Items) {
  for (TItem* item : ItemsOf<TItem>(Items)) List->addItem(item->GetUserClassName());
  List->setCurrentIndex(-1);
}

// Keeps trailing zeros: 2.5 shows as 2.50 and 0 as 0.00. A value that is not finite gives an empty
// text.
QString TwoDecimals(double V) { return std::isfinite(V) ? FormatFloat(QStringLiteral("0.00"), V) : QString(); }
// Drops trailing zeros: 2.5 stays 2.5 and 0 shows as 0. FgButtonClick relies on this form of 0.
QString UpToTwoDecimals(double V) { return std::isfinite(V) ? FormatFloat(QStringLiteral("0.##"), V) : QString(); }
}  // namespace

// --- the analysis -------------------------------------------------------------------------------------

TGFRM_GrainMain::TGFRM_GrainMain(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 10 * RowH + 90);
  int y = 8;
  lbl_AnalysisType = FrameLabel(FramePanel, QStringLiteral("lbl_AnalysisType"), ResStrColon(QX_Analysis), LabelX, y + 3);
  ddl_AnalysisType = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_AnalysisType"), EditX, y,
                                                        W - EditX - 8, 22);
  // The order is fixed: SetupEdits and ddl_AnalysisTypeChange use the positions 0, 1 and 2 for
  // sieve, hydrometer and combined analysis.
  for (quint16 n : {QX_SieveAnalysis, QX_HydrometerAnalysis, QX_Combined}) ddl_AnalysisType->addItem(ResStr(n));
  y += RowH;
  cbx_FilterPortion = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_FilterPortion"), EditX, y, 130, 20);
  // SetupEdits shows this box only for a combined analysis, where it chooses the Koehn analysis.
  cbx_FilterPortion->hide();
  cbx_PreSieve = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_PreSieve"), EditX + 140, y, 120, 20);
  cbx_PreSieve->setText(ResStr(QX_Presieve));
  y += RowH;
  // Places a control that already exists, puts its label in front and moves y on by one row. The
  // label is found again by its object name, so each row needs a name of its own.
  auto row = [this, &y](const QString& LabelName, const QString& Caption, auto* Control) {
    FrameLabel(FramePanel, LabelName, Caption, LabelX, y + 3);
    Control->setGeometry(EditX, y, W - EditX - 8, 22);
    y += RowH;
    return FramePanel->findChild<TQuarloLabel*>(LabelName);
  };
  tbx_Number = new TQuarloEdit(FramePanel);
  tbx_Number->setObjectName(QStringLiteral("tbx_Number"));
  lbl_Number = row(QStringLiteral("lbl_Number"), ResStrColon(QX_CheckID), tbx_Number);
  tbx_ExtractionType = new TQuarloEdit(FramePanel);
  tbx_ExtractionType->setObjectName(QStringLiteral("tbx_ExtractionType"));
  lbl_ExtractionType = row(QStringLiteral("lbl_ExtractionType"), ResStrColon(QX_Sampling), tbx_ExtractionType);
  tbx_Rates = new TQuarloButtonEdit(FramePanel);
  tbx_Rates->setObjectName(QStringLiteral("tbx_Rates"));
  tbx_Rates->setToolTip(ResStr(QX_AnalyseSoil));
  lbl_Rates = row(QStringLiteral("lbl_Rates"), ResStrColon(QX_Fractions), tbx_Rates);
  tbx_SoilType = new TQuarloEdit(FramePanel);
  tbx_SoilType->setObjectName(QStringLiteral("tbx_SoilType"));
  lbl_SoilType = row(QStringLiteral("lbl_SoilType"), ResStrColon(QX_SoilType), tbx_SoilType);
  tbx_Person = new TQuarloEdit(FramePanel);
  tbx_Person->setObjectName(QStringLiteral("tbx_Person"));
  lbl_Person = row(QStringLiteral("lbl_Person"), ResStrColon(QX_CarriedOutBy), tbx_Person);
  lbl_Completed = FrameLabel(FramePanel, QStringLiteral("lbl_Completed"), ResStrColon(QX_CarriedOutOn), LabelX, y + 3);
  dtp_Completed = DatePicker(FramePanel, QStringLiteral("dtp_Completed"), EditX, y);
  y += RowH;
  lbl_ExtractionDate =
      FrameLabel(FramePanel, QStringLiteral("lbl_ExtractionDate"), ResStrColon(QX_SamplingDate), LabelX, y + 3);
  dtp_ExtractionDate = DatePicker(FramePanel, QStringLiteral("dtp_ExtractionDate"), EditX, y);
  y += RowH;
  lbl_Comment = FrameLabel(FramePanel, QStringLiteral("lbl_Comment"), ResStrColon(QX_Remark), LabelX, y + 3);
  mem_Comment = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("mem_Comment"), EditX, y, W - EditX - 8,
                                          FramePanel->height() - y - 8);
  AdjustToFramePanel();

  // The textEdited signal reports typing but not setText, so filling the boxes in SetupEdits
  // doesn't run TextsChange.
  for (QLineEdit* e : {static_cast<QLineEdit*>(tbx_Number), static_cast<QLineEdit*>(tbx_Person),
                       static_cast<QLineEdit*>(tbx_ExtractionType), static_cast<QLineEdit*>(tbx_Rates),
                       static_cast<QLineEdit*>(tbx_SoilType)})
    QuarloConnect(e, &QLineEdit::textEdited, this, [this] { TextsChange(); });
  // This signal also comes from setPlainText, so the setup test is needed to keep filling the
  // frame from counting as an edit. The comment is stored without a SetupEdits, which leaves the
  // typing undisturbed.
  QuarloConnect(mem_Comment, &QPlainTextEdit::textChanged, this, [this] {
    TGClass_GrainMain* m = Main();
    if (InSetup() || !m) return;
    m->SetComment(mem_Comment->toPlainText());
    PropertyChange(PCC_GrainEdit);
  });
  // The date signals fire for changes made in code as well; both handlers therefore do nothing
  // during setup.
  QuarloConnect(dtp_Completed, &QDateTimeEdit::dateTimeChanged, this, [this] { CompletedChange(); });
  QuarloConnect(dtp_ExtractionDate, &QDateTimeEdit::dateTimeChanged, this, [this] { ExtractionDateChange(); });
  QuarloConnect(ddl_AnalysisType, &QComboBox::activated, this, [this] { ddl_AnalysisTypeChange(); });
  QuarloConnect(cbx_FilterPortion, &QAbstractButton::clicked, this, [this] { cbx_FilterPortionClick(); });
  QuarloConnect(cbx_PreSieve, &QAbstractButton::clicked, this, [this] { cbx_PreSieveClick(); });
  // RatesButtonClick throws if no rule is chosen. The error is caught here and shown as a message,
  // so that it doesn't leave the click handler and pass through Qt's event handling.
  tbx_Rates->OnButtonClick = [this](QWidget*) {
    try {
      RatesButtonClick();
    } catch (const EQuarloError& e) {
      ShowMessageText(e.Message(), ResStr(QX_Note), mtError);
    }
  };
}

// Null if the frame has no grain analysis; the methods below return early in that case.
TGClass_GrainMain* TGFRM_GrainMain::Main() const { return QuarloDynCast<TGClass_GrainMain>(FPropQuarlo); }

// Fills the controls and adapts them to the kind of analysis. It can also change the measurement,
// since values the current kind has no use for are set to 0 here, without a change being reported.
void TGFRM_GrainMain::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GrainMain* m = Main();
  if (!m) return;
  const TFrameSetup setup(FInSetup);
  cbx_PreSieve->setChecked(m->PreSieve());
  tbx_Number->setText(m->Number());
  tbx_Person->setText(m->Person());
  ShowDate(dtp_Completed, m->Completed());
  tbx_ExtractionType->setText(m->ExtractionType());
  ShowDate(dtp_ExtractionDate, m->ExtractionDate());
  tbx_Rates->setText(m->Rates());
  // Setting the text again would move the cursor to the start and drop the undo history, so it is
  // done only if the text differs.
  if (mem_Comment->toPlainText() != m->Comment()) mem_Comment->setPlainText(m->Comment());
  tbx_SoilType->setText(m->SoilType());
  // What each kind of analysis does not use is written as 0 (only where it is not 0 already).
  auto clear = [m](int Property) {
    if (m->GetPVByte(Property) != 0) m->SetPVByte(Property, 0);
  };
  switch (m->AnalysisType()) {
    case an_Filter:
      ddl_AnalysisType->setCurrentIndex(0);
      cbx_FilterPortion->setText(ResStr(QX_FineFraction));
      cbx_FilterPortion->hide();
      clear(16);
      break;
    case an_Areometer:
      ddl_AnalysisType->setCurrentIndex(1);
      cbx_FilterPortion->hide();
      clear(12);
      clear(16);
      break;
    case an_Combined:
      ddl_AnalysisType->setCurrentIndex(2);
      // The same check box carries another caption here and shows whether the Koehn analysis
      // replaces the hydrometer.
      cbx_FilterPortion->setText(ResStr(QX_Koehn));
      cbx_FilterPortion->show();
      cbx_FilterPortion->setChecked(m->Koehn() == 1);
      clear(12);
      break;
    // An unknown kind shows an empty selection and leaves the stored values as they are.
    default:
      ddl_AnalysisType->setCurrentIndex(-1);
      cbx_FilterPortion->hide();
      break;
  }
}

// One handler for five edit boxes: whichever was edited, all texts and the comment are stored
// together, reported once and shown again.
void TGFRM_GrainMain::TextsChange() {
  TGClass_GrainMain* m = Main();
  if (InSetup() || !m) return;
  m->SetNumber(tbx_Number->text());
  m->SetPerson(tbx_Person->text());
  m->SetComment(mem_Comment->toPlainText());
  m->SetRates(tbx_Rates->text());
  m->SetExtractionType(tbx_ExtractionType->text());
  m->SetSoilType(tbx_SoilType->text());
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

// The hydrometer analysis starts at the completion date, so its start time follows if one is in
// use: for a pure hydrometer analysis, or a combined one without Koehn. An emptied date passes on
// 0.
void TGFRM_GrainMain::CompletedChange() {
  TGClass_GrainMain* m = Main();
  if (InSetup() || !m) return;
  m->SetCompleted(PickedDate(dtp_Completed));
  const bool hydrometer = m->AnalysisType() == an_Areometer || (m->AnalysisType() == an_Combined && m->Koehn() == 0);
  if (hydrometer && m->AlluviumAnalysis()) m->AlluviumAnalysis()->SetStartTime(m->Completed());
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

// Unlike the completion date, this one has no effect on the analyses below the measurement.
void TGFRM_GrainMain::ExtractionDateChange() {
  TGClass_GrainMain* m = Main();
  if (InSetup() || !m) return;
  m->SetExtractionDate(PickedDate(dtp_ExtractionDate));
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

// Changing the kind can discard data, so the question comes before anything is written. A refusal
// calls SetupEdits, which puts the list back on the stored kind.
void TGFRM_GrainMain::ddl_AnalysisTypeChange() {
  TGClass_GrainMain* m = Main();
  if (InSetup() || !m) return;
  const TTrialType current = m->AnalysisType();
  switch (ddl_AnalysisType->currentIndex()) {
    case 0:
      // From a pure sieve analysis there is no hydrometer data to lose, so neither question nor
      // reset is needed.
      if (current == an_Areometer || current == an_Combined) {
        if (Ask(QX_HydrometerLost, QX_Note, mbOK, mbCancel) != mrOk) return SetupEdits();
        m->AlluviumAnalysis()->ResetProperties();
      }
      m->SetAnalysisType(an_Filter);
      break;
    case 1:
      // The mirror case: the sieve data is reset after confirmation. Choosing the hydrometer
      // analysis again asks nothing.
      if (current == an_Filter || current == an_Combined) {
        if (Ask(QX_SieveLost, QX_Note, mbOK, mbCancel) != mrOk) return SetupEdits();
        m->FilterAnalysis()->ResetProperties();
        m->SetPortionByte(0);
      }
      m->SetAnalysisType(an_Areometer);
      break;
    case 2:
      // A combined analysis uses both parts, so nothing is reset and no question is asked.
      m->SetAnalysisType(an_Combined);
      m->SetPortionByte(0);
      break;
    default:
      return;
  }
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
  // Which child nodes belong in the tree depends on the kind of analysis; it is refreshed after
  // the new kind has been stored.
  m->TreeViewUI_RefreshChildNodes(true);
}

// In a combined analysis this switches between hydrometer and Koehn analysis, and the one given up
// is reset.
void TGFRM_GrainMain::cbx_FilterPortionClick() {
  TGClass_GrainMain* m = Main();
  if (InSetup() || !m) return;
  if (m->AnalysisType() == an_Filter) {
    m->SetKoehn(0);
    m->SetPortionByte(cbx_FilterPortion->isChecked() ? 1 : 0);
  } else if (m->AnalysisType() == an_Combined) {
    m->SetPortionByte(0);
    if (cbx_FilterPortion->isChecked()) {
      // If the user refuses, nothing is stored; the SetupEdits at the end then sets the check box
      // back from the stored Koehn value. The same holds for the opposite direction below.
      if (Ask(QX_HydrometerLost, QX_Note, mbOK, mbCancel) == mrOk) {
        m->SetKoehn(1);
        m->AlluviumAnalysis()->ResetProperties();
      }
    } else if (Ask(QX_KoehnLost, QX_Note, mbOK, mbCancel) == mrOk) {
      m->SetKoehn(0);
      m->KoehnAnalysis()->ResetProperties();
    }
  }
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
  m->TreeViewUI_RefreshChildNodes(true);
}

// Stores the choice and refreshes the tree; no other control here depends on it, so SetupEdits
// isn't called.
void TGFRM_GrainMain::cbx_PreSieveClick() {
  TGClass_GrainMain* m = Main();
  if (InSetup() || !m) return;
  m->SetPreSieve(cbx_PreSieve->isChecked());
  PropertyChange(PCC_GrainEdit);
  m->TreeViewUI_RefreshChildNodes(true);
}

// Computes the text of the fractions by the rule chosen in the chart setup. An existing text is
// replaced only after confirmation, and a missing or unnamed rule ends in an exception before
// anything is changed.
void TGFRM_GrainMain::RatesButtonClick() {
  TGClass_GrainMain* m = Main();
  if (!m) return;
  if (!tbx_Rates->text().isEmpty() && Ask(QX_Recalculate, QX_AnalyseSoil, mbYes, mbNo) != mrYes) return;
  TGClass_GrainChartSetup* setup = m->GrainChartSetup();
  if (!setup || !setup->Ident() || setup->Ident()->Name().isEmpty()) throw EQuarloError::CreateRes(QX_NoRule);
  m->GetMessVals(nullptr, true);
  m->SetRates(m->GrainCalcs()->CalcKeyName(setup->Ident(), m->CurveLookup()));
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

// Gives empty date pickers the current time so that the help picture shows a date. The guard
// prevents this from being stored in the measurement.
void TGFRM_GrainMain::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  for (QDateTimeEdit* d : {dtp_Completed, dtp_ExtractionDate})
    if (d->dateTime() == d->minimumDateTime()) ShowDate(d, Now());
}

// --- the curve type --------------------------------------------------------------------------------------

TGFRM_PolyCurve::TGFRM_PolyCurve(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 34);
  ddl_CurveType = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_CurveType"), LabelX, 6, 150, 22);
  // The position in the list is converted directly to the curve type and back, so these entries
  // must follow the order of the enumeration.
  for (quint16 n : {QX_Linear, QX_Spline, QX_Bezier}) ddl_CurveType->addItem(ResStr(n));
  LBQ = FrameLabel(FramePanel, QStringLiteral("LBQ"), ResStrColon(QX_CurveQuality), 176, 9);
  // Placed by the label's width, so a longer translation moves the box instead of running into it.
  EDQ = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDQ"), 180 + LBQ->width() + 8, 6, 60, 22);
  EDQ->SetSpinValueType(vtInteger);
  EDQ->SetMinValue(1);
  EDQ->SetMaxValue(50);
  EDQ->SetIncrement(1);
  AdjustToFramePanel();
  QuarloConnect(ddl_CurveType, &QComboBox::activated, this, [this] { ddl_CurveTypeChange(); });
  QuarloConnect(EDQ, &TQuarloSpinEdit::UserChanged, this, [this] { EDQChange(); });
}

TGClass_PolyCurve* TGFRM_PolyCurve::Curve() const { return QuarloDynCast<TGClass_PolyCurve>(FPropQuarlo); }

// A type beyond Bezier has no list entry and leaves the selection as it was.
void TGFRM_PolyCurve::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PolyCurve* c = Curve();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  if (c->PolyCurveType() <= tgpdt_bezier) ddl_CurveType->setCurrentIndex(int(c->PolyCurveType()));
  EDQ->SetIntValue(c->SplineQuality());
  // A linear curve consists of straight lines and has no use for a quality, so the box is locked
  // for it.
  EDQ->setEnabled(c->PolyCurveType() != tgpdt_linear);
}

// Needs no setup test, since the activated signal comes from the user alone. The quality box is
// switched here directly, without a full SetupEdits.
void TGFRM_PolyCurve::ddl_CurveTypeChange() {
  TGClass_PolyCurve* c = Curve();
  if (!c) return;
  const int index = ddl_CurveType->currentIndex();
  if (index >= 0 && index <= int(tgpdt_bezier)) c->SetPolyCurveType(TQuarloPolyCurveType(index));
  EDQ->setEnabled(c->PolyCurveType() != tgpdt_linear);
  // The curve frame reports a redraw code instead of the plain edit code of the other frames,
  // because its values affect how the curve is drawn.
  PropertyChange(PCC_Redraw);
}

// The quality is read through CheckedIntValue and takes effect in the drawing at once, as the
// redraw code is sent for it too.
void TGFRM_PolyCurve::EDQChange() {
  TGClass_PolyCurve* c = Curve();
  if (InSetup() || !c) return;
  c->SetSplineQuality(EDQ->CheckedIntValue());
  PropertyChange(PCC_Redraw);
}

void TGFRM_PolyCurve::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  ddl_CurveType->setCurrentIndex(0);
}

// --- the chart setup -----------------------------------------------------------------------------------------

TGFRM_GrainChartSetup::TGFRM_GrainChartSetup(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AutoClassValid = true;
  FramePanel = MakeFramePanel(W, 200);
  const int listX = 200, listW = W - listX - 8;
  lbl_Regulation = FrameLabel(FramePanel, QStringLiteral("lbl_Regulation"), ResStr(QX_Rules), LabelX, 11);
  ddl_Regulation = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_Regulation"), listX, 8, listW, 22);
  lbl_StorageTypeBeyer = FrameLabel(FramePanel, QStringLiteral("lbl_StorageTypeBeyer"), ResStr(QX_Beyer), LabelX, 37);
  ddl_StorageTypeBeyer =
      FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_StorageTypeBeyer"), listX, 34, listW, 22);
  // The position is stored as the number itself: 0 loose, 1 medium, 2 dense.
  for (quint16 n : {QX_Loose, QX_Medium, QX_Dense}) ddl_StorageTypeBeyer->addItem(ResStr(n));
  cbx_ShowCurveAreas = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_ShowCurveAreas"), LabelX, 62,
                                                     listX - LabelX - 4, 20);
  cbx_ShowCurveAreas->setText(ResStr(QX_AreaCurves));
  ddl_CurveAreas = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("ddl_CurveAreas"), listX, 60, listW, 22);
  lbl_PolyCurve = FrameLabel(FramePanel, QStringLiteral("lbl_PolyCurve"), ResStr(QX_CurveType), LabelX, 92);
  lbl_Quality = FrameLabel(FramePanel, QStringLiteral("lbl_Quality"), ResStr(QX_Accuracy), LabelX, 150);
  tbx_Quality = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("tbx_Quality"), listX, 148, 60, 22);
  tbx_Quality->SetMinValue(1);
  tbx_Quality->SetMaxValue(10);
  tbx_Quality->SetIntValue(6);
  lbl_Quality->hide();
  tbx_Quality->hide();
  // Without a configuration both lists stay empty; a stored name is then shown by the entry
  // SetupEdits adds.
  if (TGClass_GrainConfiguration* conf = GlobalGrainConfiguration()) {
    FillNames<TGClass_GrainConfCurveAreas>(ddl_CurveAreas, conf->CurvesAreas());
    FillNames<TGClass_GrainConfIdent>(ddl_Regulation, conf->Idents());
  }
  PolyCurveFrame = CreateSubFrame<TGFRM_PolyCurve>(FramePanel, QStringLiteral("PolyCurve"), 0,
                                                   lbl_PolyCurve->y() + lbl_PolyCurve->height() + 8);
  // The height follows from the embedded frame's lower edge, so the panel fits whatever height
  // that frame has.
  FramePanel->resize(W, PolyCurveFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(ddl_Regulation, &QComboBox::activated, this, [this] { ddl_RegulationChange(); });
  QuarloConnect(ddl_StorageTypeBeyer, &QComboBox::activated, this, [this] { ddl_StorageTypeBeyerChange(); });
  QuarloConnect(ddl_CurveAreas, &QComboBox::activated, this, [this] { ddl_CurveAreasChange(); });
  QuarloConnect(cbx_ShowCurveAreas, &QAbstractButton::clicked, this, [this] { cbx_ShowCurveAreasClick(); });
}

TGClass_GrainChartSetup* TGFRM_GrainChartSetup::Setup() const {
  return QuarloDynCast<TGClass_GrainChartSetup>(FPropQuarlo);
}

// The curve is a separate object inside the setup and has to be passed on here. Without a setup
// the curve frame gets null, so that it doesn't keep an earlier curve.
void TGFRM_GrainChartSetup::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_GrainChartSetup* s = Setup();
  PolyCurveFrame->SetPropertyClassObject(s ? s->PolyCurve() : nullptr, AParentFrameHandler);
}

// Shows the setup and then the curve frame. The guard ends with the inner block; the curve frame
// uses a guard of its own while it fills.
void TGFRM_GrainChartSetup::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GrainChartSetup* s = Setup();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (!s) return;
  {
    const TFrameSetup setup(FInSetup);
    // Only 1 means switched on. Any other value shows as off, and one that isn't 0 is corrected to
    // 0 in the setup.
    if (s->ShowCurveAreas() == 1) {
      cbx_ShowCurveAreas->setChecked(true);
      ddl_CurveAreas->setEnabled(true);
      if (s->CurveAreas() && !s->CurveAreas()->Name().isEmpty())
        ddl_CurveAreas->setCurrentIndex(StoredNameIndex<TGClass_GrainConfCurveAreas>(
            ddl_CurveAreas, conf ? conf->CurvesAreas() : nullptr, s->CurveAreas()->Name()));
    } else {
      ddl_CurveAreas->setEnabled(false);
      cbx_ShowCurveAreas->setChecked(false);
      if (s->ShowCurveAreas() != 0) s->SetShowCurveAreas(0);
    }
    if (s->Ident() && !s->Ident()->Name().isEmpty())
      ddl_Regulation->setCurrentIndex(
          StoredNameIndex<TGClass_GrainConfIdent>(ddl_Regulation, conf ? conf->Idents() : nullptr, s->Ident()->Name()));
    // Stored values above 2 have no entry and show as an empty selection.
    ddl_StorageTypeBeyer->setCurrentIndex(s->StorageTypeBeyer() <= 2 ? int(s->StorageTypeBeyer()) : -1);
  }
  PolyCurveFrame->SetupEdits();
}

namespace {
// The configuration's item at the list index; nullptr for the extra entry of a stored name the
// configuration lacks (it stands for no item: choosing it changes nothing).
TG_Quarlo* ConfiguredItemAt(TG_Quarlo* Items, int Index) {
  // The extra entry lies just behind the configured ones: with 4 items it has index 4, which is
  // not below the count.
  return Items && Index >= 0 && Index < Items->Count() ? Items->CollectionItemClass(Index) : nullptr;
}
}  // namespace

// Assigns the chosen rule to the setup's own Ident object. Choosing the extra entry returns before
// that and reports no change.
void TGFRM_GrainChartSetup::ddl_RegulationChange() {
  TGClass_GrainChartSetup* s = Setup();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (InSetup() || !s || !conf || !s->Ident()) return;
  TG_Quarlo* rule = ConfiguredItemAt(conf->Idents(), ddl_Regulation->currentIndex());
  if (!rule) return;
  s->Ident()->AssignClass(rule);
  while (ddl_Regulation->count() > conf->Idents()->Count()) ddl_Regulation->removeItem(ddl_Regulation->count() - 1);
  // By now the stored name is a configured one, so the loop before has taken the extra entry out
  // of the list and its indexes match the configuration again.
  PropertyChange(PCC_GrainEdit);
}

// An empty selection must not be stored: -1 would turn into 255 as an unsigned byte.
void TGFRM_GrainChartSetup::ddl_StorageTypeBeyerChange() {
  TGClass_GrainChartSetup* s = Setup();
  if (InSetup() || !s || ddl_StorageTypeBeyer->currentIndex() < 0) return;
  s->SetStorageTypeBeyer(quint8(ddl_StorageTypeBeyer->currentIndex()));
  PropertyChange(PCC_GrainEdit);
}

// Works like ddl_RegulationChange: assign the chosen item, remove the extra entry, then report.
void TGFRM_GrainChartSetup::ddl_CurveAreasChange() {
  TGClass_GrainChartSetup* s = Setup();
  TGClass_GrainConfiguration* conf = GlobalGrainConfiguration();
  if (InSetup() || !s || !conf || !s->CurveAreas()) return;
  TG_Quarlo* areas = ConfiguredItemAt(conf->CurvesAreas(), ddl_CurveAreas->currentIndex());
  if (!areas) return;
  s->CurveAreas()->AssignClass(areas);
  while (ddl_CurveAreas->count() > conf->CurvesAreas()->Count()) ddl_CurveAreas->removeItem(ddl_CurveAreas->count() - 1);
  PropertyChange(PCC_GrainEdit);
}

// Switching the areas off also resets the stored choice, so switching them on again starts without
// one. The final SetupEdits enables or locks the list accordingly.
void TGFRM_GrainChartSetup::cbx_ShowCurveAreasClick() {
  TGClass_GrainChartSetup* s = Setup();
  if (InSetup() || !s) return;
  if (cbx_ShowCurveAreas->isChecked()) {
    s->SetShowCurveAreas(1);
  } else {
    s->SetShowCurveAreas(0);
    if (s->CurveAreas()) s->CurveAreas()->ResetProperties();
  }
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

void TGFRM_GrainChartSetup::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  // Selects the last rule as an example; for an empty list the index becomes -1, which is no
  // selection.
  ddl_Regulation->setCurrentIndex(ddl_Regulation->count() - 1);
}

// --- the additional values ---------------------------------------------------------------------------------------

TGFRM_GrainAddon::TGFRM_GrainAddon(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 270);
  // Two columns with a margin of 8 on the left, between them and on the right: half = (440 - 24) /
  // 2 = 208, the right column starts at 224 and ends at 432.
  const int half = (W - 3 * LabelX) / 2, right = 2 * LabelX + half;
  pan_W113 = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_W113"), 0, 0, W, 160);
  // "W 113" in every language.
  lbl_W113 = FrameLabel(pan_W113, QStringLiteral("lbl_W113"), ResStr(QX_W113), LabelX, 6);
  QFont bold = lbl_W113->font();
  bold.setBold(true);
  lbl_W113->setFont(bold);
  lbl_W113->adjustSize();
  lbl_Fg = FrameLabel(pan_W113, QStringLiteral("lbl_Fg"), ResStr(QX_Fg), LabelX, 30);
  tbx_Fg = FrameControl<TQuarloButtonEdit>(pan_W113, QStringLiteral("tbx_Fg"), LabelX, 48, half, 22);
  lbl_Dg = FrameLabel(pan_W113, QStringLiteral("lbl_Dg"), ResStr(QX_Dg), right, 30);
  tbx_Dg = FrameControl<TQuarloButtonEdit>(pan_W113, QStringLiteral("tbx_Dg"), right, 48, half, 22);
  lbl_Ds = FrameLabel(pan_W113, QStringLiteral("lbl_Ds"), ResStr(QX_Ds), LabelX, 80);
  tbx_Ds = FrameControl<TQuarloEdit>(pan_W113, QStringLiteral("tbx_Ds"), LabelX, 98, half, 22);
  tbx_Ds->setReadOnly(true);
  lbl_Korngrp = FrameLabel(pan_W113, QStringLiteral("lbl_Korngrp"), ResStr(QX_GrainGroup), LabelX, 128);
  ddl_Korngrp = FrameControl<TQuarloCBDropDown>(pan_W113, QStringLiteral("ddl_Korngrp"), right, 125, half, 22);
  // The list offers the known groups, but the box can also be typed into, so a stored group need
  // not be one of them.
  for (const TGrainGroup& g : kGrainGroups) ddl_Korngrp->addItem(QLatin1String(g.Text));
  ddl_Korngrp->setCurrentIndex(-1);
  pan_DIN18196 = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("pan_DIN18196"), 0, 160, W, 110);
  auto* line = FrameControl<QFrame>(pan_DIN18196, QStringLiteral("bev_DIN18396"), LabelX, 2, W - 2 * LabelX, 2);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  lbl_DIN18196Head = FrameLabel(pan_DIN18196, QStringLiteral("lbl_DIN18196Head"), ResStr(QX_DIN18196), LabelX, 8);
  lbl_DIN18196Head->setFont(bold);
  lbl_DIN18196Head->adjustSize();
  lbl_Flow = FrameLabel(pan_DIN18196, QStringLiteral("lbl_Flow"), ResStr(QX_LiquidLimit), LabelX, 30);
  tbx_Flow = FrameControl<TQuarloSpinEdit>(pan_DIN18196, QStringLiteral("tbx_Flow"), LabelX, 48, half, 22);
  lbl_Roll = FrameLabel(pan_DIN18196, QStringLiteral("lbl_Roll"), ResStr(QX_PlasticLimit), right, 30);
  tbx_Roll = FrameControl<TQuarloSpinEdit>(pan_DIN18196, QStringLiteral("tbx_Roll"), right, 48, half, 22);
  for (TQuarloSpinEdit* e : {tbx_Flow, tbx_Roll}) {
    e->SetSpinValueType(vtFloat);
    e->SetFloatDecimals(2);
    e->SetMinValue(0);
    e->SetMaxValue(100);
    e->SetIncrement(1);
  }
  lbl_DIN18196 = FrameLabel(pan_DIN18196, QStringLiteral("lbl_DIN18196"), ResStr(QX_DIN18196), LabelX, 81);
  tbx_DIN18196 = FrameControl<TQuarloButtonEdit>(pan_DIN18196, QStringLiteral("tbx_DIN18196"), right, 78, half, 22);
  AdjustToFramePanel();

  // The numbers are read when the user leaves their box, so that typing is not interrupted.
  QuarloConnect(tbx_Dg, &QLineEdit::editingFinished, this, [this] { tbx_DgChange(); });
  // Like the connection before it, this reacts to leaving the box or pressing Enter.
  QuarloConnect(tbx_Fg, &QLineEdit::editingFinished, this, [this] { tbx_FgChange(); });
  tbx_Dg->OnButtonClick = [this](QWidget*) { DgButtonClick(); };
  tbx_Fg->OnButtonClick = [this](QWidget*) { FgButtonClick(); };
  tbx_DIN18196->OnButtonClick = [this](QWidget*) { DIN18196ButtonClick(); };
  // SetupEdits changes this text too, but during setup GrainGroupRule returns at once. The methods
  // that compute a new Ds therefore call the rule themselves.
  QuarloConnect(tbx_Ds, &QLineEdit::textChanged, this, [this] { GrainGroupRule(); });
  // Covers both a choice from the list and typed text. The signal also fires while SetupEdits
  // fills the box, where the handler's setup test stops it.
  QuarloConnect(ddl_Korngrp, &QComboBox::currentTextChanged, this, [this] { ddl_KorngrpChange(); });
  QuarloConnect(tbx_Flow, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Addon()) return;
    Addon()->SetFlow(tbx_Flow->CheckedValue());
    PropertyChange(PCC_GrainEdit);
  });
  QuarloConnect(tbx_Roll, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Addon()) return;
    Addon()->SetRoll(tbx_Roll->CheckedValue());
    PropertyChange(PCC_GrainEdit);
  });
  // The classification can be typed as well as computed; typed text is stored as it stands,
  // without a check.
  QuarloConnect(tbx_DIN18196, &QLineEdit::textEdited, this, [this] {
    if (InSetup() || !Addon()) return;
    Addon()->SetDIN18196(tbx_DIN18196->text());
    PropertyChange(PCC_GrainEdit);
  });
}

TGClass_GrainAddon* TGFRM_GrainAddon::Addon() const { return QuarloDynCast<TGClass_GrainAddon>(FPropQuarlo); }

// Fills all boxes from the stored values. With the guard set, the signals this triggers change
// nothing in the object.
void TGFRM_GrainAddon::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GrainAddon* a = Addon();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  tbx_Dg->setText(TwoDecimals(a->Dg()));
  tbx_Fg->setText(UpToTwoDecimals(a->Fg()));
  tbx_Ds->setText(UpToTwoDecimals(a->Ds()));
  ddl_Korngrp->setCurrentIndex(ddl_Korngrp->findText(a->Korngrp()));
  // A group that isn't in the list goes into the edit field as free text, with no entry selected.
  if (ddl_Korngrp->currentIndex() < 0) ddl_Korngrp->setEditText(a->Korngrp());
  tbx_Flow->SetValue(a->Flow());
  tbx_Roll->SetValue(a->Roll());
  tbx_DIN18196->setText(a->DIN18196());
}

namespace {
// The box's text as a number in the user's format; false for a text that is none.
bool BoxNumber(const QLineEdit* Box, double& Value) {
  // Spaces around the number are allowed. Values that are not finite are rejected, so they can't
  // get into the product for Ds.
  return TryStrToFloat(Box->text().trimmed(), Value, FormatSettings()) && std::isfinite(Value);
}
}  // namespace

// Ds is the product of Dg and Fg, so it has to follow either of them: 1.5 * 4 = 6. The order
// matters: Ds first, then the grain group that depends on it, and SetupEdits at the end to show
// both.
void TGFRM_GrainAddon::tbx_DgChange() {
  TGClass_GrainAddon* a = Addon();
  if (InSetup() || !a) return;
  double v = 0;
  // Text that isn't a number changes nothing: the stored value goes back into the box and Ds is
  // computed from it.
  if (BoxNumber(tbx_Dg, v)) a->SetDg(v);
  else SetupEdits();
  a->SetDs(a->Dg() * a->Fg());
  GrainGroupRule();
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

// The counterpart of tbx_DgChange for the other factor; the steps and their order must stay the
// same in both.
void TGFRM_GrainAddon::tbx_FgChange() {
  TGClass_GrainAddon* a = Addon();
  if (InSetup() || !a) return;
  double v = 0;
  if (BoxNumber(tbx_Fg, v)) a->SetFg(v);
  else SetupEdits();
  a->SetDs(a->Dg() * a->Fg());
  GrainGroupRule();
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

void TGFRM_GrainAddon::DgButtonClick() {
  TGClass_GrainAddon* a = Addon();
  if (!a) return;
  const QString t = tbx_Dg->text().trimmed();
  // A box that is empty or shows 0 counts as not filled in, so it is overwritten without a
  // question. The 0 is compared in the form SetupEdits writes it for Dg.
  if (!t.isEmpty() && t != TwoDecimals(0) && Ask(QX_Recalculate, QX_Dg, mbYes, mbNo) != mrYes) return;
  // The factor is computed by the object itself; Ds and the grain group then follow as after a
  // typed value.
  a->CalcDg();
  a->SetDs(a->Dg() * a->Fg());
  GrainGroupRule();
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

void TGFRM_GrainAddon::FgButtonClick() {
  TGClass_GrainAddon* a = Addon();
  if (!a) return;
  const QString t = tbx_Fg->text().trimmed();
  // Fg is shown without trailing zeros, so its zero is the plain text 0 and not the two-decimal
  // form used for Dg.
  if (!t.isEmpty() && t != QStringLiteral("0") && Ask(QX_Recalculate, QX_Fg, mbYes, mbNo) != mrYes) return;
  a->CalcFg();
  a->SetDs(a->Dg() * a->Fg());
  GrainGroupRule();
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

// Asks before it replaces an existing text. Neither Ds nor the grain group depends on the result,
// so they are left alone.
void TGFRM_GrainAddon::DIN18196ButtonClick() {
  TGClass_GrainAddon* a = Addon();
  if (!a) return;
  if (!tbx_DIN18196->text().isEmpty() && Ask(QX_Recalculate, QX_DIN18196, mbYes, mbNo) != mrYes) return;
  a->CalcDIN18196();
  PropertyChange(PCC_GrainEdit);
  SetupEdits();
}

// Goes through the groups from coarse to fine and stores the first whose bound lies below Ds. For
// Ds = 6 the bounds 16 and 8 fail and 5.6 fits, giving 5,6 - 8; exactly 5.6 falls into 3,15 - 5,6.
// A Ds above 31.5 still gets the last group. At 0.4 or less, or for NaN, no bound fits and the
// stored group remains.
void TGFRM_GrainAddon::GrainGroupRule() {
  TGClass_GrainAddon* a = Addon();
  if (InSetup() || !a) return;
  for (auto g = std::rbegin(kGrainGroups); g != std::rend(kGrainGroups); ++g)
    if (g->LowerBound < a->Ds()) {
      a->SetKorngrp(QLatin1String(g->Text));
      return;
    }
}

void TGFRM_GrainAddon::ddl_KorngrpChange() {
  TGClass_GrainAddon* a = Addon();
  if (InSetup() || !a) return;
  // A selected entry gives its list text, otherwise the typed text counts. No SetupEdits follows,
  // as it would rewrite the box while the user is typing.
  a->SetKorngrp(ddl_Korngrp->currentIndex() >= 0 ? ddl_Korngrp->itemText(ddl_Korngrp->currentIndex())
                                                 : ddl_Korngrp->currentText());
  PropertyChange(PCC_GrainEdit);
}
