// The wildcard code dialog: which codes a search text finds (patterns with "%" and "_", letter
// case significant, InTree groups of the code tree, a code once per pattern that finds it),
// the dialog's caption, list and ordering, and the variant for an edit without dictionary.
#include <QHeaderView>
#include <QLineEdit>

#include "LayerQueryFramesTestSupport.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/TG_Dictionary.h"
#include "frames/queries/DLG_QLQ_WildcardCode.h"
#include "ui/Quarlo.Controls.h"

using namespace lqtest;

namespace {

class WildcardCodes : public LayerQueryFrames {
 protected:
  void SetUp() override {
    LayerQueryFrames::SetUp();
    D = MakeTestDictionary({{"S", "Sand", "S"},
                            {"Sa", "Sandstein", "S"},
                            {"s", "sandig", "s"},
                            {"G", "Kies", "G"},
                            {"mG", "Mittelkies", "G"},
                            {"gG", "Grobkies", "G"},
                            {"U", "Schluff", "U"},
                            {"", "leer", ""}});
    D->Description()->SetDisplayName(QStringLiteral("Petrography"));
  }
  // A tree: class "Coarse" with the code G and, below G, mG and gG; the code S with s below it.
  void BuildTree() {
    TGClass_DictionaryTreeNode* root = D->DictionaryTree()->RootNode();
    TGClass_DictionaryTreeNode* coarse = root->AddNode(dicttn_class, QStringLiteral("Coarse"), QStringLiteral("A"));
    TGClass_DictionaryTreeNode* g = coarse->AddNode(dicttn_code, QStringLiteral("G"));
    g->AddNode(dicttn_code, QStringLiteral("mG"));
    g->AddNode(dicttn_code, QStringLiteral("gG"));
    root->AddNode(dicttn_code, QStringLiteral("S"))->AddNode(dicttn_code, QStringLiteral("s"));
    root->AddNode(dicttn_code, QStringLiteral("U"));
  }
  QString Found(const char* ACodes) const {
    QStringList codes;
    for (const TGClass_DictionaryCode* c : QueryCodeSearch(*D, QString::fromUtf8(ACodes))) codes << c->Code();
    return codes.join(u'|');
  }
  static QStringList Column(const TQuarloListView* AList, int AColumn) {
    QStringList texts;
    for (int i = 0; i < AList->topLevelItemCount(); ++i) texts << AList->topLevelItem(i)->text(AColumn);
    return texts;
  }
  TFakeTranslationTypes Standards;
  TQuarloPtr<TGClass_Dictionary> D;
};

}  // namespace

TEST_F(WildcardCodes, PatternsFindCodesByCaseAndWildcards) {
  // The dictionary holds its codes sorted: "", G, S, Sa, U, gG, mG, s.
  const struct {
    const char* Codes;
    const char* Found;
  } cases[] = {
      {"S%", "S|Sa"},                         // upper-case S only
      {"%", "|G|S|Sa|U|gG|mG|s"},             // every code once, the empty one too
      {"_", "G|S|U|s"},                       // the one-character codes
      {"S", "S"},                             // a plain pattern: only the equal code
      {"sa", ""},                             // letter case counts
      {" S , ,  U ", "S|U"},                  // trimmed, empty items skipped
      {"S%,S", "S|S|Sa"},                     // found by two patterns: listed twice
      {"%G", "G|gG|mG"},
      {"", ""},
      {"intree(G,S)", ""},                    // no tree: tree entries find nothing
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.Codes), QString::fromUtf8(c.Found)) << c.Codes;
}

TEST_F(WildcardCodes, InTreeGroupsTakeTheirBranches) {
  BuildTree();
  const struct {
    const char* Codes;
    const char* Found;
  } cases[] = {
      {"InTree(G,S)", "G|mG|gG|S|s"},
      {"intree(G, ,S)", "G|mG|gG|S|s"},       // any letter case, empty keys skipped
      {"U,INTREE(S)", "U|S|s"},               // the patterns' pass comes first
      {"InTree(X)", ""},                      // a key no node carries
      {"InTree(G", ""},                       // unfinished: the rest is plain text ("(G" finds nothing)
      {"InTree(mG),mG", "mG|mG"},
  };
  for (const auto& c : cases) EXPECT_EQ(Found(c.Codes), QString::fromUtf8(c.Found)) << c.Codes;
}

TEST_F(WildcardCodes, TheDialogListsOrdersAndNamesTheDictionary) {
  TDlgQueryCode dialog;
  dialog.TheDic = D.get();
  dialog.TheCodes = QStringLiteral("S%,U,s");
  dialog.FillCodes();
  EXPECT_EQ(dialog.windowTitle(), ResStr(1747) + QStringLiteral(": Petrography"));
  EXPECT_EQ(dialog.LabelCode->text(), QStringLiteral("S%,U,s"));
  EXPECT_EQ(dialog.LBHint->text(), ResStr(4383));
  EXPECT_EQ(dialog.CodeLV->headerItem()->text(0), ResStr(1778));
  EXPECT_EQ(dialog.CodeLV->headerItem()->text(1), ResStr(1160));
  const QStringList codes = Column(dialog.CodeLV, 0);
  ASSERT_EQ(codes.size(), 4);
  for (int i = 1; i < codes.size(); ++i)
    EXPECT_LE(QString::localeAwareCompare(codes[i - 1], codes[i]), 0) << "ordered by code at the start";
  // A click on "Text" orders by long text, "Code" by code again.
  emit dialog.CodeLV->header()->sectionClicked(1);
  const QStringList texts = Column(dialog.CodeLV, 1);
  for (int i = 1; i < texts.size(); ++i) EXPECT_LE(QString::localeAwareCompare(texts[i - 1], texts[i]), 0);
  EXPECT_EQ(dialog.ColumnToSort, 1);
  emit dialog.CodeLV->header()->sectionClicked(0);
  EXPECT_EQ(Column(dialog.CodeLV, 0), codes);
  dialog.FillCodes();
  EXPECT_EQ(dialog.CodeLV->topLevelItemCount(), 4) << "filled once";
  dialog.resize(480, 300);
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("TDlgQueryCode")).isEmpty());
  EXPECT_EQ(CutCaptions(dialog).join(u'\n'), QString());
}

TEST_F(WildcardCodes, AnEmptyTextShowsNoCodesButTheDictionary) {
  TDlgQueryCode* shown = nullptr;
  int rows = -1;
  OnModal = [&](QDialog& ADialog) {
    shown = qobject_cast<TDlgQueryCode*>(&ADialog);
    if (shown) rows = shown->CodeLV->topLevelItemCount();
    EXPECT_EQ(ADialog.windowTitle(), ResStr(1747) + QStringLiteral(": Petrography"));
    return int(QDialog::Accepted);
  };
  ExecuteQueryCodeDialog(*D, QString());
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(rows, 0);
}

TEST_F(WildcardCodes, WithoutDictionaryTheEditVariantOnlyTellsSo) {
  QLineEdit edit;
  edit.setText(QStringLiteral("S%"));
  ExecuteQueryCodeDialogForEdit(nullptr, edit);
  EXPECT_TRUE(Modal.isEmpty()) << "no dialog";
  ASSERT_EQ(Messages.Texts.size(), 1);
  EXPECT_EQ(NoBlanks(Messages.Texts[0]), NoBlanks(ResStr(2737)));
  EXPECT_EQ(Messages.Captions[0], ResStr(4084));
  QStringList seen;
  OnModal = [&](QDialog& ADialog) {
    if (auto* d = qobject_cast<TDlgQueryCode*>(&ADialog)) seen << d->LabelCode->text();
    return int(QDialog::Accepted);
  };
  ExecuteQueryCodeDialogForEdit(D.get(), edit);
  EXPECT_EQ(seen, QStringList{QStringLiteral("S%")}) << "the edit's text";
  EXPECT_EQ(Messages.Texts.size(), 1);
}

TEST_F(WildcardCodes, GermanCaptionsFit) {
  UserLanguage = gstr_german;
  TDlgQueryCode dialog;
  dialog.TheDic = D.get();
  dialog.TheCodes = QStringLiteral("%");
  dialog.FillCodes();
  dialog.resize(480, 300);
  EXPECT_FALSE(SaveTestPicture(dialog, QStringLiteral("TDlgQueryCode-de")).isEmpty());
  EXPECT_EQ(CutCaptions(dialog).join(u'\n'), QString());
}
