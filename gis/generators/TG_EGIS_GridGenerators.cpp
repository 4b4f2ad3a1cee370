/*
 * Derives contour lines, polygons or a clipped grid from a raster layer and shows them in the
 * preview. The source grid is first copied into the preview by a background task; contours and
 * polygons are then computed from that copy through RunOnInputGrid, which adds an empty result
 * layer at once and fills it when the worker is done. Clipping instead copies a polygon layer too,
 * lets the user pick one shape and cuts the grid directly in the calling thread. FPixelCopy ties
 * the steps together: while it is set the grid is not loaded again, and a successful cut clears
 * it.
 */
#include "gis/generators/TG_EGIS_GridGenerators.h"

#include <QFileInfo>

#include "gis/kit/GISKitGrid.h"
#include "gis/kit/GISGeo.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "objectmodel/TG_StringResources.h"

// --- the common part

void TEGIS_GridGeneratorBase::InitRuntime() {
  TGClass_EGIS_GeneratorAbstract::InitRuntime();
  FPixelSource = nullptr;
  FPixelCopy.reset();
  FCopying = false;
}

void TEGIS_GridGeneratorBase::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) {
  FPixelSource = ALayer ? ALayer->AsPixelLayer() : nullptr;
}

void TEGIS_GridGeneratorBase::MapPreview_UpdateSources() {
  // One copy is enough: calls made while it is being prepared, or after it has arrived, return
  // here.
  if (!PreviewGIS() || FPixelCopy || FCopying || !FPixelSource) return;
  // The worker reads the file again, or copies the cells of a grid that has none.
  const QString path = FPixelSource->Path;
  const bool fromFile = !path.isEmpty() && QFileInfo::exists(path);
  // With a file this is an empty layer for the worker to fill. Without one the layer is copied
  // here, before the task starts, so the worker does not touch FPixelSource.
  auto copy = fromFile ? std::make_shared<TGISLayerPixel>() : std::make_shared<TGISLayerPixel>(*FPixelSource);
  const TGISLayerLook look = FPixelSource->Look;
  const TGISLayerParams params = FPixelSource->Params;
  const QString caption = FPixelSource->Caption;
  FCopying = true;
  StartSourceTask(
      [copy, fromFile, path, caption](const auto&) -> TGeneratorOutcome {
        // Moved into the existing object rather than assigned to the pointer, because the
        // completion holds the same pointer and reads the layer through it.
        if (fromFile) *copy = std::move(*TGISLayerPixel::Open(path, caption));
        return {};
      },
      [this, copy, look, params](const TGeneratorOutcome& outcome) {
        // Cleared before the outcome is tested, so that after a failed copy the next
        // MapPreview_UpdateSources can try again.
        FCopying = false;
        if (outcome.Failed() || !PreviewGIS()) return;
        // The layer needs its name before it is inserted, since the preview finds and removes
        // layers by name.
        copy->Name = PixelCopyName();
        copy->Look = look;
        copy->Params = params;
        PreviewGIS()->Lock();
        RemovePreviewLayer(PixelCopyName());
        PreviewGIS()->Insert(0, copy);  // below the polygons and results
        PreviewGIS()->Unlock();
        FPixelCopy = copy;
        PreviewGIS()->FullExtentView();
        if (OnUpdateUIControls) OnUpdateUIControls(this);
      });
}

void TEGIS_GridGeneratorBase::RunOnInputGrid(
    const QString& AResultName, const std::shared_ptr<TGISLayerVector>& AResult,
    std::function<TGISGridOutcome(const TGISLayerPixel&, TGISLayerVector&, const TGISGridProgress&)> Compute) {
  if (!PreviewGIS() || Running()) return;
  RemovePreviewLayer(AResultName);
  // The run's grid is the preview's copy; the worker keeps it alive and only reads it.
  std::shared_ptr<const TGISLayerPixel> grid = FPixelCopy;
  // A missing grid does not stop the run here; the worker reports it as an error, so the host
  // still gets a message and OnDone.
  if (grid) AResult->EPSG = grid->EPSG;
  PreviewGIS()->Add(AResult);
  // The worker writes into this separate layer because AResult is already in the viewer and may be
  // drawn while the computation runs.
  auto lines = std::make_shared<TGISLayerVector>();
  lines->Caption = AResultName;
  StartTask(
      [grid, lines, Compute](const std::function<bool(double)>& progress) -> TGeneratorOutcome {
        if (!grid) return {false, QX_GeneratorRunFailed, {QStringLiteral("no grid in the preview")}};
        const TGISGridOutcome outcome = Compute(*grid, *lines, progress);
        // Tested before Done, so a stopped computation is not reported as a failure.
        if (outcome.Cancelled) return {true, 0, {}};
        if (!outcome.Done) return {false, QX_GeneratorRunFailed, {outcome.Reasons.join(u'\n')}};
        return {};
      },
      [this, AResult, lines](const TGeneratorOutcome& outcome) {
        // After an error or a cancel the result layer stays in the preview without shapes.
        if (outcome.Failed() || outcome.Cancelled || !PreviewGIS()) return;
        PreviewGIS()->Lock();
        // When the computation sets no fields, the field given by ResultLayer stays. The exchange
        // is made under the lock so that the viewer does not draw a half-filled layer.
        if (!lines->Fields.isEmpty()) AResult->Fields = lines->Fields;
        AResult->Shapes = std::move(lines->Shapes);
        AResult->Extent = lines->Extent;
        PreviewGIS()->Unlock();
        PreviewGIS()->FullExtentView();
      });
}

QString TEGIS_GridGeneratorBase::SuggestedName(const QString& ASuffix) const {
  const QString caption = FPixelSource ? FPixelSource->Caption : QString();
  // Only the last suffix is cut off: the caption "dem.v2.tif" with "_contour" gives
  // "dem.v2_contour". Without a source the suffix alone is returned.
  return QFileInfo(caption).completeBaseName() + ASuffix;
}

namespace {
std::shared_ptr<TGISLayerVector> ResultLayer(const QString& name, const QString& field) {
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = layer->Caption = name;
  // The result has this one field, and RoundValues relies on its value being at index 0.
  layer->Fields = {{field, TGISFieldType::Float, 0, 0}};
  return layer;
}

// Rounds the values of the first field to the decimals.
void RoundValues(TGISLayerVector& layer, qint32 decimals) {
  for (TGISShape& s : layer.Shapes)
    if (!s.Values.isEmpty() && !s.Values[0].isNull()) s.Values[0] = GISRoundDecimals(s.Values[0].toDouble(), decimals);
}
}  // namespace

// --- contour lines

void TGClass_EGIS_ContourLine::InitRuntime() {
  TEGIS_GridGeneratorBase::InitRuntime();
  FWasLoaded = false;
}

void TGClass_EGIS_ContourLine::AfterTGLoad() {
  TEGIS_GridGeneratorBase::AfterTGLoad();
  // A stored interval other than 0 marks the settings as the user's: a loaded 25 is kept, while a
  // loaded 0 lets MapPreview_InitByLayer calculate one. Loading therefore has to come before that
  // call.
  FWasLoaded = Interval() != 0;
}

QString TGClass_EGIS_ContourLine::GetUserClassName() { return ResStr(10254); }

void TGClass_EGIS_ContourLine::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) {
  TEGIS_GridGeneratorBase::MapPreview_InitByLayer(ALayer);
  if (!FWasLoaded) CalculateInterval();
}

void TGClass_EGIS_ContourLine::CalculateInterval() {
  double interval = 0, base = 0;
  // Without a source, or when no interval can be found, the present interval and base stay
  // unchanged.
  if (FPixelSource && GISGridContourInterval(*FPixelSource, interval, base)) {
    SetInterval(interval);
    SetBase(base);
  }
}

QString TGClass_EGIS_ContourLine::CanExecuteHint() {
  if (Running()) return ResStr(QX_GeneratorRunning);
  // Written as a negation so that NaN is refused along with zero and negative intervals.
  if (!(Interval() > 0)) return ResStr(10296);
  return {};
}

void TGClass_EGIS_ContourLine::Execute() {
  // The settings are read into locals, which the lambda copies. The worker thus does not read the
  // generator's properties, and a change made during the run does not affect it.
  const QString field = AttributeField();
  const bool useField = UseAttributeField();
  const qint32 decimals = Decimals();
  const double interval = Interval(), base = Base();
  auto result = ResultLayer(ContourLinesName, field);
  result->Params.SetValue(QStringLiteral("Label.Field"), field);
  result->Params.SetValue(QStringLiteral("Label.Visible"), useField ? QStringLiteral("True") : QStringLiteral("False"));
  if (useField) {
    result->Params.SetValue(QStringLiteral("Label.Position"), QStringLiteral("MiddleCenter,Flow"));
    result->Params.SetValue(QStringLiteral("Label.Alignment"), QStringLiteral("Follow"));
    result->Params.SetValue(QStringLiteral("Label.Duplicates"), QStringLiteral("True"));
  }
  RunOnInputGrid(ContourLinesName, result,
                 [=](const TGISLayerPixel& grid, TGISLayerVector& out, const TGISGridProgress& progress) {
                   // The lines always carry the field; its values are rounded only when it is used.
                   TGISGridOutcome outcome = GISGridContours(grid, interval, base, field, out, progress);
                   // Rounding belongs to the worker's part, before the shapes are handed over, and
                   // is skipped for a computation that did not finish.
                   if (outcome.Done && useField) RoundValues(out, decimals);
                   return outcome;
                 });
}

bool TGClass_EGIS_ContourLine::CanSaveData() { return PreviewVector(ContourLinesName) != nullptr; }
void TGClass_EGIS_ContourLine::SaveData(const QString& AFileName) { SavePreviewVector(AFileName, ContourLinesName); }
QString TGClass_EGIS_ContourLine::GetSaveDataDescription() { return ResStr(10297) + QStringLiteral("..."); }
void TGClass_EGIS_ContourLine::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  AList.append(std::make_shared<TFileSuggestion>(SuggestedName(QStringLiteral("_contour")), ResStr(5756)));
}
QString TGClass_EGIS_ContourLine::GetDisplaySettings() { return GetPreviewLayerParams(ContourLinesName); }

// --- polygonizer

QString TGClass_EGIS_Polygonizer::GetUserClassName() { return ResStr(11105); }

QString TGClass_EGIS_Polygonizer::ValueFieldName() const {
  // The result's field needs a name for its labels and for saving, so an empty setting falls back
  // to a fixed one.
  return AttributeField().isEmpty() ? QStringLiteral("AREAVALUE") : AttributeField();
}

QString TGClass_EGIS_Polygonizer::CanExecuteHint() {
  if (Running()) return ResStr(QX_GeneratorRunning);
  if (!(Tolerance() > 0)) return ResStr(11109);
  return {};
}

void TGClass_EGIS_Polygonizer::Execute() {
  const QString field = ValueFieldName();
  const qint32 decimals = Decimals();
  // Reduces the tolerance to single precision: 0.1 is passed on as about 0.1000000015.
  const double tolerance = double(float(Tolerance()));
  const bool ignoreNoData = IgnoreNoData(), split = SplitShapes();
  auto result = ResultLayer(PolygonsName, field);
  result->Params.SetValue(QStringLiteral("Label.Field"), field);
  result->Params.SetValue(QStringLiteral("Label.Visible"), QStringLiteral("True"));
  result->Params.SetValue(QStringLiteral("Label.Position"), QStringLiteral("MiddleCenter"));
  result->Params.SetValue(QStringLiteral("Label.Duplicates"), QStringLiteral("True"));
  // The outline colour is set twice, in the parameter list here and in the look below; a change
  // has to be made in both.
  result->Params.SetValue(QStringLiteral("Area.OutlineColor"), QStringLiteral("$000000"));
  result->Look.PenColor = QColor(0, 0, 0);
  result->Look.Transparency = 50;
  RunOnInputGrid(PolygonsName, result,
                 [=](const TGISLayerPixel& grid, TGISLayerVector& out, const TGISGridProgress& progress) {
                   TGISGridOutcome outcome =
                       GISGridPolygons(grid, decimals, tolerance, ignoreNoData, split, field, out, progress);
                   if (outcome.Done) RoundValues(out, decimals);
                   return outcome;
                 });
}

bool TGClass_EGIS_Polygonizer::CanSaveData() { return PreviewVector(PolygonsName) != nullptr; }
void TGClass_EGIS_Polygonizer::SaveData(const QString& AFileName) { SavePreviewVector(AFileName, PolygonsName); }
QString TGClass_EGIS_Polygonizer::GetSaveDataDescription() { return ResStr(11100) + QStringLiteral("..."); }
void TGClass_EGIS_Polygonizer::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  AList.append(std::make_shared<TFileSuggestion>(SuggestedName(QStringLiteral("_polygon")), ResStr(5756)));
}
QString TGClass_EGIS_Polygonizer::GetDisplaySettings() { return GetPreviewLayerParams(PolygonsName); }

// --- clipping

void TGClass_EGIS_Clipping::InitRuntime() {
  TEGIS_GridGeneratorBase::InitRuntime();
  FPolygonLayerNames.clear();
  // A value of -1 means that nothing is picked; SelectedShape accepts uids from 0 upwards.
  FSelectedUid = -1;
}

QString TGClass_EGIS_Clipping::GetUserClassName() { return ResStr(10290); }

void TGClass_EGIS_Clipping::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) {
  // The grid base only takes the pixel layer, so the abstract version is called as well: it sets
  // ParentMap, which supplies the polygon layer names below.
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ALayer);
  TEGIS_GridGeneratorBase::MapPreview_InitByLayer(ALayer);
  FPolygonLayerNames.clear();
  if (ParentMap()) ParentMap()->LAYERS_GetPolygonLayerNames(FPolygonLayerNames);
}

void TGClass_EGIS_Clipping::MapPreview_UpdateSources() {
  if (!PreviewGIS()) return;
  // Unlike the grid, the polygons are copied again on each call, so a changed layer name takes
  // effect. A name not in the list leaves the earlier copy in place.
  if (ParentMap() && FPolygonLayerNames.contains(PolygonLayerName(), Qt::CaseInsensitive)) {
    for (TGClass_EGIS_LayerElementar* l : ParentMap()->EGIS_Layers()->VectorLayers())
      if (l->DisplayName().compare(PolygonLayerName(), Qt::CaseInsensitive) == 0 && l->AsVectorLayer()) {
        MapPreview_CopyVectorLayer(l->AsVectorLayer(), VectorSourceName, QString());
        // The pick referred to the layer just replaced, and the same uid could now mean another
        // shape.
        FSelectedUid = -1;
        break;
      }
  }
  // With the grid already there only the view and the controls are refreshed; otherwise the base
  // does both once its copy has arrived. After a cut this loads the complete grid again.
  if (FPixelCopy) {
    PreviewGIS()->FullExtentView();
    if (OnUpdateUIControls) OnUpdateUIControls(this);
  } else {
    TEGIS_GridGeneratorBase::MapPreview_UpdateSources();
  }
}

// The pick is kept as a uid and looked up each time, because a stored pointer would dangle once
// the layer is copied anew.
const TGISShape* TGClass_EGIS_Clipping::SelectedShape() const {
  TGISLayerVector* source = PreviewVector(VectorSourceName);
  return source && FSelectedUid >= 0 ? source->FindUid(FSelectedUid) : nullptr;
}

bool TGClass_EGIS_Clipping::PickAt(const QPointF& AMapPoint) {
  TGISLayerVector* source = PreviewVector(VectorSourceName);
  if (!source) return false;
  // Three screen pixels in map units, so the reach follows the zoom: at 10 units per pixel a line
  // up to 30 units away is hit.
  const double tolerance = PreviewGIS() ? 3 * PreviewGIS()->UnitsPerPixel() : 0;
  TGISShape probe;
  probe.ShapeType = TGISShapeType::Point;
  probe.Parts = {{AMapPoint}};
  probe.Extent = {AMapPoint.x(), AMapPoint.y(), AMapPoint.x(), AMapPoint.y()};
  const TGISShape* found = nullptr;
  // The topmost shape first.
  for (qsizetype i = source->Shapes.size() - 1; i >= 0 && !found; --i) {
    const TGISShape& s = source->Shapes[i];
    if (s.IsHidden) continue;
    // A polygon has to contain the point itself. Lines and points have no area to hit, so they are
    // tested against a small circle around it, whose radius is kept above zero by the 1e-9.
    if (s.ShapeType == TGISShapeType::Polygon) {
      if (GISContains(s, probe)) found = &s;
    } else {
      std::optional<TGISShape> near = GISBuffer(probe, std::max(tolerance, 1e-9));
      if (near && GISIntersects(s, *near)) found = &s;
    }
  }
  // A click that hits nothing keeps the earlier pick.
  if (!found) return false;
  for (TGISShape& s : source->Shapes) s.IsSelected = false;
  const_cast<TGISShape*>(found)->IsSelected = true;
  FSelectedUid = found->Uid;
  if (OnUpdateUIControls) OnUpdateUIControls(this);
  return true;
}

QString TGClass_EGIS_Clipping::CanExecuteHint() {
  const TGISShape* pick = SelectedShape();
  if (!pick) return ResStr(10292);
  // PickAt also accepts lines and points, so the shape type has to be checked here.
  if (pick->ShapeType != TGISShapeType::Polygon) return ResStr(10293);
  if (!FPixelSource || FPixelSource->EPSG == 0) return ResStr(10294);
  return {};
}

void TGClass_EGIS_Clipping::Execute() {
  if (!PreviewGIS() || !FPixelSource) return;
  const TGISShape* pick = SelectedShape();
  TGISLayerVector* source = PreviewVector(VectorSourceName);
  // All conditions are tested before BeginRun, since a return after it would leave Running set and
  // OnDone uncalled.
  if (!pick || pick->ShapeType != TGISShapeType::Polygon || FPixelSource->EPSG == 0) return;
  BeginRun();
  TGeneratorOutcome outcome;
  // The polygon in the grid's coordinate system.
  QVector<QVector<QPointF>> rings = pick->Parts;
  if (source && source->EPSG > 0 && source->EPSG != FPixelSource->EPSG)
    for (QVector<QPointF>& ring : rings)
      for (QPointF& p : ring) {
        double x = p.x(), y = p.y();
        if (ConvertCoordinates2D(source->EPSG, FPixelSource->EPSG, p.x(), p.y(), x, y)) p = QPointF(x, y);
      }
  // The parts of a polygon: the first ring outer, the rings inside it holes; a second outer
  // ring (a multi-part polygon) is cut by its own outline only.
  auto cut = std::make_shared<TGISLayerPixel>();
  // After an earlier cut FPixelCopy is empty, so a second cut starts from the full source grid and
  // not from the clipped one.
  const TGISLayerPixel& grid = FPixelCopy ? *FPixelCopy : *FPixelSource;
  const TGISGridOutcome result = GISCutGrid(grid, rings, *cut);
  PreviewGIS()->Lock();
  // The earlier cut is removed even if the new one failed, so CanSaveData then answers false and
  // no outdated result can be saved.
  RemovePreviewLayer(GridCuttedName);
  if (result.Done) {
    cut->Name = cut->Caption = GridCuttedName;
    cut->Look = FPixelSource->Look;
    cut->Params = FPixelSource->Params;
    PreviewGIS()->Insert(0, cut);
    RemovePreviewLayer(GridCompleteName);
    // Dropped together with the complete grid; otherwise MapPreview_UpdateSources would take the
    // grid as present and not load it again.
    FPixelCopy.reset();
    PreviewGIS()->SetVisibleExtent(pick->Extent);
    if (source)
      for (TGISShape& s : source->Shapes) s.IsSelected = false;
    // With the pick gone, CanExecuteHint asks for a new one before the next cut.
    FSelectedUid = -1;
  } else {
    outcome = {false, QX_GeneratorRunFailed, {result.Reasons.join(u'\n')}};
  }
  PreviewGIS()->Unlock();
  // Called after the viewer is unlocked, because OnDone runs inside it and the host may use the
  // preview there.
  EndRun(outcome);
}

bool TGClass_EGIS_Clipping::CanSaveData() { return PreviewPixel(GridCuttedName) != nullptr; }
void TGClass_EGIS_Clipping::SaveData(const QString& AFileName) {
  // The visible part is what gets written: Execute sets the view to the picked polygon, and
  // zooming in afterwards makes the saved area smaller.
  if (PreviewGIS()) SavePreviewGrid(AFileName, GridCuttedName, PreviewGIS()->VisibleExtent());
}
QString TGClass_EGIS_Clipping::GetSaveDataDescription() { return ResStr(10287) + QStringLiteral("..."); }
void TGClass_EGIS_Clipping::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  AList.append(std::make_shared<TFileSuggestion>(SuggestedName(QStringLiteral("_cutted")), ResStr(10288)));
}
QString TGClass_EGIS_Clipping::GetDisplaySettings() { return GetPreviewLayerParams(GridCuttedName); }
