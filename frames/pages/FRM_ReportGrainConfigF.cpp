/*
 * A table settings page driven by data: the row list and the property numbers given to the
 * constructor decide which controls exist and where their values are stored. SetupEdits reads
 * those properties from Config() into the controls, and the change handlers write them back by the
 * same numbers. Derived pages supply only the list, the class check in Config() and their sample
 * values. FRows, lbl_Rows and tbx_Rows run in parallel, so one index names a row in all three.
 */
#include "frames/pages/FRM_ReportGrainConfigF.h"

#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_BasicWidth = 3499, QX_Decimals = 1226, QX_DrawHeader = 5474, QX_ParticleSizes = 5433,
                  QX_mm = 5303, QX_ResidueG = 4831, QX_ResiduePct = 5311, QX_PassingPct = 5312, QX_Share = 4829;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 420, Margin = 8, RowStep = 28;
}  // namespace

// Config() is pure virtual and must not be called while this constructor runs; the connected
// handlers call it later, on a user's change.
TGReportGrainRowsFrame::TGReportGrainRowsFrame(QWidget* AOwner, const QList<TGrainReportRow>& Rows, int WidePropID,
                                               int HeaderPropID, int DecimalsPropID)
    : TQ3PropertyFrame(AOwner),
      FRows(Rows),
      FWidePropID(WidePropID),
      FHeaderPropID(HeaderPropID),
      FDecimalsPropID(DecimalsPropID) {
  const int wideRows = DecimalsPropID ? 2 : 1;
  const int wideHeight = 8 + wideRows * RowStep;
  // One line more than there are rows, for the check box on top. Five rows without decimals give
  // 36 + 176 = 212 pixels, eight rows with decimals 64 + 260 = 324.
  const int headerHeight = 8 + (int(Rows.size()) + 1) * RowStep;
  FramePanel = MakeFramePanel(W, wideHeight + headerHeight);
  pan_Wide = FrameControl<TQuarloCaptionPanel>(FramePanel, QStringLiteral("pan_Wide"), 0, 0, W, wideHeight);
  pan_Wide->SetCaption(QString());
  pan_Header =
      FrameControl<TQuarloCaptionPanel>(FramePanel, QStringLiteral("pan_Header"), 0, wideHeight, W, headerHeight);
  pan_Header->SetCaption(QString());

  int y = 8;
  if (DecimalsPropID) {
    LBDecimals = FrameLabel(pan_Wide, QStringLiteral("LBDecimals"), ResStrColon(QX_Decimals), Margin, y + 4);
    y += RowStep;
  }
  LBBasicWide = FrameLabel(pan_Wide, QStringLiteral("LBBasicWide"), ResStrColon(QX_BasicWidth), Margin, y + 4);
  // Both edits share one left edge, behind the wider label and at least at 160. LBDecimals is null
  // when no decimals were requested, so the loop tests for it.
  int x = 160;
  for (TQuarloLabel* l : {LBDecimals, LBBasicWide})
    if (l) x = qMax(x, l->x() + l->width() + 8);
  if (DecimalsPropID) {
    EDDecimals = FrameControl<TQuarloSpinEdit>(pan_Wide, QStringLiteral("EDDecimals"), x, 8, 70, 22);
    EDDecimals->SetMinValue(0);
    EDDecimals->SetMaxValue(8);
    EDDecimals->SetIncrement(1);
  }
  EDBasicWide = FrameControl<TQuarloSpinEdit>(pan_Wide, QStringLiteral("EDBasicWide"), x, y, 90, 22);
  SetupMillimetreSpin(EDBasicWide, 2, 50);
  FrameLabel(pan_Wide, QStringLiteral("LBmm"), QStringLiteral("mm"), x + 96, y + 4);

  cbx_DrawHeader = FrameControl<TQuarloCheckBox>(pan_Header, QStringLiteral("cbx_DrawHeader"), Margin, 8, W - 2 * Margin, 20);
  cbx_DrawHeader->setText(ResStrColon(QX_DrawHeader));
  int rx = 160;
  // All labels come first, since the edits' common left edge is known only after the widest label
  // has been measured.
  for (qsizetype i = 0; i < Rows.size(); ++i) {
    auto* l = FrameLabel(pan_Header, QStringLiteral("lbl_Row%1").arg(i + 1), Rows[i].Label, Margin + 20,
                         8 + int(i + 1) * RowStep + 4);
    lbl_Rows << l;
    rx = qMax(rx, l->x() + l->width() + 8);
  }
  for (qsizetype i = 0; i < Rows.size(); ++i) {
    auto* e = FrameControl<TQuarloEdit>(pan_Header, QStringLiteral("tbx_Row%1").arg(i + 1), rx, 8 + int(i + 1) * RowStep,
                                        W - rx - Margin, 22);
    tbx_Rows << e;
    // The row index is captured by value; a reference to the loop variable would dangle once the
    // constructor ends.
    QuarloConnect(e, &QLineEdit::textChanged, this, [this, i] { RowChange(int(i)); });
  }
  AdjustToFramePanel();
  QuarloConnect(EDBasicWide, &TQuarloSpinEdit::UserChanged, this, [this] { EDBasicWideChange(); });
  if (EDDecimals) QuarloConnect(EDDecimals, &TQuarloSpinEdit::UserChanged, this, [this] { EDDecimalsChange(); });
  QuarloConnect(cbx_DrawHeader, &QCheckBox::clicked, this, [this] { cbx_DrawHeaderClick(); });
}

void TGReportGrainRowsFrame::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TG_Quarlo* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  if (EDDecimals) EDDecimals->SetValue(c->GetPVByte(FDecimalsPropID));
  // The width is stored in tenths of a millimetre: 150 shows as 15.0.
  EDBasicWide->SetValue(c->GetPVWord16(FWidePropID) / 10.0);
  // Only the value 1 counts as drawn.
  const bool draw = c->GetPVByte(FHeaderPropID) == 1;
  cbx_DrawHeader->setChecked(draw);
  EnableRowHeaders(draw);
  // setText raises textChanged and so RowChange, which the setup guard makes return without
  // storing.
  for (qsizetype i = 0; i < FRows.size(); ++i) tbx_Rows[i]->setText(c->GetPVString(FRows[i].PropID));
}

// Greys out the row labels and edits; their texts are kept, so switching the header on again
// brings them back.
void TGReportGrainRowsFrame::EnableRowHeaders(bool Enabled) {
  for (TQuarloLabel* l : lbl_Rows) l->setEnabled(Enabled);
  for (TQuarloEdit* e : tbx_Rows) e->setEnabled(Enabled);
}

void TGReportGrainRowsFrame::cbx_DrawHeaderClick() {
  TG_Quarlo* c = Config();
  if (InSetup() || !c) return;
  c->SetPVByte(FHeaderPropID, cbx_DrawHeader->isChecked() ? 1 : 0);
  PropertyChange(PCC_Pictures);
  // Filling the page again enables or disables the rows from the value just stored.
  SetupEdits();
}

void TGReportGrainRowsFrame::EDBasicWideChange() {
  TG_Quarlo* c = Config();
  if (InSetup() || !c) return;
  // Back to tenths: 15.5 mm is stored as 155.
  c->SetPVWord16(FWidePropID, StoredTenths<quint16>(EDBasicWide));
  PropertyChange(PCC_Pictures);
}

void TGReportGrainRowsFrame::EDDecimalsChange() {
  TG_Quarlo* c = Config();
  if (InSetup() || !c || !EDDecimals) return;
  c->SetPVByte(FDecimalsPropID, RoundScaled<quint8>(EDDecimals->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

// The range check protects both lists, as the same index picks the property and the edit.
void TGReportGrainRowsFrame::RowChange(int Row) {
  TG_Quarlo* c = Config();
  if (InSetup() || !c || Row < 0 || Row >= FRows.size()) return;
  c->SetPVString(FRows[Row].PropID, tbx_Rows[Row]->text());
  PropertyChange(PCC_Pictures);
}

// The last argument, 0, means no decimals: EDDecimals stays null on this page, and the sample
// values below set the width only.
TGFRM_ReportGrainConfigF::TGFRM_ReportGrainConfigF(QWidget* AOwner)
    : TGReportGrainRowsFrame(AOwner,
                             {{ResStrColon(QX_ParticleSizes) + u' ' + ResStrColon(QX_mm), 4},
                              {ResStrColon(QX_ResidueG), 5},
                              {ResStrColon(QX_ResiduePct), 6},
                              {ResStrColon(QX_PassingPct), 7},
                              {ResStrColon(QX_Share), 10}},
                             2, 3, 0) {}

TG_Quarlo* TGFRM_ReportGrainConfigF::Config() const { return QuarloDynCast<TGClass_ReportGrainConfigF>(FPropQuarlo); }

void TGFRM_ReportGrainConfigF::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDBasicWide->SetValue(15);
}
