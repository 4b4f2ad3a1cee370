#pragma once
// The elevation generator: the tiles that cover a rectangle (WGS 84 degrees) are fetched from
// the tile server into the cache folder on the pool (cached tiles are not fetched again),
// then shown in the preview with their value range inside the rectangle and saved as grid
// files, one file per tile. A collection runs once per object.
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "gis/generators/TG_EGIS_Generator.h"

class TSRTMTile {
 public:
  QString Name;
  qint32 Size = 0;
  bool TileOK = false;
  QString Error;
};

class TGClass_EGIS_Elevation : public TGClass_EGIS_GeneratorAbstract {
  QUARLO_CLASS(TGClass_EGIS_Elevation, TGClass_EGIS_GeneratorAbstract)
  QUARLO_PROPERTIES((Path, 1, SRTMCacheFolderHint))
 public:
  static inline const QString InfoLayerName = QStringLiteral("SRTMInfoLayer");
  static inline const QString DefaultTileServer = QStringLiteral("https://srtm.csi.cgiar.org/wp-content/uploads/files/srtm_5x5/TIFF/");

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 448; }

  // The cache folder with a trailing "/": the stored one, else the system's.
  QString SRTMCacheFolder() const;
  qint32 TileCount() const { return qint32(FTileList.size()); }
  const QList<std::shared_ptr<TSRTMTile>>& Tiles() const { return FTileList; }

  // The rectangle to cover, in WGS 84 degrees.
  void SetWorkExtent(const TGIS_Extent& AExtent) { FCurrentWorkExtent = AExtent; }
  TGIS_Extent WorkExtent() const { return FCurrentWorkExtent; }
  // The tile names the index lists (the positions that have tiles).
  void SetTileIndex(const QSet<QString>& ANames) { FTileIndex = ANames; }
  // The tile index as a zip archive whose first entry is the GeoJSON collection of the
  // footprints (fields "name" and "size"); without one the resource "SRTM", and without
  // that the footprints of the names of SetTileIndex.
  void SetTileIndexArchive(const QByteArray& AArchive) { FTileIndexArchive = AArchive; }
  // The server's base address; its archives lie under "data/".
  void SetTileServer(const QString& AURL) { FTileServer = AURL; }

  // The work extent becomes the map's mouse rectangle in WGS 84, the preview's system WGS 84.
  void MapPreview_InitByMap(TGClass_EGIS_Map* AMap) override;
  // The tile index into the preview once ("SRTMInfoLayer"), the preview framed to the work
  // extent, and the map's picture of the rectangle in MapImage.
  void MapPreview_UpdateSources() override;
  void DoResizeUI() override { RenderMapImage(); }
  // Whether MapImage is to be shown rather than the preview (until a collection starts).
  bool MapImageShown() const { return FMapImageShown; }
  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  // With one tile the file itself; with several, one file per tile: the name's stem, "_",
  // the tile name and the name's suffix.
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;
  QString GetDisplaySettings() override;
  QString GetFinishedMessage() override;
  // The files SaveData writes for the name.
  QStringList SaveFileNames(const QString& AFileName) const;

 protected:
  TGClass_EGIS_Elevation() = default;

 private:
  void LoadTileIndexLayer();
  void RenderMapImage();
  QList<std::shared_ptr<TSRTMTile>> FTileList;
  TGIS_Extent FCurrentWorkExtent;
  QSet<QString> FTileIndex;
  QByteArray FTileIndexArchive;
  bool FMapImageShown = false;
  QString FTileServer = DefaultTileServer;
  double FMinVal = 0, FMaxVal = 0;
  bool FExecuted = false;
};
