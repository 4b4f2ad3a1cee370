/*
 * Writes objects as class JSON, reads them back into fresh objects and compares the two; a second
 * group checks the one-way export. Member names come from attribute tables for the class form and
 * from published tables for the export, both tied to a class and to item numbers. The fixture
 * registers the classes before each test, because objects are also created by their registered
 * number. Two things are shared between tests: the stream version variables and the process time
 * zone. A test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/EXT_EXC.h"
#include "objectmodel/FormTestClasses.h"
#include "objectmodel/Quarlo.JSON.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/TestSupport.h"

using namespace formtest;

namespace {

// GetStmIdf below reads these at each call, so a test can change the version of a class while it
// runs. The resting value is 2.3, and the version test sets it again at its end.
quint8 gVersionHi = 2;
quint8 gVersionLo = 3;

// Adds a stream version to the entry class, which has none; saving then writes a StmIdf member and
// loading checks it.
class TGClass_FormVersioned : public TGClass_FormEntry, public IQuarloStream {
  QUARLO_CLASS(TGClass_FormVersioned, TGClass_FormEntry)
 public:
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override {
    OldStreamClassID = 0;
    // The same pair fills both version places, so one change of the variables moves both.
    return TSTMIdf{QStringLiteral("Quarlo-FORMTEST"), gVersionHi, gVersionLo, gVersionHi, gVersionLo};
  }
};
// Three text items whose names are given in the test that uses them, where numbers 1 and 3 share
// one name.
class TGClass_FormTwice : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormTwice, TG_Quarlo)
 public:
  void InitProperties() override {
    TG_Quarlo::InitProperties();
    for (int n = 1; n <= 3; ++n) InitProperty<TG_PropertyString>(n);
  }
};

// A namespace-level object, so the attributes are in place before the first test runs.
const TQuarloAttributeTable kVersionedAttributes(TGClass_FormVersioned::StaticClass(),
                                                 {{1, "Ident", "TG_PropertyWord32"}});

class JSONForm : public ::testing::Test {
 protected:
  // Called before each test, so the same class and number are registered again and again;
  // registering has to stand that.
  void SetUp() override {
    RegisterFormClasses();
    RegisterQuarloClass(TGClass_FormVersioned::StaticClass(), 60010);
  }
  static TQuarloPtr<TG_Quarlo> Entry() { return CreateQuarloClassByGUID(kFormEntryID); }
  static TQuarloPtr<TG_Quarlo> Probe() { return CreateQuarloClassByGUID(60004); }
};

TEST_F(JSONForm, ClassMemberFirstWithDeclaredNamesInNumberOrder) {
  auto e = TGClass_FormEntry::CreateRoot();
  e->SetPVWord32(1, 2893);
  e->SetPVString(2, QStringLiteral("unbekannt"));
  e->SetPVString(3, QStringLiteral("unknown"));
  // Members follow the item numbers 1, 2, 3, and the layout is indented by four spaces. The outer
  // member name is the class name without its TGClass_ prefix.
  EXPECT_EQ(SaveToClassJSONString(*e),
            QStringLiteral("{\n    \"FormEntry\": {\n        \"Ident\": 2893,\n"
                           "        \"German\": \"unbekannt\",\n        \"English\": \"unknown\"\n"
                           "    }\n}"));
  // A class without attributes, and the root class, write an empty object.
  auto empty = TGClass_FormEmpty::CreateRoot();
  EXPECT_EQ(SaveToClassJSONString(*empty), QStringLiteral("{\n    \"FormEmpty\": {}\n}"));
  auto plain = TG_Quarlo::CreateRoot();
  EXPECT_EQ(SaveToClassJSONString(*plain), QStringLiteral("{\n    \"Quarlo\": {}\n}"));
}

TEST_F(JSONForm, ReadingTakesTheFirstMemberAndAnyOfTheDeclaredNames) {
  // The expected values tell two outcomes apart. 7 and "keep" were set before loading, so they
  // mean nothing was read. A 0 means the object was read and the missing member took its default,
  // as in the second case, where Ident stands only in the ignored Y.
  struct Case {
    const char* json;
    quint32 ident;
    const char* english;
  } cases[] = {
      {R"({"AnyName": {"Ident": 5, "Old": "old name", "English": "new name"}})", 5, "old name"},
      {R"({"X": {"English": "e", "Unknown": 1}, "Y": {"Ident": 9}})", 0, "e"},
      {R"({"StmIdf": 0, "X": {"Ident": 5}})", 7, "keep"},  // first member is no object
      {R"({})", 7, "keep"},
      {R"([{"Ident": 5}])", 7, "keep"},
      {R"({"X": {"Ident": 5})", 7, "keep"},  // not JSON
      {"", 7, "keep"},
  };
  // Not JSON and nested deeper than the cap: still nothing loaded and nothing raised.
  std::string deepBroken = R"({"X": )";
  // Opens ten brackets more than the cap and closes none, so the text is both too deep and broken.
  // Being broken decides: no error is raised, while a well-formed text that is too deep raises
  // 1631.
  for (int i = 0; i < ClassJSONMaxNesting + 10; ++i) deepBroken += "[";
  {
    auto e = TGClass_FormEntry::CreateRoot();
    e->SetPVWord32(1, 7);
    EXPECT_NO_THROW(LoadFromClassJSONString(*e, QString::fromStdString(deepBroken)));
    EXPECT_EQ(e->GetPVWord32(1), 7u);
  }
  for (const Case& c : cases) {
    auto e = TGClass_FormEntry::CreateRoot();
    // Set before loading so that an untouched object can be told from one filled with defaults.
    e->SetPVWord32(1, 7);
    e->SetPVString(3, QStringLiteral("keep"));
    EXPECT_NO_THROW(LoadFromClassJSONString(*e, QString::fromUtf8(c.json))) << c.json;
    EXPECT_EQ(e->GetPVWord32(1), c.ident) << c.json;
    EXPECT_EQ(e->GetPVString(3), QString::fromUtf8(c.english)) << c.json;
  }
  // A class without attributes reads nothing: every value takes its default.
  auto empty = TGClass_FormEmpty::CreateRoot();
  LoadFromClassJSONString(*empty, QStringLiteral(R"({"FormEmpty": {"Ident": 1}})"));
  EXPECT_EQ(empty->ItemCount(), 0);
}

TEST_F(JSONForm, StreamVersionCheck) {
  auto v = TGClass_FormVersioned::CreateRoot();
  // The version stands after the object as the last member, written as the number high.low.
  EXPECT_TRUE(SaveToClassJSONString(*v).endsWith(QStringLiteral("\"StmIdf\": 2.3\n}")));
  // Each row is the version of the class, the one in the document and the expected error, 0 for
  // none. A document newer than the class fails: 2.4 against 2.3. An older one loads: 2.4 against
  // 3.0, where the high part decides. So does an equal version or a missing one. A version given
  // as text is a read error, not a version error.
  struct Case {
    quint8 hi, lo;
    const char* stmIdf;
    quint16 error;
  } cases[] = {
      {2, 3, "2.4", 1627}, {3, 0, "2.4", 0}, {2, 3, nullptr, 0}, {3, 7, "3.7", 0},
      {0, 0, "0.1", 1627}, {2, 3, "\"2.0\"", 1631},
  };
  for (const Case& c : cases) {
    gVersionHi = c.hi;
    gVersionLo = c.lo;
    auto obj = TGClass_FormVersioned::CreateRoot();
    obj->SetPVWord32(1, 7);
    const QString doc = c.stmIdf ? QStringLiteral(R"({"X": {"Ident": 1}, "StmIdf": %1})").arg(c.stmIdf)
                                 : QStringLiteral(R"({"X": {"Ident": 1}})");
    EXPECT_EQ(ErrorOf([&] { LoadFromClassJSONString(*obj, doc); }), c.error) << doc.toStdString();
    // With an error Ident must still be the 7 set before, so the version is checked before any
    // value is taken over.
    EXPECT_EQ(obj->GetPVWord32(1), c.error ? 7u : 1u) << doc.toStdString();
  }
  gVersionHi = 0;
  gVersionLo = 0;
  // Version 0.0 is written as a plain 0, without a decimal part.
  EXPECT_TRUE(SaveToClassJSONString(*v).endsWith(QStringLiteral("\"StmIdf\": 0\n}")));
  // Without this the variables would stay at 0.0 for whatever runs later.
  gVersionHi = 2;
  gVersionLo = 3;
  // A class without stream identification has version 0.
  auto e = TGClass_FormEntry::CreateRoot();
  // Any version above 0 is therefore too new for such a class, even when the object part is empty.
  EXPECT_EQ(ErrorOf([&] { LoadFromClassJSONString(*e, QStringLiteral(R"({"X": {}, "StmIdf": 1})")); }), 1627);
}

TEST_F(JSONForm, CollectionsAndChildren) {
  // The children used here are 20 for Texts, 21 for Entries, 22 for Entry and 23 for Numbers. They
  // belong to the probe and must not be used after it is gone.
  auto p = Probe();
  for (const char* t : {"a", "b"})
    p->GetChildObject(20)->AddPropertyCollectionItem(TG_PropertyString::StaticClass())->SetVariantValue(TVariant(t));
  p->GetChildObject(23)->AddPropertyCollectionItem(TG_PropertyWord32::StaticClass())->SetVariantValue(TVariant(quint32(4)));
  auto* entries = static_cast<TGClass_FormEntries*>(p->GetChildObject(21));
  entries->Add()->SetPVWord32(1, 1);
  entries->Add()->SetPVWord32(1, 2);
  p->GetChildObject(22)->SetPVString(2, QStringLiteral("child"));
  const QString json = SaveToClassJSONString(*p);
  // Layout is taken out so that the checks depend on content only. This also removes blanks inside
  // texts, so the values used have none.
  const QString compact = QString(json).remove(u' ').remove(u'\n');
  EXPECT_TRUE(compact.contains(QStringLiteral("\"Texts\":[\"a\",\"b\"]"))) << json.toStdString();
  EXPECT_TRUE(compact.contains(QStringLiteral("\"Numbers\":[4]"))) << json.toStdString();
  EXPECT_TRUE(compact.contains(QStringLiteral("\"Entries\":[{\"Ident\":1,"))) << json.toStdString();
  // Ident was never set and is still written as 0: default values are not left out.
  EXPECT_TRUE(compact.contains(QStringLiteral("\"Entry\":{\"Ident\":0,\"German\":\"child\""))) << json.toStdString();
  EXPECT_FALSE(compact.contains(QStringLiteral("\"Big\""))) << json.toStdString();

  auto back = Probe();
  LoadFromClassJSONString(*back, json);
  TG_Quarlo* texts = back->GetChildObject(20);
  ASSERT_EQ(texts->ItemCount(), 2);
  // Items of a collection are told apart by position, not by number, so the second one has number
  // 0.
  EXPECT_EQ(texts->Items()[1]->Ident(), 0);
  EXPECT_EQ(texts->Items()[1]->AsProperty()->GetVariantValue().AsString(), QStringLiteral("b"));
  EXPECT_EQ(back->GetChildObject(23)->ItemCount(), 1);
  ASSERT_EQ(back->GetChildObject(21)->ItemCount(), 2);
  EXPECT_EQ(back->GetChildObject(21)->Items()[1]->AsQuarlo()->GetPVWord32(1), 2u);
  EXPECT_EQ(back->GetChildObject(22)->GetPVString(2), QStringLiteral("child"));
}

// A collection written as the object itself is the array of its items, as it is as a child:
// every item comes back, not only the last one; the form written before (one member) still
// reads.
TEST_F(JSONForm, CollectionAtTheTopKeepsEveryItem) {
  // 60003 is the collection of objects and 60002 the collection of texts; the loop below relies on
  // this when it makes the matching empty object.
  auto entries = CreateQuarloClassByGUID(60003);
  for (quint32 n : {1u, 2u, 3u}) static_cast<TGClass_FormEntries*>(entries.get())->Add()->SetPVWord32(1, n);
  auto texts = CreateQuarloClassByGUID(60002);
  for (const char* t : {"a", "b"})
    texts->AddPropertyCollectionItem(TG_PropertyString::StaticClass())->SetVariantValue(TVariant(t));
  // Plain pointers into entries and texts, which stay alive until the end of the test.
  const struct {
    TG_Quarlo* object;
    const char* compact;
  } cases[] = {
      {entries.get(), R"({"FormEntries":[{"Ident":1,"German":"default","English":""},)"},
      {texts.get(), R"({"FormTexts":["a","b"]})"},
  };
  for (const auto& c : cases) {
    const QString json = SaveToClassJSONString(*c.object);
    // Only the start is compared, because the first row spells out one of its three entries. The
    // rest is covered by the comparison after loading.
    EXPECT_TRUE(QString(json).remove(u' ').remove(u'\n').startsWith(QString::fromUtf8(c.compact)))
        << json.toStdString();
    TQuarloPtr<TG_Quarlo> back = CreateQuarloClassByGUID(c.object == texts.get() ? 60002 : 60003);
    LoadFromClassJSONString(*back, json);
    EXPECT_TRUE(back->Compare_ClassIdenticalWith(c.object)) << json.toStdString();
    // Writing the loaded object again must give the same text, which also catches a difference the
    // class comparison does not look at.
    EXPECT_EQ(SaveToClassJSONString(*back), json);
  }
  auto old = CreateQuarloClassByGUID(60003);
  // In the older form the collection is an object whose single member holds the item, so exactly
  // one item can come out.
  LoadFromClassJSONString(*old, QStringLiteral(R"({"FormEntries": {"Entry": {"Ident": 7}}})"));
  ASSERT_EQ(old->ItemCount(), 1);
  EXPECT_EQ(old->Items()[0]->AsQuarlo()->GetPVWord32(1), 7u);
}

// A collection at the top whose values are of a kind the JSON arrays do not carry keeps the
// object form (an array would be empty and lose the value); kinds the arrays carry are
// written as the array.
class TGClass_FormSmallInts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormSmallInts, TG_Quarlo)
 public:
  void InitProperties() override { InitPropertyCollection(TG_PropertyInt32::StaticClass()); }
  // The base fills the options first and the value class is set afterwards, so this setting is the
  // one that stays.
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override {
    TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
    CollectionOptions.PropertyClass = TG_PropertyInt32::StaticClass();
  }
};

TEST_F(JSONForm, ValueCollectionAtTheTopKeepsTheObjectFormForKindsArraysDoNotCarry) {
  // Number 0 names the collection's values, as items in a collection have no number of their own.
  // The table is static, so it is built once and stays until the program ends.
  static const TQuarloAttributeTable ints(TGClass_FormSmallInts::StaticClass(),
                                          {{0, "Value", "TG_PropertyInt32"}});
  RegisterQuarloClass(TGClass_FormSmallInts::StaticClass(), 60012);
  // The Int32 collection is written as an object with the member Value, the Word32 one as an
  // array. Both must read back as an identical object.
  const struct {
    quint16 id;
    TG_PropertyClass kind;
    TVariant value;
    const char* compact;
  } cases[] = {
      {60012, TG_PropertyInt32::StaticClass(), TVariant(qint32(-7)), R"({"FormSmallInts":{"Value":-7}})"},
      {60005, TG_PropertyWord32::StaticClass(), TVariant(quint32(7)), R"({"FormNumbers":[7]})"},
  };
  for (const auto& c : cases) {
    auto q = CreateQuarloClassByGUID(c.id);
    q->AddPropertyCollectionItem(c.kind)->SetVariantValue(c.value);
    const QString json = SaveToClassJSONString(*q);
    EXPECT_EQ(QString(json).remove(u' ').remove(u'\n'), QString::fromUtf8(c.compact));
    auto back = CreateQuarloClassByGUID(c.id);
    LoadFromClassJSONString(*back, json);
    EXPECT_TRUE(back->Compare_ClassIdenticalWith(q.get())) << json.toStdString();
  }
}

// Two items under one member name: the document keeps the first place and the last value,
// and so does the text written without it.
TEST_F(JSONForm, TwoItemsUnderOneNameKeepTheLastValue) {
  static const TQuarloAttributeTable twice(TGClass_FormTwice::StaticClass(),
                                           {{1, "Same", "TG_PropertyString"},
                                            {2, "Other", "TG_PropertyString"},
                                            {3, "Same", "TG_PropertyString"}});
  RegisterQuarloClass(TGClass_FormTwice::StaticClass(), 60011);
  // All three values differ, so the result shows which one was kept and at which place.
  auto q = TGClass_FormTwice::CreateRoot();
  q->SetPVString(1, QStringLiteral("first"));
  q->SetPVString(2, QStringLiteral("between"));
  q->SetPVString(3, QStringLiteral("last"));
  // The ordered kind keeps members in the order they were added; the default kind sorts by name
  // and would put Other first.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  StoreClassJSONObject(*q, body);
  // The text from the direct writer has to match the library's own output of the same content,
  // indent included.
  EXPECT_EQ(SaveToClassJSONString(*q).toStdString(),
            nlohmann::ordered_json({{"FormTwice", body}}).dump(4));
  // Traced through: Same is added with "first", Other follows, then item 3 overwrites Same with
  // "last" without moving it.
  EXPECT_EQ(body.dump(), R"({"Same":"last","Other":"between"})");
}

TEST_F(JSONForm, EmptyCollectionsAreEmptyArrays) {
  auto p = Probe();
  // A collection without items is written as [] and not left out.
  const QString compact = SaveToClassJSONString(*p).remove(u' ').remove(u'\n');
  for (const char* member : {"\"Texts\":[]", "\"Numbers\":[]", "\"Entries\":[]"})
    EXPECT_TRUE(compact.contains(QString::fromLatin1(member))) << member << compact.toStdString();
  auto back = Probe();
  LoadFromClassJSONString(*back, SaveToClassJSONString(*p));
  EXPECT_EQ(back->GetChildObject(21)->Count(), 0);
}

TEST_F(JSONForm, RoundTripOfEveryValueTheFormCarries) {
  // Under a zone with an offset, date-times come back as the local times they were.
  const QByteArray oldTZ = qgetenv("TZ");
  qputenv("TZ", "Europe/Berlin");
  // The C library takes over a changed TZ only when this is called, so it follows each change of
  // the variable.
  tzset();
  auto p = Probe();
  // Text with a letter outside ASCII, quotes, a line break and a backslash, all of which must
  // survive the escaping.
  p->SetPVString(1, QStringLiteral("Ä \"q\"\r\n\\"));
  p->SetPVByte(2, 255);
  p->SetPVInt16(3, -32768);
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value has no
  // literal of its own.
  p->SetPVInt32(4, -2147483647 - 1);
  p->SetPVWord16(5, 65535);
  p->SetPVWord32(6, 4294967295u);
  p->SetPVReal(7, 1e-7);
  // The whole part counts days and the fraction is the time of day, 10 / 24 for ten o'clock. On 1
  // May Berlin has summer time, hence the offset +02:00 expected below.
  p->SetPVTDateTime(8, 45413.0 + 10.0 / 24);  // 1 May 2024 10:00 local time
  p->SetPVString(9, QStringLiteral("memo"));
  p->SetPVTTime(10, 45413.25);
  p->SetPVString(120, QStringLiteral("high"));
  const QString json = SaveToClassJSONString(*p);
  EXPECT_TRUE(json.contains(QStringLiteral("\"Stamp\": \"2024-05-01T10:00:00.000+02:00\""))) << json.toStdString();
  auto back = Probe();
  LoadFromClassJSONString(*back, json);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(p.get())) << json.toStdString()
                                                          << SaveToClassJSONString(*back).toStdString();
  // An offset of its own is read as the same moment in local time; other texts give 0.
  LoadFromClassJSONString(*back, QStringLiteral(R"({"X": {"Stamp": "2024-05-01T06:00:00.000-02:00", "Time": "noon"}})"));
  EXPECT_DOUBLE_EQ(back->GetPVTDateTime(8), 45413.0 + 10.0 / 24);
  EXPECT_EQ(back->GetPVTTime(10), 0.0);
  // Unset and empty are different states, so a variable that did not exist is removed and not set
  // to an empty text.
  if (oldTZ.isNull())
    qunsetenv("TZ");
  else
    qputenv("TZ", oldTZ);
  tzset();
}

// JSON has no NaN: a real that is none is written as null and reads back as NaN, not 0.
TEST_F(JSONForm, NaNRealIsKept) {
  auto p = Probe();
  p->SetPVReal(7, std::numeric_limits<double>::quiet_NaN());
  const QString json = SaveToClassJSONString(*p);
  EXPECT_TRUE(json.contains(QStringLiteral("\"Real\": null"))) << json.toStdString();
  auto back = Probe();
  // Preset to 5 so that a null that was passed over would show as 5 and one read as zero would
  // show as 0.
  back->SetPVReal(7, 5);
  LoadFromClassJSONString(*back, json);
  // NaN is not equal to itself, so an equality check could never succeed here.
  EXPECT_TRUE(std::isnan(back->GetPVReal(7)));
}

TEST_F(JSONForm, BadValuesRaiseReadErrorAndLeaveTheObject) {
  // Well-formed and only too deep: without the nesting cap it would load.
  QString deep = QStringLiteral(R"({"X": )");
  // With the outer object this gives one level more than the cap, all of them closed again below.
  for (int i = 0; i < ClassJSONMaxNesting; ++i) deep += QStringLiteral(R"({"Entry": )");
  deep += QStringLiteral("1");
  for (int i = 0; i < ClassJSONMaxNesting; ++i) deep += u'}';
  deep += u'}';
  // Each text parses as JSON, but a value has the wrong type or range, such as 256 for a byte, a
  // text inside a byte array or an object among texts. The last one is only too deep.
  const QString cases[] = {
      QStringLiteral(R"({"X": {"Word32": "abc"}})"),
      QStringLiteral(R"({"X": {"Word32": [1]}})"),
      QStringLiteral(R"({"X": {"Int32": {"a": 1}}})"),
      QStringLiteral(R"({"X": {"Data": "AAEC"}})"),
      QStringLiteral(R"({"X": {"Data": [1, 256]}})"),
      QStringLiteral(R"({"X": {"Data": [1, "2"]}})"),
      QStringLiteral(R"({"X": {"Texts": [{"a": 1}]}})"),
      deep,
  };
  for (const QString& c : cases) {
    auto p = Probe();
    p->SetPVWord32(6, 3);
    EXPECT_EQ(ErrorOf([&] { LoadFromClassJSONString(*p, c); }), 1631) << c.left(60).toStdString();
    // Most of these texts do not mention Word32 at all. That it keeps its 3 shows that a failed
    // load does not even reset the other values to defaults.
    EXPECT_EQ(p->GetPVWord32(6), 3u);
  }
  // Members of unregistered classes and kinds no value class knows are passed over.
  const TQuarloAttribute unknownKind(1, QStringLiteral("X"), QStringLiteral("TG_PropertyWORD16"));
  EXPECT_EQ(unknownKind.GetPropertyInstance(), nullptr);
  auto p = Probe();
  EXPECT_NO_THROW(LoadFromClassJSONString(*p, QStringLiteral(R"({"X": {"Big": 5, "Word32": 99999999999}})")));
  EXPECT_EQ(p->GetPVUInt64(11), 0u);
  // 99999999999 less 23 times 4294967296 leaves 1215752191. A number that is too large is cut like
  // this and raises no error, unlike a value of the wrong type.
  EXPECT_EQ(p->GetPVWord32(6), quint32(99999999999ull));  // the variant keeps the low bits
}

TEST_F(JSONForm, FileWithByteOrderMark) {
  auto e = TGClass_FormEntry::CreateRoot();
  e->SetPVString(2, QStringLiteral("Grüße"));
  // The folder and what is in it are removed when dir goes out of scope, also when an assertion
  // ends the test early.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("quarlo_jsonform_test.json"));
  SaveToClassJSONFile(*e, file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The three bytes of the mark must be followed directly by the opening brace. Loading the same
  // file below shows that the reader skips the mark.
  EXPECT_TRUE(f.readAll().startsWith("\xEF\xBB\xBF{"));
  f.close();
  auto back = TGClass_FormEntry::CreateRoot();
  LoadFromClassJSONFile(*back, file);
  EXPECT_EQ(back->GetPVString(2), QStringLiteral("Grüße"));
  QFile::remove(file);
}

// --- export

class TGClass_FormExported : public TG_Quarlo {
  // Items 1 to 3 hold plain values and 4 is a child collection. Which of them are exported depends
  // on the published table and the name list, not on these numbers.
  QUARLO_CLASS(TGClass_FormExported, TG_Quarlo)
 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
    InitProperty<TG_PropertyByte>(3);
    InitQuarloClass(TGClass_FormTexts::StaticClass(), 4);
  }
  void GetJSONExportPropertyNames(QStringList& AList) override {
    // The names are deliberately in another case and order than in the published table, and Hidden
    // is missing. The list only selects; spelling and order come from the table.
    AList = {QStringLiteral("count"), QStringLiteral("NAME"), QStringLiteral("Tags"),
             QStringLiteral("Flag")};
  }
  // Runs after the published members are written, so Extra stands at the end of the object.
  void AddSpecialJSONExport(nlohmann::ordered_json& AJSONObject) override { AJSONObject["Extra"] = 1; }
};

// Each row has a name, a kind and a function that fetches the value. An object row has no value
// function, and a second function returns the child instead. The order of the rows is the order of
// the export.
const TQuarloPublishedTable kExportedPublished(
    TGClass_FormExported::StaticClass(),
    {{"Name", TPublishedKind::Text, [](TG_Quarlo& q) { return TVariant(q.GetPVString(1)); }},
     {"Hidden", TPublishedKind::Text, [](TG_Quarlo&) { return TVariant("no"); }},
     {"Count", TPublishedKind::Integer, [](TG_Quarlo& q) { return TVariant(q.GetPVInt32(2)); }},
     {"Flag", TPublishedKind::Boolean, [](TG_Quarlo& q) { return TVariant(q.GetPVBoolean(3)); }},
     {"Tags", TPublishedKind::Object, nullptr, [](TG_Quarlo& q) { return q.GetChildObject(4); }}});

TEST_F(JSONForm, ExportListsTheNamedPublishedPropertiesInTheirOrder) {
  auto x = TGClass_FormExported::CreateRoot();
  x->SetPVString(1, QStringLiteral("Layer"));
  x->SetPVInt32(2, 3);
  // The flag lives in a Byte item, yet it is exported as true and not as 1, because the published
  // kind is Boolean.
  x->SetPVBoolean(3, true);
  x->GetChildObject(4)->AddPropertyCollectionItem(TG_PropertyString::StaticClass())->SetVariantValue(TVariant("t"));
  // The list count, NAME, Tags, Flag comes out as Name, Count, Flag, Tags. Unlike the class form,
  // the export uses the full class name.
  EXPECT_EQ(QString(SaveToJSONExportString(*x)).remove(u' ').remove(u'\n'),
            QStringLiteral(R"({"TGClass_FormExported":{"Name":"Layer","Count":3,"Flag":true,"Tags":["t"],"Extra":1}})"));
  // No names, no value.
  auto plain = TGClass_FormEmpty::CreateRoot();
  // Not even a member with the class name is written then.
  EXPECT_EQ(SaveToJSONExportString(*plain), QStringLiteral("{}"));
}

}  // namespace

namespace {

class TGClass_FormExportedValues : public TG_Quarlo {
  QUARLO_CLASS(TGClass_FormExportedValues, TG_Quarlo)
 public:
  void InitProperties() override {
    InitProperty<TG_PropertyDateTime>(1);
    InitProperty<TG_PropertyReal>(2);
  }
  // Both published names are listed, so each case exercises the date and the float together.
  void GetJSONExportPropertyNames(QStringList& AList) override {
    AList = {QStringLiteral("Stamp"), QStringLiteral("Value")};
  }
};

// The stamp goes through FromDateTime so that the variant carries a date; built from the bare
// double it would be an ordinary number.
const TQuarloPublishedTable kExportedValuesPublished(
    TGClass_FormExportedValues::StaticClass(),
    {{"Stamp", TPublishedKind::DateTime,
      [](TG_Quarlo& q) { return TVariant::FromDateTime(q.GetPVTDateTime(1)); }},
     {"Value", TPublishedKind::Float, [](TG_Quarlo& q) { return TVariant(q.GetPVReal(2)); }}});

}  // namespace

// Dates are exported as ISO 8601 local time with milliseconds and the zone's offset,
// floats as JSON numbers with "." whatever the settings, a value that is no number as null.
TEST_F(JSONForm, ExportOfDatesAndFloats) {
  // A quarter of a second is 0.25 / 86400 of a day and shows as .250. Berlin has +02:00 in May but
  // +01:00 in January, so the offset depends on the date as well as the zone. UTC is written as Z.
  const struct {
    const char* zone;
    double stamp;
    double value;
    const char* expected;
  } cases[] = {
      {"Europe/Berlin", 45413.0 + 10.0 / 24 + 0.25 / 86400, -1234.5,
       R"({"TGClass_FormExportedValues":{"Stamp":"2024-05-01T10:00:00.250+02:00","Value":-1234.5}})"},
      {"Europe/Berlin", 45292.5, 1e-7,
       R"({"TGClass_FormExportedValues":{"Stamp":"2024-01-01T12:00:00.000+01:00","Value":1e-07}})"},
      {"UTC", 45292.0, 0.1,
       R"({"TGClass_FormExportedValues":{"Stamp":"2024-01-01T00:00:00.000Z","Value":0.1}})"},
      {"UTC", 45292.0, std::numeric_limits<double>::quiet_NaN(),
       R"({"TGClass_FormExportedValues":{"Stamp":"2024-01-01T00:00:00.000Z","Value":null}})"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that each case has its own zone while its object is filled and
    // written.
    const TZoneScope zone(c.zone);
    auto x = TGClass_FormExportedValues::CreateRoot();
    x->SetPVTDateTime(1, c.stamp);
    x->SetPVReal(2, c.value);
    EXPECT_EQ(QString(SaveToJSONExportString(*x)).remove(u' ').remove(u'\n'), QString::fromUtf8(c.expected))
        << c.zone << " " << c.value;
  }
}
