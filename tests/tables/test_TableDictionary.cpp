// Dictionaries filled from tables and database rows, codes refreshed from a table, and a
// dictionary laid out as an edit table.
#include "TableTestSupport.h"
#include "base/EXT_EXC.h"
#include "database/TG_DatabaseSettings.h"
#include "database/TG_GQWhere.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/Quarlo.TranslationTypeLink.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_MesValueExtension.h"

namespace {

// One row as the tests write it, in brace order code, long text, norm. Existing() reuses it for
// codes that are put straight into the dictionary.
struct TRow {
  const char* Code;
  const char* Long;
  const char* Norm;
};

class TableDictionaryTest : public RecordTest {
 protected:
  // Several tests call this again by hand to start over: it replaces Dictionary but leaves a
  // registration root that Item() has made, so a loaded database dictionary outlasts it. Default
  // standard 1 is "DIN" in Types, which is why that name turns up in error messages and column
  // titles.
  void SetUp() override {
    RecordTest::SetUp();
    RegisterDictionaryClasses();
    Dictionary = TGClass_Dictionary::CreateRoot();
    Dictionary->Description()->SetDescriptor(QStringLiteral("BOD"));
    Dictionary->Description()->SetDefaultStandard(1);
  }
  // Tests that make no registration root end here as well, so the call has to cope with there
  // being none.
  void TearDown() override { FreeDictionaryRegistrationRoot(); }

  // A table with the fields CODE, LONG, NORM, CAT, F4 holding the rows.
  void Rows(std::initializer_list<TRow> ARows, const char* ACategories = nullptr) {
    // This order fixes the field indexes 0 to 4 that the rows below, Refresh() and the SEP3 test
    // use as plain numbers.
    TextFields({"CODE", "LONG", "NORM", "CAT", "F4"}, 80);
    for (const TRow& r : ARows) {
      TGClass_Record* record = Record();
      record->SetValue(0, QString::fromUtf8(r.Code));
      record->SetValue(1, QString::fromUtf8(r.Long));
      record->SetValue(2, QString::fromUtf8(r.Norm));
      if (ACategories) record->SetValue(3, QString::fromUtf8(ACategories));
      // F4 gets a text in each row because a refresh of a SEP3 dictionary passes over rows where
      // it is empty; the test for that rule empties it again in one row.
      record->SetValue(4, QStringLiteral("x"));
    }
  }
  QString LongOf(const char* ACode) const {
    TGClass_DictionaryCode* c = Dictionary->Codes()->SEARCH_SearchCode(QString::fromLatin1(ACode), false);
    // The marker keeps a missing code apart from a code whose long text is empty.
    return c ? c->DefaultLong() : QStringLiteral("<none>");
  }
  // Lists the codes in the order the dictionary holds them, which need not be the row order: the
  // rows "a", "A" come back as "A", "a" in the fill test.
  QStringList CodeList() const {
    QStringList list;
    for (int k = 0; k < Dictionary->Codes()->CodeCount(); ++k) list << Dictionary->Codes()->CodeAt(k)->Code();
    return list;
  }
  // Turns a call into its error number, with 0 for no error, so that a case table can hold success
  // and failure in one column. Other exception types pass through and fail the test.
  static quint16 ErrorOf(const std::function<void()>& F) {
    try {
      F();
    } catch (const EQuarloError& e) {
      return e.QXError();
    }
    return 0;
  }

  // Declared before Dictionary and therefore destroyed after it.
  TFakeTranslationTypes Types;  // 1 "DIN", 2 "BS"
  // Replaced by each SetUp(), so a code pointer taken earlier belongs to the previous dictionary
  // and must not be used afterwards.
  TQuarloPtr<TGClass_Dictionary> Dictionary;
};

// A long text that is already taken gets the row's code in brackets, so the second "Sand", under
// code B, becomes "Sand [B]". If the extended text or a later plain text collides again, the fill
// raises 1742; a repeated code raises 1740.
TEST_F(TableDictionaryTest, FillFromTableMakesLongTextsUnique) {
  struct TCase {
    const char* Name;
    std::initializer_list<TRow> Rows;
    bool ReadNorm;
    quint16 Error;
    // Checked after a failed fill too: the codes read before the failing row stay. With A, B and a
    // C whose text is "Sand [B]", C raises the error and A and B remain.
    const char* Expected;  // code=long|... after the fill
  };
  const TCase cases[] = {
      {"second equal text gets its code", {{"A", "Sand", "n1"}, {"B", "Sand", "n2"}}, true, 0, "A=Sand|B=Sand [B]"},
      {"text equal to an extension", {{"A", "Sand", ""}, {"B", "Sand", ""}, {"C", "Sand [B]", ""}}, false, 1742,
       "A=Sand|B=Sand [B]"},
      {"extension equal to a text", {{"A", "Sand", ""}, {"X", "Sand [B]", ""}, {"B", "Sand", ""}}, false, 1742,
       "A=Sand|X=Sand [B]"},
      {"code twice", {{"A", "Sand", ""}, {"A", "Kies", ""}}, false, 1740, "A=Sand"},
      {"trailing blanks dropped, empty rows passed over",
       {{"G  ", "Kies  ", ""}, {"", "Ton", ""}, {"U", "", ""}, {"S", "Sand", ""}}, false, 0, "G=Kies|S=Sand"},
      {"comparison keeps case", {{"a", "sand", ""}, {"A", "Sand", ""}}, false, 0, "A=Sand|a=sand"},
  };
  // The whole case table runs under each locale, as the texts and errors must not depend on the
  // format settings.
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(l.Name) + ": " + c.Name);
      // Starts each case with an empty dictionary; otherwise code A of the previous case would
      // already be there and raise 1740.
      SetUp();
      Rows(c.Rows);
      EXPECT_EQ(ErrorOf([&] { Table->DICTIONARY_FillFromTable(Dictionary.get(), c.ReadNorm); }), c.Error);
      // Runs after failed fills as well, before the codes are listed and searched.
      Dictionary->REFRESH_CodesRuntimes();
      QStringList got;
      // The pointer from constData() stays valid because the temporary byte array lives until the
      // end of the full expression, after LongOf() has returned.
      for (const QString& code : CodeList()) got << code + u'=' + LongOf(code.toLatin1().constData());
      EXPECT_EQ(got.join(u'|'), QString::fromUtf8(c.Expected));
    }
  }
}

TEST_F(TableDictionaryTest, FillFromTableReadsNormOnlyWhenAsked) {
  // The row does carry a norm, so the empty norm text below comes from the flag and not from
  // missing data.
  Rows({{"A", "Sand", "DIN S"}});
  Table->DICTIONARY_FillFromTable(Dictionary.get(), false);
  EXPECT_EQ(Dictionary->Codes()->CodeAt(0)->DefaultNormText(), QString());
  SetUp();
  // The norm ends in a blank here, which the fill drops just as it does for code and long text.
  Rows({{"A", "Sand", "DIN S "}});
  Table->DICTIONARY_FillFromTable(Dictionary.get(), true);
  EXPECT_EQ(Dictionary->Codes()->CodeAt(0)->DefaultNormText(), QStringLiteral("DIN S"));
}

TEST_F(TableDictionaryTest, DoubleEntryNamesLanguageAndText) {
  Rows({{"A", "Sand", ""}, {"B", "Sand", ""}, {"C", "Sand [B]", ""}});
  try {
    Table->DICTIONARY_FillFromTable(Dictionary.get(), false);
    // FAIL() returns from the test, so a fill that raises nothing cannot slip through as a pass.
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 1742);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("'Sand [B]'"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("DIN"))) << e.Message().toStdString();
  }
}

// --- database dictionaries ----------------------------------------------------------------

class DatabaseDictionaryTest : public TableDictionaryTest {
 protected:
  // Registers "DBDIC" with the field names that Rows() creates, so a load finds its columns. The
  // display name, delimiters and default standard given here come back in the description of the
  // loaded dictionary.
  TGClass_DictionaryRegistrationItem* Item(bool ADatabase) {
    // An existing root is reused; one is created only for the first item after TearDown().
    TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot() ? DictionaryRegistrationRoot()
                                                                       : CreateDictionaryRegistrationRoot();
    TGClass_DictionaryRegistrationItem* item =
        reg->AddRegistrationItem(QStringLiteral("DBDIC"), QStringLiteral("Soils"), QStringLiteral(",;"), 1u << 4, 1);
    item->SetIsDatabaseDictionary(ADatabase);
    item->SetDatabaseFieldCode(QStringLiteral("CODE"));
    item->SetDatabaseFieldLong(QStringLiteral("LONG"));
    item->SetDatabaseFieldNorm(QStringLiteral("NORM"));
    return item;
  }
};

TEST_F(DatabaseDictionaryTest, RowsBecomeALoadedDictionary) {
  Item(true);
  // Blanks on both sides are dropped: " A " is found as "A" below. The row with the empty code is
  // passed over, which leaves two codes from three rows.
  Rows({{" A ", " Sand ", " n1 "}, {"B", "Sand", ""}, {"", "Ton", ""}});
  TGClass_Dictionary* d = Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC"));
  ASSERT_NE(d, nullptr);
  // The registration finds the dictionary without regard to case and returns the same object the
  // load gave back, so the test holds a borrowed pointer and does not free it.
  EXPECT_EQ(DictionaryRegistrationRoot()->GetDictionaryByDescriptor(QStringLiteral("dbdic")), d);
  EXPECT_EQ(d->Description()->DisplayName(), QStringLiteral("Soils"));
  EXPECT_TRUE(d->Description()->IsSEP3());
  EXPECT_EQ(d->Description()->DefaultStandard(), 1);
  EXPECT_EQ(d->Description()->Delimiters(), QStringLiteral(",;"));
  ASSERT_EQ(d->Codes()->CodeCount(), 2);
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(QStringLiteral("A"), false)->DefaultLong(), QStringLiteral("Sand"));
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(QStringLiteral("A"), false)->DefaultNormText(), QStringLiteral("n1"));
  EXPECT_EQ(d->Codes()->SEARCH_SearchCode(QStringLiteral("B"), false)->DefaultLong(), QStringLiteral("Sand [B]"));
  // Asked again: the loaded one, not read again.
  SetUp();
  // SetUp() has swapped the table but kept the registration root. Had the load read this table,
  // the count below would be 1 instead of 2.
  Rows({{"Z", "Other", ""}});
  EXPECT_EQ(Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC")), d);
  EXPECT_EQ(d->Codes()->CodeCount(), 2);
}

// The refusals run in a fixed order: the first load must come before Item(), which creates the
// registration root. None of them raises; each returns null and adds nothing to the loaded
// dictionaries.
TEST_F(DatabaseDictionaryTest, WhatGivesNoDictionary) {
  Rows({{"A", "Sand", ""}});
  EXPECT_EQ(Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC")), nullptr);  // no registration
  Item(false);
  EXPECT_EQ(Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC")), nullptr);  // not a database one
  EXPECT_EQ(Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("OTHER")), nullptr);  // no item
  EXPECT_EQ(DictionaryRegistrationRoot()->LoadedDictionaries()->Count(), 0);
}

TEST_F(DatabaseDictionaryTest, MissingFieldsReadNoCodesAndNormIsOptional) {
  TGClass_DictionaryRegistrationItem* item = Item(true);
  // A long text field that the table lacks is no error: the load still returns a dictionary, only
  // without codes.
  item->SetDatabaseFieldLong(QStringLiteral("NOSUCH"));
  Rows({{"A", "Sand", "n"}});
  TGClass_Dictionary* d = Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Codes()->CodeCount(), 0);
  // Needed before the second load, which would otherwise return the loaded, empty dictionary
  // without reading the changed field names. The old d must not be used from here until it is
  // assigned again.
  DictionaryRegistrationRoot()->UnLoadDictionary(QStringLiteral("DBDIC"));
  item->SetDatabaseFieldLong(QStringLiteral("LONG"));
  // The table's NORM column holds "n", but the item now names a field that does not exist, so the
  // code is read with an empty norm.
  item->SetDatabaseFieldNorm(QStringLiteral("NOSUCH"));
  d = Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC"));
  ASSERT_EQ(d->Codes()->CodeCount(), 1);
  EXPECT_EQ(d->Codes()->CodeAt(0)->DefaultNormText(), QString());
}

// Puts an id list where the load expects a where tree. The load must raise 30383 rather than take
// all rows as if there were no condition, and must leave nothing loaded.
TEST_F(DatabaseDictionaryTest, StoredRowConditionThatCannotBeReadRaises) {
  TGClass_DictionaryRegistrationItem* item = Item(true);
  ASSERT_NE(item->DRI_DBOption(), nullptr);
  item->DRI_DBOption()->InitVariantQuarloClass(1);
  // release() gives up the test's ownership, so the list belongs to the option from here on.
  item->DRI_DBOption()->SetObject(1, TGClass_IDList::CreateRoot().release());
  // Makes sure the wrong object really sits in slot 1; if it had been dropped, the load would have
  // no unreadable condition to stumble over.
  ASSERT_NE(item->DRI_DBOption()->GetChildObject(1), nullptr);
  Rows({{"A", "Sand", ""}});
  EXPECT_EQ(ErrorOf([&] { Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC")); }), 30383);
  EXPECT_EQ(DictionaryRegistrationRoot()->LoadedDictionaries()->Count(), 0);
}

// The item's row condition (a where tree) picks the rows that become codes, with "%" and "_"
// as wildcards; a tree without a condition takes every row.
TEST_F(DatabaseDictionaryTest, RowConditionPicksTheRows) {
  RegisterDatabaseClasses();
  struct TCase {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Conditions;  // one or-group each
    // Expected codes in dictionary order; the comparison at the end is on the whole list, so both
    // the selection and its order count.
    std::vector<const char*> Codes;
  } cases[] = {
      {"no condition", {}, {"A", "B", "C"}},
      {"equal", {{"LONG", "='Kies'"}}, {"B"}},
      {"like with the multi wildcard", {{"LONG", "LIKE 'S%'"}}, {"A", "C"}},
      {"like with the single wildcard", {{"CODE", "LIKE '_'"}, {"NORM", "='n2'"}}, {"A", "B", "C"}},
      {"two groups", {{"CODE", "='A'"}, {"NORM", "='n2'"}}, {"A", "B"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Drops the registration root with the previous case's item and loaded dictionary; without
    // this, the load would hand back the earlier "DBDIC".
    TearDown();
    SetUp();
    RegisterDatabaseClasses();  // the where tree's class, declared with every new item
    TGClass_DictionaryRegistrationItem* item = Item(true);
    TGClass_DRI_DBOption* option = item->DRI_DBOption();
    ASSERT_NE(option, nullptr);
    // The where tree every new item declares.
    auto* where = QuarloDynCast<TGClass_GQWhere>(option->GetChildObject(1));
    ASSERT_NE(where, nullptr);
    // Each condition opens its own or-group, so a row needs to meet just one: CODE ='A' brings in
    // A and NORM ='n2' brings in B. Without conditions the loop adds nothing and the tree stays
    // empty.
    for (const auto& [field, condition] : c.Conditions)
      where->AddOr()->AddAnd(QString::fromUtf8(field), QString::fromUtf8(condition), true);
    // For LIKE 'S%', "Sand" and "Schluff" match and "Kies" does not, giving A and C. LIKE '_'
    // matches all three one-letter codes, so its second group adds nothing.
    Rows({{"A", "Sand", "n1"}, {"B", "Kies", "n2"}, {"C", "Schluff", "n3"}});
    TGClass_Dictionary* d = Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC"));
    ASSERT_NE(d, nullptr);
    QStringList codes;
    for (int k = 0; k < d->Codes()->CodeCount(); ++k) codes << d->Codes()->CodeAt(k)->Code();
    QStringList expected;
    for (const char* e : c.Codes) expected << QString::fromUtf8(e);
    EXPECT_EQ(codes, expected);
  }
}

// The second A raises 1740 after the first was read. The half-filled dictionary must not stay
// registered, or the next load would return it as complete.
TEST_F(DatabaseDictionaryTest, FailedFillLeavesNothingLoaded) {
  Item(true);
  Rows({{"A", "Sand", ""}, {"A", "Kies", ""}});
  EXPECT_EQ(ErrorOf([&] { Table->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC")); }), 1740);
  EXPECT_EQ(DictionaryRegistrationRoot()->GetDictionaryByDescriptor(QStringLiteral("DBDIC")), nullptr);
}

// --- refreshing codes ------------------------------------------------------------------------

class RefreshCodesTest : public TableDictionaryTest {
 protected:
  void Existing(std::initializer_list<TRow> ACodes) {
    for (const TRow& r : ACodes)
      Dictionary->Codes()->CODE_Add(QString::fromUtf8(r.Code), QString::fromUtf8(r.Long), QString::fromUtf8(r.Norm));
    Dictionary->REFRESH_CodesRuntimes();
  }
  // Passes the column indexes that Rows() lays out; -1 means no category column. The returned list
  // names the codes that were dropped because the table no longer has them, and category messages
  // go to Errors.
  QStringList Refresh(bool ASEP3 = false, int ACategoriesIdx = -1, const QString& AAllowed = {}) {
    return Table->Dictionary_RefreshCodes(Dictionary.get(), 0, 1, 2, ACategoriesIdx, 5, AAllowed, ASEP3, &Errors);
  }
  // SetUp() does not clear this list, so messages of several refreshes in one test add up.
  TStringList Errors;
};

// Covers the three outcomes at once: G gets a new long text, T is added, and U, which has no row,
// is removed and returned.
TEST_F(RefreshCodesTest, CodesFollowTheTable) {
  Existing({{"G", "Kies", ""}, {"S", "Sand", ""}, {"U", "Schluff", ""}});
  Rows({{"G", "Kies, grob", ""}, {"S", "Sand", ""}, {"T", "Ton", "DIN T"}});
  EXPECT_EQ(Refresh(), QStringList{QStringLiteral("U")});
  EXPECT_EQ(CodeList(), (QStringList{QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("T")}));
  EXPECT_EQ(LongOf("G"), QStringLiteral("Kies, grob"));
  EXPECT_EQ(LongOf("T"), QStringLiteral("Ton"));
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode(QStringLiteral("T"), false)->DefaultNormText(),
            QStringLiteral("DIN T"));
  // The 5 that Refresh() passes reaches only the added code; G existed before and keeps its 0
  // although its text changed.
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode(QStringLiteral("T"), false)->CodeBaseOptions(), 5u);
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode(QStringLiteral("G"), false)->CodeBaseOptions(), 0u);
  // The search by long text finds the new code without the test calling REFRESH_CodesRuntimes()
  // after the refresh.
  EXPECT_EQ(Dictionary->Codes()->SEARCH_CodeByDefaultLong(QStringLiteral("Ton"))->Code(), QStringLiteral("T"));
}

// Unlike the fill, which extends with the code even if there is a norm, a refresh prefers the
// norm: B with "DIN B" becomes "Sand [DIN B]", and only without one "Sand [B]".
TEST_F(RefreshCodesTest, EqualLongTextsGetNormOrCode) {
  struct TCase {
    const char* Name;
    std::initializer_list<TRow> Rows;
    const char* Second;
    const char* Expected;
  };
  const TCase cases[] = {
      {"with norm", {{"A", "Sand", ""}, {"B", "Sand", "DIN B"}}, "B", "Sand [DIN B]"},
      {"without norm", {{"A", "Sand", ""}, {"B", "Sand", ""}}, "B", "Sand [B]"},
      {"an unchanged text stays", {{"A", "Kies", ""}, {"B", "Ton", ""}}, "B", "Ton"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Existing({{"A", "Kies", ""}, {"B", "Ton", ""}});
    Rows(c.Rows);
    Refresh();
    EXPECT_EQ(LongOf(c.Second), QString::fromUtf8(c.Expected));
  }
}

TEST_F(RefreshCodesTest, ErrorsAndSkippedRows) {
  struct TCase {
    const char* Name;
    std::initializer_list<TRow> Rows;
    bool SEP3;
    quint16 Error;
    // Compared only when no error is expected, so it is left empty for the failing cases.
    const char* Codes;
  };
  const TCase cases[] = {
      {"code twice", {{"A", "Sand", ""}, {"A", "Kies", ""}}, false, 1740, ""},
      {"code twice with SEP3 flag ignored", {{"A", "Sand", ""}, {"A", "Kies", ""}}, true, 0, "A"},
      {"empty long text", {{"A", "", ""}}, false, 1737, ""},
      {"SEP3 flag skips empty codes and codes with a dot", {{"", "Sand", ""}, {"A.1", "Kies", ""}, {"B", "Ton", ""}},
       true, 0, "B"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    // No row has code Z, so a successful refresh must also remove it; this is why it is absent
    // from the expected lists.
    Existing({{"Z", "Alt", ""}});
    Rows(c.Rows);
    EXPECT_EQ(ErrorOf([&] { Refresh(c.SEP3); }), c.Error);
    if (!c.Error) {
      EXPECT_EQ(CodeList().join(u','), QString::fromLatin1(c.Codes));
    }
  }
}

TEST_F(RefreshCodesTest, SEP3DictionarySkipsRowsWithoutField4) {
  // Here the description is marked SEP3 as well as the argument of Refresh(); the cases above set
  // the argument alone.
  Dictionary->Description()->SetIsSEP3(true);
  Rows({{"A", "Sand", ""}, {"B", "Ton", ""}});
  // Record 1 is code B. Emptying its F4 is the only difference from row A that matters, and it
  // keeps B out.
  Table->GetRecord(1)->SetValue(4, QString());
  Refresh(true);
  EXPECT_EQ(CodeList(), QStringList{QStringLiteral("A")});
}

TEST_F(RefreshCodesTest, FederalStateDictionariesShowTheNorm) {
  // Replacing the descriptor "BOD" is all it takes to switch the text form: the norm follows in
  // round brackets, even though no two texts are equal. A row without a norm gets no brackets.
  Dictionary->Description()->SetDescriptor(QStringLiteral("BL30192"));
  Rows({{"A", "Sand", "S1"}, {"B", "Ton", ""}});
  Refresh();
  EXPECT_EQ(LongOf("A"), QStringLiteral("Sand (S1)"));
  EXPECT_EQ(LongOf("B"), QStringLiteral("Ton"));
}

// A starts with "BY" and the column adds "BY, XX ,HE": entries are trimmed, "BY" is not doubled,
// and the result is "BY,XX,HE". XX is not allowed but is still stored; it stands in two rows and
// yields one message.
TEST_F(RefreshCodesTest, CategoriesMergeAndUnknownOnesAreReportedOnce) {
  Existing({{"A", "Sand", ""}});
  Dictionary->Codes()->CodeAt(0)->SetCodeCategories(QStringLiteral("BY"));
  Rows({{"A", "Sand", ""}, {"B", "Ton", ""}}, "BY, XX ,HE");
  // Index 3 is the CAT column. The allowed list has blanks and empty entries on purpose, which
  // must neither match nor be reported.
  Refresh(false, 3, QStringLiteral(" BY, HE ,,"));
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode(QStringLiteral("A"), false)->CodeCategories(),
            QStringLiteral("BY,XX,HE"));
  EXPECT_EQ(Dictionary->Codes()->SEARCH_SearchCode(QStringLiteral("B"), false)->CodeCategories(),
            QStringLiteral("BY,XX,HE"));
  ASSERT_EQ(Errors.Count(), 1);
  EXPECT_TRUE(Errors[0].contains(QStringLiteral("'XX'")));
}

// --- the edit table ------------------------------------------------------------------------

TEST_F(TableDictionaryTest, EditTableHasOneColumnPerLanguage) {
  // G carries everything a code row can show: database code, categories, a second language and a
  // type. S has only its long text and stands for the empty cells.
  TGClass_DictionaryCode* g = Dictionary->Codes()->CODE_Add(QStringLiteral("G"), QStringLiteral("Kies"), QString());
  g->SetCodeDB(QStringLiteral("GDB"));
  g->SetCodeCategories(QStringLiteral("BY,HE"));
  g->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong(QStringLiteral("gravel"));
  Dictionary->Codes()->CODE_Add(QStringLiteral("S"), QStringLiteral("Sand"), QString());
  Dictionary->REFRESH_CodesRuntimes();
  Dictionary->Params()->AddParam(QStringLiteral("$MINUS"), QStringLiteral("bis "), QString());
  Dictionary->Params()->AddParam(QStringLiteral("$trnumb1"), QStringLiteral("eins "), QString());
  Dictionary->TypeParams()->AddTypeParam(7, QStringLiteral("Boden"), 3);
  // Links G to type 7, whose name "Boden" then appears in CODE_TYP1 of the viewing table.
  g->CodeTypes()->Types()->AddID(7);

  for (const bool forEdit : {true, false}) {
    SCOPED_TRACE(forEdit ? "for editing" : "for viewing");
    Table = TGClass_Table::CreateRoot();
    Table->Dictionary_BuildTable(Dictionary.get(), forEdit);
    QStringList names;
    for (int i = 0; i < Fields()->Count(); ++i) names << Fields()->Field(i)->Field_Name();
    // CODE_L1 and CODE_L2 stand for the two entries of Types. Of these two, only the column of
    // language 1, the default standard, is a required field.
    QStringList expected{"CODE_INP", "CODE_DB", "CODE_OPT", "CODE_L1", "CODE_L2"};
    if (!forEdit) expected << "CODE_TYP1" << "CODE_TYP2" << "CODE_TYP3";
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(Fields()->Field(0)->IsRequired());
    EXPECT_EQ(Fields()->Field(0)->Field_Fmt(), QStringLiteral("30"));
    EXPECT_EQ(Fields()->Field(0)->Field_Len(), 80);
    EXPECT_EQ(Fields()->Field(3)->Field_Dic(), QStringLiteral("@BTN3DOTS"));
    EXPECT_TRUE(Fields()->Field(3)->IsRequired());
    EXPECT_EQ(Fields()->Field(3)->Field_Long(), QStringLiteral("DIN"));
    EXPECT_EQ(Fields()->Field(4)->Field_Long(), QStringLiteral("BS"));
    EXPECT_EQ(Fields()->Field(4)->Field_Dic(), QStringLiteral("@BTN3DOTS"));
    EXPECT_FALSE(Fields()->Field(4)->IsRequired());

    // Two codes, two parameters and one type parameter, in this order; the record indexes below
    // rely on it.
    ASSERT_EQ(Table->RecordCount(), 5);
    const TGClass_Record* code = Table->GetRecord(0);
    // The tag points back to the dictionary object the row was built from, so a row is only usable
    // with its tag while that object exists.
    EXPECT_EQ(code->QuarloTag, g);
    EXPECT_EQ(code->GetValue(0), QStringLiteral("G"));
    // The categories have no column of their own: they travel as the comment of the code cell, and
    // S, which has none, gets no value extension at all.
    ASSERT_NE(code->GetValueExtRead(0), nullptr);
    EXPECT_EQ(code->GetValueExtRead(0)->MesComment(), QStringLiteral("BY,HE"));
    EXPECT_EQ(code->GetValue(1), QStringLiteral("GDB"));
    EXPECT_EQ(code->GetValue(3), QStringLiteral("Kies"));
    EXPECT_EQ(code->GetValue(4), QStringLiteral("gravel"));
    EXPECT_EQ(Table->GetRecord(1)->GetValue(4), QString());  // S has no English text
    EXPECT_EQ(Table->GetRecord(1)->GetValueExtRead(0), nullptr);

    const TGClass_Record* minus = Table->GetRecord(2);
    EXPECT_EQ(minus->QuarloTag, Dictionary->Params()->Param(0));
    EXPECT_EQ(minus->GetValue(0), QStringLiteral("$MINUS"));
    EXPECT_EQ(minus->GetValue(3), QStringLiteral("bis '"));  // the trailing blank stays visible
    const TGClass_Record* number = Table->GetRecord(3);
    // The text of this parameter moves with the mode: column 3 for editing, column 2 for viewing,
    // with the other one empty. Its trailing blank gets no mark, unlike that of $MINUS.
    EXPECT_EQ(number->GetValue(forEdit ? 3 : 2), QStringLiteral("eins "));
    EXPECT_EQ(number->GetValue(forEdit ? 2 : 3), QString());

    const TGClass_Record* type = Table->GetRecord(4);
    EXPECT_EQ(type->QuarloTag, Dictionary->TypeParams()->TypeParam(0));
    EXPECT_EQ(type->GetValue(0), QStringLiteral("$TYP7"));
    EXPECT_EQ(type->GetValue(2), QStringLiteral("3"));
    EXPECT_EQ(type->GetValue(3), QStringLiteral("Boden"));
    // Fields 5 to 7 exist only in the viewing table. G has a single type, so its second type
    // column stays empty.
    if (!forEdit) {
      EXPECT_EQ(code->GetValue(5), QStringLiteral("Boden"));
      EXPECT_EQ(code->GetValue(6), QString());
    }
  }
}

}  // namespace
