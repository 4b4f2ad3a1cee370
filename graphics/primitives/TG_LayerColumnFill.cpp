/*
 * Splits a layer rectangle into areas, each with its own sign, and paints them on a device or
 * records them in an export group. LayerSignAreas settles geometry and colours without drawing
 * anything; DINFillRect then handles the areas one after the other. An area gets its background,
 * edges and hatch in that order, or, when filled by bitmap on a device, repeated tiles followed by
 * the edges. The order matters because later paint covers or mixes with what is already there.
 * CopyTile and PaintSeeThrough hide the difference between raster and vector painters from these
 * steps.
 */
#include "graphics/primitives/TG_LayerColumnFill.h"

#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <algorithm>
#include <optional>

#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignFill.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {

void ApplyColourRule(TDrawSign& S, bool DrawWithCol) {
  // Without colours every sign becomes black on white; with colours the sign is left as it is.
  if (DrawWithCol) return;
  S.BackColor = 0xFFFFFF;
  S.SignColor = 0;
}

// A draw sign of one sign alone (quantity 1) in the colours of Entry.
TDrawSign SignAlone(qint32 Number, const TCodeSignRef& Entry, bool DrawWithCol) {
  TDrawSign s;
  s.Reset();
  s.MainSign[0] = {Number, 1};
  s.MainSignC = 1;
  s.BackColor = Entry.BackColor;
  s.SignColor = Entry.SignColor;
  ApplyColourRule(s, DrawWithCol);
  return s;
}

// Each part is rounded on its own, which is why callers that add parts up limit the result to the
// right edge.
qint32 Part(qint32 W, double Share) { return RoundToInt32(double(W) * Share); }

}  // namespace

QVector<TLayerArea> LayerSignAreas(const TIntRect& OP, const TLayerSign& AnSign,
                                   TLayerSignType Type, bool DrawWithCol, qint32 BreakProz,
                                   bool* LeftEdgeOnly) {
  // Reset first, so the caller never reads an old value when another type is chosen.
  if (LeftEdgeOnly) *LeftEdgeOnly = false;
  QVector<TLayerArea> out;
  const qint32 left = OP.Left, top = OP.Top, right = OP.Right, bottom = OP.Bottom;
  const qint32 w = right - left;
  const auto area = [&](qint32 X1, qint32 X2, const TDrawSign& S, qint32 C) {
    out.append({TIntRect{X1, top, X2, bottom}, S, C});
  };
  TDrawSign ds = AnSign.CreateMainSign(0);
  ApplyColourRule(ds, DrawWithCol);

  switch (Type) {
    case dlogst_auto:
    case dlogst_merge:
      // Quantity 5 on the first main sign asks for two signs side by side. For a rectangle from 0
      // to 100 the first gets 0 to 50 with column width 100, the second 50 to 100 with column
      // width 50.
      if (ds.MainSignC > 0 && ds.MainSign[0].Quantity == 5) {
        TDrawSign first = ds;
        first.MainSignC = 1;
        first.MainSign[0].Quantity = 1;
        // The left half shows its main sign alone; the subordinate signs are added to the right
        // half below.
        first.SubSign = {0, 1};
        first.AddSignC = 0;
        const qint32 mid = left + Part(w, 0.5);
        area(left, mid, first, w);
        TDrawSign second = AnSign.CreateMainSign(1);
        AnSign.AddSubSign(second);
        ApplyColourRule(second, DrawWithCol);
        area(mid, right, second, w / 2);
      } else {
        AnSign.AddSubSign(ds);
        area(left, right, ds, w);
      }
      break;
    case dlogst_nen: {
      TSubSignsRefs subs;
      const qint32 total = AnSign.CalcSubSignsRefs(BreakProz, subs);
      // The main sign gets what the subordinate signs leave over. With w = 200 and subordinate
      // signs of 10 and 20 percent the total is 30, so the main sign runs to 140 and the others to
      // 160 and 200. Quantity serves as a width in percent here.
      const qint32 mainRight = total > 0 ? left + Part(w, (100.0 - total) / 100.0) : right;
      area(left, mainRight, ds, w);
      qint32 x = mainRight;
      for (int i = 0; i < subs.SubSignsC; ++i) {
        const TCodeSignRef& e = subs.SubSigns[i];
        const qint32 x2 = std::min(right, x + Part(w, e.Quantity / 100.0));
        area(x, x2, SignAlone(e.Index, e, DrawWithCol), w);
        x = x2;
      }
      break;
    }
    case dlogst_maincols:
      if (ds.MainSignC == 0) {
        area(left, right, ds, w);
      } else {
        const int count = std::clamp<int>(ds.MainSignC, 1, 4);
        // Equal columns whatever the signs' percentages are: four signs on a width of 100 get 25
        // each.
        const qint32 cw = Part(w, (100.0 / count) / 100.0);
        qint32 x = left;
        for (int i = 0; i < count; ++i) {
          const TCodeSignRef& e = AnSign.MainSigns[i];
          const qint32 x2 = std::min(right, x + cw);
          area(x, x2, SignAlone(e.Index, e, DrawWithCol), w);
          x = x2;
        }
      }
      break;
    case dlogst_firstmainprozent: {
      const TCodeSignRef& e = AnSign.MainSigns[0];
      if (ds.MainSignC > 0 && e.Percent != 0) {
        // Both percentages are positions measured from the left edge, so Percent is where the area
        // ends and not its width: 20 and 60 on a width of 200 give 40 to 120.
        area(left + Part(w, e.StartPercent / 100.0), left + Part(w, e.Percent / 100.0),
             SignAlone(ds.MainSign[0].Index, e, DrawWithCol), w);
      } else if (LeftEdgeOnly) {
        *LeftEdgeOnly = true;
      }
      break;
    }
    case dlogst_mainprozent:
      if (ds.MainSignC == 0) {
        area(left, right, ds, w);
      } else {
        const int count = std::clamp<int>(ds.MainSignC, 1, 4);
        qint32 sum = 0;
        // The percentages are scaled by their sum, so they need not add up to 100: 30 and 50 on a
        // width of 160 give 60 and 100. A sum of 0 yields no area and avoids the division.
        for (int i = 0; i < count; ++i) sum += AnSign.MainSigns[i].Percent;
        if (sum == 0) break;
        qint32 x = left;
        for (int i = 0; i < count; ++i) {
          const TCodeSignRef& e = AnSign.MainSigns[i];
          const qint32 x2 = std::min(right, x + Part(w, double(e.Percent) / sum));
          area(x, x2, SignAlone(e.Index, e, DrawWithCol), w);
          x = x2;
        }
      }
      break;
    default:
      break;
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Tiles and see-through backgrounds on raster and vector devices

namespace {

// The painter of a painting device context, nullptr for any other context.
QPainter* PainterOf(TDeviceContext& DC) {
  // A context that does not paint, such as the recording one, gives null, and callers have to
  // expect that.
  auto* p = dynamic_cast<TPainterDC*>(&DC);
  return p ? &p->Painter() : nullptr;
}

bool IsRasterPainter(QPainter* P) {
  return P && P->paintEngine() && P->paintEngine()->type() == QPaintEngine::Raster;
}

// The tile with its white pixels see-through: what "and" with the destination leaves of a
// white background on a device that cannot combine pixels.
QImage WhiteKeyed(const QImage& Tile) {
  // The conversion guarantees four bytes per pixel, which the cast of the scan line relies on.
  QImage out = Tile.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF) line[x] = 0;
  }
  return out;
}

// Paints Points with the background colour Color so that what lies below stays visible: the
// not-xor mix mode on raster devices (white stays the colour, the colour's complement shows
// through), multiplication on vector devices.
void PaintSeeThrough(TDeviceContext& DC, const QPolygon& Points, TColorRef Color) {
  // Without a painter the mix mode branch is taken as well, so a recording context still receives
  // the calls. That branch draws with the pen and brush the caller has selected, while the vector
  // branch sets its own.
  QPainter* p = PainterOf(DC);
  if (p && !IsRasterPainter(p)) {
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(ColorRefToQColor(Color));
    p->setCompositionMode(QPainter::CompositionMode_Multiply);
    // The painter is given the context's clip explicitly, because this branch bypasses the
    // context's own drawing calls.
    if (DC.ClipRegion()) p->setClipRegion(*DC.ClipRegion());
    p->drawPolygon(Points, Qt::OddEvenFill);
    p->restore();
    return;
  }
  const int old = DC.SetROP2(R2_NOTXORPEN);
  DC.Polygon(Points);
  DC.SetROP2(old == R2_NOTXORPEN ? R2_COPYPEN : old);
}

}  // namespace

void CopyTile(TDeviceContext& DC, qint32 X, qint32 Y, const QImage& Tile, quint32 Rop) {
  if (Tile.isNull()) return;
  if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
    // A recording context gets the call as text instead of pixels: an 8 by 8 tile copied plainly
    // to 10, 20 reads BitBlt 10 20 8 8 CC0020.
    rec->Calls.append(QStringLiteral("BitBlt %1 %2 %3 %4 %5")
                          .arg(X)
                          .arg(Y)
                          .arg(Tile.width())
                          .arg(Tile.height())
                          .arg(QString::number(Rop, 16).toUpper()));
    return;
  }
  QPainter* p = PainterOf(DC);
  if (!p) return;
  // Clip and composition mode are changed below; save and restore keep both from leaking into
  // later drawing on the same painter.
  p->save();
  if (DC.ClipRegion())
    p->setClipRegion(*DC.ClipRegion());
  else
    p->setClipping(false);
  if (IsRasterPainter(p)) {
    switch (Rop) {
      case SRCAND: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
      case SRCINVERT: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
      case 0x00990066: p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
      // Any other code counts as a plain copy that replaces the destination.
      default: p->setCompositionMode(QPainter::CompositionMode_Source); break;
    }
    p->drawImage(QPoint(X, Y), Tile);
  } else if (Rop == SRCAND) {
    p->drawImage(QPoint(X, Y), WhiteKeyed(Tile));
  } else {
    // An exclusive-or pair only ever frames a plain copy inside a clip; a vector device
    // clips by path, so the copy is drawn directly.
    p->drawImage(QPoint(X, Y), Tile);
  }
  p->restore();
}

// ---------------------------------------------------------------------------------------
// The layer rectangle

void TSGN_SgnReg::DINFillRect(TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                              const TWO_System& World, quint8 LayerNumb, const QString& BlockName,
                              bool BMPFill, const TIntRect& OP, const QString& Descriptor,
                              const TLayerSign& AnSign, quint8 /*SignLineWide*/,
                              TGClass_Line* RandLine, TGClass_Line* GrenzeLine, bool DrawWithCol,
                              bool Transparent, bool AutoScaleSign, TLayerSignType TRC_GRAF1,
                              qint32 BreakProz) {
  try {
    // The divisor d goes into the range check as 1; the hatch below receives the rectangle divided
    // by d together with d itself.
    qint32 d = 1;
    CheckRectGDIRange(OP, d);

    TG_Quarlo* group = nullptr;
    if (ParentClass) {
      TGClass_GrfExpElements* elements = GrfExpElementsOf(ParentClass);
      if (!elements) return;
      // Everything this call exports goes below one new group, which carries the full rectangle,
      // layer and block name. A parent without an element list exports nothing.
      auto* g = AddItemOf<TGClass_GrfExpGroup>(elements);
      g->SetBaseInfo(OP.Left, OP.Top, OP.Right, OP.Bottom, LayerNumb, BlockName);
      group = g;
    }
    // From here on exactly one of dc and group is set, and the code below tests either one to tell
    // the two targets apart.
    TDeviceContext* dc = group ? nullptr : DrawDC;
    if (!group && !dc) return;

    // A missing line and a line of style 0 both mean that these edges are not drawn.
    const bool randEdges = RandLine && RandLine->Style() != 0;
    const bool grenzeEdges = GrenzeLine && GrenzeLine->Style() != 0;
    // The four edges: left and right in RandLine, top and bottom in GrenzeLine, in this order
    // and as four separate lines (one outline would add the bottom-right corner pixel and, in
    // an exclusive-or mode, change the corners drawn twice). On a device each line's pen is
    // made once per layer rectangle and selected once for its two edges, once for all four
    // when both lines draw with the same pen.
    std::optional<TGdiPen> randPen, grenzePen;
    // The pens are filled under the same conditions under which the edges lambda reads them, so
    // neither is read while empty.
    if (dc && randEdges) randPen = RandLine->CreatePen(World);
    if (dc && grenzeEdges) grenzePen = GrenzeLine == RandLine ? randPen : GrenzeLine->CreatePen(World);
    const auto edges = [&](const TIntRect& R) {
      if (group) {
        if (randEdges) {
          RandLine->DrawWorld(nullptr, group, World, LayerNumb, R.Left, R.Top, R.Left, R.Bottom);
          RandLine->DrawWorld(nullptr, group, World, LayerNumb, R.Right, R.Top, R.Right, R.Bottom);
        }
        if (grenzeEdges) {
          GrenzeLine->DrawWorld(nullptr, group, World, LayerNumb, R.Left, R.Top, R.Right, R.Top);
          GrenzeLine->DrawWorld(nullptr, group, World, LayerNumb, R.Left, R.Bottom, R.Right, R.Bottom);
        }
        return;
      }
      if (!randEdges && !grenzeEdges) return;
      const TGdiPen oldPen = dc->Pen();
      if (randEdges) {
        dc->SelectPen(*randPen);
        World.Line(*dc, R.Left, R.Top, R.Left, R.Bottom);
        World.Line(*dc, R.Right, R.Top, R.Right, R.Bottom);
      }
      if (grenzeEdges) {
        // The second selection is skipped only if the first pair was drawn and its pen is equal.
        if (!randEdges || !(*grenzePen == *randPen)) dc->SelectPen(*grenzePen);
        World.Line(*dc, R.Left, R.Top, R.Right, R.Top);
        World.Line(*dc, R.Left, R.Bottom, R.Right, R.Bottom);
      }
      dc->SelectPen(oldPen);
    };

    bool leftEdgeOnly = false;
    const QVector<TLayerArea> areas =
        LayerSignAreas(OP, AnSign, TRC_GRAF1, DrawWithCol, BreakProz, &leftEdgeOnly);
    // In this case the list of areas is empty, so the left edge is all that gets drawn.
    if (leftEdgeOnly && RandLine && RandLine->Style() != 0)
      RandLine->DrawWorld(dc, group, World, LayerNumb, OP.Left, OP.Top, OP.Left, OP.Bottom);

    for (const TLayerArea& a : areas) {
      const TIntRect& r = a.Rect;
      // An export group takes this branch even when bitmap filling is asked for, since tiles need
      // a device.
      if (!BMPFill || group) {
        // Background.
        if (group) {
          TQuarloPtr<TGClass_GraphicSign> hatch = TGClass_GraphicSign::CreateRoot();
          hatch->SignDefs()->SetSignType(FTQL_Brush);
          // The background is exported as a hatch of its own with brush sign 1, and the area's
          // background colour is passed as that hatch's sign colour.
          hatch->SignDefs()->MainSign(1)->SetIndex(1);
          hatch->Colors()->SetUserDefined(true);
          hatch->Colors()->SetSignColor(a.Sign.BackColor);
          hatch->Colors()->SetTransparent(Transparent);
          hatch->GRFIO_AddRectangleHatch(group, LayerNumb, r.Left, r.Top, r.Right, r.Bottom);
        } else if (Transparent) {
          // White would change nothing: multiplying by white keeps the destination, and not-xor
          // with all bits set gives the destination back.
          if (a.Sign.BackColor != 0xFFFFFF) {
            const QPolygon corners({QPoint(World.ConWX(r.Left), World.ConWY(r.Top)),
                                    QPoint(World.ConWX(r.Right), World.ConWY(r.Top)),
                                    QPoint(World.ConWX(r.Right), World.ConWY(r.Bottom)),
                                    QPoint(World.ConWX(r.Left), World.ConWY(r.Bottom))});
            // The null pen keeps the polygon's outline from being mixed in as well.
            const TGdiPen oldPen = dc->SelectPen(CreateNullPen());
            const TGdiBrush oldBrush = dc->SelectBrush(CreateColorBrush(a.Sign.BackColor, false));
            PaintSeeThrough(*dc, corners, a.Sign.BackColor);
            dc->SelectBrush(oldBrush);
            dc->SelectPen(oldPen);
          }
        } else {
          // The background is one plain fill of the pixels the rectangle's corners enclose
          // (the right and bottom device edges left out), whichever way the world turns.
          const qint32 x1 = World.ConWX(r.Left), y1 = World.ConWY(r.Top);
          const qint32 x2 = World.ConWX(r.Right), y2 = World.ConWY(r.Bottom);
          // FillRect gets ordered corners: device positions 200 and 50 become 50 to 200.
          dc->FillRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                       CreateColorBrush(a.Sign.BackColor, false));
        }
        // The edges come after the background, which would otherwise cover them, and before the
        // hatch.
        edges(r);
        FillWithHatch(dc, World, TFillRegion::FromRect(r.Left / d, r.Top / d, r.Right / d, r.Bottom / d),
                      Descriptor, a.Sign, Transparent, AutoScaleSign, 1, d, a.ColumnWidth, group);
      } else {
        const qint32 dx1 = World.ConWX(r.Left), dy1 = World.ConWY(r.Top);
        const qint32 dx2 = World.ConWX(r.Right), dy2 = World.ConWY(r.Bottom);
        // The tile steps are filled in by CreateSignBitmap and divide below; they start at 1.
        qint32 rastH = 1, rastV = 1;
        const QImage tile = CreateSignBitmap(dc, World, Descriptor, a.Sign, false, AutoScaleSign,
                                             a.ColumnWidth, rastH, rastV);
        if (!tile.isNull()) {
          // Rounds up, so that a started tile counts in full: 100 pixels to the right in steps of
          // 8 give 99 / 8 + 1 = 13 tiles, and the clip cuts off the surplus. The difference is
          // taken in 64 bits so that distant corners do not overflow.
          const qint64 cols = std::llabs(qint64(dx2) - dx1 - 1) / rastH + 1;
          const qint64 rows = std::llabs(qint64(dy2) - dy1 - 1) / rastV + 1;
          const std::optional<QRegion> oldClip = dc->ClipRegion();
          // A QRect made from two points includes both, hence the - 1: corners 50 and 150 cover
          // pixels 50 to 149.
          QRegion clip(QRect(QPoint(std::min(dx1, dx2), std::min(dy1, dy2)),
                             QPoint(std::max(dx1, dx2) - 1, std::max(dy1, dy2) - 1)));
          // A clip already on the device can only be narrowed, never widened.
          if (oldClip) clip &= *oldClip;
          dc->SelectClipRegion(clip);
          const QRect visible = clip.boundingRect();
          // Combining by and leaves the destination as it is under the tile's white pixels.
          const quint32 rop = Transparent ? SRCAND : SRCCOPY;
          const int sx = dx2 >= dx1 ? 1 : -1, sy = dy2 >= dy1 ? 1 : -1;
          for (qint64 b = 0; b < cols; ++b) {
            const qint64 x = dx1 + sx * b * rastH;
            // Tiles wholly outside the clip are passed over, which keeps the cost down when a long
            // column is mostly out of view. The position stays 64 bits wide until the tile is
            // known to be visible.
            if (x + rastH <= visible.left() || x > visible.right()) continue;
            for (qint64 e = 0; e < rows; ++e) {
              const qint64 y = dy1 + sy * e * rastV;
              if (y + rastV <= visible.top() || y > visible.bottom()) continue;
              CopyTile(*dc, qint32(x), qint32(y), tile, rop);
            }
          }
          // The old clip has to be back before the edges are drawn, because the tile clip leaves
          // out the right and bottom pixel lines on which two of the edges lie.
          dc->SelectClipRegion(oldClip);
        }
        edges(r);
      }
    }
  } catch (...) {
    // The exception ends here: the caller gets no sign of it, and areas already painted or
    // exported remain.
    LogDrawingFailure("layer column fill");
  }
}
