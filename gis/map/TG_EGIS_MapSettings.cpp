/*
 * Keeps a map's settings together with its start view, web-map options and stored preview picture.
 * Child nodes and validation follow the portal switch: web settings and user restrictions appear,
 * and the coordinate system is checked, only while it is on. The preview travels as PNG bytes in a
 * stream, from the viewer through rendering and encoding into storage, and is decoded again on
 * each request. PreviewImageNeeded comes before direct use of that stream, as it creates a missing
 * one and rewinds an existing one.
 */
#include "gis/map/TG_EGIS_MapSettings.h"

#include <QBuffer>

#include "gis/layers/TG_EGIS_LayerElementar.h"
#include "gis/tools/EGISFormatConverter.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"

// Web-map settings

QString TGClass_EGIS_WebMapSettings::GetUserClassName() { return ResStr(5913); }

void TGClass_EGIS_WebMapSettings::TreeViewUI_CreateChildNodes() {
  if (UseWebCache())
    if (TG_Quarlo* cache = WebCacheConfig()) TreeViewUI_AddChildClass(cache);
}

// Start view

QString TGClass_EGIS_MapStartView::GetUserClassName() { return ResStr(10201); }

void TGClass_EGIS_MapStartView::GetJSONExportPropertyNames(QStringList& AList) {
  AList << QStringLiteral("StartViewType") << QStringLiteral("CenterX") << QStringLiteral("CenterY")
        << QStringLiteral("ScaleValue");
}

// Thumbnail

QString TGClass_EGIS_MapThumb::GetUserClassName() { return ResStr(3577); }

void TGClass_EGIS_MapThumb::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  // FModified is a plain member outside the declared properties, so it is copied here by hand. A
  // source of another class leaves it unchanged.
  if (const auto* source = QuarloDynCast<TGClass_EGIS_MapThumb>(Source)) FModified = source->FModified;
}

void TGClass_EGIS_MapThumb::PreviewImageNeeded() {
  if (TQuarloStream* s = ThumbImage()) {
    s->SetPosition(0);
    return;
  }
  // After this call ThumbImage() is expected to be non-null; PreviewImageClear and StoreSnapshot
  // use it without a test.
  SetThumbImage(new TQuarloStream());
}

QImage TGClass_EGIS_MapThumb::GetPreviewImage() {
  PreviewImageNeeded();
  const TQuarloStream* s = ThumbImage();
  QImage image;
  if (s && s->Size() > 0 && !image.loadFromData(s->Bytes(), "PNG")) image = QImage();
  return image;
}

// This decodes the whole picture just to learn whether there is one, so it costs as much as
// GetPreviewImage.
qint32 TGClass_EGIS_MapThumb::PreviewIconIndex() { return GetPreviewImage().isNull() ? EGISNoThumbIcon : -1; }

void TGClass_EGIS_MapThumb::PreviewImageClear() {
  PreviewImageNeeded();
  ThumbImage()->Clear();
}

bool TGClass_EGIS_MapThumb::StoreSnapshot(const QImage& Snapshot) {
  if (Snapshot.isNull()) return false;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The PNG is encoded into memory before the stream is touched, so a failed encoding leaves the
  // old picture and FModified as they were.
  if (!Snapshot.save(&buffer, "PNG")) return false;
  PreviewImageClear();
  ThumbImage()->Write(png.constData(), png.size());
  // Rewound so that the next reader starts at the first byte and not behind the data just written.
  ThumbImage()->SetPosition(0);
  FModified = true;
  return true;
}

bool TGClass_EGIS_MapThumb::GetCurrentMapSnapshot(QImage& ABitmap) {
  IEGISLayerHost* map = nullptr;
  if (!ParentSupports(map)) return false;
  TGISViewer* viewer = map->LayerHostViewer();
  if (!viewer || viewer->Items().isEmpty()) return false;
  // The visible extent keeps its aspect inside the bitmap's size, drawn at a resolution
  // scaled to the picture; an extent without area or an empty bitmap draws nothing.
  const TGIS_Extent extent = viewer->VisibleExtent();
  // Written as !(x > 0), the test also rejects NaN bounds, which a comparison with <= 0 would let
  // through. An extent with XMin and XMax both 10 has width 0 and returns false.
  if (!(extent.XMax - extent.XMin > 0) || !(extent.YMax - extent.YMin > 0) || ABitmap.isNull()) return false;
  // Drawing goes into a separate image, and ABitmap is replaced only after the snapshot is stored,
  // so the caller's bitmap stays intact on failure.
  QImage picture(ABitmap.size(), QImage::Format_ARGB32);
  RenderViewerToBitmap(*viewer, extent, picture, true);
  if (picture.isNull() || !StoreSnapshot(picture)) return false;
  ABitmap = picture;
  return true;
}

// Map settings

QString TGClass_EGIS_MapSettings::GetUserClassName() { return ResStr(4939); }

void TGClass_EGIS_MapSettings::TreeViewUI_CreateChildNodes() {
  if (TG_Quarlo* view = MapStartView()) TreeViewUI_AddChildClass(view);
  if (TG_Quarlo* thumb = MapThumb()) TreeViewUI_AddChildClass(thumb);
  if (UseMapInPortalServer()) {
    if (TG_Quarlo* web = WebMapSettings()) TreeViewUI_AddChildClass(web);
    if (TG_Quarlo* users = UserRestrictions()) TreeViewUI_AddChildClass(users);
  }
}

bool TGClass_EGIS_MapSettings::ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) {
  const auto* settings = QuarloDynCast<TGClass_EGIS_MapSettings>(AClass);
  // The object checked is AClass, not this one, and an object of another class passes. With the
  // portal switch on, EPSG 4326 is refused; with it off, the same code passes.
  if (!settings || !settings->UseMapInPortalServer() || settings->EPSGCode() == 3857 || settings->EPSGCode() == 3785)
    return true;
  ValidInfo.IsValid = false;
  ValidInfo.ErrorNumber = QX_MapPortalNeedsWebMercator;
  ValidInfo.ErrorMessage = ResStr(QX_MapPortalNeedsWebMercator);
  return false;
}

void TGClass_EGIS_MapSettings::GetJSONExportPropertyNames(QStringList& AList) {
  // MapStartView is a child object that gives its own list of exported names.
  AList << QStringLiteral("Hierarchy") << QStringLiteral("CoordDisplayDecimals") << QStringLiteral("MapStartView");
}
