// The measurement field definition frame on a parameter of a measurement description read
// back from its class stream: filling writes nothing; the type change from text to double
// and to integer with the options it clears and keeps; a lower-case short name is stored in
// upper case; the short-name checks (8616, 7046, 5148) in the validation image and in the
// frame's check; "automatic" for a column width of 0; the dictionary list; without system
// edits the panel is off. Every write posts a change.
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSpinBox>

#include "SystemDataTestSupport.h"
#include "frames/queries/DataTypeFrameCodes.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "frames/queries/FRM_MeasurementFieldDef.h"
#include "graphics/reportmodel/TG_MesValueExtensions.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace framestest;

namespace {

// The dialog service wraps long messages: compared without white space.
QString NoBlanks(QString AText) {
  // Every white space character goes, not just the line breaks, so the place where a message was
  // wrapped cannot matter. Both sides of a comparison have to pass through here, as in
  // TheShortNameChecks.
  AText.remove(QRegularExpression(QStringLiteral("\\s")));
  return AText;
}

// Gives each test a fresh description holding one numeric field, Temp, and one text field, Note.
// Type, Temp and Note are plain pointers into Description and are valid only as long as it lives.
class FieldDefFrame : public SystemDataTest {
 protected:
  void SetUp() override {
    SystemDataTest::SetUp();
    // This description only serves as the source for ReadBack. It ends with SetUp, so the members
    // must point into the copy that was read back and never into this one.
    auto made = TGClass_MeasurementDescription::CreateRoot();
    TGClass_MeasurementParameterGroup* field = AddWaterType(*made)->MeasurementParameterGroups()->Group(0);
    TGClass_FieldDef* note = AddParameter(*field, QStringLiteral("NOTE"), QStringLiteral("Remark"), QString(), "C");
    // These options give the type change something to act on: the dictionary and the two event
    // options are expected to go when the text becomes a double, the required option to stay.
    note->SetField_Dic(QStringLiteral("REMARKS1"));
    note->SetIsEventField_DatTypDesc(true);
    note->SetIsEventField_Param(true);
    note->SetIsRequired(true);
    Description = ReadBack(*made);
    Type = Description->DataTypes()->DataType(0);
    TGClass_MeasurementParameterGroup* group = Type->MeasurementParameterGroups()->Group(0);
    Temp = group->Param(1);
    Note = group->Param(2);
    // Guards the fixed index 2 above. If the parameters of the water type change, SetUp fails here
    // and the test bodies do not run on the wrong field.
    ASSERT_EQ(Note->Field_Name(), QStringLiteral("NOTE"));
  }
  void TearDown() override {
    // The description goes while the base fixture is still set up. From here on Type, Temp and
    // Note must not be used.
    Description.reset();
    SystemDataTest::TearDown();
  }
  TQuarloPtr<TGClass_MeasurementDescription> Description;
  TGClass_MeasurementDataType* Type = nullptr;
  TGClass_FieldDef* Temp = nullptr;
  TGClass_FieldDef* Note = nullptr;
};

TEST_F(FieldDefFrame, FillingWritesNothingAndEveryEditPosts) {
  auto frame = FilledWithoutWrites<TGFRM_MeasurementFieldDef>(*Description, Temp, "TGFRM_MeasurementFieldDef");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->tbx_LongNameBtn->text(), QStringLiteral("Water temperature"));
  EXPECT_EQ(frame->tbx_ShortName->text(), QStringLiteral("WTEMP"));
  EXPECT_EQ(frame->ddl_FieldType->currentText(), Temp->FieldTypeName());
  // The frame is not shown, so isVisible would be false for every child. isHidden tells whether
  // the frame itself hid the control, which is what these tests need.
  EXPECT_FALSE(frame->Ed_Decimals->isHidden());
  EXPECT_TRUE(frame->tbx_FieldLength->isHidden());
  EXPECT_EQ(frame->tbx_ShortName->Notify()->ImageIndex(), 364);
  // The blanks around the value are cut off before it is stored: " 12 " becomes "12".
  frame->tbx_FieldDef->setText(QStringLiteral(" 12 "));
  EXPECT_EQ(Temp->Field_Def(), QStringLiteral("12"));
  frame->cbx_Negative->click();
  EXPECT_TRUE(Temp->MesParamNegativeAllowed());
  frame->OptionNode(5)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(Temp->IsRequired());
  // Three edits give exactly three posts, one each for the default value, the negative box and
  // option 5. An edit that posted twice would make the list too long.
  EXPECT_EQ(Posted(), (QList<qint64>{PCC_SystemDataEdit, PCC_SystemDataEdit, PCC_SystemDataEdit}));
}

TEST_F(FieldDefFrame, TextToDoubleClearsTheDictionaryAndTheEventBits) {
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Note);
  EXPECT_FALSE(frame->tbx_FieldLength->isHidden());
  EXPECT_TRUE(frame->ddl_DicType->isEnabled());
  // Setting the index from code raises the same change signal as a choice in the list, so the
  // frame converts the field at once and everything below sees the result.
  frame->ddl_FieldType->setCurrentIndex(2);  // double
  EXPECT_EQ(Note->FieldType(), quardft_Double);
  EXPECT_TRUE(Note->Field_Dic().isEmpty());
  EXPECT_FALSE(Note->IsEventField_DatTypDesc());
  EXPECT_FALSE(Note->IsEventField_Param());
  EXPECT_TRUE(Note->IsRequired());
  EXPECT_EQ(Note->Field_Len(), 20);
  EXPECT_EQ(Note->Field_Dec(), 4);
  EXPECT_TRUE(frame->tbx_FieldLength->isHidden());
  EXPECT_FALSE(frame->Ed_Decimals->isHidden());
  EXPECT_FALSE(frame->Ed_MaxDigits->isHidden());
  // OptionNode answers null for an option the tree does not hold. The options on offer follow the
  // field type, so after the change 23 is gone while 22 is present.
  EXPECT_EQ(frame->OptionNode(23), nullptr);
  EXPECT_NE(frame->OptionNode(22), nullptr);
}

TEST_F(FieldDefFrame, ToIntegerKeepsBit25AndClearsTwoAndTwentyTwo) {
  // All three options are set before the frame is made. Without that, the checks for the cleared
  // ones would pass although nothing had been cleared.
  Temp->SetIsMesParamOffset(true);
  Temp->SetEditExponent(true);
  Temp->SetIsEventField_RecordID(true);
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Temp);
  frame->ddl_FieldType->setCurrentIndex(1);  // integer
  EXPECT_EQ(Temp->FieldType(), quardft_Int);
  EXPECT_TRUE(Temp->IsEventField_RecordID());
  EXPECT_FALSE(Temp->IsMesParamOffset());
  EXPECT_FALSE(Temp->EditExponent());
  // The tree has to agree with the field: the option that was kept must also show as checked after
  // the type change.
  EXPECT_EQ(frame->OptionNode(25)->checkState(0), Qt::Checked);
}

TEST_F(FieldDefFrame, TheShortNameChecks) {
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Temp);
  // The upper case goes back into the edit as well as into the field, so both read "TMP" after
  // typing "tmp".
  frame->tbx_ShortName->setText(QStringLiteral("tmp"));
  EXPECT_EQ(frame->tbx_ShortName->text(), QStringLiteral("TMP"));
  EXPECT_EQ(Temp->Field_Name(), QStringLiteral("TMP"));
  struct TCase {
    const char* Name;
    int Image;
    QString Hint;
  };
  // A leading digit and an inner blank break the naming rule, and the hint repeats the name. PH is
  // already taken within the data type, so its hint names that type instead. SMPDATE has a picture
  // of its own, and TEMP2 is accepted with an empty hint.
  const TCase cases[] = {
      {"1TEMP", 93, ResStrFmt(8616, {QStringLiteral("1TEMP")})},
      {"TE MP", 93, ResStrFmt(8616, {QStringLiteral("TE MP")})},
      {"PH", 93, ResStrFmt(7046, {QStringLiteral("Water quality")})},
      {"SMPDATE", 420, ResStrFmt(5148, {QStringLiteral("SMPDATE")})},
      {"TEMP2", 364, QString()},
  };
  // One frame runs through all the cases, so the last one also shows that a good name removes the
  // picture and hint left by the name before it.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    frame->tbx_ShortName->setText(QLatin1String(c.Name));
    EXPECT_EQ(frame->tbx_ShortName->Notify()->ImageIndex(), c.Image);
    EXPECT_EQ(frame->tbx_ShortName->Notify()->Hint(), c.Hint);
  }
  // The frame's check names the same faults.
  frame->tbx_ShortName->setText(QStringLiteral("PH"));
  Dialogs.Texts.clear();
  EXPECT_FALSE(frame->CheckFrameValid(true));
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(NoBlanks(Dialogs.Texts[0]), NoBlanks(ResStrFmt(7046, {QStringLiteral("Water quality")})));
  // WTEMP is the name the field was read with. That it passes shows that a field does not count as
  // a duplicate of itself.
  frame->tbx_ShortName->setText(QStringLiteral("WTEMP"));
  EXPECT_TRUE(frame->CheckFrameValid(true));
}

TEST_F(FieldDefFrame, AColumnWidthOfZeroShowsAutomatic) {
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Note);
  // A width other than 0 comes first, because a spin box signals only a changed value: setting 0
  // on a box already at 0 would not reach the frame.
  frame->tbx_ColWidth->setValue(12);
  EXPECT_EQ(Note->DefaultTextColWidth(), 12);
  EXPECT_TRUE(frame->lbl_ColWidthAuto->isHidden());
  frame->tbx_ColWidth->setValue(0);
  EXPECT_FALSE(frame->lbl_ColWidthAuto->isHidden());
  EXPECT_EQ(frame->lbl_ColWidthAuto->text(), QStringLiteral("automatic"));
}

TEST_F(FieldDefFrame, WithoutSystemEditsThePanelIsOff) {
  SetSystemEdit(false);
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Temp);
  EXPECT_FALSE(frame->FramePanel->isEnabled());
  // Text set from code reaches the edit and raises its signal even when the panel is disabled. The
  // empty default below therefore shows that the write itself is held back, not just the input.
  frame->tbx_FieldDef->setText(QStringLiteral("5"));
  EXPECT_TRUE(Temp->Field_Def().isEmpty());
  EXPECT_TRUE(Posted().isEmpty());
}

// The dictionary list: the first item empties the dictionary and disables its input; a
// cancelled creation dialog changes nothing; the method button does nothing without a
// catalogue.
TEST_F(FieldDefFrame, DictionaryAndMethodButtons) {
  // The registration root is global and must hold REMARKS1 before the frame fills its list,
  // otherwise the line "Remarks [REMARKS1]" could not be found. The test frees the root at its
  // end.
  if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
  DictionaryRegistrationRoot()->AddRegistrationItem(QStringLiteral("REMARKS1"), QStringLiteral("Remarks"), QString(), 0, 1);
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Note);
  EXPECT_EQ(frame->ddl_Dictionaries->currentText(), QStringLiteral("Remarks [REMARKS1]"));
  EXPECT_TRUE(frame->ddl_DicType->isEnabled());
  // The runner stands in for the modal loop, so no dialog waits for a user. Rejected is the answer
  // of a cancelled dialog.
  SetQuarloModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  frame->Btn_DicAddClick();
  EXPECT_EQ(Note->Field_Dic(), QStringLiteral("REMARKS1"));
  // Two items are the empty first one and REMARKS1, so the cancelled dialog has added no third.
  EXPECT_EQ(frame->ddl_Dictionaries->count(), 2);
  EXPECT_TRUE(Posted().isEmpty());
  frame->ddl_Dictionaries->setCurrentIndex(0);
  EXPECT_TRUE(Note->Field_Dic().isEmpty());
  EXPECT_FALSE(frame->ddl_DicType->isEnabled());
  EXPECT_EQ(Posted(), QList<qint64>{PCC_SystemDataEdit});
  // The method button is tested for the case without a catalogue, so this must hold first. The
  // runner below only notes whether a dialog was asked for.
  ASSERT_EQ(MesValueExtensionsInstance(), nullptr);
  bool opened = false;
  SetQuarloModalRunner([&](QDialog&) {
    opened = true;
    return int(QDialog::Rejected);
  });
  frame->tbx_FieldMetButtonClick();
  EXPECT_FALSE(opened);
  FreeDictionaryRegistrationRoot();
}

// The four group boxes carry their pictures on the caption, in the room the six blanks leave.
TEST_F(FieldDefFrame, TheGroupBoxesCarryTheirPictures) {
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Temp);
  const std::tuple<QGroupBox*, TQuarloImage*, int> boxes[] = {{frame->grp_Database, frame->img_Database, 25},
                                                             {frame->grp_Unit, frame->img_Unit, 205},
                                                             {frame->grp_Special, frame->img_Special, 341},
                                                             {frame->grp_Labor, frame->img_Labor, 205}};
  for (const auto& [box, image, index] : boxes) {
    SCOPED_TRACE(box->objectName().toStdString());
    ASSERT_NE(image, nullptr);
    // With the box as parent, the picture's x and y count from the corner of the box, which the
    // two position checks below rely on.
    EXPECT_EQ(image->parentWidget(), box);
    EXPECT_EQ(image->ImageIndex(), index);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_TRUE(box->title().startsWith(QStringLiteral("      ")));
    EXPECT_LT(image->y() + image->height(), box->fontMetrics().height() + 4) << "on the caption line";
    // The right edge may reach the width of the six blanks plus 8 pixels on either side. If the
    // blanks measure 24 pixels, it must stay below 8 + 24 + 8 = 40, or the picture would run into
    // the caption text.
    EXPECT_LT(image->x() + image->width(), 8 + box->fontMetrics().horizontalAdvance(QStringLiteral("      ")) + 8);
  }
}

// A stored unit the display units cannot be converted from: the unit edit's hint names
// "Database unit" and each display unit's symbol (typing such a unit deletes the display
// units, after which the hint has none to name).
TEST_F(FieldDefFrame, TheUnitHintNamesTheDisplayUnits) {
  // Each symbol gets a units group of its own, so "m" shares a group with neither "kg" nor "g".
  // The assertion on IsConvertable below confirms that no conversion exists.
  auto units = TGClass_GUnitSystem::CreateRoot();
  for (const char* symbol : {"m", "kg", "g"}) {
    TGClass_GUnitSystem_UnitsGroup* group = units->UnitGroups()->AddGroup();
    group->NameLocalizeStrings()->SetString(gstr_german, QLatin1String(symbol));
    TGClass_GUnitSystem_Unit* unit = group->Units()->AddUnit();
    unit->SymbolLocalizeStrings()->SetString(gstr_german, QLatin1String(symbol));
  }
  ASSERT_TRUE(units->BuildUnitDictionary());
  // The global unit system takes over ownership, so units is empty from here on. The dictionary
  // has to be built before this.
  SetGlobalUnitSystem(std::move(units));
  Temp->ParameterViews()->AddView(QStringLiteral("kg"));
  Temp->ParameterViews()->AddView(QStringLiteral("g"));
  Temp->SetField_Unit(QStringLiteral("m"));
  ASSERT_FALSE(Temp->ParameterViews()->IsConvertable(QStringLiteral("m")));
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Temp);
  EXPECT_EQ(frame->tbx_Unit->Notify()->ImageIndex(), 420);
  // The hint lists the text of 8628 first and then the symbols in the order in which the views
  // were added, giving ", kg, g" at its end.
  EXPECT_EQ(frame->tbx_Unit->Notify()->Hint(), ResStrFmt(8379, {ResStr(8628) + QStringLiteral(", kg, g")}));
  SetGlobalUnitSystem(nullptr);
}

TEST_F(FieldDefFrame, Pictures) {
  auto frame = FrameFor<TGFRM_MeasurementFieldDef>(Temp);
  EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("measurement-field-frame")).isEmpty());
  auto text = FrameFor<TGFRM_MeasurementFieldDef>(Note);
  EXPECT_FALSE(SaveTestPicture(*text, QStringLiteral("measurement-field-frame-text")).isEmpty());
  // Help mode shows a sample state in place of the field's own: Note is a text field, yet the
  // decimals appear and the length is hidden. The field must stay untouched, which the dictionary
  // check shows.
  text->SetHelpCtrlClassMode(true);
  EXPECT_TRUE(text->tbx_FieldLength->isHidden());
  EXPECT_FALSE(text->Ed_Decimals->isHidden());
  EXPECT_EQ(Note->Field_Dic(), QStringLiteral("REMARKS1"));
  EXPECT_FALSE(SaveTestPicture(*text, QStringLiteral("measurement-field-frame-help")).isEmpty());
}

}  // namespace
