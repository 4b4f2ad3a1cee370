/*
 * Links map objects to the portal by layer name and supplies the fields that the parts of a link
 * can refer to. The names to choose from come from the enclosing layout, while the fields come
 * from the map of the enclosing variable picture. For the fields, the code goes from picture to
 * map to named layer to kit layer and copies the field definitions into a run-time table structure
 * held by the link. The parameter tree is then filled from that structure. A missing step on the
 * way gives an empty result, not an error.
 */
#include "gis/map/TG_EGIS_MapObjectLinks.h"

#include "base/StringList.h"
#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementarVector.h"
#include "gis/map/TG_EGIS_Map.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "graphics/pages/TG_QLLinkActions.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

QString TGClass_EGIS_MapObjectLink::GetUserClassName() { return ResStr(8877); }

void TGClass_EGIS_MapObjectLink::GetMapLayerNames(TStringList& AList) {
  AList.Clear();
  IQuarloMapPortalLinkLayers* layout = nullptr;
  if (!ParentSupports(layout)) return;
  for (const QString& name : layout->PossiblePortalLinkLayers()) AList.Add(name);
}


TGClass_EGIS_Map* MapShownAbove(const TG_Quarlo* APart) {
  // The static_cast relies on GetParentClass returning either null or an object of the class it
  // was asked for.
  auto* picture = APart ? static_cast<TGClass_DrawVarPicture*>(APart->GetParentClass(TGClass_DrawVarPicture::StaticClass()))
                        : nullptr;
  TGClass_DocumentItem* doc = picture ? picture->Source()->CurrentADCObject : nullptr;
  // IsEGISMap is tested first, so PreparedDrawObject is called only for a map document.
  return doc && doc->IsEGISMap() ? QuarloDynCast<TGClass_EGIS_Map>(doc->PreparedDrawObject()) : nullptr;
}

QStringList PortalLinkLayersOf(const TGClass_EGIS_Map* AMap) {
  QStringList names;
  TGClass_EGIS_Layers* layers = AMap ? AMap->EGIS_Layers() : nullptr;
  // The test of layers inside the loop condition turns a missing map into an empty list. Layers
  // that are not vector layers are skipped, so a position in the result is not a layer index.
  for (qint32 i = 0; layers && i < layers->LayerCount(); ++i)
    if (auto* layer = QuarloDynCast<TGClass_EGIS_LayerElementarVector>(layers->LayerAt(i)); layer && layer->IsVectorLayer())
      names << layer->DisplayName();
  return names;
}

TGClass_TableStructure* TGClass_EGIS_MapObjectLink::SourceLayerTabStruct() {
  // The old structure is dropped before the lookup, even when this call ends with nullptr. A
  // pointer from an earlier call must therefore not be used after a new one.
  FSourceLayerTabStruct.reset();
  TGClass_EGIS_Map* map = MapShownAbove(this);
  TGClass_EGIS_LayerElementarVector* layer = map ? map->GetQuarloLayerVector(ConnectionLayer()) : nullptr;
  TGISLayerVector* kit = layer ? layer->AsVectorLayer() : nullptr;
  if (!kit) return nullptr;
  FSourceLayerTabStruct = TGClass_TableStructure::CreateRuntime();
  for (const TGISField& field : std::as_const(kit->Fields))
    TGClass_EGIS_LayerElementarVector::AddKitFieldDef(*FSourceLayerTabStruct->FieldDefs(), field);
  return FSourceLayerTabStruct.get();
}

bool TGClass_EGIS_MapObjectLink::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32, TGClass_QuarloTree* Tree,
                                                    QString&) {
  if (!PropQuarlo || !Tree) return true;
  const bool objectID = QuarloDynCast<TGClass_QLObjectID>(PropQuarlo) != nullptr;
  if (!objectID && !QuarloDynCast<TGClass_QLConditionLink>(PropQuarlo)) return true;
  if (TGClass_TableStructure* structure = SourceLayerTabStruct()) structure->AddFieldDefsParams(Tree, objectID);
  // True is returned on every path, so the result does not tell whether fields were added.
  return true;
}

QList<TGClass_EGIS_MapObjectLink*> TGClass_EGIS_MapObjectLinks::Links() const {
  return ItemsOf<TGClass_EGIS_MapObjectLink>(this).ToList();
}

TGClass_EGIS_MapObjectLink* TGClass_EGIS_MapObjectLinks::AddLink(const QString& ALayer) {
  TGClass_EGIS_MapObjectLink* link = AddItemOf<TGClass_EGIS_MapObjectLink>(this);
  link->SetConnectionLayer(ALayer);
  return link;
}

QString TGClass_EGIS_MapObjectLinks::GetUserClassName() { return ResStr(10082); }

void TGClass_EGIS_MapObjectLinks::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  // The base class fills the options first; the lines below then overwrite single values.
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}
