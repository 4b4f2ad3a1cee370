#pragma once
// The quick setting of a layout's horizontal scale.
#include "frames/pages/FRM_QVC_ScaleParamsScale.h"

class TGFRM_QVC_ScaleParamsHorScale : public TGFRM_QVC_ScaleParamsScale {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_ScaleParamsHorScale(QWidget* AOwner) : TGFRM_QVC_ScaleParamsScale(AOwner, 3239, 1, 20) {}
};
