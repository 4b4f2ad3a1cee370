// The document's cross-sections handed to its section operations (children 8 and 13, also
// after a load), and what a section asks of the document: single-object frames on its
// layers and an object load that fails cleanly without a database.
#include <gtest/gtest.h>

#include "DocumentTestSupport.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/sections/TG_Section.h"
#include "graphics/sections/TG_Sections.h"
#include "project/TG_ObjectRegistry.h"

namespace doctest {
namespace {

class CrossSectionDocument : public DocumentTest {};

TEST_F(CrossSectionDocument, SectionsAreHandedToTheDocumentAndKeepTheirLinks) {
  // A new document has its (empty) master section, handed over with the others.
  TGClass_Section* master = graphic->MasterCrossNeed();
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master, graphic->GetMasterCross());
  IQuarloSection* link = graphic->MasterSection;
  ASSERT_NE(link, nullptr);
  TGClass_Sections* subs = graphic->SubSectionsNeed();
  EXPECT_EQ(graphic->MasterSection, link) << "a section keeps its link";
  TGClass_Section* a = AddItemOf<TGClass_Section>(subs);
  EXPECT_FALSE(graphic->SECTION_HasSubSectionObjects());
  ASSERT_EQ(graphic->SubSectionList.size(), 1) << "a section added to the collection is found";
  a->SectionObjects()->AddObject()->SetPositionType(spt_direct);
  EXPECT_TRUE(graphic->SECTION_HasSubSectionObjects());
  EXPECT_EQ(graphic->SubSectionList[0]->SchnittBrgC(), 1);

  // The link answers for its section.
  master->WorkStarted = true;
  EXPECT_TRUE(graphic->SECTION_Running());
  EXPECT_TRUE(link->WorkStarted());
  master->SectionPoints()->AddPoint(0, 0, 0, 0, QString(), -1);
  EXPECT_TRUE(link->HasSectionPoints());
  link->BreakOffObjects();
  EXPECT_FALSE(master->WorkStarted);
  EXPECT_EQ(master->SectionPoints()->Count(), 0);

  // Stored and read back: the loaded document hands its sections over too.
  const QByteArray bytes = graphic->SaveQuarloClassToBytes();
  auto loaded = TGClass_Graphic::CreateRoot();
  ASSERT_TRUE(loaded->LoadQuarloClassFromBytes(bytes));
  ASSERT_NE(loaded->GetMasterCross(), nullptr);
  EXPECT_NE(loaded->MasterSection, nullptr);
  EXPECT_TRUE(loaded->SECTION_HasSubSectionObjects());
}

// A legend element inside a section scene belongs to that section only.
TEST_F(CrossSectionDocument, ALegendOfASectionSceneIsOwnedByItsSection) {
  TGClass_Section* master = graphic->MasterCrossNeed();
  TGClass_Section* other = AddItemOf<TGClass_Section>(graphic->SubSectionsNeed());
  master->SectionScenes()->FreeAll();
  TGClass_SectionScene* scene =
      master->AddSectionScene(QStringLiteral("Legend"), QLOT_DrawGraphicLegend, ssot_user);
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->SceneObject(), nullptr);
  graphic->SECTION_HasSubSectionObjects();  // connects the sections
  ASSERT_EQ(graphic->SubSectionList.size(), 1);
  EXPECT_TRUE(graphic->MasterSection->OwnsLegendScene(scene->SceneObject()));
  EXPECT_FALSE(graphic->SubSectionList[0]->OwnsLegendScene(scene->SceneObject()));
  EXPECT_FALSE(graphic->MasterSection->OwnsLegendScene(other));
  // The legend scene has no element (the section has no objects): nothing is broken off.
  EXPECT_FALSE(graphic->LEGEND_BreakOff(scene->SceneObject()));
  EXPECT_EQ(master->SectionScenes()->Count(), 1);
}

TEST_F(CrossSectionDocument, ObjectFramesAndALoadWithoutDatabase) {
  TGClass_GraphicElementar* frame = graphic->SECTION_AddObjectFrame(5);
  auto* single = QuarloDynCast<TGClass_SObjectFrame>(frame);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(frame->GetBasic()->Layer(), 5);
  EXPECT_EQ(frame->GetBasic()->GetIdent(), QLOT_SObjectFrame);
  TGClass_GraphicElementar* six = graphic->SECTION_AddObjectFrame(6);
  TGClass_GraphicElementar* sixAgain = graphic->SECTION_AddObjectFrame(6);
  EXPECT_EQ(graphic->SECTION_ObjectFramesOnLayer(5), QList<TGClass_GraphicElementar*>{frame});
  EXPECT_TRUE(graphic->SECTION_ObjectFramesOnLayer(7).isEmpty());
  // All layers in one walk: the same frames in the same order.
  const QHash<qint32, QList<TGClass_GraphicElementar*>> byLayer = graphic->SECTION_ObjectFramesByLayer();
  EXPECT_EQ(byLayer.value(5), graphic->SECTION_ObjectFramesOnLayer(5));
  EXPECT_EQ(byLayer.value(6), (QList<TGClass_GraphicElementar*>{six, sixAgain}));
  EXPECT_FALSE(byLayer.contains(7));
  EXPECT_EQ(graphic->SECTION_CreateElement(QLOT_DrawLog), nullptr) << "the section makes its elements";

  auto prj = TGClass_ProjectParams::CreateRoot();
  prj->SetPrjID(QStringLiteral("PRJ001"));
  prj->SetPrjDatabaseName(QStringLiteral("nowhere"));
  EXPECT_THROW(graphic->SECTION_LoadObject(frame, prj.get(), 3, false, false), EQuarloError);
  EXPECT_EQ(single->ObjectsCache()->GetQuarloObjects()->Count(), 0) << "nothing kept of a failed load";
  EXPECT_EQ(single->ConnectionType(), QLSCon_Data) << "not linked: the frame holds the object's data";
  EXPECT_EQ(single->FrameParams()->LocationID(), 0) << "the location is taken only with its object";
}

}  // namespace
}  // namespace doctest
