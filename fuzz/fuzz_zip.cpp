// Runs outside bytes through the zip reader: unpacked in memory, and unpacked into a
// private folder (names and sizes checked, files written) that is emptied after each input.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir* dir = new QTemporaryDir();  // kept for the whole run
  SetZipExtractLimit(qint64(8) << 20);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    QByteArray stream = bytes;
    UnzipStreamInPlace(stream);
  } catch (const EQuarloError&) {
  }
  const QString target = dir->filePath(QStringLiteral("out"));
  try {
    UnzipStreamToFolder(bytes, target, size % 2 ? zfNoFolders : 0);
  } catch (const EQuarloError&) {
  }
  QDir(target).removeRecursively();
  return 0;
}
