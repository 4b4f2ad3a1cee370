#pragma once
// The quick setting of a layout's vertical scale.
#include "frames/pages/FRM_QVC_ScaleParamsScale.h"

class TGFRM_QVC_ScaleParamsVerScale : public TGFRM_QVC_ScaleParamsScale {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_ScaleParamsVerScale(QWidget* AOwner) : TGFRM_QVC_ScaleParamsScale(AOwner, 3573, 10, 100) {}
};
