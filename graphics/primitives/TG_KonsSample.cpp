/*
 * Draws consistency marks beside a column and sample signs inside a rectangle, each chosen by a
 * numeric code. DrawKons looks a code up in the line table first and then tries the block range,
 * the symbol and the fill strip; a code that fits none of them draws nothing. DrawSample handles
 * the fill and the symbol on their own and builds the other signs from small lambdas over one
 * temporary writer. That writer keeps the brush set last, so the order of brush and shape calls
 * decides how a shape is filled. The device and the export group are handed on together to the
 * drawing calls.
 */
#include "graphics/primitives/TG_KonsSample.h"

#include <QList>
#include <QPoint>
#include <algorithm>

#include "graphics/primitives/TG_BasicDraw.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolDraw.h"

namespace {
constexpr TColorRef kWhite = 0xFFFFFF;

// Fills one rectangle of a column with a layer sign through the sign registry: merged into
// one pattern, no automatic scaling, no break percentage. Without a registry nothing is drawn.
void FillColumnRect(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                    quint8 LayerNumb, const QString& BlockName, bool BMPFill, const TIntRect& OP,
                    const QString& Descriptor, const TLayerSign& AnSign, TGClass_Line* EdgeLine,
                    bool DrawWithCol, bool Transparent) {
  TSGN_SgnReg* reg = SignRegistry();
  if (!reg) return;
  // The same line serves the side edges and the top and bottom edges.
  reg->DINFillRect(DC, ParentClass, World, LayerNumb, BlockName, BMPFill, OP, Descriptor, AnSign, 0,
                   EdgeLine, EdgeLine, DrawWithCol, Transparent, false, dlogst_merge, 0);
}

// A temporary sign outline whose pen and brush are selected on a device for its lifetime.
class TSelectedWriter {
 public:
  // With an export group FDC stays null, so nothing is selected and the destructor has nothing to
  // release.
  TSelectedWriter(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                  TQuarloPtr<TGClass_SignOutLine> Writer)
      : FWriter(std::move(Writer)), FDC(ParentClass ? nullptr : DC) {
    if (FDC) FWriter->SelectPenAndBrush(*FDC, World);
  }
  ~TSelectedWriter() {
    if (FDC) FWriter->ReleasePenAndBrush(*FDC);
  }
  // A copy would release the same pen and brush a second time.
  TSelectedWriter(const TSelectedWriter&) = delete;
  TSelectedWriter& operator=(const TSelectedWriter&) = delete;
  TGClass_SignOutLine* operator->() const { return FWriter.get(); }

 private:
  TQuarloPtr<TGClass_SignOutLine> FWriter;
  TDeviceContext* FDC;
};

// Maps a code to a special line type and its variants. Codes 1, 2, 44 and 45 all use type 3 and
// differ only in the flags: 1 sets Doppelt, 44 adds Welle2Dash, 45 sets ATripple alone and 2 sets
// none.
struct TKonsLineRow {
  qint32 Code;
  quint8 SpecialType;
  bool Doppelt, Welle2Dash, ATripple;
};
constexpr TKonsLineRow kKonsLines[] = {
    {1, 3, true, false, false},   {2, 3, false, false, false},  {3, 2, false, false, false},
    {4, 1, false, false, false},  {5, 1, true, false, false},   {6, 4, false, false, false},
    {7, 5, false, false, false},  {8, 6, false, false, false},  {9, 6, true, false, false},
    {10, 7, false, false, false}, {11, 8, false, false, false}, {12, 9, false, false, false},
    {13, 9, true, false, false},  {14, 10, false, false, false}, {15, 10, true, false, false},
    {16, 11, false, false, false}, {17, 12, false, false, false}, {18, 13, false, false, false},
    {19, 14, false, false, false}, {44, 3, true, true, false},  {45, 3, false, false, true},
    {46, 4, true, false, false},
};

// A null result is no error: it sends DrawKons on to the codes that are not line patterns.
const TKonsLineRow* FindKonsLine(qint32 Code) {
  for (const TKonsLineRow& r : kKonsLines)
    if (r.Code == Code) return &r;
  return nullptr;
}

TQuarloPtr<TGClass_SignOutLine> NewWriter(const TGClass_Line* Outline) {
  TQuarloPtr<TGClass_SignOutLine> w = TGClass_SignOutLine::CreateRoot();
  // Without an outline the writer keeps the line it was created with.
  if (Outline) w->OutLine()->AssignClass(const_cast<TGClass_Line*>(Outline));
  return w;
}

void DrawKonsBlocks(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                    quint8 Layer, qint32 Code, qint32 X1, qint32 Y1, qint32 Y2, qint32 Breite,
                    TGClass_Line* LineType) {
  TQuarloPtr<TGClass_SignOutLine> w = NewWriter(LineType);
  // Codes 20, 21 and 23 take brush 1 and code 22 takes brush 0; from 24 on the brush is the code
  // less 22, so 24 gives 2 and 41 gives 19.
  const qint32 brush = Code <= 21 || Code == 23 ? 1 : Code == 22 ? 0 : Code - 22;
  w->SetBrushSign(brush, LineType->Color());
  TSelectedWriter writer(DC, ParentClass, World, std::move(w));
  // Each half is rounded down, so a Breite of 25 gives a block 24 wide, 12 on either side of X1.
  const qint32 xl = X1 - Breite / 2, xr = X1 + Breite / 2;
  const qint32 height = Y2 - Y1;
  auto rect = [&](qint32 top, qint32 bottom, bool force) {
    writer->MakeRectangle(DC, ParentClass, World, Layer, xl, top, xr, bottom, force);
  };
  if (Code == 20) {
    // One block 3 high in every full step of 10; a rest below 10 gets none. A height of 47 gives
    // four blocks, at 3 to 6, 13 to 16, 23 to 26 and 33 to 36 below Y1.
    for (qint32 k = 0; k < height / 10; ++k) rect(Y1 + 10 * k + 3, Y1 + 10 * k + 6, true);
  } else if (Code == 21) {
    // Blocks 15 high in steps of 20, and the rest gets a block cut to what is left. A height of 47
    // gives n = 2 and r = 7, so 0 to 15, 20 to 35 and 40 to 47; a rest of 18 is cut to 15.
    const qint32 n = height / 20, r = height % 20;
    for (qint32 k = 0; k < n; ++k) rect(Y1 + 20 * k, Y1 + 20 * k + 15, true);
    if (r > 0) rect(Y1 + 20 * n, Y1 + 20 * n + std::min(r, qint32(15)), true);
  } else {
    // Codes 22 to 41 are one block over the full height and differ only in the brush.
    rect(Y1, Y2, false);
  }
}
}  // namespace

void DrawKons(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
              quint8 LayerNumb, const QString& BlockName, bool BMPFill, qint32 X1, qint32 Y1,
              qint32 Y2, qint32 Breite, qint32 Abstand, const TConsistencyRefs& TheKons,
              const QString& TheSymTable, const QString& TheSgnTable, TGClass_Line* LineType) {
  // The line's colour is read below without a further test, so a missing line ends the call here.
  if (!LineType) return;
  for (int i = 0; i < 2; ++i) {
    const TConsistencyRef& e = TheKons[std::size_t(i)];
    const qint32 code = e.DrawType;
    if (const TKonsLineRow* row = FindKonsLine(code)) {
      LineType->DrawWorldSpecial(DrawDC, ParentClass, World, LayerNumb, row->SpecialType,
                                 X1 + i * Abstand, Y1, Y2, Breite, 20, 5, row->Doppelt,
                                 row->Welle2Dash, row->ATripple);
    } else if (code >= 20 && code <= 41) {
      // Blocks do not use Abstand: either entry is centred on X1.
      DrawKonsBlocks(DrawDC, ParentClass, World, LayerNumb, code, X1, Y1, Y2, Breite, LineType);
    } else if (code == 42) {
      TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
      sym->SymbolDefs()->SetSymbTab(TheSymTable);
      sym->SymbolDefs()->SetIndex(quint16(e.SymbolNr));
      sym->SignOutLine()->SetBrushSign(1, LineType->Color());
      sym->SignOutLine()->OutLine()->AssignClass(LineType);
      // With Breite 20 the symbol is 10 by 10; entry 1 starts at X1 - 5 and is centred on X1,
      // entry 2 starts at X1 + 15 and is centred on X1 + 20. Both start 5 above Y2.
      const qint32 x = i == 0 ? X1 - Breite / 4 : X1 + Breite / 2 + Breite / 4;
      DrawSymbolToWorld(DrawDC, ParentClass, sym.get(), World, LayerNumb, x, Y2 - Breite / 4,
                        Breite / 2, Breite / 2);
    } else if (code == 43) {
      TLayerSign sign;
      sign.CreateFromDrawSign(e.FillSign);
      // The two strips leave a gap of a quarter of Breite between them. With Breite 40, entry 1
      // runs from X1 - 20 to X1 + 15 and entry 2 from X1 + 25 to X1 + 60, each 35 wide.
      const TIntRect r = i == 0 ? TIntRect{X1 - Breite / 2, Y1, X1 + Breite / 2 - Breite / 8, Y2}
                                : TIntRect{X1 + Breite / 2 + Breite / 8, Y1, X1 + Breite + Breite / 2, Y2};
      FillColumnRect(DrawDC, ParentClass, World, LayerNumb, BlockName, BMPFill, r, TheSgnTable, sign,
                     LineType, true, e.FillSign.Transparent);
    }
  }
}

void DrawSample(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                quint8 LayerNumb, bool BMPFill, const TSVO_SamplePic& Sample,
                TGClass_Line* SymbolLine, const TIntRect& DestinationRectangle,
                const QString& SgnTabDesc, const QString& SymTabDesc, bool UseColors) {
  if (!SymbolLine) return;
  const qint32 L = DestinationRectangle.Left, T = DestinationRectangle.Top;
  const qint32 R = DestinationRectangle.Right, B = DestinationRectangle.Bottom;
  const qint32 W = R - L, H = B - T;
  const qint32 cx = L + W / 2, cy = T + H / 2, hw = W / 2;
  // Half the size of the solid marks at the bottom: a width of 50 gives 20, while a width of 24
  // gives 7 and is raised to 10.
  const qint32 s = std::max((W - 10) / 2, qint32(10));
  const TColorRef lineColor = SymbolLine->Color();
  const quint8 type = Sample.DrawType;
  // Unknown types leave before any temporary object is made.
  if (type > 21) return;

  if (type == 0) {
    TLayerSign sign;
    sign.CreateFromDrawSign(Sample.FillSign);
    if (sign.MainSignsC > 0) {
      // Works on the local copy, so Sample keeps its colours. An entry with a non-zero index takes
      // the line's colour as its sign colour; an entry with index 0 takes it as background, but
      // only while its sign colour is 0 and its background is clWhiteSign, so other colours
      // survive.
      TCodeSignRef& first = sign.MainSigns[0];
      if (first.Index != 0)
        first.SignColor = lineColor;
      else if (first.SignColor == 0 && first.BackColor == clWhiteSign)
        first.BackColor = lineColor;
    }
    FillColumnRect(DrawDC, ParentClass, World, LayerNumb, QString(), BMPFill,
                   DestinationRectangle, SgnTabDesc, sign, SymbolLine, UseColors, false);
    return;
  }
  if (type == 8) {
    TQuarloPtr<TGClass_GraphicSymbol> sym = TGClass_GraphicSymbol::CreateRoot();
    sym->SymbolDefs()->SetSymbTab(SymTabDesc);
    sym->SymbolDefs()->SetIndex(quint16(Sample.SymbolNr));
    sym->SignOutLine()->Sign()->Colors()->SetSignColor(lineColor);
    sym->SignOutLine()->OutLine()->AssignClass(SymbolLine);
    DrawSymbolToWorld(DrawDC, ParentClass, sym.get(), World, LayerNumb, L, T, W, H);
    return;
  }

  TQuarloPtr<TGClass_SignOutLine> writer = NewWriter(SymbolLine);
  TGClass_SignOutLine* w = writer.get();
  auto line = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    SymbolLine->DrawWorld(DrawDC, ParentClass, World, LayerNumb, x1, y1, x2, y2);
  };
  auto arc = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4,
                 qint32 y4) {
    w->OutLine()->DrawArcChordPie(DrawDC, ParentClass, World, LayerNumb, SymArc, x1, y1, x2, y2,
                                  x3, y3, x4, y4);
  };
  // Sets the white brush on the shared writer, so a sign that needs a solid colour has to call
  // solid after box and not before it.
  auto box = [&] {
    w->SetBrushSign(0, kWhite);
    w->DrawRectangle(DrawDC, ParentClass, World, LayerNumb, L, T, R, B, false);
  };
  auto centre = [&] { line(cx, T, cx, B); };
  auto solid = [&] { w->SetSolidSingleColor(lineColor); };
  auto hollow = [&] { w->SetBrushSign(0, kWhite); };
  auto poly = [&](std::initializer_list<QPoint> points) {
    TQuarloPtr<TGClass_PolyPoints> p = TGClass_PolyPoints::CreateRoot();
    for (const QPoint& q : points) p->AddSimplePoint(q);
    w->DrawPoly(DrawDC, ParentClass, World, LayerNumb, p.get(), true);
  };
  auto circle = [&](qint32 x, qint32 y, qint32 r) {
    w->DrawCircle(DrawDC, ParentClass, World, LayerNumb, x, y, r, true);
  };
  auto rectangle = [&](qint32 top) {
    w->DrawRectangle(DrawDC, ParentClass, World, LayerNumb, L, top, R, B, false);
  };
  // The bird sign of types 15 and 16 up to its second arc.
  const qint32 a3 = hw / 3, h6 = H / 6, ym = T + 3 * h6;
  auto bird = [&] {
    box();
    solid();
    circle(cx, ym + h6 / 4, 1);
    arc(L, ym - h6, R, ym + h6, L, ym, R, ym);
    arc(L + a3, ym - h6 / 2 - h6 / 4, R - a3, ym + h6 / 2 + h6 / 4, L, ym + h6 / 4, R, ym + h6 / 4);
  };
  // The largest radius that fits both ways: W 60 and H 40 give 20, half the height.
  const qint32 round = H < 2 * hw ? H / 2 : hw;

  switch (type) {
    case 1:
      box();
      line(L, T, R, B);
      line(R, T, L, B);
      break;
    case 2: {
      box();
      centre();
      // The wedge takes the lowest 100 units, or the whole height when the rectangle is lower than
      // that.
      const qint32 y0 = std::max(T, B - 100);
      line(L, y0, R, y0);
      line(L, y0, cx, B);
      line(R, y0, cx, B);
      break;
    }
    case 3:
      box();
      centre();
      break;
    case 4: {
      box();
      // The lines start 25 above and below the middle and meet at the right edge. With H 40 the
      // middle is only 20 below T, so d becomes 20 and the lines start at the corners.
      const qint32 d = cy - 25 < T ? cy - T : 25;
      line(L, cy - d, R, cy);
      line(L, cy + d, R, cy);
      break;
    }
    case 5:
      box();
      centre();
      solid();
      w->DrawDreieck(DrawDC, ParentClass, World, LayerNumb, cx, B, s, 2 * s, 1, true);
      break;
    case 6:
      box();
      centre();
      solid();
      // A diamond standing on the bottom edge: with s = 20 it is 40 high and 40 wide around cx.
      poly({{cx, B}, {cx - s, B - s}, {cx, B - 2 * s}, {cx + s, B - s}});
      break;
    case 7:
      box();
      centre();
      solid();
      circle(cx, B - s, s);
      break;
    case 9:
      hollow();
      circle(L + hw, B - hw, hw);
      break;
    case 10:
      // Top and height are limited together, so the triangle stays below T. W 40 gives a wanted
      // height of 60: with H 100 it starts at B - 60, with H 50 it starts at T and is 50 high.
      hollow();
      w->DrawDreieck(DrawDC, ParentClass, World, LayerNumb, cx, std::max(T, B - W - hw), hw,
                     std::min(H, W + hw), 3, false);
      break;
    case 11:
      box();
      centre();
      solid();
      // As high as the column is wide, but at least 10 and never above T.
      rectangle(std::max(T, B - std::max(W, qint32(10))));
      break;
    case 12:
      box();
      centre();
      solid();
      rectangle(std::max(T, B - 10));
      break;
    case 13:
      box();
      hollow();
      circle(cx, B - hw, hw);
      // The line ends at the top of the circle, so it does not run through the hollow inside.
      line(cx, T, cx, B - 2 * hw);
      break;
    case 14: {
      box();
      // With W 40 and H 80 this gives a = 10, q = 5 and r = 10: the band is 10 high at both ends
      // and 20 high between L + 10 and R - 10.
      const qint32 a = hw / 2, b = H / 4, q = b / 4, r = b / 2;
      hollow();
      poly({{L, cy - q}, {L + a, cy - r}, {R - a, cy - r}, {R, cy - q}, {R, cy + q}, {R - a, cy + r},
            {L + a, cy + r}, {L, cy + q}});
      break;
    }
    case 15:
      bird();
      line(cx, ym - h6 / 4, cx, T + 2 * h6);
      arc(L + 2 * a3, T + 2 * h6, R - 2 * a3, ym - h6 / 2, cx, ym, cx, T);
      break;
    case 16:
      bird();
      line(cx, ym - h6 / 3, cx, T + 2 * h6);
      line(L + 2 * a3, T + 2 * h6, R - 2 * a3, T + 2 * h6);
      break;
    case 17: {
      box();
      const qint32 h12 = H / 12;
      arc(L, cy - h12, cx, cy + h12, R, cy, L, cy);
      arc(cx, cy - h12, R, cy + h12, L, cy, R, cy);
      break;
    }
    case 18:
      box();
      line(L, T, R, B);
      break;
    case 19:
      box();
      line(R, T, L, B);
      break;
    case 20:
      box();
      hollow();
      circle(cx, cy, round);
      break;
    case 21:
      box();
      solid();
      circle(cx, cy, round);
      break;
    default:
      break;
  }
}
