// The four small value dialogs, answered through the modal runner: the described-entry
// choice (start row, OK without a descriptor stays open, a case-only difference is no
// change), the string dialog (only a real change counts; its button opens the code search
// of the dictionary), the date dialog (an unreadable date keeps it open) and the checked
// text (OK only once the check accepts).
#include <gtest/gtest.h>

#include <QTableWidget>

#include "base/StoredDates.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryParse.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "gui/grid/DLG_SmallValueDialogs.h"
#include "gui/grid/GridTestSupport.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {

// Fixture for dialogs that run inside an Execute function. A test first stores its user actions
// with Answer and then calls the function; the stored actions run while the dialog is open, and
// the function returns afterwards. What the actions capture by reference must live until then.
class SmallValueDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    List.Add(QStringLiteral("Borehole logs [BORE]"));
    List.Add(QStringLiteral("Aquifers [AQ]"));
    // The last bracket holds the descriptor and the name ends before the first one: this entry
    // becomes "Colours (old)" with COL.
    List.Add(QStringLiteral("Colours (old) [x] [COL]"));
    // Stays in the list with an empty descriptor; it can be selected but not applied.
    List.Add(QStringLiteral("Without descriptor"));
  }
  void TearDown() override { SetQuarloModalRunner(nullptr); }
  // Runs ASelect with the dialog of type T, then returns its result.
  template <class T>
  void Answer(std::function<void(T&)> AAnswer) {
    // The actions are copied into the runner, so they outlive this call. The dialog's own result
    // is passed on, which means that actions which close nothing count as cancel.
    SetQuarloModalRunner([AAnswer](QDialog& dialog) {
      auto* d = dynamic_cast<T*>(&dialog);
      // A dialog of another type fails the test but is not touched; its result is returned
      // unchanged.
      EXPECT_NE(d, nullptr);
      if (d) AAnswer(*d);
      return dialog.result();
    });
  }
  TStringList List;
};

// Looks the descriptor up in the second column, letter case included, and gives the first match or
// -1. An empty ADesc finds the row without descriptor.
int RowOf(const TDlgSelDesc& d, const QString& ADesc) {
  for (int i = 0; i < d.DescView->rowCount(); ++i)
    if (d.DescView->item(i, 1)->text() == ADesc) return i;
  return -1;
}

}  // namespace

TEST_F(SmallValueDialogs, SelectDescShowsSortedRowsAndStartsOnTheGivenOrTheFirst) {
  struct Case {
    const char* given;
    // The descriptor selected when the dialog opens. An unknown or empty one falls back to the
    // first sorted row, which is Aquifers with AQ.
    const char* startRow;
  } cases[] = {{"AQ", "AQ"}, {"COL", "COL"}, {"NONE", "AQ"}, {"", "AQ"}};
  for (const Case& c : cases) {
    QString start;
    QStringList firstColumn;
    Answer<TDlgSelDesc>([&](TDlgSelDesc& d) {
      start = d.SelectedDescriptor();
      for (int i = 0; i < d.DescView->rowCount(); ++i) firstColumn << d.DescView->item(i, 0)->text();
      EXPECT_EQ(d.DescView->columnWidth(0), 330);
      EXPECT_EQ(d.DescView->columnWidth(1), 85);
      EXPECT_EQ(d.windowTitle(), QStringLiteral("OK"));
    });
    QString desc = QString::fromUtf8(c.given);
    // Starts as true, so a cancel that reset the flag would be noticed. The actions above press
    // nothing, hence the run ends as a cancel.
    bool changed = true;
    EXPECT_FALSE(ExecuteSelectDescDialog(List, 1651, desc, changed)) << c.given;
    EXPECT_EQ(desc, QString::fromUtf8(c.given)) << "cancel leaves it";
    EXPECT_TRUE(changed) << "cancel leaves the flag";
    EXPECT_EQ(start, QString::fromUtf8(c.startRow)) << c.given;
    EXPECT_EQ(firstColumn, QStringList({"Aquifers", "Borehole logs", "Colours (old)", "Without descriptor"}));
  }
}

// The rows are sorted as read, letter case ignored: a name in lower case stands among the
// others, not behind them.
TEST_F(SmallValueDialogs, SelectDescSortsWithLetterCaseIgnored) {
  List.Add(QStringLiteral("bedrock [BED]"));
  QStringList firstColumn;
  Answer<TDlgSelDesc>([&](TDlgSelDesc& d) {
    for (int i = 0; i < d.DescView->rowCount(); ++i) firstColumn << d.DescView->item(i, 0)->text();
    // Compared by character value, "b" would come after "W" and the row would be 4 instead of 1.
    EXPECT_EQ(RowOf(d, QStringLiteral("BED")), 1);
  });
  QString desc;
  bool changed = false;
  EXPECT_FALSE(ExecuteSelectDescDialog(List, 1651, desc, changed));
  EXPECT_EQ(firstColumn,
            QStringList({"Aquifers", "bedrock", "Borehole logs", "Colours (old)", "Without descriptor"}));
}

TEST_F(SmallValueDialogs, SelectDescClosesOnlyWithADescriptor) {
  // A row without descriptor, and no row at all, keep the dialog open.
  Answer<TDlgSelDesc>([&](TDlgSelDesc& d) {
    d.DescView->selectRow(RowOf(d, QString()));
    ClickOK(d);
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.DescView->clearSelection();
    d.ButtonOK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Nothing is selected at this point, so the row must come from the signal itself. The double
    // click closes the dialog like OK, because this row has a descriptor.
    emit d.DescView->cellDoubleClicked(RowOf(d, QStringLiteral("BORE")), 0);
  });
  QString desc = QStringLiteral("AQ");
  bool changed = false;
  EXPECT_TRUE(ExecuteSelectDescDialog(List, 1651, desc, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(desc, QStringLiteral("BORE"));
  // With an empty list there is no row to take, so OK cannot close the dialog and the call ends as
  // a cancel.
  TStringList empty;
  Answer<TDlgSelDesc>([&](TDlgSelDesc& d) {
    d.ButtonOK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
  });
  EXPECT_FALSE(ExecuteSelectDescDialog(empty, 1651, desc, changed));
}

TEST_F(SmallValueDialogs, SelectDescCaseOnlyDifferenceIsNoChange) {
  Answer<TDlgSelDesc>([&](TDlgSelDesc& d) {
    d.DescView->selectRow(RowOf(d, QStringLiteral("AQ")));
    d.ButtonOK->click();
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DlgSelDesc")).isEmpty());
  });
  // OK returns true, but "AQ" against "aq" is no change: the flag goes from true to false and the
  // caller keeps its own spelling. On cancel the flag would not be written at all.
  QString desc = QStringLiteral("aq");
  bool changed = true;
  EXPECT_TRUE(ExecuteSelectDescDialog(List, 1651, desc, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(desc, QStringLiteral("aq"));
}

// The return value means "changed", not "closed with OK": OK on an untouched "A,B" gives false. In
// the second case the text is edited but ends as it began, so the final text decides and not the
// typing.
TEST_F(SmallValueDialogs, StringDialogCountsOnlyARealChange) {
  struct Case {
    const char* what;
    std::function<void(TFRM_Dlg_StringDict&)> Do;
    bool result;
    const char* value;
  } cases[] = {
      {"OK without a change", [](TFRM_Dlg_StringDict& d) { d.ButtonOK->click(); }, false, "A,B"},
      {"typed and deleted again",
       [](TFRM_Dlg_StringDict& d) {
         d.EDString->setFocus();
         d.EDString->end(false);
         KeyClicks(d.EDString, QStringLiteral("x"));
         KeyClick(d.EDString, Qt::Key_Backspace);
         KeyClick(&d, Qt::Key_Return);
       },
       false, "A,B"},
      {"a new text loses its trailing blanks",
       [](TFRM_Dlg_StringDict& d) {
         // The blanks are cut before the value is handed back, so "C  " arrives as "C".
         d.EDString->setText(QStringLiteral("C  "));
         KeyClick(&d, Qt::Key_Enter);
       },
       true, "C"},
      {"escape", [](TFRM_Dlg_StringDict& d) {
         d.EDString->setText(QStringLiteral("D"));
         KeyClick(&d, Qt::Key_Escape);
       },
       false, "A,B"},
  };
  for (const Case& c : cases) {
    QPoint at;
    QString label;
    Answer<TFRM_Dlg_StringDict>([&](TFRM_Dlg_StringDict& d) {
      at = d.pos();
      label = d.LB1->text();
      EXPECT_EQ(d.DictionaryDesc, QStringLiteral("TEST"));
      EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
      c.Do(d);
    });
    // Set anew for each case, as a successful one overwrites it.
    QString value = QStringLiteral("A,B");
    EXPECT_EQ(ExecuteStringDictDialog(QStringLiteral("TEST"), value, QStringLiteral("Soil:"), QPoint(40, 30)),
              c.result)
        << c.what;
    EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.what;
    EXPECT_EQ(at, QPoint(40, 30));
    EXPECT_EQ(label, QStringLiteral("Soil:"));
  }
}

TEST_F(SmallValueDialogs, StringDialogButtonSearchesTheDictionary) {
  RegisterDictionaryClasses();
  TFakeTranslationTypes standards;
  TQuarloPtr<TGClass_Dictionary> dictionary = MakeTestDictionary({{"A", "Auffüllung", "A"}, {"B", "Blöcke", "X"}});
  TGClass_Dictionary* found = nullptr;
  // Stands in for the loaded dictionaries. It ignores letter case, so the "Test" passed below
  // finds the dictionary.
  SetLoadedDictionaryLookup([&](const QString& ADesc) {
    return ADesc.compare(QStringLiteral("test"), Qt::CaseInsensitive) == 0 ? dictionary.get() : nullptr;
  });
  int searches = 0;
  SetQuarloModalRunner([&](QDialog& dialog) {
    // The same runner serves both dialogs: the button click in the string dialog opens the search,
    // which enters this lambda a second time before the first run has returned. The type tells the
    // two apart.
    if (auto* search = dynamic_cast<TDlgSearchCode*>(&dialog)) {
      ++searches;
      found = search->TheDic;
      search->SetListIndexByCode(QStringLiteral("B"));
      return ClickOK(*search);
    }
    auto& d = dynamic_cast<TFRM_Dlg_StringDict&>(dialog);
    // The caret goes to the end so that the found B lands behind "A".
    d.EDString->end(false);
    d.EDString->Button()->click();
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("FRM_Dlg_StringDict")).isEmpty());
    d.ButtonOK->click();
    return d.result();
  });
  QString value = QStringLiteral("A");
  EXPECT_TRUE(ExecuteStringDictDialog(QStringLiteral("Test"), value, QStringLiteral("Soil:"), QPoint(0, 0)));
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(found, dictionary.get());
  EXPECT_EQ(value, QStringLiteral("A,B"));
  // An unknown dictionary: the button does nothing.
  value = QStringLiteral("A");
  // The lookup gives null for this name, so no search starts, the text stays "A" and OK reports no
  // change.
  EXPECT_FALSE(ExecuteStringDictDialog(QStringLiteral("OTHER"), value, QStringLiteral("Soil:"), QPoint(0, 0)));
  EXPECT_EQ(searches, 1);
  // The lookup refers to the local dictionary and TearDown resets just the runner, so it has to be
  // removed here.
  SetLoadedDictionaryLookup({});
}

TEST_F(SmallValueDialogs, DateDialogStaysOpenOnAnUnreadableDate) {
  InitLocaleDateOrder();
  TDateTime date = 0;
  ASSERT_TRUE(TryEncodeDate(2026, 3, 14, date));
  bool stayedOpen = false;
  Answer<TFRM_Dlg_Date>([&](TFRM_Dlg_Date& d) {
    EXPECT_EQ(d.DateEdit->QuarloDate(), date);
    // The dialog's own text for the date is reused later, which keeps the test independent of the
    // local order of day, month and year.
    const QString good = d.DateEdit->text();
    d.DateEdit->setText(QStringLiteral("31.31.99x"));
    KeyClick(&d, Qt::Key_Return);
    // Read between the two key presses, because the final result would no longer show that the
    // first one was refused.
    stayedOpen = d.result() != QDialog::Accepted;
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("FRM_Dlg_Date")).isEmpty());
    d.DateEdit->setText(good);
    KeyClick(&d, Qt::Key_Enter);
  });
  TDateTime result = date;
  // Returns true although the date is the same as before; unlike the string dialog, this one
  // reports OK and not a change.
  EXPECT_TRUE(ExecuteDateDialog(result, QStringLiteral("Date:"), QPoint(10, 10)));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(result, date);
}

TEST_F(SmallValueDialogs, InputStringKeepsOKOffUntilTheCheckAccepts) {
  int checks = 0;
  // Counts its calls, so the test can tell when the dialog asks and not just what it is told.
  const auto check = [&](const QString& AText) {
    ++checks;
    return AText.size() >= 3;
  };
  // OK is off for the empty start text, off for "ab" with 2 characters and on for " abc ", which
  // has 5 with its blanks.
  QList<bool> okStates;
  Answer<TDlgInpStr>([&](TDlgInpStr& d) {
    okStates << d.ButtonOK->isEnabled();
    d.EdText->setText(QStringLiteral("ab"));
    okStates << d.ButtonOK->isEnabled();
    d.EdText->setText(QStringLiteral(" abc "));
    okStates << d.ButtonOK->isEnabled();
    EXPECT_EQ(d.EdText->maxLength(), 1024);
    EXPECT_FALSE(SaveTestPicture(d, QStringLiteral("DlgInpStr")).isEmpty());
    d.ButtonOK->click();
  });
  QString text;
  EXPECT_TRUE(ExecuteInputStringDialog(2051, 2384, check, text));
  EXPECT_EQ(okStates, QList<bool>({false, false, true}));
  // The two calls come from the two setText lines; pressing OK does not ask again.
  EXPECT_EQ(checks, 2) << "an empty start text is not checked";
  EXPECT_EQ(text, QStringLiteral(" abc ")) << "taken without trimming";
  // A start text that is not empty is checked once, before the dialog shows.
  checks = 0;
  Answer<TDlgInpStr>([&](TDlgInpStr& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Name"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Query"));
    EXPECT_TRUE(d.ButtonOK->isEnabled());
    d.ButtonCancel->click();
  });
  text = QStringLiteral("long");
  EXPECT_FALSE(ExecuteInputStringDialog(2051, 2384, check, text));
  // "long" has 4 characters and passes, so OK is on from the start. Cancel neither asks again nor
  // touches the text.
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(text, QStringLiteral("long"));
}
