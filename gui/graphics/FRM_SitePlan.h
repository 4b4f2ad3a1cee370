#pragma once
// A site plan: its name, the four steps of making one, starting and closing it, breaking it
// up, the automatic page layout, the layout overview switch and the drawing order.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QFrame;
class QLineEdit;
class TGClass_SitePlan;
class TGFRM_ZReihenfolge;
class TQuarloCaptionPanel;

class TGFRM_SitePlan : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SitePlan(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  TGClass_SitePlan* SitePlan() const;
  void EDNameChange();
  void BTSClick();
  // Asks first; Yes posts the break-up and disables the button.
  void BTAClick();
  void CBKPageClick();
  void CBUseInLayoutOverviewClick();

  TQuarloPanel *FramePanel, *PNName, *PNBT;
  TQuarloLabel *LBName, *LB1, *LB2, *LB3, *LB4;
  QLineEdit* EDName;
  TQuarloCaptionPanel *P1, *P2, *P3, *P4;
  TQuarloButton *BTS, *BTA;
  TQuarloCheckBox *CBKPage, *CBUseInLayoutOverview;
  QFrame *BV1, *BVBottom;
  TGFRM_ZReihenfolge* ZReiheFrame;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void ArrangeControls();
};
