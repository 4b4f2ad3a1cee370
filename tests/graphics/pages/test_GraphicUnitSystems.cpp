// The unit systems of a document: defaults, the fixed list and its rules, and the quick-view
// flag cleared by every load.
#include <gtest/gtest.h>

#include "graphics/pages/GraphicPageClasses.h"
#include "graphics/pages/TG_GraphicUnitSystems.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// Drives the unit-system settings of a document through its setters and reads the resulting list
// back as text. SetUp registers the page classes and loads the string resources before it creates
// the root object, so each test starts from a fresh, unfixed state. List() splits the stored text
// into GUIDs, which lets the comparisons cover content and order at once.
class GraphicUnitSystems : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicPageClasses();
    LoadAllStringResources();
    systems = TGClass_GraphicUnitSystems::CreateRoot();
  }
  // Empty parts are skipped, so an entry for the empty GUID doesn't show up here; a test of such
  // an entry has to use Count() or IsUnitSystemChecked().
  QStringList List() const { return systems->GetUnitSystemGUIDs()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
  TQuarloPtr<TGClass_GraphicUnitSystems> systems;
  const QString metric = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000001}");
  const QString imperial = QStringLiteral("{0A1B2C3D-0000-4000-8000-000000000002}");
};

TEST_F(GraphicUnitSystems, ANewObjectIsNotFixedAndNamesNothing) {
  EXPECT_FALSE(systems->UnitSystemFixed());
  EXPECT_EQ(systems->GetUnitSystemGUIDs()->Count(), 0);
  EXPECT_EQ(systems->DefaultUnitSystem(), QString());
  EXPECT_FALSE(systems->AllowQuickConfig());
  EXPECT_FALSE(systems->QVCDefaultUnitSystemChanged);
  const TUserLanguageScope english(gstr_english);
  EXPECT_EQ(systems->UserClassName(), QStringLiteral("Unit systems"));
}

TEST_F(GraphicUnitSystems, FixingAddsTheDefaultOnceAndUnfixingEmptiesTheList) {
  systems->SetDefaultUnitSystem(metric);
  systems->SetUnitSystemChecked(imperial, true);
  // Checking a listed GUID again must not add a second entry.
  systems->SetUnitSystemChecked(imperial, true);
  EXPECT_EQ(List(), QStringList{imperial});
  // The list is emptied although this test has not called SetUnitSystemFixed(true) yet.
  systems->SetUnitSystemFixed(false);
  EXPECT_TRUE(List().isEmpty());
  systems->SetUnitSystemFixed(true);
  EXPECT_EQ(List(), QStringList{metric});
  systems->SetUnitSystemFixed(true);
  EXPECT_EQ(List(), QStringList{metric});
  // The default cannot be unchecked while the list is fixed; another one can.
  systems->SetUnitSystemChecked(imperial, true);
  EXPECT_FALSE(systems->SetUnitSystemChecked(metric, false));
  EXPECT_TRUE(systems->SetUnitSystemChecked(imperial, false));
  EXPECT_EQ(List(), QStringList{metric});
  // An empty default is added too.
  systems->SetUnitSystemFixed(false);
  systems->SetDefaultUnitSystem(QString());
  systems->SetUnitSystemFixed(true);
  EXPECT_EQ(systems->GetUnitSystemGUIDs()->Count(), 1);
  EXPECT_TRUE(systems->IsUnitSystemChecked(QString()));
}

TEST_F(GraphicUnitSystems, ALoadClearsTheQuickViewFlag) {
  systems->SetDefaultUnitSystem(metric);
  systems->SetUnitSystemFixed(true);
  systems->QVCDefaultUnitSystemChanged = true;
  // The flag is true when the bytes are written, so the false read afterwards comes from the load.
  // The load goes into the same, already filled object, and the single GUID shows that the stored
  // entry isn't added to the one already there.
  systems->LoadQuarloClassFromBytes(systems->SaveQuarloClassToBytes());
  EXPECT_FALSE(systems->QVCDefaultUnitSystemChanged);
  EXPECT_TRUE(systems->UnitSystemFixed());
  EXPECT_EQ(List(), QStringList{metric});
}

}  // namespace
