#pragma once
// The interpolation generator: the point objects of a layer's copy in the preview
// ("SrcLayer", only the chosen field) become a grid ("ResultGrid") by inverse distance
// weighting (the format library's gridding), kriging, splines or a heat map (our own, in
// EGIS_Interpolators.h). The grid has 400 columns over the work extent and as many rows as
// keep the cells nearly square.
#include "gis/generators/TG_EGIS_Generator.h"
#include "objectmodel/Quarlo.Streams.h"

enum TEGIS_WorkExtentType : quint8 { wet_wholeMap = 0, wet_currentView = 1, wet_inputExtent = 2 };
enum TEGIS_InterpolationType : quint8 { eit_IDW = 0, eit_Kriging = 1, eit_Spline = 2, eit_HeatMap = 3 };
enum TEGIS_InterpolationSemivariance : quint8 {
  sv_Exponential = 0,
  sv_Gaussian = 1,
  sv_Spherical = 2,
  sv_Circular = 3,
  sv_Linear = 4,
  sv_PowerLaw = 5
};

// The display text of a method and of a semivariance model.
QString InterpolationTypeText(TEGIS_InterpolationType AType);
QString InterpolationSemivarianceText(TEGIS_InterpolationSemivariance AModel);

// How the grid's extent is chosen; PossibleOptions is the set of border types offered (bit
// per type, all three after initialising).
class TGClass_EGIS_GeneratorWorkExtent : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_GeneratorWorkExtent, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, BorderType, TEGIS_WorkExtentType, wet_currentView))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 150; }
  quint8 PossibleOptions = 7;

 protected:
  TGClass_EGIS_GeneratorWorkExtent() = default;
};

class TGClass_EGIS_InterpolIDW : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_InterpolIDW, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 3, Exponent, 3.0))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_EGIS_InterpolIDW() = default;
};

class TGClass_EGIS_InterpolKriging : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_InterpolKriging, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, Semivariance, TEGIS_InterpolationSemivariance, sv_PowerLaw))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_EGIS_InterpolKriging() = default;
};

class TGClass_EGIS_InterpolSpline : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_InterpolSpline, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_EGIS_InterpolSpline() = default;
};

class TGClass_EGIS_InterpolHeatMap : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_InterpolHeatMap, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }

 protected:
  TGClass_EGIS_InterpolHeatMap() = default;
};

class TGClass_EGIS_Interpolation : public TGClass_EGIS_GeneratorAbstract, public IQuarloStream {
  QUARLO_CLASS(TGClass_EGIS_Interpolation, TGClass_EGIS_GeneratorAbstract)
  QUARLO_PROPERTIES((String, 1, NumericFieldName), (Enum, 2, InterpolationType, TEGIS_InterpolationType, eit_IDW),
                    (Child, 3, EGIS_GeneratorWorkExtent, TGClass_EGIS_GeneratorWorkExtent),
                    (Child, 4, EGIS_InterpolIDW, TGClass_EGIS_InterpolIDW),
                    (Child, 5, EGIS_InterpolKriging, TGClass_EGIS_InterpolKriging),
                    (Child, 6, EGIS_InterpolSpline, TGClass_EGIS_InterpolSpline),
                    (Child, 7, EGIS_InterpolHeatMap, TGClass_EGIS_InterpolHeatMap))
 public:
  static inline const QString SrcLayerName = QStringLiteral("SrcLayer");
  static inline const QString ResultGridName = QStringLiteral("ResultGrid");
  static constexpr qint32 GridColumns = 400;
  static constexpr qint32 MaxObjects = 10000;

  void InitRuntime() override;
  void InitHelp() override { SetHelpClassID(9015); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 450; }
  void TreeViewUI_CreateChildNodes() override;
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) override;
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  void Execute() override;
  void DoCancel() override;
  bool CanSaveData() override;
  void SaveData(const QString& AFileName) override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;
  QString GetSaveConfigExtension() override;
  QString GetDisplaySettings() override;

  // The numeric fields of the map's active vector layer.
  void GetPossibleFields(QStringList& AList);
  TGIS_Extent GetExtentToUse();
  qint32 ObjectCount() const { return FObjectCount; }
  // The grid size for a work extent: 400 columns, 400 x height / width rows (halves to even).
  static void GridSize(const TGIS_Extent& AExtent, qint32& AColumns, qint32& ARows);

 protected:
  TGClass_EGIS_Interpolation() = default;

 private:
  TGISLayerVector* FSourceLayer = nullptr;
  bool FExtentInitialized = false;
  qint32 FObjectCount = 0;
};
