// The memory table (current record, JSON form, blobs as persistent objects, whole query
// results) and the user rights of a project database.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "database/QXO_BASE.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_MemTable.h"
#include "tables/TG_UserRights.h"

namespace {
// Builds small tables and rights objects in memory, drives them through their public methods and
// compares what comes back. Most of the table tests start from Sample(), a table of two records,
// and move its current record before reading, because Text() and Value() read the current one. The
// fixture adds nothing to RecordTest. The UserRights tests run without it and so call
// RegisterTableClasses() themselves before creating a root.
class MemTable : public RecordTest {};

// The first record holds the awkward values: umlauts, quotes and a blob with a zero byte. The
// second has just an ID, so two of its fields are NULL. The second record is still the current one
// on return, so tests that need the first one call First().
TQuarloMemTable Sample() {
  TQuarloMemTable t;
  t.AddColumn(QStringLiteral("ID"), quardft_Int);
  t.AddColumn(QStringLiteral("NAME"), quardft_Text, 20);
  t.AddColumn(QStringLiteral("OBJ"), quardft_Blob);
  t.Append();
  t.SetValue(0, QStringLiteral("1"));
  t.SetValue(1, QStringLiteral("Grüße \"quoted\""));
  // The length is needed because the bytes begin with a zero: without it QByteArray would stop
  // there and be empty.
  t.SetValue(2, QByteArray("\0\1\2", 3));
  t.Append();
  t.SetValue(0, QStringLiteral("2"));  // NAME and OBJ stay NULL
  return t;
}
}  // namespace

TEST_F(MemTable, RecordNumbersCountFromZero) {
  TQuarloMemTable t = Sample();
  t.First();
  EXPECT_EQ(t.GetRecNo(), 0);
  t.Next();
  EXPECT_EQ(t.GetRecNo(), 1);
  EXPECT_EQ(t.Text(0), QStringLiteral("2"));
  t.SetRecNo(0);
  EXPECT_EQ(t.Text(0), QStringLiteral("1"));
  // Two records have the numbers 0 and 1, so 2 is the first number out of range.
  EXPECT_THROW(t.SetRecNo(2), std::out_of_range);
  // A table without records has no current one and reports -1.
  EXPECT_EQ(TQuarloMemTable().GetRecNo(), -1);
}

TEST_F(MemTable, JSONRoundTripKeepsStructureRowsAndNulls) {
  const TQuarloMemTable t = Sample();
  TQuarloMemTable back;
  back.LoadFromJSONString(t.SaveToJSONString());
  ASSERT_EQ(back.ColumnCount(), 3);
  EXPECT_EQ(back.Column(1).Name, QStringLiteral("NAME"));
  EXPECT_EQ(back.Column(1).Size, 20);
  EXPECT_EQ(back.Column(2).FieldType, quardft_Blob);
  ASSERT_EQ(back.RecordCount(), 2);
  // Loading leaves the first record current, so the checks below need no First().
  EXPECT_EQ(back.GetRecNo(), 0);
  EXPECT_EQ(back.Text(1), QStringLiteral("Grüße \"quoted\""));
  EXPECT_EQ(back.Value(2).toByteArray(), QByteArray("\0\1\2", 3));
  back.Next();
  EXPECT_FALSE(back.Value(1).isValid());
  // Saving the loaded table again must give the same text, which also covers what is not compared
  // field by field above.
  EXPECT_EQ(back.SaveToJSONString(), t.SaveToJSONString());
}

TEST_F(MemTable, DamagedJSONIsRefusedAndChangesNothing) {
  TQuarloMemTable t = Sample();
  const QString good = t.SaveToJSONString();
  // Each case breaks one thing in turn: an unclosed object, an array at the top, another format
  // name, another version, a row with two values for three columns, a number where a string
  // belongs, an unknown field type, and a character that Base64 does not have.
  const QString cases[] = {
      QStringLiteral("{"),
      QStringLiteral("[]"),
      QString(good).replace(QStringLiteral("QuarloMemTable"), QStringLiteral("Other")),
      QString(good).replace(QStringLiteral("\"Version\":1"), QStringLiteral("\"Version\":9")),
      QString(good).replace(QStringLiteral("[\"2\",null,null]"), QStringLiteral("[\"2\",null]")),
      QString(good).replace(QStringLiteral("[\"2\",null,null]"), QStringLiteral("[2,null,null]")),
      QString(good).replace(QStringLiteral("\"Type\":5"), QStringLiteral("\"Type\":99")),
      QString(good).replace(QStringLiteral("\"AAEC\""), QStringLiteral("\"A*EC\"")),
  };
  for (const QString& c : cases) {
    // If the saved text were ever spelled differently, replace() would find nothing and the case
    // would be the good text. This check stops the test instead of letting it test nothing.
    ASSERT_NE(c, good);
    EXPECT_THROW(t.LoadFromJSONString(c), EQuarloError) << c.toStdString();
    // Comparing the whole text shows that columns and rows survived the failed load. The same
    // table then serves the next case.
    EXPECT_EQ(t.SaveToJSONString(), good);
  }
  // The user reads the refusal in the user's language; the detail line says what was wrong.
  LoadAllStringResources();
  const std::pair<TResourceLanguage, QString> shown[] = {
      {gstr_german, QStringLiteral("Der Text der Speichertabelle ist beschädigt.")},
      {gstr_english, QStringLiteral("The memory table text is damaged.")}};
  for (const auto& [language, text] : shown) {
    UserLanguage = language;
    try {
      // cases[3] is the text with version 9, hence the detail "unknown version" below. The message
      // follows UserLanguage, the detail line stays the same in both languages.
      t.LoadFromJSONString(cases[3]);
      ADD_FAILURE() << "read";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.Message(), text);
      EXPECT_EQ(e.Errors().value(e.Errors().size() - 1), QStringLiteral("unknown version"));
    }
  }
  // UserLanguage outlives this test, so it must not stay at whatever the loop set last.
  UserLanguage = gstr_english;
}

TEST_F(MemTable, BlobFieldsCarryPersistentObjects) {
  TQuarloMemTable t = Sample();
  t.First();
  auto source = TGClass_UserRights::CreateRoot();
  source->AddRight(urt_LabParameters, QStringLiteral("lab"));
  // The object goes into the blob field of the current record and is read back into a second,
  // empty object, so the value "lab" can only have come through the field.
  t.RecordValueFromQuarloClass(2, *source);
  auto dest = TGClass_UserRights::CreateRoot();
  t.RecordValueToQuarloClass(2, *dest);
  EXPECT_EQ(dest->GetLabParams(), QStringLiteral("lab"));
  // A text field changes nothing, either way.
  auto untouched = TGClass_UserRights::CreateRoot();
  t.RecordValueToQuarloClass(1, *untouched);
  EXPECT_EQ(untouched->Count(), 0);
  t.RecordValueFromQuarloClass(1, *source);
  EXPECT_EQ(t.Text(1), QStringLiteral("Grüße \"quoted\""));
}

TEST_F(MemTable, ReadFullTableTakesColumnsRowsAndBlobBytes) {
  TQXOBASDatabase db(FDC_DataBase, QStringLiteral("MEMDB"));
  // An in-memory SQLite database exists as long as its connection, so table, rows and query must
  // all use this one db.
  db.QXO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=:memory:"), QString(), true);
  db.ExecuteSQL(QStringLiteral("CREATE TABLE QUARLO_M (ID INTEGER, NAME VARCHAR(10), B BLOB)"));
  db.ExecuteSQL(QStringLiteral("INSERT INTO QUARLO_M VALUES (1, 'a', X'0001'), (2, NULL, NULL)"));
  TQuarloMemTable t;
  t.ReadFullTable(QStringLiteral("SELECT ID, NAME, B FROM QUARLO_M ORDER BY ID"), db);
  ASSERT_EQ(t.ColumnCount(), 3);
  ASSERT_EQ(t.RecordCount(), 2);
  EXPECT_EQ(t.GetRecNo(), 0);
  EXPECT_EQ(t.Text(1), QStringLiteral("a"));
  EXPECT_EQ(t.Value(2).toByteArray(), QByteArray("\0\1", 2));
  t.Next();
  EXPECT_FALSE(t.Value(1).isValid());
  // The failing query comes after a good read on purpose: the two records already there must
  // survive it.
  EXPECT_THROW(t.ReadFullTable(QStringLiteral("SELECT * FROM NOTHERE"), db), EQuarloError);
  EXPECT_EQ(t.RecordCount(), 2);  // kept
}

TEST(UserRights, ProjectOptionsTakeTheFirstExactEntryOfKind7) {
  RegisterTableClasses();
  auto r = TGClass_UserRights::CreateRoot();
  r->AddRight(3, QStringLiteral("P1=99"));  // another kind
  r->AddRight(urt_ProjectOptions, QStringLiteral("P1=12"));
  r->AddRight(urt_ProjectOptions, QStringLiteral("P1=13"));
  // The entry of kind 3 comes first and its text fits, but its kind rules it out. Of the two that
  // remain, 12 was added before 13 and wins.
  EXPECT_EQ(r->CheckProjectOptions(QStringLiteral("P1"), 5), 12);
  // Names must match in full and in letter case: "p1" and "P" both miss "P1" and give the default
  // 5.
  EXPECT_EQ(r->CheckProjectOptions(QStringLiteral("p1"), 5), 5);
  EXPECT_EQ(r->CheckProjectOptions(QStringLiteral("P"), 5), 5);
  r->AddRight(urt_ProjectOptions, QStringLiteral("Q=x"));
  // The entry is found but "x" is no number, so the result is 0 and not the default 5.
  EXPECT_EQ(r->CheckProjectOptions(QStringLiteral("Q"), 5), 0);
}

TEST(UserRights, HiddenProjectsMethodsAndValues) {
  RegisterTableClasses();
  auto r = TGClass_UserRights::CreateRoot();
  // The bit 32 decides: 31 has all five lower bits set but not this one, while 32 and 33 have it.
  // A true result also records the project as hidden, which the count below relies on.
  EXPECT_FALSE(r->CheckProjectHidden(QStringLiteral("a1"), 31));
  EXPECT_TRUE(r->CheckProjectHidden(QStringLiteral("ai"), 32));
  EXPECT_TRUE(r->CheckProjectHidden(QStringLiteral("AI"), 32 | 1));
  EXPECT_EQ(r->HiddenProjectCount(), 1);  // each once, ignoring case
  EXPECT_TRUE(r->IsHiddenProject(QStringLiteral("Ai")));
  EXPECT_FALSE(r->IsHiddenProject(QStringLiteral("a1")));
  r->AddRight(urt_HiddenMethod, QStringLiteral("-1"));
  r->AddRight(urt_HiddenMethod, QStringLiteral("77"));
  r->AddRight(urt_UserMethod, QStringLiteral("78"));
  r->AddRight(urt_LabParameters, QStringLiteral("LAB"));
  // An entry "-1" exists, yet -1 is never reported as a hidden method.
  EXPECT_FALSE(r->IsHiddenMethod(-1));
  EXPECT_TRUE(r->IsHiddenMethod(77));
  EXPECT_FALSE(r->IsHiddenMethod(78));
  EXPECT_TRUE(r->IsUserMethod(78));
  EXPECT_FALSE(r->IsUserMethod(77));
  EXPECT_TRUE(r->HasRightVal(77));
  EXPECT_FALSE(r->HasRightVal(79));
  EXPECT_EQ(r->GetLabParams(), QStringLiteral("LAB"));
  EXPECT_EQ(r->GetValByTyp(4), QString());
}

TEST_F(MemTable, DictionaryAsTableGivesOneRowPerCodeInCodeOrder) {
  TFakeTranslationTypes types;
  // The codes go in as S, G, U and must come out as G, S, U.
  auto d = MakeTestDictionary({{"S", "Sand", ""}, {"G", "Gravel", ""}, {"U", "Silt", ""}});
  TQuarloMemTable t;
  GetDictionaryAsTable(*d, t, QStringLiteral("CODE"), QStringLiteral("TEXT"));
  ASSERT_EQ(t.ColumnCount(), 2);
  EXPECT_EQ(t.Column(1).Name, QStringLiteral("TEXT"));
  EXPECT_EQ(t.Column(0).Size, 255);
  QStringList rows;
  for (t.First(); !t.Eof(); t.Next()) rows << t.Text(0) + u'=' + t.Text(1);
  EXPECT_EQ(rows, (QStringList{QStringLiteral("G=Gravel"), QStringLiteral("S=Sand"), QStringLiteral("U=Silt")}));
}
