#pragma once
// The map layout of a map shown in a graphic page: how the shown extent is chosen
// (automatic, a user extent, or a user centre and scale) and the furniture drawn with the
// map (site-plan frames, legend, scale bar, north arrow, overlays, map object links). The
// map-info bridge of the map's document reads it through IQuarloEGISMapLayout.

#include <QSize>

#include "gis/layout/TG_EGIS_MapFurniture.h"
#include "gis/layout/TG_SitePlanFrame.h"
#include "gis/map/TG_EGIS_MapObjectLinks.h"
#include "graphics/columns/pictures/TG_DrawPicture.h"
#include "project/TG_DocumentItem.h"

// What the extent and the layout ask of the element that shows the map: its map-info
// bridge (nullptr while it shows none), its size in page units and whether portal output
// is on. The element finds it up its owner chain.
class IEGISMapLayoutHost {
 public:
  virtual ~IEGISMapLayoutHost() = default;
  virtual TADC_EGISMapInfo* LayoutHostMapInfo() = 0;
  virtual QSize LayoutHostElementSize() = 0;
  virtual bool LayoutHostPortalEnabled() { return false; }
};

class TGClass_EGIS_MapLayoutExtent : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapLayoutExtent, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, UserXMin), (Real, 2, UserYMin), (Real, 3, UserXMax), (Real, 4, UserYMax),
                    (Bool, 5, UseUserExtent), (Bool, 6, RoundMapLimits, true), (Real, 7, RoundStep, 1000.0),
                    (Bool, 8, KeepScale), (Bool, 9, UseUserCenter), (Real, 10, CenterXMin), (Real, 11, CenterYMin),
                    (Real, 12, CenterXMax), (Real, 13, CenterYMax),
                    (String, 14, XCoordMacro, QStringLiteral("$XCOORD$")),
                    (String, 15, YCoordMacro, QStringLiteral("$YCOORD$")),
                    (String, 16, EPSGMacro, QStringLiteral("$EPSG@C$")))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 185; }

  TGIS_Extent UserExtent() const { return {UserXMin(), UserYMin(), UserXMax(), UserYMax()}; }
  void SetUserExtent(const TGIS_Extent& E);
  TGIS_Extent UserCenterExtent() const { return {CenterXMin(), CenterYMin(), CenterXMax(), CenterYMax()}; }
  void SetUserCenterExtent(const TGIS_Extent& E);

  // The bridge of the element that shows the map; nullptr without one.
  TADC_EGISMapInfo* GetEGISMapInfo() const;
  // The centre of the bridge's displayed extent (0 without a bridge); writing moves the
  // user-centre extent by the difference.
  double CenterX() const;
  double CenterY() const;
  void SetCenterX(double Value);
  void SetCenterY(double Value);
  // Widens the shorter range to the element's shape and stores the ranges as the
  // user-centre extent; nothing without an element, for an element without size or for an
  // empty range.
  void AdjustUserCenter(double VXMin, double VXMax, double VYMin, double VYMax);
  void AdjustUserCenter(const TGIS_Extent& AExtent);
  void AdjustUserCenter();
  // The user-centre extent of that scale around the current centre on the bridge's map
  // rectangle; nothing for 0 or without a bridge.
  void SetCenterScale(double Value);

 protected:
  TGClass_EGIS_MapLayoutExtent() = default;
};

// The map layout answers the variable picture that shows the map through
// IQuarloPictureMapLayout: its print settings, the north arrow, the user centre and the
// furniture as elements of the page.
class TGClass_EGIS_MapLayout : public TG_Quarlo,
                               public IQuarloEGISMapLayout,
                               public IQuarloPictureMapLayout,
                               public IQuarloMapPortalLinkLayers {
  QUARLO_CLASS(TGClass_EGIS_MapLayout, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Extent, TGClass_EGIS_MapLayoutExtent), (Child, 2, Frames, TGClass_SitePlanFrames),
                    (Child, 3, Legend, TGClass_EGIS_MapLegend), (Child, 4, ScaleBar, TGClass_EGIS_MapScaleBar),
                    (Child, 5, MapObjectLinks, TGClass_EGIS_MapObjectLinks),
                    (Child, 6, NorthArrow, TGClass_EGIS_MapNorthArrow),
                    (Child, 7, OverlayManager, TGClass_EGIS_OverlayManager))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 166; }
  // Extent, frames, legend, scale bar, north arrow, overlay manager; the object links only
  // when the showing element has portal output on.
  void TreeViewUI_CreateChildNodes() override;
  QList<TG_Quarlo*> TreeChildren() const;
  bool NeedBuildPortalInformation() const;

  // IQuarloEGISMapLayout
  bool GetDrawScalebar() override { return ScaleBar()->DrawScaleBar(); }
  bool GetDrawNorthArrow() override { return NorthArrow()->DrawNorthArrow(); }
  qint32 GetScalebarX1Pos() override { return ScaleBar()->X1(); }
  qint32 GetScalebarY1Pos() override { return ScaleBar()->Y1(); }
  double GetScalebarWidthPercent() override { return ScaleBar()->ScaleBarWidthPercent(); }
  bool GetDrawLegend() override { return Legend()->DrawLegend(); }
  qint32 GetLegendXPos() override { return Legend()->XOffset(); }
  qint32 GetLegendYPos() override { return Legend()->YOffset(); }
  qint32 GetLegendXWide() override { return Legend()->XWide(); }
  bool GetUseUserExtent() override { return Extent()->UseUserExtent(); }
  bool GetUseUserCenter() override { return Extent()->UseUserCenter(); }
  TGIS_Extent GetUserExtent() override { return Extent()->UserExtent(); }
  TGIS_Extent GetUserCenter() override { return Extent()->UserCenterExtent(); }
  bool GetRoundMapLimits() override { return Extent()->RoundMapLimits(); }
  double GetRoundStep() override { return Extent()->RoundStep(); }

  // IQuarloPictureMapLayout
  IQuarloEGISMapLayout* MapLayout_PrintSettings() override { return this; }
  qint32 NorthArrow_X1() override { return NorthArrow()->X1(); }
  qint32 NorthArrow_Y1() override { return NorthArrow()->Y1(); }
  qint32 NorthArrow_Width() override { return NorthArrow()->Width(); }
  qint32 NorthArrow_Height() override { return NorthArrow()->Height(); }
  quint16 NorthArrow_Angle() override { return quint16(NorthArrow()->Angle()); }
  void SetNorthArrow_Angle(quint16 AAngle) override { NorthArrow()->SetAngle(AAngle); }
  bool Extent_UseUserCenter() override { return Extent()->UseUserCenter(); }
  void Extent_SetUseUserCenter(bool AValue) override { Extent()->SetUseUserCenter(AValue); }
  void Extent_CenterMacros(QString& XMacro, QString& YMacro, QString& EPSGMacro) override {
    XMacro = Extent()->XCoordMacro();
    YMacro = Extent()->YCoordMacro();
    EPSGMacro = Extent()->EPSGMacro();
  }
  void Extent_SetCenter(double X, double Y) override {
    Extent()->SetCenterX(X);
    Extent()->SetCenterY(Y);
  }
  // A new site-plan frame with neither grid lines nor grid texts: a plain frame around the map.
  void MapLayout_AddSingleFrame() override;
  void Extent_AdjustUserCenter(const TGIS_Extent& AExtent) override { Extent()->AdjustUserCenter(AExtent); }
  // The site-plan frames as elements of AList.
  void MapLayout_AddFrameElements(TG_Quarlo* AList, quint8 ALayer, const TGIS_Extent& AExtent, double AMapScale,
                                  const QRect& AMapRect) override;
  // The scale bar (its offsets from the map rectangle's corner) and the legend as elements of
  // AList.
  void MapLayout_AddFeatureElements(TG_Quarlo* AList, quint8 ALayer, const TGIS_Extent& AExtent, double AMapScale,
                                    const QRect& AMapRect, const QString& AMapUnits) override;
  // The overlays placed in the page (their pictures are elements of the page itself); a new
  // overlay picture is drawn at once onto DrawDC.
  void MapLayout_HandleOverlays(const QRect& AMapRect, TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                const TWO_System& World, const TQL_DrawOptions& DrawOpt) override;

  // IQuarloMapPortalLinkLayers: the vector layers of the map the showing picture shows.
  QStringList PossiblePortalLinkLayers() override { return PortalLinkLayersOf(MapShownAbove(this)); }

 protected:
  TGClass_EGIS_MapLayout() = default;
};
