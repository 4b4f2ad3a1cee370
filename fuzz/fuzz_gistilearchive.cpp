// Outside bytes as an elevation tile's archive from the network: the tile's own entry is
// taken into a scratch folder under a small cap, or an EQuarloError is raised; never a crash,
// a hang, a file larger than the cap or any other file in the folder. A tile file that was
// written is then read for its value range, which also gives a result or an EQuarloError.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/EXT_EXC.h"
#include "gis/generators/EGIS_ElevationTiles.h"

namespace {
constexpr qint64 kCap = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir scratch;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString folder = scratch.filePath(QStringLiteral("cache"));
  QDir(folder).removeRecursively();
  const QString tile = QStringLiteral("srtm_38_03");
  const QString file = folder + QStringLiteral("/srtm_38_03.tif");
  bool written = false;
  try {
    EGISExtractTileFromArchive(bytes, tile, folder, kCap);
    written = true;
  } catch (const EQuarloError&) {
  }
  const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  const QStringList beside = QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  if (files.size() > (written ? 1 : 0) || beside.size() > 1 || (written && QFileInfo(file).size() > kCap)) {
    std::fprintf(stderr, "the archive wrote more than its tile\n");
    std::abort();
  }
  if (written) {
    double lo = 0, hi = 0;
    try {
      EGISTileValueRange(file, {5, 45, 10, 50}, lo, hi);
    } catch (const EQuarloError&) {
    }
  }
  return 0;
}
