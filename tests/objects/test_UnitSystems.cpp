// The unit systems: the predefined systems, duplication and deletion rules with the unit
// mappings, the file of the user's systems with export and import, and the global holder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "dictionaries/TG_ParameterViews.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValidInfo.h"
#include "objects/ObjectClasses.h"
#include "objects/Quarlo.ObjectLoadSave.h"
#include "objects/TG_UnitSystems.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeParts.h"

namespace {

// Registers the classes and loads the strings before each test, and afterwards resets process-wide
// state that would otherwise reach the next test.
class UnitSystemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    LoadAllStringResources();  // the names of the predefined systems
  }
  void TearDown() override {
    // Also covers a test that ends before it has removed its own write fault.
    SetFileWriteFault(nullptr);
    // Frees the definitions made by SystemDefinitionsMapping, which hands out a plain pointer that
    // the tests do not release.
    FreeSystemObjectTypeDefinitions();
  }
};

// The geotechnical configuration's mappings as the list changes them.
struct TGeotechnicalDouble : IQuarloGeotechnicalUnitMappings {
  // One string per call with its GUIDs in order, so a single list comparison checks the kind of
  // call, the arguments and the number of calls.
  QStringList Calls;
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) override {
    Calls << QStringLiteral("copy ") + ASourceGUID + QStringLiteral(" ") + ADestGUID;
  }
  void RemoveUnitSystem(const QString& AGUID) override { Calls << QStringLiteral("remove ") + AGUID; }
};

// CreateRoot alone gives an empty list; the predefined systems come in with the second call. The
// tests use this form for the running program's holder and a bare CreateRoot for the content of a
// file, which has no predefined systems.
TQuarloPtr<TGClass_UnitSystemsHolder> FreshHolder() {
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = TGClass_UnitSystemsHolder::CreateRoot();
  holder->InitPreDefinedUnitSystems();
  return holder;
}

// Appends a system to the holder's list and returns a plain pointer to it, usable only while the
// list keeps the item. The GUID is taken as given, without a check for duplicates.
TGClass_UnitSystem* AddUserSystem(TGClass_UnitSystemsHolder* AHolder, const QString& AGUID, const QString& AName) {
  auto* system = static_cast<TGClass_UnitSystem*>(
      AHolder->UnitSystems()->AddClassToCollection(TGClass_UnitSystem::StaticClass()));
  system->SetGUID(AGUID);
  system->Name()->SetString(gstr_english, AName);
  // An author is required: ClassIsValid rejects a system whose CreatedBy is empty.
  system->SetCreatedBy(QStringLiteral("tester"));
  return system;
}

// System object-type definitions whose one field maps a unit for each GUID.
TGClass_ObjectTypeDefinitions* SystemDefinitionsMapping(const QStringList& AGUIDs) {
  TGClass_ObjectTypeDefinitions* defs = CreateSystemObjectTypeDefinitions();
  // WELL is linked to GEN1 so that an export for WELL reaches the field defined below. An export
  // for another type, such as PIEZO, finds nothing.
  defs->ObjectTypes()->AddObjectType(QStringLiteral("WELL"))->SetCoreTableDescriptors({QStringLiteral("GEN1")});
  TGClass_TableStructure* s = defs->AddCoreTableStructure(QStringLiteral("GEN1"));
  s->Description()->SetTab_Type(1);
  TGClass_FieldDef* field = s->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
  TGClass_ParameterView* view = field->ParameterViews()->AddView(QStringLiteral("ft"));
  // All GUIDs go into the one "ft" view, so each of these systems counts as mapped by the DEPTH
  // field.
  for (const QString& guid : AGUIDs) view->UnitSystems()->AddString(guid);
  return defs;
}

// Keeps the list order, so comparisons with the result check the positions as well as the content.
QStringList GUIDsOf(const TGClass_UnitSystemsHolder& AHolder) {
  QStringList guids;
  for (TGClass_UnitSystem* s : ItemsOf<TGClass_UnitSystem>(AHolder.UnitSystems())) guids << s->GUID();
  return guids;
}

// A file that cannot be opened gives the same empty result as an empty file; a caller that
// compares contents should first make sure that it read something.
QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(UnitSystemsTest, FreshHolderListsThePredefinedSystemsFirst) {
  // The expected names are the English ones, so the test fixes the interface language.
  const TUserLanguageScope english(gstr_english);
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = FreshHolder();
  TGClass_UnitSystems* list = holder->UnitSystems();
  EXPECT_EQ(GUIDsOf(*holder), (QStringList{QString(), MetricUnitSystemGUID, USCustomaryUnitSystemGUID}));
  EXPECT_EQ(list->GetIndex(MetricUnitSystemGUID), 1);
  // An unknown GUID gives -1, while the database units are found at 0; callers have to test for a
  // negative index, not for zero.
  EXPECT_EQ(list->GetIndex(QStringLiteral("{NONE}")), -1);
  EXPECT_EQ(list->GetUnitGUID(2), USCustomaryUnitSystemGUID);
  // An index past the end gives an empty string, which is also the GUID of the database units, so
  // the result alone does not show that the index was out of range.
  EXPECT_EQ(list->GetUnitGUID(3), QString());
  EXPECT_TRUE(list->IsPredefinedUnitSystem(QString()));
  EXPECT_FALSE(list->IsPredefinedUnitSystem(QStringLiteral("{USER}")));
  struct Case {
    int index;
    const char* name;
  };
  for (const Case& c : {Case{0, "Database units"}, Case{1, "Metric"}, Case{2, "US customary"}}) {
    EXPECT_EQ(list->UnitSystemAt(c.index)->GetUserClassName(), QLatin1String(c.name));
    EXPECT_EQ(list->UnitSystemAt(c.index)->CreatedBy(), QStringLiteral("Quarlo"));
    EXPECT_TRUE(list->UnitSystemAt(c.index)->IsPredefinedUnitSystem());
  }
  EXPECT_EQ(holder->GetUnitSystemName(MetricUnitSystemGUID), QStringLiteral("Metric"));
  EXPECT_EQ(holder->GetUnitSystemName(QStringLiteral("{NONE}")), QString());
  // The list names each system in exactly the interface language: positions equal indexes.
  AddUserSystem(holder.get(), QStringLiteral("{USER}"), QString())->Name()->SetString(gstr_german, QStringLiteral("Nur"));
  TStringList names;
  list->GetAsList(names, true);
  ASSERT_EQ(names.Count(), 4);
  EXPECT_EQ(names[1], QStringLiteral("Metric"));
  EXPECT_EQ(names[3], QString()) << "no fallback to the German text";
  // Each line carries its system as the attached object, so a chosen line leads back to the system
  // without a search by name.
  EXPECT_EQ(names.Objects(3), list->UnitSystemAt(3));
  // A system outside a list is never predefined, and the database units can always be chosen.
  TQuarloPtr<TGClass_UnitSystem> alone = TGClass_UnitSystem::CreateRoot();
  // Within the list this GUID counts as predefined; here it shows that the answer also needs the
  // owning list.
  alone->SetGUID(QString());
  EXPECT_FALSE(alone->IsPredefinedUnitSystem());
  EXPECT_TRUE(alone->CanSelect());
}

TEST_F(UnitSystemsTest, PredefinedSystemsAreNeitherDeletedNorAllDuplicated) {
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = FreshHolder();
  TGClass_UnitSystems* list = holder->UnitSystems();
  TGClass_UnitSystem* user = AddUserSystem(holder.get(), QStringLiteral("{USER}"), QStringLiteral("Mine"));
  struct Case {
    TGClass_UnitSystem* system;
    bool duplicate;
    bool remove;
  };
  // Three levels of rights: the database units at index 0 allow neither action, Metric and US
  // customary may be duplicated but not deleted, and a user's system allows both.
  for (const Case& c : {Case{list->UnitSystemAt(0), false, false}, Case{list->UnitSystemAt(1), true, false},
                        Case{list->UnitSystemAt(2), true, false}, Case{user, true, true}}) {
    QString message;
    EXPECT_EQ(list->BeforeUserDuplicateCollectionItem(c.system), c.duplicate) << c.system->GUID().toStdString();
    EXPECT_EQ(list->EnableDeleteCollectionItem(c.system), c.remove) << c.system->GUID().toStdString();
    EXPECT_EQ(list->CanDeleteCollectionItem(c.system, message), c.remove) << c.system->GUID().toStdString();
    // A refusal comes without an explanation, so a caller cannot use the message to tell whether
    // deleting is allowed.
    EXPECT_TRUE(message.isEmpty());
  }
}

TEST_F(UnitSystemsTest, DuplicatingMetricCopiesItsMappingsUnderANewGUID) {
  const TUserLanguageScope english(gstr_english);
  // The definitions must exist before the duplication, since that is when the source's mappings
  // are copied to the new GUID.
  TGClass_ObjectTypeDefinitions* defs = SystemDefinitionsMapping({MetricUnitSystemGUID});
  TGeotechnicalDouble geotechnical;
  SetGeotechnicalUnitMappings(&geotechnical);
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = FreshHolder();
  TGClass_UnitSystem* metric = holder->UnitSystems()->UnitSystemAt(1);
  // Duplicating takes two calls: the list first adds a copy of the item, then the copy is told its
  // source. The new GUID, the changed names and the copied mappings are expected only after both.
  auto* copy = static_cast<TGClass_UnitSystem*>(holder->UnitSystems()->AddClassCopyToCollection(metric));
  copy->AfterUserDuplicateCollectionItem(metric);
  // Read after the follow-up call, because the later checks need the copy's final GUID.
  const QString guid = copy->GUID();
  EXPECT_FALSE(guid.isEmpty());
  EXPECT_NE(guid, MetricUnitSystemGUID);
  EXPECT_EQ(copy->Name()->GetString(gstr_english), QStringLiteral("Copy of Metric"));
  // The prefix is added in each language from that language's own name, although the interface is
  // English here: "Metrisch" becomes "Kopie von Metrisch".
  EXPECT_EQ(copy->Name()->GetString(gstr_german), QStringLiteral("Kopie von Metrisch"));
  EXPECT_TRUE(defs->HasUnitSystem(guid)) << "the object types map the copy";
  EXPECT_TRUE(defs->HasUnitSystem(MetricUnitSystemGUID)) << "and still the source";
  EXPECT_TRUE(copy->IsMapped());
  EXPECT_TRUE(copy->CanSelect());
  // Exactly one call, with the source first and the new GUID second.
  EXPECT_EQ(geotechnical.Calls, QStringList{QStringLiteral("copy ") + MetricUnitSystemGUID + u' ' + guid});
  // Deleting the copy removes its mappings everywhere.
  geotechnical.Calls.clear();
  bool removed = false;
  // Only the step before the deletion is run. It clears the mappings but leaves the copy itself in
  // place, so the checks below can still question it.
  holder->UnitSystems()->BeforeDeleteCollectionItem(copy, removed);
  EXPECT_FALSE(defs->HasUnitSystem(guid));
  // The removal must touch the copy's GUID alone; the DEPTH field still maps Metric.
  EXPECT_TRUE(defs->HasUnitSystem(MetricUnitSystemGUID));
  EXPECT_EQ(geotechnical.Calls, QStringList{QStringLiteral("remove ") + guid});
  EXPECT_FALSE(copy->IsMapped());
  // A system with no mapping left cannot be chosen. The database units are the exception, as the
  // first test shows.
  EXPECT_FALSE(copy->CanSelect());
}

TEST_F(UnitSystemsTest, AnEmptyAuthorIsInvalid) {
  const TUserLanguageScope english(gstr_english);
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = FreshHolder();
  TGClass_UnitSystem* user = AddUserSystem(holder.get(), QStringLiteral("{USER}"), QStringLiteral("Mine"));
  {
    // This block has its own info object, so the message checked at the end can only come from the
    // second validation.
    TTG_ValidInfo info;
    EXPECT_TRUE(user->ClassIsValid(user, info));
  }
  // The system was valid a moment ago and only the author changes, so the author is the cause of
  // the refusal.
  user->SetCreatedBy(QString());
  TTG_ValidInfo info;
  EXPECT_FALSE(user->ClassIsValid(user, info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The entry may not be empty!"));
}

TEST_F(UnitSystemsTest, ExportAddsOnlyUsedAndMissingSystems) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("export.sys"));
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = FreshHolder();
  AddUserSystem(holder.get(), QStringLiteral("{A}"), QStringLiteral("A"));
  AddUserSystem(holder.get(), QStringLiteral("{B}"), QStringLiteral("B"));
  AddUserSystem(holder.get(), QStringLiteral("{C}"), QStringLiteral("C"));
  // Nothing used and no file: no file is written.
  TQuarloPtr<TGClass_ObjectTypeDefinitions> none = TGClass_ObjectTypeDefinitions::CreateRoot();
  // False means that nothing was written; the path is not even created as an empty file.
  EXPECT_FALSE(holder->ExportUsedUnitSystems(none.get(), {QStringLiteral("WELL")}, file));
  EXPECT_FALSE(QFile::exists(file));
  // A file that already holds B (under another name) keeps it and gains A only.
  {
    // A holder without the predefined systems, so the prepared file contains B and nothing else.
    TQuarloPtr<TGClass_UnitSystemsHolder> existing = TGClass_UnitSystemsHolder::CreateRoot();
    AddUserSystem(existing.get(), QStringLiteral("{B}"), QStringLiteral("B in the file"));
    existing->SaveQuarloClassToFile(file);
  }
  // The mapping uses A and B but not C. With B already in the file, only A is missing: it is
  // appended after B, and C stays out although the holder knows it.
  TGClass_ObjectTypeDefinitions* defs = SystemDefinitionsMapping({QStringLiteral("{A}"), QStringLiteral("{B}")});
  EXPECT_TRUE(holder->ExportUsedUnitSystems(defs, {QStringLiteral("WELL")}, file));
  TQuarloPtr<TGClass_UnitSystemsHolder> written = TGClass_UnitSystemsHolder::CreateRoot();
  written->LoadQuarloClassFromFile(file, true);
  EXPECT_EQ(GUIDsOf(*written), (QStringList{QStringLiteral("{B}"), QStringLiteral("{A}")}));
  // The GUID alone decides whether a system is present, so the file's own name for B survives the
  // export.
  EXPECT_EQ(written->UnitSystems()->UnitSystemAt(0)->Name()->GetString(gstr_english), QStringLiteral("B in the file"));
  // An object type that is not listed uses nothing.
  const QString other = dir.filePath(QStringLiteral("other.sys"));
  EXPECT_FALSE(holder->ExportUsedUnitSystems(defs, {QStringLiteral("PIEZO")}, other));
  EXPECT_FALSE(QFile::exists(other));
  // The measurement-description form: a description that maps nothing writes nothing.
  TQuarloPtr<TGClass_MeasurementDescription> description = TGClass_MeasurementDescription::CreateRoot();
  // This overload takes no list of object types; the description itself determines which systems
  // are used.
  EXPECT_FALSE(holder->ExportUsedUnitSystems(description.get(), other));
  EXPECT_FALSE(QFile::exists(other));
}

TEST_F(UnitSystemsTest, ImportTakesUnknownSystemsAndWritesOnlyWhenItTookAny) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = dir.filePath(QStringLiteral("source.sys"));
  const QString target = dir.filePath(QStringLiteral("target.sys"));
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = FreshHolder();
  AddUserSystem(holder.get(), QStringLiteral("{A}"), QStringLiteral("A"));
  holder->ImportUnitSystems(source, target);  // no source: nothing
  EXPECT_FALSE(QFile::exists(target));
  {
    TQuarloPtr<TGClass_UnitSystemsHolder> file = TGClass_UnitSystemsHolder::CreateRoot();
    AddUserSystem(file.get(), QStringLiteral("{A}"), QStringLiteral("A"));
    file->SaveQuarloClassToFile(source);
  }
  // The source now exists but offers only A, which the holder has; with nothing taken, the target
  // is not written.
  holder->ImportUnitSystems(source, target);
  EXPECT_FALSE(QFile::exists(target)) << "all systems known";
  {
    TQuarloPtr<TGClass_UnitSystemsHolder> file = TGClass_UnitSystemsHolder::CreateRoot();
    AddUserSystem(file.get(), QStringLiteral("{A}"), QStringLiteral("A"));
    AddUserSystem(file.get(), QStringLiteral("{N}"), QStringLiteral("New"));
    file->SaveQuarloClassToFile(source);
  }
  // A is skipped as known and N is appended behind the existing entries, so the indexes of the
  // systems already listed do not move.
  holder->ImportUnitSystems(source, target);
  EXPECT_EQ(GUIDsOf(*holder), (QStringList{QString(), MetricUnitSystemGUID, USCustomaryUnitSystemGUID,
                                           QStringLiteral("{A}"), QStringLiteral("{N}")}));
  // Loading into a bare holder shows exactly what the file contains: A from before and the
  // imported N, without the three predefined systems.
  TQuarloPtr<TGClass_UnitSystemsHolder> written = TGClass_UnitSystemsHolder::CreateRoot();
  written->LoadQuarloClassFromFile(target, true);
  EXPECT_EQ(GUIDsOf(*written), (QStringList{QStringLiteral("{A}"), QStringLiteral("{N}")}))
      << "the file holds the user systems only";
}

TEST_F(UnitSystemsTest, HandMadeFileRoundTripsByteForByte) {
  // Header "QUARLO-USERUNITSYSTEM" 1.0, old class identifier 0, then the holder with its list
  // and one system, as the writer lays them out.
  TQuarloPtr<TGClass_UnitSystemsHolder> made = TGClass_UnitSystemsHolder::CreateRoot();
  AddUserSystem(made.get(), QStringLiteral("{0D0C8B0A-1111-2222-3333-444455556666}"), QStringLiteral("Site units"))
      ->Name()
      ->SetString(gstr_german, QStringLiteral("Baustelle"));
  const QByteArray bytes = made->SaveQuarloClassToBytes();
  // The identifier is searched for instead of being expected at offset 0, and the version bytes
  // are addressed relative to it.
  const qsizetype ident = bytes.indexOf("QUARLO-USERUNITSYSTEM");
  ASSERT_GE(ident, 0);
  // The identifier is 21 characters long, so the high version byte follows at offset 21 and the
  // low one at 22.
  EXPECT_EQ(uchar(bytes[ident + 21]), 1);  // high version
  EXPECT_EQ(uchar(bytes[ident + 22]), 0);  // low version
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QString::fromLatin1(UserUnitSystemsFileName));
  WriteWholeFile(file, bytes);
  TQuarloPtr<TGClass_UnitSystemsHolder> loaded = TGClass_UnitSystemsHolder::CreateRoot();
  loaded->LoadQuarloClassFromFile(file, true);
  ASSERT_EQ(loaded->UnitSystems()->UnitSystemCount(), 1);
  EXPECT_EQ(loaded->UnitSystems()->UnitSystemAt(0)->Name()->GetString(gstr_german), QStringLiteral("Baustelle"));
  EXPECT_EQ(loaded->UnitSystems()->UnitSystemAt(0)->CreatedBy(), QStringLiteral("tester"));
  // Saving the loaded holder must give the same bytes again, which would fail if reading dropped
  // or reordered anything.
  EXPECT_EQ(loaded->SaveQuarloClassToBytes(), bytes);
  // A later version and a file of another kind are refused.
  QByteArray later = bytes;
  // Raises the high version from 1 to 2 and leaves all other bytes alone.
  later[ident + 21] = 2;
  WriteWholeFile(file, later);
  TQuarloPtr<TGClass_UnitSystemsHolder> refused = TGClass_UnitSystemsHolder::CreateRoot();
  EXPECT_THROW(refused->LoadQuarloClassFromFile(file, true), EQuarloError);
  QByteArray other = bytes;
  // One changed letter in the identifier is enough to make it another kind of file.
  other[ident] = 'X';
  WriteWholeFile(file, other);
  EXPECT_THROW(refused->LoadQuarloClassFromFile(file, true), EQuarloError);
  // The same holder took both refused loads and is still empty, so a file is rejected before any
  // of its systems enter the list.
  EXPECT_EQ(refused->UnitSystems()->UnitSystemCount(), 0);
}

TEST_F(UnitSystemsTest, AFailedWriteKeepsTheOldFileAndThePredefinedSystems) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QString::fromLatin1(UserUnitSystemsFileName));
  TQuarloPtr<TGClass_UnitSystemsHolder> holder = FreshHolder();
  AddUserSystem(holder.get(), QStringLiteral("{A}"), QStringLiteral("A"));
  holder->SaveUserUnitSystems(file);
  const QByteArray before = ReadAll(file);
  // ReadAll also returns nothing for a missing file; without this check, two failed reads would
  // compare equal further down.
  ASSERT_FALSE(before.isEmpty());
  AddUserSystem(holder.get(), QStringLiteral("{B}"), QStringLiteral("B"));
  // The hook is asked at each step of a write: 0 lets the step go on, an errno value makes it
  // fail. Here only the Write step fails, as on a full disk.
  SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Write ? ENOSPC : 0; });
  EXPECT_THROW(holder->SaveUserUnitSystems(file), EQuarloError);
  SetFileWriteFault(nullptr);
  EXPECT_EQ(ReadAll(file), before) << "the old file stays";
  // Lists the whole folder, so a leftover file under any other name would show up too.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(UserUnitSystemsFileName)})
      << "no half-written file is left";
  // Three predefined systems plus A and B. The file holds user systems only, yet the holder must
  // have its full list again even when saving ends in an exception.
  EXPECT_EQ(holder->UnitSystems()->UnitSystemCount(), 5) << "the predefined systems are back";
  EXPECT_TRUE(holder->UnitSystems()->IsPredefinedUnitSystem(MetricUnitSystemGUID));
}

TEST_F(UnitSystemsTest, GlobalHolderAnswersTheObjectLoader) {
  TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder();
  EXPECT_EQ(GlobalUnitSystemsHolder(), holder) << "made once";
  // The first request already fills the holder with the predefined systems; no separate call is
  // needed.
  EXPECT_EQ(holder->UnitSystems()->UnitSystemCount(), PredefinedUnitSystemCount);
  EXPECT_TRUE(UnitSystemKnown(MetricUnitSystemGUID));
  EXPECT_FALSE(UnitSystemKnown(QStringLiteral("{UNKNOWN}")));
  // Adds to the shared holder itself, which is where UnitSystemKnown looks.
  AddUserSystem(holder, QStringLiteral("{USER}"), QStringLiteral("Mine"));
  EXPECT_TRUE(UnitSystemKnown(QStringLiteral("{USER}")));
  // From here on the pointer held above is no longer valid. The next query makes a new holder,
  // which has the predefined systems but not the user's.
  FreeGlobalUnitSystemsHolder();
  EXPECT_FALSE(UnitSystemKnown(QStringLiteral("{USER}"))) << "a new holder after the free";
}
