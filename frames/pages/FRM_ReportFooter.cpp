/*
 * Two property pages, one for grouping the report lines and one for a single footer line. Each
 * constructor builds the controls and connects them last; SetupEdits then copies the object's
 * values into the controls, and the change handlers copy a user's entry back and report it with
 * PropertyChange. Both directions share FInSetup: a TFrameSetup is held while controls are filled
 * and the handlers return while InSetup() is true, so filling a page does not write to the object.
 * The handlers also return when there is no object of the page's class.
 */
#include "frames/pages/FRM_ReportFooter.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "base/Quarlo.Text.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_ReportFooter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_Group = 4660, QX_GroupColumn = 4661;
constexpr quint16 QX_Name = 2051, QX_ToColumn = 4166, QX_RowType = 3682, QX_Decimals = 1226, QX_Confidence = 4337,
                  QX_Alpha = 4339, QX_Gost = 4341, QX_Notes = 4340, QX_MeanValue = 6149;
// The position in this table is the numeric value of TRepFooterLineType, because the list index is
// cast to that type. These ten take 0 to 9, and the constructor appends 10 to 12; reordering them
// would change the type a choice stores.
constexpr quint16 kTypeMessages[] = {1008, 7414, 6152, 6148, 6695, 6149, 6150, 3728, 6164, 4167};
constexpr const char* kAlphas[] = {"0.85", "0.90", "0.95", "0.975", "0.98", "0.99"};
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;

// The caption with a formula number behind it: Gost(6) ends in " (6)". The type list, the alpha
// label and the formula notes share it, so a number reads the same in all three.
QString Gost(int Formula) { return ResStr(QX_Gost) + QStringLiteral(" (%1)").arg(Formula); }

// Either "." or "," as the decimal separator; not a number for an empty or invalid text.
double AlphaOfText(QString Text) {
  bool ok = false;
  // With the comma replaced first, "0,95" and "0.95" both give 0.95 whatever the user's locale. A
  // text with two separators, such as "1.234,5", fails and gives NaN.
  const double v = QLocale::c().toDouble(Text.trimmed().replace(u',', u'.'), &ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}
}  // namespace

// --- footer ------------------------------------------------------------------------------------

TGFRM_ReportFooter::TGFRM_ReportFooter(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 84);
  CBGroup = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBGroup"), Margin, 8, W - 2 * Margin, 20);
  CBGroup->setText(ResStr(QX_Group));
  LBCol = FrameLabel(FramePanel, QStringLiteral("LBCol"), ResStrColon(QX_GroupColumn), 26, 40);
  LBCol->setWordWrap(true);
  // Wrapped over two lines, the label ends at x = 300, ten pixels before the spin edit at 310.
  LBCol->setGeometry(26, 36, W - 26 - 100, 36);
  EDGroupCol = FrameControl<TQuarloSpinEdit>(FramePanel, QStringLiteral("EDGroupCol"), W - 90, 40, 80, 22);
  // The page counts columns from 1, the object from 0; SetupEdits adds the one and
  // EDGroupColChange takes it off.
  EDGroupCol->SetMinValue(1);
  EDGroupCol->SetMaxValue(255);
  EDGroupCol->SetIncrement(1);
  EDGroupCol->setMaxLength(3);
  AdjustToFramePanel();
  // The clicked signal comes from the user only; setChecked in SetupEdits does not raise it.
  QuarloConnect(CBGroup, &QCheckBox::clicked, this, [this] { CBGroupClick(); });
  QuarloConnect(EDGroupCol, &TQuarloSpinEdit::UserChanged, this, [this] { EDGroupColChange(); });
}

TGClass_ReportFooter* TGFRM_ReportFooter::Footer() const { return QuarloDynCast<TGClass_ReportFooter>(FPropQuarlo); }

void TGFRM_ReportFooter::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportFooter* f = Footer();
  if (!f) return;
  const TFrameSetup setup(FInSetup);
  CBGroup->setChecked(f->GroupRecords());
  // Stored column 0 shows as 1. The cast to int comes before the addition, so the sum is not
  // limited to the stored type.
  EDGroupCol->SetValue(int(f->GroupColumn()) + 1);
  UpdateGroupColState();
}

// Fills in a sample column for the help display; the setup guard keeps that 1 out of any object
// being edited.
void TGFRM_ReportFooter::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDGroupCol->SetValue(1);
}

// The column can be edited only while grouping is on. The state is read from the object, not from
// the check box, so a change must be stored before this is called.
void TGFRM_ReportFooter::UpdateGroupColState() {
  TGClass_ReportFooter* f = Footer();
  EDGroupCol->setEnabled(f && f->GroupRecords());
}

void TGFRM_ReportFooter::CBGroupClick() {
  TGClass_ReportFooter* f = Footer();
  if (InSetup() || !f) return;
  f->SetGroupRecords(CBGroup->isChecked());
  PropertyChange(PCC_Pictures);
  UpdateGroupColState();
}

void TGFRM_ReportFooter::EDGroupColChange() {
  TGClass_ReportFooter* f = Footer();
  if (InSetup() || !f) return;
  // A column shown as 3 is stored as 2; the edit's minimum of 1 keeps the result from going below
  // 0.
  f->SetGroupColumn(RoundScaled<qint16>(EDGroupCol->CheckedValue() - 1, 1));
  PropertyChange(PCC_Pictures);
}

// --- footer line -------------------------------------------------------------------------------

TGFRM_ReportFooterLine::TGFRM_ReportFooterLine(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 350);
  const int gw = W - 2 * Margin;
  GBName = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBName"), Margin, 4, gw, 80);
  GBName->setTitle(ResStr(QX_Name));
  EDName = FrameControl<TQuarloButtonEdit>(GBName, QStringLiteral("EDName"), 10, 22, gw - 20, 22);
  EDName->SetButtonGlyph(btglyph_3Dots);
  LBJoinCell = FrameLabel(GBName, QStringLiteral("LBJoinCell"), ResStrColon(QX_ToColumn), 10, 54);
  // Placed behind the measured label, so a longer translated caption moves the edit instead of
  // running under it.
  EDJoinCell = FrameControl<TQuarloSpinEdit>(GBName, QStringLiteral("EDJoinCell"),
                                             LBJoinCell->x() + LBJoinCell->width() + 8, 50, 70, 22);
  EDJoinCell->SetMinValue(0);
  EDJoinCell->SetMaxValue(255);
  EDJoinCell->SetIncrement(1);
  EDJoinCell->setMaxLength(3);
  GBType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBType"), Margin, 88, gw, 256);
  GBType->setTitle(ResStr(QX_RowType));
  CBType = FrameControl<TQuarloCBDropDownList>(GBType, QStringLiteral("CBType"), 10, 22, gw - 20, 24);
  for (quint16 m : kTypeMessages) CBType->addItem(ResStr(m));
  // Entries 10, 11 and 12, each with the number of its formula. They must stay behind the table's
  // entries and in this order.
  CBType->addItem(ResStr(4342) + u' ' + Gost(6));
  CBType->addItem(ResStr(4343) + u' ' + Gost(7));
  CBType->addItem(ResStr(4344) + u' ' + Gost(8));
  LBDec = FrameLabel(GBType, QStringLiteral("LBDec"), ResStrColon(QX_Decimals), 10, 58);
  EdDec = FrameControl<TQuarloSpinEdit>(GBType, QStringLiteral("EdDec"), LBDec->x() + LBDec->width() + 8, 54, 60, 22);
  EdDec->SetMinValue(0);
  EdDec->SetMaxValue(8);
  EdDec->SetIncrement(1);
  EdDec->setMaxLength(1);
  // The box has no text of its own because a QCheckBox does not wrap its text; the wrapping label
  // beside it carries the caption, and a click on that label is passed on to the box.
  CBConfidence = FrameControl<TQuarloCheckBox>(GBType, QStringLiteral("CBConfidence"), 10, 84, 20, 20);
  LBConf = FrameLabel(GBType, QStringLiteral("LBConf"), ResStr(QX_Confidence), 32, 86);
  LBConf->setWordWrap(true);
  LBConf->setGeometry(32, 86, gw - 44, 52);
  ToggleOnLabelClick(LBConf, CBConfidence);
  LBAlpha = FrameLabel(GBType, QStringLiteral("LBAlpha"),
                       ResStrColon(QX_Alpha) + QStringLiteral(" [") + Gost(6) + u']', 10, 146);
  CBAlpha = FrameControl<TQuarloCBDropDownList>(GBType, QStringLiteral("CBAlpha"), 10, 164, 100, 24);
  // These texts are also the values: AlphaOfText reads the chosen one back, and SetupEdits finds
  // the stored alpha by parsing them.
  for (const char* a : kAlphas) CBAlpha->addItem(QLatin1String(a));
  BV1 = FrameControl<TQuarloBevel>(GBType, QStringLiteral("BV1"), 10, 198, gw - 20, 2);
  LBHint = FrameLabel(GBType, QStringLiteral("LBHint"), ResStrColon(QX_Notes), 10, 206);
  LBH = FrameLabel(GBType, QStringLiteral("LBH"), QString(), 10, 222);
  LBH->setWordWrap(true);
  LBH->setGeometry(10, 222, gw - 20, 30);
  AdjustToFramePanel();
  EDName->OnButtonClick = [this](QWidget*) { EDNameEnter(); };
  // Clicking or tabbing into the name opens the text dialog; the focus coming back from the
  // closed dialog (or another window) opens none, so the dialog does not open itself again.
  new TEnterOpensEditor(EDName, [this] { EDNameEnter(); });
  // textChanged also fires on setText, which is how a name accepted in the dialog gets stored.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  // activated fires only when the user picks an entry, not when setCurrentIndex is called.
  QuarloConnect(CBType, &QComboBox::activated, this, [this] { CBTypeChange(); });
  QuarloConnect(EdDec, &TQuarloSpinEdit::UserChanged, this, [this] { EdDecChange(); });
  QuarloConnect(EDJoinCell, &TQuarloSpinEdit::UserChanged, this, [this] { EDJoinCellChange(); });
  QuarloConnect(CBConfidence, &QCheckBox::clicked, this, [this] { CBConfidenceClick(); });
  QuarloConnect(CBAlpha, &QComboBox::activated, this, [this] { CBAlphaChange(); });
}

TGClass_ReportFooterLine* TGFRM_ReportFooterLine::Line() const {
  return QuarloDynCast<TGClass_ReportFooterLine>(FPropQuarlo);
}

// Takes the type from the object, not from the list, so CBTypeChange has to store the new type
// before calling it. Types without a formula show "-", and the median leaves the note empty.
void TGFRM_ReportFooterLine::ShowFooterFormula() {
  TGClass_ReportFooterLine* l = Line();
  if (!l) return;
  const QString crlf = QStringLiteral("\r\n");
  switch (l->FooterLineType()) {
    case trfoolt_text:
    case trfoolt_count:
    case trfoolt_min:
    case trfoolt_max:
    case trfoolt_sum:
    case trfoolt_variance: LBH->setText(QStringLiteral("-")); break;
    case trfoolt_mean: LBH->setText(QStringLiteral("Xn = (1 / n) * SUM (Xi)")); break;
    case trfoolt_median: LBH->clear(); break;
    case trfoolt_stddev: LBH->setText(QStringLiteral("S = sqrt ( (1 / n-1) * SUM (Xn-Xi)^2 )")); break;
    // From here the formulas build on one another: V needs S and Xn, Pa needs V, Yg needs Pa and X
    // needs Yg. With S = 2 and Xn = 20, V is 0.1.
    case trfoolt_varianceCoefficient: LBH->setText(QStringLiteral("V = S / Xn")); break;
    case trfoolt_PAlpha: LBH->setText(QStringLiteral("Pa = (ta * V) / sqrt (n)") + crlf + u'[' + Gost(6) + u']'); break;
    case trfoolt_CoefficientYg: LBH->setText(QStringLiteral("Yg = 1 / 1+-Pa") + crlf + u'[' + Gost(7) + u']'); break;
    case trfoolt_NumberX: LBH->setText(QStringLiteral("X = Xn / Yg") + crlf + u'[' + Gost(8) + u']'); break;
  }
}

void TGFRM_ReportFooterLine::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportFooterLine* l = Line();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  EDName->setText(l->FooterLineName());
  EDJoinCell->SetValue(l->CellJoin());
  // Only a type that has an entry in the list may select one.
  if (int(l->FooterLineType()) <= int(trfoolt_NumberX)) CBType->setCurrentIndex(int(l->FooterLineType()));
  EdDec->SetValue(l->Decimals());
  CBConfidence->setChecked(l->UseConfidenceInterval());
  int alpha = -1;
  // Compares within 1e-9, since decimal fractions are rarely exact in binary. A stored 0.95 passes
  // over 0.85 and 0.90, matches index 2 and ends the loop. Without a match alpha stays -1, which
  // leaves the list with no selection rather than a wrong value.
  for (int i = 0; i < CBAlpha->count() && alpha < 0; ++i)
    if (std::abs(AlphaOfText(CBAlpha->itemText(i)) - l->Probability_Alpha()) < 1e-9) alpha = i;
  CBAlpha->setCurrentIndex(alpha);
  ShowFooterFormula();
}

void TGFRM_ReportFooterLine::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_MeanValue));
  EDJoinCell->SetValue(1);
  // Index 5 is the table entry with the same message as QX_MeanValue, so the sample type and the
  // sample name agree.
  CBType->setCurrentIndex(5);
}

// The dialog starts from the stored name. Accepting it only sets the edit's text; EDNameChange
// then does the storing, and a cancelled dialog changes nothing.
void TGFRM_ReportFooterLine::EDNameEnter() {
  TGClass_ReportFooterLine* l = Line();
  if (InSetup() || !l) return;
  QString name = l->FooterLineName();
  if (ExecuteStringDialog(name, ResStr(QX_Name), true, EDName->mapToGlobal(QPoint(0, 0)), 0)) EDName->setText(name);
}

void TGFRM_ReportFooterLine::EDNameChange() {
  TGClass_ReportFooterLine* l = Line();
  if (InSetup() || !l) return;
  // Trailing blanks are left out of the stored name but stay in the edit, so a user can type the
  // blank before the next word: "Mean " is stored as "Mean".
  const QString name = TrimRightChar(EDName->text(), u' ');
  l->SetFooterLineName(name);
  RefreshClassName();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportFooterLine::CBTypeChange() {
  TGClass_ReportFooterLine* l = Line();
  if (InSetup() || !l) return;
  const int index = CBType->currentIndex();
  // The index is checked before the cast; 0, and -1 for no selection, both store the text type.
  l->SetFooterLineType(index >= 1 && index <= int(trfoolt_NumberX) ? TRepFooterLineType(index) : trfoolt_text);
  RefreshClassNameImage();
  ShowFooterFormula();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportFooterLine::EdDecChange() {
  TGClass_ReportFooterLine* l = Line();
  if (InSetup() || !l) return;
  // The edit's range of 0 to 8 fits the stored byte.
  l->SetDecimals(RoundScaled<quint8>(EdDec->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportFooterLine::EDJoinCellChange() {
  TGClass_ReportFooterLine* l = Line();
  if (InSetup() || !l) return;
  // The edit's maximum of 255 is also the largest value a quint8 holds.
  l->SetCellJoin(RoundScaled<quint8>(EDJoinCell->CheckedValue(), 1));
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportFooterLine::CBConfidenceClick() {
  TGClass_ReportFooterLine* l = Line();
  if (InSetup() || !l) return;
  l->SetUseConfidenceInterval(CBConfidence->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportFooterLine::CBAlphaChange() {
  TGClass_ReportFooterLine* l = Line();
  if (InSetup() || !l) return;
  // The text comes from kAlphas, so picking "0.975" stores 0.975.
  l->SetProbability_Alpha(AlphaOfText(CBAlpha->currentText()));
  PropertyChange(PCC_Pictures);
}
