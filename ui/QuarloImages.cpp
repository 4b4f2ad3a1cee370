/*
 * Holds the program's shared picture lists and the canvases that graphic objects draw on. A
 * TQuarloImageList either makes its pictures on demand through a source function or receives them
 * through Add and AddStrip. The sources look for bundled artwork first and draw a picture from the
 * index when there is none. CreateGlobalImages builds the lists, sets the global pointers into
 * them and hands the tree and list controls their icon providers; FreeGlobalImages undoes this in
 * the opposite order. TGlobalDataModule separately chooses between a display picture and an export
 * canvas for an object.
 */
#include "ui/QuarloImages.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <QThread>

#include "base/ProcessState.h"
#include "objectmodel/TG_OBJ.h"
#include "ui/Quarlo.ViewImages.h"

// The bundled artwork (resources/images/quarloimages.qrc) lives in a static library: its
// resources are registered on first use.
static void InitImageResources() { Q_INIT_RESOURCE(quarloimages); }

// --- TQuarloImageList ---------------------------------------------------------------------

TQuarloImageList::TQuarloImageList(int Width, int Height, int Count, TSource Source)
    : FWidth(Width), FHeight(Height), FSource(std::move(Source)), FImages(size_t(Count)) {}

// The picture is made at the first request and kept in FImages. An index out of range gives a null
// image, and a source that returned null is asked again at the next call.
QImage TQuarloImageList::Image(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  QImage& image = FImages[size_t(Index)];
  if (image.isNull() && FSource) {
    image = FSource(Index);
    if (image.size() != QSize(FWidth, FHeight))
      image = image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return image;
}

QPixmap TQuarloImageList::Pixmap(int Index) const {
  const QImage image = Image(Index);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon TQuarloImageList::Icon(int Index) const {
  const QPixmap pixmap = Pixmap(Index);
  if (pixmap.isNull()) return QIcon();
  QIcon icon(pixmap);
  if (FLargeSource) {
    // FLarge is sized only here, so it may be shorter than FImages until an icon is requested.
    // Large pictures are cached under the same index as the small ones.
    if (FLarge.size() < FImages.size()) FLarge.resize(FImages.size());
    QImage& large = FLarge[size_t(Index)];
    if (large.isNull()) large = FLargeSource(Index);
    if (!large.isNull()) icon.addPixmap(QPixmap::fromImage(large));
  }
  return icon;
}

// Brings the picture to the list's size without keeping its proportions, and returns the index it
// got.
int TQuarloImageList::Add(const QImage& Image) {
  QImage image = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (image.size() != QSize(FWidth, FHeight))
    image = image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  FImages.push_back(image);
  return Count() - 1;
}

// Cuts the strip into cells from the left and returns how many were added. With 48 x 48 cells a
// 1920 x 24 strip is first scaled to 3840 x 48 and gives 80 pictures; a remainder narrower than a
// cell is dropped.
int TQuarloImageList::AddStrip(const QImage& Strip) {
  if (Strip.isNull() || FWidth <= 0) return 0;
  const QImage strip = Strip.height() == FHeight
                           ? Strip
                           : Strip.scaledToHeight(FHeight, Qt::SmoothTransformation);
  const int count = strip.width() / FWidth;
  for (int i = 0; i < count; ++i) Add(strip.copy(i * FWidth, 0, FWidth, FHeight));
  return count;
}

void TQuarloImageList::Clear() {
  FImages.clear();
  // Must go together with FImages, or pictures added later would get the large pictures cached for
  // the old indexes.
  FLarge.clear();
}

// --- generated pictures ------------------------------------------------------------------

QImage DisabledImage(const QImage& Image) {
  // The style is used only in a program with a QApplication and on its GUI thread. Elsewhere, or
  // when the style returns nothing, the greying is done by hand below.
  QCoreApplication* app = QCoreApplication::instance();
  if (!Image.isNull() && qobject_cast<QApplication*>(app) && QThread::currentThread() == app->thread()) {
    // The disabled look the style gives every disabled icon of the program (pixmaps, and so
    // the style, belong to the GUI thread).
    QStyleOption option;
    option.palette = QApplication::palette();
    const QPixmap disabled =
        QApplication::style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(Image), &option);
    if (!disabled.isNull()) return disabled.toImage().convertToFormat(QImage::Format_ARGB32);
  }
  // This format stores colour not multiplied by alpha, so the loop can set the two independently.
  QImage result = Image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      const QRgb p = line[x];
      // Grey, lighter and half transparent, like a disabled control.
      const int grey = 128 + qGray(p) / 2;
      // Opaque black becomes grey 128 and opaque white stays at 128 + 127 = 255, both with alpha
      // 127.
      line[x] = qRgba(grey, grey, grey, qAlpha(p) / 2);
    }
  }
  return result;
}

QImage GeneratedImage(int Index, int Width, int Height, const QString& Label) {
  QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // A colour of its own for each index below 8 * 8 * 12 = 768.
  const QColor fill(40 + (Index % 8) * 28, 40 + ((Index / 8) % 8) * 28, 30 + ((Index / 64) % 12) * 20);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(fill);
  // One less than the size, because the outline is drawn on the right and bottom edge and would
  // otherwise be cut off.
  const QRect r(0, 0, Width - 1, Height - 1);
  // The shape repeats every four indexes. Index 77 has 77 % 4 = 1, an ellipse, in the colour (180,
  // 68, 50).
  switch (Index % 4) {
    case 0:
      p.drawRect(r);
      break;
    case 1:
      p.drawEllipse(r);
      break;
    case 2:
      p.drawPolygon(QPolygon({QPoint(Width / 2, 0), QPoint(Width - 1, Height - 1), QPoint(0, Height - 1)}));
      break;
    default:
      p.drawPolygon(QPolygon({QPoint(Width / 2, 0), QPoint(Width - 1, Height / 2), QPoint(Width / 2, Height - 1),
                              QPoint(0, Height / 2)}));
      break;
  }
  // The fill of the centre pixel marks the index even where no font is available.
  p.setPen(fill);
  p.drawPoint(Width / 2, Height / 2);
  QFont font;
  // At height 48 the label "7" gets 24 pixels and "123" gets 16; at height 16 "123" would get 5
  // and is raised to 6.
  font.setPixelSize(qMax(6, Height / (Label.size() > 2 ? 3 : 2)));
  p.setFont(font);
  // Black on a light fill, white on a dark one, so the label stays readable.
  p.setPen(qGray(fill.rgb()) > 128 ? Qt::black : Qt::white);
  p.drawText(QRect(0, 0, Width, Height), Qt::AlignCenter, Label);
  return image;
}

namespace {

QString ArtworkPath(const QString& list, const QString& name) {
  // The artwork lookups by list and name all build their path here, so the resources are
  // registered before the first of them.
  InitImageArtwork();
  return QStringLiteral(":/images/%1/%2.png").arg(list, name);
}

// The artwork file of a picture, when the program carries one.
QImage Artwork(const QString& list, const QString& name) {
  const QString path = ArtworkPath(list, name);
  return QFile::exists(path) ? QImage(path) : QImage();
}

QString IconName(int index, QChar form = QLatin1Char('F')) {
  // Pads to three digits: index 7 gives "007F", or "007D" for the disabled form.
  return QStringLiteral("%1%2").arg(index, 3, 10, QLatin1Char('0')).arg(form);
}

// Picture Number of a list: "NNNF" as drawn, else "NNND" in the disabled mode; null when
// the program carries neither.
QImage ListArtwork(const QString& list, int number) {
  QImage image = Artwork(list, IconName(number));
  if (!image.isNull()) return image;
  image = Artwork(list, IconName(number, QLatin1Char('D')));
  return image.isNull() ? image : DisabledImage(image);
}

bool HasListArtwork(const QString& list, int number) {
  return QFile::exists(ArtworkPath(list, IconName(number))) ||
         QFile::exists(ArtworkPath(list, IconName(number, QLatin1Char('D'))));
}

std::vector<int>& GeneratedDrawn() {
  static std::vector<int> drawn;
  return drawn;
}

QImage PropertyIcon(int index) {
  QImage image = ListArtwork(QStringLiteral("classic"), index);
  if (!image.isNull()) return image;
  // Several lists draw through this function and each keeps its own cache, so the same index can
  // be recorded more than once.
  GeneratedDrawn().push_back(index);
  return GeneratedImage(index, 16, 16, QString::number(index));
}

// There is no generated fallback: without artwork the image is null and Icon adds no second size.
QImage LargePropertyIcon(int index) { return ListArtwork(QStringLiteral("classic24"), index); }

// 0 blank; 1 checked, 2 unchecked, 3 checked and disabled, 4 unchecked and disabled.
QImage StateImage(int index) {
  // The artwork files of the states count from 1, so state 0 looks for "001F".
  // CheckStateImageIsGenerated uses the same shift.
  QImage image = ListArtwork(QStringLiteral("states"), index + 1);
  if (!image.isNull()) return image;
  image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (index == 0) return image;
  // Applies to 3 and 4; of these only 3 also carries the tick.
  const bool disabled = index >= 3;
  const bool checked = index == 1 || index == 3;
  QPainter p(&image);
  p.setPen(disabled ? QColor(160, 160, 160) : QColor(60, 60, 60));
  p.setBrush(disabled ? QColor(235, 235, 235) : Qt::white);
  p.drawRect(2, 2, 11, 11);
  if (checked) {
    QPen pen(disabled ? QColor(150, 150, 150) : QColor(20, 20, 20), 2);
    p.setPen(pen);
    p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
  }
  return image;
}

QString StripName(int number) { return QStringLiteral("METHODIMAGES%1").arg(number, 2, 10, QLatin1Char('0')); }

}  // namespace

void InitImageArtwork() {
  // A local static is initialised once, so repeated calls cost nothing and register nothing twice.
  static const bool registered = (InitImageResources(), true);
  (void)registered;
}

bool PropertyImageIsGenerated(int Index) {
  // An index outside the list counts as generated too.
  return Index < 0 || Index >= PropertyImageCount || !HasListArtwork(QStringLiteral("classic"), Index);
}

bool CheckStateImageIsGenerated(int Index) {
  return Index < 0 || Index >= CheckStateImageCount || !HasListArtwork(QStringLiteral("states"), Index + 1);
}

bool MethodImageIsGenerated(int Index) {
  if (Index < 0 || Index >= MethodImageCount) return true;
  // Each full strip holds 80 pictures, so index 85 belongs to strip 2 and index 165 to strip 3.
  // Either the strip or a picture of its own makes the image not generated.
  return !QFile::exists(ArtworkPath(QStringLiteral("methods"), StripName(Index / 80 + 1))) &&
         !HasListArtwork(QStringLiteral("methods"), Index);
}

std::vector<int> GeneratedPropertyImagesDrawn() { return GeneratedDrawn(); }

// --- TGLOBAL_Images ----------------------------------------------------------------------

TGLOBAL_Images* GLOBAL_Images = nullptr;
// These pointers refer to members of GLOBAL_Images and own nothing. They are null before
// CreateGlobalImages and after FreeGlobalImages.
TQuarloImageList* PropertyImages = nullptr;
TQuarloImageList* PropertyImagesDisabled = nullptr;
TQuarloImageList* CheckStateImages = nullptr;
TQuarloImageList* MethodImages48 = nullptr;
TQuarloImageList* PublicationMethodImages48 = nullptr;

TGLOBAL_Images::TGLOBAL_Images()
    : VIL_PropertyImages_Classic(16, 16, PropertyImageCount, PropertyIcon),
      // The last icon has no greyed form.
      VIL_PropertyImages_Classic_Disabled(16, 16, PropertyImageCount - 1,
                                          [](int i) { return DisabledImage(PropertyIcon(i)); }),
      VIL_PropertyImages_Combined(16, 16, 2 * (PropertyImageCount - 1),
                                  [](int i) {
                                    // Each icon takes two places, plain and then greyed: i = 6 is
                                    // icon 3 as drawn, i = 7 the same icon disabled.
                                    const QImage icon = PropertyIcon(i / 2);
                                    return i % 2 ? DisabledImage(icon) : icon;
                                  }),
      VIL_Quarlo_CheckStateImageList(16, 16, CheckStateImageCount, StateImage),
      MethodImages48(48, 48),
      PublicationMethodImages48(48, 48) {
  // Only this list offers a second, larger size in its icons.
  VIL_PropertyImages_Classic.SetLargeSource(LargePropertyIcon);
  // These pictures are made at once, not on demand. The order fixes their indexes: generated
  // strips hold 80, 80 and 10 pictures, so the third starts at 160. The calls also register the
  // artwork resources, which the ":/images/MissingFile.png" path below relies on.
  for (int strip = 1; strip <= 3; ++strip) MethodImages48.AddStrip(MethodStrip(strip));
  // The placeholder: artwork when present, otherwise a crossed frame.
  QImage missing(QStringLiteral(":/images/MissingFile.png"));
  FMissingFileImage = std::make_unique<QPicture>();
  QPainter p(FMissingFileImage.get());
  if (!missing.isNull()) {
    p.drawImage(0, 0, missing);
  } else {
    p.setPen(Qt::red);
    p.drawRect(0, 0, 99, 99);
    p.drawLine(0, 0, 99, 99);
    p.drawLine(0, 99, 99, 0);
  }
}

TGLOBAL_Images::~TGLOBAL_Images() = default;

QImage TGLOBAL_Images::MethodStrip(int Number) {
  if (Number < 1 || Number > 3) return {};
  const int count = Number == 3 ? 10 : 80;
  QImage strip = Artwork(QStringLiteral("methods"), StripName(Number));
  const bool wholeStrip = !strip.isNull();
  if (!wholeStrip) {
    strip = QImage(count * 48, 48, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
  }
  QPainter p(&strip);
  for (int i = 0; i < count; ++i) {
    // The index runs on across the strips: cell 5 of strip 2 is picture 85.
    const int index = (Number - 1) * 80 + i;
    const QRect cell(i * 48, 0, 48, 48);
    // A picture of its own wins over the strip; the generated one fills only what is left.
    const QImage own = ListArtwork(QStringLiteral("methods"), index);
    if (!own.isNull()) {
      // Source mode makes the transparent fill really erase the cell. In the normal mode it would
      // change nothing, and the strip's picture would show through the clear parts of the new one.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.fillRect(cell, Qt::transparent);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.drawImage(cell, own);
    } else if (!wholeStrip) {
      p.drawImage(cell.topLeft(), GeneratedImage(index, 48, 48, QString::number(index)));
    }
  }
  return strip;
}

void CreateGlobalImages() {
  // A second call keeps the existing lists, so pointers already handed out stay valid.
  if (GLOBAL_Images) return;
  GLOBAL_Images = new TGLOBAL_Images;
  PropertyImages = &GLOBAL_Images->VIL_PropertyImages_Classic;
  PropertyImagesDisabled = &GLOBAL_Images->VIL_PropertyImages_Classic_Disabled;
  CheckStateImages = &GLOBAL_Images->VIL_Quarlo_CheckStateImageList;
  MethodImages48 = &GLOBAL_Images->MethodImages48;
  PublicationMethodImages48 = &GLOBAL_Images->PublicationMethodImages48;
  // The tree and list controls take their pictures from here from now on.
  SetQuarloImageProvider([](qint32 i) { return PropertyImages ? PropertyImages->Icon(i) : QIcon(); });
  // State 0 is the blank picture, so it is answered with an empty icon.
  SetQuarloStateImageProvider([](qint32 i) { return CheckStateImages && i > 0 ? CheckStateImages->Icon(i) : QIcon(); });
  SetQuarloCombinedImageProvider([](qint32 i) {
    return GLOBAL_Images ? GLOBAL_Images->VIL_PropertyImages_Combined.Icon(i) : QIcon();
  });
}

void FreeGlobalImages() {
  // The providers go first, so that no control can ask for a picture while the lists are being
  // deleted. Clearing the pointers afterwards lets CreateGlobalImages build everything anew.
  SetQuarloImageProvider(nullptr);
  SetQuarloStateImageProvider(nullptr);
  SetQuarloCombinedImageProvider(nullptr);
  delete GLOBAL_Images;
  GLOBAL_Images = nullptr;
  PropertyImages = PropertyImagesDisabled = CheckStateImages = nullptr;
  MethodImages48 = PublicationMethodImages48 = nullptr;
}

namespace {
// The lists are program facts; only what views add to them is undone between tests.
const bool kImagesReset = RegisterProcessStateReset("shared image lists", [] {
  // The pointer is null when the reset runs before the lists are created.
  if (PublicationMethodImages48) PublicationMethodImages48->Clear();
});
}  // namespace

// --- TGlobalDataModule -------------------------------------------------------------------

TGlobalDataModule::TGlobalDataModule() : FMetaFile_Display(std::make_unique<QPicture>()) {}

TGlobalDataModule::~TGlobalDataModule() {
  // The canvas ends before the picture it draws on.
  FMetaFileCanvas_Display.reset();
  FMetaFile_Display.reset();
}

TQuarloRenderContext TGlobalDataModule::GetRenderContextType(TG_Quarlo* AGraphicChild) const {
  if (!AGraphicChild) return RC_Display;
  IQuarloRenderContext* context = nullptr;
  // The object itself is asked only when ParentSupports finds nothing. If neither offers a render
  // context, RC_Display applies, as it does for a null object.
  if (!AGraphicChild->ParentSupports(context)) context = dynamic_cast<IQuarloRenderContext*>(AGraphicChild);
  return context ? context->RenderContext() : RC_Display;
}

QPainter* TGlobalDataModule::GetRenderCanvas(TG_Quarlo* AGraphicChild) {
  switch (GetRenderContextType(AGraphicChild)) {
    case RC_Display:
      // The painter is created at the first request and then kept, so later callers draw on into
      // the same picture.
      if (!FMetaFileCanvas_Display) FMetaFileCanvas_Display = std::make_unique<QPainter>(FMetaFile_Display.get());
      return FMetaFileCanvas_Display.get();
    case RC_Export:
      return FExportCanvas;
  }
  return nullptr;
}

QPaintDevice* TGlobalDataModule::GetRenderContext(TG_Quarlo* AGraphicChild) {
  QPainter* canvas = GetRenderCanvas(AGraphicChild);
  // Gives the device the chosen painter draws on, or null when there is no canvas.
  return canvas ? canvas->device() : nullptr;
}

TGlobalDataModule& GlobalDataModule() {
  // Created at first use; the reset registered below also goes through here and so may be what
  // creates it.
  static TGlobalDataModule module;
  return module;
}

namespace {
const bool kDataModuleReset =
    RegisterProcessStateReset("global data module export canvas", [] { GlobalDataModule().SetExportCanvas(nullptr); });
}  // namespace
