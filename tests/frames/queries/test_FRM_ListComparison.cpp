// The list comparison frames against a system measurement description with comparison lists
// and programs: another data type empties group, list and the list of lists; a group without
// lists stores an empty list name; the placeholder stores an empty program; a parameter
// without a chosen list shows 3368 in red and its button shows the box; a found parameter is
// reported in blue; the view option of the automatic parameters reaches every entry; every
// edit posts 203 and filling writes nothing.
#include <QSpinBox>

#include "FramesTestSupport.h"
#include "frames/queries/FRM_ListComparison.h"
#include "graphics/reportmodel/GraphicReportModelClasses.h"
#include "graphics/reportmodel/TG_ReportKinds.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MesPrograms.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "tables/TG_CompList.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

// Each test sets a frame on part of one comparison object, changes its controls as a user would,
// and then compares the stored values, the control contents and the posted messages. SetUp fills
// the system description with the data types WAS and SOL, and Comparison refers to their groups,
// lists and programs by text alone, so the names in both places must agree. Reading Posted() also
// empties it, so an expectation counts just the messages since the previous reading. Values set
// directly on the object reach a frame that already exists through SetupEdits().
class ListComparisonFrames : public FramesTest {
 protected:
  // The order of adding matters to the tests: "Limits 2023" comes before "Limits 2001" and is
  // expected back in that order, while "Metals" comes before "Anions" and is expected back sorted.
  void SetUp() override {
    FramesTest::SetUp();
    RegisterGraphicReportModelClasses();
    TGClass_MeasurementDescription* d = CreateSystemMeasurementDescription();
    TGClass_MeasurementDataType* water = d->DataTypes()->AddDataType(QStringLiteral("WAS"));
    water->SetDataTypeName(QStringLiteral("Groundwater chemistry"));
    auto* drinking = AddItemOf<TGClass_CompListGroup>(water->GetCompareLists());
    drinking->SetGroupName(QStringLiteral("Drinking water"));
    auto* limits = AddItemOf<TGClass_CompList>(drinking->CompLists());
    limits->SetListName(QStringLiteral("Limits 2023"));
    AddItemOf<TGClass_CompListField>(limits->CompListFields())->SetFieldName(QStringLiteral("ARS"));
    AddItemOf<TGClass_CompList>(drinking->CompLists())->SetListName(QStringLiteral("Limits 2001"));
    // A second group that gets no lists; it stands at index 1 of the group box.
    AddItemOf<TGClass_CompListGroup>(water->GetCompareLists())->SetGroupName(QStringLiteral("Empty group"));
    water->MesPrograms()->AddProgram(QStringLiteral("Metals"));
    water->MesPrograms()->AddProgram(QStringLiteral("Anions"));
    TGClass_MeasurementDataType* soil = d->DataTypes()->AddDataType(QStringLiteral("SOL"));
    // SOL has a group but no list in it, so a change to SOL can be told apart from a refill that
    // left the WAS entries standing.
    AddItemOf<TGClass_CompListGroup>(soil->GetCompareLists())->SetGroupName(QStringLiteral("Soil values"));
    Comparison = TGClass_ListComparison::CreateRoot();
    // These four texts are the selection the frame has to find again in the description; a changed
    // name above must be changed here too.
    Comparison->Base()->SetDataType(QStringLiteral("WAS"));
    Comparison->Base()->SetListGroup(QStringLiteral("Drinking water"));
    Comparison->Base()->SetListname(QStringLiteral("Limits 2023"));
    Comparison->Base()->SetParameterSource(QStringLiteral("Metals"));
  }
  // Takes things down in the reverse order of SetUp: the comparison goes before the description
  // whose names it uses, and the base fixture goes last.
  void TearDown() override {
    Comparison.reset();
    FreeSystemMeasurementDescription();
    FramesTest::TearDown();
  }
  // Returns the shown texts in order, so one comparison with a list checks number, order and
  // wording together; an empty box gives an empty list.
  static QStringList Items(const QComboBox& ABox) {
    QStringList out;
    for (int i = 0; i < ABox.count(); ++i) out << ABox.itemText(i);
    return out;
  }
  // Owns the whole tree. Frames and tests work with plain pointers into it, and the frames, being
  // locals of the test body, are gone before TearDown resets it.
  TQuarloPtr<TGClass_ListComparison> Comparison;
};

TEST_F(ListComparisonFrames, AnotherDataTypeEmptiesGroupAndLists) {
  // The saved bytes stand for the complete state of the object, so equality after filling shows
  // that no value was written, without naming each one.
  const QByteArray before = Comparison->SaveQuarloClassToBytes();
  auto frame = FrameFor<TGFRM_ListComparison>(Comparison.get());
  ASSERT_TRUE(frame);
  EXPECT_EQ(Comparison->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Posted().isEmpty());
  EXPECT_EQ(Items(*frame->CBx_GroupList), (QStringList{QStringLiteral("Drinking water"), QStringLiteral("Empty group")}));
  EXPECT_EQ(Items(*frame->CBx_List), (QStringList{QStringLiteral("Limits 2023"), QStringLiteral("Limits 2001")}));
  EXPECT_EQ(frame->CBx_List->currentText(), QStringLiteral("Limits 2023"));
  EXPECT_EQ(Items(*frame->Cbx_Messprogramm),
            (QStringList{frame->AllParamsPlaceHolder, QStringLiteral("Anions"), QStringLiteral("Metals")}));
  EXPECT_EQ(frame->Cbx_Messprogramm->currentText(), QStringLiteral("Metals"));
  EXPECT_EQ(frame->AllParamsPlaceHolder, QStringLiteral("<All parameters>"));
  // The edit takes a caption with the key in brackets and stores the key: "Soil [SOL]" becomes
  // "SOL".
  frame->EDTable->setText(QStringLiteral("Soil [SOL]"));
  EXPECT_EQ(Comparison->Base()->DataType(), QStringLiteral("SOL"));
  EXPECT_TRUE(Comparison->Base()->ListGroup().isEmpty());
  EXPECT_TRUE(Comparison->Base()->Listname().isEmpty());
  // The groups of the new data type are offered, but none is stored: ListGroup stays empty until
  // the user picks one.
  EXPECT_EQ(Items(*frame->CBx_GroupList), QStringList{QStringLiteral("Soil values")});
  EXPECT_EQ(frame->CBx_List->count(), 0);
  // Three stored values changed with this one edit, yet one message is posted for it.
  EXPECT_EQ(Posted(), QList<qint64>{PCC_ListComparisonChange});
  SaveTestPicture(*frame, QStringLiteral("list-comparison-frame"));
}

TEST_F(ListComparisonFrames, AGroupWithoutListsStoresAnEmptyListName) {
  auto frame = FrameFor<TGFRM_ListComparison>(Comparison.get());
  // Setting the index from code is enough here, because QComboBox reports currentIndexChanged for
  // it as well as for a user's choice.
  frame->CBx_GroupList->setCurrentIndex(1);  // "Empty group"
  EXPECT_EQ(Comparison->Base()->ListGroup(), QStringLiteral("Empty group"));
  EXPECT_TRUE(Comparison->Base()->Listname().isEmpty());
  EXPECT_EQ(frame->CBx_List->count(), 0);
  // Going back to a group with lists stores its first list at once, although CBx_List itself is
  // not touched.
  frame->CBx_GroupList->setCurrentIndex(0);
  EXPECT_EQ(Comparison->Base()->Listname(), QStringLiteral("Limits 2023"));
  EXPECT_EQ(Posted(), (QList<qint64>{PCC_ListComparisonChange, PCC_ListComparisonChange}));
}

// The program list is sorted as read, letter case ignored, under the placeholder.
TEST_F(ListComparisonFrames, TheProgramListIgnoresLetterCase) {
  // The program has to be added before the frame is built, as the frame reads the programs while
  // it is filled. An order by character code would give "Anions", "Metals", "field tests", since
  // small letters come after capitals; the expected order puts "field tests" in the middle.
  SystemMeasurementDescriptionObject()->DATATYPE_COMPLEX_FindDataType(QStringLiteral("WAS"))->MesPrograms()->AddProgram(
      QStringLiteral("field tests"));
  auto frame = FrameFor<TGFRM_ListComparison>(Comparison.get());
  ASSERT_TRUE(frame);
  EXPECT_EQ(Items(*frame->Cbx_Messprogramm), (QStringList{frame->AllParamsPlaceHolder, QStringLiteral("Anions"),
                                                          QStringLiteral("field tests"), QStringLiteral("Metals")}));
  EXPECT_EQ(frame->Cbx_Messprogramm->currentText(), QStringLiteral("Metals"));
}

TEST_F(ListComparisonFrames, ThePlaceholderStoresAnEmptyProgramAndManualDisablesTheList) {
  auto frame = FrameFor<TGFRM_ListComparison>(Comparison.get());
  // Index 0 is the placeholder. Its caption must not end up in the object, where the empty text
  // stands for all parameters.
  frame->Cbx_Messprogramm->setCurrentIndex(0);
  EXPECT_TRUE(Comparison->Base()->ParameterSource().isEmpty());
  // Refilling checks the way back: the empty program has to select the placeholder again. It posts
  // nothing, so the two messages below belong to the choice and the click.
  frame->SetupEdits();
  EXPECT_EQ(frame->Cbx_Messprogramm->currentIndex(), 0);
  frame->RB_Manuell->click();
  EXPECT_EQ(Comparison->Base()->ParameterSourceType(), pms_Manuell);
  EXPECT_FALSE(frame->Cbx_Messprogramm->isEnabled());
  EXPECT_EQ(Posted(), (QList<qint64>{PCC_ListComparisonChange, PCC_ListComparisonChange}));
}

TEST_F(ListComparisonFrames, AParameterShowsItsAvailability) {
  TGClass_ListComparisonParam* p = Comparison->ManualParams()->AddParam();
  // The chosen list "Limits 2023" holds the single field ARS, which is what "WAS:ARS" is found by.
  p->SetParameterName(QStringLiteral("WAS:ARS"));
  auto frame = FrameFor<TGFRM_ListComparisonParam>(p);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->LB6->text(), ResStr(3718));
  EXPECT_TRUE(frame->LB6->styleSheet().contains(QStringLiteral("0, 0, 255")));
  // A name without ":" is searched under the empty field name.
  frame->EDParam->setText(QStringLiteral("Arsenic [ARS]"));
  EXPECT_EQ(p->ParameterName(), QStringLiteral("ARS"));
  EXPECT_EQ(frame->LB6->text(), ResStr(3719));
  // This reading empties the messages, so the later count starts after the parameter name was
  // edited.
  EXPECT_EQ(Posted(), QList<qint64>{PCC_ListComparisonChange});
  // Without a chosen list: 3368 in red, and the button shows the box instead of the choice.
  Comparison->Base()->SetListname(QString());
  frame->SetupEdits();
  EXPECT_EQ(frame->LB6->text(), ResStr(3368));
  EXPECT_TRUE(frame->LB6->styleSheet().contains(QStringLiteral("255, 0, 0")));
  // Drops earlier boxes so that the size below counts just the one opened by the button.
  Dialogs.Texts.clear();
  frame->EDParamButtonClick();
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  // simplified() turns line breaks and runs of blanks into single blanks, so the layout of the
  // text in the box does not matter.
  EXPECT_EQ(Dialogs.Texts[0].simplified(), ResStr(3368).simplified());
  frame->SpinSens->setValue(40);
  EXPECT_EQ(p->Sensitivity(), 40);
  frame->RB1->click();
  EXPECT_EQ(p->ViewOptListParam(), lcmpExceeding_only);
  // One message for the sensitivity and one for the option; clearing the list on the object,
  // refilling and the button's box add none.
  EXPECT_EQ(Posted(), (QList<qint64>{PCC_ListComparisonChange, PCC_ListComparisonChange}));
  SaveTestPicture(*frame, QStringLiteral("list-comparison-param-frame"));
}

TEST_F(ListComparisonFrames, TheAutomaticViewOptionsReachEveryEntry) {
  TGClass_ListComparisonAutoParams* a = Comparison->AutoParams();
  for (int i = 0; i < 3; ++i) a->Params()->AddParam();
  auto frame = FrameFor<TGFRM_ListComparisonAutoParams>(a);
  ASSERT_TRUE(frame);
  // RB2 and RB3 are the starting state, so the clicks on RB1 and RB4 really change both options.
  EXPECT_TRUE(frame->RB2->isChecked());
  EXPECT_TRUE(frame->RB3->isChecked());
  frame->RB1->click();
  frame->RB4->click();
  for (TGClass_ListComparisonParam* p : a->Params()->Params()) {
    EXPECT_EQ(p->ViewOptListParam(), lcmpExceeding_only);
    EXPECT_EQ(p->ViewOptNILParam(), lcmpNoDisplayNILParam);
  }
  // One message for each click, not for each entry: two clicks over three entries give two
  // messages, not six.
  EXPECT_EQ(Posted(), (QList<qint64>{PCC_ListComparisonChange, PCC_ListComparisonChange}));
  SaveTestPicture(*frame, QStringLiteral("list-comparison-auto-params-frame"));
}

// The help button of each parameter frame opens the help page of its object.
TEST_F(ListComparisonFrames, TheParameterFramesHaveTheirHelpPages) {
  TGClass_ListComparisonParam* p = Comparison->ManualParams()->AddParam();
  // The numbers are asked from the objects themselves, so no frame is needed; the automatic
  // parameters and a single parameter have different pages.
  EXPECT_EQ(Comparison->AutoParams()->GetHelpClassID(nullptr), 2692);
  EXPECT_EQ(p->GetHelpClassID(nullptr), 903);
}

}  // namespace

namespace {

TEST_F(ListComparisonFrames, HelpDemonstrationWritesNothing) {
  // The parameter is added before the bytes are saved, so that adding it cannot show up as a
  // difference at the end.
  TGClass_ListComparisonParam* p = Comparison->ManualParams()->AddParam();
  const QByteArray before = Comparison->SaveQuarloClassToBytes();
  auto base = FrameFor<TGFRM_ListComparison>(Comparison.get());
  base->SetHelpCtrlClassMode(true);
  EXPECT_EQ(base->EDTable->text(), ResStr(3551) + QStringLiteral(" [WAS]"));
  auto param = FrameFor<TGFRM_ListComparisonParam>(p);
  param->SetHelpCtrlClassMode(true);
  // The parameter was given no name, so this text is the sample shown by the help mode and not a
  // stored value.
  EXPECT_EQ(param->EDParam->text(), QStringLiteral("Arsen   [WAS:ARS]"));
  EXPECT_EQ(param->LB6->text(), ResStr(3718));
  EXPECT_TRUE(param->RB1->isChecked());
  EXPECT_TRUE(param->RB4->isChecked());
  // One comparison at the end covers both frames, because both work on objects of the same tree.
  EXPECT_EQ(Comparison->SaveQuarloClassToBytes(), before);
  EXPECT_TRUE(Posted().isEmpty());
  SaveTestPicture(*param, QStringLiteral("list-comparison-param-frame-help"));
}

}  // namespace
