#pragma once
// Consistency marks beside a layer column (line patterns, small or long blocks, brush
// patterns, a symbol or a fill strip) and the 22 sample signs, on a device context or as
// shapes into a graphic-export group (ParentClass). The same drawings are the symbols of the
// built-in libraries "$Consistency" and "$Sampletypes".

#include "base/Ext_math.h"
#include <QString>

#include "base/SignRecords.h"
#include "base/TSVO_Pictures.h"

class TDeviceContext;
class TG_Quarlo;
class TGClass_Line;
class TWO_System;

// The marks of both entries of TheKons along the vertical line x = X1 from Y1 to Y2, Breite
// wide; entry 2 is drawn Abstand further right where its code uses that (line patterns).
// LineType gives pen and colour; TheSymTable the symbol table of code 42, TheSgnTable the
// sign library of code 43.
void DrawKons(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
              quint8 LayerNumb, const QString& BlockName, bool BMPFill, qint32 X1, qint32 Y1,
              qint32 Y2, qint32 Breite, qint32 Abstand, const TConsistencyRefs& TheKons,
              const QString& TheSymTable, const QString& TheSgnTable, TGClass_Line* LineType);

// The sign of Sample's type (0 .. 21) in DestinationRectangle (world units: left, top,
// right, bottom). SymbolLine gives the outline and the
// colour of solid parts.
void DrawSample(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                quint8 LayerNumb, bool BMPFill, const TSVO_SamplePic& Sample,
                TGClass_Line* SymbolLine, const TIntRect& DestinationRectangle,
                const QString& SgnTabDesc, const QString& SymTabDesc, bool UseColors);
