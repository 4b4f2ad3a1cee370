#pragma once
// The quick-view time-line assistant as a chart sees it: the assistant's class belongs to the
// document library above the charts, so the chart hands it the overall range and step of the
// left Y axis, which the assistant shows after a change, through this interface.

class IQuarloQVTimeLineAssistant {
 public:
  virtual ~IQuarloQVTimeLineAssistant() = default;
  virtual void QVC_SetYScaleDisplay(double AVon, double ABis, double AStep) = 0;
};
