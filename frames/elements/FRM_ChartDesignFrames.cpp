/*
 * Builds the property frames for a chart's drawn design: a single polygon point, an area, and
 * symbols and texts that share a base frame. SetPropertyClassObject takes the edited object and
 * looks up the owning chart or its parameters, SetupEdits then loads the stored values into the
 * controls, and the change handlers write user input back. FInSetup links the two directions:
 * while a TFrameSetup holds it, the handlers return at once, so filling a control does not write
 * to the object. Switching between fractions and axis values goes through the chart's design axes,
 * which DesignAxisConverts checks first.
 */
#include "frames/elements/FRM_ChartDesignFrames.h"

#include <QButtonGroup>
#include <cmath>

#include "base/Ext_math.h"
#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_QXChartSeriesFrames.h"
#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_DrawQXChart.h"
#include "graphics/charts/TG_QXChart.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// Numbers of the string resources for the captions, read through ResStr and ResStrColon. They must
// match the resource table, because a wrong number compiles and merely shows another text.
constexpr quint16 QX_RelativeToArea = 3520, QX_RelativeToAxes = 3521, QX_Name = 2051, QX_UseAbsolute = 4640,
                  QX_ClipAreas = 4641, QX_Formula = 6476, QX_Decimals = 1226, QX_Width = 1050, QX_Height = 1051,
                  QX_ClipSymbol = 4643, QX_ClipText = 4642, QX_Text = 1118, QX_Symbol = 1061;
// Codes posted through PropertyChange. Renaming an area posts PCC_Name, while renaming a symbol or
// a text posts PCC_Redraw.
constexpr quint16 PCC_Redraw = 201, PCC_Name = 208;
constexpr int Margin = 8;

// Gives a spin edit its floating-point setup in one call. Fractions use a step of 0.01 and axis
// values a step of 1.
void DesignSpin(TQuarloSpinEdit* E, quint8 Decimals, double Increment, double Min, double Max) {
  E->SetSpinValueType(vtFloat);
  E->SetFloatDecimals(Decimals);
  E->SetIncrement(Increment);
  E->SetMinValue(Min);
  E->SetMaxValue(Max);
}

// Searches the parents of the object for the chart that owns it. The result is null for a null
// object or one outside such a chart, so callers test ParentChart before each use.
TGClass_DrawQXChart* OwningChart(TG_Quarlo* Object) {
  return Object ? QuarloDynCast<TGClass_DrawQXChart>(Object->GetParentClass(TGClass_DrawQXChart::StaticClass()))
                : nullptr;
}

// A missing chart or a chart without parameters counts as not allowing absolute values, which
// leaves the check boxes disabled.
bool ChartAllowsAbsolute(const TGClass_DrawQXChart* Chart) {
  return Chart && Chart->QXChartParams() && Chart->QXChartParams()->AllowAbsoluteDesigns();
}

// Shared by both axis directions: ToAxis turns a fraction into an axis value, otherwise an axis
// value into a fraction. Value is assigned only after the result has proved finite, so a caller
// may ignore a false return and go on using its old number.
bool Convert(TGClass_ValueAxisParams* Axis, bool ToAxis, double& Value) {
  if (!DesignAxisConverts(Axis)) return false;
  const double v = ToAxis ? Axis->ReNormiereEinzelWert(Value) : Axis->NormiereEinzelWert(Value);
  if (!std::isfinite(v)) return false;
  Value = v;
  return true;
}
}  // namespace

QString TrimmedRightControls(const QString& Text) {
  // Walks back from the end and stops at the first character that is neither white space nor a
  // control character. "Ca", a blank and a line feed have size 4; n drops to 2 and "Ca" remains.
  // Leading and inner blanks stay, and a text of blanks alone becomes empty.
  qsizetype n = Text.size();
  while (n > 0 && (Text.at(n - 1).isSpace() || Text.at(n - 1).category() == QChar::Other_Control)) --n;
  return Text.left(n);
}

// Measures the drawn range, with the user's limits taking precedence over the automatic ones. A
// linear axis from 10 to 60 has span 50 and converts; one from 5 to 5 has span 0 and does not. A
// reversed range from 60 to 10 gives -50, which still counts as convertible, since only zero and
// non-finite spans are refused.
bool DesignAxisConverts(TGClass_ValueAxisParams* Axis) {
  if (!Axis) return false;
  // Must run before StartValue and EndValue are read, so that the automatic range tested here is
  // the one this calculation leaves behind. It works on the axis object itself, which is why Axis
  // cannot be a pointer to const.
  Axis->CalculateDrawing();
  double span = 0;
  const double from = Axis->UserRange() ? Axis->UserVon() : Axis->StartValue;
  const double to = Axis->UserRange() ? Axis->UserBis() : Axis->EndValue();
  // A logarithmic axis is measured in decades after scaling by LogMulti: with a factor of 1, the
  // range 1 to 1000 spans 3 - 0 = 3. A negative start enters as 0.
  if (Axis->LogScale()) span = Log10OrZero(to * Axis->LogMulti) - Log10OrZero(std::max(from, 0.0) * Axis->LogMulti);
  else span = to - from;
  return std::isfinite(span) && span != 0;
}

// Null parameters end here with false, and a null design axis is caught in DesignAxisConverts, so
// callers need no checks of their own.
bool ConvertDesignX(const TGClass_QXChartParams* Params, bool ToAxis, double& Value) {
  return Params && Convert(Params->GetDesignAxisParamsX(), ToAxis, Value);
}

bool ConvertDesignY(const TGClass_QXChartParams* Params, bool ToAxis, double& Value) {
  return Params && Convert(Params->GetDesignAxisParamsY(), ToAxis, Value);
}

// --- the design point -------------------------------------------------------------------------

TGFRM_PolyPointR01::TGFRM_PolyPointR01(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // A fixed width: two columns wide enough for six decimals and the spin buttons.
  const int W = 300, Col = 150;
  FramePanel = MakeFramePanel(W, 128);
  setMaximumWidth(318);
  LBNorm = FrameLabel(FramePanel, QStringLiteral("LBNorm"), ResStrColon(QX_RelativeToArea), Margin, 4);
  LBNorm->setWordWrap(true);
  LBNorm->setGeometry(Margin, 4, W - 2 * Margin, 18);
  rbt_UseX = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("rbt_UseX"), Margin, 26, 20, 20);
  LBX1 = FrameLabel(FramePanel, QStringLiteral("LBX1"), QStringLiteral("X:"), Margin + 22, 28);
  REX = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REX"), Margin + 40, 24, Col - Margin - 44, 22);
  // The limits of -2 and 2 let a point lie outside the diagram area, whose own fractions run from
  // 0 to 1.
  DesignSpin(REX, 6, 0.01, -2, 2);
  rbt_UseY = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("rbt_UseY"), Col, 26, 20, 20);
  LBY1 = FrameLabel(FramePanel, QStringLiteral("LBY1"), QStringLiteral("Y:"), Col + 22, 28);
  REY = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REY"), Col + 40, 24, W - Col - 44, 22);
  DesignSpin(REY, 6, 0.01, -2, 2);
  LBAxis = FrameLabel(FramePanel, QStringLiteral("LBAxis"), ResStrColon(QX_RelativeToAxes), Margin, 58);
  LBAxis->setWordWrap(true);
  LBAxis->setGeometry(Margin, 58, W - 2 * Margin, 34);
  rbt_UseXR = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("rbt_UseXR"), Margin, 98, 20, 20);
  LBX2 = FrameLabel(FramePanel, QStringLiteral("LBX2"), QStringLiteral("X:"), Margin + 22, 100);
  REXR = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REXR"), Margin + 40, 96, Col - Margin - 44, 22);
  DesignSpin(REXR, 4, 1, 0, 0);
  rbt_UseYR = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("rbt_UseYR"), Col, 98, 20, 20);
  LBY2 = FrameLabel(FramePanel, QStringLiteral("LBY2"), QStringLiteral("Y:"), Col + 22, 100);
  REYR = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REYR"), Col + 40, 96, W - Col - 44, 22);
  DesignSpin(REYR, 4, 1, 0, 0);
  // The four radio buttons sit on one panel, where Qt would treat them as a single exclusive set.
  // A group for each coordinate lets X be relative while Y is given in axis values. The frame owns
  // both groups.
  auto* x = new QButtonGroup(this);
  x->addButton(rbt_UseX);
  x->addButton(rbt_UseXR);
  auto* y = new QButtonGroup(this);
  y->addButton(rbt_UseY);
  y->addButton(rbt_UseYR);
  // The clicked signal comes from the user and not from setChecked, so loading a point does not
  // run these handlers. Both buttons of a pair share one handler, which reads the state of the
  // first.
  QuarloConnect(rbt_UseX, &QRadioButton::clicked, this, [this] { OnChangeUseX(); });
  QuarloConnect(rbt_UseXR, &QRadioButton::clicked, this, [this] { OnChangeUseX(); });
  QuarloConnect(rbt_UseY, &QRadioButton::clicked, this, [this] { OnChangeUseY(); });
  QuarloConnect(rbt_UseYR, &QRadioButton::clicked, this, [this] { OnChangeUseY(); });
  QuarloConnect(REX, &TQuarloSpinEdit::UserChanged, this, [this] { REXChange(); });
  QuarloConnect(REXR, &TQuarloSpinEdit::UserChanged, this, [this] { REXRChange(); });
  QuarloConnect(REY, &TQuarloSpinEdit::UserChanged, this, [this] { REYChange(); });
  QuarloConnect(REYR, &TQuarloSpinEdit::UserChanged, this, [this] { REYRChange(); });
  AdjustToFramePanel();
}

// Null when no object is set or when it is of another class, so each handler tests the result
// before writing.
TGClass_PolyPoint* TGFRM_PolyPointR01::Point() const { return QuarloDynCast<TGClass_PolyPoint>(FPropQuarlo); }

// Depends on FParentQXChartParams, so the answer is valid only after SetPropertyClassObject has
// run for the current point.
bool TGFRM_PolyPointR01::InAxisChart() const {
  if (!FParentQXChartParams) return false;
  const TCTO_DiagrammTyp t = FParentQXChartParams->ChartType();
  return t == qxtXY || t == qxtTimeLine || t == qxtGrain;
}

void TGFRM_PolyPointR01::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Assigned on each call, also to null, so that no parameters of a previously shown point remain.
  // It has to precede the InAxisChart test below.
  FParentQXChartParams =
      AProperty ? QuarloDynCast<TGClass_QXChartParams>(AProperty->GetParentClass(TGClass_QXChartParams::StaticClass()))
                : nullptr;
  // Only a real point outside an axis chart is set to the relative input; the help picture,
  // which has no point, writes nothing.
  if (TGClass_PolyPoint* p = Point(); p && !InAxisChart()) {
    // The setters run only where a flag is off, so showing a point that already uses relative
    // input writes nothing to it.
    if (!p->UseX()) p->SetUseX(true);
    if (!p->UseY()) p->SetUseY(true);
  }
}

// Enables exactly one edit of each pair, following the flags stored in the point rather than the
// radio buttons. Without a point both coordinates count as relative. The choice of axis values is
// open only in a chart with value axes.
void TGFRM_PolyPointR01::UpdatePointControls() {
  TGClass_PolyPoint* p = Point();
  const bool axis = InAxisChart();
  rbt_UseXR->setEnabled(axis);
  rbt_UseYR->setEnabled(axis);
  const bool useX = p ? p->UseX() : true, useY = p ? p->UseY() : true;
  REX->setEnabled(useX);
  REXR->setEnabled(!useX);
  REY->setEnabled(useY);
  REYR->setEnabled(!useY);
}

void TGFRM_PolyPointR01::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PolyPoint* p = Point();
  if (!p) return;
  {
    // Covers the loading of the edits. Without it, a change signal raised by SetValue could send a
    // value rounded to the edit's decimals back into the point.
    const TFrameSetup setup(FInSetup);
    REX->SetValue(p->RX());
    REY->SetValue(p->RY());
    // Outside a chart with value axes these two edits are not loaded; the point has been set to
    // relative input by then, so they end up disabled.
    if (InAxisChart()) {
      REXR->SetValue(p->XAxis());
      REYR->SetValue(p->YAxis());
    }
    (p->UseX() ? rbt_UseX : rbt_UseXR)->setChecked(true);
    (p->UseY() ? rbt_UseY : rbt_UseYR)->setChecked(true);
  }
  UpdatePointControls();
}

// Sample values for the help picture, which has no point behind it. The setup guard keeps them
// from being treated as input.
void TGFRM_PolyPointR01::SetHelpCtrlClassMode(bool) {
  const TFrameSetup setup(FInSetup);
  REX->SetValue(0.068);
  REY->SetValue(0.764);
  REXR->SetValue(0.68);
  REYR->SetValue(19.5884);
}

// Reading one button is enough because the pair is exclusive. Only the flag changes here; both
// stored forms of the coordinate keep their numbers.
void TGFRM_PolyPointR01::OnChangeUseX() {
  TGClass_PolyPoint* p = Point();
  if (InSetup() || !p) return;
  p->SetUseX(rbt_UseX->isChecked());
  UpdatePointControls();
}

void TGFRM_PolyPointR01::OnChangeUseY() {
  TGClass_PolyPoint* p = Point();
  if (InSetup() || !p) return;
  p->SetUseY(rbt_UseY->isChecked());
  UpdatePointControls();
}

// The point is written first, because RefreshClassName and the redraw that follow are meant to see
// the new coordinate.
void TGFRM_PolyPointR01::REXChange() {
  TGClass_PolyPoint* p = Point();
  if (InSetup() || !p) return;
  p->SetRX(REX->CheckedValue());
  RefreshClassName();
  double axis = p->RX();
  if (REXR->isEnabled() && ConvertDesignX(FParentQXChartParams, true, axis)) {
    const TFrameSetup setup(FInSetup);
    REXR->SetValue(axis);
  }
  PropertyChange(PCC_Redraw);
}

// An entry in axis values updates both stored forms. The axis value is stored in any case, the
// fraction only if the axis converts: with a range from 5 to 5, typing 7 sets XAxis to 7 and
// leaves RX as it was. REX is then refilled from the point, so it shows what is really stored.
void TGFRM_PolyPointR01::REXRChange() {
  TGClass_PolyPoint* p = Point();
  if (InSetup() || !p) return;
  {
    // Taken after the InSetup test, which would otherwise stop this very handler. The inner block
    // ends the guard before PropertyChange, so listeners find the frame out of setup again.
    const TFrameSetup setup(FInSetup);
    const double value = REXR->Value();
    double norm = value;
    if (ConvertDesignX(FParentQXChartParams, false, norm)) p->SetRX(norm);
    p->SetXAxis(value);
    REX->SetValue(p->RX());
    RefreshClassName();
  }
  PropertyChange(PCC_Redraw);
}

void TGFRM_PolyPointR01::REYChange() {
  TGClass_PolyPoint* p = Point();
  if (InSetup() || !p) return;
  p->SetRY(REY->CheckedValue());
  RefreshClassName();
  double axis = p->RY();
  if (REYR->isEnabled() && ConvertDesignY(FParentQXChartParams, true, axis)) {
    const TFrameSetup setup(FInSetup);
    REYR->SetValue(axis);
  }
  PropertyChange(PCC_Redraw);
}

// The Y counterpart of REXRChange, with the same order: convert, store both forms, refill the
// relative edit under the guard, then post the redraw.
void TGFRM_PolyPointR01::REYRChange() {
  TGClass_PolyPoint* p = Point();
  if (InSetup() || !p) return;
  {
    const TFrameSetup setup(FInSetup);
    const double value = REYR->Value();
    double norm = value;
    if (ConvertDesignY(FParentQXChartParams, false, norm)) p->SetRY(norm);
    p->SetYAxis(value);
    REY->SetValue(p->RY());
    RefreshClassName();
  }
  PropertyChange(PCC_Redraw);
}

// --- the area ---------------------------------------------------------------------------------

TGFRM_UserPolyline::TGFRM_UserPolyline(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  const int W = 380, EditX = 130;  // the German check box texts need the width
  FramePanel = MakeFramePanel(W, 160);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 8);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), EditX, 4, W - EditX - Margin, 22);
  CBAbs = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAbs"), Margin, 32, W - 2 * Margin, 20);
  CBAbs->setText(ResStr(QX_UseAbsolute));
  CBClip = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBClip"), Margin, 56, W - 2 * Margin, 20);
  CBClip->setText(ResStr(QX_ClipAreas));
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 84, W - 2 * Margin, 2);
  LBFormula = FrameLabel(FramePanel, QStringLiteral("LBFormula"), ResStrColon(QX_Formula), Margin, 98);
  EDFormula = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDFormula"), EditX, 94, W - EditX - Margin, 22);
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_Decimals), Margin, 128);
  EdKomma = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdKomma"), EditX, 124, 60, 22);
  // One digit from 0 to 5 is accepted, which also keeps the value well inside the quint8 that
  // EdKommaChange stores.
  EdKomma->SetMinValue(0);
  EdKomma->SetMaxValue(5);
  EdKomma->setMaxLength(1);
  // Unlike textEdited, textChanged also fires when the program calls setText. The InSetup test in
  // the handlers is therefore what separates loading from typing.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(CBAbs, &QCheckBox::clicked, this, [this] { CBAbsClick(); });
  QuarloConnect(CBClip, &QCheckBox::clicked, this, [this] { CBClipClick(); });
  QuarloConnect(EDFormula, &QLineEdit::textChanged, this, [this] { EDFormulaChange(); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
  AdjustToFramePanel();
}

TGClass_UserPolyLine* TGFRM_UserPolyline::PolyLine() const { return QuarloDynCast<TGClass_UserPolyLine>(FPropQuarlo); }
bool TGFRM_UserPolyline::AllowsAbsolute() const { return ChartAllowsAbsolute(ParentChart); }

void TGFRM_UserPolyline::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Has to be set before AllowsAbsolute is asked, since that reads ParentChart.
  ParentChart = OwningChart(AProperty);
  CBAbs->setEnabled(AllowsAbsolute());
}

void TGFRM_UserPolyline::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_UserPolyLine* l = PolyLine();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(l->Name());
  CBClip->setChecked(l->ClipPoly());
  EDFormula->setText(l->Formula());
  EdKomma->SetValue(l->Decimals());
  CBAbs->setChecked(l->AbsoluteCoords());
}

void TGFRM_UserPolyline::SetHelpCtrlClassMode(bool) {
  const TFrameSetup setup(FInSetup);
  EDName->setText(QStringLiteral("rf 0,5 : Alpha = 6"));
  EDFormula->setText(QStringLiteral("$YVALUE$ * 6"));
  EdKomma->SetValue(0);
}

void TGFRM_UserPolyline::EDNameChange() {
  TGClass_UserPolyLine* l = PolyLine();
  if (InSetup() || !l) return;
  // Only the stored name is trimmed and the edit is left alone. After "Ca" and a blank the object
  // holds "Ca", while the blank stays visible and the next word can be typed.
  l->SetName(TrimmedRightControls(EDName->text()));
  RefreshClassName();
  PropertyChange(PCC_Name);
}

// Switches the area between fractions and axis values and rewrites its points to match. The
// conversion applies to the current numbers, so this must run once per change of the box; a second
// run in the same state would convert the points again.
void TGFRM_UserPolyline::CBAbsClick() {
  TGClass_UserPolyLine* l = PolyLine();
  if (InSetup() || !l) return;
  const bool absolute = CBAbs->isChecked();
  l->SetAbsoluteCoords(absolute);
  if (ParentChart && ParentChart->QXChartParams() && l->PolyPoints()) {
    const TGClass_QXChartParams* params = ParentChart->QXChartParams();
    // The axes are handled independently. If X runs from 0 to 50 and Y from 5 to 5, the X values
    // are converted and the Y values stay, while the flag changes for the whole area.
    TGClass_PolyPoints* points = l->PolyPoints();
    // Each axis converts only where its range is not empty.
    if (TGClass_ValueAxisParams* x = params->GetDesignAxisParamsX(); DesignAxisConverts(x))
      absolute ? x->ReNormierePolyPointsX(points) : x->NormierePolyPointsX(points);
    if (TGClass_ValueAxisParams* y = params->GetDesignAxisParamsY(); DesignAxisConverts(y))
      absolute ? y->ReNormierePolyPointsY(points) : y->NormierePolyPointsY(points);
  }
  // The point list carries its own copy of the flag, which has to agree with the one in the area.
  if (l->PolyPoints()) l->PolyPoints()->SetAbsoluteCoords(absolute);
  l->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Redraw);
}

void TGFRM_UserPolyline::CBClipClick() {
  TGClass_UserPolyLine* l = PolyLine();
  if (InSetup() || !l) return;
  l->SetClipPoly(CBClip->isChecked());
  PropertyChange(PCC_Redraw);
}

void TGFRM_UserPolyline::EDFormulaChange() {
  TGClass_UserPolyLine* l = PolyLine();
  if (InSetup() || !l) return;
  l->SetFormula(TrimmedRightControls(EDFormula->text()));
}

void TGFRM_UserPolyline::EdKommaChange() {
  TGClass_UserPolyLine* l = PolyLine();
  if (InSetup() || !l) return;
  l->SetDecimals(RoundScaled<quint8>(EdKomma->CheckedValue(), 1));
}

// --- symbols and texts ------------------------------------------------------------------------

TGFRM_UserPlacedElement::TGFRM_UserPlacedElement(QWidget* AOwner, bool ASymbol)
    : TQ3PropertyFrame(AOwner), FAbsProp(ASymbol ? 7 : 6), FClipProp(ASymbol ? 8 : 7) {
  const int W = 380, EditX = 130;  // the German check box texts need the width
  // The heights leave room for the rows that the derived frames add. Those constructors call
  // AdjustToFramePanel themselves, once their own controls exist, so this one does not.
  FramePanel = MakeFramePanel(W, ASymbol ? 170 : 230);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 8);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), EditX, 4, W - EditX - Margin, 22);
  CBAbs = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAbs"), Margin, 32, W - 2 * Margin, 20);
  CBAbs->setText(ResStr(QX_UseAbsolute));
  LBX1 = FrameLabel(FramePanel, QStringLiteral("LBX1"), QStringLiteral("X:"), Margin, 64);
  REX = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REX"), Margin + 24, 60, 120, 22);
  DesignSpin(REX, 4, 0.01, 0, 0);
  LBY1 = FrameLabel(FramePanel, QStringLiteral("LBY1"), QStringLiteral("Y:"), 176, 64);
  REY = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REY"), 200, 60, 120, 22);
  DesignSpin(REY, 4, 0.01, 0, 0);
  // A symbol has a row for width and height at 92, so its clip box moves down to 124. A text has
  // no such row and uses 92 directly.
  const int clipY = ASymbol ? 124 : 92;
  CBClip = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBClip"), Margin, clipY, W - 2 * Margin, 20);
  CBClip->setText(ResStr(ASymbol ? QX_ClipSymbol : QX_ClipText));
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(CBAbs, &QCheckBox::clicked, this, [this] { CBAbsClick(); });
  QuarloConnect(REX, &TQuarloSpinEdit::UserChanged, this, [this] { REXChange(); });
  QuarloConnect(REY, &TQuarloSpinEdit::UserChanged, this, [this] { REYChange(); });
  QuarloConnect(CBClip, &QCheckBox::clicked, this, [this] { CBClipClick(); });
}

bool TGFRM_UserPlacedElement::AllowsAbsolute() const { return ChartAllowsAbsolute(ParentChart); }

void TGFRM_UserPlacedElement::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ParentChart = OwningChart(AProperty);
}

// Reads through property numbers, so one routine serves both classes: 2 and 3 are the position,
// and the two flags have numbers chosen by the constructor.
void TGFRM_UserPlacedElement::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (!FPropQuarlo) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(FPropQuarlo->GetUserClassName());
  REX->SetValue(FPropQuarlo->GetPVReal(2));
  REY->SetValue(FPropQuarlo->GetPVReal(3));
  const bool allowed = AllowsAbsolute();
  CBAbs->setEnabled(allowed);
  // Where the chart does not allow absolute values the box is shown unchecked, whatever flag the
  // object holds.
  CBAbs->setChecked(allowed && FPropQuarlo->GetPVBoolean(FAbsProp));
  // The number 7 is the absolute flag of a symbol but the clip switch of a text, so these flags
  // must be reached through FAbsProp and FClipProp, not through a literal number.
  CBClip->setChecked(FPropQuarlo->GetPVBoolean(FClipProp));
  ApplyStepRule();
}

// Looks at the flag in the object, not at the check box, so it must be called after the flag has
// been stored.
void TGFRM_UserPlacedElement::ApplyStepRule() {
  const bool absolute = FPropQuarlo && FPropQuarlo->GetPVBoolean(FAbsProp);
  REX->SetIncrement(absolute ? 1 : 0.01);
  REY->SetIncrement(absolute ? 1 : 0.01);
}

void TGFRM_UserPlacedElement::EDNameChange() {
  if (InSetup() || !FPropQuarlo) return;
  FPropQuarlo->SetPVString(1, TrimmedRightControls(EDName->text()));
  // Comes after the name is stored, because the text frame's override checks the name held by the
  // object to enable or disable its memo.
  AfterNameChange();
  RefreshClassName();
  PropertyChange(PCC_Redraw);
}

// Stores the flag, then converts X and Y separately. An axis that cannot convert, or a missing
// chart, leaves the number unchanged under the new flag.
void TGFRM_UserPlacedElement::CBAbsClick() {
  if (InSetup() || !FPropQuarlo) return;
  const bool absolute = CBAbs->isChecked();
  FPropQuarlo->SetPVBoolean(FAbsProp, absolute);
  if (ParentChart && ParentChart->QXChartParams()) {
    const TFrameSetup setup(FInSetup);
    double x = FPropQuarlo->GetPVReal(2), y = FPropQuarlo->GetPVReal(3);
    if (ConvertDesignX(ParentChart->QXChartParams(), absolute, x)) FPropQuarlo->SetPVReal(2, x);
    if (ConvertDesignY(ParentChart->QXChartParams(), absolute, y)) FPropQuarlo->SetPVReal(3, y);
    // Both edits are refilled from the object, so an unconverted coordinate shows its old number.
    // The guard above keeps this from coming back as user input.
    REX->SetValue(FPropQuarlo->GetPVReal(2));
    REY->SetValue(FPropQuarlo->GetPVReal(3));
  }
  ApplyStepRule();
  PropertyChange(PCC_Redraw);
}

void TGFRM_UserPlacedElement::REXChange() {
  if (InSetup() || !FPropQuarlo) return;
  FPropQuarlo->SetPVReal(2, REX->CheckedValue());
  PropertyChange(PCC_Redraw);
}

void TGFRM_UserPlacedElement::REYChange() {
  if (InSetup() || !FPropQuarlo) return;
  FPropQuarlo->SetPVReal(3, REY->CheckedValue());
  PropertyChange(PCC_Redraw);
}

void TGFRM_UserPlacedElement::CBClipClick() {
  if (InSetup() || !FPropQuarlo) return;
  FPropQuarlo->SetPVBoolean(FClipProp, CBClip->isChecked());
  PropertyChange(PCC_Redraw);
}

TGFRM_UserSymbol::TGFRM_UserSymbol(QWidget* AOwner) : TGFRM_UserPlacedElement(AOwner, true) {
  LBXW = FrameLabel(FramePanel, QStringLiteral("LBXW"), ResStrColon(QX_Width), Margin, 96);
  REXWide = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REXWide"), 70, 92, 80, 22);
  DesignSpin(REXWide, 3, 0.01, -2, 2);
  LBYW = FrameLabel(FramePanel, QStringLiteral("LBYW"), ResStrColon(QX_Height), 176, 96);
  REYWide = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("REYWide"), 240, 92, 80, 22);
  DesignSpin(REYWide, 3, 0.01, -2, 2);
  // Cuts the panel to end just below the clip box: 124 + 20 + 6 = 150 instead of the 170 it was
  // built with. This precedes AdjustToFramePanel, which fits the frame to the panel.
  FramePanel->resize(FramePanel->width(), CBClip->y() + CBClip->height() + 6);
  QuarloConnect(REXWide, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Symbol()) return;
    Symbol()->SetRXWide(REXWide->CheckedValue());
    PropertyChange(PCC_Redraw);
  });
  QuarloConnect(REYWide, &TQuarloSpinEdit::UserChanged, this, [this] {
    if (InSetup() || !Symbol()) return;
    Symbol()->SetRYWide(REYWide->CheckedValue());
    PropertyChange(PCC_Redraw);
  });
  AdjustToFramePanel();
}

TGClass_UserSymbol* TGFRM_UserSymbol::Symbol() const { return QuarloDynCast<TGClass_UserSymbol>(FPropQuarlo); }

void TGFRM_UserSymbol::SetupEdits() {
  TGFRM_UserPlacedElement::SetupEdits();
  TGClass_UserSymbol* s = Symbol();
  if (!s) return;
  // The base class's guard ended when its SetupEdits returned, so the two size edits need one of
  // their own.
  const TFrameSetup setup(FInSetup);
  REXWide->SetValue(s->RXWide());
  REYWide->SetValue(s->RYWide());
}

void TGFRM_UserSymbol::SetHelpCtrlClassMode(bool) {
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_Symbol));
  REX->SetValue(0.2);
  REY->SetValue(0.3);
  REXWide->SetValue(0.5);
  REYWide->SetValue(0.5);
}

TGFRM_UserText::TGFRM_UserText(QWidget* AOwner) : TGFRM_UserPlacedElement(AOwner, false) {
  LBText = FrameLabel(FramePanel, QStringLiteral("LBText"), ResStrColon(QX_Text), Margin, 120);
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, 138,
                                       FramePanel->width() - 2 * Margin, 84);
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
  AdjustToFramePanel();
}

TGClass_UserText* TGFRM_UserText::Text() const { return QuarloDynCast<TGClass_UserText>(FPropQuarlo); }

// The name is put in upper case before the search, so "%leg:1" matches as well, at any position in
// the name. Without a text object the memo stays enabled.
void TGFRM_UserText::ApplyMemoRule() {
  TGClass_UserText* t = Text();
  TextMemo->setEnabled(!(t && t->Name().toUpper().contains(QStringLiteral("%LEG:"))));
}

void TGFRM_UserText::SetupEdits() {
  TGFRM_UserPlacedElement::SetupEdits();
  TGClass_UserText* t = Text();
  if (!t) return;
  {
    const TFrameSetup setup(FInSetup);
    // MacroTextForMemo and MacroTextFromMemo form a pair around the memo. Loading must use the one
    // and storing the other, or the text would change form on its way through the frame.
    TextMemo->setPlainText(MacroTextForMemo(t->GetText()));
  }
  ApplyMemoRule();
}

void TGFRM_UserText::TextMemoChange() {
  TGClass_UserText* t = Text();
  if (InSetup() || !t) return;
  // Trailing blanks and line ends are cut before the text is turned back into its stored form. The
  // memo itself is not rewritten, so a new line just begun stays on screen and enters the object
  // once something is typed in it.
  t->SetText(MacroTextFromMemo(TrimmedRightControls(TextMemo->toPlainText())));
  PropertyChange(PCC_Redraw);
}

void TGFRM_UserText::SetHelpCtrlClassMode(bool) {
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_Text));
  REX->SetValue(0.5);
  REY->SetValue(1.1);
  TextMemo->setPlainText(QStringLiteral("Ca"));
}
