#pragma once
// The data-pool layer: every located object of the map's project database as a point, read
// from the object registry by the map data helper in the calling thread. Its caption is the
// database's name; a new layer shows circle markers labelled with the short names, a layer
// read with its map the look stored in its settings. The identifier field is "INVID"; the
// layer gives no data to a web map. A build that fails (no database, a database or a
// conversion error) reports once with the reason, its kit layer empty.
#include "gis/layers/TG_EGIS_LayerElementarVector.h"

class TGClass_EGIS_LayerQuarloDatapool : public TGClass_EGIS_LayerElementarVector {
  QUARLO_CLASS(TGClass_EGIS_LayerQuarloDatapool, TGClass_EGIS_LayerElementarVector)
  QUARLO_PROPERTIES((Word32, 2, LayerEPSGCode))
 public:
  void AfterInitClass() override;
  qint32 GetImageIndex() override { return 210; }
  QString GetObjIDFieldname() const override { return QStringLiteral("INVID"); }
  // Adds the shape's INVID (also an empty one) when it is selected, removes it otherwise.
  void ShapeSelectionChanged(TGISShape& AShape) override;
  void AssignLayerParams() override;
  void GetLayerParamsFromGIS() override;
  void WEBMAP_LayerToJSON(const QString&) override {}

 protected:
  TGClass_EGIS_LayerQuarloDatapool() = default;
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;
};
