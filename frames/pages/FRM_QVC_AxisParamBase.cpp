/*
 * Edits the formula, user range, decimals and title of a chart axis, writing each change to the
 * object returned by Config(). SetupEdits fills the controls under TFrameSetup, and the handlers
 * return while InSetup() is true or Config() is null. Formula and range changes post 203, while
 * decimals and title post 202. The formula is not typed into its edit: its button or the focus
 * entering it opens a dialog.
 */
#include "frames/pages/FRM_QVC_AxisParamBase.h"

#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_QVC_AxisSelectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/QuarloEditGlyphs.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_DefineArea = 3608, QX_Decimals = 1226, QX_AxisLabels = 3313, QX_XAxisParam = 3914,
                  QX_YAxisParam = 3915, QX_LeftAxis = 3040, QX_RightAxis = 3041, QX_XAxis = 1279;
constexpr quint16 PCC_Layout = 202, PCC_Pictures = 203;
constexpr int W = 360, Margin = 8, EditX = 150;
}  // namespace

TGFRM_QVC_AxisParamBase::TGFRM_QVC_AxisParamBase(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 122);
  LB1 = FrameControl<TQuarloLabel>(FramePanel, QStringLiteral("LB1"), Margin, 8, W - 2 * Margin, 18);
  Edt_Formula = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("Edt_Formula"), Margin, 28, W - 2 * Margin, 22);
  Edt_Formula->SetButtonGlyph(btglyph_3Dots);
  // Read-only, because the text is only changed through the formula dialog in Edt_FormulaEnter.
  Edt_Formula->setReadOnly(true);
  CBUser = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUser"), Margin, 58, W - 2 * Margin - 30, 20);
  CBUser->setText(ResStr(QX_DefineArea));
  BTUser = FrameControl<TQuarloSpeedButton>(FramePanel, QStringLiteral("BTUser"), W - Margin - 24, 56, 24, 22);
  BTUser->setIcon(EditGlyph(QStringLiteral("BTN3DOTS")));
  LBKomma = FrameLabel(FramePanel, QStringLiteral("LBKomma"), ResStrColon(QX_Decimals), Margin, 88);
  EdKomma = QVCSpinEdit(FramePanel, QStringLiteral("EdKomma"), EditX, 84, 50, 0, 5, 1, 1);
  lbl_AxisLabel = FrameLabel(FramePanel, QStringLiteral("lbl_AxisLabel"), ResStr(QX_AxisLabels), Margin, 116);
  tbx_AxisLabel = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_AxisLabel"), EditX, 112, W - EditX - Margin, 22);
  // The panel was made 122 high; the title row at 112 needs 112 + 22 + 8 = 142. The resize has to
  // come before AdjustToFramePanel, which fits the frame to the panel.
  FramePanel->resize(W, tbx_AxisLabel->y() + tbx_AxisLabel->height() + Margin);
  AdjustToFramePanel();
  Edt_Formula->installEventFilter(this);
  Edt_Formula->OnButtonClick = [this](QWidget*) { Edt_FormulaEnter(); };
  QuarloConnect(EdKomma, &TQuarloSpinEdit::UserChanged, this, [this] { EdKommaChange(); });
  // textEdited is emitted for typing only, not for the setText() in SetupEdits.
  QuarloConnect(tbx_AxisLabel, &QLineEdit::textEdited, this, [this] { tbx_AxisLabelChange(); });
  QuarloConnect(CBUser, &QCheckBox::clicked, this, [this] { CBUserClick(); });
  QuarloConnect(BTUser, &QToolButton::clicked, this, [this] { BTUserClick(); });
}

TGClass_QVC_AxisParamBase* TGFRM_QVC_AxisParamBase::Config() const {
  return QuarloDynCast<TGClass_QVC_AxisParamBase>(FPropQuarlo);
}

void TGFRM_QVC_AxisParamBase::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_QVC_AxisParamBase* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  LB1->setText(c->GetFrameCaption());
  Edt_Formula->setText(c->Formula());
  EdKomma->SetValue(c->Decimals());
  CBUser->setChecked(c->UserRange());
  // The button that asks for the range is usable only while the user range is on.
  BTUser->setEnabled(c->UserRange());
  tbx_AxisLabel->setText(c->AxisLabel());
}

void TGFRM_QVC_AxisParamBase::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The mode comes from the widget's dynamic property of the same name, so it must be set before
  // this call. A property that is not set reads as 0 and leads to the plain X axis caption. With
  // the argument False the last HelpMode is kept.
  if (HelpCtrlClassMode) HelpMode = quint8(property("HelpCtrlClassMode").toInt());
  const TFrameSetup setup(FInSetup);
  Edt_Formula->setText(QStringLiteral("$WST:WSTABS$"));
  const quint16 caption = HelpMode == 1   ? QX_XAxisParam
                          : HelpMode == 2 ? QX_YAxisParam
                          : HelpMode == 3 ? QX_LeftAxis
                          : HelpMode == 4 ? QX_RightAxis
                                          : QX_XAxis;
  LB1->setText(ResStr(caption));
}

void TGFRM_QVC_AxisParamBase::Edt_FormulaEnter() {
  TGClass_QVC_AxisParamBase* c = Config();
  if (InSetup() || !c) return;
  // Declared outside the block, since the change is posted after the setup state has ended.
  bool ok = false;
  {
    // The dialog's outcome does not re-enter this handler by the focus coming back.
    const TFrameSetup setup(FInSetup);
    // The dialog starts with the shown text and hands its result back in the same variable. Edit
    // and object take it over only after a confirmation, so cancelling leaves both unchanged and
    // posts nothing.
    QString text = Edt_Formula->text();
    ok = EditMakroFormula(c, 1, c->GetUserClassName(), tedmt_formel, text, GetCenterPos());
    if (ok) {
      Edt_Formula->setText(text);
      c->SetFormula(Edt_Formula->text());
    }
  }
  if (ok) PropertyChange(PCC_Pictures);
  // The focus leaves the edit after a cancelled dialog as well, so that entering the edit again
  // can open the dialog once more.
  SetFocusToTreeView();
}

void TGFRM_QVC_AxisParamBase::EdKommaChange() {
  TGClass_QVC_AxisParamBase* c = Config();
  if (InSetup() || !c) return;
  c->SetDecimals(StoredSpinValue<quint8>(EdKomma));
  PropertyChange(PCC_Layout);
}

void TGFRM_QVC_AxisParamBase::tbx_AxisLabelChange() {
  TGClass_QVC_AxisParamBase* c = Config();
  if (InSetup() || !c) return;
  c->SetAxisLabel(tbx_AxisLabel->text());
  PropertyChange(PCC_Layout);
}

// Switching the user range on asks for it at once; a cancelled dialog keeps it on.
void TGFRM_QVC_AxisParamBase::CBUserClick() {
  TGClass_QVC_AxisParamBase* c = Config();
  if (InSetup() || !c) return;
  // The switch gets the check box and the button along with the object, so it can keep the three
  // in step; 203 is posted for switching on and off alike.
  SwitchQVCUserRange(c, CBUser, BTUser);
  PropertyChange(PCC_Pictures);
}

void TGFRM_QVC_AxisParamBase::BTUserClick() {
  TGClass_QVC_AxisParamBase* c = Config();
  if (InSetup() || !c) return;
  // The outcome of the dialog is not looked at here: 203 is posted after a cancelled one too.
  AskQVCUserRange(c, BTUser);
  PropertyChange(PCC_Pictures);
}

bool TGFRM_QVC_AxisParamBase::eventFilter(QObject* Watched, QEvent* Event) {
  // The dialog is opened through AfterEvent and not inside the filter, so the focus event is
  // finished before a modal window takes over. The event itself still goes on to the base class.
  if (Watched == Edt_Formula && UserFocusIn(Event)) AfterEvent(this, [this] { Edt_FormulaEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
