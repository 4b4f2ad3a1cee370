// The dictionaries, signs and dependencies of object types: dictionary lists, loading them
// with the sign libraries once, where a dictionary is used, the object type's own
// dictionaries, and the single sign of a code.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ObjectTypeServicesTestSupport.h"
#include "base/SignRecords.h"
#include "config/TG_TranslationTypes.h"
#include "dictionaries/TG_Dictionary.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeSigns.h"
#include "platform/Registry.h"
#include "support/ProgressDouble.h"

namespace {

class ServiceDictionaries : public ObjectTypeServices {
 protected:
  // "T": GEN (type 1, fields with DGEN and a blank dictionary), LAY (type 2, language 2, a
  // field with DLAY and one with DGEN), own dictionaries OWN1 and OWN2.
  void SetUp() override {
    ObjectTypeServices::SetUp();
    TGClass_TableStructure* gen = Table(QStringLiteral("GEN"), 1, {"LOCID", "RECID"});
    // Fields is called once per dictionary name, since all fields of one call share the dictionary
    // given.
    Fields(gen, {"A"}, QStringLiteral("DGEN"));
    // A dictionary name of blanks counts as none; the expected lists below contain no entry for
    // field B.
    Fields(gen, {"B"}, QStringLiteral("   "));
    TGClass_TableStructure* lay = Table(QStringLiteral("LAY"), 2, {"LOCID", "RECID"});
    lay->Description()->SetTab_Language(2);
    Fields(lay, {"SOIL"}, QStringLiteral("DLAY"));
    // DGEN is used by both tables, and in LAY it follows DLAY. The order in a list therefore shows
    // which table was visited first, and a repeated entry would show up.
    Fields(lay, {"C"}, QStringLiteral("DGEN"));
    T = Type(QStringLiteral("T"), {"GEN", "LAY"}, QStringLiteral("Type T"));
    T->ObjectTypeDictionaries()->AddString(QStringLiteral("OWN1"));
    T->ObjectTypeDictionaries()->AddString(QStringLiteral("OWN2"));
  }
  // Returns the dictionaries of "T" in the order built: those of the fields first, then the type's
  // own.
  QStringList List(bool loadTabs, const TLTO_TabSet& load, const TLTO_TabSet& skip) {
    TStringList l;
    Defs->BuildDictionaryList(QStringLiteral("T"), loadTabs, load, skip, l, nullptr, nullptr);
    return Lines(l);
  }
  TGClass_ObjectType* T = nullptr;
};

TEST_F(ServiceDictionaries, DictionaryListsByTableSets) {
  const struct {
    bool loadTabs;
    // The numbers in the sets are table types, 1 for GEN and 2 for LAY. An empty load set means no
    // restriction.
    TLTO_TabSet load, skip;
    QStringList dictionaries;
  } cases[] = {
      {false, TabSetOf({2}), TabSetOf({2}), {"DGEN", "DLAY", "OWN1", "OWN2"}},  // sets only count with loadTabs
      {true, TLTO_TabSet(), TLTO_TabSet(), {"DGEN", "DLAY", "OWN1", "OWN2"}},
      {true, TabSetOf({2}), TLTO_TabSet(), {"DLAY", "DGEN", "OWN1", "OWN2"}},
      {true, TLTO_TabSet(), TabSetOf({2}), {"DGEN", "OWN1", "OWN2"}},
      {true, TabSetOf({2}), TabSetOf({2}), {"OWN1", "OWN2"}},  // the skip set wins
  };
  // Loading type 2 visits LAY alone and gives DLAY before DGEN, while skipping type 2 leaves DGEN
  // from GEN. The type's own dictionaries are listed in each case, even when every table is
  // excluded.
  for (const auto& c : cases) EXPECT_EQ(List(c.loadTabs, c.load, c.skip), c.dictionaries);
}

TEST_F(ServiceDictionaries, NeededDictionariesLeaveTheList) {
  TStringList list;
  for (const char* d : {"DGEN", "UNUSED", "DLAY", "OWN2"}) list.Add(QLatin1String(d));
  // DGEN and DLAY are needed through fields and OWN2 through the type's own list. UNUSED has
  // neither link and stays.
  Defs->RemoveNeededDictionariesFromList(&list, nullptr);
  EXPECT_EQ(Lines(list), QStringList{QStringLiteral("UNUSED")});
  EXPECT_TRUE(Defs->DICT_IsObjectTypeDictionary(QStringLiteral("own1")));
  // DGEN is used by fields of the type but is not in its own list, and just that list counts here.
  EXPECT_FALSE(Defs->DICT_IsObjectTypeDictionary(QStringLiteral("DGEN")));
}

TEST_F(ServiceDictionaries, UsageTreeOfADictionaryInTwoTablesOfOneType) {
  auto registration = TGClass_DictionaryRegistration::CreateRoot();
  TGClass_DictionaryRegistrationItem* item =
      registration->AddRegistrationItem(QStringLiteral("DGEN"), QStringLiteral("Gen"), QString(), 0, 1);
  auto tree = TGClass_QuarloTree::CreateRoot();
  Defs->DICT_DictionaryUsageTree(*item, *tree);
  // Both tables belong to the same type, so the type appears once at the top, with the tables as
  // its children.
  ASSERT_EQ(Children(*tree, nullptr), QStringList{QStringLiteral("Type T   [T]")});
  EXPECT_EQ(Children(*tree, tree->Items()->Node(0)),
            (QStringList{"GEN table   [GEN]", "LAY table   [LAY]"}));
  // A dictionary the type only lists as its own: the type node alone.
  auto own = TGClass_QuarloTree::CreateRoot();
  Defs->DICT_DictionaryUsageTree(
      *registration->AddRegistrationItem(QStringLiteral("OWN1"), QStringLiteral("Own"), QString(), 0, 1), *own);
  ASSERT_EQ(own->Items()->Count(), 1);
  // OWN1 is used by no field, so there is no table to show below the type.
  EXPECT_EQ(own->Items()->Node(0)->Items()->Count(), 0);
}

TEST_F(ServiceDictionaries, DependenciesOfAType) {
  // DisplayDependencies receives no registration as an argument, so this one has to be in place
  // before the call. DLAY and OWN2 are left unregistered and must not appear.
  TGClass_DictionaryRegistration* registration = CreateDictionaryRegistrationRoot();
  // Zeta is registered before Alpha, so the expected order cannot come from the order of
  // registration.
  registration->AddRegistrationItem(QStringLiteral("OWN1"), QStringLiteral("Zeta"), QString(), 0, 1);
  registration->AddRegistrationItem(QStringLiteral("DGEN"), QStringLiteral("Alpha"), QString(), 0, 1);
  auto tree = TGClass_QuarloTree::CreateRoot();
  Defs->DisplayDependencies(QStringLiteral("T"), *tree);
  ASSERT_EQ(Children(*tree, nullptr), QStringList{QStringLiteral("Type T")});
  TGClass_QuarloTreeNode* root = tree->Items()->Node(0);
  ASSERT_EQ(Children(*tree, root),
            (QStringList{ResStr(1781), ResStr(4130), ResStr(2556) + u'/' + ResStr(2557)}));
  EXPECT_EQ(Children(*tree, root->Items()->Node(0)), (QStringList{"Alpha   [DGEN]", "Zeta   [OWN1]"}))
      << "registered dictionaries only, by display name";
  auto none = TGClass_QuarloTree::CreateRoot();
  Defs->DisplayDependencies(QStringLiteral("unknown"), *none);
  // An unknown type leaves the tree empty, without even a root node.
  EXPECT_EQ(none->Items()->Count(), 0);
}

// The last argument selects the action: 0 adds, 1 removes, 2 asks. Just the question can return
// true; adding and removing return false even when they succeed.
TEST_F(ServiceDictionaries, OwnDictionariesOfTheSystemDefinitions) {
  EXPECT_FALSE(Defs->DoObjectTypeDictionary(QStringLiteral("T"), QStringLiteral("X"), 2)) << "no system definitions";
  TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
  TypeIn(*system, QStringLiteral("S"), {});
  EXPECT_FALSE(Defs->DoObjectTypeDictionary(QStringLiteral("S"), QStringLiteral("NEW"), 0));
  EXPECT_FALSE(Defs->DoObjectTypeDictionary(QStringLiteral("S"), QStringLiteral("NEW"), 0));
  TGClass_StringList* own = system->FindObjectType(QStringLiteral("S"), false)->ObjectTypeDictionaries();
  // Adding does not look for an existing entry, so the same name stands in the list twice.
  EXPECT_EQ(own->Count(), 2) << "added twice";
  EXPECT_TRUE(Defs->DoObjectTypeDictionary(QStringLiteral("S"), QStringLiteral("new"), 2));
  EXPECT_FALSE(Defs->DoObjectTypeDictionary(QStringLiteral("S"), QStringLiteral("new"), 1));
  // Removing takes out each matching entry, without regard to case: "new" clears both "NEW".
  EXPECT_EQ(own->Count(), 0) << "both removed";
  EXPECT_FALSE(Defs->DoObjectTypeDictionary(QStringLiteral("S"), QStringLiteral("NEW"), 2));
  // OWN1 belongs to type T of Defs, but the system definitions hold type S alone. The call on Defs
  // still consults the system definitions.
  EXPECT_FALSE(Defs->DoObjectTypeDictionary(QStringLiteral("T"), QStringLiteral("OWN1"), 2))
      << "the definitions asked are not the system's";
}

TEST_F(ServiceDictionaries, RenamingADictionaryDescriptor) {
  // The old name is matched without regard to case and replaced in both tables. If LAY still named
  // DGEN, the list below would hold DGEN as well as DNEW.
  Defs->ObjectType_ChangeDictionaryItemDescriptor(QStringLiteral("dgen"), QStringLiteral("DNEW"));
  // An own dictionary is renamed at its place in the list, so OWN3 stands where OWN2 stood.
  Defs->ObjectType_ChangeDictionaryItemDescriptor(QStringLiteral("OWN2"), QStringLiteral("OWN3"));
  EXPECT_EQ(List(false, {}, {}), (QStringList{"DNEW", "DLAY", "OWN1", "OWN3"}));
}

// Loading: the system library folder holds the registration, the dictionaries and the sign
// and symbol libraries; the table of standards names NENNORM (signs) for standard 2.
class LoadingDictionaries : public ServiceDictionaries {
 protected:
  void SetUp() override {
    // The base class has to run first: it creates the object type whose dictionaries are
    // registered and written below.
    ServiceDictionaries::SetUp();
    ASSERT_TRUE(Dir.isValid());
    // File names are appended to Folder directly, so it has to end with a slash.
    Folder = Dir.path() + u'/';
    // The hooks capture this fixture and return its Folder at the time of the call, which directs
    // lookups in the system folders to the temporary folder.
    SetDictionarySystemFolderHook([this] { return Folder; });
    SetSystemLibraryFolderHook([this] { return Folder; });
    // A registry store in memory keeps the test away from the real user settings.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    CreateTranslationTypesInstance();
    InitSymbolRegistry();
    InitSignRegistry();
    Reg = CreateDictionaryRegistrationRoot();
    for (const char* d : {"DGEN", "DLAY", "OWN1", "OWN2"})
      Reg->AddRegistrationItem(QLatin1String(d), QLatin1String(d), QString(), 0, 1);
    for (const char* d : {"DGEN", "DLAY", "OWN1", "OWN2"}) WriteDictionary(QLatin1String(d));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("signs/basic.SGN")), Folder + QStringLiteral("NENNORM.SGN")));
  }
  // Releases in the reverse order of SetUp: signs, symbols, translation types and at last the
  // registry store.
  void TearDown() override {
    FreeSignRegistry();
    FreeSymbolRegistry();
    FreeTranslationTypesInstance();
    SetUserRegistry(nullptr);
  }
  // The file name is made of the descriptor and ".QSD". A single code is enough content for a
  // dictionary that can be loaded.
  void WriteDictionary(const QString& descriptor) {
    auto dic = TGClass_Dictionary::CreateRoot();
    dic->Description()->SetDescriptor(descriptor);
    dic->Codes()->CODE_Add(QStringLiteral("G"), QStringLiteral("Kies"), QString());
    dic->SaveQuarloClassToFile(Folder + descriptor + QStringLiteral(".QSD"));
  }
  // Asks in a fixed order what is in memory, so the result does not depend on the order of
  // loading.
  QStringList Loaded() const {
    QStringList out;
    for (const char* d : {"DGEN", "DLAY", "OWN1", "OWN2"})
      if (Reg->GetDictionaryByDescriptor(QLatin1String(d))) out << QLatin1String(d);
    if (SignRegistry()->FindSignLib(QStringLiteral("NENNORM"))) out << QStringLiteral("NENNORM.SGN");
    return out;
  }
  QTemporaryDir Dir;
  QString Folder;
  TGClass_DictionaryRegistration* Reg = nullptr;
};

TEST_F(LoadingDictionaries, LoadedOnceAndTriedAgainAfterAFailure) {
  QFile damaged(Folder + QStringLiteral("DLAY.QSD"));
  // Truncate replaces the valid dictionary written in SetUp. The file is closed before the load,
  // so the damaged content is on disk by then.
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  damaged.write("not a dictionary");
  damaged.close();
  const QString expectedLine = ResStrFmt(QX_ObjectTypeInstallationUpdate, {QStringLiteral("Type T")});
  // The second attempt must fail like the first. If the failed load had set the flag, the second
  // call would return quietly and reach ADD_FAILURE.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      Defs->LoadObjectTypeDictionaries(QStringLiteral("T"), 0, {}, {}, nullptr);
      ADD_FAILURE() << "a damaged dictionary loaded";
    } catch (const EQuarloError& e) {
      EXPECT_TRUE(e.Errors().contains(expectedLine)) << e.Message().toStdString();
      EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
    }
    EXPECT_FALSE(T->DICSIGNLoaded) << "attempt " << attempt;
  }
  QFile::remove(Folder + QStringLiteral("DLAY.QSD"));  // a file that failed to load is never overwritten
  WriteDictionary(QStringLiteral("DLAY"));
  Defs->LoadObjectTypeDictionaries(QStringLiteral("T"), 0, {}, {}, nullptr);
  EXPECT_TRUE(T->DICSIGNLoaded);
  EXPECT_EQ(Loaded(), (QStringList{"DGEN", "DLAY", "OWN1", "OWN2", "NENNORM.SGN"}));
  // The second call loads nothing.
  for (const char* d : {"DGEN", "DLAY", "OWN1", "OWN2"}) Reg->UnLoadDictionary(QLatin1String(d));
  // With the dictionaries and the sign library unloaded while DICSIGNLoaded stays set, a call that
  // loaded again would make them reappear in Loaded.
  SignRegistry()->UnLoadSignLib(QStringLiteral("NENNORM"));
  Defs->LoadObjectTypeDictionaries(QStringLiteral("T"), 0, {}, {}, nullptr);
  EXPECT_EQ(Loaded(), QStringList());
}

TEST_F(LoadingDictionaries, TableSetsAndTheSignOption) {
  // Table type 1 selects GEN alone, so DLAY is missing, and the second option leaves out the sign
  // library. The type's own dictionaries are loaded regardless of the table set.
  Defs->LoadObjectTypeDictionaries(QStringLiteral("T"), dilopt_LoadTabsDictionaries | dilopt_IgnoreSGNSYM,
                                   TabSetOf({1}), {}, nullptr);
  EXPECT_EQ(Loaded(), (QStringList{"DGEN", "OWN1", "OWN2"}));
}

// The sign and symbol libraries of the type's table standards (0 and 2) and its own standard
// list (2 again) go to another folder, each standard once; the progress shows each library's
// name as it is copied, and a library missing in the source folder is passed over.
TEST_F(LoadingDictionaries, SignLibrariesOfTheStandardsAreCopiedOnceEach) {
  // LAY already brings in standard 2 through its language, so this entry is a duplicate. A maximum
  // of 3 below shows that it was counted once.
  T->TRCList()->AddID(2);
  QTemporaryDir target;
  ASSERT_TRUE(target.isValid());
  const QString destination = target.path() + u'/';
  const TGClass_TranslationTypes* standards = TranslationTypesInstance();
  QStringList names;
  // Builds the expected progress texts as the copy visits them: by standard, the sign library
  // before the symbol library, leaving out empty names.
  for (const qint32 id : {0, 2})
    for (const QString& name : {standards->GetSignTable(id), standards->GetSymbTable(id)})
      if (!name.isEmpty()) names << name;
  ASSERT_TRUE(names.contains(QStringLiteral("NENNORM")));
  {
    // The block ends this progress double before the one for the unknown type is created, so the
    // two do not overlap.
    TProgressDouble progress;
    Defs->CopyObjectTypeSign(QStringLiteral("T"), Folder, destination);
    EXPECT_EQ(progress.CaptionID, 1978);
    EXPECT_EQ(progress.MaxValue, 3) << "two standards and one step";
    EXPECT_EQ(progress.Texts, names);
    EXPECT_EQ(progress.Starts, 1);
    EXPECT_EQ(progress.Stops, 1);
  }
  // NENNORM is the one library file in the source folder. Other libraries named by the standards
  // may be shown in the progress but leave no file.
  EXPECT_EQ(QDir(destination).entryList(QDir::Files), (QStringList{"NENNORM.SGN"}));
  // An unknown object type copies nothing and shows no progress.
  TProgressDouble none;
  Defs->CopyObjectTypeSign(QStringLiteral("NONE"), Folder, destination);
  EXPECT_EQ(none.Starts, 0);
}

TEST_F(LoadingDictionaries, TheSignOfOneCode) {
  auto dic = TGClass_Dictionary::CreateRoot();
  dic->Description()->SetDescriptor(QStringLiteral("SIGNS"));
  // The default standard differs from the first definition added, so a lookup that simply took the
  // first one would be noticed.
  dic->Description()->SetDefaultStandard(2);
  TGClass_DictionaryCode* code = dic->Codes()->CODE_Add(QStringLiteral("Gr"), QStringLiteral("Gravel"), QString());
  // The two standards get different signs, 11 and 22, so the sign in the result tells which
  // definition was used.
  code->CodeDefs()->LanguageCodeDefNeeded(1)->Sign()->SetSign1(11);
  TGClass_DictionaryCodeDef* standard2 = code->CodeDefs()->LanguageCodeDefNeeded(2);
  standard2->Sign()->SetSign1(22);
  standard2->Sign()->SetBackColor(0x123456);
  dic->SaveQuarloClassToFile(Folder + QStringLiteral("SIGNS.QSD"));
  // The dictionary is now registered and has a file, but it is not in memory. The first lookup
  // depends on this state.
  Reg->AddRegistrationItem(QStringLiteral("SIGNS"), QStringLiteral("Signs"), QString(), 0, 2);
  TDrawSign sign;
  bool topOnly = true;
  // Fills the output arguments with values that a reset sign does not have. Without this, a call
  // that failed to reset them would go unnoticed.
  auto dirty = [&] {
    sign.MainSignC = 3;
    sign.BackColor = 7;
    topOnly = true;
  };
  TDrawSign reset;
  reset.Reset();
  dirty();
  // The lookup does not load a dictionary on demand. It returns null and still resets the sign and
  // the flag, so the caller is not left with old values.
  EXPECT_EQ(SIGN_CalculateSingleSign(QStringLiteral("Gr"), QStringLiteral("SIGNS"), 0, sign, topOnly), nullptr)
      << "the dictionary is not loaded";
  EXPECT_TRUE(sign.EqualWith(reset));
  EXPECT_FALSE(topOnly);
  ASSERT_NE(Reg->LoadStreamDictionary(QStringLiteral("SIGNS")), nullptr);
  // An empty code, a code in another letter case and an unknown code are treated alike: "gr" does
  // not find "Gr".
  for (const char* c : {"", "gr", "Unknown"}) {
    dirty();
    EXPECT_EQ(SIGN_CalculateSingleSign(QLatin1String(c), QStringLiteral("SIGNS"), 0, sign, topOnly), nullptr) << c;
    EXPECT_TRUE(sign.EqualWith(reset)) << c;
    EXPECT_FALSE(topOnly) << c;
  }
  TGClass_DictionaryCodeDef* def = SIGN_CalculateSingleSign(QStringLiteral("Gr"), QStringLiteral("SIGNS"), 0, sign,
                                                            topOnly);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->CodeStandard(), 2) << "language 0: the dictionary's default standard";
  TDrawSign expected;
  expected.Reset();
  def->Sign()->DrawSign(expected);
  EXPECT_TRUE(sign.EqualWith(expected));
  // The expected sign is drawn from the definition that was returned, so this fixed colour ties
  // the result to the value set above for standard 2.
  EXPECT_EQ(sign.BackColor, 0x123456u);
  // A language other than 0 picks the definition of that standard and does not fall back to the
  // default: 1 gives standard 1, and 4, which has no definition, gives null.
  def = SIGN_CalculateSingleSign(QStringLiteral("Gr"), QStringLiteral("SIGNS"), 1, sign, topOnly);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->CodeStandard(), 1);
  EXPECT_EQ(SIGN_CalculateSingleSign(QStringLiteral("Gr"), QStringLiteral("SIGNS"), 4, sign, topOnly), nullptr)
      << "no definition for standard 4";
}

}  // namespace
