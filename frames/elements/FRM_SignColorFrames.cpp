/*
 * Builds two property frames: one edits the colours and line width of a fill sign, the other the
 * library, number and angle of one symbol. SetupEdits copies the object behind FPropQuarlo into
 * the controls; after that a user action runs a handler that writes the object and usually posts a
 * change code. Both directions share FInSetup: code that fills controls holds a TFrameSetup guard,
 * and the handlers return early while InSetup() is true, so filling is not taken for an edit. The
 * handlers fetch the object anew through a typed cast and do nothing when it yields null.
 */
#include "frames/elements/FRM_SignColorFrames.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QSlider>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.ScaledRound.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "gui/graphics/TG_SignBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_StandardFill = 3088, QX_UserDefined = 1219, QX_BackColor = 3089, QX_ForeColor = 3090,
                  QX_Transparent = 3091, QX_LineThickness = 1512, QX_PrintOnly = 3092, QX_Table = 1173,
                  QX_Angle = 1202, QX_Symbol = 1061;
// Codes handed to PropertyChange. Colours and angle carry the same number, 201, so the code alone
// does not tell the two edits apart.
constexpr quint16 PCC_Colors = 201, PCC_PenWidth = 293, PCC_Symbol = 209, PCC_Angle = 201;
constexpr int kGraphicSymbolClassId = 144;
constexpr int Margin = 8;
}  // namespace

// --- the colours of a fill sign ---------------------------------------------------------------

TGFRM_SignColors::TGFRM_SignColors(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 360;
  FramePanel = MakeFramePanel(W, 190);
  RBDefault = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBDefault"), Margin, 6, 160, 22);
  RBDefault->setText(ResStr(QX_StandardFill));
  RBDefault->adjustSize();
  // The second choice moves right when the first text is long. With RBDefault at x 8 and 190 wide
  // it starts at 8 + 190 + 12 = 210 instead of 180.
  RBUser = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBUser"),
                                            qMax(180, RBDefault->x() + RBDefault->width() + 12), 6, 140, 22);
  RBUser->setText(ResStr(QX_UserDefined));
  RBUser->adjustSize();
  LBBack = FrameLabel(FramePanel, QStringLiteral("LBBack"), ResStrColon(QX_BackColor), Margin, 40);
  LBFront = FrameLabel(FramePanel, QStringLiteral("LBFront"), ResStrColon(QX_ForeColor), Margin, 72);
  // Both colour boxes start behind the wider label. A 150 pixel label gives 150 + 16 = 166, which
  // leaves the boxes 360 - 166 - 8 = 186 pixels.
  const int boxX = qMax(150, qMax(LBBack->width(), LBFront->width()) + 2 * Margin);
  BackColBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("BackColBox"), boxX, 36, W - boxX - Margin, 24);
  BackColBox->SetGDIStyle(sbsUniqueColor);
  BackColBox->SetCustomColorStyle(true);
  SignColBox = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("SignColBox"), boxX, 68, W - boxX - Margin, 24);
  SignColBox->SetGDIStyle(sbsColor);
  SignColBox->SetCustomColorStyle(true);
  CBTrans = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBTrans"), Margin, 102, W - 2 * Margin, 22);
  CBTrans->setText(ResStr(QX_Transparent));
  WithLabel = FrameLabel(FramePanel, QStringLiteral("WithLabel"), ResStrColon(QX_LineThickness), Margin, 138);
  EdWidth = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdWidth"),
                                          qMax(boxX, WithLabel->width() + 2 * Margin), 134, 60, 22);
  // The field counts from 1 while the object counts from 0: 1 to 50 here stands for a stored pen
  // width of 0 to 49. SetupEdits adds the one and EdWidthChange takes it off, so the two must
  // change together.
  EdWidth->SetMinValue(1);
  EdWidth->SetMaxValue(50);
  EdWidth->setMaxLength(2);
  LBDruck = FrameLabel(FramePanel, QStringLiteral("LBDruck"), ResStr(QX_PrintOnly), EdWidth->x(), 162);
  // The height follows the last label, so the panel has to be resized after LBDruck is placed and
  // before the frame adjusts to it.
  FramePanel->resize(W, LBDruck->y() + LBDruck->height() + Margin);
  AdjustToFramePanel();
  auto* group = new QButtonGroup(this);
  group->addButton(RBDefault);
  group->addButton(RBUser);

  QuarloConnect(RBDefault, &QRadioButton::clicked, this, [this] { RBDefaultClick(); });
  QuarloConnect(RBUser, &QRadioButton::clicked, this, [this] { RBUserClick(); });
  QuarloConnect(BackColBox, &TQuarloGDIComboBox::UserChanged, this, [this] { BackColBoxChange(); });
  QuarloConnect(SignColBox, &TQuarloGDIComboBox::UserChanged, this, [this] { SignColBoxChange(); });
  QuarloConnect(CBTrans, &QCheckBox::clicked, this, [this] { CBTransClick(); });
  QuarloConnect(EdWidth, &TQuarloSpinEdit::UserChanged, this, [this] { EdWidthChange(); });
}

TGClass_SignColors* TGFRM_SignColors::SignColors() const { return QuarloDynCast<TGClass_SignColors>(FPropQuarlo); }

TGClass_GraphicSign* TGFRM_SignColors::OwnerSign() const {
  return SignColors() ? QuarloDynCast<TGClass_GraphicSign>(SignColors()->ParentQuarlo) : nullptr;
}

// Two independent conditions: the colour controls follow the user-defined flag, the line width
// follows the owner not being a brush. With no owner sign the width controls keep the state they
// had.
void TGFRM_SignColors::UpdateEnabling() {
  TGClass_SignColors* c = SignColors();
  if (!c) return;
  const bool user = c->UserDefined();
  for (QWidget* w : std::initializer_list<QWidget*>{BackColBox, SignColBox, LBBack, LBFront}) w->setEnabled(user);
  if (TGClass_GraphicSign* gs = OwnerSign()) {
    const bool vector = gs->SignDefs()->SignType() != FTQL_Brush;
    for (QWidget* w : std::initializer_list<QWidget*>{WithLabel, LBDruck, EdWidth}) w->setEnabled(vector);
  }
}

void TGFRM_SignColors::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SignColors* c = SignColors();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  (c->UserDefined() ? RBUser : RBDefault)->setChecked(true);
  TGClass_GraphicSign* gs = OwnerSign();
  // The background box gets the owner's library as its colour table unless the owner is a brush or
  // there is no owner. The table is set before the colour is selected.
  BackColBox->SetColTab(gs && gs->SignDefs()->SignType() != FTQL_Brush ? gs->SignDefs()->SignTab() : QString());
  UpdateEnabling();
  BackColBox->SetGDIColor(c->BackColor());
  SignColBox->SetGDIColor(c->SignColor());
  CBTrans->setChecked(c->Transparent());
  EdWidth->SetValue(c->PenWidth() + 1);
}

// Shows sample values for the help view. They go into the controls alone; the object is not
// written, and the guard keeps the handlers from storing them.
void TGFRM_SignColors::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBUser->setChecked(true);
  BackColBox->SetGDIColor(0x84C4FF);
  SignColBox->SetGDIColor(0);
}

void TGFRM_SignColors::RBDefaultClick() {
  TGClass_SignColors* c = SignColors();
  if (InSetup() || !c) return;
  c->SetUserDefined(false);
  if (TGClass_GraphicSign* gs = OwnerSign()) {
    // White and black stand in when there is no registry to ask; otherwise GetDefaultSignColors
    // can replace them. Without an owner sign this whole block is skipped: the flag changes and
    // the code is posted, but the stored colours stay.
    TColorRef back = 0xFFFFFF, sign = 0;
    if (SignRegistry()) SignRegistry()->GetDefaultSignColors(gs, back, sign);
    c->SetBackColor(back);
    c->SetSignColor(sign);
    const TFrameSetup setup(FInSetup);
    BackColBox->SetGDIColor(back);
    SignColBox->SetGDIColor(sign);
  }
  UpdateEnabling();
  PropertyChange(PCC_Colors);
}

// Flips the flag and unlocks the boxes. The stored colours stay as they are and no change code is
// posted here; that happens once a colour is picked.
void TGFRM_SignColors::RBUserClick() {
  TGClass_SignColors* c = SignColors();
  if (InSetup() || !c) return;
  c->SetUserDefined(true);
  UpdateEnabling();
}

void TGFRM_SignColors::BackColBoxChange() {
  TGClass_SignColors* c = SignColors();
  if (InSetup() || !c) return;
  c->SetBackColor(BackColBox->GDIColor());
  PropertyChange(PCC_Colors);
}

void TGFRM_SignColors::SignColBoxChange() {
  TGClass_SignColors* c = SignColors();
  if (InSetup() || !c) return;
  c->SetSignColor(SignColBox->GDIColor());
  PropertyChange(PCC_Colors);
}

void TGFRM_SignColors::CBTransClick() {
  TGClass_SignColors* c = SignColors();
  if (InSetup() || !c) return;
  c->SetTransparent(CBTrans->isChecked());
  PropertyChange(PCC_Colors);
}

void TGFRM_SignColors::EdWidthChange() {
  TGClass_SignColors* c = SignColors();
  if (InSetup() || !c) return;
  // Back to counting from 0: a shown 3 is stored as 2, and the largest entry, 50, as 49, which
  // fits the quint8.
  c->SetPenWidth(RoundScaled<quint8>(EdWidth->CheckedValue() - 1, 1));
  PropertyChange(PCC_PenWidth);
}

// --- one symbol -------------------------------------------------------------------------------

TGFRM_SingleSymbol::TGFRM_SingleSymbol(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  constexpr int W = 340;
  FramePanel = MakeFramePanel(W, 300);
  PNTop = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNTop"), 0, 0, W, 36);
  LB1 = FrameLabel(PNTop, QStringLiteral("LB1"), ResStrColon(QX_Table), Margin, 10);
  CBSymbTabs = FrameControl<QComboBox>(PNTop, QStringLiteral("CBSymbTabs"), 90, 6, W - 90 - Margin, 24);
  auto* bevel = FrameControl<QFrame>(PNTop, QStringLiteral("BVTop"), 0, 35, W, 1);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  TheSymbBox = FrameControl<TSignBox>(FramePanel, QStringLiteral("TheSymbBox"), Margin, 42, W - 2 * Margin, 200);
  TheSymbBox->SetShowNames(true);
  TheSymbBox->SetColRowCnt(4, 4);
  TheSymbBox->SetSgnStyle(sbsSymbol);
  LBAngle = FrameLabel(FramePanel, QStringLiteral("LBAngle"), ResStrColon(QX_Angle), Margin, 256);
  const int x = qMax(70, LBAngle->width() + 2 * Margin);
  TBAngle = FrameControl<QSlider>(FramePanel, QStringLiteral("TBAngle"), x, 250, W - x - 80 - Margin, 30);
  TBAngle->setOrientation(Qt::Horizontal);
  // Slider and spin box both work in whole degrees from 0 to 360, whereas the object holds tenths
  // of a degree. The handlers multiply by ten, SetupEdits divides by ten.
  TBAngle->setRange(0, 360);
  TBAngle->setTickInterval(30);
  TBAngle->setTickPosition(QSlider::TicksBelow);
  EdAngle = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdAngle"), W - 70 - Margin, 252, 70, 22);
  EdAngle->SetMinValue(0);
  EdAngle->SetMaxValue(360);
  EdAngle->SetIncrement(5);
  EdAngle->setMaxLength(3);
  CBScale = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBScale"), Margin, 284, 200, 22);
  CBScale->hide();
  FramePanel->resize(W, 290);
  AdjustToFramePanel();
  // The library names are read once, at construction. SetupEdits just selects among them and does
  // not refill the list.
  if (SymbolRegistry()) CBSymbTabs->addItems(SymbolRegistry()->SYM_List);

  // QComboBox::activated fires for a choice by the user, not for setCurrentIndex, so selecting a
  // library from code does not load it.
  QuarloConnect(CBSymbTabs, &QComboBox::activated, this, [this] { CBSymbTabsChange(); });
  TheSymbBox->OnSgnChange = [this](TSignBox*) { SymbBoxChange(); };
  // Unlike clicked and activated, valueChanged also fires when code calls setValue. Each place
  // that moves the slider from code therefore has to hold the setup guard.
  QuarloConnect(TBAngle, &QSlider::valueChanged, this, [this] { TBAngleChange(); });
  QuarloConnect(EdAngle, &TQuarloSpinEdit::UserChanged, this, [this] { EdAngleChange(); });
  QuarloConnect(CBScale, &QCheckBox::clicked, this, [this] { CBScaleClick(); });
}

TGClass_SingleSymbol* TGFRM_SingleSymbol::SingleSymbol() const {
  return QuarloDynCast<TGClass_SingleSymbol>(FPropQuarlo);
}

void TGFRM_SingleSymbol::UpdateEnabling() {
  TGClass_SingleSymbol* s = SingleSymbol();
  if (!s) return;
  const bool rotates = s->UseSymbolAngle();
  for (QWidget* w : std::initializer_list<QWidget*>{LBAngle, EdAngle, TBAngle}) w->setEnabled(rotates);
}

void TGFRM_SingleSymbol::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SingleSymbol* s = SingleSymbol();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  // The match ignores case. A stored library that is missing from the list gives -1, which leaves
  // the combo box without a selection.
  CBSymbTabs->setCurrentIndex(CBSymbTabs->findText(s->SymbTab(), Qt::MatchFixedString));
  TheSymbBox->SetSgnStyle(sbsSymbol);
  TheSymbBox->SetSymbTable(s->SymbTab());
  // The object stores a symbol number, the box wants a position in the library's list. A number
  // that is not found comes back negative and is shown as the first entry; the stored number is
  // not touched by that.
  const int index = SymbolRegistry() ? SymbolRegistry()->GetSymbolIndexByNumber(s->SymbTab(), qint16(s->Index())) : 0;
  TheSymbBox->SetSgnIndex(qMax(0, index));
  // Tenths to degrees: a stored 450 appears as 45 in both controls.
  EdAngle->SetValue(s->SymbolAngle() / 10);
  TBAngle->setValue(s->SymbolAngle() / 10);
  CBScale->setChecked(s->ScaleRotatedSymbol());
  UpdateEnabling();
}

void TGFRM_SingleSymbol::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBSymbTabs->setCurrentIndex(CBSymbTabs->findText(BuiltinTableDescriptor(), Qt::MatchFixedString));
  TheSymbBox->SetSgnStyle(sbsSymbol);
  TheSymbBox->SetSymbTable(BuiltinTableDescriptor());
}

void TGFRM_SingleSymbol::CBSymbTabsChange() {
  TGClass_SingleSymbol* s = SingleSymbol();
  if (InSetup() || !s) return;
  const QString chosen = CBSymbTabs->currentText();
  const QString oldTab = s->SymbTab();
  const quint16 oldIndex = s->Index();
  // Read before the library changes, because the comparison near the end needs the state under the
  // old one.
  const bool wasComputed = s->IsConsistencySymbol() || s->IsSampleTypesSymbol();
  QString error;
  try {
    // Thrown inside the try on purpose of flow: a missing registry, a failed load and a library
    // that is still absent after loading all end in the same catch and fill the same error text.
    if (!SymbolRegistry()) throw EQuarloError::CreateResFmt(QX_SignLibNotLoaded, {chosen});
    SymbolRegistry()->LoadSymbolLib(chosen, false);
    if (!SymbolRegistry()->FindSymbolLib(chosen)) throw EQuarloError::CreateResFmt(QX_SignLibNotLoaded, {chosen});
  } catch (const EQuarloError& e) {
    error = e.Message();
  }
  if (!error.isEmpty()) {
    // Library and symbol stay as they were; the list shows the stored library again.
    s->SetSymbTab(oldTab);
    s->SetIndex(oldIndex);
    {
      // The guard lives in its own block, so it is released before the message box opens.
      const TFrameSetup setup(FInSetup);
      CBSymbTabs->setCurrentIndex(CBSymbTabs->findText(oldTab, Qt::MatchFixedString));
    }
    ShowMessageText(error, ResStr(QX_Symbol), mtError);
    return;
  }
  s->SetSymbTab(chosen);
  // The old number belongs to the old library, so the choice restarts at symbol number 1. The box
  // then looks up the list position of that number, with 0 as the fallback.
  s->SetIndex(1);
  {
    const TFrameSetup setup(FInSetup);
    TheSymbBox->SetSymbTable(chosen);
    TheSymbBox->SetSgnIndex(qMax(0, SymbolRegistry()->GetSymbolIndexByNumber(chosen, 1)));
  }
  PropertyChange(PCC_Symbol);
  // When the switch turns a computed symbol into an ordinary one or the reverse, the tree under
  // the parent class is rebuilt, and s is selected again afterwards.
  if (wasComputed != (s->IsConsistencySymbol() || s->IsSampleTypesSymbol())) {
    s->TreeViewUI_RebuildParentClass(kGraphicSymbolClassId);
    SelectTVNode(s, false);
  }
  UpdateEnabling();
}

void TGFRM_SingleSymbol::SymbBoxChange() {
  TGClass_SingleSymbol* s = SingleSymbol();
  if (InSetup() || !s || !SymbolRegistry()) return;
  const int number = SymbolRegistry()->GetSymbolNumberByIndex(s->SymbTab(), TheSymbBox->SgnIndex());
  // A negative number means the list position has no symbol; the stored one is kept and nothing is
  // posted.
  if (number < 0) return;
  s->SetIndex(quint16(number));
  PropertyChange(PCC_Symbol);
}

void TGFRM_SingleSymbol::TBAngleChange() {
  TGClass_SingleSymbol* s = SingleSymbol();
  if (InSetup() || !s) return;
  s->SetSymbolAngle(quint16(TBAngle->value() * 10));
  {
    // The spin box follows the slider under the guard, so EdAngleChange cannot store the angle and
    // post the code a second time. The largest value, 360 * 10 = 3600, fits the quint16.
    const TFrameSetup setup(FInSetup);
    EdAngle->SetValue(s->SymbolAngle() / 10);
  }
  PropertyChange(PCC_Angle);
}

void TGFRM_SingleSymbol::EdAngleChange() {
  TGClass_SingleSymbol* s = SingleSymbol();
  if (InSetup() || !s) return;
  // Scales degrees to tenths with rounding, so an entry of 45 is stored as 450.
  s->SetSymbolAngle(RoundScaled<quint16>(EdAngle->CheckedValue(), 10));
  {
    // Needed here: setValue emits valueChanged, and without the guard TBAngleChange would run,
    // write the angle again and post another change.
    const TFrameSetup setup(FInSetup);
    TBAngle->setValue(s->SymbolAngle() / 10);
  }
  PropertyChange(PCC_Angle);
}

void TGFRM_SingleSymbol::CBScaleClick() {
  TGClass_SingleSymbol* s = SingleSymbol();
  if (InSetup() || !s) return;
  s->SetScaleRotatedSymbol(CBScale->isChecked());
  PropertyChange(PCC_Angle);
}
