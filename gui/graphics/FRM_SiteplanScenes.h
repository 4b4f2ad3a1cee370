#pragma once
// The scenarios of a site plan: the collection of scenes, loaded from and saved to a plan
// scenario file (".QPZ").
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_SitePlanScenes;
class TGFRM_Collection;

class TGFRM_SiteplanScenes : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SiteplanScenes(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SitePlanScenes* Scenes() const;

  // Load: only for the scenes of a site plan. The file is read whole into a collection of
  // its own first: a damaged file raises EQuarloError and a file without scenes changes
  // nothing; only then the plan's elements of the old scenes go and the loaded scenes take
  // their place. Save: the collection as a class stream.
  void BtLoadClick();
  void BTSaveClick();

  TQuarloPanel *FramePanel, *PNTop, *PNColl;
  TQuarloButton *BtLoad, *BTSave;
  QFrame* BV;
  TGFRM_Collection* CollectionFrame;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;
};
