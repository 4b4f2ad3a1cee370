/*
 * Shows one paper format in edits and writes each change straight back to it. SetupEdits fills the
 * controls inside a TFrameSetup block, and the change handlers return while InSetup() is true, so
 * filling the frame never writes to the format. ShowMetric is a state of the view alone: it sets
 * the factor for showing and for storing, and UnitClick flips it and refills the edits.
 */
#include "frames/pages/FRM_PaperSize.h"

#include "graphics/pages/TG_PaperSizes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 1087, QX_Unit = 1262, QX_Cm = 4333, QX_Inch = 8857, QX_Height = 1051, QX_Width = 1242;
constexpr quint16 PCC_Name = 208;
constexpr double kCmPerInch = 2.54;
constexpr int W = 300, Margin = 8;
}  // namespace

TGFRM_PaperSize::TGFRM_PaperSize(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 122);
  lbl_Name = FrameLabel(FramePanel, QStringLiteral("lbl_Name"), ResStr(QX_Name), Margin, 12);
  lbl_Unit = FrameLabel(FramePanel, QStringLiteral("lbl_Unit"), ResStrColon(QX_Unit), Margin, 40);
  lbl_Height = FrameLabel(FramePanel, QStringLiteral("lbl_Height"), ResStrColon(QX_Height), Margin, 68);
  lbl_Width = FrameLabel(FramePanel, QStringLiteral("lbl_Width"), ResStrColon(QX_Width), Margin, 96);
  // The edits share one left border: at least 90, otherwise 8 pixels right of the widest caption.
  // A caption ending at 100 moves all of them to 108, and the name edit gets narrower by the same
  // amount.
  int x = 90;
  for (TQuarloLabel* l : {lbl_Name, lbl_Unit, lbl_Height, lbl_Width}) x = qMax(x, l->x() + l->width() + 8);
  tbx_Name = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_Name"), x, 8, W - x - Margin, 22);
  rbt_Metric = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("rbt_Metric"), x, 38, 70, 20);
  rbt_Metric->setText(ResStr(QX_Cm));
  rbt_Us = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("rbt_Us"), x + 80, 38, 90, 20);
  rbt_Us->setText(ResStr(QX_Inch));
  tbx_Height = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("tbx_Height"), x, 64, 100, 22);
  tbx_Width = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("tbx_Width"), x, 92, 100, 22);
  for (TQuarloSpinEdit* e : {tbx_Height, tbx_Width}) {
    e->SetSpinValueType(vtFloat);
    e->SetIncrement(1);
  }
  AdjustToFramePanel();
  // textChanged is also emitted by setText(), so the InSetup() check in tbx_NameChange is what
  // keeps SetupEdits from writing the name back.
  QuarloConnect(tbx_Name, &QLineEdit::textChanged, this, [this] { tbx_NameChange(); });
  QuarloConnect(tbx_Height, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_HeightChange(); });
  QuarloConnect(tbx_Width, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_WidthChange(); });
  QuarloConnect(rbt_Metric, &QAbstractButton::clicked, this, [this] { UnitClick(true); });
  QuarloConnect(rbt_Us, &QAbstractButton::clicked, this, [this] { UnitClick(false); });
}

TGClass_PaperSize* TGFRM_PaperSize::PaperSize() const { return QuarloDynCast<TGClass_PaperSize>(FPropQuarlo); }

void TGFRM_PaperSize::UpdateUnitLimits() {
  // The limits are 1 to 1000 cm in either unit: in inches that is about 0.39 to 393.7, with two
  // decimals instead of one.
  const double factor = ShowMetric ? 1.0 : 1.0 / kCmPerInch;
  for (TQuarloSpinEdit* e : {tbx_Height, tbx_Width}) {
    e->SetFloatDecimals(ShowMetric ? 1 : 2);
    e->SetMinValue(1.0 * factor);
    e->SetMaxValue(1000.0 * factor);
  }
}

void TGFRM_PaperSize::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_PaperSize* p = PaperSize();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  tbx_Name->setText(p->Name());
  rbt_Metric->setChecked(ShowMetric);
  rbt_Us->setChecked(!ShowMetric);
  // The limits are switched before the values are set, so that each value meets the range and
  // decimals of its own unit.
  UpdateUnitLimits();
  const double factor = ShowMetric ? 1.0 : 1.0 / kCmPerInch;
  // A height of 29.7 cm is shown as 29.7 / 2.54, about 11.69, when inches are chosen.
  tbx_Height->SetValue(p->Height() * factor);
  tbx_Width->SetValue(p->Width() * factor);
}

void TGFRM_PaperSize::tbx_NameChange() {
  TGClass_PaperSize* p = PaperSize();
  if (InSetup() || !p) return;
  p->SetName(tbx_Name->text());
  RefreshClassName();
  PropertyChange(PCC_Name);
}

// The format keeps centimetres: a value shown in inches is converted back when stored.
void TGFRM_PaperSize::tbx_HeightChange() {
  TGClass_PaperSize* p = PaperSize();
  if (InSetup() || !p) return;
  // An entry of 11 in inches is stored as 27.94 cm.
  p->SetHeight(tbx_Height->Value() * (ShowMetric ? 1.0 : kCmPerInch));
}

void TGFRM_PaperSize::tbx_WidthChange() {
  TGClass_PaperSize* p = PaperSize();
  if (InSetup() || !p) return;
  p->SetWidth(tbx_Width->Value() * (ShowMetric ? 1.0 : kCmPerInch));
}

void TGFRM_PaperSize::UnitClick(bool Metric) {
  // A click on the unit already shown changes nothing. Otherwise the edits are refilled from the
  // stored centimetres, which stay as they are.
  if (InSetup() || Metric == ShowMetric) return;
  ShowMetric = Metric;
  SetupEdits();
}
