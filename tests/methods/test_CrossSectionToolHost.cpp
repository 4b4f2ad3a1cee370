// The owner of a document's cross-section tools: the start makes and starts the master
// cross-section and shows the objects tool with it; the tools' change to a sibling (the
// document's message 36) shows the other tool; the section frame's codes 230 and 231 show
// the needed tool and hide both; a refused finish keeps the section running and its tool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "methods/Tool_CrossSection_Host.h"
#include "methods/Tool_CrossSection_Line.h"
#include "methods/Tool_CrossSection_Objects.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/Registry.h"
#include "project/TG_ObjectRegistry.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.WindowMessages.h"

namespace {

// Host and tools talk through posted messages, so a check made straight after a click or a post
// would still see the old tool. The first call delivers what is queued, the second also handles
// events that those handlers raise.
void RunPosted() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

class CrossSectionToolHost : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicDocumentClasses();
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    // A fresh store in memory for each test, so settings written by one test are not there for the
    // next.
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    Graphic = TGClass_Graphic::CreateRoot();
    Host = std::make_unique<TCrossSectionToolHost>(Graphic.get());
  }
  void TearDown() override {
    // The host was built with the raw pointer of the graphic, so it must be gone before the
    // graphic is released.
    Host.reset();
    Graphic.reset();
  }
  void AddBorehole(TGClass_Section* ASection, qint32 ALocation, double AX) {
    auto prj = TGClass_ProjectParams::CreateRoot();
    prj->SetPrjID(QStringLiteral("P00001"));
    TObjectLOCRegistry row;
    row.XCOORD = AX, row.YCOORD = 5600000, row.LONGNAME = QStringLiteral("B%1").arg(ALocation);
    // A fatal assertion in a helper returns from the helper only. The test body goes on without
    // the borehole, and its later checks may fail as a consequence.
    ASSERT_NE(ASection->AddSectionObject(prj.get(), ALocation, row, QString()), nullptr);
  }
  // Sends the host what a section frame would send and returns only after delivery, so the caller
  // can check ShownTool at once.
  void PostFrameCode(qint32 ACode) {
    PostQuarloMessage(Host.get(), QuarloPropertyChangeMessage(), PCM_ObjectChanged, ACode);
    RunPosted();
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  std::unique_ptr<TCrossSectionToolHost> Host;
};

}  // namespace

TEST_F(CrossSectionToolHost, TheStartMakesAndStartsTheMasterSectionAndShowsItsObjectsTool) {
  ASSERT_NE(Graphic->GetMasterCross(), nullptr);
  // The master section can already be had here but is not started, so the changed flag below is
  // the work of StartCrossSection.
  EXPECT_FALSE(Graphic->GetMasterCross()->WorkStarted);
  TGClass_Section* section = Host->StartCrossSection();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(Graphic->GetMasterCross(), section);
  EXPECT_TRUE(section->WorkStarted);
  EXPECT_EQ(Host->ShownTool(), TCrossSectionToolHost::ToolObjects);
  ASSERT_NE(Host->ObjectsTool(), nullptr);
  EXPECT_EQ(Host->ObjectsTool()->CurrentSection(), section);
  EXPECT_EQ(Host->ObjectsTool()->GraphicMessageReceiver(), Host.get());
  // A second start changes nothing.
  EXPECT_EQ(Host->StartCrossSection(), section);
  // The line tool does not exist until it is first needed; LineTool() is null up to then, and
  // callers have to expect that.
  EXPECT_EQ(Host->LineTool(), nullptr);
  EXPECT_FALSE(SaveTestPicture(*Host->ObjectsTool(), QStringLiteral("methods_cross_section_started")).isEmpty());
}

TEST_F(CrossSectionToolHost, TheToolsChangeToEachOtherThroughTheDocumentsMessage) {
  TGClass_Section* section = Host->StartCrossSection();
  AddBorehole(section, 1, 3500000);
  Host->ObjectsTool()->spd_Line->click();
  RunPosted();
  EXPECT_EQ(Host->ShownTool(), TCrossSectionToolHost::ToolLine);
  ASSERT_NE(Host->LineTool(), nullptr);
  EXPECT_EQ(Host->LineTool()->CurrentSection(), section);
  EXPECT_EQ(Host->ObjectsTool()->CurrentSection(), nullptr) << "the hidden tool keeps its view in the section";
  // Scales and scenes are no tool windows: the line tool stays.
  Host->LineTool()->spd_Scales->click();
  RunPosted();
  EXPECT_EQ(Host->ShownTool(), TCrossSectionToolHost::ToolLine);
  Host->LineTool()->spd_Objects->click();
  RunPosted();
  EXPECT_EQ(Host->ShownTool(), TCrossSectionToolHost::ToolObjects);
  EXPECT_EQ(Host->ObjectsTool()->CurrentSection(), section);
}

TEST_F(CrossSectionToolHost, TheSectionFramesCodesShowTheNeededToolAndHideThem) {
  TGClass_Section* section = Graphic->MasterCrossNeed();
  AddBorehole(section, 1, 3500000);
  PostFrameCode(230);
  EXPECT_EQ(Host->ShownTool(), 0) << "the section is not started";
  section->SectionStart();
  PostFrameCode(230);
  // Code 230 chooses by content: with one borehole in the section it leads to the line tool, while
  // the start of an empty section in the first test leads to the objects tool.
  EXPECT_EQ(Host->ShownTool(), TCrossSectionToolHost::ToolLine) << "objects there: the line is next";
  PostFrameCode(231);
  EXPECT_EQ(Host->ShownTool(), TCrossSectionToolHost::ToolLine) << "still started";
  section->SectionStop({});
  PostFrameCode(231);
  EXPECT_EQ(Host->ShownTool(), 0);
}

TEST_F(CrossSectionToolHost, ARefusedFinishKeepsTheSectionAndItsTool) {
  TGClass_Section* section = Host->StartCrossSection();
  // The scene and the directly placed borehole give the finish something to ask about; the
  // callback is then called exactly once.
  ASSERT_NE(section->AddSectionScene(QStringLiteral("Table"), QLOT_DrawReport, ssot_user), nullptr);
  AddBorehole(section, 1, 3500000);
  section->SectionObjects()->Object(0)->SetPositionType(spt_direct);
  int asked = 0;
  // The comma operator counts the call and then returns false, which is the refusal.
  EXPECT_FALSE(Host->StopCrossSection([&](TG_Quarlo*, bool, bool&) { return ++asked, false; }));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(section->WorkStarted);
  EXPECT_EQ(Host->ShownTool(), TCrossSectionToolHost::ToolObjects);
  // The second answer sets Link through its reference and returns true, so this finish goes
  // through and the tool is hidden.
  EXPECT_TRUE(Host->StopCrossSection([&](TG_Quarlo*, bool, bool& Link) { return Link = true, true; }));
  EXPECT_FALSE(section->WorkStarted);
  EXPECT_EQ(Host->ShownTool(), 0);
}
