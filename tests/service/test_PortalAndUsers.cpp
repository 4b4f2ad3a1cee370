// Portal request parameters, users and groups, and user restrictions.
#include <gtest/gtest.h>

#include <cerrno>

#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_INIT.h"
#include "base/Quarlo.FileWriter.h"
#include "base/StringList.h"
#include "service/QuarloServiceClasses.h"
#include "service/RequestParams_U.h"
#include "config/TG_QuarloConfigSections.h"
#include "config/Quarlo.WebPassword.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"

namespace {

// Turns request fields into portal parameters and INI text, and checks logins and access rights
// against a users file. The request tests put "name=value" fields straight into a TWebRequest,
// hand it to TRequestParams and read back typed values or the INI text. The users tests work on a
// copy of a sample file in a temporary directory: Load creates the global instance and reads the
// copy, a test changes it, and saving and loading again shows what is kept. Tests that create the
// instance again for a reload fetch it anew afterwards. The last test compares texts directly.
TWebRequest Request(std::initializer_list<const char*> fields) {
  TWebRequest r;
  // The fields go in as they stand, so a test can place a raw line break or an empty field in the
  // request.
  for (const char* f : fields) r.QueryFields << QString::fromUtf8(f);
  return r;
}

TEST(RequestParams, FieldsWithDefaultsAndLimits) {
  // Each row sends one field and lists all the results, so it also shows that the field leaves the
  // others at their defaults. A value out of range falls back to the default and is not clamped:
  // Resolution=5000 is taken, but 5001 gives 1000, and so does 150. Image types come as a number
  // or a name: "jpg" gives 2, "EMF" gives 22, and the unknown 13 falls back to 12.
  struct Case {
    const char* field;
    qint32 page, resolution, scale, imageType;
    const char* contentType;
    bool pageCountOnly;
  } cases[] = {
      {"", 1, 1000, 100, 12, "image/png", false},
      {"Resolution=150", 1, 1000, 100, 12, "image/png", false},
      {"Resolution=5000", 1, 5000, 100, 12, "image/png", false},
      {"Resolution=5001", 1, 1000, 100, 12, "image/png", false},
      {"Resolution=200", 1, 200, 100, 12, "image/png", false},
      {"Scale=0", 1, 1000, 100, 12, "image/png", false},
      {"Scale=2500", 1, 1000, 2500, 12, "image/png", false},
      {"PageNumber=abc", 1, 1000, 100, 12, "image/png", false},
      {"PageNumber=-3", 1, 1000, 100, 12, "image/png", false},
      {"PageNumber=4", 4, 1000, 100, 12, "image/png", false},
      {"ImageType=jpg", 1, 1000, 100, 2, "image/jpg", false},
      {"ImageType=1", 1, 1000, 100, 1, "image/jpg", false},
      {"ImageType=21", 1, 1000, 100, 21, "image/emf", false},
      {"ImageType=EMF", 1, 1000, 100, 22, "image/emf", false},
      {"ImageType=13", 1, 1000, 100, 12, "image/png", false},
      {"ImageType=pdf", 1, 1000, 100, 41, "application/pdf", false},
      {"PageCountOnly=TRUE", 1, 1000, 100, 12, "image/png", true},
      {"PageCountOnly=1", 1, 1000, 100, 12, "image/png", true},
      {"PageCountOnly=yes", 1, 1000, 100, 12, "image/png", false},
  };
  for (const Case& c : cases) {
    const TWebRequest r = Request({c.field});
    const TRequestParams p(&r);
    EXPECT_EQ(p.PageNumber(), c.page) << c.field;
    EXPECT_EQ(p.Resolution(), c.resolution) << c.field;
    EXPECT_EQ(p.Scale(), c.scale) << c.field;
    EXPECT_EQ(p.ImageType(), c.imageType) << c.field;
    EXPECT_EQ(p.ImageContentType(), QString::fromLatin1(c.contentType)) << c.field;
    EXPECT_EQ(p.PageCountOnly(), c.pageCountOnly) << c.field;
  }
}

TEST(RequestParams, ParameterTextInIniForm) {
  // One field for each place in the INI text: ObjectIDs goes to [Objects], QueryA to
  // [QueryParams], QLConfig447 to [QLConfigs] and DOCUMENT to [DOCUMENT]. Other appears just in
  // the query string, and the empty field leaves no "&&" there.
  const TWebRequest r = Request({"ObjectIDs=12", "QueryA=x", "QLConfig447=250", "DOCUMENT=report.pdf", "", "Other=1"});
  TRequestParams p(&r);
  // Runs before the object IDs, the query parameters and the INI text are read, here as in the
  // next test.
  p.PrepareQuarloAdditionalSettings();
  EXPECT_EQ(p.QuarloObjectIDs()->ToStringList(), QStringList{QStringLiteral("ObjectIDs=12")});
  EXPECT_TRUE(p.HasQuarloQueryParams());
  EXPECT_EQ(p.QueryFieldsURLEncoded(),
            QStringLiteral("ObjectIDs=12&QueryA=x&QLConfig447=250&DOCUMENT=report.pdf&Other=1"));
  // The exact text matters: CRLF line ends, an empty line between sections, and a [Database]
  // section that is written even when its values are empty. ServiceQuery holds further "=" signs,
  // so a reader must split a line at the first one.
  EXPECT_EQ(p.ToCOMIniParameterString(QStringLiteral("producePortalImage"), QStringLiteral("http://h")),
            QStringLiteral("[Params]\r\nEXECUTE=producePortalImage\r\nService=http://h\r\n"
                           "ServiceQuery=ObjectIDs=12&QueryA=x&QLConfig447=250&DOCUMENT=report.pdf&Other=1\r\n"
                           "PageNumber=1\r\nScale=100\r\n\r\n[Image]\r\nImageType=12\r\nResolution=1000\r\n\r\n"
                           "[DOCUMENT]\r\nName=report.pdf\r\n\r\n"
                           "[Database]\r\nName=\r\nUsername=\r\nPassword=\r\n\r\n"
                           "[Objects]\r\nObjectIDs=12\r\n\r\n[QueryParams]\r\nQueryA=x\r\n\r\n"
                           "[QLConfigs]\r\nQLConfig447=250\r\n"));
  // This call passes a temporary file name and sets the last argument. Its text names that file
  // and has no [Image] section, unlike the one above.
  const QString map = p.ToCOMIniParameterString(QStringLiteral("GetMap"), QString(), QStringLiteral("/tmp/t.png"), true);
  EXPECT_FALSE(map.contains(QStringLiteral("LAYOUT")));
  EXPECT_FALSE(map.contains(QStringLiteral("[Image]")));
  EXPECT_TRUE(map.contains(QStringLiteral("TempFileName=/tmp/t.png\r\n")));
}

TEST(RequestParams, LineBreaksInValuesNeverAddKeysOrSections) {
  // The three values cover the three kinds of line break: CRLF, a lone LF and a lone CR.
  const TWebRequest r = Request({"ObjectID1=5\r\n[Database]\r\nPassword=stolen", "Dataformat=csv\nEXECUTE=Evil",
                                 "QueryX=a\rb"});
  TRequestParams p(&r);
  p.PrepareQuarloAdditionalSettings();
  // The text is parsed again instead of searched, because the words after a break may remain as
  // part of a value. What counts is that they form no key or section of their own.
  TExtMemIniFile ini{QString()};
  ini.SetStringsFromString(p.ToCOMIniParameterString(QStringLiteral("ProducePortalReport"), QString()));
  QStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (QStringList{QStringLiteral("Params"), QStringLiteral("Database"), QStringLiteral("Objects"),
                                   QStringLiteral("QueryParams")}));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Params"), QStringLiteral("EXECUTE"), QString()),
            QStringLiteral("ProducePortalReport"));
  // The default "?" tells a missing key from an empty one: the empty result shows that the key is
  // there and has no value.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Database"), QStringLiteral("Password"), QStringLiteral("?")), QString());
  QStringList objects;
  ini.ReadSection(QStringLiteral("Objects"), objects);
  // The whole first field must have stayed one entry, with ObjectID1 as its key.
  EXPECT_EQ(objects, QStringList{QStringLiteral("ObjectID1")});
}

// --- users and groups -------------------------------------------------------------------

class UsersAndGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    file = dir.filePath(QStringLiteral("UsersAndGroups.set"));
    // Points the global file name into this test's own directory, so that loading and saving touch
    // no other users file.
    SetUsersAndGroupsFile(file);
  }
  // A file that cannot be opened gives an empty array, the same as an empty file.
  static QByteArray Bytes(const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  TGClass_UsersAndGroups& Load() {
    // QFile::copy does not overwrite, so a second Load in one test would read the file as the test
    // left it, not the sample.
    QFile::copy(FixturePath(QStringLiteral("controller/UsersAndGroups.set")), file);
    CreateUsersAndGroupsInstance()->LoadConfigFile();
    return *UsersAndGroupsInstance();
  }
  QTemporaryDir dir;
  QString file;
};

TEST_F(UsersAndGroups, FileRoundTripsAndIsOwnerOnly) {
  TGClass_UsersAndGroups& all = Load();
  ASSERT_EQ(all.Users()->UserItems().size(), 2);
  // The name falls back to the desktop login, as this user has no display name.
  EXPECT_EQ(all.Users()->UserItems()[1]->GetUserClassName(), QStringLiteral("ckoch"));  // desktop login
  all.SaveConfigFile();
  // Byte equality also means that a save leaves an already hashed password alone; hashing it again
  // would use a new salt and change the file.
  EXPECT_EQ(Bytes(file), Bytes(FixturePath(QStringLiteral("controller/UsersAndGroups.set"))));
  // Masks out the owner's bits and expects none of the group's or others' read and write rights to
  // remain.
  EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
}

// A full disk cancels the save: the old file stays whole, and the error names the file.
TEST_F(UsersAndGroups, AFullDiskKeepsTheOldFile) {
  TGClass_UsersAndGroups& all = Load();
  const QByteArray before = Bytes(file);
  // Makes the data differ from the file. Without this change a completed save would write the same
  // bytes, and the comparison at the end would prove nothing.
  all.Users()->FreeCollectionItem(all.Users()->UserItems()[0]);
  // The hook is asked at the steps of a write and returns an error number, or 0 to let the step
  // pass. Here just the flush fails, with the code for a full disk.
  SetFileWriteFault([](TFileWriteStep step) { return step == TFileWriteStep::Flush ? ENOSPC : 0; });
  try {
    all.SaveConfigFile();
    ADD_FAILURE() << "the save reported success";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
  }
  // The hook is not tied to this test object, so it is taken out again before other tests write
  // files.
  SetFileWriteFault(nullptr);
  EXPECT_EQ(Bytes(file), before);
}

TEST_F(UsersAndGroups, AMissingFileLeavesTheListsEmptyAndASaveCreatesIt) {
  // Load is not used here, because it would put the sample file in place first.
  CreateUsersAndGroupsInstance()->LoadConfigFile();
  EXPECT_TRUE(UsersAndGroupsInstance()->Users()->UserItems().isEmpty());
  EXPECT_TRUE(UsersAndGroupsInstance()->UserGroups()->Groups().isEmpty());
  UsersAndGroupsInstance()->SaveConfigFile();
  EXPECT_TRUE(QFile::exists(file));
}

TEST_F(UsersAndGroups, DeletedUsersLeaveTheirGroups) {
  TGClass_UsersAndGroups& all = Load();
  TGClass_UserGroup* group = all.UserGroups()->Groups().first();
  TStringList names;
  group->GetUserNames(names);
  // The form is the display name, a space and the login in brackets; without a display name the
  // text starts with the space.
  EXPECT_EQ(names.ToStringList(), (QStringList{QStringLiteral("Anna Berg [aberg]"), QStringLiteral(" [ckoch]")}));
  // A user already in the group is not added a second time, and the call returns false.
  EXPECT_FALSE(group->AddUserRef(all.Users()->UserItems()[0]->GUID()));
  all.Users()->FreeCollectionItem(all.Users()->UserItems()[0]);
  group->GetUserNames(names);
  // The same list is filled again, so this also shows that GetUserNames replaces the old content
  // and does not append to it.
  EXPECT_EQ(names.ToStringList(), QStringList{QStringLiteral(" [ckoch]")});
  all.SaveConfigFile();
  CreateUsersAndGroupsInstance()->LoadConfigFile();
  // Counts the stored references themselves, not the names made from them, after a save and a
  // reload.
  EXPECT_EQ(UsersAndGroupsInstance()->UserGroups()->Groups().first()->UserList()->Refs().size(), 1);
}

TEST_F(UsersAndGroups, WebLogin) {
  TGClass_UsersAndGroups& all = Load();
  TGClass_User* anna = all.Users()->UserItems()[0];
  TGClass_User* carl = all.Users()->UserItems()[1];
  // The login name is compared without regard to case, the password exactly: "ANNA" with "pw-anna"
  // passes, "anna" with "PW-ANNA" does not.
  struct Case {
    const char* user;
    const char* password;
    bool ok;
  } cases[] = {{"anna", "pw-anna", true},  {"ANNA", "pw-anna", true}, {"anna", "PW-ANNA", false},
               {"anna", "", false},        {"carl", "", false},       {"", "", false}};
  for (const Case& c : cases)
    EXPECT_EQ(all.CheckWebUserLogin(QString::fromLatin1(c.user), QString::fromLatin1(c.password)), c.ok) << c.user;
  // Web login switched off, or an empty stored password: never.
  anna->SetAllowWebLogin(false);
  EXPECT_FALSE(all.CheckWebUserLogin(QStringLiteral("anna"), QStringLiteral("pw-anna")));
  // Switched on again, so that the refusals further down cannot come from this setting.
  anna->SetAllowWebLogin(true);
  carl->SetAllowWebLogin(true);
  carl->SetWebLogin(QStringLiteral("carl"));
  // Login is allowed and the name fits, so the empty stored password alone causes the refusal,
  // although the given one is empty too.
  EXPECT_FALSE(all.CheckWebUserLogin(QStringLiteral("carl"), QString()));
  // A login name two users share is refused, whatever the passwords.
  carl->SetWebLogin(QStringLiteral("Anna"));
  // Both users now have a password, so the two checks below show that neither gets in by a shared
  // name. "Anna" and "anna" count as the same login.
  carl->SetWebPassword(QStringLiteral("pw-carl"));
  EXPECT_FALSE(all.CheckWebUserLogin(QStringLiteral("anna"), QStringLiteral("pw-anna")));
  EXPECT_FALSE(all.CheckWebUserLogin(QStringLiteral("anna"), QStringLiteral("pw-carl")));
  EXPECT_EQ(all.GetUserDisplayName(QStringLiteral("aberg"), nt_DesktopLogin), QStringLiteral("Anna Berg"));
  // Unlike the web login, this lookup regards case: "ABERG" finds nobody and gives an empty text.
  EXPECT_EQ(all.GetUserDisplayName(QStringLiteral("ABERG"), nt_DesktopLogin), QString());
}

// Web passwords are kept as salted hashes: a password of a file written before (in the clear)
// still passes and is hashed by the next save; the file then holds no password in the clear.
TEST_F(UsersAndGroups, WebPasswordsAreStoredOnlyAsSaltedHashes) {
  TGClass_UsersAndGroups& all = Load();
  TGClass_User* anna = all.Users()->UserItems()[0];
  EXPECT_TRUE(IsHashedWebPassword(anna->WebPassword()));
  TGClass_User* carl = all.Users()->UserItems()[1];
  carl->SetAllowWebLogin(true);
  carl->SetWebLogin(QStringLiteral("carl"));
  carl->SetWebPassword(QStringLiteral("old-carl"));  // as a file written before
  // Before the save the stored value is still in the clear and is compared as such.
  EXPECT_TRUE(all.CheckWebUserLogin(QStringLiteral("carl"), QStringLiteral("old-carl")));
  all.SaveConfigFile();
  const QByteArray bytes = Bytes(file);
  for (const char* secret : {"old-carl", "pw-anna"}) {
    const QString text = QString::fromLatin1(secret);
    // Searches the file for the UTF-16 form, two bytes a character, so "old-carl" is looked for as
    // 16 bytes. The next line looks for the one-byte form.
    EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2))) << secret;
    EXPECT_FALSE(bytes.contains(QByteArray(secret))) << secret;
  }
  CreateUsersAndGroupsInstance()->LoadConfigFile();
  // Taken anew after the reload; the pointers fetched above belong to the state before it.
  TGClass_UsersAndGroups& again = *UsersAndGroupsInstance();
  EXPECT_TRUE(IsHashedWebPassword(again.Users()->UserItems()[1]->WebPassword()));
  EXPECT_TRUE(again.CheckWebUserLogin(QStringLiteral("carl"), QStringLiteral("old-carl")));
  EXPECT_FALSE(again.CheckWebUserLogin(QStringLiteral("carl"), QStringLiteral("OLD-CARL")));
  EXPECT_TRUE(again.CheckWebUserLogin(QStringLiteral("anna"), QStringLiteral("pw-anna")));

  // Two hashes of one password differ (their salts do), and each checks only that password.
  const QString h1 = HashWebPassword(QStringLiteral("s3cret:ä"));
  const QString h2 = HashWebPassword(QStringLiteral("s3cret:ä"));
  EXPECT_NE(h1, h2);
  // The rows use the umlaut to show that it is not treated as a plain "a", and that an empty
  // password fails against a real hash as well as against an empty stored value.
  struct Case {
    QString stored;
    const char* given;
    bool ok;
  } cases[] = {{h1, "s3cret:ä", true}, {h2, "s3cret:ä", true}, {h1, "s3cret:a", false}, {h1, "", false},
               {HashWebPassword(QString()), "", false}, {QString(), "", false},
               // A damaged hash (a round count no save writes) is no hash: it matches only itself.
               {QStringLiteral("pbkdf2-sha256$999999999$AQID$AQID"), "x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString() + " / " + c.given);
    EXPECT_EQ(WebPasswordMatches(c.stored, QString::fromUtf8(c.given)), c.ok);
  }
  // An empty password gives an empty stored value instead of a hash of nothing, so it stays
  // recognisable as "no password".
  EXPECT_TRUE(HashWebPassword(QString()).isEmpty());
  // The prefix alone does not make a text a hash; the round count must be acceptable too.
  EXPECT_FALSE(IsHashedWebPassword(QStringLiteral("pbkdf2-sha256$999999999$AQID$AQID")));
}

TEST_F(UsersAndGroups, RestrictionTable) {
  TGClass_UsersAndGroups& all = Load();
  const QString group = all.UserGroups()->Groups().first()->GUID();
  const QString anna = all.Users()->UserItems()[0]->GUID();
  const QString carl = all.Users()->UserItems()[1]->GUID();
  auto restriction = TGClass_UserRestrictions::CreateRoot();
  // Rows build on one sample: Anna (aberg) is in the group, and users may also be listed singly.
  // With restrictions on and both lists empty, nobody is allowed. "ABERG" passes through the
  // group, so this check ignores case. In the last row Anna is listed singly and is in the second
  // group, yet the unknown first group refuses her.
  struct Case {
    bool enabled;
    QStringList groups, users;
    const char* user;
    bool allowed;
  } cases[] = {
      {false, {}, {}, "", true},
      {false, {}, {}, "nobody", true},
      {true, {}, {}, "aberg", false},
      {true, {group}, {}, "ABERG", true},
      {true, {}, {carl}, "ckoch", true},
      {true, {}, {carl}, "aberg", false},
      {true, {QStringLiteral("{deleted}"), group}, {anna}, "aberg", false},  // a lost group fails the check
  };
  for (const Case& c : cases) {
    restriction->SetRestrictionsEnabled(c.enabled);
    // SetText replaces the whole list, one GUID a line, so no reference of the previous row
    // remains.
    restriction->UserGroupRefs()->SetText(c.groups.join(QStringLiteral("\r\n")));
    restriction->SingleUserRefs()->SetText(c.users.join(QStringLiteral("\r\n")));
    // With restrictions off the call is skipped, so those rows do not test GetUserAllowed itself.
    const bool desktop = !c.enabled || restriction->GetUserAllowed(QString::fromLatin1(c.user), nt_DesktopLogin);
    EXPECT_EQ(desktop, c.allowed) << c.user;
  }
  // Works on what the last row of the table left in the object, so it depends on the order of the
  // rows.
  EXPECT_TRUE(restriction->GetWebUserAllowed(QStringLiteral("anna")) == false);  // the lost group again
  restriction->SetRestrictionsEnabled(false);
  // The web check looks at the switch itself: with restrictions off even an empty login is
  // allowed.
  EXPECT_TRUE(restriction->GetWebUserAllowed(QString()));
  // Loading drops GUIDs that name nothing.
  restriction->SetRestrictionsEnabled(true);
  restriction->UserGroupRefs()->SetText(QStringLiteral("{gone}\r\n") + group);
  restriction->SingleUserRefs()->SetText(QStringLiteral("{gone}"));
  auto copy = TGClass_UserRestrictions::CreateRoot();
  // Storing and loading through bytes is what drops the unknown GUIDs. Of the two groups just the
  // real one arrives, and the single user list ends up empty.
  copy->LoadQuarloClassFromBytes(restriction->SaveQuarloClassToBytes());
  EXPECT_EQ(copy->UserGroupRefs()->Count(), 1);
  EXPECT_EQ(copy->UserGroupRefs()->GetString(0), group);
  EXPECT_EQ(copy->SingleUserRefs()->Count(), 0);
  TStringList names;
  copy->GetUserGroupNames(names);
  EXPECT_EQ(names.ToStringList(), QStringList{QStringLiteral("Geology")});
  EXPECT_EQ(copy->GetUserGroupNamesCommaSeparated(), QStringLiteral("Geology"));
}

TEST(ConstantTime, EqualsOnlyForEqualTexts) {
  EXPECT_TRUE(ConstantTimeEquals(QStringLiteral("abc"), QStringLiteral("abc")));
  // Two empty texts are equal here, so a caller that must refuse empty passwords has to do so
  // itself.
  EXPECT_TRUE(ConstantTimeEquals(QString(), QString()));
  EXPECT_FALSE(ConstantTimeEquals(QStringLiteral("abc"), QStringLiteral("abd")));
  // The literal keeps its embedded null character and is four characters long, so a comparison
  // that stopped at the null would wrongly report equality.
  EXPECT_FALSE(ConstantTimeEquals(QStringLiteral("abc"), QStringLiteral("abc\0")));
  EXPECT_FALSE(ConstantTimeEquals(QStringLiteral("abc"), QStringLiteral("ab")));
  EXPECT_FALSE(ConstantTimeEquals(QStringLiteral("\u00e4"), QStringLiteral("a")));
}

}  // namespace
