// The service configuration after a failed read: its save stays refused whatever lies on
// disk by then, until a read succeeds, so the state in memory never replaces a file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "service/QuarloServiceClasses.h"
#include "service/TG_QuarloService.h"
#include "support/TestSupport.h"

namespace {

// Gives an empty array for an unreadable file as well as for an empty one, so two missing files
// would compare equal; the test therefore asserts first that the good configuration is not empty.
QByteArray Bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so a shorter content put over a longer one leaves no tail of
// the old bytes. A write that takes fewer bytes than given counts as a failure.
bool Put(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class ServiceSaveRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterControllerClasses();
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    // The fixtures are copied into the temporary folder, so the test damages and removes copies
    // only. A failed assertion in SetUp keeps the test body from running.
    for (const char* ext : {".cfg", ".templates", ".publisher"})
      ASSERT_TRUE(Put(File(ext), Bytes(FixturePath(QStringLiteral("controller/QuarloService") + QLatin1String(ext)))));
  }
  QString File(const char* ext) const { return folder + QStringLiteral("QuarloService") + QLatin1String(ext); }

  QTemporaryDir dir;
  QString folder;
};

}  // namespace

TEST_F(ServiceSaveRefusal, AFailedReadRefusesTheSaveWhateverTheFileIsByThen) {
  const QByteArray good = Bytes(File(".cfg"));
  ASSERT_FALSE(good.isEmpty());
  QByteArray damaged = good;
  damaged.chop(30);
  QByteArray otherDamage = good;
  // One byte shorter than the first damage, so a file left at the first damaged content would not
  // pass for this one.
  otherDamage.chop(31);
  const struct {
    const char* Name;
    bool Exists;  // false: the file is removed after the failed read
    QByteArray Later;
  } cases[] = {
      {"the good file put back", true, good},
      {"another damaged file", true, otherDamage},
      {"the file removed", false, QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Put(File(".cfg"), damaged));
    // Each case gets a service of its own, so the failed state of one case cannot carry over into
    // the next.
    auto service = TGClass_QuarloService::CreateRoot();
    service->SetConfigFolder(folder);
    EXPECT_THROW(service->ReadQuarloServiceConfig(), EQuarloError);
    ASSERT_TRUE(service->ConfigLoadFailed());

    if (c.Exists)
      ASSERT_TRUE(Put(File(".cfg"), c.Later));
    else
      ASSERT_TRUE(QFile::remove(File(".cfg")));
    // Taken after the failed read and just before the save, so the comparison below shows what the
    // save alone did to the two other files.
    const QByteArray templates = Bytes(File(".templates"));
    const QByteArray publisher = Bytes(File(".publisher"));

    EXPECT_EQ(ErrorOf([&] { service->SaveAllConfig(); }), 1629);
    EXPECT_EQ(QFileInfo::exists(File(".cfg")), c.Exists) << "nothing written in its place";
    if (c.Exists) {
      EXPECT_EQ(Bytes(File(".cfg")), c.Later);
    }
    EXPECT_EQ(Bytes(File(".templates")), templates);
    EXPECT_EQ(Bytes(File(".publisher")), publisher);
    EXPECT_TRUE(service->ConfigLoadFailed()) << "only a read that succeeds lifts the refusal";
  }
}
