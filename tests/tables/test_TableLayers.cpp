// Layer records of borehole layer tables, plain and with components, and detail records.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TableTestSupport.h"
#include "tables/TG_RecordValues.h"
#include "tables/TG_Table.h"

namespace {
// A plain layer table (type 2): PRJ_ID, LOCID, DEPTH.
class PlainLayers : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    TextFields({"PRJ_ID", "LOCID"});
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    TableType(2);
  }
  void Depths(std::initializer_list<const char*> Values) {
    for (const char* v : Values) Record()->SetValue(2, QString::fromLatin1(v));
  }
};

// A layer table with components: PRJ_ID, LOCID, LAYERID, LAYERCNTR, DEPTHFROM, DEPTHTO.
class ComponentLayers : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    TextFields({"PRJ_ID", "LOCID"});
    Fields()->AddIntFieldDef(QStringLiteral("LAYERID"));
    Fields()->AddIntFieldDef(QStringLiteral("LAYERCNTR"));
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTHFROM"));
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTHTO"));
    TableType(2);
    Table->TableStructure()->Description()->SetItemOption(3, 8, true);
  }
  TGClass_Record* Layer(int Id, int Cnt, const char* From = "", const char* To = "") {
    TGClass_Record* r = Record();
    r->SetValueInt(2, Id);
    r->SetValueInt(3, Cnt);
    r->SetValue(4, QString::fromLatin1(From));
    r->SetValue(5, QString::fromLatin1(To));
    return r;
  }
};
}  // namespace

TEST_F(PlainLayers, TopAndBottom) {
  struct TCase {
    std::initializer_list<const char*> Depths;
    int Index;
    double Top, Bottom;
  };
  const TCase cases[] = {
      {{"2", "5", "9"}, 0, 0, 2},  {{"2", "5", "9"}, 1, 2, 5},    {{"2", "5", "9"}, 2, 5, 9},
      {{"-3", "-1", "4"}, 0, -3, -1}, {{"-3", "-1", "4"}, 1, -1, 0}, {{"-3", "-1", "4"}, 2, 0, 4},
      {{"-2"}, 0, -2, 0},  // above the reference level, no next record: bottom 0
  };
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const TCase& c : cases) {
      Table->ClearRecords();
      Depths(c.Depths);
      SCOPED_TRACE(testing::Message() << l.Name << " record " << c.Index << " of " << c.Depths.size());
      double top = 99, bottom = 99;
      Table->GetLayerTopBottom(Table->GetRecord(c.Index), top, bottom);
      EXPECT_EQ(top, c.Top);
      EXPECT_EQ(bottom, c.Bottom);
    }
  }
}

// With the depth fields looked up after a change and a record index taken before it, every
// hint, stale or not, gives the record's own top and bottom.
TEST_F(PlainLayers, TopAndBottomWithIndexHint) {
  Fields()->AddDoubleFieldDef(QStringLiteral("OLD"));
  struct TCase {
    const char* Name;
    void (*Change)(TGClass_Table&);
    double Top, Bottom;  // NaN: not a number
  };
  const double nan = std::nan("");
  const TCase cases[] = {
      {"unchanged", [](TGClass_Table&) {}, 5, 9},
      {"record inserted before", [](TGClass_Table& T) { T.GetTableData()->InsertRecord(0)->SetValue(2, QStringLiteral("1")); }, 5, 9},
      {"record appended", [](TGClass_Table& T) { T.AppendRecord()->SetValue(2, QStringLiteral("20")); }, 5, 9},
      {"record deleted before", [](TGClass_Table& T) { T.DeleteRecord(0); }, 5, 9},
      {"previous record deleted", [](TGClass_Table& T) { T.DeleteRecord(1); }, 2, 9},
      {"moved to the end", [](TGClass_Table& T) { T.GetTableData()->MoveItem(2, 3); }, 14, 9},
      {"moved to the top", [](TGClass_Table& T) { T.GetTableData()->MoveItem(2, 0); }, 0, 9},
      {"depth field renamed",
       [](TGClass_Table& T) {
         T.TableStructure()->FieldDefs()->Field(2)->SetField_Name(QStringLiteral("WAS"));
         T.TableStructure()->FieldDefs()->Field(3)->SetField_Name(QStringLiteral("DEPTH"));
       },
       50, 90},
      {"depth field missing",
       [](TGClass_Table& T) { T.TableStructure()->FieldDefs()->Field(2)->SetField_Name(QStringLiteral("WAS")); },
       nan, nan},
  };
  const auto same = [](double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Table->ClearRecords();
    Fields()->Field(2)->SetField_Name(QStringLiteral("DEPTH"));
    Fields()->Field(3)->SetField_Name(QStringLiteral("OLD"));
    for (const char* v : {"2", "5", "9", "14"}) {
      TGClass_Record* r = Record();
      r->SetValue(2, QString::fromLatin1(v));
      r->SetValue(3, QString::number(QString::fromLatin1(v).toInt() * 10));
    }
    TGClass_Record* layer = Table->GetRecord(2);
    c.Change(*Table);
    const TLayerDepthFields fields = Table->LayerDepthFields();
    for (int hint = -1; hint <= Table->RecordCount(); ++hint) {
      SCOPED_TRACE(testing::Message() << "hint " << hint);
      double top = 99, bottom = 99;
      bool topCalc = true, bottomCalc = true;
      Table->GetLayerTopBottom(layer, hint, fields, top, bottom, topCalc, bottomCalc);
      EXPECT_TRUE(same(top, c.Top)) << top;
      EXPECT_TRUE(same(bottom, c.Bottom)) << bottom;
      EXPECT_FALSE(topCalc || bottomCalc);
    }
  }
  Table->ClearRecords();  // an empty table and no record
  double top = 99, bottom = 99;
  bool topCalc = true, bottomCalc = true;
  Table->GetLayerTopBottom(nullptr, 0, Table->LayerDepthFields(), top, bottom, topCalc, bottomCalc);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 0);
  EXPECT_FALSE(topCalc || bottomCalc);
}

// Layers read with a memo in every order (in order, reversed, every second, each twice, one
// after a record of another table at the index above) give what each gives without one: the
// memo stands in only for the record it names, as the record above only in its own table.
TEST_F(PlainLayers, TopAndBottomWithADepthMemo) {
  Depths({"-3", "2", "5", "", "9"});
  TQuarloPtr<TGClass_Table> other = TGClass_Table::CreateRoot();
  other->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("PRJ_ID"), 20);
  other->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("LOCID"), 20);
  other->TableStructure()->FieldDefs()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
  other->TableStructure()->Description()->SetTab_Type(2);
  TGClass_Record* foreign = other->AppendRecord();
  foreign->SetValue(2, QStringLiteral("77"));
  const int n = Table->RecordCount();
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {0, 2, 4, 1, 3}, {0, 0, 1, 1, 4, 4}, {-1, 1, -1, 3, -1, 2}};
  const TLayerDepthFields fields = Table->LayerDepthFields();
  const TLayerDepthFields otherFields = other->LayerDepthFields();
  const auto same = [](double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); };
  for (const std::vector<int>& order : orders) {
    TLayerDepthMemo memo;
    for (const int i : order) {
      SCOPED_TRACE(testing::Message() << "order from " << order.front() << ", record " << i);
      double top = 99, bottom = 99, plainTop = 98, plainBottom = 98;
      bool topCalc = true, bottomCalc = true;
      if (i < 0) {  // a record of another table read with the same memo
        other->GetLayerTopBottom(foreign, 0, otherFields, top, bottom, topCalc, bottomCalc, &memo);
        EXPECT_EQ(bottom, 77);
        continue;
      }
      ASSERT_LT(i, n);
      Table->GetLayerTopBottom(Table->GetRecord(i), i, fields, top, bottom, topCalc, bottomCalc, &memo);
      Table->GetLayerTopBottom(Table->GetRecord(i), plainTop, plainBottom);
      EXPECT_TRUE(same(top, plainTop)) << top << " " << plainTop;
      EXPECT_TRUE(same(bottom, plainBottom)) << bottom << " " << plainBottom;
      EXPECT_EQ(memo.Record, Table->GetRecord(i));
    }
  }
}

TEST_F(PlainLayers, CheckLayerRecordRange) {
  Depths({"-3", "-1", "4"});
  struct TCase {
    int I;
    bool NullBased;
    double From, To;
    bool Answer;
  };
  const TCase cases[] = {
      {0, true, 0, -1, true},    // null-based: the next record's depth-to
      {2, true, 0, 4, false},    // the last one: its own
      {0, false, -3, -1, true},  // negative: from = own, to = next (at most 0)
      {1, false, -1, 0, true},
      {2, false, 0, 4, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "I " << c.I << " null-based " << c.NullBased);
    double from = 0, to = 0;
    EXPECT_EQ(Table->CheckLayerRecordRange(Table->GetRecord(c.I), c.I, c.NullBased, false, -1, 2, from, to), c.Answer);
    EXPECT_EQ(from, c.From);
    EXPECT_EQ(to, c.To);
  }
}

// A negative depth in the last record has no next record to end at: it ends at 0; before it,
// a negative record ends at the next one's depth.
TEST_F(PlainLayers, CheckLayerRecordRangeOfANegativeLastLayer) {
  Depths({"-3", "-2"});
  double from = 0, to = 0;
  EXPECT_TRUE(Table->CheckLayerRecordRange(Table->GetRecord(1), 1, false, false, -1, 2, from, to));
  EXPECT_EQ(from, -2);
  EXPECT_EQ(to, 0);
  from = 0;
  to = 0;
  EXPECT_TRUE(Table->CheckLayerRecordRange(Table->GetRecord(0), 0, false, false, -1, 2, from, to));
  EXPECT_EQ(from, -3);
  EXPECT_EQ(to, -2);
}

TEST_F(ComponentLayers, CreateFindAndDelete) {
  TGClass_Record* first = Table->CreateLayerRecord(-1, -1);
  TGClass_Record* second = Table->CreateLayerRecord(-1, -1);
  EXPECT_NE(first->GetValueInt(2), second->GetValueInt(2));
  EXPECT_EQ(first->GetValueInt(3), 0);
  EXPECT_EQ(second->GetValueInt(3), 0);
  EXPECT_NE(first->RecordID, second->RecordID);
  EXPECT_EQ(first->RecordState(), trst_update);
  const qint32 id = first->GetValueInt(2);
  EXPECT_EQ(Table->CreateLayerRecord(id, -1)->GetValueInt(3), 1);
  TGClass_Record* component = Table->CreateLayerRecord(id, 1);  // inserted after the first
  EXPECT_EQ(component->GetValueInt(3), 2);
  EXPECT_EQ(Table->GetRecord(1), component);

  // Deleting a component leaves the rest; deleting a main record takes its components.
  Table->DeleteObjectRecord(component);
  EXPECT_EQ(Table->RecordCount(), 3);
  Table->DeleteObjectRecord(first);
  ASSERT_EQ(Table->RecordCount(), 1);
  EXPECT_EQ(Table->GetRecord(0), second);
}

TEST_F(ComponentLayers, FindLayerRecordAndMainRecords) {
  Layer(3, 0);
  Layer(5, 0);
  Layer(7, 0);
  Layer(7, 1);
  Layer(9, 0);
  TGClass_Record* secondOf7 = Layer(7, 2);
  qint32 layer = 0;
  int main = 0, sub = 0;
  EXPECT_TRUE(Table->FindLayerRecord(secondOf7->RecordIndex(), 2, 3, layer, main, sub));
  EXPECT_EQ(layer, 7);
  EXPECT_EQ(main, 2);
  EXPECT_EQ(sub, 1);
  EXPECT_TRUE(Table->FindLayerRecord(2, 2, 3, layer, main, sub));  // the main record itself
  EXPECT_EQ(main, 2);
  EXPECT_EQ(sub, -1);
  EXPECT_FALSE(Table->FindLayerRecord(99, 2, 3, layer, main, sub));
  EXPECT_EQ(layer, -1);
  // A component whose layer has no main record: the main index is what the main-record
  // look-up leaves, the number of main records - 1.
  Layer(11, 1);
  EXPECT_FALSE(Table->FindLayerRecord(Table->RecordCount() - 1, 2, 3, layer, main, sub));
  EXPECT_EQ(layer, 11);
  EXPECT_EQ(main, 3);
  EXPECT_EQ(sub, -1);
  Table->DeleteRecord(Table->RecordCount() - 1);

  int index = 0;
  EXPECT_EQ(Table->FindMainRecord(42, 2, 3, index), nullptr);
  EXPECT_EQ(index, 3);  // the number of main records - 1
  EXPECT_EQ(Table->FindMainRecord(secondOf7, index), Table->GetRecord(2));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Table->FindPreviousMainRecord(7, 2, 3), Table->GetRecord(1));
  EXPECT_EQ(Table->FindPreviousMainRecord(3, 2, 3), nullptr);
  EXPECT_EQ(Table->FindRecord(1, 7, 2, 3), secondOf7);
  EXPECT_EQ(Table->FindRecord(3, -1, 2, 3), Table->GetRecord(4));
  EXPECT_EQ(Table->FindRecord(-1, -1, 2, 3), nullptr);
}

TEST_F(ComponentLayers, TopAndBottomOfComponents) {
  Layer(1, 0, "", "2");
  Layer(2, 0, "", "6");
  TGClass_Record* open = Layer(2, 1);
  TGClass_Record* own = Layer(2, 2, "3", "4.5");
  double top = 0, bottom = 0;
  bool topCalc = false, bottomCalc = false;
  Table->GetLayerTopBottom(open, top, bottom, topCalc, bottomCalc);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 6);
  EXPECT_TRUE(topCalc);
  EXPECT_TRUE(bottomCalc);
  Table->GetLayerTopBottom(own, top, bottom, topCalc, bottomCalc);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(bottom, 4.5);
  EXPECT_FALSE(topCalc || bottomCalc);
  Table->GetLayerTopBottom(Table->GetRecord(0), top, bottom);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 2);
}

TEST_F(PlainLayers, DetailRecords) {
  for (const char* key : {"M1", "M2", "M1", "M1"}) Record()->SetValue(1, QString::fromLatin1(key));
  EXPECT_EQ(Table->DetailRecordCount(1, QStringLiteral("M1")), 3);
  EXPECT_EQ(Table->DetailRecordCount(1, QStringLiteral("m1")), 0);
  EXPECT_EQ(Table->FindDetailRecord(1, 1, QStringLiteral("M1")), Table->GetRecord(2));
  EXPECT_EQ(Table->FindDetailRecord(3, 1, QStringLiteral("M1")), nullptr);
  EXPECT_EQ(Table->GetDetailRecordIndex(Table->GetRecord(3), 1, QStringLiteral("M1")), 2);
  EXPECT_EQ(Table->GetDetailRecordIndex(Table->GetRecord(1), 1, QStringLiteral("M1")), -1);
}

// The depth check reads a record's depth as GetValueReal does: the first value of the field,
// NaN without one, under each decimal separator.
TEST_F(PlainLayers, CheckLayerRecordRangeReadsTheDepthAsGetValueReal) {
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    Table->ClearRecords();
    Depths({"1.5", "2,25"});
    Record();  // no depth
    TGClass_Record* twice = Record();
    twice->SetValue(2, QStringLiteral("4.5"));
    TMEMClass_RecordValue* later = twice->MEMValues().AppendRecordValue();
    later->FieldIndex = 2;
    later->Value = QStringLiteral("9");
    for (int i = 0; i < Table->RecordCount(); ++i) {
      SCOPED_TRACE(testing::Message() << l.Name << " record " << i);
      double from = 0, to = 0;
      EXPECT_TRUE(Table->CheckLayerRecordRange(Table->GetRecord(i), i, false, false, -1, 2, from, to));
      const double expected = Table->GetRecord(i)->GetValueReal(2);
      if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(to));
      else
        EXPECT_EQ(to, expected);
    }
    double from = 0, to = 0;
    Table->CheckLayerRecordRange(twice, 3, false, false, -1, 2, from, to);
    EXPECT_EQ(to, 4.5) << l.Name << ": the first value of the field";
  }
  SetFormatSettings(TFormatSettings::English());
}
