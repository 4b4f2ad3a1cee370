// The class identifier tables and their lookups.
#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>

#include "base/EXT_EXC.h"
#include "objectmodel/Quarlo.ClassIDs.h"
#include "objectmodel/Quarlo.GISClassIDs.h"
#include "support/TestSupport.h"

namespace {

// Its fixed name and image number let DisplayInfo tell an answer taken from a real instance from
// the fallback for unknown numbers. The registration test also uses it as the class that is
// refused a taken number.
class TGClass_TestShown : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TestShown, TG_Quarlo)
 public:
  QString GetUserClassName() override { return QStringLiteral("Shown"); }
  qint32 GetImageIndex() override { return 17; }
};

}  // namespace

TEST(ClassIDs, TablesAreAscendingUniqueAndDisjoint) {
  struct Table {
    const char* name;
    const TQuarloClassIDRow* (*rows)(qsizetype&);
    qsizetype count;
    // The identifiers expected in the first and last rows. With the ascending check below they
    // bound the whole table.
    quint16 first, last;
  } tables[] = {{"data", QuarloDataClassIDRows, 258, 139, 1690},
                {"general", QuarloClassIDRows, 951, 100, 1709},
                {"GIS", QuarloGISClassIDRows, 88, 682, 1722}};
  // Both sets live outside the loop over the tables, so a number or name repeated in a different
  // table fails as well as one repeated within a table.
  QSet<quint16> ids;
  QSet<QString> names;
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    qsizetype n = 0;
    const TQuarloClassIDRow* rows = t.rows(n);
    ASSERT_EQ(n, t.count);
    EXPECT_EQ(rows[0].ClassID, t.first);
    EXPECT_EQ(rows[n - 1].ClassID, t.last);
    for (qsizetype i = 0; i < n; ++i) {
      // The first row has no predecessor to compare with.
      if (i > 0) {
        EXPECT_LT(rows[i - 1].ClassID, rows[i].ClassID) << rows[i].ClassName;
      }
      EXPECT_FALSE(ids.contains(rows[i].ClassID)) << rows[i].ClassID;
      EXPECT_FALSE(names.contains(QString::fromLatin1(rows[i].ClassName))) << rows[i].ClassName;
      // No row may use 1: the next test expects a class registered under that number to be
      // refused.
      EXPECT_NE(rows[i].ClassID, 1);
      ids.insert(rows[i].ClassID);
      names.insert(QString::fromLatin1(rows[i].ClassName));
    }
  }
}

TEST(ClassIDs, RegistrationNamesTheClassesAndABuiltClassAttaches) {
  RegisterQuarloDataClassIDs();
  RegisterQuarloClassIDs();
  const TG_ClassRegistry& r = QuarloClassRegistry();
  EXPECT_EQ(r.GetQuarloClassGUID(QStringLiteral("TGClass_StringResourceEntry")), 440);
  EXPECT_EQ(r.GetQuarloClassGUID(QStringLiteral("TGClass_StringResources")), 441);
  EXPECT_EQ(r.GetQuarloClassGUID(QStringLiteral("TGClass_KelvorO_Action")), 810);  // old name
  ASSERT_NE(r.EntryByGUID(1709), nullptr);
  EXPECT_EQ(r.EntryByGUID(1709)->QuarloClassName, QStringLiteral("TGClass_Permission_WebApps"));
  EXPECT_EQ(r.GetQuarloClass(100), nullptr);  // known, not built
  // An identifier can have a name entry without a class behind it. Looking it up gives nullptr,
  // while creating from it raises error 3208.
  try {
    CreateQuarloClassByGUID(100);
    ADD_FAILURE() << "created";
  } catch (const EQuarloError& e) {
    EXPECT_EQ(e.QXError(), 3208);
  }

  // Registering the tables again changes nothing; another class under a taken number fails.
  RegisterQuarloClassIDs();
  EXPECT_THROW(RegisterQuarloClass(TGClass_TestShown::StaticClass(), 100), std::runtime_error);
  try {
    RegisterQuarloClass(TGClass_TestShown::StaticClass(), 1);
    ADD_FAILURE() << "registered";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Duplicate Class Registration: TGClass_TestShown");
  }
}

TEST(ClassIDs, DisplayInfo) {
  SetResStrLookup([](int n) { return n == 2893 ? QStringLiteral("unknown") : QString(); });
  // Both outputs start with values the call has to overwrite, so a lookup that leaves them
  // untouched fails.
  QString name = QStringLiteral("before");
  qint32 image = 5;
  EXPECT_EQ(GetQuarloClassDisplayInfo(99, name, image), nullptr);
  EXPECT_EQ(name, QStringLiteral("unknown"));
  EXPECT_EQ(image, -1);

  // 60100 lies above the last identifier of all three tables (1690, 1709 and 1722), so it collides
  // with no row.
  RegisterQuarloClass(TGClass_TestShown::StaticClass(), 60100);
  EXPECT_EQ(GetQuarloClassDisplayInfo(60100, name, image), TGClass_TestShown::StaticClass());
  EXPECT_EQ(name, QStringLiteral("Shown"));
  EXPECT_EQ(image, 17);

  RegisterQuarloClassIDs();  // known, not built: no instance can be made
  image = 5;
  EXPECT_EQ(GetQuarloClassDisplayInfo(100, name, image), nullptr);
  EXPECT_EQ(image, -1);
}

TEST(ClassIDs, ClassIDLine) {
  QStringList list{QStringLiteral("first")};
  AddClassIDLine(list, QStringLiteral("Messages"), 441);
  // 65535 is the largest 16-bit identifier. An empty name still gets its tab, so the line keeps
  // two columns.
  AddClassIDLine(list, QString(), 65535);
  EXPECT_EQ(list, (QStringList{QStringLiteral("first"), QStringLiteral("441\tMessages"),
                               QStringLiteral("65535\t")}));
}
