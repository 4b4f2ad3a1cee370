#pragma once
// Named colours and colour palettes: the persistent palette of named Windows colour values,
// the process-wide standard palette of 16 colours, colour blending and gradients, and the
// process-wide custom colours of the colour dialog (gui/graphics/TG_ColorDialog).

#include <QList>
#include <array>

#include "objectmodel/Quarlo.Declare.h"
#include "platform/DeviceContext.h"

class TGClass_NamedColor : public TG_Quarlo {
  QUARLO_CLASS(TGClass_NamedColor, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, EntryName),
                    (Plain(Int32), 2, Color))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  void SetUserClassName(const QString& AName) override;
  qint32 GetImageIndex() override;

  TColorRef Color() const { return TColorRef(GetPVInt32(2)); }
  void SetColor(TColorRef v) { SetPVInt32(2, qint32(v)); }

 protected:
  TGClass_NamedColor() = default;
};

class TGClass_ColorPalette : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ColorPalette, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_NamedColor, tcfb_onlymovedeletebuttons))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  TGClass_NamedColor* AddColor(const QString& AName, TColorRef AColor);
  // The entry at the 0-based Index; nullptr when there is none.
  TGClass_NamedColor* ColorEntry(int Index) const;
  TColorRef GetColor(int Index) const;
  QString GetColorName(int Index) const;
  int GetColorIndexByName(const QString& AName) const;
  int GetColorIndexByColor(TColorRef AColor) const;
  // Empties the palette and appends ACount entries along the gradient through Colors, named
  // "0x" + six upper-case hexadecimal digits + "h".
  void AddGradientColors(const QList<TColorRef>& Colors, int ACount);

 protected:
  TGClass_ColorPalette() = default;
};

// The standard palette; nullptr before InitStdColorPalette and after FreeStdColorPalette.
TGClass_ColorPalette* StdColorPalette();
// Creates the standard palette when needed, empties it and appends the 16 colours named in
// the user-interface language.
void InitStdColorPalette();
void FreeStdColorPalette();

// A colour with system colour constants ($80000000 + index) resolved to RGB.
TColorRef ColorToRGB(TColorRef Color);
// Each of red, green and blue is Round(a + (b - a) * X), ties to even, kept within 0..255.
TColorRef BlendColors(TColorRef Color1, TColorRef Color2, double X);
// The colour at X (0..1) along the gradient through Colors; fewer than two colours raise
// an internal error.
TColorRef GradientColorAt(const QList<TColorRef>& Colors, double X);

// The custom colours of the colour dialog, held for the whole process (start: 0).
std::array<TColorRef, 16>& CustomColors();
