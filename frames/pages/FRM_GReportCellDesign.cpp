/*
 * Holds two property frames that share one pattern: SetupEdits loads the object into the controls
 * under a TFrameSetup guard, and small handlers write single values back and post a change code.
 * The first frame edits a report column's name, condition and compare format, and
 * UpdateConditionControls keeps the controls in step with the chosen kind of condition. The
 * condition text is not typed in the memo: entering it opens the macro editor, whose result is
 * stored and shown again. The second frame carries three independent switches for the column
 * headings.
 */
#include "frames/pages/FRM_GReportCellDesign.h"

#include "base/Quarlo.Text.h"
#include "graphics/reportmodel/TG_ReportCells.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_Name = 2051, QX_Condition = 1948, QX_RecordCondition = 3440, QX_ResultCondition = 3441,
                  QX_ConfidenceCondition = 4338, QX_CellContent = 3443, QX_Numeric = 3444, QX_Alphanumeric = 3445,
                  QX_Date = 3446, QX_TimeStamp = 8163, QX_EndDepth = 2520;
constexpr quint16 QX_ShowHeadings = 3591, QX_Repeat = 3592, QX_WithoutData = 4618, QX_HeadingNote = 3595;
// PCC_Pictures follows a change of condition or format, PCC_Name a change of the column name, and
// PCC_Layout the heading switches of the second frame.
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203, PCC_Name = 293;
// Names the condition to EditMakroFormula as a property of the cell design object.
constexpr int kConditionProperty = 3;
constexpr int W = 400, Margin = 8;
}  // namespace

// --- cell design -------------------------------------------------------------------------------

TGFRM_GReportCellDesign::TGFRM_GReportCellDesign(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 320);
  const int gw = W - 2 * Margin;
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 12);
  // The edit starts where the caption ends, since the caption's width depends on the text
  // resource; the edit takes the rest of the row up to the right margin.
  const int ex = LBName->x() + LBName->width() + 8;
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), ex, 8, W - ex - Margin, 22);
  BV1 = FrameControl<TQuarloBevel>(FramePanel, QStringLiteral("BV1"), Margin, 38, gw, 2);
  LBCondition = FrameLabel(FramePanel, QStringLiteral("LBCondition"), ResStrColon(QX_Condition), Margin, 46);
  RBConditionRecord = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBConditionRecord"), Margin, 66,
                                                       gw, 20);
  RBConditionRecord->setText(ResStr(QX_RecordCondition));
  RBCondResult = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBCondResult"), Margin, 88, gw, 20);
  RBCondResult->setText(ResStr(QX_ResultCondition));
  RBCondConf = FrameControl<TQuarloRadioButton>(FramePanel, QStringLiteral("RBCondConf"), Margin, 110, gw, 20);
  RBCondConf->setText(ResStr(QX_ConfidenceCondition));
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), Margin, 136, gw, 96);
  TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Read-only still lets the memo take the focus, and that is what opens the editor. Disabling it,
  // as UpdateConditionControls does for the confidence condition, stops that too.
  TextMemo->setReadOnly(true);
  GBCellFormat = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBCellFormat"), Margin, 238, gw, 72);
  GBCellFormat->setTitle(ResStr(QX_CellContent));
  // Radio buttons exclude each other among children of the same parent. These four belong to the
  // group box and the three condition buttons to the panel, so choosing a format leaves the
  // condition choice alone.
  RBNum = FrameControl<TQuarloRadioButton>(GBCellFormat, QStringLiteral("RBNum"), 10, 22, 170, 20);
  RBNum->setText(ResStr(QX_Numeric));
  RBAlpha = FrameControl<TQuarloRadioButton>(GBCellFormat, QStringLiteral("RBAlpha"), 190, 22, 180, 20);
  RBAlpha->setText(ResStr(QX_Alphanumeric));
  RBDate = FrameControl<TQuarloRadioButton>(GBCellFormat, QStringLiteral("RBDate"), 10, 46, 170, 20);
  RBDate->setText(ResStr(QX_Date));
  RBTimeStamp = FrameControl<TQuarloRadioButton>(GBCellFormat, QStringLiteral("RBTimeStamp"), 190, 46, 180, 20);
  RBTimeStamp->setText(ResStr(QX_TimeStamp));
  AdjustToFramePanel();
  // Clicking or tabbing into the condition opens the macro editor; the focus coming back from
  // the closed editor (or another window) opens none, so it does not open itself again.
  new TEnterOpensEditor(TextMemo, [this] { TextMemoEnter(); });
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  // clicked does not fire for setChecked(), so loading an object runs neither of the two radio
  // handlers.
  for (TQuarloRadioButton* b : {RBConditionRecord, RBCondResult, RBCondConf})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBCondClick(); });
  for (TQuarloRadioButton* b : {RBNum, RBAlpha, RBDate, RBTimeStamp})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] { RBFormatClick(); });
}

TGClass_GReportCellDesign* TGFRM_GReportCellDesign::Design() const {
  return QuarloDynCast<TGClass_GReportCellDesign>(FPropQuarlo);
}

// Derives everything from the radio buttons, so they must be set first. A data set condition
// leaves only the memo usable, a result condition the memo and the formats, and a confidence
// condition neither, as it takes no text and no compare type.
void TGFRM_GReportCellDesign::UpdateConditionControls() {
  const bool result = RBCondResult->isChecked();
  GBCellFormat->setEnabled(result);
  for (TQuarloRadioButton* b : {RBNum, RBAlpha, RBDate, RBTimeStamp}) b->setEnabled(result);
  TextMemo->setEnabled(!RBCondConf->isChecked());
}

void TGFRM_GReportCellDesign::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GReportCellDesign* d = Design();
  if (!d) return;
  // EDName's textChanged also fires for text set from code. Without the guard, loading a design
  // would write its name back and post a change.
  const TFrameSetup setup(FInSetup);
  EDName->setText(d->CellDesignName());
  // Any stored value other than 0 and 1 shows as the confidence condition. Checking one button
  // unchecks its siblings, so the previous object's choice needs no clearing.
  switch (int(d->CellConditionType())) {
    case 0: RBConditionRecord->setChecked(true); break;
    case 1: RBCondResult->setChecked(true); break;
    default: RBCondConf->setChecked(true); break;
  }
  TextMemo->setPlainText(d->Condition());
  // The stored codes are 0 for text, 4 for date and 8 for time stamp; anything else shows as
  // numeric. RBFormatClick writes the same codes, with 2 for numeric, so the two places must
  // agree.
  switch (d->CellTextFormat()) {
    case 0: RBAlpha->setChecked(true); break;
    case 4: RBDate->setChecked(true); break;
    case 8: RBTimeStamp->setChecked(true); break;
    default: RBNum->setChecked(true); break;
  }
  // Comes last because it reads the buttons checked above.
  UpdateConditionControls();
}

void TGFRM_GReportCellDesign::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_EndDepth) + QStringLiteral(">100m"));
  RBConditionRecord->setChecked(true);
  TextMemo->setPlainText(QStringLiteral("$ZCOORDE$>100"));
  // Comes after the record condition is checked. Nothing else disables the formats in this mode,
  // since UpdateConditionControls is not called here.
  for (TQuarloRadioButton* b : {RBNum, RBAlpha, RBDate}) b->setEnabled(false);
}

void TGFRM_GReportCellDesign::EDNameChange() {
  TGClass_GReportCellDesign* d = Design();
  if (InSetup() || !d) return;
  // Only the stored name loses its trailing spaces; the edit keeps them. Typing "Depth m" passes
  // through "Depth ", which is stored as "Depth", and the space is still in the edit when the m
  // follows. Writing the trimmed text back would swallow it.
  const QString name = TrimRightChar(EDName->text(), u' ');
  d->SetCellDesignName(name);
  // The displayed class name is refreshed once the object has its new name.
  RefreshClassName();
  PropertyChange(PCC_Name);
}

void TGFRM_GReportCellDesign::RBCondClick() {
  TGClass_GReportCellDesign* d = Design();
  if (InSetup() || !d) return;
  // The three buttons exclude each other, so when the first two are unchecked the third is the one
  // clicked.
  d->SetCellConditionType(RBConditionRecord->isChecked() ? tcd_recordcondition
                          : RBCondResult->isChecked()    ? tcd_resultcondition
                                                         : tcd_ConfidenceCondition);
  UpdateConditionControls();
  PropertyChange(PCC_Pictures);
}

void TGFRM_GReportCellDesign::TextMemoEnter() {
  TGClass_GReportCellDesign* d = Design();
  if (InSetup() || !d) return;
  // The editor works on a local copy, so a cancelled dialog leaves the object untouched.
  QString condition = d->Condition();
  if (EditMakroFormula(d, kConditionProperty, ResStrColon(QX_Condition) + u' ' + d->GetUserClassName(),
                       tedmt_formel, condition, GetCenterPos())) {
    const TFrameSetup setup(FInSetup);
    d->SetCondition(condition.trimmed());
    // The text is read back from the object, so the memo shows the stored condition, trimmed, and
    // not the raw editor result.
    TextMemo->setPlainText(d->Condition());
    PropertyChange(PCC_Pictures);
  }
  // Runs after both OK and cancel. With the focus moved out of the memo, the next click into it
  // counts as entering again and reopens the editor.
  SetFocusToTreeView();
}

void TGFRM_GReportCellDesign::RBFormatClick() {
  TGClass_GReportCellDesign* d = Design();
  if (InSetup() || !d) return;
  // Date has no test of its own: it is what remains when the other three are unchecked, giving 4.
  d->SetCellTextFormat(RBNum->isChecked() ? 2 : RBAlpha->isChecked() ? 0 : RBTimeStamp->isChecked() ? 8 : 4);
  PropertyChange(PCC_Pictures);
}

// --- column headings ---------------------------------------------------------------------------

TGFRM_GReportHeader::TGFRM_GReportHeader(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 126);
  CBDraw = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBDraw"), Margin, 8, W - 2 * Margin, 20);
  CBDraw->setText(ResStr(QX_ShowHeadings));
  CBRepeat = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBRepeat"), Margin, 32, W - 2 * Margin, 20);
  CBRepeat->setText(ResStr(QX_Repeat));
  CBWithoutData = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBWithoutData"), Margin, 56,
                                                W - 2 * Margin, 20);
  CBWithoutData->setText(ResStr(QX_WithoutData));
  LBHint = FrameLabel(FramePanel, QStringLiteral("LBHint"), ResStr(QX_HeadingNote), Margin, 86);
  LBHint->setWordWrap(true);
  // Word wrap needs a fixed width, so the label gets the full 384 pixels and a height of 34,
  // ending at 120 inside the 126 pixel panel.
  LBHint->setGeometry(Margin, 86, W - 2 * Margin, 34);
  AdjustToFramePanel();
  QuarloConnect(CBDraw, &QCheckBox::clicked, this, [this] { CBDrawClick(); });
  QuarloConnect(CBRepeat, &QCheckBox::clicked, this, [this] { CBRepeatClick(); });
  QuarloConnect(CBWithoutData, &QCheckBox::clicked, this, [this] { CBWithoutDataClick(); });
}

// Null when the frame has no heading object; SetupEdits and the three click handlers then leave
// everything as it is.
TGClass_GReportHeader* TGFRM_GReportHeader::Header() const { return QuarloDynCast<TGClass_GReportHeader>(FPropQuarlo); }

void TGFRM_GReportHeader::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_GReportHeader* h = Header();
  if (!h) return;
  const TFrameSetup setup(FInSetup);
  CBDraw->setChecked(h->DrawHeader());
  CBRepeat->setChecked(h->RepeatHeader());
  CBWithoutData->setChecked(h->HeaderWithoutData());
}

void TGFRM_GReportHeader::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Sample values for the help display. They reach no object, as setChecked() does not raise
  // clicked.
  CBDraw->setChecked(true);
  CBRepeat->setChecked(true);
}

void TGFRM_GReportHeader::CBDrawClick() {
  TGClass_GReportHeader* h = Header();
  if (InSetup() || !h) return;
  // Each of the three handlers stores just its own switch, so they can be clicked in any order
  // without affecting one another.
  h->SetDrawHeader(CBDraw->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_GReportHeader::CBRepeatClick() {
  TGClass_GReportHeader* h = Header();
  if (InSetup() || !h) return;
  h->SetRepeatHeader(CBRepeat->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_GReportHeader::CBWithoutDataClick() {
  TGClass_GReportHeader* h = Header();
  if (InSetup() || !h) return;
  h->SetHeaderWithoutData(CBWithoutData->isChecked());
  PropertyChange(PCC_Layout);
}
