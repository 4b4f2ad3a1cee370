#pragma once
// What the system print frame asks of a depth scale (element kind 16): the side its tick
// texts point to. The depth scale of the column elements answers it; the print frame lies
// above both, so the question stands here, beside the element base.

#include <QtGlobal>

// The side of a depth scale's ticks and labels, as the scale stores it: right of the axis
// (the axis on the element's left edge) or left of it.
enum TDepthScaleTickSide : quint8 { dsto_right = 0, dsto_left = 1, dsto_other = 2 };

class IQuarloPrintFrameScale {
 public:
  virtual ~IQuarloPrintFrameScale() = default;
  virtual TDepthScaleTickSide PrintFrameTickSide() = 0;
};
