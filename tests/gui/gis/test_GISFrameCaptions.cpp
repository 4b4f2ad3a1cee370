// The site-plan frame offset frame, the frame of this library, shows its captions whole in
// English and in German (measured as support/FrameCaptionFit.h does for every library).
#include <gtest/gtest.h>

#include "gui/gis/FRM_SitePlanFrameOffset.h"
#include "support/FrameCaptionFit.h"
#include "ui/QuarloImages.h"

namespace {
using namespace caption_fit;

TEST(GISFrameCaptions, EveryFrameShowsItsCaptionsWholeInEnglishAndGerman) {
  LoadAllStringResources();
  CreateGlobalImages();
  std::vector<TCaptionSubject> subjects{FrameOf<TGFRM_SitePlanFrameOffset>()};
  AddFramesRegisteredBy(subjects, &RegisterGISFrames);
  EXPECT_EQ(subjects.size(), 1u) << "a frame of the registration not listed here";
  const QStringList cut = CutCaptionsInEnglishAndGerman(subjects);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
