// The mode of the files a stream writes: owner-only when asked for from the first byte,
// otherwise the usual mode for a new file and the old mode for a replaced one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "objectmodel/Quarlo.Streams.h"

namespace {

unsigned ModeOf(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return 0;
  return unsigned(st.st_mode & 0777);
}

}  // namespace

TEST(StreamFileModes, OwnerOnlyOnRequestOtherwiseTheModeStays) {
  const mode_t old = ::umask(022);
  struct TBack {
    mode_t mode;
    ~TBack() { ::umask(mode); }
  } back{old};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* what;
    int before;  // mode of the file there before; -1: none
    bool ownerOnly;
    unsigned after;
  } cases[] = {
      {"new file", -1, false, 0644},
      {"new file holding a secret", -1, true, 0600},
      {"readable file replaced", 0644, false, 0644},
      {"group-readable file replaced", 0640, false, 0640},
      {"readable file replaced by a secret", 0644, true, 0600},
      {"owner-only file replaced", 0600, false, 0600},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = dir.filePath(QStringLiteral("f%1.cfg").arg(++n));
    if (c.before >= 0) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
      f.close();
      ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(c.before)), 0);
    }
    TQuarloStream s(QByteArray("new content"));
    s.SaveToFile(file, c.ownerOnly);
    EXPECT_EQ(ModeOf(file), c.after);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new content"));
  }
}
