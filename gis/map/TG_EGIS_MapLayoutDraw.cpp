// A map drawn into a graphic page: its own off-screen viewer, the kept picture of the shown
// part (reused while the part keeps its pixel size and map extent), the rotation of the
// layout's north arrow, the legend and the recorded print selection.
#include <QPainter>

#include "base/EXT_EXC.h"
#include "base/SysFormat.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/layout/TG_EGIS_MapLayout.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/pages/TG_CoordinateSystems.h"

#include "gis/layout/EGIS_OverlayHelper.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Equal within 1e-12, or 1e-12 times the smaller magnitude when that is larger.
bool SameCoord(double a, double b) {
  const double tol = qMax(1e-12, 1e-12 * qMin(qAbs(a), qAbs(b)));
  return qAbs(a - b) <= tol;
}
bool SameExtent(const TGIS_Extent& a, const TGIS_Extent& b) {
  return SameCoord(a.XMin, b.XMin) && SameCoord(a.YMin, b.YMin) && SameCoord(a.XMax, b.XMax) &&
         SameCoord(a.YMax, b.YMax);
}
}  // namespace

void TGClass_EGIS_Map::PrepareDrawQuarloClass(TGDrawOptions* ExtendedPrepareOptions) {
  auto* options = dynamic_cast<TADCDrawOptions*>(ExtendedPrepareOptions);
  if (!options || !options->MapInfo) return;
  // The document the map is drawn for is its map document: the layers find their project
  // database through it.
  if (options->Document) SetCurrentMapADC(options->Document);
  FMapMode = emm_Layout;
  if (!FSnapshotGIS || FGISView != FSnapshotGIS.get()) {
    FSnapshotGIS = std::make_unique<TGISViewer>();
    FPrevGraphClipRect = QRect();
    FPrevClipExtent = {};
    if (!FLegendHelper) {
      FLegendHelper = std::make_unique<TQuarloEGISLegend>();
      FLegendHelper->Options = kMapLegendOptions;
    }
    RenderMap(FSnapshotGIS.get(), nullptr, UseCompleteLoading);
    if (FPrintExtent == TGIS_Extent{}) FPrintExtent = FSnapshotGIS->FullExtent();
    if (ContainsErrorLayer()) throw EQuarloError::CreateStr(ResStr(QX_MapHasErrorLayers));
  }
  ApplyLayoutSettings(*options->MapInfo);
}

void TGClass_EGIS_Map::ApplyLayoutSettings(TADC_EGISMapInfo& AInfo) {
  AInfo.ConnectMap(this);
  AInfo.PrintExtent = FPrintExtent;
  TGClass_EGIS_MapLayout* layout = DrawLayoutOf(AInfo);
  if (FMapMode == emm_Layout && layout && FGISView) {
    // The viewer turns every drawn part about the one point of the arrow, set on the viewer
    // only when its own point or angle differs.
    TGClass_EGIS_MapNorthArrow* arrow = layout->NorthArrow();
    const QPointF point = arrow->GetRotationPoint(AInfo.DisplayExtent());
    const float angle = arrow->ViewRotationRadians();
    const double degrees = double(angle) * 180.0 / M_PI;
    const QPointF current = FGISView->RotationPoint();
    if (!SameCoord(degrees, FGISView->Rotation()) || !FGISView->HasRotationPoint() ||
        !SameCoord(point.x(), current.x()) || !SameCoord(point.y(), current.y())) {
      FGISView->SetRotationPoint(point);
      FGISView->SetRotation(degrees);
      FRotationAngle = angle;
      ++FRotationSets;
    }
  }
  // The print selection, found by the kit layer's name it was recorded under.
  for (const TPrint_LayerSelection& selection : FPrint_MapSelection) {
    for (TGClass_EGIS_LayerElementar* l : EGIS_Layers()->VectorLayers()) {
      TGISLayerVector* kit = l->AsVectorLayer();
      if (!kit || kit->Name != selection.Layername) continue;
      for (TGISShape& shape : kit->Shapes) shape.IsHidden = !selection.UIDList.contains(shape.Uid);
    }
  }
}

bool TGClass_EGIS_Map::DrawQuarloClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& ADestinationRectangle,
                                       const QRect& ClipRectangle, TGDrawOptions* ExtendedDrawOptions) {
  auto* options = dynamic_cast<TADCDrawOptions*>(ExtendedDrawOptions);
  if (!options || !options->MapInfo) return false;
  TADC_EGISMapInfo& info = *options->MapInfo;
  const bool result = !ContainsErrorLayer();
  if (FPainting || !FGISView) return result;
  const TGIS_Extent E = info.DisplayExtent();
  const double ew = E.XMax - E.XMin, eh = E.YMax - E.YMin;
  if (!(ew > 0) || !(eh > 0)) return result;
  const QRect d = ADestinationRectangle;
  const TWO_System world(0, eh, ew, 0, d.left(), d.top() + d.height(), d.left() + d.width(), d.top(), true, Center);
  const TIntRect v = world.ViewPortRectangle();
  ADestinationRectangle = QRect(v.Left, v.Top, v.Right - v.Left, v.Bottom - v.Top);
  const QRect R = ADestinationRectangle.intersected(ClipRectangle);
  if (R.isEmpty()) return result;
  const TGIS_Extent C{E.XMin + world.ConXW(R.left()), E.YMax - world.ConYW(R.top() + R.height()),
                      E.XMin + world.ConXW(R.left() + R.width()), E.YMax - world.ConYW(R.top())};
  const bool reuse = info.UseScreenBuffer && !FScreenBuffer.isNull() && R.size() == FPrevGraphClipRect.size() &&
                     SameExtent(C, FPrevClipExtent);
  if (!reuse) {
    FScreenBuffer = QImage();
    FPainting = true;
    try {
      FGISView->SetViewSize(R.width(), R.height(), PixelsPerInch > 0 ? PixelsPerInch : 96);
      FGISView->SetVisibleExtent(C);
      FScreenBuffer = TGISRenderer::Render(*FGISView);
      ++FLayoutRenders;
      FPrevGraphClipRect = R;
      FPrevClipExtent = C;
    } catch (...) {
      // The map part stays undrawn this time.
      FScreenBuffer = QImage();
    }
    FPainting = false;
  }
  if (DrawDC && !FScreenBuffer.isNull()) DrawDC->drawImage(R.topLeft(), FScreenBuffer);
  if (TGClass_EGIS_MapLayout* layout = DrawLayoutOf(info)) {
    if (info.DrawLegend() && FLegendHelper) {
      FLegendHelper->DPI = PixelsPerInch > 0 ? PixelsPerInch : 96;
      layout->Legend()->ConnectCurrentLegend(
          FLegendHelper.get(),
          QRect(info.LegendXPos(), info.LegendYPos(), info.LegendXWide(), info.MapLayoutRect.height()));
      FLegendHelper->RebuildLegend(*FGISView);
    }
    PrepareLayoutOverlays(info.DisplayExtent(), layout);
  }
  return result;
}

TGClass_EGIS_MapLayout* TGClass_EGIS_Map::DrawLayoutOf(const TADC_EGISMapInfo& AInfo) const {
  if (FDrawLayout) return FDrawLayout;
  return dynamic_cast<TGClass_EGIS_MapLayout*>(AInfo.EGIS_MapLayout());
}

void TGClass_EGIS_Map::PrepareLayoutOverlays(const TGIS_Extent& ADisplayExtent, TGClass_EGIS_MapLayout* ALayout) {
  if (!ALayout) ALayout = FDrawLayout;
  if (!ALayout) return;
  TQuarloEGISOverlayHelper* helper = OverlayHelper();
  helper->MapMode = emm_Layout;
  helper->DisplayExtent = ADisplayExtent;
  TGClass_EGIS_OverlayManager* manager = ALayout->OverlayManager();
  manager->ConnectCurrentOverlayManager(helper);
  // A loaded layout keeps to the objects it stored; a new one takes every object shown.
  if (manager->WasLoaded()) {
    QStringList ids;
    manager->GetRequestedINVIDs(ids);
    helper->RebuildOverlays(&ids);
  } else {
    helper->RebuildOverlays(nullptr);
  }
}

void TGClass_EGIS_Map::PRINT_AssignMapSelection(const TGISViewer& AGIS) {
  // Each recording adds to those before: a layer selected only in an earlier one keeps its
  // selection; for a layer recorded twice the later record is applied last.
  for (const auto& layer : AGIS.Items()) {
    if (!layer->IsVector()) continue;
    TPrint_LayerSelection selection{layer->Name, {}};
    for (const TGISShape& shape : static_cast<const TGISLayerVector&>(*layer).Shapes)
      if (shape.IsSelected) selection.UIDList.append(shape.Uid);
    if (!selection.UIDList.isEmpty()) FPrint_MapSelection.append(selection);
  }
}

TGIS_Extent TGClass_EGIS_Map::GetPrintMapExtent() { return FGISView ? FGISView->FullExtent() : TGIS_Extent{}; }

QString TGClass_EGIS_Map::CSUnits() const {
  return ProjectionUsed() ? GetCoordinateUnitNameByEPSG(FGISView->EPSG()) : QString();
}

bool TGClass_EGIS_Map::ProjectionUsed() const { return FGISView && FGISView->EPSG() != 0; }

QString TGClass_EGIS_Map::GetMapUnits() { return CSUnits(); }

qint32 TGClass_EGIS_Map::GetMapEPSG() { return FGISView ? FGISView->EPSG() : 0; }
