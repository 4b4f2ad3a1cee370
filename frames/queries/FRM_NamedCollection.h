#pragma once
// An object with a named collection: its name above the collection frame of its items.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGFRM_Collection;
class TQuarloEdit;

inline constexpr quint16 PCC_CollectionName = 208;

class TGFRM_NamedCollection : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_NamedCollection(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void EDNameChange();

  TQuarloPanel* FramePanel;
  TQuarloPanel* pan_Top;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloPanel* pan_Bottom;
  TGFRM_Collection* CollectionFrame;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
};
