/*
 * Draws shapes made of a fill sign and an outline, either on a device context or as entries of an
 * export group, and composes the groundwater signs from them. A group takes precedence: when
 * ParentClass is given, the shape methods leave the device alone. The Draw methods select pen and
 * brush around the matching Make method, while the Make methods rely on a caller that has already
 * done so. The previous pen, brush and colours are kept in the object itself, so one selection has
 * to be released before the same object makes the next. The remaining methods answer with names,
 * icons and frames according to the owner, and set or paste sign and colours.
 */
#include "graphics/primitives/TG_SignOutLine.h"
#include "objectmodel/Quarlo.TypedAccess.h"

#include <algorithm>

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_PolyPoints.h"
#include "graphics/primitives/TG_Styles.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Owner classes, by identifier.
constexpr int kDrawCircle = 161, kDrawEllipse = 146, kDrawPolyLine = 115, kDrawRectangle = 111;
constexpr int kDataSeqLayout = 230, kQXTimeLineGraphic = 386, kQXChartGrain = 722;
constexpr int kScaleBarParams = 963, kSectionLayerInfo = 477, kSectionObjectInfo = 1100;
constexpr int kGraphicLegend = 472, kGraphicSymbol = 144, kLogTable = 175;
constexpr int kSingleChartParam = 667, kSubLayersRAVOSymbols = 235, kSubLayersZ1Symbols = 627;
// A class identifier; the 1289 passed to ResStr in GetUserClassName is a string number and has
// nothing to do with it.
constexpr int kQXChartStiff = 1289;

// Asks HasAsParent for one identifier after the other and stops at the first hit; an empty list
// gives false.
bool HasAnyParent(const TG_Quarlo* q, std::initializer_list<int> ids) {
  return std::any_of(ids.begin(), ids.end(), [q](int id) { return q->HasAsParent(id); });
}

// True for the two standards that share the smaller arrows and the "stdA" branches of DrawGW. NEN
// has branches of its own there, and every other value takes the remaining ones.
bool IsStandardA(quint8 DrawTRC) {
  return DrawTRC == SymbolStandardOENORM || DrawTRC == SymbolStandardSwiss;
}

// Pen and brush of a sign outline for a scope, released also when drawing fails.
class TPenAndBrushScope {
 public:
  // Keeps references, so the sign outline and the device must outlive the scope. Copying is ruled
  // out because a second destructor would release the same selection twice.
  TPenAndBrushScope(TGClass_SignOutLine& S, TDeviceContext& DC, const TWO_System& World)
      : FS(S), FDC(DC) {
    FS.SelectPenAndBrush(DC, World);
  }
  ~TPenAndBrushScope() { FS.ReleasePenAndBrush(FDC); }
  TPenAndBrushScope(const TPenAndBrushScope&) = delete;
  TPenAndBrushScope& operator=(const TPenAndBrushScope&) = delete;

 private:
  TGClass_SignOutLine& FS;
  TDeviceContext& FDC;
};

// The groundwater signs' own labels, drawn as they stand in every language.
const QString kLabelSW = QStringLiteral("SW");
const QString kLabelBW = QStringLiteral("BW");
const QString kLabelKW = QStringLiteral("KW");
}  // namespace

// The first match wins, so the order of the tests counts: an object below a data sequence layout
// gets string 1376 even if a later test would match too. The numbers are string resources, and
// 2494 is the name when no owner matches.
QString TGClass_SignOutLine::GetUserClassName() {
  if (HasAsParent(kDataSeqLayout)) return ResStr(1376);
  // Here the direct parent is asked for, and Ident tells the parent's sign outlines apart: 2 gives
  // string 1289, 7 gives 1290, any other 5746.
  if (HasAsDirectParent(kQXTimeLineGraphic)) {
    if (Ident() == 2) return ResStr(1289);
    if (Ident() == 7) return ResStr(1290);
    return ResStr(5746);
  }
  if (HasAsParent(kQXChartGrain)) return ResStr(5383);
  if (HasAsParent(kScaleBarParams)) return ResStr(Ident() == 3 ? 8186 : 8187);
  if (HasAsParent(kSectionLayerInfo)) return ResStr(1561);
  if (HasAnyParent(this, {kSectionObjectInfo, kGraphicLegend})) return ResStr(7412);
  if (HasAnyParent(this, {kGraphicSymbol, kLogTable, kSingleChartParam, kSubLayersRAVOSymbols,
                          kSubLayersZ1Symbols, kQXChartStiff}))
    return ResStr(3102);
  return ResStr(2494);
}

qint32 TGClass_SignOutLine::GetImageIndex() {
  return HasAnyParent(this, {kDrawCircle, kDrawEllipse, kDrawPolyLine, kDrawRectangle}) ? 33 : 35;
}

quint16 TGClass_SignOutLine::GetClassChangeMsg() { return 201; }

TG_QuarloClass TGClass_SignOutLine::GetFrameClass(TG_Quarlo* ReferenzType) {
  if (HasAnyParent(this, {kGraphicSymbol, kQXChartGrain, kLogTable, kSingleChartParam,
                          kSubLayersRAVOSymbols, kSubLayersZ1Symbols}))
    return TGFrame_SymbolSignOutLine::StaticClass();
  return TG_Quarlo::GetFrameClass(ReferenzType);
}

// Below a graphic symbol the paste is handled here member by member; elsewhere the base class does
// it. Another insert option, or a clipboard object of a different class, changes nothing in either
// case.
void TGClass_SignOutLine::ExecutePasteFromClipboard(TG_Quarlo* ClipClass,
                                                    TClipInsertOption InsertOption) {
  auto* pasted = QuarloDynCast<TGClass_SignOutLine>(ClipClass);
  if (InsertOption != tclpo_PasteClass || !pasted) return;
  if (HasAsParent(kGraphicSymbol)) {
    // A symbol takes over the sign only when it is a brush; with a vector sign on the clipboard it
    // keeps its own sign and still receives the outline.
    if (pasted->Sign()->SignDefs()->SignType() == FTQL_Brush) Sign()->AssignClass(pasted->Sign());
    OutLine()->AssignClass(pasted->OutLine());
    return;
  }
  TG_Quarlo::ExecutePasteFromClipboard(ClipClass, InsertOption);
}

// Turns the sign into a brush of AColor on white and leaves the outline as it is. BrushType is
// narrowed to 16 bits, so it must lie in 0 to 65535; 65537 would be stored as 1.
void TGClass_SignOutLine::SetBrushSign(qint32 BrushType, TColorRef AColor) {
  TGClass_GraphicSign* sign = Sign();
  sign->SignDefs()->SetSignType(FTQL_Brush);
  sign->SignDefs()->MainSign(1)->SetIndex(quint16(BrushType));
  sign->SignDefs()->MainSign(1)->SetIntensity(1);
  sign->Colors()->SetUserDefined(true);
  sign->Colors()->SetBackColor(0xFFFFFF);
  sign->Colors()->SetSignColor(AColor);
}

// Gives brush 1 and the outline the same colour, so that the border does not stand out from the
// area.
void TGClass_SignOutLine::SetSolidSingleColor(TColorRef AColor) {
  SetBrushSign(1, AColor);
  OutLine()->SetColor(AColor);
}

// Changes just the index of the first main sign and the transparency; sign type, colours and
// outline keep their values.
void TGClass_SignOutLine::PrepareSymbolSignOutLine() {
  Sign()->SignDefs()->MainSign(1)->SetIndex(1);
  Sign()->Colors()->SetTransparent(true);
}

// ---------------------------------------------------------------------------------------
// Pen and brush

void TGClass_SignOutLine::SelectPenAndBrush(TDeviceContext& DC, const TWO_System& World) {
  // The pen that was selected before is remembered for ReleasePenAndBrush. A second call without a
  // release in between would overwrite it with this outline's pen, and the device's own pen could
  // no longer be restored.
  OldPen = DC.SelectPen(OutLine()->CreatePen(World));
  const TGClass_SignColors* colors = Sign()->Colors();
  if (Sign()->SignDefs()->SignType() == FTQL_Brush) {
    // A style brush also works with the device's background and text colours, so their old values
    // go into OldBKC and OldTextC and the flag below records that they are valid.
    const TGdiBrush brush = CreateStyleBrush(DC, Sign()->SignDefs()->MainSign(1)->Index(),
                                             colors->BackColor(), colors->SignColor(), OldBKC,
                                             OldTextC);
    OldBrush = DC.SelectBrush(brush);
    OldColorsSaved = true;
  } else {
    // The vector hatch itself is drawn by the sign registry; here only its background.
    OldBrush = DC.SelectBrush(CreateSolidBrush(colors->BackColor()));
    // No colours were saved on this path; the flag keeps the release from writing back values left
    // from an earlier brush.
    OldColorsSaved = false;
  }
}

// Must follow SelectPenAndBrush on the same device. The old brush goes back first, so the style
// brush is no longer selected when its colours are released. Clearing the flag prevents the
// colours from being restored a second time.
void TGClass_SignOutLine::ReleasePenAndBrush(TDeviceContext& DC) {
  DC.SelectBrush(OldBrush);
  if (OldColorsSaved) ReleaseStyleBrush(DC, OldBKC, OldTextC);
  OldColorsSaved = false;
  DC.SelectPen(OldPen);
}

// Runs M exactly once. With an export group or without a device there is nothing to select, so M
// runs directly; otherwise the scope holds pen and brush for its duration and releases them even
// if M throws. M must call Make methods, not Draw methods of this object, since a nested selection
// would overwrite the saved pen and brush.
template <class Make>
void TGClass_SignOutLine::Selected(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                   const TWO_System& World, Make&& M) {
  if (ParentClass || !DC) {
    M();
    return;
  }
  TPenAndBrushScope scope(*this, *DC, World);
  M();
}

// ---------------------------------------------------------------------------------------
// Shapes

void TGClass_SignOutLine::MakeRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                        const TWO_System& World, quint8 Layer, qint32 X1,
                                        qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill) {
  // In a group the fill and the border are separate entries, the hatch added before the outline.
  // ForceFill decides whether there is a hatch at all. On a device one call draws both with the
  // selected pen and brush, and ForceFill is not passed on.
  if (ParentClass) {
    if (ForceFill) Sign()->GRFIO_AddRectangleHatch(ParentClass, Layer, X1, Y1, X2, Y2);
    OutLine()->GRFIO_AddRectangle(ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC) {
    World.Rectangle(*DC, X1, Y1, X2, Y2);
  }
}

void TGClass_SignOutLine::MakeRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                        const TWO_System& World, quint8 Layer, const QPoint& P1,
                                        const QPoint& P2, bool ForceFill) {
  MakeRectangle(DC, ParentClass, World, Layer, P1.x(), P1.y(), P2.x(), P2.y(), ForceFill);
}

void TGClass_SignOutLine::MakeRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                        const TWO_System& World, quint8 Layer, const TIntRect& R,
                                        bool ForceFill) {
  MakeRectangle(DC, ParentClass, World, Layer, R.Left, R.Top, R.Right, R.Bottom, ForceFill);
}

void TGClass_SignOutLine::DrawRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                        const TWO_System& World, quint8 Layer, qint32 X1,
                                        qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill) {
  Selected(DC, ParentClass, World,
           [&] { MakeRectangle(DC, ParentClass, World, Layer, X1, Y1, X2, Y2, ForceFill); });
}

void TGClass_SignOutLine::DrawRectangle(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                        const TWO_System& World, quint8 Layer, const TIntRect& R,
                                        bool ForceFill) {
  DrawRectangle(DC, ParentClass, World, Layer, R.Left, R.Top, R.Right, R.Bottom, ForceFill);
}

void TGClass_SignOutLine::MakeDreieck(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                      const TWO_System& World, quint8 Layer, qint32 X1, qint32 Y1,
                                      qint32 X2, qint32 Y2, qint32 Orient, bool ForceFill) {
  // Same split as for rectangles, except that the device call receives ForceFill as well, so an
  // unfilled triangle is possible on both targets.
  if (ParentClass) {
    if (ForceFill) Sign()->GRFIO_AddDreieckHatch(ParentClass, Layer, X1, Y1, X2, Y2, Orient);
    OutLine()->GRFIO_AddDreieck(ParentClass, Layer, X1, Y1, X2, Y2, Orient);
  } else if (DC) {
    World.Dreieck(*DC, X1, Y1, X2, Y2, Orient, ForceFill);
  }
}

void TGClass_SignOutLine::DrawDreieck(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                      const TWO_System& World, quint8 Layer, qint32 X1, qint32 Y1,
                                      qint32 X2, qint32 Y2, qint32 Orient, bool ForceFill) {
  Selected(DC, ParentClass, World,
           [&] { MakeDreieck(DC, ParentClass, World, Layer, X1, Y1, X2, Y2, Orient, ForceFill); });
}

void TGClass_SignOutLine::MakeHalfDreieck(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                          const TWO_System& World, quint8 Layer, qint32 X1,
                                          qint32 Y1, qint32 X2, qint32 Y2, bool ForceFill) {
  if (ParentClass) {
    if (ForceFill) Sign()->GRFIO_AddHalfDreieckHatch(ParentClass, Layer, X1, Y1, X2, Y2);
    OutLine()->GRFIO_AddHalfDreieck(ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC) {
    World.HalfDreieck(*DC, X1, Y1, X2, Y2, ForceFill);
  }
}

void TGClass_SignOutLine::MakeEllipse(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                      const TWO_System& World, quint8 Layer, qint32 X1, qint32 Y1,
                                      qint32 X2, qint32 Y2, bool) {
  if (ParentClass)
    OutLine()->GRFIO_AddEllipse(ParentClass, Layer, X1, Y1, X2, Y2);
  else if (DC)
    World.Ellipse(*DC, X1, Y1, X2, Y2);
}

void TGClass_SignOutLine::MakeEllipse(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                      const TWO_System& World, quint8 Layer, const QPoint& P1,
                                      const QPoint& P2, bool ForceFill) {
  MakeEllipse(DC, ParentClass, World, Layer, P1.x(), P1.y(), P2.x(), P2.y(), ForceFill);
}

// The outline gets both targets and chooses between them itself, so no test for a group or a
// device is needed here.
void TGClass_SignOutLine::MakeCircle(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                     const TWO_System& World, quint8 Layer, qint32 X, qint32 Y,
                                     qint32 R, bool ForceFill) {
  OutLine()->MakeCircle(DC, ParentClass, World, Layer, X, Y, R, ForceFill);
}

void TGClass_SignOutLine::DrawCircle(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                     const TWO_System& World, quint8 Layer, qint32 X, qint32 Y,
                                     qint32 R, bool ForceFill) {
  Selected(DC, ParentClass, World,
           [&] { MakeCircle(DC, ParentClass, World, Layer, X, Y, R, ForceFill); });
}

void TGClass_SignOutLine::MakePoly(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                   const TWO_System& World, quint8 Layer,
                                   const TGClass_PolyPoints* PolyPoints, bool ForceFill) {
  // Without points nothing is drawn or added; DrawPoly still selects and releases pen and brush
  // around this call.
  if (!PolyPoints) return;
  if (ParentClass) {
    if (ForceFill) Sign()->GRFIO_AddPolylineHatch(ParentClass, Layer, PolyPoints);
    OutLine()->GRFIO_AddPolyline(ParentClass, Layer, PolyPoints, ForceFill);
  } else if (DC) {
    PolyPoints->Draw(*DC, World, ForceFill);
  }
}

void TGClass_SignOutLine::DrawPoly(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                   const TWO_System& World, quint8 Layer,
                                   const TGClass_PolyPoints* PolyPoints, bool ForceFill) {
  Selected(DC, ParentClass, World,
           [&] { MakePoly(DC, ParentClass, World, Layer, PolyPoints, ForceFill); });
}

void TGClass_SignOutLine::MakePie(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                  const TWO_System& World, quint8 Layer, qint32 X1, qint32 Y1,
                                  qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
                                  qint32 Y4) {
  // Draws on a device only: with a group the method returns without adding an entry, and DrawPie
  // therefore leaves the group unchanged.
  if (ParentClass || !DC) return;
  OutLine()->MakeArcChordPie(DC, nullptr, World, Layer, 7, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TGClass_SignOutLine::DrawPie(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                  const TWO_System& World, quint8 Layer, qint32 X1, qint32 Y1,
                                  qint32 X2, qint32 Y2, qint32 X3, qint32 Y3, qint32 X4,
                                  qint32 Y4) {
  Selected(DC, ParentClass, World, [&] {
    MakePie(DC, ParentClass, World, Layer, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  });
}

// ---------------------------------------------------------------------------------------
// Arrows and groundwater signs

void TGClass_SignOutLine::DrawPfeil(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                    const TWO_System& World, quint8 Layer, quint8 DrawTRC,
                                    qint32 WohinY, qint32 WohinX, bool ToDown, bool Unten) {
  const qint32 len = IsStandardA(DrawTRC) ? 15 : 30;
  const qint32 b = IsStandardA(DrawTRC) ? 10 : 15;
  if (Unten) WohinY += len;
  const qint32 a = WohinY - len;
  const qint32 base = ToDown ? a : WohinY;
  const qint32 tip = ToDown ? WohinY : a;
  OutLine()->DrawWorldAnstrich(DC, ParentClass, World, Layer, 3, WohinX - b, base, WohinX, tip,
                               WohinX + b, base, 0, 0);
}

// Composes the sign GWType around the point SX, SY, where SY is the level line and greater y lies
// below it. Local helpers draw the recurring parts, and the switch combines them by type and
// standard. LegendSymbol adds or lengthens parts for some types.
void TGClass_SignOutLine::DrawGW(TDeviceContext* DC, TG_Quarlo* ParentClass,
                                 const TWO_System& World, quint8 Layer, quint8 DrawTRC,
                                 quint8 GWType, qint32 SX, qint32 SY, bool LegendSymbol) {
  // These two types have no sign; leaving here spares the selection of pen and brush. Other
  // numbers without a case reach the default branch and draw nothing either.
  if (GWType == 8 || GWType == 9) return;
  Selected(DC, ParentClass, World, [&] {
    const bool stdN = DrawTRC == SymbolStandardNEN;
    const bool stdA = IsStandardA(DrawTRC);
    // Half width and height of the triangle: 30 and 20 for types 0 to 4 of NEN, otherwise 15 and
    // 30. The types from 5 on write 15 and 30 out.
    const qint32 w = GWType <= 4 && stdN ? 30 : 15;
    const qint32 h = GWType <= 4 && stdN ? 20 : 30;
    TGClass_Line* line = OutLine();
    auto L = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
      line->DrawWorld(DC, ParentClass, World, Layer, x1, y1, x2, y2);
    };
    auto Tri = [&](qint32 x, qint32 y, qint32 tw, qint32 th, bool filled, qint32 orient = 1) {
      MakeDreieck(DC, ParentClass, World, Layer, x, y, tw, th, orient, filled);
    };
    // The filled half of a half-filled triangle. It is used just where w and h are 15 and 30, so
    // it always fits the triangle drawn before it.
    auto HT = [&] { MakeHalfDreieck(DC, ParentClass, World, Layer, SX, SY, w, h, true); };
    auto V = [&] { L(SX - 15, SY, SX + 15, SY); };
    auto N = [&](bool filled) {
      Tri(SX, SY, w, h, filled);
      L(SX - w, SY, SX + w, SY);
      L(SX - 18, SY + 5, SX + 18, SY + 5);
      L(SX - 6, SY + 10, SX + 6, SY + 10);
    };
    // Shift to the right for types 13 and 14. The next helper captures it by reference, so it must
    // be set before that helper is called.
    qint32 o = 0;
    auto D = [&] {
      // Centre of four lines that narrow downwards, 35 to the left of the triangle. Type 14 needs
      // 65: its slanted strokes reach left to SX + o - 50, which is just where the widest line,
      // half width 15, then ends. In a legend an extra level line is drawn above them.
      const qint32 x0 = GWType == 14 ? SX + o - 65 : SX + o - 35;
      if (LegendSymbol) L(x0 - 20, SY, x0 + 20, SY);
      L(x0 - 15, SY + 8, x0 + 15, SY + 8);
      L(x0 - 11, SY + 15, x0 + 11, SY + 15);
      L(x0 - 7, SY + 23, x0 + 7, SY + 23);
      L(x0 - 3, SY + 30, x0 + 3, SY + 30);
    };
    auto Label = [&](qint32 x, const QString& t) {
      TQuarloPtr<TGClass_Font> font = TGClass_Font::CreateRoot();
      font->SetFontSize(5);
      font->SetFontColor(line->Color());
      font->DrawAlignedText(DC, World, ParentClass, Layer, x, SY + 10, t);
    };
    auto S = [&] {
      const quint8 style = line->Style();
      // The style belongs to the shared outline, so the destructor puts it back even if one of the
      // lines throws; otherwise all later drawing with this outline would keep style 3.
      struct Restore {
        TGClass_Line* l;
        quint8 s;
        ~Restore() { l->SetStyle(s); }
      } restore{line, style};
      line->SetStyle(3);
      L(SX - 60, SY + 8, SX - 10, SY + 8);
      L(SX - 53, SY + 15, SX - 17, SY + 15);
      L(SX - 45, SY + 23, SX - 25, SY + 23);
      L(SX - 38, SY + 30, SX - 32, SY + 30);
    };
    auto Arrow = [&](qint32 y) { DrawPfeil(DC, ParentClass, World, Layer, DrawTRC, y, SX + 25, true, false); };

    switch (GWType) {
      case 0:
        if (stdN) {
          N(false);
        } else {
          Tri(SX, SY, w, h, true);
          MakeRectangle(DC, ParentClass, World, Layer, SX - 15, SY, SX + 15, SY + 2, false);
        }
        break;
      case 1:
        if (stdN) {
          N(false);
        } else {
          Tri(SX, SY, w, h, false);
          V();
          if (stdA) D();
        }
        break;
      // Outside NEN the two types look the same. In NEN a double-shafted arrow at the left end
      // tells them apart: with w 30 its tip lies at SX - 27, at SY + 35 pointing down for type 2
      // and at SY pointing up for type 3.
      case 2:
      case 3:
        if (stdN) {
          N(false);
          if (GWType == 2) {
            L(SX - w, SY, SX - w, SY + 25);
            L(SX - w + 6, SY, SX - w + 6, SY + 25);
            L(SX - w + 3, SY + 35, SX - w - 3, SY + 20);
            L(SX - w + 3, SY + 35, SX - w + 9, SY + 20);
          } else {
            L(SX - w, SY + 10, SX - w, SY + 35);
            L(SX - w + 6, SY + 10, SX - w + 6, SY + 35);
            L(SX - w + 3, SY, SX - w - 3, SY + 15);
            L(SX - w + 3, SY, SX - w + 9, SY + 15);
          }
        } else if (stdA) {
          Tri(SX, SY, w, h, true);
          V();
          D();
        } else {
          Tri(SX, SY, w, h, false);
          HT();
          V();
        }
        break;
      case 4:
        if (stdN) {
          N(true);
        } else {
          Tri(SX, SY, w, h, true);
          V();
          if (stdA) D();
        }
        break;
      case 5:
        // The stem starts at SY - 30, the triangle's height above the level, and is 15 long.
        Tri(SX, SY, 15, 30, false);
        L(SX, SY - 30, SX, SY - 45);
        break;
      case 6:
        Tri(SX, SY, 15, 30, false);
        if (!stdA) HT();
        V();
        break;
      case 7:
        Tri(SX, SY, 15, 30, false);
        if (stdA) {
          // The legend line reaches to SX - 65 so that it also covers the dashed group on the
          // left, whose widest line starts at SX - 60.
          if (LegendSymbol)
            L(SX - 65, SY, SX + 15, SY);
          else
            V();
          S();
          Label(SX - 16, kLabelSW);
        } else {
          if (LegendSymbol) {
            // The level line is lengthened to carry two arrows at SX + 25. This branch has arrows
            // of height 30, so the first covers SY to SY + 30 and the second SY + 35 to SY + 65,
            // joined by the line between them.
            L(SX - 15, SY, SX + 45, SY);
            Arrow(SY + 30);
            L(SX + 25, SY + 30, SX + 25, SY + 65);
            Arrow(SY + 65);
          }
          V();
        }
        break;
      case 10:
        // The bar ends at SX + 25 and the triangle is placed at SX + 55, a distance equal to its
        // height of 30. This is the one sign that uses orientation 2.
        MakeRectangle(DC, ParentClass, World, Layer, SX - 15, SY - 5, SX + 25, SY + 5, true);
        Tri(SX + 55, SY, 15, 30, true, 2);
        break;
      case 11:
      case 12:
        if (LegendSymbol) DrawPfeil(DC, ParentClass, World, Layer, DrawTRC, SY, SX, true, false);
        V();
        break;
      case 13:
      case 14:
        // Only outside a legend and for the other standards does the whole sign move 40 to the
        // right. For type 13 the triangle then stands at SX + 40, the narrowing lines around SX +
        // 5 and the label at SX + 24.
        o = stdA || LegendSymbol ? 0 : 40;
        Tri(SX + o, SY, 15, 30, false);
        L(SX - 15 + o, SY, SX + 15 + o, SY);
        D();
        if (GWType == 14) {
          L(SX + o - 50, SY + 30, SX + o - 30, SY - 30);
          L(SX + o - 40, SY + 30, SX + o - 20, SY - 30);
        }
        Label(SX + o - 16, GWType == 13 ? kLabelBW : kLabelKW);
        break;
      case 15:
        V();
        // A zigzag narrowing downwards; each stroke has to start where the previous one ended,
        // since every call draws a separate line.
        L(SX + 15, SY, SX - 12, SY + 8);
        L(SX - 12, SY + 8, SX + 9, SY + 8);
        L(SX + 9, SY + 8, SX - 6, SY + 14);
        L(SX - 6, SY + 14, SX + 3, SY + 14);
        L(SX + 3, SY + 14, SX - 4, SY + 18);
        break;
      case 16:
        V();
        L(SX - 12, SY + 8, SX + 12, SY + 8);
        L(SX - 9, SY + 15, SX + 9, SY + 15);
        L(SX - 6, SY + 23, SX + 6, SY + 23);
        L(SX - 3, SY + 30, SX + 3, SY + 30);
        break;
      case 17:
      case 18: {
        // Type 18 is type 17 mirrored at the level line.
        const qint32 m = GWType == 17 ? 1 : -1;
        // A zigzag leading away from the level line, with two short strokes as arrow head at SX +
        // 6. With m = 1 the head lies at SY - 18, with m = -1 at SY + 18.
        L(SX + 15, SY, SX - 15, SY);
        L(SX - 15, SY, SX + 12, SY - m * 8);
        L(SX + 12, SY - m * 8, SX - 9, SY - m * 8);
        L(SX - 9, SY - m * 8, SX + 6, SY - m * 18);
        L(SX + 6, SY - m * 18, SX + 4, SY - m * 11);
        L(SX + 6, SY - m * 18, SX, SY - m * 20);
        break;
      }
      case 19:
        Tri(SX, SY, 15, 30, false);
        // A filled triangle of about half the size at the same point, inside the empty one.
        Tri(SX, SY, 7, 15, true);
        V();
        break;
      default:
        break;
    }
  });
}
