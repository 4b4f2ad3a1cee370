#pragma once
// The one writer of whole files that every file writer of the system goes through (class
// streams, ini files, text files, archives). The bytes go into a new file beside the
// target; every write, the flush to the disk and the close are checked, and only when all
// of them succeeded does the new file replace the target. On any failure the new file is
// removed, the old file stays as it was, and an EQuarloError names the file and the cause
// (the system's error text, e.g. "No space left on device").

#include <QByteArray>
#include <QString>

enum class TFileWriteStep { Open, Write, Flush, Close, Rename };

struct TFileWriteOptions {
  // Message number of the error; its text takes the file name (%s).
  quint16 ErrorIdent = 1709;  // "The file %s could not be created."
  // The new file, and so the target, is readable and writable by its owner only (secrets).
  bool OwnerOnly = false;
};

// A file written in pieces: the new file is opened at construction, Write adds bytes, and
// Commit flushes, closes and puts the new file in place of the target. Without a Commit the
// new file is removed and the target stays as it was. Every failure raises the error above.
// A target that is a symbolic link is replaced where the link points; an existing target
// keeps its mode.
class TCheckedFileWriter {
 public:
  TCheckedFileWriter(const QString& FileName, const TFileWriteOptions& Options = {});
  ~TCheckedFileWriter();
  TCheckedFileWriter(const TCheckedFileWriter&) = delete;
  TCheckedFileWriter& operator=(const TCheckedFileWriter&) = delete;

  void Write(const char* Data, qint64 Count);
  void Commit();

 private:
  [[noreturn]] void Fail(int Err);
  QString FFileName;
  TFileWriteOptions FOptions;
  QByteArray FTarget;
  QByteArray FNewName;
  int FFd = -1;
  bool FCommitted = false;
};

// Replaces FileName with Bytes through a TCheckedFileWriter.
void WriteWholeFile(const QString& FileName, const QByteArray& Bytes, const TFileWriteOptions& Options = {});

// Test seam: a fault answers, for each step, 0 to let it run or an errno value with which
// the step fails as the system would fail it. Null (the default) injects nothing.
using TFileWriteFault = int (*)(TFileWriteStep Step);
void SetFileWriteFault(TFileWriteFault Fault);
