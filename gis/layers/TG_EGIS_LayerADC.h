#pragma once
// The document layer: a GIS file kept as a document of the project database (shape file,
// DXF drawing, image, grid, CSV table, GeoJSON), or a web map service (WMS, WMTS, tile
// service). The layer keeps the document's number, an EPSG code and a text of source
// parameters ("NAME=VALUE" lines); its loader makes the kit layer at once or on a worker of
// the default thread pool, and every build ends in exactly one completion report.
#include <QString>
#include <memory>

#include "gis/layers/TG_EGIS_LayerElementarVector.h"

class TEGISLoaderADC;
class TGClass_EGIS_Map;

// "The current map has the internal format %s.0. Please save your current map ..."
inline constexpr quint16 QX_MapFormatTooOldForDocument = 5069;
// "The document with the ID ADC_ID=%d could not be found!"
inline constexpr quint16 QX_DocumentNotFound = 2132;
// "The layer kind %s cannot be shown in a map of this system."
inline constexpr quint16 QX_LayerKindNotShown = 20290;
// "The loading of the layer %s was cancelled."
inline constexpr quint16 QX_LayerLoadCancelled = 20291;
// "The address %s is no web address (http or https)."
inline constexpr quint16 QX_LayerNoWebAddress = 20292;

// The document types a map takes as document layers (compared without regard to case).
bool IsEGISMapDocumentType(const QString& AType);
// The kinds a document layer loads; lt_MIF and lt_KML are not among them.
bool IsEGISDocumentLoadType(TEGISLayerType T);

class TGClass_EGIS_SpecialParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_SpecialParams, TG_Quarlo)
  QUARLO_PROPERTIES((Path, 1, ParamString))
 public:
  // The value of a "NAME=VALUE" line, names without regard to case; empty when absent.
  QString Value(const QString& AName) const;

 protected:
  TGClass_EGIS_SpecialParams() = default;
};

class TGClass_EGIS_LayerADC : public TGClass_EGIS_LayerElementarVector {
  QUARLO_CLASS(TGClass_EGIS_LayerADC, TGClass_EGIS_LayerElementarVector)
  QUARLO_PROPERTIES((Word16, 2, OldADCID), (Child, 3, SpecialParams, TGClass_EGIS_SpecialParams, 0),
                    (Word32, 4, EPSGCode), (Word32, 5, ADC_ID))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  qint32 GetImageIndex() override { return 210; }
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;
  void LayerLoaded(TGClass_EGIS_LayerElementar* Sender) override;
  void AssignLayerParams() override;
  void GetLayerParamsFromGIS() override;
  void ShapeSelectionChanged(TGISShape& AShape) override;
  QString GetObjIDFieldname() const override;
  // The layer as GeoJSON in the map's coordinate system; a copy is written.
  void WEBMAP_LayerToJSON(const QString& ATempFileName) override;

  // The local file and the document's display options of the last build.
  const QString& FileName() const { return FFileName; }
  const QString& DisplayOptions() const { return FDisplayOptions; }
  // True while a loader of this layer works on a worker.
  bool IsLoading() const { return FLoader != nullptr; }
  // Stops waiting for a worker: its result is dropped when it comes, and the layer reports
  // now, with message 20291 on its error stack.
  void CancelLoading();

 protected:
  TGClass_EGIS_LayerADC() = default;
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;

 private:
  // The local file of the document ADC_ID; false when the build has ended with a report.
  bool PrepareDocumentFile();
  void ReportWithError(const QString& AReason);

  QString FFileName;
  QString FDisplayOptions;
  std::shared_ptr<TEGISLoaderADC> FLoader;
};
