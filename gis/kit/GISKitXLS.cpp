// Older .xls workbooks: read by the reader program QuarloXLSReader (app/xlsreader) in a process
// of its own, and its standard output read back here in the checked form of GISXLSForm.h.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>

#include "base/EXT_EXC.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISXLSForm.h"

#ifndef QUARLO_XLSREADER_BUILD_PATH
#define QUARLO_XLSREADER_BUILD_PATH ""
#endif

// A reader built with the address sanitizer needs far more address space than any limit
// leaves it (its shadow memory): it runs under the sanitizer's own memory limits instead.
#if defined(__SANITIZE_ADDRESS__)
#define QUARLO_XLSREADER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARLO_XLSREADER_SANITIZED 1
#endif
#endif

namespace {

QMutex g_readerMutex;
QString g_readerProgram;
TGISXLSReaderLimits g_readerLimits;


// The standard output of the reader, at most AMaxBytes; the process is killed when it writes
// more or outlives the time limit. An empty result and AReason set when it ended otherwise.
QByteArray RunReader(const QString& AProgram, const QStringList& AArguments, const TGISXLSReaderLimits& ALimits,
                     QString& AReason) {
  QProcess process;
  process.setProgram(AProgram);
  process.setArguments(AArguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  const rlim_t addressSpace = rlim_t(std::max<qint64>(ALimits.AddressSpaceBytes, 1));
  const rlim_t cpuSeconds = rlim_t(std::max(ALimits.TimeLimitMs / 1000, 0) + 2);
  const bool sanitized = ALimits.AddressSanitizedReader;
  if (sanitized) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const qint64 mb = std::max<qint64>(ALimits.AddressSpaceBytes >> 20, 1);
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.isEmpty()) asan += u':';
    asan += QStringLiteral("detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=%1:hard_rss_limit_mb=%1").arg(mb);
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    process.setProcessEnvironment(env);
  }
  // Runs in the child between fork and exec: nothing but system calls.
  process.setChildProcessModifier([addressSpace, cpuSeconds, sanitized] {
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    const rlimit cpu{cpuSeconds, cpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    if (!sanitized) {
      const rlimit as{addressSpace, addressSpace};
      setrlimit(RLIMIT_AS, &as);
    }
  });
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(std::max(ALimits.TimeLimitMs, 1))) {
    AReason = QStringLiteral("the workbook reader %1 could not be started: %2").arg(AProgram, process.errorString());
    process.kill();
    process.waitForFinished(-1);
    return {};
  }
  QByteArray output;
  const QDeadlineTimer deadline(std::max(ALimits.TimeLimitMs, 1));
  bool ended = false;
  for (;;) {
    output.append(process.readAllStandardOutput());
    if (output.size() > ALimits.MaxOutputBytes) {
      AReason = QStringLiteral("the workbook reader wrote more than %1 bytes").arg(ALimits.MaxOutputBytes);
      break;
    }
    if (ended) break;
    if (deadline.hasExpired()) {
      AReason = QStringLiteral("the workbook reader took longer than %1 ms").arg(ALimits.TimeLimitMs);
      break;
    }
    if (process.state() == QProcess::NotRunning) {
      ended = true;  // one more read takes what it wrote last
      continue;
    }
    if (!process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000))) &&
        process.state() == QProcess::NotRunning)
      ended = true;
  }
  if (!AReason.isEmpty()) {
    process.kill();
    process.waitForFinished(-1);
    return {};
  }
  process.waitForFinished(-1);
  if (process.exitStatus() == QProcess::CrashExit) {
    AReason = QStringLiteral("the workbook reader stopped with signal %1").arg(process.exitCode());
    return {};
  }
  if (process.exitCode() != GISXLSForm::ExitRead && process.exitCode() != GISXLSForm::ExitUnreadable) {
    AReason = QStringLiteral("the workbook reader ended with code %1").arg(process.exitCode());
    return {};
  }
  return output;
}

}  // namespace

bool GISXLSReaderSanitizedBuild() {
#ifdef QUARLO_XLSREADER_SANITIZED
  return true;
#else
  return false;
#endif
}

TGISXLSReaderLimits GISXLSReaderLimits() {
  QMutexLocker lock(&g_readerMutex);
  return g_readerLimits;
}

void GISSetXLSReaderLimits(const TGISXLSReaderLimits& ALimits) {
  QMutexLocker lock(&g_readerMutex);
  g_readerLimits = ALimits;
}

QString GISXLSReaderProgram() {
  {
    QMutexLocker lock(&g_readerMutex);
    if (!g_readerProgram.isEmpty()) return g_readerProgram;
  }
  if (QCoreApplication::instance()) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QuarloXLSReader"));
    if (QFileInfo(beside).isExecutable()) return beside;
  }
  return QString::fromUtf8(QUARLO_XLSREADER_BUILD_PATH);
}

void GISSetXLSReaderProgram(const QString& AProgram) {
  QMutexLocker lock(&g_readerMutex);
  g_readerProgram = AProgram;
}

QList<TGISXLSSheet> GISReadXLSWorkbook(const QString& Path, qsizetype AMaxCells) {
  const auto fail = [&](const QString& AReason) { throw EQuarloError::CreateResFmt(19941, {Path, AReason}); };
  if (!QFileInfo(Path).isFile()) fail(QStringLiteral("no such file"));
  const QString program = GISXLSReaderProgram();
  if (program.isEmpty() || !QFileInfo(program).isExecutable())
    fail(QStringLiteral("the workbook reader %1 is missing").arg(program.isEmpty() ? QStringLiteral("QuarloXLSReader") : program));
  QString reason;
  // "--" ends the options: a file name that starts with "-" stays a file name.
  const QByteArray output = RunReader(
      program, {QStringLiteral("--max-cells"), QString::number(std::max<qsizetype>(AMaxCells, 0)), QStringLiteral("--"), Path},
      GISXLSReaderLimits(), reason);
  if (!reason.isEmpty()) fail(reason);
  QList<TGISXLSSheet> sheets;
  reason = GISParseXLSReaderOutput(output, AMaxCells, sheets);
  if (!reason.isEmpty()) fail(reason);
  return sheets;
}
