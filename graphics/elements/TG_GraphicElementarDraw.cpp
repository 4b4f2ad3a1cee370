// Calculation and drawing of an element: the calculation protocol and the reactions to
// property changes, the draw filter, the screen buffer, the error frame, rubber bands, the
// sign outline on a device and into an export, selection handles, clipboard copies and the
// update regions.
//
// Every drawing that changes the state of a device context (pen, brush, colours, background
// and raster mode, clip region) puts it back through a scope guard, also when drawing raises.
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <iterator>

#include "base/ProcessState.h"
#include "base/SignRecords.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_GraphicPage.h"
#include "graphics/primitives/TG_GrfIO.h"
#include "graphics/primitives/TG_KeptValues.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignFill.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Styles.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolLib.h"
#include "objectmodel/Quarlo.TypedAccess.h"

namespace {
constexpr int kGraphicClassID = 135;
// Pen AND NOT destination. With a black pen or brush the result is 0 whatever was there before,
// which DrawSignOutlineToDevice uses to blacken the inside of a contour.
constexpr int R2_MASKPENNOT = 5;
constexpr TColorRef kErrorFrameColor = 0x00FF0000;

// Registers the reset at program start through a static object. The reset assigns default values
// to the existing options, so references obtained from ElementEditorOptions stay valid.
struct ProcessStateRows {
  ProcessStateRows() {
    RegisterProcessStateReset("ElementEditorOptions", [] { ElementEditorOptions() = TElementEditorOptions(); });
  }
} const processStateRows;

// The state of a device context, put back when the guard ends.
class TDCStateGuard {
 public:
  // Takes the state as it is now, so the guard has to be created before the first change. It keeps
  // only a reference to the context, which must outlive it.
  explicit TDCStateGuard(TDeviceContext& DC)
      : FDC(DC),
        FPen(DC.Pen()),
        FBrush(DC.Brush()),
        FText(DC.TextColor()),
        FBk(DC.BkColor()),
        FBkMode(DC.BkMode()),
        FRop(DC.ROP2()),
        FClip(DC.ClipRegion()) {}
  // Sets back only what differs from the saved state; a context that was not changed gets no
  // further calls. Tools selected in between are replaced here, before the caller goes on drawing.
  ~TDCStateGuard() {
    if (FDC.ClipRegion() != FClip) FDC.SelectClipRegion(FClip);
    if (FDC.ROP2() != FRop) FDC.SetROP2(FRop);
    if (FDC.BkMode() != FBkMode) FDC.SetBkMode(FBkMode);
    if (FDC.BkColor() != FBk) FDC.SetBkColor(FBk);
    if (FDC.TextColor() != FText) FDC.SetTextColor(FText);
    if (!(FDC.Brush() == FBrush)) FDC.SelectBrush(FBrush);
    if (!(FDC.Pen() == FPen)) FDC.SelectPen(FPen);
  }
  // Not copyable: a second guard with the same saved state would put it back at another time,
  // perhaps over changes that are still in use.
  TDCStateGuard(const TDCStateGuard&) = delete;
  TDCStateGuard& operator=(const TDCStateGuard&) = delete;

 private:
  TDeviceContext& FDC;
  TGdiPen FPen;
  TGdiBrush FBrush;
  TColorRef FText, FBk;
  int FBkMode, FRop;
  // An empty optional means that no clip region was set, which is not the same as an empty region,
  // where nothing would be drawn.
  std::optional<QRegion> FClip;
};

// For these destinations contours stay in page units and signs are filled as hatch lines; for the
// others they are converted to device pixels and filled with a bitmap. DrawSignOutlineToDevice and
// GetObjectContureRegion must decide this alike.
bool DestDrawnInPageUnits(TQL_DestType OutDest) { return OutDest == QLDT_Printer || OutDest == QLDT_HTML; }

// Needed after a conversion from world to device, where an axis can run the other way and swap top
// with bottom or left with right.
TIntRect Normalized(const TIntRect& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};
}

// Raster operations of bitmap copies.
enum TBlitRop : quint8 { rop_SrcCopy, rop_SrcAnd, rop_SrcInvert };

// The bitwise composition modes are used on the raster engine only; on other engines BlitImage and
// OutBufferBMPToDevice draw with normal composition. A painter without an engine counts as not
// raster.
bool IsRasterPainter(QPainter& P) { return P.paintEngine() && P.paintEngine()->type() == QPaintEngine::Raster; }

// Copies Image to (X, Y) of the device with the raster operation, inside the context's clip
// region. A recording context logs "BitBlt x y w h rop".
void BlitImage(TDeviceContext& DC, qint32 X, qint32 Y, const QImage& Image, TBlitRop Rop) {
  if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
    rec->Calls.append(
        QStringLiteral("BitBlt %1 %2 %3 %4 %5").arg(X).arg(Y).arg(Image.width()).arg(Image.height()).arg(int(Rop)));
    return;
  }
  auto* pdc = dynamic_cast<TPainterDC*>(&DC);
  if (!pdc) return;
  QPainter& p = pdc->Painter();
  p.save();
  // Clip and composition mode belong to the painter and not to the state that TDCStateGuard keeps,
  // so they are restored here through save and restore, on every way out.
  const auto restore = qScopeGuard([&] { p.restore(); });
  if (DC.ClipRegion())
    p.setClipRegion(*DC.ClipRegion());
  else
    p.setClipping(false);
  if (IsRasterPainter(p)) {
    p.setCompositionMode(Rop == rop_SrcAnd      ? QPainter::RasterOp_SourceAndDestination
                         : Rop == rop_SrcInvert ? QPainter::RasterOp_SourceXorDestination
                                                : QPainter::CompositionMode_SourceOver);
  }
  p.drawImage(QPoint(X, Y), Image);
}

// Covers R with tiles of the image: rows 0 .. (bottom - top - 1) div h, columns likewise.
void TileRect(TDeviceContext& DC, const TIntRect& R, const QImage& Tile, TBlitRop Rop) {
  const qint32 w = Tile.width(), h = Tile.height();
  if (w <= 0 || h <= 0 || R.Right <= R.Left || R.Bottom <= R.Top) return;
  // The -1 avoids a surplus row when the height is an exact multiple: with tiles 40 high, a height
  // of 80 gives 79 / 40 = 1, so rows 0 and 1, and a height of 100 gives rows 0 to 2. The last
  // tiles may reach past R, so callers limit or undo the overhang. The 64-bit difference cannot
  // overflow.
  const qint64 rows = (qint64(R.Bottom) - R.Top - 1) / h, cols = (qint64(R.Right) - R.Left - 1) / w;
  for (qint64 i = 0; i <= rows; ++i)
    for (qint64 j = 0; j <= cols; ++j) BlitImage(DC, qint32(R.Left + j * w), qint32(R.Top + i * h), Tile, Rop);
}

// Draws a recorded picture stretched into the device rectangle R. A recording context logs
// "StretchDraw l t r b".
void StretchPicture(TDeviceContext& DC, const QPicture& Picture, const TIntRect& R) {
  if (auto* rec = dynamic_cast<TRecordingDC*>(&DC)) {
    rec->Calls.append(QStringLiteral("StretchDraw %1 %2 %3 %4").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom));
    return;
  }
  auto* pdc = dynamic_cast<TPainterDC*>(&DC);
  const QRect source = Picture.boundingRect();
  // An empty picture would lead to a division by zero in the scale below.
  if (!pdc || source.width() <= 0 || source.height() <= 0) return;
  QPainter& p = pdc->Painter();
  p.save();
  const auto restore = qScopeGuard([&] { p.restore(); });
  if (DC.ClipRegion())
    p.setClipRegion(*DC.ClipRegion());
  else
    p.setClipping(false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The steps apply to the picture in reverse: it is moved so that its bounding box starts at 0,
  // scaled, then moved to R. A picture 960 wide in a rectangle 96 wide is thus drawn at a scale of
  // 0.1.
  p.translate(R.Left, R.Top);
  p.scale(double(R.Right - R.Left) / source.width(), double(R.Bottom - R.Top) / source.height());
  p.drawPicture(-source.left(), -source.top(), Picture);
}
}  // namespace

TElementEditorOptions& ElementEditorOptions() {
  static TElementEditorOptions options;
  return options;
}

TFillRegion TElementRegion::ToFillRegion() const {
  if (IsRect) return TFillRegion::FromRect(Rect);
  return TFillRegion::FromPath(Path);
}

QRegion TElementRegion::ToDeviceRegion() const {
  if (IsRect) return QRegion(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  // The outline is rounded to whole pixels, and parts that overlap are filled by the odd-even
  // rule, so an inner outline leaves a hole.
  return QRegion(Path.toFillPolygon().toPolygon(), Qt::OddEvenFill);
}

TIntRect TElementRegion::BoundingBox() const {
  if (IsRect) return Rect;
  const QRect r = Path.boundingRect().toAlignedRect();
  // Right and bottom are computed from the width and height because QRect::right() is one less
  // than the edge: for left 10 and width 5 it returns 14, while the rectangles here use 15.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

TElementRegion TElementRegion::FromRect(const TIntRect& R) {
  TElementRegion region;
  region.IsRect = true;
  region.Rect = R;
  // An empty rectangle keeps its coordinates in Rect but adds nothing to the path.
  if (R.Right > R.Left && R.Bottom > R.Top) region.Path.addRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  return region;
}

TElementRegion TElementRegion::FromEllipse(const TIntRect& R) {
  TElementRegion region;
  if (R.Right > R.Left && R.Bottom > R.Top) region.Path.addEllipse(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  return region;
}

// --- calculation ---------------------------------------------------------------------------

void TGClass_GraphicElementar::CalcDraw() {
  ClearScreenBuffer();
  ElementarCalcDraw();
}

void TGClass_GraphicElementar::ElementarCalcDraw() {
  // The extent is set before the refresh rectangle is reported, so the area marked for repainting
  // is read after the change and not before it.
  SetExtention();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

// The model libraries have no screen: texts are measured on a recording context, whose
// metrics are those of the selected font at 96 pixels per inch.
void TGClass_GraphicElementar::CalcDrawCanvas() {
  TRecordingDC measuring;
  CalcDraw(&measuring);
}

// The pictures are created before the calculation that may need them, and dependent elements are
// refreshed last, when this element has its new values.
void TGClass_GraphicElementar::CreateElementPicturesCalcDrawDC() {
  CreateElementPictures();
  CalcDrawCanvas();
  Link_RefreshDependingElements();
}

void TGClass_GraphicElementar::PropertyChangeRedraw(TG_Quarlo*) {
  // The refresh rectangle is added before and after the change. If the element moves or shrinks,
  // the first call has its old place repainted and the second its new one.
  AddRectToUpdNew(ScreenRefreshRectangle);
  ClearScreenBuffer();
  LEGEND_FinalCalculation();
  Link_RefreshDependingElements();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

// Like PropertyChangeRedraw, but for properties that affect the layout: the element is calculated
// again on the given context between the two update calls.
void TGClass_GraphicElementar::PropertyChangeCalcDraw(TDeviceContext* CalcDC, TG_Quarlo*) {
  AddRectToUpdNew(ScreenRefreshRectangle);
  LEGEND_FinalCalculation();
  Link_RefreshDependingElements();
  CalcDraw(CalcDC);
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TGClass_GraphicElementar::PropertyChangeCalcDrawPict(TDeviceContext* CalcDC) {
  AddRectToUpdNew(ScreenRefreshRectangle);
  ClearElementPictures();
  CreateElementPictures();
  const TGClass_GraphicBasic* basic = GetBasic();
  const quint16 kind = basic ? basic->GetIdent() : 0;
  // These four kinds are recalculated through their master and not on their own. All other kinds,
  // and an element without basic data, calculate just themselves.
  if (kind == QLOT_DrawLog || kind == QLOT_DrawWell || kind == QLOT_DrawSamples || kind == QLOT_DrawDataSequence)
    CALC_RecalcViaMaster(CalcDC);
  else
    CalcDraw(CalcDC);
  Link_RefreshDependingElements();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TGClass_GraphicElementar::PropertyChangeCalcDrawPictDC() {
  TRecordingDC measuring;
  PropertyChangeCalcDrawPict(&measuring);
}

namespace {
// The scale fields belong to the group whose scale parameters the element follows: the element's
// own when it is a group, else its enclosing group's.
void CheckGroupScaleField(TGClass_GraphicElementar& AElement, IQuarloGraphicGroup* AGroup) {
  if (dynamic_cast<IQuarloGraphicGroup*>(&AElement))
    AElement.CALC_CheckScaleField();
  else if (auto* group = dynamic_cast<TGClass_GraphicElementar*>(AGroup))
    group->CALC_CheckScaleField();
}
}  // namespace

// For a change of the displayed range. The pictures are created before the recalculation through
// the master. The update region collected so far is dropped first, so what is in it afterwards
// comes from this recalculation.
void TGClass_GraphicElementar::PropertyChangeRange(TDeviceContext* CalcDC) {
  CheckGroupScaleField(*this, Group());
  ClearRectUpdNew();
  CALC_CreateAllPictures();
  CALC_RecalcViaMaster(CalcDC);
}

// As PropertyChangeRange, but the existing pictures are kept, since only the scale has changed.
void TGClass_GraphicElementar::PropertyChangeScale(TDeviceContext* CalcDC) {
  CheckGroupScaleField(*this, Group());
  ClearRectUpdNew();
  CALC_RecalcViaMaster(CalcDC);
}

void TGClass_GraphicElementar::LoadSgnSymTabs(const QString& ChangeQUARDEF) {
  if (TGClass_SignOutLine* so = SignOutLineOf()) {
    TGClass_MergedSign* defs = so->Sign() ? so->Sign()->SignDefs() : nullptr;
    if (defs) {
      // The new table name is stored before the library is loaded, so the load already uses it.
      // With an empty name the current table is loaded again. The symbol library below is reloaded
      // from its own table and does not follow this name.
      if (!ChangeQUARDEF.isEmpty()) defs->SetSignTab(ChangeQUARDEF);
      if (TSGN_SgnReg* reg = SignRegistry()) reg->LoadSignLib(defs->SignTab(), true);
    }
  }
  if (auto* symbol = QuarloDynCast<TGClass_GraphicSymbol>(GetSymbol())) {
    TGClass_SingleSymbol* defs = symbol->SymbolDefs();
    if (defs)
      if (TSGN_SymReg* reg = SymbolRegistry()) reg->LoadSymbolLib(defs->SymbTab(), true);
  }
}

// --- drawing -----------------------------------------------------------------------------------

bool TGClass_GraphicElementar::DrawOptionsMatch(const TQL_DrawOptions& DrawOpt) const {
  const TGClass_GraphicBasic* basic = GetBasic();
  const quint16 kind = basic ? basic->GetIdent() : 0;
  const quint8 layer = basic ? basic->Layer() : 0;
  if (DrawOpt.OnlyPolys && kind != QLOT_DrawLine && kind != QLOT_DrawPolyLine) return false;
  // The graphic is looked up once for both layer questions (ElementInVisibleLayer and
  // ElementLayerOnOutput ask it the same way).
  IQuarloGraphic* graphic = Graphic();
  if (!graphic || !graphic->LAYER_IsVisible(layer)) return false;
  // -1 stands for no restriction to a layer.
  if (DrawOpt.OnlyLayer != -1 && DrawOpt.OnlyLayer != layer) return false;
  if (DrawOpt.DrawOnlySelected && !(basic && basic->Selected())) return false;
  const TIntRect& c = DrawOpt.ClipRect;
  const TIntRect& s = ScreenRefreshRectangle;
  // Rectangles that only touch do not intersect: a clip from 0 to 100 and an element from 100 to
  // 200 give 100 < 100, which is false. An element whose refresh rectangle has no width or height
  // is therefore never drawn.
  const bool intersects =
      std::max(c.Left, s.Left) < std::min(c.Right, s.Right) && std::max(c.Top, s.Top) < std::min(c.Bottom, s.Bottom);
  if (!intersects) return false;
  return graphic->LAYER_IsVisibleOnOutput(layer, DrawOpt.OutDest);
}

// The result tells only whether the element passed the filter, not whether its drawing put
// anything on the device.
bool TGClass_GraphicElementar::CheckDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                         const TQL_DrawOptions& DrawOpt) {
  if (!DrawOptionsMatch(DrawOpt)) return false;
  DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  return true;
}

void TGClass_GraphicElementar::CreateOutPutCollection(const TQL_DrawOptions& DrawOpt, TG_Quarlo* OutPutCollection) {
  if (OutPutCollection && DrawOptionsMatch(DrawOpt)) OutPutCollection->Insert(this);
}

// A given ParentClass means export into a collection, otherwise drawing goes to the device.
// Elements made of parts draw those parts, or the error frame if the calculation failed; the
// others draw their sign and outline.
void TGClass_GraphicElementar::DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                            const TQL_DrawOptions& DrawOpt) {
  if (DRAW_UseDrawElements()) {
    if (CalcOK)
      DRAW_DrawElements(DrawDC, ParentClass, World, DrawOpt);
    else if (ShowNoDataFrame(DrawOpt))
      DrawErrorFaks(DrawDC, World, kErrorFrameColor);
    return;
  }
  if (ParentClass)
    DrawSignOutlineToIO(ParentClass, World, QLDT_FillAndOutLine);
  else
    DrawSignOutlineToDevice(DrawDC, World, DrawOpt.OutDest, QLDT_FillAndOutLine);
}

void TGClass_GraphicElementar::DRAW_DrawElements(TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                                 const TWO_System& World, const TQL_DrawOptions& DrawOpt) {
  TQuarloPtr<TGClass_QuarloCollection> list = TGClass_QuarloCollection::CreateRoot();
  list->ParentQuarlo = GetParentClass(kGraphicClassID);
  // Declared after the list, so it runs before the list is released: the borrowed parent is taken
  // out while the list still exists.
  const auto detach = qScopeGuard([&] { list->ParentQuarlo = nullptr; });
  const TGClass_GraphicBasic* basic = GetBasic();
  DRAW_GetElementList(list.get(), World, basic ? basic->Layer() : 0);
  DRAW_RenderElementList(list.get(), DrawDC, ParentClass, World, DrawOpt);
}

void TGClass_GraphicElementar::DRAW_RenderElementList(TG_Quarlo* ElementList, TDeviceContext* DrawDC,
                                                      TG_Quarlo* ParentClass, const TWO_System& World,
                                                      const TQL_DrawOptions& DrawOpt) {
  if (!ElementList) return;
  TG_Quarlo* block = CheckExportBlock(ParentClass, QString());
  TQL_DrawOptions options = DrawOpt;
  // The parts carry no selection of their own, so a draw of selected elements would filter them
  // all out. The selection was already tested on the element they belong to; the other filters
  // still apply to each part.
  options.DrawOnlySelected = false;
  for (int i = 0; i < ElementList->Count(); ++i)
    if (auto* element = QuarloDynCast<TGClass_GraphicElementar>(ElementList->CollectionItemClass(i)))
      element->CheckDraw(DrawDC, block, World, options);
}

// Draws the outline outside the normal path: the filter is not asked, and the extent is set anew
// first because the contour depends on it.
void TGClass_GraphicElementar::SimpleSignOutLineOut(TDeviceContext* DrawDC, TG_Quarlo* ParentClass,
                                                    const TWO_System& World, const TQL_DrawOptions& DrawOpt,
                                                    quint8 Options) {
  SetExtention();
  if (ParentClass)
    DrawSignOutlineToIO(ParentClass, World, Options);
  else
    DrawSignOutlineToDevice(DrawDC, World, DrawOpt.OutDest, Options);
}

// Draws nothing here. EMFDrawToDevice calls it to fill the screen buffer and to draw directly on
// other destinations.
void TGClass_GraphicElementar::IntDrawToDevice(TDeviceContext*, TG_Quarlo*, const TWO_System&, const TQL_DrawOptions&) {
}

// The screen buffer is recorded at ten times the pixel size of a 96-pixel-per-inch screen
// (scaled up when the program runs at a higher resolution), mapping the refresh rectangle
// upside up onto the picture, and stretched into the element's device rectangle on every
// later screen draw until ClearScreenBuffer.
void TGClass_GraphicElementar::EMFDrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                                               const TQL_DrawOptions& DrawOpt) {
  if (DrawOpt.OutDest != QLDT_Screen) {
    IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  if (!FScreenBuffer) {
    const qint32 w = ScreenRefreshRectangleWidth(), h = ScreenRefreshRectangleHeight();
    // World units are 254 to the inch: a width of 254 gives 96 pixels, at 144 dpi 144, and the
    // picture is recorded 1440 wide. The resolution counts at the time of recording; later draws
    // only stretch the picture.
    qint32 pixelW = MulDiv(w, 96, 254), pixelH = MulDiv(h, 96, 254);
    const qint32 dpi = AppliedDpi();
    if (dpi > 96) {
      pixelW = MulDiv(pixelW, dpi, 96);
      pixelH = MulDiv(pixelH, dpi, 96);
    }
    auto picture = std::make_unique<QPicture>();
    {
      TPainterDC canvas(*picture);
      const TWO_System bufferWorld(ScreenRefreshRectangle.Left, ScreenRefreshRectangle.Bottom,
                                   ScreenRefreshRectangle.Right, ScreenRefreshRectangle.Top, 0, pixelH * 10,
                                   pixelW * 10, 0, ElementEditorOptions().FitScreenBuffer, UnFit);
      TQL_DrawOptions options = DrawOpt;
      // The contents are recorded as for a printer and not as for a screen, so drawing code that
      // looks at the destination takes its printer path even though the picture is shown on
      // screen.
      options.OutDest = QLDT_Printer;
      IntDrawToDevice(&canvas, nullptr, bufferWorld, options);
    }
    // The bounding box is set to the full picture and not left to what was drawn, since
    // StretchPicture scales by it; otherwise an element with blank margins would be enlarged. At
    // least 1 keeps that scale defined.
    picture->setBoundingRect(QRect(0, 0, std::max(pixelW * 10, 1), std::max(pixelH * 10, 1)));
    FScreenBuffer = std::move(picture);
  }
  if (DrawDC) StretchPicture(*DrawDC, *FScreenBuffer, Normalized(World.ConWRect(ScreenRefreshRectangle)));
}

// Gives the element's device rectangle in place and shifted by an offset in world units. The
// offset is added before the conversion, so it follows the current scale.
void TGClass_GraphicElementar::GetElementOutRect(const TWO_System& World, qint32 OffsetX, qint32 OffsetY,
                                                 TIntRect& ElementRect, TIntRect& OutRect) const {
  ElementRect = Normalized(World.ConWRect(ScreenRefreshRectangle));
  const TIntRect& s = ScreenRefreshRectangle;
  OutRect = Normalized(World.ConWRect({s.Left + OffsetX, s.Top + OffsetY, s.Right + OffsetX, s.Bottom + OffsetY}));
}

void TGClass_GraphicElementar::OutBufferBMPToDevice(TDeviceContext* DrawDC, const TWO_System& World, qint32 OffsetX,
                                                    qint32 OffsetY, QPainter::CompositionMode Rop) {
  // Uses the existing buffer and does not record one: EMFDrawToDevice must have drawn the element
  // on the screen since the last ClearScreenBuffer, otherwise nothing appears.
  if (!DrawDC || !FScreenBuffer) return;
  TIntRect elementRect, outRect;
  GetElementOutRect(World, OffsetX, OffsetY, elementRect, outRect);
  const qint32 w = elementRect.Right - elementRect.Left, h = elementRect.Bottom - elementRect.Top;
  if (w <= 0 || h <= 0) return;
  QImage bitmap(w, h, QImage::Format_RGB32);
  // The picture need not cover its whole area, and the pixels of a new image are undefined, so the
  // ground is set to white first.
  bitmap.fill(Qt::white);
  {
    TPainterDC bitmapDC(bitmap);
    StretchPicture(bitmapDC, *FScreenBuffer, {0, 0, w, h});
  }
  if (auto* pdc = dynamic_cast<TPainterDC*>(DrawDC)) {
    QPainter& p = pdc->Painter();
    p.save();
    const auto restore = qScopeGuard([&] { p.restore(); });
    if (IsRasterPainter(p)) p.setCompositionMode(Rop);
    p.drawImage(QPoint(outRect.Left, outRect.Top), bitmap);
  } else {
    BlitImage(*DrawDC, outRect.Left, outRect.Top, bitmap, rop_SrcCopy);
  }
}

void TGClass_GraphicElementar::DrawErrorFaks(TDeviceContext* DrawDC, const TWO_System& World, TColorRef ErrorCol) {
  if (!DrawDC) return;
  TDCStateGuard guard(*DrawDC);
  DrawDC->SelectPen(CreatePenIndirect(PS_DOT, 1, ErrorCol));
  DrawDC->SelectBrush(CreateHollowBrushValue());
  DrawFaks(DrawDC, 1, World, 0, 0, 0);
}

// Draws the extent as it would be after dragging: corner 0 moves the whole rectangle, 1 to 4 move
// left top, right top, left bottom and right bottom. An extent of 0, 0, 100, 50 with corner 2
// moved by 10 and -5 gives 0, -5, 110, 50. Pen, brush and raster mode are the caller's.
void TGClass_GraphicElementar::DrawFaks(TDeviceContext* FaksDC, qint32, const TWO_System& World, qint32 ActCorner,
                                        qint32 ByX, qint32 ByY) {
  if (!FaksDC) return;
  const TIntRect& e = ExtR;
  switch (ActCorner) {
    case 0:
      World.Rectangle(*FaksDC, e.Left + ByX, e.Top + ByY, e.Right + ByX, e.Bottom + ByY);
      break;
    case 1:
      World.Rectangle(*FaksDC, e.Left + ByX, e.Top + ByY, e.Right, e.Bottom);
      break;
    case 2:
      World.Rectangle(*FaksDC, e.Left, e.Top + ByY, e.Right + ByX, e.Bottom);
      break;
    case 3:
      World.Rectangle(*FaksDC, e.Left + ByX, e.Top, e.Right, e.Bottom + ByY);
      break;
    case 4:
      World.Rectangle(*FaksDC, e.Left, e.Top, e.Right + ByX, e.Bottom + ByY);
      break;
    default:
      break;
  }
}

void TGClass_GraphicElementar::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  const TGClass_GraphicPage* page = GetGraphicPage();
  if (!FaksDC || !page) return;
  const TQL_ObjPKoord& p = page->ObjPosPoint;
  // Status 1 draws both the old and the new rectangle, 2 only the old and 0 only the new one. The
  // second pair of values is a size, not a corner; it is added as double so that the sum cannot
  // overflow.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2)
    World.Rectangle(*FaksDC, p.OldNewPointX1, p.OldNewPointY1, double(p.OldNewPointX1) + p.OldNewPointX2,
                    double(p.OldNewPointY1) + p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1)
    World.Rectangle(*FaksDC, p.NewPointX1, p.NewPointY1, double(p.NewPointX1) + p.NewPointX2,
                    double(p.NewPointY1) + p.NewPointY2);
}

// --- outlines and fills --------------------------------------------------------------------------

TElementRegion TGClass_GraphicElementar::GetObjectContureRegion(TQL_DestType OutDest, const TWO_System& World,
                                                                qint32& ShadeFactor) {
  ShadeFactor = 1;
  if (DestDrawnInPageUnits(OutDest)) {
    // May raise the factor when the extent is too large for the device range. With a factor of 2
    // an edge at 40000 becomes 20000.
    CheckRectGDIRange(ExtR, ShadeFactor);
    return TElementRegion::FromRect(
        {ExtR.Left / ShadeFactor, ExtR.Top / ShadeFactor, ExtR.Right / ShadeFactor, ExtR.Bottom / ShadeFactor});
  }
  // One pixel is added at the right and bottom because the region ends before those edges: an
  // extent that maps to 10 and 20 covers 10 to 20 inclusive only with 21 as its edge.
  return TElementRegion::FromRect(Normalized(
      {World.ConWX(ExtR.Left), World.ConWY(ExtR.Top), World.ConWX(ExtR.Right) + 1, World.ConWY(ExtR.Bottom) + 1}));
}

TGClass_SignOutLine* TGClass_GraphicElementar::SignOutLineOf() {
  return QuarloDynCast<TGClass_SignOutLine>(GetSignOutLine());
}

bool TGClass_GraphicElementar::CanUseAutoScaleSign(TQL_DestType OutDest) const {
  return GraphicOptions().AutoSignScale && OutDest != QLDT_DXF;
}

// The sign outline's parts and values as a draw of the outline needs them, taken from a copy
// of the outline that the element keeps (the parts are the copy's, so they live as long as
// the kept outline); the marks of the copy's items tell whether the live outline still has
// those values.
struct TKeptSignOutline {
  const TGClass_SignOutLine* Source = nullptr;
  TQuarloPtr<TG_Quarlo> Copy;
  TKeptValues Marks;
  TGClass_GraphicSign* Sign = nullptr;
  TGClass_Line* Line = nullptr;
  TGClass_MergedSign* Defs = nullptr;
  TGClass_SignColors* Colors = nullptr;
  TQLBT_FillType SignType = FTQL_Brush;
  quint16 BrushStyle = 0;  // the first main sign's number (a brush sign's style)
  TColorRef BackColor = 0, SignColor = 0;
  bool Transparent = false;
  quint8 LineStyle = 0;
  TKeptLinePen Pen;  // the line's pen
  TGdiPen OutlinePen(const TWO_System& World) const { return Pen.Pen(World); }
};

// Returns the kept copy as long as the outline is the same object with unchanged values, and
// builds a new one otherwise. The pointer belongs to the element and is valid only until the next
// rebuild, so it must not be stored.
const TKeptSignOutline* TGClass_GraphicElementar::KeptSignOutline(TGClass_SignOutLine* SO) {
  if (!SO) return nullptr;
  // An incomplete outline is remembered too, with Sign left null. It then gives null at once on
  // later draws, without another copy being made.
  if (FKeptSignOutline && FKeptSignOutline->Source == SO && FKeptSignOutline->Marks.Matches(*SO))
    return FKeptSignOutline->Sign ? FKeptSignOutline.get() : nullptr;
  auto kept = std::make_shared<TKeptSignOutline>();
  kept->Source = SO;
  kept->Copy = SO->ClassType()->CreateRoot();
  kept->Copy->AssignClass(SO);
  kept->Marks.Take(*kept->Copy);
  FKeptSignOutline = kept;
  auto* so = QuarloDynCast<TGClass_SignOutLine>(kept->Copy.get());
  TGClass_GraphicSign* sign = so ? so->Sign() : nullptr;
  TGClass_Line* line = so ? so->OutLine() : nullptr;
  TGClass_MergedSign* defs = sign ? sign->SignDefs() : nullptr;
  TGClass_SignColors* colors = sign ? sign->Colors() : nullptr;
  if (!defs || !colors || !line) return nullptr;
  // Set only after all parts were found, so a non-null Sign stands for a complete record.
  kept->Sign = sign, kept->Line = line, kept->Defs = defs, kept->Colors = colors;
  kept->SignType = defs->SignType();
  kept->BrushStyle = defs->MainSign1() ? defs->MainSign1()->Index() : 0;
  kept->BackColor = colors->BackColor(), kept->SignColor = colors->SignColor();
  kept->Transparent = colors->Transparent();
  kept->LineStyle = line->Style();
  kept->Pen.Take(line);
  return kept.get();
}

void TGClass_GraphicElementar::DrawSignOutlineToDevice(TDeviceContext* DrawDC, const TWO_System& World,
                                                       TQL_DestType OutDest, quint8 Options) {
  if (!DrawDC) return;
  const TKeptSignOutline* kept = KeptSignOutline(SignOutLineOf());
  if (!kept) return;
  TGClass_GraphicSign* sign = kept->Sign;
  TGClass_MergedSign* defs = kept->Defs;
  TGClass_SignColors* colors = kept->Colors;
  TDeviceContext& dc = *DrawDC;
  // The code below changes tools, colours and raster mode on several paths with early returns;
  // this guard puts them all back, so the single branches do not clean up after themselves.
  TDCStateGuard guard(dc);
  const bool fill = Options & QLDT_BackFill;
  const bool outline = (Options & QLDT_OutLine) && kept->LineStyle != 0;  // a line of style 0 draws nothing
  const bool transparent = kept->Transparent;
  const bool whiteToHollow = ElementEditorOptions().WhiteToHollow;
  // The null pen keeps the contour call usable for the fill alone: the shape is drawn without an
  // edge when no outline is wanted.
  auto outlinePen = [&] { return outline ? kept->OutlinePen(World) : CreateNullPen(); };

  if (kept->SignType == FTQL_Brush) {
    dc.SelectPen(outlinePen());
    if (fill) {
      TColorRef oldBk = 0, oldText = 0;
      // The old colours returned here are not needed, because the guard has saved them already.
      dc.SelectBrush(CreateStyleBrush(dc, kept->BrushStyle, kept->BackColor, kept->SignColor, oldBk, oldText));
    } else {
      dc.SelectBrush(CreateHollowBrush());
    }
    // In this mode the gaps of a pattern brush are left as they are instead of being painted in
    // the background colour.
    if (transparent) dc.SetBkMode(TRANSPARENT);
    DrawObjectContureToDevice(dc, World, Options);
    return;
  }
  // Other sign types draw nothing here, not even their outline.
  if (kept->SignType != FTQL_Vector) return;

  TSGN_SgnReg* registry = SignRegistry();
  if (DestDrawnInPageUnits(OutDest)) {
    if (transparent) {
      if (fill) {
        dc.SelectPen(CreateNullPen());
        dc.SelectBrush(CreateSolidBrush(kept->BackColor));
        // With this mode the new colour is NOT (brush XOR ground). On white, a byte C0 gives NOT
        // (C0 XOR FF) = C0, so the colour appears unchanged, while on a coloured ground it mixes
        // with what is there. Copy mode is set again before the outline and hatch are drawn.
        dc.SetROP2(R2_NOTXORPEN);
        DrawObjectContureToDevice(dc, World, Options);
        dc.SetROP2(R2_COPYPEN);
      }
      if (outline) {
        dc.SelectPen(kept->OutlinePen(World));
        dc.SelectBrush(CreateHollowBrush());
        DrawObjectContureToDevice(dc, World, Options);
      }
    } else {
      dc.SelectPen(outlinePen());
      dc.SelectBrush(fill ? CreateColorBrush(kept->BackColor, whiteToHollow) : CreateHollowBrush());
      DrawObjectContureToDevice(dc, World, Options);
    }
    if (fill && registry) {
      qint32 shade = 1;
      const TElementRegion region = GetObjectContureRegion(OutDest, World, shade);
      if (!region.IsEmpty())
        registry->FillWithHatch(&dc, World, region.ToFillRegion(), defs->SignTab(), sign->GetDrawSign(), whiteToHollow,
                                CanUseAutoScaleSign(OutDest), colors->PenWidth(), shade, 100, nullptr);
    }
    return;
  }

  if (fill && registry) {
    // AND leaves the ground visible wherever the tile is white, which makes the sign transparent;
    // the plain copy covers it.
    const TBlitRop rop = transparent ? rop_SrcAnd : rop_SrcCopy;
    qint32 tileW = 0, tileH = 0;
    const QImage tile = registry->CreateSignBitmap(&dc, World, defs->SignTab(), sign->GetDrawSign(), whiteToHollow,
                                                   CanUseAutoScaleSign(OutDest), 100, tileW, tileH);
    if (!tile.isNull()) {
      bool tiled = false;
      if (ElementEditorOptions().ClipSignBitmaps) {
        qint32 shade = 1;
        const TElementRegion region = GetObjectContureRegion(OutDest, World, shade);
        if (!region.IsEmpty()) {
          QRegion clip = region.ToDeviceRegion();
          if (dc.ClipRegion()) clip = clip.intersected(*dc.ClipRegion());
          // The earlier clip region is combined with the contour and restored right after the
          // tiles. Without that, the outline drawn below would lose the half of its width that
          // lies outside the contour.
          const std::optional<QRegion> previous = dc.ClipRegion();
          dc.SelectClipRegion(clip);
          const auto unclip = qScopeGuard([&] { dc.SelectClipRegion(previous); });
          TileRect(dc, region.BoundingBox(), tile, rop);
          tiled = true;
        }
      }
      if (!tiled) {
        const TIntRect r = Normalized(World.ConWRect(ExtR));
        // Fills the contour without a clip region: the tiles are XORed in, the inside is
        // blackened, and the same tiles are XORed again. Inside, 0 XOR tile gives the tile;
        // outside, two XORs cancel and the ground returns, including under tiles that overhang the
        // rectangle. Both passes must use the same rectangle and tile.
        TileRect(dc, r, tile, rop_SrcInvert);
        {
          TDCStateGuard inner(dc);
          dc.SelectBrush(CreateSolidBrush(0));
          dc.SelectPen(CreateNullPen());
          dc.SetROP2(R2_MASKPENNOT);
          DrawObjectContureToDevice(dc, World, Options);
        }
        TileRect(dc, r, tile, rop_SrcInvert);
      }
    }
  }
  // Drawn after the fill, so that the tiles do not cover the line.
  if (outline) {
    dc.SelectPen(kept->OutlinePen(World));
    dc.SelectBrush(CreateHollowBrushValue());
    DrawObjectContureToDevice(dc, World, Options);
  }
}

// Exports up to three parts: solid hatch, vector sign and outline, in that order, so that the
// outline comes last and lies on top.
void TGClass_GraphicElementar::DrawSignOutlineToIO(TG_Quarlo* ParentClass, const TWO_System& World, quint8 Options) {
  TGClass_SignOutLine* so = SignOutLineOf();
  if (!ParentClass || !so) return;
  TGClass_GraphicSign* sign = so->Sign();
  TGClass_Line* line = so->OutLine();
  const bool outline = (Options & QLDT_OutLine) && line && line->Style() != 0;
  const bool hatch = (Options & QLDT_BackFill) && sign && sign->HasSolidHatch();
  const bool vector = (Options & QLDT_BackFill) && sign && sign->HasVectorSign();
  TG_Quarlo* target = ParentClass;
  // Several parts are put in a common group so that they stay together as one element. A single
  // part goes straight into the parent, without a group around it.
  if (int(outline) + int(hatch) + int(vector) >= 2) {
    target = CheckExportBlock(ParentClass, QString());
    if (!target) return;
  }
  if (hatch) DrawObjectHatchToIO(target);
  if (vector) DrawObjectVectorFillToIO(target, World);
  if (outline) DrawObjectContureToIO(target, Options);
}

void TGClass_GraphicElementar::DrawObjectVectorFillToIO(TG_Quarlo* ParentClass, const TWO_System& World) {
  TGClass_SignOutLine* so = SignOutLineOf();
  TGClass_GraphicSign* sign = so ? so->Sign() : nullptr;
  TGClass_MergedSign* defs = sign ? sign->SignDefs() : nullptr;
  TSGN_SgnReg* registry = SignRegistry();
  TG_Quarlo* block = CheckExportBlock(ParentClass, QStringLiteral("QUARLOSIGN"));
  if (!block || !defs || !registry) return;
  qint32 shade = 1;
  // The region is asked for as for a printer, so the exported fill is in page units and not in the
  // pixels of a screen.
  const TElementRegion region = GetObjectContureRegion(QLDT_Printer, World, shade);
  if (region.IsEmpty()) return;
  registry->FillWithHatch(nullptr, World, region.ToFillRegion(), defs->SignTab(), sign->GetDrawSign(),
                          ElementEditorOptions().WhiteToHollow, false, sign->Colors()->PenWidth(), shade, 100, block);
}

// Adds a group with the element's extent and layer to the export elements of ParentClass and
// returns it as the new target. Null means that ParentClass takes no export elements. An empty
// name is replaced by the element's user class name.
TG_Quarlo* TGClass_GraphicElementar::CheckExportBlock(TG_Quarlo* ParentClass, const QString& AName) {
  TGClass_GrfExpElements* elements = GrfExpElementsOf(ParentClass);
  if (!elements) return nullptr;
  auto* group = QuarloCast<TGClass_GrfExpGroup>(elements->AddClassToCollection(TGClass_GrfExpGroup::StaticClass()));
  const TGClass_GraphicBasic* basic = GetBasic();
  group->SetBaseInfo(ExtR.Left, ExtR.Top, ExtR.Right, ExtR.Bottom, basic ? basic->Layer() : 0,
                     AName.isEmpty() ? GetUserClassName() : AName);
  return group;
}

// --- selection -----------------------------------------------------------------------------------

bool TGClass_GraphicElementar::IsSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) {
  return ElementInWorkLayer() && CanSelect() && CheckSelectableOnPoint(MousePos, SelWide);
}

bool TGClass_GraphicElementar::CheckSelectableOnPoint(const QPoint& MousePos, qint32) {
  // Left and top belong to the element, right and bottom do not: with an extent from 10 to 20, x =
  // 10 hits and x = 20 misses. The capture width is not used in this test.
  return MousePos.x() >= ExtR.Left && MousePos.x() < ExtR.Right && MousePos.y() >= ExtR.Top &&
         MousePos.y() < ExtR.Bottom;
}

bool TGClass_GraphicElementar::IsSelected(quint8 ActLayer, bool UseAllLayer) const {
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && basic->Selected() && (UseAllLayer || basic->Layer() == ActLayer);
}

bool TGClass_GraphicElementar::IsSelected() const {
  const TGClass_GraphicBasic* basic = GetBasic();
  IQuarloGraphic* graphic = Graphic();
  if (!basic || !graphic || !basic->Selected()) return false;
  // Without a layer given, the graphic decides: a selected element counts if all layers are
  // enabled or if it lies on the active one.
  return graphic->LAYER_AllEnabled() || basic->Layer() == graphic->LAYER_GetActLayer();
}

TIntRect TGClass_GraphicElementar::SelectionHandleRect(const TWO_System& World, qint32 SelRWide) const {
  const double grow = std::abs(World.ConToW(SelRWide + 2));
  // The handle size plus two pixels is converted to world units and rounded up by the +1: 12.5
  // units give 13. The cap keeps the conversion to an integer defined at extreme zoom.
  const qint32 g = qint32(std::min(grow + 1, 1.0e9));
  const TIntRect& s = ScreenRefreshRectangle;
  return {s.Left - g, s.Top - g, s.Right + g, s.Bottom + g};
}

// The editor draws the handles in an overlay pass from the selection state; a change of the
// flag therefore only marks the handle area for repainting.
void TGClass_GraphicElementar::SetSelection(TDeviceContext*, const TWO_System& World, quint8 ActLayer, bool UseAllLayer,
                                            bool SetIt) {
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic || !(UseAllLayer || basic->Layer() == ActLayer) || !ElementInUserLayer()) return;
  // An unchanged flag returns early, so selecting an element twice causes no repaint.
  if (basic->Selected() == SetIt) return;
  AddRectToUpdNew(SelectionHandleRect(World, GraphicOptions().MarkerWide));
  SetSelectionFlag(SetIt);
}

void TGClass_GraphicElementar::SetSelectionFlag(bool SetIt) {
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->SetSelected(SetIt);
}

void TGClass_GraphicElementar::DrawSelection(TDeviceContext* DrawDC, const TWO_System& World, quint8 ActLayer,
                                             bool UseAllLayer, TSelectionDrawMode AMode) {
  if (IsSelected(ActLayer, UseAllLayer)) InternalSelectionDraw(DrawDC, &World, GraphicOptions().MarkerWide, AMode);
}

// Returns 1 or 0 so that callers can add up the results. With a holder the element itself, not a
// copy, is inserted as well; null only counts.
qint32 TGClass_GraphicElementar::CountSelected(quint8 ActLayer, bool UseAllLayer, TG_Quarlo* AHolder) {
  if (!IsSelected(ActLayer, UseAllLayer)) return 0;
  if (AHolder) AHolder->Insert(this);
  return 1;
}

void TGClass_GraphicElementar::InternalSelectionDraw(TDeviceContext* DrawDC, const TWO_System* World, qint32 SelRWide,
                                                     TSelectionDrawMode AMode) {
  if (!DrawDC || !World) return;
  const TGraphicOptions& options = GraphicOptions();
  // An x of -1 means "no point" here, in the anchor list and in SelectionOutline, so all of them
  // must keep to it.
  QPoint position(-1, -1);
  QPoint anchors[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  TGClass_GraphicPage* page = GetGraphicPage();
  if (options.ShowPositionPoint && page) {
    // Has the element write its position point into the page's ObjPosPoint, from where it is read
    // in the next line; the order matters because the page keeps just one such record.
    SetPosPoint(1, 0, 0, 0);
    position = QPoint(page->ObjPosPoint.ObjPointX1, page->ObjPosPoint.ObjPointY1);
  }
  if (options.ShowAnchorPoint) GetAnchorPoints(anchors);
  TDeviceContext& dc = *DrawDC;
  TDCStateGuard guard(dc);
  // In the NotXor mode drawing the same handles a second time removes them again, so no repaint of
  // the ground is needed. Copy mode paints over the ground.
  dc.SetROP2(AMode == sdm_NotXor ? R2_NOTXORPEN : R2_COPYPEN);
  auto colour = [&](TColorRef c) {
    dc.SelectBrush(CreateSolidBrushValue(c));
    dc.SelectPen(CreatePenIndirect(PS_SOLID, 0, c));
  };
  auto square = [&](const QPoint& p) {
    const qint32 x = World->ConWX(p.x()), y = World->ConWY(p.y());
    // The square is centred on the point: for a half width of 3 and x = 100 it runs from 97 to
    // 104, and since the right edge is excluded that makes 7 pixels.
    dc.Rectangle(x - SelRWide, y - SelRWide, x + SelRWide + 1, y + SelRWide + 1);
  };
  colour(SelectionColor());
  SelectionOutline(dc, *World, SelRWide, position, anchors);
  if (options.ShowPositionPoint && position.x() != -1) {
    colour(options.PositionPointColor);
    square(position);
  }
  if (options.ShowAnchorPoint) {
    colour(options.AnchorPointColor);
    for (const QPoint& p : anchors)
      if (p.x() != -1) square(p);
  }
}

void TGClass_GraphicElementar::SelectionOutline(TDeviceContext& DrawDC, const TWO_System& World, qint32 SelRWide,
                                                const QPoint& PositionPoint, const QPoint AnchorPoints[4]) {
  const QPoint corners[4] = {
      {ExtR.Left, ExtR.Top}, {ExtR.Right, ExtR.Top}, {ExtR.Left, ExtR.Bottom}, {ExtR.Right, ExtR.Bottom}};
  TSelectionRectangleCorners shown = AllSelectionCorners;
  auto remove = [&](const QPoint& p) {
    // Corners with a position or anchor square are left out, because that square is drawn
    // separately in its own colour. In the NotXor mode two squares in one place would mix their
    // colours. A point on the right top corner, index 1, clears bit 1.
    if (p.x() == -1) return;
    for (int i = 0; i < 4; ++i)
      if (corners[i] == p) shown &= TSelectionRectangleCorners(~(1u << i));
  };
  remove(PositionPoint);
  for (int i = 0; i < 4; ++i) remove(AnchorPoints[i]);
  World.DrawSelectionPoints(DrawDC, ExtR, SelRWide, shown);
}

// Fills in the corners pinned by the element's anchor type and returns how many there are; unused
// places hold (-1, -1). For at_Left the result is 2, with left top first and left bottom second.
qint32 TGClass_GraphicElementar::GetAnchorPoints(QPoint Points[4]) const {
  for (int i = 0; i < 4; ++i) Points[i] = QPoint(-1, -1);
  const TGClass_GraphicBasic* basic = GetBasic();
  if (!basic) return 0;
  // The corners each anchor type pins, in order (0 left top, 1 right top, 2 left bottom,
  // 3 right bottom; -1 for none).
  static constexpr qint8 kPinned[9][4] = {
      {0, -1, -1, -1},  // at_LeftTop
      {0, 2, -1, -1},   // at_Left
      {2, -1, -1, -1},  // at_LeftBottom
      {0, 1, -1, -1},   // at_Top
      {0, 2, 1, 3},     // at_Center
      {2, 3, -1, -1},   // at_Bottom
      {1, -1, -1, -1},  // at_RightTop
      {1, 3, -1, -1},   // at_Right
      {3, -1, -1, -1},  // at_RightBottom
  };
  const quint8 type = quint8(basic->AnchorType());
  // The type is the row index of the table, so the rows must keep the order of the enumeration. A
  // value past the end gives no points instead of reading beyond the table.
  if (type >= std::size(kPinned)) return 0;
  const QPoint corners[4] = {
      {ExtR.Left, ExtR.Top}, {ExtR.Right, ExtR.Top}, {ExtR.Left, ExtR.Bottom}, {ExtR.Right, ExtR.Bottom}};
  qint32 count = 0;
  for (const qint8 corner : kPinned[type])
    if (corner >= 0) Points[count++] = corners[corner];
  return count;
}

// --- clipboard and search ---------------------------------------------------------------------------

bool TGClass_GraphicElementar::CheckCopyToClipBoard(bool CopyAll) const {
  // Copying everything goes by the visible layer and ignores the selection; otherwise the
  // selection alone decides.
  if (CopyAll) return ElementInVisibleLayer();
  const TGClass_GraphicBasic* basic = GetBasic();
  return basic && basic->Selected();
}

void TGClass_GraphicElementar::DoCopyToClipBoard(bool CopyAll, TG_Quarlo* GObjects) {
  // A copy goes to the target collection, so later changes to this element do not reach what was
  // copied.
  if (GObjects && CheckCopyToClipBoard(CopyAll)) GObjects->AddClassCopyToCollection(this);
}

void TGClass_GraphicElementar::FindElementsByName(const QString& AName, TG_Quarlo* Collection) {
  const TGClass_GraphicBasic* basic = GetBasic();
  // Case is ignored, and the element itself is inserted. An empty name finds the elements that
  // have no name.
  if (Collection && basic && basic->ElementName().compare(AName, Qt::CaseInsensitive) == 0) Collection->Insert(this);
}

// --- update regions -----------------------------------------------------------------------------------

TIntRect TGClass_GraphicElementar::UnionScreenRefreshRectanglePropertyChange() {
  TIntRect r = ScreenRefreshRectangle;
  const TIntRect n = CalculateScreenRefreshRectangle();
  UnionRectRect(n.Left, n.Top, n.Right, n.Bottom, r);
  return r;
}

// The update methods only collect areas in the graphic and draw nothing. An element that is not in
// a graphic has nothing to update, so the call is then without effect.
void TGClass_GraphicElementar::AddRectToUpdNew(const TIntRect& ARect) const {
  if (IQuarloGraphic* graphic = Graphic()) graphic->AddToUpdateRect(ARect);
}

void TGClass_GraphicElementar::AddRectToUpdOld(const TIntRect& ARect) const {
  if (IQuarloGraphic* graphic = Graphic()) graphic->AddToOldUpdateRect(ARect);
}

void TGClass_GraphicElementar::ClearRectUpdNew() const {
  if (IQuarloGraphic* graphic = Graphic()) graphic->ClearUpdateRect();
}
