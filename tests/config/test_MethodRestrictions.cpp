// Method restrictions: the file, the completed table and the method check with its aliases.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "config/Quarlo.ConfigClasses.h"
#include "config/TG_MethodRestrictions.h"
#include "config/TG_QuarloConfigSections.h"
#include "config/TG_UsersAndGroups.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "support/TestSupport.h"

namespace {

class MethodRestrictions : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConfigClasses();
    usersFile = dir.filePath(QStringLiteral("UsersAndGroups.set"));
    methodsFile = dir.filePath(QStringLiteral("MethodRestrictions.set"));
    QFile::copy(FixturePath(QStringLiteral("controller/UsersAndGroups.set")), usersFile);
    SetUsersAndGroupsFile(usersFile);
    SetMethodRestrictionsFile(methodsFile);
    CreateUsersAndGroupsInstance()->LoadConfigFile();
  }
  static QByteArray Bytes(const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  QString usersFile, methodsFile;
};

TEST_F(MethodRestrictions, FileRoundTripsAndAMissingFileAllowsEverything) {
  TGClass_MethodRestrictionConfig* config = CreateMethodRestrictionConfigInstance();
  config->LoadConfigFile();  // no file yet
  EXPECT_EQ(config->MethodRestrictions()->Restrictions().size(), RestrictableMethods().size());
  for (const TRestrictableMethod& m : RestrictableMethods()) EXPECT_TRUE(config->MethodAvailable(m.MethodID, {}));

  QFile::copy(FixturePath(QStringLiteral("controller/MethodRestrictions.set")), methodsFile);
  config = CreateMethodRestrictionConfigInstance();
  config->LoadConfigFile();
  EXPECT_EQ(config->MethodRestrictions()->Restrictions().size(), RestrictableMethods().size());
  QFile::remove(methodsFile);
  config->SaveConfigFile();
  EXPECT_EQ(Bytes(methodsFile), Bytes(FixturePath(QStringLiteral("controller/MethodRestrictions.set"))));
}

TEST_F(MethodRestrictions, ChecksFollowOneAliasStep) {
  QFile::copy(FixturePath(QStringLiteral("controller/MethodRestrictions.set")), methodsFile);
  TGClass_MethodRestrictionConfig* config = CreateMethodRestrictionConfigInstance();
  config->LoadConfigFile();
  TGClass_MethodRestriction* addObjects = config->MethodRestrictions()->ByMethodID(11);
  addObjects->UserRestrictions()->SetRestrictionsEnabled(true);
  addObjects->UserRestrictions()->SingleUserRefs()->AddString(UsersAndGroupsInstance()->Users()->UserItems()[1]->GUID());
  struct Case {
    qint32 method;
    const char* user;
    bool available;
  } cases[] = {
      {67, "aberg", true},   {67, "ABERG", true}, {67, "ckoch", true}, {67, "other", false},
      {70, "other", false},  // alias of 67
      {11, "ckoch", true},   {11, "aberg", false},
      {18, "aberg", false},  // governed by 11
      {19, "aberg", true},   // one step only: 18 has no entry of its own
      {999, "other", true},  {5, "other", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(config->MethodAvailable(c.method, QString::fromLatin1(c.user)), c.available)
        << c.method << " " << c.user;
  EXPECT_EQ(MethodRestrictionAlias(19), 18);
  EXPECT_EQ(MethodRestrictionAlias(18), 11);

  // A refused table method is reported once; an alias is not reported.
  addObjects->UserRestrictions()->SingleUserRefs()->SetText(QString());
  QStringList reported;
  config->OnRestrictionMessageEvent = [&](const QString& m) { reported << m; };
  EXPECT_FALSE(config->MethodAvailableFeedbackMessage(11));
  EXPECT_FALSE(config->MethodAvailableFeedbackMessage(18));
  EXPECT_EQ(reported.size(), 1);
}

}  // namespace
