// The value field of a data-sequence type, opened in the class edit panel with the
// program's registrations: a click on its node shows the field-unit frame (database unit,
// decimals, places before the point, display units), and what the user types there reaches
// the field. Pictures in English and German.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSpinBox>
#include <QMouseEvent>

#include "controller/ProgramControls.h"
#include "controller/QuarloServiceController_U.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "dictionaries/UnitTestSystem.h"
#include "gui/exchange/FRM_ParameterViews.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_DataSequenceTypes.h"
#include "support/TestPictures.h"
#include "tables/TG_FieldDefs.h"
#include "ui/KeyTyping.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/Quarlo.TreeViews.h"
#include "ui/QuarloClassEditPanel.h"
#include "ui/QuarloImages.h"

namespace {

// Drives a class edit panel with synthetic mouse and key events and checks the field definition
// behind it. SetUp builds a root object whose field has the unit m, two decimals and one display
// unit, cm. OpenField shows the panel on that root, clicks the field's tree node and returns the
// frame that appears, or null. The tests then type into the frame and compare the field with the
// input, or save a picture per language. RunPosted follows the showing, the click and the closing
// of the panel, so that queued work is done before the next step relies on it.
void RunPosted() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// A left click at the point of the widget, as the user's mouse gives it.
void ClickAt(QWidget* AWidget, QPoint At) {
  const QPointF local(At), global(AWidget->mapToGlobal(At));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(AWidget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(AWidget, &release);
}

// Gives the first item in tree order whose first column contains the text, or null. The tree stays
// expanded, which OpenField needs: an item below a collapsed parent has no visual rectangle to
// click.
QTreeWidgetItem* NodeNamed(QTreeWidget* ATree, const QString& AText) {
  ATree->expandAll();
  for (QTreeWidgetItemIterator it(ATree); *it; ++it)
    if ((*it)->text(0).contains(AText)) return *it;
  return nullptr;
}

class FieldUnitRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControllerGlobals();
    CreateGlobalImages();
    RegisterProgramControls();
    SetGlobalUnitSystem(MakeTestUnitSystem());
    Owner = TGClass_DataSequenceType::CreateRoot();
    Owner->SetName(QStringLiteral("Cone resistance"));
    Depth = Owner->GetFieldDef();
    Depth->SetField_Unit(QStringLiteral("m"));
    Depth->SetField_FmtDecimals(2);
    if (!Depth->ParameterViews()) Depth->InitQuarloClass(TGClass_ParameterViews::StaticClass(), 20);
    Depth->ParameterViews()->AddView(QStringLiteral("cm"))->SetViewDecimals(1);
  }
  void TearDown() override {
    // The panel goes first, while the unit system and the images are still there, and the events
    // it left behind are worked off before those are taken away.
    Panel.reset();
    RunPosted();
    SetGlobalUnitSystem(nullptr);
    // The language is global and the picture test ends in German, so it is set back for the next
    // test.
    UserLanguage = gstr_english;
    FreeGlobalImages();
  }
  // The panel over the field list, the field's node clicked.
  TGFRM_FieldDef_FieldUnit* OpenField() {
    // A second call, as in the picture test, replaces the panel of the first, and frames returned
    // earlier are then gone.
    Panel = std::make_unique<TQuarloClassEditPanel>();
    Panel->resize(900, 520);
    Panel->InitLink(nullptr, QEvent::Type(QEvent::User + 1), true);
    Panel->InitClassConnection(Owner.get());
    Panel->show();
    RunPosted();
    QTreeWidgetItem* node = NodeNamed(Panel->PropertyTV, Depth->GetUserClassName());
    // An ASSERT cannot be used in a function that returns a value, so the null return below ends
    // the work instead.
    EXPECT_NE(node, nullptr);
    if (!node) return nullptr;
    Panel->PropertyTV->scrollToItem(node);
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates; the scroll before it brings the point into the visible area.
    ClickAt(Panel->PropertyTV->viewport(), Panel->PropertyTV->visualItemRect(node).center());
    RunPosted();
    for (TQ3PropertyFrame* f : Panel->FrameHandler()->Frames())
      if (auto* unit = qobject_cast<TGFRM_FieldDef_FieldUnit*>(f)) return unit;
    return nullptr;
  }
  TQuarloPtr<TGClass_DataSequenceType> Owner;
  TGClass_FieldDef* Depth = nullptr;
  std::unique_ptr<TQuarloClassEditPanel> Panel;
};

}  // namespace

TEST_F(FieldUnitRoute, TheFieldsNodeShowsTheFieldUnitFrameAndEditsReachTheField) {
  TGFRM_FieldDef_FieldUnit* frame = OpenField();
  ASSERT_NE(frame, nullptr) << "the field's node shows the field-unit frame";
  EXPECT_EQ(frame->tbx_Unit->text(), QStringLiteral("m"));
  EXPECT_EQ(frame->se_Decimals->value(), 2);
  ASSERT_TRUE(frame->tbx_Unit->isEnabled());
  frame->tbx_Unit->setFocus();
  // With the old text selected the typed mm replaces the m; otherwise it would be added to it.
  frame->tbx_Unit->selectAll();
  TypeKeys(frame->tbx_Unit, QStringLiteral("mm"));
  EXPECT_EQ(Depth->Field_Unit(), QStringLiteral("mm"));
  EXPECT_EQ(Depth->ParameterViews()->Count(), 1) << "cm converts from mm: the display unit stays";
  frame->se_Decimals->setFocus();
  frame->se_Decimals->selectAll();
  TypeKeys(frame->se_Decimals, QStringLiteral("3"));
  EXPECT_EQ(Depth->Field_FmtDecimals(), 3);
  // A unit of another group drops the display units.
  frame->tbx_Unit->selectAll();
  TypeKeys(frame->tbx_Unit, QStringLiteral("kg"));
  EXPECT_EQ(Depth->Field_Unit(), QStringLiteral("kg"));
  EXPECT_EQ(Depth->ParameterViews()->Count(), 0);
}

TEST_F(FieldUnitRoute, Pictures) {
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    SCOPED_TRACE(suffix);
    // Set before OpenField, so that the panel is built in this language.
    UserLanguage = language;
    ASSERT_NE(OpenField(), nullptr);
    EXPECT_FALSE(SaveTestPicture(*Panel, QStringLiteral("field_unit_panel_%1").arg(QLatin1String(suffix))).isEmpty());
  }
}
