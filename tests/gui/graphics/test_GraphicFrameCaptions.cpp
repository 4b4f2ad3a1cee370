// Every frame and dialog of the graphic widgets (sections, site plans, printing, the graphic
// window's option and exchange dialogs) shows its captions whole in English and in German
// (each label, check box and radio button caption measured with its font metrics against its
// room, as support/FrameCaptionFit.h does for every library).
#include <utility>

#include <gtest/gtest.h>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Styles.h"
#include "gui/graphics/DLG_PrintPreview.h"
#include "gui/graphics/DLG_Print_Excel.h"
#include "gui/graphics/DLG_SplitPrintJobs.h"
#include "gui/graphics/FRM_Section.h"
#include "gui/graphics/FRM_SectionParams.h"
#include "gui/graphics/FRM_SectionScene.h"
#include "gui/graphics/FRM_SitePlan.h"
#include "gui/graphics/FRM_SitePlanParams.h"
#include "gui/graphics/FRM_SiteplanCalculationOptions.h"
#include "gui/graphics/FRM_SiteplanScene.h"
#include "gui/graphics/FRM_SiteplanScenes.h"
#include "gui/graphics/FRM_ZReihenfolge.h"
#include "gui/graphics/TG_GraphicExchangeDialogs.h"
#include "gui/graphics/TG_GraphicOptionDialogs.h"
#include "platform/Registry.h"
#include "support/FrameCaptionFit.h"
#include "ui/QuarloImages.h"

namespace {
using namespace caption_fit;

class GraphicFrameCaptions : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    LoadAllStringResources();
    CreateGlobalImages();
    InitStdColorPalette();
    InitStdPenStyles();
    InitStdBrushStyles();
    // The dialogs read their stored choices from a store in memory.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
  }
  void TearDown() override {
    FreeStdBrushStyles();
    FreeStdPenStyles();
    UserLanguage = gstr_english;
  }
};

TEST_F(GraphicFrameCaptions, EveryFrameAndDialogShowsItsCaptionsWholeInEnglishAndGerman) {
  std::vector<TCaptionSubject> subjects{
      FrameOf<TGFRM_Section>(),
      FrameOf<TGFRM_SectionParams>(),
      FrameOf<TGFRM_SectionHorScaleGraphic>(),
      FrameOf<TGFRM_SectionObjectInfoOptions>(),
      FrameOf<TGFRM_SectionElevationOptions>(),
      FrameOf<TGFRM_SectionScenes>(),
      FrameOf<TGFRM_SectionScene>(),
      FrameOf<TGFRM_SectionSceneObjects>(),
      FrameOf<TGFRM_SitePlan>(),
      FrameOf<TGFRM_SitePlanParams>(),
      FrameOf<TGFRM_SiteplanCalculationOptions>(),
      FrameOf<TGFRM_SiteplanScene>(),
      FrameOf<TGFRM_SiteplanScenes>(),
      FrameOf<TGFRM_ZReihenfolge>(),
      WindowOf<TDlgPrintPreview>(),
      WindowOf<TDLG_Print_Excel>(),
      WindowOf<TDlgSplitPrintJobs>(),
      WindowOf<TDlg_CrossSection_ObjectLinkType>(),
      WindowOf<TDLG_GRF_ExportPoly>(),
      WindowOf<TDLG_GRF_ImportPoly>(),
      WindowOf<TDLG_GRF_ImportGOK>(),
      WindowOf<TDLG_GRF_ProjectionSystem>(),
      WindowOf<TDLG_GRF_ExportBild>(),
      WindowOf<TDLG_GRF_ObjectSnap>(),
      WindowOf<TDLG_GRF_SectionToolConfig>(),
      WindowOf<TDLG_GRF_Umgebung>(),
  };
  ExpectListedFramesWhole(std::move(subjects), &RegisterGraphicFrames);
}

}  // namespace
