#include "base/Quarlo.Shell.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <netdb.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"

namespace {

QString WithoutDot(const QString& ext) { return ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext; }

QMimeType MimeTypeOfExtension(const QString& ext) {
  const QString bare = WithoutDot(ext);
  if (bare.isEmpty()) return {};
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + bare, QMimeDatabase::MatchExtension);
  return type.isDefault() ? QMimeType() : type;
}

// The addresses handed to the desktop: web pages and mail. Any other scheme (script, file
// shares, handlers registered by other programs) is refused, and a file name is never read
// as an address.
bool IsOpenableAddress(const QString& text) {
  for (const char* scheme : {"http://", "https://", "mailto:"}) {
    if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) {
      const QUrl url(text, QUrl::StrictMode);
      return url.isValid() && !url.host().isEmpty() == (scheme[0] == 'h');
    }
  }
  return false;
}


// Starts the program in a session of its own, with no descriptor of this process beyond the
// standard three (the process library does not run a child modifier for detached programs).
// A thread of its own collects the program's end, so that it leaves no zombie behind.
bool StartDetached(const QString& program, const QStringList& arguments, QString& errorText) {
  std::vector<QByteArray> words;
  words.push_back(QFile::encodeName(program));
  for (const QString& a : arguments) words.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  int rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (rc == 0) rc = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  if (rc == 0) rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    errorText = QString::fromLocal8Bit(std::strerror(rc));
    return false;
  }
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

void CloseInheritedDescriptors() {
#ifdef CLOSE_RANGE_CLOEXEC
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
  const long limit = ::sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < (limit > 0 ? limit : 65536); ++fd) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}


bool HasAssociatedProgram(const QString& Ext) {
  const QMimeType type = MimeTypeOfExtension(Ext);
  if (!type.isValid()) return false;
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return false;
  QProcess query;
  query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
  if (!query.waitForFinished(5000)) {
    query.kill();
    query.waitForFinished(1000);
    return false;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

void ShellOpen(const QString& FileName) {
  if (FileName.isEmpty()) return;
  if (IsOpenableAddress(FileName)) {
    QuarloDialogs().OpenUrl(QUrl(FileName, QUrl::StrictMode));
    return;
  }
  const QFileInfo document(FileName);
  if (!document.exists()) return;
  QuarloDialogs().OpenUrl(QUrl::fromLocalFile(document.absoluteFilePath()));
}

void RunProgram(const QString& CommandLine, int ShowMode, bool Wait) {
  (void)ShowMode;
  QStringList args = QProcess::splitCommand(CommandLine);
  QString errorText;
  if (args.isEmpty()) {
    errorText = QString::fromLocal8Bit(std::strerror(ENOENT));
  } else {
    QProcess process;
    process.setProgram(args.takeFirst());
    process.setArguments(args);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The program gets no handle of this process beyond the standard three.
    process.setChildProcessModifier(CloseInheritedDescriptors);
    if (Wait) {
      process.start();
      if (process.waitForStarted(-1)) {
        process.waitForFinished(-1);
        return;
      }
      errorText = process.errorString();
    } else {
      if (StartDetached(process.program(), process.arguments(), errorText)) return;
    }
  }
  throw EQuarloError::CreateStr(CommandLine + QLatin1Char('\n') + errorText);
}

QString GetFileTypeDescription(const QString& Ext) {
  const QMimeType type = MimeTypeOfExtension(Ext);
  if (!type.isValid()) return {};
  const QString description = type.comment();
  if (!description.isEmpty()) return description;
  return WithoutDot(Ext) + QLatin1Char('-') + BaseResStr(QX_FileTypeFile);
}

QString GetComputerNameText() { return QSysInfo::machineHostName().trimmed(); }

QString ShortComputerName(const QString& hostName) { return hostName.trimmed().section(QLatin1Char('.'), 0, 0); }

QString GetComputerNameEx(bool FullyQualified) {
  const QString host = GetComputerNameText();
  if (!FullyQualified) return ShortComputerName(host);
  if (host.isEmpty()) return host;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* info = nullptr;
  const QByteArray name = host.toLocal8Bit();
  if (getaddrinfo(name.constData(), nullptr, &hints, &info) != 0 || !info) return host;
  const QString canonical = info->ai_canonname ? QString::fromLocal8Bit(info->ai_canonname) : host;
  freeaddrinfo(info);
  return canonical;
}

quint32 AllocatedMemoryBytes() {
  const struct mallinfo2 m = mallinfo2();
  return quint32(quint64(m.uordblks) + quint64(m.hblkhd));
}

qint64 AvailableMemoryFromMeminfo(const QByteArray& meminfo) {
  for (const QByteArray& line : meminfo.split('\n')) {
    if (!line.startsWith("MemAvailable:")) continue;
    QByteArray number = line.mid(13).trimmed();
    if (!number.endsWith(" kB")) return 0;
    number.chop(3);
    bool ok = false;
    const qint64 kib = number.trimmed().toLongLong(&ok);
    return ok && kib >= 0 && kib < (qint64(1) << 52) ? kib * 1024 : 0;
  }
  return 0;
}

qint64 MemoryDeltaSinceStart() {
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (!meminfo.open(QIODevice::ReadOnly)) return 0;
  return AvailableMemoryFromMeminfo(meminfo.read(1 << 16));
}
