/*
 * Edits one TGClass_Selector through a column of controls. SetupEdits copies the selector into the
 * controls; the change handlers write a property back and report it with a PCC code through
 * PropertyChange. Filling happens under a TFrameSetup, and the handlers return at once while
 * InSetup() holds, so loading a selector does not count as an edit. The condition and the default
 * value get their dialogs when their fields take the focus, and EditSelectorParam picks the dialog
 * for the default value.
 */
#include "frames/pages/FRM_GraphicSelector.h"

#include "frames/pages/QVC_FrameControls.h"

#include <QFocusEvent>

#include "base/Quarlo.Text.h"
#include "base/StringList.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "graphics/reportmodel/TG_Report.h"
#include "gui/grid/DLG_SmallValueDialogs.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_Selectors.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_Name = 2051, QX_Table = 1173, QX_Condition = 1948, QX_Default = 3664, QX_UseDict = 4163,
                  QX_AllowQV = 3623, QX_Choice = 2453, QX_DataTypes = 2380, QX_Tables = 1137,
                  QX_Dictionaries = 1781, QX_GroundwaterChemistry = 3551;
constexpr quint16 PCC_Pictures = 203, PCC_Condition = 204, PCC_Dictionary = 205, PCC_NoRecalc = 293;
constexpr int kTableImage = 111;
constexpr int W = 400, Margin = 8, EditX = 130, RowStep = 28, MemoHeight = 56, MemoGrowth = 50;
const QString kNoDictionary = QStringLiteral("---");
}  // namespace

// Each case edits a local copy and calls the setter only after the dialog was accepted. True says
// that a value was stored, not that it differs from the old one; EDDefaultEnter compares the two
// itself. Without a selector the result is false and no dialog opens.
bool EditSelectorParam(TGClass_Selector* ASelector, const QString& ALabel, QPoint APos) {
  if (!ASelector) return false;
  // There is no default case: a parameter kind not listed here leaves the switch and ends in the
  // final return false.
  switch (ASelector->ParamType()) {
    case tspt_without: {
      QString text = ASelector->ExpressionMacro();
      if (!ExecuteStringDialog(text, ALabel, false, APos, 0)) return false;
      ASelector->SetExpressionMacro(text);
      return true;
    }
    case tspt_string: {
      QString text = ASelector->SelectorDefaultParam();
      const bool ok = ASelector->HasDictionary()
                          ? ExecuteStringDictDialog(ASelector->SelectorDictionary(), text, ALabel, APos)
                          : ExecuteStringDialog(text, ALabel, false, APos, 0);
      if (!ok) return false;
      ASelector->SetSelectorDefaultParam(text);
      return true;
    }
    case tspt_numeric: {
      double value = ASelector->ParamAsNumber();
      if (!ExecuteNumberDialog(value, ALabel, APos)) return false;
      ASelector->SetParamAsNumber(value);
      return true;
    }
    case tspt_date: {
      TDateTime value = ASelector->ParamAsDate();
      if (!ExecuteDateDialog(value, ALabel, APos)) return false;
      ASelector->SetParamAsDate(value);
      return true;
    }
  }
  return false;
}

TGFRM_GraphicSelector::TGFRM_GraphicSelector(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(W, 10);
  // 400 - 130 - 8 = 262 pixels, so the edits end at the right margin.
  const int ew = W - EditX - Margin;
  // The controls are created at y = 0; ArrangeRows gives them their real heights on the panel.
  LBName = FrameLabel(FramePanel, QStringLiteral("LBName"), ResStrColon(QX_Name), Margin, 0);
  EDName = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDName"), EditX, 0, ew, 22);
  LBSelObject = FrameLabel(FramePanel, QStringLiteral("LBSelObject"), ResStrColon(QX_Table), Margin, 0);
  Leg1 = FrameControl<TQuarloImage>(FramePanel, QStringLiteral("Leg1"), EditX, 0, 16, 16);
  Leg1->SetImageFromImageList(PropertyImages, kTableImage);
  // Starts 20 pixels further right than the other edits: 16 for the table image and 4 as a gap.
  EDObject = FrameControl<TQuarloButtonEdit>(FramePanel, QStringLiteral("EDObject"), EditX + 20, 0, ew - 20, 22);
  // Read-only because EDObjectChange reads the table out of the displayed text; a new text comes
  // from the table dialog or from setup.
  EDObject->setReadOnly(true);
  LBExpression = FrameLabel(FramePanel, QStringLiteral("LBExpression"), ResStrColon(QX_Condition), Margin, 0);
  TextMemo = FrameControl<TQuarloMemo>(FramePanel, QStringLiteral("TextMemo"), EditX, 0, ew, MemoHeight);
  TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  LBDefault = FrameLabel(FramePanel, QStringLiteral("LBDefault"), ResStrColon(QX_Default), Margin, 0);
  EDDefault = FrameControl<TQuarloEdit>(FramePanel, QStringLiteral("EDDefault"), EditX, 0, ew, 22);
  // Shows GetParamFrameText, a display form of the parameter; the value itself is changed in
  // EDDefaultEnter.
  EDDefault->setReadOnly(true);
  CBUseDict = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBUseDict"), Margin, 0, W - 2 * Margin, 20);
  CBUseDict->setText(ResStrColon(QX_UseDict));
  LBDict = FrameLabel(FramePanel, QStringLiteral("LBDict"), kNoDictionary, Margin + 20, 0);
  // The label is created with the short placeholder but later shows dictionary names, so it is
  // widened to the right margin.
  LBDict->resize(W - LBDict->x() - Margin, LBDict->height());
  CBAllowQV = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("CBAllowQV"), Margin, 0, W - 2 * Margin, 20);
  CBAllowQV->setText(ResStr(QX_AllowQV));
  // Must come before AdjustToFramePanel, because it sets the final height of FramePanel.
  ArrangeRows();
  AdjustToFramePanel();

  // The filter and the signals are attached last, so that building the controls runs no handler.
  TextMemo->installEventFilter(this);
  EDDefault->installEventFilter(this);
  EDObject->OnButtonClick = [this](QWidget*) { EDObjectButtonClick(); };
  // textChanged also fires when the program sets the text, so these handlers depend on the
  // InSetup() test; clicked, used for the check boxes, is not emitted by setChecked.
  QuarloConnect(EDName, &QLineEdit::textChanged, this, [this] { EDNameChange(); });
  QuarloConnect(EDObject, &QLineEdit::textChanged, this, [this] { EDObjectChange(); });
  QuarloConnect(TextMemo, &QPlainTextEdit::textChanged, this, [this] { TextMemoChange(); });
  QuarloConnect(CBUseDict, &QCheckBox::clicked, this, [this] { CBUseDictClick(); });
  QuarloConnect(CBAllowQV, &QCheckBox::clicked, this, [this] { CBAllowQVClick(); });
}

// The rows top to bottom. Without the table row the condition takes the table row's place
// and grows by MemoGrowth; the rows below it keep their distance to it.
void TGFRM_GraphicSelector::ArrangeRows() {
  // With the table row the tops are name 8, table 36, condition 64, default 126, dictionary 154
  // and quick setting 198, and the panel is 226 high. Without it the condition starts at 39 and is
  // 106 high, the default value follows at 151, and the panel is 251 high.
  int y = Margin;
  EDName->move(EDName->x(), y);
  LBName->move(LBName->x(), y + 4);
  y += RowStep;
  // The table row is placed even when it is hidden, since the condition takes its position from
  // LBSelObject and Leg1 below.
  LBSelObject->move(LBSelObject->x(), y + 4);
  Leg1->move(Leg1->x(), y + 3);
  EDObject->move(EDObject->x(), y);
  if (!FLayoutWithoutTable) y += RowStep;
  LBExpression->move(LBExpression->x(), FLayoutWithoutTable ? LBSelObject->y() : y + 4);
  TextMemo->move(TextMemo->x(), FLayoutWithoutTable ? Leg1->y() : y);
  TextMemo->resize(TextMemo->width(), MemoHeight + (FLayoutWithoutTable ? MemoGrowth : 0));
  y = TextMemo->y() + TextMemo->height() + 6;
  EDDefault->move(EDDefault->x(), y);
  LBDefault->move(LBDefault->x(), y + 4);
  y += RowStep;
  CBUseDict->move(CBUseDict->x(), y);
  LBDict->move(LBDict->x(), y + 20);
  y += 44;
  CBAllowQV->move(CBAllowQV->x(), y);
  FramePanel->resize(FramePanel->width(), y + 20 + Margin);
}

// Null when the frame has no object or one of another class, so callers test the result first.
TGClass_Selector* TGFRM_GraphicSelector::Selector() const { return QuarloDynCast<TGClass_Selector>(FPropQuarlo); }

// Also true without a selector, which keeps the full layout. Otherwise the owner with the report
// data source's class ID decides; if there is no such owner, a table is chosen.
bool TGFRM_GraphicSelector::ShowsSelectionObject() const {
  TGClass_Selector* s = Selector();
  if (!s) return true;
  auto* source =
      QuarloDynCast<TGClass_ReportDataSource>(SelectorOwnerWithClassID(s, TGClass_Selector::ReportDataSourceClassID));
  return !source || source->HasMessReportDesc();
}

void TGFRM_GraphicSelector::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_Selector* s = Selector();
  if (!s) return;
  const TFrameSetup setup(FInSetup);
  const bool withTable = ShowsSelectionObject();
  for (QWidget* w : {static_cast<QWidget*>(LBSelObject), static_cast<QWidget*>(EDObject), static_cast<QWidget*>(Leg1)})
    w->setVisible(withTable);
  // Equality means that the layout is the wrong one: laid out without the table while it is needed
  // (true, true), or with it while it is not (false, false). Only then are the rows moved and the
  // frame resized.
  if (FLayoutWithoutTable == withTable) {
    FLayoutWithoutTable = !withTable;
    ArrangeRows();
    AdjustToFramePanel();
  }
  EDName->setText(s->SelectorName());
  if (withTable) SetupTableListEntry(s->SelectionObject(), kTableImage, EDObject, Leg1, 2, {});
  TextMemo->setPlainText(s->ExpressionMacro());
  EDDefault->setText(s->GetParamFrameText());
  CBAllowQV->setChecked(s->AllowQuickConfig());
  // Has to be set before UpdateParamControls, which reads the check box to decide whether a
  // dictionary name is shown.
  CBUseDict->setChecked(!s->SelectorDictionary().isEmpty());
  UpdateParamControls();
}

void TGFRM_GraphicSelector::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The sample texts would otherwise run the change handlers and be stored in a selector that is
  // still attached.
  const TFrameSetup setup(FInSetup);
  EDName->setText(ResStr(QX_GroundwaterChemistry) + QStringLiteral(" $NO3$ > 10"));
  EDObject->setText(ResStr(QX_GroundwaterChemistry) + QStringLiteral(" [WAS]"));
  TextMemo->setPlainText(QStringLiteral("$NO3$ > 10"));
}

// Brings the state that depends on other properties up to date: the default value is enabled only
// while the condition has a parameter, and the label names the dictionary. SetupEdits,
// TextMemoChange and CBUseDictClick call it after their own changes.
void TGFRM_GraphicSelector::UpdateParamControls() {
  TGClass_Selector* s = Selector();
  const bool param = s && s->HasParam();
  LBDefault->setEnabled(param);
  EDDefault->setEnabled(param);
  QString name = kNoDictionary;
  if (s && CBUseDict->isChecked() && !s->SelectorDictionary().isEmpty()) {
    const TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot();
    name = registration ? registration->GetDictionaryName(s->SelectorDictionary()) : QString();
    // A dictionary the registration does not know is shown by its descriptor.
    if (name.isEmpty()) name = s->SelectorDictionary();
  }
  LBDict->setText(name);
}

bool TGFRM_GraphicSelector::eventFilter(QObject* Watched, QEvent* Event) {
  // The dialogs go through AfterEvent because they take the focus themselves, while this focus
  // event is still being delivered. The event also continues to the base class.
  if (UserFocusIn(Event)) {
    if (Watched == TextMemo) AfterEvent(this, [this] { TextMemoEnter(); });
    else if (Watched == EDDefault) AfterEvent(this, [this] { EDDefaultEnter(); });
  }
  return TQ3PropertyFrame::eventFilter(Watched, Event);
}

void TGFRM_GraphicSelector::EDNameChange() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s) return;
  // The selector gets the name without outer blanks while the field keeps what was typed; writing
  // the trimmed text back would disturb typing a blank between two words.
  s->SetSelectorName(EDName->text().trimmed());
  RefreshClassName();
  PropertyChange(PCC_NoRecalc);
}

void TGFRM_GraphicSelector::EDObjectChange() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s) return;
  // The display text carries the table in its last pair of brackets: "Chemistry [WAS]" gives WAS.
  s->SetSelectionObject(ExtractLastBracketed(EDObject->text(), u'[', u']'));
  PropertyChange(PCC_Pictures);
}

void TGFRM_GraphicSelector::EDObjectButtonClick() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s) return;
  // The dialog works on this copy, so cancelling leaves the selector and the field as they were.
  QString table = s->SelectionObject();
  if (!ExecuteSelectTableDialog(s, 2, kTableImage, {}, ResStr(QX_Choice),
                                ResStr(QX_DataTypes) + u'/' + ResStr(QX_Tables), table, GetCenterPos()))
    return;
  // The new text runs EDObjectChange, which stores the table and posts the change.
  SetTableListEntry(table, EDObject, Leg1);
}

void TGFRM_GraphicSelector::TextMemoChange() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s) return;
  // Stored before UpdateParamControls, because HasParam() is then asked about the new condition.
  s->SetExpressionMacro(TextMemo->toPlainText().trimmed());
  UpdateParamControls();
  PropertyChange(PCC_Condition);
}

void TGFRM_GraphicSelector::TextMemoEnter() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s) return;
  QString text = s->ExpressionMacro();
  // Setting the text runs TextMemoChange, which stores the condition and reports it, so nothing is
  // stored here.
  if (EditMakroFormula(s, 3, ResStr(QX_Condition), tedmt_selection, text, GetCenterPos()))
    TextMemo->setPlainText(text.trimmed());
  // Runs after a cancel too. Once the memo has lost the focus, the next click into it is a new
  // focus-in and opens the editor again.
  SetFocusToTreeView();
}

void TGFRM_GraphicSelector::EDDefaultEnter() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s || !s->HasParam()) return;
  // Kept so that accepting the dialog with the same parameter reports no change.
  const QString before = s->SelectorDefaultParam();
  if (EditSelectorParam(s, ResStrColon(QX_Default), EDDefault->mapToGlobal(QPoint(0, 0)))) {
    EDDefault->setText(s->GetParamFrameText());
    if (s->SelectorDefaultParam() != before) PropertyChange(PCC_Condition);
  }
  SetFocusToTreeView();
}

void TGFRM_GraphicSelector::CBUseDictClick() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s) return;
  // clicked arrives after the box has toggled, so a checked box means that a dictionary has just
  // been asked for.
  if (CBUseDict->isChecked()) {
    TStringList list;
    if (const TGClass_DictionaryRegistration* registration = DictionaryRegistrationRoot())
      registration->GetDictionaryNameDescList(list);
    QString descriptor = s->SelectorDictionary();
    bool changed = false;
    // A cancelled choice takes the check mark back, so the box does not claim a dictionary that
    // was not chosen.
    if (!ExecuteSelectDescDialog(list, QX_Dictionaries, descriptor, changed)) {
      const TFrameSetup setup(FInSetup);
      CBUseDict->setChecked(false);
    } else if (changed) {
      s->SetSelectorDictionary(descriptor);
      PropertyChange(PCC_Dictionary);
    }
  } else if (!s->SelectorDictionary().isEmpty()) {
    // Unchecking removes the dictionary by storing an empty descriptor; if none was stored, no
    // change is reported.
    s->SetSelectorDictionary(QString());
    PropertyChange(PCC_Dictionary);
  }
  UpdateParamControls();
}

void TGFRM_GraphicSelector::CBAllowQVClick() {
  TGClass_Selector* s = Selector();
  if (InSetup() || !s) return;
  s->SetAllowQuickConfig(CBAllowQV->isChecked());
  PropertyChange(PCC_NoRecalc);
}
