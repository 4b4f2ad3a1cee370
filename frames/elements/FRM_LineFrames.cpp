/*
 * Builds three nested property frames for editing line looks: the axis frame holds one pen frame
 * and two tick frames, and a tick frame holds a pen frame of its own. Attachment runs downwards,
 * each outer frame handing the matching part of its object, or null, to the frames inside it, and
 * filling follows the same path. User edits run the other way: a handler writes to the attached
 * object and then calls PropertyChange. Handlers give up while InSetup() holds or no object of the
 * right class is attached, so code that sets controls itself first takes a TFrameSetup on
 * FInSetup.
 */
#include "frames/elements/FRM_LineFrames.h"

#include "base/Quarlo.ScaledRound.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/primitives/TG_Line.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Pixel = 2639, QX_Length = 1363, QX_Automatic = 1139, QX_Alignment = 1168, QX_Top = 1020,
                  QX_Centre = 1018, QX_Bottom = 1021, QX_Axis = 3058, QX_MainTicks = 3056, QX_MinorTicks = 3057;
constexpr quint16 PCC_Line = 201, PCC_TickAuto = 202;
constexpr int kDrawQXChartClassId = 241;
constexpr int W = 360, Margin = 8;
}  // namespace

// --- one pen ----------------------------------------------------------------------------------

TGFRM_BasicLineHorz::TGFRM_BasicLineHorz(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 64);
  TypeBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("TypeBox"), Margin, 4, 170, 24);
  TypeBox->SetGDIStyle(sbsLine);
  ColorBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("ColorBox"), 186, 4, W - 186 - Margin, 24);
  ColorBox->SetGDIStyle(sbsColor);
  ColorBox->SetCustomColorStyle(true);
  RBMM = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBMM"), Margin, 36, 50, 22);
  RBMM->setText(QStringLiteral("mm"));
  EdWidthHMM = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdWidthHMM"), 62, 36, 80, 22);
  EdWidthHMM->SetSpinValueType(vtFloat);
  // Two decimals match the stored unit of a hundredth of a millimetre: the smallest entry, 0.01,
  // is stored as 1 and the largest, 50, as 5000.
  EdWidthHMM->SetFloatDecimals(2);
  EdWidthHMM->SetIncrement(0.1);
  EdWidthHMM->SetMinValue(0.01);
  EdWidthHMM->SetMaxValue(50);
  RBPixel = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBPixel"), 186, 36, 80, 22);
  RBPixel->setText(ResStr(QX_Pixel));
  EdWidthPixel = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdWidthPixel"), 270, 36, 60, 22);
  // The edit counts from 1 while the object counts from 0, so the range 1 to 50 stands for stored
  // widths 0 to 49.
  EdWidthPixel->SetMinValue(1);
  EdWidthPixel->SetMaxValue(50);
  EdWidthPixel->setMaxLength(2);
  AdjustToFramePanel();
  QuarloConnect(TypeBox, &TQuarloGDIComboBox::UserChanged, this, [this] { TypeBoxChange(); });
  QuarloConnect(ColorBox, &TQuarloGDIComboBox::UserChanged, this, [this] { ColorBoxChange(); });
  QuarloConnect(RBMM, &QRadioButton::clicked, this, [this] { RBMMClick(); });
  // Both buttons share one handler. It looks at RBMM alone, which is enough because the two
  // exclude each other under the same parent.
  QuarloConnect(RBPixel, &QRadioButton::clicked, this, [this] { RBMMClick(); });
  QuarloConnect(EdWidthHMM, &TQuarloSpinEdit::UserChanged, this, [this] { EdWidthHMMChange(); });
  QuarloConnect(EdWidthPixel, &TQuarloSpinEdit::UserChanged, this, [this] { EdWidthPixelChange(); });
}

// Yields null when nothing is attached or the object is of another class; callers test for that
// before use.
TGClass_Line* TGFRM_BasicLineHorz::Line() const { return QuarloDynCast<TGClass_Line>(FPropQuarlo); }

// Exactly one of the two width edits can be used at a time. The other keeps its number, so
// switching the unit back and forth loses nothing.
void TGFRM_BasicLineHorz::EnableWidths(bool ExtendedPen) {
  EdWidthHMM->setEnabled(ExtendedPen);
  EdWidthPixel->setEnabled(!ExtendedPen);
}

void TGFRM_BasicLineHorz::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_Line* l = Line();
  if (!l) return;
  // Held until the method returns, so that setting the controls below is not taken for user input
  // and written back.
  const TFrameSetup setup(FInSetup);
  ColorBox->SetGDIColor(l->Color());
  TypeBox->SetGDIIndex(l->Style());
  (l->ExtendedPen() ? RBMM : RBPixel)->setChecked(true);
  // Hundredths to millimetres: a stored 35 shows as 0.35.
  EdWidthHMM->SetValue(l->WidthHMM() / 100.0);
  // A stored width of 0 shows as 1 pixel; EdWidthPixelChange takes the 1 off again.
  EdWidthPixel->SetValue(l->Width() + 1);
  EnableWidths(l->ExtendedPen());
}

// Puts sample values into the controls without touching an attached object. The millimetre button
// is checked, so EnableWidths gets true to match it.
void TGFRM_BasicLineHorz::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  ColorBox->SetGDIColor(0xFF0000);
  TypeBox->SetGDIIndex(1);
  RBMM->setChecked(true);
  EdWidthHMM->SetValue(0.1);
  EdWidthPixel->SetValue(1);
  EnableWidths(true);
}

void TGFRM_BasicLineHorz::TypeBoxChange() {
  TGClass_Line* l = Line();
  if (InSetup() || !l) return;
  // The bound comes before the narrowing cast: an index of -1 is stored as 0, where a bare cast to
  // quint8 would give 255.
  l->SetStyle(quint8(qBound(0, TypeBox->GDIIndex(), 255)));
  PropertyChange(PCC_Line);
}

void TGFRM_BasicLineHorz::ColorBoxChange() {
  TGClass_Line* l = Line();
  if (InSetup() || !l) return;
  l->SetColor(ColorBox->GDIColor());
  PropertyChange(PCC_Line);
}

void TGFRM_BasicLineHorz::RBMMClick() {
  TGClass_Line* l = Line();
  if (InSetup() || !l) return;
  l->SetExtendedPen(RBMM->isChecked());
  // The flag is read back from the object, so the enabled edit follows what was really stored.
  // Both widths stay as they are in the object.
  EnableWidths(l->ExtendedPen());
  PropertyChange(PCC_Line);
}

void TGFRM_BasicLineHorz::EdWidthHMMChange() {
  TGClass_Line* l = Line();
  if (InSetup() || !l) return;
  // The reverse of the division in SetupEdits: 0.35 goes in as 35.
  l->SetWidthHMM(RoundScaled<quint16>(EdWidthHMM->CheckedValue(), 100));
  PropertyChange(PCC_Line);
}

void TGFRM_BasicLineHorz::EdWidthPixelChange() {
  TGClass_Line* l = Line();
  if (InSetup() || !l) return;
  // The 1 is taken off before the conversion to quint8, so entries 1 to 50 become 0 to 49 and the
  // lowest entry does not go below zero.
  l->SetWidth(RoundScaled<quint8>(EdWidthPixel->CheckedValue() - 1, 1));
  PropertyChange(PCC_Line);
}

// --- a tick mark ------------------------------------------------------------------------------

TGFRM_BasicTickLineHorz::TGFRM_BasicTickLineHorz(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height is provisional. SetPropertyClassObject sets the real one once the pen frame has its
  // place.
  FramePanel = MakeFramePanel(W, 100);
  LBL = FrameLabel(FramePanel, QStringLiteral("LBL"), ResStrColon(QX_Length), Margin, 8);
  // The edit starts at 80 or further right if the translated label needs it: a label 90 wide gives
  // 90 + 16 = 106. The check box after it is placed relative to the edit and moves along.
  EDTickLen = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDTickLen"),
                                           qMax(80, LBL->width() + 2 * Margin), 4, 70, 22);
  EDTickLen->SetSpinValueType(vtFloat);
  EDTickLen->SetFloatDecimals(1);
  EDTickLen->SetIncrement(1);
  EDTickLen->SetMinValue(0);
  EDTickLen->SetMaxValue(50);
  EDTickLen->setMaxLength(4);  // two digits, the separator and one decimal
  CBAuto = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAuto"), EDTickLen->x() + 90, 5, 150, 20);
  CBAuto->setText(ResStr(QX_Automatic));
  grp_Align = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("grp_Align"), Margin, 34, W - 2 * Margin, 48);
  grp_Align->setTitle(ResStr(QX_Alignment));
  rbt_Top = FrameControl<TQuarloRadioButton>(grp_Align, QStringLiteral("rbt_Top"), 10, 20, 100, 20);
  rbt_Top->setText(ResStr(QX_Top));
  rbt_Center = FrameControl<TQuarloRadioButton>(grp_Align, QStringLiteral("rbt_Center"), 120, 20, 100, 20);
  rbt_Center->setText(ResStr(QX_Centre));
  rbt_Bottom = FrameControl<TQuarloRadioButton>(grp_Align, QStringLiteral("rbt_Bottom"), 230, 20, 100, 20);
  rbt_Bottom->setText(ResStr(QX_Bottom));
  AdjustToFramePanel();
  QuarloConnect(EDTickLen, &TQuarloSpinEdit::UserChanged, this, [this] { EDTickLenChange(); });
  // The anchor codes must agree with those SetupEdits reads back: 6 for top, 4 for centre, 8 for
  // bottom.
  QuarloConnect(rbt_Top, &QRadioButton::clicked, this, [this] { AnchorClick(6); });
  QuarloConnect(rbt_Center, &QRadioButton::clicked, this, [this] { AnchorClick(4); });
  QuarloConnect(rbt_Bottom, &QRadioButton::clicked, this, [this] { AnchorClick(8); });
  QuarloConnect(CBAuto, &QCheckBox::clicked, this, [this] { CBAutoClick(); });
}

TGClass_TickLine* TGFRM_BasicTickLineHorz::TickLine() const { return QuarloDynCast<TGClass_TickLine>(FPropQuarlo); }

// Attaching also decides the layout, so it has to run, if only with null, before the frame's final
// height can be read. A null object gives the layout without the alignment group.
void TGFRM_BasicTickLineHorz::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  const bool inChart = AProperty && AProperty->GetParentClass(kDrawQXChartClassId);
  grp_Align->setVisible(inChart);
  // Created at 0, 0 because the next line gives it its place on the first attachment and on later
  // ones alike.
  if (!LineFrame) LineFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameLine"), 0, 0);
  // With the group showing, the pen frame starts at 34 + 48 + 4 = 86; without it, the frame moves
  // up to 8 below the label so that no gap is left.
  LineFrame->move(0, inChart ? grp_Align->y() + grp_Align->height() + 4 : LBL->y() + LBL->height() + 8);
  // The panel must be resized after the move, since its height is taken from the lower end of the
  // pen frame.
  FramePanel->resize(FramePanel->width(), LineFrame->BottomEnd());
  AdjustToFramePanel();
  TGClass_TickLine* t = TickLine();
  // Null is passed on as well, so the pen frame does not stay attached to the line of an earlier
  // tick.
  LineFrame->SetPropertyClassObject(t ? t->GetLine() : nullptr, AParentFrameHandler);
}

void TGFRM_BasicTickLineHorz::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_TickLine* t = TickLine()) {
    const TFrameSetup setup(FInSetup);
    // Lengths are stored in tenths: 20 shows as 2.0.
    EDTickLen->SetValue(t->TickLength() / 10.0);
    CBAuto->setChecked(t->AutoLength());
    EDTickLen->setEnabled(!t->AutoLength());
    (t->TickAnchor() == 4 ? rbt_Center : t->TickAnchor() == 8 ? rbt_Bottom : rbt_Top)->setChecked(true);
  }
  // The pen frame does not exist before the first attachment, hence the test. It is filled even
  // without a tick line and then checks its own object.
  if (LineFrame) LineFrame->SetupEdits();
}

void TGFRM_BasicTickLineHorz::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Help mode can come before any attachment. Attaching null creates the pen frame, which the next
  // line uses without a test.
  if (!LineFrame) SetPropertyClassObject(nullptr, nullptr);
  LineFrame->SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBAuto->setChecked(true);
  EDTickLen->SetValue(2);
  // Disabled to go with the checked automatic box, as it would be for a real tick line with
  // automatic length.
  EDTickLen->setEnabled(false);
}

void TGFRM_BasicTickLineHorz::EDTickLenChange() {
  TGClass_TickLine* t = TickLine();
  if (InSetup() || !t) return;
  t->SetTickLength(RoundScaled<quint8>(EDTickLen->CheckedValue(), 10));
  PropertyChange(PCC_Line);
}

void TGFRM_BasicTickLineHorz::AnchorClick(quint8 Anchor) {
  TGClass_TickLine* t = TickLine();
  if (InSetup() || !t) return;
  t->SetTickAnchor(Anchor);
  PropertyChange(PCC_Line);
}

// Switching to automatic overwrites the length in the object with the default; the earlier length
// is not kept. Switching it off leaves that default as the starting point for manual entry.
void TGFRM_BasicTickLineHorz::CBAutoClick() {
  TGClass_TickLine* t = TickLine();
  if (InSetup() || !t) return;
  t->SetAutoLength(CBAuto->isChecked());
  if (t->AutoLength()) {
    t->SetTickLength(t->DefaultLength);
    // Without the guard, showing the default could come back through EDTickLenChange as a user
    // edit.
    const TFrameSetup setup(FInSetup);
    EDTickLen->SetValue(t->DefaultLength / 10.0);
  }
  EDTickLen->setEnabled(!t->AutoLength());
  // Has a code of its own, unlike the length and anchor edits, which post PCC_Line.
  PropertyChange(PCC_TickAuto);
}

// --- an axis ----------------------------------------------------------------------------------

TGFRM_Axis::TGFRM_Axis(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The starting height is only room to build in. From here on the panel height serves as a
  // running lower edge: after each sub-frame it is set to that frame's end, and the next row is
  // placed from it.
  FramePanel = MakeFramePanel(W, 400);
  LBA = FrameLabel(FramePanel, QStringLiteral("LBA"), ResStrColon(QX_Axis), Margin, 6);
  AxisFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameAxis"), 0, LBA->y() + LBA->height() + 2);
  FramePanel->resize(FramePanel->width(), AxisFrame->BottomEnd());
  BV1 = new TQuarloBevel(FramePanel);
  BV1->setObjectName(QStringLiteral("BV1"));
  // Placed from the running edge: at a panel height of 120 the bevel lies at 122 and the label
  // after it at 134.
  BV1->setGeometry(Margin, FramePanel->height() + 2, W - 2 * Margin, 2);
  LBM = FrameLabel(FramePanel, QStringLiteral("LBM"), ResStrColon(QX_MainTicks), Margin, BV1->y() + 12);
  MainTickFrame = CreateSubFrame<TGFRM_BasicTickLineHorz>(FramePanel, QStringLiteral("SubFrameMain"), 0,
                                                          LBM->y() + LBM->height() + 2);
  MainTickFrame->SetPropertyClassObject(nullptr, nullptr);  // its layout, before the next row is placed
  FramePanel->resize(FramePanel->width(), MainTickFrame->BottomEnd());
  BV2 = new TQuarloBevel(FramePanel);
  BV2->setObjectName(QStringLiteral("BV2"));
  BV2->setGeometry(Margin, FramePanel->height() + 2, W - 2 * Margin, 2);
  LBH = FrameLabel(FramePanel, QStringLiteral("LBH"), ResStrColon(QX_MinorTicks), Margin, BV2->y() + 12);
  HelpTickFrame = CreateSubFrame<TGFRM_BasicTickLineHorz>(FramePanel, QStringLiteral("SubFrameHelp"), 0,
                                                          LBH->y() + LBH->height() + 2);
  // The pen frame inside is created by this call, so it must come before BottomEnd is read for the
  // final panel height.
  HelpTickFrame->SetPropertyClassObject(nullptr, nullptr);
  FramePanel->resize(FramePanel->width(), HelpTickFrame->BottomEnd());
  AdjustToFramePanel();
}

void TGFRM_Axis::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Null or an object of another class gives a null axis, and all three sub-frames are then
  // detached together.
  auto* axis = QuarloDynCast<TGClass_Axis>(AProperty);
  AxisFrame->SetPropertyClassObject(axis ? axis->GetAxisLine() : nullptr, AParentFrameHandler);
  MainTickFrame->SetPropertyClassObject(axis ? axis->GetMainTick() : nullptr, AParentFrameHandler);
  HelpTickFrame->SetPropertyClassObject(axis ? axis->GetHelpTick() : nullptr, AParentFrameHandler);
}

// The axis frame has no value controls of its own; each sub-frame fills itself from the part it
// was given.
void TGFRM_Axis::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  AxisFrame->SetupEdits();
  MainTickFrame->SetupEdits();
  HelpTickFrame->SetupEdits();
}
