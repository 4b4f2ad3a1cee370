// The registry of ground-description standards: loading from the system library folder
// (descriptors matched without regard to case, only plain file stems, found inside the
// folder), the look-ups with and without the missing-standard message, the log of a standard
// that cannot be read, the copy on installation, the dictionaries it registers, the users'
// style choices in the settings store and the core start's step.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/EXT_INIT.h"
#include "base/FakeDialogs.h"
#include "base/ProcessState.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "ground/description/TG_UGLConfigs.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

// The warnings written to the standards' log category while it lives.
class TStandardsLog {
 public:
  TStandardsLog() {
    Current = this;
    FPrevious = qInstallMessageHandler(&Handler);
  }
  ~TStandardsLog() {
    qInstallMessageHandler(FPrevious);
    Current = nullptr;
  }
  QStringList Lines;

 private:
  static void Handler(QtMsgType, const QMessageLogContext& AContext, const QString& AText) {
    if (Current && AContext.category && QByteArray(AContext.category) == "quarlo.ground.standards")
      Current->Lines << AText;
  }
  static inline TStandardsLog* Current = nullptr;
  QtMessageHandler FPrevious = nullptr;
};

class UGLConfigsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGroundDescriptionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(dir.isValid());
    syslib = dir.path() + QStringLiteral("/Syslib/");
    ASSERT_TRUE(QDir().mkpath(syslib));
  }
  void TearDown() override {
    DoneQuarloConfig();
    ResetProcessState();
  }

  // The core configuration with its system library folder in the temporary folder.
  void StartCore() {
    const QString prog = dir.path() + QStringLiteral("/Prog/");
    ASSERT_TRUE(QDir().mkpath(prog + QStringLiteral("BIN")));
    QFile ini(prog + QStringLiteral("QUARLO.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[System]\r\nSysPath=" + syslib.toUtf8() + "\r\n");
    ini.close();
    SetQuarloCommandLine({prog + QStringLiteral("BIN/quarlo")});
    InitQuarloConfig(QString());
    ASSERT_NE(QuarloConfig(), nullptr);
  }

  // A standard file of one standard with a property coded by FARBE.
  static QByteArray StandardFile(const QString& AName) {
    auto conf = TGClass_UGL_Conf::CreateRoot();
    auto* s = AddItemOf<TGClass_UGL_Conf_Standard>(conf->UGL_Conf_Standards());
    s->SetStandardID(1);
    s->SetName(AName);
    auto* p = AddItemOf<TGClass_UGL_Conf_Property>(s->UGL_Conf_Properties());
    p->SetPropertyID(2);
    p->Name_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Colour"));
    p->Name_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Farbe"));
    p->SetDictionary(QStringLiteral("FARBE"));
    p->SetDelimiters(QStringLiteral(",;"));
    TQuarloStream stream;
    conf->SaveQuarloClassToStream(stream);
    return stream.Bytes();
  }
  static void Write(const QString& AFile, const QByteArray& ABytes) {
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  }
  static TGClass_DictionaryRegistrationItem* Item(const QString& ADescriptor) {
    return DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor(ADescriptor);
  }
  static int ItemCount(const QString& ADescriptor) {
    int count = 0;
    for (const TGClass_DictionaryRegistrationItem* item :
         ItemsOf<TGClass_DictionaryRegistrationItem>(DictionaryRegistrationRoot()->GetRegistrationItems()))
      if (item->Descriptor() == ADescriptor) ++count;
    return count;
  }

  QTemporaryDir dir;
  QString syslib;
  TUGLConfigs configs;
};

}  // namespace

// Descriptors that differ only in letter case address one entry, and the file is found in
// the folder's listing whatever the case of its name.
TEST_F(UGLConfigsTest, OneEntryPerDescriptorWhateverItsCase) {
  Write(syslib + QStringLiteral("Bore1.ugl"), StandardFile(QStringLiteral("First")));
  configs.CheckLoadUGL(syslib, QStringLiteral("BORE1"));
  ASSERT_EQ(configs.Count(), 1);
  TGClass_UGL_Conf* conf = configs.FindUGL(QStringLiteral("bore1"));
  ASSERT_NE(conf, nullptr);
  EXPECT_EQ(conf->ConfDescriptor, QStringLiteral("BORE1"));
  EXPECT_EQ(conf->Standards().first()->Name(), QStringLiteral("First"));
  EXPECT_EQ(configs.FindUGLFile(QStringLiteral("Bore1"))->UGL_Descriptor, QStringLiteral("BORE1"));

  Write(syslib + QStringLiteral("Bore1.ugl"), StandardFile(QStringLiteral("Second")));
  configs.CheckLoadUGL(syslib, QStringLiteral("bore1"));
  EXPECT_EQ(configs.Count(), 1);
  EXPECT_EQ(configs.FindUGL(QStringLiteral("BORE1")), conf);
  EXPECT_EQ(conf->Standards().first()->Name(), QStringLiteral("First")) << "not read again";

  configs.DeleteUGL(QStringLiteral("Bore1"));
  EXPECT_EQ(configs.Count(), 0);
  configs.CheckLoadUGL(syslib, QStringLiteral("bore1"));
  EXPECT_EQ(configs.FindUGL(QStringLiteral("BORE1"))->Standards().first()->Name(), QStringLiteral("Second"));
  static_cast<IQuarloGroundDescriptionConfigs&>(configs).DeleteConfig(QStringLiteral("bore1"));
  EXPECT_EQ(configs.Count(), 0);
  configs.CheckLoadUGL(syslib, QStringLiteral("bore1"));
  configs.FreeAll();
  EXPECT_EQ(configs.Count(), 0);
  EXPECT_EQ(TUGLConfigs::GetUGLFileName(QStringLiteral("/s/"), QStringLiteral("B")), QStringLiteral("/s/B.UGL"));
}

// A file that cannot be read leaves no entry: FindUGL answers nil without a word, the look-up
// with message shows 5811 with the full path, and the reason is in the standards' log.
TEST_F(UGLConfigsTest, AnUnreadableStandardIsLoggedAndReportedWhenAskedFor) {
  StartCore();
  Write(syslib + QStringLiteral("BROKEN.UGL"), QByteArray::fromHex("00001000") + "QUARLO-UGLCONFIG" +
                                                   QByteArray::fromHex("0100") + QByteArray("\x01\x00", 2));
  TFakeDialogs dialogs;
  {
    TStandardsLog log;
    configs.CheckLoadUGL(syslib, QStringLiteral("BROKEN"));
    ASSERT_EQ(log.Lines.size(), 1);
    EXPECT_TRUE(log.Lines.first().contains(QStringLiteral("BROKEN.UGL"))) << log.Lines.first().toStdString();
  }
  EXPECT_EQ(configs.Count(), 0);
  EXPECT_EQ(configs.FindUGL(QStringLiteral("BROKEN")), nullptr);
  EXPECT_TRUE(dialogs.Messages.isEmpty());
  EXPECT_EQ(configs.FindUGLErrorMessage(QStringLiteral("BROKEN")), nullptr);
  ASSERT_EQ(dialogs.Messages.size(), 1);
  ASSERT_FALSE(SystemLibraryFolder().isEmpty());
  EXPECT_EQ(dialogs.Messages.first().Text,
            WrapTextLines(QStringLiteral("The configuration file ") + SystemLibraryFolder() +
                              QStringLiteral("BROKEN.UGL does not exists or is corrupt."),
                          60));
  EXPECT_EQ(dialogs.Messages.first().DlgType, mtError);
  // The dictionary of a field of a missing standard: the same message, and none.
  EXPECT_EQ(TUGLConfigs::GetDictionary(QStringLiteral("BROKEN"), QStringLiteral("UGL_0001_0002")), nullptr);
  EXPECT_EQ(dialogs.Messages.size(), 2);
  EXPECT_EQ(dialogs.Messages.first().Caption, QStringLiteral("Error"));

  // A missing file is no error: nothing is logged.
  TStandardsLog quiet;
  configs.CheckLoadUGL(syslib, QStringLiteral("ABSENT"));
  EXPECT_TRUE(quiet.Lines.isEmpty());
  EXPECT_EQ(configs.Count(), 0);
}

// A descriptor comes from table descriptions: only a plain file stem names a file, and that
// file lies inside the folder. Anything else loads nothing and counts as a missing standard.
TEST_F(UGLConfigsTest, ADescriptorThatIsNoPlainFileStemLoadsNothing) {
  StartCore();
  const QByteArray file = StandardFile(QStringLiteral("Outside"));
  Write(dir.path() + QStringLiteral("/x.UGL"), file);  // beside the system library folder
  Write(syslib + QStringLiteral("a.b.UGL"), file);
  Write(syslib + QStringLiteral("Ok_$%1.UGL"), file);
  TFakeDialogs dialogs;
  for (const char* descriptor : {"..\\x", "../x", "a.b", "", "/x", "x y"}) {
    SCOPED_TRACE(descriptor);
    EXPECT_FALSE(TUGLConfigs::IsStandardDescriptor(QString::fromLatin1(descriptor)));
    configs.CheckLoadUGL(syslib, QString::fromLatin1(descriptor));
    EXPECT_EQ(configs.Count(), 0);
    EXPECT_EQ(configs.FindUGLErrorMessage(QString::fromLatin1(descriptor)), nullptr);
  }
  EXPECT_EQ(dialogs.Messages.size(), 6) << "each is reported as a missing standard";
  // A plain name whose file is a link out of the folder loads nothing either.
  ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/x.UGL"), syslib + QStringLiteral("LINKED.UGL")));
  configs.CheckLoadUGL(syslib, QStringLiteral("LINKED"));
  EXPECT_EQ(configs.Count(), 0);
  configs.CheckLoadUGL(syslib, QStringLiteral("ok_$%1"));
  EXPECT_EQ(configs.Count(), 1) << "letters, digits, _, $ and % name a file";
}

// Installing copies the standard files of the source folder when the target is missing or
// older; a newer target stays, other files and sub-folders are not copied.
TEST_F(UGLConfigsTest, UpdateConfigsNeverOverwritesANewerStandard) {
  const QString source = dir.path() + QStringLiteral("/Source/");
  ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("Sub")));
  Write(source + QStringLiteral("NEW.UGL"), "new");
  Write(source + QStringLiteral("OLDER.UGL"), "older source");
  Write(source + QStringLiteral("NEWER.UGL"), "newer source");
  Write(source + QStringLiteral("Sub/DEEP.UGL"), "deep");
  Write(source + QStringLiteral("OTHER.TXT"), "other");
  Write(syslib + QStringLiteral("OLDER.UGL"), "older target");
  Write(syslib + QStringLiteral("NEWER.UGL"), "newer target");
  const TDateTime base = 46000.0;
  SetFileDateTime(source + QStringLiteral("OLDER.UGL"), base + 2);
  SetFileDateTime(syslib + QStringLiteral("OLDER.UGL"), base + 1);
  SetFileDateTime(source + QStringLiteral("NEWER.UGL"), base + 1);
  SetFileDateTime(syslib + QStringLiteral("NEWER.UGL"), base + 2);

  TUGLConfigs::UpdateConfigs(source, syslib);
  auto content = [&](const char* name) {
    QFile f(syslib + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  };
  EXPECT_EQ(content("NEW.UGL"), "new");
  EXPECT_EQ(content("OLDER.UGL"), "older source");
  EXPECT_EQ(content("NEWER.UGL"), "newer target");
  EXPECT_EQ(content("DEEP.UGL"), "<missing>");
  EXPECT_EQ(content("OTHER.TXT"), "<missing>");
  EXPECT_EQ(configs.Count(), 0) << "nothing is loaded";
}

// Each dictionary of a standard is registered once, with the standard's descriptor; its
// display name is "(" + standard + ") - " + the property's name in each language.
TEST_F(UGLConfigsTest, TheStandardsRegisterTheirDictionariesOnce) {
  CreateDictionaryRegistrationRoot();
  DictionaryRegistrationRoot()->AddRegistrationItem(QStringLiteral("OWN"), QStringLiteral("Own"), QString(), 0, 9);
  Write(syslib + QStringLiteral("PLAIN.UGL"), [] {
    auto conf = TGClass_UGL_Conf::CreateRoot();
    auto* s = AddItemOf<TGClass_UGL_Conf_Standard>(conf->UGL_Conf_Standards());
    AddItemOf<TGClass_UGL_Conf_Property>(s->UGL_Conf_Properties())->SetPropertyID(1);
    TQuarloStream stream;
    conf->SaveQuarloClassToStream(stream);
    return stream.Bytes();
  }());
  configs.CheckLoadUGL(syslib, QStringLiteral("PLAIN"));
  ASSERT_EQ(configs.Count(), 1);
  configs.AddDictionariesToRegistration();
  EXPECT_EQ(DictionaryRegistrationRoot()->GetRegistrationItems()->ItemCount(), 1) << "no dictionaries, no items";

  Write(syslib + QStringLiteral("BORE1.UGL"), StandardFile(QStringLiteral("Std")));
  configs.CheckLoadUGL(syslib, QStringLiteral("BORE1"));
  TGClass_UGL_Conf_Standard* s = configs.FindUGL(QStringLiteral("BORE1"))->Standards().first();
  s->SetInterbeddedDictionary(QStringLiteral("WECHSEL"));
  s->SetUnitSymbolDictionary(QStringLiteral("UNITS"));
  s->SetClassLanguage(2);
  configs.AddDictionariesToRegistration();
  configs.AddDictionariesToRegistration();
  for (const char* descriptor : {"FARBE", "WECHSEL", "UNITS"}) EXPECT_EQ(ItemCount(QString::fromLatin1(descriptor)), 1);
  const TGClass_DictionaryRegistrationItem* colour = Item(QStringLiteral("FARBE"));
  EXPECT_EQ(colour->DisplayName_LocalizeStrings()->GetString(gstr_english), QStringLiteral("(Std) - Colour"));
  EXPECT_EQ(colour->DisplayName_LocalizeStrings()->GetString(gstr_german), QStringLiteral("(Std) - Farbe"));
  EXPECT_EQ(colour->DisplayName_LocalizeStrings()->GetString(gstr_dutch), QStringLiteral("(Std) - Colour"));
  EXPECT_EQ(colour->Options(), 560u);
  EXPECT_TRUE(colour->IsSEP3());
  EXPECT_EQ(colour->Delimiters(), QStringLiteral(",;"));
  EXPECT_EQ(colour->DefaultStandard(), 2);
  EXPECT_EQ(colour->Dic_UGLConfigDescriptor, QStringLiteral("BORE1"));
  const TGClass_DictionaryRegistrationItem* interbedding = Item(QStringLiteral("WECHSEL"));
  EXPECT_EQ(interbedding->DisplayName_LocalizeStrings()->GetString(gstr_english),
            QStringLiteral("(Std) - Type of interbedding"));
  EXPECT_EQ(interbedding->Delimiters(), QStringLiteral("-"));
  EXPECT_EQ(interbedding->Options(), 0u);
  const TGClass_DictionaryRegistrationItem* units = Item(QStringLiteral("UNITS"));
  EXPECT_EQ(units->DisplayName_LocalizeStrings()->GetString(gstr_english), QStringLiteral("(Q1) - Unit symbol"));
  EXPECT_EQ(units->Delimiters(), QString());

  QStringList list;
  TIntegerList languages;
  configs.GetDictionaryList(QStringLiteral("bore1"), list, &languages);
  EXPECT_EQ(list, QStringList({"WECHSEL", "UNITS", "FARBE"}));
  EXPECT_EQ(languages, TIntegerList() << 2);
  QStringList untouched{QStringLiteral("kept")};
  configs.GetDictionaryList(QStringLiteral("NONE"), untouched, static_cast<TIntegerList*>(nullptr));
  EXPECT_EQ(untouched, QStringList({"kept"}));

  // Through the interface the object type services use: each dictionary once, also against
  // what the list holds already, and the standards' languages once.
  IQuarloGroundDescriptionConfigs& services = configs;
  QStringList once{QStringLiteral("units")};
  QList<qint32> serviceLanguages{2};
  EXPECT_TRUE(services.GetDictionaryList(QStringLiteral("BORE1"), once, &serviceLanguages));
  EXPECT_EQ(once, QStringList({"units", "WECHSEL", "FARBE"}));
  EXPECT_EQ(serviceLanguages, QList<qint32>{2});
  EXPECT_FALSE(services.GetDictionaryList(QStringLiteral("NONE"), once, nullptr));
  QStringList names;
  EXPECT_TRUE(services.GetDescriptionTypeNames(QStringLiteral("BORE1"), names));
  EXPECT_FALSE(services.GetDescriptionTypeNames(QStringLiteral("NONE"), names));
  QStringList vars, expected;
  configs.FindUGL(QStringLiteral("BORE1"))->GetQLQVarNames(expected);
  EXPECT_TRUE(services.GetQLQVarNames(QStringLiteral("bore1"), vars));
  EXPECT_EQ(vars, expected);
  EXPECT_FALSE(services.GetQLQVarNames(QStringLiteral("NONE"), vars));
  for (const QString& field : expected)
    EXPECT_EQ(services.GetLayerFieldDictionary(QStringLiteral("BORE1"), field),
              configs.FindUGL(QStringLiteral("BORE1"))->GetDictionaryDescriptor(field));
  EXPECT_EQ(services.GetLayerFieldDictionary(QStringLiteral("NONE"), QStringLiteral("X")), QString());

  TUGLConfigs::RemoveDictionariesFromRegistration();
  EXPECT_EQ(DictionaryRegistrationRoot()->GetRegistrationItems()->ItemCount(), 1);
  EXPECT_NE(Item(QStringLiteral("OWN")), nullptr);
}

// The users' choices of translation style come back from the settings store as written.
TEST_F(UGLConfigsTest, TheStyleChoicesLiveInTheSettingsStore) {
  Write(syslib + QStringLiteral("BORE1.UGL"), StandardFile(QStringLiteral("Std")));
  Write(syslib + QStringLiteral("BORE2.UGL"), StandardFile(QStringLiteral("Other")));
  configs.CheckLoadUGL(syslib, QStringLiteral("BORE1"));
  configs.CheckLoadUGL(syslib, QStringLiteral("BORE2"));
  TGClass_UGL_Conf* conf = configs.FindUGL(QStringLiteral("BORE1"));
  conf->UserTranslationStyles = QStringList({"1=BRIEF", "3=$GEOLDESC$"});
  configs.SaveUserSettings(QStringLiteral("BORE1"));
  EXPECT_EQ(RegReadString(QStringLiteral("ChildWindows\\LOCEDIT"), QStringLiteral("UGL_BORE1"), QStringLiteral("1"),
                          QString()),
            QStringLiteral("BRIEF"));
  conf->UserTranslationStyles = QStringList({"1=OTHER"});
  configs.FindUGL(QStringLiteral("BORE2"))->UserTranslationStyles = QStringList({"stale"});
  configs.RestoreUserSettings();
  EXPECT_EQ(conf->UserTranslationStyles, QStringList({"1=BRIEF", "3=$GEOLDESC$"}));
  EXPECT_EQ(configs.FindUGL(QStringLiteral("BORE2"))->UserTranslationStyles, QStringList());

  // Saving replaces the section; an unregistered descriptor writes nothing.
  conf->UserTranslationStyles = QStringList({"3=BRIEF"});
  configs.SaveUserSettings(QStringLiteral("bore1"));
  configs.SaveUserSettings(QStringLiteral("NONE"));
  QStringList values;
  RegReadSectionValues(QStringLiteral("ChildWindows\\LOCEDIT"), QStringLiteral("UGL_BORE1"), values);
  EXPECT_EQ(values, QStringList({"3=BRIEF"}));
  QStringList sections;
  RegReadSections(QStringLiteral("ChildWindows\\LOCEDIT"), sections);
  EXPECT_EQ(sections, QStringList({"UGL_BORE1"}));
}

// The core start's step: the registry becomes the system's list, the standards of the
// ground-description tables load, the style choices come back and the dictionaries are
// registered and sorted in. A list set before is kept.
TEST_F(UGLConfigsTest, TheCoreStartLoadsTheStandardsOfTheGroundDescriptionTables) {
  CreateDictionaryRegistrationRoot();
  DictionaryRegistrationRoot()->AddRegistrationItem(QStringLiteral("ZZZ"), QStringLiteral("Zeta"), QString(), 0, 9);
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  definitions->GetObjectTypes()->AddObjectType(QStringLiteral("BOREHOLE"));
  TGClass_TableStructure* ugl = definitions->AddCoreTableStructure(QStringLiteral("BORE1"));
  ugl->Description()->SetTab_Type(2);
  ugl->Description()->SetTab_Opt(1u << 10);  // class data: a ground-description table
  Write(syslib + QStringLiteral("BORE1.UGL"), StandardFile(QStringLiteral("Std")));
  RegWriteString(QStringLiteral("ChildWindows\\LOCEDIT"), QStringLiteral("UGL_BORE1"), QStringLiteral("1"),
                 QStringLiteral("BRIEF"));

  LoadGroundDescriptionConfigs(*definitions, syslib);
  EXPECT_EQ(SystemGroundDescriptionConfigs(), &UGLConfigs());
  TGClass_UGL_Conf* conf = UGLConfigs().FindUGL(QStringLiteral("BORE1"));
  ASSERT_NE(conf, nullptr);
  EXPECT_EQ(conf->UserTranslationStyles, QStringList({"1=BRIEF"}));
  TGClass_DictionaryRegistrationItems* items = DictionaryRegistrationRoot()->GetRegistrationItems();
  ASSERT_EQ(items->ItemCount(), 2);
  EXPECT_EQ(items->Item(0)->Descriptor(), QStringLiteral("FARBE")) << "sorted by display name";

  // Loading again empties the registry first; a stand-in set before is used instead.
  UGLConfigs().FindUGL(QStringLiteral("BORE1"))->ConfDescriptor = QStringLiteral("changed");
  LoadGroundDescriptionConfigs(*definitions, syslib);
  EXPECT_EQ(UGLConfigs().FindUGL(QStringLiteral("BORE1"))->ConfDescriptor, QStringLiteral("BORE1"));
  TUGLConfigs standIn;
  SetSystemGroundDescriptionConfigs(&standIn);
  LoadGroundDescriptionConfigs(*definitions, syslib);
  EXPECT_EQ(standIn.Count(), 1);
  EXPECT_EQ(UGLConfigs().Count(), 1) << "the registry is not touched";
  SetSystemGroundDescriptionConfigs(nullptr);

  // The process-state reset frees the registry and clears the system's list.
  SetSystemGroundDescriptionConfigs(&UGLConfigs());
  ResetProcessState();
  EXPECT_EQ(SystemGroundDescriptionConfigs(), nullptr);
  EXPECT_EQ(UGLConfigs().Count(), 0);
}
