// Sorting a table in place by one or two fields, the comparison by type letter and the
// sort-number tie-break.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "tables/TG_Table.h"

namespace {
// Fields: T (text), N (number), D (date), S (time stamp), K (text key of the rows).
class TableSort : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Fields()->AddTextFieldDef(QStringLiteral("T"), 20);
    Fields()->AddDoubleFieldDef(QStringLiteral("N"));
    Fields()->AddDateFieldDef(QStringLiteral("D"));
    Fields()->AddTimeStampFieldDef(QStringLiteral("S"));
    Fields()->AddTextFieldDef(QStringLiteral("K"), 20);
  }
  // One row per value of the field, keyed "r0", "r1", ... in insertion order.
  void Rows(int Field, std::initializer_list<const char*> Values) {
    Table->ClearRecords();
    int i = 0;
    for (const char* v : Values) {
      TGClass_Record* r = Record();
      r->SetValue(Field, QString::fromUtf8(v));
      r->SetValue(4, QStringLiteral("r%1").arg(i++));
    }
    Table->TableData()->SetSortIDsByOrder();
  }
};
}  // namespace

TEST_F(TableSort, SortBySingleFieldComparesByTheTypeLetter) {
  struct TCase {
    int Field;
    char Type;
    std::initializer_list<const char*> Values;
    QStringList Expected;  // the values after the sort
  };
  const TCase cases[] = {
      {1, 'N', {"10", "9", "", "abc"}, {"", "abc", "9", "10"}},  // not-a-number first, in sort-number order
      {1, 'N', {"1e3", "-2", "0.5"}, {"-2", "0.5", "1e3"}},
      {0, 'C', {"b", "B", "a"}, {"B", "a", "b"}},  // ordinal: upper case first
      {0, 'M', {"b", "", "a"}, {"", "a", "b"}},
      {0, 'N', {"b", "B", "a"}, {"b", "B", "a"}},  // text read as numbers: all not-a-number
      {2, 'D', {"02.01.2020", "01.01.2020", ""}, {"", "01.01.2020", "02.01.2020"}},
      {3, 'D', {"01.01.2020 18:00", "01.01.2020 06:00"}, {"01.01.2020 18:00", "01.01.2020 06:00"}},  // same day
      {3, 'S', {"02.01.2020 00:00", "01.01.2020 00:00"}, {"02.01.2020 00:00", "01.01.2020 00:00"}},  // other letters
  };
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << l.Name << ": field " << c.Field << " as " << c.Type);
      Rows(c.Field, c.Values);
      Table->SortBySingleField(c.Field, QChar::fromLatin1(c.Type));
      EXPECT_EQ(ColumnOf(*Table, c.Field), c.Expected);
      for (int i = 0; i < Table->RecordCount(); ++i) EXPECT_EQ(Table->GetRecord(i)->SortID, i + 1);
    }
  }
}

TEST_F(TableSort, SortingAgainKeepsTheOrderAndMovesNoRecord) {
  Rows(1, {"3", "1", "3", "2", "1"});
  QList<const TGClass_Record*> before;
  for (int i = 0; i < Table->RecordCount(); ++i) before << Table->GetRecord(i);
  Table->SortBySingleField(1, u'N');
  const QStringList keys = ColumnOf(*Table, 4);
  EXPECT_EQ(keys, (QStringList{"r1", "r4", "r3", "r0", "r2"}));  // equal values by sort number
  Table->SortBySingleField(1, u'N');
  EXPECT_EQ(ColumnOf(*Table, 4), keys);
  for (const TGClass_Record* r : before) EXPECT_GE(Table->TableData()->IndexOf(r), 0);  // the same objects
}

TEST_F(TableSort, SortByFieldWithTwoFields) {
  // First field N, second T; equal N values get the same sort number so the second decides.
  Table->ClearRecords();
  const char* rows[][2] = {{"2", "a"}, {"1", "b"}, {"2", "c"}, {"1", "a"}};
  for (auto& row : rows) {
    TGClass_Record* r = Record();
    r->SetValue(1, QString::fromLatin1(row[0]));
    r->SetValue(0, QString::fromLatin1(row[1]));
    r->SortID = 1;
  }
  const auto order = [&] {
    QStringList o;
    for (int i = 0; i < Table->RecordCount(); ++i)
      o << Table->GetRecord(i)->GetValue(1) + Table->GetRecord(i)->GetValue(0);
    return o;
  };
  struct TCase {
    bool Down1, Down2;
    QStringList Expected;
  };
  const TCase cases[] = {
      {false, false, {"1a", "1b", "2a", "2c"}},
      {true, false, {"2c", "2a", "1b", "1a"}},  // the whole order reversed
      {false, true, {"1b", "1a", "2c", "2a"}},
      {true, true, {"2a", "2c", "1a", "1b"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Down1 << c.Down2);
    Table->SortByField(1, 0, c.Down1, c.Down2);
    EXPECT_EQ(order(), c.Expected);
  }
  // The sort numbers stay as they were.
  for (int i = 0; i < Table->RecordCount(); ++i) EXPECT_EQ(Table->GetRecord(i)->SortID, 1);
}

TEST_F(TableSort, SortByFieldWithoutAValidFieldChangesNothing) {
  Rows(1, {"3", "1", "2"});
  Table->SortByField(-1, -1, false, false);
  EXPECT_EQ(ColumnOf(*Table, 1), (QStringList{"3", "1", "2"}));
  Table->SortByField(17, -1, false, false);
  EXPECT_EQ(ColumnOf(*Table, 1), (QStringList{"3", "1", "2"}));
  Table->SortByField(1, -1, false, false);
  EXPECT_EQ(ColumnOf(*Table, 1), (QStringList{"1", "2", "3"}));
  Table->ClearRecords();
  Table->SortByField(1, -1, false, false);
  Table->SortBySingleField(1, u'N');
  EXPECT_EQ(Table->RecordCount(), 0);
}

TEST_F(TableSort, NumbersWithinTheToleranceAreEqual) {
  Rows(1, {"1.0000000000001", "1", "0.9999999999999"});
  Table->SortBySingleField(1, u'N');
  EXPECT_EQ(ColumnOf(*Table, 4), (QStringList{"r0", "r1", "r2"}));  // all equal: sort-number order
}

TEST_F(TableSort, LargeTablesSortLikeAStableSortOfTheKeys) {
  Table->ClearRecords();
  std::vector<int> values;
  quint32 seed = 12345;
  for (int i = 0; i < 5000; ++i) {
    seed = seed * 1103515245u + 12345u;
    values.push_back(int((seed >> 8) % 500));
    TGClass_Record* r = Record();
    r->SetValueInt(1, values.back());
    r->SetValueInt(4, i);
  }
  Table->TableData()->SetSortIDsByOrder();
  Table->SortBySingleField(1, u'N');
  for (int i = 1; i < Table->RecordCount(); ++i) {
    const TGClass_Record* a = Table->GetRecord(i - 1);
    const TGClass_Record* b = Table->GetRecord(i);
    ASSERT_TRUE(a->GetValueInt(1) < b->GetValueInt(1) ||
                (a->GetValueInt(1) == b->GetValueInt(1) && a->GetValueInt(4) < b->GetValueInt(4)))
        << i;
  }
}
