/*
 * Edits the options for placing a site plan's labels: four switches and the greatest length of the
 * tag line. SetupEdits reads them from the parameters under the setup guard; the handlers write a
 * user's change back and post 243. The switches share one handler and are told apart by a property
 * number, while the length has its own.
 */
#include "gui/graphics/FRM_SiteplanCalculationOptions.h"

#include "base/Quarlo.ScaledRound.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_IgnoreLimits = 1470, QX_IgnoreOverlapping = 1471, QX_AlignToTick = 3290, QX_TagLine = 1472,
                  QX_MaxLength = 1473, QX_ToSymbolCentre = 1474;
constexpr quint16 PCC_Labels = 243;
constexpr int W = 360, Margin = 8;
}  // namespace

TGFRM_SiteplanCalculationOptions::TGFRM_SiteplanCalculationOptions(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 150);
  const int cw = W - 2 * Margin;
  // The name arrives as a plain character pointer, which QStringLiteral cannot take, hence
  // fromLatin1.
  auto box = [&](const char* Name, quint16 Text, int Y) {
    auto* b = FrameControl<TQuarloCheckBox>(FramePanel, QString::fromLatin1(Name), Margin, Y, cw, 20);
    b->setText(ResStr(Text));
    return b;
  };
  CBIgnoreLimits = box("CBIgnoreLimits", QX_IgnoreLimits, 6);
  CBIgnoreOverlapping = box("CBIgnoreOverlapping", QX_IgnoreOverlapping, 28);
  CBTextAlignToTick = box("CBTextAlignToTick", QX_AlignToTick, 50);
  LBA = FrameLabel(FramePanel, QStringLiteral("LBA"), ResStrColon(QX_TagLine), Margin, 78);
  LBML = FrameLabel(FramePanel, QStringLiteral("LBML"), ResStrColon(QX_MaxLength), Margin + 16, 102);
  // The field moves right when the caption is long: at x 24, a caption 90 wide leaves it at 140,
  // one 130 wide puts it at 162.
  const int x = qMax(140, LBML->x() + LBML->width() + 8);
  EDML = SectionFrameSpin(FramePanel, QStringLiteral("EDML"), x, 98, 60, 0, 1, 1, 50, 0);
  LBmm = FrameLabel(FramePanel, QStringLiteral("LBmm"), QStringLiteral("mm"), x + 66, 102);
  CBTickToSymbolCenter = box("CBTickToSymbolCenter", QX_ToSymbolCentre, 124);
  // box() places everything at the left margin; this option belongs under the tag line caption, so
  // it is indented like LBML.
  CBTickToSymbolCenter->move(Margin + 16, 124);
  AdjustToFramePanel();
  // The numbers are the property numbers given to SetPVBoolean; each must name the same option
  // that SetupEdits reads into that box.
  QuarloConnect(CBIgnoreLimits, &QCheckBox::clicked, this, [this](bool c) { OptionClick(6, c); });
  QuarloConnect(CBIgnoreOverlapping, &QCheckBox::clicked, this, [this](bool c) { OptionClick(7, c); });
  QuarloConnect(CBTickToSymbolCenter, &QCheckBox::clicked, this, [this](bool c) { OptionClick(9, c); });
  QuarloConnect(CBTextAlignToTick, &QCheckBox::clicked, this, [this](bool c) { OptionClick(14, c); });
  QuarloConnect(EDML, &TQuarloSpinEdit::UserChanged, this, [this] { EDMLChange(); });
}

TGClass_SitePlanParams* TGFRM_SiteplanCalculationOptions::Params() const {
  // The frame can stand on the parameters themselves or on an object below them; with neither the
  // result is nullptr.
  if (auto* p = QuarloDynCast<TGClass_SitePlanParams>(FPropQuarlo)) return p;
  return ParentAs<TGClass_SitePlanParams>(FPropQuarlo);
}

void TGFRM_SiteplanCalculationOptions::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SitePlanParams* p = Params();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  CBIgnoreLimits->setChecked(p->CTPIgnoreLimits());
  CBIgnoreOverlapping->setChecked(p->CTPIgnoreOverlapping());
  CBTextAlignToTick->setChecked(p->CTPTextAlignToTick());
  CBTickToSymbolCenter->setChecked(p->CTPTickToSymbolCenter());
  EDML->SetValue(p->CTPMaxTickLen());
}

void TGFRM_SiteplanCalculationOptions::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Sample values for display; the guard keeps EDMLChange from storing the 15.
  const TFrameSetup setup(FInSetup);
  EDML->SetValue(15);
  CBTickToSymbolCenter->setChecked(true);
  CBTextAlignToTick->setChecked(true);
}

void TGFRM_SiteplanCalculationOptions::OptionClick(int PropID, bool Checked) {
  if (InSetup()) return;
  if (TGClass_SitePlanParams* p = Params()) p->SetPVBoolean(PropID, Checked);
  PropertyChange(PCC_Labels);
}

void TGFRM_SiteplanCalculationOptions::EDMLChange() {
  if (InSetup()) return;
  // The length is kept in whole millimetres, so the factor is 1 and not 100.
  if (TGClass_SitePlanParams* p = Params()) p->SetCTPMaxTickLen(RoundScaled<quint16>(EDML->CheckedValue(), 1));
  PropertyChange(PCC_Labels);
}
