/*
 * Splits the lines of a report table into page ranges by a running height, and works out how far
 * the finished table is shifted inside its element. The distribution edits the table as it goes,
 * clipping line heights and inserting caption copies, so line indexes taken before a run may no
 * longer fit afterwards. The page count and the free height it produces are what the shift
 * calculation needs as arguments.
 */
#include "graphics/reports/TG_ReportPages.h"

#include <algorithm>

#include "graphics/reportmodel/TG_Report.h"

quint8 DistributeReportLines(TGClass_GraphicDrawReport& ATable, qint32 AYWide, TFlexPages& APages,
                             qint32& AMaxLineWidth, qint32& AFreeHeight,
                             const std::function<void(int ALine)>& AMeasure) {
  APages.Clear();
  APages.PageCount = 1;
  APages.PagePictures.clear();
  AMaxLineWidth = 0;
  AFreeHeight = 0;
  ATable.RemoveInsertedDynCaptions();
  APages.PagePictures.emplace_back(0, 0);
  const auto close = [&](int ALastLine) { APages.PagePictures.back().EndPic = ALastLine; };
  // A new page beginning at line AFirst; false when that would make too many pages.
  const auto newPage = [&](int AFirst) {
    close(AFirst - 1);
    if (APages.PageCount > kMaxReportPages) return false;
    ++APages.PageCount;
    APages.PagePictures.emplace_back(AFirst, AFirst);
    return true;
  };
  qint64 running = ATable.HeaderHeight1;
  int caption = -1;
  bool pageStart = true;
  int i = 0;
  while (i < ATable.LineCount()) {
    if (AMeasure) AMeasure(i);
    TGClass_GReportLine* line = ATable.Line(i);
    AMaxLineWidth = std::max(AMaxLineWidth, line->GraphicLineWidth);
    if (line->IsRepeatDynCaption) caption = i;
    if (line->IsNewPageLine) {
      // A break on the last line opens no page; an earlier one becomes the first line of its new
      // page and adds no height.
      if (i < ATable.LineCount() - 1) {
        if (!newPage(i)) return 4;
        running = ATable.HeaderHeight2;
        pageStart = true;
      }
      ++i;
      continue;
    }
    if (pageStart && caption >= 0 && caption != i && !line->IsDynCaption) {
      // The copy is appended and then moved to i, ahead of the current line. Its changed marks
      // keep it from becoming the caption source and let the next run remove it.
      ATable.Lines()->AddClassCopyToCollection(ATable.Line(caption));
      ATable.Lines()->MoveItem(ATable.LineCount() - 1, i);
      TGClass_GReportLine* copy = ATable.Line(i);
      copy->InsertedDynCaption = true;
      copy->IsRepeatDynCaption = false;
      running += copy->GraphicLineHeight;
      if (caption > i) ++caption;
      ++i;
      line = ATable.Line(i);
    }
    if (line->GraphicLineHeight > AYWide) line->GraphicLineHeight = AYWide;
    running += line->GraphicLineHeight;
    // The first line of a page is accepted even if it overflows; otherwise it would be moved to a
    // new page again and again until the limit ends the run with 4.
    if (running <= AYWide || pageStart) {
      pageStart = false;
      ++i;
      continue;
    }
    // The line opens the next page and is taken again there.
    if (!newPage(i)) return 4;
    running = ATable.HeaderHeight2;
    pageStart = true;
  }
  close(ATable.LineCount() - 1);
  AFreeHeight = qint32(AYWide - running);
  return 0;
}

void ReportAlignOffsets(const TGClass_Report& AReport, const TGClass_GraphicDrawReport& ATable, qint32 APageCount,
                        qint32 AFreeHeight, qint32& AHorizontal, qint32& AVertical) {
  AHorizontal = 0;
  AVertical = 0;
  if (AReport.IsCalculated()) return;
  const TGClass_ReportColsDef* def = AReport.ReportColsDef();
  const TReportHorizontalAlign hor = def ? def->ReportHorizontalAlign() : rha_Left;
  if (def && !def->UseReportWidthFixed() && hor != rha_Left) {
    const TGClass_GReportColumnDefaults* defaults = ATable.ColumnDefaults();
    for (int i = 0; defaults && i < defaults->Count(); ++i) {
      const TGClass_ReportColParams* p = defaults->Default(i)->ColParams();
      if (p && p->IsEmptyColumn) AHorizontal += p->ColumnWidthDynamic;
    }
    // Empty columns of 40 and 80 shift a right-aligned table by 120 and a centred one by 60.
    if (hor == rha_Center) AHorizontal /= 2;
  }
  const TReportVerticalAlign ver = def ? def->ReportVerticalAlign() : rva_Top;
  if (APageCount > 1 || ver == rva_Top) return;
  AVertical = ver == rva_Center ? AFreeHeight / 2 : AFreeHeight;
}
