// The definitions holder (one folder's set of object type files) and the comparison classes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_ObjectTypeDefinitionsHolder.h"
#include "tables/TG_FieldDefs.h"

namespace {

// Stands in for the measurement description, which lies above the object types.
class TMeasurementDescriptionDouble : public IQuarloMeasurementDescriptionFolder {
 public:
  struct TLog {
    QStringList LoadedFrom;
    int Fixed = 0;
    QString FileName = QStringLiteral("INVDEF.SYS");
    QByteArray Bytes = "description";
  };
  explicit TMeasurementDescriptionDouble(std::shared_ptr<TLog> ALog) : FLog(std::move(ALog)) {}
  void LoadFromFolder(const QString& AFolder) override { FLog->LoadedFrom << AFolder; }
  void FixInvalidFieldDefGroups() override { ++FLog->Fixed; }
  QList<std::pair<QString, QByteArray>> FolderFiles() override { return {{FLog->FileName, FLog->Bytes}}; }
  QList<TG_Quarlo*> TreeNodeObjects() override { return {}; }

 private:
  std::shared_ptr<TLog> FLog;
};

class DefinitionsHolder : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    Log = std::make_shared<TMeasurementDescriptionDouble::TLog>();
    SetMeasurementDescriptionFolderFactory(
        [log = Log] { return std::make_unique<TMeasurementDescriptionDouble>(log); });
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path();
  }
  void TearDown() override { SetFileWriteFault(nullptr); }

  // A holder with one object type, one mask registration item and one dictionary.
  TQuarloPtr<TGClass_ObjectTypeDefinitionsHolder> Filled(const QString& ATypeDescriptor) {
    auto holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
    holder->GetObjectTypeDefinitions()->GetObjectTypes()->AddObjectType(ATypeDescriptor);
    holder->GetInputMaskRegistration()->AddRegistrationItem(QStringLiteral("MASKA"), QStringLiteral("Mask A"),
                                                             TQuarloMaskType(0));
    holder->GetDictionaryRegistration()->AddRegistrationItem(QStringLiteral("DICA"), QStringLiteral("Dic A"),
                                                             QString(), 0, 0);
    return holder;
  }
  QStringList SetFiles() const {
    QStringList names = TGClass_ObjectTypeDefinitionsHolder::SetFileNames();
    names << QStringLiteral("INVDEF.SYS");
    return names;
  }
  QMap<QString, QByteArray> FolderContent() const {
    QMap<QString, QByteArray> content;
    for (const QString& name : QDir(Folder).entryList(QDir::Files | QDir::Hidden)) {
      QFile f(Folder + QLatin1Char('/') + name);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      content.insert(name, f.readAll());
    }
    return content;
  }

  std::shared_ptr<TMeasurementDescriptionDouble::TLog> Log;
  QTemporaryDir Dir;
  QString Folder;
};

TEST_F(DefinitionsHolder, AFolderWithAndWithoutItsDelimiterReadsAndWritesTheSameFiles) {
  auto holder = Filled(QStringLiteral("BOREA"));
  // The first store completes the new object type's variables (page numbers, date and
  // time stay in stored definitions); from then on a save writes the same bytes.
  holder->SaveStructures(Folder);
  holder->SaveStructures(Folder);
  const QMap<QString, QByteArray> written = FolderContent();
  EXPECT_EQ(QStringList(written.keys()), [&] {
    QStringList names = SetFiles();
    names.sort();
    return names;
  }());
  holder->SaveStructures(Folder + QLatin1Char('/'));
  EXPECT_EQ(FolderContent(), written);

  for (const QString& folder : {Folder, Folder + QLatin1Char('/')}) {
    auto loaded = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
    loaded->LoadStructures(folder);
    EXPECT_EQ(loaded->GetObjectTypeDescriptor(), QStringLiteral("BOREA"));
    EXPECT_NE(loaded->GetInputMaskRegistration()->GetRegistrationItemByDescriptor(QStringLiteral("MASKA")), nullptr);
    EXPECT_TRUE(loaded->GetDictionaryRegistration()->HasRegistrationItem(QStringLiteral("DICA")));
    EXPECT_EQ(loaded->GetInputMaskRegistration()->MaskFolder, Folder + QLatin1Char('/'));
  }
  EXPECT_EQ(Log->LoadedFrom, (QStringList{Folder + QLatin1Char('/'), Folder + QLatin1Char('/')}));
  EXPECT_EQ(Log->Fixed, 2);
}

TEST_F(DefinitionsHolder, AFaultyStructureRaisesTheCheckErrorAndWritesNothing) {
  auto holder = Filled(QStringLiteral("BOREA"));
  TGClass_TableStructure* s = holder->GetObjectTypeDefinitions()->AddCoreTableStructure(QStringLiteral("ONE"));
  s->Description()->SetTab_Desc(QStringLiteral("ONE"));
  s->Description()->SetTab_Type(9);
  s->FieldDefs()->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 4, 0, 1, 0, QString(), QString(), QString(),
                           QString(), QString(), QString(), 0);
  try {
    holder->SaveStructures(Folder);
    FAIL() << "saved";
  } catch (const EQuarloError& e) {
    ASSERT_FALSE(e.Errors().isEmpty());
    EXPECT_EQ(e.Errors().last(), ResStrFmt(1919, {QStringLiteral("ONE"), QString()}));
  }
  EXPECT_TRUE(FolderContent().isEmpty());
}

TEST_F(DefinitionsHolder, AFailedWriteLeavesTheOldSetAndNoNewFile) {
  Filled(QStringLiteral("OLD"))->SaveStructures(Folder);
  const QMap<QString, QByteArray> oldSet = FolderContent();
  auto changed = Filled(QStringLiteral("NEW"));
  // Each file's write fails in turn: the first ones were already written beside the set.
  for (int failing = 1; failing <= SetFiles().size(); ++failing) {
    SCOPED_TRACE(failing);
    static int opens;
    static int failAt;
    opens = 0;
    failAt = failing;
    SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Open && ++opens == failAt ? ENOSPC : 0; });
    EXPECT_THROW(changed->SaveStructures(Folder), EQuarloError);
    SetFileWriteFault(nullptr);
    EXPECT_EQ(FolderContent(), oldSet);
  }
  changed->SaveStructures(Folder);
  auto loaded = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  loaded->LoadStructures(Folder);
  EXPECT_EQ(loaded->GetObjectTypeDescriptor(), QStringLiteral("NEW"));
}

TEST_F(DefinitionsHolder, TheDescriptionNamesFilesInsideTheFolderOnly) {
  Log->FileName = QStringLiteral("../outside.sys");
  EXPECT_THROW(Filled(QStringLiteral("BOREA"))->SaveStructures(Folder), EQuarloError);
  EXPECT_TRUE(FolderContent().isEmpty());
  EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("/../outside.sys")));
}

TEST_F(DefinitionsHolder, TheLoadStopsAtTheFirstFailingStep) {
  Filled(QStringLiteral("BOREA"))->SaveStructures(Folder);
  ASSERT_TRUE(QFile::remove(Folder + QStringLiteral("/MSKREG.SYS")));
  auto holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  EXPECT_THROW(holder->LoadStructures(Folder), EQuarloError);
  EXPECT_EQ(holder->GetObjectTypeDescriptor(), QStringLiteral("BOREA")) << "what was loaded before stays";
  EXPECT_TRUE(Log->LoadedFrom.isEmpty());
  EXPECT_FALSE(holder->GetDictionaryRegistration()->HasRegistrationItem(QStringLiteral("DICA")));
}

TEST_F(DefinitionsHolder, WithoutAnInstalledDescriptionTheSetHasThreeFiles) {
  SetMeasurementDescriptionFolderFactory(nullptr);
  auto holder = Filled(QStringLiteral("BOREA"));
  EXPECT_EQ(holder->GetMeasurementDescription(), nullptr);
  holder->SaveStructures(Folder);
  EXPECT_EQ(FolderContent().size(), 3);
  EXPECT_NO_THROW(TGClass_ObjectTypeDefinitionsHolder::CreateRoot()->LoadStructures(Folder));
}

TEST_F(DefinitionsHolder, RemoveSysDTFromObjectTypesTakesTheFirstOccurrenceOfEachType) {
  auto holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  EXPECT_EQ(holder->GetObjectTypeDescriptor(), QString());
  EXPECT_EQ(holder->GetUserClassName(), ResStr(5518));
  EXPECT_EQ(holder->GetImageIndex(), 462);
  TGClass_ObjectTypes* types = holder->GetObjectTypeDefinitions()->GetObjectTypes();
  TGClass_ObjectType* once = types->AddObjectType(QStringLiteral("ONCE"));
  TGClass_ObjectType* twice = types->AddObjectType(QStringLiteral("TWICE"));
  TGClass_ObjectType* other = types->AddObjectType(QStringLiteral("OTHER"));
  once->SystemDataTypes()->AddString(QStringLiteral("DTA"));
  once->SystemDataTypes()->AddString(QStringLiteral("DTB"));
  twice->SystemDataTypes()->AddString(QStringLiteral("DTA"));
  twice->SystemDataTypes()->AddString(QStringLiteral("DTA"));
  other->SystemDataTypes()->AddString(QStringLiteral("DTB"));
  static_cast<IQuarloObjectTypeDefinitionsHolder*>(holder.get())->RemoveSysDTFromObjectTypes(QStringLiteral("dta"));
  EXPECT_EQ(once->SystemDataTypes()->Text().trimmed(), QStringLiteral("DTB"));
  EXPECT_EQ(twice->SystemDataTypes()->Count(), 1);
  EXPECT_EQ(other->SystemDataTypes()->Count(), 1);
}

TEST_F(DefinitionsHolder, ComparedTablesShowTheImageOfTheirType) {
  struct TCase {
    quint16 Type;
    const char* Descriptor;
    qint32 Image;
  };
  for (const TCase& c : {TCase{35, "QLQEXEC", 23}, TCase{35, "OTHER", 132}, TCase{35, "qlqlayer", 23},
                         TCase{35, "LocReg", 34}, TCase{0, "ADCSTRUC", 157}, TCase{1, "X", 34}, TCase{19, "X", 23},
                         TCase{32, "X", 83}, TCase{31, "X", 41}, TCase{9, "X", 77}, TCase{10, "X", 8},
                         TCase{11, "X", 9}, TCase{14, "X", 112}, TCase{22, "X", 43}, TCase{23, "X", 44},
                         TCase{33, "X", 157}, TCase{34, "X", 150}, TCase{36, "X", 111}}) {
    auto compared = TGClass_Compare_TableStructure::CreateRoot();
    compared->TableDescription()->SetTab_Type(c.Type);
    compared->TableDescription()->SetTab_Desc(QString::fromLatin1(c.Descriptor));
    EXPECT_EQ(compared->GetImageIndex(), c.Image) << c.Type << " " << c.Descriptor;
    QString key;
    EXPECT_TRUE(compared->CollectionCompareItemID(key));
    EXPECT_EQ(key, QString::fromLatin1(c.Descriptor));
  }
  auto tables = TGClass_Compare_TableStructures::CreateRoot();
  EXPECT_EQ(tables->GetUserClassName(), ResStr(1946));
  EXPECT_EQ(tables->GetImageIndex(), 461);
  EXPECT_FALSE(tables->CollectionOrderImportant());
  auto type = TGClass_Compare_ObjectType::CreateRoot();
  type->SetDescriptor(QStringLiteral("BOREA"));
  QString key;
  EXPECT_TRUE(type->CollectionCompareItemID(key));
  EXPECT_EQ(key, QStringLiteral("BOREA"));
  EXPECT_EQ(type->GetUserClassName(), QStringLiteral("BOREA"));
  EXPECT_FALSE(type->GetDisplayCompareFrame());
}

}  // namespace
