#pragma once
// The property frame of a data publication's SQL element: its name, the description of its
// statement and its switches (active, errors ignored, once per object, contents published).
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QGroupBox;
class TQuarloEdit;
class TQuarloMemo;

// The change code of an edit of a data publication: the settings are changed and the service
// must be restarted for it.
inline constexpr quint16 PCC_PublicationRestartChange = 306;

class TGFRM_PublicationElementSQLExecute : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationElementSQLExecute(QWidget* AOwner);

  TQuarloLabel* LBName;
  TQuarloLabel* LBDescription;
  TQuarloEdit* EDName;
  TQuarloMemo* MemoDescription;
  QGroupBox* GB_Options;
  TQuarloCheckBox* CBActive;
  TQuarloCheckBox* CBIgnoreSQLE;
  TQuarloCheckBox* CBChilds;
  TQuarloCheckBox* CBSelectData;
};
