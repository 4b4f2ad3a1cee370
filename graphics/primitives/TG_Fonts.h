#pragma once
// Fonts and texts of the graphic model. A text drawn by an element is described by its font
// (TGClass_Font), the text itself with one version per language (TGClass_TextParams) and a
// frame (TGClass_TextFrame); TGClass_TextOut holds the three together.
//
// Font sizes are points at 96 pixels per inch; a font selected for a world system is scaled
// to that system's device units (2.7 page units of 1/100 cm per pixel). The angle is in
// tenths of a degree, counter-clockwise; the device context turns the text by it. The
// alignment word is the device's text-alignment value (0 left and top, 2 right, 6 centre, 8
// bottom); report cells and chart labels keep codes of their own in its two bytes.
//
// Text widths and line heights come from a TTextMeasurer: by default the metrics of the font
// selected into the device context; a font can be given another one (tests use a fixed
// advance per character).

#include <QPoint>
#include <QSize>
#include <array>

#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"

class QFont;

// --- frame keys: marker classes under which the property-frame registry finds the frame
#define QUARLO_FONT_FRAME_KEY(Name)  \
  class Name : public TG_Quarlo {    \
    QUARLO_CLASS(Name, TG_Quarlo)    \
   protected:                        \
    Name() = default;                \
  };
QUARLO_FONT_FRAME_KEY(TGFrame_Font)
QUARLO_FONT_FRAME_KEY(TGFrame_FontBasicOpaque)
QUARLO_FONT_FRAME_KEY(TGFrame_FontBasicAngleHorAlign)
QUARLO_FONT_FRAME_KEY(TGFrame_FontBasicSpecialAlign)
QUARLO_FONT_FRAME_KEY(TGFrame_FontRTFOptions)
QUARLO_FONT_FRAME_KEY(TGFrame_VarTextMacro)
QUARLO_FONT_FRAME_KEY(TGFrame_RTFVarTextMacro)
QUARLO_FONT_FRAME_KEY(TGFrame_RTFSimpleText)
#undef QUARLO_FONT_FRAME_KEY

// The four corners of a rotated text rectangle.
using TQLBT_TextPol = std::array<QPoint, 4>;

// The options of the macro translation of a text; bit n for the option of ordinal n.
enum TSVO_TransOpt : quint8 {
  to_UseChar13 = 0,
  to_DBBackSlashTag = 1,
  to_DBFieldCharSpace = 2,
  to_WithOutReformat = 3,
  to_AsRTF = 4,
  to_StringInApostroph = 5,
  to_DateToFloat = 6,
  to_WithOutCalc = 7,
  to_IgnoreUnknownFields = 8,
  to_WithOutOr = 9,
  to_KeepEmptyFieldMacro = 10,
  to_AppendBlanks = 11,
  to_OnlyKlarTexte = 12,
  to_UseInputLanguage = 13,
  to_UseUILanguage = 14,
  to_GKtoSymbol = 15,
  to_SymboltoGK = 16,
};
using TSVO_TransOpts = quint32;
constexpr TSVO_TransOpts TransOptBit(TSVO_TransOpt o) { return TSVO_TransOpts(1u) << o; }

// Font style bits: bold 0, italic 1, underline 2, strike-out 3.
enum TFontStyleBit : quint8 { fsbBold = 0, fsbItalic = 1, fsbUnderline = 2, fsbStrikeOut = 3 };
using TFontStyles = quint8;

// Measures texts in the font selected into a device context.
class TTextMeasurer {
 public:
  virtual ~TTextMeasurer() = default;
  // The extent of Text (width: advance; height: ascent plus descent) in device units.
  virtual QSize TextExtent(const TDeviceContext& DC, const QString& Text) const;
  // The line height: the font's height plus its external leading, in device units.
  virtual qint32 LineHeight(const TDeviceContext& DC) const;
};
// The measurer of the device context's own font metrics.
const TTextMeasurer& DeviceTextMeasurer();

// Points to device units at 96 pixels per inch, negative (character height), as a device
// font wants it: -MulDiv(Points, 96, 72).
qint32 PointsToFontHeight(qint32 Points);

class TGClass_Font : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Font, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, FontName, QStringLiteral("Arial")),
                    (Word16, 2, FontSize, 8),
                    (Bool, 3, FontBold),
                    (Bool, 4, FontItalic),
                    (Bool, 5, FontUnderline),
                    (Bool, 6, FontStrikeOut),
                    (Plain(Int32), 7, FontColor),
                    (Word16, 8, FontAngle),
                    (Word16, 9, TextAlign),
                    (Bool, 10, Transparent, true),
                    (Plain(Int32), 11, BackColor, 0xFFFFFF),
                    (Byte, 12, FontCharSet, 1))
 public:
  static constexpr int MaxFaceNameLength = 31;

  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  void AssignRuntime(TG_Quarlo* Source) override;

  TColorRef FontColor() const { return TColorRef(GetPVInt32(7)); }
  void SetFontColor(TColorRef v) { SetPVInt32(7, qint32(v)); }
  TColorRef BackColor() const { return TColorRef(GetPVInt32(11)); }
  void SetBackColor(TColorRef v) { SetPVInt32(11, qint32(v)); }

  // --- derived alignment and style
  bool TextAlignTop() const { return (TextAlign() & 8) == 0; }
  bool TextAlignBottom() const { return (TextAlign() & 8) != 0; }
  bool TextAlignLeft() const { return (TextAlign() & 6) == 0; }
  bool TextAlignRight() const { return (TextAlign() & 6) == 2; }
  bool TextAlignCenter() const { return (TextAlign() & 6) == 6; }
  quint8 SpecialHorAlign() const { return quint8(TextAlign() & 0xFF); }
  void SetSpecialHorAlign(quint8 v) { SetTextAlign(quint16((TextAlign() & 0xFF00) | v)); }
  quint8 SpecialVerAlign() const { return quint8(TextAlign() >> 8); }
  void SetSpecialVerAlign(quint8 v) { SetTextAlign(quint16((TextAlign() & 0x00FF) | (v << 8))); }
  TFontStyles FontStyle() const;
  void SetFontStyle(TFontStyles Value);
  bool IstSchraeg() const;
  bool IstSenkrecht() const;

  // The device font of this object: face name cut to 31 characters, height from the size in
  // points (scaled to World's device units when World is given, never smaller than 2 units),
  // weight, flags, and the angle as escapement when UseFontAngle.
  TGdiFont MakeGdiFont(const TWO_System* World, bool UseFontAngle) const;

  // --- selecting into a device context; every SelectFont is paired with one ReleaseFont
  void SelectFont(const TWO_System* World, TDeviceContext& DC, bool OpaqueRect, bool UseFontAngle);
  void ReleaseFont(TDeviceContext& DC);

  // --- measuring
  qint32 GetDCLineHigh(TDeviceContext& DC) const;
  qint32 GetLineHighPixels(const TWO_System& World);
  qint32 GetLineHighWorld(const TWO_System& World);
  void GetDCTextExtend(const TWO_System& World, TDeviceContext& DC, const QString& AText,
                       qint32& XWide, qint32& YWide) const;
  void GetTextExtend(const TWO_System& World, const QString& AText, qint32& XWide, qint32& YWide);
  void GetTextExtendAngle(const TWO_System& World, const QString& AText, qint32& XWide,
                          qint32& YWide);
  void GetMaxTextExtend(const TWO_System& World, const QString& AText, qint32& XWide,
                        qint32& YWide);
  void CalcAnglePoly(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY,
                     TQLBT_TextPol& AnglePoly, TIntRect& NewExtR) const;

  // --- settings
  void ResetSimpleFontParams();
  void CheckFontCharSet();
  // Decodes the string property PropertyIdent of CheckClass anew in code page 1251 when
  // this font is Russian and the stream was read in an 8-bit mode.
  void CheckCyrillicProperty(TG_Quarlo* CheckClass, quint8 PropertyIdent);
  // The HTML tags of the style; the end tags close in the reverse order of the start tags.
  void GetHTMLFontStyle(QString& StartTag, QString& EndTag) const;
  // Name, size in points and style into AFont.
  void GetFontParams(QFont& AFont) const;

  // --- drawing
  void DrawText(TDeviceContext& DC, qint32 X, qint32 Y, const QString& DText) const;
  // At the world point (X, Y); given an export group, a text record instead.
  void DrawAlignedText(TDeviceContext* DC, const TWO_System& World, TG_Quarlo* ParentClass,
                       quint8 ALayer, qint32 X, qint32 Y, const QString& AText);
  void GRFIO_AddText(TG_Quarlo* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                     const QString& TheText);

  // Text in lines (split at CR LF, CR or LF, wrapped at blanks to the width of ARect unless
  // ARect.Right is 2147483647), drawn from line DiffToStart on at ARect's left top with the
  // font already selected into DC, at most MaxLines lines (-1: all). Returns the height of
  // the block; ARect gets the block's extent, DiffToStart the next line to draw or -1.
  // ARect, DrehCX/DrehCY (rotation centre) and CXW/CYW (rotated box) are device units;
  // only ExtRect's Left and Right are used (world units: the separator line's extent).
  qint32 DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, TG_Quarlo* ParentClass,
                           quint8 ALayer, const QString& DText, const TIntRect& ExtRect,
                           TIntRect& ARect, bool CalcOnly, qint32 MaxLines, qint32 DrehCX,
                           qint32 DrehCY, qint32 CXW, qint32 CYW, TGClass_Line* ZLine,
                           qint32& DiffToStart);
  qint32 DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, TG_Quarlo* ParentClass,
                           quint8 ALayer, const QString& DText, const TIntRect& ExtRect,
                           TIntRect& ARect, bool CalcOnly, qint32 DrehCX, qint32 DrehCY,
                           qint32 CXW, qint32 CYW, TGClass_Line* ZLine);
  qint32 DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, const QString& DText,
                           TIntRect& ARect, bool CalcOnly, qint32 MaxLines, qint32& DiffToStart);
  qint32 DrawMultiLineText(TDeviceContext& DC, const TWO_System& World, const QString& DText,
                           TIntRect& ARect, bool CalcOnly, qint32 MaxLines);

  // The lines of Text as DrawMultiLineText draws them: split at line breaks, then wrapped at
  // blanks to MaxW device units (2147483647: no limit).
  QStringList WrapLines(const TDeviceContext& DC, const QString& Text, qint64 MaxW) const;

  // --- run-time members (never stored)
  // The measurer of texts; nullptr: the device context's font metrics.
  const TTextMeasurer* TextMeasurer = nullptr;
  const TTextMeasurer& Measurer() const { return TextMeasurer ? *TextMeasurer : DeviceTextMeasurer(); }
  TGdiFont OldDCFont;
  TColorRef OldDCTextColor = 0;
  int OldDCBKMode = 0;
  TColorRef OldDCBKColor = 0;
  bool UseBKColor = false;

 protected:
  TGClass_Font() = default;
};

// Selects a font for the length of a scope and releases it at its end, also on failure.
class TFontSelection {
 public:
  TFontSelection(TGClass_Font& Font, const TWO_System* World, TDeviceContext& DC, bool OpaqueRect,
                 bool UseFontAngle)
      : FFont(Font), FDC(DC) {
    FFont.SelectFont(World, FDC, OpaqueRect, UseFontAngle);
  }
  ~TFontSelection() { FFont.ReleaseFont(FDC); }
  TFontSelection(const TFontSelection&) = delete;
  TFontSelection& operator=(const TFontSelection&) = delete;

 private:
  TGClass_Font& FFont;
  TDeviceContext& FDC;
};

class TGClass_TextParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TextParams, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Plain(String), 1, Text, ResStr(1008)),
                        (Byte, 2, Translation),
                        (Bool, 3, WordBreak),
                        (Int32, 4, WordBreakBy, 500),
                        (Bool, 5, IgnoreDBBackSlash),
                        (Bool, 6, ReplaceDBBackSlash),
                        (Bool, 7, AllowQuickConfig),
                        (Bool, 8, AsRTF),
                        (Bool, 9, IgnoreUnknownFields),
                        (Child, 10, Text_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  QString GetRTFText() override { return Text(); }
  void SetRTFText(const QString& Value) override { SetText(Value); }
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  TG_Quarlo* GetFrameInfoHandler() override;

  // The version of the user-interface language when there are language versions, else the
  // stored text.
  QString Text() const;
  // The stored text and, outside InitProperties, the version of the current language (an
  // empty Value removes that version).
  void SetText(const QString& Value);
  // The text without RTF formatting.
  QString PlainText() const;
  void SetPlainText(const QString& Value);
  // The text with its line breaks as CR LF, for an edit control.
  QString UIEditText() const;
  void SetUIEditText(const QString& Value);
  void PrepareTranslationParams(quint8 DefaultTRC, qint32& ResultTranslateLanguage,
                                TSVO_TransOpts& TransOptions) const;

  bool FInInitStructure = false;  // not stored

 protected:
  TGClass_TextParams() = default;
};

class TGClass_TextFrame : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TextFrame, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, TextLine, TGClass_Line),
                        (Child, 2, TextBorder, TGClass_Line),
                        (Word16, 3, TopMargin),
                        (Word16, 4, BottomMargin),
                        (Word16, 5, LeftMargin),
                        (Word16, 6, RightMargin))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;

  void SetMargins(quint16 Left, quint16 Top, quint16 Right, quint16 Bottom);

 protected:
  TGClass_TextFrame() = default;
};

class TGClass_TextOut : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TextOut, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, TextParams, TGClass_TextParams, 1),
                    (Child, 2, Font, TGClass_Font, 2),
                    (Child, 3, TextFrame, TGClass_TextFrame, 3))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override;
  void CopyToClipboard() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;

  // The owning text element whose copy and paste this text output stands for; nullptr.
  TG_Quarlo* CopyToClipboardClass() const;

 protected:
  TGClass_TextOut() = default;
};

// The text record of the graphic export: position, font and text.
class TGClass_GrfExpText : public TGClass_GrfExpElement {
  QUARLO_CLASS(TGClass_GrfExpText, TGClass_GrfExpElement)
  QUARLO_PROPERTIES((Plain(Child), 1, GrfExpBaseInfo, TGClass_GrfExpBaseInfo),
                    (Child, 2, Font, TGClass_Font),
                    (String, 3, Text))
 protected:
  TGClass_GrfExpText() = default;
};
