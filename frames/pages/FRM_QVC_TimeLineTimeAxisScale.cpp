/*
 * Edits the two tick settings of a time axis with a pair of spin edits. SetupEdits copies the
 * values from the object behind Config into the controls, and a user change travels back through
 * EdMainChange or EdHelpChange, which store it and then announce it. Both handlers do nothing
 * during setup or without an object.
 */
#include "frames/pages/FRM_QVC_TimeLineTimeAxisScale.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Caption = 5507, QX_MainDivisions = 8323, QX_HelpTicks = 1227;
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202;
constexpr int W = 360, Margin = 8, EditX = 270;
}  // namespace

TGFRM_QVC_TimeLineTimeAxisScale::TGFRM_QVC_TimeLineTimeAxisScale(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 88);
  LBCaption = FrameLabel(FramePanel, QStringLiteral("LBCaption"), ResStr(QX_Caption), Margin, 6);
  QFont bold = LBCaption->font();
  bold.setBold(true);
  LBCaption->setFont(bold);
  // The bold text is wider than the one the label was sized for, so the size is taken again after
  // the font is set.
  LBCaption->adjustSize();
  LBMain = FrameLabel(FramePanel, QStringLiteral("LBMain"), ResStrColon(QX_MainDivisions), Margin, 34);
  EdMain = QVCSpinEdit(FramePanel, QStringLiteral("EdMain"), EditX, 30, 60, 2, 50, 1, 2);
  LBHelp = FrameLabel(FramePanel, QStringLiteral("LBHelp"), ResStr(QX_HelpTicks), Margin, 62);
  EdHelp = QVCSpinEdit(FramePanel, QStringLiteral("EdHelp"), EditX, 58, 60, 0, 50, 1, 2);
  AdjustToFramePanel();
  QuarloConnect(EdMain, &TQuarloSpinEdit::UserChanged, this, [this] { EdMainChange(); });
  QuarloConnect(EdHelp, &TQuarloSpinEdit::UserChanged, this, [this] { EdHelpChange(); });
}

TGClass_QVC_TimeLineTimeAxisScale* TGFRM_QVC_TimeLineTimeAxisScale::Config() const {
  return QuarloDynCast<TGClass_QVC_TimeLineTimeAxisScale>(FPropQuarlo);
}

void TGFRM_QVC_TimeLineTimeAxisScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_TimeLineTimeAxisScale* c = Config();
  if (!c) return;
  // Held while the values are loaded, so that a handler started by them returns before it stores
  // or announces anything.
  const TFrameSetup setup(FInSetup);
  EdMain->SetValue(c->MainTick());
  EdHelp->SetValue(c->HelpTick());
}

void TGFRM_QVC_TimeLineTimeAxisScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Sample values for the help display; they go into the controls only, never into an object.
  EdMain->SetValue(10);
  EdHelp->SetValue(4);
}

void TGFRM_QVC_TimeLineTimeAxisScale::EdMainChange() {
  TGClass_QVC_TimeLineTimeAxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetMainTick(StoredSpinValue<quint8>(EdMain));
  // The main divisions announce a layout change, whereas the help ticks in EdHelpChange ask for a
  // redraw only.
  PropertyChange(PCC_Layout);
}

void TGFRM_QVC_TimeLineTimeAxisScale::EdHelpChange() {
  TGClass_QVC_TimeLineTimeAxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetHelpTick(StoredSpinValue<quint8>(EdHelp));
  PropertyChange(PCC_Redraw);
}
