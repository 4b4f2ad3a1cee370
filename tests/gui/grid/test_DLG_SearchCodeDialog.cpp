// The dictionary code search dialog: its lists, tree, result, choice list, link and the
// protocol that writes the result back into an input field.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "base/FakeDialogs.h"
#include "gui/grid/DLG_SearchCodeDialog.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "support/DialogButtons.h"

namespace {

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

// Returns the first column of the items that are hidden neither themselves nor through a parent,
// class nodes and the root included. A QTreeWidgetItem reports just its own hidden flag, so the
// parents have to be walked. Collapsed nodes still count as shown.
QStringList VisibleLeaves(const TQuarloCxTreeList& tree) {
  QStringList leaves;
  for (QTreeWidgetItem* item : AllViewItems(&tree)) {
    bool shown = !item->isHidden();
    for (QTreeWidgetItem* p = item->parent(); p && shown; p = p->parent()) shown = !p->isHidden();
    if (shown) leaves << item->text(0);
  }
  return leaves;
}

// A context with a link base and a translation that marks its work.
class TLinkContext : public IDictionarySearchContext {
 public:
  // Empty means that there is no link: LinkInfoBaseURL then returns false.
  QString Base;
  // The brackets show in a result that the text came through the context: "U" becomes "<U>".
  QString TranslateCodes(TGClass_Dictionary&, const QString& ACodes, const TDictionaryQueryHelper&) override {
    return QStringLiteral("<") + ACodes + QStringLiteral(">");
  }
  QString DictionaryName(TGClass_Dictionary&) override { return QStringLiteral("Soils"); }
  bool LinkInfoBaseURL(TGClass_Dictionary&, QString& ABaseURL) override {
    ABaseURL = Base;
    return !Base.isEmpty();
  }
};

// Fixture with a small dictionary D and two ways to a dialog. Open builds one directly and leaves
// it to the test to drive it. ApplyCode installs a runner instead, for functions such as
// SearchDictionaryCode that create and run the dialog themselves.
class SearchCode : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    UserLanguage = gstr_english;
    UserDataInputLanguage = gstr_german;
    // The dialog writes search mode and full-text flag back to these globals, so they are reset
    // here; otherwise a test would start in the mode the previous one ended with.
    DicSearchListMode = 0;
    DicSearchFullText = false;
    // The values are code, long text and standard text. "A&B" is the one entry whose standard text
    // differs from its code, and its "&" has to be encoded in the link test.
    D = MakeTestDictionary({{"G", "Kies", "G"}, {"Gs", "sandiger Kies", "Gs"}, {"mG", "Mittelkies", "mG"},
                            {"S", "Sand", "S"}, {"U", "Schluff", "U"}, {"A&B", "Auffüllung", "A"}});
    D->Description()->SetDelimiters(QStringLiteral("+"));
  }
  void TearDown() override {
    // Runner and context are global, while the lambdas and contexts that tests install refer to
    // locals of the test body. They must not carry over into the next test.
    SetQuarloModalRunner(nullptr);
    SetDictionarySearchContext(nullptr);
  }
  // A tree: Coarse (G, Gs, mG), Fine (U, and Inner with S).
  void AddTree() {
    // AddNode returns the new node, which is how S gets below Inner. "A&B" gets no node, so it is
    // the code without a tree path.
    TGClass_DictionaryTreeNode* root = D->DictionaryTree()->RootNode();
    TGClass_DictionaryTreeNode* coarse = root->AddNode(dicttn_class, QStringLiteral("Coarse"), QStringLiteral("C"));
    for (const char* c : {"G", "Gs", "mG"}) coarse->AddNode(dicttn_code, QString::fromLatin1(c));
    TGClass_DictionaryTreeNode* fine = root->AddNode(dicttn_class, QStringLiteral("Fine"), QStringLiteral("F"));
    fine->AddNode(dicttn_code, QStringLiteral("U"));
    fine->AddNode(dicttn_class, QStringLiteral("Inner"), QStringLiteral("I"))->AddNode(dicttn_code, QStringLiteral("S"));
  }
  // A dialog as the run shows it, activated.
  std::unique_ptr<TDlgSearchCode> Open(const QString& codes = QString()) {
    auto d = std::make_unique<TDlgSearchCode>();
    // Dictionary, codes and helper have to be set before FormActivate, since the tests read the
    // filled list right after Open. The helper is the fixture's own, so options set on it before
    // Open take effect in the dialog.
    d->TheDic = D.get();
    d->TheCodes = codes;
    d->QueryHelper = &helper;
    d->FormActivate();
    return d;
  }
  // The runner: selects the code in the list and applies.
  void ApplyCode(const QString& code) {
    // The code is captured by value because the runner outlives this call. It stays installed, so
    // one ApplyCode answers all dialogs that follow until another runner replaces it or TearDown
    // removes it.
    SetQuarloModalRunner([code](QDialog& dialog) {
      auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
      d.SetListIndexByCode(code);
      ClickOK(d);
      return d.result();
    });
  }

  // Declared before D, so it is destroyed after the dictionary.
  TFakeTranslationTypes Standards;
  // Records messages and opened links, which the tests count and compare.
  TFakeDialogs dialogs;
  TQuarloPtr<TGClass_Dictionary> D;
  TDictionaryQueryHelper helper;
};

TEST_F(SearchCode, ListFollowsSearchTextModeAndFullText) {
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Dictionary search: Test dictionary"));
  EXPECT_EQ(Lines(*d->LBKlar),
            QStringList({"Auffüllung", "Kies", "Mittelkies", "Sand", "sandiger Kies", "Schluff"}));
  EXPECT_EQ(d->LBKlar->currentRow(), 0);  // the first line is chosen
  struct Case {
    int mode;
    bool fullText;
    const char* search;
    QStringList lines;
  };
  // Mode 0 searches the long texts, 1 the codes and 2 the standard texts. In the last case "A"
  // stands for the code "A&B", because its standard text is listed.
  const Case cases[] = {
      {0, false, "sa", {"Sand", "sandiger Kies"}},          // prefix, any case
      {0, true, "ES", {"Kies", "Mittelkies", "sandiger Kies"}},  // anywhere
      {1, false, "g", {"G", "Gs"}},
      {1, true, "g", {"G", "Gs", "mG"}},
      {2, false, "", {"A", "G", "Gs", "mG", "S", "U"}},  // sorted without regard to case
  };
  for (const Case& c : cases) {
    (c.mode == 1 ? d->RBCode : c.mode == 2 ? d->RBNorm : d->RBKlar)->click();
    // A click toggles the box, and its state carries over from the case before, so it is clicked
    // just when it differs.
    if (d->CBFull->isChecked() != c.fullText) d->CBFull->click();
    d->LBEdit->setText(QString::fromLatin1(c.search));
    EXPECT_EQ(DicSearchListMode, c.mode);
    EXPECT_EQ(DicSearchFullText, c.fullText);
    EXPECT_EQ(Lines(*d->LBKlar), c.lines) << c.search;
    EXPECT_EQ(d->StatBar->text(), QStringLiteral("Count: %1").arg(c.lines.size()));
  }
}

TEST_F(SearchCode, EqualLongTextsAreTwoLinesTheSecondWithItsCode) {
  D->Codes()->CODE_Add(QStringLiteral("K"), QStringLiteral("Kies"), QString());
  D->REFRESH_CodesRuntimes();
  auto d = Open();
  d->LBEdit->setText(QStringLiteral("kies"));
  EXPECT_EQ(Lines(*d->LBKlar), QStringList({"Kies", "Kies [K]"}));
  // The second line must lead to K although both long texts are equal, so the result cannot come
  // from looking up the text "Kies", which would also fit G.
  d->LBKlar->setCurrentRow(1);
  EXPECT_EQ(d->ResString, QStringLiteral("K"));
}

// ResLabel shows the counterpart of the chosen line: the code in mode 0, the long text in modes 1
// and 2. ResString ignores the mode and follows the option alone: the long text with sido_GetLong,
// otherwise the code. For G that is "Kies" or "G".
TEST_F(SearchCode, ResultTextsByModeAndLongOption) {
  struct Case {
    int mode;
    bool getLong;
    const char* line;
    const char* resLabel;
    const char* result;
  };
  const Case cases[] = {
      {0, false, "Kies", "G", "G"},       {0, true, "Kies", "G", "Kies"}, {1, false, "G", "Kies", "G"},
      {1, true, "G", "Kies", "Kies"},     {2, false, "G", "Kies", "G"},   {2, true, "G", "Kies", "Kies"},
  };
  for (const Case& c : cases) {
    // Mode and option are set before Open, as the dialog takes them over when it opens.
    DicSearchListMode = c.mode;
    helper.SIDOptions = c.getLong ? sido_GetLong : 0;
    auto d = Open();
    // value(0) gives a null item when the line is missing, so a wrong list shows up as failed
    // checks rather than an access out of range.
    d->LBKlar->setCurrentItem(d->LBKlar->findItems(QString::fromLatin1(c.line), Qt::MatchExactly).value(0));
    EXPECT_EQ(d->ResLabel->text(), QString::fromLatin1(c.resLabel)) << c.mode << c.getLong;
    EXPECT_EQ(d->DinLabel->text(), QStringLiteral("G"));
    EXPECT_EQ(d->ResString, QString::fromLatin1(c.result)) << c.mode << c.getLong;
    ASSERT_NE(d->FResCode, nullptr);
    EXPECT_EQ(d->FResCode->Code(), QStringLiteral("G"));
  }
}

TEST_F(SearchCode, SharedStandardTextDisablesTheStandardSearch) {
  // G and mG now share the standard text "G", so it no longer names one code. The dialog must
  // leave the requested mode 2 for mode 0 and write that back to the global as well.
  D->Codes()->SEARCH_SearchCode(QStringLiteral("mG"), false)->SetDefaultNormText(QStringLiteral("G"));
  DicSearchListMode = 2;
  auto d = Open();
  EXPECT_FALSE(d->CanShowNorm);
  EXPECT_FALSE(d->RBNorm->isEnabled());
  EXPECT_EQ(DicSearchListMode, 0);
  EXPECT_TRUE(d->RBKlar->isChecked());
}

TEST_F(SearchCode, TreeSearchHidesClassesWithoutMatches) {
  AddTree();
  auto d = Open();
  ASSERT_TRUE(d->CanShowTree());
  EXPECT_TRUE(d->RBTree->isVisibleTo(d.get()));
  d->RBTree->click();
  EXPECT_TRUE(d->TreeShown());
  EXPECT_FALSE(d->RBKlar->isEnabled());
  d->LBEdit->setText(QStringLiteral("S"));  // prefix: S (Sand), Schluff's U, sandiger Kies's Gs
  // Coarse stays for Gs alone, and Fine and Inner stay because something below them matches; a
  // class name itself need not match the search.
  EXPECT_EQ(VisibleLeaves(*d->DictionaryView),
            QStringList({"Test dictionary", "Coarse", "Gs", "Fine", "U", "Inner", "S"}));
  d->LBEdit->setText(QStringLiteral("mittel"));  // only mG: Fine and Inner go
  EXPECT_EQ(VisibleLeaves(*d->DictionaryView), QStringList({"Test dictionary", "Coarse", "mG"}));
  d->LBEdit->setText(QString());
  // All nodes are back: the root, three classes (Coarse, Fine, Inner) and five codes (G, Gs, mG,
  // U, S).
  EXPECT_EQ(VisibleLeaves(*d->DictionaryView).size(), 9);

  // A code chosen in the tree is the result; the list view takes it over.
  d->SelectTreeNodeByCode(QStringLiteral("U"));
  EXPECT_EQ(d->ResString, QStringLiteral("U"));
  d->RBListe->click();
  EXPECT_EQ(d->GetCodeOfListItem(d->LBKlar->currentItem())->Code(), QStringLiteral("U"));
  // One line per level, each indented three blanks more than its parent; the last line adds the
  // long text to the code. A code without a node gives an empty hint.
  EXPECT_EQ(d->TreePathHint(QStringLiteral("S")),
            QStringLiteral("Test dictionary\r\n   Fine\r\n      Inner\r\n         S - Sand"));
  EXPECT_EQ(d->TreePathHint(QStringLiteral("A&B")), QString());
  EXPECT_EQ(d->LBKlar->toolTipDuration(), 8000) << "the tree path's hint stays 8 seconds";
  SaveTestPicture(*d, QStringLiteral("DLG_SearchCode_List"));
  d->RBTree->click();
  d->LBEdit->setText(QStringLiteral("S"));
  EXPECT_FALSE(SaveTestPicture(*d, QStringLiteral("DLG_SearchCode_Tree")).isEmpty());
}

TEST_F(SearchCode, TreeDisabledByOption) {
  // The tree is the same as in the test above, so it is the option that hides the tree search
  // here.
  AddTree();
  helper.SIDOptions = sido_DisableTreeSearch;
  auto d = Open();
  EXPECT_FALSE(d->CanShowTree());
  EXPECT_FALSE(d->RBTree->isVisibleTo(d.get()));
}

// Field state before the search and the expected state after it; caret is where the cursor stands
// once the code is in.
struct MultiCase {
  const char* what;
  const char* text;
  int selStart, selLength;
  const char* expected;
  int caret;
};

// Follows a code from the dialog into a field for several codes. The "+" comes from the
// dictionary's description set in SetUp. For "A+B" with the caret at 1, "+S" goes in behind "A",
// giving "A+S+B" with the caret at 3.
TEST_F(SearchCode, CodeFieldInsertsWithTheDictionaryDelimiter) {
  const MultiCase cases[] = {
      {"caret at the end", "A", 1, 0, "A+S", 3},
      {"delimiter already there", "A+", 2, 0, "A+S", 3},
      {"whole text selected", "A", 0, 1, "S", 1},
      {"empty text", "", 0, 0, "S", 1},
      {"caret in the middle", "A+B", 1, 0, "A+S+B", 3},
  };
  ApplyCode(QStringLiteral("S"));
  for (const MultiCase& c : cases) {
    TDictionaryQueryHelper h;
    h.InpFldType = TVQC_Multi;
    h.EditText = QString::fromLatin1(c.text);
    h.EditSelStart = c.selStart;
    h.EditSelLength = c.selLength;
    ASSERT_TRUE(SearchDictionaryCode(D.get(), h)) << c.what;
    EXPECT_EQ(h.EditText, QString::fromLatin1(c.expected)) << c.what;
    // A code field shows what it stores, so both texts must agree; the single field further down
    // keeps them apart.
    EXPECT_EQ(h.FieldData, h.EditText) << c.what;
    EXPECT_EQ(h.EditSelStart, c.caret) << c.what;
    EXPECT_EQ(h.EditSelLength, 0) << c.what;
    // SingleResult holds just the chosen code, without the text it was inserted into.
    EXPECT_EQ(h.SingleResult, QStringLiteral("S"));
  }
  // A layer-code dictionary puts no delimiter.
  D->Description()->SetIsSEP3(true);
  // The "+" is still set in the description, yet the flag wins: "A" with the caret at its end
  // becomes "AS".
  TDictionaryQueryHelper h;
  h.EditText = QStringLiteral("A");
  h.EditSelStart = 1;
  ASSERT_TRUE(SearchDictionaryCode(D.get(), h));
  EXPECT_EQ(h.EditText, QStringLiteral("AS"));
}

TEST_F(SearchCode, SingleFieldsTakeTheResultAndCancelChangesNothing) {
  ApplyCode(QStringLiteral("U"));
  TDictionaryQueryHelper single;
  single.InpFldType = TVQK_Single;
  single.EditText = QStringLiteral("Kies");
  single.FieldData = QStringLiteral("G");
  ASSERT_TRUE(SearchDictionaryCode(D.get(), single));
  EXPECT_EQ(single.EditText, QStringLiteral("Schluff"));  // long text shown
  EXPECT_EQ(single.FieldData, QStringLiteral("U"));       // code stored
  // The caret goes behind the shown text: "Schluff" has 7 characters, while the stored code has
  // one.
  EXPECT_EQ(single.EditSelStart, 7);

  // The standard-text field looks its content up as a standard text first.
  TDictionaryQueryHelper norm;
  norm.InpFldType = TVQK_SingleNorm;
  norm.FieldData = QStringLiteral("Gs");
  QString shownCodes;
  SetQuarloModalRunner([&](QDialog& dialog) {
    shownCodes = dynamic_cast<TDlgSearchCode&>(dialog).TheCodes;
    // Cancel must leave the helper as it was: FieldData keeps "Gs", and EditText stays empty even
    // though the code was found and passed to the dialog.
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(SearchDictionaryCode(D.get(), norm));
  EXPECT_EQ(shownCodes, QStringLiteral("Gs"));
  EXPECT_EQ(norm.FieldData, QStringLiteral("Gs"));
  EXPECT_EQ(norm.EditText, QString());
}

TEST_F(SearchCode, MultiLongFieldCollectsCodesInTheChoiceList) {
  TLinkContext context;
  SetDictionarySearchContext(&context);
  // With unique input a code may stand in the choice list just once, which the repeated G and U
  // below rely on.
  D->Description()->SetUniqueCodeInput(true);
  TDictionaryQueryHelper h;
  h.InpFldType = TVQK_Multi;
  // The field is split at commas, blanks around an entry are dropped and empty entries are
  // skipped, so two lines are expected.
  h.FieldData = QStringLiteral("G, X,,");
  SetQuarloModalRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
    EXPECT_TRUE(d.PN2->isVisibleTo(&d));
    EXPECT_EQ(Lines(*d.LBMultiLong), QStringList({"Kies", "X"}));  // X is no code: plain text
    d.SetListIndexByCode(QStringLiteral("G"));
    d.LBKlarDblClick();  // adds to the choice list; G is there already
    d.SetListIndexByCode(QStringLiteral("U"));
    d.LBKlarDblClick();
    // U is still the current line, so this tries to add it a second time; the list must keep a
    // single "Schluff".
    d.BtPlusClick();
    EXPECT_EQ(Lines(*d.LBMultiLong), QStringList({"Kies", "X", "Schluff"}));
    d.LBMultiLong->setCurrentRow(0);
    // Row 0 is "Kies", so G leaves the result by hand.
    d.BtMinClick();
    ClickOK(d);
    SaveTestPicture(d, QStringLiteral("DLG_SearchCode_Choice"));
    return d.result();
  });
  ASSERT_TRUE(SearchDictionaryCode(D.get(), h));
  // Just U remains: G was removed, and X is dropped because it is no code of the dictionary.
  EXPECT_EQ(h.FieldData, QStringLiteral("U"));
  EXPECT_EQ(h.EditText, QStringLiteral("<U>"));
  EXPECT_TRUE(h.QK_MultiChanged);
  ASSERT_EQ(dialogs.Messages.size(), 2);
  // The first message belongs to the second attempt to add G and quotes its long text, not the
  // code.
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("'Kies'")));
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Note"));
}

TEST_F(SearchCode, LinkOpensOnlyHttpAddressesWithTheCodeEncoded) {
  TLinkContext context;
  SetDictionarySearchContext(&context);
  struct Case {
    const char* base;
    bool shown;
  };
  for (const Case& c : {Case{"https://dict.example/info/", true}, Case{"javascript:alert(1)//", false},
                        Case{"file:///etc/", false}, Case{"", false}}) {
    context.Base = QString::fromLatin1(c.base);
    auto d = Open();
    d->RBCode->click();
    d->SetListIndexByCode(QStringLiteral("A&B"));
    EXPECT_EQ(d->lbl_Link->isVisibleTo(d.get()), c.shown) << c.base;
    // Called directly even when the label is hidden, so the click itself has to refuse a bad base.
    // One opened address after four clicks proves that it does.
    d->lbl_LinkClick();
  }
  ASSERT_EQ(dialogs.Opened.size(), 1);
  EXPECT_EQ(dialogs.Opened[0].toString(QUrl::FullyEncoded),
            QStringLiteral("https://dict.example/info/DictionaryItemInfo?Dictionary=TEST&Code=A%26B"));
}

TEST_F(SearchCode, EmptyRestrictedListIsReported) {
  // No class of this name exists in D, so the restriction leaves no code to list.
  helper.Restriction->ClassNodes = QStringLiteral("nothing");
  helper.Restriction->InputCategory = QStringLiteral("lab");
  helper.Restriction->InputCategoryName = QStringLiteral("Laboratory");
  auto d = Open();
  EXPECT_EQ(d->LBKlar->count(), 0);
  EXPECT_TRUE(d->CBAll->isVisibleTo(d.get()));
  // The status line shows the category's readable name, not its short form "lab".
  EXPECT_EQ(d->StatBar->text(), QStringLiteral("Count: 0   -   Laboratory"));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("'Test dictionary'")));
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Dictionary search"));
  ClickOK(*d);  // nothing to apply
  // Without a current line OK must not accept; 0 is QDialog::Rejected, also the result a dialog
  // starts with.
  EXPECT_EQ(d->result(), 0);
}

TEST_F(SearchCode, AddingACodeToAnEdit) {
  QLineEdit edit;
  ApplyCode(QStringLiteral("S"));
  edit.setText(QStringLiteral("G"));
  EXPECT_TRUE(AddDictionaryCodeToEdit(D.get(), edit));
  // Joined with a comma although D's own delimiter is "+"; the dictionary's setting plays no part
  // here.
  EXPECT_EQ(edit.text(), QStringLiteral("G,S"));
  edit.clear();
  EXPECT_TRUE(AddDictionaryCodeToEdit(D.get(), edit));
  EXPECT_EQ(edit.text(), QStringLiteral("S"));
  EXPECT_FALSE(AddDictionaryCodeToEdit(nullptr, edit));
  ASSERT_EQ(dialogs.Messages.size(), 1);
  EXPECT_EQ(dialogs.Messages[0].Caption, QStringLiteral("Layer queries"));
}

TEST_F(SearchCode, WithoutADictionaryTheDialogStaysEmpty) {
  QString result = QStringLiteral("old");
  // Result and code start with real values, so the checks at the end prove that both are cleared
  // and not merely left alone.
  TGClass_DictionaryCode* code = D->Codes()->CodeAt(0);
  SetQuarloModalRunner([](QDialog& dialog) {
    auto& d = dynamic_cast<TDlgSearchCode&>(dialog);
    EXPECT_EQ(d.LBKlar->count(), 0);
    EXPECT_TRUE(d.LabelCode->text().isEmpty());
    ClickOK(d);
    return d.result();
  });
  TDictionaryQueryHelper h;
  EXPECT_FALSE(ExecuteSearchCodeDialog(nullptr, QStringLiteral("G"), QString(), &h, result, code));
  EXPECT_EQ(result, QString());  // written also on cancel
  EXPECT_EQ(code, nullptr);
}

TEST_F(SearchCode, SizeIsRememberedAndHelpDemonstrationMode) {
  {
    // The inner block destroys the first dialog before the second is built, so the size can only
    // come from the globals DictionarySearchWidth and DictionarySearchHeight.
    auto d = Open();
    d->resize(700, 640);
  }
  TDlgSearchCode d;
  EXPECT_EQ(d.size(), QSize(700, 640));
  EXPECT_EQ(d.GetHelpID(), 332);
  // No dictionary is set and FormActivate is not called: the demonstration mode fills list and
  // labels itself.
  d.SetHelpCtrlClassMode(true);
  EXPECT_EQ(d.LBKlar->count(), 8);
  EXPECT_EQ(d.ResLabel->text(), QStringLiteral("CODE1"));
  d.LBEdit->setText(QStringLiteral("x"));  // the demonstration state stays
  EXPECT_EQ(d.LBKlar->count(), 8);
  // Puts the remembered size back to the minimum, so that later dialogs do not open at 700 x 640.
  DictionarySearchWidth = DictionarySearchHeight = DictionarySearchMinSize;
}
}  // namespace
