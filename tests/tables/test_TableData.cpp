// The record collection of a table: finding rows, field-wise operations, content lists,
// the loaded record IDs with the inserted, updated and deleted tests, layer counters, the
// command data records, and the selection of rows with its progress and error text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "support/ProgressDouble.h"
#include "RecordTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "database/QXO_CORE.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "tables/TG_Selection.h"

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

// The failing rows are released at their test when no progress is shown, after the loop
// when one is (and for a row holding an object of its own): both ways keep the same rows, a
// row lent by another table goes back to it unharmed, and an error part way keeps the rows
// not tested and drops the failing ones tested before it.
TEST_F(TableData, MakeSelectionReleasesTheFailingRowsEitherWay) {
  const QString selection = QStringLiteral("($NAME$ LIKE 'Sand%') and ($DEPTH$ > 5)");
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "progress shown" : "no progress");
    std::optional<TProgressDouble> progress;
    if (shown) progress.emplace();
    Data()->ClearRecords();
    Rows({{"Sand", "10"}, {"Clay", "12"}, {"Sandstone", "20"}, {"Silt", "7"}, {"Sand 2", "1"}, {"Sandy", "9"}});
    // Rows with an object of their own, one failing and one kept.
    for (int i : {3, 5}) Data()->Record(i)->SetRecordClassData(TGClass_Table::CreateRoot().release());
    TGClass_Record* kept = Data()->Record(2);
    Data()->MakeSelection(Fields(), selection, u'%', u'_');
    EXPECT_EQ(Names(), QStringList({"Sand", "Sandstone", "Sandy"}));
    EXPECT_EQ(Data()->Record(1), kept) << "a kept row is the record it was";
    EXPECT_NE(Data()->Record(2)->RecordClassData(), nullptr);

    // Rows lent by another table: the failing ones are given back, not freed.
    auto lender = TGClass_Table::CreateRoot();
    lender->TableStructure()->AssignClass(Table->TableStructure());
    for (const char* name : {"Sand 7", "Gravel", "Sand 8"}) {
      TGClass_Record* r = lender->AppendRecord();
      r->SetValue(0, QString::fromUtf8(name));
      r->SetValue(1, QStringLiteral("6"));
    }
    Data()->ClearRecords();
    for (int i = 0; i < 3; ++i) Data()->AddLentRecord(lender->GetRecord(i));
    Data()->MakeSelection(Fields(), selection, u'%', u'_');
    EXPECT_EQ(Names(), QStringList({"Sand 7", "Sand 8"}));
    EXPECT_EQ(Data()->LentRecordCount(), 2);
    ASSERT_EQ(lender->RecordCount(), 3);
    EXPECT_EQ(lender->GetRecord(1)->GetValue(0), QStringLiteral("Gravel")) << "the lender's row is whole";
    Data()->ClearRecords();
    EXPECT_EQ(lender->RecordCount(), 3);

    // A value that makes the condition unreadable in the fourth row: the failing rows before
    // it are dropped, the rows from it on stay.
    Data()->ClearRecords();
    Rows({{"Clay", "1"}, {"Sand", "9"}, {"Silt", "2"}, {"Sand x", "1 +"}, {"Gravel", "3"}});
    EXPECT_THROW(Data()->MakeSelection(Fields(), QStringLiteral("$DEPTH$ > 5"), u'%', u'_'), EQuarloError);
    EXPECT_EQ(Names(), QStringList({"Sand", "Sand x", "Gravel"}));
  }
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

namespace {
// A table of every field kind with NULLs (a value left out is a NULL): ID integer, NAME
// text (with an apostrophe in some rows), VAL real, D date, TS time stamp, M memo.
constexpr int kGeneratedRows = 100000;
const char* const kGeneratedNames[] = {"Sand", "Sandstein", "sand", "O'Brien Ton", "Schluff", "Überkorn"};

QString GeneratedValue(int Row, int Field) {
  const int i = Row;
  switch (Field) {
    case 0: return QString::number(i + 1);
    case 1: return i % 7 == 0 ? QString() : QString::fromUtf8(kGeneratedNames[i % 6]) + u' ' + QString::number(i);
    case 2: return i % 5 == 0 ? QString() : QString::number(double((i * 37) % 1000) / 10.0 - 50.0, 'g', 17);
    case 3:
      return i % 3 == 0 ? QString()
                        : QStringLiteral("%1.%2.%3").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 12 + 1, 2, 10, QChar(u'0')).arg(1950 + i % 80);
    case 4:
      return i % 4 == 0 ? QString()
                        : QStringLiteral("%1.01.2024 %2:%3:07:125").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i % 24, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'));
    default: return i % 6 == 0 ? QString() : QStringLiteral("Notiz € %1\r\nZeile").arg(i);
  }
}

class GeneratedTable : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Fields()->AddIntFieldDef(QStringLiteral("ID"));
    Fields()->AddTextFieldDef(QStringLiteral("NAME"), 30);
    Fields()->AddDoubleFieldDef(QStringLiteral("VAL"));
    Fields()->AddDateFieldDef(QStringLiteral("D"));
    Fields()->AddTimeStampFieldDef(QStringLiteral("TS"));
    Fields()->AddMemoFieldDef(QStringLiteral("M"));
    Made.resize(size_t(kGeneratedRows) * 6);
    for (int i = 0; i < kGeneratedRows; ++i)
      for (int k = 0; k < 6; ++k) Made[size_t(i) * 6 + size_t(k)] = GeneratedValue(i, k);
    for (int i = 0; i < kGeneratedRows; ++i) {
      TGClass_Record* r = Table->TableData()->AppendRecord(i + 1, false);
      // The fields in a different order in some rows: the record finds each by its index.
      for (int k = 0; k < 6; ++k) r->SetValue(i % 2 ? k : 5 - k, Value(i, i % 2 ? k : 5 - k));
    }
  }
  // The values as made, row by row.
  std::vector<QString> Made;
  const QString& Value(int ARow, int AField) const { return Made[size_t(ARow) * 6 + size_t(AField)]; }
  // A fresh copy of the first ARows rows, selected.
  TQuarloPtr<TGClass_Table> Selected(const QString& ASelection, int ARows = kGeneratedRows) const {
    auto copy = TGClass_Table::CreateRoot();
    copy->TableStructure()->AssignClass(Table->TableStructure());
    for (int i = 0; i < ARows; ++i) copy->AppendRecord()->AssignClass(Table->GetRecord(i));
    copy->MakeSelection(ASelection, u'%', u'_');
    return copy;
  }
  // The rows the condition holds for, each record tested on its own in the table as made
  // (one preparation for all; every 97th row also through the single-record test, which
  // prepares anew, where that test is complete: it stops at an empty field).
  std::vector<int> Matching(const QString& ASelection, int ARows = kGeneratedRows) const {
    TSelectionOperands operands;
    const QString prepared = PrepareSelection(Fields(), quardft_Text, ASelection, operands);
    std::vector<int> rows;
    int compared = 0;
    for (int i = 0; i < ARows; ++i) {
      QString reduced;
      bool incomplete = false;
      const bool match = EvaluatePreparedSelection(prepared, operands, Table->GetRecord(i), QString(), reduced,
                                                   false, false, incomplete, u'%', u'_', true);
      if (i % 97 == 0) {
        bool stopped = false;
        const bool single =
            RecordMatchesSelectionEx(ASelection, Table->GetRecord(i), Fields(), false, stopped, u'%', u'_');
        if (!stopped) {
          EXPECT_EQ(single, match) << i;
          ++compared;
        }
      }
      if (match) rows.push_back(i);
    }
    EXPECT_GT(compared, 0);
    return rows;
  }
  // The rows (generated row numbers) a table holds, each checked to carry exactly its
  // generated values and record ID; -1 in place of a row whose values differ.
  std::vector<int> RowsOf(const TGClass_Table& ATable) const {
    std::vector<int> rows;
    for (int i = 0; i < ATable.RecordCount(); ++i) {
      const TGClass_Record* r = ATable.GetRecord(i);
      const int row = r->RecordID - 1;
      bool same = row >= 0 && row < kGeneratedRows && r->GetValueInt(0) == r->RecordID;
      int values = 0;
      for (int k = 0; same && k < 6; ++k) {
        same = r->GetValue(k) == Value(row, k);
        values += Value(row, k).isEmpty() ? 0 : 1;
      }
      rows.push_back(same && r->ValueCount() == values ? row : -1);
    }
    return rows;
  }
};
}  // namespace

// MakeSelection over a large table keeps the rows that each record's own test keeps, in
// order, with their values and IDs as made; the conditions reach every field kind and its
// NULLs; the text way of the evaluation (no built trees) keeps the same rows; and where the
// rows can be told from how they were made, exactly those.
TEST_F(GeneratedTable, MakeSelectionKeepsWhatEachRecordsTestKeeps) {
  const auto nameOf = [&](int i) { return Value(i, 1); };
  const struct {
    const char* Selection;
    std::function<bool(int)> Made;  // the rows by how they were made; empty: not told
  } cases[] = {
      {"$NAME$ LIKE 'Sand%'", [&](int i) { return nameOf(i).startsWith(QStringLiteral("Sand")); }},
      {"($ID$ > 50000) and ($TS$ <>NULL)", [](int i) { return i + 1 > 50000 && i % 4 != 0; }},
      {"$D$ =NULL", [](int i) { return i % 3 == 0; }},
      {"($VAL$ > 0) or ($M$ LIKE '%€ 7%')", {}},
      {"($NAME$ LIKE 'O%') and not ($VAL$ < -10)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Selection);
    const QString selection = QString::fromUtf8(c.Selection);
    const std::vector<int> expected = Matching(selection);
    EXPECT_GT(expected.size(), 0u);
    EXPECT_LT(expected.size(), size_t(kGeneratedRows));
    if (c.Made) {
      std::vector<int> made;
      for (int i = 0; i < kGeneratedRows; ++i)
        if (c.Made(i)) made.push_back(i);
      EXPECT_EQ(expected, made);
    }
    EXPECT_EQ(RowsOf(*Selected(selection)), expected);
  }
  // The text way (a tree built for each record), for two of the conditions over the first
  // 10,000 rows.
  struct TTrees {
    ~TTrees() { SetSelectionTemplatesEnabled(true); }
  } trees;
  SetSelectionTemplatesEnabled(false);
  for (const char* s : {"$NAME$ LIKE 'Sand%'", "($VAL$ > 0) or ($M$ LIKE '%€ 7%')"}) {
    SCOPED_TRACE(s);
    const QString selection = QString::fromUtf8(s);
    EXPECT_EQ(RowsOf(*Selected(selection, 10000)), Matching(selection, 10000));
  }
}

// With a progress shown the failing rows are released after the loop instead of at their
// test: over the whole table both ways keep the same rows with their values, and those are
// the rows each record's own test keeps (checked over the first 20,000).
TEST_F(GeneratedTable, MakeSelectionWithProgressKeepsTheSameRows) {
  for (const char* s : {"$NAME$ LIKE 'Sand%'", "($VAL$ > 0) or ($M$ LIKE '%€ 7%')", "$D$ =NULL"}) {
    SCOPED_TRACE(s);
    const QString selection = QString::fromUtf8(s);
    const std::vector<int> atTheirTest = RowsOf(*Selected(selection));
    std::vector<int> afterTheLoop;
    {
      TProgressDouble progress;
      afterTheLoop = RowsOf(*Selected(selection));
      EXPECT_EQ(progress.Texts.size(), kGeneratedRows);
    }
    EXPECT_EQ(afterTheLoop, atTheirTest);
    EXPECT_EQ(std::count(afterTheLoop.begin(), afterTheLoop.end(), -1), 0) << "every kept row carries its values";
    const std::vector<int> expected = Matching(selection, 20000);
    ASSERT_GE(afterTheLoop.size(), expected.size());
    EXPECT_EQ(std::vector<int>(afterTheLoop.begin(), afterTheLoop.begin() + qsizetype(expected.size())), expected);
  }
}

// The rows MakeSelection keeps are the records they were (a caller's pointer to a kept
// record stays good); a stored and loaded table carries the same values.
TEST_F(GeneratedTable, KeptRecordsStayTheSameObjectsAndStoreTheirValues) {
  auto copy = TGClass_Table::CreateRoot();
  copy->TableStructure()->AssignClass(Table->TableStructure());
  copy->TableData()->AppendRecords(*Table->TableData());
  TGClass_Record* kept = copy->GetRecord(2);  // "sand 2": kept by the condition below
  ASSERT_EQ(kept->GetValue(1), QStringLiteral("sand 2"));
  copy->MakeSelection(QStringLiteral("$NAME$ LIKE 'sand%'"), u'%', u'_');
  ASSERT_GT(copy->RecordCount(), 0);
  EXPECT_EQ(copy->GetRecord(0), kept);
  EXPECT_EQ(kept->GetValue(1), QStringLiteral("sand 2"));

  const TQuarloPtr<TG_Quarlo> stored = copy->CreateRootClassCopy();
  const TGClass_Table* loaded = QuarloCast<TGClass_Table>(stored.get());
  ASSERT_EQ(loaded->RecordCount(), copy->RecordCount());
  for (int i = 0; i < copy->RecordCount(); ++i) {
    ASSERT_EQ(loaded->GetRecord(i)->ValueCount(), copy->GetRecord(i)->ValueCount());
    for (int k = 0; k < 6; ++k) ASSERT_EQ(loaded->GetRecord(i)->GetValue(k), copy->GetRecord(i)->GetValue(k));
  }
}
