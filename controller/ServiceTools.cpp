#include "controller/ServiceTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <exception>

#include "base/Clock.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SysFormat.h"

TLogFile::TLogFile(const QString& AFilename) : FLogFileName(AFilename) {
  const QFileInfo info(AFilename);
  if (!info.exists() || info.size() <= RotateSize) return;
  // The date in a fixed form: a locale's date separator may be "/", which no file name holds.
  const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
                       FormatDateTime(QStringLiteral("yyyy\"-\"mm\"-\"dd"), Date());
  QString target = base + QStringLiteral(".log");
  for (int n = 2; QFileInfo::exists(target); ++n) target = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".log");
  MoveFileChecked(AFilename, target);
}

void TLogFile::AddLogMessage(const QString& AMessage) {
  const QString line = FormatDateTime(QStringLiteral("c"), Now()) + QStringLiteral(": ") + AMessage;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    AppendLineToFile(FLogFileName, line);
    return;
  }
  std::exception_ptr failure;
  QMetaObject::invokeMethod(
      app,
      [&] {
        try {
          AppendLineToFile(FLogFileName, line);
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
}

void TLogFile::RemoveLogFile() { QFile::remove(FLogFileName); }

TLogFile& ServiceEventLog() {
  static TLogFile log(QCoreApplication::applicationDirPath() + QStringLiteral("/events.log"));
  return log;
}
