// The unit choice: the visible groups or one group, the search by name or symbol in any
// letter case with every group kept, OK on a unit or a group, double click and Cancel, and
// SelectUnitSymbol through the modal run; the keyboard and the picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTreeWidget>

#include <QTemporaryDir>

#include "KeyboardWalk.h"
#include "base/FakeDialogs.h"
#include "config/LocalHttpPeer.h"
#include "support/UserClick.h"
#include "MesEditTestTypes.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/UnitTestSystem.h"
#include "gui/exchange/DLG_SelectUnit.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

namespace {

// Gives each test a fresh global unit system, which the dialog fills its tree from. The tree has
// groups at the top and units below them, with the name in column 0 and the symbol in column 1.
class SelectUnitDialog : public ::testing::Test {
 protected:
  void SetUp() override { SetGlobalUnitSystem(MakeTestUnitSystem()); }
  void TearDown() override { SetGlobalUnitSystem(nullptr); }
  // Returns the first unit with exactly this symbol, hidden or not, and null if there is none.
  static QTreeWidgetItem* FindUnit(QTreeWidget* ATree, const QString& ASymbol) {
    for (int g = 0; g < ATree->topLevelItemCount(); ++g)
      for (int u = 0; u < ATree->topLevelItem(g)->childCount(); ++u)
        if (ATree->topLevelItem(g)->child(u)->text(1) == ASymbol) return ATree->topLevelItem(g)->child(u);
    return nullptr;
  }
  // Reads the hidden flag of the item itself, so it also works on a dialog that has not been
  // shown.
  static QStringList VisibleSymbols(QTreeWidget* ATree) {
    QStringList out;
    for (int g = 0; g < ATree->topLevelItemCount(); ++g)
      for (int u = 0; u < ATree->topLevelItem(g)->childCount(); ++u)
        if (!ATree->topLevelItem(g)->child(u)->isHidden()) out << ATree->topLevelItem(g)->child(u)->text(1);
    return out;
  }
  // As a member it is built before SetUp and destroyed after TearDown, so the string resources and
  // the recording dialogs are in place throughout.
  TMesEditTestEnvironment Env;
};

TEST_F(SelectUnitDialog, GroupsUnitsAndTheSearch) {
  TDlgSelectUnit d;
  d.FillUnitTree();
  EXPECT_EQ(d.TLUnits->topLevelItemCount(), 6);
  ASSERT_NE(FindUnit(d.TLUnits, QStringLiteral("km")), nullptr);
  EXPECT_EQ(FindUnit(d.TLUnits, QStringLiteral("km"))->text(0), QStringLiteral("Kilometer"));
  // The last text also shows that blanks around the search text are ignored.
  for (const char* text : {"kilo", "KILO", "  Kilo "}) {
    d.EDSearch->setText(QString::fromLatin1(text));
    EXPECT_EQ(VisibleSymbols(d.TLUnits), QStringList{QStringLiteral("km")}) << text;
    // Groups stay visible even when the search hides all of their units.
    for (int g = 0; g < d.TLUnits->topLevelItemCount(); ++g) EXPECT_FALSE(d.TLUnits->topLevelItem(g)->isHidden());
  }
  d.EDSearch->setText(QStringLiteral("BAR"));  // by symbol: bar and mbar
  EXPECT_EQ(VisibleSymbols(d.TLUnits), (QStringList{"bar", "mbar"}));
  d.EDSearch->clear();
  // Clearing the search brings back every unit of the test system.
  EXPECT_EQ(VisibleSymbols(d.TLUnits).size(), 22);
  // One group, its name compared ignoring letter case.
  TDlgSelectUnit one;
  // Must be set before the tree is filled, because the fill is what applies it.
  one.TheUnitGroup = QStringLiteral("masse");
  one.FillUnitTree();
  ASSERT_EQ(one.TLUnits->topLevelItemCount(), 1);
  QStringList masses = VisibleSymbols(one.TLUnits);
  // Sorted so that the comparison does not depend on the order in the tree.
  masses.sort();
  EXPECT_EQ(masses, (QStringList{"g", "kg", "t"}));
}

TEST_F(SelectUnitDialog, TheChoiceAndItsResult) {
  // Drive acts on the shown dialog, and Expected is the symbol SelectUnitSymbol must return. It is
  // empty when the dialog is cancelled or a group is chosen.
  struct TCase {
    const char* Name;
    std::function<void(TDlgSelectUnit&)> Drive;
    const char* Expected;
  };
  auto select = [](TDlgSelectUnit& d, const char* ASymbol) { d.TLUnits->setCurrentItem(FindUnit(d.TLUnits, QString::fromLatin1(ASymbol))); };
  for (const TCase& c : {TCase{"ok on a unit", [&](TDlgSelectUnit& d) { select(d, "cm"); d.ButtonOK->click(); }, "cm"},
                         TCase{"enter on a unit", [&](TDlgSelectUnit& d) { select(d, "h"); PressKey(d, Qt::Key_Return); }, "h"},
                         TCase{"cancel", [&](TDlgSelectUnit& d) { select(d, "cm"); d.ButtonCancel->click(); }, ""},
                         TCase{"escape", [&](TDlgSelectUnit& d) { select(d, "cm"); PressKey(d, Qt::Key_Escape); }, ""},
                         TCase{"ok on a group", [](TDlgSelectUnit& d) {
                                 // A group has no symbol, so OK on it yields an empty string.
                                 d.TLUnits->setCurrentItem(d.TLUnits->topLevelItem(0));
                                 d.ButtonOK->click();
                               }, ""},
                         TCase{"double click", [](TDlgSelectUnit& d) {
                                 d.ItemDoubleClicked(d.TLUnits->topLevelItem(0));  // a group: nothing
                                 EXPECT_TRUE(d.isVisible());
                                 // The same dialog is still open after the double click on the
                                 // group, and this one on a unit closes it with "kPa".
                                 d.ItemDoubleClicked(FindUnit(d.TLUnits, QStringLiteral("kPa")));
                               }, "kPa"}}) {
    // Installed anew for each case, since it refers to the loop variable c. Env removes the last
    // one when the fixture is destroyed.
    SetQuarloModalRunner([&](QDialog& ADialog) {
      ADialog.show();
      c.Drive(static_cast<TDlgSelectUnit&>(ADialog));
      // Closes a dialog the case may have left open, as a real modal run would not return with it
      // showing.
      ADialog.hide();
      return ADialog.result();
    });
    EXPECT_EQ(SelectUnitSymbol(QString()), QString::fromUtf8(c.Expected)) << c.Name;
  }
}

TEST_F(SelectUnitDialog, KeyboardAndPicture) {
  TDlgSelectUnit d;
  // The Tab helpers count only visible widgets, so without this the chain would be empty.
  d.show();
  d.EDSearch->setText(QStringLiteral("m"));
  ExpectEveryControlReachable(d);
  ExpectTabOrder(d, {d.EDSearch, d.TLUnits, d.ButtonUpdate, d.ButtonOK, d.ButtonCancel});
  // "mm" matches the search for "m", so the selected row is visible in the picture.
  d.TLUnits->setCurrentItem(FindUnit(d.TLUnits, QStringLiteral("mm")));
  EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DlgSelectUnit")).isEmpty());
}

// "Update" fetches the published unit file from the update server (a local stand-in): a
// newer edition is taken over, saved and shown in the tree, with its message; a failed
// download says so, naming the address; in English and German, with a picture of each.
TEST_F(SelectUnitDialog, UpdateFetchesTheUnitFileAndAFailedDownloadSaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SetUnitFileConfigFolder(dir.path());
  // Folder and server are global settings. The guard restores them even when an ASSERT leaves the
  // test early. It is declared after dir and before peer, so the peer stops first and the folder
  // is removed last.
  const auto reset = qScopeGuard([] {
    SetUnitFileServer(QStringLiteral("https://update.quarlo-system.de"));
    SetUnitFileConfigFolder(QString());
  });
  // The peer reads status and body by reference at each request, so assigning to them changes its
  // next reply. They are declared before it in order to outlive it.
  int status = 200;
  QByteArray body;
  TLocalHttpPeer peer([&](const TPeerRequest&) { return HttpReply(status, body); });
  SetUnitFileServer(peer.Url(QString()));
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    UserLanguage = language;
    // The first language leaves version 5 behind, and the second has to start from the older
    // edition again for its update to count as newer.
    SetGlobalUnitSystem(MakeTestUnitSystem());
    GlobalUnitSystem()->SetVersion(3);
    // The published edition: version 5 with one more group.
    auto published = MakeTestUnitSystem();
    published->SetVersion(5);
    AddTestGroup(*published, QStringLiteral("Frequenz"), {{"Hz", "", "", "Hertz"}});
    published->DoSort();
    // The reply is the class's own saved form, the same kind of bytes a published unit file holds.
    body = published->SaveQuarloClassToBytes();
    status = 200;
    // Declared before the dialog and therefore destroyed after it.
    TFakeDialogs dialogs;
    TDlgSelectUnit d;
    d.show();
    d.FillUnitTree();
    // Taken before the update, so the check is for exactly one added group, whatever the test
    // system contains.
    const int before = d.TLUnits->topLevelItemCount();
    ClickAsUser(d.ButtonUpdate);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Text, ResStr(5644));
    EXPECT_EQ(dialogs.Messages[0].DlgType, mtInformation);
    EXPECT_EQ(GlobalUnitSystem()->Version(), 5u);
    EXPECT_EQ(d.TLUnits->topLevelItemCount(), before + 1) << "the tree shows the new edition";
    EXPECT_NE(FindUnit(d.TLUnits, QStringLiteral("Hz")), nullptr);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("QUARLOUNITCONVERSION.SYS"))));
    // value() returns an empty request if the index is out of range, so a click that sent nothing
    // fails the comparison instead of crashing.
    EXPECT_EQ(peer.Requests.value(peer.Requests.size() - 1).Target, QByteArray("/quarlo/QUARLOUNITCONVERSION.SYS"));
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DlgSelectUnit_update_") + QLatin1String(suffix)).isEmpty());

    // The server fails: the user is told, the units stay.
    status = 404;
    body = "<html>missing</html>";
    // Removes the success message, so the count below covers the failed download alone.
    dialogs.Messages.clear();
    ClickAsUser(d.ButtonUpdate);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].DlgType, mtError);
    const QString text = dialogs.Messages[0].Text;
    // The message must give both the address that was tried and the status the server answered
    // with.
    EXPECT_TRUE(text.contains(UnitFileURL()) && text.contains(QStringLiteral("404"))) << text.toStdString();
    EXPECT_EQ(dialogs.Messages[0].Caption, ResStr(4583));
    // Version 5 from the successful update stays: a failed download neither empties the units nor
    // returns them to version 3.
    EXPECT_EQ(GlobalUnitSystem()->Version(), 5u);
    EXPECT_EQ(d.TLUnits->topLevelItemCount(), before + 1);
  }
}

}  // namespace
