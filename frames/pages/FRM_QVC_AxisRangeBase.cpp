/*
 * Edits the user range and the decimals of a chart axis, writing to the object returned by
 * Config(). SetupEdits loads the controls under TFrameSetup, and the handlers do nothing while
 * InSetup() is true or without an object. Changed decimals post 202, range changes post 203.
 */
#include "frames/pages/FRM_QVC_AxisRangeBase.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloEditGlyphs.h"

namespace {
constexpr quint16 QX_DefineArea = 3608, QX_Decimals = 1226, QX_XAxisRange = 5846, QX_YAxisRange = 5847,
                  QX_XAxis = 1279;
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203;
constexpr int W = 360, Margin = 8, EditX = 150;
}  // namespace

TGFRM_QVC_AxisRangeBase::TGFRM_QVC_AxisRangeBase(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 92);
  LB1 = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LB1"), Margin, 8, W - 2 * Margin, 18);
  CBUser = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUser"), Margin, 32, W - 2 * Margin - 30, 20);
  CBUser->setText(ResStr(QX_DefineArea));
  BTUser = FrameControl<TQuarloSpeedButton>(FramePanel, QStringLiteral("BTUser"), W - Margin - 24, 30, 24, 22);
  BTUser->setIcon(EditGlyph(QStringLiteral("BTN3DOTS")));
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_Decimals), Margin, 64);
  EdKomma = QVCSpinEdit(FramePanel, QStringLiteral("EdKomma"), EditX, 60, 50, 0, 5, 1, 1);
  AdjustToFramePanel();
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
  QuarloConnect(CBUser, &QCheckBox::clicked, this, [this] { CBUserClick(); });
  QuarloConnect(BTUser, &QToolButton::clicked, this, [this] { BTUserClick(); });
}

TGClass_QVC_AxisRangeBase* TGFRM_QVC_AxisRangeBase::Config() const {
  return QuarloDynCast<TGClass_QVC_AxisRangeBase>(FPropQuarlo);
}

void TGFRM_QVC_AxisRangeBase::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_AxisRangeBase* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  // The colon is added here; the help picture gets the same form of caption from ResStrColon.
  LB1->setText(c->GetFrameCaption() + u':');
  EdKomma->SetValue(c->Decimals());
  CBUser->setChecked(c->UserRange());
  // The button follows the check box: without a user range there is nothing to ask for.
  BTUser->setEnabled(c->UserRange());
}

void TGFRM_QVC_AxisRangeBase::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Read from the widget's dynamic property, which must be set before the call; a property that is
  // not set gives 0 and so the plain X axis caption. The argument False leaves HelpMode as it was.
  if (HelpCtrlClassMode) HelpMode = quint8(property("HelpCtrlClassMode").toInt());
  const TFrameSetup setup(FInSetup);
  LB1->setText(ResStrColon(HelpMode == 1 ? QX_XAxisRange : HelpMode == 2 ? QX_YAxisRange : QX_XAxis));
}

void TGFRM_QVC_AxisRangeBase::EdKommaChange() {
  TGClass_QVC_AxisRangeBase* c = Config();
  if (InSetup() || !c) return;
  // The spin value is brought to the one-byte type that the object's decimals are set with.
  c->SetDecimals(StoredSpinValue<quint8>(EdKomma));
  PropertyChange(PCC_Layout);
}

// Switching the user range on asks for it at once; a cancelled dialog keeps it on.
void TGFRM_QVC_AxisRangeBase::CBUserClick() {
  TGClass_QVC_AxisRangeBase* c = Config();
  if (InSetup() || !c) return;
  // Check box and button are passed along, so the helper can update them together with the object.
  // The post follows in both directions of the switch.
  SwitchQVCUserRange(c, CBUser, BTUser);
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisRangeBase::BTUserClick() {
  TGClass_QVC_AxisRangeBase* c = Config();
  if (InSetup() || !c) return;
  // The helper's outcome is not checked, so 203 is posted even if the range stayed the same.
  AskQVCUserRange(c, BTUser);
  PropertyChange(PCC_Pictures);
}
