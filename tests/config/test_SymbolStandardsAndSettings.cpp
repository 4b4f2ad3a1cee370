// The symbol standards table, the database document settings, the system configuration
// file and the update list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_INIT.h"
#include "base/StringList.h"
#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_DatabaseSettingsDocuments.h"
#include "config/TG_SystemConfig.h"
#include "config/TG_TranslationTypes.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

namespace {

// Each test starts with the classes registered and the standards table created, so a test may free
// the table without harming the next one.
class SymbolStandards : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConfigClasses();
    CreateTranslationTypesInstance();
  }
  // The pointer is dereferenced unchecked, so T() must not be called once
  // FreeTranslationTypesInstance has run.
  TGClass_TranslationTypes& T() { return *TranslationTypesInstance(); }
};

TEST_F(SymbolStandards, LookupsForKnownAndUnknownIDs) {
  EXPECT_EQ(T().GetTypeName(1), QStringLiteral("DIN (deutsch)"));
  EXPECT_EQ(T().GetTypeName(4), QString::fromUtf8("\xC3\x96NORM (deutsch)"));
  // Standard 2 is known but has no symbol table of its own. GetSymbTable reports that as an empty
  // text, while GetSignSymbTables puts QUARDEF in its place and keeps the sign table NENNORM.
  EXPECT_EQ(T().GetSymbTable(2), QString());
  QString sign, symb;
  T().GetSignSymbTables(2, sign, symb);
  EXPECT_EQ(sign, QStringLiteral("NENNORM"));
  EXPECT_EQ(symb, QStringLiteral("QUARDEF"));
  // For an unknown ID the single lookups differ from each other: the symbol table falls back to
  // QUARDEF, but the sign table and the type name stay empty. Only the combined call fills in both
  // defaults.
  T().GetSignSymbTables(99, sign, symb);
  EXPECT_EQ(sign + symb, QStringLiteral("QUARDEFQUARDEF"));
  EXPECT_EQ(T().GetSymbTable(99), QStringLiteral("QUARDEF"));
  EXPECT_EQ(T().GetSignTable(99), QString());
  EXPECT_EQ(T().GetTypeName(99), QString());
  EXPECT_EQ(T().GetTranslationType(99), nullptr);

  // IDs 99 and 0 expect the fallback values 100, 1, 3 and German, which are also those of standard
  // 1. A caller therefore can't tell an unknown ID from these getters and has to ask
  // GetTranslationType, which gives null.
  struct Case {
    qint32 id;
    qint32 wide, merge, align;
    TResourceLanguage language;
  } cases[] = {{1, 100, 1, 3, gstr_german},     {9, 200, 2, 1, gstr_english}, {42, 200, 2, 1, gstr_lithuanian},
               {36, 100, 1, 3, gstr_swedish},   {99, 100, 1, 3, gstr_german}, {0, 100, 1, 3, gstr_german}};
  for (const Case& c : cases) {
    EXPECT_EQ(T().GetBoreholeLogWide(c.id), c.wide) << c.id;
    EXPECT_EQ(T().GetSignMergeType(c.id), c.merge) << c.id;
    EXPECT_EQ(T().GetBoreholeTextAlign(c.id), c.align) << c.id;
    EXPECT_EQ(T().GetTranslationTypeResourceLanguage(c.id), c.language) << c.id;
  }
  // Every ID appears once.
  QSet<quint16> ids;
  for (TGClass_TranslationType* t : T().Types()) EXPECT_FALSE(ids.contains(t->TranslationID()));
  for (TGClass_TranslationType* t : T().Types()) ids.insert(t->TranslationID());
  // A set keeps one of several equal values, so two types sharing an ID would leave it smaller
  // than the list.
  EXPECT_EQ(ids.size(), T().Types().size());
}

TEST_F(SymbolStandards, LanguagesAndTheirStandards) {
  // A language without a standard of its own gives ID 0 and the sign table QUARDEF. The mapping is
  // not the reverse of the one from standard to language: standard 42 answers Lithuanian, yet
  // Lithuanian leads to 0, and English leads to 5 although standard 9 is English too.
  struct Case {
    TResourceLanguage language;
    qint32 id;
    const char* sign;  // of the current user-interface language
  } cases[] = {{gstr_german, 1, "DIN4023"},    {gstr_english, 5, "INTENG"},   {gstr_dutch, 2, "NENNORM"},
               {gstr_france, 6, "INTFRE"},     {gstr_russian, 22, "RUSIGN"},  {gstr_portugese, 8, "PORTSGN"},
               {gstr_spanish, 31, "ESPSIGN"},  {gstr_polish, 7, "POLISH"},    {gstr_swedish, 36, "SESIGNTB"},
               {gstr_italian, 0, "QUARDEF"},   {gstr_turkish, 0, "QUARDEF"}, {gstr_lithuanian, 0, "QUARDEF"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TGClass_TranslationTypes::GetResourceLanguageTranslationType(c.language), c.id) << int(c.language);
    // The scope object makes the language current for one pass of the loop; gstr_automatic and the
    // sign table lookup below both depend on it.
    TUserLanguageScope scope(c.language);
    EXPECT_EQ(TGClass_TranslationTypes::GetResourceLanguageTranslationType(gstr_automatic), c.id);
    EXPECT_EQ(T().GetCurrentUILanguageSignTable(), QString::fromLatin1(c.sign)) << int(c.language);
  }
  QList<qint32> ids;
  // A search covers more than the one preferred standard: Swedish maps to 36 alone but is searched
  // under 36, 37 and 38, in that order.
  T().PrepareSearchIDs(gstr_swedish, ids);
  EXPECT_EQ(ids, (QList<qint32>{36, 37, 38}));
}

TEST_F(SymbolStandards, InstalledStandardsAreThoseWithASignLibraryFile) {
  QTemporaryDir syslib;
  // Empty files are enough, because only their names count. The lower-case sesigntb.sgn has to
  // match the table name SESIGNTB, while the .SYM and .txt files must not make a standard count as
  // installed.
  for (const char* f : {"DIN4023.SGN", "sesigntb.sgn", "DIN4023.SYM", "OENORM.txt"})
    QFile(syslib.filePath(QString::fromLatin1(f))).open(QIODevice::WriteOnly);
  TStringList list;
  list.Add(QStringLiteral("kept"));
  T().GetInstalledTypeNames(list, syslib.path());
  // Names are appended to what the list already holds: one kept entry, one for DIN4023 and three
  // Swedish standards that share a single sign library, which makes five.
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list[0], QStringLiteral("kept"));
  EXPECT_EQ(list[1], QStringLiteral("DIN (deutsch) [1]"));
  // The object stored beside each name is the standard itself, and the number in brackets is its
  // ID. The cast is unchecked, so it suits only entries added by this call; index 0 was added
  // without an object.
  EXPECT_EQ(static_cast<TGClass_TranslationType*>(list.Objects(1))->TranslationID(), 1);
  EXPECT_TRUE(list[2].endsWith(QStringLiteral("[36]")));
  EXPECT_TRUE(list[3].endsWith(QStringLiteral("[37]")));
  EXPECT_TRUE(list[4].endsWith(QStringLiteral("[38]")));
}

TEST_F(SymbolStandards, ObjectsAnswerTheLanguageOfTheirStandard) {
  // A class whose language id names a standard.
  auto calc = TGClass_TranslationType::CreateRoot();
  // While the table exists, an object's language comes from the standard that its language ID
  // names.
  EXPECT_EQ(calc->ResourceLanguage(), T().GetTranslationTypeResourceLanguage(calc->GetLanguageID()));
  // The object outlives the table. Its language must then fall back to German instead of reaching
  // through the null instance.
  FreeTranslationTypesInstance();
  EXPECT_EQ(TranslationTypesInstance(), nullptr);
  EXPECT_EQ(calc->ResourceLanguage(), gstr_german);
}

// --- document settings -------------------------------------------------------------------

class DocumentSettings : public ::testing::Test {
 protected:
  void SetUp() override { RegisterConfigClasses(); }
  // Every call overwrites db.ini in the test's folder and reads it into a new object. The file
  // stays there, so a test can read it a second time.
  TQuarloPtr<TGClass_DatabaseSettingsDocuments> Read(const QByteArray& ini) {
    QFile f(dir.filePath(QStringLiteral("db.ini")));
    // An ASSERT macro returns without a value and so can't be used in a function that returns
    // something; EXPECT can.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ini);
    // Closing flushes the buffered bytes; without it the reader below could find an incomplete
    // file.
    f.close();
    auto docs = TGClass_DatabaseSettingsDocuments::CreateRoot();
    docs->ReadFromConfigFile(TExtIniFile(f.fileName()));
    return docs;
  }
  QTemporaryDir dir;
};

TEST_F(DocumentSettings, NodeKindsFromDocumentLinks) {
  // A missing or empty section allows all four node kinds. The first entry turns the section into
  // a list of what is allowed, so "1=Project" alone shuts out the other three. The value names the
  // kind, in upper or lower case.
  struct Case {
    QByteArray section;
    bool db, project, location, mpoint;
  } cases[] = {
      {"", true, true, true, true},
      {"[DocumentLinks]\r\n", true, true, true, true},
      {"[DocumentLinks]\r\n1=Project\r\n", false, true, false, false},
      {"[DocumentLinks]\r\n1=location\r\n2=MEASUREMENTPOINT\r\n", false, false, true, true},
  };
  for (const Case& c : cases) {
    auto docs = Read(c.section);
    EXPECT_EQ(docs->AllowOnDatabase(), c.db) << c.section.constData();
    EXPECT_EQ(docs->AllowOnProject(), c.project) << c.section.constData();
    EXPECT_EQ(docs->AllowOnLocation(), c.location) << c.section.constData();
    EXPECT_EQ(docs->AllowOnMeasurementpoint(), c.mpoint) << c.section.constData();
    const TADCObjectNodes nodes = docs->GetObjectNodes();
    // The result is a bit set in which a node kind's enum number is its bit position. The bit of
    // adcn_Unknown stays clear even when everything is allowed.
    EXPECT_EQ(bool(nodes & (1u << adcn_Project)), c.project);
    EXPECT_FALSE(nodes & (1u << adcn_Unknown));
  }
}

TEST_F(DocumentSettings, DocumentTypesAndTrees) {
  // The blank second entry under DocumentTypes is skipped, so PDF, JPG and DOC end up at the
  // indexes 0, 1 and 2. Each type then takes its settings from the section that bears its name.
  auto docs = Read(
      "[Documents]\r\nQOMHideEmptyAutoFolders=no\r\nFolderStructureReadOnly=yes\r\nAllowEditAutoDocuments=1\r\n"
      "[DocumentTypes]\r\n1=PDF\r\n2= \r\n3=JPG\r\n4=DOC\r\n"
      "[PDF]\r\nCompression=true\r\nStoreInDB=Yes\r\nLinkToFile=TRUE\r\nMaxDBDocSize=512\r\n"
      "[JPG]\r\nCompression=False\r\nEditDocument=false\r\nMaxDBDocSize=big\r\n"
      "[DOC]\r\nCompression=yes\r\nMaxDBDocSize=-5\r\n"
      "[Project_DocumentTree]\r\nReports=1\r\nPhotos\r\n");
  // The two rules part on words that are neither TRUE nor FALSE: "no" is not FALSE, so the first
  // setting is on, and "yes" is not TRUE, so the second is off.
  EXPECT_TRUE(docs->QOMHideEmptyAutoFolders());   // not-false rule
  EXPECT_FALSE(docs->FolderStructureReadOnly());  // true rule
  EXPECT_TRUE(docs->AllowEditAutoDocuments);
  const QList<TGClass_DatabaseSettingsDocType*> types = docs->GetDatabaseSettingsDocTypes()->DocTypes();
  ASSERT_EQ(types.size(), 3);
  EXPECT_EQ(types[0]->DocExtension(), QStringLiteral("PDF"));
  // Compression has three outcomes: true gives compressed only, false gives uncompressed only, and
  // another word, such as DOC's "yes", leaves the choice to the user.
  EXPECT_EQ(types[0]->GetZipType(), zo_compressedOnly);
  EXPECT_FALSE(types[0]->AllowStoreDB());  // only "TRUE" in any case is true
  EXPECT_TRUE(types[0]->AllowStoreLink());
  EXPECT_EQ(types[0]->MaxDBSize(), 512u);
  EXPECT_EQ(types[1]->GetZipType(), zo_uncompressedOnly);
  EXPECT_FALSE(types[1]->GetAllowEdit());
  // "big" is not a number, so the size falls back to 2048, as it does for DOC's -5; PDF's 512 is
  // taken as written.
  EXPECT_EQ(types[1]->MaxDBSize(), 2048u);
  EXPECT_EQ(types[2]->GetZipType(), zo_Userdefined);
  EXPECT_TRUE(types[2]->CanAdd());
  EXPECT_EQ(types[2]->MaxDBSize(), 2048u) << "a negative size is no size";

  // The cast compares interface pointer with interface pointer, since the interface part of an
  // object may lie at a different address than the object.
  EXPECT_EQ(docs->GetDocTypeIntf(QStringLiteral("JPG")), static_cast<IQuarloDatabaseSettingsDocType*>(types[1]));
  EXPECT_EQ(docs->GetDocTypeIntf(QStringLiteral("TIF")), nullptr);
  // Tree lines are kept as written, even "Photos", which has no equals sign. A node kind without a
  // tree section gives null, not an empty tree, so callers must check before using the result.
  ASSERT_NE(docs->GetDefTree(AdcTet_Project), nullptr);
  EXPECT_EQ(docs->GetDefTree(AdcTet_Project)->ToStringList(),
            QStringList({QStringLiteral("Reports=1"), QStringLiteral("Photos")}));
  EXPECT_EQ(docs->GetDefTree(AdcTet_Location), nullptr);
  EXPECT_EQ(docs->GetDefTree(AdcTet_Folder), nullptr);

  // A second read appends its types.
  docs->ReadFromConfigFile(TExtIniFile(dir.filePath(QStringLiteral("db.ini"))));
  // Reading does not clear the earlier types: three from the first pass and three from the second
  // make six. Whoever wants only the current file's types needs a new object.
  EXPECT_EQ(docs->GetDatabaseSettingsDocTypes()->DocTypes().size(), 6);
}

TEST(DocumentAliases, AliasesAreReplacedInListOrder) {
  TADCAliasNames aliases;
  TADCAliasName* arch = aliases.Add();
  arch->Alias = QStringLiteral("$ARCH$");
  arch->Param = QStringLiteral("/srv/Archive");
  TADCAliasName* db = aliases.Add();
  db->Alias = QStringLiteral("$%DBROOT$");
  db->Param = QStringLiteral("/data/db");
  // The alias is found regardless of case, and the rest of the name is left untouched.
  EXPECT_EQ(aliases.GetPhysicalFileName(QStringLiteral("$arch$/a.pdf")), QStringLiteral("/srv/Archive/a.pdf"));
  // Both aliases are replaced within one name. The text is inserted as it stands, so "x/" followed
  // by "/srv/Archive" keeps its double slash.
  EXPECT_EQ(aliases.GetPhysicalFileName(QStringLiteral("$%DBROOT$/x/$ARCH$")),
            QStringLiteral("/data/db/x//srv/Archive"));
  EXPECT_EQ(aliases.GetAlias(QStringLiteral("$Arch$")), arch);
  EXPECT_FALSE(aliases.HasAlias(QStringLiteral("$NONE$")));
}

// --- system configuration and update list ---------------------------------------------

class SystemConfigFiles : public ::testing::Test {
 protected:
  // A new in-memory store for each test keeps the proxy values away from the user's real settings
  // and out of the following tests.
  void SetUp() override {
    RegisterConfigClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  // A file that can't be opened gives an empty array, the same as an empty file.
  static QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(SystemConfigFiles, SystemConfigRoundTripsAndNeverCarriesTheProxy) {
  const QString fixture = FixturePath(QStringLiteral("controller/SystemConfig.sys"));
  auto config = TGClass_SystemConfig::CreateRoot();
  config->LoadFromConfig(fixture);
  const QString out = dir.filePath(QStringLiteral("SystemConfig.sys"));
  config->SaveToConfig(out);
  // Comparing bytes instead of fields also catches a changed order or encoding in what is written.
  EXPECT_EQ(Bytes(out), Bytes(fixture));

  // The proxy goes to the settings store, not into the file, and is back in memory.
  TGClass_HTTP_ProxyConfig* proxy = config->GetUser_Config()->GetHTTP_ProxyConfig();
  proxy->SetUseProxy(true);
  proxy->SetProxyServer(QStringLiteral("proxy.example"));
  proxy->SetProxyPort(3128);
  proxy->SetDecodedProxyPassword(QStringLiteral("pw-secret"));
  config->SaveToConfig(out);
  EXPECT_EQ(Bytes(out), Bytes(fixture));
  EXPECT_TRUE(proxy->UseProxy());
  EXPECT_EQ(proxy->ProxyServer(), QStringLiteral("proxy.example"));
  EXPECT_EQ(proxy->ProxyPort(), 3128);
  EXPECT_EQ(proxy->GetDecodedProxyPassword(), QStringLiteral("pw-secret"));
  // The last argument is the default for a missing entry, so an empty result here would mean that
  // the server was never stored.
  EXPECT_EQ(RegReadString(QStringLiteral("UserSettings\\"), QStringLiteral("Proxy"), QStringLiteral("Proxyserver"),
                          QString()),
            QStringLiteral("proxy.example"));
  EXPECT_NE(RegReadString(QStringLiteral("UserSettings\\"), QStringLiteral("Proxy"), QStringLiteral("ProxyPassword"),
                          QString()),
            QStringLiteral("pw-secret"));  // stored scrambled

  // A fresh object reads the proxy back from the store.
  auto again = TGClass_SystemConfig::CreateRoot();
  again->LoadFromConfig(out);
  EXPECT_EQ(again->GetUser_Config()->GetHTTP_ProxyConfig()->ProxyPort(), 3128);
}

TEST_F(SystemConfigFiles, UpdateListRoundTripsAndFindsTheNewestMainBuild) {
  const QString fixture = FixturePath(QStringLiteral("controller/builds.qol"));
  auto updates = TGClass_Updates::CreateRoot();
  // The last argument says how many matches to skip, counted from the newest. Major version 7 has
  // two builds with the main file: 0 gives Q3, 1 gives Q1, and 2 runs past the end and gives null.
  // Q2 is passed over here but is found through DICREG.SYS.
  TGClass_BuildUpdate* b = updates->GetLastUpdateFromFileByUpdateFile(fixture, kMainUpdateFile, 7, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->BuildNr(), QStringLiteral("Q3"));
  b = updates->GetLastUpdateFromFileByUpdateFile(fixture, kMainUpdateFile, 7, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->BuildNr(), QStringLiteral("Q1"));
  EXPECT_EQ(updates->GetLastUpdateFromFileByUpdateFile(fixture, kMainUpdateFile, 7, 2), nullptr);
  EXPECT_EQ(updates->GetLastUpdateFromFileByUpdateFile(fixture, QStringLiteral("DICREG.SYS"), 7, 0)->BuildNr(),
            QStringLiteral("Q2"));
  EXPECT_EQ(updates->GetLastUpdateFromFileByUpdateFile(fixture, kMainUpdateFile, 9, 0), nullptr);
  // A missing file is answered with null, as an unmatched search is, and not with an exception.
  EXPECT_EQ(updates->GetLastUpdateFromFileByUpdateFile(dir.filePath(QStringLiteral("none.qol")), kMainUpdateFile, 7, 0),
            nullptr);

  // Zero or a negative number asks for no particular major version. That does not mean the highest
  // one: version 8 exists with Q9, yet 0 and -5 both give Q3.
  for (qint32 major : {0, -5}) EXPECT_EQ(updates->GetLastBuildUpdate(major)->BuildNr(), QStringLiteral("Q3"));
  EXPECT_EQ(updates->GetLastBuildUpdate(8)->BuildNr(), QStringLiteral("Q9"));

  const QString out = dir.filePath(QStringLiteral("builds.qol"));
  // The bytes match only if the repeated reads above did not pile up entries and the lookup in the
  // missing file left the loaded list in place.
  updates->SaveQuarloClassToFile(out);
  EXPECT_EQ(Bytes(out), Bytes(fixture));
}

TEST_F(SystemConfigFiles, AddBuildUpdateAddsOncePerMajorVersion) {
  auto updates = TGClass_Updates::CreateRoot();
  EXPECT_EQ(updates->GetLastBuildUpdate(0), nullptr);
  auto build = TGClass_BuildUpdate::CreateRoot();
  // The major version is the part before the first dot, so this build is filed under 7.
  build->SetVersion(QStringLiteral("7.4.1"));
  build->SetBuildNr(QStringLiteral("Q74"));
  build->SetBuildTime(45000.25);
  build->UpdateActions()->AddAction(QStringLiteral("BIN/quarlo.exe"));
  updates->AddBuildUpdate(build.get());
  // An equal build is not added twice, which makes a repeated call harmless.
  updates->AddBuildUpdate(build.get());
  ASSERT_EQ(updates->UpdateItems().size(), 1);
  EXPECT_EQ(updates->FindUpdate(7)->GetBuildUpdates()->Builds().size(), 1);

  build->UpdateActions()->AddAction(QStringLiteral("SYSLIB/X.SYS"));  // no longer equal
  // The list holds a copy. If it held the object itself, the action added above would have changed
  // the stored entry too, and the build would again count as a duplicate.
  updates->AddBuildUpdate(build.get());
  EXPECT_EQ(updates->FindUpdate(7)->GetBuildUpdates()->Builds().size(), 2);

  // A version without a dot is valid as well: "8" gives major version 8 and opens a second entry.
  build->SetVersion(QStringLiteral("8"));
  updates->AddBuildUpdate(build.get());
  ASSERT_EQ(updates->UpdateItems().size(), 2);
  EXPECT_EQ(updates->FindUpdate(8)->MajorVersion(), 8);
  // Zero stands for the first entry, here that of version 7.
  EXPECT_EQ(updates->FindUpdate(0), updates->UpdateItems().first());

  build->SetVersion(QStringLiteral("x.1"));
  // "x" is no number, so the call throws before it adds anything, and the count stays at two.
  EXPECT_THROW(updates->AddBuildUpdate(build.get()), EQuarloError);
  EXPECT_EQ(updates->UpdateItems().size(), 2);
  // A null build is ignored; the test passes if the call simply returns.
  updates->AddBuildUpdate(nullptr);
}

TEST_F(SystemConfigFiles, OldUpdateListsAreReadWithEightBitTexts) {
  auto updates = TGClass_Updates::CreateRoot();
  TGClass_BuildUpdate* b = updates->GetLastUpdateFromFileByUpdateFile(
      FixturePath(QStringLiteral("controller/builds-v1.qol")), kMainUpdateFile, 6, 0);
  // The text mode belongs to no single stream: it is still 3 after the old list has been read, and
  // later reads in the same process start from there.
  EXPECT_EQ(StreamStringMode(), 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Version(), QStringLiteral("6.5"));
  // The literal is split before the "e" because a hexadecimal escape takes in every hex digit that
  // follows, so "\x9Fe" would be read as one character.
  EXPECT_EQ(b->UpdateActions()->Actions().first()->GetUserClassName(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F" "e"));

  // A damaged old list fails and still leaves the text mode at 3.
  QByteArray bytes = Bytes(FixturePath(QStringLiteral("controller/builds-v1.qol")));
  // Without its last ten bytes the list ends in the middle of its data, so the reader has to fail
  // rather than return part of it.
  bytes.chop(10);
  TQuarloStream s(bytes);
  EXPECT_THROW(updates->LoadQuarloClassFromStream(s), EQuarloError);
  EXPECT_EQ(StreamStringMode(), 3);
}

}  // namespace
