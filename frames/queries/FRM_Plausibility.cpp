/*
 * Edits a plausibility rule and, in a second small frame, which results its evaluator displays.
 * Whether the rule lies inside a table structure is found once per object in
 * SetPropertyClassObject and then steers the name hint, the name check, the layout and one of the
 * action choices. Each handler of the rule frame passes through CanWrite, so neither filling the
 * controls nor a rule that can't be edited leads to a write. The two macro buttons share one path
 * that lets an editor change the memo's text and stores it only on confirmation.
 */
#include "frames/queries/FRM_Plausibility.h"

#include "graphics/reportmodel/TG_ReportKinds.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableParts.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
constexpr quint16 QX_Name = 2051;
constexpr quint16 QX_Activated = 4357;
constexpr quint16 QX_Condition = 1948;
constexpr quint16 QX_Build = 3138;
constexpr quint16 QX_MessageText = 5768;
constexpr quint16 QX_Execution = 4420;
constexpr quint16 QX_WhenNotMet = 2522;
constexpr quint16 QX_WhenMet = 2498;
constexpr quint16 QX_Action = 6190;
constexpr quint16 QX_Error = 2787;
constexpr quint16 QX_Message = 8301;
constexpr quint16 QX_LockedRecord = 2526;
constexpr quint16 QX_NeedsFieldName = 9323;
constexpr quint16 QX_NameEmpty = 7042;
constexpr quint16 QX_GroundwaterLow = 5774;
constexpr quint16 QX_DisplayValues = 5769;
constexpr quint16 QX_All = 1503;
constexpr quint16 QX_OnlyPlausible = 5770;
constexpr quint16 QX_OnlyImplausible = 5771;
constexpr qint32 kImageError = 93;
constexpr qint32 kImageWarning = 420;
constexpr qint32 kImageValid = 364;
const QString kRed = QStringLiteral("color: rgb(255, 0, 0);");

// Holds the replacement for the macro dialog, shared by all frames of this class; while it is
// empty, BuildMacro uses the standard dialog.
TGFRM_Plausibility::TMacroEditor& MacroEditor() {
  static TGFRM_Plausibility::TMacroEditor editor;
  return editor;
}

// The text inside the last pair of square brackets (nested brackets belong to it) is not
// empty.
bool HasBracketedField(const QString& AText) {
  // Searches backwards from the last closing bracket, counting depth until its partner is found.
  // In "Level [m [x]]" the depth goes 1, 2, then 1 at the inner opening bracket and 0 at the outer
  // one, so "m [x]" is tested and the result is true. "Level []" gives false, as does a closing
  // bracket without a partner.
  const qsizetype close = AText.lastIndexOf(u']');
  if (close < 0) return false;
  int depth = 0;
  for (qsizetype i = close; i >= 0; --i) {
    if (AText[i] == u']') {
      // The depth is lowered only at an opening bracket, because the comparison after the && isn't
      // reached for other characters.
      ++depth;
    } else if (AText[i] == u'[' && --depth == 0) {
      return !AText.mid(i + 1, close - i - 1).trimmed().isEmpty();
    }
  }
  return false;
}

// Radio buttons with the same parent exclude one another, so AParent also decides the group: mode
// and action each need a group box of their own.
TQuarloRadioButton* Radio(QWidget* AParent, const char* AName, quint16 ACaption, int ATop) {
  auto* r = FrameControl<TQuarloRadioButton>(AParent, QLatin1String(AName), 10, ATop, 414, 20);
  r->setText(ResStr(ACaption));
  return r;
}
}  // namespace

void TGFRM_Plausibility::SetMacroEditor(TMacroEditor AEditor) { MacroEditor() = std::move(AEditor); }

TGFRM_Plausibility::TGFRM_Plausibility(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(450, 476);
  setMinimumSize(230, 322);
  Panel_Name = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("Panel_Name"), 0, 0, 450, 84);
  LB1 = FrameLabel(Panel_Name, QStringLiteral("LB1"), ResStrColon(QX_Name), 8, 8);
  LB1->setWordWrap(true);
  LB1->setProperty("Tag", 1);
  Edit_Name = FrameControl<TQuarloEdit>(Panel_Name, QStringLiteral("Edit_Name"), 8, 28, 410, 22);
  Edit_Name->setProperty("Tag", 1);
  cbx_Enabled = FrameControl<TQuarloCheckBox>(Panel_Name, QStringLiteral("cbx_Enabled"), 8, 56, 410, 20);
  cbx_Enabled->setText(ResStr(QX_Activated));
  cbx_Enabled->setProperty("Tag", 9);

  PNCondition = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNCondition"), 0, 84, 450, 104);
  LBCond = FrameLabel(PNCondition, QStringLiteral("LBCond"), ResStrColon(QX_Condition), 8, 4);
  LBCond->setProperty("Tag", 2);
  Memo_Formula = FrameControl<TQuarloMemo>(PNCondition, QStringLiteral("Memo_Formula"), 8, 22, 350, 76);
  Memo_Formula->setProperty("Tag", 2);
  Btn_Build1 = FrameControl<TQuarloButton>(PNCondition, QStringLiteral("Btn_Build1"), 366, 22, 76, 24);
  Btn_Build1->setText(ResStr(QX_Build));

  Panel_Macros = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("Panel_Macros"), 0, 188, 450, 104);
  LBMsg = FrameLabel(Panel_Macros, QStringLiteral("LBMsg"), ResStrColon(QX_MessageText), 8, 4);
  LBMsg->setProperty("Tag", 3);
  Memo_Message = FrameControl<TQuarloMemo>(Panel_Macros, QStringLiteral("Memo_Message"), 8, 22, 350, 76);
  Memo_Message->setProperty("Tag", 3);
  Btn_Build2 = FrameControl<TQuarloButton>(Panel_Macros, QStringLiteral("Btn_Build2"), 366, 22, 76, 24);
  Btn_Build2->setText(ResStr(QX_Build));

  GBx_ExpressionType = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBx_ExpressionType"), 8, 296, 434, 76);
  GBx_ExpressionType->setTitle(ResStr(QX_Execution));
  RdB_Plausible = Radio(GBx_ExpressionType, "RdB_Plausible", QX_WhenNotMet, 22);
  RdB_Unplausible = Radio(GBx_ExpressionType, "RdB_Unplausible", QX_WhenMet, 46);
  GBAction = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("GBAction"), 8, 376, 434, 96);
  GBAction->setTitle(ResStr(QX_Action));
  rbt_Error = Radio(GBAction, "rbt_Error", QX_Error, 22);
  rbt_Message = Radio(GBAction, "rbt_Message", QX_Message, 46);
  rbt_ReadOnly = Radio(GBAction, "rbt_ReadOnly", QX_LockedRecord, 70);

  // The check reads FInTableStructure when it runs, so it follows the current object. Inside a
  // table structure a blank name gives the error image, "Level" the warning and "Level [m]" the
  // valid one; elsewhere "Level" is valid too. The image only informs: Edit_NameChange stores the
  // name whatever it shows.
  Edit_Name->Notify()->SetOnRefreshValidationImage(
      [this](QWidget*, const QString& AText, int& AImageIndex, QString& AHint) {
        const QString name = AText.trimmed();
        if (name.isEmpty()) {
          AImageIndex = kImageError;
          AHint = ResStr(QX_NameEmpty);
        } else if (FInTableStructure && !HasBracketedField(name)) {
          AImageIndex = kImageWarning;
          AHint = ResStr(QX_NeedsFieldName);
        } else {
          AImageIndex = kImageValid;
          AHint.clear();
        }
      });

  // The text signals also fire when the frame fills its own controls, which CanWrite has to stop.
  // The clicked signals come from the user alone.
  QuarloConnect(Edit_Name, &QLineEdit::textChanged, this, [this] { Edit_NameChange(); });
  QuarloConnect(cbx_Enabled, &QCheckBox::clicked, this, [this] { cbx_EnabledClick(); });
  QuarloConnect(Memo_Formula, &QPlainTextEdit::textChanged, this, [this] { Memo_FormulaChange(); });
  QuarloConnect(Memo_Message, &QPlainTextEdit::textChanged, this, [this] { Memo_MessageChange(); });
  QuarloConnect(RdB_Plausible, &QRadioButton::clicked, this, [this] { PlausiModeClick(pm_Plausible); });
  QuarloConnect(RdB_Unplausible, &QRadioButton::clicked, this, [this] { PlausiModeClick(pm_UnPlausible); });
  QuarloConnect(rbt_Error, &QRadioButton::clicked, this, [this] { PlausiTypeClick(pt_Error); });
  QuarloConnect(rbt_Message, &QRadioButton::clicked, this, [this] { PlausiTypeClick(pt_Message); });
  QuarloConnect(rbt_ReadOnly, &QRadioButton::clicked, this, [this] { PlausiTypeClick(pt_RecordReadOnly); });
  QuarloConnect(Btn_Build1, &QPushButton::clicked, this, [this] { Btn_Build1Click(); });
  QuarloConnect(Btn_Build2, &QPushButton::clicked, this, [this] { Btn_Build2Click(); });
}

TGClass_Plausibility* TGFRM_Plausibility::Rule() const { return QuarloDynCast<TGClass_Plausibility>(FPropQuarlo); }

// The order matters: the rule is tested for null before it is asked whether it can be edited.
bool TGFRM_Plausibility::CanWrite() const { return !InSetup() && Rule() && Rule()->FRAME_CanEdit(); }

void TGFRM_Plausibility::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_Plausibility* rule = Rule();
  FInTableStructure = false;
  // The walk starts at the parent and goes up to the root, so a table structure at any depth above
  // the rule counts.
  for (TG_Quarlo* owner = rule ? rule->ParentQuarlo : nullptr; owner; owner = owner->ParentQuarlo)
    if (owner->IsClassType(kTableStructureClassID)) {
      FInTableStructure = true;
      break;
    }
  // The hint can make the caption wrap to several lines, which is why everything below is placed
  // again for each object.
  LB1->setText(FInTableStructure ? ResStrColon(QX_Name) + u' ' + ResStr(QX_NeedsFieldName) : ResStrColon(QX_Name));
  // The width is fixed first, so that adjustSize can only grow the label downwards.
  LB1->setFixedWidth(404);
  LB1->adjustSize();
  // Each position follows from the one above. If the label ends at 24, the edit lies at 28, the
  // box at 56 and the name panel is 82 high; the condition then starts at 82, the message at 186,
  // the execution box at 294 and the action box at 374, which makes the frame 474 high.
  Edit_Name->move(8, LB1->BottomEnd() + 4);
  cbx_Enabled->move(8, Edit_Name->y() + 28);
  Panel_Name->resize(Panel_Name->width(), cbx_Enabled->y() + 26);
  int top = Panel_Name->height();
  for (QWidget* w : {static_cast<QWidget*>(PNCondition), static_cast<QWidget*>(Panel_Macros)}) {
    w->move(0, top);
    top += w->height();
  }
  GBx_ExpressionType->move(8, top + 4);
  GBAction->move(8, GBx_ExpressionType->y() + GBx_ExpressionType->height() + 4);
  FramePanel->resize(FramePanel->width(), GBAction->y() + GBAction->height() + 4);
  resize(width(), FramePanel->height());
  // This action can be chosen only inside a table structure; SetupEdits can still show it ticked
  // for a rule that has it.
  rbt_Message->setEnabled(FInTableStructure);
  // Without a rule, or with one that can't be edited, the whole panel is disabled, whatever the
  // single controls say.
  FramePanel->setEnabled(rule && rule->FRAME_CanEdit());
}

void TGFRM_Plausibility::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  TGClass_Plausibility* rule = Rule();
  if (!rule) return;
  Edit_Name->setText(rule->Name());
  // setText emits nothing when the text stays the same, yet the verdict on the name also depends
  // on where the rule lies. The notifier is therefore told explicitly.
  Edit_Name->Notify()->DoChange(Edit_Name->text());
  cbx_Enabled->setChecked(rule->PlausiEnabled());
  (rule->PlausiMode() == pm_UnPlausible ? RdB_Unplausible : RdB_Plausible)->setChecked(true);
  // Every type other than error and locked record is shown as message. Ticking one button clears
  // the others of its group.
  const int type = int(rule->PlausiType());
  (type == pt_Error ? rbt_Error : type == pt_RecordReadOnly ? rbt_ReadOnly : rbt_Message)->setChecked(true);
  Memo_Formula->setPlainText(rule->Formula());
  Memo_Message->setPlainText(rule->MessageMacro());
  // Runs last, when the buttons already show the values of the rule that is being compared.
  MarkDifferences();
}

// Colours a whole group when its value differs from the compared rule, since its buttons stand for
// one value. With equal modes but error against message, the three action buttons turn red and the
// two mode buttons stay plain. The styles are reset first, or the red of an earlier object would
// remain.
void TGFRM_Plausibility::MarkDifferences() {
  for (QWidget* w : {static_cast<QWidget*>(RdB_Plausible), static_cast<QWidget*>(RdB_Unplausible),
                     static_cast<QWidget*>(rbt_Error), static_cast<QWidget*>(rbt_Message),
                     static_cast<QWidget*>(rbt_ReadOnly)})
    w->setStyleSheet(QString());
  TGClass_Plausibility* rule = Rule();
  // Marking needs compare mode, a rule and its compare information; the compared object must be a
  // plausibility rule as well.
  if (!ShowCompareFrame() || !rule || !rule->Compare_CompareInfo()) return;
  auto* other = QuarloDynCast<TGClass_Plausibility>(rule->Compare_CompareInfo()->CompareClass());
  if (!other) return;
  if (other->PlausiMode() != rule->PlausiMode())
    for (QWidget* w : {RdB_Plausible, RdB_Unplausible}) w->setStyleSheet(kRed);
  if (other->PlausiType() != rule->PlausiType())
    for (QWidget* w : {rbt_Error, rbt_Message, rbt_ReadOnly}) w->setStyleSheet(kRed);
}

void TGFRM_Plausibility::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // The guard keeps the sample texts out of the rule: without it the three change handlers would
  // store them.
  const TFrameSetup setup(FInSetup);
  Edit_Name->setText(ResStr(QX_GroundwaterLow));
  Memo_Message->setPlainText(ResStr(QX_GroundwaterLow));
  Memo_Formula->setPlainText(QStringLiteral("$WST:WASSPNN$<20"));
}

void TGFRM_Plausibility::Edit_NameChange() {
  if (!CanWrite()) return;
  Rule()->SetName(Edit_Name->text());
  RefreshClassName();
}

void TGFRM_Plausibility::cbx_EnabledClick() {
  if (!CanWrite()) return;
  Rule()->SetPlausiEnabled(cbx_Enabled->isChecked());
}

void TGFRM_Plausibility::Memo_FormulaChange() {
  if (!CanWrite()) return;
  Rule()->SetFormula(Memo_Formula->toPlainText());
}

void TGFRM_Plausibility::Memo_MessageChange() {
  if (!CanWrite()) return;
  Rule()->SetMessageMacro(Memo_Message->toPlainText());
}

void TGFRM_Plausibility::PlausiModeClick(int AMode) {
  if (!CanWrite()) return;
  Rule()->SetPlausiMode(TPlausiMode(AMode));
}

void TGFRM_Plausibility::PlausiTypeClick(int AType) {
  if (!CanWrite()) return;
  Rule()->SetPlausiType(TPlausiType(AType));
}

void TGFRM_Plausibility::BuildMacro(int APropID, TQuarloMemo* AMemo) {
  // Passing this check also guarantees that the rule isn't null, so it can be handed to the
  // replacement by reference below.
  if (!CanWrite()) return;
  TGClass_Plausibility* rule = Rule();
  // The editor starts from the memo's text and changes this copy; when it isn't confirmed, both
  // rule and memo stay as they were.
  QString text = AMemo->toPlainText();
  const bool confirmed = MacroEditor() ? MacroEditor()(*rule, APropID, text)
                                       : EditMakroFormula(rule, APropID, rule->Name(), tedmt_formel, text, GetCenterPos());
  if (!confirmed) return;
  // 2 stands for the formula and any other number for the message; the buttons pass 2 and 3.
  if (APropID == 2)
    rule->SetFormula(text);
  else
    rule->SetMessageMacro(text);
  // The text is already stored, so the guard starts here to stop the memo's change handler from
  // storing it a second time.
  const TFrameSetup setup(FInSetup);
  AMemo->setPlainText(text);
}

void TGFRM_Plausibility::Btn_Build1Click() { BuildMacro(2, Memo_Formula); }
void TGFRM_Plausibility::Btn_Build2Click() { BuildMacro(3, Memo_Message); }

// --- the rule evaluator --------------------------------------------------------------------

TGFRM_PlausiCalculator::TGFRM_PlausiCalculator(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(300, 112);
  Group1 = FrameControl<TQuarloGroupBox>(FramePanel, QStringLiteral("Group1"), 8, 4, 284, 100);
  Group1->setTitle(ResStr(QX_DisplayValues));
  RB1 = Radio(Group1, "RB1", QX_All, 22);
  RB2 = Radio(Group1, "RB2", QX_OnlyPlausible, 46);
  RB3 = Radio(Group1, "RB3", QX_OnlyImplausible, 70);
  // Radio makes its buttons 414 wide, but this group box has only 284; from x = 10, a width of 264
  // ends at 274 and fits.
  for (TQuarloRadioButton* r : {RB1, RB2, RB3}) r->resize(264, 20);
  QuarloConnect(RB1, &QRadioButton::clicked, this, [this] { PresentationClick(pp_ShowAll); });
  QuarloConnect(RB2, &QRadioButton::clicked, this, [this] { PresentationClick(pp_ShowPlausible); });
  QuarloConnect(RB3, &QRadioButton::clicked, this, [this] { PresentationClick(pp_ShowImplausible); });
}

void TGFRM_PlausiCalculator::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  const TFrameSetup setup(FInSetup);
  auto* calc = QuarloDynCast<TGClass_PlausiCalculator>(FPropQuarlo);
  if (!calc) return;
  // A value other than the first two presentations ticks RB3.
  const int p = int(calc->PlausiPresentation());
  (p == pp_ShowAll ? RB1 : p == pp_ShowPlausible ? RB2 : RB3)->setChecked(true);
}

void TGFRM_PlausiCalculator::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  const TFrameSetup setup(FInSetup);
  // Ticks a sample choice without changing the calculator, as setChecked emits no clicked signal.
  RB3->setChecked(true);
}

void TGFRM_PlausiCalculator::PresentationClick(int APresentation) {
  auto* calc = QuarloDynCast<TGClass_PlausiCalculator>(FPropQuarlo);
  if (InSetup() || !calc) return;
  // The new value is stored before the change is announced, so a receiver that evaluates again
  // already finds it.
  calc->SetPlausiPresentation(TPlausiPresentation(APresentation));
  PropertyChange(PCC_PlausiCalculatorChange);
}
