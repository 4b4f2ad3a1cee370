#include "gis/map/TG_EGIS_MapObjectLinks.h"

#include "base/StringList.h"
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
