#pragma once
// The cross-section export, a map generator: the map's layer of section lines names, in
// each shape's field "ADC_ID", a cross-section graphic of the map's database. The export
// opens every (selected) graphic, converts the closed polygons of its drawing from section
// drawing coordinates into world coordinates along its master cross-section, and collects
// them in a polygon layer "Polygons" with the fields "Layer" and "Element": 2D (two chosen
// world coordinates, scaled; overlapping parts removed or kept) or 3D (X, Y, elevation).
// The layer is saved as a shape file or a DXF file and previewed as a 2D drawing.
//
// The map's line layer and the documents of its database reach the export through two
// narrow interfaces, IQuarloSectionLineLayer and IQuarloSectionDocuments.
#include <QList>
#include <QString>
#include <memory>

#include "gis/generators/TG_EGIS_Generator.h"
#include "graphics/printing/TG_SectionPolygonLayer.h"
#include "objectmodel/Quarlo.Declare.h"

class QPainter;
class QRect;
class TGClass_Graphic;
class TGClass_DrawPolyLine;
class TGClass_Section;

// The map's layer of section lines: its shapes in layer order with their selection and
// the integer field "ADC_ID", its EPSG code and its caption (a file name).
class IQuarloSectionLineLayer {
 public:
  virtual ~IQuarloSectionLineLayer() = default;
  virtual qint32 ShapeCount() const = 0;
  virtual bool ShapeIsSelected(qint32 AIndex) const = 0;
  virtual qint32 ShapeDocumentID(qint32 AIndex) const = 0;
  virtual qint32 EPSG() const = 0;
  virtual QString Caption() const = 0;
  virtual QString DisplayName() const = 0;
};

// The documents of the map's database by document id.
class IQuarloSectionDocuments {
 public:
  virtual ~IQuarloSectionDocuments() = default;
  // The document's file made ready; false when no document has the id.
  virtual bool PrepareSectionFile(qint32 ADocumentID, QString& AFileName) = 0;
  // The document prepared as a graphic (nullptr when it is none), until UnPrepare.
  virtual TGClass_Graphic* PrepareSectionGraphic(qint32 ADocumentID) = 0;
  virtual void UnPrepareSectionGraphic(qint32 ADocumentID) = 0;
};

enum TExportOption : quint8 { teo_ExportAll = 0, teo_ExportSelected = 1 };
enum TPolygonSplitmode : quint8 { psm_Difference = 0, psm_Keep = 1 };
enum TExportDimension : quint8 { ed_2D = 0, ed_3D = 1 };
enum TValueToUse : quint8 { useX = 0, useY = 1, useZ = 2 };

class TGClass_EGIS_ExportOption2D3D : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_ExportOption2D3D, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, Dimension, TExportDimension, ed_2D), (Enum, 2, SourceX, TValueToUse, useX),
                    (Enum, 3, SourceY, TValueToUse, useZ), (Real, 4, FactorX, 1.0), (Real, 5, FactorY, -1.0))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 100; }

 protected:
  TGClass_EGIS_ExportOption2D3D() = default;
};

class TGClass_EGIS_ExportCrossSection3d : public TGClass_EGIS_GeneratorAbstract {
  QUARLO_CLASS(TGClass_EGIS_ExportCrossSection3d, TGClass_EGIS_GeneratorAbstract)
  QUARLO_PROPERTIES((Enum, 1, ExportOption, TExportOption, teo_ExportSelected),
                    (Enum, 2, SplitMode, TPolygonSplitmode, psm_Difference), (Bool, 3, IgnoreRasterPolygons, true),
                    (Child, 4, ExportOption2D3D, TGClass_EGIS_ExportOption2D3D))
 public:
  ~TGClass_EGIS_ExportCrossSection3d() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 167; }

  // Other sources of an export than the map's (not owned; tests and the benchmark). Once
  // set, MapPreview_InitByLayer keeps them.
  void SetSectionSources(IQuarloSectionLineLayer* ALines, IQuarloSectionDocuments* ADocuments);
  // The base's work and the counter reset; without other sources the source layer becomes
  // the line layer and the documents are those of the map's database.
  void MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ASourceLayer) override;
  void MapPreview_UpdateSources() override;
  QString CanExecuteHint() override;
  QString GetSaveDataDescription() override;
  void GetSuggestionSaveFileNames(TFileSuggestions& AList) override;
  void SaveData(const QString& AFileName) override;
  void Execute() override;
  bool CanSaveData() override { return FCounter_Poly > 0; }

  // The preview: the polygons fitted into ARect, each outlined and filled; in 2D north up,
  // in 3D in an oblique view (east to the right, elevation up, north receding up and to the
  // right at half scale), the farther polygons drawn first.
  void DrawPreview(QPainter& APainter, const QRect& ARect) const;
  const TSectionPolygonLayer* SectionPolygons() const { return FSectionPolygons.get(); }

  qint32 FCounter_Poly = 0;  // polygons exported
  qint32 FCounter_Line = 0;  // open lines skipped

 protected:
  TGClass_EGIS_ExportCrossSection3d() = default;

 private:
  void ExportPolygon(TGClass_DrawPolyLine* AElement, TGClass_Section* ASection);
  IQuarloSectionLineLayer* FSectionLineLayer = nullptr;
  IQuarloSectionDocuments* FDocuments = nullptr;
  bool FOtherSources = false;
  std::unique_ptr<IQuarloSectionLineLayer> FMapLines;
  std::unique_ptr<IQuarloSectionDocuments> FMapDocuments;
  std::unique_ptr<TSectionPolygonLayer> FSectionPolygons;
};

inline constexpr quint16 QX_ExportCrossSection = 11091;
inline constexpr quint16 QX_ExportCrossSectionNoLine = 11092;
inline constexpr quint16 QX_ExportOption2D3D = 11099;
inline constexpr quint16 QX_ExportCrossSectionSave = 11100;
