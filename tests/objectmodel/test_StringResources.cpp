/*
 * Checks the message texts end to end: small tables are written in memory as object streams, or
 * the built-in ones are loaded, into the one global StringResources() collection, and the texts
 * are read back through its entries and through free functions such as ResStr. The tests count on
 * finding that collection empty when they start, as they compare its full list of numbers. Plain
 * lookups follow the global UserLanguage, so a test sets it before it reads, while ResStrLang
 * takes the language as an argument. The later tests cover how the language is chosen from
 * identifiers and settings and what else changes with it.
 */
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/FormatSettings.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

// One message for a hand-built table. The texts are UTF-8 bytes, decoded when the stream is
// written; an empty English text stands for a missing translation.
struct Msg {
  quint32 number;
  const char* german;
  const char* english;
};

// A message table as the build writes it: class 441, entries of class 440 with nine items
// (the number, then texts 2, 3 and 5 to 10).
QByteArray TableStream(std::initializer_list<Msg> messages) {
  TQuarloStream s;
  TSWriter w(s);
  // The head states how many entries follow, so it has to match the number of rounds of the loop
  // below.
  w.WriteObjectHead(0, 441, qint32(messages.size()));
  for (const Msg& m : messages) {
    w.WriteObjectHead(0, 440, 9);
    w.WritePropertyHead(STag_Word32, 1);
    w.WriteWord32(m.number);
    // These eight texts and the number make up the nine items announced in the entry's head; a
    // change to this list has to change that count as well.
    const quint8 numbers[8] = {2, 3, 5, 6, 7, 8, 9, 10};
    for (quint8 n : numbers) {
      w.WritePropertyHead(STag_String, n);
      // Numbers 5 to 10 get a filler that is never empty, such as "fr7" for number 7, so the
      // loader really has further texts to drop.
      w.WriteString(n == 2   ? QString::fromUtf8(m.german)
                    : n == 3 ? QString::fromUtf8(m.english)
                             : QStringLiteral("fr%1").arg(n));
    }
  }
  return s.Bytes();
}

// Adds to the global collection instead of replacing it: a second call in the same test joins its
// entries to those already there.
void LoadTable(std::initializer_list<Msg> messages) {
  TQuarloStream s(TableStream(messages));
  LoadStringResourcesFromStream(s);
}

// Lists the numbers in collection order without sorting them, so a comparison with a literal list
// checks the order too. Needs a loaded collection, because StringResources() is null after it has
// been freed.
QList<quint32> Numbers() {
  QList<quint32> n;
  for (qsizetype i = 0; i < StringResources()->EntryCount(); ++i)
    n.append(StringResources()->Entry(i)->ResourceID());
  return n;
}

}  // namespace

TEST(StringResources, HandBuiltStreamKeepsGermanAndEnglishSorted) {
  // The table is written as 20, 5 and expected as 5, 20 with no SortUp in between, so loading
  // itself has to sort.
  LoadTable({{20, "Zwanzig", "Twenty"}, {5, "Fünf", ""}});
  ASSERT_NE(StringResources(), nullptr);
  EXPECT_EQ(Numbers(), QList<quint32>({5, 20}));
  const TGClass_StringResourceEntry* e = StringResources()->FindResourceEntry(20);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ItemCount(), 3);  // the six further languages are dropped
  EXPECT_EQ(e->GetResourceString(gstr_german), "Zwanzig");
  EXPECT_EQ(e->GetResourceString(gstr_english), "Twenty");
  EXPECT_EQ(e->GetResourceString(gstr_france), "");
  EXPECT_EQ(StringResources()->FindResourceEntry(6), nullptr);
  // GetResource goes by UserLanguage and falls back to the German text where the English one is
  // empty.
  UserLanguage = gstr_english;
  EXPECT_EQ(StringResources()->GetResource(5), "Fünf");  // no English text
}

// Tables loaded one after the other: sorted by number, entries of equal number in the order
// of their tables, every entry owned by the one collection.
TEST(StringResources, TablesJoinSortedAndEqualNumbersKeepTheirOrder) {
  // Number 30 stands twice in this table and once in the next. The English texts spell out the
  // expected sequence, so a sort that swaps equal numbers shows up as another order.
  LoadTable({{30, "a", "first"}, {10, "b", ""}, {30, "c", "second"}});
  LoadTable({{30, "d", "third"}, {20, "e", ""}});
  StringResources()->SortUp();
  EXPECT_EQ(Numbers(), QList<quint32>({10, 20, 30, 30, 30}));
  QStringList order;
  // Positions 0 and 1 hold 10 and 20 after sorting, which leaves 2 to 4 for the three entries
  // numbered 30.
  for (qsizetype i = 2; i < 5; ++i) order.append(StringResources()->Entry(i)->ResourceStringENG());
  EXPECT_EQ(order, QStringList({"first", "second", "third"}));
  for (qsizetype i = 0; i < 5; ++i) EXPECT_EQ(StringResources()->Entry(i)->ParentQuarlo, StringResources());
  EXPECT_NE(StringResources()->FindResourceEntry(30), nullptr);
}

// The lookup answers what the halving search over the entries answers, also after the
// entries were added to, sorted again or when numbers repeat.
TEST(StringResources, LookupFollowsTheEntries) {
  // Compares pointers, not texts: where a number repeats, the lookup and the halving search have
  // to pick the very same entry. Number 40 is in neither table and covers the miss; 20 is missing
  // at first and arrives with the second table.
  const auto sameAsSearch = [](const char* when) {
    for (quint16 id : {10, 20, 30, 40}) {
      int index = 0;
      const bool found = StringResources()->Search(TVariant(qint32(id)), index, false);
      const TGClass_StringResourceEntry* e = found ? StringResources()->Entry(index) : nullptr;
      EXPECT_EQ(StringResources()->FindResourceEntry(id), e) << when << id;
      EXPECT_EQ(ResStrLang(id, gstr_german), e ? e->ResourceStringDEU() : "") << when << id;
    }
  };
  LoadTable({{30, "a", "first"}, {10, "b", ""}});
  UserLanguage = gstr_english;
  EXPECT_EQ(ResStr(30), "first");
  EXPECT_EQ(ResStr(10), "b");
  EXPECT_EQ(ResStr(20), "");
  sameAsSearch("one table ");
  // Entries arrive after lookups have already run. Number 20 was answered as missing before and
  // has to be found now, and 30 exists twice from here on.
  LoadTable({{20, "c", "third"}, {30, "d", "second"}});
  sameAsSearch("two tables ");
  StringResources()->SortUp();
  sameAsSearch("sorted ");
  EXPECT_EQ(ResStr(20), "third");
  UserLanguage = gstr_german;
  EXPECT_EQ(ResStr(10), "b");
  // ResStrLang has no fallback: the entry has a German text, yet asking for French gives an empty
  // one.
  EXPECT_EQ(ResStrLang(10, gstr_france), "");
}

// Changes of the collection's entries after the lookups began: changed texts and numbers,
// a freed entry, an entry added through the collection and entries copied from another
// table. Every lookup answers what the entries themselves hold.
TEST(StringResources, LookupFollowsChangedEntries) {
  // Walks the entries one by one without using a lookup, which makes it an independent yardstick.
  // Returns null when no entry has the number.
  const auto entryOf = [](quint32 id) -> TGClass_StringResourceEntry* {
    for (qsizetype i = 0; i < StringResources()->EntryCount(); ++i)
      if (StringResources()->Entry(i)->ResourceID() == id) return StringResources()->Entry(i);
    return nullptr;
  };
  // Sweeps 1 to 60, so numbers that are held and numbers that are not are both asked for after
  // each change. ResStr and GetResourceString are compared under whatever UserLanguage the caller
  // has set.
  const auto sameAsEntries = [&](const char* when) {
    for (quint16 id = 1; id <= 60; ++id) {
      const TGClass_StringResourceEntry* e = entryOf(id);
      EXPECT_EQ(StringResources()->FindResourceEntry(id), e) << when << id;
      EXPECT_EQ(ResStr(id), e ? e->GetResourceString() : "") << when << id;
      EXPECT_EQ(ResStrLang(id, gstr_german), e ? e->ResourceStringDEU() : "") << when << id;
      EXPECT_EQ(ResStrLang(id, gstr_english), e ? e->ResourceStringENG() : "") << when << id;
    }
  };
  LoadTable({{10, "zehn", "ten"}, {20, "zwanzig", ""}, {30, "dreißig", "thirty"}});
  StringResources()->SortUp();
  UserLanguage = gstr_english;
  // This lookup and the sweep after it come before any change, so an answer remembered from them
  // would be caught by the later steps.
  EXPECT_EQ(ResStr(20), "zwanzig");
  sameAsEntries("loaded ");
  entryOf(20)->SetResourceStringENG("twenty");
  EXPECT_EQ(ResStr(20), "twenty");
  // Both texts change: with the English one emptied, the English lookup has to fall back to the
  // new German "Zehn", not the loaded "zehn".
  entryOf(10)->SetResourceStringDEU("Zehn");
  entryOf(10)->SetResourceStringENG("");
  EXPECT_EQ(ResStr(10), "Zehn");
  sameAsEntries("texts changed ");
  // A new number must remove the old answer as well as supply the new one. 40 also keeps the
  // entries in ascending order: 10, 20, 40.
  entryOf(30)->SetResourceID(40);
  EXPECT_EQ(ResStr(30), "");
  EXPECT_EQ(ResStr(40), "thirty");
  sameAsEntries("number changed ");
  StringResources()->FreeCollectionItem(entryOf(10));
  EXPECT_EQ(ResStr(10), "");
  sameAsEntries("entry freed ");
  auto* added = static_cast<TGClass_StringResourceEntry*>(
      StringResources()->AddClassToCollection(TGClass_StringResourceEntry::StaticClass()));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(ResStr(20), "twenty");  // a lookup between the addition and the entry's values
  added->SetResourceID(50);
  added->SetResourceStringENG("fifty");
  EXPECT_EQ(ResStr(50), "fifty");
  sameAsEntries("entry added ");
  TQuarloStream s(TableStream({{55, "fünfundfünfzig", "fifty-five"}}));
  // A table of its own, apart from the global collection. Its entry 55 is copied across, so both
  // collections hold one afterwards.
  auto other = TGClass_StringResources::CreateRoot();
  other->LoadQuarloClassFromStream(s);
  StringResources()->AddEntriesFrom(*other);
  EXPECT_EQ(ResStr(55), "fifty-five");
  sameAsEntries("entries copied ");
  // Only the language changes here, no entry, so an English answer must not survive the switch.
  UserLanguage = gstr_german;
  sameAsEntries("in German ");
}

TEST(StringResources, DamagedStreamAddsNothing) {
  LoadTable({{7, "Sieben", "Seven"}});
  QByteArray bytes = TableStream({{8, "Acht", "Eight"}, {9, "Neun", "Nine"}});
  // The cut falls in the second message and leaves message 8 whole. Even so 8 must not arrive: a
  // load that fails adds none of its entries, and the 7 loaded earlier stays.
  bytes.chop(5);
  TQuarloStream s(bytes);
  EXPECT_THROW(LoadStringResourcesFromStream(s), EQuarloError);
  EXPECT_EQ(Numbers(), QList<quint32>({7}));
}

TEST(StringResources, FiveBuiltInTablesLoadSorted) {
  LoadAllStringResources();
  const QList<quint32> n = Numbers();
  // Guards the two checks below, since an empty list would count as sorted and free of duplicates.
  ASSERT_GT(n.size(), 4000);
  EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
  // adjacent_find compares neighbours only, which is enough to find repeated numbers in a sorted
  // list.
  EXPECT_TRUE(std::adjacent_find(n.begin(), n.end()) == n.end());
  // Every table contributed: a number of each.
  for (quint32 id : {1004u, 11000u, 10007u, 10811u, 9000u})
    EXPECT_NE(StringResources()->FindResourceEntry(qint32(id)), nullptr) << id;
  EXPECT_THROW(LoadStringResources("NO_SUCH_TABLE"), EQuarloError);
  FreeStringResources();
  EXPECT_EQ(StringResources(), nullptr);
  // With the collection gone, a lookup still has to answer with an empty text instead of failing.
  EXPECT_EQ(ResStr(1001), "");
}

// Texts quoted word for word stand as they are in both languages.
TEST(StringResources, QuotedTextsStandAsTheyAre) {
  LoadAllStringResources();
  const struct {
    int ident;
    const char* german;
    const char* english;
  } cases[] = {
      {4749,
       "Die eingegebene Tiefe (%s) wurde bereits für einen anderen Datensatz eingegeben. Pro Tiefe ist nur eine "
       "Beschreibung zulässig.",
       "The depth entered (%s) has already been entered for another record. There is only one description per "
       "depth allowed."},
  };
  for (const auto& c : cases) {
    // The texts contain umlauts, so the literals are decoded as UTF-8. The %s stays in place
    // because ResStrLang fills in no arguments.
    EXPECT_EQ(ResStrLang(c.ident, gstr_german), QString::fromUtf8(c.german)) << c.ident;
    EXPECT_EQ(ResStrLang(c.ident, gstr_english), QString::fromUtf8(c.english)) << c.ident;
  }
  // The grain-size frame's "W 113": one text of the German table, shown in every language.
  const TResourceLanguage language = UserLanguage;
  EXPECT_EQ(ResStrLang(9217, gstr_german), QStringLiteral("W 113"));
  UserLanguage = gstr_english;
  EXPECT_EQ(ResStr(9217), QStringLiteral("W 113"));
  // UserLanguage is global and is put back by hand; a failed EXPECT does not leave the test, so
  // this line is still reached.
  UserLanguage = language;
}

TEST(StringResources, LookupAndLanguageFallback) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  EXPECT_EQ(ResStr(0), "");
  EXPECT_EQ(ResStr(1000), "");
  EXPECT_EQ(ResStr(1001), "Edit graphics");
  EXPECT_FALSE(ResStr(9000).isEmpty());  // German only
  EXPECT_EQ(ResStr(9000), ResStrLang(9000, gstr_german));
  EXPECT_EQ(ResStrLang(9000, gstr_english), "");
  // French falls back to English before German: 1001 answers "Edit graphics", not "Grafik
  // bearbeiten".
  UserLanguage = gstr_france;
  EXPECT_EQ(ResStr(1001), "Edit graphics");
  EXPECT_EQ(ResStrLang(1001, gstr_france), "");
  EXPECT_EQ(ResStrLang(0, gstr_german), "");
  UserLanguage = gstr_german;
  EXPECT_EQ(ResStr(1001), "Grafik bearbeiten");
  {
    // The scope sets UserLanguage for this block and restores German at its end, which the check
    // after the block confirms.
    TUserLanguageScope scope(gstr_english);
    EXPECT_EQ(ResStr(1001), "Edit graphics");
  }
  EXPECT_EQ(UserLanguage, gstr_german);
  // The base library's lookup answers from the tables too.
  EXPECT_EQ(BaseResStr(1001), "Grafik bearbeiten");
  // Cut to 16 bits this number would be 1001 again; the empty answer shows that it is not wrapped.
  EXPECT_EQ(BaseResStr(1001 + 65536), "");
  EXPECT_EQ(EQuarloError::CreateResFmt(3208, {"X"}).Message(), "Klasse X nicht gefunden.");
}

TEST(StringResources, DecoratedLookups) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  EXPECT_EQ(ResStrColon(1038), "Automatic:");
  // The decoration is added even when the number has no text, so only the colon remains.
  EXPECT_EQ(ResStrColon(1000), ":");
  EXPECT_EQ(ResStrColonBlank(1038), "Automatic: ");
  EXPECT_EQ(AutomaticCaption(), "(Automatic)");
  EXPECT_EQ(ResStrAngled(1038), "<Automatic>");
  EXPECT_EQ(ResStrEllipsis(1038), "Automatic...");
  EXPECT_EQ(ResStrEquals(1038), "Automatic=");
  EXPECT_EQ(ResStrPair(4315, 4316, " / "), "German / English");
  EXPECT_EQ(ResStrFmt(3208, {"TX"}), "Class TX not found.");
  // The colon follows the formatted text whatever that ends with, hence ".:" after the message's
  // own full stop.
  EXPECT_EQ(ResStrFmtColon(3208, {"TX"}), "Class TX not found.:");
  EXPECT_EQ(ResStrFmt(1000, {"TX"}), "");
}

TEST(StringResources, UserLanguageFromWindowsIdentifiers) {
  LoadAllStringResources();
  struct Case {
    qint32 id;
    TResourceLanguage expected;
  };
  // 7, 12 and 25 lead to German, French and Russian; the other identifiers listed, zero included,
  // give English.
  const Case cases[] = {{19, gstr_english}, {7, gstr_german},  {39, gstr_english},
                        {12, gstr_france},  {25, gstr_russian}, {21, gstr_english},
                        {0, gstr_english}};
  for (const Case& c : cases) {
    TGClass_StringResources::SetUserLanguage(c.id);
    EXPECT_EQ(UserLanguage, c.expected) << c.id;
  }
  TGClass_StringResources::SetUserLanguage(12);
  EXPECT_EQ(GetUserLanguageWord(), "FRENCH");
  TGClass_StringResources::SetUserLanguage(19);
  EXPECT_EQ(GetUserLanguageWord(), "ENGLISH");
  EXPECT_EQ(TGClass_StringResources::GetLanguageNameResourceID(gstr_lithuanian), 10587);
  EXPECT_EQ(TGClass_StringResources::GetLanguageImageIndex(gstr_automatic), 369);
}

TEST(StringResources, LanguagesFromTheSettings) {
  LoadAllStringResources();
  // A store in memory takes the place of the user's registry, so the test neither reads nor
  // changes real settings.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  RegWriteInteger("", "System\\", "UserLId", 7);
  RegWriteInteger("", "System\\", "UserDataPreviewLId", 44);
  for (qint32 input : {13, -1, 2}) {
    RegWriteInteger("", "System\\", "UserDataInputLId", input);
    // Russian is expected in none of the three rounds, so a call that left the variable untouched
    // would fail: 13 and -1 have to give automatic, 2 English.
    UserDataInputLanguage = gstr_russian;
    TGClass_StringResources::SetUserLanguageFromRegistry();
    EXPECT_EQ(UserLanguage, gstr_german);
    EXPECT_EQ(UserDataInputLanguage, input == 2 ? gstr_english : gstr_automatic) << input;
    EXPECT_EQ(UserDataPreviewLanguage, 44);
  }
  // Nothing stored: the user's locale, no input language, no preview language.
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  // UserLanguage is not checked in this part, because it now depends on the locale of the machine
  // that runs the test.
  TGClass_StringResources::SetUserLanguageFromRegistry();
  EXPECT_EQ(UserDataInputLanguage, gstr_automatic);
  EXPECT_EQ(UserDataPreviewLanguage, 0);
}

TEST(StringResources, InvalidListEntryTextNamesTheLongHelpKey) {
  LoadAllStringResources();
  UserLanguage = gstr_english;
  const QString plain = InvalidListEntryText(false);
  EXPECT_TRUE(plain.endsWith("from the list.")) << plain.toStdString();
  EXPECT_TRUE(InvalidListEntryText(true).endsWith("shortcut Ctrl+F1 for more information on this data field."));
  // Windows virtual key codes count up from 0x70 for F1, so 0x71 is F2 and 0x7B is F12.
  LongHelpShortCutKey = 0x71;
  const QString hint = InvalidListEntryText(true);
  EXPECT_TRUE(hint.startsWith(ResStr(1636) + " or use the shortcut Ctrl+F2 ")) << hint.toStdString();
  LongHelpShortCutKey = 0x7B;
  EXPECT_TRUE(InvalidListEntryText(true).contains("Ctrl+F12 "));
}

TEST(StringResources, LocalizedDateNames) {
  LoadAllStringResources();
  TGClass_StringResources::SetUserLanguage(9);
  // The names count from zero: month 2 is March, and day 0 is Sunday. SetUserLanguage fills them
  // in along with the language.
  EXPECT_EQ(FormatSettings().LongMonthNames[2], "March");
  EXPECT_EQ(FormatSettings().ShortDayNames[0], ResStr(10543));
  EXPECT_EQ(FormatSettings().ShortDayNames[0], "Sun");
  EXPECT_EQ(FormatSettings().LongDayNames[1], "Monday");
  TGClass_StringResources::SetUserLanguage(7);
  EXPECT_EQ(FormatSettings().LongMonthNames[2], "März");
  EXPECT_EQ(FormatSettings().ShortMonthNames[11], "Dez");
  // Setting UserLanguage directly does not rewrite them.
  UserLanguage = gstr_english;
  EXPECT_EQ(FormatSettings().LongMonthNames[2], "März");
}

// The message tables are the first class streams read: loading them registers the object
// model's class table, so that the value lists and localised strings of the system are known
// by identifier and by name from then on, as every other class through its table.
TEST(StringResources, LoadingTheTablesRegistersTheObjectModelClassTable) {
  ASSERT_EQ(QuarloClassRegistry().GetQuarloClass(236), nullptr);  // the reset keeps only TG_Quarlo
  LoadAllStringResources();
  for (const TQuarloClassRow& row : ObjectModelClassTable()) {
    // Goes from the name to the entry and from the entry's identifier back to the class, so both
    // ways of finding a class have to agree.
    const TG_ClassRegistryEntry* entry = QuarloClassRegistry().EntryByName(row.Class->ClassName());
    ASSERT_NE(entry, nullptr) << row.Class->ClassName().toStdString();
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(entry->QuarloClassGUID), row.Class);
  }
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(236), TGClass_StringList::StaticClass());
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(1172), TGClass_LocalizeStrings::StaticClass());
  EXPECT_FALSE(ResStrLang(2281, gstr_english).isEmpty());  // the tables are loaded; its words: QuotedTextsStandAsTheyAre
}
