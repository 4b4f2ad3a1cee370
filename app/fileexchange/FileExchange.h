#pragma once
// The file exchange: waits until the program that started it has ended, keeps a backup of
// the executable, puts the new executable from the update folder in its place (copied beside
// it and renamed), and brings the backup back when anything fails.
//
// Arguments (each "-Name=value", a value may be quoted; "\" separates folders too):
//   -Source=<file>         the new executable, relative to the update folder (no "..", not rooted)
//   -Dest=<file>           the executable to replace
//   -UpdateFolder=<folder> the unpacked update
//   -BackupFolder=<folder> receives the replaced executable (optional)
//   -Language=<n>          the user-interface language (unused: the program shows nothing)
//   -Pid=<n>               the program to wait for (optional)
//   -Timeout=<seconds>     how long to wait for it (default 120)
#include <QString>
#include <QStringList>

enum TFileExchangeResult : int {
  fxOK = 0,
  fxBadArguments = 2,
  fxStillRunning = 3,
  fxCopyFailed = 4,
  fxRestored = 5,  // the copy failed and the old executable is back
};

struct TFileExchangeArgs {
  QString Source, Dest, UpdateFolder, BackupFolder;
  qint64 Pid = 0;
  int TimeoutSeconds = 120;
};

bool ParseFileExchangeArgs(const QStringList& AArguments, TFileExchangeArgs& AArgs);
int RunFileExchange(const TFileExchangeArgs& AArgs);
