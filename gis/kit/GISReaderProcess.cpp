// The reader programs' processes: started with an argument list, limited, their standard
// output read up to its cap.
#include "gis/kit/GISReaderProcess.h"

#include <sys/resource.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>

// A reader built with the address sanitizer needs far more address space than any limit
// leaves it (its shadow memory): it runs under the sanitizer's own memory limits instead.
#if defined(__SANITIZE_ADDRESS__)
#define QUARLO_READER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARLO_READER_SANITIZED 1
#endif
#endif

bool GISReaderSanitizedBuild() {
#ifdef QUARLO_READER_SANITIZED
  return true;
#else
  return false;
#endif
}

// Starts the child, collects its output in a loop until it ends or breaks a limit, then judges how
// it ended. AReason must be empty on entry: the test after the loop takes text in it as a failure.
QByteArray GISRunReaderProcess(const QString& AProgram, const QStringList& AArguments, const TGISReaderLimits& ALimits,
                               const QString& AWhat, const QList<int>& AExitCodes, QString& AReason) {
  QProcess process;
  process.setProgram(AProgram);
  process.setArguments(AArguments);
  // A child that reads its input meets the end at once, and its error output cannot fill a pipe
  // that nobody empties.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  const rlim_t addressSpace = rlim_t(std::max<qint64>(ALimits.AddressSpaceBytes, 1));
  // Whole seconds plus two, so 1500 ms gives 3 s and the default 120,000 ms gives 122 s. For a
  // single busy thread the wall clock therefore runs out first, and the CPU limit remains as a
  // backstop.
  const rlim_t cpuSeconds = rlim_t(std::max(ALimits.TimeLimitMs / 1000, 0) + 2);
  const bool sanitized = ALimits.AddressSanitizedReader;
  if (sanitized) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Bytes to MiB, at least 1: the default of 4 << 30 bytes becomes 4096.
    const qint64 mb = std::max<qint64>(ALimits.AddressSpaceBytes >> 20, 1);
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Options already in the environment are kept. The ones added here come last, and the
    // sanitizer lets a later setting override an earlier one.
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
    AReason = QStringLiteral("%1 %2 could not be started: %3").arg(AWhat, AProgram, process.errorString());
    process.kill();
    process.waitForFinished(-1);
    return {};
  }
  QByteArray output;
  // The time starts anew once the child runs; the wait for its start had the same limit of its
  // own.
  const QDeadlineTimer deadline(std::max(ALimits.TimeLimitMs, 1));
  bool ended = false;
  // Each turn reads first and tests the cap next, so output that arrived together with the child's
  // end is still counted. Exactly MaxOutputBytes is allowed, one byte more is not.
  for (;;) {
    output.append(process.readAllStandardOutput());
    if (output.size() > ALimits.MaxOutputBytes) {
      AReason = QStringLiteral("%1 wrote more than %2 bytes").arg(AWhat).arg(ALimits.MaxOutputBytes);
      break;
    }
    if (ended) break;
    if (deadline.hasExpired()) {
      AReason = QStringLiteral("%1 took longer than %2 ms").arg(AWhat).arg(ALimits.TimeLimitMs);
      break;
    }
    if (process.state() == QProcess::NotRunning) {
      ended = true;  // one more read takes what it wrote last
      continue;
    }
    // Waits at most a second at a time, and at least 1 ms because a negative time would mean
    // waiting without end. A wait that fails while the child still runs just leads to another
    // turn.
    if (!process.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000))) &&
        process.state() == QProcess::NotRunning)
      ended = true;
  }
  if (!AReason.isEmpty()) {
    process.kill();
    // The killed child is waited for here, so it is gone before the caller learns of the failure.
    process.waitForFinished(-1);
    return {};
  }
  process.waitForFinished(-1);
  if (process.exitStatus() == QProcess::CrashExit) {
    AReason = QStringLiteral("%1 stopped with signal %2").arg(AWhat).arg(process.exitCode());
    return {};
  }
  if (!AExitCodes.contains(process.exitCode())) {
    AReason = QStringLiteral("%1 ended with code %2").arg(AWhat).arg(process.exitCode());
    return {};
  }
  return output;
}

