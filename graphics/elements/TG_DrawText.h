#pragma once
// The text element: one plain or rich text at a position point, aligned by its font,
// optionally wrapped into a width, rotated by the font angle, with an optional background
// and frame. It is also the text-drawing service of other element kinds, which prepare a
// temporary text element (PrepareSimpleText) and let it measure and draw their texts.
// For the portal a text can be sent as an HTML div instead of being drawn into the image.

#include <optional>
#include <typeinfo>

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Fonts.h"

// Program-wide background switches of every text (UI thread only): with
// DrawTextBackgroundRect the text is drawn on a transparent background and the element
// draws its background itself; without it the font is selected opaque in its back colour.
// WhiteIsTransparent: a white back colour counts as no background.
extern bool DrawTextBackgroundRect;
extern bool WhiteIsTransparent;

enum TTextRenderType : quint8 { ptro_image = 0, ptro_html = 1 };

// How the portal receives a text: drawn into the page image, or as an HTML div over it.
class TGClass_QLTextRenderOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QLTextRenderOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, TextRenderType))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 190; }
  quint16 GetClassChangeMsg() override { return 293; }
  TTextRenderType GetTextRenderType() const { return TextRenderType() == ptro_html ? ptro_html : ptro_image; }
  void SetTextRenderType(TTextRenderType AValue) { SetTextRenderType(quint8(AValue)); }

 protected:
  TGClass_QLTextRenderOptions() = default;
};

// Text with the five HTML markup characters written as entities (& < > " '), and, unless
// OnlyMarkup, also the German umlauts and the sharp s.
QString HTMLEscapedText(const QString& AText, bool OnlyMarkup);

class TGClass_DrawText : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawText, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, TextO, TGClass_TextOut, 2),
                    (Child, 5, TextRenderOptions, TGClass_QLTextRenderOptions))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  // With portal output enabled also the portal options, under the graphic properties.
  void TreeViewUI_CreateChildNodes() override;
  TG_Quarlo* GetFont() override { return Font(); }
  TIntRect CalculateScreenRefreshRectangle() override;
  void IntDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;
  void CheckStyle() override;
  QString GetObjName() override;
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  void QView_AddElementReferences(TG_Quarlo* Config, TG_Quarlo* ElementTypes, TG_Quarlo* References) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;
  QString PORTAL_RenderDiv(const TWO_System& World) override;
  QString PORTAL_RenderText() override;

  // Fills OutPutText (with ForDrawToDevice only when it is empty); an empty text becomes
  // the placeholder "?", drawn on the screen only.
  virtual void GetOutPutText(bool ForDrawToDevice);
  // The colour to draw with; here the font colour.
  virtual TColorRef GetConditionFontColor();

  // --- the text children
  TGClass_TextParams* TextParams() const { return TextO() ? TextO()->TextParams() : nullptr; }
  TGClass_Font* Font() const { return TextO() ? TextO()->Font() : nullptr; }
  TGClass_TextFrame* TextFrame() const { return TextO() ? TextO()->TextFrame() : nullptr; }
  TTextRenderType TextRenderType() const {
    return TextRenderOptions() ? TextRenderOptions()->GetTextRenderType() : ptro_image;
  }

  // --- layout
  // What laying out a plain text gives: the unrotated width and height and the widest line
  // (world units). A layout holds for the same text, font, word break, box width and world
  // scale, on any device (texts are measured at 96 pixels per inch).
  struct TTextLayout {
    qint32 TextXWide = 0;
    qint32 TextYWide = 0;
    qint32 WidestLine = 0;
    bool operator==(const TTextLayout&) const = default;
  };
  // The layout the last CalcExtention made (or was handed).
  TTextLayout LastLayout() const { return {RTextXWide, RTextYWide, RealMLineTextXWide}; }
  // Lays out OutPutText (the font selected into CalcDC, except for rich text): the
  // unrotated width and height and the widest line; sets the size and keeps the alignment
  // point.
  void CalcExtention(TDeviceContext& CalcDC, const TWO_System& World, qint32& RTextXWide, qint32& RTextYWide,
                     qint32& MLineTextXWide);
  TIntRect GetTextFrameRectangle() const;
  bool IstEinzeilig() const;
  bool UseRectangleExtension() const;
  bool HasBackground() const;
  void KorrAlign(qint32 OldXWide, qint32 OldYWide);
  void PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const;
  void CalcAngleAlignPoint(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY, TIntRect& NewExtR);

  // --- text operations for other elements
  void PrepareSimpleText(TG_Quarlo* AParentQuarlo, quint8 Layer, TGClass_Font* Schriftart);
  void SetProperties(qint32 AXPos, qint32 AYPos, quint8 Layer, const QString& AText, quint16 AAlign,
                     TGClass_Font* AFont, TDeviceContext* CalcDC);
  void CalcTextExtentionNoWordBreak(TDeviceContext& CalcDC, const TWO_System& World, const QString& AText,
                                    qint32& AXWide, qint32& AYWide);
  void CalcTextExtentionWordBreak(TDeviceContext& CalcDC, const TWO_System& World, const QString& AText,
                                  qint32 GivenXWide, qint32& AXWide, qint32& AYWide);
  qint32 CalcTextHeight(TDeviceContext& CalcDC, const TWO_System& World);
  TIntRect CalcTextExtentionAligned(TDeviceContext& DC, const TWO_System& World, quint16 Align, bool WordBreak,
                                    qint32 AlignedX, qint32 AlignedY, const QString& TheText);
  TIntRect AlignedTextOut(TDeviceContext* ADrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                          const TQL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak, qint32 AlignedX,
                          qint32 AlignedY, const QString& TheText, bool CalcExtentionOnly);
  TIntRect AlignedTextOutFontAlign(TDeviceContext* ADrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                   const TQL_DrawOptions& DrawOpt, bool WordBreak, qint32 AlignedX, qint32 AlignedY,
                                   const QString& TheText, bool CalcExtentionOnly);
  // Draws TheText onto DrawDC as AlignedTextOut without a word break and without a group
  // draws it, where that needs no measuring: a level single line of plain text without
  // background or frame starts at the aligned point itself (the device aligns it). Returns
  // false, drawing nothing, for any other text; its size and extent are left as they were.
  bool AlignedLevelLineOut(TDeviceContext& DrawDC, const TWO_System& World, const TQL_DrawOptions& DrawOpt,
                           quint16 Align, qint32 AlignedX, qint32 AlignedY, const QString& TheText);
  void RectangleTextOut(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                        const TQL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak, const TIntRect& DestRect,
                        const QString& TheText);
  // The lines a level plain text of several lines is drawn in, as the device context gets
  // them, and what they hold for: the text, the device font, its measurer and the generation
  // of the kept font measurements, the kind and resolution of the device and the width wrapped
  // into (device units). Lines measured by a font's own measurer are never taken again.
  struct TDrawnLines {
    QString Text;
    QStringList Lines;
    qint32 LineHeight = 0;
    TGdiFont DeviceFont;
    const TTextMeasurer* Measurer = nullptr;
    quint64 Fonts = 0;
    const std::type_info* Device = nullptr;
    int DevicePixels = 0;
    qint64 Width = -1;
    // Set when RectangleTextOutFontAlign drew the lines straight onto a device: the layout,
    // the alignment and the box size it drew them for and where their block started (world
    // units from the box's top left corner).
    bool Placed = false;
    TTextLayout Layout;
    quint16 Align = 0;
    qint32 BoxWidth = 0, BoxHeight = 0, OffsetX = 0, OffsetY = 0;
  };
  // Draws TheText in DestRect, aligned by the font. Known, when given, is the layout of
  // TheText in this font, word break and DestRect's width at World's scale that the caller
  // measured before (LastLayout of an element in the same state): the text is not laid out
  // again. Without it a layout this element made for the same text, font, word break, width
  // and scale is used again; anything else is laid out afresh. Lines, when given, are the
  // lines of TheText a drawing kept before: a level text of several lines drawn straight onto
  // the device takes them where they hold for this drawing, and keeps its own in them
  // otherwise.
  void RectangleTextOutFontAlign(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                 const TQL_DrawOptions& DrawOpt, bool WordBreak, const TIntRect& DestRect,
                                 const QString& TheText, const TTextLayout* Known = nullptr,
                                 TDrawnLines* Lines = nullptr);
  // Draws TheText in DestRect with word break onto DrawDC as RectangleTextOutFontAlign with
  // the layout Known and the kept Lines draws it, without laying it out or placing the
  // element: only where such a drawing placed Lines for a box of DestRect's size, the same
  // layout and alignment, and the text is a level plain one without background, frame or
  // separator lines. Returns false, drawing nothing, otherwise. The element's size, place and
  // kept layouts are left as they were.
  bool DrawKeptText(TDeviceContext& DrawDC, const TWO_System& World, const TQL_DrawOptions& DrawOpt,
                    const TIntRect& DestRect, const QString& TheText, const TTextLayout& Known, TDrawnLines& Lines);
  void PointTextOut(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt, qint32 X, qint32 Y, const QString& TheText);

  // --- run-time state
  QString OutPutText;
  // False: the font is never selected on an opaque background, whatever
  // DrawTextBackgroundRect says (an element's own choice, seen by no other drawing).
  bool OpaqueBackground = true;
  bool OutScreenOnly = false;
  TQLBT_TextPol AnglePoly{};
  qint32 AlignX = 0;
  qint32 AlignY = 0;
  bool BuildExpGroup = true;
  qint32 SitePlanSceneOffsetX = 0;
  qint32 SitePlanSceneOffsetY = 0;
  // The unrotated text size and the widest line of the last layout.
  qint32 RTextXWide = 0;
  qint32 RTextYWide = 0;

 protected:
  TGClass_DrawText() = default;

 private:
  qint32 Angle() const;
  void CalcPlainExtention(TDeviceContext& CalcDC, const TWO_System& World, qint32& ARTextXWide,
                          qint32& ARTextYWide, qint32& MLineTextXWide);
  // Measures OutPutText on CalcDC (the font selected); changes no size of the element.
  void MeasurePlainText(TDeviceContext& CalcDC, const TWO_System& World, TTextLayout& Layout);
  // Sets the element's size from Layout as a layout of OutPutText; OldXWide and OldYWide
  // are the size before it, for the alignment.
  void ApplyPlainLayout(const TTextLayout& Layout, qint32 OldXWide, qint32 OldYWide);
  // Takes Layout as the layout of OutPutText, as CalcExtention would have made it.
  void UsePlainLayout(const TTextLayout& Layout);
  void CalcRTFExtention(qint32& ARTextXWide, qint32& ARTextYWide, qint32& MLineTextXWide);
  void MoveOldVerticalText(qint32 W, qint32 H);
  void DrawPlainText(TDeviceContext* DrawDC, TG_Quarlo* Target, const TWO_System& World,
                     const TQL_DrawOptions& DrawOpt, const QString& AText);
  // Draws the lines of AText from the top left of ARect (device units) as the font's
  // multi-line drawing draws a level text without separator lines, taking them from
  // FDrawnLines where they hold and keeping them there otherwise; the font is selected.
  void DrawKeptLines(TDeviceContext& DC, const QString& AText, const TIntRect& ARect);
  void DrawRTFText(TDeviceContext& DrawDC, const TWO_System& World, const TQL_DrawOptions& DrawOpt);
  void DrawTextBackground(TDeviceContext* DrawDC, TG_Quarlo* Target, const TWO_System& World);
  void DrawTextFrame(TDeviceContext* DrawDC, TG_Quarlo* Target, const TWO_System& World,
                     const TQL_DrawOptions& DrawOpt);
  // The addition from the top-left corner to the alignment point (position point rule).
  void AlignOffsets(qint32 XW, qint32 YW, qint32 PointHeight, qint32& AddX, qint32& AddY) const;

  // Everything the layout at drawing time depends on: the output text, the font's shape,
  // the word break, the position and size, the mapping to the device and the kind of
  // device with its resolution and text measurer. A draw that finds the state the last draw's layout left
  // behind lays the text out no more; any other layout forgets it.
  struct TTextLayoutKey {
    QString Text;
    QString FontName;
    quint16 FontSize = 0, FontAngle = 0, TextAlign = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false, AsRTF = false, WordBreak = false;
    quint8 CharSet = 0;
    qint32 WordBreakBy = 0;
    qint32 XPos = 0, YPos = 0, XWide = 0, YWide = 0, MinXWide = 0, MinYWide = 0;
    double WX0 = 0, WX1 = 0, WY0 = 0, WY1 = 0;
    const std::type_info* Device = nullptr;
    int DevicePixels = 0;  // the device's pixels per inch
    const TTextMeasurer* Measurer = nullptr;
    bool operator==(const TTextLayoutKey&) const = default;
  };
  TTextLayoutKey LayoutKey(const TDeviceContext& DC, const TWO_System& World) const;
  std::optional<TTextLayoutKey> FLaidOut;
  // What a plain layout depends on: the text, the font's shape and measurer, the word break,
  // the box width, the world's scale and the generation of the kept font measurements.
  struct TMeasureKey {
    QString Text;
    QString FontName;
    quint16 FontSize = 0, FontAngle = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false, WordBreak = false;
    quint8 CharSet = 0;
    qint32 WordBreakBy = 0, XWide = 0;
    double XS = 0, YS = 0;
    const TTextMeasurer* Measurer = nullptr;
    quint64 Fonts = 0;
    bool operator==(const TMeasureKey&) const = default;
  };
  TMeasureKey MeasureKey(const TWO_System& World) const;
  // The last plain layout RectangleTextOutFontAlign measured, under its key.
  std::optional<std::pair<TMeasureKey, TTextLayout>> FMeasured;
  // The caller's kept lines of the text RectangleTextOutFontAlign is drawing, or nullptr, and
  // whether the drawing drew them.
  TDrawnLines* FDrawnLines = nullptr;
  bool FDrewKeptLines = false;
};
