// The connection-string editor, the dialog of this library, shows its captions whole in
// English and in German (measured as support/FrameCaptionFit.h does for every library).
#include <gtest/gtest.h>

#include "gui/database/DLG_EditConnectionString.h"
#include "support/FrameCaptionFit.h"
#include "ui/UiTestSupport.h"

namespace {
using namespace caption_fit;

TEST(DatabaseDialogCaptions, EveryDialogShowsItsCaptionsWholeInEnglishAndGerman) {
  PrepareUi();
  const QStringList cut = CutCaptionsInEnglishAndGerman({WindowOf<TDlgEditConnectionString>()});
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
