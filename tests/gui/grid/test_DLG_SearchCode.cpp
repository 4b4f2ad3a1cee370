/*
 * Checks how a code picked in the dictionary search ends up in a text field or in a web address.
 * InsertDictionaryResult is tested on a bare TCodeEditState without a dialog.
 * AddDictionaryCodeToEdit runs the whole path: it opens the search dialog through the global modal
 * runner, where TSearchAnswer plays the user, and then changes the line edit. A TSearchAnswer must
 * therefore exist before the call and stay alive during it. DictionaryItemInfoUrl needs neither
 * dialog nor dictionary, just three strings.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QUrlQuery>

#include "base/FakeDialogs.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "gui/grid/DLG_SearchCode.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "support/DialogButtons.h"

namespace {

TEST(DictionaryResultInsert, MultiCodeFieldCases) {
  // Text and selection go in, text and caret come out. With "A+C" and the caret at 1, the part
  // before the caret ends in "A", so "+B" goes in and the caret lands at 3. With the caret at 2
  // the delimiter already stands before it, so "B" goes in alone and the selected "C" is kept.
  struct Case {
    const char* what;
    const char* text;
    int selStart, selLength;
    QChar delimiter;
    const char* expected;
    int caret;
  } cases[] = {
      {"caret behind a code gets the delimiter", "A", 1, 0, QLatin1Char('+'), "A+B", 3},
      {"delimiter already there", "A+", 2, 0, QLatin1Char('+'), "A+B", 3},
      {"whole text selected is replaced", "A+C", 0, 3, QLatin1Char('+'), "B", 1},
      {"empty text", "", 0, 0, QLatin1Char('+'), "B", 1},
      {"no delimiter set", "A", 1, 0, QChar(), "AB", 2},
      {"caret in the middle", "A+C", 1, 0, QLatin1Char('+'), "A+B+C", 3},
      {"partial selection stays and the result goes in at the caret", "A+C", 2, 1, QLatin1Char('+'), "A+BC", 3},
      {"caret at the start gets no delimiter", "A", 0, 0, QLatin1Char('+'), "BA", 1},
      {"caret beyond the text counts as its end", "A", 9, 0, QLatin1Char('+'), "A+B", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCodeEditState state{QString::fromUtf8(c.text), c.selStart, c.selLength};
    InsertDictionaryResult(state, QStringLiteral("B"), c.delimiter);
    EXPECT_EQ(state.EditText, QString::fromUtf8(c.expected));
    EXPECT_EQ(state.EditSelStart, c.caret);
    EXPECT_EQ(state.EditSelLength, 0);
  }
}

// The search dialog as the user answers it: applies the code Answer, or cancels when Answer
// is null; remembers the codes the dialog was opened with.
struct TSearchAnswer {
  TSearchAnswer() {
    // The runner holds this object's address, so the object must not be copied or moved while
    // installed; the destructor takes the runner out again.
    SetQuarloModalRunner([this](QDialog& dialog) {
      auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
      ++Runs;
      AskedWith = d.TheCodes;
      // Null means cancel, tested with isNull, so an empty but non-null Answer would still press
      // OK.
      if (Answer.isNull()) return int(QDialog::Rejected);
      d.SetListIndexByCode(Answer);
      ClickOK(d);
      return d.result();
    });
  }
  ~TSearchAnswer() { SetQuarloModalRunner(nullptr); }
  QString Answer, AskedWith;
  int Runs = 0;
};

TEST(AddDictionaryCode, AppendsWithCommaAndReportsAMissingDictionary) {
  RegisterDictionaryClasses();
  LoadAllStringResources();
  CreateGlobalImages();
  UserLanguage = gstr_english;
  TFakeTranslationTypes standards;
  TFakeDialogs dialogs;
  TQuarloPtr<TGClass_Dictionary> dictionary = MakeTestDictionary({{"A", "Auffüllung", "A"}, {"B", "Blöcke", "X"}});
  TSearchAnswer search;
  QLineEdit edit;
  struct Case {
    const char* text;
    QString answer;
    const char* expected;
  } cases[] = {{"A", QStringLiteral("B"), "A,B"}, {"", QStringLiteral("B"), "B"}, {"A", QString(), "A"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    edit.setText(QString::fromUtf8(c.text));
    search.Answer = c.answer;
    // A marker that no case uses as its text, so a value left from the previous case cannot pass
    // for a new dialog run.
    search.AskedWith = QStringLiteral("not asked");
    EXPECT_EQ(AddDictionaryCodeToEdit(dictionary.get(), edit), !c.answer.isNull());
    EXPECT_EQ(search.AskedWith, QString::fromUtf8(c.text));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(search.Runs, 3);
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  edit.setText(QStringLiteral("A"));
  // A null dictionary is reported before any dialog opens: Runs stays at 3, the edit keeps its "A"
  // and one message is recorded.
  EXPECT_FALSE(AddDictionaryCodeToEdit(nullptr, edit));
  EXPECT_EQ(search.Runs, 3);
  EXPECT_EQ(edit.text(), QStringLiteral("A"));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("There is no dictionary available for this data field !"));
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Layer queries"));
}

TEST(DictionaryItemInfo, OnlyWebAddressesWithEncodedCodes) {
  // The code holds characters with a meaning in URLs. Unencoded, "&" would start a third query
  // item and "#" a fragment, hence the checks for two items and no fragment.
  const QUrl url = DictionaryItemInfoUrl(QStringLiteral("https://info.example.org/dic/"), QStringLiteral("SEP 3"),
                                         QStringLiteral("G&x=1#+ü"));
  ASSERT_TRUE(url.isValid());
  EXPECT_EQ(url.host(), QStringLiteral("info.example.org"));
  EXPECT_EQ(url.path(), QStringLiteral("/dic/DictionaryItemInfo"));
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("Dictionary"), QUrl::FullyDecoded), QStringLiteral("SEP 3"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("Code"), QUrl::FullyDecoded), QStringLiteral("G&x=1#+ü"));
  EXPECT_FALSE(url.hasFragment());
  EXPECT_EQ(DictionaryItemInfoUrl(QStringLiteral("http://h/"), QStringLiteral("D"), QStringLiteral("A")).toString(),
            QStringLiteral("http://h/DictionaryItemInfo?Dictionary=D&Code=A"));
  // Refused bases give an empty URL. Besides other schemes, this covers an https base without a
  // host and one that already carries a query, to which the path could not be appended.
  for (const char* refused : {"file:///srv/info/", "javascript:alert(1)//", "ftp://host/", "", "relative/",
                              "https:///nohost/", "https://h/x?y=1&"}) {
    SCOPED_TRACE(refused);
    EXPECT_TRUE(DictionaryItemInfoUrl(QString::fromUtf8(refused), QStringLiteral("D"), QStringLiteral("A")).isEmpty());
  }
}

}  // namespace
