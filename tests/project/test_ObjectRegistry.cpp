// The cache of the object registry rows: keys, look-ups by number and INVID, adding,
// deleting, the option flags of an item and the record's coordinates and clearing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ProjectTestSupport.h"
#include "project/TG_Database.h"
#include "project/TG_DBData_ObjectBlobs.h"
#include "project/TG_ObjectRegistry.h"
#include "objectmodel/TG_StringResources.h"

namespace {
// Drives the registry cache through its public calls. Each fixture test starts with an empty
// cache, fills it through Add, then looks rows up, deletes them or reads their option flags. A row
// is reached in two steps, first by the exact project GUID and then by a key made of project id
// and number, or by its INVID. The tests after the fixture ones need no shared cache: they check
// the plain record that carries a row, the cache a database holds until it closes, and the name of
// a backup file.
class ObjectRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProjectTestClasses();
    Cache = TGClass_ObjectRegistry::CreateRoot();
  }
  // Builds a complete row from the few values a test cares about and hands it to the cache. The
  // returned item belongs to the cache, so a test only compares or reads it and does not free it.
  TObjectLOCRegistryItem* Add(const char* AGUID, const char* APrjID, qint32 AID, qint32 AOpt = 0) {
    TObjectLOCRegistry r;
    r.ProjectGUID = QString::fromLatin1(AGUID);
    r.PRJ_ID = QString::fromLatin1(APrjID);
    r.LOCID = AID;
    r.LOCTYPE = QStringLiteral("BOHRUNG");
    // The INVID is the project id, the number padded with zeros to four digits, and six zeros:
    // "PX0001" and 17 give "PX00010017000000". Four is a minimum width, so a longer number would
    // not be cut.
    r.INVID = r.PRJ_ID + QStringLiteral("%1").arg(AID, 4, 10, QChar(u'0')) + QStringLiteral("000000");
    r.CREADATE = QStringLiteral("01.02.2024");
    r.OPT_PARAM = AOpt;
    return Cache->AddObjectLOCRegistryItem(r);
  }
  TQuarloPtr<TGClass_ObjectRegistry> Cache;
};

// Unlike the INVID, the key takes the number without padding: 7 gives "PX00017" and 10 gives
// "PX000110". A negative number keeps its sign, both ends of the 32-bit range are written in full,
// and an empty project id leaves the number alone as the key.
TEST_F(ObjectRegistry, AnItemKeyIsTheProjectIdFollowedByTheNumberInDecimal) {
  const struct {
    const char* Project;
    qint32 Number;
    const char* Key;
  } cases[] = {
      {"PX0001", 0, "PX00010"},
      {"PX0001", 7, "PX00017"},
      {"PX0001", 10, "PX000110"},
      {"PX0001", 9999, "PX00019999"},
      {"PX0001", -42, "PX0001-42"},
      {"PX0001", std::numeric_limits<qint32>::max(), "PX00012147483647"},
      {"PX0001", std::numeric_limits<qint32>::min(), "PX0001-2147483648"},
      {"", 5, "5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TGClass_ObjectRegistry::ItemKey(QLatin1String(c.Project), c.Number), QLatin1String(c.Key)) << c.Number;
}

TEST_F(ObjectRegistry, ItemsAreFoundByGUIDProjectIdAndNumber) {
  EXPECT_EQ(TGClass_ObjectRegistry::ItemKey(QStringLiteral("PX0001"), 17), QStringLiteral("PX000117"));
  TObjectLOCRegistryItem* item = Add("{G1}", "PX0001", 17);
  EXPECT_EQ(item->ObjectID(), 17);
  EXPECT_EQ(item->INVID(), QStringLiteral("PX00010017000000"));
  EXPECT_EQ(item->ObjectType(), QStringLiteral("BOHRUNG"));
  EXPECT_EQ(item->CreaDate(), QStringLiteral("01.02.2024"));
  EXPECT_TRUE(Cache->HasProject(QStringLiteral("{G1}")));
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G1}"), QStringLiteral("PX0001"), 17), item);
  // The overload without a number takes the INVID and must reach the very same item, so its padded
  // "0017" has to lead to the number 17.
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G1}"), QStringLiteral("PX00010017000000")), item);
  // Keys compare exactly, and another GUID is another project even for the same id.
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{g1}"), QStringLiteral("PX0001"), 17), nullptr);
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G2}"), QStringLiteral("PX0001"), 17), nullptr);
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G1}"), QStringLiteral("px0001"), 17), nullptr);
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G1}"), QStringLiteral("PX0001"), 18), nullptr);
  // None of these may raise an error: a number part that is not digits, an empty text, a bare
  // project id, and a well-formed INVID for number 18, which was not added.
  for (const char* invid : {"PX0001XXXX000000", "", "PX0001", "PX00010018000000"})
    EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G1}"), QString::fromLatin1(invid)), nullptr) << invid;
}

TEST_F(ObjectRegistry, ADoubledKeyIsRefusedAndTheCachedItemStays) {
  TObjectLOCRegistryItem* first = Add("{G1}", "P1", 5, 1);
  // Caught by hand because both the code and the message are checked. ADD_FAILURE marks the path
  // on which the second Add returns normally.
  try {
    Add("{G1}", "P1", 5, 2);
    ADD_FAILURE() << "no error";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), QX_ObjectRegistryDuplicateItem);
    // The message carries the key itself, "P1" followed by 5.
    EXPECT_TRUE(e.Message().contains(QStringLiteral("P15")));
  }
  // The refused row had option 2. Finding the old pointer and option 1 shows that the cached item
  // was neither replaced nor updated.
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G1}"), QStringLiteral("P1"), 5), first);
  EXPECT_EQ(first->ObjectOpt(), 1);
}

TEST_F(ObjectRegistry, DeletingTheLastItemRemovesTheProject) {
  Add("{G1}", "P1", 1);
  Add("{G2}", "P2", 1);
  Add("{G2}", "P2", 2);
  Cache->DeleteLOCRegistryItem(QStringLiteral("{G2}"), QStringLiteral("P2"), 9);  // not cached
  Cache->DeleteLOCRegistryItem(QStringLiteral("{G9}"), QStringLiteral("P2"), 1);  // no such project
  EXPECT_NE(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G2}"), QStringLiteral("P2"), 1), nullptr);
  // Number 2 is still cached under {G2}, so the project has to stay; only the removal of its last
  // row may take it away.
  Cache->DeleteLOCRegistryItem(QStringLiteral("{G2}"), QStringLiteral("P2"), 1);
  EXPECT_EQ(Cache->FindObjectLOCRegistryItem(QStringLiteral("{G2}"), QStringLiteral("P2"), 1), nullptr);
  EXPECT_TRUE(Cache->HasProject(QStringLiteral("{G2}")));
  // This was the only row of {G1}, so the project entry goes with it.
  Cache->DeleteLOCRegistryItem(QStringLiteral("{G1}"), QStringLiteral("P1"), 1);
  EXPECT_FALSE(Cache->HasProject(QStringLiteral("{G1}")));
  // DeleteProject also works while rows remain, here number 2, and an unknown GUID such as {G9} is
  // passed over without an error.
  Cache->DeleteProject(QStringLiteral("{G2}"));
  Cache->DeleteProject(QStringLiteral("{G9}"));
  EXPECT_FALSE(Cache->HasProject(QStringLiteral("{G2}")));
  EXPECT_EQ(Cache->ProjectCount(), 0);
}

TEST_F(ObjectRegistry, TheOptionsSayWhatMayBeDone) {
  struct Case {
    qint32 Opt;
    bool ReadOnly, NoDelete, CanDelete;
  };
  // Bit 1 makes an item read-only and bit 2 forbids deleting it. Either one is enough to rule out
  // deletion, while a bit outside these two, such as 4, changes none of the three answers.
  const Case cases[] = {{0, false, false, true}, {1, true, false, false}, {2, false, true, false},
                        {3, true, true, false},  {4, false, false, true}};
  // Each case takes the next number, because a second row with the same project and number would
  // be refused as a duplicate.
  qint32 id = 0;
  for (const Case& c : cases) {
    TObjectLOCRegistryItem* item = Add("{G}", "P1", ++id, c.Opt);
    EXPECT_EQ(item->ObjectReadOnly(), c.ReadOnly) << c.Opt;
    EXPECT_EQ(item->ObjectNoDelete(), c.NoDelete) << c.Opt;
    EXPECT_EQ(item->CanDeleteObject(), c.CanDelete) << c.Opt;
  }
}

TEST(ObjectLOCRegistryRecord, CoordinatesAndClear) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double X, Y;
    bool Has;
  };
  // One coordinate other than zero is enough, so (0, 5) counts and (0, 0) means no position. NaN
  // counts as present, as it does not compare equal to zero.
  for (const Case& c : {Case{0, 0, false}, Case{0, 5, true}, Case{3, 0, true}, Case{nan, 0, true}}) {
    TObjectLOCRegistry r;
    r.XCOORD = c.X;
    r.YCOORD = c.Y;
    EXPECT_EQ(r.HasCoordinates(), c.Has) << c.X << " " << c.Y;
  }
  // The values are given by position, so they depend on the order in which the record declares its
  // fields. Each is non-empty or non-zero, so that a field Clear forgets would show.
  TObjectLOCRegistry r{QStringLiteral("P1"), 7, QStringLiteral("BOHRUNG"), QStringLiteral("P1"), 3, 1, 2, 3, 4,
                       QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("D"), QStringLiteral("{G}"), 25832};
  r.Clear();
  EXPECT_TRUE(r.PRJ_ID.isEmpty() && r.LOCTYPE.isEmpty() && r.INVID.isEmpty() && r.SHORTNAME.isEmpty() &&
              r.LONGNAME.isEmpty() && r.CREADATE.isEmpty());
  EXPECT_EQ(r.LOCID, 0);
  EXPECT_EQ(r.OPT_PARAM, 0);
  EXPECT_EQ(r.EPSG, 0);
  EXPECT_FALSE(r.HasCoordinates());
  EXPECT_EQ(r.ZCOORDB, 0);
  EXPECT_EQ(r.ZCOORDE, 0);
  // Clear leaves the project GUID in place; code that reuses a cleared record for another project
  // has to set it anew.
  EXPECT_EQ(r.ProjectGUID, QStringLiteral("{G}"));
}

TEST(DatabaseObjectRegistry, TheDatabaseOwnsOneCacheFromCreationToFree) {
  RegisterProjectTestClasses();
  auto db = TGClass_Database::CreateRoot();
  ASSERT_NE(db->ObjectRegistry(), nullptr);
  EXPECT_EQ(db->ObjectRegistry()->ProjectCount(), 0);
  // Without an open link nothing is read: an INVID that names no object gives none at once.
  EXPECT_EQ(db->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB0001XXXX000000")), nullptr);
  EXPECT_EQ(db->OBJECT_GetObjectTypeDesc(QString()), QString());
  // A project missing from the list is cached under its id, never under an empty GUID.
  EXPECT_EQ(db->OBJECT_RegistryProjectKey(QStringLiteral("P1")), QStringLiteral("P1"));
  // The cache goes with the other run-time objects when the database closes.
  TObjectLOCRegistry r;
  r.ProjectGUID = QStringLiteral("{G}");
  r.PRJ_ID = QStringLiteral("P1");
  r.LOCID = 1;
  db->ObjectRegistry()->AddObjectLOCRegistryItem(r);
  EXPECT_EQ(db->ObjectRegistry()->ProjectCount(), 1);
  db->QuarloClose();
  // The cache is asked for again after the close and not kept in a variable, since closing may put
  // a new object in its place. It must exist and be empty at once.
  ASSERT_NE(db->ObjectRegistry(), nullptr);
  EXPECT_EQ(db->ObjectRegistry()->ProjectCount(), 0);
}

}  // namespace

TEST(DatabaseObjectRegistry, TheBackupBeforeTheDataSequenceRepairIsNamedInTheUsersLanguage) {
  // The string resources are shared by the whole process. They are loaded only if absent and freed
  // at the end only if this test loaded them, so other tests find the state they had.
  const bool load = !StringResources();
  if (load) LoadAllStringResources();
  // The added words go before the extension, after an underscore. In the third case the only dot
  // stands in the folder name "v1.2", so it must not be taken for an extension and the words go at
  // the end.
  struct {
    TResourceLanguage Language;
    const char* File;
    const char* Backup;
  } cases[] = {{gstr_english, "/data/site.mdb", "/data/site_Copy of.mdb"},
               {gstr_german, "/data/site.mdb", "/data/site_Kopie von.mdb"},
               {gstr_english, "/data/v1.2/site", "/data/v1.2/site_Copy of"}};
  for (const auto& c : cases) {
    // The scope lives for one pass of the loop, so each case is named in its own language.
    TUserLanguageScope scope(c.Language);
    EXPECT_EQ(DataSequenceRepairBackupName(QString::fromUtf8(c.File)), QString::fromUtf8(c.Backup)) << c.File;
  }
  if (load) FreeStringResources();
}
