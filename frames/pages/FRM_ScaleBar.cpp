/*
 * Shows the number of divisions and the alignment of a scale bar in a property frame. SetupEdits
 * fills the controls from the object, and the two handlers store a change by the user and report
 * it, unless InSetup() holds or there is no scale bar.
 */
#include "frames/pages/FRM_ScaleBar.h"

#include <QGroupBox>

#include "frames/pages/QVC_FrameControls.h"
#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 QX_Divisions = 3191, QX_Alignment = 1168, QX_Left = 1017, QX_Right = 1019;
constexpr quint16 PCC_Redraw = 201, PCC_Layout = 202;
constexpr int W = 330, Margin = 8;
}  // namespace

TGFRM_ScaleBar::TGFRM_ScaleBar(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 96);
  LB_DividerCount = FrameLabel(FramePanel, QStringLiteral("LB_DividerCount"), ResStrColon(QX_Divisions), Margin, 10);
  // The edit starts at 200, or 8 pixels after a caption that reaches further.
  const int x = qMax(200, LB_DividerCount->x() + LB_DividerCount->width() + 8);
  ED_DividerCount = QVCSpinEdit(FramePanel, QStringLiteral("ED_DividerCount"), x, 6, 70, 4, 1000, 1, 4);
  GroupAlign = FrameControl<QGroupBox>(FramePanel, QStringLiteral("GroupAlign"), Margin, 36, W - 2 * Margin, 54);
  GroupAlign->setTitle(ResStr(QX_Alignment));
  RB1 = FrameControl<TQuarloRadioButton>(GroupAlign, QStringLiteral("RB1"), 12, 22, 120, 22);
  RB1->setText(ResStr(QX_Left));
  RB2 = FrameControl<TQuarloRadioButton>(GroupAlign, QStringLiteral("RB2"), 140, 22, 120, 22);
  RB2->setText(ResStr(QX_Right));
  AdjustToFramePanel();
  QuarloConnect(ED_DividerCount, &TQuarloSpinEdit::UserChanged, this, [this] { ED_DividerCountChange(); });
  QuarloConnect(RB1, &QRadioButton::clicked, this, [this] { RBClick(); });
  QuarloConnect(RB2, &QRadioButton::clicked, this, [this] { RBClick(); });
}

TGClass_ScaleBar* TGFRM_ScaleBar::ScaleBar() const { return QuarloDynCast<TGClass_ScaleBar>(FPropQuarlo); }

void TGFRM_ScaleBar::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ScaleBar* b = ScaleBar();
  if (!b) return;
  const TFrameSetup setup(FInSetup);
  ED_DividerCount->SetValue(b->Dividers());
  // A centred bar checks neither button.
  RB1->setAutoExclusive(false);
  // Qt does not let the checked button of an exclusive group be unchecked. With exclusivity left
  // on, a change from a left-aligned to a centred bar would keep RB1 checked.
  RB2->setAutoExclusive(false);
  RB1->setChecked(b->Alignment() == sba_Left);
  RB2->setChecked(b->Alignment() == sba_Right);
  RB1->setAutoExclusive(true);
  RB2->setAutoExclusive(true);
}

void TGFRM_ScaleBar::SetHelpCtrlClassMode(bool) {
  const TFrameSetup setup(FInSetup);
  ED_DividerCount->SetValue(4);
  RB1->setChecked(true);
}

void TGFRM_ScaleBar::ED_DividerCountChange() {
  TGClass_ScaleBar* b = ScaleBar();
  if (InSetup() || !b) return;
  b->SetDividers(StoredSpinValue<quint8>(ED_DividerCount));
  // A new number of divisions is reported with the redraw code, a new alignment with the layout
  // code.
  PropertyChange(PCC_Redraw);
}

void TGFRM_ScaleBar::RBClick() {
  TGClass_ScaleBar* b = ScaleBar();
  if (InSetup() || !b) return;
  // If neither button is checked, the alignment stays as it is.
  if (RB1->isChecked()) b->SetAlignment(sba_Left);
  else if (RB2->isChecked()) b->SetAlignment(sba_Right);
  PropertyChange(PCC_Layout);
}
