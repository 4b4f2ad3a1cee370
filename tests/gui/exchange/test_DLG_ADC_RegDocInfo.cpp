// The registration of document descriptions: the available list limited to the depth
// descriptions, a description the database holds refused with 2851 before anything reaches
// the database, and pictures of the dialog and its help form.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTreeWidget>

#include "base/Quarlo.Dialogs.h"
#include "gui/exchange/DLG_ADC_RegDocInfo.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/ProjectClasses.h"
#include "project/TG_Database.h"
#include "support/TestPictures.h"

namespace {

// Keeps message texts instead of showing them and answers OK, so a refusal cannot block the test.
class TRecordingDialogs : public TNoDialogs {
 public:
  QStringList Texts;
  int MessageDlg(const TMessageDlgRequest& ARequest) override {
    // Turns line breaks and runs of blanks into single spaces, so the expected text can be written
    // on one line however the message is wrapped.
    Texts << ARequest.Text.simplified();
    return mrOk;
  }
};

// Sets up two sides: the system definitions, from which the available list is drawn, and a
// database that already holds AD_DEPTH. The database is created but not opened, so code that
// reached for its data would fail.
class RegDocInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    RegisterProjectClasses();
    TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
    for (const char* d : {"AD_DEPTH", "FOTO", "ED_DEPTH", "BOHRUNG", "DOC_DEPT", "GRAPHIC"}) {
      TGClass_ObjectType* t = system->GetObjectTypes()->AddObjectType(QLatin1String(d));
      // Option 7 is what makes an object type appear among the document descriptions. BOHRUNG goes
      // without it and must be absent from the lists.
      t->SetOption(7, QLatin1String(d) != QLatin1String("BOHRUNG"));
    }
    Database = TGClass_Database::CreateRoot();
    // The entry that makes registering AD_DEPTH a second time a duplicate.
    Database->ObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(QStringLiteral("AD_DEPTH"))->SetOption(7, true);
    SetQuarloDialogs(&Dialogs);
  }
  void TearDown() override {
    // Dialogs is a member of the fixture, so the global pointer to it is cleared before the
    // fixture is destroyed.
    SetQuarloDialogs(nullptr);
    Database.reset();
    FreeSystemObjectTypeDefinitions();
  }
  TRecordingDialogs Dialogs;
  TQuarloPtr<TGClass_Database> Database;
};

TEST_F(RegDocInfo, TheListsAndATwiceRegisteredDescription) {
  // An empty filter means no limit: the five types with option 7 come back, in the order they were
  // added.
  EXPECT_EQ(DocumentDescriptions(SystemObjectTypeDefinitions(), QString()),
            (QStringList{"AD_DEPTH", "FOTO", "ED_DEPTH", "DOC_DEPT", "GRAPHIC"}));
  EXPECT_EQ(DocumentDescriptions(SystemObjectTypeDefinitions(), QStringLiteral("AD_DEPTH,ED_DEPTH,DOC_DEPT")),
            (QStringList{"AD_DEPTH", "ED_DEPTH", "DOC_DEPT"}));
  TDlgAddADCReg dialog(Database.get(), QStringLiteral("AD_DEPTH,ED_DEPTH,DOC_DEPT"));
  EXPECT_EQ(dialog.LVAvailable->topLevelItemCount(), 3);
  ASSERT_EQ(dialog.LVRegistered->topLevelItemCount(), 1);
  EXPECT_EQ(dialog.LBAvailable->text(), QStringLiteral("Available document descriptions:"));
  // The database (never opened) would raise at its first statement: the refusal comes first.
  dialog.LVAvailable->setCurrentItem(dialog.LVAvailable->topLevelItem(0));
  dialog.RegisterSelected();
  EXPECT_EQ(Dialogs.Texts, QStringList{QStringLiteral("This document description is already registered")});
  // The refusal added no second entry.
  EXPECT_EQ(Database->ObjectTypeDefinitions()->GetObjectTypes()->Count(), 1);
  // Without a selection nothing happens.
  dialog.LVAvailable->setCurrentItem(nullptr);
  dialog.RegisterSelected();
  // Still the one message from before: an empty selection is passed over silently.
  EXPECT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("DlgAddADCReg")).isEmpty());
  // Changes the contents of the dialog for its help picture, so it comes after the checks on the
  // real lists.
  dialog.ShowHelpSamples();
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("DlgAddADCReg_Help")).isEmpty());
}

}  // namespace
