/*
 * Turns the loaded data of each location into symbol, text and line elements, then into paper
 * positions and label places. For one object, the scene checks come first, because they build up
 * the symbol and text extents. The collection's CalcFinalPosition then converts coordinates to
 * paper, derives the symbol rectangles and refills the grid index with them. After that, CalcPlace
 * and MarkTextPlaced run in turn for each label, so a label avoids only those marked before it.
 * Missing coordinates travel through as NaN and drop out at the comparisons.
 */
#include "graphics/sections/TG_SitePlanObjects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/FormatSettings.h"
#include "base/SysFormat.h"
#include "graphics/elements/TG_DrawLine.h"
#include "graphics/elements/TG_DrawSymbol.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "graphics/pages/GaussKrueger.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignLib.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "platform/Variant.h"

// --- the location behind a site-plan object

TSitePlanQuarloLocation::TSitePlanQuarloLocation(TQuarloPtr<TGClass_QuarloObject> AObject) : FObject(std::move(AObject)) {}
TSitePlanQuarloLocation::~TSitePlanQuarloLocation() = default;
QString TSitePlanQuarloLocation::ShortName() { return FObject->GENDATA_GetShortName(); }
QString TSitePlanQuarloLocation::LongName() { return FObject->GENDATA_GetLongName(); }
QString TSitePlanQuarloLocation::LocationINVID() { return FObject->INVID_GetLocationINVID(); }
QString TSitePlanQuarloLocation::FieldContent(const QString& AField) { return FObject->GENDATA_GetFieldContent(AField); }
qint32 TSitePlanQuarloLocation::SitePlanSymbol(const QString& AField, QString& ADescription, qint32& AOrder) {
  return FObject->GENDATA_GetSitePlanSymbol(AField, ADescription, AOrder);
}
QString TSitePlanQuarloLocation::TranslateGeneralData(const QString& AText, qint32 ALanguage, const QString& AUnitSystem) {
  return FObject->TRANSLATE_GeneralData(AText, ALanguage, AUnitSystem, 0);
}

// The text is tried as it stands first, and only a failure leads to the second try with commas
// turned into points, so "12,5" gives 12.5. NaN rather than 0 marks a missing number, since 0
// would pass as a real coordinate.
double SitePlanFieldReal(const QString& AText) {
  double v = 0;
  const QString t = AText.trimmed();
  if (t.isEmpty()) return std::numeric_limits<double>::quiet_NaN();
  // Stored numbers use the point; a comma as written on German systems is taken as well.
  if (TryStrToFloat(t, v, TFormatSettings())) return v;
  QString c = t;
  c.replace(u',', u'.');
  if (TryStrToFloat(c, v, TFormatSettings())) return v;
  return std::numeric_limits<double>::quiet_NaN();
}

namespace {
// Round into 32 bits; false for NaN, infinite or out-of-range values.
bool RoundToInt32(double v, qint32& out) {
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined in C++. On failure out keeps its old value, which callers rely on when they preset
  // it.
  if (!std::isfinite(v)) return false;
  const double r = std::nearbyint(v);
  if (r < -2147483648.0 || r > 2147483647.0) return false;
  out = qint32(r);
  return true;
}
// No range check here: it serves label sizes multiplied by factors between -1 and 1.
qint32 RoundI(double v) { return qint32(std::nearbyint(v)); }
}  // namespace

// --- one object

void TGClass_SitePlanObject::InitRuntime() {
  TG_Quarlo::InitRuntime();
  QuarloObject.reset();
  GraphicObjects.reset();
  IsInFinalPlan = false;
}

void TGClass_SitePlanObject::FreeRuntime() {
  QuarloObject.reset();
  if (GraphicObjects) {
    // The list borrows the elements: the graphic owns them.
    while (GraphicObjects->ItemCount() > 0) GraphicObjects->DeleteChildObject(GraphicObjects->Items().last());
    GraphicObjects.reset();
  }
  TG_Quarlo::FreeRuntime();
}

// The key is the stored x coordinate, not the calculated one, so choosing another meridian does
// not change the sort value.
TVariant TGClass_SitePlanObject::GetSortValue() { return TVariant(XCoord()); }

void TGClass_SitePlanObject::CalcCoordinates(double Meridian) {
  if (Meridian != 0 && std::isfinite(XCoord()) && std::isfinite(YCoord())) {
    double r = 0, h = 0;
    ChangeGaussKruegerStrip(XCoord(), YCoord(), Meridian, r, h);
    SetXCalcCoord(r);
    SetYCalcCoord(h);
  } else {
    // NaN coordinates also take this branch and are copied on. CalcObjectsMinMax then ignores that
    // axis, and CheckObjectInFinalPlan keeps the object out of the plan.
    SetXCalcCoord(XCoord());
    SetYCalcCoord(YCoord());
  }
}

void TGClass_SitePlanObject::RefreshDataFromLocation(double Meridian, const QString& XCoordField,
                                                     const QString& YCoordField) {
  // Without a location the stored names and coordinates stay as they were. With one, an empty or
  // non-numeric field overwrites the stored coordinate with NaN.
  if (!QuarloObject) return;
  SetShortName(QuarloObject->ShortName());
  SetLongName(QuarloObject->LongName());
  SetXCoord(SitePlanFieldReal(QuarloObject->FieldContent(XCoordField)));
  SetYCoord(SitePlanFieldReal(QuarloObject->FieldContent(YCoordField)));
  // Must come last, as it reads the coordinates just set.
  CalcCoordinates(Meridian);
}

QString TGClass_SitePlanObject::GetObjectElementName() const {
  return QuarloObject ? u'$' + QuarloObject->LocationINVID() : QString();
}

// Resolves symbol, colour and size, each either fixed in the scene or read from a field of the
// location, and hands them to the element. SymbolDimension is only ever widened here, so it has to
// be reset before the first scene of a rebuild, or an earlier, larger extent would remain.
void TGClass_SitePlanObject::CheckSymbolScene(TGClass_DrawSymbol* DrawSymbol, TGClass_SitePlanScene* Scene,
                                              TDeviceContext* CalcDC) {
  auto* params = QuarloDynCast<TGClass_SitePlanSymbol>(Scene->GetSceneObject());
  auto* symbol = QuarloDynCast<TGClass_GraphicSymbol>(DrawSymbol->GetSymbol());
  if (!params || !symbol || !params->SymbolType() || !params->ColorType() || !params->SizeType()) return;
  TGClass_SitePlanSymbolType* st = params->SymbolType();
  if (TGClass_SingleSymbol* defs = symbol->SymbolDefs()) {
    defs->SetSymbTab(st->SymbTab());
    defs->SetSymbolAngle(st->SymbolAngle());
    defs->SetScaleRotatedSymbol(false);
    // A data-driven symbol without a loaded location falls back to the fixed index below.
    if (st->MustReadFromData() && QuarloObject) {
      QString description;
      qint32 order = 0;
      const qint32 index = QuarloObject->SitePlanSymbol(st->DataSource(), description, order);
      defs->SetIndex(quint16(index));
      // The legend's text and order are filed under the same symbol number, so objects sharing a
      // symbol share one legend line.
      TGClass_SitePlanScene::SetLegendLine(Scene->SymbolLegendDescriptions, index, description);
      TGClass_SitePlanScene::SetLegendLine(Scene->SymbolLegendOrders, index, QString::number(order));
    } else {
      defs->SetIndex(st->Index());
    }
  }
  TGClass_SitePlanColorType* ct = params->ColorType();
  TColorRef color = TColorRef(ct->Color());
  if (ct->MustReadFromData() && QuarloObject) {
    bool ok = false;
    // The field holds a colour number counted from 1 while the registry is asked from 0: "3"
    // requests index 2. Text that is not an integer, or a missing registry, gives colour value 0.
    const qint32 index = QuarloObject->FieldContent(ct->DataSource()).trimmed().toInt(&ok);
    color = ok && SignRegistry() ? SignRegistry()->GetColorByIndex(QString(), index - 1) : TColorRef(0);
  }
  if (TGClass_SignOutLine* so = symbol->SignOutLine()) {
    if (so->Sign() && so->Sign()->Colors()) {
      so->Sign()->Colors()->SetSignColor(color);
      so->Sign()->Colors()->SetTransparent(ct->Transparent());
    }
    if (so->OutLine() && params->SymbolParams() && params->SymbolParams()->Line()) {
      // The whole line is copied first and its colour replaced afterwards; in the other order the
      // copy would overwrite the symbol's colour.
      so->OutLine()->AssignClass(params->SymbolParams()->Line());
      if (params->SymbolParams()->LineColorFromSymbol()) so->OutLine()->SetColor(qint32(color));
    }
  }
  TGClass_SitePlanSizeType* zt = params->SizeType();
  qint32 w = zt->SizeX(), h = zt->SizeY();
  // Unlike symbol and colour, a data-driven size does not return to the fixed size when the
  // location is missing; it becomes 20.
  if (zt->MustReadFromData()) {
    const double mm = QuarloObject ? SitePlanFieldReal(QuarloObject->FieldContent(zt->DataSource()))
                                   : std::numeric_limits<double>::quiet_NaN();
    qint32 size = 0;
    // Millimetres become tenths: 3.5 gives 35, used for both width and height. NaN, overflow,
    // negative values and anything below 2 end up as 20, so the symbol keeps a visible extent.
    if (!RoundToInt32(mm * 10, size) || size < 2) size = 20;
    w = h = size;
  }
  const qint32 ox = Scene->OffsetX(), oy = Scene->OffsetY();
  // The rectangle is relative to the object's paper point and becomes the union over its symbol
  // scenes. Integer halves drop the remainder: width 35 at offset 10 spans -7 to 27.
  SymbolDimension.Left = std::min(SymbolDimension.Left, -w / 2 + ox);
  SymbolDimension.Top = std::min(SymbolDimension.Top, -h / 2 + oy);
  SymbolDimension.Right = std::max(SymbolDimension.Right, w / 2 + ox);
  SymbolDimension.Bottom = std::max(SymbolDimension.Bottom, h / 2 + oy);
  DrawSymbol->SitePlanSceneOffsetX = ox;
  DrawSymbol->SitePlanSceneOffsetY = oy;
  DrawSymbol->GetBasic()->SetXWide(w);
  DrawSymbol->GetBasic()->SetYWide(h);
  // The element's calculation without forgetting its prepared symbol: the next draw
  // prepares it again only when the values set here changed it (the symbol compares them),
  // so a rebuild of an unchanged plan does not copy and prepare every symbol anew.
  (void)CalcDC;
  DrawSymbol->TGClass_GraphicElementar::ClearScreenBuffer();
  DrawSymbol->ElementarCalcDraw();
}

void TGClass_SitePlanObject::CheckTextScene(TGClass_DrawText* DrawText, TGClass_SitePlanScene* Scene,
                                            TDeviceContext* CalcDC, const QString& AUnitSystem) {
  auto* out = QuarloDynCast<TGClass_TextOut>(Scene->GetSceneObject());
  if (!out) return;
  // The text stays empty without a location or a template, and is still assigned below, so an
  // element never keeps the text of an earlier build.
  QString text;
  if (out->TextParams() && !out->TextParams()->Text().isEmpty() && QuarloObject) {
    qint32 language = 0;
    TSVO_TransOpts options = 0;
    out->TextParams()->PrepareTranslationParams(0, language, options);
    text = QuarloObject->TranslateGeneralData(out->TextParams()->Text(), language, AUnitSystem);
    while (text.endsWith(u'\\')) text.chop(1);
  }
  // Font and text have to be in place before CalcDraw, because the width and height read
  // afterwards must belong to them.
  if (DrawText->Font() && out->Font()) DrawText->Font()->AssignClass(out->Font());
  if (DrawText->TextParams()) DrawText->TextParams()->SetText(text);
  DrawText->CalcDraw(CalcDC);
  DrawText->SitePlanSceneOffsetX = Scene->OffsetX();
  DrawText->SitePlanSceneOffsetY = Scene->OffsetY();
  // The label size is the farthest right and bottom edge over the text scenes. A text 80 wide at
  // offset 0 and one 50 wide at offset 40 give 90. Like the symbol extent it only grows, so a
  // rebuild needs it reset first.
  CurrentTextW = std::max(CurrentTextW, DrawText->GetBasic()->XWide() + Scene->OffsetX());
  CurrentTextH = std::max(CurrentTextH, DrawText->GetBasic()->YWide() + Scene->OffsetY());
}

void TGClass_SitePlanObject::CheckLineScene(TGClass_DrawLine* DrawLine, TGClass_SitePlanScene* Scene) {
  auto* line = QuarloDynCast<TGClass_Line>(Scene->GetSceneObject());
  if (line && DrawLine->LineOutLine() && DrawLine->LineOutLine()->Line()) DrawLine->LineOutLine()->Line()->AssignClass(line);
}

// Converts the calculated coordinates to paper units. With a map scale of 5000, Scale is 0.5; a
// point 250 right of MiR with factor 1 lies 500 units from the left edge, and PlanXPos 200 makes
// it 700.
bool TGClass_SitePlanObject::CheckObjectInFinalPlan(double MiR, double MiH, double MaR, double MaH, double Scale,
                                                    double CoordFactor, qint32 PlanXPos, qint32 PlanYPos,
                                                    bool SouthernHemisphere) {
  const double x = XCalcCoord(), y = YCalcCoord();
  // The borders belong to the plan, and a NaN coordinate fails the comparison.
  IsInFinalPlan = MiR <= x && x <= MaR && MiH <= y && y <= MaH;
  if (!IsInFinalPlan) return false;
  qint32 dx = 0, dy = 0;
  // Paper y runs downwards, so it is measured from MaH in the north and from MiH in the south. A
  // zero Scale yields infinity or NaN, which the rounding rejects. The chain can stop after
  // setting FinalPapX alone, so both positions count only while IsInFinalPlan is true.
  const bool ok = RoundToInt32((x - MiR) * CoordFactor / Scale, dx) &&
                  RoundToInt32((SouthernHemisphere ? y - MiH : MaH - y) * CoordFactor / Scale, dy) &&
                  RoundToInt32(double(PlanXPos) + dx, FinalPapX) && RoundToInt32(double(PlanYPos) + dy, FinalPapY);
  IsInFinalPlan = ok;
  return IsInFinalPlan;
}

void TGClass_SitePlanObject::ChangeSitePlanPosition(qint32 OffsetX, qint32 OffsetY) {
  // Only the drawn elements move. FinalPapX, the rectangles and the grid index keep their values
  // until CalcFinalPosition runs again.
  if (!GraphicObjects) return;
  for (TG_Object* item : GraphicObjects->Items())
    if (auto* e = QuarloDynCast<TGClass_GraphicElementar>(item->AsQuarlo())) e->MoveBy(OffsetX, OffsetY);
}

// --- the label directions

const TSitePlanLabelDirection& SitePlanLabelDirection(int ADirection) {
  // Row order is preference order, since CalcPlace takes the first free direction at a distance.
  // Rows with equal X and Y share an anchor point and differ in how the box lies around it.
  static const TSitePlanLabelDirection rows[18] = {
      {1, -1, 0, -1, 1, 0, 8},     {1, -1, -0.5, -1, 0.5, 0, 14}, {1, 1, 0, 0, 1, 1, 0},
      {1, 1, -0.5, 0, 0.5, 1, 6},  {1, 0, 0, -1, 1, 0, 8},        {1, 0, 0, 0, 1, 1, 0},
      {0, -1, 0, -1, 1, 0, 8},     {0, -1, -0.5, -1, 0.5, 0, 14}, {0, -1, -1, -1, 0, 0, 10},
      {0, 1, 0, 0, 1, 1, 0},       {0, 1, -0.5, 0, 0.5, 1, 6},    {0, 1, -1, 0, 0, 1, 2},
      {-1, 1, -0.5, 0, 0.5, 1, 6}, {-1, 1, -1, 0, 0, 1, 2},       {-1, -1, -0.5, -1, 0.5, 0, 14},
      {-1, -1, -1, -1, 0, 0, 10},  {-1, 0, -1, 0, 0, 1, 2},       {-1, 0, -1, -1, 0, 0, 10},
  };
  // Numbers outside 1 to 18 are clamped: 0 uses the first row, 25 the last.
  return rows[std::clamp(ADirection, 1, 18) - 1];
}

// The distance acts only on an axis whose sign is not 0, and corners move on both. For a symbol
// from (100, 200) to (140, 240) and t = 11, direction 5 gives (151, 220) and direction 1 gives
// (151, 189).
QPoint SitePlanDirectionPoint(const TIntRect& S, int ADirection, qint32 t) {
  const TSitePlanLabelDirection& d = SitePlanLabelDirection(ADirection);
  const qint32 x = d.X > 0 ? S.Right + t : d.X < 0 ? S.Left - t : S.Left + (S.Right - S.Left) / 2;
  const qint32 y = d.Y < 0 ? S.Top - t : d.Y > 0 ? S.Bottom + t : S.Top + (S.Bottom - S.Top) / 2;
  return {x, y};
}

// F1 and F3 scale the width RB, F2 and F4 the height RH. At (151, 189) with RB 100 and RH 30,
// direction 1 gives left 151, top 159, right 252, bottom 190; the added 1 makes right and bottom
// exclusive.
TIntRect SitePlanLabelBox(const QPoint& P, int ADirection, qint32 RH, qint32 RB) {
  const TSitePlanLabelDirection& d = SitePlanLabelDirection(ADirection);
  return {P.x() + RoundI(RB * d.F1), P.y() + RoundI(RH * d.F2), P.x() + RoundI(RB * d.F3) + 1,
          P.y() + RoundI(RH * d.F4) + 1};
}

bool SitePlanPointInRect(const TIntRect& R, const QPoint& P) {
  return P.x() >= R.Left && P.x() < R.Right && P.y() >= R.Top && P.y() < R.Bottom;
}

// Rectangles that merely touch do not intersect: one ending at 100 and one starting at 100 compare
// 100 < 100.
bool SitePlanRectsIntersect(const TIntRect& A, const TIntRect& B) {
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

// --- the collection

void TGClass_SitePlanObjects::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // The inverted limits let the first real coordinate replace both minimum and maximum.
  ObjectsMinR = ObjectsMinH = 1e27;
  ObjectsMaxR = ObjectsMaxH = -1e27;
  FCells.clear();
  FEntries.clear();
}

void TGClass_SitePlanObjects::AfterInitClass() {
  TG_Quarlo::AfterInitClass();
  HandleObjectsChange();
}

QString TGClass_SitePlanObjects::GetUserClassName() { return ResStr(1408); }

void TGClass_SitePlanObjects::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TGClass_SitePlanObject* TGClass_SitePlanObjects::Object(qsizetype AIndex) const {
  return ItemAs<TGClass_SitePlanObject>(this, int(AIndex));
}

// Sorted by the x coordinate, largest first; objects with equal coordinates keep their list
// order (a load numbers the items upwards and the descending sort breaks ties by the number
// downwards, so the numbers are set downwards first: otherwise they would swap at every load).
void TGClass_SitePlanObjects::HandleObjectsChange() {
  // Three objects get the ids 3, 2, 1, so a descending tie-break returns them in their present
  // order.
  qint32 id = Count();
  for (TG_Object* item : Items())
    if (TG_Quarlo* q = item->AsQuarlo()) q->SortID = id--;
  SortDown(false);
  CalcObjectsMinMax();
}

// True means that the list has objects, not that they have coordinates: if all are NaN, the limits
// stay at 1e27 and -1e27.
bool TGClass_SitePlanObjects::CalcObjectsMinMax() {
  ObjectsMinR = ObjectsMinH = 1e27;
  ObjectsMaxR = ObjectsMaxH = -1e27;
  if (Count() == 0) return false;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(this)) {
    // NaN compares false: an object without coordinates changes nothing.
    const double x = o->XCalcCoord(), y = o->YCalcCoord();
    if (x < ObjectsMinR) ObjectsMinR = x;
    if (x > ObjectsMaxR) ObjectsMaxR = x;
    if (y < ObjectsMinH) ObjectsMinH = y;
    if (y > ObjectsMaxH) ObjectsMaxH = y;
  }
  // A single point, or points in one line, would give an extent of 0 and no usable scale. The axis
  // is widened to 100, so 5000 becomes 4950 to 5050.
  if (ObjectsMinR == ObjectsMaxR) ObjectsMinR -= 50, ObjectsMaxR += 50;
  if (ObjectsMinH == ObjectsMaxH) ObjectsMinH -= 50, ObjectsMaxH += 50;
  return true;
}

// Hit test on the map positions with a square reaching W to each side. Where squares overlap, the
// earlier list item wins. Idx is written only on a hit, and W = 0 hits nothing.
TGClass_SitePlanObject* TGClass_SitePlanObjects::FirstInRect(const QPoint& MPoint, qint32 W, qint32& Idx) const {
  for (qsizetype i = 0; i < Count(); ++i) {
    TGClass_SitePlanObject* o = Object(i);
    if (o && SitePlanPointInRect({o->MapPapX - W, o->MapPapY - W, o->MapPapX + W, o->MapPapY + W}, MPoint)) {
      Idx = qint32(i);
      return o;
    }
  }
  return nullptr;
}

TGClass_SitePlanObject* TGClass_SitePlanObjects::ReturnBrg(const QString& APrjID, qint32 ALocID) const {
  // Checked before the cast to 16 bits, which would otherwise wrap: 65537 would match location 1.
  if (ALocID < -32768 || ALocID > 32767) return nullptr;
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(this))
    if (o->ProjectID() == APrjID && o->LocationID() == qint16(ALocID)) return o;
  return nullptr;
}

namespace {
constexpr qint32 kCell = 128;
// Floor keeps cells equally wide left of zero: -1 belongs to cell -1, whereas integer division
// would put it into cell 0.
qint32 CellOf(qint32 v) { return qint32(std::floor(double(v) / kCell)); }
// Going through quint32 stops a negative cy from extending its sign into the upper half, where cx
// is kept.
quint64 CellKey(qint32 cx, qint32 cy) { return (quint64(quint32(cx)) << 32) | quint32(cy); }
}  // namespace

void TGClass_SitePlanObjects::IndexInsert(const TIntRect& R, const TGClass_SitePlanObject* AOwner, bool AIsSymbol) {
  // An empty rectangle holds no point and meets nothing.
  if (R.Left >= R.Right || R.Top >= R.Bottom) return;
  // Cells store positions in FEntries, so entries may not be removed or reordered singly; both
  // containers are cleared together.
  const int at = int(FEntries.size());
  FEntries.append({R, AOwner, AIsSymbol});
  // Right and bottom are exclusive, hence the -1: 0 to 128 touches cell 0 only, 100 to 300 touches
  // cells 0, 1 and 2.
  for (qint32 cx = CellOf(R.Left); cx <= CellOf(R.Right - 1); ++cx)
    for (qint32 cy = CellOf(R.Top); cy <= CellOf(R.Bottom - 1); ++cy) FCells[CellKey(cx, cy)].append(at);
}

void TGClass_SitePlanObjects::CalcFinalPosition(double MiR, double MiH, double MaR, double MaH, double Scale,
                                                double CoordFactor, qint32 PlanXPos, qint32 PlanYPos,
                                                bool SouthernHemisphere) {
  // Placed labels leave the index too, so every label has to be searched and marked again after
  // this call.
  FCells.clear();
  FEntries.clear();
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(this)) {
    // A skipped object keeps the rectangles and flags of an earlier run; they mean something only
    // while IsInFinalPlan is true.
    if (!o->CheckObjectInFinalPlan(MiR, MiH, MaR, MaH, Scale, CoordFactor, PlanXPos, PlanYPos, SouthernHemisphere))
      continue;
    o->SymbolRect = {o->FinalPapX + o->SymbolDimension.Left, o->FinalPapY + o->SymbolDimension.Top,
                     o->FinalPapX + o->SymbolDimension.Right, o->FinalPapY + o->SymbolDimension.Bottom};
    o->TextRect = TIntRect();
    o->TextPosCalculated = false;
    o->HasRemovedGraphicElements = false;
    IndexInsert(o->SymbolRect, o, true);
  }
}

void TGClass_SitePlanObjects::ChangeSitePlanPosition(qint32 OffsetX, qint32 OffsetY) {
  for (TGClass_SitePlanObject* o : ItemsOf<TGClass_SitePlanObject>(this)) o->ChangeSitePlanPosition(OffsetX, OffsetY);
}

void TGClass_SitePlanObjects::MarkTextPlaced(TGClass_SitePlanObject* AObject) {
  if (!AObject) return;
  AObject->TextPosCalculated = true;
  // TextRect must already hold the result of CalcPlace. An object outside the plan is marked but
  // blocks nobody.
  if (AObject->IsInFinalPlan) IndexInsert(AObject->TextRect, AObject, false);
}

// Tries all directions at one distance before going farther out, so nearness outranks direction
// order. With the default parameters the distances are 6, 16 and so on up to 146.
TSitePlanPlaceResult TGClass_SitePlanObjects::CalcPlace(TGClass_SitePlanObject* AObject, const TSitePlanPlaceParams& P) {
  TSitePlanPlaceResult r;
  const TIntRect& S = AObject->SymbolRect;
  int found = 0;
  qint32 d = P.BegDiff;
  // A label without size needs no room and takes direction 1 at the starting distance, reported as
  // placed.
  if (P.RH == 0 && P.RB == 0) {
    found = 1;
  } else {
    bool enabled[19];
    std::fill(std::begin(enabled), std::end(enabled), true);
    // What blocks a point or a box: the entries of the cells it touches, except its own.
    auto pointHits = [&](const QPoint& pt, bool& symbolHit) {
      bool hit = false;
      // A point lies in exactly one cell, so one lookup is enough.
      auto it = FCells.constFind(CellKey(CellOf(pt.x()), CellOf(pt.y())));
      if (it == FCells.constEnd()) return false;
      for (int e : *it) {
        const TIndexEntry& en = FEntries[e];
        if (en.Owner == AObject || !SitePlanPointInRect(en.Rect, pt)) continue;
        hit = true;
        // The flag is only ever raised, so a caller can gather the hits of several points in it.
        if (en.IsSymbol) symbolHit = true;
      }
      return hit;
    };
    auto boxHits = [&](const TIntRect& B) {
      if (B.Left >= B.Right || B.Top >= B.Bottom) return false;
      for (qint32 cx = CellOf(B.Left); cx <= CellOf(B.Right - 1); ++cx)
        for (qint32 cy = CellOf(B.Top); cy <= CellOf(B.Bottom - 1); ++cy) {
          auto it = FCells.constFind(CellKey(cx, cy));
          if (it == FCells.constEnd()) continue;
          for (int e : *it) {
            const TIndexEntry& en = FEntries[e];
            // An entry may turn up in several cells; the first overlap ends the search, so repeats
            // do no harm.
            if (en.Owner != AObject && SitePlanRectsIntersect(en.Rect, B)) return true;
          }
        }
      return false;
    };
    // The tag-line end of a direction does not move with the distance: it is asked once.
    struct TTagEnd {
      bool Known = false, Hit = false, SymbolHit = false;
    } tagEnds[19];
    for (;;) {
      for (int i = 1; i <= 18; ++i) {
        if (!enabled[i]) continue;
        // The label keeps LBDiff beyond the searched distance: 6 + 5 puts the first anchor 11
        // units from the symbol.
        const QPoint D = SitePlanDirectionPoint(S, i, d + P.LBDiff);
        const TIntRect B = SitePlanLabelBox(D, i, P.RH, P.RB);
        // The limits are inclusive while the box's right and bottom are exclusive, hence the -1. A
        // box outside only skips this distance; the direction stays enabled.
        if (!P.IgnoreLimit &&
            !(B.Left >= P.MiniX && B.Right - 1 <= P.MaxiX && B.Top >= P.MiniY && B.Bottom - 1 <= P.MaxiY))
          continue;
        TTagEnd& te = tagEnds[i];
        if (!te.Known) te.Hit = pointHits(SitePlanDirectionPoint(S, i, P.ToFactor), te.SymbolHit), te.Known = true;
        bool symbolHit = te.SymbolHit;
        const bool pd = pointHits(D, symbolHit);
        const bool pt = te.Hit;
        // Another symbol at the anchor or at the tag-line end rules the direction out for all
        // larger distances. A placed label there, or an overlap of the box alone, blocks just this
        // distance.
        if (symbolHit) enabled[i] = false;
        if (pd || pt || boxHits(B)) continue;
        if (!found) found = i;
      }
      if (found) break;
      d += P.SFactor;
      // MaxDiff itself is not tried. SFactor has to be positive for the distance to reach it.
      if (!(d < P.MaxDiff) || std::none_of(enabled + 1, enabled + 19, [](bool b) { return b; })) break;
    }
  }
  // Without a free place the object still gets a position and a TextRect, in direction 1 at the
  // starting distance; only Result 0 tells the caller.
  if (!found) d = P.BegDiff;
  r.Result = found ? 2 : 0;
  r.DRichtung = found ? found : 1;
  const QPoint G = SitePlanDirectionPoint(S, r.DRichtung, d + P.LBDiff);
  AObject->TextRect = SitePlanLabelBox(G, r.DRichtung, P.RH, P.RB);
  r.GXPos = G.x(), r.GYPos = G.y();
  // The text anchor G includes LBDiff, D does not. For a right edge at 140, direction 5 and
  // distance 6, the defaults give x = 151 for G, 146 for D and 155 for T.
  const QPoint D = SitePlanDirectionPoint(S, r.DRichtung, d);
  const QPoint T = SitePlanDirectionPoint(S, r.DRichtung, P.ToFactor);
  r.DXPos = D.x(), r.DYPos = D.y(), r.DXToPos = T.x(), r.DYToPos = T.y();
  return r;
}
