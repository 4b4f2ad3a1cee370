/*
 * Draws two elements of a section graphic: a framed strip with a caption and object texts, and a
 * horizontal scale bar with ticks and labels. Neither paints directly; each adds rectangles, lines
 * and texts to a list through the graphic interface, placed relative to the position and size of
 * its basic element. The scale works in two steps: its calculation stores the displayed value,
 * unit and bar length in fields, and the list step reads them without recalculating. The strip
 * keeps its last measured text height between calls.
 */
#include "graphics/sections/TG_DrawSectionElements.h"

#include <algorithm>
#include <cmath>

#include "base/Ext_math.h"
#include "base/NumberText.h"
#include "graphics/elements/TG_GraphicElementAttributes.h"
#include "graphics/pages/Quarlo.GraphicInterface.h"
#include "objectmodel/Quarlo.Clipboard.h"
#include "objectdata/TG_QuarloObjectsCache.h"
#include "objectmodel/TG_QuarloTree.h"
#include "objectmodel/TG_StringResources.h"
#include "objects/TG_QuarloObject.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectTypeServices.h"

namespace {
// The pen of a line as the document's line elements take it.
TQuarloPtr<TGClass_OutLine> OutLineOf(TGClass_Line* ALine) {
  auto outline = TGClass_OutLine::CreateRoot();
  // Without a source line the new outline keeps its default pen, so callers get an object to draw
  // with even for null. The caller owns it and must hold it while the raw pointer is in use.
  if (ALine && outline->Line()) outline->Line()->AssignClass(ALine);
  return outline;
}
// Round with halves to even (the rounding of the paper positions).
qint32 RoundEven(double x) { return qint32(std::nearbyint(x)); }
// a * b / c rounded to the nearest integer, halves away from zero.
qint32 MulDivRound(qint32 a, qint32 b, qint32 c) {
  // The value -1 for a zero divisor matches the Windows function MulDiv.
  if (c == 0) return -1;
  // The product is formed in 64 bits because two 32-bit factors can overflow. For example 7 * 50 /
  // 100 is 3.5 and gives 4, while -7 gives -4.
  return qint32(std::llround(double(qint64(a) * b) / c));
}
}  // namespace

// --- the distance ruler

void TGClass_DrawSectionObjectInfo::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FLastTextHeight = 0;
}

void TGClass_DrawSectionObjectInfo::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (TGClass_GraphicBasic* b = GetBasic()) b->SetIdentKind(QLOT_DrawSectionObjectInfo);
}

QString TGClass_DrawSectionObjectInfo::GetUserClassName() {
  const TGClass_GraphicBasic* b = GetBasic();
  // A name given to the element itself takes precedence; the general class name serves only when
  // that is empty or there is no basic element.
  return b && !b->ElementName().isEmpty() ? b->ElementName() : GetObjName();
}

QString TGClass_DrawSectionObjectInfo::GetObjName() { return ResStr(8837); }

bool TGClass_DrawSectionObjectInfo::BuildParameterTree(TG_Quarlo*, qint32, TGClass_QuarloTree* Tree, QString&) {
  TGClass_LoadedQuarloObject* loaded = DATA_GetElementOrDBQuarloObject();
  TGClass_QuarloObject* object = loaded ? loaded->LoadedObject : nullptr;
  // A missing object or tree is not reported as a failure: the tree stays as it is and the answer
  // is still true.
  if (!object || !Tree) return true;
  if (TGClass_ObjectTypeDefinitions* defs = object->QuarloObjectDefinitions())
    defs->BuildObjectTypeParameters(Tree, nullptr, object->ObjectDescriptor(), QString(), -1, -1,
                                    LtoBit(lbtvo_addallheadtables));
  // The calculated distances are added even when the object has no type definitions, because they
  // do not depend on them.
  TGClass_QuarloTreeNode* calculated =
      Tree->AddNameDescriptorNode(nullptr, 3308, QStringLiteral("CALCPARS"), 46, nullptr);
  Tree->AddNameDescriptorNode(calculated, 8838, QStringLiteral("%Distance"), 110, nullptr);
  Tree->AddNameDescriptorNode(calculated, 3202, QStringLiteral("%ObjectDistance"), 110, nullptr);
  Tree->AddNameDescriptorNode(calculated, 6130, QStringLiteral("%ProjectionDistance"), 110, nullptr);
  return true;
}

void TGClass_DrawSectionObjectInfo::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

bool TGClass_DrawSectionObjectInfo::DRAW_UseDrawElements() {
  // This query also marks the calculation as done, so calling it changes the element's state.
  CalcOK = true;
  return true;
}

bool TGClass_DrawSectionObjectInfo::GetMinElWide(qint32, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = 20;
  ObjYBeg = ObjYEnd = 0;
  return true;
}

void TGClass_DrawSectionObjectInfo::DRAW_GetElementList(TG_Quarlo* AList, const TWO_System& World, quint8 ALayer) {
  IQuarloGraphic* graphic = nullptr;
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_SectionObjectInfo* info = SectionObjectInfo();
  TGClass_SectionObjectInfoOptions* op = Options();
  if (!AList || !GetGraphicInterface(graphic) || !graphic || !b || !info || !op) return;
  const qint32 X = b->XPos(), Y = b->YPos(), W = b->XWide(), H = b->YWide();
  TGClass_Font* font = info->ObjectsFont();
  graphic->OBJECTS_AddRectangle(AList, X, Y, W, H, ALayer, info->FrameStyle());
  qint32 t = FLastTextHeight;
  // The font can be measured only with a usable world conversion. Otherwise the height from the
  // last successful measurement is used, or 0 before there was one.
  if (font && World.ConToW(1) > 0) {
    t = font->GetLineHighWorld(World);
    FLastTextHeight = t;
  }
  // Centres the text line in the strip: with H 40 and t 12 it starts 14 below Y.
  const qint32 ty = Y + (H - t) / 2;
  graphic->OBJECTS_AddText(AList, X + 10, ty, ALayer, op->TextCaption(), 0, font);
  TGClass_SectionObjectTexts* texts = Texts();
  if (!texts) return;
  const bool between = op->TextPositionType() == spoitp_BetweenObjects;
  TQuarloPtr<TGClass_OutLine> separator = OutLineOf(info->FrameStyle() ? info->FrameStyle()->OutLine() : nullptr);
  for (qsizetype i = 0; i < texts->Count(); ++i) {
    TGClass_SectionObjectText* text = texts->Text(i);
    if (!text->ObjectText().isEmpty()) {
      qint32 x = text->ObjectPosition();
      // Between objects, a text moves to the middle of its own and the next position: 100 and 160
      // give 130. The last text has no successor and stays at its own position.
      if (between && i + 1 < texts->Count()) x += (texts->Text(i + 1)->ObjectPosition() - text->ObjectPosition()) / 2;
      graphic->OBJECTS_AddText(AList, x, ty, ALayer, text->ObjectText(), 6, font);
    }
    // The separator is drawn even when the text is empty, since it marks the object's position and
    // not the text.
    if (between) graphic->OBJECTS_AddLine(AList, text->ObjectPosition(), Y, 0, H, ALayer, separator.get());
  }
}

// --- the horizontal scale

void TGClass_DrawSectionHorScale::AfterInitClass() {
  TGClass_GraphicElementar::AfterInitClass();
  if (TGClass_GraphicBasic* b = GetBasic()) b->SetIdentKind(QLOT_DrawSectionHorScale);
}

QString TGClass_DrawSectionHorScale::GetUserClassName() {
  const TGClass_GraphicBasic* b = GetBasic();
  return b && !b->ElementName().isEmpty() ? b->ElementName() : GetObjName();
}

QString TGClass_DrawSectionHorScale::GetObjName() { return ResStr(3239); }

void TGClass_DrawSectionHorScale::GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTG_ClipboardInfo();
}

TIntRect TGClass_DrawSectionHorScale::CalculateScreenRefreshRectangle() {
  TIntRect r = TGClass_GraphicElementar::CalculateScreenRefreshRectangle();
  // Ticks and labels are placed by tick length and text position, not limited to the element's
  // rectangle, so the area to refresh needs a margin around it.
  r.Left -= 100, r.Right += 100, r.Top -= 50, r.Bottom += 50;
  ScreenRefreshRectangle = r;
  return r;
}

bool TGClass_DrawSectionHorScale::DRAW_UseDrawElements() {
  CalcOK = true;
  return true;
}

bool TGClass_DrawSectionHorScale::GetMinElWide(qint32, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) {
  ObjXWide = 20;
  ObjYBeg = ObjYEnd = 0;
  return true;
}

void TGClass_DrawSectionHorScale::CalcBar() {
  // The results are cleared first, so that a scale lacking its position or graphic part leaves no
  // bar from an earlier calculation.
  FDisplayWorldUnits = 0;
  FDisplayLength = 0;
  FFinalUnitSymbol.clear();
  TGClass_SectionHorScale* s = SectionHorScale();
  if (!s || !s->SectionHorScalePosition() || !s->SectionHorScaleGraphic()) return;
  const double scale = s->DrawScale();
  // The minimum width on paper times the scale gives the world length from which the displayed
  // value is chosen.
  const double d = s->SectionHorScalePosition()->MinWidth() * scale;
  FDisplayWorldUnits = NiceScaleValue(d);
  FFinalUnitSymbol = s->SectionHorScaleGraphic()->UnitSymbol();
  // The factor f turns the displayed unit back into the base unit when the bar length is computed.
  // A displayed 2 km at scale 5 gives 2 * 1000 / 5 = 400 paper units.
  double f = 1;
  const QString metre = QStringLiteral("m"), cyrillicMetre = QString(QChar(0x043C));
  // The rounded value decides whether to change the unit, but the new value is rounded afresh from
  // d, so it is a nice number in kilometres too. The kilometre symbol keeps the script, Latin or
  // Cyrillic, of the metre symbol.
  if ((FFinalUnitSymbol == metre || FFinalUnitSymbol == cyrillicMetre) && FDisplayWorldUnits >= 1000) {
    FDisplayWorldUnits = NiceScaleValue(d / 1000);
    FFinalUnitSymbol = FFinalUnitSymbol == metre ? QStringLiteral("km") : QString(QChar(0x043A)) + QChar(0x043C);
    f = 1000;
  } else if (FFinalUnitSymbol == QLatin1String("ft") && FDisplayWorldUnits >= 5280) {
    FDisplayWorldUnits = NiceScaleValue(d / 5280);
    FFinalUnitSymbol = QStringLiteral("mi");
    f = 5280;
  }
  // Without a scale there is no bar (no division by 0).
  FDisplayLength = scale > 0 ? RoundEven(FDisplayWorldUnits * f / scale) : 0;
}

void TGClass_DrawSectionHorScale::CalcDraw() {
  // The bar must be calculated before the inherited step, so that the fields are current when the
  // elements are listed.
  CalcBar();
  TGClass_GraphicElementar::CalcDraw();
}

void TGClass_DrawSectionHorScale::DRAW_GetElementList(TG_Quarlo* AList, const TWO_System&, quint8 ALayer) {
  IQuarloGraphic* graphic = nullptr;
  TGClass_GraphicBasic* b = GetBasic();
  TGClass_SectionHorScale* s = SectionHorScale();
  TGClass_SectionHorScaleGraphic* g = s ? s->SectionHorScaleGraphic() : nullptr;
  TGClass_SectionHorScalePosition* p = s ? s->SectionHorScalePosition() : nullptr;
  if (!AList || !GetGraphicInterface(graphic) || !graphic || !b || !g || !p) return;
  const bool bottom = g->LabelPos() == shscalel_bottom;
  const qint32 X = b->XPos(), Y = b->YPos(), W = b->XWide(), H = b->YWide();
  // The bar lies inside the rectangle by half its line width (at least one unit): on the edge
  // half of the line would lie outside, where a page fitted to the section cuts it off.
  TGClass_Line* barLine = g->Line();
  // Adding 19 before dividing by 20 rounds the half width up: a width of 30 gives 49 / 20 = 2. A
  // missing or non-extended pen uses 1.
  const qint32 inset = barLine && barLine->ExtendedPen() ? std::max(1, (int(barLine->WidthHMM()) + 19) / 20) : 1;
  // Labels at the bottom put the bar at the upper edge with ticks and texts going down; otherwise
  // everything is mirrored from the lower edge.
  const qint32 y0 = bottom ? Y + inset : Y + H - inset;
  const qint32 L = FDisplayLength;
  // The position is a percentage of the spare width: with W 200, L 120 and 50 percent the bar
  // starts 40 right of X. A bar wider than the element makes the spare width negative and can
  // start left of X.
  const qint32 x0 = X + MulDivRound(W - L, p->RelativeHorPosition(), 100);
  const qint32 half = L / 2, quarter = L / 4;
  const double U = FDisplayWorldUnits;
  const bool rectangles = g->ScaleStyle() == shscales_rectangles;
  const qint32 rh = g->RectangleHeight();
  // With rectangles the ticks are lengthened by the rectangle height, so that they still project
  // beyond them.
  const qint32 k = g->TickLength() + (rectangles ? rh : 0);
  auto fill = TGClass_SignOutLine::CreateRoot();
  if (g->Line()) {
    // The filled sections take brush colour and outline from the bar's own line, so they match it.
    fill->SetBrushSign(1, g->Line()->Color());
    if (fill->OutLine()) fill->OutLine()->AssignClass(g->Line());
  }
  TQuarloPtr<TGClass_OutLine> pen = OutLineOf(g->Line());
  // This pointer is borrowed from pen, which has to outlive the helpers below that capture it by
  // reference.
  TGClass_OutLine* line = pen.get();
  graphic->OBJECTS_AddLine(AList, x0, y0, L, 0, ALayer, line);
  auto tick = [&](qint32 x) {
    graphic->OBJECTS_AddLine(AList, x, bottom ? y0 : y0 - k, 0, k, ALayer, line);
  };
  auto label = [&](qint32 x, double v, const QString& u) {
    // Trimming removes the blank left by an empty unit, so the inner labels show the number alone.
    const QString text = (FloatToStrGeneral(v) + u' ' + u).trimmed();
    if (bottom)
      graphic->OBJECTS_AddText(AList, x, y0 + k + 5, ALayer, text, 6, g->Font());
    else
      graphic->OBJECTS_AddText(AList, x, y0 - k - 5, ALayer, text, 14, g->Font());
  };
  auto open = [&](qint32 a, qint32 c) {
    // An open section needs only its outer edge: the bar line forms one long side and the ticks
    // close the ends.
    graphic->OBJECTS_AddLine(AList, a, bottom ? y0 + rh : y0 - rh, c - a, 0, ALayer, line);
  };
  auto filled = [&](qint32 a, qint32 c) {
    graphic->OBJECTS_AddRectangle(AList, a, bottom ? y0 : y0 - rh, c - a, rh, ALayer, fill.get());
  };
  tick(x0);
  label(x0, 0, QString());
  // Division counts other than 2 and 4 add nothing here, leaving a plain bar with ticks at its two
  // ends.
  if (g->Divisions() == 2) {
    tick(x0 + half);
    label(x0 + half, U / 2, QString());
    if (rectangles) open(x0, x0 + half), filled(x0 + half, x0 + L);
  } else if (g->Divisions() == 4) {
    tick(x0 + quarter);
    label(x0 + quarter, U / 4, QString());
    tick(x0 + half);
    label(x0 + half, U / 2, QString());
    // The third tick is measured back from the end, so the outer quarters stay equal when L is not
    // divisible by 4: L 101 puts the ticks at 25, 50 and 76. With U 100 the labels read 25, 50 and
    // 75.
    tick(x0 + L - quarter);
    label(x0 + L - quarter, U - U / 4, QString());
    if (rectangles) {
      open(x0, x0 + quarter);
      filled(x0 + quarter, x0 + half);
      open(x0 + half, x0 + L - quarter);
      filled(x0 + L - quarter, x0 + L);
    }
  }
  tick(x0 + L);
  // Only the end label carries the unit.
  label(x0 + L, U, FFinalUnitSymbol);
}
