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
  // The server's base address; its archives lie under "data/".
  void SetTileServer(const QString& AURL) { FTileServer = AURL; }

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
  QList<std::shared_ptr<TSRTMTile>> FTileList;
  TGIS_Extent FCurrentWorkExtent;
  QSet<QString> FTileIndex;
  QString FTileServer = DefaultTileServer;
  double FMinVal = 0, FMaxVal = 0;
  bool FExecuted = false;
};
