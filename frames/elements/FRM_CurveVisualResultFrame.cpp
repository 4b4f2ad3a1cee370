/*
 * Shows the settings of one band around a fitted curve and writes the user's edits back to it. The
 * constructor builds the controls and wires their signals, and SetupEdits loads the band that
 * Result() finds into them. After that, a user's change runs a handler that stores it on the band
 * and posts it with PropertyChange. Loading runs with FInSetup set, and the handlers return while
 * InSetup() holds, so filling a control is not taken for an edit. Which modes and which number box
 * appear depends on the parents of the band.
 */
#include "frames/elements/FRM_CurveVisualResultFrame.h"

#include <QButtonGroup>

#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "graphics/dataseq/TG_TimeLineSeries.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051, QX_Type = 1071, QX_Level = 8579, QX_Tolerance = 4955, QX_UpperLimit = 8562,
                  QX_LowerLimit = 8561, QX_Both = 8580, QX_DrawCurve = 8565, QX_DrawSymbols = 3199,
                  QX_ShowInLegend = 1811;
// Change codes passed to PropertyChange: the name and the legend entry post PCC_Layout; the mode,
// limits, level, curve and symbols post PCC_Pictures.
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203;
constexpr int W = 420, Margin = 8, EditX = 140;

// The modes in the order of their texts.
constexpr TCalculationMode kAllModes[] = {clm_ConfidenceVelmor, clm_ConfidenceBand, clm_PredictionBand,
                                          clm_ToleranceBand};
}  // namespace

// A mode outside the four cases gives an empty string. The texts serve as keys as well as
// captions: Cbx_ResultTypeChange finds the chosen mode by comparing them, so the four have to
// differ from one another, ignoring case.
QString CalculationModeText(TCalculationMode Mode) {
  switch (Mode) {
    case clm_ConfidenceVelmor:
      return ResStr(10074);
    case clm_ConfidenceBand:
      return ResStr(10075);
    case clm_PredictionBand:
      return ResStr(10076);
    case clm_ToleranceBand:
      return ResStr(4954);
  }
  return QString();
}

TGFRM_CurveVisualResult::TGFRM_CurveVisualResult(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 196);
  const int ew = W - EditX - Margin;
  LB_DisplayName = FrameLabel(FramePanel, QStringLiteral("LB_DisplayName"), ResStrColon(QX_Name), Margin, 10);
  Edit_DisplayName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("Edit_DisplayName"), EditX, 6, ew, 22);
  LB_ResultType = FrameLabel(FramePanel, QStringLiteral("LB_ResultType"), ResStrColon(QX_Type), Margin, 40);
  Cbx_ResultType = FrameControl<TQuarloComboBox>(FramePanel, QStringLiteral("Cbx_ResultType"), EditX, 36, ew, 22);
  Cbx_ResultType->setEditable(false);
  LB_AdditionalParam = FrameLabel(FramePanel, QStringLiteral("LB_AdditionalParam"), ResStrColon(QX_Level), Margin, 70);
  // Confidence and tolerance share one place in the panel; SetupEdits shows one of the two boxes
  // and hides the other.
  Spin_Confidence = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("Spin_Confidence"), EditX, 66, 90, 22);
  Spin_Confidence->SetSpinValueType(vtFloat);
  Spin_Confidence->SetFloatDecimals(2);
  Spin_Confidence->SetMinValue(0.05);
  Spin_Confidence->SetMaxValue(0.995);
  Spin_Confidence->SetIncrement(0.05);
  // The tolerance has no limits (both bounds 0).
  Spin_Tolerance = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("Spin_Tolerance"), EditX, 66, 90, 22);
  Spin_Tolerance->SetSpinValueType(vtFloat);
  Spin_Tolerance->SetFloatDecimals(2);
  Spin_Tolerance->SetMinValue(0);
  Spin_Tolerance->SetMaxValue(0);
  Spin_Tolerance->SetIncrement(1);
  Spin_Tolerance->hide();
  RB_HighBand = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_HighBand"), EditX, 96, 130, 20);
  RB_HighBand->setText(ResStr(QX_UpperLimit));
  RB_LowBand = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_LowBand"), EditX + 134, 96, 130, 20);
  RB_LowBand->setText(ResStr(QX_LowerLimit));
  RB_BothBand = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB_BothBand"), EditX, 118, 130, 20);
  RB_BothBand->setText(ResStr(QX_Both));
  auto* bands = new QButtonGroup(this);
  for (TQuarloRadioButton* b : {RB_HighBand, RB_LowBand, RB_BothBand}) bands->addButton(b);
  CB_ShowCurve = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB_ShowCurve"), Margin, 146, 200, 20);
  CB_ShowCurve->setText(ResStr(QX_DrawCurve));
  CB_ShowSymbol = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB_ShowSymbol"), Margin + 200, 146,
                                                W - 2 * Margin - 200, 20);
  CB_ShowSymbol->setText(ResStr(QX_DrawSymbols));
  CB_ShowInLegend = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CB_ShowInLegend"), Margin, 170, 200, 20);
  CB_ShowInLegend->setText(ResStr(QX_ShowInLegend));
  AdjustToFramePanel();
  // textChanged also fires when code sets the text, unlike clicked and activated below, which
  // answer the user. This handler therefore depends on the InSetup() test.
  QuarloConnect(Edit_DisplayName, &QLineEdit::textChanged, this, [this] { Edit_DisplayNameChange(); });
  QuarloConnect(Cbx_ResultType, &QComboBox::activated, this, [this] { Cbx_ResultTypeChange(); });
  for (TQuarloRadioButton* b : {RB_HighBand, RB_LowBand, RB_BothBand})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RB_BandTypeClick(); });
  QuarloConnect(Spin_Confidence, &TQuarloSpinEdit::UserChanged, this, [this] { Spin_LevelValueChange(); });
  QuarloConnect(Spin_Tolerance, &TQuarloSpinEdit::UserChanged, this, [this] { Spin_ToleranceChange(); });
  QuarloConnect(CB_ShowCurve, &QCheckBox::clicked, this, [this] { CB_ShowCurveClick(); });
  QuarloConnect(CB_ShowSymbol, &QCheckBox::clicked, this, [this] { CB_ShowSymbolClick(); });
  QuarloConnect(CB_ShowInLegend, &QCheckBox::clicked, this, [this] { CB_ShowInLegendClick(); });
}

TGClass_CurveVisualResult* TGFRM_CurveVisualResult::Result() const {
  return QuarloDynCast<TGClass_CurveVisualResult>(FPropQuarlo);
}

// The regression test comes first: a band with both a regression and a generator among its parents
// counts as a regression's. OfferedModes asks in the same order, so the mode list and the visible
// number box agree.
bool TGFRM_CurveVisualResult::UnderGenerator() const {
  TGClass_CurveVisualResult* r = Result();
  return r && !r->HasAsParent(TGClass_QXTimeLineRegression::StaticClass()) &&
         r->HasAsParent(TGClass_QXTimeLineGenerator::StaticClass());
}

QList<TCalculationMode> TGFRM_CurveVisualResult::OfferedModes() const {
  TGClass_CurveVisualResult* r = Result();
  if (r && r->HasAsParent(TGClass_QXTimeLineRegression::StaticClass()))
    return {clm_ConfidenceVelmor, clm_ConfidenceBand, clm_PredictionBand};
  if (UnderGenerator()) return {clm_ToleranceBand};
  return {clm_ConfidenceBand, clm_PredictionBand};
}

void TGFRM_CurveVisualResult::FillResultTypes(TCalculationMode Current) {
  const TFrameSetup setup(FInSetup);
  Cbx_ResultType->clear();
  Cbx_ResultType->setCurrentIndex(-1);
  // The position in this list is the combo index. Under a regression clm_PredictionBand is entry
  // 2, under a plain curve fit entry 1; clm_ToleranceBand under a regression is not found, and
  // indexOf gives -1.
  const QList<TCalculationMode> modes = OfferedModes();
  for (TCalculationMode m : modes) Cbx_ResultType->addItem(CalculationModeText(m));
  // A stored mode the owner does not offer leaves the list without a selection.
  Cbx_ResultType->setCurrentIndex(int(modes.indexOf(Current)));
}

void TGFRM_CurveVisualResult::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_CurveVisualResult* r = Result();
  if (!r) return;
  // Must precede the first setText, or loading the name would store it back and post a change.
  const TFrameSetup setup(FInSetup);
  Edit_DisplayName->setText(r->DisplayName());
  RB_HighBand->setChecked(r->LevelType() == tlt_HighBand);
  RB_LowBand->setChecked(r->LevelType() == tlt_LowBand);
  RB_BothBand->setChecked(r->LevelType() == tlt_BothBand);
  CB_ShowCurve->setChecked(r->ShowLine());
  CB_ShowSymbol->setChecked(r->ShowSymbol());
  CB_ShowInLegend->setChecked(r->ShowInLegend());
  FillResultTypes(r->CalculationMode());
  // One stored LevelValue serves both meanings: a generator's band takes it as a tolerance, the
  // others as a confidence level, so just the visible box receives it.
  const bool generator = UnderGenerator();
  Spin_Tolerance->setVisible(generator);
  Spin_Confidence->setVisible(!generator);
  LB_AdditionalParam->setText(ResStrColon(generator ? QX_Tolerance : QX_Level));
  LB_AdditionalParam->adjustSize();
  (generator ? Spin_Tolerance : Spin_Confidence)->SetValue(r->LevelValue());
}

// Puts sample content into the controls without needing a band. The setup guard keeps the sample
// name out of a band that may be attached.
void TGFRM_CurveVisualResult::SetHelpCtrlClassMode(bool) {
  const TFrameSetup setup(FInSetup);
  Edit_DisplayName->setText(ResStr(QX_Level) + QStringLiteral(" 95"));
  LB_AdditionalParam->setText(ResStrColon(QX_Level));
  LB_AdditionalParam->adjustSize();
  Spin_Tolerance->hide();
  Spin_Confidence->show();
  Spin_Confidence->SetValue(0.95);
  RB_BothBand->setChecked(true);
  CB_ShowCurve->setChecked(true);
  CB_ShowInLegend->setChecked(true);
}

void TGFRM_CurveVisualResult::Edit_DisplayNameChange() {
  TGClass_CurveVisualResult* r = Result();
  if (InSetup() || !r) return;
  r->SetDisplayName(Edit_DisplayName->text());
  r->TreeViewUI_RefreshNodeName();
  PropertyChange(PCC_Layout);
}

void TGFRM_CurveVisualResult::Cbx_ResultTypeChange() {
  TGClass_CurveVisualResult* r = Result();
  if (InSetup() || !r) return;
  const QString text = Cbx_ResultType->currentText();
  // The choice is matched by text, not by index, because the index depends on the owner: entry 0
  // is clm_ConfidenceVelmor under a regression, clm_ToleranceBand under a generator and
  // clm_ConfidenceBand otherwise. Choosing the current mode again stores and posts nothing.
  for (TCalculationMode m : kAllModes) {
    if (text.compare(CalculationModeText(m), Qt::CaseInsensitive) != 0 || m == r->CalculationMode()) continue;
    r->SetCalculationMode(m);
    PropertyChange(PCC_Pictures);
    return;
  }
}

// Shared by the three limit buttons; as they are exclusive, one pass finds the checked one.
// Clicking the button already checked stores the same type and still posts a change.
void TGFRM_CurveVisualResult::RB_BandTypeClick() {
  TGClass_CurveVisualResult* r = Result();
  if (InSetup() || !r) return;
  const std::pair<TQuarloRadioButton*, TLevelType> buttons[] = {
      {RB_HighBand, tlt_HighBand}, {RB_LowBand, tlt_LowBand}, {RB_BothBand, tlt_BothBand}};
  for (const auto& [button, type] : buttons)
    if (button->isChecked()) r->SetLevelType(type);
  PropertyChange(PCC_Pictures);
}

// Both number boxes end here and write the same LevelValue. The callers filter out 0 first; this
// method itself would store it.
void TGFRM_CurveVisualResult::StoreLevel(double Value) {
  TGClass_CurveVisualResult* r = Result();
  if (InSetup() || !r) return;
  r->SetLevelValue(Value);
  PropertyChange(PCC_Pictures);
}

void TGFRM_CurveVisualResult::Spin_LevelValueChange() {
  // A confidence level stays within its box's limits (a level of 5 would be no probability);
  // a typed 0 is never stored.
  if (Spin_Confidence->Value() == 0) return;
  // The zero test above reads the raw value, since one held between 0.05 and 0.995 could not be 0
  // and the test would not match. A typed 0 thus leaves the stored level as it was.
  StoreLevel(Spin_Confidence->CheckedValue());
}

void TGFRM_CurveVisualResult::Spin_ToleranceChange() {
  const double typed = Spin_Tolerance->Value();
  if (typed != 0) StoreLevel(typed);
}

void TGFRM_CurveVisualResult::CB_ShowCurveClick() {
  TGClass_CurveVisualResult* r = Result();
  if (InSetup() || !r) return;
  r->SetShowLine(CB_ShowCurve->isChecked());
  PropertyChange(PCC_Pictures);
  // The child nodes are refreshed after the new state is stored, so the tree can read the current
  // value; the symbol and legend handlers keep the same order.
  r->TreeViewUI_RefreshChildNodes(true);
}

void TGFRM_CurveVisualResult::CB_ShowSymbolClick() {
  TGClass_CurveVisualResult* r = Result();
  if (InSetup() || !r) return;
  r->SetShowSymbol(CB_ShowSymbol->isChecked());
  PropertyChange(PCC_Pictures);
  r->TreeViewUI_RefreshChildNodes(true);
}

void TGFRM_CurveVisualResult::CB_ShowInLegendClick() {
  TGClass_CurveVisualResult* r = Result();
  if (InSetup() || !r) return;
  r->SetShowInLegend(CB_ShowInLegend->isChecked());
  PropertyChange(PCC_Layout);
  r->TreeViewUI_RefreshChildNodes(true);
}
