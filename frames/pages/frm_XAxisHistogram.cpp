#include "frames/pages/frm_XAxisHistogram.h"

#include <QFocusEvent>
#include <QGroupBox>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/QVC_FrameControls.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_IntervalCalc = 10477, QX_AutoIntervals = 10475, QX_Width = 10461, QX_Count = 4706,
                  QX_SigDecimals = 10476, QX_Display = 2416, QX_Text = 1118, QX_Decimals = 8310, QX_Value = 6969;
constexpr quint16 PCC_Redraw = 201, PCC_Pictures = 203, PCC_Automatic = 371;
constexpr int W = 380, Margin = 8, EditX = 230;
}  // namespace

TGfrm_XAxisHistogram::TGfrm_XAxisHistogram(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 250);
  const int gw = W - 2 * Margin;
  grp_Intervall = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Intervall"), Margin, 4, gw, 148);
  grp_Intervall->setTitle(ResStr(QX_IntervalCalc));
  cbx_IntervalAuto = FrameControl<TQuarloCheckBox>(grp_Intervall, QStringLiteral("cbx_IntervalAuto"), 10, 20, gw - 20, 20);
  cbx_IntervalAuto->setText(ResStr(QX_AutoIntervals));
  grp_IntervalManual = FrameControl<QGroupBox>(grp_Intervall, QStringLiteral("grp_IntervalManual"), 10, 44, gw - 20, 98);
  rbt_IntervalWidth = FrameControl<TQuarloRadioButton>(grp_IntervalManual, QStringLiteral("rbt_IntervalWidth"), 8, 12, 200, 20);
  rbt_IntervalWidth->setText(ResStrColon(QX_Width));
  tbx_IntervalWidth = FrameControl<TQuarloEdit>(grp_IntervalManual, QStringLiteral("tbx_IntervalWidth"), EditX - 20, 10, 100, 22);
  tbx_IntervalWidth->setReadOnly(true);
  rbt_IntervalCount = FrameControl<TQuarloRadioButton>(grp_IntervalManual, QStringLiteral("rbt_IntervalCount"), 8, 40, 200, 20);
  rbt_IntervalCount->setText(ResStrColon(QX_Count));
  tbx_IntervalCount = QVCSpinEdit(grp_IntervalManual, QStringLiteral("tbx_IntervalCount"), EditX - 20, 38, 70, 1, 100000, 1, 6);
  lbl_SigDecimals = FrameLabel(grp_IntervalManual, QStringLiteral("lbl_SigDecimals"), ResStrColon(QX_SigDecimals), 26, 72);
  tbx_SigDecimals = QVCSpinEdit(grp_IntervalManual, QStringLiteral("tbx_SigDecimals"),
                                qMax(EditX - 20, lbl_SigDecimals->x() + lbl_SigDecimals->width() + 8), 66, 70, 0, 0, 1, 3);
  grp_DisplaySettings = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_DisplaySettings"), Margin, 156, gw, 88);
  grp_DisplaySettings->setTitle(ResStr(QX_Display));
  lbl_Label = FrameLabel(grp_DisplaySettings, QStringLiteral("lbl_Label"), ResStrColon(QX_Text), 10, 26);
  lbl_Decimals = FrameLabel(grp_DisplaySettings, QStringLiteral("lbl_Decimals"), ResStrColon(QX_Decimals), 10, 56);
  const int dx = qMax(lbl_Label->x() + lbl_Label->width(), lbl_Decimals->x() + lbl_Decimals->width()) + 8;
  tbx_Label = FrameControl<TQuarloEdit>(grp_DisplaySettings, QStringLiteral("tbx_Label"), dx, 22, gw - dx - 10, 22);
  tbx_Decimals = QVCSpinEdit(grp_DisplaySettings, QStringLiteral("tbx_Decimals"), dx, 52, 60, 0, 0, 1, 3);
  AdjustToFramePanel();
  tbx_IntervalWidth->installEventFilter(this);
  QuarloConnect(cbx_IntervalAuto, &QCheckBox::clicked, this, [this] { cbx_IntervalAutoClick(); });
  QuarloConnect(rbt_IntervalWidth, &QRadioButton::clicked, this, [this] { rbtClick(); });
  QuarloConnect(rbt_IntervalCount, &QRadioButton::clicked, this, [this] { rbtClick(); });
  QuarloConnect(tbx_IntervalCount, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_IntervalCountChange(); });
  QuarloConnect(tbx_SigDecimals, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_SigDecimalsChange(); });
  QuarloConnect(tbx_Label, &QLineEdit::textChanged, this, [this] { tbx_LabelChange(); });
  QuarloConnect(tbx_Decimals, &TQuarloSpinEdit::UserChanged, this, [this] { tbx_DecimalsChange(); });
}

TGClass_XAxisHistogram* TGfrm_XAxisHistogram::Axis() const { return QuarloDynCast<TGClass_XAxisHistogram>(FPropQuarlo); }

void TGfrm_XAxisHistogram::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_XAxisHistogram* a = Axis();
  if (!a) return;
  const TFrameSetup setup(FInSetup);
  tbx_IntervalWidth->setText(FloatToStrFixed(a->IntervalWidth(), a->SigDecimals()));
  tbx_IntervalCount->SetValue(a->IntervalCount());
  TGClass_QXChartAxis* axis = a->QXChartAxis();
  tbx_Label->setText(axis && axis->ChartParameter() ? axis->ChartParameter()->Title() : QString());
  tbx_Decimals->SetValue(a->AxisParams() ? a->AxisParams()->Decimals() : 0);
  tbx_SigDecimals->SetValue(a->SigDecimals());
  cbx_IntervalAuto->setChecked(a->IntervalType() == QXHis_Auto);
  rbt_IntervalWidth->setChecked(a->IntervalType() == QXHis_Width);
  rbt_IntervalCount->setChecked(a->IntervalType() == QXHis_Count);
  SetStatus();
}

void TGfrm_XAxisHistogram::SetStatus() {
  TGClass_XAxisHistogram* a = Axis();
  if (!a) return;
  const QXHis_IntervalType t = a->IntervalType();
  for (QWidget* w : {static_cast<QWidget*>(tbx_SigDecimals), static_cast<QWidget*>(rbt_IntervalWidth),
                     static_cast<QWidget*>(rbt_IntervalCount)})
    w->setEnabled(t != QXHis_Auto);
  tbx_IntervalWidth->setEnabled(t == QXHis_Width);
  tbx_IntervalCount->setEnabled(t == QXHis_Count);
}

bool TGfrm_XAxisHistogram::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == tbx_IntervalWidth && UserFocusIn(Event)) AfterEvent(this, [this] { tbx_IntervalWidthEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGfrm_XAxisHistogram::cbx_IntervalAutoClick() {
  TGClass_XAxisHistogram* a = Axis();
  if (InSetup() || !a) return;
  a->SetIntervalType(cbx_IntervalAuto->isChecked() ? QXHis_Auto : QXHis_Width);
  if (a->IntervalType() != QXHis_Auto) return SetupEdits();
  SetStatus();
  PropertyChange(PCC_Automatic);
}

void TGfrm_XAxisHistogram::rbtClick() {
  TGClass_XAxisHistogram* a = Axis();
  if (InSetup() || !a) return;
  a->SetIntervalType(rbt_IntervalWidth->isChecked() ? QXHis_Width : QXHis_Count);
  SetStatus();
}

void TGfrm_XAxisHistogram::tbx_IntervalWidthEnter() {
  TGClass_XAxisHistogram* a = Axis();
  if (InSetup() || !a) return;
  double width = a->IntervalWidth();
  if (ExecuteNumberDialogAtControl(width, ResStr(QX_Value), tbx_IntervalWidth)) {
    a->SetIntervalWidth(width);
    PropertyChange(PCC_Pictures);
    SetupEdits();
  }
  SetFocusToTreeView();
}

void TGfrm_XAxisHistogram::tbx_IntervalCountChange() {
  TGClass_XAxisHistogram* a = Axis();
  if (InSetup() || !a) return;
  a->SetIntervalCount(StoredSpinValue<qint32>(tbx_IntervalCount));
  PropertyChange(PCC_Pictures);
  SetupEdits();
}

void TGfrm_XAxisHistogram::tbx_SigDecimalsChange() {
  TGClass_XAxisHistogram* a = Axis();
  if (InSetup() || !a) return;
  a->SetSigDecimals(StoredSpinValue<quint8>(tbx_SigDecimals));
  a->SetIntervalWidth(RoundToDigits(a->IntervalWidth(), a->SigDecimals()));
  SetupEdits();
  PropertyChange(PCC_Pictures);
}

void TGfrm_XAxisHistogram::tbx_LabelChange() {
  TGClass_XAxisHistogram* a = Axis();
  if (InSetup() || !a || !a->QXChartAxis() || !a->QXChartAxis()->ChartParameter()) return;
  a->QXChartAxis()->ChartParameter()->SetTitle(tbx_Label->text());
  PropertyChange(PCC_Redraw);
}

void TGfrm_XAxisHistogram::tbx_DecimalsChange() {
  TGClass_XAxisHistogram* a = Axis();
  if (InSetup() || !a || !a->AxisParams()) return;
  a->AxisParams()->SetDecimals(StoredSpinValue<quint8>(tbx_Decimals));
  PropertyChange(PCC_Redraw);
}
