#pragma once
// The format converter: the system's one gateway to coordinate systems (points and WKT
// geometries between EPSG codes, the EPSG areas of use) and between the system's tables and
// the GIS layer's vector layers and files. A caller makes one for a task and frees it.
//
// Coordinates go easting first. Transformations are kept per pair of codes and thread by the
// GIS layer (gis/kit/GISGeo.h), so every converter of a thread shares them.
#include <QHash>
#include <QImage>
#include <QMultiHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKit.h"
#include "graphics/pages/TG_CoordinateSystems.h"

class TGClass_Table;
class TGClass_Record;

// Message numbers of the converter.
inline constexpr quint16 QX_GISFieldNotInLayer = 8133;     // "The field %s ... layer %s"
inline constexpr quint16 QX_GISUnsupportedGeometry = 11176;
inline constexpr quint16 QX_GISDateInvalid = 1645;  // "The date %s is invalid!"
inline constexpr quint16 QX_GISNumberInvalid = 30043;  // "The value %s is not a valid number."
inline constexpr quint16 QX_GISFileMissing = 3692;
inline constexpr quint16 QX_GISNoWKTGeometry = 19570;

enum TDestSC { DCS_GeoCS = 0, DSC_WGS84 = 1 };
enum TFormatDestination { fd_MemoryVector = 0, fd_PointShape = 1 };

// Export format codes; each selects the file-dialog filter message.
inline constexpr qint32 GISExportKML = 1105;
inline constexpr qint32 GISExportTIF = 1145;
inline constexpr qint32 GISExportSHP = 1152;
inline constexpr qint32 GISExportGML = 1153;
inline constexpr qint32 GISExportMIF = 1154;
inline constexpr qint32 GISExportJSON = 1156;
// The filter message of a format code; 0 for an unknown code.
quint16 GISExportFilterMessage(qint32 AFormatCode);

// The extent every import and export works over.
inline constexpr double GISWholeWorld = 8.5E307;

class TEGISFormatConverter {
 public:
  using TShapeAddedEvent = std::function<void(TGClass_Record* Rec, TGISShape& Shp)>;
  using TShapeTransformCoordinate = std::function<void(double& AX, double& AY, qint32 ASourceEPSG)>;

  TEGISFormatConverter();
  ~TEGISFormatConverter();
  TEGISFormatConverter(const TEGISFormatConverter&) = delete;
  TEGISFormatConverter& operator=(const TEGISFormatConverter&) = delete;

  TShapeAddedEvent OnShapeAdded;
  TShapeTransformCoordinate OnShapeTransformCoordinate;

  // Points. Equal codes copy X and Y (Z untouched); a target or source without a system
  // leaves the outputs as they were and gives false. 2D sets OutZ to 0.
  bool CoordConvert(bool Use3D, qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double AZ,
                    double& OutX, double& OutY, double& OutZ);
  bool CoordConvert2D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double& OutX, double& OutY);
  // Many points in place, one transformation for all; false, nothing changed, as above.
  bool CoordConvert2DPoints(qint32 ASourceEPSG, qint32 ADestEPSG, double* AX, double* AY, qsizetype ACount);
  bool CoordConvert3D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double AZ, double& OutX,
                      double& OutY, double& OutZ);
  // The WKT geometry in the target system: the text itself for target 0 or equal codes,
  // empty when the source has no system or the text is no geometry.
  QString CoordConvertGeometry(const QString& AWKTString, qint32 ASourceEPSG, qint32 ADestEPSG);
  // Into the code's own geographic system or WGS 84; code 0 leaves the outputs.
  bool Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double& OutX, double& OutY, qint32 EPSGCode);
  bool Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double AZ, double& OutX, double& OutY,
                         double& OutZ, qint32 EPSGCode);
  // The centroid of a WKT geometry; EQuarloError 19570 for a text that is no geometry.
  QPointF WKTPointToPointF(const QString& AWKTPoint);

  // The areas of use (degrees, WGS 84), loaded from the resource on first use.
  const QHash<qint32, TGIS_Extent>& EPSGBoundings();
  // (-1, -1, -1, -1) for a code missing from the table.
  TGIS_Extent EPSGBoundings_GetExtent(qint32 AEPSGCode);
  // Whether the point (in the code's system) lies in the code's area of use; false for code
  // 0, for a code without area and when the point cannot be converted to WGS 84. An area
  // across the 180 degree meridian is taken as its two halves.
  bool EPSGBoundings_ValidatePoint(double AX, double AY, qint32 AEPSG);
  bool EPSGBoundings_ValidatePointInPolygon(double AX, double AY, qint32 AEPSG);

  // Tables to layers
  void CreateStructureFromTable(TGClass_Table& ATable, TGISLayerVector& AVectorLayer);
  void AddPointsToLayer(TGClass_Table& ATable, TGISLayerVector& AVectorLayer, const QString& AXField,
                        const QString& AYField, const QString& AEPSGField, const QString& AINVIDField = {});
  void AddObjectsToLayer(TGClass_Table& ATable, TGISLayerVector& AVectorLayer, qint32 AWKTGEOMIdx,
                         const QString& AEPSGField, const QString& AINVIDField, qint32 AMapEPSGCode);
  // A point shape file of the table's coordinates (fd_PointShape) or nothing (fd_MemoryVector).
  void DoConvertion(TGClass_Table& ASourceTable, TFormatDestination ADestType, const QString& AXField,
                    const QString& AYField, const QString& ADestFileName);
  // Files to tables: XCOORD, YCOORD (the centroid) and one field per layer field. 3692 for a
  // missing file; a file that opens as no vector layer leaves the table as it was.
  void GISFileToTable(const QString& AShapeFileName, TGClass_Table& ATable);
  // The field value (vector layers: Arg the field name) or band value (pixel layers: Arg the
  // 0-based band) at a point given in ASourceEPSG.
  bool GetFieldValueFromLayer(double X, double Y, TGISLayer& ALayer, const QVariant& Arg, QVariant& AOutVal,
                              qint32 ASourceEPSG);
  bool GetFieldValueFromGISFile(double X, double Y, const QString& AGISFileName, const QVariant& Arg,
                                QVariant& AOutVal, qint32 ASourceEPSG);
  bool GetFieldValueFromGISFile(TGISLayer& ALayer, const QVariant& Arg, double X, double Y, QVariant& AOutVal,
                                qint32 ASourceEPSG);

  // Layers to files. An empty APath asks for one (the format code's filter); an unknown code
  // or a cancelled dialog gives false without writing. AEPSG 0 keeps the layer's system.
  bool ExportLayer(const TGISLayerVector& ALayer, qint32 AFormatCode, QString& APath, qint32 AEPSG);
  // The layer as table "L_<number>" of the SQLite file.
  bool StoreLayerInSQLite(qint32 ALayerNumber, const TGISLayer& ALayer, const QString& ASQLiteFile);
  // The shapes of AShapeType of a drawing as a shape file; with ConvertPolyToLine its
  // polygons too, as lines.
  void DXF2SHP(const QString& ADXFFileName, const QString& ASHPFileName, TGISShapeType AShapeType,
               bool ConvertPolyToLine);

 private:
  void LoadEPSGBoundings();
  void LoadEPSGPolygons();
  bool ToWGS84(double AX, double AY, qint32 AEPSG, double& Lon, double& Lat);

  std::unique_ptr<QHash<qint32, TGIS_Extent>> FEPSGBoundings;
  std::unique_ptr<QMultiHash<qint32, TGISShape>> FEPSGPolygons;
};

// The converter's points go through the one conversion of graphics/pages/TG_CoordinateSystems.h
// (ConvertCoordinates2D and its batch form), with its transformations cached per pair of
// codes and thread.
bool EPSGConversionNeeded(qint32 A, qint32 B);
QString GetEPSGUnitSymbol(qint32 AEPSG);
// The names of the systems of the ".PRJ" files of the configuration folder.
QStringList AddPRJCoordinateSystems();
void CollectEPSGCodes(QList<qint32>& AList);
// The file read as a vector layer, else as a pixel layer; nullptr when it is neither.
std::unique_ptr<TGISLayer> OpenGISFileLayer(const QString& AFileName, const QString& ACaption);

bool ExportLayerToFile(const TGISLayerVector& ALayer, qint32 AFormatCode, QString& APath, qint32 AEPSG);
bool ExportLayerToSQLite(qint32 ALayerNumber, const TGISLayer& ALayer, const QString& ASQLiteFile);
// Field names after their last ".": LOC.NAME becomes NAME.
void StripFieldNamePrefixes(TGISLayerVector& ALayer);
// Draws the viewer's content over AExtent into ABitmap, sized to keep the extent's aspect
// within the bitmap's size; the resolution scaled by the picture's width against the view's
// when AScaleResolution is set.
void RenderViewerToBitmap(const TGISViewer& AViewer, const TGIS_Extent& AExtent, QImage& ABitmap,
                          bool AScaleResolution);
QString GetOSMTileConfigString();
// The first look of a new vector layer.
void ApplyInitialLayerStyle(TGISLayer& ALayer);
// Sets the shape's value of the field from text (converted to the field's type); nothing for
// an empty value or a missing field. A date field reads the stored forms ("01.03.2024",
// "01.03.2024 12:30") and ISO ("2024-03-01"). False, and the field left as it was, for a
// text the type does not take.
bool TrySetShapeFieldText(const TGISLayerVector& ALayer, TGISShape& AShape, const QString& AFieldName,
                          const QString& AValue);
// The same; a date it cannot read raises EQuarloError QX_GISDateInvalid, a number or real
// it cannot read QX_GISNumberInvalid, each with the value and the line "field=value" (a
// number field takes a whole number written as a real, "3.0").
void SetShapeFieldText(const TGISLayerVector& ALayer, TGISShape& AShape, const QString& AFieldName,
                       const QString& AValue);
// The record's text values into the shape's fields of the same names.
void CopyRecordFieldsToShape(const TGISLayerVector& ALayer, TGClass_Record* Rec, TGISShape& Shp);
