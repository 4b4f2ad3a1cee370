#include "gis/tools/EGISFormatConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "base/EXT_EXC.h"
#include "base/NumberText.h"
#include "base/Quarlo.IOUtils.h"
#include "base/Quarlo.Zip.h"
#include "base/StoredDates.h"
#include "base/SysFormat.h"
#include "config/TG_QuarloConfig.h"
#include "gis/GISResources.h"
#include "graphics/pages/TG_CoordinateSystems.h"
#include "graphics/pages/TG_EGIS_Geometry.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"

namespace {

// The resource's first zip entry, uncompressed (2916 for an archive without entries).
QByteArray UnzippedResource(const QString& name) {
  QByteArray bytes = GISResourceBytes(name);
  UnzipStreamInPlace(bytes, 64LL * 1024 * 1024);
  return bytes;
}

bool InExtent(const TGIS_Extent& e, double x, double y) {
  if (!(y >= e.YMin && y <= e.YMax)) return false;
  // An area across the 180 degree meridian: its western half up to 180, its eastern from -180.
  if (e.XMin > e.XMax) return x >= e.XMin || x <= e.XMax;
  return x >= e.XMin && x <= e.XMax;
}

TGISFieldType KitFieldType(TQuarloFieldType type, bool& ok) {
  ok = true;
  switch (type) {
    case quardft_Text:
      return TGISFieldType::String;
    case quardft_Int:
      return TGISFieldType::Number;
    case quardft_Double:
      return TGISFieldType::Float;
    case quardft_Date:
    case quardft_TimeStamp:
      return TGISFieldType::Date;
    default:
      ok = false;
      return TGISFieldType::String;
  }
}

qint64 NextUid(const TGISLayerVector& layer) {
  qint64 uid = 0;
  for (const TGISShape& s : layer.Shapes) uid = std::max(uid, s.Uid);
  return uid + 1;
}

void AddShape(TGISLayerVector& layer, TGISShape&& shape) {
  shape.Extent = GISShapeExtent(shape);
  if (shape.Uid < 0) shape.Uid = NextUid(layer);
  while (shape.Values.size() < layer.Fields.size()) shape.Values.append(QVariant());
  const TGIS_Extent& e = shape.Extent;
  if (layer.Shapes.isEmpty()) {
    layer.Extent = e;
  } else {
    layer.Extent.XMin = std::min(layer.Extent.XMin, e.XMin);
    layer.Extent.YMin = std::min(layer.Extent.YMin, e.YMin);
    layer.Extent.XMax = std::max(layer.Extent.XMax, e.XMax);
    layer.Extent.YMax = std::max(layer.Extent.YMax, e.YMax);
  }
  layer.Shapes.append(std::move(shape));
}

bool StartsWithSimpleGeometry(const QString& wkt) {
  for (const char* prefix : {"POINT", "MULTIPOINT", "LINE", "POLYGON"})
    if (wkt.startsWith(QLatin1String(prefix))) return true;
  return false;
}

TDateTime DateTimeOf(const QDate& d) {
  TDateTime value = 0;
  if (d.isValid()) TryEncodeDate(d.year(), d.month(), d.day(), value);
  return value;
}

}  // namespace

quint16 GISExportFilterMessage(qint32 AFormatCode) {
  switch (AFormatCode) {
    case GISExportKML:
      return 8526;
    case GISExportTIF:
      return 8527;
    case GISExportSHP:
      return 5756;
    case GISExportGML:
      return 8520;
    case GISExportMIF:
      return 8523;
    case GISExportJSON:
      return 5003;
    default:
      return 0;
  }
}

TEGISFormatConverter::TEGISFormatConverter() = default;
TEGISFormatConverter::~TEGISFormatConverter() = default;

// Points

bool TEGISFormatConverter::CoordConvert(bool Use3D, qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY,
                                        double AZ, double& OutX, double& OutY, double& OutZ) {
  if (ASourceEPSG == ADestEPSG) {
    OutX = AX;
    OutY = AY;
    return true;
  }
  if (ADestEPSG == 0 || ASourceEPSG == 0) return false;
  double x = AX, y = AY, z = Use3D ? AZ : 0;
  if (!TransformCoordinates(ASourceEPSG, ADestEPSG, &x, &y, Use3D ? &z : nullptr, 1)) return false;
  OutX = x;
  OutY = y;
  OutZ = Use3D ? z : 0;
  return true;
}

bool TEGISFormatConverter::CoordConvert2D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double& OutX,
                                          double& OutY) {
  double z = 0;
  return CoordConvert(false, ASourceEPSG, ADestEPSG, AX, AY, 0, OutX, OutY, z);
}

bool TEGISFormatConverter::CoordConvert2DPoints(qint32 ASourceEPSG, qint32 ADestEPSG, double* AX, double* AY,
                                                qsizetype ACount) {
  return ConvertCoordinates2DBatch(ASourceEPSG, ADestEPSG, AX, AY, ACount);
}

bool TEGISFormatConverter::CoordConvert3D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double AZ,
                                          double& OutX, double& OutY, double& OutZ) {
  return CoordConvert(true, ASourceEPSG, ADestEPSG, AX, AY, AZ, OutX, OutY, OutZ);
}

QString TEGISFormatConverter::CoordConvertGeometry(const QString& AWKTString, qint32 ASourceEPSG, qint32 ADestEPSG) {
  if (ADestEPSG == 0 || ASourceEPSG == ADestEPSG) return AWKTString;
  if (!CoordinateSystemKnown(ASourceEPSG)) return {};
  return GISTransformWKT(AWKTString, ASourceEPSG, ADestEPSG).value_or(QString());
}

bool TEGISFormatConverter::Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double& OutX, double& OutY,
                                             qint32 EPSGCode) {
  if (EPSGCode == 0) return false;
  double x = AX, y = AY;
  if (!TransformCoordinates(EPSGCode, ADestSystem == DSC_WGS84 ? 4326 : OwnGeographicSystem, &x, &y, nullptr, 1))
    return false;
  OutX = x;
  OutY = y;
  return true;
}

bool TEGISFormatConverter::Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double AZ, double& OutX,
                                             double& OutY, double& OutZ, qint32 EPSGCode) {
  if (EPSGCode == 0) return false;
  double x = AX, y = AY, z = AZ;
  if (!TransformCoordinates(EPSGCode, ADestSystem == DSC_WGS84 ? 4326 : OwnGeographicSystem, &x, &y, &z, 1))
    return false;
  OutX = x;
  OutY = y;
  OutZ = z;
  return true;
}

QPointF TEGISFormatConverter::WKTPointToPointF(const QString& AWKTPoint) {
  const std::optional<QPointF> c = GISWKTCentroid(AWKTPoint);
  if (!c) throw EQuarloError::CreateResFmt(QX_GISNoWKTGeometry, {AWKTPoint.left(200)});
  return QPointF(float(c->x()), float(c->y()));
}

// EPSG areas

const QHash<qint32, TGIS_Extent>& TEGISFormatConverter::EPSGBoundings() {
  if (!FEPSGBoundings) {
    FEPSGBoundings = std::make_unique<QHash<qint32, TGIS_Extent>>();
    LoadEPSGBoundings();
  }
  return *FEPSGBoundings;
}

void TEGISFormatConverter::LoadEPSGBoundings() {
  const QByteArray bytes = UnzippedResource(QStringLiteral("EPSGBoundings"));
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  for (QStringView line : QStringView(text).split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    const QList<QStringView> fields = line.split(u',');
    bool ok = false;
    const qint32 code = fields.value(0).trimmed().toInt(&ok);
    if (!ok || fields.size() < 5 || FEPSGBoundings->contains(code)) continue;
    const double south = TextToFloatOrNaN(fields[1].toString()), north = TextToFloatOrNaN(fields[2].toString());
    const double west = TextToFloatOrNaN(fields[3].toString()), east = TextToFloatOrNaN(fields[4].toString());
    FEPSGBoundings->insert(code, TGIS_Extent{west, south, east, north});
  }
}

TGIS_Extent TEGISFormatConverter::EPSGBoundings_GetExtent(qint32 AEPSGCode) {
  const QHash<qint32, TGIS_Extent>& table = EPSGBoundings();
  if (auto it = table.constFind(AEPSGCode); it != table.cend()) return it.value();
  return TGIS_Extent{-1, -1, -1, -1};
}

bool TEGISFormatConverter::ToWGS84(double AX, double AY, qint32 AEPSG, double& Lon, double& Lat) {
  if (AEPSG == 4326) {
    Lon = AX;
    Lat = AY;
    return true;
  }
  Lon = Lat = std::numeric_limits<double>::quiet_NaN();
  return CoordConvert2D(AEPSG, 4326, AX, AY, Lon, Lat) && std::isfinite(Lon) && std::isfinite(Lat);
}

bool TEGISFormatConverter::EPSGBoundings_ValidatePoint(double AX, double AY, qint32 AEPSG) {
  if (AEPSG == 0) return false;
  const QHash<qint32, TGIS_Extent>& table = EPSGBoundings();
  const auto it = table.constFind(AEPSG);
  // A code without an area validates nothing (its stand-in extent is no area).
  if (it == table.cend()) return false;
  double lon = 0, lat = 0;
  if (!ToWGS84(AX, AY, AEPSG, lon, lat)) return false;
  return InExtent(it.value(), lon, lat);
}

void TEGISFormatConverter::LoadEPSGPolygons() {
  FEPSGPolygons = std::make_unique<QMultiHash<qint32, TGISShape>>();
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(UnzippedResource(QStringLiteral("EPSGPolygons")), &error);
  const QJsonArray features = doc.object().value(QStringLiteral("features")).toArray();
  for (const QJsonValue& value : features) {
    const QJsonObject feature = value.toObject();
    bool ok = false;
    const qint32 code = feature.value(QStringLiteral("properties")).toObject().value(QStringLiteral("EPSG"))
                            .toString().toInt(&ok);
    if (!ok) continue;
    const QJsonObject geometry = feature.value(QStringLiteral("geometry")).toObject();
    const QString type = geometry.value(QStringLiteral("type")).toString();
    QJsonArray polygons = geometry.value(QStringLiteral("coordinates")).toArray();
    if (type == u"Polygon") polygons = QJsonArray{polygons};
    else if (type != u"MultiPolygon") continue;
    for (const QJsonValue& polygon : std::as_const(polygons)) {
      TGISShape shape;
      shape.ShapeType = TGISShapeType::Polygon;
      for (const QJsonValue& ring : polygon.toArray()) {
        QVector<QPointF> points;
        for (const QJsonValue& p : ring.toArray())
          points.append(QPointF(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble()));
        shape.Parts.append(points);
      }
      shape.Extent = GISShapeExtent(shape);
      FEPSGPolygons->insert(code, shape);
    }
  }
}

bool TEGISFormatConverter::EPSGBoundings_ValidatePointInPolygon(double AX, double AY, qint32 AEPSG) {
  if (AEPSG == 0) return false;
  double lon = 0, lat = 0;
  if (!ToWGS84(AX, AY, AEPSG, lon, lat)) return false;
  if (!FEPSGPolygons) LoadEPSGPolygons();
  TGISShape point;
  point.ShapeType = TGISShapeType::Point;
  point.Parts = {{QPointF(lon, lat)}};
  for (auto it = FEPSGPolygons->constFind(AEPSG); it != FEPSGPolygons->cend() && it.key() == AEPSG; ++it)
    if (GISIntersects(it.value(), point)) return true;
  return false;
}

// Tables to layers

void TEGISFormatConverter::CreateStructureFromTable(TGClass_Table& ATable, TGISLayerVector& AVectorLayer) {
  TGClass_FieldDefs* defs = ATable.TableStructure()->FieldDefs();
  const int wkt = defs->FindAnyFieldIndex(QStringLiteral("GEOWKT"));
  for (int i = 0; i < defs->Count(); ++i) {
    if (i == wkt) continue;
    TGClass_FieldDef* def = defs->Field(i);
    bool ok = false;
    const TGISFieldType type = KitFieldType(def->FieldType(), ok);
    if (!ok) continue;
    TGISField field{def->Field_Name(), type, 0, 0};
    if (type == TGISFieldType::String || type == TGISFieldType::Number || type == TGISFieldType::Float)
      field.Width = def->Field_Len();
    if (type == TGISFieldType::Float) field.Decimals = def->Field_Dec();
    AVectorLayer.Fields.append(field);
    for (TGISShape& s : AVectorLayer.Shapes) s.Values.append(QVariant());
  }
}

void TEGISFormatConverter::AddPointsToLayer(TGClass_Table& ATable, TGISLayerVector& AVectorLayer,
                                            const QString& AXField, const QString& AYField,
                                            const QString& AEPSGField, const QString& /*AINVIDField*/) {
  TGClass_FieldDefs* defs = ATable.TableStructure()->FieldDefs();
  const int x = defs->FindFieldIndex(AXField);
  if (x < 0) throw EQuarloError::CreateResFmt(QX_GISFieldNotInLayer, {AXField, AVectorLayer.Caption});
  const int y = defs->FindFieldIndex(AYField);
  if (y < 0) throw EQuarloError::CreateResFmt(QX_GISFieldNotInLayer, {AYField, AVectorLayer.Caption});
  const int epsg = AEPSGField.isEmpty() ? -1 : defs->FindFieldIndex(AEPSGField);
  qint64 uid = NextUid(AVectorLayer);  // once: a look-up per row made the loop quadratic
  for (int r = 0; r < ATable.RecordCount(); ++r) {
    TGClass_Record* rec = ATable.GetRecord(r);
    // A row without a coordinate has no place; a coordinate 0 is a place like any other.
    if (rec->GetValue(x).trimmed().isEmpty() || rec->GetValue(y).trimmed().isEmpty()) continue;
    TGISShape shape;
    shape.ShapeType = TGISShapeType::Point;
    shape.Uid = uid++;
    shape.Values.resize(AVectorLayer.Fields.size());
    double px = rec->GetValueReal(x), py = rec->GetValueReal(y);
    if (epsg >= 0) {
      const qint32 code = rec->GetValueInt(epsg);
      if (code > 1 && OnShapeTransformCoordinate) OnShapeTransformCoordinate(px, py, code);
    }
    shape.Parts = {{QPointF(px, py)}};
    if (OnShapeAdded) OnShapeAdded(rec, shape);
    AddShape(AVectorLayer, std::move(shape));
  }
}

void TEGISFormatConverter::AddObjectsToLayer(TGClass_Table& ATable, TGISLayerVector& AVectorLayer,
                                             qint32 AWKTGEOMIdx, const QString& AEPSGField,
                                             const QString& /*AINVIDField*/, qint32 AMapEPSGCode) {
  TGClass_FieldDefs* defs = ATable.TableStructure()->FieldDefs();
  const int epsg = AEPSGField.isEmpty() ? -1 : defs->FindFieldIndex(AEPSGField);
  AVectorLayer.EPSG = AMapEPSGCode;
  qint64 uid = NextUid(AVectorLayer);
  for (int r = 0; r < ATable.RecordCount(); ++r) {
    TGClass_Record* rec = ATable.GetRecord(r);
    const QString wkt = rec->GetValue(AWKTGEOMIdx);
    if (wkt.isEmpty()) continue;
    const qint32 code = epsg >= 0 ? rec->GetValueInt(epsg) : 0;
    std::optional<TGISShape> shape;
    if (code != 0 && AMapEPSGCode != 0 && code != AMapEPSGCode) {
      if (const std::optional<QString> converted = GISTransformWKT(wkt, code, AMapEPSGCode))
        shape = GISShapeFromWKT(*converted);
    } else {
      shape = GISShapeFromWKT(wkt);
    }
    if (!shape) {
      if (StartsWithSimpleGeometry(wkt)) continue;
      throw EQuarloError::CreateResFmt(QX_GISUnsupportedGeometry, {AVectorLayer.Caption, r, wkt});
    }
    shape->Uid = uid++;
    shape->Values.resize(AVectorLayer.Fields.size());
    // The row's values as the point rows get them: through the caller's handler (a map's query
    // layer keeps the shape and names a value its field refuses), else each value set or
    // refused with its field and value.
    if (OnShapeAdded) {
      OnShapeAdded(rec, *shape);
    } else {
      for (int i = 0; i < defs->Count(); ++i)
        if (i != AWKTGEOMIdx) SetShapeFieldText(AVectorLayer, *shape, defs->Field(i)->Field_Name(), rec->GetValue(i));
    }
    AddShape(AVectorLayer, std::move(*shape));
  }
}

void TEGISFormatConverter::DoConvertion(TGClass_Table& ASourceTable, TFormatDestination ADestType,
                                        const QString& AXField, const QString& AYField,
                                        const QString& ADestFileName) {
  TGISLayerVector layer;
  layer.Caption = layer.Name = QFileInfo(ADestFileName).completeBaseName();
  CreateStructureFromTable(ASourceTable, layer);
  if (ADestType != fd_PointShape) return;
  // The handler knows this call's layer only: the caller's handler comes back afterwards.
  struct TRestore {
    TShapeAddedEvent& Event;
    TShapeAddedEvent Kept;
    ~TRestore() { Event = std::move(Kept); }
  } restore{OnShapeAdded, OnShapeAdded};
  OnShapeAdded = [&layer](TGClass_Record* rec, TGISShape& shp) { CopyRecordFieldsToShape(layer, rec, shp); };
  AddPointsToLayer(ASourceTable, layer, AXField, AYField, QString());
  GISWriteVectorFile(layer, ADestFileName, 0, TGISShapeType::Point);
}

void TEGISFormatConverter::GISFileToTable(const QString& AShapeFileName, TGClass_Table& ATable) {
  if (!QFileInfo::exists(AShapeFileName)) throw EQuarloError::CreateResFmt(QX_GISFileMissing, {AShapeFileName});
  std::unique_ptr<TGISLayerVector> layer;
  try {
    layer = TGISLayerVector::Open(AShapeFileName, QStringLiteral("Dummy"));
  } catch (const EQuarloError&) {
    return;  // no vector layer: the table stays as it was
  }
  TGClass_FieldDefs* defs = ATable.TableStructure()->FieldDefs();
  const int first = defs->Count();
  defs->AddDoubleFieldDef(QStringLiteral("XCOORD"));
  defs->AddDoubleFieldDef(QStringLiteral("YCOORD"));
  for (const TGISField& f : layer->Fields) {
    switch (f.Type) {
      case TGISFieldType::String:
        defs->AddTextFieldDef(f.Name, std::clamp<qint64>(f.Width > 0 ? f.Width : 254, 1, 255));
        break;
      case TGISFieldType::Number:
      case TGISFieldType::Boolean:
        defs->AddIntFieldDef(f.Name);
        break;
      case TGISFieldType::Float:
        defs->AddDoubleFieldDef(f.Name);
        break;
      case TGISFieldType::Date:
        defs->AddDateFieldDef(f.Name);
        break;
    }
  }
  for (const TGISShape& shape : std::as_const(layer->Shapes)) {
    TGClass_Record* rec = ATable.AppendRecord();
    const QPointF c = GISCentroid(shape);
    rec->SetValueReal(first, c.x());
    rec->SetValueReal(first + 1, c.y());
    for (qsizetype i = 0; i < layer->Fields.size(); ++i) {
      const QVariant v = shape.Values.value(i);
      if (!v.isValid() || v.isNull()) continue;
      const int column = first + 2 + int(i);
      switch (layer->Fields[i].Type) {
        case TGISFieldType::String:
          rec->SetValue(column, v.toString());
          break;
        case TGISFieldType::Number:
          rec->SetValue(column, QString::number(v.toLongLong()));
          break;
        case TGISFieldType::Boolean:
          rec->SetValueInt(column, v.toBool() ? 1 : 0);
          break;
        case TGISFieldType::Float:
          rec->SetValueReal(column, v.toDouble());
          break;
        case TGISFieldType::Date:
          rec->SetValueDate(column, DateTimeOf(v.toDate()));
          break;
      }
    }
  }
}

bool TEGISFormatConverter::GetFieldValueFromLayer(double X, double Y, TGISLayer& ALayer, const QVariant& Arg,
                                                  QVariant& AOutVal, qint32 ASourceEPSG) {
  double x = X, y = Y;
  if (ASourceEPSG != 0 && ALayer.EPSG != 0 && ASourceEPSG != ALayer.EPSG) CoordConvert2D(ASourceEPSG, ALayer.EPSG, X, Y, x, y);
  if (auto* vector = dynamic_cast<TGISLayerVector*>(&ALayer)) {
    const qint32 field = vector->FieldIndex(Arg.toString());
    TGISShape point;
    point.ShapeType = TGISShapeType::Point;
    point.Parts = {{QPointF(x, y)}};
    for (const TGISShape& s : std::as_const(vector->Shapes)) {
      const TGIS_Extent& e = s.Extent;
      if (x < e.XMin || x > e.XMax || y < e.YMin || y > e.YMax) continue;
      if (!GISIntersects(s, point)) continue;
      AOutVal = field >= 0 ? s.Values.value(field) : QVariant();
      return true;
    }
    return false;
  }
  if (auto* pixel = dynamic_cast<TGISLayerPixel*>(&ALayer)) {
    bool ok = false;
    const qint32 band = Arg.toInt(&ok);
    if (ok && band >= 0 && band < pixel->BandCount) {
      const double v = pixel->ValueAt(band + 1, QPointF(x, y));
      if (!std::isnan(v)) AOutVal = v;
    }
    return true;
  }
  return false;
}

bool TEGISFormatConverter::GetFieldValueFromGISFile(double X, double Y, const QString& AGISFileName,
                                                    const QVariant& Arg, QVariant& AOutVal, qint32 ASourceEPSG) {
  if (!QFileInfo::exists(AGISFileName)) throw EQuarloError::CreateResFmt(QX_GISFileMissing, {AGISFileName});
  std::unique_ptr<TGISLayer> layer = OpenGISFileLayer(AGISFileName, QStringLiteral("Dummy"));
  return layer && GetFieldValueFromLayer(X, Y, *layer, Arg, AOutVal, ASourceEPSG);
}

std::unique_ptr<TGISLayer> OpenGISFileLayer(const QString& AFileName, const QString& ACaption) {
  try {
    return TGISLayerVector::Open(AFileName, ACaption);
  } catch (const EQuarloError&) {
    try {
      return TGISLayerPixel::Open(AFileName, ACaption);
    } catch (const EQuarloError&) {
      return nullptr;
    }
  }
}

bool TEGISFormatConverter::GetFieldValueFromGISFile(TGISLayer& ALayer, const QVariant& Arg, double X, double Y,
                                                    QVariant& AOutVal, qint32 ASourceEPSG) {
  if (!ALayer.IsVector()) return false;
  return GetFieldValueFromLayer(X, Y, ALayer, Arg, AOutVal, ASourceEPSG);
}

// Layers to files

bool TEGISFormatConverter::ExportLayer(const TGISLayerVector& ALayer, qint32 AFormatCode, QString& APath,
                                       qint32 AEPSG) {
  if (APath.isEmpty()) {
    const quint16 filter = GISExportFilterMessage(AFormatCode);
    if (filter == 0) return false;
    QString chosen;
    if (!SaveFileDialogFilter(ResStr(filter), chosen, QStringLiteral("ExportMapLayer"), false)) return false;
    APath = chosen;
  }
  // A pixel format takes no vector layer.
  if (QFileInfo(APath).suffix().compare(u"tif", Qt::CaseInsensitive) == 0) return false;
  GISWriteVectorFile(ALayer, APath, AEPSG != 0 ? AEPSG : ALayer.EPSG);
  return true;
}

bool TEGISFormatConverter::StoreLayerInSQLite(qint32 ALayerNumber, const TGISLayer& ALayer,
                                              const QString& ASQLiteFile) {
  const auto* vector = dynamic_cast<const TGISLayerVector*>(&ALayer);
  if (!vector) return false;
  GISWriteSQLiteLayer(*vector, ASQLiteFile, QStringLiteral("L_") + QString::number(ALayerNumber));
  return true;
}

void TEGISFormatConverter::DXF2SHP(const QString& ADXFFileName, const QString& ASHPFileName,
                                   TGISShapeType AShapeType, bool ConvertPolyToLine) {
  std::unique_ptr<TGISLayerVector> drawing = TGISLayerVector::Open(ADXFFileName, QFileInfo(ADXFFileName).fileName());
  TGISLayerVector out;
  out.Fields = drawing->Fields;
  out.EPSG = drawing->EPSG;
  out.Caption = out.Name = QFileInfo(ASHPFileName).completeBaseName();
  for (const TGISShape& s : std::as_const(drawing->Shapes)) {
    if (s.ShapeType == AShapeType) {
      TGISShape copy = s;
      copy.Uid = -1;
      AddShape(out, std::move(copy));
    }
  }
  if (ConvertPolyToLine && AShapeType == TGISShapeType::Arc)
    for (const TGISShape& s : std::as_const(drawing->Shapes))
      if (s.ShapeType == TGISShapeType::Polygon) {
        TGISShape line = s;
        line.ShapeType = TGISShapeType::Arc;
        line.Uid = -1;
        for (auto& part : line.Parts)
          if (part.size() > 1 && part.first() != part.last()) part.append(part.first());
        AddShape(out, std::move(line));
      }
  GISWriteVectorFile(out, ASHPFileName, out.EPSG, AShapeType);
}

// Plain routines

bool EPSGConversionNeeded(qint32 A, qint32 B) { return NeedsEPSGConversion(A, B); }

QString GetEPSGUnitSymbol(qint32 AEPSG) { return GetCoordinateUnitNameByEPSG(AEPSG); }

QStringList AddPRJCoordinateSystems() { return CoordinatePRJSystemNames(CoordinatePRJFolder()); }

void CollectEPSGCodes(QList<qint32>& AList) { AList.append(CollectCoordinateSystemCodes()); }

bool ExportLayerToFile(const TGISLayerVector& ALayer, qint32 AFormatCode, QString& APath, qint32 AEPSG) {
  TEGISFormatConverter converter;
  const bool result = converter.ExportLayer(ALayer, AFormatCode, APath, AEPSG);
  if (!APath.isEmpty() && QFileInfo::exists(APath + QStringLiteral(".fld"))) QFile::remove(APath + QStringLiteral(".fld"));
  return result;
}

bool ExportLayerToSQLite(qint32 ALayerNumber, const TGISLayer& ALayer, const QString& ASQLiteFile) {
  TEGISFormatConverter converter;
  return converter.StoreLayerInSQLite(ALayerNumber, ALayer, ASQLiteFile);
}

void StripFieldNamePrefixes(TGISLayerVector& ALayer) {
  for (TGISField& f : ALayer.Fields) {
    const qsizetype dot = f.Name.lastIndexOf(u'.');
    if (dot >= 0) f.Name = f.Name.mid(dot + 1);
  }
}

void RenderViewerToBitmap(const TGISViewer& AViewer, const TGIS_Extent& AExtent, QImage& ABitmap,
                          bool AScaleResolution) {
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  if (!(w > 0) || !(h > 0) || ABitmap.width() <= 0 || ABitmap.height() <= 0) return;
  const double ratio = h / w;
  qint32 W = 0, H = 0;
  if (ratio < 1) {
    W = ABitmap.width();
    H = qint32(std::lround(ratio * W));
  } else {
    H = ABitmap.height();
    W = qint32(std::lround(H / ratio));
  }
  W = std::max(W, 1);
  H = std::max(H, 1);
  double dpi = AViewer.Dpi();
  if (AScaleResolution && AViewer.ViewWidth() > 0) {
    const double scaled = std::round(AViewer.Dpi() * W / AViewer.ViewWidth());
    if (scaled > 0) dpi = scaled;
  }
  TGISViewer view;
  for (const auto& layer : AViewer.Items()) view.Add(layer);
  view.SetEPSG(AViewer.EPSG());
  view.SetRotation(AViewer.Rotation());
  if (AViewer.HasRotationPoint()) view.SetRotationPoint(AViewer.RotationPoint());
  view.SetViewSize(W, H, dpi);
  view.SetVisibleExtent(AExtent);
  ABitmap = TGISRenderer::RenderExtent(view, QSize(W, H));
  // What the viewer's window paints over the layers, moved from the window's pixels to the
  // picture's.
  if (!AViewer.ExtraPaint || AViewer.ViewWidth() <= 0 || AViewer.ViewHeight() <= 0) return;
  const auto toPicture = [&](const QPointF& AWindow) { return view.MapToView(AViewer.ViewToMap(AWindow)); };
  const QPointF o = toPicture({0, 0}), x = toPicture({1, 0}), y = toPicture({0, 1});
  const QTransform transform(x.x() - o.x(), x.y() - o.y(), y.x() - o.x(), y.y() - o.y(), o.x(), o.y());
  if (!transform.isInvertible()) return;
  QPainter painter(&ABitmap);
  painter.setTransform(transform);
  AViewer.ExtraPaint(painter);
}

QString GetOSMTileConfigString() {
  TQuarloPtr<TGClass_EGIS_TMSConfig> config = TGClass_EGIS_TMSConfig::CreateRoot();
  config->InitOSMDefaults();
  return config->ServiceConfigString();
}

void ApplyInitialLayerStyle(TGISLayer& ALayer) {
  ALayer.Params.SetValue(QStringLiteral("Marker.Style"), QStringLiteral("Circle"));
  ALayer.Params.SetValue(QStringLiteral("Marker.Size"), QStringLiteral("120"));
  ALayer.Params.SetValue(QStringLiteral("Marker.SmartSize"), QStringLiteral("-8"));
  ALayer.Params.SetValue(QStringLiteral("Line.OutlineColor"), QStringLiteral("$000000"));
  ALayer.Params.SetValue(QStringLiteral("Label.Color"), QStringLiteral("$D3D3D3"));
  ALayer.Params.SetValue(QStringLiteral("Marker.OutlineWidth"), QStringLiteral("2"));
  ALayer.Params.ApplyTo(ALayer.Look);
}

namespace {

// The date of a table's text: the stored forms ("01.03.2024", "01.03.2024 12:30:05:000") and
// ISO ("2024-03-01", "2024-03-01T12:30:05"); a date with a time of day keeps it. An invalid
// value for a text that is neither, or a date that does not exist ("29.02.2023").
QVariant DateValueOfText(const QString& AText) {
  static const QRegularExpression stored(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}( .+)?$"));
  static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([T ].+)?$"));
  const QString text = AText.trimmed();
  TDateTime value = 0;
  if (stored.match(text).hasMatch()) {
    if (!IsValidStoredDateTime(text)) return {};
    try {
      value = StoredTextToDateTime(text);
    } catch (const std::exception&) {
      return {};
    }
  } else if (iso.match(text).hasMatch()) {
    if (!TryIsoTextToDate(text, value)) return {};
  } else {
    return {};
  }
  const QDateTime dt = DateTimeToQDateTime(value);
  if (!dt.isValid()) return {};
  if (dt.time() == QTime(0, 0)) return dt.date();
  return dt;
}

}  // namespace

bool TrySetShapeFieldText(const TGISLayerVector& ALayer, TGISShape& AShape, const QString& AFieldName,
                          const QString& AValue) {
  if (AValue.isEmpty()) return true;
  const qint32 index = ALayer.FieldIndex(AFieldName);
  if (index < 0) return true;
  if (AShape.Values.size() <= index) AShape.Values.resize(ALayer.Fields.size());
  bool ok = true;
  QVariant value;
  switch (ALayer.Fields[index].Type) {
    case TGISFieldType::String:
      value = AValue;
      break;
    case TGISFieldType::Number: {
      value = AValue.trimmed().toLongLong(&ok);
      if (!ok) {
        // A whole number written as a real ("3.0") is that number.
        const double d = TextToFloatOrNaN(AValue);
        ok = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15;
        if (ok) value = qint64(d);
      }
      break;
    }
    case TGISFieldType::Float: {
      const double d = TextToFloatOrNaN(AValue);
      ok = !std::isnan(d);
      value = d;
      break;
    }
    case TGISFieldType::Boolean:
      value = AValue.trimmed() == u"1" || AValue.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
      break;
    case TGISFieldType::Date:
      value = DateValueOfText(AValue);
      ok = value.isValid();
      break;
  }
  if (ok) AShape.Values[index] = value;
  return ok;
}

void SetShapeFieldText(const TGISLayerVector& ALayer, TGISShape& AShape, const QString& AFieldName,
                       const QString& AValue) {
  if (TrySetShapeFieldText(ALayer, AShape, AFieldName, AValue)) return;
  const qint32 index = ALayer.FieldIndex(AFieldName);
  // A value the field's type cannot take is refused with the field and the value; only a
  // text field takes every text.
  const TGISFieldType type = ALayer.Fields[index].Type;
  const bool number = type == TGISFieldType::Number || type == TGISFieldType::Float;
  if (type == TGISFieldType::Date || number) {
    EQuarloError error = EQuarloError::CreateResFmt(number ? QX_GISNumberInvalid : QX_GISDateInvalid, {AValue});
    error.AddError(QStringLiteral("%1=%2").arg(AFieldName, AValue));
    throw error;
  }
}

void CopyRecordFieldsToShape(const TGISLayerVector& ALayer, TGClass_Record* Rec, TGISShape& Shp) {
  TGClass_Table* table = Rec ? Rec->OwnerTable() : nullptr;
  if (!table) return;
  TGClass_FieldDefs* defs = table->TableStructure()->FieldDefs();
  for (int i = 0; i < defs->Count(); ++i) SetShapeFieldText(ALayer, Shp, defs->Field(i)->Field_Name(), Rec->GetValue(i));
}
