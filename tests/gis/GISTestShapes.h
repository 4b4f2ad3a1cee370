#pragma once
// Shapes and map layers the GIS model tests build by hand.
#include <cmath>
#include <memory>

#include "gis/kit/GISKit.h"
#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/map/TG_EGIS_Layers.h"
#include "gis/map/TG_EGIS_Map.h"

inline TGISShape TestPoint(qint64 uid, double x, double y, QVector<QVariant> values = {}) {
  TGISShape s;
  s.Uid = uid;
  s.ShapeType = TGISShapeType::Point;
  s.Parts = {{{x, y}}};
  s.Extent = {x, y, x, y};
  s.Values = std::move(values);
  return s;
}

inline TGISShape TestBox(qint64 uid, double x0, double y0, double x1, double y1, QVector<QVariant> values = {}) {
  TGISShape s;
  s.Uid = uid;
  s.ShapeType = TGISShapeType::Polygon;
  s.Parts = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}};
  s.Extent = {x0, y0, x1, y1};
  s.Values = std::move(values);
  return s;
}

// The area of a polygon shape, its rings read as the GIS layer reads them: as its record of
// holes says where it has one for every ring, else a ring inside the outer ring before it is
// a hole, any other ring an outer ring.
inline double TestArea(const TGISShape& s) {
  auto inside = [](const QVector<QPointF>& ring, QPointF p) {
    bool in = false;
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
      if ((ring[i].y() > p.y()) != (ring[j].y() > p.y()) &&
          p.x() < (ring[j].x() - ring[i].x()) * (p.y() - ring[i].y()) / (ring[j].y() - ring[i].y()) + ring[i].x())
        in = !in;
    return in;
  };
  double a = 0;
  const QVector<QPointF>* outer = nullptr;
  const bool recorded = s.PartIsHole.size() == s.Parts.size();
  for (qsizetype k = 0; k < s.Parts.size(); ++k) {
    const QVector<QPointF>& ring = s.Parts[k];
    double sum = 0;
    for (qsizetype i = 0; i + 1 < ring.size(); ++i) sum += ring[i].x() * ring[i + 1].y() - ring[i + 1].x() * ring[i].y();
    const bool hole = recorded ? k > 0 && s.PartIsHole[k] : outer && !ring.isEmpty() && inside(*outer, ring.first());
    a += (hole ? -1 : 1) * std::abs(sum) / 2;
    if (!hole) outer = &ring;
  }
  return a;
}

// A layer of class Layer (kind SHP) with a kit layer of the fields and shapes, added to the map.
template <class Layer>
Layer* AddTestLayer(TGClass_EGIS_Map& map, const QString& name, QList<TGISField> fields, QList<TGISShape> shapes) {
  auto* layer = static_cast<Layer*>(map.EGIS_Layers()->AddClassToCollection(Layer::StaticClass()));
  layer->LayerBasic()->SetLayerType(lt_SHP);
  layer->SetDisplayName(name);
  auto kit = std::make_shared<TGISLayerVector>();
  kit->Name = kit->Caption = name;
  kit->Fields = std::move(fields);
  kit->Shapes = std::move(shapes);
  layer->SetKitLayer(kit);
  return layer;
}
