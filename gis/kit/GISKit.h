#pragma once
// The GIS layer of this system: vector layers, pixel and grid layers and the viewer model
// that orders and draws them. Only the files of gis/kit/ that implement the layers include
// the headers of the format library (GDAL/OGR); everything above works on these classes.
//
// Coordinates are 64-bit reals in the coordinate system of their layer (EPSG code, 0: none).
// A layer is read whole when it is opened: a file that cannot be read, or that fails in
// the middle, raises EQuarloError whose detail lines start with message 4876 ("The layer %s
// could not be created.") filled with the layer's caption, followed by the reasons.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "graphics/primitives/World.h"

// The message that heads the error stack of a layer that could not be built.
inline constexpr quint16 QX_GISLayerNotCreated = 4876;

enum class TGISFieldType { String, Number, Float, Boolean, Date };

struct TGISField {
  QString Name;
  TGISFieldType Type = TGISFieldType::String;
  qint32 Width = 0;
  qint32 Decimals = 0;
};

enum class TGISShapeType { Unknown, Point, MultiPoint, Arc, Polygon };

// One feature: its id, its geometry as parts of points (the rings of a polygon, the lines
// of an arc, the points of a multi-point), its field values in the order of the layer's
// fields (String: QString, Number: qint64, Float: double, Boolean: bool, Date: QDate or
// QDateTime, a null QVariant for a field without value), its flags and a number its owner
// marks it with (Tag, not stored).
struct TGISShape {
  qint64 Uid = -1;
  TGISShapeType ShapeType = TGISShapeType::Unknown;
  QVector<QVector<QPointF>> Parts;
  // For a polygon: whether each part is a hole of the polygon whose outer ring came before
  // it, as the geometry library or the file gave the rings (so an island inside a hole stays
  // an outer ring of its own). Empty, or of another length than Parts (parts added or
  // removed since), the ring rule of gis/kit/GISGeo.h decides.
  QVector<bool> PartIsHole;
  TGIS_Extent Extent;
  QVector<QVariant> Values;
  bool IsSelected = false;
  bool IsHidden = false;
  qint32 Tag = 0;
};

// A marker, line or outline size: negative values are pixels, positive ones twips
// (1/1440 inch); the pixels at a given resolution.
double GISSizeToPixels(qint32 Size, double Dpi);

// What the renderer draws of a layer.
struct TGISLayerLook {
  QColor PenColor = Qt::black;
  qint32 PenWidth = -1;
  QColor BrushColor = QColor(0x80, 0x80, 0x80);
  qint32 MarkerSize = -5;
  QColor SelectionColor = QColor(0xff, 0xff, 0x00);
  quint8 Transparency = 100;  // percent opaque
};

// The parameter list of a layer's look as text: ini-style lines, a section line
// "[TatukGIS Layer]" (inserted when the text lacks one) and lines "name=value". Every line is
// kept as it stands, unknown keys included; the renderer reads these keys of the first
// section (names without regard to case; colours are Windows colour values, decimal or
// "$BBGGRR"; sizes as in GISSizeToPixels):
//   Marker.Color, Marker.Size, Line.Color, Line.Width, Area.Color, Area.OutlineColor,
//   Area.OutlineWidth
class TGISLayerParams {
 public:
  static const QString SectionLine;

  void LoadFromStrings(const QString& Text);
  QString SaveToStrings() const;  // the lines joined by CR LF, each ended by CR LF
  // The value of a key of the first section; Default when absent.
  QString Value(const QString& Key, const QString& Default = QString()) const;
  void SetValue(const QString& Key, const QString& Value);  // in the first section
  // The look from the keys above (the others of Look as they are) and back.
  void ApplyTo(TGISLayerLook& Look) const;
  void ReadFrom(const TGISLayerLook& Look, bool IsPointLayer);

 private:
  QStringList FLines{SectionLine};
};

class TGISLayer {
 public:
  virtual ~TGISLayer() = default;
  virtual bool IsVector() const = 0;

  QString Name;     // unique inside a viewer
  QString Caption;  // the text a user sees; the error stack names it
  QString Path;
  qint32 EPSG = 0;
  // The system the layer was read or made in, when its coordinates have been brought into
  // another one (GISBringIntoSystem; EPSG then names that one); 0 while it stands in its own.
  // Settings that are stored with a layer keep this one (StoredEPSG), so the next read
  // converts again.
  qint32 SourceEPSG = 0;
  qint32 StoredEPSG() const { return SourceEPSG != 0 ? SourceEPSG : EPSG; }
  TGIS_Extent Extent;
  bool Active = true;
  QString Group;  // the viewer group the layer belongs to, empty for none
  bool Collapsed = false;  // the legend entry is closed
  quint32 CodePage = 0;
  TGISLayerLook Look;
  TGISLayerParams Params;  // the look's parameter list, kept with its unknown keys
};

class TGISLayerVector : public TGISLayer {
 public:
  bool IsVector() const override { return true; }

  // Any file the format library opens as vector data; the first of its layers.
  static std::unique_ptr<TGISLayerVector> Open(const QString& Path, const QString& Caption);
  // The same from bytes in memory: FileName is the main file's name (its extension chooses
  // the format), Sidecars the other files beside it (a shapefile's ".shx", ".dbf", ".prj").
  static std::unique_ptr<TGISLayerVector> OpenFromBytes(const QString& FileName, const QByteArray& Bytes,
                                                        const QMap<QString, QByteArray>& Sidecars,
                                                        const QString& Caption);

  QList<TGISField> Fields;
  QList<TGISShape> Shapes;

  qint32 FieldIndex(const QString& FieldName) const;  // -1 when absent (case-insensitive)
  const TGISShape* FindUid(qint64 Uid) const;
  TGISShape* FindUid(qint64 Uid);
};

class TGISLayerPixel : public TGISLayer {
 public:
  bool IsVector() const override { return false; }

  static std::unique_ptr<TGISLayerPixel> Open(const QString& Path, const QString& Caption);
  static std::unique_ptr<TGISLayerPixel> OpenFromBytes(const QString& FileName, const QByteArray& Bytes,
                                                       const QString& Caption);

  qint32 Width = 0;   // cells
  qint32 Height = 0;  // cells
  qint32 BandCount = 0;
  // One value per cell of every band, row by row from the top, band after band.
  QVector<double> Cells;
  QVector<bool> HasNoData;
  QVector<double> NoData;
  QVector<double> Minimum;
  QVector<double> Maximum;
  bool IsGrid = false;  // one band of measured values rather than colours
  qint32 AlphaBand = 0;  // the band (from 1) that holds the opacity of colour cells; 0 for none

  // The value of a cell (Band from 1); NaN outside the raster.
  double Value(qint32 Band, qint32 Column, qint32 Row) const;
  // The value at a map point; NaN outside or at no-data.
  double ValueAt(qint32 Band, const QPointF& Point) const;
  // The raster as a picture: three or more bands as RGB, one band as a grey ramp from its
  // minimum to its maximum; no-data cells are transparent.
  QImage ToImage() const;

  // Largest number of cells a pixel layer holds in memory.
  static constexpr qint64 MaxCells = 64LL * 1024 * 1024;
};

// A raster of a web map service (WMS, WMTS, tile service) read through the format library's
// web drivers from a service description: nothing is fetched when it is opened; each drawing
// reads the part of the service's extent that the view shows at the view's resolution (the
// driver takes the tiles of the matching zoom level). Extent is the service's whole extent;
// the cells are those of FetchedExtent.
class TGISLayerWeb : public TGISLayerPixel {
 public:
  // Opens the description (raises like TGISLayerPixel::Open); EPSG from the service.
  static std::unique_ptr<TGISLayerWeb> Open(const QString& Description, const QString& Caption);
  // Reads the window (in the layer's system, cut to Extent) into Width x Height cells; the
  // same window and size again reads nothing. On failure the previous cells stay, LastError
  // holds the reasons and the result is false.
  bool Fetch(const TGIS_Extent& Window, qint32 AWidth, qint32 AHeight);
  const TGIS_Extent& FetchedExtent() const { return FFetched; }
  QString LastError;

 private:
  TGIS_Extent FFetched;
  qint32 FFetchedWidth = 0, FFetchedHeight = 0;
};

// Brings a vector layer's points and extents from its system into EPSG and names EPSG its
// system, all or nothing; SourceEPSG keeps the system it stood in before (0 again once it is
// back in that one). True when the layer stands in EPSG afterwards; a layer of another kind,
// of no system, without shapes and extent, or one the converter cannot take (a point without
// a place in EPSG) stays as it is and gives false.
bool GISBringIntoSystem(TGISLayer& Layer, qint32 EPSG);

// The viewer model: ordered layers (index 0 drawn first, at the bottom), the coordinate
// system, the visible extent, the scale, the rotation, the groups, the lock count and the
// subscription to the end of a drawing.
class TGISViewer {
 public:
  using TDrawingFinished = std::function<void()>;

  // The layers, bottom first.
  const QList<std::shared_ptr<TGISLayer>>& Items() const { return FItems; }
  // Adds on top; a layer whose name is taken raises EQuarloError.
  // A vector layer of another system than the viewer's (both codes known) is brought into
  // the viewer's system as it is added, and every vector layer when the viewer's system is
  // set: the renderer, the selections and the extents take every layer in the viewer's
  // coordinates. A layer the converter cannot take stays as it is.
  void Add(std::shared_ptr<TGISLayer> Layer);
  void Insert(qsizetype Index, std::shared_ptr<TGISLayer> Layer);
  void Delete(const QString& Name);
  void Move(qsizetype From, qsizetype To);
  std::shared_ptr<TGISLayer> Get(const QString& Name) const;  // case-insensitive, nullptr when absent
  void Clear();

  qint32 EPSG() const { return FEPSG; }
  void SetEPSG(qint32 Code);

  // What the window showing this viewer paints over its layers (the map's overlays and pins),
  // in the window's pixels; the window sets it. A picture of the view drawn off screen
  // paints it too.
  std::function<void(QPainter&)> ExtraPaint;

  // The union of the extents of the active layers; all zero without a layer.
  TGIS_Extent FullExtent() const;
  const TGIS_Extent& VisibleExtent() const { return FVisibleExtent; }
  void SetVisibleExtent(const TGIS_Extent& Extent);
  void FullExtentView() { SetVisibleExtent(FullExtent()); }

  // The output the scale refers to: pixels and resolution.
  void SetViewSize(qint32 Width, qint32 Height, double Dpi = 96);
  qint32 ViewWidth() const { return FViewWidth; }
  qint32 ViewHeight() const { return FViewHeight; }
  double Dpi() const { return FDpi; }
  // Map units per pixel once the visible extent is fitted into the view (aspect kept).
  double UnitsPerPixel() const;
  // The scale denominator (map metres per metre of the view); 0 without a view or extent.
  double Scale() const;
  // "1:n" with n the rounded denominator; empty when there is no scale.
  QString ScaleAsText() const;
  // Zooms about the centre of the visible extent to the denominator.
  void SetScale(double Denominator);

  // Whether the renderer smooths the edges of what it draws (off at start).
  bool AntiAliasing() const { return FAntiAliasing; }
  void SetAntiAliasing(bool Value) { FAntiAliasing = Value; }
  // Whether a selected area keeps its fill and shows the selection colour along its edge
  // only (off at start: it is filled with it).
  bool SelectionOutlineOnly() const { return FSelectionOutlineOnly; }
  void SetSelectionOutlineOnly(bool Value) { FSelectionOutlineOnly = Value; }
  // The colour every layer draws its selected shapes in (the user's selection colour of a
  // map window); invalid at start: each layer's own (TGISLayerLook::SelectionColor).
  QColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(const QColor& Value) { FSelectionColor = Value; }

  double Rotation() const { return FRotation; }  // degrees, counter-clockwise
  void SetRotation(double Degrees) { FRotation = Degrees; }
  // The map point the view turns about: the centre of the visible extent until one is set.
  bool HasRotationPoint() const { return FHasRotationPoint; }
  QPointF RotationPoint() const;
  void SetRotationPoint(const QPointF& MapPoint) {
    FRotationPoint = MapPoint;
    FHasRotationPoint = true;
  }
  void ClearRotationPoint() { FHasRotationPoint = false; }

  // Groups by name, in the order they were added; a layer names its group.
  const QStringList& Groups() const { return FGroups; }
  void AddGroup(const QString& Name);
  void DeleteGroup(const QString& Name);  // its layers stay, without group
  QList<std::shared_ptr<TGISLayer>> GroupLayers(const QString& Name) const;

  // While the lock count is above zero, drawings raise no drawing-finished notice.
  void Lock() { ++FLockCount; }
  void Unlock();
  qint32 LockCount() const { return FLockCount; }

  qint32 SubscribeDrawingFinished(TDrawingFinished Handler);
  void UnsubscribeDrawingFinished(qint32 Id);
  void NotifyDrawingFinished();

  // Map point to view pixel and back (the fitted visible extent, the rotation about the
  // rotation point).
  QPointF MapToView(const QPointF& Map) const;
  QPointF ViewToMap(const QPointF& View) const;

 private:
  QList<std::shared_ptr<TGISLayer>> FItems;
  qint32 FEPSG = 0;
  TGIS_Extent FVisibleExtent;
  qint32 FViewWidth = 0;
  qint32 FViewHeight = 0;
  double FDpi = 96;
  double FRotation = 0;
  bool FAntiAliasing = false;
  bool FSelectionOutlineOnly = false;
  QColor FSelectionColor;
  QPointF FRotationPoint;
  bool FHasRotationPoint = false;
  QStringList FGroups;
  qint32 FLockCount = 0;
  qint32 FNextSubscription = 1;
  QList<QPair<qint32, TDrawingFinished>> FDrawingFinished;
};

// Draws a viewer's active layers, bottom first, into an image of the view size (white
// background): polygons filled with the brush and outlined with the pen, arcs with the
// pen, points as filled squares of the marker size centred on the point; selected shapes
// in the selection colour; hidden shapes not at all; pixel layers as their picture. Raises
// the drawing-finished notice unless the viewer is locked.
class TGISRenderer {
 public:
  static QImage Render(TGISViewer& Viewer);
  // The viewer's visible extent drawn into an image of Size (white background, the
  // resolution scaled by the size against the view's width), without changing the viewer
  // and without a drawing-finished notice; a null image for an empty size.
  static QImage RenderExtent(const TGISViewer& Viewer, const QSize& Size);
  static void Draw(TGISViewer& Viewer, class QPainter& Painter);
};

