#pragma once
// The persistent picture of layouts: where its bytes come from (a data source), how it is
// drawn (draw options), its portal link, its bar-code options and the effect parameters.
// The data source holds embedded bytes and builds from them, once, the display object that
// drawing uses: a metafile, a nested graphic document or a raster picture.
//
// Metafiles are kept byte for byte; their size comes from the metafile header. A metafile is
// played into the rectangle its proportions give: its records turned into SVG by libemf2svg's
// converter (a process of its own) and drawn through QtSvg. Records the player cannot read draw the missing-picture mark
// there instead (the bytes stay as they are). A nested graphic document (class 135, above this library) is made
// through the class registry and drawn through its DrawQuarloClass; graphics nested in
// pictures of graphics are refused beyond PictureGraphicMaxNesting levels.

#include <QByteArray>
#include <QString>
#include <memory>

#include "base/Ext_math.h"
#include "base/SignRecords.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Picture.h"
#include "graphics/primitives/World.h"
#include "graphics/reportmodel/TG_ReportCols.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_DocumentItem;
class TDeviceContext;
class QPainter;
class QRectF;
class QSvgRenderer;

// The format of the bytes of a picture file (TGraphImageFormat, in the order of the picture
// wrapper's TSJPGImageFormat).
using TQuarloImageFormat = TGraphImageFormat;

enum TGraphVarPictureSource : quint8 {
  gvps_file = 0,
  gvps_layoutlist = 1,
  gvps_adc = 2,
  gvps_classdata = 3,
  gvps_BarCode = 4,
};
enum TGraphPictureADCLink : quint8 {
  gpadcl_database = 0,
  gpadcl_project = 1,
  gpadcl_location = 2,
  gpadcl_invid = 3,
};

// Deepest nesting of graphic documents inside pictures of graphic documents.
inline constexpr int PictureGraphicMaxNesting = 8;

// The bytes of an enhanced metafile with the size its header gives (0.01 mm). Parse raises
// EQuarloError 2816 for bytes that are no metafile (too short, another record type or
// signature, a frame without extent).
class TQuarloMetafile {
 public:
  static std::unique_ptr<TQuarloMetafile> Parse(const QByteArray& Bytes, const QString& ErrorName);
  // Draws the metafile stretched over Target. The records are converted once, on the first
  // call; false (and nothing drawn) where they cannot be read: a record running past the end
  // or too small, no end record, or a conversion the player refuses.
  bool Play(QPainter& Painter, const QRectF& Target);
  QByteArray Bytes;
  qint32 Width = 0, Height = 0;

 private:
  bool FConverted = false;
  std::shared_ptr<QSvgRenderer> FRenderer;
};

// True where the header's size of the file is no more than the bytes, its description and
// pixel format lie inside the header record (their offsets too, even with a length of 0) and
// the records follow each other up to the end record, each at least its type and size long, a
// multiple of four and inside the bytes. The player trusts these fields: Play converts only
// records that pass.
bool MetafileRecordsReadable(const QByteArray& Bytes);

// The mark drawn where a picture cannot be shown: a grey frame with its two diagonals.
void DrawMissingPictureMark(TDeviceContext& DC, const TIntRect& DeviceRect);

class TGClass_PictureCreateFromURL : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureCreateFromURL, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, CreateFromURL))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_PictureCreateFromURL() = default;
};

// The key under which the frame registry finds the frame of a variable picture's source.
class TGFrame_VarPictureDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_VarPictureDataSource, TG_Quarlo)
 protected:
  TGFrame_VarPictureDataSource() = default;
};

class TGClass_PictureDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureDataSource, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, PictureType, TGraphPictureType, gpt_empty),
                    (Enum, 2, PictureSubType, TQuarloImageFormat, gifmt_unknown),
                    (String, 3, DataSourceName),
                    (Plain(Stream), 4, PictureData),
                    (Enum, 5, VarPictureSource, TGraphVarPictureSource, gvps_file),
                    (Enum, 6, PictureADCLink, TGraphPictureADCLink, gpadcl_location),
                    (String, 7, PictureSourceMacro),
                    (Byte, 8, MacroTRC),
                    (Bool, 9, PrintIcon),
                    (String, 10, MacroDataSource),
                    (Bool, 11, ShowSingleDocOnEveryPage, true))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 202; }
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // No property 12 is declared: always nullptr.
  TGClass_PictureCreateFromURL* PictureCreateFromURL() const;

  // The stream of property 4; nullptr when none.
  TQuarloStream* PictureData() const { return GetStreamProperty(4); }
  // Every writer of the bytes goes through these: the display object is cleared with them,
  // so that new bytes never show an old picture.
  void SetPictureBytes(const QByteArray& Bytes);
  void SetPictureData(TQuarloStream* Value);  // owned from then on; nullptr: no stream
  // The stream taken out of the property (the property keeps none); nullptr when none.
  TQuarloStream* DetachPictureData();
  // Puts a detached stream back, the display object untouched (the bytes are the same).
  void RestorePictureData(TQuarloStream* Value) { SetStreamProperty(4, Value); }

  void ClearADCObject() { CurrentADCObject = nullptr; }
  void ClearPRDATA();
  void ClearPicture();
  void PictureDataNeeded();
  void PreparePictureClass();
  void NewPictureFromFile(const QString& AFileName);
  void PictureFromStream(TQuarloStream& AImageStream);
  QString GetSaveFileFilter() const;
  QString GetSaveFileExtention() const;
  bool GetImageSize(qint32& W, qint32& H) const;
  bool IsQuarloGraphic() const;
  TSJPGImage* GetMCMImage() const;
  TQuarloStream* GetMCMPictureData() const;

  // The display objects (at most one is set).
  TQuarloMetafile* Metafile() const { return FMetafile.get(); }
  TG_Quarlo* Graphic() const { return FGraphic.get(); }
  TSJPGImage* Image() const { return FImage.get(); }
  bool HasPRDATA() const { return FMetafile || FGraphic || FImage; }

  TGClass_DocumentItem* CurrentADCObject = nullptr;  // not owned

 protected:
  TGClass_PictureDataSource() = default;

 private:
  QByteArray Bytes() const;
  std::unique_ptr<TQuarloMetafile> FMetafile;
  TQuarloPtr<TG_Quarlo> FGraphic;
  std::unique_ptr<TSJPGImage> FImage;
};

class TGClass_PictureDrawOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureDrawOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, Transparent), (Int32, 2, MonochromeColor), (Bool, 3, KeepAspect, true),
                    (Bool, 4, TransparentByColor), (Int32, 5, TransparentColor, 0xFFFFFF),
                    (Child, 6, QuarloObjectLineStyle, TGClass_Line))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return 201; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_PictureDrawOptions() = default;
};

class TGClass_QLPortalLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLPortalLink, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, MFrameObjIndex, 1), (Child, 2, QLConditionLinks, TGClass_QLConditionLinks, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 253; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QLPortalLink() = default;
};

// --- effect parameters (stored only; no pixel is changed by them)
class TGClass_PictureEffectShadow : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureEffectShadow, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawShadow), (Int16, 2, XOffset, 20), (Int16, 3, YOffset, 20), (Byte, 4, Alpha, 200),
                    (Int32, 5, Color))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 4; }
  quint16 GetClassChangeMsg() override { return 217; }
  quint8 GUIAlpha() const { return quint8(255 - Alpha()); }
  void SetGUIAlpha(quint8 Value) { SetAlpha(quint8(255 - Value)); }

 protected:
  TGClass_PictureEffectShadow() = default;
};

class TGClass_PictureEffectColoring : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureEffectColoring, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, Coloring), (Byte, 2, Hue), (Byte, 3, Saturation, 239), (Int16, 4, Brightness))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 68; }
  quint16 GetClassChangeMsg() override { return 218; }

 protected:
  TGClass_PictureEffectColoring() = default;
};

class TGClass_PictureEffectVignette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureEffectVignette, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawVignette), (Int16, 2, Dimension, 10))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 69; }
  quint16 GetClassChangeMsg() override { return 219; }

 protected:
  TGClass_PictureEffectVignette() = default;
};

class TGClass_PictureEffectTransparency : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureEffectTransparency, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseTransparency), (Byte, 2, Transparency, 255))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 450; }
  quint16 GetClassChangeMsg() override { return 220; }
  quint8 GUITransparency() const { return quint8(255 - Transparency()); }
  void SetGUITransparency(quint8 Value) { SetTransparency(quint8(255 - Value)); }

 protected:
  TGClass_PictureEffectTransparency() = default;
};

class TGClass_PictureEffects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PictureEffects, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseEffects), (Child, 2, EffectShadow, TGClass_PictureEffectShadow, 3),
                    (Child, 3, EffectColoring, TGClass_PictureEffectColoring, 2),
                    (Child, 4, EffectVignette, TGClass_PictureEffectVignette, 4),
                    (Child, 5, EffectTransparency, TGClass_PictureEffectTransparency, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 85; }
  quint16 GetClassChangeMsg() override { return 216; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_PictureEffects() = default;
};

class TGClass_Picture : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Picture, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, PictureDataSource, TGClass_PictureDataSource, 1),
                    (Child, 2, PictureDrawOptions, TGClass_PictureDrawOptions, 2),
                    (Child, 3, QLPortalLink, TGClass_QLPortalLink),
                    (Child, 5, PictureBarCodeOptions, TGClass_PictureBarCodeOptions))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 202; }

  // No property 4 is declared: always nullptr.
  TGClass_PictureEffects* PictureEffects() const;

  void PreparePicture();
  // Draws into OutRect (world coordinates); false when nothing was drawn.
  bool WorldDrawDC(const TWO_System& World, TDeviceContext* DC, const TQL_DrawOptions& DrawOpt,
                   const TIntRect& OutRect);

  // The effect operations: they change nothing.
  void PrepareEffects() {}
  void PictureEffectsChanged() {}
  void PreparePictureEffectShadow() {}
  void RemovePictureEffectShadow() {}
  void PreparePictureEffectColoring() {}
  void RemovePictureEffectColoring() {}
  void PreparePictureEffectVignette() {}
  void RemovePictureEffectVignette() {}
  void PreparePictureEffectTransparency() {}
  void RemovePictureEffectTransparency() {}

  TIntRect LastDrawRectangle;
  // The world square of the last document icon drawn.
  TIntRect LastIconRectangle;
  // The raster operation and transparent colour the last picture file was drawn with (for
  // the problem report and tests).
  quint32 LastCopyMode = 0;
  bool LastUsedTransparentColor = false;

 protected:
  TGClass_Picture() = default;

 private:
  bool DrawDocument(const TWO_System& World, TDeviceContext* DC, const TQL_DrawOptions& DrawOpt,
                    const TIntRect& OutRect, qint32 PixelsPerInch);
};
