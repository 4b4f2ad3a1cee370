#pragma once
// The loader of a document layer: makes the kit layer of a file, a WMS, a WMTS or a tile
// service and adds it to the viewer. With complete loading all of it runs in the calling
// thread; with thread loading the kit layer is made and read on a worker of the default
// thread pool (the worker opens its own dataset and touches neither the viewer nor the map),
// and the rest is queued to the user-interface thread. Every Execute ends in exactly one
// OnLoaded call, after success and after an error alike, unless the load was cancelled
// before its result arrived.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"

class TEGISLoaderADC : public std::enable_shared_from_this<TEGISLoaderADC> {
 public:
  using TLoaded = std::function<void(TEGISLoaderADC*)>;

  explicit TEGISLoaderADC(TGISViewer* AGISView) : FGISView(AGISView) {}

  QString FileName;
  QString DisplayName;
  QString LayerName;  // the name of the kit layer in the viewer
  QString SpecialParamString;
  TEGISLayerType LayerType = lt_SHP;
  TEGIS_LoadMode LoadMode = UseCompleteLoading;
  TLoaded OnLoaded;

  const std::shared_ptr<TGISLayer>& TatukLayer() const { return FTatukLayer; }
  const QString& ErrorDescription() const { return FErrorDescription; }

  void Execute();
  // Drops a result still to come: OnLoaded is not called for it.
  void Cancel() { FCancelled = true; }
  bool Cancelled() const { return FCancelled; }

  // Makes and reads the kit layer (no viewer, no map: safe on a worker). Errors become the
  // error description.
  void PrepareLayer();
  // Adds the kit layer to the viewer (the user-interface thread).
  void DoAddToGISView();
  // Deletes the kit layer from its viewer and forgets it.
  void RemoveLayer();

  // The description the format library's web drivers open for a service of the kind from
  // its source parameters ("NAME=VALUE" lines; for lt_TMS the tile-service configuration
  // text; for a WMS document the address in AFileName). Only http and https addresses are
  // taken (20292); values go into the address as query items, never as raw text.
  static QString WebServiceDescription(TEGISLayerType AType, const QString& ASpecialParams, const QString& AFileName);
  // The value of a "NAME=VALUE" line, names without regard to case; empty when absent.
  static QString ParamValue(const QString& AParams, const QString& AName);

 private:
  void Finish();

  TGISViewer* FGISView;
  std::shared_ptr<TGISLayer> FTatukLayer;
  QString FErrorDescription;
  std::atomic<bool> FCancelled{false};
};
