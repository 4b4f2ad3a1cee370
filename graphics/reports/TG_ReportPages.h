#pragma once
// The distribution of the lines of a laid-out report table over the pages of a graphic: every
// page holds the header band and as many lines as fit into the element's height; a page-break
// line starts a new page, a line higher than the element is cut to its height, and a caption
// marked for repetition opens every later page that starts with another line.

#include <functional>

#include "graphics/pages/QL_OBJ.h"
#include "graphics/reportmodel/TG_GraphicDrawReport.h"

// The most pages a report table is spread over before the layout gives up.
inline constexpr qint32 kMaxReportPages = 1000;

// Fills APages (cleared first) with the line ranges of ATable for pages of the usable height
// AYWide; AMeasure(i) sets the height and width of line i. Copies of the caption to repeat
// inserted by an earlier run are removed first. AMaxLineWidth becomes the greatest line width.
// AFreeHeight becomes the height left free on the last page. Answers the calculation error: 0,
// or 4 when more than kMaxReportPages pages are needed.
quint8 DistributeReportLines(TGClass_GraphicDrawReport& ATable, qint32 AYWide, TFlexPages& APages,
                             qint32& AMaxLineWidth, qint32& AFreeHeight,
                             const std::function<void(int ALine)>& AMeasure);

class TGClass_Report;
// The shifts of the table inside the element: to the right by the widths of the empty
// columns (half of them when centred) for a basic report aligned right or centred without a
// fixed width; downwards by the free height of a one-page basic report (half when centred).
void ReportAlignOffsets(const TGClass_Report& AReport, const TGClass_GraphicDrawReport& ATable, qint32 APageCount,
                        qint32 AFreeHeight, qint32& AHorizontal, qint32& AVertical);
