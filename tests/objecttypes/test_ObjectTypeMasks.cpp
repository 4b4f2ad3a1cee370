// The masks of object types: which masks the definitions need, the collection and the copy of
// an object type's masks into another registration and folder, the binding of input fields to
// field definitions, and the translation identifiers of masks and investigation types.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Progress.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_Mask.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "support/ProgressDouble.h"
#include "support/TestSupport.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"

namespace {

// Flattens the list into a QStringList, order and duplicates included, so that one EXPECT_EQ
// compares the whole content.
QStringList Lines(const TStringList& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l[i];
  return out;
}

QStringList MaskList(const TGClass_InputMaskRegistration* r, const QString& key) {
  QStringList out;
  const TGClass_InputMaskList* list = r->FindMaskList(key);
  if (!list) return {QStringLiteral("<none>")};
  for (qsizetype i = 0; i < list->MaskDescriptors()->Count(); ++i) out << list->MaskDescriptors()->GetString(i);
  return out;
}

// Object type "T" with the general-data table GEN (language 3), the second general-data
// table GEN2 and the layer table LAY (language 5); a table OTHER of no object type
// (language 7); an object type "BARE" without tables.
class ObjectTypeMasks : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so Defs and R start from this state whatever
  // an earlier test did to its own.
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    Defs = TGClass_ObjectTypeDefinitions::CreateRoot();
    TGClass_ObjectType* t = Defs->ObjectTypes()->AddObjectType(QStringLiteral("T"));
    // LOCID occurs in GEN and LAY, and NAME in GEN and GEN2. The binding tests need this overlap
    // to tell which table a field definition was taken from.
    Fields(Table(QStringLiteral("GEN"), 1, 3, QStringLiteral("ABC")), {"LOCID", "NAME", "DEPTH"});
    Fields(Table(QStringLiteral("GEN2"), 1, 0), {"OWNER", "NAME"});
    Fields(Table(QStringLiteral("LAY"), 2, 5, QStringLiteral("lyr")), {"LOCID", "TOP", "BOTTOM", "SOIL"});
    // The order matters: collection walks the core tables as they are listed here, and a
    // general-data mask takes a shared field name from the first table that has it.
    t->SetCoreTableDescriptors({"GEN", "GEN2", "LAY"});
    // OTHER is known to the definitions but is named by no object type. It has LAY's table type 2,
    // so just the missing link to "T" sets it apart.
    Fields(Table(QStringLiteral("OTHER"), 2, 7), {"X"});
    Defs->ObjectTypes()->AddObjectType(QStringLiteral("BARE"));
    R = TGClass_InputMaskRegistration::CreateRoot();
  }
  // The structure stays with Defs, where FindDefinitionsCoreStructure finds it again; the pointer
  // returned here serves for filling in the description and the fields.
  TGClass_TableStructure* Table(const QString& desc, quint16 type, quint16 language,
                                const QString& invType = QString()) {
    TGClass_TableStructure* s = Defs->AddCoreTableStructure(desc);
    s->Description()->SetTab_Type(type);
    s->Description()->SetTab_Language(language);
    s->Description()->SetTab_InvestigationType(invType);
    return s;
  }
  // Each field's number is its position counted from 1: the argument is computed before the field
  // is added, so the first call sees a count of 0 and passes 1.
  static TGClass_TableStructure* Fields(TGClass_TableStructure* s, const QStringList& names) {
    for (const QString& n : names)
      s->FieldDefs()->AddField(n, QStringLiteral("C"), 20, 0, quint16(s->FieldDefs()->Count() + 1), 0, QString(),
                               QString(), QString(), QString(), QString(), QString(), 0);
    return s;
  }
  static void List(TGClass_InputMaskRegistration* r, const QString& key, const QStringList& masks) {
    for (const QString& m : masks) r->AddToMaskLists(key, m);
  }
  TQuarloPtr<TGClass_ObjectTypeDefinitions> Defs;
  TQuarloPtr<TGClass_InputMaskRegistration> R;
};

// A mask is needed as soon as one key that lists it is an object type or a core table of these
// definitions. MSHARED is listed under FOREIGN, which is unknown, and under OTHER, which is known,
// and the known key is enough.
TEST_F(ObjectTypeMasks, NeedMaskOnlyForListsOfTheseObjectTypesAndTheirTables) {
  List(R.get(), QStringLiteral("T"), {"MT"});
  List(R.get(), QStringLiteral("LAY"), {"MLAY"});
  List(R.get(), QStringLiteral("FOREIGN"), {"MFOREIGN", "MSHARED"});
  List(R.get(), QStringLiteral("OTHER"), {"MSHARED"});
  const struct {
    const char* mask;
    bool needed;
  } cases[] = {
      {"MT", true},         // under the object type
      {"mt", true},         // without regard to case
      {"MLAY", true},       // under one of its core tables
      {"MSHARED", true},    // under a core table of no object type, and under a foreign key
      {"MFOREIGN", false},  // only under the key of an object type these definitions lack
      {"NONE", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Defs->NeedMask(QLatin1String(c.mask), R.get()), c.needed) << c.mask;

  TStringList list;
  // MT and MLAY stand side by side on purpose. A forward loop that deletes index 1 and goes on to
  // index 2 would miss MLAY, which has just moved down to index 1.
  for (const char* m : {"MFOREIGN", "MT", "MLAY", "NONE", "MSHARED"}) list.Add(QLatin1String(m));
  Defs->RemoveNeededInputMasksFromList(list, R.get());
  EXPECT_EQ(Lines(list), (QStringList{"MFOREIGN", "NONE"})) << "two adjacent needed masks both go";
}

// R stays empty in this test and is not passed, so a positive answer can come from nowhere but the
// system registration.
TEST_F(ObjectTypeMasks, NeedMaskAsksTheSystemRegistrationByDefault) {
  EXPECT_FALSE(Defs->NeedMask(QStringLiteral("MT"))) << "no system registration: nothing is needed";
  // The system registration is shared state outside the fixture. It is created after the first
  // expectation, which needs it to be absent, and freed at the end so that later tests do not find
  // it.
  TGClass_InputMaskRegistration* system = CreateSystemInputMaskRegistration();
  List(system, QStringLiteral("T"), {"MT"});
  EXPECT_TRUE(Defs->NeedMask(QStringLiteral("MT")));
  TStringList list;
  list.Add(QStringLiteral("MT"));
  Defs->RemoveNeededInputMasksFromList(list);
  EXPECT_EQ(list.Count(), 0);
  FreeSystemInputMaskRegistration();
}

// Both lookups answer -1 when nothing matches. For an object type the mask identifier comes by way
// of its tables: "T" gives 3, the language of GEN, and not the 0 of GEN2 or the 5 of LAY.
TEST_F(ObjectTypeMasks, TranslationIdentifiersOfMaskLinksAndInvestigationTypes) {
  const struct {
    const char* descriptor;
    qint32 mask, invType;
  } cases[] = {
      {"T", 3, -1},      // the object type: its general-data table's language
      {"t", 3, -1},      // without regard to case
      {"OTHER", 7, -1},  // a table of no object type: its own language
      {"LAY", 5, -1},
      {"BARE", -1, -1},  // an object type without tables
      {"ABC", -1, 3},    // the investigation type of GEN
      {"LYR", -1, 5},    // of LAY, without regard to case
      {"NONE", -1, -1},
  };
  // Each descriptor goes through both lookups, so a case also shows that the two kinds of name are
  // kept apart: "ABC" gives 3 as an investigation type and -1 as a mask key, "T" the reverse.
  for (const auto& c : cases) {
    EXPECT_EQ(Defs->FindMaskTranslationID(QLatin1String(c.descriptor)), c.mask) << c.descriptor;
    EXPECT_EQ(Defs->FindInvTypeTranslationID(QLatin1String(c.descriptor)), c.invType) << c.descriptor;
  }
  // Pointers are compared: the lookup has to return the structure held by the definitions, not an
  // equal copy.
  EXPECT_EQ(Defs->FindInvTypeStructure(QStringLiteral("abc")), Defs->FindDefinitionsCoreStructure(QStringLiteral("GEN")));
  // GEN2 and OTHER have an empty investigation type. A plain text comparison would therefore
  // return one of them for an empty search text, so the empty case has to be refused explicitly.
  EXPECT_EQ(Defs->FindInvTypeStructure(QString()), nullptr) << "an empty investigation type matches no table";
}

TEST_F(ObjectTypeMasks, CollectFollowsTheCoreTablesThenTheObjectType) {
  // MLAY is listed under the object type and under its layer table, which shows what happens to a
  // mask that is reached twice.
  List(R.get(), QStringLiteral("T"), {"MT", "MLAY"});
  List(R.get(), QStringLiteral("LAY"), {"MLAY", "MLAY2"});
  List(R.get(), QStringLiteral("GEN"), {"MGEN"});
  List(R.get(), QStringLiteral("OTHER"), {"MOTHER"});
  auto destination = TGClass_InputMaskRegistration::CreateRoot();
  // The destination already holds a LAY list before the copy: one entry differs from the source in
  // letter case alone, the other is unknown to the source. Both have to survive.
  List(destination.get(), QStringLiteral("LAY"), {"mlay", "KEEP"});

  TStringList plain;
  // Without a destination registration the call just fills the string list. The lower-case "t"
  // also shows that the object type is found without regard to case.
  Defs->CollectObjectTypeMasks(QStringLiteral("t"), plain, R.get(), nullptr);
  // GEN gives MGEN, GEN2 has no list, LAY gives MLAY and MLAY2, and T comes last with MT and MLAY.
  // The second MLAY stays, so a caller that wants each mask once has to remove duplicates itself.
  EXPECT_EQ(Lines(plain), (QStringList{"MGEN", "MLAY", "MLAY2", "MT", "MLAY"}));

  TStringList list;
  Defs->CollectObjectTypeMasks(QStringLiteral("T"), list, R.get(), destination.get());
  EXPECT_EQ(MaskList(destination.get(), QStringLiteral("GEN")), QStringList{"MGEN"});
  EXPECT_EQ(MaskList(destination.get(), QStringLiteral("LAY")), (QStringList{"mlay", "KEEP", "MLAY2"}))
      << "a mask the list holds in another letter case is not added again";
  // Duplicates are judged within one key: MLAY is already in the LAY list of the destination and
  // is still added under T.
  EXPECT_EQ(MaskList(destination.get(), QStringLiteral("T")), (QStringList{"MT", "MLAY"}));
  EXPECT_EQ(MaskList(destination.get(), QStringLiteral("GEN2")), QStringList{"<none>"}) << "no list in the source";
  EXPECT_EQ(MaskList(destination.get(), QStringLiteral("OTHER")), QStringList{"<none>"});

  TStringList none;
  Defs->CollectObjectTypeMasks(QStringLiteral("FOREIGN"), none, R.get(), destination.get());
  EXPECT_EQ(none.Count(), 0);
  // The three lists are GEN, LAY and T. Neither the table without masks nor the unknown object
  // type leaves an empty list behind.
  EXPECT_EQ(destination->MaskLists()->Count(), 3);
}

// Adds real source and target folders and a destination registration. QTemporaryDir deletes the
// folders when the fixture object goes away.
class ObjectTypeMaskCopy : public ObjectTypeMasks {
 protected:
  void SetUp() override {
    // gtest calls the most derived SetUp alone, so without this call Defs and R would not be
    // created.
    ObjectTypeMasks::SetUp();
    ASSERT_TRUE(Dir.isValid());
    // The trailing slash is needed because MaskFile and Read join folder and file name directly.
    // Without it MGEN would be written as "sourceMGEN.QBM" beside the folder.
    Source = Dir.path() + QStringLiteral("/source/");
    Target = Dir.path() + QStringLiteral("/target/");
    ASSERT_TRUE(QDir().mkpath(Source) && QDir().mkpath(Target));
    Destination = TGClass_InputMaskRegistration::CreateRoot();
  }
  // The QFile destructor flushes and closes the file on return, so the content is on disk before a
  // test changes the file's date or starts the copy.
  void MaskFile(const QString& folder, const QString& desc, const QByteArray& content) {
    QFile f(folder + desc + QStringLiteral(".QBM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  // A file that cannot be opened reads as "<missing>", so it is not mistaken for an empty one.
  static QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir Dir;
  QString Source, Target;
  TQuarloPtr<TGClass_InputMaskRegistration> Destination;
};

// MBOTH is reachable three ways, under GEN, under LAY and as "mboth" under T. It must still be
// copied, counted and shown once, so the duplicates have to be removed without regard to case.
TEST_F(ObjectTypeMaskCopy, EachMaskOnceWithItsRegistration) {
  List(R.get(), QStringLiteral("GEN"), {"MGEN", "MBOTH"});
  List(R.get(), QStringLiteral("LAY"), {"MLAY", "MBOTH"});
  List(R.get(), QStringLiteral("T"), {"MT", "mboth"});
  List(R.get(), QStringLiteral("OTHER"), {"MOTHER"});
  // MOTHER gets a file and a registration item like the rest. Its absence from the target is then
  // due to the selection, not to a missing source.
  for (const char* m : {"MGEN", "MBOTH", "MLAY", "MT", "MOTHER"}) {
    MaskFile(Source, QLatin1String(m), QByteArray("mask ") + m);
    R->AddRegistrationItem(QLatin1String(m), QStringLiteral("Name ") + QLatin1String(m), qmaskt_LayerData);
  }
  // The name and the type both differ from those in the source, so taking over the source's values
  // is visible in each.
  Destination->AddRegistrationItem(QStringLiteral("MLAY"), QStringLiteral("Old name"), qmaskt_GeneralData);

  // The double must exist before the call, since it records the caption, the texts and the start
  // and stop calls while the copy runs.
  TProgressDouble progress;
  Defs->CopyObjectTypeMasks(QStringLiteral("T"), R.get(), Destination.get(), Source, Target);

  EXPECT_EQ(progress.CaptionID, 1977);
  EXPECT_EQ(progress.MaxValue, 5) << "four masks and one step";
  EXPECT_EQ(progress.Texts, (QStringList{"MBOTH", "MGEN", "MLAY", "MT"})) << "sorted, each mask once";
  EXPECT_EQ(progress.Starts, 1);
  EXPECT_EQ(progress.Stops, 1);

  QStringList files = QDir(Target).entryList(QDir::Files, QDir::Name);
  // Besides the four masks the copy writes the registration file MSKREG.SYS; MOTHER.QBM is absent.
  EXPECT_EQ(files, (QStringList{"MBOTH.QBM", "MGEN.QBM", "MLAY.QBM", "MSKREG.SYS", "MT.QBM"}));
  EXPECT_EQ(Read(Target + QStringLiteral("MBOTH.QBM")), QByteArray("mask MBOTH"));

  // One item existed before. MBOTH, MGEN and MT are added and MLAY is updated in place, which
  // makes 1 + 3 = 4.
  ASSERT_EQ(Destination->RegistrationItems()->Count(), 4);
  const TGClass_InputMaskRegistrationItem* lay = Destination->GetRegistrationItemByDescriptor(QStringLiteral("MLAY"));
  EXPECT_EQ(lay->DisplayName(), QStringLiteral("Name MLAY")) << "the existing item takes the source's";
  EXPECT_EQ(lay->MaskType(), qmaskt_LayerData);
  EXPECT_EQ(Destination->GetRegistrationItemByDescriptor(QStringLiteral("MOTHER")), nullptr);
  // The lists keep the source's spelling and order. The removal of duplicates affects the files
  // copied, not the entry "mboth" in this list.
  EXPECT_EQ(MaskList(Destination.get(), QStringLiteral("T")), (QStringList{"MT", "mboth"}));

  // The written registration is the destination's.
  auto stored = TGClass_InputMaskRegistration::CreateRoot();
  // Reading into a fresh root shows what was really written to the file, independent of the state
  // of Destination in memory.
  stored->LoadQuarloClassFromFile(Target + QStringLiteral("MSKREG.SYS"), true);
  EXPECT_EQ(stored->RegistrationItems()->Count(), 4);
  EXPECT_EQ(MaskList(stored.get(), QStringLiteral("LAY")), (QStringList{"MLAY", "MBOTH"}));
}

TEST_F(ObjectTypeMaskCopy, ANewerTargetAndAMissingSourceAreLeftAlone) {
  // MGONE is listed but has no file in the source folder, while MNEW has one in both folders.
  List(R.get(), QStringLiteral("T"), {"MNEW", "MGONE"});
  MaskFile(Source, QStringLiteral("MNEW"), "source");
  MaskFile(Target, QStringLiteral("MNEW"), "newer target");
  // The two files were written moments apart, so their times hardly differ. Moving the source's
  // time back by 1.0 makes the target clearly the newer one.
  SetFileDateTime(Source + QStringLiteral("MNEW.QBM"), GetFileDateTime(Target + QStringLiteral("MNEW.QBM")) - 1.0);
  Defs->CopyObjectTypeMasks(QStringLiteral("T"), R.get(), Destination.get(), Source, Target);
  EXPECT_EQ(Read(Target + QStringLiteral("MNEW.QBM")), QByteArray("newer target"));
  // A listed mask without a source file is passed over without an error, and the registration is
  // written all the same.
  EXPECT_FALSE(QFileInfo::exists(Target + QStringLiteral("MGONE.QBM")));
  EXPECT_TRUE(QFileInfo::exists(Target + QStringLiteral("MSKREG.SYS")));
}

// The source has a mask list and a mask file for FOREIGN, so the missing object type is the one
// thing that stops the copy.
TEST_F(ObjectTypeMaskCopy, AnUnknownObjectTypeCopiesNothing) {
  List(R.get(), QStringLiteral("FOREIGN"), {"MF"});
  MaskFile(Source, QStringLiteral("MF"), "f");
  TProgressDouble progress;
  Defs->CopyObjectTypeMasks(QStringLiteral("FOREIGN"), R.get(), Destination.get(), Source, Target);
  EXPECT_EQ(progress.Starts, 0);
  // The folder stays completely empty: not even MSKREG.SYS is written, unlike a copy for a known
  // object type.
  EXPECT_TRUE(QDir(Target).isEmpty());
  EXPECT_EQ(Destination->MaskLists()->Count(), 0);
}

TEST_F(ObjectTypeMaskCopy, AMaskDescriptorMustStayInsideTheFolders) {
  MaskFile(Source, QStringLiteral("GOOD"), "good");
  // A descriptor becomes part of a file name. These four contain a path separator, a step to the
  // parent folder or a drive prefix, and each has to be refused with the same error.
  for (const char* bad : {"../escape", "sub/mask", "..", "C:mask"}) {
    SCOPED_TRACE(bad);
    auto source = TGClass_InputMaskRegistration::CreateRoot();
    // GOOD is valid, has a file and comes first. A copy that checked each name just before its own
    // file would already have written GOOD.QBM when it met the bad one.
    List(source.get(), QStringLiteral("T"), {"GOOD", QLatin1String(bad)});
    TProgressDouble progress;
    EXPECT_EQ(ErrorOf([&] {
                Defs->CopyObjectTypeMasks(QStringLiteral("T"), source.get(), Destination.get(), Source, Target);
              }),
              30021);
    EXPECT_TRUE(QDir(Target).isEmpty()) << "nothing is copied before the names are checked";
    // The counts are compared with each other, not with a number: the copy may fail before or
    // after starting the progress, but a started progress has to be stopped even when an error
    // leaves the call.
    EXPECT_EQ(progress.Starts, progress.Stops);
  }
}

// Builds masks in memory and reads back which field definition each input field was bound to.
class ObjectTypeMaskBinding : public ObjectTypeMasks {
 protected:
  // A mask of two pages whose input fields name the fields given, with a label between.
  TQuarloPtr<TGClass_Mask> Mask(const QString& desc, const QStringList& page1, const QStringList& page2) {
    auto m = TGClass_Mask::CreateRoot();
    m->SetDescriptor(desc);
    for (const QStringList* fields : {&page1, &page2}) {
      TGClass_MaskPage* page = m->GetMaskPages()->AddPage();
      // The label comes first on each page, so the binding has to pass over an item that is no
      // input field before it reaches the first one.
      AddItemOf<TGClass_MaskItem_Label>(page->GetMaskItems());
      // Just the field name is set here. EditFieldDef is what the tests expect
      // PrepareMaskEditFieldDefInfo to fill in.
      for (const QString& f : *fields) AddItemOf<TGClass_MaskItem_Edit>(page->GetMaskItems())->SetFieldName(f);
    }
    return m;
  }
  // Returns the definitions' own field object, so the tests can compare pointers and tell GEN's
  // NAME from GEN2's. The table must be one that the fixture created.
  TGClass_FieldDef* Field(const char* table, const char* field) const {
    return Defs->FindDefinitionsCoreStructure(QLatin1String(table))->FieldDefs()->FindFieldDef(QLatin1String(field));
  }
  // A null result can mean an item without a binding or no item at all. Where the difference
  // matters, the test first asserts that the item exists.
  static const TGClass_FieldDef* Bound(const TGClass_Mask* m, const char* field) {
    const TGClass_MaskItem_Edit* e = m->FindItem_Edit(QLatin1String(field));
    return e ? e->EditFieldDef : nullptr;
  }
};

TEST_F(ObjectTypeMaskBinding, ALayerMaskBindsToTheLayerTable) {
  R->AddRegistrationItem(QStringLiteral("MLAY"), QStringLiteral("Layers"), qmaskt_LayerData);
  // NAME exists in GEN and GEN2 but not in LAY. That it stays unbound shows that the search does
  // not spread to the other tables of the object type.
  auto m = Mask(QStringLiteral("MLAY"), {"TOP", "bottom"}, {"SOIL", "NAME"});
  Defs->PrepareMaskEditFieldDefInfo(QStringLiteral("LAY"), m.get(), R.get());
  const struct {
    const char* field;
    TGClass_FieldDef* expected;
  } cases[] = {
      {"TOP", Field("LAY", "TOP")},
      {"bottom", Field("LAY", "BOTTOM")},  // without regard to case
      {"SOIL", Field("LAY", "SOIL")},      // on the second page
      {"NAME", nullptr},                   // not a field of the layer table
  };
  for (const auto& c : cases) {
    ASSERT_NE(m->FindItem_Edit(QLatin1String(c.field)), nullptr) << c.field;
    EXPECT_EQ(Bound(m.get(), c.field), c.expected) << c.field;
  }
}

TEST_F(ObjectTypeMaskBinding, AGeneralDataMaskBindsToTheGeneralDataTablesOfTheObjectType) {
  R->AddRegistrationItem(QStringLiteral("MGEN"), QStringLiteral("General"), qmaskt_GeneralData);
  auto m = Mask(QStringLiteral("MGEN"), {"NAME", "DEPTH"}, {"OWNER", "TOP"});
  // For a general-data mask the key is the object type, not a table as for a layer mask. The
  // fields are then searched through the type's general-data tables, GEN before GEN2.
  Defs->PrepareMaskEditFieldDefInfo(QStringLiteral("T"), m.get(), R.get());
  EXPECT_EQ(Bound(m.get(), "NAME"), Field("GEN", "NAME")) << "the first table's field of that name";
  EXPECT_EQ(Bound(m.get(), "DEPTH"), Field("GEN", "DEPTH"));
  EXPECT_EQ(Bound(m.get(), "OWNER"), Field("GEN2", "OWNER"));
  EXPECT_EQ(Bound(m.get(), "TOP"), nullptr) << "a layer field is no general-data field";
}

TEST_F(ObjectTypeMaskBinding, AnUnregisteredMaskOrAnUnknownFieldKeepsWhatItHad) {
  auto m = Mask(QStringLiteral("MLAY"), {"TOP"}, {"NAME"});
  // X of OTHER serves as a marker. No lookup in LAY can yield it, so finding it afterwards proves
  // that the binding was left as it was.
  TGClass_FieldDef* before = Field("OTHER", "X");
  m->FindItem_Edit(QStringLiteral("TOP"))->EditFieldDef = before;
  m->FindItem_Edit(QStringLiteral("NAME"))->EditFieldDef = before;
  // R has no item for MLAY yet, so the registered mask type is not available, and even TOP, which
  // LAY does have, is not bound.
  Defs->PrepareMaskEditFieldDefInfo(QStringLiteral("LAY"), m.get(), R.get());
  EXPECT_EQ(Bound(m.get(), "TOP"), before) << "not registered: nothing happens";
  R->AddRegistrationItem(QStringLiteral("MLAY"), QStringLiteral("Layers"), qmaskt_LayerData);
  Defs->PrepareMaskEditFieldDefInfo(QStringLiteral("LAY"), m.get(), R.get());
  EXPECT_EQ(Bound(m.get(), "TOP"), Field("LAY", "TOP"));
  EXPECT_EQ(Bound(m.get(), "NAME"), before) << "a field the table lacks keeps what it had";
  // An unknown table key does not clear earlier bindings: TOP keeps the field from the previous
  // call.
  Defs->PrepareMaskEditFieldDefInfo(QStringLiteral("NOTABLE"), m.get(), R.get());
  EXPECT_EQ(Bound(m.get(), "TOP"), Field("LAY", "TOP"));
}

}  // namespace
