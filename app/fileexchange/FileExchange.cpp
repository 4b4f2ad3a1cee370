/*
 * Parses the arguments of an exchange, then runs it as one sequence: check the source, wait for
 * the process to end, back up the destination, replace it. Backup, replacement and restore go
 * through the same copy, which fills a neighbouring file and renames it, so the destination path
 * changes only in that last step. Outcomes are returned as result codes.
 */
#include "app/fileexchange/FileExchange.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
QString Unquoted(QString AValue) {
  AValue = AValue.trimmed();
  if (AValue.size() >= 2 && AValue.startsWith(QLatin1Char('"')) && AValue.endsWith(QLatin1Char('"')))
    AValue = AValue.mid(1, AValue.size() - 2);
  AValue.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return AValue;
}

// Splits at forward slashes only, so it relies on Unquoted having run: "bin/app" passes, while
// "/app", "C:app", "bin//app" and "../app" are refused.
bool RelativeInside(const QString& AName) {
  if (AName.isEmpty() || AName.startsWith(QLatin1Char('/')) || (AName.size() >= 2 && AName[1] == QLatin1Char(':')))
    return false;
  for (const QString& part : AName.split(QLatin1Char('/')))
    if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String(".")) return false;
  return true;
}

// Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists but may
// not be signalled. A pid of zero or less would address groups of processes, so it counts as ended
// and nothing is waited for.
bool Running(qint64 APid) {
  if (APid <= 0) return false;
  return ::kill(pid_t(APid), 0) == 0 || errno == EPERM;
}

// Copies ASource to a new file beside ADest, flushed to the disk, then renames it over ADest.
bool CopyReplace(const QString& ASource, const QString& ADest) {
  if (!QDir().mkpath(QFileInfo(ADest).absolutePath())) return false;
  const QString fresh = ADest + QStringLiteral(".exchange");
  QFile::remove(fresh);
  QFile in(ASource);
  QFile out(fresh);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
  bool ok = true;
  while (ok) {
    const QByteArray chunk = in.read(qint64(1) << 20);
    // An empty chunk means either the end of the file or a read error; only error() tells them
    // apart.
    if (chunk.isEmpty()) {
      ok = in.error() == QFileDevice::NoError;
      break;
    }
    ok = out.write(chunk) == chunk.size();
  }
  // The data must reach the disk before the rename, or a crash could leave ADest naming an
  // incomplete file.
  ok = ok && out.flush() && ::fsync(out.handle()) == 0;
  out.close();
  ok = ok && out.error() == QFileDevice::NoError;
  if (ok) ok = QFile::setPermissions(fresh, in.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner |
                                                QFileDevice::WriteOwner);
  if (ok) ok = ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(ADest).constData()) == 0;
  if (!ok) QFile::remove(fresh);
  return ok;
}
}  // namespace

bool ParseFileExchangeArgs(const QStringList& AArguments, TFileExchangeArgs& AArgs) {
  for (const QString& arg : AArguments) {
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    if (!arg.startsWith(QLatin1Char('-')) || eq < 0) return false;
    // For "-Pid=12" eq is 4, so three characters from index 1 give "pid"; a later "=" stays in the
    // value.
    const QString name = arg.mid(1, eq - 1).toLower();
    const QString value = Unquoted(arg.mid(eq + 1));
    if (name == QLatin1String("source")) AArgs.Source = value;
    else if (name == QLatin1String("dest")) AArgs.Dest = value;
    else if (name == QLatin1String("updatefolder")) AArgs.UpdateFolder = value;
    else if (name == QLatin1String("backupfolder")) AArgs.BackupFolder = value;
    else if (name == QLatin1String("pid")) AArgs.Pid = value.toLongLong();
    else if (name == QLatin1String("timeout")) AArgs.TimeoutSeconds = value.toInt();
    else if (name != QLatin1String("language")) return false;
  }
  return !AArgs.Source.isEmpty() && !AArgs.Dest.isEmpty() && !AArgs.UpdateFolder.isEmpty() &&
         RelativeInside(AArgs.Source);
}

int RunFileExchange(const TFileExchangeArgs& AArgs) {
  QString folder = AArgs.UpdateFolder;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  const QString source = folder + AArgs.Source;
  if (!QFileInfo(source).isFile()) return fxBadArguments;

  QDeadlineTimer deadline(qint64(AArgs.TimeoutSeconds) * 1000);
  while (Running(AArgs.Pid)) {
    if (deadline.hasExpired()) return fxStillRunning;
    QThread::msleep(100);
  }

  QString backup;
  if (!AArgs.BackupFolder.isEmpty() && QFileInfo::exists(AArgs.Dest)) {
    QString b = AArgs.BackupFolder;
    if (!b.endsWith(QLatin1Char('/'))) b += QLatin1Char('/');
    backup = b + QFileInfo(AArgs.Dest).fileName();
    if (!CopyReplace(AArgs.Dest, backup)) return fxCopyFailed;
  }
  if (CopyReplace(source, AArgs.Dest)) return fxOK;
  // The old executable stays, or comes back from its backup.
  if (!backup.isEmpty() && !QFileInfo::exists(AArgs.Dest) && CopyReplace(backup, AArgs.Dest)) return fxRestored;
  // A failed rename leaves the old file in place, so fxRestored can be returned without any copy
  // from the backup.
  return QFileInfo::exists(AArgs.Dest) ? fxRestored : fxCopyFailed;
}
