#pragma once
// What the column elements that show one object of their frame share (groundwater, symbol
// log, samples): the object they name by its number in the frame, their caption, their width,
// the check of the master they follow, the report and the error frame of a column that found
// nothing, the edges of their draft, and the sign and symbol tables of a standard.

#include <QString>
#include <QtGlobal>

#include "graphics/primitives/World.h"

class TDeviceContext;
class TGClass_GraphicElementar;
class TGClass_LoadedQuarloObject;
class TG_Quarlo;
struct TQL_ProblemInfo;

// The object of AElement's frame with the 1-based number ANumber (the element base's own
// lookup, never the element's override).
TG_Quarlo* FrameObjectByNumber(TGClass_GraphicElementar& AElement, quint16 ANumber);
// AElement's object as a loaded location object; nullptr for none or another kind.
TGClass_LoadedQuarloObject* LoadedFrameObject(TGClass_GraphicElementar& AElement);

// The element name the user gave AElement, else ADefault.
QString ElementNameOr(const TGClass_GraphicElementar& AElement, const QString& ADefault);

// The width a column asks for: AUserWide (-1: ADefault), at least AMinimum.
qint32 ColumnWidth(qint32 AUserWide, qint32 ADefault, qint32 AMinimum);

// The problems of AElement's frame objects, and AProblemMsg (no solution) when it has an
// object, is not calculated and found nothing (AFound false).
void ReportNothingFound(TGClass_GraphicElementar& AElement, TQL_ProblemInfo& ProblemInfo, bool AFound,
                        quint16 AProblemMsg);

// Whether the master AElement follows is calculated; otherwise AElement's CalcError says why
// (no usable master, or a master not drawn).
bool MasterCalculated(TGClass_GraphicElementar& AElement);

// In place of the content, when the drawing options show such frames: blue without an object,
// red when something was found (AFound) but not calculated, magenta when nothing was found
// (none inside the object layer of a section). LastErrorFrameColor gets the colour drawn.
void DrawNoContentFrame(TGClass_GraphicElementar& AElement, TDeviceContext* DrawDC, const TWO_System& World,
                        const TQL_DrawOptions& DrawOpt, bool AFound, qint32& LastErrorFrameColor);

// The start of a column's draft: a corner (ActCorner not 0) is drawn by the element base, and
// nothing without a device; true when the element draws its own draft.
bool DrawsOwnFaks(TGClass_GraphicElementar& AElement, TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World,
                  qint32 ActCorner, qint32 ByX, qint32 ByY);
// The top and bottom edges of AElement's extent moved by ByX, ByY; the middle third of its
// height (moved alike) for the mark the element draws between them.
TIntRect DrawFaksEdges(const TGClass_GraphicElementar& AElement, TDeviceContext& FaksDC, const TWO_System& World,
                       qint32 ByX, qint32 ByY);

// The sign and symbol tables of the symbol standard AStandard; empty without translation types.
void SignSymbolTables(qint32 AStandard, QString& SignTable, QString& SymbolTable);
