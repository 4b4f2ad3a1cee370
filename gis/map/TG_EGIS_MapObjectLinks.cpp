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

namespace {
// Text fields keep their width within what a field definition takes.
constexpr qint32 kMaxTextWidth = 254;

void AddKitField(TGClass_FieldDefs& AFields, const TGISField& AField) {
  switch (AField.Type) {
    case TGISFieldType::Number:
      if (AField.Decimals > 0)
        AFields.AddDoubleFieldDef(AField.Name);
      else
        AFields.AddIntFieldDef(AField.Name);
      break;
    case TGISFieldType::Boolean:
      AFields.AddIntFieldDef(AField.Name);
      break;
    case TGISFieldType::Float:
      AFields.AddDoubleFieldDef(AField.Name);
      break;
    case TGISFieldType::Date:
      AFields.AddDateFieldDef(AField.Name);
      break;
    default:
      AFields.AddTextFieldDef(AField.Name, qBound(1, AField.Width, kMaxTextWidth));
      break;
  }
}
}  // namespace

TGClass_TableStructure* TGClass_EGIS_MapObjectLink::SourceLayerTabStruct() {
  FSourceLayerTabStruct.reset();
  auto* picture = static_cast<TGClass_DrawVarPicture*>(GetParentClass(TGClass_DrawVarPicture::StaticClass()));
  TGClass_DocumentItem* doc = picture ? picture->Source()->CurrentADCObject : nullptr;
  auto* map = doc && doc->IsEGISMap() ? QuarloDynCast<TGClass_EGIS_Map>(doc->PreparedDrawObject()) : nullptr;
  TGClass_EGIS_LayerElementarVector* layer = map ? map->GetQuarloLayerVector(ConnectionLayer()) : nullptr;
  TGISLayerVector* kit = layer ? layer->AsVectorLayer() : nullptr;
  if (!kit) return nullptr;
  FSourceLayerTabStruct = TGClass_TableStructure::CreateRuntime();
  for (const TGISField& field : std::as_const(kit->Fields)) AddKitField(*FSourceLayerTabStruct->FieldDefs(), field);
  return FSourceLayerTabStruct.get();
}

bool TGClass_EGIS_MapObjectLink::BuildParameterTree(TG_Quarlo* PropQuarlo, qint32, TGClass_QuarloTree* Tree,
                                                    QString&) {
  if (!PropQuarlo || !Tree) return true;
  const bool objectID = QuarloDynCast<TGClass_QLObjectID>(PropQuarlo) != nullptr;
  if (!objectID && !QuarloDynCast<TGClass_QLConditionLink>(PropQuarlo)) return true;
  if (TGClass_TableStructure* structure = SourceLayerTabStruct()) structure->AddFieldDefsParams(Tree, objectID);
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
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = TCollectionFrameOptions::fromInt(1);
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}
