#include "graphics/elements/TG_CurveArea.h"

#include <cmath>
#include <deque>
#include <optional>

#include "graphics/elements/TG_DrawPolyLine.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"

namespace {

struct TCurvePoint {
  QPoint P;
  bool Break = false;
};

bool IsBreakKind(qint32 Kind) { return Kind == 1 || Kind == 2; }

TCurvePoint CurvePointOf(const TCurveAreaPoint& P) { return {QPoint(P.X, P.Y), IsBreakKind(P.Kind)}; }

TCurveAreaPoint RecordPoint(const TGClass_Record* R) {
  return {R->GetValueInt(cafld_X), R->GetValueInt(cafld_Y), R->GetValueInt(cafld_X2), R->GetValueInt(cafld_Kind),
          TColorRef(R->GetValueInt(cafld_Color))};
}

// The Y of the line through A and B at x, rounded, when it lies between top and bottom
// (never for a vertical segment).
bool Crossing(const QPoint& A, const QPoint& B, qint32 X, const TIntRect& Range, qint32& Y) {
  double y = 0;
  if (!SegmentYAtX(A.x(), A.y(), B.x(), B.y(), X, Range.Top, Range.Bottom, y)) return false;
  Y = RoundPageUnit(y);
  return true;
}

QPolygon Swapped(QPolygon Poly, bool Swap, qint32 Left) {
  if (Swap)
    for (QPoint& p : Poly) p = QPoint(p.y(), 2 * Left - p.x());
  return Poly;
}

// --- the curve area ---------------------------------------------------------------------

class TCurveAreaBuilder {
 public:
  TCurveAreaBuilder(const TIntRect& Range, bool WithArea, bool WithOutline, quint8 Options)
      : R(Range), Opt(Options), HasArea(WithArea), HasOutline(WithOutline) {
    const bool swap = Opt & cao_SwapXY;
    MirrorX = swap ? (Opt & cao_MirrorSecond) : (Opt & cao_MirrorFirst);
    MirrorY = swap ? (Opt & cao_MirrorFirst) : (Opt & cao_MirrorSecond);
  }
  // The logarithmic value axis with its maximum V; ignored unless V > 1 and the range has a
  // height (log10 V would be 0 or negative, or the value would be divided by zero).
  void SetLogarithmic(double V) {
    if (std::isfinite(V) && V > 1 && R.Bottom != R.Top) {
      Logarithmic = true;
      LogV = V;
    }
  }
  void Run(const TCurveAreaPoints& Pts);
  // The same points handed on one at a time: Reserve (optional), Add each, End.
  void Reserve(size_t Count);
  void Add(const TCurveAreaPoint& Next);
  void End();
  bool Builds() const { return HasArea || HasOutline; }
  // The outline's points become device points of World as they are added (before the first
  // Add; never with cao_SwapXY, whose turn is made on page points).
  bool OutlineOnDevice(const TWO_System& World) {
    if (!HasOutline || (Opt & cao_SwapXY) || Count != 0) return false;
    Device = &World;
    // Every outline point lies between the range's left and right edge (mirrored or not): their
    // device coordinates are mapped once into a table.
    const qint64 span = qint64(R.Right) - R.Left + 1;
    DeviceXs.clear();
    if (span > 0 && span <= kDeviceTableMax)
      for (qint64 k = 0; k < span; ++k) DeviceXs.push_back(World.ConWX(qint32(R.Left + k)));
    return true;
  }
  bool OutlineIsOnDevice() const { return Device != nullptr; }
  // Builds in the room of B; hands the room of the drawn shapes back to B (emptied).
  void TakeBuffers(TCurveAreaBuffers& B) {
    Area.swap(B.Area);
    Area.clear();
    Outline.swap(B.Outline);
    Outline.clear();
  }
  void GiveBuffers(TCurveAreaBuffers& B) {
    const auto keep = [](QPolygon& Kept, QPolygon& Other) {
      if (Other.capacity() > Kept.capacity()) Kept.swap(Other);
      Kept.clear();
    };
    for (TCurveAreaShape& s : Shapes) keep(s.Area ? B.Area : B.Outline, s.Points);
    keep(B.Area, Area);
    keep(B.Outline, Outline);
  }
  TCurveAreaShapes Shapes;

 private:
  bool Inside(const QPoint& P) const { return P.x() >= R.Left && P.x() <= R.Right; }
  bool LeftOf(const QPoint& P) const { return P.x() < R.Left; }
  bool RightOf(const QPoint& P) const { return P.x() > R.Right; }
  QPoint Mirrored(qint32 X, qint32 Y) const {
    return QPoint(MirrorX ? R.Left + R.Right - X : X, MirrorY ? R.Top + R.Bottom - Y : Y);
  }
  // On a logarithmic axis: y := top + log10((y - top) / height * V) / log10(V) * height (the
  // logarithm of a value <= 0 counts as 0).
  qint32 MapY(qint32 Y) const {
    if (!Logarithmic) return Y;
    const double h = double(R.Bottom) - R.Top;
    return RoundPageUnit(R.Top + Log10OrZero((Y - R.Top) / h * LogV) / std::log10(LogV) * h);
  }
  // Area points are mapped like outline points, so that the area follows its outline.
  void AddArea(qint32 X, qint32 Y) {
    if (!HasArea) return;
    const QPoint p = Mirrored(X, MapY(Y));
    if (Area.isEmpty() || Area.constLast() != p) Area.append(p);
  }
  void AddOutline(qint32 X, qint32 Y, bool Brk = false) {
    if (!HasOutline) return;
    const QPoint p = Mirrored(X, MapY(Y));
    if (Outline.isEmpty() || LastOutline != p) {
      LastOutline = p;
      Outline.append(Device ? DevicePoint(p) : p);
    } else if (!Brk) {
      return;
    }
    if (Brk) OutlineBreak();
  }
  // The device point of page point P: each coordinate mapped as the page-to-device mapping of
  // a polyline maps it (World.ConWX, World.ConWY), the last of each kept.
  QPoint DevicePoint(const QPoint& P) {
    const qint64 k = qint64(P.x()) - R.Left;
    if (k >= 0 && k < qint64(DeviceXs.size())) {
      DevicePageX = P.x();
      DeviceX = DeviceXs[size_t(k)];
    } else if (!DeviceValid || P.x() != DevicePageX) {
      DeviceX = Device->ConWX(DevicePageX = P.x());
    }
    if (!DeviceValid || P.y() != DevicePageY) DeviceY = Device->ConWY(DevicePageY = P.y());
    DeviceValid = true;
    return QPoint(DeviceX, DeviceY);
  }
  // The outline's last point ends a piece.
  void OutlineBreak() {
    if (Outline.isEmpty()) return;
    const qsizetype last = Outline.size() - 1;
    if (OutlineBreaks.empty() || OutlineBreaks.back() != last) OutlineBreaks.push_back(last);
  }
  void AddBoth(qint32 X, qint32 Y) {
    AddArea(X, Y);
    AddOutline(X, Y);
  }
  void BasePoint(qint32 Y) {
    AddArea(R.Left, Y);
    if (Opt & cao_OutlineBase) AddOutline(R.Left, Y);
  }
  void Start(const TCurvePoint& C);
  void Segment(const TCurvePoint& P, const TCurvePoint& C);
  void Flush();
  void Emit(bool IsArea, QPolygon Poly) {
    Shapes.push_back({IsArea, Swapped(std::move(Poly), Opt & cao_SwapXY, R.Left), 0});
  }

  TIntRect R;
  quint8 Opt;
  bool HasArea, HasOutline;
  bool MirrorX = false, MirrorY = false;
  bool Logarithmic = false;
  double LogV = 0;
  // The points of the area and of the outline so far; a piece of the outline ends at each
  // index of OutlineBreaks (ascending).
  QPolygon Area;
  QPolygon Outline;
  std::vector<qsizetype> OutlineBreaks;
  QPoint LastOutline;  // the page point of the outline's last point
  // With Device the outline holds device points; the page and device coordinates last mapped.
  const TWO_System* Device = nullptr;
  bool DeviceValid = false;
  qint32 DevicePageX = 0, DevicePageY = 0, DeviceX = 0, DeviceY = 0;
  static constexpr qint64 kDeviceTableMax = qint64(1) << 20;
  std::vector<qint32> DeviceXs;  // the device x of each page x from the range's left edge on
  // The points added so far and the last one that counted.
  size_t Count = 0;
  TCurvePoint P;
};

// A first record, or the first record after a break.
void TCurveAreaBuilder::Start(const TCurvePoint& C) {
  const qint32 x = C.P.x(), y = C.P.y();
  if (Inside(C.P)) {
    BasePoint(y);
    AddBoth(x, y);
  } else if (RightOf(C.P)) {
    AddArea(R.Left, y);
    AddArea(R.Right, y);
    if (Opt & cao_OutlineBase) {
      AddOutline(R.Left, y);
      AddOutline(R.Right, y, true);
    }
  }
}

void TCurveAreaBuilder::Segment(const TCurvePoint& P, const TCurvePoint& C) {
  qint32 y = 0;
  if (Inside(C.P)) {
    if (!P.Break) {
      if (LeftOf(P.P) && Crossing(P.P, C.P, R.Left, R, y)) AddBoth(R.Left, y);
      if (RightOf(P.P) && Crossing(P.P, C.P, R.Right, R, y)) AddBoth(R.Right, y);
    }
    AddBoth(C.P.x(), C.P.y());
  } else if (LeftOf(C.P)) {
    if (LeftOf(P.P)) return;
    if (RightOf(P.P) && Crossing(P.P, C.P, R.Right, R, y)) AddBoth(R.Right, y);
    if (Crossing(P.P, C.P, R.Left, R, y)) {
      AddBoth(R.Left, y);
      OutlineBreak();
    }
    Flush();
  } else {
    if (RightOf(P.P)) {
      AddArea(R.Right, C.P.y());
      return;
    }
    if (LeftOf(P.P) && Crossing(P.P, C.P, R.Left, R, y)) AddBoth(R.Left, y);
    if (Crossing(P.P, C.P, R.Right, R, y)) {
      AddBoth(R.Right, y);
      OutlineBreak();
    }
  }
}

// The area is cut where two points in a row lie on the base line, the outline after each of
// its breaks; a piece that is the whole list is handed on without a copy.
void TCurveAreaBuilder::Flush() {
  if (Area.size() >= 3) {
    const qint32 base = MirrorX ? R.Right : R.Left;
    const qsizetype n = Area.size();
    const auto emitPiece = [&](qsizetype From, qsizetype To) {
      if (To - From <= 2) return;
      Emit(true, From == 0 && To == n ? std::move(Area) : Area.mid(From, To - From));
    };
    qsizetype from = 0;
    for (qsizetype i = 1; i < n; ++i)
      if (Area[i - 1].x() == base && Area[i].x() == base) {
        emitPiece(from, i);
        from = i;
      }
    emitPiece(from, n);
  }
  Area.clear();
  if (Outline.size() >= 2) {
    const qsizetype n = Outline.size();
    const auto emitPiece = [&](qsizetype From, qsizetype To) {
      if (To - From <= 1) return;
      Emit(false, From == 0 && To == n ? std::move(Outline) : Outline.mid(From, To - From));
    };
    qsizetype from = 0;
    for (const qsizetype b : OutlineBreaks) {
      emitPiece(from, b + 1);
      from = b + 1;
    }
    emitPiece(from, n);
  }
  Outline.clear();
  OutlineBreaks.clear();
}

void TCurveAreaBuilder::Run(const TCurveAreaPoints& Pts) {
  if (Pts.size() < 2 || (!HasArea && !HasOutline)) return;
  Reserve(Pts.size());
  for (const TCurveAreaPoint& p : Pts) Add(p);
  End();
}

void TCurveAreaBuilder::Reserve(size_t Count) {
  if (HasArea) Area.reserve(qsizetype(Count) + 2);
  if (HasOutline) Outline.reserve(qsizetype(Count) + 2);
}

void TCurveAreaBuilder::Add(const TCurveAreaPoint& Next) {
  if (Count++ == 0) {
    P = CurvePointOf(Next);
    if (!P.Break) Start(P);
    return;
  }
  // A point inside the range on the place of the one before, neither a break, adds nothing:
  // area and outline already end at that place.
  if (!P.Break && Next.X == P.P.x() && Next.Y == P.P.y() && !IsBreakKind(Next.Kind) && Inside(P.P)) return;
  const TCurvePoint C = CurvePointOf(Next);
  if (P.Break && !C.Break) {
    // The curve starts again: as a first record.
    Start(C);
  } else if (C.Break && !P.Break) {
    if (Opt & cao_DrawToBreak) {
      Segment(P, C);
      BasePoint(C.P.y());
    } else {
      BasePoint(P.P.y());
    }
    OutlineBreak();
    Flush();
  } else if (C.Break) {
    Flush();
  } else {
    Segment(P, C);
  }
  P = C;
}

// P is the last point: a point stepped over had its place and was no break.
void TCurveAreaBuilder::End() {
  if (Count < 2) {
    // A single point makes no shape.
    Area.clear();
    Outline.clear();
    OutlineBreaks.clear();
    return;
  }
  if (!P.Break) {
    const qint32 y = P.P.y();
    if (RightOf(P.P)) {
      AddArea(R.Right, y);
      AddArea(R.Left, y);
      if (Opt & cao_OutlineBase) {
        AddOutline(R.Right, y);
        AddOutline(R.Left, y, true);
      }
    } else if (Inside(P.P)) {
      BasePoint(y);
      OutlineBreak();
    }
  }
  Flush();
}

TCurveAreaPoints TablePoints(const TGClass_Table* Table) {
  TCurveAreaPoints pts;
  if (!Table) return pts;
  pts.reserve(size_t(Table->RecordCount()));
  for (int i = 0; i < Table->RecordCount(); ++i) pts.push_back(RecordPoint(Table->GetRecord(i)));
  return pts;
}

// --- bands --------------------------------------------------------------------------------

class TBandBuilder {
 public:
  TBandBuilder(const TIntRect& Range, bool AMirrorX, bool ASwitchXY) : R(Range), MirrorX(AMirrorX), Swap(ASwitchXY) {}
  void Run(const TCurveAreaPoints& Pts);
  TCurveAreaShapes Shapes;

 private:
  QPoint Clamped(qint32 X, qint32 Y) const {
    X = std::clamp(X, R.Left, R.Right);
    return QPoint(MirrorX ? R.Left + R.Right - X : X, Y);
  }
  void Put(bool Front, qint32 X, qint32 Y) {
    const QPoint p = Clamped(X, Y);
    if (Front)
      Band.push_front(p);
    else
      Band.push_back(p);
  }
  void Restart(qint32 X0, qint32 X2, qint32 Y) {
    Band.clear();
    Put(true, X0, Y);
    Put(false, X2, Y);
  }
  // One side from (XP, YP) to (XC, YC).
  void Advance(bool Front, qint32 XP, qint32 YP, qint32 XC, qint32 YC);
  void Draw() {
    if (Band.size() > 2) {
      QPolygon poly;
      for (const QPoint& p : Band) poly << p;
      Shapes.push_back({true, Swapped(poly, Swap, R.Left), 0});
    }
    Band.clear();
  }
  TIntRect R;
  bool MirrorX, Swap;
  std::deque<QPoint> Band;
};

void TBandBuilder::Advance(bool Front, qint32 XP, qint32 YP, qint32 XC, qint32 YC) {
  const QPoint P(XP, YP), C(XC, YC);
  const bool pLeft = XP < R.Left, pRight = XP > R.Right;
  qint32 y = 0;
  auto crossing = [&](qint32 Edge) {
    if (Crossing(P, C, Edge, R, y)) Put(Front, Edge, y);
  };
  if (XC >= R.Left && XC <= R.Right) {
    if (pLeft) crossing(R.Left);
    if (pRight) crossing(R.Right);
    Put(Front, XC, YC);
  } else if (XC < R.Left) {
    if (pRight) {
      crossing(R.Right);
      crossing(R.Left);
    } else if (!pLeft) {
      crossing(R.Left);
    }
    Put(Front, R.Left, YC);
  } else {
    if (pLeft) {
      crossing(R.Left);
      crossing(R.Right);
    } else if (!pRight) {
      // From inside the band reaches the right edge where the side crosses it.
      crossing(R.Right);
    }
    Put(Front, R.Right, YC);
  }
}

void TBandBuilder::Run(const TCurveAreaPoints& Pts) {
  const size_t n = Pts.size();
  if (!IsBreakKind(Pts[0].Kind)) Restart(Pts[0].X, Pts[0].X2, Pts[0].Y);
  for (size_t i = 1; i < n; ++i) {
    const TCurveAreaPoint &p = Pts[i - 1], &c = Pts[i];
    if (IsBreakKind(c.Kind)) {
      Draw();
    } else if (IsBreakKind(p.Kind)) {
      Restart(c.X, c.X2, c.Y);
    } else {
      Advance(true, p.X, p.Y, c.X, c.Y);
      Advance(false, p.X2, p.Y, c.X2, c.Y);
    }
  }
  Draw();
}

// --- colour bands ---------------------------------------------------------------------------

class TColorBandBuilder {
 public:
  TColorBandBuilder(const TIntRect& Range, bool AMirrorX, bool ASwitchXY) : R(Range), MirrorX(AMirrorX), Swap(ASwitchXY) {}
  void Run(const TCurveAreaPoints& Table, bool PairMode);
  TCurveAreaShapes Shapes;

 private:
  void Add(qint32 X, qint32 Y) {
    X = std::clamp(X, R.Left, R.Right);
    const QPoint p(MirrorX ? R.Left + R.Right - X : X, Y);
    if (Poly.isEmpty() || Poly.last() != p) Poly << p;
  }
  void Add(const QPoint& P) { Add(P.x(), P.y()); }
  void Draw(TColorRef Color) {
    if (Poly.size() > 2) Shapes.push_back({true, Swapped(Poly, Swap, R.Left), Color});
    Poly.clear();
  }
  // The crossing with the right edge when A -> B crosses it, else the integer midpoint
  // (rounded toward zero, also for negative differences).
  QPoint HalfWay(const QPoint& A, const QPoint& B) const {
    const bool crosses = (A.x() > R.Right) != (B.x() > R.Right);
    qint32 y = 0;
    if (crosses && Crossing(A, B, R.Right, R, y)) return QPoint(R.Right, y);
    return QPoint(A.x() + (B.x() - A.x()) / 2, A.y() + (B.y() - A.y()) / 2);
  }
  TIntRect R;
  bool MirrorX, Swap;
  QPolygon Poly;
};

void TColorBandBuilder::Run(const TCurveAreaPoints& Table, bool PairMode) {
  std::vector<TCurvePoint> pts;
  pts.reserve(Table.size());
  for (const TCurveAreaPoint& p : Table) pts.push_back(CurvePointOf(p));
  const int n = int(pts.size());
  auto color = [&](int i) { return Table[size_t(i)].Color; };
  if (PairMode) {
    for (int i = 1; i + 1 < n; i += 2) {
      const QPoint &a = pts[size_t(i)].P, &b = pts[size_t(i) + 1].P;
      Add(R.Left, a.y());
      Add(a);
      Add(b);
      Add(R.Left, b.y());
      Draw(color(i));
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const TCurvePoint& c = pts[size_t(i)];
    if (c.Break) {
      Poly.clear();
      continue;
    }
    if (i == 0 || pts[size_t(i) - 1].Break) {
      Add(R.Left, c.P.y());
    } else {
      const QPoint h = HalfWay(pts[size_t(i) - 1].P, c.P);
      Add(R.Left, h.y());
      Add(h);
    }
    Add(c.P);
    if (i == n - 1 || pts[size_t(i) + 1].Break) {
      Add(R.Left, c.P.y());
    } else {
      const QPoint h = HalfWay(c.P, pts[size_t(i) + 1].P);
      Add(h);
      Add(R.Left, h.y());
    }
    Draw(color(i));
  }
}

// --- drawing through a temporary polyline ------------------------------------------------

class TShapeDrawer {
 public:
  TShapeDrawer(quint8 Layer, TGClass_SignOutLine* SignOutLine) : Poly(TGClass_DrawPolyLine::CreateRoot()) {
    Poly->GetBasic()->SetLayer(Layer);
    if (SignOutLine) Poly->SignOutLine()->AssignClass(SignOutLine);
  }
  void Draw(const TCurveAreaShape& S, const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
            const TQL_DrawOptions& DrawOpt, bool SolidColor) {
    // The shape's points are drawn as they are: no knot objects are made for them.
    Poly->SetDrawPoints(S.Points);
    if (SolidColor) Poly->SignOutLine()->SetSolidSingleColor(S.Color);
    Poly->SimpleSignOutLineOut(DrawDC, ExpGroup, World, DrawOpt,
                               S.Area ? QLDT_BackFill | QLDT_ForceClosePoly : QLDT_OutLine | QLDT_ForceOpenPoly);
  }

 private:
  TQuarloPtr<TGClass_DrawPolyLine> Poly;  // freed on every path
};

void DrawShapes(const TCurveAreaShapes& Shapes, const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                const TQL_DrawOptions& DrawOpt, quint8 Layer, TGClass_SignOutLine* SignOutLine, bool SolidColor) {
  if (Shapes.empty()) return;
  TShapeDrawer drawer(Layer, SignOutLine);
  for (const TCurveAreaShape& s : Shapes) drawer.Draw(s, World, DrawDC, ExpGroup, DrawOpt, SolidColor);
}

bool SignIsEmpty(const TGClass_SignOutLine* S) { return !S || !S->Sign() || S->Sign()->IsEmptySign(); }

// Whether the outline of S is drawn by its polyline element (outline only) as one polyline
// call: a sign with its definitions and colours, of the brush or the vector kind, and a line.
bool OutlineDrawnAsPolyline(const TGClass_SignOutLine* S) {
  const TGClass_GraphicSign* sign = S ? S->Sign() : nullptr;
  const TGClass_MergedSign* defs = sign ? sign->SignDefs() : nullptr;
  return defs && sign->Colors() && S->OutLine() && S->OutLine()->Style() != 0 &&
         (defs->SignType() == FTQL_Brush || defs->SignType() == FTQL_Vector);
}

// Draws the run Points (device points) of the outline of S as its polyline element draws it
// with outline only: the line's pen, a hollow brush and, for a transparent sign of the brush
// kind, a transparent background; the context's state put back afterwards.
void DrawOutlineRun(TDeviceContext& DC, const TWO_System& World, const TGClass_SignOutLine& S,
                    const QPolygon& Points) {
  if (Points.size() < 2) return;
  const TGdiPen pen = DC.Pen();
  const TGdiBrush brush = DC.Brush();
  const int bkMode = DC.BkMode();
  DC.SelectPen(S.OutLine()->CreatePen(World));
  DC.SelectBrush(CreateHollowBrush());
  if (S.Sign()->SignDefs()->SignType() == FTQL_Brush && S.Sign()->Colors()->Transparent()) DC.SetBkMode(TRANSPARENT);
  DC.Polyline(Points);
  if (DC.BkMode() != bkMode) DC.SetBkMode(bkMode);
  if (!(DC.Brush() == brush)) DC.SelectBrush(brush);
  if (!(DC.Pen() == pen)) DC.SelectPen(pen);
}

}  // namespace

quint8 MakeCurveAreaOptions(bool B0, bool B1, bool B2, bool B3, bool B4, bool B5, bool B6) {
  return quint8((B0 ? 1 : 0) | (B1 ? 2 : 0) | (B2 ? 4 : 0) | (B3 ? 8 : 0) | (B4 ? 16 : 0) | (B5 ? 32 : 0) |
                (B6 ? 64 : 0));
}

TCurveAreaShapes TableCurveAreaShapes(const TIntRect& Range, TGClass_Table* Table, bool WithArea, bool WithOutline,
                                      quint8 Options) {
  if (!Table || Table->RecordCount() < 2) return {};
  TCurveAreaBuilder builder(Range, WithArea && !(Options & (cao_NoArea | cao_NoArea2)), WithOutline, Options);
  if (Options & cao_Logarithmic) {
    const int last = Table->RecordCount() - 1;
    const double v = Table->GetRecord(last)->GetValueReal(cafld_Y);
    Table->DeleteRecord(last);
    builder.SetLogarithmic(v);
  }
  builder.Run(TablePoints(Table));
  return std::move(builder.Shapes);
}

TCurveAreaShapes TableCurveAreaShapes(const TIntRect& Range, const TCurveAreaPoints& Points, bool WithArea,
                                      bool WithOutline, quint8 Options, double LogarithmicMax) {
  if (Points.size() < 2) return {};
  TCurveAreaBuilder builder(Range, WithArea && !(Options & (cao_NoArea | cao_NoArea2)), WithOutline, Options);
  if (Options & cao_Logarithmic) builder.SetLogarithmic(LogarithmicMax);
  builder.Run(Points);
  return std::move(builder.Shapes);
}

TCurveAreaShapes TableBandAreaShapes(const TIntRect& Range, const TGClass_Table* Table, bool MirrorX, bool SwitchXY) {
  if (!Table || Table->RecordCount() < 2) return {};
  return TableBandAreaShapes(Range, TablePoints(Table), MirrorX, SwitchXY);
}

TCurveAreaShapes TableBandAreaShapes(const TIntRect& Range, const TCurveAreaPoints& Points, bool MirrorX,
                                     bool SwitchXY) {
  if (Points.size() < 2) return {};
  TBandBuilder builder(Range, MirrorX, SwitchXY);
  builder.Run(Points);
  return std::move(builder.Shapes);
}

TCurveAreaShapes TableColorBandShapes(const TIntRect& Range, const TGClass_Table* Table, bool MirrorX, bool SwitchXY,
                                      bool PairMode) {
  if (!Table || Table->RecordCount() < 2) return {};
  return TableColorBandShapes(Range, TablePoints(Table), MirrorX, SwitchXY, PairMode);
}

TCurveAreaShapes TableColorBandShapes(const TIntRect& Range, const TCurveAreaPoints& Points, bool MirrorX,
                                      bool SwitchXY, bool PairMode) {
  if (Points.size() < 2) return {};
  TColorBandBuilder builder(Range, MirrorX, SwitchXY);
  builder.Run(Points, PairMode);
  return std::move(builder.Shapes);
}

void DrawTableCurveArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                        const TQL_DrawOptions& DrawOpt, quint8 Layer, const TIntRect& Range, TGClass_Table* Table,
                        TGClass_SignOutLine* SignOutLine, quint8 Options) {
  if (!Table || Table->RecordCount() < 2) return;
  const bool withArea = !SignIsEmpty(SignOutLine);
  const bool withOutline = SignOutLine && SignOutLine->OutLine() && SignOutLine->OutLine()->Style() != 0;
  const TCurveAreaShapes shapes = TableCurveAreaShapes(Range, Table, withArea, withOutline, Options);
  DrawShapes(shapes, World, DrawDC, ExpGroup, DrawOpt, Layer, SignOutLine, false);
}

void DrawTableCurveArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                        const TQL_DrawOptions& DrawOpt, quint8 Layer, const TIntRect& Range,
                        const TCurveAreaPoints& Points, TGClass_SignOutLine* SignOutLine, quint8 Options,
                        double LogarithmicMax) {
  if (Points.size() < 2) return;
  const bool withArea = !SignIsEmpty(SignOutLine);
  const bool withOutline = SignOutLine && SignOutLine->OutLine() && SignOutLine->OutLine()->Style() != 0;
  const TCurveAreaShapes shapes =
      TableCurveAreaShapes(Range, Points, withArea, withOutline, Options, LogarithmicMax);
  DrawShapes(shapes, World, DrawDC, ExpGroup, DrawOpt, Layer, SignOutLine, false);
}

struct TCurveAreaFeed::TImpl {
  TCurveAreaBuilder Builder;
};

TCurveAreaFeed::TCurveAreaFeed(const TIntRect& Range, TGClass_SignOutLine* SignOutLine, quint8 Options,
                               TCurveAreaBuffers* Buffers)
    : FImpl(std::make_unique<TImpl>(TImpl{TCurveAreaBuilder(
          Range, !SignIsEmpty(SignOutLine) && !(Options & (cao_NoArea | cao_NoArea2)),
          SignOutLine && SignOutLine->OutLine() && SignOutLine->OutLine()->Style() != 0, Options)})),
      FSignOutLine(SignOutLine),
      FBuffers(Buffers) {
  if (FBuffers) FImpl->Builder.TakeBuffers(*FBuffers);
}

bool TCurveAreaFeed::OutlineOnDevice(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup) {
  if (ExpGroup || !DrawDC || !OutlineDrawnAsPolyline(FSignOutLine)) return false;
  return FImpl->Builder.OutlineOnDevice(World);
}

void TCurveAreaFeed::Reserve(size_t Count) {
  if (FImpl->Builder.Builds()) FImpl->Builder.Reserve(Count);
}

TCurveAreaFeed::~TCurveAreaFeed() = default;

void TCurveAreaFeed::Add(const TCurveAreaPoint* Points, size_t Count) {
  TCurveAreaBuilder& b = FImpl->Builder;
  if (!b.Builds()) return;
  for (size_t i = 0; i < Count; ++i) b.Add(Points[i]);
}

void TCurveAreaFeed::Draw(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                          const TQL_DrawOptions& DrawOpt, quint8 Layer) {
  TCurveAreaBuilder& b = FImpl->Builder;
  if (!b.Builds()) return;
  b.End();
  if (!b.OutlineIsOnDevice()) {
    DrawShapes(b.Shapes, World, DrawDC, ExpGroup, DrawOpt, Layer, FSignOutLine, false);
  } else {
    // The outline's runs are device points already; the area goes through its polyline element.
    std::optional<TShapeDrawer> areas;
    for (const TCurveAreaShape& s : b.Shapes) {
      if (!s.Area) {
        DrawOutlineRun(*DrawDC, World, *FSignOutLine, s.Points);
        continue;
      }
      if (!areas) areas.emplace(Layer, FSignOutLine);
      areas->Draw(s, World, DrawDC, ExpGroup, DrawOpt, false);
    }
  }
  if (FBuffers) b.GiveBuffers(*FBuffers);
  b.Shapes.clear();
}

void DrawTableBandArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                       const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool NoArea, quint8 Layer,
                       const TIntRect& Range, const TGClass_Table* Table, TGClass_SignOutLine* SignOutLine) {
  if (!Table || Table->RecordCount() < 2 || NoArea || SignIsEmpty(SignOutLine)) return;
  DrawShapes(TableBandAreaShapes(Range, Table, MirrorX, SwitchXY), World, DrawDC, ExpGroup, DrawOpt, Layer,
             SignOutLine, false);
}

void DrawTableBandArea(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                       const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool NoArea, quint8 Layer,
                       const TIntRect& Range, const TCurveAreaPoints& Points, TGClass_SignOutLine* SignOutLine) {
  if (Points.size() < 2 || NoArea || SignIsEmpty(SignOutLine)) return;
  DrawShapes(TableBandAreaShapes(Range, Points, MirrorX, SwitchXY), World, DrawDC, ExpGroup, DrawOpt, Layer,
             SignOutLine, false);
}

void DrawTableColorBands(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                         const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool PairMode, quint8 Layer,
                         const TIntRect& Range, const TGClass_Table* Table) {
  if (!Table || Table->RecordCount() < 2) return;
  DrawShapes(TableColorBandShapes(Range, Table, MirrorX, SwitchXY, PairMode), World, DrawDC, ExpGroup, DrawOpt,
             Layer, nullptr, true);
}

void DrawTableColorBands(const TWO_System& World, TDeviceContext* DrawDC, TG_Quarlo* ExpGroup,
                         const TQL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool PairMode, quint8 Layer,
                         const TIntRect& Range, const TCurveAreaPoints& Points) {
  if (Points.size() < 2) return;
  DrawShapes(TableColorBandShapes(Range, Points, MirrorX, SwitchXY, PairMode), World, DrawDC, ExpGroup, DrawOpt,
             Layer, nullptr, true);
}
