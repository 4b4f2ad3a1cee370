// The registration items' derived options, their local part read from Descriptor + ".dril"
// (hand-made files, missing, damaged, descriptors that must not become file names), its
// display names, its copy with the item, and the information link's address.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "dictionaries/DictionaryTestSupport.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// An ASSERT leaves only this function, not the test that called it, and needs a void return type.
// Opening for writing empties an existing file, and the destructor of QFile closes it, so the
// bytes are on disk when the function returns.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The first bytes of a ".dril" file: old class number 0, the identifier's length 22, the
// identifier and the version 1.0.
QByteArray DrilHeader() {
  // The lengths 4 and 2 are given because the literals contain zero bytes, at which a plain C
  // string would end. Numbers have their low byte first, so 16 00 is 22, the length of the
  // identifier. The header is 4 + 22 + 2 = 28 bytes long.
  return QByteArray("\x00\x00\x16\x00", 4) + QByteArray("Quarlo-DicRegItemLocal") + QByteArray("\x01\x00", 2);
}

// A ".dril" file made by hand: the header above, then the local part's body.
QByteArray HandMadeDril(const QString& Base, bool Use) {
  // Only the header is written by hand; the body comes from the class's own save.
  auto local = TGClass_DictionaryRegistrationItemLocal::CreateRoot();
  local->DRIL_LinkInfo()->SetLinkInfoBaseURL(Base);
  local->DRIL_LinkInfo()->SetUseLinkInfo(Use);
  const QByteArray saved = local->SaveQuarloClassToBytes();
  // Cuts the saved header off by the length of the hand-made one, 28 bytes. This works only as
  // long as both headers are equally long; otherwise the body would start at the wrong byte.
  return DrilHeader() + saved.mid(DrilHeader().size());
}

// Works in a temporary folder of its own for each test. Members are destroyed in reverse order, so
// the registration goes before the folder is removed.
class RegistrationItemLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDictionaryClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without its
    // folder.
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("syslib")));
    // Ends with a slash because the tests append file names to it directly.
    Folder = Dir.path() + QStringLiteral("/syslib/");
    // The hook reads Folder at each call and not once here, so Folder must be set before anything
    // asks for the system folder.
    SetDictionarySystemFolderHook([this] { return Folder; });
    Reg = TGClass_DictionaryRegistration::CreateRoot();
  }
  // Adding an item also reads its ".dril" file. A test that wants the file to count has to write
  // it before this call, and an error in the file is raised out of it.
  TGClass_DictionaryRegistrationItem* Add(const QString& Descriptor) {
    return Reg->AddRegistrationItem(Descriptor, QStringLiteral("Soils"), QStringLiteral(","), 0, 1);
  }
  // An item has a local part even when there is no file for it, so the chain is followed without
  // null checks.
  TGClass_DRIL_LinkInfo* LinkOf(TGClass_DictionaryRegistrationItem* Item) {
    return Item->DictionaryRegistrationItemLocal()->DRIL_LinkInfo();
  }
  QTemporaryDir Dir;
  QString Folder;
  TQuarloPtr<TGClass_DictionaryRegistration> Reg;
};

}  // namespace

TEST_F(RegistrationItemLocal, OptionBitsGiveTheDerivedOptions) {
  struct Case {
    quint32 Options;
    int Type;
    bool AllowCodeChange;
  };
  // The lowest three bits are the type and bit 8 forbids changing codes. In the last case 7 | 8 is
  // 15: its lowest three bits give type 7, and the set bit 8 makes AllowCodeChange() false.
  for (const Case& c : {Case{0, 0, true}, Case{1u | 4u, 5, true}, Case{8u, 0, false}, Case{7u | 8u, 7, false}}) {
    TGClass_DictionaryRegistrationItem* item = Add(QStringLiteral("OPT"));
    item->SetOptions(c.Options);
    EXPECT_EQ(item->DRI_DictionaryType(), c.Type) << c.Options;
    EXPECT_EQ(item->AllowCodeChange(), c.AllowCodeChange) << c.Options;
  }
}

TEST_F(RegistrationItemLocal, TheLinkAddressEncodesItsValues) {
  auto link = TGClass_DRIL_LinkInfo::CreateRoot();
  link->SetLinkInfoBaseURL(QStringLiteral("https://info.example/dic/"));
  struct Case {
    const char* Dictionary;
    const char* Code;
    const char* Tail;
  };
  // An "&" or "=" left as it is would end the value or start another parameter, so the code
  // "A&B=1" has to become "A%26B%3D1". The "Ü" turns into two escapes, %C3%9C, because its UTF-8
  // form has two bytes.
  for (const Case& c : {Case{"D", "C x", "DictionaryItemInfo?Dictionary=D&Code=C%20x"},
                        Case{"D", "A&B=1", "DictionaryItemInfo?Dictionary=D&Code=A%26B%3D1"},
                        Case{"BOD", "Ü/?", "DictionaryItemInfo?Dictionary=BOD&Code=%C3%9C%2F%3F"}}) {
    const QString url = link->GetURL(QString::fromUtf8(c.Dictionary), QString::fromUtf8(c.Code));
    EXPECT_EQ(url, QStringLiteral("https://info.example/dic/") + QString::fromLatin1(c.Tail)) << c.Code;
  }
  EXPECT_FALSE(link->UseLinkInfo()) << "off when made";
}

TEST_F(RegistrationItemLocal, AHandMadeDrilFileLoadsWithTheItem) {
  const QByteArray bytes = HandMadeDril(QStringLiteral("https://info.example/"), true);
  ASSERT_TRUE(bytes.startsWith(DrilHeader()));
  // Written before the item is added, since the item reads the file at that moment.
  WriteBytes(Folder + QStringLiteral("HAND.dril"), bytes);
  TGClass_DictionaryRegistrationItem* item = Add(QStringLiteral("HAND"));
  EXPECT_TRUE(LinkOf(item)->UseLinkInfo());
  EXPECT_EQ(LinkOf(item)->LinkInfoBaseURL(), QStringLiteral("https://info.example/"));

  // A registration read from its file reads the local parts of its items.
  Reg->SaveDictionaryRegistration(Folder);
  // A new object is needed here: the item in Reg already holds the local part in memory and would
  // prove nothing about the load.
  auto loaded = TGClass_DictionaryRegistration::CreateRoot();
  loaded->LoadQuarloClassFromFile(Folder + QStringLiteral("DICREG.SYS"), true);
  TGClass_DictionaryRegistrationItem* again = loaded->GetRegistrationItemByDescriptor(QStringLiteral("HAND"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(LinkOf(again)->UseLinkInfo());

  // The local part is not stored with the registration.
  QFile::remove(Folder + QStringLiteral("HAND.dril"));
  auto without = TGClass_DictionaryRegistration::CreateRoot();
  without->LoadQuarloClassFromFile(Folder + QStringLiteral("DICREG.SYS"), true);
  EXPECT_FALSE(LinkOf(without->GetRegistrationItemByDescriptor(QStringLiteral("HAND")))->UseLinkInfo());
}

TEST_F(RegistrationItemLocal, AMissingDrilIsNoErrorAndADamagedOneRaisesOutOfTheLoad) {
  TGClass_DictionaryRegistrationItem* plain = Add(QStringLiteral("NONE"));
  EXPECT_FALSE(LinkOf(plain)->UseLinkInfo());
  // Saved while no ".dril" file exists, so DICREG.SYS itself is intact and the error in the later
  // load can come only from the damaged local file.
  Reg->SaveDictionaryRegistration(Folder);

  QByteArray damaged = HandMadeDril(QStringLiteral("https://info.example/"), true);
  // Leaves the header whole and ends the file inside the body, so the identifier is accepted and
  // the error arises while the content is read.
  damaged.chop(3);
  WriteBytes(Folder + QStringLiteral("NONE.dril"), damaged);
  EXPECT_NE(ErrorOf([&] { Add(QStringLiteral("NONE")); }), 0);
  auto loaded = TGClass_DictionaryRegistration::CreateRoot();
  EXPECT_NE(ErrorOf([&] { loaded->LoadQuarloClassFromFile(Folder + QStringLiteral("DICREG.SYS"), true); }), 0);

  // Here even the header is wrong, the opposite of the shortened file above.
  WriteBytes(Folder + QStringLiteral("NONE.dril"), QByteArray("not a class stream at all"));
  EXPECT_NE(ErrorOf([&] { Add(QStringLiteral("NONE")); }), 0);
}

TEST_F(RegistrationItemLocal, ADescriptorReadsNoFileItMayNotName) {
  // A local part beside the system library folder and one with a name too long for a
  // descriptor: neither may be reached through a descriptor.
  const QByteArray bytes = HandMadeDril(QStringLiteral("https://outside.example/"), true);
  // Lies one level above Folder, exactly where Folder + "../OUT.dril" would lead. The file exists
  // and is valid, so the link stays off only if the descriptor is refused.
  WriteBytes(Dir.path() + QStringLiteral("/OUT.dril"), bytes);
  WriteBytes(Folder + QStringLiteral("TOOLONGNAME.dril"), bytes);
  WriteBytes(Folder + QStringLiteral("GOOD.dril"), bytes);
  struct Case {
    const char* Descriptor;
    bool Read;
  };
  // An unusable descriptor does not raise; its item just keeps the defaults. "good" has to find
  // GOOD.dril too, so the letter case of a descriptor makes no difference.
  for (const Case& c : {Case{"../OUT", false}, Case{"..", false}, Case{"TOOLONGNAME", false}, Case{"a/b", false},
                        Case{"GOOD", true}, Case{"good", true}}) {
    TGClass_DictionaryRegistrationItem* item = Add(QString::fromLatin1(c.Descriptor));
    EXPECT_EQ(LinkOf(item)->UseLinkInfo(), c.Read) << c.Descriptor;
  }
}

TEST_F(RegistrationItemLocal, TheLocalNamesFollowTheItem) {
  // No localised names: the plain name as the English entry.
  auto* bare = AddItemOf<TGClass_DictionaryRegistrationItem>(Reg->RegistrationItems());
  bare->SetDescriptor(QStringLiteral("BARE"));
  bare->SetDisplayName(QStringLiteral("Plain name"));
  // Comes after SetDisplayName, so that nothing the setter may have entered in the list remains
  // and AddDRIL has only the plain name to go by.
  bare->DisplayName_LocalizeStrings()->ClearContent();
  bare->AddDRIL();
  TGClass_LocalizeStrings* names = bare->DictionaryRegistrationItemLocal()->DisplayName_LocalizeStrings();
  EXPECT_EQ(names->Count(), 1);
  EXPECT_EQ(names->GetString(gstr_english), QStringLiteral("Plain name"));
  // Localised names: a copy.
  TGClass_DictionaryRegistrationItem* named = Add(QStringLiteral("NAMED"));
  named->DisplayName_LocalizeStrings()->SetString(gstr_german, QStringLiteral("Böden"));
  // The local part was already made when the item was added, before the German name existed. A
  // second call is needed to take that name over.
  named->AddDRIL();
  TGClass_LocalizeStrings* copy = named->DictionaryRegistrationItemLocal()->DisplayName_LocalizeStrings();
  EXPECT_EQ(copy->Count(), named->DisplayName_LocalizeStrings()->Count());
  EXPECT_EQ(copy->GetString(gstr_german), QStringLiteral("Böden"));
  EXPECT_EQ(named->DictionaryRegistrationItemLocal()->GetUserClassName(), named->DisplayNameCLDefault());
}

TEST_F(RegistrationItemLocal, TheLocalPartIsCopiedWithTheItem) {
  TGClass_DictionaryRegistrationItem* source = Add(QStringLiteral("SRC"));
  // Set in memory only, with no file for SRC, so the target can get these values only from
  // AssignClass.
  LinkOf(source)->SetLinkInfoBaseURL(QStringLiteral("https://copy.example/"));
  LinkOf(source)->SetUseLinkInfo(true);
  source->Dic_DatabaseName = QStringLiteral("db");
  TGClass_DictionaryRegistrationItem* target = Add(QStringLiteral("DST"));
  target->AssignClass(source);
  EXPECT_TRUE(LinkOf(target)->UseLinkInfo());
  EXPECT_EQ(LinkOf(target)->LinkInfoBaseURL(), QStringLiteral("https://copy.example/"));
  EXPECT_EQ(target->Dic_DatabaseName, QStringLiteral("db"));
  // The target keeps a local part of its own. If both items shared one, a change to either would
  // show in the other.
  EXPECT_NE(target->DictionaryRegistrationItemLocal(), source->DictionaryRegistrationItemLocal());
}

TEST_F(RegistrationItemLocal, TheItemListAndTheLocalClasses) {
  TCollectionOptions options;
  Reg->RegistrationItems()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionFrameOption.toInt(), 1033);
  EXPECT_EQ(options.HintRes, 3256);
  EXPECT_EQ(options.MinItemCount, 0);
  auto link = TGClass_DRIL_LinkInfo::CreateRoot();
  EXPECT_EQ(link->GetUserClassName(), ResStr(10548));
  EXPECT_EQ(link->GetImageIndex(), 190);
  auto local = TGClass_DictionaryRegistrationItemLocal::CreateRoot();
  EXPECT_EQ(local->GetImageIndex(), 334);
  // Starts at -1 so that the 0 checked below must have been written by GetStmIdf. That 0, the
  // identifier and the version 1.0 are the values DrilHeader() spells out byte by byte.
  qint16 oldID = -1;
  const TSTMIdf idf = local->GetStmIdf(oldID);
  EXPECT_EQ(oldID, 0);
  EXPECT_EQ(idf.STM_ID, QStringLiteral("Quarlo-DicRegItemLocal"));
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(idf.STM_SVLo, 0);
  // Deleting from an items list without a registration is always allowed.
  auto items = TGClass_DictionaryRegistrationItems::CreateRoot();
  auto* item = AddItemOf<TGClass_DictionaryRegistrationItem>(items.get());
  QString message;
  EXPECT_TRUE(items->CanDeleteCollectionItem(item, message));
}
