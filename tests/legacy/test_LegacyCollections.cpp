// The legacy collections: TColl with its nil items and counts, the sorted forms that keep
// the stored order and search it, Insert with and without equal keys, the list operations
// and their ownership, and counts the remaining bytes cannot hold.
#include <gtest/gtest.h>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// These tests build legacy streams byte by byte, low byte first, and let GetSObject restore
// collections from them through the class numbers registered in SetUp. What comes back is
// flattened by Values and compared with the stored order, while later tests drive Insert, Search
// and the list operations directly. The items share one counter of living objects, which TearDown
// expects at zero, so each test also checks who frees what.
QByteArray Word16(quint16 v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); }
// The unsigned copy keeps the shifts well defined for negative counts: -4 is written as FC FF FF
// FF, 3 as 03 00 00 00.
QByteArray Int32(qint32 v) {
  const quint32 u = quint32(v);
  QByteArray b;
  for (int i = 0; i < 4; ++i) b.append(char((u >> (8 * i)) & 0xFF));
  return b;
}

// An item with a 16-bit number; counts the living ones.
class TSNumber : public TSObject {
  SOBJECT_CLASS(TSNumber)
 public:
  static inline int Alive = 0;
  qint16 Value = 0;
  TSNumber() { ++Alive; }
  explicit TSNumber(qint16 V) : Value(V) { ++Alive; }
  ~TSNumber() override { --Alive; }
  void Load(TSReader& S) override { Value = S.ReadInt16(); }
};

class TNumberColl : public TSortedColl {
  SOBJECT_CLASS(TNumberColl)
 public:
  using TSortedColl::TSortedColl;
  // Both pointers must refer to a qint16, so a search passes the address of a qint16 variable, not
  // of an int.
  int Compare(const void* A, const void* B) const override {
    const qint16 a = *static_cast<const qint16*>(A), b = *static_cast<const qint16*>(B);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  // Points into the item itself, so the key is valid only as long as the item lives.
  const void* KeyOf(const TSObject* Item) const override { return &static_cast<const TSNumber*>(Item)->Value; }
};

class TTextColl : public TSortedByStringColl {
  SOBJECT_CLASS(TTextColl)
 public:
  using TSortedByStringColl::TSortedByStringColl;
  int Compare(const QString& A, const QString& B) const override { return QString::compare(A, B); }
  // The key is the decimal text, which makes 100 sort before 30 and 30 before 4.
  QString KeyOf(const TSObject* Item) const override {
    return QString::number(static_cast<const TSNumber*>(Item)->Value);
  }
};

// An item is its class number 7 followed by its value; a bare Word16(0) in its place is read as a
// nil item.
QByteArray Number(qint16 v) { return Word16(7) + Word16(quint16(v)); }

// Nil shows as -1, so a test that relies on this must not use -1 as a real value.
QList<int> Values(const TColl& C) {
  QList<int> v;
  for (int i = 0; i < C.Count(); ++i) v << (C.At(i) ? static_cast<TSNumber*>(C.At(i))->Value : -1);
  return v;
}

class LegacyCollections : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadAllStringResources();
    RegisterCollectionStreamClass();
    // The numbers 7, 8 and 9 must match those written into the test bytes.
    RegisterSObjectClass(TSNumber::StaticClass(), 7);
    RegisterSObjectClass(TNumberColl::StaticClass(), 8);
    RegisterSObjectClass(TTextColl::StaticClass(), 9);
  }
  // Runs after the locals of the test body are destroyed, so an item leaked or freed twice shifts
  // the count.
  void TearDown() override { EXPECT_EQ(TSNumber::Alive, 0) << "every item freed"; }
};

}  // namespace

TEST_F(LegacyCollections, CollectionsKeepNilItemsAndTheStoredOrder) {
  struct Case {
    const char* Name;
    QByteArray Bytes;
    QList<int> Values;
    bool Duplicates;
  };
  // Layout: class number, 32-bit count, the items, and for the sorted forms one last byte that
  // says whether duplicates are allowed.
  const Case cases[] = {
      {"plain with a nil item", Word16(50) + Int32(3) + Number(5) + Word16(0) + Number(2), {5, -1, 2}, false},
      {"count 0", Word16(50) + Int32(0), {}, false},
      {"negative count", Word16(50) + Int32(-4), {}, false},
      {"sorted, stored unsorted", Word16(8) + Int32(3) + Number(9) + Number(1) + Number(5) + QByteArray(1, 1),
       {9, 1, 5}, true},
      {"by text", Word16(9) + Int32(2) + Number(20) + Number(3) + QByteArray(1, 0), {20, 3}, false},
  };
  for (const Case& c : cases) {
    TQuarloStream s(c.Bytes);
    std::unique_ptr<TSObject> object = GetSObject(s);
    auto* coll = dynamic_cast<TColl*>(object.get());
    ASSERT_NE(coll, nullptr) << c.Name;
    EXPECT_EQ(Values(*coll), c.Values) << c.Name;
    // Reading must end exactly at the last byte; a negative count therefore takes no items.
    EXPECT_EQ(s.Position(), c.Bytes.size()) << c.Name;
    if (auto* sorted = dynamic_cast<TSortedColl*>(coll)) {
      EXPECT_EQ(sorted->AllowDups(), c.Duplicates);
    }
  }
}

TEST_F(LegacyCollections, CountsTheBytesCannotHoldAndDamagedItemsRaise) {
  // In turn: a huge count with one item, a count of 3 with one item, the unregistered class 99,
  // and a sorted collection without its closing duplicates byte.
  for (const QByteArray& bytes : {Word16(50) + Int32(0x7FFFFFFF) + Number(1), Word16(50) + Int32(3) + Number(1),
                                  Word16(50) + Int32(1) + Word16(99) + Word16(0), Word16(8) + Int32(1) + Number(1)}) {
    TQuarloStream s(bytes);
    EXPECT_EQ(ErrorOf([&] { GetSObject(s); }) != 0, true);
  }
}

TEST_F(LegacyCollections, SortedInsertSearchAndIndexOf) {
  TNumberColl unique(false);
  for (qint16 v : {5, 1, 9}) EXPECT_TRUE(unique.Insert(new TSNumber(v)));
  EXPECT_EQ(Values(unique), (QList<int>{1, 5, 9}));
  EXPECT_FALSE(unique.Insert(new TSNumber(5))) << "an equal key without duplicates is freed";
  EXPECT_EQ(unique.Count(), 3);
  int index = -1;
  qint16 key = 6;
  EXPECT_FALSE(unique.Search(&key, index));
  // 6 belongs between 5 and 9 in 1, 5, 9.
  EXPECT_EQ(index, 2) << "the insertion position";

  TNumberColl dups(true);
  // Stored as 2, 4, 4, 4, so the first 4 is at index 1.
  for (qint16 v : {4, 4, 4, 2}) dups.Insert(new TSNumber(v));
  key = 4;
  ASSERT_TRUE(dups.Search(&key, index));
  EXPECT_EQ(index, 1) << "the first of the equal keys";
  TSObject* third = dups.At(3);
  EXPECT_EQ(dups.IndexOf(third), 3) << "equal keys: the same reference is looked for";
  // Lives on the stack and is never inserted; its key matches, but its address does not.
  TSNumber stranger(4);
  EXPECT_EQ(dups.IndexOf(&stranger), -1);

  TTextColl texts(false);
  for (qint16 v : {30, 4, 100}) texts.Insert(new TSNumber(v));
  EXPECT_EQ(Values(texts), (QList<int>{100, 30, 4})) << "text order";
  EXPECT_FALSE(texts.Insert(new TSNumber(4)));
  ASSERT_TRUE(texts.Search(QStringLiteral("30"), index));
  EXPECT_EQ(index, 1);
}

TEST_F(LegacyCollections, ListOperationsAndOwnership) {
  TColl c;
  for (qint16 v : {1, 2, 3, 4}) c.Insert(new TSNumber(v));
  c.AtInsert(0, nullptr);
  EXPECT_EQ(Values(c), (QList<int>{-1, 1, 2, 3, 4}));
  c.AtFree(0);
  // The 1 that was at index 0 must be freed here, or the count in TearDown stays above zero.
  c.AtPut(0, new TSNumber(10));
  c.Exchange(0, 3);
  EXPECT_EQ(Values(c), (QList<int>{4, 2, 3, 10}));
  TSObject* taken = c.At(1);
  // AtDelete only takes the item out, so the pointer is fetched beforehand and deleted by hand.
  c.AtDelete(1);
  delete taken;
  c.FreeI(c.At(0));
  EXPECT_EQ(Values(c), (QList<int>{3, 10}));
  // Keeps the first item and frees the 10 behind it.
  c.Truncate(1);
  EXPECT_EQ(Values(c), (QList<int>{3}));
  EXPECT_ANY_THROW(c.At(5)) << "an index out of range stops the operation";

  TColl source;
  source.Insert(new TSNumber(7));
  c.FreeAll();
  c.AssignColl(source);
  EXPECT_EQ(c.At(0), source.At(0)) << "both refer to the same items";
  // Source lets go of the shared item without freeing it; otherwise both collections would delete
  // the 7.
  source.DeleteAll();
  EXPECT_EQ(Values(c), (QList<int>{7}));
}
