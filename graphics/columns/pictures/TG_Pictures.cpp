/*
 * Holds a picture's raw bytes in a stream property, turns them into a drawable form and paints
 * that form into a rectangle given in world units. The data source stores the bytes with a type
 * and subtype. PreparePictureClass decodes them into a metafile, an embedded graphic or a raster
 * image and keeps the result until ClearPRDATA drops it. WorldDrawDC does no decoding, so
 * PreparePicture has to run before it. Types without bytes of their own borrow theirs: a
 * layout-list picture is looked up by name through the owner, and a document picture comes from
 * CurrentADCObject.
 */
#include "graphics/columns/pictures/TG_Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>

#include "base/EXT_EXC.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SignRecords.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DeviceContext.h"
#include "project/TG_DocumentItem.h"

namespace {
constexpr quint16 kGraphicClassID = 135;
constexpr quint16 kVarPictureClassID = 212;

// Graphics being prepared or drawn inside pictures on this thread.
thread_local int gGraphicNesting = 0;

// Counts one level of graphic nesting on this thread for as long as the object lives. An embedded
// graphic can hold pictures with embedded graphics of their own, so without a limit a deep or
// circular chain would exhaust the stack.
struct TNestingLevel {
  TNestingLevel() {
    // The check comes before the increment: when a constructor throws, its destructor does not
    // run, so the counter must not have been raised yet.
    if (gGraphicNesting >= PictureGraphicMaxNesting) throw EQuarloError::CreateRes(QX_StreamBadBlock);
    ++gGraphicNesting;
  }
  ~TNestingLevel() { --gGraphicNesting; }
};

// The document icon of that name in the icon theme painted onto a white bitmap of its own size
// (the largest the theme has, else 32 x 32 pixels), as BMP bytes; empty when the theme has no
// icon of that name.
QByteArray DocumentIconBitmap(const QString& AName) {
  const QIcon icon = QIcon::fromTheme(AName);
  if (icon.isNull()) return {};
  QSize size(32, 32);
  const QList<QSize> sizes = icon.availableSizes();
  if (!sizes.isEmpty())
    size = *std::max_element(sizes.begin(), sizes.end(),
                             [](const QSize& A, const QSize& B) { return A.width() * A.height() < B.width() * B.height(); });
  QImage bitmap(size, QImage::Format_RGB32);
  // A new QImage has undefined pixels, and RGB32 has no alpha channel. The white fill therefore
  // shows wherever the icon is transparent.
  bitmap.fill(Qt::white);
  {
    QPainter painter(&bitmap);
    icon.paint(&painter, bitmap.rect());
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!bitmap.save(&buffer, "BMP")) return {};
  return bytes;
}

// Pen, brush, font and text alignment, put back when the guard ends.
class TPenBrushGuard {
 public:
  // Takes copies of the current state, so later Select calls on the device cannot alter what gets
  // restored. The device must outlive the guard, which only refers to it.
  explicit TPenBrushGuard(TDeviceContext& DC)
      : FDC(DC), FPen(DC.Pen()), FBrush(DC.Brush()), FFont(DC.Font()), FAlign(DC.TextAlign()) {}
  ~TPenBrushGuard() {
    FDC.SetTextAlign(FAlign);
    FDC.SelectFont(FFont);
    FDC.SelectBrush(FBrush);
    FDC.SelectPen(FPen);
  }
  TPenBrushGuard(const TPenBrushGuard&) = delete;
  TPenBrushGuard& operator=(const TPenBrushGuard&) = delete;

 private:
  TDeviceContext& FDC;
  TGdiPen FPen;
  TGdiBrush FBrush;
  TGdiFont FFont;
  quint32 FAlign;
};

}  // namespace

// --- small classes

QString TGClass_PictureCreateFromURL::GetUserClassName() { return ResStr(3167); }
QString TGClass_PictureDrawOptions::GetUserClassName() { return ResStr(3167); }
QString TGClass_QLPortalLink::GetUserClassName() { return ResStr(5820); }
QString TGClass_PictureEffectShadow::GetUserClassName() { return ResStr(8851); }
QString TGClass_PictureEffectColoring::GetUserClassName() { return ResStr(8863); }
QString TGClass_PictureEffectVignette::GetUserClassName() { return ResStr(8872); }
QString TGClass_PictureEffectTransparency::GetUserClassName() { return ResStr(4916); }
QString TGClass_PictureEffects::GetUserClassName() { return ResStr(8849); }
QString TGClass_Picture::GetUserClassName() { return ResStr(2494); }

void TGClass_PictureEffects::TreeViewUI_CreateChildNodes() {
  if (!UseEffects()) return;
  TreeViewUI_AddChildClass(EffectTransparency());
  TreeViewUI_AddChildClass(EffectColoring());
  TreeViewUI_AddChildClass(EffectShadow());
  TreeViewUI_AddChildClass(EffectVignette());
}

// The line style is offered only when the parent picture draws class data; for other sources, or
// without a picture as parent, the node gets no child.
void TGClass_PictureDrawOptions::TreeViewUI_CreateChildNodes() {
  const auto* picture = QuarloDynCast<TGClass_Picture>(ParentQuarlo);
  if (picture && picture->PictureDataSource() &&
      picture->PictureDataSource()->VarPictureSource() == gvps_classdata)
    TreeViewUI_AddChildClass(QuarloObjectLineStyle());
}

// --- data source

void TGClass_PictureDataSource::InitRuntime() {
  TG_Quarlo::InitRuntime();
  CurrentADCObject = nullptr;
}

void TGClass_PictureDataSource::FreeRuntime() {
  ClearADCObject();
  ClearPRDATA();
  TG_Quarlo::FreeRuntime();
}

// The copy refers to the same document object. The decoded metafile, graphic and image are not
// taken over here, so the copy has to be prepared itself.
void TGClass_PictureDataSource::AssignRuntime(TG_Quarlo* Source) {
  TG_Quarlo::AssignRuntime(Source);
  if (auto* s = QuarloDynCast<TGClass_PictureDataSource>(Source)) CurrentADCObject = s->CurrentADCObject;
}

QString TGClass_PictureDataSource::GetUserClassName() { return ResStr(3141); }

TG_QuarloClass TGClass_PictureDataSource::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (HasAsParent(kVarPictureClassID)) return TGFrame_VarPictureDataSource::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

TGClass_PictureCreateFromURL* TGClass_PictureDataSource::PictureCreateFromURL() const {
  return QuarloDynCast<TGClass_PictureCreateFromURL>(GetChildObject(12));
}

// Drops the decoded forms only; the bytes and the picture type stay. PreparePictureClass skips
// decoding while a form exists, so new bytes become visible only after this call.
void TGClass_PictureDataSource::ClearPRDATA() {
  FMetafile.reset();
  FGraphic.reset();
  FImage.reset();
}

void TGClass_PictureDataSource::SetPictureData(TQuarloStream* Value) {
  ClearPRDATA();
  SetStreamProperty(4, Value);
}

// Replaces the content of the stream, creating it first if there is none. Type and subtype are not
// touched, so the caller sets them to match the new bytes.
void TGClass_PictureDataSource::SetPictureBytes(const QByteArray& Bytes) {
  PictureDataNeeded();
  ClearPRDATA();
  TQuarloStream* s = PictureData();
  s->Clear();
  s->WriteBuffer(Bytes.constData(), Bytes.size());
  // Writing leaves the position at the end; rewinding lets the next reader start at the first
  // byte.
  s->SetPosition(0);
}

// The caller owns the returned stream; null when the source has none.
TQuarloStream* TGClass_PictureDataSource::DetachPictureData() {
  TQuarloStream* s = PictureData();
  if (!s) return nullptr;
  // The bytes are shared, not copied; the property's own stream is freed.
  auto* detached = new TQuarloStream(s->Bytes());
  SetStreamProperty(4, nullptr);
  return detached;
}

QByteArray TGClass_PictureDataSource::Bytes() const {
  const TQuarloStream* s = PictureData();
  return s ? s->Bytes() : QByteArray();
}

// The stream object is kept but emptied. With type gpt_empty the next PreparePictureClass returns
// at once.
void TGClass_PictureDataSource::ClearPicture() {
  ClearPRDATA();
  ClearADCObject();
  if (TQuarloStream* s = PictureData()) s->Clear();
  SetPictureType(gpt_empty);
}

void TGClass_PictureDataSource::PictureDataNeeded() {
  if (!PictureData()) SetStreamProperty(4, new TQuarloStream());
}

// Decodes the stream by picture type, once: a form that already exists is reused, and the forms of
// the other types are released. Types not listed in the switch have nothing to decode here.
void TGClass_PictureDataSource::PreparePictureClass() {
  if (PictureType() == gpt_empty) {
    ClearPRDATA();
    return;
  }
  // A type with data but no stream: nothing to read, the source stays as it is.
  TQuarloStream* data = PictureData();
  if (!data) return;
  data->SetPosition(0);
  try {
    switch (PictureType()) {
      case gpt_metafile:
        FGraphic.reset();
        FImage.reset();
        if (!FMetafile) FMetafile = TQuarloMetafile::Parse(data->Bytes(), QuarloImageFormatName(qifmt_unknown));
        break;
      case gpt_quarlo:
        FMetafile.reset();
        FImage.reset();
        if (!IsQuarloGraphic()) {
          FGraphic.reset();
          // Held over both loading and preparing, since preparing the graphic may lead back into
          // this method for pictures inside it.
          TNestingLevel level;
          TQuarloPtr<TG_Quarlo> graphic = CreateQuarloClassByGUID(kGraphicClassID);
          if (!graphic) throw EQuarloError::CreateRes(QX_StreamBadBlock);
          graphic->LoadQuarloClassFromStream(*data);
          graphic->PrepareDrawQuarloClass(nullptr);
          // Stored only after loading and preparing have succeeded, so a half-loaded graphic never
          // counts as prepared.
          FGraphic = std::move(graphic);
        }
        break;
      case gpt_mcm:
        FMetafile.reset();
        FGraphic.reset();
        if (!FImage) {
          auto image = std::make_unique<TSJPGImage>();
          // The subtype tells the decoder which image format the bytes have.
          image->LoadFromStream(*data, TSJPGImageFormat(PictureSubType()));
          FImage = std::move(image);
        }
        break;
      default:
        break;
    }
  } catch (...) {
    // After a failure the source becomes empty before the error is passed on. The next prepare
    // then returns quietly instead of failing on the same bytes again.
    ClearPRDATA();
    SetPictureType(gpt_empty);
    throw;
  }
}

// The extension decides the type without regard to case, so "a.emf" is a metafile. In each branch
// the file is read and decoded before SetPictureBytes, so an unreadable file throws while the old
// picture is still in place.
void TGClass_PictureDataSource::NewPictureFromFile(const QString& AFileName) {
  BeginWaitCursor();
  const auto endWait = qScopeGuard([] { EndWaitCursor(); });
  const QString ext = ExtractFileExt(AFileName).toUpper();
  if (ext == QLatin1String(".EMF")) {
    TQuarloStream file;
    file.LoadFromFile(AFileName);
    TQuarloMetafile::Parse(file.Bytes(), AFileName);  // checked before anything changes
    SetPictureBytes(file.Bytes());
    SetPictureType(gpt_metafile);
    SetPictureSubType(gifmt_unknown);
  } else if (ext == QLatin1String(".QGF")) {
    TNestingLevel level;
    TQuarloPtr<TG_Quarlo> graphic = CreateQuarloClassByGUID(kGraphicClassID);
    if (!graphic) throw EQuarloError::CreateResFmt(QX_ImageFileNotOpened, {AFileName});
    graphic->LoadQuarloClassFromFile(AFileName, true);
    TQuarloStream s;
    // The graphic is saved again into a stream because PreparePictureClass reads it with
    // LoadQuarloClassFromStream.
    graphic->SaveQuarloClassToStream(s);
    SetPictureBytes(s.Bytes());
    SetPictureType(gpt_quarlo);
    SetPictureSubType(gifmt_unknown);
  } else {
    // Decoding checks the file and yields its format for the subtype. What gets stored are the
    // file's own bytes, so the image is not compressed a second time.
    TSJPGImage image;
    image.LoadFromFile(AFileName);
    TQuarloStream file;
    file.LoadFromFile(AFileName);
    SetPictureBytes(file.Bytes());
    SetPictureType(gpt_mcm);
    SetPictureSubType(TQuarloImageFormat(image.Type()));
  }
  ClearPRDATA();
}

void TGClass_PictureDataSource::PictureFromStream(TQuarloStream& AImageStream) {
  PictureDataNeeded();
  TQuarloStream* s = PictureData();
  s->Clear();
  s->CopyFrom(AImageStream, 0);
  s->SetPosition(0);
  SetPictureType(gpt_mcm);
  SetPictureSubType(gifmt_bmp);
}

QString TGClass_PictureDataSource::GetSaveFileFilter() const {
  switch (PictureType()) {
    case gpt_bmp: return ResStr(1565);
    case gpt_metafile: return ResStr(2904);
    case gpt_quarlo: return ResStr(1564);
    // The exact format is known only from the decoded image; before preparation the general image
    // filter is used.
    case gpt_mcm: return FImage ? FImage->GetSaveFileFilter() : ResStr(2640);
    default: return QString();
  }
}

QString TGClass_PictureDataSource::GetSaveFileExtention() const {
  switch (PictureType()) {
    case gpt_bmp: return QStringLiteral(".BMP");
    case gpt_metafile: return QStringLiteral(".EMF");
    case gpt_quarlo: return QStringLiteral(".QGF");
    case gpt_mcm: return FImage ? FImage->GetSaveFileExt() : QStringLiteral(".JPG");
    default: return QString();
  }
}

// Gives the size in pixels of a raster image, or of a document's prepared picture. Both values are
// 0 when the result is false, which includes an image not yet prepared.
bool TGClass_PictureDataSource::GetImageSize(qint32& W, qint32& H) const {
  W = 0;
  H = 0;
  const TSJPGImage* image = GetMCMImage();
  if (!image || image->IsEmpty()) return false;
  W = image->Width();
  H = image->Height();
  return true;
}

bool TGClass_PictureDataSource::IsQuarloGraphic() const {
  return FGraphic && FGraphic->IsClassType(kGraphicClassID);
}

// The image stays owned by the source or by the document; callers must not delete it. Null for the
// other types and before preparation.
TSJPGImage* TGClass_PictureDataSource::GetMCMImage() const {
  if (PictureType() == gpt_mcm) return FImage.get();
  if (PictureType() == gpt_adc && CurrentADCObject) return CurrentADCObject->PreparedPicture();
  return nullptr;
}

TQuarloStream* TGClass_PictureDataSource::GetMCMPictureData() const {
  if (PictureType() == gpt_mcm) return PictureData();
  if (PictureType() == gpt_adc && CurrentADCObject) return CurrentADCObject->ADC_DATA.get();
  return nullptr;
}

// --- picture

TGClass_PictureEffects* TGClass_Picture::PictureEffects() const {
  return QuarloDynCast<TGClass_PictureEffects>(GetChildObject(4));
}

void TGClass_Picture::PreparePicture() {
  PictureDataSource()->PreparePictureClass();
  PrepareEffects();
}

// Returns whether there is something to show. DC may be null: nothing is painted then, but the
// result is still worked out, and for a metafile the fitted rectangle too.
bool TGClass_Picture::WorldDrawDC(const TWO_System& World, TDeviceContext* DC, const TQL_DrawOptions& DrawOpt,
                                  const TIntRect& OutRect) {
  bool result = false;
  // Holds device coordinates while drawing; it is converted back to world units at the end.
  LastDrawRectangle = World.ConWRect(OutRect);
  // 254 world units are one inch at a tenth of a millimetre each, so their device length is the
  // resolution.
  const qint32 pixelsPerInch = World.ConWS(254);
  TGClass_PictureDataSource* source = PictureDataSource();
  TGClass_PictureDrawOptions* options = PictureDrawOptions();
  // For a document picture this is the document's own image, so the settings are made on that
  // object and are set again at each draw.
  if (TSJPGImage* image = source->GetMCMImage()) {
    image->SetUseTransparentColor(options->TransparentByColor());
    image->SetTransparentColor(TColorRef(options->TransparentColor()));
    // SRCAND combines source and background bit by bit: white (all bits 1) leaves the background
    // as it is, black stays black.
    image->SetCopyMode(options->Transparent() ? SRCAND : SRCCOPY);
    image->SetUseEffects(false);
    LastCopyMode = image->CopyMode();
    LastUsedTransparentColor = image->UseTransparentColor();
  }
  switch (source->PictureType()) {
    case gpt_metafile: {
      TQuarloMetafile* m = source->Metafile();
      if (!m) return false;
      // Changes LastDrawRectangle itself, so the area reported afterwards is the fitted one and
      // not the whole frame.
      if (options->KeepAspect()) FitRectCentered(m->Height, m->Width, LastDrawRectangle);
      if (DC) {
        auto* painterDC = dynamic_cast<TPainterDC*>(DC);
        const QRectF target(QPointF(LastDrawRectangle.Left, LastDrawRectangle.Top),
                            QPointF(LastDrawRectangle.Right, LastDrawRectangle.Bottom));
        // Playback needs a device based on QPainter; with another device, or when playing fails,
        // the mark is drawn instead. normalized() turns a rectangle with Top 500 and Bottom 100
        // into one from 100 to 500.
        if (!painterDC || !m->Play(painterDC->Painter(), target.normalized()))
          DrawMissingPictureMark(*DC, LastDrawRectangle);
      }
      result = true;
      break;
    }
    case gpt_quarlo:
      if (source->IsQuarloGraphic()) {
        result = true;
        auto* painterDC = dynamic_cast<TPainterDC*>(DC);
        // The cast also gives null for a null DC, so this one test covers measuring as well. The
        // result is true in either case.
        if (painterDC) {
          TNestingLevel level;
          TADCDrawOptions ext;
          ext.NoDataScreen = false;
          ext.DrawGroup = false;
          ext.KeepAspect = options->KeepAspect();
          QRect dest(QPoint(LastDrawRectangle.Left, LastDrawRectangle.Top),
                     QPoint(LastDrawRectangle.Right, LastDrawRectangle.Bottom));
          source->Graphic()->DrawQuarloClass(&painterDC->Painter(), 0, dest, QRect(), &ext);
        }
      }
      break;
    case gpt_mcm: {
      TSJPGImage* image = source->Image();
      if (!image) return false;
      result = true;
      if (DC) image->DrawWithEffects(*DC, options->KeepAspect(), LastDrawRectangle);
      break;
    }
    case gpt_Layoutlist: {
      IQuarloGraphicElementar* owner = nullptr;
      if (ParentSupports(owner)) {
        auto* listPicture = QuarloDynCast<TGClass_Picture>(owner->GetLayoutListPictureByName(source->DataSourceName()));
        // A list picture whose name leads back to itself would call this method without end.
        if (listPicture && listPicture != this) {
          // The listed picture is drawn with this picture's options, which replace its own.
          listPicture->PictureDrawOptions()->AssignClass(options);
          return listPicture->WorldDrawDC(World, DC, DrawOpt, OutRect);
        }
      }
      break;
    }
    case gpt_adc:
      result = DrawDocument(World, DC, DrawOpt, OutRect, pixelsPerInch);
      break;
    default:
      break;
  }
  LastDrawRectangle = World.ConRectWI(LastDrawRectangle);
  return result;
}

// Draws the document itself when it can be shown as a picture, otherwise a dotted frame with its
// icon and name. The icon case returns true even when nothing is painted: without an icon name,
// without a DC, or off the screen when the document's icon is not to be printed.
bool TGClass_Picture::DrawDocument(const TWO_System& World, TDeviceContext* DC, const TQL_DrawOptions& DrawOpt,
                                   const TIntRect& OutRect, qint32 PixelsPerInch) {
  TGClass_DocumentItem* doc = PictureDataSource()->CurrentADCObject;
  if (!doc) return false;
  if (!doc->PreparedInfo() || doc->IsEGISMap()) {
    if (!DC) return doc->HasPreparedData();
    const TIntRect clip = World.ConWRect(DrawOpt.ClipRect);
    const QRect dest(QPoint(LastDrawRectangle.Left, LastDrawRectangle.Top),
                     QPoint(LastDrawRectangle.Right, LastDrawRectangle.Bottom));
    return doc->StrBlt(*DC, dest, QRect(QPoint(clip.Left, clip.Top), QPoint(clip.Right, clip.Bottom)),
                       PictureDrawOptions()->KeepAspect(), true, PixelsPerInch);
  }
  // A document that cannot be shown as a picture: its icon.
  if (doc->ADC_ICON.isEmpty() || !DC || (DrawOpt.OutDest != QLDT_Screen && !doc->ADC_PRINTICON)) return true;
  try {
    // Stands inside the try block, so an exception puts pen, brush, font and alignment back before
    // it is caught.
    TPenBrushGuard guard(*DC);
    DC->SelectPen(CreatePenIndirect(PS_DOT, 1, 0));
    DC->SelectBrush(CreateHollowBrushValue());
    DC->Rectangle(LastDrawRectangle.Left, LastDrawRectangle.Top, LastDrawRectangle.Right, LastDrawRectangle.Bottom);
    const qint32 w = OutRect.Right - OutRect.Left;
    const qint32 h = OutRect.Bottom - OutRect.Top;
    // The icon is a square of at most 150 world units, reduced to the shorter side and centred.
    // With OutRect at 0,0, 400 wide and 100 high, s is 100, left is 150 and top is 0.
    qint32 s = 150;
    if (w < s) s = w;
    if (h < s) s = h;
    const qint32 left = OutRect.Left + (w - s) / 2;
    const qint32 top = OutRect.Top + (h - s) / 2;
    // Kept in world units, like the final LastDrawRectangle; only the local copy is converted for
    // drawing.
    LastIconRectangle = TIntRect{left, top, left + s, top + s};
    const TIntRect device = World.ConWRect(LastIconRectangle);
    // The icon as a picture file of its own, drawn into the square without effects and
    // without fitting; a name the icon theme does not know shows the mark of a missing picture.
    const QByteArray bitmap = DocumentIconBitmap(doc->ADC_ICON);
    if (bitmap.isEmpty()) {
      DrawMissingPictureMark(*DC, device);
    } else {
      TSJPGImage image;
      image.LoadFromBytes(bitmap, qifmt_bmp);
      image.SetUseEffects(false);
      image.DrawWithoutEffects(*DC, device, false);
    }
    const QString name = doc->ADC_NAME();
    if (!name.isEmpty()) {
      TGdiFont font;
      font.FaceName = QStringLiteral("Arial");
      font.Height = World.ConWS(40.5);
      DC->SelectFont(font);
      DC->SetTextAlign(0);
      // Measured after the font is selected, as the width depends on it.
      const qint32 tw = DC->GetTextExtent(name).width();
      // The name stays inside the picture's rectangle, however long it is.
      const std::optional<QRegion> oldClip = DC->ClipRegion();
      // Minimum and maximum allow for swapped edges. The - 1 is needed because QRect includes its
      // second corner: Left 10 and Right 110 give 10 to 109, a width of 100.
      const QRegion inside(QRect(QPoint(std::min(LastDrawRectangle.Left, LastDrawRectangle.Right),
                                        std::min(LastDrawRectangle.Top, LastDrawRectangle.Bottom)),
                                 QPoint(std::max(LastDrawRectangle.Left, LastDrawRectangle.Right) - 1,
                                        std::max(LastDrawRectangle.Top, LastDrawRectangle.Bottom) - 1)));
      // Intersecting keeps a clip set by the caller in force; selecting the new region alone could
      // paint outside it.
      DC->SelectClipRegion(oldClip ? oldClip->intersected(inside) : inside);
      const auto restoreClip = qScopeGuard([&] { DC->SelectClipRegion(oldClip); });
      // Centred below the icon, two device units under its lower edge. A name wider than the
      // picture starts left of it: width 100 and text 160 give Left - 30, and the clip cuts 30 off
      // both ends.
      DC->TextOut(LastDrawRectangle.Left + (LastDrawRectangle.Right - LastDrawRectangle.Left - tw) / 2,
                  std::max(device.Top, device.Bottom) + 2, name);
    }
  } catch (const std::exception&) {
    // A failure while drawing the icon is ignored.
  }
  return true;
}
