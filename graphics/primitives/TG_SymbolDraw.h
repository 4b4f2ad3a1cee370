#pragma once
// Drawing a graphic symbol into a world rectangle: library symbols from their command lists
// (rotated and fitted when the symbol has an angle), the built-in families through the
// consistency, sample and groundwater drawings. On a device context, or as shapes into a
// graphic-export group (ParentClass). Nothing here throws: a symbol that cannot be drawn
// leaves nothing, and the failure is logged (category "quarlo.graphics.draw").

#include <QtGlobal>

class QString;
class TDeviceContext;
class TG_Quarlo;
class TGClass_GraphicSymbol;
class TWO_System;

// The symbol's box of 100 x 100 is mapped onto X .. X + XWide, Y .. Y + YWide (world units).
// ParentClass nullptr draws on DC; otherwise the shapes go to that export group on Layer
// and DC is not touched.
void DrawSymbolToWorld(TDeviceContext* DC, TG_Quarlo* ParentClass,
                       TGClass_GraphicSymbol* AGraphicSymbol, const TWO_System& World,
                       quint8 Layer, qint32 X, qint32 Y, qint32 XWide, qint32 YWide);

// The fit factor of a square rotated by Angle (radians) into the unrotated box: 1 at 0 and
// 90 degrees, 0.7071 at 45.
double RotatedSymbolFitFactor(double Angle);

// Number of segments of a rotated ellipse in a box of that size: max / 5, within 20 .. 500.
int RotatedEllipseSegments(qint32 XWide, qint32 YWide);

// Writes a failure that a drawing routine swallows to the log; Where names the routine.
void LogSwallowedDrawError(const char* Where, const char* What);
