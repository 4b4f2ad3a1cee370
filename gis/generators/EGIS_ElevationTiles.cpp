/*
 * Maps SRTM tile names to rectangles in degrees and brings tile files from a web server into a
 * cache folder. TileNumbers is the one place that parses a name; the footprint, the covering
 * search and both file functions rest on it. EGISFetchTile looks in the cache first, then
 * downloads the zip into memory and passes it to EGISExtractTileFromArchive, whose EQuarloError it
 * turns into False and a text. The presence of a file in the cache folder is the sign that a tile
 * is complete, so extraction must not leave a partial file under the final name.
 */
#include "gis/generators/EGIS_ElevationTiles.h"

#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <memory>
#include <vector>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Zip.h"
#include "config/Quarlo_HTTPHelper.h"
#include "gis/kit/GISKitTiles.h"

namespace {
// In degrees, about 0.000417. It widens each side, so neighbours overlap by 3 arc-seconds and a
// rectangle that ends exactly on a shared line takes both tiles.
constexpr double TileMargin = 1.5 / 3600;

// The numbers are written before the range check: "srtm_73_01" sets ACol to 73 and returns false,
// so use them only after true.
bool TileNumbers(const QString& AName, int& ACol, int& ARow) {
  static const QRegularExpression pattern(QStringLiteral("^srtm_(\\d\\d)_(\\d\\d)$"));
  const QRegularExpressionMatch m = pattern.match(AName);
  if (!m.hasMatch()) return false;
  ACol = m.captured(1).toInt();
  ARow = m.captured(2).toInt();
  return ACol >= 1 && ACol <= 72 && ARow >= 1 && ARow <= 24;
}

struct TZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct TZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
}  // namespace

bool EGISIsSRTMTileName(const QString& AName) {
  int c = 0, r = 0;
  return TileNumbers(AName, c, r);
}

TGIS_Extent EGISSRTMTileFootprint(const QString& AName) {
  int c = 0, r = 0;
  if (!TileNumbers(AName, c, r)) return {};
  // Rows count southwards, so the row gives the lower edge. "srtm_38_03" spans 5 to 10 degrees
  // east and 45 to 50 north, before the margin.
  return {-180.0 + 5 * (c - 1) - TileMargin, 60.0 - 5 * r - TileMargin, -180.0 + 5 * c + TileMargin,
          60.0 - 5 * (r - 1) + TileMargin};
}

QStringList EGISSRTMTilesCovering(const TGIS_Extent& AExtent, const QSet<QString>& AListed) {
  QStringList tiles;
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 72; ++c) {
      // Padding to two digits gives "srtm_01_02" for column 1 and row 2, the only form TileNumbers
      // accepts.
      const QString name = QStringLiteral("srtm_%1_%2").arg(c, 2, 10, QChar(u'0')).arg(r, 2, 10, QChar(u'0'));
      if (!AListed.contains(name)) continue;
      const TGIS_Extent f = EGISSRTMTileFootprint(name);
      if (f.XMin < AExtent.XMax && f.XMax > AExtent.XMin && f.YMin < AExtent.YMax && f.YMax > AExtent.YMin)
        tiles.append(name);
    }
  return tiles;
}

void EGISExtractTileFromArchive(const QByteArray& AArchive, const QString& ATileName, const QString& AFolder,
                                qint64 ACap) {
  const QString entryName = ATileName + QStringLiteral(".tif");
  // The name becomes part of a file path below, so it is checked before the archive is opened.
  if (!EGISIsSRTMTileName(ATileName)) throw EQuarloError::CreateResFmt(QX_TileArchiveNoEntry, {ATileName, entryName});
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the memory with the caller: libzip reads straight from AArchive, which must
  // outlive the archive handle.
  zip_source_t* source = zip_source_buffer_create(AArchive.constData(), zip_uint64_t(AArchive.size()), 0, &error);
  if (!source) {
    // Copied before zip_error_fini, which may free the memory behind the text.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {text});
  }
  std::unique_ptr<zip_t, TZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    // A successful open hands the source over to the archive; after a failed one it still belongs
    // to this function and has to be freed here.
    zip_source_free(source);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {text});
  }
  zip_error_fini(&error);
  // The one entry of exactly that name; any other entry is never written.
  const QByteArray wanted = entryName.toUtf8();
  zip_int64_t found = -1;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // The raw flag gives the stored bytes without conversion, so the comparison is byte for byte.
    const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!name || wanted != name) continue;
    // With two entries of that name there is no telling which one is meant, so neither is taken.
    if (found >= 0) throw EQuarloError::CreateResFmt(QX_TileArchiveNoEntry, {ATileName, entryName});
    found = i;
  }
  if (found < 0) throw EQuarloError::CreateResFmt(QX_TileArchiveNoEntry, {ATileName, entryName});
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known, as it serves below both as the limit while reading and as the proof of
  // completeness.
  if (zip_stat_index(archive.get(), zip_uint64_t(found), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {QString::fromUtf8(zip_strerror(archive.get()))});
  // An ACap of 0 or less turns the cap off; the announced size still limits the reading.
  if (ACap > 0 && st.size > zip_uint64_t(ACap)) throw EQuarloError::CreateResFmt(QX_ZipTooLarge, {QString::number(ACap)});
  // Declared after the archive, so it is closed first, while the archive still exists.
  std::unique_ptr<zip_file_t, TZipFileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(found), 0));
  if (!file) throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {QString::fromUtf8(zip_strerror(archive.get()))});
  if (!QDir().mkpath(AFolder))
    throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {AFolder, QStringLiteral("no folder")});
  QSaveFile target(QDir(AFolder).filePath(entryName));
  if (!target.open(QIODevice::WriteOnly)) throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {target.fileName(), target.errorString()});
  std::vector<char> buffer(1 << 16);
  zip_uint64_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      target.cancelWriting();
      throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {QString::fromUtf8(zip_file_strerror(file.get()))});
    }
    if (n == 0) break;
    // Counted before the write, so a chunk that goes over the limit does not reach the temporary
    // file.
    total += zip_uint64_t(n);
    // No entry yields more than its header announced, nor more than the cap.
    if (total > st.size || (ACap > 0 && total > zip_uint64_t(ACap))) {
      target.cancelWriting();
      throw EQuarloError::CreateResFmt(QX_ZipTooLarge, {QString::number(ACap)});
    }
    if (target.write(buffer.data(), n) != n) {
      target.cancelWriting();
      throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {target.fileName(), target.errorString()});
    }
  }
  // A short entry must not be committed, because EGISFetchTile would then take the truncated file
  // as cached.
  if (total != st.size) {
    target.cancelWriting();
    throw EQuarloError::CreateResFmt(QX_ZipUnreadable, {entryName});
  }
  // The rename happens here. On the throws above, the target's destructor drops the temporary file
  // and an older tile stays in place.
  if (!target.commit()) throw EQuarloError::CreateResFmt(QX_ZipUnableToWrite, {target.fileName(), target.errorString()});
}

bool EGISFetchTile(TQuarloHTTPHelper& AHttp, const QString& ABaseURL, const QString& ATileName,
                   const QString& ACacheFolder, QString& AError) {
  AError.clear();
  const QString file = QDir(ACacheFolder).filePath(ATileName + QStringLiteral(".tif"));
  if (!EGISIsSRTMTileName(ATileName)) {
    AError = ATileName;
    return false;
  }
  // The content is not checked; to fetch a tile anew, its file has to be removed first.
  if (QFileInfo(file).isFile()) return true;
  QString base = ABaseURL;
  if (!base.endsWith(u'/')) base += u'/';
  QByteArray archive;
  QString httpError;
  // The helper reports errors only through OnError, so it is replaced for this one call to catch
  // the text, which is still passed on to the earlier handler.
  TQuarloHTTPHelper::TErrorProc previous = AHttp.OnError;
  AHttp.OnError = [&httpError, previous](const QString& AMsg) {
    httpError = AMsg;
    if (previous) previous(AMsg);
  };
  const bool got = AHttp.GetBytes(base + QStringLiteral("data/") + ATileName + QStringLiteral(".zip"), archive);
  // Put back before returning, since the lambda refers to the local httpError.
  AHttp.OnError = previous;
  if (!got) {
    AError = httpError.isEmpty() ? ATileName : httpError;
    return false;
  }
  try {
    EGISExtractTileFromArchive(archive, ATileName, ACacheFolder);
  } catch (const EQuarloError& e) {
    AError = e.Message();
    return false;
  }
  return QFileInfo(file).isFile();
}

bool EGISTileValueRange(const QString& AFileName, const TGIS_Extent& AExtent, double& AMin, double& AMax) {
  return GISGridValueRange(AFileName, AExtent, SRTMMissingValue, QX_TileUnreadable, AMin, AMax);
}
