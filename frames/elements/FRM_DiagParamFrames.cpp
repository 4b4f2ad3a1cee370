/*
 * Shows and edits two small property objects: the parameter name of a diagram parameter, and the
 * base address and switch of a dictionary's linked information. SetupEdits copies the property
 * into the controls under a TFrameSetup guard, and a change in a control runs a handler that
 * writes the value back. The handlers for those changes return while InSetup() holds or when the
 * property is null, so filling the controls stores nothing. The diagram frame also reports its
 * change through PropertyChange; the link frame only stores.
 */
#include "frames/elements/FRM_DiagParamFrames.h"

#include "base/Quarlo.Text.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_DiagParams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_AssignDatabaseParameter = 3735, QX_Parameter = 3050, QX_BaseURL = 10073,
                  QX_UseLinkInfo = 10549;
constexpr quint16 PCC_Pictures = 203;
constexpr int W = 400, Margin = 8;
}  // namespace

// --- the diagram parameter ----------------------------------------------------------------------

TGFRM_DiagParam::TGFRM_DiagParam(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 62);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_AssignDatabaseParameter), Margin, 8);
  EDParam = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDParam"), Margin, 28, W - 2 * Margin, 22);
  AdjustToFramePanel();
  EDParam->OnButtonClick = [this](QWidget*) { EDParamButtonClick(); };
  // textChanged also fires for a setText() from code. The button relies on this to store its
  // result, and SetupEdits has to guard against it.
  QuarloConnect(EDParam, &QLineEdit::textChanged, this, [this] { EDParamChange(); });
}

TGClass_DiagParam* TGFRM_DiagParam::DiagParam() const { return QuarloDynCast<TGClass_DiagParam>(FPropQuarlo); }

void TGFRM_DiagParam::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DiagParam* d = DiagParam();
  if (!d) return;
  const TFrameSetup setup(FInSetup);
  // The brackets are for display; EDParamChange takes them off again, so "Na" shows as "[Na]" and
  // is stored as "Na".
  EDParam->setText(u'[' + d->ParameterName() + u']');
}

void TGFRM_DiagParam::EDParamChange() {
  TGClass_DiagParam* d = DiagParam();
  if (InSetup() || !d) return;
  d->SetParameterName(ExtractLastBracketed(EDParam->text(), u'[', u']').trimmed());
  RefreshClassName();
  PropertyChange(PCC_Pictures);
}

void TGFRM_DiagParam::EDParamButtonClick() {
  TGClass_DiagParam* d = DiagParam();
  if (!d) return;
  QString text = EDParam->text();
  // The editor works on a local copy. Only a true return reaches the box, whose textChanged then
  // stores the name; an unchanged text emits no signal and stores nothing.
  if (EditMakroFormula(d, 2, ResStr(QX_Parameter), tedmt_paramdesc, text, GetCenterPos())) EDParam->setText(text);
}

// --- the linked additional information of a dictionary ------------------------------------------

TGFRM_DRIL_LinkInfo::TGFRM_DRIL_LinkInfo(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 64);
  lbl_BaseURL = FrameLabel(FramePanel, QStringLiteral("lbl_BaseURL"), ResStr(QX_BaseURL), Margin, 10);
  tbx_BaseURL = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("tbx_BaseURL"), 110, 6, W - 110 - Margin, 22);
  cbx_UseLinkInfo = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_UseLinkInfo"), 110, 36,
                                                  W - 110 - Margin, 20);
  // The text must be set before sizeHint() is asked. A hint of 300 exceeds the 282 available and
  // moves the box left to x = 400 - 8 - 300 = 92, keeping its right edge at 392.
  cbx_UseLinkInfo->setText(ResStr(QX_UseLinkInfo));
  // Its text whole (the German one is longer than the edit above is wide).
  if (const int w = cbx_UseLinkInfo->sizeHint().width(); w > cbx_UseLinkInfo->width())
    cbx_UseLinkInfo->setGeometry(W - Margin - w, 36, w, 20);
  AdjustToFramePanel();
  QuarloConnect(tbx_BaseURL, &QLineEdit::textChanged, this, [this] { tbx_BaseURLChange(); });
  QuarloConnect(cbx_UseLinkInfo, &QCheckBox::clicked, this, [this] { cbx_UseLinkInfoClick(); });
}

TGClass_DRIL_LinkInfo* TGFRM_DRIL_LinkInfo::LinkInfo() const {
  return QuarloDynCast<TGClass_DRIL_LinkInfo>(FPropQuarlo);
}

void TGFRM_DRIL_LinkInfo::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_DRIL_LinkInfo* l = LinkInfo();
  if (!l) return;
  const TFrameSetup setup(FInSetup);
  tbx_BaseURL->setText(l->LinkInfoBaseURL());
  cbx_UseLinkInfo->setChecked(l->UseLinkInfo());
}

bool TGFRM_DRIL_LinkInfo::FrameIsValid(bool ShowErrorMessage) {
  Q_UNUSED(ShowErrorMessage);
  TGClass_DRIL_LinkInfo* l = LinkInfo();
  // Works on the stored property, not on the box: "abc" becomes "abc/" while the edit still shows
  // "abc". An empty address stays empty, and a second call adds nothing.
  if (l && !l->LinkInfoBaseURL().isEmpty() && !l->LinkInfoBaseURL().endsWith(u'/'))
    l->SetLinkInfoBaseURL(l->LinkInfoBaseURL() + u'/');
  return true;
}

void TGFRM_DRIL_LinkInfo::tbx_BaseURLChange() {
  TGClass_DRIL_LinkInfo* l = LinkInfo();
  if (InSetup() || !l) return;
  l->SetLinkInfoBaseURL(tbx_BaseURL->text().trimmed());
}

void TGFRM_DRIL_LinkInfo::cbx_UseLinkInfoClick() {
  TGClass_DRIL_LinkInfo* l = LinkInfo();
  if (InSetup() || !l) return;
  l->SetUseLinkInfo(cbx_UseLinkInfo->isChecked());
}
