/*
 * Edits one statistical text of a chart: its kind, its X and Y position and its clipping.
 * SetupEdits loads the object behind Result and builds the list of kinds according to the object's
 * parent, so the list is made anew on each load. User changes go through the small handlers, which
 * skip setup and a missing object, store the value and post a redraw.
 */
#include "frames/pages/FRM_RegressionTextResult.h"

#include <utility>

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/dataseq/TG_CurveVisualResults.h"
#include "graphics/dataseq/TG_TimeLineRegression.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Clip = 4642, QX_Results = 3722, QX_RegressionFormula = 8572;
constexpr quint16 PCC_Redraw = 201;
constexpr int W = 360, Margin = 8;

using TResultEntry = std::pair<TRegrResTextType, quint16>;
// Each entry pairs the stored type with the string resource that names it; the order here is the
// order in the drop-down list.
const TResultEntry kRegressionResults[] = {
    {rrtt_RegressionFormula, 8572}, {rrtt_RSquare, 8573},   {rrtt_FValue, 8545},     {rrtt_AdjRSquare, 8578},
    {rrtt_PValue, 3382},            {rrtt_ChiSquare, 8536}, {rrtt_CriticalT, 10015}, {rrtt_CriticalF, 10077},
    {rrtt_TValues, 10081},          {rrtt_ValStatistics, 10165}};
// The last entry uses the same caption, 8545, as rrtt_FValue in the regression list. The type
// therefore has to be kept with the list item, since the caption does not identify it.
const TResultEntry kFitResults[] = {
    {rrtt_FitFormula, 6948}, {rrtt_FitCorrCoeff, 8543}, {rrtt_FitQuality, 1230}, {rrtt_FitFValue, 8545}};

TQuarloSpinEdit* PosSpin(QWidget* AParent, const QString& AName, int X) {
  auto* e = FrameControl<TQuarloSpinEdit>(AParent, AName, X, 6, 100, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(4);
  e->SetIncrement(0.01);
  e->SetMinValue(0);
  e->SetMaxValue(0);
  return e;
}
}  // namespace

TGFRM_RegressionTextResult::TGFRM_RegressionTextResult(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 92);
  LBX = FrameLabel(FramePanel, QStringLiteral("LBX"), QStringLiteral("X:"), Margin, 10);
  REX = PosSpin(FramePanel, QStringLiteral("REX"), 30);
  LBY = FrameLabel(FramePanel, QStringLiteral("LBY"), QStringLiteral("Y:"), 150, 10);
  REY = PosSpin(FramePanel, QStringLiteral("REY"), 172);
  CBClip = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBClip"), Margin, 34, W - 2 * Margin, 20);
  CBClip->setText(ResStr(QX_Clip));
  LB_TextType = FrameLabel(FramePanel, QStringLiteral("LB_TextType"), ResStrColon(QX_Results), Margin, 64);
  // The list starts behind the label when a long caption needs the room. A label 180 wide at x 8
  // gives x = 196 and a list width of 360 - 196 - 8 = 156; a short one leaves x at 150.
  const int x = qMax(150, LB_TextType->x() + LB_TextType->width() + 8);
  CB_TextTypes = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CB_TextTypes"), x, 60, W - x - Margin, 22);
  AdjustToFramePanel();
  QuarloConnect(REX, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(true); });
  QuarloConnect(REY, &TQuarloSpinEdit::UserChanged, this, [this] { PosChange(false); });
  QuarloConnect(CBClip, &QCheckBox::clicked, this, [this] { CBClipClick(); });
  QuarloConnect(CB_TextTypes, &QComboBox::activated, this, [this] { CB_TextTypesChange(); });
}

TGClass_RegressionTextResult* TGFRM_RegressionTextResult::Result() const {
  return QuarloDynCast<TGClass_RegressionTextResult>(FPropQuarlo);
}

void TGFRM_RegressionTextResult::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_RegressionTextResult* r = Result();
  if (!r) return;
  const TFrameSetup setup(FInSetup);
  REX->SetValue(r->RxPos());
  REY->SetValue(r->RyPos());
  CBClip->setChecked(r->ClipText());
  CB_TextTypes->clear();
  // The parent decides which results make sense: below a time-line regression the ten regression
  // results are offered, below anything else the four fit results.
  const bool regression = ParentAs<TGClass_QXTimeLineRegression>(r) != nullptr;
  auto add = [&](const auto& Entries) {
    for (const TResultEntry& e : Entries) CB_TextTypes->addItem(ResStr(e.second), int(e.first));
  };
  regression ? add(kRegressionResults) : add(kFitResults);
  // A type that is in neither list selects nothing.
  CB_TextTypes->setCurrentIndex(CB_TextTypes->findData(int(r->TextType())));
}

void TGFRM_RegressionTextResult::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  REX->SetValue(0.5);
  REY->SetValue(1.1);
  CB_TextTypes->clear();
  CB_TextTypes->addItem(ResStr(QX_RegressionFormula));
  CB_TextTypes->setCurrentIndex(0);
}

void TGFRM_RegressionTextResult::PosChange(bool X) {
  TGClass_RegressionTextResult* r = Result();
  if (InSetup() || !r) return;
  X ? r->SetRxPos(REX->Value()) : r->SetRyPos(REY->Value());
  PropertyChange(PCC_Redraw);
}

void TGFRM_RegressionTextResult::CBClipClick() {
  TGClass_RegressionTextResult* r = Result();
  if (InSetup() || !r) return;
  r->SetClipText(CBClip->isChecked());
  PropertyChange(PCC_Redraw);
}

void TGFRM_RegressionTextResult::CB_TextTypesChange() {
  TGClass_RegressionTextResult* r = Result();
  // Without a selected item currentData is invalid and toInt would give 0, which would be stored
  // as if the user had chosen that type.
  if (InSetup() || !r || CB_TextTypes->currentIndex() < 0) return;
  r->SetTextType(TRegrResTextType(CB_TextTypes->currentData().toInt()));
  // The type also affects how the object is presented, so the class name and the child nodes are
  // refreshed before the redraw is posted.
  RefreshClassName();
  r->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Redraw);
}
