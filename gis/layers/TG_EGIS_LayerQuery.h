#pragma once
// The query layer: the objects a persistent object query finds, or the rows of a table
// handed in, shown as a kit vector layer built by the query loader in the calling thread.
// The layer keeps its own copy of the query, the project it is limited to and the EPSG code
// of its coordinates; after a build it keeps the statement hash under which the map caches
// it. A shape whose "%EGIS_SELECTION" value is 0 cannot be selected.
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "queries/TG_GQQuery.h"

class TGClass_Table;

class TGClass_EGIS_LayerQuery : public TGClass_EGIS_LayerElementarVector {
  QUARLO_CLASS(TGClass_EGIS_LayerQuery, TGClass_EGIS_LayerElementarVector)
  QUARLO_PROPERTIES((Child, 2, GQQuery, TGClass_GQQuery, 0), (String, 3, TemplateObjID), (Word32, 4, LayerEPSGCode))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  qint32 GetImageIndex() override { return 210; }
  void ShapeSelectionChanged(TGISShape& AShape) override;
  QString GetObjIDFieldname() const override { return QStringLiteral("INVID"); }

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

 protected:
  TGClass_EGIS_LayerQuery() = default;
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;

 private:
  TGClass_Table* FForeignTable = nullptr;
  bool FUseEPSGRecordValues = true;
  bool FContainsWKTGeometry = false;
  bool FLoadedFromCache = false;
  qint32 FStatementHash = -1;
};
