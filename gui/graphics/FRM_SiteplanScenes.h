#pragma once
// The scenarios of a site plan: the collection of scenes, loaded from and saved to a plan
// scenario file (".QPZ").
#include "gui/graphics/FRM_SectionScene.h"

class TGClass_SitePlanScenes;

class TGFRM_SiteplanScenes : public TSceneFileFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SiteplanScenes(QWidget* AOwner);
  TGClass_SitePlanScenes* Scenes() const;

  // Load: only for the scenes of a site plan. The file is read whole into a collection of
  // its own first: a damaged file raises EQuarloError and a file without scenes changes
  // nothing; only then the plan's elements of the old scenes go and the loaded scenes take
  // their place. Save: the collection as a class stream.
  void BtLoadClick() override;
  void BTSaveClick() override;

 protected:
  TG_Quarlo* SceneCollection() const override;
};
