// The GIS layer's model and renderer (no format library here).
#include "gis/kit/GISKit.h"
#include "gis/kit/GISLabels.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>
#include <QRegularExpression>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "gis/kit/GISGeo.h"
#include "graphics/pages/TG_CoordinateSystems.h"

// Holds the behaviour of the layers, of the viewer that keeps them in order and of the renderer
// that paints them. Drawing and coordinate conversion share one transform, made from the viewer's
// visible extent, size and rotation. Layers are held by shared pointer, so a change of system or
// group made through a viewer is seen by other holders. Lists of key=value lines supply label
// texts and marker styles while drawing, and can be exchanged with a layer's look. Sizes are
// pixels when negative and 1/1440 inch otherwise: -3 gives 3 pixels, 30 at 96 dpi gives 2.
double GISSizeToPixels(qint32 Size, double Dpi) {
  if (Size < 0) return -double(Size);
  return double(Size) * Dpi / 1440.0;
}

// Layers

qint32 TGISLayerVector::FieldIndex(const QString& FieldName) const {
  for (qsizetype i = 0; i < Fields.size(); ++i)
    if (Fields[i].Name.compare(FieldName, Qt::CaseInsensitive) == 0) return qint32(i);
  return -1;
}

// A linear search; the pointer leads into Shapes itself, so adding or removing shapes can leave it
// dangling.
const TGISShape* TGISLayerVector::FindUid(qint64 Uid) const {
  for (const TGISShape& s : Shapes)
    if (s.Uid == Uid) return &s;
  return nullptr;
}

// Only the word False hides the labels, so a missing key leaves them on. Label.Value wins over
// Label.Field, and a field NAME becomes the macro {NAME}.
QString GISLabelMacro(const TGISLayerParams& Params) {
  if (Params.Value(QStringLiteral("Label.Visible")).trimmed().compare(u"False", Qt::CaseInsensitive) == 0) return {};
  const QString value = Params.Value(QStringLiteral("Label.Value"));
  if (!value.isEmpty()) return value;
  const QString field = Params.Value(QStringLiteral("Label.Field")).trimmed();
  return field.isEmpty() ? QString() : u'{' + field + u'}';
}

// Copies what stands outside braces and replaces each {field} by the shape's value: "No. {NR}"
// with NR = 7 gives "No. 7". An unknown field or a null value adds nothing.
QString GISShapeLabel(const TGISLayerVector& Layer, const TGISShape& Shape) {
  const QString macro = GISLabelMacro(Layer.Params);
  QString result;
  qsizetype at = 0;
  while (at < macro.size()) {
    const qsizetype open = macro.indexOf(u'{', at);
    const qsizetype close = open < 0 ? -1 : macro.indexOf(u'}', open + 1);
    // Without a complete pair of braces the rest is plain text, so "A {B" stays "A {B".
    if (close < 0) {
      result += macro.mid(at);
      break;
    }
    result += macro.mid(at, open - at);
    const QString name = macro.mid(open + 1, close - open - 1);
    qint32 field = Layer.FieldIndex(name);
    // A dotted name that is no field itself is tried again without its first part: PARCELS.AREA is
    // looked up as AREA.
    if (field < 0 && name.contains(u'.')) field = Layer.FieldIndex(name.section(u'.', 1));
    // A shape may carry fewer values than the layer has fields, so the index is checked against
    // both.
    if (field >= 0 && field < Shape.Values.size() && !Shape.Values[field].isNull())
      result += Shape.Values[field].toString();
    at = close + 1;
  }
  return result.trimmed();
}

QList<TGISLabelLine> GISLabelStyledLines(const QString& ALabel) {
  // Group 1 holds the slash of a closing tag, group 2 the letters of its name. Tags with
  // attributes or unknown names match as well, so they vanish from the text without effect.
  static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([A-Za-z]*)[^<>]*>"));
  QList<TGISLabelLine> lines;
  TGISLabelLine current;
  bool bold = false, underline = false, italic = false, started = false;
  // Blank lines are dropped, so two breaks in a row leave no gap. The three style flags are not
  // reset here and carry over to the next line until their closing tag.
  auto finish = [&] {
    current.Text = current.Text.trimmed();
    if (!current.Text.isEmpty()) lines.append(current);
    current = TGISLabelLine();
    started = false;
  };
  auto addText = [&](const QString& AText) {
    // Leading blanks do not settle the style, so a tag that follows them still counts for this
    // line.
    if (!started && !AText.trimmed().isEmpty()) {
      // A line is written in the style its first letters have.
      current.Bold = bold;
      current.Underline = underline;
      current.Italic = italic;
      started = true;
    }
    current.Text += AText;
  };
  qsizetype at = 0;
  for (QRegularExpressionMatchIterator it = tag.globalMatch(ALabel); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    addText(ALabel.mid(at, m.capturedStart() - at));
    at = m.capturedEnd();
    const bool open = m.captured(1).isEmpty();
    const QString name = m.captured(2).toLower();
    if (name == u"br") finish();
    else if (name == u"b") bold = open;
    else if (name == u"u") underline = open;
    else if (name == u"i") italic = open;
  }
  // The text after the last tag is closed by no break, so it is added and finished here.
  addText(ALabel.mid(at));
  finish();
  return lines;
}

QStringList GISLabelLines(const QString& ALabel) {
  QStringList lines;
  for (const TGISLabelLine& line : GISLabelStyledLines(ALabel)) lines.append(line.Text);
  return lines;
}

TGISShape* TGISLayerVector::FindUid(qint64 Uid) {
  // as_const selects the const overload; without it the method would call itself without end.
  return const_cast<TGISShape*>(std::as_const(*this).FindUid(Uid));
}

// Bands count from 1, columns and rows from 0; anything outside the raster gives NaN instead of an
// error.
double TGISLayerPixel::Value(qint32 Band, qint32 Column, qint32 Row) const {
  if (Band < 1 || Band > BandCount || Column < 0 || Column >= Width || Row < 0 || Row >= Height)
    return std::numeric_limits<double>::quiet_NaN();
  // Cells lie band after band and row after row. With Width 4 and Height 3, band 2, column 1, row
  // 2 is index (1 * 3 + 2) * 4 + 1 = 21. The 64-bit step keeps the product from overflowing on
  // large rasters.
  return Cells[qsizetype((qint64(Band - 1) * Height + Row) * Width + Column)];
}

double TGISLayerPixel::ValueAt(qint32 Band, const QPointF& Point) const {
  if (Width <= 0 || Height <= 0) return std::numeric_limits<double>::quiet_NaN();
  const double cx = (Extent.XMax - Extent.XMin) / Width;
  const double cy = (Extent.YMax - Extent.YMin) / Height;
  // floor, not a cast: a cast would turn -0.3 into column 0 and let a point just left of the
  // raster pass.
  const double col = std::floor((Point.x() - Extent.XMin) / cx);
  // Rows count down from the top edge: with YMax 100 and cells 10 high, y = 75 lies in row 2.
  const double row = std::floor((Extent.YMax - Point.y()) / cy);
  // The negated form also refuses NaN, which fails each comparison, before the casts to integer. A
  // column equal to Width, from a point on the right edge, is outside.
  if (!(col >= 0 && col < Width && row >= 0 && row < Height)) return std::numeric_limits<double>::quiet_NaN();
  const double v = Value(Band, qint32(col), qint32(row));
  // value() gives a default for a band without an entry, so such a band simply has no no-data
  // value.
  if (HasNoData.value(Band - 1) && v == NoData.value(Band - 1)) return std::numeric_limits<double>::quiet_NaN();
  return v;
}

// Makes one pixel per cell. Three or more bands that are no grid are shown as colours, anything
// else as grey from band 1. Cells without data are skipped and keep the transparent fill.
QImage TGISLayerPixel::ToImage() const {
  QImage image(Width, Height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Stretches the band's range to 0..255: between 10 and 30, a value of 15 gives 0.25 * 255,
  // rounded to 64. A band without a usable range is drawn in mid grey, which also avoids dividing
  // by zero.
  auto grey = [this](qint32 band, double v) {
    const double lo = Minimum.value(band - 1), hi = Maximum.value(band - 1);
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi <= lo) return 128;
    return int(std::lround(std::clamp((v - lo) / (hi - lo), 0.0, 1.0) * 255));
  };
  auto isNoData = [this](qint32 band, double v) {
    return !std::isfinite(v) || (HasNoData.value(band - 1) && v == NoData.value(band - 1));
  };
  auto channel = [](double v) { return std::isfinite(v) ? int(std::clamp(v, 0.0, 255.0)) : 0; };
  const bool rgb = BandCount >= 3 && !IsGrid;
  for (qint32 r = 0; r < Height; ++r) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
    for (qint32 c = 0; c < Width; ++c) {
      if (rgb) {
        const double R = Value(1, c, r), G = Value(2, c, r), B = Value(3, c, r);
        // Band 1 alone decides whether a cell has data; a non-finite value in the other bands
        // becomes 0 through channel().
        if (isNoData(1, R)) continue;
        const int A = AlphaBand > 0 ? channel(Value(AlphaBand, c, r)) : 255;
        line[c] = qRgba(channel(R), channel(G), channel(B), A);
      } else {
        const double v = Value(1, c, r);
        if (isNoData(1, v)) continue;
        const int g = grey(1, v);
        line[c] = qRgb(g, g, g);
      }
    }
  }
  return image;
}

// Viewer

void TGISViewer::Add(std::shared_ptr<TGISLayer> Layer) { Insert(FItems.size(), std::move(Layer)); }

// Converts a vector layer's coordinates in place. False means the layer is unchanged: it is no
// vector layer, one of the codes is 0, there is nothing to convert, or a point did not come
// through.
bool GISBringIntoSystem(TGISLayer& ALayer, qint32 AEPSG) {
  auto* vector = dynamic_cast<TGISLayerVector*>(&ALayer);
  if (!vector || AEPSG == 0 || vector->EPSG == 0) return false;
  if (vector->EPSG == AEPSG) return true;
  // The points are flattened in the order shape, part, point; the loop that writes them back must
  // walk in the same order, as only the running index links them.
  QVector<double> xs, ys;
  for (const TGISShape& s : std::as_const(vector->Shapes))
    for (const auto& part : s.Parts)
      for (const QPointF& p : part) {
        xs.append(p.x());
        ys.append(p.y());
      }
  // A layer without shapes brings its extent, when it has one.
  const TGIS_Extent& e = vector->Extent;
  const bool bare = xs.isEmpty();
  if (bare) {
    // An extent with neither width nor height counts as unset; one that is flat in a single
    // direction is still converted.
    if (!(e.XMax > e.XMin) && !(e.YMax > e.YMin)) return false;
    // All four corners are needed, since a converted box can lean or bend and two corners would
    // not give its bounds.
    xs = {e.XMin, e.XMax, e.XMax, e.XMin};
    ys = {e.YMin, e.YMin, e.YMax, e.YMax};
  }
  // The copies take the conversion: the layer changes only once every point has come through.
  if (!ConvertCoordinates2DBatch(vector->EPSG, AEPSG, xs.data(), ys.data(), xs.size())) return false;
  // One non-finite coordinate is enough to leave the whole layer as it was.
  for (qsizetype i = 0; i < xs.size(); ++i)
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return false;
  if (bare) {
    vector->Extent = {*std::min_element(xs.cbegin(), xs.cend()), *std::min_element(ys.cbegin(), ys.cend()),
                      *std::max_element(xs.cbegin(), xs.cend()), *std::max_element(ys.cbegin(), ys.cend())};
  } else {
    qsizetype i = 0;
    bool first = true;
    for (TGISShape& s : vector->Shapes) {
      for (auto& part : s.Parts)
        for (QPointF& p : part) {
          p = QPointF(xs[i], ys[i]);
          ++i;
        }
      s.Extent = GISShapeExtent(s);
      // A shape without parts lies nowhere, so its extent must not be merged into the layer's.
      if (s.Parts.isEmpty()) continue;
      const TGIS_Extent& se = s.Extent;
      // The first shape replaces the old extent, which is still in the former system; later shapes
      // widen it.
      vector->Extent = first ? se
                             : TGIS_Extent{std::min(vector->Extent.XMin, se.XMin), std::min(vector->Extent.YMin, se.YMin),
                                           std::max(vector->Extent.XMax, se.XMax), std::max(vector->Extent.YMax, se.YMax)};
      first = false;
    }
  }
  // Remembers the first system across several conversions. A layer in 4326 brought to 3857 keeps
  // 4326 here; brought back to 4326 it gets 0 again.
  if (vector->SourceEPSG == 0) vector->SourceEPSG = vector->EPSG;
  vector->EPSG = AEPSG;
  if (vector->SourceEPSG == AEPSG) vector->SourceEPSG = 0;  // back in its own
  return true;
}

// Names are unique regardless of case. The check comes before any change, so a throw leaves both
// the list and the layer as they were.
void TGISViewer::Insert(qsizetype Index, std::shared_ptr<TGISLayer> Layer) {
  if (!Layer) return;
  if (Get(Layer->Name))
    throw EQuarloError::CreateResFmt(31081, {Layer->Name});  // "The layer name %s is already used."
  // The result is ignored on purpose of the list: a layer that cannot be converted is still added,
  // in the system it has.
  GISBringIntoSystem(*Layer, FEPSG);
  FItems.insert(std::clamp<qsizetype>(Index, 0, FItems.size()), std::move(Layer));
}

// Applies to the layers already held, as Insert does for later ones. Code 0 converts nothing and
// leaves them in their present system.
void TGISViewer::SetEPSG(qint32 Code) {
  FEPSG = Code;
  for (const auto& layer : FItems) GISBringIntoSystem(*layer, FEPSG);
}

// Gives up only the viewer's share; the layer lives on while another pointer holds it.
void TGISViewer::Delete(const QString& Name) {
  for (qsizetype i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Name.compare(Name, Qt::CaseInsensitive) == 0) {
      FItems.removeAt(i);
      return;
    }
}

void TGISViewer::Move(qsizetype From, qsizetype To) {
  // A bad From does nothing, while To is pulled to the nearest end. This return also covers the
  // empty list, where the clamp below would get an upper bound of -1.
  if (From < 0 || From >= FItems.size()) return;
  FItems.move(From, std::clamp<qsizetype>(To, 0, FItems.size() - 1));
}

std::shared_ptr<TGISLayer> TGISViewer::Get(const QString& Name) const {
  for (const auto& layer : FItems)
    if (layer->Name.compare(Name, Qt::CaseInsensitive) == 0) return layer;
  return nullptr;
}

void TGISViewer::Clear() { FItems.clear(); }

// Joins the extents of the active layers; with none usable, a default-constructed extent comes
// back.
TGIS_Extent TGISViewer::FullExtent() const {
  TGIS_Extent e;
  bool first = true;
  for (const auto& layer : FItems) {
    if (!layer->Active) continue;
    const TGIS_Extent& l = layer->Extent;
    // Only a reversed extent is skipped. One of zero width or height, such as that of a single
    // point, still counts.
    if (l.XMax < l.XMin || l.YMax < l.YMin) continue;
    if (first) {
      e = l;
      first = false;
    } else {
      e = {std::min(e.XMin, l.XMin), std::min(e.YMin, l.YMin), std::max(e.XMax, l.XMax), std::max(e.YMax, l.YMax)};
    }
  }
  return e;
}

// Reversed edges are swapped, so that the widths and heights computed from the extent do not come
// out negative.
void TGISViewer::SetVisibleExtent(const TGIS_Extent& Extent) {
  TGIS_Extent e = Extent;
  if (e.XMax < e.XMin) std::swap(e.XMin, e.XMax);
  if (e.YMax < e.YMin) std::swap(e.YMin, e.YMax);
  FVisibleExtent = e;
}

void TGISViewer::SetViewSize(qint32 Width, qint32 Height, double Dpi) {
  FViewWidth = std::max(0, Width);
  FViewHeight = std::max(0, Height);
  // A resolution that is not positive becomes 96, since SetScale divides by it.
  FDpi = Dpi > 0 ? Dpi : 96;
}

// The larger ratio wins, so the whole extent fits and the other direction has room to spare: 1000
// by 300 units in 500 by 300 pixels gives max(2, 1) = 2. A view without size gives 0, which
// callers test for.
double TGISViewer::UnitsPerPixel() const {
  if (FViewWidth <= 0 || FViewHeight <= 0) return 0;
  const double w = FVisibleExtent.XMax - FVisibleExtent.XMin;
  const double h = FVisibleExtent.YMax - FVisibleExtent.YMin;
  return std::max(w / FViewWidth, h / FViewHeight);
}

double TGISViewer::Scale() const {
  const double upp = UnitsPerPixel();
  if (!(upp > 0) || !std::isfinite(upp)) return 0;
  // Takes a map unit as a metre and an inch as 0.0254 m: 1 unit a pixel at 96 dpi is about 1:3780.
  return upp * FDpi / 0.0254;
}

QString TGISViewer::ScaleAsText() const {
  const double s = Scale();
  if (!(s > 0)) return QString();
  return QStringLiteral("1:") + QString::number(qint64(std::llround(s)));
}

// The reverse of Scale, about the unchanged centre. The extent takes the proportions of the view,
// so both ratios in UnitsPerPixel agree afterwards. 1:10000 at 96 dpi is about 2.65 units a pixel.
void TGISViewer::SetScale(double Denominator) {
  if (!(Denominator > 0) || FViewWidth <= 0 || FViewHeight <= 0) return;
  const double upp = Denominator * 0.0254 / FDpi;
  const double cx = (FVisibleExtent.XMin + FVisibleExtent.XMax) / 2;
  const double cy = (FVisibleExtent.YMin + FVisibleExtent.YMax) / 2;
  const double hw = upp * FViewWidth / 2, hh = upp * FViewHeight / 2;
  FVisibleExtent = {cx - hw, cy - hh, cx + hw, cy + hh};
}

void TGISViewer::AddGroup(const QString& Name) {
  for (const QString& g : FGroups)
    if (g.compare(Name, Qt::CaseInsensitive) == 0) return;
  FGroups.append(Name);
}

void TGISViewer::DeleteGroup(const QString& Name) {
  for (qsizetype i = 0; i < FGroups.size(); ++i)
    if (FGroups[i].compare(Name, Qt::CaseInsensitive) == 0) {
      FGroups.removeAt(i);
      break;
    }
  // The layers stay in the viewer and lose just their group name, even if the group was not in the
  // list.
  for (const auto& layer : FItems)
    if (layer->Group.compare(Name, Qt::CaseInsensitive) == 0) layer->Group.clear();
}

QList<std::shared_ptr<TGISLayer>> TGISViewer::GroupLayers(const QString& Name) const {
  QList<std::shared_ptr<TGISLayer>> result;
  // The test for an empty group keeps an empty Name from collecting the layers that belong to no
  // group.
  for (const auto& layer : FItems)
    if (!layer->Group.isEmpty() && layer->Group.compare(Name, Qt::CaseInsensitive) == 0) result.append(layer);
  return result;
}

void TGISViewer::Unlock() {
  // Surplus calls are ignored, so the count cannot go negative. A notification held back by the
  // lock is not made up for here.
  if (FLockCount > 0) --FLockCount;
}

qint32 TGISViewer::SubscribeDrawingFinished(TDrawingFinished Handler) {
  const qint32 id = FNextSubscription++;
  FDrawingFinished.append({id, std::move(Handler)});
  return id;
}

void TGISViewer::UnsubscribeDrawingFinished(qint32 Id) {
  for (qsizetype i = 0; i < FDrawingFinished.size(); ++i)
    if (FDrawingFinished[i].first == Id) {
      FDrawingFinished.removeAt(i);
      return;
    }
}

void TGISViewer::NotifyDrawingFinished() {
  if (FLockCount > 0) return;
  // Because the round runs over the copy, a handler removed by an earlier one is still called this
  // time.
  const auto handlers = FDrawingFinished;  // a handler may unsubscribe
  for (const auto& h : handlers)
    if (h.second) h.second();
}

namespace {

// Map to view: fit the visible extent into the view (aspect kept, centred), y up, then
// rotate about the rotation point (where it lies in the unrotated view).
QTransform ViewTransform(const TGISViewer& v) {
  const double upp = v.UnitsPerPixel();
  QTransform t;
  // Without a usable scale the identity is returned, so coordinates pass through unchanged instead
  // of becoming infinite.
  if (!(upp > 0) || !std::isfinite(upp)) return t;
  const TGIS_Extent& e = v.VisibleExtent();
  const double cx = (e.XMin + e.XMax) / 2, cy = (e.YMin + e.YMax) / 2;
  const QPointF pivot = v.RotationPoint();
  // The pivot as a pixel offset from the view's centre; y is negated because it grows downwards in
  // the view.
  const double px = (pivot.x() - cx) / upp, py = -(pivot.y() - cy) / upp;
  // Qt applies the last call to a point first, so read from the bottom up: centre, scale with y
  // flipped, turn about the pivot, shift to the view's middle. Without rotation, an extent of
  // 0..100 both ways in 200 by 200 pixels takes (75, 75) to (25, 25), (50, -50) and (150, 50).
  t.translate(v.ViewWidth() / 2.0, v.ViewHeight() / 2.0);
  t.translate(px, py);
  // Positive angles turn clockwise in a view whose y grows downwards, so the minus makes a
  // positive Rotation turn the map counterclockwise.
  t.rotate(-v.Rotation());
  t.translate(-px, -py);
  t.scale(1 / upp, -1 / upp);
  t.translate(-cx, -cy);
  return t;
}

}  // namespace

QPointF TGISViewer::RotationPoint() const {
  // Until a point has been set, the pivot follows the centre of the visible extent.
  if (FHasRotationPoint) return FRotationPoint;
  return {(FVisibleExtent.XMin + FVisibleExtent.XMax) / 2, (FVisibleExtent.YMin + FVisibleExtent.YMax) / 2};
}

QPointF TGISViewer::MapToView(const QPointF& Map) const { return ViewTransform(*this).map(Map); }

QPointF TGISViewer::ViewToMap(const QPointF& View) const {
  return ViewTransform(*this).inverted().map(View);
}

// Renderer

namespace {

// Declared ahead because DrawVector uses it while its body stands with the parameter lists; the
// unnamed namespaces of one source file are the same namespace.
bool ParseWindowsColour(const QString& text, QColor& colour);

// Draws the shapes in one pass and their labels in a second, so no later shape covers a label.
// Points are mapped by t before they reach the painter, which keeps pens, markers and text in
// pixels whatever the map scale.
void DrawVector(const TGISViewer& viewer, const TGISLayerVector& layer, QPainter& p, const QTransform& t) {
  const TGISLayerLook& look = layer.Look;
  const double penWidth = GISSizeToPixels(look.PenWidth, viewer.Dpi());
  const double marker = GISSizeToPixels(look.MarkerSize, viewer.Dpi());
  // "Marker.Style" Circle draws round markers; every other style the square one.
  const bool circles =
      layer.Params.Value(QStringLiteral("Marker.Style")).trimmed().compare(u"Circle", Qt::CaseInsensitive) == 0;
  const QColor selection = viewer.SelectionColor().isValid() ? viewer.SelectionColor() : look.SelectionColor;
  for (const TGISShape& shape : layer.Shapes) {
    if (shape.IsHidden) continue;
    // A selected area shown by its outline only keeps its fill.
    const bool outlineOnly = shape.IsSelected && viewer.SelectionOutlineOnly() && shape.ShapeType == TGISShapeType::Polygon;
    const QColor fill = shape.IsSelected && !outlineOnly ? selection : look.BrushColor;
    const QColor line = shape.IsSelected ? selection : look.PenColor;
    switch (shape.ShapeType) {
      case TGISShapeType::Point:
      case TGISShapeType::MultiPoint:
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        for (const auto& part : shape.Parts)
          for (const QPointF& pt : part) {
            const QPointF c = t.map(pt);
            const QRectF box(c.x() - marker / 2, c.y() - marker / 2, marker, marker);
            if (circles) p.drawEllipse(box);
            else p.drawRect(box);
          }
        break;
      case TGISShapeType::Arc:
        // Qt draws a pen of width 0 one pixel wide, so a line stays visible at that width; an
        // area's outline is left out instead.
        p.setPen(QPen(line, penWidth));
        p.setBrush(Qt::NoBrush);
        for (const auto& part : shape.Parts) p.drawPolyline(t.map(QPolygonF(part)));
        break;
      case TGISShapeType::Polygon: {
        QPainterPath path;
        // With this rule inner rings become holes whichever way they run, provided that the rings
        // share one path.
        path.setFillRule(Qt::OddEvenFill);
        // A ring is closed whether or not its last point repeats its first (the editor's
        // polygon does not repeat it).
        for (const auto& part : shape.Parts) {
          path.addPolygon(t.map(QPolygonF(part)));
          path.closeSubpath();
        }
        // The outline of a selection shown alone is at least two pixels wide.
        const double width = outlineOnly ? std::max(penWidth, 2.0) : penWidth;
        p.setPen(width > 0 ? QPen(line, width) : QPen(Qt::NoPen));
        p.setBrush(fill);
        p.drawPath(path);
        break;
      }
      case TGISShapeType::Unknown:
        break;
    }
  }
  // The labels, above everything of the layer: right of the points' markers, along the
  // middle of each line, in the middle of each area.
  if (GISLabelMacro(layer.Params).isEmpty()) return;
  QColor labelColor = Qt::black;
  // A missing or unreadable colour leaves the argument alone, so black remains.
  ParseWindowsColour(layer.Params.Value(QStringLiteral("Label.Font.Color")), labelColor);
  p.setPen(labelColor);
  // Spacing and ascent come from the plain font for the whole label, which keeps styled lines
  // evenly spaced; widths are measured in each line's own font.
  const QFontMetricsF metrics(p.font());
  for (const TGISShape& shape : layer.Shapes) {
    if (shape.IsHidden) continue;
    const QList<TGISLabelLine> styled = GISLabelStyledLines(GISShapeLabel(layer, shape));
    if (styled.isEmpty()) continue;
    QStringList lines;
    for (const TGISLabelLine& line : styled) lines.append(line.Text);
    const QFont plainFont = p.font();
    auto fontOf = [&](const TGISLabelLine& ALine) {
      QFont font = plainFont;
      font.setBold(ALine.Bold);
      font.setUnderline(ALine.Underline);
      font.setItalic(ALine.Italic);
      return font;
    };
    const double lineHeight = metrics.lineSpacing();
    const double textHeight = lineHeight * double(lines.size());
    double textWidth = 0;
    for (const TGISLabelLine& line : styled)
      textWidth = std::max(textWidth, QFontMetricsF(fontOf(line)).horizontalAdvance(line.Text));
    const bool plain = styled.size() == 1 && !styled.first().Bold && !styled.first().Underline && !styled.first().Italic;
    // The lines of the text, each in its style, centred on (0, 0) or, with ALeft, starting there.
    auto drawLines = [&](bool ALeft) {
      for (qsizetype i = 0; i < styled.size(); ++i) {
        const QFont font = fontOf(styled[i]);
        p.setFont(font);
        const double x = ALeft ? 0 : -QFontMetricsF(font).horizontalAdvance(styled[i].Text) / 2;
        // The baseline of line i: with a spacing of 12, an ascent of 10 and two lines, the text is
        // 24 high and the baselines lie at -2 and 10.
        const double y = -textHeight / 2 + lineHeight * double(i) + metrics.ascent();
        p.drawText(QPointF(x, y), styled[i].Text);
      }
      // The next shape reads its plain font from the painter, so a style left set here would
      // spread to later labels.
      p.setFont(plainFont);
    };
    switch (shape.ShapeType) {
      case TGISShapeType::Point:
      case TGISShapeType::MultiPoint:
        for (const auto& part : shape.Parts)
          for (const QPointF& pt : part) {
            const QPointF c = t.map(pt);
            if (plain) {
              // Centres the text on the point by its baseline: with ascent 10 and descent 2 the
              // baseline lies 4 below, and the text reaches 6 both ways.
              p.drawText(QPointF(c.x() + marker / 2 + 2, c.y() + (metrics.ascent() - metrics.descent()) / 2),
                         lines.first());
            } else {
              p.save();
              p.translate(c.x() + marker / 2 + 2, c.y());
              drawLines(true);
              p.restore();
            }
          }
        break;
      case TGISShapeType::Arc:
        // Each part at half its length, turned along the segment there (never upside down).
        for (const auto& part : shape.Parts) {
          const QPolygonF view = t.map(QPolygonF(part));
          double length = 0;
          for (qsizetype i = 1; i < view.size(); ++i) length += QLineF(view[i - 1], view[i]).length();
          // Lengths are in pixels, so a label too long for its part is left out and appears once
          // the map is enlarged.
          if (!(length > 0) || textWidth > length) continue;
          // Walks to the middle: for segments of 30, 50 and 20, rest starts at 50, is 20 after the
          // first, and the label sits at 20 / 50 = 0.4 of the second.
          double rest = length / 2;
          for (qsizetype i = 1; i < view.size(); ++i) {
            const QLineF segment(view[i - 1], view[i]);
            if (segment.length() < rest) {
              rest -= segment.length();
              continue;
            }
            double angle = -segment.angle();  // (-360, 0], clockwise on the screen
            // Brings the angle into -90..90: a segment running from right to left has -180 and
            // becomes 0, so its text still reads left to right.
            if (angle <= -270) angle += 360;
            else if (angle < -90) angle += 180;
            p.save();
            p.translate(segment.pointAt(segment.length() > 0 ? rest / segment.length() : 0));
            p.rotate(angle);
            drawLines(false);
            p.restore();
            break;
          }
        }
        break;
      case TGISShapeType::Polygon: {
        if (shape.Parts.isEmpty() || shape.Parts.first().size() < 3) break;
        // The centroid of the outer ring, else the middle of its bounds.
        const QVector<QPointF>& ring = shape.Parts.first();
        // Shoelace sums. The variable area holds twice the signed area, hence the division by 3
        // and not 6 below. For the square (0, 0) to (2, 2) area is 8 and cx is 24, so the centre
        // is 24 / (3 * 8) = 1. The sign cancels, so the ring's direction does not matter.
        double area = 0, cx = 0, cy = 0;
        for (qsizetype i = 0; i < ring.size(); ++i) {
          const QPointF& a = ring[i];
          // The modulo joins the last point to the first; if the ring repeats its first point,
          // that extra step has a cross product of 0.
          const QPointF& b = ring[(i + 1) % ring.size()];
          const double cross = a.x() * b.y() - b.x() * a.y();
          area += cross;
          cx += (a.x() + b.x()) * cross;
          cy += (a.y() + b.y()) * cross;
        }
        QPointF centre = QPolygonF(ring).boundingRect().center();
        if (std::abs(area) > 0 && std::isfinite(cx / (3 * area)) && std::isfinite(cy / (3 * area)))
          centre = QPointF(cx / (3 * area), cy / (3 * area));
        p.save();
        p.translate(t.map(centre));
        drawLines(false);
        p.restore();
        break;
      }
      case TGISShapeType::Unknown:
        break;
    }
  }
}

void DrawPixel(const TGISLayerPixel& layer, QPainter& p, const QTransform& t) {
  if (layer.Width <= 0 || layer.Height <= 0) return;
  const QImage image = layer.ToImage();
  const auto* web = dynamic_cast<const TGISLayerWeb*>(&layer);
  // A web layer's cells cover the extent it fetched, not that of the whole service, so they must
  // be placed by the former.
  const TGIS_Extent& e = web ? web->FetchedExtent() : layer.Extent;
  p.save();
  // A cutting polygon ("x y,x y,..." in the layer's units, "." decimals) limits the raster
  // to its area.
  if (const QString cutting = layer.Params.Value(QStringLiteral("Pixel.CuttingPolygon")); !cutting.isEmpty()) {
    QPolygonF area;
    for (const QString& pair : cutting.split(u',', Qt::SkipEmptyParts)) {
      const QStringList xy = pair.simplified().split(u' ');
      bool okX = false, okY = false;
      const double x = xy.value(0).toDouble(&okX), y = xy.value(1).toDouble(&okY);
      // A pair that does not parse is left out, and the polygon is made of the remaining points.
      if (xy.size() == 2 && okX && okY) area << QPointF(x, y);
    }
    QPainterPath cut;
    cut.addPolygon(t.map(area));
    p.setClipPath(cut, Qt::IntersectClip);
  }
  // Cell (0, 0) is the top left corner of the extent.
  QTransform cell(double(e.XMax - e.XMin) / layer.Width, 0, 0, -double(e.YMax - e.YMin) / layer.Height, e.XMin,
                  e.YMax);
  // The product applies cell first, then t: column and row become map units, then pixels. With
  // cells 5 units wide and XMin 100, column 3 starts at x = 115. The height is negative because
  // rows run down while map y runs up.
  p.setTransform(cell * t, true);
  // Without smoothing, enlarged cells keep hard edges and their exact colours.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QPointF(0, 0), image);
  p.restore();
}

}  // namespace

// Widens an extent so that markers and labels of points at its edge fit into the view. The
// viewer's size and resolution must already be set, as the room is reckoned in pixels; layers
// without visible points get the extent back unchanged.
TGIS_Extent GISExtentShowingMarks(const TGISViewer& Viewer, const TGIS_Extent& Extent, const TGISLayer& Layer) {
  const auto* vector = dynamic_cast<const TGISLayerVector*>(&Layer);
  if (!vector) return Extent;
  // The pixels the marks stand out of the extent on each side: half a marker round a point,
  // half a line of text above and below a label, the label's width right of its marker; each
  // with a little air to the view's edge.
  constexpr double kAir = 4;
  const double marker = GISSizeToPixels(vector->Look.MarkerSize, Viewer.Dpi());
  const bool labelled = !GISLabelMacro(vector->Params).isEmpty();
  // No painter is at hand here, so the text is measured in the default font.
  const QFontMetricsF metrics{QFont()};
  double side = 0, above = 0, right = 0;
  for (const TGISShape& shape : vector->Shapes) {
    if (shape.IsHidden || (shape.ShapeType != TGISShapeType::Point && shape.ShapeType != TGISShapeType::MultiPoint))
      continue;
    side = std::max(side, marker / 2 + kAir);
    right = std::max(right, marker / 2 + kAir);
    const QList<TGISLabelLine> lines =
        labelled ? GISLabelStyledLines(GISShapeLabel(*vector, shape)) : QList<TGISLabelLine>();
    if (lines.isEmpty()) continue;
    const double textHeight =
        lines.size() == 1 ? metrics.ascent() + metrics.descent() : metrics.lineSpacing() * double(lines.size());
    above = std::max(above, textHeight / 2 + kAir);
    for (const TGISLabelLine& line : lines) {
      // A bold or italic line is wider than the plain one.
      QFont font;
      font.setBold(line.Bold);
      font.setItalic(line.Italic);
      // Repeats the offset DrawVector gives a point's label, half a marker plus 2 pixels; the two
      // must change together.
      right = std::max(right, marker / 2 + 2 + QFontMetricsF(font).horizontalAdvance(line.Text) + kAir);
    }
  }
  above = std::max(above, side);
  const double width = Extent.XMax - Extent.XMin, height = Extent.YMax - Extent.YMin;
  const double roomX = Viewer.ViewWidth() - side - right, roomY = Viewer.ViewHeight() - 2 * above;
  // Also gives up when the marks would leave less than a pixel for the map itself.
  if ((side == 0 && right == 0) || roomX < 1 || roomY < 1 || !(width >= 0) || !(height >= 0)) return Extent;
  // The map units of a pixel once the marks have their room; the view centres what is left.
  const double upp = std::max(width / roomX, height / roomY);
  // A single point has neither width nor height, which makes upp 0, and there is no scale to widen
  // by.
  if (!(upp > 0) || !std::isfinite(upp)) return Extent;
  // If the width decides: 900 units in 1000 pixels with side 20 and right 80 leave 900 pixels, so
  // upp is 1 and the result is 1000 units wide, just filling the view.
  return {Extent.XMin - side * upp, Extent.YMin - above * upp, Extent.XMax + right * upp, Extent.YMax + above * upp};
}

// Layers are painted in list order, so the last one lies on top. The finished handlers run at the
// end, while the painter is still active.
void TGISRenderer::Draw(TGISViewer& Viewer, QPainter& Painter) {
  const QTransform t = ViewTransform(Viewer);
  for (const auto& layer : Viewer.Items()) {
    if (!layer->Active) continue;
    Painter.save();
    // Despite its name the value acts as opacity in percent: 100 is opaque, 0 invisible.
    Painter.setOpacity(std::clamp(layer->Look.Transparency, quint8(0), quint8(100)) / 100.0);
    if (layer->IsVector())
      DrawVector(Viewer, static_cast<const TGISLayerVector&>(*layer), Painter, t);
    else if (auto* web = dynamic_cast<TGISLayerWeb*>(layer.get())) {
      // The part of the service the view shows, at the view's resolution.
      bool invertible = false;
      const QTransform back = t.inverted(&invertible);
      // The upright box around the view in map units; on a rotated map it covers more than is
      // seen.
      const QRectF shown = invertible ? back.mapRect(QRectF(0, 0, Viewer.ViewWidth(), Viewer.ViewHeight())) : QRectF();
      const TGIS_Extent& all = web->Extent;
      // top() is the smaller y of a QRectF, which here is the southern edge, so it pairs with
      // YMin.
      const TGIS_Extent window{std::max(shown.left(), all.XMin), std::max(shown.top(), all.YMin),
                               std::min(shown.right(), all.XMax), std::min(shown.bottom(), all.YMax)};
      if (window.XMax > window.XMin && window.YMax > window.YMin) {
        const double upp = shown.width() / std::max(1, Viewer.ViewWidth());
        // Rounding up gives a window narrower than a pixel at least one column and one row.
        web->Fetch(window, qint32(std::ceil((window.XMax - window.XMin) / upp)),
                   qint32(std::ceil((window.YMax - window.YMin) / upp)));
        DrawPixel(*web, Painter, t);
      }
    } else
      DrawPixel(static_cast<const TGISLayerPixel&>(*layer), Painter, t);
    Painter.restore();
  }
  Viewer.NotifyDrawingFinished();
}

QImage TGISRenderer::Render(TGISViewer& Viewer) {
  // The minimum of 1 keeps the image valid for a viewer whose size is still 0.
  QImage image(std::max(1, Viewer.ViewWidth()), std::max(1, Viewer.ViewHeight()), QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image is returned.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, Viewer.AntiAliasing());
    Draw(Viewer, p);
  }
  return image;
}

QImage TGISRenderer::RenderExtent(const TGISViewer& Viewer, const QSize& Size) {
  if (Size.width() <= 0 || Size.height() <= 0) return QImage();
  TGISViewer view = Viewer;  // shares the layers, not the subscriptions' effect
  // The resolution grows with the width, so sizes in 1/1440 inch keep their proportion to the map:
  // 96 dpi at 800 pixels becomes 192 at 1600. Sizes given in pixels do not follow.
  const double dpi = Viewer.ViewWidth() > 0 ? Viewer.Dpi() * Size.width() / Viewer.ViewWidth() : Viewer.Dpi();
  view.SetViewSize(Size.width(), Size.height(), dpi);
  // Locks the copy alone, so Draw calls no handlers and the caller's lock count is untouched.
  view.Lock();
  return Render(view);
}

// Parameter lists

const QString TGISLayerParams::SectionLine = QStringLiteral("[TatukGIS Layer]");

void TGISLayerParams::LoadFromStrings(const QString& Text) {
  QStringList lines = QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  // KeyLine starts its search at the second line, so the first must be a section header; even an
  // empty text gets one.
  if (lines.isEmpty() || !lines.first().trimmed().startsWith(u'[')) lines.prepend(SectionLine);
  FLines = lines;
}

QString TGISLayerParams::SaveToStrings() const {
  QString text;
  for (const QString& line : FLines) text += line + QStringLiteral("\r\n");
  return text;
}

namespace {

// The index of the key's line in the first section, -1 when absent; End: the line after
// the first section.
qsizetype KeyLine(const QStringList& lines, const QString& key, qsizetype* end = nullptr) {
  // Starts below the header. On a hit *end is not written, so it may be read only after a result
  // of -1.
  qsizetype i = 1;
  for (; i < lines.size() && !lines[i].trimmed().startsWith(u'['); ++i) {
    // Only the first equals sign divides key from value, so a value may contain more of them.
    const qsizetype eq = lines[i].indexOf(u'=');
    if (eq > 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  if (end) *end = i;
  return -1;
}

// Reads decimal or $ hex up to $FFFFFF with red in the lowest byte: $0000FF is red, $FF0000 blue.
// On failure colour keeps its value, which callers use as their default.
bool ParseWindowsColour(const QString& text, QColor& colour) {
  const QString t = text.trimmed();
  bool ok = false;
  const qint64 v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
  if (!ok || v < 0 || v > 0xFFFFFF) return false;
  colour = QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
  return true;
}

// The reverse of ParseWindowsColour: red 255, green 128, blue 0 gives $0080FF. Alpha is lost.
QString WindowsColourText(const QColor& c) {
  return QStringLiteral("$%1").arg((c.blue() << 16) | (c.green() << 8) | c.red(), 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// Default stands in only for an absent key; a key with nothing after the equals sign gives empty
// text.
QString TGISLayerParams::Value(const QString& Key, const QString& Default) const {
  const qsizetype i = KeyLine(FLines, Key);
  if (i < 0) return Default;
  return FLines[i].mid(FLines[i].indexOf(u'=') + 1).trimmed();
}

void TGISLayerParams::SetValue(const QString& Key, const QString& Value) {
  qsizetype end = 0;
  const qsizetype i = KeyLine(FLines, Key, &end);
  const QString line = Key + u'=' + Value;
  if (i >= 0)
    FLines[i] = line;
  else
    FLines.insert(end, line);
}

// Absent or unreadable keys leave the look as it is. The order matters: markers and areas share
// BrushColor, lines and outlines share PenColor and PenWidth, so the area's key wins where both
// are present.
void TGISLayerParams::ApplyTo(TGISLayerLook& Look) const {
  QColor c;
  bool ok = false;
  if (ParseWindowsColour(Value(QStringLiteral("Marker.Color")), c)) Look.BrushColor = c;
  if (ParseWindowsColour(Value(QStringLiteral("Area.Color")), c)) Look.BrushColor = c;
  if (ParseWindowsColour(Value(QStringLiteral("Line.Color")), c)) Look.PenColor = c;
  if (ParseWindowsColour(Value(QStringLiteral("Area.OutlineColor")), c)) Look.PenColor = c;
  if (const qint32 v = Value(QStringLiteral("Marker.Size")).toInt(&ok); ok) Look.MarkerSize = v;
  if (const qint32 v = Value(QStringLiteral("Line.Width")).toInt(&ok); ok) Look.PenWidth = v;
  if (const qint32 v = Value(QStringLiteral("Area.OutlineWidth")).toInt(&ok); ok) Look.PenWidth = v;
}

void TGISLayerParams::ReadFrom(const TGISLayerLook& Look, bool IsPointLayer) {
  if (IsPointLayer) {
    SetValue(QStringLiteral("Marker.Color"), WindowsColourText(Look.BrushColor));
    SetValue(QStringLiteral("Marker.Size"), QString::number(Look.MarkerSize));
  } else {
    // Line layers are written with the area keys too; ApplyTo reads them into the same pen fields.
    SetValue(QStringLiteral("Area.Color"), WindowsColourText(Look.BrushColor));
    SetValue(QStringLiteral("Area.OutlineColor"), WindowsColourText(Look.PenColor));
    SetValue(QStringLiteral("Area.OutlineWidth"), QString::number(Look.PenWidth));
  }
}

