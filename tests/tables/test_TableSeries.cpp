// Measurement series: samples at the same time, records around a time, thinning to a
// frequency, curve points and data sequences from their stored text.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "base/StringList.h"
#include "graphics/primitives/World.h"
#include "tables/TG_Table.h"

namespace {
// Rows of text fields are read here as a time series and checked after grouping, neighbour search,
// thinning, curve building and loading from text. A test first lays out its columns, because
// values are written and read by field index, then fills Table and calls one table method. Results
// come back in string lists, record pointers, a second table or the changed Table itself. Several
// tests call a method twice on the same table or lists, so leftovers from the first call would
// show in the second.
class TableSeries : public RecordTest {
 protected:
  void Samples() {
    TextFields({"SMPID", "SMPNAME", "SMPDATE", "SMPTIME", "INVID"});
  }
  TGClass_Record* Sample(const char* Id, const char* Name, const char* Date, const char* Time, const char* Invid = "P1") {
    TGClass_Record* r = Record();
    r->SetValue(0, QString::fromLatin1(Id));
    r->SetValue(1, QString::fromLatin1(Name));
    r->SetValue(2, QString::fromLatin1(Date));
    r->SetValue(3, QString::fromLatin1(Time));
    r->SetValue(4, QString::fromLatin1(Invid));
    return r;
  }
};
}  // namespace

TEST_F(TableSeries, SamplesAtTheSameTime) {
  Samples();
  Sample("1", "a", "01.02.2024", "10:00");
  Sample("2", "b", "01.02.2024", "10:00");
  Sample("3", "c", "01.02.2024", "10:00");
  Sample("4", "a", "02.02.2024", "10:00");
  TStringList groups, names;
  // With true the name is part of the group key: a, b and c share 10:00 but differ in name, and
  // the second a is a day later, so there is no group. With false the date and time alone decide,
  // which joins records 1, 2 and 3.
  Table->FindMultipleMesRecords(groups, names, true);
  EXPECT_EQ(groups.Count(), 0);
  Table->FindMultipleMesRecords(groups, names, false);
  ASSERT_EQ(groups.Count(), 1);
  EXPECT_EQ(groups[0], QStringLiteral("1|2|3"));
  EXPECT_EQ(names[0], QStringLiteral("01.02.2024 10:00\t(3)"));
  QList<TGClass_Record*> records;
  // The group text is the key for getting the records back: the ids joined by "|" are resolved to
  // the table's own record pointers.
  Table->GetMultipleMesRecords(groups[0], records);
  ASSERT_EQ(records.size(), 3);
  EXPECT_EQ(records[2], Table->GetRecord(2));  // not copies
  Sample("5", "a", "02.02.2024", "10:00");
  // The lists still hold the group 1|2|3 here. A count of 1 afterwards shows that the call
  // replaces their content instead of appending to it.
  Table->FindMultipleMesRecords(groups, names, true);
  ASSERT_EQ(groups.Count(), 1);
  EXPECT_EQ(groups[0], QStringLiteral("4|5"));
  EXPECT_EQ(names[0], QStringLiteral("a 02.02.2024 10:00\t(2)"));
}

TEST_F(TableSeries, BoundRecords) {
  Samples();
  TGClass_Record* r10 = Sample("1", "", "01.02.2024", "10:00");
  // This row lies between 10:00 and 11:00 but has another INVID. If the search ignored the INVID,
  // it would be returned instead of r10 as the record before 11:00.
  Sample("9", "", "01.02.2024", "10:30", "OTHER");
  TGClass_Record* r11 = Sample("2", "", "01.02.2024", "11:00");
  TGClass_Record* r12 = Sample("3", "", "01.02.2024", "12:00");
  const struct Case {
    int Hour, Minute;
    TGClass_Record *Before, *Exact, *After;
  } cases[] = {
      {11, 0, r10, r11, r12},
      {11, 30, r11, nullptr, r12},
      {9, 0, nullptr, nullptr, r10},
      {13, 0, r12, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // All three pointers start non-null, so an expected nullptr proves that the method writes its
    // outputs even when it finds no record.
    TGClass_Record *before = r10, *exact = r10, *after = r10;
    Table->FindBoundRecords(MakeDateTime(2024, 2, 1, c.Hour, c.Minute), QStringLiteral("P1"), before, exact, after);
    EXPECT_EQ(before, c.Before) << c.Hour << ":" << c.Minute;
    EXPECT_EQ(exact, c.Exact) << c.Hour << ":" << c.Minute;
    EXPECT_EQ(after, c.After) << c.Hour << ":" << c.Minute;
  }
}

TEST_F(TableSeries, SelectByMesFrequency) {
  TextFields({"D", "B", "C", "E", "BREAK"});
  for (const char* d : {"1", "2", "3", "10", "20", "21"}) Record()->SetValue(0, QString::fromLatin1(d));
  // Each flag says whether the bound after it is included, so spacings from 0.5 to 1.5 are kept.
  // 10 is 7 away from 3 and 10 away from 20, so it has no fitting neighbour and is removed. The
  // last column gets "1" at the end of each unbroken run, here at 3 and 21.
  Table->SelectByMesFrequency(0, true, 0.5, true, 1.5);
  EXPECT_EQ(ColumnOf(*Table, 0), (QStringList{"1", "2", "3", "20", "21"}));
  EXPECT_EQ(ColumnOf(*Table, 4), (QStringList{"", "", "1", "", "1"}));
  // Open bounds: a spacing of exactly 1 is out of (1, 2).
  Table->ClearRecords();
  for (const char* d : {"1", "2", "3.5"}) Record()->SetValue(0, QString::fromLatin1(d));
  // The step from 2 to 3.5 is 1.5 and lies inside the open range, so both its ends stay, while 1
  // loses its sole neighbour.
  Table->SelectByMesFrequency(0, false, 1, false, 2);
  EXPECT_EQ(ColumnOf(*Table, 0), (QStringList{"2", "3.5"}));
}

TEST_F(TableSeries, CurvePoints) {
  TextFields({"X", "Y", "C", "D", "FLAG"});
  // World 0..1 x 0..100 onto 0..100 x 0..100 device units.
  const TWO_System world(0, 0, 1, 100, 0, 0, 100, 100, false, FitType{});
  const auto points = [&](std::initializer_list<std::array<double, 3>> rows, bool stair, bool toEnd) {
    Table->ClearRecords();
    for (const auto& row : rows) {
      TGClass_Record* r = Record();
      r->SetValueReal(0, row[0]);
      r->SetValueReal(1, row[1]);
      r->SetValueInt(4, int(row[2]));
    }
    auto out = TGClass_Table::CreateRoot();
    // Lines are cut at the chart's edges by interpolation: from (-0.5, 0) to (0.5, 20) the left
    // edge x = 0 is crossed at y = 10.
    Table->CalculateCurvePoints(world, out.get(), stair, toEnd);
    QStringList list;
    // The result table holds device y in field 0 and device x in field 1, the reverse of the input
    // columns, so field 1 is read first.
    for (int i = 0; i < out->RecordCount(); ++i)
      list << out->GetRecord(i)->GetValue(1) + u'/' + out->GetRecord(i)->GetValue(0) + u'/' + out->GetRecord(i)->GetValue(4);
    return list;
  };
  const qint32 y0 = world.ConWY(0);
  // "device x/device y/flag" of a point at world x and y.
  const auto P = [&](int dx, double y, const char* flag = "0") {
    return QStringLiteral("%1/%2/%3").arg(dx).arg(2 * y0 - world.ConWY(y)).arg(QString::fromLatin1(flag));
  };
  // The crossing with the left edge comes first.
  EXPECT_EQ(points({{-0.5, 0, 0}, {0.5, 20, 0}}, false, false), (QStringList{P(0, 10), P(50, 20)}));
  // A stair of two normal points: point, corner, point.
  EXPECT_EQ(points({{0.2, 10, 0}, {0.6, 30, 0}}, true, false), (QStringList{P(20, 10), P(60, 10), P(60, 30)}));
  // A flag 2 moves to the corner.
  EXPECT_EQ(points({{0.2, 10, 0}, {0.6, 30, 2}}, true, false), (QStringList{P(20, 10), P(60, 10, "2"), P(60, 30)}));
  // To the chart's end; a point beyond the right edge ends at the crossing.
  EXPECT_EQ(points({{0.5, 10, 0}}, false, true), (QStringList{P(50, 10), P(100, 10, "")}));
  // The segment from (0.5, 10) to (1.5, 30) meets the right edge x = 1 at y = 20. Drawing stops
  // there, so the later point at 0.7 is not in the result although it lies inside the chart.
  EXPECT_EQ(points({{0.5, 10, 0}, {1.5, 30, 0}, {0.7, 5, 0}}, false, true), (QStringList{P(50, 10), P(100, 20)}));
  // Points left of the chart are not drawn.
  EXPECT_EQ(points({{-0.5, 10, 0}}, false, true), QStringList());
}

TEST_F(TableSeries, DataSequenceFromItsStoredText) {
  TextFields({"A", "B", "SNDID", "C1", "C2"});
  Table->AddDataSequenceBlobString(7, QString());
  EXPECT_EQ(Table->RecordCount(), 0);
  // Rows are split at line breaks and values at tabs, and the values start at field 3, behind the
  // sequence id in SNDID. The blank line gives no record, yet the second record has id 3, not 2.
  // Its missing second value leaves C2 empty.
  Table->AddDataSequenceBlobString(7, QStringLiteral("1\t5\r\n\r\n3"));
  ASSERT_EQ(Table->RecordCount(), 2);
  EXPECT_EQ(Table->GetRecord(0)->RecordID, 1);
  EXPECT_EQ(Table->GetRecord(1)->RecordID, 3);
  EXPECT_EQ(ColumnOf(*Table, 2), (QStringList{"7", "7"}));
  EXPECT_EQ(ColumnOf(*Table, 3), (QStringList{"1", "3"}));
  EXPECT_EQ(ColumnOf(*Table, 4), (QStringList{"5", ""}));
}
