/*
 * Links a selection parameter to one of the layout's selectors and shows that selector's parameter
 * in a read-only field. FillSelectorList does more than list names: it also looks up the graphic
 * and refreshes the parameter, so it runs both on setup and after each new choice. The parameter
 * is changed in a dialog that opens when the user enters the field. Choosing a selector stores
 * silently, while a confirmed dialog posts 203.
 */
#include "frames/pages/FRM_QVC_SelectionSelElement.h"

#include <QFocusEvent>

#include "base/StringList.h"
#include "frames/pages/FRM_GraphicSelector.h"
#include "frames/pages/QVC_FrameControls.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Selectors.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
constexpr quint16 QX_SelectionName = 3665, QX_Parameter = 3050, QX_Selection = 7550;
constexpr quint16 PCC_Selection = 203;
constexpr int W = 330, Margin = 8, EditX = 170;
}  // namespace

TGFRM_QVC_SelectionSelElement::TGFRM_QVC_SelectionSelElement(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 64);
  LB1 = FrameLabel(FramePanel, QStringLiteral("LB1"), ResStrColon(QX_SelectionName), Margin, 10);
  CBLinkTo = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("CBLinkTo"), EditX, 6, W - EditX - Margin, 22);
  LB2 = FrameLabel(FramePanel, QStringLiteral("LB2"), ResStrColon(QX_Parameter), Margin, 38);
  EDParam = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDParam"), EditX, 34, W - EditX - Margin, 22);
  EDParam->setReadOnly(true);
  AdjustToFramePanel();
  EDParam->installEventFilter(this);
  // currentIndexChanged also fires when code clears or fills the box, so CBLinkToChange relies on
  // the setup guard to ignore those changes.
  QuarloConnect(CBLinkTo, &QComboBox::currentIndexChanged, this, [this] { CBLinkToChange(); });
}

TGClass_QVC_SelectionSelElement* TGFRM_QVC_SelectionSelElement::Config() const {
  return QuarloDynCast<TGClass_QVC_SelectionSelElement>(FPropQuarlo);
}

void TGFRM_QVC_SelectionSelElement::FillSelectorList(TStringList& AList) {
  TGClass_QVC_SelectionSelElement* c = Config();
  AList.Clear();
  // The cast relies on GetParentClass having been asked for exactly this class. Without a property
  // or an owning graphic the list stays empty.
  TheGraphic = FPropQuarlo ? static_cast<TGClass_Graphic*>(FPropQuarlo->GetParentClass(TGClass_Graphic::StaticClass()))
                           : nullptr;
  if (!TheGraphic || !c) return;
  TheGraphic->QView_GetQVSelectorNames(c, AList);
  // SelectorInstance is read after the call above, which is given the configuration and resolves
  // its selector.
  if (c->SelectorInstance) ShowSelectorParam();
  else EDParam->clear();
}

// Writes as well as shows: the configuration's parameter is replaced by the selector's. A selector
// with a parameter shows its display text but stores its default parameter; one without shows and
// stores its expression macro.
void TGFRM_QVC_SelectionSelElement::ShowSelectorParam() {
  TGClass_QVC_SelectionSelElement* c = Config();
  auto* s = c ? QuarloDynCast<TGClass_Selector>(c->SelectorInstance) : nullptr;
  if (!s) return;
  if (s->HasParam()) {
    EDParam->setText(s->GetParamFrameText());
    c->SetParam(s->SelectorDefaultParam());
  } else {
    EDParam->setText(s->ExpressionMacro());
    c->SetParam(s->ExpressionMacro());
  }
}

void TGFRM_QVC_SelectionSelElement::UpdateEditEnabled() {
  const bool linked = CBLinkTo->currentIndex() >= 0;
  LB2->setEnabled(linked);
  EDParam->setEnabled(linked);
}

void TGFRM_QVC_SelectionSelElement::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  CBLinkTo->clear();
  if (TGClass_QVC_SelectionSelElement* c = Config()) {
    TStringList list;
    FillSelectorList(list);
    for (int i = 0; i < list.Count(); ++i) CBLinkTo->addItem(list[i]);
    // MatchFixedString ignores case. A name that isn't found gives -1, so nothing is selected and
    // UpdateEditEnabled disables the parameter field.
    CBLinkTo->setCurrentIndex(CBLinkTo->findText(c->SelectorName(), Qt::MatchFixedString));
  }
  UpdateEditEnabled();
}

void TGFRM_QVC_SelectionSelElement::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  CBLinkTo->clear();
  CBLinkTo->addItem(ResStr(QX_Selection) + QStringLiteral(" 1"));
  CBLinkTo->setCurrentIndex(0);
  EDParam->setText(QStringLiteral("20"));
  UpdateEditEnabled();
}

// Choosing a selector stores its name and takes over its parameter; it posts nothing.
void TGFRM_QVC_SelectionSelElement::CBLinkToChange() {
  TGClass_QVC_SelectionSelElement* c = Config();
  if (InSetup() || !c) return;
  const TFrameSetup setup(FInSetup);
  if (CBLinkTo->currentIndex() < 0) return;
  c->SetSelectorName(CBLinkTo->currentText());
  // The names in this list are not used. The call is made to resolve the selector for the name
  // just stored and to show its parameter; the combo box keeps its entries.
  TStringList list;
  FillSelectorList(list);
  UpdateEditEnabled();
}

void TGFRM_QVC_SelectionSelElement::EDParamEnter() {
  TGClass_QVC_SelectionSelElement* c = Config();
  auto* s = c ? QuarloDynCast<TGClass_Selector>(c->SelectorInstance) : nullptr;
  if (InSetup() || !s) return;
  // The dialog is placed at the field's top left corner on the screen. If it returns false,
  // neither the shown text nor the configuration is touched here and nothing is posted.
  if (EditSelectorParam(s, ResStrColon(QX_Parameter), EDParam->mapToGlobal(QPoint(0, 0)))) {
    ShowSelectorParam();
    PropertyChange(PCC_Selection);
  }
  // Moves the focus off the field, so that entering it again brings a new focus event and opens
  // the dialog again.
  if (CBLinkTo->isEnabled() && CBLinkTo->isVisible()) CBLinkTo->setFocus();
}

bool TGFRM_QVC_SelectionSelElement::eventFilter(QObject* Watched, QEvent* Event) {
  // EDParamEnter opens a dialog and moves the focus, so it is handed to AfterEvent instead of
  // being called while the focus event is still being delivered. The event itself goes on to the
  // base class.
  if (Watched == EDParam && UserFocusIn(Event)) AfterEvent(this, [this] { EDParamEnter(); });
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
