/*
 * Builds two property frames, one for a calculation formula and one for code-scanner settings, and
 * writes each user edit straight into the shown object, with no separate apply step. Data runs
 * both ways: SetupEdits copies the object into the controls, and the signal handlers copy a
 * changed control back. A setup flag held during filling keeps the handlers from writing back what
 * was just read. The field lists store names in square brackets, and these bracketed names are
 * what the objects keep. For a formula, the lists must be filled before SetupEdits can select
 * entries in them.
 */
#include "gui/exchange/FRM_CalcFormula.h"

#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_TableStructure.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// Resource numbers handed to ResStr and its variants for captions and list entries.
// QX_AllParameters also serves as a search text: FillFieldLists adds the entry and SetupEdits
// finds it again by the same string, so both must use the same number.
constexpr quint16 QX_Name = 7657, QX_Formula = 6948, QX_Condition = 4088, QX_Destination = 4139,
                  QX_EventField = 3930, QX_Options = 1367, QX_Active = 6477, QX_Overwrite = 6486, QX_ExecuteIf = 6116,
                  QX_OnlyComplete = 6485, QX_LastValid = 6083, QX_CondChange = 6192, QX_OnDuplicate = 2706,
                  QX_OnReadOnly = 3079, QX_Text = 6187, QX_Macro = 5935, QX_Action = 6190, QX_ActionNone = 6916,
                  QX_ActionCopy = 6189, QX_TargetDataType = 7822, QX_DTL = 5664, QX_DTLMax = 5671, QX_DTLMin = 5672,
                  QX_DTLZero = 5675, QX_DTLValue = 6969, QX_Remark = 1825, QX_InvalidDestination = 5502,
                  QX_AllParameters = 6568, QX_NewRecord = 4620, QX_TargetField = 5050, QX_FocusField = 4684,
                  QX_PostRecord = 4689, QX_NotSelected = 2454;
constexpr quint16 kNameChange = 208;
// Class number that FieldUnit looks for among a formula's parents before it takes a unit from a
// table structure.
constexpr int kObjectTypeDefinitionsHolder = 1256;
// The sample name, date and time fields ahead of the parameters in a data type's field list.
constexpr TLTO_BuildFieldListOptions kWithSampleFields = 1u << 8;
const QString kRed = QStringLiteral("color: #ff0000;");

// Holds the replacement for the formula dialog, shared by all frames in the process. Returning a
// reference lets SetFormulaEditor assign it and ButtonFormulaClick read it. The function starts
// out empty, and empty means that the built-in dialog is used.
std::function<bool(TGClass_CalcFormula&, int, const QString&, QString&)>& FormulaEditor() {
  static std::function<bool(TGClass_CalcFormula&, int, const QString&, QString&)> editor;
  return editor;
}

// Turns a list entry into the name that is stored: "Water [GW]" gives "GW". Entries must keep the
// form "text [name]", because both saving a choice and finding it again go through here.
QString Bracketed(const QString& AEntry) { return ExtractLastBracketed(AEntry, u'[', u']'); }

// Selects the first entry whose bracketed name is AName (none when no entry has it).
int SelectBracketed(QComboBox* ABox, const QString& AName) {
  // The loop ends at the first hit because found then is no longer negative. Without a hit the
  // index stays -1, which empties the box's selection, and the caller can use the returned -1 to
  // show a fallback.
  int found = -1;
  for (int i = 0; i < ABox->count() && found < 0; ++i)
    if (Bracketed(ABox->itemText(i)) == AName) found = i;
  ABox->setCurrentIndex(found);
  return found;
}

QGroupBox* FrameGroup(QWidget* AParent, const QString& AName, const QString& ATitle, int X, int Y, int W, int H) {
  auto* g = FrameControl<QGroupBox>(AParent, AName, X, Y, W, H);
  g->setTitle(ATitle);
  return g;
}

// The field entries of an owner: a data type's sample, date, time and parameter fields, or
// a table structure's fields; empty without either.
QStringList OwnerFieldEntries(const TG_Quarlo* AObject, bool ADataTypeFirst) {
  // ADataTypeFirst matters only when the object has both kinds of owner. With a data type and a
  // structure above it, true lists the data type's fields and false the structure's; with just one
  // of them, that one is used either way. A chosen structure without field definitions gives an
  // empty list, with no fallback to the data type.
  QStringList entries;
  auto* type = ParentAs<TGClass_MeasurementDataType>(AObject);
  auto* structure = ParentAs<TGClass_TableStructure>(AObject);
  if (type && (ADataTypeFirst || !structure))
    type->FIELDDEFS_GetFieldNames(entries, kWithSampleFields);
  else if (structure && structure->FieldDefs())
    structure->FieldDefs()->GetNameDescriptorList(entries);
  return entries;
}
}  // namespace

// Editing counts as allowed while no configuration or no system section is loaded; only a loaded
// section whose SystemEdit is false forbids it.
bool MesEditSystemEditAllowed() {
  TGClass_QuarloConfig* config = QuarloConfig();
  return !config || !config->ConfigSystem() || config->ConfigSystem()->SystemEdit;
}

// ---------------------------------------------------------------------------------------
// TGFRM_CalcFormula

void TGFRM_CalcFormula::SetFormulaEditor(
    std::function<bool(TGClass_CalcFormula&, int, const QString&, QString&)> AEditor) {
  // Replaces the editor for every frame, including those already open, since it is looked up at
  // each click. Passing an empty function brings the built-in dialog back.
  FormulaEditor() = std::move(AEditor);
}

// Creates the controls at fixed pixel positions, then connects them. Positions inside a group box
// count from that group's corner: cbx_Active at 10, 20 lies in gb_Options at 8, 240 and so appears
// at 18, 260 of the panel. Moving a group therefore moves its contents along, while controls below
// it must be shifted by hand.
TGFRM_CalcFormula::TGFRM_CalcFormula(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AutoClassValid = true;
  FramePanel = MakeFramePanel(570, 640);
  QWidget* p = FramePanel;
  lbl_Name = FrameLabel(p, QStringLiteral("lbl_Name"), ResStrColon(QX_Name), 8, 8);
  tbx_Name = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Name"), 8, 26, 554, 22);
  lbl_Formula = FrameLabel(p, QStringLiteral("lbl_Formula"), ResStrColon(QX_Formula), 8, 54);
  tbx_Formula = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Formula"), 8, 72, 524, 22);
  btn_Formula = FrameControl<QToolButton>(p, QStringLiteral("btn_Formula"), 538, 72, 24, 22);
  btn_Formula->setText(QStringLiteral("…"));
  btn_Formula->setFocusPolicy(Qt::StrongFocus);
  lbl_Condition = FrameLabel(p, QStringLiteral("lbl_Condition"), ResStrColon(QX_Condition), 8, 100);
  tbx_Condition = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Condition"), 8, 118, 524, 22);
  btn_Condition = FrameControl<QToolButton>(p, QStringLiteral("btn_Condition"), 538, 118, 24, 22);
  btn_Condition->setText(QStringLiteral("…"));
  btn_Condition->setFocusPolicy(Qt::StrongFocus);
  lbl_Destination = FrameLabel(p, QStringLiteral("lbl_Destination"), ResStrColon(QX_Destination), 8, 146);
  dd_Destination = FrameControl<TQuarloCBDropDownList>(p, QStringLiteral("dd_Destination"), 8, 164, 300, 22);
  lbl_DestinationUnit = FrameLabel(p, QStringLiteral("lbl_DestinationUnit"), QString(), 316, 168);
  lbl_DestinationUnit->resize(246, 18);
  lbl_EventField = FrameLabel(p, QStringLiteral("lbl_EventField"), ResStrColon(QX_EventField), 8, 192);
  dd_EventField = FrameControl<TQuarloCBDropDownList>(p, QStringLiteral("dd_EventField"), 8, 210, 300, 22);
  lbl_EventFieldUnit = FrameLabel(p, QStringLiteral("lbl_EventFieldUnit"), QString(), 316, 214);
  lbl_EventFieldUnit->resize(246, 18);
  gb_Options = FrameGroup(p, QStringLiteral("gb_Options"), ResStr(QX_Options), 8, 240, 554, 206);
  cbx_Active = FrameControl<TQuarloCheckBox>(gb_Options, QStringLiteral("cbx_Active"), 10, 20, 230, 20);
  cbx_Active->setText(ResStr(QX_Active));
  cbx_Overwrite = FrameControl<TQuarloCheckBox>(gb_Options, QStringLiteral("cbx_Overwrite"), 250, 20, 244, 20);
  cbx_Overwrite->setText(ResStr(QX_Overwrite));
  gb_ExecuteIf = FrameGroup(gb_Options, QStringLiteral("gb_ExecuteIf"), ResStrUpperFirst(QX_ExecuteIf), 10, 44, 534, 126);
  cbx_OnlyComplete = FrameControl<TQuarloCheckBox>(gb_ExecuteIf, QStringLiteral("cbx_OnlyComplete"), 10, 18, 514, 20);
  cbx_OnlyComplete->setText(ResStr(QX_OnlyComplete));
  cbx_LastValid = FrameControl<TQuarloCheckBox>(gb_ExecuteIf, QStringLiteral("cbx_LastValid"), 10, 38, 514, 20);
  cbx_LastValid->setText(ResStr(QX_LastValid));
  cbx_ExecOnCondResChange = FrameControl<TQuarloCheckBox>(gb_ExecuteIf, QStringLiteral("cbx_ExecOnCondResChange"), 10, 58, 514, 20);
  cbx_ExecOnCondResChange->setText(ResStr(QX_CondChange));
  cbx_ExecuteOnDuplicate = FrameControl<TQuarloCheckBox>(gb_ExecuteIf, QStringLiteral("cbx_ExecuteOnDuplicate"), 10, 78, 514, 20);
  cbx_ExecuteOnDuplicate->setText(ResStr(QX_OnDuplicate));
  cbx_ExecuteOnDestReadOnly = FrameControl<TQuarloCheckBox>(gb_ExecuteIf, QStringLiteral("cbx_ExecuteOnDestReadOnly"), 10, 98, 514, 20);
  cbx_ExecuteOnDestReadOnly->setText(ResStr(QX_OnReadOnly));
  cbx_ProvideText = FrameControl<TQuarloCheckBox>(gb_Options, QStringLiteral("cbx_ProvideText"), 10, 176, 300, 20);
  cbx_ProvideText->setText(ResStr(QX_Text));
  cbx_Macro = FrameControl<TQuarloCheckBox>(gb_Options, QStringLiteral("cbx_Macro"), 320, 176, 174, 20);
  cbx_Macro->setText(ResStr(QX_Macro));
  lbl_Action = FrameLabel(p, QStringLiteral("lbl_Action"), ResStrColon(QX_Action), 8, 454);
  dd_Action = FrameControl<TQuarloCBDropDownList>(p, QStringLiteral("dd_Action"), 8, 472, 240, 22);
  // The order is fixed by the index: 0 is no action and 1 is copying the record. The handler of
  // dd_Action and SetupEdits both rely on these two positions.
  dd_Action->addItems({ResStr(QX_ActionNone), ResStr(QX_ActionCopy)});
  lbl_DestinationDataType = FrameLabel(p, QStringLiteral("lbl_DestinationDataType"), ResStrColon(QX_TargetDataType), 256, 454);
  dd_DestinationDataType = FrameControl<TQuarloCBDropDownList>(p, QStringLiteral("dd_DestinationDataType"), 256, 472, 306, 22);
  gb_DTL = FrameGroup(p, QStringLiteral("gb_DTL"), ResStrColon(QX_DTL), 8, 500, 554, 70);
  rb_DTLMax = FrameControl<TQuarloRadioButton>(gb_DTL, QStringLiteral("rb_DTLMax"), 10, 20, 240, 20);
  rb_DTLMax->setText(ResStr(QX_DTLMax));
  rb_DTLMin = FrameControl<TQuarloRadioButton>(gb_DTL, QStringLiteral("rb_DTLMin"), 250, 20, 244, 20);
  rb_DTLMin->setText(ResStr(QX_DTLMin));
  rb_DTLZero = FrameControl<TQuarloRadioButton>(gb_DTL, QStringLiteral("rb_DTLZero"), 10, 42, 240, 20);
  rb_DTLZero->setText(ResStr(QX_DTLZero));
  rb_DTLValue = FrameControl<TQuarloRadioButton>(gb_DTL, QStringLiteral("rb_DTLValue"), 250, 42, 90, 20);
  rb_DTLValue->setText(ResStrColon(QX_DTLValue));
  tbx_DTLValue = FrameControl<TQuarloEdit>(gb_DTL, QStringLiteral("tbx_DTLValue"), 344, 40, 150, 22);
  gb_Remark = FrameGroup(p, QStringLiteral("gb_Remark"), ResStr(QX_Remark), 8, 576, 554, 60);
  mem_Comment = FrameControl<TQuarloMemo>(gb_Remark, QStringLiteral("mem_Comment"), 10, 18, 534, 36);
  // The Tab key leaves the memo for the next control instead of inserting a tab character into the
  // comment.
  mem_Comment->setTabChangesFocus(true);
  // The tags name the property each control shows.
  for (auto [w, tag] : std::initializer_list<std::pair<QWidget*, int>>{
           {lbl_Name, 1}, {tbx_Name, 1}, {lbl_Formula, 2}, {tbx_Formula, 2}, {lbl_Condition, 3}, {tbx_Condition, 3},
           {lbl_Destination, 5}, {dd_Destination, 5}, {lbl_DestinationUnit, 5}, {lbl_EventField, 5},
           {dd_EventField, 5}, {lbl_EventFieldUnit, 5}, {cbx_ProvideText, 6}, {cbx_Macro, 6},
           {cbx_ExecOnCondResChange, 7}, {cbx_ExecuteOnDuplicate, 7}, {cbx_ExecuteOnDestReadOnly, 7},
           {dd_DestinationDataType, 8}, {dd_Action, 9}})
    w->setProperty("Tag", tag);

  // Wraps a write so that it runs only for user edits on a present formula. The formula is looked
  // up when the signal arrives, not when it is connected, so the handlers stay right after the
  // frame has been given another object. The check of InSetup is essential for textChanged, which
  // Qt also emits when SetupEdits calls setText.
  auto edited = [this](auto AWrite) {
    return [this, AWrite] {
      if (InSetup() || !Formula()) return;
      AWrite(Formula());
    };
  };
  // A new name is also visible outside this edit box, so besides storing it the handler refreshes
  // the class name and reports the change with kNameChange. The order matters: the name must be in
  // the object before the other two calls run.
  QuarloConnect(tbx_Name, &QLineEdit::textChanged, this, edited([this](TGClass_CalcFormula* f) {
            f->SetName(tbx_Name->text());
            RefreshClassName();
            PropertyChange(kNameChange);
          }));
  QuarloConnect(tbx_Formula, &QLineEdit::textChanged, this,
          edited([this](TGClass_CalcFormula* f) { f->SetFormula(tbx_Formula->text()); }));
  QuarloConnect(tbx_Condition, &QLineEdit::textChanged, this,
          edited([this](TGClass_CalcFormula* f) { f->SetCondition(tbx_Condition->text()); }));
  QuarloConnect(btn_Formula, &QToolButton::clicked, this, [this] { ButtonFormulaClick(2); });
  QuarloConnect(btn_Condition, &QToolButton::clicked, this, [this] { ButtonFormulaClick(3); });
  // Ties one check box to one setter. QCheckBox::clicked is emitted for user clicks but not for
  // setChecked, so filling the frame does not trigger these handlers even apart from the setup
  // check.
  auto flag = [this, edited](TQuarloCheckBox* ABox, auto ASet) {
    QuarloConnect(ABox, &QCheckBox::clicked, this, edited([ABox, ASet](TGClass_CalcFormula* f) { ASet(f, ABox->isChecked()); }));
  };
  flag(cbx_Active, [](TGClass_CalcFormula* f, bool v) { f->SetActive(v); });
  flag(cbx_Overwrite, [](TGClass_CalcFormula* f, bool v) { f->SetOverwrite(v); });
  flag(cbx_OnlyComplete, [](TGClass_CalcFormula* f, bool v) { f->SetOnlyComplete(v); });
  flag(cbx_LastValid, [](TGClass_CalcFormula* f, bool v) { f->SetLastValid(v); });
  flag(cbx_ExecOnCondResChange, [](TGClass_CalcFormula* f, bool v) { f->SetExecOnCondResChange(v); });
  flag(cbx_ExecuteOnDuplicate, [](TGClass_CalcFormula* f, bool v) { f->SetExecuteOnDuplicate(v); });
  flag(cbx_ExecuteOnDestReadOnly, [](TGClass_CalcFormula* f, bool v) { f->SetExecuteOnDestReadOnly(v); });
  flag(cbx_Macro, [](TGClass_CalcFormula* f, bool v) { f->SetObjectTranslateMacro(v); });
  // Runs SetupEdits after the write because the macro option depends on this one: switching the
  // text off clears the macro flag and disables its check box there.
  QuarloConnect(cbx_ProvideText, &QCheckBox::clicked, this, edited([this](TGClass_CalcFormula* f) {
            f->SetProvideText(cbx_ProvideText->isChecked());
            SetupEdits();
          }));
  // The full SetupEdits refreshes the text beside the box, which may have been the message about
  // an invalid destination and now has to become the unit of the chosen field. The event field
  // below has no such message, so its handler sets just the unit label.
  QuarloConnect(dd_Destination, &QComboBox::activated, this, edited([this](TGClass_CalcFormula* f) {
            f->SetDestination(Bracketed(dd_Destination->currentText()));
            SetupEdits();
          }));
  QuarloConnect(dd_EventField, &QComboBox::activated, this, edited([this](TGClass_CalcFormula* f) {
            f->SetEventField(Bracketed(dd_EventField->currentText()));
            lbl_EventFieldUnit->setText(FieldUnit(f->EventField()));
          }));
  QuarloConnect(dd_DestinationDataType, &QComboBox::activated, this, edited([this](TGClass_CalcFormula* f) {
            f->SetDestinationDataType(Bracketed(dd_DestinationDataType->currentText()));
          }));
  QuarloConnect(dd_Action, &QComboBox::activated, this, edited([this](TGClass_CalcFormula* f) {
            f->SetAction(dd_Action->currentIndex() == 1 ? tcfa_CopyRecord : tcfa_Nothing);
            if (dd_Action->currentIndex() == 0) dd_DestinationDataType->setCurrentIndex(-1);
          }));
  // One handler per radio button, each with its own limit type. The type is copied into dtl
  // because a structured binding cannot be captured by name before C++20. The value box accepts
  // input only while the fixed value is chosen, the same rule SetupEdits applies.
  for (auto [button, type] : {std::pair{rb_DTLZero, tcfdtl_zero}, std::pair{rb_DTLMin, tcfdtl_min},
                              std::pair{rb_DTLMax, tcfdtl_max}, std::pair{rb_DTLValue, tcfdtl_value}})
    QuarloConnect(button, &QRadioButton::clicked, this, edited([this, dtl = type](TGClass_CalcFormula* f) {
              f->SetDTLType(dtl);
              tbx_DTLValue->setEnabled(dtl == tcfdtl_value);
            }));
  QuarloConnect(tbx_DTLValue, &QLineEdit::textChanged, this,
          edited([this](TGClass_CalcFormula* f) { f->SetDetectionLimitValue(tbx_DTLValue->text().trimmed()); }));
  QuarloConnect(mem_Comment, &QPlainTextEdit::textChanged, this,
          edited([this](TGClass_CalcFormula* f) { f->SetComment(mem_Comment->toPlainText()); }));
}

// Gives null when the frame has no object or one of another class, so callers test the result
// before use.
TGClass_CalcFormula* TGFRM_CalcFormula::Formula() const { return QuarloDynCast<TGClass_CalcFormula>(FPropQuarlo); }

TGClass_MeasurementDataType* TGFRM_CalcFormula::DataType() const {
  return FPropQuarlo ? ParentAs<TGClass_MeasurementDataType>(FPropQuarlo) : nullptr;
}

// The base call has to come first, since FillFieldLists reaches the new object through
// FPropQuarlo. The lists depend on the object's owners and not on its edited values, so they are
// filled here and not at each SetupEdits.
void TGFRM_CalcFormula::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FillFieldLists();
}

// Clears the three boxes before the test for a formula, so entries of the previous object do not
// remain when there is none now. Filling an empty box makes Qt select its first entry; that is no
// stored choice, and SetupEdits sets the real selection.
void TGFRM_CalcFormula::FillFieldLists() {
  const TFrameSetup setup(FInSetup);
  dd_Destination->clear();
  dd_EventField->clear();
  dd_DestinationDataType->clear();
  if (!Formula()) return;
  QStringList fields = OwnerFieldEntries(Formula(), true);
  // The copy is taken before the entry for all parameters is added, so that entry is offered as an
  // event field but not as a destination. Sorting then puts it anywhere in the list, which is why
  // SetupEdits searches for its text instead of using a fixed index.
  QStringList events = fields;
  events << ResStr(QX_AllParameters);
  fields.sort(Qt::CaseInsensitive);
  events.sort(Qt::CaseInsensitive);
  dd_Destination->addItems(fields);
  dd_EventField->addItems(events);
  TGClass_MeasurementDataType* own = DataType();
  // Target data types exist only for a formula below a measurement description; elsewhere the box
  // stays empty. The formula's own data type is left out of the targets: with "Water [GW]" and
  // "Soil [SO]" and a formula in GW, only "Soil [SO]" is offered.
  if (auto* description = ParentAs<TGClass_MeasurementDescription>(Formula()); description && description->DataTypes()) {
    QStringList names;
    QList<TGClass_MeasurementDataType*> types;
    description->DataTypes()->ROOT_GetDataTypeNames(names, &types);
    QStringList entries;
    for (TGClass_MeasurementDataType* t : types) entries << t->DataTypeName() + QStringLiteral(" [") + t->Descriptor() + u']';
    if (own)
      for (qsizetype i = 0; i < entries.size(); ++i)
        if (Bracketed(entries.at(i)) == own->Descriptor()) {
          // Leaving the loop right after the removal matters, as removeAt shifts the later entries
          // down by one index.
          entries.removeAt(i);
          break;
        }
    entries.sort(Qt::CaseInsensitive);
    dd_DestinationDataType->addItems(entries);
  }
}

// Looks in the data type first and ends there: a name it does not know gives an empty unit, even
// if a table structure also lies above. The structure is asked only without a data type and only
// below the class numbered kObjectTypeDefinitionsHolder. An empty name or an unknown field gives
// an empty text, which clears the unit label.
QString TGFRM_CalcFormula::FieldUnit(const QString& AFieldName) const {
  if (AFieldName.isEmpty() || !Formula()) return {};
  if (TGClass_MeasurementDataType* type = DataType()) {
    const TGClass_FieldDef* f = type->MESPARAM_DATTYPE_FindFieldDef(AFieldName);
    return f ? f->Field_Unit() : QString();
  }
  if (Formula()->GetParentClass(kObjectTypeDefinitionsHolder))
    if (auto* structure = ParentAs<TGClass_TableStructure>(Formula()); structure && structure->FieldDefs()) {
      const int index = structure->FieldDefs()->FindFieldIndex(AFieldName);  // letter case ignored
      if (index >= 0) return structure->FieldDefs()->Field(index)->Field_Unit();
    }
  return {};
}

bool TGFRM_CalcFormula::FormulaCanEdit() const {
  const TGClass_CalcFormula* f = Formula();
  return f && f->FRAME_CanEdit();
}

// Shows the current formula, and is also run again by handlers whose change affects other
// controls. It selects in the lists but does not fill them. The inner block limits the setup state
// to the copying of values; enabling and marking follow after it.
void TGFRM_CalcFormula::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_CalcFormula* f = Formula();
  if (!f) return;
  {
    // Must stand before the first setText. Otherwise filling tbx_Name would run its handler, which
    // stores the name again and reports a name change although the user has edited nothing.
    const TFrameSetup setup(FInSetup);
    tbx_Name->setText(f->Name());
    tbx_Formula->setText(f->Formula());
    tbx_Condition->setText(f->Condition());
    cbx_Active->setChecked(f->Active());
    cbx_Overwrite->setChecked(f->Overwrite());
    cbx_OnlyComplete->setChecked(f->OnlyComplete());
    cbx_ProvideText->setChecked(f->ProvideText());
    // The macro flag is valid only together with the text option, so it is cleared in the object
    // before its check box is read from it. Showing a formula can thus change it: text off with
    // macro on becomes both off.
    if (!f->ProvideText()) f->SetObjectTranslateMacro(false);
    cbx_Macro->setChecked(f->ObjectTranslateMacro());
    cbx_LastValid->setChecked(f->LastValid());
    cbx_ExecOnCondResChange->setChecked(f->ExecOnCondResChange());
    cbx_ExecuteOnDuplicate->setChecked(f->ExecuteOnDuplicate());
    cbx_ExecuteOnDestReadOnly->setChecked(f->ExecuteOnDestReadOnly());
    switch (f->DTLType()) {
      case tcfdtl_min: rb_DTLMin->setChecked(true); break;
      case tcfdtl_zero: rb_DTLZero->setChecked(true); break;
      case tcfdtl_value: rb_DTLValue->setChecked(true); break;
      // Takes in tcfdtl_max and any value not named above, so one button is selected in every
      // case.
      default: rb_DTLMax->setChecked(true); break;
    }
    tbx_DTLValue->setText(f->DetectionLimitValue());
    tbx_DTLValue->setEnabled(f->DTLType() == tcfdtl_value);
    dd_Action->setCurrentIndex(f->GetAction() == tcfa_CopyRecord ? 1 : 0);
    mem_Comment->setPlainText(f->Comment());
    const int destination = SelectBracketed(dd_Destination, f->Destination());
    SelectBracketed(dd_DestinationDataType, f->DestinationDataType());
    // A stored destination that is missing from the list is named in the label instead of
    // vanishing: with "PH" stored and only "Temp [T]" offered, the box is empty and the label
    // shows the message followed by PH. An empty destination is no error and takes the other
    // branch, where FieldUnit returns an empty text.
    if (destination < 0 && !f->Destination().isEmpty())
      lbl_DestinationUnit->setText(ResStrColon(QX_InvalidDestination) + u' ' + f->Destination());
    else
      lbl_DestinationUnit->setText(FieldUnit(f->Destination()));
    // An event field that matches no entry is displayed as all parameters. Only the display falls
    // back; the stored value is left as it is until the user picks an entry.
    if (SelectBracketed(dd_EventField, f->EventField()) < 0)
      dd_EventField->setCurrentIndex(dd_EventField->findText(ResStr(QX_AllParameters)));
    lbl_EventFieldUnit->setText(FieldUnit(f->EventField()));
  }
  // The macro box needs both the text option and the right to system edits. Disabling the whole
  // panel in the next step overrides this, since Qt keeps the children of a disabled widget
  // disabled.
  cbx_Macro->setEnabled(f->ProvideText() && MesEditSystemEditAllowed());
  FramePanel->setEnabled(FormulaCanEdit());
  MarkDifferences();
}

// First removes earlier marks, because the same controls are used for the next object or for one
// whose differences are gone. Then, in a comparison with another formula, it colours the flags
// that differ. SetupEdits calls this after it has found a formula, so FPropQuarlo is set when it
// is used here.
void TGFRM_CalcFormula::MarkDifferences() {
  for (QWidget* w : std::initializer_list<QWidget*>{cbx_Active, cbx_Overwrite, cbx_OnlyComplete, cbx_LastValid,
                                                    rb_DTLZero, rb_DTLMin, rb_DTLMax})
    w->setStyleSheet(QString());
  if (!ShowCompareFrame() || !FPropQuarlo->Compare_CompareInfo()) return;
  auto* other = QuarloDynCast<TGClass_CalcFormula>(FPropQuarlo->Compare_CompareInfo()->CompareClass());
  TGClass_CalcFormula* f = Formula();
  if (!other || !f) return;
  if (other->Active() != f->Active()) cbx_Active->setStyleSheet(kRed);
  if (other->Overwrite() != f->Overwrite()) cbx_Overwrite->setStyleSheet(kRed);
  if (other->OnlyComplete() != f->OnlyComplete()) cbx_OnlyComplete->setStyleSheet(kRed);
  if (other->LastValid() != f->LastValid()) cbx_LastValid->setStyleSheet(kRed);
  if (other->DTLType() != f->DTLType())
    for (QWidget* w : std::initializer_list<QWidget*>{rb_DTLZero, rb_DTLMin, rb_DTLMax}) w->setStyleSheet(kRed);
}

// AKind is 3 for the condition and 2 for the formula, like the tags of the two edit boxes;
// anything but 3 is treated as the formula. The editor works on a local copy of the text, so a
// cancelled dialog leaves the object untouched.
void TGFRM_CalcFormula::ButtonFormulaClick(int AKind) {
  TGClass_CalcFormula* f = Formula();
  if (!f || !MesEditSystemEditAllowed()) return;
  QString text = AKind == 3 ? tbx_Condition->text() : tbx_Formula->text();
  const QString caption = f->GetUserClassName();
  const bool confirmed = FormulaEditor() ? FormulaEditor()(*f, AKind, caption, text)
                                         : EditMakroFormula(f, AKind, caption, tedmt_formel, text, GetCenterPos());
  if (confirmed) {
    if (AKind == 3) f->SetCondition(text);
    else f->SetFormula(text);
  }
  // Brings a confirmed text into the edit box. The setup state during this keeps the box's handler
  // from storing it a second time.
  SetupEdits();
}

// ---------------------------------------------------------------------------------------
// TGFRM_CodeScanConfig

TGFRM_CodeScanConfig::TGFRM_CodeScanConfig(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  // The four connections below react to user actions only, since clicked and activated are not
  // emitted when SetupEdits sets states or selections by code.
  FramePanel = MakeFramePanel(420, 150);
  cbx_NewRecord = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_NewRecord"), 8, 8, 404, 20);
  cbx_NewRecord->setText(ResStr(QX_NewRecord));
  lbl_CodeField = FrameLabel(FramePanel, QStringLiteral("lbl_CodeField"), ResStrColon(QX_TargetField), 8, 36);
  dd_CodeField = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("dd_CodeField"), 8, 54, 404, 22);
  lbl_SelectField = FrameLabel(FramePanel, QStringLiteral("lbl_SelectField"), ResStrColon(QX_FocusField), 8, 82);
  dd_SelectField = FrameControl<TQuarloCBDropDownList>(FramePanel, QStringLiteral("dd_SelectField"), 8, 100, 404, 22);
  cbx_Complete = FrameControl<TQuarloCheckBox>(FramePanel, QStringLiteral("cbx_Complete"), 8, 128, 404, 20);
  cbx_Complete->setText(ResStr(QX_PostRecord));
  QuarloConnect(cbx_NewRecord, &QCheckBox::clicked, this, [this] {
    if (InSetup() || !Config()) return;
    Config()->SetNewRecord(cbx_NewRecord->isChecked());
    // Follows the write so that the tree rebuilds its child nodes from the new flag; the other
    // three settings leave the tree alone.
    Config()->TreeViewUI_RefreshChildNodes(false);
  });
  QuarloConnect(cbx_Complete, &QCheckBox::clicked, this, [this] {
    if (!InSetup() && Config()) Config()->SetNewRecordComplete(cbx_Complete->isChecked());
  });
  QuarloConnect(dd_CodeField, &QComboBox::activated, this, [this] {
    if (!InSetup() && Config()) Config()->SetNewRecordCodeField(Bracketed(dd_CodeField->currentText()));
  });
  QuarloConnect(dd_SelectField, &QComboBox::activated, this, [this] {
    if (!InSetup() && Config()) Config()->SetNewRecordSelectField(Bracketed(dd_SelectField->currentText()));
  });
}

TGClass_CodeScanConfig* TGFRM_CodeScanConfig::Config() const { return QuarloDynCast<TGClass_CodeScanConfig>(FPropQuarlo); }

// Unlike the formula frame, this one refills its lists at each call. Both selections must
// therefore be made after the loop, because clear() drops them.
void TGFRM_CodeScanConfig::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_CodeScanConfig* c = Config();
  if (!c) return;
  const TFrameSetup setup(FInSetup);
  cbx_NewRecord->setChecked(c->NewRecord());
  // With false, a table structure above the settings takes precedence over a data type.
  QStringList entries = OwnerFieldEntries(c, false);
  // Round brackets set this entry apart from the fields, whose names stand in square ones. They
  // also sort it ahead of entries that begin with a letter or digit.
  entries << u'(' + ResStr(QX_NotSelected) + u')';
  entries.sort(Qt::CaseInsensitive);
  for (QComboBox* box : {static_cast<QComboBox*>(dd_CodeField), static_cast<QComboBox*>(dd_SelectField)}) {
    box->clear();
    box->addItems(entries);
  }
  SelectBracketed(dd_CodeField, c->NewRecordCodeField());
  SelectBracketed(dd_SelectField, c->NewRecordSelectField());
  cbx_Complete->setChecked(c->NewRecordComplete());
}
