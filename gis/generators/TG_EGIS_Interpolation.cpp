#include "gis/generators/TG_EGIS_Interpolation.h"

#include <cfenv>
#include <cmath>

#include "gis/generators/EGIS_Interpolators.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// The points of a layer with the field's value (1 for every point without a field); shapes
// without a numeric value in the field are left out.
QVector<TGISGridPoint> InputPoints(const TGISLayerVector& layer, const QString& field) {
  QVector<TGISGridPoint> points;
  const qint32 index = field.isEmpty() ? -1 : layer.FieldIndex(field);
  for (const TGISShape& shape : layer.Shapes) {
    double z = 1;
    if (index >= 0) {
      if (index >= shape.Values.size() || shape.Values[index].isNull()) continue;
      bool ok = false;
      z = shape.Values[index].toDouble(&ok);
      if (!ok || !std::isfinite(z)) continue;
    } else if (!field.isEmpty()) {
      continue;
    }
    for (const QVector<QPointF>& part : shape.Parts)
      for (const QPointF& p : part) points.append({p.x(), p.y(), z});
  }
  return points;
}

TGIS_Extent ExtentOf(const QVector<TGISGridPoint>& points) {
  if (points.isEmpty()) return {};
  TGIS_Extent e{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TGISGridPoint& p : points) {
    e.XMin = std::min(e.XMin, p.X), e.XMax = std::max(e.XMax, p.X);
    e.YMin = std::min(e.YMin, p.Y), e.YMax = std::max(e.YMax, p.Y);
  }
  return e;
}

// A Windows colour value "$BBGGRR" of an ARGB colour, with its alpha as percent opacity.
QString ZoneColor(quint32 argb) {
  return QStringLiteral("$%1").arg(((argb & 0xff) << 16) | (argb & 0xff00) | ((argb >> 16) & 0xff), 6, 16,
                                   QLatin1Char('0'));
}

}  // namespace

QString InterpolationTypeText(TEGIS_InterpolationType AType) {
  switch (AType) {
    case eit_IDW:
      return ResStr(10274);
    case eit_Kriging:
      return ResStr(10275);
    case eit_Spline:
      return ResStr(1228);
    case eit_HeatMap:
      return ResStr(10273);
  }
  return {};
}

QString InterpolationSemivarianceText(TEGIS_InterpolationSemivariance AModel) {
  static const quint16 ids[] = {3927, 10280, 10281, 10282, 10283, 10278};
  return quint8(AModel) < 6 ? ResStr(ids[quint8(AModel)]) : QString();
}

void TGClass_EGIS_GeneratorWorkExtent::InitRuntime() {
  TG_Quarlo::InitRuntime();
  PossibleOptions = 7;
}
QString TGClass_EGIS_GeneratorWorkExtent::GetUserClassName() { return ResStr(10272); }
QString TGClass_EGIS_InterpolIDW::GetUserClassName() { return ResStr(10274); }
QString TGClass_EGIS_InterpolKriging::GetUserClassName() { return ResStr(10275); }
QString TGClass_EGIS_InterpolSpline::GetUserClassName() { return ResStr(1228); }
QString TGClass_EGIS_InterpolHeatMap::GetUserClassName() { return ResStr(10273); }

void TGClass_EGIS_Interpolation::InitRuntime() {
  TGClass_EGIS_GeneratorAbstract::InitRuntime();
  FSourceLayer = nullptr;
  FExtentInitialized = false;
  FObjectCount = 0;
}

QString TGClass_EGIS_Interpolation::GetUserClassName() { return ResStr(4951); }

void TGClass_EGIS_Interpolation::TreeViewUI_CreateChildNodes() {
  if (InterpolationType() == eit_IDW) {
    if (TG_Quarlo* c = EGIS_InterpolIDW()) TreeViewUI_AddChildClass(c);
  } else if (InterpolationType() == eit_Kriging) {
    if (TG_Quarlo* c = EGIS_InterpolKriging()) TreeViewUI_AddChildClass(c);
  }
  if (TG_Quarlo* c = EGIS_GeneratorWorkExtent()) TreeViewUI_AddChildClass(c);
}

TSTMIdf TGClass_EGIS_Interpolation::GetStmIdf(qint16& OldStreamClassID) {
  OldStreamClassID = 0;
  TSTMIdf idf = SharedStmIdf(QStringLiteral("Quarlo-QuarloEmbeddedGISInterpolation"));
  if (idf.STM_ID.isEmpty()) idf = {QStringLiteral("Quarlo-QuarloEmbeddedGISInterpolation"), 1, 0, 1, 0};
  return idf;
}

void TGClass_EGIS_Interpolation::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) {
  TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(ALayer);
  if (ALayer) FSourceLayer = ALayer->AsVectorLayer();
}

void TGClass_EGIS_Interpolation::MapPreview_UpdateSources() {
  if (!PreviewGIS()) return;
  MapPreview_CopyVectorLayer(FSourceLayer, SrcLayerName, NumericFieldName(), FObjectCount);
  PreviewGIS()->SetVisibleExtent(GetExtentToUse());
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

TGIS_Extent TGClass_EGIS_Interpolation::GetExtentToUse() {
  TGIS_Extent result = PreviewGIS() ? PreviewGIS()->VisibleExtent() : TGIS_Extent{};
  const TEGIS_WorkExtentType type = EGIS_GeneratorWorkExtent() ? EGIS_GeneratorWorkExtent()->BorderType()
                                                                : wet_currentView;
  switch (type) {
    case wet_wholeMap:
      if (ParentMap()) result = ParentMap()->ProjectedExtent();
      break;
    case wet_currentView:
      if (!FExtentInitialized && FSourceLayer) result = FSourceLayer->Extent;
      break;
    case wet_inputExtent:
      if (TGISLayerVector* src = PreviewVector(SrcLayerName)) result = src->Extent;
      break;
  }
  FExtentInitialized = true;
  return result;
}

void TGClass_EGIS_Interpolation::GridSize(const TGIS_Extent& AExtent, qint32& AColumns, qint32& ARows) {
  AColumns = GridColumns;
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  const double rows = w > 0 ? GridColumns * (h / w) : 0;
  // Halves to even, whatever rounding mode the thread has.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(rows);
  std::fesetround(mode);
  ARows = std::isfinite(rounded) && rounded < 1e9 ? qint32(std::max(0.0, rounded)) : 0;
}

QString TGClass_EGIS_Interpolation::CanExecuteHint() {
  if (InterpolationType() != eit_HeatMap) {
    if (NumericFieldName().isEmpty()) return ResStr(10295);
    TGISLayerVector* src = PreviewVector(SrcLayerName);
    if (!src) return {};
    if (src->FieldIndex(NumericFieldName()) < 0) return ResStrFmt(8472, {NumericFieldName()});
  }
  if (FObjectCount > MaxObjects) return ResStrFmt(10310, {QString::number(MaxObjects)});
  return {};
}

void TGClass_EGIS_Interpolation::Execute() {
  if (!PreviewGIS() || Running()) return;
  const TGIS_Extent extent = GetExtentToUse();
  RemovePreviewLayer(ResultGridName);
  auto grid = std::make_shared<TGISLayerPixel>();
  grid->Name = grid->Caption = ResultGridName;
  grid->EPSG = PreviewGIS()->EPSG();
  grid->Extent = extent;
  grid->IsGrid = true;
  grid->BandCount = 1;
  GridSize(extent, grid->Width, grid->Height);
  grid->HasNoData = {false};
  grid->NoData = {0};
  grid->Params.SetValue(QStringLiteral("Pixel.GridShadow"), QStringLiteral("False"));
  // The worker's own copies: the points, the method and its settings.
  const TGISLayerVector* src = PreviewVector(SrcLayerName);
  const QString field = InterpolationType() == eit_HeatMap ? QString() : NumericFieldName();
  const QVector<TGISGridPoint> points = src ? InputPoints(*src, field) : QVector<TGISGridPoint>();
  const TEGIS_InterpolationType method = InterpolationType();
  const double exponent = EGIS_InterpolIDW() ? EGIS_InterpolIDW()->Exponent() : 3.0;
  const auto model = TEGISSemivarianceModel(EGIS_InterpolKriging() ? quint8(EGIS_InterpolKriging()->Semivariance())
                                                                    : quint8(sv_PowerLaw));
  const bool heatValues = InterpolationType() == eit_HeatMap && !NumericFieldName().isEmpty() && src &&
                          src->FieldIndex(NumericFieldName()) >= 0;
  const QVector<TGISGridPoint> heatPoints =
      heatValues ? InputPoints(*src, NumericFieldName()) : QVector<TGISGridPoint>();
  const qint32 w = grid->Width, h = grid->Height;
  auto cells = std::make_shared<QVector<double>>();
  StartTask(
      [=](const std::function<bool(double)>& progress) -> TGeneratorOutcome {
        TGISGridOutcome outcome;
        switch (method) {
          case eit_IDW:
            outcome = GISGridInverseDistance(points, extent, w, h, exponent, *cells, progress);
            break;
          case eit_Kriging:
            outcome = EGISGridKriging(points, extent, w, h, model, *cells, progress);
            break;
          case eit_Spline:
            outcome = EGISGridSplines(points, extent, w, h, 1e-9, *cells, progress);
            break;
          case eit_HeatMap: {
            const QVector<TGISGridPoint>& input = heatValues ? heatPoints : points;
            const double radius = EGISEstimateHeatmapRadius(input, ExtentOf(input), w, h) / 2;
            outcome = EGISGridHeatmap(input, extent, w, h, radius, heatValues, *cells, progress);
            break;
          }
        }
        if (outcome.Cancelled) return {true, 0, {}};
        if (!outcome.Done) return {false, QX_GeneratorRunFailed, {outcome.Reasons.join(u'\n')}};
        return {};
      },
      [this, grid, cells](const TGeneratorOutcome& outcome) {
        if (outcome.Cancelled || outcome.Failed() || !PreviewGIS()) return;
        grid->Cells = std::move(*cells);
        double lo = NAN, hi = NAN;
        for (double v : grid->Cells) {
          if (!std::isfinite(v)) continue;
          if (std::isnan(lo) || v < lo) lo = v;
          if (std::isnan(hi) || v > hi) hi = v;
        }
        grid->Minimum = {lo};
        grid->Maximum = {hi};
        // The colour ramp: blue at alpha 0 at the minimum to opaque red at the maximum.
        TGISLayerParams& params = grid->Params;
        params.SetValue(QStringLiteral("Pixel.Ramp.StartColor"), ZoneColor(0x000000FF));
        params.SetValue(QStringLiteral("Pixel.Ramp.StartAlpha"), QStringLiteral("0"));
        params.SetValue(QStringLiteral("Pixel.Ramp.EndColor"), ZoneColor(0xFFFF0000));
        params.SetValue(QStringLiteral("Pixel.Ramp.EndAlpha"), QStringLiteral("255"));
        params.SetValue(QStringLiteral("Pixel.Ramp.Minimum"), QString::number(lo, 'g', 17));
        params.SetValue(QStringLiteral("Pixel.Ramp.Maximum"), QString::number(hi, 'g', 17));
        params.SetValue(QStringLiteral("Pixel.Ramp.Step"), QString::number((hi - lo) / 100, 'g', 17));
        params.SetValue(QStringLiteral("Pixel.Ramp.LegendStep"), QString::number((hi - lo) / 10, 'g', 17));
        PreviewGIS()->Lock();
        RemovePreviewLayer(ResultGridName);
        PreviewGIS()->Insert(0, grid);
        PreviewGIS()->Unlock();
      });
}

void TGClass_EGIS_Interpolation::DoCancel() {
  if (Running()) CancelTask();
}

bool TGClass_EGIS_Interpolation::CanSaveData() { return PreviewPixel(ResultGridName) != nullptr; }

void TGClass_EGIS_Interpolation::SaveData(const QString& AFileName) {
  SavePreviewGrid(AFileName, ResultGridName, GetExtentToUse());
}

QString TGClass_EGIS_Interpolation::GetSaveDataDescription() { return ResStr(10287) + QStringLiteral("..."); }

void TGClass_EGIS_Interpolation::GetSuggestionSaveFileNames(TFileSuggestions& AList) {
  AList.append(std::make_shared<TFileSuggestion>(QStringLiteral("Interpolation (") + NumericFieldName() + u')',
                                                 ResStr(10288)));
}

QString TGClass_EGIS_Interpolation::GetSaveConfigExtension() { return ResStr(10289); }

QString TGClass_EGIS_Interpolation::GetDisplaySettings() { return GetPreviewLayerParams(ResultGridName); }

void TGClass_EGIS_Interpolation::GetPossibleFields(QStringList& AList) {
  if (!ParentMap()) return;
  std::shared_ptr<TGISLayer> active = ParentMap()->ActiveLayer();
  if (!active || !active->IsVector()) return;
  for (const TGISField& f : static_cast<const TGISLayerVector&>(*active).Fields)
    if (f.Type == TGISFieldType::Number || f.Type == TGISFieldType::Float) AList.append(f.Name);
}
