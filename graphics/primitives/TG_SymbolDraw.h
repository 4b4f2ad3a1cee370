#pragma once
// Drawing a graphic symbol into a world rectangle: library symbols from their command lists
// (rotated and fitted when the symbol has an angle), the built-in families through the
// consistency, sample and groundwater drawings. On a device context, or as shapes into a
// graphic-export group (ParentClass). Nothing here throws: a symbol that cannot be drawn
// leaves nothing, and the failure is logged (category "quarlo.graphics.draw").

#include <QtGlobal>
#include <memory>
#include <vector>

#include "objectmodel/TG_OBJ.h"

class QString;
class TDeviceContext;
class TG_Quarlo;
class TGClass_BasicDrawCommands;
class TGClass_BasicSymbol;
class TGClass_GraphicSymbol;
class TGClass_SignOutLine;
class TWO_System;

// The symbol's box of 100 x 100 is mapped onto X .. X + XWide, Y .. Y + YWide (world units).
// ParentClass nullptr draws on DC; otherwise the shapes go to that export group on Layer
// and DC is not touched.
void DrawSymbolToWorld(TDeviceContext* DC, TG_Quarlo* ParentClass,
                       TGClass_GraphicSymbol* AGraphicSymbol, const TWO_System& World,
                       quint8 Layer, qint32 X, qint32 Y, qint32 XWide, qint32 YWide);

// One place of a symbol: its box in world units, as DrawSymbolToWorld takes it.
struct TSymbolBox {
  qint32 X, Y, XWide, YWide;
};

// A symbol looked up once, with the shape writers of its passes made once, for drawing it
// at many places with the same look (the points of a chart series). Each place is drawn
// exactly as DrawSymbolToWorld draws it. The symbol and its library must stay unchanged
// while the prepared symbol is used. Nothing here throws; failures are logged.
class TPreparedSymbol {
 public:
  explicit TPreparedSymbol(TGClass_GraphicSymbol* AGraphicSymbol);
  ~TPreparedSymbol();
  TPreparedSymbol(const TPreparedSymbol&) = delete;
  TPreparedSymbol& operator=(const TPreparedSymbol&) = delete;

  // One place.
  void Draw(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer, qint32 X, qint32 Y,
            qint32 XWide, qint32 YWide);
  // The places in order. On a device, a library symbol drawn in a single pass selects its
  // pen and brush once for all of them (the same pixels as one selection per place).
  void DrawAll(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
               const std::vector<TSymbolBox>& ABoxes);

 private:
  enum class TKind : quint8 { None, Library, Consistency, Sample, Groundwater };
  void DrawLibrary(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer, qint32 X, qint32 Y,
                   qint32 XWide, qint32 YWide);

  TKind FKind = TKind::None;
  TGClass_GraphicSymbol* FSymbol = nullptr;
  quint16 FNumber = 0;
  quint16 FAngle = 0;
  bool FScaleRotated = false;
  // Library symbols: the writer of each pass (none where the pass is not drawn).
  TQuarloPtr<TGClass_SignOutLine> FBack, FFill, FEmpty;
  const TGClass_BasicDrawCommands* FFillCommands = nullptr;
  const TGClass_BasicDrawCommands* FEmptyCommands = nullptr;
  // The pens and brushes of the fill and outline writers, taken once (the writers are the
  // prepared symbol's own and do not change).
  struct TLooks;
  std::unique_ptr<TLooks> FLooks;
};

// The prepared symbol of one element, kept between its draws: Get prepares it again only when the symbol's values
// (its definitions and sign outline), the library symbol they name or that symbol's command lists are no longer
// those it was prepared from (a library loaded, refreshed or unloaded, a symbol replaced); Clear forgets it.
class TKeptSymbol {
 public:
  TKeptSymbol();
  ~TKeptSymbol();
  TKeptSymbol(const TKeptSymbol&) = delete;
  TKeptSymbol& operator=(const TKeptSymbol&) = delete;

  TPreparedSymbol& Get(TGClass_GraphicSymbol* AGraphicSymbol);
  void Clear();
  // How often Get prepared the symbol.
  int Preparations() const { return FPreparations; }

 private:
  struct TSource;
  bool Fits(TGClass_GraphicSymbol* AGraphicSymbol) const;
  std::unique_ptr<TPreparedSymbol> FPrepared;
  std::unique_ptr<TSource> FSource;
  int FPreparations = 0;
};

// The fit factor of a square rotated by Angle (radians) into the unrotated box: 1 at 0 and
// 90 degrees, 0.7071 at 45.
double RotatedSymbolFitFactor(double Angle);

// Number of segments of a rotated ellipse in a box of that size: max / 5, within 20 .. 500.
int RotatedEllipseSegments(qint32 XWide, qint32 YWide);

// Writes a failure that a drawing routine swallows to the log; Where names the routine.
void LogSwallowedDrawError(const char* Where, const char* What);
