/*
 * Keeps one picture for each requested map object, rendered from a layout document, and paints the
 * pictures on the map. ProcessOverlays compares the stored objects with a request, drops those no
 * longer wanted and sends new ones through ProducePicture. That loads the document on first use,
 * renders the picture or a placeholder into Png, edits its pixels and blends it into Image, which
 * DrawToPosition paints. All objects share one document and one pixel size, which stays zero until
 * the document is loaded and SetDPI has given a resolution.
 */
#include "gis/layout/TG_EGIS_MiniLayout.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <cmath>

#include "base/Quarlo.IOUtils.h"
#include "base/SysFormat.h"
#include "platform/DeviceContext.h"
#include "graphics/documents/TG_Graphic.h"
#include "objectmodel/Quarlo.CollectionOptions.h"
#include "objectmodel/TG_StringResources.h"

QPointF EGISShapeCentroid(const TGISShape& AShape) {
  // A point without coordinates falls through to the extent, so first() never runs on an empty
  // list.
  if (AShape.ShapeType == TGISShapeType::Point && !AShape.Parts.isEmpty() && !AShape.Parts.first().isEmpty())
    return AShape.Parts.first().first();
  const TGIS_Extent& e = AShape.Extent;
  // This is the middle of the bounding box, not of the area; for an L-shaped polygon it can lie
  // outside the shape.
  return {e.XMin + (e.XMax - e.XMin) / 2, e.YMin + (e.YMax - e.YMin) / 2};
}

namespace {
// A value of the request's ini text stays on its line.
QString IniValue(QString AValue) {
  // A line break left inside a name would make its rest read as another key or section of the
  // request.
  AValue.remove(u'\r');
  AValue.remove(u'\n');
  return AValue;
}

// Turns the anchor point into the picture's top left corner, so that the chosen corner lies on the
// anchor. A 200 x 100 picture with pc_BottomRight at (500, 300) starts at (300, 200); pc_TopLeft
// moves nothing.
void ApplyCorner(TPlacementCorner C, qint32 W, qint32 H, qint32& x, qint32& y) {
  if (C == pc_TopCenter || C == pc_CenterCenter || C == pc_BottomCenter) x -= qint32(Round(W / 2.0));
  if (C == pc_TopRight || C == pc_CenterRight || C == pc_BottomRight) x -= W;
  if (C == pc_CenterLeft || C == pc_CenterCenter || C == pc_CenterRight) y -= qint32(Round(H / 2.0));
  if (C == pc_BottomLeft || C == pc_BottomCenter || C == pc_BottomRight) y -= H;
}
}  // namespace

TGClass_EGIS_MiniLayout::TGClass_EGIS_MiniLayout() = default;
TGClass_EGIS_MiniLayout::~TGClass_EGIS_MiniLayout() = default;

void TGClass_EGIS_MiniLayout::InitRuntime() {
  TG_Quarlo::InitRuntime();
  FDPI = 0;
  FMapMode = emm_Interactive;
  InPrintPreview = false;
  FImageSizeX = FImageSizeY = 0;
  FImageFlaechenInhalt = 0;
}

void TGClass_EGIS_MiniLayout::FreeRuntime() {
  FOverlayObjects.clear();
  FQuarloGraphic.reset();
  TG_Quarlo::FreeRuntime();
}

// "plan.old.lay" gives "plan"; ".lay" and "plan" both give the resource text.
QString TGClass_EGIS_MiniLayout::GetUserClassName() {
  const QString name = QFileInfo(FileName()).fileName();
  const qsizetype dot = name.indexOf(u'.');
  const QString stem = dot < 0 ? QString() : name.left(dot);
  return stem.isEmpty() ? ResStr(1042) : stem;
}

QString TGClass_EGIS_MiniLayout::FileName() const { return ReplaceRootMacro(GetPVString(1)); }

qint32 TGClass_EGIS_MiniLayout::GetLayoutSizeX_CMM() const {
  return FQuarloGraphic ? FQuarloGraphic->GetPageSizeX() : 0;
}
qint32 TGClass_EGIS_MiniLayout::GetLayoutSizeY_CMM() const {
  return FQuarloGraphic ? FQuarloGraphic->GetPageSizeY() : 0;
}

// Page sizes count 0.1 mm, so dividing by 100 gives centimetres and by 2.54 inches: 2100 units at
// 96 DPI are 21 cm, or 794 pixels. Call it after either the document or FDPI changes.
void TGClass_EGIS_MiniLayout::CalcImageSize() {
  FImageSizeX = qint32(Round(GetLayoutSizeX_CMM() / 100.0 * FDPI / 2.54));
  FImageSizeY = qint32(Round(GetLayoutSizeY_CMM() / 100.0 * FDPI / 2.54));
  // Widened before multiplying, so a large picture's area can't overflow 32 bits.
  FImageFlaechenInhalt = qint64(FImageSizeX) * FImageSizeY;
}

void TGClass_EGIS_MiniLayout::SetDPI(qint32 Value) {
  if (Value == FDPI) return;
  FDPI = Value;
  // Pictures made for the old resolution have the wrong pixel size, so they go, while the objects
  // stay listed.
  for (const auto& o : FOverlayObjects) o->FreeImages();
  CalcImageSize();
}

void TGClass_EGIS_MiniLayout::ClearOverlayCache() {
  FOverlayObjects.clear();
  FQuarloGraphic.reset();
}

// The pointer stays owned by the list and dies when ProcessOverlays or ClearOverlayCache removes
// the object.
TEGISOverlayObject* TGClass_EGIS_MiniLayout::GetOverlayObjectByID(const QString& AObjectID) const {
  for (const auto& o : FOverlayObjects)
    if (o->INVID.compare(AObjectID, Qt::CaseInsensitive) == 0) return o.get();
  return nullptr;
}

bool TGClass_EGIS_MiniLayout::ScreenRect(const TEGISOverlayObject& AObject, QRect& ARect) const {
  if (!MapView) return false;
  const QPointF p = MapView->MapToView(EGISShapeCentroid(AObject.Shape));
  qint32 x = RoundToInt32(p.x()), y = RoundToInt32(p.y());
  ApplyCorner(PlacementCorner(), FImageSizeX, FImageSizeY, x, y);
  ARect = QRect(x, y, FImageSizeX, FImageSizeY);
  return true;
}

bool TGClass_EGIS_MiniLayout::OverlapsTooMuch(const TEGISOverlayObject& AObject) const {
  // The area is the divisor below, so a size of zero must leave here.
  if (!MapView || FImageFlaechenInhalt <= 0) return false;
  // Both rectangles at the objects' screen positions, without the corner.
  auto at = [&](const TEGISOverlayObject& o) {
    const QPointF p = MapView->MapToView(EGISShapeCentroid(o.Shape));
    return QRect(RoundToInt32(p.x()), RoundToInt32(p.y()), FImageSizeX, FImageSizeY);
  };
  // The corner can be left out because it would shift all these equally large rectangles alike.
  const QRect mine = at(AObject);
  for (const auto& o : FOverlayObjects) {
    const QRect cut = mine.intersected(at(*o));
    if (cut.isEmpty()) continue;
    // Integer percent of one picture's area. For 200 x 100 pictures 50 pixels apart, 150 * 100 *
    // 100 / 20000 gives 75, which exceeds a limit of 70; 60 pixels apart gives exactly 70, which
    // is still accepted.
    if (qint64(cut.width()) * cut.height() * 100 / FImageFlaechenInhalt > OverlapValue()) return true;
  }
  return false;
}

// Resolution carries the longer side only: 794 x 1123 pixels are requested as 1123.
QString TGClass_EGIS_MiniLayout::PortalRequest(const QString& ADatabaseName, const QString& AINVID) const {
  const QString nl = QStringLiteral("\r\n");
  return QStringLiteral("[Params]") + nl + QStringLiteral("EXECUTE=GetImage") + nl + QStringLiteral("LAYOUT=") +
         IniValue(FileName()) + nl + QStringLiteral("[Database]") + nl + QStringLiteral("Name=") +
         IniValue(ADatabaseName) + nl + QStringLiteral("[Objects]") + nl + QStringLiteral("ObjectID1=") +
         IniValue(AINVID) + nl + QStringLiteral("[Image]") + nl + QStringLiteral("Resolution=") +
         QString::number(std::max(FImageSizeX, FImageSizeY)) + nl;
}

void TGClass_EGIS_MiniLayout::RenderPicture(TEGISOverlayObject& AObject, const QString& ADatabaseName) {
  const QString request = PortalRequest(ADatabaseName, AObject.INVID);
  // One document serves the objects in turn, so it is cleared before being prepared for the next
  // one.
  FQuarloGraphic->DATA_ClearObjects();
  FQuarloGraphic->PORTAL_PrepareLayout(request, false, false);
  FQuarloGraphic->CALC_Initialization();
  const QByteArray bytes = FQuarloGraphic->PORTAL_ProduceImage(request).toByteArray();
  QImage png;
  // Bytes that can't be decoded leave a null image; the object then counts as having no picture
  // and the later steps skip it.
  png.loadFromData(bytes, "PNG");
  AObject.Png = png;
}

void TGClass_EGIS_MiniLayout::DrawPlaceholder(TEGISOverlayObject& AObject) {
  if (AObject.HasPicture() || FImageSizeX <= 0 || FImageSizeY <= 0) return;
  QImage bmp(FImageSizeX, FImageSizeY, QImage::Format_RGB32);
  bmp.fill(Qt::white);
  {
    // The inner block ends the painter before the bitmap is handed over.
    QPainter p(&bmp);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 0, 0));
    // A one pixel pen draws the right and bottom edges at x + width and y + height, hence the
    // minus 1.
    p.drawRect(0, 0, FImageSizeX - 1, FImageSizeY - 1);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, FImageSizeX - 3, FImageSizeY - 3);
  }
  AObject.Png = bmp;
}

void TGClass_EGIS_MiniLayout::PostProcess(TEGISOverlayObject& AObject) {
  if (!AObject.HasPicture()) return;
  // Gives one 32-bit word per pixel with alpha in the top byte, which the masks below rely on.
  QImage img = AObject.Png.convertToFormat(QImage::Format_ARGB32);
  const qint32 w = OutLine()->Width();
  const QRgb frame = ColorRefToQColor(OutLine()->Color()).rgb();
  for (int row = 0; row < img.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(row));
    for (int col = 0; col < img.width(); ++col) {
      QRgb& px = line[col];
      // Only exact white becomes transparent: 0xFFFFFFFF turns into 0x00FFFFFF, while 0xFFFEFEFE
      // stays and every other colour is made opaque.
      if (RemoveWhite()) px = (px & 0xFFFFFF) == 0xFFFFFF ? (px & 0xFFFFFF) : (px | 0xFF000000);
      // Runs after the white test, so a white outline stays visible. The band is w + 1 pixels:
      // with w = 2 and 100 rows it covers rows 0 to 2 and 97 to 99.
      if (DrawOutLine() && (row <= w || row >= img.height() - w - 1 || col <= w || col >= img.width() - w - 1))
        px = (frame & 0xFFFFFF) | 0xFF000000;
    }
  }
  AObject.Png = img;
  BuildBlended(AObject);
}

// Reads Png and writes only Image, so a new Alpha can be applied repeatedly without rendering
// again. The opacity multiplies each pixel's own alpha, so removed white stays transparent.
void TGClass_EGIS_MiniLayout::BuildBlended(TEGISOverlayObject& AObject) {
  if (!AObject.HasPicture()) return;
  QImage blended(AObject.Png.size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined content, so it must be cleared before blending onto it.
  blended.fill(Qt::transparent);
  QPainter p(&blended);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setOpacity(Alpha() / 255.0);
  p.drawImage(0, 0, AObject.Png);
  p.end();
  AObject.Image = blended;
}

void TGClass_EGIS_MiniLayout::RefreshAllAlphaImages() {
  for (const auto& o : FOverlayObjects)
    if (o->HasPicture()) BuildBlended(*o);
}

void TGClass_EGIS_MiniLayout::PostProcessAllImages() {
  for (const auto& o : FOverlayObjects) PostProcess(*o);
}

bool TGClass_EGIS_MiniLayout::ProducePicture(TEGISOverlayObject& AObject, const QString& ADatabaseName) {
  // Loaded once and kept until ClearOverlayCache or FreeRuntime; the pixel size can only be worked
  // out once the page size is known.
  if (!FQuarloGraphic && QFileInfo::exists(FileName())) {
    TQuarloPtr<TGClass_Graphic> graphic = TGClass_Graphic::CreateRoot();
    graphic->LoadFromFileExt(FileName());
    FQuarloGraphic = std::move(graphic);
    CalcImageSize();
  }
  if (!FQuarloGraphic) return false;
  // Layout mode skips this test. ProcessOverlays also calls here for objects already listed in
  // that mode, and such an object would overlap itself by 100 percent.
  if (FMapMode != emm_Layout && OverlapsTooMuch(AObject)) return false;
  if (InPrintPreview)
    DrawPlaceholder(AObject);
  else
    RenderPicture(AObject, ADatabaseName);
  PostProcess(AObject);
  return true;
}

void TGClass_EGIS_MiniLayout::ProcessOverlays(const QString& ADatabaseName, const TEGISOverlayRequests& ARequestedINVIDs,
                                              const TOnOverlayImageEvent& OnOverlayCreate,
                                              const TOnOverlayImageEvent& OnOverlayRemove) {
  // An inactive layout or an empty request changes nothing: stored objects stay and no event is
  // sent.
  if (!Active() || ARequestedINVIDs.isEmpty()) return;
  TEGISOverlayRequests copy = ARequestedINVIDs;
  const QString name = GetUserClassName();
  if (!InPrintPreview) {
    // Each stored object uses up one matching request, and what remains in copy is new. With A and
    // B stored and b and C requested, A is flagged, B stays and C is produced. Print preview skips
    // this, so every request is produced as a new object.
    for (const auto& o : FOverlayObjects) {
      o->DelFlag = true;
      for (qsizetype i = 0; i < copy.size(); ++i)
        if (copy[i].ID.compare(o->INVID, Qt::CaseInsensitive) == 0) {
          o->DelFlag = false;
          copy.removeAt(i);
          break;
        }
    }
  }
  for (auto it = FOverlayObjects.begin(); it != FOverlayObjects.end();) {
    if (!(*it)->DelFlag) {
      ++it;
      continue;
    }
    // The handler must run before erase, which destroys the object.
    if (OnOverlayRemove) OnOverlayRemove(name, **it);
    it = FOverlayObjects.erase(it);
  }
  for (const TEGISOverlayRequest& r : copy) {
    auto o = std::make_unique<TEGISOverlayObject>(r.ID, r.Shape);
    // A refused object isn't stored, so the next call with the same request tries it again. It
    // joins the list only afterwards, so the overlap test doesn't meet the object itself.
    if (!ProducePicture(*o, ADatabaseName)) continue;
    FOverlayObjects.push_back(std::move(o));
    TEGISOverlayObject& added = *FOverlayObjects.back();
    // Removal is announced for a new object too, before its creation, so a handler must accept an
    // object it hasn't seen.
    if (OnOverlayRemove) OnOverlayRemove(name, added);
    if (OnOverlayCreate) OnOverlayCreate(name, added);
  }
  // Renders again the objects whose pictures were dropped, for instance by SetDPI.
  if (FMapMode == emm_Layout)
    for (const auto& o : FOverlayObjects)
      if (!o->HasPicture()) {
        ProducePicture(*o, ADatabaseName);
        if (OnOverlayCreate) OnOverlayCreate(name, *o);
      }
}

void TGClass_EGIS_MiniLayout::DrawToPosition(QPainter& ARenderer) {
  for (const auto& o : FOverlayObjects) {
    QRect r;
    if (o->Image.isNull() || !ScreenRect(*o, r)) continue;
    // Scales the image to the rectangle when their sizes differ; later objects cover earlier ones.
    ARenderer.drawImage(r, o->Image);
  }
}

// --- collection -------------------------------------------------------------------------

QString TGClass_EGIS_MiniLayouts::GetUserClassName() { return ResStr(10212); }

// The base class fills the options first, so the values set here win.
void TGClass_EGIS_MiniLayouts::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) {
  TG_Quarlo::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TGClass_EGIS_MiniLayout::StaticClass();
  CollectionOptions.PropsMsg = 307;
  CollectionOptions.HintRes = 0;
  CollectionOptions.MinItemCount = 0;
}

QList<TGClass_EGIS_MiniLayout*> TGClass_EGIS_MiniLayouts::Layouts() const {
  return ItemsOf<TGClass_EGIS_MiniLayout>(this).ToList();
}
