/*
 * Builds two property frames for a chart's labels: whether they are drawn, their font, and further
 * font settings that depend on the option. The outer frame hands the option's font to its
 * sub-frames, and the option itself decides which of the optional ones show.
 * SetPropertyClassObject binds the objects and settles the layout, SetupEdits copies the stored
 * values into the controls, and the click handlers write back and report through PropertyChange.
 * Loading runs under a guard on FInSetup, and the handlers leave early while InSetup() holds.
 */
#include "frames/elements/FRM_TextDrawOptionFrames.h"

#include <QButtonGroup>

#include "graphics/charts/TG_QXChartConfigs.h"
#include "graphics/primitives/TG_Fonts.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_TextAlignment = 1818, QX_Top = 1020, QX_Centre = 1018, QX_Bottom = 1021,
                  QX_DrawTextLabels = 1276, QX_Font = 1022;
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202;
constexpr int W = 360, Margin = 8;

TQuarloRadioButton* VertRadio(QWidget* Parent, const QString& Name, quint16 Msg, int X) {
  auto* rb = FrameControl<TQuarloRadioButton>(Parent, Name, X, 2, 96, 20);
  rb->setText(ResStr(Msg));
  return rb;
}
}  // namespace

// --- the vertical alignment -------------------------------------------------------------------

TGFRM_FontVertAlign::TGFRM_FontVertAlign(QWidget* AOwner) : TFontFrameBase(AOwner) {
  FramePanel = MakeFramePanel(W, 54);
  GBAlign = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAlign"), Margin, 2, W - 2 * Margin, 48);
  GBAlign->setTitle(ResStr(QX_TextAlignment));
  // The three buttons share PNV as parent, and Qt makes radio buttons with one parent exclusive,
  // so no button group is needed.
  PNV = FrameControl<TQuarloPanel>(GBAlign, QStringLiteral("PNV"), 6, 20, W - 2 * Margin - 12, 24);
  RB4 = VertRadio(PNV, QStringLiteral("RB4"), QX_Top, 4);
  RB5 = VertRadio(PNV, QStringLiteral("RB5"), QX_Centre, 104);
  RB6 = VertRadio(PNV, QStringLiteral("RB6"), QX_Bottom, 204);
  for (TQuarloRadioButton* rb : {RB4, RB5, RB6})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBVerAlignClick(); });
  AdjustToFramePanel();
}

void TGFRM_FontVertAlign::SetupEdits() {
  TFontFrameBase::SetupEdits();
  TGClass_Font* f = Font();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  TQuarloRadioButton* const ver[3] = {RB4, RB5, RB6};
  // The stored value is the index into the array: 1 checks RB5. A value of 3 or more has no
  // button, and the test keeps it from reading past the end.
  if (f->SpecialVerAlign() < 3) ver[f->SpecialVerAlign()]->setChecked(true);
}

void TGFRM_FontVertAlign::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TFontFrameBase::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RB4->setChecked(true);
}

void TGFRM_FontVertAlign::RBVerAlignClick() {
  TGClass_Font* f = Font();
  if (InSetup() || !f) return;
  // Inverse of the lookup in SetupEdits: RB4 gives 0, RB5 gives 1, and RB6 is the remaining case,
  // 2.
  f->SetSpecialVerAlign(RB4->isChecked() ? 0 : RB5->isChecked() ? 1 : 2);
  PropertyChange(PCC_Redraw);
}

// --- the label option -------------------------------------------------------------------------

TGFRM_TextDrawOption::TGFRM_TextDrawOption(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 300);
  CBDoDraw = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDoDraw"), Margin, 4, W - 2 * Margin, 20);
  CBDoDraw->setText(ResStr(QX_DrawTextLabels));
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 30, W - 2 * Margin, 2);
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 38);
  FontFrame = CreateSubFrame<TGFRM_FontBasic>(FramePanel, QStringLiteral("SubFrameFont"), 0,
                                              LBFont->y() + LBFont->height() + 2);
  AlignFrame = CreateSubFrame<TGFRM_FontVertAlign>(FramePanel, QStringLiteral("SubFrameAlign"), 0, FontFrame->BottomEnd());
  // Starts at the same height as AlignFrame, right under the font frame; OpaqueFrame then stacks
  // below this one.
  AngleFrame =
      CreateSubFrame<TGFRM_FontAngleHorAlign>(FramePanel, QStringLiteral("SubFrameAngle"), 0, FontFrame->BottomEnd());
  OpaqueFrame =
      CreateSubFrame<TGFRM_FontOpaque>(FramePanel, QStringLiteral("SubFrameOpaque"), 0, AngleFrame->BottomEnd());
  // Until an object is bound only the font frame shows, so the panel shrinks from 300 to that
  // frame's bottom.
  for (QWidget* w : std::initializer_list<QWidget*>{AlignFrame, AngleFrame, OpaqueFrame}) w->hide();
  FramePanel->resize(FramePanel->width(), FontFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(CBDoDraw, &QCheckBox::clicked, this, [this] { CBDoDrawClick(); });
}

TGClass_TextDrawOption* TGFRM_TextDrawOption::Option() const {
  return QuarloDynCast<TGClass_TextDrawOption>(FPropQuarlo);
}

// False without an option, so an unbound frame hides the optional sub-frames instead of calling
// through null.
bool TGFRM_TextDrawOption::VertAlignApplies() const { return Option() && Option()->ShowVertAlignFrame(); }
bool TGFRM_TextDrawOption::CircleSettingsApply() const { return Option() && Option()->ShowHorAlignOpaqueFrame(); }

void TGFRM_TextDrawOption::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  // The base call comes first because Option(), used right below, reads FPropQuarlo, which this
  // class does not set itself.
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_Font* font = Option() ? Option()->Font() : nullptr;
  FontFrame->SetPropertyClassObject(font, AParentFrameHandler);
  int bottom = FontFrame->BottomEnd();
  const bool vert = VertAlignApplies(), circle = CircleSettingsApply();
  // A sub-frame that does not apply gets null instead of the font. The value of bottom moves down
  // only for frames that show; with neither kind it stays at the end of the font frame.
  AlignFrame->SetPropertyClassObject(vert ? font : nullptr, AParentFrameHandler);
  AlignFrame->setVisible(vert);
  if (vert) bottom = AlignFrame->BottomEnd();
  AngleFrame->SetPropertyClassObject(circle ? font : nullptr, AParentFrameHandler);
  OpaqueFrame->SetPropertyClassObject(circle ? font : nullptr, AParentFrameHandler);
  AngleFrame->setVisible(circle);
  OpaqueFrame->setVisible(circle);
  if (circle) bottom = OpaqueFrame->BottomEnd();
  FramePanel->resize(FramePanel->width(), bottom);
  AdjustToFramePanel();
}

void TGFRM_TextDrawOption::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_TextDrawOption* o = Option();
  if (!o) return;
  {
    // The braces end this guard before the sub-frames load; the alignment frame raises its own.
    // Sub-frames that do not apply are not loaded.
    const TFrameSetup setup(FInSetup);
    CBDoDraw->setChecked(o->DoDraw());
  }
  FontFrame->SetupEdits();
  if (VertAlignApplies()) AlignFrame->SetupEdits();
  if (CircleSettingsApply()) {
    AngleFrame->SetupEdits();
    OpaqueFrame->SetupEdits();
  }
}

void TGFRM_TextDrawOption::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);  // passes the mode on to the sub-frames
  const TFrameSetup setup(FInSetup);
  CBDoDraw->setChecked(true);
}

void TGFRM_TextDrawOption::CBDoDrawClick() {
  TGClass_TextDrawOption* o = Option();
  if (InSetup() || !o) return;
  o->SetDoDraw(CBDoDraw->isChecked());
  PropertyChange(PCC_Layout);
}
