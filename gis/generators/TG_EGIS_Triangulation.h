#pragma once
// The triangulation generator: the points of a layer's copy in the preview
// ("TriangulationSource") inside the preview's visible extent become Delaunay triangles or
// Voronoi cells ("TriangulationResult", below the points). It runs in the UI thread.
#include "gis/generators/TG_EGIS_Generator.h"

enum TEGIS_TriangulationType : quint8 { tt_delauny = 0, tt_voronoi = 1 };

class TGClass_EGIS_Triangulation : public TGClass_EGIS_GeneratorAbstract {
  QUARLO_CLASS(TGClass_EGIS_Triangulation, TGClass_EGIS_GeneratorAbstract)
  QUARLO_PROPERTIES((Enum, 1, TriangulationType, TEGIS_TriangulationType, tt_delauny))
 public:
  static inline const QString SourceName = QStringLiteral("TriangulationSource");
  static inline const QString ResultName = QStringLiteral("TriangulationResult");
  static constexpr qint32 MinPoints = 4;

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 545; }

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) override;
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;

  qint32 InputPointCount() const { return FInputPointCount; }
  // The copy's coordinate system as "EPSG:<code>"; empty without one.
  QString InputLayerCSName() const;
  static QString TriangulationTypeText(TEGIS_TriangulationType AType);

 protected:
  TGClass_EGIS_Triangulation() = default;

 private:
  QString FOrigDisplayName;
  std::shared_ptr<TGISLayerVector> FSourceLayer;
  qint32 FInputPointCount = 0;
};
