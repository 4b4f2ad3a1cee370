// Subsets of a table: selections kept in place or lent to another table, measuring-point
// lists, and the private copy a calculation works on with its borrowed owner link.
#include <gtest/gtest.h>

#include "support/ProgressDouble.h"
#include "TableTestSupport.h"
#include "base/EXT_EXC.h"
#include "base/Quarlo.Progress.h"
#include "tables/TG_Table.h"

namespace {
// NAME (text), DEPTH (number), INVID (text).
class TableSelections : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Source = Table.get();
    Fields()->AddTextFieldDef(QStringLiteral("NAME"), 20);
    Fields()->AddDoubleFieldDef(QStringLiteral("DEPTH"));
    Fields()->AddTextFieldDef(QStringLiteral("INVID"), 16);
  }
  void Rows(TGClass_Table* T, std::initializer_list<std::pair<const char*, const char*>> Values) {
    for (const auto& [name, depth] : Values) {
      TGClass_Record* r = T->AppendRecord();
      r->SetValue(0, QString::fromUtf8(name));
      r->SetValue(1, QString::fromUtf8(depth));
      r->SetValue(2, QStringLiteral("INV") + QString::fromUtf8(name));
    }
  }
  void FiveRows() { Rows(Source, {{"Sand", "1"}, {"Clay", "12"}, {"Sandstone", "20"}, {"Silt", ""}, {"Sand2", "8"}}); }
  TQuarloPtr<TGClass_Table> Destination() {
    auto d = TGClass_Table::CreateRoot();
    d->TableStructureInstance()->AssignClass(Source->TableStructure());
    return d;
  }
  TGClass_Table* Source = nullptr;
};
}  // namespace

TEST_F(TableSelections, GetSelectionLendsTheMatchingRecords) {
  FiveRows();
  TProgressDouble progress;
  auto dst = Destination();
  Source->GetSelection(QStringLiteral("($NAME$ LIKE 'Sand%') and ($DEPTH$ > 5)"), dst.get(), u'%', u'_');
  ASSERT_EQ(dst->RecordCount(), 2);
  EXPECT_EQ(dst->GetRecord(0), Source->GetRecord(2));  // the records themselves, in source order
  EXPECT_EQ(dst->GetRecord(1), Source->GetRecord(4));
  EXPECT_EQ(Source->RecordCount(), 5);
  EXPECT_EQ(dst->TableData()->LentRecordCount(), 2);
  EXPECT_EQ(progress.CaptionID, QX_MakeQuery);
  EXPECT_EQ(progress.MaxValue, 6);
  // The record's index from 0, as a table counts its records, and the count.
  EXPECT_EQ(progress.Texts.value(0), QStringLiteral("Data record 0 of 5"));
  EXPECT_EQ(progress.Texts.value(4), QStringLiteral("Data record 4 of 5"));
  EXPECT_EQ(progress.Stops, 1);

  // A second selection gives the first rows back; an own row of the destination is freed.
  dst->AppendRecord()->SetValue(0, QStringLiteral("own"));
  Source->GetSelection(QStringLiteral("%LAST"), dst.get(), u'%', u'_');
  ASSERT_EQ(dst->RecordCount(), 1);
  EXPECT_EQ(dst->GetRecord(0), Source->GetRecord(4));
  Source->GetSelection(QStringLiteral("%FIRST+9"), dst.get(), u'%', u'_');
  EXPECT_EQ(dst->RecordCount(), 0);
  EXPECT_EQ(Source->RecordCount(), 5);
}

// Freeing the two tables in either order, and every way of removing rows on either side, is
// clean under the address sanitizer: no lent row is freed twice or read after it was freed.
TEST_F(TableSelections, LentRecordsSurviveEitherFreeOrder) {
  for (const bool sourceFirst : {false, true}) {
    SCOPED_TRACE(sourceFirst ? "source freed first" : "destination freed first");
    auto source = TGClass_Table::CreateRoot();
    source->TableStructureInstance()->AssignClass(Table->TableStructure());
    Rows(source.get(), {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    auto dst = Destination();
    source->GetSelection(QStringLiteral("$DEPTH$ > 1"), dst.get(), u'%', u'_');
    ASSERT_EQ(dst->RecordCount(), 2);
    if (sourceFirst) {
      source.reset();
      EXPECT_EQ(dst->RecordCount(), 0);  // the lender took its rows back
      dst.reset();
    } else {
      dst.reset();
      EXPECT_EQ(source->RecordCount(), 3);
      EXPECT_EQ(source->GetRecord(2)->GetValue(0), QStringLiteral("c"));
      source.reset();
    }
  }
}

TEST_F(TableSelections, RemovingRowsOnEitherSide) {
  FiveRows();
  auto dst = Destination();
  Source->GetSelection(QStringLiteral("$NAME$ LIKE 'S%'"), dst.get(), u'%', u'_');
  ASSERT_EQ(dst->RecordCount(), 4);
  // The borrower deletes a lent row: it only leaves the list.
  TGClass_Record* lent = dst->GetRecord(0);
  dst->DeleteRecord(0);
  EXPECT_EQ(Source->TableData()->IndexOf(lent), 0);
  // The lender deletes a lent row: the borrower no longer lists it.
  TGClass_Record* gone = Source->GetRecord(2);
  ASSERT_EQ(dst->TableData()->IndexOf(gone), 0);
  Source->DeleteRecord(2);
  EXPECT_EQ(dst->RecordCount(), 2);
  EXPECT_EQ(dst->TableData()->IndexOf(gone), -1);
  // A selection on the borrower drops lent rows without freeing them.
  dst->MakeSelection(QStringLiteral("$NAME$ = 'Silt'"), u'%', u'_');
  ASSERT_EQ(dst->RecordCount(), 1);
  EXPECT_EQ(Source->RecordCount(), 4);
  // Clearing the lender empties the borrower.
  Source->ClearRecords();
  EXPECT_EQ(dst->RecordCount(), 0);
}

TEST_F(TableSelections, GetSelectionWithABadConditionRaises) {
  FiveRows();
  auto dst = Destination();
  TProgressDouble progress;
  try {
    Source->GetSelection(QStringLiteral("($NAME$ = 'x'"), dst.get(), u'%', u'_');
    FAIL() << "no error";
  } catch (const EQuarloError& e) {
    const QString text = e.Message();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Logical condition error:\n\n($NAME$ = 'x'"))) << text.toStdString();
  }
  EXPECT_EQ(progress.Stops, 1);
  EXPECT_EQ(dst->RecordCount(), 0);
}

TEST_F(TableSelections, GetSelectionStopsWhenCancelled) {
  FiveRows();
  auto dst = Destination();
  TProgressDouble progress;
  progress.CancelAfter = 3;
  Source->GetSelection(QStringLiteral("$NAME$ LIKE 'S%'"), dst.get(), u'%', u'_');
  EXPECT_EQ(ColumnOf(*dst, 0), (QStringList{"Sand"}));  // the records matched so far
}

TEST_F(TableSelections, TryMakeSelectionIgnoresErrors) {
  FiveRows();
  Source->TryMakeSelection(QString(), u'%', u'_');
  Source->TryMakeSelection(QStringLiteral("($NAME$ = "), u'%', u'_');
  EXPECT_EQ(Source->RecordCount(), 5);
  Source->TryMakeSelection(QStringLiteral("$DEPTH$ >= 12"), u'%', u'_');
  EXPECT_EQ(ColumnOf(*Source, 0), (QStringList{"Clay", "Sandstone"}));
}

TEST_F(TableSelections, RemoveRecordsNotInINVIDList) {
  struct TCase {
    quint16 Type;
    QStringList List;
    QStringList Expected;
  };
  const TCase cases[] = {
      {1, {"INVSand"}, {}},  // the location's INVID "LOC" is not in the list
      {1, {"LOC"}, {"Sand", "Clay", "Sandstone", "Silt", "Sand2"}},
      {8, {"INVClay", "INVSilt"}, {"Clay", "Silt"}},
      {9, {"INVClay"}, {"Clay"}},
      {2, {"INVClay"}, {"Sand", "Clay", "Sandstone", "Silt", "Sand2"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Type);
    Source->ClearRecords();
    FiveRows();
    TableType(c.Type);
    Source->RemoveRecordsNotInINVIDList(&c.List, QStringLiteral("LOC"));
    EXPECT_EQ(ColumnOf(*Source, 0), c.Expected);
  }
  Source->RemoveRecordsNotInINVIDList(nullptr, QStringLiteral("LOC"));
}

TEST_F(TableSelections, PrepareDataForCalulationAppliesTheSelectorsInOrder) {
  FiveRows();
  auto calc = TGClass_Table::CreateRoot();
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    calc->PrepareDataForCalulation(Source, {QStringLiteral("$NAME$ LIKE 'Sand%'"), QStringLiteral("($DEPTH$ >"),
                                            QStringLiteral("$DEPTH$ > 1.5")});
    EXPECT_EQ(ColumnOf(*calc, 0), (QStringList{"Sandstone", "Sand2"})) << l.Name;
    EXPECT_EQ(Source->RecordCount(), 5);
  }
  TableType(9);
  const QStringList invids{"INVSand", "INVClay"};
  calc->PrepareDataForCalulation(Source, &invids, QString(), {QStringLiteral("%LAST")});
  EXPECT_EQ(ColumnOf(*calc, 0), QStringList{"Clay"});
}

// The calculation copy of a table that borrows its structure from a loaded object finds it
// through the source's owner; the link never outlives the source.
TEST_F(TableSelections, TheBorrowedOwnerLinkCannotDangle) {
  auto structure = TGClass_TableStructure::CreateRoot();
  structure->AssignClass(Table->TableStructure());
  auto object = TLoadedObjectDouble::CreateRoot();
  object->Provided = structure.get();
  object->ProvidedFor = QStringLiteral("MES");
  auto* source = QuarloCast<TGClass_Table>(object->AddClassToCollection(TGClass_Table::StaticClass()));
  source->ClearTableStructureInstance();
  source->SetDataDescriptor(QStringLiteral("MES"));
  Rows(source, {{"Sand", "1"}, {"Clay", "12"}});

  auto calc = TGClass_Table::CreateRoot();
  calc->PrepareDataForCalulation(source, {QStringLiteral("$DEPTH$ > 5")});
  EXPECT_EQ(calc->CalculationSource(), source);
  EXPECT_EQ(calc->GetTableStructure(), structure.get());
  EXPECT_EQ(ColumnOf(*calc, 0), QStringList{"Clay"});
  EXPECT_EQ(object->IndexOf(calc.get()), -1);  // a link, not an item of the owner

#ifndef NDEBUG
  // The source left its owner: the check notices the stale link.
  TG_Quarlo* owner = source->ParentQuarlo;
  source->ParentQuarlo = nullptr;
  EXPECT_THROW(calc->GetTableStructure(), std::logic_error);
  source->ParentQuarlo = owner;
  EXPECT_EQ(calc->GetTableStructure(), structure.get());
#endif

  // Freeing the source (with its owner) releases the link: the copy then has no structure.
  object.reset();
  EXPECT_EQ(calc->CalculationSource(), nullptr);
  EXPECT_EQ(calc->ParentQuarlo, nullptr);
  EXPECT_THROW(calc->GetTableStructure(), std::logic_error);
  EXPECT_EQ(calc->RecordCount(), 1);

  // And the other order: the copy freed first leaves nothing behind in the source.
  auto object2 = TLoadedObjectDouble::CreateRoot();
  auto* source2 = QuarloCast<TGClass_Table>(object2->AddClassToCollection(TGClass_Table::StaticClass()));
  {
    auto calc2 = TGClass_Table::CreateRoot();
    calc2->PrepareDataForCalulation(source2, QStringList{});
    EXPECT_EQ(calc2->CalculationSource(), source2);
  }
  object2.reset();
}
