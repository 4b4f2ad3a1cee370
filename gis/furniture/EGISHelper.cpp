/*
 * Serves the map with three independent helpers. TGisHelper converts points, builds layer texts
 * and cuts contained polygons out of their containers. TImageFromColorValues brings the colour
 * notations it accepts down to a 32-bit word or to decimal parts, and reports failure through
 * Successful. TEGISMarkerManager keeps its pins in map coordinates and works out their pixel
 * rectangles anew for drawing and hit testing, so they follow the view; its pictures must be
 * loaded with InitMarkers before anything is drawn.
 */
#include "gis/furniture/EGISHelper.h"

#include <QPainter>
#include <QSet>

#include "gis/GISResources.h"
#include "gis/kit/GISGeo.h"
#include "gis/map/TG_EGIS_Map.h"

// TGisHelper

QPointF TGisHelper::GetScreenToMapGisPoint(const TGISViewer* aGIS, double aX, double aY) {
  return aGIS ? aGIS->ViewToMap(QPointF(aX, aY)) : QPointF(0, 0);
}

std::shared_ptr<TGISLayer> TGisHelper::getLayerByName(const TGISViewer* aGIS, const QString& aName) {
  return aGIS ? aGIS->Get(aName) : nullptr;
}

QString TGisHelper::GetTMSParamsString(const QString& ADisplayname, const QString& aurl) {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("[TatukGIS Layer]") + crlf + QStringLiteral("Storage=WEBTILES") + crlf +
         QStringLiteral("Type=TMS") + crlf + QStringLiteral("Name=") + ADisplayname + crlf +
         QStringLiteral("Caption=") + ADisplayname + crlf + QStringLiteral("Url1=") + aurl + crlf +
         QStringLiteral("Format=png") + crlf;
}

QString TGisHelper::GetWmsLayerPath(const QString& aURL, const QString& aLayerName, const QString& aFormat,
                                    const QString& aEPSG) {
  // The first parameter brings the question mark, so aURL has to come without a query of its own;
  // aEPSG is the bare code, as the prefix is added here.
  return aURL + QStringLiteral("?SERVICE=WMS") + QStringLiteral("&VERSION=1.1.0") + QStringLiteral("&STYLES=default") +
         QStringLiteral("&FORMAT=") + aFormat + QStringLiteral("&SRS=EPSG:") + aEPSG + QStringLiteral("&LAYERS=") +
         aLayerName;
}

bool TGisHelper::RemoveOverlappings(TGISLayerVector& ALayer) {
  qsizetype polygons = 0;
  for (const TGISShape& s : std::as_const(ALayer.Shapes)) polygons += s.ShapeType == TGISShapeType::Polygon;
  QSet<QPair<qint64, qint64>> equalPairs;  // pairs whose difference is empty: left alone
  // Bounds the work, since every cut produces a new shape that is examined again. With three
  // polygons there are at most four passes, the last of which can confirm that nothing changes any
  // more.
  const qsizetype passLimit = polygons + 1;
  for (qsizetype pass = 0; pass < passLimit; ++pass) {
    bool changed = false;
    QList<qint64> remove;
    QList<TGISShape> added;
    qint64 nextUid = 0;
    // Starting from the highest Uid in use keeps the new pieces distinct from every existing
    // shape, which matters because removal and equalPairs go by Uid.
    for (const TGISShape& s : std::as_const(ALayer.Shapes)) nextUid = std::max(nextUid, s.Uid);
    // The pass works on a copy, so pieces cut now are first compared in the next pass and the
    // layer's list stays unchanged during the loops.
    const QList<TGISShape> shapes = ALayer.Shapes;
    for (const TGISShape& a : shapes) {
      if (a.ShapeType != TGISShapeType::Polygon) continue;
      TGISPreparedShape prepared(a);
      for (const TGISShape& b : shapes) {
        if (b.Uid == a.Uid || b.ShapeType != TGISShapeType::Polygon || equalPairs.contains({a.Uid, b.Uid})) continue;
        if (!prepared.Contains(b)) continue;
        std::optional<TGISShape> c = GISCombine(a, b, TGISCombine::Difference);
        if (!c) {
          // Remembering the pair stops later passes from trying the same cut again; the order
          // counts, so (a, b) and (b, a) are separate entries.
          equalPairs.insert({a.Uid, b.Uid});
          continue;
        }
        c->Uid = ++nextUid;
        c->Values = a.Values;
        added.append(std::move(*c));
        remove.append(a.Uid);
        changed = true;
        // One cut per outer polygon and pass: a is still the uncut shape here, so a second cut
        // from it would bring the first hole back. If A holds B and C, pass one makes A-B, pass
        // two cuts C out of that, and pass three finds nothing and returns true.
        break;
      }
    }
    ALayer.Shapes.removeIf([&remove](const TGISShape& s) { return remove.contains(s.Uid); });
    ALayer.Shapes.append(added);
    if (!changed) return true;
  }
  return false;
}

// TImageFromColorValues

namespace {

// The toolkit's colour constants, as colour words ($BBGGRR).
const QHash<QString, quint32>& ColorConstants() {
  static const QHash<QString, quint32> table{
      {"clBlack", 0x000000},      {"clMaroon", 0x000080},    {"clGreen", 0x008000},   {"clOlive", 0x008080},
      {"clNavy", 0x800000},       {"clPurple", 0x800080},    {"clTeal", 0x808000},    {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},       {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},    {"clWhite", 0xFFFFFF},
      {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},   {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
      {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080}};
  return table;
}

// A number as the toolkit reads one: decimal, or hexadecimal after "$".
bool ReadColorNumber(const QString& text, qint64& value) {
  bool ok = false;
  if (text.startsWith(u'$')) {
    const QString digits = text.mid(1);
    if (digits.isEmpty() || digits.size() > 8) return false;
    value = qint64(digits.toUInt(&ok, 16));
    return ok;
  }
  value = text.toLongLong(&ok, 10);
  // The range spans both the signed and the unsigned spelling of a 32-bit word; "-1" is accepted
  // and later becomes 0xFFFFFFFF, which reads as white.
  return ok && value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<quint32>::max();
}

// Stricter than toLongLong alone, which would also take a leading plus. A lone "-" passes the
// character loop and is refused by the conversion, as is a number too large for 64 bits.
bool Decimal(const QString& part, qint64& value) {
  if (part.isEmpty()) return false;
  for (qsizetype i = 0; i < part.size(); ++i)
    if (!part[i].isDigit() && !(i == 0 && part[i] == u'-')) return false;
  bool ok = false;
  value = part.toLongLong(&ok);
  return ok;
}

// Wraps into 0 to 255 instead of clamping: 300 gives 44 and -1 gives 255. The second modulo is
// needed because % keeps the sign of a negative operand.
quint8 Byte(qint64 v) { return quint8(((v % 256) + 256) % 256); }

TColorValuesResult FromColorWord(quint32 word) {
  // The top byte of the word is dropped and alpha is fixed at 255.
  return {255, quint8(word & 0xFF), quint8((word >> 8) & 0xFF), quint8((word >> 16) & 0xFF), true};
}

}  // namespace

TImageFromColorValues::TImageFromColorValues() {
  FNames = {{"AQUA", "$FFFF00"},     {"BLACK", "$000000"},  {"BLUE", "$FF0000"},     {"Creme", "$F0FBFF"},
            {"DkGray", "$808080"},   {"FUCHSIA", "$FF00FF"}, {"GRAY", "$808080"},    {"GREEN", "$008000"},
            {"LIME", "$00FF00"},     {"LtGray", "$C0C0C0"}, {"WHITE", "$FFFFFF"},    {"MAROON", "$000080"},
            {"MedGray", "$A4A0A0"},  {"MoneyGreen", "$C0DCC0"}, {"NAVY", "$800000"}, {"OLIVE", "$008080"},
            {"PURPLE", "$800080"},   {"RED", "$0000FF"},    {"SILVER", "$C0C0C0"},   {"SkyBlue", "$F0CAA6"},
            {"TEAL", "$808000"},     {"YELLOW", "$00FFFF"}};
}

TColorValuesResult TImageFromColorValues::GetColorFromHex(const QString& AText) const {
  const QString text = AText.trimmed();
  if (auto it = ColorConstants().constFind(text); it != ColorConstants().cend()) return FromColorWord(it.value());
  qint64 value = 0;
  if (!ReadColorNumber(text, value)) return {};
  return FromColorWord(quint32(value));
}

// Tries each notation in turn, and a later one that succeeds replaces the earlier result; a text
// that fits none returns the default with Successful false. "255:128:0" gives an opaque colour
// with red 255, green 128, blue 0, while "RED" goes through its table entry "$0000FF".
TColorValuesResult TImageFromColorValues::GetColorFrom(const QString& aColorAsString) const {
  TColorValuesResult result;
  const QString text = aColorAsString;
  if (text.startsWith(u'$')) {
    const TColorValuesResult hex = GetColorFromHex(text);
    if (hex.Successful) result = hex;
  }
  if (text.contains(u':')) {
    const QStringList parts = text.split(u':');
    QList<qint64> values;
    for (const QString& p : parts) {
      qint64 v = 0;
      // Stopping at the first bad part leaves fewer values than parts, which the size comparison
      // below turns into a refusal: "10:20:x" has three parts but two values.
      if (!Decimal(p.trimmed(), v)) break;
      values.append(v);
    }
    // Only complete forms: three or more parts, every one a decimal integer.
    if (values.size() == parts.size() && values.size() >= 3) {
      result = {quint8(values.size() >= 4 ? Byte(values[3]) : 255), Byte(values[0]), Byte(values[1]),
                Byte(values[2]), true};
    }
  }
  qint64 word = 0;
  if (!text.isEmpty() && ReadColorNumber(text, word)) result = FromColorWord(quint32(word));
  if (auto it = FNames.constFind(text); it != FNames.cend()) {
    const TColorValuesResult named = GetColorFromHex(it.value());
    if (named.Successful) result = named;
  }
  return result;
}

// TEGISMarkerManager

std::unique_ptr<TEGISMarkerManager> TEGISMarkerManager::CreateFromMap(TGClass_EGIS_Map* AParentMap) {
  auto manager = std::make_unique<TEGISMarkerManager>(AParentMap);
  manager->InitMarkers();
  return manager;
}

TEGISMarkerManager::TEGISMarkerManager(TGClass_EGIS_Map* AParentMap) : FMap(AParentMap) {}

void TEGISMarkerManager::InitMarkers() {
  FImages.clear();
  for (int n = 1; n <= MarkerCount; ++n) {
    // Picture numbers start at 1 while slots and FImages start at 0, so slot 0 shows picture 1.
    // The 32-bit format is what allows the scan lines to be read as QRgb. A picture that fails to
    // load has height 0 and is still appended, which keeps the later indexes aligned.
    QImage image = QImage::fromData(GISResourceBytes(QStringLiteral("GISPinYellow%1").arg(n)), "PNG")
                       .convertToFormat(QImage::Format_ARGB32);
    // White is the mask.
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] & 0xFFFFFF) == 0xFFFFFF) line[x] = 0;
    }
    FImages.append(image);
  }
}

TGISViewer* TEGISMarkerManager::Viewer() const { return FMap ? FMap->GISView() : nullptr; }

// Takes the lowest inactive index, so a number released by DeleteMarker is given out again before
// higher free ones.
int TEGISMarkerManager::AddNextFree(const QPointF& AMapPoint) {
  if (!FMap) return -1;
  for (int i = 0; i < MarkerCount; ++i)
    if (!FSlots[size_t(i)].Active) {
      FSlots[size_t(i)] = {true, AMapPoint};
      FMap->LayerHostInvalidate();
      return i;
    }
  return -1;
}

int TEGISMarkerManager::AddNextFree(const QPoint& AScreenPoint) {
  if (!FMap) return -1;
  // The argument type decides the meaning: QPoint is a view pixel and is converted here, QPointF
  // is already a map point.
  return AddNextFree(TGisHelper::GetScreenToMapGisPoint(Viewer(), AScreenPoint.x(), AScreenPoint.y()));
}

void TEGISMarkerManager::SetMarker(int AMarkerNumber, const QPointF& APoint) {
  // Overwrites the slot even if it is active. Unlike AddNextFree this requests no redraw, and
  // neither does DeleteMarker.
  if (FMap && AMarkerNumber >= 0 && AMarkerNumber < MarkerCount) FSlots[size_t(AMarkerNumber)] = {true, APoint};
}

void TEGISMarkerManager::DeleteMarker(int AIndex) {
  if (FMap && AIndex >= 0 && AIndex < MarkerCount) FSlots[size_t(AIndex)].Active = false;
}

bool TEGISMarkerManager::IsActive(int AIndex) const {
  return AIndex >= 0 && AIndex < MarkerCount && FSlots[size_t(AIndex)].Active;
}

QPointF TEGISMarkerManager::GetMarkerPos(int AIndex) const {
  return AIndex >= 0 && AIndex < MarkerCount ? FSlots[size_t(AIndex)].Position : QPointF(0, 0);
}

bool TEGISMarkerManager::HasFreeMarker() const {
  for (const TSlot& s : FSlots)
    if (!s.Active) return true;
  return false;
}

QRect TEGISMarkerManager::PinRect(int AIndex) const {
  const TGISViewer* viewer = Viewer();
  if (!viewer || !IsActive(AIndex)) return QRect(0, 0, PinSize, PinSize);
  const QPointF p = viewer->MapToView(FSlots[size_t(AIndex)].Position);
  // A position that maps to view point (100.4, 200.6) gives left 100 and top 201 - 32 = 169, so
  // the pin stands above its point.
  return QRect(int(std::lround(p.x())), int(std::lround(p.y())) - PinSize, PinSize, PinSize);
}

void TEGISMarkerManager::RedrawMarkers(QPainter& ARenderer) const {
  for (int i = 0; i < MarkerCount; ++i)
    if (IsActive(i) && i < FImages.size()) ARenderer.drawImage(PinRect(i), FImages[i]);
}

int TEGISMarkerManager::MarkerHitTest(const QPoint& AScreenPoint) const {
  for (int i = 0; i < MarkerCount; ++i) {
    if (!IsActive(i)) continue;
    const QRect r = PinRect(i);
    // Adds width and height itself because QRect::right() and bottom() name the last pixel inside.
    // With left 100 and width 32, x from 100 to 131 hits and 132 does not.
    if (AScreenPoint.x() >= r.left() && AScreenPoint.x() < r.left() + r.width() && AScreenPoint.y() >= r.top() &&
        AScreenPoint.y() < r.top() + r.height())
      return i;
  }
  return -1;
}
