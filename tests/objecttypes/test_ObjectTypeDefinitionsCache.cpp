// The cache of object type definitions by GUID and a holder that offers it to its objects.
#include <gtest/gtest.h>

#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitionsCache.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

// Stands in for the holders of a cache (a graphic document, an objects cache): it owns the
// cache as its child and offers it to what it holds.
class TGClass_CacheHolderDouble : public TG_Quarlo, public IQuarloObjectTypeDefinitionsCache {
  // Cache is filled and emptied through the interface methods below. Loaded is a structure held
  // beside it, so the last test can show that code deep inside a held object gets to this
  // interface without being handed the cache.
  QUARLO_CLASS(TGClass_CacheHolderDouble, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Cache, TGClass_ObjectTypeDefinitionsCache),
                    (Child, 2, Loaded, TGClass_TableStructure))
 public:
  // Frees the items but keeps the Cache child, so Count can still be asked afterwards and gives 0.
  void ClearObjectTypeDefinitionsCache() override { Cache()->FreeAll(); }
  // AGUID is an output: passed on by reference, it brings back the GUID of the item that now
  // stands for ASource, whether that item is new or was there before.
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(TGClass_ObjectTypeDefinitions* ASource,
                                                                   quint8 AOptions, QString& AGUID) override {
    return Cache()->AddDifferentObjectTypeDefinitions(ASource, AOptions, AGUID);
  }
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) override {
    return Cache()->FindObjectTypeDefinitions(AGUID);
  }

 protected:
  TGClass_CacheHolderDouble() = default;
};

namespace {

class DefinitionsCache : public ::testing::Test {
 protected:
  // Runs ahead of each test body, so the classes are registered before the first CreateRoot and
  // before anything is read back from bytes.
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
  }
  // Definitions with one object type (with its run-time variables) and one core table.
  static TQuarloPtr<TGClass_ObjectTypeDefinitions> Definitions(const QString& ATypeDescriptor) {
    // Builds a fresh tree on each call. Two calls with the same descriptor give equal content in
    // different objects, so a match in the cache must come from comparing content and not
    // addresses.
    auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
    TGClass_ObjectType* type = definitions->GetObjectTypes()->AddObjectType(ATypeDescriptor);
    // The value "1" is what the first test later changes to "2" to get definitions that count as
    // different.
    type->ObjectTypeVars()->AddVar(QStringLiteral("OWN"), 1, QStringLiteral("1"));
    // As after a load: the stored variables first, then the run-time ones.
    type->ObjectTypeVars()->AddRuntimeObjectTypeVars();
    definitions->AddCoreTableStructure(QStringLiteral("GEN"))->Description()->SetTab_Type(1);
    return definitions;
  }
};

TEST_F(DefinitionsCache, EqualDefinitionsShareOneItem) {
  auto cache = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  auto first = Definitions(QStringLiteral("BOREA"));
  QString guid1, guid2, guid3, guid4;
  TGClass_ObjectTypeDefinitions* cached = cache->AddDifferentObjectTypeDefinitions(first.get(), 0, guid1);
  ASSERT_NE(cached, nullptr);
  EXPECT_NE(cached, first.get()) << "the cache keeps a copy";
  EXPECT_FALSE(guid1.isEmpty());
  // The temporary definitions die at the end of this statement. The returned pointer is still good
  // because it is the item cached from first, and the option bit does not change that outcome
  // here.
  EXPECT_EQ(cache->AddDifferentObjectTypeDefinitions(Definitions(QStringLiteral("BOREA")).get(),
                                                     CacheOptionBit(Option_UseDefinitionsCache), guid2),
            cached);
  EXPECT_EQ(guid2, guid1);

  // Differing only in their run-time variables.
  auto without = Definitions(QStringLiteral("BOREA"));
  // The count is taken before the deletion so that the ASSERT_LT below proves something was
  // removed. Without that proof the next match could be one between identical definitions.
  const int withRuntime = without->GetObjectTypes()->ObjectType(0)->ObjectTypeVars()->VarCount();
  without->GetObjectTypes()->ObjectType(0)->ObjectTypeVars()->DeleteRuntimeObjectTypeVars();
  ASSERT_LT(without->GetObjectTypes()->ObjectType(0)->ObjectTypeVars()->VarCount(), withRuntime);
  // Run-time variables do not count in the comparison: the shorter definitions still map to the
  // first item and its GUID.
  EXPECT_EQ(cache->AddDifferentObjectTypeDefinitions(without.get(), 0, guid3), cached);
  EXPECT_EQ(guid3, guid1);
  EXPECT_EQ(cached->GetObjectTypes()->ObjectType(0)->ObjectTypeVars()->VarCount(), withRuntime)
      << "the cached copy gets its run-time variables back after the comparison";
  EXPECT_EQ(cache->Count(), 1);

  // Other definitions (an own variable changed) get an item of their own.
  auto other = Definitions(QStringLiteral("BOREA"));
  other->GetObjectTypes()->ObjectType(0)->ObjectTypeVars()->FindVar(QStringLiteral("OWN"))->SetObjectTypeVarValue(QStringLiteral("2"));
  TGClass_ObjectTypeDefinitions* second = cache->AddDifferentObjectTypeDefinitions(other.get(), 0, guid4);
  EXPECT_NE(second, cached);
  EXPECT_NE(guid4, guid1);
  EXPECT_EQ(cache->Count(), 2);
  // The second item must not disturb the first, so both GUIDs are looked up again and lead to
  // their own definitions.
  EXPECT_EQ(cache->FindObjectTypeDefinitions(guid1), cached);
  EXPECT_EQ(cache->FindObjectTypeDefinitions(guid4), second);
}

TEST_F(DefinitionsCache, EmptyOrUnknownGUIDsFindNothing) {
  auto cache = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  EXPECT_EQ(cache->FindObjectTypeDefinitions(QString()), nullptr);
  QString guid;
  cache->AddDifferentObjectTypeDefinitions(Definitions(QStringLiteral("BOREA")).get(), 0, guid);
  // Asked again now that the cache has an item: an empty GUID must not fall back to the one that
  // is there.
  EXPECT_EQ(cache->FindObjectTypeDefinitions(QString()), nullptr);
  EXPECT_EQ(cache->FindObjectTypeDefinitions(QStringLiteral("{00000000-0000-0000-0000-000000000000}")), nullptr);
  // At this point guid still holds the value from the add above. A null source returns null and
  // also empties the output, so a caller cannot go on with an old GUID.
  EXPECT_EQ(cache->AddDifferentObjectTypeDefinitions(nullptr, 0, guid), nullptr);
  EXPECT_EQ(guid, QString());
}

TEST_F(DefinitionsCache, UselessDefinitionsAreFreed) {
  auto cache = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  QString a, b, c;
  cache->AddDifferentObjectTypeDefinitions(Definitions(QStringLiteral("A")).get(), 0, a);
  cache->AddDifferentObjectTypeDefinitions(Definitions(QStringLiteral("B")).get(), 0, b);
  cache->AddDifferentObjectTypeDefinitions(Definitions(QStringLiteral("C")).get(), 0, c);
  TStringList used;
  used.SetSorted(true);
  // With duplicates ignored the second Add of a is dropped, so the list names two GUIDs, and it is
  // sorted rather than in the order of the calls.
  used.SetDuplicates(dupIgnore);
  used.Add(c);
  used.Add(a);
  used.Add(a);
  // The list names what is still in use. Of three items A and C are kept and B, which is not
  // listed, is freed, which leaves 2.
  cache->RemoveUselessObjectTypeDefinitions(used);
  EXPECT_EQ(cache->Count(), 2);
  EXPECT_NE(cache->FindObjectTypeDefinitions(a), nullptr);
  EXPECT_EQ(cache->FindObjectTypeDefinitions(b), nullptr);
  EXPECT_NE(cache->FindObjectTypeDefinitions(c), nullptr);
  // An empty list means that nothing is in use, not that there is nothing to do: the two remaining
  // items go as well.
  cache->RemoveUselessObjectTypeDefinitions(TStringList());
  EXPECT_EQ(cache->Count(), 0);
}

TEST_F(DefinitionsCache, TheGUIDsSurviveTheStoredForm) {
  auto cache = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  QString guid;
  cache->AddDifferentObjectTypeDefinitions(Definitions(QStringLiteral("BOREA")).get(), 0, guid);
  auto loaded = TGClass_ObjectTypeDefinitionsCache::CreateRoot();
  // The load goes into a second, empty cache, so what is found there can come from the stored
  // bytes alone. Were a GUID made anew at load, the lookup by the old one would return null.
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(cache->SaveQuarloClassToBytes()));
  ASSERT_EQ(loaded->Count(), 1);
  EXPECT_EQ(loaded->Item(0)->GUID(), guid) << "a loaded item keeps its GUID";
  ASSERT_NE(loaded->FindObjectTypeDefinitions(guid), nullptr);
  EXPECT_EQ(loaded->FindObjectTypeDefinitions(guid)->GetObjectTypes()->ObjectType(0)->Descriptor(),
            QStringLiteral("BOREA"));
  // Two new items never share a GUID.
  auto one = TGClass_ObjectTypeDefinitionsCacheItem::CreateRoot();
  auto two = TGClass_ObjectTypeDefinitionsCacheItem::CreateRoot();
  EXPECT_NE(one->GUID(), two->GUID());
  EXPECT_FALSE(one->GUID().isEmpty());
}

TEST_F(DefinitionsCache, AHeldTableReachesTheCacheOfItsHolder) {
  auto holder = TGClass_CacheHolderDouble::CreateRoot();
  QString guid;
  holder->AddDifferentObjectTypeDefinitions(Definitions(QStringLiteral("BOREA")).get(), 0, guid);
  ASSERT_EQ(holder->Cache()->Count(), 1);
  EXPECT_NE(holder->FindObjectTypeDefinitions(guid), nullptr);
  // A table description of a held structure refreshes the holder's cache through the
  // interface (its release operation).
  EXPECT_FALSE(holder->Loaded()->Description()->DescriptorDuplicate());
  // The count falls from 1 to 0 although the test calls no clearing method itself: the question to
  // the description did it. Definitions obtained from the cache earlier must not be used after
  // such a call.
  EXPECT_EQ(holder->Cache()->Count(), 0);
}

}  // namespace
