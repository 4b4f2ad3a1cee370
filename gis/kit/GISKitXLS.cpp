// Older .xls workbooks: read by the reader program QuarloXLSReader (app/xlsreader) in a process
// of its own, and its standard output read back here in the checked form of GISXLSForm.h.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include "base/EXT_EXC.h"
#include "gis/kit/GISGeo.h"
#include "gis/kit/GISReaderProcess.h"
#include "gis/kit/GISXLSForm.h"

#ifndef QUARLO_XLSREADER_BUILD_PATH
#define QUARLO_XLSREADER_BUILD_PATH ""
#endif

namespace {

// Guards the program path and the limits below, which may be set while another thread starts a
// read.
QMutex g_readerMutex;
QString g_readerProgram;
TGISXLSReaderLimits g_readerLimits;

}  // namespace

TGISXLSReaderLimits GISXLSReaderLimits() {
  QMutexLocker lock(&g_readerMutex);
  return g_readerLimits;
}

// A read takes its own copy of the limits when it starts the reader, so a change here reaches
// later reads and not one already running.
void GISSetXLSReaderLimits(const TGISXLSReaderLimits& ALimits) {
  QMutexLocker lock(&g_readerMutex);
  g_readerLimits = ALimits;
}

// A program set explicitly wins, then an executable beside the application, then the path given at
// build time. That last path is returned unchecked and may be empty, so the caller tests it.
QString GISXLSReaderProgram() {
  {
    // The lock ends with this block and is not held during the file checks below.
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

// Checks the file and the reader program, runs the program and parses its output. Failures on the
// way become error 19941 with the path and a reason, so a returned list comes from a complete
// workbook.
QList<TGISXLSSheet> GISReadXLSWorkbook(const QString& Path, qsizetype AMaxCells) {
  // Throws and does not return: the steps after a failed check rely on that.
  const auto fail = [&](const QString& AReason) { throw EQuarloError::CreateResFmt(19941, {Path, AReason}); };
  if (!QFileInfo(Path).isFile()) fail(QStringLiteral("no such file"));
  const QString program = GISXLSReaderProgram();
  if (program.isEmpty() || !QFileInfo(program).isExecutable())
    fail(QStringLiteral("the workbook reader %1 is missing").arg(program.isEmpty() ? QStringLiteral("QuarloXLSReader") : program));
  // Must be empty when the process is run, because a filled reason is taken there as a failure.
  // ExitUnreadable is accepted as well as ExitRead, since the output then carries the reader's own
  // reason, which the parser returns.
  QString reason;
  // "--" ends the options: a file name that starts with "-" stays a file name.
  const QByteArray output = GISRunReaderProcess(
      program, {QStringLiteral("--max-cells"), QString::number(std::max<qsizetype>(AMaxCells, 0)), QStringLiteral("--"), Path},
      GISXLSReaderLimits(), QStringLiteral("the workbook reader"), {GISXLSForm::ExitRead, GISXLSForm::ExitUnreadable}, reason);
  if (!reason.isEmpty()) fail(reason);
  QList<TGISXLSSheet> sheets;
  reason = GISParseXLSReaderOutput(output, AMaxCells, sheets);
  if (!reason.isEmpty()) fail(reason);
  return sheets;
}
