// The compare view over the compare tree of two databases: elements drawn by their own
// states, compare objects on their background, the action tools marking elements, the drag
// from the right column to the left, and the collection frame of the developer
// documentation's description collections; pictures of both.
#include <gtest/gtest.h>

#include "exchange/conversion/ConversionClasses.h"
#include "exchange/conversion/TG_QuarloDeveloperDocumentation.h"
#include "gui/exchange/QuarloCompareElementView.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/GFRM_Collection.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloImages.h"

namespace {

class CompareElementView : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConversionClasses();
    LoadAllStringResources();
    UserLanguage = gstr_english;
    CreateGlobalImages();
    Objects = TGClass_QuarloCompareObjects::CreateRoot();
    Object = Objects->AddCompareObject();
    Object->SetDestObjectName(QStringLiteral("B 12"));
    General = Object->AddElement<TGClass_QuarloCompareElementRecord>();
    Set(General, "General data", CmpEl_Record, ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
    Group = Object->AddElement<TGClass_QuarloCompareElement>();
    Set(Group, "Layer data", CmpEl_LayerDataGroup, ccmpst_Unknown, ccmpst_Unknown);
    OnlySource = Group->AddChildElement<TGClass_QuarloCompareElementTable>();
    Set(OnlySource, "Layers", CmpEl_DataTable, ccmpst_MissingClass, ccmpst_NewClass);
    OnlyDest = Group->AddChildElement<TGClass_QuarloCompareElementTable>();
    Set(OnlyDest, "Casing", CmpEl_DataTable, ccmpst_NewClass, ccmpst_MissingClass);
    OnlyDest->SetElementAction(CmpElAction_Assign);  // reset by every marking
    View = std::make_unique<TQuarloCompareElementView>();
    View->resize(620, 260);
    View->SetShowToolsPanel(true);
    View->SetSupportsDragDrop(true);
    View->InitClassConnection(Objects.get());
    View->Expand();
  }
  void TearDown() override {
    View.reset();
    Objects.reset();
  }
  static void Set(TGClass_QuarloCompareElement* e, const char* name, TCompareElementType type, TClassCompareState d,
                  TClassCompareState s) {
    e->SetElementName(QString::fromLatin1(name));
    e->SetElementType(type);
    e->SetCompareStates(d, s);
  }
  QTreeWidgetItem* Node(const char* name) const {
    return View->TreeList()->FindNode(QString::fromLatin1(name), 0, stst_CaseSensitive);
  }
  void Select(std::initializer_list<const char*> names) {
    View->TreeList()->clearSelection();
    for (const char* n : names) Node(n)->setSelected(true);
  }
  TQuarloPtr<TGClass_QuarloCompareObjects> Objects;
  TGClass_QuarloCompareObject* Object = nullptr;
  TGClass_QuarloCompareElementRecord* General = nullptr;
  TGClass_QuarloCompareElement* Group = nullptr;
  TGClass_QuarloCompareElementTable *OnlySource = nullptr, *OnlyDest = nullptr;
  std::unique_ptr<TQuarloCompareElementView> View;
};

TEST_F(CompareElementView, ElementsAreDrawnByTheirStatesAndCompareObjectsOnTheirBackground) {
  ASSERT_NE(Node("Layers"), nullptr);
  const auto left = View->CellLook(Node("Layers"), 0);
  const auto right = View->CellLook(Node("Layers"), 2);
  EXPECT_EQ(left.TextColor, TQuarloClassCompareView::StateColor(ccmpst_MissingClass));
  EXPECT_TRUE(left.Bold && left.Italic);
  EXPECT_EQ(right.TextColor, TQuarloClassCompareView::StateColor(ccmpst_NewClass));
  EXPECT_EQ(right.Text, QStringLiteral("Layers"));
  EXPECT_EQ(View->CellLook(Node("Layers"), 1).Image, TQuarloClassCompareView::DetailsImage(ccmpst_MissingClass));
  EXPECT_EQ(View->CellLook(Node("B 12"), 0).Background, CompareObjectBackground());
  EXPECT_NE(View->CellLook(Node("Layers"), 0).Background, CompareObjectBackground());
  // The filter reads the elements' states too: only differences keep the group's children.
  View->SetClassCompareDisplay(ccmpstd_New);
  EXPECT_TRUE(Node("General data")->isHidden());
  EXPECT_FALSE(Node("Casing")->isHidden());
  View->SetClassCompareDisplay(ccmpstd_All);
  View->show();
  View->resize(640, 240);
  EXPECT_FALSE(SaveTestPicture(*View, QStringLiteral("QuarloCompareElementView")).isEmpty());
}

TEST_F(CompareElementView, ActionToolsMarkTheCollectedElements) {
  struct TCase {
    int Tag;
    std::initializer_list<const char*> Selected;
    TCompareElementAction General, OnlySource, OnlyDest;
  };
  const TCase cases[] = {
      {4, {"Layers"}, CmpElAction_Nothing, CmpElAction_Source2Dest, CmpElAction_Nothing},
      {5, {}, CmpElAction_Source2Dest, CmpElAction_Source2Dest, CmpElAction_Nothing},
      {6, {"Layers"}, CmpElAction_Nothing, CmpElAction_Nothing, CmpElAction_Nothing},
      {6, {"Casing"}, CmpElAction_Nothing, CmpElAction_Nothing, CmpElAction_DeleteDest},
      {7, {}, CmpElAction_Nothing, CmpElAction_Nothing, CmpElAction_DeleteDest},
      {8, {}, CmpElAction_Source2Dest, CmpElAction_Source2Dest, CmpElAction_DeleteDest},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Tag);
    Select(c.Selected);
    int executed = 0;
    View->OnExecuteUpdate = [&](QObject*, int tag) {
      executed = tag;
      EXPECT_EQ(OnlySource->ElementAction(), c.OnlySource);  // marked before the update runs
    };
    View->UseTool(c.Tag);
    EXPECT_EQ(executed, c.Tag);
    EXPECT_EQ(General->ElementAction(), c.General);
    EXPECT_EQ(OnlySource->ElementAction(), c.OnlySource);
    EXPECT_EQ(OnlyDest->ElementAction(), c.OnlyDest);
    EXPECT_EQ(Group->ElementAction(), CmpElAction_Nothing);
  }
}

TEST_F(CompareElementView, DragFromTheRightColumnToTheLeftSynchronisesTheElement) {
  int executed = 0;
  View->OnExecuteUpdate = [&](QObject*, int tag) { executed = tag; };
  Select({"Layers"});
  View->SetPressedColumn(0);
  EXPECT_FALSE(View->DragAccepted(Node("Layers"), 0));  // pressed in the left column
  View->SetPressedColumn(2);
  EXPECT_FALSE(View->DragAccepted(Node("Layers"), 2));  // dropped on the right column
  EXPECT_FALSE(View->DragAccepted(Node("Casing"), 0));  // on another node
  EXPECT_TRUE(View->DragAccepted(Node("Layers"), 0));
  View->DropSelected();
  EXPECT_EQ(executed, 4);
  EXPECT_EQ(OnlySource->ElementAction(), CmpElAction_Source2Dest);

  Select({"Casing"});
  EXPECT_TRUE(View->DragAccepted(Node("Casing"), 0));
  View->DropSelected();
  EXPECT_EQ(executed, 6);
  EXPECT_EQ(OnlyDest->ElementAction(), CmpElAction_DeleteDest);

  Select({"Layer data"});  // state 0: no drag
  EXPECT_FALSE(View->DragAccepted(Node("Layer data"), 0));
  Select({"Layers", "Casing"});
  EXPECT_FALSE(View->DragAccepted(Node("Layers"), 0));
  Select({"B 12"});  // a compare object is no element
  EXPECT_FALSE(View->DragAccepted(Node("B 12"), 0));
}

TEST(DescriptionCollectionFrame, EveryCollectionOffersAllButtonsAndMayBeEmptied) {
  RegisterConversionClasses();
  LoadAllStringResources();
  UserLanguage = gstr_english;
  CreateGlobalImages();
  auto doc = TGClass_QuarloDeveloperDocumentation::CreateRoot();
  auto* cd = static_cast<TGClass_QuarloClassDescription*>(
      doc->QuarloClassDescriptions()->AddClassToCollection(TGClass_QuarloClassDescription::StaticClass()));
  cd->SetQuarloClassName(QStringLiteral("TGClass_QuarloCompareElement"));
  for (const char* name : {"ElementName", "ElementType", "ElementAction"}) {
    auto* p = static_cast<TGClass_QuarloPropertyDescription*>(
        cd->QuarloPropertyDescriptions()->AddClassToCollection(TGClass_QuarloPropertyDescription::StaticClass()));
    p->SetPropertyName(QString::fromLatin1(name));
  }
  TQuarloFrameHandler handler;
  for (TG_Quarlo* c : {static_cast<TG_Quarlo*>(doc->QuarloClassDescriptions()),
                       static_cast<TG_Quarlo*>(cd->QuarloPropertyDescriptions()),
                       static_cast<TG_Quarlo*>(cd->QuarloSubClassDescriptions())}) {
    SCOPED_TRACE(c->ClassName().toStdString());
    TGFRM_Collection frame;
    frame.SetPropertyClassObject(c, &handler);
    frame.SetupEdits();
    for (TQuarloSpeedButton* b : {frame.SB_Add, frame.SB_Insert, frame.SB_Duplicate, frame.SB_Delete, frame.SB_Up,
                                  frame.SB_Down})
      EXPECT_TRUE(b->isVisibleTo(frame.PNBt));
    EXPECT_EQ(frame.CollectionOptions.MinItemCount, 0);
    if (c == cd->QuarloPropertyDescriptions()) {
      EXPECT_EQ(frame.SeriesView->Count(), 3);
      frame.show();
      frame.resize(360, 260);
      EXPECT_FALSE(SaveTestPicture(frame, QStringLiteral("QuarloPropertyDescriptions")).isEmpty());
    }
  }
}

}  // namespace
