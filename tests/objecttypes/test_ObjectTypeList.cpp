// The object types of a set of definitions as a collection: look-up by descriptor, the bulk
// changes to every object type, the collection's caption, image and frame, and deletions
// asked of the owning definitions (and of nobody for a loose list).
#include <gtest/gtest.h>

#include "base/EXT_INIT.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"

namespace {

// Copies the list entry by entry, so a comparison covers order, count and letter case, and a
// failure can print the entries.
QStringList Strings(const TGClass_StringList* AList) {
  QStringList out;
  for (qsizetype i = 0; i < AList->Count(); ++i) out << AList->GetString(i);
  return out;
}

// Two object types that share the core table BOH2, so a bulk change can be seen to reach past the
// first hit. Boh and Peg are the pointers AddObjectType returned for entries of List; each test
// starts with a fresh set.
class ObjectTypeList : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    List = TGClass_ObjectTypes::CreateRoot();
    Boh = List->AddObjectType(QStringLiteral("BOHRUNG"));
    Boh->SetCoreTableDescriptors({QStringLiteral("BOH1"), QStringLiteral("BOH2")});
    // The third entry repeats the first in other letters; the rename test depends on that pair.
    Boh->ObjectTypeDictionaries()->SetText(QStringLiteral("DIC1\nDIC2\ndic1"));
    // Two bits, 64 + 4 = 68, while Peg gets bit 6 alone. The second bit lets the bulk test tell
    // clearing one bit from zeroing the whole value.
    Boh->SetOptions((1u << 6) | (1u << 2));
    Peg = List->AddObjectType(QStringLiteral("PEGEL"));
    Peg->SetCoreTableDescriptors({QStringLiteral("BOH2")});
    Peg->ObjectTypeDictionaries()->SetText(QStringLiteral("DIC3"));
    Peg->SetOptions(1u << 6);
  }
  TQuarloPtr<TGClass_ObjectTypes> List;
  TGClass_ObjectType* Boh = nullptr;
  TGClass_ObjectType* Peg = nullptr;
};

TEST_F(ObjectTypeList, FindsADescriptorWithoutRegardToCase) {
  EXPECT_EQ(List->ObjectTypeByDescriptor(QStringLiteral("pegel")), Peg);
  EXPECT_EQ(List->ObjectTypeByDescriptor(QStringLiteral("Bohrung")), Boh);
  EXPECT_EQ(List->ObjectTypeByDescriptor(QStringLiteral("SONDE")), nullptr);
}

TEST_F(ObjectTypeList, RenamesOnlyTheFirstEntryOfADictionaryListedTwice) {
  // "Dic1" matches both "DIC1" and "dic1" when case is ignored, yet the expected list changes at
  // index 0 and keeps index 2: the replacement stops at the first hit in a dictionary list.
  List->ChangeDictionaryItemDescriptor(QStringLiteral("Dic1"), QStringLiteral("NEWDIC"));
  EXPECT_EQ(Strings(Boh->ObjectTypeDictionaries()), (QStringList{"NEWDIC", "DIC2", "dic1"}));
  EXPECT_EQ(Strings(Peg->ObjectTypeDictionaries()), QStringList{"DIC3"});
}

TEST_F(ObjectTypeList, BulkChangesReachEveryObjectType) {
  // With false the new name takes the place of the old one: Boh goes from BOH1, BOH2 to BOH1,
  // BOH9. With true, below, BOH9 stays and BOH7 joins it.
  List->SetTableDescs(QStringLiteral("BOH2"), QStringLiteral("BOH9"), false);
  EXPECT_EQ(Strings(Boh->CoreTableNames()), (QStringList{"BOH1", "BOH9"}));
  EXPECT_EQ(Strings(Peg->CoreTableNames()), QStringList{"BOH9"});
  List->SetTableDescs(QStringLiteral("BOH9"), QStringLiteral("BOH7"), true);
  EXPECT_TRUE(Strings(Boh->CoreTableNames()).contains("BOH9"));
  EXPECT_TRUE(Strings(Boh->CoreTableNames()).contains("BOH7"));
  EXPECT_TRUE(Strings(Peg->CoreTableNames()).contains("BOH7"));
  List->DeleteTable(QStringLiteral("BOH7"));
  EXPECT_FALSE(Strings(Peg->CoreTableNames()).contains("BOH7"));

  List->RemoveDynamicUnits();
  EXPECT_FALSE(Boh->GetHasDynamicUnits());
  EXPECT_FALSE(Peg->GetHasDynamicUnits());
  EXPECT_TRUE(Boh->GetCanCreate()) << "only the dynamic-units bit is cleared";

  List->RemoveAllOTDictionaries();
  EXPECT_EQ(Boh->ObjectTypeDictionaries()->Count(), 0);
  EXPECT_EQ(Peg->ObjectTypeDictionaries()->Count(), 0);
  List->RemoveCoreTableNames();
  EXPECT_EQ(Boh->CoreTableNames()->Count(), 0);
  EXPECT_EQ(Peg->CoreTableNames()->Count(), 0);
}

TEST_F(ObjectTypeList, CollectionShowsItsSearchPanelAndHasNoClipboard) {
  EXPECT_EQ(List->GetUserClassName(), ResStr(1982));
  EXPECT_EQ(List->GetImageIndex(), 170);
  TCollectionOptions options;
  List->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TGClass_ObjectType::StaticClass());
  EXPECT_TRUE(options.CollectionFrameOption.testFlag(tcfb_SearchPanel));
  TTG_ClipboardInfo info;
  // Filled with set bits beforehand, so a GetClipboardInfo that left the record untouched would
  // fail the comparison with the empty set.
  info.ClipboardInfo = TClipInsertOptions::FromBits(0xFF);
  List->GetClipboardInfo(TGClass_ObjectType::StaticClass(), info);
  EXPECT_EQ(info.ClipboardInfo, TClipInsertOptions());
}

TEST_F(ObjectTypeList, ALooseListDeletesWithoutAskingAndDefinitionsAreAsked) {
  QString message;
  EXPECT_TRUE(List->CanDeleteCollectionItem(Boh, message));
  EXPECT_TRUE(message.isEmpty());

  // Inside definitions, a type that another type links into cannot go.
  auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_ObjectType* linked = defs->ObjectTypes()->AddObjectType(QStringLiteral("BOHRUNG"));
  TGClass_ObjectType* linking = defs->ObjectTypes()->AddObjectType(QStringLiteral("PEGEL"));
  // The link is held as a descriptor, not a pointer, and runs one way: PEGEL names BOHRUNG. So
  // BOHRUNG is refused with a message, while PEGEL, which nobody names, may go.
  linking->LinkedObjectTypes()->AddString(QStringLiteral("BOHRUNG"));
  EXPECT_FALSE(defs->ObjectTypes()->CanDeleteCollectionItem(linked, message));
  EXPECT_FALSE(message.isEmpty());
  message.clear();
  EXPECT_TRUE(defs->ObjectTypes()->CanDeleteCollectionItem(linking, message));
}

}  // namespace
