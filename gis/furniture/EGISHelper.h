#pragma once
// Small pieces of the map model: routines around the viewer and its layers (web-tile and WMS
// texts, overlap removal), the colour parser of style texts and the marker manager with its
// nine numbered pins.
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>

#include "gis/kit/GISKit.h"

class TGClass_EGIS_Map;
class QPainter;

class TGisHelper {
 public:
  // The map point of a view pixel; (0, 0) without a viewer.
  static QPointF GetScreenToMapGisPoint(const TGISViewer* aGIS, double aX, double aY);
  static std::shared_ptr<TGISLayer> getLayerByName(const TGISViewer* aGIS, const QString& aName);
  // The definition text of a web-tile layer: seven lines, each ended by CR LF.
  static QString GetTMSParamsString(const QString& ADisplayname, const QString& aurl);
  // The WMS map request address, joined as it stands (nothing escaped).
  static QString GetWmsLayerPath(const QString& aURL, const QString& aLayerName, const QString& aFormat,
                                 const QString& aEPSG);
  // Cuts every polygon that lies inside another out of that other, pass after pass until
  // none contains another. A pair whose difference is empty (equal polygons) is left as it
  // is, and there are at most as many passes as the layer has polygons, plus one: false
  // when that limit ended the work.
  static bool RemoveOverlappings(TGISLayerVector& ALayer);
};

struct TColorValuesResult {
  quint8 Alpha = 0, Red = 0, Green = 0, Blue = 0;
  bool Successful = false;
};

// Colour texts of style definitions to alpha, red, green and blue.
class TImageFromColorValues {
 public:
  TImageFromColorValues();
  // The toolkit's colour syntax: a colour constant ("clRed") or a number, decimal or with "$"
  // for hexadecimal, blue in the high byte.
  TColorValuesResult GetColorFromHex(const QString& AText) const;
  TColorValuesResult GetColorFromName(const QString& AText) const { return GetColorFromHex(AText); }
  // "$BBGGRR", "r:g:b", "r:g:b:a" (decimal parts; fewer than three parts or other texts are
  // refused), a colour word, or one of the 22 names (with case).
  TColorValuesResult GetColorFrom(const QString& aColorAsString) const;

 private:
  QHash<QString, QString> FNames;
};

// Up to nine numbered pins on the interactive map, drawn on top of it.
class TEGISMarkerManager {
 public:
  static constexpr int MarkerCount = 9;
  static constexpr int PinSize = 32;

  static std::unique_ptr<TEGISMarkerManager> CreateFromMap(TGClass_EGIS_Map* AParentMap);
  explicit TEGISMarkerManager(TGClass_EGIS_Map* AParentMap);
  // Loads the pin pictures "GISPinYellow1" to "GISPinYellow9".
  void InitMarkers();
  const QList<QImage>& Images() const { return FImages; }

  // The first free slot set at the map point (and the map redrawn); -1 without a map or
  // when all nine are set.
  int AddNextFree(const QPointF& AMapPoint);
  int AddNextFree(const QPoint& AScreenPoint);
  void SetMarker(int AMarkerNumber, const QPointF& APoint);
  void DeleteMarker(int AIndex);
  bool IsActive(int AIndex) const;
  // The stored position of a valid slot, also of an inactive one; (0, 0) otherwise.
  QPointF GetMarkerPos(int AIndex) const;
  bool HasFreeMarker() const;
  // The pin rectangle in view pixels: its lower-left corner on the position.
  QRect PinRect(int AIndex) const;
  void RedrawMarkers(QPainter& ARenderer) const;
  // The first active pin whose rectangle holds the point (left and top edges in, right and
  // bottom out); -1 for none.
  int MarkerHitTest(const QPoint& AScreenPoint) const;

 private:
  TGISViewer* Viewer() const;
  struct TSlot {
    bool Active = false;
    QPointF Position;
  };
  TGClass_EGIS_Map* FMap = nullptr;
  std::array<TSlot, MarkerCount> FSlots;
  QList<QImage> FImages;
};
