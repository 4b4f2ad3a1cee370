/*
 * Lets the user choose between one common value axis and an axis for each series, and whether the
 * quick settings may offer the axis. SetupEdits shows the object's state under a setup guard, and
 * the click handlers write it back and post a change. Switching the axis mode also refreshes the
 * object tree, below the axis itself and below the series list of the owning data sequence.
 */
#include "frames/pages/FRM_ValueAxis.h"

#include "graphics/dataseq/TG_DataSeq.h"
#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_SameAxis = 3173, QX_OwnAxis = 3174, QX_Note = 3189, QX_Hint1 = 3187, QX_Hint2 = 3188,
                  QX_AllowQV = 3623;
constexpr quint16 PCC_Axis = 213, PCC_NoRecalc = 293;
constexpr int W = 380, Margin = 8;
}  // namespace

TGFRM_ValueAxis::TGFRM_ValueAxis(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 10);
  RB1 = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB1"), Margin, 6, W - 2 * Margin, 20);
  RB1->setText(ResStr(QX_SameAxis));
  RB2 = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RB2"), Margin, 28, W - 2 * Margin, 20);
  RB2->setText(ResStr(QX_OwnAxis));
  LBHint = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LBHint"), Margin + 20, 52, W - 2 * Margin - 20, 10);
  LBHint->setWordWrap(true);
  LBHint->setText(ResStrColon(QX_Note) + u'\n' + ResStr(QX_Hint1) + u' ' + ResStr(QX_Hint2));
  // The controls below are stacked from the wrapped height. A hint 40 high ends at 92, which puts
  // the bevel at 98, the check box at 106 and the panel's lower edge at 132.
  LBHint->resize(LBHint->width(), LBHint->heightForWidth(LBHint->width()));
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, LBHint->y() + LBHint->height() + 6,
                                   W - 2 * Margin, 2);
  BV1->setFrameShape(QFrame::HLine);
  CBAllowQV = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAllowQV"), Margin, BV1->y() + 8,
                                            W - 2 * Margin, 20);
  CBAllowQV->setText(ResStr(QX_AllowQV));
  FramePanel->resize(W, CBAllowQV->y() + CBAllowQV->height() + 6);
  AdjustToFramePanel();
  // Both buttons share one handler that reads RB1 alone. That suffices because radio buttons with
  // the same parent exclude each other.
  QuarloConnect(RB1, &QRadioButton::clicked, this, [this] { RBClick(); });
  QuarloConnect(RB2, &QRadioButton::clicked, this, [this] { RBClick(); });
  QuarloConnect(CBAllowQV, &QCheckBox::clicked, this, [this] { CBAllowQVClick(); });
}

TGClass_ValueAxis* TGFRM_ValueAxis::Axis() const { return QuarloDynCast<TGClass_ValueAxis>(FPropQuarlo); }

void TGFRM_ValueAxis::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ValueAxis* a = Axis();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  (a->UseMasterSkala() ? RB1 : RB2)->setChecked(true);
  // The hint concerns separate axes and is greyed while the common axis is chosen. RBClick repeats
  // this after each switch.
  LBHint->setEnabled(RB2->isChecked());
  CBAllowQV->setChecked(a->AllowQuickConfig());
}

void TGFRM_ValueAxis::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RB1->setChecked(true);
  CBAllowQV->setChecked(true);
}

void TGFRM_ValueAxis::RBClick() {
  TGClass_ValueAxis* a = Axis();
  if (InSetup() || !a) return;
  // Must be stored before the refreshes below, so that the child nodes are built from the new
  // mode.
  a->SetUseMasterSkala(RB1->isChecked());
  a->TreeViewUI_RefreshChildNodes(true);
  LBHint->setEnabled(RB2->isChecked());
  // The series hang under the data sequence and not under this axis, so their nodes need a refresh
  // of their own. Either one may be missing.
  if (auto* seq = ParentAs<TGClass_DataSeq>(a))
    if (TG_Quarlo* series = seq->Serien()) series->TreeViewUI_RefreshChildNodes(true);
  PropertyChange(PCC_Axis);
}

void TGFRM_ValueAxis::CBAllowQVClick() {
  TGClass_ValueAxis* a = Axis();
  if (InSetup() || !a) return;
  a->SetAllowQuickConfig(CBAllowQV->isChecked());
  // The option changes no axis, so it posts PCC_NoRecalc instead of the PCC_Axis that RBClick
  // posts.
  PropertyChange(PCC_NoRecalc);
}
