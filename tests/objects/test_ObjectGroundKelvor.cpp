// A location object as the location of the geotechnical objects it carries as class data:
// they read and write its general data and its general table through it.
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "ground/description/TG_KelvorGroundMass.h"
#include "ground/description/TG_KelvorLocation.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// Each test gets a fresh object with three table structures, of which GEN and GMDATA are given
// tables here. Q1GROOPT stays a structure without a table, because the general-table test starts
// from its absence. Mass is a bare pointer to the class data held by the GMDATA table, so it must
// not be used once that table or Object is gone.
class ObjectGroundKelvor : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    Object = MakeObject(QStringLiteral("Q1GRGRM"), {{"GEN", 1, {"OBJECTOPT", "LONGNAME", "SHORTNAME"}},
                                                    {"Q1GROOPT", 3, {"METHOD"}},
                                                    {"GMDATA", 3, {"X"}}});
    // Index 0 is OBJECTOPT, the first field listed for GEN. The value "1" makes the mass a
    // generator; LONGNAME and SHORTNAME stay unset until a test writes them.
    AddRow(Object->TABLES_TableNeeded(QStringLiteral("GEN")), {{0, QStringLiteral("1")}});
    TGClass_Table* holder = Object->TABLES_TableNeeded(QStringLiteral("GMDATA"));
    ASSERT_NE(holder, nullptr);
    // release() gives up the smart pointer's ownership as the class data goes to the table. The
    // typed pointer is then fetched back from the table, which also proves that the table really
    // carries this class.
    holder->SetTableClassData(TGClass_KelvorO_GroundMass::CreateRoot().release());
    Mass = dynamic_cast<TGClass_KelvorO_GroundMass*>(holder->TableClassData());
    ASSERT_NE(Mass, nullptr);
  }
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_KelvorO_GroundMass* Mass = nullptr;
};

TEST_F(ObjectGroundKelvor, TheGroundMassFindsItsLocation) {
  // The location is an interface base of the object, so the cast compares the address of that base
  // part and not that of the whole object.
  EXPECT_EQ(KelvorLocationOf(Mass), static_cast<IKelvorLocationObject*>(Object.get()));
}

TEST_F(ObjectGroundKelvor, AGeneratorOrAResultByTheObjectOption) {
  EXPECT_TRUE(Mass->IsGenerator());
  // The mass is not loaded again after the change from "1" to "2", so IsGenerator() has to look at
  // the object's current general data and may not keep an earlier answer.
  Object->GENDATA_SetFieldContent(QStringLiteral("OBJECTOPT"), QStringLiteral("2"), true, false);
  EXPECT_FALSE(Mass->IsGenerator());
}

TEST_F(ObjectGroundKelvor, GeneralDataThroughTheLocation) {
  IKelvorLocationObject* location = Object.get();
  EXPECT_TRUE(location->KelvorHasGeneralDataField(QStringLiteral("LONGNAME")));
  EXPECT_FALSE(location->KelvorHasGeneralDataField(QStringLiteral("NOSUCH")));
  location->SetKelvorGeneralData(QStringLiteral("LONGNAME"), QStringLiteral("GM 1"));
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("LONGNAME")), QStringLiteral("GM 1"));
  EXPECT_EQ(location->KelvorGeneralData(QStringLiteral("LONGNAME")), QStringLiteral("GM 1"));
  location->SetKelvorGeneralData(QStringLiteral("NOSUCH"), QStringLiteral("x"));  // nothing happens
  EXPECT_EQ(location->KelvorGeneralData(QStringLiteral("NOSUCH")), QString());
}

TEST_F(ObjectGroundKelvor, TheGeneralTableIsMadeWithOneRecord) {
  IKelvorLocationObject* location = Object.get();
  // Must come before the first KelvorGeneralTable() call: TABLES_FindTable() only looks a table
  // up, while KelvorGeneralTable() makes it when its structure exists.
  EXPECT_EQ(Object->TABLES_FindTable(QStringLiteral("Q1GROOPT")), nullptr);
  TGClass_Table* table = location->KelvorGeneralTable(QStringLiteral("Q1GROOPT"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table, Object->TABLES_FindTable(QStringLiteral("Q1GROOPT")));
  EXPECT_EQ(table->RecordCount(), 1);
  EXPECT_EQ(location->KelvorGeneralTable(QStringLiteral("Q1GROOPT"))->RecordCount(), 1);  // not a second one
  EXPECT_EQ(location->KelvorGeneralTable(QStringLiteral("NOSUCH")), nullptr);
  // Loading the ground mass names the object after it and copies the general table.
  Mass->SetName(QStringLiteral("Mass A"));
  // The name has to be set first, since this call copies it into the object's SHORTNAME.
  Mass->GObjectClassData_AfterLoad();
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("SHORTNAME")), QStringLiteral("Mass A"));
  EXPECT_EQ(Mass->Q1GROOPTTable()->RecordCount(), 1);
}
}  // namespace
