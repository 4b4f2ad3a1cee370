/*
 * Writes a file by filling a new one beside the target and renaming it over the target as the last
 * step. The order is construction, any number of Write calls, then one Commit. The open, write,
 * flush, close and rename steps first ask Injected for a planned fault, and failures go through
 * Fail to RaiseWriteError, which throws.
 */
#include "base/Quarlo.FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/EXT_EXC.h"

namespace {
std::atomic<TFileWriteFault> g_fault{nullptr};

// 0 when the step may run, else the errno value it fails with.
int Injected(TFileWriteStep step) {
  // Loaded once, so the pointer tested is the one called even if another thread changes it in
  // between.
  const TFileWriteFault f = g_fault.load();
  return f ? f(step) : 0;
}

QString CauseText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

[[noreturn]] void RaiseWriteError(const QString& fileName, const TFileWriteOptions& options, int err) {
  EQuarloError e = EQuarloError::CreateResFmt(options.ErrorIdent, EC_IOError, {fileName});
  QString message = e.Message();
  // The file name goes in front only when the message text lacks it, so it is not named twice.
  if (!message.contains(fileName)) message = message.isEmpty() ? fileName : fileName + QStringLiteral(": ") + message;
  const QString cause = CauseText(err);
  e.SetMessage(message + QStringLiteral(" (") + cause + QLatin1Char(')'));
  e.AddError(cause);
  throw e;
}

// O_EXCL refuses a name that exists, and only that refusal is worth another random name. Other
// errors return at once with errno set for the caller.
int OpenNew(const QByteArray& target, mode_t mode, QByteArray& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".new" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}
}  // namespace

void SetFileWriteFault(TFileWriteFault Fault) { g_fault.store(Fault); }

TCheckedFileWriter::TCheckedFileWriter(const QString& FileName, const TFileWriteOptions& Options)
    : FFileName(FileName), FOptions(Options) {
  QString targetName = FileName;
  const QFileInfo info(FileName);
  // A rename onto a link would replace the link itself, so the name it points to becomes the
  // target.
  if (info.isSymLink()) {
    const QString linked = info.symLinkTarget();
    if (!linked.isEmpty()) targetName = linked;
  }
  if (QFileInfo(targetName).isDir()) Fail(EISDIR);
  FTarget = QFile::encodeName(targetName);

  struct stat old {};
  const bool hadTarget = ::stat(FTarget.constData(), &old) == 0;
  if (int err = Injected(TFileWriteStep::Open)) Fail(err);
  // A new file gets the usual mode less the umask; owner-only files never pass through a
  // wider mode.
  FFd = OpenNew(FTarget, FOptions.OwnerOnly ? S_IRUSR | S_IWUSR : 0666, FNewName);
  if (FFd < 0) {
    FNewName.clear();
    Fail(errno);
  }
  if (FOptions.OwnerOnly) {
    if (::fchmod(FFd, S_IRUSR | S_IWUSR) != 0) Fail(errno);
  } else if (hadTarget) {
    // The old file's mode carries over; a failure here leaves the default mode.
    (void)::fchmod(FFd, old.st_mode & 07777);
  }
}

TCheckedFileWriter::~TCheckedFileWriter() {
  if (FFd >= 0) ::close(FFd);
  // Runs also after a Commit that failed halfway, because FCommitted is set only after the rename.
  if (!FCommitted && !FNewName.isEmpty()) ::unlink(FNewName.constData());
}

void TCheckedFileWriter::Fail(int Err) { RaiseWriteError(FFileName, FOptions, Err); }

void TCheckedFileWriter::Write(const char* Data, qint64 Count) {
  while (Count > 0) {
    if (int err = Injected(TFileWriteStep::Write)) Fail(err);
    // The system may take fewer bytes than asked: if 4 of 10 are taken, the next round writes the
    // other 6. An interrupted call repeats the same bytes, and a result of 0 is raised as a full
    // disk since the loop would not advance.
    const ssize_t n = ::write(FFd, Data, size_t(Count));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (n == 0) Fail(ENOSPC);
    Data += n;
    Count -= n;
  }
}

void TCheckedFileWriter::Commit() {
  // A full disk often shows only here, when the data reaches the device.
  if (int err = Injected(TFileWriteStep::Flush)) Fail(err);
  // EINVAL means that this kind of file cannot be synced, not that data was lost.
  if (::fsync(FFd) != 0 && errno != EINVAL) Fail(errno);
  if (int err = Injected(TFileWriteStep::Close)) Fail(err);
  const int fd = FFd;
  // Cleared before the close, so that the destructor does not close the descriptor a second time
  // when close reports an error.
  FFd = -1;
  if (::close(fd) != 0) Fail(errno);
  if (int err = Injected(TFileWriteStep::Rename)) Fail(err);
  if (::rename(FNewName.constData(), FTarget.constData()) != 0) Fail(errno);
  FCommitted = true;
}

void WriteWholeFile(const QString& FileName, const QByteArray& Bytes, const TFileWriteOptions& Options) {
  TCheckedFileWriter file(FileName, Options);
  file.Write(Bytes.constData(), Bytes.size());
  file.Commit();
}
