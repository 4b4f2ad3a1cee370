// A failed write, flush, close or rename cancels a save: the old file stays whole, no new
// file is left beside it, and the error names the file and the cause. Every file writer of
// the base library goes through the one writer, so each is tried with each fault.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/Quarlo.FileWriter.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Text.h"
#include "base/Quarlo.Zip.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

namespace {

const QByteArray kOld = "[Old]\r\nKey=old content\r\n";

struct TWriter {
  const char* what;
  std::function<void(const QString& file, const QByteArray& payload)> write;
};

const TWriter kWriters[] = {
    {"ini file", [](const QString& f, const QByteArray& p) {
       TExtIniFile ini(f);
       ini.WriteString(QStringLiteral("New"), QStringLiteral("Key"), QString::fromLatin1(p));
     }},
    {"text file", [](const QString& f, const QByteArray& p) { SaveTextToFile(f, QString::fromLatin1(p)); }},
    {"byte file", [](const QString& f, const QByteArray& p) { ByteArrayVariantToFile(f, p); }},
    {"raw writer", [](const QString& f, const QByteArray& p) { WriteWholeFile(f, p); }},
    {"archive entry", [](const QString& f, const QByteArray& p) {
       QByteArray archive = p;
       ZipStreamInPlace(archive, QFileInfo(f).fileName());
       UnzipStreamToFolder(archive, QFileInfo(f).path(), 0);
     }},
};

TFileWriteStep g_failStep = TFileWriteStep::Open;
int g_failErrno = 0;
int FailAt(TFileWriteStep step) { return step == g_failStep ? g_failErrno : 0; }

struct TFaultScope {
  TFaultScope(TFileWriteStep step, int err) {
    g_failStep = step;
    g_failErrno = err;
    SetFileWriteFault(&FailAt);
  }
  ~TFaultScope() { SetFileWriteFault(nullptr); }
};

QByteArray Read(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The save raised an EQuarloError naming the file and the cause; the old file is whole and
// alone in its folder.
void ExpectCancelled(const std::function<void()>& save, const QString& file, int err) {
  try {
    save();
    ADD_FAILURE() << "the save reported success";
  } catch (const EQuarloError& e) {
    EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QString::fromLocal8Bit(std::strerror(err)))) << e.Message().toStdString();
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
  }
  EXPECT_EQ(Read(file), kOld);
  EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
}

}  // namespace

TEST(FileWriter, EveryFaultCancelsTheSaveOfEveryWriter) {
  const struct {
    const char* what;
    TFileWriteStep step;
    int err;
  } faults[] = {
      {"cannot open", TFileWriteStep::Open, EACCES},
      {"disk full on write", TFileWriteStep::Write, ENOSPC},
      {"disk full on flush", TFileWriteStep::Flush, ENOSPC},
      {"device error on close", TFileWriteStep::Close, EIO},
      {"rename refused", TFileWriteStep::Rename, EXDEV},
  };
  for (const TWriter& w : kWriters) {
    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(w.what) + ": " + f.what);
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      const QString file = dir.filePath(QStringLiteral("QuarloService.ini"));
      Put(file, kOld);
      TFaultScope fault(f.step, f.err);
      ExpectCancelled([&] { w.write(file, "new content"); }, file, f.err);
    }
  }
}

TEST(FileWriter, NoFaultReplacesTheFile) {
  for (const TWriter& w : kWriters) {
    SCOPED_TRACE(w.what);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.ini"));
    Put(file, kOld);
    w.write(file, "new content");
    EXPECT_TRUE(Read(file).contains("new content"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
}

// A real refusal of the file system: the process may write files of a few hundred bytes
// only, as on a disk with that little room left. Both a save that fits in a write buffer
// (the refusal shows at the flush) and a larger one are cancelled.
TEST(FileWriter, FileSizeLimitOfTheSystemCancelsTheSave) {
  for (const qsizetype size : {qsizetype(2000), qsizetype(200000)}) {
    for (const TWriter& w : kWriters) {
      SCOPED_TRACE(std::string(w.what) + " of " + std::to_string(size) + " bytes");
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      const QString file = dir.filePath(QStringLiteral("QuarloService.cfg"));
      Put(file, kOld);
      const TFileSizeLimit limit(512);
      ASSERT_TRUE(limit.Active());
      ExpectCancelled([&] { w.write(file, QByteArray(size, 'x')); }, file, EFBIG);
    }
  }
}
