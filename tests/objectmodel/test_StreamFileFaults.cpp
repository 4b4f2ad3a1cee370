// A class stream saved to a full disk: the save is cancelled with an error naming the file
// and the cause, and the old file stays whole, for plain and owner-only files alike.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "objectmodel/Quarlo.Streams.h"

namespace {
int FlushFails(TFileWriteStep step) { return step == TFileWriteStep::Flush ? ENOSPC : 0; }

QByteArray Read(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(StreamFileFaults, AFullDiskKeepsTheOldFile) {
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct TBack {
    rlimit limit;
    void (*handler)(int);
    ~TBack() {
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, handler);
      SetFileWriteFault(nullptr);
    }
  } back{old, oldSignal};
  const struct {
    const char* what;
    bool ownerOnly;
    bool injected;  // the flush fails; otherwise the system refuses files beyond 256 bytes
    int err;
  } cases[] = {
      {"flush fails", false, true, ENOSPC},
      {"flush of a secret fails", true, true, ENOSPC},
      {"file size limit", false, false, EFBIG},
      {"file size limit, secret", true, false, EFBIG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("QuarloService.cfg"));
    {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old configuration");
    }
    TQuarloStream s(QByteArray(4000, 'n'));
    if (c.injected) SetFileWriteFault(&FlushFails);
    struct rlimit small = old;
    small.rlim_cur = 256;
    if (!c.injected) {
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    QString message;
    try {
      s.SaveToFile(file, c.ownerOnly);
    } catch (const EQuarloError& e) {
      message = e.Message();
    }
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    SetFileWriteFault(nullptr);
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(c.err)))) << message.toStdString();
    EXPECT_EQ(Read(file), QByteArray("old configuration"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
}
