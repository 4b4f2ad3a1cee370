// The coordinate-system dialog: the stored wish not to see it, the code kept on Cancel, an
// unknown start code, the case-insensitive search inside names, the Down key, user systems
// with a damaged file skipped and named, a fresh store starting at 31467. Pictures of the
// quick and the detailed search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QKeyEvent>

#include "MethodsTestSupport.h"
#include "base/EXT_INIT.h"
#include "methods/DLG_SelectEPSGCode.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestPictures.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {

// Sends a key press and its release straight to the widget; sendEvent returns only after handling,
// so both events can live on the stack. An edit inserts AText, not AKey, so a key sent without
// text, such as Down, types nothing.
void Key(QWidget* AWidget, int AKey, const QString& AText = QString()) {
  QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier, AText);
  QApplication::sendEvent(AWidget, &press);
  QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier, AText);
  QApplication::sendEvent(AWidget, &release);
}

// Typed as a user types: the edit reports a user edit per key.
void Type(QWidget* AWidget, const QString& AText) {
  // Qt's key codes for Latin letters equal their upper-case characters: 'g' is sent as key 0x47
  // (Qt::Key_G) while its text stays "g", so the case typed is kept.
  for (QChar c : AText) Key(AWidget, c.toUpper().unicode(), QString(c));
}

// Each test starts with an empty registry in memory and an empty folder for user systems. The
// modal dialog is replaced by a callback, so SelectEPSGCode runs through without waiting for a
// user.
class SelectEPSGCodeDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    auto store = std::make_unique<TMemRegistryStore>();
    SetUserRegistry(std::move(store));
    SetCoordinatePRJFolderProvider([this] { return FFolder.path(); });
  }
  // The runner and the folder provider hold this fixture, and the runner's callback also refers to
  // locals of the test, so neither may outlive the test. Clearing the cache keeps systems read
  // from this folder out of the next test.
  void TearDown() override {
    SetQuarloModalRunner({});
    SetCoordinatePRJFolderProvider(nullptr);
    ClearCoordinateCache();
  }
  // The tests pass -1 as default, which differs from every value they expect, so a setting that
  // was not written shows up as a failure.
  static qint32 Stored(const char* AName, qint32 ADefault) {
    return RegReadInteger(EPSGDialogSettingsKey, QString(), QLatin1String(AName), ADefault);
  }
  // Runs the dialog with ADrive, which answers the modal result; counts the shows.
  void Drive(std::function<int(TDlgSelectEPSGCode&)> ADrive) {
    // A later Drive replaces the earlier callback, but FShown goes on counting through the whole
    // test. A dialog of another class counts too and is rejected.
    SetQuarloModalRunner([this, ADrive](QDialog& ADialog) {
      ++FShown;
      auto* dlg = qobject_cast<TDlgSelectEPSGCode*>(&ADialog);
      return dlg ? ADrive(*dlg) : int(QDialog::Rejected);
    });
  }
  static QString Selected(TDlgSelectEPSGCode& ADlg) {
    // Asks for the selection, not the current item, as Qt lets a list have a current item that is
    // not selected. An empty result means that nothing is selected.
    const QList<QListWidgetItem*> s = ADlg.ListView_AllSystems->selectedItems();
    return s.isEmpty() ? QString() : s.first()->text();
  }
  // Searches for the name and chooses the entry that matches it exactly, since the search also
  // lists longer names containing it. Returns 0 when chosen, -1 when the name is not listed.
  // setText does not count as a user edit in Qt, so the change handler is called by hand.
  static int Select(TDlgSelectEPSGCode& ADlg, const QString& AName) {
    ADlg.Edit_Search->setText(AName);
    ADlg.Edit_SearchChange();
    const QList<QListWidgetItem*> items = ADlg.ListView_AllSystems->findItems(AName, Qt::MatchExactly);
    if (items.isEmpty()) return -1;
    ADlg.ListView_AllSystems->setCurrentItem(items.first());
    return 0;
  }
  QTemporaryDir FFolder;
  TRecordingDialogs FDialogs;
  int FShown = 0;
};

TEST_F(SelectEPSGCodeDialog, AFreshStoreStartsAt31467AndDontShowAgainSkipsOnlyUnforcedCalls) {
  QString shownName;
  bool boxVisible = false;
  Drive([&](TDlgSelectEPSGCode& ADlg) {
    shownName = Selected(ADlg);
    // isHidden reports the box's own state; isVisible would be false for any child of a dialog
    // that is not on screen.
    boxVisible = !ADlg.Check_DoNotShowAgain->isHidden();
    ADlg.Check_DoNotShowAgain->setChecked(true);
    PressOK(ADlg, ADlg.ButtonOK);
    // The callback's value stands for the modal result, so it has to be read after OK was pressed.
    return ADlg.result();
  });
  qint32 code = -5;
  ASSERT_TRUE(SelectEPSGCode(10135, false, code));
  EXPECT_EQ(FShown, 1);
  EXPECT_EQ(code, 31467);
  EXPECT_EQ(shownName, CoordinateSystemName(31467));
  EXPECT_TRUE(boxVisible);
  EXPECT_EQ(Stored("ShowCSDialog", -1), 0);
  EXPECT_EQ(Stored("EPSGCode", -1), 31467);
  EXPECT_EQ(Stored("EasyMode", -1), 1);
  // Later unforced calls answer the last code without a dialog.
  RegWriteInteger(EPSGDialogSettingsKey, QString(), QStringLiteral("EPSGCode"), 25832);
  // Reset so that 25832 can only come from the stored setting and not from the call before.
  code = 0;
  EXPECT_TRUE(SelectEPSGCode(10135, false, code));
  EXPECT_EQ(FShown, 1);
  EXPECT_EQ(code, 25832);
  // A forced call still shows it, without the box, and keeps the wish.
  Drive([&](TDlgSelectEPSGCode& ADlg) {
    shownName = Selected(ADlg);
    boxVisible = !ADlg.Check_DoNotShowAgain->isHidden();
    PressOK(ADlg, ADlg.ButtonOK);
    return ADlg.result();
  });
  EXPECT_TRUE(SelectEPSGCode(10135, true, code));
  EXPECT_EQ(FShown, 2);
  EXPECT_EQ(code, 25832);
  EXPECT_EQ(shownName, CoordinateSystemName(25832));
  EXPECT_FALSE(boxVisible);
  EXPECT_EQ(Stored("ShowCSDialog", -1), 0);
}

TEST_F(SelectEPSGCodeDialog, CancelStoresTheValuesWithTheStartCode) {
  RegWriteInteger(EPSGDialogSettingsKey, QString(), QStringLiteral("EPSGCode"), 25832);
  Drive([&](TDlgSelectEPSGCode& ADlg) {
    // Both the choice (4326) and the mode are changed before the rejection, which shows that they
    // are treated differently: the mode is stored, the code stays at 25832.
    EXPECT_EQ(Select(ADlg, CoordinateSystemName(4326)), 0);
    ADlg.RBtn_DetailMode->click();
    return int(QDialog::Rejected);
  });
  qint32 code = 77;
  EXPECT_FALSE(SelectEPSGCode(10135, false, code));
  EXPECT_EQ(code, 77) << "the code is left alone";
  EXPECT_EQ(Stored("EPSGCode", -1), 25832);
  EXPECT_EQ(Stored("EasyMode", -1), 0) << "the mode is stored on Cancel too";
  EXPECT_EQ(Stored("ShowCSDialog", -1), 1);
  // The next dialog starts in the detailed search with the projected system chosen.
  bool projected = false;
  Drive([&](TDlgSelectEPSGCode& ADlg) {
    // Only the combo box of the chosen kind is enabled, so the projected one must be on and the
    // geographic one off.
    projected = ADlg.RBtn_ProjCS->isChecked() && ADlg.Cbx_ProjCS->currentText() == CoordinateSystemName(25832) &&
                ADlg.Cbx_ProjCS->isEnabled() && !ADlg.Cbx_GeoCS->isEnabled() && ADlg.Panel_EasyMode->isHidden();
    PressOK(ADlg, ADlg.ButtonOK);
    return ADlg.result();
  });
  EXPECT_TRUE(SelectEPSGCode(10135, false, code));
  EXPECT_TRUE(projected);
  EXPECT_EQ(code, 25832);
}

TEST_F(SelectEPSGCodeDialog, AnUnknownStartCodeSelectsNoSystemAndOKGivesZero) {
  RegWriteInteger(EPSGDialogSettingsKey, QString(), QStringLiteral("EPSGCode"), 999999);
  RegWriteBool(EPSGDialogSettingsKey, QString(), QStringLiteral("EasyMode"), false);
  bool unknown = false, okEnabled = false;
  Drive([&](TDlgSelectEPSGCode& ADlg) {
    unknown = ADlg.RBtn_UnknownCS->isChecked() && !ADlg.Cbx_GeoCS->isEnabled() && !ADlg.Cbx_ProjCS->isEnabled();
    okEnabled = ADlg.ButtonOK->isEnabled();
    PressOK(ADlg, ADlg.ButtonOK);
    return ADlg.result();
  });
  qint32 code = -5;
  ASSERT_TRUE(SelectEPSGCode(10135, true, code));
  EXPECT_TRUE(unknown);
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Stored("EPSGCode", -1), 0);
  // In the quick search nothing is selected, so OK waits for a choice.
  TDlgSelectEPSGCode dlg;
  // The dialog is not run here, so FormShow is called by hand, after the start code is set. The
  // code that left OK enabled in the detailed search leaves it disabled in this one.
  dlg.SetEPSGCode(999999);
  dlg.FormShow();
  EXPECT_FALSE(dlg.ButtonOK->isEnabled());
  EXPECT_TRUE(Selected(dlg).isEmpty());
}

TEST_F(SelectEPSGCodeDialog, TheSearchFindsNamesContainingTheTextWithoutRegardToCase) {
  TDlgSelectEPSGCode dlg;
  dlg.SetEPSGCode(31467);
  dlg.FormShow();
  const QStringList all = dlg.ListedNames();
  ASSERT_EQ(all.size(), dlg.AllSystemsCount());
  // Samples neighbours instead of comparing the whole list: entries 0 and 1, then 53 and 54, then
  // 106 and 107, and so on.
  for (qsizetype i = 1; i < all.size(); i += 53) EXPECT_LE(all[i - 1].compare(all[i], Qt::CaseInsensitive), 0) << i;
  qsizetype expected = 0;
  // Counts the matches in the unfiltered list, independently of the dialog's search; each bool
  // adds 0 or 1.
  for (const QString& n : all) expected += n.toUpper().contains(QStringLiteral("GAUSS"));
  // Guards against an empty comparison: with no such names, a search that finds nothing would pass
  // as well.
  ASSERT_GT(expected, 10);
  Type(dlg.Edit_Search, QStringLiteral("gauss"));
  const QStringList found = dlg.ListedNames();
  EXPECT_EQ(found.size(), expected);
  for (const QString& n : found) EXPECT_TRUE(n.toUpper().contains(QStringLiteral("GAUSS"))) << n.toStdString();
  EXPECT_FALSE(dlg.ButtonOK->isEnabled()) << "the rebuilt list has no selection";
  dlg.ListView_AllSystems->setCurrentRow(0);
  EXPECT_TRUE(dlg.ButtonOK->isEnabled());
  PressOK(dlg, dlg.ButtonOK);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(CoordinateSystemName(dlg.EPSGCode()), found.first());
  // An empty text lists everything again.
  dlg.Edit_Search->clear();
  // clear() is no user edit either, so the handler has to be called for the list to be rebuilt.
  dlg.Edit_SearchChange();
  EXPECT_EQ(dlg.ListedNames().size(), all.size());
}

TEST_F(SelectEPSGCodeDialog, TheDownKeyInTheSearchMovesToTheList) {
  TDlgSelectEPSGCode dlg;
  dlg.SetEPSGCode(31467);
  dlg.FormShow();
  dlg.show();
  // A widget gets the keyboard focus only in an active window, and activation arrives through the
  // event loop. The check of the edit's focus below keeps a failed activation from looking like a
  // fault of the Down key.
  dlg.activateWindow();
  QApplication::processEvents();
  dlg.Edit_Search->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(dlg.Edit_Search->hasFocus());
  Key(dlg.Edit_Search, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_TRUE(dlg.ListView_AllSystems->hasFocus());
  EXPECT_EQ(dlg.Edit_Search->text(), QString());
}

TEST_F(SelectEPSGCodeDialog, UserSystemsComeFromPRJFilesAndADamagedOneIsNamed) {
  // The file is closed when the lambda returns, so its bytes are on disk before the dialog reads
  // the folder. A failed ASSERT_TRUE leaves only the lambda, not the test.
  auto write = [&](const char* AName, const QByteArray& ABytes) {
    QFile f(FFolder.filePath(QLatin1String(AName)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  };
  // The code in the closing AUTHORITY entry, 990101, is the one stored below as start code, so the
  // dialog must open on this system.
  write("site.prj",
        "PROJCS[\"Site grid\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
        "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
        "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",9],PARAMETER[\"scale_factor\",1],"
        "PARAMETER[\"false_easting\",500],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1],"
        "AUTHORITY[\"EPSG\",\"990101\"]]");
  // The text breaks off inside GEOGCS and goes on with 64 zero bytes. They are appended as a
  // QByteArray because a plain C string would end at the first zero.
  write("broken.prj", QByteArray("PROJCS[\"Broken\",GEOGCS[") + QByteArray(64, '\0'));
  // Drops any systems read before the two files existed.
  ClearCoordinateCache();
  RegWriteInteger(EPSGDialogSettingsKey, QString(), QStringLiteral("EPSGCode"), 990101);
  RegWriteBool(EPSGDialogSettingsKey, QString(), QStringLiteral("EasyMode"), false);
  QStringList users;
  bool userKind = false;
  Drive([&](TDlgSelectEPSGCode& ADlg) {
    for (int i = 0; i < ADlg.Cbx_UserCS->count(); ++i) users << ADlg.Cbx_UserCS->itemText(i);
    userKind = ADlg.RBtn_UserCS->isChecked() && ADlg.Cbx_UserCS->isEnabled();
    PressOK(ADlg, ADlg.ButtonOK);
    return ADlg.result();
  });
  qint32 code = 0;
  ASSERT_TRUE(SelectEPSGCode(10135, true, code));
  EXPECT_EQ(users, QStringList{"Site grid"});
  EXPECT_TRUE(userKind);
  EXPECT_EQ(code, 990101);
  // One warning for the damaged file, while the intact one is still listed and chosen.
  ASSERT_EQ(FDialogs.Asked.size(), 1);
  EXPECT_TRUE(FDialogs.Asked[0].Text.contains(QStringLiteral("broken.prj"))) << FDialogs.Asked[0].Text.toStdString();
  EXPECT_EQ(FDialogs.Asked[0].DlgType, mtWarning);
}

TEST_F(SelectEPSGCodeDialog, PicturesOfTheQuickAndTheDetailedSearch) {
  TDlgSelectEPSGCode dlg;
  dlg.SetHelpCtrlClassMode(true);
  dlg.Edit_Search->setText(QStringLiteral("gauss"));
  dlg.Edit_SearchChange();
  const QList<QListWidgetItem*> items = dlg.ListView_AllSystems->findItems(CoordinateSystemName(31467), Qt::MatchExactly);
  ASSERT_FALSE(items.isEmpty());
  dlg.ListView_AllSystems->setCurrentItem(items.first());
  dlg.resize(520, 460);
  // Comes after the resize, which changes how many rows fit and so where the centre lies.
  dlg.ListView_AllSystems->scrollToItem(items.first(), QAbstractItemView::PositionAtCenter);
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("methods_select_epsg_code")).isEmpty());
  dlg.RBtn_DetailMode->click();
  EXPECT_TRUE(dlg.Panel_EasyMode->isHidden());
  EXPECT_FALSE(SaveTestPicture(dlg, QStringLiteral("methods_select_epsg_code_detailed")).isEmpty());
}

}  // namespace
