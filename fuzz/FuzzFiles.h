#pragma once
// What the file-reading fuzz targets share: ending a run on a harness failure (not the
// reader's), and handing the input to a reader of files through a file.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The harness itself failed (a folder or file it needs could not be made): ends the run.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Replaces Path with the input's bytes; the run ends when they do not all reach the file.
inline void WriteFuzzInput(const QString& Path, const char* Data, qint64 Size) {
  QFile file(Path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Data, Size) != Size)
    Fail("cannot write input");
}
inline void WriteFuzzInput(const QString& Path, const uint8_t* Data, size_t Size) {
  WriteFuzzInput(Path, reinterpret_cast<const char*>(Data), qint64(Size));
}

// The bytes of a file the target wrote itself; the run ends when it cannot be read.
inline QByteArray ReadFuzzFile(const QString& Path) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot read the written file");
  return file.readAll();
}

// A private folder with the files of a round trip: the input, the file written from what was
// read, and the file written again after reading that one back (each ending in Suffix).
struct TFuzzRoundTripFiles {
  QTemporaryDir Dir;
  QString Input, First, Second;
  explicit TFuzzRoundTripFiles(const char* Suffix) {
    if (!Dir.isValid()) Fail("no temporary folder");
    const QString suffix = QLatin1String(Suffix);
    Input = Dir.filePath(QStringLiteral("input.") + suffix);
    First = Dir.filePath(QStringLiteral("first.") + suffix);
    Second = Dir.filePath(QStringLiteral("second.") + suffix);
  }
};
