// Datasets, their container and action results in the JSON export.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "service/QuarloServiceClasses.h"
#include "project/TG_QuarloDataset.h"
#include "objectmodel/Quarlo.JSON.h"
#include "support/TestSupport.h"

namespace {

nlohmann::ordered_json Parse(const QString& text) { return nlohmann::ordered_json::parse(text.toStdString()); }

TEST(Datasets, ContainerExportEmbedsTheTables) {
  RegisterControllerClasses();
  auto container = TGClass_QuarloDataContainer::CreateRoot();
  EXPECT_EQ(Parse(SaveToJSONExportString(*container))["TGClass_QuarloDataContainer"]["QuarloDatasets"],
            nlohmann::ordered_json::array());
  TGClass_QuarloDataset* a = container->QuarloDatasets()->AddDataset();
  a->SetDescriptor(QStringLiteral("LOC"));
  a->SetTable(QStringLiteral("[{\"ID\":1},{\"ID\":2}]"));
  TGClass_QuarloDataset* b = container->QuarloDatasets()->AddDataset();
  b->SetDescriptor(QStringLiteral("BAD"));
  b->SetTable(QStringLiteral("not json"));
  const auto doc = Parse(SaveToJSONExportString(*container));
  const auto& sets = doc["TGClass_QuarloDataContainer"]["QuarloDatasets"];
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0]["Descriptor"], "LOC");
  EXPECT_EQ(sets[0]["DataFormat"], 3);
  EXPECT_TRUE(sets[0]["Dataset"].is_array());
  EXPECT_EQ(sets[0]["Dataset"][1]["ID"], 2);
  EXPECT_EQ(sets[1]["Dataset"], "not json");
}

TEST(Datasets, ActionResultExport) {
  RegisterControllerClasses();
  auto result = TGClass_SystemDataActionResult::CreateRoot();
  result->SetSuccess(true);
  result->SetResultMessage(QStringLiteral("done"));
  const auto doc = Parse(SaveToJSONExportString(*result));
  EXPECT_EQ(doc["TGClass_SystemDataActionResult"]["Success"], true);
  EXPECT_EQ(doc["TGClass_SystemDataActionResult"]["ResultMessage"], "done");
}

}  // namespace
