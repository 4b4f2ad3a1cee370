/*
 * Carries a generator's work from the UI thread to the thread pool and its outcome back, and
 * manages the layers of the preview viewer by name. StartTask opens a run and passes the work to
 * Launch; the queued finishing step calls the completion and then EndRun, which makes the message
 * and calls OnDone. StartSourceTask goes through the same Launch but opens no run. Generator and
 * worker share a TRunState, whose flag carries the cancel. The preview helpers return null or do
 * nothing when no viewer is set.
 */
#include "gis/generators/TG_EGIS_Generator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>
#include <cmath>

#include "base/EXT_EXC.h"
#include "gis/kit/GISKitGrid.h"
#include "gis/layers/EGIS_LayerLoaderADC.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Behavior.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/map/TG_EGIS_MapSettings.h"
#include "gis/tools/EGISFormatConverter.h"
#include "graphics/pages/TG_EGIS_Geometry.h"
#include "objectmodel/TG_StringResources.h"

// The worker holds the run state through its own shared pointer, so the flag can still be read
// after the generator is gone. FAlive goes with the members, and the queued finishing step then
// returns before it uses the object.
TGClass_EGIS_GeneratorAbstract::~TGClass_EGIS_GeneratorAbstract() {
  if (FRun) FRun->Cancelled = true;
}

void TGClass_EGIS_GeneratorAbstract::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FParentMap = nullptr;
  FRunning = false;
  FFinishedMessage.clear();
}

void TGClass_EGIS_GeneratorAbstract::MapPreview_InitByLayer(TGClass_EGIS_LayerElementar* ALayer) {
  if (!ALayer) return;
  // The old parent map is replaced even when no map is found above the layer; only a null layer
  // leaves it as it was.
  FParentMap = static_cast<TGClass_EGIS_Map*>(ALayer->GetParentClass(TGClass_EGIS_Map::StaticClass()));
  if (FParentMap && FPreviewGIS && FParentMap->MapSettings())
    FPreviewGIS->SetEPSG(qint32(FParentMap->MapSettings()->EPSGCode()));
}

void TGClass_EGIS_GeneratorAbstract::MapPreview_InitByMap(TGClass_EGIS_Map* AMap) {
  if (!AMap) return;
  FParentMap = AMap;
  if (FPreviewGIS && AMap->MapSettings()) FPreviewGIS->SetEPSG(qint32(AMap->MapSettings()->EPSGCode()));
  if (AMap->UserSettings()) FPreviewInvertMouseWheel = AMap->UserSettings()->InvertMouseWheel();
}

std::shared_ptr<TGISLayer> TGClass_EGIS_GeneratorAbstract::PreviewLayer(const QString& AName) const {
  return FPreviewGIS ? FPreviewGIS->Get(AName) : nullptr;
}

TGISLayerVector* TGClass_EGIS_GeneratorAbstract::PreviewVector(const QString& AName) const {
  std::shared_ptr<TGISLayer> layer = PreviewLayer(AName);
  return layer && layer->IsVector() ? static_cast<TGISLayerVector*>(layer.get()) : nullptr;
}

TGISLayerPixel* TGClass_EGIS_GeneratorAbstract::PreviewPixel(const QString& AName) const {
  std::shared_ptr<TGISLayer> layer = PreviewLayer(AName);
  return layer && !layer->IsVector() ? static_cast<TGISLayerPixel*>(layer.get()) : nullptr;
}

void TGClass_EGIS_GeneratorAbstract::RemovePreviewLayer(const QString& AName) {
  if (FPreviewGIS && FPreviewGIS->Get(AName)) FPreviewGIS->Delete(AName);
}

std::shared_ptr<TGISLayerVector> TGClass_EGIS_GeneratorAbstract::MapPreview_CopyVectorLayer(
    const TGISLayerVector* ASource, const QString& AName, const QString& AFieldName, qint32& ACount) {
  // Set before the first return, so a caller reads 0 when there is no source or no viewer.
  ACount = 0;
  if (!ASource || !FPreviewGIS) return nullptr;
  RemovePreviewLayer(AName);
  auto layer = std::make_shared<TGISLayerVector>();
  layer->Name = AName;
  layer->Caption = AName;
  layer->EPSG = ASource->EPSG;
  FPreviewGIS->Lock();
  QList<qsizetype> from;  // the source field of each new field
  if (!AFieldName.isEmpty()) {
    const qint32 i = ASource->FieldIndex(AFieldName);
    // A field name the source lacks leaves the copy without fields; the shapes are still copied,
    // with empty value lists.
    if (i >= 0) {
      layer->Fields.append(ASource->Fields[i]);
      from.append(i);
    }
  } else {
    layer->Fields = ASource->Fields;
    for (qsizetype i = 0; i < ASource->Fields.size(); ++i) from.append(i);
  }
  layer->Shapes.reserve(ASource->Shapes.size());
  bool first = true;
  for (const TGISShape& shape : ASource->Shapes) {
    TGISShape copy;
    copy.Uid = shape.Uid;
    copy.ShapeType = shape.ShapeType;
    copy.Parts = shape.Parts;
    copy.PartIsHole = shape.PartIsHole;
    copy.Extent = shape.Extent;
    copy.Values.reserve(from.size());
    // Keeps the values parallel to the layer's fields: with three fields and a shape that has only
    // two values, the third becomes a null QVariant.
    for (qsizetype i : from) copy.Values.append(i < shape.Values.size() ? shape.Values[i] : QVariant());
    // The bounds start from the first shape, so the layer's default extent never enters the
    // minimum and maximum.
    if (first) {
      layer->Extent = shape.Extent;
      first = false;
    } else {
      layer->Extent.XMin = std::min(layer->Extent.XMin, shape.Extent.XMin);
      layer->Extent.YMin = std::min(layer->Extent.YMin, shape.Extent.YMin);
      layer->Extent.XMax = std::max(layer->Extent.XMax, shape.Extent.XMax);
      layer->Extent.YMax = std::max(layer->Extent.YMax, shape.Extent.YMax);
    }
    layer->Shapes.append(std::move(copy));
    ++ACount;
  }
  layer->Look = ASource->Look;
  layer->Params = ASource->Params;
  // Comes after the source's parameters are copied, so these label settings replace the source's
  // own.
  if (!AFieldName.isEmpty()) {
    layer->Params.SetValue(QStringLiteral("Label.Field"), AFieldName);
    layer->Params.SetValue(QStringLiteral("Label.Visible"), QStringLiteral("True"));
  }
  FPreviewGIS->Add(layer);
  FPreviewGIS->Unlock();
  return layer;
}

std::shared_ptr<TGISLayerVector> TGClass_EGIS_GeneratorAbstract::MapPreview_CopyVectorLayer(
    const TGISLayerVector* ASource, const QString& AName, const QString& AFieldName) {
  qint32 count = 0;
  return MapPreview_CopyVectorLayer(ASource, AName, AFieldName, count);
}

std::shared_ptr<TGISLayerPixel> TGClass_EGIS_GeneratorAbstract::MapPreview_CopyPixelLayer(const TGISLayerPixel* ASource,
                                                                                          const QString& AName) {
  if (!ASource || !FPreviewGIS) return nullptr;
  FPreviewGIS->Lock();
  std::shared_ptr<TGISLayerPixel> layer;
  try {
    layer = TGISLayerPixel::Open(ASource->Path, AName);
  } catch (...) {
    // The viewer is already locked when the file is opened, so a failing Open has to release it
    // here or it would stay locked.
    FPreviewGIS->Unlock();
    throw;
  }
  layer->Look = ASource->Look;
  layer->Params = ASource->Params;
  layer->Name = AName;
  FPreviewGIS->Add(layer);
  FPreviewGIS->Unlock();
  return layer;
}

std::shared_ptr<TGISLayerWeb> TGClass_EGIS_GeneratorAbstract::MapPreview_AddStreetMapLayer() {
  if (!FPreviewGIS) return nullptr;
  TQuarloPtr<TGClass_EGIS_TMSConfig> config = TGClass_EGIS_TMSConfig::CreateRoot();
  config->InitOSMDefaults();
  const QString definition = FStreetMapDefinition.isEmpty() ? config->ServiceConfigString() : FStreetMapDefinition;
  // Opened before the viewer is locked, so an error thrown here leaves the preview unlocked and an
  // earlier street-map layer in place.
  std::shared_ptr<TGISLayerWeb> layer =
      TGISLayerWeb::Open(TEGISLoaderADC::WebServiceDescription(lt_TMS, definition, QString()), config->ServiceName());
  layer->Name = layer->Caption = config->ServiceName();
  FPreviewGIS->Lock();
  RemovePreviewLayer(layer->Name);
  FPreviewGIS->Add(layer);
  FPreviewGIS->Unlock();
  return layer;
}

qint32 TGClass_EGIS_GeneratorAbstract::MapViewerEPSG() const {
  if (!FParentMap) return 0;
  if (FParentMap->GISView() && FParentMap->GISView()->EPSG() > 0) return FParentMap->GISView()->EPSG();
  return FParentMap->MapSettings() ? qint32(FParentMap->MapSettings()->EPSGCode()) : 0;
}

TGIS_Extent TGClass_EGIS_GeneratorAbstract::MapMouseRectIn(qint32 AEPSG) const {
  if (!FParentMap) return {};
  const TGIS_Extent r = FParentMap->MouseSelMapRect();
  const qint32 from = MapViewerEPSG();
  if (!EPSGConversionNeeded(from, AEPSG)) return r;
  const double mx = (r.XMin + r.XMax) / 2, my = (r.YMin + r.YMax) / 2;
  // The edges of a rectangle can bend in another coordinate system, so corners alone could miss
  // part of it. The points run once around the border: for x 0 to 10 and y 0 to 4 they are (0,0),
  // (5,0), (10,0), (10,2), (10,4), (5,4), (0,4), (0,2).
  double xs[8] = {r.XMin, mx, r.XMax, r.XMax, r.XMax, mx, r.XMin, r.XMin};
  double ys[8] = {r.YMin, r.YMin, r.YMin, my, r.YMax, r.YMax, r.YMax, my};
  TEGISFormatConverter converter;
  if (!converter.CoordConvert2DPoints(from, AEPSG, xs, ys, 8)) return {};
  TGIS_Extent out{xs[0], ys[0], xs[0], ys[0]};
  for (int i = 1; i < 8; ++i) {
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return {};
    out = {std::min(out.XMin, xs[i]), std::min(out.YMin, ys[i]), std::max(out.XMax, xs[i]), std::max(out.YMax, ys[i])};
  }
  return out;
}

void TGClass_EGIS_GeneratorAbstract::SavePreviewGrid(const QString& AFileName, const QString& AName,
                                                     const TGIS_Extent& AExtent) {
  TGISLayerPixel* grid = PreviewPixel(AName);
  if (!grid) return;
  GISWriteGridFile(*grid, AFileName, AExtent);
}

void TGClass_EGIS_GeneratorAbstract::SavePreviewVector(const QString& AFileName, const QString& AName) {
  TGISLayerVector* layer = PreviewVector(AName);
  if (!layer || AFileName.isEmpty()) return;
  QString path = AFileName;
  // The suffix is added, not exchanged: "lines.txt" becomes "lines.txt.shp", while "lines.SHP"
  // stays as it is.
  if (QFileInfo(path).suffix().compare(u"shp", Qt::CaseInsensitive) != 0) path += QStringLiteral(".shp");
  ExportLayerToFile(*layer, 0, path, layer->EPSG);
}

QString TGClass_EGIS_GeneratorAbstract::GetPreviewLayerParams(const QString& AName) const {
  std::shared_ptr<TGISLayer> layer = PreviewLayer(AName);
  return layer ? layer->Params.SaveToStrings() : QString();
}

void TGClass_EGIS_GeneratorAbstract::BeginRun() {
  FRunning = true;
  FFinishedMessage.clear();
}

void TGClass_EGIS_GeneratorAbstract::EndRun(const TGeneratorOutcome& Outcome) {
  // An error wins over a cancel. A run that completed keeps the empty message from BeginRun.
  if (Outcome.Failed()) {
    TVarRecs args;
    for (const QString& a : Outcome.ErrorArgs) args.append(a);
    FFinishedMessage = ResStrFmt(Outcome.ErrorIdent, args);
  } else if (Outcome.Cancelled) {
    FFinishedMessage = ResStr(QX_GeneratorRunCancelled);
  }
  // Running and FRun are cleared before OnDone, so the handler sees a finished run and can start
  // the next one.
  FRunning = false;
  FRun.reset();
  if (OnDone) OnDone(this);
}

void TGClass_EGIS_GeneratorAbstract::CancelTask() {
  // A run opened by BeginRun alone has no FRun, so the call has no effect on it.
  if (FRun) FRun->Cancelled = true;
}

namespace {
// Turns every exception into an outcome, because one that escaped on a pool thread would end the
// program. An EQuarloError gives all its lines, or its message when the list is empty.
TGeneratorOutcome RunGuarded(const TGClass_EGIS_GeneratorAbstract::TWork& work,
                             const std::function<bool(double)>& progress) {
  try {
    return work(progress);
  } catch (const EQuarloError& e) {
    QStringList lines = e.Errors();
    if (lines.isEmpty()) lines << e.Message();
    return {false, QX_GeneratorRunFailed, {lines.join(u'\n')}};
  } catch (const std::exception& e) {
    return {false, QX_GeneratorRunFailed, {QString::fromLocal8Bit(e.what())}};
  } catch (...) {
    return {false, QX_GeneratorRunFailed, {QStringLiteral("unknown error")}};
  }
}
}  // namespace

void TGClass_EGIS_GeneratorAbstract::Launch(const std::shared_ptr<TRunState>& Run, TWork Work,
                                            std::function<void(TGeneratorOutcome)> Finish) {
  // Copied in the calling thread, so the worker keeps the handler that was set at the start and
  // does not read the member while it may be changed.
  TBusyEvent busy = OnBusyEvent;
  auto progress = [this, Run, busy](double fraction) {
    // Tested before the handler is called, so a cancelled run reports no more progress. Otherwise
    // a fraction of 0.425 is reported as 42 of 100, since the conversion cuts off the decimals.
    if (Run->Cancelled) return false;
    if (busy) {
      bool abort = false;
      busy(this, qint64(fraction * 100), 100, abort);
      if (abort) Run->Cancelled = true;
    }
    return !Run->Cancelled.load();
  };
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    Finish(RunGuarded(Work, progress));
    return;
  }
  QThreadPool::globalInstance()->start([Work, progress, Finish, app] {
    TGeneratorOutcome outcome = RunGuarded(Work, progress);
    // The application object is the receiver, so the call runs in its thread from the event loop,
    // even if the generator has been deleted meanwhile.
    QMetaObject::invokeMethod(app, [Finish, outcome] { Finish(outcome); }, Qt::QueuedConnection);
  });
}

void TGClass_EGIS_GeneratorAbstract::StartTask(TWork Work, TCompletion Completion) {
  BeginRun();
  auto run = std::make_shared<TRunState>();
  // Must be set before Launch: without an application object the whole run ends inside that call,
  // and a later assignment would bring back the state EndRun has dropped.
  FRun = run;
  std::weak_ptr<int> alive = FAlive;
  Launch(run, std::move(Work), [this, alive, run, Completion](TGeneratorOutcome outcome) {
    if (alive.expired()) return;
    // Work that returned normally although the flag was set still counts as cancelled; an error is
    // kept as an error.
    if (!outcome.Failed() && run->Cancelled) outcome.Cancelled = true;
    if (Completion) {
      try {
        Completion(outcome);
      } catch (const EQuarloError& e) {
        // An error in the completion becomes the outcome of the run, so EndRun is still reached
        // and Running does not stay true.
        outcome = {false, QX_GeneratorRunFailed, {e.Message()}};
      }
    }
    EndRun(outcome);
  });
}

void TGClass_EGIS_GeneratorAbstract::StartSourceTask(TWork Work, TCompletion Completion) {
  // This state is not stored in FRun, so CancelTask stops only a real run and leaves the copying
  // of sources alone.
  auto run = std::make_shared<TRunState>();
  std::weak_ptr<int> alive = FAlive;
  Launch(run, std::move(Work), [alive, Completion](TGeneratorOutcome outcome) {
    if (alive.expired() || !Completion) return;
    try {
      Completion(outcome);
    } catch (const EQuarloError&) {
      // a copy that cannot be shown leaves the preview as it was
    }
  });
}
