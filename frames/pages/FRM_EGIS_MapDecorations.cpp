/*
 * Connects the controls of three frames with the legend, north arrow or scale bar they edit. Each
 * constructor makes the controls and binds them, so that a user change is written to the object
 * and then announced through PropertyChange. SetupEdits goes the other way, from object to
 * controls, and holds FInSetup through a TFrameSetup; the handlers test InSetup() and leave the
 * object alone during that time. Positions and most sizes pass through ShowTenths and BindTenths,
 * which turn stored tenths of a millimetre into millimetres and back. The rotation angle and
 * rotation point are entered in dialogs that open when their edits get the focus.
 */
#include "frames/pages/FRM_EGIS_MapDecorations.h"

#include <QMetaObject>
#include <cmath>

#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/FRM_DLG_IntegerSpin.h"
#include "frames/pages/MapFrameControls.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloGuardedCalls.h"

using namespace map_frame_controls;

namespace {
// Numbers of the caption texts in the string resources. Names that look alike, such as QX_Height
// and QX_Height1243, are separate texts used by different frames, so one can't stand in for the
// other.
constexpr quint16 QX_Draw = 1179, QX_RelPos = 2471, QX_Width1050 = 1050, QX_Position = 1256, QX_Width = 1242,
                  QX_Height = 1051, QX_Angle10215 = 10215, QX_RotPoint = 10091, QX_ViewCenter = 10096,
                  QX_Custom = 4721, QX_DrawScalebar = 8145, QX_Height1243 = 1243, QX_WidthPercent = 8188,
                  QX_Angle = 1202;
// Codes handed to PropertyChange after a value is stored: the angle, rotation type and rotation
// point send PCC_Rotation, everything else in these frames sends PCC_Redraw.
constexpr quint16 PCC_Redraw = 201, PCC_Rotation = 203;
// Layout in pixels. EX is the left edge of the edit column and EW its width; captions start at
// Margin.
constexpr int W = 300, Margin = 8, EX = 120, EW = 100;
// A position or size in tenths of a millimetre is a 16-bit number: the edits keep inside it.
constexpr double kMaxMm = 3276.7;

// The box spans the panel less a margin on both sides, 300 - 2 * 8 = 284 pixels, which leaves room
// for longer translated captions.
TQuarloCheckBox* Check(QWidget* Parent, const char* Name, const QString& Caption, int Y) {
  auto* c = FrameControl<TQuarloCheckBox>(Parent, QLatin1String(Name), Margin, Y, W - 2 * Margin, 22);
  c->setText(Caption);
  return c;
}

// The caller picks the lower limit: -kMaxMm for a position, which may lie on either side of its
// reference, and 0 for a size that can't be negative. The upper limit times 10 is 32767, the
// largest value of the qint16 that BindTenths casts to.
TQuarloSpinEdit* MmSpin(QWidget* Parent, const char* Name, int Y, double Min) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, QLatin1String(Name), EX, Y, EW, 22);
  e->SetSpinValueType(vtFloat);
  e->SetFloatDecimals(1);
  e->SetIncrement(1);
  e->SetMinValue(Min);
  e->SetMaxValue(kMaxMm);
  return e;
}

TQuarloBevel* Rule(QWidget* Parent, const char* Name, int Y) {
  return FrameControl<TQuarloBevel>(Parent, QLatin1String(Name), Margin, Y, W - 2 * Margin, 2);
}

// A length in tenths of a millimetre shown in millimetres, and stored back (halves to even).
struct TTenthRow {
  // A plain pointer, so rows are cheap to copy; BindTenths relies on that when it keeps one in its
  // handler.
  TQuarloSpinEdit* Edit;
  // Number of the 16-bit property in the edited object, as GetPVInt16 and SetPVInt16 expect it.
  int Ident;
};
// Dividing by 10.0 keeps the decimal: a stored 125 shows as 12.5, where an integer division would
// give 12. Callers hold FInSetup while this runs.
void ShowTenths(TG_Quarlo& Object, std::initializer_list<TTenthRow> Rows) {
  for (const TTenthRow& r : Rows) r.Edit->SetValue(Object.GetPVInt16(r.Ident) / 10.0);
}
// Binds each edit: its checked value times 10, rounded, then the change code.
void BindTenths(TQ3PropertyFrame* Frame, std::initializer_list<TTenthRow> Rows, quint16 Code) {
  // The row is captured by value because the array behind the initializer list is gone once the
  // constructor's call ends, long before the first change arrives.
  for (const TTenthRow& r : Rows)
    QuarloConnect(r.Edit, &TQuarloSpinEdit::UserChanged, Frame, [Frame, r, Code] {
      // Asked for at each change and not captured, since the frame may by then edit another object
      // or none.
      TG_Quarlo* o = Frame->GetPropertyClassObject();
      if (Frame->InSetup() || !o) return;
      // Rounds before the cast: 12.37 becomes 123.7 and is stored as 124, where a bare cast would
      // cut it to 123. The store comes before PropertyChange, so that whoever reacts to the code
      // reads the new number.
      o->SetPVInt16(r.Ident, qint16(std::nearbyint(r.Edit->CheckedValue() * 10)));
      Frame->PropertyChange(Code);
    });
}
// Listens to clicked, which Qt emits for a user's click but not for setChecked(), so filling the
// box from the object doesn't come back here.
void BindCheck(TQ3PropertyFrame* Frame, QAbstractButton* Box, int Ident, quint16 Code) {
  QuarloConnect(Box, &QAbstractButton::clicked, Frame, [Frame, Box, Ident, Code] {
    TG_Quarlo* o = Frame->GetPropertyClassObject();
    if (Frame->InSetup() || !o) return;
    o->SetPVBoolean(Ident, Box->isChecked());
    Frame->PropertyChange(Code);
  });
}

// The "relative position (mm)" block of the legend and the scale bar: its caption, X and Y
// with their edits, and the rule below them.
void PlaceRelativePosition(QWidget* Panel, TQuarloLabel*& LBS, TQuarloLabel*& LBX, TQuarloSpinEdit*& EDX,
                           TQuarloLabel*& LBY, TQuarloSpinEdit*& EDY, TQuarloBevel*& BV1) {
  // The controls come back through references to the frame's own pointer members. The X and Y
  // captions stand 24 pixels left of the edit column, and both edits accept negative positions.
  LBS = FrameLabel(Panel, QStringLiteral("LBS"), ResStr(QX_RelPos) + QStringLiteral(" (mm):"), Margin, 32);
  LBX = FrameLabel(Panel, QStringLiteral("LBX"), QStringLiteral("X:"), EX - 24, 56);
  EDX = MmSpin(Panel, "EDX", 52, -kMaxMm);
  LBY = FrameLabel(Panel, QStringLiteral("LBY"), QStringLiteral("Y:"), EX - 24, 84);
  EDY = MmSpin(Panel, "EDY", 80, -kMaxMm);
  BV1 = Rule(Panel, "BV1", 110);
}
}  // namespace

// --- legend -----------------------------------------------------------------------------------

TGFRM_EGIS_MapLegend::TGFRM_EGIS_MapLegend(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The pointer members have no initialisers, so each control must be made before
  // AdjustToFramePanel and the Bind calls below use it.
  FramePanel = MakeFramePanel(W, 150);
  CBDrawLegend = Check(FramePanel, "CBDrawLegend", ResStr(QX_Draw), 6);
  PlaceRelativePosition(FramePanel, LBS, LBX, EDX, LBY, EDY, BV1);
  LB_Width = FrameLabel(FramePanel, QStringLiteral("LB_Width"), ResStrColon(QX_Width1050), Margin, 124);
  EDXWide = MmSpin(FramePanel, "EDXWide", 120, -kMaxMm);
  AdjustToFramePanel();
  BindCheck(this, CBDrawLegend, 1, PCC_Redraw);
  // The pairs of edit and property number must match those in SetupEdits; a row changed in one
  // place only would show one property and store another.
  BindTenths(this, {{EDX, 2}, {EDY, 3}, {EDXWide, 4}}, PCC_Redraw);
}

// The result is nullptr when the edited object is of another class, so callers test it before use.
TGClass_EGIS_MapLegend* TGFRM_EGIS_MapLegend::Legend() const { return QuarloDynCast<TGClass_EGIS_MapLegend>(FPropQuarlo); }

// The base class goes first. Without a legend the controls keep what they show.
void TGFRM_EGIS_MapLegend::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_MapLegend* l = Legend();
  if (!l) return;
  // Stays in force to the end of the method, so it has to be created before the first control is
  // filled.
  const TFrameSetup setup(FInSetup);
  CBDrawLegend->setChecked(l->DrawLegend());
  ShowTenths(*l, {{EDX, 2}, {EDY, 3}, {EDXWide, 4}});
}

// Puts sample values in the controls whatever the flag says, and stores nothing in a legend.
void TGFRM_EGIS_MapLegend::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawLegend->setChecked(true);
  EDX->SetValue(-50);
  EDY->SetValue(0);
  EDXWide->SetValue(50);
}

// --- north arrow ------------------------------------------------------------------------------

TGFRM_EGIS_MapNorthArrow::TGFRM_EGIS_MapNorthArrow(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // Same order as in the legend frame: controls first, then layout, then bindings.
  FramePanel = MakeFramePanel(W, 300);
  CBDrawNorthArrow = Check(FramePanel, "CBDrawNorthArrow", ResStr(QX_Draw), 6);
  LBS = FrameLabel(FramePanel, QStringLiteral("LBS"), ResStrColon(QX_Position), Margin, 32);
  LBX = FrameLabel(FramePanel, QStringLiteral("LBX"), QStringLiteral("X:"), EX - 24, 32);
  EDX = MmSpin(FramePanel, "EDX", 28, -kMaxMm);
  LBY = FrameLabel(FramePanel, QStringLiteral("LBY"), QStringLiteral("Y:"), EX - 24, 60);
  EDY = MmSpin(FramePanel, "EDY", 56, -kMaxMm);
  BV1 = Rule(FramePanel, "BV1", 86);
  LB_Width = FrameLabel(FramePanel, QStringLiteral("LB_Width"), ResStrColon(QX_Width), Margin, 98);
  // Width and height start at 0, unlike the positions above, which may be negative.
  EDWidth = MmSpin(FramePanel, "EDWidth", 94, 0);
  LB_Height = FrameLabel(FramePanel, QStringLiteral("LB_Height"), ResStrColon(QX_Height), Margin, 126);
  EDHeight = MmSpin(FramePanel, "EDHeight", 122, 0);
  QuarloBevel1 = Rule(FramePanel, "QuarloBevel1", 152);
  LB_Angle = FrameLabel(FramePanel, QStringLiteral("LB_Angle"), ResStrColon(QX_Angle10215), Margin, 164);
  // Moves the spin edit to the right when the translated caption is long. A caption 130 pixels
  // wide at x = 8 gives 8 + 130 + 8 = 146 instead of the usual 120.
  const int ax = std::max(EX, LB_Angle->x() + LB_Angle->width() + 8);
  Spin_Angle = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("Spin_Angle"), ax, 160, 70, 22);
  Spin_Angle->SetSpinValueType(vtInteger);
  Spin_Angle->SetIncrement(1);
  // A full turn is left out, as 360 would be the same direction as 0. Spin_AngleEnter gives its
  // dialog the same limits.
  Spin_Angle->SetMinValue(0);
  Spin_Angle->SetMaxValue(359);
  Spin_Angle->installEventFilter(this);
  Group1 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group1"), Margin, 192, W - 2 * Margin, 100);
  Group1->setTitle(ResStrColon(QX_RotPoint));
  RB_ViewCenterPos = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB_ViewCenterPos"), 8, 20, W - 40, 22);
  RB_ViewCenterPos->setText(ResStr(QX_ViewCenter));
  RB_ViewCenterPos->setChecked(true);
  RB_UserDefined = FrameControl<TQuarloRadioButton>(Group1, QStringLiteral("RB_UserDefined"), 8, 44, 140, 22);
  RB_UserDefined->setText(ResStr(QX_Custom));
  LB_X = FrameLabel(Group1, QStringLiteral("LB_X"), QStringLiteral("X:"), 8, 74);
  Edit_UserRotationPointX = FrameControl<TQuarloNumericEdit>(Group1, QStringLiteral("Edit_UserRotationPointX"), 26, 70, 110, 22);
  LB_Y = FrameLabel(Group1, QStringLiteral("LB_Y"), QStringLiteral("Y:"), 144, 74);
  Edit_UserRotationPointY = FrameControl<TQuarloNumericEdit>(Group1, QStringLiteral("Edit_UserRotationPointY"), 162, 70, 110, 22);
  // The filter is the only way in for these two edits: no change signal of theirs is connected, so
  // a value reaches the object through RotationPointEnter alone.
  for (TQuarloNumericEdit* e : {Edit_UserRotationPointX, Edit_UserRotationPointY}) e->installEventFilter(this);
  AdjustToFramePanel();
  BindCheck(this, CBDrawNorthArrow, 1, PCC_Redraw);
  BindTenths(this, {{EDX, 2}, {EDY, 3}, {EDWidth, 4}, {EDHeight, 5}}, PCC_Redraw);
  // Not bound through BindTenths, because the angle is a whole number stored unscaled and is
  // announced with PCC_Rotation. Spin_AngleEnter also relies on this handler to store its result.
  QuarloConnect(Spin_Angle, &TQuarloSpinEdit::UserChanged, this, [this] {
    TGClass_EGIS_MapNorthArrow* n = NorthArrow();
    if (InSetup() || !n) return;
    n->SetAngle(Spin_Angle->CheckedIntValue());
    PropertyChange(PCC_Rotation);
  });
  // Both buttons share one handler, which looks at which of them is checked.
  QuarloConnect(RB_ViewCenterPos, &QAbstractButton::clicked, this, [this] { RB_RotationPointTypeClick(); });
  QuarloConnect(RB_UserDefined, &QAbstractButton::clicked, this, [this] { RB_RotationPointTypeClick(); });
}

TGClass_EGIS_MapNorthArrow* TGFRM_EGIS_MapNorthArrow::NorthArrow() const {
  return QuarloDynCast<TGClass_EGIS_MapNorthArrow>(FPropQuarlo);
}

// The dialogs are put off with AfterEvent, so that no modal loop starts while Qt is still moving
// the focus. The event is not swallowed but goes on to the base class.
bool TGFRM_EGIS_MapNorthArrow::eventFilter(QObject* Watched, QEvent* Event) {
  if (UserFocusIn(Event)) {
    if (Watched == Spin_Angle) AfterEvent(this, [this] { Spin_AngleEnter(); });
    if (Watched == Edit_UserRotationPointX) AfterEvent(this, [this] { RotationPointEnter(false); });
    if (Watched == Edit_UserRotationPointY) AfterEvent(this, [this] { RotationPointEnter(true); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_EGIS_MapNorthArrow::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_MapNorthArrow* n = NorthArrow();
  if (!n) return;
  const TFrameSetup setup(FInSetup);
  CBDrawNorthArrow->setChecked(n->DrawNorthArrow());
  ShowTenths(*n, {{EDX, 2}, {EDY, 3}, {EDWidth, 4}, {EDHeight, 5}});
  Spin_Angle->SetIntValue(n->Angle());
  if (n->RotationType() == rpt_UserPoint) RB_UserDefined->setChecked(true);
  Edit_UserRotationPointX->SetValue(n->UserRotationPointX());
  Edit_UserRotationPointY->SetValue(n->UserRotationPointY());
  // Comes last, because it reads the angle from the spin edit filled above.
  UpdateRotationEnabling();
}

void TGFRM_EGIS_MapNorthArrow::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawNorthArrow->setChecked(true);
  EDX->SetValue(0);
  EDY->SetValue(0);
}

// Without a rotation its centre has no meaning, so at angle 0 everything here is disabled. At 30
// the two buttons are enabled, and the X and Y edits only if the stored type is rpt_UserPoint.
void TGFRM_EGIS_MapNorthArrow::UpdateRotationEnabling() {
  const bool rotated = Spin_Angle->IntValue() > 0;
  RB_ViewCenterPos->setEnabled(rotated);
  RB_UserDefined->setEnabled(rotated);
  TGClass_EGIS_MapNorthArrow* n = NorthArrow();
  // The type is read from the object and not from the buttons, so callers must store it first. The
  // enabled state tested here was set just above.
  const bool point = n && n->RotationType() == rpt_UserPoint && RB_UserDefined->isEnabled();
  Edit_UserRotationPointX->setEnabled(point);
  Edit_UserRotationPointY->setEnabled(point);
}

void TGFRM_EGIS_MapNorthArrow::Spin_AngleEnter() {
  if (InSetup() || !NorthArrow()) return;
  qint32 angle = Spin_Angle->IntValue();
  if (ExecuteIntegerSpinDialog(angle, ResStrColon(QX_Angle), 0, 359, ScreenPosOf(this, Spin_Angle))) {
    Spin_Angle->SetIntValue(angle);
    // This is what stores the angle: the handler connected in the constructor reads the edit,
    // calls SetAngle and sends PCC_Rotation. Filling the edit must therefore come first.
    emit Spin_Angle->UserChanged();
    UpdateRotationEnabling();
  }
  // Done on cancel too. With the focus moved away, the next click on the edit is a new entry and
  // opens the dialog again.
  SetFocusToTreeView();
}

// The type is stored before UpdateRotationEnabling runs, since that method takes it from the
// object.
void TGFRM_EGIS_MapNorthArrow::RB_RotationPointTypeClick() {
  TGClass_EGIS_MapNorthArrow* n = NorthArrow();
  if (InSetup() || !n) return;
  if (RB_ViewCenterPos->isChecked())
    n->SetRotationType(rpt_CurrentViewCenter);
  else if (RB_UserDefined->isChecked())
    n->SetRotationType(rpt_UserPoint);
  UpdateRotationEnabling();
  PropertyChange(PCC_Rotation);
}

// Y picks the coordinate to edit. Only that one is stored, and only on OK; the other keeps its
// value.
void TGFRM_EGIS_MapNorthArrow::RotationPointEnter(bool Y) {
  TGClass_EGIS_MapNorthArrow* n = NorthArrow();
  if (InSetup() || !n) return;
  TQuarloNumericEdit* edit = Y ? Edit_UserRotationPointY : Edit_UserRotationPointX;
  double value = edit->Value();
  if (ExecuteRealDialog(value, ResStrColon(QX_RotPoint), Y ? QStringLiteral("Y: ") : QStringLiteral("X: "), 0, 0, 0, 0,
                        ScreenPosOf(this, edit))) {
    // No handler hangs on this edit, so unlike the angle the value has to be written to the object
    // by hand below.
    edit->SetValue(value);
    if (Y)
      n->SetUserRotationPointY(value);
    else
      n->SetUserRotationPointX(value);
    PropertyChange(PCC_Rotation);
  }
  SetFocusToTreeView();
}

// --- scale bar --------------------------------------------------------------------------------

TGFRM_EGIS_MapScaleBar::TGFRM_EGIS_MapScaleBar(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 180);
  CBDrawScaleBar = Check(FramePanel, "CBDrawScaleBar", ResStr(QX_DrawScalebar), 6);
  PlaceRelativePosition(FramePanel, LBS, LBX, EDX, LBY, EDY, BV1);
  LB_Thickness = FrameLabel(FramePanel, QStringLiteral("LB_Thickness"), ResStr(QX_Height1243) + QStringLiteral(" (mm):"),
                            Margin, 122);
  EDHeight = MmSpin(FramePanel, "EDHeight", 118, 0);
  // Replaces the limit MmSpin has set: at most 100 mm, which is 1000 in stored tenths.
  EDHeight->SetMaxValue(100);
  LB_Width = FrameLabel(FramePanel, QStringLiteral("LB_Width"), ResStr(QX_WidthPercent), Margin, 150);
  // As with the angle of the north arrow, a long caption pushes the edit and the percent sign to
  // the right.
  const int wx = std::max(EX, LB_Width->x() + LB_Width->width() + 8);
  EDWidth = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDWidth"), wx, 146, 60, 22);
  EDWidth->SetSpinValueType(vtInteger);
  EDWidth->SetIncrement(1);
  EDWidth->SetMinValue(10);
  EDWidth->SetMaxValue(100);
  LB_Percent = FrameLabel(FramePanel, QStringLiteral("LB_Percent"), QStringLiteral("%"), wx + 64, 150);
  AdjustToFramePanel();
  BindCheck(this, CBDrawScaleBar, 1, PCC_Redraw);
  BindTenths(this, {{EDX, 2}, {EDY, 3}, {EDHeight, 4}}, PCC_Redraw);
  // The width is a whole percentage and not a length, so it has its own handler: 20 is stored as
  // 20, where BindTenths would store 200.
  QuarloConnect(EDWidth, &TQuarloSpinEdit::UserChanged, this, [this] {
    TGClass_EGIS_MapScaleBar* s = ScaleBar();
    if (InSetup() || !s) return;
    s->SetScaleBarWidthPercent(qint16(EDWidth->CheckedIntValue()));
    PropertyChange(PCC_Redraw);
  });
}

TGClass_EGIS_MapScaleBar* TGFRM_EGIS_MapScaleBar::ScaleBar() const {
  return QuarloDynCast<TGClass_EGIS_MapScaleBar>(FPropQuarlo);
}

void TGFRM_EGIS_MapScaleBar::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_EGIS_MapScaleBar* s = ScaleBar();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  CBDrawScaleBar->setChecked(s->DrawScaleBar());
  ShowTenths(*s, {{EDX, 2}, {EDY, 3}, {EDHeight, 4}});
  // Filled apart from the rows above, because the percentage must not be divided by 10.
  EDWidth->SetIntValue(s->ScaleBarWidthPercent());
}

// Sample values only: 5 stands for millimetres in the height edit and 20 for percent in the width
// edit.
void TGFRM_EGIS_MapScaleBar::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawScaleBar->setChecked(true);
  EDX->SetValue(0);
  EDY->SetValue(0);
  EDHeight->SetValue(5);
  EDWidth->SetIntValue(20);
}
