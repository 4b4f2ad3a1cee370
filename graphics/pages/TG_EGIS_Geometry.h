#pragma once
// A map geometry (a polygon or a line made of 3D world points) and the configuration of a
// tiled web map service (TMS), with a ready default for OpenStreetMap tiles.

#include <QString>

#include "graphics/pages/TG_WorldPoints3D.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"

enum TGeometryBlobType : quint8 { gbt_polygon = 0, gbt_line = 1 };

class TGClass_EGIS_Geometry : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_EGIS_Geometry, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, GeometryType, TGeometryBlobType, gbt_polygon),
                    (Child, 2, WorldPoints3D, TGClass_WorldPoints3D))
 public:
  qint32 GetImageIndex() override { return 150; }
  // "Quarlo-QuarloEmbeddedGISGeometry", version 2.0, old stream class identifier 0.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  // GeometryType / SetGeometryType and WorldPoints3D are the accessors of the rows above.
  TGeometryBlobType GetGeometryType() const { return GeometryType(); }
  TGClass_WorldPoints3D* GetWorldPoints3D() const { return WorldPoints3D(); }

 protected:
  TGClass_EGIS_Geometry() = default;
};

class TGClass_EGIS_TMSConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TMSConfig, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ServiceName), (String, 2, ServiceDescription), (String, 3, ServiceConfigString))
 public:
  // The user class name is the service's name.
  QString GetUserClassName() override { return ServiceName(); }

  // The layer definition of the OpenStreetMap tiles: seven lines, each ended by CR LF, the
  // tile server's address (OSMTileServerAddress) in the sixth.
  static QString GetTMSConfigString();
  // ServiceName: message 8570, ServiceDescription "OpenStreetMaps Tiles", ServiceConfigString
  // GetTMSConfigString.
  void InitOSMDefaults();

  // The address of the OpenStreetMap tile server: the per-user setting "OSMTileServer" below
  // "ChildWindows\EGIS", section "TMS", when it is an HTTPS address whose path ends in "/osm/"
  // and holds no control character or blank; else DefaultOSMTileServer.
  static QString OSMTileServerAddress();
  static const QString DefaultOSMTileServer;

 protected:
  TGClass_EGIS_TMSConfig() = default;
};
