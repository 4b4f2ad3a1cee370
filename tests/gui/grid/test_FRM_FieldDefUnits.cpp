// The units frame of a field definition against the test unit system: the registry finds it
// through the field's frame key, edits reach the field and report their change, display
// units are added, chosen for the US customary system and removed, duplicates are refused.
#include <gtest/gtest.h>

#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "gui/grid/FRM_FieldDefUnits.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPictures.h"
#include "tables/Quarlo.TableClasses.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"

namespace {

const QString kUS = QString::fromLatin1(UnitSystemUSCustomaryGUID);

class FieldDefUnitsFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    UserLanguage = gstr_english;
    SetGlobalUnitSystem(MakeTestUnitSystem());
    Fields = TGClass_FieldDefs::CreateRoot();
    Depth = Fields->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    Depth->SetField_Unit(QStringLiteral("m"));
    Depth->SetField_Fmt(QStringLiteral("8.2"));
    TGClass_ParameterView* view = Depth->ParameterViews()->AddView(QStringLiteral("ft"));
    view->SetFormat(QStringLiteral("8.1"));
    view->UnitSystems()->AddString(kUS);
  }
  void TearDown() override { SetGlobalUnitSystem({}); }
  // The frame the registry gives for the field, showing it.
  std::unique_ptr<TGFRM_FieldDefUnits> Frame() {
    TQuarloFrameClasses classes;
    RegisterFieldDefUnitsFrame(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Depth, nullptr);
    EXPECT_NE(cls, nullptr);
    if (!cls) return nullptr;
    std::unique_ptr<TGFRM_FieldDefUnits> frame(static_cast<TGFRM_FieldDefUnits*>(cls->Create(nullptr)));
    frame->SetPropertyClassObject(Depth, nullptr);
    frame->SetupEdits();
    return frame;
  }
  TQuarloPtr<TGClass_FieldDefs> Fields;
  TGClass_FieldDef* Depth = nullptr;
};

}  // namespace

TEST_F(FieldDefUnitsFrame, ShowsTheUnitsAndWritesEditsBack) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CBUnit->currentText(), QStringLiteral("m"));
  EXPECT_EQ(frame->EDFormat->text(), QStringLiteral("8.2"));
  ASSERT_EQ(frame->TVViews->topLevelItemCount(), 1);
  EXPECT_EQ(frame->TVViews->topLevelItem(0)->text(0), QStringLiteral("ft"));
  EXPECT_EQ(frame->TVViews->topLevelItem(0)->text(2), QStringLiteral("US customary"));
  EXPECT_EQ(frame->CBUSUnits->currentText(), QStringLiteral("ft"));
  EXPECT_GE(frame->CBUnit->findText(QStringLiteral("kPa")), 0) << "every unit of the unit system";
  EXPECT_GE(frame->CBViewUnit->findText(QStringLiteral("km")), 0) << "the units metres convert into";
  EXPECT_LT(frame->CBViewUnit->findText(QStringLiteral("kg")), 0);
  EXPECT_EQ(Depth->Field_Unit(), QStringLiteral("m")) << "filling the frame changes nothing";

  frame->EDFormat->setText(QStringLiteral("10.3"));
  emit frame->EDFormat->textEdited(frame->EDFormat->text());
  EXPECT_EQ(Depth->Field_Fmt(), QStringLiteral("10.3"));
  frame->EDViewFormat->setText(QStringLiteral("9.2"));
  emit frame->EDViewFormat->textEdited(frame->EDViewFormat->text());
  EXPECT_EQ(Depth->ParameterViews()->View(0)->Format(), QStringLiteral("9.2"));
  EXPECT_EQ(frame->TVViews->topLevelItem(0)->text(1), QStringLiteral("9.2"));

  // A new display unit: the first free unit metres convert into, in the field's format.
  frame->AddDisplayUnit();
  ASSERT_EQ(Depth->ParameterViews()->Count(), 2);
  TGClass_ParameterView* added = Depth->ParameterViews()->View(1);
  EXPECT_NE(added->UnitSymbol(), QStringLiteral("ft"));
  EXPECT_NE(added->UnitSymbol(), QStringLiteral("m"));
  EXPECT_EQ(added->Format(), QStringLiteral("10.3"));
  EXPECT_EQ(frame->SelectedView(), added);
  // The US customary system shows the new one now, then the database unit.
  frame->CBUSUnits->setCurrentIndex(2);
  EXPECT_EQ(Depth->GetUnitSymbol(FieldUnitSystemUnit, kUS), added->UnitSymbol());
  frame->CBUSUnits->setCurrentIndex(0);
  EXPECT_EQ(Depth->GetUnitSymbol(FieldUnitSystemUnit, kUS), QStringLiteral("m"));
  frame->CBUSUnits->setCurrentIndex(1);
  EXPECT_EQ(Depth->GetUnitSymbol(FieldUnitSystemUnit, kUS), QStringLiteral("ft"));

  // The same display unit twice is refused with the field's own message.
  frame->SelectView(1);
  frame->CBViewUnit->setEditText(QStringLiteral("ft"));
  EXPECT_EQ(added->UnitSymbol(), QStringLiteral("ft"));
  TTG_ValidInfo info;
  EXPECT_FALSE(frame->ValidateContent(info));
  EXPECT_TRUE(info.ErrorMessage.contains(QStringLiteral("ft"))) << info.ErrorMessage.toStdString();
  frame->DeleteDisplayUnit();
  EXPECT_EQ(Depth->ParameterViews()->Count(), 1);
  TTG_ValidInfo ok;
  EXPECT_TRUE(frame->ValidateContent(ok));

  frame->CBUnit->setEditText(QStringLiteral("cm"));
  EXPECT_EQ(Depth->Field_Unit(), QStringLiteral("cm"));
}

TEST_F(FieldDefUnitsFrame, Picture) {
  auto frame = Frame();
  ASSERT_TRUE(frame);
  frame->AddDisplayUnit();
  frame->show();
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("FRM_FieldDefUnits")).isEmpty());
}
