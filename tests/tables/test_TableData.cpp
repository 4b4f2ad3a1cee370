// The record collection of a table: finding rows, field-wise operations, content lists,
// the loaded record IDs with the inserted, updated and deleted tests, layer counters, the
// command data records, and the selection of rows with its progress and error text.
#include <gtest/gtest.h>

#include "support/ProgressDouble.h"
#include "RecordTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "database/QXO_CORE.h"

namespace {
class TableData : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Fields()->AddTextFieldDef(QStringLiteral("NAME"), 40);  // 0
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTH"));   // 1
    Fields()->AddDateFieldDef(QStringLiteral("DAY"));       // 2
    Fields()->AddIntFieldDef(QStringLiteral("LAYER"));      // 3
    Fields()->AddIntFieldDef(QStringLiteral("CNT"));        // 4
  }
  TGClass_TableData* Data() const { return Table->TableData(); }
  // Rows of NAME, DEPTH.
  void Rows(std::initializer_list<std::pair<const char*, const char*>> Values) {
    for (const auto& [name, depth] : Values) {
      TGClass_Record* r = Record();
      r->SetValue(0, QString::fromUtf8(name));
      r->SetValue(1, QString::fromUtf8(depth));
    }
  }
  QStringList Names() const {
    QStringList names;
    for (int i = 0; i < Data()->RecordCount(); ++i) names << Data()->Record(i)->GetValue(0);
    return names;
  }
  void Ids(std::initializer_list<int> Values) {
    for (int id : Values) Data()->AppendRecord(id, false);
  }
};

}  // namespace

TEST_F(TableData, FindingRows) {
  EXPECT_EQ(Data()->FindRecordIndexByFieldValue(0, QStringLiteral("a")), -1) << "empty table";
  Rows({{"Sand", "1"}, {"", "2"}, {"sand", "2.0"}, {"Sand", "3"}});
  EXPECT_EQ(Data()->FindRecordIndexByFieldValue(0, QString()), 1) << "an empty text finds a row without value";
  EXPECT_EQ(Data()->FindRecordIndexByFieldValue(0, QStringLiteral("sand")), 2);
  EXPECT_EQ(Data()->FindRecordIndexBySameFieldValue(0, QStringLiteral("SAND")), 0);
  EXPECT_EQ(Data()->FindRecordIndexByFieldValue(1, qint32(3)), 3);
  EXPECT_EQ(Data()->FindRecordByFieldValue(1, 2.0), Data()->Record(1));
  EXPECT_EQ(Data()->FindRecordByFieldValue(0, QStringLiteral("Sand"), 1, -1), Data()->Record(3));
  EXPECT_EQ(Data()->FindRecordByFieldValue(0, QStringLiteral("Sand"), 1, 2), nullptr);
  EXPECT_EQ(Data()->CountThisFieldValue(0, QStringLiteral("Sand")), 2);
  EXPECT_EQ(Data()->FindSelectedRecordByFieldValue(0, QStringLiteral("Sand")), nullptr);
  Data()->Record(3)->RecordSelected = true;
  EXPECT_EQ(Data()->FindSelectedRecordByFieldValue(0, QStringLiteral("Sand")), Data()->Record(3));

  for (int i = 0; i < 4; ++i) Data()->Record(i)->SetValue(2, QStringLiteral("0%1.01.2020").arg(i + 1));
  const TDateTime third = MakeDateTime(2020, 1, 3);
  EXPECT_EQ(Data()->FindRecordByOrBeforeDate(2, third), Data()->Record(2)) << "the last qualifying row";
  EXPECT_EQ(Data()->FindRecordByOrBeforeDate(2, MakeDateTime(2019, 1, 1)), nullptr);

  Data()->DeleteRecordsByFieldValue(0, QStringLiteral("SAND"));
  EXPECT_EQ(Names(), QStringList({""}));
}

TEST_F(TableData, FieldWiseOperationsAndContentLists) {
  double lo = 100, hi = -100;
  Data()->GetMinMaxValue(1, lo, hi);
  EXPECT_EQ(lo, 100) << "an empty table changes nothing";
  Rows({{"a", "5"}, {" b ", "-50"}, {"a", "500"}, {"", "7"}});
  Data()->GetMinMaxValue(1, lo, hi);
  EXPECT_EQ(lo, 5) << "the first row only";
  EXPECT_EQ(hi, 7) << "the last row only";

  TStringList list;
  EXPECT_EQ(Data()->GetFieldContentList(0, list, ContentListBit(tfclo_distinct) | ContentListBit(tfclo_trim) |
                                                      ContentListBit(tfclo_ignoreempty)),
            2);
  EXPECT_EQ(list.ToStringList(), QStringList({"a", "b"}));
  EXPECT_EQ(Data()->GetFieldContentText(0, 0, 1, 2), QStringLiteral(" b \r\na\r\n"));
  EXPECT_EQ(Data()->GetFieldContentText(0, ContentListBit(tfclo_distinct), -1, -1), QStringLiteral("a\r\n b \r\n\r\n"));
  EXPECT_EQ(Data()->GetRealContentList(1, 0), QStringLiteral("5,-50,500,7"));
  EXPECT_EQ(Data()->GetMaxFieldContentLen(0), 3);

  Data()->Record(0)->RecordSelected = Data()->Record(2)->RecordSelected = true;
  TStringList selected;
  EXPECT_EQ(Data()->GetSelectedFieldContentList(0, selected, true), 2) << "every selected row counts";
  EXPECT_EQ(selected.Count(), 1);
  EXPECT_EQ(Data()->SelectedCount(), 2);
  Data()->SelectAll();
  EXPECT_EQ(Data()->SelectedCount(), 4);
  Data()->UnSelectAll();
  EXPECT_EQ(Data()->SelectedCount(), 0);

  Data()->CopyFieldContent(1, 0, 1u << tcopyco_EmptyValuesOnly);
  EXPECT_EQ(Names(), QStringList({"a", " b ", "a", "7"}));
  Data()->CopyFieldValues(1, 0);
  EXPECT_EQ(Names(), QStringList({"5", "-50", "500", "7"}));
  Data()->SetFieldContent(0, QString());
  EXPECT_EQ(Data()->GetMaxFieldContentLen(0), 0);
  int visited = 0;
  Data()->WorkAllRecords([&](TGClass_Record*) { ++visited; });
  Data()->WorkAllRecords(nullptr);
  EXPECT_EQ(visited, 4);
}

TEST_F(TableData, RowsByContentOfAnotherTable) {
  Rows({{"a", ""}, {"b", ""}, {"c", ""}});
  auto other = TGClass_Table::CreateRoot();
  other->TableStructure()->FieldDefs()->AddTextFieldDef(QStringLiteral("X"), 10);
  other->AppendRecord()->SetValue(0, QStringLiteral("c"));
  other->AppendRecord()->SetValue(0, QStringLiteral("a"));
  Data()->SelectAll();
  Data()->UnselectRecordsByContent(*other->TableData(), 0, -1);
  EXPECT_EQ(Data()->SelectedCount(), 3) << "-1 changes nothing";
  Data()->UnselectRecordsByContent(*other->TableData(), 0, 0);
  EXPECT_FALSE(Data()->Record(1)->RecordSelected);
  Data()->RemoveRecordsByContent(*other->TableData(), 0, 0);
  EXPECT_EQ(Names(), QStringList({"a", "c"}));
  Data()->AppendRecords(*other->TableData(), this);
  EXPECT_EQ(Names(), QStringList({"a", "c", "c", "a"}));
  EXPECT_EQ(Data()->Record(3)->QuarloTag, this);
  Data()->InsertRecord(1)->SetValue(0, QStringLiteral("new"));
  EXPECT_EQ(Names(), QStringList({"a", "new", "c", "c", "a"}));
}

TEST_F(TableData, FreeRecordIds) {
  EXPECT_EQ(Data()->RecordIDs_GetFreeRecordID(), 1);
  const struct {
    std::initializer_list<int> ids;
    int free;
  } cases[] = {{{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{4, 2, 1}, 3}, {{2, 3}, 1}, {{5, 5}, 1}, {{1, 1, 2}, 3}};
  for (const auto& c : cases) {
    Data()->ClearRecords();
    Ids(c.ids);
    EXPECT_EQ(Data()->RecordIDs_GetFreeRecordID(), c.free) << c.free;
  }
}

TEST_F(TableData, TheLoadedIdsTellInsertedUpdatedAndDeletedRows) {
  Ids({5, 5, 7});
  Data()->RecordIDs_Create();
  EXPECT_TRUE(Data()->DuplRecIDsLoaded);
  EXPECT_EQ(Data()->RecordIDs().Count(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Data()->Record(i)->RecordID, i + 1);

  Data()->ClearRecords();
  Data()->DuplRecIDsLoaded = false;
  Ids({1, 2, 3});
  Data()->RecordIDs_Create();
  EXPECT_FALSE(Data()->DuplRecIDsLoaded);
  EXPECT_TRUE(Data()->RecordIDs_RecordIdInList(2));
  EXPECT_FALSE(Data()->RecordIDs_HasDelUpdIns());
  Data()->Record(1)->SetRecordState(trst_update);
  EXPECT_TRUE(Data()->RecordIDs_RecordWasUpdated(Data()->Record(1)));
  EXPECT_FALSE(Data()->RecordIDs_RecordWasInserted(Data()->Record(1)));
  Data()->AppendRecord(9, true);
  EXPECT_TRUE(Data()->RecordIDs_RecordWasInserted(Data()->Record(3)));
  EXPECT_TRUE(Data()->RecordIDs_HasInsertedRecords());
  EXPECT_FALSE(Data()->RecordIDs_HasDeletedRecords());
  Data()->DeleteRecord(0);
  EXPECT_TRUE(Data()->RecordIDs_HasDeletedRecords());
  EXPECT_FALSE(Data()->RecordIDs_RecordWasUpdated(nullptr));

  auto copy = TGClass_TableData::CreateRoot();
  copy->AssignClass(Data());
  EXPECT_TRUE(copy->RecordIDs_RecordIdInList(1)) << "the loaded IDs are copied";

  Data()->RecordIDs_SetAllRecordsAsNewInserted();
  EXPECT_TRUE(Data()->WasUpdateC);
  EXPECT_FALSE(Data()->RecordIDs_HasDeletedRecords());
  for (int i = 0; i < Data()->RecordCount(); ++i) EXPECT_TRUE(Data()->RecordIDs_RecordWasInserted(Data()->Record(i)));
  Data()->ResetUpdateFlags();
  EXPECT_FALSE(Data()->RecordIDs_HasInsertedRecords());
  Data()->RecordIDs_ToValues(4);
  EXPECT_EQ(Data()->Record(0)->GetValue(4), QStringLiteral("2"));
}

TEST_F(TableData, LayerIdsAndCounters) {
  EXPECT_EQ(Data()->LAYER_GetFreeLayerID(3), 0);
  EXPECT_EQ(Data()->LAYER_GetFreeLayerCntr(1, 3, 4), 0);
  const int rows[][2] = {{1, 0}, {1, 1}, {2, 0}, {-5, 9}};
  for (const auto& r : rows) {
    TGClass_Record* rec = Record();
    rec->SetValueInt(3, r[0]);
    rec->SetValueInt(4, r[1]);
  }
  EXPECT_EQ(Data()->LAYER_GetFreeLayerID(3), 3);
  EXPECT_EQ(Data()->LAYER_GetFreeLayerCntr(1, 3, 4), 2);
  EXPECT_EQ(Data()->LAYER_GetFreeLayerCntr(7, 3, 4), 0);
  EXPECT_FALSE(Data()->HasUsedMesINV());
  Data()->Record(2)->RecordLockType = rlockt_HasMeasurements;
  EXPECT_TRUE(Data()->HasUsedMesINV());
}

TEST_F(TableData, CommandDataRecordsCarryValuesAndIds) {
  Rows({{"a", "1.5"}, {"b", ""}});
  Data()->Record(0)->RecordID = 11;
  Data()->Record(1)->RecordID = 12;
  TQXO_DF_DataRecords records;
  records.push_back(std::make_unique<TQXO_DF_DataRecord>(99));
  Data()->AssignDataToQXO(records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->GetStringValue(1), QStringLiteral("1.5"));
  auto other = TGClass_Table::CreateRoot();
  other->TableData()->AssignDataFromQXO(records, false);
  other->TableData()->AssignDataFromQXO(records, true);
  ASSERT_EQ(other->RecordCount(), 4);
  EXPECT_EQ(other->GetRecord(3)->GetValue(0), QStringLiteral("b"));
  EXPECT_EQ(other->GetRecord(3)->RecordID, records[1]->RecID);
  other->TableData()->AssignDataFromQXO(records, false);
  EXPECT_EQ(other->RecordCount(), 2);
}

TEST_F(TableData, FirstAndLastRowIndexes) {
  Rows({{"a", ""}, {"b", ""}, {"c", ""}});
  const struct {
    const char* Selection;
    int Index;
  } cases[] = {{"%FIRST", 0}, {"%first+2", 2}, {"%FIRST+x", 0}, {"%LAST", 2},
               {"%LAST-1", 1}, {"%last-5", -3}, {"%LAST-y", 2}, {"$NAME$ = 'a'", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(Data()->CalculateFirstLastRecordIndex(QString::fromUtf8(c.Selection)), c.Index) << c.Selection;
}

TEST_F(TableData, MakeSelectionKeepsTheRowsThatMatch) {
  TProgressDouble progress;
  Rows({{"Sand", "1"}, {"Clay", "12"}, {"Sandstone", "20"}, {"Silt", ""}});
  Data()->MakeSelection(Fields(), QStringLiteral("($NAME$ LIKE 'Sand%') and ($DEPTH$ > 5)"), u'%', u'_');
  EXPECT_EQ(Names(), QStringList({"Sandstone"}));
  EXPECT_EQ(progress.CaptionID, QX_MakeQuery);
  EXPECT_EQ(progress.MaxValue, 5);
  EXPECT_EQ(progress.Opts, qxaOpt_AllowCancel);
  EXPECT_EQ(progress.Texts, QStringList({"Data record 1 of 4", "Data record 2 of 4", "Data record 3 of 4",
                                         "Data record 4 of 4"}));
  EXPECT_EQ(progress.Stops, 1);

  Data()->ClearRecords();
  Data()->MakeSelection(Fields(), QStringLiteral("1=0"), u'%', u'_');
  EXPECT_EQ(progress.Starts, 1) << "nothing happens without rows";
}

TEST_F(TableData, MakeSelectionStopsWhenCancelled) {
  TProgressDouble progress;
  progress.CancelAfter = 2;
  Rows({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}});
  Data()->MakeSelection(Fields(), QStringLiteral("$NAME$ = 'x'"), u'%', u'_');
  EXPECT_EQ(Names(), QStringList({"b", "c", "d"})) << "the rows not yet tested stay";
  EXPECT_EQ(progress.Stops, 1);
}

TEST_F(TableData, MakeSelectionByFirstOrLastRow) {
  for (const char* sel : {"%LAST-5", "%first", "%LAST", "%FIRST+1"}) {
    Data()->ClearRecords();
    Rows({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    Data()->Record(0)->RecordID = 41;
    Data()->MakeSelection(Fields(), QString::fromUtf8(sel), u'%', u'_');
    const QString s = QString::fromUtf8(sel);
    const QStringList expected = s == "%LAST-5" ? QStringList() : s == "%first" ? QStringList({"a"})
                                 : s == "%LAST"  ? QStringList({"c"})
                                                 : QStringList({"b"});
    EXPECT_EQ(Names(), expected) << sel;
    if (s == "%first") {
      EXPECT_EQ(Data()->Record(0)->RecordID, 41) << "the members come along";
    }
  }
}

TEST_F(TableData, ABadConditionRaisesTheLogicalConditionError) {
  TProgressDouble progress;
  Rows({{"a", "1"}, {"b", "2"}});
  const auto message = [&](const QString& selection) {
    try {
      Data()->MakeSelection(Fields(), selection, u'%', u'_');
    } catch (const EQuarloError& e) {
      return e.Message();
    }
    return QStringLiteral("no error");
  };
  EXPECT_EQ(message(QStringLiteral("$DEPTH$ >")),
            QStringLiteral("Logical condition error:\n\n$DEPTH$ >\n\nreduced to:\n\n1 >"));
  EXPECT_EQ(progress.Stops, 1) << "the window is stopped after an error too";
  EXPECT_EQ(Data()->RecordCount(), 2);
}

TEST_F(TableData, DateTimeSerialsAndMeasurementTimeStamps) {
  Rows({{"", "45678.25"}, {"", "0"}, {"", "abc"}});
  Data()->TransformFieldValues(1, vtt_RealToDateTime);
  EXPECT_EQ(Data()->Record(0)->GetValue(1), QStringLiteral("21.01.2025 06:00"));
  EXPECT_EQ(Data()->Record(1)->GetValue(1), QString()) << "0 becomes empty";
  EXPECT_EQ(Data()->Record(2)->GetValue(1), QString()) << "no number becomes empty";

  Fields()->AddTextFieldDef(QStringLiteral("TIME"), 8);  // 5; field 4 is the date
  TGClass_Record* r = Data()->Record(0);
  r->SetValue(4, QStringLiteral("21.01.2025"));
  r->SetValue(5, QStringLiteral("06:30"));
  Data()->CheckTransformMeasurementTimeStamp(true, true);
  EXPECT_EQ(r->GetValue(5), QStringLiteral("06:30")) << "equal flags change nothing";
  Data()->CheckTransformMeasurementTimeStamp(false, true);
  EXPECT_EQ(r->GetValue(4), QStringLiteral("21.01.2025 06:30"));
  EXPECT_EQ(r->GetValue(5), QString());
  Data()->CheckTransformMeasurementTimeStamp(true, false);
  EXPECT_EQ(r->GetValue(4), QStringLiteral("21.01.2025"));
  EXPECT_EQ(r->GetValue(5), QStringLiteral("06:30"));
}
