#include "gis/layers/TG_EGIS_LayerQuery.h"

#include "gis/layers/EGIS_LayerLoaderQuery.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.TypedAccess.h"

void TGClass_EGIS_LayerQuery::InitRuntime() {
  TGClass_EGIS_LayerElementarVector::InitRuntime();
  FForeignTable = nullptr;
  FUseEPSGRecordValues = true;
  FContainsWKTGeometry = false;
  FLoadedFromCache = false;
  FStatementHash = -1;
}

void TGClass_EGIS_LayerQuery::AfterInitClass() {
  TGClass_EGIS_LayerElementarVector::AfterInitClass();
  LayerBasic()->SetLayerType(lt_QuarloQuery);
}

bool TGClass_EGIS_LayerQuery::ShapeSelectable(const TGISLayerVector& ALayer, const TGISShape& AShape) {
  const qint32 field = ALayer.FieldIndex(QStringLiteral("%EGIS_SELECTION"));
  if (field < 0) return true;
  const QVariant v = AShape.Values.value(field);
  bool isNumber = false;
  const double n = v.toDouble(&isNumber);
  return !(isNumber && n == 0) && v.toString() != u"0";
}

void TGClass_EGIS_LayerQuery::ShapeSelectionChanged(TGISShape& AShape) {
  const TGISLayerVector* kit = AsVectorLayer();
  if (kit && AShape.IsSelected && !ShapeSelectable(*kit, AShape)) AShape.IsSelected = false;
  const qint32 field = kit ? kit->FieldIndex(GetObjIDFieldname()) : -1;
  const QString id = field >= 0 ? AShape.Values.value(field).toString() : QString();
  QStringList& ids = SelectedObjectIDsRef();
  if (AShape.IsSelected && !id.isEmpty()) {
    if (!ids.contains(id)) ids.append(id);
  } else {
    ids.removeAll(id);
  }
}

void TGClass_EGIS_LayerQuery::DoBuildLayer(TEGIS_LoadMode ALoadMode) {
  ErrorStack().clear();
  if (const std::shared_ptr<TGISLayer>& old = TatukLayer()) {
    if (TGISViewer* viewer = GISView(); viewer && viewer->Get(old->Name) == old) viewer->Delete(old->Name);
    SetKitLayer(nullptr);
  }
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  TEGISLoaderQuery loader(GISView());
  loader.SetSourceQuery(GQQuery());
  loader.ForeignTable = FForeignTable;
  loader.UseEPSGRecordValues = FUseEPSGRecordValues;
  loader.BasicSettings = LayerBasic();
  loader.SourceDatabase = map ? map->Database() : nullptr;
  loader.SourcePrjID = TemplateObjID();
  loader.TemplateObjID = TemplateObjID();
  loader.LayerEPSGCode = qint32(LayerEPSGCode());
  loader.MapEPSGCode = map && map->MapSettings() ? qint32(map->MapSettings()->EPSGCode()) : 0;
  loader.WasLoaded = LoadedFromStream();
  loader.OnRequestCacheLayer = OnRequestCacheLayer;
  (void)ALoadMode;  // the load runs in the calling thread in both modes
  loader.Execute();
  SetKitLayer(loader.TatukLayer());
  FContainsWKTGeometry = loader.HasWKTGeometry();
  FLoadedFromCache = loader.CacheHit();
  const qint32 hash = loader.StatementHash();
  FStatementHash = loader.SQLStatement().isEmpty() ? -1 : (hash == std::numeric_limits<qint32>::min() ? hash : std::abs(hash));
  if (!loader.ErrorDescription().isEmpty()) {
    QStringList lines = loader.ErrorDescription().split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    ErrorStack().append(lines);
  }
  LayerLoaded(this);
}
