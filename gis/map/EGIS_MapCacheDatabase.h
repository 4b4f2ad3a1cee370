#pragma once
// The map cache: finished query layers kept as vector layers in one SQLite file per project
// database connection ("MapCache_<N>.db" in the configuration folder), so that a map loads
// such a layer from the file instead of querying again.
//
// A cached layer is named "L_<statement hash>" and stored in three tables of that name with
// the suffixes "_GEO" (UID, shape kind, extent, the geometry as WKB), "_FEA" (UID and one
// column per field, the fields' names and kinds in the registry row) and "_IDX" (an R*Tree
// of the extents), one row of the layer registry "ttkGISLayerSQL" (name, layout version,
// EPSG code, extent, fields) and one row of "INFO_QuarloLayers" (creator map, creation and
// last use, expiration). An entry written in another layout is not used: the layer is
// queried again and its entry replaced.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "gis/kit/GISKit.h"

class TGClass_EGIS_LayerQuery;

// N of the file name: the connection string's UTF-16 code units folded into 32 bits (rotate
// left by 5, exclusive or), as a signed number made positive (-2147483648 stays as it is).
qint32 MapCacheNumber(const QString& AConnectionString);
// "MapCache_<N>.db" in AFolder; an empty folder is the configuration folder.
QString MapCacheFileName(const QString& AConnectionString, const QString& AFolder = QString());

namespace map_cache {

// One row of INFO_QuarloLayers. In the namespace of the map cache: the layer-description
// conversion has a run statistic of the same name, and a program links both.
class TLayerStatistic {
 public:
  QString Name, CreatorMap, Created, LastUse;
  qint32 Expiration = 0;
  // EXPIRATION counts days after CREATED (UTC); 0 or less never expires. A CREATED text that
  // cannot be read counts as expired.
  bool IsExpired(const QDateTime& ANowUTC) const;
  bool IsExpired() const;
};

}  // namespace map_cache

class TCacheState {
 public:
  struct TTableState {
    QString TableName;
    bool Exists = false;
  };
  TTableState TableStates[3];  // "_GEO", "_FEA", "_IDX"
  bool TatukRegistryRecordOK = false;
  bool InfoRegistryRecordOK = false;
  qint32 Expiration = 0;

  bool GeometryOK() const { return TableStates[0].Exists; }
  bool AttributesOK() const { return TableStates[1].Exists; }
  bool IndexOK() const { return TableStates[2].Exists; }
  bool CacheItemOK() const {
    return GeometryOK() && AttributesOK() && IndexOK() && TatukRegistryRecordOK && InfoRegistryRecordOK;
  }
};

class TMapCacheDatabase {
 public:
  // Progress (position, end); the cache never stops on it.
  using TBusyEvent = std::function<void(qint64 Position, qint64 End)>;
  // The version of the table layout this system writes.
  static constexpr qint32 Layout = 1;

  // Keeps the path; creates no file and opens nothing.
  explicit TMapCacheDatabase(const QString& ADatabaseFile);
  ~TMapCacheDatabase();
  TMapCacheDatabase(const TMapCacheDatabase&) = delete;
  TMapCacheDatabase& operator=(const TMapCacheDatabase&) = delete;

  static QString GetLayerTechname(qint32 AHash);
  const QString& StorageFileName() const { return FDatabaseFile; }
  // The file's size in bytes, -1 when it does not exist.
  qint64 StorageSize() const;
  bool StorageFileOK() const;
  // Whether the file opens as an SQLite database (failures swallowed).
  bool CanConnect();
  bool Ready() { return StorageFileOK() && CanConnect(); }

  // The rows of INFO_QuarloLayers, read on first access.
  const QList<map_cache::TLayerStatistic>& LayerStatistics();
  void ReloadLayerStatistics();
  void GetCacheTableInfos(TCacheState& ACacheState, qint32 AHash);

  // Stores the layer under "L_<AHash>" in one transaction, an older entry of that name
  // replaced; creates the file when missing. Raises EQuarloError (nothing changed) on failure.
  void Layer_ToCache(const TGISLayerVector& ALayer, qint32 AHash, const QString& ACreatorMap, qint32 AExpiration,
                     const TBusyEvent& ABusyEvent = nullptr);
  // A query layer under its statement hash, named after the map that owns it; false (nothing
  // written) for a layer without a kit layer or whose build ran no statement.
  bool Layer_ToCache(const TGClass_EGIS_LayerQuery& ALayer, qint32 AExpiration, const TBusyEvent& ABusyEvent = nullptr);
  // Removes the entry's tables (those that exist) and both registry rows in one transaction.
  void Layer_Remove(qint32 AHash, const TBusyEvent& ABusyEvent = nullptr);
  bool Layer_Remove(const TGClass_EGIS_LayerQuery& ALayer, const TBusyEvent& ABusyEvent = nullptr);
  // The cached layer, its last use set; null without a usable entry (none, expired, another
  // layout, damaged), so that the caller queries again.
  std::unique_ptr<TGISLayerVector> Layer_Get(qint32 AHash);

 private:
  class TConnection;
  QString FDatabaseFile;
  QString FConnectionName;
  std::unique_ptr<QList<map_cache::TLayerStatistic>> FLayerStatistics;
};
