#pragma once
// The loader of a query layer: the rows of a query (or of a table handed in) become one
// shape per row of a kit vector layer: from a "GEOWKT" column (also one named with a table
// prefix) or from the x and y columns, with the EPSG column of each row converted to the
// map's system. The statement about to run is first offered to the map cache under the
// absolute value of its hash; a cached layer replaces the query and the filling. The load
// runs in the calling thread and ends in exactly one OnLoaded call, also after an error.
#include <QString>
#include <functional>
#include <memory>

#include "gis/kit/GISKit.h"
#include "objectmodel/TG_OBJ.h"

class TGClass_Database;
class TGClass_EGIS_LayerBasic;
class TGClass_GQQuery;
class TGClass_Table;

// The statement hash: over the UTF-16 code units, rotate left by 5 and exclusive or, read as a
// signed 32-bit number.
qint32 EGISStatementHash(const QString& AStatement);

class TEGISLoaderQuery {
 public:
  using TLoaded = std::function<void(TEGISLoaderQuery*)>;
  using TRequestCacheLayer = std::function<std::unique_ptr<TGISLayerVector>(qint32 ALayerHash)>;

  explicit TEGISLoaderQuery(TGISViewer* AGISView);
  ~TEGISLoaderQuery();

  // Settings of the load (none owned, except the query copy).
  void SetSourceQuery(const TGClass_GQQuery* AQuery);
  TGClass_Table* ForeignTable = nullptr;
  bool UseEPSGRecordValues = true;
  TGClass_EGIS_LayerBasic* BasicSettings = nullptr;
  TGClass_Database* SourceDatabase = nullptr;
  QString SourcePrjID;
  QString TemplateObjID;
  qint32 LayerEPSGCode = 0;
  qint32 MapEPSGCode = 0;
  bool WasLoaded = false;
  TLoaded OnLoaded;
  TRequestCacheLayer OnRequestCacheLayer;
  // The column names of x, y, WKT, EPSG and object identifier.
  QString XField = QStringLiteral("XCOORD"), YField = QStringLiteral("YCOORD"), WKTField,
          EPSGField = QStringLiteral("EPSG"), INVIDField = QStringLiteral("INVID");

  void Execute();
  // The handler the query helper calls with the statement about to run: looks the layer up
  // in the cache; DoExecute stays true only without a cached layer.
  void BeforeExecuteSQL(const QString& ASQLStatement, bool& DoExecute);

  const std::shared_ptr<TGISLayerVector>& TatukLayer() const { return FTatukLayer; }
  const QString& ErrorDescription() const { return FErrorDescription; }
  bool HasWKTGeometry() const { return FHasWKTGeometry; }
  const QString& SQLStatement() const { return FSQLStatement; }
  qint32 StatementHash() const { return EGISStatementHash(FSQLStatement); }
  bool CacheHit() const { return FCacheHit; }

 private:
  void DoPrepareQuery();
  void CreateShapesOnLayer();
  void PrepareNewLayer();

  TGISViewer* FGISView;
  TQuarloPtr<TG_Quarlo> FQuery;
  TQuarloPtr<TGClass_Table> FTable;
  std::unique_ptr<TGISLayerVector> FCacheLayer;
  std::shared_ptr<TGISLayerVector> FTatukLayer;
  QString FSQLStatement;
  QString FErrorDescription;
  bool FHasWKTGeometry = false;
  bool FCacheHit = false;
};
