#pragma once
// The frame of the parameter values of a publication element: one sub-frame per parameter of
// its SQL statement, of the frame class registered for the parameter-value key
// (TGFrame_SQLParamValue); without such a class only the empty "Parameters" group shows.
#include <QPointer>
#include <vector>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QGroupBox;

class TGFRM_SQLParamsDefValues : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SQLParamsDefValues(QWidget* AOwner);
  ~TGFRM_SQLParamsDefValues() override;

  // After the attachment the frame makes the sub-frames of the parameters (see above).
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;

  QGroupBox* GBParams;
  // The parameter sub-frames, in the order of the parameters; owned by the frame.
  std::vector<QPointer<TQ3PropertyFrame>> FSubFrames;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void FreeSubFrames();
};
