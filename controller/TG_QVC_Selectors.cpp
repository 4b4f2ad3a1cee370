/*
 * Gives selector elements their numbered properties, default values and user-visible names. The
 * scale, range, time line and selection classes extend TGClass_QVC_WithFrameHTML and call its
 * InitProperties before adding their own properties, while TGClass_QVC_Elementar supplies neutral
 * answers to the portal queries. Date defaults are worked out from the clock as day counts from 30
 * December 1899.
 */
#include "controller/TG_QVC_Selectors.h"

#include <QDate>

#include "base/Clock.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// 1 January of a year at midnight, as a date-time value.
TDateTime FirstOfJanuary(int year) { return double(QDate(1899, 12, 30).daysTo(QDate(year, 1, 1))); }
// The cast drops the time of day: 45292.75 becomes day 45292, which is 1 January 2024, so the year
// is 2024.
int CurrentYear() { return QDate(1899, 12, 30).addDays(qint64(Now())).year(); }
}  // namespace

void TGClass_QVC_Elementar::InitRuntime() {
  TG_Quarlo::InitRuntime();
  // StateIndex is a plain member and not a numbered property, so it is reset here.
  StateIndex = 0;
}
qint32 TGClass_QVC_Elementar::GetPortalParameterInfo(TStringList*) { return -1; }
QString TGClass_QVC_Elementar::GetPortalName() { return {}; }
QString TGClass_QVC_Elementar::GetPortalFrameHTML() { return {}; }
// The text is discarded, so GetPortalFrameHTML above stays empty whatever is passed in.
void TGClass_QVC_Elementar::SetPortalFrameHTML(const QString&) {}

void TGClass_QVC_ScaleParamsVerScale::InitProperties() {
  TGClass_QVC_WithFrameHTML::InitProperties();
  if (InitProperty<TG_PropertyWord32>(1)) SetPVWord32(1, 100);
  InitProperty<TG_PropertyString>(2);
}
QString TGClass_QVC_ScaleParamsVerScale::GetUserClassName() { return ResStr(3573); }

void TGClass_QVC_ScaleParamsHorScale::InitProperties() {
  TGClass_QVC_WithFrameHTML::InitProperties();
  if (InitProperty<TG_PropertyWord32>(1)) SetPVWord32(1, 100);
  InitProperty<TG_PropertyString>(2);
}
QString TGClass_QVC_ScaleParamsHorScale::GetUserClassName() { return ResStr(3239); }

void TGClass_QVC_DataSeqRangeSelElement::InitProperties() {
  TGClass_QVC_WithFrameHTML::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyReal>(2);
  // Property 3 starts at 100, while property 2 is created without a default here.
  if (InitProperty<TG_PropertyReal>(3)) SetPVReal(3, 100);
  InitProperty<TG_PropertyString>(4);
}
QString TGClass_QVC_DataSeqRangeSelElement::GetUserClassName() {
  return ResStr(1066) + QStringLiteral(" - ") + ResStr(1148);
}

void TGClass_QVC_TimeLineStartRelative::InitProperties() {
  TGClass_QVC_WithFrameHTML::InitProperties();
  if (InitProperty<TG_PropertyByte>(1)) SetPVByte(1, 4);  // years
  if (InitProperty<TG_PropertyByte>(2)) SetPVByte(2, 10);
  InitProperty<TG_PropertyString>(3);
}
QString TGClass_QVC_TimeLineStartRelative::GetUserClassName() { return ResStr(3572) + QStringLiteral("..."); }

void TGClass_QVC_TimeLineAxisRange::InitProperties() {
  TGClass_QVC_WithFrameHTML::InitProperties();
  // The default range runs from the start of last year to the start of next year. Created during
  // 2024, it spans 1 January 2023 (44927) to 1 January 2025 (45658). The dates are stored as fixed
  // values and do not move on with the clock.
  if (InitProperty<TG_PropertyDateTime>(1)) SetPVTDateTime(1, FirstOfJanuary(CurrentYear() - 1));
  if (InitProperty<TG_PropertyDateTime>(2)) SetPVTDateTime(2, FirstOfJanuary(CurrentYear() + 1));
  InitProperty<TG_PropertyString>(3);
}
QString TGClass_QVC_TimeLineAxisRange::GetUserClassName() { return ResStr(3397); }

void TGClass_QVC_SelectionSelElement::InitProperties() {
  TGClass_QVC_WithFrameHTML::InitProperties();
  InitProperty<TG_PropertyString>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyString>(3);
}
QString TGClass_QVC_SelectionSelElement::GetUserClassName() { return ResStr(3663); }
