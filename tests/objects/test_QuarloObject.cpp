// The location object: identity and definitions look-up, the stream, the life cycle, the
// table look-up and content operations, category tables and versions, general data and
// inventory identifiers.
#include <gtest/gtest.h>

#include "base/StoredDates.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cmath>
#include <stdexcept>

#include "ObjectFixture.h"
#include "dictionaries/CodeStringTestSupport.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "config/TG_QuarloConfigSections.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_GenDataContent.h"
#include "objects/TG_QuarloObject.h"
#include "objectmodel/TG_StringResources.h"

using namespace objectfixture;

namespace {

// Each test gets the object classes registered before it and the default clock after it.
// GoogleTest runs TearDown even when an ASSERT has ended the test early, so a fixed clock set by
// one test cannot reach the next one and shift its creation dates.
class QuarloObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
  void TearDown() override { SetNowClock({}); }
};

// A definitions cache double: answers one set of definitions under one key, or none.
class TCacheHolder : public TG_Quarlo, public IQuarloObjectTypeDefinitionsCache {
  QUARLO_CLASS(TCacheHolder, TG_Quarlo)
 public:
  // Borrowed, not owned: the test that sets it keeps the definitions alive in its own TQuarloPtr.
  // A null Answer plays a cache that is reachable but does not hold the key, which is a different
  // failure from having no cache at all.
  TGClass_ObjectTypeDefinitions* Answer = nullptr;
  // The last key asked for. The answer does not depend on the key, so a test that cares whether
  // the object passed its own cache key has to compare this field as well.
  QString AskedGUID;
  void ClearObjectTypeDefinitionsCache() override {}
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions*, quint8,
                                                                   QString&) override {
    return nullptr;
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override {
    AskedGUID = AGUID;
    return Answer;
  }

 protected:
  TCacheHolder() = default;
};

// A project database double on an in-memory SQLite connection.
class TDatabaseDouble : public TG_Quarlo, public IQuarloObjectDatabase {
  QUARLO_CLASS(TDatabaseDouble, TG_Quarlo)
 public:
  QString OwnerName;
  QStringList LocRegFields;
  bool ReadOnlyProject = false;
  // The name of the Qt connection, not a handle. Both query methods look it up again at each call,
  // so the connection must be registered and open under this name while they run; tests that make
  // no query leave it unset.
  QString Connection;
  QString ConnectionObjectOwnerName() override { return OwnerName; }
  // An exact, case-sensitive match against the list the test supplies. The list is not checked
  // against the real columns, so a test can announce a name that is no column and see what the
  // object does with it.
  bool LocRegHasField(const QString& AFieldName) override { return LocRegFields.contains(AFieldName); }
  bool ProjectIsReadOnly(const QString&) override { return ReadOnlyProject; }
  // Text and value are handed out together: the condition has one positional placeholder and its
  // value is appended to the list. A caller that joins further conditions must append their values
  // in the order of their placeholders, or project and object number would swap places.
  QString ProjectCondition(const QString& AProjectID, QVariantList& ABindings) override {
    ABindings << AProjectID;
    return QStringLiteral("PRJ_ID = ?");
  }
  qint64 CountTableRows(const QString& ATableName, const QString& AWhere, const QVariantList& ABindings) override {
    QSqlQuery q(QSqlDatabase::database(Connection));
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // condition is not taken for a place marker. Table name and condition go in as text; the
    // values reach the statement only through addBindValue below.
    if (!q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(ATableName, AWhere)))
      throw EQuarloError::CreateStr(QStringLiteral("prepare failed"));
    for (const QVariant& v : ABindings) q.addBindValue(v);
    // A count yields one row even when nothing matches, so a missing row here is an error and not
    // a zero.
    if (!q.exec() || !q.next()) throw EQuarloError::CreateStr(QStringLiteral("count failed"));
    return q.value(0).toLongLong();
  }
  QVariant SelectSingleValue(const QString& ATableName, const QString& AFieldName, const QString& AWhere,
                             const QVariantList& ABindings) override {
    QSqlQuery q(QSqlDatabase::database(Connection));
    if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(AFieldName, ATableName, AWhere)))
      throw EQuarloError::CreateStr(QStringLiteral("prepare failed"));
    for (const QVariant& v : ABindings) q.addBindValue(v);
    if (!q.exec()) throw EQuarloError::CreateStr(QStringLiteral("select failed"));
    // No matching row is a normal answer and gives an invalid QVariant, while a failed prepare or
    // exec throws. Callers can tell the two apart with isValid().
    return q.next() ? q.value(0) : QVariant();
  }

 protected:
  TDatabaseDouble() = default;
};

// An object with a single general table of type 1. Field numbers follow the list, so LOCID is 0,
// RECID 1, LONGNAME 2, XCOORD 3 and so on. The identifier type of this table becomes the type part
// of the location's own identifier, as in P000120007LOC000 for project P00012 and object 7.
TQuarloPtr<TGClass_QuarloObject> GeneralObject(const char* AInvType = "LOC") {
  return MakeObject(QStringLiteral("BOREHOLE"),
                    {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "XCOORD", "YCOORD", "TK25", "ARNUM", "SITE"}, AInvType}});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Identity and definitions

TEST_F(QuarloObjectTest, TranslateSysVarsObjectHasFixedIdentity) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::TranslateSysVars_Create();
  EXPECT_EQ(object->ProjectID(), QStringLiteral("030164"));
  EXPECT_EQ(object->ObjectID(), 9999u);
  EXPECT_EQ(object->ObjectDescriptor(), QStringLiteral("%SYSLTPG"));
}

TEST_F(QuarloObjectTest, NewObjectTakesItsCreationDayFromTheClock) {
  // The date is a day number whose fraction is the time of day: .75 of a day is 18:00. The
  // expected text has only year, month and day, so the time must not carry the date over to the
  // 22nd.
  SetNowClock([] { return TDateTime(45678.75); });  // 2025-01-21 18:00
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = MakeDefinitions(QStringLiteral("B"), {});
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  // Set to a value other than 0 beforehand, so that the 0 checked below can only come from the
  // initialisation, which has to clear options left from an earlier use.
  object->LocRegOptions = 5;
  object->RUNTIME_InitialisationNewInProject(QStringLiteral("{G}"), QStringLiteral("P00012"), 7, defs.get(),
                                             QStringLiteral("B"));
  EXPECT_EQ(object->CreateDate, QStringLiteral("20250121"));
  EXPECT_EQ(object->LocRegOptions, 0);
  EXPECT_EQ(object->Params()->ProjectGUID(), QStringLiteral("{G}"));
}

TEST_F(QuarloObjectTest, ReadOnlyFlagIsBitZeroOfTheRegistryOptions) {
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Empty_Create();
  // The values 2 and 3 separate the lowest bit from the rest: 2 has a higher bit set and is still
  // writable, 3 has both bits and is read-only. A test for non-zero options would wrongly pass 2
  // as read-only.
  for (auto [options, readOnly] : {std::pair{1, true}, {2, false}, {3, true}, {0, false}}) {
    object->LocRegOptions = options;
    EXPECT_EQ(object->ObjectReadOnly(), readOnly) << options;
  }
}

TEST_F(QuarloObjectTest, LinkTypeAndTypeNames) {
  // The link type follows the numeric table types, not the descriptors. Type 12 gives a location
  // link even though a table of type 14 is listed before it; type 14 alone gives ltPrbLinked, and
  // neither of them gives ltNotLinked.
  EXPECT_EQ(MakeObject(QStringLiteral("T"), {{"LNK", 14, {"A"}}, {"LOC", 12, {"A"}}})->ObjectLinkType(), ltLocLinked);
  EXPECT_EQ(MakeObject(QStringLiteral("T"), {{"PRB", 14, {"A"}}})->ObjectLinkType(), ltPrbLinked);
  EXPECT_EQ(MakeObject(QStringLiteral("T"), {{"GEN", 1, {"A"}}})->ObjectLinkType(), ltNotLinked);
  // No object type at all.
  TQuarloPtr<TGClass_QuarloObject> empty = TGClass_QuarloObject::Empty_Create();
  // Without an object type the name getters answer with empty text instead of throwing, so callers
  // may ask an object that has not been initialised yet.
  EXPECT_TRUE(empty->ObjectDescriptor().isEmpty());
  EXPECT_TRUE(empty->ObjectTypeNameIPLocalized().isEmpty());
  EXPECT_TRUE(empty->ObjectTypeNameUILocalized().isEmpty());
  EXPECT_FALSE(empty->IsSEP3());
  EXPECT_TRUE(MakeObject(QStringLiteral("abdbsep3"), {})->IsSEP3());
}

TEST_F(QuarloObjectTest, DefinitionsComeFromTheCacheWithTwoDistinctMarkers) {
  TQuarloPtr<TGClass_QuarloObject> object = GeneralObject();
  TQuarloPtr<TGClass_ObjectTypeDefinitions> shared = MakeDefinitions(QStringLiteral("SHARED"), {});
  // The object's own definitions would answer first. They have to go, and a key has to be set,
  // before a look-up turns to a cache at all.
  object->ClearObjectTypeDefinitionsInstance();
  object->Params()->SetObjectTypeDefinitionsCacheGUID(QStringLiteral("{KEY}"));
  // Both failures are a std::logic_error and differ only in their text, so the message is
  // compared; checking the exception type alone would accept the wrong one. FAIL covers the case
  // that nothing is thrown.
  try {
    object->QuarloObjectDefinitions();
    FAIL() << "no cache reachable";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), IERR_NoDefinitionsCache);
  }
  TQuarloPtr<TCacheHolder> holder = TCacheHolder::CreateRoot();
  object->SetObjectTypeDefinitionsCacheHolder(holder.get());
  try {
    object->QuarloObjectDefinitions();
    FAIL() << "cache answers nothing";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), IERR_DefinitionsNotCached);
  }
  EXPECT_STRNE(IERR_NoDefinitionsCache, IERR_DefinitionsNotCached);
  // The same object succeeds after two failed look-ups, so a failure must not be remembered. The
  // result is the cache's own pointer and not a copy, which is why the definitions have to outlive
  // their use by the object.
  holder->Answer = shared.get();
  EXPECT_EQ(object->QuarloObjectDefinitions(), shared.get());
  EXPECT_EQ(holder->AskedGUID, QStringLiteral("{KEY}"));
  EXPECT_EQ(object->ObjectDescriptor(), QStringLiteral("SHARED"));
}

TEST_F(QuarloObjectTest, CacheIsFoundUpTheOwnerChainAndSharesStructures) {
  TQuarloPtr<TCacheHolder> holder = TCacheHolder::CreateRoot();
  TQuarloPtr<TGClass_ObjectTypeDefinitions> shared =
      MakeDefinitions(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"}});
  holder->Answer = shared.get();
  // The cache is given only as the owner and no holder is set, so the look-up can reach it in no
  // other way than up the owner chain.
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Graphic_Create(holder.get());
  // A missing key gives a null result here and no exception. Callers of FindCachedDataStructure
  // must be ready for null, even when a cache that could answer is in reach.
  EXPECT_EQ(object->FindCachedDataStructure(QStringLiteral("GEN1")), nullptr) << "no cache key yet";
  object->ClearObjectTypeDefinitionsInstance();
  object->Params()->SetObjectTypeDefinitionsCacheGUID(QStringLiteral("{K}"));
  TGClass_TableStructure* structure = object->FindCachedDataStructure(QStringLiteral("GEN1"));
  ASSERT_NE(structure, nullptr);
  // A table of a shared structure keeps only its descriptor and asks the object.
  TGClass_Table* table = object->TABLES_CreateObjectTable(QStringLiteral("GEN1"));
  ASSERT_NE(table, nullptr);
  // The table holds no structure of its own and gets it through the object at each request.
  // Deleting the shared definitions while such tables are in use would leave them without a valid
  // structure.
  EXPECT_EQ(table->TableStructureInstance(), nullptr);
  EXPECT_EQ(table->GetTableStructure(), structure);
  // Writing and reading a value needs the field numbers, so this round trip shows that a table
  // without its own structure still works as a normal one.
  object->GENDATA_SetLongName(QStringLiteral("Well 1"));
  EXPECT_EQ(object->GENDATA_GetLongName(), QStringLiteral("Well 1"));
}

TEST_F(QuarloObjectTest, TheCacheHolderIsAskedBeforeTheOwnersAndEachAnswersForItself) {
  TQuarloPtr<TCacheHolder> owner = TCacheHolder::CreateRoot(), first = TCacheHolder::CreateRoot(),
                           second = TCacheHolder::CreateRoot();
  // The three sets differ in their descriptor, so ObjectDescriptor() tells which cache has
  // answered: O for the owner, F and S for the two holders.
  TQuarloPtr<TGClass_ObjectTypeDefinitions> ofOwner = MakeDefinitions(QStringLiteral("O"), {}),
                                            ofFirst = MakeDefinitions(QStringLiteral("F"), {}),
                                            ofSecond = MakeDefinitions(QStringLiteral("S"), {});
  owner->Answer = ofOwner.get();
  first->Answer = ofFirst.get();
  second->Answer = ofSecond.get();
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Graphic_Create(owner.get());
  TQuarloPtr<TGClass_QuarloObject> other = TGClass_QuarloObject::Graphic_Create(owner.get());
  for (TGClass_QuarloObject* o : {object.get(), other.get()}) {
    o->ClearObjectTypeDefinitionsInstance();
    o->Params()->SetObjectTypeDefinitionsCacheGUID(QStringLiteral("{K}"));
  }
  // In turn, as a load of each of two databases asks.
  for (int round = 0; round < 2; ++round) {
    object->SetObjectTypeDefinitionsCacheHolder(first.get());
    other->SetObjectTypeDefinitionsCacheHolder(second.get());
    EXPECT_EQ(object->ObjectDescriptor(), QStringLiteral("F")) << round;
    EXPECT_EQ(other->ObjectDescriptor(), QStringLiteral("S")) << round;
    object->SetObjectTypeDefinitionsCacheHolder(second.get());
    EXPECT_EQ(object->ObjectDescriptor(), QStringLiteral("S")) << round;
    object->SetObjectTypeDefinitionsCacheHolder(nullptr);
    EXPECT_EQ(object->ObjectDescriptor(), QStringLiteral("O")) << "the owner, without a holder";
    // A holder that is no cache: its owners are asked.
    TQuarloPtr<TGClass_QuarloObject> plain = TGClass_QuarloObject::Graphic_Create(first.get());
    object->SetObjectTypeDefinitionsCacheHolder(plain.get());
    EXPECT_EQ(object->ObjectDescriptor(), QStringLiteral("F")) << round;
    // The plain object is destroyed at the end of each round, so it is taken off the object before
    // that; otherwise the next look-up could start from a pointer to a deleted holder.
    object->SetObjectTypeDefinitionsCacheHolder(nullptr);
  }
  // Cutting the link to the owner while no holder is set removes both ways to a cache. The
  // descriptors found earlier must not hide this: the look-up has to throw.
  object->ParentQuarlo = nullptr;
  EXPECT_THROW(object->QuarloObjectDefinitions(), std::logic_error) << "no cache reachable";
}

TEST_F(QuarloObjectTest, ASharedStructureIsTakenFromTheObjectsOwnDefinitionsBeforeTheCaches) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(QStringLiteral("OWN"), {{"GEN1", 1, {"LOCID", "RECID"}}});
  TQuarloPtr<TGClass_ObjectTypeDefinitions> shared =
      MakeDefinitions(QStringLiteral("OWN"), {{"GEN1", 1, {"LOCID", "RECID"}}});
  TQuarloPtr<TCacheHolder> holder = TCacheHolder::CreateRoot();
  holder->Answer = shared.get();
  object->SetObjectTypeDefinitionsCacheHolder(holder.get());
  // The object has its own definitions and a holder that could answer, yet without a cache key the
  // result is null: the key decides whether the structure counts as shared.
  EXPECT_EQ(object->FindCachedDataStructure(QStringLiteral("GEN1")), nullptr) << "no cache key";
  object->Params()->SetObjectTypeDefinitionsCacheGUID(QStringLiteral("{K}"));
  object->QuarloObjectDefinitions();  // its own copy of the type it read in common
  TGClass_TableStructure* own =
      object->QuarloObjectDefinitionsInstance()->FindObjectTypeDataStructure(QStringLiteral("OWN"), QStringLiteral("GEN1"));
  TGClass_TableStructure* cached = shared->FindObjectTypeDataStructure(QStringLiteral("OWN"), QStringLiteral("GEN1"));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(cached, nullptr);
  // The two sets have equal content, so only the addresses can show which one was used. If they
  // were the same object, the comparisons below would prove nothing.
  ASSERT_NE(own, cached);
  EXPECT_EQ(object->FindCachedDataStructure(QStringLiteral("GEN1")), own);
  EXPECT_EQ(object->FindCachedDataStructure(QStringLiteral("GEN1:VIEW")), own) << "the part before the colon";
  // A descriptor the type does not have gives null, which is an ordinary answer. It differs from a
  // cache that answers nothing for the key, which throws further down.
  EXPECT_EQ(object->FindCachedDataStructure(QStringLiteral("GEN2")), nullptr);
  // With its own copy gone, the same call now returns the cache's structure. A pointer fetched
  // before this step must not be used after it, since the definitions it belonged to have been
  // dropped.
  object->ClearObjectTypeDefinitionsInstance();
  EXPECT_EQ(object->FindCachedDataStructure(QStringLiteral("GEN1")), cached);
  EXPECT_EQ(holder->AskedGUID, QStringLiteral("{K}"));
  holder->Answer = nullptr;
  try {
    object->FindCachedDataStructure(QStringLiteral("GEN1"));
    FAIL() << "the cache answers nothing";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), IERR_DefinitionsNotCached);
  }
  // With no cache reachable this look-up answers null, whereas QuarloObjectDefinitions() throws
  // for the same state. Only a cache that was asked and did not know the key is an error for both.
  object->SetObjectTypeDefinitionsCacheHolder(nullptr);
  EXPECT_EQ(object->FindCachedDataStructure(QStringLiteral("GEN1")), nullptr) << "no cache reachable";
}

TEST_F(QuarloObjectTest, OwnerNameFromTheConnectionOrTheAccount) {
  TQuarloPtr<TGClass_QuarloObject> alone = TGClass_QuarloObject::Empty_Create();
  EXPECT_TRUE(alone->GetObjectOwnerName().isEmpty());
  TQuarloPtr<TDatabaseDouble> database = TDatabaseDouble::CreateRoot();
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(database.get());
  database->OwnerName = QStringLiteral("dbo");
  EXPECT_EQ(object->GetObjectOwnerName(), QStringLiteral("dbo"));
  database->OwnerName.clear();
  // The account name stands in when the connection names no owner, and it is turned to upper case.
  // The name from the connection is passed on unchanged, as the lower-case dbo above shows.
  EXPECT_EQ(object->GetObjectOwnerName(), CurrentAccountName().toUpper());
}

// ---------------------------------------------------------------------------------------
// Stream

TEST_F(QuarloObjectTest, StreamRoundTripsByteForByte) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("BOREHOLE"), {{"NOTES", 99, {"LOCID", "RECID", "TEXT"}}});
  AddRow(object->TABLES_TableNeeded(99), {{2, QStringLiteral("B 1")}});
  TQuarloStream first;
  object->SaveQuarloClassToStream(first);
  const QByteArray bytes = first.Bytes();
  // The identifier is searched for because other data may come before it. It is 15 characters
  // long, so the two version bytes sit at offsets 15 and 16 from its start.
  const qsizetype ident = bytes.indexOf("Quarlo20-LOCOBJ");
  ASSERT_GE(ident, 0);
  EXPECT_EQ(uchar(bytes[ident + 15]), 1);  // high version
  EXPECT_EQ(uchar(bytes[ident + 16]), 1);  // low version
  TQuarloPtr<TGClass_QuarloObject> loaded = TGClass_QuarloObject::Empty_Create();
  TQuarloStream in(bytes);
  loaded->LoadQuarloClassFromStream(in);
  TQuarloStream second;
  loaded->SaveQuarloClassToStream(second);
  {
    const QByteArray& b2 = second.Bytes();
    // Walks to the first byte that differs, so that a failure can report where the two streams
    // part. The message shows up to 80 bytes in hex of each, starting at most 30 before that
    // place; max keeps the start from going below 0.
    qsizetype at = 0;
    while (at < b2.size() && at < bytes.size() && b2[at] == bytes[at]) ++at;
    EXPECT_EQ(at, bytes.size()) << "sizes " << bytes.size() << " " << b2.size() << " first: "
                                << bytes.mid(std::max<qsizetype>(0, at - 30), 80).toHex().toStdString() << " second: "
                                << b2.mid(std::max<qsizetype>(0, at - 30), 80).toHex().toStdString();
  }
  EXPECT_EQ(loaded->ObjectDescriptor(), QStringLiteral("BOREHOLE"));
  ASSERT_NE(loaded->TABLES_FindTable(QStringLiteral("NOTES")), nullptr);
  EXPECT_EQ(loaded->TABLES_FindTable(QStringLiteral("NOTES"))->GetRecord(0)->GetValue(2), QStringLiteral("B 1"));
  qint16 old = 0;
  loaded->GetStmIdf(old);
  EXPECT_EQ(old, 2000);
}

TEST_F(QuarloObjectTest, LegacyStreamIsRefusedAndTheReaderModeIsBackAtThree) {
  TQuarloPtr<TGClass_QuarloObject> object = GeneralObject();
  TQuarloStream out;
  object->SaveQuarloClassToStream(out);
  QByteArray bytes = out.Bytes();
  const qsizetype ident = bytes.indexOf("Quarlo20-LOCOBJ");
  // Offset 15 is the high version byte, which a current stream writes as 1. Setting it to 0 turns
  // an otherwise valid stream into the older format, so the refusal can only be due to the
  // version.
  bytes[ident + 15] = 0;
  TQuarloPtr<TGClass_QuarloObject> target = TGClass_QuarloObject::Empty_Create();
  TQuarloStream in(bytes);
  EXPECT_THROW(target->LoadQuarloClassFromStream(in), EQuarloError);
  // The mode is read through a free function and does not belong to the stream or to the object. A
  // load that throws must therefore put it back, or the next load would begin in the mode of the
  // failed one.
  EXPECT_EQ(StreamStringMode(), 3);
}

// ---------------------------------------------------------------------------------------
// Table look-up

TEST_F(QuarloObjectTest, TableLookupCases) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"DSREG", 10, {"LOCID", "RECID", "SNDID"}},
                                       {"DSDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH:N"}},
                                       {"S3SCHDAT", 2, {"LOCID", "RECID", "DEPTH:N"}},
                                       {"WELLSP", 15, {"LOCID", "RECID", "SPBEG:N", "SPEND:N"}},
                                       {"OTHER", 16, {"LOCID", "RECID", "GWTIEFEA:N"}}});
  TGClass_Table* reg = object->TABLES_TableNeeded(10);
  AddRow(reg, {{2, QStringLiteral("1")}});
  AddRow(reg, {{2, QStringLiteral("2")}});
  // The two register rows carry the numbers 1 and 2, and each becomes a version table whose name
  // is the prefix and the number in four digits. SOND0002 therefore belongs to the second row.
  object->TTABS_CreateTempTableSet(CatT_DataSequence);
  // Asked in lower case on purpose: the look-up ignores case, but the table keeps its own
  // spelling, as the next check shows. A suffix that is not a number finds nothing and must not
  // fall back to some version.
  TGClass_Table* v2 = object->TABLES_FindTable(QStringLiteral("sond0002"));
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(v2->DataDescriptor(), QStringLiteral("SOND0002"));
  EXPECT_EQ(object->TABLES_FindTable(QStringLiteral("SONDxxxx")), nullptr);
  // The part after the colon only names a view, so the structure is found by what stands before
  // it.
  EXPECT_EQ(object->TABLES_FindDataStructure(QStringLiteral("S3SCHDAT:INTV"))->StructureDescriptor(),
            QStringLiteral("S3SCHDAT"));
  // A loaded table whose descriptor names no structure of the type is not found.
  object->DataTables()->AddTable(QStringLiteral("STRANGER"));
  EXPECT_EQ(object->TABLES_FindTable(QStringLiteral("STRANGER")), nullptr);
  object->TABLES_TableNeeded(15);
  EXPECT_EQ(object->TABLES_FindWellTableByType(32), nullptr);
  // The type has a structure, but its table has not been made. The answer -1 keeps this apart from
  // a table that exists and holds 0 records.
  EXPECT_EQ(object->TABLES_GetRecordCount(16), -1);
}

TEST_F(QuarloObjectTest, PreparingAgainRebuildsTheCategoryTablesFromTheTablesHeld) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"DSREG", 10, {"LOCID", "RECID", "SNDID"}},
                                       {"DSDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH:N"}}});
  EXPECT_TRUE(object->CATTABS_CategorieTables(CatT_DataSequence).isEmpty()) << "prepared before any table";
  AddRow(object->TABLES_TableNeeded(10), {{2, QStringLiteral("3")}});
  // The value row carries the same number 3 as the register row. Preparing splits the value table
  // by this number, so the row turns up in version 3.
  AddRow(object->TABLES_TableNeeded(11), {{2, QStringLiteral("3")}, {3, QStringLiteral("1.5")}});
  object->RUNTIME_Prepare();
  ASSERT_EQ(object->CATTABS_CategorieTables(CatT_DataSequence).size(), 1);
  TGClass_Table* version = object->TTABS_FindTempTable(CatT_DataSequence, 3);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->RecordCount(), 1);
  // Without the object's tables the category table that is left is emptied.
  object->TABLES_DeleteTable(QStringLiteral("DSREG"));
  object->TABLES_DeleteTable(QStringLiteral("DSDAT"));
  ASSERT_EQ(object->DataTables()->Count(), 0);
  object->RUNTIME_PrepareTempTables();
  ASSERT_EQ(object->CATTABS_CategorieTables(CatT_DataSequence).size(), 1);
  // The version table is emptied in place and not deleted, so the pointer taken before is still
  // good here. Code that holds on to a category table over a new preparation depends on this.
  EXPECT_EQ(version->RecordCount(), 0);
}

TEST_F(QuarloObjectTest, PreparingAgainEmptiesTheCategoryTablesOfAMasterTypeWithoutStructure) {
  // Data-sequence values but no register structure: no version is wanted, whatever is held.
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN", 1, {"LOCID", "RECID", "NAME"}},
                                       {"DSDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH:N"}}});
  // One ordinary table is held, so the emptying below cannot come from the object having no tables
  // at all, which the test before this one covers.
  AddRow(object->TABLES_TableNeeded(1), {{2, QStringLiteral("x")}});
  // Added by hand, because preparing would not make a version for a type that has no register
  // structure. It stands for a table left over from an earlier state.
  TGClass_Table* version = object->TTABS_AddTempTable(CatT_DataSequence, 3, QString());
  ASSERT_NE(version, nullptr);
  AddRow(version, {{2, QStringLiteral("3")}, {3, QStringLiteral("1.5")}});
  object->RUNTIME_PrepareTempTables();
  ASSERT_EQ(object->CATTABS_CategorieTables(CatT_DataSequence).size(), 1);
  EXPECT_EQ(version->RecordCount(), 0);
  // Still only the general table: preparing has not made a data-sequence value table on the way,
  // although the type has a structure for it.
  EXPECT_EQ(object->DataTables()->Count(), 1);
  EXPECT_TRUE(object->CATTABS_CategorieTables(CatT_Piezometer).isEmpty()) << "no installation structure";
}

TEST_F(QuarloObjectTest, MacroTableSelections) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"SAMPLES", 9, {"LOCID", "RECID", "INVID", "INVZEND:N"}}});
  struct Case {
    const char* macro;
    int record;
    const char* delimiter;
  };
  // The text in brackets selects the record. A star gives -3 and what follows it is the delimiter;
  // a number counts from 1, so 3 becomes index 2; text that is no number gives -1 and no brackets
  // give -2. Without a delimiter of its own a macro gets a line break.
  for (const Case& c : {Case{"PRBREG(*; )", -3, "; "}, Case{"PRBREG(abc)", -1, "\r\n"}, Case{"PRBREG", -2, "\r\n"},
                        Case{"PRBREG(3)", 2, "\r\n"}}) {
    QString name, delimiter;
    // Starts at 0, which none of the cases expects, so a call that leaves the output untouched is
    // noticed.
    int record = 0;
    TGClass_TableStructure* s =
        object->TABLES_FindMacroTable(QLatin1String(c.macro), QString(), name, record, delimiter);
    EXPECT_EQ(record, c.record) << c.macro;
    EXPECT_EQ(delimiter, QLatin1String(c.delimiter)) << c.macro;
    EXPECT_EQ(name, QStringLiteral("SAMPLES")) << c.macro;
    EXPECT_NE(s, nullptr);
  }
}

TEST_F(QuarloObjectTest, MaximumDepthAndEmptyTables) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"FILTER", 8, {"LOCID", "RECID", "INVZBEG:N", "INVZEND:N"}},
                                       {"EMPTY", 16, {"LOCID", "RECID", "GWTIEFEA:N"}}});
  TGClass_Table* filters = object->TABLES_TableNeeded(8);
  // The largest depth stands in the middle, so neither the first nor the last record can pass for
  // the maximum. Only field 3, the end depth, is filled.
  for (const char* depth : {"2", "7", "5"}) AddRow(filters, {{3, QLatin1String(depth)}});
  EXPECT_EQ(object->TABLES_GetMaxTableDepth(8), 7.0);
  object->TABLES_TableNeeded(16);
  TGClass_Table* ground = object->DataTables()->AddTable(QStringLiteral("EMPTYGD"));
  // A table may have no records and still carry class data, and then it must survive the removal
  // of empty tables. release() gives the class data away, so from here on the table owns it.
  ground->SetTableClassData(TGClass_Tables::CreateRoot().release());  // real class data
  object->TABLES_RemoveEmptyTables();
  // Looked up in the table list directly. TABLES_FindTable finds only descriptors the type has a
  // structure for, and EMPTYGD has none, so it would report that table as missing in either case.
  EXPECT_EQ(object->DataTables()->FindTableByDescriptor(QStringLiteral("EMPTY")), nullptr);
  EXPECT_NE(object->DataTables()->FindTableByDescriptor(QStringLiteral("EMPTYGD")), nullptr);
  EXPECT_NE(object->DataTables()->FindTableByDescriptor(QStringLiteral("FILTER")), nullptr);
}

// ---------------------------------------------------------------------------------------
// Table content

TEST_F(QuarloObjectTest, NewInvIDsCountOnFromTheHighestCounter) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"SAMPLES", 9, {"LOCID", "RECID", "INVID"}, "PRB"}, {"SHORT", 8, {"LOCID", "RECID", "INVID"}, "LB"}});
  TGClass_Table* samples = object->TABLES_TableNeeded(9);
  // An identifier is made of the project, the object number in four digits, a type of three
  // characters and a counter of three digits. ABC is no counter and is passed over; the highest is
  // 7, so the new one gets 008, and the gap from 2 to 6 stays open.
  for (const char* invid : {"P000120007PRB001", "P000120007PRB007", "P000120007PRBABC"})
    AddRow(samples, {{2, QLatin1String(invid)}});
  EXPECT_EQ(object->TABLES_GetNewInvID(samples), QStringLiteral("P000120007PRB008"));
  TGClass_Table* filters = object->TABLES_TableNeeded(8);
  // The identifier type LB has two characters instead of three, so question marks take its place
  // and keep the identifier at 16 characters. With no records yet the counter starts at 001.
  EXPECT_EQ(object->TABLES_GetNewInvID(filters), QStringLiteral("P000120007???001"));
  // A record INVID of 15 characters: false, but returned.
  AddRow(filters, {{2, QStringLiteral("P000120007LB001")}}, 44);
  QString found;
  // The return value says whether the identifier is complete, not whether a text was found. A
  // caller that ignores it would work with the short one.
  EXPECT_FALSE(object->TABLES_GetInvIdByRecId(8, 44, found));
  EXPECT_EQ(found, QStringLiteral("P000120007LB001"));
  // Type 1 stands for the object itself, so the answer is its own identifier. No record is needed
  // for it: this object type does not even have a table of type 1.
  EXPECT_TRUE(object->TABLES_GetInvIdByRecId(1, 0, found));
  EXPECT_EQ(found, object->INVID_GetLocationINVID());
}

TEST_F(QuarloObjectTest, InvIDsThatWouldNotFitAreRefused) {
  TQuarloPtr<TGClass_QuarloObject> big =
      MakeObject(QStringLiteral("B"), {{"SAMPLES", 9, {"LOCID", "RECID", "INVID"}, "PRB"}}, QStringLiteral("P00012"), 7);
  TGClass_Table* samples = big->TABLES_TableNeeded(9);
  // The next counter would be 999 + 1 = 1000, which has four digits where the identifier has room
  // for three.
  AddRow(samples, {{2, QStringLiteral("P000120007PRB999")}});
  EXPECT_THROW(big->TABLES_GetNewInvID(samples), EQuarloError) << "counter 1000";
  // The records go first, so that the counter fits again and the next refusal can come only from
  // the object number.
  samples->ClearRecords();
  big->Params()->SetLocationID(10000);
  EXPECT_THROW(big->TABLES_GetNewInvID(samples), EQuarloError) << "object number 10000";
  // The refusal is a message of the tables, in the user's language.
  LoadAllStringResources();
  try {
    TGClass_QuarloObject::INVID_ChangeObject(QStringLiteral("P000120007FIL002"), QStringLiteral("P00099"), 10000);
    ADD_FAILURE() << "changed";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 30980);
    EXPECT_FALSE(ResStr(30980).isEmpty());
    EXPECT_EQ(e.Message(), ResStrFmt(30980, {QStringLiteral("10000")}));
  }
  // Setting the number 10000 is accepted and reading it back gives five digits, so this identifier
  // is 17 characters long. Only operations that make or change identifiers refuse such a number.
  EXPECT_EQ(big->INVID_GetLocationINVID(), QStringLiteral("P0001210000???000")) << "a stored number is read as it is";
  // A number of -1 means that the object keeps the one it has. The limit applies to this number
  // too, so moving just the project fails while the object still has 10000.
  EXPECT_THROW(big->INVID_ChangeINVID(QStringLiteral("P00099"), -1), EQuarloError) << "keeping 10000";
  EXPECT_EQ(big->ProjectID(), QStringLiteral("P00012"));
  big->Params()->SetLocationID(7);
  // The number is checked before anything is written. If the project were changed first, the
  // exception would leave the object with a new project and its old number.
  EXPECT_THROW(big->INVID_ChangeINVID(QStringLiteral("P00099"), 12345), EQuarloError);
  EXPECT_EQ(big->ProjectID(), QStringLiteral("P00012")) << "nothing changed";
  EXPECT_EQ(big->ObjectID(), 7u);
}

TEST_F(QuarloObjectTest, ReplaceCodesWithoutDictionaryChangesTheFirstOccurrence) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(QStringLiteral("B"), {{"T", 16, {"LOCID", "RECID", "TEXT"}}});
  TGClass_TableStructure* s = object->TABLES_FindDataStructure(QStringLiteral("T"));
  QString result;
  // The searched text occurs twice, and only the first x becomes y. A caller who wants every
  // occurrence changed has to repeat the call.
  EXPECT_TRUE(object->TABLES_ReplaceCodes(s, 2, QStringLiteral("x,a,x"), QStringLiteral("x"), QStringLiteral("y"), result));
  EXPECT_EQ(result, QStringLiteral("y,a,x"));
  EXPECT_FALSE(object->TABLES_ReplaceCodes(s, 2, QStringLiteral("abc"), QStringLiteral("q"), QStringLiteral("y"), result));
  // Empty content cannot contain anything, so the call answers false and the result is empty as
  // well.
  EXPECT_FALSE(object->TABLES_ReplaceCodes(s, 2, QString(), QStringLiteral("q"), QStringLiteral("y"), result));
  EXPECT_TRUE(result.isEmpty());
}

TEST_F(QuarloObjectTest, ReplaceCodesInADictionaryField) {
  TInMemoryDictionaries dictionaries;
  dictionaries.Add(QStringLiteral("CODES"), QStringLiteral(",;"),
                   {{"A", "a", "A"}, {"B", "b", "B"}, {"C", "c", "C"}, {"D", "d", "D"}});
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(QStringLiteral("B"), {{"T", 16, {"LOCID", "RECID", "CODE"}}});
  TGClass_TableStructure* s = object->TABLES_FindDataStructure(QStringLiteral("T"));
  // The dictionary on the field is what switches from a plain text search to a comparison code by
  // code. Codes are split at the separators given above, the comma and the semicolon.
  s->FieldDefs()->Field(2)->SetField_Dic(QStringLiteral("CODES"));
  struct Case {
    const char* content;
    const char* search;
    const char* replace;
    bool found;
    const char* result;
  };
  // An empty replacement removes the code together with the separator after it: A,B;C loses B and
  // the semicolon and keeps the comma. A real replacement leaves both separators. Quoted text
  // counts as one unit and is replaced with its quotes, and a code that is not found leaves the
  // content as it was.
  for (const Case& c : {Case{"A,B;C", "B", "", true, "A,C"}, Case{"A,B;C", "B", "D", true, "A,D;C"},
                        Case{"A,B", "C", "D", false, "A,B"}, Case{"A,'x y',C", "'x y'", "D", true, "A,D,C"},
                        Case{"A,'x y',C", "'z'", "D", false, "A,'x y',C"}}) {
    QString result;
    EXPECT_EQ(object->TABLES_ReplaceCodes(s, 2, QString::fromLatin1(c.content), QString::fromLatin1(c.search),
                                          QString::fromLatin1(c.replace), result),
              c.found)
        << c.content << " " << c.search;
    EXPECT_EQ(result, QString::fromLatin1(c.result)) << c.content << " " << c.search;
  }
}

TEST_F(QuarloObjectTest, ReplaceCodesInAFieldOfARegisteredDictionaryNotLoadedReplacesNoPartOfACode) {
  // The registration root is shared by the whole process, so it is made only when no earlier test
  // has done so; making it again would replace the registrations others rely on.
  if (!DictionaryRegistrationRoot()) CreateDictionaryRegistrationRoot();
  DictionaryRegistrationRoot()->AddRegistrationItem(QStringLiteral("SOIL"), QStringLiteral("Soil"), QStringLiteral(","),
                                                    0, 0);
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(QStringLiteral("B"), {{"T", 16, {"LOCID", "RECID", "CODE"}}});
  TGClass_TableStructure* s = object->TABLES_FindDataStructure(QStringLiteral("T"));
  s->FieldDefs()->Field(2)->SetField_Dic(QStringLiteral("SOIL"));
  QString result;
  // The dictionary is known by name, but its codes are not loaded. Searched as text, the s inside
  // Gs would be hit first and give Gu,s, which is another code. Answering false is preferred to
  // damaging a code.
  EXPECT_FALSE(object->TABLES_ReplaceCodes(s, 2, QStringLiteral("Gs,s"), QStringLiteral("s"), QStringLiteral("u"), result))
      << result.toStdString();
  EXPECT_NE(result, QStringLiteral("Gu,s"));
  // A field whose dictionary is not registered at all is searched as text.
  s->FieldDefs()->Field(2)->SetField_Dic(QStringLiteral("NOTREG"));
  // The same call on the same content now succeeds, and it does hit the s within Gs. Whether the
  // dictionary name is registered is the only difference between the two cases.
  EXPECT_TRUE(object->TABLES_ReplaceCodes(s, 2, QStringLiteral("Gs,s"), QStringLiteral("s"), QStringLiteral("u"), result));
  EXPECT_EQ(result, QStringLiteral("Gu,s"));
}

TEST_F(QuarloObjectTest, AssignDataByFieldNameFollowsTheChangeList) {
  QStringList sourceFields{QStringLiteral("LOCID"), QStringLiteral("RECID"), QStringLiteral("A")};
  TQuarloPtr<TGClass_QuarloObject> source = MakeObject(QStringLiteral("S"), {{"T", 16, sourceFields}});
  TQuarloPtr<TGClass_QuarloObject> destination =
      MakeObject(QStringLiteral("D"), {{"T", 16, {"LOCID", "RECID", "A", "B"}}});
  TGClass_Table* from = source->TABLES_TableNeeded(16);
  TGClass_Record* r = AddRow(from, {{0, QStringLiteral("7")}, {2, QStringLiteral("va")}}, 31);
  // A value under a number far beyond the fields of the structure. It has no field name, so an
  // assignment by name has nothing to match it with and must leave it behind.
  r->SetValue(1025, QStringLiteral("far"));
  // Each entry has the source name before the bar and the destination name after it. A is field 2
  // in both objects, but its value has to arrive in B, which is field 3.
  const QStringList changes{QStringLiteral("A|B")};
  destination->TABLES_AssignDataByFieldName(source.get(), QStringLiteral("T"), QStringLiteral("T"), &changes);
  TGClass_Table* to = destination->TABLES_FindTable(QStringLiteral("T"));
  ASSERT_EQ(to->RecordCount(), 1);
  EXPECT_EQ(to->GetRecord(0)->GetValue(3), QStringLiteral("va"));
  // A renamed field is not also copied to the field of its old name, although the destination has
  // one.
  EXPECT_TRUE(to->GetRecord(0)->GetValue(2).isEmpty());
  EXPECT_TRUE(to->GetRecord(0)->GetValue(0).isEmpty()) << "fields 0 and 1 are never copied";
  EXPECT_TRUE(to->GetRecord(0)->GetValue(1025).isEmpty());
  // The record keeps its number 31 from the source, and the table is marked as updated so that the
  // new content is saved.
  EXPECT_EQ(to->GetRecord(0)->RecordID, 31);
  EXPECT_TRUE(to->TableData()->WasUpdateC);
}

TEST_F(QuarloObjectTest, AssignDataByFieldNameCopiesOnlyIntoFieldsThatTakeTheData) {
  // Source fields 2.. and the destination fields of the same names: what each may receive.
  TQuarloPtr<TGClass_QuarloObject> source = MakeObject(
      QStringLiteral("S"), {{"T", 16, {"LOCID", "RECID", "SAME", "LONGTEXT", "DECIMALS", "TEXTTOMEMO", "WIDER:N"}}});
  TQuarloPtr<TGClass_QuarloObject> destination = MakeObject(
      QStringLiteral("D"), {{"T", 16, {"LOCID", "RECID", "SAME", "LONGTEXT", "DECIMALS:N", "TEXTTOMEMO:M", "WIDER:N"}}});
  TGClass_FieldDefs* from = source->TABLES_FindDataStructure(QStringLiteral("T"))->FieldDefs();
  TGClass_FieldDefs* to = destination->TABLES_FindDataStructure(QStringLiteral("T"))->FieldDefs();
  to->FindFieldDef(QStringLiteral("LONGTEXT"))->SetField_Len(10);
  // The field was made as text by the list above and becomes a number with two decimals here,
  // while the destination's number field has none. The pair then differs only in the decimals.
  from->FindFieldDef(QStringLiteral("DECIMALS"))->SetFieldTypeType(quardft_Double);
  from->FindFieldDef(QStringLiteral("DECIMALS"))->SetField_Dec(2);
  from->FindFieldDef(QStringLiteral("WIDER"))->SetField_Len(4);
  to->FindFieldDef(QStringLiteral("WIDER"))->SetField_Len(8);
  AddRow(source->TABLES_TableNeeded(16), {{2, QStringLiteral("s")},
                                          {3, QStringLiteral("a text longer than ten")},
                                          {4, QStringLiteral("1.25")},
                                          {5, QStringLiteral("t")},
                                          {6, QStringLiteral("12")}});
  // Without a change list the fields are paired by equal names. What is copied depends on the two
  // definitions: a field that does not fit stays empty and does not get a shortened or rounded
  // value.
  destination->TABLES_AssignDataByFieldName(source.get(), QStringLiteral("T"), QStringLiteral("T"), nullptr);
  TGClass_Record* r = destination->TABLES_FindTable(QStringLiteral("T"))->GetRecord(0);
  const struct {
    int Field;
    const char* Expected;
    const char* Why;
  } cases[] = {
      {2, "s", "same definition"},
      {3, "", "a shorter text field would cut the text"},
      {4, "", "decimals into a field without decimals"},
      {5, "", "another type"},
      {6, "12", "a wider number field"},
  };
  for (const auto& c : cases) EXPECT_EQ(r->GetValue(c.Field), QString::fromLatin1(c.Expected)) << c.Why;
}

TEST_F(QuarloObjectTest, DataSequenceBlobsForgetTheirDuplicateIdsWhenTheFlagsAreReset) {
  // The register marked as main table: the values are kept as blobs.
  for (const bool blobs : {false, true}) {
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QStringLiteral("B"), {{"DSREG", 10, {"LOCID", "RECID", "SNDID"}, "", blobs ? 1u : 0u},
                                         {"DSDAT", 11, {"LOCID", "RECID", "SNDID"}}});
    ASSERT_EQ(object->DATASEQ_HasBlobs(), blobs);
    TGClass_Table* data = object->TABLES_TableNeeded(11);
    // Two records with the same number 5, as a load with duplicates would leave them. The flag set
    // below tells the table that this has happened.
    AddRow(data, {{2, QStringLiteral("1")}}, 5);
    AddRow(data, {{2, QStringLiteral("1")}}, 5);
    data->TableData()->DuplRecIDsLoaded = true;
    object->TABLES_ResetUpdateFlags();
    // With blobs the reset also clears the note about duplicates, so nothing is left to save.
    // Without blobs the note outlives the reset and the object still counts as updated.
    EXPECT_EQ(object->TABLES_CalculateUpdated(), !blobs) << "blobs " << blobs;
  }
}

TEST_F(QuarloObjectTest, DuplicateRecordIdsCountAsUpdated) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"DSDAT", 11, {"LOCID", "RECID", "SNDID"}},
                                       {"WV", 27, {"LOCID", "RECID", "INTV"}}});
  TGClass_Table* data = object->TABLES_TableNeeded(11);
  AddRow(data, {{2, QStringLiteral("1")}}, 5);
  data->TableData()->RecordIDs_Create();
  TGClass_Table* versions = object->TABLES_TableNeeded(27);
  AddRow(versions, {{2, QStringLiteral("1")}})->SetRecordState(trst_update);
  versions->TableData()->RecordIDs_Create();
  // The well-version record is marked as changed and is still not counted. For this type a change
  // that is meant to be saved has to set WasUpdateC on the table.
  EXPECT_FALSE(object->TABLES_CalculateUpdated()) << "a well-version table counts only by WasUpdateC";
  data->TableData()->DuplRecIDsLoaded = true;
  EXPECT_TRUE(object->TABLES_CalculateUpdated());
  // The calculation also writes: a table it finds updated gets its flag set. Calling it is
  // therefore not a mere question, and a later reset has to clear the flag again.
  EXPECT_TRUE(data->TableData()->WasUpdateC);
}

// ---------------------------------------------------------------------------------------
// Category tables and versions

TEST_F(QuarloObjectTest, CategoryDescriptorsAndVersionNumbers) {
  EXPECT_EQ(TGClass_QuarloObject::CATTABS_GetTableDescriptor(CatT_LayerDescription, 12), QStringLiteral("SV_V0012"));
  EXPECT_EQ(TGClass_QuarloObject::CATTABS_GetTableVersion(QStringLiteral("SV_V0012")), 12);
  // The name has the right prefix but letters where the number should be, which gives -1. Zero
  // cannot serve as the error value, because version 0 exists.
  EXPECT_EQ(TGClass_QuarloObject::CATTABS_GetTableVersion(QStringLiteral("SV_VERST")), -1);
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"PUMPREG", 22, {"LOCID", "RECID", "SUBID"}}});
  EXPECT_EQ(object->CATTABS_GetNewVersionNumber(CatT_Pumpingtest), 1) << "empty register";
  TGClass_Table* reg = object->CATTABS_FindMasterTable(CatT_Pumpingtest);
  // The highest number is neither the last one nor the number of rows. The next version is 4 + 1 =
  // 5; counting rows would give 4, which is already in use.
  for (const char* id : {"1", "4", "2"}) AddRow(reg, {{2, QLatin1String(id)}});
  EXPECT_EQ(object->CATTABS_GetNewVersionNumber(CatT_Pumpingtest), 5);
  // Without a register structure there is no place to record a version. The answer is -1 and not
  // the 1 that an empty register gives.
  EXPECT_EQ(object->CATTABS_GetNewVersionNumber(CatT_DataSequence), -1) << "no register structure";
}

TEST_F(QuarloObjectTest, PipeStringsAreNineCategoryTables) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"INSTALL", 6, {"LOCID", "RECID", "TOURID", "ELBEG:N", "ELEND:N"}}});
  TGClass_Table* installs = object->TABLES_TableNeeded(6);
  AddRow(installs, {{3, QStringLiteral("1")}});                              // no TOURID: string 1
  AddRow(installs, {{2, QStringLiteral("3")}, {3, QStringLiteral("2")}});
  object->TTABS_CreateTempTableSet(CatT_Piezometer);
  // The set has a fixed size, so the seven strings without data get a table as well. String n is
  // found at index n - 1: the row without a number lands at index 0 and the row with 3 at index 2.
  const QList<TGClass_Table*> tables = object->CATTABS_CategorieTables(CatT_Piezometer);
  ASSERT_EQ(tables.size(), 9);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(tables[i]->DataDescriptor(), QStringLiteral("ABRT000%1").arg(i + 1));
  EXPECT_EQ(tables[0]->RecordCount(), 1);
  EXPECT_EQ(tables[2]->RecordCount(), 1);
  // Taken out without freeing: the caller owns it and the list forgets it.
  TQuarloPtr<TGClass_Table> taken = object->TTABS_DeleteTempTableReference(CatT_Piezometer, tables[8]);
  EXPECT_EQ(taken.get(), tables[8]);
  EXPECT_EQ(object->CATTABS_CategorieTables(CatT_Piezometer).size(), 8);
}

TEST_F(QuarloObjectTest, MergingNewRecordsGivesLayerRecordsNewIds) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"LREG", 18, {"LOCID", "RECID", "INTV"}},
                                       {"LDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}},
                                       {"DSREG", 10, {"LOCID", "RECID", "SNDID"}},
                                       {"DSDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH:N"}}});
  AddRow(object->TABLES_TableNeeded(18), {{2, QStringLiteral("1")}});
  AddRow(object->TABLES_TableNeeded(19), {{2, QStringLiteral("1")}, {3, QStringLiteral("1.5")}}, 1);
  AddRow(object->TABLES_TableNeeded(10), {{2, QStringLiteral("1")}});
  AddRow(object->TABLES_TableNeeded(11), {{2, QStringLiteral("1")}, {3, QStringLiteral("0.5")}}, 1);
  // Splits the loaded values into one table per version. What is added to SV_V0001 and SOND0001
  // afterwards exists only there until the summary tables are updated.
  object->RUNTIME_PrepareTempTables();
  TGClass_Table* layers = object->TABLES_FindTable(QStringLiteral("SV_V0001"));
  TGClass_Table* sequence = object->TABLES_FindTable(QStringLiteral("SOND0001"));
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(sequence, nullptr);
  // Both new records get the same number 77, so the different numbers after the merge come from
  // the category and not from the input.
  AddRow(layers, {{3, QStringLiteral("3")}}, 77);  // added since the load
  AddRow(sequence, {{3, QStringLiteral("1")}}, 77);
  object->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  object->TTABS_UpdateSummaryTable(CatT_DataSequence);
  TGClass_Table* layerData = object->TABLES_FindTableByType(19);
  ASSERT_EQ(layerData->RecordCount(), 2);
  EXPECT_EQ(layerData->GetRecord(0)->RecordID, 1) << "a loaded record keeps its id";
  EXPECT_EQ(layerData->GetRecord(1)->RecordID, 2) << "an added one gets the next free id";
  TGClass_Table* sequenceData = object->TABLES_FindTableByType(11);
  ASSERT_EQ(sequenceData->RecordCount(), 2);
  // A data-sequence record keeps the number it was given, unlike the layer record, which went from
  // 77 to 2.
  EXPECT_EQ(sequenceData->GetRecord(1)->RecordID, 77);
}

// A record added to a layer version takes the smallest id the merged records leave free: a
// deleted record's id is taken again.
TEST_F(QuarloObjectTest, MergingFillsTheGapOfADeletedLayerRecord) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"LREG", 18, {"LOCID", "RECID", "INTV"}},
                                       {"LDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}}});
  AddRow(object->TABLES_TableNeeded(18), {{2, QStringLiteral("1")}});
  for (int id = 1; id <= 3; ++id)
    AddRow(object->TABLES_TableNeeded(19), {{2, QStringLiteral("1")}, {3, QString::number(id)}}, id);
  object->RUNTIME_PrepareTempTables();
  TGClass_Table* layers = object->TABLES_FindTable(QStringLiteral("SV_V0001"));
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->RecordCount(), 3);
  // The argument is an index, not a record number: index 1 is the record with number 2, so 1 and 3
  // remain.
  layers->DeleteRecord(1);
  AddRow(layers, {{3, QStringLiteral("4")}}, 77);  // added since the load
  object->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  TGClass_Table* layerData = object->TABLES_FindTableByType(19);
  QList<qint32> ids;
  for (int i = 0; i < layerData->RecordCount(); ++i) ids << layerData->GetRecord(i)->RecordID;
  // The smallest free number is 2, so the added record changes from 77 to 2. It still stands last,
  // because merging keeps the order of the version table and does not sort by number.
  EXPECT_EQ(ids, (QList<qint32>{1, 3, 2}));
}

// A record the user adds to a layer version gets the version table's own free id, here 2
// between the loaded 1 and 3; merged, that id of its own is free in the summary as well and
// stays 2 (it does not count as taken by the record itself).
TEST_F(QuarloObjectTest, MergingGivesAnAddedLayerRecordTheGapItsOwnIdFills) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"LREG", 18, {"LOCID", "RECID", "INTV"}},
                                       {"LDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}}});
  AddRow(object->TABLES_TableNeeded(18), {{2, QStringLiteral("1")}});
  for (int id : {1, 3})
    AddRow(object->TABLES_TableNeeded(19), {{2, QStringLiteral("1")}, {3, QString::number(id)}}, id);
  object->RUNTIME_PrepareTempTables();
  TGClass_Table* layers = object->TABLES_FindTable(QStringLiteral("SV_V0001"));
  ASSERT_NE(layers, nullptr);
  TGClass_Record* added = layers->AppendObjectRecord();
  // A precondition of the test: only if the version table itself hands out 2 does the merge meet a
  // record whose own number is the gap. Counting that number as taken would push the record on to
  // 4.
  ASSERT_EQ(added->RecordID, 2);
  added->SetValue(3, QStringLiteral("4"));
  object->TTABS_UpdateSummaryTable(CatT_LayerDescription);
  TGClass_Table* layerData = object->TABLES_FindTableByType(19);
  QList<qint32> ids;
  for (int i = 0; i < layerData->RecordCount(); ++i) ids << layerData->GetRecord(i)->RecordID;
  EXPECT_EQ(ids, (QList<qint32>{1, 3, 2}));
}

TEST_F(QuarloObjectTest, EmptyLayerRegisterGainsTheFirstVersion) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"S3SCHTIT", 18, {"LOCID", "RECID", "INTV", "INTGRUPPE", "INTNEU", "INTBASIS"}},
                            {"S3SCHDAT", 19, {"LOCID", "RECID", "INTV", "DEPTH:N"}}});
  // Starts at -1, so the 0 below must have been written by the call; it is the position of the new
  // table in its category.
  int index = -1;
  TGClass_Table* table = object->CATTABS_VersionNeeded(CatT_LayerDescription, 0, index);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->DataDescriptor(), QStringLiteral("SV_V0000"));
  EXPECT_EQ(index, 0);
  // Asking for the version has also written a register row, without which the new table would
  // belong to no version. The row gets the version number and start values for the three fields
  // behind it.
  TGClass_Record* r = object->CATTABS_FindMasterTable(CatT_LayerDescription)->GetRecord(0);
  EXPECT_EQ(r->GetValue(2), QStringLiteral("0"));
  EXPECT_EQ(r->GetValue(3), QStringLiteral("ERST"));
  EXPECT_EQ(r->GetValue(4), QStringLiteral("1"));
  EXPECT_EQ(r->GetValue(5), QStringLiteral("0"));
}

TEST_F(QuarloObjectTest, WellVersionByName) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"WREG", 26, {"LOCID", "RECID", "INTV", "INTVNAME", "INTCNT:N"}}});
  TGClass_Table* reg = object->TABLES_TableNeeded(26);
  AddRow(reg, {{2, QStringLiteral("4")}, {3, QStringLiteral("first")}});
  AddRow(reg, {{2, QStringLiteral("9")}, {3, QStringLiteral("second")}});
  // An empty name selects the first version in the register, here 4. A name that is not found does
  // the same, so the caller cannot tell a fallback from a match by the returned number.
  EXPECT_EQ(object->WELL_GetVersionByName(QString()), 4);
  EXPECT_EQ(object->WELL_GetVersionByName(QStringLiteral("second")), 9);
  EXPECT_EQ(object->WELL_GetVersionByName(QStringLiteral("SECOND")), 4) << "names compare exactly";
  QStringList names;
  object->WELL_AddVersionNames(names);
  // The version number is put in brackets behind the name, so versions of the same name stay
  // distinct in a list.
  EXPECT_EQ(names, (QStringList{QStringLiteral("first [4]"), QStringLiteral("second [9]")}));
}

// ---------------------------------------------------------------------------------------
// General data

TEST_F(QuarloObjectTest, TwoGeneralTablesShareTheirFields) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"},
                                       {"GEN2", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"},
                                       {"GEN3", 1, {"LOCID", "RECID", "QUARLOGUID"}, "LOC"}});
  // Only the second table gets a value. Reading goes through the tables in their order and passes
  // over the empty field in GEN1; writing, below, fills the field in each table that has it.
  object->GENDATA_FindRecord(QStringLiteral("GEN2"))->SetValue(2, QStringLiteral("second"));
  EXPECT_EQ(object->GENDATA_GetLongName(), QStringLiteral("second")) << "first non-empty";
  object->GENDATA_SetLongName(QStringLiteral("new"));
  EXPECT_EQ(object->GENDATA_FindRecord(QStringLiteral("GEN1"))->GetValue(2), QStringLiteral("new"));
  EXPECT_EQ(object->GENDATA_FindRecord(QStringLiteral("GEN2"))->GetValue(2), QStringLiteral("new"));
  // QUARLOGUID is read from a main table only (one with LONGNAME).
  object->GENDATA_FindRecord(QStringLiteral("GEN3"))->SetValue(2, QStringLiteral("{GUID}"));
  EXPECT_TRUE(object->GENDATA_GetFieldContent(QStringLiteral("QUARLOGUID")).isEmpty());
}

TEST_F(QuarloObjectTest, ValuesKeptAfterALoadAreTheFirstNonEmptyOfTheGeneralTables) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "TK25", "XCOORD", "ZCOORDB"}, "LOC"},
                            {"GEN2", 1, {"LOCID", "RECID", "TK25", "ARNUM", "ARFACHEXT", "YCOORD"}, "LOC"}});
  // Field numbers differ between the two tables: 3 is XCOORD in GEN1 but ARNUM in GEN2, and YCOORD
  // is 5. The coordinates are split on purpose, so that both tables have to be searched.
  TGClass_Record* first = object->GENDATA_FindRecord(QStringLiteral("GEN1"));
  first->SetValue(3, QStringLiteral("3500000.5"));
  TGClass_Record* second = object->GENDATA_FindRecord(QStringLiteral("GEN2"));
  second->SetValue(2, QStringLiteral("5916"));
  second->SetValue(3, QStringLiteral("7"));
  second->SetValue(5, QStringLiteral("5600000.25"));
  object->RUNTIME_SpecialInitsAfterLoad();
  EXPECT_EQ(object->REM_LoadTK25, QStringLiteral("5916")) << "empty in the first table";
  EXPECT_EQ(object->REM_LoadARNUM, QStringLiteral("7"));
  EXPECT_TRUE(object->REM_LoadARFACHExt.isEmpty());
  EXPECT_EQ(object->REM_CurrentXCoord, 3500000.5);
  EXPECT_EQ(object->REM_CurrentYCoord, 5600000.25);
  // An empty elevation must not become 0, which would be a real height. It is kept as NaN, and
  // since NaN is not equal even to itself, only isnan can check it.
  EXPECT_TRUE(std::isnan(object->REM_CurrentZCoordB)) << "an empty elevation";
  // A later change of the first table is what the next preparation keeps.
  first->SetValue(2, QStringLiteral("6016"));
  object->RUNTIME_SpecialInitsAfterLoad();
  EXPECT_EQ(object->REM_LoadTK25, QStringLiteral("6016"));
}

TEST_F(QuarloObjectTest, SeveralGeneralValuesReadAsOneByOneAndMakeTheSameTables) {
  // Two equal objects: one read through one TGenDataContent, the other field by field through
  // GENDATA_GetFieldContent. After each value both hold the same values and the same tables.
  const auto make = [] {
    TQuarloPtr<TGClass_QuarloObject> object =
        MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "TK25", "XCOORD", "QUARLOGUID"}, "LOC"},
                                         {"GEN2", 1, {"LOCID", "RECID", "TK25", "ARNUM", "QUARLOGUID"}, "LOC"},
                                         {"GEN3", 1, {"LOCID", "RECID", "ARNUM", "SITE"}, "LOC"}});
    // Asking for the record makes the table of GEN2 if need be, so both objects start with this
    // one table. GEN1 and GEN3 exist only as structures at first.
    TGClass_Record* second = object->GENDATA_FindRecord(QStringLiteral("GEN2"));
    second->SetValue(2, QStringLiteral("5916"));
    second->SetValue(3, QStringLiteral("7"));
    second->SetValue(4, QStringLiteral("{GUID2}"));
    return object;
  };
  const auto tables = [](TGClass_QuarloObject& AObject) {
    QStringList held;
    // Uses the look-up in the table list, which makes no table. A general-data read would create
    // the very tables that are being counted here.
    for (const char* descriptor : {"GEN1", "GEN2", "GEN3"})
      if (TGClass_Table* t = AObject.DataTables()->FindTableByDescriptor(QLatin1String(descriptor)))
        held << QStringLiteral("%1:%2").arg(QLatin1String(descriptor)).arg(t->RecordCount());
    return held;
  };
  TQuarloPtr<TGClass_QuarloObject> read = make(), single = make();
  const QList<TGClass_TableStructure*> structures = read->ObjectTypeDataStructures(1);
  ASSERT_EQ(structures.size(), 3);
  TGenDataContent general(*read, structures);
  // Building the reader makes no table yet; tables appear only when a value is asked for.
  ASSERT_EQ(tables(*read), QStringList{QStringLiteral("GEN2:1")});
  struct Case {
    const char* Field;
    const char* Value;
    QStringList Tables;
  };
  // The cases build on each other and must stay in this order, since tables made by one read
  // remain for the next. SITE makes GEN3, and GEN1 appears only when QUARLOGUID has to look into
  // the main table. ARNUM stops at GEN2, where it finds 7.
  const Case cases[] = {
      {"SITE", "", {"GEN2:1", "GEN3:1"}},          // only GEN3 has it: its table is made
      {"ARNUM", "7", {"GEN2:1", "GEN3:1"}},        // GEN2 before GEN3
      {"QUARLOGUID", "", {"GEN1:1", "GEN2:1", "GEN3:1"}},  // only the main table counts
      {"TK25", "5916", {"GEN1:1", "GEN2:1", "GEN3:1"}},    // empty in GEN1
      {"tk25", "5916", {"GEN1:1", "GEN2:1", "GEN3:1"}},
      {"NOSUCHFIELD", "", {"GEN1:1", "GEN2:1", "GEN3:1"}},
  };
  for (const Case& c : cases) {
    const QString field = QLatin1String(c.Field);
    EXPECT_EQ(general.Value(field), QLatin1String(c.Value)) << c.Field;
    EXPECT_EQ(single->GENDATA_GetFieldContent(field), QLatin1String(c.Value)) << c.Field;
    EXPECT_EQ(tables(*read), c.Tables) << c.Field;
    EXPECT_EQ(tables(*single), c.Tables) << c.Field;
  }
  // The records found first are the object's own: a value written there is read.
  read->GENDATA_FindRecord(QStringLiteral("GEN1"))->SetValue(3, QStringLiteral("6016"));
  EXPECT_EQ(general.Value(QStringLiteral("TK25")), QStringLiteral("6016"));
}

TEST_F(QuarloObjectTest, WritingWithoutOverrideFillsOnlyEmptyFields) {
  TQuarloPtr<TDatabaseDouble> database = TDatabaseDouble::CreateRoot();
  // The registry has a column of this name, so changing the field must also ask for an update of
  // the registry row, which LocRegUpdate records.
  database->LocRegFields << QStringLiteral("TK25");
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(database.get());
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs =
      MakeDefinitions(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "TK25"}, "LOC"}});
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("B"));
  object->GENDATA_SetFieldContent(QStringLiteral("TK25"), QStringLiteral("5916"), false, false);
  EXPECT_EQ(object->GENDATA_GetFieldContent(QStringLiteral("TK25")), QStringLiteral("5916")) << "empty: filled";
  EXPECT_TRUE(object->LocRegUpdate);
  // Cleared by hand, because the first write has set it. Otherwise the last check could not tell
  // an old request from a new one.
  object->LocRegUpdate = false;
  object->GENDATA_SetFieldContent(QStringLiteral("TK25"), QStringLiteral("6000"), false, false);
  EXPECT_EQ(object->GENDATA_GetFieldContent(QStringLiteral("TK25")), QStringLiteral("5916")) << "kept";
  // Overriding is allowed here, but the text is the same as the stored one. Comparing before
  // writing saves a needless update of the registry.
  object->GENDATA_SetFieldContent(QStringLiteral("TK25"), QStringLiteral("5916"), true, false);
  EXPECT_FALSE(object->LocRegUpdate) << "the same text again changes nothing";
}

TEST_F(QuarloObjectTest, AGeneralDataValueReadAsADateTime) {
  TQuarloPtr<TDatabaseDouble> database = TDatabaseDouble::CreateRoot();
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(database.get());
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs =
      MakeDefinitions(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "DRILLED"}, "LOC"}});
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("B"));
  const struct {
    const char* Stored;
    double Expected;
  } cases[] = {
      {"", 0},                                                   // empty: no date
      {"31.12.2024", StoredTextToDateTime(QStringLiteral("31.12.2024"))},
      {"31.12.2024 23:05", StoredTextToDateTime(QStringLiteral("31.12.2024 23:05"))},
      {"31.02.2024", 0},                                         // no such day
      {"yesterday", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored);
    // Written with override, so each case replaces the text of the one before; without it the
    // first date would stay and the later cases would read it again.
    object->GENDATA_SetFieldContent(QStringLiteral("DRILLED"), QString::fromLatin1(c.Stored), true, false);
    EXPECT_DOUBLE_EQ(object->GENDATA_GetFieldContentDateTime(QStringLiteral("DRILLED")), c.Expected);
  }
  // The expected dates come from the same conversion function. If that returned 0 for everything,
  // the loop would still pass, so one date is checked against a real day number.
  EXPECT_GT(StoredTextToDateTime(QStringLiteral("31.12.2024")), 45000) << "a real date, not 0";
}

TEST_F(QuarloObjectTest, ReadingNeverMarksTheObjectChanged) {
  TQuarloPtr<TGClass_QuarloObject> object = GeneralObject();
  // Building the object may have set flags, so they are cleared first. A change reported after
  // this point must come from the read or from the edit below.
  object->TABLES_ResetUpdateFlags();
  EXPECT_TRUE(object->GENDATA_GetLongName().isEmpty());
  EXPECT_NE(object->TABLES_FindTable(QStringLiteral("GEN1")), nullptr) << "the read made the table";
  EXPECT_FALSE(object->GENDATA_WasChanged());
  EXPECT_FALSE(object->TABLES_CalculateUpdated()) << "a read asks for no save";
  object->GENDATA_SetLongName(QStringLiteral("edited"));
  EXPECT_TRUE(object->GENDATA_WasChanged());
  EXPECT_TRUE(object->TABLES_CalculateUpdated()) << "a real edit still does";
  // A new object's general data is part of its creation and is written.
  TQuarloPtr<TGClass_QuarloObject> created = GeneralObject();
  // A created object counts as updated without an edit, in contrast to the table a read has made:
  // its general record does not exist in the database yet and has to be saved.
  created->RUNTIME_PrepareAfterCreate();
  EXPECT_NE(created->DataTables()->FindTableByDescriptor(QStringLiteral("GEN1")), nullptr);
  EXPECT_TRUE(created->TABLES_CalculateUpdated());
}

TEST_F(QuarloObjectTest, GeneralDataReadRules) {
  TQuarloPtr<TGClass_QuarloObject> object = GeneralObject();
  EXPECT_TRUE(object->GENDATA_HasCoordinates()) << "empty coordinates count";
  struct Case {
    const char* x;
    const char* y;
    bool has;
  };
  // Only two zeros mean that there are no coordinates, and a decimal comma is understood like a
  // point. One value other than zero is enough, and text that is no number does not count as zero.
  for (const Case& c : {Case{"0", "0", false}, Case{"0", "1", true}, Case{"0,0", "0.0", false}, Case{"abc", "0", true}}) {
    object->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QLatin1String(c.x), true, false);
    object->GENDATA_SetFieldContent(QStringLiteral("YCOORD"), QLatin1String(c.y), true, false);
    EXPECT_EQ(object->GENDATA_HasCoordinates(), c.has) << c.x << " " << c.y;
  }
  // The map number is taken from the four digits behind the first letter, A1234X giving 1234. A
  // project without digits there gives 0 and no error.
  EXPECT_EQ(TGClass_QuarloObject::GENDATA_CHECK_GETTK25PRJID(QStringLiteral("A1234X")), 1234);
  EXPECT_EQ(TGClass_QuarloObject::GENDATA_CHECK_GETTK25PRJID(QStringLiteral("ABCDEFG")), 0);
  object->GENDATA_SetFieldContent(QStringLiteral("TK25"), QStringLiteral("1234"), true, false);
  EXPECT_TRUE(object->GENDATA_CHECK_TK25PRJID(QStringLiteral("A1234X")));
  EXPECT_FALSE(object->GENDATA_CHECK_TK25PRJID(QStringLiteral("A4321X")));
  object->GENDATA_SetFieldContent(QStringLiteral("SITE"), QStringLiteral("17"), true, false);
  // Both outputs start with other values, so the check shows that they are cleared when there is
  // nothing to report. A caller does not have to reset them.
  QString description = QStringLiteral("x");
  qint32 order = 5;
  EXPECT_EQ(object->GENDATA_GetSitePlanSymbol(QStringLiteral("SITE"), description, order), 17);
  EXPECT_TRUE(description.isEmpty());
  EXPECT_EQ(order, 0);
}

namespace {
// The archive-number count on one connection: a temporary table (each connection its own)
// with two objects of project P'001; the values with quotes are bound, not spliced.
void CheckArchiveNumberCount(const QString& AConnection) {
  QSqlDatabase db = QSqlDatabase::database(AConnection);
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(QStringLiteral("CREATE TEMPORARY TABLE LOC_HLUGSTM (PRJ_ID VARCHAR(10), LOCID INTEGER, "
                                    "ARNUM VARCHAR(20))")));
  ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOC_HLUGSTM VALUES ('P''001', 7, 'A''1')")));
  ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOC_HLUGSTM VALUES ('P''001', 8, 'B')")));
  TQuarloPtr<TDatabaseDouble> database = TDatabaseDouble::CreateRoot();
  database->Connection = AConnection;
  TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(database.get());
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs =
      MakeDefinitions(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME", "ARNUM"}, "LOC"}});
  // Object 9 has no row in the table, so at first both rows belong to other objects. The quote in
  // the project's name takes part in each count below.
  object->RUNTIME_Initialisation(QStringLiteral("P'001"), 9, defs.get(), QStringLiteral("B"));
  EXPECT_TRUE(object->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), true)) << "an empty ARNUM passes";
  object->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("A'1"), true, false);
  EXPECT_FALSE(object->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), true)) << "object 7 has it";
  // Now the object is the one that has A'1 in the table. With true as the last argument its own
  // row is left out and the number passes; with false the row counts and the check fails.
  object->Params()->SetLocationID(7);
  EXPECT_TRUE(object->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), true)) << "its own number excluded";
  EXPECT_FALSE(object->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), false));
  // Put into the statement as text, this would make the condition true for each row and the check
  // would fail. As a bound value it is an archive number that no row has, so it passes.
  object->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("x' OR '1'='1"), true, false);
  EXPECT_TRUE(object->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), false)) << "a quote stays a value";
  // Number B exists under the first project only. The count has to include the project condition,
  // or the row of object 8 would make this fail.
  object->Params()->SetProjectID(QStringLiteral("P'002"));
  object->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("B"), true, false);
  EXPECT_TRUE(object->GENDATA_CHECK_HLUGARNUM(QStringLiteral("HLUGSTM"), false)) << "another project";
}
}  // namespace

TEST_F(QuarloObjectTest, ArchiveNumberCountBindsItsValuesOnSQLite) {
  const QString connection = QStringLiteral("locobj_arnum");
  {
    // The handle lives in a block of its own. Qt wants no QSqlDatabase or query left for a
    // connection when removeDatabase is called, so these must be gone before the name is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    CheckArchiveNumberCount(connection);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

TEST_F(QuarloObjectTest, LocationRegistryFieldsAreCheckedAndTheRowIsBound) {
  EXPECT_FALSE(GeneralObject()->LOCREG_GetFieldContent(QStringLiteral("STATUS")).isValid()) << "no database";
  const QString connection = QStringLiteral("locobj_locreg");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE LOC_LOCREG (PRJ_ID VARCHAR(10), LOCID INTEGER, STATUS VARCHAR(20), "
                                      "SECRET VARCHAR(20))")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOC_LOCREG VALUES ('P''001', 9, 'drilled', 'x')")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LOC_LOCREG VALUES ('P''001', 8, 'planned', 'y')")));
    TQuarloPtr<TDatabaseDouble> database = TDatabaseDouble::CreateRoot();
    database->Connection = connection;
    // The third name is listed as a registry field on purpose. The list would let it through, so
    // its refusal below shows that the form of the name is checked as well.
    database->LocRegFields = {QStringLiteral("STATUS"), QStringLiteral("PRJ_ID"), QStringLiteral("STATUS FROM LOC_LOCREG --")};
    TQuarloPtr<TGClass_QuarloObject> object = TGClass_QuarloObject::Database_Create(database.get());
    TQuarloPtr<TGClass_ObjectTypeDefinitions> defs =
        MakeDefinitions(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"}});
    object->RUNTIME_Initialisation(QStringLiteral("P'001"), 9, defs.get(), QStringLiteral("B"));
    EXPECT_EQ(object->LOCREG_GetFieldContent(QStringLiteral("STATUS")).toString(), QStringLiteral("drilled"));
    EXPECT_EQ(object->LOCREG_GetFieldContent(QStringLiteral("PRJ_ID")).toString(), QStringLiteral("P'001"));
    // A name outside the registry's structure, or one that is no plain name, never reaches the query.
    for (const char* name : {"SECRET", "STATUS FROM LOC_LOCREG --", "", "1=1"})
      EXPECT_THROW(object->LOCREG_GetFieldContent(QLatin1String(name)), EQuarloError) << name;
    // No row has the number 7. The field name is fine, so the answer is an invalid value and not
    // an exception.
    object->Params()->SetLocationID(7);
    EXPECT_FALSE(object->LOCREG_GetFieldContent(QStringLiteral("STATUS")).isValid()) << "no row of that number";
    // The object was created on the database double, so it goes first, then the double, and only
    // then is the connection closed that the double queries by name.
    object.reset();
    database.reset();
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

// Runs where a PostgreSQL server is given as QUARLO_TEST_PG=host:port (user postgres);
// scripts/db-servers.sh starts one.
TEST_F(QuarloObjectTest, ArchiveNumberCountBindsItsValuesOnPostgreSQL) {
  const QString server = qEnvironmentVariable("QUARLO_TEST_PG");
  // Both the address and the Qt driver are needed. If one is missing the test is reported as
  // skipped, not as passed, so a run without a server stays visible.
  if (server.isEmpty() || !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
    GTEST_SKIP() << "no PostgreSQL server (QUARLO_TEST_PG)";
  const QString connection = QStringLiteral("locobj_arnum_pg");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    // The setting is split at the colon: the first part is the host, the second the port.
    db.setHostName(server.section(u':', 0, 0));
    db.setPort(server.section(u':', 1, 1).toInt());
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(QStringLiteral("postgres"));
    ASSERT_TRUE(db.open());
    CheckArchiveNumberCount(connection);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

// ---------------------------------------------------------------------------------------
// Inventory identifiers

TEST_F(QuarloObjectTest, LocationInvIDs) {
  // The type part comes from the general table, and the counter 000 marks the object itself. A
  // type without such a table, as below, gets question marks in the same three places.
  EXPECT_EQ(GeneralObject()->INVID_GetLocationINVID(), QStringLiteral("P000120007LOC000"));
  TQuarloPtr<TGClass_QuarloObject> plain = MakeObject(QStringLiteral("B"), {});
  EXPECT_EQ(plain->INVID_GetLocationINVID(), QStringLiteral("P000120007???000"));
  EXPECT_EQ(plain->Params()->INVID(), QStringLiteral("P000120007???000"));
  // Only the first ten characters change: P00012 becomes P00099 and 0007 becomes 0031. Type and
  // counter, FIL002, are kept.
  EXPECT_EQ(TGClass_QuarloObject::INVID_ChangeObject(QStringLiteral("P000120007FIL002"), QStringLiteral("P00099"), 31),
            QStringLiteral("P000990031FIL002"));
}

TEST_F(QuarloObjectTest, LinksAndTablesMoveWithTheObject) {
  TQuarloPtr<TGClass_QuarloObject> object =
      MakeObject(QStringLiteral("B"), {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"},
                                       {"LINKS", 12, {"LOCID", "RECID", "OWN", "OTHER"}},
                                       {"FILTER", 8, {"LOCID", "RECID", "INVID"}, "FIL"}});
  // The first link points to the object itself, number 7; the second points to object 15 of the
  // same project.
  AddRow(object->TABLES_TableNeeded(12), {{2, QStringLiteral("P000120007LOC000")}, {3, QStringLiteral("P000120015FIL001")}});
  AddRow(object->TABLES_TableNeeded(8), {{2, QStringLiteral("P000120007XYZ004")}});
  // The links are changed while the object still has its old identity. Its own link gets project
  // and number, but the link to object 15 gets only the new project, since that object keeps its
  // number when the project changes.
  object->INVID_ChangeLinks(QStringLiteral("P00099"), 31);
  TGClass_Record* link = object->TABLES_FindTableByType(12)->GetRecord(0);
  EXPECT_EQ(link->GetValue(2), QStringLiteral("P000990031LOC000"));
  EXPECT_EQ(link->GetValue(3), QStringLiteral("P000990015FIL001"));
  object->INVID_ChangeINVID(QStringLiteral("P00099"), 31);
  EXPECT_EQ(object->Params()->INVID(), QStringLiteral("P000990031LOC000"));
  // The record came in with the type XYZ. Changing the identifiers rebuilds this part from the
  // table's own type FIL and keeps only the counter 004.
  EXPECT_EQ(object->TABLES_FindTableByType(8)->GetRecord(0)->GetValue(2), QStringLiteral("P000990031FIL004"))
      << "the sequence number is kept, the type is the table's";
}

TEST_F(QuarloObjectTest, LongNameOfAFilterAndASampleIsTheSamples) {
  TQuarloPtr<TGClass_QuarloObject> object = MakeObject(
      QStringLiteral("B"),
      {{"GEN1", 1, {"LOCID", "RECID", "LONGNAME"}, "LOC"},
       {"FILTER", 8, {"LOCID", "RECID", "INVID", "INVNAME", "INVZBEG", "INVZEND"}, "FIL"},
       {"SAMPLES", 9, {"LOCID", "RECID", "INVID", "INVNAME", "INVZBEG", "INVZEND"}, "PRB"}});
  object->GENDATA_SetLongName(QStringLiteral("B1"));
  // The same identifier is put into a filter and into a sample record, with a type part that
  // belongs to neither table, so the type cannot decide which of the two is meant.
  const QString shared = QStringLiteral("P000120007XXX001");
  AddRow(object->TABLES_TableNeeded(8), {{2, shared}, {3, QStringLiteral("F1")}, {4, QStringLiteral("1")}, {5, QStringLiteral("2")}});
  AddRow(object->TABLES_TableNeeded(9), {{2, shared}, {3, QStringLiteral("S1")}, {4, QStringLiteral("3")}, {5, QStringLiteral("4")}});
  // The name is followed by the start and end depth in brackets. F1 (1 - 2) would be the filter's
  // text, so the table of type 9 goes before type 8 here.
  EXPECT_EQ(object->INVID_GetLongName(shared), QStringLiteral("S1 (3 - 4)"));
  EXPECT_EQ(object->INVID_GetLongName(QStringLiteral("P000120007LOC000")), QStringLiteral("B1"));
  // An identifier that is found nowhere gives the long name of the object and not an empty text,
  // so the result does not show whether a record was found.
  EXPECT_EQ(object->INVID_GetLongName(QStringLiteral("nothing")), QStringLiteral("B1"));
  // Positions count from 1. Position 0 and a position behind the last record both give an empty
  // text and no exception.
  EXPECT_TRUE(object->INVID_GetINVIDByDataSourcePosition(8, 0).isEmpty());
  EXPECT_EQ(object->INVID_GetINVIDByDataSourcePosition(8, 1), shared);
  EXPECT_TRUE(object->INVID_GetINVIDByDataSourcePosition(8, 2).isEmpty());
}
