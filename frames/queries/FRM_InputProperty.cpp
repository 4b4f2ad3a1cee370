/*
 * Builds and runs the edit frame for one input property. The constructor lays out the controls and
 * connects each edit to its own handler, and SetupEdits then copies the property into the
 * controls. From there control runs the other way: a handler checks that no setup is running and
 * that Property() is not null, stores the control's value in the property and ends in Written().
 * Code that fills controls holds a TFrameSetup on FInSetup, so that the signals it raises are not
 * taken for user input.
 */
#include "frames/queries/FRM_InputProperty.h"

#include <QFocusEvent>

#include "base/Quarlo.Text.h"
#include "frames/queries/DataTypeFrameKit.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "frames/queries/Frm_Dlg_PropertyValueEnumeration.h"
#include "ground/description/TG_InputProperties.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"

namespace {
// Caption numbers, passed to ResStr for the radio buttons and the check box and to ResStrColon for
// the labels.
constexpr quint16 QX_MacroName = 2236;
constexpr quint16 QX_PropertyDescription = 2237;
constexpr quint16 QX_XMLName = 5066;
constexpr quint16 QX_HintText = 5293;
constexpr quint16 QX_Numeric = 3444;
constexpr quint16 QX_Alphanumeric = 3445;
constexpr quint16 QX_FileName = 6464;
constexpr quint16 QX_Date = 3446;
constexpr quint16 QX_InputParameterGroup = 4612;
constexpr quint16 QX_ParameterList = 3700;
constexpr quint16 QX_Name = 2051;

QString GuidCaption(const QString& AGuid) { return QStringLiteral("GUID: ") + AGuid; }
}  // namespace

TGFRM_InputProperty::TGFRM_InputProperty(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(420, 392);
  PNNames = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNNames"), 0, 0, 420, 238);
  LBGUID = FrameLabel(PNNames, QStringLiteral("LBGUID"), QStringLiteral("GUID"), 8, 8);
  LBM = FrameLabel(PNNames, QStringLiteral("LBM"), ResStrColon(QX_MacroName), 8, 30);
  EDMacroName = FrameControl<TQuarloEdit>(PNNames, QStringLiteral("EDMacroName"), 8, 46, 404, 22);
  LBD = FrameLabel(PNNames, QStringLiteral("LBD"), ResStrColon(QX_PropertyDescription), 8, 74);
  EDDesc = FrameControl<TQuarloEdit>(PNNames, QStringLiteral("EDDesc"), 8, 90, 404, 22);
  LBXMLName = FrameLabel(PNNames, QStringLiteral("LBXMLName"), ResStrColon(QX_XMLName), 8, 118);
  EDXMLName = FrameControl<TQuarloEdit>(PNNames, QStringLiteral("EDXMLName"), 8, 134, 404, 22);
  LBHint = FrameLabel(PNNames, QStringLiteral("LBHint"), ResStrColon(QX_HintText), 8, 162);
  EDHint = FrameControl<TQuarloMemo>(PNNames, QStringLiteral("EDHint"), 8, 178, 404, 54);
  PNType = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNType"), 0, 238, 420, 30);
  // The requested width of 130 is only a start: adjustSize fits the button to its caption, and the
  // next button is placed from that real width. A first button at x 8 that shrinks to 70 puts the
  // second at 8 + 70 + 16 = 94, so the buttons must be created from left to right.
  auto radio = [&](const char* AName, quint16 ACaption, int X) {
    auto* r = FrameControl<TQuarloRadioButton>(PNType, QLatin1String(AName), X, 6, 130, 20);
    r->setText(ResStr(ACaption));
    r->adjustSize();
    // clicked is raised by the user and not by setChecked, so filling the frame does not reach
    // OnTypeClick.
    QuarloConnect(r, &QAbstractButton::clicked, this, [this] { OnTypeClick(); });
    return r;
  };
  RBNum = radio("RBNum", QX_Numeric, 8);
  RBAlpha = radio("RBAlpha", QX_Alphanumeric, RBNum->x() + RBNum->width() + 16);
  RBFileName = radio("RBFileName", QX_FileName, RBAlpha->x() + RBAlpha->width() + 16);
  RBDate = radio("RBDate", QX_Date, RBFileName->x() + RBFileName->width() + 16);
  // Hidden but still needed: SetupEdits checks this button for a type other than the three visible
  // ones, which leaves those three unchecked instead of showing a wrong choice.
  RBDate->hide();
  PNParamGroup = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNParamGroup"), 0, 268, 420, 124);
  CBParamGroup = FrameControl<TQuarloCheckBox>(PNParamGroup, QStringLiteral("CBParamGroup"), 8, 6, 404, 20);
  CBParamGroup->setText(ResStr(QX_InputParameterGroup));
  LBParams = FrameLabel(PNParamGroup, QStringLiteral("LBParams"), ResStrColon(QX_ParameterList), 8, 32);
  EDParams = FrameControl<TQuarloButtonEdit>(PNParamGroup, QStringLiteral("EDParams"), 8, 48, 404, 22);
  EDParams->SetButtonGlyph(btglyph_Dictionar);
  EDParams->setReadOnly(true);
  EDParams->OnButtonClick = [this](QWidget*) { EDParamsButtonClick(); };
  EDParams->installEventFilter(this);
  LBName = FrameLabel(PNParamGroup, QStringLiteral("LBName"), ResStrColon(QX_Name), 8, 76);
  EDName = FrameControl<TQuarloEdit>(PNParamGroup, QStringLiteral("EDName"), 8, 92, 404, 22);

  EDMacroName->setProperty("Tag", 2);
  EDDesc->setProperty("Tag", 3);
  EDXMLName->setProperty("Tag", 7);
  EDHint->setProperty("Tag", 14);
  CBParamGroup->setProperty("Tag", 10);
  EDParams->setProperty("Tag", 11);
  EDName->setProperty("Tag", 12);
  // textChanged is also raised by setText from code, so these handlers depend on their InSetup()
  // test to avoid writing back what was just loaded.
  QuarloConnect(EDMacroName, &QLineEdit::textChanged, this, [this] { EDMacroNameChange(); });
  QuarloConnect(EDDesc, &QLineEdit::textChanged, this, [this] { EDDescChange(); });
  QuarloConnect(EDXMLName, &QLineEdit::textChanged, this, [this] { EDXMLNameChange(); });
  QuarloConnect(EDHint, &QPlainTextEdit::textChanged, this, [this] { EDHintChange(); });
  QuarloConnect(CBParamGroup, &QAbstractButton::clicked, this, [this] { CBParamGroupClick(); });
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
}

// Fetches the property anew on each call instead of keeping a typed pointer. The result can be
// null, so callers test it before use.
TGClass_InputProperty* TGFRM_InputProperty::Property() const {
  return QuarloDynCast<TGClass_InputProperty>(FPropQuarlo);
}

void TGFRM_InputProperty::Written() { PropertyChange(PCC_SystemDataEdit); }

// The guard stays alive until the method returns, so it covers each assignment below. Without it,
// the first setText would already store a value and report a change.
void TGFRM_InputProperty::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_InputProperty* p = Property();
  if (!p) return;
  LBGUID->setText(GuidCaption(p->PropertyGUID()));
  LBGUID->adjustSize();
  EDMacroName->setText(p->MacroName());
  EDDesc->setText(p->Description());
  EDXMLName->setText(p->XMLName());
  EDHint->setPlainText(p->Hint());
  // The radio buttons share one parent and so exclude each other; checking one clears the rest.
  switch (p->PropertyType()) {
    case iptp_numeric: RBNum->setChecked(true); break;
    case iptp_text: RBAlpha->setChecked(true); break;
    case iptp_filename: RBFileName->setChecked(true); break;
    default: RBDate->setChecked(true); break;
  }
  CBParamGroup->setChecked(p->EditParameterGroup());
  EDParams->setText(p->GetCurrentParameterGroupParamsNames());
  EDName->setText(p->ParameterGroupName());
  // Needed here because setChecked raises no clicked signal, so CBParamGroupClick has not run for
  // the loaded state.
  SetEnabling();
}

// Reads the check box and not the property, so it also works in help mode, where sample content is
// shown.
void TGFRM_InputProperty::SetEnabling() {
  const bool on = CBParamGroup->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(LBParams), static_cast<QWidget*>(EDParams),
                     static_cast<QWidget*>(LBName), static_cast<QWidget*>(EDName)})
    w->setEnabled(on);
}

// Puts sample content into the controls alone; the guard keeps "Par1" from being stored as a macro
// name.
void TGFRM_InputProperty::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  LBGUID->setText(QStringLiteral("GUID"));
  EDMacroName->setText(QStringLiteral("Par1"));
  RBNum->setChecked(true);
  SetEnabling();
}

void TGFRM_InputProperty::EDMacroNameChange() {
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  p->SetMacroName(EDMacroName->text().trimmed());
  // Called after the new name is stored, and by this handler alone among the edits of this frame.
  RefreshClassName();
  Written();
}

void TGFRM_InputProperty::EDDescChange() {
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  p->SetDescription(EDDesc->text().trimmed());
  Written();
}

void TGFRM_InputProperty::EDXMLNameChange() {
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  p->SetXMLName(EDXMLName->text().trimmed());
  Written();
}

void TGFRM_InputProperty::EDHintChange() {
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  // Cuts blanks only at the end, so an indented first line of the hint keeps its indent.
  p->SetHint(TrimRight(EDHint->toPlainText()));
  Written();
}

void TGFRM_InputProperty::OnTypeClick() {
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  // The checked button decides, and the date type is what remains when none of the three visible
  // buttons is checked.
  const TInputPropertyType type = RBNum->isChecked()        ? iptp_numeric
                                  : RBAlpha->isChecked()    ? iptp_text
                                  : RBFileName->isChecked() ? iptp_filename
                                                            : iptp_date;
  p->SetPropertyType(type);
  // Follows SetPropertyType, so the child nodes are rebuilt for the new type and not for the old
  // one.
  p->TreeViewUI_RefreshChildNodes(true);
  Written();
}

void TGFRM_InputProperty::CBParamGroupClick() {
  // Runs before the early return, so the group's controls follow the box even when nothing is to
  // be stored.
  SetEnabling();
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  p->SetEditParameterGroup(CBParamGroup->isChecked());
  Written();
}

void TGFRM_InputProperty::EDNameChange() {
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  p->SetParameterGroupName(TrimRight(EDName->text()));
  Written();
}

// Lets the user choose the group's members. The dialog gets the present members and the
// candidates, and its result is read back from the first collection. If it is not confirmed, the
// property stays untouched and no change is reported.
void TGFRM_InputProperty::EDParamsButtonClick() {
  TGClass_InputProperty* p = Property();
  if (InSetup() || !p) return;
  auto current = TGClass_QuarloCollection::CreateRoot();
  auto possible = TGClass_QuarloCollection::CreateRoot();
  p->GetCurrentParameterGroupParams(current.get());
  p->GetPossibleParameterGroupParams(possible.get());
  // The edit's lower left corner in screen coordinates, so the dialog can open right under it and
  // take its width.
  const QPoint corner = EDParams->mapToGlobal(QPoint(0, EDParams->height()));
  if (!ExecutePropertyValueEnumerationDialog(nullptr, current.get(), possible.get(), corner, EDParams->width()))
    return;
  p->SetCurrentParameterGroupParams(current.get());
  {
    // The names are read back from the property, so the edit shows what was stored. The block ends
    // the guard before Written() is called.
    const TFrameSetup setup(FInSetup);
    EDParams->setText(p->GetCurrentParameterGroupParamsNames());
  }
  Written();
}

bool TGFRM_InputProperty::eventFilter(QObject* Watched, QEvent* Event) {
  // Entering the member edit opens the member dialog, as its button does.
  if (Watched == EDParams && UserFocusIn(Event) && EDParams->isEnabled() && !InSetup())
    AfterEvent(this, [this] { EDParamsButtonClick(); });
  // The event goes on to the base class in either case, so opening the dialog does not swallow the
  // focus change.
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}
