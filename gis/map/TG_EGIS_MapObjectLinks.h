#pragma once
// The portal functions of a map layout: for each map layer whose objects carry links, one
// map object link with the name of the layer and its condition links. The layout names the
// layers that may carry links through IQuarloMapPortalLinkLayers, found up the owner chain.
// The parts of a link (object id, condition links) name the fields of the linked layer: the
// link keeps that layer's table structure at run time.

#include <QString>
#include <QStringList>

#include "graphics/pages/TG_QLLinks.h"
#include "objectmodel/Quarlo.Declare.h"
#include "tables/TG_TableStructure.h"

class TStringList;
class TGClass_EGIS_Map;

// The map the variable picture above APart shows; nullptr without such a picture or when its
// current document is no prepared map.
TGClass_EGIS_Map* MapShownAbove(const TG_Quarlo* APart);
// The display names of the map's vector layers, in the map's order: the layers that may
// carry portal links. Empty without a map.
QStringList PortalLinkLayersOf(const TGClass_EGIS_Map* AMap);

// Offered by the map layout: the layers of its map that may carry portal links.
class IQuarloMapPortalLinkLayers {
 public:
  static constexpr const char* IID = "{8F1D2C74-3B6A-4E59-A0C2-7D4E9B1F6A38}";
  virtual ~IQuarloMapPortalLinkLayers() = default;
  virtual QStringList PossiblePortalLinkLayers() = 0;
};

class TGClass_EGIS_MapObjectLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapObjectLink, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ConnectionLayer),
                    (Child, 2, QLConditionLinks, TGClass_QLConditionLinks, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 249; }
  // Cleared, then the layers the owning map layout offers; empty outside a layout.
  void GetMapLayerNames(TStringList& AList);
  // The table structure of the linked layer: the attribute fields of the vector layer that
  // ConnectionLayer names (without regard to case) in the map the owning variable picture
  // shows. Run-time, never stored; made anew from the map as it is on each call, so a
  // changed layer name or map never shows old fields. nullptr without such a picture, map
  // or layer, or while the layer has no kit layer loaded.
  TGClass_TableStructure* SourceLayerTabStruct();
  // For an object id or a condition link of this link: the fields of the linked layer, as
  // dollar macros for an object id; nothing without a source layer.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;

 protected:
  TGClass_EGIS_MapObjectLink() = default;

 private:
  TQuarloPtr<TGClass_TableStructure> FSourceLayerTabStruct;
};

class TGClass_EGIS_MapObjectLinks : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapObjectLinks, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_MapObjectLink))
 public:
  QList<TGClass_EGIS_MapObjectLink*> Links() const;
  TGClass_EGIS_MapObjectLink* AddLink(const QString& ALayer);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 269; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_EGIS_MapObjectLinks() = default;
};
