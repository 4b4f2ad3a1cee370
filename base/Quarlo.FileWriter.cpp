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
  const TFileWriteFault f = g_fault.load();
  return f ? f(step) : 0;
}

QString CauseText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

[[noreturn]] void Fail(const QString& fileName, const TFileWriteOptions& options, int err) {
  EQuarloError e = EQuarloError::CreateResFmt(options.ErrorIdent, EC_IOError, {fileName});
  QString message = e.Message();
  if (!message.contains(fileName)) message = message.isEmpty() ? fileName : fileName + QStringLiteral(": ") + message;
  const QString cause = CauseText(err);
  e.SetMessage(message + QStringLiteral(" (") + cause + QLatin1Char(')'));
  e.AddError(cause);
  throw e;
}

// Removes the new file when the replacement did not happen.
struct TNewFile {
  QByteArray Name;
  int Fd = -1;
  bool Kept = false;
  ~TNewFile() {
    if (Fd >= 0) ::close(Fd);
    if (!Kept && !Name.isEmpty()) ::unlink(Name.constData());
  }
};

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

void WriteWholeFile(const QString& FileName, const QByteArray& Bytes, const TFileWriteOptions& Options) {
  QString targetName = FileName;
  const QFileInfo info(FileName);
  if (info.isSymLink()) {
    const QString linked = info.symLinkTarget();
    if (!linked.isEmpty()) targetName = linked;
  }
  if (QFileInfo(targetName).isDir()) Fail(FileName, Options, EISDIR);
  const QByteArray target = QFile::encodeName(targetName);

  struct stat old {};
  const bool hadTarget = ::stat(target.constData(), &old) == 0;

  TNewFile file;
  if (int err = Injected(TFileWriteStep::Open)) Fail(FileName, Options, err);
  // A new file gets the usual mode less the umask; owner-only files never pass through a
  // wider mode.
  file.Fd = OpenNew(target, Options.OwnerOnly ? S_IRUSR | S_IWUSR : 0666, file.Name);
  if (file.Fd < 0) Fail(FileName, Options, errno);
  if (Options.OwnerOnly) {
    if (::fchmod(file.Fd, S_IRUSR | S_IWUSR) != 0) Fail(FileName, Options, errno);
  } else if (hadTarget) {
    // The old file's mode carries over; a failure here leaves the default mode.
    (void)::fchmod(file.Fd, old.st_mode & 07777);
  }

  const char* p = Bytes.constData();
  qint64 left = Bytes.size();
  while (left > 0) {
    if (int err = Injected(TFileWriteStep::Write)) Fail(FileName, Options, err);
    const ssize_t n = ::write(file.Fd, p, size_t(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(FileName, Options, errno);
    }
    if (n == 0) Fail(FileName, Options, ENOSPC);
    p += n;
    left -= n;
  }
  // A full disk often shows only here, when the data reaches the device.
  if (int err = Injected(TFileWriteStep::Flush)) Fail(FileName, Options, err);
  if (::fsync(file.Fd) != 0 && errno != EINVAL && errno != EROFS) Fail(FileName, Options, errno);
  if (int err = Injected(TFileWriteStep::Close)) Fail(FileName, Options, err);
  const int fd = file.Fd;
  file.Fd = -1;
  if (::close(fd) != 0) Fail(FileName, Options, errno);
  if (int err = Injected(TFileWriteStep::Rename)) Fail(FileName, Options, err);
  if (::rename(file.Name.constData(), target.constData()) != 0) Fail(FileName, Options, errno);
  file.Kept = true;
}
