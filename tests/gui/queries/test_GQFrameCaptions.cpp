// Every frame of the query frames shows its captions whole in English and in German (each
// label, check box and radio button caption measured with its font metrics against its room,
// as support/FrameCaptionFit.h does for every library).
#include <utility>

#include <gtest/gtest.h>

#include "gui/queries/FRM_GQAnd.h"
#include "gui/queries/FRM_GQConfig.h"
#include "gui/queries/FRM_GQElements.h"
#include "gui/queries/FRM_GQQuery.h"
#include "gui/queries/FRM_GQTemplate.h"
#include "gui/queries/QueryFrames.h"
#include "support/FrameCaptionFit.h"
#include "ui/QuarloImages.h"

namespace {
using namespace caption_fit;

TEST(GuiQueryFrameCaptions, EveryFrameShowsItsCaptionsWholeInEnglishAndGerman) {
  LoadAllStringResources();
  CreateGlobalImages();
  std::vector<TCaptionSubject> subjects{
      FrameOf<TGFRM_GQAnd>(),         FrameOf<TGFRM_GQConfig>(),        FrameOf<TGFRM_GQConfigQOM>(),
      FrameOf<TGFRM_GQConfigSysExecute>(), FrameOf<TGFRM_GQOrder>(),   FrameOf<TGFRM_GQResultField>(),
      FrameOf<TGFRM_GQVisual>(),      FrameOf<TGFRM_GQVisuals>(),       FrameOf<TGFRM_GQFrameQueries>(),
      FrameOf<TGFRM_GQQuery>(),       FrameOf<TGFRM_GQSingleQuery>(),   FrameOf<TGFRM_GQTemplateDef>(),
      FrameOf<TGFRM_GQTemplateJoin>(), FrameOf<TGFRM_GQTemplateWhereFields>(), FrameOf<TGFRM_GQTemplateDestFields>(),
      FrameOf<TGFRM_GQUserSQL>()};
  ExpectListedFramesWhole(std::move(subjects), &RegisterQueryFrames);
}

}  // namespace
