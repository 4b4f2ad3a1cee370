#include "graphics/documents/TG_QVC_Selectors.h"

#include <QDate>

#include "base/Clock.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// 1 January of a year at midnight, as a date-time value.
TDateTime FirstOfJanuary(int year) { return double(QDate(1899, 12, 30).daysTo(QDate(year, 1, 1))); }
int CurrentYear() { return QDate(1899, 12, 30).addDays(qint64(Now())).year(); }
}  // namespace

TDateTime TGClass_QVC_TimeLineAxisRange::DefaultRangeStart() { return FirstOfJanuary(CurrentYear() - 1); }
TDateTime TGClass_QVC_TimeLineAxisRange::DefaultRangeEnd() { return FirstOfJanuary(CurrentYear() + 1); }

void TGClass_QVC_Elementar::InitRuntime() {
  TG_Quarlo::InitRuntime();
  StateIndex = 0;
}
qint32 TGClass_QVC_Elementar::GetPortalParameterInfo(TStringList*) { return -1; }
QString TGClass_QVC_Elementar::GetPortalName() { return {}; }
QString TGClass_QVC_Elementar::GetPortalFrameHTML() { return {}; }
void TGClass_QVC_Elementar::SetPortalFrameHTML(const QString&) {}

QString TGClass_QVC_ScaleParamsVerScale::GetUserClassName() { return ResStr(3573); }

QString TGClass_QVC_ScaleParamsHorScale::GetUserClassName() { return ResStr(3239); }

QString TGClass_QVC_DataSeqRangeSelElement::GetUserClassName() {
  return ResStr(1066) + QStringLiteral(" - ") + ResStr(1148);
}

QString TGClass_QVC_TimeLineStartRelative::GetUserClassName() { return ResStr(3572) + QStringLiteral("..."); }

QString TGClass_QVC_TimeLineAxisRange::GetUserClassName() { return ResStr(3397); }

QString TGClass_QVC_SelectionSelElement::GetUserClassName() { return ResStr(3663); }
