// The dictionary registration: the registration file, look-ups by descriptor, on-demand
// loading of dictionary files and its refusals, in-memory dictionaries, deleting items, the
// EPSG check, the sign and symbol libraries a loaded dictionary names, and the Russian
// endings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/FakeDialogs.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "platform/Registry.h"
#include "legacy/Quarlo.LegacyDictionaries.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "support/TestSupport.h"

namespace {

// A file that cannot be opened reads as empty bytes, so a comparison with known content fails as
// an ordinary expectation and nothing throws.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because the ASSERT macros need that. A failed assertion leaves this helper but not
// the calling test. The destructor of f closes the file, so the bytes are on disk when the helper
// returns.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Gives each test its own temporary library folder with a copy of the registration fixture, so
// tests may overwrite, delete or block DICREG.SYS without touching the fixture itself.
class DictionaryRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    // Classes, texts and language are set up before the registration is loaded. The tests compare
    // with English display names and with an item order that follows those names, so another
    // language would change the expected values.
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path() + u'/';
    // The hook captures the fixture and reads Folder at the time of the call. A test that assigns
    // Folder therefore moves the library folder at once, without installing a new hook.
    SetDictionarySystemFolderHook([this] { return Folder; });
    QFile::copy(FixturePath(QStringLiteral("objecttypes/DICREG.SYS")), Folder + QStringLiteral("DICREG.SYS"));
    LoadDictionaryRegistration(Folder);
    // Fetched after the load, as a plain pointer to the global root that the registration
    // functions manage.
    Reg = DictionaryRegistrationRoot();
  }
  // A dictionary file: its own descriptor, the codes (code, long text, standard text).
  void WriteDictionary(const QString& fileStem, const QString& ownDescriptor,
                       const QList<QStringList>& codes = {{"G", "Kies", ""}, {"S", "Sand", "Sa"}}) {
    // The dictionary is built as a separate root and never enters Reg, so a test that wants it has
    // to go through the file. File stem and own descriptor are separate parameters so that a test
    // can make them disagree. The fixed display name "own name" lets a test see that the
    // registration's name replaces it.
    auto dic = TGClass_Dictionary::CreateRoot();
    dic->Description()->SetDescriptor(ownDescriptor);
    dic->Description()->SetDisplayName(QStringLiteral("own name"));
    for (const QStringList& c : codes) dic->Codes()->CODE_Add(c[0], c[1], c[2]);
    dic->SaveQuarloClassToFile(Folder + fileStem + QStringLiteral(".QSD"));
  }
  // Lists the descriptors in the order the collection holds them, without sorting, so that
  // comparisons also check the item order.
  QStringList Descriptors() const {
    QStringList list;
    for (auto* item : ItemsOf<TGClass_DictionaryRegistrationItem>(Reg->RegistrationItems())) list << item->Descriptor();
    return list;
  }
  // Removes the folder and all its files when the fixture is destroyed.
  QTemporaryDir Dir;
  // Ends in a slash, because the tests build paths by appending the file name directly. A new
  // value must keep the slash.
  QString Folder;
  // Not owned by the fixture. It must not be used once FreeDictionaryRegistrationRoot has run.
  TGClass_DictionaryRegistration* Reg = nullptr;
};

// The system library folder also holds sign and symbol libraries; the table of standards
// and the registries stand as the core start makes them. The built-in standards name
// DIN4023 (signs) and SLAYSYMB (symbols) for 1, NENNORM (signs, no symbols) for 2, OENORM
// (both) for 4.
class DictionaryLibraries : public DictionaryRegistration {
 protected:
  // The base set-up runs first because it fills Folder, which the library hook hands out. The user
  // registry is an in-memory store, put in place before the registries are initialised.
  void SetUp() override {
    DictionaryRegistration::SetUp();
    SetSystemLibraryFolderHook([this] { return Folder; });
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    CreateTranslationTypesInstance();
    InitSymbolRegistry();
    InitSignRegistry();
  }
  // Frees in the reverse order of SetUp, so the sign and symbol registries go before the standards
  // and the user registry that were there when they were created.
  void TearDown() override {
    FreeSignRegistry();
    FreeSymbolRegistry();
    FreeTranslationTypesInstance();
    SetUserRegistry(nullptr);
  }
  // A dictionary of default standard 1 whose codes also have definitions for 2 and 4; with
  // Symbols the definitions of 1 draw symbol 3.
  void WriteDictionaryWithStandards(const QString& descriptor, bool symbols) {
    auto dic = TGClass_Dictionary::CreateRoot();
    dic->Description()->SetDescriptor(descriptor);
    dic->Description()->SetDefaultStandard(1);
    for (const char* code : {"G", "S"}) {
      TGClass_DictionaryCode* c = dic->Codes()->CODE_Add(QString::fromLatin1(code), QStringLiteral("long"), QString());
      // Both codes get the same symbol number under standard 1. With 0 the dictionary draws no
      // symbol for its default standard, which decides whether a missing symbol library matters.
      c->CodeDefs()->LanguageCodeDefNeeded(1)->Graphic()->SetSymbolNumber(symbols ? 3 : 0);
      // Called for its effect: asking for a definition creates it, so the dictionary afterwards
      // lists the languages 1, 2 and 4.
      c->CodeDefs()->LanguageCodeDefNeeded(2);
      c->CodeDefs()->LanguageCodeDefNeeded(4);
    }
    dic->SaveQuarloClassToFile(Folder + descriptor + QStringLiteral(".QSD"));
  }
  // Exactly these library files in the folder, none of them loaded.
  void PlaceLibraries(const QStringList& files) {
    // The old files have to go first, because QFile::copy does not overwrite an existing file and
    // the copies below would fail.
    for (const char* name : {"DIN4023.SGN", "NENNORM.SGN", "OENORM.SGN", "SLAYSYMB.SYM", "OENORM.SYM"})
      QFile::remove(Folder + QString::fromLatin1(name));
    // Libraries loaded by an earlier case would still be found by name, so they are unloaded too.
    // On the first call none of them is loaded yet.
    for (const char* name : {"DIN4023", "NENNORM", "OENORM"}) SignRegistry()->UnLoadSignLib(QString::fromLatin1(name));
    for (const char* name : {"SLAYSYMB", "OENORM"}) SymbolRegistry()->UnLoadSymbolLib(QString::fromLatin1(name));
    for (const QString& file : files) {
      // Each sign library gets the same content, and so does each symbol library. The tests tell
      // them apart by file name alone.
      const QString fixture = file.endsWith(QStringLiteral(".SGN")) ? QStringLiteral("signs/basic.SGN")
                                                                     : QStringLiteral("signs/basic.SYM");
      ASSERT_TRUE(QFile::copy(FixturePath(fixture), Folder + file)) << file.toStdString();
    }
  }
  // Asks the registries by name, so the result has a fixed order: signs first, then symbols, each
  // in the order of its list. Expected lists must follow that order and not the order in which
  // files were placed or loaded.
  static QStringList LoadedLibraries() {
    QStringList names;
    for (const char* name : {"DIN4023", "NENNORM", "OENORM"})
      if (SignRegistry()->FindSignLib(QString::fromLatin1(name)))
        names << QString::fromLatin1(name) + QStringLiteral(".SGN");
    for (const char* name : {"SLAYSYMB", "OENORM"})
      if (SymbolRegistry()->FindSymbolLib(QString::fromLatin1(name)))
        names << QString::fromLatin1(name) + QStringLiteral(".SYM");
    return names;
  }
};

}  // namespace

// Loads the fixture into a separate root and saves it to another folder, so the comparison covers
// a full read and write. The look-ups below then use the global registration and spell descriptors
// in mixed case on purpose.
TEST_F(DictionaryRegistration, FileLoadsAndSavesByteIdenticalAndItemsSortByNameWithoutCase) {
  const QByteArray original = ReadBytes(FixturePath(QStringLiteral("objecttypes/DICREG.SYS")));
  ASSERT_TRUE(original.startsWith(QByteArray::fromHex("03080F00") + "Quarlo20-DICREG" + QByteArray::fromHex("0202")));
  auto fresh = TGClass_DictionaryRegistration::CreateRoot();
  fresh->LoadQuarloClassFromFile(FixturePath(QStringLiteral("objecttypes/DICREG.SYS")), true);
  QTemporaryDir out;
  fresh->SaveDictionaryRegistration(out.path());
  EXPECT_EQ(ReadBytes(out.path() + QStringLiteral("/DICREG.SYS")), original);

  // Stored order SGSTRAT, BODART, XMLDIC; by English name: Aufschlussart, bodenart, Stratigraphy
  // (a case-sensitive order would put "bodenart" last).
  EXPECT_EQ(Descriptors(), (QStringList{"XMLDIC", "BODART", "SGSTRAT"}));
  EXPECT_EQ(Reg->GetDictionaryName(QStringLiteral("sgstrat")), QStringLiteral("Stratigraphy"));
  EXPECT_TRUE(Reg->IsSEP3Dictionary(QStringLiteral("SGSTRAT")));
  // An unregistered descriptor simply answers false and raises no error.
  EXPECT_FALSE(Reg->IsSEP3Dictionary(QStringLiteral("NONE")));
  EXPECT_EQ(Reg->GetDictionary_ReloadTableStructureName(QStringLiteral("bodart")), QStringLiteral("SOILTAB"));
  EXPECT_TRUE(Reg->GetRegistrationItemByDisplayName(QStringLiteral("BODENART")) != nullptr);
}

TEST_F(DictionaryRegistration, AFileMarkedOldThatHoldsNoLegacyRegistryIsADamagedStream) {
  QByteArray bytes = ReadBytes(FixturePath(QStringLiteral("objecttypes/DICREG.SYS")));
  // The header checked in the test above has 4 bytes and then the 15 characters of
  // "Quarlo20-DICREG", so index 19 is the first byte after the name. It is 2 in the fixture, and
  // changing this one byte sends the rest down the legacy path.
  bytes[19] = 1;  // major version 1: read as the legacy registry object
  WriteBytes(Folder + QStringLiteral("OLD.SYS"), bytes);
  RegisterCollectionStreamClass();
  RegisterDictionaryStreamClasses();
  auto fresh = TGClass_DictionaryRegistration::CreateRoot();
  // An item that is in no file. If the failed load had cleared the list before reading, this item
  // would be gone.
  fresh->AddRegistrationItem(QStringLiteral("KEEP"), QStringLiteral("Kept"), QStringLiteral(","), 0, 1);
  try {
    fresh->LoadQuarloClassFromFile(Folder + QStringLiteral("OLD.SYS"), true);
    // FAIL records the failure and returns from the test. It does not throw EQuarloError, so the
    // catch below cannot hide it.
    FAIL() << "a damaged old-format registration loaded";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(ResStr(QX_StreamBadBlock))) << e.Message().toStdString();
  }
  // The items are replaced only after the legacy object was read whole.
  EXPECT_TRUE(fresh->HasRegistrationItem(QStringLiteral("KEEP")));
}

TEST_F(DictionaryRegistration, LoadsOnDemandAndFindsWithoutCase) {
  // The file deliberately carries another descriptor than its name, to show which of the two wins
  // after loading.
  WriteDictionary(QStringLiteral("SGSTRAT"), QStringLiteral("OTHER"));
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("sgstrat")), nullptr);  // never loads
  TGClass_Dictionary* dic = Reg->LoadStreamDictionary(QStringLiteral("SGSTRAT"));
  ASSERT_NE(dic, nullptr);
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("sgstrat")), dic);
  EXPECT_EQ(Reg->LoadStreamDictionary(QStringLiteral("SGSTRAT")), dic);  // loaded once
  // The file's own descriptor and name give way to the registration's.
  EXPECT_EQ(dic->Description()->Descriptor(), QStringLiteral("SGSTRAT"));
  EXPECT_EQ(dic->Description()->DisplayName(), QStringLiteral("Stratigraphy"));
  EXPECT_TRUE(dic->Description()->IsSEP3());
  EXPECT_TRUE(Reg->CanUseDictionary(QStringLiteral("SGSTRAT")));
  // "Sa" is the third column of code S in the default codes of WriteDictionary, so this reaches
  // through the registration into the loaded file's content.
  EXPECT_EQ(Reg->GetDefaultNormText(QStringLiteral("S"), QStringLiteral("SGSTRAT")), QStringLiteral("Sa"));
  Reg->UnLoadDictionary(QStringLiteral("sgstrat"));
  EXPECT_EQ(Reg->GetDictionaryByDescriptor(QStringLiteral("SGSTRAT")), nullptr);
}

// Both files exist, so the null results come from the kind of dictionary and not from an absent
// file. A refusal returns nullptr quietly, whereas a file that is missing or damaged raises an
// error.
TEST_F(DictionaryRegistration, DictionariesThatAreNotLoadedFromFiles) {
  WriteDictionary(QStringLiteral("$GEGTYPE"), QStringLiteral("$GEGTYPE"));
  WriteDictionary(QStringLiteral("BODART"), QStringLiteral("BODART"));
  EXPECT_EQ(Reg->LoadStreamDictionary(QStringLiteral("$GEGTYPE")), nullptr);  // in memory only
  EXPECT_EQ(Reg->LoadStreamDictionary(QStringLiteral("BODART")), nullptr);    // database dictionary
  EXPECT_EQ(Reg->LoadStreamDictionary(QStringLiteral("  ")), nullptr);
  EXPECT_FALSE(Reg->CanUseDictionary(QStringLiteral("BODART")));
}

TEST_F(DictionaryRegistration, DescriptorsThatCannotNameAFileInsideTheFolderLoadNothing) {
  // A dictionary beside the library folder that a climbing descriptor would reach.
  QDir(Folder).mkdir(QStringLiteral("lib"));
  // A copy of the old path, taken before Folder moves one level down. From then on the hook
  // reports lib/ as the library folder, and "../x" would lead to the x.QSD written beside it.
  const QString outside = Folder;
  Folder += QStringLiteral("lib/");
  WriteBytes(outside + QStringLiteral("x.QSD"), QByteArray("whatever"));
  // Covers separators of both kinds, an absolute path, a name of nine characters, a blank and a
  // dot. Had x.QSD been opened, its content would have raised a load error, so nullptr also shows
  // that it was not read.
  for (const char* descriptor : {"..\\x", "../x", "lib/x", "/tmp/x", "TOOLONGXX", "a b", "x.y"}) {
    SCOPED_TRACE(descriptor);
    EXPECT_FALSE(IsValidDictionaryFileDescriptor(QString::fromLatin1(descriptor)));
    EXPECT_EQ(Reg->LoadStreamDictionary(QString::fromLatin1(descriptor)), nullptr);
  }
  // Letters of both cases, digits and the characters _, % and $ are accepted, the last two also
  // because special dictionaries such as %IMD1 use them.
  for (const char* descriptor : {"SGSTRAT", "a_1", "%IMD1", "X$Y"})
    EXPECT_TRUE(IsValidDictionaryFileDescriptor(QString::fromLatin1(descriptor))) << descriptor;
}

TEST_F(DictionaryRegistration, XmlFlaggedItemWhoseFileIsAStreamStillLoads) {
  // WriteDictionary saves in stream form although the registration marks XMLDIC as XML. The loader
  // has to cope with the form it finds in the file.
  WriteDictionary(QStringLiteral("XMLDIC"), QStringLiteral("XMLDIC"));
  TGClass_Dictionary* dic = Reg->LoadStreamDictionary(QStringLiteral("XMLDIC"));
  ASSERT_NE(dic, nullptr);
  EXPECT_EQ(dic->Codes()->CodeCount(), 2);
  // The flag follows the registration and not the form that was read, so a later save through the
  // registration writes XML.
  EXPECT_TRUE(dic->Description()->ClassXMLFormat());
}

TEST_F(DictionaryRegistration, LoadFailureCarries1745AndIOErrorAndLoadsNothing) {
  WriteBytes(Folder + QStringLiteral("SGSTRAT.QSD"), QByteArray("not a dictionary"));
  try {
    Reg->LoadStreamDictionary(QStringLiteral("SGSTRAT"));
    FAIL() << "a damaged dictionary loaded";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    EXPECT_TRUE(e.Message().contains(ResStrFmt(QX_DicRegDictionaryNotLoaded, {QStringLiteral("SGSTRAT")})));
  }
  // The failed dictionary must not stay behind in the list, or the next request would find it as
  // already loaded.
  EXPECT_EQ(Reg->LoadedDictionaries()->Count(), 0);
  // A missing file fails the same way (its first line names the file).
  try {
    Reg->LoadStreamDictionary(QStringLiteral("NOFILE"));
    FAIL() << "a missing dictionary loaded";
  } catch (const EQuarloError& e) {
    // The error keeps the code of its first cause, and the text about the dictionary is added to
    // the message. NOFILE is not registered either, yet its descriptor is valid, so the file is
    // still looked for.
    EXPECT_EQ(e.QXError(), QX_StreamFileDoesNotExist);
    EXPECT_TRUE(e.Message().contains(ResStrFmt(QX_DicRegDictionaryNotLoaded, {QStringLiteral("NOFILE")})));
  }
}

TEST_F(DictionaryRegistration, InMemoryDictionaryMarksRepeatedLongTexts) {
  // Each line is code, long text and optional standard text, separated by tabs. Three of the six
  // survive: the second A is dropped in favour of the first, "C" has no long text and "\tNoCode"
  // has no code. The blanks around " Silt " are trimmed.
  const QStringList lines{QStringLiteral("A\tSand"), QStringLiteral("B\tSand"), QStringLiteral("A\tClay"),
                          QStringLiteral("C"), QStringLiteral("\tNoCode"), QStringLiteral("D\t Silt \tU")};
  TGClass_Dictionary* dic = Reg->CreateInMemDic(QStringLiteral("%IMD1"), QStringLiteral("Temp"), 1, &lines);
  TGClass_DictionaryCodes* codes = dic->Codes();
  ASSERT_EQ(codes->CodeCount(), 3);
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("A"), false)->DefaultLong(), QStringLiteral("Sand"));
  // "Sand" already belongs to A, so B gets its code appended to keep the long texts distinct.
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("B"), false)->DefaultLong(), QStringLiteral("Sand [B]"));
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("D"), false)->DefaultLong(), QStringLiteral("Silt"));
  EXPECT_EQ(codes->SEARCH_SearchCode(QStringLiteral("D"), false)->DefaultNormText(), QStringLiteral("U"));
  // The longest text is counted after the marking: "Sand [B]" has 8 characters, while the plain
  // "Sand" has 4.
  EXPECT_EQ(dic->MaxLongLen, 8);
  EXPECT_TRUE(Reg->CanUseDictionary(QStringLiteral("%imd1")));  // unregistered, in memory
  // A second creation replaces the first.
  Reg->CreateInMemDic(QStringLiteral("%IMD1"), QStringLiteral("Temp"), 1, nullptr);
  EXPECT_EQ(Reg->LoadedDictionaries()->Count(), 1);
}

TEST_F(DictionaryRegistration, DetectDictionariesBySourceKind) {
  QStringList list{"XMLDIC", "bodart", "NOTREG", "SGSTRAT"};
  QStringList detected;
  // Matching names move from list to detected, with their order and spelling kept, so "bodart"
  // stays in lower case. The source kinds are bit flags and can be combined. XMLDIC is of another
  // kind and NOTREG is not registered, so both stay.
  Reg->DetectDictionaries(list, DictionarySourceStream | DictionarySourceDatabase, &detected);
  EXPECT_EQ(detected, (QStringList{"bodart", "SGSTRAT"}));
  EXPECT_EQ(list, (QStringList{"XMLDIC", "NOTREG"}));
  // The second list is optional: with nullptr the matches are just taken out of the first.
  Reg->DetectDictionaries(list, DictionarySourceXML, nullptr);
  EXPECT_EQ(list, (QStringList{"NOTREG"}));
}

TEST_F(DictionaryRegistration, DeletingAnItemInUseIsRefused) {
  TGClass_DictionaryRegistrationItem* item = Reg->GetRegistrationItemByDescriptor(QStringLiteral("SGSTRAT"));
  // The registration asks this callback whether a dictionary is still in use. Here it says yes for
  // SGSTRAT alone, so XMLDIC below can go.
  Reg->OnGLOBAL_MeasurementDescription_DictionaryUsed = [](TGClass_DictionaryRegistrationItem* i) {
    return i->Descriptor() == QStringLiteral("SGSTRAT");
  };
  QString message;
  EXPECT_FALSE(Reg->RegistrationItems()->CanDeleteCollectionItem(item, message));
  EXPECT_EQ(message, ResStr(QX_DicRegItemCannotBeDeleted));
  message.clear();
  EXPECT_TRUE(Reg->RegistrationItems()->CanDeleteCollectionItem(
      Reg->GetRegistrationItemByDescriptor(QStringLiteral("XMLDIC")), message));
  // Items without an owning registration can always go.
  auto loose = TGClass_DictionaryRegistrationItems::CreateRoot();
  EXPECT_TRUE(loose->CanDeleteCollectionItem(AddItemOf<TGClass_DictionaryRegistrationItem>(loose.get()), message));
}

TEST_F(DictionaryRegistration, DeletingAnItemWritesTheRegistrationBeforeRemovingTheFile) {
  WriteDictionary(QStringLiteral("XMLDIC"), QStringLiteral("XMLDIC"));
  TGClass_DictionaryRegistrationItem* item = Reg->GetRegistrationItemByDescriptor(QStringLiteral("XMLDIC"));
  bool removed = false;
  // This step does the whole deletion itself: it writes the registration, deletes the file and
  // takes the item out of the list, which removed reports. The item pointer must not be used
  // afterwards.
  Reg->RegistrationItems()->BeforeDeleteCollectionItem(item, removed);
  EXPECT_TRUE(removed);
  EXPECT_FALSE(QFileInfo::exists(Folder + QStringLiteral("XMLDIC.QSD")));
  EXPECT_EQ(Descriptors(), (QStringList{"BODART", "SGSTRAT"}));
  // Reads the file back into a new root, because the list in memory would look right even if
  // nothing had been written.
  auto reread = TGClass_DictionaryRegistration::CreateRoot();
  reread->LoadQuarloClassFromFile(Folder + QStringLiteral("DICREG.SYS"), true);
  EXPECT_EQ(reread->GetRegistrationItemByDescriptor(QStringLiteral("XMLDIC")), nullptr);
  EXPECT_NE(reread->GetRegistrationItemByDescriptor(QStringLiteral("SGSTRAT")), nullptr);
}

TEST_F(DictionaryRegistration, FailedRegistrationWriteKeepsItemAndDictionaryFile) {
  WriteDictionary(QStringLiteral("SGSTRAT"), QStringLiteral("SGSTRAT"));
  // The registration cannot be written: its name is taken by a folder.
  QFile::remove(Folder + QStringLiteral("DICREG.SYS"));
  ASSERT_TRUE(QDir(Folder).mkdir(QStringLiteral("DICREG.SYS")));
  TGClass_DictionaryRegistrationItem* item = Reg->GetRegistrationItemByDescriptor(QStringLiteral("SGSTRAT"));
  bool removed = false;
  // Writing comes before deleting, so the failure stops the step while the dictionary file is
  // untouched. If the order were swapped, the stored registration would still name a dictionary
  // whose file is gone.
  EXPECT_NE(ErrorOf([&] { Reg->RegistrationItems()->BeforeDeleteCollectionItem(item, removed); }), 0);
  EXPECT_FALSE(removed);
  EXPECT_TRUE(QFileInfo::exists(Folder + QStringLiteral("SGSTRAT.QSD")));
  EXPECT_EQ(Descriptors(), (QStringList{"XMLDIC", "BODART", "SGSTRAT"}));
}

TEST_F(DictionaryRegistration, EpsgCheckRemovesUnknownCodesAndAsksBeforeSaving) {
  SetDictionaryIsEPSGHook([](const QString& d) { return d == QStringLiteral("SGSTRAT"); });
  // With 4326 among the known codes, "abc" fails as it is no number and "99999" as it is not
  // known, which leaves 1 of 3.
  const QList<QStringList> codes{{"4326", "WGS 84", ""}, {"abc", "no number", ""}, {"99999", "unknown", ""}};
  struct TCase {
    const char* name;
    QList<qint32> known;
    int dialogAnswer;  // -1: no dialog service
    int codesLeft;
    bool fileRewritten;
  };
  // An empty list of known codes must not count as "nothing is valid", or the whole dictionary
  // would be emptied. In the other cases the bad codes go from memory whatever the answer is, and
  // the answer decides only whether the file is rewritten.
  const TCase cases[] = {
      {"empty list skips the check", {}, -1, 3, false},
      {"headless answers no", {4326, 31467}, -1, 1, false},
      {"user says no", {4326, 31467}, mrNo, 1, false},
      {"user says yes", {4326, 31467}, mrYes, 1, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew in each round, because the "yes" case changes the file.
    WriteDictionary(QStringLiteral("SGSTRAT"), QStringLiteral("SGSTRAT"), codes);
    const QByteArray before = ReadBytes(Folder + QStringLiteral("SGSTRAT.QSD"));
    const QList<qint32> known = c.known;
    // The lambda holds its own copy of the list, so the installed hook does not depend on the loop
    // variables.
    SetEPSGCodesHook([known] { return known; });
    std::unique_ptr<TFakeDialogs> dialogs;
    if (c.dialogAnswer >= 0) {
      dialogs = std::make_unique<TFakeDialogs>();
      dialogs->MessageAnswers.push_back(c.dialogAnswer);
    }
    TGClass_Dictionary* dic = Reg->LoadStreamDictionary(QStringLiteral("SGSTRAT"));
    ASSERT_NE(dic, nullptr);
    EXPECT_EQ(dic->Codes()->CodeCount(), c.codesLeft);
    if (dialogs) {
      // Asserted before the first message is accessed, which would be out of range in an empty
      // list.
      ASSERT_EQ(dialogs->Messages.size(), 1);
      EXPECT_TRUE(dialogs->Messages[0].Text.contains(QStringLiteral("abc")));
    }
    EXPECT_EQ(ReadBytes(Folder + QStringLiteral("SGSTRAT.QSD")) != before, c.fileRewritten);
    // Without this the next round would get the dictionary that is already loaded and never run
    // the check.
    Reg->UnLoadDictionary(QStringLiteral("SGSTRAT"));
  }
}

TEST_F(DictionaryRegistration, SaveDictionaryWritesItsFormAndNamesFailures) {
  WriteDictionary(QStringLiteral("XMLDIC"), QStringLiteral("XMLDIC"));
  Reg->LoadStreamDictionary(QStringLiteral("XMLDIC"));
  QTemporaryDir out;
  // The dictionary was read from a stream file, but the output is XML, as its registration item
  // asks for.
  Reg->SaveDictionary(QStringLiteral("XMLDIC"), out.path());
  EXPECT_TRUE(ReadBytes(out.path() + QStringLiteral("/XMLDIC.QSD")).trimmed().startsWith("<?xml"));
  ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("blocked")));
  // A folder takes the name of the target file, which makes the write fail.
  ASSERT_TRUE(QDir(out.path() + QStringLiteral("/blocked")).mkdir(QStringLiteral("XMLDIC.QSD")));
  try {
    Reg->SaveDictionary(QStringLiteral("XMLDIC"), out.path() + QStringLiteral("/blocked"));
    FAIL() << "saving over a folder succeeded";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
    // The message names the dictionary by its display name, not by its descriptor XMLDIC.
    EXPECT_TRUE(e.Message().contains(ResStrFmt(QX_DicRegDictionaryNotSaved, {QStringLiteral("Aufschlussart")})));
  }
}

TEST_F(DictionaryRegistration, Sep3PreparationMarksGroundwaterCodes) {
  const QStringList lines{QStringLiteral("gw\tGrundwasser"), QStringLiteral("ow\tOberflächenwasser"),
                          QStringLiteral("x\tanderes")};
  TGClass_Dictionary* dic = Reg->CreateInMemDic(QStringLiteral("SGZUSA"), QStringLiteral("Zusatz"), 1, &lines);
  const QStringList s3{QStringLiteral("c\tc"), QStringLiteral("d\td")};
  TGClass_Dictionary* s3sart = Reg->CreateInMemDic(QStringLiteral("S3SART"), QStringLiteral("Art"), 1, &s3);
  // Takes no argument: the dictionaries are found by their descriptors among those loaded, so both
  // must have been created before.
  Reg->SEP3_PrepareDicsForConv();
  struct TCase {
    const char* code;
    quint8 group;
    quint16 graphic;
  };
  for (const TCase& c : {TCase{"gw", 2, 1}, TCase{"ow", 2, 14}, TCase{"x", 0, 0}}) {
    SCOPED_TRACE(c.code);
    TGClass_DictionaryCode* code = dic->Codes()->SEARCH_SearchCode(QString::fromLatin1(c.code), false);
    EXPECT_EQ(code->SymbolLogGroup(), c.group);
    TGClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
    // A code that was not touched may have no default definition at all, which counts as graphic 0
    // here.
    EXPECT_EQ(def ? def->Graphic()->GraphicType() : 0, c.graphic);
  }
  // The preparation also takes one of the two S3SART codes out.
  EXPECT_EQ(s3sart->Codes()->CodeCount(), 1);
}

// The feminine, hard masculine, plural and soft masculine adjective endings. The Cyrillic literals
// match only if the source is read as UTF-8.
TEST_F(DictionaryRegistration, RussianEndings) {
  PrepareRussianGrammatik();
  EXPECT_EQ(RussianGrammarEnding(gcgrat_frau), QStringLiteral("ая"));
  EXPECT_EQ(RussianGrammarEnding(gcgrat_man), QStringLiteral("ый"));
  EXPECT_EQ(RussianGrammarEnding(gcgrat_mehrzahl), QStringLiteral("ые"));
  EXPECT_EQ(RussianSoftMasculineEnding(), QStringLiteral("ий"));
}

TEST_F(DictionaryRegistration, RootIsResetAndCreateEmptyFilesWritesMissingOnes) {
  // The second argument restricts the call to one dictionary, matched without case, so SGSTRAT
  // gets a file and BODART does not.
  Reg->CreateEmptyFiles(Folder, QStringLiteral("sgstrat"));
  EXPECT_TRUE(QFileInfo::exists(Folder + QStringLiteral("SGSTRAT.QSD")));
  EXPECT_FALSE(QFileInfo::exists(Folder + QStringLiteral("BODART.QSD")));
  TGClass_Dictionary* dic = Reg->LoadStreamDictionary(QStringLiteral("SGSTRAT"));
  ASSERT_NE(dic, nullptr);
  // The file is not quite empty: it holds a placeholder code D, which shows that it loads as a
  // real dictionary.
  EXPECT_EQ(dic->Codes()->SEARCH_SearchCode(QStringLiteral("D"), false)->DefaultLong(), QStringLiteral("Dummy"));
  // Reg points to the freed object from here on, so the check asks for the root again.
  FreeDictionaryRegistrationRoot();
  EXPECT_EQ(DictionaryRegistrationRoot(), nullptr);
}

TEST_F(DictionaryRegistration, CopyByListTakesFilesAndItemsButKeepsOwnDatabaseSource) {
  QTemporaryDir sourceDir;
  const QString source = sourceDir.path() + u'/';
  const QString own = Folder;
  // WriteDictionary saves to Folder, so Folder points to the source for one call. It must be set
  // back before Reg is used, because the folder hook returns the same variable.
  Folder = source;
  WriteDictionary(QStringLiteral("SGSTRAT"), QStringLiteral("SGSTRAT"));
  Folder = own;
  auto sourceReg = TGClass_DictionaryRegistration::CreateRoot();
  sourceReg->LoadQuarloClassFromFile(FixturePath(QStringLiteral("objecttypes/DICREG.SYS")), true);
  // Differs from the fixture's value so that the copied item can be told from the one already
  // there.
  sourceReg->GetRegistrationItemByDescriptor(QStringLiteral("SGSTRAT"))->SetDelimiters(QStringLiteral("+"));
  sourceReg->GetRegistrationItemByDescriptor(QStringLiteral("BODART"))->SetDatabaseSource(QStringLiteral("THEIRS"));
  sourceReg->AddRegistrationItem(QStringLiteral("NEWDIC"), QStringLiteral("New"), QStringLiteral(","), 0, 1);
  Reg->GetRegistrationItemByDescriptor(QStringLiteral("BODART"))->SetDatabaseSource(QStringLiteral("MINE"));
  // One call covers four cases: SGSTRAT with file and item, BODART as a database dictionary whose
  // own source must survive, NEWDIC with an item but no file, and "../x", which names nothing that
  // can be copied and must not stop the others.
  Reg->CopyDictionariesByList({"SGSTRAT", "BODART", "NEWDIC", "../x"}, sourceReg.get(), source, Folder);
  EXPECT_TRUE(QFileInfo::exists(Folder + QStringLiteral("SGSTRAT.QSD")));
  EXPECT_EQ(Reg->GetRegistrationItemByDescriptor(QStringLiteral("SGSTRAT"))->Delimiters(), QStringLiteral("+"));
  EXPECT_EQ(Reg->GetRegistrationItemByDescriptor(QStringLiteral("BODART"))->DatabaseSource(), QStringLiteral("MINE"));
  ASSERT_NE(Reg->GetRegistrationItemByDescriptor(QStringLiteral("NEWDIC")), nullptr);
  EXPECT_EQ(Reg->GetDictionaryName(QStringLiteral("NEWDIC")), QStringLiteral("New"));
}

TEST_F(DictionaryRegistration, StoredRowConditionOfADatabaseOptionIsKeptAsRead) {
  // A database option whose child 1 (the row condition, class 412) is not built here.
  const QByteArray condition = QByteArray::fromHex("0101" "9C01" "01000000") + QByteArray::fromHex("0201") +
                               QByteArray::fromHex("04000000") + QByteArray("A\0B\0", 4);
  const QByteArray option = QByteArray::fromHex("0100" "9505" "03000000") + condition +
                            QByteArray::fromHex("0202" "00000000") + QByteArray::fromHex("0203" "02000000") +
                            QByteArray("T\0", 2);
  auto dbOption = TGClass_DRI_DBOption::CreateRoot();
  TQuarloStream in(option);
  TSReader reader(in);
  dbOption->LoadFromReader(reader);
  // This value is stored after the unbuilt child, so reading it correctly shows that the child was
  // passed over by exactly its own length.
  EXPECT_EQ(dbOption->ReloadTableStructureName(), QStringLiteral("T"));
  TQuarloStream out;
  TSWriter writer(out);
  dbOption->TGStore(writer);
  // The unbuilt child must come back unchanged and in its old place, otherwise saving would lose
  // the user's row condition.
  EXPECT_EQ(out.Bytes(), option);
}

TEST_F(DictionaryLibraries, LoadingADictionaryLoadsTheLibrariesOfItsStandards) {
  // In the first case standard 4 has no files and is passed over. In the second, OENORM.SYM loads
  // although OENORM.SGN is missing. In the third, signs are tried first, so SLAYSYMB is not loaded
  // although its file exists. In the fourth, DIN4023 stays loaded after the symbols fail, and
  // NENNORM is never reached.
  struct Case {
    const char* what;
    bool symbols;
    QStringList files;
    QStringList loaded;     // what the registries hold afterwards
    const char* missing;    // the library whose failure fails the load, or nullptr
  } cases[] = {
      {"the default standard's libraries, then the other standards' as far as there are files", true,
       {"DIN4023.SGN", "SLAYSYMB.SYM", "NENNORM.SGN"}, {"DIN4023.SGN", "NENNORM.SGN", "SLAYSYMB.SYM"}, nullptr},
      {"no symbols for the default standard: its missing symbol library does not fail the load", false,
       {"DIN4023.SGN", "OENORM.SYM"}, {"DIN4023.SGN", "OENORM.SYM"}, nullptr},
      {"the default standard's sign library is missing", true, {"SLAYSYMB.SYM", "NENNORM.SGN"}, {}, "DIN4023"},
      {"the default standard's symbol library is missing", true, {"DIN4023.SGN", "NENNORM.SGN"}, {"DIN4023.SGN"},
       "SLAYSYMB"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each round, LIBDIC1 to LIBDIC4, so that no round gets a dictionary loaded
    // before.
    const QString descriptor = QStringLiteral("LIBDIC") + QString::number(++n);
    WriteDictionaryWithStandards(descriptor, c.symbols);
    PlaceLibraries(c.files);
    if (!c.missing) {
      TGClass_Dictionary* dic = Reg->LoadStreamDictionary(descriptor);
      ASSERT_NE(dic, nullptr);
      EXPECT_EQ(dic->Codes()->Languages(), QList<qint32>({1, 2, 4}));
    } else {
      try {
        Reg->LoadStreamDictionary(descriptor);
        ADD_FAILURE() << "loaded without " << c.missing;
      } catch (const EQuarloError& e) {
        EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
        // A missing symbol library is reported with the same text as a missing sign library, so
        // one check serves both cases.
        EXPECT_TRUE(e.Message().contains(ResStrFmt(QX_SignLibNotLoaded, {QString::fromLatin1(c.missing)})))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(ResStrFmt(QX_DicRegDictionaryNotLoaded, {descriptor})));
      }
      // A library failure also keeps the dictionary itself out of the loaded list.
      EXPECT_EQ(Reg->GetDictionaryByDescriptor(descriptor), nullptr);
    }
    EXPECT_EQ(LoadedLibraries(), c.loaded);
  }
}

TEST_F(DictionaryLibraries, WithoutStandardsOrRegistriesNothingIsLoaded) {
  WriteDictionaryWithStandards(QStringLiteral("LIBDIC"), true);
  // DIN4023.SGN is left out on purpose. With registries and standards in place this load would
  // fail, so its success alone shows that the libraries were skipped.
  PlaceLibraries({QStringLiteral("NENNORM.SGN")});
  FreeSignRegistry();
  FreeSymbolRegistry();
  ASSERT_NE(Reg->LoadStreamDictionary(QStringLiteral("LIBDIC")), nullptr);
  // Unloaded so that the second request reads the file again, this time with registries but
  // without standards.
  Reg->UnLoadDictionary(QStringLiteral("LIBDIC"));
  InitSymbolRegistry();
  InitSignRegistry();
  // TearDown calls this function again, so it has to accept a repeated call.
  FreeTranslationTypesInstance();
  ASSERT_NE(Reg->LoadStreamDictionary(QStringLiteral("LIBDIC")), nullptr);
  EXPECT_EQ(LoadedLibraries(), QStringList());
}

namespace {
// The registration of the object types installs the EPSG dictionary check on the system's
// definitions: a dictionary is checked when it is that of an "EPSG" field of a main table.
TEST_F(DictionaryRegistration, TheSystemDefinitionsNameTheEPSGDictionary) {
  // No hook for recognising EPSG dictionaries is set here. The test relies on the one that
  // RegisterObjectTypeClasses installs in SetUp.
  SetEPSGCodesHook([] { return QList<qint32>{4326}; });
  const QList<QStringList> codes{{"4326", "WGS 84", ""}, {"99999", "unknown", ""}};
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named);
    TGClass_ObjectTypeDefinitions* defs = CreateSystemObjectTypeDefinitions();
    TGClass_TableStructure* main = defs->AddCoreTableStructure(QStringLiteral("LOCBORE"));
    main->Description()->SetTab_Type(1);
    // The field refers to its dictionary in lower case, so the match with SGSTRAT must ignore
    // case. In the other round the field names OTHER, and both codes stay.
    main->FieldDefs()->AddTextFieldDef(QStringLiteral("EPSG"), 10)->SetField_Dic(named ? QStringLiteral("sgstrat")
                                                                                      : QStringLiteral("OTHER"));
    WriteDictionary(QStringLiteral("SGSTRAT"), QStringLiteral("SGSTRAT"), codes);
    TGClass_Dictionary* dic = Reg->LoadStreamDictionary(QStringLiteral("SGSTRAT"));
    ASSERT_NE(dic, nullptr);
    EXPECT_EQ(dic->Codes()->CodeCount(), named ? 1 : 2) << "the unknown code goes only from an EPSG dictionary";
    Reg->UnLoadDictionary(QStringLiteral("SGSTRAT"));
    // The definitions are global and are built anew in each round, so the field of one round
    // cannot affect the next.
    FreeSystemObjectTypeDefinitions();
  }
  // Clears the known codes so that they do not reach tests that run later.
  SetEPSGCodesHook({});
}
}  // namespace
