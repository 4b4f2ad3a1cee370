/*
 * Edits a single condition text, and the memo is the one way into the object. Typing raises
 * textChanged, which stores the text, and the button's macro editor puts its result into the memo
 * so that it takes the same path. SetupEdits blocks that path while it loads.
 */
#include "frames/pages/FRM_GraphicLayoutOverviewConfig.h"

#include "graphics/pages/TG_GraphicExtConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Condition = 1948, QX_Build = 3138, QX_TextMacro = 1941;
constexpr quint16 PCC_NoRecalc = 293;
// The memo fills 28 to 117 and the button 122 to 146, both placed from H, so a taller panel
// enlarges the memo and moves the button down.
constexpr int W = 360, H = 150;
}  // namespace

TGFRM_GraphicLayoutOverviewConfig::TGFRM_GraphicLayoutOverviewConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, H);
  LBCondition = FrameLabel(FramePanel, QStringLiteral("LBCondition"), ResStrColon(QX_Condition), 7, 8);
  EDCondition = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("EDCondition"), 7, 28, W - 7 - 6, H - 28 - 33);
  EDCondition->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BTCreate = FrameControl<TQuarloButton>(FramePanel, QStringLiteral("BTCreate"), 7, H - 28, 110, 24);
  BTCreate->setText(ResStr(QX_Build) + QStringLiteral("..."));
  AdjustToFramePanel();
  QuarloConnect(EDCondition, &QPlainTextEdit::textChanged, this, [this] { EDConditionChange(); });
  QuarloConnect(BTCreate, &QPushButton::clicked, this, [this] { BTCreateClick(); });
}

TGClass_GraphicLayoutOverviewConfig* TGFRM_GraphicLayoutOverviewConfig::Config() const {
  return QuarloDynCast<TGClass_GraphicLayoutOverviewConfig>(FPropQuarlo);
}

void TGFRM_GraphicLayoutOverviewConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GraphicLayoutOverviewConfig* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  EDCondition->setPlainText(c->ObjectCondition());
}

void TGFRM_GraphicLayoutOverviewConfig::EDConditionChange() {
  TGClass_GraphicLayoutOverviewConfig* c = Config();
  if (InSetup() || !c) return;
  // Trimmed for storage only; spaces being typed at the end remain in the memo.
  c->SetObjectCondition(EDCondition->toPlainText().trimmed());
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_GraphicLayoutOverviewConfig::BTCreateClick() {
  TGClass_GraphicLayoutOverviewConfig* c = Config();
  // No TFrameSetup is taken in this method: under one, EDConditionChange would return early and
  // the editor's result would appear in the memo without being stored.
  if (InSetup() || !c) return;
  // Starts from the text on screen, which can still hold outer spaces that the stored condition
  // lacks. A cancelled editor leaves the memo alone.
  QString text = EDCondition->toPlainText();
  // The memo's new text stores the condition and posts the change.
  if (EditMakroFormula(c, 1, ResStr(QX_TextMacro), tedmt_makro, text, GetCenterPos())) EDCondition->setPlainText(text);
}
