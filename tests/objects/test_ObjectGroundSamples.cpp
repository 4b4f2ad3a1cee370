// A location object as the owner of the ground descriptions it carries as class data: the
// descriptions take their samples from the object's sample table (table type 9).
#include <gtest/gtest.h>

#include "ObjectFixture.h"
#include "ground/description/TG_UGL_Model.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objects/ObjectClasses.h"

using namespace objectfixture;

namespace {
// The sample rows are added out of depth order, 4 to 5.5 before 1 to 2, so a test can tell table
// order from an order by depth. The description is left unconnected here, because one test checks
// the state before the connection is made. Holder, Ground and Borehole are bare pointers into what
// Object holds.
class ObjectGroundSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterObjectClasses();
    Object = MakeObject(QStringLiteral("BOREHOLE"),
                        {{"GEN", 1, {"SHORTNAME"}},
                         {"PRB", 9, {"LOCID", "RECID", "INVID", "INVZBEG:N", "INVZEND:N", "INVNAME", "X", "TESTTYPE"}},
                         {"GD", 2, {"A"}}});
    TGClass_Table* samples = Object->TABLES_TableNeeded(QStringLiteral("PRB"));
    ASSERT_NE(samples, nullptr);
    // The numbers are positions in the PRB field list: 2 is INVID, 3 INVZBEG, 4 INVZEND, 5 INVNAME
    // and 7 TESTTYPE. Inserting a field into that list shifts them.
    AddRow(samples, {{2, QStringLiteral("P00012000700002")}, {3, QStringLiteral("4")}, {4, QStringLiteral("5.5")},
                     {5, QStringLiteral("second")}, {7, QStringLiteral("SP")}});
    AddRow(samples, {{2, QStringLiteral("P00012000700001")}, {3, QStringLiteral("1")}, {4, QStringLiteral("2")},
                     {5, QStringLiteral("first")}, {7, QStringLiteral("GP")}});
    AddRow(samples, {{3, QStringLiteral("7")}, {7, QStringLiteral("GP")}});  // no INVID: no sample
    Holder = Object->TABLES_TableNeeded(QStringLiteral("GD"));
    ASSERT_NE(Holder, nullptr);
    Holder->SetTableClassData(TGClass_UGL_ObjectGroundDescription::CreateRoot().release());
    Ground = dynamic_cast<TGClass_UGL_ObjectGroundDescription*>(Holder->TableClassData());
    ASSERT_NE(Ground, nullptr);
    Borehole = AddItemOf<TGClass_UGL_Borehole>(Ground->UGL_Boreholes());
  }
  TQuarloPtr<TGClass_QuarloObject> Object;
  TGClass_Table* Holder = nullptr;
  TGClass_UGL_ObjectGroundDescription* Ground = nullptr;
  TGClass_UGL_Borehole* Borehole = nullptr;
};

TEST_F(ObjectGroundSamples, TheSampleRecordsComeFromTheSampleTable) {
  IUGLObjectHost* host = Object.get();
  // An empty list of types means no filter. The records come in table order, so "second" with top
  // 4 stands before "first" with top 1; sorting is left to the description.
  const QList<IUGLObjectHost::TSampleRecord> all = host->SampleRecords({});
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].INVID, QStringLiteral("P00012000700002"));
  EXPECT_EQ(all[0].SampleName, QStringLiteral("second"));
  EXPECT_EQ(all[0].SampleType, QStringLiteral("SP"));
  EXPECT_DOUBLE_EQ(all[0].Top, 4);
  EXPECT_DOUBLE_EQ(all[0].Bottom, 5.5);
  const QList<IUGLObjectHost::TSampleRecord> gp = host->SampleRecords({QStringLiteral("GP")});
  // Two rows have the type GP, but the one without INVID is dropped here too, which leaves one.
  ASSERT_EQ(gp.size(), 1);
  EXPECT_EQ(gp[0].INVID, QStringLiteral("P00012000700001"));
  EXPECT_TRUE(host->SampleRecords({QStringLiteral("XX")}).isEmpty());
}

TEST_F(ObjectGroundSamples, AConnectedDescriptionPreparesItsSamplesFromTheObject) {
  // Carrying the class data is not enough to reach the object: the host stays null until
  // UGL_ConnectGroundDescription() is called for the table.
  EXPECT_EQ(UGLObjectHost(Borehole), nullptr);
  Object->UGL_ConnectGroundDescription(Holder);
  EXPECT_EQ(UGLObjectHost(Borehole), static_cast<IUGLObjectHost*>(Object.get()));
  // Needs the connection made above, as the samples are built from the host's records. They end up
  // sorted by top, 1 before 4, which reverses the order of the table rows.
  Borehole->UGL_PrepareSamples();
  const QList<TGClass_UGL_Sample*> samples = Borehole->Samples();
  ASSERT_EQ(samples.size(), 2);
  EXPECT_EQ(samples[0]->INVID(), QStringLiteral("P00012000700001"));  // ordered by top
  EXPECT_EQ(samples[0]->SampleName, QStringLiteral("first"));
  EXPECT_EQ(samples[1]->SampleBottom, 5.5);
  // Released with the object's run-time state: the description asks nobody any more.
  Object->UGL_ReleaseGroundDescriptions();
  EXPECT_EQ(UGLObjectHost(Borehole), nullptr);
}

TEST_F(ObjectGroundSamples, AChangedDescriptionMarksItsTableForSaving) {
  // Cleared first, because filling the fixture may already have set the flag; only then does a
  // true value prove that MarkTableChanged() set it.
  Holder->TableData()->WasUpdateC = false;
  IUGLObjectHost* host = Object.get();
  host->MarkTableChanged(QStringLiteral("GD"));
  EXPECT_TRUE(Holder->TableData()->WasUpdateC);
  host->MarkTableChanged(QStringLiteral("NOSUCH"));  // nothing happens
}
}  // namespace
