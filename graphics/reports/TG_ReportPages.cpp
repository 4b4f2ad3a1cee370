#include "graphics/reports/TG_ReportPages.h"

#include <algorithm>

quint8 DistributeReportLines(TGClass_GraphicDrawReport& ATable, qint32 AYWide, TFlexPages& APages,
                             qint32& AMaxLineWidth, const std::function<void(int ALine)>& AMeasure) {
  APages.Clear();
  APages.PageCount = 1;
  APages.PagePictures.clear();
  AMaxLineWidth = 0;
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
      if (i < ATable.LineCount() - 1) {
        if (!newPage(i)) return 4;
        running = ATable.HeaderHeight2;
        pageStart = true;
      }
      ++i;
      continue;
    }
    if (pageStart && caption >= 0 && caption != i && !line->IsDynCaption) {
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
  return 0;
}
