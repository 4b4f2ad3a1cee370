#include "base/Quarlo.Shell.h"

#include <malloc.h>
#include <netdb.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <cstring>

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

// An address with a scheme of its own ("https:", "mailto:"); "C:" is a drive, not a scheme.
bool IsAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && url.scheme().size() > 1;
}

}  // namespace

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
  const QUrl url = IsAddress(FileName) ? QUrl(FileName) : QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath());
  QuarloDialogs().OpenUrl(url);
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
    if (Wait) {
      process.start();
      if (process.waitForStarted(-1)) {
        process.waitForFinished(-1);
        return;
      }
      errorText = process.errorString();
    } else {
      if (process.startDetached()) return;
      errorText = process.errorString();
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

QString GetComputerNameEx(bool FullyQualified) {
  const QString host = GetComputerNameText();
  if (!FullyQualified) return host.section(QLatin1Char('.'), 0, 0);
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

qint64 MemoryDeltaSinceStart() {
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (!meminfo.open(QIODevice::ReadOnly)) return 0;
  while (!meminfo.atEnd()) {
    const QByteArray line = meminfo.readLine(256);
    if (!line.startsWith("MemAvailable:")) continue;
    bool ok = false;
    const qint64 kib = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
    return ok && kib >= 0 && kib < (qint64(1) << 52) ? kib * 1024 : 0;
  }
  return 0;
}
