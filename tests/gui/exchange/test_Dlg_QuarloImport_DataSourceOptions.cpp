// The format options of an import source: the picture, the choice of format with the lists
// enabled only for the table by column, the checks of OK (a grouping field, a parameter field
// and a value field apart from the grouping ones), Cancel restoring the options, and the
// modal run telling whether they changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>

#include "base/Quarlo.Dialogs.h"
#include "exchange/import/ImportClasses.h"
#include "gui/exchange/Dlg_QuarloImport_DataSourceOptions.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {
// Drives the options dialog through its public widgets, on an options object and a four-field
// structure made afresh for each test. TRecordedDialogs stands in for the message boxes: a refused
// check leaves its text in Texts, and TNoDialogs gives the answer. The tests either build the
// dialog and call it directly, or go through ShowDataSourceOptionsDialog with a modal runner that
// plays the user. The dialog writes into the caller's options while it is still open, so the point
// after closing is whether those values stay or are put back.
class TRecordedDialogs : public TNoDialogs {
 public:
  QStringList Texts;
  int MessageDlg(const TMessageDlgRequest& request) override {
    Texts << request.Text;
    return TNoDialogs::MessageDlg(request);
  }
};

class DataSourceOptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterImportClasses();
    LoadAllStringResources();
    SetQuarloDialogs(&Dialogs);
    Options = TGClass_GMesImportDataSource::CreateRoot();
    Structure = TGClass_FieldDefs::CreateRoot();
    // The order fixes the positions used below, in the tree and in both combo boxes: SAMPLE is 0,
    // DATE 1, PARAM 2 and VALUE 3.
    for (const char* n : {"SAMPLE", "DATE", "PARAM", "VALUE"}) Structure->AddTextFieldDef(QString::fromLatin1(n), 20);
  }
  void TearDown() override {
    // The installed dialogs object is a member of the fixture and dies with it, so the global
    // pointer is reset here. The modal runner is global too and would otherwise reach into the
    // next test.
    SetQuarloDialogs(nullptr);
    SetQuarloModalRunner(nullptr);
  }
  void Check(TDlg_QuarloImport_DataSourceOptions& d, std::initializer_list<int> rows) {
    for (int r : rows) d.GroupFields->topLevelItem(r)->setCheckState(0, Qt::Checked);
  }
  TRecordedDialogs Dialogs;
  TQuarloPtr<TGClass_GMesImportDataSource> Options;
  TQuarloPtr<TGClass_FieldDefs> Structure;
};
}  // namespace

TEST_F(DataSourceOptionsDialog, PictureAndTheListsOfTheTableByColumn) {
  Options->SetImportFormat(gmipfo_ldm);
  Options->OptionsLDM()->GroupFields()->AddString(QStringLiteral("sample"));
  Options->OptionsLDM()->SetParameterField(QStringLiteral("PARAM"));
  Options->OptionsLDM()->SetValueField(QStringLiteral("VALUE"));
  TDlg_QuarloImport_DataSourceOptions d(*Options, Structure.get(), gift_xls2007);
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("Dlg_QuarloImport_DataSourceOptions")).isEmpty());
  EXPECT_TRUE(d.RBTableByColumn->isChecked());
  EXPECT_EQ(d.GroupFields->topLevelItem(0)->checkState(0), Qt::Checked);  // letter case ignored
  EXPECT_EQ(d.CBParameterField->currentText(), QStringLiteral("PARAM"));
  EXPECT_FALSE(d.RBOctoware->isEnabled());  // a workbook is no Octoware file
  d.RBTableByRow->click();
  // The click has already changed the caller's options, without OK. That is why cancelling has to
  // bring back a copy.
  EXPECT_EQ(Options->ImportFormat(), gmipfo_sdm);
  EXPECT_FALSE(d.RBTableByColumn->isChecked());
  EXPECT_FALSE(d.GroupFields->isEnabled());
  EXPECT_FALSE(d.CBValueField->isEnabled());
  // The options and the structure are the same as before; the file type alone decides whether
  // RBOctoware can be chosen.
  TDlg_QuarloImport_DataSourceOptions text(*Options, Structure.get(), gift_txt);
  EXPECT_TRUE(text.RBOctoware->isEnabled());
}

TEST_F(DataSourceOptionsDialog, TheChecksOfOKKeepTheDialogOpen) {
  TDlg_QuarloImport_DataSourceOptions d(*Options, Structure.get(), gift_txt);
  d.SetFormat(gmipfo_ldm);
  // No row of the tree is checked yet, and OK refuses with a single message.
  EXPECT_FALSE(d.CheckAndTakeOver());
  ASSERT_EQ(Dialogs.Texts.size(), 1);
  EXPECT_EQ(Dialogs.Texts[0], ResStr(8962));
  // The grouping field chosen as the parameter field too: 8965 with 8966.
  Check(d, {0, 2});
  d.CBParameterField->setCurrentIndex(2);
  d.CBValueField->setCurrentIndex(3);
  EXPECT_FALSE(d.CheckAndTakeOver());
  EXPECT_EQ(Dialogs.Texts.last(), ResStr(8965) + u'\n' + ResStr(8966));
  d.GroupFields->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
  // Position 0 is SAMPLE, which is still checked for grouping. The clash moves from the parameter
  // field to the value field, so the first line changes from 8965 to 8967 while the second line
  // stays 8966.
  d.CBValueField->setCurrentIndex(0);
  EXPECT_FALSE(d.CheckAndTakeOver());
  EXPECT_EQ(Dialogs.Texts.last(), ResStr(8967) + u'\n' + ResStr(8966));
  d.CBValueField->setCurrentIndex(3);
  EXPECT_TRUE(d.CheckAndTakeOver());
  // Three refusals gave three texts; the accepted call added none.
  EXPECT_EQ(Dialogs.Texts.size(), 3);
  EXPECT_EQ(Options->OptionsLDM()->GroupFields()->Text().trimmed(), QStringLiteral("SAMPLE"));
  EXPECT_EQ(Options->OptionsLDM()->ParameterField(), QStringLiteral("PARAM"));
  EXPECT_EQ(Options->OptionsLDM()->ValueField(), QStringLiteral("VALUE"));
}

TEST_F(DataSourceOptionsDialog, CancelRestoresAndTheModalRunTellsAChange) {
  {
    TDlg_QuarloImport_DataSourceOptions d(*Options, Structure.get(), gift_txt);
    d.SetFormat(gmipfo_octoware);
    ClickCancel(d);
  }
  // No test code set this format, so it is the one a new options object starts with.
  EXPECT_EQ(Options->ImportFormat(), gmipfo_sdm);
  // Escape cancels as the button does: the copy comes back and no change is told.
  SetQuarloModalRunner([](QDialog& dialog) {
    auto& d = static_cast<TDlg_QuarloImport_DataSourceOptions&>(dialog);
    d.RBOctoware->click();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent handles the key before it returns, so the result read next is final.
    QApplication::sendEvent(&dialog, &press);
    return dialog.result();
  });
  EXPECT_FALSE(ShowDataSourceOptionsDialog(*Options, Structure.get(), gift_txt));
  EXPECT_EQ(Options->ImportFormat(), gmipfo_sdm);
  SetQuarloModalRunner([](QDialog& dialog) {
    auto& d = static_cast<TDlg_QuarloImport_DataSourceOptions&>(dialog);
    d.RBOctoware->click();
    d.ButtonOK->click();
    return dialog.result();
  });
  EXPECT_TRUE(ShowDataSourceOptionsDialog(*Options, Structure.get(), gift_txt));
  EXPECT_EQ(Options->ImportFormat(), gmipfo_octoware);
  // OK without a change tells none.
  SetQuarloModalRunner([](QDialog& dialog) {
    static_cast<TDlg_QuarloImport_DataSourceOptions&>(dialog).ButtonOK->click();
    return dialog.result();
  });
  // The options still hold gmipfo_octoware from the accepted run. A change is therefore judged
  // against the state at opening, not against the starting format of a new object.
  EXPECT_FALSE(ShowDataSourceOptionsDialog(*Options, Structure.get(), gift_txt));
}
