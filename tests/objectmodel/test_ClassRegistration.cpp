// The object model's start-up routine for its classes.
#include <gtest/gtest.h>

#include <cstring>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objectmodel/TG_StringResources.h"
#include "support/TestSupport.h"

namespace {

// The row of either identifier table with that identifier; nullptr when none.
const TQuarloClassIDRow* TableRow(quint16 id) {
  // The two row functions share one signature, so their addresses can be looped over. The GIS
  // table is not searched here.
  for (auto rowsOf : {&QuarloDataClassIDRows, &QuarloClassIDRows}) {
    qsizetype count = 0;
    const TQuarloClassIDRow* rows = rowsOf(count);
    for (qsizetype i = 0; i < count; ++i)
      if (rows[i].ClassID == id) return &rows[i];
  }
  return nullptr;
}

}  // namespace

// Follows each class from its name to its registry entry, from the entry's number back to the
// class and to the table row, and finally to a new instance. A class listed under a wrong name or
// number breaks one of these links.
TEST(ClassRegistration, StartUpRoutineAttachesEveryClassUnderItsTableRow) {
  ASSERT_NO_THROW(RegisterObjectModelClasses());
  ASSERT_FALSE(ObjectModelClasses().isEmpty());
  for (TG_QuarloClass cls : ObjectModelClasses()) {
    const TG_ClassRegistryEntry* entry = QuarloClassRegistry().EntryByName(cls->ClassName());
    // Stops the test here, as the lines below read through the pointer. The class name in the
    // message tells which class lacks an entry.
    ASSERT_NE(entry, nullptr) << cls->Name;
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(entry->QuarloClassGUID), cls) << cls->Name;
    const TQuarloClassIDRow* row = TableRow(entry->QuarloClassGUID);
    ASSERT_NE(row, nullptr) << cls->Name;
    EXPECT_STREQ(row->ClassName, cls->Name);
    EXPECT_EQ(CreateQuarloClassByGUID(entry->QuarloClassGUID)->ClassType(), cls) << cls->Name;
  }
  // A second run changes nothing.
  EXPECT_NO_THROW(RegisterObjectModelClasses());
  EXPECT_EQ(QuarloClassRegistry().GetQuarloClass(440), TGClass_StringResourceEntry::StaticClass());
}
