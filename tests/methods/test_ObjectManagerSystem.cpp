// The object manager window from its own root on a small system configuration: the system
// folder beside no databases (the system library is not loaded here), a change of the
// library refreshing the folders through the window, and its picture.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "SystemFolderTestSupport.h"
#include "base/Quarlo.IOUtils.h"
#include "config/TG_QuarloConfig.h"
#include "config/TG_QuarloConfigSections.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "measurements/TG_MeasurementDescription.h"
#include "methods/QuarloObjectManager.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "queries/TG_GQSystemQueries.h"
#include "service/QuarloSystemTreeNotify.h"
#include "support/TestPictures.h"
#include "ui/Quarlo.Controls.h"

namespace {
class ObjectManagerSystem : public SystemFolderTest {
 protected:
  void SetUp() override {
    SystemFolderTest::SetUp();
    QuarloConfig()->ConfigSystem()->SystemEdit = false;
    QuarloConfig()->ConfigSystem()->SystemPasswordOK = false;
    FRegistration->AddRegistrationItem(QStringLiteral("DICA"), QStringLiteral("Soil"), QString(), 0, 0);
    FRegistration->AddRegistrationItem(QStringLiteral("DICC"), QStringLiteral("Colours"), QString(), 0, 0);
  }
};

TEST_F(ObjectManagerSystem, TheSystemFolderRefreshesThroughTheWindowAndIsPictured) {
  FWindow = std::make_unique<TQuarloObjectManager>();
  FWindow->resize(760, 480);
  TQOM_Elementar* root = FWindow->Root();
  ASSERT_TRUE(QuarloDynCast<TQOM_Quarlo>(root));
  // Without a loaded system library the root holds the system folder only.
  ASSERT_EQ(root->ChildNodes().size(), 1);
  auto* sys = QuarloDynCast<TQOMSY_System>(root->ChildNodes().first());
  ASSERT_NE(sys, nullptr);
  sys->TreeViewUI_ExpandNode(false);
  auto* dicts = sys->FirstChildOf<TQOMSY_Dictionaries>();
  ASSERT_NE(dicts, nullptr);
  dicts->TreeViewUI_ExpandNode(false);
  ASSERT_EQ(dicts->ChildNodes().size(), 2);
  DictionaryRegistrationRoot()->AddRegistrationItem(QStringLiteral("DICD"), QStringLiteral("Rocks"), QString(), 0, 0);
  // The installation's notice reaches the window's tree: the folders are rebuilt and the
  // object types folder is selected.
  ObjectTypesInstalledRefresh();
  dicts = sys->FirstChildOf<TQOMSY_Dictionaries>();
  ASSERT_NE(dicts, nullptr);
  EXPECT_EQ(dicts->ChildNodes().size(), 3);
  EXPECT_EQ(FWindow->SelectedNode(), sys->FirstChildOf<TQOMSY_ObjectTypes>());
  dicts->TreeViewUI_ExpandNode(false);
  sys->TreeViewUI_SelectNode();
  FWindow->show();
  EXPECT_FALSE(SaveTestPicture(*FWindow, QStringLiteral("methods_object_manager_system")).isEmpty());
}
}  // namespace
