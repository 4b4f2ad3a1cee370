#pragma once
// The furniture of a map drawn into a graphic page: the scale bar, the north arrow with the
// map rotation, the legend (its stored settings and the dynamic legend built from the
// viewer's layers) and the overlay manager that keeps one picture per object of a mini
// layout. Positions and sizes are page units of 0.1 mm.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cmath>
#include <memory>

#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "graphics/primitives/World.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "objectmodel/Quarlo.Declare.h"

class IQuarloGraphic;
class TGISViewer;
class TDeviceContext;
class TQuarloEGISOverlayHelper;


// --- scale bar --------------------------------------------------------------------------

enum TScaleBarAlignment : quint8 { sba_Left = 0, sba_Right = 1, sba_Center = 2 };

class TGClass_ScaleBar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ScaleBar, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, Dividers, 4), (String, 2, MapUnits, QStringLiteral("m")),
                    (Enum, 3, Alignment, TScaleBarAlignment, sba_Left))
 public:
  void InitHelp() override { SetHelpClassID(10572); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 55; }

 protected:
  TGClass_ScaleBar() = default;
};

class TGClass_ScaleBarText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ScaleBarText, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Font, TGClass_Font))
 public:
  void InitHelp() override { SetHelpClassID(10573); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_ScaleBarText() = default;
};

// A newly made first bar is solid black, a newly made second bar solid white, both with a
// black outline; bars read from a stream keep their styles.
class TGClass_ScaleBarParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ScaleBarParams, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, ScaleBar, TGClass_ScaleBar, 1), (Child, 2, ScaleBarText, TGClass_ScaleBarText, 2),
                    (Child, 3, FirstBar, TGClass_SignOutLine, 3), (Child, 4, SecondBar, TGClass_SignOutLine, 4))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_ScaleBarParams() = default;

 private:
  bool FNewFirstBar = false, FNewSecondBar = false;
};

// The value with its first non-zero digit kept and every later non-zero digit made 0, up to
// the exponent or sign: 237.5 gives 200, 0.0456 gives 0.04, 9.99 gives 9.
double RoundToLeadingDigit(double Value);

class TGClass_EGIS_MapScaleBar : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapScaleBar, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawScaleBar), (Int16, 2, X1), (Int16, 3, Y1), (Int16, 4, ScaleBarHeight, 20),
                    (Child, 5, ScaleBarParams, TGClass_ScaleBarParams, 0), (Int16, 6, ScaleBarWidthPercent, 20))
 public:
  void InitHelp() override { SetHelpClassID(10569); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 6; }
  void TreeViewUI_CreateChildNodes() override;
  // The segments (alternately FirstBar and SecondBar from the anchor end) and the label
  // "length unit" below them. Nothing without the graphic interface, for a map width or an
  // extent width that is not positive, or for a length that rounds to nothing.
  void GetElementList(TG_Quarlo* AElementList, qint32 ALayer, double VEXMin, double VEXMax, qint32 AScreenMapWidth,
                      qint32 AScreenScaleWidth, const QString& AMapUnits);
  void GetElementList(IQuarloGraphic* AGraphic, TG_Quarlo* AElementList, qint32 ALayer, double VEXMin,
                      double VEXMax, qint32 AScreenMapWidth, qint32 AScreenScaleWidth, const QString& AMapUnits);

 protected:
  TGClass_EGIS_MapScaleBar() = default;
};

// --- north arrow ------------------------------------------------------------------------

enum TRotationPointType : quint8 { rpt_CurrentViewCenter = 0, rpt_UserPoint = 1 };

class TGClass_EGIS_MapNorthArrow : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapNorthArrow, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawNorthArrow), (Int16, 2, X1, 50), (Int16, 3, Y1, 50), (Int16, 4, Width, 70),
                    (Int16, 5, Height, 70), (Int32, 6, Angle),
                    (Enum, 7, RotationType, TRotationPointType, rpt_CurrentViewCenter), (Real, 8, UserRotationPointX),
                    (Real, 9, UserRotationPointY))
 public:
  void InitHelp() override { SetHelpClassID(10576); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 494; }
  // The point the map turns about: the extent's centre, or the user point (any other type
  // is taken as the centre).
  QPointF GetRotationPoint(const TGIS_Extent& AFullExtent) const;
  // The symbol's angle in tenths of a degree: (360 - Angle) * 10.
  qint32 SymbolAngle() const { return (360 - Angle()) * 10; }
  // The view's rotation in radians, -Angle * pi / 180 rounded to single precision.
  float ViewRotationRadians() const { return float(-double(Angle()) * M_PI / 180.0); }

 protected:
  TGClass_EGIS_MapNorthArrow() = default;
};

// --- legend -----------------------------------------------------------------------------

class TGClass_EGIS_MapLegend_LayerOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapLegend_LayerOptions, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, DrawSeparatorLine, true), (Child, 2, Font, TGClass_Font), (Child, 3, Line, TGClass_Line),
                    (Int16, 4, XShift, 20), (Bool, 5, ShowLayerNames, true))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }

 protected:
  TGClass_EGIS_MapLegend_LayerOptions() = default;
};

class TGClass_EGIS_MapLegend_ItemOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapLegend_ItemOptions, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, Font, TGClass_Font), (Int16, 2, XShift, 30), (Int16, 3, ImageSize, 70))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 187; }

 protected:
  TGClass_EGIS_MapLegend_ItemOptions() = default;
};

enum TLegendOption : quint8 {
  lo_IgnoreInactiveLayers = 0,
  lo_VectorLayers = 1,
  lo_PixelLayers = 2,
  lo_IgnoreLayerWithoutItems = 3,
  lo_ImageBorders = 4
};
using TLegendOptions = quint8;
inline constexpr TLegendOptions LegendOption(TLegendOption o) { return TLegendOptions(1u << o); }
// The options the map document gives its legend (value 15).
inline constexpr TLegendOptions kMapLegendOptions = LegendOption(lo_IgnoreInactiveLayers) |
                                                    LegendOption(lo_VectorLayers) | LegendOption(lo_PixelLayers) |
                                                    LegendOption(lo_IgnoreLayerWithoutItems);

struct TLegendItem {
  QString Caption;
  qint32 ImageIndex = -1;
};

struct TLegendLayer {
  QString DisplayName;
  bool Active = true;
  bool LayerExpanded = true;
  QList<TLegendItem> LegendItems;
  QString LayerName;  // the viewer layer's name
};

// The dynamic legend of a map: legend layers with their items and a sample picture per
// item, rebuilt from the viewer's layers. A layer's legend sections come from its parameter
// list: "[...]" sections with the keys of the renderer (Marker.*, Line.*, Area.*), and
// further "Legend" (the item caption), "MinScale", "MaxScale", "Marker.ShowLegend",
// "Line.ShowLegend", "Area.ShowLegend" (1 when absent) and "AltitudeMapZones" (zone lines
// "min,max,colour,caption" separated by "|") for pixel layers. "HideFromLegend=1" in the
// first section keeps the layer out of every legend.
class TQuarloEGISLegend {
 public:
  qint32 ImageWidth() const { return FImageWidth; }
  qint32 ImageHeight() const { return FImageHeight; }
  void SetImageSize(qint32 AWidth, qint32 AHeight);
  double DPI = 96;
  TLegendOptions Options = kMapLegendOptions;
  QList<TLegendLayer> Layers;
  QList<QImage> ImageList;
  double Scale() const { return FScale; }

  // Empties the legend, then takes the viewer's layers in its order (see the class comment).
  void RebuildLegend(const TGISViewer& AMasterGIS);
  // The picture of an item as PNG bytes (empty when the picture list is empty); an index
  // out of range raises EQuarloError.
  QByteArray GetLegendPicture(qint32 ALayerIndex, qint32 AItemIndex) const;

 private:
  qint32 FImageWidth = 28, FImageHeight = 15;
  double FScale = 0;
};

class TGClass_EGIS_MapLegend : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapLegend, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawLegend), (Int16, 2, XOffset, -500), (Int16, 3, YOffset), (Int16, 4, XWide, 490),
                    (Child, 5, LayerOptions, TGClass_EGIS_MapLegend_LayerOptions, 1),
                    (Child, 6, ItemOptions, TGClass_EGIS_MapLegend_ItemOptions, 2),
                    (Child, 8, Background, TGClass_SignOutLine, 3))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 186; }
  // Keeps the legend and the rectangle and sizes its pictures to ImageSize at its DPI.
  void ConnectCurrentLegend(TQuarloEGISLegend* ADynamicLegend, const QRect& ALegendRect);
  TQuarloEGISLegend* CurrentLegend() const { return FCurrentLegend; }
  const QRect& LegendRect() const { return FLegendRect; }
  // The background, headlines, separator lines, item pictures and captions (last layer
  // first); nothing without the graphic interface. Returns the background element.
  TG_Quarlo* GetElementList(TG_Quarlo* AElementList, qint32 ALayer);
  TG_Quarlo* GetElementList(IQuarloGraphic* AGraphic, TG_Quarlo* AElementList, qint32 ALayer);

 protected:
  TGClass_EGIS_MapLegend() = default;

 private:
  TQuarloEGISLegend* FCurrentLegend = nullptr;  // not owned
  QRect FLegendRect;
};

// --- overlays ---------------------------------------------------------------------------

enum TPlacementCorner : quint8 {
  pc_TopLeft,
  pc_TopCenter,
  pc_TopRight,
  pc_CenterLeft,
  pc_CenterCenter,
  pc_CenterRight,
  pc_BottomLeft,
  pc_BottomCenter,
  pc_BottomRight
};
enum TOVLPostitionMode : quint8 { ovlpm_LockedToMap = 0, ovlpm_UserPosition = 1 };

class TGClass_EGIS_OverlayObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_OverlayObject, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ObjectID), (Int32, 2, LayoutX), (Int32, 3, LayoutY),
                    (Enum, 4, PositionMode, TOVLPostitionMode, ovlpm_LockedToMap))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override { return ObjectID(); }
  qint32 GetImageIndex() override { return 210; }
  // The owning overlay's name, ": " and ObjectID; empty without an owning overlay.
  QString NameID() const;
  // Places the picture's corner for a picture of W x H page units at the page point of the
  // map position (through AMapToPage); nothing while MapX or MapY is NaN.
  void CalcCornerPosition(TPlacementCorner ACorner, qint32 W, qint32 H, const TWO_System& AMapWorld);
  double MapX = NAN, MapY = NAN;
  TG_Quarlo* DrawPicture = nullptr;  // the picture element in the page, not owned

 protected:
  TGClass_EGIS_OverlayObject() = default;
};

class TGClass_EGIS_OverlayObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_OverlayObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_OverlayObject))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 11; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_EGIS_OverlayObject*> Objects() const;

 protected:
  TGClass_EGIS_OverlayObjects() = default;
};

class TGClass_EGIS_Overlay : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_Overlay, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DisplayName), (Int16, 2, GraphicLayerID),
                    (Enum, 3, PlacementCorner, TPlacementCorner, pc_TopLeft),
                    (Child, 4, EGIS_OverlayObjects, TGClass_EGIS_OverlayObjects))
 public:
  QString GetUserClassName() override { return DisplayName(); }
  qint32 GetImageIndex() override { return 210; }
  TGClass_EGIS_OverlayObject* FindObject(const QString& AObjectID) const;  // with case

 protected:
  TGClass_EGIS_Overlay() = default;
};

class TGClass_EGIS_Overlays : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_Overlays, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_Overlay))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 11; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  QList<TGClass_EGIS_Overlay*> OverlayList() const;

 protected:
  TGClass_EGIS_Overlays() = default;
};

// A picture element asks the overlay manager before the user deletes it.
class IQuarloEGISOverlayManager {
 public:
  static constexpr const char* IID = "{C5291E1E-8EC0-456C-A26F-DD740B869A9D}";
  virtual ~IQuarloEGISOverlayManager() = default;
  virtual void OVLManager_DeleteDrawPicture(TG_Quarlo* ADrawPicture) = 0;
};

// The overlays of a map shown in a graphic page: one overlay per mini layout used, one
// object per map object shown, one picture element per object in the page (on a drawing
// layer named like the overlay). A picture element reaches it through either interface.
class TGClass_EGIS_OverlayManager : public TG_Quarlo,
                                    public IQuarloEGISOverlayManager,
                                    public IQuarloPictureOverlayManager {
  QUARLO_CLASS(TGClass_EGIS_OverlayManager, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, EGIS_Overlays, TGClass_EGIS_Overlays))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 62; }
  // True when the overlays were read from a stream (a loaded layout), false for a new one.
  bool WasLoaded() const { return FWasLoaded; }
  // Appends every stored object identifier once (the list's own case-blind comparison).
  void GetRequestedINVIDs(QStringList& AList) const;
  // What a mini layout reports: an image made for an object at (AMapX, AMapY), or dropped
  // (its picture leaves the page once the page is known).
  void OverlayImageCreated(const QString& ALayoutName, const QString& AObjectID, double AMapX, double AMapY,
                           TPlacementCorner ACorner);
  void OverlayImageRemoved(const QString& ALayoutName, const QString& AObjectID);
  TGClass_EGIS_Overlay* FindOverlay(const QString& ALayoutName) const;  // with case
  // The object whose picture that is leaves its collection.
  void OVLManager_DeleteDrawPicture(TG_Quarlo* ADrawPicture) override;

  // Keeps the helper and takes its two image events.
  void ConnectCurrentOverlayManager(TQuarloEGISOverlayHelper* AOverlayHelper);
  // The connected helper; nullptr once it is gone.
  TQuarloEGISOverlayHelper* OverlayHelper() const { return FHelperAlive.expired() ? nullptr : FHelper; }
  // With the page's graphic interface and a connected helper: the map world of the helper's
  // display extent on the element's rectangle, the drawing context kept, then the pictures
  // placed (DoProcessOverlays without forcing).
  void HandleOverlays(TG_Quarlo* AParentGraphic, const TIntRect& AExtRect, TDeviceContext* DrawDC,
                      TG_Quarlo* ParentClass, const TWO_System* World, const TQL_DrawOptions& DrawOpt);
  // Per overlay: its drawing layer, then its pictures (see the source).
  void DoProcessOverlays(bool ForceRePosition, bool ForceResize);
  void SyncToCurrentView();
  const TWO_System* MapWorld() const { return FMapWorld.get(); }
  IQuarloGraphic* Graphic() const { return FGraphic; }
  // The picture element of the page named like the object (without case); nullptr.
  TGClass_DrawPicture* FindObjectPicture(const TGClass_EGIS_OverlayObject& AObject) const;

 protected:
  TGClass_EGIS_OverlayManager();
  ~TGClass_EGIS_OverlayManager() override;

 private:
  void EnsureDrawingLayer(TGClass_EGIS_Overlay& AOverlay);
  void PlacePictures(TGClass_EGIS_Overlay& AOverlay, bool ForceRePosition, bool ForceResize);
  // The object's picture out of the page (freed), then the object out of its collection.
  void RemoveOverlayObject(TGClass_EGIS_Overlay& AOverlay, TGClass_EGIS_OverlayObject* AObject);
  TGClass_DrawPicture* AddPicture(TGClass_EGIS_Overlay& AOverlay, TGClass_EGIS_OverlayObject& AObject,
                                  const QImage& AImage, qint32 AXSize, qint32 AYSize);
  bool FWasLoaded = false;
  TQuarloEGISOverlayHelper* FHelper = nullptr;
  std::weak_ptr<int> FHelperAlive;
  // Expires with the manager: the helper's events reach it only while it lives.
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
  IQuarloGraphic* FGraphic = nullptr;
  TG_Quarlo* FGraphicObject = nullptr;
  std::unique_ptr<TWO_System> FMapWorld;
  std::unique_ptr<TWO_System> FPageWorld;
  TIntRect FExtRect;
  TDeviceContext* FDrawDC = nullptr;
  TG_Quarlo* FParentClass = nullptr;
  TQL_DrawOptions FDrawOpt;
};
