// Object types and their definitions: the option bits, names and masks of an object type;
// the definitions file with its header, its round trip without run-time variables, the
// refused versions and identifiers and the legacy form; the look-ups and enumerations of
// core and data structures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>

#include "base/Quarlo.FileWriter.h"
#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "objectmodel/TG_StringResources.h"
#include "legacy/Quarlo.LegacyObjectTypes.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitionsParser.h"
#include "support/LegacyBytes.h"
#include "support/TestSupport.h"
#include "tables/TG_TableDescription.h"

namespace {

// A file that cannot be opened reads as empty. A missing definitions file therefore fails the
// header check in the round-trip test instead of ending it with an error here.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// Definitions 1.5 with two object types of one descriptor in two letter cases and one
// table structure with one field.
QByteArray LegacyDefinitions() {
  TLegacyBytes b;
  b.U16(2081).Str("Quarlo20-LTPDEF").Byte(1).Byte(5);
  // The 2 counts both object types, and each collection below starts with its own count in the
  // same way. The version 1.5 written above comes back through LegacyLTPDEFStmIdf after the load.
  b.U16(SObjectID_TColl).I32(2);
  b.U16(2076).Fixed("ABDBSEP3", 9).Str("Borehole").I32(4);
  b.U16(69).I32(1).Str("SEP3ALLG").Byte(0);
  // One variable with its descriptor, display name, type 3 and value. The second object type has a
  // plain U16(0) in this place and so brings no collection of variables.
  b.U16(SObjectID_TColl).I32(1).U16(2084).Fixed("MYVAR", 9).Str("My variable").I32(3).Str("123");
  b.U16(2076).Fixed("abdbsep3", 9).Str("Second").I32(0);
  b.U16(69).I32(0).Byte(0).U16(0);
  b.U16(SObjectID_TColl).I32(1);
  // After the name come the table type 1 and the options 1, the latter making it a main table.
  // "INV" is read back as the investigation type.
  b.U16(2080).Fixed("SEP3ALLG", 9).Str("General data").I32(1).I32(1).Byte(0).Fixed("INV", 4);
  b.U16(2071).I32(1);
  b.U16(2070).Str("NAME").Byte('C').Byte(20).Byte(0).Byte(1).I32(0x10).Str("Name").Str("DIC").Str("GRP").Str("")
      .Str("").Str("X");
  return b.B;
}

// Each test gets its own empty definitions. Streams and structures are handled by Defs itself, so
// only the tests that write to disk make a temporary folder.
class ObjectTypeDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    RegisterLegacyStreamGroups();
    Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  }
  // A table structure of the definitions with a type and options.
  TGClass_TableStructure* Table(const char* desc, quint16 type, quint32 options = 0) {
    // The structure goes into the definitions only. An object type reaches it once its descriptor
    // is among the type's core table names, which each test sets for itself.
    TGClass_TableStructure* s = Defs->AddCoreTableStructure(QLatin1String(desc));
    s->Description()->SetTab_Type(type);
    s->Description()->SetTab_Opt(options);
    return s;
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
};

TEST_F(ObjectTypeDefinitions, ObjectTypeOptionsNamesAndMasks) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
  EXPECT_FALSE(t->CanInstall());
  t->SetCanCreate(true);
  // CanCreate is the bit 1 << 2 = 4 and CanCreateMesProgramms the bit 1 << 4 = 16. Clearing the
  // first must leave the second, so the options go from 4 over 20 to 16.
  EXPECT_EQ(t->Options(), 4u);
  t->SetCanCreateMesProgramms(true);
  t->SetCanCreate(false);
  EXPECT_EQ(t->Options(), 16u);
  // CanCreate is clear at this point, so GetAllowCreateObject does not depend on it. It is option
  // 7 below that turns the answer to false.
  EXPECT_TRUE(t->GetAllowCreateObject());
  EXPECT_TRUE(t->CanUseMask(gmaskt_GeneralData));
  EXPECT_FALSE(t->CanUseMask(gmaskt_Documents));
  // Option 7 swaps the two masks: general data is barred and documents become usable. Option 5,
  // set afterwards, bars all mask types from 0 to 11, documents included.
  t->SetOption(7, true);
  EXPECT_FALSE(t->GetAllowCreateObject());
  EXPECT_FALSE(t->CanUseMask(gmaskt_GeneralData));
  EXPECT_TRUE(t->CanUseMask(gmaskt_Documents));
  t->SetOption(5, true);
  for (int m = 0; m <= 11; ++m) EXPECT_FALSE(t->CanUseMask(TQuarloMaskType(m))) << m;
  TStringList options;
  // The old entry must be gone after the call. If GetOptionList only added its texts, the count
  // would be 10 instead of 9.
  options.Add(QStringLiteral("old"));
  TGClass_ObjectType::GetOptionList(options);
  ASSERT_EQ(options.Count(), 9);
  EXPECT_EQ(options[2], QStringLiteral("Objektart wird beim 'Anlegen' angezeigt"));

  t->SetCoreTableDescriptors({"A", "B"});
  // The second name is added only if the first is in the list. X is not, so Y stays out; "a"
  // matches A below, so C is added. Then B becomes B2 in its place and A is deleted, which leaves
  // B2 and C.
  t->AddCoreTableDescriptorCondition(QStringLiteral("X"), QStringLiteral("Y"));
  EXPECT_EQ(t->CoreTableNames()->Count(), 2);
  t->AddCoreTableDescriptorCondition(QStringLiteral("a"), QStringLiteral("C"));
  t->ReplaceCoreTableDescriptor(QStringLiteral("b"), QStringLiteral("B2"));
  t->DeleteCoreTableDescriptor(QStringLiteral("A"));
  EXPECT_EQ(t->CoreTableNames()->Text(), QStringLiteral("B2\r\nC\r\n"));

  t->InputCategories()->AddCategory(QStringLiteral("F"), QStringLiteral("Field"));
  t->CurrentInputCategory = QStringLiteral("F");
  EXPECT_EQ(t->GetCurrentInputCategoryName(), QStringLiteral("Field"));
  // Category keys are compared with their letter case, and a key that is not found gives an empty
  // name.
  t->CurrentInputCategory = QStringLiteral("f");
  EXPECT_EQ(t->GetCurrentInputCategoryName(), QString());
  t->ObjectTypeVersionOptionSets()->AddSet(QStringLiteral("2.1.0"));
  EXPECT_EQ(t->GetVersionStr(), QStringLiteral("2.1.0"));
  // The type stands at 2.1.0, which is lower than 2.2. An equal version is not lower, and a text
  // that is no version gives false as well.
  EXPECT_TRUE(t->VersionIsLower(QStringLiteral("2.2")));
  EXPECT_FALSE(t->VersionIsLower(QStringLiteral("2.1.0")));
  EXPECT_FALSE(t->VersionIsLower(QStringLiteral("abc")));
}

TEST_F(ObjectTypeDefinitions, PlainDisplayNameBecomesTheAutomaticEntryAndHolderNamesAddTheDescriptor) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
  // Only the plain name is set here. Storing and loading turn it into the entry for the automatic
  // language, which is why the checks are made on the loaded copy.
  t->SetDisplayNamePlain(QStringLiteral("Borehole"));
  auto loaded = TGClass_ObjectTypeDefinitions::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(Defs->SaveQuarloClassToBytes()));
  TGClass_ObjectType* l = loaded->FindObjectType(QStringLiteral("abdbsep3"), false);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->DisplayName_LocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Borehole"));
  EXPECT_EQ(l->GetUserClassName(), QStringLiteral("Borehole")) << "outside a definitions holder";
  EXPECT_EQ(l->GetObjectTypeCode(), QStringLiteral("ABDBSEP3"));
  // With true as the second argument the look-up passes over types that cannot be created. Setting
  // CanCreate on the loaded type is enough to make the same look-up succeed.
  EXPECT_EQ(loaded->FindObjectType(QStringLiteral("ABDBSEP3"), true), nullptr) << "CanCreate is clear";
  l->SetCanCreate(true);
  EXPECT_TRUE(loaded->HasObjectType(QStringLiteral("ABDBSEP3"), true));
}

TEST_F(ObjectTypeDefinitions, GroundwaterCalculations) {
  TObjectTypeGWaterCalculations calcs;
  // Without any calculation there is no single table, and the answer is an empty string.
  EXPECT_EQ(calcs.GetGWSingleTableDesc(), QString());
  calcs.Insert(new TObjectTypeGWaterCalculation(QStringLiteral("GWTAB"), GWaterCalculation_GW));
  EXPECT_EQ(calcs.GetGWSingleTableDesc(), QStringLiteral("GWTAB"));
  EXPECT_EQ(calcs.FindCalculation(QStringLiteral("gwtab"))->CalculationType, GWaterCalculation_GW);
  // The second calculation is of another kind and still ends the single answer: the descriptor is
  // given only while there is exactly one calculation, whatever the kinds are.
  calcs.Insert(new TObjectTypeGWaterCalculation(QStringLiteral("GW2"), GWaterCalculation_OENORM));
  EXPECT_EQ(calcs.GetGWSingleTableDesc(), QString());
  EXPECT_EQ(calcs.FindCalculation(QStringLiteral("none")), nullptr);
}

TEST_F(ObjectTypeDefinitions, FileStartsWithItsHeaderRoundTripsAndHoldsNoRuntimeVariables) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("ABDBSEP3"));
  t->ObjectTypeVars()->AddVar(QStringLiteral("USERVAR"), 3, QStringLiteral("99"), QStringLiteral("User"));
  Table("SEP3ALLG", 1, 1);
  t->AddCoreTableDescriptor(QStringLiteral("SEP3ALLG"));
  // Adding the run-time variables three times must not pile them up. The copy loaded below has to
  // reach the same count, which it could not if each call here added a new set.
  for (int i = 0; i < 3; ++i) t->ObjectTypeVars()->AddRuntimeObjectTypeVars();
  const int inMemory = t->ObjectTypeVars()->VarCount();
  EXPECT_GT(inMemory, 30);

  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  Defs->SaveUpdates(folder);
  const QByteArray bytes = ReadBytes(folder + QStringLiteral("LTPDEF.SYS"));
  // 2081 is 0x0821 and stands low byte first as 21 08, followed by the name length 15 as 0F 00,
  // the name and version 2.0. The length 2 keeps the zero byte of the version.
  const QByteArray header = QByteArray::fromHex("21080F00") + QByteArray("Quarlo20-LTPDEF") + QByteArray("\x02\x00", 2);
  ASSERT_TRUE(bytes.startsWith(header));
  EXPECT_EQ(t->ObjectTypeVars()->VarCount(), inMemory) << "the run-time variables are back after storing";
  // Text is stored with two bytes a character, so the names are searched for with zeros between
  // the letters: 8 letters and 7 zeros make 15 bytes. Finding USERVAR in the same form, 7 + 6 =
  // 13, shows that the search pattern fits and the absence means something.
  EXPECT_FALSE(bytes.contains(QByteArray("C\0L\0I\0S\0T\0G\0R\0P", 15))) << "no run-time variable is stored";
  EXPECT_TRUE(bytes.contains(QByteArray("U\0S\0E\0R\0V\0A\0R", 13)));

  auto loaded = TGClass_ObjectTypeDefinitions::CreateRoot();
  loaded->LoadQuarloClassFromFile(folder + QStringLiteral("LTPDEF.SYS"), true);
  EXPECT_EQ(loaded->FindObjectType(QStringLiteral("ABDBSEP3"), false)->ObjectTypeVars()->VarCount(), inMemory)
      << "loading adds them again";
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
}

TEST_F(ObjectTypeDefinitions, NewerVersionsAndOtherIdentifiersAreRefused) {
  QByteArray newer = Defs->SaveQuarloClassToBytes();
  // The version follows the 2-byte class number, the 2-byte length and the 15 characters of the
  // name, so it starts at byte 19.
  const int versionAt = 4 + 15;
  newer[versionAt] = 2;
  newer[versionAt + 1] = 1;
  // KEEP is added after the bytes were taken, so the streams do not hold it. A load that took
  // effect even in part could lose it.
  Defs->ObjectTypes()->AddObjectType(QStringLiteral("KEEP"));
  EXPECT_EQ(ErrorOf([&] { Defs->LoadQuarloClassFromBytes(newer); }), 1627);
  QByteArray higher = newer;
  // Version 3.0 has a higher main number and a lower minor one than 2.1, so the check cannot go by
  // the minor number alone.
  higher[versionAt] = 3;
  higher[versionAt + 1] = 0;
  EXPECT_EQ(ErrorOf([&] { Defs->LoadQuarloClassFromBytes(higher); }), 1627);
  QByteArray other = newer;
  // This changes the "-" of the name at byte 12. The version is still the refused 2.1, so the
  // error 1633 instead of 1627 shows that the identifier is checked first.
  other[4 + 8] = 'X';
  EXPECT_EQ(ErrorOf([&] { Defs->LoadQuarloClassFromBytes(other); }), 1633);
  EXPECT_TRUE(Defs->HasObjectType(QStringLiteral("KEEP"), false)) << "a refused stream changes nothing";
}

TEST_F(ObjectTypeDefinitions, LegacyFileIsConvertedAndKeepsTheFirstOfOneDescriptor) {
  ASSERT_TRUE(Defs->LoadQuarloClassFromBytes(LegacyDefinitions()));
  // The legacy text form applies only while such a stream is read. The mode is shared, so it has
  // to be back at 3 before the next stream.
  EXPECT_EQ(StreamStringMode(), 3);
  EXPECT_EQ(LegacyLTPDEFStmIdf().STM_LVHi, 1);
  EXPECT_EQ(LegacyLTPDEFStmIdf().STM_LVLo, 5);
  // "abdbsep3" repeats "ABDBSEP3" in another letter case, so the two entries of the file become
  // one. The display name "Borehole" and the options 4 below belong to the first.
  ASSERT_EQ(Defs->ObjectTypes()->Count(), 1);
  TGClass_ObjectType* t = Defs->ObjectTypes()->ObjectType(0);
  EXPECT_EQ(t->Descriptor(), QStringLiteral("ABDBSEP3"));
  EXPECT_EQ(t->GetDisplayNameCLDefault(), QStringLiteral("Borehole"));
  EXPECT_EQ(t->Options(), 4u);
  EXPECT_EQ(t->CoreTableNames()->Text(), QStringLiteral("SEP3ALLG\r\n"));
  TGClass_ObjectTypeVar* v = t->ObjectTypeVars()->FindVar(QStringLiteral("MYVAR"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->VarType(), 3);
  EXPECT_EQ(v->ObjectTypeVarValue(), QStringLiteral("123"));
  EXPECT_EQ(v->GetDisplayNameCLDefault(), QStringLiteral("My variable"));
  // CLIST is not in the legacy bytes, so it can only have been added by the load.
  EXPECT_NE(t->ObjectTypeVars()->FindVar(QStringLiteral("CLIST")), nullptr) << "run-time variables after the load";

  TGClass_TableStructure* s = Defs->FindDefinitionsCoreStructure(QStringLiteral("sep3allg"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Description()->Tab_Type(), 1);
  EXPECT_TRUE(s->Description()->IsMainTab());
  EXPECT_EQ(s->Description()->Tab_InvestigationType(), QStringLiteral("INV"));
  ASSERT_EQ(s->FieldDefs()->Count(), 1);
  TGClass_FieldDef* f = s->FieldDefs()->Field(0);
  EXPECT_EQ(f->Field_Name(), QStringLiteral("NAME"));
  EXPECT_EQ(f->Field_Type(), QStringLiteral("C"));
  EXPECT_EQ(f->Field_Len(), 20);
  EXPECT_EQ(f->Field_Dic(), QStringLiteral("DIC"));
  EXPECT_EQ(f->Field_Def(), QStringLiteral("X"));
  EXPECT_EQ(f->Field_LongLocalizeStrings()->GetString(gstr_automatic), QStringLiteral("Name"));

  // A damaged legacy file: a clear error, the text mode back to the current form.
  const QByteArray cut = LegacyDefinitions().left(60);
  // The first 60 bytes keep the header whole, so the stream is recognised as legacy and fails only
  // while its contents are read.
  EXPECT_EQ(ErrorOf([&] { Defs->LoadQuarloClassFromBytes(cut); }), 1631);
  EXPECT_EQ(StreamStringMode(), 3);
}

TEST_F(ObjectTypeDefinitions, FailedSaveLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  Defs->ObjectTypes()->AddObjectType(QStringLiteral("FIRST"));
  Defs->SaveUpdates(folder);
  const QByteArray before = ReadBytes(folder + QStringLiteral("LTPDEF.SYS"));
  // The second type makes the new contents differ from the old file. Without it an overwritten
  // file could not be told from an untouched one.
  Defs->ObjectTypes()->AddObjectType(QStringLiteral("SECOND"));
  // The hook is asked at each step of the writing, where 0 lets the step go on and another value
  // makes it fail. Failing at the flush stops the save after the writing has begun, as a full disk
  // would.
  SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Flush ? ENOSPC : 0; });
  const int error = ErrorOf([&] { Defs->SaveUpdates(folder); });
  // The hook is not part of the fixture, so it is cleared right after the save and before the
  // checks, or later saves would fail too.
  SetFileWriteFault(nullptr);
  EXPECT_NE(error, 0);
  EXPECT_EQ(ReadBytes(folder + QStringLiteral("LTPDEF.SYS")), before);
  // The old file is the only one in the folder, so the failed save has cleared away whatever it
  // had begun.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("LTPDEF.SYS")});
}

TEST_F(ObjectTypeDefinitions, StructureLookUpsByTypeAndDescriptor) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  Table("WELL", 6);
  Table("SND1", 11);
  Table("LAY1", 2, 1u << 5);  // invisible
  Table("LAY2", 2, 1);        // visible main table
  Table("ABRTWXYZ", 1);
  // MISSING has no structure in the definitions. The look-ups pass over it, but it stays in the
  // list of names.
  t->SetCoreTableDescriptors({"WELL", "MISSING", "SND1", "LAY1", "LAY2", "ABRTWXYZ"});

  // "ABRT" followed by digits is no table name here but stands for the table of type 6, which is
  // WELL. In the same way "->SMPSND" below leads to the table of type 11, SND1.
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("ABRT1234"))->StructureDescriptor(),
            QStringLiteral("WELL"));
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("abrtwxyz"))->StructureDescriptor(),
            QStringLiteral("ABRTWXYZ")) << "four letters: looked for by that name";
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("abrt1234")), nullptr)
      << "the prefix is compared with its letter case";
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("->SMPSND"))->StructureDescriptor(),
            QStringLiteral("SND1"));
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("HNMT0001")), nullptr);

  // With true only a visible table is accepted, but the choice is made before that test: LAY1
  // comes first, is invisible, and the answer is null although the visible LAY2 follows.
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("T"), 2, true, -1), nullptr)
      << "the first layer table is invisible";
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("T"), 2, false, -1)->StructureDescriptor(),
            QStringLiteral("LAY2")) << "the main table replaces the first";
  EXPECT_EQ(Defs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("T"), 6), QStringLiteral("WELL"));
  EXPECT_EQ(Defs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("NONE"), 6), QString());
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("T"), QStringLiteral("snd1"))->StructureDescriptor(),
            QStringLiteral("SND1"));

  QStringList names;
  for (TGClass_TableStructure* s : Defs->ObjectTypeCoreStructures(QStringLiteral("T"), -1)) names << s->StructureDescriptor();
  EXPECT_EQ(names, QStringList({"WELL", "SND1", "LAY1", "LAY2", "ABRTWXYZ"})) << "a name without structure is skipped";

  // WELL is already in the target list. The type has five structures, and a count of 5 instead of
  // 6 shows that a name already there is not added twice.
  auto copies = TGClass_TableStructures::CreateRoot();
  copies->AddTableStructure(QStringLiteral("WELL"));
  Defs->FindObjectTypeCoreStructures(QStringLiteral("T"), copies.get(), true);
  EXPECT_EQ(copies->Count(), 5);

  // Removing by type takes LAY1 and LAY2 out of the definitions and their names out of the object
  // type. MISSING stays, since no structure gives it a type.
  Defs->RemoveObjectTypeCoreStructures(2);
  EXPECT_FALSE(Defs->HasDefinitionsCoreStructure(QStringLiteral("LAY1")));
  EXPECT_FALSE(Defs->HasDefinitionsCoreStructure(QStringLiteral("LAY2")));
  EXPECT_EQ(t->CoreTableNames()->Text(), QStringLiteral("WELL\r\nMISSING\r\nSND1\r\nABRTWXYZ\r\n"));
}

TEST_F(ObjectTypeDefinitions, ANameStandsForTheFirstStructureOfThatNameInTheOrderOfTheTypesNames) {
  // The definitions hold "lay" twice (letter cases differ): the first one serves every name of
  // it. The type's names come in another order than the structures.
  Table("GEN", 1);
  TGClass_TableStructure* first = Table("LAY", 2);
  Table("lay", 3);
  Table("SND", 11);
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  // "lay" and "Lay" both lead to the first structure, so the list holds it twice. The enumeration
  // follows the names one by one and does not drop repeats.
  t->SetCoreTableDescriptors({"SND", "lay", "GEN", "Lay"});
  t->DerivativeTablesStructures()->AddTableStructure(QStringLiteral("LAY"))->Description()->SetTab_Type(2);
  QList<TGClass_TableStructure*> expected{Defs->FindDefinitionsCoreStructure(QStringLiteral("SND")), first,
                                          Defs->FindDefinitionsCoreStructure(QStringLiteral("GEN")), first};
  EXPECT_EQ(Defs->ObjectTypeCoreStructures(QStringLiteral("T"), -1), expected);
  EXPECT_EQ(Defs->ObjectTypeCoreStructures(QStringLiteral("T"), 2), QList<TGClass_TableStructure*>({first, first}));
  EXPECT_TRUE(Defs->ObjectTypeCoreStructures(QStringLiteral("T"), 3).isEmpty()) << "the second \"lay\" is never met";
  EXPECT_EQ(Defs->ObjectTypeDataStructures(QStringLiteral("T"), 2).size(), 3) << "the derived one after the core ones";
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("T"), QStringLiteral("LAY")), first);
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("lAy")), first)
      << "a core structure goes before a derived one of its name";
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("T"), 1, false, -1)->StructureDescriptor(),
            QStringLiteral("GEN"));

  // A type of one name, and one whose only name has no structure.
  TGClass_ObjectType* single = Defs->ObjectTypes()->AddObjectType(QStringLiteral("S"));
  single->SetCoreTableDescriptors({"lAY"});
  EXPECT_EQ(Defs->ObjectTypeCoreStructures(QStringLiteral("S"), -1), QList<TGClass_TableStructure*>({first}));
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("S"), 2, false, -1), first);
  // Setting the descriptors replaces the whole list, so "lAY" is gone and no look-up can fall back
  // on it.
  single->SetCoreTableDescriptors({"NONE"});
  EXPECT_TRUE(Defs->ObjectTypeCoreStructures(QStringLiteral("S"), -1).isEmpty());
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("S"), QStringLiteral("NONE")), nullptr);
}

TEST_F(ObjectTypeDefinitions, DataStructuresEnumerateCoreOnesFirstThenDerivedOnes) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
  Table("CORE1", 11);
  Table("CORE2", 2);
  t->SetCoreTableDescriptors({"CORE1", "CORE2"});
  // The derived structure belongs to the object type and not to the definitions. It needs no entry
  // among the core table names to be found by the data look-ups.
  t->DerivativeTablesStructures()->AddTableStructure(QStringLiteral("DERIVED"))->Description()->SetTab_Type(11);
  QStringList names;
  for (TGClass_TableStructure* s : Defs->ObjectTypeDataStructures(QStringLiteral("T"), -1)) names << s->StructureDescriptor();
  EXPECT_EQ(names, QStringList({"CORE1", "CORE2", "DERIVED"}));
  names.clear();
  for (TGClass_TableStructure* s : Defs->ObjectTypeDataStructures(QStringLiteral("T"), 11)) names << s->StructureDescriptor();
  EXPECT_EQ(names, QStringList({"CORE1", "DERIVED"}));
  // The look-ups by descriptor and by type go over the same structures: the data ones reach the
  // derived structure, the core ones do not.
  ASSERT_NE(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("derived")), nullptr);
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), QStringLiteral("derived"))->StructureDescriptor(),
            QStringLiteral("DERIVED"));
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("T"), QStringLiteral("derived")), nullptr);
  // Option 1 marks it as the main table. Both CORE1 and DERIVED have type 11, so the mark decides
  // between them, but only where derived structures are searched at all.
  t->DerivativeTablesStructures()->TableStructureByDescriptor(QStringLiteral("DERIVED"))->Description()->SetTab_Opt(1);
  EXPECT_EQ(Defs->FindObjectTypeDataStructure(QStringLiteral("T"), 11, false, -1)->StructureDescriptor(),
            QStringLiteral("DERIVED")) << "a derived main table replaces the first core one";
  EXPECT_EQ(Defs->FindObjectTypeCoreStructure(QStringLiteral("T"), 11, false, -1)->StructureDescriptor(),
            QStringLiteral("CORE1"));
  // The data structures of the definitions take in the derived ones of their object types: two
  // core ones and one derived make 3.
  EXPECT_EQ(Defs->DefinitionsDataStructures().size(), 3);
  EXPECT_EQ(Defs->DefinitionsCoreStructures().size(), 2);
  EXPECT_NE(Defs->FindDefinitionsDataStructure(QStringLiteral("derived")), nullptr);
  EXPECT_EQ(Defs->FindDefinitionsCoreStructure(QStringLiteral("derived")), nullptr);
  // Derived structures are never stored.
  auto loaded = TGClass_ObjectTypeDefinitions::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(Defs->SaveQuarloClassToBytes()));
  EXPECT_EQ(loaded->DefinitionsDataStructures().size(), 2);
}

TEST_F(ObjectTypeDefinitions, GISLayerCacheOwnsItsLayersAndRefusesADuplicateName) {
  struct TLayer : IQuarloGISFileLayer {
    explicit TLayer(int* freed) : Freed(freed) {}
    ~TLayer() override { ++*Freed; }
    // The counter lies outside the layer, since a freed layer can no longer be asked.
    int* Freed;
  };
  int freed = 0;
  {
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    // The cache takes the layer over by unique_ptr. The name is its key and is compared with the
    // letter case, so "A.shp" is another layer.
    defs->AddGISLayer(QStringLiteral("a.shp"), std::make_unique<TLayer>(&freed));
    EXPECT_TRUE(defs->HasLoadedEGISFileLayer(QStringLiteral("a.shp")));
    EXPECT_FALSE(defs->HasLoadedEGISFileLayer(QStringLiteral("A.shp")));
    EXPECT_NE(defs->GetLoadedEGISFileLayer(QStringLiteral("a.shp")), nullptr);
    // The second layer is handed over before the name is refused, so the call itself has to free
    // it. The first one stays in the cache and is freed with defs at the end of the block, which
    // brings the count to 2.
    EXPECT_THROW(defs->AddGISLayer(QStringLiteral("a.shp"), std::make_unique<TLayer>(&freed)), EQuarloError);
    EXPECT_EQ(freed, 1) << "the refused layer is freed";
  }
  EXPECT_EQ(freed, 2);
}

}  // namespace

// What the macro parser reads of the definitions: an object type's data structure by table
// type and by name; no GIS point values without the map model's layers.
TEST_F(ObjectTypeDefinitions, TheParserFindsStructuresByTableTypeAndName) {
  TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("BORE"));
  TGClass_TableStructure* locreg = Table("LOCBORE", 1);
  TGClass_TableStructure* layers = Table("LAYBORE", 2);
  // OTHER is in the definitions but not among the names of BORE. The parser must therefore not
  // find it, neither by its type 3 nor by its name.
  Table("OTHER", 3);
  t->SetCoreTableDescriptors({"LOCBORE", "LAYBORE"});
  // The parser is built on the raw pointer of Defs, which has to live longer. It does, since the
  // fixture goes only after the local variables of the test.
  TParserObjectTypeDefinitions parser(Defs.get());
  IQuarloParserObjectTypes& reads = parser;
  EXPECT_EQ(reads.ParserStructureByTableType(QStringLiteral("BORE"), 1), locreg);
  EXPECT_EQ(reads.ParserStructureByTableType(QStringLiteral("BORE"), 2), layers);
  EXPECT_EQ(reads.ParserStructureByTableType(QStringLiteral("BORE"), 3), nullptr) << "not a table of the type";
  EXPECT_EQ(reads.ParserStructureByTableType(QStringLiteral("NONE"), 1), nullptr);
  EXPECT_EQ(reads.ParserStructureByName(QStringLiteral("BORE"), QStringLiteral("LAYBORE")), layers);
  EXPECT_EQ(reads.ParserStructureByName(QStringLiteral("BORE"), QStringLiteral("OTHER")), nullptr);
  // The value starts filled, so the empty text at the end shows that a failed read clears it and
  // does not leave an older result behind.
  QString value = QStringLiteral("stale");
  EXPECT_FALSE(reads.ParserGISPointValue(QStringLiteral("a.shp"), QStringLiteral("F"), 1, 2, 4326, value));
  EXPECT_TRUE(value.isEmpty());
}
