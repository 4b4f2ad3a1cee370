/*
 * Replaces the scenes of a site plan with those of a file, and saves them. A load fills a
 * temporary collection, assigns it to the edited one, then brings the tree, the list and the
 * plan's layers up to date before it reports the change. Cancelling the file dialog ends it before
 * anything is touched.
 */
#include "gui/graphics/FRM_SiteplanScenes.h"

#include "base/Quarlo.IOUtils.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/GFRM_Collection.h"

namespace {
constexpr quint16 QX_ScenarioFilter = 1475;
constexpr quint16 PCC_ScenesLoaded = 238;
const QString kRecentFolder = QStringLiteral("SiteplanScenes");
}  // namespace

TGFRM_SiteplanScenes::TGFRM_SiteplanScenes(QWidget* AOwner) : TSceneFileFrame(AOwner) {}

TGClass_SitePlanScenes* TGFRM_SiteplanScenes::Scenes() const {
  return QuarloDynCast<TGClass_SitePlanScenes>(FPropQuarlo);
}

TG_Quarlo* TGFRM_SiteplanScenes::SceneCollection() const { return Scenes(); }

void TGFRM_SiteplanScenes::BtLoadClick() {
  TGClass_SitePlanScenes* scenes = Scenes();
  TGClass_SitePlan* plan = ParentAs<TGClass_SitePlan>(scenes);
  if (InSetup() || !scenes || !plan) return;
  QString fileName;
  if (!OpenFileDialog(ResStr(QX_ScenarioFilter), fileName, kRecentFolder)) return;
  // Read whole into an object of its own before anything of the plan changes.
  TQuarloPtr<TGClass_SitePlanScenes> loaded = TGClass_SitePlanScenes::CreateRoot();
  loaded->LoadQuarloClassFromFile(fileName, true);
  if (loaded->Count() == 0) return;
  plan->BeforeDelete();
  // The layer IDs are reset while the scenes are still in the temporary collection, so that
  // AssignClass brings none from the file into this plan. The layer check has to wait until the
  // new scenes are in place.
  loaded->ResetLayerIDs();
  scenes->AssignClass(loaded.get());
  scenes->TreeViewUI_RefreshChildNodes(true);
  CollectionFrame->SetupEdits();
  plan->CheckSitePlanLayers(nullptr);
  PropertyChange(PCC_ScenesLoaded);
}

void TGFRM_SiteplanScenes::BTSaveClick() { SaveSceneFile(QX_ScenarioFilter, kRecentFolder); }
