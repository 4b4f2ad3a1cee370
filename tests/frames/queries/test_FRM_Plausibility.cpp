// The plausibility frames: the rule's frame found by the registry, its label and message
// action by where the rule lies, the name's validation image and hint (table of names), a
// table of edits reaching the rule without any code, the build buttons, the stored type out
// of range, the frame disabled when the rule may not be edited (its handlers then write
// nothing); the evaluator's frame posting 203.
#include "FramesTestSupport.h"
#include "measurements/TG_MeasurementDescription.h"
#include "frames/queries/FRM_Plausibility.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "support/TestPictures.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

// Two rules are set up, one inside a table structure and one in a list of its own, because the
// frame treats them differently: the place decides the label, the message action and what counts
// as a good name. Most tests change a control and then read the rule, to see whether the edit
// arrived or was refused.
class PlausibilityFrames : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Structure = TGClass_TableStructure::CreateRoot();
    Inside = Structure->Plausibilities()->AddPlausibility();
    Inside->SetName(QStringLiteral("Depth [DEPTH]"));
    Inside->SetFormula(QStringLiteral("$DEPTH$>0"));
    Loose = TGClass_Plausibilities::CreateRoot();
    Outside = Loose->AddPlausibility();
    Outside->SetName(QStringLiteral("Level"));
  }
  void TearDown() override {
    // The macro editor belongs to the frame class and not to one frame, so one installed by a test
    // would stay in place for the tests after it.
    TGFRM_Plausibility::SetMacroEditor(nullptr);
    FramesTest::TearDown();
  }
  TQuarloPtr<TGClass_TableStructure> Structure;
  TGClass_Plausibility* Inside = nullptr;
  // This list is a root itself, so its rule has no table structure above it.
  TQuarloPtr<TGClass_Plausibilities> Loose;
  TGClass_Plausibility* Outside = nullptr;
};

}  // namespace

TEST_F(PlausibilityFrames, WhereTheRuleLiesDecidesLabelAndMessageAction) {
  auto inside = FrameFor<TGFRM_Plausibility>(Inside);
  auto outside = FrameFor<TGFRM_Plausibility>(Outside);
  ASSERT_TRUE(inside && outside);
  EXPECT_TRUE(inside->InTableStructure());
  EXPECT_TRUE(inside->rbt_Message->isEnabled());
  EXPECT_FALSE(outside->rbt_Message->isEnabled());
  EXPECT_EQ(outside->LB1->text(), QStringLiteral("Name:"));
  // Only the start is compared, since the label goes on with more text. The literal holds an
  // umlaut and is therefore read as UTF-8.
  EXPECT_TRUE(inside->LB1->text().startsWith(QString::fromUtf8("Name: Es muss ein gültiger Feldname")));
  // A stored message action still shows, though it cannot be chosen.
  Outside->SetPlausiType(pt_Message);
  // The type was changed on the rule and not through the frame, so the controls have to be filled
  // again to show it. A disabled radio button can still be checked in code.
  outside->SetupEdits();
  EXPECT_TRUE(outside->rbt_Message->isChecked());
  EXPECT_TRUE(Posted().isEmpty());
}

TEST_F(PlausibilityFrames, TheNameShowsItsValidationImage) {
  auto inside = FrameFor<TGFRM_Plausibility>(Inside);
  auto outside = FrameFor<TGFRM_Plausibility>(Outside);
  const QString needsField = QString::fromUtf8(
      "Es muss ein gültiger Feldname in der Form: Name [Feldname] mit angegeben werden um das Feld später "
      "fokussieren zu können.");
  // One name typed into one of the two frames, with the image index and the hint it must lead to.
  struct TCase {
    TGFRM_Plausibility* Frame;
    const char* Name;
    int Image;
    QString Hint;
  };
  // Inside a structure the name needs a field in brackets: "Level" and "Level []" give 420 with
  // the hint, while "Level [WASSPNN]" and the nested form pass with 364 and no hint. Outside,
  // plain "Level" is enough. Blanks alone count as empty and give 93. The row order matters,
  // because the check after the loop reads the name left by the last row of the inside frame.
  const TCase cases[] = {
      {inside.get(), "Level", 420, needsField},
      {inside.get(), "Level [WASSPNN]", 364, QString()},
      {inside.get(), "Level [a [b]]", 364, QString()},
      {inside.get(), "Level []", 420, needsField},
      {inside.get(), "   ", 93, QStringLiteral("The name cannot be empty!")},
      {outside.get(), "Level", 364, QString()},
      {outside.get(), "", 93, QStringLiteral("The name cannot be empty!")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Frame->Edit_Name->setText(QLatin1String(c.Name));
    EXPECT_EQ(c.Frame->Edit_Name->Notify()->ImageIndex(), c.Image);
    EXPECT_EQ(c.Frame->Edit_Name->Notify()->Hint(), c.Hint);
  }
  // The blanks are stored as typed.
  EXPECT_EQ(Inside->Name(), QStringLiteral("   "));
}

TEST_F(PlausibilityFrames, EditsReachTheRuleAndPostNothing) {
  auto frame = FrameFor<TGFRM_Plausibility>(Inside);
  frame->Edit_Name->setText(QStringLiteral("Low [WST]"));
  // One click has to end in a disabled rule, which relies on a new rule starting out enabled.
  frame->cbx_Enabled->click();
  frame->Memo_Formula->setPlainText(QStringLiteral("$WST$<20"));
  frame->Memo_Message->setPlainText(QStringLiteral("low"));
  frame->RdB_Plausible->click();
  frame->rbt_ReadOnly->click();
  EXPECT_EQ(Inside->Name(), QStringLiteral("Low [WST]"));
  EXPECT_FALSE(Inside->PlausiEnabled());
  EXPECT_EQ(Inside->Formula(), QStringLiteral("$WST$<20"));
  EXPECT_EQ(Inside->MessageMacro(), QStringLiteral("low"));
  EXPECT_EQ(Inside->PlausiMode(), pm_Plausible);
  EXPECT_EQ(Inside->PlausiType(), pt_RecordReadOnly);
  // This rule lies in a table structure, so the message action can be chosen. For the outside rule
  // the button is disabled and a click would do nothing.
  frame->rbt_Message->click();
  EXPECT_EQ(Inside->PlausiType(), pt_Message);
  EXPECT_TRUE(Posted().isEmpty());
  // The build buttons: OK takes the edited text, Cancel changes nothing.
  for (const bool ok : {false, true}) {
    // The editor changes the text in both rounds and only its return value differs, so it is that
    // value which decides whether the text is taken. The property number goes into the text to
    // show which one each button passes: 2 for the formula and 3 for the message.
    TGFRM_Plausibility::SetMacroEditor([ok](TGClass_Plausibility&, int APropID, QString& AText) {
      AText = QStringLiteral("edited %1").arg(APropID);
      return ok;
    });
    frame->Btn_Build1Click();
    frame->Btn_Build2Click();
  }
  EXPECT_EQ(Inside->Formula(), QStringLiteral("edited 2"));
  // An accepted text has to reach the memo as well as the rule, or the frame would go on showing
  // the old formula.
  EXPECT_EQ(frame->Memo_Formula->toPlainText(), QStringLiteral("edited 2"));
  EXPECT_EQ(Inside->MessageMacro(), QStringLiteral("edited 3"));
}

TEST_F(PlausibilityFrames, AStoredTypeOutOfRangeSelectsTheMessageAction) {
  // Written through the property number, which takes a plain integer and so lets in 7, a value
  // outside the range of types. It has to be stored before the frame is built, because the filling
  // picks the radio button.
  Inside->SetPropertyValue(5, TVariant(qint32(7)));
  Inside->SetPlausiMode(pm_UnPlausible);
  auto frame = FrameFor<TGFRM_Plausibility>(Inside);
  EXPECT_TRUE(frame->rbt_Message->isChecked());
  EXPECT_TRUE(frame->RdB_Unplausible->isChecked());
}

TEST_F(PlausibilityFrames, ARuleThatMayNotBeEditedGetsADisabledFrame) {
  SetSystemEdit(false);
  auto frame = FrameFor<TGFRM_Plausibility>(Inside);
  EXPECT_FALSE(frame->FramePanel->isEnabled());
  EXPECT_FALSE(frame->Memo_Formula->isEnabled());
  // Disabling a control stops the user but not code: setText still sends the change signal, so the
  // frame's handlers run. They must refuse the write themselves, which the unchanged name and
  // formula below prove.
  frame->Edit_Name->setText(QStringLiteral("X"));
  frame->Memo_Formula->setPlainText(QStringLiteral("1"));
  frame->rbt_ReadOnly->setChecked(true);
  // setChecked sends no clicked signal, so the handler is called directly to show that it refuses
  // too.
  frame->PlausiTypeClick(pt_RecordReadOnly);
  EXPECT_EQ(Inside->Name(), QStringLiteral("Depth [DEPTH]"));
  EXPECT_EQ(Inside->Formula(), QStringLiteral("$DEPTH$>0"));
  // pt_Error is what the rule had from the start, since SetUp gives it no type.
  EXPECT_EQ(Inside->PlausiType(), pt_Error);
  // A rule of a data type follows the data type's own answer.
  SetSystemEdit(true);
  auto type = NewWaterDataType();
  TGClass_Plausibility* rule = type->Plausibilities()->AddPlausibility();
  // The comparison alone would also hold if both answers were false, so the next line pins the
  // value to true.
  EXPECT_EQ(rule->FRAME_CanEdit(), type->INFO_FrameCanEdit());
  EXPECT_TRUE(rule->FRAME_CanEdit());
  SetSystemEdit(false);
  EXPECT_FALSE(rule->FRAME_CanEdit());
  // A system data type that may not be changed keeps its rules from editing, with the
  // system-data switch on.
  SetSystemEdit(true);
  auto description = TGClass_MeasurementDescription::CreateRoot();
  TGClass_MeasurementDataType* system = description->DataTypes()->AddDataType(QStringLiteral("SYS"));
  system->SetOptionBit(MesDataTypeOpt::System, true);
  system->SetCanChangeSystemDT(true);
  // An assertion and not an expectation: the two checks after it say something only if the data
  // type really refuses editing.
  ASSERT_FALSE(system->INFO_FrameCanEdit());
  TGClass_Plausibility* fixed = system->Plausibilities()->AddPlausibility();
  EXPECT_FALSE(fixed->FRAME_CanEdit());
  // The frame is a temporary that lives to the end of this statement, long enough to read its
  // panel.
  EXPECT_FALSE(FrameFor<TGFRM_Plausibility>(fixed)->FramePanel->isEnabled());
}

TEST_F(PlausibilityFrames, TheEvaluatorPosts203) {
  auto calc = TGClass_PlausiCalculator::CreateRoot();
  auto frame = FrameFor<TGFRM_PlausiCalculator>(calc.get());
  ASSERT_TRUE(frame);
  // A new evaluator starts with the implausible values, the choice behind RB3.
  EXPECT_TRUE(frame->RB3->isChecked());
  EXPECT_TRUE(Posted().isEmpty());
  struct TCase {
    TQuarloRadioButton* Button;
    TPlausiPresentation Value;
  };
  // RB1 comes first because RB3 is already checked. In this order each click picks a button that
  // is not yet chosen, so each one is a real change. The type is spelled out for each element so
  // that the braced list can be looped over.
  for (const TCase& c : {TCase{frame->RB1, pp_ShowAll}, TCase{frame->RB2, pp_ShowPlausible},
                         TCase{frame->RB3, pp_ShowImplausible}}) {
    c.Button->click();
    EXPECT_EQ(calc->PlausiPresentation(), c.Value);
    // Exactly one code per click: the button that loses its check mark must not post a second one.
    EXPECT_EQ(Posted(), QList<qint64>{PCC_PlausiCalculatorChange});
  }
  EXPECT_EQ(frame->Group1->title(), QStringLiteral("Display values"));
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("GFRM_PlausiCalculator")).isEmpty());
}

TEST_F(PlausibilityFrames, Pictures) {
  auto inside = FrameFor<TGFRM_Plausibility>(Inside);
  EXPECT_FALSE(SaveTestPicture(*inside, QStringLiteral("GFRM_Plausibility")).isEmpty());
  auto outside = FrameFor<TGFRM_Plausibility>(Outside);
  // Help mode shows a sample formula. The rule never got a formula of its own, so the empty string
  // below proves that the sample stayed in the control and was not written.
  outside->SetHelpCtrlClassMode(true);
  EXPECT_EQ(outside->Memo_Formula->toPlainText(), QStringLiteral("$WST:WASSPNN$<20"));
  EXPECT_EQ(Outside->Formula(), QString());
  EXPECT_FALSE(SaveTestPicture(*outside, QStringLiteral("GFRM_Plausibility_Report")).isEmpty());
}
