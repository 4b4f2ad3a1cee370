/*
 * Builds polygons, Voronoi cells or triangles, from the points of a map layer and puts them into
 * the preview as a new vector layer. Initialising by layer copies the points into the preview, and
 * the source update then zooms to them. Execute works on the copy found there by name and uses the
 * visible extent both as point filter and as bounds for the triangulation, so panning or zooming
 * beforehand changes the result. Unlike a task-based run, it computes everything before it
 * returns.
 */
#include "gis/generators/TG_EGIS_Triangulation.h"

#include "gis/kit/GISGeoTriangulate.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "objectmodel/TG_StringResources.h"

void TGClass_EGIS_Triangulation::InitRuntime() {
  TGClass_EGIS_GeneratorAbstract::InitRuntime();
  FOrigDisplayName.clear();
  FSourceLayer.reset();
  FInputPointCount = 0;
}

QString TGClass_EGIS_Triangulation::GetUserClassName() { return ResStr(10321); }

QString TGClass_EGIS_Triangulation::TriangulationTypeText(TEGIS_TriangulationType AType) {
  // Any type other than tt_voronoi gets the second text.
  return ResStr(AType == tt_voronoi ? 10323 : 10322);
}

void TGClass_EGIS_Triangulation::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ALayer);
  if (!ALayer) return;
  FOrigDisplayName = ALayer->DisplayName();
  FSourceLayer = MapPreview_CopyVectorLayer(ALayer->AsVectorLayer(), SourceName, QString(), FInputPointCount);
  // The preview takes the source's coordinate system, so that Execute can compare point
  // coordinates directly with the visible extent.
  if (FSourceLayer && PreviewGIS()) PreviewGIS()->SetEPSG(FSourceLayer->EPSG);
}

void TGClass_EGIS_Triangulation::MapPreview_UpdateSources() {
  TGISLayerVector* source = PreviewVector(SourceName);
  if (!source) return;
  // The whole source, zoomed out to 0.95.
  const TGIS_Extent e = source->Extent;
  const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
  // A half width of 95 becomes 100. The margin keeps the outermost points inside the view, and
  // Execute ignores points outside it.
  const double hw = (e.XMax - e.XMin) / 2 / 0.95, hh = (e.YMax - e.YMin) / 2 / 0.95;
  PreviewGIS()->SetVisibleExtent({cx - hw, cy - hh, cx + hw, cy + hh});
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

QString TGClass_EGIS_Triangulation::CanExecuteHint() {
  // The count belongs to the copied layer, not to the current view, so a run can pass here and
  // still find too few points after zooming in.
  if (FInputPointCount < MinPoints) return ResStr(10324);
  return {};
}

void TGClass_EGIS_Triangulation::Execute() {
  if (!PreviewGIS()) return;
  // From here on each path must reach EndRun below; the failure cases therefore only set the
  // outcome instead of returning.
  BeginRun();
  TGeneratorOutcome outcome;
  // The old result goes before the new one is known, so after a failed run there is nothing to
  // save.
  RemovePreviewLayer(ResultName);
  TGISLayerVector* source = PreviewVector(SourceName);
  if (!source) {
    outcome = {false, QX_GeneratorRunFailed, {QStringLiteral("no points in the preview")}};
  } else {
    const TGIS_Extent view = PreviewGIS()->VisibleExtent();
    QVector<QPointF> points;
    // Points of all shapes and parts go into one list; those exactly on the view's border count as
    // inside.
    for (const TGISShape& s : source->Shapes)
      for (const QVector<QPointF>& part : s.Parts)
        for (const QPointF& p : part)
          if (p.x() >= view.XMin && p.x() <= view.XMax && p.y() >= view.YMin && p.y() <= view.YMax) points.append(p);
    const bool voronoi = TriangulationType() == tt_voronoi;
    const QList<QVector<QPointF>> rings = GISTriangulate(points, voronoi, view);
    auto result = std::make_shared<TGISLayerVector>();
    result->Name = result->Caption = ResultName;
    result->EPSG = source->EPSG;
    qint64 uid = 1;
    bool first = true;
    for (const QVector<QPointF>& ring : rings) {
      TGISShape shape;
      shape.Uid = uid++;
      shape.ShapeType = TGISShapeType::Polygon;
      shape.Parts = {ring};
      // The box starts from the ring's first point, so a ring must not be empty.
      double x0 = ring[0].x(), y0 = ring[0].y(), x1 = x0, y1 = y0;
      for (const QPointF& p : ring) x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
      shape.Extent = {x0, y0, x1, y1};
      // The first ring sets the layer's extent instead of being merged with its initial value;
      // later ones widen it, so x ranges 0 to 10 and 5 to 20 give 0 to 20.
      result->Extent = first ? shape.Extent
                             : TGIS_Extent{std::min(result->Extent.XMin, x0), std::min(result->Extent.YMin, y0),
                                           std::max(result->Extent.XMax, x1), std::max(result->Extent.YMax, y1)};
      first = false;
      result->Shapes.append(std::move(shape));
    }
    // The same two colours are set in Look and in Params; change them together.
    result->Look.BrushColor = QColor(0xD3, 0xD3, 0xD3);
    result->Look.PenColor = QColor(0, 0, 0);
    result->Params.SetValue(QStringLiteral("Area.Color"), QStringLiteral("$D3D3D3"));
    result->Params.SetValue(QStringLiteral("Area.OutlineColor"), QStringLiteral("$000000"));
    if (rings.isEmpty()) {
      outcome = {false, QX_GeneratorRunFailed, {QStringLiteral("%1 points give no triangulation").arg(points.size())}};
    } else {
      PreviewGIS()->Lock();
      PreviewGIS()->Insert(0, result);
      PreviewGIS()->Unlock();
    }
  }
  EndRun(outcome);
}

bool TGClass_EGIS_Triangulation::CanSaveData() { return PreviewVector(ResultName) != nullptr; }
void TGClass_EGIS_Triangulation::SaveData(const QString& AFileName) { SavePreviewVector(AFileName, ResultName); }
QString TGClass_EGIS_Triangulation::GetSaveDataDescription() { return ResStr(2428) + QStringLiteral("..."); }

void TGClass_EGIS_Triangulation::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  // A layer shown as "Wells" is suggested as "Wells (Voronoi)" for that type.
  const QString kind = TriangulationType() == tt_voronoi ? QStringLiteral(" (Voronoi)") : QStringLiteral(" (Delauny)");
  AList.append(std::make_shared<TFileSuggestion>(FOrigDisplayName + kind, ResStr(5756)));
}

QString TGClass_EGIS_Triangulation::InputLayerCSName() const {
  if (!FSourceLayer || FSourceLayer->EPSG <= 0) return {};
  const QString name = CoordinateSystemName(FSourceLayer->EPSG);
  // A code without a known name is shown as a number, such as "EPSG:25832"; no source layer or a
  // code of 0 or less gives an empty text.
  return name.isEmpty() ? QStringLiteral("EPSG:%1").arg(FSourceLayer->EPSG) : name;
}
