/*
 * Checks how objects are written to class XML and read back. A test builds an object by class
 * number or by a class's CreateRoot, sets numbered properties, saves it and compares the text or
 * loads it into a second, fresh object. Classes must be registered before an object is created by
 * number, so the fixture does this ahead of each test. Failed loads are checked twice, for the
 * error number and for the target object still holding its earlier values. The later tests take
 * the same form through files, streams and user settings, and two small classes made here cover a
 * document of a class's own design and a stored class name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "base/EXT_EXC.h"
#include "base/StoredDates.h"
#include "objectmodel/FormTestClasses.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "base/EXT_INIT.h"
#include "platform/Registry.h"
#include "objectmodel/LoadedRecords.h"
#include "support/TestSupport.h"

using namespace formtest;

namespace {

const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Gives the complete document around one element, including the line break after the closing root.
// Expected texts are compared exactly, so a change in declaration, Version or final line break
// fails many tests at once. The same wrapper also makes input for the reader.
QString Doc(const QString& body) {
  return kDecl + QStringLiteral("<QuarloClass Version=\"1.0\">") + body + QStringLiteral("</QuarloClass>\n");
}

class XMLForm : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFormClasses(); }

  static TQuarloPtr<TG_Quarlo> Entry() { return CreateQuarloClassByGUID(kFormEntryID); }
  static TQuarloPtr<TG_Quarlo> Probe() { return CreateQuarloClassByGUID(60004); }
};

// The real message entry, as the built-in message tables hold it.
TEST_F(XMLForm, MessageEntryDocument) {
  auto e = TGClass_StringResourceEntry::CreateRoot();
  e->SetPVWord32(1, 2893);
  e->SetPVString(2, QStringLiteral("unbekannt"));
  e->SetPVString(3, QStringLiteral("unknown"));
  const QString xml = SaveToClassXMLString(*e);
  // An attribute name is P, the property number with at least two digits, and a two-letter kind:
  // number 1 of a Word32 gives P01WL, number 2 of a string P02ST.
  EXPECT_EQ(xml, Doc(QStringLiteral(
                     "<StringResourceEntry P01WL=\"2893\" P02ST=\"unbekannt\" P03ST=\"unknown\"/>")));

  auto back = TGClass_StringResourceEntry::CreateRoot();
  LoadFromClassXMLString(*back, xml);
  EXPECT_EQ(back->GetPVWord32(1), 2893u);
  EXPECT_EQ(back->GetPVString(2), QStringLiteral("unbekannt"));
  EXPECT_EQ(back->GetPVString(3), QStringLiteral("unknown"));
}

TEST_F(XMLForm, AttributesInNumberOrderAndIdOnlyWhenSet) {
  auto e = Entry();
  // Items out of number order are written in ascending order.
  TG_Object* first = e->DeleteChildObject(1);
  // DeleteChildObject detaches the item and hands it back alive; putting it in again places it
  // behind 2 and 3. P01WL must still come first in the text.
  e->ReInsertObject(first);
  EXPECT_TRUE(SaveToClassXMLString(*e).contains(
      QStringLiteral("<FormEntry P01WL=\"0\" P02ST=\"default\" P03ST=\"\"/>")));

  auto empty = CreateQuarloClassByGUID(60001);
  EXPECT_EQ(SaveToClassXMLString(*empty), Doc(QStringLiteral("<FormEmpty/>")));
  // With no identifier set the ID attribute is left out, so ID="5" appears only after this call.
  empty->SetIdent(5);
  EXPECT_EQ(SaveToClassXMLString(*empty), Doc(QStringLiteral("<FormEmpty ID=\"5\"/>")));
}

TEST_F(XMLForm, TextCollectionWritesItemsAndReadsValuesNumberedZero) {
  auto texts = CreateQuarloClassByGUID(60002);
  for (const char* v : {"a", "b"})
    texts->AddPropertyCollectionItem(TG_PropertyString::StaticClass())->SetVariantValue(TVariant(v));
  const QString xml = SaveToClassXMLString(*texts);
  // The kind stands once on the collection, not on each item, so the reader needs PropertyClass
  // before it can create any item.
  EXPECT_EQ(xml, Doc(QStringLiteral(
                     "<FormTexts PropertyClass=\"ST\"><Item Value=\"a\"/><Item Value=\"b\"/></FormTexts>")));

  auto back = CreateQuarloClassByGUID(60002);
  LoadFromClassXMLString(*back, xml);
  ASSERT_EQ(back->ItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Item numbers are not part of the text, so the items come back with 0 and are told apart by
    // their position.
    EXPECT_EQ(back->Items()[i]->Ident(), 0);
    EXPECT_EQ(back->Items()[i]->AsProperty()->GetVariantValue().AsString(), QString(QChar('a' + i)));
  }
  // An unknown kind identifier creates nothing; an item without Value is passed over.
  LoadFromClassXMLString(*back, Doc(QStringLiteral("<FormTexts PropertyClass=\"XX\"><Item Value=\"a\"/></FormTexts>")));
  // The two items of the load before are gone too: loading replaces the content of a collection
  // and does not append to it.
  EXPECT_EQ(back->ItemCount(), 0);
  LoadFromClassXMLString(*back, Doc(QStringLiteral("<FormTexts PropertyClass=\"ST\"><Item/><Item Value=\"\"/></FormTexts>")));
  // An empty Value is still a value. Of the two items, the one without the attribute is dropped
  // and the one with "" is kept, which gives 1.
  EXPECT_EQ(back->ItemCount(), 1);
}

TEST_F(XMLForm, ValueTexts) {
  auto p = Probe();
  // A small real must be written as a plain decimal; the usual short form of this number would be
  // 1e-06.
  p->SetPVReal(7, 1e-6);
  p->SetPVTDateTime(8, 0);
  const QString xml = SaveToClassXMLString(*p);
  EXPECT_TRUE(xml.contains(QStringLiteral("P07FL=\"0.000001\""))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("P08DT=\"\""))) << xml.toStdString();
  // Property 12 is not set in this test and is written all the same, with its default.
  EXPECT_TRUE(xml.contains(QStringLiteral("P12BS=\"0\""))) << xml.toStdString();

  struct Case {
    const char* attr;
    // Reals are read leniently: a comma counts as the decimal point and blanks around the number
    // are ignored. Empty or unreadable text gives NaN and raises nothing, unlike the Word32
    // attributes in the bad-input test.
    double real;
  } cases[] = {{"1,5", 1.5}, {" 2.25 ", 2.25}, {"", NAN}, {"x", NAN}};
  for (const Case& c : cases) {
    auto q = Probe();
    LoadFromClassXMLString(*q, Doc(QStringLiteral("<FormProbe P07FL=\"%1\" P08DT=\"\"/>").arg(c.attr)));
    const double v = q->GetPVReal(7);
    // NaN is unequal to itself, so these cases need isnan and cannot go through the comparison
    // below.
    if (std::isnan(c.real))
      EXPECT_TRUE(std::isnan(v)) << c.attr;
    else
      EXPECT_DOUBLE_EQ(v, c.real) << c.attr;
    EXPECT_EQ(q->GetPVTDateTime(8), 0.0);
  }
}

// Date-time attributes: "dd.mm.yyyy hh:nn:ss:zzz", the text the stored-date writer gives,
// for values at the ends of the range, before 1899 and with milliseconds; no date is empty.
TEST_F(XMLForm, DateTimeTexts) {
  // Whole days count from 30.12.1899, so 45413 is 01.05.2024. Below zero the fraction still runs
  // forward within the day: -1.25 is day -1, 29.12.1899, plus a quarter day, 06:00. Half a
  // millisecond is rounded up to 001, while 23:59:59.999 must not spill into the next day. Since 0
  // means no date, midnight of 30.12.1899 has no text of its own.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, ""},
      {NAN, ""},
      {45413.0 + 10.0 / 24, "01.05.2024 10:00:00:000"},
      {45413.0 + (23 * 3600 + 59 * 60 + 59.999) / 86400, "01.05.2024 23:59:59:999"},
      {-693593.0, "01.01.0001 00:00:00:000"},
      {2958465.5, "31.12.9999 12:00:00:000"},
      {-1.25, "29.12.1899 06:00:00:000"},
      {1.0 + 0.5 / 86400000, "31.12.1899 00:00:00:001"},
  };
  for (const auto& c : cases) {
    TG_PropertyDateTime p;
    p.SetValue(c.value);
    const QString text = TG_PropertyDateTime::StaticClass()->XMLText(p);
    EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.value;
    // The XML text and the stored-date text come from two calls that must agree, so a change in
    // one format has to be made in the other as well.
    EXPECT_EQ(text, DateTimeToStoredTextMs(c.value)) << c.value;
  }
}

TEST_F(XMLForm, LineBreaksInTextsReadAsCRLF) {
  // An XML parser normally turns a literal line break inside an attribute into a blank, while a
  // character reference such as &#10; survives. The last two cases therefore need the reader to
  // treat literal breaks itself; otherwise "a\nb" would arrive as "a b".
  struct Case {
    QByteArray attr;
    QString text;
  } cases[] = {
      {"a&#10;b", QStringLiteral("a\r\nb")},         // a line feed as the parser delivers it
      {"a&#13;&#10;b", QStringLiteral("a\r\nb")},    // CR LF stays one line break
      {"a\nb", QStringLiteral("a\r\nb")},            // written literally by older writers
      {"a\r\nb\rc", QStringLiteral("a\r\nb\r\nc")},  // literal breaks of any form
  };
  for (const Case& c : cases) {
    auto e = Entry();
    // The root here has neither a declaration nor a Version attribute, and the reader accepts both
    // omissions.
    LoadFromClassXMLBytes(*e, "<QuarloClass><FormEntry P02ST=\"" + c.attr + "\"/></QuarloClass>");
    EXPECT_EQ(e->GetPVString(2), c.text) << c.attr.toStdString();
  }
  // The memo keeps what the parser delivers.
  auto p = Probe();
  // The probe is the document's root itself, without QuarloClass around it; the search for the
  // element includes the root.
  LoadFromClassXMLBytes(*p, "<FormProbe P09ME=\"a&#10;b\"/>");
  EXPECT_EQ(p->GetPVString(9), QStringLiteral("a\nb"));
}

TEST_F(XMLForm, UnfittingAttributesAndElementsAreSkipped) {
  auto e = Entry();
  // Set before loading to show that loading resets a declared item the document lacks: the old
  // text must give way to the default, an empty string.
  e->SetPVString(3, QStringLiteral("kept?"));
  LoadFromClassXMLString(
      *e, Doc(QStringLiteral("<FormEntry P07XX=\"1\" PA7ST=\"2\" Q01WL=\"3\" P1WL=\"4\" "
                             "p01WL=\"5\" P01WL=\"42\">"
                             "<Unknown P02ST=\"x\"><FormEntry P02ST=\"deep\"/></Unknown>"
                             "text</FormEntry>")));
  EXPECT_EQ(e->GetPVWord32(1), 42u);
  // Declared items missing from the document get their defaults.
  EXPECT_EQ(e->GetPVString(2), QStringLiteral("default"));
  EXPECT_EQ(e->GetPVString(3), QString());
}

TEST_F(XMLForm, ElementSearchIsCaseInsensitiveFirstInDocumentOrder) {
  auto e = Entry();
  // The search goes down into an element before it moves to the next sibling. FORMENTRY inside
  // Other is therefore met first, and its 1 wins over the 2 of the better spelled entry further
  // on.
  LoadFromClassXMLString(*e, Doc(QStringLiteral("<Other><FORMENTRY P01WL=\"1\"/></Other>"
                                                "<FormEntry P01WL=\"2\"/>")));
  EXPECT_EQ(e->GetPVWord32(1), 1u);

  // A value the document does not contain, so that the check after the failed load can tell an
  // untouched object from one reset to defaults.
  e->SetPVWord32(1, 7);
  EXPECT_EQ(ErrorOf([&] { LoadFromClassXMLString(*e, Doc(QStringLiteral("<Other/>"))); }), 1631);
  EXPECT_EQ(e->GetPVWord32(1), 7u);
}

TEST_F(XMLForm, RoundTripOfEveryValueTheFormCarries) {
  auto p = Probe();
  // Holds the characters that need escaping in an attribute. The line break and the tab have to be
  // written as references too, or the parser would return blanks.
  p->SetPVString(1, QStringLiteral("Ä <&> \"q\" 'a'\r\nline\ttab"));
  p->SetPVByte(2, 255);
  p->SetPVInt16(3, -32768);
  // The smallest Int32 is written as a subtraction because 2147483648 does not fit an int as a
  // literal.
  p->SetPVInt32(4, -2147483647 - 1);
  p->SetPVWord16(5, 65535);
  p->SetPVWord32(6, 4294967295u);
  p->SetPVReal(7, -123456.789012);
  p->SetPVTDateTime(8, 45413.5 + 1.0 / 86400000 * 7);  // 1 May 2024 12:00:00.007
  // The memo takes what the parser delivers, with no change of line breaks, so its CR LF comes
  // back only if both characters were written in a form the parser keeps.
  p->SetPVString(9, QStringLiteral("memo\r\ntext"));
  p->SetPVTTime(10, 0.25);
  p->SetPVUInt64(11, 18446744073709551615ull);
  // Numbers above 99 use three digits in the attribute name, as in P120ST.
  p->SetPVString(120, QStringLiteral("high number"));
  p->GetChildObject(20)->AddPropertyCollectionItem(TG_PropertyString::StaticClass())->SetVariantValue(TVariant("t"));
  p->GetChildObject(23)->AddPropertyCollectionItem(TG_PropertyWord32::StaticClass())->SetVariantValue(TVariant(quint32(9)));
  auto* entries = static_cast<TGClass_FormEntries*>(p->GetChildObject(21));
  entries->Add()->SetPVString(2, QStringLiteral("first"));
  entries->Add()->SetPVString(2, QStringLiteral("second"));
  p->GetChildObject(22)->SetPVWord32(1, 77);

  const QByteArray xml = SaveToClassXMLBytes(*p);
  EXPECT_TRUE(xml.contains("P120ST=\"high number\""));
  auto back = Probe();
  LoadFromClassXMLBytes(*back, xml);
  // Both comparisons are needed. A value lost while writing would leave the two documents equal,
  // and the object comparison finds it; the second save shows that the text is stable.
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(p.get())) << xml.toStdString();
  EXPECT_EQ(SaveToClassXMLBytes(*back), xml);
}

TEST_F(XMLForm, ItemsOfTheSameNumberAndKindKeepTheDocumentReadable) {
  auto e = Entry();
  auto extra = TQuarloPtr<TG_Property>(TG_PropertyWord32::StaticClass()->Construct());
  extra->SetIdent(1);
  e->SetPVWord32(1, 5);
  // Release passes the ownership to the entry, which now holds two Word32 items numbered 1. XML
  // forbids two attributes of one name in an element, so writing both as P01WL would make the
  // document unreadable. The entry's own 5 is the one that must survive.
  e->ReInsertObject(extra.release());
  auto back = Entry();
  LoadFromClassXMLString(*back, SaveToClassXMLString(*e));
  EXPECT_EQ(back->GetPVWord32(1), 5u);
}

TEST_F(XMLForm, BadInputRaisesReadErrorAndLeavesTheObject) {
  // Well-formed and only too deep: without the nesting limit it would load.
  QByteArray deep;
  // Together with the root and the entry around it, this makes ClassXMLMaxNesting + 3 levels.
  for (int i = 0; i < ClassXMLMaxNesting + 1; ++i) deep += "<A>";
  for (int i = 0; i < ClassXMLMaxNesting + 1; ++i) deep += "</A>";
  const QByteArray cases[] = {
      "",
      "<QuarloClass><FormEntry P01WL=\"1\"></QuarloClass>",
      "<QuarloClass><FormEntry P01WL=\"abc\"/></QuarloClass>",
      "<QuarloClass><FormEntry P01WL=\"\"/></QuarloClass>",
      "<QuarloClass><FormEntry P01WL=\"999999999999999999999999\"/></QuarloClass>",
      "<QuarloClass><FormProbe P08DT=\"31.02.2024 10:00:00:000\"/></QuarloClass>",
      "<QuarloClass><FormEntry P01WL=\"2\">" + deep + "</FormEntry></QuarloClass>",
      "\xff\xfe<\x00x\x00",
  };
  // Each document is loaded into both classes. One that holds a FormEntry fails for the probe
  // simply because no FormProbe is found, so the bad value itself is tested by the class named in
  // the document. Both failures carry the same number.
  for (const QByteArray& c : cases) {
    auto e = Entry();
    e->SetPVWord32(1, 7);
    auto p = Probe();
    p->SetPVReal(7, 3);
    EXPECT_EQ(ErrorOf([&] { LoadFromClassXMLBytes(*e, c); }), 1631) << c.left(80).toStdString();
    EXPECT_EQ(ErrorOf([&] { LoadFromClassXMLBytes(*p, c); }), 1631) << c.left(80).toStdString();
    // In the nesting case the document offers P01WL="2"; the 7 still standing shows that nothing
    // is assigned before the whole document has been accepted.
    EXPECT_EQ(e->GetPVWord32(1), 7u);
    EXPECT_EQ(p->GetPVReal(7), 3.0);
  }
}

// The deepest document the reader takes: the root, the entry and nested elements up to
// the limit.
TEST_F(XMLForm, NestingUpToTheLimitLoads) {
  QByteArray inner;
  // Two levels are taken by the root and the entry, so the innermost A stands exactly at the
  // limit. If the reader counted one level more, this test would fail.
  for (int i = 0; i < ClassXMLMaxNesting - 2; ++i) inner += "<A>";
  for (int i = 0; i < ClassXMLMaxNesting - 2; ++i) inner += "</A>";
  auto e = Entry();
  LoadFromClassXMLBytes(*e, "<QuarloClass><FormEntry P01WL=\"2\">" + inner + "</FormEntry></QuarloClass>");
  EXPECT_EQ(e->GetPVWord32(1), 2u);
}

// A text XML cannot hold is refused with the property's name; nothing is dropped in silence.
TEST_F(XMLForm, TextsXMLCannotHoldAreRefusedNamingTheProperty) {
  LoadAllStringResources();
  // XML 1.0 allows no control characters below 0x20 except tab, line feed and carriage return. It
  // also excludes 0xFFFE and a surrogate without its partner, and escaping does not help: a
  // reference to such a character is not allowed either.
  const QString texts[] = {
      QStringLiteral("a") + QChar(0x01) + QStringLiteral("b"),
      QStringLiteral("bell") + QChar(0x07),
      QStringLiteral("x") + QChar(0x1F),
      QStringLiteral("x") + QChar(0xFFFE),
      QStringLiteral("lone") + QChar(0xD800),
  };
  for (const QString& t : texts) {
    auto e = Entry();
    e->SetPVString(3, t);
    // Caught by hand because the message is checked as well as the number. ADD_FAILURE does not
    // end the test, so the remaining texts are still tried.
    try {
      SaveToClassXMLBytes(*e);
      ADD_FAILURE() << "saved: " << t.toStdString();
    } catch (const EQuarloError& err) {
      EXPECT_EQ(err.QXError(), 19101);
      EXPECT_TRUE(err.Message().contains(QStringLiteral("P03ST"))) << err.Message().toStdString();
    }
    // The same text as a collection item goes into Value, not into a P attribute, and has to be
    // refused there with the same number.
    auto texts = CreateQuarloClassByGUID(60002);
    texts->AddPropertyCollectionItem(TG_PropertyString::StaticClass())->SetVariantValue(TVariant(t));
    EXPECT_EQ(ErrorOf([&] { SaveToClassXMLBytes(*texts); }), 19101);
  }
  // Tab, line breaks and characters beyond the basic plane are kept.
  auto e = Entry();
  // The four UTF-8 bytes become a pair of surrogates in the QString. A pair is one valid
  // character, so the check must look at both halves before it refuses one.
  const QString fine = QStringLiteral("a\tb\r\nc ") + QString::fromUtf8("\xF0\x9F\x98\x80");
  e->SetPVString(3, fine);
  auto back = Entry();
  LoadFromClassXMLBytes(*back, SaveToClassXMLBytes(*e));
  EXPECT_EQ(back->GetPVString(3), fine);
}

// An item of a class registered but not built travels as a copy of its loaded node and
// is written under its own class name, so XML keeps it as the binary form does.
TEST_F(XMLForm, ItemOfAClassNotBuiltIsKept) {
  RegisterQuarloClass(TGClass_String::StaticClass(), 927);
  RegisterQuarloClass(TGClass_QuarloCollection::StaticClass(), 883);
  // Registers a name for the number but no class to build. That makes 60101 the item to be kept as
  // a loaded node, while 927 has a class behind it.
  RegisterQuarloClassName(QStringLiteral("TGClass_FormNotBuilt"), 60101);
  TQuarloPtr<TG_QuarloLoaded> node = TG_QuarloLoaded::CreateRoot();
  loadedtest::AddLoadedTextItem(node.get(), 927, QStringLiteral("built"));
  loadedtest::AddLoadedTextItem(node.get(), 60101, QStringLiteral("not built"));
  TQuarloPtr<TGClass_QuarloCollection> coll = TGClass_QuarloCollection::CreateLoaded(node.get(), nullptr);
  ASSERT_EQ(coll->Count(), 2);

  const QByteArray xml = SaveToClassXMLBytes(*coll);
  // The element name is the registered class name without its TGClass_ prefix.
  EXPECT_TRUE(xml.contains("<FormNotBuilt P01ST=\"not built\"/>")) << xml.toStdString();
  TQuarloPtr<TGClass_QuarloCollection> back = TGClass_QuarloCollection::CreateRoot();
  LoadFromClassXMLBytes(*back, xml);
  ASSERT_EQ(back->Count(), 2);
  TG_Quarlo* kept = back->CollectionItemClass(1);
  // Must hold before the cast below, which does no check of its own. The class number has to
  // survive as well, since it ties the node to its class name on the next save.
  ASSERT_TRUE(kept->InheritsFrom(TG_QuarloLoaded::StaticClass()));
  EXPECT_EQ(static_cast<TG_QuarloLoaded*>(kept)->LoadedQuarloClassID, 60101);
  EXPECT_EQ(kept->GetPVString(1), QStringLiteral("not built"));
  EXPECT_EQ(SaveToClassXMLBytes(*back), xml);
}

TEST_F(XMLForm, FilesAndStreams) {
  auto e = Entry();
  e->SetPVWord32(1, 12);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("quarlo_xmlform_test.xml"));
  SaveToClassXMLFile(*e, file);
  auto back = Entry();
  LoadFromClassXMLFile(*back, file);
  EXPECT_EQ(back->GetPVWord32(1), 12u);
  QFile::remove(file);
  // A missing file has its own number, 1686, apart from the 1631 for content that cannot be read.
  EXPECT_EQ(ErrorOf([&] { LoadFromClassXMLFile(*back, file); }), 1686);

  TQuarloStream s;
  SaveToClassXMLStream(*e, s);
  // Writing leaves the position behind the document, so the stream is set back to the start before
  // it is read.
  s.SetPosition(0);
  auto fromStream = Entry();
  LoadFromClassXMLStreamData(*fromStream, s);
  EXPECT_EQ(fromStream->GetPVWord32(1), 12u);
}

TEST_F(XMLForm, UserSettingsValue) {
  // The settings go to a store in memory, so the test neither depends on nor changes the user's
  // own.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  auto e = Entry();
  e->SetPVWord32(1, 31);
  SaveToUserRegistry(*e, QStringLiteral("Forms"), QStringLiteral("Entry"));
  EXPECT_TRUE(RegReadString(QString(), QStringLiteral("Forms"), QStringLiteral("Entry"), QString())
                  .contains(QStringLiteral("<FormEntry P01WL=\"31\"")));
  auto back = Entry();
  EXPECT_TRUE(LoadFromUserRegistry(*back, QStringLiteral("Forms"), QStringLiteral("Entry")));
  EXPECT_EQ(back->GetPVWord32(1), 31u);
  // Missing, empty or damaged: false, nothing raised, the object unchanged.
  RegWriteString(QString(), QStringLiteral("Forms"), QStringLiteral("Empty"), QString());
  // A document cut off in the middle. Loaded directly, broken XML raises 1631; by way of the
  // settings it just gives false, so the caller can keep its defaults.
  RegWriteString(QString(), QStringLiteral("Forms"), QStringLiteral("Bad"), QStringLiteral("<QuarloClass><FormEntry"));
  for (const char* ident : {"Missing", "Empty", "Bad"}) {
    EXPECT_FALSE(LoadFromUserRegistry(*back, QStringLiteral("Forms"), QString::fromLatin1(ident))) << ident;
    EXPECT_EQ(back->GetPVWord32(1), 31u) << ident;
  }
}

// Collections are known by their description: an empty one still says what it holds.
TEST_F(XMLForm, EmptyCollections) {
  auto p = Probe();
  const QString xml = SaveToClassXMLString(*p);
  // The ID values are the numbers of the children in the probe, and PropertyClass uses the same
  // two letters as the attribute names. FormEntries holds objects, not properties of one kind, and
  // so has no PropertyClass.
  EXPECT_TRUE(xml.contains(QStringLiteral("<FormTexts ID=\"20\" PropertyClass=\"ST\"/>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<FormNumbers ID=\"23\" PropertyClass=\"WL\"/>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<FormEntries ID=\"21\"/>"))) << xml.toStdString();
}

// Writes its own element instead of the numbered properties. The attributes are set as b, then a,
// so that a writer sorting them would be noticed, and the text contains a character that needs
// escaping.
class TGClass_OwnXML : public TG_Quarlo {
  QUARLO_CLASS(TGClass_OwnXML, TG_Quarlo)
 public:
  TGXMLNode* TGStoreXML(TGXMLNode* ParentNode) override {
    TGXMLNode* n = ParentNode->AddChild(QStringLiteral("Own"));
    n->SetAttribute(QStringLiteral("b"), QStringLiteral("2"));
    n->SetAttribute(QStringLiteral("a"), QStringLiteral("1"));
    n->AddChild(QStringLiteral("Child"))->SetText(QStringLiteral("x<y"));
    return n;
  }
};

TEST_F(XMLForm, DocumentsOfAClassesOwnDesign) {
  auto own = TGClass_OwnXML::CreateRoot();
  const QString body = QStringLiteral("<Own b=\"2\" a=\"1\"><Child>x&lt;y</Child></Own>");
  // This way of saving puts no QuarloClass root around the element. The string form names an
  // encoding only when one is passed, while the byte form is UTF-8 and says so.
  EXPECT_EQ(SaveToXMLString(*own), QStringLiteral("<?xml version=\"1.0\"?>") + body + u'\n');
  EXPECT_EQ(SaveToXMLString(*own, QStringLiteral("ISO-8859-1")),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + body + u'\n');
  EXPECT_EQ(QString::fromUtf8(SaveToXMLBytes(*own)), kDecl + body + u'\n');
  // The root class adds nothing.
  auto plain = TG_Quarlo::CreateRoot();
  EXPECT_EQ(SaveToXMLString(*plain), QStringLiteral("<?xml version=\"1.0\"?>\n"));
}

class TGClass_KelvorO_Foundation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_KelvorO_Foundation, TG_Quarlo)
};

TEST_F(XMLForm, RenamedClassIsWrittenAndFoundUnderItsFormerName) {
  RegisterQuarloClass(TGClass_KelvorO_Foundation::StaticClass(), 810);
  auto f = TGClass_KelvorO_Foundation::CreateRoot();
  // The stored name differs from the name in the code, and the element name follows the stored
  // one. Documents would no longer match if the writer or the reader used the current name.
  EXPECT_EQ(GetStoredClassName(*f), QStringLiteral("TGClass_KelvorO_Action"));
  const QString xml = SaveToClassXMLString(*f);
  EXPECT_EQ(xml, Doc(QStringLiteral("<KelvorO_Action/>")));
  // The class has no properties to compare, so finding the element without an error is the whole
  // check.
  EXPECT_NO_THROW(LoadFromClassXMLString(*f, xml));
}

}  // namespace
