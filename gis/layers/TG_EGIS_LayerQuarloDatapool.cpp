/*
 * Builds a vector layer from the objects in the owning map's database and keeps the selected
 * identifiers in step with the shape flags. A build takes the old kit layer out of the viewer,
 * registers a new empty one and then fills it; failures are collected in the error stack and do
 * not leave the method. Styling depends on whether the layer's settings were loaded from a stream
 * or it is new.
 */
#include "gis/layers/TG_EGIS_LayerQuarloDatapool.h"

#include <algorithm>

#include "base/EXT_EXC.h"
#include "gis/map/TG_EGIS_Map.h"
#include "gis/tools/DataHelperMaps.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/TG_StringResources.h"
#include "project/TG_Database.h"

namespace {
constexpr quint16 kNoAttributeTable = 4860;  // "For layer %s no attribute table could be created."
}  // namespace

void TGClass_EGIS_LayerQuarloDatapool::AfterInitClass() {
  TGClass_EGIS_LayerElementarVector::AfterInitClass();
  LayerBasic()->SetLayerType(lt_QuarloDatapool);
}

void TGClass_EGIS_LayerQuarloDatapool::ShapeSelectionChanged(TGISShape& AShape) {
  const TGISLayerVector* kit = AsVectorLayer();
  const qint32 field = kit ? kit->FieldIndex(QStringLiteral("INVID")) : -1;
  const QString id = field >= 0 ? AShape.Values.value(field).toString() : QString();
  // Passing the flag on lets a deselected shape's identifier be removed as well as a selected
  // one's be added.
  SetObjectIDSelected(id, AShape.IsSelected);
}

void TGClass_EGIS_LayerQuarloDatapool::DoBuildLayer(TEGIS_LoadMode) {
  ErrorStack().clear();
  TGISViewer* viewer = GISView();
  if (const std::shared_ptr<TGISLayer>& old = TatukLayer()) {
    // The viewer is searched by name, and the pointer comparison makes sure that a different layer
    // registered under that name is not deleted.
    if (viewer && viewer->Get(old->Name) == old) viewer->Delete(old->Name);
    SetKitLayer(nullptr);
  }
  TGClass_EGIS_Map* map = EGISOwningMap(this);
  TGClass_Database* database = map ? map->Database() : nullptr;
  const qint32 epsg = map && map->MapSettings() ? qint32(map->MapSettings()->EPSGCode()) : 0;
  auto layer = std::make_shared<TGISLayerVector>();
  // The name is the layer's GUID, which is what the viewer look-up uses, while the caption carries
  // the readable text.
  layer->Name = GUID();
  layer->Caption = database ? database->DatabaseName() : DisplayName();
  layer->EPSG = epsg;
  layer->CodePage = 65001;
  // The layer is registered before it is filled, so it stays in the viewer, possibly empty, when
  // loading fails.
  if (viewer && !viewer->Get(layer->Name)) viewer->Add(layer);
  SetKitLayer(layer);
  try {
    // Thrown inside the try block so that a missing map or database is reported in the same way as
    // a failed load.
    if (!database) throw EQuarloError::CreateResFmt(kNoAttributeTable, {DisplayName()});
    TDataHelperMaps::GetObjectForMapsModule(database, epsg, *layer, false, 0);
  } catch (const std::exception& e) {
    // The build still reports, once, with the reason.
    ErrorStack().append(MsgLoadError());
    if (const auto* q = dynamic_cast<const EQuarloError*>(&e)) {
      QStringList lines = q->Errors();
      if (lines.isEmpty()) lines << q->Message();
      // The error's lines are added in reverse order, below the general load message: "a", "b" are
      // appended as "b", "a". An error without lines contributes its message instead.
      std::reverse(lines.begin(), lines.end());
      ErrorStack().append(lines);
    } else {
      ErrorStack().append(QString::fromLocal8Bit(e.what()));
    }
  }
  // Reached after success and failure alike, because the handler above does not rethrow.
  LayerLoaded(this);
}

void TGClass_EGIS_LayerQuarloDatapool::AssignLayerParams() {
  const std::shared_ptr<TGISLayer>& kit = TatukLayer();
  if (!kit) return;
  // Settings from a stream take precedence; the initial style and the label defaults below apply
  // only to a layer that has none, so they cannot overwrite a saved look.
  if (LoadedFromStream()) {
    TGClass_EGIS_LayerElementarVector::AssignLayerParams();
    return;
  }
  ApplyInitialLayerStyle(*kit);
  kit->Params.SetValue(QStringLiteral("Label.Value"), QStringLiteral("{SHORTNAME}"));
  kit->Params.SetValue(QStringLiteral("Label.OutlineWidth"), QStringLiteral("2"));
}

void TGClass_EGIS_LayerQuarloDatapool::GetLayerParamsFromGIS() {
  TGClass_EGIS_LayerElementarVector::GetLayerParamsFromGIS();
  // Negative codes are raised to 0 before the conversion, since -1 as an unsigned value would
  // become 4294967295.
  if (const std::shared_ptr<TGISLayer>& kit = TatukLayer()) SetLayerEPSGCode(quint32(std::max(0, kit->StoredEPSG())));
}
