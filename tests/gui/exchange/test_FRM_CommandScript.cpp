// The frame of a gridding script template: filling writes nothing, edits and the two format
// buttons reach the script, a new script shows the US format, and pictures of the frame and
// its help form.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "exchange/publication/PublicationClasses.h"
#include "gui/exchange/FRM_CommandScript.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_DocumentRecords.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/QuarloImages.h"

namespace {

// Builds a collection with one script and lets the registered frame classes pick the frame for it,
// so each test also covers the registration. The frame is bound to the script and then filled, and
// the tests compare its controls with the script's properties in both directions. Scripts holds
// the root, while Script is a plain pointer used only as long as that root lives.
class CommandScriptFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    RegisterPublicationClasses();
    Scripts = TGClass_CommandScripts::CreateRoot();
    Script = Scripts->AddScript();
    Script->SetDisplayName(QStringLiteral("Contours"));
    Script->SetScript(QStringLiteral("Sub Main()\nEnd Sub"));
    TQuarloFrameClasses classes;
    RegisterCommandScriptFrames(classes);
    TQ3PropertyFrameClass cls = classes.FindClass(Script, nullptr);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
    // Frame.
    ASSERT_NE(cls, nullptr);
    Frame.reset(static_cast<TGFRM_CommandScript*>(cls->Create(nullptr)));
    // The object has to be set first, because SetupEdits fills the controls from it.
    Frame->SetPropertyClassObject(Script, nullptr);
    Frame->SetupEdits();
  }
  void TearDown() override {
    // The frame goes while the script it points to still exists.
    Frame.reset();
    QCoreApplication::sendPostedEvents();
  }
  TQuarloPtr<TGClass_CommandScripts> Scripts;
  TGClass_CommandScript* Script = nullptr;
  std::unique_ptr<TGFRM_CommandScript> Frame;
};

TEST_F(CommandScriptFrame, FillingEditingAndTheFormat) {
  EXPECT_EQ(Frame->Edit_DisplayName->text(), QStringLiteral("Contours"));
  EXPECT_EQ(Frame->LB_Name->text(), QStringLiteral("Name:"));
  EXPECT_EQ(Frame->LB_Script->text(), QStringLiteral("Script:"));
  EXPECT_EQ(Frame->Memo_Script->font().pixelSize(), 13);
  EXPECT_TRUE(Frame->RB_USFormat->isChecked());
  EXPECT_FALSE(Frame->RB_RegionalSettings->isChecked());
  EXPECT_EQ(Script->DisplayName(), QStringLiteral("Contours"));  // filling wrote nothing back
  // Text set by code must reach the script just as typed text does, with no separate save step.
  Frame->Edit_DisplayName->setText(QStringLiteral("Isolines"));
  Frame->Memo_DescriptionText->setPlainText(QStringLiteral("every metre"));
  Frame->Memo_Script->setPlainText(QStringLiteral("Sub Main()\nDim Doc As Object\nEnd Sub"));
  EXPECT_EQ(Script->DisplayName(), QStringLiteral("Isolines"));
  EXPECT_EQ(Script->DescriptionText(), QStringLiteral("every metre"));
  EXPECT_TRUE(Script->Script().contains(QStringLiteral("Dim Doc")));
  // US is checked at the start, so the regional button comes first; that way both clicks change
  // the format.
  Frame->RB_RegionalSettings->click();
  EXPECT_EQ(Script->CSVTempFileFormat(), sctf_LocalSettings);
  Frame->RB_USFormat->click();
  EXPECT_EQ(Script->CSVTempFileFormat(), sctf_US);
  // The last click left US checked, so the regional button can only be checked below if the new
  // value was read from the script.
  Script->SetCSVTempFileFormat(sctf_LocalSettings);
  Frame->SetupEdits();
  EXPECT_TRUE(Frame->RB_RegionalSettings->isChecked());
}

TEST_F(CommandScriptFrame, Pictures) {
  EXPECT_FALSE(SaveTestPicture(*Frame, QStringLiteral("FRM_CommandScript")).isEmpty());
  std::unique_ptr<TGFRM_CommandScript> help(new TGFRM_CommandScript(nullptr));
  help->SetHelpCtrlClassMode(true);
  // This frame never gets an object and the fixture's script is still called Contours, so the text
  // must come from the help mode.
  EXPECT_EQ(help->Edit_DisplayName->text(), QStringLiteral("Isolines"));
  // Five line breaks make six lines; an empty memo would count as one.
  EXPECT_EQ(help->Memo_Script->toPlainText().count(u'\n') + 1, 6);
  EXPECT_FALSE(SaveTestPicture(*help, QStringLiteral("FRM_CommandScript_Help")).isEmpty());
}

}  // namespace
