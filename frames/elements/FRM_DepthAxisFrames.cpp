/*
 * Builds the property frames through which the divisions, labels, drawing and axis of depth axes
 * and depth scales are edited. Each frame lays out its controls in the constructor, receives its
 * object through the property it is attached to, and copies the stored values into the controls in
 * SetupEdits. User input then runs the other way: a handler returns at once during setup or
 * without an object, otherwise writes the value and reports it with PropertyChange. Sub-frames for
 * fonts and lines are handed the matching child object and fill themselves. The axis frame goes
 * further, with choices that lock or reset one another and a range that is entered in a dialog.
 */
#include "frames/elements/FRM_DepthAxisFrames.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include "base/Quarlo.ScaledRound.h"
#include "base/SysFormat.h"
#include "frames/elements/FRM_FontFrames.h"
#include "frames/elements/FRM_LineFrames.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/columns/depthscale/TG_DepthScale.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
// These ids are only passed to ResStr and ResStrColon, so the captions come from the string
// resources; unit texts such as "m" and "mm" are literals in the constructors.
constexpr quint16 QX_MainDivisions = 1220, QX_Or = 3190, QX_NumberOfMainDivisions = 3191, QX_HelpTicks = 1227,
                  QX_DrawTextLabels = 1276, QX_ToDatum = 1131, QX_AdjustInclination = 5819, QX_DecimalPoints = 1226,
                  QX_Font = 1022, QX_Scale = 1229, QX_Width = 1050, QX_Right = 1224, QX_Left = 1225,
                  QX_StartValueAbove = 3465, QX_Relation = 1215, QX_Increasing = 1216, QX_Decreasing = 1217,
                  QX_GroundLevel = 2519, QX_Start0 = 1023, QX_UseSectionHeights = 4308, QX_UserDefined = 1219,
                  QX_From = 1149, QX_To = 1150, QX_DisplayUnit = 8369;
constexpr quint16 PCC_DisplayUnit = 206;
// Codes handed to PropertyChange. The handlers here post the layout code for label text, decimals,
// rectangle width and range, and the redraw code for changes such as help ticks or tick side.
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202;
constexpr int W = 400, Margin = 8, EditX = 230;

// The limits apply to what CheckedValue() returns; handlers that read Value() instead are not held
// to them. MaxChars of 0 sets no length limit. Callers that need decimals switch the box to
// vtFloat afterwards.
TQuarloSpinEdit* SpinEdit(QWidget* Parent, const QString& Name, int X, int Y, double Min, double Max, int MaxChars) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, Name, X, Y, 80, 22);
  e->SetMinValue(Min);
  e->SetMaxValue(Max);
  if (MaxChars > 0) e->setMaxLength(MaxChars);
  return e;
}
// The two ways of drawing a depth scale: a line with ticks, or alternating rectangles.
QPixmap DepthScalePicture(bool Rectangles) {
  // Same 24 by 40 pixels as the image controls in TGFRM_DepthScaleGraphic, so the picture fits
  // without scaling; change both together.
  QPixmap pixmap(24, 40);
  // A new QPixmap holds undefined pixels, so it has to be filled before anything is painted on it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  if (Rectangles) {
    // Four boxes stacked without gaps at y = 2, 11, 20 and 29, each 9 high, so the last one ends
    // at 38 like the line of the other picture. Even indexes are black, so the stack starts with
    // black at the top.
    for (int i = 0; i < 4; ++i) {
      painter.setBrush(i % 2 ? Qt::white : Qt::black);
      painter.drawRect(8, 2 + i * 9, 7, 9);
    }
  } else {
    painter.drawLine(12, 2, 12, 38);
    // Ticks fall at y = 2, 11, 20, 29 and 38. Those with remainder 2 modulo 18 (2, 20, 38) reach x
    // = 20 as main ticks, the two between them stop at 16.
    for (int y = 2; y <= 38; y += 9) painter.drawLine(12, y, y % 18 == 2 ? 20 : 16, y);
  }
  return pixmap;
}
}  // namespace

// --- the divisions ------------------------------------------------------------------------------

TGFRM_DepthAxisParams::TGFRM_DepthAxisParams(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  // RBMain and RBAnzahl share FramePanel as parent, which makes Qt treat them as one exclusive
  // group; no button group is needed as long as no other radio button is put on this panel.
  RBMain = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBMain"), Margin, 8, EditX - Margin, 20);
  RBMain->setText(ResStrColon(QX_MainDivisions));
  REEdit = SpinEdit(FramePanel, QStringLiteral("REEdit"), EditX, 6, 0, 10000, 0);
  REEdit->SetSpinValueType(vtFloat);
  REEdit->SetFloatDecimals(3);
  LBm = FrameLabel(FramePanel, QStringLiteral("LBm"), QStringLiteral("m"), EditX + 86, 10);
  LBOder = FrameLabel(FramePanel, QStringLiteral("LBOder"), ResStr(QX_Or), Margin + 20, 32);
  RBAnzahl = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBAnzahl"), Margin, 50, EditX - Margin, 20);
  RBAnzahl->setText(ResStrColon(QX_NumberOfMainDivisions));
  EdAnzahl = SpinEdit(FramePanel, QStringLiteral("EdAnzahl"), EditX, 48, 2, 50, 2);
  LBHelp = FrameLabel(FramePanel, QStringLiteral("LBHelp"), ResStr(QX_HelpTicks), Margin, 80);
  EdHelp = SpinEdit(FramePanel, QStringLiteral("EdHelp"), EditX, 76, 0, 50, 2);
  AdjustToFramePanel();
  // clicked is emitted for user actions and not for setChecked(), so filling the frame does not
  // trigger these handlers.
  QuarloConnect(RBMain, &QRadioButton::clicked, this, [this] { RBChooseClick(); });
  QuarloConnect(RBAnzahl, &QRadioButton::clicked, this, [this] { RBChooseClick(); });
  QuarloConnect(REEdit, &TQuarloSpinEdit::UserChanged, this, [this] { REEditChange(); });
  QuarloConnect(EdAnzahl, &TQuarloSpinEdit::UserChanged, this, [this] { EdAnzahlChange(); });
  QuarloConnect(EdHelp, &TQuarloSpinEdit::UserChanged, this, [this] { EdHelpChange(); });
}

// Null when the attached object is missing or of another class; each user of the result tests it
// before writing.
TGClass_DepthAxisParams* TGFRM_DepthAxisParams::Params() const {
  return QuarloDynCast<TGClass_DepthAxisParams>(FPropQuarlo);
}

// Only the box of the checked alternative can be edited. The state is read from the radio buttons
// and not from the object, so it also works in help mode, where no object is needed.
void TGFRM_DepthAxisParams::UpdateChoice() {
  REEdit->setEnabled(RBMain->isChecked());
  EdAnzahl->setEnabled(RBAnzahl->isChecked());
}

void TGFRM_DepthAxisParams::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DepthAxisParams* p = Params();
  if (!p) return;
  // While this guard lives the handlers see InSetup() and return, so showing a value does not
  // write it back or post a change.
  const TFrameSetup setup(FInSetup);
  (p->UseAnzahlHaupt() ? RBAnzahl : RBMain)->setChecked(true);
  // Both alternatives are loaded whichever is in use, so switching the choice later shows the
  // value already stored for the other one.
  REEdit->SetValue(p->Step());
  EdAnzahl->SetValue(p->AnzahlHaupt());
  EdHelp->SetValue(p->AnzahlTeil());
  UpdateChoice();
}

// Shows sample values without touching an object: a step of 10 as the active choice and a count of
// 5 in the locked box. The number of help ticks is left as it stands.
void TGFRM_DepthAxisParams::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  REEdit->SetValue(10);
  RBMain->setChecked(true);
  EdAnzahl->SetValue(5);
  UpdateChoice();
}

void TGFRM_DepthAxisParams::RBChooseClick() {
  TGClass_DepthAxisParams* p = Params();
  if (InSetup() || !p) return;
  // One flag is enough for two buttons: they exclude each other, so RBAnzahl unchecked means that
  // the step is used.
  p->SetUseAnzahlHaupt(RBAnzahl->isChecked());
  UpdateChoice();
  PropertyChange(PCC_Redraw);
}

void TGFRM_DepthAxisParams::REEditChange() {
  TGClass_DepthAxisParams* p = Params();
  if (InSetup() || !p) return;
  // The value is held to the box's 0 to 10000 and stored unrounded, as the step is a
  // floating-point number.
  p->SetStep(REEdit->CheckedValue());
  PropertyChange(PCC_Redraw);
}

void TGFRM_DepthAxisParams::EdAnzahlChange() {
  TGClass_DepthAxisParams* p = Params();
  if (InSetup() || !p) return;
  // The factor 1 stores the count as a plain whole number. The box's range of 2 to 50 fits the
  // byte; a wider range would have to stay within 255.
  p->SetAnzahlHaupt(RoundScaled<quint8>(EdAnzahl->CheckedValue(), 1));
  PropertyChange(PCC_Redraw);
}

void TGFRM_DepthAxisParams::EdHelpChange() {
  TGClass_DepthAxisParams* p = Params();
  if (InSetup() || !p) return;
  p->SetAnzahlTeil(RoundScaled<quint8>(EdHelp->CheckedValue(), 1));
  PropertyChange(PCC_Redraw);
}

// --- the labels ---------------------------------------------------------------------------------

TGFRM_DepthAxisText::TGFRM_DepthAxisText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  CBDrawText = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawText"), Margin, 6, W - 2 * Margin, 20);
  CBDrawText->setText(ResStr(QX_DrawTextLabels));
  CBAbsTiefe = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAbsTiefe"), Margin + 16, 28,
                                             W - 2 * Margin - 16, 20);
  CBAbsTiefe->setText(ResStr(QX_ToDatum));
  CBAngle = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAngle"), Margin + 16, 50, W - 2 * Margin - 16, 20);
  CBAngle->setText(ResStr(QX_AdjustInclination));
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_DecimalPoints), Margin, 80);
  EdKomma = SpinEdit(FramePanel, QStringLiteral("EdKomma"), EditX, 76, 0, 5, 1);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 108);
  FontFrame = CreateSubFrame<TGFRM_FontBasic>(FramePanel, QStringLiteral("SubFrameFont"), 0,
                                              LBFont->y() + LBFont->height() + 2);
  // The height of 300 given at the start is provisional. The real one is known only when the font
  // frame has been placed, so the panel is cut to its bottom edge before the frame adjusts to the
  // panel.
  FramePanel->resize(FramePanel->width(), FontFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(CBDrawText, &QCheckBox::clicked, this, [this] { CBDrawTextClick(); });
  QuarloConnect(CBAbsTiefe, &QCheckBox::clicked, this, [this] { CBAbsTiefeClick(); });
  QuarloConnect(CBAngle, &QCheckBox::clicked, this, [this] { CBAngleClick(); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
}

TGClass_DepthAxisText* TGFRM_DepthAxisText::AxisText() const {
  return QuarloDynCast<TGClass_DepthAxisText>(FPropQuarlo);
}

void TGFRM_DepthAxisText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  // The base call comes first because AxisText() reads FPropQuarlo, which must already be the new
  // property.
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // The enclosing graphic element is looked up once here and kept for ElementUsesAngles(). It is
  // renewed only by another call of this method, so the pointer must not be used beyond the life
  // of that element.
  ParentElementar = AProperty ? QuarloDynCast<TGClass_GraphicElementar>(AProperty->GetParentGraphicElementar())
                              : nullptr;
  TGClass_DepthAxisText* t = AxisText();
  // The font frame edits the font object of the labels directly. Without a label object it is
  // given null, so that it does not go on editing the font of the previous one.
  FontFrame->SetPropertyClassObject(t ? t->Schriftart() : nullptr, AParentFrameHandler);
}

// True when the whole element is drawn with its angle; the labels then have no choice of their own
// and the check box is locked. False without a parent element.
bool TGFRM_DepthAxisText::ElementUsesAngles() const { return ParentElementar && ParentElementar->UseAngleInGraphic(); }

void TGFRM_DepthAxisText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DepthAxisText* t = AxisText();
  if (!t) return;
  {
    // The guard covers only this frame's own controls and ends with the block, before the font
    // frame is filled and the enabled states are set.
    const TFrameSetup setup(FInSetup);
    CBDrawText->setChecked(t->DrawText());
    CBAbsTiefe->setChecked(t->AbsTiefe());
    // Shown checked where the element uses angles; the stored flag stays as it is.
    CBAngle->setChecked(t->UseObjectAngle() || ElementUsesAngles());
    EdKomma->SetValue(t->AnzKomma());
  }
  FontFrame->SetupEdits();
  UpdateControlStates();
}

// Datum and inclination depend on labels being drawn at all, and the inclination also on the
// element not dictating it. Without an object both are locked. Decimals and font stay editable
// while the labels are off.
void TGFRM_DepthAxisText::UpdateControlStates() {
  TGClass_DepthAxisText* t = AxisText();
  const bool draw = t && t->DrawText();
  CBAbsTiefe->setEnabled(draw);
  CBAngle->setEnabled(draw && !ElementUsesAngles());
}

void TGFRM_DepthAxisText::CBDrawTextClick() {
  TGClass_DepthAxisText* t = AxisText();
  if (InSetup() || !t) return;
  t->SetDrawText(CBDrawText->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthAxisText::CBAbsTiefeClick() {
  TGClass_DepthAxisText* t = AxisText();
  if (InSetup() || !t) return;
  t->SetAbsTiefe(CBAbsTiefe->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthAxisText::CBAngleClick() {
  TGClass_DepthAxisText* t = AxisText();
  // The box may be checked on behalf of the element and not from the stored flag, so its state
  // must not be written while the element uses angles. This repeats the lock set in
  // UpdateControlStates.
  if (InSetup() || !t || ElementUsesAngles()) return;
  t->SetUseObjectAngle(CBAngle->isChecked());
  PropertyChange(PCC_Redraw);
}

void TGFRM_DepthAxisText::EdKommaChange() {
  TGClass_DepthAxisText* t = AxisText();
  if (InSetup() || !t) return;
  // Not held to the box's range, only to the stored byte.
  t->SetAnzKomma(RoundScaled<quint8>(EdKomma->Value(), 1));
  PropertyChange(PCC_Layout);
}

// --- the drawing of a depth scale ------------------------------------------------------------

TGFRM_DepthScaleGraphic::TGFRM_DepthScaleGraphic(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  // The two choices carry no text and are explained by the picture to their right. The pictures
  // are not connected to anything; only the buttons react.
  RBSimple = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBSimple"), Margin, 16, 20, 20);
  ImSimple = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("ImSimple"), Margin + 22, 6, 24, 40);
  ImSimple->setPixmap(DepthScalePicture(false));
  RBRectangle = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBRectangle"), 90, 16, 20, 20);
  ImRectangle = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("ImRectangle"), 112, 6, 24, 40);
  ImRectangle->setPixmap(DepthScalePicture(true));
  LBL = FrameLabel(FramePanel, QStringLiteral("LBL"), ResStr(QX_Width) + u':', 170, 18);
  EDRectWidth = SpinEdit(FramePanel, QStringLiteral("EDRectWidth"), 240, 14, 0, 5, 3);
  EDRectWidth->SetSpinValueType(vtFloat);
  // One decimal matches the storage in tenths of a millimetre, so each value that can be shown can
  // also be stored exactly.
  EDRectWidth->SetFloatDecimals(1);
  LBmm = FrameLabel(FramePanel, QStringLiteral("LBmm"), QStringLiteral("mm"), 326, 18);
  LBAxis = FrameLabel(FramePanel, QStringLiteral("LBAxis"), ResStr(QX_Scale) + u':', Margin, 54);
  AxisFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameAxis"), 0,
                                                  LBAxis->y() + LBAxis->height() + 2);
  FramePanel->resize(FramePanel->width(), AxisFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(RBSimple, &QRadioButton::clicked, this, [this] { RBOrientClick(); });
  QuarloConnect(RBRectangle, &QRadioButton::clicked, this, [this] { RBOrientClick(); });
  QuarloConnect(EDRectWidth, &TQuarloSpinEdit::UserChanged, this, [this] { EDRectWidthChange(); });
}

TGClass_DepthScaleGraphic* TGFRM_DepthScaleGraphic::ScaleGraphic() const {
  return QuarloDynCast<TGClass_DepthScaleGraphic>(FPropQuarlo);
}

void TGFRM_DepthScaleGraphic::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_DepthScaleGraphic* g = ScaleGraphic();
  // The line of the scale is an object of its own with its own frame; null is passed on when no
  // scale drawing is attached.
  AxisFrame->SetPropertyClassObject(g ? g->GetAxisLine() : nullptr, AParentFrameHandler);
}

void TGFRM_DepthScaleGraphic::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_DepthScaleGraphic* g = ScaleGraphic()) {
    // Any draw type other than dsdt_simple shows as rectangles. It is rewritten as dsdt_rectangles
    // only when the user clicks that button.
    const TFrameSetup setup(FInSetup);
    (g->DrawType() != dsdt_simple ? RBRectangle : RBSimple)->setChecked(true);
    EDRectWidth->SetValue(g->RectangleWidth() / 10.0);
  }
  // Called even without a scale drawing, so the line frame can react to the null it was given.
  AxisFrame->SetupEdits();
}

// Only the choice of drawing is preset for help; the width keeps what the box holds.
void TGFRM_DepthScaleGraphic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBSimple->setChecked(true);
}

void TGFRM_DepthScaleGraphic::RBOrientClick() {
  TGClass_DepthScaleGraphic* g = ScaleGraphic();
  if (InSetup() || !g) return;
  g->SetDrawType(RBSimple->isChecked() ? dsdt_simple : dsdt_rectangles);
  PropertyChange(PCC_Redraw);
}

void TGFRM_DepthScaleGraphic::EDRectWidthChange() {
  TGClass_DepthScaleGraphic* g = ScaleGraphic();
  if (InSetup() || !g) return;
  // Millimetres become stored tenths: 2.5 gives 25, and the upper limit of 5 gives 50. SetupEdits
  // divides by 10 again, so both factors have to change together.
  g->SetRectangleWidth(RoundScaled<quint8>(EDRectWidth->CheckedValue(), 10));
  PropertyChange(PCC_Layout);
}

// --- the labels of a depth scale ---------------------------------------------------------------

TGFRM_DepthScaleText::TGFRM_DepthScaleText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  // Right and left are exclusive through their common parent panel, so testing RBRight alone
  // decides the side in RBOrientClick.
  RBRight = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBRight"), Margin, 6, 150, 20);
  RBRight->setText(ResStr(QX_Right));
  RBLeft = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBLeft"), 170, 6, 150, 20);
  RBLeft->setText(ResStr(QX_Left));
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_DecimalPoints), Margin, 36);
  EdKomma = SpinEdit(FramePanel, QStringLiteral("EdKomma"), EditX, 32, 0, 5, 1);
  CBStartValue = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBStartValue"), Margin, 60, W - 2 * Margin, 20);
  CBStartValue->setText(ResStr(QX_StartValueAbove));
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 88);
  FontFrame = CreateSubFrame<TGFRM_FontBasic>(FramePanel, QStringLiteral("SubFrameFont"), 0,
                                              LBFont->y() + LBFont->height() + 2);
  FramePanel->resize(FramePanel->width(), FontFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(RBRight, &QRadioButton::clicked, this, [this] { RBOrientClick(); });
  QuarloConnect(RBLeft, &QRadioButton::clicked, this, [this] { RBOrientClick(); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
  QuarloConnect(CBStartValue, &QCheckBox::clicked, this, [this] { CBStartValueClick(); });
}

TGClass_DepthScaleText* TGFRM_DepthScaleText::ScaleText() const {
  return QuarloDynCast<TGClass_DepthScaleText>(FPropQuarlo);
}

void TGFRM_DepthScaleText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_DepthScaleText* t = ScaleText();
  // The labels' font object goes straight to the font frame, or null when there are no labels, so
  // no font of an earlier object stays attached.
  FontFrame->SetPropertyClassObject(t ? t->Schriftart() : nullptr, AParentFrameHandler);
}

void TGFRM_DepthScaleText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  if (TGClass_DepthScaleText* t = ScaleText()) {
    // An orientation other than dsto_right is shown as left, the same two-way split that
    // RBOrientClick uses when it writes.
    const TFrameSetup setup(FInSetup);
    (t->TickOrientation() != dsto_right ? RBLeft : RBRight)->setChecked(true);
    EdKomma->SetValue(t->AnzKomma());
    CBStartValue->setChecked(t->StartValueAtTop());
  }
  FontFrame->SetupEdits();
}

void TGFRM_DepthScaleText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBRight->setChecked(true);
}

void TGFRM_DepthScaleText::RBOrientClick() {
  TGClass_DepthScaleText* t = ScaleText();
  if (InSetup() || !t) return;
  t->SetTickOrientation(RBRight->isChecked() ? dsto_right : dsto_left);
  PropertyChange(PCC_Redraw);
}

void TGFRM_DepthScaleText::EdKommaChange() {
  TGClass_DepthScaleText* t = ScaleText();
  if (InSetup() || !t) return;
  // Not held to the box's range, only to the stored byte.
  t->SetAnzKomma(RoundScaled<quint8>(EdKomma->Value(), 1));
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleText::CBStartValueClick() {
  TGClass_DepthScaleText* t = ScaleText();
  if (InSetup() || !t) return;
  t->SetStartValueAtTop(CBStartValue->isChecked());
  // Posted as a redraw, whereas a change of the decimals above is posted as a layout change.
  PropertyChange(PCC_Redraw);
}

// --- the axis of a depth scale -----------------------------------------------------------------

TGFRM_DepthScaleAxis::TGFRM_DepthScaleAxis(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // Four stacked panels fill the height: 102 + 26 + 78 + 90 = 296. Separate panels let SetupEdits
  // close the gap of the cross-section row, and they keep the three direction buttons and the two
  // division buttons apart as exclusive groups; on one common parent all five would exclude each
  // other.
  FramePanel = MakeFramePanel(W, 296);
  PNBezug = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNBezug"), 0, 0, W, 102);
  LBBezug = FrameLabel(PNBezug, QStringLiteral("LBBezug"), ResStrColon(QX_Relation), Margin, 6);
  RB1 = FrameControl<TQuarloRadioButton>(PNBezug, QStringLiteral("RB1"), Margin, 24, 120, 20);
  RB1->setText(ResStr(QX_Increasing));
  RB2 = FrameControl<TQuarloRadioButton>(PNBezug, QStringLiteral("RB2"), 135, 24, 120, 20);
  RB2->setText(ResStr(QX_Decreasing));
  RB3 = FrameControl<TQuarloRadioButton>(PNBezug, QStringLiteral("RB3"), 262, 24, 130, 20);
  RB3->setText(ResStr(QX_GroundLevel));
  CBAngle = FrameControl<TQuarloCheckBox>(PNBezug, QStringLiteral("CBAngle"), Margin, 52, W - 2 * Margin, 20);
  CBAngle->setText(ResStr(QX_AdjustInclination));
  CBStart0 = FrameControl<TQuarloCheckBox>(PNBezug, QStringLiteral("CBStart0"), Margin, 76, W - 2 * Margin, 20);
  CBStart0->setText(ResStr(QX_Start0));
  PNSection = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNSection"), 0, 102, W, 26);
  CBSection = FrameControl<TQuarloCheckBox>(PNSection, QStringLiteral("CBSection"), Margin, 2, W - 2 * Margin, 20);
  CBSection->setText(ResStr(QX_UseSectionHeights));
  PNRange = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNRange"), 0, 128, W, 78);
  CBUserRange = FrameControl<TQuarloCheckBox>(PNRange, QStringLiteral("CBUserRange"), Margin, 2, 150, 20);
  CBUserRange->setText(ResStr(QX_UserDefined));
  LBVon = FrameLabel(PNRange, QStringLiteral("LBVon"), ResStrColon(QX_From), 170, 4);
  REVon = FrameControl<TQuarloEdit>(PNRange, QStringLiteral("REVon"), 230, 0, 100, 22);
  // The unit labels start empty. ShowUnitLabels() gives them the text of the unit box and resizes
  // them to it.
  lbl_Unit1 = FrameLabel(PNRange, QStringLiteral("lbl_Unit1"), QString(), 336, 4);
  LBBis = FrameLabel(PNRange, QStringLiteral("LBBis"), ResStrColon(QX_To), 170, 30);
  REBis = FrameControl<TQuarloEdit>(PNRange, QStringLiteral("REBis"), 230, 26, 100, 22);
  lbl_Unit2 = FrameLabel(PNRange, QStringLiteral("lbl_Unit2"), QString(), 336, 30);
  // The range cannot be typed here: the boxes are read-only and serve as a way into the range
  // dialog, which the event filter opens when the user enters one of them.
  for (TQuarloEdit* e : {REVon, REBis}) {
    e->setReadOnly(true);
    e->installEventFilter(this);
  }
  lbl_DepthScaleUnit = FrameLabel(PNRange, QStringLiteral("lbl_DepthScaleUnit"), ResStr(QX_DisplayUnit), Margin, 58);
  ddl_DepthScaleUnit = FrameControl<TQuarloComboBox>(PNRange, QStringLiteral("ddl_DepthScaleUnit"), 230, 52, 100, 22);
  // The index is stored directly as TScaleUnit, so the order of the texts must match the
  // enumeration. A new unit also needs the limits in SetupEdits and ddl_DepthScaleUnitChange to be
  // raised.
  ddl_DepthScaleUnit->addItems({QStringLiteral("cm"), QStringLiteral("m"), QStringLiteral("in"), QStringLiteral("ft")});
  PNStep = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNStep"), 0, 206, W, 90);
  RBMain = FrameControl<TQuarloRadioButton>(PNStep, QStringLiteral("RBMain"), Margin, 4, EditX - Margin, 20);
  RBMain->setText(ResStrColon(QX_MainDivisions));
  // The minimum lies just above zero, so that CheckedValue() cannot deliver a step of 0, with
  // which divisions would never advance.
  EdMain = SpinEdit(PNStep, QStringLiteral("EdMain"), EditX, 2, 0.001, 10000, 5);
  EdMain->SetSpinValueType(vtFloat);
  EdMain->SetFloatDecimals(3);
  lbl_Unit3 = FrameLabel(PNStep, QStringLiteral("lbl_Unit3"), QString(), EditX + 86, 6);
  LBOder = FrameLabel(PNStep, QStringLiteral("LBOder"), ResStr(QX_Or), Margin + 20, 26);
  RBAnzahl = FrameControl<TQuarloRadioButton>(PNStep, QStringLiteral("RBAnzahl"), Margin, 42, EditX - Margin, 20);
  RBAnzahl->setText(ResStrColon(QX_NumberOfMainDivisions));
  EdAnzahlMain = SpinEdit(PNStep, QStringLiteral("EdAnzahlMain"), EditX, 40, 2, 50, 2);
  LBHelp = FrameLabel(PNStep, QStringLiteral("LBHelp"), ResStr(QX_HelpTicks), Margin, 68);
  EdHelp = SpinEdit(PNStep, QStringLiteral("EdHelp"), EditX, 64, 0, 100, 3);
  AdjustToFramePanel();
  for (QRadioButton* b : {RB1, RB2, RB3}) QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBBezugClick(); });
  QuarloConnect(CBAngle, &QCheckBox::clicked, this, [this] { CBAngleClick(); });
  QuarloConnect(CBStart0, &QCheckBox::clicked, this, [this] { CBStart0Click(); });
  QuarloConnect(CBSection, &QCheckBox::clicked, this, [this] { CBSectionClick(); });
  QuarloConnect(CBUserRange, &QCheckBox::clicked, this, [this] { CBUserRangeClick(); });
  QuarloConnect(RBMain, &QRadioButton::clicked, this, [this] { RBChooseClick(); });
  QuarloConnect(RBAnzahl, &QRadioButton::clicked, this, [this] { RBChooseClick(); });
  QuarloConnect(EdMain, &TQuarloSpinEdit::UserChanged, this, [this] { EdMainChange(); });
  QuarloConnect(EdAnzahlMain, &TQuarloSpinEdit::UserChanged, this, [this] { EdAnzahlMainChange(); });
  QuarloConnect(EdHelp, &TQuarloSpinEdit::UserChanged, this, [this] { EdHelpChange(); });
  // activated is emitted only when the user picks an entry, not when SetupEdits sets the index.
  QuarloConnect(ddl_DepthScaleUnit, &QComboBox::activated, this, [this] { ddl_DepthScaleUnitChange(); });
}

TGClass_DepthScaleAxis* TGFRM_DepthScaleAxis::Axis() const { return QuarloDynCast<TGClass_DepthScaleAxis>(FPropQuarlo); }

// Asks the parent element afresh on each call and keeps no pointer to it. Without a property or a
// parent element the answer is false, and the axis then uses its own flag.
bool TGFRM_DepthScaleAxis::ElementUsesAngles() const {
  auto* e = FPropQuarlo ? QuarloDynCast<TGClass_GraphicElementar>(FPropQuarlo->GetParentGraphicElementar()) : nullptr;
  return e && e->UseAngleInGraphic();
}

// The dialog is not opened inside the focus event: AfterEvent defers the call until the event has
// been dealt with, since a modal dialog takes the focus itself. The event is not swallowed but
// goes on to the base class.
bool TGFRM_DepthScaleAxis::eventFilter(QObject* Watched, QEvent* Event) {
  if (UserFocusIn(Event) && Watched == REVon) AfterEvent(this, [this] { REVonEnter(); });
  if (UserFocusIn(Event) && Watched == REBis) AfterEvent(this, [this] { REBisEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

// Shows the stored range with three decimals, so 12.5 appears with the digits 12 and 500, and
// brings the check box in line with it. Both boxes are only a view; the exact values stay in the
// axis.
void TGFRM_DepthScaleAxis::ShowRange() {
  TGClass_DepthScaleAxis* a = Axis();
  if (!a) return;
  REVon->setText(FormatFloat(QStringLiteral("0.000"), a->RangeFrom()));
  REBis->setText(FormatFloat(QStringLiteral("0.000"), a->RangeTo()));
  CBUserRange->setChecked(a->UserRange());
}

void TGFRM_DepthScaleAxis::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DepthScaleAxis* a = Axis();
  if (!a) return;
  // The guard spans the rest of the method, including the nested updates. Of the directions,
  // anything but dsc_down and dsc_up selects RB3.
  const TFrameSetup setup(FInSetup);
  (a->Direction() == dsc_down ? RB1 : a->Direction() == dsc_up ? RB2 : RB3)->setChecked(true);
  // Shown checked where the element uses angles; the stored flag stays as it is.
  CBAngle->setChecked(a->UseObjectAngle() || ElementUsesAngles());
  CBAngle->setEnabled(!ElementUsesAngles());
  CBStart0->setChecked(a->StartByNull());
  // The row for section heights makes sense only inside a section scene. The result is kept in a
  // variable for the placing below, because isVisible() would be false as long as the frame itself
  // is not on screen.
  const bool inScene = a->HasAsParent(TGClass_SectionScene::StaticClass());
  PNSection->setVisible(inScene);
  // The panels below close up where the cross-section row is hidden.
  PNRange->move(0, PNBezug->height() + (inScene ? PNSection->height() : 0));
  // Each position follows from the panel above. With the row shown the tops are 128 and 206 and
  // the total is 296; with it hidden they are 102 and 180 and the total is 270. The order of these
  // lines therefore matters.
  PNStep->move(0, PNRange->y() + PNRange->height());
  FramePanel->resize(FramePanel->width(), PNStep->y() + PNStep->height());
  AdjustToFramePanel();
  CBSection->setChecked(a->CrossSectionHeight());
  ShowRange();
  (a->UseAnzahlHaupt() ? RBAnzahl : RBMain)->setChecked(true);
  EdMain->SetValue(a->Step());
  EdAnzahlMain->SetValue(a->AnzahlHaupt());
  EdHelp->SetValue(a->AnzahlTeil());
  // A stored unit beyond the four shows metres (the default) and is left as it is.
  const int unit = int(a->ScaleAxisUnit());
  ddl_DepthScaleUnit->setCurrentIndex(unit <= int(su_ft) ? unit : int(su_m));
  // Must follow the setting of the index, because the labels copy the current text of the unit
  // box.
  ShowUnitLabels();
  UpdateControlStates();
}

void TGFRM_DepthScaleAxis::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RB1->setChecked(true);
  REVon->setText(FormatFloat(QStringLiteral("0.000"), 0));
  REBis->setText(FormatFloat(QStringLiteral("0.000"), 0));
  // The locks are set by hand here because UpdateControlStates() does nothing without an axis.
  REVon->setEnabled(false);
  REBis->setEnabled(false);
  EdMain->SetValue(1);
  RBMain->setChecked(true);
  EdAnzahlMain->setEnabled(false);
  EdHelp->SetValue(1);
}

// Changes only the texts beside range and step; the numbers are not converted. The labels were
// created empty, so without adjustSize() the new text could be cut off.
void TGFRM_DepthScaleAxis::ShowUnitLabels() {
  const QString unit = ddl_DepthScaleUnit->currentText();
  for (TQuarloLabel* l : {lbl_Unit1, lbl_Unit2, lbl_Unit3}) {
    l->setText(unit);
    l->adjustSize();
  }
}

// Derives the locks from the stored axis, so it has to run after a setter and not before. Example:
// with section heights and a user range both on, the range check box, both range boxes and the
// start at 0 are locked, as the values come from the section.
void TGFRM_DepthScaleAxis::UpdateControlStates() {
  TGClass_DepthScaleAxis* a = Axis();
  if (!a) return;
  CBUserRange->setEnabled(!a->CrossSectionHeight());
  // Reads the state set in the line above, so the two must keep their order.
  const bool range = CBUserRange->isEnabled() && a->UserRange();
  REVon->setEnabled(range);
  REBis->setEnabled(range);
  // Section heights are elevations, so they can be chosen only with the absolute relation;
  // RBBezugClick clears them when the relation changes.
  CBSection->setEnabled(a->Direction() == dsc_absolute);
  EdMain->setEnabled(!a->UseAnzahlHaupt());
  EdAnzahlMain->setEnabled(a->UseAnzahlHaupt());
  CBStart0->setEnabled(!a->UserRange());
}

// Runs the range dialog and stores its result. ResetOnCancel is for a caller that has just
// switched the user range on: cancelling then switches it off again, and no change is posted as
// nothing has changed in the end.
void TGFRM_DepthScaleAxis::EditRange(quint8 Field, bool ResetOnCancel) {
  TGClass_DepthScaleAxis* a = Axis();
  if (!a) return;
  // The dialog works on copies, so cancelling leaves the stored limits untouched.
  double from = a->RangeFrom(), to = a->RangeTo();
  bool user = a->UserRange();
  {
    // The dialog's results do not re-enter the handlers.
    const TFrameSetup setup(FInSetup);
    // Global position 5 pixels below the check box, which keeps the box visible above the dialog.
    const QPoint pos = PNRange->mapToGlobal(QPoint(CBUserRange->x(), CBUserRange->geometry().bottom() + 5));
    // The dialog focuses "to" for a field code other than 0.
    if (ExecuteMeterRangeDialog(a->Direction(), user, from, to, Field == 2 ? 1 : 0, pos)) {
      a->SetRangeFrom(from);
      a->SetRangeTo(to);
      a->SetUserRange(user);
      ShowRange();
      PropertyChange(PCC_Layout);
    } else if (ResetOnCancel) {
      a->SetUserRange(false);
      CBUserRange->setChecked(false);
    }
    UpdateControlStates();
  }
  // Takes the focus away from the range boxes, since entering one of them is what opens the
  // dialog; the next click there is then a new entry.
  SetFocusToTreeView();
}

// A range belongs to the relation it was entered for, so a click drops both the user range and the
// section heights. This also happens when the button already checked is clicked again. The stored
// limits themselves remain and are offered when the dialog is next opened.
void TGFRM_DepthScaleAxis::RBBezugClick() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  a->SetDirection(RB1->isChecked() ? dsc_down : RB2->isChecked() ? dsc_up : dsc_absolute);
  {
    const TFrameSetup setup(FInSetup);
    a->SetUserRange(false);
    CBUserRange->setChecked(false);
    a->SetCrossSectionHeight(false);
    CBSection->setChecked(false);
    UpdateControlStates();
  }
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::CBAngleClick() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a || ElementUsesAngles()) return;
  a->SetUseObjectAngle(CBAngle->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::CBStart0Click() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  a->SetStartByNull(CBStart0->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::CBSectionClick() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  a->SetCrossSectionHeight(CBSection->isChecked());
  auto* section = QuarloDynCast<TGClass_Section>(a->GetParentClass(TGClass_Section::StaticClass()));
  // Fills the range from the section, highest elevation first, for example from 105 to 92. Without
  // an enclosing section only the flag is set. Unticking leaves the user range on with these
  // limits, so they become editable as a starting point.
  if (a->CrossSectionHeight() && section) {
    a->SetUserRange(true);
    a->SetRangeFrom(section->MaxElevation);
    a->SetRangeTo(section->MinElevation);
    // The range, its check box and the locks have all changed, so the whole frame is read again
    // from the axis.
    SetupEdits();
  }
  UpdateControlStates();
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::CBUserRangeClick() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  a->SetUserRange(CBUserRange->isChecked());
  // Switching on goes through the dialog, with the focus on "from". EditRange updates the locks
  // and posts the change itself, hence the early return; switching off needs no dialog and is
  // finished below.
  if (a->UserRange()) {
    EditRange(1, true);
    return;
  }
  UpdateControlStates();
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::RBChooseClick() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  a->SetUseAnzahlHaupt(RBAnzahl->isChecked());
  UpdateControlStates();
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::EdMainChange() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  a->SetStep(EdMain->CheckedValue());
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::EdAnzahlMainChange() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  // Held to 2 to 50 by the box, so the rounded count fits the stored byte.
  a->SetAnzahlHaupt(RoundScaled<quint8>(EdAnzahlMain->CheckedValue(), 1));
  PropertyChange(PCC_Layout);
}

void TGFRM_DepthScaleAxis::EdHelpChange() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  // The box allows up to 100 here, which still fits the byte.
  a->SetAnzahlTeil(RoundScaled<quint8>(EdHelp->CheckedValue(), 1));
  PropertyChange(PCC_Redraw);
}

void TGFRM_DepthScaleAxis::ddl_DepthScaleUnitChange() {
  TGClass_DepthScaleAxis* a = Axis();
  if (InSetup() || !a) return;
  // An empty selection has index -1 and is raised to 0, the first unit; 3 is the last of the four
  // entries. The stored range and step keep their numbers, and the change has a code of its own so
  // that receivers can tell it from a layout change.
  a->SetScaleAxisUnit(TScaleUnit(qBound(0, ddl_DepthScaleUnit->currentIndex(), 3)));
  ShowUnitLabels();
  PropertyChange(PCC_DisplayUnit);
}
