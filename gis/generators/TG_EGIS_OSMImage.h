#pragma once
// The street-map image generator: the street-map tiles of the map's mouse rectangle drawn
// into one georeferenced picture ("SnapshotLayer") in the system of the map's viewer, three
// times as wide as the preview, so that the map can be used without the tile service. The
// drawing runs on the pool; a failed one leaves no picture and the run still completes.
#include "gis/generators/TG_EGIS_Generator.h"

class TGClass_EGIS_OSMImage : public TGClass_EGIS_GeneratorAbstract {
  QUARLO_CLASS(TGClass_EGIS_OSMImage, TGClass_EGIS_GeneratorAbstract)
 public:
  static inline const QString SnapshotName = QStringLiteral("SnapshotLayer");

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 500; }

  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override { return {}; }
  void Execute() override;
  bool CanSaveData() override { return FExportLayer != nullptr; }
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;

  TGISLayerWeb* OSMLayer() const { return FOSMLayer.get(); }
  TGISLayerPixel* ExportLayer() const { return FExportLayer.get(); }
  const TGIS_Extent& WorkExtent() const { return FWorkExtent; }
  // The picture's width in pixels and its height against its width, of the last run.
  qint32 ExportResolution() const { return FExportResolution; }
  double HeightWeightRatio() const { return FHeightWeightRatio; }

 protected:
  TGClass_EGIS_OSMImage() = default;

 private:
  std::shared_ptr<TGISLayerWeb> FOSMLayer;
  std::shared_ptr<TGISLayerPixel> FExportLayer;
  TGIS_Extent FWorkExtent;
  qint32 FExportResolution = 0;
  double FHeightWeightRatio = 0;
};
