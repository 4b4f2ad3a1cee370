/*
 * Fills a property page from one laboratory report line and writes each edit straight back to it.
 * SetupEdits copies the line into the controls while a TFrameSetup on FInSetup is alive; the
 * handlers wired in the constructor go the other way and return at once while InSetup() is true or
 * Line() is null. The line type is the leading choice: it decides which options can be used, and
 * changing it also refreshes the tree nodes below the line.
 */
#include "frames/pages/FRM_ReportLaborLine.h"

#include "base/Quarlo.Text.h"
#include "frames/pages/ReportFrameSupport.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051, QX_RowType = 3682, QX_MesParam = 3683, QX_MesProg = 3331, QX_Text = 1008,
                  QX_DynCaptions = 4067, QX_RepeatOnEachPage = 3592, QX_PageBreak = 3685, QX_RemoveHeaders = 3347;
constexpr quint16 PCC_Pictures = 203, PCC_Name = 293;
constexpr int W = 400, Margin = 8;
}  // namespace

// The five radio buttons share GBType as their parent, which is what makes Qt treat them as one
// exclusive group; the bevel between them has no part in that. Signals are connected last, when
// the controls the handlers read exist.
TGFRM_ReportLaborLine::TGFRM_ReportLaborLine(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 250);
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 12);
  // The edit takes what the label leaves: with a label 90 wide at x 8, ex is 8 + 90 + 8 = 106 and
  // the width is 400 - 106 - 8 = 286.
  const int ex = LBName->x() + LBName->width() + 8;
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), ex, 8, W - ex - Margin, 22);
  const int gw = W - 2 * Margin, bw = gw - 20;
  GBType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBType"), Margin, 38, gw, 206);
  GBType->setTitle(ResStr(QX_RowType));
  RBMesParam = FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBMesParam"), 10, 22, bw, 20);
  RBMesParam->setText(ResStr(QX_MesParam));
  RBMesProg = FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBMesProg"), 10, 44, bw, 20);
  RBMesProg->setText(ResStr(QX_MesProg));
  BV1 = FrameControl<TQuarloBevel>(GBType, QStringLiteral("BV1"), 10, 70, bw, 2);
  RBText = FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBText"), 10, 78, bw, 20);
  RBText->setText(ResStr(QX_Text));
  RBDynCaptions = FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBDynCaptions"), 10, 100, bw, 20);
  RBDynCaptions->setText(ResStr(QX_DynCaptions));
  CBRDyn = FrameControl<TQuarloCheckBox>(GBType, QStringLiteral("CBRDyn"), 30, 122, bw - 20, 20);
  CBRDyn->setText(ResStr(QX_RepeatOnEachPage));
  RBNewPage = FrameControl<TQuarloRadioButton>(GBType, QStringLiteral("RBNewPage"), 10, 144, bw, 20);
  RBNewPage->setText(ResStr(QX_PageBreak));
  // The box has no caption of its own because a QCheckBox does not wrap its text; LBRH carries the
  // words instead.
  CBEmptyHeaders = FrameControl<TQuarloCheckBox>(GBType, QStringLiteral("CBEmptyHeaders"), 10, 172, 20, 20);
  LBRH = FrameLabel(GBType, QStringLiteral("LBRH"), ResStr(QX_RemoveHeaders), 32, 170);
  LBRH->setWordWrap(true);
  LBRH->setGeometry(32, 170, bw - 22, 32);
  AdjustToFramePanel();
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  for (TQuarloRadioButton* rb : {RBMesParam, RBMesProg, RBText, RBDynCaptions, RBNewPage})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { RBTypeClick(); });
  QuarloConnect(CBEmptyHeaders, &QCheckBox::clicked, this, [this] { CBEmptyHeadersClick(); });
  QuarloConnect(CBRDyn, &QCheckBox::clicked, this, [this] { CBRDynClick(); });
  ToggleOnLabelClick(LBRH, CBEmptyHeaders);
}

TGClass_ReportLaborLine* TGFRM_ReportLaborLine::Line() const {
  return QuarloDynCast<TGClass_ReportLaborLine>(FPropQuarlo);
}

// Reads the type from the model, not from the radio buttons, so a new type must be stored before
// the call. Dynamic captions enable both options, while the two measurement types enable neither.
// Disabling an option leaves its check and its stored value as they are.
void TGFRM_ReportLaborLine::UpdateLaborLineControls() {
  TGClass_ReportLaborLine* l = Line();
  if (!l) return;
  const TGReportLaborLine type = l->LineType();
  const bool headers = type == rplb_Text || type == rplb_NewPage || type == rplb_DynamicCaptions;
  CBEmptyHeaders->setEnabled(headers);
  LBRH->setEnabled(headers);
  CBRDyn->setEnabled(type == rplb_DynamicCaptions);
}

void TGFRM_ReportLaborLine::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_ReportLaborLine* l = Line();
  if (!l) return;
  // Needed because setText emits textChanged, and EDNameChange would otherwise store the name
  // again and report a change.
  const TFrameSetup setup(FInSetup);
  EDName->setText(l->LineName());
  switch (l->LineType()) {
    case rplb_MesParam: RBMesParam->setChecked(true); break;
    case rplb_Text: RBText->setChecked(true); break;
    case rplb_MesProg: RBMesProg->setChecked(true); break;
    case rplb_DynamicCaptions: RBDynCaptions->setChecked(true); break;
    // Page break is the catch-all both here and in RBTypeClick, so a new line type needs its own
    // case in both.
    default: RBNewPage->setChecked(true); break;
  }
  CBEmptyHeaders->setChecked(l->RemoveHeaders());
  CBRDyn->setChecked(l->RepeatDynamicCaptions());
  UpdateLaborLineControls();
}

void TGFRM_ReportLaborLine::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  RBMesParam->setChecked(true);
}

void TGFRM_ReportLaborLine::EDNameChange() {
  TGClass_ReportLaborLine* l = Line();
  if (InSetup() || !l) return;
  // Only the stored name loses trailing spaces: after typing "Iron " the line holds "Iron" but the
  // edit keeps the space, so the user can go on to "Iron total".
  l->SetLineName(TrimRightChar(EDName->text(), u' '));
  RefreshClassName();
  PropertyChange(PCC_Name);
}

void TGFRM_ReportLaborLine::RBTypeClick() {
  TGClass_ReportLaborLine* l = Line();
  if (InSetup() || !l) return;
  l->SetLineType(RBMesParam->isChecked()      ? rplb_MesParam
                 : RBText->isChecked()        ? rplb_Text
                 : RBMesProg->isChecked()     ? rplb_MesProg
                 : RBDynCaptions->isChecked() ? rplb_DynamicCaptions
                                              : rplb_NewPage);
  RefreshClassName();
  l->TreeViewUI_RefreshChildNodes(true);
  UpdateLaborLineControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportLaborLine::CBEmptyHeadersClick() {
  TGClass_ReportLaborLine* l = Line();
  if (InSetup() || !l) return;
  l->SetRemoveHeaders(CBEmptyHeaders->isChecked());
  PropertyChange(PCC_Pictures);
}

void TGFRM_ReportLaborLine::CBRDynClick() {
  TGClass_ReportLaborLine* l = Line();
  if (InSetup() || !l) return;
  l->SetRepeatDynamicCaptions(CBRDyn->isChecked());
  PropertyChange(PCC_Pictures);
}
