// Every frame and dialog of the page, report and map frames shows its captions whole in
// English and in German (each label, check box and radio button caption measured with its
// font metrics against its room, as support/FrameCaptionFit.h does for every library).
#include <gtest/gtest.h>

#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/DLG_EGIS_ExportManager.h"
#include "frames/pages/Dlg_EGIS_SearchInPolygon.h"
#include "frames/pages/FRM_DLG_EGISLayerStyle.h"
#include "frames/pages/FRM_DLG_IntegerSpin.h"
#include "frames/pages/FRM_DLG_PageSizes.h"
#include "frames/pages/FRM_DLG_PageWrap.h"
#include "frames/pages/FRM_DLG_ScaleRange.h"
#include "frames/pages/FRM_DLG_SondUserRange.h"
#include "frames/pages/FRM_ReportCol.h"
#include "frames/pages/FRM_ReportYearStat.h"
#include "frames/pages/PageFrames.h"
#include "support/FrameCaptionFit.h"

namespace {
using namespace caption_fit;

TEST(PageFrameCaptions, EveryFrameAndDialogShowsItsCaptionsWholeInEnglishAndGerman) {
  element_frames_test::PrepareElementFrameTests();
  std::vector<TCaptionSubject> subjects;
  using TFamily = const TElementFrameEntry* (*)(qsizetype& Count);
  for (TFamily family : {&DocumentFrames, &ReportFrames, &MapFrames}) {
    qsizetype count = 0;
    const TElementFrameEntry* rows = family(count);
    for (qsizetype i = 0; i < count; ++i) subjects.push_back(FrameSubject(QLatin1String(rows[i].Name), rows[i].FrameClass()));
  }
  EXPECT_GT(subjects.size(), 60u) << "every family";
  subjects.push_back(WindowOf<TDlgEGISExportManager>());
  subjects.push_back(WindowOf<TDlgEGISSearchInPolygon>());
  subjects.push_back(WindowOf<TFRM_Dlg_IntegerSpin>());
  subjects.push_back(WindowOf<TGRF_PageSizes>());
  subjects.push_back(WindowOf<TFRMDLG_PageWrap>());
  subjects.push_back(WindowOf<TFRM_DLG_ScaleRange>());
  subjects.push_back(WindowOf<TFRMDLG_SondUserRange>());
  subjects.push_back(WindowOf<TFRMDLG_DateRange>());
  subjects.push_back(WindowOf<TDlg_SelectReportCol>());
  subjects.push_back({QStringLiteral("TDlgEGISLayerStyle"), [] {
                        TDlgEGISLayerStyle dialog{TGISLayerParams()};
                        return CutWindowCaptions(dialog);
                      }});
  const QStringList cut = CutCaptionsInEnglishAndGerman(subjects);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
