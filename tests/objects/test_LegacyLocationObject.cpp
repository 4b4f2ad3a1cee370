// The location object of earlier versions, made by hand: identity, units, its own object
// type and its tables; a table without structure is skipped; a damaged one is refused.
#include <gtest/gtest.h>

#include "base/EXT_EXC.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_LegacyLocationObject.h"
#include "objects/TG_QuarloObject.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "support/LegacyBytes.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

// Object-type definitions 1.5: the type ABDBSEP3 and its main table SEP3ALLG (kind 1,
// inventory code INV) with its two leading fields.
void PutDefinitions(TLegacyBytes& b) {
  // The stream has no field names, so the order and width of these writes are the format: a
  // changed one shifts everything read after it. Each object starts with its 16-bit type number.
  b.U16(2081).Str("Quarlo20-LTPDEF").Byte(1).Byte(5);
  b.U16(SObjectID_TColl).I32(1);
  b.U16(2076).Fixed("ABDBSEP3", 9).Str("Borehole").I32(4);
  b.U16(69).I32(1).Str("SEP3ALLG").Byte(0);
  // A collection is its type number followed by a count, then that many items. This one is empty,
  // the next holds the one structure.
  b.U16(SObjectID_TColl).I32(0);
  b.U16(SObjectID_TColl).I32(1);
  b.U16(2080).Fixed("SEP3ALLG", 9).Str("General data").I32(1).I32(1).Byte(0).Fixed("INV", 4);
  // The count must match the number of fields the loop below writes.
  b.U16(2071).I32(2);
  for (const char* field : {"LOCID", "RECID"})
    b.U16(2070).Str(field).Byte('N').Byte(10).Byte(0).Byte(1).I32(0).Str(field).Str("").Str("").Str("").Str("")
        .Str("");
}

// A legacy location P01 / 7 (imperial units), with or without its object type, and two
// tables: SEP3ALLG with one record of two values and NOSTRUC, which no structure describes.
QByteArray LegacyLocation(bool AWithObjectType) {
  TLegacyBytes b;
  b.U16(2000).Str("Quarlo20-LOCOBJ").Byte(0).Byte(1);
  b.U16(1).Byte(3).Fixed("P01", 6).U16(7);
  b.U16(2073).Fixed("ABDBSEP3", 9).Str("old name").I32(0);
  // Where the object type would stand, a type number of 0 means that there is none, and reading
  // goes on with the tables.
  if (AWithObjectType)
    PutDefinitions(b);
  else
    b.U16(0);
  b.U16(SObjectID_TColl).I32(2);
  for (const char* table : {"SEP3ALLG", "NOSTRUC"}) {
    b.U16(2003).Fixed(table, 9).Str("Table").I32(1).I32(1).Byte(0).Fixed("INV", 4);
    b.U16(SObjectID_TColl).I32(1).U16(2002);
    // Each value carries the index of its field, so gaps are possible: B1 belongs to field 0 and x
    // to field 3, with nothing stored for 1 and 2.
    b.U16(SObjectID_TColl).I32(2).U16(2001).U16(0).Str("B1").U16(2001).U16(3).Str("x");
  }
  return b.B;
}

// The tests write a legacy location byte by byte and read it back in two ways: through
// LoadQuarloClassFromStream, which converts it on the way, and through GetSObject followed by
// AssignLegacyLocationObject, which shows the legacy object in between. The string mode is state
// shared by all streams, so the tests also check what a load leaves behind.
class LegacyLocationObject : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    LoadAllStringResources();
    RegisterLegacyStreamGroups();
  }
};

TEST_F(LegacyLocationObject, ConvertsIdentityObjectTypeAndTablesWithStructure) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  // Mode 0 is set on purpose, so that the 3 found after loading must have been set by the load.
  SetStreamStringMode(0);
  TQuarloStream in(LegacyLocation(true));
  try {
    object->LoadQuarloClassFromStream(in);
  } catch (const std::exception& e) {
    FAIL() << ErrorText(e, true).toStdString();
  }
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(object->Params()->ProjectID(), QStringLiteral("P01"));
  EXPECT_EQ(object->Params()->LocationID(), 7u);
  // The identifier is put together from P01, the number 7 as 0007, the inventory code INV of the
  // main table and 000.
  EXPECT_EQ(object->Params()->INVID(), QStringLiteral("P010007INV000"));
  EXPECT_EQ(object->Params()->ObjectTypeUnits(), tqotu_imperial);
  const TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions();
  ASSERT_NE(defs, nullptr);
  EXPECT_NE(defs->FindObjectType(QStringLiteral("ABDBSEP3"), false), nullptr);
  // NOSTRUC has no core structure and is skipped.
  ASSERT_EQ(object->DataTables()->Count(), 1);
  TGClass_Table* table = object->TABLES_FindTable(QStringLiteral("SEP3ALLG"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), QStringLiteral("B1"));
  // The structure describes only two fields, yet the value at index 3 is kept and not cut off.
  EXPECT_EQ(table->GetRecord(0)->GetValue(3), QStringLiteral("x"));
  EXPECT_EQ(table->TableStructure()->FieldDefs()->Count(), 2);
}

TEST_F(LegacyLocationObject, WithoutObjectTypeTheIdentifierTakesTheDefaultCodeAndNoTableIsKept) {
  TQuarloStream in(LegacyLocation(false));
  std::unique_ptr<TSObject> legacy;
  {
    // GetSObject is called directly here, so the test must choose the string mode itself. The
    // block limits mode 0 to this one read.
    TStreamStringModeScope ansi(0);
    legacy = GetSObject(in);
  }
  const auto* l = dynamic_cast<const TSVO_LOCOBJ*>(legacy.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->LoadedINVID, QStringLiteral("P010007???000"));
  EXPECT_TRUE(l->ImperialUnits);
  EXPECT_EQ(l->GenLTP->DisplayName, QStringLiteral("old name"));
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  AssignLegacyLocationObject(*l, *object, false);
  EXPECT_EQ(object->DataTables()->Count(), 0) << "no definitions, no structure";
}

TEST_F(LegacyLocationObject, ADamagedLegacyObjectRaisesAndTheModeIsThreeAgain) {
  const QByteArray bytes = LegacyLocation(true);
  // The stream is cut at 30, 37, 44 bytes and so on, always short of its full length, so the end
  // falls into many different parts of the format. Each cut gets a fresh object, so no failed load
  // affects the next.
  for (int n = 30; n < bytes.size(); n += 7) {
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
    TQuarloStream in(bytes.left(n));
    EXPECT_THROW(object->LoadQuarloClassFromStream(in), EQuarloError) << n;
    // The mode must be restored on the error path as well, or the next stream would be read with
    // the wrong one.
    EXPECT_EQ(StreamStringMode(), 3) << n;
  }
}

}  // namespace
