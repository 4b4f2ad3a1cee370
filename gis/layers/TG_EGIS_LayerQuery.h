#pragma once
// The query layer: the objects a persistent object query finds, or the rows of a table
// handed in, shown as a kit vector layer built by the query loader in the calling thread.
// The layer keeps its own copy of the query, the project it is limited to and the EPSG code
// of its coordinates; after a build it keeps the statement hash under which the map caches
// it. A shape whose "%EGIS_SELECTION" value is 0 cannot be selected.
//
// Before a build the query's parameters are checked (asked for when open) and its template
// must name the fields a map needs (3762, 4875, 10355); a query of located objects of a type
// with a geometry table is joined to that table and reads its "GEOWKT" column. The join is
// made on a working copy of the query for that build, so the stored query stays as it is.
#include <QStringList>
#include <functional>

#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQQueryHelper.h"

class TGClass_Database;
class TGClass_EGIS_LayerConfig;
class TGClass_GQSingleQuery;
class TGClass_Table;

// "The relevant query contains user specific table connections. ..."
inline constexpr quint16 QX_QueryLayerUserJoinFields = 3762;
// "The data field %s of the system query is not defined. ..."
inline constexpr quint16 QX_QueryLayerTemplateField = 4875;
// "The geometry reference for the system query is not defined. ..."
inline constexpr quint16 QX_QueryLayerNoGeometry = 10355;
// "Not all parameters for the query were defined."
inline constexpr quint16 QX_QueryLayerParamsMissing = 2511;

class TGClass_EGIS_LayerQuery : public TGClass_EGIS_LayerElementarVector {
  QUARLO_CLASS(TGClass_EGIS_LayerQuery, TGClass_EGIS_LayerElementarVector)
  QUARLO_PROPERTIES((Child, 2, GQQuery, TGClass_GQQuery, 0), (String, 3, TemplateObjID), (Word32, 4, LayerEPSGCode))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  // The hot-link step (the first single-object method of the query's layer settings when
  // none is set yet), then the kind.
  void AfterInitClass() override;
  qint32 GetImageIndex() override { return 210; }
  // The base's nodes, the query's layer settings and its favoured layouts.
  void TreeViewUI_CreateChildNodes() override;
  // The base's names, "SingleObjectLayouts" when the query has favoured result layouts,
  // "MultiObjectLayouts" when it has favoured query layouts, "QueryParameterInfos" when it
  // has parameters.
  void GetJSONExportPropertyNames(QStringList& AList) override;
  void ShapeSelectionChanged(TGISShape& AShape) override;
  // The object-identifier field: the name set by the build when the kit layer has it, else
  // the first kit field whose name contains it (upper case, e.g. "LOC.INVID"); empty for none.
  QString GetObjIDFieldname() const override;
  // With parameters: asks again (GetNewParams set during the check); without: true.
  bool BeforeRefresh() override;
  void AssignLayerParams() override;
  void GetLayerParamsFromGIS() override;
  // Writes a copy of the kit layer without the shapes that lack an EPSG value and without the
  // coordinate fields, as GeoJSON in the layer's own system; the shown layer keeps them.
  void WEBMAP_LayerToJSON(const QString& ATempFileName) override;

  // Rows to show instead of running the query (not owned).
  TGClass_Table* ForeignTable() const { return FForeignTable; }
  void SetForeignTable(TGClass_Table* ATable) { FForeignTable = ATable; }
  bool UseEPSGRecordValues() const { return FUseEPSGRecordValues; }
  void SetUseEPSGRecordValues(bool Value) { FUseEPSGRecordValues = Value; }
  bool ContainsWKTGeometry() const { return FContainsWKTGeometry; }
  // The absolute statement hash of the last build; -1 before one.
  qint32 StatementHash() const { return FStatementHash; }
  // Whether the last build came from the map cache.
  bool LoadedFromCache() const { return FLoadedFromCache; }
  // Shapes whose "%EGIS_SELECTION" value is 0 are not selectable.
  static bool ShapeSelectable(const TGISLayerVector& ALayer, const TGISShape& AShape);

  // The parameter values given from outside ("name=value" lines, in the order of the open
  // parameters); when set, the check puts them into the query instead of asking.
  QStringList ExternalQueryParams;
  // The parameter check of a build: true when the query can run with its parameters.
  bool CheckQueryParams();
  // The query's parameter descriptions on the map's database (made on first read, refilled
  // on each); nullptr without a map or without a single query.
  TGClass_QueryParameterInfos* QueryParameterInfos();
  // The field of the first display field of the first single query; empty for none.
  QString GetFirstGQVisualField() const;
  TGClass_EGIS_LayerConfig* QueryLayerConfig() const;
  // Flashes the first shape whose identifier equals the text (through OnFlash when set, else
  // in the owning map's window, FlashShape); false when none.
  bool FlashObject(const QString& ainvid);
  std::function<void(const TGISShape&)> OnFlash;

  // The template fields a map needs, by the single query's type (3762, 4875, 10355).
  static void ValidateTemplateFields(const TGClass_GQSingleQuery& ASingleQuery, bool ACoordinatesRequired);
  // Joins the geometry table of the query's object type (the first data structure of table
  // type 34) on LOCID and PRJ_ID and adds its "GEOWKT" result field; false when the type has
  // none, the single query has not exactly one table, or a name is no plain SQL name.
  static bool AddGeometryJoin(TGClass_Database* ADataBase, const TGClass_GQQuery& AQuery,
                              TGClass_GQSingleQuery& ASingleQuery);
  // The geometry table the layer's first single query uses, as the geometry join names it
  // ("LOC_" and the descriptor of the query's object type's first structure of table type
  // 34, with the database's table prefix and schema); empty without a map database, a
  // single query or such a structure.
  QString GetGeometrieTableName() const;

 protected:
  TGClass_EGIS_LayerQuery() = default;
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;

 private:
  TGClass_Table* FForeignTable = nullptr;
  bool FUseEPSGRecordValues = true;
  bool FContainsWKTGeometry = false;
  bool FLoadedFromCache = false;
  qint32 FStatementHash = -1;
  QString FObjectIDFieldName;
  TQuarloPtr<TGClass_QueryParameterInfos> FQueryParameters;
};
