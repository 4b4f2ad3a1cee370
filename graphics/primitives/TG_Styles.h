#pragma once
// Pen and brush style palettes. Lines and fills store a style number, the index into one of
// two process-wide palettes: the pen style palette names the line styles and holds the dash
// patterns (hundredths of a millimetre) that lines scale with the world system; the brush
// style palette names the fills and makes the brush of a style number in two colours.

#include <QImage>

#include "objectmodel/Quarlo.Declare.h"
#include "platform/DeviceContext.h"

class TGClass_UserPenStyleItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserPenStyleItem, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, DashLen),
                    (Word32, 2, SpaceLen))
 protected:
  TGClass_UserPenStyleItem() = default;
};

class TGClass_UserPenStyleItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_UserPenStyleItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_UserPenStyleItem, tcfb_onlymovedeletebuttons))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_UserPenStyleItem* AddPenStyleItem(quint32 DashLen, quint32 SpaceLen);
  // The item at the 0-based Index; nullptr when there is none.
  TGClass_UserPenStyleItem* Item(int Index) const;

 protected:
  TGClass_UserPenStyleItems() = default;
};

class TGClass_NamedPenStyle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedPenStyle, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EntryName),
                    (Word32, 2, WinPenStyle),
                    (Child, 3, UserPenStyleItems, TGClass_UserPenStyleItems))
 public:
  QString GetUserClassName() override;
  void SetUserClassName(const QString& AName) override;
  qint32 GetImageIndex() override;


 protected:
  TGClass_NamedPenStyle() = default;
};

class TGClass_PenStylePalette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PenStylePalette, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_NamedPenStyle))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_NamedPenStyle* AddPenStyle(const QString& AName, quint32 AWinStyle);
  TGClass_NamedPenStyle* PenStyle(int Index) const;
  QString GetPenStyleName(int Index) const;
  int GetPenStyleIndexByName(const QString& AName) const;

 protected:
  TGClass_PenStylePalette() = default;
};

class TGClass_NamedBrushStyle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedBrushStyle, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EntryName),
                    (Word32, 2, WinBrushStyle),
                    (Word32, 3, WinBrushHatch),
                    (String, 4, HatchResourceName))
 protected:
  TGClass_NamedBrushStyle() = default;
};

class TGClass_BrushStylePalette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_BrushStylePalette, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_NamedBrushStyle))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_NamedBrushStyle* AddBrushStyle(const QString& AName, quint32 AWinBrushStyle,
                                         quint32 AWinBrushHatch, const QString& AHatchResourceName);
  TGClass_NamedBrushStyle* BrushStyle(int Index) const;
  QString GetBrushStyleName(int Index) const;
  int GetBrushStyleIndexByName(const QString& AName) const;

 protected:
  TGClass_BrushStylePalette() = default;
};

// The standard palettes; nullptr before their Init and after their Free.
TGClass_PenStylePalette* StdPenStylePalette();
TGClass_BrushStylePalette* StdBrushStylePalette();
void InitStdPenStyles();
void InitStdBrushStyles();
void FreeStdPenStyles();
void FreeStdBrushStyles();

// The 8 x 8 monochrome pattern of a pattern brush ("Left2", "Right2", "Down2", "Up2",
// "Dot1" to "Dot6", "Block", "Wand"; case ignored); a null image for any other name.
QImage HatchPattern(const QString& ResourceName);

// The brush of style number BrushStyle in the standard brush palette: drawn in SignColor;
// from style 2 on the context's background colour becomes FullColor (hatch gaps and the 0
// bits of patterns show it). The text colour becomes SignColor. OldBKC and OldTextC receive
// what ReleaseStyleBrush puts back. A style beyond the palette gives a hollow brush.
TGdiBrush CreateStyleBrush(TDeviceContext& DC, qint32 BrushStyle, TColorRef FullColor,
                           TColorRef SignColor, TColorRef& OldBKC, TColorRef& OldTextC);
void ReleaseStyleBrush(TDeviceContext& DC, TColorRef OldBKC, TColorRef OldTextC);
TGdiBrush CreateHollowBrush();
TGdiBrush CreateSolidBrush(TColorRef Color);
// Hollow when WhiteToHollow is set and Color is white, else solid.
TGdiBrush CreateColorBrush(TColorRef Color, bool WhiteToHollow);
