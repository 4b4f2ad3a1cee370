// Records: values in their stored text forms, the value list rules, names through the owning
// table, whole-record operations, joined fields, the stored form, the exchange with command
// data records and the record interface seen by parameter views and field definitions.
#include <functional>

#include "RecordTestSupport.h"
#include "base/NumberText.h"
#include "database/QXO_CORE.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/Quarlo.FieldRecordForm.h"

namespace {
// Adds nothing to RecordTest; it names the group of tests. They take the shared Table, its field
// list and its new records from the base, and where no field names are needed they build a record
// outside a table with CreateRoot.
class Records : public RecordTest {};

// NaN is unequal even to itself, so EXPECT_EQ cannot test for it.
bool IsNaN(double v) { return std::isnan(v); }
}  // namespace

// The rows fix the rounding and the meaning of zero. 2.25 is exact in binary, so one decimal shows
// a half going up to 2,3. 0 removes a time stamp or a date but is midnight for a time, which drops
// its seconds: 13:45:12 is stored as 13:45.
TEST_F(Records, TypedSettersWriteTheStoredForms) {
  struct Case {
    const char* What;
    // Has to write field 0, the field that the loop fills beforehand and reads afterwards.
    std::function<void(TGClass_Record&)> Set;
    const char* Stored;  // nullptr: no value
  } cases[] = {
      {"time stamp to the millisecond",
       [](auto& r) { r.SetValueTimeStamp(0, MakeDateTime(2024, 3, 5, 7, 8, 9, 10)); }, "05.03.2024 07:08:09:010"},
      {"time stamp 0 removes", [](auto& r) { r.SetValueTimeStamp(0, 0); }, nullptr},
      {"time stamp NaN removes", [](auto& r) { r.SetValueTimeStamp(0, std::nan("")); }, nullptr},
      {"date", [](auto& r) { r.SetValueDate(0, MakeDateTime(2024, 3, 5, 13, 45)); }, "05.03.2024"},
      {"date 0 removes", [](auto& r) { r.SetValueDate(0, 0); }, nullptr},
      {"time", [](auto& r) { r.SetValueTime(0, MakeDateTime(1899, 12, 30, 13, 45, 12)); }, "13:45"},
      {"time 0 is midnight", [](auto& r) { r.SetValueTime(0, 0); }, "00:00"},
      {"time NaN removes", [](auto& r) { r.SetValueTime(0, std::nan("")); }, nullptr},
      {"real general", [](auto& r) { r.SetValueReal(0, 1234.5); }, "1234.5"},
      {"real general, no exponent", [](auto& r) { r.SetValueReal(0, 0.00001); }, "0.00001"},
      {"real general, 12 digits", [](auto& r) { r.SetValueReal(0, 1.0 / 3); }, "0.333333333333"},
      {"real fixed", [](auto& r) { r.SetValueReal(0, 0.5, 3); }, "0.500"},
      {"real fixed, separator", [](auto& r) { r.SetValueReal(0, 2.25, 1, u','); }, "2,3"},
      {"real or NaN", [](auto& r) { r.SetValueRealOrNAN(0, std::nan(""), 2); }, nullptr},
      {"integer", [](auto& r) { r.SetValueInt(0, -7); }, "-7"},
  };
  for (const Case& c : cases) {
    auto record = TGClass_Record::CreateRoot();
    // The field starts filled, so a row without a stored form proves that the setter took the
    // value away and did not merely write nothing.
    record->SetValue(0, QStringLiteral("old"));
    c.Set(*record);
    if (c.Stored) {
      EXPECT_EQ(record->GetValue(0), QString::fromLatin1(c.Stored)) << c.What;
      // One entry shows that the new text replaced "old" and was not appended beside it.
      EXPECT_EQ(record->ValueCount(), 1) << c.What;
    } else {
      EXPECT_EQ(record->ValueCount(), 0) << c.What;
    }
  }
}

TEST_F(Records, TypedGettersReadTheStoredForms) {
  auto r = TGClass_Record::CreateRoot();
  const TDateTime stamp = MakeDateTime(2024, 3, 5, 7, 8, 9, 10);
  r->SetValueTimeStamp(0, stamp);
  // Exact equality is meant: the text keeps the milliseconds, so the stamp has to come back as the
  // same double.
  EXPECT_EQ(r->GetValueTimeStamp(0), stamp);
  int y, mo, d, h, n, s, z;
  ASSERT_TRUE(DecodeDateTime(r->GetValueTimeStamp(0), y, mo, d, h, n, s, z));
  EXPECT_EQ(z, 10);

  struct Real {
    const char* Text;
    double Want;  // NaN: no number
  } reals[] = {{"1,5", 1.5}, {" 2.5 ", 2.5}, {"-3e2", -300}, {"1.000,5", NAN}, {"abc", NAN}, {"", NAN}};
  // One separator, comma or dot, makes a number, also with blanks around it; "1.000,5" has both
  // and is refused. The accepted numbers are exact in binary, so plain equality will do.
  for (const Real& c : reals) {
    r->SetValue(1, QString::fromLatin1(c.Text));
    bool ok = true;
    const double v = r->GetValueReal(1, ok);
    // Text that is no number, the empty one included, has three answers: NaN from the getter,
    // false in ok and 0 from GetValueRealZero.
    if (std::isnan(c.Want)) {
      EXPECT_TRUE(IsNaN(v)) << c.Text;
      EXPECT_FALSE(ok) << c.Text;
      EXPECT_EQ(r->GetValueRealZero(1), 0) << c.Text;
    } else {
      EXPECT_EQ(v, c.Want) << c.Text;
      EXPECT_TRUE(ok) << c.Text;
    }
  }
  r->SetValue(1, QStringLiteral("2.345"));
  EXPECT_EQ(r->GetValueReal(1, 2), 2.35);  // halves away from zero
  // The display form keeps the three decimals and changes the dot alone; the expected text comes
  // from the helper because the separator is a setting.
  EXPECT_EQ(r->GetValueRealDisplay(1), DotToDecimalSeparator(QStringLiteral("2.345")));
  bool ok = false;
  // With ok as the third argument the same text and the same 2 give 2.3 instead of 2.35, so the
  // two overloads cannot stand in for each other.
  EXPECT_EQ(r->GetValueReal(1, 2, ok), 2.3);
  EXPECT_TRUE(ok);

  // "4.5" gives 0, not 4, and 99999999999, above the 2147483647 that a qint32 can hold, gives 0
  // and no wrapped number. A result of 0 may thus mean unreadable text.
  struct Int {
    const char* Text;
    qint32 Want;
  } ints[] = {{" 42 ", 42}, {"-7", -7}, {"4.5", 0}, {"x", 0}, {"", 0}, {"99999999999", 0}};
  for (const Int& c : ints) {
    r->SetValue(2, QString::fromLatin1(c.Text));
    EXPECT_EQ(r->GetValueInt(2), c.Want) << c.Text;
  }

  // The time stamp getter also takes shorter forms: a date alone is its midnight, and a time may
  // end at the minutes.
  r->SetValue(3, QStringLiteral("05.03.2024"));
  EXPECT_EQ(r->GetValueTimeStamp(3), MakeDateTime(2024, 3, 5));
  EXPECT_EQ(r->GetValueDate(3), MakeDateTime(2024, 3, 5));
  r->SetValue(3, QStringLiteral("05.03.2024 13:45"));
  EXPECT_EQ(r->GetValueTimeStamp(3), MakeDateTime(2024, 3, 5, 13, 45));
  // The text has the shape of a date, but there is no such day. GetValueDate answers 0 while
  // GetValueTimeStamp throws, so a caller of the latter has to expect EQuarloError from bad text.
  r->SetValue(3, QStringLiteral("31.02.2024"));
  EXPECT_EQ(r->GetValueDate(3), 0);
  EXPECT_THROW(r->GetValueTimeStamp(3), EQuarloError);
  // An unreadable time gives 0, the same number that SetValueTime stores as midnight; the result
  // alone does not tell the two apart.
  r->SetValue(4, QStringLiteral("25:99"));
  EXPECT_EQ(r->GetValueTime(4), 0);
  r->SetValue(4, QStringLiteral("13:45"));
  // A time alone lies on 30.12.1899, day zero of TDateTime, so the value is just the fraction of
  // the day.
  EXPECT_EQ(r->GetValueTime(4), MakeDateTime(1899, 12, 30, 13, 45));
}

// The getter joins a date field and a time field, and the setter splits one stamp over both. The
// cases show which field wins when both hold a time and what an absent or unreadable time does.
TEST_F(Records, DateAndTimeInTwoFields) {
  auto r = TGClass_Record::CreateRoot();
  r->SetValue(0, QStringLiteral("05.03.2024"));
  r->SetValue(1, QStringLiteral("13:45"));
  EXPECT_EQ(r->GetValueTimeStamp(0, 1), MakeDateTime(2024, 3, 5, 13, 45));
  // An index of -1 means that there is no time field, and the date counts from midnight.
  EXPECT_EQ(r->GetValueTimeStamp(0, -1), MakeDateTime(2024, 3, 5));
  // A time inside the date field goes before the time field: the result is 08:00 although field 1
  // still holds 13:45.
  r->SetValue(0, QStringLiteral("05.03.2024 08:00:00:000"));
  EXPECT_EQ(r->GetValueTimeStamp(0, 1), MakeDateTime(2024, 3, 5, 8));
  r->SetValue(0, QStringLiteral("05.03.2024"));
  // An unreadable time is passed over without an exception, and the stamp falls back to midnight
  // of the date.
  r->SetValue(1, QStringLiteral("xx:45"));
  EXPECT_EQ(r->GetValueTimeStamp(0, 1), MakeDateTime(2024, 3, 5));

  // Field 1 still holds "xx:45" here, so this also shows that the setter replaces unreadable text.
  r->SetValueTimeStamp(0, 1, MakeDateTime(2024, 3, 6, 9, 30));
  EXPECT_EQ(r->GetValue(0), QStringLiteral("06.03.2024"));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("09:30"));
  // Milliseconds alone are no time of day: the time field loses its value.
  r->SetValueTimeStamp(0, 1, MakeDateTime(2024, 3, 7, 0, 0, 0, 500));
  EXPECT_EQ(r->GetValue(0), QStringLiteral("07.03.2024"));
  EXPECT_TRUE(r->GetValueEmpty(1));
}

// A record stores a value as an entry with its field index, and an empty field has no entry.
// ValueCount therefore counts the filled fields, as long as the loaders, which append unchecked,
// are kept out.
TEST_F(Records, OneEntryPerFieldAndNoEmptyTexts) {
  auto r = TGClass_Record::CreateRoot();
  r->SetValue(3, QString());
  EXPECT_EQ(r->ValueCount(), 0);
  r->SetValue(3, QStringLiteral("a"));
  r->SetValue(3, QStringLiteral("b"));
  EXPECT_EQ(r->ValueCount(), 1);
  // A value can carry an extension with a measurement sign. GetValueExtWrite supplies one to write
  // to for a field that has a value.
  r->GetValueExtWrite(3)->SetMesChar(QStringLiteral("<"));
  r->SetValue(3, QStringLiteral("c"));  // the extension stays with a new text
  bool below = false;
  // This overload reports the "<" sign through its second argument, while the text itself stays
  // free of it.
  EXPECT_EQ(r->GetValue(3, below), QStringLiteral("c"));
  EXPECT_TRUE(below);
  r->SetValue(3, QString());  // removes the value with its extension
  EXPECT_EQ(r->ValueCount(), 0);
  EXPECT_EQ(r->GetValueExtRead(3), nullptr);
  // A negative index is ignored on writing and reads as empty, so the -1 of a failed name lookup
  // does no harm.
  r->SetValue(-1, QStringLiteral("x"));
  EXPECT_EQ(r->GetValue(-1), QString());
  EXPECT_EQ(r->ValueCount(), 0);
  EXPECT_EQ(r->GetValueExtWrite(5), nullptr);  // no value, no extension

  // The result tells whether the value changed, and the record state follows it: emptying an empty
  // field leaves trst_read, while a new text sets trst_update.
  EXPECT_FALSE(r->SetValueCheckUpdate(4, QString()));
  EXPECT_EQ(r->RecordState(), trst_read);
  EXPECT_TRUE(r->SetValueCheckUpdate(4, QStringLiteral("v")));
  EXPECT_EQ(r->RecordState(), trst_update);
  // The last argument decides here: for a field that already holds "v" the answer is false without
  // it, and with it "w" is written.
  EXPECT_FALSE(r->ChangeValue(4, QStringLiteral("w"), false));
  EXPECT_TRUE(r->ChangeValue(4, QStringLiteral("w"), true));
  EXPECT_EQ(r->GetValue(4), QStringLiteral("w"));

  // Loaders append without looking; an empty text is skipped by AddValue only.
  r->Clear();
  r->AddValue(1, QString());
  r->AddRecordValue(1, QString());
  r->AddRecordValueInt(2, 5);
  r->AddRecordValueDate(3, MakeDateTime(2024, 3, 5));
  // Three entries: AddValue skipped its empty text, but AddRecordValue added one for field 1,
  // followed by fields 2 and 3. An appended entry can therefore have an empty text.
  EXPECT_EQ(r->ValueCount(), 3);
  EXPECT_EQ(r->GetValue(3), QStringLiteral("05.03.2024"));
  // The argument is a position in the list, 0 to 2 here, and not a field index. Position 3 throws
  // although field 3 has a value.
  EXPECT_THROW(r->GetRecordValueAt(3), std::exception);

  // The enumerator walks the list order.
  QList<qint32> order;
  // The enumerator starts before the first entry, so MoveNext has to run before Current is read.
  for (TRecordValueEnumerator e = r->GetEnumerator(); e.MoveNext();) order << e.Current().FieldIndex;
  EXPECT_EQ(order, (QList<qint32>{1, 2, 3}));
}

TEST_F(Records, NamesResolveThroughTheOwningTable) {
  // The fields are numbered in the order they are added: 0 to 2 for the texts and 3 for CNT, the
  // index that HasFieldDef gets below.
  TextFields({"PRJ_ID", "RECID", "NAME"});
  Fields()->AddIntFieldDef(QStringLiteral("CNT"));
  TGClass_Record* r = Record();
  // Names are found whatever their letter case; the lower-case name fills field 2.
  r->SetValue(QStringLiteral("name"), QStringLiteral("Well"));
  r->SetValueInt(QStringLiteral("CNT"), 12);
  // A name the table does not know writes nothing and raises nothing, which is why two values are
  // counted below.
  r->SetValue(QStringLiteral("UNKNOWN"), QStringLiteral("x"));
  EXPECT_EQ(r->GetValue(2), QStringLiteral("Well"));
  EXPECT_EQ(r->GetValueInt(QStringLiteral("cnt")), 12);
  EXPECT_EQ(r->ValueCount(), 2);
  EXPECT_EQ(r->FindFieldIndex(QStringLiteral("UNKNOWN")), -1);
  EXPECT_TRUE(r->HasField(QStringLiteral("Name")));
  EXPECT_EQ(r->HasFieldDef(3)->Field_Name(), QStringLiteral("CNT"));
  // One filled field in the list is enough, and the unknown X does not spoil the answer. RECID in
  // the next check is a known field but has no value.
  EXPECT_TRUE(r->HasValueForFieldList({QStringLiteral("X"), QStringLiteral("NAME")}));
  EXPECT_FALSE(r->HasValueForFieldList({QStringLiteral("RECID")}));
  TGClass_Record* second = Record();
  EXPECT_EQ(second->RecordIndex(), 1);
  EXPECT_EQ(second->GetRecordIndex_Intf(), 1);

  // Outside a table names read as empty and write nothing.
  auto alone = TGClass_Record::CreateRoot();
  // Field names belong to the table structure, so a record without a table has nothing to look
  // them up in.
  alone->SetValue(QStringLiteral("NAME"), QStringLiteral("x"));
  EXPECT_EQ(alone->ValueCount(), 0);
  EXPECT_EQ(alone->FindFieldIndex(QStringLiteral("NAME")), -1);
  EXPECT_EQ(alone->RecordIndex(), -1);
  EXPECT_FALSE(alone->HasValueForFieldList({QStringLiteral("NAME")}));
}

TEST_F(Records, JoinedFieldsSpreadOverTheirLengths) {
  // The second argument is the field length: BEM1 and BEM2 hold 5 characters each, 10 when joined.
  TextFields({"BEM1", "BEM2"}, 5);
  TextFields({"OTHER"});
  TGClass_Record* r = Record();
  auto updated = TGClass_IDList::CreateRoot();
  // The 12 characters are cut into "abcde" and "fghij"; "kl" has no field left to go to and is
  // dropped, as the joined text read back shows.
  EXPECT_TRUE(r->SetValueJoinedByFieldNameFromControl(QStringLiteral("BEM1"), QStringLiteral("abcdefghijkl"),
                                                       updated.get()));
  EXPECT_EQ(r->GetValue(0), QStringLiteral("abcde"));
  EXPECT_EQ(r->GetValue(1), QStringLiteral("fghij"));
  EXPECT_EQ(r->GetValueJoinedByFieldNameToControl(QStringLiteral("BEM1")), QStringLiteral("abcdefghij"));
  EXPECT_EQ(updated->Count(), 2);
  EXPECT_EQ(r->RecordState(), trst_update);
  // The same text again changes nothing; a shorter one empties the second part.
  EXPECT_FALSE(r->SetValueJoinedByFieldNameFromControl(QStringLiteral("BEM1"), QStringLiteral("abcdefghij"),
                                                        updated.get()));
  // Both fields change, but their numbers are in the list already. It holds a field once, so the
  // count stays at 2 over several calls.
  EXPECT_TRUE(r->SetValueJoinedByFieldNameFromControl(QStringLiteral("BEM1"), QStringLiteral("abc"), updated.get()));
  EXPECT_TRUE(r->GetValueEmpty(1));
  EXPECT_EQ(updated->Count(), 2);
  // A name not ending in 1 is one field; an empty name nothing.
  EXPECT_TRUE(r->SetValueJoinedByFieldNameFromControl(QStringLiteral("OTHER"), QStringLiteral("long text"), nullptr));
  EXPECT_EQ(r->GetValueJoinedByFieldNameToControl(QStringLiteral("OTHER")), QStringLiteral("long text"));
  EXPECT_FALSE(r->SetValueJoinedByFieldNameFromControl(QString(), QStringLiteral("x"), nullptr));
  EXPECT_EQ(r->GetValueJoinedByFieldNameToControl(QString()), QString());
}

TEST_F(Records, ColumnsMoveWithTheFieldList) {
  // Writes the entries as "field=value" in list order, so one comparison checks numbers, values
  // and order together.
  const auto indexes = [](const TGClass_Record& r) {
    QStringList s;
    for (TRecordValueEnumerator e = r.GetEnumerator(); e.MoveNext();)
      s << QStringLiteral("%1=%2").arg(e.Current().FieldIndex).arg(e.Current().Value);
    return s.join(u' ');
  };
  auto r = TGClass_Record::CreateRoot();
  r->SetValue(1, QStringLiteral("a"));
  r->SetValue(2, QStringLiteral("b"));
  r->SetValue(3, QStringLiteral("c"));
  // Field 2 goes with its value, and the fields above it move down by one: "c" passes from 3 to 2.
  r->RemoveColumn(2);
  EXPECT_EQ(indexes(*r), QStringLiteral("1=a 2=c"));

  r->Clear();
  r->SetValue(0, QStringLiteral("a"));
  r->SetValue(1, QStringLiteral("b"));
  r->SetValue(2, QStringLiteral("c"));
  // The list gives the new index for each old one. Field 0 maps to -1 and is dropped, field 1
  // becomes 0, and field 2 lies past the end of the list and is dropped too.
  r->MapValues({-1, 0});
  EXPECT_EQ(indexes(*r), QStringLiteral("0=b"));

  r->Clear();
  r->SetValue(4, QStringLiteral("a"));
  r->SetValue(1, QStringLiteral("b"));
  r->ValuesOffsetFieldIndex(2);
  EXPECT_EQ(indexes(*r), QStringLiteral("6=a 3=b"));  // list order is kept
  // After the offset the entries sit at 6 and 3. The one past column 4 goes, the one below it
  // keeps its number.
  r->RemoveColumns(4);
  EXPECT_EQ(indexes(*r), QStringLiteral("3=b"));
  r->ClearColumn(3);
  EXPECT_TRUE(r->IsEmpty());
}

// The two records differ in field 0, differ by letter case alone in field 1, and have one field
// each that the other lacks. The comparing methods judge these cases differently, so they cannot
// be swapped.
TEST_F(Records, WholeRecordComparisonsAndCombinations) {
  auto a = TGClass_Record::CreateRoot();
  auto b = TGClass_Record::CreateRoot();
  a->SetValue(0, QStringLiteral("x"));
  a->SetValue(1, QStringLiteral("Same"));
  a->SetValue(2, QStringLiteral("only a"));
  b->SetValue(0, QStringLiteral("y"));
  b->SetValue(1, QStringLiteral("SAME"));
  b->SetValue(5, QStringLiteral("only b"));
  // Both ends of the range count, as the check of 1 to 1 shows. Fields 3 and 4 are empty in both
  // records and so are equal.
  EXPECT_TRUE(a->CompareRecordValues_Intf(b.get(), 3, 4));
  EXPECT_FALSE(a->CompareRecordValues_Intf(b.get(), 0, 1));
  EXPECT_FALSE(a->CompareRecordValues_Intf(b.get(), 1, 1));  // case counts
  EXPECT_TRUE(a->CompareRecordValues_Intf(b.get(), 3, 2));   // empty range
  TQuarloIntegerCollection diff;
  // The walk goes over the values of the record it is called on and ignores letter case, so
  // swapping the two records can give another list.
  a->Compare_GetDifferentFields(*b, diff);
  EXPECT_EQ(QList<qint32>(diff), (QList<qint32>{0, 2}));  // 1 differs only in case; 5 only b has

  // The number is the first field checked for a conflict. From 0 on "x" meets "y", from 1 on
  // "Same" meets "SAME", and from 2 on no field is filled in both records, so they can be joined.
  EXPECT_FALSE(a->CanCombineRecord(*b, 0));
  EXPECT_FALSE(a->CanCombineRecord(*b, 1));
  EXPECT_TRUE(a->CanCombineRecord(*b, 2));
  a->CombineRecord(*b, 2);
  EXPECT_EQ(a->GetValue(5), QStringLiteral("only b"));
  EXPECT_EQ(a->GetValue(1), QStringLiteral("Same"));

  auto c = TGClass_Record::CreateRoot();
  b->GetValueExtWrite(1)->SetMesChar(QStringLiteral("<"));
  // Fields 0 and 1 of the source arrive at 10 and 11, the second with its extension.
  c->AddValues(*b, 2, 10, true);
  EXPECT_EQ(c->GetValue(10), QStringLiteral("y"));
  EXPECT_EQ(c->GetValueExtRead(11)->MesChar(), QStringLiteral("<"));
  c->CopyValue(*b, 1, 20);
  EXPECT_EQ(c->GetValue(20), QStringLiteral("SAME"));
  EXPECT_EQ(c->GetValueExtRead(20)->MesChar(), QStringLiteral("<"));
  // Copying a field without a value empties the target; the earlier text in field 20 does not stay
  // behind.
  c->CopyValue(*b, 7, 20);
  EXPECT_TRUE(c->GetValueEmpty(20));
  // Within one record, to a field it does not hold yet: the new value may move the record's
  // values, the copy is still the source's text and extension.
  for (int k = 0; k < 8; ++k) {
    auto d = TGClass_Record::CreateRoot();
    for (int f = 0; f <= k; ++f) d->SetValue(f, QStringLiteral("text of field %1").arg(f));
    d->GetValueExtWrite(0)->SetMesChar(QStringLiteral(">"));
    d->CopyValue(*d, 0, 30);
    EXPECT_EQ(d->GetValue(30), QStringLiteral("text of field 0")) << k + 1 << " values before";
    ASSERT_NE(d->GetValueExtRead(30), nullptr);
    EXPECT_EQ(d->GetValueExtRead(30)->MesChar(), QStringLiteral(">"));
  }
  // Assigning replaces what was there: the entries at 10 and 11 are gone, otherwise the counts
  // would differ.
  c->AssignValues(*a);
  EXPECT_EQ(c->ValueCount(), a->ValueCount());
  EXPECT_EQ(c->GetValue(5), QStringLiteral("only b"));

  // The list limits the search to field 2. There "ONLY" is found in "only a" despite its letter
  // case, while "same" stands in field 1 and is not looked at.
  auto ids = TGClass_IDList::CreateRoot();
  ids->AddID(2);
  EXPECT_TRUE(a->FieldsContains(QStringLiteral("ONLY"), *ids));
  EXPECT_FALSE(a->FieldsContains(QStringLiteral("same"), *ids));
}

TEST_F(Records, StoredFormCarriesValuesAndTheirExtensions) {
  TextFields({"A", "B"});
  TGClass_Record* r = Record();
  // A letter outside ASCII shows that the text encoding survives the round trip.
  r->SetValue(0, QStringLiteral("Wert \u00E4"));
  r->SetValue(1, QStringLiteral("0.05"));
  r->GetValueExtWrite(1)->SetMesChar(QStringLiteral("<"));
  // The record state belongs to the stored form and comes back as trst_new; RecordID, set next,
  // does not.
  r->SetRecordState(trst_new);
  r->RecordID = 7;
  EXPECT_EQ(r->GetChildObject(1), nullptr);

  const QByteArray bytes = Table->SaveQuarloClassToBytes();
  EXPECT_EQ(r->GetChildObject(1), nullptr);  // the stored child exists only while writing
  auto loaded = TGClass_Table::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_EQ(loaded->RecordCount(), 1);
  TGClass_Record* back = loaded->GetRecord(0);
  EXPECT_EQ(back->GetChildObject(1), nullptr);
  EXPECT_EQ(back->GetValue(0), QStringLiteral("Wert \u00E4"));
  EXPECT_EQ(back->GetValue(1), QStringLiteral("0.05"));
  EXPECT_EQ(back->RecordState(), trst_new);
  EXPECT_EQ(back->GetValueExtRead(1), nullptr);  // stored extensions are not restored
  EXPECT_EQ(back->RecordID, 0);                  // run-time member

  // Equal values compare as equal stored forms; a different extension does not.
  auto copy = TGClass_Table::CreateRoot();
  // AssignClass copies more than the stored form holds: RecordID comes along here, though it was 0
  // after loading.
  copy->AssignClass(Table.get());
  EXPECT_EQ(copy->GetRecord(0)->RecordID, 7);
  EXPECT_TRUE(copy->Compare_ClassIdenticalWith(Table.get()));
  copy->GetRecord(0)->GetValueExtWrite(1)->SetMesChar(QStringLiteral(">"));
  EXPECT_FALSE(copy->Compare_ClassIdenticalWith(Table.get()));
}

// The XML form reads a record through a loaded node: the values come back from its stored
// child, which is gone afterwards; a record made new has none either.
TEST_F(Records, ClassXMLFormCarriesTheValues) {
  TextFields({"A", "B"});
  TGClass_Record* r = Record();
  r->SetValue(0, QStringLiteral("x"));
  r->SetValue(1, QStringLiteral("0.5"));
  const QString xml = SaveToClassXMLString(*Table);
  auto loaded = TGClass_Table::CreateRoot();
  LoadFromClassXMLString(*loaded, xml);
  ASSERT_EQ(loaded->RecordCount(), 1);
  TGClass_Record* back = loaded->GetRecord(0);
  EXPECT_EQ(back->GetChildObject(1), nullptr);
  EXPECT_EQ(back->GetValue(0), QStringLiteral("x"));
  EXPECT_EQ(back->GetValue(1), QStringLiteral("0.5"));
  // The number of items is the same for a new record and for one that has been saved, so saving
  // leaves no stored child among them.
  EXPECT_EQ(TGClass_Record::CreateRoot()->Items().size(), r->Items().size());
  EXPECT_EQ(r->GetChildObject(1), nullptr);
}

TEST_F(Records, CommandDataRecordsTakeTheValues) {
  auto r = TGClass_Record::CreateRoot();
  r->SetValue(3, QStringLiteral("c"));
  r->SetValue(1, QStringLiteral("a"));
  r->SetValue(3, QStringLiteral("c2"));  // SetValue keeps one entry: no duplicate key
  r->GetValueExtWrite(1)->SetMesChar(QStringLiteral("<"));
  TQXO_DF_DataRecord df(99);
  // Left over on purpose: the assignment has to clear the target first, or field 8 would turn up
  // in the comparison.
  df.SetStringValue(8, QStringLiteral("stale"));
  r->AssignToDFRecord(df);
  EXPECT_EQ((std::map<int, QString>(df.ColEntries.begin(), df.ColEntries.end())), (std::map<int, QString>{{1, QStringLiteral("a")}, {3, QStringLiteral("c2")}}));

  df.RecID = 42;
  df.SetStringValue(0, QStringLiteral("z"));
  auto back = TGClass_Record::CreateRoot();
  back->SetValue(9, QStringLiteral("gone"));
  // The record takes over the values and the ID. Its former field 9 disappears, and fields 0, 1
  // and 3 make the three values.
  back->AssignFromDFRecord(df);
  EXPECT_EQ(back->RecordID, 42);
  EXPECT_EQ(back->ValueCount(), 3);
  EXPECT_EQ(back->GetValue(0), QStringLiteral("z"));
  EXPECT_TRUE(back->GetValueEmpty(9));

  TQXO_DF_ExecuteCommand command;
  // The new data record is placed in the command's own list, and the returned pointer gives access
  // to it for further changes.
  TQXO_DF_DataRecord* added = r->AddDFRecord(command);
  ASSERT_EQ(command.DataRecords.size(), 1u);
  EXPECT_EQ(added->GetStringValue(3), QStringLiteral("c2"));

  // A loader that filled one field twice cannot be written.
  auto twice = TGClass_Record::CreateRoot();
  // AddRecordValue does not look for an existing entry, so field 2 is there twice. A data record
  // has one entry per column, and the assignment throws rather than choose between "x" and "y".
  twice->AddRecordValue(2, QStringLiteral("x"));
  twice->AddRecordValue(2, QStringLiteral("y"));
  TQXO_DF_DataRecord target;
  EXPECT_THROW(twice->AssignToDFRecord(target), EQuarloError);
}

TEST_F(Records, ParameterViewRoundTripThroughTheRecordInterface) {
  auto view = TGClass_ParameterView::CreateRoot();
  view->SetUnitSymbol(QStringLiteral("mg/l"));
  view->SetViewDecimals(3);
  view->SetDefaultValue(QStringLiteral("1.5"));
  TGClass_Record* r = Record();
  // The view uses fixed positions in the record: 0 for the unit, 1 for the decimals and 2 for the
  // default value. No field names are needed.
  view->CollectionItemToRecord(r);
  EXPECT_EQ(r->GetValue(0), QStringLiteral("mg/l"));
  EXPECT_EQ(r->GetValueInt(1), 3);
  EXPECT_EQ(r->GetValue(2), QStringLiteral("1.5"));
  // Changing the number in the record shows that the second view is filled from the record; its
  // format text follows the decimals and ends in 5.
  r->SetValueInt(1, 5);
  auto back = TGClass_ParameterView::CreateRoot();
  back->CollectionItemFromRecord(r);
  EXPECT_EQ(back->UnitSymbol(), QStringLiteral("mg/l"));
  EXPECT_EQ(back->ViewDecimals(), 5);
  EXPECT_EQ(back->Format(), QStringLiteral("20.5"));
  EXPECT_EQ(back->DefaultValue(), QStringLiteral("1.5"));
}

TEST_F(Records, FieldDefinitionFromARecordAsFromACommandDataRecord) {
  const QStringList values{QStringLiteral("KEY"), QStringLiteral("CHLORIDE_LONGER"), QStringLiteral("N"),
                           QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4096"),
                           QStringLiteral("Chloride"), QStringLiteral(" DICTIONARYX "), QStringLiteral("GRP9"),
                           QStringLiteral(" mg/l "), QString(), QStringLiteral(" 0 "), QStringLiteral("dtl"),
                           QStringLiteral("met"), QStringLiteral("lab"), QStringLiteral("com"),
                           QStringLiteral("prp")};
  TQXO_DF_DataRecord df;
  TGClass_Record* r = Record();
  // Both sources get the same text at the same position. The empty one makes no entry in the
  // record, so reading it there has to work without an entry.
  for (int k = 0; k < values.size(); ++k) {
    df.SetStringValue(k, values[k]);
    r->SetValue(k, values[k]);
  }
  auto fromDF = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* a = fromDF->AddTextFieldDef(QStringLiteral("X"), 1);
  auto fromRecord = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* b = fromRecord->AddTextFieldDef(QStringLiteral("X"), 1);
  // The caption is stored by language, so the language is German during both calls and goes back
  // to English before the checks, which would otherwise run under a changed global.
  UserLanguage = gstr_german;
  SetFromDFRecord(*a, df);
  SetFromRecord(*b, *r);
  UserLanguage = gstr_english;
  for (const auto* f : {a, b}) {
    // Long texts are cut to the room of the property: the name to 10 characters, the dictionary to
    // 7 after trimming, the group to 3.
    EXPECT_EQ(f->Field_Name(), QStringLiteral("CHLORIDE_L"));
    EXPECT_EQ(f->Field_Type(), QStringLiteral("N"));
    EXPECT_EQ(f->Field_Len(), 10);
    EXPECT_EQ(f->Field_Dec(), 3);
    EXPECT_EQ(f->Field_Opt(), 4096u);
    EXPECT_EQ(f->Field_Dic(), QStringLiteral("DICTION"));
    EXPECT_EQ(f->Field_Grp(), QStringLiteral("GRP"));
    EXPECT_EQ(f->Field_Unit(), QStringLiteral("mg/l"));
    EXPECT_EQ(f->Field_Prp(), QStringLiteral("prp"));
    EXPECT_EQ(f->Field_LongLocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Chloride"));
  }
  // The one difference between the two ways: a data record sets the automatic caption alone, a
  // record also sets the one of the current language.
  EXPECT_TRUE(a->Field_LongLocalizeStrings()->GetString(gstr_german).isEmpty());
  EXPECT_EQ(b->Field_LongLocalizeStrings()->GetString(gstr_german), QStringLiteral("Chloride"));

  // The record builds the same field (without the current-language caption).
  auto built = TGClass_FieldDefs::CreateRoot();
  TGClass_FieldDef* c = built->AddTextFieldDef(QStringLiteral("X"), 1);
  r->BuildFieldDef(*c);
  EXPECT_EQ(c->Field_Name(), a->Field_Name());
  EXPECT_EQ(c->Field_Dic(), a->Field_Dic());
  EXPECT_EQ(c->Field_Fmt(), a->Field_Fmt());
}
