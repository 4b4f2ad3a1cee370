// The choice of earlier analysis results, the dialog of this library, shows its captions whole
// in English and in German (measured as support/FrameCaptionFit.h does for every library).
#include <gtest/gtest.h>

#include "gui/ground/DLG_KelvorSelectAnalysisResults.h"
#include "support/FrameCaptionFit.h"
#include "ui/QuarloImages.h"

namespace {
using namespace caption_fit;

TEST(GroundDialogCaptions, EveryDialogShowsItsCaptionsWholeInEnglishAndGerman) {
  LoadAllStringResources();
  CreateGlobalImages();
  const QStringList cut = CutCaptionsInEnglishAndGerman({WindowOf<TDlgKelvorSelectAnalysisResults>()});
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
