/*
 * Edits an axis division with the controls of TAxisDivisionControls, which this frame inherits
 * beside the property frame. The base builds and fills these controls, while the handlers here
 * store each change in the object from Config() and post 203. They return during setup and when
 * there is no object.
 */
#include "frames/pages/FRM_QVC_AxisScale.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 360, Margin = 8, EditX = 250;
}  // namespace

TGFRM_QVC_AxisScale::TGFRM_QVC_AxisScale(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 100);
  // The four callbacks tie the shared controls to this frame's handlers: kind of division, step,
  // number of main divisions and help ticks.
  MakeDivisionControls(FramePanel, {.Top = 6, .Margin = Margin, .EditX = EditX, .StepWidth = 100, .StepMaxLength = 20},
                       this,
                       {[this] { RBClick(); }, [this] { REEditChange(); }, [this] { EdAnzahlMainChange(); },
                        [this] { EdHelpChange(); }});
  AdjustToFramePanel();
}

TGClass_QVC_AxisScale* TGFRM_QVC_AxisScale::Config() const { return QuarloDynCast<TGClass_QVC_AxisScale>(FPropQuarlo); }

void TGFRM_QVC_AxisScale::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_AxisScale* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  ShowDivision(c->UseMainTick(), c->Step(), c->MainTick(), c->HelpTick());
}

void TGFRM_QVC_AxisScale::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  ShowDivisionDemo();
  // Set after ShowDivisionDemo, so that the picture shows 5 main divisions whatever the demo
  // filled in.
  EdAnzahlMain->SetValue(5);
}

void TGFRM_QVC_AxisScale::RBClick() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  // RBAnzahl alone decides: checked means the number of main divisions counts, unchecked means the
  // step does.
  c->SetUseMainTick(RBAnzahl->isChecked());
  // The choice also changes which edits can be used, so their enabling is renewed before the post.
  UpdateDivisionEnabled();
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisScale::REEditChange() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetStep(REEdit->CheckedValue());
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisScale::EdAnzahlMainChange() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetMainTick(StoredSpinValue<quint8>(EdAnzahlMain));
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisScale::EdHelpChange() {
  TGClass_QVC_AxisScale* c = Config();
  if (InSetup() || !c) return;
  c->SetHelpTick(StoredSpinValue<quint8>(EdHelp));
  PropertyChange(PCC_Pictures);
}
