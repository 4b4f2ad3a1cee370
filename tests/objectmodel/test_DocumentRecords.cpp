/*
 * Checks the command scripts, the list of documents to create and the RTF template, with the
 * clipboard and collection descriptions they give. The fixture resets the process state, installs
 * the message lookup and registers the object model classes before each test, then undoes this
 * afterwards. Loading is tested without stored bytes: a TG_QuarloLoaded tree is put together by
 * hand and passed to CreateLoaded. In the document list, an item whose identifier has a class to
 * build becomes a real object, one known only by name stays a TG_QuarloLoaded placeholder, and an
 * unknown one is dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/LoadedRecords.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_DocumentRecords.h"
#include "support/TestSupport.h"

namespace {

using loadedtest::AddLoaded;
using loadedtest::AddLoadedValue;
using loadedtest::Messages;

// The object items of a collection, in order.
QList<TG_Quarlo*> ItemsOf(const TG_Quarlo* owner) {
  // Positions where CollectionItemClass gives null are left out, so an index into this list can
  // differ from the index in the owner. The pointers are plain ones; keep the owner alive while
  // using them.
  QList<TG_Quarlo*> items;
  for (int i = 0; i < owner->Count(); ++i)
    if (TG_Quarlo* q = owner->CollectionItemClass(i)) items.append(q);
  return items;
}

class DocumentRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    // Installed after the reset and taken out again in TearDown, so the lookup does not outlast
    // the test.
    SetResStrLookup(Messages);
    RegisterObjectModelClasses();
  }
  void TearDown() override {
    SetResStrLookup(nullptr);
    ResetProcessState();
  }
};

}  // namespace

// --- document records and command scripts --------------------------------------------

TEST_F(DocumentRecordsTest, CommandScriptNameAndFormat) {
  auto scripts = TGClass_CommandScripts::CreateRoot();
  TGClass_CommandScript* s = scripts->AddScript();
  // Without a display name the script falls back to a general name; once one is set, as below,
  // that name is returned.
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("Script"));
  EXPECT_EQ(s->CSVTempFileFormat(), sctf_US);
  EXPECT_EQ(s->HelpClassID(), 7284);
  s->SetDisplayName("Contours");
  EXPECT_EQ(s->GetUserClassName(), QStringLiteral("Contours"));
  s->SetCSVTempFileFormat(sctf_LocalSettings);
  // The format is kept in byte property 4, where sctf_LocalSettings is stored as 1.
  EXPECT_EQ(s->GetPVByte(4), 1);
  EXPECT_EQ(scripts->AddScript()->SortID, 2);
  EXPECT_EQ(scripts->GetImageIndex(), 277);
}

TEST_F(DocumentRecordsTest, RTFTemplateAlwaysHoldsTheEmptyDocument) {
  const QByteArray empty(TGClass_ADC_NewRTFTemplate::EmptyRTFDocument);
  auto fresh = TGClass_ADC_NewRTFTemplate::CreateRoot();
  ASSERT_NE(fresh->RTFTemplateData(), nullptr);
  EXPECT_EQ(fresh->RTFTemplateData()->Bytes(), empty);
  EXPECT_EQ(fresh->GetDocumentType(), QStringLiteral("RTF"));

  auto loaded = TG_QuarloLoaded::CreateRoot();
  // Builds a record whose item 1 holds different RTF text. If the load took it over, the last
  // comparison with the empty document would fail.
  auto* p = static_cast<TG_PropertyStream*>(TG_PropertyStream::StaticClass()->Construct());
  p->SetIdent(1);
  p->SetData(std::make_unique<TQuarloStream>(QByteArray("{\\rtf1 other text}")).release());
  loaded->ReInsertObject(p);
  auto again = TGClass_ADC_NewRTFTemplate::CreateLoaded(loaded.get(), nullptr);
  EXPECT_EQ(again->RTFTemplateData()->Bytes(), empty);
}

TEST_F(DocumentRecordsTest, NewDocumentListOffersMapGraphicAndRTF) {
  auto list = TGClass_ADC_NewDocument::CreateRoot();
  auto offered = TG_Quarlo::CreateRoot();
  // The list fills the object passed in with the classes on offer and returns the caption text.
  EXPECT_EQ(list->ListViewUI_SelectNewClass(offered.get()), QStringLiteral("Create document"));
  const QList<TG_Quarlo*> items = ItemsOf(offered.get());
  ASSERT_EQ(items.size(), 3);
  // Map and graphic are not built here: placeholders carrying their identifiers.
  ASSERT_TRUE(items[0]->InheritsFrom(TG_QuarloLoaded::StaticClass()));
  EXPECT_EQ(static_cast<TG_QuarloLoaded*>(items[0])->LoadedQuarloClassID, 684);
  EXPECT_EQ(static_cast<TG_QuarloLoaded*>(items[1])->LoadedQuarloClassID, 135);
  EXPECT_TRUE(items[2]->InheritsFrom(TGClass_ADC_NewRTFTemplate::StaticClass()));
  // A known name does not mean the class can be built: 684 has a registry entry but came out as a
  // placeholder above, while 659 gives a real object.
  EXPECT_EQ(QuarloClassRegistry().EntryByGUID(684)->QuarloClassName, QStringLiteral("TGClass_EGIS_Map"));
  EXPECT_EQ(CreateQuarloClassByGUID(659)->ClassName(), QStringLiteral("TGClass_CommandScript"));
  RegisterObjectModelClasses();  // again: no duplicate registration
}

// Neither the list of documents to create nor the RTF template offers a clipboard action or
// announces a change.
TEST_F(DocumentRecordsTest, NewDocumentListAndRTFTemplateOfferNoClipboardAction) {
  auto list = TGClass_ADC_NewDocument::CreateRoot();
  auto rtf = TGClass_ADC_NewRTFTemplate::CreateRoot();
  // Both pointers are cast to the base class because a braced list in a range loop needs a single
  // element type.
  for (TG_Quarlo* o : {static_cast<TG_Quarlo*>(list.get()), static_cast<TG_Quarlo*>(rtf.get())}) {
    TTG_ClipboardInfo info;
    // Starting from 7 makes the zeros below meaningful: GetClipboardInfo has to clear both
    // messages itself.
    info.ClassChangeMsg = info.ItemsChangeMsg = 7;
    o->GetClipboardInfo(o->ClassType(), info);
    EXPECT_EQ(info.ClipboardInfo, TClipInsertOptions()) << o->ClassName().toStdString();
    EXPECT_EQ(info.ClassChangeMsg, 0);
    EXPECT_EQ(info.ItemsChangeMsg, 0);
  }
}

TEST_F(DocumentRecordsTest, NewDocumentLoadsItemsOfAnyClass) {
  RegisterObjectModelClasses();
  auto loaded = TG_QuarloLoaded::CreateRoot();
  // Three items with number 0 follow: a class that can be built, one known only by name, and an
  // unknown identifier. Two of them should arrive.
  TG_QuarloLoaded* script = AddLoaded(loaded.get(), 0);
  script->LoadedQuarloClassID = 659;
  AddLoadedValue<TG_PropertyString>(script, 1, QStringLiteral("S"));
  TG_QuarloLoaded* map = AddLoaded(loaded.get(), 0);
  map->LoadedQuarloClassID = 684;
  AddLoadedValue<TG_PropertyString>(map, 1, QStringLiteral("kept"));
  AddLoaded(loaded.get(), 0)->LoadedQuarloClassID = 60000;  // unknown: skipped

  auto list = TGClass_ADC_NewDocument::CreateLoaded(loaded.get(), nullptr);
  const QList<TG_Quarlo*> items = ItemsOf(list.get());
  ASSERT_EQ(items.size(), 2);
  ASSERT_TRUE(items[0]->InheritsFrom(TGClass_CommandScript::StaticClass()));
  EXPECT_EQ(static_cast<TGClass_CommandScript*>(items[0])->DisplayName(), QStringLiteral("S"));
  ASSERT_TRUE(items[1]->InheritsFrom(TG_QuarloLoaded::StaticClass()));
  EXPECT_EQ(static_cast<TG_QuarloLoaded*>(items[1])->LoadedQuarloClassID, 684);
  // The placeholder keeps the values of its record, so the data of a class that is not built here
  // survives the load.
  EXPECT_EQ(items[1]->GetPVString(1), QStringLiteral("kept"));
  EXPECT_EQ(items[1]->SortID, 2);
}

// The collection descriptions the collection frame and the stored forms read.
TEST_F(DocumentRecordsTest, CollectionDescriptions) {
  // A null itemClass marks an object that describes no collection, as the single command script
  // does.
  struct Case {
    TQuarloPtr<TG_Quarlo> obj;
    TCollectionFrameOptions options;
    TG_QuarloClass itemClass;
  };
  Case cases[] = {
      {TGClass_ADC_NewDocument::CreateRoot(), tcfb_allbuttons | tcfb_selectnewclass, TG_Quarlo::StaticClass()},
      {TGClass_CommandScripts::CreateRoot(), tcfb_allbuttons, TGClass_CommandScript::StaticClass()},
      {TGClass_CommandScript::CreateRoot(), {}, nullptr},
  };
  for (Case& c : cases) {
    // Made anew for each case, so no value carries over from the object before.
    TCollectionOptions options;
    c.obj->GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionFrameOption, c.options) << c.obj->ClassName().toStdString();
    EXPECT_EQ(options.CollectionClass, c.itemClass) << c.obj->ClassName().toStdString();
    // The expected hint follows from the item class: 3256 for the two collections, 0 for the
    // script.
    EXPECT_EQ(options.HintRes, c.itemClass ? 3256 : 0);
    EXPECT_EQ(options.PropsMsg, 0);
    EXPECT_EQ(options.MinItemCount, 0);
  }
}
