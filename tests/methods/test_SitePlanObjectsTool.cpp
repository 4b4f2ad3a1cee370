// The site-plan objects tool on a fixture site plan: limits kept in order, the automatic
// frame (0 to 1000 without objects), a meridian already set or stored outside the radio
// group, removal without a question, a query's objects added once, the rubber band in
// either direction (at most 10 pixels selects nothing), the view stored on hide. A picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "../graphics/sections/SitePlanTestSupport.h"
#include "MethodsTestSupport.h"
#include "methods/Tool_SitePlan_Objects.h"
#include "queries/QueryClasses.h"
#include "queries/TG_GQResult.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"

using namespace siteplantest;

namespace {

// Drives the tool through its public controls and methods and checks what arrives in the plan's
// parameters and object list. SetUp registers twelve locations, Fill puts the first ones into the
// plan through a table, and Open builds the tool on that plan and paints its map once. Graphic,
// Plan and Tool are shared by the helpers and the tests, so Tool must exist before SelectedNames
// or ClientOf is called. Each test gets its own fixture, and limits or selections set in one do
// not reach the next.
class SitePlanObjectsTool : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSitePlanTestClasses();
    RegisterQueryClasses();
    if (!StringResources()) LoadAllStringResources();
    UserLanguage = gstr_english;
    Graphic = TGClass_SitePlanTestGraphic::CreateRoot();
    Plan = Graphic->Plan();
    // The locations form a grid of four columns and three rows, and i * 7 gives each one its own
    // X. The eighth (i = 7) lies at 3500000 + 750 + 49 = 3500799, and the fourth at 3500771. The
    // tests expect these numbers as frame limits, so changing the formula changes them too.
    for (int i = 0; i < 12; ++i)
      Graphic->AddLocation(QStringLiteral("P00001"), i + 1, 3500000 + (i % 4) * 250 + i * 7, 5600000 + (i / 4) * 300,
                           QStringLiteral("B%1").arg(i + 1, 2, 10, QLatin1Char('0')));
  }
  // The tool goes first because it still refers to the plan, which was obtained from Graphic.
  void TearDown() override {
    Tool.reset();
    Graphic.reset();
  }
  // The plan with the locations 1 to ACount, shown in the tool.
  void Fill(int ACount) {
    auto t = TGClass_Table::CreateRoot();
    // The order of the names fixes the column numbers used below: 0 is PRJ_ID, 1 is LOCID.
    for (const char* f : {"PRJ_ID", "LOCID"}) t->TableStructure()->FieldDefs()->AddTextFieldDef(QLatin1String(f), 20);
    for (int i = 1; i <= ACount; ++i) {
      TGClass_Record* r = t->AppendRecord();
      r->SetValue(0, QStringLiteral("P00001"));
      r->SetValue(1, QString::number(i));
    }
    Plan->ObjectsFromTable(QStringLiteral("DB"), t.get());
    // Fits the frame at once, so tests start from the limits of the objects. A test of automatic
    // fitting has to spoil a limit first.
    Plan->SetFrameToObjectMax();
  }
  TTool_SitePlan_Objects& Open() {
    // Destroys the old tool before the new one is built; the assignment alone would let both exist
    // for a moment. References from an earlier Open are invalid afterwards.
    Tool.reset();
    Tool = std::make_unique<TTool_SitePlan_Objects>();
    Tool->resize(900, 700);
    Tool->SetCurrentSitePlan(Plan);
    Tool->ST1Map->resize(560, 520);
    // Paint once so that the objects have their map positions.
    Tool->ST1Map->grab();
    return *Tool;
  }
  // Names come in the order SelectedObjects gives them, and the tests compare the lists in that
  // order.
  QStringList SelectedNames() const {
    QStringList out;
    for (TGClass_SitePlanObject* o : Tool->SelectedObjects()) out << o->LongName();
    return out;
  }
  // Turns an object's map position into a widget position by subtracting the map position of the
  // client origin. With the origin at map (200, 50), an object at (260, 90) lies at (60, 40). The
  // positions must come from a paint, and the result holds only until the map is scrolled or
  // zoomed.
  QPoint ClientOf(TGClass_SitePlanObject* AObject) const {
    return QPoint(AObject->MapPapX, AObject->MapPapY) - QPoint(Tool->ClientMousePosToMap(QPoint(0, 0)));
  }
  TQuarloPtr<TGClass_SitePlanTestGraphic> Graphic;
  TGClass_SitePlan* Plan = nullptr;
  std::unique_ptr<TTool_SitePlan_Objects> Tool;
  TRecordingDialogs Dialogs;
};

TEST_F(SitePlanObjectsTool, AMaximumNotAboveTheMinimumBecomesTheMinimumPlusOne) {
  Fill(8);
  TTool_SitePlan_Objects& tool = Open();
  struct TCase {
    TQuarloSpinEdit* Edit;
    double Value;
    double MinRP, MaxRP, MinHP, MaxHP;
  };
  const double h1 = Plan->Params()->MinHP(), h2 = Plan->Params()->MaxHP();
  // The cases build on each other, each starting from the limits the last one left. The second
  // puts the maximum 3300000 below the minimum 3400000, which gives 3400001. The last raises the
  // minimum to h1 + 5, above the maximum h1 + 1, so the maximum moves to h1 + 6.
  for (const TCase& c : {TCase{tool.REX1, 3400000, 3400000, 3500799, h1, h2}, TCase{tool.REX2, 3300000, 3400000, 3400001, h1, h2},
                         TCase{tool.REY2, h1, 3400000, 3400001, h1, h1 + 1}, TCase{tool.REY1, h1 + 5, 3400000, 3400001, h1 + 5, h1 + 6}}) {
    c.Edit->SetValue(c.Value);
    tool.OnFrameCoordsChanged(c.Edit);
    EXPECT_EQ(Plan->Params()->MinRP(), c.MinRP) << c.Value;
    EXPECT_EQ(Plan->Params()->MaxRP(), c.MaxRP) << c.Value;
    EXPECT_EQ(Plan->Params()->MinHP(), c.MinHP) << c.Value;
    EXPECT_EQ(Plan->Params()->MaxHP(), c.MaxHP) << c.Value;
  }
  // The edit was given 3300000, so this value can only come from the corrected parameters.
  EXPECT_EQ(tool.REX2->Value(), 3400001) << "the controls are filled again";
  EXPECT_EQ(tool.REY2->Value(), h1 + 6);
  // Another sender writes nothing; while filling nothing is written.
  tool.OnFrameCoordsChanged(&tool);
  EXPECT_EQ(Plan->Params()->MaxRP(), 3400001);
}

TEST_F(SitePlanObjectsTool, AutomaticFitsTheLimitsAndDisablesTheEdits) {
  TTool_SitePlan_Objects& empty = Open();
  empty.RBAuto->click();
  EXPECT_TRUE(Plan->Params()->AutoFrame());
  for (double v : {Plan->Params()->MinRP(), Plan->Params()->MinHP()}) EXPECT_EQ(v, 0);
  for (double v : {Plan->Params()->MaxRP(), Plan->Params()->MaxHP()}) EXPECT_EQ(v, 1000);
  for (QWidget* w : std::initializer_list<QWidget*>{empty.REX1, empty.REY1, empty.REX2, empty.REY2, empty.btn_SetMax})
    EXPECT_FALSE(w->isEnabled());
  Fill(4);
  // Fill has already fitted the frame, so a wrong minimum is needed to show that the click fits it
  // again.
  Plan->Params()->SetMinRP(1);
  // Open replaces the tool, so the reference named empty must not be used from here on.
  Open().RBAuto->click();
  EXPECT_EQ(Plan->Params()->MinRP(), 3500000);
  EXPECT_EQ(Plan->Params()->MaxRP(), 3500771);
  Tool->RBUser->click();
  EXPECT_FALSE(Plan->Params()->AutoFrame());
  EXPECT_TRUE(Tool->REX1->isEnabled());
}

TEST_F(SitePlanObjectsTool, TheMeridianAlreadySetChangesNothingAndAStrangeOneLeavesTheGroup) {
  Fill(3);
  Plan->Params()->SetMeridian(9);
  TTool_SitePlan_Objects& tool = Open();
  // The buttons follow the list 0, 6, 9, 12, 15, so index 2 stands for meridian 9.
  EXPECT_TRUE(tool.MeridianItems[2]->isChecked());
  TGClass_SitePlanObject* o = Plan->Objects()->Object(0);
  o->SetXCalcCoord(1.5);  // a transform would recompute it
  // A second marker: fitting the frame would overwrite -7, just as a transform would overwrite
  // 1.5.
  Plan->Params()->SetMinRP(-7);
  tool.ST1RGMeridianClick(2);
  EXPECT_EQ(o->XCalcCoord(), 1.5);
  EXPECT_EQ(Plan->Params()->MinRP(), -7);
  // Another meridian transforms and fits the frame.
  tool.ST1RGMeridianClick(0);
  EXPECT_EQ(Plan->Params()->Meridian(), 0);
  EXPECT_EQ(o->XCalcCoord(), o->XCoord());
  EXPECT_NE(Plan->Params()->MinRP(), -7);
  // A stored meridian outside 0, 6, 9, 12, 15 leaves the selection.
  tool.MeridianItems[3]->setChecked(true);
  // Set directly in the parameters, so the buttons learn of it only through FillMeridianControls.
  // As 3 has no button, the one for 12 stays checked.
  Plan->Params()->SetMeridian(3);
  tool.FillMeridianControls();
  EXPECT_TRUE(tool.MeridianItems[3]->isChecked());
}

TEST_F(SitePlanObjectsTool, RemovingAsksNothing) {
  Fill(5);
  TTool_SitePlan_Objects& tool = Open();
  EXPECT_FALSE(tool.btn_BTDelete->isEnabled());
  // With false, the second call keeps the first object selected, so one click removes both and
  // leaves three of five.
  tool.SelectObject(Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 2), false);
  tool.SelectObject(Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 4), false);
  EXPECT_TRUE(tool.btn_BTDelete->isEnabled());
  EXPECT_FALSE(tool.ST1LBX->text().isEmpty());
  tool.btn_BTDelete->click();
  // Dialogs records the questions put to the user, so an empty list shows the removal ran without
  // one.
  EXPECT_TRUE(Dialogs.Asked.isEmpty());
  EXPECT_EQ(Plan->Objects()->Count(), 3);
  EXPECT_EQ(tool.ST1LBLocs->topLevelItemCount(), 3);
  EXPECT_EQ(Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 2), nullptr);
  EXPECT_TRUE(tool.ST1LBX->text().isEmpty());
}

TEST_F(SitePlanObjectsTool, AQueryAddedTwiceAddsItsObjectsOnce) {
  Fill(2);
  TTool_SitePlan_Objects& tool = Open();
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  TQuarloPtr<TGClass_ProjectParams> project = TGClass_ProjectParams::CreateRoot();
  project->SetPrjID(QStringLiteral("P00001"));
  result->CheckAddProject(project.get());
  QList<TGClass_GQResultObject*> objects;
  for (int i = 1; i <= 5; ++i) objects << result->Objects()->AddLocationObject(QStringLiteral("P00001"), i, QStringLiteral("B%1").arg(i));
  objects << result->Objects()->AddLocationObject(QStringLiteral("P00002"), 1, QStringLiteral("other project"));
  // Of the six objects, 1 and 2 are already in the plan and the last belongs to P00002, which
  // leaves 3, 4 and 5. The second call finds those present too and returns 0.
  EXPECT_EQ(tool.AddQueryResultObjects(result.get(), objects), 3);
  EXPECT_EQ(tool.AddQueryResultObjects(result.get(), objects), 0);
  EXPECT_EQ(Plan->Objects()->Count(), 5);
  EXPECT_EQ(Plan->Objects()->ReturnBrg(QStringLiteral("P00002"), 1), nullptr) << "its project is not in the result";
  EXPECT_FALSE(TTool_SitePlan_Objects::CheckDragOver(nullptr));
}

TEST_F(SitePlanObjectsTool, TheRubberBandSelectsInEitherDirectionAndAShortDragNothing) {
  Fill(12);
  TTool_SitePlan_Objects& tool = Open();
  TGClass_SitePlanObject* b1 = Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 1);
  TGClass_SitePlanObject* b6 = Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 6);
  // A band from B1 to B6 holds B2 and B5 as well, and no other.
  const QPoint p1 = ClientOf(b1), p6 = ClientOf(b6);
  // The margin of 4 pixels puts B1 and B6 inside the band instead of on its edge.
  const QPoint lo(std::min(p1.x(), p6.x()) - 4, std::min(p1.y(), p6.y()) - 4);
  const QPoint hi(std::max(p1.x(), p6.x()) + 4, std::max(p1.y(), p6.y()) + 4);
  tool.SelectObjectsInRectangle(lo, hi, false);
  const QStringList down = SelectedNames();
  EXPECT_EQ(down, (QStringList{"B01", "B02", "B05", "B06"}));
  tool.SelectObjectsInRectangle(hi, lo, false);
  EXPECT_EQ(SelectedNames(), down) << "dragged up and left, the same";
  // At most 10 pixels both ways: nothing happens, the selection stays.
  tool.SelectObjectsInRectangle(hi, hi - QPoint(10, 10), false);
  EXPECT_EQ(SelectedNames(), down);
  // With Shift the band adds.
  const QPoint p12 = ClientOf(Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 12));
  // The band is 12 pixels wide and high, just over the limit, and still small enough to catch B12
  // alone.
  tool.SelectObjectsInRectangle(p12 - QPoint(6, 6), p12 + QPoint(6, 6), true);
  EXPECT_EQ(SelectedNames(), (QStringList{"B01", "B02", "B05", "B06", "B12"}));
  // Through the mouse: the band is an overlay while the button is held.
  tool.ST1LBLocs->clearSelection();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(hi), QPointF(hi), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &press);
  // A move has no button of its own; the held left button is passed in the button state. sendEvent
  // delivers at once, so the band can be checked right after it.
  QMouseEvent move(QEvent::MouseMove, QPointF(lo), QPointF(lo), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &move);
  EXPECT_TRUE(tool.ST1Map->RubberBandActive);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(lo), QPointF(lo), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(tool.ST1Map, &release);
  EXPECT_FALSE(tool.ST1Map->RubberBandActive);
  EXPECT_EQ(SelectedNames(), down);
}

TEST_F(SitePlanObjectsTool, TheViewIsKeptInThePlanAndZoomStopsAt128) {
  Fill(4);
  TTool_SitePlan_Objects& tool = Open();
  for (int i = 0; i < 10; ++i) tool.ZoomAt(true, QPoint(100, 100));
  EXPECT_EQ(Plan->MapScaleFactor, 128);
  tool.ST1HorSB->setValue(640);
  // Hiding writes the scroll position and the screen rectangle to the plan and then lets go of the
  // plan.
  tool.FormHide();
  EXPECT_EQ(Plan->MapScrollX, 640);
  EXPECT_GT(Plan->ToolScreenRect.Right - Plan->ToolScreenRect.Left, 0);
  EXPECT_EQ(tool.CurrentSitePlan(), nullptr);
  tool.ShowAll();  // without a plan the view only scrolls home
  tool.SetCurrentSitePlan(Plan);
  // The 640 comes back from the plan, which also shows that ShowAll without a plan left the stored
  // view alone.
  EXPECT_EQ(tool.ST1HorSB->value(), 640);
  tool.ShowAll();
  EXPECT_EQ(Plan->MapScaleFactor, 1);
  EXPECT_EQ(tool.ST1HorSB->value(), 0);
}

TEST_F(SitePlanObjectsTool, PictureWithAFixtureSitePlan) {
  Fill(12);
  TTool_SitePlan_Objects& tool = Open();
  tool.SelectObject(Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 7), true);
  const QImage map = tool.ST1Map->grab().toImage();
  // The selected object is drawn red at its map position.
  const QPoint p = ClientOf(Plan->Objects()->ReturnBrg(QStringLiteral("P00001"), 7));
  bool red = false;
  // One pure red pixel in the 7 by 7 square around the position is enough, so the exact shape of
  // the symbol does not matter.
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) red |= map.pixelColor(p + QPoint(dx, dy)) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
  EXPECT_FALSE(SaveTestPicture(tool, QStringLiteral("methods_siteplan_objects_tool")).isEmpty());
  // A second tool without a plan; help mode alone fills its controls with sample values.
  TTool_SitePlan_Objects help;
  help.SetHelpCtrlClassMode(true);
  EXPECT_EQ(help.REX2->Value(), 1000);
  EXPECT_TRUE(help.CBR->isChecked());
  EXPECT_FALSE(SaveTestPicture(help, QStringLiteral("methods_siteplan_objects_tool_help")).isEmpty());
}

}  // namespace
