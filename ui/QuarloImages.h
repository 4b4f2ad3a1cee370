#pragma once
// The shared image lists and the global data module.
//
// GLOBAL_Images owns every picture the windows share: the 16-pixel property icons (named by
// CPR_PropertiesImages), their disabled forms, the combined list of both, the check-state
// pictures and the 48-pixel method pictures. A picture is drawn on first use from the
// artwork the program carries (resources/images: icons of the Breeze theme and our own,
// chosen by resources/images/icons.txt): ":/images/<list>/NNNF.png", or NNND.png for
// artwork shown in Qt's disabled mode, and ":/images/classic24/NNNF.png" beside a property
// icon for 24-pixel buttons. Only an index without artwork (a reserved one) falls back to a
// plain generated icon (a shape in a colour of its own with the index written in it).
//
// GlobalDataModule hands graphic elements the surface they draw on: the display picture or
// the canvas of the export running now.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/primitives/Quarlo.RenderContext.h"
#include "ui/QuarloImageNames.h"

class QIcon;
class QPainter;
class QPicture;
class TG_Quarlo;

// A list of equally sized pictures, each made by a source function on first use.
class TQuarloImageList {
 public:
  using TSource = std::function<QImage(int Index)>;
  TQuarloImageList(int Width, int Height, int Count = 0, TSource Source = {});

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return int(FImages.size()); }
  // The picture at Index; a null image outside the list.
  QImage Image(int Index) const;
  // A larger form of each picture (null when there is none), made on first use; Icon
  // carries it beside the picture, for buttons that draw their icons larger.
  void SetLargeSource(TSource Source) { FLargeSource = std::move(Source); }
  QPixmap Pixmap(int Index) const;
  QIcon Icon(int Index) const;
  // Appends a picture (scaled to the list's size when it differs); answers its index.
  int Add(const QImage& Image);
  // Appends a strip cut into pictures of the list's width, left to right; answers the
  // number of pictures added.
  int AddStrip(const QImage& Strip);
  void Clear();

 private:
  int FWidth, FHeight;
  TSource FSource, FLargeSource;
  mutable std::vector<QImage> FImages;  // null until made
  mutable std::vector<QImage> FLarge;   // null until made
};

// The greyed form of a picture (the disabled look): Qt's disabled mode of the running
// application's style; plain greying where no widget application runs.
QImage DisabledImage(const QImage& Image);
// A plain generated picture: a shape in a colour unique to Index, with Label in it.
QImage GeneratedImage(int Index, int Width, int Height, const QString& Label);

inline constexpr int MethodImageCount = 170;
inline constexpr int CheckStateImageCount = 5;

// Makes the bundled artwork reachable under ":/images" (the lists do it on first use; other
// readers of that folder call it first).
void InitImageArtwork();

// Whether the program carries no artwork for the property icon, check-state picture or
// method picture Index, so that the list shows the generated placeholder (true outside
// the list too).
bool PropertyImageIsGenerated(int Index);
bool CheckStateImageIsGenerated(int Index);
bool MethodImageIsGenerated(int Index);
// The property icons drawn as generated placeholders in this process so far, in the order
// drawn: what a window showed without artwork.
std::vector<int> GeneratedPropertyImagesDrawn();

class TGLOBAL_Images {
 public:
  TGLOBAL_Images();
  ~TGLOBAL_Images();
  TGLOBAL_Images(const TGLOBAL_Images&) = delete;
  TGLOBAL_Images& operator=(const TGLOBAL_Images&) = delete;

  TQuarloImageList VIL_PropertyImages_Classic;           // 687 icons, index = CPR_PropertiesImages
  TQuarloImageList VIL_PropertyImages_Classic_Disabled;  // greyed icons 0 to 685
  TQuarloImageList VIL_PropertyImages_Combined;          // 2i: icon i, 2i + 1: its greyed form
  TQuarloImageList VIL_Quarlo_CheckStateImageList;       // 5 state pictures
  TQuarloImageList MethodImages48;                       // 170 method pictures
  TQuarloImageList PublicationMethodImages48;            // empty; filled by its view

  // The placeholder for a picture file that cannot be found; null when there is none.
  const QPicture* MissingFileImage() const { return FMissingFileImage.get(); }

  // The method-picture strip Number (1 to 3): 48 pixels high, 3840, 3840 and 480 wide.
  static QImage MethodStrip(int Number);

 private:
  std::unique_ptr<QPicture> FMissingFileImage;
};

// The one instance, nullptr until CreateGlobalImages; code that may run without it tests it.
extern TGLOBAL_Images* GLOBAL_Images;
// Creates the instance (once) and sets the list globals below.
void CreateGlobalImages();
void FreeGlobalImages();

extern TQuarloImageList* PropertyImages;
extern TQuarloImageList* PropertyImagesDisabled;
extern TQuarloImageList* CheckStateImages;
extern TQuarloImageList* MethodImages48;
extern TQuarloImageList* PublicationMethodImages48;

// --- render context ----------------------------------------------------------------------

class TGlobalDataModule {
 public:
  TGlobalDataModule();
  ~TGlobalDataModule();
  TGlobalDataModule(const TGlobalDataModule&) = delete;
  TGlobalDataModule& operator=(const TGlobalDataModule&) = delete;

  // The context of the nearest owner that implements IQuarloRenderContext, else of the
  // element itself; RC_Display for nullptr or when nothing implements it.
  TQuarloRenderContext GetRenderContextType(TG_Quarlo* AGraphicChild) const;
  // RC_Display: the display canvas (made on first use); RC_Export: the export canvas.
  QPainter* GetRenderCanvas(TG_Quarlo* AGraphicChild);
  // The device of that canvas; nullptr when there is none.
  QPaintDevice* GetRenderContext(TG_Quarlo* AGraphicChild);
  void SetExportCanvas(QPainter* ACanvas) { FExportCanvas = ACanvas; }

 private:
  QPainter* FExportCanvas = nullptr;  // not owned
  std::unique_ptr<QPicture> FMetaFile_Display;
  std::unique_ptr<QPainter> FMetaFileCanvas_Display;
};

// The one data module, made on first use and kept until the program ends.
TGlobalDataModule& GlobalDataModule();
