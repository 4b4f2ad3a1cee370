// Every report frame filled from a report loaded from its saved form: the saved stream stays
// byte-identical and nothing is posted, also when set up twice; each frame is pictured, and
// each builds without an object in demonstration mode.
#include <gtest/gtest.h>

#include <functional>

#include "ReportFrameTestSupport.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.TreeViews.h"

using namespace report_frames_test;

namespace {

class ReportFramesFilling : public ReportFrameTest {};

TEST_F(ReportFramesFilling, FillingWritesNothingAndDemonstrationModeNeedsNoObject) {
  // The case table reads Column(1), its first design, the first footer line and the first manual
  // parameter, so each of these is created where the saved report lacks it. The additions come
  // before any stream is taken and so do not count as changes.
  TGClass_ReportCols* cols = Report()->ReportCols();
  while (cols->ColumnCount() < 2) cols->AddColumn();
  if (cols->Column(1)->CellDesigns()->Count() == 0) cols->Column(1)->CellDesigns()->AddDesign();
  if (Report()->ReportBottomFooter()->FooterLines()->Lines().isEmpty())
    Report()->ReportBottomFooter()->FooterLines()->AddLine();
  if (Report()->ReportStat()->ManuellParams()->Params().isEmpty()) {
    Report()->ReportStat()->ManuellParams()->AddParam()->SetParameterName(QStringLiteral("WAS:ARS"));
  }
  // Kept as a local up to the end of the test, so the description stands while each frame in the
  // loop fills its lists.
  const TSystemDescription description;  // the program lists are filled
  // (outside a multi-object frame the statistics frame clears the multi-object option while it
  // fills: its own test shows that; here the option is off, so filling changes nothing)
  Report()->ReportStat()->SetMergeAllMFrameObjects(false);
  Report()->ReportStat()->SetParameterSourceType(pms_Auto);
  Report()->ReportStat()->SetDatType(QStringLiteral("WAS"));
  TGClass_ReportLaborLines* lines = Report()->ReportLabor()->LaborLines();
  while (lines->Lines().size() < 2) lines->AddLine();
  lines->Lines().value(1)->SetLineType(rplb_MesProg);
  lines->Lines().value(1)->LineMesProg()->SetDatType(QStringLiteral("WAS"));
  // Object is a function, so the object is looked up each time it is used, after Prepare has run,
  // and not when the table is built. Prepare stays empty for cases that need no setting of their
  // own, and the loop tests it before the call.
  struct TCase {
    std::function<TG_Quarlo*()> Object;
    const char* Frame;
    std::function<void()> Prepare = {};  // run before the stream is taken
  };
  // The order matters: the data source set for the statistics frame is not put back, so the cases
  // after it run with that source too. The two sieve configurations, F and FPre, must both lead to
  // the same frame class.
  const std::vector<TCase> cases{
      {[&] { return static_cast<TG_Quarlo*>(Report()); }, "TGFRM_ReportType"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportLayout()); }, "TGFRM_ReportLayout"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportDataSource()); }, "TGFRM_ReportDataSource"},
      {[&] { return static_cast<TG_Quarlo*>(cols->Column(1)); }, "TGFRM_ReportCol"},
      {[&] { return static_cast<TG_Quarlo*>(cols->Column(1)->ColParams()); }, "TGFRM_ReportColParams"},
      {[&] { return static_cast<TG_Quarlo*>(cols->Column(1)->ColParams()->ReportColContentOptions.get()); },
       "TGFRM_ReportColContentOptions"},
      {[&] { return static_cast<TG_Quarlo*>(cols->Column(1)->ReportColLegendText()); }, "TGFRM_ReportColLegendText"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportColsDef()); }, "TGFRM_ReportColsDef"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportColsDef()->ReportColsAutoDef()); },
       "TGFRM_ReportColsAutoDef"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportBottomFooter()); }, "TGFRM_ReportFooter"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportBottomFooter()->FooterLines()->Lines().value(0)); },
       "TGFRM_ReportFooterLine"},
      {[&] { return static_cast<TG_Quarlo*>(cols->Column(1)->CellDesigns()->At(0)); }, "TGFRM_GReportCellDesign"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportHeader()); }, "TGFRM_GReportHeader"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportYearStat()); }, "TGFRM_ReportYearStat"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportYearStat()->Config()); }, "TGFRM_ReportYearStatConfig"},
      // the statistics frame edits statistics of measurement data; over a query the
      // statistics object names another frame
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportStat()); }, "TGFRM_ReportStat",
       [&] { Report()->ReportDataSource()->SetDataSource(QStringLiteral("->SMPREP")); }},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportStat()->BlankDataOption()); },
       "TGFRM_ReportStatBlankDataOption"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportStat()->ManuellParams()->Params().value(0)); },
       "TGFRM_ReportStatParam"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportGrainConfigMain()); }, "TGFRM_ReportGrainConfigMain"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportGrainConfigA()); }, "TGFRM_ReportGrainConfigA"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportGrainConfigF()); }, "TGFRM_ReportGrainConfigF"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportGrainConfigFPre()); }, "TGFRM_ReportGrainConfigF"},
      {[&] { return static_cast<TG_Quarlo*>(Report()->ReportLabor()); }, "TGFRM_ReportLabor"},
      {[&] { return static_cast<TG_Quarlo*>(lines->Lines().value(0)); }, "TGFRM_ReportLaborLine"},
      {[&] { return static_cast<TG_Quarlo*>(lines->Lines().value(1)->LineMesProg()); },
       "TGFRM_ReportLaborLineMesProg"},
      {[&] { return static_cast<TG_Quarlo*>(lines->Lines().value(0)->LineParam()); }, "TGFRM_ReportLaborLineParam"},
  };
  TQuarloFrameClasses classes;
  RegisterPageFrames(classes);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Frame);
    // Runs before the stream is taken; otherwise its own change to the report would look like
    // something the frame had written.
    if (c.Prepare) c.Prepare();
    const QByteArray before = Report()->SaveQuarloClassToBytes();
    // The class is found from the object and then compared with the one registered under the
    // expected name, so a wrong assignment of object to frame fails here even if that frame would
    // fill without trouble. A null result ends the test, as the class is used to create the
    // frames.
    TQ3PropertyFrameClass cls = classes.FindClass(c.Object(), nullptr);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, PageFrameClassByName(QLatin1String(c.Frame)));
    // Created without a parent, so the unique_ptr is the sole owner and the frame is gone before
    // the next case.
    std::unique_ptr<TQ3PropertyFrame> frame(cls->Create(nullptr));
    // The object has to be set before SetupEdits, which fills the controls from it.
    frame->SetPropertyClassObject(c.Object(), &Host.Handler);
    frame->SetupEdits();
    // The second run meets controls that already hold values and lists that already hold entries,
    // where clearing and refilling could set off a store.
    frame->SetupEdits();
    // The whole report is compared, not just the object of the frame, so a write into a
    // neighbouring object is noticed as well.
    EXPECT_EQ(Report()->SaveQuarloClassToBytes(), before);
    // The host is not cleared between cases: a code posted by one frame also shows in the cases
    // after it, so the first failing trace names the culprit.
    EXPECT_TRUE(Host.Codes().isEmpty());
    EXPECT_FALSE(SaveTestPicture(*frame, QLatin1String(c.Frame)).isEmpty());
    std::unique_ptr<TQ3PropertyFrame> demo(cls->Create(nullptr));
    // Set before SetupEdits, because this frame never gets an object and the setup must know that
    // it has none to read.
    demo->SetHelpCtrlClassMode(true);
    demo->SetupEdits();
    // The suffix keeps this picture apart from the one of the filled frame.
    EXPECT_FALSE(SaveTestPicture(*demo, QLatin1String(c.Frame) + QStringLiteral("_demo")).isEmpty());
  }
}

}  // namespace
