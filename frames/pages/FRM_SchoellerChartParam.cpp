/*
 * Shows the title and formula of one Schoeller diagram parameter in two edits and writes the
 * user's changes back to the object. The handlers return while the setup flag is up, so filling
 * the edits neither stores nor posts anything. A title is stored with each text change, a formula
 * only after the macro editor was confirmed. The formula rows, the editor call and the help
 * demonstration are functions shared with the single chart parameter frame.
 */
#include "frames/pages/FRM_SchoellerChartParam.h"

#include "frames/pages/FRM_SingleChartParam.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Text = 1118;
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203;
constexpr int W = 380, Margin = 8, EditX = 130;
}  // namespace

TGFRM_SchoellerChartParam::TGFRM_SchoellerChartParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 104);
  // The hint's height depends on how its text wraps, so the text row starts at the answered y and
  // the panel gets its final height afterwards.
  const int below = MakeChartParamFormulaRows(FramePanel, W, EditX, Lab_Formula, Edt_Formula, LBHint,
                                              [this] { Edt_FormulaEnter(); });
  Lab_ShowName = FrameLabel(FramePanel, QStringLiteral("Lab_ShowName"), ResStrColon(QX_Text), Margin, below + 4);
  Edt_ShowName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("Edt_ShowName"), EditX, below, W - EditX - Margin, 22);
  FramePanel->resize(W, below + 28);
  AdjustToFramePanel();
  QuarloConnect(Edt_ShowName, &QLineEdit::textChanged, this, [this] { Edt_ShowNameChange(); });
}

TGClass_SchoellerChartParam* TGFRM_SchoellerChartParam::Param() const {
  return QuarloDynCast<TGClass_SchoellerChartParam>(FPropQuarlo);
}

void TGFRM_SchoellerChartParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_SchoellerChartParam* p = Param();
  if (!p) return;
  // setText emits textChanged, which would otherwise store the title again and post a layout
  // change.
  const TFrameSetup setup(FInSetup);
  Edt_ShowName->setText(p->Title());
  Edt_Formula->setText(p->Formula());
}

void TGFRM_SchoellerChartParam::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  ShowChartParamDemo(Edt_Formula, Edt_ShowName);
}

void TGFRM_SchoellerChartParam::Edt_ShowNameChange() {
  TGClass_SchoellerChartParam* p = Param();
  if (InSetup() || !p) return;
  p->SetTitle(Edt_ShowName->text());
  RefreshClassName();
  PropertyChange(PCC_Layout);
}

void TGFRM_SchoellerChartParam::Edt_FormulaEnter() {
  TGClass_SchoellerChartParam* p = Param();
  if (InSetup() || !p) return;
  bool ok = false;
  {
    // While the editor is open the flag makes a second entry return at the InSetup test. The block
    // ends before the notifications, which run outside setup.
    const TFrameSetup setup(FInSetup);
    ok = EditChartParamFormula(this, p, Edt_Formula);
    if (ok) p->SetFormula(Edt_Formula->text());
  }
  if (ok) {
    RefreshClassName();
    PropertyChange(PCC_Pictures);
  }
  // The focus leaves the formula after a cancel too, because entering that edit is what opens the
  // editor.
  SetFocusToTreeView();
}
