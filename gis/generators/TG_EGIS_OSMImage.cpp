/*
 * Draws the part of the street map now visible in the preview into a pixel layer and shows that
 * layer in the preview. The source update comes first: it creates the web layer whose path a run
 * hands to the renderer; without it the run fails. Execute records the window and picture size,
 * then starts a task that draws into a layer of its own. The completion moves the finished picture
 * into the export layer, or drops that layer after a failure or cancel.
 */
#include "gis/generators/TG_EGIS_OSMImage.h"

#include "base/EXT_EXC.h"
#include "gis/kit/GISKitGrid.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// The extent about its centre at AFactor of its zoom (0.8: a fifth more to see).
TGIS_Extent Zoomed(const TGIS_Extent& e, double AFactor) {
  const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
  // Dividing by the factor widens the window for values below 1: a half width of 40 at 0.8 becomes
  // 50. The factor must not be zero.
  const double hw = (e.XMax - e.XMin) / 2 / AFactor, hh = (e.YMax - e.YMin) / 2 / AFactor;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}
}  // namespace

void TGClass_EGIS_OSMImage::InitRuntime() {
  TGClass_EGIS_GeneratorAbstract::InitRuntime();
  FOSMLayer.reset();
  FExportLayer.reset();
  FWorkExtent = {};
  FExportResolution = 0;
  FHeightWeightRatio = 0;
}

QString TGClass_EGIS_OSMImage::GetUserClassName() { return ResStr(10317); }

void TGClass_EGIS_OSMImage::MapPreview_UpdateSources() {
  if (!PreviewGIS()) return;
  // The web layer is added once and reused by later calls, until InitRuntime releases it.
  if (!FOSMLayer) FOSMLayer = MapPreview_AddStreetMapLayer();
  const TGIS_Extent rect = MapMouseRectIn(PreviewGIS()->EPSG());
  // An empty or inverted rectangle leaves the visible extent as it is.
  if (rect.XMax > rect.XMin && rect.YMax > rect.YMin) PreviewGIS()->SetVisibleExtent(rect);
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

void TGClass_EGIS_OSMImage::Execute() {
  if (!PreviewGIS()) return;
  // A second run replaces the picture of the first.
  RemovePreviewLayer(SnapshotName);
  auto image = std::make_shared<TGISLayerPixel>();
  image->Name = image->Caption = SnapshotName;
  image->EPSG = MapViewerEPSG() > 0 ? MapViewerEPSG() : PreviewGIS()->EPSG();
  FExportLayer = image;
  FExportResolution = 3 * PreviewGIS()->ViewWidth();
  FWorkExtent = PreviewGIS()->VisibleExtent();
  const double w = FWorkExtent.XMax - FWorkExtent.XMin;
  // A window without width gives ratio 0 instead of a division by zero.
  FHeightWeightRatio = w > 0 ? (FWorkExtent.YMax - FWorkExtent.YMin) / w : 0;
  // The worker's own copies: the service, the window and the picture's size.
  const QString description = FOSMLayer ? FOSMLayer->Path : QString();
  const TGIS_Extent extent = FWorkExtent;
  // A preview 800 wide showing 200 by 100 map units gives width 2400, ratio 0.5 and height 1200.
  const qint32 epsg = image->EPSG, width = FExportResolution, height = RoundToInt32(FHeightWeightRatio * width);
  auto rendered = std::make_shared<TGISLayerPixel>();
  StartTask(
      [description, extent, epsg, width, height, rendered](const std::function<bool(double)>& progress) -> TGeneratorOutcome {
        if (description.isEmpty()) return {false, QX_GeneratorRunFailed, {QStringLiteral("no street-map layer")}};
        const TGISGridOutcome out = GISRenderWebService(description, extent, epsg, width, height, *rendered, progress);
        if (out.Cancelled) return {true, 0, {}};
        if (!out.Done) return {false, QX_GeneratorRunFailed, {out.Reasons.join(u'\n')}};
        return {};
      },
      [this, rendered](const TGeneratorOutcome& AOutcome) {
        if (!PreviewGIS()) return;
        if (AOutcome.Failed() || AOutcome.Cancelled) {
          RemovePreviewLayer(SnapshotName);
          FExportLayer.reset();
        } else if (FExportLayer) {
          // The move overwrites the whole layer, its name included, so the name is kept aside and
          // set again; RemovePreviewLayer and later saves look for it.
          const QString name = FExportLayer->Name;
          *FExportLayer = std::move(*rendered);
          FExportLayer->Name = FExportLayer->Caption = name;
          PreviewGIS()->Lock();
          RemovePreviewLayer(SnapshotName);
          PreviewGIS()->Add(FExportLayer);
          PreviewGIS()->Unlock();
        }
        // This runs after a failed or cancelled task too.
        PreviewGIS()->SetVisibleExtent(Zoomed(PreviewGIS()->VisibleExtent(), 0.8));
        if (FOSMLayer) FOSMLayer->Look.Transparency = 30;
      });
}

void TGClass_EGIS_OSMImage::SaveData(const QString& AFileName) { SavePreviewGrid(AFileName, SnapshotName, FWorkExtent); }

QString TGClass_EGIS_OSMImage::GetSaveDataDescription() { return ResStr(10318); }

void TGClass_EGIS_OSMImage::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  AList.append(std::make_shared<TFileSuggestion>(QStringLiteral("Background"), ResStr(4908)));
}
