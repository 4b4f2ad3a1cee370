// The GIS class identifiers: the fixed table, its place among the registrations, and the
// refusal of a second registration.
#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>

#include "gis/GISClasses.h"
#include "objectmodel/Quarlo.GISClassIDs.h"

TEST(GISClassIDs, EachRowLooksUpBothWays) {
  RegisterGISClasses();
  qsizetype n = 0;
  const TQuarloClassIDRow* rows = QuarloGISClassIDRows(n);
  ASSERT_EQ(n, 88);
  EXPECT_EQ(rows[0].ClassID, 682);
  EXPECT_EQ(rows[n - 1].ClassID, 1722);
  QSet<quint16> ids;
  for (qsizetype i = 0; i < n; ++i) {
    const QString name = QString::fromLatin1(rows[i].ClassName);
    SCOPED_TRACE(name.toStdString());
    if (i > 0) { EXPECT_LT(rows[i - 1].ClassID, rows[i].ClassID); }
    const TG_ClassRegistryEntry* byId = QuarloClassRegistry().EntryByGUID(rows[i].ClassID);
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->QuarloClassName, name);
    EXPECT_EQ(QuarloClassRegistry().GetQuarloClassGUID(name), rows[i].ClassID);
    ids.insert(rows[i].ClassID);
  }
  EXPECT_EQ(ids.size(), 88);
  // Rows that name fixed points of the stored form.
  EXPECT_EQ(QuarloClassRegistry().EntryByGUID(684)->QuarloClassName, QStringLiteral("TGClass_EGIS_Map"));
  EXPECT_EQ(QuarloClassRegistry().EntryByGUID(1011)->QuarloClassName,
            QStringLiteral("TGClass_EGIS_Geometry"));
  EXPECT_EQ(QuarloClassRegistry().EntryByGUID(1140)->QuarloClassName,
            QStringLiteral("TGClass_EGIS_TMSConfig"));
}

TEST(GISClassIDs, SecondRegistrationFailsAtItsFirstRow) {
  RegisterGISClasses();
  RegisterGISClasses();  // the start-up routine itself stays safe to run again
  try {
    RegisterGISClassIDs();
    FAIL() << "a second registration was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Duplicate Class Registration: TGClass_EGIS_LayerADC");
  }
}
