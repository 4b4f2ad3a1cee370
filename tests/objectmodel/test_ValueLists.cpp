#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "base/EXT_INIT.h"
#include "base/StringList.h"
#include "platform/Registry.h"
#include "base/SysErrors.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValueLists.h"
#include "FakeViewHandlers.h"

namespace {

TQuarloPtr<TGClass_StringList> StringListOf(std::initializer_list<const char*> lines) {
  auto l = TGClass_StringList::CreateRoot();
  for (const char* s : lines) l->AddString(QString::fromUtf8(s));
  return l;
}

}  // namespace

TEST(StringListClass, TextAndIndexedAccess) {
  auto l = StringListOf({"a", "b"});
  EXPECT_EQ(l->Text(), "a\r\nb\r\n");
  l->AtInsertString(0, "z");
  l->AtInsertString(-1, "end");
  EXPECT_EQ(l->Text(), "z\r\na\r\nb\r\nend\r\n");
  l->SetText("x\ny\r\n");
  EXPECT_EQ(l->Count(), 2);
  EXPECT_EQ(l->GetString(1), "y");
  EXPECT_THROW(l->GetString(2), std::out_of_range);
  EXPECT_THROW(l->AtInsertString(5, "q"), std::out_of_range);
}

TEST(StringListClass, FindDeleteReplaceWithAndWithoutCase) {
  auto l = StringListOf({"Alpha", "beta", "alpha"});
  EXPECT_EQ(l->IndexOfString("alpha", false), 2);
  EXPECT_EQ(l->IndexOfString("ALPHA", true), 0);
  EXPECT_FALSE(l->HasString("BETA", false));
  l->ReplaceString("BETA", "gamma", true);
  EXPECT_EQ(l->GetString(1), "gamma");
  l->DeleteString("alpha", true);  // the first equal item only
  EXPECT_EQ(l->Text(), "gamma\r\nalpha\r\n");
}

TEST(StringListClass, NameValueItems) {
  auto l = StringListOf({"Depth=12", "noequals", "Name=x=y"});
  EXPECT_EQ(l->IndexOfName("DEPTH"), 0);
  EXPECT_EQ(l->GetValue("name"), "x=y");
  // A name that is only a prefix of a stored name finds nothing.
  EXPECT_EQ(l->GetValue("Dep"), "");
  EXPECT_EQ(l->IndexOfName("noequals"), -1);
  l->SetValue("Depth", "13");
  EXPECT_EQ(l->GetString(0), "Depth=13");
  l->SetValue("New", "1");
  EXPECT_EQ(l->GetString(3), "New=1");
  l->SetValue("Depth", "");
  EXPECT_EQ(l->IndexOfName("Depth"), -1);
  EXPECT_EQ(l->Count(), 3);
  TStringList params;
  l->GetParamList(params);
  EXPECT_EQ(params.ToStringList(), QStringList({"Name", "New"}));
}

TEST(StringListClass, Conditions) {
  struct Case {
    std::initializer_list<const char*> items;
    const char* value;
    bool orResult;
    bool containsResult;
  };
  const Case cases[] = {
      {{}, "anything", true, true},
      {{"OTHER=x"}, "anything", true, true},  // no condition of the type
      {{"Kind=Sand"}, "sand", true, true},
      {{"kind=Sand,Clay"}, "silty clay", false, true},
      // Two conditions: one holds, one does not; OR needs one, contains needs both.
      {{"Kind=Gravel", "Kind=Clay"}, "Clay", true, false},
      {{"Kind"}, "x", false, false},  // a condition without "=" has the empty value
  };
  for (const Case& c : cases) {
    auto l = StringListOf(c.items);
    SCOPED_TRACE(l->Text().toStdString());
    EXPECT_EQ(l->ConditionOR("Kind", c.value), c.orResult);
    EXPECT_EQ(l->ConditionContains("Kind", c.value), c.containsResult);
  }
}

TEST(StringListClass, ItemsFromAndToPlatformLists) {
  auto l = StringListOf({"a", "B"});
  TStringList target;
  target.Add("b");
  l->GetItems(target, true);  // the platform list compares without case
  EXPECT_EQ(target.ToStringList(), QStringList({"b", "a"}));
  TStringList more(QStringList{"a", "c", "c"});
  l->AddItems(more, true);
  EXPECT_EQ(l->Text(), "a\r\nB\r\nc\r\n");
  l->SetItems(more);
  EXPECT_EQ(l->Count(), 3);
}

// The numbered values "E0", "E1" ... of the user's settings, in an in-memory store.
TEST(StringListClass, SettingsRoundTrip) {
  SetUserRegistry(std::make_unique<TMemRegistryStore>());
  auto l = StringListOf({"one", "two"});
  l->REGWriteStrings("Grid", "Sec");
  EXPECT_EQ(RegReadString("Grid", "Sec", "E0", ""), "one");
  EXPECT_EQ(RegReadString("Grid", "Sec", "E1", ""), "two");
  auto r = StringListOf({"old"});
  r->REGReadStrings("Grid", "Sec");
  EXPECT_EQ(r->Text(), "one\r\ntwo\r\n");
  // A section without values empties the list; at most 100 values are read.
  r->REGReadStrings("Grid", "Missing");
  EXPECT_EQ(r->Count(), 0);
  TStringList many;
  for (int i = 0; i < 105; ++i) many.Add(QString::number(i));
  auto big = TGClass_StringList::CreateRoot();
  big->SetItems(many);
  big->REGWriteStrings("Grid", "Big");
  r->REGReadStrings("Grid", "Big");
  EXPECT_EQ(r->Count(), 100);
  EXPECT_EQ(r->GetString(99), "99");
}

TEST(IDListClass, AddFindDelete) {
  auto l = TGClass_IDList::CreateRoot();
  const qint32 ids[] = {4, 7, 4};
  l->AddIDs(ids);
  EXPECT_FALSE(l->AddNotExistingID(7));
  EXPECT_TRUE(l->AddNotExistingID(9));
  EXPECT_EQ(l->IndexOfID(4), 0);
  EXPECT_TRUE(l->DeleteID(4));
  EXPECT_EQ(l->GetSeparatedIDs(u','), "7,4,9");
  EXPECT_FALSE(l->DeleteID(100));
  EXPECT_FALSE(l->SetIDValueAt(3, 1));
  EXPECT_TRUE(l->SetIDValueAt(2, 1));
  l->AtInsertID(0, 2);
  EXPECT_EQ(l->GetSeparatedIDs(u';'), "2;7;4;1");
  TQuarloIntegerCollection in;
  in << 7 << 8;
  l->AddFromList(in, false);
  EXPECT_EQ(l->GetSeparatedIDs(u','), "2,7,4,1,8");
  TQuarloIntegerCollection out;
  l->CopyIds(out);
  EXPECT_EQ(out.size(), 5);
}

// An id list offers no clipboard action, whatever the clipboard holds (a string list, made the
// same way, offers copying).
TEST(IDListClass, OffersNothingForTheClipboard) {
  auto l = TGClass_IDList::CreateRoot();
  l->AddID(5);
  for (TG_QuarloClass clip : {TGClass_IDList::StaticClass(), TGClass_StringList::StaticClass(), TG_QuarloClass()}) {
    TTG_ClipboardInfo info;
    info.ClassChangeMsg = info.ItemsChangeMsg = 7;
    l->GetClipboardInfo(clip, info);
    EXPECT_EQ(info.ClipboardInfo, TClipInsertOptions());
    EXPECT_EQ(info.ClassChangeMsg, 0);
    EXPECT_EQ(info.ItemsChangeMsg, 0);
  }
  auto strings = TGClass_StringList::CreateRoot();
  TTG_ClipboardInfo info;
  strings->GetClipboardInfo(TGClass_StringList::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(tclpo_CopyClass));
}

TEST(IDListClass, SeparatedTexts) {
  auto l = TGClass_IDList::CreateRoot();
  EXPECT_EQ(l->GetSeparatedIDs(u','), "");
  l->SetSeparatedIDs(" 5 ; 3;; 1 ", u';', false, true);
  EXPECT_EQ(l->GetSeparatedIDs(u','), "1,3,5");
  l->AddIDs(std::array<qint32, 1>{-1});
  EXPECT_EQ(l->GetSeparatedIDs(u','), "1,3,5,4294967295");

  l->SetSeparatedIDs("1,x,3", u',', true, false);
  EXPECT_EQ(l->GetSeparatedIDs(u','), "1,3");
  // Without IgnoreExceptions the ids before the bad item stay.
  EXPECT_THROW(l->SetSeparatedIDs("6,x,3", u',', false, false), EConvertError);
  EXPECT_EQ(l->GetSeparatedIDs(u','), "6");

  TStringList lines(QStringList{"10", "no", "", "12"});
  l->SetIDsFromList(lines);
  TStringList back;
  back.Add("junk");
  l->GetIDsToList(back);
  EXPECT_EQ(back.ToStringList(), QStringList({"10", "12"}));
}

TEST(FloatListClass, ValuesByIndex) {
  auto l = TGClass_FloatList::CreateRoot();
  l->AddPropertyCollectionItem(TG_PropertyReal::StaticClass());
  l->SetFloatValue(0, 2.5);
  EXPECT_DOUBLE_EQ(l->GetFloatValue(0), 2.5);
  EXPECT_THROW(l->GetFloatValue(1), std::out_of_range);
}

TEST(LocalizeStrings, SetStringKeepsOneItemPerLanguageAndNotifies) {
  auto l = TGClass_LocalizeStrings::CreateRoot();
  int fired = 0;
  l->OnSetString_Event = [&](TGClass_LocalizeStrings* sender) {
    EXPECT_EQ(sender, l.get());
    ++fired;
  };
  l->SetString(gstr_german, "Ton");
  l->SetString(gstr_german, "Lehm");
  EXPECT_EQ(l->Count(), 1);
  EXPECT_EQ(l->GetString(gstr_german), "Lehm");
  l->SetString(gstr_german, "");
  EXPECT_EQ(l->Count(), 0);
  EXPECT_EQ(fired, 3);
  l->SetString(gstr_english, "");  // nothing to remove, still notified
  EXPECT_EQ(fired, 4);
}

TEST(LocalizeStrings, FallbackOrder) {
  auto l = TGClass_LocalizeStrings::CreateRoot();
  l->SetString(gstr_dutch, "klei");
  UserLanguage = gstr_france;
  EXPECT_EQ(l->GetUIString(gstr_automatic), "klei");
  // No Dutch step here, but Dutch is the first item.
  EXPECT_EQ(l->GetLocalizeString(BuildLocalizeUIString, gstr_automatic), "klei");
  EXPECT_EQ(l->GetString(gstr_france), "");

  l->SetString(gstr_german, "Ton");
  EXPECT_EQ(l->GetUIString(gstr_automatic), "Ton");
  l->SetString(gstr_english, "clay");
  l->SetString(gstr_france, "argile");
  EXPECT_EQ(l->GetUIString(gstr_automatic), "argile");
  EXPECT_EQ(l->GetUIString(gstr_russian), "clay");
  EXPECT_EQ(l->GetLocalizeString(BuildLocalizeLanguageString, gstr_german), "Ton");
  UserDataInputLanguage = gstr_german;
  EXPECT_EQ(l->GetLocalizeString(BuildLocalizeDataInputString, gstr_automatic), "Ton");
  EXPECT_EQ(l->BuildIPString(gstr_english, "dflt"), "Ton");
  EXPECT_EQ(l->BuildUIString(gstr_english, "dflt"), "argile");
  auto empty = TGClass_LocalizeStrings::CreateRoot();
  EXPECT_EQ(empty->BuildUIString(gstr_german, "dflt"), "dflt");
}

TEST(LocalizeStrings, RemoveDynamicUnitsAndBrackets) {
  struct Case {
    const char* text;
    bool keep;
    const char* expected;
  };
  const Case cases[] = {
      {"Depth [$%du:m$]", false, "Depth"},
      {"Depth [$%du:m$]", true, "Depth []"},
      {"Depth $%du:m", false, "Depth $%du:m"},  // no closing "$"
      {"$%du:m$ first", false, "first"},        // nothing before the macro
      {"A ($%du:m$) and ($%du:s$)", false, "A  and ($%du:s$)"},
  };
  for (const Case& c : cases) {
    auto l = TGClass_LocalizeStrings::CreateRoot();
    l->SetString(gstr_english, c.text);
    l->RemoveDynamicUnits(c.keep);
    EXPECT_EQ(l->GetString(gstr_english), c.expected) << c.text;
  }
  auto l = TGClass_LocalizeStrings::CreateRoot();
  l->SetString(gstr_german, "Tiefe [m]");
  l->SetString(gstr_english, "Depth");
  l->RemoveBrackets();
  EXPECT_EQ(l->GetString(gstr_german), "Tiefe");
  EXPECT_EQ(l->GetString(gstr_english), "Depth");
}

TEST(LocalizeStrings, SetupNewAndClearContentKeepTheAutomaticText) {
  auto l = TGClass_LocalizeStrings::CreateRoot();
  l->SetString(gstr_german, "alt");
  l->SetupNew("neu");
  EXPECT_EQ(l->Count(), 1);
  EXPECT_EQ(l->GetString(gstr_automatic), "neu");
  l->SetString(gstr_english, "x");
  l->ClearContent();
  EXPECT_EQ(l->Count(), 1);
  EXPECT_EQ(l->GetUIString(gstr_german), "neu");
  TResourceLanguages langs = 0xFFFF;
  l->GetEditResourceLanguages(nullptr, langs);
  EXPECT_EQ(langs, 0);
}

TEST(LocalizeStrings, ItemIdentityAndCopy) {
  auto l = TGClass_LocalizeStrings::CreateRoot();
  l->SetString(gstr_france, "argile");
  QString id;
  ASSERT_TRUE(l->Item(0)->CollectionCompareItemID(id));
  EXPECT_EQ(id, "4");
  auto copy = TGClass_LocalizeStrings::CreateRoot();
  copy->AssignClass(l.get());
  EXPECT_EQ(copy->GetString(gstr_france), "argile");
  EXPECT_EQ(copy->Item(0)->ParentQuarlo, copy.get());
}

TEST(LocalizeStrings, SetupFromResourceTakesTheTableLanguages) {
  LoadAllStringResources();
  auto l = TGClass_LocalizeStrings::CreateRoot();
  l->SetupFromResource(1001);
  EXPECT_EQ(l->Count(), 2);
  EXPECT_EQ(l->GetString(gstr_german), "Grafik bearbeiten");
  EXPECT_EQ(l->GetString(gstr_english), "Edit graphics");
  UserLanguage = gstr_english;
  EXPECT_EQ(l->GetUserClassName(), "Translations");
  EXPECT_EQ(l->Item(0)->GetUserClassName(), "German");
  // The list shows the languages' picture, each entry its language's flag.
  EXPECT_EQ(l->GetImageIndex(), 369);
  EXPECT_EQ(l->FindLanguage(gstr_german)->GetImageIndex(), 370);
  EXPECT_EQ(l->FindLanguage(gstr_english)->GetImageIndex(), 371);
}

TEST(ValueLists, StreamRoundTrip) {
  RegisterQuarloClass(TGClass_StringList::StaticClass(), TGClass_StringList::ClassID);
  RegisterQuarloClass(TGClass_IDList::StaticClass(), TGClass_IDList::ClassID);
  RegisterQuarloClass(TGClass_LocalizeString::StaticClass(), TGClass_LocalizeString::ClassID);
  RegisterQuarloClass(TGClass_LocalizeStrings::StaticClass(), TGClass_LocalizeStrings::ClassID);

  auto strings = StringListOf({"a=1", "b"});
  TQuarloStream s1;
  strings->SaveQuarloClassToStream(s1);
  s1.SetPosition(0);
  auto strings2 = TGClass_StringList::CreateRoot();
  strings2->LoadQuarloClassFromStream(s1);
  EXPECT_EQ(strings2->Text(), "a=1\r\nb\r\n");

  auto ids = TGClass_IDList::CreateRoot();
  ids->SetSeparatedIDs("3,-1", u',', false, false);
  TQuarloStream s2;
  ids->SaveQuarloClassToStream(s2);
  s2.SetPosition(0);
  auto ids2 = TGClass_IDList::CreateRoot();
  ids2->LoadQuarloClassFromStream(s2);
  EXPECT_EQ(ids2->GetSeparatedIDs(u','), "3,4294967295");

  auto texts = TGClass_LocalizeStrings::CreateRoot();
  texts->SetString(gstr_german, "Ton");
  texts->SetString(gstr_english, "clay");
  TQuarloStream s3;
  texts->SaveQuarloClassToStream(s3);
  s3.SetPosition(0);
  auto texts2 = TGClass_LocalizeStrings::CreateRoot();
  texts2->LoadQuarloClassFromStream(s3);
  ASSERT_EQ(texts2->Count(), 2);
  EXPECT_EQ(texts2->GetString(gstr_english), "clay");
  EXPECT_EQ(texts2->Item(0)->ParentQuarlo, texts2.get());
}

// In a tree a translation list stands alone: its language texts get nodes of their own only
// while the list carries a comparison record, where each text shows its comparison state.
TEST(LocalizeStrings, LanguageTextsGetTreeNodesOnlyInAComparison) {
  for (bool compared : {false, true}) {
    auto l = TGClass_LocalizeStrings::CreateRoot();
    l->SetString(gstr_german, QStringLiteral("Tiefe"));
    l->SetString(gstr_english, QStringLiteral("Depth"));
    if (compared) l->Compare_QuarloCompareNeeded();
    FakeTreeHandler tree;
    l->TreeViewUI_AddRootClassTree(&tree);
    ASSERT_EQ(tree.Roots.size(), 1);
    QList<TG_Quarlo*> children;
    for (FakeTreeHandler::Node* n : tree.Roots.first()->Children) children.append(n->Data);
    const QList<TG_Quarlo*> expected =
        compared ? QList<TG_Quarlo*>{l->FindLanguage(gstr_german), l->FindLanguage(gstr_english)}
                 : QList<TG_Quarlo*>{};
    EXPECT_EQ(children, expected) << compared;
    l->TreeViewUI_ClearConnection();
    for (TG_Quarlo* c : children) c->TreeViewUI_ClearConnection();
  }
}
