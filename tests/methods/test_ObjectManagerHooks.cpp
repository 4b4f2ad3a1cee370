// What the methods library installs: while the object manager window lives, the locations
// of a project as its tree lists them, which a single-object frame then offers in its choice
// list (and shows the drop hint without the window); and the coordinate dialog that a mask
// button of an input mask opens.
#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "../objectdata/EditObjectFixture.h"
#include "../objects/ObjectFixture.h"

#include "MethodsTestSupport.h"
#include "frames/queries/FRM_SObjectFrame.h"
#include "frames/queries/maskeditor/QuarloMaskEditor.h"
#include "objecttypes/TG_Mask.h"
#include "graphics/documents/GraphicDocumentClasses.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/documents/TG_ProjectLocations.h"
#include "graphics/documents/TG_ObjectFrames.h"
#include "graphics/elements/TG_GraphicObjects.h"
#include "methods/QuarloObjectManager.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestPictures.h"
#include "ui/QuarloModalRun.h"

namespace {

// Checks two hooks that the methods library sets, once per server parameter, with the graphic
// document classes registered on top of the shared fixture. The first test follows a global source
// of project locations: null at the start, present while the object manager window lives, useful
// to a frame only after the project's node is expanded, and null again when the window is
// destroyed. The second clicks one mask button in three states: no dialog hook, hook without a
// dictionary, hook with one. Both tests work on global state, so the order of their steps matters.
class ObjectManagerHooks : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    RegisterGraphicDocumentClasses();
  }
};

QStringList Lines(const QListWidget* AList) {
  QStringList lines;
  for (int i = 0; i < AList->count(); ++i) lines << AList->item(i)->text();
  return lines;
}

TEST_P(ObjectManagerHooks, TheSingleObjectFrameOffersTheLocationsOfTheManagersTree) {
  EXPECT_EQ(ProjectLocationsSource(), nullptr);
  auto graphic = TGClass_Graphic::CreateRoot();
  auto* element = AddItemOf<TGClass_SObjectFrame>(graphic->GetGraphicObjects());
  TGClass_SObjectFrameParams* p = element->FrameParams();
  p->SetConnectionType(QLSCon_Link);
  p->GetProjectParams()->SetPrjID(QStringLiteral("P00001"));
  p->GetProjectParams()->SetPrjDatabaseName(QStringLiteral("LIVE"));
  p->SetLocationID(2);
  // Makes a new frame on each call, so a check sees the locations source as it is at that moment
  // and not what an earlier frame picked up.
  auto fill = [&] {
    auto frame = std::make_unique<TGFRM_SObjectFrame>(nullptr);
    frame->SetPropertyClassObject(p, nullptr);
    frame->SetupEdits();
    return frame;
  };
  // isHidden() reads the explicit hide flag, so it tells the two panels apart although the frame
  // is never shown; isVisible() would be false for both.
  EXPECT_FALSE(fill()->PNHint->isHidden()) << "without the window: the drop hint";

  TQOMDB_Database* db = OpenObjectManager();
  ASSERT_NE(db, nullptr);
  ASSERT_NE(ProjectLocationsSource(), nullptr);
  EXPECT_FALSE(fill()->PNHint->isHidden()) << "the project is not open in the tree yet";
  TQOMDB_Project* project = db->SearchProjektKnoten(QStringLiteral("P00001"));
  ASSERT_NE(project, nullptr);
  // An installed source is not enough: the check above still got the hint. The locations are there
  // for the frame only after this expansion.
  project->TreeViewUI_ExpandNode(false);
  {
    // One named frame serves the four checks and the picture; the block ends its life before the
    // window is destroyed.
    auto frame = fill();
    EXPECT_TRUE(frame->PNHint->isHidden());
    EXPECT_FALSE(frame->PNSelect->isHidden());
    EXPECT_EQ(frame->LocList->count(), 3) << Lines(frame->LocList).join(u',').toStdString();
    EXPECT_FALSE(SaveTestPicture(*frame, QStringLiteral("TGFRM_SObjectFrame_ObjectManager")).isEmpty());
  }
  FManager.reset();
  EXPECT_EQ(ProjectLocationsSource(), nullptr) << "the window takes its source with it";
  EXPECT_FALSE(fill()->PNHint->isHidden());
}

// Button 2 of a "LGRBSTV2" mask opens the coordinate dialog of the methods library once the
// library's forms are registered; before, the button does nothing. Without a dictionary of
// the EPSG field the dialog is refused with its message, which is shown.
TEST_P(ObjectManagerHooks, TheCoordinateButtonOfAMaskOpensTheCoordinateDialog) {
  // The hook is global and this test registers the forms itself, so a run for an earlier server
  // would leave it set and spoil the check for an empty hook.
  SetMaskEditorCoordinateDialog({});
  // EPSG is a field of LGR2STAM, not of the mask's own table LGRBSTV2; the dictionary is therefore
  // attached to the former further down.
  TQuarloPtr<TGClass_ObjectTypeDefinitions> defs = objectfixture::MakeDefinitions(
      QStringLiteral("LGRBTYPE"), {{"LGR2STAM", 1, {"LOCID", "EPSG", "XCOORD:N", "YCOORD:N", "XCOORD_UTM:N", "YCOORD_UTM:N",
                                                "XCOORD_4:N", "YCOORD_4:N", "XCOORD_5:N", "YCOORD_5:N"}},
                                   {"LGRBSTV2", 1, {"LOCID", "RECID", "NAME", "XCOORD"}}});
  TQuarloPtr<TGClass_QuarloEditObject> object = TGClass_QuarloEditObject::CreateRoot();
  object->RUNTIME_Initialisation(QStringLiteral("P00012"), 7, defs.get(), QStringLiteral("LGRBTYPE"));
  TGClass_Table* table = object->TABLES_TableNeeded(QStringLiteral("LGRBSTV2"));
  objectfixture::AddRow(table, {{2, QStringLiteral("old")}});
  auto mask = TGClass_Mask::CreateRoot();
  TGClass_MaskPage* page = mask->GetMaskPages()->AddPage();
  auto* b = AddItemOf<TGClass_MaskItem_Button>(page->GetMaskItems());
  // The ID decides the widget's object name: 2 gives "B2", by which the button is found below.
  b->SetButtonID(2);
  b->GetPosition()->SetBounds(120, 10, 60, 21);
  QWidget owner;
  owner.resize(400, 200);
  TQuarloMaskEditor editor(&owner);
  editor.Initalize(object.get(), MSKEdLayerGeneralData, QStringLiteral("LGRBSTV2"), mask.get(), false);
  editor.ShowData(false);
  editor.SetEditMode(true, false);
  auto* button = editor.GetQuarloPage(0)->findChild<QPushButton*>(QStringLiteral("B2"));
  ASSERT_NE(button, nullptr);
  QStringList opened, errors;
  // Stands in for running a dialog: it notes the class name and answers Rejected, so the test does
  // not wait for a user and the dialog counts as cancelled.
  SetQuarloModalRunner([&](QDialog& ADialog) {
    opened << QString::fromLatin1(ADialog.metaObject()->className());
    return int(QDialog::Rejected);
  });
  QuarloUIBridge().SetUIOnShowException([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
  button->click();
  EXPECT_TRUE(opened.isEmpty()) << "no dialog installed yet";
  RegisterMethodsForms();
  ASSERT_TRUE(bool(MaskEditorCoordinateDialog()));
  // The same button, made before the registration, now gets as far as the refusal, so the hook is
  // looked up at the click and not when the page is built.
  button->click();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(errors.size(), 1) << "no dictionary: refused";
  EXPECT_TRUE(errors[0].contains(ResStr(2737).left(20))) << errors[0].toStdString();
  editfixture::RegisteredDictionary("EPSGDIC", {"25833\tETRS89 / UTM 33N", "31468\tGauss-Krueger 4"});
  editfixture::FieldOf(object.get(), "LGR2STAM", "EPSG")->SetField_Dic(QStringLiteral("EPSGDIC"));
  button->click();
  EXPECT_EQ(opened, QStringList{QStringLiteral("TDLG_GetCoordinates")}) << errors.join(u'|').toStdString();
  // Both handlers refer to local variables of this test, so they are taken out before those
  // variables go.
  QuarloUIBridge().SetUIOnShowException({});
  EXPECT_EQ(table->GetRecord(0)->GetValue(2), QStringLiteral("old")) << "cancelled: nothing applied";
  SetQuarloModalRunner(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Servers, ObjectManagerHooks, QUARLO_NAVIGATION_SERVERS);

}  // namespace
