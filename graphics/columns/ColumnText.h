#pragma once
// What the column elements share to measure and draw their texts: a scratch text element
// prepared with the element's layer and a font (its text measurer included), freed with its
// owner pointer, and the tolerance by which two depths count as equal.

#include <QtGlobal>
#include <memory>

class TGClass_DrawText;
class TGClass_Font;
class TG_Quarlo;

using TScratchText = std::unique_ptr<TGClass_DrawText, void (*)(TGClass_DrawText*)>;

// A text element for AOwner in ALayer with a copy of AFont. With AOpaque false it never
// selects its font on an opaque background, whatever the program-wide switch says.
TScratchText MakeScratchText(TG_Quarlo* AOwner, quint8 ALayer, TGClass_Font* AFont, bool AOpaque = true);

// A and B differ by at most max(1e-12, 1e-12 x the smaller absolute value).
bool SameDepth(double A, double B);
