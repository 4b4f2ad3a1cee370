// The parameter group dialog: a new group's short name of two characters keeps OK off with
// 1899, a sibling's short name with 8612, an empty name always; three new upper-case letters
// or digits with a name enable OK and the group takes the values; Cancel changes nothing,
// also after the translation dialog; an existing group's short name is never checked.
#include "FramesTestSupport.h"
#include "frames/queries/DLG_AddParameterGroup.h"
#include "frames/queries/FRM_ObjectTypeSystem.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.EditControls.h"

using namespace framestest;

namespace {

class ParameterGroupDialog : public FramesTest {
 protected:
  void SetUp() override {
    FramesTest::SetUp();
    Type = NewWaterDataType();
  }
  void TearDown() override {
    SetLocalizeStringsEditor(nullptr);
    FramesTest::TearDown();
  }
  TQuarloPtr<TGClass_MeasurementDataType> Type;
};

TEST_F(ParameterGroupDialog, ANewGroupNeedsAFreeThreeCharacterShortNameAndAName) {
  auto group = TGClass_MeasurementParameterGroup::CreateRuntime(Type->MeasurementParameterGroups());
  TAddParameterGroup dialog;
  dialog.Prepare(group.get(), false);
  EXPECT_TRUE(dialog.tbx_ShortName->isEnabled());
  EXPECT_FALSE(dialog.OKButton->isEnabled());
  struct TCase {
    const char* Name;
    const char* Short;
    bool OK;
    QString Hint;
  };
  const TCase cases[] = {
      {"Gases", "GA", false, ResStrFmt(1899, {ResStr(7097), 3})},
      {"Gases", "ION", true, QString()},
      {"Gases", "IONS", false, ResStrFmt(1899, {ResStr(7097), 3})},
      {"Gases", "G-S", false, ResStr(8709)},
      {"Gases", "GAS", true, QString()},
      {"", "GAS", false, QString()},
  };
  // "FIELD" and "IONS" are siblings; a sibling of three characters is refused with 8612.
  Type->MeasurementParameterGroups()->AddGroup(QStringLiteral("OLD"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + "/" + c.Short);
    dialog.tbx_NameBtn->setText(QLatin1String(c.Name));
    dialog.tbx_ShortName->setText(QLatin1String(c.Short));
    EXPECT_EQ(dialog.OKButton->isEnabled(), c.OK);
    EXPECT_EQ(dialog.tbx_ShortName->Notify()->Hint(), c.Hint);
  }
  dialog.tbx_NameBtn->setText(QStringLiteral("Gases"));
  dialog.tbx_ShortName->setText(QStringLiteral("old"));
  EXPECT_EQ(dialog.tbx_ShortName->text(), QStringLiteral("OLD"));
  EXPECT_FALSE(dialog.OKButton->isEnabled());
  EXPECT_EQ(dialog.tbx_ShortName->Notify()->Hint(), ResStrFmt(8612, {QStringLiteral("OLD")}));
  SaveTestPicture(dialog, QStringLiteral("parameter-group-dialog"));
}

TEST_F(ParameterGroupDialog, OKCopiesTheValuesAndCancelChangesNothing) {
  auto group = TGClass_MeasurementParameterGroup::CreateRuntime(Type->MeasurementParameterGroups());
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TAddParameterGroup&>(ADialog);
    d.tbx_NameBtn->setText(QStringLiteral("Gases"));
    d.tbx_ShortName->setText(QStringLiteral("GAS"));
    d.OKButtonClick();
    return d.result();
  });
  EXPECT_TRUE(ExecuteAddParameterGroupDialog(group.get(), QPoint(10, 10)));
  EXPECT_EQ(group->Descriptor(), QStringLiteral("GAS"));
  EXPECT_EQ(group->DisplayNameCLDefault(), QStringLiteral("Gases"));
  EXPECT_EQ(Type->MeasurementParameterGroups()->GroupCount(), 4);  // the copy was never inserted

  // Cancel after the translation dialog changed the names: the group keeps its own.
  TGClass_MeasurementParameterGroup* ions = Type->MeasurementParameterGroups()->Group(1);
  const QByteArray before = ions->SaveQuarloClassToBytes();
  SetLocalizeStringsEditor([](const QString&, TGClass_LocalizeStrings* AStrings, QPoint) {
    AStrings->SetString(gstr_german, QStringLiteral("Hauptionen"));
    AStrings->SetUIString(QStringLiteral("Ions renamed"));
    return true;
  });
  bool shortNameEnabled = true;
  SetQuarloModalRunner([&](QDialog& ADialog) {
    auto& d = static_cast<TAddParameterGroup&>(ADialog);
    shortNameEnabled = d.tbx_ShortName->isEnabled();
    d.tbx_NameBtnButtonClick();
    EXPECT_EQ(d.tbx_NameBtn->text(), QStringLiteral("Ions renamed"));
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(ExecuteEditParameterGroupDialog(ions, QPoint(10, 10)));
  EXPECT_FALSE(shortNameEnabled);
  EXPECT_EQ(ions->SaveQuarloClassToBytes(), before);
}

TEST_F(ParameterGroupDialog, AnExistingGroupsShortNameIsNotChecked) {
  TGClass_MeasurementParameterGroup* ions = Type->MeasurementParameterGroups()->Group(1);
  ASSERT_EQ(ions->Descriptor(), QStringLiteral("IONS"));
  TAddParameterGroup dialog;
  dialog.Prepare(ions, true);
  EXPECT_FALSE(dialog.tbx_ShortName->isEnabled());
  EXPECT_TRUE(dialog.OKButton->isEnabled());
  dialog.OKButtonClick();
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  // A group in no collection cannot be confirmed.
  auto loose = TGClass_MeasurementParameterGroup::CreateRoot();
  loose->SetDescriptor(QStringLiteral("ABC"));
  TAddParameterGroup looseDialog;
  looseDialog.Prepare(loose.get(), true);
  looseDialog.OKButtonClick();
  EXPECT_NE(looseDialog.result(), int(QDialog::Accepted));
}

}  // namespace
