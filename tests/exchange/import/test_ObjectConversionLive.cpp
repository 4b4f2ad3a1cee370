// The conversion run on every test server: SEP1 boreholes of one project converted into
// SEP3 objects of another and stored one transaction each; a store that fails at one of its
// tables, a cancel and a dry run leave every table row for row as the dump before.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "base/Quarlo.Progress.h"

#include "exchange/conversion/SystemLibraryFixture.h"
#include "exchange/conversion/TG_ObjectConvertConfig.h"
#include "exchange/conversion/TG_QuarloObjectConverter.h"
#include "exchange/import/ImportClasses.h"
#include "exchange/import/QuarloConversionRun.h"
#include "exchange/import/QuarloObjectConversion.h"
#include "objectdata/DBDataObjectLiveFixture.h"
#include "queries/TG_GQDatabaseQueries.h"
#include "queries/TG_GQResult.h"

namespace {

class LiveObjectConversion : public LiveObjectDataTest {
 protected:
  void SetUp() override {
    LiveObjectDataTest::SetUp();
    if (IsSkipped()) return;
    RegisterImportClasses();
    PrepareConverterTests();
    // The standard queries of an opened project are not what these tests are about.
    ResetDatabaseQueryHooks();
    LibraryType("SSGKRZV1");
    LibraryType("ABDBSEP3");
    for (int id : {5, 6, 7}) {
      Register(QStringLiteral("AB0001"), "SSGKRZV1", id, QStringLiteral("B%1").arg(id), QStringLiteral("S%1").arg(id));
      Row("SSGSTAMM", QStringLiteral("AB0001"), id, {QStringLiteral("SHORTNAME"), QStringLiteral("LONGNAME")},
          {QStringLiteral("S%1").arg(id), QStringLiteral("B%1").arg(id)});
      Row("SSGSVGEO", QStringLiteral("AB0001"), id, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {2.5, "G"}, 1);
      Row("SSGSVGEO", QStringLiteral("AB0001"), id, {QStringLiteral("DEPTH"), QStringLiteral("PETRO")}, {4.0, "S"}, 2);
      Row("ASBROHRE", QStringLiteral("AB0001"), id, {QStringLiteral("ELMAT")}, {QStringLiteral("Stahl")});
    }
    auto config = TGClass_ObjectConvertConfig::CreateRoot();
    auto* conversion = AddItemOf<TGClass_ObjectConversion>(config->GetObjectConversions());
    conversion->SetObjectTypes(QStringLiteral("SSGKRZV1"));
    Conversion.SetConfig(std::move(config));
    Run.Source = Run.Destination = FDB;
    Run.DestinationProjectID = QStringLiteral("CD0002");
    Run.Conversion = &Conversion;
  }
  void TearDown() override {
    ActionCancelRequested = false;
    LiveObjectDataTest::TearDown();
  }
  // The object type with the system library's structures (their record keys are the live
  // tables' LOCID and RECID).
  void LibraryType(const char* AType) {
    Tables << AddStoredLibraryType(*FDB->ObjectTypeDefinitions(), SystemLibrary(), QLatin1String(AType));
    FDB->OBJECTTYPE_CheckObjectTypeLOCTables(QLatin1String(AType));
  }
  // Every row of the registry and the object tables, ordered, one text per row.
  QStringList Dump() {
    QStringList out;
    QStringList tables{Table(QStringLiteral("LOCREG"))};
    for (const QString& t : Tables) tables << Table(t);
    for (const QString& table : tables) {
      QSqlQuery q(Link().NativeFDConnection());
      if (!q.exec(QStringLiteral("SELECT * FROM ") + table)) {
        out << table + QStringLiteral(" missing");
        continue;
      }
      QStringList rows;
      while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
        rows << table + u':' + values.join(u'|');
      }
      rows.sort();
      out << rows;
    }
    return out;
  }
  QList<std::pair<QString, qint32>> Objects() const {
    return {{QStringLiteral("AB0001"), 5}, {QStringLiteral("AB0001"), 6}, {QStringLiteral("AB0001"), 7}};
  }

  QStringList Tables;
  TQuarloObjectConversion Conversion;
  TQuarloConversionRun Run;
};

TEST_P(LiveObjectConversion, EachObjectIsConvertedAndStored) {
  Run.Run(Objects());
  ASSERT_EQ(Run.Stored.size(), 3) << Run.Report.join(u'\n').toStdString();
  for (const auto& [project, id] : Run.Stored) {
    EXPECT_EQ(project, QStringLiteral("CD0002"));
    EXPECT_EQ(Rows(Table(QStringLiteral("S3SCHDAT")), project, id), 2);
    EXPECT_EQ(Rows(Table(QStringLiteral("S3STAMM")), project, id), 1);
    EXPECT_EQ(Rows(Table(QStringLiteral("S3ASBRO")), project, id), 1);
  }
  QSqlQuery q(Link().NativeFDConnection());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT ELMAT FROM ") + Table(QStringLiteral("S3ASBRO")) +
                     QStringLiteral(" WHERE PRJ_ID = 'CD0002'")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("st"));
  EXPECT_EQ(Run.Statistic.LayerCnt, 6);
}

TEST_P(LiveObjectConversion, AQueryResultConvertsItsLocationsInOrder) {
  TQuarloPtr<TGClass_GQResult> result = TGClass_GQResult::CreateRoot();
  result->Objects()->AddLocationObject(QStringLiteral("AB0001"), 7, QStringLiteral("B7"));
  result->Objects()->AddMesPointObject(QStringLiteral("AB00010005GWM001"), QStringLiteral("a measuring point"));
  result->Objects()->AddLocationObject(QStringLiteral("AB0001"), 5, QStringLiteral("B5"));
  Run.Run(*result);
  ASSERT_EQ(Run.Stored.size(), 2) << Run.Report.join(u'\n').toStdString();
  EXPECT_EQ(Run.Statistic.LayerCnt, 4);

  // An identifier that names no location converts nothing.
  const QStringList before = Dump();
  TQuarloPtr<TGClass_GQResult> broken = TGClass_GQResult::CreateRoot();
  broken->Objects()->AddLocationObject(QStringLiteral("AB0001"), 6, QStringLiteral("B6"));
  broken->Objects()->AddLocationObject(QStringLiteral("AB0001xx??000"), QStringLiteral("bad"));
  EXPECT_THROW(Run.Run(*broken), EQuarloError);
  EXPECT_EQ(Dump(), before);
}

TEST_P(LiveObjectConversion, AStoreThatFailsAtATableLeavesEveryRowAsItWas) {
  // The pipe table loses the column its converted material goes to: each object's store
  // fails at that table, after its registry row, general data and layers were written.
  QSqlQuery alter(Link().NativeFDConnection());  // not prepared: a server may refuse DDL there
  ASSERT_TRUE(alter.exec(QStringLiteral("ALTER TABLE ") + Table(QStringLiteral("S3ASBRO")) +
                         QStringLiteral(" RENAME COLUMN ELMAT TO ELMATX")))
      << alter.lastError().text().toStdString();
  const QStringList before = Dump();
  Run.Run(Objects());
  EXPECT_TRUE(Run.Stored.isEmpty());
  EXPECT_EQ(Run.Report.filter(QStringLiteral("was not stored")).size(), 3) << Run.Report.join(u'\n').toStdString();
  EXPECT_EQ(Dump(), before);
}

TEST_P(LiveObjectConversion, ACancelLeavesTheObjectsNotReached) {
  const QStringList before = Dump();
  ActionCancelRequested = true;
  Run.Run(Objects());
  EXPECT_TRUE(Run.Cancelled);
  EXPECT_TRUE(Run.Stored.isEmpty());
  EXPECT_EQ(Dump(), before);
}

TEST_P(LiveObjectConversion, ADryRunChangesNoRowAndReportsWhatARunWrites) {
  const QStringList before = Dump();
  Run.DryRun = true;
  Run.Run(Objects());
  EXPECT_EQ(Dump(), before);
  const QStringList dry = Run.Report;
  Run.DryRun = false;
  Run.Run(Objects());
  ASSERT_EQ(Run.Stored.size(), 3);
  // The table lines of the dry run, object by object, against the rows the run wrote.
  QStringList expected, written;
  for (const QString& line : dry)
    if (line.startsWith(QStringLiteral("  Table "))) expected << line.section(u';', 0, 0).trimmed();
  for (const auto& [project, id] : Run.Stored)
    for (const QString& t : Tables) {
      const int rows = Rows(Table(t), project, id);
      if (rows > 0) written << QStringLiteral("Table %1: %2 records").arg(t).arg(rows);
    }
  expected.sort();
  written.sort();
  EXPECT_EQ(written, expected) << dry.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servers, LiveObjectConversion,
                         ::testing::Values(TTestServer::SQLite, TTestServer::PG, TTestServer::MariaDB),
                         LiveServerName);

}  // namespace
