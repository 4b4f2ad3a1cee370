#pragma once
// The world coordinate system of every graphic: TWO_System maps a window of real world
// coordinates onto a viewport of integer device coordinates, optionally fitted to equal
// scales, and draws the elementary shapes with world arguments on a device context. Beside
// it: the draw options handed down the drawing of elements, the graphic editor options, and
// a few free routines for GDI ranges and scale numbers.
//
// Page systems use page units of 1/100 cm with world y growing downwards like device y.
// Rounding is to the nearest integer with ties to even. Every real that becomes a device
// coordinate is clamped to the 32-bit range first (a NaN becomes 0).

#include <QtGlobal>

#include "base/Ext_math.h"
#include "platform/DeviceContext.h"

enum FitType : quint8 { LeftLower, Center, RightUpper, UnFit };
enum TRenderMode : quint8 { rm_GDI, rm_SKIA };
enum TSelectionRectangleCorner : quint8 {
  src_TopLeft,
  src_TopRight,
  src_BottomLeft,
  src_BottomRight
};
// Bit n for the corner of ordinal n.
using TSelectionRectangleCorners = quint8;
inline constexpr TSelectionRectangleCorners AllSelectionCorners = 0x0F;

// An extent of the GIS layer: four reals.
struct TGIS_Extent {
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  bool operator==(const TGIS_Extent&) const = default;
};

// The world length of two device units of the last system set up (at least 1; 2 when it
// rounds to 0). Read by the extent calculation of lines and polylines.
extern qint32 WorldPixelTolerance;
// The world length of two device pixels of the last system set up, rounded (0 taken as 2;
// its size in a mirrored world).
// Read by the extents of lines and polylines.
extern qint32 TwoPixelWorldWide;

// Round to the nearest integer, ties to even, after clamping to the 32-bit range; a NaN
// gives 0.
qint32 RoundToInt32(double Value);

class TWO_System {
 public:
  TWO_System(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V, qint32 X2V,
             qint32 Y2V, bool Fitting, FitType WhatFit);
  // World and device coincide: (0, PageFY, PageFX, 0) onto (0, PageFY, PageFX, 0).
  static TWO_System CreatePage(qint32 PageFX, qint32 PageFY);

  void Setup(double X1W, double Y1W, double X2W, double Y2W, qint32 X1V, qint32 Y1V, qint32 X2V,
             qint32 Y2V, bool Fitting, FitType WhatFit);
  void SetRenderMode(TRenderMode ARenderMode) { FRenderMode = ARenderMode; }
  TRenderMode RenderMode() const { return FRenderMode; }

  // --- conversions
  double ConXW(qint32 X) const;
  double ConYW(qint32 Y) const;
  qint32 ConWX(double X) const;
  qint32 ConWY(double Y) const;
  // A world length in device units: the smaller of both directions, at most 2147483647.
  qint32 ConWS(double S) const;
  double ConToW(qint32 S) const;
  TIntRect ConWRect(const TIntRect& R) const;
  TIntRect ConRectWI(const TIntRect& R) const;
  TGIS_Extent ConWGisExt(double XMin, double YMin, double XMax, double YMax) const;
  TIntRect ViewPortRectangle() const;
  // The integer world value PixelDifference device units away from WorldValue; Direction 0
  // searches in x, any other value in y. A system whose scale in that direction is not
  // positive gives WorldValue back.
  qint32 CalulateWorldPix(qint32 WorldValue, qint32 PixelDifference, qint32 Direction) const;
  void InflateRect(TIntRect& Rect, qint32 InflateLeft, qint32 InflateTop, qint32 InflateRight,
                   qint32 InflateBottom) const;

  // --- drawing with the context's pen and brush; bounding boxes get 1 added to their
  // right and bottom device coordinates
  void Ellipse(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  void Rectangle(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  void Rectangle(TDeviceContext& ActDC, const TIntRect& R) const;
  void RoundRectangle(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
                      double Y3) const;
  void Line(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  void Anstrich(TDeviceContext& ActDC, qint32 C, double X1, double Y1, double X2, double Y2,
                double X3, double Y3, double X4, double Y4) const;
  void Pie(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
           double X4, double Y4) const;
  void Arc(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3,
           double X4, double Y4) const;
  void Chord(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
             double Y3, double X4, double Y4) const;
  void Circle(TDeviceContext& ActDC, double X, double Y, double Radius) const;
  void RectangleEdges(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                      qint32 WWide) const;
  // Apex (X1, Y1), half base width X2, height Y2; Orient 1 to 3 or any other (see the
  // corner table in the documentation of the drawing code).
  void Dreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, qint32 Orient,
               bool Voll) const;
  void HalfDreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2,
                   bool Voll) const;
  void Viereck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3,
               double Y3, double X4, double Y4, bool Voll) const;
  void DrawWorldPage(TDeviceContext& ActDC) const;
  void DrawSelectionPoints(TDeviceContext& DrawDC, const TIntRect& SelRect, qint32 SelRWide,
                           TSelectionRectangleCorners Corners) const;

  // --- fields, read directly by the drawing code
  double WorldX1 = 0, WorldY1 = 0, WorldX2 = 0, WorldY2 = 0;
  double WorldXS = 1, WorldYS = 1;
  qint32 WorldVX1 = 0, WorldVY1 = 0, WorldVX2 = 0, WorldVY2 = 0;

 private:
  QPolygon Corners(std::initializer_list<std::pair<double, double>> Points) const;
  void DrawCorners(TDeviceContext& ActDC, const QPolygon& Points, bool Voll) const;
  TRenderMode FRenderMode = rm_GDI;
};

// --- free routines

// Raises Divisor to Trunc(|v| / 32000) + 1 for each coordinate of R where that is larger.
void CheckRectGDIRange(const TIntRect& R, qint32& Divisor);
// Fits a picture of Width x Height into Rect keeping its aspect, centred (or as WhatFit says).
void FitRectCentered(qint32 Height, qint32 Width, TIntRect& Rect);
void FitRectViaWorldSystem(qint32 Height, qint32 Width, FitType WhatFit, TIntRect& Rect);
// Widens the world range that is too short for the device aspect; false for an empty range.
bool FitWorldRangeToAspect(double X1, double X2, double Y1, double Y2, double DevW, double DevH,
                           double& NX1, double& NX2, double& NY1, double& NY2);
// The scale number of X metres shown on Pixels page units, rounded to what the page
// resolution can show.
double RoundScaleToPixelStep(double X, qint32 Pixels);

// --- draw options

enum TQL_DestType : quint8 { QLDT_Screen, QLDT_Printer, QLDT_DXF, QLDT_HTML };

struct TQL_DrawOptions {
  TQL_DestType OutDest = QLDT_Screen;
  bool NoDataScreen = true;
  bool NoDataOther = false;
  bool DrawGroup = true;
  bool DrawEmptyFrames = true;
  quint8 ActLayer = 0;
  qint32 OnlyLayer = -1;
  bool OnlyPolys = false;
  bool UsePrj = true;
  bool PolyKnoten = false;
  bool DrawOnlySelected = false;
  bool DrawAsFaks = false;
  TIntRect ClipRect;
};

void InitDrawOptions(quint8 ActLayer, TQL_DrawOptions& Options);
bool ShowNoDataFrame(const TQL_DrawOptions& Options);

// --- graphic editor options (process-wide; see base/ProcessState.h)

struct TGraphicOptions {
  qint32 UndoStepCount = 6;
  qint32 UndoStepMemory = 5120000;
  qint32 MarkerWide = 3;
  qint32 MarkerWide1 = 4;  // MarkerWide + 1, not stored
  double Scale = 1.0;
  bool AutoSignScale = true;
  bool UseScale = false;
  bool WMFToClipBoard = true;
  bool ShowPositionPoint = false;
  bool ShowAnchorPoint = false;
  bool ShowFrameIcons = true;
  qint32 PropertyAlign = 0;
  bool ShowAlignLines = true;
  TColorRef DefaultSelectionColor = 0xC0C0C0;
  TColorRef FixedSelectionColor = 0x50A7FF;
  TColorRef PositionPointColor = 0xFF0000;
  TColorRef SectionToolColor = 0x0000FF;
  TColorRef AnchorPointColor = 0x0000FF;
  TColorRef SelectionColor2 = 0xFF6060;  // not stored
  TColorRef SelectionColor3 = 0xFF0000;  // not stored
};

TGraphicOptions& GraphicOptions();
// Writes the options below "ChildWindows\GRFMAIN" of the user's settings store.
void SaveGraphicOptions();
