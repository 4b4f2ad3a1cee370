#pragma once
// Printing of graphic documents: the pages go to the printer with a running print page
// number across the documents of one job, rendered pages go to a print preview, and the
// system print frame copies a selected rectangle of the page, framed by a prepared group
// and the depth scales, to the clipboard as a bitmap.

#include <QImage>
#include <QPicture>
#include <QString>
#include <functional>
#include <memory>

#include "graphics/documents/TG_Graphic.h"
#include "graphics/elements/Quarlo.PrintFrameScale.h"
#include "graphics/printing/Quarlo.Print.h"


// The receiver of a previewed page: it takes over the recorded page and the copy.
using TPrintEvent_OnPageRendered =
    std::function<void(std::unique_ptr<QPicture> AMetafile, TQuarloPtr<TG_Quarlo> AQuarloGraphic, qint32 APageSizeX,
                       qint32 APageSizeY, const QString& AGeneratorName, qint32 APageOfLayout,
                       qint32 AMaxPageOfLayout, const QString& AObjectName, qint32 AObjectIndex)>;
void SetPrintPreviewReceiver(TPrintEvent_OnPageRendered AReceiver);

// The pages FromPage to ToPage on the printer's running job; a new printer page between
// printed pages only.
void PrintGraph(TGClass_Graphic& AGraphic, TQuarloPrinter& APrinter);
// From print page APrintPageNumber; the print page after the document (the document's
// counter is back at 1 afterwards).
qint32 PrintLayoutPrintPageNumber(TGClass_Graphic& AGraphic, TQuarloPrinter& APrinter, qint32 APrintPageNumber);
void PrintPreviewGraph(TGClass_Graphic& AGraphic, TQuarloPrinter* APrinter, const QString& AObjectName,
                       qint32 AObjectIndex);

// Names the system print frame looks for.
inline constexpr const char* SystemPrintFrameGroupName = "system print frame group";
inline constexpr const char* SystemPrintFrameName = "system print frame";
inline constexpr const char* SystemPrintFrameTopName = "system print frame Top";
inline constexpr const char* SystemPrintFrameBottomName = "system print frame Bottom";

// Only for a rectangle element; the bitmap goes to the clipboard. Everything moved is back
// afterwards, also on failure. The bitmap (null when nothing was made).
QImage PrintSystemFrame(TGClass_Graphic& AGraphic, TGClass_GraphicElementar* ASelectedRectangle);
QImage CreateSystemPrintFrameBitmap(TGClass_Graphic& AGraphic, const TIntRect& VisRect);
