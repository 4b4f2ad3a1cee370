#pragma once
// The compare view over the compare tree of two databases' objects: its elements show their
// destination and source states, compare objects are drawn on their own background, the
// action tools mark the elements, and an element dragged from the right column to the left
// is synchronised.
#include "exchange/conversion/TG_QuarloCompareElements.h"
#include "ui/Quarlo.CompareViews.h"

// The background of a compare object ($DDF1EA as blue, green, red).
inline QColor CompareObjectBackground() { return QColor(0xEA, 0xF1, 0xDD); }

class TQuarloCompareElementView : public TQuarloClassCompareView {
  Q_OBJECT
 public:
  using TQuarloClassCompareView::TQuarloClassCompareView;
  TNodeStates NodeStates(TG_Quarlo* AObject) const override;
  // Every shown element's action back to nothing; then the elements the tool collects get
  // theirs: Source2Dest for 4 and 5, DeleteDest for 6 and 7, and for 8 Source2Dest in the
  // destination states 3 and 6, else DeleteDest.
  void MarkCompareElements(int AToolTag) override;
};
