// The measurement description and its file "INVDEF.SYS": the header, the built-in
// grain-size data type, parameter identifiers, the structure check, languages,
// investigation types, look-up, master-detail selection and joins, the data type
// collection, the editor's investigation types, parameter trees and data type lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "base/EXT_INIT.h"
#include "base/StringList.h"
#include "measurements/MeasurementClasses.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "measurements/TG_MeasurementDescriptionParser.h"
#include "tables/TG_TableStructure.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "measurements/TG_MeasurementDescriptionFolder.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeDefinitionsHolder.h"
#include "platform/Registry.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"
#include "tables/TG_CompList.h"
#include "tables/TG_TableDescription.h"

namespace {

// The header every current file begins with: old class identifier 2104, the identifier,
// versions 2 and 3.
QByteArray CurrentHeader() {
  // The layout is 2104 as the little-endian bytes 38 08, then 0F 00, which equals the 15
  // characters of the identifier, then the identifier itself and the two version bytes. That makes
  // 4 + 15 + 2 = 21 bytes. The version literal is given its length, as QByteArray would otherwise
  // stop at a null byte.
  return QByteArray::fromHex("38080F00") + QByteArray("Quarlo20-INVDEF") + QByteArray("\x02\x03", 2);
}
// 19 is 4 leading bytes plus the 15 characters of the identifier. The high version byte sits at
// this offset and the low one directly after it, so a change to the identifier's length must be
// followed here.
constexpr int kVersionOffset = 19;  // the two version bytes after the identifier

// Shared ground for the tests: a folder of its own, a description D that starts without data
// types, and helpers that fill D or look into it. GoogleTest builds a new fixture object for each
// test, so nothing put into these members carries over.
class MeasurementDescription : public ::testing::Test {
 public:
  // The classes and texts are set up before D is created. English is fixed because tests compare
  // display texts, and the registry is replaced by one in memory, so stored choices come from the
  // test itself and not from the user's settings.
  void SetUp() override {
    RegisterMeasurementClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    ASSERT_TRUE(Dir.isValid());
    // The closing slash is needed, because the helpers and tests append file names directly to
    // this text.
    Folder = Dir.path() + QLatin1Char('/');
    D = TGClass_MeasurementDescription::CreateRoot();
  }

  // Fills in what a test leaves out. For "HYD" with parameters and no name, the data type is named
  // "Type HYD" and its parameters go into the group "PHYD". Several tests expect exactly these
  // derived texts. Without parameters no group is created.
  TGClass_MeasurementDataType* AddType(TGClass_MeasurementDataTypes* AList, const QString& ADesc,
                                       const QStringList& AParams = {}, const QString& AName = QString()) {
    TGClass_MeasurementDataType* d = AList->AddDataType(ADesc);
    d->SetDataTypeName(AName.isEmpty() ? QStringLiteral("Type ") + ADesc : AName);
    if (!AParams.isEmpty()) AddParams(d, QStringLiteral("P") + ADesc, AParams);
    return d;
  }
  // Uses the group if it is already there, so a second call with the same name extends it. Each
  // field also stores the descriptor of its group; tests that need a mismatch overwrite that value
  // afterwards.
  static void AddParams(TGClass_MeasurementDataType* ADataType, const QString& AGroup, const QStringList& ANames) {
    TGClass_MeasurementParameterGroup* g = ADataType->MeasurementParameterGroups()->GROUPS_FindGroup(AGroup);
    if (!g) g = ADataType->MeasurementParameterGroups()->AddGroup(AGroup);
    for (const QString& n : ANames) g->ParamDefs()->AddField(n, QStringLiteral("N"), 20, 4)->SetField_Grp(AGroup);
  }
  TGClass_MeasurementDataType* AddRoot(const QString& ADesc, const QStringList& AParams = {},
                                       const QString& AName = QString()) {
    return AddType(D->DataTypes(), ADesc, AParams, AName);
  }
  // Puts all sub data types of one parent into its first group and creates "Subs" only when there
  // is none. Since the new data type is returned, calls can be nested to reach deeper levels.
  TGClass_MeasurementDataType* AddSub(TGClass_MeasurementDataType* AParent, const QString& ADesc,
                                      const QStringList& AParams = {}) {
    TGClass_MeasurementDataTypeGroups* groups = AParent->MeasurementDataTypeGroups();
    TGClass_MeasurementDataTypeGroup* g = groups->Count() ? groups->Group(0) : groups->AddGroup(QStringLiteral("Subs"));
    return AType(g->MeasurementDataTypes(), ADesc, AParams);
  }
  TGClass_MeasurementDataType* AType(TGClass_MeasurementDataTypes* AList, const QString& ADesc,
                                     const QStringList& AParams) {
    return AddType(AList, ADesc, AParams);
  }
  // The data type descriptors are entered as given, without a check that they exist. Tests rely on
  // this to build lists with unknown entries such as "GONE". The display name is derived: "PRB"
  // becomes "Point PRB".
  TGClass_MeasurementInvType* AddInvType(const QString& ADesc, TMesPointRegType AKind, const QStringList& ADataTypes) {
    TGClass_MeasurementInvType* t = D->InvTypes()->AddInvType(ADesc, AKind);
    t->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Point ") + ADesc);
    for (const QString& d : ADataTypes) t->AddDataType(d);
    return t;
  }
  // A file that cannot be opened gives an empty array, the same as an empty file. Where that
  // matters, a test first checks the content, for example by its header.
  QByteArray FileBytes(const QString& AName = QStringLiteral("INVDEF.SYS")) const {
    QFile f(Folder + AName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Opening for writing only truncates an existing file, so repeated calls with one name replace
  // the content. The file is closed when f goes out of scope, which puts the bytes on disk before
  // the test loads them. The ASSERT needs a void function and leaves only this helper.
  void PutFile(const QString& AName, const QByteArray& ABytes) const {
    QFile f(Folder + AName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  }
  // Lists the top level only, in the order of the collection, so that one comparison checks both
  // the members and their order.
  static QStringList RootDescriptors(TGClass_MeasurementDescription& ADescription) {
    QStringList list;
    ADescription.DataTypes()->ROOT_GetDataTypeNames(list);
    return list;
  }
  // Collects the identifiers in description order: each root, then its sub data types, and within
  // a data type group by group and field by field. The order matters, because the renumbering test
  // compares the whole list.
  static QList<qint32> ParamIDs(TGClass_MeasurementDescription& ADescription) {
    QList<qint32> ids;
    for (TGClass_MeasurementDataType* root : ItemsOf<TGClass_MeasurementDataType>(ADescription.DataTypes())) {
      QList<TGClass_MeasurementDataType*> list;
      root->COMPLEX_GetPointer(list);
      for (TGClass_MeasurementDataType* d : list)
        for (TGClass_MeasurementParameterGroup* g :
             ItemsOf<TGClass_MeasurementParameterGroup>(d->MeasurementParameterGroups()))
          for (int i = 0; i < g->ParamCount(); ++i) ids << g->Param(i)->Param_ID();
    }
    return ids;
  }
  // Every node's text, depth first.
  static QStringList NodeTexts(const TGClass_QuarloTree& ATree) {
    QStringList texts;
    for (TGClass_QuarloTreeNode* n = ATree.Items()->GetFirstNode(); n; n = n->GetNext()) texts << n->Text();
    return texts;
  }

  // The directory is removed together with the fixture, files included.
  QTemporaryDir Dir;
  QString Folder;
  // Tests that need several independent descriptions assign a new root here; the helpers above
  // then work on that one.
  TQuarloPtr<TGClass_MeasurementDescription> D;
};

// --- the file ----------------------------------------------------------------------------

TEST_F(MeasurementDescription, TheFileCarriesItsIdentificationAndOtherHeadersAreRefused) {
  // D holds no data type at this point, yet the description loaded from its file has "G78":
  // loading adds the built-in type.
  D->DESCRIPTION_SaveToFolder(Folder);
  const QByteArray bytes = FileBytes();
  ASSERT_TRUE(bytes.startsWith(CurrentHeader())) << bytes.left(24).toHex().toStdString();

  auto loaded = TGClass_MeasurementDescription::CreateRoot();
  EXPECT_NO_THROW(loaded->DESCRIPTION_LoadFromFolder(Folder));
  EXPECT_EQ(RootDescriptors(*loaded), QStringList{QStringLiteral("G78")});

  // Error 0 stands for a version that must load.
  struct Case {
    quint8 Hi, Lo;
    quint16 Error;
  };
  // The file is written as 2.3. A higher low byte (2.4) or a higher high byte (3.0) is refused
  // with 1627, while the older 2.2 and 2.0 load. Only the two version bytes are changed, so the
  // rest of the file stays readable.
  for (const Case& c : {Case{2, 4, 1627}, Case{3, 0, 1627}, Case{2, 2, 0}, Case{2, 0, 0}}) {
    QByteArray changed = bytes;
    changed[kVersionOffset] = char(c.Hi);
    changed[kVersionOffset + 1] = char(c.Lo);
    PutFile(QStringLiteral("V.SYS"), changed);
    auto other = TGClass_MeasurementDescription::CreateRoot();
    try {
      other->DESCRIPTION_LoadFromFolder(Folder, QStringLiteral("V.SYS"));
      // Reached only when nothing was raised. A version that should have been refused fails here,
      // since 1627 is not 0.
      EXPECT_EQ(c.Error, 0) << int(c.Hi) << "." << int(c.Lo);
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Error) << int(c.Hi) << "." << int(c.Lo);
      EXPECT_TRUE(e.Message().contains(QStringLiteral("2.3"))) << e.Message().toStdString();
    }
  }
  QByteArray foreign = bytes;
  // Both identifiers have 15 characters, so the length before them and the position of the version
  // bytes stay right. The refusal can then only come from the identifier, which has its own error,
  // 1633, apart from the version's 1627.
  foreign.replace(QByteArray("Quarlo20-INVDEF"), QByteArray("Quarlo20-LTPDEF"));
  PutFile(QStringLiteral("F.SYS"), foreign);
  EXPECT_EQ(ErrorOf([&] { loaded->DESCRIPTION_LoadFromFolder(Folder, QStringLiteral("F.SYS")); }), 1633);
}

// Two different causes lead to the same error number: a folder that does not exist, and an
// existing folder given without its closing slash. The second shows that the loader does not add
// the delimiter itself.
TEST_F(MeasurementDescription, AMissingFileOrAFolderWithoutItsDelimiterGives3692WithTheOpenDetail) {
  for (const QString& folder : {Folder + QStringLiteral("none/"), Folder.chopped(1)}) {
    // The file is saved with the correct folder first, so that in the second round the missing
    // slash is the only possible cause.
    if (folder == Folder.chopped(1)) D->DESCRIPTION_SaveToFolder(Folder);  // the file is there
    try {
      D->DESCRIPTION_LoadFromFolder(folder);
      ADD_FAILURE() << "no error for " << folder.toStdString();
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), 3692) << folder.toStdString();
      // The number 3692 alone does not tell why the load failed. The reason is a further line of
      // the error, so all lines are collected and searched.
      QStringList lines;
      ErrorLinesToStrings(e, lines);
      // The resource text contains a placeholder, so only the part before its first percent sign
      // can be compared; the rest depends on the file.
      EXPECT_TRUE(lines.join(u'\n').contains(ResStr(1686).section(u'%', 0, 0).trimmed())) << lines.join(u'\n').toStdString();
    }
  }
}

// A current file marked as the earlier format holds no legacy object: a clear error.
TEST_F(MeasurementDescription, ADamagedEarlierFormatIsRefusedAndTheTextModeIsCurrentAfterwards) {
  D->DESCRIPTION_SaveToFolder(Folder);
  // A high version byte of 0 or 1 sends the loader down the path for the earlier format, whose
  // content is not there.
  for (quint8 hi : {quint8(0), quint8(1)}) {
    QByteArray legacy = FileBytes();
    legacy[kVersionOffset] = char(hi);
    PutFile(QStringLiteral("L.SYS"), legacy);
    auto other = TGClass_MeasurementDescription::CreateRoot();
    // A marker in the target. It is still there after the failed load only if the loader leaves
    // the existing content alone until reading has succeeded.
    AddType(other->DataTypes(), QStringLiteral("KEP"));
    // The string mode is state shared by all streams, not part of a description. A load that fails
    // halfway must still leave it at 3, or the next reading of a current file would start in the
    // wrong mode.
    SetStreamStringMode(0);  // left over by an earlier reading
    EXPECT_NE(ErrorOf([&] { other->DESCRIPTION_LoadFromFolder(Folder, QStringLiteral("L.SYS")); }), 0) << int(hi);
    EXPECT_EQ(StreamStringMode(), 3);
    EXPECT_NE(other->DATATYPE_ROOT_FindDataType(QStringLiteral("KEP")), nullptr) << "nothing changed";
  }
}

// The file names beside "INVDEF.SYS" matter here: both files hold content that cannot be parsed,
// so a loader that opened either one would not get through without an error.
TEST_F(MeasurementDescription, CompanionFilesBesideACurrentFileAreNotRead) {
  AddRoot(QStringLiteral("ABC"), {QStringLiteral("X")});
  D->DESCRIPTION_SaveToFolder(Folder);
  // Files that would raise if anything read them.
  PutFile(QStringLiteral("DTOPTION.QXO"), QByteArray("not a legacy object file"));
  PutFile(QStringLiteral("COMPLIST.SYS"), QByteArray("not a class stream"));
  auto loaded = TGClass_MeasurementDescription::CreateRoot();
  EXPECT_NO_THROW(loaded->DESCRIPTION_LoadFromFolder(Folder));
  // The stored data type comes first and the built-in one is appended after it. Many of the
  // following tests expect this order.
  EXPECT_EQ(RootDescriptors(*loaded), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
}

// Fills each child collection of a data type with at least one item, so that a part lost or
// reordered in writing or reading changes the bytes of the second file.
TEST_F(MeasurementDescription, AFileWithChildrenOfEveryKindWritesBackByteForByte) {
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("HYD"), {QStringLiteral("PH"), QStringLiteral("LF")});
  r->DisplayName_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Hydrochemie"));
  r->SetOptions(0x15);
  r->MeasurementParameterGroups()->Group(0)->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Werte"));
  // A newly created item with its default values is enough for these four collections, as the test
  // only compares what is written before and after a load.
  r->MesPrograms()->AddClassToCollection(TGClass_MesProgram::StaticClass());
  r->CompareLists()->AddClassToCollection(TGClass_CompListGroup::StaticClass());
  r->CalcFormulas()->AddClassToCollection(TGClass_CalcFormula::StaticClass());
  r->Plausibilities()->AddClassToCollection(TGClass_Plausibility::StaticClass());
  r->ShortCut()->SetLetter(QStringLiteral("H"));
  r->ShortCut()->SetCtrl(true);
  r->CodeScanConfig()->SetNewRecordCodeField(QStringLiteral("PH"));
  // (A data type with only its plain name gets it as its localised name when read.)
  AddSub(r, QStringLiteral("HYS"), {QStringLiteral("ION")})->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Ions"));
  TGClass_MeasurementInvType* t = AddInvType(QStringLiteral("GWM"), mprt_FilReg, {QStringLiteral("HYD"), QStringLiteral("HYS")});
  t->SetInvTypeName(QStringLiteral("Groundwater"));
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("HYD")});
  D->DESCRIPTION_SaveToFolder(Folder);
  const QByteArray first = FileBytes();
  // Looks for "G78" as text with two bytes per character, low byte first. The literal is split
  // because "\0" directly followed by the digit 7 would be read as one octal escape, and the
  // length 6 is given because the text contains null bytes.
  ASSERT_FALSE(first.contains(QByteArray("G\0" "7\0" "8\0", 6))) << "the built-in data type is not written";

  auto loaded = TGClass_MeasurementDescription::CreateRoot();
  loaded->DESCRIPTION_LoadFromFolder(Folder);
  // The second save goes to a folder of its own, which has to exist beforehand, so that the first
  // file stays untouched for the comparison.
  ASSERT_TRUE(QDir(Folder).mkpath(QStringLiteral("again")));
  loaded->DESCRIPTION_SaveToFolder(Folder + QStringLiteral("again/"));
  // Compared as hex text, so that a failure shows readable digits in place of raw bytes.
  EXPECT_EQ(FileBytes(QStringLiteral("again/INVDEF.SYS")).toHex().toStdString(), first.toHex().toStdString());
}

// --- the built-in data type --------------------------------------------------------------

TEST_F(MeasurementDescription, ADescriptionWithoutDataTypesLoadsWithTheGrainSizeTypeInItsExactForm) {
  // Two types of the sample registry and one of the location registry, all with empty lists. After
  // loading, only the first two may carry "G78".
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {});
  AddInvType(QStringLiteral("PR2"), mprt_PrbReg, {});
  AddInvType(QStringLiteral("BHL"), mprt_LocReg, {});
  D->DESCRIPTION_SaveToFolder(Folder);
  auto loaded = TGClass_MeasurementDescription::CreateRoot();
  loaded->DESCRIPTION_LoadFromFolder(Folder);
  ASSERT_EQ(loaded->DataTypes()->Count(), 1);
  TGClass_MeasurementDataType* g = loaded->DataTypes()->DataType(0);
  EXPECT_EQ(g->Descriptor(), QStringLiteral("G78"));
  // The options must be exactly these four bits, 0x3060 together; one further bit set makes the
  // comparison fail.
  EXPECT_EQ(g->Options(), (1u << 5) | (1u << 6) | (1u << 12) | (1u << 13));
  EXPECT_EQ(g->DisplayName_LocalizeStrings()->GetString(gstr_english), ResStrLang(5434, gstr_english));
  EXPECT_EQ(g->DisplayName_LocalizeStrings()->GetString(gstr_german), ResStrLang(5434, gstr_german));
  ASSERT_EQ(g->MeasurementParameterGroups()->Count(), 1);
  TGClass_MeasurementParameterGroup* group = g->MeasurementParameterGroups()->Group(0);
  EXPECT_EQ(group->Descriptor(), QStringLiteral("G"));
  EXPECT_EQ(group->MeasurementGroupOptions(), 3u);
  ASSERT_EQ(group->ParamCount(), 2);
  struct Param {
    const char *Name, *Type;
    int Len, Cnt;
  };
  // Order, types, lengths and counts are all fixed. The loop also expects the long name to equal
  // the field name, and the same option value 768 and group "G" for both fields.
  const Param expected[] = {{"GRZRESULT", "M", 0, 1}, {"GRZSOIL", "C", 60, 2}};
  for (int i = 0; i < 2; ++i) {
    const TGClass_FieldDef* f = group->Param(i);
    EXPECT_EQ(f->Field_Name(), QLatin1String(expected[i].Name));
    EXPECT_EQ(f->Field_Long(), QLatin1String(expected[i].Name));
    EXPECT_EQ(f->Field_Type(), QLatin1String(expected[i].Type));
    EXPECT_EQ(f->Field_Len(), expected[i].Len);
    EXPECT_EQ(f->Field_Cnt(), expected[i].Cnt);
    EXPECT_EQ(f->Field_Opt(), 768u);
    EXPECT_EQ(f->Field_Grp(), QStringLiteral("G"));
  }
  // The lists were written empty, so the descriptor was entered by the load and not read from the
  // file.
  EXPECT_EQ(loaded->InvTypes()->InvType(0)->DataTypeList(), QStringList{QStringLiteral("G78")});
  EXPECT_EQ(loaded->InvTypes()->InvType(1)->DataTypeList(), QStringList{QStringLiteral("G78")});
  EXPECT_EQ(loaded->InvTypes()->InvType(2)->DataTypeList(), QStringList());
}

// The built-in type exists only in memory. Each save has to leave it out of the file and each load
// has to supply it once, in the collection as well as in the list of the sample registry type.
TEST_F(MeasurementDescription, SavingWritesNoGrainSizeTypeAndNeverLeavesASecondOne) {
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("ABC")});
  AddRoot(QStringLiteral("ABC"));
  D->DESCRIPTION_AddSystemDataTypes();
  // The second call must find the type already there and add neither another data type nor a
  // second list entry.
  D->DESCRIPTION_AddSystemDataTypes();
  EXPECT_EQ(RootDescriptors(*D), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
  // Several rounds are run on the same description, because a type that one save or load leaves
  // behind would only show up as a duplicate afterwards.
  for (int round = 0; round < 3; ++round) {
    D->DESCRIPTION_SaveToFolder(Folder);
    EXPECT_EQ(RootDescriptors(*D), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")})) << round;
    EXPECT_EQ(D->InvTypes()->InvType(0)->DataTypeList(), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
    D->DESCRIPTION_LoadFromFolder(Folder);
    EXPECT_EQ(RootDescriptors(*D), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")})) << round;
    EXPECT_EQ(D->InvTypes()->InvType(0)->DataTypeList(), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
  }
  // The bytes built in memory must equal the file on disk, and asking for them must not change the
  // data types held, which the next line checks.
  EXPECT_EQ(D->DESCRIPTION_FileBytes(), FileBytes());
  EXPECT_EQ(RootDescriptors(*D), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
  auto written = TGClass_MeasurementDescription::CreateRoot();
  written->LoadQuarloClassFromBytes(FileBytes());  // read whole, then the built-in type added
  // The built-in type is removed from both sides, so that the two streams compare only what came
  // from the file on one side and what stayed in memory on the other.
  D->DESCRIPTION_DeleteSystemDataTypes();
  written->DESCRIPTION_DeleteSystemDataTypes();
  EXPECT_EQ(written->SaveQuarloClassToBytes().toHex(), D->SaveQuarloClassToBytes().toHex());
}

TEST_F(MeasurementDescription, AGrainSizeTypeStoredInAFileGivesWayToTheBuiltInOne) {
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("G78")});
  // The options 0 and the parameter "OWN" set this type apart from the built-in one of the same
  // descriptor. After the load the four option bits must be there, which shows which of the two
  // was kept.
  AddRoot(QStringLiteral("G78"), {QStringLiteral("OWN")})->SetOptions(0);
  auto loaded = TGClass_MeasurementDescription::CreateRoot();
  loaded->LoadQuarloClassFromBytes(D->SaveQuarloClassToBytes());  // written by another writer
  EXPECT_EQ(RootDescriptors(*loaded), QStringList{QStringLiteral("G78")});
  EXPECT_EQ(loaded->DataTypes()->DataType(0)->Options(), (1u << 5) | (1u << 6) | (1u << 12) | (1u << 13));
  // The descriptor was already in the list, so it must not be entered a second time.
  EXPECT_EQ(loaded->InvTypes()->InvType(0)->DataTypeList(), QStringList{QStringLiteral("G78")});
}

// Stored bytes load and write back the same: the built-in data type a load adds (and its
// descriptor in the sample registry's list) is left out of every written stream, and the one
// held keeps its identity through any number of saves.
TEST_F(MeasurementDescription, StoredBytesWriteBackTheSameAndTheBuiltInTypeKeepsItsIdentity) {
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("ABC")});
  AddInvType(QStringLiteral("BHL"), mprt_LocReg, {QStringLiteral("ABC")});
  AddRoot(QStringLiteral("ABC"), {QStringLiteral("X")});
  // What a save of a loaded description writes.
  auto first = TGClass_MeasurementDescription::CreateRoot();
  // One load and save first brings the bytes into the form that a loaded description writes.
  // Comparing with the direct output of D could differ in things that loading completes, such as
  // localised names.
  first->LoadQuarloClassFromBytes(D->SaveQuarloClassToBytes());
  const QByteArray stored = first->SaveQuarloClassToBytes();
  ASSERT_FALSE(stored.contains(QByteArray("G\0" "7\0" "8\0", 6)));
  auto loaded = TGClass_MeasurementDescription::CreateRoot();
  loaded->LoadQuarloClassFromBytes(stored);
  TGClass_MeasurementDataType* g78 = loaded->DATATYPE_ROOT_FindDataType(QStringLiteral("G78"));
  ASSERT_NE(g78, nullptr);
  // Two marks of identity are kept: the address of the object and its GUID. A save that removed
  // the type and created it anew would change at least one of them, even if the descriptor lists
  // looked the same.
  const QString guid = g78->GUID();
  EXPECT_EQ(loaded->InvTypes()->InvType(0)->DataTypeList(), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(loaded->SaveQuarloClassToBytes().toHex().toStdString(), stored.toHex().toStdString()) << round;
    loaded->DESCRIPTION_SaveToFolder(Folder);
    EXPECT_EQ(FileBytes(), loaded->DESCRIPTION_FileBytes()) << round;
    // Code that holds a pointer to the built-in type across a save depends on this: the same
    // object must still be in the collection.
    EXPECT_EQ(loaded->DATATYPE_ROOT_FindDataType(QStringLiteral("G78")), g78) << round;
    EXPECT_EQ(g78->GUID(), guid) << round;
    EXPECT_EQ(RootDescriptors(*loaded), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")})) << round;
    EXPECT_EQ(loaded->InvTypes()->InvType(0)->DataTypeList(), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
  }
  // A second load writes the same again, and a copy carries the built-in type along.
  auto again = TGClass_MeasurementDescription::CreateRoot();
  again->LoadQuarloClassFromBytes(loaded->SaveQuarloClassToBytes());
  EXPECT_EQ(again->SaveQuarloClassToBytes(), stored);
  auto copy = TGClass_MeasurementDescription::CreateRoot();
  copy->AssignClass(loaded.get());
  EXPECT_EQ(RootDescriptors(*copy), (QStringList{QStringLiteral("ABC"), QStringLiteral("G78")}));
  // The copy has the built-in type in memory, as the line before shows, and still writes a stream
  // without it.
  EXPECT_EQ(copy->SaveQuarloClassToBytes(), stored);
}

// A save that fails must change neither side: the file on disk stays the earlier complete one, and
// the description in memory keeps all its data types, including the one left out during writing.
TEST_F(MeasurementDescription, AFailedWriteKeepsTheOldFileAndTheGrainSizeType) {
  AddRoot(QStringLiteral("OLD"));
  D->DESCRIPTION_SaveToFolder(Folder);
  const QByteArray old = FileBytes();
  // Forty data types, "N00" to "N39", each with a parameter, make the new file much larger than
  // the old one plus the 64 spare bytes allowed below. Writing therefore fails partway and not at
  // the start.
  for (int i = 0; i < 40; ++i) AddRoot(QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0')), {QStringLiteral("P")});
  {
    // A disk with too little room for the new description.
    TFileSizeLimit full(old.size() + 64);
    // If the limit were not in force, the save would succeed and the test would say nothing about
    // a full disk. The object is confined to this block, apart from the checks that follow.
    ASSERT_TRUE(full.Active());
    EXPECT_NE(ErrorOf([&] { D->DESCRIPTION_SaveToFolder(Folder); }), 0);
  }
  EXPECT_NE(D->DATATYPE_ROOT_FindDataType(QStringLiteral("G78")), nullptr);
  EXPECT_EQ(FileBytes(), old);
  auto next = TGClass_MeasurementDescription::CreateRoot();
  EXPECT_NO_THROW(next->DESCRIPTION_LoadFromFolder(Folder));
  EXPECT_EQ(RootDescriptors(*next), (QStringList{QStringLiteral("OLD"), QStringLiteral("G78")}));
  // A folder that cannot be written at all fails the same way.
  PutFile(QStringLiteral("blocked"), QByteArray("x"));
  // "blocked" is a plain file, so no path below it can be created.
  EXPECT_NE(ErrorOf([&] { D->DESCRIPTION_SaveToFolder(Folder + QStringLiteral("blocked/")); }), 0);
  // 42 is "OLD", the forty new data types and the built-in one. Neither failed save removed or
  // doubled anything.
  EXPECT_EQ(D->DataTypes()->Count(), 42);
}

// Runs the same saving and loading through the holder, which keeps the description behind a more
// general type. The cast to the folder class is therefore checked before the description is used.
TEST_F(MeasurementDescription, ADefinitionsHolderSavesAndLoadsItsOwnDescription) {
  auto holder = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  auto* folder = dynamic_cast<TMeasurementDescriptionFolder*>(holder->GetMeasurementDescription());
  ASSERT_NE(folder, nullptr);
  TGClass_MeasurementDataType* d = AddType(folder->Description().DataTypes(), QStringLiteral("HYD"), {QStringLiteral("PH")});
  // A wrong group name is stored on purpose. After saving through one holder and loading through
  // another, the field must carry "PHYD" again, the name of the group it really belongs to.
  d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->SetField_Grp(QStringLiteral("WRONG"));
  folder->Description().DESCRIPTION_AddSystemDataTypes();
  holder->SaveStructures(Folder);
  ASSERT_FALSE(FileBytes().isEmpty());
  EXPECT_TRUE(FileBytes().startsWith(CurrentHeader()));
  // The order is part of the expectation: the investigation types come before the data types.
  EXPECT_EQ(folder->TreeNodeObjects(),
            (QList<TG_Quarlo*>{folder->Description().InvTypes(), folder->Description().DataTypes()}));

  auto loaded = TGClass_ObjectTypeDefinitionsHolder::CreateRoot();
  loaded->LoadStructures(Folder);
  auto* again = dynamic_cast<TMeasurementDescriptionFolder*>(loaded->GetMeasurementDescription());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(RootDescriptors(again->Description()), (QStringList{QStringLiteral("HYD"), QStringLiteral("G78")}));
  EXPECT_EQ(again->Description().DATATYPE_ROOT_FindDataType(QStringLiteral("HYD"))->MESPARAM_DATTYPE_FindFieldDef(
                QStringLiteral("PH"))->Field_Grp(),
            QStringLiteral("PHYD"));
}

// --- parameter identifiers and the start-up sequence -----------------------------------

TEST_F(MeasurementDescription, RenumberingGivesUniqueIdentifiersFrom50001InDescriptionOrder) {
  // Five parameters over two roots, one sub data type and a second group. The expected order is
  // A1, A2, S1, B1, B2, so the sub data type is numbered before the next root.
  TGClass_MeasurementDataType* a = AddRoot(QStringLiteral("AAA"), {QStringLiteral("A1"), QStringLiteral("A2")});
  AddSub(a, QStringLiteral("AAS"), {QStringLiteral("S1")});
  TGClass_MeasurementDataType* b = AddRoot(QStringLiteral("BBB"), {QStringLiteral("B1")});
  AddParams(b, QStringLiteral("SECOND"), {QStringLiteral("B2")});
  // Stored numbers that would collide or start low.
  for (TGClass_MeasurementDataType* d : {a, b})
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(d->MeasurementParameterGroups()))
      for (int i = 0; i < g->ParamCount(); ++i) g->Param(i)->SetParam_ID(7);
  D->COMPLEX_PARAMID_RepairAll();
  // The equal stored numbers 7 play no part in the result; numbering starts again at 50001 and
  // runs without gaps to 50005.
  EXPECT_EQ(ParamIDs(*D), (QList<qint32>{50001, 50002, 50003, 50004, 50005}));
  EXPECT_EQ(D->COMPLEX_PARAMID_GetLast(), 50005);

  auto empty = TGClass_MeasurementDescription::CreateRoot();
  // A data type without parameters has nothing to number. The repair must then leave the stream
  // unchanged, and the last identifier is reported as 0 and not as a start value.
  AddType(empty->DataTypes(), QStringLiteral("NOP"));
  const QByteArray before = empty->SaveQuarloClassToBytes();
  empty->COMPLEX_PARAMID_RepairAll();
  EXPECT_EQ(empty->SaveQuarloClassToBytes(), before);
  EXPECT_EQ(empty->COMPLEX_PARAMID_GetLast(), 0);
}

// Stores a description with a wrong group name and a unit "m_ft", then runs the start-up and
// checks the system description it leaves behind.
TEST_F(MeasurementDescription, TheSystemStartUpRepairsGroupsNumbersAndUnits) {
  TGClass_MeasurementDataType* a = AddRoot(QStringLiteral("AAA"), {QStringLiteral("A1"), QStringLiteral("A2")});
  a->MeasurementParameterGroups()->Group(0)->Param(1)->SetField_Grp(QStringLiteral("WRONG"));
  a->MeasurementParameterGroups()->Group(0)->Param(0)->SetField_Unit(QStringLiteral("m_ft"));
  AddRoot(QStringLiteral("BBB"), {QStringLiteral("B1")});
  D->DESCRIPTION_SaveToFolder(Folder);
  LoadSystemMeasurementDescription(Folder);
  TGClass_MeasurementDescription* system = SystemMeasurementDescriptionObject();
  ASSERT_NE(system, nullptr);
  // Both accessors must lead to the same object after the start-up, and both must give null after
  // it is freed.
  EXPECT_EQ(SystemMeasurementDescription(), system);
  const QList<qint32> ids = ParamIDs(*system);
  ASSERT_FALSE(ids.isEmpty());
  EXPECT_EQ(ids.first(), 50001);
  // A set drops duplicates, so equal sizes mean that all identifiers differ, those of the built-in
  // data type included.
  EXPECT_EQ(QSet<qint32>(ids.begin(), ids.end()).size(), ids.size());
  for (TGClass_MeasurementDataType* d : ItemsOf<TGClass_MeasurementDataType>(system->DataTypes()))
    for (TGClass_MeasurementParameterGroup* g : ItemsOf<TGClass_MeasurementParameterGroup>(d->MeasurementParameterGroups()))
      for (int i = 0; i < g->ParamCount(); ++i) EXPECT_EQ(g->Param(i)->Field_Grp(), g->Descriptor());
  // The unit stored as "m_ft" has become the plain "m".
  EXPECT_EQ(system->DATATYPE_ROOT_FindDataType(QStringLiteral("AAA"))->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("A1"))->Field_Unit(),
            QStringLiteral("m"));
  FreeSystemMeasurementDescription();
  EXPECT_EQ(SystemMeasurementDescriptionObject(), nullptr);
  EXPECT_EQ(SystemMeasurementDescription(), nullptr);

  // Without the file the start-up raises, the core start's step too.
  EXPECT_EQ(ErrorOf([&] { LoadSystemMeasurementDescription(Folder + QStringLiteral("none/")); }), 3692);
  EXPECT_EQ(ErrorOf([&] { StartSystemMeasurementDescription(Folder + QStringLiteral("none/")); }), 3692);
}

// --- structure check ---------------------------------------------------------------------

TEST_F(MeasurementDescription, TheStructureCheckReportsTheLaterDuplicateWithTheStructureDetail) {
  // Build receives the fixture so that it can use its helpers; Named is the part of the message
  // that tells which descriptor was reported.
  struct Case {
    std::function<void(MeasurementDescription&)> Build;
    quint16 Error;
    const char* Named;
  };
  const Case cases[] = {
      {[](MeasurementDescription& t) {
         // The descriptors of investigation types are compared ignoring case, so "abc" and "ABC"
         // collide with "XYZ" between them. The later one, 'ABC', is reported.
         t.AddInvType(QStringLiteral("abc"), mprt_LocReg, {});
         t.AddInvType(QStringLiteral("XYZ"), mprt_LocReg, {});
         t.AddInvType(QStringLiteral("ABC"), mprt_LocReg, {});
       },
       6835, "'ABC'"},
      {[](MeasurementDescription& t) {
         // Sub data types count too, and case is ignored. The check order is "ROO", its sub "oth",
         // then the root "OTH", so the root is the later one although it was added before the sub.
         TGClass_MeasurementDataType* r = t.AddRoot(QStringLiteral("ROO"));
         t.AddRoot(QStringLiteral("OTH"));
         t.AddSub(r, QStringLiteral("oth"));
       },
       6819, "'OTH"},  // the root's complex list comes first
      {[](MeasurementDescription& t) {
         // Groups are compared within one data type, again ignoring case.
         TGClass_MeasurementDataType* r = t.AddRoot(QStringLiteral("ROO"));
         r->MeasurementParameterGroups()->AddGroup(QStringLiteral("G1"));
         r->MeasurementParameterGroups()->AddGroup(QStringLiteral("g1"));
       },
       6843, ""},
  };
  for (const Case& c : cases) {
    // Each case begins with an empty description, as duplicates of an earlier case would otherwise
    // be reported first.
    D = TGClass_MeasurementDescription::CreateRoot();
    c.Build(*this);
    try {
      D->DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs();
      ADD_FAILURE() << "no error " << c.Error;
    } catch (const EQuarloError& e) {
      EXPECT_EQ(e.QXError(), c.Error);
      EXPECT_EQ(e.ErrorCategorie(), EC_DataStructureError);
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.Named))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(ResStr(6834))) << e.Message().toStdString();
    }
  }
  D = TGClass_MeasurementDescription::CreateRoot();
  AddInvType(QStringLiteral("ABC"), mprt_LocReg, {});
  AddRoot(QStringLiteral("ABC"));
  EXPECT_NO_THROW(D->DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs()) << "the two kinds are checked apart";
}

// --- languages and database copies -------------------------------------------------------

TEST_F(MeasurementDescription, LanguagesComeFromTheObjectTypeOfTheFirstInvestigationType) {
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  TGClass_TableStructure* s = definitions->AddCoreTableStructure(QStringLiteral("SMP"));
  // The language is found through a chain: data type "ABC" is listed by investigation type "PRB",
  // the registry table "SMP" has that investigation type, the object type "BH" owns the table, and
  // the table's language is 4.
  s->Description()->SetTab_Type(9);
  s->Description()->SetTab_InvestigationType(QStringLiteral("PRB"));
  s->Description()->SetTab_Language(4);
  definitions->ObjectTypes()->AddObjectType(QStringLiteral("BH"))->SetCoreTableDescriptors({"SMP"});
  AddRoot(QStringLiteral("ABC"));
  AddRoot(QStringLiteral("UNL"));
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("ABC")});
  EXPECT_EQ(D->DATATYPE_COMPLEX_Language(QStringLiteral("ABC"), definitions.get()), 4);
  // "UNL" is in no investigation type, so the chain has no beginning and the answer is -1.
  EXPECT_EQ(D->DATATYPE_COMPLEX_Language(QStringLiteral("UNL"), definitions.get()), -1);
  EXPECT_EQ(D->DATATYPE_COMPLEX_Language(QStringLiteral("ABC"), nullptr), -1) << "no system definitions";
  // The resource language never passes on the -1: where no language is found, German is used, so
  // the caller can always look up texts.
  EXPECT_EQ(D->DATATYPE_COMPLEX_ResourceLanguage(QStringLiteral("UNL"), definitions.get()), gstr_german);
  EXPECT_EQ(D->DATATYPE_COMPLEX_ResourceLanguage(QStringLiteral("UNL")), 1);
}

TEST_F(MeasurementDescription, ADatabaseCopyTakesTextsOptionsAndViewsOfTheSystemDataType) {
  TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
  TGClass_MeasurementDataType* s = AddType(system->DataTypes(), QStringLiteral("HYD"), {QStringLiteral("PH")});
  s->DisplayName_LocalizeStrings()->SetString(gstr_english, QStringLiteral("Hydrochemistry"));
  // 0x11 sets bits 0 and 4. The database copy below starts with 0x100, bit 8, so the expected
  // 0x111 shows both that the two bits arrive and that the existing one survives.
  s->SetOptions(0x11);
  s->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->SetField_Long(QStringLiteral("pH value"));
  s->CodeScanConfig()->SetNewRecord(true);
  s->CodeScanConfig()->SetNewRecordCodeField(QStringLiteral("PH"));
  TGClass_MeasurementInvType* st = system->InvTypes()->AddInvType(QStringLiteral("GWM"), mprt_FilReg);
  st->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Well filter"));

  TGClass_MeasurementDataType* d = AddRoot(QStringLiteral("HYD"), {QStringLiteral("PH")});
  d->SetOptions(0x100);
  AddInvType(QStringLiteral("GWM"), mprt_FilReg, {QStringLiteral("HYD")});
  // The data type, its field and the investigation type are matched with the system description by
  // descriptor. Texts of the system replace those of the copy, as the names checked below show.
  D->DESCRIPTION_AddSystemDataTypeParameters(nullptr);
  EXPECT_EQ(d->DisplayName_LocalizeStrings()->GetString(gstr_english), QStringLiteral("Hydrochemistry"));
  EXPECT_EQ(d->Options(), 0x111u) << "bits 0 and 4 taken over, the others kept";
  EXPECT_EQ(d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->Field_Long(), QStringLiteral("pH value"));
  EXPECT_TRUE(d->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->EditOnce);
  EXPECT_EQ(D->InvTypes()->InvType(0)->DisplayNameCLDefault(), QStringLiteral("Well filter"));
}

// --- investigation types -----------------------------------------------------------------

TEST_F(MeasurementDescription, InvestigationTypesAreFoundIgnoringCaseAndListTheirDataTypesExactly) {
  AddRoot(QStringLiteral("ABC"));
  TGClass_MeasurementInvType* t = AddInvType(QStringLiteral("Prb"), mprt_PrbReg, {QStringLiteral("ABC")});
  TGClass_MeasurementInvTypes* list = D->InvTypes();
  EXPECT_EQ(list->FindInvType(QStringLiteral("PRB")), t);
  EXPECT_EQ(list->FindInvType(QStringLiteral("PRX")), nullptr);
  // The two questions differ in strictness. A single investigation type compares its entries
  // exactly, so "abc" is not found here, while the description-wide question further below ignores
  // case and finds it.
  EXPECT_TRUE(t->HasDataType(QStringLiteral("ABC")));
  EXPECT_FALSE(t->HasDataType(QStringLiteral("abc")));
  EXPECT_FALSE(t->HasDataType(QString()));
  EXPECT_TRUE(D->INVTYPES_HasDataType(QStringLiteral("abc")));
  EXPECT_FALSE(D->INVTYPES_HasDataType(QStringLiteral("XYZ")));
  EXPECT_EQ(list->GetInvTypeName(QStringLiteral("prb")), QStringLiteral("Point Prb"));

  struct Kind {
    quint32 Options;
    TMesPointRegType Kind;
    qint32 Image, Table, TableOfWellVersion;
  };
  // Options 1, 2 and 3 give the three registry kinds, while 0 and 5 give the unknown kind with
  // image 420 and table type 0. Only the filter registry depends on the flag: 8 without it and 31
  // with it.
  for (const Kind& k : {Kind{1, mprt_LocReg, 97, 1, 1}, Kind{2, mprt_FilReg, 41, 8, 31}, Kind{3, mprt_PrbReg, 77, 9, 9},
                        Kind{5, mprt_Unknown, 420, 0, 0}, Kind{0, mprt_Unknown, 420, 0, 0}}) {
    t->SetOptions(k.Options);
    EXPECT_EQ(t->GetRegTyp(), k.Kind) << k.Options;
    EXPECT_EQ(t->GetImageIndex(), k.Image) << k.Options;
    EXPECT_EQ(list->GetRegTabType(QStringLiteral("PRB"), false), k.Table) << k.Options;
    EXPECT_EQ(list->GetRegTabType(QStringLiteral("PRB"), true), k.TableOfWellVersion) << k.Options;
  }
  // The loop ended with options 0, so the sample registry kind has to be restored before the
  // queries by kind.
  t->SetOptions(3);
  QStringList types{QStringLiteral("stale")};
  // The list is emptied first, so the old entry disappears even when the kind does not match. With
  // mprt_Unknown, as used below, the kind is not compared at all.
  list->API_GetDataTypesForInvType(QStringLiteral("PRB"), types, mprt_FilReg);
  EXPECT_EQ(types, QStringList());
  list->API_GetDataTypesForInvType(QStringLiteral("PRB"), types, mprt_PrbReg);
  EXPECT_EQ(types, QStringList{QStringLiteral("ABC")});
  list->API_GetDataTypesForInvType(QStringLiteral("PRB"), types, mprt_Unknown);
  EXPECT_EQ(types, QStringList{QStringLiteral("ABC")});
}

// Of the six tables only two give an investigation type. "PR" and "PRBX" have the wrong length,
// "LAY" is in a table of type 2 and not a registry, and "prb" repeats "PRB" in another case.
TEST_F(MeasurementDescription, InvestigationTypesOfTheObjectTypesNeedThreeCharactersAndARegistryKind) {
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  struct Table {
    const char *Desc, *InvType;
    quint16 Type;
  };
  for (const Table& t : {Table{"T1", "PRB", 9}, Table{"T2", "PR", 9}, Table{"T3", "PRBX", 9}, Table{"T4", "LAY", 2},
                         Table{"T5", "prb", 9}, Table{"T6", "FIL", 8}}) {
    TGClass_TableStructure* s = definitions->AddCoreTableStructure(QLatin1String(t.Desc));
    s->Description()->SetTab_Type(t.Type);
    s->Description()->SetTab_InvestigationType(QLatin1String(t.InvType));
  }
  // The system description knows "FIL" but not "PRB". The name "Filter" is therefore taken from
  // there, while "PRB" gets the row of question marks in place of a name.
  TGClass_MeasurementDescription* system = CreateSystemMeasurementDescription();
  system->InvTypes()->AddInvType(QStringLiteral("FIL"), mprt_FilReg)->DisplayName_LocalizeStrings()->SetupNew(
      QStringLiteral("Filter"));
  D->INVTYPES_AddObjectsInvTypes(*definitions);
  QStringList descriptors;
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(D->InvTypes()))
    descriptors << t->Descriptor() + u'=' + QString::number(t->Options()) + u'=' + t->DisplayNameCLDefault();
  // One text per investigation type holds descriptor, options and name, so a wrong kind is seen as
  // well: table type 9 gives options 3, table type 8 gives 2.
  EXPECT_EQ(descriptors, (QStringList{QStringLiteral("PRB=3=????????"), QStringLiteral("FIL=2=Filter")}));
}

TEST_F(MeasurementDescription, AnObjectTypeCarriesTheDataTypesOfItsThreeCharacterInvestigationTypesInSortedOrder) {
  auto definitions = TGClass_ObjectTypeDefinitions::CreateRoot();
  struct Table {
    const char *Desc, *InvType;
  };
  // The registry tables in the object type's order: a later investigation type in sorted
  // order first, and two whose descriptors are not three characters long.
  for (const Table& t : {Table{"T1", "ZZZ"}, Table{"T2", "PR"}, Table{"T3", "PRBX"}, Table{"T4", "PRB"},
                         Table{"T5", "prb"}}) {
    TGClass_TableStructure* s = definitions->AddCoreTableStructure(QLatin1String(t.Desc));
    s->Description()->SetTab_Type(9);
    s->Description()->SetTab_InvestigationType(QLatin1String(t.InvType));
  }
  definitions->ObjectTypes()->AddObjectType(QStringLiteral("BOR"))->SetCoreTableDescriptors(
      {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"), QStringLiteral("T5")});
  // The names tell how each data type should fare: "SHORT" and "LONG" belong to descriptors of two
  // and four characters and must not appear in any result.
  for (const char* d : {"ZDT", "SHORT", "LONG", "PDT", "BOTH"}) AddRoot(QLatin1String(d));
  AddInvType(QStringLiteral("ZZZ"), mprt_PrbReg, {QStringLiteral("ZDT"), QStringLiteral("BOTH")});
  AddInvType(QStringLiteral("PR"), mprt_PrbReg, {QStringLiteral("SHORT")});
  AddInvType(QStringLiteral("PRBX"), mprt_PrbReg, {QStringLiteral("LONG")});
  // "NONE" is listed here but no such data type exists, which separates the two queries below.
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("PDT"), QStringLiteral("BOTH"), QStringLiteral("NONE")});
  QStringList complex;
  // Sorted, "PRB" comes before "ZZZ" although its table is later. Its entries PDT, BOTH and NONE
  // are taken first, then ZDT; the second BOTH is dropped as it is already in the list.
  D->DATATYPE_COMPLEX_ObjectTypesDataTypes(*definitions, {QStringLiteral("BOR")}, complex);
  EXPECT_EQ(complex, (QStringList{QStringLiteral("PDT"), QStringLiteral("BOTH"), QStringLiteral("NONE"),
                                  QStringLiteral("ZDT")}));
  QStringList roots;
  D->DATATYPE_ROOT_ObjectTypesDataTypes(*definitions, {QStringLiteral("BOR")}, roots);
  // The root query returns only data types found at the top level, so "NONE" is missing and three
  // remain. The count below must agree with this list.
  EXPECT_EQ(roots, (QStringList{QStringLiteral("PDT"), QStringLiteral("BOTH"), QStringLiteral("ZDT")}));
  // The count the location creation shows for the object type.
  EXPECT_EQ(D->DATATYPE_ROOT_ObjectTypesDataTypesCount(*definitions, QStringLiteral("BOR")), 3);
}

TEST_F(MeasurementDescription, InvestigationTypeListsFollowDataTypeChanges) {
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("ROO"));
  AddSub(r, QStringLiteral("SUB"));
  AddRoot(QStringLiteral("OTH"));
  TGClass_MeasurementInvType* a = AddInvType(QStringLiteral("AAA"), mprt_LocReg, {QStringLiteral("ROO")});
  TGClass_MeasurementInvType* b = AddInvType(QStringLiteral("BBB"), mprt_LocReg, {QStringLiteral("GONE")});
  AddInvType(QStringLiteral("CCC"), mprt_LocReg, {QStringLiteral("OTH"), QStringLiteral("GONE")});
  // The sub data type is added only where the root is listed, which is "AAA". The other two
  // investigation types stay as they are.
  D->DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(r);
  EXPECT_EQ(a->DataTypeList(), (QStringList{QStringLiteral("ROO"), QStringLiteral("SUB")}));
  QStringList invTypes;
  D->INVTYPES_GetDescListForDatTyp(QStringLiteral("SUB"), invTypes);
  EXPECT_EQ(invTypes, QStringList{QStringLiteral("AAA")});
  // Removes the root and its sub data types together, so the list of "AAA" becomes empty. Adding
  // works the same way below and appends both after the existing "GONE".
  D->DATATYPE_COMPLEX_DeleteInvType(r, a);
  EXPECT_EQ(a->DataTypeList(), QStringList());
  D->DATATYPE_COMPLEX_AddInvType(r, b);
  EXPECT_EQ(b->DataTypeList(), (QStringList{QStringLiteral("GONE"), QStringLiteral("ROO"), QStringLiteral("SUB")}));
  // Takes out descriptors without a data type, here "GONE", and then investigation types whose
  // list is empty. "AAA" has lost its entries above and disappears, while "BBB" and "CCC" keep
  // what is real.
  D->InvTypes()->CheckRelations();
  QStringList left;
  for (TGClass_MeasurementInvType* t : ItemsOf<TGClass_MeasurementInvType>(D->InvTypes()))
    left << t->Descriptor() + u':' + t->DataTypeList().join(u',');
  EXPECT_EQ(left, (QStringList{QStringLiteral("BBB:ROO,SUB"), QStringLiteral("CCC:OTH")}));
}

// --- look-up, selection and joins --------------------------------------------------------

TEST_F(MeasurementDescription, ComplexSearchFindsSubDataTypesAtAnyDepthRootSearchDoesNot) {
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("ROO"));
  TGClass_MeasurementDataType* s1 = AddSub(r, QStringLiteral("SU1"));
  TGClass_MeasurementDataType* s2 = AddSub(s1, QStringLiteral("SU2"));
  EXPECT_EQ(D->DATATYPE_COMPLEX_FindDataType(QStringLiteral("SU2")), s2);
  EXPECT_EQ(D->DATATYPE_ROOT_FindDataType(QStringLiteral("SU2")), nullptr);
  EXPECT_EQ(D->DATATYPE_COMPLEX_FindDataType(QStringLiteral("su2")), nullptr) << "data types are compared exactly";
  QStringList all;
  D->DATATYPE_COMPLEX_GetList(all);
  EXPECT_EQ(all, (QStringList{QStringLiteral("ROO"), QStringLiteral("SU1"), QStringLiteral("SU2")}));

  // The list is completed upwards: the given entry stays first, then the root and the level
  // between are added. A root on its own, as tried below, does not bring its sub data types with
  // it.
  QStringList list{QStringLiteral("SU2")};
  D->COMPLEX_CreateComplexList(list);
  EXPECT_EQ(list, (QStringList{QStringLiteral("SU2"), QStringLiteral("ROO"), QStringLiteral("SU1")}));
  QStringList rootOnly{QStringLiteral("ROO")};
  D->COMPLEX_CreateComplexList(rootOnly);
  EXPECT_EQ(rootOnly, QStringList{QStringLiteral("ROO")});

  auto conditions = TGClass_StringList::CreateRoot();
  // Only conditions named DATTYPE are checked, so this one has no influence. The name is matched
  // ignoring case, sub data types count as known, and a single unknown data type makes the answer
  // false.
  conditions->AddString(QStringLiteral("Other=1"));
  EXPECT_TRUE(D->DESCRIPTION_CheckDataTypeConditions(*conditions));
  conditions->AddString(QStringLiteral("DATTYPE=SU2"));
  EXPECT_TRUE(D->DESCRIPTION_CheckDataTypeConditions(*conditions));
  conditions->AddString(QStringLiteral("DatType=XYZ"));
  EXPECT_FALSE(D->DESCRIPTION_CheckDataTypeConditions(*conditions));
}

// The programs and comparison lists of any data type, sub data types included, by descriptor.
TEST_F(MeasurementDescription, ProgramsAndComparisonListsAreLookedUpThroughTheComplexSearch) {
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("ROO"));
  // Placed two levels down, so a look-up limited to roots or to their direct children would miss
  // it.
  TGClass_MeasurementDataType* s = AddSub(AddSub(r, QStringLiteral("SU1")), QStringLiteral("SU2"));
  auto* group = AddItemOf<TGClass_CompListGroup>(s->GetCompareLists());
  group->SetGroupName(QStringLiteral("Water"));
  TGClass_CompList* drinking = group->CompLists()->AddList(QStringLiteral("Drinking"), QStringLiteral("D"));
  EXPECT_EQ(D->COMPLIST_FindGroup(QStringLiteral("SU2"), QStringLiteral("Water")), group);
  EXPECT_EQ(D->COMPLIST_FindGroup(QStringLiteral("SU2"), QStringLiteral("water")), nullptr) << "names match exactly";
  EXPECT_EQ(D->COMPLIST_FindGroup(QStringLiteral("ROO"), QStringLiteral("Water")), nullptr);
  EXPECT_EQ(D->COMPLIST_FindGroup(QStringLiteral("XYZ"), QStringLiteral("Water")), nullptr);
  EXPECT_EQ(D->COMPLIST_FindList(QStringLiteral("SU2"), QStringLiteral("Water"), QStringLiteral("Drinking")), drinking);
  EXPECT_EQ(D->COMPLIST_FindList(QStringLiteral("SU2"), QStringLiteral("Water"), QStringLiteral("Other")), nullptr);
  EXPECT_EQ(D->COMPLIST_FindList(QStringLiteral("SU2"), QStringLiteral("Soil"), QStringLiteral("Drinking")), nullptr);

  TGClass_MesProgram* lab = s->GetMesPrograms()->AddProgram(QStringLiteral("Lab"));
  lab->AddList({QStringLiteral("CA"), QStringLiteral("MG")});
  TGClass_MesProgram* field = s->GetMesPrograms()->AddProgram(QStringLiteral("Field"));
  // An entry put in beforehand tells a list that was emptied from one that was not touched.
  const QStringList before{QStringLiteral("kept")};
  struct TFieldCase {
    const char *DataType, *Program;
    QStringList Expected;
  } const fieldCases[] = {{"SU2", "Lab", {"CA", "MG"}}, {"SU2", "Field", {}}, {"SU2", "lab", before},
                          {"XYZ", "Lab", before}};
  // A program that is found replaces the list, even with nothing, as "Field" has no fields. An
  // unknown program, including "lab" in the wrong case, or an unknown data type leaves the list
  // unchanged.
  for (const TFieldCase& c : fieldCases) {
    QStringList fields = before;
    D->DATATYPE_COMPLEX_GetMesProgramFields(QLatin1String(c.DataType), QLatin1String(c.Program), fields);
    EXPECT_EQ(fields, c.Expected) << c.DataType << " " << c.Program;
  }

  // Each entry carries an object. The fixed entries have the small numbers 1, 2 and 3 in place of
  // a pointer, so such a value must not be dereferenced; the entries after them carry the program
  // itself. The fixed entries also appear for an unknown data type.
  struct TChoiceCase {
    const char* DataType;
    bool AddLabor;
    QStringList Expected;
    QList<void*> Objects;
  } const choiceCases[] = {
      {"XYZ", false, {"kept", "<all parameters>", "<used parameters>"}, {nullptr, (void*)1, (void*)2}},
      {"XYZ", true,
       {"kept", "<all parameters>", "<used parameters>", "<Laboratory contract>"},
       {nullptr, (void*)1, (void*)2, (void*)3}},
      {"SU2", false,
       {"kept", "<all parameters>", "<used parameters>", "Lab", "Field"},
       {nullptr, (void*)1, (void*)2, lab, field}},
  };
  for (const TChoiceCase& c : choiceCases) {
    TStringList choices;
    choices.Add(QStringLiteral("kept"));
    int changes = 0;
    // Attached after "kept" was added, so only the changes made by the call are counted. One
    // notification for several added entries means they were added as a group.
    choices.OnChange = [&] { ++changes; };
    D->DATATYPE_COMPLEX_GetMesPrograms(QLatin1String(c.DataType), c.AddLabor, choices);
    EXPECT_EQ(choices.ToStringList(), c.Expected) << c.DataType;
    QList<void*> objects;
    for (int i = 0; i < choices.Count(); ++i) objects << choices.Objects(i);
    EXPECT_EQ(objects, c.Objects) << c.DataType;
    EXPECT_EQ(changes, 1) << "one update bracket";
  }
}

TEST_F(MeasurementDescription, AJoinPlacesTheRootThenItsSelectedSubDataTypes) {
  // R: the 8 registry fields and 2 parameters; S: 8 and 4.
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("RRR"), {QStringLiteral("R1"), QStringLiteral("R2")});
  TGClass_MeasurementDataType* s = AddSub(r, QStringLiteral("SSS"), {"S1", "S2", "S3", "S4"});
  AddSub(r, QStringLiteral("TTT"), {QStringLiteral("T1")});  // not selected
  AddRoot(QStringLiteral("OTH"), {QStringLiteral("O1")});
  auto own = TGClass_FieldDefs::CreateRoot();
  // Each call replaces the content of the list: 10 fields for the root and then 12 for the sub
  // data type, not 22.
  r->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*own, dtfltp_CompleteTable);
  ASSERT_EQ(own->Count(), 10);
  s->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*own, dtfltp_CompleteTable);
  ASSERT_EQ(own->Count(), 12);
  // Taken while the list holds the fields of "SSS" alone, so it is a position within that data
  // type's own fields.
  const int parentSMPID = own->FindFieldIndex(QStringLiteral("PARSMPID"));

  QStringList roots;
  // Only the sub data type is named. Its root is found from it, returned in the list and placed
  // first, while "TTT" and "OTH" stay out.
  D->COMPLEX_PrepareJoin({QStringLiteral("SSS")}, roots);
  EXPECT_EQ(roots, QStringList{QStringLiteral("RRR")});
  // References to the join data held by the data types. They are read again after the second join
  // below, so that join has to update the same objects.
  const TComplexDataTypeJoin& rj = *r->ComplexDataTypeJoin;
  const TComplexDataTypeJoin& sj = *s->ComplexDataTypeJoin;
  // Start and end are inclusive positions in the combined field list: the 10 fields of "RRR" take
  // 0 to 9 and the 12 of "SSS" take 10 to 21. The position 12 for the sub data type's SMPID lies
  // in that second range.
  EXPECT_EQ(rj.DataTypeStart, 0);
  EXPECT_EQ(rj.DataTypeEnd, 9);
  EXPECT_EQ(sj.DataTypeStart, 10);
  EXPECT_EQ(sj.DataTypeEnd, 21);
  EXPECT_EQ(sj.DataTypeSMPID, 12);
  EXPECT_EQ(sj.DataTypeParentSMPID, parentSMPID);
  EXPECT_TRUE(rj.HasSelectedSubs);
  // Both data types have registry fields of the same names, so each field in the combined list is
  // prefixed with its data type, as in "SSS:INVID".
  const TGClass_FieldDefs* combined = rj.ComplexStructure->FieldDefs();
  ASSERT_EQ(combined->Count(), 22);
  for (int i = 0; i < 22; ++i)
    EXPECT_TRUE(combined->Field(i)->Field_Name().startsWith(i < 10 ? QStringLiteral("RRR:") : QStringLiteral("SSS:")))
        << i << " " << combined->Field(i)->Field_Name().toStdString();
  EXPECT_EQ(combined->Field(10)->Field_Name(), QStringLiteral("SSS:INVID"));

  // Joined again with the root only: the list starts anew and no sub is marked.
  roots.clear();
  D->COMPLEX_PrepareJoin({QStringLiteral("RRR")}, roots);
  EXPECT_EQ(rj.ComplexStructure->FieldDefs()->Count(), 10);
  EXPECT_FALSE(rj.HasSelectedSubs);
}

// References come in several written forms. The graphic look-up takes "data type:field", while the
// look-up for data sequences needs a leading mark that also decides how the field part is read.
TEST_F(MeasurementDescription, ParameterReferencesOfGraphicsAndDataSequences) {
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("HYD"), {QStringLiteral("PH")});
  r->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->SetField_Long(QStringLiteral("pH value"));
  r->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH"))->SetField_Unit(QStringLiteral("-"));
  EXPECT_EQ(D->COMPLEX_FindGraphicParam(QStringLiteral("HYD:PH")), r->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("PH")));
  EXPECT_EQ(D->COMPLEX_FindGraphicParam(QStringLiteral("XYZ:PH")), nullptr);
  EXPECT_EQ(D->COMPLEX_GetUIGraphicParamName(QStringLiteral("HYD:PH")), QStringLiteral("pH value   [HYD:PH]"));
  // A reference that cannot be resolved is shown as it is, so the user still sees what was stored.
  EXPECT_EQ(D->COMPLEX_GetUIGraphicParamName(QStringLiteral("HYD:NO")), QStringLiteral("HYD:NO"));
  struct Case {
    const char *Name, *Field;
  };
  // After "-}" the field name follows, after "-;" the long name with or without its unit in
  // brackets, and after "-:" the field name behind a "$". All are returned in the form "HYD:PH".
  // Without a mark, a field or a known data type the result is empty.
  for (const Case& c : {Case{"-}  HYD:PH", "HYD:PH"}, Case{"-;  HYD:pH value", "HYD:PH"}, Case{"-;  HYD:pH value [-]", "HYD:PH"},
                        // the unit part of a long name follows the unit system shown
                        Case{"-;  HYD:pH value [1]", "HYD:PH"}, Case{"-;  HYD:Redox [1]", ""}, Case{"-:  HYD$PH", "HYD:PH"},
                        Case{"HYD:PH", ""}, Case{"-}  XYZ:PH", ""}, Case{"-}  HYD", ""}, Case{"-}  HYD:NONE", ""}}) {
    // Filled beforehand, because a failed look-up must clear the text as well as return null.
    QString field = QStringLiteral("stale");
    TGClass_MeasurementDataType* found = D->COMPLEX_HasSndMesParam(QLatin1String(c.Name), field);
    EXPECT_EQ(field, QLatin1String(c.Field)) << c.Name;
    EXPECT_EQ(found, *c.Field ? r : nullptr) << c.Name;
  }
}

TEST_F(MeasurementDescription, SampleIdentifierConditionsTakeOnlyIntegers) {
  // No identifiers give no condition text at all, so the caller has to handle that case before
  // adding it to a statement.
  EXPECT_EQ(TGClass_MeasurementDescription::SQL_GetClauselSMPIDList({}), QString());
  EXPECT_EQ(TGClass_MeasurementDescription::SQL_GetClauselSMPIDList({QStringLiteral("12"), QStringLiteral("-3")}),
            QStringLiteral("SMPID=12 OR SMPID=-3"));
  // The texts are placed in an SQL condition, so each has to be a plain decimal integer. A valid
  // first entry does not help: one bad entry raises the error and no partial condition is
  // returned.
  for (const char* bad : {"1 OR 1=1", "", "1.5", "0x10", "12)"})
    EXPECT_EQ(ErrorOf([&] { TGClass_MeasurementDescription::SQL_GetClauselSMPIDList({QStringLiteral("1"), QLatin1String(bad)}); }),
              30043)
        << bad;
}

// --- the data type collection ------------------------------------------------------------

TEST_F(MeasurementDescription, RootChildConflictsAndUnitSystemsOfTheCollection) {
  // Here "ROO" contains "SUB", while the target has it the other way round: "SUB" contains "roo".
  // Such a data type would be a root on one side and a child on the other.
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("ROO"));
  AddSub(r, QStringLiteral("SUB"));
  auto target = TGClass_MeasurementDataTypes::CreateRoot();
  TGClass_MeasurementDataType* t = AddType(target.get(), QStringLiteral("SUB"));
  AddSub(t, QStringLiteral("roo"));
  AddType(target.get(), QStringLiteral("NEW"));
  // Both descriptors conflict, "sub" as child here and root there, "roo" as the reverse. Case is
  // ignored, and each one found is followed by a comma, including the last.
  EXPECT_EQ(D->DataTypes()->HasRootChildError(QStringLiteral("sub"), *target), QStringLiteral("sub,roo,"));
  EXPECT_EQ(D->DataTypes()->HasRootChildError(QStringLiteral("NEW"), *target), QString());
  EXPECT_EQ(D->DataTypes()->HasRootChildError(QStringLiteral("MIS"), *target), QString());

  const QString guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
  EXPECT_FALSE(D->DataTypes()->HasUnitSystem(guid));
  TGClass_MeasurementDataType* sub = D->DATATYPE_COMPLEX_FindDataType(QStringLiteral("SUB"));
  AddParams(sub, QStringLiteral("G"), {QStringLiteral("DEPTH")});
  TGClass_FieldDef* f = sub->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("DEPTH"));
  f->SetField_Unit(QStringLiteral("m"));
  f->Internal_AddDisplayUnitsToMeter();  // a view of the US customary system
  D->DataTypes()->CopyUnitSystem(QString(), guid);
  // The unit system is on a sub data type only, so the collection has to look below its roots to
  // give the same answer.
  EXPECT_EQ(sub->COMPLEX_HasUnitSystem(guid), D->DataTypes()->HasUnitSystem(guid));
  // The removal is checked only if the copy produced a view for this field; otherwise there is
  // nothing to remove.
  if (sub->COMPLEX_HasUnitSystem(guid)) {
    EXPECT_FALSE(r->MESPARAM_DATTYPE_HasField(QStringLiteral("DEPTH")));
    D->DataTypes()->RemoveUnitSystem(guid);
    EXPECT_FALSE(D->DataTypes()->HasUnitSystem(guid));
  }
}

TEST_F(MeasurementDescription, PastingAnExistingDataTypeAddsNothingAndTheComparisonListTree) {
  TGClass_MeasurementDataType* r = AddRoot(QStringLiteral("ROO"));
  auto pasted = TGClass_MeasurementDataType::CreateRoot();
  pasted->SetDescriptor(QStringLiteral("ROO"));
  // The descriptor decides: as "ROO" exists, nothing is added and no error is raised. The same
  // object under the new descriptor "NEW" is accepted below.
  D->DataTypes()->ExecutePasteFromClipboard(pasted.get(), tclpo_AddItems);
  EXPECT_EQ(D->DataTypes()->Count(), 1);
  pasted->SetDescriptor(QStringLiteral("NEW"));
  D->DataTypes()->ExecutePasteFromClipboard(pasted.get(), tclpo_AddItems);
  EXPECT_EQ(RootDescriptors(*D), (QStringList{QStringLiteral("ROO"), QStringLiteral("NEW")}));

  auto* group = QuarloCast<TGClass_CompListGroup>(r->CompareLists()->AddClassToCollection(TGClass_CompListGroup::StaticClass()));
  group->SetGroupName(QStringLiteral("Soil"));
  QuarloCast<TGClass_CompList>(group->CompLists()->AddClassToCollection(TGClass_CompList::StaticClass()))
      ->SetListName(QStringLiteral("Z1"));
  auto tree = TGClass_QuarloTree::CreateRoot();
  D->DataTypes()->COMPLISTS_BuildParameters(tree.get());
  // The tree nests heading, data type, group and list. The list's text ends with the reference to
  // insert in a formula, built from the group and list names.
  EXPECT_EQ(NodeTexts(*tree), (QStringList{ResStr(4070), QStringLiteral("Type ROO"), QStringLiteral("Soil"),
                                           QStringLiteral("Z1   [%LCVALUE:Soil#Z1]")}));
}

// --- the editor's investigation types ----------------------------------------------------

TEST_F(MeasurementDescription, TheEditorPreselectsTheLastInvestigationTypeAndSampleType) {
  auto entries = TGClass_MESEditInvTypes::CreateRoot();
  QStringList list{QStringLiteral("stale")};
  // With no entries the list is emptied and -1 returned, so the caller must not use the result as
  // an index unchecked.
  EXPECT_EQ(entries->BuildList(list), -1);
  EXPECT_EQ(list, QStringList());

  entries->AddEntry(QStringLiteral("BHL"), QStringLiteral("Borehole"), mprt_LocReg);
  entries->AddEntry(QStringLiteral("PRB"), QStringLiteral("Sample"), mprt_PrbReg, QStringLiteral("Core"), 3);
  entries->AddEntry(QStringLiteral("PRB"), QStringLiteral("Sample"), mprt_PrbReg, QStringLiteral("Bag"), 5);
  // Without a stored choice the first entry is preselected.
  EXPECT_EQ(entries->BuildList(list), 0) << "no stored choice";
  // Where a sample type is given, its name follows the investigation type after a colon, which
  // keeps the two "PRB" entries apart.
  EXPECT_EQ(list, (QStringList{QStringLiteral("Borehole"), QStringLiteral("Sample : Core"), QStringLiteral("Sample : Bag")}));

  const QString key = QStringLiteral("ChildWindows\\"), section = QStringLiteral("MesEdit");
  // Written in lower case to show that the stored descriptor is matched ignoring case.
  RegWriteString(key, section, QStringLiteral("LastInvType"), QStringLiteral("prb"));
  struct Case {
    qint32 LastSampleType;
    int Chosen;
  };
  // Sample type 5 selects entry 2. Sample types 7 and 0 belong to no "PRB" entry, so the first
  // entry of that investigation type, 1, is taken and not entry 0.
  for (const Case& c : {Case{5, 2}, Case{7, 1}, Case{3, 1}, Case{0, 1}}) {
    RegWriteInteger(key, section, QStringLiteral("LastSampleType"), c.LastSampleType);
    EXPECT_EQ(entries->BuildList(list), c.Chosen) << c.LastSampleType;
  }
  EXPECT_EQ(entries->FindINVTypeDesc(mprt_PrbReg), QStringLiteral("PRB"));
  EXPECT_EQ(entries->FindINVTypeDesc(mprt_FilReg), QString());
  EXPECT_TRUE(entries->HasInvType(QStringLiteral("BHL")));

  AddRoot(QStringLiteral("ABC"));
  AddRoot(QStringLiteral("DEF"));
  AddInvType(QStringLiteral("BHL"), mprt_LocReg, {QStringLiteral("ABC"), QStringLiteral("DEF")});
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("DEF")});
  QStringList possible;
  // With entries given, only data types carried by each of their investigation types are possible:
  // "DEF" is in both, "ABC" only in "BHL". Without entries, as tried below, there is no
  // restriction.
  D->INVTYPES_AddPossibleDataTypes(*entries, possible);
  EXPECT_EQ(possible, QStringList{QStringLiteral("DEF")});
  possible.clear();
  D->INVTYPES_AddPossibleDataTypes(*TGClass_MESEditInvTypes::CreateRoot(), possible);
  EXPECT_EQ(possible, (QStringList{QStringLiteral("ABC"), QStringLiteral("DEF")}));
}

// --- trees and lists ---------------------------------------------------------------------

TEST_F(MeasurementDescription, DataTypeListsShowEachVisibleDataTypeOnce) {
  TGClass_MeasurementDataType* b = AddRoot(QStringLiteral("BBB"), {}, QStringLiteral("Beta"));
  AddRoot(QStringLiteral("AAA"), {}, QStringLiteral("Alpha"));
  AddRoot(QStringLiteral("HID"), {}, QStringLiteral("Hidden"))->SetOptionBit(MesDataTypeOpt::Hidden, true);
  AddSub(b, QStringLiteral("SUB"));
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("BBB"), QStringLiteral("HID"), QStringLiteral("SUB")});
  // "BBB" is also in the other list and must appear once; "MIS" has no data type and must not
  // appear.
  AddInvType(QStringLiteral("BHL"), mprt_LocReg, {QStringLiteral("AAA"), QStringLiteral("BBB"), QStringLiteral("MIS")});
  D->DESCRIPTION_AddSystemDataTypes();
  QStringList list{QStringLiteral("kept")};
  D->GUI_BuildDataTypesList(QStringList{QString()}, list, 0);
  // New entries follow those already in the list and are sorted by name, so Alpha comes before
  // Beta although it was added later. The hidden type is left out, and the sub data type too, as
  // the option for it is not set.
  EXPECT_EQ(list, (QStringList{QStringLiteral("kept"), QStringLiteral("Alpha  [AAA]"), QStringLiteral("Beta  [BBB]")}));
  list.clear();
  QList<TGClass_MeasurementDataType*> objects;
  // Now restricted to one investigation type, found ignoring case. The first option lets sub data
  // types in, the second puts an image number and a tab before each text, and the objects run
  // parallel to the list.
  D->GUI_BuildDataTypesList(QStringLiteral("prb"), list,
                            DataTypeListOpt(datatlopt_ComplexDataTypes) | DataTypeListOpt(datatlopt_AddImage), &objects);
  EXPECT_EQ(list, (QStringList{QStringLiteral("111\tBeta  [BBB]"), QStringLiteral("111\tType SUB  [SUB]")}));
  ASSERT_EQ(objects.size(), 2);
  EXPECT_EQ(objects[0], b);

  auto tree = TGClass_QuarloTree::CreateRoot();
  D->GUI_BuildSelectorParameters(tree.get(), nullptr, QStringLiteral("NON"));
  EXPECT_EQ(tree->Items()->Count(), 0);
}

TEST_F(MeasurementDescription, ParameterTreesByInvestigationTypeAndForFormulas) {
  // "Same" and "same" count as one name, as case is ignored. The investigation type lists "BBB"
  // before "AAA", so "BBB" is shown and "AAA" is the one left out.
  AddRoot(QStringLiteral("AAA"), {QStringLiteral("A1")}, QStringLiteral("Same"));
  AddRoot(QStringLiteral("BBB"), {QStringLiteral("B1")}, QStringLiteral("same"));
  TGClass_MeasurementDataType* c = AddRoot(QStringLiteral("CCC"), {QStringLiteral("C1")}, QStringLiteral("Other"));
  TGClass_MeasurementDataType* sub = AddSub(c, QStringLiteral("CSU"), {QStringLiteral("S1")});
  AddInvType(QStringLiteral("PRB"), mprt_PrbReg, {QStringLiteral("BBB"), QStringLiteral("AAA"), QStringLiteral("CCC")});
  AddInvType(QStringLiteral("BHL"), mprt_LocReg, {QStringLiteral("CCC"), QStringLiteral("CSU")});

  auto tree = TGClass_QuarloTree::CreateRoot();
  D->GUI_COMPLEX_BuildParameters(tree.get(), nullptr, QStringLiteral("prb"), QString(), 0);
  const QStringList texts = NodeTexts(*tree);
  EXPECT_EQ(texts.first(), QStringLiteral("Point PRB   [PRB]"));
  EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("A1"))) << "the second data type of one name is left out";
  EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("B1"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("C1")));

  // A formula of a sub data type builds the tree of its root: the roots carried by the
  // investigation types that carry it, with "data type:field" descriptors.
  QStringList hookInvTypes;
  // The hook stands in for the registry tables and records which investigation types are asked
  // for. It keeps a reference to a local variable, so it has to be taken out again before this
  // test ends.
  SetFormulaTableParametersHook(
      [&](const QStringList& AInvTypes, TGClass_QuarloTree*, TGClass_QuarloTreeNode*) { hookInvTypes = AInvTypes; });
  auto* formula = sub->CalcFormulas()->AddClassToCollection(TGClass_CalcFormula::StaticClass());
  auto formulaTree = TGClass_QuarloTree::CreateRoot();
  QString hint = QStringLiteral("stale");
  EXPECT_TRUE(D->BuildParameterTree(formula, 0, formulaTree.get(), hint));
  SetFormulaTableParametersHook(nullptr);
  EXPECT_EQ(hint, QString());
  // "PRB" does not list the sub data type "CSU" itself; it is included because it carries the root
  // "CCC".
  EXPECT_EQ(hookInvTypes, (QStringList{QStringLiteral("PRB"), QStringLiteral("BHL")}));
  const QString formulaTexts = NodeTexts(*formulaTree).join(u'|');
  // Here "AAA" does appear despite sharing its name with "BBB", since the nodes are told apart by
  // their "data type:field" descriptors.
  for (const char* d : {"[AAA:A1]", "[BBB:B1]", "[CCC:C1]"})
    EXPECT_TRUE(formulaTexts.contains(QLatin1String(d))) << d << " in " << formulaTexts.toStdString();
  EXPECT_EQ(formulaTexts.count(QStringLiteral("[CCC:C1]")), 1) << "each root once";

  // Without the stand-in, the registry tables of those investigation types in the system
  // object types add their fields: the object registry of "BHL" (table type 1), once.
  TGClass_ObjectTypeDefinitions* system = CreateSystemObjectTypeDefinitions();
  TGClass_ObjectType* bore = system->GetObjectTypes()->AddObjectType(QStringLiteral("BORE"));
  TGClass_TableStructure* locreg = system->AddCoreTableStructure(QStringLiteral("LOCBORE"));
  locreg->Description()->SetTab_Type(1);
  // Table type 1 together with the investigation type makes this the object registry of "BHL". The
  // table of layers below has type 2 and no investigation type, so its field must not turn up.
  locreg->Description()->SetTab_InvestigationType(QStringLiteral("BHL"));
  locreg->Description()->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Borehole register"));
  for (const char* key : {"INVID", "RECID"}) locreg->FieldDefs()->AddField(QLatin1String(key), QStringLiteral("C"), 17, 0);
  locreg->FieldDefs()->AddField(QStringLiteral("ELEV"), QStringLiteral("N"), 8, 2)->SetField_Long(QStringLiteral("Elevation"));
  TGClass_TableStructure* layers = system->AddCoreTableStructure(QStringLiteral("LAYBORE"));
  layers->Description()->SetTab_Type(2);
  layers->FieldDefs()->AddField(QStringLiteral("LAYNAME"), QStringLiteral("C"), 20, 0);
  bore->SetCoreTableDescriptors({"LOCBORE", "LAYBORE"});
  auto registryTree = TGClass_QuarloTree::CreateRoot();
  EXPECT_TRUE(D->BuildParameterTree(formula, 0, registryTree.get(), hint));
  // Freed before the node texts are read, so the tree must not depend on the definitions for its
  // texts.
  FreeSystemObjectTypeDefinitions();
  const QStringList registryTexts = NodeTexts(*registryTree);
  EXPECT_EQ(registryTexts.count(QStringLiteral("Borehole register   [LOCBORE]")), 1)
      << registryTexts.join(u'|').toStdString();
  EXPECT_TRUE(registryTexts.join(u'|').contains(QStringLiteral("Elevation"))) << registryTexts.join(u'|').toStdString();
  EXPECT_FALSE(registryTexts.join(u'|').contains(QStringLiteral("LAYNAME"))) << "not a registry table";
}

}  // namespace

// --- what the macro parser reads -----------------------------------------------------------

TEST_F(MeasurementDescription, TheParserReadsFieldDefinitionsAndParentsOfDataTypes) {
  TGClass_MeasurementDataType* root = AddRoot(QStringLiteral("ROO"), {QStringLiteral("PH"), QStringLiteral("EC")});
  AddSub(root, QStringLiteral("SUB"), {QStringLiteral("NA")});
  // The parser gets a plain pointer to the description, so D has to outlive it. The calls below go
  // through the interface, the way a user of the parser sees it.
  TParserMeasurementDescription parser(D.get());
  IQuarloParserMeasurements& reads = parser;

  TGClass_FieldDefs* defs = reads.ParserDataTypeFieldDefs(QStringLiteral("ROO"));
  ASSERT_NE(defs, nullptr);
  EXPECT_NE(defs->FindFieldDef(QStringLiteral("PH")), nullptr);
  EXPECT_NE(defs->FindFieldDef(QStringLiteral("EC")), nullptr);
  EXPECT_EQ(defs->FindFieldDef(QStringLiteral("NA")), nullptr) << "the sub data type's parameter is its own";
  // The same address on a second call shows that callers can keep the pointer, at least while the
  // description is unchanged.
  EXPECT_EQ(reads.ParserDataTypeFieldDefs(QStringLiteral("ROO")), defs) << "built once and kept";
  TGClass_FieldDefs* sub = reads.ParserDataTypeFieldDefs(QStringLiteral("SUB"));
  ASSERT_NE(sub, nullptr);
  EXPECT_NE(sub->FindFieldDef(QStringLiteral("NA")), nullptr);

  // Descriptors are compared exactly, so "roo" is as unknown as "XYZ". The parent is empty both
  // for a root and for an unknown data type; only the field definitions tell these two apart.
  const struct {
    const char* dataType;
    bool known;
    const char* parent;
  } cases[] = {{"ROO", true, ""}, {"SUB", true, "ROO"}, {"XYZ", false, ""}, {"roo", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataType);
    EXPECT_EQ(reads.ParserDataTypeFieldDefs(QString::fromLatin1(c.dataType)) != nullptr, c.known);
    EXPECT_EQ(reads.ParserParentDataType(QString::fromLatin1(c.dataType)), QString::fromLatin1(c.parent));
  }
}
