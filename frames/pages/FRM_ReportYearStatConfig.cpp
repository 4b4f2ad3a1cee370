/*
 * Shows the layout settings of an annual statistics object in a property frame and stores each
 * change at once. SetupEdits fills the controls from the object under a TFrameSetup; the signals
 * of the controls lead to handlers that write a single setting and report it with PropertyChange.
 * The four caption edits share one handler, told apart by a property number. That handler also
 * hears texts set by the program, so the InSetup() test is what keeps filling the frame from
 * writing back.
 */
#include "frames/pages/FRM_ReportYearStatConfig.h"

#include "base/Quarlo.Text.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Decimals = 1226, QX_Text = 1118, QX_Minimum = 3501, QX_Maximum = 3502, QX_Arrangement = 3507,
                  QX_HalfYear = 3498, QX_BasicWidth = 3499;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

TGFRM_ReportYearStatConfig::TGFRM_ReportYearStatConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 282);
  LBDecimals = FrameLabel(FramePanel, QStringLiteral("LBDecimals"), ResStrColon(QX_Decimals), Margin, 12);
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 38, W - 2 * Margin, 2);
  // The caption is joined from two resource texts, and only the second brings the colon.
  LBMin = FrameLabel(FramePanel, QStringLiteral("LBMin"), ResStr(QX_Text) + u' ' + ResStrColon(QX_Minimum), Margin,
                     52);
  LBMax = FrameLabel(FramePanel, QStringLiteral("LBMax"), ResStr(QX_Text) + u' ' + ResStrColon(QX_Maximum), Margin,
                     80);
  LBA = FrameLabel(FramePanel, QStringLiteral("LBA"), ResStrColon(QX_Arrangement), Margin, 108);
  BV2 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV2"), Margin, 162, W - 2 * Margin, 2);
  LBH1 = FrameLabel(FramePanel, QStringLiteral("LBH1"), ResStr(QX_Text) + QStringLiteral(" 1. ") + ResStrColon(QX_HalfYear),
                    Margin, 176);
  LBH2 = FrameLabel(FramePanel, QStringLiteral("LBH2"), ResStr(QX_Text) + QStringLiteral(" 2. ") + ResStrColon(QX_HalfYear),
                    Margin, 204);
  LBBasicWide = FrameLabel(FramePanel, QStringLiteral("LBBasicWide"), ResStrColon(QX_BasicWidth), Margin, 232);
  // The input column starts at 150, or further right if a label needs it. A label 160 wide at x =
  // 8 moves it to 8 + 160 + 8 = 176, which leaves 400 - 176 - 8 = 216 for the edits.
  int x = 150;
  for (TQuarloLabel* l : {LBDecimals, LBMin, LBMax, LBA, LBH1, LBH2, LBBasicWide}) x = qMax(x, l->x() + l->width() + 8);
  const int ew = W - x - Margin;
  EDDecimals = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDDecimals"), x, 8, 70, 22);
  EDDecimals->SetMinValue(0);
  EDDecimals->SetMaxValue(8);
  EDDecimals->SetIncrement(1);
  EDMinCaption = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDMinCaption"), x, 48, ew, 22);
  EDMaxCaption = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDMaxCaption"), x, 76, ew, 22);
  RBMinMax = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBMinMax"), x, 106, ew, 20);
  RBMinMax->setText(ResStr(QX_Minimum) + QStringLiteral(" ----- ") + ResStr(QX_Maximum));
  RBMaxMin = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBMaxMin"), x, 130, ew, 20);
  RBMaxMin->setText(ResStr(QX_Maximum) + QStringLiteral(" ----- ") + ResStr(QX_Minimum));
  EDH1 = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDH1"), x, 172, ew, 22);
  EDH2 = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDH2"), x, 200, ew, 22);
  EDBasicWide = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDBasicWide"), x, 228, 90, 22);
  SetupMillimetreSpin(EDBasicWide, 2, 50);
  LBmm = FrameLabel(FramePanel, QStringLiteral("LBmm"), QStringLiteral("mm"), x + 96, 232);
  // Cuts the panel to its content before AdjustToFramePanel takes over its size: the last row ends
  // at 228 + 22 = 250.
  FramePanel->resize(W, 262);
  AdjustToFramePanel();
  QuarloConnect(EDDecimals, &TQuarloSpinEdit::UserChanged, this, [this] { EDDecimalsChange(); });
  // The numbers 3 to 6 are the property numbers that CaptionChange passes on to SetPVString; they
  // must match the edit beside them. Qt emits textChanged for each typed character and for setText
  // too.
  QuarloConnect(EDMinCaption, &QLineEdit::textChanged, this, [this] { CaptionChange(3, EDMinCaption); });
  QuarloConnect(EDMaxCaption, &QLineEdit::textChanged, this, [this] { CaptionChange(4, EDMaxCaption); });
  QuarloConnect(EDH1, &QLineEdit::textChanged, this, [this] { CaptionChange(5, EDH1); });
  QuarloConnect(EDH2, &QLineEdit::textChanged, this, [this] { CaptionChange(6, EDH2); });
  QuarloConnect(EDBasicWide, &TQuarloSpinEdit::UserChanged, this, [this] { EDBasicWideChange(); });
  QuarloConnect(RBMinMax, &QRadioButton::clicked, this, [this] { RBMinMaxClick(); });
  QuarloConnect(RBMaxMin, &QRadioButton::clicked, this, [this] { RBMinMaxClick(); });
}

// Null when the frame's property is of another class; SetupEdits and the handlers then do nothing.
TGClass_ReportYearStatConfig* TGFRM_ReportYearStatConfig::Config() const {
  return QuarloDynCast<TGClass_ReportYearStatConfig>(FPropQuarlo);
}

void TGFRM_ReportYearStatConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportYearStatConfig* c = Config();
  if (!c) return;
  // Needed before the first setText: without it, each caption filled in would come back through
  // CaptionChange as a change by the user.
  const TFrameSetup setup(FInSetup);
  EDDecimals->SetValue(c->Decimals());
  EDMinCaption->setText(c->MinCaption());
  EDMaxCaption->setText(c->MaxCaption());
  (c->SwitchMinMax() ? RBMaxMin : RBMinMax)->setChecked(true);
  EDH1->setText(c->Half1Caption());
  EDH2->setText(c->Half2Caption());
  // The object counts the width in tenths of a millimetre, the edit in millimetres: a stored 150
  // shows as 15.
  EDBasicWide->SetValue(c->BasicCellWide() / 10.0);
}

void TGFRM_ReportYearStatConfig::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The samples below pass through the same signals as typed text; the setup state keeps "Min" and
  // "Max" out of a real object.
  const TFrameSetup setup(FInSetup);
  EDDecimals->SetValue(1);
  EDMinCaption->setText(QStringLiteral("Min"));
  EDMaxCaption->setText(QStringLiteral("Max"));
  RBMinMax->setChecked(true);
  EDH1->setText(QStringLiteral("1. ") + ResStr(QX_HalfYear));
  EDH2->setText(QStringLiteral("2. ") + ResStr(QX_HalfYear));
  // Given in millimetres as the edit shows them, not in the tenths of the object.
  EDBasicWide->SetValue(15);
}

void TGFRM_ReportYearStatConfig::EDDecimalsChange() {
  TGClass_ReportYearStatConfig* c = Config();
  if (InSetup() || !c) return;
  // The edit is set up for 0 to 8 decimals, which fits a byte.
  c->SetDecimals(RoundScaled<quint8>(EDDecimals->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportYearStatConfig::CaptionChange(int PropID, TQuarloEdit* Edit) {
  TGClass_ReportYearStatConfig* c = Config();
  if (InSetup() || !c) return;
  // Only the stored caption loses its trailing blanks; the edit keeps them. This runs at every
  // keystroke, and cutting the edit's own text would make it impossible to type a blank between
  // two words.
  c->SetPVString(PropID, TrimRightChar(Edit->text(), u' '));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportYearStatConfig::EDBasicWideChange() {
  TGClass_ReportYearStatConfig* c = Config();
  if (InSetup() || !c) return;
  // The way back from SetupEdits: 15 millimetres in the edit are stored as 150 tenths.
  c->SetBasicCellWide(StoredTenths<quint16>(EDBasicWide));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportYearStatConfig::RBMinMaxClick() {
  TGClass_ReportYearStatConfig* c = Config();
  if (InSetup() || !c) return;
  // One button is enough to read, since the two exclude each other: if it is not checked, the
  // minimum comes first.
  c->SetSwitchMinMax(RBMaxMin->isChecked());
  PropertyChange(PCC_Pictures);
}
