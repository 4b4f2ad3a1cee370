#include "gui/graphics/FRM_SitePlan.h"

#include <QLineEdit>
#include <QResizeEvent>

#include "base/Quarlo.Dialogs.h"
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
                  QX_BreakUpText1 = 4569, QX_BreakUpText2 = 4570, QX_Proceed = 5839;
constexpr quint16 PCC_Plan = 235, PCC_Started = 236, PCC_Closed = 237, PCC_BrokenUp = 242, PCC_NoRecalc = 293;
constexpr int DesignW = 360, Margin = 8;
const QString EmptyLine = QStringLiteral("\r\n\r\n");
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
  ZReiheFrame = new TGFRM_ZReihenfolge(FramePanel);
  ZReiheFrame->setObjectName(QStringLiteral("SubFrameZReihe"));
  BVBottom = GraphicBevel(FramePanel, QStringLiteral("BVBottom"));
  connect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  connect(BTS, &QPushButton::clicked, this, [this] { BTSClick(); });
  connect(BTA, &QPushButton::clicked, this, [this] { BTAClick(); });
  connect(CBKPage, &QCheckBox::clicked, this, [this] { CBKPageClick(); });
  connect(CBUseInLayoutOverview, &QCheckBox::clicked, this, [this] { CBUseInLayoutOverviewClick(); });
  ArrangeControls();
}

// Top to bottom; the step panels take the frame's width and the height of their text.
void TGFRM_SitePlan::ArrangeControls() {
  const int w = qMax(DesignW, width());
  FramePanel->resize(w, FramePanel->height());
  PNName->setGeometry(0, 0, w, PNName->height());
  EDName->resize(w - EDName->x() - Margin, EDName->height());
  int y = PNName->height() + 4;
  y = ArrangeGraphicStepPanels({P1, P2, P3, P4}, y, w);
  PNBT->setGeometry(0, y + 4, w, PNBT->height());
  for (TQuarloButton* b : {BTS, BTA}) b->resize(w - b->x() - Margin - 20, b->height());
  y = PNBT->y() + PNBT->height() + 2;
  BV1->setGeometry(Margin, y, w - 2 * Margin, 2);
  ZReiheFrame->setGeometry(0, BV1->y() + BV1->height() + 5, w, ZReiheFrame->height());
  BVBottom->setGeometry(Margin, ZReiheFrame->y() + ZReiheFrame->height() + 5, w - 2 * Margin, 2);
  FramePanel->resize(w, BVBottom->y() + BVBottom->height() + 4);
  if (height() < FramePanel->height()) resize(width(), FramePanel->height());
}

void TGFRM_SitePlan::resizeEvent(QResizeEvent* AEvent) {
  TQ3PropertyFrame::resizeEvent(AEvent);
  if (AEvent->size().width() != AEvent->oldSize().width()) ArrangeControls();
}

TGClass_SitePlan* TGFRM_SitePlan::SitePlan() const { return QuarloDynCast<TGClass_SitePlan>(FPropQuarlo); }

void TGFRM_SitePlan::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  ZReiheFrame->SetPropertyClassObject(AProperty, AParentFrameHandler);
}

void TGFRM_SitePlan::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SitePlan* s = SitePlan();
  if (!s) return;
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
  s->SetSitePlanName(TrimRight(EDName->text()));
  s->CheckSitePlanLayers(nullptr);
  RefreshClassName();
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_SitePlan::BTSClick() {
  TGClass_SitePlan* s = SitePlan();
  if (InSetup() || !s) return;
  s->SitePlanStartStop();
  SetupEdits();
  if (s->WorkStarted) {
    if (s->Objects()->ItemCount() == 0) SelectTVNode(s->Objects(), false);
    PropertyChange(PCC_Started);
  } else {
    PropertyChange(PCC_Closed);
  }
}

void TGFRM_SitePlan::BTAClick() {
  if (InSetup() || !SitePlan()) return;
  const QString question =
      ResStr(QX_BreakUpText1) + EmptyLine + ResStr(QX_BreakUpText2) + EmptyLine + ResStr(QX_Proceed);
  if (AskMessage(question, ResStr(QX_BreakUp), MsgDlgButtons({mbYes, mbNo}), mbNo, mtConfirmation) != mrYes) return;
  PropertyChange(PCC_BrokenUp);
  BTA->setEnabled(false);
}

void TGFRM_SitePlan::CBKPageClick() {
  TGClass_SitePlan* s = SitePlan();
  if (InSetup() || !s) return;
  s->Params()->SetKonfigurePage(CBKPage->isChecked());
  PropertyChange(s->Params()->KonfigurePage() && s->Objects()->ItemCount() > 0 ? PCC_Plan : PCC_NoRecalc);
}

void TGFRM_SitePlan::CBUseInLayoutOverviewClick() {
  TGClass_SitePlan* s = SitePlan();
  if (InSetup() || !s) return;
  s->SetUseInLayoutOverview(CBUseInLayoutOverview->isChecked());
  PropertyChange(PCC_NoRecalc);
}
