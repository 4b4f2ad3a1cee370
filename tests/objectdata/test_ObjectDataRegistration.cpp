#include <gtest/gtest.h>

#include "objectdata/ObjectDataClasses.h"
#include "project/TG_Database.h"

// The start-up registration gives the structure update of a database its object maintenance.
TEST(ObjectDataRegistration, TheStructureUpdateReachesTheObjectMaintenance) {
  TGClass_Database::SetStructureObjectMaintenance({});
  RegisterObjectDataClasses();
  EXPECT_TRUE(bool(TGClass_Database::StructureObjectMaintenance().CalculateFormulas));
  EXPECT_TRUE(bool(TGClass_Database::StructureObjectMaintenance().ConvertSndToBlob));
}
