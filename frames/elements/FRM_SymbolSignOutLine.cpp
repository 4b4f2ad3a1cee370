/*
 * Edits a fill sign through two small frames, one for the brush pattern and one for the colours,
 * and a composite that stacks them above a line frame. The composite keeps no values: when bound,
 * it hands each child its own part of the sign, and its SetupEdits just runs theirs, so binding
 * has to come first. Both small frames fill their controls under a set-up guard, and their
 * handlers store one value in the object and then post the redraw code.
 */
#include "frames/elements/FRM_SymbolSignOutLine.h"

#include "frames/elements/FRM_LineFrames.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "gui/graphics/TG_SignBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_BackgroundColor = 3089, QX_ForegroundColor = 3090, QX_DrawTransparent = 3091, QX_Outline = 3103;
constexpr quint16 PCC_Redraw = 201;
constexpr int W = 420, Margin = 8, EditX = 190;
constexpr quint32 kHelpBackColor = 8701183;

// Gives both colour boxes the same setup and a width of 420 - 190 - 8 = 222, so they line up and
// differ only in name and height on the panel.
TQuarloGDIComboBox* ColourBox(QWidget* Parent, const QString& Name, int Y) {
  auto* box = FrameControl<TQuarloGDIComboBox>(Parent, Name, EditX, Y, W - EditX - Margin, 24);
  box->SetGDIStyle(sbsColor);
  box->SetCustomColorStyle(true);
  box->SetColTab(QString());
  return box;
}
}  // namespace

// --- brush pattern -------------------------------------------------------------------------------

TGFRM_SimpleRaster::TGFRM_SimpleRaster(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 96);
  TheSignBox = FrameControl<TSignBox>(FramePanel, QStringLiteral("TheSignBox"), Margin, 0, W - 2 * Margin, 94);
  TheSignBox->SetColRowCnt(4, 2);
  TheSignBox->SetShowNames(true);
  TheSignBox->SetSgnStyle(sbsBitMap);
  TheSignBox->SetSgnColor(false);
  AdjustToFramePanel();
  // The box reports the user's choices only.
  TheSignBox->OnSgnChange = [this](TSignBox*) { SignChange(); };
}

// Gives null when nothing suitable is bound; SetupEdits and SignChange both test for that before
// they touch the sign.
TGClass_MergedSign* TGFRM_SimpleRaster::SignDefs() const { return QuarloDynCast<TGClass_MergedSign>(FPropQuarlo); }

void TGFRM_SimpleRaster::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_MergedSign* s = SignDefs();
  if (!s) return;
  // Keeps SignChange from storing anything while the index is being set.
  const TFrameSetup setup(FInSetup);
  TheSignBox->SetSgnIndex(s->MainSign1()->Index());
}

void TGFRM_SimpleRaster::SignChange() {
  TGClass_MergedSign* s = SignDefs();
  if (InSetup() || !s) return;
  // A box without a selection may give a negative index. Cast directly, -1 would become 65535 as a
  // quint16, so it is raised to 0 first.
  s->MainSign1()->SetIndex(quint16(std::max(0, TheSignBox->SgnIndex())));
  PropertyChange(PCC_Redraw);
}

// --- colours -------------------------------------------------------------------------------------

TGFRM_SimpleSignColors::TGFRM_SimpleSignColors(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 88);
  LBBack = FrameLabel(FramePanel, QStringLiteral("LBBack"), ResStrColon(QX_BackgroundColor), Margin, 8);
  BackColBox = ColourBox(FramePanel, QStringLiteral("BackColBox"), 4);
  LBFront = FrameLabel(FramePanel, QStringLiteral("LBFront"), ResStrColon(QX_ForegroundColor), Margin, 38);
  SignColBox = ColourBox(FramePanel, QStringLiteral("SignColBox"), 34);
  CBTrans = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBTrans"), Margin, 64, W - 2 * Margin, 20);
  CBTrans->setText(ResStr(QX_DrawTransparent));
  AdjustToFramePanel();
  // Each control has its own handler, so changing one value leaves the other two in the object as
  // they were.
  QuarloConnect(BackColBox, &TQuarloGDIComboBox::UserChanged, this, [this] { BackColBoxChange(); });
  QuarloConnect(SignColBox, &TQuarloGDIComboBox::UserChanged, this, [this] { SignColBoxChange(); });
  QuarloConnect(CBTrans, &QCheckBox::clicked, this, [this] { CBTransClick(); });
}

TGClass_SignColors* TGFRM_SimpleSignColors::Colors() const { return QuarloDynCast<TGClass_SignColors>(FPropQuarlo); }

void TGFRM_SimpleSignColors::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TGClass_SignColors* c = Colors();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  BackColBox->SetGDIColor(c->BackColor());
  SignColBox->SetGDIColor(c->SignColor());
  // Property 4 is the transparency flag; CBTransClick has to write the same number, or the box
  // would show one flag and change another.
  CBTrans->setChecked(c->GetPVBoolean(4));
}

// Shows sample colours and a ticked box in help mode. These go into the controls only, and the
// guard stops the handlers from passing them to a bound object. Leaving the mode restores nothing
// here.
void TGFRM_SimpleSignColors::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  BackColBox->SetGDIColor(kHelpBackColor);
  SignColBox->SetGDIColor(0);
  CBTrans->setChecked(true);
}

void TGFRM_SimpleSignColors::BackColBoxChange() {
  TGClass_SignColors* c = Colors();
  if (InSetup() || !c) return;
  // Reads the colour from the box at the time of the call, as the signal's handler is given no
  // value.
  c->SetBackColor(BackColBox->GDIColor());
  PropertyChange(PCC_Redraw);
}

void TGFRM_SimpleSignColors::SignColBoxChange() {
  TGClass_SignColors* c = Colors();
  if (InSetup() || !c) return;
  c->SetSignColor(SignColBox->GDIColor());
  PropertyChange(PCC_Redraw);
}

void TGFRM_SimpleSignColors::CBTransClick() {
  TGClass_SignColors* c = Colors();
  if (InSetup() || !c) return;
  c->SetPVBoolean(4, CBTrans->isChecked());
  PropertyChange(PCC_Redraw);
}

// --- fill, colours and outline -------------------------------------------------------------------

TGFRM_SymbolSignOutLine::TGFRM_SymbolSignOutLine(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The height of 40 is provisional; it is replaced as soon as the first sub-frame is in place.
  FramePanel = MakeFramePanel(W, 40);
  SignFrame = CreateSubFrame<TGFRM_SimpleRaster>(FramePanel, QStringLiteral("SubFrameSign"), 0, 5);
  // From here the panel's height serves as the running bottom edge. If SignFrame ended at 101, the
  // panel would become 101 high and ColorFrame would start at 101. Each resize must therefore come
  // before the next part is placed.
  FramePanel->resize(FramePanel->width(), SignFrame->BottomEnd());
  ColorFrame = CreateSubFrame<TGFRM_SimpleSignColors>(FramePanel, QStringLiteral("SubFrameColors"), 0,
                                                      FramePanel->height());
  FramePanel->resize(FramePanel->width(), ColorFrame->BottomEnd());
  // Placed at the panel's present bottom edge, so the bevel and the label below it become visible
  // only with the resize after ConturFrame.
  BV2 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV2"), 0, FramePanel->height(), FramePanel->width(), 2);
  // The bevel is 2 high, so an offset of 9 leaves a gap of 7 above the label.
  LBContur = FrameLabel(FramePanel, QStringLiteral("LBContur"), ResStrColon(QX_Outline), Margin, BV2->y() + 9);
  ConturFrame = CreateSubFrame<TGFRM_BasicLineHorz>(FramePanel, QStringLiteral("SubFrameLine"), 0,
                                                    LBContur->y() + LBContur->height());
  FramePanel->resize(FramePanel->width(), ConturFrame->BottomEnd());
  // Has to come last, when the panel has reached its final height.
  AdjustToFramePanel();
}

TGClass_SignOutLine* TGFRM_SymbolSignOutLine::SignOutLine() const {
  return QuarloDynCast<TGClass_SignOutLine>(FPropQuarlo);
}

// The base call comes first because SignOutLine() reads FPropQuarlo. With no matching object the
// children are bound to null, so they cannot go on editing parts of the previous sign. They
// receive the same handler as this frame, not the frame itself.
void TGFRM_SymbolSignOutLine::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_SignOutLine* s = SignOutLine();
  SignFrame->SetPropertyClassObject(s ? s->Sign()->SignDefs() : nullptr, AParentFrameHandler);
  ColorFrame->SetPropertyClassObject(s ? s->Sign()->Colors() : nullptr, AParentFrameHandler);
  ConturFrame->SetPropertyClassObject(s ? s->OutLine() : nullptr, AParentFrameHandler);
}

// Needs no guard or null test of its own: this frame has no editable control besides those in its
// children, and the pattern and colour frames check their own objects.
void TGFRM_SymbolSignOutLine::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  SignFrame->SetupEdits();
  ColorFrame->SetupEdits();
  ConturFrame->SetupEdits();
}
