#pragma once
// The property frame of a layout's web cache settings: how many minutes a cached page lives
// and whether a request renews that time.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class TQuarloNumericEdit;

// Change code of the web settings of a layout document.
inline constexpr quint16 PCC_WebConfigChange = 299;

class TGFRM_WebCacheConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_WebCacheConfig(QWidget* AOwner);
  void SetupEdits() override;

  TQuarloLabel* LB_ExpirationTime;
  TQuarloNumericEdit* Edit_ExpirationTime;
  TQuarloCheckBox* Check_RenewExpiration;
  TQuarloLabel* LB_RefreshExpiration;

 private:
  void RefreshExplanation();
};
