/*
 * Builds five property frames through which a user edits how the series of a data sequence are
 * arranged, broken, titled, drawn and coloured. A constructor lays out the controls and connects
 * them; SetupEdits then copies the values of the object in FPropQuarlo into the boxes while a
 * TFrameSetup guard is held, and the handlers test InSetup() so that this filling is not taken for
 * user input. On a user action the handler writes the value to the object, brings the enabled
 * states up to date where they depend on it, and reports through PropertyChange with a PCC code.
 * Break distances, chart links and parameters are picked in dialogs, so their boxes are read-only
 * and react to being entered.
 */
#include "frames/elements/FRM_DataSeqSeriesFrames.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPixmap>

#include "base/Quarlo.ScaledRound.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/elements/TG_GraphicBasic.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_DiagramType = 6434, QX_ShowOriginal = 3180, QX_StackSeries = 3181, QX_Recalc100 = 3182,
                  QX_SeriesOrder = 3183, QX_Superimpose = 3176, QX_ShowEach = 3177, QX_AxisEachSerie = 4663,
                  QX_OrderOptions = 3205, QX_ShowEmpty = 3184, QX_DefaultWidth = 3204, QX_DefaultSpacing = 3206;
constexpr quint16 QX_BarCurve = 3100, QX_BreakUnmeasured = 3232, QX_BreakAt = 3233, QX_DrawingOrder = 1817,
                  QX_KeepDrawOrder = 5856;
constexpr quint16 QX_DifferentTitle = 3234, QX_SerieType = 4898, QX_OriginalSerie = 4896, QX_StatisticSerie = 4897;
constexpr quint16 QX_Curve = 1289, QX_Bar = 1290, QX_Table = 1173, QX_Symbols = 2557;
constexpr quint16 QX_CloseToAxis = 1294, QX_UseColorLegend = 3618, QX_UsingDiagram = 3461, QX_SerieNumber = 3454,
                  QX_ColorDataSeq = 3619, QX_MeasurementGraphic = 1513, QX_Parameter = 3050;
// Passed to PropertyChange to tell what a change touches. In this code PCC_Redraw goes with the
// drawing order and the axis side, PCC_Layout with arrangement, widths, spacing and titles, and
// PCC_Pictures with drawing types, stacking, breaks and legends. A new handler should pick the
// code its nearest relative uses.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202, PCC_Pictures = 203;
// Shared by the five frames. A full-width box spans W - 2 * Margin = 404, one indented to x = 44
// spans W - 44 - Margin = 368, so both end at the same right margin.
constexpr int W = 420, Margin = 8;

// The break distance of Object (all series or one curve) through the real dialog opened at
// Anchor's top-left corner: on OK stored and shown in Box; false on Cancel.
template <class TObject>
bool EditBreakDistance(TObject& Object, QWidget* Anchor, TQuarloSpinEdit* Box) {
  // The dialog edits this local copy, so Cancel leaves both the object and the box as they were.
  double value = Object.CutCurveDistance();
  // The limits 0.1 and 10000 are those DesignMetreSpin gives the box. Keep the two in step, or a
  // distance accepted here could fall outside what the box can show.
  if (!ExecuteRealDialog(value, ResStr(QX_BreakAt) + u':', QStringLiteral("[m] :"), 0.1, 10000.0, 2, 1.0,
                         Anchor->mapToGlobal(QPoint(0, 0))))
    return false;
  Object.SetCutCurveDistance(value);
  // Read back from the object rather than taken from the dialog, so the box shows what the setter
  // kept.
  Box->SetValue(Object.CutCurveDistance());
  return true;
}

// A millimetre box of one decimal over a stored value in tenths of a millimetre.
void DesignMillimetreSpin(TQuarloSpinEdit* E, double Min, double Max) {
  // One decimal is exactly the stored resolution: 4.5 mm in the box is 45 in the object. A second
  // decimal would be lost on storing. The increment of 1 steps by a whole millimetre.
  E->SetSpinValueType(vtFloat);
  E->SetFloatDecimals(1);
  E->SetMinValue(Min);
  E->SetMaxValue(Max);
  E->SetIncrement(1);
}

// Metres are shown unscaled, unlike the millimetre boxes. The lower limit of 0.1 keeps zero and
// negative break distances out of the box.
void DesignMetreSpin(TQuarloSpinEdit* E) {
  E->SetSpinValueType(vtFloat);
  E->SetFloatDecimals(1);
  E->SetMinValue(0.1);
  E->SetMaxValue(10000);
}

// A small picture of a drawing type: 0 curve, 1 bars, 2 table, 3 symbols, 4 curve and symbols.
QPixmap DrawTypePicture(int Type) {
  QPixmap pix(40, 24);
  pix.fill(Qt::white);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // One set of points serves both the curve and the symbols, so in type 4 the symbols sit exactly
  // on the corners of the line.
  const QPointF pts[] = {{2, 20}, {10, 8}, {18, 14}, {26, 4}, {38, 12}};
  p.setPen(QPen(Qt::darkBlue, 1.5));
  if (Type == 0 || Type == 4) p.drawPolyline(pts, 5);
  // Bars stand on y = 22 and grow upwards. (i * 3) % 4 runs 0, 3, 2, 1, which gives heights 6, 18,
  // 14 and 10 at x = 3, 12, 21 and 30.
  if (Type == 1)
    for (int i = 0; i < 4; ++i) p.fillRect(QRectF(3 + i * 9, 22 - (6 + 4 * ((i * 3) % 4)), 6, 6 + 4 * ((i * 3) % 4)), Qt::darkCyan);
  if (Type == 2) {
    p.setPen(Qt::darkGray);
    // Lines at y = 2, 7, 12, 17 and 22 make four rows; the three vertical lines below split them
    // into two columns.
    for (int y = 2; y <= 22; y += 5) p.drawLine(2, y, 38, y);
    p.drawLine(2, 2, 2, 22);
    p.drawLine(20, 2, 20, 22);
    p.drawLine(38, 2, 38, 22);
  }
  // Comes after the polyline so that in type 4 the symbols cover the line instead of being crossed
  // by it.
  if (Type == 3 || Type == 4) {
    p.setBrush(Qt::red);
    p.setPen(Qt::darkRed);
    for (const QPointF& pt : pts) p.drawEllipse(pt, 2.5, 2.5);
  }
  p.setPen(Qt::gray);
  // Symbols leave a red brush set. Without this reset the border rectangle would be filled and
  // hide the picture.
  p.setBrush(Qt::NoBrush);
  // Column 39 and row 23 are the last ones of the 40 by 24 picture, so the right and bottom edges
  // stay inside it.
  p.drawRect(0, 0, 39, 23);
  return pix;
}
}  // namespace

// --- how the series share the element ---------------------------------------------------------

TGFRM_DataSeqDrawSeries::TGFRM_DataSeqDrawSeries(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 262);
  const int X2 = 24;
  LBDType = FrameLabel(FramePanel, QStringLiteral("LBDType"), ResStrColon(QX_DiagramType), Margin, 6);
  RBSingle = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBSingle"), X2, 24, 220, 20);
  RBSingle->setText(ResStr(QX_ShowOriginal));
  RBStapel = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBStapel"), X2, 44, 150, 20);
  RBStapel->setText(ResStr(QX_StackSeries));
  CBStapel100 = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBStapel100"), 190, 44, 220, 20);
  CBStapel100->setText(ResStr(QX_Recalc100));
  // The four radio buttons lie on the same panel, where Qt would treat them as one exclusive set.
  // Two button groups keep the choice of drawing type independent of the choice of arrangement.
  auto* typeGroup = new QButtonGroup(this);
  typeGroup->addButton(RBSingle);
  typeGroup->addButton(RBStapel);
  LBArange = FrameLabel(FramePanel, QStringLiteral("LBArange"), ResStrColon(QX_SeriesOrder), Margin, 72);
  RBOverlap = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBOverlap"), X2, 90, 380, 20);
  RBOverlap->setText(ResStr(QX_Superimpose));
  CBParameterAxisEachSerie =
      FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBParameterAxisEachSerie"), X2 + 20, 110, 360, 20);
  CBParameterAxisEachSerie->setText(ResStr(QX_AxisEachSerie));
  RBArange = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBArange"), X2, 130, 380, 20);
  RBArange->setText(ResStr(QX_ShowEach));
  auto* orderGroup = new QButtonGroup(this);
  orderGroup->addButton(RBOverlap);
  orderGroup->addButton(RBArange);
  LBHor = FrameLabel(FramePanel, QStringLiteral("LBHor"), ResStrColon(QX_OrderOptions), Margin, 158);
  CBDrawEmptySeries = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawEmptySeries"), X2, 176, 380, 20);
  CBDrawEmptySeries->setText(ResStr(QX_ShowEmpty));
  CBUserWide = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUserWide"), X2, 202, 220, 20);
  CBUserWide->setText(ResStrColon(QX_DefaultWidth));
  EDUserWide = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDUserWide"), 260, 200, 80, 22);
  // The range of 1 to 200 mm becomes 10 to 2000 in stored tenths, well inside the qint16 that
  // EDUserWideChange writes.
  DesignMillimetreSpin(EDUserWide, 1, 200);
  CBUserDistance = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUserDistance"), X2, 230, 220, 20);
  CBUserDistance->setText(ResStrColon(QX_DefaultSpacing));
  EDUserDistance = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDUserDistance"), 260, 228, 80, 22);
  // Spacing may be negative, down to -20 mm, stored as -200. The target type therefore has to stay
  // signed.
  DesignMillimetreSpin(EDUserDistance, -20, 200);
  for (auto* l : {FrameLabel(FramePanel, QStringLiteral("LNMWide"), QStringLiteral("mm"), 346, 204),
                  FrameLabel(FramePanel, QStringLiteral("LNMDistance"), QStringLiteral("mm"), 346, 232)})
    l->show();
  AdjustToFramePanel();

  // clicked comes from a user's click or from click(), not from setChecked(), so filling the radio
  // buttons and check boxes in SetupEdits does not run these handlers.
  QuarloConnect(RBSingle, &QRadioButton::clicked, this, [this] { RBDTypeClick(); });
  QuarloConnect(RBStapel, &QRadioButton::clicked, this, [this] { RBDTypeClick(); });
  QuarloConnect(CBStapel100, &QCheckBox::clicked, this, [this] { CBStapel100Click(); });
  QuarloConnect(RBOverlap, &QRadioButton::clicked, this, [this] { RBArangeClick(); });
  QuarloConnect(RBArange, &QRadioButton::clicked, this, [this] { RBArangeClick(); });
  QuarloConnect(CBParameterAxisEachSerie, &QCheckBox::clicked, this, [this] { CBParameterAxisEachSerieClick(); });
  QuarloConnect(CBDrawEmptySeries, &QCheckBox::clicked, this, [this] { CBDrawEmptySeriesClick(); });
  QuarloConnect(CBUserWide, &QCheckBox::clicked, this, [this] { CBUserWideClick(); });
  QuarloConnect(EDUserWide, &TQuarloSpinEdit::UserChanged, this, [this] { EDUserWideChange(); });
  QuarloConnect(CBUserDistance, &QCheckBox::clicked, this, [this] { CBUserDistanceClick(); });
  QuarloConnect(EDUserDistance, &TQuarloSpinEdit::UserChanged, this, [this] { EDUserDistanceChange(); });
}

// The frame is given the draw-series object, while the values live in its SeriesOptions. Gives
// null when there is no object or it is of another class; the handlers then return without doing
// anything.
TGClass_DataSeqSeriesOptions* TGFRM_DataSeqDrawSeries::Options() const {
  auto* draw = QuarloDynCast<TGClass_DataSeqDrawSeries>(FPropQuarlo);
  return draw ? draw->SeriesOptions() : nullptr;
}

// Looks up the data sequence above the edited object. It is needed just to reach the axis and the
// series whose tree nodes depend on the arrangement, and callers must cope with null.
TGClass_DataSeq* TGFRM_DataSeqDrawSeries::DataSeq() const {
  return FPropQuarlo ? QuarloDynCast<TGClass_DataSeq>(FPropQuarlo->GetParentClass(TGClass_DataSeq::StaticClass()))
                     : nullptr;
}

void TGFRM_DataSeqDrawSeries::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqSeriesOptions* o = Options();
  if (!o) return;
  // Held until the end of the method, so it also covers UpdateControlStates below.
  const TFrameSetup setup(FInSetup);
  (o->DrawStapel() ? RBStapel : RBSingle)->setChecked(true);
  CBStapel100->setChecked(o->Stapel100());
  (o->ArangeHorizontal() ? RBArange : RBOverlap)->setChecked(true);
  CBParameterAxisEachSerie->setChecked(o->ParameterAxisEachSerie());
  CBDrawEmptySeries->setChecked(o->DrawEmptySeries());
  // The object stores the automatic flag, the box asks for the user's own width, so the value is
  // inverted here and again in CBUserWideClick. The spacing pair below works the same way.
  CBUserWide->setChecked(!o->AutoHorizontalWide());
  // Stored tenths to millimetres: 45 shows as 4.5. Dividing by 10.0 and not by 10 keeps the
  // decimal.
  EDUserWide->SetValue(o->UserHorizontalWide() / 10.0);
  CBUserDistance->setChecked(!o->AutoHorizontalDistance());
  EDUserDistance->SetValue(o->UserHorizontalDistance() / 10.0);
  // Has to come last, because it reads the check marks set above and not the object.
  UpdateControlStates();
}

// Derives the enabled states from the boxes alone. Recalculating to 100 % needs stacking, an axis
// per serie needs superimposed series, and empty series, width and spacing need the side-by-side
// arrangement. With RBArange chosen and CBUserWide unchecked, for example, the check box can be
// used but its number box cannot.
void TGFRM_DataSeqDrawSeries::UpdateControlStates() {
  const bool arange = RBArange->isChecked();
  CBStapel100->setEnabled(RBStapel->isChecked());
  CBDrawEmptySeries->setEnabled(arange);
  CBUserWide->setEnabled(arange);
  CBUserDistance->setEnabled(arange);
  EDUserWide->setEnabled(arange && CBUserWide->isChecked());
  EDUserDistance->setEnabled(arange && CBUserDistance->isChecked());
  CBParameterAxisEachSerie->setEnabled(RBOverlap->isChecked());
}

// Fills the boxes with sample values for the help and writes nothing to an object. The enabled
// states are set by hand to fit the sample instead of coming from UpdateControlStates.
void TGFRM_DataSeqDrawSeries::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBSingle->setChecked(true);
  RBOverlap->setChecked(true);
  CBStapel100->setEnabled(false);
  CBDrawEmptySeries->setChecked(true);
  EDUserWide->SetValue(40);
  EDUserDistance->SetValue(40);
  for (QWidget* w : {static_cast<QWidget*>(CBUserWide), static_cast<QWidget*>(EDUserWide),
                     static_cast<QWidget*>(CBUserDistance), static_cast<QWidget*>(EDUserDistance)})
    w->setEnabled(false);
}

// Serves both buttons of the pair. Since they exclude each other, the state of RBStapel alone
// tells the choice.
void TGFRM_DataSeqDrawSeries::RBDTypeClick() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetDrawStapel(RBStapel->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqDrawSeries::CBStapel100Click() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetStapel100(CBStapel100->isChecked());
  PropertyChange(PCC_Pictures);
}

// Besides storing the choice, rebuilds the child nodes of the parameter axis and of the series in
// the tree, as they can differ between the two arrangements. This happens after the option is
// stored so that the nodes are made from the new value.
void TGFRM_DataSeqDrawSeries::RBArangeClick() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetArangeHorizontal(RBArange->isChecked());
  UpdateControlStates();
  if (TGClass_DataSeq* seq = DataSeq()) {
    if (TGClass_ValueAxis* axis = seq->ParameterAchse()) axis->TreeViewUI_RefreshChildNodes(false);
    if (TGClass_DataSeqSeries* series = seq->Serien()) series->TreeViewUI_RefreshChildNodes(true);
  }
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqDrawSeries::CBParameterAxisEachSerieClick() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetParameterAxisEachSerie(CBParameterAxisEachSerie->isChecked());
  // Without a data sequence or its parameter axis the own flag still counts; no axis is written.
  TGClass_DataSeq* seq = DataSeq();
  if (TGClass_ValueAxis* axis = seq ? seq->ParameterAchse() : nullptr) {
    // Series with their own axes cannot follow a master scale, so choosing them clears it on the
    // parameter axis. Unchecking the box again does not restore it: the user has to set the master
    // scale anew.
    if (o->ParameterAxisEachSerie()) axis->SetUseMasterSkala(false);
    axis->TreeViewUI_RefreshChildNodes(false);
  }
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqDrawSeries::CBDrawEmptySeriesClick() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetDrawEmptySeries(CBDrawEmptySeries->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqDrawSeries::CBUserWideClick() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  // Checking the box means not automatic. The stored width itself is left alone, so switching back
  // and forth keeps the user's number.
  o->SetAutoHorizontalWide(!CBUserWide->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqDrawSeries::EDUserWideChange() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  // Counterpart of the division in SetupEdits: 4.5 mm times 10 is stored as 45. Rounding is needed
  // because a decimal such as 4.1 has no exact binary form, and plain truncation could lose a
  // tenth.
  o->SetUserHorizontalWide(RoundScaled<qint16>(EDUserWide->CheckedValue(), 10));
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqDrawSeries::CBUserDistanceClick() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetAutoHorizontalDistance(!CBUserDistance->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Layout);
}

void TGFRM_DataSeqDrawSeries::EDUserDistanceChange() {
  TGClass_DataSeqSeriesOptions* o = Options();
  if (InSetup() || !o) return;
  // Same scaling as the width, with negative values possible: -1.5 mm is stored as -15.
  o->SetUserHorizontalDistance(RoundScaled<qint16>(EDUserDistance->CheckedValue(), 10));
  PropertyChange(PCC_Layout);
}

// --- the break of all series and the drawing order --------------------------------------------

TGFRM_DataSeqSeriesExtOptions::TGFRM_DataSeqSeriesExtOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_BarCurve), Margin, 6);
  // The box carries no text of its own; the caption is a separate label beside it. The event
  // filter passes clicks on that label on to the box.
  CBCutCurve = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBCutCurve"), 24, 24, 20, 20);
  LBCutCurve = FrameLabel(FramePanel, QStringLiteral("LBCutCurve"), ResStr(QX_BreakUnmeasured), 44, 26);
  LBCutBy = FrameLabel(FramePanel, QStringLiteral("LBCutBy"), ResStrColon(QX_BreakAt), 44, 52);
  EDDistance = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDDistance"), 220, 48, 80, 22);
  DesignMetreSpin(EDDistance);
  LNM = FrameLabel(FramePanel, QStringLiteral("LNM"), QStringLiteral("m"), 306, 52);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_DrawingOrder), Margin, 82);
  CBOriDrawOrder = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBOriDrawOrder"), 24, 100, 20, 20);
  LBOriDrawOrder = FrameLabel(FramePanel, QStringLiteral("LBOriDrawOrder"), ResStr(QX_KeepDrawOrder), 44, 102);
  // A QCheckBox does not wrap its text, so this long caption is a label that may run over two
  // lines in the 40 pixels it is given.
  LBOriDrawOrder->setWordWrap(true);
  LBOriDrawOrder->setGeometry(44, 102, W - 44 - Margin, 40);
  LBOriDrawOrder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AdjustToFramePanel();
  QuarloConnect(CBCutCurve, &QCheckBox::clicked, this, [this] { CBCutCurveClick(); });
  QuarloConnect(CBOriDrawOrder, &QCheckBox::clicked, this, [this] { CBOriDrawOrderClick(); });
  // The distance is chosen in the dialog that entering the box opens; a click on a label
  // toggles its box.
  EDDistance->SetReadOnly(true);
  for (QObject* o : {static_cast<QObject*>(EDDistance), static_cast<QObject*>(LBCutCurve),
                     static_cast<QObject*>(LBOriDrawOrder)})
    o->installEventFilter(this);
}

// Turns events of the watched controls into actions and then hands them to the base class, so
// nothing is swallowed and the controls still behave as usual.
bool TGFRM_DataSeqSeriesExtOptions::eventFilter(QObject* Watched, QEvent* Event) {
  // The dialog is put off through AfterEvent instead of being opened in the middle of handling the
  // focus event.
  if (Watched == EDDistance && UserFocusIn(Event)) AfterEvent(this, [this] { EDDistanceEnter(); });
  if (Event->type() == QEvent::MouseButtonRelease && !InSetup()) {
    // click() toggles the box and emits clicked, so the value is stored by the same handler as for
    // a click on the box itself. Using setChecked here would change the mark without storing it.
    if (Watched == LBCutCurve && CBCutCurve->isEnabled()) CBCutCurve->click();
    if (Watched == LBOriDrawOrder) CBOriDrawOrder->click();
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

TGClass_DataSeqSeriesExtOptions* TGFRM_DataSeqSeriesExtOptions::Options() const {
  return QuarloDynCast<TGClass_DataSeqSeriesExtOptions>(FPropQuarlo);
}

void TGFRM_DataSeqSeriesExtOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqSeriesExtOptions* o = Options();
  if (!o) return;
  const TFrameSetup setup(FInSetup);
  CBCutCurve->setChecked(o->CutCurve());
  EDDistance->SetValue(o->CutCurveDistance());
  CBOriDrawOrder->setChecked(o->OriginalDrawOrder());
  UpdateControlStates();
}

// The distance has a meaning only while curves are broken, so its label and box follow the check
// mark.
void TGFRM_DataSeqSeriesExtOptions::UpdateControlStates() {
  LBCutBy->setEnabled(CBCutCurve->isChecked());
  EDDistance->setEnabled(CBCutCurve->isChecked());
}

void TGFRM_DataSeqSeriesExtOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBCutCurve->setChecked(true);
  EDDistance->SetValue(1);
}

void TGFRM_DataSeqSeriesExtOptions::CBCutCurveClick() {
  TGClass_DataSeqSeriesExtOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetCutCurve(CBCutCurve->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Pictures);
}

// Reports a change just when the dialog was confirmed, but moves the focus to the tree in either
// case. If the box kept the focus, clicking it again would bring no new focus event and the dialog
// would not open.
void TGFRM_DataSeqSeriesExtOptions::EDDistanceEnter() {
  TGClass_DataSeqSeriesExtOptions* o = Options();
  if (InSetup() || !o) return;
  if (EditBreakDistance(*o, LBCutBy, EDDistance)) PropertyChange(PCC_Pictures);
  SetFocusToTreeView();
}

void TGFRM_DataSeqSeriesExtOptions::CBOriDrawOrderClick() {
  TGClass_DataSeqSeriesExtOptions* o = Options();
  if (InSetup() || !o) return;
  o->SetOriginalDrawOrder(CBOriDrawOrder->isChecked());
  PropertyChange(PCC_Redraw);
}

// --- the title of one serie -------------------------------------------------------------------

TGFRM_DataSeqSerie::TGFRM_DataSeqSerie(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 110);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_DifferentTitle), Margin, 6);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), Margin, 22, W - 2 * Margin, 22);
  Group1 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group1"), Margin, 52, W - 2 * Margin, 54);
  Group1->setTitle(ResStrColon(QX_SerieType));
  RB1 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB1"), 10, 20, 190, 20);
  RB1->setText(ResStr(QX_OriginalSerie));
  RB2 = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB2"), 200, 20, 190, 20);
  RB2->setText(ResStr(QX_StatisticSerie));
  // The frame shows the title alone: the series type is not stored (every serie reads as a
  // normal one), so its choice stays hidden.
  Group1->hide();
  // The name box ends at 22 + 22 = 44, so 50 is enough once the group below it is hidden. Anyone
  // who shows Group1 again needs the full height of 110.
  FramePanel->setFixedHeight(50);
  AdjustToFramePanel();
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(RB1, &QRadioButton::clicked, this, [this] { RB1Click(); });
  QuarloConnect(RB2, &QRadioButton::clicked, this, [this] { RB2Click(); });
}

TGClass_DataSeqSerie* TGFRM_DataSeqSerie::Serie() const { return QuarloDynCast<TGClass_DataSeqSerie>(FPropQuarlo); }

void TGFRM_DataSeqSerie::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqSerie* s = Serie();
  if (!s) return;
  // Needed here in particular: setText emits textChanged, which would run EDNameChange and write
  // the caption back as if the user had typed it.
  const TFrameSetup setup(FInSetup);
  EDName->setText(s->UserCaption());
  if (s->SerieType() == dsst_normal) RB1->setChecked(true);
  else if (s->SerieType() == dsst_statistic) RB2->setChecked(true);
}

// Stores the chosen type and then refreshes image, name and child nodes of the serie in the tree.
// With neither button checked nothing is stored, but the refresh still takes place.
void TGFRM_DataSeqSerie::ApplySerieType() {
  TGClass_DataSeqSerie* s = Serie();
  if (InSetup() || !s) return;
  if (RB1->isChecked()) {
    s->SetSerieType(dsst_normal);
  } else if (RB2->isChecked()) {
    s->SetSerieType(dsst_statistic);
    // A statistic serie is switched to the curve drawing type. Going back to the normal type does
    // not bring the earlier drawing type back.
    if (TGClass_DataSeqGraphic* g = s->GetGraphic()) g->SetDrawType(dsqdt_Curve);
  }
  s->TreeViewUI_RefreshImage();
  s->TreeViewUI_RefreshNodeName();
  s->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

// Runs on each keystroke, so the tree and the caption of the frame follow the typing.
void TGFRM_DataSeqSerie::EDNameChange() {
  TGClass_DataSeqSerie* s = Serie();
  if (InSetup() || !s) return;
  QString text = EDName->text();
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  // Trailing spaces are cut from the stored caption but left in the box. While "Cone R" is being
  // typed, "Cone " is stored as "Cone" and the space remains for the next letter; rewriting the
  // box here would make it impossible to type two words.
  s->SetUserCaption(text);
  s->TreeViewUI_RefreshNodeName();
  RefreshClassName();
  PropertyChange(PCC_Layout);
}

// --- the drawing type of one serie ------------------------------------------------------------

TGFRM_DataSeqGraphic::TGFRM_DataSeqGraphic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  // Texts, buttons, names and pictures are parallel lists, and their index is also the number
  // stored as TDataSeqDrawType. Changing the order in one means changing it in all of them, in
  // SetupEdits and RBKurveClick too.
  const QString texts[] = {ResStr(QX_Curve), ResStr(QX_Bar), ResStr(QX_Table), ResStr(QX_Symbols),
                           ResStr(QX_Curve) + u'+' + ResStr(QX_Symbols)};
  // Holds the addresses of the members, so the loop can create the controls and assign them to the
  // right fields.
  TQuarloRadioButton** buttons[] = {&RBKurve, &RBBalken, &RBTabelle, &RBSymbole, &RBCurveSymbols};
  const char* names[] = {"RBKurve", "RBBalken", "RBTabelle", "RBSymbole", "RBCurveSymbols"};
  TQuarloImage** images[] = {&QuarloImage1, &QuarloImage2, &QuarloImage3, &QuarloImage4, &QuarloImage5};
  for (int i = 0; i < 5; ++i) {
    // Rows start at 4, 32, 60, 88 and 116. The last picture ends at 140, inside the panel height
    // of 150.
    const int y = 4 + i * 28;
    *images[i] = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("QuarloImage%1").arg(i + 1), Margin, y, 40, 24);
    (*images[i])->setPixmap(DrawTypePicture(i));
    *buttons[i] = FrameControl<TQuarloRadioButton>(FramePanel, QString::fromLatin1(names[i]), 60, y + 2, 300, 20);
    (*buttons[i])->setText(texts[i]);
    // The five buttons share one handler, which finds out for itself which one is checked.
    QuarloConnect(*buttons[i], &QRadioButton::clicked, this, [this] { RBKurveClick(); });
  }
  AdjustToFramePanel();
}

TGClass_DataSeqGraphic* TGFRM_DataSeqGraphic::Graphic() const {
  return QuarloDynCast<TGClass_DataSeqGraphic>(FPropQuarlo);
}

void TGFRM_DataSeqGraphic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqGraphic* g = Graphic();
  if (!g) return;
  const TFrameSetup setup(FInSetup);
  TQuarloRadioButton* buttons[] = {RBKurve, RBBalken, RBTabelle, RBSymbole, RBCurveSymbols};
  // Caps the index at the last button: a stored number above 4 shows as curve with symbols instead
  // of reading past the array. The object keeps its number until the user clicks.
  buttons[qMin<int>(g->DrawType(), 4)]->setChecked(true);
}

void TGFRM_DataSeqGraphic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBKurve->setChecked(true);
}

void TGFRM_DataSeqGraphic::RBKurveClick() {
  TGClass_DataSeqGraphic* g = Graphic();
  if (InSetup() || !g) return;
  TQuarloRadioButton* buttons[] = {RBKurve, RBBalken, RBTabelle, RBSymbole};
  // Starts as the fifth choice, curve with symbols, which is why the loop tests just the first
  // four buttons. If none of them is checked, the value 4 remains.
  int type = 4;
  for (int i = 0; i < 4; ++i)
    if (buttons[i]->isChecked()) {
      type = i;
      break;
    }
  g->SetDrawType(TDataSeqDrawType(type));
  // Follows the storing of the type, so the child nodes are rebuilt for the new way of drawing.
  g->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Pictures);
}

// --- one serie drawn as a curve ---------------------------------------------------------------

TGFRM_DataSeqCurve::TGFRM_DataSeqCurve(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 216);
  CBCloseToAxis = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBCloseToAxis"), Margin, 6, 380, 20);
  CBCloseToAxis->setText(ResStr(QX_CloseToAxis));
  CBCutCurve = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBCutCurve"), Margin, 30, 20, 20);
  LBCutCurve = FrameLabel(FramePanel, QStringLiteral("LBCutCurve"), ResStr(QX_BreakUnmeasured), Margin + 20, 32);
  LBCutBy = FrameLabel(FramePanel, QStringLiteral("LBCutBy"), ResStrColon(QX_BreakAt), Margin + 20, 58);
  EDDistance = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDDistance"), 220, 54, 80, 22);
  DesignMetreSpin(EDDistance);
  EDDistance->SetReadOnly(true);
  LNM = FrameLabel(FramePanel, QStringLiteral("LNM"), QStringLiteral("m"), 306, 58);
  CBUseLegend = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUseLegend"), Margin, 86, 380, 20);
  CBUseLegend->setText(ResStr(QX_UseColorLegend));
  RBChartLegend = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBChartLegend"), 24, 110, 380, 20);
  RBChartLegend->setText(ResStrColon(QX_UsingDiagram));
  EDLinkTo = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDLinkTo"), 44, 132, W - 44 - Margin, 22);
  // The chart is chosen in the link dialog that the button or entering the box opens.
  EDLinkTo->setReadOnly(true);
  LBSerie = FrameLabel(FramePanel, QStringLiteral("LBSerie"), ResStrColon(QX_SerieNumber), 44, 162);
  EDSerie = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDSerie"), 260, 158, 70, 22);
  EDSerie->SetMinValue(0);
  EDSerie->SetMaxValue(999);
  EDSerie->SetIncrement(1);
  RBSeriesLegend = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBSeriesLegend"), 24, 186, 380, 20);
  RBSeriesLegend->setText(ResStrColon(QX_ColorDataSeq));
  EDParam = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDParam"), 44, 208, W - 44 - Margin, 22);
  // The parameter is chosen in the parameter choice that the button or entering the box opens.
  EDParam->setReadOnly(true);
  // The parameter box ends at 208 + 22 = 230, so 238 leaves the usual margin of 8 below it. The
  // height has to be set before the frame is fitted to the panel.
  FramePanel->setFixedHeight(238);
  AdjustToFramePanel();
  QuarloConnect(CBCloseToAxis, &QCheckBox::clicked, this, [this] { CBCloseToAxisClick(); });
  QuarloConnect(CBCutCurve, &QCheckBox::clicked, this, [this] { CBCutCurveClick(); });
  QuarloConnect(CBUseLegend, &QCheckBox::clicked, this, [this] { CBUseLegendClick(); });
  QuarloConnect(RBChartLegend, &QRadioButton::clicked, this, [this] { LegendTypeClick(); });
  QuarloConnect(RBSeriesLegend, &QRadioButton::clicked, this, [this] { LegendTypeClick(); });
  QuarloConnect(EDSerie, &TQuarloSpinEdit::UserChanged, this, [this] { EDSerieChange(); });
  // The button and the entering of the box lead to the same dialog; the entering is caught in
  // eventFilter, for which the filters are installed below.
  EDLinkTo->OnButtonClick = [this](QWidget*) { EDLinkToButtonClick(); };
  EDParam->OnButtonClick = [this](QWidget*) { EDParamEnter(); };
  for (QObject* o : {static_cast<QObject*>(EDDistance), static_cast<QObject*>(LBCutCurve),
                     static_cast<QObject*>(EDLinkTo), static_cast<QObject*>(EDParam)})
    o->installEventFilter(this);
}

bool TGFRM_DataSeqCurve::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == EDDistance && UserFocusIn(Event)) AfterEvent(this, [this] { EDDistanceEnter(); });
  // Needs no delay, as it opens no dialog. The handler itself checks for setup and for a disabled
  // box.
  if (Watched == LBCutCurve && Event->type() == QEvent::MouseButtonRelease) LBCutCurveClick();
  if (Watched == EDLinkTo && UserFocusIn(Event)) AfterEvent(this, [this] { EDLinkToEnter(); });
  if (Watched == EDParam && UserFocusIn(Event))
    AfterEvent(this, [this] {
      // EDParamEnter leaves the focus where it is, so it is moved to the tree here. The handlers
      // for the distance and the chart link do this themselves.
      EDParamEnter();
      SetFocusToTreeView();
    });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

TGClass_DataSeqCurve* TGFRM_DataSeqCurve::Curve() const { return QuarloDynCast<TGClass_DataSeqCurve>(FPropQuarlo); }

// A non-null result implies that Curve() is non-null too. CBUseLegendClick and EDLinkToButtonClick
// rely on this when they use Curve() without a test of their own.
TGClass_DataSeqCurveLegend* TGFRM_DataSeqCurve::Legend() const {
  TGClass_DataSeqCurve* c = Curve();
  return c ? c->CurveLegend() : nullptr;
}

// Also fetches the break setting that applies to all series from the draw-series object above the
// curve. AllCut and AllCutDistance are copies taken at this moment, for use in SetupEdits and
// UpdateControlStates; without such a parent they become false and 0.
void TGFRM_DataSeqCurve::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  auto* draw = AProperty ? QuarloDynCast<TGClass_DataSeqDrawSeries>(
                               AProperty->GetParentClass(TGClass_DataSeqDrawSeries::StaticClass()))
                         : nullptr;
  TGClass_DataSeqSeriesExtOptions* ext = draw ? draw->SeriesExtOptions() : nullptr;
  AllCut = ext && ext->CutCurve();
  AllCutDistance = ext ? ext->CutCurveDistance() : 0;
}

void TGFRM_DataSeqCurve::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DataSeqCurve* c = Curve();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  CBCloseToAxis->setChecked(c->CloseToAxis());
  // The common break takes precedence over the curve's own. With a common distance of 5 m and an
  // own one of 2 m, the box is checked and shows 5, while the curve keeps its 2 m for when the
  // common break is turned off.
  CBCutCurve->setChecked(AllCut || c->CutCurve());
  EDDistance->SetValue(AllCut ? AllCutDistance : c->CutCurveDistance());
  // A curve without a legend object leaves these boxes untouched; UpdateControlStates then
  // disables the ones that depend on the legend.
  if (TGClass_DataSeqCurveLegend* l = Legend()) {
    CBUseLegend->setChecked(l->UseLegend());
    (l->ColorLegendType() != tclt_chart ? RBSeriesLegend : RBChartLegend)->setChecked(true);
    EDLinkTo->setText(l->ChartName());
    EDSerie->SetValue(l->ChartSerie());
    EDParam->setText(l->DataSequenceParam());
  }
  UpdateControlStates();
}

// The order of the lines matters, since later states are read from controls set earlier:
// EDDistance follows LBCutBy, and the serie number follows EDLinkTo.
void TGFRM_DataSeqCurve::UpdateControlStates() {
  // While the break is set for all series it cannot be changed for a single curve, so box, label
  // and distance are locked together.
  CBCutCurve->setEnabled(!AllCut);
  LBCutBy->setEnabled(!AllCut && CBCutCurve->isChecked());
  EDDistance->setEnabled(LBCutBy->isEnabled());
  TGClass_DataSeqCurveLegend* l = Legend();
  // Read from the object and not from CBUseLegend. A handler must therefore store the flag before
  // it calls this method, as CBUseLegendClick does.
  const bool legend = l && l->UseLegend();
  RBChartLegend->setEnabled(legend);
  RBSeriesLegend->setEnabled(legend);
  EDLinkTo->setEnabled(legend && RBChartLegend->isChecked());
  LBSerie->setEnabled(EDLinkTo->isEnabled());
  EDSerie->setEnabled(EDLinkTo->isEnabled());
  EDParam->setEnabled(legend && RBSeriesLegend->isChecked());
}

void TGFRM_DataSeqCurve::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  const TFrameSetup setup(FInSetup);
  CBCloseToAxis->setChecked(true);
  LBCutBy->setEnabled(false);
  EDDistance->setEnabled(false);
  // Help mode 1 pictures the curve alone (the legend disabled); every other mode the colour
  // coding, the legend checked and filled.
  if (HelpCtrlClassMode && property("HelpCtrlClassMode").toInt() == 1) {
    for (QWidget* w : {static_cast<QWidget*>(RBChartLegend), static_cast<QWidget*>(RBSeriesLegend),
                       static_cast<QWidget*>(EDLinkTo), static_cast<QWidget*>(LBSerie),
                       static_cast<QWidget*>(EDSerie), static_cast<QWidget*>(EDParam)})
      w->setEnabled(false);
  } else {
    CBUseLegend->setChecked(true);
    RBChartLegend->setChecked(true);
    // Sample text for the help picture, put in the box without being stored.
    EDLinkTo->setText(QStringLiteral("Cone Resistance"));
    EDSerie->SetValue(1);
  }
}

void TGFRM_DataSeqCurve::CBCloseToAxisClick() {
  TGClass_DataSeqCurve* c = Curve();
  if (InSetup() || !c) return;
  c->SetCloseToAxis(CBCloseToAxis->isChecked());
  PropertyChange(PCC_Redraw);
}

void TGFRM_DataSeqCurve::CBCutCurveClick() {
  TGClass_DataSeqCurve* c = Curve();
  if (InSetup() || !c) return;
  c->SetCutCurve(CBCutCurve->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Pictures);
}

// Lets a click on the caption act like one on the box. The label is not disabled along with the
// box, so a break locked by AllCut is turned away here.
void TGFRM_DataSeqCurve::LBCutCurveClick() {
  if (InSetup() || !CBCutCurve->isEnabled()) return;
  // click() toggles the box and runs CBCutCurveClick once.
  CBCutCurve->click();
}

void TGFRM_DataSeqCurve::EDDistanceEnter() {
  TGClass_DataSeqCurve* c = Curve();
  if (InSetup() || !c) return;
  if (EditBreakDistance(*c, LBCutBy, EDDistance)) PropertyChange(PCC_Pictures);
  SetFocusToTreeView();
}

void TGFRM_DataSeqCurve::CBUseLegendClick() {
  TGClass_DataSeqCurveLegend* l = Legend();
  if (InSetup() || !l) return;
  l->SetUseLegend(CBUseLegend->isChecked());
  UpdateControlStates();
  // The legend may bring or remove nodes below the curve, so they are refreshed once the flag is
  // stored.
  Curve()->TreeViewUI_RefreshChildNodes(false);
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqCurve::LegendTypeClick() {
  TGClass_DataSeqCurveLegend* l = Legend();
  if (InSetup() || !l) return;
  // Two exclusive buttons, so RBChartLegend alone decides. The chart name and the parameter are
  // both kept, and switching the type back finds the earlier entry again.
  l->SetColorLegendType(RBChartLegend->isChecked() ? tclt_chart : tclt_serie);
  UpdateControlStates();
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqCurve::EDSerieChange() {
  TGClass_DataSeqCurveLegend* l = Legend();
  if (InSetup() || !l) return;
  // A factor of 1 simply rounds to a whole number. The box allows 0 to 999, which fits the
  // quint16.
  l->SetChartSerie(RoundScaled<quint16>(EDSerie->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

void TGFRM_DataSeqCurve::EDLinkToButtonClick() {
  TGClass_DataSeqCurveLegend* l = Legend();
  if (InSetup() || !l) return;
  // The link dialog needs the graphic element the curve belongs to. For a curve without one, the
  // method ends before any dialog is opened.
  TG_Quarlo* element = Curve()->GetParentGraphicElementar();
  if (!element) return;
  QString name = l->ChartName();
  // Works on a local copy of the name, so Cancel changes nothing. The type set restricts the
  // choice to QLOT_DrawQXChart objects.
  if (ExecuteGraphicObjectLinkDialog(name, ResStr(QX_MeasurementGraphic) + u':', TQL_OTypeSet{QLOT_DrawQXChart},
                                     element, EDLinkTo->mapToGlobal(QPoint(0, 0)), width() - 20)) {
    const TFrameSetup setup(FInSetup);
    l->SetChartName(name);
    EDLinkTo->setText(name);
    PropertyChange(PCC_Pictures);
  }
  // Reached after OK and Cancel alike, so that the next click on the box counts as entering it and
  // opens the dialog again.
  SetFocusToTreeView();
}

void TGFRM_DataSeqCurve::EDLinkToEnter() { EDLinkToButtonClick(); }

void TGFRM_DataSeqCurve::EDParamEnter() {
  TGClass_DataSeqCurveLegend* l = Legend();
  if (!l) return;
  QString text = l->DataSequenceParam();
  // Edits a copy of the stored text; leaving the choice without confirming returns before anything
  // is written.
  if (!EditMakroSndParameter(l, 5, ResStr(QX_Parameter), text, GetCenterPos())) return;
  l->SetDataSequenceParam(text);
  {
    // The braces end the guard before PropertyChange is called, so the box is filled in setup mode
    // but the change is reported outside it.
    const TFrameSetup setup(FInSetup);
    EDParam->setText(text);
  }
  PropertyChange(PCC_Pictures);
}
