// The layer-description code tables: look-ups and alternatives, the "§" code lists, phrase
// and "RE:" replacement with their action lines, an invalid expression, and the import of a
// dictionary code transformer file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_SvzCodeTransformer.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

class SvzCodeTransformer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // Created anew for each test and after the classes are registered, so no test sees the
    // dictionaries of another.
    T = TGClass_SvzCodeTransformer::CreateRoot();
  }
  // Each call adds a further dictionary with the same three names. Tests with several dictionaries
  // therefore work with the returned pointer, since a search by name could not tell them apart.
  TGClass_SvzCodeTransformDictionary* Dictionary(std::initializer_list<std::pair<const char*, const char*>> Items) {
    auto* d = T->Dictionaries()->AddDictionary(QStringLiteral("PHRASE"), QStringLiteral("CODE"),
                                               QStringLiteral("S3PETRO"));
    // The items keep the order of the list, and the order counts: replacements run from first to
    // last, and a look-up takes the first match.
    for (const auto& [in, out] : Items) d->Items()->AddItem(QString::fromUtf8(in), QString::fromUtf8(out));
    return d;
  }
  // The dictionary as stored and loaded again (the alternatives are computed then).
  TQuarloPtr<TGClass_SvzCodeTransformer> Reloaded() {
    auto back = TGClass_SvzCodeTransformer::CreateRoot();
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(back->LoadQuarloClassFromBytes(T->SaveQuarloClassToBytes()));
    return back;
  }
  TQuarloPtr<TGClass_SvzCodeTransformer> T;
};

TEST_F(SvzCodeTransformer, AlternativesAreTheOtherOutputsOfTheSameInput) {
  // "ms" stands at 0, 2, 3 and 4 with the outputs mS, gS, mS and fS. An item's alternatives are
  // those outputs that differ from its own, in list order and with repetitions: item 0 gets
  // "gS,fS", item 2 gets "mS,mS,fS".
  Dictionary({{"ms", "mS"}, {"G", "G"}, {"ms", "gS"}, {"ms", "mS"}, {"ms", "fS"}, {"x", "y"}});
  EXPECT_EQ(ItemAs<TGClass_SvzCodeTransformItem>(ItemAs<TGClass_SvzCodeTransformDictionary>(T->Dictionaries(), 0)->Items(), 0)
                ->AlternativTranslation(),
            QString());  // items added after construction: nothing computed yet
  auto back = Reloaded();
  // The names of a dictionary are found in any case, while the codes inside it are compared
  // exactly, as "MS" shows below.
  auto* d = back->GetDictionary(QStringLiteral("phrase"), QStringLiteral("code"), QStringLiteral("s3petro"));
  ASSERT_NE(d, nullptr);
  const auto alt = [&](int i) { return ItemAs<TGClass_SvzCodeTransformItem>(d->Items(), i)->AlternativTranslation(); };
  EXPECT_EQ(alt(0), QStringLiteral("gS,fS"));
  EXPECT_EQ(alt(1), QString());
  EXPECT_EQ(alt(2), QStringLiteral("mS,mS,fS"));
  EXPECT_EQ(alt(3), QStringLiteral("gS,fS"));
  EXPECT_EQ(alt(4), QStringLiteral("mS,gS,mS"));
  EXPECT_EQ(alt(5), QString());

  QString alternative = QStringLiteral("kept");
  // The first item with this input gives the result, and its alternatives replace what the
  // variable held.
  EXPECT_EQ(d->ConvertCode(QStringLiteral("ms"), alternative), QStringLiteral("mS"));
  EXPECT_EQ(alternative, QStringLiteral("gS,fS"));
  alternative = QStringLiteral("kept");
  // Without a match the result is empty and the variable keeps its old value. A caller that reuses
  // it must reset it first.
  EXPECT_EQ(d->ConvertCode(QStringLiteral("MS"), alternative), QString());
  EXPECT_EQ(alternative, QStringLiteral("kept"));
  EXPECT_TRUE(d->Items()->HasTransformation(QStringLiteral("x")));
  EXPECT_EQ(d->FindTransformItem(QStringLiteral("X")), nullptr);
}

TEST_F(SvzCodeTransformer, PlainPhrases) {
  QStringList actions;
  // Each item works on the result of the one before: "ab" becomes "x", and the second item turns
  // that "x" into "y". Both steps leave an action line of input and output.
  auto* chain = Dictionary({{"ab", "x"}, {"x", "y"}});
  EXPECT_EQ(chain->ReplacePhrase(QStringLiteral("ab"), actions), QStringLiteral("y"));
  EXPECT_EQ(actions, QStringList({"ab|x", "x|y"}));

  actions.clear();
  // The output "->" deletes the phrase together with its separator or its brackets, so neither
  // ",," nor "()" remains.
  auto* del = Dictionary({{"ms", "->"}});
  EXPECT_EQ(del->ReplacePhrase(QStringLiteral("G,ms,fs"), actions), QStringLiteral("G,fs"));
  EXPECT_EQ(del->ReplacePhrase(QStringLiteral("G(ms),fs"), actions), QStringLiteral("G,fs"));
  // Two calls, two lines: the replacement appends to the list and does not clear it.
  EXPECT_EQ(actions, QStringList({"ms|->", "ms|->"}));

  // The quoted form: "'(" + the phrase without its apostrophes and quotes + ")'".
  actions.clear();
  auto* quoted = Dictionary({{"'\"schwach\"'", "'"}});
  EXPECT_EQ(quoted->ReplacePhrase(QStringLiteral("G,'(schwach)'"), actions), QStringLiteral("G,'"));
  // The action line shows the form that was found in the text, not the phrase as stored in the
  // dictionary.
  EXPECT_EQ(actions, QStringList({"'(schwach)'|'"}));

  // An empty phrase occurs nowhere.
  actions.clear();
  EXPECT_EQ(Dictionary({{"", "x"}})->ReplacePhrase(QStringLiteral("G"), actions), QStringLiteral("G"));
  EXPECT_TRUE(actions.isEmpty());
}

TEST_F(SvzCodeTransformer, RegularExpressions) {
  QStringList actions;
  // Groups can be written as "\1" or "$2", also mixed in one output.
  auto* d = Dictionary({{"RE:(\\d+)-(\\d+)", "\\1 bis $2"}});
  EXPECT_EQ(d->ReplacePhrase(QStringLiteral("1-2, 3-4 und 10-20"), actions),
            QStringLiteral("1 bis 2, 3 bis 4 und 10 bis 20"));
  // One line for each match, in text order, with the expression behind it in brackets.
  EXPECT_EQ(actions, QStringList({"1-2|1 bis 2 (RE:(\\d+)-(\\d+))", "3-4|3 bis 4 (RE:(\\d+)-(\\d+))",
                                  "10-20|10 bis 20 (RE:(\\d+)-(\\d+))"}));

  // "\0" is the whole match; "\\" and "$$" the characters; a digit never read past the end.
  actions.clear();
  // Traced for the match "G": "\0" gives G, the double backslash one backslash, "$$" one dollar
  // sign. The last "$" has no character behind it and stays as it is, so two dollar signs come
  // out.
  auto* whole = Dictionary({{"RE:G", "[\\0]\\\\$$$"}});
  EXPECT_EQ(whole->ReplacePhrase(QStringLiteral("xGx"), actions), QStringLiteral("x[G]\\$$x"));

  // No match: no action line.
  actions.clear();
  EXPECT_EQ(d->ReplacePhrase(QStringLiteral("G"), actions), QStringLiteral("G"));
  EXPECT_TRUE(actions.isEmpty());
}

// An expression that does not compile raises the error out of the replacement; the action
// lines of the items before it stay.
TEST_F(SvzCodeTransformer, AnInvalidExpressionRaisesAndKeepsTheLinesBefore) {
  QStringList actions;
  // The group in the second expression is not closed. The items on both sides are valid, which
  // shows how far the replacement gets.
  auto* d = Dictionary({{"s", "S"}, {"RE:(G", "x"}, {"u", "U"}});
  for (int round = 0; round < 2; ++round) {  // also once the pattern was met before
    actions.clear();
    try {
      d->ReplacePhrase(QStringLiteral("G,s,u"), actions);
      // Without this line the test would pass silently if no error were raised.
      ADD_FAILURE() << "no error for an invalid expression";
    } catch (const EQuarloError& e) {
      EXPECT_TRUE(QString(e.Message()).startsWith(QStringLiteral("The regular expression RE:(G of the code table is not valid")))
          << QString(e.Message()).toStdString();
    }
    // The item "u" behind the invalid one is not reached, although the text contains it.
    EXPECT_EQ(actions, QStringList({"s|S"}));
  }
}

TEST_F(SvzCodeTransformer, CodeListsAndDestinationLists) {
  auto* d = Dictionary({});
  // With true the inputs are stored in apostrophes; 'g' already has them and gets no second pair.
  // Blanks around the input are cut off. The second line for fs, the line without a section sign
  // and the one with an empty output are not taken, so three of six remain.
  d->Items()->AddFromCsv({QStringLiteral("fs\u00a7Fs\u00a7"), QStringLiteral("fs\u00a7fs"),
                          QStringLiteral("'g'\u00a7G\u00a7note"), QStringLiteral("no section sign"),
                          QStringLiteral("u\u00a7\u00a7x"), QStringLiteral(" s \u00a7S:x")},
                         true);
  QStringList lines;
  d->Items()->SetToCsv(lines);
  EXPECT_EQ(lines, QStringList({"'fs'\u00a7Fs\u00a7", "'g'\u00a7G\u00a7note", "'s'\u00a7S:x\u00a7"}));
  // With false the input stays without apostrophes, though the blanks are still cut off. The new
  // item goes behind the three others, to index 3.
  d->Items()->AddFromCsv({QStringLiteral(" s \u00a7S:y")}, false);
  EXPECT_EQ(ItemAs<TGClass_SvzCodeTransformItem>(d->Items(), 3)->InputCode(), QStringLiteral("s"));

  QStringList list;
  // Collects the inputs whose output begins with "S:", here "S:x" and "S:y".
  d->GetListForDestinationClass(QStringLiteral("S:"), list);
  EXPECT_EQ(list, QStringList({"'s'", "s"}));
  QStringList src, dst;
  d->GetLists(src, dst);
  EXPECT_EQ(src.size(), 4);
  EXPECT_EQ(dst[1], QStringLiteral("G"));

  // The item "s" comes first and also hits the s inside "fs", which becomes "fS". After that "fs"
  // no longer occurs, and the second item has nothing to do.
  auto* parts = Dictionary({{"s", "S"}, {"fs", "FS"}});
  EXPECT_EQ(parts->ConvertCodeParts(QStringLiteral("Gs,fs")), QStringLiteral("GS,fS"));
  // When nothing was replaced the result is empty, not the unchanged input.
  EXPECT_EQ(parts->ConvertCodeParts(QStringLiteral("G")), QString());
}

TEST_F(SvzCodeTransformer, GetDictionaryIgnoresCase) {
  auto* d = T->Dictionaries()->AddDictionary(QStringLiteral("CODE"), QStringLiteral("CODE"), QStringLiteral("S3PETRO"));
  EXPECT_EQ(T->GetDictionary(QStringLiteral("code"), QStringLiteral("CODE"), QStringLiteral("s3petro")), d);
  EXPECT_EQ(T->GetDictionary(QStringLiteral("code"), QStringLiteral("LOWER"), QStringLiteral("s3petro")), nullptr);
  EXPECT_EQ(d->GetUserClassName(), QStringLiteral("S3PETRO : CODE"));
  EXPECT_EQ(T->GetUserClassName(), ResStr(6094));
}

TEST_F(SvzCodeTransformer, ImportsAnAppendsTheDictionariesOfACodeTableFile) {
  // One dictionary is there before the import. The count of 4 below shows that the three from the
  // file are added to it and do not replace it.
  T->Dictionaries()->AddDictionary(QStringLiteral("EXACT"), QStringLiteral("CODE"), QStringLiteral("S3PETRO"));
  T->ImportDictCodeTransformer(FixturePath(QStringLiteral("exchange/conversion/SVZ-SEP1-SEP3.trl")));
  ASSERT_EQ(T->Dictionaries()->ItemCount(), 4);
  auto* upper = T->GetDictionary(QStringLiteral("UPPER"), QStringLiteral("LOWER"), QStringLiteral("S3PETRO"));
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(upper->Remarks(), QStringLiteral("Tabelle f\u00fcr S3PETRO"));
  QStringList src, dst;
  upper->GetLists(src, dst);
  EXPECT_EQ(src, QStringList({"G", "S", "X"}));
  EXPECT_EQ(dst, QStringList({"g", "s", "x"}));
  // Imported items have no alternatives until the table is stored and loaded again.
  auto* code = T->GetDictionary(QStringLiteral("CODE"), QStringLiteral("CODE"), QStringLiteral("S3PETRO"));
  QString alternative;
  EXPECT_EQ(code->ConvertCode(QStringLiteral("fs"), alternative), QStringLiteral("fS"));
  EXPECT_EQ(alternative, QString());
  auto back = Reloaded();
  // The pointer now refers to the reloaded table; the one in T is still without alternatives.
  code = back->GetDictionary(QStringLiteral("CODE"), QStringLiteral("CODE"), QStringLiteral("S3PETRO"));
  EXPECT_EQ(code->ConvertCode(QStringLiteral("fs"), alternative), QStringLiteral("fS"));
  EXPECT_EQ(alternative, QStringLiteral("mS"));

  // A missing or damaged file appends nothing.
  EXPECT_EQ(ErrorOf([&] { T->ImportDictCodeTransformer(QStringLiteral("/nonexistent/x.trl")); }), 3692);
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("cut.trl")));
  QFile src2(FixturePath(QStringLiteral("exchange/conversion/SVZ-SEP1-SEP3.trl")));
  ASSERT_TRUE(src2.open(QIODevice::ReadOnly));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The copy lacks its last three bytes, so reading begins well and fails only at the end.
  f.write(src2.readAll().chopped(3));
  // Closed before the import, so that the bytes are in the file when it is read.
  f.close();
  EXPECT_NE(ErrorOf([&] { T->ImportDictCodeTransformer(f.fileName()); }), 0);
  // Still 4: dictionaries that were read before the damage must not stay behind.
  EXPECT_EQ(T->Dictionaries()->ItemCount(), 4);
}

}  // namespace
