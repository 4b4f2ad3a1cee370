// The index of objects and measuring points with details: INVIDs by project GUID, object
// and measuring-point part, the project GUIDs asked of the owning database.
#include <gtest/gtest.h>

#include "ProjectTestSupport.h"
#include "platform/Registry.h"
#include "project/TG_Database.h"
#include "project/TG_ObjectDetails.h"

namespace {

class ObjectDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProjectTestClasses();
    SetUserRegistry(std::make_unique<TMemRegistryStore>());
    FDB = TGClass_Database::CreateRoot();
    Listed({QStringLiteral("PX0001"), QStringLiteral("PX0009")}, QStringLiteral("{G1}"));
    Listed({QStringLiteral("PY0002")}, QStringLiteral("{G2}"));
    Listed({QStringLiteral("NOGUID")}, QString());
    D = FDB->ObjectDetailsMeasurements();
  }
  void Listed(const QStringList& AIDs, const QString& AGUID) {
    auto p = TGClass_ProjectParams::CreateRoot();
    p->SetPrjID(AIDs.first());
    for (qsizetype i = 1; i < AIDs.size(); ++i) p->PrjIDs()->AddString(AIDs[i]);
    p->SetPrjGUID(AGUID);
    FDB->ProjectList()->CheckAddProjectParams(p.get());
  }

  TQuarloPtr<TGClass_Database> FDB;
  TGClass_ObjectDetails* D = nullptr;
};

TEST_F(ObjectDetails, TheDatabaseOwnsTwoEmptyIndexes) {
  ASSERT_NE(FDB->ObjectDetailsMeasurements(), nullptr);
  ASSERT_NE(FDB->ObjectDetailsDocuments(), nullptr);
  EXPECT_NE(FDB->ObjectDetailsMeasurements(), FDB->ObjectDetailsDocuments());
  EXPECT_FALSE(D->Initialized());
  EXPECT_EQ(D->ProjectCount(), 0);
  TStringList list;
  list.Add(QStringLiteral("PX00010017000000"));
  D->Initialize(list);
  EXPECT_TRUE(D->Initialized());
  EXPECT_TRUE(D->HasObjectINVID(QStringLiteral("PX0001"), 17));
  EXPECT_FALSE(FDB->ObjectDetailsDocuments()->HasObject(QStringLiteral("PX0001"), 17));
}

TEST_F(ObjectDetails, AMeasuringPointMarksItsObjectAndTheObjectItselfOnlyWithItsOwnINVID) {
  D->AddINVID(QStringLiteral("PX00010012000001"));
  EXPECT_TRUE(D->HasObject(QStringLiteral("PX0001"), 12));
  EXPECT_FALSE(D->HasObjectINVID(QStringLiteral("PX0001"), 12));
  EXPECT_TRUE(D->HasINVID(QStringLiteral("PX00010012000001")));
  EXPECT_FALSE(D->HasINVID(QStringLiteral("PX00010012000002")));
  D->AddINVID(QStringLiteral("PX00010012001000"));  // positions 14 to 16 "000": the object
  EXPECT_TRUE(D->HasObjectINVID(QStringLiteral("PX0001"), 12));
  // Object keys are the id and the number without leading zeros: 0012 is 12, not 120.
  EXPECT_FALSE(D->HasObject(QStringLiteral("PX0001"), 120));
  D->DeleteINVID(QStringLiteral("PX00010012001000"));
  EXPECT_FALSE(D->HasObjectINVID(QStringLiteral("PX0001"), 12));
  EXPECT_TRUE(D->HasObject(QStringLiteral("PX0001"), 12));
}

TEST_F(ObjectDetails, AnINVIDAddedTwiceIsOneEntryAndOneRemovalRemovesItAndEmptyEntriesGo) {
  D->AddINVID(QStringLiteral("PY00020003000000"));
  D->CheckAddINVID(QStringLiteral("PY00020003000000"));
  D->AddINVID(QStringLiteral("PY00020003000000"));
  EXPECT_EQ(D->ProjectCount(), 1);
  D->DeleteINVID(QStringLiteral("PY00020003000000"));
  EXPECT_FALSE(D->HasINVID(QStringLiteral("PY00020003000000")));
  // The project's only item went, and with it the project.
  EXPECT_FALSE(D->HasObject(QStringLiteral("PY0002"), 3));
  EXPECT_EQ(D->ProjectCount(), 0);
  // Removing what is not there changes nothing and raises nothing.
  D->DeleteINVID(QStringLiteral("PY00020003000000"));
  D->DeleteINVID(QStringLiteral("PY0002XXXX000000"));
  D->DeleteObject(QStringLiteral("PY0002"), 3);
  D->DeleteProject(QStringLiteral("UNKNWN"));
  EXPECT_EQ(D->ProjectCount(), 0);
}

TEST_F(ObjectDetails, WrongLengthsNumbersAndProjectsGiveNoEntries) {
  D->AddINVID(QStringLiteral("PX0001001200000"));  // 15 characters
  EXPECT_FALSE(D->HasINVID(QStringLiteral("PX0001001200000")));
  EXPECT_FALSE(D->HasObject(QStringLiteral("PX0001"), 12));
  D->AddINVID(QStringLiteral("PX00010012000000X"));  // 17 characters
  EXPECT_FALSE(D->HasObject(QStringLiteral("PX0001"), 12));
  D->AddINVID(QStringLiteral("PX0001XXXX000000"));  // no object number
  EXPECT_FALSE(D->HasINVID(QStringLiteral("PX0001XXXX000000")));
  D->AddINVID(QStringLiteral("UNKNWN0001000000"));  // a project the database does not know
  D->AddINVID(QStringLiteral("NOGUID0001000000"));  // a project without GUID
  EXPECT_FALSE(D->HasINVID(QStringLiteral("UNKNWN0001000000")));
  EXPECT_FALSE(D->HasObject(QStringLiteral("UNKNWN"), 1));
  EXPECT_FALSE(D->HasObjectINVID(QStringLiteral("NOGUID"), 1));
  D->AddINVID(QStringLiteral("PX0001XXXX000000"));
  EXPECT_EQ(D->ProjectCount(), 1);  // the project entry of the INVID without a number stays empty
}

TEST_F(ObjectDetails, TheIdsOfOneProjectShareItsEntryAndObjectsAndProjectsAreRemovedWhole) {
  D->AddINVID(QStringLiteral("PX00010005000000"));
  D->AddINVID(QStringLiteral("PX00090005000001"));
  D->AddINVID(QStringLiteral("PX00010006000000"));
  EXPECT_EQ(D->ProjectCount(), 1);
  // Keys carry the id they were added under.
  EXPECT_TRUE(D->HasObject(QStringLiteral("PX0009"), 5));
  D->DeleteObject(QStringLiteral("PX0001"), 5);
  EXPECT_FALSE(D->HasObject(QStringLiteral("PX0001"), 5));
  EXPECT_TRUE(D->HasObject(QStringLiteral("PX0009"), 5));
  D->DeleteProject(QStringLiteral("PX0009"));  // the GUID of either id
  EXPECT_FALSE(D->HasObject(QStringLiteral("PX0001"), 6));
  EXPECT_EQ(D->ProjectCount(), 0);
}

TEST_F(ObjectDetails, WithoutAnOwningDatabaseNothingIsRecorded) {
  auto alone = TGClass_ObjectDetails::CreateRoot();
  alone->AddINVID(QStringLiteral("PX00010012000000"));
  EXPECT_FALSE(alone->HasINVID(QStringLiteral("PX00010012000000")));
  EXPECT_EQ(alone->ProjectCount(), 0);
}

TEST_F(ObjectDetails, AProjectGUIDIsAskedOnceAndKeptAlsoWhenEmpty) {
  D->AddINVID(QStringLiteral("PX00010001000000"));
  // The project list changes its GUID afterwards; the index keeps what it was told.
  FDB->ProjectList()->FindProjectParams(QStringLiteral("PX0001"))->SetPrjGUID(QStringLiteral("{G9}"));
  EXPECT_TRUE(D->HasObject(QStringLiteral("PX0001"), 1));
  D->AddINVID(QStringLiteral("NEW0010001000000"));
  Listed({QStringLiteral("NEW001")}, QStringLiteral("{G3}"));
  D->AddINVID(QStringLiteral("NEW0010001000000"));
  EXPECT_FALSE(D->HasObject(QStringLiteral("NEW001"), 1));
}

}  // namespace
