/*
 * Prepares scratch text elements with a matching deleter and compares depths within a small
 * relative tolerance.
 */
#include "graphics/columns/ColumnText.h"

#include <algorithm>
#include <cmath>

#include "graphics/elements/TG_DrawText.h"

TScratchText MakeScratchText(TG_Quarlo* AOwner, quint8 ALayer, TGClass_Font* AFont, bool AOpaque) {
  TQuarloPtr<TGClass_DrawText> text = TGClass_DrawText::CreateRoot();
  text->PrepareSimpleText(AOwner, ALayer, AFont);
  if (AFont) text->Font()->TextMeasurer = AFont->TextMeasurer;
  text->OpaqueBackground = AOpaque;
  return {text.release(), [](TGClass_DrawText* t) { TQuarloPtr<TGClass_DrawText> owned(t); }};
}

bool SameDepth(double A, double B) {
  // Taking the smaller magnitude keeps the test symmetric: near 2000 the tolerance is 2e-9, at 0.5
  // it stays 1e-12.
  const double tolerance = std::max(1e-12, 1e-12 * std::min(std::abs(A), std::abs(B)));
  return std::abs(A - B) <= tolerance;
}
