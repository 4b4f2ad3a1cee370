// Data-sequence types: the three lists, the list prefixes of full names, the value field
// that every type carries, the look-ups, and the catalogue file of an object type.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "base/Quarlo.FileWriter.h"
#include "base/StringList.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.XML.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/Quarlo.ObjectTypeFiles.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "support/TestSupport.h"

namespace {

// A file that cannot be opened gives empty bytes, so a test that must tell missing from empty has
// to check for existence as well.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DataSequenceTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    Holder = TGClass_DataSequenceTypesHolder::CreateRoot();
    // "QC" is put in both the CPT and the DP list with different texts, so that each look-up shows
    // which list it used. Only the QX list has "T".
    TGClass_DataSequenceType* cpt = Holder->DataSequenceTypesCPT()->AddType(QStringLiteral("Cone"), QStringLiteral("{CPT}"));
    cpt->DataSequenceNameObjs()->AddName(QStringLiteral("QC"), QStringLiteral("Cone resistance"), QStringLiteral("qc cpt"));
    // Looks like a prefixed name but is an ordinary one of the CPT list, needed to show that
    // prefixes are matched case-sensitively.
    cpt->DataSequenceNameObjs()->AddName(QStringLiteral("_gds:QC"), QStringLiteral("Prefixed name"));
    TGClass_DataSequenceType* dp = Holder->DataSequenceTypesDP()->AddType(QStringLiteral("Profile"), QStringLiteral("{DP}"));
    dp->DataSequenceNameObjs()->AddName(QStringLiteral("QC"), QStringLiteral("Design qc"), QStringLiteral("qc design"),
                                        QStringLiteral("R1"));
    TGClass_DataSequenceType* qx = Holder->DataSequenceTypesQX()->AddType(QStringLiteral("General"), QStringLiteral("{QX}"));
    qx->DataSequenceNameObjs()->AddName(QStringLiteral("T"), QStringLiteral("Temperature"));
  }
  TQuarloPtr<TGClass_DataSequenceTypesHolder> Holder;
};

TEST_F(DataSequenceTypes, ListPrefixesChooseTheListCaseSensitively) {
  EXPECT_EQ(Holder->FindDSTypeGUIDBySNDName(QStringLiteral("_DPBE:QC")), QStringLiteral("{DP}"));
  EXPECT_EQ(Holder->FindParDescBySNDName(QStringLiteral("_DPBE:QC")), QStringLiteral("qc design"));
  EXPECT_EQ(Holder->FindDSTypeGUIDBySNDName(QStringLiteral("QC")), QStringLiteral("{CPT}"));
  EXPECT_EQ(Holder->FindDSTypeGUIDBySNDName(QStringLiteral("_GDS:T")), QStringLiteral("{QX}"));
  // The general-data prefix in lower case is no prefix: the whole name in the CPT list.
  EXPECT_EQ(Holder->FindDSTypeGUIDBySNDName(QStringLiteral("_gds:QC")), QStringLiteral("{CPT}"));
  // The whole text "_gds:T" is sought in the CPT list, which has no such name; the "T" of the QX
  // list is not reached, and the result is empty.
  EXPECT_EQ(Holder->FindDSTypeGUIDBySNDName(QStringLiteral("_gds:T")), QString());

  qint32 type = 0;
  // Returns the name without its prefix and reports the chosen list in the second argument; a name
  // without a prefix belongs to the CPT list.
  EXPECT_EQ(Holder->PrepareSNDName(QStringLiteral("_DPHE:X"), type), QStringLiteral("X"));
  EXPECT_EQ(type, sndtype_DP);
  EXPECT_EQ(Holder->PrepareSNDName(QStringLiteral("_GDS:X"), type), QStringLiteral("X"));
  EXPECT_EQ(type, sndtype_QX);
  EXPECT_EQ(Holder->PrepareSNDName(QStringLiteral("X"), type), QStringLiteral("X"));
  EXPECT_EQ(type, sndtype_CPT);
  // The static form reports no list and removes prefixes one after another: "_DPLE:_GDS:X" loses
  // both.
  EXPECT_EQ(TGClass_DataSequenceTypes::PrepareSNDName(QStringLiteral("_DPLE:_GDS:X")), QStringLiteral("X"));

  EXPECT_TRUE(Holder->HasSNDName(QStringLiteral("qc"), 0));
  // The number picks the list: 1 is CPT, 2 is DP and 3 is QX. Numbers without a list, such as 4 or
  // 7, give false or an empty text and no error. Unlike the prefixes, the names themselves match
  // in any case.
  EXPECT_TRUE(Holder->HasSNDName(QStringLiteral("QC"), 1));
  EXPECT_FALSE(Holder->HasSNDName(QStringLiteral("T"), 1));
  EXPECT_TRUE(Holder->HasSNDName(QStringLiteral("T"), 3));
  EXPECT_FALSE(Holder->HasSNDName(QStringLiteral("QC"), 4));
  EXPECT_EQ(Holder->FindDisplayName(QStringLiteral("qc"), 2), QStringLiteral("Design qc"));
  EXPECT_EQ(Holder->FindDisplayName(QStringLiteral("qc"), 7), QString());
  // Types are counted, not names: three types hold four names here.
  EXPECT_EQ(Holder->CountTypes(), 3);
}

TEST_F(DataSequenceTypes, EveryTypeCarriesADoubleValueFieldNamedUnit) {
  TGClass_DataSequenceType* t = Holder->DataSequenceTypesCPT()->Type(0);
  // The field is given a wrong type and other options on purpose. Loading must put back the double
  // type, the fixed options and the "Unit" texts, whatever the stream holds.
  t->FieldDef()->SetField_Type(QStringLiteral("C"));
  t->FieldDef()->SetField_Opt(0x12345);
  auto loaded = TGClass_DataSequenceTypesHolder::CreateRoot();
  LoadFromClassXMLBytes(*loaded, SaveToClassXMLBytes(*Holder));
  TGClass_FieldDef* def = loaded->DataSequenceTypesCPT()->Type(0)->FieldDef();
  EXPECT_EQ(def->FieldType(), quardft_Double);
  EXPECT_EQ(def->Field_Opt(), 0x80000u);
  EXPECT_EQ(def->Field_LongLocalizeStrings()->GetString(gstr_english), QStringLiteral("Unit"));
  EXPECT_EQ(def->Field_LongLocalizeStrings()->GetString(gstr_german), ResStrLang(1262, gstr_german));
}

TEST_F(DataSequenceTypes, TypeKeysAndUniqueNames) {
  // This look-up takes the type key in any case, while PrepareDataSeqInfo below needs its exact
  // spelling.
  EXPECT_NE(Holder->FindDataSequenceTypeFieldDef(QStringLiteral("{dp}")), nullptr);
  EXPECT_EQ(Holder->FindDataSequenceTypeFieldDef(QStringLiteral("{none}")), nullptr);
  // Both texts are passed in and out; the start value shows that a failed look-up leaves the
  // caller's text untouched.
  QString name = QStringLiteral("kept"), unit = QStringLiteral("kept");
  Holder->PrepareDataSeqInfo(QString(), QStringLiteral("{dp}"), QStringLiteral("QC"), name, unit);
  EXPECT_EQ(name, QStringLiteral("kept")) << "the exact key only";
  // The type key must match exactly but the name need not: "qc" finds the entry "QC".
  Holder->PrepareDataSeqInfo(QString(), QStringLiteral("{DP}"), QStringLiteral("qc"), name, unit);
  EXPECT_EQ(name, QStringLiteral("Design qc"));
  ASSERT_NE(Holder->CompleteTypes(), nullptr);
  // The combined list holds the types of all three lists, one from each.
  EXPECT_EQ(Holder->CompleteTypes()->Count(), 3);

  TGClass_DataSequenceTypes* cpt = Holder->DataSequenceTypesCPT();
  // One occurrence counts as unique, so a name that is already in the list passes. The "qc" added
  // in a second type makes two, since the check covers the whole list and ignores case.
  EXPECT_TRUE(cpt->CheckUniqueSNDName(QStringLiteral("QC")));
  cpt->AddType(QStringLiteral("Other"), QStringLiteral("{O}"))->DataSequenceNameObjs()->AddName(QStringLiteral("qc"), QString());
  EXPECT_FALSE(cpt->CheckUniqueSNDName(QStringLiteral("QC")));
  EXPECT_TRUE(Holder->DataSequenceTypesDP()->CheckUniqueRQZZ_ID(QStringLiteral("r1")));
}

TEST_F(DataSequenceTypes, ListNamesDependOnTheObjectType) {
  EXPECT_EQ(Holder->DataSequenceTypesCPT()->GetUserClassName(), ResStr(3350)) << "not a Q1 object type";
  EXPECT_EQ(Holder->DataSequenceTypesDP()->GetUserClassName(), ResStr(3350));
  QTemporaryDir dir;
  // The folder is empty, so no catalogue is read; the descriptor alone turns the holder into a Q1
  // one and changes the list names.
  Holder->LoadByObjecttypeDesc(QStringLiteral("Q1BORLOG"), dir.path());
  EXPECT_TRUE(Holder->IsQ1());
  EXPECT_EQ(Holder->DataSequenceTypesCPT()->GetUserClassName(), ResStr(9321));
  EXPECT_EQ(Holder->DataSequenceTypesDP()->GetUserClassName(), ResStr(3349));
  // A list created without a holder has no object type to go by and uses a third name.
  auto alone = TGClass_DataSequenceTypes::CreateRoot();
  EXPECT_EQ(alone->GetUserClassName(), ResStr(8696));
}

// The class editor builds its copy and paste entries from the clipboard description: the
// name list, a type and the type lists offer none, whatever is on the clipboard.
TEST_F(DataSequenceTypes, NameListsTypesAndTypeListsOfferNoClipboardOperations) {
  TGClass_DataSequenceType* type = Holder->DataSequenceTypesCPT()->Type(0);
  const struct {
    const char* What;
    TG_Quarlo* Object;
  } cases[] = {{"names", type->DataSequenceNameObjs()}, {"type", type}, {"types", Holder->DataSequenceTypesCPT()}};
  // Each object is asked about its own class, a name and a type, so that an offer depending on the
  // class on the clipboard would show.
  for (const auto& c : cases)
    for (TG_QuarloClass clip : {c.Object->ClassType(), TGClass_DataSequenceNameObj::StaticClass(),
                                TGClass_DataSequenceType::StaticClass()}) {
      TTG_ClipboardInfo info;
      // All these option bits are set beforehand, so an empty result proves that the call clears
      // them and does not merely add nothing.
      info.ClipboardInfo = TClipInsertOptions::FromBits(0xFF);
      c.Object->GetClipboardInfo(clip, info);
      EXPECT_EQ(info.ClipboardInfo, TClipInsertOptions()) << c.What;
    }
  // A single name keeps the object model's offer: it can be copied.
  TTG_ClipboardInfo name;
  ItemAs<TGClass_DataSequenceNameObj>(type->DataSequenceNameObjs(), 0)->GetClipboardInfo(nullptr, name);
  EXPECT_TRUE(name.ClipboardInfo.Contains(tclpo_CopyClass));
}

TEST_F(DataSequenceTypes, CatalogueFileRoundTripsAndAMissingFileLeavesTheHolderEmpty) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  Holder->SaveByObjecttypeDesc(QStringLiteral("ABDBSEP3"), folder);
  // The file name is the descriptor followed by "_SNDTYPES.SYS".
  const QString file = folder + QStringLiteral("ABDBSEP3_SNDTYPES.SYS");
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_TRUE(ReadBytes(file).startsWith("<?xml"));

  auto loaded = TGClass_DataSequenceTypesHolder::CreateRoot();
  // Saved in upper case and loaded in lower case: the file is found all the same, and
  // ObjectTypeDesc keeps the spelling that was passed in.
  loaded->LoadByObjecttypeDesc(QStringLiteral("abdbsep3"), folder);
  EXPECT_EQ(loaded->ObjectTypeDesc(), QStringLiteral("abdbsep3"));
  EXPECT_EQ(loaded->CountTypes(), 3);
  // Comparing the XML bytes covers everything that is written, not just a few chosen values.
  EXPECT_EQ(SaveToClassXMLBytes(*loaded), SaveToClassXMLBytes(*Holder));

  auto empty = TGClass_DataSequenceTypesHolder::CreateRoot();
  empty->LoadByObjecttypeDesc(QStringLiteral("NOFILE"), folder);
  EXPECT_EQ(empty->CountTypes(), 0);
  // The descriptor is taken over even when there is no file to read.
  EXPECT_EQ(empty->ObjectTypeDesc(), QStringLiteral("NOFILE"));
  // Without a library folder (no core configuration) or with a descriptor that names no file
  // of the folder the catalogue is missing too: nothing raises.
  const QStringList descriptors{QStringLiteral("NOFOLDER"), QStringLiteral("../ABDBSEP3")};
  const QStringList folders{QString(), folder};
  // The two lists are read in pairs: a plain descriptor with no folder, then a descriptor leading
  // out of an existing folder.
  for (int i = 0; i < descriptors.size(); ++i) {
    auto none = TGClass_DataSequenceTypesHolder::CreateRoot();
    EXPECT_EQ(ErrorOf([&] { none->LoadByObjecttypeDesc(descriptors[i], folders[i]); }), 0) << i;
    EXPECT_EQ(none->CountTypes(), 0) << i;
  }
}

TEST_F(DataSequenceTypes, FailedSaveLeavesTheOldFile) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QLatin1Char('/');
  Holder->SaveByObjecttypeDesc(QStringLiteral("ABDBSEP3"), folder);
  const QString file = folder + QStringLiteral("ABDBSEP3_SNDTYPES.SYS");
  const QByteArray before = ReadBytes(file);
  // Without this change a save that went through would write the same bytes, and the comparison
  // below would prove nothing.
  Holder->DataSequenceTypesQX()->AddType(QStringLiteral("More"), QStringLiteral("{M}"));
  SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Write ? ENOSPC : 0; });
  const int error = ErrorOf([&] { Holder->SaveByObjecttypeDesc(QStringLiteral("ABDBSEP3"), folder); });
  // Removed before the checks, so that later saves in the same process are not hit by the fault.
  SetFileWriteFault(nullptr);
  EXPECT_NE(error, 0);
  EXPECT_EQ(ReadBytes(file), before);
  // The failed save must not leave a temporary file behind either.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("ABDBSEP3_SNDTYPES.SYS")});
}

TEST_F(DataSequenceTypes, DescriptorMustBeAPlainFileStemInsideTheFolder) {
  QTemporaryDir dir;
  // The library is a subfolder, so "../ABDBSEP3" would land in the temporary folder above it,
  // where the check after the loop would find it.
  const QString folder = dir.path() + QStringLiteral("/lib/");
  ASSERT_TRUE(QDir().mkpath(folder));
  // The cases cover a step upward, a subfolder, the bare parent, an empty text, a drive letter and
  // a backslash. They are refused on every platform, even where a backslash or a colon is allowed
  // in a file name.
  for (const char* bad : {"../ABDBSEP3", "sub/ABDB", "..", "", "C:X", "a\\b"}) {
    EXPECT_EQ(ErrorOf([&] { Holder->SaveByObjecttypeDesc(QLatin1String(bad), folder); }), 30021) << bad;
    // Read, such a name names no catalogue of the folder: the holder stays empty.
    EXPECT_EQ(ErrorOf([&] { Holder->LoadByObjecttypeDesc(QLatin1String(bad), folder); }), 0) << bad;
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  // A link inside the folder that leads out of it is refused as well.
  ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/outside.SYS"), folder + QStringLiteral("LNK_SNDTYPES.SYS")));
  // The descriptor "LNK" is a plain stem, so checking the text alone would let it pass; the target
  // that the path leads to has to be checked as well.
  EXPECT_EQ(ErrorOf([&] { Holder->SaveByObjecttypeDesc(QStringLiteral("LNK"), folder); }), 30021);
  // The link's target did not exist before, so its absence now shows that nothing was written
  // through the link.
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/outside.SYS")));
  EXPECT_EQ(ErrorOf([&] { Holder->SaveByObjecttypeDesc(QStringLiteral("X"), QString()); }), 30021) << "no folder";
  EXPECT_TRUE(IsPlainFileStem(QStringLiteral("Q1BORLOG")));
  // A dot within the name is allowed; it is ".." that is refused above.
  EXPECT_TRUE(IsPlainFileStem(QStringLiteral("ABDB.SEP")));
}

}  // namespace
