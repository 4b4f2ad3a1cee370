// The data sequences of an object: register and category tables, names, deletion of empty
// sequences, the text blob, records by depth and the name lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ObjectFixture.h"
#include "base/EXT_EXC.h"
#include "base/StringList.h"
#include "objects/ObjectClasses.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_DataSequenceTypes.h"

using namespace objectfixture;

namespace {
// Registers the object classes before each test, ahead of the first object being made.
class DataSeq : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
};

using Obj = TGClass_QuarloObject;

// Makes an object with a register table (type 10), one record per sequence, and a data table
// structure (type 11) for the values. The tests address fields by position: 2 is SNDID and 3
// SNDNAME in the register, 3 is DEPTH and 4 SNDVALUE in the data, so the field order here must not
// change. The options apply to the register alone.
TQuarloPtr<TGClass_QuarloObject> SequenceObject(quint32 ARegisterOptions = 0) {
  return MakeObject(QStringLiteral("BOHRUNG"),
                    {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME", "TYPEGUID", "PARDESC"}, "", ARegisterOptions},
                     {"SNDDAT", 11, {"LOCID", "RECID", "SNDID:N", "DEPTH:N", "SNDVALUE:N"}}});
}

// Adds one depth and value pair as text. An empty string leaves the field empty, which several
// tests rely on, and the record id becomes the new record count.
void Row(TGClass_Table* ATable, const QString& ADepth, const QString& AValue) {
  AddRow(ATable, {{3, ADepth}, {4, AValue}});
}
}  // namespace

TEST_F(DataSeq, DescriptorAndNumberAddressOneSequence) {
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  // The last four characters of the descriptor are the sequence number: SOND0012 is registered as
  // 12 and found by either form.
  TGClass_Table* table = object->DATASEQ_CreateDataTable(QStringLiteral("SOND0012"), QStringLiteral("CPT 1"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(object->DATASEQ_GetTable(12), table);
  EXPECT_EQ(object->DATASEQ_GetTable(QStringLiteral("SOND") + QStringLiteral("0012")), table);
  EXPECT_EQ(object->DATASEQ_GetTable(QStringLiteral("SONDxx12")), nullptr) << "positions 5-8 not numeric";
  ASSERT_NE(object->DATASEQ_ReturnSndRegRecord(QStringLiteral("SOND0012")), nullptr);
  EXPECT_EQ(object->DATASEQ_ReturnSndRegRecord(QStringLiteral("SOND0012"))->GetValueInt(2), 12);

  QString desc;
  EXPECT_TRUE(object->DATASEQ_IsRegistered(QStringLiteral("cpt 1"), &desc)) << "names compared without case";
  EXPECT_EQ(desc, QStringLiteral("SOND0012"));
  // An empty name, or one of blanks as further down, never matches a sequence.
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QString()));
  EXPECT_EQ(object->DATASEQ_FindTableByName(QStringLiteral("CPT 1")), table);
  EXPECT_EQ(object->DATASEQ_FindTableByName(QStringLiteral("  ")), nullptr);
  EXPECT_EQ(object->DATASEQ_GetFirstName(), QStringLiteral("CPT 1"));
  // 40 is the width that the fixture gives each field it defines.
  EXPECT_EQ(object->DATASEQ_GetStrucSNDNAMELength(), 40);
}

TEST_F(DataSeq, NewSequencesAndTheDuplicateName) {
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  // The register is empty, so this sequence gets number 1 and the next one 2.
  ASSERT_NE(object->DATASEQ_CreateNew(QStringLiteral("Total")), nullptr);
  ASSERT_NE(object->DATASEQ_CreateNew(QStringLiteral("Friction")), nullptr);
  EXPECT_NE(object->DATASEQ_GetTable(QStringLiteral("SOND0002")), nullptr) << "one above the highest number";
  try {
    object->DATASEQ_CreateNew(QStringLiteral("Total"));
    FAIL() << "a second \"Total\" must be refused";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 2081);
  }
  // TableNeeded first looks for the name without regard to case, so "total" returns the existing
  // table 1. It creates a sequence only when none is found, as with "Tip", and so does not run
  // into the duplicate error that CreateNew raises.
  EXPECT_EQ(object->DATASEQ_TableNeeded(QStringLiteral("total")), object->DATASEQ_GetTable(1));
  EXPECT_NE(object->DATASEQ_TableNeeded(QStringLiteral("Tip")), nullptr);
  EXPECT_TRUE(object->DATASEQ_IsRegistered(QStringLiteral("Tip")));

  // Without a data structure nothing is registered.
  TQuarloPtr<TGClass_QuarloObject> bare =
      MakeObject(QStringLiteral("PEGEL"), {{"SNDREG", 10, {"LOCID", "RECID", "SNDID:N", "SNDNAME"}}});
  EXPECT_FALSE(bare->DATASEQ_Register(QStringLiteral("SOND0001"), QStringLiteral("X")));
  EXPECT_EQ(bare->DATASEQ_CreateDataTable(QStringLiteral("SOND0001"), QStringLiteral("X")), nullptr);
}

TEST_F(DataSeq, RenameAndDelete) {
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  TGClass_Table* a = object->DATASEQ_CreateNew(QStringLiteral("A"));
  Row(a, QStringLiteral("1.0"), QStringLiteral("3"));
  object->DATASEQ_RenameSndTable(QStringLiteral("SOND0001"), QStringLiteral("B"));
  EXPECT_TRUE(object->DATASEQ_IsRegistered(QStringLiteral("B")));
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("A")));
  // The rename changes the register record in place and marks it as updated; the descriptor stays
  // SOND0001, so the data table needs no change.
  EXPECT_EQ(object->DATASEQ_ReturnSndRegRecord(QStringLiteral("SOND0001"))->RecordState(), trst_update);
  object->DATASEQ_RenameSndTable(QStringLiteral("SOND0009"), QStringLiteral("C"));  // not registered: nothing
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("C")));
  object->DATASEQ_DeleteSndTable(QStringLiteral("SOND0001"));
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("B")));
  // The table pointer is still used after the deletion: the records are removed, but the table
  // object itself remains.
  EXPECT_EQ(a->RecordCount(), 0);
}

TEST_F(DataSeq, EmptySequencesAreDeleted) {
  // A sequence counts as empty with no records, or with exactly one whose depth and value are both
  // empty. One filled field is enough to keep it, and so is a second record, even an empty one.
  struct Case {
    const char* Name;
    QStringList Depths, Values;  // one record per entry
    bool Kept;
  } cases[] = {
      {"no records", {}, {}, false},
      {"one record with empty depth and value", {""}, {""}, false},
      {"a depth without value", {"2.0"}, {""}, true},
      {"a value without depth", {""}, {"4"}, true},
      {"two empty records", {"", ""}, {"", ""}, true},
  };
  for (const Case& c : cases) {
    TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
    TGClass_Table* table = object->DATASEQ_CreateNew(QStringLiteral("S"));
    for (int i = 0; i < c.Depths.size(); ++i) Row(table, c.Depths[i], c.Values[i]);
    object->DATASEQ_DeleteEmptySndTables();
    EXPECT_EQ(object->DATASEQ_IsRegistered(QStringLiteral("S")), c.Kept) << c.Name;
  }
  // A registered sequence whose table is not loaded is kept.
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  // Writes the register record directly, so number 5 is registered but has no data table. Nothing
  // can be said about its content then, and deleting it could lose values that were simply not
  // loaded.
  AddRow(object->TABLES_TableNeeded(10), {{2, QStringLiteral("5")}, {3, QStringLiteral("Unloaded")}});
  object->DATASEQ_DeleteEmptySndTables();
  EXPECT_TRUE(object->DATASEQ_IsRegistered(QStringLiteral("Unloaded")));
}

TEST_F(DataSeq, BlobHasOneLinePerDepth) {
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  TGClass_Table* table = object->DATASEQ_CreateNew(QStringLiteral("S"));
  Row(table, QStringLiteral("0.5"), QStringLiteral("12"));
  Row(table, QString(), QStringLiteral("7"));
  Row(table, QStringLiteral("1.0"), QString());
  // A record without depth gives no line, so the 7 is missing. A depth without value keeps its tab
  // and an empty second column. Texts are taken over as they stand: "1.0" is not shortened to 1.
  EXPECT_EQ(Obj::DATASEQ_CreateSndBlobString(table), QStringLiteral("0.5\t12\r\n1.0\t\r\n"));
  EXPECT_EQ(Obj::DATASEQ_CreateSndBlobString(nullptr), QString());
}

TEST_F(DataSeq, RecordByDepth) {
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  TGClass_Table* table = object->DATASEQ_CreateNew(QStringLiteral("S"));
  Row(table, QStringLiteral("5.0"), QString());
  Row(table, QStringLiteral("5.0"), QStringLiteral("3.1"));
  Row(table, QStringLiteral("6"), QString());
  Row(table, QStringLiteral("6.0"), QString());
  Row(table, QString(), QStringLiteral("9"));
  // Depths are compared as numbers, so "6" and "6.0" both match 6.0. Among records of the same
  // depth one with a value is preferred, here index 1 over 0; if none has a value the last one is
  // returned, index 3 over 2.
  EXPECT_EQ(Obj::DATASEQ_GetRecordByLG(table, 5.0), table->GetRecord(1)) << "the one with a value";
  EXPECT_EQ(Obj::DATASEQ_GetRecordByLG(table, 6.0), table->GetRecord(3)) << "the last without values";
  // NaN stands for no depth and finds the record whose depth is empty, index 4. A depth that does
  // not occur gives null.
  EXPECT_EQ(Obj::DATASEQ_GetRecordByLG(table, std::numeric_limits<double>::quiet_NaN()), table->GetRecord(4));
  EXPECT_EQ(Obj::DATASEQ_GetRecordByLG(table, 7.0), nullptr);
}

TEST_F(DataSeq, SimpleNamesAndNameLists) {
  // Prefixes are removed one after another, so "_DPLE:_QXS:N" loses both and leaves N. A name
  // without a prefix is returned unchanged.
  struct {
    const char* Full;
    const char* Simple;
  } names[] = {{"_DPBE:Wall", "Wall"}, {"_QXS:Gamma", "Gamma"}, {"Tip", "Tip"}, {"_DPLE:_QXS:N", "N"}};
  for (const auto& n : names)
    EXPECT_EQ(Obj::DATASEQ_MakeSimpleSNDNAME(QLatin1String(n.Full)), QLatin1String(n.Simple)) << n.Full;

  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  // The creation order fixes the descriptors: Tip is SOND0001, the three Wall sequences are 2 to 4
  // and Gamma is 5.
  for (const char* n : {"Tip", "_DPBE:Wall", "_DPLE:Wall", "_DPHE:Wall", "_QXS:Gamma"})
    object->DATASEQ_CreateNew(QLatin1String(n));
  TStringList list;
  // With simple names the three Wall sequences become one entry, which carries the descriptor of
  // the first, SOND0002.
  object->DATASEQ_AddNames(list, false, false, true, Obj::sndlt_dp);
  ASSERT_EQ(list.Count(), 1) << "each profile once";
  EXPECT_EQ(list[0], QStringLiteral("Wall [SOND0002]"));
  object->DATASEQ_AddNames(list, true, false, false, Obj::sndlt_dp);
  // Three and not four: each call clears the list before filling it. The full names are distinct,
  // so none is merged, and they stand in the order of creation; sorting would have put _DPHE
  // before _DPLE. This form separates name and descriptor by a tab, the one above by a blank.
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[2], QStringLiteral("_DPHE:Wall\t[SOND0004]"));
  object->DATASEQ_AddNames(list, false, true, false, Obj::sndlt_pcpt);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], QStringLiteral("Tip"));
  object->DATASEQ_AddNames(list, false, true, true, Obj::sndlt_qxs);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], QStringLiteral("Gamma"));
  object->DATASEQ_AddNames(list, false, true, false, Obj::sndlt_all);
  EXPECT_EQ(list.Count(), 5);

  TStringList lv;
  object->DATASEQ_AddTableNamesLV(lv);
  ASSERT_EQ(lv.Count(), 5);
  // Tip was created first but comes last here. By plain character codes T would stand before the
  // underscore, so the sort does not simply compare codes.
  EXPECT_EQ(lv[4], QStringLiteral("9\tTip [>DS:Tip]")) << "sorted by name";
}

TEST_F(DataSeq, ParameterDescriptionAndStorageOptions) {
  // The value 1 in the register options is what switches the blobs on; the object made without
  // options further down reports none.
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject(1);
  object->DATASEQ_CreateNew(QStringLiteral("Z"));
  const QString desc = QStringLiteral("SOND0001");
  EXPECT_TRUE(object->DATASEQ_HasBlobs());
  EXPECT_EQ(object->DATASEQ_SetZodezedParamDescription(desc, QStringLiteral("KelvorDepthName: Tiefe ")), QString());
  // A description that begins with the key KelvorDepthName: is split off as the header, with the
  // blanks around it trimmed, and leaves the status line empty. Text without the key, as set next,
  // works the other way round. Each call replaces the earlier description.
  EXPECT_EQ(object->DATASEQ_GetZodezedParamDescriptionHeader(desc), QStringLiteral("Tiefe"));
  EXPECT_EQ(object->DATASEQ_GetZodezedParamDescriptionStatusLine(desc), QString());
  object->DATASEQ_SetZodezedParamDescription(desc, QStringLiteral("Cone 10 cm2"));
  EXPECT_EQ(object->DATASEQ_GetZodezedParamDescriptionHeader(desc), QString());
  EXPECT_EQ(object->DATASEQ_GetZodezedParamDescriptionStatusLine(desc), QStringLiteral("Cone 10 cm2"));
  EXPECT_EQ(object->DATASEQ_GetZodezedParamDescription(QStringLiteral("SOND0007")), QString());
  EXPECT_FALSE(object->DATASEQ_IsReadOnly(desc));
  // This object has no sequences at all, so the answer comes from the register's options and not
  // from the record for the descriptor.
  EXPECT_TRUE(SequenceObject(1u << 4)->DATASEQ_IsReadOnly(desc)) << "register not editable";
  EXPECT_FALSE(SequenceObject()->DATASEQ_HasBlobs());

  object->DATASEQ_RemoveAll();
  EXPECT_FALSE(object->DATASEQ_IsRegistered(QStringLiteral("Z")));
  // Set by hand because nothing was loaded here; otherwise the flag would already be false and the
  // check after unloading would prove nothing.
  object->DataSeqDataLoaded = true;
  object->DATASEQ_UnloadData();
  EXPECT_FALSE(object->DataSeqDataLoaded);
}

TEST_F(DataSeq, AnObjectMadeFromDatabaseDefinitionsTakesTheSystemsDataSequenceTypes) {
  // The system's definitions carry the types (read with the system library); the object's
  // copy of its type, taken from the database's definitions, carries none.
  TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
  // The type name is the link: it has to equal the type of the object made below for the object to
  // find these sequence types.
  TGClass_ObjectType* type = system->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  TGClass_DataSequenceType* tip =
      type->DataSequenceTypesHolder()->DataSequenceTypesCPT()->AddType(QStringLiteral("Cone"), QStringLiteral("{G-TIP}"));
  tip->DataSequenceNameObjs()->AddName(QStringLiteral("Tip"), QStringLiteral("Tip resistance"));
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  // Makes sure the object's own type has no sequence types, so that the identifier found below can
  // only come from the system's definitions.
  ASSERT_FALSE(object->ObjectType()->DataSequenceTypesHolder()->DataSequenceTypesCPT()->Count() > 0);
  object->DATASEQ_CreateNew(QStringLiteral("Tip"));
  EXPECT_EQ(object->DATASEQ_GetTypeGUIDByDesc(QStringLiteral("SOND0001")), QStringLiteral("{G-TIP}"));
  EXPECT_EQ(object->DATASEQ_FindDataSequenceTypeDisplayName(TGClass_QuarloObject::sndlt_pcpt, QStringLiteral("Tip")),
            QStringLiteral("Tip resistance"));
  EXPECT_TRUE(object->DATASEQ_HasDataSequenceType(TGClass_QuarloObject::sndlt_pcpt, QStringLiteral("Tip")));
  // The object goes first, while the definitions it took its types from still exist. They are
  // shared by the whole program and are freed here so that later tests do not find this type.
  object.reset();
  FreeSystemObjectTypeDefinitions();
}

TEST_F(DataSeq, TypeGUIDFromTheObjectTypesDataSequenceTypes) {
  TQuarloPtr<TGClass_QuarloObject> object = SequenceObject();
  ASSERT_TRUE(object->DataSequenceUnitHook) << "the macro expansion asks the sequences for their units";
  TGClass_DataSequenceTypesHolder* holder = object->ObjectType()->DataSequenceTypesHolder();
  ASSERT_NE(holder, nullptr);
  // Here the types are added to the object's own copy of its type, and before the sequences are
  // created, because CreateNew is where the name is looked up and the type identifier stored.
  TGClass_DataSequenceType* tip = holder->DataSequenceTypesCPT()->AddType(QStringLiteral("Cone"), QStringLiteral("{G-TIP}"));
  tip->DataSequenceNameObjs()->AddName(QStringLiteral("Tip"), QStringLiteral("Tip resistance"));
  object->DATASEQ_CreateNew(QStringLiteral("Tip"));
  object->DATASEQ_CreateNew(QStringLiteral("Other"));
  EXPECT_EQ(object->DATASEQ_GetTypeGUIDByDesc(QStringLiteral("SOND0001")), QStringLiteral("{G-TIP}"));
  // "Other" belongs to no type. Its identifier stays empty and creating it still succeeds; its
  // display name falls back to the sequence name itself.
  EXPECT_EQ(object->DATASEQ_GetTypeGUIDByDesc(QStringLiteral("SOND0002")), QString());
  EXPECT_EQ(object->DATASEQ_GetTypeGUID(QStringLiteral("Tip")), QStringLiteral("{G-TIP}"));
  EXPECT_TRUE(object->DATASEQ_HasDataSequenceType(TGClass_QuarloObject::sndlt_pcpt, QStringLiteral("Tip")));
  EXPECT_EQ(object->DATASEQ_FindDataSequenceTypeDisplayName(TGClass_QuarloObject::sndlt_pcpt, QStringLiteral("Tip")),
            QStringLiteral("Tip resistance"));
  EXPECT_EQ(object->DATASEQ_FindDataSequenceTypeDisplayName(TGClass_QuarloObject::sndlt_pcpt, QStringLiteral("Other")),
            QStringLiteral("Other"));
  object->DATASEQ_RenameSndTable(QStringLiteral("SOND0002"), QStringLiteral("tip"));
  // Compared with the holder's own answer for "tip", not with a fixed text, so the test holds
  // whether or not that lookup regards case.
  EXPECT_EQ(object->DATASEQ_GetTypeGUIDByDesc(QStringLiteral("SOND0002")), holder->FindDSTypeGUIDBySNDName(QStringLiteral("tip")))
      << "the rename takes the type again";
}
