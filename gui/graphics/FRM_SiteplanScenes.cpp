#include "gui/graphics/FRM_SiteplanScenes.h"

#include <QResizeEvent>

#include "base/Quarlo.IOUtils.h"
#include "graphics/sections/TG_SitePlan.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "gui/graphics/FRM_SectionScene.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/GFRM_Collection.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_Load = 1323, QX_Save = 1374, QX_ScenarioFilter = 1475;
constexpr quint16 PCC_ScenesLoaded = 238;
const QString kRecentFolder = QStringLiteral("SiteplanScenes");
constexpr int W = 360, Margin = 8;
}  // namespace

TGFRM_SiteplanScenes::TGFRM_SiteplanScenes(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(W, 320);
  PNTop = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNTop"), 0, 0, W, 40);
  BtLoad = FrameControl<TQuarloButton>(PNTop, QStringLiteral("BtLoad"), Margin, 6, 110, 26);
  BtLoad->setText(ResStr(QX_Load));
  BTSave = FrameControl<TQuarloButton>(PNTop, QStringLiteral("BTSave"), Margin + 116, 6, 110, 26);
  BTSave->setText(ResStr(QX_Save));
  if (PropertyImages) {
    BtLoad->setIcon(PropertyImages->Icon(643));
    BTSave->setIcon(PropertyImages->Icon(447));
  }
  BV = FrameControl<QFrame>(PNTop, QStringLiteral("BV"), 0, 38, W, 2);
  BV->setFrameShape(QFrame::HLine);
  BV->setFrameShadow(QFrame::Sunken);
  PNColl = FrameControl<TQuarloPanel>(FramePanel, QStringLiteral("PNColl"), 0, 40, W, 280);
  CollectionFrame = new TGFRM_Collection(PNColl);
  CollectionFrame->setObjectName(QStringLiteral("CollectionFrame"));
  CollectionFrame->setGeometry(0, 0, W, 280);
  connect(BtLoad, &QPushButton::clicked, this, [this] { BtLoadClick(); });
  connect(BTSave, &QPushButton::clicked, this, [this] { BTSaveClick(); });
}

void TGFRM_SiteplanScenes::resizeEvent(QResizeEvent* AEvent) {
  TQ3PropertyFrame::resizeEvent(AEvent);
  ArrangeSceneFileFrame(this, FramePanel, PNTop, BV, PNColl, CollectionFrame);
}

TGClass_SitePlanScenes* TGFRM_SiteplanScenes::Scenes() const {
  return QuarloDynCast<TGClass_SitePlanScenes>(FPropQuarlo);
}

void TGFRM_SiteplanScenes::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  CollectionFrame->SetPropertyClassObject(Scenes(), AParentFrameHandler);
}

void TGFRM_SiteplanScenes::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  CollectionFrame->SetupEdits();
}

void TGFRM_SiteplanScenes::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (HelpCtrlClassMode) SetSceneCollectionDemoOptions(CollectionFrame);
}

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
  loaded->ResetLayerIDs();
  scenes->AssignClass(loaded.get());
  scenes->TreeViewUI_RefreshChildNodes(true);
  CollectionFrame->SetupEdits();
  plan->CheckSitePlanLayers(nullptr);
  PropertyChange(PCC_ScenesLoaded);
}

void TGFRM_SiteplanScenes::BTSaveClick() {
  TGClass_SitePlanScenes* scenes = Scenes();
  if (InSetup() || !scenes) return;
  QString fileName;
  if (!SaveFileDialogFilter(ResStr(QX_ScenarioFilter), fileName, kRecentFolder, false)) return;
  scenes->SaveQuarloClassToFile(fileName);
}
