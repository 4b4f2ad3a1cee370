#pragma once
// Runs one of the independent reading tools (ImageMagick, GDAL, poppler) on a file a test
// wrote. The tool runs in an empty folder of its own and under the C locale: ImageMagick
// takes an output such as "info:-" or "txt:-" for a file of that name where one stands in its
// working folder, and then writes the picture there instead of its answer to the test.
#include <QByteArray>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct TToolRun {
  bool Found = false;  // the program is installed
  bool Ok = false;     // it ran to its end with exit code 0
  QByteArray Out;
  QByteArray Err;
};

// The path of a file argument as the tool in its own folder needs it.
inline QString ToolFileArgument(const QString& AFile) { return QFileInfo(AFile).absoluteFilePath(); }

inline TToolRun RunTestTool(const QString& AProgram, const QStringList& AArgs, int ATimeoutMs = 60000) {
  TToolRun run;
  const QString exe = QStandardPaths::findExecutable(AProgram);
  if (exe.isEmpty()) return run;
  run.Found = true;
  QTemporaryDir folder;
  if (!folder.isValid()) {
    run.Err = "no empty folder for the tool";
    return run;
  }
  QProcess p;
  p.setWorkingDirectory(folder.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  p.setProcessEnvironment(env);
  p.start(exe, AArgs);
  if (!p.waitForFinished(ATimeoutMs)) {
    p.kill();
    p.waitForFinished();
    run.Err = "the tool did not finish";
    return run;
  }
  run.Out = p.readAllStandardOutput();
  run.Err = p.readAllStandardError();
  run.Ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return run;
}
