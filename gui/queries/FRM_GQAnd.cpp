/*
 * Keeps a form of edits in step with one condition object. The constructor lays out the controls
 * and wires their signals, SetupEdits copies the condition into them, and from then on a user's
 * edit runs through its own handler back into the condition. The condition is looked up again at
 * each of these steps, so the form keeps no typed pointer of its own. Filling and editing go
 * through the same controls, and the setup state FInSetup is what tells the two apart.
 */
#include "gui/queries/FRM_GQAnd.h"

#include "database/TG_GQWhere.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/Quarlo.EditControls.h"

namespace {
// These numbers are string resource identifiers, so a caption is changed in the resources and not
// here.
constexpr quint16 QX_DatabaseFieldName = 3470;
constexpr quint16 QX_Condition = 1948;
constexpr quint16 QX_ParameterPreferences = 5924;
constexpr quint16 QX_ParameterRequired = 5923;
constexpr quint16 QX_DefaultValue = 5925;
constexpr quint16 QX_UseInterval = 4345;
constexpr quint16 QX_Format = 3376;
constexpr quint16 QX_Numeric = 3444;
constexpr quint16 QX_Alphanumeric = 3445;
constexpr quint16 QX_Date = 3446;


// Sets the heading apart with a blank line and gives each sample a line of its own; the tabs keep
// the samples clear of captions whose length may vary.
QString FormatHint() {
  const QString crlf = QStringLiteral("\r\n");
  return ResStrColon(QX_Format) + crlf + crlf + ResStrColon(QX_Numeric) + QStringLiteral("\t\t9.87") + crlf +
         ResStrColon(QX_Alphanumeric) + QStringLiteral("\t\tABcd") + crlf + ResStrColon(QX_Date) +
         QStringLiteral("\t\tDD.MM.YYYY");
}
}  // namespace

TGFRM_GQAnd::TGFRM_GQAnd(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(420, 286);
  LBFieldName = FrameLabel(FramePanel, QStringLiteral("LBFieldName"), ResStrColon(QX_DatabaseFieldName), 8, 8);
  EDFieldName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDFieldName"), 8, 26, 404, 22);
  LBCondition = FrameLabel(FramePanel, QStringLiteral("LBCondition"), ResStrColon(QX_Condition), 8, 56);
  EDCondition = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDCondition"), 8, 74, 404, 22);
  GBParam = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBParam"), 8, 106, 404, 172);
  GBParam->setTitle(ResStr(QX_ParameterPreferences));
  CBParamRequired = FrameControl<TQuarloCheckBox>(GBParam, QStringLiteral("CBParamRequired"), 10, 22, 380, 20);
  CBParamRequired->setText(ResStr(QX_ParameterRequired));
  LBDefault = FrameLabel(GBParam, QStringLiteral("LBDefault"), ResStrColon(QX_DefaultValue), 10, 50);
  EDDefaultValue = FrameControl<TQuarloEdit>(GBParam, QStringLiteral("EDDefaultValue"), 140, 46, 250, 22);
  LBFormat = FrameLabel(GBParam, QStringLiteral("LBFormat"), FormatHint(), 140, 72);
  CBDistance = FrameControl<TQuarloCheckBox>(GBParam, QStringLiteral("CBDistance"), 10, 144, 200, 20);
  CBDistance->setText(ResStr(QX_UseInterval) + QStringLiteral(" ( + - )"));
  EDDistance = FrameControl<TQuarloSpinEdit>(GBParam, QStringLiteral("EDDistance"), 220, 142, 100, 22);
  // The value counts to both sides, as the "( + - )" of its check box shows, so the range starts
  // at 0. Three decimals let a distance such as 0.125 be entered.
  EDDistance->SetSpinValueType(vtFloat);
  EDDistance->SetFloatDecimals(3);
  EDDistance->SetMinValue(0);
  EDDistance->SetMaxValue(1e9);

  // Qt emits textChanged for a setText from code as well, while clicked does not come from
  // setChecked. The text handlers therefore depend on InSetup() to tell filling from typing.
  QuarloConnect(EDFieldName, &QLineEdit::textChanged, this, [this] { EDFieldNameChange(); });
  QuarloConnect(EDCondition, &QLineEdit::textChanged, this, [this] { EDConditionChange(); });
  QuarloConnect(CBParamRequired, &QCheckBox::clicked, this, [this] { CBParamRequiredClick(); });
  QuarloConnect(EDDefaultValue, &QLineEdit::textChanged, this, [this] { EDDefaultValueChange(); });
  QuarloConnect(CBDistance, &QCheckBox::clicked, this, [this] { CBDistanceClick(); });
  QuarloConnect(EDDistance, &TQuarloSpinEdit::UserChanged, this, [this] { EDDistanceChange(); });
}

// Gives null when the frame's object is not a condition, so every user of the result tests it
// first.
TGClass_GQAnd* TGFRM_GQAnd::Condition() const { return QuarloDynCast<TGClass_GQAnd>(FPropQuarlo); }

void TGFRM_GQAnd::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    // The guard lives only for this block. Without it, setting the field name would run
    // EDFieldNameChange, which would write back and post a change while the other edits still show
    // old values.
    const TFrameSetup setup(FInSetup);
    if (TGClass_GQAnd* c = Condition()) {
      EDFieldName->setText(c->FieldName());
      EDCondition->setText(c->Condition());
      CBParamRequired->setChecked(c->ParamRequired());
      EDDefaultValue->setText(c->DefaultValue());
      CBDistance->setChecked(c->AddDistanceValue());
      EDDistance->SetValue(c->DistanceValue());
    }
  }
  // Comes after the fill because it reads the checked state of CBDistance. It also runs when there
  // is no condition and then disables the parameter controls.
  UpdateParamControls();
}

void TGFRM_GQAnd::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Under the guard the sample texts stay in the edits and do not overwrite the condition being
  // shown.
  const TFrameSetup setup(FInSetup);
  EDFieldName->setText(QStringLiteral("QUARLO_LOC_LOCREG.XCOORD"));
  EDCondition->setText(QStringLiteral(">=1000"));
}

void TGFRM_GQAnd::UpdateParamControls() {
  TGClass_GQAnd* c = Condition();
  // The stored condition is asked, not the text in EDCondition, so new text has to be stored
  // before this method is called.
  const bool param = c && c->IsParam();
  for (QWidget* w : {static_cast<QWidget*>(CBParamRequired), static_cast<QWidget*>(LBDefault),
                     static_cast<QWidget*>(EDDefaultValue), static_cast<QWidget*>(LBFormat),
                     static_cast<QWidget*>(CBDistance)})
    w->setEnabled(param);
  EDDistance->setEnabled(CBDistance->isChecked());
}

void TGFRM_GQAnd::EDFieldNameChange() {
  TGClass_GQAnd* c = Condition();
  if (InSetup() || !c) return;
  c->SetFieldName(EDFieldName->text().trimmed());
  RefreshClassName();
  PropertyChange(GQWhereChangeMsg);
}

void TGFRM_GQAnd::EDConditionChange() {
  TGClass_GQAnd* c = Condition();
  if (InSetup() || !c) return;
  c->SetCondition(EDCondition->text().trimmed());
  RefreshClassName();
  // A typed character can turn the condition into a parameter condition or back, so the parameter
  // controls are set again at each change, after SetCondition.
  UpdateParamControls();
  PropertyChange(GQWhereChangeMsg);
}

void TGFRM_GQAnd::CBParamRequiredClick() {
  TGClass_GQAnd* c = Condition();
  if (InSetup() || !c) return;
  c->SetParamRequired(CBParamRequired->isChecked());
  PropertyChange(GQWhereChangeMsg);
}

void TGFRM_GQAnd::EDDefaultValueChange() {
  TGClass_GQAnd* c = Condition();
  if (InSetup() || !c) return;
  // Stored as typed, without the trimming the field name and condition text get, so blanks at
  // either end of a default are kept.
  c->SetDefaultValue(EDDefaultValue->text());
  // A new default also clears the parameters of the where tree the condition belongs to; a
  // condition without such a parent skips this step.
  if (auto* where = ParentAs<TGClass_GQWhere>(c)) where->ClearParams();
  PropertyChange(GQWhereChangeMsg);
}

void TGFRM_GQAnd::CBDistanceClick() {
  TGClass_GQAnd* c = Condition();
  if (InSetup() || !c) return;
  c->SetAddDistanceValue(CBDistance->isChecked());
  PropertyChange(GQWhereChangeMsg);
  // The click has already switched the check box, so this enables or disables the distance edit to
  // match.
  UpdateParamControls();
}

void TGFRM_GQAnd::EDDistanceChange() {
  TGClass_GQAnd* c = Condition();
  if (InSetup() || !c) return;
  c->SetDistanceValue(EDDistance->CheckedValue());
  PropertyChange(GQWhereChangeMsg);
}
