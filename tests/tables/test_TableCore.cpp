// The table itself: where its structure comes from, descriptors, object records with their
// ids and field defaults, empty records, counts that take a layer once, lookups, the filtered
// enumeration and the table interface.
#include <gtest/gtest.h>

#include <QSet>

#include "TableTestSupport.h"
#include "base/Clock.h"
#include "base/StoredDates.h"
#include "objectmodel/Quarlo.Streams.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableShared.h"

namespace {
// Checks how a table finds its structure, creates and numbers object records, fills field
// defaults, counts and finds rows, and answers through IQuarloTable. A table uses a structure of
// its own when it has one; otherwise it asks the loaded object above it by its data descriptor, a
// path that two tests drive with owner doubles. The record tests start from the five fields of
// SetUp, where positions 0 and 1 are treated specially by the defaults and by RecordEmpty. The
// table type further decides which fields and rows count.
class TableCore : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    TextFields({"PRJ_ID", "LOCID", "A", "B", "C"});
  }
};

// The structure has INVID as its sole field, at position 0. The doubles get a plain pointer to it,
// so the caller has to hold the returned owner while a table may still ask.
TQuarloPtr<TGClass_TableStructure> StructureNamed(const char* Descriptor) {
  auto s = TGClass_TableStructure::CreateRoot();
  s->Description()->SetTab_Desc(QString::fromLatin1(Descriptor));
  s->FieldDefs()->AddTextFieldDef(QStringLiteral("INVID"), 16);
  return s;
}
}  // namespace

TEST_F(TableCore, StructureComesFromTheTableOrFromALoadedObject) {
  // Own structure.
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("OWN"));
  EXPECT_EQ(Table->StructureDescriptor(), QStringLiteral("OWN"));

  // Without one, inside an owner that offers no loaded-object interface: every use raises.
  auto plain = TPlainOwnerDouble::CreateRoot();
  auto* orphan = QuarloCast<TGClass_Table>(plain->AddClassToCollection(TGClass_Table::StaticClass()));
  // Takes away the table's own structure, which leaves the owner chain as the one source.
  orphan->ClearTableStructureInstance();
  EXPECT_THROW(orphan->GetTableStructure(), std::logic_error);
  EXPECT_THROW(orphan->FindFieldIndex(QStringLiteral("INVID")), std::logic_error);
  EXPECT_THROW(orphan->GetTypeDependedRecordCount(-1), std::logic_error);

  // Inside a loaded object: the structure of the table's descriptor, used as it is.
  auto structure = StructureNamed("MESPOINTS");
  auto object = TLoadedObjectDouble::CreateRoot();
  object->Provided = structure.get();
  object->ProvidedFor = QStringLiteral("MESPOINTS");
  // An ordinary object sits between table and loaded object, so the search has to climb beyond the
  // direct parent.
  TG_Quarlo* middle = object->AddClassToCollection(TG_Quarlo::StaticClass());
  auto* table = QuarloCast<TGClass_Table>(middle->AddClassToCollection(TGClass_Table::StaticClass()));
  table->ClearTableStructureInstance();
  table->SetDataDescriptor(QStringLiteral("mespoints"));
  // Equal pointers show that the structure is shared, not copied. The descriptor reaches the
  // object as written, in lower case, and still finds MESPOINTS.
  EXPECT_EQ(table->GetTableStructure(), structure.get());
  EXPECT_EQ(table->FindFieldIndex(QStringLiteral("invid")), 0);
  EXPECT_EQ(object->Asked.value(0), QStringLiteral("mespoints"));
  // A descriptor the object does not know raises as well.
  table->SetDataDescriptor(QStringLiteral("OTHER"));
  EXPECT_THROW(table->GetTableStructure(), std::logic_error);
}

TEST_F(TableCore, ATableOfASharedStructureIsMadeWithoutAnInstanceOfItsOwn) {
  auto structure = StructureNamed("MESPOINTS");
  auto object = TLoadedObjectDouble::CreateRoot();
  object->Provided = structure.get();
  object->ProvidedFor = QStringLiteral("MESPOINTS");
  TQuarloPtr<TGClass_Table> shared = CreateSharedStructureTable(object.get(), QStringLiteral("MESPOINTS"));
  EXPECT_EQ(shared->TableStructureInstance(), nullptr);
  EXPECT_EQ(shared->ParentQuarlo, object.get());
  EXPECT_EQ(shared->DataDescriptor(), QStringLiteral("MESPOINTS"));
  ASSERT_NE(shared->TableData(), nullptr);
  EXPECT_EQ(shared->GetTableStructure(), structure.get());
  EXPECT_EQ(shared->FindFieldIndex(QStringLiteral("INVID")), 0);
  // The same stored bytes as a table whose instance is cleared right after it is made.
  auto cleared = TGClass_Table::CreateRuntime(object.get());
  cleared->SetDataDescriptor(QStringLiteral("MESPOINTS"));
  cleared->ClearTableStructureInstance();
  TQuarloStream sharedBytes, clearedBytes;
  shared->SaveQuarloClassToStream(sharedBytes);
  cleared->SaveQuarloClassToStream(clearedBytes);
  EXPECT_EQ(sharedBytes.Bytes(), clearedBytes.Bytes());
  // Only that one table goes without: the next table made has its instance again.
  EXPECT_NE(TGClass_Table::CreateRoot()->TableStructureInstance(), nullptr);
  EXPECT_NE(TGClass_Table::CreateRuntime(object.get())->TableStructureInstance(), nullptr);
}

TEST_F(TableCore, DescriptorsAndDisplayName) {
  Table->TableStructure()->Description()->SetTab_Desc(QStringLiteral("LOCREG"));
  EXPECT_EQ(Table->TableDescriptor(), QStringLiteral("LOCREG"));
  EXPECT_EQ(Table->DisplayName(), QStringLiteral("LOCREG"));  // no display name: the descriptor
  // The data descriptor takes precedence over the structure's in TableDescriptor and DisplayName,
  // but StructureDescriptor keeps answering from the structure.
  Table->SetDataDescriptor(QStringLiteral("MYTAB"));
  EXPECT_EQ(Table->TableDescriptor(), QStringLiteral("MYTAB"));
  EXPECT_EQ(Table->StructureDescriptor(), QStringLiteral("LOCREG"));
  EXPECT_EQ(Table->DisplayName(), QStringLiteral("MYTAB"));
}

TEST_F(TableCore, CreateFromSystemStructureCopiesTheRegistryStructure) {
  auto table = TGClass_Table::CreateFromSystemStructure(QStringLiteral("locreg"));
  EXPECT_EQ(table->StructureDescriptor(), QStringLiteral("LOCREG"));
  EXPECT_EQ(table->FindFieldIndex(QStringLiteral("SHORTNAME")), 9);
  // An unknown name gives a usable table with no fields, not a null pointer.
  auto unknown = TGClass_Table::CreateFromSystemStructure(QStringLiteral("NOSUCHTABLE"));
  EXPECT_EQ(unknown->TableStructure()->FieldDefs()->Count(), 0);
}

TEST_F(TableCore, ObjectRecordNeeded) {
  struct TCase {
    int Existing, Index;
    // Answer tells whether records were added, not whether the row exists: 3 rows with index 0 and
    // no insert give false.
    bool DoInsert, Answer;
    int CountAfter;
    bool NewAtIndex;  // the record at Index is a new object record
  };
  const TCase cases[] = {
      {0, 5, false, true, 6, true},   // appends up to the index
      {3, 0, true, true, 4, true},    // inserts at an existing row
      {3, 0, false, false, 3, false}, // the row exists: nothing
      {3, -1, true, false, 3, false}, // no position
      {3, 2, true, true, 4, true},
      {3, 3, false, true, 4, true},   // just past the end: appended
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Existing << " rows, index " << c.Index << ", insert " << c.DoInsert);
    Table->ClearRecords();
    for (int i = 0; i < c.Existing; ++i) {
      TGClass_Record* r = Table->AppendRecord();
      // IDs from 10 up and the text in field 2 mark the old records. The set of IDs must be as
      // large as the record count, so a new record may not reuse 10, 11 or 12.
      r->RecordID = 10 + i;
      r->SetValue(2, QStringLiteral("old"));
    }
    EXPECT_EQ(Table->ObjectRecordNeeded(c.Index, c.DoInsert), c.Answer);
    ASSERT_EQ(Table->RecordCount(), c.CountAfter);
    QSet<qint32> ids;
    for (int i = 0; i < Table->RecordCount(); ++i) ids.insert(Table->GetRecord(i)->RecordID);
    EXPECT_EQ(ids.size(), Table->RecordCount());
    if (c.NewAtIndex) {
      const TGClass_Record* r = Table->GetRecord(c.Index);
      EXPECT_TRUE(r->GetValueEmpty(2));
      EXPECT_EQ(r->RecordState(), trst_update);
    }
  }
}

TEST_F(TableCore, ObjectRecordsFillGapsInTheRecordIDs) {
  for (qint32 id : {1, 2, 4}) Table->TableData()->AppendRecord(id, false);
  // The lowest unused ID is taken: 3 between 2 and 4, then 5 once 1 to 4 are used. The insert
  // position has no influence on it.
  EXPECT_EQ(Table->AppendObjectRecord()->RecordID, 3);
  EXPECT_EQ(Table->InsertObjectRecord(0)->RecordID, 5);
  EXPECT_EQ(Table->GetRecord(0)->RecordID, 5);
}

TEST_F(TableCore, FieldDefaults) {
  // A fixed clock: 14.03.2024 15:30.
  const TDateTime now = MakeDateTime(2024, 3, 14, 15, 30);
  // Pins the current time, so the expected dates are constants; the 15:30 is dropped from the
  // stored text, and +1 adds one day.
  SetNowClock([now] { return now; });
  struct TCase {
    const char* Default;
    const char* Expected;  // the stored text
  };
  // The difference of two equal times plus 2 is day 2, and day 0 of TDateTime is 30.12.1899, hence
  // 01.01.1900.
  const TCase cases[] = {
      {"$%NOW$", "14.03.2024"},
      {"$%now$+1", "15.03.2024"},
      {"$%NOW$ - $%NOW$ + 2", "01.01.1900"},
      {"$%NOW$+", ""},  // the formula fails: empty, no error
      {"$%ReadOnlyAfterCreate$", ""},
      {"$%readonlyaftercreate$", ""},
      {"plain", "plain"},
  };
  for (const TTableLocale& l : kTableLocales) {
    SetFormatSettings(l.Settings);
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << l.Name << ": " << c.Default);
      Fields()->Field(2)->SetField_Def(QString::fromUtf8(c.Default));
      Table->ClearRecords();
      TGClass_Record* r = Table->AppendObjectRecord();
      EXPECT_EQ(r->GetValue(2), QString::fromUtf8(c.Expected));
    }
  }
  // Never the first two fields, never over a value.
  Fields()->Field(0)->SetField_Def(QStringLiteral("P0"));
  Fields()->Field(1)->SetField_Def(QStringLiteral("P1"));
  Fields()->Field(3)->SetField_Def(QStringLiteral("D3"));
  TGClass_Record* r = Table->AppendRecord();
  r->SetValue(3, QStringLiteral("kept"));
  Table->SetDefaultValues(r);
  EXPECT_TRUE(r->GetValueEmpty(0));
  EXPECT_TRUE(r->GetValueEmpty(1));
  EXPECT_EQ(r->GetValue(3), QStringLiteral("kept"));
  // Field 2 still carries the default of the last loop case.
  EXPECT_EQ(r->GetValue(2), QStringLiteral("plain"));
}

TEST_F(TableCore, DefaultsTellWhetherTheLocationRegisterChanges) {
  Fields()->Field(2)->SetField_Def(QStringLiteral("x"));  // "A": not a register field
  // The answer concerns register fields: A has a default, yet the call returns false; adding
  // SHORTNAME turns it to true.
  EXPECT_FALSE(Table->SetDefaultValues(Table->AppendRecord()));
  Fields()->AddTextFieldDef(QStringLiteral("SHORTNAME"), 20)->SetField_Def(QStringLiteral("$%ReadOnlyAfterCreate$"));
  EXPECT_TRUE(Table->SetDefaultValues(Table->AppendRecord()));  // handled, even without a value
}

TEST_F(TableCore, EmptyRecordsAndDeleteLastEmptyRecords) {
  TGClass_Record* keyOnly = Table->AppendRecord();
  keyOnly->SetValue(0, QStringLiteral("P"));
  keyOnly->SetValue(1, QStringLiteral("1"));
  // Values in the first two fields do not make a record count as filled; a value in field 2 does,
  // until table type 10 leaves that field out as well.
  EXPECT_TRUE(Table->RecordEmpty(keyOnly));
  keyOnly->SetValue(2, QStringLiteral("v"));
  EXPECT_FALSE(Table->RecordEmpty(keyOnly));
  TableType(10);  // field 2 does not count in this type
  EXPECT_TRUE(Table->RecordEmpty(keyOnly));
  // An index past the end and a null record both count as empty.
  EXPECT_TRUE(Table->RecordEmpty(99));
  EXPECT_TRUE(Table->RecordEmpty(nullptr));

  Table->ClearRecords();
  for (bool full : {true, false, true, false, false}) {
    TGClass_Record* rec = Table->AppendRecord();
    // One value in field 0 is enough to keep a record here, although RecordEmpty ignores that
    // field. Of the five, the last two go, and the empty one in the middle stays because a filled
    // one follows.
    if (full) rec->SetValue(0, QStringLiteral("x"));
  }
  Table->DeleteLastEmptyRecords();
  EXPECT_EQ(ColumnOf(*Table, 0), (QStringList{"x", "", "x"}));
}

TEST_F(TableCore, LayerTablesCountALayerOnce) {
  Fields()->Clear();
  TextFields({"PRJ_ID", "LOCID"});
  Fields()->AddIntFieldDef(QStringLiteral("LAYERID"));
  Fields()->AddIntFieldDef(QStringLiteral("LAYERCNTR"));
  TableType(2);
  // Layer 1 gets three records and layer 2 one, with a record of layer 1 coming after layer 2.
  for (auto [id, cnt] : {std::pair{1, 0}, {1, 1}, {2, 0}, {1, 2}}) {
    TGClass_Record* r = Table->AppendRecord();
    r->SetValueInt(2, id);
    r->SetValueInt(3, cnt);
  }
  // Without components every record counts.
  EXPECT_EQ(Table->GetTypeDependedRecordCount(-1), 4);
  EXPECT_EQ(Table->FindTypeDependedRecord(1), Table->GetRecord(1));
  // From here a layer counts once, 2 in place of 4, and positions run over layers: position 1 is
  // now record 2, the one of layer 2, and no longer record 1. Positions 2 and -1 give null.
  Table->TableStructure()->Description()->SetItemOption(3, 8, true);
  EXPECT_EQ(Table->GetTypeDependedRecordCount(-1), 2);
  EXPECT_EQ(Table->GetTypeDependedRecordCount(1), 2);
  EXPECT_EQ(Table->GetTypeDependedRecordCount(2), 0);
  EXPECT_EQ(Table->FindTypeDependedRecord(1), Table->GetRecord(2));
  EXPECT_EQ(Table->FindTypeDependedRecord(2), nullptr);
  EXPECT_EQ(Table->FindTypeDependedRecord(-1), nullptr);
}

TEST_F(TableCore, RecordsWalksTheVersionOfATableType) {
  Fields()->AddIntFieldDef(QStringLiteral("INTV"));  // 5
  for (int v : {3, 1, 3, 0, 3}) Table->AppendRecord()->SetValueInt(5, v);
  const auto walk = [&](TTable_Records& Records) {
    QList<int> indexes;
    for (TGClass_Record* r : Records) indexes << r->RecordIndex();
    return indexes;
  };
  TableType(27);
  // Type 27 filters on INTV: value 3 sits in rows 0, 2 and 4. Without an argument -1 is looked
  // for, which no row holds; type 1 skips the filter.
  EXPECT_EQ(walk(Table->Records(3)), (QList<int>{0, 2, 4}));
  EXPECT_EQ(walk(Table->Records(0)), (QList<int>{3}));
  EXPECT_EQ(walk(Table->Records()), QList<int>{});  // -1 is compared as given
  TableType(1);
  EXPECT_EQ(walk(Table->Records(3)), (QList<int>{0, 1, 2, 3, 4}));
  // The enumerator form.
  TableType(27);
  TTable_RecordEnumerator e = Table->Records(1).GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), Table->GetRecord(1));
  EXPECT_FALSE(e.MoveNext());
}

TEST_F(TableCore, LookupsAndTheTableInterface) {
  Fields()->AddTextFieldDef(QStringLiteral("INVID"), 16);  // 5
  Fields()->AddIntFieldDef(QStringLiteral("NUM"));          // 6
  for (int i = 0; i < 3; ++i) {
    TGClass_Record* r = Table->AppendRecord();
    r->RecordID = 100 + i;
    r->SetValue(5, QStringLiteral("INV%1").arg(i));
    r->SetValueInt(6, 7 * i);
  }
  // Starts at a value that no lookup here returns, so both the 2 of a hit and the -1 of a miss are
  // proven to be written.
  int index = -2;
  EXPECT_EQ(Table->FindRecordByINVID(QStringLiteral("INV2"), index), Table->GetRecord(2));
  EXPECT_EQ(index, 2);
  // The value is compared with case, while the field name is not: invid finds INVID further down.
  EXPECT_EQ(Table->FindRecordByINVID(QStringLiteral("inv2"), index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Table->FindRecordByRecordID(101), Table->GetRecord(1));
  EXPECT_EQ(Table->FindRecordByInteger(14, QStringLiteral("NUM"), index), Table->GetRecord(2));
  EXPECT_EQ(Table->FindRecordByInteger(14, QStringLiteral("NOFIELD"), index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(Table->FindRecordByString(QStringLiteral("INV1"), QStringLiteral("invid")), Table->GetRecord(1));
  EXPECT_EQ(Table->GetRecord(QStringLiteral("INVID"), QStringLiteral("INV0")), Table->GetRecord(0));
  EXPECT_EQ(Table->GetRecordCountByField(QStringLiteral("A")), 0);
  EXPECT_EQ(Table->GetRecordCountByField(QStringLiteral("INVID")), 3);
  EXPECT_EQ(Table->GetRecordFieldData(9, 5), QString());
  Table->ChangeRecordFieldData(1, 5, QString());
  EXPECT_TRUE(Table->GetRecord(1)->GetValueEmpty(5));
  EXPECT_EQ(Table->GetRecord(1)->RecordState(), trst_update);

  IQuarloTable* intf = Table.get();
  EXPECT_EQ(intf->GetRecordCount(), 3);
  // The cast compares both sides as interface pointers, whose address may differ from the
  // record's.
  EXPECT_EQ(intf->FindRecordByFieldValue(5, QStringLiteral("INV2")), static_cast<IQuarloRecord*>(Table->GetRecord(2)));
  EXPECT_EQ(intf->FindRecordByFieldValue(5, QStringLiteral("none")), nullptr);
  IQuarloRecord* added = intf->AppendRecord_Intf(77);
  EXPECT_EQ(Table->GetRecord(3)->RecordID, 77);
  EXPECT_EQ(added, static_cast<IQuarloRecord*>(Table->GetRecord(3)));
  EXPECT_EQ(intf->GetFieldDefs_Intf()->Count(), 7);
  // Three records plus the one added with ID 77, less this one, leave 3.
  intf->DeleteRecord(0);
  EXPECT_EQ(Table->RecordCount(), 3);
  intf->ClearRecords();
  EXPECT_EQ(intf->GetRecordCount(), 0);
}
