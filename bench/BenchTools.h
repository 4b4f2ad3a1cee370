#pragma once
// What the benchmarks that pair the system with an outside tool share: running the tool to
// its end, and the wall-clock seconds of some work.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>

// False, with the tool's error output on stderr, when the tool is missing or fails.
inline bool RunBenchTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return false;
  }
  return true;
}

inline double WallSecondsOf(const std::function<void()>& F) {
  QElapsedTimer t;
  t.start();
  F();
  return double(t.nsecsElapsed()) * 1e-9;
}
