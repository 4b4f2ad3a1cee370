#pragma once
// The controller's plain text event log beside the program, moved aside when it grows large.

#include <QString>

class TLogFile {
 public:
  // Files larger than this are moved aside when a log is opened.
  static constexpr qint64 RotateSize = 50000000;

  // Moves a file above RotateSize aside to "<name>_<yyyy-mm-dd>.log" (a second move on the
  // same day adds "_2", "_3" ...); a missing file is left alone.
  explicit TLogFile(const QString& AFilename);

  const QString& FileName() const { return FLogFileName; }
  // Appends "<date and time>: <message>" and CR LF in UTF-8. From another thread the call
  // waits until the main thread has written it. A failing append raises 1709.
  void AddLogMessage(const QString& AMessage);
  void RemoveLogFile();

 private:
  QString FLogFileName;
};

// The program's event log, "events.log" beside the executable; made on first use.
TLogFile& ServiceEventLog();
