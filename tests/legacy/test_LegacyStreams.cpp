/*
 * Feeds hand-built byte sequences to the readers of the legacy stream format and checks the value
 * read, the stream position afterwards and the error raised on bad input. Small helpers assemble
 * the bytes, a TQuarloStream holds them, and a TSReader on top of it serves the readers of texts,
 * numbers and string lists. Objects go through GetSObject, which takes the leading 16-bit class
 * number, finds the class in the registry and lets the new object load itself, possibly reading
 * further objects on the way. Tests that read objects therefore register the local classes first,
 * under 10 and 20. The message lookup and the string mode are shared settings that the fixture
 * sets before a test runs.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "legacy/Quarlo.LegacyStreams.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

namespace {

// Besides feeding the error messages, this is called directly to state the line expected at the
// end of a failed load's error list.
QString Messages(int ident) {
  switch (ident) {
    case 1631: return QStringLiteral("The file has an internal error (bad block).");
    case 3208: return QStringLiteral("Class %s not found.");
    case 3209: return QStringLiteral("A class named %s already exists.");
    default: return {};
  }
}

// Takes ints so that characters and values above 127 can stand in one list without narrowing
// errors; the cast keeps the low eight bits.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(char(v));
  return b;
}

// Low byte first: 69 becomes 45 00 in hex. The value is promoted to int before the shift, so both
// parts lie between 0 and 255.
QByteArray Word16(quint16 v) { return Bytes({v & 0xFF, v >> 8}); }
// Low byte first as well. The detour through the unsigned type keeps the shifts free of sign bits:
// -5 becomes FB FF FF FF.
QByteArray Int32(qint32 v) {
  const quint32 u = quint32(v);
  return Bytes({int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
}
// A text as ReadString gives it in stream string mode 0: 16-bit length and 8-bit bytes.
QByteArray Text0(const QByteArray& s) { return Word16(quint16(s.size())) + s; }

// A legacy record: a text of 6 and a 16-bit number. Counts its instances.
class TSTestRecord : public TSObject {
  SOBJECT_CLASS(TSTestRecord)
 public:
  // Goes up in the constructor and down in the destructor. Back at 0 after a read, it shows that
  // no record was leaked, including the case where Load threw halfway.
  static inline int Alive = 0;
  QString Name;
  // Stored in 16 bits but held in 32; the sign has to survive the widening, so F9 FF reads as -7
  // and not as 65529.
  qint32 Value;
  TSTestRecord() { ++Alive; }
  ~TSTestRecord() override { --Alive; }
  // Takes 9 bytes, 7 for the name field and 2 for the number. The class number in front has
  // already been consumed by GetSObject.
  void Load(TSReader& S) override {
    Name = ReadString6(S);
    Value = IntB16To32Read(S);
  }
};

// A legacy list: a 16-bit count and that many objects, each read with GetSObject.
class TSTestList : public TSObject {
  SOBJECT_CLASS(TSTestList)
 public:
  // Owns the objects. A nil object keeps its place as a null pointer, so positions match the
  // stored order.
  std::vector<std::unique_ptr<TSObject>> Items;
  // Recurses when an element is itself a list, which the nesting test exploits. The count is taken
  // as it stands: with too few bytes behind it, GetSObject throws and ends the loop, and the
  // elements already collected are freed together with the list.
  void Load(TSReader& S) override {
    const int count = S.ReadWord16();
    for (int i = 0; i < count; ++i) Items.push_back(GetSObject(S));
  }
};

// Has no data of its own; it serves as a different class competing for a number that is already
// taken.
class TSOtherRecord : public TSObject {
  SOBJECT_CLASS(TSOtherRecord)
};

class LegacyStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    SetResStrLookup(Messages);
    // Text0 builds the layout of mode 0, so under another mode the string collections below would
    // be misread.
    SetStreamStringMode(0);
  }
  // The mode is not tied to a stream and outlasts the test, so it is set to 3 for whatever runs
  // next.
  void TearDown() override { SetStreamStringMode(3); }
};

// A counted field takes its full width plus one length byte, whatever the length says: ReadString6
// moves 7 bytes, ReadString16 moves 17. A length beyond the width is cut to it, so 7 in a field of
// 6 gives six characters. Descriptors have no length byte; their text ends at the first zero or at
// the full width of 4 or 9.
TEST_F(LegacyStreams, FixedFieldTextsConsumeTheWholeField) {
  struct Case {
    const char* what;
    std::function<QString(TSReader&)> read;
    QByteArray bytes;
    QString text;
    // Most inputs carry a T or other bytes behind the field, so a reader that takes too much is
    // caught by the position even when its text is right.
    qint64 consumed;
  };
  const QByteArray pad40(40, 'x');
  // In the code page row the bytes E4 and 80 must give ä and €, as in Windows-1252; Latin-1 would
  // turn 80 into a control character.
  const std::vector<Case> cases = {
      {"ReadString6", ReadString6, Bytes({3, 'a', 'b', 'c', 'x', 'y', 'z', 'T'}), "abc", 7},
      {"ReadString6 full", ReadString6, Bytes({6, 'a', 'b', 'c', 'd', 'e', 'f', 'T'}), "abcdef", 7},
      {"ReadString6 empty", ReadString6, Bytes({0, 'a', 'b', 'c', 'd', 'e', 'f'}), "", 7},
      {"ReadString16", ReadString16, Bytes({2, 'h', 'i'}) + QByteArray(14, 'q') + "T", "hi", 17},
      {"ReadString20", ReadString20, Bytes({20}) + QByteArray(20, 'r') + "T", QString(20, 'r'), 21},
      {"ReadString40", ReadString40, Bytes({1, 'z'}) + pad40.left(39), "z", 41},
      {"ReadString6 length 7", ReadString6, Bytes({7, 'a', 'b', 'c', 'd', 'e', 'f', 'T'}), "abcdef", 7},
      {"ReadString16 length 255", ReadString16, Bytes({255}) + QByteArray(16, 'a') + "T", QString(16, 'a'), 17},
      {"ReadString40 length 41", ReadString40, Bytes({41}) + QByteArray(40, 'a') + "T", QString(40, 'a'), 41},
      {"ReadString6 code page", ReadString6, Bytes({2, 0xE4, 0x80, 0, 0, 0, 0}),
       QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"), 7},
      {"ReadShortDescriptor", ReadShortDescriptor, Bytes({'A', 'B', 0, 0, 'T'}), "AB", 4},
      {"ReadShortDescriptor no zero", ReadShortDescriptor, Bytes({'A', 'B', 'C', 'D', 'T'}), "ABCD", 4},
      {"ReadShortDescriptor zero inside", ReadShortDescriptor, Bytes({'A', 0, 'C', 0}), "A", 4},
      {"ReadDescriptor", ReadDescriptor, QByteArray("BOREHOLE1T"), "BOREHOLE1", 9},
      {"ReadDescriptor short", ReadDescriptor, Bytes({'S', '1', 0, 'x', 'x', 'x', 'x', 'x', 'x'}), "S1", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQuarloStream s(c.bytes);
    TSReader r(s);
    EXPECT_EQ(c.read(r), c.text);
    EXPECT_EQ(s.Position(), c.consumed);
  }
}

// Every input ends before the reader has what it needs, for example 15 bytes for a rectangle of
// 16. Two rows lie about the count: 0x7FFFFFFF with one text behind it, and 3 with two texts, and
// both must end in the ordinary read error.
TEST_F(LegacyStreams, TruncatedOrOversizedFieldsRaiseTheReadError) {
  struct Case {
    const char* what;
    std::function<void(TSReader&)> read;
    QByteArray bytes;
  };
  const std::vector<Case> cases = {
      {"ReadString6 short", [](TSReader& r) { ReadString6(r); }, Bytes({3, 'a', 'b', 'c'})},
      {"ReadString20 empty", [](TSReader& r) { ReadString20(r); }, QByteArray()},
      {"ReadShortDescriptor", [](TSReader& r) { ReadShortDescriptor(r); }, QByteArray("ABC")},
      {"ReadDescriptor", [](TSReader& r) { ReadDescriptor(r); }, QByteArray("ABCDEFGH")},
      {"IntB16To32Read", [](TSReader& r) { IntB16To32Read(r); }, Bytes({1})},
      {"Point16Read", [](TSReader& r) { Point16Read(r); }, Bytes({1, 0, 2})},
      {"Rect16Read", [](TSReader& r) { Rect16Read(r); }, Bytes({1, 0, 2, 0, 3, 0, 4})},
      {"Rect32Read", [](TSReader& r) { Rect32Read(r); }, QByteArray(15, 0)},
      {"ReadReal", [](TSReader& r) { ReadReal(r); }, Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC})},
      {"ReadStrColl no count", [](TSReader& r) { ReadStrColl(r); }, Word16(69) + Bytes({1, 0})},
      {"ReadStrColl no trailing byte", [](TSReader& r) { ReadStrColl(r); }, Word16(69) + Int32(1) + Text0("a")},
      {"ReadStrColl text cut", [](TSReader& r) { ReadStrColl(r); }, Word16(69) + Int32(1) + Word16(5) + "ab"},
      {"ReadStrColl count beyond the bytes", [](TSReader& r) { ReadStrColl(r); },
       Word16(69) + Int32(0x7FFFFFFF) + Text0("a") + Bytes({0})},
      {"ReadUSStrColl count beyond the bytes", [](TSReader& r) { ReadUSStrColl(r); },
       Word16(70) + Int32(3) + Text0("a") + Text0("b")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQuarloStream s(c.bytes);
    TSReader r(s);
    try {
      c.read(r);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      // One error number covers all the rows, wherever in the field or collection the bytes ran
      // out.
      EXPECT_EQ(e.QXError(), QX_StreamBadBlock);
    }
  }
}

// Reads four values in a row from one stream, 2 + 4 + 8 + 16 bytes, so a reader that takes the
// wrong amount spoils the next one too.
TEST_F(LegacyStreams, NumbersPointsAndRectangles) {
  TQuarloStream s(Bytes({0xFF, 0xFF}) + Bytes({0x0A, 0x00, 0xF6, 0xFF}) +
                  Bytes({0x01, 0x00, 0xFE, 0xFF, 0x00, 0x80, 0xFF, 0x7F}) + Int32(-70000) +
                  Int32(5) + Int32(2147483647) + Int32(-2147483647 - 1));
  TSReader r(s);
  EXPECT_EQ(IntB16To32Read(r), -1);
  EXPECT_EQ(Point16Read(r), QPoint(10, -10));
  EXPECT_EQ(Rect16Read(r), (TSRect{1, -2, -32768, 32767}));
  EXPECT_EQ(Rect32Read(r), (TSRect{-70000, 5, 2147483647, -2147483647 - 1}));
  EXPECT_EQ(r.Remaining(), 0);
}

// The first byte is the exponent with a bias of 129, the top bit of the last byte is the sign, and
// the remaining 39 bits are the fraction after an implied 1. For 3.0 the exponent 0x82 gives 2 to
// the power 1, and 0x40 in the last byte adds one half: 1.5 x 2.
TEST_F(LegacyStreams, SixByteRealsRoundToEightDecimals) {
  struct Case {
    QByteArray bytes;
    double value;
  };
  const std::vector<Case> cases = {
      {Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}), 0.1},
      {Bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}), -0.1},
      {Bytes({0x81, 0, 0, 0, 0, 0}), 1.0},
      {Bytes({0x82, 0, 0, 0, 0, 0x40}), 3.0},
      // Exponent 0 is zero whatever the other bytes hold.
      {Bytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0},
      // 1/3: the 39 fraction bits carry more digits than the 8 decimals keep.
      {Bytes({0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}), 0.33333333},
      // About 1.2E-10: below the last decimal kept.
      {Bytes({0x60, 0x00, 0x00, 0x00, 0x00, 0x09}), 0.0},
      // 123456.789: 11 significant digits.
      {Bytes({0x91, 0xF4, 0xFD, 0x64, 0x20, 0x71}), 123456.789},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TQuarloStream s(c.bytes);
    TSReader r(s);
    // Exact comparison works because of the rounding to eight decimals. Without it 0.1 would keep
    // the error of its 39-bit fraction and differ from the double 0.1.
    EXPECT_EQ(ReadReal(r), c.value);
    EXPECT_EQ(s.Position(), 6);
  }
  // The largest exponent gives a finite number of the right size.
  TQuarloStream big(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  TSReader rb(big);
  const double v = ReadReal(rb);
  // Dividing first makes the tolerance relative. Near 1.7E38 neighbouring doubles lie about 1.9E22
  // apart, so an absolute 1E-9 would demand exact equality.
  EXPECT_NEAR(v / 1.7014118346e38, 1.0, 1e-9);
}

TEST_F(LegacyStreams, StringCollections) {
  {
    // Number 69 is the sorted collection, with one extra byte after its last text. The second b is
    // dropped while A and a both stay, as the list tells case apart.
    TQuarloStream s(Word16(69) + Int32(4) + Text0("b") + Text0("a") + Text0("b") + Text0("A") +
                    Bytes({0x55}) + "T");
    TSReader r(s);
    std::unique_ptr<TStringList> list = ReadStrColl(r);
    QStringList lines = list->ToStringList();
    // Sorted here once more so that the comparison does not depend on the order the list itself
    // uses.
    lines.sort(Qt::CaseSensitive);
    EXPECT_EQ(lines, (QStringList{"A", "a", "b"}));
    EXPECT_TRUE(list->Sorted());
    EXPECT_TRUE(list->CaseSensitive());
    EXPECT_EQ(s.Position(), s.Size() - 1);
  }
  {
    // Number 70 is the unsorted collection: it keeps order and duplicates and has no extra byte at
    // its end.
    TQuarloStream s(Word16(70) + Int32(3) + Text0("b") + Text0("a") + Text0("b") + "T");
    TSReader r(s);
    std::unique_ptr<TStringList> list = ReadUSStrColl(r);
    EXPECT_EQ(list->ToStringList(), (QStringList{"b", "a", "b"}));
    EXPECT_FALSE(list->Sorted());
    EXPECT_EQ(s.Position(), s.Size() - 1);
  }
  {
    // A negative count reads no texts.
    TQuarloStream s(Word16(70) + Int32(-5));
    TSReader r(s);
    EXPECT_EQ(ReadUSStrColl(r)->Count(), 0);
  }
  // The wrong collection number names the number found.
  for (auto [read, number] : std::vector<std::pair<std::function<void(TSReader&)>, quint16>>{
           {[](TSReader& r) { ReadStrColl(r); }, 70}, {[](TSReader& r) { ReadUSStrColl(r); }, 69}}) {
    // The record is complete for either reader, including the byte that closes number 69, so
    // nothing but the collection number can cause the error.
    TQuarloStream s(Word16(number) + Int32(0) + Bytes({0}));
    TSReader r(s);
    try {
      read(r);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 3208);
      EXPECT_EQ(e.Message(), QStringLiteral("Class %1 not found.").arg(number));
    }
  }
}

TEST_F(LegacyStreams, RegistryRefusesANumberTwice) {
  RegisterSObjectClass(TSTestRecord::StaticClass(), 10);
  EXPECT_EQ(FindSObjectClass(10), TSTestRecord::StaticClass());
  // FindSObjectClass answers an unknown number with null, whereas GetSObjectClass below throws for
  // one.
  EXPECT_EQ(FindSObjectClass(11), nullptr);
  // Registering the same class again under its own number is refused just like a different class.
  // The message names the class that was being registered, not the holder of the number.
  for (TSObjectClass second : {TSTestRecord::StaticClass(), TSOtherRecord::StaticClass()}) {
    try {
      RegisterSObjectClass(second, 10);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 3209);
      EXPECT_EQ(e.Message(), QStringLiteral("A class named %1 already exists.").arg(second->ClassName()));
    }
  }
  // The refused attempts must leave the first entry in place.
  EXPECT_EQ(FindSObjectClass(10), TSTestRecord::StaticClass());
  try {
    GetSObjectClass(65535);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 3208);
    EXPECT_EQ(e.Message(), QStringLiteral("Class 65535 not found."));
  }
}

TEST_F(LegacyStreams, ObjectsReadThemselves) {
  RegisterSObjectClass(TSTestRecord::StaticClass(), 10);
  RegisterSObjectClass(TSTestList::StaticClass(), 20);
  // Eleven bytes: the class number, a name field of 7 with the length 2, and -7 stored as F9 FF.
  const QByteArray record = Word16(10) + Bytes({2, 'B', '1', 0, 0, 0, 0}) + Word16(quint16(-7));
  {
    // Class number 0: nothing, after exactly two bytes.
    TQuarloStream s(Bytes({0, 0, 9, 9}));
    EXPECT_EQ(GetSObject(s), nullptr);
    EXPECT_EQ(s.Position(), 2);
  }
  {
    // A list of three: a record, a nil object made of two zero bytes, and the record again. The T
    // at the end must remain unread.
    TQuarloStream s(Word16(20) + Word16(3) + record + Bytes({0, 0}) + record + "T");
    std::unique_ptr<TSObject> obj = GetSObject(s);
    auto* list = dynamic_cast<TSTestList*>(obj.get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items.size(), 3u);
    EXPECT_EQ(list->Items[1], nullptr);
    auto* first = dynamic_cast<TSTestRecord*>(list->Items[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "B1");
    EXPECT_EQ(first->Value, -7);
    EXPECT_EQ(s.Position(), s.Size() - 1);
  }
  // Checked outside the block, because the list and its two records live until the block closes.
  EXPECT_EQ(TSTestRecord::Alive, 0);
}

TEST_F(LegacyStreams, AFailingLoadFreesTheObjectAndAddsTheBadBlockLine) {
  RegisterSObjectClass(TSTestRecord::StaticClass(), 10);
  RegisterSObjectClass(TSTestList::StaticClass(), 20);
  const QByteArray record = Word16(10) + Bytes({2, 'B', '1', 0, 0, 0, 0}) + Word16(1);
  struct Case {
    const char* what;
    QByteArray bytes;
    quint16 number;
  };
  // The errors arise at different depths: inside a record, at a class number within a list, at the
  // outermost number, and at the first element of a list that promises five.
  const std::vector<Case> cases = {
      {"record cut", Word16(20) + Word16(2) + record + Word16(10) + Bytes({2, 'B'}), 1631},
      {"unknown class inside", Word16(20) + Word16(2) + record + Word16(99), 3208},
      {"unknown class", Word16(99), 3208},
      {"count only", Word16(20) + Word16(5), 1631},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQuarloStream s(c.bytes);
    try {
      GetSObject(s);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.number);
      // With an unknown outermost number no Load was running, so no bad-block line is expected.
      // The QByteArray makes this a comparison of text instead of pointers.
      if (QByteArray(c.what) != "unknown class") {
        ASSERT_FALSE(e.Errors().isEmpty());
        // A failing Load keeps the original error number, 3208 for the unknown class inside the
        // list, and the bad-block text is put after it as the last line.
        EXPECT_EQ(e.Errors().last(), Messages(1631));
        EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
      }
    }
    // The record read before the failure belonged to the list, so it must go when the half-loaded
    // list is destroyed.
    EXPECT_EQ(TSTestRecord::Alive, 0);
  }
}

TEST_F(LegacyStreams, DeepNestingIsRefusedNotRecursedWithout) {
  RegisterSObjectClass(TSTestList::StaticClass(), 20);
  // Lists nested `depth` deep, the innermost holding a nil object: complete and
  // well-formed, so only the depth can refuse them.
  auto nested = [](int depth) {
    QByteArray bytes;
    // Each level adds four bytes, class number 20 and a count of 1. A depth of 2 gives 14 00 01 00
    // 14 00 01 00 and then the closing 00 00.
    for (int i = 0; i < depth; ++i) bytes += Word16(20) + Word16(1);
    return bytes + Bytes({0, 0});
  };
  TQuarloStream s(nested(StreamMaxObjectNesting + 1));
  EXPECT_EQ(ErrorOf([&] { GetSObject(s); }), 1631);
  // Nesting up to the limit reads.
  TQuarloStream s2(nested(StreamMaxObjectNesting));
  // The closing nil object does not count as a level, or this depth would be refused. The lists
  // are freed at the end of the statement, again by recursion, so the limit bounds that depth too.
  EXPECT_NE(GetSObject(s2), nullptr);
  EXPECT_EQ(s2.Position(), s2.Size());
}

TEST_F(LegacyStreams, LegacyIdentificationsAndTheirLoadVersions) {
  struct Row {
    const char* id;
    int hi;
    int lo;
  };
  // A fresh entry has its LV pair equal to its SV pair, which the loop checks for each
  // identification.
  for (const Row& row : {Row{"Quarlo20-DTOPTIONS", 1, 3}, Row{"Quarlo20-Methoden", 1, 0},
                         Row{"Quarlo20-IXFLTS", 0, 1}, Row{"Quarlo30-Chart", 1, 0},
                         Row{"Quarlo30-Z-Layout", 1, 0}, Row{"Quarlo30-Selection", 1, 0}}) {
    SCOPED_TRACE(row.id);
    TSTMIdf* idf = FindLegacyStmIdf(QString::fromLatin1(row.id));
    ASSERT_NE(idf, nullptr);
    EXPECT_EQ(idf->STM_SVHi, row.hi);
    EXPECT_EQ(idf->STM_SVLo, row.lo);
    EXPECT_EQ(idf->STM_LVHi, row.hi);
    EXPECT_EQ(idf->STM_LVLo, row.lo);
  }
  // The lookup tells case apart and answers an unknown name with null.
  EXPECT_EQ(FindLegacyStmIdf(u"quarlo30-chart"), nullptr);
  FindLegacyStmIdf(u"Quarlo30-Chart")->STM_LVLo = 0;
  FindLegacyStmIdf(u"Quarlo30-Chart")->STM_LVHi = 0;
  // Setting the LV pair to 0 must not touch the SV pair, which is looked up anew here.
  EXPECT_EQ(FindLegacyStmIdf(u"Quarlo30-Chart")->STM_SVHi, 1);
}

}  // namespace
