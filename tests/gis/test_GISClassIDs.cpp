// The GIS class identifiers: the fixed table, its place among the registrations, and the
// refusal of a second registration.
#include <gtest/gtest.h>

#include <QSet>
#include <QtEndian>
#include <stdexcept>

#include "gis/GISClasses.h"
#include "gis/layers/TG_EGIS_LayerADC.h"
#include "gis/layers/TG_EGIS_LayerCrossSection.h"
#include "gis/layers/TG_EGIS_LayerQuarloDatapool.h"
#include "gis/layers/TG_EGIS_LayerQuery.h"
#include "gis/map/TG_EGIS_Map.h"
#include "objectmodel/Quarlo.GISClassIDs.h"
#include "objectmodel/Quarlo.Streams.h"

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

// A stream names each layer only by its class identifier: a map holding one layer of each
// database kind writes 686, 682, 814 and 1722 in its order and reads back the same classes.
TEST(GISClassIDs, LayersOfEachKindAreWrittenUnderTheirIdentifiers) {
  RegisterGISClasses();
  struct Kind {
    TG_QuarloClass Class;
    quint16 ID;
  } const kinds[] = {{TGClass_EGIS_LayerQuery::StaticClass(), 686},
                     {TGClass_EGIS_LayerADC::StaticClass(), 682},
                     {TGClass_EGIS_LayerCrossSection::StaticClass(), 814},
                     {TGClass_EGIS_LayerQuarloDatapool::StaticClass(), 1722}};
  auto map = TGClass_EGIS_Map::CreateRoot();
  for (const Kind& k : kinds) ASSERT_NE(map->EGIS_Layers()->AddClassToCollection(k.Class), nullptr);
  const QByteArray bytes = map->SaveQuarloClassToBytes();
  // An item of a collection starts with the object tag, its number 0 and its class identifier.
  qsizetype at = 0;
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.ID);
    char head[4] = {char(STag_Object), 0, 0, 0};
    qToLittleEndian<quint16>(k.ID, head + 2);
    at = bytes.indexOf(QByteArray(head, 4), at);
    ASSERT_GE(at, 0) << "the layer is not written under its identifier, after the layer before it";
    at += 4;
  }
  auto read = TGClass_EGIS_Map::CreateRoot();
  read->LoadQuarloClassFromBytes(bytes);
  ASSERT_EQ(read->EGIS_Layers()->LayerCount(), 4);
  for (qint32 i = 0; i < 4; ++i) EXPECT_EQ(read->GetLayer(i)->ClassType(), kinds[i].Class) << i;
}
