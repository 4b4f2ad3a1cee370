// The look-up indexes of a dictionary answer exactly as plain scans of its codes do (first
// match among equal long texts, the nearest index in the order of the texts, codes through
// the code index while it is current and through the list once it is not), and a code-string
// walk takes each part off the front of its content in place.
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "dictionaries/CodeStringTestSupport.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "support/TestSupport.h"

namespace {

// 600 codes whose long texts repeat in groups, built in a scrambled order and sorted.
TQuarloPtr<TGClass_Dictionary> MakeRepeatingDictionary() {
  RegisterDictionaryClasses();
  auto d = TGClass_Dictionary::CreateRoot();
  d->Description()->SetDefaultStandard(1);
  for (int i = 0; i < 600; ++i) {
    const int k = (i * 257) % 600;
    d->Codes()->CODE_Add(QStringLiteral("K%1").arg(k, 4, 10, QLatin1Char('0')),
                         QStringLiteral("text %1").arg((k * 7) % 97), QString());
  }
  d->Codes()->PrepareRuntimes();
  return d;
}

// The first code in code order whose default long text is text; -1 when none.
int FirstCodeWithLong(const TGClass_DictionaryCodes& codes, const QString& text) {
  for (int k = 0; k < codes.CodeCount(); ++k)
    if (codes.CodeAt(k)->DefaultLong() == text) return k;
  return -1;
}

// The nearest index of a long text: the code of the first text not ordinally before it.
int NearestByLong(const TGClass_DictionaryCodes& codes, const QString& key) {
  std::vector<std::pair<QString, int>> texts;
  for (int k = 0; k < codes.CodeCount(); ++k) texts.push_back({codes.CodeAt(k)->DefaultLong(), k});
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [text, k] : texts)
    if (!(text < key)) return k;
  return codes.CodeCount() - 1;
}

}  // namespace

TEST(DictionaryIndexes, LongTextsFindTheFirstCodeAndTheNearestIndexOfAPlainScan) {
  auto d = MakeRepeatingDictionary();
  TGClass_DictionaryCodes& codes = *d->Codes();
  ASSERT_EQ(codes.CodeCount(), 600);
  for (int t = 0; t < 100; ++t) {
    const QString text = QStringLiteral("text %1").arg(t);
    EXPECT_EQ(codes.SEARCH_CodeIndexByDefaultLong(text), FirstCodeWithLong(codes, text)) << text.toStdString();
  }
  for (const char* key : {"", "a", "text", "text 1", "text 10x", "text 5", "text 96", "text 97", "zzz"}) {
    const QString k = QString::fromLatin1(key);
    if (k.isEmpty()) continue;
    EXPECT_EQ(codes.GetNearestIndex(k, true), NearestByLong(codes, k)) << key;
  }
  // The sorted items keep equal texts in code order, as inserting them one by one does.
  TDictionaryCodesLongReferences& refs = codes.LongReferences();
  ASSERT_EQ(refs.Count(), 600);
  for (int i = 1; i < refs.Count(); ++i) {
    const auto& a = refs.Item(i - 1);
    const auto& b = refs.Item(i);
    ASSERT_TRUE(a.DefaultLong < b.DefaultLong || (a.DefaultLong == b.DefaultLong && a.CodeItemIndex < b.CodeItemIndex))
        << i;
  }
  TDictionaryCodesLongReferences oneByOne;
  for (int k = 0; k < codes.CodeCount(); ++k) oneByOne.Add(codes.CodeAt(k)->DefaultLong(), k);
  for (int i = 0; i < refs.Count(); ++i) EXPECT_EQ(oneByOne.Item(i).CodeItemIndex, refs.Item(i).CodeItemIndex) << i;
  EXPECT_EQ(oneByOne.FirstCodeItemIndex(QStringLiteral("text 3")), refs.FirstCodeItemIndex(QStringLiteral("text 3")));
}

TEST(DictionaryIndexes, CodesAreFoundThroughTheIndexAndAfterChangesThroughTheList) {
  auto d = MakeRepeatingDictionary();
  TGClass_DictionaryCodes& codes = *d->Codes();
  for (int k = 0; k < codes.CodeCount(); ++k) {
    TGClass_DictionaryCode* c = codes.CodeAt(k);
    ASSERT_EQ(codes.SEARCH_SearchCode(c->Code(), false), c) << k;
  }
  EXPECT_EQ(codes.SEARCH_SearchCode(QStringLiteral("K9999"), false), nullptr);
  EXPECT_EQ(codes.SEARCH_SearchCode(QStringLiteral("k0001"), false), nullptr) << "case-sensitive";
  EXPECT_EQ(codes.SEARCH_SearchCode(QStringLiteral("k0001"), true), codes.CodeAt(1));
  // A renamed code: the old code is gone, the new one is found in the list.
  TGClass_DictionaryCode* renamed = codes.CodeAt(10);
  renamed->SetCode(QStringLiteral("K0010b"));
  EXPECT_EQ(codes.SEARCH_SearchCode(QStringLiteral("K0010"), false), nullptr);
  EXPECT_EQ(codes.SEARCH_SearchCode(QStringLiteral("K0010b"), false), renamed);
  // A deleted code is not found; the codes after it still are.
  codes.CODE_DeleteCode(QStringLiteral("K0020"));
  EXPECT_EQ(codes.SEARCH_SearchCode(QStringLiteral("K0020"), false), nullptr);
  EXPECT_EQ(codes.SEARCH_SearchCode(QStringLiteral("K0021"), false)->Code(), QStringLiteral("K0021"));
  // Equal codes: no index, the list's binary search answers.
  codes.CODE_Add(QStringLiteral("K0030"), QStringLiteral("again"), QString());
  codes.PrepareRuntimes();
  TGClass_DictionaryCode* found = codes.SEARCH_SearchCode(QStringLiteral("K0030"), false);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Code(), QStringLiteral("K0030"));
}

// Codes renamed, freed, added and copied over between look-ups, through the dictionary's
// routines and through the generic collection routines: every exact look-up answers the
// code a scan of the codes finds (a code among equal ones: one that carries the key), and
// a freed or removed code is never answered.
TEST(DictionaryIndexes, LookUpsFollowRenamedFreedAndAddedCodes) {
  auto d = MakeRepeatingDictionary();
  TGClass_DictionaryCodes& codes = *d->Codes();
  std::vector<TQuarloPtr<TG_Object>> removed;  // taken out of the collection, freed at the end
  const auto key = [](int k) { return QStringLiteral("K%1").arg(k, 4, 10, QLatin1Char('0')); };
  const auto byKey = [&](const QString& k) -> TGClass_DictionaryCode* {
    return codes.SEARCH_SearchCode(k, false);
  };
  const auto newCode = [](const QString& k) {
    auto c = TGClass_DictionaryCode::CreateRoot();
    c->SetCode(k);
    return c;
  };
  const struct {
    const char* name;
    std::function<void()> change;
    std::vector<QString> keys;  // keys to look up besides K0000 to K0599 and the codes
  } steps[] = {
      {"renamed", [&] { codes.CodeAt(10)->SetCode(QStringLiteral("K0010b")); }, {"K0010b"}},
      {"renamed twice", [&] {
         codes.CodeAt(11)->SetCode(QStringLiteral("K0011x"));
         codes.CodeAt(11)->SetCode(QStringLiteral("K0011y"));
       }, {"K0011x", "K0011y"}},
      {"freed", [&] { codes.FreeCollectionItem(codes.CodeAt(20)); }, {}},
      {"prepared again", [&] { codes.PrepareRuntimes(); }, {}},
      {"freed, another put in its place", [&] {
         codes.FreeI(codes.CodeAt(30));
         codes.Insert(newCode(QStringLiteral("K9990")).release());
       }, {"K9990"}},
      {"deleted through the dictionary", [&] { codes.CODE_DeleteCode(key(40)); }, {}},
      {"added through the dictionary", [&] {
         codes.CODE_Add(QStringLiteral("K0100a"), QStringLiteral("new"), QString());
         codes.CodeAt(codes.CodeCount() - 1)->SetCode(QStringLiteral("K0100b"));
       }, {"K0100a", "K0100b"}},
      {"prepared again", [&] { codes.PrepareRuntimes(); }, {}},
      {"added through the collection, another taken out", [&] {
         AddItemOf<TGClass_DictionaryCode>(&codes)->SetCode(QStringLiteral("K9995"));
         removed.emplace_back(codes.Delete(codes.CodeAt(50)));
       }, {"K9995"}},
      {"prepared again", [&] { codes.PrepareRuntimes(); }, {}},
      {"copied over", [&] { codes.CodeAt(60)->AssignClass(codes.CodeAt(61)); }, {}},
      {"equal codes prepared", [&] { codes.PrepareRuntimes(); }, {}},
      {"renamed among equal codes", [&] { codes.CodeAt(70)->SetCode(codes.CodeAt(70)->Code() + u'c'); }, {}},
  };
  for (const auto& step : steps) {
    step.change();
    std::vector<QString> keys = step.keys;
    for (int k = 0; k < 600; ++k) keys.push_back(key(k));
    for (int i = 0; i < codes.CodeCount(); ++i) keys.push_back(codes.CodeAt(i)->Code());
    // The scan: every code by its key, in the order of the codes.
    QHash<QString, std::vector<TGClass_DictionaryCode*>> scan;
    for (int i = 0; i < codes.CodeCount(); ++i) scan[codes.CodeAt(i)->Code()].push_back(codes.CodeAt(i));
    for (const QString& k : keys) {
      const std::vector<TGClass_DictionaryCode*> carrying = scan.value(k);
      TGClass_DictionaryCode* found = byKey(k);
      if (carrying.size() > 1) {
        EXPECT_TRUE(std::find(carrying.begin(), carrying.end(), found) != carrying.end())
            << step.name << " " << k.toStdString();
      } else {
        EXPECT_EQ(found, carrying.empty() ? nullptr : carrying.front()) << step.name << " " << k.toStdString();
      }
    }
  }
}

TEST(DictionaryIndexes, ACodeStringWalkCutsItsContentInPlace) {
  RegisterDictionaryClasses();
  LoadAllStringResources();
  TInMemoryDictionaries dictionaries;
  dictionaries.Add(QStringLiteral("WALK"), QStringLiteral(",;"), {{"G", "Gravel", ""}, {"S", "Sand", ""}});
  QString content;
  for (int i = 0; i < 400; ++i) content += QStringLiteral("G,S;'plain';x:1,");
  TDictionaryParseHelper p(content, QStringLiteral("WALK"), false, 0);
  p.NextCut();  // the first cut leaves the content the caller shares
  const QChar* begin = p.ActContent.constData();
  const QChar* end = begin + p.ActContent.size();
  int cuts = 1;
  while (p.CutCode != dpc_End && p.CutCode != dpc_OpenQuote) {
    p.NextCut();
    ++cuts;
    // The rest still lies in the same characters: nothing was copied.
    if (!p.ActContent.isEmpty()) {
      ASSERT_TRUE(p.ActContent.constData() >= begin && p.ActContent.constData() + p.ActContent.size() <= end)
          << "cut " << cuts << " after " << p.CutTeil.toStdString();
    }
  }
  EXPECT_GT(cuts, 2000);
}

// Preparing the run-time lists leaves the codes in the order, and with the sort numbers, that
// sorting them gives: codes in order, in order after a deletion, out of order, and equal
// codes whose sort numbers run against the list.
TEST(DictionaryIndexes, PreparingLeavesTheOrderAndSortNumbersOfASort) {
  RegisterDictionaryClasses();
  const struct {
    const char* name;
    std::vector<const char*> codes;
    const char* deleted;
    bool swapSortIDs;
  } cases[] = {
      {"in order", {"A", "B", "C", "D"}, "", false},
      {"in order after a deletion", {"A", "B", "C", "D"}, "B", false},
      {"out of order", {"C", "A", "D", "B"}, "", false},
      {"equal codes", {"A", "B", "B", "C"}, "", true},
  };
  for (const auto& c : cases) {
    auto prepared = TGClass_Dictionary::CreateRoot();
    auto sorted = TGClass_Dictionary::CreateRoot();
    for (TGClass_Dictionary* d : {prepared.get(), sorted.get()}) {
      d->Description()->SetDefaultStandard(1);
      for (size_t i = 0; i < c.codes.size(); ++i)
        d->Codes()->CODE_Add(QString::fromLatin1(c.codes[i]), QStringLiteral("t%1").arg(i), QString());
      if (*c.deleted) d->Codes()->FreeI(d->Codes()->SEARCH_SearchCode(QString::fromLatin1(c.deleted), false));
      if (c.swapSortIDs) std::swap(d->Codes()->CodeAt(1)->SortID, d->Codes()->CodeAt(2)->SortID);
    }
    prepared->Codes()->PrepareRuntimes();
    sorted->Codes()->SortUp(false);
    ASSERT_EQ(prepared->Codes()->CodeCount(), sorted->Codes()->CodeCount()) << c.name;
    for (int k = 0; k < sorted->Codes()->CodeCount(); ++k) {
      EXPECT_EQ(prepared->Codes()->CodeAt(k)->DefaultLong(), sorted->Codes()->CodeAt(k)->DefaultLong()) << c.name << k;
      EXPECT_EQ(prepared->Codes()->CodeAt(k)->SortID, sorted->Codes()->CodeAt(k)->SortID) << c.name << k;
    }
  }
}

// The run-time lists prepared on codes that had to be sorted first answer for the codes where
// the sort put them: each code and each long text finds its own code, on the dictionary
// itself and on one loaded from its stored form (which keeps the order and sort numbers).
TEST(DictionaryIndexes, ListsPreparedOnCodesSortedFirstFindEachCodeWhereTheSortPutIt) {
  RegisterDictionaryClasses();
  const struct {
    const char* name;
    std::vector<const char*> codes;
    bool swapSortIDs;  // the sort numbers of the first two codes run against the list
  } cases[] = {
      {"in order", {"A", "B", "C", "D"}, false},
      {"sort numbers against the list", {"A", "B", "C", "D"}, true},
      {"codes against the list", {"D", "C", "B", "A"}, true},
  };
  for (const auto& c : cases) {
    auto d = TGClass_Dictionary::CreateRoot();
    d->Description()->SetDefaultStandard(1);
    for (size_t i = 0; i < c.codes.size(); ++i)
      d->Codes()->CODE_Add(QString::fromLatin1(c.codes[i]), QStringLiteral("t%1").arg(c.codes[i]), QString());
    if (c.swapSortIDs) std::swap(d->Codes()->CodeAt(0)->SortID, d->Codes()->CodeAt(1)->SortID);
    auto loaded = TGClass_Dictionary::CreateRoot();
    ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(d->SaveQuarloClassToBytes())) << c.name;
    d->Codes()->PrepareRuntimes();
    for (TGClass_Dictionary* dict : {d.get(), loaded.get()}) {
      TGClass_DictionaryCodes* codes = dict->Codes();
      ASSERT_EQ(codes->CodeCount(), int(c.codes.size())) << c.name;
      for (int k = 0; k < codes->CodeCount(); ++k) {
        TGClass_DictionaryCode* code = codes->CodeAt(k);
        EXPECT_EQ(code->SortID, k + 1) << c.name << k;
        if (k > 0) { EXPECT_LT(codes->CodeAt(k - 1)->Code(), code->Code()) << c.name << k; }
        EXPECT_EQ(codes->SEARCH_SearchCode(code->Code(), false), code) << c.name << k;
        EXPECT_EQ(codes->SEARCH_CodeByDefaultLong(QStringLiteral("t") + code->Code()), code) << c.name << k;
      }
      EXPECT_EQ(codes->Languages(), QList<qint32>{1}) << c.name;
    }
  }
}

TEST(DictionaryIndexes, TheLongTextIndexAnswersItsOwnTextsAfterASortAddsAndAReplacement) {
  // Texts made here and held by the index alone once the list of items is handed over.
  const auto items = [](int from, int n) {
    std::vector<TDictionaryCodesLongItem> v;
    for (int i = 0; i < n; ++i) v.push_back({QStringLiteral("t%1").arg((from + i) * 7919 % 1000), i});
    return v;
  };
  const auto answers = [](const TDictionaryCodesLongReferences& refs, const std::vector<QString>& texts) {
    std::vector<int> found;
    for (const QString& t : texts) found.push_back(refs.FirstCodeItemIndex(t));
    return found;
  };
  std::vector<QString> firstTexts, added, secondTexts;
  for (const TDictionaryCodesLongItem& i : items(0, 300)) firstTexts.push_back(QString(i.DefaultLong.data()));
  for (int i = 0; i < 300; ++i) added.push_back(QStringLiteral("added %1").arg(i));
  QHash<QString, int> second;
  for (const TDictionaryCodesLongItem& i : items(500, 10)) {
    secondTexts.push_back(QString(i.DefaultLong.data()));
    second.insert(i.DefaultLong, i.CodeItemIndex);
  }
  std::vector<int> firstIndexes(300), addedIndexes(300), none(300, -1), afterReplacement;
  for (int i = 0; i < 300; ++i) {
    firstIndexes[size_t(i)] = i;
    addedIndexes[size_t(i)] = 1000 + i;
    afterReplacement.push_back(second.value(firstTexts[size_t(i)], -1));
  }

  TDictionaryCodesLongReferences refs;
  refs.Assign(items(0, 300));
  EXPECT_EQ(answers(refs, firstTexts), firstIndexes);
  EXPECT_EQ(refs.Item(0).DefaultLong, QStringLiteral("t0"));  // sorted now
  for (int i = 0; i < 300; ++i) refs.Add(QString(added[size_t(i)].data()), 1000 + i);  // the items grow
  EXPECT_EQ(answers(refs, firstTexts), firstIndexes);
  EXPECT_EQ(answers(refs, added), addedIndexes);
  refs.Assign(items(500, 10));
  EXPECT_EQ(answers(refs, firstTexts), afterReplacement);
  EXPECT_EQ(answers(refs, added), none);
  EXPECT_EQ(answers(refs, secondTexts), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  refs.Clear();
  EXPECT_EQ(answers(refs, secondTexts), std::vector<int>(10, -1));
}
