// The unit-system frame on the unit systems of a graphic loaded from its saved form: the
// default chooser (an unknown default, the selected one chosen again), the fixed list with
// its disabled default node, and the quick layout, whose choice is undone when the frame
// closes.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <memory>

#include "frames/elements/ElementFrameTestSupport.h"
#include "frames/pages/PageFrames.h"
#include "frames/pages/frm_GraphicUnitSystems.h"
#include "graphics/documents/TG_Graphic.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objects/TG_UnitSystems.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

using namespace element_frames_test;

namespace {

// Drives the frame through its own controls, then compares the unit systems object, the codes that
// reached the host, and what the combo box and tree show. The fixture loads a graphic with its
// unit systems and sets a known start: metric default, empty GUID list, no quick layout. A test
// that needs another start sets it before MakeFrame, because the frame is filled there. Closing
// means destroying the frame, so a test that checks the state afterwards keeps the frame in an
// inner scope.
constexpr qint64 PCC_UnitSystem = 291;
// The hex letters are upper case, so toLower() gives a different string for the same system; the
// quick layout test relies on that.
const QString kSoilGUID = QStringLiteral("{0F0E5A6B-1C2D-4E3F-8A9B-C0D1E2F3A4B5}");
// Given to no unit system here, so a lookup by it finds nothing.
const QString kLostGUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

class GraphicUnitSystems : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareElementFrameTests();
    // Drops the unit systems an earlier test left, so the soil system joins a fresh set and the
    // expected combo counts of 4 and 5 hold.
    FreeGlobalUnitSystemsHolder();
    TGClass_UnitSystems* systems = GlobalUnitSystemsHolder()->UnitSystems();
    auto* soil = AddItemOf<TGClass_UnitSystem>(systems);
    soil->SetGUID(kSoilGUID);
    soil->Name()->AddString(gstr_english, QStringLiteral("Soil mechanics"));
    soil->Name()->AddString(gstr_german, QStringLiteral("Bodenmechanik"));
    Graphic = TGClass_Graphic::CreateRoot();
    LoadFormFixture(*Graphic, QStringLiteral("TGClass_Graphic"));
    Units = Graphic->GetGraphicUnitSystems();
    LoadFormFixture(*Units, QStringLiteral("TGClass_GraphicUnitSystems"));
    // These settings must follow both loads, which would otherwise put the fixtures' own values in
    // their place.
    Units->SetPVBoolean(1, false);
    Units->GetUnitSystemGUIDs()->SetText(QString());
    Units->SetDefaultUnitSystem(MetricUnitSystemGUID);
    Graphic->SetIsQuickLayout(false);
  }
  void TearDown() override {
    // Posted work runs while the unit systems still exist. The language is put back below because
    // Pictures changes it.
    RunPosted();
    FreeGlobalUnitSystemsHolder();
    UserLanguage = gstr_english;
  }
  // The lookup by object and the lookup by class name must both lead to this frame class. Codes
  // posted while the frame fills are dropped by Host.Clear, so a test counts only what its own
  // steps post.
  std::unique_ptr<TGFRM_GraphicUnitSystems> MakeFrame() {
    TQuarloFrameClasses classes;
    RegisterPageFrames(classes);
    EXPECT_EQ(classes.FindClass(Units, nullptr), FrameClassOf<TGFRM_GraphicUnitSystems>());
    EXPECT_EQ(classes.FindClass(Units, nullptr), PageFrameClassByName(QStringLiteral("TGFRM_GraphicUnitSystems")));
    auto frame = std::make_unique<TGFRM_GraphicUnitSystems>(nullptr);
    frame->SetPropertyClassObject(Units, &Host.Handler);
    frame->SetupEdits();
    Host.Clear();
    return frame;
  }
  // In Qt setCurrentIndex does not emit activated, which is kept for a user's choice, so the
  // signal is emitted by hand. A missing text fails the assertion but leaves only this helper; the
  // calling test runs on.
  static void Choose(TGFRM_GraphicUnitSystems& Frame, const QString& Text) {
    const int i = Frame.ddl_Default->findText(Text);
    ASSERT_GE(i, 0) << Text.toStdString();
    Frame.ddl_Default->setCurrentIndex(i);
    emit Frame.ddl_Default->activated(i);
  }
  // Searches the top-level nodes only and returns the first match or null. Look a node up again
  // after the tree is rebuilt, since an earlier result may then be stale.
  static QTreeWidgetItem* Node(TGFRM_GraphicUnitSystems& Frame, const QString& Text) {
    for (int i = 0; i < Frame.FTree->topLevelItemCount(); ++i)
      if (Frame.FTree->topLevelItem(i)->text(0) == Text) return Frame.FTree->topLevelItem(i);
    return nullptr;
  }
  TQuarloPtr<TGClass_Graphic> Graphic;
  // Taken from Graphic and not owned here, so Graphic must outlive its use.
  TGClass_GraphicUnitSystems* Units = nullptr;
  // Frames hold the address of its Handler; as locals of a test they are gone before this member.
  TFrameHost Host;
};

TEST_F(GraphicUnitSystems, FilledFromItsStoredFormStoresAndPostsNothing) {
  // Loading again undoes the start values of SetUp, so the fixture's stored values are what the
  // frame shows.
  LoadFormFixture(*Units, QStringLiteral("TGClass_GraphicUnitSystems"));
  const QByteArray before = Units->SaveQuarloClassToBytes();
  {
    auto frame = MakeFrame();
    // A second fill, after MakeFrame has cleared the host, so any code it posted would be seen
    // below.
    frame->SetupEdits();
    EXPECT_EQ(frame->cbx_Fixed->isChecked(), Units->UnitSystemFixed());
    EXPECT_EQ(frame->cbx_AllowQuickConfig->isChecked(), Units->AllowQuickConfig());
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
  // Compared once the frame is destroyed, so a write on closing would show as well.
  EXPECT_EQ(Units->SaveQuarloClassToBytes().toHex().toStdString(), before.toHex().toStdString());
}

TEST_F(GraphicUnitSystems, ChoosingTheDefault) {
  auto frame = MakeFrame();
  EXPECT_EQ(frame->ddl_Default->count(), 4) << "database units, metric, US customary, the user's system";
  // Entry 1 is the metric system, the default that SetUp stored.
  EXPECT_EQ(frame->ddl_Default->currentIndex(), 1);
  Choose(*frame, frame->ddl_Default->currentText());
  EXPECT_TRUE(Host.Codes().isEmpty()) << "the selected one chosen again posts nothing";
  Choose(*frame, QStringLiteral("Soil mechanics"));
  EXPECT_EQ(Units->DefaultUnitSystem(), kSoilGUID);
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_UnitSystem});
  EXPECT_FALSE(frame->pan_Systems->isVisibleTo(frame.get())) << "no fixed list, no tree";
}

TEST_F(GraphicUnitSystems, AnUnknownDefaultStaysUntilARealOneIsChosen) {
  Units->SetDefaultUnitSystem(kLostGUID);
  auto frame = MakeFrame();
  // The unknown entry stands in front of the usual four, so the real entries sit one place lower
  // until it goes.
  ASSERT_EQ(frame->ddl_Default->count(), 5);
  EXPECT_EQ(frame->ddl_Default->itemText(0), QStringLiteral("unknown"));
  EXPECT_EQ(frame->ddl_Default->currentIndex(), 0);
  Choose(*frame, QStringLiteral("unknown"));
  EXPECT_EQ(Units->DefaultUnitSystem(), kLostGUID) << "the unknown entry stores nothing";
  EXPECT_TRUE(Host.Codes().isEmpty());
  Choose(*frame, QStringLiteral("Soil mechanics"));
  EXPECT_EQ(Units->DefaultUnitSystem(), kSoilGUID);
  EXPECT_EQ(frame->ddl_Default->count(), 4) << "the unknown entry is gone";
  EXPECT_EQ(frame->ddl_Default->currentText(), QStringLiteral("Soil mechanics"));
  EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_UnitSystem});
}

// In a quick layout too a default the unit model does not know shows as "unknown" rather than
// as the first system, and choosing it stores nothing.
TEST_F(GraphicUnitSystems, AQuickLayoutShowsAnUnknownDefaultAsUnknown) {
  Graphic->SetIsQuickLayout(true);
  Units->SetDefaultUnitSystem(kLostGUID);
  {
    auto frame = MakeFrame();
    ASSERT_EQ(frame->ddl_Default->count(), 5);
    EXPECT_EQ(frame->ddl_Default->itemText(0), QStringLiteral("unknown"));
    EXPECT_EQ(frame->ddl_Default->currentIndex(), 0);
    Choose(*frame, QStringLiteral("unknown"));
    EXPECT_EQ(Units->DefaultUnitSystem(), kLostGUID);
    EXPECT_TRUE(Host.Codes().isEmpty());
  }
  // Only the unknown entry was chosen, which does not count as a changed default when the frame
  // closes.
  EXPECT_FALSE(Units->QVCDefaultUnitSystemChanged);
  // A known default lists no such entry.
  Units->SetDefaultUnitSystem(kSoilGUID);
  auto frame = MakeFrame();
  EXPECT_EQ(frame->ddl_Default->count(), 4);
  EXPECT_EQ(frame->ddl_Default->currentText(), QStringLiteral("Soil mechanics"));
}

TEST_F(GraphicUnitSystems, TheFixedList) {
  auto frame = MakeFrame();
  frame->cbx_Fixed->click();
  EXPECT_TRUE(Units->UnitSystemFixed());
  EXPECT_TRUE(Units->GetUnitSystemGUIDs()->HasString(MetricUnitSystemGUID, false)) << "the default joins the list";
  EXPECT_TRUE(frame->pan_Systems->isVisibleTo(frame.get()));
  QTreeWidgetItem* metric = Node(*frame, frame->ddl_Default->currentText());
  ASSERT_NE(metric, nullptr);
  EXPECT_TRUE(frame->FTree->IsChecked(metric));
  EXPECT_FALSE(frame->FTree->NodeEnabled(metric)) << "the default cannot leave a fixed list";
  Choose(*frame, QStringLiteral("Soil mechanics"));
  EXPECT_EQ(Units->GetUnitSystemGUIDs()->Count(), 2) << "the new default is added";
  QTreeWidgetItem* soil = Node(*frame, QStringLiteral("Soil mechanics"));
  ASSERT_NE(soil, nullptr);
  EXPECT_TRUE(frame->FTree->IsChecked(soil));
  EXPECT_FALSE(frame->FTree->NodeEnabled(soil));
  // Looked up again because the new default rebuilt the tree. Entry 1 of the combo box is still
  // the metric system.
  metric = Node(*frame, frame->ddl_Default->itemText(1));
  EXPECT_TRUE(frame->FTree->NodeEnabled(metric)) << "the tree was rebuilt for the new default";
  // Clearing the check takes the GUID out and setting it puts it back once, so the list goes from
  // two to one and back to two.
  frame->FTree->SetChecked(metric, false);
  EXPECT_FALSE(Units->GetUnitSystemGUIDs()->HasString(MetricUnitSystemGUID, false));
  frame->FTree->SetChecked(metric, true);
  EXPECT_TRUE(Units->GetUnitSystemGUIDs()->HasString(MetricUnitSystemGUID, false));
  EXPECT_EQ(Units->GetUnitSystemGUIDs()->Count(), 2);
  // A GUID no system has shows as an "unknown" node, whose check reaches for nothing.
  Units->GetUnitSystemGUIDs()->AddString(kLostGUID);
  // The GUID went straight into the object, not through the frame, so the tree is rebuilt by hand.
  frame->BuildUnitSystemTree();
  QTreeWidgetItem* lost = Node(*frame, QStringLiteral("unknown"));
  ASSERT_NE(lost, nullptr);
  frame->FTree->SetChecked(lost, false);
  EXPECT_TRUE(Units->GetUnitSystemGUIDs()->HasString(kLostGUID, false));
  // Switching the fixed list off empties it, from three GUIDs to none, the unknown one included.
  frame->cbx_Fixed->click();
  EXPECT_FALSE(Units->UnitSystemFixed());
  EXPECT_EQ(Units->GetUnitSystemGUIDs()->Count(), 0);
  EXPECT_FALSE(frame->pan_Systems->isVisibleTo(frame.get()));
  frame->cbx_AllowQuickConfig->click();
  // The starting state comes from the fixture, so the object is compared with the box and not with
  // a fixed value.
  EXPECT_EQ(Units->AllowQuickConfig(), frame->cbx_AllowQuickConfig->isChecked());
  EXPECT_TRUE(Host.Codes() == QList<qint64>{PCC_UnitSystem}) << "only the default's change posts";
}

TEST_F(GraphicUnitSystems, AQuickLayoutRestoresTheStoredDefaultOnClosing) {
  Graphic->SetIsQuickLayout(true);
  Units->SetUnitSystemFixed(true);
  // The lower-case spelling must still match the soil system, or Choose below would not find its
  // text.
  Units->GetUnitSystemGUIDs()->AddString(kSoilGUID.toLower());
  {
    auto frame = MakeFrame();
    EXPECT_EQ(frame->lbl_Default->text(), QStringLiteral("Unit system:"));
    EXPECT_EQ(frame->height(), frame->ddl_Default->y() + frame->ddl_Default->height() + 7);
    ASSERT_EQ(frame->ddl_Default->count(), 2) << "only the fixed list, its GUIDs compared without case";
    Choose(*frame, QStringLiteral("Soil mechanics"));
    EXPECT_EQ(Units->DefaultUnitSystem(), kSoilGUID);
    EXPECT_EQ(Host.Codes(), QList<qint64>{PCC_UnitSystem});
    // While the frame is open the choice is in force and posted, but the flag stays false; it
    // turns true on closing, when the default goes back to metric.
    EXPECT_FALSE(Units->QVCDefaultUnitSystemChanged);
  }
  EXPECT_EQ(Units->DefaultUnitSystem(), MetricUnitSystemGUID) << "the stored layout keeps its default";
  EXPECT_TRUE(Units->QVCDefaultUnitSystemChanged);
  {
    // Opened and closed without a choice, which clears the flag the first frame left set.
    auto frame = MakeFrame();
  }
  EXPECT_FALSE(Units->QVCDefaultUnitSystemChanged) << "no other choice this time";
}

TEST_F(GraphicUnitSystems, Pictures) {
  Units->SetUnitSystemFixed(true);
  Units->GetUnitSystemGUIDs()->AddString(kSoilGUID);
  for (const auto& [language, suffix] : {std::pair{gstr_english, "en"}, std::pair{gstr_german, "de"}}) {
    // Set before the frame is made, so that it is filled in this language.
    UserLanguage = language;
    auto frame = MakeFrame();
    EXPECT_FALSE(
        SaveTestPicture(*frame, QStringLiteral("TGFRM_GraphicUnitSystems_") + QLatin1String(suffix)).isEmpty());
  }
  Graphic->SetIsQuickLayout(true);
  // The loop ends with German, so the quick layout is pictured in German too.
  auto quick = MakeFrame();
  EXPECT_FALSE(SaveTestPicture(*quick, QStringLiteral("TGFRM_GraphicUnitSystems_Quick")).isEmpty());
}

}  // namespace
