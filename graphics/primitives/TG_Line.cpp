/*
 * Draws lines, circles, arcs and patterned vertical lines with the attributes of a TGClass_Line,
 * or stores them as export records. The Draw methods of the class stop at style 0 and, on a
 * device, select the line's pen for the duration of the call; the Make methods only emit geometry
 * and rely on a pen the caller has already selected. Where both targets are offered, an export
 * group takes precedence over a device, and with neither nothing happens. Export goes through the
 * GRFIO_Add methods into NewOutLine, which gives each record its own copy of the line attributes,
 * so no pen is needed there. The rubber-band functions at the end stand apart and work on device
 * coordinates.
 */
#include "graphics/primitives/TG_Line.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <cmath>
#include <functional>

#include "base/SysFormat.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/TG_StringResources.h"

namespace {
constexpr quint16 kChangeMsg = 201;
// Caption used when the line has none of the owner classes in the rule list.
constexpr quint16 kMsgLineType = 1025;

// Selects a pen for a scope and puts the previous one back, also when drawing fails.
class TPenScope {
 public:
  // SelectPen hands back the pen that was selected before, and the destructor needs it, so the
  // scope must not outlive the device context it refers to.
  TPenScope(TDeviceContext& dc, const TGdiPen& pen) : FDC(dc), FOld(dc.SelectPen(pen)) {}
  ~TPenScope() { FDC.SelectPen(FOld); }

 private:
  TDeviceContext& FDC;
  TGdiPen FOld;
};

// The same scope for brushes. The pattern circles use it so that the solid fill ends with their
// own loop and does not reach shapes drawn later.
class TBrushScope {
 public:
  TBrushScope(TDeviceContext& dc, const TGdiBrush& brush) : FDC(dc), FOld(dc.SelectBrush(brush)) {}
  ~TBrushScope() { FDC.SelectBrush(FOld); }

 private:
  TDeviceContext& FDC;
  TGdiBrush FOld;
};

// Caption rules: the first owner class of the list that the line has decides; the message
// may depend on the line's own property number.
struct TCaptionRule {
  // Class number tested with HasAsParent.
  int OwnerID;
  // Receives the line's Ident() and returns the string resource number of the caption.
  std::function<quint16(int)> Message;
};

// The order of the entries is part of the logic, because the search stops at the first owner
// found: a line below both 142 and 133 gets the caption of 142. The list is built once, on the
// first call.
const std::vector<TCaptionRule>& CaptionRules() {
  static const std::vector<TCaptionRule> rules = {
      {144, [](int) { return quint16(1025); }},
      {106, [](int) { return quint16(1030); }},
      {142, [](int no) { return quint16(no == 1 ? 1277 : 1278); }},
      {133, [](int) { return quint16(3061); }},
      {270, [](int) { return quint16(1167); }},
      {179, [](int) { return quint16(1167); }},
      {607, [](int) { return quint16(3216); }},
      {309, [](int no) {
         // Number 6 has no case of its own and shares 5400 with the remaining numbers.
         switch (no) {
           case 3: return quint16(3103);
           case 4: return quint16(1277);
           case 5: return quint16(1278);
           case 7: return quint16(5399);
           default: return quint16(5400);
         }
       }},
      {679, [](int) { return quint16(3103); }},
      {486, [](int) { return quint16(3060); }},
      {275, [](int no) { return quint16(no == 3 ? 3241 : 1167); }},
      {184, [](int no) { return quint16(no == 1 ? 1212 : 1213); }},
      {175, [](int no) { return quint16(no == 2 ? 1165 : no == 3 ? 1213 : 1167); }},
      {246, [](int no) { return quint16(no == 5 ? 1030 : no == 6 ? 3097 : 3098); }},
      {258, [](int no) { return quint16(no == 2 ? 3237 : no == 3 ? 3235 : 3236); }},
      {256, [](int no) { return quint16(no == 1 ? 1212 : no == 2 ? 1213 : 1167); }},
      {238, [](int no) { return quint16(no == 1 ? 3216 : no == 2 ? 3217 : 3218); }},
      {585, [](int) { return quint16(5840); }},
  };
  return rules;
}
}  // namespace

TGdiPen CreateLinePenIndirect(quint16 PenStyle, qint32 Width, TColorRef Color) {
  return CreatePenIndirect(PenStyle, Width, Color);
}

TGdiPen CreateNullPen() { return CreateLinePenIndirect(PS_NULL, 0, 0); }

// ---------------------------------------------------------------------------------------

QString TGClass_Line::GetUserClassName() {
  // A line below 142, with no earlier rule matching, gets message 1277 if its Ident() is 1 and
  // 1278 for other numbers.
  for (const TCaptionRule& rule : CaptionRules())
    if (HasAsParent(rule.OwnerID)) return ResStr(rule.Message(Ident()));
  return ResStr(kMsgLineType);
}

qint32 TGClass_Line::GetImageIndex() {
  // These owners are tested first and ignore the property number, so a line below both 106 and 275
  // with number 3 gets 31, not 19.
  if (HasAsParent(190) || HasAsParent(106)) return 31;
  if (HasAsParent(275) && Ident() == 3) return 19;
  if (HasAsParent(246) && Ident() == 5) return 31;
  if (HasAsParent(258) && Ident() == 2) return 19;
  return 87;
}

quint16 TGClass_Line::GetClassChangeMsg() { return kChangeMsg; }

// Translates the line's style number through the pen style palette. Without a palette or a
// matching entry the result is 0, which CreatePen treats as solid.
quint16 TGClass_Line::WinStyle() const {
  const TGClass_PenStylePalette* palette = StdPenStylePalette();
  const TGClass_NamedPenStyle* style = palette ? palette->PenStyle(Style()) : nullptr;
  return style ? quint16(style->WinPenStyle()) : 0;
}

// Style numbers outside 0 to 5 read as psSolid. Writing the result back with SetVclPenStyle is
// therefore lossy: style 9 would come back as 1.
TPenStyle TGClass_Line::VclPenStyle() const {
  switch (Style()) {
    case 0: return psClear;
    case 2: return psDash;
    case 3: return psDot;
    case 4: return psDashDot;
    case 5: return psDashDotDot;
    default: return psSolid;
  }
}

// Values without a case leave the current style as it is.
void TGClass_Line::SetVclPenStyle(TPenStyle Value) {
  switch (Value) {
    case psSolid: SetStyle(1); break;
    case psDash: SetStyle(2); break;
    case psDot: SetStyle(3); break;
    case psDashDot: SetStyle(4); break;
    case psDashDotDot: SetStyle(5); break;
    case psClear: SetStyle(0); break;
    default: break;
  }
}

// Chooses between three pens: a null pen for style 0, a simple pen whose Width() is passed on
// unscaled, and a geometric pen whose width and dashes are converted by World and so follow its
// scale.
TGdiPen TGClass_Line::CreatePen(const TWO_System& World) const {
  if (Style() == 0) return CreateNullPen();
  if (!ExtendedPen()) return CreateLinePenIndirect(WinStyle(), Width(), Color());
  // The division is done in floating point so that the fraction reaches the conversion: 25 is
  // passed as 2.5, not 2.
  const qint32 w = World.ConWS(WidthHMM() / 10.0);
  const TGClass_PenStylePalette* palette = StdPenStylePalette();
  const TGClass_NamedPenStyle* entry = palette ? palette->PenStyle(Style()) : nullptr;
  // A palette style other than 0 brings its own dash list; otherwise the geometric pen is solid.
  if (WinStyle() != 0 && entry) {
    QVector<qint32> dashes;
    const TGClass_UserPenStyleItems* items = entry->UserPenStyleItems();
    // The item list is read until the first null item. Dash and gap lengths are appended in turn,
    // the order in which a user-style pen reads them.
    for (int i = 0; items && items->Item(i); ++i) {
      dashes.append(World.ConWS(items->Item(i)->DashLen() / 10.0));
      dashes.append(World.ConWS(items->Item(i)->SpaceLen() / 10.0));
    }
    return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, w, Color(), dashes);
  }
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID, w, Color(), {});
}

// ---------------------------------------------------------------------------------------
// Lines and tags

void TGClass_Line::DrawDCWorld(TDeviceContext& DC, const TWO_System& World, double X1, double Y1,
                               double X2, double Y2) {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Line(DC, X1, Y1, X2, Y2);
}

// The end points are already device coordinates and go to the device unchanged; World serves only
// to size the pen.
void TGClass_Line::DrawDCDevice(TDeviceContext& DC, const TWO_System& World, qint32 X1, qint32 Y1,
                                qint32 X2, qint32 Y2) {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  DC.MoveTo(X1, Y1);
  DC.LineTo(X2, Y2);
}

void TGClass_Line::DrawExpWorld(TG_Quarlo* ParentClass, const TWO_System&, quint8 Layer, qint32 X1,
                                qint32 Y1, qint32 X2, qint32 Y2) {
  // The coordinates stay in world units in the record, which is why the World parameter is not
  // used.
  if (Style() != 0) GRFIO_AddLine(ParentClass, Layer, X1, Y1, X2, Y2);
}

void TGClass_Line::DrawWorld(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                             quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  // The group is tested first, so a call that passes both targets exports and leaves the device
  // untouched.
  if (ParentClass)
    DrawExpWorld(ParentClass, World, Layer, X1, Y1, X2, Y2);
  else if (DC)
    DrawDCWorld(*DC, World, X1, Y1, X2, Y2);
}

void TGClass_Line::DrawDCWorldAnstrich(TDeviceContext& DC, const TWO_System& World, qint32 C,
                                       qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3,
                                       qint32 Y3, qint32 X4, qint32 Y4) {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Anstrich(DC, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TGClass_Line::DrawExpWorldAnstrich(TG_Quarlo* ParentClass, const TWO_System&, quint8 Layer,
                                        qint32 C, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
                                        qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) {
  // C is the number of points in use. Each edge becomes a record of its own and the path stays
  // open: C = 4 gives three lines with none from point 4 back to point 1, and C = 2 ignores points
  // 3 and 4.
  if (Style() == 0) return;
  GRFIO_AddLine(ParentClass, Layer, X1, Y1, X2, Y2);
  if (C >= 3) GRFIO_AddLine(ParentClass, Layer, X2, Y2, X3, Y3);
  if (C > 3) GRFIO_AddLine(ParentClass, Layer, X3, Y3, X4, Y4);
}

void TGClass_Line::DrawWorldAnstrich(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                     const TWO_System& World, quint8 Layer, qint32 C, qint32 X1,
                                     qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3,
                                     qint32 X4, qint32 Y4) {
  if (ParentClass)
    DrawExpWorldAnstrich(ParentClass, World, Layer, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  else if (DC)
    DrawDCWorldAnstrich(*DC, World, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// Checks neither the style nor the pen. This lets DrawWorldSpecial emit many segments under one
// selected pen; other callers must have done both steps themselves.
void TGClass_Line::MakeLine(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                            quint8 Layer, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2) {
  if (ParentClass)
    GRFIO_AddLine(ParentClass, Layer, X1, Y1, X2, Y2);
  else if (DC)
    World.Line(*DC, X1, Y1, X2, Y2);
}

void TGClass_Line::MakeLine(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                            quint8 Layer, const QPoint& P1, const QPoint& P2) {
  MakeLine(DC, ParentClass, World, Layer, P1.x(), P1.y(), P2.x(), P2.y());
}

// ---------------------------------------------------------------------------------------
// Closed shapes and arcs

void TGClass_Line::MakeCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                              quint8 Layer, qint32 X, qint32 Y, qint32 R, bool ForceFill) {
  if (ParentClass) {
    GRFIO_AddCircle(ParentClass, Layer, X, Y, R);
    if (ForceFill) {
      // A filled circle becomes concentric outlines one device unit apart.
      const qint64 n = std::max<qint64>(std::llabs(qint64(World.ConWS(R))), 1);
      // The outermost circle was added above, so the loop starts one step further in. A radius of
      // 4 device units adds circles for 3, 2 and 1, each converted back to world units; a radius
      // of 0 or 1 device units adds none.
      for (qint64 k = n - 1; k >= 1; --k)
        GRFIO_AddCircle(ParentClass, Layer, X, Y, RoundToInt32(World.ConToW(qint32(k))));
    }
  } else if (DC) {
    // ForceFill has no effect on a device. A caller that wants a filled circle there selects a
    // brush first, as the pattern circles do.
    World.Circle(*DC, X, Y, R);
  }
}

void TGClass_Line::MakeCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                              quint8 Layer, const QPoint& P, qint32 R, bool ForceFill) {
  MakeCircle(DC, ParentClass, World, Layer, P.x(), P.y(), R, ForceFill);
}

void TGClass_Line::DrawCircle(TDeviceContext* DC, TG_Quarlo* ParentClass, const TWO_System& World,
                              quint8 Layer, qint32 X, qint32 Y, qint32 R, bool ForceFill) {
  if (Style() == 0) return;
  if (ParentClass) {
    MakeCircle(nullptr, ParentClass, World, Layer, X, Y, R, ForceFill);
  } else if (DC) {
    TPenScope pen(*DC, CreatePen(World));
    MakeCircle(DC, nullptr, World, Layer, X, Y, R, false);
  }
}

void TGClass_Line::DrawCircle(TDeviceContext& DC, const TWO_System& World, double X, double Y,
                              double R) {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Circle(DC, X, Y, R);
}

void TGClass_Line::DrawRectangle(TDeviceContext& DC, const TWO_System& World, double X1, double Y1,
                                 double X2, double Y2) {
  if (Style() == 0) return;
  TPenScope pen(DC, CreatePen(World));
  World.Rectangle(DC, X1, Y1, X2, Y2);
}

void TGClass_Line::MakeArcChordPie(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                   const TWO_System& World, quint8 Layer, quint8 ASymbolType,
                                   qint32 X1, qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3,
                                   qint32 X4, qint32 Y4) {
  // Points 1 and 2 are the corners of the bounding box, points 3 and 4 set where the curve starts
  // and ends. An export group receives arcs (type 5) only; types 6 and 7 are drawn on a device
  // alone.
  if (ParentClass) {
    if (ASymbolType == 5) GRFIO_AddArc(ParentClass, Layer, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    return;
  }
  if (!DC) return;
  switch (ASymbolType) {
    case 5: World.Arc(*DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    case 6: World.Chord(*DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    case 7: World.Pie(*DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    default: break;
  }
}

void TGClass_Line::MakeArcChordPie(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                   const TWO_System& World, quint8 Layer, quint8 What,
                                   const QPoint& P1, const QPoint& P2, const QPoint& P3,
                                   const QPoint& P4) {
  MakeArcChordPie(DC, ParentClass, World, Layer, What, P1.x(), P1.y(), P2.x(), P2.y(), P3.x(),
                  P3.y(), P4.x(), P4.y());
}

void TGClass_Line::DrawArcChordPie(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                   const TWO_System& World, quint8 Layer, quint8 What, qint32 X1,
                                   qint32 Y1, qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
                                   qint32 Y4) {
  if (Style() == 0) return;
  if (ParentClass) {
    MakeArcChordPie(nullptr, ParentClass, World, Layer, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  } else if (DC) {
    TPenScope pen(*DC, CreatePen(World));
    MakeArcChordPie(DC, nullptr, World, Layer, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
}

// ---------------------------------------------------------------------------------------
// Patterned vertical lines

void TGClass_Line::DrawWorldSpecial(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                    const TWO_System& World, quint8 Layer, quint8 SpecialType,
                                    qint32 X1, qint32 Y1, qint32 Y2, qint32 Breite, qint32 Par1,
                                    qint32 Par2, bool Doppelt, bool Welle2Dash, bool ATripple) {
  if (Style() == 0) return;
  // A pattern cell of no height has nothing to repeat.
  if (Par1 <= 0) return;
  // From here on a null dc means export, so the pen and brush steps below need to test only this
  // one pointer.
  TDeviceContext* dc = ParentClass ? nullptr : DC;
  if (!ParentClass && !dc) return;
  // Declared outside the try block, so the pen stays selected for the whole pattern and goes back
  // when the method ends, also after an exception was caught.
  std::optional<TPenScope> pen;
  if (dc) pen.emplace(*dc, CreatePen(World));
  try {
    const qint64 L = qint64(Y2) - Y1;
    // n is the number of whole pattern cells and r the rest below them: a length of 105 with Par1
    // = 20 gives n = 5 and r = 5. If Y2 is less than Y1, neither is positive, so the loops over n
    // and the rest pieces do nothing.
    const qint64 n = L / Par1, r = L % Par1;
    // Integer division drops the fraction: Par1 = 20 gives d6 = 3 and d4 = 5.
    const qint32 d6 = Par1 / 6, d4 = Par1 / 4;
    auto seg = [&](qint64 x1, qint64 y1, qint64 x2, qint64 y2) {
      MakeLine(dc, ParentClass, World, Layer, qint32(x1), qint32(y1), qint32(x2), qint32(y2));
    };
    auto vertical = [&](qint64 x) { seg(x, Y1, x, Y2); };
    auto arc = [&](qint64 x1, qint64 y1, qint64 x2, qint64 y2, qint64 x3, qint64 y3, qint64 x4,
                   qint64 y4) {
      MakeArcChordPie(dc, ParentClass, World, Layer, 5, qint32(x1), qint32(y1), qint32(x2),
                      qint32(y2), qint32(x3), qint32(y3), qint32(x4), qint32(y4));
    };
    // Puts one circle in each whole cell, near its lower end. With Par1 = 20 the centre lies 15
    // below the cell start, so a radius of 3 covers 12 to 18 and stays inside the cell.
    auto circles = [&](qint64 offset, qint32 radius, bool filled) {
      const qint32 rc = Par1 / 6;
      std::optional<TBrushScope> brush;
      // The brush fills circles on a device; in an export group the filled flag passed to
      // MakeCircle produces the concentric outlines instead.
      if (filled && dc) brush.emplace(*dc, CreateSolidBrushValue(Color()));
      for (qint64 i = 0; i < n; ++i)
        MakeCircle(dc, ParentClass, World, Layer, qint32(X1 + offset),
                   qint32(Y1 + i * Par1 + 5 * rc), radius, filled);
    };
    switch (SpecialType) {
      case 1:
        if (Doppelt) {
          vertical(qint64(X1) - d6);
          vertical(qint64(X1) + d6);
        } else {
          vertical(X1);
        }
        break;
      case 2: {
        const QList<qint64> offsets = Doppelt ? QList<qint64>{-d6, d6} : QList<qint64>{0};
        // Par2 is the gap at the end of each cell: Par1 = 20 and Par2 = 5 give dashes of 15.
        const qint64 dash = qint64(Par1) - Par2;
        for (qint64 off : offsets) {
          const qint64 x = X1 + off;
          for (qint64 i = 0; i < n; ++i) seg(x, Y1 + i * Par1, x, Y1 + i * Par1 + dash);
          // The last dash is cut at Y2 if the rest is shorter than a dash: with dashes of 15, a
          // rest of 5 draws 5 and a rest of 18 draws 15.
          if (r > 0) {
            const qint64 start = Y1 + n * Par1;
            seg(x, start, x, start + (dash < r ? dash : r));
          }
        }
        break;
      }
      // A wave made of circle arcs that bulge to alternate sides of the axis. Each circle has
      // radius ra and its centre q beside the axis; s is the distance from the top of its box to
      // the point where it meets the axis. The half wave is therefore step long, shorter than
      // Par1. Par1 = 20 gives ra = 10, q = 5, s = 1 and step = 18, so a length of 105 holds nw = 5
      // half waves and a rest rw of 15.
      case 3: {
        const qint64 ra = Par1 / 2;
        const qint64 q = Round(Par1 * 0.25);
        const qint64 s = Round(Par1 / 2.0 - Par1 * 0.8540806854635 / 2);
        const qint64 step = Par1 - 2 * s;
        // Guards the division by step on the next line.
        if (step <= 0) break;
        const qint64 nw = L / step, rw = L - nw * step;
        // ATripple takes precedence over Doppelt. The middle wave comes last, which keeps the wave
        // at +d6 as pass 1 in both lists, the one Welle2Dash refers to.
        const QList<qint64> offsets = ATripple  ? QList<qint64>{-d6, d6, 0}
                                      : Doppelt ? QList<qint64>{-d6, d6}
                                                : QList<qint64>{0};
        for (qsizetype pass = 0; pass < offsets.size(); ++pass) {
          std::optional<TPenScope> dotted;
          if (dc && Welle2Dash && pass == 1) {
            // The dotted style is set on a copy so that this line keeps its own. The scope ends
            // with the pass, so a third wave is drawn with the normal pen again.
            TQuarloPtr<TGClass_Line> copy = TGClass_Line::CreateRoot();
            copy->AssignClass(this);
            copy->SetStyle(3);
            dotted.emplace(*dc, copy->CreatePen(World));
          }
          const qint64 x = X1 + offsets[pass];
          int side = 1;
          // The box starts s above Y1 so that the curve itself meets the axis exactly at Y1.
          qint64 prevY = Y1, y0 = Y1 - s;
          for (qint64 j = 0; j < nw; ++j) {
            y0 = Y1 + j * step - s;
            seg(x, prevY, x, y0 + s);
            if (side == 1) {
              arc(x + q - ra, y0, x + q + ra, y0 + Par1, x, y0 + s, x, y0 + Par1 - s);
              side = 0;
            } else {
              // Mirrored circle with start and end exchanged. An arc runs in a fixed direction, so
              // mirroring the box alone would select the other part of the circle.
              arc(x - q - ra, y0, x - q + ra, y0 + Par1, x, y0 + Par1 - s, x, y0 + s);
              side = 1;
            }
            prevY = y0 + Par1 - s;
          }
          // A rest of up to 5 units stays empty; a longer one gets a shortened arc that ends at
          // Y2.
          if (rw > 5) {
            y0 = nw == 0 ? Y1 - s : y0 + step;
            // Finds where the circle crosses the height of Y2. g is the vertical distance of that
            // height from the centre and m the horizontal one, by Pythagoras. With rw = 15, s = 1
            // and ra = 10, g is 6 and m is 8, so for side 1 the arc ends at x + 5 - 8, three units
            // left of the axis.
            const double g = std::fabs(double(rw + s - ra));
            const double under = double(ra) * ra - g * g;
            // A height on or beyond the edge of the circle gives m = 0 instead of the root of a
            // negative number.
            const qint64 m = under > 0 ? Round(std::sqrt(under)) : 0;
            if (nw > 0) seg(x, prevY, x, y0 + s);
            if (side == 1)
              arc(x + q - ra, y0, x + q + ra, y0 + Par1, x, y0 + s, x + q - m, y0 + s + rw);
            else
              arc(x - q - ra, y0, x - q + ra, y0 + Par1, x + m - q, y0 + s + rw, x, y0 + s);
          }
        }
        break;
      }
      case 4: {
        // A tooth reaches Par1 / 2 to the left of its start, so the shift by d4 centres it: with
        // Par1 = 20 it runs from X1 + 5 to X1 - 5.
        const QList<qint64> offsets =
            Doppelt ? QList<qint64>{qint64(d4) - d6, qint64(d4) + d6} : QList<qint64>{d4};
        const qint64 ra = Par1 / 2;
        for (qint64 off : offsets) {
          const qint64 x = X1 + off;
          for (qint64 i = 0; i < n; ++i) {
            const qint64 y = Y1 + i * Par1;
            // Each cell is a slanted line down to the left, followed by a horizontal line back to
            // the start of the next tooth.
            seg(x, y, x - ra, y + Par1);
            seg(x - ra, y + Par1, x, y + Par1);
          }
          // The rest gets only the slanted line, shortened at the same slope: r = 8 with Par1 = 20
          // moves 8 * 10 / 20 = 4 to the left. There is no horizontal line back.
          if (r > 0)
            seg(x, Y1 + n * Par1, x - Round(double(r) * ra / Par1), Y1 + n * Par1 + r);
        }
        break;
      }
      case 5: {
        const qint64 h = Par1 / 2;
        // One half circle per whole cell, from the middle of the left box edge to the middle of
        // the right one; the rest stays empty.
        for (qint64 i = 0; i < n; ++i)
          arc(X1 - h, Y1 + i * Par1, X1 + h, Y1 + (i + 1) * Par1, X1 - h, Y1 + i * Par1 + h, X1 + h,
              Y1 + i * Par1 + h);
        break;
      }
      case 6:
        if (Doppelt) {
          circles(-d4, d6, true);
          circles(d4, d6, true);
        } else {
          circles(0, d6, true);
        }
        break;
      case 7:
        // The line moves left by half of Par2 while the circles sit d4 to the right, so that they
        // stand beside each other.
        vertical(qint64(X1) - Par2 / 2);
        circles(d4, d6, true);
        break;
      case 8:
        circles(-d4, d6, true);
        circles(d4, d6, true);
        vertical(X1);
        break;
      case 9:
      case 10: {
        // Type 9 draws dots with a radius of one world unit whatever the cell height; type 10
        // scales its circles with Par1.
        const qint32 radius = SpecialType == 9 ? 1 : d6;
        if (Doppelt) {
          circles(-d4, radius, false);
          circles(d4, radius, false);
        } else {
          circles(0, radius, false);
        }
        break;
      }
      case 11:
        vertical(qint64(X1) - Par2 / 2);
        circles(d4, d6, false);
        break;
      case 12:
        circles(-d4, d6, false);
        circles(d4, d6, false);
        vertical(X1);
        break;
      case 13:
      case 14: {
        const qint64 h = Breite / 2;
        vertical(X1 - h);
        vertical(X1 + h);
        if (SpecialType == 14) vertical(X1);
        // The cross lines mark the lower end of each whole cell, hence the count from 1: a length
        // of 105 with Par1 = 20 puts them at 20, 40, 60, 80 and 100 below Y1, with none at Y1
        // itself.
        for (qint64 i = 1; i <= n; ++i) seg(X1 - h, Y1 + i * Par1, X1 + h, Y1 + i * Par1);
        break;
      }
      default:
        break;
    }
  } catch (...) {
    // A pattern that cannot be drawn leaves what was drawn; the pen goes back regardless.
  }
}

// ---------------------------------------------------------------------------------------
// Export records

namespace {
// Common end of the export methods. The record is already in the group's element list when it is
// returned, so callers may add points but must not delete it. The result is null if the group has
// no element list, and callers that go on using the record have to test for that.
TGClass_GrfExpOutLine* NewOutLine(TGClass_Line* line, TG_Quarlo* group, quint8 layer,
                                  TGrfExpOutLineType type, std::initializer_list<qint32> points,
                                  bool closed) {
  TGClass_GrfExpElements* elements = GrfExpElementsOf(group);
  if (!elements) return nullptr;
  auto* record = AddItemOf<TGClass_GrfExpOutLine>(elements);
  // The record gets the attributes as they are now; later changes to the drawing line do not reach
  // it.
  record->Line()->AssignClass(line);
  record->GrfExpBaseInfo()->SetLayer(layer);
  record->SetOutLineType(type);
  // Points are a flat list of numbers whose meaning depends on the type: x and y in pairs for
  // lines, arcs and ellipses, but x, y and radius for a circle.
  for (qint32 v : points) record->GrfExpBaseInfo()->Points()->AddPoint(v);
  record->Closed = closed;
  return record;
}
}  // namespace

void TGClass_Line::GRFIO_AddLine(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1,
                                 qint32 X2, qint32 Y2) {
  NewOutLine(this, ParentClass, Layer, exolt_linepoly, {X1, Y1, X2, Y2}, false);
}

void TGClass_Line::GRFIO_AddCircle(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1,
                                   qint32 R) {
  NewOutLine(this, ParentClass, Layer, exolt_circle, {X1, Y1, R}, false);
}

void TGClass_Line::GRFIO_AddArc(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1,
                                qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4, qint32 Y4) {
  NewOutLine(this, ParentClass, Layer, exolt_arc, {X1, Y1, X2, Y2, X3, Y3, X4, Y4}, false);
}

void TGClass_Line::GRFIO_AddEllipse(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1,
                                    qint32 X2, qint32 Y2) {
  NewOutLine(this, ParentClass, Layer, exolt_ellipse, {X1, Y1, X2, Y2}, false);
}

void TGClass_Line::GRFIO_AddRectangle(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1,
                                      qint32 X2, qint32 Y2) {
  // Only the four corners are stored; the closed flag stands for the edge from the last one back
  // to the first.
  NewOutLine(this, ParentClass, Layer, exolt_linepoly, {X1, Y1, X2, Y1, X2, Y2, X1, Y2}, true);
}

void TGClass_Line::GRFIO_AddDreieck(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1,
                                    qint32 X2, qint32 Y2, qint32 Orient) {
  // The record starts without points because AddDreieck works out the corners from the box and the
  // orientation.
  if (TGClass_GrfExpOutLine* record = NewOutLine(this, ParentClass, Layer, exolt_linepoly, {}, true))
    record->GrfExpBaseInfo()->AddDreieck(X1, Y1, X2, Y2, Orient);
}

void TGClass_Line::GRFIO_AddHalfDreieck(TG_Quarlo* ParentClass, quint8 Layer, qint32 X1, qint32 Y1,
                                        qint32 X2, qint32 Y2) {
  if (TGClass_GrfExpOutLine* record = NewOutLine(this, ParentClass, Layer, exolt_linepoly, {}, true))
    record->GrfExpBaseInfo()->AddHalfDreieck(X1, Y1, X2, Y2);
}

void TGClass_Line::GRFIO_AddPolyline(TG_Quarlo* ParentClass, quint8 Layer,
                                     const TGClass_PolyPoints* PolyPoints, bool Closed) {
  TGClass_GrfExpOutLine* record = NewOutLine(this, ParentClass, Layer, exolt_linepoly, {}, Closed);
  // With null PolyPoints the record stays in the group, without points but with its closed flag
  // set as requested.
  if (!record || !PolyPoints) return;
  for (int i = 0; i < PolyPoints->Count(); ++i) {
    record->GrfExpBaseInfo()->Points()->AddPoint(PolyPoints->PointAt(i)->X());
    record->GrfExpBaseInfo()->Points()->AddPoint(PolyPoints->PointAt(i)->Y());
  }
}

// ---------------------------------------------------------------------------------------

void TGClass_GrfExpOutLine::InitRuntime() {
  TGClass_GrfExpElement::InitRuntime();
  Closed = false;
}

void TGClass_GrfExpOutLine::AssignRuntime(TG_Quarlo* Source) {
  TGClass_GrfExpElement::AssignRuntime(Source);
  // A source of another class has no such flag, so the current value is kept.
  if (auto* source = QuarloDynCast<TGClass_GrfExpOutLine>(Source)) Closed = source->Closed;
}

// ---------------------------------------------------------------------------------------

void DrawXorDotRectangle(TDeviceContext& DC, const QPoint& TopLeft, const QPoint& BottomRight) {
  // With this raster mode, drawing the same rectangle a second time restores the pixels below it.
  // Erasing is therefore simply drawing again with identical corners.
  const int oldRop = DC.SetROP2(R2_NOTXORPEN);
  {
    // The inner block puts the pen back before the raster mode is reset.
    TPenScope pen(DC, CreateLinePenIndirect(PS_DOT, 1, 0));
    DC.Rectangle(TopLeft.x(), TopLeft.y(), BottomRight.x(), BottomRight.y());
  }
  DC.SetROP2(oldRop);
}

void MoveXorDotRectangle(TDeviceContext& DC, const QPoint& TopLeft, const QPoint& NewBottomRight,
                         QPoint& OldBottomRight) {
  // The first call erases the old frame, so OldBottomRight must be the corner drawn last and
  // TopLeft must not have changed since. Draw the first frame with DrawXorDotRectangle; otherwise
  // this call would leave a frame behind instead of removing one.
  DrawXorDotRectangle(DC, TopLeft, OldBottomRight);
  DrawXorDotRectangle(DC, TopLeft, NewBottomRight);
  // Remembers the corner for the next move, which needs it to erase this frame.
  OldBottomRight = NewBottomRight;
}
