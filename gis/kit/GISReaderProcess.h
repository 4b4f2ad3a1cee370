#pragma once
// The reader programs of outside files (QuarloXLSReader for older workbooks, QuarloAccessReader
// for Access databases): each runs in a process of its own, started with an argument list
// (never a shell), with no core file, a CPU and an address-space limit, killed at its time
// limit or when it writes more than its cap, so that whatever a format library does on a
// damaged file ends that process and never this program.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// True when this build is made with the address sanitizer (and so are its reader programs).
bool GISReaderSanitizedBuild();

// The limits a reader program runs under.
struct TGISReaderLimits {
  qint32 TimeLimitMs = 120'000;                 // wall clock; the process is killed after it
  qint64 AddressSpaceBytes = qint64(4) << 30;   // RLIMIT_AS of the reader process
  qint64 MaxOutputBytes = qint64(512) << 20;    // what the reader may write
  // A reader built with the address sanitizer (as this build is) cannot start under an
  // address-space limit (its shadow memory): it gets the sanitizer's own memory limits of
  // AddressSpaceBytes instead.
  bool AddressSanitizedReader = GISReaderSanitizedBuild();
};

// The standard output of AProgram run with AArguments under ALimits. Empty, with AReason set
// (AWhat names the reader in it, e.g. "the workbook reader"), when it could not be started,
// took longer than its time, wrote more than its cap, stopped with a signal or ended with an
// exit code that is not one of AExitCodes.
QByteArray GISRunReaderProcess(const QString& AProgram, const QStringList& AArguments, const TGISReaderLimits& ALimits,
                               const QString& AWhat, const QList<int>& AExitCodes, QString& AReason);
