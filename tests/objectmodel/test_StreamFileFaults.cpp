// A class stream saved to a full disk: the save is cancelled with an error naming the file
// and the cause, and the old file stays whole, for plain and owner-only files alike.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/Quarlo.FileWriter.h"
#include "objectmodel/Quarlo.Streams.h"
#include "support/FileSizeLimit.h"

namespace {
int FlushFails(TFileWriteStep step) { return step == TFileWriteStep::Flush ? ENOSPC : 0; }

QByteArray Read(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(StreamFileFaults, AFullDiskKeepsTheOldFile) {
  struct TNoFault {
    ~TNoFault() { SetFileWriteFault(nullptr); }
  } noFault;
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
    QString message;
    {
      std::optional<TFileSizeLimit> limit;
      if (!c.injected) {
        limit.emplace(256);
        ASSERT_TRUE(limit->Active());
      }
      try {
        s.SaveToFile(file, c.ownerOnly);
      } catch (const EQuarloError& e) {
        message = e.Message();
      }
    }
    SetFileWriteFault(nullptr);
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(c.err)))) << message.toStdString();
    EXPECT_EQ(Read(file), QByteArray("old configuration"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
}
