#pragma once
// The generators that work on a grid layer of a map: contour lines (lines of equal value
// through the grid, labelled with their rounded value) and the polygonizer (connected cells
// of equal rounded value as polygons). Each copies its grid into the preview once
// ("InputGrid", on a pool thread), and computes on that copy in its run.
#include "gis/generators/TG_EGIS_Generator.h"
#include "gis/kit/GISKitGrid.h"

// The grid generators' common part (no class of its own in the object model): the source
// grid and its preview copy.
class TEGIS_GridGeneratorBase : public TGClass_EGIS_GeneratorAbstract {
 public:
  static inline const QString InputGridName = QStringLiteral("InputGrid");
  void InitRuntime() override;
  // Binds the grid only (the map and the preview's system stay as they are).
  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) override;
  // Copies the grid into "InputGrid" once, then shows the preview's full extent.
  void MapPreview_UpdateSources() override;
  TGISLayerPixel* PixelSource() const { return FPixelSource; }
  bool HasPixelCopy() const { return FPixelCopy != nullptr; }
  // The name of the grid's copy in the preview.
  virtual QString PixelCopyName() const { return InputGridName; }

 protected:
  TEGIS_GridGeneratorBase() = default;
  // Starts a run on the preview's "InputGrid": Compute makes the result into its own layer on
  // the pool; Apply puts it into the result layer of the preview in the UI thread.
  void RunOnInputGrid(const QString& AResultName, const std::shared_ptr<TGISLayerVector>& AResult,
                      std::function<TGISGridOutcome(const TGISLayerPixel& Grid, TGISLayerVector& Out,
                                                    const TGISGridProgress& Progress)>
                          Compute);
  // The file-name part of the grid's caption followed by ASuffix.
  QString SuggestedName(const QString& ASuffix) const;

  TGISLayerPixel* FPixelSource = nullptr;
  std::shared_ptr<TGISLayerPixel> FPixelCopy;
  bool FCopying = false;
};

class TGClass_EGIS_ContourLine : public TEGIS_GridGeneratorBase {
  QUARLO_CLASS(TGClass_EGIS_ContourLine, TEGIS_GridGeneratorBase)
  QUARLO_PROPERTIES((Byte, 1, Decimals, 2), (Bool, 2, UseAttributeField, true),
                    (String, 3, AttributeField, QStringLiteral("LINEVALUE")), (Real, 4, Interval), (Real, 5, Base))
 public:
  static inline const QString ContourLinesName = QStringLiteral("ContourLines");
  void InitRuntime() override;
  void InitHelp() override { SetHelpClassID(10934); }
  // A stored interval other than 0 is kept when the generator is bound to a grid.
  void AfterTGLoad() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 534; }

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) override;
  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;
  QString GetDisplaySettings() override;
  // Interval and base derived from the bound grid.
  void CalculateInterval();
  bool WasLoaded() const { return FWasLoaded; }

 protected:
  TGClass_EGIS_ContourLine() = default;

 private:
  bool FWasLoaded = false;
};

class TGClass_EGIS_Polygonizer : public TEGIS_GridGeneratorBase {
  QUARLO_CLASS(TGClass_EGIS_Polygonizer, TEGIS_GridGeneratorBase)
  QUARLO_PROPERTIES((Byte, 1, Decimals, 2), (String, 2, AttributeField, QStringLiteral("AREAVALUE")),
                    (Real, 3, Tolerance, 2.0), (Bool, 4, IgnoreNoData, true), (Bool, 5, SplitShapes, false))
 public:
  static inline const QString PolygonsName = QStringLiteral("Polygons");
  void InitHelp() override { SetHelpClassID(11253); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 149; }

  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;
  QString GetDisplaySettings() override;
  // The field the values go into: AttributeField, or "AREAVALUE" when it is empty.
  QString ValueFieldName() const;

 protected:
  TGClass_EGIS_Polygonizer() = default;
};

// The clipping generator: the grid cut to a polygon picked in the preview from one of the
// map's polygon layers ("VectorSource"); the whole grid is "Grid_Complete", the result
// "Grid_Cutted". The cut runs in the UI thread.
class TGClass_EGIS_Clipping : public TEGIS_GridGeneratorBase {
  QUARLO_CLASS(TGClass_EGIS_Clipping, TEGIS_GridGeneratorBase)
  QUARLO_PROPERTIES((String, 1, PolygonLayerName), (Int32, 2, SHPID))
 public:
  static inline const QString GridCompleteName = QStringLiteral("Grid_Complete");
  static inline const QString VectorSourceName = QStringLiteral("VectorSource");
  static inline const QString GridCuttedName = QStringLiteral("Grid_Cutted");
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 537; }
  QString PixelCopyName() const override { return GridCompleteName; }

  // The base form, the grid and the names of the map's polygon layers.
  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) override;
  // The polygon layer named by PolygonLayerName into "VectorSource" (the pick cleared), and
  // the grid into "Grid_Complete" once.
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  void Execute() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;
  QString GetDisplaySettings() override;

  // Picks the shape of "VectorSource" at a map point (within three pixels of the preview for
  // lines and points); nothing changes where there is none. True when the pick changed.
  bool PickAt(const QPointF& AMapPoint);
  const QStringList& PolygonLayerNames() const { return FPolygonLayerNames; }
  const TGISShape* SelectedShape() const;

 protected:
  TGClass_EGIS_Clipping() = default;

 private:
  QStringList FPolygonLayerNames;
  qint64 FSelectedUid = -1;
};
