/*
 * Fetches the elevation tiles under a map rectangle and shows them in a preview, cut to that
 * rectangle and ready to be saved. MapPreview_InitByMap sets the rectangle,
 * MapPreview_UpdateSources adds the layer of tile footprints, and Execute turns the view into
 * FTileList and starts a task. The task's first function downloads the files; its second one marks
 * each tile, loads the layers and sets FExecuted. The saving and message methods then work from
 * FTileList, FExecuted and FCurrentWorkExtent, which therefore have to describe the same run.
 */
#include "gis/generators/TG_EGIS_Elevation.h"

#include <QDir>
#include <QFileInfo>

#include "base/EXT_EXC.h"
#include "config/Quarlo_HTTPHelper.h"
#include "base/Quarlo.Zip.h"
#include "config/TG_QuarloConfig.h"
#include "gis/GISResources.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/EGISFormatConverter.h"
#include "gis/generators/EGIS_ElevationTiles.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Execute joins folder and file name without a separator, so the slash has to be there already.
QString WithDelimiter(const QString& AFolder) { return AFolder.endsWith(u'/') ? AFolder : AFolder + u'/'; }

// Swaps red and blue and drops the alpha byte: 0xE6375F90 becomes "$905F37".
QString ZoneColor(quint32 AARGB) {
  // Windows colour order: $BBGGRR.
  return QStringLiteral("$%1%2%3")
      .arg(AARGB & 0xFF, 2, 16, QChar(u'0'))
      .arg((AARGB >> 8) & 0xFF, 2, 16, QChar(u'0'))
      .arg((AARGB >> 16) & 0xFF, 2, 16, QChar(u'0'))
      .toUpper();
}
}  // namespace

void TGClass_EGIS_Elevation::InitRuntime() {
  TGClass_EGIS_GeneratorAbstract::InitRuntime();
  FTileList.clear();
  FCurrentWorkExtent = {};
  FMinVal = FMaxVal = 0;
  // CanExecuteHint refuses a further run while this is true, so the reset here is what allows the
  // next one.
  FExecuted = false;
  FMapImageShown = false;
}

QString TGClass_EGIS_Elevation::GetUserClassName() { return ResStr(8428); }

// The hint goes before the configured folder. With neither at hand the result is empty, which
// CanExecuteHint reports to the user.
QString TGClass_EGIS_Elevation::SRTMCacheFolder() const {
  if (!SRTMCacheFolderHint().isEmpty()) return WithDelimiter(SRTMCacheFolderHint());
  return QuarloConfig() && QuarloConfig()->ConfigSystem()
             ? WithDelimiter(QuarloConfig()->ConfigSystem()->GetSRTMCacheFolder())
             : QString();
}

void TGClass_EGIS_Elevation::MapPreview_InitByMap(TGClass_EGIS_Map* AMap) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByMap(AMap);
  if (!AMap || !PreviewGIS()) return;
  // The tile footprints are in WGS 84 degrees, so both the preview and the rectangle use EPSG 4326
  // and can be compared without conversion.
  PreviewGIS()->SetEPSG(4326);
  FCurrentWorkExtent = MapMouseRectIn(4326);
}

void TGClass_EGIS_Elevation::LoadTileIndexLayer() {
  // An archive set on the object takes precedence over the built-in resource. If both are empty,
  // the layer is built from the names in FTileIndex.
  QByteArray archive = FTileIndexArchive.isEmpty() ? GISResourceBytes(QStringLiteral("SRTM")) : FTileIndexArchive;
  std::shared_ptr<TGISLayerVector> layer;
  if (!archive.isEmpty()) {
    UnzipStreamInPlace(archive, SRTMTileSizeCap);
    layer = TGISLayerVector::OpenFromBytes(QStringLiteral("srtm.geojson"), archive, {}, InfoLayerName);
  } else {
    // The footprints of the listed names.
    layer = std::make_shared<TGISLayerVector>();
    // Execute looks up these two fields by name, so they must keep their names here.
    layer->Fields = {{QStringLiteral("name"), TGISFieldType::String, 16, 0},
                     {QStringLiteral("size"), TGISFieldType::Number, 10, 0}};
    QStringList names(FTileIndex.cbegin(), FTileIndex.cend());
    // A set has no fixed order; sorting gives the same list the same Uids every time.
    names.sort();
    qint64 uid = 1;
    bool first = true;
    for (const QString& name : names) {
      const TGIS_Extent f = EGISSRTMTileFootprint(name);
      // A text that is no tile name has an empty footprint and is left out.
      if (!(f.XMax > f.XMin)) continue;
      TGISShape s;
      s.Uid = uid++;
      s.ShapeType = TGISShapeType::Polygon;
      // The ring is closed: its first corner comes again as the fifth point.
      s.Parts = {{QPointF(f.XMin, f.YMin), QPointF(f.XMax, f.YMin), QPointF(f.XMax, f.YMax), QPointF(f.XMin, f.YMax),
                  QPointF(f.XMin, f.YMin)}};
      s.Extent = f;
      s.Values = {name, qint64(0)};
      // The first footprint replaces the layer's extent instead of being merged with it, so the
      // starting value has no influence on the result.
      layer->Extent = first ? f
                            : TGIS_Extent{std::min(layer->Extent.XMin, f.XMin), std::min(layer->Extent.YMin, f.YMin),
                                          std::max(layer->Extent.XMax, f.XMax), std::max(layer->Extent.YMax, f.YMax)};
      first = false;
      layer->Shapes.append(std::move(s));
    }
  }
  layer->Name = layer->Caption = InfoLayerName;
  layer->EPSG = 4326;
  layer->Look.Transparency = 50;
  // Outlines only, maroon.
  layer->Look.BrushColor = QColor(Qt::transparent);
  // The colour is given both here and as text parameters below, where 0xFF800000 becomes
  // "$000080"; change them together.
  layer->Look.PenColor = QColor(0x80, 0x00, 0x00);
  layer->Params.SetValue(QStringLiteral("Area.Pattern"), QStringLiteral("Clear"));
  layer->Params.SetValue(QStringLiteral("Area.OutlineColor"), ZoneColor(0xFF800000));
  layer->Params.SetValue(QStringLiteral("Line.Color"), ZoneColor(0xFF800000));
  PreviewGIS()->Lock();
  PreviewGIS()->Add(layer);
  PreviewGIS()->Unlock();
}

void TGClass_EGIS_Elevation::RenderMapImage() {
  // FMapImageShown is the switch: MapPreview_UpdateSources turns it on and Execute turns it off,
  // after which the image is left as it is.
  if (!FMapImageShown || !MapImage() || MapImage()->isNull() || !ParentMap() || !ParentMap()->GISView()) return;
  QImage picture(MapImage()->size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  RenderViewerToBitmap(*ParentMap()->GISView(), ParentMap()->MouseSelMapRect(), picture, true);
  *MapImage() = picture;
}

void TGClass_EGIS_Elevation::MapPreview_UpdateSources() {
  if (!PreviewGIS()) return;
  // Loaded once; later calls find the layer by its name.
  if (!PreviewVector(InfoLayerName)) LoadTileIndexLayer();
  if (FCurrentWorkExtent.XMax > FCurrentWorkExtent.XMin && FCurrentWorkExtent.YMax > FCurrentWorkExtent.YMin)
    PreviewGIS()->SetVisibleExtent(FCurrentWorkExtent);
  // Must be set before the call below, which otherwise returns at once.
  FMapImageShown = true;
  RenderMapImage();
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

// An empty text means that Execute may run; it applies this same test itself. The folder is
// checked first, so a missing folder is reported even after a finished run.
QString TGClass_EGIS_Elevation::CanExecuteHint() {
  const QString folder = SRTMCacheFolder();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return ResStrFmt(8212, {folder});
  if (FExecuted) return ResStr(10314);
  if (Running()) return ResStr(QX_GeneratorRunning);
  return {};
}

void TGClass_EGIS_Elevation::Execute() {
  if (!PreviewGIS() || !CanExecuteHint().isEmpty()) return;
  FTileList.clear();
  FMapImageShown = false;
  if (const TGISLayerVector* index = PreviewVector(InfoLayerName)) {
    // The footprints of the index within the preview's view, by their own names.
    FCurrentWorkExtent = PreviewGIS()->VisibleExtent();
    const qint32 nameField = index->FieldIndex(QStringLiteral("name")), sizeField = index->FieldIndex(QStringLiteral("size"));
    const TGIS_Extent& w = FCurrentWorkExtent;
    for (const TGISShape& s : index->Shapes) {
      // Strict comparisons: a footprint that only touches the edge of the view is not taken.
      if (!(s.Extent.XMin < w.XMax && s.Extent.XMax > w.XMin && s.Extent.YMin < w.YMax && s.Extent.YMax > w.YMin)) continue;
      const QString name = nameField >= 0 ? s.Values.value(nameField).toString() : QString();
      // Names become file and address parts: only tile names are taken.
      if (!EGISIsSRTMTileName(name)) continue;
      auto tile = std::make_shared<TSRTMTile>();
      tile->Name = name;
      tile->Size = sizeField >= 0 ? s.Values.value(sizeField).toInt() : 0;
      FTileList.append(tile);
    }
  } else {
    // Without the index layer, the rectangle stays as it was and the tiles come from the listed
    // names.
    for (const QString& name : EGISSRTMTilesCovering(FCurrentWorkExtent, FTileIndex)) {
      auto tile = std::make_shared<TSRTMTile>();
      tile->Name = name;
      FTileList.append(tile);
    }
  }
  // The worker's own copies: names, folder and address; its results come back by tile.
  QStringList names;
  // The order matters: results are appended in the order of the names, and the second function
  // matches them to FTileList by position.
  for (const auto& t : FTileList) names.append(t->Name);
  const QString folder = SRTMCacheFolder(), server = FTileServer;
  // Shared by both functions of the task: the first one fills the list, the second one reads it
  // afterwards.
  auto results = std::make_shared<QList<QPair<bool, QString>>>();
  TBusyEvent busy = OnBusyEvent;
  StartTask(
      [names, folder, server, results, busy, this](const std::function<bool(double)>& progress) -> TGeneratorOutcome {
        TQuarloHTTPHelper http;
        // Passes the bytes read and the total on to the busy event, whose abort flag stops the
        // running download.
        http.OnWork = [&](qint64 ARead, qint64 ALength) {
          if (!busy) return;
          bool abort = false;
          busy(this, qint32(ARead), qint32(ALength), abort);
          if (abort) http.Abort();
        };
        for (qsizetype i = 0; i < names.size(); ++i) {
          // Asked before each tile; with four tiles the reported values are 0, 0.25, 0.5 and 0.75.
          // False ends the task as cancelled, while tiles fetched so far stay in the cache for the
          // next run.
          if (!progress(double(i) / std::max<qsizetype>(1, names.size()))) return {true, 0, {}};
          QString error;
          // A failed tile does not stop the loop; its error is kept for that tile and the next one
          // is tried.
          const bool ok = EGISFetchTile(http, server, names[i], folder, error);
          results->append({ok, error});
        }
        return {};
      },
      [this, results, folder](const TGeneratorOutcome& AOutcome) {
        // FExecuted stays false on this path, so the user can start again.
        if (AOutcome.Cancelled || AOutcome.Failed() || !PreviewGIS()) return;
        for (qsizetype i = 0; i < FTileList.size() && i < results->size(); ++i) {
          FTileList[i]->TileOK = (*results)[i].first;
          FTileList[i]->Error = (*results)[i].second;
        }
        // Loading, with each tile's value range inside the rectangle; a tile the kit cannot
        // read is reported like a failed download.
        for (const auto& tile : FTileList) {
          if (!tile->TileOK) continue;
          const QString file = folder + tile->Name + QStringLiteral(".tif");
          std::shared_ptr<TGISLayerPixel> layer;
          double lo = 0, hi = 0;
          bool any = false;
          // Opening the file and reading its range are tried together, so a tile that fails in
          // either gets no layer and the remaining tiles still load.
          try {
            layer = TGISLayerPixel::Open(file, tile->Name);
            any = EGISTileValueRange(file, FCurrentWorkExtent, lo, hi);
          } catch (const EQuarloError& e) {
            tile->TileOK = false;
            tile->Error = e.Message();
            continue;
          }
          // The tile name is the key by which RemovePreviewLayer, PreviewPixel and SavePreviewGrid
          // are given this layer.
          layer->Name = layer->Caption = tile->Name;
          // The preview shows the tile cut to the drawn rectangle.
          const TGIS_Extent& w = FCurrentWorkExtent;
          QStringList corners;
          // Five corners, the first repeated to close the ring. With 17 significant digits a
          // double survives the way through text unchanged.
          for (const auto& [x, y] : {std::pair{w.XMin, w.YMin}, {w.XMax, w.YMin}, {w.XMax, w.YMax}, {w.XMin, w.YMax},
                                     {w.XMin, w.YMin}})
            corners << QString::number(x, 'g', 17) + u' ' + QString::number(y, 'g', 17);
          layer->Params.SetValue(QStringLiteral("Pixel.CuttingPolygon"), corners.join(u','));
          PreviewGIS()->Lock();
          // Takes away a layer of the same name first, so that a tile is not shown twice.
          RemovePreviewLayer(tile->Name);
          PreviewGIS()->Add(layer);
          PreviewGIS()->Unlock();
          // Each tile its own range; a tile area of one value or without heights keeps the
          // kit's grey ramp.
          if (!any) continue;
          // After the loop these hold the range of the last tile with heights, not one range over
          // all tiles.
          FMinVal = lo;
          FMaxVal = hi;
          // Equal limits would give steps of 0. Heights from 200 to 1480 give a colour step of 10
          // and a legend step of 128.
          if (hi > lo) {
            TGISLayerParams& params = layer->Params;
            params.SetValue(QStringLiteral("Pixel.Ramp.StartColor"), ZoneColor(0xE6375F90));
            params.SetValue(QStringLiteral("Pixel.Ramp.EndColor"), ZoneColor(0xE6B4321E));
            params.SetValue(QStringLiteral("Pixel.Ramp.Minimum"), QString::number(lo, 'g', 17));
            params.SetValue(QStringLiteral("Pixel.Ramp.Maximum"), QString::number(hi, 'g', 17));
            params.SetValue(QStringLiteral("Pixel.Ramp.Step"), QString::number((hi - lo) / 128, 'g', 17));
            params.SetValue(QStringLiteral("Pixel.Ramp.LegendStep"), QString::number((hi - lo) / 10, 'g', 17));
          }
        }
        // Set even if single tiles failed; CanSaveData and GetFinishedMessage look at each tile's
        // own state.
        FExecuted = true;
      });
}

// One failed tile, or one without a layer in the preview, blocks saving for the whole run.
bool TGClass_EGIS_Elevation::CanSaveData() {
  if (!FExecuted || FTileList.isEmpty()) return false;
  for (const auto& tile : FTileList)
    if (!tile->TileOK || !PreviewPixel(tile->Name)) return false;
  return true;
}

QStringList TGClass_EGIS_Elevation::SaveFileNames(const QString& AFileName) const {
  QStringList out;
  QStringList present;
  for (const auto& tile : FTileList)
    if (tile->TileOK) present.append(tile->Name);
  // A single tile keeps the chosen name. Otherwise each name gets its tile added: "alps.tif"
  // becomes "alps_srtm_38_03.tif" and so on. With no tile present the list is empty.
  if (present.size() == 1) return {AFileName};
  const QFileInfo info(AFileName);
  // The dot is counted in, so cutting this length off the name leaves the stem without it.
  const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  const QString stem = info.suffix().isEmpty() ? AFileName : AFileName.left(AFileName.size() - suffix.size());
  for (const QString& name : present) out.append(stem + u'_' + name + suffix);
  return out;
}

void TGClass_EGIS_Elevation::SaveData(const QString& AFileName) {
  const QStringList files = SaveFileNames(AFileName);
  qsizetype i = 0;
  for (const auto& tile : FTileList)
    if (tile->TileOK && i < files.size()) SavePreviewGrid(files[i++], tile->Name, FCurrentWorkExtent);
}

QString TGClass_EGIS_Elevation::GetSaveDataDescription() { return ResStr(1377) + QStringLiteral("..."); }

void TGClass_EGIS_Elevation::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  for (const auto& tile : FTileList)
    if (tile->TileOK) AList.append(std::make_shared<TFileSuggestion>(tile->Name + QStringLiteral("_cutted"), ResStr(10288)));
}

QString TGClass_EGIS_Elevation::GetDisplaySettings() {
  // The first tile's parameters stand for the whole list, although each tile has its own ramp
  // limits.
  return FTileList.isEmpty() ? QString() : GetPreviewLayerParams(FTileList.first()->Name);
}

QString TGClass_EGIS_Elevation::GetFinishedMessage() {
  const QString base = TGClass_EGIS_GeneratorAbstract::GetFinishedMessage();
  // A message from the base class takes precedence; the tiles are looked at only when it has none.
  if (!base.isEmpty()) return base;
  QStringList failed;
  for (const auto& tile : FTileList)
    if (!tile->TileOK) failed.append(tile->Name);
  return failed.isEmpty() ? ResStr(10320) : ResStrFmt(10319, {failed.join(QStringLiteral(", "))});
}
