/*
 * Free functions that keep no state of their own: they prepare a text element to measure with,
 * turn depths into whole page units, pick a macro text by language and keep object numbers unique
 * in a list. SameDepth also serves DepthPageY, where a depth that rounding put just outside the
 * page still counts as on it.
 */
#include "graphics/columns/ColumnSupport.h"

#include <algorithm>
#include <cmath>

#include "base/StringList.h"
#include "base/SysFormat.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objectmodel/TG_ValueLists.h"

TScratchText MakeScratchText(TG_Quarlo* AOwner, quint8 ALayer, TGClass_Font* AFont, bool AOpaque) {
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  text->PrepareSimpleText(AOwner, ALayer, AFont);
  if (AFont) text->Font()->TextMeasurer = AFont->TextMeasurer;
  text->OpaqueBackground = AOpaque;
  // The deleter hands the raw pointer back to a TQuarloPtr, the same kind of owner that CreateRoot
  // returned.
  return {text.release(), [](TGClass_DrawText* t) { TQuarloPtr<TGClass_DrawText> owned(t); }};
}

bool PageUnits(double AValue, qint32& AUnits) { return TryRoundToInt32(AValue, AUnits); }

qint32 PageUnitsOrZero(double AValue) {
  qint32 units = 0;
  return TryRoundToInt32(AValue, units) ? units : 0;
}

bool SameDepth(double A, double B) {
  // The floor of 1e-12 applies below 1; at depth 5000 the tolerance is 5e-9.
  const double tolerance = std::max(1e-12, 1e-12 * std::min(std::abs(A), std::abs(B)));
  return std::abs(A - B) <= tolerance;
}

QString LocalizedMacro(const QString& AStored, const TGClass_LocalizeStrings& ALanguages) {
  return ALanguages.Count() > 0 ? ALanguages.GetUIString(UserLanguage) : AStored;
}

void AdoptStoredMacro(const QString& AStored, TGClass_LocalizeStrings& ALanguages) {
  if (!AStored.isEmpty() && ALanguages.Count() == 0) ALanguages.SetString(UserLanguage, AStored);
}

void AddFrameObjectIndex(TGClass_GraphicElementar& AElement, quint16 AIndex, TStringList& IDList) {
  if (!AElement.INFO_IsPartOfMFrame()) return;
  const QString id = QString::number(AIndex);
  if (IDList.IndexOf(id) < 0) IDList.Add(id);
}

bool DepthPageY(TGClass_GraphicElementar& AElement, double PageStart, double PageEnd, double ADepth, double OutScale,
                qint32& Y) {
  if (!std::isfinite(ADepth)) return false;
  // Both tests are negated so that a NaN page bound also ends in false.
  if (!(ADepth >= PageStart || SameDepth(ADepth, PageStart)) || !(ADepth <= PageEnd || SameDepth(ADepth, PageEnd)))
    return false;
  // At depth 2500 the trace is 2.5e-6 to each side.
  const double trace = 1e-9 * std::max(1.0, std::abs(ADepth));
  qint32 bottom = 0;
  return AElement.CalculateLayerY(PageStart, PageEnd, ADepth - trace, ADepth + trace, OutScale, Y, bottom, false);
}
