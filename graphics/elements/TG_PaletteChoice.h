#pragma once
// The take-over of the user palette's current choice by the parts of an element: kept apart
// from the element headers, whose kind names the palette header also uses.
#include <QtGlobal>

class TGClass_SignOutLine;
class TGClass_Line;
class TGClass_Font;
class TGClass_GraphicSymbol;

// Choice 7 sign, 8 line, 9 font, 10 symbol, 12 colour, applied to the parts the element has
// (nullptr: none); AElementKind is told to the sign take-over. FontTaken: the font was
// replaced (the element recalculates). Whether anything was assigned; false without an
// active palette.
bool AssignPaletteChoice(quint8 AChoice, quint16 AElementKind, TGClass_SignOutLine* ASignOutLine,
                         TGClass_Line* AOutLine, TGClass_Font* AFont, TGClass_GraphicSymbol* ASymbol,
                         bool& FontTaken);
