// Every class the graphic primitives attach is known under its committed identifier and is
// created from it.
#include <gtest/gtest.h>

#include "graphics/primitives/GraphicPrimitiveClasses.h"

TEST(GraphicPrimitiveRegistration, EveryAttachedClassIsCreatedFromItsIdentifier) {
  ASSERT_NO_THROW(RegisterGraphicPrimitiveClasses());
  ASSERT_FALSE(GraphicPrimitiveClasses().isEmpty());
  for (TG_QuarloClass cls : GraphicPrimitiveClasses()) {
    const TG_ClassRegistryEntry* entry = QuarloClassRegistry().EntryByName(cls->ClassName());
    ASSERT_NE(entry, nullptr) << cls->Name;
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(entry->QuarloClassGUID), cls) << cls->Name;
    EXPECT_EQ(CreateQuarloClassByGUID(entry->QuarloClassGUID)->ClassType(), cls) << cls->Name;
  }
  EXPECT_NO_THROW(RegisterGraphicPrimitiveClasses());
}
