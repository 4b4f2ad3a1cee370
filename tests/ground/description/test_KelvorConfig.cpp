// The module configuration "KelvorConfig.set": its header and versions (8-bit texts up to
// version 2, UTF-16 in 3, 4 refused), another identifier, the default unit system from the
// core ini, the dictionaries it publishes, the unit-system forwarding and the process's
// instance. Every file is written here by the class-stream writer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/ProcessState.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_KelvorConfig.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// The fixture for tests that build configuration trees in memory, turn them into bytes and load
// those bytes back, directly or through the core configuration. TearDown ends the core
// configuration after every test, so DoneQuarloConfig must also cope with a core that was not
// started or is already ended.
class KelvorConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    // Several tests compare display texts such as "Ground unit name", which exist per language, so
    // the language is fixed here.
    UserLanguage = gstr_english;
  }
  void TearDown() override { DoneQuarloConfig(); }

  // A configuration with one unit system of each name given.
  static TQuarloPtr<TGClass_Kelvor_Config> WithUnitSystems(std::initializer_list<std::pair<const char*, const char*>> S) {
    // The unit systems keep the order of the list. The search for the default unit system depends
    // on it, because the first matching name wins.
    auto config = TGClass_Kelvor_Config::CreateRoot();
    for (const auto& [guid, name] : S) {
      auto* u = AddItemOf<TGClass_Kelvor_UnitSystem>(config->GetKelvor_UnitConfig()->GetKelvorUnitSystems());
      u->SetGUID(QString::fromLatin1(guid));
      u->SetName(QString::fromLatin1(name));
    }
    return config;
  }
  // Returns the whole stream including its header, so a test can patch the identifier or the
  // version at a fixed offset.
  static QByteArray Bytes(TG_Quarlo& Q) {
    TQuarloStream s;
    Q.SaveQuarloClassToStream(s);
    return s.Bytes();
  }
  // A version-2 file: the header, then the object with its version text as an 8-bit text
  // (16-bit length, bytes of the system code page).
  static QByteArray OldFile(quint8 Version, const QByteArray& AnsiText) {
    // Written by hand because saving the class produces version 3. Version changes the header
    // alone and the text stays 8-bit, so OldFile(3, ...) gives a file whose version and text form
    // disagree.
    TQuarloStream s;
    TSWriter w(s);
    TSTMIdf idf = SharedStmIdf(u"QUARLO-KELVORCONFIG");
    idf.STM_SVHi = Version;
    w.WriteStreamHeader(0, idf);
    w.WriteObjectHead(0, 793, 1);
    // Property 7 comes back as ConfigFileVersion() after the load.
    w.WritePropertyHead(STag_String, 7);
    // The length counts bytes: "Gründung" in the code page gives 8. No terminator follows.
    w.WriteWord16(quint16(AnsiText.size()));
    w.Write(AnsiText.constData(), AnsiText.size());
    return s.Bytes();
  }
  // Starts the core configuration with an application folder of its own whose ini names
  // the default unit system (none when Ini is nullptr); Config goes to its configuration
  // folder as "KelvorConfig.set" when given.
  void StartCore(const char* Ini, const QByteArray* Config) {
    // The ASSERT macros need a function that returns void, and a failure leaves this function
    // alone, not the calling test.
    ASSERT_TRUE(dir.isValid());
    const QString prog = dir.path() + QStringLiteral("/Prog/");
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("BIN")));
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("CONFIG")));
    if (Ini) {
      // The file object lives in this block so that it is closed, and its content on disk, before
      // InitQuarloConfig runs below. An empty Ini still writes the key, with an empty value,
      // unlike nullptr, which writes no ini.
      QFile f(prog + QStringLiteral("QUARLO.INI"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("[Kelvor]\r\nDefaultUnitSystem=") + Ini + "\r\n");
    }
    if (Config) {
      QFile f(prog + QStringLiteral("CONFIG/KelvorConfig.set"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(*Config);
    }
    // The program path places the application folder at Prog, one level above BIN. It must be set
    // before InitQuarloConfig; no program file has to exist there.
    SetQuarloCommandLine({prog + QStringLiteral("BIN/quarlo")});
    InitQuarloConfig(QString());
    ASSERT_NE(QuarloConfig(), nullptr);
  }

  // Deleted with the fixture, thus after TearDown. A test that calls StartCore repeatedly reuses
  // the folder, and opening with WriteOnly replaces the earlier files.
  QTemporaryDir dir;
};

TEST_F(KelvorConfig, TheFileStartsWithItsHeaderAndRoundTrips) {
  auto config = WithUnitSystems({{"{M}", "Metric"}});
  // The euro sign lies outside Latin-1, so a text stored with one Latin-1 byte per character would
  // not survive the round trip.
  config->SetConfigFileVersion(QStringLiteral("2026.1 \u00e4\u20ac"));
  const QByteArray bytes = Bytes(*config);
  // The 25 bytes checked are two zero bytes, the length 0x13 = 19 with its low byte first, the 19
  // characters of the identifier and the version 3 with its low byte first.
  EXPECT_EQ(bytes.left(2 + 2 + 19 + 2).toHex(' '),
            (QByteArray::fromHex("00001300") + "QUARLO-KELVORCONFIG" + QByteArray::fromHex("0300")).toHex(' '));
  auto back = TGClass_Kelvor_Config::CreateRoot();
  ASSERT_TRUE(back->LoadQuarloClassFromBytes(bytes));
  EXPECT_EQ(back->FFileVersion, 3);
  EXPECT_TRUE(back->FLoadedFromStream);
  // A tree that was merely created is not marked, so the mark above comes from the load.
  EXPECT_FALSE(TGClass_Kelvor_Config::CreateRoot()->FLoadedFromStream);
  EXPECT_EQ(back->ConfigFileVersion(), config->ConfigFileVersion());
  EXPECT_EQ(back->UnitSystemName(QStringLiteral("{M}")), QStringLiteral("Metric"));
  // Saving the loaded tree gives the same bytes, which also catches a property that is lost or
  // changed without having its own check here.
  EXPECT_EQ(Bytes(*back), bytes);
}

// Version 2 and lower carry 8-bit texts; 3 UTF-16; a newer version is refused. The text
// mode is 3 after every load, also a failing one.
TEST_F(KelvorConfig, TheVersionByteChoosesTheTextFormOrRefusesTheFile) {
  // The explicit length is the byte count, with ü as the single byte FC. The hex escape ends there
  // because "n" is no hex digit.
  const QByteArray ansi("Gr\xFCndung", 8);
  {
    auto config = TGClass_Kelvor_Config::CreateRoot();
    ASSERT_TRUE(config->LoadQuarloClassFromBytes(OldFile(2, ansi)));
    EXPECT_EQ(config->ConfigFileVersion(), QStringLiteral("Gr\u00fcndung"));
    EXPECT_EQ(config->FFileVersion, 2);
    // The text mode is shared by all streams. If it stayed at the old form, the next version-3
    // load would read its texts wrongly.
    EXPECT_EQ(StreamStringMode(), 3);
  }
  {
    // The same 8-bit text under version 3 is not a UTF-16 text: the stream is damaged.
    auto config = TGClass_Kelvor_Config::CreateRoot();
    // Set beforehand to show that the failing load leaves the old value in place.
    config->SetConfigFileVersion(QStringLiteral("kept"));
    EXPECT_EQ(ErrorOf([&] { config->LoadQuarloClassFromBytes(OldFile(3, ansi)); }), QX_StreamBadBlock);
    EXPECT_EQ(config->ConfigFileVersion(), QStringLiteral("kept"));
    EXPECT_EQ(StreamStringMode(), 3);
  }
  {
    // A damaged version-2 file puts the mode back as well.
    auto config = TGClass_Kelvor_Config::CreateRoot();
    // Dropping three bytes leaves 5 of the 8 that the length announces. Which error is raised is
    // left open; what counts is that the mode is restored on this path too.
    EXPECT_NE(ErrorOf([&] { config->LoadQuarloClassFromBytes(OldFile(2, ansi).chopped(3)); }), 0);
    EXPECT_EQ(StreamStringMode(), 3);
  }
  {
    QByteArray newer = Bytes(*TGClass_Kelvor_Config::CreateRoot());
    // Offset 23 is the low version byte, right after the identifier; 4 is one above the version
    // written today.
    newer[2 + 2 + 19] = 4;
    auto config = TGClass_Kelvor_Config::CreateRoot();
    EXPECT_EQ(ErrorOf([&] { config->LoadQuarloClassFromBytes(newer); }), QX_StreamVersionTooNew);
    EXPECT_EQ(StreamStringMode(), 3);
  }
}

TEST_F(KelvorConfig, AnotherIdentifierRaises4356AndTheNextIdentificationIsEmptyOnce) {
  QByteArray other = Bytes(*TGClass_Kelvor_Config::CreateRoot());
  // Offset 11 is the eighth character of the identifier. Replacing one character keeps the length
  // valid, so the header is still readable and only the comparison fails.
  other[2 + 2 + 7] = 'X';  // "QUARLO-XELVORCONFIG"
  auto config = TGClass_Kelvor_Config::CreateRoot();
  EXPECT_EQ(ErrorOf([&] { config->LoadQuarloClassFromBytes(other); }), QX_KelvorConfigOutdated);
  EXPECT_EQ(StreamStringMode(), 3);
  // Starts at -1 so that the 0 expected below proves that GetStmIdf writes it.
  qint16 oldID = -1;
  // The refused load leaves a state that the first call to GetStmIdf uses up: this call gives an
  // empty identifier, the next one the normal identifier again. The order of these calls therefore
  // matters.
  EXPECT_EQ(config->GetStmIdf(oldID).STM_ID, QString());
  EXPECT_EQ(oldID, 0);
  EXPECT_EQ(config->GetStmIdf(oldID).STM_ID, QStringLiteral("QUARLO-KELVORCONFIG"));
  // A good load leaves the identification alone.
  ASSERT_TRUE(config->LoadQuarloClassFromBytes(Bytes(*TGClass_Kelvor_Config::CreateRoot())));
  EXPECT_EQ(config->GetStmIdf(oldID).STM_ID, QStringLiteral("QUARLO-KELVORCONFIG"));
}

TEST_F(KelvorConfig, WithoutAFileTheFixedDefaultUnitSystemServes) {
  // The ini names a unit system, but without a file the configuration holds none to match it, so
  // the fixed GUID is used.
  StartCore("metric", nullptr);
  TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
  config->LoadConfigFile();
  // Spelled out instead of using the constant, so a change of the constant's value is noticed
  // here.
  EXPECT_EQ(config->DefaultUnitSystemGUID, QStringLiteral("{023F5472-502D-4222-B303-084E59527B23}"));
  // The default GUID need not belong to an existing unit system; looking up the name of an unknown
  // or empty GUID gives an empty text.
  EXPECT_EQ(config->UnitSystemName(QStringLiteral("{023F5472-502D-4222-B303-084E59527B23}")), QString());
  EXPECT_EQ(config->UnitSystemName(QString()), QString());
  EXPECT_FALSE(config->FLoadedFromStream);
}

TEST_F(KelvorConfig, TheIniNamesTheDefaultUnitSystemIgnoringCase) {
  // "Metric" and "METRIC" are equal when case is ignored, so "metric" must give {MET}, the earlier
  // of the two, and not {M2}.
  const QByteArray file = Bytes(*WithUnitSystems({{"{IMP}", "Imperial"}, {"{MET}", "Metric"}, {"{M2}", "METRIC"}}));
  struct Case {
    const char* ini;
    QString expected;
  } cases[] = {
      {"metric", QStringLiteral("{MET}")},  // the first match
      {"Imperial", QStringLiteral("{IMP}")},
      {"Other", KelvorFixedDefaultUnitSystemGUID},
      {"", KelvorFixedDefaultUnitSystemGUID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    // Each round starts like a new process. The reset comes before the class registration, which
    // is repeated because the fixture registered the classes for the first round alone.
    ResetProcessState();
    RegisterGroundDescriptionClasses();
    StartCore(c.ini, &file);
    LoadKelvorConfiguration();
    ASSERT_NE(KelvorConfiguration(), nullptr);
    EXPECT_EQ(KelvorConfiguration()->DefaultUnitSystemGUID, c.expected);
    EXPECT_TRUE(KelvorConfiguration()->FLoadedFromStream);
    // The loaded tree's unit configuration is the process's one.
    EXPECT_EQ(KelvorGlobalUnitConfig(), KelvorConfiguration()->GetKelvor_UnitConfig());
    EXPECT_EQ(KelvorConfiguration()->UnitSystemName(QStringLiteral("{MET}")), QStringLiteral("Metric"));
    // Ends this round's core before the next reset; after the last round TearDown calls it once
    // more.
    DoneQuarloConfig();
  }
}

TEST_F(KelvorConfig, AFileOfAnotherKindEndsTheLoadWith4356) {
  QByteArray other = Bytes(*TGClass_Kelvor_Config::CreateRoot());
  other[2 + 2 + 7] = 'X';
  StartCore(nullptr, &other);
  // The error reaches the caller, yet the process's instance stays in place with the fixed default
  // unit system, so it still has to be freed.
  EXPECT_EQ(ErrorOf(LoadKelvorConfiguration), QX_KelvorConfigOutdated);
  ASSERT_NE(KelvorConfiguration(), nullptr);
  EXPECT_EQ(KelvorConfiguration()->DefaultUnitSystemGUID, KelvorFixedDefaultUnitSystemGUID);
  // Freeing clears both global pointers; the unit configuration is part of the freed tree and must
  // not outlive it.
  FreeKelvorConfiguration();
  EXPECT_EQ(KelvorConfiguration(), nullptr);
  EXPECT_EQ(KelvorGlobalUnitConfig(), nullptr);
}

TEST_F(KelvorConfig, TheDictionariesAreDescribedAndReplaceTheRegisteredOnes) {
  auto config = TGClass_Kelvor_Config::CreateRoot();
  EXPECT_EQ(config->GetDictionaryGroundType()->Description()->Descriptor(), QStringLiteral("$GEGTYPE"));
  EXPECT_EQ(config->GetDictionaryGroundType()->Description()->DisplayName(), QStringLiteral("Ground unit name"));
  EXPECT_EQ(config->GetDictionaryGroundType()->Description()->DefaultStandard(), 9);
  EXPECT_EQ(config->GetDictionaryGroundBehaviour()->Description()->Descriptor(), QStringLiteral("$GEGBEHA"));
  EXPECT_EQ(config->GetDictionaryGroundBehaviour()->Description()->DisplayName(), QStringLiteral("Ground behaviour"));
  EXPECT_EQ(config->GetDictionaryGroundBehaviour()->Description()->DefaultStandard(), 9);
  // This code marks the configuration's own dictionary, so the lookup at the end can tell it from
  // the empty one registered under the same descriptor.
  config->GetDictionaryGroundBehaviour()->Codes()->CODE_Add(QStringLiteral("f"), QStringLiteral("firm"), QString());

  TGClass_DictionaryRegistration* registration = CreateDictionaryRegistrationRoot();
  TGClass_LoadedDictionaries* loaded = registration->LoadedDictionaries();
  // Two descriptors collide with the configuration's dictionaries and must be replaced; "$OTHER"
  // is foreign and must survive.
  for (const char* descriptor : {"$GEGTYPE", "$GEGBEHA", "$OTHER"}) {
    auto* d = AddItemOf<TGClass_Dictionary>(loaded);
    d->Description()->SetDescriptor(QString::fromLatin1(descriptor));
  }
  config->PrepareDictionaries();
  config->PrepareDictionaries();  // again: still one of each
  QStringList descriptors;
  for (TGClass_Dictionary* d : ItemsOf<TGClass_Dictionary>(loaded)) descriptors << d->Description()->Descriptor();
  // Sorted because replacing may change the order, which is not what is tested; a duplicate would
  // still show up in the list.
  descriptors.sort();
  EXPECT_EQ(descriptors, (QStringList{QStringLiteral("$GEGBEHA"), QStringLiteral("$GEGTYPE"), QStringLiteral("$OTHER")}));
  TGClass_Dictionary* published = registration->GetDictionaryByDescriptor(QStringLiteral("$GEGBEHA"));
  ASSERT_NE(published, nullptr);
  EXPECT_NE(published, config->GetDictionaryGroundBehaviour());  // a copy
  // Finding "firm" proves that the content came along with the copy and that the dictionary
  // registered before is gone.
  EXPECT_EQ(published->SEARCH_DefaultLong(QStringLiteral("f"), false), QStringLiteral("firm"));
}

TEST_F(KelvorConfig, UnitSystemsAreCopiedAndRemovedInTheParameterViews) {
  auto config = TGClass_Kelvor_Config::CreateRoot();
  auto* p = AddItemOf<TGClass_InputProperty>(config->GetInputProperties());
  p->GetNumericDefinitions()->SetPropertyUnitGUID(QStringLiteral("{KN}"));
  TGClass_FieldDef* field = p->GetFieldDef();
  ASSERT_NE(field, nullptr);
  field->SetField_Unit(QStringLiteral("kN"));
  config->CopyUnitSystem(QStringLiteral("{A}"), QStringLiteral("{B}"));
  config->RemoveUnitSystem(QStringLiteral("{B}"));
  // Runs on a property whose unit {KN} has no matching unit system in this tree; the field still
  // ends up as a double with the format "20.0".
  config->PrepareUnitFieldDef();  // without the process's units: no symbol
  EXPECT_EQ(field->FieldTypeType(), quardft_Double);
  EXPECT_EQ(field->Field_Fmt(), QStringLiteral("20.0"));
}

TEST_F(KelvorConfig, NamesAndClipboard) {
  auto config = TGClass_Kelvor_Config::CreateRoot();
  EXPECT_EQ(config->GetUserClassName(), QStringLiteral("Geotechnical calculations"));
  EXPECT_EQ(config->GetImageIndex(), 70);
  TTG_ClipboardInfo info;
  config->GetClipboardInfo(TGClass_Kelvor_Config::StaticClass(), info);
  EXPECT_EQ(info.ClipboardInfo.Bits(), 0);
}

}  // namespace
