// The well construction of a location object: well tables and data, copying a construction
// with the material-code conversion, the filter register kept in step with the
// installations, filter checks on import, and copying and deleting well versions.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Checks that a well's installations, its filter register and its versions stay consistent while
// they are edited, merged, copied, deleted or taken over from another object. The helpers build
// two layouts: a plain well with installations 6 and filters 8, and a versioned well whose tables
// 27 to 32 carry the version number in field 2. WELL_CheckINVIDs is the centre of the filter
// tests: it reads the installations, gives measuring-point elements an INVID and brings the
// register into line. It needs the element codes, so those tests create the dictionary before they
// call it. An INVID is made of project, four-digit location, three-letter code and three-digit
// number, as in P00012, 0007, FIL, 001.
class QuarloObjectWells : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

// A well with versions: register 26, versioned tables 27 to 32.
TQuarloPtr<TGClass_QuarloObject> VersionedWell() {
  // INTV is field 2 in every table, which the row counts below rely on. The INVID is field 6 in
  // V29 but field 3 in V31, and the two tables carry different INVID codes, PEG and FIL.
  return MakeObject(QStringLiteral("WELLV"),
                    {{"VREG", 26, {"LOCID", "RECID", "INTV", "INTVNAME", "INTCNT"}},
                     {"V27", 27, {"LOCID", "RECID", "INTV", "DEPTH"}},
                     {"V28", 28, {"LOCID", "RECID", "INTV", "DEPTH"}},
                     {"V29", 29, {"LOCID", "RECID", "INTV", "ELCODE", "ELBEG", "ELEND", "INVID"}, "PEG"},
                     {"V30", 30, {"LOCID", "RECID", "INTV", "DEPTH"}},
                     {"V31", 31, {"LOCID", "RECID", "INTV", "INVID", "INVNAME", "INVZBEG", "INVZEND"}, "FIL"},
                     {"V32", 32, {"LOCID", "RECID", "INTV", "DEPTH"}}});
}

// The register with versions 1 (position 0) and 4 (position 1), two rows per table and version.
void FillVersions(TGClass_QuarloObject& AObject) {
  // Field 4, INTCNT, holds the position, which is independent of the version number: version 4
  // sits at position 1. Each of the tables 27 to 32 ends up with four rows.
  TGClass_Table* reg = AObject.TABLES_TableNeeded(26);
  AddRow(reg, {{2, QStringLiteral("1")}, {3, QStringLiteral("first")}, {4, QStringLiteral("0")}});
  AddRow(reg, {{2, QStringLiteral("4")}, {3, QStringLiteral("rebuilt")}, {4, QStringLiteral("1")}});
  for (qint32 type : {27, 28, 29, 30, 31, 32}) {
    TGClass_Table* table = AObject.TABLES_TableNeeded(type);
    for (const char* version : {"1", "4"}) {
      AddRow(table, {{2, QLatin1String(version)}});
      AddRow(table, {{2, QLatin1String(version)}});
    }
  }
}

// A table that does not exist counts as zero rows, so an expected 0 alone does not show that the
// table is there.
int RowsOfVersion(const TGClass_QuarloObject& AObject, qint32 AType, int AVersion) {
  TGClass_Table* table = AObject.TABLES_FindTableByType(AType);
  int count = 0;
  // The comparison is evaluated before the addition, so each matching row adds one.
  for (int i = 0; table && i < table->RecordCount(); ++i) count += table->GetRecord(i)->GetValueInt(2) == AVersion;
  return count;
}

// A plain well: installations 6 with their filter register 8.
TQuarloPtr<TGClass_QuarloObject> PlainWell(const char* AType = "WELL") {
  // AUSB and MORE both have ELCODE at field 2 and an INVID, so the type number, 6 or 7, is what
  // separates them in the filter check.
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QLatin1String(AType),
      {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"},
       {"BOHR", 4, {"LOCID", "RECID", "BLVERF", "BLWERK"}},
       {"AUSB", 6, {"LOCID", "RECID", "ELCODE", "ELBEG", "ELEND", "INVID", "ELMAT"}, "FIL"},
       {"FILREG", 8, {"LOCID", "RECID", "INVID", "INVNAME", "INVZBEG", "INVZEND"}, "FIL"},
       {"MORE", 7, {"LOCID", "RECID", "ELCODE", "INVID"}}});
  // The dictionary name on ELCODE connects the field with the codes from AddElementCodes; it is
  // set on the structure, before any table is requested.
  object->TABLES_FindDataStructure(QStringLiteral("AUSB"))->FieldDefs()->Field(2)->SetField_Dic(QStringLiteral("ELCODES"));
  object->TABLES_FindDataStructure(QStringLiteral("MORE"))->FieldDefs()->Field(2)->SetField_Dic(QStringLiteral("ELCODES"));
  return object;
}

// "FIL" is a filter (a measuring-point code), "ROHR" a plain pipe.
TGClass_Dictionary* AddElementCodes(TInMemoryDictionaries& ADictionaries) {
  TGClass_Dictionary* codes =
      ADictionaries.Add(QStringLiteral("ELCODES"), QStringLiteral(","), {{"FIL", "filter", "FIL"}, {"ROHR", "pipe", "ROHR"}});
  // This option, and not the text of the code, makes an element a filter. ROHR is left without it
  // and so never gets an INVID.
  CodeOf(codes, "FIL")->SetSyntaxOptionMeasurementPoint(true);
  return codes;
}

// Returns the values in record order; a null table gives an empty list, so comparing it with an
// expected column fails instead of crashing.
QStringList ColumnOf(const TGClass_Table* ATable, int AField) {
  QStringList values;
  for (int i = 0; ATable && i < ATable->RecordCount(); ++i) values << ATable->GetRecord(i)->GetValue(AField);
  return values;
}

}  // namespace

TEST_F(QuarloObjectWells, DeletingAVersionKeepsTheBaseVersion) {
  TQuarloPtr<TGClass_QuarloObject> object = VersionedWell();
  ASSERT_TRUE(object->WELL_HasVersions());
  // The result separates two failures: -1 means there is no register to work on, 0 means that
  // nothing was deleted.
  EXPECT_EQ(object->WELL_DeleteVersion(1), -1) << "no register";
  FillVersions(*object);
  EXPECT_EQ(object->WELL_DeleteVersion(1), 0) << "the base version is never deleted";
  EXPECT_EQ(object->WELL_DeleteVersion(7), 0) << "no such version";
  // Both refused calls must have left the rows of version 1 untouched.
  for (qint32 type = 27; type <= 32; ++type) EXPECT_EQ(RowsOfVersion(*object, type, 1), 2) << type;
  EXPECT_EQ(object->WELL_DeleteVersion(4), 1);
  // The deletion has to reach every versioned table, not just the register; rows left behind would
  // belong to a version that no longer exists.
  for (qint32 type = 27; type <= 32; ++type) {
    EXPECT_EQ(RowsOfVersion(*object, type, 4), 0) << type;
    EXPECT_EQ(RowsOfVersion(*object, type, 1), 2) << type;
    // The flag marks the table's data as changed, so it is required for each table that lost rows.
    EXPECT_TRUE(object->TABLES_FindTableByType(type)->TableData()->WasUpdateC) << type;
  }
  TGClass_Table* reg = object->TABLES_FindTableByType(26);
  EXPECT_EQ(ColumnOf(reg, 2), QStringList{QStringLiteral("1")});
  EXPECT_TRUE(reg->TableData()->WasUpdateC);
}

TEST_F(QuarloObjectWells, DeletingAMiddleVersionRenumbersThePositionsAfterIt) {
  TQuarloPtr<TGClass_QuarloObject> object = VersionedWell();
  TGClass_Table* reg = object->TABLES_TableNeeded(26);
  // Stored out of position order: the register is sorted by position first.
  AddRow(reg, {{2, QStringLiteral("9")}, {4, QStringLiteral("2")}});
  // By position the order is 1, 5, 9, while the rows are stored as 9, 1, 5.
  AddRow(reg, {{2, QStringLiteral("1")}, {4, QStringLiteral("0")}});
  AddRow(reg, {{2, QStringLiteral("5")}, {4, QStringLiteral("1")}});
  EXPECT_EQ(object->WELL_DeleteVersion(5), 1);
  // Version 9 keeps its number and only its position drops from 2 to 1, so the positions run from
  // 0 without a gap again.
  EXPECT_EQ(ColumnOf(reg, 2), (QStringList{QStringLiteral("1"), QStringLiteral("9")}));
  EXPECT_EQ(ColumnOf(reg, 4), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(QuarloObjectWells, CopyingAVersionCopiesTheConstructionButNoFilters) {
  TQuarloPtr<TGClass_QuarloObject> object = VersionedWell();
  FillVersions(*object);
  EXPECT_EQ(object->WELL_CopyVersion(3), -1) << "no such version";
  // The result is the new version's number, one above the highest in use: 4 gives 5, although 2
  // and 3 are free.
  EXPECT_EQ(object->WELL_CopyVersion(4), 5);
  // Type 31 is left out of the list because filters are not copied. The source version must still
  // have its two rows afterwards.
  for (qint32 type : {27, 28, 29, 30, 32}) {
    EXPECT_EQ(RowsOfVersion(*object, type, 5), 2) << type;
    EXPECT_EQ(RowsOfVersion(*object, type, 4), 2) << type;
    EXPECT_TRUE(object->TABLES_FindTableByType(type)->TableData()->WasUpdateC) << type;
  }
  EXPECT_EQ(RowsOfVersion(*object, 31, 5), 0) << "filters keep unique INVIDs";
  TGClass_Table* reg = object->TABLES_FindTableByType(26);
  ASSERT_EQ(reg->RecordCount(), 3);
  // The copy is appended as the third row. It takes over the name of version 4, while version
  // number and position are its own: 5, and 2 after the positions 0 and 1.
  TGClass_Record* row = reg->GetRecord(2);
  EXPECT_EQ(row->GetValue(2), QStringLiteral("5"));
  EXPECT_EQ(row->GetValue(3), QStringLiteral("rebuilt")) << "the source row's values";
  EXPECT_EQ(row->GetValue(4), QStringLiteral("2")) << "its position";
  // A set drops duplicates, so three entries for three rows mean that no RecordID was copied along
  // from the source row.
  QSet<qint32> ids;
  for (int i = 0; i < reg->RecordCount(); ++i) ids.insert(reg->GetRecord(i)->RecordID);
  EXPECT_EQ(ids.size(), 3) << "a record id of its own";
}

TEST_F(QuarloObjectWells, FilterRegisterFollowsTheInstallationElements) {
  TInMemoryDictionaries dictionaries;
  AddElementCodes(dictionaries);
  TQuarloPtr<TGClass_QuarloObject> object = PlainWell();
  TGClass_Table* elements = object->TABLES_TableNeeded(6);
  // An element that was a filter and is now a plain pipe, and two new filters; the table's
  // highest sequence number is 004.
  AddRow(elements, {{2, QStringLiteral("ROHR")}, {5, QStringLiteral("P000120007FIL002")}});
  AddRow(elements, {{2, QStringLiteral("FIL")}, {3, QStringLiteral("1")}, {4, QStringLiteral("2")},
                    {5, QStringLiteral("P000120007FIL004")}});
  // This filter and the next have no INVID yet. Numbering goes on after 004, so they become 005
  // and 006 in row order.
  AddRow(elements, {{2, QStringLiteral("FIL")}, {3, QStringLiteral("2.5")}, {4, QStringLiteral("4")}});
  AddRow(elements, {{2, QStringLiteral("FIL")}, {3, QStringLiteral("6")}, {4, QStringLiteral("8")}});
  TGClass_Table* filters = object->TABLES_TableNeeded(8);
  AddRow(filters, {{2, QStringLiteral("P000120007FIL002")}, {3, QStringLiteral("old filter")}});
  AddRow(filters, {{2, QStringLiteral("P000120007FIL004")}, {3, QStringLiteral("kept")}, {4, QStringLiteral("1")},
                   {5, QStringLiteral("2")}});
  // Its number 009 does not count for the numbering, which follows the installations; otherwise
  // the new filters would start at 010.
  AddRow(filters, {{2, QStringLiteral("P000120007FIL009")}});  // carried by no element
  // Resetting the states lets the test tell records the check changed from records it merely
  // looked at.
  for (int i = 0; i < elements->RecordCount(); ++i) elements->GetRecord(i)->SetRecordState(trst_read);
  filters->GetRecord(1)->SetRecordState(trst_read);

  // True means that something was changed, in the installations or in the register.
  EXPECT_TRUE(object->WELL_CheckINVIDs(QStringLiteral("AUSB")));
  EXPECT_EQ(ColumnOf(elements, 5), (QStringList{QString(), QStringLiteral("P000120007FIL004"),
                                                QStringLiteral("P000120007FIL005"), QStringLiteral("P000120007FIL006")}));
  EXPECT_EQ(elements->GetRecord(0)->RecordState(), trst_update);
  EXPECT_EQ(elements->GetRecord(1)->RecordState(), trst_read) << "an element in step stays as read";
  EXPECT_EQ(elements->GetRecord(2)->RecordState(), trst_update);
  // The rows 002 and 009 are gone, 004 stays and the two new ones follow in the order of their
  // elements.
  EXPECT_EQ(ColumnOf(filters, 2), (QStringList{QStringLiteral("P000120007FIL004"), QStringLiteral("P000120007FIL005"),
                                               QStringLiteral("P000120007FIL006")}));
  EXPECT_EQ(filters->GetRecord(0)->GetValue(3), QStringLiteral("kept"));
  EXPECT_EQ(filters->GetRecord(0)->RecordState(), trst_read);
  // Begin and end of each filter come from ELBEG and ELEND of its element, fields 3 and 4, and
  // land in fields 4 and 5 of the register.
  EXPECT_EQ(ColumnOf(filters, 4), (QStringList{QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("6")}));
  EXPECT_EQ(ColumnOf(filters, 5), (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")}));
  // In step now: a second check changes nothing.
  EXPECT_FALSE(object->WELL_CheckINVIDs(QStringLiteral("AUSB")));
  // A moved element moves its filter's depths.
  elements->GetRecord(2)->SetValue(4, QStringLiteral("4.5"));
  EXPECT_TRUE(object->WELL_CheckINVIDs(QStringLiteral("AUSB")));
  // Element 2 belongs to register row 1, because element 0 is a pipe without a filter. The match
  // goes by INVID, not by row index.
  EXPECT_EQ(filters->GetRecord(1)->GetValue(5), QStringLiteral("4.5"));
  EXPECT_EQ(filters->GetRecord(1)->RecordState(), trst_update);
}

TEST_F(QuarloObjectWells, FilterCheckCreatesTheRegisterAndLeavesOtherTablesAlone) {
  TInMemoryDictionaries dictionaries;
  AddElementCodes(dictionaries);
  TQuarloPtr<TGClass_QuarloObject> object = PlainWell();
  TGClass_Table* more = object->TABLES_TableNeeded(7);
  AddRow(more, {{2, QStringLiteral("FIL")}});
  EXPECT_FALSE(object->WELL_CheckINVIDs(QStringLiteral("MORE"))) << "type 7 is no installations table";
  EXPECT_EQ(more->GetRecord(0)->GetValue(3), QString());
  // A refused table must not create an empty register as a side effect.
  EXPECT_EQ(object->TABLES_FindTableByType(8), nullptr);
  // A descriptor the object does not know is answered with false.
  EXPECT_FALSE(object->WELL_CheckINVIDs(QStringLiteral("NONE")));
  // The register is made when needed.
  AddRow(object->TABLES_TableNeeded(6), {{2, QStringLiteral("FIL")}});
  EXPECT_TRUE(object->WELL_CheckINVIDs(QStringLiteral("AUSB")));
  ASSERT_NE(object->TABLES_FindTableByType(8), nullptr);
  // With no number in use the sequence starts at 001, and the letters FIL come from the
  // installations table's definition.
  EXPECT_EQ(ColumnOf(object->TABLES_FindTableByType(8), 2), QStringList{QStringLiteral("P000120007FIL001")});
}

TEST_F(QuarloObjectWells, WithoutTheCodeDictionaryNoFilterIsDropped) {
  TQuarloPtr<TGClass_QuarloObject> object = PlainWell();
  TGClass_Table* elements = object->TABLES_TableNeeded(6);
  AddRow(elements, {{2, QStringLiteral("FIL")}, {5, QStringLiteral("P000120007FIL001")}});
  AddRow(object->TABLES_TableNeeded(8), {{2, QStringLiteral("P000120007FIL001")}});
  // Without the dictionary FIL cannot be recognised as a measuring point. Treating it as a plain
  // pipe would clear the INVID and delete the register row, so nothing may change.
  EXPECT_FALSE(object->WELL_CheckINVIDs(QStringLiteral("AUSB")));
  EXPECT_EQ(elements->GetRecord(0)->GetValue(5), QStringLiteral("P000120007FIL001"));
  EXPECT_EQ(object->TABLES_FindTableByType(8)->RecordCount(), 1);
}

TEST_F(QuarloObjectWells, VersionedFiltersTakeTheVersionAndItsRegisterData) {
  TInMemoryDictionaries dictionaries;
  AddElementCodes(dictionaries);
  TQuarloPtr<TGClass_QuarloObject> object = VersionedWell();
  // ELCODE is field 3 here, one further than in the plain well, because INTV stands before it.
  object->TABLES_FindDataStructure(QStringLiteral("V29"))->FieldDefs()->Field(3)->SetField_Dic(QStringLiteral("ELCODES"));
  // The register shares INVNAME with the filter table: its value reaches the filter.
  TGClass_TableStructure* reg = object->TABLES_FindDataStructure(QStringLiteral("VREG"));
  // The new field gets index 5 after the five existing ones, which is where the next row stores
  // "Well 3".
  reg->FieldDefs()->AddField(QStringLiteral("INVNAME"), QStringLiteral("C"), 40, 0);
  AddRow(object->TABLES_TableNeeded(26), {{2, QStringLiteral("3")}, {4, QStringLiteral("0")}, {5, QStringLiteral("Well 3")}});
  AddRow(object->TABLES_TableNeeded(29), {{2, QStringLiteral("3")}, {3, QStringLiteral("FIL")}, {4, QStringLiteral("1")}});
  EXPECT_TRUE(object->WELL_CheckINVIDs(QStringLiteral("V29")));
  TGClass_Table* filters = object->TABLES_FindTableByType(31);
  ASSERT_NE(filters, nullptr);
  ASSERT_EQ(filters->RecordCount(), 1);
  // The number is made with PEG, the code of the installations table V29, although the filter
  // table itself is defined with FIL.
  EXPECT_EQ(filters->GetRecord(0)->GetValue(3), QStringLiteral("P000120007PEG001"));
  EXPECT_EQ(filters->GetRecord(0)->GetValue(2), QStringLiteral("3")) << "the element's version";
  EXPECT_EQ(filters->GetRecord(0)->GetValue(4), QStringLiteral("Well 3"));
  EXPECT_EQ(filters->GetRecord(0)->GetValue(5), QStringLiteral("1"));
  TGClass_Record* filter = nullptr;
  TGClass_TableStructure* structure = nullptr;
  EXPECT_TRUE(object->WELL_FindFilterByInvID(QStringLiteral("P000120007PEG001"), filter, structure));
  EXPECT_EQ(filter, filters->GetRecord(0));
  // The variable still points to the record found before; a failed search has to reset it to null
  // so that no caller goes on with the old filter.
  EXPECT_FALSE(object->WELL_FindFilterByInvID(QStringLiteral("P000120007PEG002"), filter, structure));
  EXPECT_EQ(filter, nullptr);
  ASSERT_NE(structure, nullptr) << "the structure all the same";
  EXPECT_EQ(structure->StructureDescriptor(), QStringLiteral("V31"));
}

TEST_F(QuarloObjectWells, WellTablesAndData) {
  // A single table of type 30 is enough to count as a well, without a register or installations.
  TQuarloPtr<TGClass_QuarloObject> only30 =
      MakeObject(QStringLiteral("W30"), {{"V30", 30, {"LOCID", "RECID", "INTV"}}});
  EXPECT_TRUE(only30->WELL_HasDesignTables(false));
  EXPECT_FALSE(MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID"}}})->WELL_HasDesignTables(false));
  // The design table is the register in a versioned well and the table of type 4 in a plain one.
  EXPECT_EQ(VersionedWell()->WELL_FindWellDesignTableDesc(), QStringLiteral("VREG"));
  TQuarloPtr<TGClass_QuarloObject> well = PlainWell();
  EXPECT_EQ(well->WELL_FindWellDesignTableDesc(), QStringLiteral("BOHR"));
  // Starts as true, so the call has to write false itself when there is no data.
  bool locked = true;
  EXPECT_FALSE(well->WELL_HasData(locked));
  EXPECT_FALSE(locked);
  TGClass_Record* element = AddRow(well->TABLES_TableNeeded(6), {{2, QStringLiteral("FIL")}});
  EXPECT_TRUE(well->WELL_HasData(locked));
  EXPECT_FALSE(locked);
  EXPECT_FALSE(well->WELL_VersionHasMeasurements());
  // A single locked element is enough to lock the whole well, and the same lock is what
  // WELL_VersionHasMeasurements reports.
  element->RecordLockType = rlockt_HasMeasurements;
  EXPECT_TRUE(well->WELL_HasData(locked));
  EXPECT_TRUE(locked);
  EXPECT_TRUE(well->WELL_VersionHasMeasurements());
  // The language of the well-design table names the translation of well codes.
  well->TABLES_FindDataStructure(QStringLiteral("BOHR"))->Description()->SetTab_Language(2);
  EXPECT_EQ(well->TRC_GetASBDrvNumb(), 2);
  // An object without a design table has no language to offer and gives 0.
  EXPECT_EQ(MakeObject(QStringLiteral("B"), {})->TRC_GetASBDrvNumb(), 0);
}

TEST_F(QuarloObjectWells, WhichObjectTypesShareWellTables) {
  struct Case {
    const char* own;
    const char* source;
    bool can;
  };
  // Types are compared without regard to case. Different types may share well tables only within a
  // pair, such as SSGKRZV1 with ABDBSEP3; WELL and SSGKRZV1 are refused in both directions.
  for (const Case& c : {Case{"WELL", "well", true}, Case{"SSGKRZV1", "ABDBSEP3", true},
                        Case{"WWKBRUNN", "qrlbrunn", true}, Case{"SSGKRZV1", "WELL", false},
                        Case{"WELL", "SSGKRZV1", false}}) {
    TQuarloPtr<TGClass_QuarloObject> object = MakeObject(QLatin1String(c.own), {});
    EXPECT_EQ(object->WELL_CanAssignData(QLatin1String(c.source)), c.can) << c.own << " " << c.source;
  }
}

TEST_F(QuarloObjectWells, AssignedWellDataConvertsMaterialCodesOnlyWhenTheCountsMatch) {
  TInMemoryDictionaries dictionaries;
  // Maps a material code to its long text, for example ST to steel. ABDBSEP3 stores the code and
  // SSGKRZV1 the text, so the direction of the copy decides the direction of the conversion.
  dictionaries.Add(QStringLiteral("S3ASBRM"), QStringLiteral(","), {{"ST", "steel", "ST"}, {"PVC", "plastic", "PVC"}});
  TQuarloPtr<TGClass_QuarloObject> source = PlainWell("ABDBSEP3");
  source->Params()->SetProjectID(QStringLiteral("P00077"));
  TGClass_Table* from = source->TABLES_TableNeeded(6);
  AddRow(from, {{2, QStringLiteral("ROHR")}, {5, QStringLiteral("P000770003FIL001")}, {6, QStringLiteral("ST")}});
  AddRow(from, {{2, QStringLiteral("ROHR")}, {6, QStringLiteral("PVC")}});
  AddRow(source->TABLES_TableNeeded(8), {{2, QStringLiteral("P000770003FIL001")}});
  TQuarloPtr<TGClass_QuarloObject> target = PlainWell("SSGKRZV1");
  // Must disappear, since assigning replaces the target's rows and does not add to them.
  AddRow(target->TABLES_TableNeeded(6), {{6, QStringLiteral("old")}});
  target->WELL_AssignData(source.get());
  TGClass_Table* to = target->TABLES_FindTableByType(6);
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(ColumnOf(to, 6), (QStringList{QStringLiteral("steel"), QStringLiteral("plastic")}));
  EXPECT_EQ(ColumnOf(to, 5), (QStringList{QString(), QString()})) << "installation INVIDs are not duplicated";
  // Project and location are exchanged for the target's, P00077 and 0003 for P00012 and 0007,
  // while the number 001 stays.
  EXPECT_EQ(ColumnOf(target->TABLES_FindTableByType(8), 2), QStringList{QStringLiteral("P000120007FIL001")})
      << "the filters follow the object";
  // And back into the agency type: long texts become codes.
  TQuarloPtr<TGClass_QuarloObject> back = PlainWell("ABDBSEP3");
  back->WELL_AssignData(target.get());
  EXPECT_EQ(ColumnOf(back->TABLES_FindTableByType(6), 6), (QStringList{QStringLiteral("ST"), QStringLiteral("PVC")}));
  // Different counts (an empty source element is not copied): the codes stay codes.
  from->AppendRecord()->RecordID = 99;
  TQuarloPtr<TGClass_QuarloObject> unconverted = PlainWell("SSGKRZV1");
  unconverted->WELL_AssignData(source.get());
  EXPECT_EQ(ColumnOf(unconverted->TABLES_FindTableByType(6), 6), (QStringList{QStringLiteral("ST"), QStringLiteral("PVC")}));
}

TEST_F(QuarloObjectWells, FilterCheckOnImport) {
  TQuarloPtr<TGClass_QuarloObject> object = PlainWell();
  TQuarloPtr<TGClass_QuarloObject> import = PlainWell();
  import->Params()->SetProjectID(QStringLiteral("P00099"));
  import->Params()->SetLocationID(31);
  // The import belongs to project P00099, location 0031. Its filter can match only after these
  // parts are replaced by those of the receiving object.
  AddRow(import->TABLES_TableNeeded(8), {{2, QStringLiteral("P000990031FIL001")}});
  EXPECT_TRUE(object->WELL_CheckFilters(import.get())) << "no filters of its own";
  AddRow(object->TABLES_TableNeeded(8), {{2, QStringLiteral("P000120007fil001")}});
  // Moved over, the import's filter reads P000120007FIL001, which equals the object's own apart
  // from case.
  EXPECT_TRUE(object->WELL_CheckFilters(import.get())) << "the import's filter moved to this object, any case";
  AddRow(object->TABLES_FindTableByType(8), {{2, QStringLiteral("P000120007FIL002")}});
  // FIL002 has no counterpart in the import, and one such filter is enough to fail the check.
  // Every filter the object already has must be present in the import.
  EXPECT_FALSE(object->WELL_CheckFilters(import.get()));
}

// The installations of a plain well are edited in their pipe-string tables; merging them back
// brings the filter register in step, as a save then writes it.
TEST_F(QuarloObjectWells, MergingThePipeStringsKeepsTheFilterRegisterInStep) {
  TInMemoryDictionaries dictionaries;
  AddElementCodes(dictionaries);
  TQuarloPtr<TGClass_QuarloObject> object = PlainWell();
  // Requested for its effect: the installations table exists, still empty, when the pipe-string
  // tables are derived from it.
  object->TABLES_TableNeeded(6);
  object->TTABS_CreateTempTableSet(CatT_Piezometer);
  // String 1 is there even though no installation has been entered yet, so the first element has a
  // table to go into.
  TGClass_Table* string1 = object->TTABS_FindTempTable(CatT_Piezometer, 1);
  ASSERT_NE(string1, nullptr);
  AddRow(string1, {{2, QStringLiteral("FIL")}, {3, QStringLiteral("3")}, {4, QStringLiteral("5")}});
  // Writes the strings back into table 6 and runs the filter step as well; the test never calls
  // WELL_CheckINVIDs itself.
  object->TTABS_UpdateSummaryTable(CatT_Piezometer);
  TGClass_Table* elements = object->TABLES_FindTableByType(6);
  ASSERT_EQ(elements->RecordCount(), 1);
  const QString invid = elements->GetRecord(0)->GetValue(5);
  EXPECT_FALSE(invid.isEmpty()) << "the new filter element gets its measuring point";
  TGClass_Table* filters = object->TABLES_FindTableByType(8);
  // Nothing in the test asked for table 8, so the merge must have created it for the new filter.
  ASSERT_NE(filters, nullptr);
  EXPECT_EQ(ColumnOf(filters, 2), QStringList{invid});
  EXPECT_EQ(ColumnOf(filters, 5), QStringList{QStringLiteral("5")});
}

// A well with versions: the installations of the selected version are edited in the working
// table 6; writing them back gives the version's filter register, the working filters and the
// working installations the same INVIDs.
TEST_F(QuarloObjectWells, WritingBackAVersionsInstallationsBringsItsFiltersInStep) {
  TInMemoryDictionaries dictionaries;
  AddElementCodes(dictionaries);
  // The working tables 3, 6 and 8 repeat the fields of 26, 29 and 31 in the same order, so a value
  // has the same index on both sides.
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("WELLV"),
      {{"VREG", 26, {"LOCID", "RECID", "INTV", "INTVNAME", "INTCNT"}},
       {"HEAD", 3, {"LOCID", "RECID", "INTV", "INTVNAME", "INTCNT"}},
       {"V29", 29, {"LOCID", "RECID", "INTV", "ELCODE", "ELBEG", "ELEND", "INVID"}, "PEG"},
       {"AUSB", 6, {"LOCID", "RECID", "INTV", "ELCODE", "ELBEG", "ELEND", "INVID"}, "PEG"},
       {"V31", 31, {"LOCID", "RECID", "INTV", "INVID", "INVNAME", "INVZBEG", "INVZEND"}, "FIL"},
       {"FILREG", 8, {"LOCID", "RECID", "INTV", "INVID", "INVNAME", "INVZBEG", "INVZEND"}, "FIL"}});
  ASSERT_TRUE(object->WELL_HasVersions());
  // Both structures need the dictionary, as the element code is edited in the working table and
  // stored in the version table.
  for (const char* descriptor : {"V29", "AUSB"})
    object->TABLES_FindDataStructure(QLatin1String(descriptor))->FieldDefs()->Field(3)->SetField_Dic(QStringLiteral("ELCODES"));
  AddRow(object->TABLES_TableNeeded(26), {{2, QStringLiteral("1")}, {4, QStringLiteral("0")}});
  AddRow(object->TABLES_TableNeeded(29), {{2, QStringLiteral("1")}, {3, QStringLiteral("ROHR")}, {5, QStringLiteral("2")}});
  // The filter versions exist but are empty, so an INVID found there later can only come from the
  // write-back.
  object->TABLES_TableNeeded(31);
  object->WELL_SelectVersion(1);
  TGClass_Table* working = object->TABLES_FindTableByType(6);
  ASSERT_NE(working, nullptr);
  ASSERT_EQ(working->RecordCount(), 1);
  // The user turns the pipe into a filter.
  working->GetRecord(0)->SetValue(3, QStringLiteral("FIL"));
  working->GetRecord(0)->SetRecordState(trst_update);
  // Type 6 stands for the installations, which go back to table 29. This step also has to update
  // the filter tables 31 and 8.
  object->WELL_UpdateDataFromVersion(1, 6);

  TGClass_Table* versions = object->TABLES_FindTableByType(29);
  // Still one row: the pipe was turned into a filter in place, not stored a second time next to
  // the old element.
  ASSERT_EQ(versions->RecordCount(), 1);
  const QString invid = versions->GetRecord(0)->GetValue(6);
  EXPECT_FALSE(invid.isEmpty());
  // If only the version table got the new INVID, the working row would still be empty and the next
  // write-back could lose or renumber the filter.
  EXPECT_EQ(working->GetRecord(0)->GetValue(6), invid) << "the working installation takes its INVID";
  TGClass_Table* filterVersions = object->TABLES_FindTableByType(31);
  EXPECT_TRUE(filterVersions->TableData()->WasUpdateC);
  EXPECT_EQ(ColumnOf(filterVersions, 3), QStringList{invid});
  TGClass_Table* workingFilters = object->TABLES_FindTableByType(8);
  // Table 8 has to be filled anew after table 31 has changed, as it shows the filters of the
  // selected version.
  ASSERT_NE(workingFilters, nullptr);
  EXPECT_EQ(ColumnOf(workingFilters, 3), QStringList{invid}) << "the working filters of version 1 again";
}
