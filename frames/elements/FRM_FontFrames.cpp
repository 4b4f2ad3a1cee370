/*
 * Edits one font object through several small frames: name, size and style with a preview,
 * alignment and angle, opaque background, and a separate special alignment. Each SetupEdits copies
 * the font into the controls under a TFrameSetup guard; each user change goes through a handler
 * that stores one setting and reports it with PropertyChange. Handlers do nothing while InSetup()
 * holds or when Font() is null. The composite frames stack the basic block on one option block and
 * hand both the same font, so the two parts share their state through that object and not through
 * each other.
 */
#include "frames/elements/FRM_FontFrames.h"

#include <QFont>
#include <algorithm>

#include "base/Quarlo.ScaledRound.h"
#include "graphics/primitives/TG_Fonts.h"
#include "gui/graphics/TG_GDIComboBox.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_CharSet = 2195, QX_Size = 3045, QX_Bold = 3046, QX_Italic = 3047, QX_Underline = 3048,
                  QX_StrikeOut = 3049, QX_Alignment = 1168, QX_Left = 1017, QX_Centre = 1018, QX_Right = 1019,
                  QX_Top = 1020, QX_Bottom = 1021, QX_Angle = 1202, QX_Opaque = 1012, QX_TextAlignment = 1818;
// Every handler reports one of these two codes after storing. Name, size, bold, italic, text
// alignment and angle send PCC_FontLayout; colour, character set, underline, strikeout, opaque,
// background colour and the special alignment send PCC_FontLook.
constexpr quint16 PCC_FontLook = 201, PCC_FontLayout = 202;
constexpr int W = 360, Margin = 8;

TQuarloGDIComboBox* ColorCombo(QWidget* Parent, const QString& Name, int X, int Y, int Width) {
  auto* c = FrameControl<TQuarloGDIComboBox>(Parent, Name, X, Y, Width, 24);
  c->SetGDIStyle(sbsColor);
  c->SetCustomColorStyle(true);
  return c;
}

TQuarloRadioButton* Radio(QWidget* Parent, const QString& Name, quint16 Msg, int X, int Y) {
  auto* r = FrameControl<TQuarloRadioButton>(Parent, Name, X, Y, 96, 20);
  r->setText(ResStr(Msg));
  return r;
}

// The row of the horizontal alignment (left, centre, right) at the top of an alignment box.
TQuarloPanel* HorizontalAlignRow(QWidget* Box, TQuarloRadioButton*& Left, TQuarloRadioButton*& Centre,
                                 TQuarloRadioButton*& Right) {
  // The row is a panel of its own because Qt makes radio buttons exclusive among siblings of one
  // parent. With the vertical buttons in the same parent, choosing "top" would clear "left".
  auto* row = FrameControl<TQuarloPanel>(Box, QStringLiteral("PNH"), 6, 18, 310, 24);
  Left = Radio(row, QStringLiteral("RB1"), QX_Left, 4, 2);
  Centre = Radio(row, QStringLiteral("RB2"), QX_Centre, 104, 2);
  Right = Radio(row, QStringLiteral("RB3"), QX_Right, 204, 2);
  return row;
}

// Whole degrees from 0 to 359 in steps of 5; three characters are enough for the largest value.
// StoreAngle turns the entry into tenths.
TQuarloSpinEdit* AngleEdit(QWidget* Parent, int X, int Y) {
  auto* e = FrameControl<TQuarloSpinEdit>(Parent, QStringLiteral("EdAngle"), X, Y, 64, 22);
  e->SetMinValue(0);
  e->SetMaxValue(359);
  e->SetIncrement(5);
  e->setMaxLength(3);
  return e;
}

// The TextAlign flags of a horizontal choice: left 0, centre 6, right 2.
quint16 HorFlags(bool Centre, bool Right) { return Centre ? 6 : Right ? 2 : 0; }

// Checks exactly one button. Centre is the fallback: it is taken whenever the font reports neither
// left nor right.
void CheckHorizontal(TGClass_Font* F, TQuarloRadioButton* Left, TQuarloRadioButton* Centre,
                     TQuarloRadioButton* Right) {
  (F->TextAlignLeft() ? Left : F->TextAlignRight() ? Right : Centre)->setChecked(true);
}
}  // namespace

// Null when no property is set or when it is not a font, which is why the callers test the result
// before using it.
TGClass_Font* TFontFrameBase::Font() const { return QuarloDynCast<TGClass_Font>(FPropQuarlo); }

void TFontFrameBase::StoreOpaque(TQuarloCheckBox* Box) {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // The box means "opaque" while the font stores "transparent", so the value is inverted here and
  // again in ShowOpaque.
  f->SetTransparent(!Box->isChecked());
  PropertyChange(PCC_FontLook);
}

void TFontFrameBase::StoreBackColor(TQuarloGDIComboBox* Box) {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  f->SetBackColor(Box->GDIColor());
  PropertyChange(PCC_FontLook);
}

void TFontFrameBase::StoreAngle(TQuarloSpinEdit* Edit) {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // The font keeps its angle in tenths of a degree: an entry of 45 is stored as 450, and the
  // largest entry, 359, as 3590, well within quint16. The SetupEdits methods divide by 10 to show
  // it.
  f->SetFontAngle(RoundScaled<quint16>(Edit->CheckedValue(), 10));
  PropertyChange(PCC_FontLayout);
}

// Shared by the extended and the opaque frame. It takes its own guard because
// TGFRM_FontOpaque::SetupEdits calls it without one; in TGFRM_FontExtended::SetupEdits the guard
// is nested inside the caller's.
void TFontFrameBase::ShowOpaque(TQuarloCheckBox* Box, TQuarloGDIComboBox* Color) {
  TGClass_Font* f = Font();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  Box->setChecked(!f->Transparent());
  Color->SetGDIColor(f->BackColor());
}

// --- the basic block --------------------------------------------------------------------------

TGFRM_FontBasic::TGFRM_FontBasic(QWidget* AOwner) : TFontFrameBase(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  CBFontName = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("CBFontName"), Margin, 4, 200, 24);
  CBFontName->SetGDIStyle(sbsFont);
  CBFontColor = ColorCombo(FramePanel, QStringLiteral("CBFontColor"), 216, 4, W - 216 - Margin);
  LBChar = FrameLabel(FramePanel, QStringLiteral("LBChar"), ResStrColon(QX_CharSet), Margin, 38);
  CBFontCharSet = FrameControl<TQuarloGDIComboBox>(FramePanel, QStringLiteral("CBFontCharSet"), 110, 34, 160, 24);
  CBFontCharSet->SetGDIStyle(sbsCharSet);
  LBSize = FrameLabel(FramePanel, QStringLiteral("LBSize"), ResStrColon(QX_Size), Margin, 68);
  EdSize = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EdSize"), 110, 64, 60, 22);
  EdSize->SetMinValue(1);
  EdSize->SetMaxValue(1000);
  EdSize->setMaxLength(4);
  BBold = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("BBold"), Margin, 96, 80, 20);
  BBold->setText(ResStr(QX_Bold));
  BItalic = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("BItalic"), Margin + 84, 96, 80, 20);
  BItalic->setText(ResStr(QX_Italic));
  BUnderline = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("BUnderline"), Margin, 120, 84, 20);
  BUnderline->setText(ResStr(QX_Underline));
  BStrikeOut = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("BStrikeOut"), Margin + 84, 120, 84, 20);
  BStrikeOut->setText(ResStr(QX_StrikeOut));
  // Two columns of style boxes as wide as their texts need, the preview right of them.
  const int first = std::max({80, BBold->sizeHint().width(), BUnderline->sizeHint().width()});
  const int second = std::max({84, BItalic->sizeHint().width(), BStrikeOut->sizeHint().width()});
  BBold->resize(first, 20);
  BUnderline->resize(first, 20);
  BItalic->setGeometry(Margin + first + 4, 96, second, 20);
  BStrikeOut->setGeometry(Margin + first + 4, 120, second, 20);
  // The preview starts at 190 or further right if the style columns need the room, and takes the
  // rest of the width. With columns of 80 and 84, BStrikeOut sits at 92 and ends with its gap at
  // 182, so the preview stays at 190 and is 162 wide. With 100 and 110 it starts at 112 + 110 + 6
  // = 228 and is 124 wide.
  const int preview = std::max(190, BStrikeOut->x() + second + 6);
  PVFrame = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PVFrame"), preview, 64, W - preview - Margin, 80);
  PVFrame->SetPanelStyle(qps_Lowered);
  PVPanel = FrameControl<TQuarloLabel>(PVFrame, QStringLiteral("PVPanel"), 2, 2, PVFrame->width() - 4, 76);
  PVPanel->setAlignment(Qt::AlignCenter);
  PVPanel->setText(QStringLiteral("AaBbCc"));
  AdjustToFramePanel();
  QuarloConnect(CBFontName, &TQuarloGDIComboBox::UserChanged, this, [this] { CBFontNameChange(); });
  QuarloConnect(CBFontColor, &TQuarloGDIComboBox::UserChanged, this, [this] { CBFontColorChange(); });
  QuarloConnect(CBFontCharSet, &TQuarloGDIComboBox::UserChanged, this, [this] { CBFontCharSetChange(); });
  QuarloConnect(EdSize, &TQuarloSpinEdit::UserChanged, this, [this] { EdSizeChange(); });
  // The number selects the property in StyleClick and must match its switch; the second argument
  // is the change code sent afterwards.
  QuarloConnect(BBold, &QCheckBox::clicked, this, [this] { StyleClick(3, PCC_FontLayout); });
  QuarloConnect(BItalic, &QCheckBox::clicked, this, [this] { StyleClick(4, PCC_FontLayout); });
  QuarloConnect(BUnderline, &QCheckBox::clicked, this, [this] { StyleClick(5, PCC_FontLook); });
  QuarloConnect(BStrikeOut, &QCheckBox::clicked, this, [this] { StyleClick(6, PCC_FontLook); });
}

// Builds the sample from the controls and not from the font object, so it also works in
// SetHelpCtrlClassMode, where no font need be set. Handlers must call it after the control holds
// its new value.
void TGFRM_FontBasic::UpdatePreview() {
  QFont f(CBFontName->GDIFontName());
  // An empty size counts as 8, the same value EdSizeChange stores. The lower bound of 1 is needed
  // because QFont accepts only point sizes above zero.
  f.setPointSize(qMax(1, EdSize->IsEmpty() ? 8 : EdSize->IntValue()));
  f.setBold(BBold->isChecked());
  f.setItalic(BItalic->isChecked());
  f.setUnderline(BUnderline->isChecked());
  f.setStrikeOut(BStrikeOut->isChecked());
  PVPanel->setFont(f);
  // The colour holds red in its lowest byte, then green, then blue: 0x0000FF gives rgb(255, 0, 0),
  // and 0xFF0000 gives rgb(0, 0, 255).
  const TColorRef c = CBFontColor->GDIColor();
  PVPanel->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF));
}

// Uses Font() without a test, so callers must have checked it for null and hold the setup guard.
// The font name is passed on first, then the stored character set is selected.
void TGFRM_FontBasic::ShowCharSets() {
  TGClass_Font* f = Font();
  CBFontCharSet->SetCharSetFontName(f->FontName());
  CBFontCharSet->SetCharSet(f->FontCharSet());
}

void TGFRM_FontBasic::SetupEdits() {
  TFontFrameBase::SetupEdits();
  TGClass_Font* f = Font();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  CBFontName->SetGDIFontName(f->FontName());
  ShowCharSets();
  EdSize->SetValue(f->FontSize());
  CBFontColor->SetGDIColor(f->FontColor());
  BBold->setChecked(f->FontBold());
  BItalic->setChecked(f->FontItalic());
  BUnderline->setChecked(f->FontUnderline());
  BStrikeOut->setChecked(f->FontStrikeOut());
  // Has to come last, since the preview reads the controls filled above.
  UpdatePreview();
}

// Fills in fixed sample values, Arial 10 in black, whatever the argument is. The guard keeps the
// handlers from writing them into a font that may be set.
void TGFRM_FontBasic::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TFontFrameBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBFontName->SetGDIFontName(QStringLiteral("Arial"));
  CBFontColor->SetGDIColor(0);
  EdSize->SetValue(10);
  UpdatePreview();
}

void TGFRM_FontBasic::CBFontNameChange() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  f->SetFontName(CBFontName->GDIFontName());
  // Runs once the new name is stored, so that the character set is checked against the new font.
  // The combo is then filled again from the font, because both the name it works with and the
  // stored set may differ from before.
  f->CheckFontCharSet();
  {
    // The inner block ends the guard before PropertyChange is called; it covers only the refilling
    // of the character set box.
    const TFrameSetup setup(FInSetup);
    ShowCharSets();
  }
  UpdatePreview();
  PropertyChange(PCC_FontLayout);
}

void TGFRM_FontBasic::CBFontColorChange() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  f->SetFontColor(CBFontColor->GDIColor());
  UpdatePreview();
  PropertyChange(PCC_FontLook);
}

void TGFRM_FontBasic::CBFontCharSetChange() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // No preview update follows, as the sample does not use the character set.
  f->SetFontCharSet(CBFontCharSet->CharSet());
  PropertyChange(PCC_FontLook);
}

void TGFRM_FontBasic::EdSizeChange() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // Clearing the box does not leave the old size in place but stores 8. Otherwise the factor of 1
  // only rounds the checked entry to a whole quint16, so 12 is stored as 12.
  f->SetFontSize(EdSize->IsEmpty() ? 8 : RoundScaled<quint16>(EdSize->CheckedValue(), 1));
  UpdatePreview();
  PropertyChange(PCC_FontLayout);
}

void TGFRM_FontBasic::StyleClick(int Property, quint16 Code) {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // Only the clicked property is written, leaving the other three styles as they are. Any number
  // other than 3, 4 or 5 ends in strikeout, so a new style needs its own case.
  switch (Property) {
    case 3: f->SetFontBold(BBold->isChecked()); break;
    case 4: f->SetFontItalic(BItalic->isChecked()); break;
    case 5: f->SetFontUnderline(BUnderline->isChecked()); break;
    default: f->SetFontStrikeOut(BStrikeOut->isChecked()); break;
  }
  UpdatePreview();
  PropertyChange(Code);
}

// --- the extended block -----------------------------------------------------------------------

TGFRM_FontExtended::TGFRM_FontExtended(QWidget* AOwner) : TFontFrameBase(AOwner) {
  FramePanel = MakeFramePanel(W, 130);
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 2, W - 2 * Margin, 92);
  GBAlign->setTitle(ResStr(QX_Alignment));
  PNH = HorizontalAlignRow(GBAlign, RB1, RB2, RB3);
  // A second panel, so that top and bottom form an exclusive group apart from the horizontal row.
  PNV = FrameControl<TQuarloPanel>(GBAlign, QStringLiteral("PNV"), 6, 42, 310, 24);
  RB4 = Radio(PNV, QStringLiteral("RB4"), QX_Top, 4, 2);
  RB5 = Radio(PNV, QStringLiteral("RB5"), QX_Bottom, 104, 2);
  LBAngle = FrameLabel(GBAlign, QStringLiteral("LBAngle"), ResStrColon(QX_Angle), 10, 70);
  EdAngle = AngleEdit(GBAlign, 110, 66);
  CBOpaque = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBOpaque"), Margin, 102, 120, 20);
  CBOpaque->setText(ResStr(QX_Opaque));
  CBBackColor = ColorCombo(FramePanel, QStringLiteral("CBBackColor"), 140, 100, W - 140 - Margin);
  AdjustToFramePanel();
  // One handler serves all five buttons, because the horizontal and the vertical choice are stored
  // together as a single value.
  for (TQuarloRadioButton* rb : {RB1, RB2, RB3, RB4, RB5})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { AlignClick(); });
  QuarloConnect(EdAngle, &TQuarloSpinEdit::UserChanged, this, [this] { EdAngleChange(); });
  QuarloConnect(CBOpaque, &QCheckBox::clicked, this, [this] { CBOpaqueClick(); });
  QuarloConnect(CBBackColor, &TQuarloGDIComboBox::UserChanged, this, [this] { CBBackColorChange(); });
}

void TGFRM_FontExtended::SetupEdits() {
  TFontFrameBase::SetupEdits();
  TGClass_Font* f = Font();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  // One button in each row ends up checked. In the vertical row everything that is not top shows
  // as bottom.
  CheckHorizontal(f, RB1, RB2, RB3);
  (f->TextAlignTop() ? RB4 : RB5)->setChecked(true);
  // From tenths back to degrees: a stored 450 shows as 45.
  EdAngle->SetValue(f->FontAngle() / 10);
  ShowOpaque(CBOpaque, CBBackColor);
}

// Shows left and top as the sample state; the angle and the background controls keep what they
// hold.
void TGFRM_FontExtended::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TFontFrameBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RB1->setChecked(true);
  RB4->setChecked(true);
}

void TGFRM_FontExtended::AlignClick() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // Adds the vertical flag, 0 for top and 8 for bottom, to the horizontal one: left and top give
  // 0, right and bottom 2 + 8 = 10, centre and bottom 6 + 8 = 14. The sum replaces the whole
  // stored value, so both rows must be in their current state when this runs.
  f->SetTextAlign(quint16(HorFlags(RB2->isChecked(), RB3->isChecked()) + (RB4->isChecked() ? 0 : 8)));
  PropertyChange(PCC_FontLayout);
}

void TGFRM_FontExtended::EdAngleChange() { StoreAngle(EdAngle); }

void TGFRM_FontExtended::CBOpaqueClick() { StoreOpaque(CBOpaque); }

void TGFRM_FontExtended::CBBackColorChange() { StoreBackColor(CBBackColor); }

// --- the opaque background --------------------------------------------------------------------

TGFRM_FontOpaque::TGFRM_FontOpaque(QWidget* AOwner) : TFontFrameBase(AOwner) {
  FramePanel = MakeFramePanel(W, 32);
  CBOpaque = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBOpaque"), Margin, 6, 120, 20);
  CBOpaque->setText(ResStr(QX_Opaque));
  CBBackColor = ColorCombo(FramePanel, QStringLiteral("CBBackColor"), 140, 4, W - 140 - Margin);
  AdjustToFramePanel();
  QuarloConnect(CBOpaque, &QCheckBox::clicked, this, [this] { CBOpaqueClick(); });
  QuarloConnect(CBBackColor, &TQuarloGDIComboBox::UserChanged, this, [this] { CBBackColorChange(); });
}

void TGFRM_FontOpaque::SetupEdits() {
  TFontFrameBase::SetupEdits();
  // Needs no null test here, since ShowOpaque makes it and sets the guard itself.
  ShowOpaque(CBOpaque, CBBackColor);
}

void TGFRM_FontOpaque::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TFontFrameBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // White, with all three colour bytes full; the guard keeps it out of the font.
  CBBackColor->SetGDIColor(0xFFFFFF);
}

void TGFRM_FontOpaque::CBOpaqueClick() { StoreOpaque(CBOpaque); }

void TGFRM_FontOpaque::CBBackColorChange() { StoreBackColor(CBBackColor); }

// --- the angle with the horizontal alignment --------------------------------------------------

TGFRM_FontAngleHorAlign::TGFRM_FontAngleHorAlign(QWidget* AOwner) : TFontFrameBase(AOwner) {
  FramePanel = MakeFramePanel(W, 80);
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 2, W - 2 * Margin, 74);
  GBAlign->setTitle(ResStr(QX_Alignment));
  PNH = HorizontalAlignRow(GBAlign, RB1, RB2, RB3);
  LBAngle = FrameLabel(GBAlign, QStringLiteral("LBAngle"), ResStrColon(QX_Angle), 10, 50);
  EdAngle = AngleEdit(GBAlign, 110, 46);
  AdjustToFramePanel();
  // Only a horizontal choice is offered in this frame; the vertical part of the alignment is kept
  // by RBAlignClick.
  for (TQuarloRadioButton* rb : {RB1, RB2, RB3})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBAlignClick(); });
  QuarloConnect(EdAngle, &TQuarloSpinEdit::UserChanged, this, [this] { EdAngleChange(); });
}

void TGFRM_FontAngleHorAlign::SetupEdits() {
  TFontFrameBase::SetupEdits();
  TGClass_Font* f = Font();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  CheckHorizontal(f, RB1, RB2, RB3);
  EdAngle->SetValue(f->FontAngle() / 10);
}

void TGFRM_FontAngleHorAlign::RBAlignClick() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // SetTextAlign takes the whole value, so the bottom flag is read from the font and put back. On
  // a bottom-aligned font, choosing centre stores 8 + 6 = 14; without this step the text would
  // jump to the top.
  f->SetTextAlign(quint16((f->TextAlignBottom() ? 8 : 0) + HorFlags(RB2->isChecked(), RB3->isChecked())));
  PropertyChange(PCC_FontLayout);
}

void TGFRM_FontAngleHorAlign::EdAngleChange() { StoreAngle(EdAngle); }

// --- the special alignment --------------------------------------------------------------------

TGFRM_FontSpecialAlign::TGFRM_FontSpecialAlign(QWidget* AOwner) : TFontFrameBase(AOwner) {
  FramePanel = MakeFramePanel(W, 76);
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 2, W - 2 * Margin, 70);
  GBAlign->setTitle(ResStr(QX_TextAlignment));
  PNH = HorizontalAlignRow(GBAlign, RB1, RB2, RB3);
  PNV = FrameControl<TQuarloPanel>(GBAlign, QStringLiteral("PNV"), 6, 42, 310, 24);
  RB4 = Radio(PNV, QStringLiteral("RB4"), QX_Top, 4, 2);
  RB5 = Radio(PNV, QStringLiteral("RB5"), QX_Centre, 104, 2);
  RB6 = Radio(PNV, QStringLiteral("RB6"), QX_Bottom, 204, 2);
  AdjustToFramePanel();
  // The two rows have separate handlers because the special alignment is stored as two independent
  // values, unlike the combined flags of the extended block.
  for (TQuarloRadioButton* rb : {RB1, RB2, RB3})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBHorAlignClick(); });
  for (TQuarloRadioButton* rb : {RB4, RB5, RB6})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBVerAlignClick(); });
}

void TGFRM_FontSpecialAlign::SetupEdits() {
  TFontFrameBase::SetupEdits();
  TGClass_Font* f = Font();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  TQuarloRadioButton* const hor[3] = {RB1, RB2, RB3};
  TQuarloRadioButton* const ver[3] = {RB4, RB5, RB6};
  for (TQuarloRadioButton* const* group : {hor, ver}) {
    // An exclusive group does not let its checked button be cleared, so exclusivity is switched
    // off for the whole row, the row cleared, and exclusivity restored. Without this the choice of
    // the font shown before would stay visible when the new one has none.
    for (int i = 0; i < 3; ++i) group[i]->setAutoExclusive(false);
    for (int i = 0; i < 3; ++i) group[i]->setChecked(false);
    for (int i = 0; i < 3; ++i) group[i]->setAutoExclusive(true);
  }
  // The stored number is the index into the row: 0 left, 1 centre, 2 right, and below 0 top, 1
  // centre, 2 bottom. A value of 3 or more selects nothing and leaves the row blank; the test also
  // keeps the index inside the array.
  if (f->SpecialHorAlign() < 3) hor[f->SpecialHorAlign()]->setChecked(true);
  if (f->SpecialVerAlign() < 3) ver[f->SpecialVerAlign()]->setChecked(true);
}

void TGFRM_FontSpecialAlign::RBHorAlignClick() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // The reverse of the index used in SetupEdits: a click on the centre button stores 1. The last
  // value, 2, stands for the remaining button and needs no test.
  f->SetSpecialHorAlign(RB1->isChecked() ? 0 : RB2->isChecked() ? 1 : 2);
  PropertyChange(PCC_FontLook);
}

void TGFRM_FontSpecialAlign::RBVerAlignClick() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  f->SetSpecialVerAlign(RB4->isChecked() ? 0 : RB5->isChecked() ? 1 : 2);
  PropertyChange(PCC_FontLook);
}

// --- the composites ---------------------------------------------------------------------------

TFontCompositeFrame::TFontCompositeFrame(QWidget* AOwner, TQ3PropertyFrameClass OptionClass,
                                         const QString& OptionName)
    : TFontFrameBase(AOwner) {
  // The height of 300 is provisional; it is replaced below once both sub-frames exist.
  FramePanel = MakeFramePanel(W, 300);
  BasicFrame = CreateSubFrame<TGFRM_FontBasic>(FramePanel, QStringLiteral("SubFrameBasic"), 0, 0);
  // Starts where the basic block ends, so the basic frame has to be created first. The class
  // passed in decides which option block appears.
  OptionFrame = CreateSubFrame(OptionClass, FramePanel, OptionName, 0, BasicFrame->BottomEnd());
  // The final height must be set before AdjustToFramePanel(), which fits the frame to the panel.
  FramePanel->resize(FramePanel->width(), OptionFrame->BottomEnd());
  AdjustToFramePanel();
}

void TFontCompositeFrame::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TFontFrameBase::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Both sub-frames get the same font and the same handler as the composite. Each finds the font
  // through its own property pointer, so a part left out here would show and store nothing.
  BasicFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
  OptionFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TFontCompositeFrame::SetupEdits() {
  TFontFrameBase::SetupEdits();
  // Passed on by hand to both parts; each one fills its controls under its own guard.
  BasicFrame->SetupEdits();
  OptionFrame->SetupEdits();
}

TGFRM_Font::TGFRM_Font(QWidget* AOwner)
    : TFontCompositeFrame(AOwner, FrameClassOf<TGFRM_FontExtended>(), QStringLiteral("SubFrameExtended")) {}
// The static cast relies on the constructor above, which passes FrameClassOf the same type. If one
// is changed, the other must follow, as a mismatch is not detected at run time. The same holds for
// the three composites below.
TGFRM_FontExtended* TGFRM_Font::ExtendedFrame() const { return static_cast<TGFRM_FontExtended*>(OptionFrame); }

TGFRM_FontBasicOpaque::TGFRM_FontBasicOpaque(QWidget* AOwner)
    : TFontCompositeFrame(AOwner, FrameClassOf<TGFRM_FontOpaque>(), QStringLiteral("SubFrameOpaque")) {}
TGFRM_FontOpaque* TGFRM_FontBasicOpaque::OpaqueFrame() const { return static_cast<TGFRM_FontOpaque*>(OptionFrame); }

TGFRM_FontBasicAngleHorAlign::TGFRM_FontBasicAngleHorAlign(QWidget* AOwner)
    : TFontCompositeFrame(AOwner, FrameClassOf<TGFRM_FontAngleHorAlign>(), QStringLiteral("SubFrameAngle")) {}
TGFRM_FontAngleHorAlign* TGFRM_FontBasicAngleHorAlign::AngleFrame() const {
  return static_cast<TGFRM_FontAngleHorAlign*>(OptionFrame);
}

TGFRM_FontBasicSpecialAlign::TGFRM_FontBasicSpecialAlign(QWidget* AOwner)
    : TFontCompositeFrame(AOwner, FrameClassOf<TGFRM_FontSpecialAlign>(), QStringLiteral("SubFrameAlign")) {}
TGFRM_FontSpecialAlign* TGFRM_FontBasicSpecialAlign::AlignFrame() const {
  return static_cast<TGFRM_FontSpecialAlign*>(OptionFrame);
}
