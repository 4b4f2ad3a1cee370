/*
 * Shows one scene of a site plan in edit controls and writes the user's changes back to it. The
 * constructor builds and connects the controls, SetupEdits fills them from the scene, and the
 * change handlers store one value each and then report it with a change code. Filling and storing
 * are kept apart by the setup flag, which the handlers test first. The scene is looked up anew
 * from the edited object on each call, so the frame holds no pointer of its own to it.
 */
#include "gui/graphics/FRM_SiteplanScene.h"

#include <QGroupBox>

#include "base/Quarlo.ScaledRound.h"
#include "base/Quarlo.Text.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051, QX_Visible = 5938, QX_RelativePosition = 1358, QX_BoreholeName = 1360;
constexpr quint16 PCC_FrameOffset = 239, PCC_SceneOffset = 240, PCC_Visible = 241, PCC_NoRecalc = 293;
constexpr int W = 330, Margin = 8;
}  // namespace

TGFRM_SiteplanScene::TGFRM_SiteplanScene(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 164);
  GBName = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GBName"), Margin, 4, W - 2 * Margin, 76);
  GBName->setTitle(ResStr(QX_Name));
  EDName = FrameControl<TQuarloEdit>(GBName, QStringLiteral("EDName"), 12, 20, W - 2 * Margin - 24, 22);
  CBVisible = FrameControl<TQuarloCheckBox>(GBName, QStringLiteral("CBVisible"), 12, 48, 200, 22);
  CBVisible->setText(ResStr(QX_Visible));
  GBOffset = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GBOffset"), Margin, 84, W - 2 * Margin, 76);
  GBOffset->setTitle(ResStr(QX_RelativePosition));
  LBX = FrameLabel(GBOffset, QStringLiteral("LBX"), QStringLiteral("X:"), 12, 24);
  EdOX = SectionFrameSpin(GBOffset, QStringLiteral("EdOX"), 40, 20, 90, 1, 1, -10000, 10000, 0);
  LBmmX = FrameLabel(GBOffset, QStringLiteral("LBmmX"), QStringLiteral("mm"), 136, 24);
  LBY = FrameLabel(GBOffset, QStringLiteral("LBY"), QStringLiteral("Y:"), 12, 50);
  EdOY = SectionFrameSpin(GBOffset, QStringLiteral("EdOY"), 40, 46, 90, 1, 1, -10000, 10000, 0);
  LBmmY = FrameLabel(GBOffset, QStringLiteral("LBmmY"), QStringLiteral("mm"), 136, 50);
  AdjustToFramePanel();
  // setText emits textChanged too, so EDNameChange has to tell filling from typing; clicked comes
  // from the user and not from setChecked.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(CBVisible, &QCheckBox::clicked, this, [this] { CBVisibleClick(); });
  QuarloConnect(EdOX, &TQuarloSpinEdit::UserChanged, this, [this] { EdOffsetChange(true); });
  QuarloConnect(EdOY, &TQuarloSpinEdit::UserChanged, this, [this] { EdOffsetChange(false); });
}

TGClass_SitePlanScene* TGFRM_SiteplanScene::Scene() const { return QuarloDynCast<TGClass_SitePlanScene>(FPropQuarlo); }

void TGFRM_SiteplanScene::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SitePlanScene* s = Scene();
  if (!s) return;
  // Holds the setup flag until the function ends. Without it the setText below would run
  // EDNameChange, which would store the name again and report a change nobody made.
  const TFrameSetup setup(FInSetup);
  EDName->setText(s->SceneName());
  CBVisible->setChecked(s->Visible());
  // Whole millimetres: the tenths are cut off (0.5 mm shows as 0).
  EdOX->SetValue(s->OffsetX() / 10);
  // The division cuts toward zero, so a stored -127 shows as -12; the scene keeps its tenths until
  // the user edits this box.
  EdOY->SetValue(s->OffsetY() / 10);
  const bool offsets = s->SceneType() != QLOT_DrawLine;
  EdOX->setEnabled(offsets);
  EdOY->setEnabled(offsets);
}

void TGFRM_SiteplanScene::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample values below must not reach a scene the frame may already have.
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_BoreholeName));
  CBVisible->setChecked(true);
}

void TGFRM_SiteplanScene::EDNameChange() {
  TGClass_SitePlanScene* s = Scene();
  if (InSetup() || !s) return;
  // Blanks at the end are cut from the stored name but stay in the edit, so a space typed between
  // two words is not taken away. The name is stored first because the calls that follow work on
  // the renamed scene.
  s->SetSceneName(TrimRight(EDName->text()));
  RefreshClassName();
  s->CheckSceneLayer();
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_SiteplanScene::CBVisibleClick() {
  TGClass_SitePlanScene* s = Scene();
  if (InSetup() || !s) return;
  s->SetVisible(CBVisible->isChecked());
  PropertyChange(PCC_Visible);
}

void TGFRM_SiteplanScene::EdOffsetChange(bool X) {
  TGClass_SitePlanScene* s = Scene();
  if (InSetup() || !s) return;
  // 12 mm is stored as 120. 5000 mm would be 50000, which does not fit, so 32767 is stored and
  // SetupEdits later shows 3276.
  const qint16 tenths = RoundScaled<qint16>((X ? EdOX : EdOY)->CheckedValue(), 10);
  X ? s->SetOffsetX(tenths) : s->SetOffsetY(tenths);
  PropertyChange(s->SceneType() == QLOT_DrawRectangle ? PCC_FrameOffset : PCC_SceneOffset);
}
