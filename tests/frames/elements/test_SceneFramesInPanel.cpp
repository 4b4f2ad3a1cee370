// A cross-section scene opened in the class edit panel: a click on a part of its scene object
// (shown as the scene's own node) opens that part's frame, and a click on the frame's control
// changes the part.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTreeWidgetItem>

#include "ElementFrameTestSupport.h"
#include "support/UserClick.h"
#include "frames/elements/ElementFrames.h"
#include "frames/elements/FRM_GWaterFrames.h"
#include "graphics/columns/groundwater/TG_GWater.h"
#include "graphics/sections/GraphicSectionClasses.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "support/TestPictures.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.WindowMessages.h"
#include "support/ClassEditPanelTesting.h"
#include "ui/QuarloClassEditPanel.h"

using namespace element_frames_test;

namespace {

// Shows a section scene with a groundwater object on its left in a class edit panel and works the
// panel by mouse, from tree node to frame to model. The fixture holds the scene, and Water is a
// plain pointer into it, so it is usable while the scene keeps that object. Posted work is run
// after the panel is shown and after each click, before the result is read. The same scene then
// goes through a second panel in another language.
QTreeWidgetItem* Node(TG_Quarlo* q) { return q ? static_cast<QTreeWidgetItem*>(q->TreeViewUI_TreeNode()) : nullptr; }

// A left click on a check box's indicator, as the user aims at it.
void ClickBox(QAbstractButton* ABox) {
  // Eight pixels from the left edge meets the indicator in a left-to-right layout; the middle of a
  // wide box can lie beyond its text, where a check box takes no click.
  const QPointF at(8, ABox->height() / 2.0);
  const QPointF global = QPointF(ABox->mapToGlobal(at.toPoint()));
  // postEvent takes ownership of the heap events, so nothing deletes them here. The buttons
  // argument is the state after the event: left is held after the press, none after the release.
  QCoreApplication::postEvent(ABox, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                                                    Qt::NoModifier));
  QCoreApplication::postEvent(ABox, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                                                    Qt::NoModifier));
  QCoreApplication::processEvents();
}

class SceneFramesInPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    RegisterGraphicSectionClasses();
    static bool registered = false;
    // SetUp runs before each test, but the frame class registry is shared, so the classes are
    // registered once per process.
    if (!registered) {
      registered = true;
      RegisterElementFrames(QuarloFrameClasses());
    }
    Scene = TGClass_SectionScene::CreateRoot();
    Scene->SetSceneObjectsType(ssot_left);
    Scene->SetSceneObject(TGClass_GWater::CreateRoot().release());
    Water = QuarloDynCast<TGClass_GWater>(Scene->SceneObject());
  }
  TQuarloPtr<TGClass_SectionScene> Scene;
  TGClass_GWater* Water = nullptr;
  TChangeReceiver Receiver;
};

TEST_F(SceneFramesInPanel, APartOfTheSceneObjectIsEditedThroughItsFrame) {
  ASSERT_NE(Water, nullptr);
  TQuarloClassEditPanel panel;
  ShowClassEditPanel(panel, &Receiver, Scene.get(), QSize(820, 460));
  RunPosted();
  TGClass_GWaterGraphicOptions* options = Water->GraphicOptions();
  ASSERT_NE(Node(options), nullptr) << "the part is the scene's own node";
  EXPECT_EQ(Node(options)->parent(), Node(Scene.get()));
  ClickNodeAsUser(panel.PropertyTV, Node(options));
  RunPosted();
  TGFRM_GWaterGraphicOptions* frame = nullptr;
  // The frame is found by the identity of the object it edits; a frame of another class casts to
  // null and fails the assertion as well.
  for (TQ3PropertyFrame* f : panel.FrameHandler()->Frames())
    if (f->GetPropertyClassObject() == options) frame = qobject_cast<TGFRM_GWaterGraphicOptions*>(f);
  ASSERT_NE(frame, nullptr) << "the click opens the part's frame";
  // The box must start switched on, or the later check for false would pass without the click
  // having done anything.
  ASSERT_TRUE(options->DrawTicks());
  ClickBox(frame->CBTicks);
  RunPosted();
  EXPECT_FALSE(options->DrawTicks()) << "the frame's box reaches the part";
  EXPECT_FALSE(Receiver.Codes.isEmpty());
  EXPECT_FALSE(SaveTestPicture(panel, QStringLiteral("SceneTreeNodes_Panel")).isEmpty());
  panel.ClearClassConnection();
  // The language is global and is set before the second panel is constructed. The checks up to the
  // switch back to English are non-fatal, so a failed one doesn't leave German set for later
  // tests.
  UserLanguage = gstr_german;
  TQuarloClassEditPanel german;
  ShowClassEditPanel(german, &Receiver, Scene.get(), QSize(820, 460));
  ClickNodeAsUser(german.PropertyTV, Node(options));
  RunPosted();
  EXPECT_FALSE(SaveTestPicture(german, QStringLiteral("SceneTreeNodes_Panel_de")).isEmpty());
  german.ClearClassConnection();
  UserLanguage = gstr_english;
}

}  // namespace
