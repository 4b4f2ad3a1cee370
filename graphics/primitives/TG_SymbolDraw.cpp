/*
 * Turns a graphic symbol into drawing calls in two stages. TPreparedSymbol resolves the library
 * symbol once and builds one configured shape writer per pass (background, fill, outline); its
 * Draw and DrawAll then run a TSymbolPainter over the command lists, mapping 100 x 100 symbol
 * units into each world box. Symbols of the built-in families skip the writers and go by number to
 * their own drawing routines. TKeptSymbol keeps a prepared symbol between draws and compares it
 * with its source before each reuse. The prepared symbol holds plain pointers to the graphic
 * symbol and the library's command lists, so both must outlive it.
 */
#include "graphics/primitives/TG_SymbolDraw.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_KeptValues.h"
#include "graphics/primitives/TG_KonsSample.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "graphics/primitives/Transform2D.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
Q_LOGGING_CATEGORY(lcDraw, "quarlo.graphics.draw")

constexpr TColorRef kWhite = 0xFFFFFF;

// One command of a library symbol as plain values: its kind and its points, read once.
struct TSymbolCommand {
  TSymDrawType Type = SymNull;
  std::vector<QPoint> Points;
  // The coordinate of point Index; 0 where there is none (as the command's own reading).
  qint32 X(size_t Index) const { return Index < Points.size() ? Points[Index].x() : 0; }
  qint32 Y(size_t Index) const { return Index < Points.size() ? Points[Index].y() : 0; }
};

// The commands of a list as plain values, in order (missing commands left out).
std::vector<TSymbolCommand> PlainCommands(const TGClass_BasicDrawCommands& Commands) {
  std::vector<TSymbolCommand> out;
  out.reserve(size_t(std::max(0, Commands.CommandCount())));
  // Command and point positions may shift against the source here, since missing commands are
  // skipped; nothing later refers back to the source index.
  for (int i = 0; i < Commands.CommandCount(); ++i) {
    const TGClass_BasicDrawCommand* c = Commands.Command(i);
    if (!c) continue;
    TSymbolCommand& plain = out.emplace_back();
    plain.Type = c->CommandType();
    const TGClass_IntPoints2D* points = c->Points();
    // A command without a point list still gets an entry with no points, and X() and Y() then read
    // 0 for it, so DrawCommand needs no checks of its own.
    const int count = points ? points->PointCount() : 0;
    plain.Points.reserve(size_t(std::max(0, count)));
    for (int k = 0; k < count; ++k) plain.Points.emplace_back(points->GetX(k), points->GetY(k));
  }
  return out;
}

// Draws the command lists of one library symbol into the world rectangle.
class TSymbolPainter {
 public:
  // The device, the export group and World are borrowed, World even by reference, so a painter
  // must not live longer than the call that made it. One painter serves one box; another place
  // needs a new one.
  TSymbolPainter(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                 quint8 Layer, qint32 X, qint32 Y, qint32 XWide, qint32 YWide)
      : FDC(DC), FParent(ParentClass), FWorld(World), FLayer(Layer), FX(X), FY(Y),
        FXWide(XWide), FYWide(YWide) {}

  // Angle counts tenths of a degree, so 450 is 45 degrees. For 0 the painter stays unrotated and
  // FM is left unset, which is why every use of FM sits behind FRotated.
  void SetRotation(quint16 Angle, bool ScaleRotated) {
    if (Angle == 0) return;
    const double a = Angle / 10.0 * std::numbers::pi / 180.0;
    FFit = RotatedSymbolFitFactor(a);
    // The turn is about the centre of the symbol box: 50,50 is moved to the origin, the symbol is
    // shrunk if asked for and turned, and then it is moved back. Without the two translations it
    // would swing around its corner and leave the box.
    TTransform2D m = Transform2DTranslation(-50, -50);
    if (ScaleRotated) m = Transform2DMultiply(Transform2DScale(FFit, FFit), m);
    m = Transform2DMultiply(Transform2DRotation(a), m);
    FM = Transform2DMultiply(Transform2DTranslation(50, 50), m);
    FRotated = true;
  }

  void Draw(TGClass_SignOutLine& Writer, const TGClass_BasicDrawCommands& Commands,
            bool ForceFill) {
    Draw(Writer, PlainCommands(Commands), ForceFill);
  }
  void Draw(TGClass_SignOutLine& Writer, const std::vector<TSymbolCommand>& Commands, bool ForceFill) {
    for (const TSymbolCommand& c : Commands) DrawCommand(Writer, c, ForceFill);
  }

 private:
  // Summed as reals and clamped, so a rectangle at the edge of the coordinate range never
  // wraps around.
  QPoint MapReal(double x, double y) const {
    // The offset is rounded by itself before the origin is added, so a symbol keeps the same shape
    // wherever it stands. With FX 10, FXWide 200 and x 50 the result is 10 + 100 = 110.
    return QPoint(RoundToInt32(double(FX) + double(RoundToInt32(FXWide / 100.0 * x))),
                  RoundToInt32(double(FY) + double(RoundToInt32(FYWide / 100.0 * y))));
  }
  QPoint Map(qint32 x, qint32 y) const {
    if (!FRotated) return MapReal(x, y);
    // The turned point is rounded to whole symbol units before it is scaled. In a box 1000 wide
    // one such unit is 10 world units, which is fine for corners but too coarse for a curve;
    // MapTransformed keeps the fractions for that.
    const QPoint t = Transform2DIntPoint(QPoint(x, y), FM);
    return MapReal(t.x(), t.y());
  }
  QPoint MapTransformed(const TRealPoint2D& p) const {
    const TRealPoint2D t = Transform2DPoint(p, FM);
    return MapReal(t.X, t.Y);
  }

  // Expects points already mapped to world units. The point list belongs to this call and is
  // released when it returns.
  void Poly(TGClass_SignOutLine& W, const QList<QPoint>& Points, bool ForceFill) {
    TQuarloPtr<TGClass_PolyPoints> poly = TGClass_PolyPoints::CreateRoot();
    for (const QPoint& p : Points) poly->AddSimplePoint(p);
    W.MakePoly(FDC, FParent, FWorld, FLayer, poly.get(), ForceFill);
  }

  void DrawCommand(TGClass_SignOutLine& W, const TSymbolCommand& C, bool ForceFill) {
    // The meaning of the points depends on the command type: two opposite corners for ellipse,
    // rectangle and the arc family, but centre and radius for a circle. A missing point reads as
    // 0,0.
    const qint32 x1 = C.X(0), y1 = C.Y(0), x2 = C.X(1), y2 = C.Y(1);
    switch (C.Type) {
      case SymEllipse:
        if (!FRotated) {
          W.MakeEllipse(FDC, FParent, FWorld, FLayer, Map(x1, y1), Map(x2, y2), ForceFill);
        } else {
          // A turned ellipse no longer has axes parallel to the box, so two corners cannot
          // describe it. It is traced as a polygon in symbol units around its own centre, and each
          // point is then turned and mapped.
          const int n = RotatedEllipseSegments(FXWide, FYWide);
          const TRealPoint2D c = RealPoint2D((x1 + x2) / 2.0, (y1 + y2) / 2.0);
          const int w = x1 - x2, h = y1 - y2;
          QList<QPoint> pts;
          pts.reserve(n + 1);
          // Runs to n inclusive: the last point has t = 2 pi and falls on the first one, which
          // closes the outline. Hence the n + 1 points reserved.
          for (int k = 0; k <= n; ++k) {
            const double t = 2.0 * std::numbers::pi * k / n;
            pts.append(MapTransformed(RealPoint2DAdd(c, EllipseRadiusPoint(t, w, h))));
          }
          Poly(W, pts, ForceFill);
        }
        break;
      case SymRectangle:
        // Unrotated, two corners are enough. Rotated, the four corners are mapped one by one and
        // the first is repeated to close the outline, as a rectangle call could only give an
        // axis-parallel shape.
        if (!FRotated)
          W.MakeRectangle(FDC, FParent, FWorld, FLayer, Map(x1, y1), Map(x2, y2), ForceFill);
        else
          Poly(W, {Map(x1, y1), Map(x2, y1), Map(x2, y2), Map(x1, y2), Map(x1, y1)}, ForceFill);
        break;
      case SymLine:
        // Lines go through the outline part of the writer and take no ForceFill, as do the arcs
        // below.
        W.OutLine()->MakeLine(FDC, FParent, FWorld, FLayer, Map(x1, y1), Map(x2, y2));
        break;
      case SymPoly: {
        QList<QPoint> pts;
        pts.reserve(qsizetype(C.Points.size()));
        for (const QPoint& p : C.Points) pts.append(Map(p.x(), p.y()));
        Poly(W, pts, ForceFill);
        break;
      }
      case SymArc:
      case SymChord:
      case SymPie: {
        QPoint p1, p2;
        if (!FRotated) {
          p1 = Map(x1, y1);
          p2 = Map(x2, y2);
        } else {
          // The bounding box keeps its axes: its centre moves, its size shrinks by the factor.
          const TRealPoint2D c = RealPoint2D((x1 + x2) / 2.0, (y1 + y2) / 2.0);
          // Example at 45 degrees: a box from 20,20 to 40,40 has its centre at 30,30. The centre
          // is moved by FM, and the corners are set 10 x 0.7071 = 7.07 units from it on each axis
          // instead of 10.
          const TRealPoint2D ct = Transform2DPoint(c, FM);
          auto corner = [&](qint32 x, qint32 y) {
            const TRealPoint2D d = RealPoint2DMul(RealPoint2DSub(RealPoint2D(x, y), c), FFit);
            const TRealPoint2D p = RealPoint2DAdd(ct, d);
            return MapReal(p.X, p.Y);
          };
          p1 = corner(x1, y1);
          p2 = corner(x2, y2);
        }
        // Points 2 and 3 go through Map, so they take the full rotation while the bounding box
        // stays upright. The command type is passed on as its number, so renumbering TSymDrawType
        // would also change what the callee receives.
        W.OutLine()->MakeArcChordPie(FDC, FParent, FWorld, FLayer, quint8(C.Type), p1, p2, Map(C.X(2), C.Y(2)),
                                     Map(C.X(3), C.Y(3)));
        break;
      }
      case SymCircle: {
        // The x of the second point is the radius. It is scaled by width and by height and the
        // smaller result is used, so the circle stays round and within the narrower side: radius
        // 50 in a box of 200 x 100 gives 100 and 50, so 50.
        const qint32 rx = RoundToInt32(FXWide / 100.0 * x2);
        const qint32 ry = RoundToInt32(FYWide / 100.0 * x2);
        const qint32 r = std::min(rx, ry);
        const QPoint centre = Map(x1, y1);
        // FFit is 1 for an unrotated symbol, so the factor can be applied without asking for the
        // rotation.
        W.MakeCircle(FDC, FParent, FWorld, FLayer, centre.x(), centre.y(), RoundToInt32(r * FFit),
                     ForceFill);
        break;
      }
      case SymNull:
        break;
    }
  }

  TDeviceContext* FDC;
  TG_Quarlo* FParent;
  const TWO_System& FWorld;
  quint8 FLayer;
  qint32 FX, FY, FXWide, FYWide;
  // While this is false FM holds nothing usable and FFit is 1.
  bool FRotated = false;
  double FFit = 1;
  TTransform2D FM;
};

// A missing list and an empty one count the same: the pass is not drawn and gets no writer.
bool HasCommands(const TGClass_BasicDrawCommands* C) { return C && C->CommandCount() > 0; }

// One pass of the shape writer: pen and brush selected around the commands on a device (the
// writer's, taken once, as Look holds them).
void DrawPass(TSymbolPainter& P, TGClass_SignOutLine& Writer, const TKeptPenAndBrush& Look, TDeviceContext* DC,
              TG_Quarlo* ParentClass, const TWO_System& World, const TGClass_BasicDrawCommands& Commands,
              bool ForceFill) {
  // Pen and brush are selected only for direct drawing on a device. Shapes for an export group are
  // written without touching DC, which may then be null.
  if (ParentClass || !DC) {
    P.Draw(Writer, Commands, ForceFill);
    return;
  }
  // Look must have been taken from this same Writer, as the selection made here is released
  // through the Writer below.
  Look.Select(Writer, *DC, World);
  try {
    P.Draw(Writer, Commands, ForceFill);
  } catch (...) {
    // Releases before passing the error on. The callers swallow it and go on using the device, so
    // a pen and brush left selected would carry over into later drawing.
    Writer.ReleasePenAndBrush(*DC);
    throw;
  }
  Writer.ReleasePenAndBrush(*DC);
}

void DrawConsistencySymbol(TDeviceContext* DC, TG_Quarlo* ParentClass, TGClass_GraphicSymbol& S,
                           quint16 Number, const TWO_System& World, quint8 Layer, qint32 X,
                           qint32 Y, qint32 XWide, qint32 YWide) {
  TConsistencyRefs refs;
  ClearConsistencyRefs(refs);
  refs[0].DrawType = Number;
  // Only number 43 brings the symbol's own fill sign along; the other numbers are drawn from the
  // number alone.
  if (Number == 43) refs[0].FillSign = S.SignOutLine()->Sign()->DrawSign();
  // Placed by the horizontal middle of the box and its top and bottom edges, so the width matters
  // only for finding the centre.
  DrawKons(DC, ParentClass, World, Layer, QString(), false, X + XWide / 2, Y, Y + YWide, 30, 0,
           refs, QString(), S.SignOutLine()->Sign()->SignDefs()->SignTab(),
           S.SignOutLine()->OutLine());
}

void DrawSampleSymbol(TDeviceContext* DC, TG_Quarlo* ParentClass, TGClass_GraphicSymbol& S,
                      quint16 Number, const TWO_System& World, quint8 Layer, qint32 X, qint32 Y,
                      qint32 XWide, qint32 YWide) {
  TGClass_GraphicSign* fill = S.SignOutLine()->Sign();
  TSVO_SamplePic pic(0, 0, fill->DrawSign(), Number, 0, QString(), QString(),
                     fill->SignDefs()->MainSign(1)->Index());
  pic.FillSign.MainSignC = 1;
  // The table of the symbol's own sign serves for both table arguments.
  const QString tab = fill->SignDefs()->SignTab();
  DrawSample(DC, ParentClass, World, Layer, false, pic, S.SignOutLine()->OutLine(),
             TIntRect{X, Y, X + XWide, Y + YWide}, tab, tab, true);
}

void DrawGroundwaterSymbol(TDeviceContext* DC, TG_Quarlo* ParentClass, TGClass_GraphicSymbol& S,
                           quint16 Number, const TWO_System& World, quint8 Layer, qint32 X,
                           qint32 Y, qint32 XWide, qint32 YWide) {
  // Guards the table access below: a number past the last row draws nothing. Number is unsigned,
  // so there is no lower bound to test.
  if (Number >= GroundwaterSymbolCount) return;
  const TGroundwaterSymbolRow& row = GroundwaterSymbolTable[Number];
  // The row's DX and DY shift the drawing from the centre of the box. They are added in world
  // units and do not grow with the box.
  S.SignOutLine()->DrawGW(DC, ParentClass, World, Layer, row.Standard[0], row.GWType[0],
                          X + XWide / 2 + row.DX, Y + YWide / 2 + row.DY + 15, true);
}
}  // namespace

void LogSwallowedDrawError(const char* Where, const char* What) {
  qCWarning(lcDraw, "%s: %s", Where, What);
}

double RotatedSymbolFitFactor(double Angle) {
  // The shape repeats every quarter turn, so only the remainder counts. With 45 degrees added, b
  // runs from 45 up to 135 degrees, where the sine is at least 0.7071 and the division cannot meet
  // zero. At 30 degrees: sin 75 = 0.9659, times 1.4142 is 1.366, giving 0.732. Expects an angle
  // that is not negative, as the unsigned tenths in SetRotation provide.
  const double quarter = 1.5707963268;
  const double b = Angle - std::trunc(Angle / quarter) * quarter + 0.7853981634;
  return 1.0 / (std::sin(b) * 1.4142135624);
}

int RotatedEllipseSegments(qint32 XWide, qint32 YWide) {
  // A larger side of 1000 gives 200 segments; 40 would give 8 and is raised to 20, and 4000 would
  // give 800 and is cut to 500.
  const double n = std::nearbyint(double(std::max(XWide, YWide)) / 5.0);
  return int(std::clamp(n, 20.0, 500.0));
}

namespace {
TQuarloPtr<TGClass_SignOutLine> CopyOf(TGClass_SignOutLine& AWriter) {
  // Takes a snapshot of the writer's state, so the constructor can go on changing one writer
  // without altering the passes already stored.
  TQuarloPtr<TGClass_SignOutLine> copy = TGClass_SignOutLine::CreateRoot();
  copy->AssignClass(&AWriter);
  return copy;
}

// The library symbol a graphic symbol draws (its number, else the library's first), or nullptr where it draws
// nothing: no registry, definitions, sign outline, library or symbol.
const TGClass_BasicSymbol* LibrarySymbolOf(TGClass_GraphicSymbol* AGraphicSymbol) {
  const TSGN_SymReg* reg = SymbolRegistry();
  TGClass_SingleSymbol* defs = AGraphicSymbol->SymbolDefs();
  if (!reg || !defs || !AGraphicSymbol->SignOutLine()) return nullptr;
  const TGClass_SymbolLib* lib = reg->FindSymbolLib(defs->SymbTab());
  if (!lib || lib->SymbolCount() == 0) return nullptr;
  // The cast matches the key type of the library's number table. A number above 32767 turns
  // negative both here and there, so it is still found.
  const TGClass_BasicSymbol* symbol = lib->GetSymbolByNumber(qint16(defs->Index()));
  return symbol ? symbol : lib->Symbol(0);
}

bool HasFill(const TGClass_BasicSymbol* S) { return S && HasCommands(S->FillDrawCommands()); }
bool HasEmpty(const TGClass_BasicSymbol* S) { return S && HasCommands(S->EmptyDrawCommands()); }
}  // namespace

// Each look belongs to the writer of the same pass, FFill or FEmpty, and stays untaken where that
// writer is missing.
struct TPreparedSymbol::TLooks {
  TKeptPenAndBrush Fill, Empty;
};

TPreparedSymbol::TPreparedSymbol(TGClass_GraphicSymbol* AGraphicSymbol) : FSymbol(AGraphicSymbol) {
  // FKind is None until a branch below completes, so every early return leaves an object that can
  // be drawn and draws nothing.
  if (!AGraphicSymbol) return;
  try {
    const TGClass_BasicSymbol* symbol = LibrarySymbolOf(AGraphicSymbol);
    if (!symbol) return;
    TGClass_SingleSymbol* defs = AGraphicSymbol->SymbolDefs();
    TGClass_SignOutLine* own = AGraphicSymbol->SignOutLine();
    FNumber = defs->Index();
    // The built-in families draw by the number asked for, not by the stand-in symbol.
    if (defs->IsConsistencySymbol()) {
      FKind = TKind::Consistency;
    } else if (defs->IsSampleTypesSymbol()) {
      FKind = TKind::Sample;
    } else if (defs->IsGroundwaterSymbol()) {
      FKind = TKind::Groundwater;
    } else {
      // The writer's states of the passes, in the order they are reached: an opaque
      // background, the fill commands in the symbol's own sign, the outline commands over a
      // white brush.
      FAngle = defs->SymbolAngle();
      FScaleRotated = defs->ScaleRotatedSymbol();
      TQuarloPtr<TGClass_SignOutLine> writer = TGClass_SignOutLine::CreateRoot();
      // A transparent symbol gets no background pass, which is also one of the conditions for the
      // single selection in DrawAll.
      if (!own->Sign()->Colors()->Transparent()) {
        writer->OutLine()->SetStyle(0);
        writer->SetBrushSign(1, kWhite);
        FBack = CopyOf(*writer);
      }
      // Replaces the outline style 0 that was set for the background. FBack already holds its own
      // copy and keeps it.
      writer->OutLine()->AssignClass(own->OutLine());
      if (const TGClass_BasicDrawCommands* fill = symbol->FillDrawCommands(); HasCommands(fill)) {
        writer->Sign()->AssignClass(own->Sign());
        // The fill commands are painted opaque even for a transparent symbol. The change is made
        // to the writer's copy of the sign, so the symbol keeps its setting.
        writer->Sign()->Colors()->SetTransparent(false);
        FFill = CopyOf(*writer);
        FFillCommands = fill;
      }
      if (const TGClass_BasicDrawCommands* empty = symbol->EmptyDrawCommands(); HasCommands(empty)) {
        // Builds on whatever state the steps above left. This is the last pass, so the writer
        // itself is handed over instead of a copy and must not be used after it.
        writer->SetBrushSign(0, kWhite);
        FEmpty = std::move(writer);
        FEmptyCommands = empty;
      }
      // Taken only now that the writers have their final state; a later change to a writer would
      // not show in its look.
      FLooks = std::make_unique<TLooks>();
      if (FFill) FLooks->Fill.Take(FFill.get());
      if (FEmpty) FLooks->Empty.Take(FEmpty.get());
      // Set last, so a failure while the writers are being made never leaves a half-built symbol
      // marked as drawable.
      FKind = TKind::Library;
    }
  } catch (const std::exception& e) {
    FKind = TKind::None;
    LogSwallowedDrawError("DrawSymbolToWorld", e.what());
  } catch (...) {
    FKind = TKind::None;
    LogSwallowedDrawError("DrawSymbolToWorld", "unknown exception");
  }
}

// Defined here because TLooks is only complete in this file, and destroying its unique_ptr needs
// the complete type.
TPreparedSymbol::~TPreparedSymbol() = default;

void TPreparedSymbol::DrawLibrary(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                                  qint32 X, qint32 Y, qint32 XWide, qint32 YWide) {
  TSymbolPainter painter(DC, ParentClass, World, Layer, X, Y, XWide, YWide);
  painter.SetRotation(FAngle, FScaleRotated);
  // The order is the layering: background first, then fill, then outline on top. The background
  // covers the plain box and does not turn with the symbol.
  if (FBack) FBack->DrawRectangle(DC, ParentClass, World, Layer, X, Y, X + XWide, Y + YWide, true);
  if (FFill) DrawPass(painter, *FFill, FLooks->Fill, DC, ParentClass, World, *FFillCommands, true);
  if (FEmpty) DrawPass(painter, *FEmpty, FLooks->Empty, DC, ParentClass, World, *FEmptyCommands, false);
}

void TPreparedSymbol::Draw(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer, qint32 X,
                           qint32 Y, qint32 XWide, qint32 YWide) {
  try {
    switch (FKind) {
      case TKind::None: break;
      case TKind::Library: DrawLibrary(DC, ParentClass, World, Layer, X, Y, XWide, YWide); break;
      case TKind::Consistency:
        DrawConsistencySymbol(DC, ParentClass, *FSymbol, FNumber, World, Layer, X, Y, XWide, YWide);
        break;
      case TKind::Sample: DrawSampleSymbol(DC, ParentClass, *FSymbol, FNumber, World, Layer, X, Y, XWide, YWide); break;
      case TKind::Groundwater:
        DrawGroundwaterSymbol(DC, ParentClass, *FSymbol, FNumber, World, Layer, X, Y, XWide, YWide);
        break;
    }
  } catch (const std::exception& e) {
    LogSwallowedDrawError("DrawSymbolToWorld", e.what());
  } catch (...) {
    LogSwallowedDrawError("DrawSymbolToWorld", "unknown exception");
  }
}

void TPreparedSymbol::DrawAll(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World, quint8 Layer,
                              const std::vector<TSymbolBox>& ABoxes) {
  TGClass_SignOutLine* single = nullptr;
  const TGClass_BasicDrawCommands* commands = nullptr;
  // One selection for all places is possible only if a single pass is drawn on a device. With two
  // passes each place needs both in turn; drawing all fills first would let a later fill cover an
  // earlier outline where places overlap. If neither pass exists, single stays null and the loop
  // below draws nothing.
  if (FKind == TKind::Library && DC && !ParentClass && !FBack && (!FFill || !FEmpty)) {
    single = FFill ? FFill.get() : FEmpty.get();
    commands = FFill ? FFillCommands : FEmptyCommands;
  }
  if (!single) {
    for (const TSymbolBox& b : ABoxes) Draw(DC, ParentClass, World, Layer, b.X, b.Y, b.XWide, b.YWide);
    return;
  }
  // single is not null here, so this is true exactly when the fill pass was chosen, matching the
  // flags DrawLibrary uses.
  const bool forceFill = single == FFill.get();
  // The commands are read once for all places.
  const std::vector<TSymbolCommand> plain = PlainCommands(*commands);
  (forceFill ? FLooks->Fill : FLooks->Empty).Select(*single, *DC, World);
  for (const TSymbolBox& b : ABoxes) {
    // Caught per place, so one that fails does not stop the others and the release after the loop
    // is still reached.
    try {
      TSymbolPainter painter(DC, ParentClass, World, Layer, b.X, b.Y, b.XWide, b.YWide);
      painter.SetRotation(FAngle, FScaleRotated);
      painter.Draw(*single, plain, forceFill);
    } catch (const std::exception& e) {
      LogSwallowedDrawError("DrawSymbolToWorld", e.what());
    } catch (...) {
      LogSwallowedDrawError("DrawSymbolToWorld", "unknown exception");
    }
  }
  single->ReleasePenAndBrush(*DC);
}

void DrawSymbolToWorld(TDeviceContext* DC, TG_Quarlo* ParentClass, TGClass_GraphicSymbol* AGraphicSymbol,
                       const TWO_System& World, quint8 Layer, qint32 X, qint32 Y, qint32 XWide, qint32 YWide) {
  if (!AGraphicSymbol) return;
  TPreparedSymbol(AGraphicSymbol).Draw(DC, ParentClass, World, Layer, X, Y, XWide, YWide);
}

// What a kept symbol was prepared from: the graphic symbol, a copy of its values, the library symbol and whether its
// command lists had commands.
struct TKeptSymbol::TSource {
  TGClass_GraphicSymbol* Symbol = nullptr;
  TQuarloPtr<TGClass_GraphicSymbol> Values;
  TKeptValues Marks;  // of Values' items
  // These three pointers are only compared with the current ones and never followed, since the
  // library may have been unloaded in the meantime.
  const TGClass_BasicSymbol* LibrarySymbol = nullptr;
  const TGClass_BasicDrawCommands* Fill = nullptr;
  const TGClass_BasicDrawCommands* Empty = nullptr;
  bool HasFill = false, HasEmpty = false;
};

TKeptSymbol::TKeptSymbol() = default;
TKeptSymbol::~TKeptSymbol() = default;

void TKeptSymbol::Clear() {
  FPrepared.reset();
  FSource.reset();
}

bool TKeptSymbol::Fits(TGClass_GraphicSymbol* AGraphicSymbol) const {
  if (!FPrepared || !FSource || FSource->Symbol != AGraphicSymbol) return false;
  // A null symbol that was prepared before fits again; there is nothing further to compare.
  if (!AGraphicSymbol) return true;
  const TGClass_BasicSymbol* symbol = LibrarySymbolOf(AGraphicSymbol);
  if (symbol != FSource->LibrarySymbol) return false;
  // The flags catch a list that keeps its address but goes from empty to filled or back, which
  // changes the passes needed. A change from 3 to 4 commands needs no new preparation, as the
  // commands are read again at each draw.
  if (symbol && (symbol->FillDrawCommands() != FSource->Fill || symbol->EmptyDrawCommands() != FSource->Empty ||
                 HasFill(symbol) != FSource->HasFill || HasEmpty(symbol) != FSource->HasEmpty))
    return false;
  return FSource->Values && FSource->Marks.Matches(*AGraphicSymbol);
}

TPreparedSymbol& TKeptSymbol::Get(TGClass_GraphicSymbol* AGraphicSymbol) {
  if (Fits(AGraphicSymbol)) return *FPrepared;
  // The returned reference ends here: a prepared symbol obtained earlier is destroyed as soon as
  // Get has to prepare anew, or when Clear is called.
  Clear();
  auto source = std::make_unique<TSource>();
  source->Symbol = AGraphicSymbol;
  if (AGraphicSymbol) {
    source->Values = TGClass_GraphicSymbol::CreateRoot();
    // A copy is kept because the caller may edit the same object in place; its address alone would
    // not show that.
    source->Values->AssignClass(AGraphicSymbol);
    source->Marks.Take(*source->Values);
    source->LibrarySymbol = LibrarySymbolOf(AGraphicSymbol);
    if (const TGClass_BasicSymbol* s = source->LibrarySymbol) {
      source->Fill = s->FillDrawCommands();
      source->Empty = s->EmptyDrawCommands();
      source->HasFill = HasFill(s);
      source->HasEmpty = HasEmpty(s);
    }
  }
  FPrepared = std::make_unique<TPreparedSymbol>(AGraphicSymbol);
  // Stored after the preparation. If anything above throws, FSource stays empty, Fits answers
  // false and the next Get starts over.
  FSource = std::move(source);
  ++FPreparations;
  return *FPrepared;
}
