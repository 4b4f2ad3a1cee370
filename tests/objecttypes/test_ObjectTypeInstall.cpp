// Installing and removing object types: the copy with its core structures, the removal with
// what only it used, the system library files written as one set, and the catalogue of
// installable types below a folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ObjectTypeServicesTestSupport.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objecttypes/Quarlo.SystemLibraryRegistries.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeInstallFiles.h"
#include "tables/TG_CalcFormula.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(ExtractFilePath(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class Install : public ObjectTypeServices {
 protected:
  // The source: "A" with S1 (type 0), SND (type 10, not main) and S2; "B" with S2.
  void SetUp() override {
    ObjectTypeServices::SetUp();
    Source = TGClass_ObjectTypeDefinitions::CreateRoot();
    TableIn(*Source, QStringLiteral("S1"), 0, {"LOCID", "NEW"});
    Sequence(*Source, QStringLiteral("SND"), 0)->FieldDefs()->AddField("FROMSOURCE", "C", 10, 0);
    TableIn(*Source, QStringLiteral("S2"), 0, {"LOCID", "NEW2"});
    Formula(Source->FindDefinitionsCoreStructure(QStringLiteral("S1")));
    TypeIn(*Source, QStringLiteral("A"), {"S1", "SND", "S2"}, QStringLiteral("Type A"));
    TypeIn(*Source, QStringLiteral("B"), {"S2"}, QStringLiteral("Type B"));
  }
  // A data-sequence register of type 10 with the fields of its reference structure.
  static TGClass_TableStructure* Sequence(TGClass_ObjectTypeDefinitions& d, const QString& desc, quint32 options) {
    TGClass_TableStructure* s = TableIn(d, desc, 10, {}, options);
    s->FieldDefs()->AssignClass(SharedSystemStructures().GetSystemStructure(QStringLiteral("SNDREG"))->FieldDefs());
    return s;
  }
  static void Formula(TGClass_TableStructure* s) {
    s->CalcFormulas()->AddClassToCollection(TGClass_CalcFormula::StaticClass());
  }
  QStringList FieldsOf(const QString& desc) const {
    QStringList out;
    const TGClass_TableStructure* s = Defs->FindDefinitionsCoreStructure(desc);
    if (!s) return {QStringLiteral("<none>")};
    for (int i = 0; i < s->FieldDefs()->Count(); ++i) out << s->FieldDefs()->Field(i)->Field_Name();
    return out;
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Source;
};

TEST_F(Install, AddingKeepsOrReplacesExistingStructures) {
  TableIn(*Defs, QStringLiteral("S1"), 0, {"LOCID", "OLD"});
  Sequence(*Defs, QStringLiteral("SND"), kTabMain);
  for (const bool update : {false, true}) {
    SCOPED_TRACE(update);
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    defs->AssignClass(Defs.get());
    defs->AddObjectType(*Source, QStringLiteral("A"), update, false);
    ASSERT_NE(defs->FindObjectType(QStringLiteral("A"), false), nullptr);
    const TGClass_TableStructure* s1 = defs->FindDefinitionsCoreStructure(QStringLiteral("S1"));
    EXPECT_EQ(s1->FieldDefs()->Field(1)->Field_Name(), update ? QStringLiteral("NEW") : QStringLiteral("OLD"));
    EXPECT_EQ(s1->CalcFormulas()->Count(), update ? 1 : 0);
    EXPECT_NE(defs->FindDefinitionsCoreStructure(QStringLiteral("S2")), nullptr) << "the missing one is added";
    EXPECT_FALSE(defs->FindDefinitionsCoreStructure(QStringLiteral("SND"))->FieldDefs()->HasField("FROMSOURCE"))
        << "a main data-sequence table is never replaced by a non-main one";
    EXPECT_EQ(defs->DefinitionsCoreStructures().size(), 3);
  }
  // Without system data the rules stay behind; a type already present is not copied again.
  Defs->AddObjectType(*Source, QStringLiteral("B"), true, true);
  EXPECT_EQ(Defs->FindDefinitionsCoreStructure(QStringLiteral("S2"))->CalcFormulas()->Count(), 0);
  Defs->AddObjectType(*Source, QStringLiteral("B"), true, false);
  EXPECT_EQ(Defs->ObjectTypes()->Count(), 1);
  Defs->AddObjectType(*Source, QStringLiteral("MISSING"), true, false);
  EXPECT_EQ(Defs->ObjectTypes()->Count(), 1);
}

TEST_F(Install, ASharedStructureGoesWithTheLastTypeUsingIt) {
  Defs->AssignClass(Source.get());
  TableIn(*Defs, QStringLiteral("LOOSE"), 0, {"X"});
  Defs->RemoveObjectType(QStringLiteral("A"));
  EXPECT_EQ(Defs->FindObjectType(QStringLiteral("A"), false), nullptr);
  EXPECT_EQ(Defs->FindDefinitionsCoreStructure(QStringLiteral("S1")), nullptr);
  EXPECT_NE(Defs->FindDefinitionsCoreStructure(QStringLiteral("S2")), nullptr) << "B still uses it";
  Defs->RemoveObjectType(QStringLiteral("b"));
  EXPECT_EQ(Defs->FindDefinitionsCoreStructure(QStringLiteral("S2")), nullptr);
  EXPECT_NE(Defs->FindDefinitionsCoreStructure(QStringLiteral("LOOSE")), nullptr)
      << "a structure of no removed type stays";
}

TEST_F(Install, CanDeleteListsEveryLinkingType) {
  Defs->AssignClass(Source.get());
  TypeIn(*Defs, QStringLiteral("C"), {}, QStringLiteral("Type C"))->LinkedObjectTypes()->AddString("A");
  Defs->FindObjectType(QStringLiteral("B"), false)->LinkedObjectTypes()->AddString("A");
  EXPECT_EQ(Defs->CanDeleteObjectType(QStringLiteral("A")), ResStrFmt(8727, {QStringLiteral("Type B\r\nType C")}));
  EXPECT_EQ(Defs->CanDeleteObjectType(QStringLiteral("B")), QString());
}

// A dialog service standing for the user interface: it shows nothing, but dialogs are not
// suppressed while it is installed.
class TShownDialogs : public TNoDialogs {};

TEST_F(Install, InstallCheckAsksTheHandlerOnlyForTypesTheSystemLacks) {
  TShownDialogs shown;
  SetQuarloDialogs(&shown);
  TypeIn(*CreateSystemObjectTypeDefinitions(), QStringLiteral("SYS"), {});
  TypeIn(*Defs, QStringLiteral("DB"), {}, QStringLiteral("Database type"));
  EXPECT_TRUE(Defs->CheckInstallObjectType(QStringLiteral("SYS")));
  EXPECT_FALSE(Defs->CheckInstallObjectType(QStringLiteral("DB"))) << "no handler";
  QStringList asked;
  QuarloUIBridge().SetUIOnInstallObjectType([&](const QString& d, const QString& n) {
    asked << d + u'/' + n;
    return true;
  });
  EXPECT_TRUE(Defs->CheckInstallObjectType(QStringLiteral("DB")));
  EXPECT_TRUE(Defs->CheckInstallObjectType(QStringLiteral("NONE")));
  EXPECT_EQ(asked, (QStringList{"DB/Database type", "NONE/???"}));
  // Dialogs suppressed (no dialog service installed): every type the system lacks is
  // refused without asking, while one it holds is still admitted.
  SetQuarloDialogs(nullptr);
  asked.clear();
  EXPECT_FALSE(Defs->CheckInstallObjectType(QStringLiteral("DB")));
  EXPECT_FALSE(Defs->CheckInstallObjectType(QStringLiteral("NONE")));
  EXPECT_TRUE(Defs->CheckInstallObjectType(QStringLiteral("SYS")));
  EXPECT_TRUE(asked.isEmpty()) << asked.join(u',').toStdString();
  QuarloUIBridge().SetUIOnInstallObjectType(nullptr);
}

// The system library folder of a core configuration, with "DICREG.SYS", "MSKREG.SYS" and
// "LTPDEF.SYS" of the set before.
class Configuration : public Install {
 protected:
  void SetUp() override {
    Install::SetUp();
    ASSERT_TRUE(Dir.isValid());
    const QString app = Dir.path() + QStringLiteral("/Prog/");
    ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("BIN")));
    SetQuarloCommandLine({app + QStringLiteral("BIN/prog")});
    InitQuarloConfig(QString());
    Folder = Dir.path() + QStringLiteral("/Syslib/");
    ASSERT_TRUE(QDir().mkpath(Folder));
    QuarloConfig()->ConfigSystem()->SyslibFolder = Folder;
    SetDictionarySystemFolderHook([this] { return Folder; });
    // A: its own dictionary ONLYA (also a file) and the dictionary SHARED, which B uses too;
    // one field names a dictionary that can form no file name inside the folder.
    TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
    system->AssignClass(Source.get());
    system->FindObjectType(QStringLiteral("A"), false)->ObjectTypeDictionaries()->AddString("ONLYA");
    Fields(system->FindDefinitionsCoreStructure(QStringLiteral("S1")), {"D1"}, QStringLiteral("SHARED"));
    Fields(system->FindDefinitionsCoreStructure(QStringLiteral("S1")), {"D2"}, QStringLiteral("../OUT"));
    system->FindObjectType(QStringLiteral("B"), false)->ObjectTypeDictionaries()->AddString("SHARED");
    TGClass_DictionaryRegistration* dic = CreateDictionaryRegistrationRoot();
    for (const char* d : {"ONLYA", "SHARED"}) dic->AddRegistrationItem(QLatin1String(d), QLatin1String(d), "", 0, 1);
    TGClass_InputMaskRegistration* masks = CreateSystemInputMaskRegistration();
    masks->AddToMaskLists(QStringLiteral("A"), QStringLiteral("MASKA"));
    masks->AddRegistrationItem(QStringLiteral("MASKA"), QStringLiteral("Mask A"), qmaskt_GeneralData);
    system->SaveUpdates(Folder);
    dic->SaveDictionaryRegistration(Folder);
    masks->SaveInputMaskRegistration(Folder);
    for (const char* f : {"ONLYA.QSD", "SHARED.QSD", "MASKA.QBM"}) Write(Folder + QLatin1String(f), "file");
    Write(Dir.path() + QStringLiteral("/OUT.QSD"), "outside");
    for (const char* f : {"LTPDEF.SYS", "DICREG.SYS", "MSKREG.SYS"}) Before << Bytes(Folder + QLatin1String(f));
  }
  void TearDown() override { DoneQuarloConfig(); }
  QByteArrayList Now() const {
    QByteArrayList out;
    for (const char* f : {"LTPDEF.SYS", "DICREG.SYS", "MSKREG.SYS"}) out << Bytes(Folder + QLatin1String(f));
    return out;
  }
  QTemporaryDir Dir;
  QString Folder;
  QByteArrayList Before;
};

TEST_F(Configuration, RemovingATypeRewritesTheSetAndDeletesOnlyItsOwnFiles) {
  SystemObjectTypeDefinitions()->DeleteObjectTypeFromConfiguration(QStringLiteral("A"), true);
  EXPECT_EQ(SystemObjectTypeDefinitions()->FindObjectType(QStringLiteral("A"), false), nullptr);
  EXPECT_EQ(DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor("ONLYA"), nullptr);
  EXPECT_NE(DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor("SHARED"), nullptr);
  EXPECT_EQ(SystemInputMaskRegistration()->GetRegistrationItemByDescriptor("MASKA"), nullptr);
  EXPECT_EQ(SystemInputMaskRegistration()->FindMaskList("A"), nullptr);
  // The new set is in place, the previous one kept beside it.
  const QByteArrayList now = Now();
  for (int i = 0; i < 3; ++i) EXPECT_NE(now[i], Before[i]) << i;
  int i = 0;
  for (const char* f : {"LTPDEF.SYS", "DICREG.SYS", "MSKREG.SYS"})
    EXPECT_EQ(Bytes(Folder + QLatin1String(f) + QStringLiteral(".BAK")), Before[i++]) << f;
  auto reloaded = TGClass_ObjectTypeDefinitions::CreateRoot();
  reloaded->LoadQuarloClassFromFile(Folder + QStringLiteral("LTPDEF.SYS"), true);
  EXPECT_EQ(reloaded->ObjectTypes()->Count(), 1);
  EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("ONLYA.QSD")));
  EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("MASKA.QBM")));
  EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("SHARED.QSD")));
  EXPECT_EQ(Bytes(Dir.path() + QStringLiteral("/OUT.QSD")), QByteArray("outside"))
      << "a stored name leading out of the folder deletes nothing";
  EXPECT_TRUE(QDir(Folder).entryList({QStringLiteral(".install-*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
      << "the staging folder is gone";
}

TEST_F(Configuration, DeletingATypeInTheClassEditorWritesOnlyForTheSystemDefinitions) {
  // Other definitions (a database's): the collection removes the type, nothing is written.
  auto database = TGClass_ObjectTypeDefinitions::CreateRoot();
  database->AssignClass(SystemObjectTypeDefinitions());
  bool removed = false;
  database->BeforeDeleteCollectionItem(database->FindObjectType(QStringLiteral("A"), false), removed);
  EXPECT_FALSE(removed);
  EXPECT_EQ(Now(), Before);
  EXPECT_NE(DictionaryRegistrationRoot()->GetRegistrationItemByDescriptor("ONLYA"), nullptr);
  // The system definitions: removed from the registries and the files.
  TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  system->BeforeDeleteCollectionItem(system->FindObjectType(QStringLiteral("A"), false), removed);
  EXPECT_TRUE(removed);
  EXPECT_EQ(system->FindObjectType(QStringLiteral("A"), false), nullptr);
  EXPECT_NE(Now()[0], Before[0]);
  EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("ONLYA.QSD")));
}

TEST_F(Configuration, AFailedRenameLeavesTheOldSet) {
  // A folder where the mask registration belongs: the set cannot be placed.
  QFile::remove(Folder + QStringLiteral("MSKREG.SYS"));
  ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("MSKREG.SYS")));
  EXPECT_EQ(ErrorOf([&] {
              SystemObjectTypeDefinitions()->DeleteObjectTypeFromConfiguration(QStringLiteral("A"), true);
            }),
            QX_FileCouldNotBeCreated);
  EXPECT_EQ(Bytes(Folder + QStringLiteral("LTPDEF.SYS")), Before[0]);
  EXPECT_EQ(Bytes(Folder + QStringLiteral("DICREG.SYS")), Before[1]);
  EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("LTPDEF.SYS.BAK")));
  EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("ONLYA.QSD"))) << "nothing deleted after a failed save";
}

TEST_F(Configuration, ARenameThatFailsHalfWayPutsThePreviousSetBack) {
  // The staged mask registration is missing: found before anything is renamed.
  QTemporaryDir staging(Folder + QStringLiteral("stage-XXXXXX"));
  Write(staging.path() + QStringLiteral("/LTPDEF.SYS"), "new ltp");
  Write(staging.path() + QStringLiteral("/DICREG.SYS"), "new dic");
  EXPECT_EQ(ErrorOf([&] {
              CommitSystemLibraryFileSet(Folder, staging.path(), {"LTPDEF.SYS", "DICREG.SYS", "MSKREG.SYS"});
            }),
            QX_FileDoesNotExist);
  EXPECT_EQ(Now(), Before);
  // A name that leads out of the folder is refused before anything is renamed.
  Write(staging.path() + QStringLiteral("/MSKREG.SYS"), "new msk");
  EXPECT_EQ(ErrorOf([&] {
              CommitSystemLibraryFileSet(Folder, staging.path(), {"LTPDEF.SYS", "../DICREG.SYS"});
            }),
            QX_PathOutsideFolder);
  EXPECT_EQ(Now(), Before);
  CommitSystemLibraryFileSet(Folder, staging.path(), {"LTPDEF.SYS", "DICREG.SYS", "MSKREG.SYS"});
  EXPECT_EQ(Now(), (QByteArrayList{"new ltp", "new dic", "new msk"}));
}

// The catalogue: definitions files below a folder.
class Catalogue : public Install {
 protected:
  void SetUp() override {
    Install::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Root = Dir.path() + QStringLiteral("/delivery/");
    ASSERT_TRUE(QDir().mkpath(Root));
  }
  void Place(const QString& folder, const QStringList& types) {
    auto defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    for (const QString& t : types) TypeIn(*defs, t, {}, QStringLiteral("Name ") + t);
    QDir().mkpath(Root + folder);
    defs->SaveUpdates(Root + folder + u'/');
  }
  QTemporaryDir Dir;
  QString Root;
};

TEST_F(Catalogue, AFolderWithoutDefinitionsBuildsNoRoot) {
  auto tree = TGClass_QuarloTree::CreateRoot();
  TObjectTypeEntries entries;
  entries.Add();
  Defs->BuildObjectTypesTV(Root, *tree, entries, QString(), 0);
  EXPECT_EQ(tree->Items()->Count(), 0);
  EXPECT_EQ(entries.Count(), 0);
}

TEST_F(Catalogue, EntriesUnderTheirFolderNodes) {
  Place(QStringLiteral("one/x"), {"T2", "T1"});
  Place(QStringLiteral("two/x"), {"T3"});
  Place(QStringLiteral("one/x/DISCONTINUED"), {"OLD"});
  auto tree = TGClass_QuarloTree::CreateRoot();
  TObjectTypeEntries entries;
  Defs->BuildObjectTypesTV(Root, *tree, entries, QStringLiteral(" t1 ,,T3"), otcat_Preselect);
  ASSERT_EQ(entries.Count(), 3);
  EXPECT_EQ(entries.Entry(0)->LTPDesc, QStringLiteral("T1")) << "sorted by name";
  EXPECT_EQ(entries.Entry(0)->LTPName, QStringLiteral("Name T1"));
  EXPECT_EQ(entries.Entry(0)->SourceDir, Root + QStringLiteral("one/x/"));
  EXPECT_EQ(entries.Entry(0)->VersionStr, QStringLiteral("1.0.0"));
  EXPECT_TRUE(entries.Entry(0)->Checked);
  EXPECT_FALSE(entries.Entry(1)->Checked);
  EXPECT_EQ(entries.FindEntry(QStringLiteral("t3")), entries.Entry(2));
  ASSERT_EQ(Children(*tree, nullptr), QStringList{ResStr(1982)});
  TGClass_QuarloTreeNode* root = tree->Items()->Node(0);
  EXPECT_EQ(Children(*tree, root), (QStringList{"one", "two"}));
  TGClass_QuarloTreeNode* x = root->Items()->Node(0)->Items()->Node(0);
  EXPECT_EQ(x->Text(), QStringLiteral("x"));
  EXPECT_EQ(Children(*tree, x), (QStringList{"Name T1 [T1]", "Name T2 [T2]"}));
  EXPECT_EQ(CatalogueNodeState(x->Items()->Node(0)), 1);
  EXPECT_EQ(CatalogueNodeState(x->Items()->Node(1)), 2);
  EXPECT_EQ(x->Items()->Node(0)->Data(), entries.Entry(0));
  // Only the selected ones, every one disabled.
  auto selected = TGClass_QuarloTree::CreateRoot();
  Defs->BuildObjectTypesTV(Root, *selected, entries, QStringLiteral("T1,T3"),
                           otcat_Preselect | otcat_OnlySelected | otcat_AllDisabled);
  ASSERT_EQ(entries.Count(), 2);
  EXPECT_FALSE(entries.Entry(0)->Enabled);
  EXPECT_FALSE(entries.Entry(0)->Checked);
}

TEST_F(Catalogue, FilesInFoldersWithEqualKeptPartsShareTheirNode) {
  // Folder names are compared without regard to case.
  Place(QStringLiteral("Same/x"), {"T1"});
  Place(QStringLiteral("same/x"), {"T2"});
  auto tree = TGClass_QuarloTree::CreateRoot();
  TObjectTypeEntries entries;
  Defs->BuildObjectTypesTV(Root, *tree, entries, QString(), 0);
  ASSERT_EQ(entries.Count(), 2);
  TGClass_QuarloTreeNode* root = tree->Items()->Node(0);
  ASSERT_EQ(root->Items()->Count(), 1);
  TGClass_QuarloTreeNode* x = root->Items()->Node(0)->Items()->Node(0);
  EXPECT_EQ(Children(*tree, x), (QStringList{"Name T1 [T1]", "Name T2 [T2]"}));
  EXPECT_EQ(CatalogueNodeState(x), 2);
  // A file in the source folder itself keeps the folder's last name.
  Place(QString(), {"T0"});
  auto top = TGClass_QuarloTree::CreateRoot();
  Defs->BuildObjectTypesTV(Root, *top, entries, QString(), 0);
  QStringList folders = Children(*top, top->Items()->Node(0));
  folders.sort(Qt::CaseInsensitive);
  EXPECT_EQ(folders, (QStringList{"delivery", "Same"}));
}

TEST_F(Catalogue, ADamagedFileEndsTheBuildWithItsError) {
  Place(QStringLiteral("a"), {"T1"});
  Write(Root + QStringLiteral("b/LTPDEF.SYS"), "damaged");
  auto tree = TGClass_QuarloTree::CreateRoot();
  TObjectTypeEntries entries;
  EXPECT_NE(ErrorOf([&] { Defs->BuildObjectTypesTV(Root, *tree, entries, QString(), 0); }), 0);
  EXPECT_EQ(entries.Count(), 1) << "entries made until then stay";
}

}  // namespace
