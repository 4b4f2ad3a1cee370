#pragma once
// The elevation tiles: 5 by 5 degree tiles named "srtm_<column>_<row>" (column 01 to 72 from
// 180 degrees west, row 01 to 24 from 60 degrees north), their footprints, the tiles a
// rectangle needs, the fetching of a tile's archive into the cache folder and the value range
// of a tile inside a rectangle.
//
// A tile's archive comes from the network: only its entry "<tile>.tif" (by exact name) is
// taken, no larger than the cap, written to a temporary file beside the target and renamed
// into place once complete. No other entry is written, whatever its name.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include "gis/kit/GISKit.h"

class TQuarloHTTPHelper;

// "The archive of the tile %s holds no entry %s."
inline constexpr quint16 QX_TileArchiveNoEntry = 20413;
// "The tile %s cannot be read: %s"
inline constexpr quint16 QX_TileUnreadable = 20414;

// The cell value that marks a missing height.
inline constexpr double SRTMMissingValue = -99999;
// The largest tile file taken from an archive (a full tile is 6000 x 6000 cells of 4 bytes).
inline constexpr qint64 SRTMTileSizeCap = qint64(256) * 1024 * 1024;

// Whether the text is a tile name ("srtm_" and two two-digit numbers in range).
bool EGISIsSRTMTileName(const QString& AName);
// The tile's footprint in degrees, 1.5 arc-seconds beyond its lines; an empty extent for a
// text that is no tile name.
TGIS_Extent EGISSRTMTileFootprint(const QString& AName);
// The tiles whose footprints overlap the rectangle (WGS 84 degrees) among those listed, in
// the order of rows, then columns.
QStringList EGISSRTMTilesCovering(const TGIS_Extent& AExtent, const QSet<QString>& AListed);

// Writes the entry "<tile>.tif" of the zip archive as "<folder>/<tile>.tif" through a
// temporary file. EQuarloError: 30011 for a damaged archive, 20413 without that entry (or with
// two of them), 30014 for an entry larger than ACap, the file's error when it cannot be
// written; the target is then as it was.
void EGISExtractTileFromArchive(const QByteArray& AArchive, const QString& ATileName, const QString& AFolder,
                                qint64 ACap = SRTMTileSizeCap);

// The tile's file in the cache folder: a cached file is taken as it is; else the archive
// "<base>data/<tile>.zip" is fetched and its tile extracted. False with the reason in AError
// when the file is not there afterwards.
bool EGISFetchTile(TQuarloHTTPHelper& AHttp, const QString& ABaseURL, const QString& ATileName,
                   const QString& ACacheFolder, QString& AError);

// The smallest and largest height of the tile's cells whose centres lie inside the rectangle
// (in the tile's system), leaving out -99999 and the band's no-data value. False when no cell
// has a height; EQuarloError 20414 for a file that is no readable grid.
bool EGISTileValueRange(const QString& AFileName, const TGIS_Extent& AExtent, double& AMin, double& AMax);
