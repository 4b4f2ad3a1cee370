// Display names of layer versions, grid fields, well-version registers and the table the
// saver writes for versioned filters, INVID selections, and the grid-record interface.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Exercises how an object names its derived tables, picks INVIDs and grid columns, and moves
// values between registers, grids and working tables. Each test builds an object with MakeObject
// from descriptors, type numbers and field names, then fills rows with AddRow, whose numbers are
// zero-based field indexes into that list. Type numbers tie the tables together: register 18
// belongs to layer data 19, register 10 to sequence data 11, and version tables 26 and 27 feed the
// working tables 3 and 4. Register rows have to exist before TTABS_CreateTempTableSet or
// WELL_SelectVersion derives tables from them.
class QuarloObjectMore : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

// Field 2, INTV, is the version number and field 3 of the register, INTGRUPPE, the group that
// gives a version its display name.
TQuarloPtr<TGClass_QuarloObject> LayerObject() {
  return MakeObject(QStringLiteral("ABDBSEP3"),
                    {{"S3SCHTIT", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE"}},
                     {"S3SCHDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}}});
}
}  // namespace

TEST_F(QuarloObjectMore, LayerVersionsOfSep3ObjectsAreNamedByTheirGroup) {
  // The dictionaries are never handed to the object, which looks up names itself, so they have to
  // stay in scope until the last lookup.
  TInMemoryDictionaries dictionaries;
  dictionaries.Add(QStringLiteral("S3INTGRP"), QStringLiteral(","),
                   {{"ERST", "first description", "ERST"}, {"GEOL", "geologist", "GEOL"}});
  TQuarloPtr<TGClass_QuarloObject> object = LayerObject();
  TGClass_Table* reg = object->TABLES_TableNeeded(18);
  AddRow(reg, {{2, QStringLiteral("1")}, {3, QStringLiteral("ERST")}});
  AddRow(reg, {{2, QStringLiteral("2")}, {3, QStringLiteral("GEOL")}});
  // No group is set here, so version 3 has nothing to look up and keeps its descriptor as its
  // name.
  AddRow(reg, {{2, QStringLiteral("3")}});
  // One table per register row comes out of this, named SV_V plus the version padded to four
  // digits: version 2 gives SV_V0002.
  object->TTABS_CreateTempTableSet(CatT_LayerDescription);
  struct Case {
    const char* table;
    // The flag matters only for the group ERST: with false, version 1 stays SV_V0001, with true it
    // becomes the dictionary text. GEOL is resolved even with false.
    bool provideErst;
    const char* name;
    const char* source;
  };
  // Without a display name of its own a table is named by its descriptor.
  for (const Case& c : {Case{"SV_V0001", false, "SV_V0001", "SV_V0001"}, Case{"SV_V0001", true, "first description", "SV_VERST"},
                        Case{"SV_V0002", false, "geologist", "SV_VGEOL"}, Case{"SV_V0003", true, "SV_V0003", "SV_V0003"}}) {
    TGClass_Table* table = object->TABLES_FindTable(QLatin1String(c.table));
    ASSERT_NE(table, nullptr) << c.table;
    QString source;
    // Two results come back: the name to show, and through source the descriptor built from the
    // group, SV_V plus GEOL for version 2. Both fall back to the table's own descriptor together.
    EXPECT_EQ(object->TABLES_GetDisplayName(table, c.provideErst, source), QLatin1String(c.name)) << c.table;
    EXPECT_EQ(source, QLatin1String(c.source)) << c.table;
  }
  // And back: the group names its version's table.
  EXPECT_EQ(object->TABLES_GetDataTableDescriptorFromDisplayDataSource(QStringLiteral("SV_VGEOL")),
            QStringLiteral("SV_V0002"));
  // The lookup accepts the group form too and yields the same table instance, not a copy.
  EXPECT_EQ(object->TABLES_FindTable(QStringLiteral("SV_VGEOL")), object->TABLES_FindTable(QStringLiteral("SV_V0002")));
  // A group that no register row carries is returned unchanged, so the result is not proof that
  // such a table exists.
  EXPECT_EQ(object->TABLES_GetDataTableDescriptorFromDisplayDataSource(QStringLiteral("SV_VNONE")),
            QStringLiteral("SV_VNONE"));
}

TEST_F(QuarloObjectMore, DetailTablesOfRegisterRecords) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"DSREG", 10, {"LOCID", "RECID", "SNDID"}},
                                       {"DSDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH:N"}}});
  // SNDID 4 is the key that links this register record to its rows in table 11 and to the derived
  // table SOND0004.
  TGClass_Record* master = AddRow(object->TABLES_TableNeeded(10), {{2, QStringLiteral("4")}});
  EXPECT_FALSE(object->CATTABS_DetailTabEmpty(10, master)) << "values not loaded: never empty";
  // Set by hand, because the answer of CATTABS_DetailTabEmpty depends on it: until the values are
  // loaded, a missing detail table does not count as empty.
  object->DataSeqDataLoaded = true;
  EXPECT_TRUE(object->CATTABS_DetailTabEmpty(10, master)) << "no category table";
  AddRow(object->TABLES_TableNeeded(11), {{2, QStringLiteral("4")}, {3, QStringLiteral("1.5")}});
  object->TTABS_CreateTempTableSet(CatT_DataSequence);
  EXPECT_FALSE(object->CATTABS_DetailTabEmpty(10, master));
  EXPECT_EQ(object->CATTABS_GetDetailTabByRegisterRecord(10, master), object->TABLES_FindTable(QStringLiteral("SOND0004")));
  // Starts as a different kind, so the check below passes only if the call really writes its
  // result.
  TCategorieTableType kind = CatT_Piezometer;
  EXPECT_TRUE(object->CATTABS_GetCategorieTableType(QStringLiteral("DSREG"), kind));
  EXPECT_EQ(kind, CatT_DataSequence);
  // Only the register leads to a category; the data table 11 of the same category does not.
  EXPECT_FALSE(object->CATTABS_GetCategorieTableType(QStringLiteral("DSDAT"), kind));
  // A version removed from the register: its table is emptied but stays in the list.
  object->TABLES_FindTableByType(10)->ClearRecords();
  // The second run meets a register without rows. The table for sequence 4 must survive it, since
  // the list still has one entry, but with no records.
  object->TTABS_CreateTempTableSet(CatT_DataSequence);
  ASSERT_EQ(object->CATTABS_CategorieTables(CatT_DataSequence).size(), 1);
  EXPECT_EQ(object->TABLES_FindTable(QStringLiteral("SOND0004"))->RecordCount(), 0);
}

TEST_F(QuarloObjectMore, VersionedFiltersAreWrittenWithoutTheirVersionField) {
  // INTV stands at index 1 of VFIL, ahead of RECID and INVID, so leaving it out shifts both of
  // them down by one.
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"WREG", 26, {"LOCID", "RECID", "INTV", "INTVNAME", "DRILLER"}},
                            {"VFIL", 31, {"LOCID", "INTV", "RECID", "INVID"}, "FIL"}});
  TGClass_Table* filters = object->TABLES_TableNeeded(31);
  AddRow(filters, {{0, QStringLiteral("7")}, {1, QStringLiteral("2")}, {2, QStringLiteral("5")},
                   {3, QStringLiteral("P000120007FIL001")}});
  // The result is a separate table held by the caller's pointer. Source fields 0, 2 and 3 arrive
  // as fields 0, 1 and 2, which the values 7, 5 and the INVID show.
  TQuarloPtr<TGClass_Table> written = object->WELL_CreateFILREGTable(filters);
  ASSERT_EQ(written->RecordCount(), 1);
  EXPECT_EQ(written->TableStructureInstance()->FieldDefs()->Count(), 3);
  EXPECT_EQ(written->GetRecord(0)->GetValue(0), QStringLiteral("7"));
  EXPECT_EQ(written->GetRecord(0)->GetValue(1), QStringLiteral("5"));
  EXPECT_EQ(written->GetRecord(0)->GetValue(2), QStringLiteral("P000120007FIL001"));
  EXPECT_EQ(filters->GetRecord(0)->GetValue(1), QStringLiteral("2")) << "the source stays";
  // The register's values of a version, by field name.
  TGClass_Table* reg = object->TABLES_TableNeeded(26);
  AddRow(reg, {{2, QStringLiteral("2")}, {3, QStringLiteral("second")}, {4, QStringLiteral("Miller")}});
  // DRILLER and INTVNAME are swapped against the register, so a copy by index instead of by name
  // would put the driller into the name field.
  TQuarloPtr<TGClass_ObjectTypeDefinitions> headDefs =
      MakeDefinitions(QStringLiteral("X"), {{"HEAD", 3, {"LOCID", "RECID", "DRILLER", "INTVNAME"}}});
  TGClass_FieldDefs* headFields = headDefs->FindDefinitionsCoreStructure(QStringLiteral("HEAD"))->FieldDefs();
  TQuarloPtr<TGClass_Record> record = TGClass_Record::CreateRoot();
  // DRILLER already equals the register's value, so INTVNAME is the one field left to change, and
  // that alone must give true and the state trst_update.
  record->SetValue(2, QStringLiteral("Miller"));
  EXPECT_TRUE(object->WELL_UpdateRecordFromVersionRegister(QStringLiteral("2"), record.get(), headFields));
  EXPECT_EQ(record->GetValue(3), QStringLiteral("second"));
  EXPECT_EQ(record->RecordState(), trst_update);
  EXPECT_FALSE(object->WELL_UpdateRecordFromVersionRegister(QStringLiteral("2"), record.get(), headFields))
      << "nothing differs any more";
  // Version 9 has no register row; the call reports no change.
  EXPECT_FALSE(object->WELL_UpdateRecordFromVersionRegister(QStringLiteral("9"), record.get(), headFields));
}

TEST_F(QuarloObjectMore, InvIDSelectionsByKind) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "KIND"}, "LOC"},
                            {"SAMPLES", 9, {"LOCID", "RECID", "INVID", "KIND"}, "PRB"}});
  TGClass_Table* samples = object->TABLES_TableNeeded(9);
  AddRow(samples, {{2, QStringLiteral("P000120007PRB001")}, {3, QStringLiteral("W")}});
  // Its kind W matches the second case below, yet it must not add an empty entry to the list.
  AddRow(samples, {{3, QStringLiteral("W")}});  // no INVID
  AddRow(samples, {{2, QStringLiteral("P000120007PRB002")}, {3, QStringLiteral("S")}});
  struct Case {
    const char* kinds;
    bool exclude;
    QStringList expected;
  };
  // Empty kinds select every sample with an INVID. The list is split at commas and trimmed, so " W
  // ," means just W, and exclude turns W into everything but W, which leaves PRB002.
  for (const Case& c : {Case{"", false, {QStringLiteral("P000120007PRB001"), QStringLiteral("P000120007PRB002")}},
                        Case{" W ,", false, {QStringLiteral("P000120007PRB001")}},
                        Case{"W", true, {QStringLiteral("P000120007PRB002")}}}) {
    QStringList list;
    object->INVID_PrepareINVIDs(9, QString(), QLatin1String(c.kinds), QStringLiteral("KIND"), c.exclude, list);
    EXPECT_EQ(list, c.expected) << c.kinds;
  }
  QStringList own;
  object->INVID_PrepareINVIDs(1, QString(), QString(), QString(), false, own);
  EXPECT_TRUE(own.isEmpty()) << "the general data is not loaded";
  // Called for its side effect: it loads the general data, after which the object can list its own
  // INVID.
  object->GENDATA_GetLongName();
  object->INVID_PrepareINVIDs(1, QString(), QString(), QString(), false, own);
  EXPECT_EQ(own, QStringList{QStringLiteral("P000120007LOC000")});
  QStringList framed;
  // The second argument limits the selection to one location. The object is location 0007, so
  // asking for 0008 gives nothing.
  object->INVID_PrepareINVIDs(1, QStringLiteral("P000120008LOC000"), QString(), QString(), false, framed);
  EXPECT_TRUE(framed.isEmpty());
}

TEST_F(QuarloObjectMore, GridRecordsOfAnotherKindAreAnInterfaceError) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"}});
  TQuarloPtr<TGClass_Table> grid = TGClass_Table::CreateRoot();
  grid->TableStructureInstance()->AssignClass(object->TABLES_FindDataStructure(QStringLiteral("GEN1")));
  TGClass_Record* record = AddRow(grid.get(), {{2, QStringLiteral("from grid")}});
  TQuarloPtr<TGClass_IDList> fields = TGClass_IDList::CreateRoot();
  fields->AddID(2);
  try {
    // The grid comes first here and the record second; this form rejects the call with a
    // logic_error. The interface call further down takes the record first and carries the edit
    // out.
    object->GENDATA_UpdateRecordFromGrid(grid.get(), record, fields.get());
    // Reached only if the call returned without throwing.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), IERR_UpdateRecordFromGrid);
  }
  // A grid that knows the object only by its interface reaches the same operation.
  IQuarloObject* loaded = object.get();
  // Only field 2, LONGNAME, is in the ID list, and its value is then visible through
  // GENDATA_GetLongName.
  loaded->GENDATA_UpdateRecordFromGrid(record, grid.get(), fields.get());
  EXPECT_EQ(object->GENDATA_GetLongName(), QStringLiteral("from grid"));
  // The design-profile grid shows its fields from the fourth on: none with three fields.
  TQuarloPtr<TGClass_IDList> shown = TGClass_IDList::CreateRoot();
  TQuarloPtr<TGClass_TableStructure> profile = TGClass_TableStructure::CreateRoot();
  // This description marks the structure as the design profile, whose columns are then taken from
  // EditDesignProfileTable and not from the empty structure passed in.
  profile->Description()->SetTab_Desc(QStringLiteral("$DPSTRUC"));
  ASSERT_NE(object->EditDesignProfileTable(), nullptr);
  object->TABLES_SetGridFldIndexes(profile.get(), shown.get());
  EXPECT_EQ(shown->Count(), 0);
  // The fourth field has index 3, so the next call has exactly one column to show.
  object->EditDesignProfileTable()->TableStructureInstance()->FieldDefs()->AddField(QStringLiteral("V1"),
                                                                                   QStringLiteral("N"), 10, 2);
  object->TABLES_SetGridFldIndexes(profile.get(), shown.get());
  EXPECT_EQ(shown->GetSeparatedIDs(u','), QStringLiteral("3"));
}

TEST_F(QuarloObjectMore, GridColumnsAreThoseTheObjectTypeGivesTheTable) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "QUARLOGUID", "SITE"}, "LOC"},
                            {"PRB", 9, {"LOCID", "RECID", "INVID", "DEPTH:N", "QUARLOGUID", "NAME"}, "PRB"}});
  TQuarloPtr<TGClass_IDList> shown = TGClass_IDList::CreateRoot();
  // A leftover entry: the call has to replace the list, not add to it, so 7 may not appear in any
  // result.
  shown->AddID(7);
  // Samples from the fourth field on, general data from the third; the GUID is never a column.
  for (const auto& [table, columns] : {std::pair{"PRB", "3,5"}, {"GEN1", "2,4"}, {"NONE", ""}}) {
    object->TABLES_SetGridFldIndexes(QLatin1String(table), shown.get());
    EXPECT_EQ(shown->GetSeparatedIDs(u','), QLatin1String(columns)) << table;
  }
}

TEST_F(QuarloObjectMore, WellVersionsAreSelectedAndWrittenBack) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"WREG", 26, {"LOCID", "RECID", "INTV", "INTVNAME"}},
                            {"WHEAD", 3, {"LOCID", "RECID", "INTV", "INTVNAME"}},
                            {"VBORE", 27, {"LOCID", "RECID", "INTV", "BLBEG:N", "BLEND:N"}},
                            {"BORE", 4, {"LOCID", "RECID", "INTV", "BLBEG:N", "BLEND:N"}}});
  ASSERT_TRUE(object->WELL_HasVersions());
  AddRow(object->TABLES_TableNeeded(26), {{2, QStringLiteral("1")}, {3, QStringLiteral("one")}});
  AddRow(object->TABLES_TableNeeded(26), {{2, QStringLiteral("2")}, {3, QStringLiteral("two")}});
  TGClass_Table* versions = object->TABLES_TableNeeded(27);
  AddRow(versions, {{2, QStringLiteral("1")}, {4, QStringLiteral("10")}});
  AddRow(versions, {{2, QStringLiteral("2")}, {4, QStringLiteral("20")}});
  AddRow(versions, {{2, QStringLiteral("2")}, {4, QStringLiteral("25")}});
  // Copies the rows of version 2 from table 27 into working table 4 and fills table 3 from
  // register 26.
  object->WELL_SelectVersion(2);
  TGClass_Table* working = object->TABLES_FindTableByType(4);
  ASSERT_NE(working, nullptr);
  ASSERT_EQ(working->RecordCount(), 2);
  EXPECT_EQ(working->GetRecord(0)->RecordID, 2) << "the position in the version table";
  // The RecordID counts from one, so the rows at index 1 and 2 of the version table become 2 and
  // 3. After the write-back below, the edit of record 3 is found at index 2.
  EXPECT_EQ(working->GetRecord(1)->RecordID, 3);
  EXPECT_EQ(object->TABLES_FindTableByType(3)->RecordCount(), 2) << "the register is copied whole";
  EXPECT_EQ(object->TABLES_FindWellTableByType(28), nullptr);
  // An edit of the working table goes back into version 2 only.
  working->GetRecord(1)->SetValue(4, QStringLiteral("30"));
  working->GetRecord(1)->SetRecordState(trst_update);
  // The arguments are the version and the working table's type. The row count stays at three, so
  // the edited row replaces its old state instead of being appended.
  object->WELL_UpdateDataFromVersion(2, 4);
  ASSERT_EQ(versions->RecordCount(), 3);
  EXPECT_EQ(versions->GetRecord(0)->GetValue(4), QStringLiteral("10")) << "version 1 kept";
  EXPECT_EQ(versions->GetRecord(2)->GetValue(4), QStringLiteral("30"));
  EXPECT_EQ(versions->GetRecord(2)->GetValue(2), QStringLiteral("2"));
  EXPECT_TRUE(versions->TableData()->WasUpdateC);
  EXPECT_TRUE(object->TABLES_CalculateUpdated());
}
