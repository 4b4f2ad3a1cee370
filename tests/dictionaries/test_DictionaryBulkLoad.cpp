// The dictionary's own load (its codes placed in bulk) gives the tree the generic load gives:
// the same objects, items, numbers, owners and values, the same stored bytes and the same
// indexes, over the committed fixture and a generated dictionary of deep and wide codes. A
// stream it does not know whole goes to the generic load, and a damaged stream is refused
// with the generic load's error, the dictionary left as it was.
#include <gtest/gtest.h>

#include <QtEndian>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryBulkLoad.h"
#include "objectmodel/Quarlo.ItemPool.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"

namespace {

// Every object and item of the tree, one line each: depth, class or kind, number, sort
// number, whether its owner link points to the object above, and the value.
void DumpTree(const TG_Quarlo& q, const TG_Quarlo* owner, int depth, QStringList& lines) {
  lines << QStringLiteral("%1 %2 #%3 sort %4 owner %5 items %6")
               .arg(depth)
               .arg(q.ClassType()->ClassName())
               .arg(q.Ident())
               .arg(q.SortID)
               .arg(q.ParentQuarlo == owner ? QStringLiteral("ok") : QStringLiteral("WRONG"))
               .arg(q.Items().size());
  for (TG_Object* item : q.Items()) {
    if (const TG_Quarlo* child = item->AsQuarlo()) {
      DumpTree(*child, &q, depth + 1, lines);
    } else if (const TG_Property* p = item->AsProperty()) {
      lines << QStringLiteral("%1 %2 #%3 = %4")
                   .arg(depth + 1)
                   .arg(p->PropertyClass()->ClassName())
                   .arg(p->Ident())
                   .arg(p->GetVariantValue().AsString());
    }
  }
}

QStringList Tree(const TG_Quarlo& q) {
  QStringList lines;
  DumpTree(q, q.ParentQuarlo, 0, lines);
  return lines;
}

// What the indexes and lists made at the end of a load answer.
QStringList Indexes(TGClass_Dictionary& d) {
  QStringList lines;
  TGClass_DictionaryCodes* codes = d.Codes();
  QStringList languages;
  for (qint32 l : codes->Languages()) languages << QString::number(l);
  lines << QStringLiteral("languages %1").arg(languages.join(u','));
  lines << QStringLiteral("ext-int %1").arg(codes->ExtIntCodes().ToStringList().join(u','));
  lines << QStringLiteral("numbers %1..%2").arg(d.FDic_MinZahl).arg(d.FDic_MaxZahl);
  lines << QStringLiteral("long texts %1").arg(codes->LongReferences().Count());
  for (int k = 0; k < codes->CodeCount(); ++k) {
    const QString code = codes->CodeAt(k)->Code();
    const QString text = codes->CodeAt(k)->DefaultLong();
    const TGClass_DictionaryCode* found = codes->SEARCH_SearchCode(code, false);
    lines << QStringLiteral("%1: code %2 at %3, text at %4")
                 .arg(k)
                 .arg(code)
                 .arg(found ? codes->Items().indexOf(const_cast<TGClass_DictionaryCode*>(found)) : -1)
                 .arg(codes->SEARCH_CodeIndexByDefaultLong(text));
  }
  return lines;
}

struct TLoaded {
  TQuarloPtr<TGClass_Dictionary> Dictionary;
  quint16 Error = 0;
  QString Message;
};

// A new dictionary holding a small one first (so that a refused load shows what it keeps),
// then bytes loaded by the dictionary's own load (bulk) or the generic one.
TLoaded Load(const QByteArray& bytes, bool bulk) {
  TLoaded r;
  r.Dictionary = MakeTestDictionary({{"OLD", "Old code", ""}});
  const QByteArray before = r.Dictionary->SaveQuarloClassToBytes();
  try {
    TQuarloStream s(bytes);
    if (bulk)
      r.Dictionary->LoadQuarloClassFromStream(s);
    else
      LoadDictionaryGeneric(*r.Dictionary, s);
  } catch (const EQuarloError& e) {
    r.Error = e.QXError();
    r.Message = e.Message();
    EXPECT_EQ(r.Dictionary->SaveQuarloClassToBytes(), before) << "a refused load changed the dictionary";
  }
  return r;
}

// The bulk load took the stream itself (true) or gave it to the generic load.
bool BulkTakes(const QByteArray& bytes) {
  auto d = TGClass_Dictionary::CreateRoot();
  TQuarloStream s(bytes);
  return LoadDictionaryInBulk(*d, s);
}

void ExpectSameLoad(const QByteArray& bytes, const QString& what) {
  SCOPED_TRACE(what.toStdString());
  const TLoaded bulk = Load(bytes, true);
  const TLoaded generic = Load(bytes, false);
  ASSERT_EQ(bulk.Error, generic.Error);
  EXPECT_EQ(bulk.Message, generic.Message);
  EXPECT_EQ(Tree(*bulk.Dictionary), Tree(*generic.Dictionary));
  EXPECT_EQ(bulk.Dictionary->SaveQuarloClassToBytes(), generic.Dictionary->SaveQuarloClassToBytes());
  EXPECT_TRUE(bulk.Dictionary->Compare_ClassIdenticalOneWay(generic.Dictionary.get()));
  EXPECT_TRUE(generic.Dictionary->Compare_ClassIdenticalOneWay(bulk.Dictionary.get()));
  EXPECT_EQ(Indexes(*bulk.Dictionary), Indexes(*generic.Dictionary));
}

// Codes of every shape a dictionary stores: several standards per code, localized texts in
// several languages, signs, graphics and grammar with values of every kind, type lists,
// empty and long texts, equal long texts, codes stored out of order, parameters and a tree.
QByteArray GeneratedDictionary(int codes) {
  auto d = MakeTestDictionary({});
  d->Description()->SetUseExtIntCodes(true);
  d->Description()->SetDelimiters(QStringLiteral(",;"));
  const QString longText = QString(5000, u'x') + QStringLiteral(" \u00e4\u00f6\u00fc\u20ac");
  for (int i = 0; i < codes; ++i) {
    const int k = (i * 37) % codes;
    const QString text = k % 5 == 0 ? QString() : k % 7 == 0 ? longText : QStringLiteral("text %1").arg(k % 11);
    TGClass_DictionaryCode* c =
        d->Codes()->CODE_Add(QStringLiteral("C%1").arg(k), text, k % 3 ? QStringLiteral("N%1").arg(k) : QString());
    c->SetCodeDB(k % 2 ? QStringLiteral("DB%1").arg(k) : QString());
    c->SetCodeBaseOptions(quint32(k) * 2654435761u);
    c->SetCodeGroupOptions(quint32(k % 4));
    c->SetSymbolLogGroup(quint8(k % 4));
    c->SetTranslateNumberType(TDictCodeTranslateNumberType(k % 7));
    c->SetCodeCategories(k % 4 == 1 ? QStringLiteral("A, B") : QString());
    for (int t = 0; t < k % 4; ++t) c->CodeTypes()->Types()->AddID(quint32(100 + t));
    if (k % 3 == 0) c->CodeTypes()->Attributes()->AddID(quint32(k));
    TGClass_DictionaryCodeDef* def = c->CodeDefs()->DefaultCodeDef();
    def->Sign()->SetIntensity(quint8(k));
    def->Sign()->SetSign1(quint16(k * 3));
    def->Sign()->SetSignColor(0xFF00FFu + quint32(k));
    def->Sign()->SetPercentFormula(k % 2 ? QStringLiteral("%1*2").arg(k) : QString());
    def->Sign()->SetTransparent(k % 2 == 0);
    def->Graphic()->SetGraphicType(quint16(k % 9));
    def->Graphic()->SetTextAlign(quint8(k % 3));
    def->Grammar()->SetUseGrammar(k % 2 == 1);
    def->Grammar()->SetGrammarType(TCWB_GrammatikType(k % 5));
    if (k % 2 == 0) def->Long_LocalizeStrings()->SetString(gstr_english, QStringLiteral("english %1").arg(k));
    // Stored without localized texts: the load makes the entry of the stored text.
    if (k % 6 == 1) def->Long_LocalizeStrings()->Clear();
    // Further standards, some with texts of their own.
    for (int s = 2; s <= 1 + k % 4; ++s) {
      TGClass_DictionaryCodeDef* other = c->CodeDefs()->LanguageCodeDefNeeded(s);
      other->SetLong(k % 2 ? QStringLiteral("long %1 in %2").arg(k).arg(s) : QString());
      other->SetNorm(QStringLiteral("norm %1").arg(s));
    }
  }
  // Stored as added: out of code order, which the load sorts.
  d->Params()->AddParam(QStringLiteral("$TRNUMB2"), QStringLiteral("20"), QStringLiteral("2"));
  d->Params()->AddParam(QStringLiteral("$TRNUMB5"), QStringLiteral("50"), QStringLiteral("5"));
  TGClass_DictionaryTreeNode* node =
      d->DictionaryTree()->RootNode()->AddNode(dicttn_class, QStringLiteral("Coarse"), QStringLiteral("C"));
  for (int i = 0; i < 3; ++i) node = node->AddNode(dicttn_class, QStringLiteral("Level %1").arg(i), QString());
  node->AddNode(dicttn_code, QStringLiteral("C1"));
  return d->SaveQuarloClassToBytes();
}

// Walks a well-formed record at pos (after its tag); calls seen(classID, offset) for it and
// every nested record, and number(offset) for every 32-bit count or length field.
void WalkRecord(const QByteArray& b, qsizetype& pos, const std::function<void(quint16, qsizetype)>& seen,
                const std::function<void(qsizetype)>& field) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.constData());
  seen(qFromLittleEndian<quint16>(p + pos + 1), pos);
  field(pos + 3);
  const qint32 count = qFromLittleEndian<qint32>(p + pos + 3);
  pos += 7;
  static constexpr int kSize[16] = {-1, -1, 0, 1, 2, 4, 2, 4, 8, 8, 0, 0, 8, -1, 8, -1};
  for (qint32 i = 0; i < count; ++i) {
    const quint8 tag = p[pos++];
    if (tag == STag_Object) {
      WalkRecord(b, pos, seen, field);
      continue;
    }
    ++pos;
    if (kSize[tag] > 0) {
      pos += kSize[tag];
    } else {
      field(pos);
      pos += 4 + std::max(0, qFromLittleEndian<qint32>(p + pos));
    }
  }
}

QList<qsizetype> Fields(const QByteArray& bytes, qsizetype body) {
  QList<qsizetype> fields;
  qsizetype pos = body + 1;
  WalkRecord(bytes, pos, [](quint16, qsizetype) {}, [&](qsizetype at) { fields << at; });
  return fields;
}

QByteArray WithInt32(QByteArray bytes, qsizetype at, qint32 value) {
  qToLittleEndian(value, bytes.data() + at);
  return bytes;
}

// The offset of the dictionary's record (its object tag) after the header.
constexpr qsizetype kBody = 2 + 2 + 15 + 2;

class DictionaryBulkLoad : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDictionaryClasses(); }
  TFakeTranslationTypes FStandards;
};

TEST_F(DictionaryBulkLoad, GivesTheGenericTreeForTheFixtureAndAGeneratedDictionary) {
  QFile fixture(FixturePath(QStringLiteral("forms/TGClass_Dictionary/object.bin")));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QByteArray fixed = fixture.readAll();
  EXPECT_TRUE(BulkTakes(fixed));
  ExpectSameLoad(fixed, QStringLiteral("fixture"));
  QFile refused(FixturePath(QStringLiteral("forms/TGClass_Dictionary/refused-truncated.bin")));
  ASSERT_TRUE(refused.open(QIODevice::ReadOnly));
  const QByteArray truncated = refused.readAll();
  EXPECT_FALSE(BulkTakes(truncated));
  ExpectSameLoad(truncated, QStringLiteral("refused fixture"));
  EXPECT_NE(Load(truncated, true).Error, 0);

  for (int codes : {0, 1, 2, 60}) {
    const QByteArray bytes = GeneratedDictionary(codes);
    EXPECT_TRUE(BulkTakes(bytes)) << codes;
    ExpectSameLoad(bytes, QStringLiteral("%1 codes").arg(codes));
  }
  // The loaded codes stand sorted with their owners, localized texts and indexes.
  const TLoaded loaded = Load(GeneratedDictionary(60), true);
  TGClass_DictionaryCodes* codes = loaded.Dictionary->Codes();
  ASSERT_EQ(codes->CodeCount(), 60);
  EXPECT_EQ(codes->CodeAt(0)->Code(), QStringLiteral("C0"));
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("C14"), false)->DefaultLong(), QString(5000, u'x') + QStringLiteral(" \u00e4\u00f6\u00fc\u20ac"));
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("C3"), false)->TranslationLong(4, false), QStringLiteral("long 3 in 4"));
  EXPECT_EQ(codes->Languages(), QList<qint32>({1, 2, 3, 4}));
  TGClass_DictionaryCodeDef* remade = codes->SEARCH_SearchCode(QStringLiteral("C1"), false)->CodeDefs()->DefaultCodeDef();
  EXPECT_EQ(remade->Long_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(remade->Long(), QStringLiteral("text 1"));
  EXPECT_EQ(loaded.Dictionary->FDic_MinZahl, 2);
  EXPECT_EQ(loaded.Dictionary->FDic_MaxZahl, 5);
}

// What the code look-ups of a loaded dictionary answer, then what they and the texts answer
// after the same changes: a localized text changed, one of two equal codes renamed.
QStringList AnswersAndAfterChanges(TGClass_Dictionary& d) {
  QStringList lines;
  TGClass_DictionaryCodes* codes = d.Codes();
  const auto where = [codes](const char* code) {
    const TGClass_DictionaryCode* c = codes->SEARCH_SearchCode(QString::fromLatin1(code), false);
    return QString::number(c ? codes->Items().indexOf(const_cast<TGClass_DictionaryCode*>(c)) : -1);
  };
  lines << where("B") << where("C") << where("D") << where("X");
  TGClass_DictionaryCodeDef* def = codes->CodeAt(2)->CodeDefs()->DefaultCodeDef();
  def->Long_LocalizeStrings()->SetString(gstr_german, QStringLiteral("changed"));
  lines << def->LongStream() << def->Norm() << def->Long_LocalizeStrings()->GetString(gstr_german)
        << def->Long_LocalizeStrings()->GetString(gstr_english);
  codes->CodeAt(0)->SetCode(QStringLiteral("Z"));
  lines << where("B") << where("Z") << where("C");
  return lines;
}

TEST_F(DictionaryBulkLoad, EqualCodesAndTextsStoredTwiceAnswerAsTheGenericLoadAlsoAfterChanges) {
  // Two equal codes (no code index: the codes' binary search answers, which finds the second
  // B), and a code whose norm and localized German text repeat its stored text while its
  // English text has the same length and differs.
  auto d = MakeTestDictionary({{"B", "first", "n1"}, {"B", "second", "n2"}, {"C", "same", "same"}, {"D", "dd", ""}});
  d->Codes()->CodeAt(2)->CodeDefs()->DefaultCodeDef()->Long_LocalizeStrings()->SetString(gstr_english,
                                                                                          QStringLiteral("samf"));
  d->REFRESH_CodesRuntimes();
  const QByteArray bytes = d->SaveQuarloClassToBytes();
  EXPECT_TRUE(BulkTakes(bytes));
  ExpectSameLoad(bytes, QStringLiteral("equal codes and texts"));
  const TLoaded bulk = Load(bytes, true);
  const TLoaded generic = Load(bytes, false);
  const QStringList answers = AnswersAndAfterChanges(*bulk.Dictionary);
  EXPECT_EQ(answers, AnswersAndAfterChanges(*generic.Dictionary));
  EXPECT_EQ(answers, QStringList({"1", "2", "3", "-1", "same", "same", "changed", "samf", "1", "-1", "2"}));
}

TEST_F(DictionaryBulkLoad, GivesEveryBlockOfItsCodesBackWhenTheDictionaryIsLoadedAgainOrFreed) {
  const QByteArray bytes = GeneratedDictionary(60);
  const std::int64_t before = TQuarloItemBlock::LiveBlocks();
  {
    TLoaded loaded = Load(bytes, true);
    EXPECT_GE(TQuarloItemBlock::LiveBlocks() - before, 60);
    const std::int64_t once = TQuarloItemBlock::LiveBlocks();
    // A load over a loaded dictionary releases its codes first.
    TQuarloStream s(bytes);
    loaded.Dictionary->LoadQuarloClassFromStream(s);
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), once);
    // A code freed alone gives its block back at once.
    TGClass_DictionaryCodes* codes = loaded.Dictionary->Codes();
    codes->FreeI(codes->Items()[7]);
    EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), once - 1);
  }
  EXPECT_EQ(TQuarloItemBlock::LiveBlocks(), before);
}

TEST_F(DictionaryBulkLoad, LeavesStreamsItDoesNotKnowWholeToTheGenericLoad) {
  const QByteArray bytes = GeneratedDictionary(4);
  // The first code record and the codes' count.
  qsizetype firstCode = -1, codesCount = -1;
  {
    qsizetype pos = kBody + 1;
    WalkRecord(
        bytes, pos,
        [&](quint16 id, qsizetype at) {
          if (id == TGClass_DictionaryCodes::ClassID) codesCount = at + 3;
          if (id == TGClass_DictionaryCode::ClassID && firstCode < 0) firstCode = at;
        },
        [](qsizetype) {});
  }
  ASSERT_GT(firstCode, 0);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qint32 items = qFromLittleEndian<qint32>(p + firstCode + 3);

  struct TCase {
    const char* what;
    QByteArray bytes;
  };
  // A code with one item more (a number its declarations do not take).
  QByteArray extension = bytes;
  extension.insert(firstCode + 7, QByteArray::fromHex("0363") + QByteArray(1, '\x2a'));
  qToLittleEndian(items + 1, extension.data() + firstCode + 3);
  // A code whose last item (its categories) is missing: an older form.
  QByteArray missing = bytes;
  {
    qsizetype pos = firstCode;
    WalkRecord(bytes, pos, [](quint16, qsizetype) {}, [](qsizetype) {});
    const qsizetype lastItem = pos - 6;  // tag, number and an empty text's 4-byte count
    ASSERT_EQ(bytes.mid(lastItem, 2), QByteArray::fromHex("0209"));
    missing.remove(lastItem, 6);
    qToLittleEndian(items - 1, missing.data() + firstCode + 3);
  }
  // A code definition list in place of a code in the codes' list (refused by both).
  QByteArray otherClass = bytes;
  qToLittleEndian(quint16(TGClass_DictionaryCodeDefs::ClassID), otherClass.data() + firstCode + 1);
  // Another version of the stream, 2.1.
  QByteArray version = bytes;
  version[kBody - 1] = 1;
  // Trailing bytes after the dictionary's record stay unread by both.
  const QByteArray trailing = bytes + QByteArray("tail");
  // A negative count of codes reads as none.
  const QByteArray negative = WithInt32(bytes, codesCount, -5);

  for (const TCase& c : {TCase{"extension", extension}, TCase{"missing item", missing},
                         TCase{"other class", otherClass}, TCase{"version", version}}) {
    EXPECT_FALSE(BulkTakes(c.bytes)) << c.what;
    ExpectSameLoad(c.bytes, QString::fromLatin1(c.what));
  }
  EXPECT_TRUE(BulkTakes(trailing));
  ExpectSameLoad(trailing, QStringLiteral("trailing"));
  ExpectSameLoad(negative, QStringLiteral("negative count"));
  EXPECT_EQ(Load(extension, true).Dictionary->Codes()->CodeCount(), 4);
  EXPECT_EQ(Load(otherClass, true).Error, Load(otherClass, false).Error);
  // An item of a class foreign to the list is left out, not a failure of the whole stream.
  EXPECT_EQ(Load(otherClass, true).Error, 0);
}

TEST_F(DictionaryBulkLoad, RefusesDamagedStreamsAsTheGenericLoadDoesAndKeepsTheDictionary) {
  const QByteArray bytes = GeneratedDictionary(3);
  // Cut at every length.
  for (qsizetype n = 0; n < bytes.size(); ++n) {
    const QByteArray cut = bytes.left(n);
    const TLoaded bulk = Load(cut, true);
    const TLoaded generic = Load(cut, false);
    ASSERT_EQ(bulk.Error, generic.Error) << "cut at " << n;
    ASSERT_NE(bulk.Error, 0) << "cut at " << n;
    ASSERT_EQ(bulk.Message, generic.Message) << "cut at " << n;
  }
  // Every count and length field too large, odd or negative.
  const QList<qsizetype> fields = Fields(bytes, kBody);
  ASSERT_GT(fields.size(), 100);
  for (qsizetype at : fields)
    for (qint32 value : {0x7FFFFFFF, 0x10000, qFromLittleEndian<qint32>(bytes.constData() + at) + 1, -1}) {
      const QByteArray damaged = WithInt32(bytes, at, value);
      const TLoaded bulk = Load(damaged, true);
      const TLoaded generic = Load(damaged, false);
      ASSERT_EQ(bulk.Error, generic.Error) << "field at " << at << " := " << value;
      ASSERT_EQ(bulk.Message, generic.Message) << "field at " << at << " := " << value;
      if (bulk.Error == 0) {
        ASSERT_EQ(bulk.Dictionary->SaveQuarloClassToBytes(), generic.Dictionary->SaveQuarloClassToBytes())
            << "field at " << at << " := " << value;
      }
    }
}

TEST_F(DictionaryBulkLoad, RefusesAWholeStreamWithOneTextOfAnOddByteCount) {
  const QByteArray bytes = GeneratedDictionary(3);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  // The count fields of the records; every other field is an item's, its tag two bytes before.
  QList<qsizetype> recordCounts;
  {
    qsizetype pos = kBody + 1;
    WalkRecord(bytes, pos, [&](quint16, qsizetype at) { recordCounts << at + 3; }, [](qsizetype) {});
  }
  int texts = 0;
  for (qsizetype at : Fields(bytes, kBody)) {
    if (recordCounts.contains(at) || (p[at - 2] != STag_String && p[at - 2] != STag_Memo)) continue;
    const qint32 count = qFromLittleEndian<qint32>(p + at);
    if (count <= 0) continue;
    ++texts;
    // One byte more in the text and its count: every other field and length stays whole.
    QByteArray odd = bytes;
    odd.insert(at + 4 + count, '\x41');
    qToLittleEndian(count + 1, odd.data() + at);
    const TLoaded bulk = Load(odd, true);
    const TLoaded generic = Load(odd, false);
    ASSERT_EQ(generic.Error, 1631) << "text at " << at;
    ASSERT_EQ(bulk.Error, generic.Error) << "text at " << at;
    ASSERT_EQ(bulk.Message, generic.Message) << "text at " << at;
  }
  EXPECT_GT(texts, 20);
}

}  // namespace
