/*
 * The page for a table's text macro and cell width. The macro has two ways in, typing in the memo
 * and the editor behind the button, and both end in mem_ParamsChange, which stores the text and
 * fills the page again. The width has a handler of its own.
 */
#include "frames/pages/FRM_ReportGrainConfigMain.h"

#include <cmath>

#include "base/Quarlo.ScaledRound.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_TextMacro = 1941, QX_Build = 3138, QX_BasicWidth = 3499;
// Tells the macro editor which property of the object the text belongs to.
constexpr int kParamsProperty = 2;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 420, Margin = 8;
}  // namespace

TGFRM_ReportGrainConfigMain::TGFRM_ReportGrainConfigMain(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 196);
  mem_Params = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("mem_Params"), Margin, 8, W - 2 * Margin, 120);
  btn_Create = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("btn_Create"), Margin, 134, 110, 26);
  btn_Create->setText(ResStr(QX_Build) + QStringLiteral("..."));
  // The button grows with a longer translated caption but is never narrower than 110.
  btn_Create->resize(qMax(110, btn_Create->sizeHint().width()), 26);
  lbl_Wide = FrameLabel(FramePanel, QStringLiteral("lbl_Wide"), ResStr(QX_BasicWidth), Margin, 172);
  tbx_Wide = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("tbx_Wide"), lbl_Wide->x() + lbl_Wide->width() + 8,
                                           168, 130, 22);
  tbx_Wide->SetIncrement(1);
  AdjustToFramePanel();
  QuarloConnect(mem_Params, &QPlainTextEdit::textChanged, this, [this] { mem_ParamsChange(); });
  QuarloConnect(btn_Create, &QPushButton::clicked, this, [this] { btn_CreateClick(); });
  QuarloConnect(tbx_Wide, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_WideChange(); });
}

TGClass_ReportGrainConfigMain* TGFRM_ReportGrainConfigMain::Config() const {
  return QuarloDynCast<TGClass_ReportGrainConfigMain>(FPropQuarlo);
}

void TGFRM_ReportGrainConfigMain::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportGrainConfigMain* c = Config();
  if (!c) return;
  // Needed because setPlainText raises textChanged: without the guard, mem_ParamsChange would
  // store and call SetupEdits again from within it.
  const TFrameSetup setup(FInSetup);
  // The memo is set up again after each of its own changes: the same text is not written
  // back, so the caret stays where the user types.
  if (mem_Params->toPlainText() != c->Params()) mem_Params->setPlainText(c->Params());
  tbx_Wide->SetValue(c->Wide());
}

// The base class is not called either, so the help display leaves this page as built.
void TGFRM_ReportGrainConfigMain::SetHelpCtrlClassMode(bool) {}

void TGFRM_ReportGrainConfigMain::mem_ParamsChange() {
  TGClass_ReportGrainConfigMain* c = Config();
  if (InSetup() || !c) return;
  c->SetParams(mem_Params->toPlainText());
  PropertyChange(PCC_Pictures);
  SetupEdits();
}

// The editor works on a copy of the memo's text. Only when it returns true does the copy go back
// into the memo, whose change signal then stores it; otherwise the memo and object stay as they
// were.
void TGFRM_ReportGrainConfigMain::btn_CreateClick() {
  TGClass_ReportGrainConfigMain* c = Config();
  if (InSetup() || !c) return;
  QString text = mem_Params->toPlainText();
  if (EditMakroFormula(c, kParamsProperty, ResStr(QX_TextMacro), tedmt_makro, text, GetCenterPos()))
    mem_Params->setPlainText(text);
}

// The stored width is unsigned: a negative entry stores 0, never a wrapped number.
void TGFRM_ReportGrainConfigMain::tbx_WideChange() {
  TGClass_ReportGrainConfigMain* c = Config();
  if (InSetup() || !c) return;
  // The fraction is cut off before the conversion, so 12.7 is stored as 12 and not rounded up to
  // 13.
  c->SetWide(RoundScaled<quint32>(std::trunc(tbx_Wide->CheckedValue()), 1));
  PropertyChange(PCC_Pictures);
}
