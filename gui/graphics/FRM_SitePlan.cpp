/*
 * Builds the editing frame of one site plan and carries each user action into the plan object,
 * followed by a change code for the hosting window. Control values come from the plan in
 * SetupEdits; the click and text handlers go the other way and end in PropertyChange. The two
 * directions are kept apart by FInSetup: while it is set, the handlers return without touching the
 * plan. The drawing order is edited by a nested frame that works on the same object and is handed
 * it, and set up, from here. SetPropertyClassObject has to run before SetupEdits, since SitePlan()
 * is taken from the property stored there.
 */
#include "gui/graphics/FRM_SitePlan.h"

#include <QLineEdit>
#include <QResizeEvent>

#include "base/Quarlo.Text.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanObjects.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051, QX_Step1 = 1439, QX_Step2 = 1449, QX_Step3 = 4419, QX_Step4 = 1453,
                  QX_Start = 4299, QX_Close = 2730, QX_BreakUp = 4489, QX_AutoPage = 1368, QX_LayoutOverview = 4709,
                  QX_BreakUpText1 = 4569, QX_BreakUpText2 = 4570;
constexpr quint16 PCC_Plan = 235, PCC_Started = 236, PCC_Closed = 237, PCC_BrokenUp = 242, PCC_NoRecalc = 293;
constexpr int DesignW = 360, Margin = 8;
}  // namespace

TGFRM_SitePlan::TGFRM_SitePlan(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(DesignW, 420);
  PNName = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNName"), 0, 0, DesignW, 34);
  LBName = FrameLabel(PNName, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 10);
  EDName = FrameControl<QLineEdit>(PNName, QStringLiteral("EDName"), 70, 6, DesignW - 70 - Margin, 22);
  P1 = GraphicStepPanel(FramePanel, QStringLiteral("P1"), QX_Step1, LB1, QStringLiteral("1)"));
  P2 = GraphicStepPanel(FramePanel, QStringLiteral("P2"), QX_Step2, LB2, QStringLiteral("2)"));
  P3 = GraphicStepPanel(FramePanel, QStringLiteral("P3"), QX_Step3, LB3, QStringLiteral("3)"));
  P4 = GraphicStepPanel(FramePanel, QStringLiteral("P4"), QX_Step4, LB4, QStringLiteral("4)"));
  PNBT = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNBT"), 0, 0, DesignW, 116);
  auto button = [this](const QString& AName, quint16 AText, int ATop) {
    auto* b = FrameControl<TQuarloButton>(PNBT, AName, Margin + 20, ATop, DesignW - 2 * Margin - 40, 26);
    b->setText(ResStr(AText));
    return b;
  };
  BTS = button(QStringLiteral("BTS"), QX_Start, 4);
  BTA = button(QStringLiteral("BTA"), QX_BreakUp, 34);
  CBKPage = FrameControl<TQuarloCheckBox>(PNBT, QStringLiteral("CBKPage"), Margin + 20, 66, DesignW - 40, 22);
  CBKPage->setText(ResStr(QX_AutoPage));
  CBUseInLayoutOverview =
      FrameControl<TQuarloCheckBox>(PNBT, QStringLiteral("CBUseInLayoutOverview"), Margin + 20, 90, DesignW - 40, 22);
  CBUseInLayoutOverview->setText(ResStr(QX_LayoutOverview));
  BV1 = GraphicBevel(FramePanel, QStringLiteral("BV1"));
  // The nested frame is a child of FramePanel and is placed by ArrangeControls like the other
  // rows.
  ZReiheFrame = new TGFRM_ZReihenfolge(FramePanel);
  ZReiheFrame->setObjectName(QStringLiteral("SubFrameZReihe"));
  BVBottom = GraphicBevel(FramePanel, QStringLiteral("BVBottom"));
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(BTS, &QPushButton::clicked, this, [this] { BTSClick(); });
  QuarloConnect(BTA, &QPushButton::clicked, this, [this] { BTAClick(); });
  QuarloConnect(CBKPage, &QCheckBox::clicked, this, [this] { CBKPageClick(); });
  QuarloConnect(CBUseInLayoutOverview, &QCheckBox::clicked, this, [this] { CBUseInLayoutOverviewClick(); });
  // Has to stay last: the arrangement uses the rows, buttons and bevels created above.
  ArrangeControls();
}

// Top to bottom; the step panels take the frame's width and the height of their text.
void TGFRM_SitePlan::ArrangeControls() {
  // The design width is the lower limit: a frame 300 wide is laid out for 360, one 500 wide for
  // 500.
  const int w = qMax(DesignW, width());
  EndGraphicWorkRows(this, FramePanel, w,
                     ArrangeGraphicWorkRows(FramePanel, PNName, EDName, {P1, P2, P3, P4}, PNBT, {BTS, BTA}, BV1,
                                            ZReiheFrame, BVBottom, w));
}

void TGFRM_SitePlan::resizeEvent(QResizeEvent* AEvent) {
  TQ3PropertyFrame::resizeEvent(AEvent);
  // The rows are laid out from the width, so a change of height alone needs no new arrangement.
  if (AEvent->size().width() != AEvent->oldSize().width()) ArrangeControls();
}

TGClass_SitePlan* TGFRM_SitePlan::SitePlan() const { return QuarloDynCast<TGClass_SitePlan>(FPropQuarlo); }

void TGFRM_SitePlan::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  // Both frames must hold the same object, otherwise the drawing order of another plan would be
  // shown beside this name.
  ZReiheFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TGFRM_SitePlan::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SitePlan* s = SitePlan();
  if (!s) return;
  // Setting the name emits textChanged, which would run EDNameChange and write the name back; the
  // guard holds until the method ends.
  const TFrameSetup setup(FInSetup);
  EDName->setText(s->SitePlanName());
  BTS->setText(ResStr(s->WorkStarted ? QX_Close : QX_Start));
  BTA->setEnabled(s->CanBreakoff());
  CBKPage->setChecked(s->Params()->KonfigurePage());
  CBKPage->setEnabled(s->AllowPreparePage());
  CBUseInLayoutOverview->setChecked(s->UseInLayoutOverview());
  ZReiheFrame->SetupEdits();
}

void TGFRM_SitePlan::EDNameChange() {
  TGClass_SitePlan* s = SitePlan();
  if (InSetup() || !s) return;
  // Runs on every change of the text. Trailing blanks are cut from the stored name but left in the
  // field, so a blank can still be typed between two words.
  s->SetSitePlanName(TrimRight(EDName->text()));
  s->CheckSitePlanLayers(nullptr);
  RefreshClassName();
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_SitePlan::BTSClick() {
  TGClass_SitePlan* s = SitePlan();
  if (InSetup() || !s) return;
  // One button serves both directions. WorkStarted is read after the switch, so SetupEdits shows
  // the new caption and the code posted below matches the new state.
  s->SitePlanStartStop();
  SetupEdits();
  if (s->WorkStarted) {
    // A plan just started without objects takes the user to its object collection in the tree,
    // where the first one can be added.
    if (s->Objects()->ItemCount() == 0) SelectTVNode(s->Objects(), false);
    PropertyChange(PCC_Started);
  } else {
    PropertyChange(PCC_Closed);
  }
}

void TGFRM_SitePlan::BTAClick() {
  if (InSetup() || !SitePlan()) return;
  if (!AskGraphicBreakUp(QX_BreakUpText1, QX_BreakUpText2, QX_BreakUp)) return;
  // The plan is not changed here; that is left to whoever handles the code. The button stays
  // disabled until SetupEdits asks CanBreakoff again.
  PropertyChange(PCC_BrokenUp);
  BTA->setEnabled(false);
}

void TGFRM_SitePlan::CBKPageClick() {
  TGClass_SitePlan* s = SitePlan();
  if (InSetup() || !s) return;
  s->Params()->SetKonfigurePage(CBKPage->isChecked());
  // The setting is read back from the parameters, not from the box. Switched on with 3 objects it
  // posts 235; switched on with none, or switched off, it posts 293.
  PropertyChange(s->Params()->KonfigurePage() && s->Objects()->ItemCount() > 0 ? PCC_Plan : PCC_NoRecalc);
}

void TGFRM_SitePlan::CBUseInLayoutOverviewClick() {
  TGClass_SitePlan* s = SitePlan();
  if (InSetup() || !s) return;
  s->SetUseInLayoutOverview(CBUseInLayoutOverview->isChecked());
  PropertyChange(PCC_NoRecalc);
}
