// The unit-system list reaches the geotechnical module configuration of the process: a unit
// system copied or removed there is copied or removed in the module's parameter views.
#include <gtest/gtest.h>

#include "dictionaries/TG_ParameterViews.h"
#include "ground/description/TG_InputProperties.h"
#include "ground/description/TG_KelvorConfig.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/ObjectClasses.h"
#include "objects/TG_GeotechnicalUnitMappings.h"
#include "tables/TG_FieldDefs.h"

namespace {
// Works on state of the whole process, the registered mappings and the module configuration.
// TearDown() resets both, as otherwise a later test would start with the views and unit systems
// left by an earlier one.
class ObjectGroundUnitMappings : public ::testing::Test {
 protected:
  void SetUp() override { RegisterObjectClasses(); }
  void TearDown() override {
    SetGeotechnicalUnitMappings(nullptr);
    FreeKelvorConfiguration();
  }
};

TEST_F(ObjectGroundUnitMappings, ForwardToTheModuleConfigurationOfTheProcess) {
  IQuarloGeotechnicalUnitMappings* mappings = KelvorGeotechnicalUnitMappings();
  ASSERT_NE(mappings, nullptr);
  // Without a configuration nothing happens.
  mappings->CopyUnitSystem(QStringLiteral("{A}"), QStringLiteral("{B}"));
  // Both calls only have to return: there is no configuration yet whose views could change.
  mappings->RemoveUnitSystem(QStringLiteral("{A}"));

  TGClass_Kelvor_Config* config = CreateKelvorConfiguration();
  auto* p = AddItemOf<TGClass_InputProperty>(config->GetInputProperties());
  p->GetNumericDefinitions()->SetPropertyUnitGUID(QStringLiteral("{KN}"));
  TGClass_FieldDef* field = p->GetFieldDef();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(p->HasNumericUnit());
  TGClass_ParameterView* view = field->ParameterViews()->AddView(QStringLiteral("kN"));
  view->UnitSystems()->AddString(QStringLiteral("{A}"));
  // From here the test goes through the registered interface, the way the unit-system list reaches
  // the module, and no longer through its own pointer.
  SetGeotechnicalUnitMappings(mappings);

  GeotechnicalUnitMappings()->CopyUnitSystem(QStringLiteral("{A}"), QStringLiteral("{B}"));
  // Copying appends {B} to a view that lists {A}, giving {A}, {B}. Removing {A} then moves {B}
  // from index 1 to index 0.
  ASSERT_EQ(view->UnitSystems()->Count(), 2);
  EXPECT_EQ(view->UnitSystems()->GetString(1), QStringLiteral("{B}"));
  GeotechnicalUnitMappings()->RemoveUnitSystem(QStringLiteral("{A}"));
  ASSERT_EQ(view->UnitSystems()->Count(), 1);
  EXPECT_EQ(view->UnitSystems()->GetString(0), QStringLiteral("{B}"));
}
}  // namespace
