/*
 * Gives the time-line axis selectors their portal side, a formula passed as one text, and builds
 * the property set of the time-line assistant. The assistant keeps a copy of the chart's series as
 * child 14, which GetSeries casts and GetFreeLines lists.
 */
#include "graphics/documents/TG_QVC_AxisSelectors.h"

#include "graphics/dataseq/TG_TimeLineSeries.h"

#include "base/Quarlo.Text.h"
#include "base/StringList.h"

qint32 TGClass_QVC_TimeLineAxisParamBase::GetPortalParameterInfo(TStringList* AList) {
  if (AList) AList->Add(GetUserClassName() + u' ' + EncloseInParentheses(ResStr(3445), false));
  return 1;
}

bool TGClass_QVC_TimeLineAxisParamBase::AssignPortalParams(const TStringList& Params) {
  // Values after the first are ignored, and the text goes into Formula without being checked here.
  if (Params.Count() < 1) return false;
  SetFormula(Params[0]);
  return true;
}

QString TGClass_QVC_TimeLineTimeAxisScale::GetUserClassName() { return ResStr(5507); }

void TGClass_QVC_TimeLine_Wizzard::InitProperties() {
  TGClass_QVC_Elementar::InitProperties();
  // The declared rows end at 13; child 14 has no row and is set up by hand after them.
  InitDeclaredProperties();
  // The copy of the chart's series, from which the frame offers the fixed lines.
  InitQuarloClass(TGClass_QXTimeLineSeries::StaticClass(), 14);
}

TGClass_QXTimeLineSeries* TGClass_QVC_TimeLine_Wizzard::GetSeries() const {
  return dynamic_cast<TGClass_QXTimeLineSeries*>(GetChildObject(14));
}

void TGClass_QVC_TimeLine_Wizzard::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  RT_YScaleVon = 0;
  RT_YScaleBis = 0;
  RT_YScaleStep = 0;
}

QString TGClass_QVC_TimeLine_Wizzard::GetUserClassName() { return ResStr(5713); }

// The attached pointers are the series inside the copy, so a list filled earlier is outdated once
// child 14 changes.
void TGClass_QVC_TimeLine_Wizzard::GetFreeLines(TStringList& AList) const {
  AList.Clear();
  if (const TGClass_QXTimeLineSeries* series = GetSeries())
    for (TGClass_QXTimeLineSerie* serie : series->Series())
      if (serie->SerieType() == qxtlsFixedLine) AList.AddObject(serie->UserCaption(), serie);
}
