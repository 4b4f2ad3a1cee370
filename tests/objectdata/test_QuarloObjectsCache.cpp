// The objects cache of graphics and calculations: look-ups by object identifier, link
// idents, ownership of the wrapped objects, loading once, the sharing of object-type
// definitions through the owner, and the project information and class data an object gets
// for drawing.
#include <gtest/gtest.h>

#include "../objects/ObjectFixture.h"
#include "base/EXT_EXC.h"
#include "objectdata/ObjectDataClasses.h"
#include "objectdata/TG_QuarloObjectGraphics.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

using namespace objectfixture;

namespace {

// An owner that keeps the shared definitions cache, as the object data access does.
class TCacheOwner : public TG_Quarlo, public IQuarloObjectTypeDefinitionsCache {
  QUARLO_CLASS(TCacheOwner, TG_Quarlo)
 public:
  void ClearObjectTypeDefinitionsCache() override {
    ++Cleared;
    Shared->FreeAll();
  }
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions* ASource, quint8 AOptions,
                                                                   QString& AGUID) override {
    return Shared->AddDifferentObjectTypeDefinitions(ASource, AOptions, AGUID);
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override {
    return Shared->FindObjectTypeDefinitions(AGUID);
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitionsCache> Shared = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  int Cleared = 0;

 protected:
  TCacheOwner() = default;
};

class QuarloObjectsCache : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectDataClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    Owner = TCacheOwner::CreateRoot();
    Cache = TGClass_QuarloObjectsCache::CreateRuntime(Owner.get());
  }
  void TearDown() override {
    SetQuarloObjectLoader({});
    Cache.reset();
    Owner.reset();
  }
  // A borehole of that project and number with a short name.
  static TGClass_QuarloObject* Borehole(const char* AProject, quint32 ANumber, const char* AName = "") {
    TQuarloPtr<TGClass_QuarloObject> o =
        MakeObject(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "SHORTNAME"}}}, QLatin1String(AProject), ANumber);
    AddRow(o->TABLES_TableNeeded(QStringLiteral("GEN")), {{2, QLatin1String(AName)}});
    return o.release();
  }
  TQuarloPtr<TCacheOwner> Owner;
  TQuarloPtr<TGClass_QuarloObjectsCache> Cache;
};

TEST_F(QuarloObjectsCache, ObjectsAreFoundByProjectAndNumberTheFirstOneWinning) {
  TGClass_LoadedQuarloObject* first = Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 7, "A"));
  Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 7, "B"));
  TGClass_LoadedQuarloObjects* list = Cache->GetQuarloObjects();
  EXPECT_EQ(list->FindLQuarloObject(QStringLiteral("P000120007")), first);
  EXPECT_EQ(list->FindLQuarloObject(QStringLiteral("P00012"), 7), first);
  EXPECT_EQ(list->FindLQuarloObject(QStringLiteral("P000120000")), nullptr);
  EXPECT_EQ(list->FindLQuarloObject(QStringLiteral("p000120007")), nullptr) << "the project id is compared exactly";
  EXPECT_EQ(list->FindLQuarloObject(QStringLiteral("P00012XXXX")), nullptr);
  EXPECT_EQ(first->ObjectPrjID(), QStringLiteral("P00012"));
  EXPECT_EQ(first->ObjectDescriptor(), QStringLiteral("BOHRUNG"));
}

TEST_F(QuarloObjectsCache, TheIdentDictionaryKeepsTheFirstUnpairedObjectOfAnIdent) {
  TGClass_LoadedQuarloObject* a = Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 1, "B1"));
  Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 2, "B1"));
  TGClass_LoadedQuarloObject* paired = Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 3, "B3"));
  paired->SetLinkFounded(true);
  Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 4, ""));
  TGClass_LoadedQuarloObjects* list = Cache->GetQuarloObjects();
  list->BuildIdentDictionary(QStringLiteral("SHORTNAME"));
  EXPECT_EQ(list->IdentDictionary().size(), 1);
  EXPECT_EQ(list->IdentDictionary().value(QStringLiteral("BOHRUNG:B1")), a);
  // Removing an object drops it from the dictionary too.
  list->RemoveQuarloObject(QStringLiteral("P00012"), 1);
  EXPECT_TRUE(list->IdentDictionary().isEmpty());
}

TEST_F(QuarloObjectsCache, EachObjectOfOneDictionaryGivesItsIdentFromItsOwnDefinitions) {
  // Two boreholes of one type whose definitions keep the short name in different structures,
  // and a first one again after them.
  TGClass_LoadedQuarloObject* first = Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 1, "B1"));
  TQuarloPtr<TGClass_QuarloObject> other =
      MakeObject(QStringLiteral("BOHRUNG"), {{"GENB", 1, {"LOCID", "RECID", "SHORTNAME"}}}, QStringLiteral("P00012"), 2);
  AddRow(other->TABLES_TableNeeded(QStringLiteral("GENB")), {{2, QStringLiteral("B2")}});
  TGClass_LoadedQuarloObject* second = Cache->AddRuntimeFrameQuarloObject(other.release());
  TGClass_LoadedQuarloObject* third = Cache->AddRuntimeFrameQuarloObject(Borehole("P00012", 3, "B3"));
  ASSERT_NE(first->QuarloObjectDefinitions(), second->QuarloObjectDefinitions());
  TGClass_LoadedQuarloObjects* list = Cache->GetQuarloObjects();
  list->BuildIdentDictionary(QStringLiteral("SHORTNAME"));
  EXPECT_EQ(list->IdentDictionary().size(), 3);
  EXPECT_EQ(list->IdentDictionary().value(QStringLiteral("BOHRUNG:B1")), first);
  EXPECT_EQ(list->IdentDictionary().value(QStringLiteral("BOHRUNG:B2")), second);
  EXPECT_EQ(list->IdentDictionary().value(QStringLiteral("BOHRUNG:B3")), third);
  QString ident;
  EXPECT_TRUE(second->BuildLinkIdent(QStringLiteral("SHORTNAME"), ident));
  EXPECT_EQ(ident, QStringLiteral("BOHRUNG:B2"));
}

TEST_F(QuarloObjectsCache, AnObjectTheCallerKeepsOutlivesItsItem) {
  TQuarloPtr<TGClass_QuarloObject> kept(Borehole("P00012", 9, "K"));
  TGClass_LoadedQuarloObject* item = Cache->AddObjectFrameEmbeddedQuarloObject(kept.get());
  item->HoldQuarloObjectInstance = false;
  Cache->GetQuarloObjects()->RemoveQuarloObject(QStringLiteral("P00012"), 9);
  EXPECT_EQ(Cache->GetQuarloObjects()->Count(), 0);
  EXPECT_EQ(kept->GENDATA_GetShortName(), QStringLiteral("K"));  // still alive (the sanitizer checks it)
}

TEST_F(QuarloObjectsCache, AFormulaObjectIsLoadedOnceAndAFailedLoadAddsNothing) {
  auto database = TGClass_Database::CreateRoot();
  QList<TQuarloObjectLoadRequest> loads;
  SetQuarloObjectLoader([&](TGClass_Database&, TGClass_QuarloObject& AObject, const TQuarloObjectLoadRequest& R) {
    loads << R;
    if (R.ObjectID == 13) throw EQuarloError::CreateStr(QStringLiteral("no such object"), EC_Unknown);
    TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = MakeDefinitions(QStringLiteral("B"), {{"GEN", 1, {"LOCID"}}});
    AObject.RUNTIME_Initialisation(R.ProjectID, quint32(R.ObjectID), defs.get(), QStringLiteral("B"));
  });
  TLTO_TabSet tables;
  tables.set(1);
  TGClass_QuarloObject* o = Cache->FormelQuarloObjectNeeded(*database, QStringLiteral("P00012000700001"), tables);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(Cache->FormelQuarloObjectNeeded(*database, QStringLiteral("P000120007"), tables), o);
  ASSERT_EQ(loads.size(), 1);
  EXPECT_EQ(loads[0].ProjectID, QStringLiteral("P00012"));
  EXPECT_EQ(loads[0].ObjectID, 7);
  EXPECT_TRUE(loads[0].LoadTables.test(1));
  EXPECT_TRUE(loads[0].SkipTables.test(11)) << "data-sequence data are loaded on demand";
  EXPECT_THROW(Cache->FormelQuarloObjectNeeded(*database, QStringLiteral("P000120013"), tables), EQuarloError);
  EXPECT_EQ(Cache->GetQuarloObjects()->Count(), 1);
  EXPECT_EQ(Cache->FormelQuarloObjectNeeded(*database, QStringLiteral("P00012"), tables), nullptr);
  // Without a loader of its own the cache loads through the object data access: a database
  // that is not open gives a clear error, and nothing is added.
  SetQuarloObjectLoader({});
  EXPECT_THROW(Cache->FormelQuarloObjectNeeded(*database, QStringLiteral("P000120008"), tables), EQuarloError);
}

TEST_F(QuarloObjectsCache, SharedDefinitionsAreKeptByTheOwnerAndClearedWithTheCache) {
  TGClass_QuarloObject* a = Borehole("P00012", 1, "A");
  TGClass_QuarloObject* b = Borehole("P00012", 2, "B");
  Cache->AddDatabaseQuarloObject(a, CacheOptionBit(Option_UseDefinitionsCache));
  Cache->AddDatabaseQuarloObject(b, CacheOptionBit(Option_UseDefinitionsCache));
  // Equal definitions are kept once; the objects drop their own copies and still find theirs.
  EXPECT_EQ(Owner->Shared->Count(), 1);
  EXPECT_EQ(a->QuarloObjectDefinitionsInstance(), nullptr);
  EXPECT_FALSE(a->Params()->ObjectTypeDefinitionsCacheGUID().isEmpty());
  EXPECT_EQ(a->QuarloObjectDefinitions(), b->QuarloObjectDefinitions());
  TStringList guids;
  Cache->GetQuarloObjects()->GetObjectTypeDefinitionsGUIDs(guids);
  EXPECT_EQ(guids.Count(), 2);
  Cache->ClearCache();
  EXPECT_EQ(Cache->GetQuarloObjects()->Count(), 0);
  EXPECT_EQ(Owner->Cleared, 1);
  // Without a supporting owner only the cache's own lists are cleared.
  auto alone = TGClass_QuarloObjectsCache::CreateRoot();
  alone->AddRuntimeFrameQuarloObject(Borehole("P00012", 3));
  alone->ClearCache();
  EXPECT_EQ(alone->GetQuarloObjects()->Count(), 0);
  EXPECT_EQ(Owner->Cleared, 1);
}

// Class data whose preparation for drawing fails.
class TFailingClassData : public TG_Quarlo {
  QUARLO_CLASS(TFailingClassData, TG_Quarlo)
 public:
  void GObjectClassData_PrepareForGraphic(TG_Quarlo*, const QString&) override {
    throw EQuarloError::CreateStr(QStringLiteral("cannot be drawn"), EC_Unknown);
  }

 protected:
  TFailingClassData() = default;
};

// The object graphics service on a database that holds the object's project.
class QuarloObjectGraphics : public QuarloObjectsCache {
 protected:
  void SetUp() override {
    QuarloObjectsCache::SetUp();
    Database = TGClass_Database::CreateRoot();
    TQuarloPtr<TGClass_ProjectParams> params = TGClass_ProjectParams::CreateRoot();
    params->SetPrjID(QStringLiteral("P00012"));
    params->SetPrjName(QStringLiteral("Ring road"));
    params->SetPrjAuthor(QStringLiteral("K. M."));
    params->GetEnhancedProjectParams()->AddString(QStringLiteral("first"));
    params->GetEnhancedProjectParams()->AddString(QStringLiteral("second"));
    Project = Database->PROJECT_Needed(params.get());
    ASSERT_NE(Project, nullptr);
    Object.reset(Borehole("P00012", 7, "B7"));
  }
  void TearDown() override {
    Object.reset();
    Database.reset();
    QuarloObjectsCache::TearDown();
  }
  int FieldCount(const char* AName) const {
    const TGClass_FieldDefs* f = Object->TABLES_FindGenDataStructure()->FieldDefs();
    int n = 0;
    for (int i = 0; i < f->Count(); ++i) n += f->Field(i)->Field_Name() == QLatin1String(AName);
    return n;
  }
  TQuarloPtr<TGClass_Database> Database;
  TGClass_DatabaseProject* Project = nullptr;
  TQuarloPtr<TGClass_QuarloObject> Object;
  TQuarloPtr<TGClass_QuarloObjectGraphics> Graphics = TGClass_QuarloObjectGraphics::CreateRoot();
};

TEST_F(QuarloObjectGraphics, TheProjectInformationIsAddedOnceAndWrittenEachTime) {
  // A project manager with three further fields after PRJ_PATH and two parameters.
  TGClass_TableStructure* manager = Database->DatabaseStructures()->AddTableStructure(QStringLiteral("PRJMGR"));
  for (const char* f : {"PRJ_ID", "PRJ_PATH", "PRJ_X1", "PRJ_X2", "PRJ_X3"})
    manager->FieldDefs()->AddTextFieldDef(QLatin1String(f), 40);
  for (int round = 0; round < 2; ++round) {
    Graphics->GENDATA_AddProjectInfo(*Object, *Database);
    EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_NAME")), QStringLiteral("Ring road"));
    EXPECT_EQ(FieldCount("%Project_PRJ_NAME"), 1);
  }
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_USER")), QStringLiteral("K. M."));
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_DATE")), QString()) << "no creation date";
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_X1")), QStringLiteral("first"));
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_X2")), QStringLiteral("second"));
  EXPECT_EQ(FieldCount("%Project_PRJ_X3"), 0) << "the step ends at the field without a parameter";
  const TGClass_FieldDef* name = Object->TABLES_FindGenDataStructure()->FieldDefs()->FindFieldDef(QStringLiteral("%Project_PRJ_NAME"));
  // Each language's message texts name the field, in English too.
  EXPECT_EQ(name->Field_Long(), QStringLiteral("Project Name"));
  EXPECT_EQ(name->Field_LongLocalizeStrings()->GetUIString(gstr_german), QStringLiteral("Projekt Name"));
  // An object of a project the database has not opened keeps its general data.
  TQuarloPtr<TGClass_QuarloObject> other(Borehole("P00099", 1, "X"));
  Graphics->GENDATA_AddProjectInfo(*other, *Database);
  EXPECT_EQ(other->TABLES_FindGenDataStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("%Project_PRJ_NAME")), -1);
}

// Objects initialised from the same definitions read one copy of their type: the project fields
// are the prepared object's own, another object of the type (held or initialised later) has none.
TEST_F(QuarloObjectGraphics, TheProjectInformationGoesIntoThePreparedObjectOnly) {
  TQuarloPtr<TGClass_ObjectTypeDefinitions> definitions =
      MakeDefinitions(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "SHORTNAME"}}});
  const auto initialised = [&] {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Empty_Create();
    o->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, definitions.get(), QStringLiteral("BOHRUNG"));
    AddRow(o->TABLES_TableNeeded(QStringLiteral("GEN")), {{2, QStringLiteral("B7")}});
    return o;
  };
  const auto hasProjectName = [](const TGClass_QuarloObject& AObject) {
    return AObject.TABLES_FindGenDataStructure()->FieldDefs()->FindFieldIndex(QStringLiteral("%Project_PRJ_NAME")) >= 0;
  };
  TQuarloPtr<TGClass_QuarloObject> prepared = initialised();
  TQuarloPtr<TGClass_QuarloObject> other = initialised();
  ASSERT_TRUE(prepared->SharesObjectDefinitions());
  ASSERT_EQ(prepared->ReadObjectDefinitions(), other->ReadObjectDefinitions());
  Graphics->GENDATA_AddProjectInfo(*prepared, *Database);
  EXPECT_EQ(prepared->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_NAME")), QStringLiteral("Ring road"));
  EXPECT_TRUE(hasProjectName(*prepared));
  EXPECT_FALSE(hasProjectName(*other));
  EXPECT_TRUE(other->SharesObjectDefinitions());
  EXPECT_FALSE(hasProjectName(*initialised()));
  EXPECT_FALSE(definitions->FindDefinitionsCoreStructure(QStringLiteral("GEN"))->FieldDefs()->HasField(
      QStringLiteral("%Project_PRJ_NAME")));
}

TEST_F(QuarloObjectGraphics, ClassDataIsPreparedAndTheProjectTableHoldsOneRecord) {
  for (int round = 0; round < 2; ++round) Graphics->CLASSDATA_PrepareForGraphic(*Object, *Database, QString());
  TGClass_Table* table = Object->TABLES_FindTable(QStringLiteral("PRJMGR"));
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->GetValue(table->FindFieldIndex(QStringLiteral("PRJ_ID"))), QStringLiteral("P00012"));
  EXPECT_EQ(table->GetRecord(0)->GetValue(table->FindFieldIndex(QStringLiteral("PRJ_NAME"))), QStringLiteral("Ring road"));
}

// Objects of one type and project prepared for drawing get equal definitions (the project's
// fields and table added alike): the owner keeps one copy and both objects name it.
TEST_F(QuarloObjectGraphics, ObjectsOfOneTypePreparedForDrawingShareOneDefinitionsCopy) {
  // As the document's load makes them: objects of the document, which keeps the definitions.
  TQuarloPtr<TGClass_ObjectTypeDefinitions> definitions =
      MakeDefinitions(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "SHORTNAME"}}});
  const auto borehole = [&](quint32 ANumber, const char* AName) {
    TQuarloPtr<TGClass_QuarloObject> o = TGClass_QuarloObject::Graphic_Create(Owner.get());
    o->RUNTIME_Initialisation(QStringLiteral("P00012"), ANumber, definitions.get(), QStringLiteral("BOHRUNG"));
    AddRow(o->TABLES_TableNeeded(QStringLiteral("GEN")), {{2, QLatin1String(AName)}});
    return o.release();
  };
  TGClass_QuarloObject* a = borehole(1, "A");
  TGClass_QuarloObject* b = borehole(2, "B");
  Cache->AddLoadedGraphicQuarloObject(*Database, a, QString());
  Cache->AddLoadedGraphicQuarloObject(*Database, b, QString());
  EXPECT_EQ(Owner->Shared->Count(), 1);
  EXPECT_EQ(a->Params()->ObjectTypeDefinitionsCacheGUID(), b->Params()->ObjectTypeDefinitionsCacheGUID());
  EXPECT_EQ(a->QuarloObjectDefinitions(), b->QuarloObjectDefinitions());
  EXPECT_EQ(a->GENDATA_GetFieldContent(QStringLiteral("%Project_PRJ_NAME")), QStringLiteral("Ring road"));
  ASSERT_NE(b->TABLES_FindTable(QStringLiteral("PRJMGR")), nullptr);
}

TEST_F(QuarloObjectGraphics, AnObjectThatCannotBePreparedForDrawingStaysOutOfTheCache) {
  SetQuarloObjectLoader([](TGClass_Database&, TGClass_QuarloObject& AObject, const TQuarloObjectLoadRequest& R) {
    TQuarloPtr<TGClass_ObjectTypeDefinitions> defs =
        MakeDefinitions(QStringLiteral("BOHRUNG"), {{"GEN", 1, {"LOCID", "RECID", "SHORTNAME"}}});
    AObject.RUNTIME_Initialisation(R.ProjectID, quint32(R.ObjectID), defs.get(), QStringLiteral("BOHRUNG"));
    AObject.TABLES_TableNeeded(QStringLiteral("GEN"))->SetTableClassData(TFailingClassData::CreateRoot().release());
  });
  // The route of a graphic frame: loaded, then prepared, which fails.
  EXPECT_THROW(Cache->LoadQuarloObjectToGraphic(Owner.get(), *Database, *Project->ProjectParams(), 7, QString()),
               EQuarloError);
  EXPECT_EQ(Cache->GetQuarloObjects()->Count(), 0) << "nothing is added";
  EXPECT_EQ(Cache->GetQuarloObjects()->FindLQuarloObject(QStringLiteral("P00012"), 7), nullptr);
  // The route of a cross section, which hands over an object it loaded itself (the sanitizer
  // sees it freed once).
  Object->TABLES_TableNeeded(QStringLiteral("GEN"))->SetTableClassData(TFailingClassData::CreateRoot().release());
  EXPECT_THROW(Cache->AddLoadedGraphicQuarloObject(*Database, Object.release(), QString()), EQuarloError);
  EXPECT_EQ(Cache->GetQuarloObjects()->Count(), 0);
  // An object that can be drawn is added as before.
  Object.reset(Borehole("P00012", 8, "B8"));
  EXPECT_NE(Cache->AddLoadedGraphicQuarloObject(*Database, Object.release(), QString()), nullptr);
  EXPECT_EQ(Cache->GetQuarloObjects()->Count(), 1);
}

}  // namespace
