// Installing object types from a source system library: the replaced type with its files,
// the layouts and queries beside it, an installation that fails part-way leaving the system
// library and the registries as they were, the export into a zip file, the configuration
// archive, and the version check from the update server.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objecttypes/ObjectTypeServicesTestSupport.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_OnlineOTVersions.h"
#include "objecttypes/TG_OnlineOTVersionsCheck.h"
#include "service/QuarloObjectTypeInstall.h"
#include "config/LocalHttpPeer.h"
#include "support/NullProgress.h"

namespace {

// A file that cannot be opened reads as the text "<missing>", so a comparison with the expected
// content fails visibly and is not confused with an empty file.
QByteArray Bytes(const QString& APath) {
  QFile f(APath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The parent folders are created first, so nested names such as QUERYDEF/sub/q.QLQ need no
// preparation. Truncate replaces the former content completely, which the damage cases depend on.
// A failed ASSERT leaves this helper but not the test that called it; the failure is recorded and
// the test goes on.
void Write(const QString& APath, const QByteArray& ABytes) {
  QDir().mkpath(ExtractFilePath(APath));
  QFile f(APath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(ABytes);
}

// Every file below a folder with its bytes, names relative to the folder.
QMap<QString, QByteArray> Snapshot(const QString& AFolder) {
  QMap<QString, QByteArray> files;
  // Hidden makes the walk list hidden files and enter hidden folders too, so files in a leftover
  // ".install-" folder would show up as a difference. Folders themselves are not recorded; an
  // empty one goes unnoticed here.
  QDirIterator it(AFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(AFolder).relativeFilePath(path), Bytes(path));
  }
  return files;
}

QStringList FieldNames(const TGClass_ObjectTypeDefinitions* ADefinitions, const QString& AStructure) {
  QStringList out;
  const TGClass_TableStructure* s = ADefinitions ? ADefinitions->FindDefinitionsCoreStructure(AStructure) : nullptr;
  if (!s) return {QStringLiteral("<none>")};
  for (int i = 0; i < s->FieldDefs()->Count(); ++i) out << s->FieldDefs()->Field(i)->Field_Name();
  return out;
}

// The entry names of a zip file as the independent unzip tool lists them.
QStringList ZipEntries(const QString& AZipFile) {
  // With -1 the tool prints one entry name per line. A tool that does not start, runs longer than
  // 30 seconds or ends with an error gives one marker entry, which fails the checks for expected
  // names. Sorting makes the result independent of the order in the archive.
  QProcess unzip;
  unzip.start(QStringLiteral("zipinfo"), {QStringLiteral("-1"), AZipFile});
  if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return {QStringLiteral("<zipinfo failed>")};
  QStringList names = QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  names.sort();
  return names;
}

// Keeps the captions, maxima and step texts that running operations report through GAction. The
// lists grow over the whole test, so a test interested in one operation has to clear them just
// before it.
class RecordingProgress : public TNullProgress {
 public:
  void Start(quint16 ACaption, qint32 AMax, TQXActionOptions) override { Starts << qMakePair(ACaption, AMax); }
  void SetActionTxtInc(const QString& AText) override { Steps << AText; }
  QList<QPair<quint16, qint32>> Starts;
  QStringList Steps;
};

// A system library with the types A (table S1 with the field OLD) and B, and a source
// system library with a newer A (S1 with NEW) that brings its dictionary, mask, layer-query
// syntax file, a query and a layout.
class ObjectTypeInstallation : public ObjectTypeServices {
 protected:
  void SetUp() override {
    ObjectTypeServices::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Data = Dir.path() + QStringLiteral("/Data/");
    const QString app = Dir.path() + QStringLiteral("/Prog/");
    ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("BIN")));
    // The program path and the data folder both lie below the temporary folder, and both are set
    // before the system folder is asked for.
    SetQuarloCommandLine({app + QStringLiteral("BIN/prog")});
    InitQuarloConfig(Data);
    Syslib = QuarloConfig()->GetConfigSystem()->GetProgramDataFolder() + QStringLiteral("SYSLIB/");
    ASSERT_TRUE(QDir().mkpath(Syslib));
    QuarloConfig()->ConfigSystem()->SyslibFolder = Syslib;
    // The dictionaries find their system folder through this hook, which is given the same folder
    // as the configuration. The lambda holds the fixture's address, so TearDown has to remove it
    // before the fixture is destroyed.
    SetDictionarySystemFolderHook([this] { return Syslib; });
    Source = Dir.path() + QStringLiteral("/Source/");
    ASSERT_TRUE(QDir().mkpath(Source));

    TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
    // The old S1 shares its name and the field LOCID with the source's S1 but differs in the other
    // field. OLD or NEW in the field list therefore tells which of the two structures is in force.
    TableIn(*system, QStringLiteral("S1"), 0, {"LOCID", "OLD"});
    TableIn(*system, QStringLiteral("S2"), 0, {"LOCID"});
    TypeIn(*system, QStringLiteral("A"), {"S1"}, QStringLiteral("Type A"));
    TypeIn(*system, QStringLiteral("B"), {"S2"}, QStringLiteral("Type B"));
    // Saving brings the files in line with the objects in memory, so a test starts with both sides
    // showing the old A.
    system->SaveUpdates(Syslib);
    // Neither ONLYA nor MASKA is registered here. When a test finds one of them later, it can only
    // have come from the source library.
    CreateDictionaryRegistrationRoot()->SaveDictionaryRegistration(Syslib);
    CreateSystemInputMaskRegistration()->SaveInputMaskRegistration(Syslib);
    TGClass_MeasurementDescription* measurements = CreateSystemMeasurementDescription();
    measurements->DESCRIPTION_AddSystemDataTypes();
    measurements->DESCRIPTION_SaveToFolder(Syslib);
    // This file belongs to no type. It shows that an installation adds to the system library and
    // does not replace the folder as a whole.
    Write(Syslib + QStringLiteral("KEEP.TXT"), "kept");

    // The source objects are local and go away at the end of SetUp; what an installation gets to
    // see of them is the files saved to Source.
    auto source = TGClass_ObjectTypeDefinitions::CreateRoot();
    TableIn(*source, QStringLiteral("S1"), 0, {"LOCID", "NEW"});
    // The type refers to its dictionary by the descriptor ONLYA. The same name is used for the
    // registration item below and for the file ONLYA.QSD, and all three have to agree for the
    // dictionary to travel with the type.
    TypeIn(*source, QStringLiteral("A"), {"S1"}, QStringLiteral("Type A, new"))->ObjectTypeDictionaries()->AddString("ONLYA");
    // C is present in the source but never asked for, so a test can see whether an installation
    // takes more than the requested type.
    TableIn(*source, QStringLiteral("S3"), 0, {"LOCID"});
    TypeIn(*source, QStringLiteral("C"), {"S3"}, QStringLiteral("Type C"));
    source->SaveUpdates(Source);
    auto dictionaries = TGClass_DictionaryRegistration::CreateRoot();
    dictionaries->AddRegistrationItem(QStringLiteral("ONLYA"), QStringLiteral("Only A"), "", 0, 1);
    dictionaries->SaveDictionaryRegistration(Source);
    auto masks = TGClass_InputMaskRegistration::CreateRoot();
    // Two entries belong together: the mask list ties MASKA to type A, the registration item
    // describes the mask itself. The failure test adds its "../EVIL" mask with the same pair of
    // calls.
    masks->AddToMaskLists(QStringLiteral("A"), QStringLiteral("MASKA"));
    masks->AddRegistrationItem(QStringLiteral("MASKA"), QStringLiteral("Mask A"), qmaskt_GeneralData);
    masks->SaveInputMaskRegistration(Source);
    auto sourceMeasurements = TGClass_MeasurementDescription::CreateRoot();
    sourceMeasurements->DESCRIPTION_AddSystemDataTypes();
    sourceMeasurements->DESCRIPTION_SaveToFolder(Source);
    // The contents are plain texts because the tests compare bytes. The file stems are what
    // counts: ONLYA and MASKA as registered above, and the descriptor A for the syntax file.
    Write(Source + QStringLiteral("ONLYA.QSD"), "dictionary file");
    Write(Source + QStringLiteral("MASKA.QBM"), "mask file");
    Write(Source + QStringLiteral("A.QLS"), "syntax query");
    Write(Source + QStringLiteral("QUERYDEF/sub/q.QLQ"), "query");
    Write(Source + QStringLiteral("LAYOUTS/l.QLO"), "layout");
    GAction = &Progress;
  }
  // Undoes the process-wide state, so the next test starts from nothing. It also runs when an
  // ASSERT ended SetUp or the test early, which is why the server base and the download hook are
  // reset here for every test, whether it set them or not. GAction and the folder hook point into
  // the fixture and go first.
  void TearDown() override {
    GAction = nullptr;
    SetDictionarySystemFolderHook(nullptr);
    FreeSystemMeasurementDescription();
    FreeSystemInputMaskRegistration();
    FreeDictionaryRegistrationRoot();
    FreeSystemObjectTypeDefinitions();
    DoneQuarloConfig();
    SetObjectTypeServerBase(QString());
    TOnlineObjectTypeCheck::SetGetForTest(nullptr);
  }
  static QString Layouts() { return QuarloConfig()->GetConfigSystem()->GetLayoutFolder(); }
  static QString Queries() { return QuarloConfig()->GetConfigSystem()->GetQueryDefFolder(); }
  // What an installation may change: the files of the system library, the definitions,
  // the dictionary and mask registrations.
  struct TState {
    QMap<QString, QByteArray> Files;
    // The objects in memory are kept as their serialized bytes, so a change anywhere in them
    // counts, not just one in the items a test looks up.
    QByteArray Definitions, Dictionaries, Masks, Measurements;
    bool operator==(const TState&) const = default;
  };
  // Files and objects are recorded side by side. A rollback that restored the files but left the
  // merged objects in memory, or the reverse, would still differ from the earlier state.
  TState State() const {
    return {Snapshot(Syslib), SystemObjectTypeDefinitions()->SaveQuarloClassToBytes(),
            DictionaryRegistrationRoot()->SaveQuarloClassToBytes(), SystemInputMaskRegistration()->SaveQuarloClassToBytes(),
            SystemMeasurementDescriptionObject()->SaveQuarloClassToBytes()};
  }

  QTemporaryDir Dir;
  QString Data, Syslib, Source;
  RecordingProgress Progress;
};

TEST_F(ObjectTypeInstallation, AnInstalledTypeIsReplacedWithItsFilesAndTheOthersStay) {
  InstallObjectTypeIntoSystem(Source, QStringLiteral("A"), false);
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  // Counted by hand, because a lookup by descriptor returns a single type and would hide an old A
  // left beside the new one.
  int typesA = 0;
  for (int i = 0; i < system->ObjectTypes()->Count(); ++i)
    typesA += system->ObjectTypes()->ObjectType(i)->Descriptor() == QLatin1String("A");
  EXPECT_EQ(typesA, 1);
  EXPECT_EQ(system->FindObjectType(QStringLiteral("A"), false)->GetDisplayNameCLDefault(), QStringLiteral("Type A, new"));
  // The exact list matters: a merge of both structures would give LOCID, OLD and NEW, while a
  // replacement gives just LOCID and NEW.
  EXPECT_EQ(FieldNames(system, QStringLiteral("S1")), (QStringList{"LOCID", "NEW"}));
  EXPECT_NE(system->FindObjectType(QStringLiteral("B"), false), nullptr);
  EXPECT_EQ(system->FindObjectType(QStringLiteral("C"), false), nullptr) << "only the type asked for";
  EXPECT_NE(DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor(QStringLiteral("ONLYA")), nullptr);
  EXPECT_NE(SystemInputMaskRegistration()->GetRegistrationItemByDescriptor(QStringLiteral("MASKA")), nullptr);

  // The files in the system library, written there for good: loaded again they show A new.
  EXPECT_EQ(Bytes(Syslib + QStringLiteral("ONLYA.QSD")), QByteArray("dictionary file"));
  EXPECT_EQ(Bytes(Syslib + QStringLiteral("MASKA.QBM")), QByteArray("mask file"));
  EXPECT_EQ(Bytes(Syslib + QStringLiteral("A.QLS")), QByteArray("syntax query"));
  EXPECT_EQ(Bytes(Syslib + QStringLiteral("KEEP.TXT")), QByteArray("kept"));
  // Read into a fresh root, so the result depends on the file alone and not on the system object
  // already updated in memory.
  auto reloaded = TGClass_ObjectTypeDefinitions::CreateRoot();
  reloaded->LoadQuarloClassFromFile(Syslib + QStringLiteral("LTPDEF.SYS"), true);
  EXPECT_EQ(FieldNames(reloaded.get(), QStringLiteral("S1")), (QStringList{"LOCID", "NEW"}));
  EXPECT_NE(reloaded->FindObjectType(QStringLiteral("B"), false), nullptr);
  auto masks = TGClass_InputMaskRegistration::CreateRoot();
  masks->LoadQuarloClassFromFile(Syslib + QStringLiteral("MSKREG.SYS"), true);
  EXPECT_NE(masks->GetRegistrationItemByDescriptor(QStringLiteral("MASKA")), nullptr);
  // No staging folder is left behind.
  for (const QString& name : QDir(Syslib).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.startsWith(QLatin1String(".install-"))) << name.toStdString();

  // Queries come on every installation, layouts only when asked for.
  EXPECT_EQ(Bytes(Queries() + QStringLiteral("sub/q.QLQ")), QByteArray("query"));
  EXPECT_FALSE(QFileInfo::exists(Layouts() + QStringLiteral("l.QLO")));
  // The second run differs in the layout flag alone. It also shows that a type can be installed
  // over itself.
  InstallObjectTypeIntoSystem(Source, QStringLiteral("A"), true);
  EXPECT_EQ(Bytes(Layouts() + QStringLiteral("l.QLO")), QByteArray("layout"));
}

TEST_F(ObjectTypeInstallation, AFailureLeavesTheSystemLibraryAndTheRegistriesAsTheyWere) {
  // Taken once for all cases. Each case is compared with the state before the first, so a trace
  // left by one would also fail those after it.
  const TState before = State();
  struct TCase {
    const char* Name;
    // Receives the folder of a private copy of the source library, with its trailing slash, and
    // spoils one thing in it.
    std::function<void(const QString&)> Damage;
    quint16 Message;
    // Part of the text the error message must contain, so the user learns which file was at fault.
    const char* File;
  };
  const QList<TCase> cases{
      // The measurement description is read last, after the dictionaries, masks and
      // definitions were merged and their files staged.
      {"damaged measurement description", [](const QString& s) { Write(s + "INVDEF.SYS", "not a stream"); }, 1629,
       "INVDEF.SYS"},
      {"missing measurement description", [](const QString& s) { QFile::remove(s + "INVDEF.SYS"); }, 3692,
       "INVDEF.SYS"},
      {"damaged definitions", [](const QString& s) { Write(s + "LTPDEF.SYS", "garbage"); }, 1629, "LTPDEF.SYS"},
      {"missing mask registration", [](const QString& s) { QFile::remove(s + "MSKREG.SYS"); }, 3692, "MSKREG.SYS"},
      // Part-way: the definitions and dictionaries are merged and the dictionary files staged
      // when a mask of the type turns out to name a file outside the folder.
      {"a mask outside the folder",
       [](const QString& s) {
         // The registration is loaded, extended and saved again, so the file stays readable. The
         // installation gets past reading it and fails when the mask name "../EVIL" is turned into
         // a file name.
         auto masks = TGClass_InputMaskRegistration::CreateRoot();
         masks->LoadQuarloClassFromFile(s + "MSKREG.SYS", true);
         masks->AddToMaskLists(QStringLiteral("A"), QStringLiteral("../EVIL"));
         masks->AddRegistrationItem(QStringLiteral("../EVIL"), QStringLiteral("Evil"), qmaskt_GeneralData);
         masks->SaveQuarloClassToFile(s + "MSKREG.SYS");
       },
       QX_PathOutsideFolder, "EVIL"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const QString source = copy.path() + u'/';
    // Every case damages its own copy; the shared Source stays intact and the damages do not add
    // up.
    CopyDirectoryFiles(Source, source, QStringLiteral("*"), true, 2, false, false);
    c.Damage(source);
    try {
      // Layouts are asked for as well, so the failing run has the widest set of files it could
      // leave behind.
      InstallObjectTypeIntoSystem(source, QStringLiteral("A"), true);
      // Reached when the installation returns without an error. The failure is recorded without
      // leaving the loop, so the state is still compared below.
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Message);
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.File))) << e.Message().toStdString();
    }
    const TState after = State();
    // The names are compared apart from the contents, which tells an added or lost file from a
    // changed one.
    EXPECT_EQ(after.Files.keys(), before.Files.keys());
    EXPECT_TRUE(after.Files == before.Files);
    EXPECT_TRUE(after.Definitions == before.Definitions);
    EXPECT_TRUE(after.Dictionaries == before.Dictionaries);
    EXPECT_TRUE(after.Masks == before.Masks);
    EXPECT_TRUE(after.Measurements == before.Measurements);
    // The two lookups repeat the byte comparison in readable form: S1 still has its old field and
    // ONLYA is still unknown.
    EXPECT_EQ(FieldNames(SystemObjectTypeDefinitions(), QStringLiteral("S1")), (QStringList{"LOCID", "OLD"}));
    EXPECT_EQ(DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor(QStringLiteral("ONLYA")), nullptr);
    // State covers the system library folder, and the queries go to a folder of their own, so this
    // one needs a separate check.
    EXPECT_FALSE(QFileInfo::exists(Queries() + QStringLiteral("sub/q.QLQ"))) << "nothing outside either";
  }
}

TEST_F(ObjectTypeInstallation, ADescriptorMustBeAPlainFileStem) {
  const TState before = State();
  // The source is undamaged, so the descriptor alone causes the error. The list covers a step to
  // the parent folder, a separator, an empty text and a colon; the empty one has to raise the same
  // error and not pass as a type that was not found.
  for (const char* descriptor : {"../A", "A/B", "", "C:A"}) {
    SCOPED_TRACE(descriptor);
    try {
      InstallObjectTypeIntoSystem(Source, QLatin1String(descriptor), false);
      ADD_FAILURE() << "no error";
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), QX_PathOutsideFolder);
    }
    EXPECT_TRUE(State() == before);
  }
}

TEST_F(ObjectTypeInstallation, AnExportOfTwoTypesRunsThreeStepsAndGivesOneZipOfTheFolder) {
  // Installing first gives the system library a type A with a dictionary and a mask, so the export
  // has files such as ONLYA.QSD to collect.
  InstallObjectTypeIntoSystem(Source, QStringLiteral("A"), false);
  const QString exportFolder = Dir.path() + QStringLiteral("/Export/");
  const QString zip = Dir.path() + QStringLiteral("/types.zip");
  ASSERT_TRUE(QDir().mkpath(Queries()));
  // The installation above has already brought sub/q.QLQ here, so the comparison after the export
  // works on a folder that is not empty.
  const QMap<QString, QByteArray> queriesBefore = Snapshot(Queries());
  // The installation reported to the same recorder. Without clearing, Starts[0] would belong to it
  // and not to the export.
  Progress.Starts.clear();
  Progress.Steps.clear();
  ExportObjectTypes({QStringLiteral("A"), QStringLiteral("B")}, exportFolder, zip);
  ASSERT_FALSE(Progress.Starts.isEmpty());
  // Two types give a maximum of 3: one step more than there are types.
  EXPECT_EQ(Progress.Starts[0], qMakePair(quint16(4127), 3));
  // The step texts are the display names of the types, not their descriptors, and A already
  // carries the name from the source.
  EXPECT_TRUE(Progress.Steps.contains(QStringLiteral("Type A, new")));
  EXPECT_TRUE(Progress.Steps.contains(QStringLiteral("Type B")));

  auto exported = TGClass_ObjectTypeDefinitions::CreateRoot();
  exported->LoadQuarloClassFromFile(exportFolder + QStringLiteral("LTPDEF.SYS"), true);
  EXPECT_NE(exported->FindObjectType(QStringLiteral("A"), false), nullptr);
  EXPECT_NE(exported->FindObjectType(QStringLiteral("B"), false), nullptr);
  EXPECT_EQ(Snapshot(Queries()), queriesBefore) << "an export copies no queries";
  const QStringList entries = ZipEntries(zip);
  // The names carry no folder in front, so the content of the export folder lies at the top level
  // of the archive.
  EXPECT_TRUE(entries.contains(QStringLiteral("LTPDEF.SYS"))) << entries.join(u',').toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("ONLYA.QSD"))) << entries.join(u',').toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("MSKREG.SYS")));
  // An absolute name or one with ".." could land outside the target folder when the archive is
  // unpacked.
  for (const QString& e : entries) EXPECT_FALSE(e.startsWith(u'/') || e.contains(QLatin1String(".."))) << e.toStdString();
}

TEST_F(ObjectTypeInstallation, TheConfigurationArchiveHoldsTheFoldersRelativeToTheProgramData) {
  Write(QuarloConfig()->GetConfigSystem()->GetConfigFolder() + QStringLiteral("x.cfg"), "config");
  Write(Layouts() + QStringLiteral("only-with-layouts.QLO"), "layout");
  QString name;
  const QString zip = Dir.path() + QStringLiteral("/config.zip");
  // The path comes back twice, as the result and through the first argument. Both equal the
  // requested path.
  EXPECT_EQ(ZipSystemConfiguration(name, zip, false), zip);
  EXPECT_EQ(name, zip);
  QStringList entries = ZipEntries(zip);
  EXPECT_TRUE(entries.contains(QStringLiteral("SYSLIB/LTPDEF.SYS"))) << entries.join(u',').toStdString();
  // The program data folder is cut off in front: the file x.cfg in its CONFIG folder becomes the
  // entry CONFIG/x.cfg.
  EXPECT_TRUE(entries.contains(QStringLiteral("CONFIG/x.cfg"))) << entries.join(u',').toStdString();
  EXPECT_FALSE(entries.contains(QStringLiteral("LAYOUTS/only-with-layouts.QLO")));
  // The same target is written again, this time with layouts; the layout file existed during the
  // first run too, so the flag decides.
  ZipSystemConfiguration(name, zip, true);
  entries = ZipEntries(zip);
  EXPECT_TRUE(entries.contains(QStringLiteral("LAYOUTS/only-with-layouts.QLO"))) << entries.join(u',').toStdString();
}

TEST_F(ObjectTypeInstallation, ServerFileNamesStayInsideTheObjectTypeFolder) {
  // This base ends with a slash, the one in the version check does not. Both give addresses with
  // exactly one slash before "objecttypes".
  SetObjectTypeServerBase(QStringLiteral("https://updates.example/"));
  EXPECT_EQ(ObjectTypeServerFileURL(QStringLiteral("A.zip")), QStringLiteral("https://updates.example/objecttypes/10/A.zip"));
  // Each of these would leave the folder, name another server, contain an empty part or add a
  // query. They must be refused, not tidied into a usable name.
  for (const char* name : {"../A.zip", "/A.zip", "http://elsewhere/A.zip", "a//b.zip", "", "A.zip?x=1"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ObjectTypeServerFileURL(QLatin1String(name)), EQuarloError);
  }
}

TEST_F(ObjectTypeInstallation, TheVersionCheckFillsTheProgramListAndInATaskSwallowsAFailedDownload) {
  SetSystemObjectTypeUpdates(TGClass_ObjectTypeUpdates::CreateRoot());
  TGClass_ObjectTypeUpdates* updates = SystemObjectTypeUpdates();
  // The installed A gets version 1.0.0 and the published one 2.0.0 below, so the check has one
  // newer type to find.
  SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("A"), false)->ObjectTypeVersionOptionSets()->AddSet(
      QStringLiteral("1.0.0"));
  auto published = TGClass_OnlineObjectTypeVersionsHolder::CreateRoot();
  published->GetOnlineObjectTypeVersions()
      ->AddEntry(QStringLiteral("A"), QStringLiteral("A.zip"))
      ->GetObjectType()
      ->ObjectTypeVersionOptionSets()
      ->AddSet(QStringLiteral("2.0.0"));
  // The list is serialized and then zipped under the entry name ObjectTypeVersions.sys, the form
  // in which the check expects the download.
  QByteArray archive = published->SaveQuarloClassToBytes();
  ZipStreamInPlace(archive, QStringLiteral("ObjectTypeVersions.sys"));
  int notified = 0;
  updates->AddDownloadUpdate = [&](TGClass_ObjectTypeUpdates*) { ++notified; };
  SetObjectTypeServerBase(QStringLiteral("https://updates.example"));
  QStringList asked;
  bool serve = true;
  // Takes the place of the network request. The result false stands for a failed download and
  // leaves the body untouched; serve is captured by reference, so the test can switch the outcome
  // between calls.
  TOnlineObjectTypeCheck::SetGetForTest([&](const QString& AURL, QByteArray& ABody, qint64) {
    asked << AURL;
    if (serve) ABody = archive;
    return serve;
  });
  // The list is complete when the call returns: the queued changes were delivered.
  EXPECT_TRUE(CheckObjectTypeVersions(false, false));
  EXPECT_EQ(asked, QStringList{QStringLiteral("https://updates.example/objecttypes/10/ObjectTypeVersions.zip")});
  ASSERT_EQ(updates->Count(), 1);
  EXPECT_EQ(updates->Update(0)->URLFile(), QStringLiteral("A.zip"));
  EXPECT_EQ(notified, 1);

  serve = false;
  // The same failed download has two outcomes: an error when called directly, a plain false when
  // the first argument says it runs in a task.
  EXPECT_THROW(CheckObjectTypeVersions(false, false), EQuarloError);
  EXPECT_FALSE(CheckObjectTypeVersions(true, false)) << "in a task the failure means nothing found";
  // Both failing calls have ended by now, one by an exception and one by returning, and neither
  // may keep the token.
  EXPECT_FALSE(ActionTokenClaimed) << "the window is released again";
  // The list's callback refers to the local counter, so the list is taken out of the system before
  // the counter goes out of scope.
  SetSystemObjectTypeUpdates(nullptr);
}

TEST_F(ObjectTypeInstallation, UpdatesAreDownloadedUnpackedAndInstalledOverHttpsOrFromThisComputerOnly) {
  // The server's archive holds the source library in a folder of its own.
  const QString packed = Dir.path() + QStringLiteral("/A.zip");
  ZipFolders({Source}, nullptr, Dir.path(), packed, 0);
  QFile archiveFile(packed);
  ASSERT_TRUE(archiveFile.open(QIODevice::ReadOnly));
  const QByteArray archive = archiveFile.readAll();
  // One address is answered with the archive, everything else with 404, so a successful
  // installation also proves that the address was built correctly. The handler refers to the
  // archive bytes, which are declared before the peer and therefore outlive it.
  TLocalHttpPeer peer([&archive](const TPeerRequest& r) {
    return r.Target == "/objecttypes/10/A.zip" ? HttpReply(200, archive) : HttpReply(404, "missing");
  });
  auto updates = TGClass_ObjectTypeUpdates::CreateRoot();
  const TGClass_ObjectType* installed = SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("A"), false);
  updates->AddUpdate(installed, installed, QStringLiteral("A.zip"));

  // Plain http to another computer is refused before anything is fetched.
  SetObjectTypeServerBase(QStringLiteral("http://updates.example"));
  EXPECT_THROW(InstallObjectTypeUpdates(updates.get()), EQuarloError);
  EXPECT_TRUE(peer.Requests.isEmpty());
  // The refusal must also leave the installed type alone: S1 still shows OLD.
  EXPECT_EQ(FieldNames(SystemObjectTypeDefinitions(), QStringLiteral("S1")), (QStringList{"LOCID", "OLD"}));

  // The peer's address is plain http as well, but it is on this computer and so is accepted.
  SetObjectTypeServerBase(peer.Url(QString()));
  // This is the same list as in the refused attempt, so that attempt must not have used up its
  // entry.
  InstallObjectTypeUpdates(updates.get());
  // Installing needs a single request, the archive itself; the version list is not fetched again.
  ASSERT_EQ(peer.Requests.size(), 1);
  EXPECT_EQ(FieldNames(SystemObjectTypeDefinitions(), QStringLiteral("S1")), (QStringList{"LOCID", "NEW"}));
  EXPECT_EQ(Bytes(Syslib + QStringLiteral("ONLYA.QSD")), QByteArray("dictionary file"));
}

}  // namespace
