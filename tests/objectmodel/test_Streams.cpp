// Byte layout of class streams: records, header, identification checks, old text forms.
#include <gtest/gtest.h>

#include <QByteArray>

#include "base/EXT_EXC.h"
#include "base/Quarlo.CodePages.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"
#include "support/TestSupport.h"

namespace {

// fromHex skips the spaces, so the literals can be grouped the way the records are divided.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(QByteArray(hex)); }

// Resource text lookup that a test installs with SetResStrLookup. The %s and %d places stay open
// here and are filled when the error is raised, which lets a test compare the finished message.
// Any other number yields a null string.
QString Messages(int ident) {
  switch (ident) {
    case 1627: return QStringLiteral("The file version number is higher than %d.%d");
    case 1633: return QStringLiteral("The object type is not %s.");
    default: return {};
  }
}

// The message entry of class 440: 1 = 2893, 2 = "unbekannt", 3 = "unknown".
const char* const kMessageEntry =
    "01 00 B8 01 03 00 00 00"
    "07 01 4D 0B 00 00"
    "02 02 12 00 00 00 75 00 6E 00 62 00 65 00 6B 00 61 00 6E 00 6E 00 74 00"
    "02 03 0E 00 00 00 75 00 6E 00 6B 00 6E 00 6F 00 77 00 6E 00";

// A record tree as the public load routine reads it: into a generic node, which keeps
// every item as it was stored.
TQuarloPtr<TG_QuarloLoaded> ReadTree(TQuarloStream& s) {
  TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
  // The stream is the caller's and keeps its position after the load, so a test can check where
  // the record ended or start the read behind a header.
  node->LoadQuarloClassFromStream(s);
  return node;
}

TQuarloPtr<TG_QuarloLoaded> ReadTree(const QByteArray& bytes) {
  // This stream ends with the call, while the callers go on using the tree. Use the other overload
  // when the end position matters.
  TQuarloStream s(bytes);
  return ReadTree(s);
}

// What the public save routine writes of a node.
QByteArray WriteTree(TG_QuarloLoaded& tree) { return tree.SaveQuarloClassToBytes(); }

TG_Object* ItemOf(const TG_Quarlo& tree, qsizetype i) { return tree.Items().at(i); }

quint8 TagOf(TG_Object* item) {
  // A child object has no property class, so the object case has to be decided before AsProperty
  // is followed.
  return item->AsQuarlo() ? quint8(STag_Object) : item->AsProperty()->PropertyClass()->Tag;
}

// The cast is unchecked: call this only for items that are objects, in a tree whose nodes were
// loaded as TG_QuarloLoaded.
quint16 ClassIDOf(TG_Object* item) { return static_cast<TG_QuarloLoaded*>(item->AsQuarlo())->LoadedQuarloClassID; }

QString TextOf(TG_Object* item) { return item->AsProperty()->VariantValue().AsString(); }

// The bits of a fixed-width value, zero-extended: the value part of the item's own record.
quint64 BitsOf(TG_Object* item) {
  TQuarloStream s;
  TSWriter w(s);
  item->TGStore(w);
  // The first two bytes of a record are its tag and its number, and the value follows.
  const QByteArray value = s.Bytes().mid(2);
  quint64 bits = 0;
  // Puts the bytes together lowest first: FE FF becomes 0xFE | 0xFF << 8 = 0xFFFE. The uchar cast
  // keeps a byte such as FE from being sign-extended into the higher bits, and the limit of 8
  // keeps the shift below 64, beyond which it is undefined.
  for (qsizetype i = 0; i < value.size() && i < 8; ++i) bits |= quint64(uchar(value[i])) << (8 * i);
  return bits;
}

}  // namespace

// Writes the entry piece by piece, compares it with the literal, then loads the literal and saves
// it again, so writer and reader are both held to the same bytes.
TEST(ClassStream, MessageEntryIsTheKnown58Bytes) {
  TQuarloStream s;
  {
    TSWriter w(s);
    w.WriteObjectHead(0, 440, 3);
    w.WritePropertyHead(STag_Word32, 1);
    w.WriteWord32(2893);
    w.WritePropertyHead(STag_String, 2);
    w.WriteString(QStringLiteral("unbekannt"));
    w.WritePropertyHead(STag_String, 3);
    w.WriteString(QStringLiteral("unknown"));
  }
  // 8 bytes of object head, 6 for the number, 2 + 4 + 18 for "unbekannt" and 2 + 4 + 14 for
  // "unknown" make 58. The text lengths count bytes, two for each character.
  ASSERT_EQ(s.Size(), 58);
  EXPECT_EQ(s.Bytes().toHex(' '), Hex(kMessageEntry).toHex(' '));

  // Read back with trailing bytes: the reader stops after the record.
  TQuarloStream in(Hex(kMessageEntry) + Hex("FF FF"));
  const auto tree = ReadTree(in);
  EXPECT_EQ(in.Position(), 58);
  EXPECT_EQ(tree->LoadedQuarloClassID, 440);
  EXPECT_EQ(tree->Ident(), 0);
  ASSERT_EQ(tree->ItemCount(), 3);
  EXPECT_EQ(TagOf(ItemOf(*tree, 0)), STag_Word32);
  EXPECT_EQ(ItemOf(*tree, 0)->Ident(), 1);
  EXPECT_EQ(BitsOf(ItemOf(*tree, 0)), 2893u);
  EXPECT_EQ(TextOf(ItemOf(*tree, 1)), QStringLiteral("unbekannt"));
  EXPECT_EQ(ItemOf(*tree, 2)->Ident(), 3);
  EXPECT_EQ(TextOf(ItemOf(*tree, 2)), QStringLiteral("unknown"));
  EXPECT_EQ(WriteTree(*tree), Hex(kMessageEntry));
}

TEST(ClassStream, HeaderPrecedesTheObjectRecord) {
  // The numbers below rest on this identification having 26 characters and version 7.0, hence the
  // assertion before anything is written.
  const TSTMIdf idf = SharedStmIdf(u"QuarloServiceConfiguration");
  ASSERT_EQ(idf.STM_SVHi, 7);
  TQuarloStream s;
  TSWriter w(s);
  w.WriteStreamHeader(0, idf);
  w.WriteObjectHead(0, 0x1234, 0);
  const QByteArray expected = Hex("00 00 1A 00") + QByteArray("QuarloServiceConfiguration") +
                              Hex("07 00") + Hex("01 00 34 12 00 00 00 00");
  ASSERT_EQ(s.Bytes().toHex(' '), expected.toHex(' '));
  // The header takes 2 bytes of old class id, 2 of length, 26 of text and 2 of version. The search
  // starts at the version, offset 30, and must meet the object tag at 32.
  EXPECT_EQ(s.Bytes().indexOf('\x01', 4 + 26), 32);

  EXPECT_TRUE(s.HasCorrectHeader(idf));
  const TSTMVersion v = s.CheckStream(idf);
  EXPECT_EQ(v.VHi, 7);
  EXPECT_EQ(v.VLo, 0);
  // After the writes the position was at the end; the checks leave it at 0, which SkipStreamHeader
  // below needs to find the header.
  EXPECT_EQ(s.Position(), 0);

  TSReader r(s);
  r.SkipStreamHeader(idf);
  EXPECT_EQ(s.Position(), 32);
  // The reader moved the position of the shared stream, so the load starts right at the object
  // tag.
  EXPECT_EQ(ReadTree(s)->LoadedQuarloClassID, 0x1234);

  // Without identification there is no header: the stream starts with the object tag.
  TQuarloStream plain;
  TSWriter pw(plain);
  pw.WriteStreamHeader(0, TSTMIdf{});
  pw.WriteObjectHead(0, 440, 0);
  EXPECT_EQ(plain.Bytes().toHex(' '), Hex("01 00 B8 01 00 00 00 00").toHex(' '));
}

TEST(ClassStream, HeaderOldClassIdIsWritten) {
  TQuarloStream s;
  TSWriter w(s);
  const TStmIdfEntry* e = FindStmIdfEntry(u"Quarlo20-SGNLIB");
  // The lookup gives null for an unknown name, and the entry is dereferenced next.
  ASSERT_NE(e, nullptr);
  w.WriteStreamHeader(e->OldStreamClassID, e->Idf);
  // The old class id 1607 is 0x0647, stored low byte first as 47 06. 0F 00 is the length of the
  // 15-character identifier, and the last two bytes are version 2.2.
  EXPECT_EQ(s.Bytes(), Hex("47 06 0F 00") + QByteArray("Quarlo20-SGNLIB") + Hex("02 02"));
  TSReader r(s);
  s.SetPosition(0);
  const TStreamHeader h = r.ReadStreamHeader();
  EXPECT_EQ(h.OldStreamClassID, 1607);
  EXPECT_EQ(h.Ident, QStringLiteral("Quarlo20-SGNLIB"));
  EXPECT_EQ(h.Version.VLo, 2);
}

// Every property kind: record bytes as stored and the value they hold.
TEST(ClassStream, PropertyRecordsOfEveryKind) {
  // One record and what must come out of it. The bits are the stored pattern without sign
  // extension, so -2 as Int16 is 0xFFFE, and floating-point kinds are compared exactly by their
  // IEEE 754 bits.
  struct Case {
    const char* bytes;
    quint8 tag;
    quint64 bits;
  } cases[] = {
      {"03 01 FF", STag_Byte, 0xFF},
      {"04 02 FE FF", STag_Int16, 0xFFFE},
      {"05 03 FE FF FF FF", STag_Int32, 0xFFFFFFFE},
      {"06 04 34 12", STag_Word16, 0x1234},
      {"07 05 78 56 34 12", STag_Word32, 0x12345678},
      {"08 06 00 00 00 00 00 00 F8 3F", STag_Real, 0x3FF8000000000000},     // 1.5
      {"09 07 00 00 00 00 00 A0 E5 40", STag_DateTime, 0x40E5A00000000000},  // 44288.0
      {"0C 08 00 00 00 00 00 00 E0 3F", STag_Time, 0x3FE0000000000000},      // 0.5
      {"0E 09 08 07 06 05 04 03 02 01", STag_UInt64, 0x0102030405060708},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const QByteArray record = Hex(c.bytes);
    // A record cannot be loaded by itself, so it is wrapped in an object head of class 2 with an
    // item count of 1. That head is the 8 bytes cut off again in the comparison of the written
    // tree.
    const auto tree = ReadTree(Hex("01 00 02 00 01 00 00 00") + record);
    ASSERT_EQ(tree->ItemCount(), 1);
    EXPECT_EQ(TagOf(ItemOf(*tree, 0)), c.tag);
    EXPECT_EQ(ItemOf(*tree, 0)->Ident(), quint8(record[1]));
    EXPECT_EQ(BitsOf(ItemOf(*tree, 0)), c.bits);
    EXPECT_EQ(WriteTree(*tree).mid(8), record);
  }
  const auto real = ReadTree(Hex("01 00 02 00 01 00 00 00 0C 08 00 00 00 00 00 00 E0 3F"));
  ASSERT_EQ(real->ItemCount(), 1);
  // The bits alone don't show that the value is understood as a number; this reads the time record
  // 0x3FE0000000000000 as 0.5.
  EXPECT_EQ(ItemOf(*real, 0)->AsProperty()->VariantValue().AsDouble(), 0.5);
}

TEST(ClassStream, EmptyObjectTextAndDataAreCountsOnly) {
  const QByteArray bytes = Hex("01 07 B8 01 03 00 00 00"
                               "02 01 00 00 00 00"
                               "0B 02 00 00 00 00"
                               "0A 03 00 00 00 00");
  const auto tree = ReadTree(bytes);
  EXPECT_EQ(tree->Ident(), 7);
  ASSERT_EQ(tree->ItemCount(), 3);
  EXPECT_TRUE(TextOf(ItemOf(*tree, 0)).isEmpty());
  EXPECT_TRUE(TextOf(ItemOf(*tree, 1)).isEmpty());
  // A stream property of length zero holds no stream object at all, so users of Data() must expect
  // null.
  EXPECT_EQ(static_cast<TG_PropertyStream*>(ItemOf(*tree, 2)->AsProperty())->Data(), nullptr);
  EXPECT_EQ(WriteTree(*tree), bytes);

  const auto empty = TG_QuarloLoaded::CreateRoot();
  empty->SetIdent(4);
  empty->LoadedQuarloClassID = 440;
  EXPECT_EQ(WriteTree(*empty), Hex("01 04 B8 01 00 00 00 00"));

  // Data of a stream property, and an empty stream writes as none.
  TQuarloStream out;
  TSWriter w(out);
  TQuarloStream data(Hex("AA BB CC"));
  w.WriteStreamValue(&data);
  TQuarloStream none;
  w.WriteStreamValue(&none);
  EXPECT_EQ(out.Bytes(), Hex("03 00 00 00 AA BB CC 00 00 00 00"));
  out.SetPosition(0);
  TSReader r(out);
  auto read = r.ReadStreamValue();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Bytes(), Hex("AA BB CC"));
  // The stream handed back stands at its start, ready to be read.
  EXPECT_EQ(read->Position(), 0);
  // The second value has the length 0 and comes back as null, not as an empty stream.
  EXPECT_EQ(r.ReadStreamValue(), nullptr);
}

TEST(ClassStream, NestedObjectsAndNegativeCounts) {
  // A child object (number 2, class 9) holding one byte; a negative count reads no items.
  const auto tree = ReadTree(Hex("01 00 01 00 02 00 00 00"
                                 "01 02 09 00 01 00 00 00 03 01 2A"
                                 "01 03 0A 00 FF FF FF FF"));
  // The count in a head covers direct children only: the root says 2, although the first child
  // brings a byte item of its own.
  ASSERT_EQ(tree->ItemCount(), 2);
  EXPECT_EQ(ClassIDOf(ItemOf(*tree, 0)), 9);
  EXPECT_EQ(ItemOf(*tree, 0)->Ident(), 2);
  const TG_Quarlo* child = ItemOf(*tree, 0)->AsQuarlo();
  ASSERT_EQ(child->ItemCount(), 1);
  EXPECT_EQ(BitsOf(ItemOf(*child, 0)), 42u);
  // FF FF FF FF is -1 as a signed count. The object itself is still kept, with its number and
  // class, but without items.
  EXPECT_EQ(ItemOf(*tree, 1)->AsQuarlo()->ItemCount(), 0);
}

TEST(ClassStream, UnknownItemTagsFailTheLoad) {
  for (quint8 tag : {0, 13, 15, 16, 200, 255}) {
    SCOPED_TRACE(tag);
    // One valid byte item comes first, then the bad tag, followed by a number and 8 zero bytes.
    // That is enough for the widest fixed value, so the failure comes from the tag and not from
    // missing data.
    QByteArray bytes = Hex("01 00 01 00 02 00 00 00 03 01 00") + char(tag) + Hex("01 00 00 00 00 00 00 00 00");
    EXPECT_EQ(ErrorOf([&] { ReadTree(bytes); }), 1631);
  }
  // The root must be an object too: tag 02, a string, is refused in its place.
  EXPECT_EQ(ErrorOf([] { ReadTree(Hex("02 00 01 00 00 00 00 00")); }), 1631);
}

TEST(ClassStream, CheckStreamAcceptsOlderAndEqualVersions) {
  SetResStrLookup(Messages);
  const TSTMIdf idf = SharedStmIdf(u"Quarlo20-SGNLIB");
  ASSERT_EQ(idf.STM_SVHi, 2);
  ASSERT_EQ(idf.STM_SVLo, 2);
  const auto stream = [](const char* ident, const char* version) {
    return TQuarloStream(Hex("47 06 0F 00") + QByteArray(ident) + Hex(version) + Hex("01 00 00 00"));
  };
  // Versions are ordered by the high byte first, so 1.9 is older than 2.2 and accepted, while 2.3
  // and 3.0 are newer and end in 1627.
  struct Case {
    const char* version;
    quint16 error;
  } cases[] = {{"02 02", 0}, {"02 01", 0}, {"01 09", 0}, {"00 00", 0}, {"02 03", 1627}, {"03 00", 1627}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TQuarloStream s = stream("Quarlo20-SGNLIB", c.version);
    // Any position other than 0 will do: the check must find the header from here and leave the
    // stream at 0, whether it succeeds or throws.
    s.SetPosition(5);
    try {
      const TSTMVersion v = s.CheckStream(idf);
      // Reached only when nothing was thrown, so a newer version that slips through fails here; an
      // unwanted throw fails in the handler.
      EXPECT_EQ(c.error, 0);
      EXPECT_EQ(QByteArray(1, char(v.VHi)) + QByteArray(1, char(v.VLo)), Hex(c.version));
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.error);
      // The message names the version of the identification, 2.2, and not the one found in the
      // stream.
      EXPECT_EQ(e.Message(), QStringLiteral("The file version number is higher than 2.2"));
    }
    EXPECT_EQ(s.Position(), 0);
    // Holds for the newer versions as well: HasCorrectHeader answers for the identifier, and the
    // version comparison is left to CheckStream.
    EXPECT_TRUE(s.HasCorrectHeader(idf));
  }

  // Another identifier (case counts), and a stream too short for the header.
  for (TQuarloStream s : {stream("Quarlo20-sgnlib", "02 02"), stream("Quarlo20-SYMLIB", "01 00"),
                          TQuarloStream(Hex("47 06 0F 00") + QByteArray("Quarlo20-SGNLIB") + Hex("02")),
                          TQuarloStream()}) {
    try {
      s.CheckStream(idf);
      ADD_FAILURE() << "accepted";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 1633);
      EXPECT_EQ(e.Message(), QStringLiteral("The object type is not Quarlo20-SGNLIB."));
    }
    EXPECT_EQ(s.Position(), 0);
    EXPECT_FALSE(s.HasCorrectHeader(idf));
    EXPECT_EQ(s.Position(), 0);
  }
}

TEST(ClassStream, AbstractHeaderTestsOldIdAndEachVersionByte) {
  // The identifier text plays no part here; only the old class id and the two minimum bytes
  // decide. For minimum 2.1 the stream version 3.0 fails because its low byte 0 is below 1,
  // although its high byte is greater.
  struct Case {
    int classID, minHi, minLo;
    const char* version;
    bool ok;
  } cases[] = {
      {1607, 2, 0, "02 02", true},  {1607, 2, 2, "02 02", true},  {1605, 2, 0, "02 02", false},
      {1607, 3, 0, "02 02", false}, {1607, 2, 1, "03 00", false},  // bytes compared one by one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classID * 100 + c.minHi * 10 + c.minLo);
    TQuarloStream s(Hex("47 06 03 00 41 42 43") + Hex(c.version) + Hex("01"));
    TSReader r(s);
    const quint16 error = ErrorOf([&] { r.ReadAbstractStreamHeader(c.classID, c.minHi, c.minLo); });
    EXPECT_EQ(error, c.ok ? 0 : 1631);
    if (c.ok) {
      // 4 bytes of id and length, 3 of text and 2 of version: the reader stands behind the header.
      EXPECT_EQ(s.Position(), 9);
    }
  }
  TQuarloStream s(Hex("01 00"));
  TSReader r(s);
  // With class id 0 no header is expected: nothing is read, and the minimum 9.9 is not looked at.
  r.ReadAbstractStreamHeader(0, 9, 9);
  EXPECT_EQ(s.Position(), 0);
}

TEST(ClassStream, SharedIdentificationsAndLoadVersions) {
  EXPECT_EQ(FindStmIdfEntry(u"no such"), nullptr);
  // Unlike FindStmIdfEntry, this returns an empty identification for an unknown name, so there is
  // no null to test for.
  EXPECT_TRUE(SharedStmIdf(u"no such").STM_ID.isEmpty());
  EXPECT_DOUBLE_EQ(StmIdfVersionValue(SharedStmIdf(u"Quarlo-SONFLT")), 1.1);
  EXPECT_EQ(FindStmIdfEntry(u"Quarlo-QLQOBJECT")->OldStreamClassID, 3627);

  // The entries are shared and writable: a change through these pointers is what later lookups and
  // ResetGraphicLoadVersions see.
  TStmIdfEntry* scenes = FindStmIdfEntry(u"Quarlo20-SSCENE");
  TStmIdfEntry* graphic = FindStmIdfEntry(u"Quarlo20-CADGRF");
  scenes->Idf.STM_LVHi = 0;
  scenes->Idf.STM_LVLo = 3;
  graphic->Idf.STM_LVLo = 5;
  FindStmIdfEntry(u"Quarlo20-CADSHB")->Idf.STM_SVLo = 19;  // stands in for a distinct layout version
  ResetGraphicLoadVersions();
  // The 5 set above gives way to 18, while both scene entries take the 19 just given to
  // Quarlo20-CADSHB.
  EXPECT_EQ(graphic->Idf.STM_LVLo, 18);
  EXPECT_EQ(scenes->Idf.STM_LVLo, 19);
  EXPECT_EQ(FindStmIdfEntry(u"Quarlo20-PSCENE")->Idf.STM_LVLo, 19);
  FindStmIdfEntry(u"Quarlo20-CADSHB")->Idf.STM_SVLo = 18;
}

TEST(ClassStreamText, WriterFormsAndIdentifier) {
  TQuarloStream s;
  TSWriter w(s);
  w.WriteString(QString());
  w.WriteMemo(QStringLiteral("\u00e4\u20ac"));
  w.WriteSTM_ID(QStringLiteral("A\u00c4"));
  w.WriteSTM_ID(QString());
  // The empty string is a 32-bit zero. The memo counts 4 bytes for its 2 UTF-16 characters. The
  // identifiers use a 16-bit length with one byte for each character, so the empty one is just 00
  // 00.
  EXPECT_EQ(s.Bytes().toHex(' '), Hex("00 00 00 00 04 00 00 00 E4 00 AC 20 02 00 41 C4 00 00").toHex(' '));
  s.SetPosition(0);
  TSReader r(s);
  EXPECT_TRUE(r.ReadString().isEmpty());
  EXPECT_EQ(r.ReadMemo(), QStringLiteral("\u00e4\u20ac"));
}

// Old 8-bit forms: a string has a 16-bit length, a memo a 32-bit one; code page by mode.
TEST(ClassStreamText, OldFormsFollowTheStringMode) {
  // Mode 0 takes the system code page and mode 1 Windows-1251; mode 2 decides by the bytes. C0 C1
  // 41 has two bytes above 191 against one other and is Cyrillic, C0 41 is a tie and is not. A
  // leading "(RDC)" settles it alone: one high byte in six is still read as Cyrillic, and the
  // marker stays in the text.
  struct Case {
    quint8 mode;
    const char* bytes;
    QString text;
  } cases[] = {
      {0, "41 E4 42", QStringLiteral("A\u00e4B")},
      {0, "C0 C1 C2", QStringLiteral("\u00c0\u00c1\u00c2")},
      {7, "C0 C1 C2", QStringLiteral("\u00c0\u00c1\u00c2")},
      {1, "41 C0", QStringLiteral("A\u0410")},
      {2, "C0 C1 41", QStringLiteral("\u0410\u0411A")},   // more bytes above 191
      {2, "C0 41", QStringLiteral("\u00c0A")},            // as many: system code page
      {2, "BF BF C0", QStringLiteral("\u00bf\u00bf\u00c0")},  // 191 is not above
      {2, "28 52 44 43 29 C0", QStringLiteral("(RDC)\u0410")},
      {2, "41 42 31", QStringLiteral("AB1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TStreamStringModeScope mode(c.mode);
    const QByteArray raw = Hex(c.bytes);
    const QByteArray len16 = Hex("00 00");
    // Only the low length byte is filled in, so the texts of the cases must stay under 256 bytes.
    QByteArray string = QByteArray(1, char(raw.size())) + QByteArray(1, '\0') + raw;
    QByteArray memo = QByteArray(1, char(raw.size())) + Hex("00 00 00") + raw;
    TQuarloStream s(string + memo + len16);
    TSReader r(s);
    QString value = QStringLiteral("old");
    QByteArray ansi;
    r.ReadStringPropertyValue(value, ansi);
    EXPECT_EQ(value, c.text);
    // The second result holds the bytes as they were stored, before the code page conversion.
    EXPECT_EQ(ansi, raw);
    EXPECT_EQ(r.ReadMemo(), c.text);
    EXPECT_TRUE(r.ReadString().isEmpty());
    // Nothing left over proves that each form used its own length width; a wrong one would shift
    // everything behind it.
    EXPECT_EQ(r.Remaining(), 0);
  }
  // The scopes have ended, and the mode is back at 3, the current form.
  EXPECT_EQ(StreamStringMode(), 3);
  // No bytes means no majority of high bytes, so an empty text is not Cyrillic.
  EXPECT_FALSE(TSReader::IsCyrillicAnsiString(QByteArray()));
}

// Mode 0 and the non-Cyrillic texts of mode 2 are read in the system code page, whichever
// it is; mode 1 and Cyrillic texts in Windows-1251.
TEST(ClassStreamText, OldFormsUseTheSystemCodePage) {
  const int before = SystemCodePage();
  ASSERT_TRUE(SetSystemCodePage(1250));
  // The code page is global, so it is put back by a destructor, which also runs when an exception
  // leaves the test early.
  struct TRestore {
    int CodePage;
    ~TRestore() { SetSystemCodePage(CodePage); }
  } restore{before};
  const struct {
    quint8 mode;
    const char* bytes;
    QString text;
  } cases[] = {
      {0, "41 A5", QStringLiteral("A\u0104")},        // Windows-1252 would give a yen sign
      {2, "41 A5", QStringLiteral("A\u0104")},
      {1, "41 C0", QStringLiteral("A\u0410")},
      {2, "C0 C1 41", QStringLiteral("\u0410\u0411A")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // For 41 A5 in mode 2 neither byte is above 191, so the system code page applies and 1250
    // turns A5 into U+0104. The Cyrillic cases must come out the same in spite of page 1250.
    TStreamStringModeScope mode(c.mode);
    const QByteArray raw = Hex(c.bytes);
    TQuarloStream s(QByteArray(1, char(raw.size())) + QByteArray(1, '\0') + raw);
    TSReader r(s);
    EXPECT_EQ(r.ReadString(), c.text);
  }
}

TEST(ClassStreamText, ModeGoesBackToCurrentFormAfterAFailure) {
  const QByteArray oldRecord = Hex("01 00 01 00 01 00 00 00 02 01 03 00 41 E4 42");
  EXPECT_THROW(
      {
        TStreamStringModeScope mode(0);
        ReadTree(oldRecord.left(oldRecord.size() - 1));
      },
      EQuarloError);
  EXPECT_EQ(StreamStringMode(), 3);
  {
    TStreamStringModeScope mode(0);
    const auto old = ReadTree(oldRecord);
    ASSERT_EQ(old->ItemCount(), 1);
    EXPECT_EQ(TextOf(ItemOf(*old, 0)), QStringLiteral("A\u00e4B"));
  }
  // The same bytes read in the current form are not that text.
  try {
    // In the current form the length has 32 bits, so 03 00 41 E4 is taken as 0xE4410003 with a
    // single byte behind it. The test allows a refusal or a different text, but not the old one.
    const auto current = ReadTree(oldRecord);
    ASSERT_EQ(current->ItemCount(), 1);
    EXPECT_NE(TextOf(ItemOf(*current, 0)), QStringLiteral("A\u00e4B"));
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1631);
  }
}

TEST(ClassStreamSafety, EveryTruncationOfARecordFails) {
  const QByteArray full = Hex(kMessageEntry);
  // Runs from the empty stream to 57 of 58 bytes. It covers cuts inside the head, between items
  // and inside a value; at 8 bytes the head is whole but its three items are absent.
  for (qsizetype n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ErrorOf([&] { ReadTree(full.left(n)); }), 1631);
  }
}

TEST(ClassStreamSafety, LengthsAndCountsBeyondTheDataAreRefusedUntouched) {
  // FF FF FF 7F is 2147483647, far more than the data holds. The string length 3 fits into the 4
  // bytes present but is odd, which two-byte characters cannot be. The object record starts behind
  // its tag: number 0, class 1, then the count, with one 3-byte item to back it.
  struct Case {
    const char* bytes;
    int kind;  // 0 string, 1 memo, 2 stream value, 3 object record, 4 old string
  } cases[] = {
      {"FF FF FF 7F 41 00", 0}, {"06 00 00 00 41 00 42 00", 0}, {"03 00 00 00 41 00 42 00", 0},
      {"FF FF FF 7F", 1},       {"FF FF FF 7F AA", 2},          {"05 00 00 00 AA AA AA AA", 2},
      {"00 01 00 FF FF FF 7F 03 01 00", 3},                     {"FF FF 41 41", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TQuarloStream s(Hex(c.bytes));
    TSReader r(s);
    // Marked values: the outputs may be assigned only after a length or head has been accepted, so
    // these must survive the failure.
    QString value = QStringLiteral("kept");
    QByteArray ansi("kept");
    quint8 ident = 9;
    quint16 classID = 9;
    const quint16 error = ErrorOf([&] {
      switch (c.kind) {
        case 0: r.ReadStringPropertyValue(value, ansi); break;
        case 1: value = r.ReadMemo(); break;
        case 2: r.ReadStreamValue(); break;
        case 3: {
          const TObjectRecordLevel level(r, ident, classID);
          // FAIL returns from the enclosing function, here the lambda, which therefore has to
          // return void. The checks after it still run.
          FAIL() << "record head accepted";
        }
        case 4: {
          TStreamStringModeScope mode(0);
          r.ReadStringPropertyValue(value, ansi);
          break;
        }
      }
    });
    EXPECT_EQ(error, 1631);
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_EQ(ansi, QByteArray("kept"));
    EXPECT_EQ(ident, 9);
    EXPECT_EQ(classID, 9);
    if (c.kind != 3) {
      // A refused value puts the position back before its length field. The object record is left
      // out, as no position is promised for it here.
      EXPECT_EQ(s.Position(), 0);
    }
  }
}

TEST(ClassStreamSafety, NestingIsCapped) {
  // Builds depth objects, each the single child of the one before; the innermost has the count 0.
  // Depth 2 gives 16 bytes.
  const auto nested = [](int depth) {
    QByteArray bytes;
    for (int i = 0; i < depth - 1; ++i) bytes += Hex("01 01 05 00 01 00 00 00");
    bytes += Hex("01 01 05 00 00 00 00 00");
    return bytes;
  };
  const auto tree = ReadTree(nested(StreamMaxObjectNesting));
  // The limit itself is still allowed, for loading and for saving; one level more is the first to
  // be refused.
  EXPECT_EQ(WriteTree(*tree), nested(StreamMaxObjectNesting));
  EXPECT_EQ(ErrorOf([&] { ReadTree(nested(StreamMaxObjectNesting + 1)); }), 1631);
  // 800,000 bytes of heads must end in the same ordinary error as one level too many.
  EXPECT_EQ(ErrorOf([&] { ReadTree(nested(100000)); }), 1631);
}
