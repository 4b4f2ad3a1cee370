/*
 * Edits the label settings of a value axis: a check box for drawing, a decimals spin edit, two
 * notation check boxes and an embedded font frame. SetPropertyClassObject binds the frame to an
 * axis text object and the font frame to that object's font, and SetupEdits copies the stored
 * values into the controls. User input runs the other way through OptionClick and EdKommaChange,
 * which store the value and then report the change with PropertyChange. Both do nothing during
 * setup or without a bound object.
 */
#include "frames/pages/FRM_ValueAxisText.h"

#include "frames/elements/FRM_FontFrames.h"
#include "frames/pages/QVC_FrameControls.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_DrawText = 1276, QX_Decimals = 1226, QX_CutDec = 1193, QX_Exponent = 1790, QX_Font = 1022;
constexpr quint16 PCC_Layout = 202;
constexpr int W = 380, Margin = 8, EditX = 240;
}  // namespace

TGFRM_ValueAxisText::TGFRM_ValueAxisText(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 200);
  CBDrawText = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDrawText"), Margin, 6, W - 2 * Margin, 20);
  CBDrawText->setText(ResStr(QX_DrawText));
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_Decimals), Margin, 36);
  // Range 0 to 10 in steps of 1; two characters are just enough to type 10.
  EdKomma = QVCSpinEdit(FramePanel, QStringLiteral("EdKomma"), EditX, 32, 60, 0, 10, 1, 2);
  CBCutDec = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBCutDec"), Margin, 60, W - 2 * Margin, 20);
  CBCutDec->setText(ResStr(QX_CutDec));
  CBExp = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBExp"), Margin, 82, W - 2 * Margin, 20);
  CBExp->setText(ResStr(QX_Exponent));
  LBFont = FrameLabel(FramePanel, QStringLiteral("LBFont"), ResStrColon(QX_Font), Margin, 110);
  FontFrame = CreateSubFrame<TGFRM_FontBasic>(FramePanel, QStringLiteral("SubFrameFont"), 0,
                                              LBFont->y() + LBFont->height() + 2);
  // The 200 given at creation is provisional: the final height follows the bottom of the font
  // frame, so this must come after its creation.
  FramePanel->resize(FramePanel->width(), FontFrame->BottomEnd());
  AdjustToFramePanel();
  QuarloConnect(CBDrawText, &QCheckBox::clicked, this, [this](bool c) { OptionClick(1, c); });
  QuarloConnect(CBCutDec, &QCheckBox::clicked, this, [this](bool c) { OptionClick(4, c); });
  QuarloConnect(CBExp, &QCheckBox::clicked, this, [this](bool c) { OptionClick(5, c); });
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
}

TGClass_ValueAxisText* TGFRM_ValueAxisText::AxisText() const {
  return QuarloDynCast<TGClass_ValueAxisText>(FPropQuarlo);
}

void TGFRM_ValueAxisText::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_ValueAxisText* t = AxisText();
  // The font is an object of its own; without an axis text the sub frame is unbound too.
  FontFrame->SetPropertyClassObject(t ? t->Schriftart() : nullptr, AParentFrameHandler);
}

void TGFRM_ValueAxisText::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ValueAxisText* t = AxisText();
  if (!t) return;
  {
    const TFrameSetup setup(FInSetup);
    CBDrawText->setChecked(t->DrawText());
    EdKomma->SetValue(t->AnzKomma());
    CBCutDec->setChecked(t->CutDec());
    CBExp->setChecked(t->UseExponent());
    // Where the series have axes of their own, these are set per series.
    const bool here = !t->SeparateAxisOnSeries();
    // The casts give the braced list one element type, without which it would not compile.
    for (QWidget* w : {static_cast<QWidget*>(EdKomma), static_cast<QWidget*>(CBCutDec), static_cast<QWidget*>(CBExp)})
      w->setEnabled(here);
  }
  FontFrame->SetupEdits();
}

void TGFRM_ValueAxisText::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBDrawText->setChecked(true);
  EdKomma->SetValue(2);
}

void TGFRM_ValueAxisText::OptionClick(int PropID, bool Checked) {
  TGClass_ValueAxisText* t = AxisText();
  if (InSetup() || !t) return;
  // The check boxes share this handler; the PropID from the constructor's connections (1, 4 or 5)
  // selects the property.
  t->SetPVBoolean(PropID, Checked);
  PropertyChange(PCC_Layout);
}

void TGFRM_ValueAxisText::EdKommaChange() {
  TGClass_ValueAxisText* t = AxisText();
  if (InSetup() || !t) return;
  t->SetAnzKomma(StoredSpinValue<quint8>(EdKomma));
  PropertyChange(PCC_Layout);
}
