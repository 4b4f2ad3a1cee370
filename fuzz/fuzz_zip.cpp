// Runs outside bytes through the zip reader: unpacked in memory, and unpacked into a private
// folder twice, once keeping the archive's folders and once flat (names and sizes checked,
// files written). Whatever the archive says, nothing may appear beside the target folder;
// the target is emptied after each input and the private folder removed at the end.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"

namespace {
// The private folder: "box/target" is unpacked into; "box" holds nothing else, and the
// private folder holds nothing but "box".
QTemporaryDir& Private() {
  static QTemporaryDir dir;  // removed with its content when the program ends
  return dir;
}

QStringList EntriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void CheckNothingOutside() {
  const QString root = Private().path();
  const QStringList top = EntriesOf(root);
  const QStringList box = EntriesOf(root + QStringLiteral("/box"));
  if (top != QStringList{QStringLiteral("box")} || !(box.isEmpty() || box == QStringList{QStringLiteral("target")})) {
    std::fprintf(stderr, "written outside the target: %s / %s\n", qPrintable(top.join(u',')),
                 qPrintable(box.join(u',')));
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!Private().isValid()) std::abort();
  SetZipExtractLimit(qint64(8) << 20);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    QByteArray stream = bytes;
    UnzipStreamInPlace(stream);
  } catch (const EQuarloError&) {
  }
  QDir().mkpath(Private().filePath(QStringLiteral("box")));
  const QString target = Private().filePath(QStringLiteral("box/target"));
  for (const int flags : {0, int(zfNoFolders)}) {
    try {
      UnzipStreamToFolder(bytes, target, flags);
    } catch (const EQuarloError&) {
    }
    CheckNothingOutside();
    QDir(target).removeRecursively();
  }
  return 0;
}
