#pragma once
// The settings of a map: coordinate system, coordinate decimals, layer groups, portal and
// cache switches, with the start view, the stored preview picture and the web-map settings.
#include <QImage>
#include <QString>

#include "config/TG_UsersAndGroups.h"
#include "graphics/pages/TG_QLGraphicWebConfig.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_ValidInfo.h"

// Message of settings offered by the portal without a web-mercator coordinate system.
inline constexpr quint16 QX_MapPortalNeedsWebMercator = 10147;
// The stock picture of a map without a stored preview.
inline constexpr qint32 EGISNoThumbIcon = 55;

enum TStartViewType : quint8 { svt_FullExtent = 0, svt_Userdefined = 1 };
enum TBaseMapType : quint8 { bmt_Street = 0, bmt_Sat = 1 };

class TGClass_EGIS_WebMapSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_WebMapSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, BaseMapType, TBaseMapType, bmt_Street), (Bool, 2, UseWebCache),
                    (Child, 3, WebCacheConfig, TGClass_WebCacheConfig))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 297; }
  // The web cache configuration only while the web cache is used.
  void TreeViewUI_CreateChildNodes() override;
  TBaseMapType GetBaseMapType() const { return BaseMapType(); }
  TGClass_WebCacheConfig* GetWebCacheConfig() const { return WebCacheConfig(); }

 protected:
  TGClass_EGIS_WebMapSettings() = default;
};

class TGClass_EGIS_MapStartView : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapStartView, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, StartViewType, TStartViewType, svt_FullExtent), (Real, 2, CenterX),
                    (Real, 3, CenterY), (Int32, 4, ScaleValue, 25000))
 public:
  void InitHelp() override { SetHelpClassID(10778); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 522; }
  void GetJSONExportPropertyNames(QStringList& AList) override;
  TStartViewType GetStartViewType() const { return StartViewType(); }

 protected:
  TGClass_EGIS_MapStartView() = default;
};

// The stored preview picture of a map (a PNG picture in property 1) and its run-time flag
// Modified: set by a new snapshot, cleared by ResetModified (the map clears it when it is
// saved). Viewing the picture never clears it, so an unsaved snapshot is not lost.
class TGClass_EGIS_MapThumb : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapThumb, TG_Quarlo)
  QUARLO_PROPERTIES((Stream, 1, ThumbImage))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 47; }
  void AssignRuntime(TG_Quarlo* Source) override;

  TQuarloStream* GetThumbImage() const { return ThumbImage(); }
  // The stream at position 0, created empty when there is none.
  void PreviewImageNeeded();
  // The stored picture; a null image (show icon EGISNoThumbIcon) when the stream is empty
  // or unreadable. Modified stays as it is.
  QImage GetPreviewImage();
  // The stock icon to show instead of the picture, or -1 when there is a picture.
  qint32 PreviewIconIndex();
  void PreviewImageClear();
  // Replaces the stored picture by Snapshot as PNG (the stream emptied first) and sets
  // Modified; false, nothing changed, for a null image.
  bool StoreSnapshot(const QImage& Snapshot);
  // The visible extent of the owning map's viewer drawn into ABitmap's size with its aspect
  // kept (the longer side fills the bitmap's, RenderViewerToBitmap; ABitmap then holds the
  // picture) and stored as by StoreSnapshot; false, nothing changed, without an owning map,
  // without a viewer, with an empty viewer, an extent without area or an empty ABitmap.
  bool GetCurrentMapSnapshot(QImage& ABitmap);
  bool Modified() const { return FModified; }
  void ResetModified() { FModified = false; }

 protected:
  TGClass_EGIS_MapThumb() = default;

 private:
  bool FModified = false;
};

class TGClass_EGIS_MapSettings : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapSettings, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, HideQOMOnMapLoad), (Bool, 2, AutoShowPortalDisplay, true),
                    (Byte, 4, CoordDisplayDecimals, 8), (Word32, 5, EPSGCode), (String, 6, Hierarchy),
                    (Bool, 8, UseMapInPortalServer), (Child, 9, WebMapSettings, TGClass_EGIS_WebMapSettings),
                    (Child, 10, MapStartView, TGClass_EGIS_MapStartView), (Bool, 11, UseLayerCache),
                    (Child, 12, MapThumb, TGClass_EGIS_MapThumb),
                    (Child, 13, UserRestrictions, TGClass_UserRestrictions))
 public:
  void InitHelp() override { SetHelpClassID(10550); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  // The start view and the thumbnail; the web-map settings and the user restrictions only
  // while the map is offered by the portal.
  void TreeViewUI_CreateChildNodes() override;
  // Offered by the portal, the map needs EPSG 3857 or 3785 (else message 10147).
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  void GetJSONExportPropertyNames(QStringList& AList) override;

  TGClass_EGIS_WebMapSettings* GetWebMapSettings() const { return WebMapSettings(); }
  TGClass_EGIS_MapStartView* GetMapStartView() const { return MapStartView(); }
  TGClass_EGIS_MapThumb* GetMapThumb() const { return MapThumb(); }
  TGClass_UserRestrictions* GetUserRestrictions() const { return UserRestrictions(); }

 protected:
  TGClass_EGIS_MapSettings() = default;
};
