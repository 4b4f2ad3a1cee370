// The input mask registration: its file with the legacy form, the loaded masks, the mask
// names and choices, the last masks per search key, the user rights and the mask lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "base/Quarlo.IOUtils.h"
#include "base/StringList.h"
#include "legacy/Quarlo.LegacyCollections.h"
#include "objectmodel/TG_StringResources.h"
#include "legacy/Quarlo.LegacyMasks.h"
#include "legacy/Quarlo.LegacyRegistration.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "objecttypes/TG_MaskRegistration.h"
#include "tables/TG_UserRights.h"
#include "support/LegacyBytes.h"
#include "support/TestSupport.h"

namespace {


// A legacy registration 1.0: masks of kinds 258 and 257, one list.
QByteArray LegacyRegistration() {
  // The counts have to agree with what follows them: I32(2) announces two registration items,
  // I32(1) one mask list, and the I32(2) inside that list its descriptors GEN and SUBL. A record
  // added without raising its count puts the rest of the stream out of step.
  TLegacyBytes b;
  b.U16(2083).Str("Quarlo20-MSKREG").Byte(1).Byte(0);
  b.U16(SObjectID_TColl).I32(2);
  // The kind number holds the mask type and the primary flag together. 258 is 256 + 2 and comes
  // out as a sub-layer mask that is not primary; 257 is 256 + 1 and comes out as a primary general
  // mask.
  b.U16(2073).Fixed("SUBL", 9).Str("Sub layers").I32(258);
  b.U16(2073).Fixed("GEN", 9).Str("General").I32(257);
  b.U16(SObjectID_TColl).I32(1);
  b.U16(2082).Fixed("ABDBSEP3", 9).U16(69).I32(2).Str("GEN").Str("SUBL").Byte(0);
  return b.B;
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder
// and an empty registration that looks for its masks there. State held outside the object, such as
// the edit dimension and the selection hook, is not renewed this way and has to be put back.
class MaskRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectTypeClasses();
    LoadAllStringResources();
    RegisterLegacyStreamGroups();
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on without its
    // folder.
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path() + u'/';
    R = TGClass_InputMaskRegistration::CreateRoot();
    R->MaskFolder = Folder;
  }
  // The edit dimension outlives the fixture. TearDown runs after a failed assertion too, so the 1
  // set by the edit mask test cannot reach a later test.
  void TearDown() override { SetMaskEditDimension(0); }
  // A mask file of that descriptor in the folder, registered with a kind.
  void AddMask(const char* desc, TQuarloMaskType type, bool primary = false, const char* categories = "") {
    auto m = TGClass_Mask::CreateRoot();
    // The file's own descriptor, such as "stored-MASKA", differs from the registered "MASKA". With
    // equal ones no test could tell which of the two a loaded mask ends up with.
    m->SetDescriptor(QStringLiteral("stored-") + QLatin1String(desc));
    m->SetName(QStringLiteral("Name ") + QLatin1String(desc));
    m->SetMaskCategories(QLatin1String(categories));
    // LoadQuarloMask finds the file by the registered descriptor plus ".QBM". No type is set on m,
    // so the type seen after loading comes from the registration item.
    m->SaveQuarloClassToFile(Folder + QLatin1String(desc) + QStringLiteral(".QBM"));
    R->AddRegistrationItem(QLatin1String(desc), QStringLiteral("Name ") + QLatin1String(desc), type, primary);
  }
  // Members are destroyed in reverse order, so R goes before Dir removes the folder.
  QTemporaryDir Dir;
  QString Folder;
  TQuarloPtr<TGClass_InputMaskRegistration> R;
};

TEST_F(MaskRegistration, FileHeaderRoundTripAndLegacyForm) {
  R->AddRegistrationItem(QStringLiteral("A"), QStringLiteral("Mask A"), qmaskt_LayerData);
  R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QStringLiteral("A"));
  R->SaveInputMaskRegistration(Folder);
  const QString file = Folder + QStringLiteral("MSKREG.SYS");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // 2083 is 0x0823 and stands low byte first as 23 08, then the name length 15 as 0F 00, the 15
  // characters and version 2.0: 2 + 2 + 15 + 2 = 21 bytes. The length is passed because the zero
  // bytes would otherwise end the literal early.
  EXPECT_EQ(bytes.left(21), QByteArray("\x23\x08\x0F\x00Quarlo20-MSKREG\x02\x00", 21));
  EXPECT_TRUE(QDir(Folder).entryList(QDir::Files).size() == 1) << "no temporary file left";
  auto loaded = TGClass_InputMaskRegistration::CreateRoot();
  loaded->LoadQuarloClassFromFile(file, true);
  // The item was added as "A" and is found by "a". FindMaskLink ignores the letter case as well,
  // and answers the key of the list that holds the mask.
  ASSERT_NE(loaded->GetRegistrationItemByDescriptor(QStringLiteral("a")), nullptr);
  EXPECT_EQ(loaded->GetRegistrationItemByDescriptor(QStringLiteral("A"))->MaskType(), qmaskt_LayerData);
  EXPECT_EQ(loaded->FindMaskLink(QStringLiteral("a")), QStringLiteral("ABDBSEP3"));
  // The load gives the plain display name its automatic-language text; from then on the
  // form stays byte for byte.
  EXPECT_EQ(loaded->GetRegistrationItemByDescriptor(QStringLiteral("A"))->DisplayName_LocalizeStrings()->Count(), 1);
  const QByteArray again = loaded->SaveQuarloClassToBytes();
  auto reloaded = TGClass_InputMaskRegistration::CreateRoot();
  ASSERT_TRUE(reloaded->LoadQuarloClassFromBytes(again));
  EXPECT_EQ(reloaded->SaveQuarloClassToBytes(), again);

  auto legacy = TGClass_InputMaskRegistration::CreateRoot();
  ASSERT_TRUE(legacy->LoadQuarloClassFromBytes(LegacyRegistration()));
  // The string mode is shared by all stream reading. Left in the legacy form, it would make the
  // next current stream unreadable, so the load has to end with it at 3.
  EXPECT_EQ(StreamStringMode(), 3);
  TGClass_InputMaskRegistrationItem* sub = legacy->GetRegistrationItemByDescriptor(QStringLiteral("SUBL"));
  TGClass_InputMaskRegistrationItem* gen = legacy->GetRegistrationItemByDescriptor(QStringLiteral("GEN"));
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(sub->MaskType(), qmaskt_SubLayerData);
  EXPECT_FALSE(sub->IsPrimaryMask());
  EXPECT_EQ(gen->MaskType(), qmaskt_GeneralData);
  EXPECT_TRUE(gen->IsPrimaryMask());
  EXPECT_EQ(gen->DisplayNameCLDefault(), QStringLiteral("General"));
  ASSERT_NE(legacy->FindMaskList(QStringLiteral("abdbsep3")), nullptr);
  EXPECT_EQ(legacy->FindMaskList(QStringLiteral("ABDBSEP3"))->MaskDescriptors()->Count(), 2);
  // The saved copies are the file's state.
  legacy->RemoveRegistrationItemByDescriptor(QStringLiteral("GEN"));
  legacy->RestoreRegistration();
  EXPECT_NE(legacy->GetRegistrationItemByDescriptor(QStringLiteral("GEN")), nullptr);

  // A number without a type of its own, such as 99, falls back to general data. 256 + 6 splits
  // into the primary flag and 6, grid data. 256 + 2 does not follow this split: checked above as
  // 258, it gives sub-layer data and not a primary layer mask.
  const struct {
    qint32 kind;
    TQuarloMaskType type;
    bool primary;
  } kinds[] = {{2, qmaskt_LayerData, false},   {3, qmaskt_FilterData, false},
               {4, qmaskt_GeneralDataWellDesign, false}, {10, qmaskt_GeneralDataPumpTest, false},
               {99, qmaskt_GeneralData, false}, {256 + 6, qmaskt_GridData, true}};
  for (const auto& k : kinds) {
    // Both variables start without a value, so LegacyMaskKind must write both for each kind, the
    // unknown one included.
    TQuarloMaskType t;
    bool primary;
    LegacyMaskKind(k.kind, t, primary);
    EXPECT_EQ(t, k.type) << k.kind;
    EXPECT_EQ(primary, k.primary) << k.kind;
  }
}

TEST_F(MaskRegistration, LoadedMasksKeepTheRegisteredDescriptorAndKind) {
  AddMask("MASKA", qmaskt_LayerData);
  TGClass_Mask* m = R->LoadQuarloMask(QStringLiteral("MASKA"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Descriptor(), QStringLiteral("MASKA")) << "the file's own descriptor is not kept";
  EXPECT_EQ(m->MaskType, qmaskt_LayerData);
  // A second load answers the mask already held, by the same pointer, and makes no second copy.
  EXPECT_EQ(R->LoadQuarloMask(QStringLiteral("MASKA")), m);
  EXPECT_EQ(R->FindLoadQuarloMask(QStringLiteral("MASKA")), m);
  // The language of a loaded mask comes from the registration's event.
  EXPECT_EQ(R->FindMaskTranslationID(QStringLiteral("MASKA")), -1) << "no event bound yet";
  // The question goes from the mask to its registration, which looks up the list holding the
  // descriptor and hands the key of that list to the event. Here there is neither a list nor an
  // event yet.
  EXPECT_EQ(m->GetLanguageID(), -1);
  R->AddToMaskLists(QStringLiteral("BH"), QStringLiteral("MASKA"));
  QString asked;
  R->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = [&](const QString& link) {
    asked = link;
    return 3;
  };
  EXPECT_EQ(m->GetLanguageID(), 3);
  EXPECT_EQ(asked, QStringLiteral("BH"));

  // A missing file raises and leaves nothing half made; a descriptor that is no plain file
  // stem is refused before any file is opened.
  const int before = R->LoadedInputMasks()->Count();
  EXPECT_EQ(ErrorOf([&] { R->LoadQuarloMask(QStringLiteral("NOFILE")); }), QX_StreamFileDoesNotExist);
  EXPECT_EQ(R->LoadedInputMasks()->Count(), before);
  // These are a step up, a subfolder, the bare parent and the empty name. Even the empty one gives
  // QX_PathOutsideFolder, so a caller can tell a malformed descriptor from a mask file that is not
  // there.
  for (const char* bad : {"../MASKA", "sub/MASKA", "..", ""})
    EXPECT_EQ(ErrorOf([&] { R->LoadQuarloMask(QLatin1String(bad)); }), QX_PathOutsideFolder) << bad;
  EXPECT_EQ(R->LoadedInputMasks()->Count(), before);
  // MASKA.QBM still lies in the folder, so the null answer shows that FindLoadQuarloMask looks
  // only among the loaded masks.
  R->UnloadQuarloMask(QStringLiteral("MASKA"));
  EXPECT_EQ(R->FindLoadQuarloMask(QStringLiteral("MASKA")), nullptr);
}

// A registration item answers the language of its mask link, as the registration answers it
// for the item; its display names (edited in the class editor) follow. A loose item has none.
TEST_F(MaskRegistration, ARegisteredItemTakesTheLanguageOfItsMaskLink) {
  AddMask("MASKA", qmaskt_GeneralData);
  TGClass_InputMaskRegistrationItem* item = R->GetRegistrationItemByDescriptor(QStringLiteral("MASKA"));
  ASSERT_NE(item, nullptr);
  R->AddToMaskLists(QStringLiteral("BH"), QStringLiteral("MASKA"));
  EXPECT_EQ(item->GetLanguageID(), -1) << "no event bound yet";
  QString asked;
  // The handler answers 3 for "BH" alone, so a 3 can only come back if the key of the list was
  // passed on.
  R->OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID = [&](const QString& link) {
    asked = link;
    return link == QLatin1String("BH") ? 3 : -1;
  };
  EXPECT_EQ(item->GetLanguageID(), 3);
  EXPECT_EQ(asked, QStringLiteral("BH"));
  EXPECT_EQ(item->DisplayName_LocalizeStrings()->GetLanguageID(), 3);
  // The loose item bears the same descriptor and R has its handler by now, yet the answer is -1:
  // belonging to the registration counts, not the descriptor.
  auto loose = TGClass_InputMaskRegistrationItem::CreateRoot();
  loose->SetDescriptor(QStringLiteral("MASKA"));
  EXPECT_EQ(loose->GetLanguageID(), -1);
}

TEST_F(MaskRegistration, MaskNamesAndSpecificMasks) {
  AddMask("A", qmaskt_GeneralData, false, "X1");
  AddMask("B", qmaskt_LayerData);
  AddMask("C", qmaskt_GeneralData, true);
  R->AddRegistrationItem(QStringLiteral("D"), QStringLiteral("Name D"), qmaskt_GeneralData, true);  // no file
  // D stands before C, so a search for a primary mask meets the one without a file first and has
  // to go on.
  for (const char* d : {"A", "B", "D", "C"}) R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QLatin1String(d));
  TStringList names;
  R->GetMaskNames(QStringLiteral("ABDBSEP3"), qmaskt_LayerData, QString(), names);
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names[0], QStringLiteral("Name B [B]"));
  // "x1" finds the category "X1" in spite of the letter case. The list still holds a name from the
  // call before, so a count of 1 also shows that GetMaskNames empties it first.
  R->GetMaskNames(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, QStringLiteral("x1"), names);
  ASSERT_EQ(names.Count(), 1) << "only masks of that category; the one without a file is passed over";
  EXPECT_EQ(names[0], QStringLiteral("Name A [A]"));
  // The first primary mask that loads: D has no file, C follows.
  TGClass_Mask* primary =
      R->PrepareSpecificMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, QString(), MaskOptionBit(smo_Primary));
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->Descriptor(), QStringLiteral("C"));
  EXPECT_EQ(R->LastUsedMasks[qmaskt_GeneralData], QStringLiteral("C"));
  EXPECT_EQ(R->GetCurrentMaskDisplayName(qmaskt_GeneralData), QStringLiteral("Name C"));
  QFile::remove(Folder + QStringLiteral("C.QBM"));
  // Deleting the file is not enough, since a loaded mask is answered from memory. With C unloaded
  // too, neither D nor C can be loaded and the search ends with null.
  R->UnloadQuarloMask(QStringLiteral("C"));
  EXPECT_EQ(R->PrepareSpecificMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, QString(),
                                   MaskOptionBit(smo_Primary)),
            nullptr);
  EXPECT_EQ(R->PrimaryMaskFieldDecimals(QStringLiteral("ABDBSEP3"), QStringLiteral("X")), 0);
  EXPECT_EQ(R->TryLoadGridMask(QStringLiteral("NOLIST")), nullptr);
}

TEST_F(MaskRegistration, EditMaskChoiceRemembersTheLastMask) {
  AddMask("A", qmaskt_GeneralData);
  AddMask("B", qmaskt_GeneralData);
  R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QStringLiteral("A"));
  R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QStringLiteral("B"));
  // B is second in the list, so getting it back shows that the remembered mask goes before the
  // list order.
  R->PutIniMask(QStringLiteral("ABDBSEP3"), QStringLiteral("B"), qmaskt_GeneralData);
  bool changed = false;
  TGClass_Mask* m = R->LoadQuarloEditMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, 0, changed);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Descriptor(), QStringLiteral("B"));
  EXPECT_TRUE(changed);
  m = R->LoadQuarloEditMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, 0, changed);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Descriptor(), QStringLiteral("B"));
  EXPECT_FALSE(changed) << "the same mask with the same edit dimension";
  SetMaskEditDimension(1);
  R->LoadQuarloEditMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, 0, changed);
  EXPECT_FALSE(changed) << "the dimension is compared within one call";
  // The dialog without a handler gives nothing, but counts as a change.
  EXPECT_EQ(R->LoadQuarloEditMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, MaskOptionBit(mslop_ShowDialog),
                                  changed),
            nullptr);
  // A caller has to test the pointer as well, since changed is true here although there is no
  // mask.
  EXPECT_TRUE(changed);
  // Sub-layer masks keep their last mask under the key with "_".
  R->PutIniMask(QStringLiteral("LOCDEPTH"), QStringLiteral("S"), qmaskt_SubLayerData);
  // This is stored after the sub-layer mask and under the same key. Without the separate
  // "LOCDEPTH_" the L would replace the S.
  R->PutIniMask(QStringLiteral("LOCDEPTH"), QStringLiteral("L"), qmaskt_LayerData);
  EXPECT_EQ(R->MaskInitRegistry().Values(QStringLiteral("LOCDEPTH_")), QStringLiteral("S"));
  EXPECT_EQ(R->GetIniMask(QStringLiteral("LOCDEPTH"), qmaskt_SubLayerData), QStringLiteral("S"));
  EXPECT_EQ(R->GetIniMask(QStringLiteral("LOCDEPTH"), qmaskt_LayerData), QStringLiteral("L"));
}

TEST_F(MaskRegistration, UserRightsHideAndRestoreMasksWithoutDuplicates) {
  R->AddRegistrationItem(QStringLiteral("MASKA"), QStringLiteral("A"), qmaskt_GeneralData);
  R->AddRegistrationItem(QStringLiteral("MASKB"), QStringLiteral("B"), qmaskt_GeneralData);
  R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QStringLiteral("MASKA"));
  R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QStringLiteral("MASKB"));
  // This registration is filled by hand and not loaded, so the copies that the empty selector
  // restores from are taken here, while both masks are still present.
  R->SaveRegistration();
  auto rights = TGClass_UserRights::CreateRoot();
  // Only this entry of the five takes effect, matching in spite of its letter case. The others
  // have another selector, no descriptor, a value that is no number, or right type 7, which is not
  // for input masks, so MASKB stays.
  rights->AddRight(urt_InputMask, QStringLiteral("maska=0"), QStringLiteral("S"));
  rights->AddRight(urt_InputMask, QStringLiteral("MASKB=0"), QStringLiteral("OTHER"));
  rights->AddRight(urt_InputMask, QStringLiteral("=0"), QStringLiteral("S"));
  rights->AddRight(urt_InputMask, QStringLiteral("MASKB=x"), QStringLiteral("S"));
  rights->AddRight(7, QStringLiteral("MASKB=0"), QStringLiteral("S"));
  R->SetUserRights(rights.get(), QStringLiteral("s"));
  EXPECT_EQ(R->GetRegistrationItemByDescriptor(QStringLiteral("MASKA")), nullptr);
  EXPECT_FALSE(R->InputMaskListHasItem(QStringLiteral("ABDBSEP3"), QStringLiteral("MASKA")));
  EXPECT_NE(R->GetRegistrationItemByDescriptor(QStringLiteral("MASKB")), nullptr);

  // Granting again brings the mask back once, however often it is granted.
  auto grant = TGClass_UserRights::CreateRoot();
  grant->AddRight(urt_InputMask, QStringLiteral("MASKA=1"), QStringLiteral("S"));
  grant->AddRight(urt_InputMask, QStringLiteral("MASKB=1"), QStringLiteral("S"));
  // MASKA comes back from hiding while MASKB was there all along. Adding without a look-up would
  // give 3 items in the first pass already.
  for (int pass = 0; pass < 2; ++pass) {
    R->SetUserRights(grant.get(), QStringLiteral("S"));
    EXPECT_EQ(R->RegistrationItems()->Count(), 2) << pass;
    EXPECT_EQ(R->FindMaskList(QStringLiteral("ABDBSEP3"))->MaskDescriptors()->Count(), 2) << pass;
  }

  // An empty selector restores the registration as it was loaded.
  R->SetUserRights(rights.get(), QStringLiteral("S"));
  R->SetUserRights(nullptr, QString());
  EXPECT_NE(R->GetRegistrationItemByDescriptor(QStringLiteral("MASKA")), nullptr);
  EXPECT_TRUE(R->InputMaskListHasItem(QStringLiteral("ABDBSEP3"), QStringLiteral("maska")));
}

TEST_F(MaskRegistration, MaskListEditing) {
  R->AddToMaskLists(QStringLiteral("BH"), QStringLiteral("A"));
  R->AddToMaskLists(QStringLiteral("BH"), QStringLiteral("a"));
  EXPECT_EQ(R->FindMaskList(QStringLiteral("BH"))->MaskDescriptors()->Count(), 1);
  EXPECT_FALSE(R->InputMaskListHasItem(QStringLiteral("bh"), QStringLiteral("A"))) << "the key compares exactly";
  // FindMaskList finds "ABDBSEP3" by "abdbsep3", but AddToMaskLists tells the letter cases of a
  // key apart, so "bh" becomes a second list beside "BH".
  R->AddToMaskLists(QStringLiteral("bh"), QStringLiteral("B"));
  EXPECT_EQ(R->MaskLists()->Count(), 2);
  R->DeleteFromMaskLists(QStringLiteral("BH"), QStringLiteral("a"));
  EXPECT_EQ(R->MaskLists()->Count(), 1) << "an emptied list goes";
  R->AddRegistrationItem(QStringLiteral("B"), QStringLiteral("B"), qmaskt_GridData);
  // B is in the list "bh" and C is not. Both have the same type, so a single item in the result
  // shows that the list decides.
  R->AddRegistrationItem(QStringLiteral("C"), QStringLiteral("C"), qmaskt_GridData);
  auto items = TGClass_InputMaskRegistrationItems::CreateRoot();
  R->GetCompareRegistrationItems(QStringLiteral("bh"), items.get());
  ASSERT_EQ(items->Count(), 1);
  TStringList names;
  GetMaskTypeNamesAsList(names);
  EXPECT_EQ(names.Count(), 11);
  EXPECT_EQ(names[0], ResStr(2142));
}

TEST_F(MaskRegistration, UserRightQueries) {
  auto rights = TGClass_UserRights::CreateRoot();
  // Each query reads its own right type: 7 for project options, 8 for hidden methods, 9 for user
  // methods and 10 for the lab parameters.
  rights->AddRight(7, QStringLiteral("P01=33"));
  rights->AddRight(8, QStringLiteral("12"));
  rights->AddRight(9, QStringLiteral("x"));
  rights->AddRight(10, QStringLiteral("lab"));
  EXPECT_EQ(rights->CheckProjectOptions(QStringLiteral("P01"), 1), 33);
  // CheckProjectOptions compares the project with its letter case and gives back the value passed
  // in, here 1, when nothing fits. IsHiddenProject finds the same entry by "p01".
  EXPECT_EQ(rights->CheckProjectOptions(QStringLiteral("p01"), 1), 1);
  EXPECT_TRUE(rights->CheckProjectHidden(QStringLiteral("P01"), 33));
  EXPECT_TRUE(rights->IsHiddenProject(QStringLiteral("p01")));
  EXPECT_FALSE(rights->CheckProjectHidden(QStringLiteral("P02"), 1));
  EXPECT_TRUE(rights->IsHiddenMethod(12));
  EXPECT_FALSE(rights->IsHiddenMethod(-1));
  EXPECT_TRUE(rights->IsUserMethod(0)) << "a value that is no number counts as 0";
  EXPECT_EQ(rights->GetLabParams(), QStringLiteral("lab"));
  EXPECT_TRUE(rights->HasRightVal(12));
}

}  // namespace

// The system registration takes over the hook when it is created, so the hook has to be set before
// that call. A registration made with CreateRoot, like R, does not get it.
TEST_F(MaskRegistration, TheSystemRegistrationTakesTheInstalledMaskChoice) {
  AddMask("A", qmaskt_GeneralData);
  AddMask("B", qmaskt_GeneralData);
  R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QStringLiteral("A"));
  R->AddToMaskLists(QStringLiteral("ABDBSEP3"), QStringLiteral("B"));
  QStringList offered;
  TQuarloMaskType offeredType = qmaskt_LayerData;
  SetSelectInputMaskHook([&](TGClass_InputMaskRegistration* Sender, const TStringList& List, TQuarloMaskType Type,
                             const QString&) -> TGClass_Mask* {
    for (int i = 0; i < List.Count(); ++i) offered << List[i];
    offeredType = Type;
    return Sender->TryLoadQuarloMask(Type, QStringLiteral("B"));
  });
  EXPECT_FALSE(R->OnSelectInputMask) << "a registration of its own is not the system's";
  TGClass_InputMaskRegistration* system = CreateSystemInputMaskRegistration();
  system->MaskFolder = Folder;
  // Both parts are needed: the list under "ABDBSEP3" supplies the descriptors A and B, the items
  // supply the names and types for the texts offered.
  system->RegistrationItems()->AssignClass(R->RegistrationItems());
  system->MaskLists()->AssignClass(R->MaskLists());
  bool changed = false;
  TGClass_Mask* m =
      system->LoadQuarloEditMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData, MaskOptionBit(mslop_ShowDialog), changed);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Descriptor(), QStringLiteral("B"));
  EXPECT_EQ(offered, (QStringList{"Name A [A]", "Name B [B]"}));
  EXPECT_EQ(offeredType, qmaskt_GeneralData);
  EXPECT_EQ(system->GetIniMask(QStringLiteral("ABDBSEP3"), qmaskt_GeneralData), QStringLiteral("B"));
  // The hook refers to local variables of this test and is held outside the fixture, so it has to
  // be cleared before they go.
  SetSelectInputMaskHook({});
  EXPECT_FALSE(CreateSystemInputMaskRegistration()->OnSelectInputMask);
  FreeSystemInputMaskRegistration();
}
