// The property frames of a calculation formula and of the code-scanner settings: the field
// lists of the owner, the stored destination outside them, "<all parameters>", the macro
// tied to text exchange, the action and the target data type, the detection limit, the
// frame disabled without system editing, the comparison marks; the keyboard and pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QToolButton>

#include "KeyboardWalk.h"
#include "MesEditTestTypes.h"
#include "config/TG_QuarloConfig.h"
#include "gui/exchange/ExchangeFrames.h"
#include "gui/exchange/FRM_CalcFormula.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.Compare.h"
#include "objecttypes/TG_ObjectTypeDefinitionsHolder.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDependency.h"
#include "tables/TG_TableStructure.h"

namespace {

// Tests two property frames as the program would get them: FrameFor registers the exchange frames,
// finds the class for the object, creates the frame, binds the object and only then fills the
// edits from it. The tests work the widgets and read the object back at once, as there is no OK
// step. A choice in a combo box takes setCurrentIndex and an emitted activated, because Qt sends
// that signal for user choices alone. When a test changes the object behind the frame's back, it
// calls SetupEdits again to refresh the display.
template <class TFrame>
std::unique_ptr<TFrame> FrameFor(TG_Quarlo* AObject) {
  TQuarloFrameClasses classes;
  RegisterExchangeFrames(classes);
  TQ3PropertyFrameClass cls = classes.FindClass(AObject, nullptr);
  EXPECT_NE(cls, nullptr);
  // Without a registered class the failure is recorded and the caller gets an empty pointer.
  if (!cls) return {};
  std::unique_ptr<TFrame> frame(dynamic_cast<TFrame*>(cls->Create(nullptr)));
  EXPECT_NE(frame, nullptr);
  frame->SetPropertyClassObject(AObject, nullptr);
  frame->SetupEdits();
  return frame;
}

// Finds an entry by the field name in brackets at its end: "DEPTH" matches "Depth[DEPTH]". The
// opening bracket keeps a longer name with the same ending from matching. Letter case counts, and
// -1 means no entry, the same value a combo box reports for no selection.
int EntryOf(QComboBox* ABox, const QString& AFieldName) {
  for (int i = 0; i < ABox->count(); ++i)
    if (ABox->itemText(i).endsWith(u'[' + AFieldName + u']')) return i;
  return -1;
}

// Env is declared first, so it exists before the data type is made and is destroyed after it.
// Formula is a plain pointer to an entry of Type and is valid as long as Type is.
class CalcFormulaFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    Type = NewMesEditDataType();
    Formula = AddTestFormula(*Type, QStringLiteral("pH"), QStringLiteral("PH"), QStringLiteral("$TEMP$ * 2"), true);
  }
  void TearDown() override {
    // The editor hook is static and the lambdas given to it refer to locals of a test, so it must
    // not outlive that test.
    TGFRM_CalcFormula::SetFormulaEditor(nullptr);
    // Delivers events that are still queued while the fixture's objects exist.
    QCoreApplication::sendPostedEvents();
  }
  TMesEditTestEnvironment Env;
  TQuarloPtr<TGClass_MeasurementDataType> Type;
  TGClass_CalcFormula* Formula = nullptr;
};

TEST_F(CalcFormulaFrame, ShowsAndWritesTheFormula) {
  Formula->SetCondition(QStringLiteral("$TEMP$ > 0"));
  auto frame = FrameFor<TGFRM_CalcFormula>(Formula);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->AutoClassValid);
  EXPECT_EQ(frame->tbx_Formula->text(), QStringLiteral("$TEMP$ * 2"));
  EXPECT_EQ(frame->lbl_Name->text(), QStringLiteral("Name:"));
  EXPECT_EQ(frame->lbl_Condition->text(), QStringLiteral("Condition:"));
  // The formula sits two levels below the data type, with the list of formulas in between. The
  // fields offered by the frame come from that owner.
  EXPECT_EQ(Formula->ParentQuarlo->ParentQuarlo, Type.get());
  EXPECT_EQ(frame->dd_Destination->currentIndex(), EntryOf(frame->dd_Destination, QStringLiteral("PH")));
  // A dash stands for a known field without a unit; TEMP below shows one with a unit.
  EXPECT_EQ(frame->lbl_DestinationUnit->text(), QStringLiteral("-"));
  EXPECT_EQ(frame->dd_EventField->currentText(), QStringLiteral("<all parameters>"));
  EXPECT_TRUE(frame->FramePanel->isEnabled());
  // Texts are taken unchanged; choosing a destination stores its field name.
  frame->tbx_Name->setText(QStringLiteral(" pH 2 "));
  EXPECT_EQ(Formula->Name(), QStringLiteral(" pH 2 "));
  frame->dd_Destination->setCurrentIndex(EntryOf(frame->dd_Destination, QStringLiteral("TEMP")));
  emit frame->dd_Destination->activated(frame->dd_Destination->currentIndex());
  EXPECT_EQ(Formula->Destination(), QStringLiteral("TEMP"));
  EXPECT_EQ(frame->lbl_DestinationUnit->text(), QString::fromUtf8("°C"));
  // The event field; "<all parameters>" stores an empty one.
  frame->dd_EventField->setCurrentIndex(EntryOf(frame->dd_EventField, QStringLiteral("PH")));
  emit frame->dd_EventField->activated(frame->dd_EventField->currentIndex());
  EXPECT_EQ(Formula->EventField(), QStringLiteral("PH"));
  // This entry has no field name in brackets, so EntryOf cannot find it and it is looked up by its
  // text.
  frame->dd_EventField->setCurrentIndex(frame->dd_EventField->findText(QStringLiteral("<all parameters>")));
  emit frame->dd_EventField->activated(frame->dd_EventField->currentIndex());
  EXPECT_TRUE(Formula->EventField().isEmpty());
  // The detection limit.
  frame->rb_DTLValue->click();
  EXPECT_EQ(Formula->DTLType(), tcfdtl_value);
  EXPECT_TRUE(frame->tbx_DTLValue->isEnabled());
  // Unlike the name above, the limit is trimmed before it is stored: " 0.5 " becomes "0.5".
  frame->tbx_DTLValue->setText(QStringLiteral(" 0.5 "));
  EXPECT_EQ(Formula->DetectionLimitValue(), QStringLiteral("0.5"));
  frame->rb_DTLZero->click();
  EXPECT_EQ(Formula->DTLType(), tcfdtl_zero);
  EXPECT_FALSE(frame->tbx_DTLValue->isEnabled());
  frame->mem_Comment->setPlainText(QStringLiteral("a\nb"));
  EXPECT_EQ(Formula->Comment(), QStringLiteral("a\nb"));
  frame->cbx_LastValid->click();
  EXPECT_TRUE(Formula->LastValid());
}

TEST_F(CalcFormulaFrame, AStoredDestinationOutsideTheFields) {
  Formula->SetDestination(QStringLiteral("GONE"));
  auto frame = FrameFor<TGFRM_CalcFormula>(Formula);
  // An unknown destination selects nothing, and the label for the unit names the stored field
  // instead of dropping it unseen.
  EXPECT_EQ(frame->dd_Destination->currentIndex(), -1);
  EXPECT_EQ(frame->lbl_DestinationUnit->text(), QStringLiteral("Invalid destination field: GONE"));
  // Letter case counts.
  Formula->SetDestination(QStringLiteral("ph"));
  // The destination was changed on the object itself, so the frame has to read it again.
  frame->SetupEdits();
  EXPECT_EQ(frame->lbl_DestinationUnit->text(), QStringLiteral("Invalid destination field: ph"));
  frame->dd_Destination->setCurrentIndex(EntryOf(frame->dd_Destination, QStringLiteral("PH")));
  emit frame->dd_Destination->activated(frame->dd_Destination->currentIndex());
  // Choosing a valid field replaces the message; PH has no unit, hence the dash.
  EXPECT_EQ(frame->lbl_DestinationUnit->text(), QStringLiteral("-"));
}

TEST_F(CalcFormulaFrame, TheMacroFollowsTextExchange) {
  Formula->SetProvideText(true);
  Formula->SetObjectTranslateMacro(true);
  auto frame = FrameFor<TGFRM_CalcFormula>(Formula);
  EXPECT_TRUE(frame->cbx_Macro->isEnabled());
  EXPECT_TRUE(frame->cbx_Macro->isChecked());
  // Switching text exchange off also clears the macro flag in the formula, not just its box.
  frame->cbx_ProvideText->click();
  EXPECT_FALSE(Formula->ProvideText());
  EXPECT_FALSE(Formula->ObjectTranslateMacro());
  EXPECT_FALSE(frame->cbx_Macro->isEnabled());
  frame->cbx_ProvideText->click();
  EXPECT_TRUE(frame->cbx_Macro->isEnabled());
  // Switching text exchange on again makes the macro available but does not bring its earlier tick
  // back.
  EXPECT_FALSE(frame->cbx_Macro->isChecked());
}

TEST_F(CalcFormulaFrame, ActionNoneClearsTheTargetOnScreenOnly) {
  auto description = TGClass_MeasurementDescription::CreateRoot();
  ASSERT_NE(description->DataTypes(), nullptr);
  auto* own = AddItemOf<TGClass_MeasurementDataType>(description->DataTypes());
  // The formulas come along with the assignment, so entry 0 below is a copy of the fixture's
  // formula. The test needs that copy, because it stands under a description with a second data
  // type to offer as a target, while Type stands alone.
  own->AssignClass(Type.get());
  auto* other = AddItemOf<TGClass_MeasurementDataType>(description->DataTypes());
  other->SetDescriptor(QStringLiteral("SWC"));
  other->SetDataTypeName(QStringLiteral("Surface water"));
  TGClass_CalcFormula* f = own->CalcFormulas()->CalcFormula(0);
  ASSERT_NE(f, nullptr);
  f->SetAction(tcfa_CopyRecord);
  f->SetDestinationDataType(QStringLiteral("SWC"));
  auto frame = FrameFor<TGFRM_CalcFormula>(f);
  ASSERT_EQ(frame->dd_DestinationDataType->count(), 1);  // the own data type is left out
  EXPECT_EQ(frame->dd_DestinationDataType->currentText(), QStringLiteral("Surface water [SWC]"));
  // The entries follow the actions: position 0 is tcfa_Nothing and position 1 is tcfa_CopyRecord.
  EXPECT_EQ(frame->dd_Action->currentIndex(), 1);
  frame->dd_Action->setCurrentIndex(0);
  emit frame->dd_Action->activated(0);
  EXPECT_EQ(f->GetAction(), tcfa_Nothing);
  EXPECT_EQ(frame->dd_DestinationDataType->currentIndex(), -1);
  // The box is empty but the stored target stays, so a formula without an action can still carry a
  // target data type.
  EXPECT_EQ(f->DestinationDataType(), QStringLiteral("SWC"));
}

TEST_F(CalcFormulaFrame, WithoutSystemEditingNothingChanges) {
  // The configuration is global, so the test that creates it also has to take it down with
  // DoneQuarloConfig.
  InitQuarloConfig(QDir::tempPath());
  QuarloConfig()->ConfigSystem()->SystemEdit = false;
  int opened = 0;
  // Returning true accepts the text left in the last argument. This first hook just counts, to
  // show that the editor is not reached.
  TGFRM_CalcFormula::SetFormulaEditor([&](TGClass_CalcFormula&, int, const QString&, QString&) {
    ++opened;
    return true;
  });
  auto frame = FrameFor<TGFRM_CalcFormula>(Formula);
  EXPECT_FALSE(frame->FramePanel->isEnabled());
  // Called directly, since a click on a button in a disabled panel would do nothing. The method
  // itself has to refuse.
  frame->ButtonFormulaClick(2);
  EXPECT_EQ(opened, 0);
  // With no configuration in place editing is allowed. The frame takes that up in the SetupEdits
  // below.
  DoneQuarloConfig();
  // Allowed: the editor opens on the condition (kind 3) and its text is stored.
  TGFRM_CalcFormula::SetFormulaEditor([&](TGClass_CalcFormula& AFormula, int AKind, const QString&, QString& AText) {
    ++opened;
    EXPECT_EQ(&AFormula, Formula);
    EXPECT_EQ(AKind, 3);
    AText = QStringLiteral("$PH$ > 1");
    return true;
  });
  frame->SetupEdits();
  EXPECT_TRUE(frame->FramePanel->isEnabled());
  frame->btn_Condition->click();
  // The count goes on from the refused call, which added nothing: 0 before, 1 after this click.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Formula->Condition(), QStringLiteral("$PH$ > 1"));
  EXPECT_EQ(frame->tbx_Condition->text(), QStringLiteral("$PH$ > 1"));
}

TEST_F(CalcFormulaFrame, AFormulaOfAFixedSystemDataTypeGetsADisabledFrame) {
  // The formula answers itself whether it may be edited, and the frame follows it.
  InitQuarloConfig(QDir::tempPath());
  // System editing is on, so a disabled frame below cannot come from the configuration and must
  // come from the data type.
  QuarloConfig()->ConfigSystem()->SystemEdit = true;
  auto description = TGClass_MeasurementDescription::CreateRoot();
  TGClass_MeasurementDataType* system = description->DataTypes()->AddDataType(QStringLiteral("SYS"));
  system->SetOptionBit(MesDataTypeOpt::System, true);
  // Even with this permission the system data type does not count as editable, which the assertion
  // confirms before the formula is tried.
  system->SetCanChangeSystemDT(true);
  ASSERT_FALSE(system->INFO_FrameCanEdit());
  TGClass_CalcFormula* fixed =
      AddTestFormula(*system, QStringLiteral("F"), QStringLiteral("PH"), QStringLiteral("1"), true);
  EXPECT_FALSE(fixed->FRAME_CanEdit());
  EXPECT_FALSE(FrameFor<TGFRM_CalcFormula>(fixed)->FramePanel->isEnabled());
  // The counterpart under the same configuration: a formula of an ordinary data type stays
  // editable.
  EXPECT_TRUE(Formula->FRAME_CanEdit());
  EXPECT_TRUE(FrameFor<TGFRM_CalcFormula>(Formula)->FramePanel->isEnabled());
  DoneQuarloConfig();
}

TEST_F(CalcFormulaFrame, ComparisonMarksTheDifferingFlags) {
  auto other = TGClass_CalcFormula::CreateRoot();
  // Starts as an equal copy, so the two settings changed next are the differences to be marked.
  other->AssignClass(Formula);
  other->SetOverwrite(true);
  other->SetDTLType(tcfdtl_min);
  // Attached before the frame is built, because the marks are set while it is being filled.
  Formula->Compare_QuarloCompareNeeded()->SetCompareClass(other.get());
  auto frame = FrameFor<TGFRM_CalcFormula>(Formula);
  ASSERT_TRUE(frame->ShowCompareFrame());
  EXPECT_TRUE(frame->cbx_Overwrite->styleSheet().contains(QStringLiteral("#ff0000")));
  EXPECT_TRUE(frame->cbx_Active->styleSheet().isEmpty());
  // A differing limit type marks these three buttons together, not just the chosen one, and leaves
  // the value button plain.
  for (QWidget* w : std::initializer_list<QWidget*>{frame->rb_DTLZero, frame->rb_DTLMin, frame->rb_DTLMax})
    EXPECT_TRUE(w->styleSheet().contains(QStringLiteral("#ff0000")));
  EXPECT_TRUE(frame->rb_DTLValue->styleSheet().isEmpty());
  // The formula belongs to the fixture and lives longer than the local object it is compared with,
  // so the comparison is removed before that object goes.
  Compare_QuarloCompareClear(Formula);
}

TEST_F(CalcFormulaFrame, TheUnitOfATableStructureFieldOnlyUnderTheObjectTypeDefinitions) {
  auto holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  auto structure = TGClass_TableStructure::CreateRoot();
  structure->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 20, 2, QStringLiteral("Depth"))
      ->SetField_Unit(QStringLiteral("m"));
  auto formula = TGClass_CalcFormula::CreateRoot();
  // Sets the link upwards only; the structure does not get the formula into a list of its own.
  formula->ParentQuarlo = structure.get();
  formula->SetDestination(QStringLiteral("DEPTH"));
  auto frame = FrameFor<TGFRM_CalcFormula>(formula.get());
  EXPECT_EQ(frame->dd_Destination->currentText(), QStringLiteral("Depth[DEPTH]"));
  // The field does have the unit "m", but the structure is not yet under the definitions holder,
  // so no unit is shown.
  EXPECT_TRUE(frame->lbl_DestinationUnit->text().isEmpty());
  structure->ParentQuarlo = holder.get();
  // The unit is found whatever the letter case, while the destination of a formula has to match
  // exactly.
  EXPECT_EQ(frame->FieldUnit(QStringLiteral("depth")), QStringLiteral("m"));
  frame->SetupEdits();
  EXPECT_EQ(frame->lbl_DestinationUnit->text(), QStringLiteral("m"));
  // The links were set by hand, so they are taken back by hand before the local objects are
  // destroyed.
  structure->ParentQuarlo = nullptr;
  formula->ParentQuarlo = nullptr;
}

TEST_F(CalcFormulaFrame, KeyboardAndPicture) {
  Formula->SetCondition(QStringLiteral("$TEMP$ > 0"));
  Formula->SetComment(QStringLiteral("Doubles the temperature."));
  auto frame = FrameFor<TGFRM_CalcFormula>(Formula);
  // Qt gives the focus to visible widgets, so the frame is shown before the keyboard is walked.
  frame->show();
  ExpectEveryControlReachable(*frame);
  // The detection-limit buttons make one stop, since Tab enters a radio group once and the arrow
  // keys move inside it. The value box is missing from the order because it is disabled unless a
  // value is the chosen limit.
  ExpectTabOrder(*frame, {frame->tbx_Name, frame->tbx_Formula, frame->btn_Formula, frame->tbx_Condition,
                          frame->btn_Condition, frame->dd_Destination, frame->dd_EventField, frame->cbx_Active,
                          frame->cbx_Overwrite, frame->cbx_OnlyComplete, frame->cbx_ExecuteOnDestReadOnly,
                          frame->cbx_ProvideText, frame->dd_Action, frame->dd_DestinationDataType, frame->rb_DTLMax,
                          frame->mem_Comment});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("GFRM_CalcFormula")).isEmpty());
}

// Holds just the environment, because the settings are tested under two kinds of owner, a data
// type and a table structure, and each test builds its own.
class CodeScanFrame : public ::testing::Test {
 protected:
  TMesEditTestEnvironment Env;
};

TEST_F(CodeScanFrame, FieldsOfTheDataTypeAndTheNotSelectedEntry) {
  auto type = NewMesEditDataType();
  TGClass_CodeScanConfig* config = type->CodeScanConfig();
  ASSERT_NE(config, nullptr);
  config->SetNewRecordCodeField(QStringLiteral("GONE"));
  config->SetNewRecordSelectField(QStringLiteral("PH"));
  auto frame = FrameFor<TGFRM_CodeScanConfig>(config);
  ASSERT_TRUE(frame);
  // A stored field that does not exist selects nothing. It is kept apart from "(not selected)",
  // which stands for an empty field name.
  EXPECT_EQ(frame->dd_CodeField->currentIndex(), -1);
  EXPECT_EQ(frame->dd_SelectField->currentIndex(), EntryOf(frame->dd_SelectField, QStringLiteral("PH")));
  const int notSelected = frame->dd_CodeField->findText(QStringLiteral("(not selected)"));
  // findText gives -1 when the entry is missing, and the steps below need a real position.
  ASSERT_GE(notSelected, 0);
  frame->dd_CodeField->setCurrentIndex(notSelected);
  emit frame->dd_CodeField->activated(notSelected);
  EXPECT_TRUE(config->NewRecordCodeField().isEmpty());
  frame->dd_CodeField->setCurrentIndex(EntryOf(frame->dd_CodeField, QStringLiteral("T_NOTE")));
  emit frame->dd_CodeField->activated(frame->dd_CodeField->currentIndex());
  EXPECT_EQ(config->NewRecordCodeField(), QStringLiteral("T_NOTE"));
  frame->cbx_NewRecord->click();
  frame->cbx_Complete->click();
  EXPECT_TRUE(config->NewRecord());
  EXPECT_TRUE(config->NewRecordComplete());
  frame->show();
  ExpectEveryControlReachable(*frame);
  ExpectTabOrder(*frame, {frame->cbx_NewRecord, frame->dd_CodeField, frame->dd_SelectField, frame->cbx_Complete});
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("GFRM_CodeScanConfig")).isEmpty());
}

TEST_F(CodeScanFrame, FieldsOfATableStructure) {
  auto structure = TGClass_TableStructure::CreateRoot();
  structure->FieldDefs()->AddTextFieldDef(QStringLiteral("CODE"), 20, QStringLiteral("Code"));
  structure->FieldDefs()->AddTextFieldDef(QStringLiteral("NAME"), 20, QStringLiteral("Name"));
  auto config = TGClass_CodeScanConfig::CreateRoot();
  config->ParentQuarlo = structure.get();
  config->SetNewRecordCodeField(QStringLiteral("CODE"));
  auto frame = FrameFor<TGFRM_CodeScanConfig>(config.get());
  // Two fields of the structure and the "(not selected)" entry.
  EXPECT_EQ(frame->dd_CodeField->count(), 3);
  EXPECT_EQ(frame->dd_CodeField->currentIndex(), EntryOf(frame->dd_CodeField, QStringLiteral("CODE")));
  // The select field was never set; an empty name shows as this entry and not as an empty box.
  EXPECT_EQ(frame->dd_SelectField->currentText(), QStringLiteral("(not selected)"));
  // Takes back the link set by hand before the structure it points to is destroyed.
  config->ParentQuarlo = nullptr;
}

}  // namespace
