/*
 * Edits one chart parameter and supplies the formula helpers that the Schoeller parameter frame
 * uses as well. SetupEdits copies the object's values into the controls under a setup guard, and
 * each handler stores one value and posts a change code telling what has to be updated. The
 * formula edit is read-only: its text changes through the macro editor, which opens on entering
 * the edit or pressing its button. Inside a Stiff diagram the name has another caption, and
 * renaming also refreshes the node of the parameter list.
 */
#include "frames/pages/FRM_SingleChartParam.h"

#include <QEvent>
#include <QGroupBox>

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/charts/TG_QXChartStatistics.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_Parameter = 3050, QX_Hint = 3366, QX_Legend = 1335, QX_LegendLabel = 3597, QX_Text = 1118,
                  QX_ShowValue = 10443, QX_ShowPercent = 10444, QX_Decimals = 8310;
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203, PCC_Value = 291;
constexpr int W = 380, Margin = 8, EditX = 130;
}  // namespace

// Works on a copy of the edit's text, so a cancel leaves the edit as it was. The parameter itself
// is not written here: the caller has to store the edit's text after true.
bool EditChartParamFormula(TQ3PropertyFrame* AFrame, TG_Quarlo* AParam, TQuarloButtonEdit* AEdit) {
  QString text = AEdit->text();
  const QString caption = ResStrColon(QX_Parameter) + u' ' + AParam->GetUserClassName();
  if (!EditMakroFormula(AParam, 1, caption, tedmt_formel, text, AFrame->GetCenterPos())) return false;
  AEdit->setText(text);
  return true;
}

// Builds the rows from top to bottom and answers the hint's lower edge plus 6. A hint 34 high at y
// 32 gives 72, one wrapped to 51 gives 89.
int MakeChartParamFormulaRows(QWidget* APanel, int AWidth, int AEditX, TQuarloLabel*& ACaption,
                              TQuarloButtonEdit*& AFormula, TQuarloLabel*& AHint, std::function<void()> AOnEnter) {
  ACaption = FrameLabel(APanel, QStringLiteral("Lab_Formula"), ResStrColon(QX_Parameter), Margin, 10);
  AFormula = FrameControl<TQuarloButtonEdit>(APanel, QStringLiteral("Edt_Formula"), AEditX, 6, AWidth - AEditX - Margin, 22);
  AHint = FrameControl<TQuarloLabel>(APanel, QStringLiteral("LBHint"), AEditX, 32, AWidth - AEditX - Margin, 34);
  AHint->setWordWrap(true);
  AHint->setText(ResStr(QX_Hint));
  // The height can be asked for only now: it depends on the word wrap, the text and the width set
  // before.
  AHint->resize(AHint->width(), AHint->heightForWidth(AHint->width()));
  AFormula->setReadOnly(true);
  // Entering the read-only formula opens its editor as its button does.
  new TEnterOpensEditor(AFormula, AOnEnter);
  // The focus helper has to get its copy of AOnEnter first, since the move leaves the parameter in
  // an unspecified state.
  AFormula->OnButtonClick = [OnEnter = std::move(AOnEnter)](QWidget*) { OnEnter(); };
  return AHint->y() + AHint->height() + 6;
}

// Touches the edits only, not a parameter. Setting the name emits textChanged, so the callers hold
// a setup guard around it.
void ShowChartParamDemo(TQuarloButtonEdit* AFormula, TQuarloEdit* AShowName) {
  AFormula->setText(QStringLiteral("$WAS:NO3$"));
  AShowName->setText(QStringLiteral("Nitrat"));
}

TGFRM_SingleChartParam::TGFRM_SingleChartParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 200);
  const int below = MakeChartParamFormulaRows(FramePanel, W, EditX, Lab_Formula, Edt_Formula, LBHint,
                                              [this] { Edt_FormulaEnter(); });
  grp_Legend = FrameControl<QGroupBox>(FramePanel, QStringLiteral("grp_Legend"), Margin, below, W - 2 * Margin, 124);
  grp_Legend->setTitle(ResStr(QX_Legend));
  Lab_ShowName = FrameLabel(grp_Legend, QStringLiteral("Lab_ShowName"), ResStrColon(QX_LegendLabel), 10, 26);
  lbl_LegendValueDigits =
      FrameLabel(grp_Legend, QStringLiteral("lbl_LegendValueDigits"), ResStrColon(QX_Decimals), 10, 100);
  // Room for the longer of the two captions ("Text" in a Stiff diagram is shorter).
  const int lx = qMax(Lab_ShowName->x() + Lab_ShowName->width(), lbl_LegendValueDigits->x() + lbl_LegendValueDigits->width()) + 8;
  // The edit takes the rest of the group box less 10 at the right: with lx at 130 it is 380 - 16 -
  // 130 - 10 = 224 wide.
  Edt_ShowName = FrameControl<TQuarloEdit>(grp_Legend, QStringLiteral("Edt_ShowName"), lx, 22, W - 2 * Margin - lx - 10, 22);
  cbx_ShowValue = FrameControl<TQuarloCheckBox>(grp_Legend, QStringLiteral("cbx_ShowValue"), 10, 52, 200, 20);
  cbx_ShowValue->setText(ResStr(QX_ShowValue));
  cbx_ShowPercentValue = FrameControl<TQuarloCheckBox>(grp_Legend, QStringLiteral("cbx_ShowPercentValue"), 10, 74, 200, 20);
  cbx_ShowPercentValue->setText(ResStr(QX_ShowPercent));
  txt_LegendValueDigit = QVCSpinEdit(grp_Legend, QStringLiteral("txt_LegendValueDigit"), lx, 96, 60, 0, 0, 1, 3);
  FramePanel->resize(W, grp_Legend->y() + grp_Legend->height() + 6);
  AdjustToFramePanel();
  // textChanged also fires when the program sets the text, so its handler relies on the setup
  // guard. The clicked signals below come from clicks and not from setChecked.
  QuarloConnect(Edt_ShowName, &QLineEdit::textChanged, this, [this] { Edt_ShowNameChange(); });
  QuarloConnect(cbx_ShowValue, &QCheckBox::clicked, this, [this] { cbx_ShowValueClick(); });
  QuarloConnect(cbx_ShowPercentValue, &QCheckBox::clicked, this, [this] { cbx_ShowPercentValueClick(); });
  QuarloConnect(txt_LegendValueDigit, &TQuarloSpinEdit::UserChanged, this, [this] { txt_LegendValueDigitChange(); });
}

TGClass_SingleChartParam* TGFRM_SingleChartParam::Param() const {
  return QuarloDynCast<TGClass_SingleChartParam>(FPropQuarlo);
}

// False without an object. The answer depends on where the parameter sits in the object tree, so
// it is asked for when needed and not kept.
bool TGFRM_SingleChartParam::InStiffDiagram() const {
  return FPropQuarlo && FPropQuarlo->GetParentClass(TGClass_QXChartStiff::StaticClass());
}

void TGFRM_SingleChartParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SingleChartParam* p = Param();
  if (!p) return;
  const TFrameSetup setup(FInSetup);
  // The caption is chosen for each object, because the constructor does not know yet which diagram
  // the parameter belongs to.
  Lab_ShowName->setText(ResStrColon(InStiffDiagram() ? QX_Text : QX_LegendLabel));
  Lab_ShowName->adjustSize();
  Edt_ShowName->setText(p->Title());
  Edt_Formula->setText(p->Formula());
  cbx_ShowValue->setChecked(p->LegendShowValue());
  cbx_ShowPercentValue->setChecked(p->LegendShowPercentValue());
  txt_LegendValueDigit->SetValue(p->LegendValueDigits());
}

void TGFRM_SingleChartParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  ShowChartParamDemo(Edt_Formula, Edt_ShowName);
}

void TGFRM_SingleChartParam::Edt_ShowNameChange() {
  TGClass_SingleChartParam* p = Param();
  if (InSetup() || !p) return;
  p->SetTitle(Edt_ShowName->text());
  RefreshClassName();
  // The name is stored before this, so the list's node is refreshed with the new title in place.
  // Without a parent list the step is skipped.
  if (InStiffDiagram())
    if (TG_Quarlo* list = p->GetParentClass(TGClass_ChartParamsList::StaticClass())) list->TreeViewUI_RefreshNodeName();
  PropertyChange(PCC_Layout);
}

void TGFRM_SingleChartParam::Edt_FormulaEnter() {
  TGClass_SingleChartParam* p = Param();
  if (InSetup() || !p) return;
  bool ok = false;
  {
    // Blocks a second entry while the editor is open. The flag must be down again before the class
    // name is refreshed and the changes are posted.
    const TFrameSetup setup(FInSetup);
    ok = EditChartParamFormula(this, p, Edt_Formula);
    if (ok) p->SetFormula(Edt_Formula->text());
  }
  // A cancel skips this code because the formula is unchanged. After OK it goes out before the
  // layout change.
  if (ok) PropertyChange(PCC_Pictures);
  RefreshClassName();
  PropertyChange(PCC_Layout);
  SetFocusToTreeView();
}

void TGFRM_SingleChartParam::cbx_ShowValueClick() {
  TGClass_SingleChartParam* p = Param();
  if (InSetup() || !p) return;
  p->SetLegendShowValue(cbx_ShowValue->isChecked());
  // This box posts PCC_Value while the percentage box posts PCC_Layout, so the two handlers cannot
  // simply be merged.
  PropertyChange(PCC_Value);
}

void TGFRM_SingleChartParam::cbx_ShowPercentValueClick() {
  TGClass_SingleChartParam* p = Param();
  if (InSetup() || !p) return;
  p->SetLegendShowPercentValue(cbx_ShowPercentValue->isChecked());
  PropertyChange(PCC_Layout);
}

void TGFRM_SingleChartParam::txt_LegendValueDigitChange() {
  TGClass_SingleChartParam* p = Param();
  if (InSetup() || !p) return;
  // A plain cast to the byte would wrap, turning 300 into 44, hence the conversion through
  // StoredSpinValue.
  p->SetLegendValueDigits(StoredSpinValue<quint8>(txt_LegendValueDigit));
  PropertyChange(PCC_Pictures);
}
